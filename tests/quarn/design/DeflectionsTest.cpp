// Deflections in the uncracked and the cracked state. Oracles, all by hand:
// - slab strip 100/20, d1 = 3, As = 5 cm², Ecm 30000, fctm 2.9, Es 200000, phi 0: W = 6666.7 cm³, Mcr = 19.33 kNm,
//   I_I = 66667 · 1.02410 = 68273 cm⁴ (transformed section, alpha_e = 6.67); at M = 30 kNm the cracked section has
//   x = 3.050 cm, sigma_s = 375.4 MN/m², kappa_I = 1.4647e-3, kappa_II = 1.3454e-2, zeta = 1 − 0.5·(Mcr/M)² = 0.7923
//   (EN 1992-1-1, (7.19), beta 0.5), kappa = 1.0964e-2 1/m;
// - unit-load method on a 5 m span, unit load at mid-span: constant kappa gives f = kappa·L²/8; a parabola of moments
//   sampled at tenths gives 5qL⁴/(384 EI): between the points the moments follow the parabola through them.
// Tolerances: 1e-3 relative on the curvatures (single-precision input), 1e-4 relative on the integrals.
#include "DesignFixture.h"

#include "quarn/design/AnalysisServices.h"
#include "quarn/design/Deflections.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/FailedChecks.h"
#include "quarn/base/FileUnits.h"
#include "quarn/base/Stages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <functional>
#include <limits>

using namespace quarn;

namespace {

constexpr float kEI = 3.0e7f * 68273e-8f; // E_c,eff · I_I of the strip with phi 0, kNm²

class Deflections : public designtest::DesignFixture {
protected:
    Deflections() {
        blk::QUERMATE.ECM = 30000.0f;
        blk::QUERMATE.FCTM = 2.9f;
        blk::NACHWEISE.GAMMA_G_UNGUENSTIG = 1.35f;
        blk::KOMBTAB.ART(1) = 5;
    }
    ~Deflections() override { ResetAnalysis(); }

    // One 5 m span, points at tenths, the slab strip 100/20 with d1 = d2 = 3 and As = 5 cm² at the bottom.
    void Strip() {
        std::vector<designtest::Point> pts;
        for (int k = 0; k <= 10; ++k)
            pts.push_back({0.5f * static_cast<float>(k)});
        Beam({{5.0f, pts}});
        WriteRecords(100.0f, 20.0f, 3.0f, 2000.0f, 1);
        Steel(0.0f);
    }
    void Steel(float asTop) {
        for (int i = 1; i <= blk::STEUERUNG.NFELD; ++i)
            for (int j = 1; j <= blk::SCHNITTWERTE.NPKT(i); ++j) {
                const int r = blk::STEUERUNG.IPKT1(i) + j - 1;
                DesignPointRecord rec = ReadTransferRecord(r);
                rec.asUnten = rec.asResUnten = 5.0f;
                rec.asOben = rec.asResOben = asTop;
                WriteTransferRecord(r, rec);
            }
    }
    // Moments of the combinations and of the permanent loads as functions of the abscissa; the unit load at
    // mid-span of a simply supported span.
    void Moments(std::function<float(float x, int k)> m, std::function<float(float x)> mg = {}) {
        auto &a = Analysis();
        a.kombMx = [m](int i, int p, std::string_view, int k) { return m(blk::SCHNITTWERTE.XPKT(i, p), k); };
        a.kombMg = [mg](int i, int p) { return mg ? mg(blk::SCHNITTWERTE.XPKT(i, p)) * 1.35f : 0.0f; };
        a.endMoments = [](int, int, float &l, float &r) { l = r = 0.0f; };
        a.feldMx = [](int, int, float ml, float mr, float l, float x) {
            return ml + (mr - ml) * x / l + (x <= l / 2 ? x / 2 : (l - x) / 2);
        };
    }
    float Dubii(float eps = 0.0f, float phi = 0.0f, float *fg = nullptr) {
        float f = 0.0f, g = 0.0f;
        BERECHNE_DUBII(1, 6, eps, phi, f, g);
        if (fg)
            *fg = g;
        return f;
    }
};

TEST_F(Deflections, CurvatureOfTheSlabStripUncrackedAndCracked) {
    Strip();
    float eps = 0.0f;
    const Curvature k30 = BERECHNE_KRUEMMUNG(1, 1, 30.0f, eps, 0.0f);
    EXPECT_NEAR(k30.as, 5.0f, 1e-6);
    // kappa = (1 − zeta)·kappa_I + zeta·kappa_II with zeta = 1 − 0.5·(19.333/30)².
    const double kI = 30.0 / kEI, kII = 1.3454e-2, zeta = 1.0 - 0.5 * (19.3333 / 30.0) * (19.3333 / 30.0);
    EXPECT_NEAR(kI, 1.4647e-3, 1e-3 * 1.4647e-3);
    EXPECT_NEAR(k30.load, (1 - zeta) * kI + zeta * kII, 1e-3 * 1.0964e-2);
    EXPECT_NEAR(k30.load, 1.0964e-2, 1e-3 * 1.0964e-2);
    EXPECT_EQ(k30.shrinkage, 0.0f);
    EXPECT_EQ(k30.total, k30.load);
    // Below Mcr: uncracked only.
    const Curvature k15 = BERECHNE_KRUEMMUNG(1, 1, 15.0f, eps, 0.0f);
    EXPECT_NEAR(k15.load, 7.324e-4, 1e-3 * 7.324e-4);
    // Shrinkage 0.0004, uncracked: alpha_e·eps·As·(d − (h − z))/I_I = 6.667·0.0004·5e-4·0.07/6.8273e-4.
    eps = -0.0004f;
    const Curvature s15 = BERECHNE_KRUEMMUNG(1, 1, 15.0f, eps, 0.0f);
    EXPECT_EQ(eps, 0.0004f); // written back as its absolute value
    EXPECT_NEAR(s15.shrinkage, 1.367e-4, 1e-3 * 1.367e-4);
    EXPECT_NEAR(s15.total, 7.324e-4 + 1.367e-4, 1e-3 * 8.69e-4);
    // All curvatures change sign with M (top steel equal to the bottom steel makes the section symmetric).
    Steel(5.0f);
    eps = 0.0004f;
    const Curvature up = BERECHNE_KRUEMMUNG(1, 1, 30.0f, eps, 0.0f);
    const Curvature down = BERECHNE_KRUEMMUNG(1, 1, -30.0f, eps, 0.0f);
    EXPECT_GT(up.load, 0.0f);
    EXPECT_GT(up.shrinkage, 0.0f);
    EXPECT_NEAR(down.load, -up.load, 1e-5 * up.load);
    EXPECT_NEAR(down.shrinkage, -up.shrinkage, 1e-4 * up.shrinkage);
    // No moment or no point: nothing.
    const Curvature none = BERECHNE_KRUEMMUNG(1, 1, 1e-5f, eps, 0.0f);
    EXPECT_EQ(none.total, 0.0f);
    EXPECT_EQ(BERECHNE_KRUEMMUNG(1, 0, 30.0f, eps, 0.0f).total, 0.0f);
    // A point without a section (no second moment, no lever arm) gives no curvature and no NaN downstream.
    DesignPointRecord broken = ReadTransferRecord(blk::STEUERUNG.IPKT1(1));
    broken.querArt = 0;
    std::fill(std::begin(broken.querWerte), std::end(broken.querWerte), 0.0f);
    broken.h = 0.0f;
    WriteTransferRecord(blk::STEUERUNG.IPKT1(1), broken);
    const Curvature k0 = BERECHNE_KRUEMMUNG(1, 1, 30.0f, eps, 0.0f);
    EXPECT_EQ(k0.load, 0.0f);
    EXPECT_EQ(k0.total, 0.0f);
    Moments([](float, int) { return 30.0f; });
    EXPECT_TRUE(std::isfinite(Dubii(0.0004f, 2.0f)));
}

// The strip at M = 30 kNm with creep φ = 2, C30/37 (Ecm 30000), by hand: DIN EN 1992-1-1 (7.20) Ec,eff = Ecm/(1 + φ)
// = 10000, αe = 20: x = 4.916 cm, σs = 390.6 MN/m², κII = 1.6162e-2; I_I = 66667·1.07 = 71333 cm⁴, κI = 4.2056e-3;
// ζ = 0.7923: κ = 1.3679e-2 1/m. DIN 1045-1 refers φ to Ec0m = Ecm/αi, αi = 0.8 + 0.2·38/88 = 0.8864:
// Ec,eff = 30000/(1 + 0.8864·2) = 10819.7, αe = 18.485: x = 4.757 cm, κII = 1.5897e-2, I_I = 70995 cm⁴,
// κI = 3.9055e-3, κ = 1.3407e-2 1/m. A SIA 262 position follows DIN 1045-1's method.
TEST_F(Deflections, KruemmungMitKriechenNachNorm) {
    Strip();
    const struct {
        int variant;
        float ecEff, kappa;
    } cases[] = {{2, 10000.0f, 1.3679e-2f}, {1, 10819.7f, 1.3407e-2f}, {3, 10819.7f, 1.3407e-2f}};
    for (const auto &c : cases) {
        blk::LASTSTEU.NORMVAR = c.variant;
        EXPECT_NEAR(EffectiveModulus(2.0f), c.ecEff, 0.1f) << c.variant;
        float eps = 0.0f;
        EXPECT_NEAR(BERECHNE_KRUEMMUNG(1, 1, 30.0f, eps, 2.0f).load, c.kappa, 1e-3f * c.kappa) << c.variant;
    }
}

// More steel never curves a section more under load: κ(M) falls with As at every moment, cracked or not, with
// creep, for either sign. (Shrinkage alone is restrained more by more steel, EN 1992-1-1 (7.21).)
TEST_F(Deflections, MehrStahlKruemmtNichtMehr) {
    Strip();
    for (const int variant : {1, 2}) {
        blk::LASTSTEU.NORMVAR = variant;
        for (const float m : {-40.0f, -25.0f, -10.0f, 5.0f, 15.0f, 19.0f, 20.0f, 25.0f, 40.0f}) {
            float last = std::numeric_limits<float>::infinity();
            for (const float as : {2.0f, 3.0f, 5.0f, 8.0f, 12.0f}) {
                for (int j = 1; j <= blk::SCHNITTWERTE.NPKT(1); ++j) {
                    const int r = blk::STEUERUNG.IPKT1(1) + j - 1;
                    DesignPointRecord rec = ReadTransferRecord(r);
                    rec.asUnten = rec.asResUnten = rec.asOben = rec.asResOben = as;
                    WriteTransferRecord(r, rec);
                }
                float eps = 0.0f;
                const float k = std::fabs(BERECHNE_KRUEMMUNG(1, 1, m, eps, 2.5f).total);
                EXPECT_LE(k, last * (1.0f + 1e-5f)) << variant << " M " << m << " As " << as;
                last = k;
            }
        }
    }
}

TEST_F(Deflections, UnitLoadMethodReproducesClosedForms) {
    Strip();
    struct Case {
        const char *name;
        std::function<float(float, int)> m;
        double expected; // m
    };
    const double q = 6.0, l = 5.0; // max moment 18.75 kNm stays below Mcr
    const Case cases[] = {
        {"constant 30 kNm, cracked: kappa L^2/8", [](float, int) { return 30.0f; }, 1.0964e-2 * 25.0 / 8.0},
        {"constant 15 kNm, uncracked: M L^2/(8 E I_I)", [](float, int) { return 15.0f; }, 15.0 * 25.0 / (8.0 * kEI)},
        {"uniform load, uncracked: 5qL^4/(384 E I_I)",
         [](float x, int) { return static_cast<float>(6.0 * x * (5.0 - x) / 2.0); },
         5.0 * q * std::pow(l, 4) / (384.0 * kEI)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Moments(c.m);
        EXPECT_NEAR(Dubii(), c.expected, 1e-3 * c.expected);
    }
    EXPECT_NEAR(Dubii(), 2.38398e-3, 2e-6); // the last case by hand: 2.38398 mm
}

// The same beam with more design points has the same deflection: the strip cracked over its middle (uniform load,
// 30 kNm at mid-span against Mcr 19.33 kNm) with points at tenths, with two more points between them (the ends of a
// zero-slope haunch) and with points at every fortieth. The moments follow the parabola between the points, and the
// curvature's jump at the cracking moment is found within a hundredth of the span.
TEST_F(Deflections, MorePointsOfTheSameBeamGiveTheSameDeflection) {
    const auto deflection = [&](std::vector<float> xs) {
        CloseAllUnits();
        std::vector<designtest::Point> pts;
        for (const float x : xs)
            pts.push_back({x});
        Beam({{5.0f, pts}});
        WriteRecords(100.0f, 20.0f, 3.0f, 2000.0f, 1);
        Steel(0.0f);
        Moments([](float x, int) { return 9.6f * x * (5.0f - x) / 2.0f; },
                [](float x) { return 6.0f * x * (5.0f - x) / 2.0f; });
        float fg = 0.0f;
        const float f = Dubii(0.0004f, 2.0f, &fg);
        return std::pair<float, float>{f, fg};
    };
    std::vector<float> tenths, haunch, fine;
    for (int k = 0; k <= 10; ++k)
        tenths.push_back(0.5f * static_cast<float>(k));
    haunch = tenths;
    haunch.insert(haunch.begin() + 2, {0.62f, 0.88f});
    for (int k = 0; k <= 40; ++k)
        fine.push_back(0.125f * static_cast<float>(k));
    const auto [f, fg] = deflection(tenths);
    ASSERT_GT(f, 0.0f);
    for (const auto &xs : {haunch, fine}) {
        const auto [f2, fg2] = deflection(xs);
        EXPECT_NEAR(f2, f, 0.003f * f) << xs.size();
        EXPECT_NEAR(fg2, fg, 0.003f * fg) << xs.size();
    }
}

TEST_F(Deflections, EndSpringsAddNothingAndTheLaterEqualCombinationWins) {
    Strip();
    // Constant 15 kNm and a unit-load moment of 1 at the ends: the spring adds 0.999·M·1/c_phi at each end.
    Moments([](float, int) { return 15.0f; });
    Analysis().endMoments = [](int, int, float &l, float &r) { l = r = 1.0f; };
    // The deflection relative to the chord takes the unit load on the simple span: restraint enters through the
    // moments only, so neither the unit-load case's end moments nor end springs add a term.
    const float plain = 15.0f * 25.0f / (8.0f * kEI);
    EXPECT_NEAR(Dubii(), plain, 1e-3 * plain);
    blk::STEUERUNG.CMY(1) = 1000.0f;
    blk::STEUERUNG.CMY(2) = 1.0f;
    EXPECT_NEAR(Dubii(), plain, 1e-3 * plain);
    // Two combinations with opposite deflections of equal size: the later one is kept; f_g the permanent loads'.
    blk::STEUERUNG.CMY(1) = 0.0f;
    blk::KOMBTAB.ART(2) = 5;
    Moments([](float, int k) { return k == 1 ? 15.0f : -15.0f; }, [](float) { return 15.0f; });
    Analysis().endMoments = [](int, int, float &l, float &r) { l = r = 0.0f; };
    Steel(5.0f); // symmetric section: the hogging combination deflects as much as the sagging one
    Moments([](float, int k) { return k == 1 ? 15.0f : -15.0f; }, [](float) { return 15.0f; });
    float fg = 0.0f;
    const float f = Dubii(0.0f, 0.0f, &fg);
    EXPECT_LT(f, 0.0f);
    EXPECT_NEAR(fg, -f, 1e-4 * fg);
}

TEST_F(Deflections, StateIIRelativeToTheChordOfItsSupports) {
    // Two 5 m spans, points at tenths, the slab strip; the unit-load case of span 2 as on a continuous beam
    // (support moment -3L/32 at the middle support). The deflection of span 2 relative to its chord depends on its
    // own curvatures only: a constant 15 kNm (uncracked) gives kappa·L²/8 whatever span 1 or the supports do.
    std::vector<designtest::Point> pts;
    for (int k = 0; k <= 10; ++k)
        pts.push_back({0.5f * static_cast<float>(k)});
    Beam({{5.0f, pts}, {5.0f, pts}});
    WriteRecords(100.0f, 20.0f, 3.0f, 2000.0f, 1);
    Steel(0.0f);
    auto &a = Analysis();
    a.kombMg = [](int, int) { return 0.0f; };
    a.endMoments = [](int i, int, float &l, float &r) {
        l = i == 2 ? -15.0f / 32.0f : 0.0f;
        r = i == 1 ? -15.0f / 32.0f : 0.0f;
    };
    a.feldMx = [](int, int lc, float ml, float mr, float l, float x) {
        return ml + (mr - ml) * x / l + (lc == 44 ? (x <= l / 2 ? x / 2 : (l - x) / 2) : 0.0f);
    };
    // Span 1 hogs (a settled middle support would bend it so); span 2 carries a constant sagging 15 kNm.
    a.kombMx = [](int i, int, std::string_view, int) { return i == 1 ? -12.0f : 15.0f; };
    float f = 0.0f, fg = 0.0f;
    BERECHNE_DUBII(2, 6, 0.0f, 0.0f, f, fg);
    const double sag = 15.0 * 25.0 / (8.0 * kEI);
    EXPECT_NEAR(f, sag, 1e-3 * sag);
}

TEST_F(Deflections, StateIIOfACantileverRelativeToTheAdjacentSpansChord) {
    // A cantilever of a = 2.5 m to the right of support 2 of a 5 m span, tip load P = 4 kN: M = -P·(a - x) on the
    // cantilever, -10·x/5 in span 1; below Mcr, no top steel, so EI = Ecm·I_c = 3e7 · 66667e-8. Relative to the
    // extension of span 1's chord the tip deflects P·a³/(3EI) = 1.0417 mm from the cantilever's own bending plus
    // the support's rotation P·a·L/(3EI) times a = 2.0833 mm: 3.125 mm. A settlement of either support does not
    // enter (it bends nothing).
    std::vector<designtest::Point> pts, tip;
    for (int k = 0; k <= 10; ++k)
        pts.push_back({0.5f * static_cast<float>(k)});
    for (int k = 0; k <= 10; ++k)
        tip.push_back({0.25f * static_cast<float>(k)});
    Beam({{5.0f, pts}, {2.5f, tip}});
    blk::STEUERUNG.CZ(3) = 0.0f;
    WriteRecords(100.0f, 20.0f, 3.0f, 2000.0f, 1);
    Steel(0.0f);
    auto &a = Analysis();
    a.kombMg = [](int, int) { return 0.0f; };
    a.feldMx = [](int, int, float ml, float mr, float l, float x) { return ml + (mr - ml) * x / l; };
    a.endMoments = [](int i, int, float &l, float &r) {
        l = 0.0f;
        r = i == 1 ? -2.5f : 0.0f;
    };
    a.kombMx = [](int i, int p, std::string_view, int) {
        const float x = blk::SCHNITTWERTE.XPKT(i, p);
        return i == 1 ? -10.0f * x / 5.0f : -4.0f * (2.5f - x);
    };
    float f = 0.0f, fg = 0.0f;
    BERECHNE_DUBII(2, 11, 0.0f, 0.0f, f, fg);
    const double ei = 3.0e7 * 66666.7e-8;
    const double own = 4.0 * std::pow(2.5, 3) / (3.0 * ei), rotation = 4.0 * 2.5 * 5.0 / (3.0 * ei) * 2.5;
    EXPECT_NEAR(own, 1.0417e-3, 1e-6);
    EXPECT_NEAR(own + rotation, 3.125e-3, 1e-6);
    EXPECT_NEAR(f, own + rotation, 1e-3 * (own + rotation));
    // A cantilever beyond a span free at its far end has no chord to extend: the tangent at its support.
    blk::STEUERUNG.CZ(1) = 0.0f;
    BERECHNE_DUBII(2, 11, 0.0f, 0.0f, f, fg);
    EXPECT_NEAR(f, own, 1e-3 * own);
}

TEST_F(Deflections, StiffnessFactorLimitsItsArguments) {
    struct Case {
        float r, alphaRho, rAfter;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Case c :
         {Case{-0.5f, 0.1f, 0.0f}, Case{1.7f, 0.1f, 1.0f}, Case{nan, 0.1f, 0.0f}, Case{0.4f, 0.1f, 0.4f}}) {
        float r = c.r;
        KEHRWERT_K(r, c.alphaRho);
        EXPECT_EQ(r, c.rAfter);
    }
    // alpha·rho above 0.3 counts as 0.3; r = 0 gives k_b, r = 1 gives k_a.
    float r0 = 0.0f, r1 = 1.0f, big = 0.0f;
    EXPECT_NEAR(KEHRWERT_K(r0, 0.0f), 8.802088f, 1e-5);
    EXPECT_NEAR(KEHRWERT_K(r1, 0.0f), 8.029036f, 1e-5);
    EXPECT_EQ(KEHRWERT_K(big, 0.9f), KEHRWERT_K(r0, 0.3f));
}

// The chapter: texts of the row, the summary maxima and the switches.
class DeflectionChapter : public Deflections {
protected:
    DeflectionChapter() {
        Strip();
        Moments([](float, int) { return 15.0f; }, [](float) { return 15.0f; });
        for (int q = 1; q <= 11; ++q)
            blk::SCHNITTWERTE.WMAXP(1, q) = q == 6 ? -0.0040495f : -0.001f;
        // The same line as load case 1 of the one deflection combination, at rest on its supports.
        for (int q = 1; q <= 11; ++q)
            blk::EXTREMWERTE.WLF(1, q, 1) = q == 6 ? -0.0040495f : (q == 1 || q == 11 ? 0.0f : -0.001f);
        auto &kt = blk::KOMBTAB;
        blk::EINWIRKUNG.NKOMB = 1;
        kt.ANZ(1) = 1;
        kt.LF(1, 1) = 1;
        kt.GA_O(1, 1) = kt.GA_U(1, 1) = kt.KSI(1, 1) = 1.0f;
        blk::STEUERUNG.PROTVERFORMUNG = 1;
        blk::NACHWEISE.ZUSTANDI = 1;
        blk::NACHWEISE.ZUSTANDII = 1;
        blk::NACHWEISE.PHI = 0.0f;
        blk::NACHWEISE.EPS = 0.0f;
    }
};

TEST_F(DeflectionChapter, RowTextsAndMaxima) {
    TRAVDUBI();
    EXPECT_EQ(Ids(), (std::vector<int>{370, 371, 372, 373, 380, 374, 375, 376, 377, 378, 379}));
    const auto rows = Lines(379);
    ASSERT_EQ(rows.size(), 1u);
    // f_I −4.05 mm at 2.5 m; f_II = f_II,g = 2.289 mm (same moments): L/f_II = 2184.7 truncated and left-aligned,
    // the last ratio " -       ".
    // f_II has its own position, its unit load's at mid-span.
    EXPECT_EQ(rows[0].values, (std::vector<std::string>{"1", "2.5000", "   -4.05", " 2.500", "    2.29", "2184     ",
                                                        "    2.29", "    0.00", " -       "}));
    EXPECT_NEAR(blk::NACHWEISE.FMAXZUSTANDI, 4.0495f, 1e-4);
    EXPECT_NEAR(blk::NACHWEISE.FMAXZUSTANDII, 2.2886f, 2e-3);
}

// f_II under the quasi-permanent loads against l/250 = 20.00 mm of the 5 m span: 2.29 mm passes; a constant 30 kNm
// cracks the strip, f_II = κ L²/8 = 1.0964e-2 · 25/8 = 34.26 mm, which is noted with the span, marked on the row and
// kept with its span for the summary. Under the rare combinations the limit does not apply.
TEST_F(DeflectionChapter, DeflectionOverL250IsSaid) {
    TRAVDUBI();
    EXPECT_TRUE(FailedChecks().empty());
    EXPECT_EQ(blk::NACHWEISE.FMAXFELDII, 1);

    Moments([](float, int) { return 30.0f; }, [](float) { return 30.0f; });
    for (const int lastkomb : {0, 1}) {
        ClearFailedChecks();
        lines.clear();
        blk::NACHWEISE.LASTKOMB = lastkomb;
        blk::KOMBTAB.ART(1) = lastkomb == 1 ? 3 : 5;
        TRAVDUBI();
        ASSERT_EQ(Lines(379).size(), 1u);
        EXPECT_EQ(Lines(379)[0].values[4], "   34.26");
        if (lastkomb == 1) {
            EXPECT_TRUE(FailedChecks().empty());
            continue;
        }
        ASSERT_EQ(FailedChecks().size(), 1u);
        EXPECT_EQ(FailedCheckLine(FailedChecks()[0]),
                  "Durchbiegung im Zustand II über l/250 (nach DIN 1045-1): Feld 1, x = 2.50 m (34.26 mm > 20.00 mm), "
                  "an 1 Stelle");
        EXPECT_EQ(Lines(379)[0].footnote,
                  " Durchbiegung im Zustand II über l/250 (nach DIN 1045-1): 34.26 mm > 20.00 mm");
    }
}

TEST_F(DeflectionChapter, SwitchesDecideWhatIsComputedAndWritten) {
    // State II off: its columns show dashes; f_II is 0.
    blk::NACHWEISE.ZUSTANDII = 0;
    blk::NACHWEISE.LASTKOMB = 1;
    blk::KOMBTAB.ART(1) = 3; // the rare combination for "lastkomb" 1
    TRAVDUBI();
    EXPECT_EQ(Lines(381).size(), 1u); // "selten"
    EXPECT_EQ(Lines(379)[0].values, (std::vector<std::string>{"1", "2.5000", "   -4.05", "   -  ", "   -    ",
                                                              " -       ", "   -    ", "   -    ", " -       "}));
    EXPECT_EQ(blk::NACHWEISE.FMAXZUSTANDII, 0.0f);

    // No table, state II on: computed, only the head (crack control on) is written.
    lines.clear();
    blk::NACHWEISE.ZUSTANDII = 1;
    blk::NACHWEISE.LASTKOMB = 0;
    blk::KOMBTAB.ART(1) = 5;
    blk::STEUERUNG.PROTVERFORMUNG = 0;
    blk::STEUERUNG.PROTRISSENACHWEIS = 1;
    TRAVDUBI();
    EXPECT_EQ(Ids(), (std::vector<int>{370, 371, 372}));
    EXPECT_NEAR(blk::NACHWEISE.FMAXZUSTANDII, 2.2886f, 2e-3);

    // Everything off: nothing written, the maxima stay.
    lines.clear();
    blk::STEUERUNG.PROTRISSENACHWEIS = 0;
    blk::NACHWEISE.ZUSTANDI = blk::NACHWEISE.ZUSTANDII = 0;
    blk::NACHWEISE.FMAXZUSTANDI = 7.0f;
    TRAVDUBI();
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(blk::NACHWEISE.FMAXZUSTANDI, 7.0f);
    EXPECT_NEAR(blk::NACHWEISE.FMAXZUSTANDII, 2.2886f, 2e-3);
}

TEST_F(DeflectionChapter, StateIRelativeToTheSupportsWithEitherSign) {
    // Load case 1 on the 5 m span: a sag s·4x(L − x)/L² on top of a support movement. The row shows the sag
    // relative to the chord (a cantilever: to the tangent at its support), downward or upward, where it is largest.
    const float L = 5.0f;
    const struct {
        const char *name;
        float sag, left, right;
        bool freeLeft;
        const char *x, *fI;
        float tip = 0.0f;
    } cases[] = {
        {"settled right support", 0.001f, 0.0f, 0.004f, false, "2.5000", "    1.00"},
        {"both supports sprung", 0.0015f, 0.002f, 0.006f, false, "2.5000", "    1.50"},
        {"upward", -0.003f, 0.0f, 0.001f, false, "2.5000", "   -3.00"},
        // A cantilever free at the left under a tip load, its right support settled 1 mm and rotated so that the
        // free end would lift 3 mm: relative to the support's tangent the tip deflects P·a³/(3EI) = 2 mm.
        {"cantilever", 0.0f, -0.002f, 0.001f, true, "0.0000", "    2.00", 0.002f},
        {"cantilever lifting", 0.0f, 0.004f, 0.001f, true, "0.0000", "   -1.50", -0.0015f},
    };
    for (const auto &c : cases) {
        lines.clear();
        blk::STEUERUNG.CZ(1) = c.freeLeft ? 0.0f : 1.0e10f;
        blk::STEUERUNG.CZ(2) = 1.0e10f;
        for (int q = 1; q <= 11; ++q) {
            const float x = blk::SCHNITTWERTE.XPKT(1, q);
            const float xi = L - x; // from the support of the cantilever
            blk::EXTREMWERTE.WLF(1, q, 1) = c.sag * 4.0f * x * (L - x) / (L * L) + c.left + (c.right - c.left) * x / L +
                                            c.tip * xi * xi * (3.0f * L - xi) / (2.0f * L * L * L);
        }
        // A point of an extreme span moment has no deflection of its own: passed over.
        blk::EXTREMWERTE.PKTART(1, 3)(6) = '1';
        blk::EXTREMWERTE.WLF(1, 3, 1) = -0.05f;
        TRAVDUBI();
        const auto rows = Lines(379);
        ASSERT_EQ(rows.size(), 1u) << c.name;
        EXPECT_EQ(rows[0].values[1], c.x) << c.name;
        EXPECT_EQ(rows[0].values[2], c.fI) << c.name;
        // f_II at its own position: mid-span, or the cantilever's free end.
        EXPECT_EQ(rows[0].values[3], c.freeLeft ? " 0.000" : " 2.500") << c.name;
    }
}

// A span of 4.0 m and a cantilever of 2.5 m, 30/60 (I = 0.0054 m⁴), Ecm 28300: EI = 152820 kNm². Load case 1:
// g = 20 kN/m on both, load case 2: q = 10 kN/m on the cantilever, quasi-permanent with ψ2 = 0.3. By hand, with
// the support moment M_B = −p_c·c²/2 and the rotation of support B θ_B = (−p_s·L³/24 − M_B·L/3)/EI, the tip moves
// relative to the extension of the span's chord by θ_B·c + p_c·c⁴/(8EI): load case 1 172.656/EI, load case 2
// 152.995/EI, together 218.555/EI = 1.4302 mm; relative to the support's tangent it would be 0.735 mm.
class CantileverDeflection : public DeflectionChapter {
protected:
    static constexpr float kL = 4.0f, kC = 2.5f, kStiffness = 152820.0f;

    CantileverDeflection() {
        std::vector<designtest::Point> span, tip;
        for (int k = 0; k <= 32; ++k)
            span.push_back({0.125f * static_cast<float>(k)});
        for (int k = 0; k <= 20; ++k)
            tip.push_back({0.125f * static_cast<float>(k)});
        CloseAllUnits();
        Beam({{kL, span}, {kC, tip}});
        blk::STEUERUNG.CZ(3) = 0.0f;
        WriteRecords(30.0f, 60.0f, 5.0f, 1800.0f, 2);
        // Uncracked throughout, the concrete section alone: EI = Ecm·I_c.
        blk::QUERMATE.ECM = 28300.0f;
        blk::QUERMATE.FCTM = 100.0f;
        for (int i = 1; i <= 2; ++i)
            for (int j = 1; j <= blk::SCHNITTWERTE.NPKT(i); ++j) {
                const int r = blk::STEUERUNG.IPKT1(i) + j - 1;
                DesignPointRecord rec = ReadTransferRecord(r);
                rec.asUnten = rec.asOben = 5.0f;
                rec.asResUnten = rec.asResOben = 0.0f;
                WriteTransferRecord(r, rec);
            }
        auto &kt = blk::KOMBTAB;
        kt.ANZ(1) = 2;
        kt.LF(2, 1) = 2;
        kt.GA_O(2, 1) = 1.0f;
        kt.GA_U(2, 1) = 0.0f;
        kt.KSI(2, 1) = 0.3f;
        auto &a = Analysis();
        a.kombMx = [](int i, int p, std::string_view, int) { return Moment(i, blk::SCHNITTWERTE.XPKT(i, p), 23.0f); };
        a.kombMg = [](int i, int p) { return 1.35f * Moment(i, blk::SCHNITTWERTE.XPKT(i, p), 20.0f); };
    }
    // Moment with g = 20 on the span and p on the cantilever.
    static float Moment(int span, float x, float p) {
        const float mB = -p * kC * kC / 2.0f;
        return span == 1 ? 20.0f * x * (kL - x) / 2.0f + mB * x / kL : -p * (kC - x) * (kC - x) / 2.0f;
    }
    // Deflection (m, downwards) with p_s on the span, p_c on the cantilever and a settlement sB of support B.
    static float W(int span, float x, float ps, float pc, float sB) {
        const float mB = -pc * kC * kC / 2.0f;
        if (span == 1)
            return (ps * x * (kL * kL * kL - 2.0f * kL * x * x + x * x * x) / 24.0f +
                    mB * x * (kL * kL - x * x) / (6.0f * kL)) /
                       kStiffness +
                   sB * x / kL;
        const float thetaB = (-ps * kL * kL * kL / 24.0f - mB * kL / 3.0f) / kStiffness;
        return thetaB * x + pc * x * x * (6.0f * kC * kC - 4.0f * kC * x + x * x) / (24.0f * kStiffness) +
               sB * (1.0f + x / kL);
    }
    void SetDeflections(float sB) {
        for (int i = 1; i <= 2; ++i)
            for (int q = 1; q <= blk::SCHNITTWERTE.NPKT(i); ++q) {
                const float x = blk::SCHNITTWERTE.XPKT(i, q);
                blk::EXTREMWERTE.WLF(i, q, 1) = W(i, x, 20.0f, 20.0f, sB);
                blk::EXTREMWERTE.WLF(i, q, 2) = W(i, x, 0.0f, 10.0f, 0.0f);
                blk::SCHNITTWERTE.WMAXP(i, q) = W(i, x, 20.0f, 23.0f, sB);
            }
    }
};

TEST_F(CantileverDeflection, TipRelativeToTheExtensionOfTheSpansChord) {
    EXPECT_NEAR((172.656f + 0.3f * 152.995f) / kStiffness, 1.4302e-3f, 1e-6f);
    // A settled support B moves the cantilever as a rigid body: no change.
    for (const float settlement : {0.0f, 0.005f}) {
        lines.clear();
        SetDeflections(settlement);
        TRAVDUBI();
        const auto rows = Lines(379);
        ASSERT_EQ(rows.size(), 2u);
        // f_I at the tip, f_II at the unit load at the tip: 1.43 mm both.
        EXPECT_EQ(rows[1].values[1], "2.5000") << settlement;
        EXPECT_EQ(rows[1].values[2], "    1.43") << settlement;
        EXPECT_EQ(rows[1].values[3], " 2.500") << settlement;
        EXPECT_EQ(rows[1].values[4], "    1.43") << settlement;
    }
    EXPECT_NEAR(blk::NACHWEISE.FMAXZUSTANDI, 1.4302f, 0.002f);
    EXPECT_NEAR(blk::NACHWEISE.FMAXZUSTANDII, 1.4302f, 0.005f);
}

TEST_F(CantileverDeflection, ATipLiftedByTheSpansLoadKeepsItsSign) {
    // g on the span only (no load on the cantilever): θ_B = −20·4³/(24 EI) lifts the tip by 53.333·2.5/EI =
    // 0.8725 mm.
    for (int i = 1; i <= 2; ++i)
        for (int q = 1; q <= blk::SCHNITTWERTE.NPKT(i); ++q) {
            const float x = blk::SCHNITTWERTE.XPKT(i, q);
            blk::EXTREMWERTE.WLF(i, q, 1) = W(i, x, 20.0f, 0.0f, 0.0f);
            blk::EXTREMWERTE.WLF(i, q, 2) = 0.0f;
        }
    blk::NACHWEISE.ZUSTANDII = 0;
    TRAVDUBI();
    const auto rows = Lines(379);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].values[1], "2.5000");
    EXPECT_EQ(rows[1].values[2], "   -0.87");
}

} // namespace
