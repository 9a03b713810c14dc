#pragma once
// Binding of one run to the host: the document, the call's mode, the report library's start, the "result"
// element, the position's file names and the stored report header.
#include <string>
#include <string_view>

namespace quarn {

// The module instance token of quarnDINr: string-table loads through it read the module's own table.
constexpr int kModuleInstance = 1;

// 1 when the environment is ready; 0 after a message box (nothing more may happen in this run then).
int MKEST_INIT(int hDoc, int mode, int hInstance);
// The trimmed text in a message box with an empty caption and an OK button.
int MKEST_MESSAGEBOX(std::string_view text);
// Position of the last character with a code from 33 to 128 (blanks, controls and 129..255 are filler).
int MKEST_LEN(std::string_view text);
// The trimmed KESTMODUL.DATEI_F, a full stop and the trimmed extension, blank-padded to 256 characters.
std::string MKEST_GETPOSITIONNAMEWITHNEWEXTENSION(std::string_view extension);

// KESTUSER begins with the developer user name (compared in capitals).
bool IsDeveloperMode();

// Entry id of the module's string table through KESTMODUL.HINSTANCE, at most maxLength characters; empty when
// there is no such entry.
std::string LoadModuleString(int id, int maxLength);

} // namespace quarn
