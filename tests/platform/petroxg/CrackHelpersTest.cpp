// Crack-control helpers: parts of a section, steel stress, the tension zone in state I, limiting bar diameters.
// Oracles: areas of rectangles by hand (1e-9 relative), the T-beam centroid 109125 / 2850 = 38.289 cm, DIN 1045-1
// Table 20 and EN 1992-1-1 Table 7.2N as printed, their interpolation by hand (1e-9).
#include "platform/petroxg/petroxg.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <random>

namespace {

using Dims = std::array<double, 9>; // [0] unused, Q1..Q8

// Areas are in cm², widths and heights in cm. rc starts at -1, a value none of the tests expects,
// so a result that was never assigned cannot pass for success or for the error code 1.
struct Parts {
    int rc = -1;
    double web = 0, bottom = 0, top = 0, webWidth = 0, webHeight = 0, topT = 0, bottomT = 0;
};

// The library reads the dimensions from index 1, so the array goes in with its unused slot 0: {0,
// 30, 60} is a rectangle 30 wide and 60 high.
Parts parts(int kind, Dims dims) {
    Parts p;
    p.rc =
        CalcQUER_FLAECHEN(kind, dims.data(), &p.web, &p.bottom, &p.top, &p.webWidth, &p.webHeight, &p.topT, &p.bottomT);
    return p;
}

// Gets the area of the whole section from a different library function, as a cross-check on the
// sum of the parts. The area is the fifth output. The array passed has ten slots, and the one
// beyond the nine of Dims stays zero.
double grossArea(int kind, const Dims &dims) {
    std::array<double, 10> q{};
    std::copy(dims.begin(), dims.end(), q.begin());
    double r[9] = {};
    EXPECT_EQ(CalcBEMEQUERX(kind, 0.0, q.data(), &r[0], &r[1], &r[2], &r[3], &r[4], &r[5], &r[6], &r[7], &r[8]), 0);
    return r[4];
}

struct Zone {
    int rc = -1;
    double A = 0, ht = 0, R = 0;
};

// part selects 0 the whole section, 1 the top flange, 2 the bottom flange, 3 the web. kcMode 1
// takes the tension side of the uncracked section in bending, and 2 takes the full section as in
// central tension.
Zone zone(int kind, Dims dims, double M, int part, int kcMode = 1, int code = 3) {
    Zone z;
    z.A = 12345; // the value passed in is not read
    z.rc = CalcZUGFLAECHE_I(code, kind, dims.data(), M, part, kcMode, &z.A, &z.ht, &z.R);
    return z;
}

const Dims kTBeam = {0, 100, 15, 30, 45, 0};
// Height of the centroid above the bottom edge: the flange of 1500 cm² sits at 45 + 7.5 = 52.5,
// the web of 1350 cm² at 22.5.
const double kTCentroid = (1500 * 52.5 + 1350 * 22.5) / 2850.0;

TEST(SectionParts, FlangesAndWebOfEachKind) {
    struct Case {
        const char *name;
        int kind;
        Dims dims;
        double web, bottom, top, webWidth, webHeight, topT, bottomT;
    };
    // The trapezoid shows which width counts as the web width: its sides are 15 + 25 = 40 and 10 +
    // 10 = 20, and the narrower 20 is expected, while the area is that of the full shape, (40 +
    // 20) / 2 * 50 = 1500.
    const Case cases[] = {
        {"rectangle", 1, {0, 30, 60}, 1800, 0, 0, 30, 60, 0, 0},
        {"slab", 11, {0, 100, 20, 1, 0, 1}, 2000, 0, 0, 100, 20, 0, 0},
        {"T, flange on top", 2, kTBeam, 1350, 0, 1500, 30, 45, 15, 0},
        // Haunch 10 from 30 to 100 belongs to the web: 30*40 + (30+100)/2*10.
        {"T with haunch", 2, {0, 100, 10, 30, 40, 10}, 1200 + 650, 0, 1000, 30, 50, 10, 0},
        {"T, flange at the bottom", 2, {0, 30, 45, 100, 15}, 1350, 1500, 0, 30, 45, 0, 15},
        // Ledges 10 x 15 and 15 x 20 with the web strip 20 x 20 between them: 150 + 300 + 400.
        {"ledges", 3, {0, 20, 60, 0, 10, 15, 15, 20}, 20 * 40, 850, 0, 20, 40, 0, 20},
        // I 60/12, haunch 6, web 20 x 40, 40/14, haunch 4: web 800 + (20+60)/2*6 + (20+40)/2*4.
        {"I-section", 4, {0, 60, 12, 6, 20, 40, 40, 14, 4}, 800 + 240 + 120, 560, 720, 20, 50, 12, 14},
        {"trapezoid", 5, {0, 15, 25, 10, 10, 50}, 1500, 0, 0, 20, 50, 0, 0},
    };
    for (const Case &c : cases) {
        const Parts p = parts(c.kind, c.dims);
        ASSERT_EQ(p.rc, 0) << c.name;
        EXPECT_NEAR(p.web, c.web, 1e-9 * c.web) << c.name;
        // The added 1 keeps a usable tolerance where the expected flange area is 0. The web is
        // nonzero in every case, so a purely relative tolerance does for it.
        EXPECT_NEAR(p.bottom, c.bottom, 1e-9 * (1 + c.bottom)) << c.name;
        EXPECT_NEAR(p.top, c.top, 1e-9 * (1 + c.top)) << c.name;
        EXPECT_NEAR(p.webWidth, c.webWidth, 1e-12) << c.name;
        EXPECT_NEAR(p.webHeight, c.webHeight, 1e-12) << c.name;
        EXPECT_NEAR(p.topT, c.topT, 1e-12) << c.name;
        EXPECT_NEAR(p.bottomT, c.bottomT, 1e-12) << c.name;
        // The parts make up the section.
        EXPECT_NEAR(p.web + p.bottom + p.top, grossArea(c.kind, c.dims), 1e-9 * p.web) << c.name;
    }
    // Hexagon and circle have no flanges, so their whole area has to be reported as web.
    for (int kind : {6, 7}) {
        const Dims d = {0, 20};
        const Parts p = parts(kind, d);
        ASSERT_EQ(p.rc, 0);
        EXPECT_NEAR(p.web, grossArea(kind, d), 1e-9 * p.web);
        EXPECT_EQ(p.top + p.bottom, 0.0);
    }
}

TEST(SectionParts, InvalidSectionsGiveOneAndZeros) {
    const Dims bad[] = {{0, 0, 60}, {0, 30, std::numeric_limits<double>::quiet_NaN()}};
    for (const Dims &d : bad) {
        Parts p;
        // The outputs start at 9 so that the zeros expected below can only come from the call
        // itself.
        p.web = p.bottom = p.top = p.webWidth = p.webHeight = p.topT = p.bottomT = 9;
        p.rc =
            CalcQUER_FLAECHEN(1, d.data(), &p.web, &p.bottom, &p.top, &p.webWidth, &p.webHeight, &p.topT, &p.bottomT);
        EXPECT_EQ(p.rc, 1);
        for (double v : {p.web, p.bottom, p.top, p.webWidth, p.webHeight, p.topT, p.bottomT}) {
            EXPECT_EQ(v, 0.0);
        }
    }
    EXPECT_EQ(parts(9, {0, 30, 60}).rc, 1);
    // One variable stands for all seven outputs. It starts at 1, so reading 0 afterwards shows
    // that a null dimension pointer still leads to zeroed results.
    double r = 1;
    EXPECT_EQ(CalcQUER_FLAECHEN(1, nullptr, &r, &r, &r, &r, &r, &r, &r), 1);
    EXPECT_EQ(r, 0.0);
}

TEST(TensionZoneStateI, RectangleAndTBeam) {
    struct Case {
        const char *name;
        int kind;
        Dims dims;
        double M;
        int part, kcMode;
        double A, ht, R;
    };
    const double zc = kTCentroid;
    // R is the compressed share of the depth. With M >= 0 the bottom is in tension over zc =
    // 38.29, so R = (60 - 38.29) / 60 = 0.362. With M < 0 the tension depth is 21.71: the whole
    // flange of 15 and 6.71 of the web. In central tension nothing is compressed and R is 0. R
    // describes the section, so it keeps its value even where the chosen part has no area in
    // tension.
    const Case cases[] = {
        {"rectangle, web", 1, {0, 30, 60}, 100, 3, 1, 900, 30, 0.5},
        {"rectangle, whole", 1, {0, 30, 60}, -100, 0, 1, 900, 30, 0.5},
        {"rectangle, no top flange", 1, {0, 30, 60}, -100, 1, 1, 0, 0, 0.5},
        {"T, M >= 0, web", 2, kTBeam, 50, 3, 1, 30 * zc, zc, (60 - zc) / 60},
        {"T, M >= 0, top flange", 2, kTBeam, 50, 1, 1, 0, 0, (60 - zc) / 60},
        {"T, M < 0, top flange", 2, kTBeam, -50, 1, 1, 1500, 15, zc / 60},
        {"T, M < 0, web", 2, kTBeam, -50, 3, 1, 30 * (45 - zc), 45 - zc, zc / 60},
        {"T, M < 0, whole", 2, kTBeam, -50, 0, 1, 1500 + 30 * (45 - zc), 60 - zc, zc / 60},
        {"T, central, web", 2, kTBeam, 50, 3, 2, 1350, 45, 0},
        {"T, central, top flange", 2, kTBeam, -50, 1, 2, 1500, 15, 0},
        {"T, central, whole", 2, kTBeam, 0, 0, 2, 2850, 60, 0},
        {"T, central, bottom flange", 2, kTBeam, 0, 2, 2, 0, 0, 0},
    };
    for (const Case &c : cases) {
        // The uncracked tension zone is pure geometry, so both codes must give identical figures.
        for (int code : {3, 6}) {
            const Zone z = zone(c.kind, c.dims, c.M, c.part, c.kcMode, code);
            ASSERT_EQ(z.rc, 0) << c.name;
            EXPECT_NEAR(z.A, c.A, 1e-9 * (1 + c.A)) << c.name;
            EXPECT_NEAR(z.ht, c.ht, 1e-9 * (1 + c.ht)) << c.name;
            EXPECT_NEAR(z.R, c.R, 1e-12) << c.name;
        }
    }
    // The rounded figures: web 1148.7, ht 38.29, R 0.362; top flange 1500, R 0.638; web 201.3, ht 6.71.
    EXPECT_NEAR(zone(2, kTBeam, 10, 3).A, 1148.7, 0.05);
    EXPECT_NEAR(zone(2, kTBeam, 10, 3).ht, 38.29, 0.005);
    EXPECT_NEAR(zone(2, kTBeam, 10, 3).R, 0.362, 0.0005);
    EXPECT_NEAR(zone(2, kTBeam, -10, 1).R, 0.638, 0.0005);
    EXPECT_NEAR(zone(2, kTBeam, -10, 3).A, 201.3, 0.05);
    EXPECT_NEAR(zone(2, kTBeam, -10, 3).ht, 6.71, 0.005);
}

TEST(TensionZoneStateI, InvalidInputGivesOneAndZeros) {
    struct Case {
        int code, kind;
        Dims dims;
        double M;
        int part;
    };
    // Each row spoils one argument: the code, a part above and below its range, the kind, a
    // negative width and a NaN moment.
    const Case cases[] = {
        {4, 1, {0, 30, 60}, 10, 3}, {3, 1, {0, 30, 60}, 10, 4},  {3, 1, {0, 30, 60}, 10, -1},
        {3, 0, {0, 30, 60}, 10, 3}, {3, 1, {0, -30, 60}, 10, 3}, {3, 1, {0, 30, 60}, std::nan(""), 3},
    };
    for (const Case &c : cases) {
        // zone passes A in as 12345, so the zero expected here shows that the failing call
        // overwrites it.
        const Zone z = zone(c.kind, c.dims, c.M, c.part, 1, c.code);
        EXPECT_EQ(z.rc, 1);
        EXPECT_EQ(z.A, 0.0);
        EXPECT_EQ(z.ht, 0.0);
        EXPECT_EQ(z.R, 0.0);
    }
}

// Below yield the stress is fyd * eps / epsYd, for example 434.8 * 1.0 / 2.174 = 200, with the
// sign of the strain; beyond it stays at fyd. The function returns no status, so an unsupported
// code, a yield strain of 0 or less, or a NaN strain shows up as stress 0.
TEST(SteelStress, BilinearCappedAtFyd) {
    struct Case {
        int code;
        double eps, fyd, epsYd, sigma;
    };
    const Case cases[] = {
        {3, 1.0, 434.8, 2.174, 200.0},   {3, 5.0, 434.8, 2.174, 434.8},
        {3, -5.0, 434.8, 2.174, -434.8}, {6, 2.174, 434.8, 2.174, 434.8},
        {6, -1.0, 434.8, 2.174, -200.0}, {3, 0.0, 434.8, 2.174, 0.0},
        {3, 1.0, 434.8, 0.0, 0.0},       {3, 1.0, 434.8, -2.174, 0.0},
        {5, 1.0, 434.8, 2.174, 0.0},     {3, std::nan(""), 434.8, 2.174, 0.0},
    };
    for (const Case &c : cases) {
        EXPECT_NEAR(CalcSTAHL_SPANNUNG(c.code, c.eps, c.fyd, c.epsYd), c.sigma, 1e-9) << c.eps << " " << c.code;
    }
}

// s is the steel stress in N/mm² and t the bar diameter in mm. The library takes both by pointer,
// and the direction decides which one is read and which is written.
struct Lookup {
    int rc = -1;
    double s = 0, t = 0;
};

// Direction 1 reads the stress and writes the diameter. The diameter starts at -7, which no valid
// result can equal.
Lookup diameterFor(double sigma, int wk, int code = 3, int country = 0) {
    Lookup l{-1, sigma, -7};
    l.rc = CalcZWANG_TABELLE_LIM_DS(code, 1, wk, country, &l.s, &l.t);
    return l;
}

// Direction 2 is the inverse: the diameter is read and the stress, preset to -7, is written.
Lookup stressFor(double ds, int wk, int code = 3, int country = 0) {
    Lookup l{-1, -7, ds};
    l.rc = CalcZWANG_TABELLE_LIM_DS(code, 2, wk, country, &l.s, &l.t);
    return l;
}

TEST(LimitingDiameters, Din1045Table20BothWays) {
    const double sigma[] = {160, 200, 240, 280, 320, 360, 400, 450};
    const double table[3][8] = {
        {28, 18, 13, 9, 7, 6, 5, 4}, {42, 27, 19, 14, 11, 8, 7, 5}, {56, 36, 25, 18, 14, 11, 9, 7}};
    // wk counts tenths of a millimetre, so 2 to 4 stand for crack widths of 0.2 to 0.4 mm, and wk
    // - 2 picks the table row.
    for (int wk = 2; wk <= 4; ++wk) {
        for (int i = 0; i < 8; ++i) {
            const double ds = table[wk - 2][i];
            // The table is 3.6e6 wk / sigma² rounded half up.
            EXPECT_EQ(ds, std::floor(3.6e6 * wk / 10.0 / (sigma[i] * sigma[i]) + 0.5));
            const Lookup d = diameterFor(sigma[i], wk);
            ASSERT_EQ(d.rc, 0);
            EXPECT_NEAR(d.t, ds, 1e-9) << wk << " " << sigma[i];
            EXPECT_EQ(d.s, sigma[i]); // the input stays
            // The way back is unique because the diameters fall strictly along each row. Two equal
            // neighbours would leave the stress undetermined.
            const Lookup s = stressFor(ds, wk);
            ASSERT_EQ(s.rc, 0);
            EXPECT_NEAR(s.s, sigma[i], 1e-9) << wk << " " << ds;
            EXPECT_EQ(s.t, ds);
        }
    }
    // Between rows: 250 at 0.3 mm: 19 + (14 - 19) * 10 / 40 = 17.75; below the first row 42 * (160/100)² = 107.52.
    EXPECT_NEAR(diameterFor(250, 3).t, 17.75, 1e-9);
    EXPECT_NEAR(diameterFor(100, 3).t, 42 * 1.6 * 1.6, 1e-9);
    // Above the last row the diameter falls with the square of the stress, starting from 5 mm at
    // 450: 5 * (450 / 500)² = 4.05.
    EXPECT_NEAR(diameterFor(500, 3).t, 5 * 0.9 * 0.9, 1e-9);
    // Stress for a diameter: 16 mm -> 240 + 3/5 * 40 = 264; 12 mm -> 280 + 2/3 * 40 = 306.67.
    EXPECT_NEAR(stressFor(16, 3).s, 264.0, 1e-9);
    EXPECT_NEAR(stressFor(12, 3).s, 280 + 80.0 / 3, 1e-9);
    // Beyond the ends the inverse of the quadratic decay: 107.52 mm -> 100, 4.05 mm -> 500.
    EXPECT_NEAR(stressFor(42 * 1.6 * 1.6, 3).s, 100.0, 1e-9);
    EXPECT_NEAR(stressFor(5 * 0.81, 3).s, 500.0, 1e-9);
}

TEST(LimitingDiameters, Ec2Table72NAndGermanAnnex) {
    EXPECT_NEAR(diameterFor(240, 3, 6).t, 16.0, 1e-9);
    // The empty cell at 450 N/mm², 0.2 mm: 4 (400/450)² = 3.16.
    EXPECT_NEAR(diameterFor(450, 2, 6).t, 4.0 * (400.0 / 450) * (400.0 / 450), 1e-9);
    EXPECT_NEAR(diameterFor(450, 2, 6).t, 3.16, 0.005);
    // The inverse has to continue past 400 N/mm² in the same way, since this column has no printed
    // diameter at 450.
    EXPECT_NEAR(stressFor(4.0 * (400.0 / 450) * (400.0 / 450), 2, 6).s, 450.0, 1e-9);
    EXPECT_NEAR(diameterFor(160, 4, 6).t, 40.0, 1e-9);
    EXPECT_NEAR(diameterFor(450, 4, 6, 2).t, 6.0, 1e-9); // F, GB: the recommended table
    // German annex: 3.48e6 wk / sigma², rounded: 200 N/mm², 0.4 mm -> 34.8 -> 35.
    EXPECT_NEAR(diameterFor(200, 4, 6, 1).t, 35.0, 1e-9);
    EXPECT_NEAR(diameterFor(280, 3, 6, 1).t, 13.0, 1e-9); // 13.3
    // Table 7.2DE at 0.3 mm against Table 20 of DIN 1045-1 (42/27/19/14/11/8/7/5): 3.48e6·0.3/σs².
    const double sigma[] = {160, 200, 240, 280, 320, 360, 400, 450};
    // Each entry is the formula rounded to whole millimetres: at 160 N/mm² it gives 1044000 /
    // 25600 = 40.8, hence 41, and at 400 it gives 6.5, hence 7.
    const double german[] = {41, 26, 18, 13, 10, 8, 7, 5};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(diameterFor(sigma[i], 3, 6, 1).t, german[i], 1e-9) << sigma[i];
}

TEST(LimitingDiameters, InvalidInputGivesOneAndZero) {
    struct Case {
        int code, dir, wk, country;
        double value;
    };
    const Case cases[] = {
        {3, 1, 1, 0, 200},
        {3, 1, 5, 0, 200},
        {4, 1, 3, 0, 200},
        {6, 1, 3, 7, 200},
        {3, 1, 3, 0, 0},
        {3, 2, 3, 0, -12},
        {3, 1, 3, 0, std::numeric_limits<double>::quiet_NaN()},
        {3, 2, 3, 0, std::numeric_limits<double>::infinity()},
    };
    for (const Case &c : cases) {
        // The value under test goes into the variable that the direction reads. The other one
        // starts at 9 and must come back as 0.
        double s = c.dir == 1 ? c.value : 9.0;
        double t = c.dir == 2 ? c.value : 9.0;
        EXPECT_EQ(CalcZWANG_TABELLE_LIM_DS(c.code, c.dir, c.wk, c.country, &s, &t), 1);
        EXPECT_EQ(c.dir == 1 ? t : s, 0.0);
    }
    // An unknown direction and a null pointer are checked by return code alone, as neither leaves
    // a defined output to look at.
    double s = 200, t = 9;
    EXPECT_EQ(CalcZWANG_TABELLE_LIM_DS(3, 3, 3, 0, &s, &t), 1);
    EXPECT_EQ(CalcZWANG_TABELLE_LIM_DS(3, 1, 3, 0, &s, nullptr), 1);
}

TEST(CrackHelpers, FuzzedInputsNeverCrash) {
    std::mt19937 rng(61);
    std::uniform_real_distribution<double> u(-50.0, 150.0);
    std::uniform_int_distribution<int> small(-2, 12);
    const double specials[] = {0.0,
                               -0.0,
                               std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               1e300,
                               -1e-300};
    for (int i = 0; i < 3000; ++i) {
        Dims d;
        for (double &v : d) {
            // In every fifth round all dimensions come from the special values. The shift by 2
            // makes the draw non-negative before it becomes an index.
            v = (i % 5 == 0) ? specials[static_cast<std::size_t>(small(rng) + 2) % 7] : u(rng);
        }
        // r, like A, ht and R below, starts uninitialised, so the functions have to write every
        // output on failure as well as on success.
        double r[7];
        const int rc = CalcQUER_FLAECHEN(small(rng), d.data(), &r[0], &r[1], &r[2], &r[3], &r[4], &r[5], &r[6]);
        for (double v : r) {
            EXPECT_TRUE(std::isfinite(v));
            if (rc != 0) {
                EXPECT_EQ(v, 0.0);
            }
        }
        double A, ht, R;
        const double M = i % 7 == 0 ? specials[static_cast<std::size_t>(i) % 7] : u(rng);
        // C++ does not fix the order in which these arguments draw from rng, so the inputs of a
        // given round can differ between compilers even with the same seed.
        const int rz = CalcZUGFLAECHE_I(small(rng), small(rng), d.data(), M, small(rng), small(rng), &A, &ht, &R);
        EXPECT_TRUE(std::isfinite(A) && std::isfinite(ht) && std::isfinite(R));
        EXPECT_TRUE(rz == 0 || rz == 1);
        EXPECT_TRUE(std::isfinite(CalcSTAHL_SPANNUNG(small(rng), u(rng), u(rng), d[1])));
        double s = i % 3 == 0 ? specials[static_cast<std::size_t>(i) % 7] : u(rng) * 5, t = u(rng);
        // The remainder ranges from -2 to 2, so valid directions mix with invalid ones. An
        // accepted lookup has to leave both values finite and positive, including the one that was
        // passed in.
        const int rl = CalcZWANG_TABELLE_LIM_DS(small(rng), small(rng) % 3, small(rng), small(rng), &s, &t);
        EXPECT_TRUE(rl == 0 || rl == 1);
        if (rl == 0) {
            EXPECT_TRUE(std::isfinite(s) && std::isfinite(t) && s > 0 && t > 0);
        }
    }
}

} // namespace
