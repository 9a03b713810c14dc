/*
 * Turns the input loads into per-span tables of line loads, point loads and moments, and these
 * into member-load lines, node loads and prescribed displacements. TRAVLAST runs the steps: it
 * clears the shared blocks, settles the action numbers, spreads self weight and loads over the
 * spans, adds a unit load per span, then calls WriteLoads and Settlements. Results pass through
 * the blk:: blocks rather than return values, so order matters: the tables must be complete before
 * WriteLoads, and the displacement records are numbered behind the node loads it has counted.
 */
#include "quarn/input/LoadPreparation.h"

#include "quarn/analysis/Helpers.h"
#include "quarn/analysis/IntervalTools.h"
#include "quarn/analysis/ModelRecords.h"
#include "quarn/analysis/SectionValues.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/FileUnits.h"
#include "quarn/base/Messages.h"
#include "quarn/base/Stages.h"
#include "quarn/input/InputReader.h"
#include "quarn/analysis/LoadCases.h"
#include "quarn/analysis/SectionRecords.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace quarn {
namespace {

// A Fortran F field: right-aligned with d decimals, asterisks when the value does not fit.
std::string FField(float value, int width, int decimals) {
    // The width is only a minimum for snprintf, so a longer number would shift the columns behind
    // it. At width 12 with 2 decimals, 1234567890 needs 13 characters and becomes twelve
    // asterisks.
    char text[64];
    std::snprintf(text, sizeof text, "%*.*f", width, decimals, static_cast<double>(value));
    std::string s = text;
    if (static_cast<int>(s.size()) > width)
        return std::string(static_cast<size_t>(width), '*');
    return s;
}

// Integer counterpart of FField: at width 4, 12 gives two blanks and the number, while 12345 gives
// four asterisks.
std::string IField(int value, int width) {
    char text[32];
    std::snprintf(text, sizeof text, "%*d", width, value);
    std::string s = text;
    if (static_cast<int>(s.size()) > width)
        return std::string(static_cast<size_t>(width), '*');
    return s;
}

// One member-load line: load case, record kind, direction 2, position and length, two values.
std::string LoadLine(int lf, int kind, float a, float length, float first, float second) {
    // Three columns of 4 and four of 12 make a line of 60 characters.
    return IField(lf, 4) + IField(kind, 4) + IField(2, 4) + FField(a, 12, 5) + FField(length, 12, 5) +
           FField(first, 12, 2) + FField(second, 12, 2);
}

// Start of span i, found through the index of its left support; i must lie in 1 to NFELD.
float Left(int i) {
    return blk::STEUERUNG.XAUFL(blk::STEUERUNG.IAUFL_L(i));
}

float Right(int i) {
    return blk::STEUERUNG.XAUFL(blk::STEUERUNG.IAUFL_R(i));
}

// End of the beam: NFELD spans have NFELD + 1 support points, free ends included.
float LastSupport() {
    return blk::STEUERUNG.XAUFL(blk::STEUERUNG.NFELD + 1);
}

// Step 2 and 3: action checks; false when no load names an action.
bool CheckActions() {
    auto &in = blk::EINGABE;
    auto &lf = blk::LASTFALL;
    // Stays 0 only if no load has a positive number in either field; one named action is enough to
    // keep all numbers as read.
    int highest = 0;
    for (int k = 1; k <= in.NLAST; ++k) {
        const auto &l = in.LAST(k);
        highest = std::max({highest, static_cast<int>(l.EINWG), static_cast<int>(l.EINWQ)});
        if (l.EINWG > 17)
            MELDSTOP1(25, "Einwirkungs-Nr. zu hoch");
        if (l.EINWG >= 1 && l.ART != 6) {
            lf.EINWBENUTZT(l.EINWG) = kTrue;
            lf.GEGEBENG = kTrue;
        }
        if (l.EINWQ > 17)
            MELDSTOP1(25, "Einwirkungs-Nr. zu hoch");
        if (l.EINWQ == 1)
            MELDSTOP1(15, "Einwirkungsnr. 1 nur für g-Einwirkungen");
        if (l.EINWQ >= 1 && l.ART != 7) {
            lf.EINWBENUTZT(l.EINWQ) = kTrue;
            lf.GEGEBENQ = kTrue;
        }
    }
    if (highest > 0)
        return true;
    // Default for input without actions: 1 for the permanent part and 2 for the variable part, as
    // 1 is refused for variable loads above.
    for (int k = 1; k <= in.NLAST; ++k) {
        in.LAST(k).EINWG = 1;
        in.LAST(k).EINWQ = 2;
    }
    return false;
}

// Appends a trapezoid record of the part of [xs, xe] (ordinates qa .. qe) in span i; kind 6 keeps its own
// ordinates in the private table.
void SpreadLine(int i, float xs, float xe, float qa, float qe, char letter, int16_t &action, bool kindSix,
                bool selfWeight = false) {
    float qaPart = 0.0f, qePart = 0.0f;
    int flag = 0;
    // The flag tells whether span i takes a part of the load, so callers can simply offer the same
    // load to each span.
    TRAPEZ1(i, xs, xe, qa, qe, qaPart, qePart, flag);
    if (flag != 1)
        return;
    float x1 = xs, x2 = xe, a = 0.0f, e = 0.0f;
    int inside = 0;
    ENTHAELT(i, x1, x2, a, e, inside);
    auto &sw = blk::SCHNITTWERTE;
    const int n = sw.NTRAP(i) + 1;
    ANZLAST(i, LastTabelle::Strecke, n);
    // SUCHE_LF works on an int copy; writing it back hands a changed action number to the caller's
    // record.
    int act = action;
    const int lf = SUCHE_LF(letter, i, act);
    action = static_cast<int16_t>(act);
    // The count goes up only after ANZLAST and SUCHE_LF have returned, so until then it covers
    // finished records only.
    sw.NTRAP(i) = n;
    if (kindSix)
        KindSixTable()(i, n) = {a, e, qa, qe, lf};
    else
        blk::FELDLAST.TRAPLAST(i, n) = {a, e, qaPart, qePart, lf};
    if (selfWeight)
        blk::LASTFALL.TRAPEG(i, n) = 1;
}

// Step 4: the self weight of every constant or varying section piece in action 1.
void SelfWeight() {
    const auto &qm = blk::QUERMATE;
    const int first = blk::SUSIMODELL.IQUERA;
    for (int i = 1; i <= blk::STEUERUNG.NFELD; ++i)
        for (int j = 1; j <= qm.NQTEIL; ++j) {
            if (qm.QTART(j) != 1 && qm.QTART(j) != 2)
                continue;
            // QREC1 and QREC2 count from 1 within the records starting at IQUERA, hence the - 1.
            const QUERSATZ r1 = ReadQuerRecord(first + qm.QREC1(j) - 1);
            const QUERSATZ r2 = ReadQuerRecord(first + qm.QREC2(j) - 1);
            const float gamma = blk::QUERMATE.GAMMA;
            // The factor 0.0001 converts an area from cm² to m²: gamma 25 and area 3000 give 25 *
            // 3000 * 0.0001 = 7.5. The arguments 0 and 1 pick the two ends of the piece, so a
            // varying section becomes a trapezoid.
            const float qa = gamma * QWERTE_EG(r1, r2, 0.0f).a * 0.0001f;
            const float qe = gamma * QWERTE_EG(r1, r2, 1.0f).a * 0.0001f;
            int16_t action = 1;
            SpreadLine(i, qm.QXA(j), qm.QXE(j), qa, qe, 'G', action, false, true);
        }
}

// A length marker resolved: -2000 or 0 to the last support, -1000 or -1 to the end of span s.
float ResolvedLength(float length, float xs, int s) {
    // Lengths are measured from the load start xs: with the last support at 10 and xs = 4, a
    // length of 0 becomes 6. A span number outside 1 to NFELD also leads to the last support.
    if (CIRCA(length, -2000.0f) || CIRCA(length, 0.0f))
        length = LastSupport() - xs;
    else if (CIRCA(length, -1000.0f) || CIRCA(length, -1.0f))
        length = (s >= 1 && s <= blk::STEUERUNG.NFELD ? Right(s) : LastSupport()) - xs;
    else
        return length;
    // A start at or behind the target point would give a negative length, which is cut to 0.
    return length <= 0.0001f ? 0.0f : length;
}

// Step 6a: kinds 1, 2 and 6.
void LineLoad(LASTSATZ &l, float x0) {
    const float xs = x0 + l.LA;
    // The resolved length replaces the marker in the input record itself.
    l.LL = ResolvedLength(l.LL, xs, l.FELD);
    const float xe = xs + l.LL;
    for (int i = 1; i <= blk::STEUERUNG.NFELD; ++i)
        for (const int p : {1, 2}) {
            // Q(p, 1) is the first ordinate and Q(p, 3) the second. Kind 1 uses the first at both
            // ends; kind 6 swaps them, so entries 5 and 8 run from 8 to 5 along the beam.
            float qa = l.Q(p, 1), qe = l.ART == 1 ? l.Q(p, 1) : l.Q(p, 3);
            if (l.ART == 6)
                std::swap(qa, qe);
            if (qa == 0.0f && qe == 0.0f)
                continue;
            SpreadLine(i, xs, xe, qa, qe, p == 1 ? 'G' : 'Q', p == 1 ? l.EINWG : l.EINWQ, l.ART == 6);
        }
}

// Step 6c: kinds 3 and 4, rising over A, constant over B, falling over C.
void ThreePartLoad(LASTSATZ &l, float x0) {
    // Example with x0 = 0, LA = 1, lengths 1, 2, 1 and q = 10: the load rises from 0 to 10 over 1
    // to 2, stays 10 over 2 to 4 and falls to 0 over 4 to 5.
    float start = x0 + l.LA;
    // Pointers, so that resolved lengths end up in the load record.
    float *lengths[3] = {&l.A, &l.B, &l.C};
    for (int part = 0; part < 3; ++part) {
        float &length = *lengths[part];
        if (CIRCA(length, -2000.0f)) {
            length = LastSupport() - start;
        } else if (CIRCA(length, -1000.0f)) {
            // The span is searched from the start of this part, since earlier parts may have
            // carried it beyond l.FELD. The clamp keeps the index valid for Right.
            int f1 = 0, f2 = 0;
            SUCHE_FELD(start, start + 0.01f, f1, f2);
            length = Right(std::clamp(f1, 1, blk::STEUERUNG.NFELD)) - start;
        }
        if (length <= 0.0001f)
            length = 0.0f;
        const float end = start + length;
        for (int i = 1; i <= blk::STEUERUNG.NFELD; ++i)
            for (const int p : {1, 2}) {
                const float q = l.Q(p, 1);
                if (q == 0.0f || !(start < end + 0.0001f))
                    continue;
                const float qa = part == 0 ? 0.0f : q;
                const float qe = part == 2 ? 0.0f : q;
                SpreadLine(i, start, end, qa, qe, p == 1 ? 'G' : 'Q', p == 1 ? l.EINWG : l.EINWQ, false);
            }
        // Each part begins where the one before ended, so the lengths must be resolved in the
        // order A, B, C.
        start = end;
    }
}

// The span holding x; the last span widened by 0.0001 at its end when asked. 0 when none.
int SpanHolding(float x, bool widenLast) {
    // The first match wins, so an x on an inner support belongs to the span on its left. The
    // widening still catches a load that rounding put just behind the beam end.
    const int n = blk::STEUERUNG.NFELD;
    for (int i = 1; i <= n; ++i) {
        const float right = Right(i) + (widenLast && i == n ? 0.0001f : 0.0f);
        if (Left(i) <= x && x <= right)
            return i;
    }
    return 0;
}

// Step 6b: a point force with its concentrated moment; unit loads keep their load case.
void PointLoad(LASTSATZ &l, float x0, int unitCase) {
    const int s = l.FELD;
    const float xp = x0 + l.LA;
    // Both ends count as inside, so a load on a support stays in the span it was entered for. One
    // beyond its span moves on: LA = 5 from the start of a 4 m first span lands 1 m into a 6 m
    // second span.
    const bool inOwnSpan = s >= 1 && s <= blk::STEUERUNG.NFELD && Left(s) <= xp && xp <= Right(s);
    auto &sw = blk::SCHNITTWERTE;
    for (const int p : {1, 2}) {
        const float force = l.Q(p, 1);
        if (force == 0.0f)
            continue;
        const int i = inOwnSpan ? s : SpanHolding(xp, true);
        if (i == 0)
            continue;
        const int n = sw.NEINZ(i) + 1;
        ANZLAST(i, LastTabelle::Einzel, n);
        int lf = unitCase;
        // A nonzero unitCase is taken as it is, without a search, so the unit load keeps its fixed
        // case.
        if (lf == 0) {
            int act = p == 1 ? l.EINWG : l.EINWQ;
            lf = SUCHE_LF(p == 1 ? 'G' : 'Q', i, act);
            (p == 1 ? l.EINWG : l.EINWQ) = static_cast<int16_t>(act);
        }
        sw.NEINZ(i) = n;
        blk::FELDLAST.EINZLAST(i, n) = {xp - Left(i), force, lf, 0};
    }
    // Moments have a table and count of their own. unitCase plays no part here, because UnitLoad
    // sets no moment.
    for (const int p : {1, 2}) {
        const float moment = l.Q(p, 2);
        if (moment == 0.0f)
            continue;
        const int i = inOwnSpan ? s : SpanHolding(xp, false);
        if (i == 0)
            continue;
        const int n = sw.NMOM(i) + 1;
        ANZLAST(i, LastTabelle::Moment, n);
        int act = p == 1 ? l.EINWG : l.EINWQ;
        const int lf = SUCHE_LF(p == 1 ? 'G' : 'Q', i, act);
        (p == 1 ? l.EINWG : l.EINWQ) = static_cast<int16_t>(act);
        sw.NMOM(i) = n;
        blk::FELDLAST.MOMLAST(i, n) = {xp - Left(i), moment, lf, 0};
    }
}

// Step 5: the unit point load of 1 kN of span s in load case 42 + s: at mid-span, at a free end 0.001 m inside.
void UnitLoad(int k, int s) {
    const auto &st = blk::STEUERUNG;
    LASTSATZ &l = blk::EINGABE.LAST(k);
    // Slot k lies behind the input loads, and NLAST is not raised, so loops up to NLAST do not
    // meet unit loads. Clearing removes what the slot held before.
    l = LASTSATZ{};
    l.ART = 5;
    l.Q(2, 1) = 1.0f;
    l.FELD = static_cast<int16_t>(s);
    l.EINWG = -1;
    const float length = Right(s) - Left(s);
    l.LA = length / 2.0f;
    // A 6 m span is loaded at 3; a 2 m cantilever at 1.999 on the right end of the beam, at 0.001
    // on the left.
    if (KRAGARM(s))
        l.LA = (s == 1 && st.IAUFART(1) == 0) ? 0.001f : length - 0.001f;
    blk::LASTFALL.MAXLF = std::max(blk::LASTFALL.MAXLF, s + 42);
    PointLoad(l, Left(s), s + 42);
}

// Appends a node load to the model file. The counter goes up first, so the records follow directly
// behind MKNL.
void NodeLoad(int node, int lf, float pz, float m) {
    auto &sm = blk::SUSIMODELL;
    sm.NKNL += 1;
    WriteModelRecord(sm.MKNL + sm.NKNL, NG7Knotenlast{node, lf, 0.0f, pz, m, 0.0f});
}

// Step 8: the member-load file and the node loads.
void WriteLoads() {
    const auto &st = blk::STEUERUNG;
    auto &sw = blk::SCHNITTWERTE;
    auto &fl = blk::FELDLAST;
    const int unit = st.IULAST;
    for (int i = 1; i <= st.NFELD; ++i) {
        WriteUnitLine(unit, IField(i, 4));
        const float l = Right(i) - Left(i);
        // A point force or moment at a span end stands on the node when a support is there.
        const auto place = [&](int result, float &a, int &node) {
            // A result of -1 means the span start, -2 the span end; others pass through. Returning
            // 1 asks for a member line, 0 with a node number for a node load: the supported end of
            // span 2 gives node 3.
            node = 0;
            // Only the caller's local abscissa moves inside the span; the table keeps its value.
            if (result == -2)
                a = l - 0.0001f;
            if (result == -1 || result == -2) {
                const int support = result == -1 ? st.IAUFL_L(i) : st.IAUFL_R(i);
                if (st.IAUFART(support) == 0)
                    return 1;
                node = result == -1 ? i : i + 1;
                return 0;
            }
            return result;
        };
        // The tables are walked side by side, so lines of different kinds alternate. The limits
        // 60, 30 and 10 bound the index for each table.
        for (int n = 1; n <= 60; ++n) {
            if (n <= sw.NTRAP(i)) {
                const auto &t = fl.TRAPLAST(i, n);
                if (TESTLAST(t.LF, 1, 2, t.A, t.B - t.A, t.QA, t.QB, l) == 1)
                    WriteUnitLine(unit, LoadLine(t.LF, 1, t.A, t.B - t.A, t.QA, t.QB));
                const auto &k6 = KindSixTable()(i, n);
                if (TESTLAST(k6.LF, 4, 2, k6.A, k6.B - k6.A, k6.QA, k6.QB, l) == 1)
                    WriteUnitLine(unit, LoadLine(k6.LF, 4, k6.A, k6.B - k6.A, k6.QA, k6.QB));
            }
            if (n <= 30 && n <= sw.NEINZ(i)) {
                auto &e = fl.EINZLAST(i, n);
                float a = e.A;
                int node = 0;
                if (place(TESTLAST(e.LF, 2, 2, a, 0.0f, e.P, 0.0f, l), a, node) == 1)
                    WriteUnitLine(unit, LoadLine(e.LF, 2, a, 0.0f, e.P, 0.0f));
                else if (node > 0)
                    NodeLoad(node, e.LF, e.P, 0.0f);
            }
            if (n <= 10 && n <= sw.NMOM(i)) {
                auto &m = fl.MOMLAST(i, n);
                m.KNOTEN = 0;
                float a = m.A;
                int node = 0;
                // The moment changes sign on both routes, so member line and node load agree.
                if (place(TESTLAST(m.LF, 2, 2, a, 0.0f, 0.0f, -m.M, l), a, node) == 1) {
                    WriteUnitLine(unit, LoadLine(m.LF, 2, a, 0.0f, 0.0f, -m.M));
                } else if (node > 0) {
                    NodeLoad(node, m.LF, 0.0f, -m.M);
                    // The mark stays in FELDLAST and shows in the listing.
                    m.KNOTEN = 1;
                }
            }
        }
        // A blank line closes the block of each span, even one without loads.
        WriteUnitLine(unit, " ");
    }
    auto &sm = blk::SUSIMODELL;
    // Can be set only now that NKNL is final: the displacement records start behind the last node
    // load.
    sm.MAUV = sm.MKNL + sm.NKNL;
}

// Step 10: settlements, each of a divided variable action in a load case of its own.
void Settlements() {
    auto &in = blk::EINGABE;
    auto &sm = blk::SUSIMODELL;
    for (int k = 1; k <= in.NLAST; ++k) {
        LASTSATZ &l = in.LAST(k);
        if (l.ART != 7)
            continue;
        int lf = 0;
        // The permanent action number, if given, takes precedence. The load number k is passed
        // where other callers pass the span.
        if (l.EINWG < 1) {
            int act = l.EINWQ;
            lf = SUCHE_LF('Q', k, act);
            l.EINWQ = static_cast<int16_t>(act);
        } else {
            int act = l.EINWG;
            lf = SUCHE_LF('G', k, act);
            l.EINWG = static_cast<int16_t>(act);
        }
        // FELD names a support here, so NAUFL is the limit. The entered value is scaled by 0.01,
        // so 1.5 is written as 0.015.
        if (l.FELD >= 1 && l.FELD <= in.NAUFL) {
            sm.NAUV += 1;
            WriteModelRecord(sm.MAUV + sm.NAUV,
                             NG7Zwangsverformung{l.FELD, lf, 0.0f, l.Q(1, 1) * 0.01f, 0.0f, 0.0f, l.FELD});
            blk::EINWIRKUNG.LFUSE(lf) = kTrue;
            blk::LASTFALL.MAXLF = std::max(blk::LASTFALL.MAXLF, lf);
        }
    }
}

// Lists the span tables with their load cases; it returns early when the unit keeps no lines.
void DeveloperListing() {
    const auto &st = blk::STEUERUNG;
    const auto &sw = blk::SCHNITTWERTE;
    const auto &fl = blk::FELDLAST;
    const int unit = st.IULIST;
    if (!UnitKeepsLines(unit))
        return;
    WriteUnitLine(unit, "   LAST-POINTER");
    WriteUnitLine(unit, "  St Last OK   LF Art  Ri");
    WriteUnitLine(unit, "Stb      ILQ    ILP   ILVM");
    char line[160];
    for (int i = 1; i <= st.NFELD; ++i) {
        std::snprintf(line, sizeof line, "%3d %7d %6d %6d", i, sw.NTRAP(i), sw.NEINZ(i), sw.NMOM(i));
        WriteUnitLine(unit, line);
        for (int n = 1; n <= sw.NTRAP(i); ++n) {
            const auto &t = fl.TRAPLAST(i, n);
            std::snprintf(line, sizeof line, "LAST_T %3d %3d %10.4f %10.4f %10.3f %10.3f %3d", i, n,
                          static_cast<double>(t.A), static_cast<double>(t.B), static_cast<double>(t.QA),
                          static_cast<double>(t.QB), t.LF);
            WriteUnitLine(unit, line);
        }
        for (int n = 1; n <= std::min(sw.NEINZ(i), 30); ++n) {
            const auto &e = fl.EINZLAST(i, n);
            std::snprintf(line, sizeof line, "LAST_P %3d %3d %10.4f %10.3f %3d", i, n, static_cast<double>(e.A),
                          static_cast<double>(e.P), e.LF);
            WriteUnitLine(unit, line);
        }
        for (int n = 1; n <= std::min(sw.NMOM(i), 10); ++n) {
            const auto &m = fl.MOMLAST(i, n);
            std::snprintf(line, sizeof line, "LAST_M %3d %3d %10.4f %10.3f %3d %2d", i, n, static_cast<double>(m.A),
                          static_cast<double>(m.M), m.LF, m.KNOTEN);
            WriteUnitLine(unit, line);
        }
    }
}

// Rebuilds a block in place, so references to it stay usable and no temporary of its full size is
// needed.
template <class T> void Fresh(T &value) {
    std::destroy_at(&value);
    std::construct_at(&value);
}

} // namespace

// Created on the first call and shared by all callers; TRAVLAST empties it at the start of each
// run.
Array2<TRAPLASTSATZ, 20, 60> &KindSixTable() {
    static Array2<TRAPLASTSATZ, 20, 60> table;
    return table;
}

int TRAVLAST() {
    auto &st = blk::STEUERUNG;
    auto &sw = blk::SCHNITTWERTE;
    auto &in = blk::EINGABE;
    auto &lf = blk::LASTFALL;
    auto &ew = blk::EINWIRKUNG;
    // The blocks outlive a run; a leftover count would make SpreadLine and PointLoad append behind
    // old records.
    sw.NTRAP.Fill(0);
    sw.NEINZ.Fill(0);
    sw.NMOM.Fill(0);
    Fresh(blk::FELDLAST);
    Fresh(KindSixTable());
    lf.TRAPEG.Fill(0);
    lf.LFHALTER.Fill(0);
    lf.EINWHALTER.Fill(0);
    lf.EINWBENUTZT.Fill(0);
    lf.MAXLF = 0;
    lf.GEGEBENG = lf.GEGEBENQ = 0;

    // Must precede the spreading, because SUCHE_LF needs the default actions already in the
    // records.
    CheckActions();
    if (blk::SUSIMODELL.IEGEW > 0)
        SelfWeight();

    // The reader leaves room for one unit load per span behind the loads.
    if (in.NLAST + st.NFELD > 210)
        MELDSTOP("zuviele Lasten: höchstens " + std::to_string(MaxInputLoads()) + " Lasten möglich");
    // Numbers above NLAST stand for unit loads: with 3 loads and 2 spans, k = 4 and 5 serve spans
    // 1 and 2.
    for (int k = 1; k <= in.NLAST + st.NFELD; ++k) {
        if (k > in.NLAST) {
            UnitLoad(k, k - in.NLAST);
            continue;
        }
        LASTSATZ &l = in.LAST(k);
        if (l.TORS == 1)
            continue;
        // LA counts from the start of the named span, or from abscissa 0 when FELD names none.
        const float x0 = l.FELD >= 1 && l.FELD <= st.NFELD ? Left(l.FELD) : 0.0f;
        switch (l.ART) {
        case 1:
        case 2:
        case 6:
            LineLoad(l, x0);
            break;
        case 3:
        case 4:
            ThreePartLoad(l, x0);
            break;
        case 5:
            PointLoad(l, x0, 0);
            break;
        // Kind 7 passes through here and is handled by Settlements.
        default:
            break;
        }
    }
    WriteLoads();

    // Cleared before Settlements, which sets the flags of its own load cases.
    ew.LFUSE.Fill(0);
    for (int k = 1; k <= st.NFELD + 1; ++k)
        ew.LFUSE(k) = kTrue;
    ew.LFUSE(63) = ew.LFUSE(64) = kTrue;
    // The maximum restarts from NOL, may be raised by Settlements, and then goes back to NOL and
    // EINWIRKUNG.
    lf.MAXLF = st.NOL;
    Settlements();
    auto &sm = blk::SUSIMODELL;
    sm.MNEU = sm.MAUV + sm.NAUV;
    st.NOL = ew.MAXLF = lf.MAXLF;
    DeveloperListing();
    return 0;
}

} // namespace quarn
