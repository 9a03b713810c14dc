#include "quarn/base/UserText.h"

namespace quarn {
namespace {

constexpr char kFirstReserved = 0x10;
// Characters protected, in the order of their reserved bytes 0x10, 0x11, ...
constexpr std::string_view kProtected = "\\{}|#.";
// Their RTF text on the way out, in the same order.
constexpr std::string_view kExpanded[] = {"\\\\", "\\{", "\\}", "|", "#", "."};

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
    for (const char c : text) {
        const int k = c - kFirstReserved;
        if (k >= 0 && k < static_cast<int>(kProtected.size()))
            out += kExpanded[k];
        else
            out += c;
    }
    return out;
}

} // namespace quarn
