// Differential check of the displacement-method analysis against the continuous beam of the statics library
// (three-moment equation): seeded random beams of 1..8 spans of 2..12 m, overhangs at either end, uniform,
// partial trapezoidal and point loads in several load cases, values with two decimals (as the load file keeps
// them), no point load within 5 cm of a support (the two methods place a load on a node differently). End moments,
// end shears and reactions agree within 1e-4 of the load case's largest value (rigid supports are springs of 1e10
// and the analysis stores single precision).
#include "statics/C1Traeger.h"

#include "quarn/frame/Blocks.h"

#include "AnalysisRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

using namespace quarn;
using namespace quarntest;

namespace {

// A small generator of our own, so the cases are the same with every standard library.
class Random {
public:
    explicit Random(uint64_t seed) : m_state(seed) {}
    double Uniform(double lo, double hi) {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return lo + (hi - lo) * static_cast<double>(m_state >> 11) / static_cast<double>(1ULL << 53);
    }
    int Int(int lo, int hi) { return std::min(hi, lo + static_cast<int>(Uniform(0.0, hi - lo + 1))); }
    double Rounded(double lo, double hi) { return std::round(Uniform(lo, hi) * 100.0) / 100.0; }

private:
    uint64_t m_state;
};

struct RandomCase {
    std::vector<double> lengths;
    bool overhangStart = false, overhangEnd = false;
    std::vector<std::vector<Line>> loads; // per span
};

RandomCase RandomBeam(Random &r) {
    RandomCase b;
    const int n = r.Int(1, 8);
    for (int i = 0; i < n; ++i)
        b.lengths.push_back(r.Rounded(2.0, 12.0));
    if (n >= 2) {
        b.overhangStart = r.Uniform(0, 1) < 0.25;
        b.overhangEnd = r.Uniform(0, 1) < 0.25 && !(n == 2 && b.overhangStart); // at least two supports
        if (b.overhangStart)
            b.lengths.front() = r.Rounded(1.0, 3.0);
        if (b.overhangEnd)
            b.lengths.back() = r.Rounded(1.0, 3.0);
    }
    b.loads.resize(static_cast<size_t>(n));
    const int cases = r.Int(1, 4);
    for (int i = 0; i < n; ++i) {
        const double L = b.lengths[static_cast<size_t>(i)];
        for (int lc = 1; lc <= cases; ++lc) {
            const int kind = r.Int(0, 3);
            if (kind == 0) {
                const double q = r.Rounded(-5.0, 20.0);
                b.loads[static_cast<size_t>(i)].push_back({lc, 1, 0.0, L, q, q});
            } else if (kind == 1) {
                const double a = r.Rounded(0.0, L - 0.5);
                const double l = r.Rounded(0.1, L - a);
                b.loads[static_cast<size_t>(i)].push_back({lc, 1, a, l, r.Rounded(0.0, 15.0), r.Rounded(0.0, 15.0)});
            } else if (kind == 2) {
                const double a = r.Rounded(0.05, L - 0.05);
                b.loads[static_cast<size_t>(i)].push_back({lc, 2, a, 0.0, r.Rounded(-10.0, 50.0), 0.0});
            }
        }
    }
    return b;
}

std::string BeamText(const RandomCase &b) {
    const std::string free = "art=\"0\" breite=\"0\" cz=\"0\"";
    std::string text = Field(0.0, b.overhangStart ? free : Support());
    for (size_t i = 0; i < b.lengths.size(); ++i)
        text += Field(b.lengths[i], i + 1 == b.lengths.size() && b.overhangEnd ? free : Support());
    return text;
}

C1Traeger Reference(const RandomCase &b) {
    C1Traeger t;
    const int n = static_cast<int>(b.lengths.size());
    t.SetnFeld(n);
    for (int i = 1; i <= n; ++i) {
        C1Feld &f = t.GetFeld(i);
        f.SetLaenge(b.lengths[static_cast<size_t>(i - 1)]);
        f.SetIy(540000.0);
        f.SetAuflAnf(i == 1 && b.overhangStart ? 0 : 1, 0.0);
        f.SetAuflEnd(i == n && b.overhangEnd ? 0 : 1, 0.0);
        for (const Line &l : b.loads[static_cast<size_t>(i - 1)]) {
            if (l.kind == 1)
                t.m_Lasten.AddTrapezLast(l.lc, i, l.a, l.l, l.qa, l.qb);
            else
                t.m_Lasten.AddEinzelLast(l.lc, i, l.a, l.qa);
        }
    }
    t.m_E = 3000.0;
    t.Calc();
    return t;
}

} // namespace

TEST(BeamDifferential, RandomBeamsAgainstTheThreeMomentEquation) {
    Random r(20261212);
    for (int beam = 1; beam <= 300; ++beam) {
        const RandomCase b = RandomBeam(r);
        SCOPED_TRACE("beam " + std::to_string(beam) + ": " + BeamText(b));
        AnalysisRun run(BeamText(b));
        ASSERT_EQ(run.Solve(b.loads), 0);
        const C1Traeger ref = Reference(b);
        const int n = static_cast<int>(b.lengths.size());
        const int cases = ref.GetAnzLastfaelle();
        for (int lc = 1; lc <= cases; ++lc) {
            double scale = 1.0;
            for (int i = 1; i <= n; ++i)
                for (int end = 1; end <= 2; ++end)
                    scale = std::max(
                        {scale, std::fabs(ref.GetFeld(i).GetMB(lc, end)), std::fabs(ref.GetFeld(i).GetQ0(lc, end))});
            const double tol = 1e-4 * scale;
            for (int i = 1; i <= n; ++i) {
                const C1Feld &f = ref.GetFeld(i);
                EXPECT_NEAR(SW().MLFA(i, lc), f.GetMB(lc, 1), tol) << "span " << i << " lc " << lc;
                EXPECT_NEAR(SW().MLFE(i, lc), f.GetMB(lc, 2), tol) << "span " << i << " lc " << lc;
                EXPECT_NEAR(SW().QLFA(i, lc), f.GetQ0(lc, 1), tol) << "span " << i << " lc " << lc;
                EXPECT_NEAR(SW().QLFE(i, lc), f.GetQ0(lc, 2), tol) << "span " << i << " lc " << lc;
            }
            for (int s = 1; s <= n + 1; ++s)
                EXPECT_NEAR(SW().ALF(s, lc), ref.CalcA(lc, s), tol) << "support " << s << " lc " << lc;
        }
        if (HasFailure())
            break;
    }
}
