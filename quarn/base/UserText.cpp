#include "quarn/base/UserText.h"

#include <vector>

namespace quarn {
namespace {

constexpr char kFirstReserved = 0x10;
// Characters protected, in the order of their reserved bytes 0x10, 0x11, ...
constexpr std::string_view kProtected = "\\{}|#.";
// Their RTF text on the way out, in the same order.
constexpr std::string_view kExpanded[] = {"\\\\", "\\{", "\\}", "|", "#", "."};
// A whole text's mark: this byte, then its number as a letter (A..Z, a..z), which no part of the line writer reads
// as structure.
constexpr char kWholeMark = 0x16;
constexpr size_t kMaxMarks = 52;

char NumberLetter(size_t n) {
    return static_cast<char>(n < 26 ? 'A' + static_cast<int>(n) : 'a' + static_cast<int>(n) - 26);
}

size_t LetterNumber(char c) {
    if (c >= 'A' && c <= 'Z')
        return static_cast<size_t>(c - 'A');
    if (c >= 'a' && c <= 'z')
        return static_cast<size_t>(c - 'a') + 26;
    return kMaxMarks;
}

std::vector<std::string> &WholeTexts() {
    static std::vector<std::string> texts;
    return texts;
}

} // namespace

std::string ProtectUserText(std::string_view text) {
    std::string out(text);
    for (char &c : out) {
        const size_t k = kProtected.find(c);
        if (k != std::string_view::npos)
            c = static_cast<char>(kFirstReserved + static_cast<int>(k));
        else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = ' ';
    }
    return out;
}

std::string ExpandUserText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A mark whose text is gone writes nothing.
        if (c == kWholeMark) {
            const size_t n = i + 1 < text.size() ? LetterNumber(text[i + 1]) : kMaxMarks;
            if (n < WholeTexts().size())
                out += ExpandUserText(WholeTexts()[n]);
            ++i;
            continue;
        }
        const int k = c - kFirstReserved;
        if (k >= 0 && k < static_cast<int>(kProtected.size()))
            out += kExpanded[k];
        else
            out += c;
    }
    return out;
}

std::string WholeTextMark(std::string_view text) {
    std::vector<std::string> &texts = WholeTexts();
    if (texts.size() >= kMaxMarks)
        return ProtectUserText(text);
    texts.push_back(ProtectUserText(text));
    return {kWholeMark, NumberLetter(texts.size() - 1)};
}

void ClearWholeTexts() {
    WholeTexts().clear();
}

} // namespace quarn
