#pragma once
// Independent checks of a written RTF file for the tests: group balance and the visible text.
#include <string>

namespace rtfcheck {

// Empty when every group closes, none closes before it opened, nothing follows the document's group, every \' has
// its two hex digits and every \binN is followed by N bytes (which are skipped); otherwise what is wrong.
std::string BalanceError(const std::string &rtf);

// The text a reader shows, in Windows-1252: \par and \line give "\n", \cell gives "|", \row gives "\n", \tab a
// blank, the data of \binN is skipped; a footnote appears as "[^text]". Font, colour and style tables, document
// information, page headers and pictures are left out.
std::string PlainText(const std::string &rtf);

// The page header's text ("" when there is none).
std::string HeaderText(const std::string &rtf);

std::string ReadFile(const std::string &path);

} // namespace rtfcheck
