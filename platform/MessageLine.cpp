/*
 * Folds texts that may span several lines into one terminal line; both parts are converted to
 * UTF-8 before the blanks and line breaks are sought.
 */
#include "platform/MessageLine.h"

#include "platform/Cp1252.h"

#include <algorithm>

namespace plat {

std::string OneLine(std::string_view text) {
    std::string line;
    // A text without a further break ends at its size, and start then passes the size and stops
    // the loop. "a\r\n b" gives the pieces "a", "" and " b", hence "a b".
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        const std::string_view piece = text.substr(start, end - start);
        const size_t first = piece.find_first_not_of(" \t");
        if (first != std::string_view::npos) {
            if (!line.empty())
                line += ' ';
            line += piece.substr(first, piece.find_last_not_of(" \t") - first + 1);
        }
        start = end + 1;
    }
    return line;
}

std::string MessageLine(std::string_view cp1252Text, std::string_view cp1252Caption) {
    const std::string text = OneLine(Cp1252ToUtf8(cp1252Text));
    const std::string caption = OneLine(Cp1252ToUtf8(cp1252Caption));
    return caption.empty() ? text : caption + ": " + text;
}

} // namespace plat
