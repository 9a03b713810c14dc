#pragma once
// Splits RTF into groups, control words, control symbols and text, keeping each token's exact source text.
#include <string>
#include <string_view>

namespace ruv {

// RTF control words are ASCII letters, their parameters ASCII digits, whatever the locale says.
inline bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
inline bool IsHexDigit(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

struct RtfToken {
    enum class Kind { GroupOpen, GroupClose, Word, Symbol, Text };
    Kind kind = Kind::Text;
    std::string_view raw;  // the token as it stands, a word with its delimiting blank and, for \bin, its data
    std::string_view word; // control word without backslash and parameter; the symbol's character
    std::string_view data; // \binN: the bytes that follow it (fewer than N when the text ends early)
    bool hasParam = false;
    long param = 0;
};

class RtfTokenizer {
public:
    explicit RtfTokenizer(std::string_view rtf) : m_rtf(rtf) {}
    // False at the end of the text.
    bool Next(RtfToken &token);

private:
    std::string_view m_rtf;
    size_t m_pos = 0;
};

} // namespace ruv
