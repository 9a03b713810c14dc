// The uniaxial design keeps the last two outlines it built: a sequence of designs that changes section, axis and
// sign of the moment gives, field for field and bit for bit, what each design gives on a thread of its own (where
// nothing is kept yet).
#include "platform/petroxg/BendingDesign.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace {

uint64_t bitsOf(double v) {
    uint64_t u = 0;
    std::memcpy(&u, &v, sizeof u);
    return u;
}

pxg::BendingInput input(int kind, std::initializer_list<double> q, double m, double n) {
    pxg::BendingInput in;
    in.code = 6;
    in.M = m;
    in.N = n;
    in.fcd = 17.0;
    in.fyd = 434.8;
    in.kind = kind;
    int i = 1;
    for (double v : q)
        in.q[static_cast<size_t>(i++)] = v;
    in.d1 = 5.0;
    in.d2 = 4.0;
    return in;
}

pxg::BendingResult alone(const pxg::BendingInput &in) {
    pxg::BendingResult r;
    std::thread([&] { pxg::designBending(in, r); }).join();
    return r;
}

TEST(BendingOutline, EveryDesignAsOnAThreadOfItsOwn) {
    // Rectangle about both axes, a circle of the same dimensions, a T-beam and an invalid outline between them;
    // sagging, hogging, none, tension and compression.
    const std::vector<pxg::BendingInput> cases = {
        input(1, {30, 60}, 200.0, 0.0),   input(7, {30, 60}, 100.0, 0.0),
        input(1, {60, 30}, 80.0, 0.0),    input(1, {30, 60}, -150.0, -100.0),
        input(1, {60, 30}, -40.0, 50.0),  input(2, {80, 15, 30, 45}, 250.0, 0.0),
        input(1, {30, 60}, 0.0, 0.0),     input(2, {80, 15, 30, 45}, -90.0, 0.0),
        input(7, {50}, 120.0, -300.0),    input(1, {30, 60}, 200.0, 0.0),
        input(1, {30, -60}, 100.0, 0.0),  input(7, {50}, -120.0, 0.0),
        input(1, {30, 60}, 0.0, 500.0),   input(2, {80, 15, 30, 45}, 250.0, 0.0),
        input(1, {30, 60.5}, 200.0, 0.0), input(1, {30, 60}, -150.0, -100.0)};
    for (size_t i = 0; i < cases.size(); ++i) {
        pxg::BendingResult kept;
        const int status = pxg::designBending(cases[i], kept);
        const pxg::BendingResult fresh = alone(cases[i]);
        EXPECT_EQ(status, fresh.status) << i;
        EXPECT_EQ(kept.status, fresh.status) << i;
        const double a[] = {kept.AsBottom,
                            kept.AsTop,
                            kept.epsConcreteBottom,
                            kept.epsConcreteTop,
                            kept.epsSteelBottom,
                            kept.epsSteelTop,
                            kept.xi,
                            kept.zeta,
                            kept.muEds,
                            kept.d};
        const double b[] = {fresh.AsBottom,
                            fresh.AsTop,
                            fresh.epsConcreteBottom,
                            fresh.epsConcreteTop,
                            fresh.epsSteelBottom,
                            fresh.epsSteelTop,
                            fresh.xi,
                            fresh.zeta,
                            fresh.muEds,
                            fresh.d};
        for (size_t k = 0; k < std::size(a); ++k)
            EXPECT_EQ(bitsOf(a[k]), bitsOf(b[k])) << "case " << i << " field " << k << ": " << a[k] << " / " << b[k];
    }
}

TEST(BendingOutline, HandValueOfTheRectangle) {
    // 30/60, d = 55 cm, fcd 17, fyd 434.8, M = 200 kNm: mu = 0.2 / (0.30 * 0.55² * 17) = 0.1296, zeta = 0.928
    // (table of the parabola-rectangle block), As = M / (zeta d fyd) = 20000 / (0.928 * 55 * 43.48) = 9.01 cm².
    pxg::BendingResult r;
    pxg::BendingInput in = input(1, {30, 60}, 200.0, 0.0);
    in.d2 = 5.0;
    ASSERT_EQ(pxg::designBending(in, r), 0);
    EXPECT_NEAR(r.muEds, 0.1296, 0.0005);
    EXPECT_NEAR(r.zeta, 0.928, 0.002);
    EXPECT_NEAR(r.AsBottom, 9.01, 0.05);
    EXPECT_NEAR(r.AsBottom, 20000.0 / (r.zeta * 55.0 * 43.48), 1e-3);
    EXPECT_EQ(r.AsTop, 0.0);
}

} // namespace
