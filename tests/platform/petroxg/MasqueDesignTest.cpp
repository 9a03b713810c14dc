// Biaxial design (CalcBEMEMASQUE) against hand calculations, the uniaxial design and the symmetries of the sections.
//
// Oracles (eps_c2 2.0, eps_cu2 3.5, eps_su 25, fyd 434.8, eps_yd 2.174 ‰, fcd 17):
// - Known capacity by strain compatibility: 30/60, four bars of 5 cm² at covers 5, N = 0. With eps_s = 25 ‰ and
//   eps_c = -3.40 ‰: x = 55 * 3.40 / 28.40 = 6.59 cm; alpha_R = 1 - 2 / (3 * 3.40) = 0.804, Fc = 0.804 * 30 *
//   6.59 * 1.7 = 270 kN at k_a x = 0.414 * 6.59 = 2.73 cm; the top bars at -0.82 ‰ carry 10 * 0.82 * 20 = 164 kN;
//   the bottom bars 434.8 kN: N = 0 and My = 0.25 * (434.8 + 164) + 0.2727 * 270 = 223.4 kNm.
// - The search stops with lambda in [1, 1.001], so areas are checked to 0.5 %.
#include "tests/platform/petroxg/MasqueRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>

// A namespace of its own: the test programs compile their sources in batches.
namespace masque_design_test {

using namespace masquetest;

namespace {

constexpr double kArea = 0.005; // areas, relative

#define EXPECT_REL(actual, expected, rel) EXPECT_NEAR((actual), (expected), (rel)*std::abs(expected))

void expectRayCapacity(const PXG_MasqueOut &out) {
    EXPECT_GE(out.m2, 1.0F);
    EXPECT_LE(out.m2, 1.001F);
}

TEST(MasqueDesign, KnownCapacityOfFourBars) {
    const PXG_MasqueOut out = call(withAction(record(1, {30, 60}), 0.0, 223.5, 0.0));
    ASSERT_EQ(out.status, 0);
    EXPECT_REL(out.As, 20.0, kArea);
    expectRayCapacity(out);
    EXPECT_NEAR(out.m8, 6.59, 0.03);  // x, cm
    EXPECT_NEAR(out.m5, -3.40, 0.02); // top fibre
    EXPECT_NEAR(out.m7, 25.0, 1e-4);  // bottom bars at the steel limit
    EXPECT_NEAR(out.m6, -0.82, 0.01); // top bars
    EXPECT_EQ(out.m3, 0.0F);          // neutral axis horizontal, compression above it
    EXPECT_NEAR(out.Ac, 0.18, 1e-7);
    EXPECT_REL(out.rho, 100.0 * out.As / 1800.0, 1e-6);
    EXPECT_EQ(out.iterations > 0, true);
}

TEST(MasqueDesign, UniaxialMomentMatchesBiegeCalc) {
    // The top bars lie at the neutral axis (x = 5.0 cm at eps_c -2.5 ‰), so half of the four bars is the bottom
    // layer of the uniaxial design.
    PXG_BiegeIn bending;
    std::memset(&bending, 0, sizeof bending);
    bending.iNorm = PXG_CODE_EC2;
    bending.Med = 100.0F;
    bending.fcd = 17.0F;
    bending.fyd = 434.8F;
    bending.Es = 200000.0F;
    bending.eps_su = 25.0F;
    bending.eps_cu = 3.5F;
    bending.typ = 1;
    bending.quer[0] = 30.0F;
    bending.quer[1] = 60.0F;
    bending.d1 = bending.d2 = 5.0F;
    PXG_BiegeOut uniaxial;
    ASSERT_EQ(BiegeCalc(&bending, &uniaxial), 0);
    ASSERT_EQ(uniaxial.As_o, 0.0F);
    for (double my : {100.0, -100.0}) {
        const PXG_MasqueOut out = call(withAction(record(1, {30, 60}), 0.0, my, 0.0));
        ASSERT_EQ(out.status, 0);
        EXPECT_REL(out.As / 2.0, uniaxial.As_u, 0.01) << my;
        EXPECT_NEAR(out.m6, 0.0, 0.05) << my;
        EXPECT_NEAR(out.m8, 5.0, 0.1) << my;
        EXPECT_EQ(out.m3, my > 0.0 ? 0.0F : 180.0F) << my; // the compressed edge: top, bottom
    }
}

TEST(MasqueDesign, SquareGivesOneAreaForMirroredAndSwappedMoments) {
    const PXG_MasqueIn square = record(1, {40, 40});
    const PXG_MasqueOut base = call(withAction(square, -200.0, 100.0, 60.0));
    ASSERT_EQ(base.status, 0);
    const double variants[][2] = {{60.0, 100.0}, {-100.0, 60.0}, {100.0, -60.0}, {-60.0, -100.0}};
    for (const auto &m : variants) {
        const PXG_MasqueOut out = call(withAction(square, -200.0, m[0], m[1]));
        ASSERT_EQ(out.status, 0);
        EXPECT_REL(out.As, base.As, kArea) << m[0] << " " << m[1];
        EXPECT_NEAR(out.m5, base.m5, 0.01);
        EXPECT_NEAR(out.m8, base.m8, 0.05);
    }
    // At 45° the neutral axis runs parallel to a diagonal; the compression zone lies left of its direction.
    const double diagonals[][3] = {
        {100.0, 100.0, 45.0}, {100.0, -100.0, -45.0}, {-100.0, 100.0, 135.0}, {-100.0, -100.0, -135.0}};
    for (const auto &d : diagonals) {
        const PXG_MasqueOut diagonal = call(withAction(square, 0.0, d[0], d[1]));
        ASSERT_EQ(diagonal.status, 0);
        EXPECT_NEAR(diagonal.m3, d[2], 1e-3);
        EXPECT_REL(diagonal.As, call(withAction(square, 0.0, 100.0, 100.0)).As, kArea);
        expectRayCapacity(diagonal);
    }
}

TEST(MasqueDesign, HexagonGivesOneAreaForSignChanges) {
    const PXG_MasqueIn hexagon = record(6, {25});
    const PXG_MasqueOut base = call(withAction(hexagon, -300.0, 100.0, 50.0));
    ASSERT_EQ(base.status, 0);
    EXPECT_REL(base.Ac, 1.5 * std::sqrt(3.0) * 625.0 / 1e4, 1e-6);
    for (const auto &m : {std::pair{-100.0, 50.0}, std::pair{100.0, -50.0}, std::pair{-100.0, -50.0}}) {
        const PXG_MasqueOut out = call(withAction(hexagon, -300.0, m.first, m.second));
        ASSERT_EQ(out.status, 0);
        EXPECT_REL(out.As, base.As, kArea);
    }
}

TEST(MasqueDesign, CircleIsIndependentOfTheMomentDirection) {
    const PXG_MasqueIn circle = record(7, {40});
    const PXG_MasqueOut base = call(withAction(circle, -300.0, 150.0, 0.0));
    ASSERT_EQ(base.status, 0);
    for (int k = 1; k < 48; ++k) {
        const double a = k * 7.5 * std::numbers::pi / 180.0;
        const PXG_MasqueOut out = call(withAction(circle, -300.0, 150.0 * std::cos(a), 150.0 * std::sin(a)));
        ASSERT_EQ(out.status, 0) << k;
        EXPECT_REL(out.As, base.As, kArea) << k;
        // Partly compressed: Brix's equivalent rectangle reads the compression depth from m5 < 0 < m7.
        EXPECT_LT(out.m5 * out.m7, 0.0F) << k;
        EXPECT_GT(out.m8, 0.0F) << k;
        EXPECT_LT(out.m8, 40.0F) << k;
    }
}

TEST(MasqueDesign, SearchStartChangesNothing) {
    // rho0 only starts the search: from below, from above and beyond the largest ratio the same area results.
    const PXG_MasqueIn t = withAction(record(2, {100, 15, 30, 45, 0}), -500.0, 300.0, 80.0);
    const PXG_MasqueOut base = call(t);
    ASSERT_EQ(base.status, 0);
    for (float rho0 : {-1.0F, 0.0F, 0.2F, 2.0F, 8.0F, 50.0F}) {
        PXG_MasqueIn in = t;
        in.rho0 = rho0;
        const PXG_MasqueOut out = call(in);
        ASSERT_EQ(out.status, 0) << rho0;
        EXPECT_REL(out.As, base.As, kArea) << rho0;
        expectRayCapacity(out);
    }
}

TEST(MasqueDesign, NotCarriedAtTheLargestRatio) {
    for (float rhoMax : {0.0F, 4.0F, 8.0F}) {
        PXG_MasqueIn in = withAction(record(1, {30, 60}), 0.0, 2000.0, 0.0);
        in.rho_max = rhoMax;
        const PXG_MasqueOut out = call(in);
        ASSERT_EQ(out.status, 3) << rhoMax;
        const double limit = rhoMax > 0.0F ? rhoMax : 10.0;
        EXPECT_REL(out.As, 1800.0 * limit / 100.0, 1e-6);
        // quarnDINr's area for status 3: out8 * in264 * 100.
        if (rhoMax > 0.0F) {
            EXPECT_REL(out.Ac * in.rho_max * 100.0, out.As, 1e-6);
        }
        EXPECT_GT(out.m2, 0.0F);
        EXPECT_LT(out.m2, 1.0F);
        EXPECT_REL(out.rho, limit, 1e-6);
    }
}

TEST(MasqueDesign, ConcreteAloneCarriesACompression) {
    PXG_MasqueIn in = withAction(record(1, {30, 60}), -1000.0, 10.0, 0.0);
    const PXG_MasqueOut quarn = call(in);
    EXPECT_EQ(quarn.status, 6);
    EXPECT_EQ(quarn.As, 0.0F);
    EXPECT_GT(quarn.m2, 1.0F);
    EXPECT_EQ(quarn.m8, 60.0F); // fully compressed: the full depth
    in.caller_brix = 1;
    const PXG_MasqueOut brix = call(in);
    EXPECT_EQ(brix.status, 0);
    EXPECT_EQ(brix.As, 0.0F);
    // A tension or a pure moment always needs steel.
    for (const auto &a : {std::pair{100.0, 10.0}, std::pair{0.0, 10.0}}) {
        const PXG_MasqueOut out = call(withAction(record(1, {30, 60}), a.first, a.second, 0.0));
        EXPECT_EQ(out.status, 0);
        EXPECT_GT(out.As, 0.0F);
    }
}

TEST(MasqueDesign, PureAxialForces) {
    // Tension: As fyd = N. Compression: Ac fcd + As fyd(eps_c2) = |N| with the bars at 2.0 ‰ (400 MN/m²).
    const PXG_MasqueOut tension = call(withAction(record(1, {30, 60}), 500.0, 0.0, 0.0));
    ASSERT_EQ(tension.status, 0);
    EXPECT_REL(tension.As, 500.0 / 43.48, kArea);
    const PXG_MasqueOut compression = call(withAction(record(1, {30, 60}), -4000.0, 0.0, 0.0));
    ASSERT_EQ(compression.status, 0);
    EXPECT_REL(compression.As, (4000.0 - 1800.0 * 1.7) / (2.0 / 2.174 * 43.48), kArea);
    EXPECT_NEAR(compression.m5, -2.0, 1e-5);
    EXPECT_NEAR(compression.m7, -2.0, 1e-5);
}

TEST(MasqueDesign, TensionThroughTheCentroidOfUnsymmetricBars) {
    // I-section 60/15 over a web 20/50 over 40/20: centroid 122750 / 2700 = 45.463 cm above the bottom, top bars
    // 34.537 above it, bottom bars 40.463 below. A tension without moment needs the bar forces to pass through the
    // centroid: top bars at fyd (at eps_su), bottom bars at fyd * 34.537 / 40.463, so As = 2 N / (fyd (1 +
    // 34.537 / 40.463)). A moment of 1/1000 of N * 1 m moves the result by less than 0.5 %.
    const PXG_MasqueIn section = record(4, {60, 15, 0, 20, 50, 40, 20, 0});
    const double expected = 2.0 * 1436.24 / 43.48 / (1.0 + 34.537 / 40.463);
    for (const auto &m : {std::pair{0.0, 0.0}, std::pair{0.368, 0.83}, std::pair{-1.4, 0.0}}) {
        for (float rho0 : {0.01F, 6.0F}) {
            PXG_MasqueIn in = withAction(section, 1436.24, m.first, m.second);
            in.rho0 = rho0;
            const PXG_MasqueOut out = call(in);
            ASSERT_EQ(out.status, 0) << m.first << " " << rho0;
            EXPECT_REL(out.As, expected, kArea) << m.first << " " << rho0;
            EXPECT_NEAR(out.m7, 25.0, 1e-3);  // the top bars at the steel limit
            EXPECT_NEAR(out.m6, 1.856, 0.02); // the bottom bars, least tensioned, at 34.537 / 40.463 * 2.174
            EXPECT_EQ(out.m8, 0.0F);          // no compression
        }
    }
}

TEST(MasqueDesign, SmallEccentricityOnTheConcreteAlone) {
    // Compressions well below the squash load Ac fcd with small moments: the concrete carries them, from any start
    // of the search and for exponents other than 2.
    struct Case {
        PXG_MasqueIn section;
        double n, my, mz;
        float exponent;
    };
    const Case cases[] = {
        {record(1, {30, 60}), -1000.0, 10.0, 5.0, 2.0F},
        {record(2, {100, 15, 30, 45, 0}), -434.02, -2.04, 0.69, 1.6275F},
        {record(2, {30, 40, 80, 15, 10}), -2189.67, -13.77, -6.32, 1.43F},
        {record(6, {25}), -1500.0, 12.0, -20.0, 2.0F},
        {record(7, {40}), -1500.0, 0.5, 25.0, 1.75F},
    };
    for (const Case &c : cases) {
        for (float rho0 : {0.01F, 2.8F, 6.8F}) {
            PXG_MasqueIn in = withAction(c.section, c.n, c.my, c.mz);
            in.n_parabola = c.exponent;
            in.rho0 = rho0;
            const PXG_MasqueOut out = call(in);
            EXPECT_EQ(out.status, 6) << c.section.typ << " " << rho0;
            EXPECT_EQ(out.As, 0.0F);
            EXPECT_GT(out.m2, 1.0F);
        }
    }
}

TEST(MasqueDesign, RetryLoopOfTheCallerReachesADesign) {
    // A flange 7.35 m deep on a 30/45 web under tension and moments: the plane search may fail from a start. The
    // answer 4 then carries the area at the largest ratio, and the caller's loop (start 0.01, + 0.1 per call while
    // below the limit 9) ends with a design.
    PXG_MasqueIn in = withAction(record(2, {100, 734.98F, 30, 45, 0}), 729.174, 200.0, -30.0);
    in.rho_max = 9.0F;
    PXG_MasqueOut out;
    int calls = 0;
    for (float rho0 = 0.01F; rho0 < in.rho_max; rho0 += 0.1F) {
        in.rho0 = rho0;
        out = call(in);
        ++calls;
        if (out.status != 4)
            break;
        EXPECT_REL(out.As, out.Ac * 1e4 * 0.09, 1e-6);
        EXPECT_EQ(out.m2, 0.0F);
    }
    ASSERT_EQ(out.status, 0) << calls;
    expectRayCapacity(out);
    EXPECT_LT(calls, 90);
}

TEST(MasqueDesign, InvalidRecordsGiveStatusOneAndZeroOutputs) {
    struct Case {
        const char *what;
        PXG_MasqueIn in;
    };
    const PXG_MasqueIn good = withAction(record(1, {30, 60}), 0.0, 100.0, 0.0);
    auto modified = [&](auto change) {
        PXG_MasqueIn in = good;
        change(in);
        return in;
    };
    const Case cases[] = {
        {"kind 0", modified([](PXG_MasqueIn &in) { in.typ = 0; })},
        {"kind 8", modified([](PXG_MasqueIn &in) { in.typ = 8; })},
        {"circle of diameter 0", withAction(record(7, {0}), 0.0, 100.0, 0.0)},
        {"depth 0", modified([](PXG_MasqueIn &in) { in.quer[1] = 0.0F; })},
        {"negative cover", modified([](PXG_MasqueIn &in) { in.d_left = -1.0F; })},
        {"covers beyond the depth", modified([](PXG_MasqueIn &in) { in.d_top = in.d_bottom = 30.0F; })},
        {"covers beyond the width", modified([](PXG_MasqueIn &in) { in.d_left = in.d_right = 15.0F; })},
        {"circle cover beyond the radius", withAction(record(7, {40}, 20.0F), 0.0, 100.0, 0.0)},
        {"fcd 0", modified([](PXG_MasqueIn &in) { in.fcd = 0.0F; })},
        {"fyd negative", modified([](PXG_MasqueIn &in) { in.fyd = -434.8F; })},
        {"eps_c2 beyond eps_cu2", modified([](PXG_MasqueIn &in) { in.eps_c2 = 4.0F; })},
        {"negative exponent", modified([](PXG_MasqueIn &in) { in.n_parabola = -2.0F; })},
        {"yield strain 1e-30", modified([](PXG_MasqueIn &in) { in.eps_yd = 1e-30F; })},
        {"steel limit 1e-30", modified([](PXG_MasqueIn &in) { in.eps_su = 1e-30F; })},
        {"fyd 1e-30", modified([](PXG_MasqueIn &in) { in.fyd = 1e-30F; })},
        {"exponent 0.1", modified([](PXG_MasqueIn &in) { in.n_parabola = 0.1F; })},
        {"depth beyond 100 m", modified([](PXG_MasqueIn &in) { in.quer[1] = 20000.0F; })},
        {"NaN moment", modified([](PXG_MasqueIn &in) { in.Mz = std::nanf(""); })},
        {"infinite dimension", modified([](PXG_MasqueIn &in) { in.quer[0] = INFINITY; })},
        {"NaN cover", modified([](PXG_MasqueIn &in) { in.d_bottom = std::nanf(""); })},
        {"unknown mode", modified([](PXG_MasqueIn &in) { in.iBiegeModus = 7; })},
    };
    for (const Case &c : cases) {
        const PXG_MasqueOut out = call(c.in);
        EXPECT_EQ(out.status, 1) << c.what;
        PXG_MasqueOut zero;
        std::memset(&zero, 0, sizeof zero);
        zero.status = 1;
        EXPECT_EQ(std::memcmp(&out, &zero, sizeof out), 0) << c.what;
    }
}

TEST(MasqueDesign, CheckModesAreNotProduced) {
    for (int mode : {2, 3}) {
        PXG_MasqueIn in = withAction(record(1, {30, 60}), 0.0, 100.0, 0.0);
        in.iBiegeModus = mode;
        PXG_MasqueOut out = call(in);
        EXPECT_EQ(out.status, 2);
        EXPECT_EQ(CalcBEMEMASQUE(0, 0, &in, &out), 2);
        EXPECT_EQ(out.As, 0.0F);
        EXPECT_EQ(out.Ac, 0.0F);
    }
}

TEST(MasqueDesign, ZeroActionNeedsNoSteel) {
    const PXG_MasqueOut out = call(record(1, {30, 60}));
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(out.As, 0.0F);
    EXPECT_EQ(out.m2, 99.0F);
    EXPECT_NEAR(out.Ac, 0.18, 1e-7);
}

TEST(MasqueDesign, EveryOutputFieldIsWrittenAndTheInputIsNot) {
    const PXG_MasqueIn in = withAction(record(7, {40}), -300.0, 120.0, 40.0);
    PXG_MasqueIn copy;
    std::memcpy(&copy, &in, sizeof in);
    PXG_MasqueOut out;
    std::memset(&out, 0x5A, sizeof out);
    EXPECT_EQ(CalcBEMEMASQUE(0, 1, &in, &out), 0);
    EXPECT_EQ(std::memcmp(&copy, &in, sizeof in), 0);
    EXPECT_EQ(out.status, 0);
    for (float v : out.res24)
        EXPECT_EQ(v, 0.0F);
    EXPECT_EQ(out.res56, 0.0F);
    EXPECT_EQ(CalcBEMEMASQUE(0, 0, nullptr, &out), 1);
    EXPECT_EQ(out.status, 1);
    EXPECT_EQ(CalcBEMEMASQUE(0, 0, &in, nullptr), 1);
}

TEST(MasqueDesign, QuarnChordRecord) {
    // The opening-chord record: code 3, eps_c2 given as -2.0, bars 3 cm from the ends, rho0 0.2, rho_max 8, the
    // compression flag in180 = 1 that the caller reads back to split the area half to each face.
    PXG_MasqueIn in = withAction(record(2, {60.0F, 12.0F, 25.0F, 13.0F, 0.0F}, 4.0F), -1700.0, 60.0, 0.0);
    in.iNorm = PXG_CODE_DIN1045_1;
    in.retry = 1.001F;
    in.eps_c2 = -2.0F;
    in.d_left = in.d_right = 3.0F;
    in.rho0 = 0.2F;
    in.rho_max = 8.0F;
    PXG_MasqueOut out;
    EXPECT_EQ(CalcBEMEMASQUE(10, 0, &in, &out), 0);
    EXPECT_EQ(in.p1, 1);
    expectRayCapacity(out);
    EXPECT_GT(out.As, 0.0F);
    EXPECT_LT(out.m5, 0.0F);
    EXPECT_NEAR(out.Ac, (60.0 * 12.0 + 25.0 * 13.0) / 1e4, 1e-7);
    // A quarter of the axial force: the concrete alone carries it (status 6; the caller applies 0.15 |N| / fyd).
    in.N = -450.0F;
    in.My = 5.0F;
    EXPECT_EQ(CalcBEMEMASQUE(10, 0, &in, &out), 6);
    EXPECT_EQ(out.As, 0.0F);
}

TEST(MasqueDesign, DeveloperModeTracesTheSameResult) {
    const PXG_MasqueIn in = withAction(record(1, {30, 60}), -100.0, 150.0, 30.0);
    const PXG_MasqueOut plain = call(in, 0);
    const char *old = std::getenv("KEST_TRACE");
    const std::string saved = old != nullptr ? old : "";
    setenv("KEST_TRACE", "1", 1);
    testing::internal::CaptureStderr();
    const PXG_MasqueOut traced = call(in, 10);
    const std::string text = testing::internal::GetCapturedStderr();
    testing::internal::CaptureStderr();
    call(in, 0);
    const std::string quiet = testing::internal::GetCapturedStderr();
    if (old != nullptr)
        setenv("KEST_TRACE", saved.c_str(), 1);
    else
        unsetenv("KEST_TRACE");
    EXPECT_EQ(std::memcmp(&plain, &traced, sizeof plain), 0);
    EXPECT_NE(text.find("CalcBEMEMASQUE"), std::string::npos);
    EXPECT_EQ(quiet, "");
}

TEST(MasqueDesign, SiaLimitsTheConcreteStrainToThreePerMille) {
    PXG_MasqueIn in = withAction(record(1, {30, 60}), -800.0, 350.0, 0.0);
    const PXG_MasqueOut ec2 = call(in);
    in.iNorm = PXG_CODE_SIA262;
    const PXG_MasqueOut sia = call(in);
    ASSERT_EQ(ec2.status, 0);
    ASSERT_EQ(sia.status, 0);
    EXPECT_NEAR(ec2.m5, -3.5, 1e-5);
    EXPECT_NEAR(sia.m5, -3.0, 1e-5);
    EXPECT_GT(sia.As, ec2.As);
}

TEST(MasqueDesign, RepeatedSectionAsAFreshOne) {
    // The library keeps the section and model of the last call: a record must come out byte for byte as it does
    // after a call on another section, whether the same section, material and covers came just before or not, and
    // also after a record it rejected and after one that changes only the material, a cover or a dimension.
    PXG_MasqueIn soft = record(1, {30, 60});
    soft.fcd = 11.3F;
    PXG_MasqueIn covered = record(1, {30, 60});
    covered.d_left = 4.0F;
    PXG_MasqueIn bad = record(1, {30, 60});
    bad.quer[1] = -60.0F;
    const PXG_MasqueIn records[] = {
        withAction(record(1, {30, 60}), -200, 100, 60),
        withAction(record(1, {30, 60}), 300, 50, 20),
        withAction(record(1, {30, 60}), -1500, 80, -40),
        withAction(record(1, {30, 60}), 0, 0, 0),
        withAction(record(1, {30, 60}), 0, -100, 0),
        withAction(soft, -200, 100, 60),
        withAction(covered, -200, 100, 60),
        withAction(record(1, {30, 61}), -200, 100, 60),
        withAction(bad, -200, 100, 60),
        withAction(record(1, {30, 60}), -800, -60, 90),
        withAction(record(7, {50}), 600, 160, 60),
        withAction(record(7, {50}), -5000, 40, 30),
        withAction(record(1, {30, 60}), -200, 100, 60),
    };
    const PXG_MasqueIn other = withAction(record(1, {45, 45}), -100, 20, 10);
    for (const PXG_MasqueIn &a : records) {
        call(other);
        const PXG_MasqueOut fresh = call(a);
        for (const PXG_MasqueIn &before : records) {
            call(before);
            const PXG_MasqueOut again = call(a);
            EXPECT_EQ(std::memcmp(&fresh, &again, sizeof fresh), 0)
                << "kind " << a.typ << " N " << a.N << " My " << a.My << " after kind " << before.typ << " N "
                << before.N;
        }
    }
}

} // namespace

} // namespace masque_design_test
#undef EXPECT_REL
