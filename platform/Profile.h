#pragma once
// Reading ini files ("kest.ini") with the semantics of the private profile functions: sections and keys are
// compared without case, values lose surrounding blanks and one pair of enclosing quotes, lines starting with ';'
// are comments. Files are UTF-8; values come back as Windows-1252.
//
// A bare file name (no folder) is looked up in the folder named by KEST_INI_DIR when that is set, else in the
// folder of the module that asks (the build puts the default kest.ini beside the libraries).
#include <string>

namespace plat {

// Copies the value of key in section, or the default when the file, section or key is missing, into buffer (cut
// to capacity - 1 characters, NUL-terminated); returns the number of characters copied.
int GetPrivateProfileString(const std::string &section, const std::string &key, const std::string &defaultValue,
                            char *buffer, int capacity, const std::string &fileName);

std::string GetPrivateProfileString(const std::string &section, const std::string &key, const std::string &defaultValue,
                                    const std::string &fileName);

// The value read as a leading decimal integer; the default when missing or not a number.
int GetPrivateProfileInt(const std::string &section, const std::string &key, int defaultValue,
                         const std::string &fileName);

// The file a name stands for (see above), in Windows-1252.
std::string ProfilePath(const std::string &fileName);

} // namespace plat
