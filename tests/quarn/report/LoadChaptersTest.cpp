// The load chapters: load rows by kind with their action columns, the self weight in segments (30/60 of
// 25 kN/m³: 0.30·0.60·25 = 4.50 kN/m), footnotes of loads taken over, and the combination rules.
#include "ChapterRun.h"

#include "quarn/base/Blocks.h"
#include "quarn/input/Combinations.h"
#include "quarn/input/LoadPreparation.h"
#include "quarn/report/LoadChapters.h"
#include "quarn/base/ReportWriter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

using namespace quarn;
using namespace quarntest;

namespace {

class LoadChapters : public ::testing::Test {
protected:
    LoadChapters() : run(Example("zweifeldtraeger.xml")) {
        EXPECT_EQ(run.System(), 0);
        run.StartReport();
    }
    static LASTSATZ &Load(int k) { return blk::EINGABE.LAST(k); }
    // Only load k listed.
    static void Only(int k) {
        for (int j = 1; j <= blk::EINGABE.NLASTEIN; ++j)
            if (j != k)
                blk::EINGABE.LAST(j).FELD = 0;
    }
    ChapterRun run;
};

} // namespace

TEST_F(LoadChapters, LastenDesZweifeldtraegers) {
    AUSGLAST();
    const std::string text = run.Take();
    EXPECT_NE(text.find("Belastung"), std::string::npos);
    EXPECT_EQ(text.find("Eigengewicht"), std::string::npos); // no self weight in the example
    const std::string rows = Joined(Rows(text));
    EXPECT_NE(rows.find("1|Gleichlast|[kN/m]|20.00|1|0.00|-|0.000|5.400|Eigenlast und Ausbau"), std::string::npos)
        << rows;
    EXPECT_NE(rows.find("2|Gleichlast|[kN/m]|0.00|-|10.00|2|0.000|4.200|Nutzlast"), std::string::npos) << rows;
    EXPECT_NE(rows.find("1|Einzellast|[kN]|0.00|-|15.00|2|2.000||Einzellast Wechsel"), std::string::npos) << rows;
}

TEST_F(LoadChapters, OhneProtLastNichts) {
    blk::STEUERUNG.PROTLAST = 0;
    AUSGLAST();
    EXPECT_EQ(run.Take(), "");
}

TEST_F(LoadChapters, OhneLastUndEigengewichtNurTitelUndTabellenende) {
    blk::EINGABE.NLASTEIN = 0;
    AUSGLAST();
    const std::string text = run.Take();
    EXPECT_NE(text.find("Belastung"), std::string::npos);
    EXPECT_EQ(text.find("Lastart"), std::string::npos);
    EXPECT_NE(text.find("TEND"), std::string::npos);
}

TEST_F(LoadChapters, EigengewichtInAbschnitten) {
    blk::EINGABE.NLASTEIN = 0;
    blk::SUSIMODELL.IEGEW = 1;
    const auto piece = [](int span, int j, float a, float b, float q) {
        blk::LASTFALL.TRAPEG(span, j) = 1;
        blk::FELDLAST.TRAPLAST(span, j) = {a, b, q, q, 1};
    };
    // Two spans (5.40 and 4.20 m) of the same self weight: one row from 0 over 9.600.
    piece(1, 1, 0.0f, 5.4f, 4.5f);
    piece(2, 1, 0.0f, 4.2f, 4.5f);
    AUSGLAST();
    std::string text = run.Take();
    EXPECT_NE(text.find("Eigengewicht des Trägers wird berücksichtigt"), std::string::npos);
    std::string rows = Joined(Rows(text));
    EXPECT_NE(rows.find("1|Gleichlast|[kN/m]|4.50|-|0.00|-|0.000|9.600|Eigengewicht\n"), std::string::npos) << rows;
    // 5 kN/m over span 1, 7 kN/m over span 2: two rows, the second in span 2 from its left support to the beam end.
    piece(1, 1, 0.0f, 5.4f, 5.0f);
    piece(2, 1, 0.0f, 4.2f, 7.0f);
    blk::LASTSTEU.FERTIGTEIL = 1;
    AUSGLAST();
    text = run.Take();
    EXPECT_EQ(text.find("wird berücksichtigt"), std::string::npos);
    rows = Joined(Rows(text));
    EXPECT_NE(rows.find("1|Gleichlast|[kN/m]|5.00|-|0.00|-|0.000|5.400|Eigengewicht\n"), std::string::npos) << rows;
    EXPECT_NE(rows.find("2|Gleichlast|[kN/m]|7.00|-|0.00|-|0.000|4.200|Eigengewicht\n"), std::string::npos) << rows;
    // A haunch in span 2 from 1.0 to 2.6 m: each piece with its span and its start in that span.
    piece(2, 1, 0.0f, 1.0f, 7.0f);
    blk::LASTFALL.TRAPEG(2, 2) = 1;
    blk::FELDLAST.TRAPLAST(2, 2) = {1.0f, 2.6f, 7.0f, 5.0f, 1};
    piece(2, 3, 2.6f, 4.2f, 5.0f);
    AUSGLAST();
    rows = Joined(Rows(run.Take()));
    EXPECT_NE(rows.find("1|Gleichlast|[kN/m]|5.00|-|0.00|-|0.000|5.400|Eigengewicht\n"), std::string::npos) << rows;
    EXPECT_NE(rows.find("2|Gleichlast|[kN/m]|7.00|-|0.00|-|0.000|1.000|Eigengewicht\n"), std::string::npos) << rows;
    EXPECT_NE(rows.find("2|Trapezlast li|[kN/m]|7.00|-|0.00|-|1.000|1.600|Eigengewicht\n"), std::string::npos) << rows;
    EXPECT_NE(rows.find("2|Gleichlast|[kN/m]|5.00|-|0.00|-|2.600|1.600|Eigengewicht\n"), std::string::npos) << rows;
}

TEST_F(LoadChapters, LastartenUndEinwirkungsspalten) {
    Only(1);
    LASTSATZ &l = Load(1);
    struct Case {
        int kind, tors;
        std::string row;
    };
    l.Q(1, 3) = 30.0f; // end ordinate, where the input reader stores it
    l.Q(1, 2) = 99.0f; // a point load's moment: no line load reads it
    l.Q(2, 1) = 0.0f;
    l.EINWG = 2;
    l.EINWQ = 0;
    const std::vector<Case> cases = {
        {1, 0, "1|Gleichlast|[kN/m]|20.00|2|0.00|-|0.000|5.400|Eigenlast und Ausbau"},
        {1, 1, "1|Linientorsion|[kNm/m]|20.00|2|0.00|-|0.000|5.40|Eigenlast und Ausbau"},
        {2, 1,
         "1|Trapeztorsion li|[kNm/m]|20.00|2|0.00|-|0.000|5.400|Eigenlast und Ausbau\n|Trapeztorsion "
         "re|[kNm/m]|30.00||0.00"},
    };
    for (const Case &c : cases) {
        l.ART = static_cast<int16_t>(c.kind);
        l.TORS = static_cast<int16_t>(c.tors);
        AUSGLAST();
        const std::string rows = Joined(Rows(run.Take()));
        EXPECT_NE(rows.find(c.row), std::string::npos) << rows;
    }
    l.ART = 1;
    l.TORS = 0;
    l.EINWG = 12;
    AUSGLAST();
    EXPECT_NE(Joined(Rows(run.Take())).find("|20.00|12|0.00|-|"), std::string::npos);
}

TEST_F(LoadChapters, EinzellastNurMomentUndAmFeldende) {
    Only(5);
    LASTSATZ &p = Load(5);
    p.Q(2, 1) = 0.005f;
    p.Q(1, 2) = 12.5f;    // the moment, where the input reader stores it
    p.Q(1, 3) = 99.0f;    // a line load's end ordinate: no point load reads it
    p.LA = 5.4f * 0.995f; // 0.5 % short of the span end
    AUSGLAST();
    std::string rows = Joined(Rows(run.Take()));
    EXPECT_EQ(rows.find("|Einzellast|"), std::string::npos) << rows;
    EXPECT_NE(rows.find("1|Moment|[kNm]|12.50|-|0.00|2|5.400||Einzellast Wechsel"), std::string::npos) << rows;
    p.TORS = 1;
    p.Q(2, 1) = 8.0f;
    AUSGLAST();
    rows = Joined(Rows(run.Take()));
    EXPECT_NE(rows.find("1|Einzeltorsion|[kNm]|0.00|-|8.00|2|5.400||Einzellast Wechsel"), std::string::npos) << rows;
}

TEST_F(LoadChapters, FussnoteDerLastuebernahme) {
    struct Case {
        std::string mark;
        int k;
        bool set;
    };
    const std::vector<Case> cases = {{"L0012", 2, true},  {"L  12", 4, true},  {"L0101", 2, false},
                                     {"L0000", 2, false}, {"l0012", 2, false}, {"L0012", 31, false},
                                     {"Lx012", 2, false}};
    for (const Case &c : cases) {
        blk::RTFSTATUS.FUSSNOTE.Fill(FixedText<512>());
        LUDA_FUSSNOTE(c.mark, c.k);
        const bool set = c.k <= 30 && !blk::RTFSTATUS.FUSSNOTE(c.k).IsBlank();
        EXPECT_EQ(set, c.set) << c.mark << " " << c.k;
        if (set) {
            EXPECT_EQ(blk::RTFSTATUS.FUSSNOTE(c.k).Trimmed(), "infolge Lastübernahme:");
        }
    }
    Only(1);
    Load(1).LUMARKE(1) = "L0012";
    AUSGLAST();
    const std::string text = run.Take();
    EXPECT_NE(text.find("infolge Lastübernahme:"), std::string::npos) << text;
}

TEST_F(LoadChapters, KombinationsregelnJeWechselDerEinwirkung) {
    TRAVLAST();
    ERMITTLELASTKOMBINATIONEN();
    ASSERT_GT(blk::EINWIRKUNG.NKOMB, 0);
    AUSGLASTKOMB();
    const std::string text = run.Take();
    EXPECT_NE(text.find("Kombinationsregeln"), std::string::npos);
    const std::string rows = Joined(Rows(text));
    // γG 1.35/1.00 and γQ 1.50/0 of the document; ψ1 = 0.5 of "Wohnräume" in the frequent combination.
    EXPECT_NE(rows.find("1|1: Eigenlast und Ausbau|1.35|1.00|-||Tragfähigkeit\n"), std::string::npos) << rows;
    EXPECT_NE(rows.find("1|2: Nutzlast Wohnräume|1.50|0.00|1.00||Tragfähigkeit\n"), std::string::npos) << rows;
    EXPECT_NE(rows.find("|2: Nutzlast Wohnräume|1.00|0.00|0.50||häufige Kombination\n"), std::string::npos) << rows;
}

TEST_F(LoadChapters, KombinationVonHand) {
    auto &ew = blk::EINWIRKUNG;
    auto &kt = blk::KOMBTAB;
    ew.NKOMB = 1;
    ew.LFART(1) = 'G';
    ew.LFEINW(1) = 1;
    ew.LFART(2) = 'G';
    ew.LFEINW(2) = 1;
    ew.LFART(3) = 'Q';
    ew.LFEINW(3) = 2;
    ew.LFART(4) = 'P'; // neither G, Q nor A: blank psi
    ew.LFEINW(4) = 1;
    ew.DESC(1) = "G1: Eigenlast";
    ew.DESC(2) = "Q1: Nutzlast";
    kt.ANZ(1) = 4;
    kt.ART(1) = 4;
    const float factors[4][3] = {{1.35f, 1.0f, 1.0f}, {1.5f, 0.9f, 1.0f}, {1.5f, 0.0f, 0.7f}, {1.0f, 1.0f, 0.5f}};
    for (int j = 1; j <= 4; ++j) {
        kt.LF(j, 1) = j;
        kt.GA_O(j, 1) = factors[j - 1][0];
        kt.GA_U(j, 1) = factors[j - 1][1];
        kt.KSI(j, 1) = factors[j - 1][2];
    }
    AUSGLASTKOMB();
    const std::string rows = Joined(Rows(run.Take()));
    SCOPED_TRACE(rows);
    // One row per change of action, with the factors of its first entry.
    EXPECT_NE(rows.find("1|1: Eigenlast|1.35|1.00|-||häufige Kombination\n"), std::string::npos) << rows;
    EXPECT_EQ(rows.find("|1.50|0.90|"), std::string::npos) << rows;
    EXPECT_NE(rows.find("1|2: Nutzlast|1.50|0.00|0.70||häufige Kombination\n"), std::string::npos) << rows;
    EXPECT_NE(rows.find("1|1: Eigenlast|1.00|1.00|||häufige Kombination\n"), std::string::npos) << rows;
}

// A T-beam's self weight is its web below the slab: the chapter says so where the beam has one, and only there.
TEST(LoadChaptersPlattenbalken, EigengewichtDesStegsWirdGesagt) {
    const std::string note =
        "Eigengewicht des Plattenbalkens: Steg unter der Platte; die Platte gehört zur Plattenlast";
    for (const auto &[example, said] :
         {std::pair{"plattenbalken.xml", true}, std::pair{"zweifeldtraeger.xml", false}}) {
        SCOPED_TRACE(example);
        ChapterRun run(Example(example));
        ASSERT_EQ(run.System(), 0);
        run.StartReport();
        blk::SUSIMODELL.IEGEW = 1;
        AUSGLAST();
        const std::string text = run.Take();
        EXPECT_EQ(text.find(note) != std::string::npos, said) << text;
    }
}
