/*
 * Turns formatting requests into RTF control words. Text formatting goes through Pending into the
 * shared pending text, so it takes effect in the order of the calls. Page headers, page footers
 * and table ends bypass that text and go straight to the IR_ calls. Begin and end calls belong in
 * pairs: the braces of footnotes, headers and footers are not counted in RTFSTATUS.NGRUPPEN.
 */
#include "quarn/base/RtfPrimitives.h"

#include "quarn/base/ReportBinding.h"
#include "quarn/base/ReportWriter.h"

#include <string>

namespace quarn {
namespace {

// Passes the exact length, so blanks at the end of a control word are kept and no padding is
// added.
int Pending(std::string_view text) {
    RTFWRITETABTEXT(text, static_cast<int>(text.size()));
    return 0;
}

// A control word followed by its number (all digits) and the delimiting blank.
int PendingWord(std::string_view word, int number) {
    return Pending(std::string(word) + std::to_string(number) + " ");
}

constexpr std::string_view kBorderTop = "\\brdrt\\brdrs ";
constexpr std::string_view kBorderBottom = "\\brdrb\\brdrs ";
constexpr std::string_view kBorderLeft = "\\brdrl\\brdrs ";
constexpr std::string_view kBorderRight = "\\brdrr\\brdrs ";

} // namespace

int F_RTFSETFONT(int font) {
    return PendingWord("\\f", font);
}

// 12 points become "\fs24 ".
int F_RTFSETFONTSIZE(int points) {
    return PendingWord("\\fs", 2 * points);
}

int F_RTFBEGINBOLD() {
    return Pending("\\b ");
}

int F_RTFENDBOLD() {
    return Pending("\\b0");
}

// With its delimiting blank: a text that follows would otherwise become part of the control word.
int F_RTFBEGINITALIC() {
    return Pending("\\i ");
}

int F_RTFENDITALIC() {
    return Pending("\\i0");
}

int F_RTFBEGINUNDERLINE() {
    return Pending("\\ul ");
}

int F_RTFENDUNDERLINE() {
    return Pending("\\ul0");
}

int F_RTFALIGN(int code) {
    switch (code) {
    case 10:
        return Pending("\\ql ");
    case 11:
        return Pending("    ");
    case 12:
        return Pending("\\qc ");
    case 13:
        return Pending("\\qj ");
    default:
        return 0;
    }
}

// The codes add up like bits, but 3 and 15 are the only sums with a case: 5 (top and left) writes
// nothing.
int F_RTFBORDER(int code) {
    switch (code) {
    case 1:
        return Pending(kBorderTop);
    case 2:
        return Pending(kBorderBottom);
    case 3:
        return Pending(std::string(kBorderTop) + std::string(kBorderBottom));
    case 4:
        return Pending(kBorderLeft);
    case 8:
        return Pending(kBorderRight);
    case 15:
        return Pending(std::string(kBorderTop) + std::string(kBorderBottom) + std::string(kBorderLeft) +
                       std::string(kBorderRight));
    default:
        return 0;
    }
}

int F_RTFBEGINSHADING(int value) {
    // The value right-aligned in 4 columns: below 1000 it keeps its leading blanks.
    std::string digits = std::to_string(value);
    if (digits.size() < 4)
        digits.insert(0, 4 - digits.size(), ' ');
    return Pending("\\shading" + digits);
}

int F_RTFENDSHADING() {
    return Pending("\\shading0");
}

int F_RTFCOLOR(int colour) {
    return PendingWord("\\cf", colour);
}

int F_RTFHOCHTIEF(int code) {
    switch (code) {
    case 0:
        return Pending(" \\nosupersub ");
    case 1:
        return Pending("\\super ");
    case 2:
        return Pending("\\sub ");
    default:
        return 0;
    }
}

// The count moves only together with a brace that is written, so it never falls below 0 and a
// surplus close leaves the braces balanced.
int F_RTFEINSCHUB(int code) {
    auto &groups = blk::RTFSTATUS.NGRUPPEN;
    if (code == 1) {
        Pending("{");
        ++groups;
    } else if (code == 2 && groups > 0) {
        Pending("}");
        --groups;
    }
    return 0;
}

// Leaves two groups open, the outer one and the one of \footnote, which the "}}" of
// F_RTFENDFOOTNOTE closes.
int F_RTFBEGINFOOTNOTE() {
    return Pending("{\\ftnbj\\cs16\\super\\chftn{\\footnote{\\cs16\\super\\chftn}\\fs20\\r\\n");
}

int F_RTFENDFOOTNOTE() {
    return Pending("}}\\r\\n");
}

// The brace stays open until F_RTFENDFOOTER; paragraphs sent to the report library in between
// become the footer's content.
int F_RTFBEGINFOOTER() {
    IR_ABSC(0, "{\\footer ");
    return 0;
}

int F_RTFENDFOOTER() {
    IR_ABSC(0, "}\\r\\n");
    return 0;
}

int F_RTFBEGINHEADER() {
    IR_ABSC(0, "{\\header ");
    return 0;
}

int F_RTFENDHEADER() {
    IR_ABSC(0, "}\\r\\n");
    return 0;
}

int F_RTFNEWPARAGRAPHTABELLE() {
    IR_TT(std::string(20, ' '));
    IR_TROW();
    return 0;
}

int F_RTFENDTABLE() {
    IR_TEND();
    return 0;
}

} // namespace quarn
