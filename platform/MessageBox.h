#pragma once
// Message boxes go to the host program's callback (default: stderr).
#include <string>

namespace plat {

constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONWARNING = 0x30;
constexpr unsigned MB_ICONINFORMATION = 0x40;
constexpr int IDOK = 1;

// text and caption are Windows-1252.
int MessageBox(const std::string &text, const std::string &caption, unsigned flags = MB_OK);

} // namespace plat
