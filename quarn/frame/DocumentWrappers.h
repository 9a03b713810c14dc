#pragma once
// The numeric code's road to the document library: each routine converts its arguments and calls one operation.
// Input texts (names, file names, values) may be blank-padded to any length: they reach the library without their
// trailing blanks (only blanks; a tab or NUL stays) and ended by a NUL. Output texts are the caller's storage of a
// declared length: the library writes at most length − 1 characters and a NUL from its first character on.
#include <cstdint>
#include <string>
#include <string_view>

namespace quarn {

// The name conversion: trailing blanks removed, nothing else changed.
std::string DocName(std::string_view text);

int ID_GETROOTELEMENT(int doc);
int ID_GETCOMPLETEFILENAME(int doc, char *fileName, int length);
int ID_DELETEELEMENT(int element);
int ID_GETFIRSTCHILD(int element);
int ID_GETNEXTCHILD(int element);
int ID_FINDFIRSTCHILD(int parent, std::string_view name);
int ID_FINDNEXTCHILD(int element, std::string_view name);
int ID_ADDCHILDELEMENT(int parent, std::string_view name);
int ID_GETINT(int element, std::string_view name);
// Count of the characters written; 0 or less: no text.
int ID_GETSTRING(int element, std::string_view name, char *text, int length);
// The text attribute, without trailing blanks, blank-padded (or cut) to length.
std::string SD_GETSTRING(int element, std::string_view name, int length = 256);
int ID_GETBINDATALENGTH(int element, std::string_view name);
// Writes the raw data into the file named by fileName (length characters) and puts the file's absolute name
// there; when that name does not fit, fileName becomes blank and nothing is written.
int ID_LOADFILEFROMATTR(int element, std::string_view name, char *fileName, int length);

} // namespace quarn
