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

#include "quarn/base/Blocks.h"
#include "quarn/report/ForceChapters.h"
#include "quarn/report/InputChapters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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
    // Column 1 is the moment right of A (0 at a hinged end), column 2 the moment left of B; the beam's three
    // supports have their columns, the others of the block stay empty; no springs: no restraint-moment table.
    EXPECT_TRUE(Contains(rows, "Einwirkung|MsA|MsB|MsC||||")) << Joined(rows);
    EXPECT_TRUE(Contains(rows, "1 G|0.00|-60.30|0.00||||")) << Joined(rows);
    EXPECT_EQ(text.find("Einspannmomente"), std::string::npos);
}

TEST_F(ForceChapters, AuflagerkraefteUndPressung) {
    AUFLAUSG();
    const std::string text = run.Take();
    EXPECT_NE(text.find("Auflagerkräfte"), std::string::npos);
    const auto rows = Rows(text);
    EXPECT_TRUE(Contains(rows, "1 G|42.83|121.52|27.64||||")) << Joined(rows);
    // B: g 121.52, q on both spans 60.76, the point load 15 · 2.0/5.4 + 7.28 · (1/5.4 + 1/4.2) = 8.64 kN;
    // pressure 190.92 · 10 / (24 · 30) = 2.652 MN/m². The extremes are the sums of the rows as printed, at every
    // support: A 42.83 + 31.30 = 74.13 and 42.83 − 1.79 = 41.04, C 27.64 + 18.70 = 46.34 and 27.64 − 6.62 =
    // 21.02 (unrounded sums would print 41.05, 46.35, 21.03).
    EXPECT_TRUE(Contains(rows, "2 Q\tmax|31.30|69.40|18.70||||")) << Joined(rows);
    EXPECT_TRUE(Contains(rows, "2 Q\tmin|-1.79|0.00|-6.62||||")) << Joined(rows);
    EXPECT_TRUE(Contains(rows, "max (charakt)|74.13|190.92|46.34||||")) << Joined(rows);
    EXPECT_TRUE(Contains(rows, "min (charakt)|41.04|121.52|21.02||||")) << Joined(rows);
    EXPECT_TRUE(Contains(rows, "Pressung (charakt)|1.030|2.652|0.644||||")) << Joined(rows);
    EXPECT_TRUE(Contains(rows, "A|B|C||||")) << Joined(rows);
    // A tab, not blanks, sets "max" and "min" in line after action names of any width.
    EXPECT_TRUE(Contains(rows, "2 Q\tmax|")) << Joined(rows);
    EXPECT_TRUE(Contains(rows, "2 Q\tmin|")) << Joined(rows);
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

namespace {

// The example with its system replaced by `spans` equal spans of 4.0 m on rigid supports 24 cm wide; support
// `columnsAt` (0: none) restrained by columns above (50 %) and below (100 %).
std::string ManySpans(int spans, int columnsAt = 0) {
    std::string xml = Example("zweifeldtraeger.xml");
    const size_t from = xml.find("<system>");
    const size_t to = xml.find("</system>") + 9;
    std::string system = "<system>\n";
    for (int s = 0; s <= spans; ++s) {
        const bool columns = s + 1 == columnsAt;
        system += "<field length=\"" + std::string(s == 0 ? "0.0" : "4.0") +
                  "\"><support art=\"1\" breite=\"24.0\" cz=\"-1.0\" cmy=\"" + (columns ? "1.0" : "0.0") +
                  "\" cz_type=\"0\" cmy_type=\"" + (columns ? "2" : "0") + "\">" +
                  (columns ? "<SDcmy bEnableOben=\"1\" ograd=\"50\" oIy=\"0.0054\" oh=\"3.0\" oemod=\"28300.0\" "
                             "bEnableUnten=\"1\" ugrad=\"100\" uIy=\"0.0054\" uh=\"3.0\" uemod=\"28300.0\"/>"
                           : "") +
                  "</support></field>\n";
    }
    xml.replace(from, to - from, system + "</system>");
    // The example's loads of span 2 are 4.2 m long; here they end at the support 4 m further on.
    for (size_t at = xml.find("ll=\"4.2\""); at != std::string::npos; at = xml.find("ll=\"4.2\"", at))
        xml.replace(at, 8, "ll=\"4.0\"");
    return xml;
}

} // namespace

TEST(ForceChaptersSupports, AbDem15AuflagerEinDritterBlock) {
    struct Case {
        int spans;
        bool second, third;
    };
    for (const Case c : {Case{6, false, false}, Case{7, true, false}, Case{13, true, false}, Case{14, true, true}}) {
        ChapterRun run(ManySpans(c.spans));
        ASSERT_EQ(run.Analyse(), 0) << c.spans;
        run.StartReport();
        MBAUSG();
        AUFLAUSG();
        const std::string text = run.Take();
        SCOPED_TRACE(std::to_string(c.spans + 1) + " supports");
        EXPECT_EQ(text.find("TT MsH") != std::string::npos, c.second);
        EXPECT_EQ(text.find("TT MsO") != std::string::npos, c.third);
        const auto rows = Rows(text);
        // The reaction table's letters of every block; the 15th support "O" in a third block.
        EXPECT_EQ(Contains(rows, "Einwirkung|H|"), c.second) << Joined(rows);
        EXPECT_EQ(Contains(rows, "Einwirkung|O|"), c.third) << Joined(rows);
        // Every block's variable action has its row of maxima and its row of minima, each named so.
        const auto named = [&rows](const std::string &name) {
            return std::count_if(rows.begin(), rows.end(),
                                 [&](const std::string &row) { return row.rfind(name, 0) == 0; });
        };
        const long blocks = 1 + (c.second ? 1 : 0) + (c.third ? 1 : 0);
        EXPECT_EQ(named("2 Q\tmax|"), blocks) << Joined(rows);
        EXPECT_EQ(named("2 Q\tmin|"), blocks) << Joined(rows);
    }
}

TEST(ForceChaptersSupports, EinspannungDurchStuetzenNachAnteilen) {
    ChapterRun run(ManySpans(2, 1)); // an end support: its restraint moment is not 0 by symmetry
    ASSERT_EQ(run.Analyse(), 0);
    run.StartReport();
    // Two rows per action: at A (columns) the moment split by the column shares, at C (rigid, code 1) the
    // whole moment on top and 0 below. Moments set by hand: A -30 with shares 0.4 / 0.6, C -10.
    auto &sw = blk::SCHNITTWERTE;
    sw.EINW_AUFM(1, 1) = -30.0f;
    sw.EINW_AUFM(3, 1) = -10.0f;
    blk::STEUERUNG.FAKOBEN(1) = 0.4f;
    blk::STEUERUNG.FAKUNTEN(1) = 0.6f;
    blk::EINGABE.AUFL(3).CMYART = 1;
    MBAUSG();
    const std::string text = run.Take();
    ASSERT_NE(text.find("Einspannmomente"), std::string::npos);
    const auto split = Rows(text);
    // The side stands after a tab, in line under "Ort" whatever the width of the action's name.
    EXPECT_TRUE(Contains(split, "Einw.\\tab Ort|MsA|MsB|MsC||||")) << Joined(split);
    EXPECT_TRUE(Contains(split, "1 G\toben|-12.00|0.00|-10.00||||")) << Joined(split);
    EXPECT_TRUE(Contains(split, "1 G\tunten|-18.00|0.00|0.00||||")) << Joined(split);
    EXPECT_TRUE(Contains(split, "max\toben|0.00|0.00|0.00||||")) << Joined(split);
}

TEST(ForceChaptersSupports, AuflagermomenteAlsZahlen) {
    ChapterRun run(ManySpans(2, 1));
    ASSERT_EQ(run.Analyse(), 0);
    run.StartReport();
    // A restrained end support: the chapter of the restraint moments writes the values of the three supports under
    // their heads; the columns beyond them stay empty.
    auto &sw = blk::SCHNITTWERTE;
    blk::EINGABE.AUFL(1).CMYART = 1;
    sw.EINW_AUFM(1, 1) = -30.0f;
    sw.EINW_AUFM(3, 1) = -10.25f;
    AUFLAUSG();
    const std::string text = run.Take();
    ASSERT_NE(text.find("Auflagermomente"), std::string::npos);
    EXPECT_EQ(text.find("****"), std::string::npos) << text;
    const auto rows = Rows(text);
    EXPECT_TRUE(Contains(rows, "Einwirkung|MA|MB|MC||||")) << Joined(rows);
    EXPECT_TRUE(Contains(rows, "|-30.00|0.00|-10.25||||")) << Joined(rows);
}

TEST_F(ForceChapters, MarkenUndSpaltenDerBemessungsschnittgroessen) {
    auto &sw = blk::SCHNITTWERTE;
    const int p = blk::QUERMATE.IPERM(1, 2);
    // Just left of a point load, its abscissa stored as 2.499: "Ql" at 2.500 (rounded to 2 decimals).
    blk::EXTREMWERTE.PKTART(1, p) = "1     2   ";
    sw.XPKT(1, p) = 2.499f;
    // With minimum moments and redistribution: min.Mu, max.Mu and mind.M as texts of 8 (F7.1 and a blank).
    blk::LASTSTEU.IMINDM = 1;
    blk::LASTSTEU.IUMLAG = 1;
    sw.MMAXU(1, p) = 12.34f;
    sw.MMINU(1, p) = -5.0f;
    sw.MMINDEST(1, p) = 0.0f; // exactly 0: blank
    MFAUSG();
    const auto rows = Rows(run.Take());
    EXPECT_TRUE(Contains(rows, "|2.500||Ql|")) << Joined(rows);
    EXPECT_TRUE(Contains(rows, "|-5.0|12.3|")) << Joined(rows);
    EXPECT_TRUE(Contains(rows, "Feld|Ort||KZ|min.Ve|LK|max.Ve|LK|min.Me|LK|max.Me|LK|min.Mu|max.Mu|mind.M"))
        << Joined(rows);
}

TEST(ForceChaptersSupports, AuflagerOhneVertikaleLagerungHatKeineZeile) {
    // Three spans of 4 m under g = 20 kN/m with support C free: spans of 4 and 8 m between A, B and D.
    // M_B = -g (4³ + 8³) / (8 · 12) = -120 kNm, A = g·4/2 + M_B/4 = 10, D = g·8/2 + M_B/8 = 65, B = 240 - 75 = 165 kN.
    // C is free by the support type "no vertical support" (art -1). A spring below the smallest the input accepts
    // (0.1 kN/m) stops at the input instead, where the input check names the support.
    for (const char *frei : {R"(art="1" breite="24.0" cz="0.001")", R"(art="-1" breite="24.0" cz="-1.0")"}) {
        const bool refused = std::string(frei).find("0.001") != std::string::npos;
        SCOPED_TRACE(frei);
        std::string xml = Example("zweifeldtraeger.xml");
        std::string system = "<system>\n";
        for (int s = 0; s <= 3; ++s)
            system += "<field length=\"" + std::string(s == 0 ? "0.0" : "4.0") + "\"><support " +
                      (s == 2 ? std::string(frei) : std::string(R"(art="1" breite="24.0" cz="-1.0")")) +
                      " cmy=\"0.0\" cz_type=\"0\" cmy_type=\"0\"/></field>\n";
        xml.replace(xml.find("<system>"), xml.find("</system>") + 9 - xml.find("<system>"), system + "</system>");
        std::string lasten = "<lasten>\n";
        for (int f = 1; f <= 3; ++f)
            for (const char *einw : {"1\" q1=\"20.0\" q2=\"20.0", "2\" q1=\"10.0\" q2=\"10.0"})
                lasten += "<last art=\"0\" feld=\"" + std::to_string(f) + "\" einwirkung=\"" + einw +
                          "\" la=\"0.0\" ll=\"4.0\" a=\"0.0\" b=\"0.0\" c=\"0.0\" Text=\"q\"/>\n";
        xml.replace(xml.find("<lasten>"), xml.find("</lasten>") + 9 - xml.find("<lasten>"), lasten + "</lasten>");
        ChapterRun run(xml);
        if (refused) {
            EXPECT_NE(run.Analyse(), 0);
            continue;
        }
        ASSERT_EQ(run.Analyse(), 0);
        // At C, 4 m into the span of 8 m: M = M_B / 2 + g · 4 · 4 / 2 = 100 kNm, and no reaction.
        const auto &sw = blk::SCHNITTWERTE;
        EXPECT_NEAR(sw.MLFE(2, 1), 100.0, 0.05);
        EXPECT_NEAR(sw.MLFA(3, 1), 100.0, 0.05);
        EXPECT_NEAR(sw.ALF(3, 1), 0.0, 0.05);
        run.StartReport();
        AUFLAUSG();
        MBAUSG();
        const auto rows = Rows(run.Take());
        EXPECT_TRUE(Contains(rows, "A|B|D||||")) << Joined(rows);
        EXPECT_TRUE(Contains(rows, "1 G|10.00|165.00|65.00||||")) << Joined(rows);
        // The support moments' heads name the supports as the reactions do.
        EXPECT_TRUE(Contains(rows, "Einwirkung|MsA|MsB|MsD||||")) << Joined(rows);
        EXPECT_TRUE(Contains(rows, "1 G|0.00|-120.00|0.00||||")) << Joined(rows);
    }
}
