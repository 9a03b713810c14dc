#include "quarn/design/FireResistance.h"

#include "quarn/analysis/Helpers.h"
#include "quarn/design/DesignSeams.h"
#include "quarn/design/LibraryBinding.h"
#include "quarn/design/SupportMoments.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/FailedChecks.h"
#include "quarn/base/PrintedValues.h"
#include "quarn/base/FileUnits.h"
#include "quarn/base/UserText.h"

#include "platform/Format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

namespace quarn {
namespace {

constexpr int kFireBlock = 2201; // line n is 2200 + n
constexpr float kStep = 0.1f;
constexpr float kMaxCritT = 700.0f;

int FireLine(int n) {
    return kFireBlock - 1 + n;
}

float &SideAs(DesignPointRecord &rec, int side) {
    return side == 1 ? rec.asUnten : rec.asOben;
}

// Linear interpolation in a table of ascending abscissae; below the first and above the last the end values.
float Interpolate(const float *xs, const float *ys, int n, float x) {
    if (x <= xs[0])
        return ys[0];
    if (x >= xs[n - 1])
        return ys[n - 1];
    for (int r = 0; r + 1 < n; ++r) {
        if (xs[r] <= x && x <= xs[r + 1]) {
            if (xs[r + 1] - xs[r] <= 0.0f)
                return ys[r + 1];
            return ys[r] + (ys[r + 1] - ys[r]) * (x - xs[r]) / (xs[r + 1] - xs[r]);
        }
    }
    return ys[n - 1];
}

// A row of a table of beams for one fire class: the minimum axis distance a of the tension bars (cm) against the
// width b of the beam or of its web (cm), interpolated linearly between the columns; the first width is the least
// the class admits.
struct FireRow {
    int n;
    float b[4];
    float a[4];
};

// DIN 4102-4, table of simply supported beams (F 30-A to F 180-A), with DIN 4102-22.
constexpr FireRow kDinSimple[5] = {{4, {8, 12, 16, 20}, {2.5f, 1.5f, 1.0f, 1.0f}},
                                   {4, {12, 16, 20, 30}, {4.0f, 3.5f, 3.0f, 2.5f}},
                                   {4, {15, 20, 25, 40}, {5.5f, 4.5f, 4.0f, 3.5f}},
                                   {4, {20, 24, 30, 50}, {6.5f, 5.5f, 5.0f, 4.5f}},
                                   {4, {24, 30, 40, 60}, {8.0f, 7.0f, 6.5f, 6.0f}}};
// DIN 4102-4, table of continuous beams.
constexpr FireRow kDinContinuous[5] = {{2, {8, 16}, {1.0f, 1.0f}},
                                       {2, {12, 20}, {2.5f, 1.0f}},
                                       {2, {15, 25}, {3.5f, 2.5f}},
                                       {2, {22, 30}, {4.5f, 3.5f}},
                                       {2, {40, 40}, {6.0f, 5.0f}}};
// EN 1992-1-2, Table 5.5: simply supported beams (R 30 to R 180).
constexpr FireRow kEnSimple[5] = {{4, {8, 12, 16, 20}, {2.5f, 2.0f, 1.5f, 1.5f}},
                                  {4, {12, 16, 20, 30}, {4.0f, 3.5f, 3.0f, 2.5f}},
                                  {4, {15, 20, 30, 40}, {5.5f, 4.5f, 4.0f, 3.5f}},
                                  {4, {20, 24, 30, 50}, {6.5f, 6.0f, 5.5f, 5.0f}},
                                  {4, {24, 30, 40, 60}, {8.0f, 7.0f, 6.5f, 6.0f}}};
// EN 1992-1-2, Table 5.6: continuous beams.
constexpr FireRow kEnContinuous[5] = {{2, {8, 16}, {1.5f, 1.2f}},
                                      {2, {12, 20}, {2.5f, 1.2f}},
                                      {2, {15, 25}, {3.5f, 2.5f}},
                                      {4, {20, 30, 45, 50}, {4.5f, 3.5f, 3.5f, 3.0f}},
                                      {4, {24, 40, 55, 60}, {6.0f, 5.0f, 5.0f, 4.0f}}};
// Slabs (a rectangle 99 cm wide or more): DIN 4102-4 by class; EN 1992-1-2, Table 5.8: the thickness hs, the axis
// distance of one-way slabs, and that of continuous slabs (column of two-way slabs ly/lx ≤ 1.5, 5.7.3 (1)).
constexpr float kDinSlabU[5] = {1.0f, 2.5f, 3.5f, 4.5f, 6.0f};
constexpr float kEnSlabU[5] = {1.0f, 2.0f, 3.0f, 4.0f, 5.5f};
constexpr float kEnContinuousSlabU[5] = {1.0f, 1.0f, 1.5f, 2.0f, 4.0f};
constexpr float kEnSlabThickness[5] = {6, 8, 10, 12, 15};
// A table's minimum is met at equality; the tolerance covers the rounding of the arithmetic only (0.001 mm).
constexpr float kMetAtEquality = 1e-4f;
// DIN 4102-4: the least width of a beam, or of the web that carries its tension bars. A simply supported beam
// needs at least the first width of its axis-distance table (F 120-A: 20 cm).
constexpr float kDinSimpleWidth[5] = {9, 12, 15, 20, 24};
constexpr float kDinContinuousWidth[5] = {11, 12, 17, 24, 40};

int FireClass() {
    return std::clamp(blk::EXPOBRAND.BRANDKLASSE, 1, 5);
}

bool IsSlab(int kind, float b) {
    return kind == 1 && b >= 99.0f;
}

// A slab is exposed to fire from below only: its top face and the bars there are not.
bool ExposedSide(const DesignPointRecord &rec, int side) {
    return side == 1 || !IsSlab(rec.querArt, rec.querWerte[0]);
}

// A position to DIN EN 1992-1-1 takes the tables of DIN EN 1992-1-2; DIN 1045-1 and SIA 262 those of DIN 4102-4.
bool EnTables() {
    return blk::LASTSTEU.NORMVAR == 2;
}

const FireRow &AxisRow(bool determinate, int cls) {
    const int k = std::clamp(cls, 1, 5) - 1;
    if (EnTables())
        return determinate ? kEnSimple[k] : kEnContinuous[k];
    return determinate ? kDinSimple[k] : kDinContinuous[k];
}

float AxisDistance(const FireRow &row, float b) {
    if (row.n >= 2 && row.b[0] == row.b[row.n - 1]) // one width: at or below it the first, above it the last
        return b <= row.b[0] ? row.a[0] : row.a[row.n - 1];
    return Interpolate(row.b, row.a, row.n, b);
}

// The minimum width of a beam of the class, or of the web of a T-beam or a corbel chord that holds the tension
// bars as a rectangular beam does.
float BeamMinimumWidth() {
    const int k = FireClass() - 1;
    const bool determinate = ISTSTATISCHBESTIMMT();
    if (EnTables())
        return AxisRow(determinate, k + 1).b[0];
    return determinate ? kDinSimpleWidth[k] : kDinContinuousWidth[k];
}

// What a side must carry in the fire situation: its fire moment and the reinforcement that moment requires. The
// requirement does not depend on the provided reinforcement, so it is designed once per check.
struct Demand {
    float mFi = 0.0f;
    bool moment = false;
    float aReq = 0.0f;
};

Demand SideDemand(int span, int point, int side, const DesignPointRecord &rec) {
    Demand d;
    d.mFi = CALCBRANDM(span, point, side);
    if ((side == 1 && d.mFi < 0.0f) || (side == 2 && d.mFi > 0.0f))
        d.mFi = 0.0f;
    d.moment = side == 1 ? d.mFi > 0.0f : d.mFi < 0.0f;
    if (!d.moment)
        return d;
    const auto &qm = blk::QUERMATE;
    float xdMax = 0.0f;
    if ((blk::STEUERUNG.DRUCKZONENBEGRENZUNG & 1) != 0)
        xdMax = qm.FCK <= 35.0f ? 0.45f : 0.35f;
    // Fire situation: fcd = fck / gamma_c of the accidental combination, fyd = fyk.
    const float fcd = qm.GAMMA_CA > 0.0f ? qm.FCK / qm.GAMMA_CA : 0.0f;
    const BiegeCalcDaten in = BendingRecord(rec, 3, d.mFi, fcd, qm.FYK, xdMax);
    BiegeCalcErgebnis out{};
    BEMEMBEMX(in, out);
    d.aReq = side == 1 ? out.As_u : out.As_o;
    return d;
}

// Steel utilisation A_req / A_prov; a side with a fire moment and (almost) no reinforcement is fully utilised.
float Utilisation(const Demand &d, DesignPointRecord &rec, int side) {
    if (!d.moment)
        return 0.0f;
    const float aProv = SideAs(rec, side);
    return aProv > 0.28f ? d.aReq / aProv : 1.0f;
}

// Whether the critical temperature may change the tabulated axis distance: DIN 4102-22 for every beam; EN 1992-1-2,
// 5.2 (7) for simply supported members only, Table 5.6 of continuous beams keeps its a.
bool AxisFollowsCriticalTemperature() {
    return !EnTables() || ISTSTATISCHBESTIMMT();
}

// Change of the tabulated axis distance by the critical temperature, positive where it lowers the distance. It
// changes the axis distance only, never a width or a depth. EN 1992-1-2, 5.2 (7): Δa = 0.1 (500 − θcr) mm, so a
// rises where the steel is hotter than 500 °C allows; DIN 4102-22: lowered by 1 cm per 100 K above 500 °C, crit.T
// taken at least 500 °C.
float AxisReduction(float u, float &critT) {
    critT = CALCCRITT(u);
    if (!EnTables())
        critT = std::max(critT, 500.0f);
    if (!AxisFollowsCriticalTemperature())
        return 0.0f;
    return (critT - 500.0f) * 0.01f;
}

// One step up of the side's reinforcement; false, with the side left as it was, when the step would pass what the
// side can hold (FireSteelLimit) or the total would pass 8 % of the gross area.
bool Raise(DesignPointRecord &rec, int side) {
    const float raised = SideAs(rec, side) + kStep;
    const float other = side == 1 ? rec.asOben : rec.asUnten;
    if (raised > FireSteelLimit(rec, side) || raised + other > 0.08f * rec.ac)
        return false;
    SideAs(rec, side) = raised;
    return true;
}

// Raising helps only while the critical temperature changes the axis distance and is below its upper bound.
bool RaiseHelps(const Demand &d, DesignPointRecord &rec, int side) {
    float critT = 0.0f;
    AxisReduction(Utilisation(d, rec, side), critT);
    return d.moment && AxisFollowsCriticalTemperature() && critT < kMaxCritT;
}

float ConcreteUtilisation(int span, int point, const DesignPointRecord &rec, int side, float &mFi) {
    const auto &qm = blk::QUERMATE;
    const float b = WebWidth(rec);
    const float hd = Seams().totalDepthAt(blk::STEUERUNG.XAUFL(blk::STEUERUNG.IAUFL_L(span)) + rec.x);
    mFi = CALCBRANDM(span, point, side);
    if ((side == 1 && mFi < 0.0f) || (side == 2 && mFi > 0.0f))
        mFi = 0.0f;
    const float f = qm.FCK * 0.1f;
    const float fd = qm.GAMMA_CA > 0.0f ? f * 0.85f / qm.GAMMA_CA : 0.0f;
    const float denominator = hd * b * hd * fd;
    const float mu = denominator > 0.0f ? std::fabs(mFi) * 100.0f / denominator : 0.0f;
    return f * mu;
}

// The fire checks of a point that steel could not satisfy: each noted once with the point (the axis distance
// with the required and the provided value of its worse side), and marked on the point's row when it has one.
// The smallest dimension of a section that the fire check found too small, with the required value: the web width
// first, else the depth or the flange thickness the section's kind is checked by.
std::string SectionDetail(const DesignPointRecord &rec, float bMin, float hMin, float tMin, float dMin) {
    const float *q = rec.querWerte;
    const float bw = WebWidth(rec);
    const auto text = [](const char *name, float required, float provided) {
        return plat::Format("erf. %s = %.1f cm, vorh. %s = %.1f cm", {name, required, name, provided});
    };
    switch (rec.querArt) {
    case 1:
        if (bMin > q[0])
            return text("b", bMin, q[0]);
        if (hMin > q[1])
            return text("h", hMin, q[1]);
        break;
    case 2:
        return bMin > bw ? text("bw", bMin, bw) : text("hf", dMin, q[1]);
    case 3:
        return bMin > bw ? text("bw", bMin, bw) : text("hf", dMin, std::min(q[4], q[6]));
    case 4:
        return dMin > std::min(q[1], q[6]) ? text("hf", dMin, std::min(q[1], q[6])) : text("t", tMin, q[3]);
    case 5:
        if (bMin > bw)
            return text("bw", bMin, bw);
        if (hMin > q[4])
            return text("h", hMin, q[4]);
        break;
    default:
        return {};
    }
    const float b = BeamMinimumWidth();
    return plat::Format("erf. Ac = %.0f cm², vorh. Ac = %.0f cm²", {2.0f * b * b, rec.ac});
}

// The values of the fire checks at a point that fail, for the failed-check lines.
struct FireDetails {
    std::string section, zone;
};

void NoteFireFailures(int span, const DesignPointRecord &rec, const std::array<int, 6> &r, const float (&uMin)[2],
                      const FireDetails &details, bool row) {
    const std::string where = SpanPlace(span, rec.x);
    auto mark = [&](int field, const char *kind, const std::string &detail) {
        if (row)
            DesignFieldColour(FireLine(17), field, 6);
        DesignFailedCheck(field, kind, where, detail, row);
    };
    if (std::max(r[0], r[1]) == 2)
        mark(6, "Brandschutz: Mindestquerschnittsabmessungen nicht eingehalten", details.section);
    if (std::max(r[2], r[3]) == 2) {
        // The side that fails; of two failing sides the one that needs more.
        const int g = r[2] == 2 && (r[3] < 2 || uMin[0] >= uMin[1]) ? 0 : 1;
        const float provided = g == 0 ? rec.d1 : rec.d2;
        mark(5, "Brandschutz: Mindestachsabstand nicht eingehalten",
             plat::Format("%s: erf. u = %.2f cm, vorh. u = %.2f cm", {g == 0 ? "unten" : "oben", uMin[g], provided}));
    }
    if (std::max(r[4], r[5]) == 2)
        mark(10, "Brandschutz: Betondruckzone nicht eingehalten", details.zone);
}

} // namespace

float CALCCRITT(float &u) {
    u = std::min(std::fabs(u), 1.0f);
    // The tabulated axis distances may be reduced by the critical temperature only up to 700 °C (EN 1992-1-2,
    // 5.2 (7); DIN 4102-22): steel that cool keeps its strength, hotter steel keeps a few per cent of it.
    if (u <= 0.1f)
        return kMaxCritT;
    return 700.0f - 355.55557f * (u - 0.1f);
}

float FireSteelLimit(const DesignPointRecord &rec, int side) {
    const float asMax = 0.04f * rec.ac;
    const float c = side == 1 ? rec.d1 : rec.d2;
    const float b = WebWidth(rec);
    if (c <= 0.0f || b <= 0.0f)
        return 0.0f;
    const float ds = 2.0f * c / 3.0f;
    const float pitch = ds + std::max(ds, 2.0f);
    const int bars = b > 2.0f * c ? static_cast<int>(std::floor((b - 2.0f * c) / pitch)) + 1 : 1;
    const float layer = static_cast<float>(bars) * 3.14159265f * ds * ds / 4.0f;
    return std::min(asMax, layer);
}

float CALCERSATZDICKE_INFOLGEPUTZ() {
    const auto &eb = blk::EXPOBRAND;
    if (eb.INDEXPUTZ < 1 || eb.INDEXPUTZ > 4)
        return 0.0f;
    // DIN 4102-4, plaster replacing concrete: thickness divisor by plaster kind, larger for lightweight concrete.
    constexpr float divisor[4] = {15.0f, 10.0f, 8.0f, 5.0f};
    constexpr float divisorL[4] = {18.0f, 12.0f, 10.0f, 6.0f};
    constexpr float tMax[4] = {20.0f, 25.0f, 25.0f, 30.0f};
    const int k = eb.INDEXPUTZ - 1;
    const float dv = blk::QUERMATE.BETONKAT(1) == 'L' ? divisorL[k] : divisor[k];
    return std::min(eb.DPUTZ, tMax[k]) / dv;
}

bool ISTSTATISCHBESTIMMT() {
    const auto &st = blk::STEUERUNG;
    if (st.NFELD != 1)
        return false;
    return KRAGARM(1) || (std::fabs(st.CMY(1)) <= 0.01f && std::fabs(st.CMY(2)) <= 0.01f);
}

float CALCMINDESTU(bool determinate, int kind, float b, float &uLow) {
    const int cls = FireClass();
    const FireRow &row = AxisRow(determinate, cls), &lowest = AxisRow(determinate, 1);
    uLow = AxisDistance(lowest, b);
    if (IsSlab(kind, b)) {
        // A slab: DIN 4102-4 by class; DIN EN 1992-1-2, Table 5.8, one-way or, continuous, 5.7.3 (1). The lowest
        // class gives the lower bound, as for beams.
        const float *u = !EnTables() ? kDinSlabU : determinate ? kEnSlabU : kEnContinuousSlabU;
        uLow = u[0];
        return u[cls - 1];
    }
    return AxisDistance(row, b);
}

int CALCBRANDMINDESTQUERSCHNITT(const DesignPointRecord &rec, float &bT, float &tT, float &dT, float &hT, float &aT) {
    const int k = FireClass() - 1;
    const bool determinate = ISTSTATISCHBESTIMMT();
    const int kind = rec.querArt;
    if (kind == 1)
        bT = BeamMinimumWidth();
    if (EnTables()) {
        // DIN EN 1992-1-2: a flange is a slab of Table 5.8 (hs); the flanges of an I-section at least bmin
        // (5.6.1 (5), deff ≥ bmin) and its web the web thickness of class WA (Table 5.5, 5.6).
        constexpr float slab[5] = {6, 8, 10, 12, 15};
        constexpr float web[5] = {8, 10, 11, 13, 15};
        if (kind == 2)
            dT = slab[k];
        if (kind == 3 || kind == 4)
            dT = AxisRow(determinate, k + 1).b[0];
        if (kind == 4)
            tT = web[k];
        if (IsSlab(kind, rec.querWerte[0]))
            hT = kEnSlabThickness[k];
    } else {
        // DIN 4102-4: flanges and webs of simply supported beams.
        constexpr float dDet2[5] = {8, 9, 10, 12, 14};
        constexpr float dDet34[5] = {8, 12, 15, 20, 24};
        constexpr float tDet34[5] = {8, 9, 10, 12, 14};
        if (determinate && kind == 2)
            dT = dDet2[k];
        if (determinate && (kind == 3 || kind == 4)) {
            dT = dDet34[k];
            tT = tDet34[k];
        }
    }
    // Exposed on four sides: the depth at least the width, the area at least 2 bmin² (EN 1992-1-2, 5.6.1 (3);
    // DIN 4102-4).
    if (blk::EXPOBRAND.BRANDSEITEN == 4 && !IsSlab(kind, rec.querWerte[0])) {
        hT = bT;
        if (kind == 1 || kind == 5)
            aT = 2.0f * bT * bT;
    }
    return 0;
}

float CALCMAXUE(const DesignPointRecord &rec) {
    // The limits belong to the widths of DIN 4102-4's tables of rectangular beams, whatever code gives the other
    // tables.
    const int k = FireClass() - 1;
    const float bT = rec.querArt != 1 ? 0.0f : ISTSTATISCHBESTIMMT() ? kDinSimpleWidth[k] : kDinContinuousWidth[k];
    constexpr float xs[6] = {9, 10, 11, 12, 13, 14};
    const int fck = static_cast<int>(std::lround(blk::QUERMATE.FCK));
    const float *ys = nullptr;
    int n = 0;
    static constexpr float y12[3] = {1.8f, 2.5f, 5.1f};
    static constexpr float y20[4] = {2.1f, 2.7f, 4.3f, 8.5f};
    static constexpr float y30[4] = {2.7f, 3.9f, 5.1f, 11.0f};
    static constexpr float y35[5] = {1.5f, 3.1f, 4.6f, 6.1f, 12.6f};
    static constexpr float y45[6] = {0.8f, 1.8f, 3.6f, 5.1f, 6.8f, 14.6f};
    if (std::fabs(blk::QUERMATE.FCK - static_cast<float>(fck)) > 0.001f)
        return 0.0f;
    switch (fck) {
    case 12:
    case 16:
        ys = y12, n = 3;
        break;
    case 20:
    case 25:
        ys = y20, n = 4;
        break;
    case 30:
        ys = y30, n = 4;
        break;
    case 35:
    case 40:
        ys = y35, n = 5;
        break;
    case 45:
    case 50:
        ys = y45, n = 6;
        break;
    default:
        return 0.0f;
    }
    if (bT > xs[n - 1])
        return 9999999.0f;
    return Interpolate(xs, ys, n, bT);
}

float CALCBRANDM(int span, int point, int side) {
    const auto &kt = blk::KOMBTAB;
    const auto &ew = blk::EINWIRKUNG;
    float m = 0.0f;
    for (int c = 1; c <= 1000; ++c) {
        if (kt.ART(c) != 2)
            continue;
        bool fire = false;
        for (int e = 1; e <= std::min(kt.ANZ(c), 42) && !fire; ++e) {
            const int lf = kt.LF(e, c);
            if (lf < 1 || lf > 64)
                continue;
            const int action = ew.LFEINW(lf);
            fire = action >= 1 && action <= 20 && ew.BRAND(action) == 1;
        }
        if (!fire)
            continue;
        const float mMax = Seams().combinationMoment(span, point, "max", c);
        const float mMin = Seams().combinationMoment(span, point, "min", c);
        if (side == 1 && mMax > 0.0f)
            m = std::max(m, mMax);
        if (side == 2 && mMin < 0.0f)
            m = std::min(m, mMin);
    }
    return m;
}

namespace {

// Runs a check on the side's steel as the design gave it and, where that fails, on raised steel as long as raising
// lowers the utilisation and the side can hold more. A check that steel cannot satisfy leaves the side as the
// design gave it, with the values of that steel in the out values. Status 0, 1 or 2.
template <class Met> int CheckWithRaise(const Demand &demand, DesignPointRecord &rec, int side, Met met) {
    if (met())
        return 0;
    const float start = SideAs(rec, side);
    while (RaiseHelps(demand, rec, side) && Raise(rec, side))
        if (met())
            return 1;
    SideAs(rec, side) = start;
    met();
    return 2;
}

} // namespace

int IBRANDCHECKQUERSCHNITT(int, int, int, DesignPointRecord &rec, float &bMin, float &hMin, float &tMin, float &dMin) {
    float bT = 0.0f, tT = 0.0f, dT = 0.0f, hT = 0.0f, aT = 0.0f;
    const float dp = CALCERSATZDICKE_INFOLGEPUTZ();
    CALCBRANDMINDESTQUERSCHNITT(rec, bT, tT, dT, hT, aT);
    // The web of a T-beam or a corbel chord, and a trapezoid, hold the tension steel as a rectangular beam does and
    // keep the beam's minimum width.
    const int kind = rec.querArt;
    if (kind == 2 || kind == 3 || kind == 5)
        bT = BeamMinimumWidth();
    if (kind == 5 && blk::EXPOBRAND.BRANDSEITEN == 4) {
        hT = bT;
        aT = 2.0f * bT * bT;
    }
    // The tabulated dimensions are the concrete's own: plaster may stand for some of it, the critical temperature
    // of the steel never (EN 1992-1-2, 5.2 (7) changes the axis distance only), so more steel does not help.
    bMin = std::max(bT - dp, 8.0f);
    // A slab's thickness has its own table (EN 1992-1-2, Table 5.8: hs from 60 mm).
    hMin = IsSlab(kind, rec.querWerte[0]) && hT > 0.0f ? std::max(hT - dp, 0.0f) : std::max(hT - dp, 8.0f);
    tMin = std::max(tT - dp, 8.0f);
    dMin = std::max(dT - dp, 8.0f);
    const float *q = rec.querWerte;
    const float bw = WebWidth(rec);
    bool met = false;
    const auto fits = [](float required, float provided) { return required <= provided + kMetAtEquality; };
    switch (kind) {
    case 1:
        met = fits(bMin, q[0]) && fits(hMin, q[1]);
        break;
    case 2:
        met = fits(dMin, q[1]) && fits(bMin, bw);
        break;
    case 3:
        met = fits(dMin, std::min(q[4], q[6])) && fits(bMin, bw);
        break;
    case 4:
        met = fits(dMin, std::min(q[1], q[6])) && fits(tMin, q[3]);
        break;
    case 5:
        met = fits(bMin, bw) && fits(hMin, q[4]);
        break;
    default:
        break;
    }
    // Four sides exposed: the area at least 2 bmin².
    if (aT > 0.0f && rec.ac < aT)
        met = false;
    return met ? 0 : 2;
}

int IBRANDCHECKABSTAND(int span, int point, int side, DesignPointRecord &rec, float &mFi, float &critT, float &uMin) {
    const float b = WebWidth(rec);
    const float dp = CALCERSATZDICKE_INFOLGEPUTZ();
    float uLow = 0.0f;
    const float u0 = CALCMINDESTU(ISTSTATISCHBESTIMMT(), rec.querArt, b, uLow);
    const float c = side == 1 ? rec.d1 : rec.d2;
    const Demand demand = SideDemand(span, point, side, rec);
    mFi = demand.mFi;
    if (!ExposedSide(rec, side)) {
        critT = 0.0f;
        uMin = 0.0f;
        return 0;
    }
    // The tabulated axis distance protects steel in tension under fire; a side without a fire moment needs only the
    // lower bound.
    const int status = CheckWithRaise(demand, rec, side, [&] {
        const float delta = AxisReduction(Utilisation(demand, rec, side), critT);
        uMin = demand.moment ? std::max(u0 - delta - dp, uLow) : uLow;
        return uMin <= c + kMetAtEquality;
    });
    if (status < 2)
        uMin = std::max(uMin, 0.0f);
    return status;
}

int IBRANDCHECKDRUCKZONE(int span, int point, int side, DesignPointRecord &rec, float &mFi, float &value,
                         float &limit) {
    limit = CALCMAXUE(rec);
    value = ConcreteUtilisation(span, point, rec, side, mFi);
    return limit < value ? 2 : 0;
}

int TRAVBRAND() {
    const auto &st = blk::STEUERUNG;
    const auto &eb = blk::EXPOBRAND;
    if (st.PROTBRANDNACHWEIS == 0)
        return 0;
    WriteUnitLine(st.IULIST, "");
    WriteUnitLine(st.IULIST, " Brandschutz");
    WriteUnitLine(st.IULIST, " -----------");
    WriteUnitLine(st.IULIST, "  i  j      x OKQu OKQo OKUu OKUo OKD    Mfiu    Mfio     Tu     To    Asu    Aso "
                             "uMinu uMino  bMin  tMin  hMin  dMin     ue  ueMax");

    const bool report = DesignReportOn();
    if (report) {
        DesignLoadBlock(kFireBlock, 30);
        // A position to DIN EN 1992-1-1 is checked by the tables of DIN EN 1992-1-2 and names them and its class
        // R 30 … R 180.
        if (blk::LASTSTEU.NORMVAR == 2) {
            constexpr int classLine[5] = {11, 12, 13, 14, 18};
            DesignLine(FireLine(9), {});
            DesignLine(FireLine(classLine[FireClass() - 1]), {});
        } else {
            DesignLine(FireLine(1), {});
            DesignLine(FireLine(1 + FireClass()), {});
        }
        DesignLine(FireLine(7), {eb.BRANDSEITEN});
        if (eb.INDEXPUTZ > 0 && eb.DPUTZ > 0.0f)
            DesignLine(FireLine(8), {eb.DPUTZ, WholeTextMark(eb.PUTZNAME.View())});
        DesignLine(FireLine(10), {});
        DesignLine(FireLine(15), {});
        DesignLine(FireLine(16), {});
    }

    bool raised = false, sectionFailed = false, axisFailed = false, zoneFailed = false;
    for (int i = 1; i <= st.NFELD; ++i) {
        int rows = 0;
        for (int j = 1; j <= blk::SCHNITTWERTE.NPKT(i); ++j) {
            const int q = blk::QUERMATE.IPERM(i, j);
            const int record = st.IPKT1(i) + j - 1;
            DesignPointRecord rec = ReadTransferRecord(record);
            const float designBottom = rec.asUnten, designTop = rec.asOben;

            float b[2] = {}, h[2] = {}, t[2] = {}, d[2] = {};
            float mFi[2] = {}, critT[2] = {}, uMin[2] = {};
            float mZone[2] = {}, ue[2] = {}, ueMax[2] = {};
            const int r1 = IBRANDCHECKQUERSCHNITT(i, q, 1, rec, b[0], h[0], t[0], d[0]);
            const int r2 = IBRANDCHECKQUERSCHNITT(i, q, 2, rec, b[1], h[1], t[1], d[1]);
            const int r3 = IBRANDCHECKABSTAND(i, q, 1, rec, mFi[0], critT[0], uMin[0]);
            const int r4 = IBRANDCHECKABSTAND(i, q, 2, rec, mFi[1], critT[1], uMin[1]);
            const int r5 = IBRANDCHECKDRUCKZONE(i, q, 1, rec, mZone[0], ue[0], ueMax[0]);
            const int r6 = IBRANDCHECKDRUCKZONE(i, q, 2, rec, mZone[1], ue[1], ueMax[1]);
            // A point whose fire checks are not all satisfied keeps no raise: steel that does not make the point
            // pass is no requirement of the fire situation.
            const bool passed = std::max({r1, r2, r3, r4, r5, r6}) < 2;
            if (!passed) {
                rec.asUnten = designBottom;
                rec.asOben = designTop;
            }
            const bool raisedHere = passed && (r1 == 1 || r2 == 1 || r3 == 1 || r4 == 1);
            raised = raised || raisedHere;
            sectionFailed = sectionFailed || std::max(r1, r2) == 2;
            axisFailed = axisFailed || std::max(r3, r4) == 2;
            zoneFailed = zoneFailed || std::max(r5, r6) == 2;
            WriteTransferRecord(record, rec);

            // The governing side of the axis distance: the worse status, else the larger u_min (side 2 on a tie of
            // status with a larger u_min).
            int g = 0;
            if (r3 > r4)
                g = 0;
            else if (r4 > r3)
                g = 1;
            else
                g = uMin[1] > uMin[0] ? 1 : 0;
            float zone = 0.0f;
            if (r5 > r6)
                zone = ue[0];
            else if (r6 > r5)
                zone = ue[1];
            else
                zone = std::max(ue[0], ue[1]);

            // Rows: the listed points, and every point whose steel was raised or whose check failed, so that the
            // steel the design keeps and every failure stand in a row. A raise of the other side than the
            // governing one gets a row of its own.
            const bool listed = rec.kenn[1] == '1' || raisedHere || !passed;
            FireDetails details;
            if (std::max(r1, r2) == 2) {
                const int s = r1 == 2 ? 0 : 1;
                details.section = SectionDetail(rec, b[s], h[s], t[s], d[s]);
            }
            if (std::max(r5, r6) == 2) {
                const int s = r5 == 2 ? 0 : 1;
                details.zone = plat::Format("Ausnutzung %.2f > %.2f", {ue[s], ueMax[s]});
            }
            NoteFireFailures(i, rec, {r1, r2, r3, r4, r5, r6}, uMin, details, report && listed);
            const float as[2] = {rec.asUnten, rec.asOben};
            const float design[2] = {designBottom, designTop};
            for (const int side : {g, 1 - g}) {
                if (!listed || (side != g && !(as[side] > design[side])))
                    continue;
                NotePrinted(side == 0 ? PrintedQuantity::SteelBottom : PrintedQuantity::SteelTop, as[side],
                            SpanPlace(i, rec.x));
                if (!report)
                    continue;
                ++rows;
                char spanText[16] = "  ";
                if (rows == 1)
                    std::snprintf(spanText, sizeof spanText, "%2d", i);
                DesignLine(FireLine(17), {std::string_view(spanText), rec.x, mFi[side], critT[side], uMin[side],
                                          std::max(b[0], b[1]), std::max(h[0], h[1]), std::max(t[0], t[1]),
                                          std::max(d[0], d[1]), zone, as[side], side == 0 ? "u" : "o"});
            }
            char line[320];
            std::snprintf(line, sizeof line,
                          "%3d%3d%7.3f%5d%5d%5d%5d%4d%8.2f%8.2f%7.1f%7.1f%7.2f%7.2f%6.2f%6.2f%6.2f%6.2f%6.2f%6.2f%7.3f"
                          "%7.3f",
                          i, j, rec.x, r1, r2, r3, r4, 0, mFi[0], mFi[1], critT[0], critT[1], rec.asUnten, rec.asOben,
                          uMin[0], uMin[1], std::max(b[0], b[1]), std::max(t[0], t[1]), std::max(h[0], h[1]),
                          std::max(d[0], d[1]), zone, std::max(ueMax[0], ueMax[1]));
            WriteUnitLine(st.IULIST, line);
        }
    }
    if (report) {
        DesignEndTable();
        if (AxisFollowsCriticalTemperature())
            DesignLine(FireLine(20), {});
        if (raised)
            DesignLine(FireLine(21), {});
        if (sectionFailed)
            DesignLine(FireLine(22), {});
        if (axisFailed)
            DesignLine(FireLine(23), {});
        if (zoneFailed)
            DesignLine(FireLine(24), {});
        if (!sectionFailed && !axisFailed && !zoneFailed)
            DesignLine(FireLine(25), {});
    }
    WriteUnitLine(st.IULIST, "");
    WriteUnitLine(st.IULIST, "");
    return 0;
}

} // namespace quarn
