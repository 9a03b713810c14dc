#pragma once
// Binding to the report library: one routine per operation, named after the module's calls. Texts are the
// module's Windows-1252 texts; the binding hands them on NUL-terminated: a key without its trailing blanks, every
// other text at its full length. Each routine returns the library's result unchanged.
#include <string>
#include <string_view>

namespace quarn {

// Starts the environment from the command line; 0: not started.
int IKX_INITEX(const std::string &commandLine);
// Writes the answer for key into answer (length bytes, blank-padded behind the value); returns the library's
// result: the number of characters of the value, or for "Option/..." keys the value as an integer flag.
int IKX_INFO(std::string_view key, char *answer, int length);
// The same into a text of the given length; the result of the library goes to result when given.
std::string IKX_INFO(std::string_view key, int length, int *result = nullptr);
int IKX_LAUF(int current, int total, std::string_view text);

// Opens the report; greater than 0: open. headerLength is the size of the header block in bytes.
int IR_OPEN(std::string_view file, int mode, int value, int firstPage, std::string_view header);
int IR_CLOSE(int level);
int IR_WRITE(std::string_view text);
int IR_ABSC(int style, std::string_view text);

} // namespace quarn
