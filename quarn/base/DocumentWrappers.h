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

// Errors and documents.
int ID_MAKEVALIDELEMENTNAME(std::string_view name, char *validName, int length);
int ID_MAKEVALIDELEMENTNAMELENGTH(std::string_view name);
int ID_GETLASTERROR();
int ID_GETLASTERRORSTRING(char *text, int length);
int ID_GETLASTERRORSTRINGLENGTH();
int ID_ONERRORSHOWMESSAGE();
int ID_CREATEDOC(std::string_view fileName);
int ID_OPENDOC(std::string_view fileName);
int ID_SAVEDOC(int doc);
int ID_SAVEDOCAS(int doc, std::string_view fileName);
int ID_CLONEELEMENTTREE(int element1, int element2);
int ID_DUMPELEMENTTOXML(int element, std::string_view fileName);
int ID_CLOSEDOC(int doc);
int ID_GETFINGERPRINT(int doc, char *fingerprint, int length);

// Elements.
int ID_GETELEMENTNAME(int element, char *name, int length);
int ID_GETELEMENTNAMELENGTH(int element);
int ID_SETELEMENTNAME(int element, std::string_view name);

// Attributes by handle. ID_GETATTRNAMEBYHANDLE blank-pads the name to the caller's length (callers compare the
// leading characters of a fixed-length text); the raw-data getters copy at most the declared size.
int ID_GETFIRSTATTRHANDLE(int element);
int ID_GETNEXTATTRHANDLE(int attr);
int ID_GETATTRNAMEBYHANDLE(int attr, char *name, int length);
int ID_GETATTRNAMEBYHANDLELENGTH(int attr);
int ID_GETATTRTYPEBYHANDLE(int attr);
int ID_GETDOUBLEBYHANDLE(int attr, double &value);
int ID_GETINTBYHANDLE(int attr);
int ID_GETSTRINGBYHANDLE(int attr, char *text, int length);
int ID_GETSTRINGBYHANDLELENGTH(int attr);
int ID_GETBINDATALENGTHBYHANDLE(int attr);
int ID_GETBINDATABYHANDLE(int attr, int n, void *buffer);
// n reals of 4 bytes.
int ID_GETBINREALDATABYHANDLE(int attr, int n, float *values);
int ID_SETATTRNAMEBYHANDLE(int attr, std::string_view name);
int ID_SETDOUBLEBYHANDLE(int attr, double value);
int ID_SETINTBYHANDLE(int attr, int value);
int ID_SETSTRINGBYHANDLE(int attr, std::string_view text);
int ID_SETBINDATABYHANDLE(int attr, int n, const void *buffer, int flag);

// Attributes by name. ID_GETTYPE answers 0 for an absent attribute (the test for "keep the default").
int ID_GETTYPE(int element, std::string_view name);
int ID_GETDOUBLE(int element, std::string_view name, double &value);
// The value of the attribute; 0.0 when it is absent (never a value of an earlier call).
double DD_GETDOUBLE(int element, std::string_view name);
int ID_GETSTRINGLENGTH(int element, std::string_view name);
int ID_GETBINDATA(int element, std::string_view name, int n, void *buffer);
int ID_DELETEATTR(int element, std::string_view name);
int ID_SETDOUBLE(int element, std::string_view name, double value);
int ID_SETINT(int element, std::string_view name, int value);
int ID_SETSTRING(int element, std::string_view name, std::string_view text);
int ID_SETBINDATA(int element, std::string_view name, int n, const void *buffer, int flag);
int ID_STOREFILEINATTR(int element, std::string_view name, std::string_view fileName, int option);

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
// The text attribute whole, without trailing blanks.
std::string SD_GETTEXT(int element, std::string_view name);
int ID_GETBINDATALENGTH(int element, std::string_view name);
// Writes the raw data into the file named by fileName (length characters) and puts the file's absolute name
// there; when that name does not fit, fileName becomes blank and nothing is written.
int ID_LOADFILEFROMATTR(int element, std::string_view name, char *fileName, int length);

} // namespace quarn
