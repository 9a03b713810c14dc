// Section values of every kind against closed-form integrals.
// Tolerance: 1e-9 relative; the values are exact integrals over the outline.
#include "platform/petroxg/petroxg.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

struct Values {
    int rc = -1;
    double h = 0, zc = 0, Iz = 0, Iy = 0, A = 0, Wtop = 0, Wbottom = 0, Wmin = 0, Ad = 0;
};

Values sectionValues(int kind, std::array<double, 10> dims, double d = 0.0) {
    Values v;
    v.rc = CalcBEMEQUERX(kind, d, dims.data(), &v.h, &v.zc, &v.Iz, &v.Iy, &v.A, &v.Wtop, &v.Wbottom, &v.Wmin, &v.Ad);
    return v;
}

void expectRel(double actual, double expected, double rel = 1e-9) {
    EXPECT_NEAR(actual, expected, rel * std::max(1.0, std::abs(expected)));
}

TEST(SectionValues, RectangleIsClosedForm) {
    // b 30, h 60: A = b h, Iy = b h³/12, Iz = h b³/12, W = b h²/6; area above d 20 = 30 * 20.
    const Values v = sectionValues(1, {0, 30, 60}, 20.0);
    ASSERT_EQ(v.rc, 0);
    expectRel(v.h, 60);
    expectRel(v.zc, 30);
    expectRel(v.A, 1800);
    expectRel(v.Iy, 30.0 * 60 * 60 * 60 / 12);
    expectRel(v.Iz, 60.0 * 30 * 30 * 30 / 12);
    expectRel(v.Wtop, 30.0 * 60 * 60 / 6);
    expectRel(v.Wbottom, 30.0 * 60 * 60 / 6);
    expectRel(v.Wmin, 30.0 * 60 * 60 / 6);
    expectRel(v.Ad, 600);
    // Kind 11 is the same rectangle; the slab flags in Q3 and Q5 change nothing.
    const Values w = sectionValues(11, {0, 30, 60, 1, 0, 1});
    expectRel(w.Iy, v.Iy);
    expectRel(w.A, v.A);
}

TEST(SectionValues, TBeamByParallelAxes) {
    // T 100/15/30/45: flange 1500 at 52.5, web 1350 at 22.5; zc = 109125 / 2850 = 38.289;
    // Iy = 100*15³/12 + 1500*(52.5-zc)² + 30*45³/12 + 1350*(zc-22.5)² = 895411.
    const Values v = sectionValues(2, {0, 100, 15, 30, 45, 0});
    ASSERT_EQ(v.rc, 0);
    const double zc = (1500 * 52.5 + 1350 * 22.5) / 2850.0;
    const double Iy = 100 * 15 * 15 * 15 / 12.0 + 1500 * std::pow(52.5 - zc, 2) + 30 * 45 * 45 * 45 / 12.0 +
                      1350 * std::pow(zc - 22.5, 2);
    expectRel(v.h, 60);
    expectRel(v.A, 2850);
    expectRel(v.zc, zc);
    EXPECT_NEAR(v.zc, 38.29, 0.005);
    expectRel(v.Iy, Iy);
    EXPECT_NEAR(v.Iy, 895411, 1);
    expectRel(v.Iz, 15 * std::pow(100, 3) / 12 + 45 * std::pow(30, 3) / 12);
    expectRel(v.Wtop, Iy / (60 - zc));
    expectRel(v.Wbottom, Iy / zc);
    expectRel(v.Wmin, Iy / (60 - zc) < Iy / zc ? Iy / (60 - zc) : Iy / zc);
    // Area above depth 20: the flange and 5 cm of web.
    expectRel(sectionValues(2, {0, 100, 15, 30, 45}, 20.0).Ad, 1500 + 150);
}

TEST(SectionValues, HaunchedTAndIByPieces) {
    // T with a haunch: 100 x 10 on top, haunch 10 from 30 to 100, web 30 x 40: haunch area (30+100)/2*10 = 650.
    const Values t = sectionValues(2, {0, 100, 10, 30, 40, 10});
    ASSERT_EQ(t.rc, 0);
    expectRel(t.A, 1000 + 650 + 1200);
    expectRel(t.h, 60);
    // Haunch centroid above its base: (b0 + 2 b1) / (b0 + b1) * hh / 3 = 230/130*10/3.
    const double zh = 40 + 230.0 / 130.0 * 10.0 / 3.0;
    expectRel(t.zc, (1000 * 55 + 650 * zh + 1200 * 20) / 2850.0);

    // I-section 60/10, haunch 5, web 20 x 40, lower flange 40/15, haunch 5: symmetric pieces.
    const Values i = sectionValues(4, {0, 60, 10, 5, 20, 40, 40, 15, 5});
    ASSERT_EQ(i.rc, 0);
    const double A = 600 + (60 + 20) / 2.0 * 5 + 800 + (40 + 20) / 2.0 * 5 + 600;
    expectRel(i.A, A);
    expectRel(i.h, 75);
}

TEST(SectionValues, LedgesTrapezoidHexagonCircle) {
    // Kind 3: web 20 of depth 60, ledges 10 x 15 left and 15 x 20 right.
    const Values k = sectionValues(3, {0, 20, 60, 99, 10, 15, 15, 20});
    ASSERT_EQ(k.rc, 0);
    expectRel(k.A, 1200 + 150 + 300);
    expectRel(k.zc, (1200 * 30 + 150 * 7.5 + 300 * 10) / 1650.0);
    expectRel(k.h, 60);

    // Trapezoid 10+20 on top, 5+5 at the bottom, depth 30: A = (30 + 10) / 2 * 30,
    // centroid (b0 + 2 b1) / (b0 + b1) * h / 3 = (10 + 60) / 40 * 10 above the bottom.
    const Values tr = sectionValues(5, {0, 10, 20, 5, 5, 30});
    ASSERT_EQ(tr.rc, 0);
    expectRel(tr.A, 600);
    expectRel(tr.zc, 70.0 / 40.0 * 10.0);
    // Iy of a trapezoid: h³ (b0² + 4 b0 b1 + b1²) / (36 (b0 + b1)).
    expectRel(tr.Iy, std::pow(30, 3) * (100 + 4 * 300 + 900) / (36.0 * 40));

    // Regular hexagon of side a: A = 3√3/2 a², Iy = Iz = 5√3/16 a⁴.
    const Values hx = sectionValues(6, {0, 10});
    ASSERT_EQ(hx.rc, 0);
    expectRel(hx.A, 1.5 * std::sqrt(3.0) * 100);
    EXPECT_NEAR(hx.A, 259.81, 0.005);
    expectRel(hx.Iy, 5.0 * std::sqrt(3.0) / 16.0 * 1e4);
    EXPECT_NEAR(hx.Iy, 5412.7, 0.05);
    expectRel(hx.Iz, hx.Iy);
    expectRel(hx.h, std::sqrt(3.0) * 10);

    // Circle D 40: A = π D²/4, I = π D⁴/64; area above depth 20 is half the disc.
    const Values c = sectionValues(7, {0, 40}, 20.0);
    ASSERT_EQ(c.rc, 0);
    expectRel(c.A, std::numbers::pi * 400);
    EXPECT_NEAR(c.A, 1256.64, 0.005);
    expectRel(c.Iy, std::numbers::pi * std::pow(40, 4) / 64);
    EXPECT_NEAR(c.Iy, 125663.7, 0.05);
    expectRel(c.Ad, 0.5 * c.A);
    // A segment of height 10 of radius 20: r² acos((r-t)/r) - (r-t) sqrt(2 r t - t²).
    expectRel(sectionValues(7, {0, 40}, 10.0).Ad, 400 * std::acos(0.5) - 10 * std::sqrt(300.0));
}

TEST(SectionValues, InvalidInputGivesOneAndZeros) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        int kind;
        std::array<double, 10> dims;
        double d;
    };
    const Case cases[] = {
        {0, {0, 30, 60}, 0},
        {8, {0, 30, 60}, 0},
        {-1, {0, 30, 60}, 0},
        {1, {0, 0, 60}, 0},
        {1, {0, 30, -60}, 0},
        {2, {0, 100, 15, 0, 45}, 0},
        {2, {0, 100, 15, 30, 45, -1}, 0},
        {3, {0, 20, 60, 0, 10, 70}, 0},
        {4, {0, 60, 10, 0, 0, 40}, 0},
        {5, {0, 0, 0, 5, 5, 30}, 0},
        {6, {0, 0}, 0},
        {7, {0, -40}, 0},
        {1, {0, 30, nan}, 0},
        {1, {0, 30, 60, inf}, 0},
        {1, {0, 30, 60}, nan},
    };
    for (const Case &c : cases) {
        Values v;
        v.h = v.zc = v.Iz = v.Iy = v.A = v.Wtop = v.Wbottom = v.Wmin = v.Ad = 7.0;
        v.rc = CalcBEMEQUERX(c.kind, c.d, c.dims.data(), &v.h, &v.zc, &v.Iz, &v.Iy, &v.A, &v.Wtop, &v.Wbottom, &v.Wmin,
                             &v.Ad);
        EXPECT_EQ(v.rc, 1) << "kind " << c.kind;
        for (double r : {v.h, v.zc, v.Iz, v.Iy, v.A, v.Wtop, v.Wbottom, v.Wmin, v.Ad}) {
            EXPECT_EQ(r, 0.0) << "kind " << c.kind;
        }
    }
    double r = 1.0;
    EXPECT_EQ(CalcBEMEQUERX(1, 0.0, nullptr, &r, &r, &r, &r, &r, &r, &r, &r, &r), 1);
    EXPECT_EQ(r, 0.0);
}

TEST(DesignConcreteStrength, CodesByTheirClauses) {
    struct Case {
        int code;
        double fck, gc, fcd;
    };
    // DIN 1045-1 9.1.6 / EC2 DE: 0.85 fck / (gc max(1, 1/(1.1 - fck/500)));
    // EC2 3.1.6: fck / gc; SIA 262 4.2.1.2: (30/fck)^(1/3) fck / gc.
    const Case cases[] = {
        {3, 30, 1.5, 17.0}, {2, 30, 1.5, 17.0},     {3, 60, 1.5, 0.85 * 60 * (1.1 - 0.12) / 1.5},
        {6, 30, 1.5, 20.0}, {5, 25, 1.5, 25 / 1.5}, {5, 50, 1.5, std::cbrt(0.6) * 50 / 1.5},
    };
    for (const Case &c : cases) {
        double fcd = -1;
        EXPECT_EQ(CalcBemeFcd(c.code, c.fck, c.gc, 0, &fcd), 0);
        EXPECT_NEAR(fcd, c.fcd, 1e-9) << "code " << c.code << " fck " << c.fck;
    }
    double fcd = -1;
    ASSERT_EQ(CalcBemeFcd(3, 60, 1.5, 0, &fcd), 0);
    EXPECT_NEAR(fcd, 33.32, 0.005);
    ASSERT_EQ(CalcBemeFcd(5, 50, 1.5, 0, &fcd), 0);
    EXPECT_NEAR(fcd, 28.11, 0.005);
    for (int code : {0, 1, 4, 7}) {
        fcd = -1;
        EXPECT_EQ(CalcBemeFcd(code, 30, 1.5, 0, &fcd), 1);
        EXPECT_EQ(fcd, 0.0);
    }
    fcd = -1;
    EXPECT_EQ(CalcBemeFcd(3, std::numeric_limits<double>::quiet_NaN(), 1.5, 0, &fcd), 1);
    EXPECT_EQ(fcd, 0.0);
    EXPECT_EQ(CalcBemeFcd(6, 30, 0.0, 0, &fcd), 1);
    EXPECT_EQ(CalcBemeFcd(6, 30, 1.5, 0, nullptr), 1);
}

} // namespace
