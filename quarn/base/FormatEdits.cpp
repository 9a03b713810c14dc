/*
 * Builds one output line from a list of items: literals are copied, and each edit takes the next
 * value and turns it into a field of its width. Numbers that do not fit, and values of the wrong
 * kind, fill their field with asterisks, so the columns after them keep their place. FormatText
 * goes the other way and writes the items themselves as a format text.
 */
#include "quarn/base/FormatEdits.h"

#include "platform/Debug.h"

#include <cmath>

namespace quarn {
namespace {

using Kind = plat::FormatArg::Kind;

std::string Asterisks(int width) {
    return std::string(static_cast<size_t>(std::max(width, 0)), '*');
}

// 12345 in width 4 gives "****". Once this test is passed, the number of blanks to insert cannot
// be negative.
std::string RightAligned(std::string text, int width) {
    if (static_cast<int>(text.size()) > width)
        return Asterisks(width);
    text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
    return text;
}

std::string Integer(long long value, int width) {
    return RightAligned(plat::Format("%lld", {value}), width);
}

std::string Fixed(double value, int width, int decimals) {
    // Infinities and NaN have no digits to show and become asterisks.
    if (!std::isfinite(value) || decimals < 0 || decimals >= 100)
        return Asterisks(width);
    const std::string format = "%." + std::to_string(decimals) + "f";
    std::string text = plat::Format(format, {value});
    // A value that rounds to zero has no sign.
    if (text[0] == '-' && text.find_first_of("123456789") == std::string::npos)
        text.erase(0, 1);
    // The 0 before the point only where the width leaves room for it.
    if (static_cast<int>(text.size()) > width) {
        // With two decimals, 0.5 in width 3 becomes ".50" and -0.5 in width 4 becomes "-.50". If
        // the text is still too long after that, RightAligned gives asterisks.
        const size_t zero = text[0] == '-' ? 1 : 0;
        if (text.compare(zero, 2, "0.") == 0)
            text.erase(zero, 1);
    }
    return RightAligned(std::move(text), width);
}

// Unlike a number, a text that is too long keeps its first characters: "Beton" gives "Bet" in
// width 3, and three blanks followed by "Beton" in width 8.
std::string Text(std::string_view value, int width) {
    if (static_cast<int>(value.size()) >= width)
        return std::string(value.substr(0, static_cast<size_t>(width)));
    return std::string(static_cast<size_t>(width) - value.size(), ' ') + std::string(value);
}

std::string Mismatch(const FormatItem &item, int stringId) {
    if (plat::TraceEnabled())
        plat::OutputDebugString("FormatEdits: value of the wrong kind for an edit of width " +
                                std::to_string(item.width) + " in line " + std::to_string(stringId));
    return Asterisks(item.width);
}

std::string Edit(const FormatItem &item, const plat::FormatArg &value, int stringId) {
    switch (item.kind) {
    case FormatItem::Kind::Integer:
        if (value.kind() != Kind::Integer)
            return Mismatch(item, stringId);
        return Integer(value.integer(), item.width);
    case FormatItem::Kind::Fixed:
        // Only a text is refused here, so an integer may stand for a real. The integer edit above
        // does not accept a real in return.
        if (value.kind() == Kind::Text)
            return Mismatch(item, stringId);
        return Fixed(value.real(), item.width, item.decimals);
    case FormatItem::Kind::Text:
        if (value.kind() != Kind::Text)
            return Mismatch(item, stringId);
        return Text(value.text(), item.width);
    case FormatItem::Kind::Literal:
        break;
    }
    return item.text;
}

} // namespace

FormatItem Literal(std::string_view text) {
    return {FormatItem::Kind::Literal, std::string(text), static_cast<int>(text.size()), 0};
}

FormatItem EditI(int width) {
    return {FormatItem::Kind::Integer, {}, width, 0};
}

FormatItem EditF(int width, int decimals) {
    return {FormatItem::Kind::Fixed, {}, width, decimals};
}

FormatItem EditA(int width) {
    return {FormatItem::Kind::Text, {}, width, 0};
}

std::string FormatEdits(std::span<const FormatItem> items, std::span<const plat::FormatArg> values, int stringId) {
    std::string out;
    size_t next = 0;
    for (const FormatItem &item : items) {
        if (item.kind == FormatItem::Kind::Literal) {
            out += item.text;
            continue;
        }
        // The line ends at the first edit without a value: literals before it are kept, everything
        // after it is left out. Surplus values are ignored.
        if (next >= values.size())
            break;
        out += Edit(item, values[next++], stringId);
    }
    return out;
}

std::string FormatText(std::span<const FormatItem> items) {
    std::string out = "(";
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            out += ',';
        const FormatItem &item = items[i];
        switch (item.kind) {
        case FormatItem::Kind::Literal:
            out += '\'';
            // A quote inside a literal is doubled so that it does not end the literal early.
            for (const char c : item.text)
                out += c == '\'' ? std::string("''") : std::string(1, c);
            out += '\'';
            break;
        case FormatItem::Kind::Integer:
            out += "I" + std::to_string(item.width);
            break;
        case FormatItem::Kind::Fixed:
            out += "F" + std::to_string(item.width) + "." + std::to_string(item.decimals);
            break;
        case FormatItem::Kind::Text:
            out += "A" + std::to_string(item.width);
            break;
        }
    }
    return out + ")";
}

} // namespace quarn
