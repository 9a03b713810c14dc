#include "platform/petroxg/BendingDesign.h"

#include "platform/petroxg/MaterialLaws.h"
#include "platform/petroxg/Outline.h"
#include "platform/petroxg/RootFinding.h"
#include "platform/petroxg/UniaxialSection.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace pxg {

namespace {

// kN over MN/m² gives cm² after this factor.
constexpr double kForceOverStressToCm2 = 10.0;
// kNm to kNcm.
constexpr double kKnmToKncm = 100.0;

// Largest total reinforcement: EN 1992-1-1, 9.2.1.1 (3) recommended 0.04 Ac (also F, GB); 0.08 Ac for the German
// annex, DIN 1045-1 and SIA 262.
double maximumRatio(int code, int country) {
    return code == 6 && country != 1 ? 0.04 : 0.08;
}

// The design in the frame of the compressed edge on top: layer 1 in tension at depth d, layer 2 at depth dC.
class Designer {
public:
    Designer(const Outline &outline, const ConcreteLaw &concrete, const SteelLaw &steel, double d, double dC,
             double yCentroid)
        : section_(outline, concrete, steel.epsSu, d), concrete_(concrete), steel_(steel), d_(d), dC_(dC),
          yc_(yCentroid), zs1_(d - yCentroid), zs2_(yCentroid - dC) {}

    // Returns the status; fills the areas, the plane and the lever arm.
    int design(double absM, double N, double xdLimit);

    double As1 = 0.0;
    double As2 = 0.0;
    StrainPlane plane;
    double zeta = 0.0;
    double topWidth() const { return section_.topWidth(); }

private:
    double momentAboutLayer1(double s) const {
        const ConcreteResultant c = section_.concrete(section_.ultimate(s));
        return c.force * (d_ - c.depth);
    }
    void setLeverArm(const ConcreteResultant &c, double steelCompression, double steelDepth) {
        const double total = c.force + steelCompression;
        const double z = total > 0.0 ? (c.force * (d_ - c.depth) + steelCompression * (d_ - steelDepth)) / total : d_;
        zeta = z / d_;
    }
    int bothLayersInTension(double absMkncm, double N);
    int compressionOnly(double absMkncm, double N);

    UniaxialSection section_;
    ConcreteLaw concrete_;
    SteelLaw steel_;
    double d_;
    double dC_;
    double yc_;  // centroid below the compressed edge
    double zs1_; // centroid to the tension layer
    double zs2_; // centroid to the compression layer
};

// Small eccentricity in tension: both layers at fyd, the force split by the lever arms about each layer.
int Designer::bothLayersInTension(double absMkncm, double N) {
    const double arm = zs1_ + zs2_;
    As1 = kForceOverStressToCm2 * (N * zs2_ + absMkncm) / arm / steel_.fyd;
    As2 = kForceOverStressToCm2 * std::max(0.0, N * zs1_ - absMkncm) / arm / steel_.fyd;
    plane = StrainPlane{steel_.epsSu, 0.0};
    zeta = arm / d_;
    return kBendingDesigned;
}

// Layer 1 would need a negative area: the axial compression dominates.
int Designer::compressionOnly(double absMkncm, double N) {
    const double Nc = -N;
    As1 = 0.0;
    As2 = 0.0;
    const double tol = 1e-10 * (1.0 + Nc);
    auto force = [&](double s) { return section_.concrete(section_.ultimate(s)).force; };
    const double fMax = force(3.0);

    // The concrete alone: the ultimate plane carrying Nc, and its moment about the centroid.
    double s = 0.0;
    if (Nc <= fMax && solveBracketed(force, 0.0, 3.0, Nc, tol, s)) {
        const ConcreteResultant c = section_.concrete(section_.ultimate(s));
        if (c.force * (yc_ - c.depth) >= absMkncm * (1.0 - 1e-12)) {
            plane = section_.ultimate(s);
            setLeverArm(c, 0.0, 0.0);
            return kBendingDesigned;
        }
    }

    // Layer 2 alone, on the plane whose concrete moment about layer 2 completes the action's.
    const double needed = Nc * zs2_ - absMkncm;
    if (needed >= fMax * zs2_) {
        // Beyond uniform eps_c2: both layers at -eps_c2 take the rest, split by the lever arms.
        const double sigma = std::abs(steel_.stress(-concrete_.epsC2));
        const double rest = Nc - fMax;
        const double arm = zs1_ + zs2_;
        As2 = kForceOverStressToCm2 * (rest * zs1_ + absMkncm) / arm / sigma;
        As1 = kForceOverStressToCm2 * std::max(0.0, rest * zs2_ - absMkncm) / arm / sigma;
        plane = section_.ultimate(3.0);
        const ConcreteResultant c = section_.concrete(plane);
        setLeverArm(c, rest, (As2 * dC_ + As1 * d_) / (As1 + As2));
        return kBendingDesigned;
    }
    auto aboutLayer2 = [&](double t) {
        const ConcreteResultant c = section_.concrete(section_.ultimate(t));
        return c.force * (c.depth - dC_);
    };
    if (!(needed > 0.0) || !solveBracketed(aboutLayer2, 0.0, 3.0, needed, 1e-10 * (1.0 + needed), s)) {
        return kBendingNoConvergence;
    }
    plane = section_.ultimate(s);
    const ConcreteResultant c = section_.concrete(plane);
    const double sigma2 = -steel_.stress(plane.at(dC_));
    if (!(sigma2 > 0.0)) {
        return kBendingNoConvergence;
    }
    const double F2 = std::max(0.0, Nc - c.force);
    As2 = kForceOverStressToCm2 * F2 / sigma2;
    setLeverArm(c, F2, dC_);
    return kBendingDesigned;
}

int Designer::design(double absM, double N, double xdLimit) {
    const double absMkncm = absM * kKnmToKncm;
    const double mEds = absMkncm - N * zs1_;
    if (N > 0.0 && mEds <= 0.0) {
        return bothLayersInTension(absMkncm, N);
    }

    // Limit of the compression zone: the caller's x/d, never beyond yielding of the tension layer.
    const double cap = concrete_.epsCu2 / (concrete_.epsCu2 + steel_.epsYd());
    const double xiLim = xdLimit > 0.0 ? std::min(xdLimit, cap) : cap;
    const double sLim = section_.parameterForDepth(xiLim * d_);
    const double mLim = momentAboutLayer1(sLim);

    double s = sLim;
    double F2 = 0.0;
    if (mEds <= mLim) {
        // One layer: the plane whose concrete moment about the tension layer equals MEds.
        auto moment = [&](double t) { return momentAboutLayer1(t); };
        if (!solveBracketed(moment, 0.0, sLim, mEds, 1e-10 * (1.0 + mEds), s)) {
            return kBendingNoConvergence;
        }
    } else if (xiLim * d_ <= dC_) {
        return kBendingLimitAboveTopLayer;
    } else {
        // At the limit: the rest of the moment by a couple of the two layers.
        const double sigma2 = -steel_.stress(section_.ultimate(sLim).at(dC_));
        if (!(sigma2 > 0.0)) {
            return kBendingLimitAboveTopLayer;
        }
        F2 = (mEds - mLim) / (d_ - dC_);
        As2 = kForceOverStressToCm2 * F2 / sigma2;
    }
    plane = section_.ultimate(s);
    const ConcreteResultant c = section_.concrete(plane);
    const double sigma1 = steel_.stress(plane.at(d_));
    As1 = kForceOverStressToCm2 * (c.force + F2 + N) / sigma1;
    setLeverArm(c, F2, dC_);
    if (As1 < 0.0) {
        return compressionOnly(absMkncm, N);
    }
    return kBendingDesigned;
}

bool materialsValid(const BendingInput &in, ConcreteLaw &concrete, SteelLaw &steel) {
    const bool codeKnown =
        in.code == 2 || in.code == 3 || in.code == 5 || (in.code == 6 && in.country >= 0 && in.country <= 3);
    if (!codeKnown || !(in.fcd > 0.0) || !(in.fyd > 0.0)) {
        return false;
    }
    concrete.fcd = in.fcd;
    concrete.epsC2 = in.epsC2 == 0.0 ? 2.0 : std::abs(in.epsC2);
    concrete.epsCu2 = in.code == 5 ? 3.0 : (in.epsCu2 == 0.0 ? 3.5 : std::abs(in.epsCu2));
    concrete.n = in.n == 0.0 ? 2.0 : in.n;
    steel.fyd = in.fyd;
    steel.Es = in.Es > 0.0 ? in.Es : 200000.0;
    steel.epsSu = in.epsSu == 0.0 ? 25.0 : std::abs(in.epsSu);
    // A plateau must exist and the steel must reach yield before its limit.
    return concrete.epsC2 >= 0.1 && concrete.epsCu2 >= concrete.epsC2 && concrete.epsCu2 <= 10.0 && concrete.n >= 0.5 &&
           concrete.n <= 5.0 && steel.epsSu >= steel.epsYd() && steel.epsSu <= 100.0;
}

// A section's outline, its values and the outline turned upside down. A design walks many actions on one section,
// in turn about its first and its second axis (a rectangle then with width and depth exchanged): the last two
// outlines serve again while kind and dimensions are the same to the bit.
struct KeptOutline {
    bool set = false;
    int kind = 0;
    std::array<double, 10> q{};
    bool built = false;
    Outline outline;
    SectionValues values;
    bool haveFlipped = false;
    Outline flipped;
};

KeptOutline &keptOutline(int kind, const std::array<double, 10> &q) {
    struct LastTwo {
        KeptOutline entry[2];
        int older = 0; // the entry a new outline replaces
    };
    thread_local LastTwo last;
    for (KeptOutline &e : last.entry)
        if (e.set && e.kind == kind && std::memcmp(e.q.data(), q.data(), sizeof q) == 0)
            return e;
    KeptOutline &e = last.entry[last.older];
    last.older = 1 - last.older;
    e = KeptOutline{};
    e.kind = kind;
    e.q = q;
    e.built = e.outline.build(kind, q.data());
    if (e.built)
        e.values = e.outline.values();
    e.set = true;
    return e;
}

const Outline &flippedOf(KeptOutline &e) {
    if (!e.haveFlipped) {
        e.flipped = e.outline.flipped();
        e.haveFlipped = true;
    }
    return e.flipped;
}

} // namespace

int designBending(const BendingInput &in, BendingResult &out) {
    out = BendingResult{};
    ConcreteLaw concrete;
    SteelLaw steel;
    if (!materialsValid(in, concrete, steel)) {
        out.status = kBendingInvalid;
        return out.status;
    }
    KeptOutline &kept = keptOutline(in.kind, in.q);
    const Outline &outline = kept.outline;
    if (!kept.built || in.d1 < 0.0 || in.d2 < 0.0) {
        out.status = kBendingInvalid;
        return out.status;
    }
    const double h = outline.height();
    const double zc = kept.values.zc;
    if (in.d1 > zc) {
        out.status = kBendingBottomLayerBeyondCentroid;
        return out.status;
    }
    if (in.d2 > h - zc) {
        out.status = kBendingTopLayerBeyondCentroid;
        return out.status;
    }
    if (h - in.d1 - in.d2 <= 1e-9 * h) {
        out.status = kBendingInvalid;
        return out.status;
    }

    // A hogging moment designs the section turned upside down.
    const bool sagging = in.M >= 0.0;
    const Outline &oriented = sagging ? outline : flippedOf(kept);
    const double dT = sagging ? in.d1 : in.d2;
    const double dC = sagging ? in.d2 : in.d1;
    const double d = h - dT;
    const double yCentroid = sagging ? h - zc : zc;
    out.d = d;
    if (in.M == 0.0 && in.N == 0.0) {
        out.zeta = 1.0; // limit of a vanishing moment
        return out.status;
    }

    Designer designer(oriented, concrete, steel, d, dC, yCentroid);
    const double absM = std::abs(in.M);
    const double mEds = absM - in.N * (d - yCentroid) / kKnmToKncm;
    const double b = designer.topWidth();
    out.muEds = b > 0.0 ? mEds * kKnmToKncm / (b * d * d * 0.1 * concrete.fcd) : 0.0;

    const int status = designer.design(absM, in.N, in.xdLimit);
    if (status != kBendingDesigned) {
        out.status = status;
        return out.status;
    }
    const StrainPlane &p = designer.plane;
    out.AsBottom = sagging ? designer.As1 : designer.As2;
    out.AsTop = sagging ? designer.As2 : designer.As1;
    out.epsConcreteTop = sagging ? p.top : p.at(h);
    out.epsConcreteBottom = sagging ? p.at(h) : p.top;
    out.epsSteelBottom = sagging ? p.at(d) : p.at(dC);
    out.epsSteelTop = sagging ? p.at(dC) : p.at(d);
    out.xi = (p.kappa > 0.0 && p.top < 0.0) ? -p.top / p.kappa / d : 0.0;
    out.zeta = designer.zeta;
    const double asMax = maximumRatio(in.code, in.country) * kept.values.area;
    out.status = designer.As1 + designer.As2 > asMax ? kBendingAboveMaximum : kBendingDesigned;
    return out.status;
}

} // namespace pxg
