// The deflection line between the analysis' output points, on a simply supported span L = 5 m (rectangle 30/60,
// EI from the run's modulus). Elastic lines by hand (w downwards, x from the left support):
// - uniform q:             w(x) = q·x·(L³ − 2·L·x² + x³) / (24·EI)
// - point load P at a:     w(x) = P·b·x·(L² − b² − x²) / (6·L·EI) for x <= a, b = L − a; mirrored beyond a
// - faces Δt apart:        w(x) = κ·x·(L − x) / 2 with the free curvature κ = αT·Δt / h (no moment arises)
// - two equal spans, q on both: w(x) = q·x·(L³ − 3·L·x² + 2·x³) / (48·EI) in span 1, mirrored in span 2 (the start
//   state of span 2 carries the support moment −qL²/8 and the rotation 0 over the middle support)
// The line is walked with the analysis' own transfer matrices and kept in single precision: every point within
// 1e-5 of the case's largest deflection; 1e-4 over the middle support, a spring of 1e10 that yields by 1e-8 m.
#include "quarn/analysis/DeflectionLine.h"

#include "quarn/base/Blocks.h"

#include "AnalysisRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace quarn;
using namespace quarntest;

namespace {

constexpr double L = 5.0;
constexpr double kPrecision = 1e-5;

struct Case {
    std::string name;
    std::vector<Line> loads;
    std::function<double(double x, double EI)> w;
};

std::vector<Case> Cases() {
    const double q = 10.0, P = 50.0, a = 2.0, dt = 10.0, alpha = 1.0e-5, h = 0.6;
    return {
        {"gleichlast",
         {{1, 1, 0.0, L, q, q}},
         [=](double x, double EI) { return q * x * (L * L * L - 2 * L * x * x + x * x * x) / (24 * EI); }},
        {"einzellast",
         {{1, 2, a, 0.0, P, 0.0}},
         [=](double x, double EI) {
             const double b = L - a;
             if (x <= a)
                 return P * b * x * (L * L - b * b - x * x) / (6 * L * EI);
             const double u = L - x;
             return P * a * u * (L * L - a * a - u * u) / (6 * L * EI);
         }},
        {"temperatur", {{1, 4, 0.0, L, 0.0, -dt}}, [=](double x, double) { return alpha * dt / h * x * (L - x) / 2; }},
    };
}

} // namespace

TEST(DeflectionLine, SimplySupportedSpanFollowsTheElasticLine) {
    for (const Case &c : Cases()) {
        SCOPED_TRACE(c.name);
        AnalysisRun run(Beam({L}));
        run.WithoutListing();
        ASSERT_EQ(run.Solve({c.loads}, [] { blk::QUERMATE.ALPHA_T = 1.0e-5f; }), 0);
        const double EI = AnalysisRun::EI();
        const double largest = c.w(L / 2, EI);
        const SpanDeflectionLine *line = DeflectionLineOf(1);
        ASSERT_NE(line, nullptr);

        // The output points are the span's design points, the analysis' deflections there on the same line.
        const auto &sw = SW();
        ASSERT_EQ(static_cast<int>(line->outputs.size()), sw.NPKT(1));
        for (int k = 1; k <= sw.NPKT(1); ++k) {
            EXPECT_NEAR(line->outputs[static_cast<size_t>(k - 1)], sw.XPKT(1, k), 1e-4) << k;
            EXPECT_NEAR(blk::EXTREMWERTE.WLF(1, k, 1), c.w(sw.XPKT(1, k), EI), kPrecision * largest) << k;
        }

        // Between them about forty steps over the span, every point on the elastic line.
        const size_t between = line->between.size();
        EXPECT_GE(between + line->outputs.size(), 40u);
        EXPECT_LE(between + line->outputs.size(), 40u + line->outputs.size());
        float previous = -1.0f;
        for (const DeflectionSubPoint &p : line->between) {
            EXPECT_GT(p.x, previous);
            EXPECT_GT(p.x, 0.0f);
            EXPECT_LT(p.x, L);
            previous = p.x;
            EXPECT_NEAR(p.w[1], c.w(p.x, EI), kPrecision * largest) << "x = " << p.x;
            EXPECT_EQ(p.w[2], 0.0f);
        }
    }
}

TEST(DeflectionLine, TwoEqualSpansCarryTheSupportMomentAcross) {
    const double q = 10.0;
    AnalysisRun run(Beam({L, L}));
    run.WithoutListing();
    ASSERT_EQ(run.Solve({{{1, 1, 0.0, L, q, q}}, {{1, 1, 0.0, L, q, q}}}), 0);
    const double EI = AnalysisRun::EI();
    const auto w1 = [&](double x) { return q * x * (L * L * L - 3 * L * x * x + 2 * x * x * x) / (48 * EI); };
    const double largest = q * L * L * L * L / (185 * EI);
    for (const int span : {1, 2}) {
        SCOPED_TRACE(span);
        const SpanDeflectionLine *line = DeflectionLineOf(span);
        ASSERT_NE(line, nullptr);
        ASSERT_FALSE(line->between.empty());
        for (const DeflectionSubPoint &p : line->between) {
            const double x = span == 1 ? p.x : L - p.x;
            EXPECT_NEAR(p.w[1], w1(x), 10 * kPrecision * largest) << "x = " << p.x;
        }
    }
}

TEST(DeflectionLine, NoLineWithoutDeflectionsOfTheAnalysis) {
    AnalysisRun run(Beam({L}), "<verformungen zustandI=\"0\" zustandII=\"0\" />");
    run.WithoutListing();
    ASSERT_EQ(run.Solve({{{1, 1, 0.0, L, 10.0, 10.0}}}), 0);
    ASSERT_EQ(blk::STEUERUNG.SUOUT(2, 1), 0);
    EXPECT_EQ(DeflectionLineOf(1), nullptr);
    EXPECT_TRUE(DeflectionEnvelopeBetween(1).empty());
}
