// Differential checks of the displacement-method analysis on seeded random beams (our own generator, so the
// cases are the same with every standard library): 1..8 spans of 2..12 m, overhangs at either end, uniform,
// partial trapezoidal, point and moment loads in up to four load cases, values with two decimals (as the load file
// keeps them), no point load or moment within 1 cm of a support (the methods place a load on a node differently).
// - Against the continuous beam of the statics library (three-moment equation), with rotational springs at the
//   end supports: end moments, end shears and reactions.
// - Against the frame solver, adding vertical springs, settlements of rigid supports and sections changing inside
//   a span: end moments, end shears, reactions and the deflections at the design points.
// Tolerance 1e-4 of the load case's largest value (rigid supports are springs of 1e10 here, the analysis stores
// single precision); reactions of the frame solver add 0.01 kN (its settled supports are penalty springs of 1e15).
// Deflections: 1e-4 of the load case's largest one. 1,800 beams in all: the two tests take about 18 s in the Debug
// build with the sanitizers, the share the CI's time allows.
#include "statics/C1Traeger.h"

#include "quarn/analysis/MemberRecords.h"
#include "quarn/analysis/ModelRecords.h"
#include "quarn/base/Blocks.h"
#include "brix/solver/zadi_linear.h"
#include "tests/brix/solver/ModelBuilder.h"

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

constexpr int kStatisBeams = 1200;
constexpr int kFrameBeams = 600;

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
    bool Chance(double p) { return Uniform(0.0, 1.0) < p; }

private:
    uint64_t m_state;
};

// A moment load: kind 2 with the moment (sagging jump positive, as the statics library takes it) negated in the
// second value, as the load preparation writes it.
constexpr int kMoment = -2;

struct Settlement {
    int support, lc;
    double cm; // settlement in cm, downwards
};

struct Section {
    double x, h; // from x (m from the beam start) on, rectangle 30/h
};

struct RandomCase {
    std::vector<double> lengths;
    bool overhangStart = false, overhangEnd = false;
    double springStart = 0.0, springEnd = 0.0; // rotational springs of the end supports (kNm/rad), 0 none
    std::vector<double> vertical;              // per support: vertical spring (kN/m), 0 rigid
    std::vector<Settlement> settlements;
    std::vector<Section> sections{{0.0, 60.0}};
    std::vector<std::vector<Line>> loads; // per span; kind kMoment for a moment
    int cases = 1;

    int Spans() const { return static_cast<int>(lengths.size()); }
    bool Free(int s) const { return (s == 1 && overhangStart) || (s == Spans() + 1 && overhangEnd); }
    double Start(int i) const {
        double x = 0.0;
        for (int k = 1; k < i; ++k)
            x += lengths[static_cast<size_t>(k - 1)];
        return x;
    }
};

RandomCase RandomBeam(Random &r, bool frame) {
    RandomCase b;
    const int n = r.Int(1, 8);
    for (int i = 0; i < n; ++i)
        b.lengths.push_back(r.Rounded(2.0, 12.0));
    if (n >= 2) {
        b.overhangStart = r.Chance(0.25);
        b.overhangEnd = r.Chance(0.25) && !(n == 2 && b.overhangStart); // at least two supports
        if (b.overhangStart)
            b.lengths.front() = r.Rounded(1.0, 3.0);
        if (b.overhangEnd)
            b.lengths.back() = r.Rounded(1.0, 3.0);
    }
    if (!b.overhangStart && r.Chance(0.3))
        b.springStart = std::round(r.Uniform(5e3, 5e5));
    if (!b.overhangEnd && r.Chance(0.3))
        b.springEnd = std::round(r.Uniform(5e3, 5e5));
    b.cases = r.Int(1, 4);
    b.vertical.assign(static_cast<size_t>(n + 1), 0.0);
    if (frame) {
        for (int s = 1; s <= n + 1; ++s)
            if (!b.Free(s) && r.Chance(0.2))
                b.vertical[static_cast<size_t>(s - 1)] = std::round(r.Uniform(1e3, 1e5));
        for (int s = 1; s <= n + 1; ++s)
            if (!b.Free(s) && b.vertical[static_cast<size_t>(s - 1)] == 0.0 && r.Chance(0.2))
                b.settlements.push_back({s, r.Int(1, b.cases), r.Rounded(0.1, 3.0)});
        // Up to two changes of the depth, each inside a span and at least 0.2 m from its supports.
        const int changes = r.Int(0, 2);
        for (int c = 0; c < changes; ++c) {
            const int i = r.Int(1, n);
            const double L = b.lengths[static_cast<size_t>(i - 1)];
            const double x = b.Start(i) + r.Rounded(0.2, L - 0.2);
            if (x > b.sections.back().x + 0.2)
                b.sections.push_back({x, static_cast<double>(r.Int(4, 8) * 10)});
        }
    }
    b.loads.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double L = b.lengths[static_cast<size_t>(i)];
        for (int lc = 1; lc <= b.cases; ++lc) {
            const int kind = r.Int(0, 4);
            if (kind == 0) {
                const double q = r.Rounded(-5.0, 20.0);
                b.loads[static_cast<size_t>(i)].push_back({lc, 1, 0.0, L, q, q});
            } else if (kind == 1) {
                const double a = r.Rounded(0.0, L - 0.5);
                const double l = r.Rounded(0.1, L - a);
                b.loads[static_cast<size_t>(i)].push_back({lc, 1, a, l, r.Rounded(0.0, 15.0), r.Rounded(0.0, 15.0)});
            } else if (kind == 2) {
                const double a = r.Rounded(0.01, L - 0.01);
                b.loads[static_cast<size_t>(i)].push_back({lc, 2, a, 0.0, r.Rounded(-10.0, 50.0), 0.0});
            } else if (kind == 3) {
                const double a = r.Rounded(0.01, L - 0.01);
                b.loads[static_cast<size_t>(i)].push_back({lc, kMoment, a, 0.0, r.Rounded(-40.0, 40.0), 0.0});
            }
        }
    }
    // The frame solver takes no model without any load: such a beam gets q = 10 on its first span.
    bool loaded = !b.settlements.empty();
    for (const auto &span : b.loads)
        loaded = loaded || !span.empty();
    if (frame && !loaded)
        b.loads.front().push_back({1, 1, 0.0, b.lengths.front(), 10.0, 10.0});
    return b;
}

std::string Number(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

std::string BeamText(const RandomCase &b) {
    const int n = b.Spans();
    std::string text;
    for (int s = 1; s <= n + 1; ++s) {
        std::string support = "art=\"0\" breite=\"0\" cz=\"0\"";
        if (!b.Free(s)) {
            const double cz = b.vertical[static_cast<size_t>(s - 1)];
            support = "art=\"1\" breite=\"30\" cz=\"" + (cz > 0.0 ? Number(cz) : "-1") + "\"";
            const double cmy = s == 1 ? b.springStart : s == n + 1 ? b.springEnd : 0.0;
            if (cmy > 0.0)
                support += " cmy=\"" + Number(cmy) + "\"";
        }
        text += Field(s == 1 ? 0.0 : b.lengths[static_cast<size_t>(s - 2)], support);
    }
    return text;
}

std::string SectionText(const RandomCase &b) {
    std::string text;
    for (size_t k = 0; k < b.sections.size(); ++k)
        text += Rectangle(30, b.sections[k].h, b.sections[k].x,
                          k + 1 < b.sections.size() ? b.sections[k + 1].x - b.sections[k].x : -2000.0);
    return text;
}

std::string Describe(const RandomCase &b) {
    std::ostringstream s;
    s << BeamText(b) << SectionText(b);
    for (const Settlement &d : b.settlements)
        s << "settlement " << d.support << " lc " << d.lc << ": " << d.cm << " cm\n";
    for (int i = 1; i <= b.Spans(); ++i)
        for (const Line &l : b.loads[static_cast<size_t>(i - 1)])
            s << "span " << i << ": " << l.lc << " " << l.kind << " " << l.a << " " << l.l << " " << l.qa << " " << l.qb
              << "\n";
    return s.str();
}

// The analysis of the beam: its load lines as the load file holds them, settlements as model records.
int Analyse(AnalysisRun &run, const RandomCase &b) {
    std::vector<std::vector<Line>> lines = b.loads;
    for (auto &span : lines)
        for (Line &l : span)
            if (l.kind == kMoment)
                l = {l.lc, 2, l.a, 0.0, 0.0, -l.qa};
    return run.Solve(lines, [&b] {
        auto &sm = blk::SUSIMODELL;
        sm.MAUV = sm.MKNL + sm.NKNL;
        sm.NAUV = static_cast<int>(b.settlements.size());
        sm.MNEU = sm.MAUV + sm.NAUV;
        int k = 0;
        for (const Settlement &d : b.settlements) {
            // The load preparation counts the load case of a settlement among the analysed ones.
            blk::STEUERUNG.NOL = std::max(blk::STEUERUNG.NOL, d.lc);
            blk::LASTFALL.MAXLF = std::max(blk::LASTFALL.MAXLF, d.lc);
            WriteModelRecord(sm.MAUV + ++k, NG7Zwangsverformung{d.support, d.lc, 0.0f, static_cast<float>(d.cm * 0.01),
                                                                0.0f, 0.0f, d.support});
        }
    });
}

// Largest end moment or end shear of the load case in the analysis, at least 1.
double Scale(int n, int lc) {
    double scale = 1.0;
    for (int i = 1; i <= n; ++i)
        scale = std::max(
            {scale, std::fabs(static_cast<double>(SW().MLFA(i, lc))), std::fabs(static_cast<double>(SW().MLFE(i, lc))),
             std::fabs(static_cast<double>(SW().QLFA(i, lc))), std::fabs(static_cast<double>(SW().QLFE(i, lc)))});
    return scale;
}

C1Traeger Reference(const RandomCase &b) {
    C1Traeger t;
    const int n = b.Spans();
    t.SetnFeld(n);
    for (int i = 1; i <= n; ++i) {
        C1Feld &f = t.GetFeld(i);
        f.SetLaenge(b.lengths[static_cast<size_t>(i - 1)]);
        f.SetIy(30.0 * 60.0 * 60.0 * 60.0 / 12.0);
        f.SetAuflAnf(i == 1 && b.overhangStart ? 0 : 1, 0.0);
        f.SetAuflEnd(i == n && b.overhangEnd ? 0 : 1, 0.0);
        for (const Line &l : b.loads[static_cast<size_t>(i - 1)]) {
            if (l.kind == 1)
                t.m_Lasten.AddTrapezLast(l.lc, i, l.a, l.l, l.qa, l.qb);
            else if (l.kind == kMoment)
                t.m_Lasten.AddMomentLast(l.lc, i, l.a, l.qa);
            else
                t.m_Lasten.AddEinzelLast(l.lc, i, l.a, l.qa);
        }
    }
    t.m_E = blk::STEUERUNG.EMOD / 10.0; // kN/cm²
    t.Aufl1_cM = b.springStart;
    t.Aufln_cM = b.springEnd;
    t.Calc();
    return t;
}

// Section k (from 1) of the beam at the global abscissa x.
int SectionAt(const RandomCase &b, double x) {
    int k = 1;
    while (k < static_cast<int>(b.sections.size()) && x >= b.sections[static_cast<size_t>(k)].x)
        ++k;
    return k;
}

// The sections of the analysis's sub-elements of span i as (section, length) parts. Each sub-element carries the
// section of the beam at its middle; the 2 mm piece between the design points either side of a change of section
// may carry either (its points lie within float rounding of the change), so the parts follow the analysis there.
std::vector<std::pair<int, float>> Parts(const RandomCase &b, int i) {
    SUSISTAB rec;
    DNG1(blk::STEUERUNG.IUNG1, blk::SUSIMODELL.ISTABNR(i), "R", rec);
    std::vector<std::pair<int, float>> parts;
    double x = b.Start(i);
    for (int e = 1; e <= rec.NE; ++e) {
        const double I = ReadModelRecord<NG7Querschnitt>(blk::SUSIMODELL.MQUE + rec.IQUER(e)).i;
        auto carries = [&](int k) {
            const double h = b.sections[static_cast<size_t>(k - 1)].h * 0.01;
            return std::fabs(I - 0.3 * h * h * h / 12.0) < 1e-5 * I;
        };
        const double mid = x + rec.QL(e) / 2.0;
        int k = SectionAt(b, mid);
        for (const double side : {-0.002, 0.002})
            if (!carries(k) && rec.QL(e) < 0.0025 && carries(SectionAt(b, mid + side)))
                k = SectionAt(b, mid + side);
        EXPECT_TRUE(carries(k)) << "span " << i << " sub-element " << e << " at " << mid << ": I " << I;
        if (!parts.empty() && parts.back().first == k)
            parts.back().second += rec.QL(e);
        else
            parts.push_back({k, rec.QL(e)});
        x += rec.QL(e);
    }
    return parts;
}

// The frame solver's plane model: nodes at the supports and free ends, one member per span with the parts of its
// sections.
void BuildFrame(solvertest::ModelBuilder &m, const RandomCase &b) {
    using namespace solvertest;
    const int n = b.Spans();
    m.mate(1, blk::STEUERUNG.EMOD, blk::STEUERUNG.EMOD / 2.4, 1e-5);
    for (size_t k = 0; k < b.sections.size(); ++k) {
        const double h = b.sections[k].h;
        const QuerRec q =
            makeQuer(static_cast<int>(k + 1), 1, 30.0 * h, 30.0 * h * h * h / 12.0, 1.0, 1.0, 30.0, h, 0.0, 0.0);
        dbm_put(KAP_QUER, static_cast<int>(k + 1), &q);
    }
    for (int s = 1; s <= n + 1; ++s) {
        int joint = 0;
        if (!b.Free(s)) {
            const double cz = b.vertical[static_cast<size_t>(s - 1)];
            const double cmy = s == 1 ? b.springStart : s == n + 1 ? b.springEnd : 0.0;
            m.gele(s, {RIGID, RIGID, cz > 0.0 ? cz : RIGID, RIGID, cmy > 0.0 ? cmy : FREE, RIGID});
            joint = s;
        }
        m.knot(s, b.Start(s), 0.0, 0.0, joint);
    }
    for (int i = 1; i <= n; ++i) {
        const std::vector<std::pair<int, float>> parts = Parts(b, i);
        m.stabTeile(i, i, i + 1, parts);
    }
    for (int lc = 1; lc <= b.cases; ++lc)
        m.lastfall(lc);
    for (int i = 1; i <= n; ++i)
        for (const Line &l : b.loads[static_cast<size_t>(i - 1)]) {
            if (l.kind == 1)
                m.stabLast(l.lc, i, 15, l.a, l.l, l.qa, l.qb);
            else if (l.kind == kMoment) // a sagging jump is a negative moment about the solver's y axis
                m.stabLast(l.lc, i, 10, l.a, 0.0, 0.0, -l.qa, 0.0);
            else
                m.stabLast(l.lc, i, 9, l.a, 0.0, 0.0, 0.0, l.qa);
        }
    for (const Settlement &d : b.settlements)
        m.knotLast(d.lc, d.support, 1, 0.0, 0.0, d.cm * 0.01);
}

} // namespace

TEST(BeamDifferential, RandomBeamsAgainstTheThreeMomentEquation) {
    Random r(20261212);
    for (int beam = 1; beam <= kStatisBeams; ++beam) {
        const RandomCase b = RandomBeam(r, false);
        SCOPED_TRACE("beam " + std::to_string(beam) + ":\n" + Describe(b));
        AnalysisRun run(BeamText(b));
        ASSERT_EQ(Analyse(run, b), 0);
        const C1Traeger ref = Reference(b);
        const int n = b.Spans();
        for (int lc = 1; lc <= ref.GetAnzLastfaelle(); ++lc) {
            const double tol = 1e-4 * Scale(n, lc);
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

TEST(BeamDifferential, RandomBeamsAgainstTheFrameSolver) {
    using namespace solvertest;
    Random r(20261213);
    for (int beam = 1; beam <= kFrameBeams; ++beam) {
        const RandomCase b = RandomBeam(r, true);
        SCOPED_TRACE("beam " + std::to_string(beam) + ":\n" + Describe(b));
        AnalysisRun run(BeamText(b), "", SectionText(b));
        ASSERT_EQ(Analyse(run, b), 0);
        ModelBuilder m(ZADI_TYP_EBEN);
        BuildFrame(m, b);
        ASSERT_EQ(m.run(), 0);
        const int n = b.Spans();
        for (int lc = 1; lc <= b.cases; ++lc) {
            ASSERT_EQ(m.stlb(lc).status, ZADI_LF_GERECHNET);
            const double tol = 1e-4 * Scale(n, lc);
            double wmax = 1e-6;
            for (int i = 1; i <= n; ++i)
                for (int p = 1; p <= SW().NPKT(i); ++p)
                    wmax = std::max(wmax, std::fabs(static_cast<double>(blk::EXTREMWERTE.WLF(i, p, lc))));
            for (int i = 1; i <= n; ++i) {
                const double L = b.lengths[static_cast<size_t>(i - 1)];
                // Start and end of the member (reported 1e-6 m inside it; part boundaries lie between).
                const std::vector<WalkPoint> ends = m.walk(i, lc, ZADI_PUNKTE_GLEICH, 1, 0.0, ZADI_AUSGABE_KRAFT);
                ASSERT_GE(ends.size(), 2u);
                EXPECT_NEAR(SW().MLFA(i, lc), ends.front().values[4], tol) << "span " << i << " lc " << lc;
                EXPECT_NEAR(SW().MLFE(i, lc), ends.back().values[4], tol) << "span " << i << " lc " << lc;
                EXPECT_NEAR(SW().QLFA(i, lc), ends.front().values[2], tol) << "span " << i << " lc " << lc;
                EXPECT_NEAR(SW().QLFE(i, lc), ends.back().values[2], tol) << "span " << i << " lc " << lc;
                for (int p = 1; p <= SW().NPKT(i); ++p) {
                    const double x = SW().XPKT(i, p);
                    if (x < 0.002 || x > L - 0.002)
                        continue;
                    EXPECT_NEAR(blk::EXTREMWERTE.WLF(i, p, lc), m.displacements(i, lc, x)[2], 1e-4 * wmax + 1e-7)
                        << "span " << i << " x " << x << " lc " << lc;
                }
            }
            for (int s = 1; s <= n + 1; ++s) {
                int delivered = 0;
                const Six reaction = m.knotErg(s, lc, 3, &delivered);
                EXPECT_NEAR(SW().ALF(s, lc), delivered ? reaction[2] : 0.0, tol + 0.01)
                    << "support " << s << " lc " << lc;
            }
        }
        if (HasFailure())
            break;
    }
}
