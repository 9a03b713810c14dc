#pragma once
// Spelling of values and names: numbers as the file writes them, the lenient reading of numbers held as text, raw
// data as base64 or float32 lists, and the rule for names that XML can hold. All texts are Windows-1252.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zirev {

std::string FormatInt(int32_t value);
// Shortest text that reads back to the same double, always with a decimal point ("2.0", "0.1", "1.0e+20");
// "inf", "-inf" and "nan" for the values that have no digits.
std::string FormatDouble(double value);

// True when the text is exactly what FormatInt / FormatDouble write for the value it stands for. Only such
// spellings are typed as numbers when a file is read, so every text survives a save unchanged.
bool IsCanonicalInt(std::string_view text, int32_t *value = nullptr);
bool IsCanonicalDouble(std::string_view text, double *value = nullptr);

// Strict readings for explicitly typed values: the whole text (blanks around it allowed) must be the number.
std::optional<int32_t> ParseInt(std::string_view text);
// outOfRange (when given) tells a number too large or too close to zero for a double from a text that is no
// number.
std::optional<double> ParseDouble(std::string_view text, bool *outOfRange = nullptr);

// Lenient reading of a number held as text: leading white space, then the longest number; 0.0 when none.
double NumberFromText(std::string_view text);
// Toward zero, clamped to the int32 range; NaN gives 0.
int32_t IntFromDouble(double value);

std::string EncodeBase64(std::string_view bytes);
// White space is skipped. On failure badOffset receives the offset of the offending character.
std::optional<std::string> DecodeBase64(std::string_view text, size_t *badOffset = nullptr);
// Blank-separated float32 values as little-endian bytes. outOfRange as for ParseDouble, about the value at
// badOffset.
std::optional<std::string> ParseFloat32List(std::string_view text, size_t *badOffset = nullptr,
                                            bool *outOfRange = nullptr);

// True when the name can stand as an XML tag or attribute name (letters, digits, '_', '-', '.', no ':').
bool IsXmlName(std::string_view name);
std::string MakeValidElementName(std::string_view text);

} // namespace zirev
