/*
 * Prints the table of loads on the beam and the table of load combinations, both filled from
 * shared blocks and written through numbered template lines. AUSGLAST puts the self weight first,
 * with equal neighbouring pieces joined, then the entered loads, whose kind picks template and
 * ordinates. AUSGLASTKOMB walks the load cases of a combination and prints a row where the action
 * changes. Both return early when their print switch is off, call LIESFORMAT before the first row
 * and close the table last.
 */
#include "quarn/report/LoadChapters.h"

#include "quarn/analysis/Helpers.h"
#include "quarn/analysis/SectionValues.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/Localisation.h"
#include "quarn/base/Utilities.h"
#include "quarn/input/Annotations.h"
#include "quarn/input/LoadTransfer.h"
#include "quarn/report/InputChapters.h"
#include "quarn/base/LineWriter.h"
#include "quarn/base/ReportWriter.h"
#include "quarn/base/TemplateReader.h"
#include "quarn/base/UserText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace quarn {

namespace {

// Texts of loads taken over that a footnote quotes; this module fills none of them.
const std::string &TransferredLoadText(int) {
    // Static storage keeps the returned reference valid after the call.
    static const std::string empty(256, ' ');
    return empty;
}

// The formatted text passes through a shared output line, so the two calls belong together:
// another FormatTemplateLine in between would replace the text before it is written.
void LoadLine(int k, std::initializer_list<plat::FormatArg> values) {
    FormatTemplateLine(k, values);
    WRILIN74(1);
}

// Has to run before the LoadLine it belongs to, because LUDA_FUSSNOTE marks the next row.
void Footnotes(const LASTSATZ &l, int markA, int columnA, int markB, int columnB) {
    LUDA_FUSSNOTE(l.LUMARKE(markA).View(), columnA);
    LUDA_FUSSNOTE(l.LUMARKE(markB).View(), columnB);
}

struct SelfWeightSegment {
    // Start and end count along the whole beam, not from a support; left and right are the
    // ordinates. The end stays 0 until all pieces are gathered.
    float start = 0, end = 0, left = 0, right = 0;
};

std::vector<SelfWeightSegment> SelfWeightSegments() {
    const auto &st = blk::STEUERUNG;
    std::vector<SelfWeightSegment> segments;
    bool any = false;
    float lastLeft = 0, lastRight = 0;
    for (int i = 1; i <= st.NFELD; ++i) {
        const float x0 = st.XAUFL(st.IAUFL_L(i));
        for (int j = 1; j <= 60; ++j) {
            if (blk::LASTFALL.TRAPEG(i, j) != 1)
                continue;
            const TRAPLASTSATZ &p = blk::FELDLAST.TRAPLAST(i, j);
            // A record opens a new piece only if an ordinate differs by 0.001 or more from the
            // record before. With spans of 5 and 6 m and 3.0 throughout, span 2 adds nothing and
            // one piece from 0 to 11 remains.
            if (!any || std::fabs(p.QA - lastLeft) >= 0.001f || std::fabs(p.QB - lastRight) >= 0.001f)
                segments.push_back({p.A + x0, 0.0f, p.QA, p.QB});
            any = true;
            lastLeft = p.QA;
            lastRight = p.QB;
        }
    }
    // A piece reaches to the start of the next one and the last to the end support, which relies
    // on the pieces having been gathered from left to right.
    for (size_t s = 0; s < segments.size(); ++s)
        segments[s].end = s + 1 < segments.size() ? segments[s + 1].start : st.XAUFL(st.NFELD + 1);
    return segments;
}

// Each piece of the self weight is listed, as every load, with the span it starts in and its start from that span's
// left support.
void SelfWeightRows() {
    const auto &st = blk::STEUERUNG;
    const std::string text = ProtectUserText(Padded("Eigengewicht", 24));
    for (const SelfWeightSegment &s : SelfWeightSegments()) {
        const float length = s.end - s.start;
        int span = 1;
        // The 0.0005 absorbs rounding in the summed start: with supports at 0, 5 and 11, a piece
        // starting at 5 belongs to span 2 with start 0, not to span 1 with start 5. The last span
        // takes whatever lies beyond.
        while (span < st.NFELD && s.start >= st.XAUFL(span + 1) - 0.0005f)
            ++span;
        const float start = s.start - st.XAUFL(span);
        // Nearly equal ordinates fit on one row; otherwise a second row carries the right
        // ordinate. Self weight has no action number, hence the dashes.
        if (CIRCA(s.left, s.right)) {
            LoadLine(6, {span, s.left, "-", 0.0f, "-", start, length, text});
        } else {
            LoadLine(7, {span, s.left, "-", 0.0f, "-", start, length, text});
            LoadLine(8, {s.right, 0.0f});
        }
    }
}

// Position of a point load; one just short of the span end is shown at the span end.
float PointPosition(const LASTSATZ &l) {
    const auto &st = blk::STEUERUNG;
    // The clamp keeps both support lookups, span and span + 1, within 1 to 21.
    const int span = std::clamp<int>(l.FELD, 1, 20);
    const float length = st.XAUFL(span + 1) - st.XAUFL(span);
    return CIRCA1(l.LA, length, 0.99f) ? length : l.LA;
}

// The load record keeps a line load's end ordinate in column 3 and a point load's moment in column 2, as the input
// reader stores them and the analysis reads them.
void LoadRows(const LASTSATZ &l) {
    const std::string g = ActionColumn(l.EINWG);
    const std::string q = ActionColumn(l.EINWQ);
    // The whole text, wrapped in the description column; a mark for each line that prints it.
    const auto text = [&l] { return WholeTextMark(l.TEXT.View()); };
    const int span = l.FELD;
    const bool torsion = l.TORS == 1;
    switch (l.ART) {
    case 1:
        Footnotes(l, 1, 2, 2, 4);
        LoadLine(torsion ? 17 : 6, {span, l.Q(1, 1), g, l.Q(2, 1), q, l.LA, l.LL, text()});
        break;
    case 6:
        // This kind has both its values in the second row of Q, at 1 and 3, so its source marks
        // are 2 and 4 instead of 1 and 2.
        Footnotes(l, 2, 2, 4, 4);
        LoadLine(5, {span, l.Q(2, 1), g, l.Q(2, 3), q, l.LA, l.LL, text()});
        break;
    case 2:
        Footnotes(l, 1, 2, 2, 4);
        LoadLine(torsion ? 18 : 7, {span, l.Q(1, 1), g, l.Q(2, 1), q, l.LA, l.LL, text()});
        // The end ordinates get a row of their own, with footnotes set anew between the two rows.
        Footnotes(l, 3, 1, 4, 2);
        LoadLine(torsion ? 19 : 8, {l.Q(1, 3), l.Q(2, 3)});
        break;
    case 5: {
        const float position = PointPosition(l);
        // Force and moment are separate rows, each printed only if one of its two values reaches
        // 0.01. A load with a moment alone gives just the moment row, and one with neither gives
        // none.
        if (std::max(std::fabs(l.Q(1, 1)), std::fabs(l.Q(2, 1))) >= 0.01f) {
            Footnotes(l, 1, 2, 2, 4);
            LoadLine(torsion ? 16 : 9, {span, l.Q(1, 1), g, l.Q(2, 1), q, position, text()});
        }
        if (std::max(std::fabs(l.Q(1, 2)), std::fabs(l.Q(2, 2))) >= 0.01f) {
            Footnotes(l, 5, 2, 6, 4);
            LoadLine(10, {span, l.Q(1, 2), g, l.Q(2, 2), q, position, text()});
        }
        break;
    }
    case 3:
    case 4:
        Footnotes(l, 1, 2, 2, 4);
        LoadLine(13, {span, l.Q(1, 1), g, l.Q(2, 1), q, l.LA, text()});
        LoadLine(14, {l.A, l.B, l.C});
        break;
    case 7:
        LoadLine(12, {span, l.Q(1, 1), l.EINWQ > 0 ? q : g, text()});
        // There is one value and one action column here: the action EINWQ if it is set, otherwise
        // EINWG.
        break;
    default:
        // Slab loads are refused by the input reader; other kinds have no row.
        break;
    }
}

} // namespace

std::string ActionColumn(int action) {
    return action > 0 ? std::to_string(action) : std::string("-");
}

int LUDA_FUSSNOTE(std::string_view mark, int k) {
    if (mark.empty() || mark[0] != 'L')
        return 0;
    std::string digits;
    // Blanks are skipped wherever they stand, so "L 12" and "L12 " both give 12; any other
    // non-digit rejects the mark. At most four digits are gathered, so the conversion below cannot
    // overflow.
    for (size_t c = 1; c < 5; ++c) {
        const char ch = c < mark.size() ? mark[c] : ' ';
        if (ch == ' ')
            continue;
        if (ch < '0' || ch > '9')
            return 0;
        digits += ch;
    }
    if (digits.empty())
        return 0;
    const int t = std::stoi(digits);
    if (t < 1 || t > 100 || k < 1 || k > 30)
        return 0;
    blk::RTFSTATUS.FUSSNOTE(k) = Padded("infolge Lastübernahme: " + TransferredLoadText(t), 512);
    return 0;
}

int AUSGLAST() {
    if (blk::STEUERUNG.PROTLAST == 0)
        return 0;
    const auto &in = blk::EINGABE;
    const bool selfWeight = blk::SUSIMODELL.IEGEW == 1;
    LIESFORMAT(251, 21);
    ANNOTATE_WRITE("LAST", 1, 0);
    LoadLine(1, {});
    // The note on the self weight of a cast-in-place beam.
    if (selfWeight && blk::LASTSTEU.FERTIGTEIL != 1)
        LoadLine(3, {});
    if (selfWeight && SelfWeightWithoutFlange())
        LoadLine(2, {});
    if (in.NLASTEIN > 0 || selfWeight)
        LoadLine(4, {});
    if (selfWeight)
        SelfWeightRows();
    // The cap of 210 bounds the record index whatever count was read.
    for (int k = 1; k <= std::min(in.NLASTEIN, 210); ++k) {
        const LASTSATZ &l = in.LAST(k);
        // Records without a span, or with -1 as the first action, are left out of the table.
        if (l.FELD > 0 && l.EINWG != -1)
            LoadRows(l);
    }
    RTF_ENDTABLE();
    ILU_WRITERTF();
    return 0;
}

int AUSGLASTKOMB() {
    if (blk::STEUERUNG.PROTKOMB <= 0)
        return 0;
    const auto &ew = blk::EINWIRKUNG;
    const auto &kt = blk::KOMBTAB;
    ANNOTATE_WRITE("KOMB", 1, 0);
    LIESFORMAT(281, 20);
    for (int k = 1; k <= 4; ++k)
        LoadLine(k, {});
    for (int r = 1; r <= std::min(ew.NKOMB, 1000); ++r) {
        char label[16];
        std::snprintf(label, sizeof label, "%3d", r);
        const int kind = std::clamp(kt.ART(r), 1, 5);
        // Formats template 6 to 10 only to fetch its text: nothing is written here. The first 30
        // characters are copied at once, since the next LoadLine formats over the shared line.
        FormatTemplateLine(5 + kind, {});
        const std::string kindText = Padded(blk::STEUERUNG.AUSGABEZEILE.View().substr(0, 30), 30);
        int previous = 0;
        for (int j = 1; j <= std::min(kt.ANZ(r), 42); ++j) {
            const int lf = std::clamp(kt.LF(j, r), 1, 64);
            const int action = ew.LFEINW(lf);
            const char letter = static_cast<char>(ew.LFART(lf));
            std::string psi(5, ' ');
            if (letter == 'G')
                psi = "  -  ";
            else if (letter == 'Q' || letter == 'A')
                psi = FixedPoint(kt.KSI(j, r), 5, 2);
            // Neighbouring load cases of one action share a row, with the factors of the first.
            // Actions 1, 1, 2, 1 give rows for 1, 2 and 1, so a repeat is dropped only when no
            // other printed action lies between.
            if (action <= 0 || action == previous || action > 20)
                continue;
            char number[16];
            std::snprintf(number, sizeof number, "%3d: ", action);
            const std::string name =
                WholeTextMark(std::string(number) + SD_LOCTRANLATEEINW(ew.DESC(action).Trimmed(), -1));
            LoadLine(5, {std::string(label), name, kt.GA_O(j, r), kt.GA_U(j, r), psi, kindText});
            previous = action;
        }
    }
    RTF_ENDTABLE();
    return 0;
}

} // namespace quarn
