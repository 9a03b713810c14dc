#pragma once
// How the host prints a module's message: one terminal line in UTF-8.
#include <string>
#include <string_view>

namespace plat {

// A text as one line: its lines without the blanks at their ends and without the empty ones, parted by one blank.
std::string OneLine(std::string_view text);

// A message box of the module (Windows-1252 text and caption) as the host prints it: "caption: text" in UTF-8, or
// the text alone without a caption, each made one line.
std::string MessageLine(std::string_view cp1252Text, std::string_view cp1252Caption);

} // namespace plat
