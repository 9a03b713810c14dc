/*
 * Turns the beam held in the shared blocks into records for the analysis. TRAVUP writes supports,
 * hinge, material and nodes, then one member record per span with no loads, and sets the load-case
 * marks and output switches. ReadMemberLoads comes last because it reads those member records
 * back, fills in the loads from the scratch file and writes them again. Load lines pass through
 * ParseLoad, and StoreLoad turns them into parameters along the member.
 */
#include "quarn/input/AnalysisInput.h"

#include "quarn/analysis/MemberRecords.h"
#include "quarn/analysis/ModelRecords.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/FileUnits.h"
#include "quarn/base/Messages.h"
#include "quarn/base/Stages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace quarn {

namespace {

// The member records' room: every load a span can carry, and a sub-element between each two of the 50 design
// points of a span.
constexpr int kMaxLoads = decltype(SUSISTAB::LF)::Size();
constexpr int kMaxSubElements = decltype(SUSISTAB::IQUER)::Size() - 1;

// One line of the load scratch file: three integers of 4 columns, then four reals of 12 columns.
struct LoadLine {
    int lc = 0, kind = 0, direction = 0;
    float a = 0.0f, l = 0.0f, qa = 0.0f, qb = 0.0f;
};

// A line too short for the field gives 0, and so does a blank field. ReadMemberLoads relies on
// this: a blank line reads as load case 0 and ends a block.
int IntField(const std::string &line, size_t at, size_t width) {
    return at < line.size() ? std::atoi(line.substr(at, width).c_str()) : 0;
}

float RealField(const std::string &line, size_t at, size_t width) {
    return at < line.size() ? std::strtof(line.substr(at, width).c_str(), nullptr) : 0.0f;
}

LoadLine ParseLoad(const std::string &line) {
    return {IntField(line, 0, 4),    IntField(line, 4, 4),    IntField(line, 8, 4),   RealField(line, 12, 12),
            RealField(line, 24, 12), RealField(line, 36, 12), RealField(line, 48, 12)};
}

// "text" followed by the span number in two digits, blank-padded to 40 characters.
std::string MemberText(const char *text, int span) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%2d", span);
    std::string s = std::string(text) + digits;
    s.resize(40, ' ');
    return s;
}

// Stores one load line as member load NL + 1 with its parameters by kind.
void StoreLoad(SUSISTAB &rec, const LoadLine &in, float reach) {
    const double S = rec.SIN, C = rec.COS;
    const double aS = std::fabs(S), aC = std::fabs(C);
    const int n = ++rec.NL;
    rec.LF(n) = static_cast<int16_t>(in.lc);
    rec.LART(n) = static_cast<int16_t>(in.kind);
    auto P = [&rec, n](int k) -> float & { return rec.P(k, n); };
    const double a = in.a;
    double l = in.l;
    if (in.kind == 1 || in.kind == 4 || in.kind == 3) {
        // A length of 0 means up to the end, and one that runs past it is cut: with reach 6 and a
        // = 2, both l = 0 and l = 5 become 4. The caller lets only a < reach through, so the new
        // length is above 0.
        if (l == 0.0 || a + l > reach)
            l = reach - a;
    }
    if (in.kind == 1) {
        // The load is kept as a straight line s * x + c over the position x. With a = 2, l = 4, qa
        // = 10 and qb = 18, s is 2 and c is 6, which gives 10 at x = 2 and 18 at x = 6.
        const double s = (in.qb - in.qa) / l;
        const double c = in.qa - a * s;
        switch (in.direction) {
        case 2:
            // Positions measured on the projection are divided by |cos| to reach the member axis.
            // P(3) and P(4) take slope and constant of one component, P(5) and P(6) of the other;
            // for a member with S = 0 and C = 1 the result equals that of direction 4.
            P(1) = static_cast<float>(a / aC), P(2) = static_cast<float>((a + l) / aC);
            P(3) = static_cast<float>(-C * S * C * s), P(4) = static_cast<float>(-aC * S * c);
            P(5) = static_cast<float>(C * C * C * s), P(6) = static_cast<float>(aC * C * c);
            break;
        case 3:
            P(1) = static_cast<float>(a), P(2) = static_cast<float>(a + l), P(3) = static_cast<float>(s);
            P(4) = static_cast<float>(c), P(5) = P(6) = 0.0f;
            break;
        case 4:
            P(1) = static_cast<float>(a), P(2) = static_cast<float>(a + l), P(3) = P(4) = 0.0f;
            P(5) = static_cast<float>(s), P(6) = static_cast<float>(c);
            break;
        default:
            P(1) = static_cast<float>(a / aS), P(2) = static_cast<float>((a + l) / aS);
            P(3) = static_cast<float>(S * C * S * s), P(4) = static_cast<float>(aS * C * c);
            P(5) = static_cast<float>(S * S * S * s), P(6) = static_cast<float>(aS * S * c);
            break;
        }
    } else if (in.kind == 2) {
        // For this kind l and qa are two load components, not a length and a start value; they are
        // turned by the member's angle unless direction is 3.
        P(4) = in.qb;
        if (in.direction == 3) {
            P(1) = in.a, P(2) = in.l, P(3) = in.qa;
        } else {
            P(1) = static_cast<float>(in.direction == 2 ? a / aC : a / aS);
            P(2) = static_cast<float>(C * in.l - S * in.qa);
            P(3) = static_cast<float>(S * in.l + C * in.qa);
        }
    } else if (in.kind == 3 || in.kind == 4) {
        // A jump of displacement is never written by the load preparation; it takes the temperature's parameters.
        P(1) = static_cast<float>(a), P(2) = static_cast<float>(a + l), P(3) = in.qa, P(4) = in.qb;
    }
}

void ReadMemberLoads() {
    auto &st = blk::STEUERUNG;
    auto &sm = blk::SUSIMODELL;
    std::ifstream file(UnitFileName(st.IULAST));
    std::string line;
    for (int block = 1; block <= sm.NSTL; ++block) {
        if (!std::getline(file, line))
            break;
        const int js = IntField(line, 0, 4);
        const bool member = js >= 1 && js <= 20 && sm.ISTABNR(js) > 0;
        SUSISTAB rec;
        float reach = 0.0f;
        if (member) {
            DNG1(st.IUNG1, sm.ISTABNR(js), "R", rec);
            rec.NL = 0;
            reach = static_cast<float>(rec.L);
        }
        while (std::getline(file, line)) {
            const LoadLine in = ParseLoad(line);
            if (in.lc == 0)
                break;
            // Loads of an unknown member are still read through, so that the next block starts at
            // its own first line.
            if (!member)
                continue;
            // Directions 1 and 2 measure on the projected length. With SIN 0 the reach of
            // direction 1 is 0, so a load of that direction with a >= 0 is dropped below, and
            // StoreLoad does not come to divide by |sin| = 0 for it.
            float r = reach;
            if (in.direction == 1)
                r = static_cast<float>(std::fabs(rec.SIN) * rec.L);
            else if (in.direction == 2)
                r = static_cast<float>(std::fabs(rec.COS) * rec.L);
            // Tested before the reach, so a full member stops the run even at a line that would be
            // dropped.
            if (rec.NL >= kMaxLoads)
                MELDSTOP(MemberText("zuviele Lasten in Stab ", js));
            if (!(in.a < r))
                continue;
            st.NOL = std::max(st.NOL, in.lc);
            if (in.lc >= 1 && in.lc <= 100)
                sm.LFKENN(in.lc)(2) = ' ';
            StoreLoad(rec, in, r);
        }
        if (!member)
            continue;
        if (rec.NE > kMaxSubElements)
            MELDSTOP(MemberText("zuviele Teilelemente in Stab ", js));
        DNG1(st.IUNG1, sm.ISTABNR(js), "W", rec);
    }
}

} // namespace

int TRAVUP(int opt1, int opt2) {
    auto &st = blk::STEUERUNG;
    auto &sm = blk::SUSIMODELL;
    const auto &sw = blk::SCHNITTWERTE;
    const int supports = st.NFELD + 1;

    // 1. Supports, the rigid end and the material.
    for (int s = 1; s <= supports; ++s)
        WriteModelRecord(sm.MAUF + s, NG7Auflager{1.0e10, st.CZ(s), st.CMY(s), 0.0f, 0.0f});
    WriteModelRecord(sm.MGEL, NG7Gelenk{-1.0f, -1.0f, -1.0f});
    NG7Material material{st.EMOD * 1000.0f, blk::QUERMATE.ALPHA_T, {'H', 'A', 'L', 'L', 'O', ' ', ' ', ' '}};
    WriteModelRecord(sm.MMAT + 1, material);

    // 2. Nodes.
    int k = 0;
    for (int s = 1; s <= supports; ++s) {
        if (st.KNOTDA(s) != 1)
            continue;
        // Nodes are numbered without gaps: if only supports 1, 2 and 4 have one, they become nodes
        // 1, 2 and 3.
        sm.IKNOT(s) = ++k;
        WriteModelRecord(k, NG7Knoten{s, st.XAUFL(s), st.ZAUFL(s), s});
    }

    // 3. Members.
    int m = 0;
    for (int j = 1; j <= st.NFELD; ++j) {
        SUSISTAB rec;
        const float length = st.XAUFL(st.IAUFL_R(j)) - st.XAUFL(st.IAUFL_L(j));
        sm.ISTABNR(j) = ++m;
        st.NTSTAB(j) = 1;
        rec.STAB = static_cast<int16_t>(j);
        rec.KNOTEN(1) = static_cast<int16_t>(st.IAUFL_L(j));
        rec.KNOTEN(2) = static_cast<int16_t>(st.IAUFL_R(j));
        rec.GELE(1) = static_cast<int16_t>(st.IGEL1(j));
        rec.GELE(2) = static_cast<int16_t>(st.IGEL2(j));
        rec.MATE = 1;
        rec.NT = static_cast<int16_t>(st.NTSTAB(j));
        if (st.IQGLEICH == 1) {
            rec.NE = 1;
            rec.IQUER(1) = static_cast<int16_t>(sm.ISTABNR(j));
            rec.QL(1) = length;
        } else {
            rec.NE = static_cast<int16_t>(sw.NPKT(j) - 1);
            for (int i = 1; i <= rec.NE; ++i) {
                rec.IQUER(i) = sw.IQSTAB(j, i);
                // The last sub-element takes what is left of the span: points at 0, 2 and 5 in a
                // length of 5.01 give 2 and 3.01.
                rec.QL(i) = i < rec.NE ? sw.XPKT(j, i + 1) - sw.XPKT(j, i) : length - sw.XPKT(j, rec.NE);
            }
        }
        rec.NL = 0;
        rec.SIN = 0.0;
        rec.COS = 1.0;
        rec.L = length;
        DNG1(st.IUNG1, sm.ISTABNR(j), "W", rec);
    }

    // 4. Load-case marks.
    for (int lc = 1; lc <= std::min(blk::LASTFALL.MAXLF, 100); ++lc)
        sm.LFKENN(lc) = "  ";
    // The letter g belongs to load case 1 and is left out of the later sequence: case 16 gets f,
    // case 17 gets h.
    const char marks[] = "g123456789abcdefhijklm";
    for (int lc = 1; lc <= 22; ++lc)
        sm.LFKENN(lc)(1) = marks[lc - 1];

    // 5. Output switches: member forces and support values always; member deflections when asked for. Any
    // non-zero state wanted counts (the defaults are 1 and 2).
    st.SUOUT.Fill(0);
    st.SUOUT(1, 1) = 1;
    st.SUOUT(4, 1) = 1;
    if (std::max(blk::NACHWEISE.ZUSTANDI, blk::NACHWEISE.ZUSTANDII) > 0 || (opt1 == 1 && opt2 > 0)) {
        st.SUOUT(2, 1) = 1;
        st.SUOUT(2, 6) = 1;
    }

    // 6. Member loads.
    ReadMemberLoads();
    return 0;
}

} // namespace quarn
