// The bending design of the design points in the law of the position's concrete class, through the real library,
// against the closed form of RectangleBlock.h: rectangle 30/60, d1 = d2 = 5 cm, BSt 500 with gamma_s 1.15,
// gamma_c 1.5. The library's fcd for both DIN variants: 0.85 fck / (1.5 gamma_c'), gamma_c' = 1 / (1.1 - fck / 500);
// lightweight concrete alpha_lcc 0.75 (DIN 1045-1, 9.1.6 (2)). Areas to 0.01 cm².
#include "DesignFixture.h"

#include "platform/ConcreteClasses.h"
#include "quarn/base/Blocks.h"
#include "quarn/design/BendingDesign.h"
#include "quarn/design/LibraryBinding.h"
#include "tests/support/RectangleBlock.h"

#include <gtest/gtest.h>

using namespace quarn;
using namespace designtest;

namespace {

namespace cc = plat::concrete;

class ConcreteClass : public DesignFixture {
protected:
    // One span of 10 m with one field point designed for the sagging moment m.
    DesignPointRecord Design(float m) {
        Beam({{10.0f, {{4.0f}}}});
        WriteRecords();
        Moments(1, 1, m, 0.0f);
        TRAVMBEM();
        return Record(1, 1);
    }
};

rectangle_block::Law LawOf(const cc::ClassValues &v, double fcd) {
    return {fcd, v.epsC2, v.epsCu2, v.n};
}

double DinFcd(double fck, double alpha = 0.85) {
    return alpha * fck / 1.5 * std::min(1.0, 1.1 - fck / 500.0);
}

} // namespace

namespace {

struct HighStrength {
    const char *name;
    int variant;
    float fck, epsilonC1u;
    int limit; // druckzonenBegrenzung: x/d <= 0.35 above C50/60
    float m;
    double bottom, top; // the closed form, rounded as printed
};

class HighStrengthBending : public ConcreteClass, public ::testing::WithParamInterface<HighStrength> {};

} // namespace

TEST_P(HighStrengthBending, InTheLawOfTheClass) {
    const HighStrength &c = GetParam();
    blk::LASTSTEU.NORMVAR = c.variant;
    blk::QUERMATE.FCK = c.fck;
    blk::QUERMATE.EPSILON_C1U = c.epsilonC1u;
    blk::STEUERUNG.DRUCKZONENBEGRENZUNG = c.limit;
    const cc::ClassValues v = cc::Of(c.variant == 2 ? cc::Code::Ec2 : cc::Code::Din1045, c.fck);
    const rectangle_block::Steel hand =
        rectangle_block::Design(LawOf(v, DinFcd(c.fck)), 30.0, 60.0, 5.0, c.m, c.limit != 0 ? 0.35 : 0.0);
    EXPECT_NEAR(hand.bottom, c.bottom, 0.005);
    EXPECT_NEAR(hand.top, c.top, 0.005);
    const DesignPointRecord r = Design(c.m);
    EXPECT_NEAR(r.asUnten, hand.bottom, 0.01);
    EXPECT_NEAR(r.asOben, hand.top, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Classes, HighStrengthBending,
                         ::testing::Values(
                             // The document's 3.5 ‰ above the class's 2.3 ‰: the design takes the class's.
                             HighStrength{"DIN_C90", 1, 90.0f, 3.5f, 0, 1192.23f, 61.03, 3.11},
                             HighStrength{"EN_C90_xd035", 2, 90.0f, 2.6f, 1, 901.17f, 42.76, 7.23},
                             HighStrength{"DIN_C70_xd035", 1, 70.0f, 3.5f, 1, 799.80f, 38.44, 3.56},
                             HighStrength{"EN_C70_xd035", 2, 70.0f, 2.7f, 1, 799.96f, 38.07, 6.35}),
                         [](const ::testing::TestParamInfo<HighStrength> &i) { return std::string(i.param.name); });

TEST_F(ConcreteClass, LightweightBendingWithAlphaLcc) {
    // LC30/33 at 1800 kg/m³, DIN 1045-1: fcd = 0.75 · 30 / 1.5 = 15.0 MN/m²; eps_lcu2 = 3.5 eta1 = 3.12 ‰
    // (Table 10); a moment that needs top steel.
    blk::QUERMATE.BETONKAT = "L";
    blk::QUERMATE.FCK = 30.0f;
    blk::QUERMATE.RHO = 1800.0f;
    const float m = 0.40f * 30.0f * 55.0f * 55.0f * 15.0f / 1000.0f;
    const rectangle_block::Steel hand =
        rectangle_block::Design(LawOf(cc::Lightweight(cc::Code::Din1045, 30.0, 1800.0), 15.0), 30.0, 60.0, 5.0, m, 0.0);
    ASSERT_GT(hand.top, 1.0);
    const DesignPointRecord r = Design(m);
    EXPECT_NEAR(r.asUnten, hand.bottom, 0.01);
    EXPECT_NEAR(r.asOben, hand.top, 0.01);
}

TEST_F(ConcreteClass, LightweightAt2200IsNormalConcreteOfTheSameDesignStrength) {
    // At 2200 kg/m³ eta1 = 1: lightweight fck 34 with alpha_lcc 0.75 has normal C30's 0.85 · 30 / 1.5 = 17 MN/m²
    // and, both at or below C50/60, the same law; both equal the closed form of normal C30/37.
    const float m = 0.35f * 30.0f * 55.0f * 55.0f * 17.0f / 1000.0f;
    const rectangle_block::Steel hand =
        rectangle_block::Design(LawOf(cc::Of(cc::Code::Din1045, 30.0), 17.0), 30.0, 60.0, 5.0, m, 0.0);
    blk::QUERMATE.BETONKAT = "L";
    blk::QUERMATE.FCK = 34.0f;
    blk::QUERMATE.RHO = 2200.0f;
    const DesignPointRecord light = Design(m);
    EXPECT_NEAR(light.asUnten, hand.bottom, 0.01);
    EXPECT_NEAR(light.asOben, hand.top, 0.01);
}
