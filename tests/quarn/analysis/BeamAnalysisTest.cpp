// Beam analysis by the displacement method. Oracles (derived by hand, formula beside each case):
// - member condensation: the slope-deflection terms EA/L, 12EI/L³, −6EI/L², 4EI/L, 2EI/L, and the fixed-end
//   forces of uniform q (0, qL/2, −qL²/12) — exact up to rounding (1e-9 relative);
// - continuous beams through the input stages: three-moment results (two equal spans −qL²/8, reactions 3/8, 5/4
//   qL; three spans −qL²/10; point loads −3PL/32, 13P/32; cantilever −qa²/2; settlement +3EIδ/L²; end spring
//   3EI/L −qL²/16; temperature 1.5·EI·αT·Δt/h; deflection 5qL⁴/384EI). Rigid supports are springs of 1e10 and
//   the values pass through single precision: relative 1e-4.
#include "quarn/analysis/BeamAnalysis.h"
#include "quarn/analysis/MemberRecords.h"
#include "quarn/analysis/MemberTransfer.h"
#include "quarn/analysis/ModelRecords.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/FileUnits.h"
#include "quarn/base/Messages.h"
#include "quarn/base/Stages.h"
#include "quarn/input/AnalysisInput.h"

#include "AnalysisRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using namespace quarn;
using namespace quarntest;

namespace {

#define EXPECT_REL(actual, expected, rel)                                                                              \
    EXPECT_NEAR((actual), (expected), (rel)*std::fmax(1.0, std::fabs(static_cast<double>(expected))))

constexpr double kExact = 1e-9;
// Sub-element lengths are stored in single precision (L/3 rounds by about 3e-8).
constexpr double kSingle = 1e-7;
constexpr double kBeam = 1e-4;

SUSISTAB Member(double L, int ne = 1) {
    SUSISTAB rec;
    rec.STAB = 1;
    rec.NT = 1;
    rec.NE = static_cast<int16_t>(ne);
    rec.L = L;
    rec.COS = 1.0;
    for (int i = 1; i <= ne; ++i)
        rec.QL(i) = static_cast<float>(L / ne);
    return rec;
}

MemberData Data(const SUSISTAB &rec, double EA, double EI, double h = 0.5) {
    MemberData d;
    for (int i = 1; i <= rec.NE; ++i)
        d.sub.push_back({rec.QL(i), EA, EI, h});
    d.alphaT = 1e-5;
    return d;
}

void AddLoad(SUSISTAB &rec, int kind, std::vector<float> p, int lc = 1) {
    const int n = ++rec.NL;
    rec.LF(n) = static_cast<int16_t>(lc);
    rec.LART(n) = static_cast<int16_t>(kind);
    for (size_t k = 0; k < p.size(); ++k)
        rec.P(static_cast<int>(k) + 1, n) = p[k];
}

double B(const Matrix6 &m, int r, int c) {
    return m[static_cast<size_t>(c - 1)][static_cast<size_t>(r - 1)];
}

} // namespace

TEST(MemberCondensation, RigidEndsGiveTheSlopeDeflectionTerms) {
    const double L = 5.0, EA = 3.0e6, EI = 4.0e4;
    for (const int ne : {1, 3}) {
        SCOPED_TRACE(ne);
        const SUSISTAB rec = Member(L, ne);
        const Matrix6 m = MELEIN(rec, Data(rec, EA, EI));
        EXPECT_REL(B(m, 1, 7), EA / L, kSingle);
        EXPECT_REL(B(m, 2, 8), 12 * EI / (L * L * L), kSingle);
        EXPECT_REL(B(m, 2, 9), -6 * EI / (L * L), kSingle);
        EXPECT_REL(B(m, 3, 9), 4 * EI / L, kSingle);
        EXPECT_REL(B(m, 2, 10), -6 * EI / (L * L), kSingle);
        EXPECT_REL(B(m, 3, 10), 2 * EI / L, kSingle);
        EXPECT_REL(-B(m, 6, 10), 4 * EI / L, kSingle);
    }
}

TEST(MemberCondensation, StartForcesOfMemberLoads) {
    const double L = 6.0, EA = 3.0e6, EI = 4.0e4, q = 10.0, P = 12.0;
    struct Case {
        const char *name;
        int kind;
        std::vector<float> p;
        double N, V, M; // start forces with both ends held (sign as stored: negated rows 1..3)
    } cases[] = {
        {"uniform q", 1, {0.0f, 6.0f, 0.0f, 0.0f, 0.0f, static_cast<float>(q)}, 0.0, q * L / 2, -q * L * L / 12},
        {"P at 0", 2, {0.0f, 0.0f, static_cast<float>(P), 0.0f}, 0.0, P, 0.0},
        {"P at L", 2, {6.0f, 0.0f, static_cast<float>(P), 0.0f}, 0.0, 0.0, 0.0},
        // P at a = 2 (b = 4): V = P·b²(3a + b)/L³, M = −P·a·b²/L².
        {"P at 2", 2, {2.0f, 0.0f, static_cast<float>(P), 0.0f}, 0.0, P * 16 * 10 / 216, -P * 2 * 16 / 36},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (const int ne : {1, 3}) {
            SUSISTAB rec = Member(L, ne);
            AddLoad(rec, c.kind, c.p);
            const Matrix6 m = MELEIN(rec, Data(rec, EA, EI));
            EXPECT_REL(-B(m, 1, 11), c.N, kSingle);
            EXPECT_REL(-B(m, 2, 11), c.V, kSingle);
            EXPECT_REL(-B(m, 3, 11), c.M, kSingle);
        }
    }
}

TEST(MemberCondensation, MomentReleaseAndUniformTemperature) {
    const double L = 5.0, EA = 3.0e6, EI = 4.0e4;
    SUSISTAB rec = Member(L);
    AddLoad(rec, 1, {0.0f, 5.0f, 0.0f, 0.0f, 0.0f, 8.0f});
    AddLoad(rec, 2, {1.5f, 0.0f, 20.0f, 3.0f});
    MemberData d = Data(rec, EA, EI);
    d.flex[5] = SpringFlexibility(0.0f); // released end moment
    const Matrix6 m = MELEIN(rec, d);
    for (int c = 11; c <= 12; ++c)
        EXPECT_NEAR(B(m, 6, c), 0.0, 1e-6) << c;
    // Uniform temperature t1 = t2 = 20 K: only an axial start force (EA·αT·t), nothing across.
    SUSISTAB t = Member(L);
    AddLoad(t, 4, {0.0f, 5.0f, 20.0f, 20.0f});
    const Matrix6 mt = MELEIN(t, Data(t, EA, EI));
    EXPECT_REL(std::fabs(B(mt, 1, 11)), EA * 1e-5 * 20, kExact);
    EXPECT_NEAR(B(mt, 2, 11), 0.0, 1e-9);
    EXPECT_NEAR(B(mt, 3, 11), 0.0, 1e-9);
}

TEST(MemberRecords, RoundTripAndModes) {
    ResetAllBlocks();
    blk::SUSIAUSTAUSCH.LSTABMEM = kTrue;
    SUSISTAB rec = Member(4.0, 3);
    for (int n = 1; n <= 45; ++n) {
        AddLoad(rec, 1, {0.0f, 4.0f, 0.0f, 0.0f, 0.0f, static_cast<float>(n)}, n);
        rec.ANF(2, n) = static_cast<float>(n) * 0.5f;
    }
    DNG1(20, 3, "W", rec);
    SUSISTAB back;
    DNG1(20, 3, "r", back);
    EXPECT_EQ(back, rec);
    EXPECT_EQ(back.ANF(2, 45), 22.5f);
    SUSISTAB untouched = Member(1.0);
    DNG1(20, 3, "X", untouched);
    EXPECT_EQ(untouched, Member(1.0));
    ResetAllBlocks();
}

TEST(BandLayout, TwoNodes) {
    ResetAllBlocks();
    blk::STEUERUNG.NOJ = 2;
    SUBAND();
    const int IA[] = {0, 1, 2, 3, 4, 5}, J1[] = {6, 5, 4, 3, 2, 1};
    for (int e = 1; e <= 6; ++e) {
        EXPECT_EQ(BANDROW(e).IA, IA[e - 1]) << e;
        EXPECT_EQ(BANDROW(e).JA, 6) << e;
        EXPECT_EQ(BANDROW(e).J1, J1[e - 1]) << e;
        EXPECT_EQ(BANDROW(e).K[0], 1e-10);
    }
    ResetAllBlocks();
}

TEST(BeamAnalysis, TwoEqualSpansUniformLoad) {
    const double q = 10.0, L = 5.0;
    AnalysisRun run(Beam({L, L}));
    ASSERT_EQ(run.Solve({{{1, 1, 0.0, L, q, q}}, {{1, 1, 0.0, L, q, q}}}), 0);
    EXPECT_REL(SW().MLFE(1, 1), -0.125 * q * L * L, kBeam);
    EXPECT_REL(SW().MLFA(2, 1), -0.125 * q * L * L, kBeam);
    EXPECT_NEAR(SW().MLFA(1, 1), 0.0, 1e-3);
    EXPECT_REL(SW().ALF(1, 1), 0.375 * q * L, kBeam);
    EXPECT_REL(SW().ALF(2, 1), 1.25 * q * L, kBeam);
    EXPECT_REL(SW().ALF(3, 1), 0.375 * q * L, kBeam);
    EXPECT_REL(SW().QLFA(1, 1), 0.375 * q * L, kBeam);
    EXPECT_REL(SW().QLFE(1, 1), -0.625 * q * L, kBeam);
}

TEST(BeamAnalysis, ThreeEqualSpansAndPointLoads) {
    const double q = 10.0, L = 4.0, P = 20.0;
    {
        AnalysisRun run(Beam({L, L, L}));
        std::vector<Line> span{{1, 1, 0.0, L, q, q}};
        ASSERT_EQ(run.Solve({span, span, span}), 0);
        EXPECT_REL(SW().MLFE(1, 1), -0.1 * q * L * L, kBeam);
        EXPECT_REL(SW().MLFE(2, 1), -0.1 * q * L * L, kBeam);
        EXPECT_REL(SW().ALF(1, 1), 0.4 * q * L, kBeam);
        EXPECT_REL(SW().ALF(2, 1), 1.1 * q * L, kBeam);
    }
    {
        // Load case 1: P at mid of span 1; load case 2: P at both mids.
        AnalysisRun run(Beam({L, L}));
        ASSERT_EQ(run.Solve({{{1, 2, L / 2, 0.0, P, 0.0}, {2, 2, L / 2, 0.0, P, 0.0}}, {{2, 2, L / 2, 0.0, P, 0.0}}}),
                  0);
        EXPECT_REL(SW().MLFE(1, 1), -3.0 * P * L / 32, kBeam);
        EXPECT_REL(SW().ALF(1, 1), 13.0 * P / 32, kBeam);
        EXPECT_REL(SW().MLFE(1, 2), -3.0 * P * L / 16, kBeam);
        EXPECT_REL(SW().ALF(1, 2), 5.0 * P / 16, kBeam);
        EXPECT_REL(SW().ALF(2, 2), 22.0 * P / 16, kBeam);
    }
}

TEST(BeamAnalysis, CantileverSettlementSpringAndDeflection) {
    const double q = 10.0, L = 5.0, a = 1.5;
    {
        // Overhang a at the start (support 1 free): −qa²/2 at its support, 0 at the free end.
        AnalysisRun run(Beam({a, L}, "art=\"0\" breite=\"0\" cz=\"0\""));
        ASSERT_EQ(run.Solve({{{1, 1, 0.0, a, q, q}}, {}}), 0);
        EXPECT_REL(SW().MLFE(1, 1), -q * a * a / 2, kBeam);
        EXPECT_EQ(SW().MLFA(1, 1), 0.0f);
    }
    {
        // A rotational spring 3EI/L at the first support: −qL²/16 there.
        double EI = 0.0;
        {
            AnalysisRun probe(Beam({L}));
            ASSERT_EQ(probe.Solve({{}}), 0);
            EI = AnalysisRun::EI();
        }
        const double k = 3.0 * EI / L;
        std::ostringstream cmy;
        cmy << " cmy=\"" << k << "\"";
        // The same spring given as 50 % fixity: 3EI·r/((1 − r)L) with r = 0.5.
        for (const std::string &spring : {cmy.str(), std::string(" cmy=\"-50\" cmy_type=\"0\"")}) {
            SCOPED_TRACE(spring);
            AnalysisRun run(Beam({L}, Support(spring)));
            ASSERT_EQ(run.Solve({{{1, 1, 0.0, L, q, q}}}), 0);
            EXPECT_REL(SW().MLFA(1, 1), -q * L * L / 16, 1e-3);
        }
    }
    {
        // Single span: end rotations equal and opposite (qL³/24EI), mid-span deflection 5qL⁴/384EI.
        AnalysisRun run(Beam({L}));
        ASSERT_EQ(run.Solve({{{1, 1, 0.0, L, q, q}}}), 0);
        const double EI = AnalysisRun::EI();
        EXPECT_REL(BANDROW(3).R[0], -BANDROW(6).R[0], kBeam);
        EXPECT_REL(std::fabs(BANDROW(3).R[0]), q * L * L * L / (24 * EI), kBeam);
        const auto &sw = SW();
        int mid = 0;
        for (int p = 1; p <= sw.NPKT(1); ++p)
            if (std::fabs(sw.XPKT(1, p) - L / 2) < 1e-4)
                mid = p;
        ASSERT_GT(mid, 0);
        EXPECT_REL(blk::EXTREMWERTE.WLF(1, mid, 1), 5 * q * L * L * L * L / (384 * EI), 1e-3);
    }
}

TEST(BeamAnalysis, SettlementAndTemperatureOnTwoEqualSpans) {
    const double L = 5.0;
    {
        // The middle support settles by δ = 1 cm: +3EIδ/L² there.
        const double delta = 0.01;
        AnalysisRun run(Beam({L, L}));
        ASSERT_EQ(run.Solve({{}, {}},
                            [delta] {
                                auto &sm = blk::SUSIMODELL;
                                sm.MAUV = sm.MKNL + sm.NKNL;
                                sm.NAUV = 1;
                                sm.MNEU = sm.MAUV + sm.NAUV;
                                WriteModelRecord(sm.MAUV + 1, NG7Zwangsverformung{2, 1, 0.0f, static_cast<float>(delta),
                                                                                  0.0f, 0.0f, 2});
                            }),
                  0);
        EXPECT_REL(SW().MLFE(1, 1), 3 * AnalysisRun::EI() * delta / (L * L), kBeam);
        EXPECT_REL(SW().MLFA(2, 1), 3 * AnalysisRun::EI() * delta / (L * L), kBeam);
        // The reactions balance: nothing else loads the beam.
        EXPECT_NEAR(SW().ALF(1, 1) + SW().ALF(2, 1) + SW().ALF(3, 1), 0.0, 1e-2);
    }
    {
        // Top and bottom 10 K apart over both spans: the restrained curvature αT·Δt/h gives 1.5·EI·αT·Δt/h at the
        // middle support (its sign depends on which face is warmer).
        const double dt = 10.0;
        AnalysisRun run(Beam({L, L}));
        const double alpha = 1.0e-5;
        ASSERT_EQ(run.Solve({{{1, 4, 0.0, L, 0.0, -dt}}, {{1, 4, 0.0, L, 0.0, -dt}}},
                            [alpha] { blk::QUERMATE.ALPHA_T = static_cast<float>(alpha); }),
                  0);
        EXPECT_REL(std::fabs(SW().MLFE(1, 1)), 1.5 * AnalysisRun::EI() * alpha * dt / 0.6, kBeam);
    }
}

TEST(BeamAnalysis, KinematicSystemStops) {
    // Supports that leave the beam free to move as a whole, whatever the section: no vertical restraint at all, one
    // vertical support without any rotational restraint (a pinned support with a free cantilever end, a middle
    // support alone).
    const std::string frei = "art=\"0\" breite=\"0\" cz=\"0\"";
    const std::string ende = "art=\"-1\" breite=\"30\" cz=\"0\" cmy=\"0\"";
    const struct {
        const char *name;
        std::string system, section;
        size_t spans;
    } cases[] = {
        {"ohne vertikales Auflager", Beam({5.0}, Support(), frei) + Field(5.0, frei), "", 2},
        {"gelenkig mit freiem Ende", Beam({5.0}, Support(), ende), "", 1},
        {"gelenkig mit freiem Ende, 1000/1000", Beam({5.0}, Support(), ende), Rectangle(1000.0, 1000.0), 1},
        {"nur das mittlere Auflager", Beam({5.0, 5.0}, ende, ende), "", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        AnalysisRun run(c.system, "", c.section.empty() ? Rectangle(30.0, 60.0) : c.section);
        std::vector<std::vector<Line>> loads(c.spans);
        loads[0] = {{1, 1, 0.0, 5.0, 10.0, 10.0}};
        EXPECT_EQ(run.Solve(loads), -1);
        bool found = false;
        for (const auto &t : run.Boxes())
            found = found || t.find("verschieblich") != std::string::npos;
        EXPECT_TRUE(found);
    }
}

TEST(BeamAnalysis, SoftRotationalSpringHoldsACantileverOfAnySection) {
    // A cantilever of 5 m on a vertical support with a rotational spring of 10 kNm/rad: statically determinate,
    // so −qL²/2 at the support and qL as its reaction, for 30/60 and for the largest section alike. The stability
    // of the system must not depend on how stiff the section is beside the spring.
    const double q = 10.0, L = 5.0;
    const std::string feder = "art=\"1\" breite=\"30\" cz=\"-1\" cmy=\"10\"";
    const std::string ende = "art=\"-1\" breite=\"30\" cz=\"0\" cmy=\"0\"";
    for (const double size : {60.0, 1000.0}) {
        SCOPED_TRACE(size);
        AnalysisRun run(Beam({L}, feder, ende), "", Rectangle(size == 60.0 ? 30.0 : size, size));
        ASSERT_EQ(run.Solve({{{1, 1, 0.0, L, q, q}}}), 0) << (run.Boxes().empty() ? "" : run.Boxes().back());
        EXPECT_REL(SW().MLFA(1, 1), -q * L * L / 2, 1e-3);
        EXPECT_REL(SW().ALF(1, 1), q * L, 1e-3);
    }
}

TEST(BeamAnalysis, SoftVerticalSpringsAreNoMechanism) {
    // Springs of 1 kN/m are supports, however soft: no stop.
    // - A single span of 5 m on two of them under q = 10: reactions qL/2 = 25 each, end moments 0.
    // - Two spans of 5 m, the middle support such a spring: it carries k·w ≈ 1·5q(2L)⁴/384EI (below 0.01 kN), so the
    //   moment there is that of the simple span 2L, q(2L)²/8 = 125, within 1e-3.
    const std::string soft = "art=\"1\" breite=\"30\" cz=\"1\"";
    const double q = 10.0, L = 5.0;
    {
        AnalysisRun run(Beam({L}, soft, soft));
        ASSERT_EQ(run.Solve({{{1, 1, 0.0, L, q, q}}}), 0);
        EXPECT_REL(SW().ALF(1, 1), q * L / 2, kBeam);
        EXPECT_REL(SW().ALF(2, 1), q * L / 2, kBeam);
        EXPECT_NEAR(SW().MLFA(1, 1), 0.0, 1e-3);
        EXPECT_NEAR(SW().MLFE(1, 1), 0.0, 1e-3);
    }
    {
        AnalysisRun run(Field(0.0, Support()) + Field(L, soft) + Field(L, Support()));
        ASSERT_EQ(run.Solve({{{1, 1, 0.0, L, q, q}}, {{1, 1, 0.0, L, q, q}}}), 0);
        EXPECT_REL(SW().MLFE(1, 1), q * 4 * L * L / 8, 1e-3);
        EXPECT_NEAR(SW().ALF(2, 1), 0.0, 0.01);
    }
}

TEST(BeamAnalysis, ShortSpanBetweenLongOnesWithAnySection) {
    // Spans a = 5, b = 0.05, a = 5 m on rigid supports 2 cm wide under q = 10: M_B = M_C = -q (a³ + b³) / (4 (2a + 3b))
    // (three-moment equation). The stiffness of the section must not decide whether the system is stable, nor
    // the moments: the same for 30/60 and for the largest section, 1000/1000 cm.
    const double q = 10.0, a = 5.0, b = 0.05;
    const double mB = -q * (a * a * a + b * b * b) / (4 * (2 * a + 3 * b));
    const std::string narrow = "art=\"1\" breite=\"2\" cz=\"-1\"";
    for (const double size : {60.0, 1000.0}) {
        SCOPED_TRACE(size);
        AnalysisRun run(Field(0.0, narrow) + Field(a, narrow) + Field(b, narrow) + Field(a, narrow), "",
                        Rectangle(size == 60.0 ? 30.0 : size, size));
        ASSERT_EQ(run.Solve({{{1, 1, 0.0, a, q, q}}, {{1, 1, 0.0, b, q, q}}, {{1, 1, 0.0, a, q, q}}}), 0)
            << (run.Boxes().empty() ? "" : run.Boxes().back());
        EXPECT_REL(SW().MLFE(1, 1), mB, 1e-3);
        EXPECT_REL(SW().MLFA(3, 1), mB, 1e-3);
        EXPECT_REL(SW().ALF(1, 1), q * a / 2 + mB / a, 1e-3);
    }
}

TEST(AnalysisInput, SubElementsOfEveryDesignPoint) {
    // The most design points a span takes, 50: 49 sub-elements, which a member holds.
    AnalysisRun run(Beam({9.8}));
    const int code = run.Solve({{{1, 1, 0.0, 9.8, 10.0, 10.0}}}, [] {
        auto &sw = blk::SCHNITTWERTE;
        blk::STEUERUNG.IQGLEICH = 0;
        sw.NPKT(1) = 50;
        for (int p = 1; p <= 50; ++p) {
            sw.XPKT(1, p) = 0.2f * static_cast<float>(p - 1);
            sw.IQSTAB(1, p) = 1;
        }
    });
    EXPECT_EQ(code, 0);
    for (const auto &t : run.Boxes())
        EXPECT_EQ(t.find("zuviele Teilelemente"), std::string::npos) << t;
}

TEST(AnalysisInput, LoadCaseMarksAndTooManyLoads) {
    {
        AnalysisRun run(Beam({5.0}));
        ASSERT_EQ(run.Solve({{{1, 1, 0.0, 5.0, 10.0, 10.0}}}), 0);
        const std::string marks = "g123456789abcdefhijklm";
        for (int lc = 1; lc <= 22; ++lc)
            EXPECT_EQ(blk::SUSIMODELL.LFKENN(lc)(1), marks[static_cast<size_t>(lc - 1)]) << lc;
    }
    // A member holds the 160 loads a span can carry (60 line loads, 60 taken over, 30 point loads, 10 moments).
    std::vector<Line> many;
    for (int n = 0; n < 160; ++n)
        many.push_back({1, 2, 0.03 * (n + 1), 0.0, 1.0, 0.0});
    {
        AnalysisRun all(Beam({5.0}));
        EXPECT_EQ(all.Solve({many}), 0);
    }
    many.push_back({1, 2, 4.9, 0.0, 1.0, 0.0});
    AnalysisRun over(Beam({5.0}));
    EXPECT_EQ(over.Solve({many}), -1);
    bool found = false;
    for (const auto &t : over.Boxes())
        found = found || t.find("zuviele Lasten in Stab  1") != std::string::npos;
    EXPECT_TRUE(found);
}

TEST(BandAssembly, SupportSpringsTurnWithTheSupportAngle) {
    // A support with springs cx (along the axis) and cz (across) turned by α adds cx·c² + cz·s² and cx·s² + cz·c²
    // to the two diagonals and (cz − cx)·s·c between them (s, c of α). A negative spring is rigid (1e10); 0 stays 0.
    AnalysisRun run(Beam({5.0}));
    ASSERT_EQ(run.Solve({{{1, 1, 0.0, 5.0, 10.0, 10.0}}}), 0);
    const auto &sm = blk::SUSIMODELL;
    const NG7Knoten node = ReadModelRecord<NG7Knoten>(1);
    ASSERT_GT(node.auflager, 0);
    const int e = 3 * sm.IKNOT(node.knoten) - 2;
    struct Case {
        double cx, cz;
        float alpha;
        double axial, across, coupling;
    } cases[] = {
        {-5.0, 0.0, 0.0f, 1.0e10, 0.0, 0.0},
        {7.0, 3.0, 0.0f, 7.0, 3.0, 0.0},
        {7.0, 3.0, 90.0f, 3.0, 7.0, 0.0},
        {7.0, 3.0, 30.0f, 7.0 * 0.75 + 3.0 * 0.25, 7.0 * 0.25 + 3.0 * 0.75, (3.0 - 7.0) * 0.5 * std::sqrt(0.75)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.alpha);
        for (int k = 1; k <= sm.NAUF; ++k)
            WriteModelRecord(sm.MAUF + k, NG7Auflager{1.0e10, 1.0e10, 0.0, 0.0f, 0.0f});
        WriteModelRecord(sm.MAUF + node.auflager, NG7Auflager{c.cx, c.cz, 0.0, c.alpha, 0.0f});
        SUBAND();
        SUAUFL();
        // Every stored term starts at 1e-10.
        EXPECT_REL(BANDROW(e).K[0] - 1e-10, c.axial, 1e-6);
        EXPECT_REL(BANDROW(e + 1).K[0] - 1e-10, c.across, 1e-6);
        EXPECT_NEAR(BANDROW(e).K[1] - 1e-10, c.coupling, 1e-6);
    }
}

TEST(BandAssembly, NodeLoadsTurnWithTheirAngle) {
    // A node load PX, PZ, M at angle α adds c·PX + s·PZ along the axis, c·PZ − s·PX across and M to the rotation;
    // 30°, PZ = 10: 5 and 8.660. A load of zeros touches no row.
    AnalysisRun run(Beam({5.0}));
    ASSERT_EQ(run.Solve({{{1, 1, 0.0, 5.0, 10.0, 10.0}}}), 0);
    auto &sm = blk::SUSIMODELL;
    const int e = 3 * sm.IKNOT(2) - 2;
    struct Case {
        float px, pz, m, angle;
        double along, across, rotation;
    } cases[] = {{0.0f, 10.0f, 0.0f, 30.0f, 5.0, 10.0 * std::sqrt(0.75), 0.0},
                 {4.0f, 0.0f, -3.0f, 0.0f, 4.0, 0.0, -3.0},
                 {0.0f, 0.0f, 0.0f, 30.0f, 0.0, 0.0, 0.0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.px);
        sm.NKNL = 1;
        WriteModelRecord(sm.MKNL + 1, NG7Knotenlast{2, 1, c.px, c.pz, c.m, c.angle});
        SUBAND();
        SUKNLA();
        EXPECT_NEAR(BANDROW(e).R[0], c.along, 1e-5);
        EXPECT_NEAR(BANDROW(e + 1).R[0], c.across, 1e-5);
        EXPECT_NEAR(BANDROW(e + 2).R[0], c.rotation, 1e-5);
        for (int row = 1; row <= 6; ++row)
            for (int lc = 2; lc <= 3; ++lc)
                EXPECT_EQ(BANDROW(row).R[static_cast<size_t>(lc - 1)], 0.0) << row;
        for (int row = 1; row <= 6 && c.px == 0.0f && c.pz == 0.0f; ++row)
            EXPECT_EQ(BANDROW(row).R[0], 0.0) << row;
    }
}

TEST(AnalysisInput, LineLoadsReachToTheMemberEnd) {
    // Span of 5 m: a line load from 4.0 with l = 0 runs to 5.0; one from 3.0 over 4.0 is cut at 5.0; one from 5.0
    // on is dropped. Stored as P1 = a, P2 = b.
    AnalysisRun run(Beam({5.0}));
    ASSERT_EQ(run.Solve({{{1, 1, 4.0, 0.0, 10.0, 10.0}, {2, 1, 3.0, 4.0, 10.0, 10.0}, {3, 1, 5.0, 1.0, 10.0, 10.0}}}),
              0);
    SUSISTAB rec;
    DNG1(blk::STEUERUNG.IUNG1, blk::SUSIMODELL.ISTABNR(1), "R", rec);
    ASSERT_EQ(rec.NL, 2);
    EXPECT_FLOAT_EQ(rec.P(1, 1), 4.0f);
    EXPECT_FLOAT_EQ(rec.P(2, 1), 5.0f);
    EXPECT_FLOAT_EQ(rec.P(1, 2), 3.0f);
    EXPECT_FLOAT_EQ(rec.P(2, 2), 5.0f);
    // The load case of the dropped load has nothing: zero end moments and reactions.
    EXPECT_EQ(SW().ALF(1, 3), 0.0f);
    EXPECT_EQ(SW().MLFE(1, 3), 0.0f);
    // 10 kN/m from 4 to 5 on a simple span: the reaction at the far end 10·1·4.5/5 = 9.
    EXPECT_REL(SW().ALF(2, 1), 9.0, kBeam);
}

TEST(BeamAnalysis, ModelListingOutsideDeveloperModeLeavesNoFileAndChangesNothing) {
    const std::vector<std::vector<Line>> loads{{{1, 1, 0.0, 4.0, 10.0, 10.0}, {2, 2, 1.5, 0.0, 20.0, 0.0}},
                                               {{1, 1, 1.0, 2.0, 5.0, 8.0}}};
    std::vector<float> with, without;
    for (const bool listing : {true, false}) {
        AnalysisRun run(Beam({4.0, 6.0}));
        if (!listing)
            run.WithoutListing();
        ASSERT_EQ(run.Solve(loads), 0);
        std::vector<float> &values = listing ? with : without;
        for (int lc = 1; lc <= 2; ++lc) {
            for (int i = 1; i <= 2; ++i)
                values.insert(values.end(), {SW().MLFA(i, lc), SW().MLFE(i, lc), SW().QLFA(i, lc), SW().QLFE(i, lc)});
            for (int s = 1; s <= 3; ++s)
                values.push_back(SW().ALF(s, lc));
        }
        // The run's folder holds its document, but no listing.
        const std::vector<std::string> files = FilesBelow(std::filesystem::current_path());
        EXPECT_NE(std::find(files.begin(), files.end(), "pos.xml"), files.end());
        for (const std::string &file : files)
            EXPECT_EQ(file.find("X.X"), std::string::npos) << file;
    }
    EXPECT_EQ(with, without);
}

TEST(BeamAnalysis, LoadCase43KeepsOnlyItsEndMoments) {
    // A unit load P = 1 at the middle of span 1 of two equal spans in load case 43: the support moment −3PL/32 goes to
    // the second end-moment arrays (index 1); no shear force, reaction or deflection of it reaches the arrays of load
    // cases 1..42, which stay 0.
    const double L = 5.0, P = 1.0;
    AnalysisRun run(Beam({L, L}));
    ASSERT_EQ(run.Solve({{{43, 2, L / 2, 0.0, P, 0.0}}, {}}), 0);
    EXPECT_REL(SW().MLFE2(1, 1), -3.0 * P * L / 32, kBeam);
    EXPECT_REL(SW().MLFA2(2, 1), -3.0 * P * L / 32, kBeam);
    EXPECT_NEAR(SW().MLFA2(1, 1), 0.0, 1e-6);
    for (int lc = 1; lc <= 42; ++lc) {
        for (int i = 1; i <= 2; ++i) {
            EXPECT_EQ(SW().MLFA(i, lc), 0.0f) << lc;
            EXPECT_EQ(SW().MLFE(i, lc), 0.0f) << lc;
            EXPECT_EQ(SW().QLFA(i, lc), 0.0f) << lc;
            EXPECT_EQ(SW().QLFE(i, lc), 0.0f) << lc;
            for (int p = 1; p <= SW().NPKT(i); ++p)
                EXPECT_EQ(blk::EXTREMWERTE.WLF(i, p, lc), 0.0f) << lc;
        }
        for (int s = 1; s <= 3; ++s)
            EXPECT_EQ(SW().ALF(s, lc), 0.0f) << lc;
    }
}
#undef EXPECT_REL
