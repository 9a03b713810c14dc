/*
 * Looks up one value in an option string by plain text search. The positions of the name, the "="
 * and the "/" are found first, then the value is cut out between them, freed of quotes and brought
 * to the wanted length.
 */
#include "quarn/base/OptionStrings.h"

#include "quarn/base/Utilities.h"

namespace quarn {

std::string CFINDOPTION(std::string_view options, std::string_view name, int length) {
    const std::string blank = Padded("", length);
    const int declared = static_cast<int>(options.size());
    const std::string text = TrimRight(options);
    const std::string wanted = TrimRight(name);
    const size_t found = wanted.empty() ? std::string::npos : text.find(wanted);
    // Positions from 1, as the option string's syntax counts them.
    const int p = found == std::string::npos ? 0 : static_cast<int>(found) + 1;
    // A name that starts on the last byte leaves no room for a value.
    if (p == 0 || p >= declared)
        return blank;
    const auto firstFrom = [&](char c) {
        const size_t at = options.find(c, static_cast<size_t>(p - 1));
        return at == std::string_view::npos ? p - 1 : static_cast<int>(at) + 1;
    };
    // In "F1=abc/O1=x" the name O1 gives p = 8 and e = 10; no "/" follows, so s becomes 12 and the
    // value is the one character "x".
    const int e = firstFrom('=');
    int s = firstFrom('/');
    if (s <= e) {
        // No "/" behind the "=": the value runs to the last non-blank character at or after it.
        int last = declared;
        while (last > std::max(e, 1) && options[static_cast<size_t>(last - 1)] == ' ')
            --last;
        s = last + 1;
    }
    if (s - 1 < e + 1)
        return blank;
    std::string value = Padded(options.substr(static_cast<size_t>(e), static_cast<size_t>(s - 1 - e)), length);
    // The closing quote must lie within the first length characters, since the value has already
    // been cut.
    if (!value.empty() && value[0] == '"') {
        const size_t close = value.find('"', 1);
        if (close == std::string::npos)
            return blank;
        value = Padded(std::string_view(value).substr(1, close - 1), length);
    }
    return value;
}

} // namespace quarn
