#pragma once
// Translation of report texts through the translation library: the name of the module's output dictionary, one
// key, one report template line cell by cell, and the wrappers for the common dictionaries and sections.
#include <string>
#include <string_view>

namespace quarn {

// Forms the name of the output dictionary from the document's "progname" and "modulename" once per loaded module
// (RTFSTATUS.LOCFILE); later calls, for any document, keep it.
void CALCRTF_NAMELOCFILE(int hDoc);
// Forgets the name (tests only).
void ResetLocalisationFileName();

// "statik_o_" and the stem of the program and module codes; the codes are written back in capitals. fileName gets
// the name blank-padded to its length; result: the name's length.
int ID_LOCGETFILENAME(std::string &programCode, std::string &moduleCode, std::string &fileName);

// Translation of one key (a key beginning with blanks keeps one of them) into translation (512 characters,
// blank-padded); result: the length of the translation, 0 when the key is blank.
int ID_LOCTRANSLATE(std::string_view section, std::string_view dictionary, std::string_view kind, std::string_view key,
                    std::string &translation);
// Translation of a template line cell by cell, its "#Z" tail kept; result as ID_LOCTRANSLATE.
int ID_LOCTRANSLATEX(std::string_view section, std::string_view dictionary, std::string_view kind,
                     std::string_view line, std::string &translation);

// The translation blank-padded (or cut) to length; whole for a negative length.
std::string SD_LOCTRANLATE(std::string_view dictionary, std::string_view key, int length);
std::string SD_LOCTRANLATEINPUT(std::string_view dictionary, std::string_view key, int length);
std::string SD_LOCTRANLATECOMMON(std::string_view key, int length);
// The name part of an action description ("G1: Eigengewicht" -> "Eigengewicht"), translated; a description
// without a colon is looked up whole. A negative length gives the translation whole, else it is blank-padded or
// cut to length.
std::string SD_LOCTRANLATEEINW(std::string_view description, int length);

// Flat entry points on NUL-terminated texts. The buffers receive at most n − 1 bytes and a NUL.
int loc_translate_key(const char *section, const char *dictionary, const char *kind, const char *key, char *buffer,
                      int n);
std::string loc_translate_cells(const char *section, const char *dictionary, const char *kind, const char *line);
int loc_translate_line(const char *section, const char *dictionary, const char *kind, const char *line, char *buffer,
                       int n);

} // namespace quarn
