/*
 * Translates the numeric style codes of a template segment into calls of the RTF primitives.
 * RTF_WRITECODE fetches one entry from the loaded block and branches on its number,
 * RTF_WRITESTANDARD unpacks a three-digit style, and RTF_ZEICHEN covers font, size and a single
 * character. Where a style opens a group first, RTF limits the change to that group. LIESFORMAT
 * must have filled blk::TEXTZEILEN before.
 */
#include "quarn/base/SegmentCodes.h"

#include "quarn/base/LineWriter.h"
#include "quarn/base/ReportWriter.h"
#include "quarn/base/RtfPrimitives.h"
#include "quarn/base/TemplateReader.h"

#include <string>

namespace quarn {
namespace {

void Group() {
    F_RTFEINSCHUB(1);
}

// Bold, underline and italic as the emphasis codes combine them.
void Emphasis(bool bold, bool underline, bool italic) {
    if (bold)
        F_RTFBEGINBOLD();
    if (underline)
        F_RTFBEGINUNDERLINE();
    if (italic)
        F_RTFBEGINITALIC();
}

void GroupWithEmphasis(bool bold, bool underline, bool italic) {
    Group();
    Emphasis(bold, underline, italic);
}

void Code20(int a1, int a2, int a3) {
    // Only a code that begins an emphasis opens a group; ending one closes nothing of its own.
    if (a1 == 1 || a2 == 1 || a3 == 1)
        Group();
    if (a1 == 1)
        F_RTFBEGINBOLD();
    if (a2 == 1)
        F_RTFBEGINITALIC();
    if (a3 == 1)
        F_RTFBEGINUNDERLINE();
    if (a3 == 2)
        F_RTFENDUNDERLINE();
    if (a2 == 2)
        F_RTFENDITALIC();
    if (a1 == 2)
        F_RTFENDBOLD();
}

} // namespace

int RTF_ZEICHEN(int font, int points, int character) {
    if (font > 0)
        F_RTFSETFONT(font);
    if (points > 0)
        F_RTFSETFONTSIZE(points);
    if (character > 0) {
        const std::string c(1, static_cast<char>(character));
        RTFWRITETABTEXT(c, 1);
    }
    return 0;
}

// A code without a branch, such as 27 or 50, writes nothing and still returns 0.
int RTF_WRITECODE(int n, int k, int m) {
    const SegmentCode &entry = blk::TEXTZEILEN.LAYOUT(n).SEG(k).codes(m);
    const int c = entry.code;
    const int a1 = entry.args(1), a2 = entry.args(2), a3 = entry.args(3);
    if (c <= 1) {
        Group();
    } else if (c <= 10) {
        Group();
        // Codes 2 to 10 select fonts 1 to 9.
        F_RTFSETFONT(c - 1);
    } else if (c == 11) {
        // The font is set once before the group and again inside it, so it still applies after the
        // group has closed.
        F_RTFSETFONT(a1);
        Group();
        RTF_ZEICHEN(a1, a2, a3);
    } else if (c == 12) {
        Group();
        RTF_ZEICHEN(a1, 0, a2);
    } else if (c == 13) {
        Group();
        F_RTFSETFONTSIZE(a1);
    } else if (c >= 14 && c <= 19) {
        Group();
        // Codes 14 to 19 give 10 to 20 points in steps of 2: code 16 gives 14.
        F_RTFSETFONTSIZE(10 + 2 * (c - 14));
    } else if (c == 20) {
        Code20(a1, a2, a3);
    } else if (c == 21) {
        GroupWithEmphasis(true, false, false);
    } else if (c == 22) {
        GroupWithEmphasis(false, true, false);
    } else if (c == 23) {
        GroupWithEmphasis(false, false, true);
    } else if (c == 24) {
        GroupWithEmphasis(true, true, false);
    } else if (c == 25) {
        GroupWithEmphasis(true, false, true);
    } else if (c == 26) {
        GroupWithEmphasis(false, true, true);
    } else if (c == 29) {
        GroupWithEmphasis(true, true, true);
    } else if (c == 30) {
        const int alignment[] = {11, 11, 10, 12, 13};
        // The argument comes from the template text, so its range is checked before it is used as
        // an index.
        if (a1 >= 0 && a1 <= 4)
            F_RTFALIGN(alignment[a1]);
    } else if (c >= 31 && c <= 34) {
        const int alignment[] = {11, 10, 12, 13};
        F_RTFALIGN(alignment[c - 31]);
    } else if (c == 40) {
        RTF_WRITESTANDARD(a1);
    } else if (c >= 41 && c <= 49) {
        // Codes 41 to 43 become styles 1 to 3 and therefore end the paragraph; 44 to 49 only set a
        // size.
        RTF_WRITESTANDARD(c - 40);
    } else if (c == 51) {
        F_RTFEINSCHUB(2);
    } else if (c == 61) {
        F_RTFBEGINFOOTNOTE();
    } else if (c == 62) {
        F_RTFENDFOOTNOTE();
    } else if (c == 71) {
        Group();
        F_RTFBEGINSHADING(a1);
    } else if (c == 72) {
        F_RTFENDSHADING();
    } else if (c == 81) {
        Group();
        F_RTFCOLOR(a1);
    } else if (c >= 90 && c <= 92) {
        Group();
        F_RTFHOCHTIEF(c - 90);
    } else if (c == 93) {
        Group();
        F_RTFHOCHTIEF(a1);
    }
    return 0;
}

// Example: 415 splits into h = 4 (right border), t = 1 (bold) and u = 5 (12 points).
int RTF_WRITESTANDARD(int s) {
    if (s <= 3) {
        RTF_SCHREIBRAUS(1, s);
        return 0;
    }
    // Capping keeps h within 0 to 9, the range of the borders table; the substituted 1 selects no
    // border, emphasis or size here.
    const int v = s > 999 ? 1 : s;
    const int h = v / 100, t = (v / 10) % 10, u = v % 10;
    const int borders[] = {0, 1, 2, 4, 8, 3, 0, 0, 0, 15};
    const int border = borders[h];
    const bool bold = t == 1 || t == 4 || t == 5 || t == 9;
    const bool underline = t == 2 || t == 4 || t == 6 || t == 9;
    const bool italic = t == 3 || t == 5 || t == 6 || t == 9;
    const int size = u >= 4 ? 10 + 2 * (u - 4) : 0;
    // A size alone opens no group: style 7 writes just the 16 points, which stay in force for the
    // text that follows.
    if (border != 0 || bold || underline || italic)
        Group();
    if (size > 0)
        F_RTFSETFONTSIZE(size);
    if (bold)
        F_RTFBEGINBOLD();
    if (italic)
        F_RTFBEGINITALIC();
    if (underline)
        F_RTFBEGINUNDERLINE();
    if (border != 0)
        F_RTFBORDER(border);
    return 0;
}

} // namespace quarn
