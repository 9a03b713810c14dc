// Shear and torsion design through SchubCalc against hand calculations.
//
// Reference beam: 30/60, d1 = d2 = 5 cm (d = 55 cm), C30/37, B500 links, γc 1.5, γs 1.15 (fywd 434.78),
// As bottom 16.5 cm² (ρl = 1 %), ζ 0.9 (z = 49.5 cm), vertical links.
//   k = 1 + √(200/550) = 1.603; (100·ρl·fck)^⅓ = 30^⅓ = 3.107
//   VRd,c recommended = 0.18/1.5·k·3.107·bw·d = 98.6 kN; German = 0.10·k·3.107·bw·d = 82.2 kN;
//   SIA slab = τcd·bw·d/(1 + 2.2·0.55) with τcd = 0.3·√30/1.5 = 1.095: 81.8 kN
//   VRd,max = bw·z·ν·fcd·cot θ/(1 + cot²θ): recommended ν 0.528, fcd 20; German ν 0.75, fcd 17
//   asw = V/(z·fywd·cot θ); asw,min = ρw,min·bw: 0.08·√30/500, 0.16·fctm/500 (fctm 2.896), 0.001
// Printed values are rounded: forces are checked to 0.05 kN, reinforcement to 0.005 cm²/m, cot θ to 0.005.
#include "platform/petroxg/petroxg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <thread>

namespace {

constexpr double kForce = 0.05;
constexpr double kSteel = 0.005;
constexpr double kCot = 0.005;

constexpr int kBeam = 0;
constexpr int kSlab = 1;
constexpr int kFlange = 2;

struct Code {
    int code;
    int country;
    const char *name;
};
constexpr Code kRecommended{PXG_CODE_EC2, 0, "EC2 recommended"};
constexpr Code kGermany{PXG_CODE_EC2, 1, "EC2 DE"};
constexpr Code kGermanyCode2{PXG_CODE_EC2_DE, 0, "EC2 DE (code 2)"};
constexpr Code kFrance{PXG_CODE_EC2, 2, "EC2 F"};
constexpr Code kBritain{PXG_CODE_EC2, 3, "EC2 GB"};
constexpr Code kDin{PXG_CODE_DIN1045_1, 0, "DIN 1045-1"};
constexpr Code kSia{PXG_CODE_SIA262, 0, "SIA 262"};

PXG_SchubIn reference(Code code, int member = kBeam) {
    PXG_SchubIn in;
    std::memset(&in, 0, sizeof in);
    in.iNorm = code.code;
    in.iLand = code.country;
    in.zeta = 0.9f;
    in.art = 'N';
    in.fck = 30.0f;
    in.fywk = 500.0f;
    in.gamma_c = 1.5f;
    in.gamma_s = 1.15f;
    in.iBalken = member;
    in.typ = 1;
    in.quer[0] = 30.0f;
    in.quer[1] = 60.0f;
    in.d1 = 5.0f;
    in.d2 = 5.0f;
    in.Asl_u = 16.5f;
    in.alpha = 90.0f;
    return in;
}

PXG_SchubOut run(const PXG_SchubIn &in) {
    PXG_SchubOut out;
    std::memset(&out, 0x5a, sizeof out); // every field must be written
    const int status = SchubCalc(&in, &out);
    EXPECT_EQ(status, out.status);
    return out;
}

// Given strut angle whose cotangent is `cot`.
float angleOfCot(double cot) {
    return static_cast<float>(std::atan(1.0 / cot) * 180.0 / M_PI);
}

// ---- Concrete resistance ----

TEST(SchubCalc, ConcreteResistanceByCode) {
    struct Case {
        Code code;
        int member;
        double vRdc;
    };
    const Case cases[] = {
        {kRecommended, kBeam, 98.6},  {kFrance, kBeam, 98.6}, {kBritain, kBeam, 98.6}, {kGermany, kBeam, 82.2},
        {kGermanyCode2, kBeam, 82.2}, {kDin, kBeam, 82.2},    {kSia, kSlab, 81.8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code.name);
        const PXG_SchubOut out = run(reference(c.code, c.member));
        EXPECT_NEAR(out.VRdc, c.vRdc, kForce);
        EXPECT_NEAR(out.bw, 30.0, 1e-6);
        EXPECT_NEAR(out.d, 55.0, 1e-6);
        EXPECT_NEAR(out.z, 49.5, 1e-5);
    }
}

TEST(SchubCalc, AxialCompressionRaisesConcreteResistanceUpToItsLimit) {
    // σcp = 900/1800·10 = 5.0 MN/m², limited to 0.2·fcd = 4.0: VRd,c = 98.6 + 0.15·4.0·0.3·0.55·1000 = 197.6.
    PXG_SchubIn in = reference(kRecommended);
    in.Ned = -900.0f;
    EXPECT_NEAR(run(in).VRdc, 98.62 + 99.0, 0.1);
    // German: k1 0.12, fcd 17: 82.2 + 0.12·3.4·165 = 149.5.
    in.iLand = 1;
    EXPECT_NEAR(run(in).VRdc, 82.18 + 0.12 * 3.4 * 165.0, 0.1);
}

TEST(SchubCalc, MinimumConcreteResistanceGovernsWithoutLongitudinalSteel) {
    // ρl = 0: vmin = 0.035·k^1.5·√30 = 0.3890 → 64.2 kN; German 0.0525/1.5·k^1.5·√30 = 0.3891 → 64.2 kN.
    PXG_SchubIn in = reference(kRecommended);
    in.Asl_u = 0.0f;
    const double k = 1.0 + std::sqrt(200.0 / 550.0);
    EXPECT_NEAR(run(in).VRdc, 0.035 * std::pow(k, 1.5) * std::sqrt(30.0) * 165.0, kForce);
    in.iLand = 1;
    EXPECT_NEAR(run(in).VRdc, 0.0525 / 1.5 * std::pow(k, 1.5) * std::sqrt(30.0) * 165.0, kForce);
}

TEST(SchubCalc, LeverArm) {
    // ζ from the bending design; 0 or below: 0.9; above 1: z = d.
    struct Case {
        float zeta;
        double z;
    };
    const Case cases[] = {{0.8f, 44.0}, {0.0f, 49.5}, {-0.5f, 49.5}, {1.0f, 55.0}, {1.5f, 55.0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zeta);
        PXG_SchubIn in = reference(kRecommended);
        in.zeta = c.zeta;
        in.Ved = 300.0f;
        in.theta = 45.0f;
        const PXG_SchubOut out = run(in);
        EXPECT_NEAR(out.z, c.z, 1e-5);
        EXPECT_NEAR(out.asw, 300.0 * 1000.0 / (c.z * 500.0 / 1.15), kSteel);
    }
}

TEST(SchubCalc, TensionSideFollowsTheMoment) {
    // A hogging moment reads the top steel and d = h − d2.
    PXG_SchubIn in = reference(kRecommended);
    in.Asl_u = 0.0f;
    in.Asl_o = 16.5f;
    in.d2 = 5.0f;
    in.d1 = 8.0f;
    in.Med = -100.0f;
    const PXG_SchubOut out = run(in);
    EXPECT_NEAR(out.d, 55.0, 1e-6);
    EXPECT_NEAR(out.VRdc, 98.6, kForce);
}

// ---- Strut ----

TEST(SchubCalc, StrutResistanceAtTheLimitsOfTheAngle) {
    struct Case {
        Code code;
        double cot;
        double vRdMax;
    };
    const Case cases[] = {
        {kRecommended, 1.0, 784.1},                                         // 0.3·0.495·0.528·20·1000/2
        {kRecommended, 2.5, 540.7},                                         // ·2.5/7.25
        {kGermany, 1.0, 946.7},                                             // 0.3·0.495·0.75·17·1000/2
        {kGermany, 2.5, 652.9},     {kDin, 1.0, 946.7}, {kSia, 1.0, 816.8}, // 0.3·0.495·0.55·20·1000/2
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code.name);
        PXG_SchubIn in = reference(c.code);
        in.theta = angleOfCot(c.cot);
        const PXG_SchubOut out = run(in);
        EXPECT_NEAR(out.cot_theta, c.cot, 1e-5);
        EXPECT_NEAR(out.VRdmax, c.vRdMax, kForce);
        EXPECT_EQ(out.status, 1);
    }
}

// ---- Links for VEd = 300 kN ----

TEST(SchubCalc, LinksForTheReferenceShear) {
    struct Case {
        Code code;
        double cot;
        double asw;
    };
    const Case cases[] = {
        {kRecommended, 2.5, 5.58}, // flattest strut: VRd,max(2.5) = 540.7 ≥ 300
        {kGermany, 1.902, 7.33},   // 1.2/(1 − 110.7/300), VRd,cc = 0.24·30^⅓·0.3·0.495·1000
        {kGermanyCode2, 1.902, 7.33}, {kDin, 1.902, 7.33}, {kSia, 1.0 / std::tan(25.0 * M_PI / 180.0), 6.50}, // θ 25°
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code.name);
        PXG_SchubIn in = reference(c.code);
        in.Ved = 300.0f;
        const PXG_SchubOut out = run(in);
        EXPECT_EQ(out.status, 1);
        EXPECT_NEAR(out.cot_theta, c.cot, kCot);
        EXPECT_NEAR(out.asw, c.asw, kSteel);
        // VRd,s of the links found carries the shear again.
        EXPECT_NEAR(out.VRds, 300.0, 0.01);
        // al = z·cot θ/2.
        EXPECT_NEAR(out.al, 49.5 * out.cot_theta / 2.0, 1e-3);
    }
}

TEST(SchubCalc, ReferenceShearDetails) {
    PXG_SchubIn in = reference(kRecommended);
    in.Ved = 300.0f;
    PXG_SchubOut out = run(in);
    EXPECT_NEAR(out.al, 61.9, kForce);
    EXPECT_NEAR(out.theta, std::atan(1.0 / 2.5) * 180.0 / M_PI, 1e-4);
    EXPECT_NEAR(out.utilisation, 300.0 / 540.68, 1e-3);
    EXPECT_NEAR(out.s_max, 0.75 * 55.0, 1e-4);

    // German: cot θ = 1.2/(1 − VRd,cc/VEd), VRd,cc = 110.7 kN.
    in = reference(kDin);
    in.Ved = 300.0f;
    out = run(in);
    const double vRdcc = 0.24 * std::cbrt(30.0) * 0.3 * 0.495 * 1000.0;
    EXPECT_NEAR(vRdcc, 110.7, kForce);
    EXPECT_NEAR(out.cot_theta, 1.2 / (1.0 - vRdcc / 300.0), 1e-4);
    EXPECT_NEAR(out.s_max, 30.0, 1e-6); // 0.3 < 300/780 ≤ 0.6: 0.5·h = 30 ≤ 30

    in = reference(kSia);
    in.Ved = 300.0f;
    out = run(in);
    EXPECT_NEAR(out.theta, 25.0, 1e-4);
    EXPECT_NEAR(out.s_max, 30.0, 1e-6); // 0.75·55 > 30
}

TEST(SchubCalc, GermanStrutAngleUnderAxialForce) {
    // cot θ = (1.2 + 1.4·σcp/fcd)/(1 − VRd,cc/VEd), VRd,cc = 110.74·(1 − 1.2·σcp/fcd), fcd 17, Ac 1800 cm².
    // NEd −900: σcp = 5.0 limited to 0.2·fcd = 3.4: VRd,cc = 84.16, cot θ = 1.48/(1 − 84.16/300) = 2.057.
    // NEd +300: σcp = −1.667: VRd,cc = 123.77, cot θ = 1.0627/(1 − 123.77/300) = 1.809.
    struct Case {
        float ned;
        double sigma;
    };
    for (const Case &c : {Case{-900.0f, 3.4}, Case{300.0f, -300.0 / 180.0}}) {
        SCOPED_TRACE(c.ned);
        PXG_SchubIn in = reference(kDin);
        in.Ved = 300.0f;
        in.Ned = c.ned;
        const double vRdcc = 110.74 * (1.0 - 1.2 * c.sigma / 17.0);
        const double cot = (1.2 + 1.4 * c.sigma / 17.0) / (1.0 - vRdcc / 300.0);
        EXPECT_NEAR(run(in).cot_theta, cot, 1e-3);
    }
}

TEST(SchubCalc, GermanSpacingFollowsTheStrutUtilisation) {
    // cot θ 3.0 for VEd 50: VRd,max = 0.3·0.495·0.75·17·3/10·1000 = 568.0, ratio 0.09: 0.7·60 → 30 cm.
    // VEd 600: cot θ = 1.2/(1 − 110.7/600) = 1.471, VRd,max = 880.2, ratio 0.68: 0.25·60 = 15 cm.
    PXG_SchubIn in = reference(kDin);
    in.Ved = 50.0f;
    EXPECT_NEAR(run(in).s_max, 30.0, 1e-6);
    in.Ved = 600.0f;
    const PXG_SchubOut out = run(in);
    EXPECT_NEAR(out.VRdmax, 880.2, 0.1);
    EXPECT_NEAR(out.s_max, 15.0, 1e-6);
}

// ---- Minimum links ----

TEST(SchubCalc, MinimumLinksByCode) {
    struct Case {
        Code code;
        float rhoGiven;
        double aswMin;
    };
    const Case cases[] = {
        {kRecommended, 0.0f, 2.63},                      // 0.08·√30/500·30·100
        {kGermany, 0.0f, 2.78},                          // 0.16·2.896/500·30·100
        {kDin, 0.0f, 2.78},          {kSia, 0.0f, 3.00}, // 0.001·√(30/30)·500/500·30·100
        {kDin, 0.00093f, 2.79},                          // a given ratio is used as it stands
        {kRecommended, -1.0f, 2.63},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code.name);
        PXG_SchubIn in = reference(c.code);
        in.rhow_min = c.rhoGiven;
        const PXG_SchubOut out = run(in);
        EXPECT_NEAR(out.asw_min, c.aswMin, kSteel);
        EXPECT_NEAR(out.asw, 0.0, 1e-9); // VEd 0 needs no links by calculation
        EXPECT_EQ(out.status, 1);
    }
}

// The material's own fctm serves the minimum links as it serves the minimum bending steel: C25/30 with
// fctm 2.6 N/mm², bw 25 cm, B500: 0.16·2.6/500·25·100 = 2.08 cm²/m (DIN 1045-1, Table 29: 2.075); from fck
// 0.30·25^(2/3) = 2.565 it would be 2.05. The recommended rule takes √fck and no fctm.
TEST(SchubCalc, MinimumLinksTakeTheGivenTensileStrength) {
    struct Case {
        Code code;
        float fctm;
        double aswMin;
    };
    const Case cases[] = {
        {kDin, 2.6f, 2.08},
        {kGermany, 2.6f, 2.08},
        {kDin, 0.0f, 2.05},
        {kRecommended, 2.6f, 2.00}, // 0.08·√25/500·25·100
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code.name);
        PXG_SchubIn in = reference(c.code);
        in.fck = 25.0f;
        in.quer[0] = 25.0f;
        in.fctm = c.fctm;
        EXPECT_NEAR(run(in).asw_min, c.aswMin, kSteel) << c.fctm;
    }
    PXG_SchubIn slab = reference(kDin, kSlab);
    slab.Ved = 300.0f;
    slab.fctm = 2.6f;
    EXPECT_NEAR(run(slab).asw_min, 0.6 * 0.16 * 2.6 / 500.0 * 3000.0, kSteel);
}

TEST(SchubCalc, GermanSlabsNeedSixTenthsOfTheMinimum) {
    PXG_SchubIn in = reference(kDin, kSlab);
    in.Ved = 300.0f;
    const double fctm = 0.3 * std::pow(30.0, 2.0 / 3.0);
    EXPECT_NEAR(run(in).asw_min, 0.6 * 0.16 * fctm / 500.0 * 3000.0, kSteel);
}

TEST(SchubCalc, BeamBelowConcreteResistanceNeedsOnlyTheMinimum) {
    PXG_SchubIn in = reference(kRecommended);
    in.Ved = 90.0f; // < 98.6
    PXG_SchubOut out = run(in);
    EXPECT_EQ(out.status, 1);
    EXPECT_EQ(out.asw, 0.0f);
    EXPECT_NEAR(out.asw_min, 2.63, kSteel);
    // SIA 262 beams always take the truss: 90/(0.495·434.78·cot 25°).
    in = reference(kSia);
    in.Ved = 90.0f;
    out = run(in);
    EXPECT_NEAR(out.asw, 90.0 * 1000.0 / (49.5 * 500.0 / 1.15 / std::tan(25.0 * M_PI / 180.0)), kSteel);
}

// ---- Torsion ----

TEST(SchubCalc, TorsionOfTheReferenceBeam) {
    // tef = max(A/u, 2·d1) = max(1800/180, 10) = 10, Ak = 20·50 = 1000, uk = 140.
    // Per leg 30/(2·0.1·434.78·1) = 3.45 cm²/m; Asl = 3.45·1.40 = 4.83 cm²;
    // TRd,max = 2·0.528·20·0.1·0.1·0.5·1000 = 105.6 kNm.
    PXG_SchubIn in = reference(kRecommended);
    in.Ted = 30.0f;
    in.theta = 45.0f;
    const PXG_SchubOut out = run(in);
    EXPECT_EQ(out.status, 1);
    EXPECT_NEAR(out.asw_torsion, 3.45, kSteel);
    EXPECT_NEAR(out.asw, 2.0 * 3.45, 2.0 * kSteel);
    EXPECT_NEAR(out.Asl_torsion, 4.83, kSteel);
    EXPECT_NEAR(out.TRdmax, 105.6, kForce);
    // u/8 with the outer perimeter u = 2·(30 + 60) (EN 1992-1-1, 9.2.3 (3)); 22.5 < 0.75·d = 41.25.
    EXPECT_NEAR(out.s_torsion, 180.0 / 8.0, 1e-5);
    EXPECT_NEAR(out.s_max, 180.0 / 8.0, 1e-5);
    EXPECT_NEAR(out.utilisation, 30.0 / 105.6, 1e-3);
}

TEST(SchubCalc, LinkSpacingUnderTorsionByCode) {
    // 40/60 (h = 1.5·b), d1 = d2 = 5, VEd 100 kN, TEd 20 kNm. The links keep the smaller of the shear and the
    // torsion spacing:
    //   EC2 recommended: u/8 = 2·(40 + 60)/8 = 25.0 < 0.75·d = 41.25 (9.2.3 (3), 9.2.2 (6));
    //   DIN 1045-1 and the German annex: tef = 2·d1 = 10 (DIN) or max(A/u, 2·d1) = 12 (annex);
    //   uk/8 = 2·(30 + 50)/8 = 20.0 and 2·(28 + 48)/8 = 19.0, below 0.7·h ≤ 30 = 30 (13.2.4 (3), Table 31).
    // Without torsion the shear spacing stands.
    struct Case {
        Code code;
        double shear, torsion;
    };
    for (const Case &c : {Case{kRecommended, 0.75 * 55.0, 25.0}, Case{kDin, 30.0, 20.0}, Case{kGermany, 30.0, 19.0}}) {
        PXG_SchubIn in = reference(c.code);
        in.quer[0] = 40.0f;
        in.Ved = 100.0f;
        EXPECT_NEAR(run(in).s_max, c.shear, 1e-4) << c.code.name;
        in.Ted = 20.0f;
        const PXG_SchubOut out = run(in);
        EXPECT_NEAR(out.s_torsion, c.torsion, 1e-4) << c.code.name;
        EXPECT_NEAR(out.s_max, c.torsion, 1e-4) << c.code.name;
    }
}

TEST(SchubCalc, TorsionInteractionByCode) {
    // VEd 300, TEd 30 at 45°: recommended 300/784.1 + 30/105.6 = 0.667 (linear);
    // DIN: tef = 2·d1 = 10, TRd,max = 2·0.525·17·0.1·0.1·0.5·1000 = 89.25; √((300/946.7)² + (30/89.25)²) = 0.462.
    PXG_SchubIn in = reference(kRecommended);
    in.Ved = 300.0f;
    in.Ted = 30.0f;
    in.theta = 45.0f;
    PXG_SchubOut out = run(in);
    EXPECT_NEAR(out.utilisation, 300.0 / 784.08 + 30.0 / 105.6, 1e-3);
    in.iNorm = PXG_CODE_DIN1045_1;
    out = run(in);
    EXPECT_NEAR(out.TRdmax, 89.25, kForce);
    EXPECT_NEAR(out.utilisation, std::hypot(300.0 / 946.69, 30.0 / 89.25), 1e-3);
}

TEST(SchubCalc, GermanStrutAngleFromTheShearOfTheTorsionWall) {
    // 30/60, C30/37, d1 5 cm, VEd 82.13 kN, TEd 32.39 kNm, angle chosen (EN 1992-1-1 German annex, 6.3.2 (2);
    // DIN 1045-1, 10.4.2 (2)): tef = 10, wall height zi = 50, Ak = 20·50 = 1000 cm²;
    //   VEd,T+V = TEd·zi/(2·Ak) + VEd·tef/bw = 80.98 + 27.38 = 108.35 kN;
    //   VRd,cc on the wall = 0.24·30^⅓·tef·zi = 37.29 kN; cot θ = 1.2/(1 − 37.29/108.35) = 1.830;
    //   VEd < VRd,ct = 82.2 kN, but TEd > VEd·bw/4.5 = 5.48 kNm: shear links by calculation (DIN 1045-1, 10.4.1 (6));
    //   links 82.13/(49.5·434.78·1.830) = 2.086 + torsion 2·32.39/(2·0.1·434.78·1.830) = 2·2.036 → 6.157 cm²/m;
    //   VRd,max = 30·49.5·0.75·17·1.830/(1 + 1.830²)·0.1 = 796.8 kN,
    //   TRd,max = 2·0.525·17·1000·10·1.830/(1 + 1.830²)·1e-3 = 75.12 kNm; √((82.13/796.8)² + (32.39/75.12)²) = 0.443.
    for (const Code code : {kGermany, kGermanyCode2, kDin}) {
        SCOPED_TRACE(code.name);
        PXG_SchubIn in = reference(code);
        in.Ved = 82.13f;
        in.Ted = 32.39f;
        const PXG_SchubOut out = run(in);
        EXPECT_EQ(out.status, 1);
        EXPECT_NEAR(out.cot_theta, 1.830, kCot);
        EXPECT_NEAR(out.asw_torsion, 2.036, kSteel);
        EXPECT_NEAR(out.asw, 6.157, 2.0 * kSteel);
        EXPECT_NEAR(out.TRdmax, 75.12, kForce);
        EXPECT_NEAR(out.utilisation, 0.443, 1e-3);
    }
}

TEST(SchubCalc, WallOfTheTorsionBoxByCodeOrGiven) {
    // 35/65, C35/45 (fcd 19.83), TEd 32.89 kNm at 45°; TRd,max = 2·0.525·fcd·Ak·tef·0.5, Asl = TEd·uk/(2·Ak·fyd):
    //   German annex: tef = max(A/u, 2·d1) = max(2275/200, 10) = 11.375, Ak = 23.625·53.625 = 1266.9, uk = 154.5:
    //   TRd,max 150.05 kNm, Asl 4.61 cm²;
    //   DIN 1045-1 (10.4.1 (3)): tef = 2·d1 = 10, Ak = 25·55 = 1375, uk = 160: TRd,max 143.17 kNm, Asl 4.40 cm².
    // Without a bar distance the wall is A/u; the wall holds the bars of both faces, the larger distance counts
    // (d1 = 4, d2 = 5: DIN tef = 10); a given wall (the box of the design about the other axis) replaces the code's;
    // one too thick for a box falls back to A/u.
    struct Case {
        Code code;
        float d1, d2, tef;
        double tefUsed, tRdMax, asl;
    };
    const Case cases[] = {
        {kGermany, 5.0f, 5.0f, 0.0f, 11.375, 150.05, 4.61}, {kDin, 5.0f, 5.0f, 0.0f, 10.0, 143.17, 4.40},
        {kDin, 0.0f, 0.0f, 0.0f, 11.375, 150.05, 4.61},     {kDin, 0.0f, 0.0f, 10.0f, 10.0, 143.17, 4.40},
        {kGermany, 5.0f, 5.0f, 10.0f, 10.0, 143.17, 4.40},  {kDin, 5.0f, 5.0f, 17.5f, 11.375, 150.05, 4.61},
        {kDin, 4.0f, 5.0f, 0.0f, 10.0, 143.17, 4.40},       {kDin, 5.0f, 4.0f, 0.0f, 10.0, 143.17, 4.40},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.code.name) + " d1 " + std::to_string(c.d1) + " d2 " + std::to_string(c.d2) +
                     " tef " + std::to_string(c.tef));
        PXG_SchubIn in = reference(c.code);
        in.fck = 35.0f;
        in.quer[0] = 35.0f;
        in.quer[1] = 65.0f;
        in.d1 = c.d1;
        in.d2 = c.d2;
        in.tef = c.tef;
        in.Ted = 32.89f;
        in.theta = 45.0f;
        const PXG_SchubOut out = run(in);
        EXPECT_EQ(out.status, 1);
        EXPECT_NEAR(out.tef, c.tefUsed, 1e-5);
        EXPECT_NEAR(out.TRdmax, c.tRdMax, kForce);
        EXPECT_NEAR(out.Asl_torsion, c.asl, kSteel);
    }
    PXG_SchubIn in = reference(kDin);
    in.Ved = 100.0f;
    EXPECT_EQ(run(in).tef, 0.0f) << "no torsion, no box";
}

TEST(SchubCalc, SmallTorsionBesideSmallShearNeedsOnlyTheMinimum) {
    // German rules: TEd = 1 ≤ VEd·bw/4.5 = 40·0.3/4.5 = 2.67 kNm and 40·(1 + 4.5·1/(40·0.3)) = 55 ≤ VRd,ct 82.2:
    // no shear links by calculation (torsion links still). Recommended values: TRd,c = 0.7·2.896/1.5·10·2000·1e-3
    // = 27.03 kNm; 1/27.03 + 40/98.6 = 0.44 ≤ 1; with TEd 20: 0.74 + 0.41 > 1 → shear links 40/(49.5·434.78·cot θ).
    for (const Code code : {kGermany, kRecommended}) {
        SCOPED_TRACE(code.name);
        PXG_SchubIn in = reference(code);
        in.Ved = 40.0f;
        in.Ted = 1.0f;
        PXG_SchubOut out = run(in);
        EXPECT_NEAR(out.asw, 2.0 * out.asw_torsion, 1e-5);
        if (code.country == 0) {
            in.Ted = 20.0f;
            out = run(in);
            EXPECT_NEAR(out.asw - 2.0 * out.asw_torsion, 40.0 * 1000.0 / (49.5 * 434.78 * out.cot_theta), kSteel);
        }
    }
}

TEST(SchubCalc, GermanStrutAngleWithoutTorsionKeepsTheShearRule) {
    // Without torsion the web's own limit holds: VRd,cc = 0.24·30^⅓·30·49.5·0.1 = 110.7 kN > 82.13 → cot θ = 3.
    PXG_SchubIn in = reference(kGermany);
    in.Ved = 82.13f;
    EXPECT_NEAR(run(in).cot_theta, 3.0, kCot);
}

TEST(SchubCalc, SmallTorsionIsNotDesigned) {
    PXG_SchubIn in = reference(kRecommended);
    in.Ted = 0.01f;
    const PXG_SchubOut out = run(in);
    EXPECT_EQ(out.asw_torsion, 0.0f);
    EXPECT_EQ(out.TRdmax, 0.0f);
    EXPECT_EQ(out.s_torsion, 0.0f);
}

TEST(SchubCalc, ChosenAngleKeepsTheInteractionWithinOne) {
    // With torsion the library flattens the strut only as far as the interaction allows.
    PXG_SchubIn in = reference(kRecommended);
    in.Ved = 300.0f;
    in.Ted = 40.0f;
    const PXG_SchubOut out = run(in);
    EXPECT_EQ(out.status, 1);
    EXPECT_GT(out.cot_theta, 1.0f);
    EXPECT_LT(out.cot_theta, 2.5f);
    EXPECT_NEAR(out.utilisation, 1.0, 1e-6);
}

// ---- Flange ----

TEST(SchubCalc, FlangeOfTheGermanCode) {
    // hf 15, stretch 150 cm, ζ 1: 300/(1.5·434.78·cot 39.8°) = 3.83 cm²/m.
    PXG_SchubIn in = reference(kDin, kFlange);
    in.quer[0] = 15.0f;
    in.quer[1] = 150.0f;
    in.zeta = 1.0f;
    in.d1 = in.d2 = 0.0f;
    in.Asl_u = 0.0f;
    in.Ved = 300.0f;
    in.theta = 39.8f;
    const PXG_SchubOut out = run(in);
    EXPECT_EQ(out.status, 1);
    EXPECT_NEAR(out.asw, 3.83, kSteel);
    EXPECT_EQ(out.VRdc, 0.0f);
    EXPECT_EQ(out.asw_min, 0.0f);
    EXPECT_NEAR(out.theta, 39.8, 1e-4);
    // 15·150·0.75·17·sin θ·cos θ/10
    const double t = 39.8 * M_PI / 180.0;
    EXPECT_NEAR(out.VRdmax, 15.0 * 150.0 * 0.75 * 17.0 * std::sin(t) * std::cos(t) / 10.0, kForce);
}

// ---- Statuses ----

TEST(SchubCalc, EachStatus) {
    struct Case {
        const char *what;
        Code code;
        int member;
        float ved;
        float ted;
        float theta;
        int status;
    };
    const Case cases[] = {
        {"slab below VRd,c", kRecommended, kSlab, 50.0f, 0.0f, 0.0f, 0},
        {"beam designed", kRecommended, kBeam, 300.0f, 0.0f, 0.0f, 1},
        {"flange strut", kDin, kFlange, 2000.0f, 0.0f, 0.0f, 2},
        {"V-T interaction", kRecommended, kBeam, 500.0f, 100.0f, 0.0f, 2},
        {"angle too flat", kRecommended, kBeam, 300.0f, 0.0f, 15.0f, 4},
        {"angle too steep", kRecommended, kBeam, 300.0f, 0.0f, 50.0f, 4},
        {"SIA angle too flat", kSia, kBeam, 300.0f, 0.0f, 20.0f, 4},
        {"DIN angle steeper than 60°", kDin, kBeam, 300.0f, 0.0f, 65.0f, 4},
        {"DIN angle flatter than its formula limit 1.902", kDin, kBeam, 300.0f, 0.0f, 25.0f, 4},
        {"DIN angle within its formula limit", kDin, kBeam, 300.0f, 0.0f, 30.0f, 1},
        {"EC2 flange flatter than cot 2", kRecommended, kFlange, 300.0f, 0.0f, 25.0f, 4},
        {"slab strut", kRecommended, kSlab, 1000.0f, 0.0f, 0.0f, 5},
        {"beam strut", kRecommended, kBeam, 1000.0f, 0.0f, 0.0f, 6},
        {"beam strut, given angle", kDin, kBeam, 1000.0f, 0.0f, 45.0f, 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PXG_SchubIn in = reference(c.code, c.member);
        if (c.member == kFlange) {
            in.quer[0] = 15.0f;
            in.quer[1] = 150.0f;
            in.zeta = 1.0f;
        }
        in.Ved = c.ved;
        in.Ted = c.ted;
        in.theta = c.theta;
        const PXG_SchubOut out = run(in);
        EXPECT_EQ(out.status, c.status);
        EXPECT_EQ(out.sec_status, 0);
    }
}

TEST(SchubCalc, SlabWithoutLinks) {
    PXG_SchubIn in = reference(kRecommended, kSlab);
    in.Ved = 50.0f;
    const PXG_SchubOut out = run(in);
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(out.asw, 0.0f);
    EXPECT_EQ(out.asw_min, 0.0f);
    EXPECT_NEAR(out.al, 55.0, 1e-6); // al = d
    EXPECT_NEAR(out.VRdc, 98.6, kForce);
}

TEST(SchubCalc, AngleOutsideItsRangeIsDesignedAtTheNearestLimit) {
    PXG_SchubIn in = reference(kRecommended);
    in.Ved = 300.0f;
    in.theta = 15.0f;
    PXG_SchubOut out = run(in);
    EXPECT_NEAR(out.cot_theta, 2.5, 1e-6);
    EXPECT_NEAR(out.asw, 5.58, kSteel);
    in.theta = 50.0f;
    out = run(in);
    EXPECT_NEAR(out.cot_theta, 1.0, 1e-6);
    EXPECT_NEAR(out.asw, 300.0 * 1000.0 / (49.5 * 500.0 / 1.15), kSteel);
}

// The usual rounded angles of the ends of a code's range are the ends themselves: cot 21.8° = 2.5002 is designed
// with cot θ = 2.5 (EN 1992-1-1, 6.2.3 (2)), cot 18.4° = 3.006 with 3.0 (German annex, 6.2.3 (2); DIN 1045-1,
// 10.3.4 (3)), and neither counts as an angle outside the range. A shear force below VRd,cc leaves the German
// rules their whole range. A tenth beyond (21.7°, 18.3°), the angle is outside.
TEST(SchubCalc, AngleWrittenAtTheEndOfItsRangeIsThatEnd) {
    struct Case {
        Code code;
        float ved, theta;
        double cot;
        int status;
    };
    const Case cases[] = {
        {kRecommended, 300.0f, 21.8f, 2.5, 1}, {kRecommended, 300.0f, 45.0f, 1.0, 1}, {kGermany, 60.0f, 18.4f, 3.0, 1},
        {kDin, 60.0f, 18.4f, 3.0, 1},          {kRecommended, 300.0f, 21.7f, 2.5, 4}, {kGermany, 60.0f, 18.3f, 3.0, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.code.name << ", theta " << c.theta);
        PXG_SchubIn in = reference(c.code);
        in.Ved = c.ved;
        in.theta = c.theta;
        const PXG_SchubOut out = run(in);
        EXPECT_NEAR(out.cot_theta, c.cot, 1e-6);
        EXPECT_EQ(out.status == 4 ? 4 : 1, c.status) << out.status;
    }
}

TEST(SchubCalc, SimplifiedAngle) {
    struct Case {
        Code code;
        float ned;
        double cot;
    };
    const Case cases[] = {
        {kRecommended, 0.0f, 1.0}, {kSia, 0.0f, 1.0}, {kDin, 0.0f, 1.2}, {kDin, 100.0f, 1.0}, {kGermany, 0.0f, 1.2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code.name);
        PXG_SchubIn in = reference(c.code);
        in.Ved = 200.0f;
        in.Ned = c.ned;
        in.theta = -1.0f;
        EXPECT_NEAR(run(in).cot_theta, c.cot, 1e-6);
    }
}

TEST(SchubCalc, InvalidRecords) {
    struct Case {
        const char *what;
        void (*spoil)(PXG_SchubIn &);
    };
    const Case cases[] = {
        {"unknown code", [](PXG_SchubIn &in) { in.iNorm = 4; }},
        {"unknown country", [](PXG_SchubIn &in) { in.iLand = 7; }},
        {"hexagon", [](PXG_SchubIn &in) { in.typ = 6; }},
        {"circle", [](PXG_SchubIn &in) { in.typ = 7; }},
        {"unknown kind", [](PXG_SchubIn &in) { in.typ = 9; }},
        {"no depth", [](PXG_SchubIn &in) { in.quer[1] = 0.0f; }},
        {"negative width", [](PXG_SchubIn &in) { in.quer[0] = -30.0f; }},
        {"cover beyond the depth", [](PXG_SchubIn &in) { in.d1 = 60.0f; }},
        {"no concrete strength", [](PXG_SchubIn &in) { in.fck = 0.0f; }},
        {"no link strength", [](PXG_SchubIn &in) { in.fywk = 0.0f; }},
        {"no partial factor", [](PXG_SchubIn &in) { in.gamma_s = 0.0f; }},
        {"member kind", [](PXG_SchubIn &in) { in.iBalken = 3; }},
        {"link angle", [](PXG_SchubIn &in) { in.alpha = 30.0f; }},
        {"strut option", [](PXG_SchubIn &in) { in.theta = -2.0f; }},
        {"negative steel", [](PXG_SchubIn &in) { in.Asl_u = -1.0f; }},
        {"NaN shear", [](PXG_SchubIn &in) { in.Ved = std::nanf(""); }},
        {"infinite moment", [](PXG_SchubIn &in) { in.Med = INFINITY; }},
        {"NaN dimension", [](PXG_SchubIn &in) { in.quer[1] = std::nanf(""); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PXG_SchubIn in = reference(kRecommended);
        in.Ved = 300.0f;
        c.spoil(in);
        const PXG_SchubOut out = run(in);
        EXPECT_EQ(out.status, 99);
        EXPECT_EQ(out.sec_status, 1);
        PXG_SchubOut zero;
        std::memset(&zero, 0, sizeof zero);
        zero.status = 99;
        zero.sec_status = 1;
        EXPECT_EQ(std::memcmp(&out, &zero, sizeof out), 0);
    }
}

TEST(SchubCalc, NullRecords) {
    PXG_SchubOut out;
    EXPECT_EQ(SchubCalc(nullptr, &out), 99);
    EXPECT_EQ(out.sec_status, 1);
    const PXG_SchubIn in = reference(kRecommended);
    EXPECT_EQ(SchubCalc(&in, nullptr), 1);
}

TEST(SchubCalc, UnreadFieldsStayZero) {
    PXG_SchubIn in = reference(kRecommended);
    in.Ved = 300.0f;
    in.Ted = 10.0f;
    const PXG_SchubOut out = run(in);
    for (float v : out.res68)
        EXPECT_EQ(v, 0.0f);
    for (float v : out.res92)
        EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(out.further, 0);
    EXPECT_EQ(out.res112, 0);
}

// ---- Actions ----

// The post-run's walk over the states holds a state of any signs for one whose magnitudes it matches: the sign of
// each force, alone or with the others, changes nothing.
TEST(SchubCalc, SignOfTheShearIsIrrelevant) {
    for (Code code : {kRecommended, kDin, kSia})
        for (int zeichen = 1; zeichen < 8; ++zeichen) {
            SCOPED_TRACE(std::string(code.name) + " signs " + std::to_string(zeichen));
            PXG_SchubIn in = reference(code);
            in.Ved = 300.0f;
            in.Ved2 = 240.0f;
            in.Ted = 10.0f;
            const PXG_SchubOut plus = run(in);
            in.Ved = (zeichen & 1) ? -300.0f : 300.0f;
            in.Ved2 = (zeichen & 2) ? -240.0f : 240.0f;
            in.Ted = (zeichen & 4) ? -10.0f : 10.0f;
            const PXG_SchubOut minus = run(in);
            EXPECT_EQ(std::memcmp(&plus, &minus, sizeof plus), 0);
        }
}

TEST(SchubCalc, SecondShearAndNearLoadsChangeLinksNotTheStrut) {
    // Recommended, cot θ 2.5 throughout: asw = Vs·1000/(49.5·434.78·2.5) = Vs/53.804, strut utilisation 300/540.68.
    struct Case {
        const char *what;
        float ved, v2, vnah, anah;
        double vs;
    };
    const Case cases[] = {
        {"second shear smaller", 300.0f, 200.0f, 0.0f, 0.0f, 200.0},
        {"second shear larger", 200.0f, -300.0f, 0.0f, 0.0f, 200.0},
        {"point load at a = d", 300.0f, 0.0f, 100.0f, 0.55f, 250.0},   // β = 0.55/1.10 = 0.5
        {"point load at the face", 300.0f, 0.0f, 100.0f, 0.0f, 225.0}, // β at least 0.25
        {"point load far away", 300.0f, 0.0f, 100.0f, 2.0f, 300.0},    // β at most 1
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PXG_SchubIn in = reference(kRecommended);
        in.Ved = c.ved;
        in.Ved2 = c.v2;
        in.Vnah = c.vnah;
        in.aNah = c.anah;
        const PXG_SchubOut out = run(in);
        EXPECT_NEAR(out.asw, c.vs / 53.804, kSteel);
        EXPECT_NEAR(out.utilisation, 300.0 / 540.68, 1e-3);
        EXPECT_NEAR(out.VRdmax, 540.7, kForce);
    }
}

TEST(SchubCalc, NearLoadsByCode) {
    // DIN: β = a/2.5d = 0.55/1.375 = 0.4, Vs = 300 − 0.6·100 = 240; cot θ = 1.2/(1 − 110.74/240).
    PXG_SchubIn in = reference(kDin);
    in.Ved = 300.0f;
    in.Vnah = 100.0f;
    in.aNah = 0.55f;
    PXG_SchubOut out = run(in);
    const double cot = 1.2 / (1.0 - 110.74 / 240.0);
    EXPECT_NEAR(out.cot_theta, cot, 1e-3);
    EXPECT_NEAR(out.asw, 240.0 * 1000.0 / (49.5 * 434.783 * cot), kSteel);
    // SIA 262 takes no reduction.
    in = reference(kSia);
    in.Ved = 300.0f;
    in.Vnah = 100.0f;
    in.aNah = 0.55f;
    EXPECT_NEAR(run(in).asw, 6.50, kSteel);
}

TEST(SchubCalc, InclinedChordsCarryPartOfTheShear) {
    // Vccd = |MEd|/z·(tan ψu + tan ψo) = 100/0.495·(tan 10° + tan 5°) = 53.30 kN.
    PXG_SchubIn in = reference(kRecommended);
    in.Ved = 300.0f;
    in.Med = 100.0f;
    in.GurtNeig_u = 10.0f;
    in.GurtNeig_o = 5.0f;
    const double vccd = 100.0 / 0.495 * (std::tan(10.0 * M_PI / 180.0) + std::tan(5.0 * M_PI / 180.0));
    const PXG_SchubOut out = run(in);
    EXPECT_NEAR(out.asw, (300.0 - vccd) / 53.804, kSteel);
    EXPECT_NEAR(out.utilisation, (300.0 - vccd) / 540.68, 1e-3);
    // Negative inclinations add to the shear.
    in.GurtNeig_u = -10.0f;
    in.GurtNeig_o = -5.0f;
    EXPECT_NEAR(run(in).asw, (300.0 + vccd) / 53.804, kSteel);
}

TEST(SchubCalc, WebShareOfTheLongitudinalSteel) {
    // 8.25 cm² of the 16.5 in the web: ρl = 0.5 %, VRd,c = 98.6·0.5^⅓ = 78.3.
    PXG_SchubIn in = reference(kRecommended);
    in.AslSteg_u = 8.25f;
    EXPECT_NEAR(run(in).VRdc, 98.62 * std::cbrt(0.5), kForce);
    // ρl is at most 2 %.
    in.AslSteg_u = 0.0f;
    in.Asl_u = 50.0f;
    EXPECT_NEAR(run(in).VRdc, 98.62 * std::cbrt(2.0), kForce);
}

TEST(SchubCalc, LightweightConcrete) {
    // ρ 1800: η1 = 0.4 + 0.6·1800/2200 = 0.8909. German VRd,ct = 82.2·η1; fcd = 0.75·30/1.5 = 15,
    // ν = 0.75·η1: VRd,max(45°) = 0.3·0.495·0.75·η1·15·1000/2.
    const double eta = 0.4 + 0.6 * 1800.0 / 2200.0;
    PXG_SchubIn in = reference(kDin);
    in.art = 'L';
    in.rho_light = 1800.0f;
    in.theta = 45.0f;
    PXG_SchubOut out = run(in);
    EXPECT_NEAR(out.VRdc, 82.18 * eta, kForce);
    EXPECT_NEAR(out.VRdmax, 0.3 * 0.495 * 0.75 * eta * 15.0 * 500.0, kForce);
    // The flattest strut of lightweight concrete: cot θ 2.0.
    in.theta = 0.0f;
    in.Ved = 50.0f;
    EXPECT_NEAR(run(in).cot_theta, 2.0, 1e-6);
    // No density: 1000 kg/m³.
    in.rho_light = 0.0f;
    in.theta = 45.0f;
    EXPECT_NEAR(run(in).VRdc, 82.18 * (0.4 + 0.6 * 1000.0 / 2200.0), kForce);
}

TEST(SchubCalc, WebWidthOfEachKind) {
    struct Case {
        int kind;
        float q[9];
        double bw;
    };
    const Case cases[] = {
        {1, {30, 60}, 30.0},
        {11, {30, 60}, 30.0},
        {2, {100, 15, 30, 45}, 30.0},              // T-beam: min(Q1, Q3)
        {2, {30, 45, 100, 15}, 30.0},              // flange at the bottom
        {3, {30, 60, 0, 10, 15, 10, 15}, 30.0},    // web Q1 with ledges
        {4, {80, 15, 5, 25, 20, 60, 15, 5}, 25.0}, // I-section: Q4
        {5, {20, 15, 25, 25, 60}, 35.0},           // trapezoid: min(Q1 + Q2, Q3 + Q4)
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        PXG_SchubIn in = reference(kRecommended);
        in.typ = c.kind;
        std::memcpy(in.quer, c.q, sizeof in.quer);
        in.Ved = 100.0f;
        const PXG_SchubOut out = run(in);
        EXPECT_EQ(out.sec_status, 0);
        EXPECT_NEAR(out.bw, c.bw, 1e-6);
        EXPECT_NEAR(out.d, 55.0, 1e-5); // every section is 60 deep
    }
}

TEST(SchubCalc, SectionsInTurnGiveWhatEachGivesAlone) {
    // A member walks its sections in turn (a rectangle about both axes, a T-beam, a depth one float step
    // deeper): every record must equal the one a fresh thread computes for that section alone, to the bit.
    struct Case {
        int kind;
        float q[9];
        double d; // cm: depth − 5
    };
    const Case cases[] = {
        {1, {30, 60}, 55.0},
        {1, {60, 30}, 25.0},
        {2, {100, 15, 30, 45}, 55.0},
        {1, {30, std::nextafter(60.0f, 100.0f)}, static_cast<double>(std::nextafter(60.0f, 100.0f)) - 5.0},
    };
    auto record = [](const Case &c) {
        PXG_SchubIn in = reference(kRecommended);
        in.typ = c.kind;
        std::memcpy(in.quer, c.q, sizeof in.quer);
        in.Ved = 150.0f;
        in.Ned = -200.0f; // σcp reads the area
        return in;
    };
    PXG_SchubOut alone[std::size(cases)];
    for (size_t i = 0; i < std::size(cases); ++i)
        std::thread([&] { alone[i] = run(record(cases[i])); }).join();
    for (const size_t i : {0, 1, 0, 2, 1, 3, 0, 3, 2, 2, 1}) {
        SCOPED_TRACE(i);
        const PXG_SchubOut out = run(record(cases[i]));
        EXPECT_EQ(std::memcmp(&out, &alone[i], sizeof out), 0);
        EXPECT_EQ(out.d, static_cast<float>(cases[i].d));
    }
}

TEST(SchubCalc, AnglesInTurnGiveWhatEachGivesAlone) {
    // A walk of designs with link angles, given strut angles and chosen ones in turn (each angle function's last
    // argument repeated, changed by one float step, or another): every record equals the one a fresh thread
    // computes for that record alone, to the bit.
    struct Case {
        float alpha, theta, ved;
    };
    const Case cases[] = {
        {90.0f, 0.0f, 150.0f},
        {90.0f, 0.0f, 400.0f},
        {45.0f, 0.0f, 150.0f},
        {60.0f, 30.0f, 150.0f},
        {60.0f, std::nextafter(30.0f, 90.0f), 150.0f},
        {std::nextafter(60.0f, 90.0f), 30.0f, 150.0f},
        {90.0f, 45.0f, 300.0f},
        {45.0f, 45.0f, 300.0f},
    };
    auto record = [](const Case &c) {
        PXG_SchubIn in = reference(kRecommended);
        in.alpha = c.alpha;
        in.theta = c.theta;
        in.Ved = c.ved;
        in.Ted = 20.0f;
        return in;
    };
    PXG_SchubOut alone[std::size(cases)];
    for (size_t i = 0; i < std::size(cases); ++i)
        std::thread([&] { alone[i] = run(record(cases[i])); }).join();
    for (const size_t i : {0, 2, 0, 3, 4, 3, 5, 6, 7, 6, 1, 0, 4, 5, 2}) {
        SCOPED_TRACE(i);
        const PXG_SchubOut out = run(record(cases[i]));
        EXPECT_EQ(std::memcmp(&out, &alone[i], sizeof out), 0);
    }
}

TEST(SchubCalc, InclinedLinks) {
    // α 45°: asw = V/(z·fywd·(cot θ + cot α)·sin α); VRd,max(cot θ 1) = bw·z·ν·fcd·(1 + 1)/2 = 1568.2;
    // asw,min = 2.63·sin 45°; al = z·(cot θ − cot α)/2.
    PXG_SchubIn in = reference(kRecommended);
    in.alpha = 45.0f;
    in.Ved = 300.0f;
    in.theta = 45.0f;
    const PXG_SchubOut out = run(in);
    EXPECT_NEAR(out.VRdmax, 1568.2, 0.1);
    EXPECT_NEAR(out.asw, 300.0 * 1000.0 / (49.5 * 434.783 * 2.0 * std::sqrt(0.5)), kSteel);
    EXPECT_NEAR(out.asw_min, 2.629 * std::sqrt(0.5), kSteel);
    EXPECT_NEAR(out.al, 0.0, 1e-6);
    EXPECT_NEAR(out.s_max, 0.75 * 55.0 * 2.0, 1e-4);
}

TEST(SchubCalc, FuzzedRecordsNeverCrash) {
    std::mt19937 rng(15);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> field(0, 59);
    std::uniform_real_distribution<float> value(-1000.0f, 1000.0f);
    for (int i = 0; i < 20000; ++i) {
        PXG_SchubIn in = reference(i % 3 == 0 ? kRecommended : (i % 3 == 1 ? kDin : kSia), i % 3);
        unsigned char *raw = reinterpret_cast<unsigned char *>(&in);
        if (i % 2 == 0) {
            // Random bytes anywhere.
            for (int k = 0; k < 6; ++k)
                raw[byte(rng) % sizeof in] = static_cast<unsigned char>(byte(rng));
        } else {
            // Plausible but wild values in random fields.
            for (int k = 0; k < 4; ++k) {
                const float v = value(rng);
                std::memcpy(raw + 4 * field(rng), &v, 4);
            }
        }
        PXG_SchubOut out;
        const int status = SchubCalc(&in, &out);
        ASSERT_TRUE(status == 0 || status == 1 || status == 2 || status == 4 || status == 5 || status == 6 ||
                    status == 99)
            << status;
        ASSERT_EQ(out.sec_status, status == 99 ? 1 : 0);
        const float *f = reinterpret_cast<const float *>(&out);
        for (int k = 0; k < 25; ++k)
            ASSERT_TRUE(std::isfinite(f[k])) << k;
    }
}

} // namespace
