// The internal-force and support-reaction chapters on the two-span example (spans 5.40 and 4.20 m, g = 20 kN/m
// as action 1, q = 10 kN/m and a point load of 15 kN at 2.00 m in span 1 as action 2). Hand values by the
// three-moment equation:
//   M_B(g) = -g (L1³ + L2³) / (8 (L1 + L2)) = -20 · 231.552 / 76.8 = -60.30 kNm
//   A(g) = g L1/2 + M_B/L1 = 42.83, C(g) = g L2/2 + M_B/L2 = 27.64, B(g) = g (L1 + L2) - A - C = 121.52 kN
//   M_B(q) = -30.15 kNm, M_B(P) = -P a (L1² - a²) / (2 L1 (L1 + L2)) = -7.28 kNm
//   min M_B design = 1.35 · (-60.30) + 1.5 · (-30.15 - 7.28) = -137.55 kNm
//   V_B left design = -1.35 · (54 + 60.30/5.4) - 1.5 · (27 + 30.15/5.4 + 15 · 2/5.4 + 7.28/5.4) = -147.21 kN
// Values as printed, to the last digit shown.
#include "ChapterRun.h"

#include "quarn/frame/Blocks.h"
#include "quarn/report/ForceChapters.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace quarn;
using namespace quarntest;

namespace {

bool Contains(const std::vector<std::string> &rows, const std::string &part) {
    return std::any_of(rows.begin(), rows.end(),
                       [&](const std::string &r) { return r.find(part) != std::string::npos; });
}

class ForceChapters : public ::testing::Test {
protected:
    ForceChapters() : run(Example("zweifeldtraeger.xml")) {
        EXPECT_EQ(run.Analyse(), 0);
        run.StartReport();
    }
    static void Switches(int extr, int einw, int schnitt, int stuetz, int design) {
        auto &st = blk::STEUERUNG;
        st.PROTAUFLEXTR = extr;
        st.PROTAUFLEINW = einw;
        st.PROTSCHNITTGR = schnitt;
        st.PROTSTUETZMOMENTE = stuetz;
        st.PROTAUFLDESIGN = design;
    }
    ChapterRun run;
};

} // namespace

TEST_F(ForceChapters, StuetzmomenteJeEinwirkung) {
    MBAUSG();
    const std::string text = run.Take();
    EXPECT_NE(text.find("Schnittgrößen"), std::string::npos);
    EXPECT_NE(text.find("Stützmomente"), std::string::npos);
    const auto rows = Rows(text);
    // Column 1 is the moment right of A (0 at a hinged end), column 2 the moment left of B; no springs: no
    // restraint-moment table.
    EXPECT_TRUE(Contains(rows, "1 G|0.00|-60.30|0.00|0.00|0.00|0.00|0.00")) << Joined(rows);
    EXPECT_EQ(text.find("Einspannmomente"), std::string::npos);
}

TEST_F(ForceChapters, AuflagerkraefteUndPressung) {
    AUFLAUSG();
    const std::string text = run.Take();
    EXPECT_NE(text.find("Auflagerkräfte"), std::string::npos);
    const auto rows = Rows(text);
    EXPECT_TRUE(Contains(rows, "1 G|42.83|121.52|27.64||||")) << Joined(rows);
    // B: g 121.52, q on both spans 60.76, the point load 15 · 2.0/5.4 + 7.28 · (1/5.4 + 1/4.2) = 8.64 kN;
    // pressure 190.92 · 10 / (24 · 30) = 2.652 MN/m².
    EXPECT_TRUE(Contains(rows, "max (charakt)|74.13|190.92|46.35||||")) << Joined(rows);
    EXPECT_TRUE(Contains(rows, "Pressung (charakt)|1.030|2.652|0.644||||")) << Joined(rows);
    EXPECT_TRUE(Contains(rows, "A|B|C||||")) << Joined(rows);
    EXPECT_TRUE(Contains(rows, "2 Q max|")) << Joined(rows);
    EXPECT_TRUE(Contains(rows, "2 Q min|")) << Joined(rows);
    EXPECT_TRUE(Contains(rows, "max (design)|")) << Joined(rows);
    // Rigid hinged supports: no restraint moments.
    EXPECT_EQ(text.find("Auflagermomente"), std::string::npos);
}

TEST_F(ForceChapters, BemessungsschnittgroessenAnSignifikantenStellen) {
    MFAUSG();
    const std::string text = run.Take();
    EXPECT_NE(text.find("Schnittgrößen an signifikanten Stellen"), std::string::npos);
    const auto rows = Rows(text);
    // At the support axis of B: mark "A ", min.Me in bold.
    EXPECT_TRUE(Contains(rows, "|5.400||A|")) << Joined(rows);
    // -137.55 written with one decimal, in bold, at B's axis in both spans.
    EXPECT_TRUE(Contains(rows, "|5.400||A|-147.2|1|-65.2|2|\\b -137.5|1|-60.3|2")) << Joined(rows);
    EXPECT_TRUE(Contains(rows, "2|0.000||A|56.4|2|120.9|1|\\b -137.5|1|")) << Joined(rows);
    // The span number only on a span's first row.
    EXPECT_TRUE(Contains(rows, "1|0.000|")) << Joined(rows);
    EXPECT_TRUE(Contains(rows, "2|0.000|")) << Joined(rows);
    EXPECT_FALSE(Contains(rows, "1|5.400|")) << Joined(rows);
}

TEST_F(ForceChapters, SchalterDerKapitel) {
    struct Case {
        int extr, einw, schnitt, stuetz, design;
        bool heading, moments, reactions, forces;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, false, false, false, false},
        {0, 0, 1, 0, 0, true, false, false, true},
        {0, 0, 0, 0, 1, false, false, true, false},
        {0, 1, 0, 0, 0, true, false, true, false},
    };
    for (const Case &c : cases) {
        Switches(c.extr, c.einw, c.schnitt, c.stuetz, c.design);
        MBAUSG();
        MFAUSG();
        AUFLAUSG();
        const std::string text = run.Take();
        SCOPED_TRACE(text);
        EXPECT_EQ(text.find("Schnittgrößen\n") != std::string::npos ||
                      text.find("ABSC 3 Schnittgrößen") != std::string::npos,
                  c.heading);
        EXPECT_EQ(text.find("Stützmomente") != std::string::npos, c.moments);
        EXPECT_EQ(text.find("Auflagerkräfte") != std::string::npos, c.reactions);
        EXPECT_EQ(text.find("signifikanten Stellen") != std::string::npos, c.forces);
    }
    // Only the design rows: "max (design)", "min (design)" and the pressures, no action rows.
    Switches(0, 0, 0, 0, 1);
    AUFLAUSG();
    const auto rows = Rows(run.Take());
    EXPECT_TRUE(Contains(rows, "min (design)|")) << Joined(rows);
    EXPECT_FALSE(Contains(rows, "1 G|")) << Joined(rows);
}

TEST_F(ForceChapters, PressungNachQuerschnittUndBreite) {
    auto &sw = blk::SCHNITTWERTE;
    // 150 kN on a support 25 cm wide under the 30 cm wide rectangle: 150 · 10 / (25 · 30) = 2.000 MN/m².
    sw.EINW_AUFZ(1, 19) = 150.0f;
    blk::STEUERUNG.BHALBL(1) = 0.125f;
    EXPECT_EQ(PressureText(1), "   2.000");
    sw.EINW_AUFZ(1, 19) = -1.0f; // uplift
    EXPECT_EQ(PressureText(1), "   -    ");
    sw.EINW_AUFZ(1, 19) = 150.0f;
    blk::STEUERUNG.BHALBL(1) = 0.0f; // no width: no division by zero
    EXPECT_EQ(PressureText(1), "   -    ");
}

TEST_F(ForceChapters, OhneTorsionslastKeineTorsionstabelle) {
    AUFLAUSGTORSION();
    EXPECT_EQ(run.Take(), "");
}
