#pragma once
// Conversion between the modules' Windows-1252 texts and UTF-8 at the edges (files, terminal, libEMF).
#include <optional>
#include <string>
#include <string_view>

namespace plat {

// Every CP1252 byte has a UTF-8 form; the five undefined bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1
// control of the same number so that round trips keep all 256 values.
std::string Cp1252ToUtf8(std::string_view cp1252);

// Empty optional when the text is not valid UTF-8 or holds a character that CP1252 cannot hold; badOffset
// (when given) receives the byte offset of the first such character.
std::optional<std::string> Utf8ToCp1252(std::string_view utf8, size_t *badOffset = nullptr);

// Lossy form for display: characters outside CP1252 become '?'.
std::string Utf8ToCp1252Lossy(std::string_view utf8);

} // namespace plat
