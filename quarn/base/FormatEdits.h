#pragma once
// Prepared formats of report lines: a list of items (literal text, integer edit Iw, fixed-point edit Fw.d, text
// edit Aw) and the one formatter that fills them with values. No template or dictionary text ever reaches a
// printf format: numbers go through plat::FormatTemplate with formats built here.
#include "platform/Format.h"

#include <span>
#include <string>
#include <vector>

namespace quarn {

struct FormatItem {
    enum class Kind { Literal, Integer, Fixed, Text };
    Kind kind = Kind::Literal;
    std::string text; // the literal's text
    int width = 0;
    int decimals = 0;
    bool operator==(const FormatItem &) const = default;
};

FormatItem Literal(std::string_view text);
FormatItem EditI(int width);
FormatItem EditF(int width, int decimals);
FormatItem EditA(int width);

// The items from left to right: literals as they stand; an integer right-aligned in w columns; a real rounded
// to d decimals, right-aligned, "0." only where there is room, ending in "." for d = 0, never "-0.00"; a text cut
// to w or right-aligned. A value that does not fit, NaN or infinity gives w asterisks; so does a value of the
// wrong kind (an integer counts as a real for F), with a trace line naming stringId. Formatting ends at the
// first edit without a value.
std::string FormatEdits(std::span<const FormatItem> items, std::span<const plat::FormatArg> values, int stringId = 0);
inline std::string FormatEdits(std::span<const FormatItem> items, std::initializer_list<plat::FormatArg> values,
                               int stringId = 0) {
    return FormatEdits(items, std::span<const plat::FormatArg>(values.begin(), values.size()), stringId);
}

// The items as a format text: "(" items separated by "," ")", e.g. "('Feld ',I2,F8.2,A9)".
std::string FormatText(std::span<const FormatItem> items);

} // namespace quarn
