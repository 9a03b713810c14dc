#include "platform/petroxg/SchubDesign.h"

#include "platform/petroxg/Outline.h"
#include "platform/petroxg/SchubRules.h"
#include "platform/StrutAngle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <numbers>

namespace pxg {

namespace {

constexpr double kRadian = std::numbers::pi / 180.0;
constexpr double kTorsionThreshold = 0.01; // kNm; smaller torsion moments are not designed
constexpr double kAngleTolerance = 1e-6;   // relative, on cot θ of a given angle (the record holds floats)
constexpr double kLargest = 1e30;          // larger results are refused: they would not fit the record

struct Geometry {
    double bw = 0.0;
    double h = 0.0;
    double d = 0.0;
    double z = 0.0;
    double area = 0.0;
};

// Thin-walled box of the torsion design on bw × h (EN 1992-1-1, 6.3.2 (1); DIN 1045-1, 10.4.1; SIA 262, 4.3.5).
struct TorsionBox {
    double tef = 0.0;
    double ak = 0.0;
    double uk = 0.0;
};

struct Actions {
    double vs = 0.0;      // shear the links carry
    double vm = 0.0;      // shear the strut carries
    double t = 0.0;       // |TEd|, 0 when too small to design
    double sigmaCp = 0.0; // compression +
    double rhoL = 0.0;
};

// One design: the case with what was derived from it.
struct Design {
    const ShearCase &in;
    ShearMaterial m;
    ShearMember member = ShearMember::Beam;
    Geometry g;
    TorsionBox box;
    Actions a;
    double cotAlpha = 0.0;
    double sinAlpha = 1.0;
    double fcd = 0.0;
    double nu = 0.0;
    double nuT = 0.0;
};

struct Strut {
    double vRdMax = 0.0;
    double tRdMax = 0.0;
    double utilisation = 0.0;
};

// The last arguments of a pure function, bit for bit, with its result: a design walks many actions on one section
// and material, and the results that depend on these alone serve again.
template <std::size_t N> struct LastResult {
    bool set = false;
    std::array<double, N> args{};
    double result = 0.0;

    template <class F> double operator()(const std::array<double, N> &a, F f) {
        if (set && std::memcmp(a.data(), args.data(), sizeof(double) * N) == 0)
            return result;
        result = f();
        args = a;
        set = true;
        return result;
    }
};

std::array<double, 8> materialKey(const ShearMaterial &m) {
    return {static_cast<double>(m.code), m.fck,     m.gammaC,   m.gammaS, m.fywk,
            m.lightweight ? 1.0 : 0.0,   m.density, m.fctmGiven};
}

double lastShearFcd(const ShearMaterial &m) {
    thread_local LastResult<8> last;
    return last(materialKey(m), [&] { return shearFcd(m); });
}

double lastConcreteShearResistance(const ShearMaterial &m, double bw, double d, double rhoL, double sigmaCp,
                                   double tauCd) {
    thread_local LastResult<13> last;
    const std::array<double, 8> k = materialKey(m);
    const std::array<double, 13> key = {k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7], bw, d, rhoL, sigmaCp, tauCd};
    return last(key, [&] { return concreteShearResistance(m, bw, d, rhoL, sigmaCp, tauCd); });
}

// The angle functions of the link and strut angles, which most designs of a walk share.
double lastSinOfDegrees(double deg) {
    thread_local LastResult<1> last;
    return last({deg}, [&] { return std::sin(deg * kRadian); });
}

double lastCotOfDegrees(double deg) {
    thread_local LastResult<1> last;
    return last({deg}, [&] { return 1.0 / std::tan(deg * kRadian); });
}

double lastDegreesOfCot(double cot) {
    thread_local LastResult<1> last;
    return last({cot}, [&] { return std::atan2(1.0, cot) / kRadian; });
}

bool allFinite(const ShearCase &c) {
    for (double v :
         {c.vEd,       c.vNah,   c.v2,          c.aNah,     c.nEd,    c.mEd,   c.tEd,     c.zeta,     c.tauCd,
          c.rhoWMin,   c.fck,    c.fywk,        c.gammaC,   c.gammaS, c.d1,    c.d2,      c.asBottom, c.asTop,
          c.webBottom, c.webTop, c.chordBottom, c.chordTop, c.alpha,  c.theta, c.density, c.tef})
        if (!std::isfinite(v))
            return false;
    for (int i = 1; i <= 9; ++i)
        if (!std::isfinite(c.q[i]))
            return false;
    return true;
}

bool readMaterial(Design &x) {
    const ShearCase &c = x.in;
    if (!shearCodeOf(c.code, c.country, x.m.code))
        return false;
    // Strengths beyond C100/115 lie outside every code this library follows.
    if (!(c.fck > 0.0 && c.fck <= 100.0 && c.fywk > 0.0 && c.gammaC > 0.0 && c.gammaS > 0.0))
        return false;
    x.m.fck = c.fck;
    x.m.fywk = c.fywk;
    x.m.gammaC = c.gammaC;
    x.m.gammaS = c.gammaS;
    x.m.lightweight = c.art == 'L' || c.art == 'l';
    x.m.density = c.density > 0.0 ? c.density : 1000.0;
    x.m.fctmGiven = c.fctm > 0.0 ? c.fctm : 0.0;
    x.fcd = lastShearFcd(x.m);
    x.nu = strutEfficiency(x.m);
    x.nuT = torsionStrutEfficiency(x.m);
    return x.fcd > 0.0 && x.nu > 0.0;
}

bool readOptions(Design &x) {
    const ShearCase &c = x.in;
    if (c.member < 0 || c.member > 2)
        return false;
    x.member = static_cast<ShearMember>(c.member);
    // Links between 45° and 90° (EN 1992-1-1, 9.2.2 (1); DIN 1045-1, 13.2.3 (1)).
    const double alpha = c.alpha == 0.0 ? 90.0 : c.alpha;
    if (alpha < 45.0 || alpha > 90.0)
        return false;
    x.cotAlpha = alpha == 90.0 ? 0.0 : lastCotOfDegrees(alpha);
    x.sinAlpha = lastSinOfDegrees(alpha);
    return c.theta == 0.0 || c.theta == -1.0 || (c.theta > 0.0 && c.theta < 90.0);
}

// Web width of the section kinds the shear design accepts.
bool webWidth(int kind, const double q[10], double &bw) {
    switch (kind) {
    case 1:
    case 3:
    case 11:
        bw = q[1];
        return true;
    case 2:
        bw = std::min(q[1], q[3]);
        return true;
    case 4:
        bw = q[4];
        return true;
    case 5:
        bw = std::min(q[1] + q[2], q[3] + q[4]);
        return true;
    default:
        return false;
    }
}

// Height and area of a section outline. A design walks many actions on one section, in turn about its first and
// its second axis (a rectangle then with width and depth exchanged): the facts of the last two outlines serve
// again while kind and dimensions are the same to the bit.
struct OutlineFacts {
    bool built = false;
    double height = 0.0;
    double area = 0.0;
};

OutlineFacts outlineFacts(int kind, const double q[10]) {
    struct Last {
        bool set = false;
        int kind = 0;
        double q[10] = {};
        OutlineFacts facts;
    };
    struct LastTwo {
        Last entry[2];
        int older = 0; // the entry a new outline replaces
    };
    thread_local LastTwo last;
    const auto gleich = [&](const Last &e) {
        return e.set && e.kind == kind && std::memcmp(e.q + 1, q + 1, 9 * sizeof(double)) == 0;
    };
    if (gleich(last.entry[0]))
        return last.entry[0].facts;
    if (gleich(last.entry[1]))
        return last.entry[1].facts;
    Outline outline;
    OutlineFacts facts;
    facts.built = outline.build(kind, q);
    if (facts.built) {
        facts.height = outline.height();
        facts.area = outline.values().area;
    }
    Last &e = last.entry[last.older];
    last.older = 1 - last.older;
    e.set = true;
    e.kind = kind;
    std::memcpy(e.q + 1, q + 1, 9 * sizeof(double));
    e.facts = facts;
    return facts;
}

bool readGeometry(Design &x) {
    const ShearCase &c = x.in;
    Geometry &g = x.g;
    // z = 0.9·d unless the bending design gave its own ratio (EN 1992-1-1, 6.2.3 (1)); z never exceeds d.
    const double zeta = c.zeta > 0.0 ? std::min(c.zeta, 1.0) : 0.9;
    if (x.member == ShearMember::Flange) {
        // Shear between web and flange on the rectangle hf × stretch length (EN 1992-1-1, 6.2.4 (3); DIN 1045-1,
        // 10.3.5 (2)).
        if (!(c.q[1] > 0.0 && c.q[2] > 0.0))
            return false;
        g.bw = c.q[1];
        g.d = g.h = c.q[2];
        g.area = g.bw * g.d;
    } else {
        const OutlineFacts outline = outlineFacts(c.kind, c.q);
        if (!outline.built || !webWidth(c.kind, c.q, g.bw) || !(g.bw > 0.0))
            return false;
        if (c.d1 < 0.0 || c.d2 < 0.0)
            return false;
        g.h = outline.height;
        g.area = outline.area;
        g.d = g.h - (c.mEd >= 0.0 ? c.d1 : c.d2);
        if (!(g.d > 0.0 && g.area > 0.0))
            return false;
    }
    g.z = zeta * g.d;
    return true;
}

// Share β of a point load near the support: a/2d within [0.25, 1] (EN 1992-1-1, 6.2.3 (8)), a/2.5d ≤ 1
// (DIN 1045-1, 10.3.2 (1)); a in m, d in cm.
double nearLoadFactor(const Design &x) {
    const double a = std::max(0.0, x.in.aNah) * 100.0;
    if (x.m.code == ShearCode::Din1045)
        return std::min(1.0, a / (2.5 * x.g.d));
    return std::clamp(a / (2.0 * x.g.d), 0.25, 1.0);
}

bool readActions(Design &x) {
    const ShearCase &c = x.in;
    Actions &a = x.a;
    if (c.asBottom < 0.0 || c.asTop < 0.0 || c.webBottom < 0.0 || c.webTop < 0.0)
        return false;
    if (std::fabs(c.chordBottom) >= 90.0 || std::fabs(c.chordTop) >= 90.0)
        return false;
    // σcp = −NEd/Ac ≤ 0.2·fcd (EN 1992-1-1, 6.2.2 (1)); kN/cm² to MN/m².
    a.sigmaCp = std::min(-c.nEd / x.g.area * 10.0, 0.2 * x.fcd);
    // ρl of the tension side, the web's share where given, ≤ 0.02 (EN 1992-1-1, 6.2.2 (1)).
    const double as =
        c.mEd >= 0.0 ? (c.webBottom > 0.0 ? c.webBottom : c.asBottom) : (c.webTop > 0.0 ? c.webTop : c.asTop);
    a.rhoL = std::min(0.02, as / (x.g.bw * x.g.d));

    // The links carry the smaller of the two shear forces, the strut the larger.
    double vs = c.v2 != 0.0 ? std::min(std::fabs(c.vEd), std::fabs(c.v2)) : std::fabs(c.vEd);
    double vm = std::max(std::fabs(c.vEd), std::fabs(c.v2));
    if (c.vNah != 0.0 && x.m.code != ShearCode::Sia262)
        vs -= (1.0 - nearLoadFactor(x)) * std::fabs(c.vNah);
    // Inclined chords carry Vccd = |MEd|/z·(tan ψu + tan ψo) (EN 1992-1-1, 6.2.1 (1); DIN 1045-1, 10.3.2 (2)).
    const double vccd =
        std::fabs(c.mEd) / (x.g.z / 100.0) * (std::tan(c.chordBottom * kRadian) + std::tan(c.chordTop * kRadian));
    a.vs = std::max(0.0, vs - vccd);
    a.vm = std::max(0.0, vm - vccd);
    a.t = x.member != ShearMember::Flange && std::fabs(c.tEd) > kTorsionThreshold ? std::fabs(c.tEd) : 0.0;
    return true;
}

// tef = A/u, at least twice the distance of the longitudinal bars from the edge (EN 1992-1-1, 6.3.2 (1));
// tef = 2·d1 (DIN 1045-1, 10.4.1 (3)). The wall holds the bars of both faces: the larger of their distances
// counts. A given wall serves a box shared with the design about the other axis. A wall too thick for a box falls
// back to A/u.
void buildTorsionBox(Design &x) {
    if (x.a.t == 0.0)
        return;
    const double bw = x.g.bw;
    const double h = x.g.h;
    const double aOverU = bw * h / (2.0 * (bw + h));
    const double edge = 2.0 * std::max(x.in.d1, x.in.d2);
    double tef = x.m.code == ShearCode::Din1045 && edge > 0.0 ? edge : std::max(aOverU, edge);
    if (x.in.tef > 0.0)
        tef = x.in.tef;
    if (2.0 * tef >= std::min(bw, h))
        tef = aOverU;
    x.box.tef = tef;
    x.box.ak = (bw - tef) * (h - tef);
    x.box.uk = 2.0 * ((bw - tef) + (h - tef));
}

// Strut resistances and the V–T interaction at cot θ.
Strut strutAt(const Design &x, double cot) {
    Strut s;
    // VRd,max = bw·z·ν·fcd·(cot θ + cot α)/(1 + cot²θ) (EN 1992-1-1, 6.2.3 (4); DIN 1045-1, 10.3.4 (6);
    // SIA 262, 4.3.3.3).
    s.vRdMax = x.g.bw * x.g.z * x.nu * x.fcd * (cot + x.cotAlpha) / (1.0 + cot * cot) * 0.1;
    const double vPart = x.a.vm / s.vRdMax;
    if (x.a.t == 0.0) {
        s.utilisation = vPart;
        return s;
    }
    // TRd,max = 2·ν·fcd·Ak·tef·sin θ·cos θ (EN 1992-1-1, 6.3.2 (4); DIN 1045-1, 10.4.2 (5);
    // SIA 262, 4.3.5); MN·cm³/m² to kNm.
    s.tRdMax = 2.0 * x.nuT * x.fcd * x.box.ak * x.box.tef * cot / (1.0 + cot * cot) * 1e-3;
    const double tPart = x.a.t / s.tRdMax;
    // TEd/TRd,max + VEd/VRd,max ≤ 1 (EN 1992-1-1, 6.3.2 (4)); squares for solid sections (DIN 1045-1,
    // 10.4.2 (5); German annex, 6.3.2 (4)). The utilisation grows with the load in both forms.
    s.utilisation = isGerman(x.m.code) ? std::sqrt(vPart * vPart + tPart * tPart) : vPart + tPart;
    return s;
}

// The flattest strut within [lo, hi] whose check holds; the steepest useful one (largest resistance) when none
// holds. Above the peak cot θ* = −cot α + √(cot²α + 1) the resistance falls with cot θ.
double flattestPassingCot(const Design &x, double lo, double hi) {
    const double peak = std::clamp(-x.cotAlpha + std::sqrt(x.cotAlpha * x.cotAlpha + 1.0), lo, hi);
    if (strutAt(x, hi).utilisation <= 1.0)
        return hi;
    if (strutAt(x, peak).utilisation > 1.0)
        return peak;
    double pass = peak;
    double fail = hi;
    for (int i = 0; i < 60 && fail - pass > 1e-12; ++i) {
        const double mid = 0.5 * (pass + fail);
        (strutAt(x, mid).utilisation <= 1.0 ? pass : fail) = mid;
    }
    return pass;
}

// cot θ of the design; clamped is set when a given angle lay outside its range.
double chooseCot(const Design &x, bool &clamped) {
    clamped = false;
    const bool flange = x.member == ShearMember::Flange;
    const CotRange range = flange ? flangeStrutAngleRange(x.m) : strutAngleRange(x.m);
    double hi = range.hi;
    if (isGerman(x.m.code) && !flange) {
        hi = germanCotLimit(x.m, x.g.bw, x.g.z, x.a.sigmaCp, x.a.vs, range);
        if (x.a.t > 0.0) {
            // With torsion the angle follows from the side wall of the box: VEd,T+V = TEd·zi/(2·Ak) + VEd·tef/bw
            // on the wall tef × zi, and serves shear and torsion alike (EN 1992-1-1 German annex, 6.3.2 (2);
            // DIN 1045-1, 10.4.2 (2)). kNm·cm/cm² to kN.
            const double zi = x.g.h - x.box.tef;
            const double vWall = x.a.t * zi / (2.0 * x.box.ak) * 100.0 + x.a.vs * x.box.tef / x.g.bw;
            hi = std::min(hi, germanCotLimit(x.m, x.box.tef, zi, x.a.sigmaCp, vWall, range));
        }
    }
    const double theta = x.in.theta;
    if (theta > 0.0) {
        // An angle written to one decimal at a limit of the code's range is that limit (21.8° for cot θ = 2.5).
        const double cot = plat::StrutCotOfWrittenAngle(theta, lastCotOfDegrees(theta), range.lo, range.hi);
        clamped = cot > hi * (1.0 + kAngleTolerance) || cot < range.lo * (1.0 - kAngleTolerance);
        return std::clamp(cot, range.lo, hi);
    }
    if (flange)
        return 1.0; // θ = 45°: the record does not tell a compression from a tension flange
    if (theta == -1.0)
        return simplifiedCot(x.m, x.in.nEd > 0.0);
    return flattestPassingCot(x, range.lo, hi);
}

// Torsion links per leg, longitudinal steel, strut resistance and spacing at cot θ.
void designTorsion(const Design &x, double cot, const Strut &strut, ShearResult &r) {
    if (x.a.t == 0.0)
        return;
    // Ast/s = TEd/(2·Ak·fywd·cot θ) per leg, Asl = TEd·uk·cot θ/(2·Ak·fyd) (EN 1992-1-1, 6.3.2 (2), (3);
    // DIN 1045-1, 10.4.2 (3), (4); SIA 262, 4.3.5). kNm/(cm²·MN/m²) to cm²/m and cm².
    const double fyd = fywd(x.m);
    r.aswTorsionLeg = x.a.t * 1e5 / (2.0 * x.box.ak * fyd * cot);
    r.aslTorsion = x.a.t * x.box.uk * cot * 1e3 / (2.0 * x.box.ak * fyd);
    r.tRdMax = strut.tRdMax;
    // Spacing of the torsion links: uk/8 (DIN 1045-1, 13.2.4 (3); German annex, 9.2.3 (3)); u/8 with the outer
    // perimeter u, and not above the lesser dimension of the section (EN 1992-1-1, 9.2.3 (3)).
    if (isGerman(x.m.code) || x.m.code == ShearCode::Sia262)
        r.sTorsion = x.box.uk / 8.0;
    else
        r.sTorsion = std::min(2.0 * (x.g.bw + x.g.h) / 8.0, std::min(x.g.bw, x.g.h));
    r.tef = x.box.tef;
}

// Status of the design: a failing strut first, then a slab without links, then a given angle out of range.
void settleStatus(const Design &x, const Strut &strut, bool concreteCarries, bool clamped, ShearResult &r) {
    const bool slab = x.member == ShearMember::Slab;
    r.sectionStatus = 0;
    if (strut.utilisation > 1.0 + 1e-9) {
        if (x.member != ShearMember::Flange && x.a.vm > strut.vRdMax)
            r.status = slab ? kShearSlabStrutFails : kShearBeamStrutFails;
        else
            r.status = kShearFlangeOrInteractionFails;
    } else if (slab && concreteCarries && x.a.t == 0.0) {
        // A slab without links: shift al = d (EN 1992-1-1, 9.3.2 (1), 9.2.1.3 (2); DIN 1045-1, 13.3.2 (1)).
        r.status = kShearSlabWithoutLinks;
        r.asw = r.aswMin = r.vRds = 0.0;
        r.al = x.g.d;
    } else {
        r.status = clamped ? kShearAngleOutsideRange : kShearDesigned;
    }
}

// With torsion the concrete alone carries shear and torsion only within the cracking limits: TEd ≤ VEd·bw/4.5 and
// VEd·(1 + 4.5·TEd/(VEd·bw)) ≤ VRd,ct (DIN 1045-1, 10.4.1 (6); German annex, 6.3.2 (5)); TEd/TRd,c + VEd/VRd,c ≤ 1
// with TRd,c = fctd·tef·2·Ak, fctd = 0.7·fctm/γc (EN 1992-1-1, 6.3.2 (5)). bw in m, MN/m²·cm³ to kNm.
bool torsionWithoutLinks(const Design &x, double vRdc) {
    if (x.a.t == 0.0)
        return true;
    if (isGerman(x.m.code)) {
        const double bw = x.g.bw / 100.0;
        return x.a.vs > 0.0 && x.a.t <= x.a.vs * bw / 4.5 && x.a.vs * (1.0 + 4.5 * x.a.t / (x.a.vs * bw)) <= vRdc;
    }
    const double tRdc = 0.7 * fctm(x.m) / x.m.gammaC * x.box.tef * 2.0 * x.box.ak * 1e-3;
    return tRdc > 0.0 && vRdc > 0.0 && x.a.t / tRdc + x.a.vs / vRdc <= 1.0;
}

ShearResult invalid() {
    return ShearResult{};
}

bool resultFits(const ShearResult &r) {
    for (double v : {r.vRdc, r.vRdMax, r.vRds, r.asw, r.aswMin, r.z, r.bw, r.d, r.cotTheta, r.sMax, r.sTorsion, r.al,
                     r.aswTorsionLeg, r.tRdMax, r.aslTorsion, r.theta, r.tef, r.utilisation})
        if (!std::isfinite(v) || std::fabs(v) > kLargest)
            return false;
    return true;
}

} // namespace

ShearResult designShear(const ShearCase &c) {
    Design x{c, {}, ShearMember::Beam, {}, {}, {}, 0.0, 1.0, 0.0, 0.0, 0.0};
    if (!allFinite(c) || !readMaterial(x) || !readOptions(x) || !readGeometry(x) || !readActions(x))
        return invalid();
    buildTorsionBox(x);

    const bool flange = x.member == ShearMember::Flange;
    const bool slab = x.member == ShearMember::Slab;
    const bool sia = x.m.code == ShearCode::Sia262;
    const double fyd = fywd(x.m);

    ShearResult r;
    r.z = x.g.z;
    r.bw = x.g.bw;
    r.d = x.g.d;
    r.vRdc = flange ? 0.0 : lastConcreteShearResistance(x.m, x.g.bw, x.g.d, x.a.rhoL, x.a.sigmaCp, c.tauCd);

    bool clamped = false;
    const double cot = chooseCot(x, clamped);
    const Strut strut = strutAt(x, cot);
    r.cotTheta = cot;
    r.theta = lastDegreesOfCot(cot);
    r.vRdMax = strut.vRdMax;
    r.utilisation = strut.utilisation;

    // Links asw = Vs/(z·fywd·(cot θ + cot α)·sin α) (EN 1992-1-1, 6.2.3 (3), (4); DIN 1045-1, 10.3.4 (4);
    // SIA 262, 4.3.3.3); kN/(cm·MN/m²) to cm²/m. Below VRd,c none by calculation, except SIA 262 beams.
    const double truss = x.g.z * fyd * (cot + x.cotAlpha) * x.sinAlpha;
    const bool concreteCarries = !flange && x.a.vs <= r.vRdc && (slab || !sia) && torsionWithoutLinks(x, r.vRdc);
    const double aswShear = concreteCarries ? 0.0 : x.a.vs * 1000.0 / truss;

    // asw,min = ρw,min·bw·sin α (EN 1992-1-1, 9.2.2 (5); DIN 1045-1, 13.2.3 (5); SIA 262, 5.5.2.2).
    if (!flange) {
        const double rho = c.rhoWMin > 0.0 ? c.rhoWMin : minimumLinkRatio(x.m, slab);
        r.aswMin = 100.0 * rho * x.g.bw * x.sinAlpha;
    }

    designTorsion(x, cot, strut, r);
    r.asw = aswShear + 2.0 * r.aswTorsionLeg;
    r.vRds = std::max(aswShear, r.aswMin) * truss / 1000.0;
    r.sMax = linkSpacingLimit(x.m, x.g.d, x.g.h, x.cotAlpha, x.a.vm / strut.vRdMax);
    // Under torsion the links keep the smaller of the shear and the torsion spacing.
    if (x.a.t > 0.0)
        r.sMax = std::min(r.sMax, r.sTorsion);
    // al = z·(cot θ − cot α)/2 ≥ 0 (EN 1992-1-1, 9.2.1.3 (2); DIN 1045-1, 13.2.2 (3)).
    r.al = std::max(0.0, x.g.z * (cot - x.cotAlpha) / 2.0);

    settleStatus(x, strut, concreteCarries, clamped, r);
    return resultFits(r) ? r : invalid();
}

} // namespace pxg
