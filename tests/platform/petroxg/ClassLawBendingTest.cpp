// Bending of high-strength concrete with the parabola-rectangle law of its class, against the closed form of
// RectangleBlock.h. Areas to 0.01 cm² (the record's floats and the rounding of the printed values).
#include "platform/ConcreteClasses.h"
#include "platform/petroxg/petroxg.h"
#include "tests/support/RectangleBlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace class_law {

namespace cc = plat::concrete;

// The closed form takes this value as a double, about 434.78 N/mm², while Record narrows it to
// float. The tolerances of the comparisons have to absorb that difference.
constexpr double kFyd = 500.0 / 1.15;
constexpr double kEs = 200000.0;

using rectangle_block::Law;
using rectangle_block::Steel;

// Binds the closed form to the same fyd and Es that Record writes, so both sides of a comparison
// design with one steel. Changing the steel in one place only would make the areas drift apart.
Steel ClosedForm(const Law &law, double b, double h, double dd, double M, double xdLimit) {
    return rectangle_block::Design(law, b, h, dd, M, xdLimit, kFyd, kEs);
}

// Units are cm, kNm and N/mm². The zeroed record leaves Ned and iLand at 0, so this is pure
// bending with country 0, and dd serves as the cover of both layers. The code is the library's own
// number, not a cc::Code; callers have to pass a law that suits it.
PXG_BiegeIn Record(int code, const Law &law, double b, double h, double dd, double M, double xdLimit) {
    PXG_BiegeIn in;
    std::memset(&in, 0, sizeof in);
    in.iNorm = code;
    in.Med = static_cast<float>(M);
    in.art = 'N';
    in.fcd = static_cast<float>(law.fcd);
    in.fyd = static_cast<float>(kFyd);
    in.Es = static_cast<float>(kEs);
    in.eps_yd = static_cast<float>(kFyd / kEs * 1000.0);
    in.eps_su = 25.0f;
    in.eps_cu = static_cast<float>(law.epsCu2);
    // These two fields, together with eps_cu, carry the class's law into the design. The closed
    // form gets the same three values, so a class above C50/60 is compared on equal terms.
    in.eps_c2 = static_cast<float>(law.epsC2);
    in.n_parabola = static_cast<float>(law.n);
    in.typ = 1;
    in.quer[0] = static_cast<float>(b);
    in.quer[1] = static_cast<float>(h);
    in.nParam = 20;
    in.d1 = static_cast<float>(dd);
    in.d2 = static_cast<float>(dd);
    in.xd_max = static_cast<float>(xdLimit);
    return in;
}

// The return code is dropped, so a caller that needs to know whether the design succeeded has to
// look at status in the record before using the areas.
PXG_BiegeOut Design(const PXG_BiegeIn &in) {
    PXG_BiegeOut out;
    std::memset(&out, 0, sizeof out);
    BiegeCalc(&in, &out);
    return out;
}

double Fcd(int code, double fck) {
    double fcd = 0.0;
    CalcBemeFcd(code, fck, 1.5, 0, &fcd);
    return fcd;
}

// Takes fcd separately from the class, so a test can combine the strains of one code with the
// strength of another, or hold fcd fixed while fck moves. The initializer follows the member order
// of Law: fcd, epsC2, epsCu2, n.
Law LawOf(cc::Code code, double fck, double fcd) {
    const cc::ClassValues v = cc::Of(code, fck);
    return {fcd, v.epsC2, v.epsCu2, v.n};
}

TEST(ClassLawBending, TablesOfTheCodes) {
    // EN 1992-1-1, Table 3.1 and DIN 1045-1, Table 9 as printed.
    struct Row {
        cc::Code code;
        double fck, fctm, Ecm, epsC2, epsCu2, n;
    };
    const Row rows[] = {
        {cc::Code::Ec2, 30.0, 2.9, 33000.0, 2.0, 3.5, 2.0},
        {cc::Code::Ec2, 55.0, 4.2, 38000.0, 2.2, 3.1, 1.75},
        {cc::Code::Ec2, 70.0, 4.6, 41000.0, 2.4, 2.7, 1.45},
        {cc::Code::Ec2, 90.0, 5.0, 44000.0, 2.6, 2.6, 1.4},
        {cc::Code::Din1045, 30.0, 2.9, 28300.0, 2.0, 3.5, 2.0},
        {cc::Code::Din1045, 70.0, 4.6, 39700.0, 2.1, 2.5, 1.8},
        {cc::Code::Din1045, 90.0, 5.0, 43800.0, 2.17, 2.3, 1.6},
        {cc::Code::Din1045, 100.0, 5.2, 45200.0, 2.2, 2.2, 1.55},
        {cc::Code::Sia262, 90.0, 5.0, 46100.0, 2.0, 3.0, 2.0},
    };
    // These are near-exact comparisons, so the table has to hold the printed figures. A value
    // computed from the formula would fail: epsC2 of C55/67 comes out as 2 + 0.085 * 5^0.53 =
    // 2.1995, not 2.2.
    for (const Row &r : rows) {
        const cc::ClassValues v = cc::Of(r.code, r.fck);
        EXPECT_DOUBLE_EQ(v.fctm, r.fctm) << r.fck;
        EXPECT_DOUBLE_EQ(v.Ecm, r.Ecm) << r.fck;
        EXPECT_DOUBLE_EQ(v.epsC2, r.epsC2) << r.fck;
        EXPECT_DOUBLE_EQ(v.epsCu2, r.epsCu2) << r.fck;
        EXPECT_DOUBLE_EQ(v.n, r.n) << r.fck;
    }
    // The formulas of EN 1992-1-1, Table 3.1 round to the printed rows above C50/60.
    for (const cc::ClassValues &v : cc::Classes(cc::Code::Ec2)) {
        // The formulas apply only above C50/60. Below it fck - 50 is negative, and pow with the
        // exponent 0.53 would return NaN.
        if (v.fck <= 50.0)
            continue;
        const double r = (90.0 - v.fck) / 100.0;
        // 0.05 is half a unit of the first decimal. At fck 70, epsCu2 is 2.6 + 35 * 0.2^4 = 2.656
        // against the printed 2.7, a difference of 0.044.
        EXPECT_NEAR(v.epsC2, 2.0 + 0.085 * std::pow(v.fck - 50.0, 0.53), 0.05) << v.fck;
        EXPECT_NEAR(v.epsCu2, 2.6 + 35.0 * std::pow(r, 4.0), 0.05) << v.fck;
        EXPECT_NEAR(v.n, 1.4 + 23.4 * std::pow(r, 4.0), 0.05) << v.fck;
    }
    // Lightweight concrete: EN 1992-1-1, 11.3.1; LC16/18 at 900 kg/m³.
    const cc::ClassValues lc = cc::Lightweight(cc::Code::Ec2, 16.0, 900.0);
    // Eta1 is 0.40 + 0.60 * 900 / 2200 = 0.64545. The checks of fctm and epsCu2 below use the
    // rounded 0.6455, hence their wider tolerance of 1e-3.
    EXPECT_NEAR(cc::Eta1(900.0), 0.6455, 1e-4);
    EXPECT_NEAR(lc.Ecm, 29000.0 * (900.0 / 2200.0) * (900.0 / 2200.0), 1e-6);
    EXPECT_NEAR(lc.fctm, 1.9 * 0.6455, 1e-3);
    EXPECT_NEAR(lc.epsCu2, 3.5 * 0.6455, 1e-3);
    // At 2200 kg/m³ lightweight concrete is normal concrete.
    const cc::ClassValues full = cc::Lightweight(cc::Code::Din1045, 30.0, 2200.0);
    const cc::ClassValues normal = cc::Of(cc::Code::Din1045, 30.0);
    EXPECT_DOUBLE_EQ(full.Ecm, normal.Ecm);
    EXPECT_DOUBLE_EQ(full.fctm, normal.fctm);
    EXPECT_DOUBLE_EQ(full.epsCu2, normal.epsCu2);
}

TEST(ClassLawBending, HandValuesOfHighStrengthConcrete) {
    // 30/60, d1 = d2 = 5 cm, BSt 500 with gamma_s 1.15. fcd: EN 1992-1-1 with alpha_cc 1.0; DIN 1045-1 (and the
    // German annex through the same library rule) 0.85 fck / (1.5 gamma_c'), gamma_c' = 1 / (1.1 - fck / 500).
    struct Case {
        const char *name;
        int code;
        Law law;
        // An xd of 0 sets no limit of its own: the compression zone may then grow until the
        // tension steel only just yields. For epsCu2 2.6 that is 2.6 / (2.6 + 2.174) = 0.545, and
        // a larger moment needs top steel.
        double M, xd;
        double bottom, top; // the values of the closed form, rounded as printed
    };
    const double fcdDin90 = Fcd(3, 90.0), fcdDin70 = Fcd(3, 70.0);
    // The closed form and the library both receive this fcd, so comparing them with each other
    // could not reveal an error in it. Here it is checked by itself: 51 * 0.92 = 46.92.
    EXPECT_NEAR(fcdDin90, 0.85 * 90.0 / 1.5 * 0.92, 1e-9);
    // The first two moments are mu 0.20 and 0.28: b d² fcd = 30 * 55² * 60 / 1000 = 5445 kNm,
    // which gives 1089 and 1524.6. Between them the section passes from one layer to a couple.
    const Case cases[] = {
        {"EC2 C90/105", 6, LawOf(cc::Code::Ec2, 90.0, 60.0), 1089.00, 0.0, 53.01, 0.0},
        {"EC2 C90/105 couple", 6, LawOf(cc::Code::Ec2, 90.0, 60.0), 1524.60, 0.0, 78.19, 5.87},
        {"DIN C90/105", 3, LawOf(cc::Code::Din1045, 90.0, fcdDin90), 1192.23, 0.0, 61.03, 3.11},
        {"EN (DE) C90/105 x/d 0.35", 2, LawOf(cc::Code::Ec2, 90.0, fcdDin90), 901.17, 0.35, 42.76, 7.23},
        {"DIN C70/85 x/d 0.35", 3, LawOf(cc::Code::Din1045, 70.0, fcdDin70), 799.80, 0.35, 38.44, 3.56},
        {"EN (DE) C70/85 x/d 0.35", 2, LawOf(cc::Code::Ec2, 70.0, fcdDin70), 799.96, 0.35, 38.07, 6.35},
    };
    for (const Case &c : cases) {
        // The closed form is first held to the rounded figures within half a printed unit; only
        // then does its unrounded result serve as the measure for the library.
        const Steel hand = ClosedForm(c.law, 30.0, 60.0, 5.0, c.M, c.xd);
        EXPECT_NEAR(hand.bottom, c.bottom, 0.005) << c.name;
        EXPECT_NEAR(hand.top, c.top, 0.005) << c.name;
        const PXG_BiegeOut o = Design(Record(c.code, c.law, 30.0, 60.0, 5.0, c.M, c.xd));
        ASSERT_TRUE(o.status == 0 || o.status == 3) << c.name; // 3: above 0.04 Ac, the steel given all the same
        EXPECT_NEAR(o.As_u, hand.bottom, 0.01) << c.name;
        EXPECT_NEAR(o.As_o, hand.top, 0.01) << c.name;
    }
}

TEST(ClassLawBending, ClosedFormOverGeneratedRectangles) {
    std::mt19937 gen(154);
    std::uniform_real_distribution<double> width(20.0, 60.0), depth(40.0, 120.0), mu(0.16, 0.45);
    // The begin and end iterators come from two separate calls, which works only if Classes
    // returns the same sequence both times.
    const std::vector<cc::ClassValues> classes(cc::Classes(cc::Code::Ec2).begin(), cc::Classes(cc::Code::Ec2).end());
    for (int i = 0; i < 60; ++i) {
        const double b = width(gen), h = depth(gen), dd = 5.0;
        const cc::ClassValues &v = classes[static_cast<size_t>(i) % classes.size()];
        const Law law{v.fck / 1.5, v.epsC2, v.epsCu2, v.n};
        const double d = h - dd;
        // Dividing by 1000 turns cm³ times N/mm² into kNm. The drawn mu spans designs with a
        // single layer as well as those with a couple.
        const double M = mu(gen) * b * d * d * law.fcd / 1000.0;
        const Steel hand = ClosedForm(law, b, h, dd, M, 0.0);
        const PXG_BiegeOut o = Design(Record(6, law, b, h, dd, M, 0.0));
        ASSERT_TRUE(o.status == 0 || o.status == 3) << i;
        EXPECT_NEAR(o.As_u, hand.bottom, 0.01 + 2e-4 * hand.bottom) << i << " C" << v.fck;
        EXPECT_NEAR(o.As_o, hand.top, 0.01 + 2e-4 * hand.top) << i << " C" << v.fck;
    }
}

// Over every class of a code and generated rectangles and moments: the total steel a class needs.
void ExpectStrongerNeedsNoMore(cc::Code code, int library) {
    std::mt19937 gen(55);
    std::uniform_real_distribution<double> width(20.0, 50.0), depth(40.0, 100.0), moment(0.05, 0.35);
    for (int i = 0; i < 25; ++i) {
        const double b = width(gen), h = depth(gen), d = h - 5.0;
        // A moment a C20/25 section carries with a couple: every class meets it.
        const double M = moment(gen) * b * d * d * Fcd(library, 20.0) / 1000.0;
        for (double xd : {0.0, 0.35}) {
            // The huge start value lets the first class pass. It is set anew for each x/d limit,
            // because totals are comparable only under the same limit. The check relies on Classes
            // listing the classes in rising strength.
            double previous = 1e30;
            for (const cc::ClassValues &v : cc::Classes(code)) {
                // The strains come from code and the strength from library, so the two arguments
                // must name the same standard.
                const Law law = LawOf(code, v.fck, Fcd(library, v.fck));
                const PXG_BiegeOut o = Design(Record(library, law, b, h, 5.0, M, xd));
                ASSERT_EQ(o.status == 0 || o.status == 3, true) << v.fck;
                const double total = double(o.As_u) + double(o.As_o);
                // Equal steel is allowed, and the small slack covers float rounding.
                EXPECT_LE(total, previous * (1.0 + 1e-5) + 1e-4) << "C" << v.fck << " case " << i << " x/d " << xd;
                previous = total;
            }
        }
    }
}

TEST(ClassLawBending, StrongerClassNeverNeedsMoreSteel) {
    ExpectStrongerNeedsNoMore(cc::Code::Ec2, 6);
    ExpectStrongerNeedsNoMore(cc::Code::Din1045, 3);
    ExpectStrongerNeedsNoMore(cc::Code::Sia262, 5);
}

TEST(ClassLawBending, LawContinuousAcrossC50) {
    // Between C50/60 and C55/67 the law runs on without a jump: steps of fck of 0.01 change the steel by little,
    // and just above C50/60 it is C50/60's.
    for (cc::Code code : {cc::Code::Ec2, cc::Code::Din1045}) {
        // Every call in this test keeps fcd at 50 / 1.5, so only the strains and the exponent
        // change with fck. M50 becomes 0.30 * 30 * 55² * 33.33 / 1000 = 907.5 kNm.
        const Law c50 = LawOf(code, 50.0, 50.0 / 1.5);
        const double M50 = 0.30 * 30.0 * 55.0 * 55.0 * c50.fcd / 1000.0;
        const PXG_BiegeOut at50 = Design(Record(6, c50, 30.0, 60.0, 5.0, M50, 0.0));
        const PXG_BiegeOut above = Design(Record(6, LawOf(code, 50.01, 50.0 / 1.5), 30.0, 60.0, 5.0, M50, 0.0));
        EXPECT_NEAR(above.As_u, at50.As_u, 0.01);
        double previous = at50.As_u + at50.As_o;
        // 0.5 is exact in binary, so the loop does reach 55.0. Each total is compared with the one
        // before it, which bounds a jump but not the sum of the changes.
        for (double fck = 50.5; fck <= 55.0; fck += 0.5) {
            const PXG_BiegeOut o = Design(Record(6, LawOf(code, fck, 50.0 / 1.5), 30.0, 60.0, 5.0, M50, 0.0));
            const double total = o.As_u + o.As_o;
            EXPECT_NEAR(total, previous, 0.01 * previous) << fck;
            previous = total;
        }
    }
}

TEST(ClassLawBending, LightweightDesignStrength) {
    // DIN 1045-1, 9.1.6 (2) and the German annex, 11.3.5 (1): alpha_lcc 0.75; EN 1992-1-1, 11.3.5 (1): 0.85.
    double fcd = 0.0;
    // The fourth argument 1 selects lightweight concrete: 0.75 * 30 / 1.5 = 15, and with 0.85
    // under code 6 it is 17.
    EXPECT_EQ(CalcBemeFcd(3, 30.0, 1.5, 1, &fcd), 0);
    EXPECT_NEAR(fcd, 15.0, 1e-9);
    EXPECT_EQ(CalcBemeFcd(2, 30.0, 1.5, 1, &fcd), 0);
    EXPECT_NEAR(fcd, 15.0, 1e-9);
    EXPECT_EQ(CalcBemeFcd(6, 30.0, 1.5, 1, &fcd), 0);
    EXPECT_NEAR(fcd, 17.0, 1e-9);
    // Normal concrete unchanged.
    EXPECT_EQ(CalcBemeFcd(3, 30.0, 1.5, 0, &fcd), 0);
    EXPECT_NEAR(fcd, 17.0, 1e-9);
}

} // namespace class_law
