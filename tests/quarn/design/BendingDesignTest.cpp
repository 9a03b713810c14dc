// Bending design of the design points through the real library and through recording fakes: the design moments,
// the required reinforcement, the first failures, the chapter's rows and the export file.
//
// Oracle of the real-library cases (EN 1992-1-1, 6.1; DIN 1045-1, 10.2): rectangle 30/60, d = 55 cm, C30/37 with
// fcd = 0.85 · 30 / 1.5 = 17.0 MN/m², B500 with fyd = 500 / 1.15 = 434.8 MN/m², parabola-rectangle diagram,
// εcu = 3.5 ‰: M = 250 kNm gives μ = 0.25 / (0.30 · 0.55² · 17.0) = 0.162, ζ = 0.908, As = M / (ζ d fyd) =
// 11.51 cm² (design tables give ζ 0.907..0.909); tolerance 0.05 cm² and 0.003 on ζ.
#include "DesignFixture.h"

#include "quarn/design/BendingDesign.h"
#include "quarn/base/Utilities.h"
#include "quarn/base/FailedChecks.h"
#include "quarn/design/LibraryBinding.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/FileUnits.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

using namespace quarn;
using namespace designtest;

namespace {

// The inputs of every bending call, and the answers the test chooses.
std::vector<BiegeCalcDaten> g_calls;
// The fake hands this back twice, as its return value and in out->status, so both agree whichever
// one the caller reads.
int g_status = 0;
// Steel area in cm² for the side that the sign of the moment selects; 0 stands for a section that
// needs no steel.
float g_as = 1.0f;

// Copies the input before answering, so g_calls keeps the calls in their order. Med = -80 puts
// g_as into As_o and leaves As_u at 0, Med = 120 does the reverse, and Med = 0 gives no steel on
// either side because both comparisons are strict.
int RecordingBiegeCalc(const PXG_BiegeIn *in, PXG_BiegeOut *out) {
    g_calls.push_back(*in);
    std::memset(out, 0, sizeof *out);
    out->As_u = in->Med > 0.0f ? g_as : 0.0f;
    out->As_o = in->Med < 0.0f ? g_as : 0.0f;
    out->zeta = 0.9f;
    out->d = 55.0f;
    out->status = g_status;
    return g_status;
}

class BendingDesign : public DesignFixture {
protected:
    // The recorded calls and the chosen answers are globals that outlive a test, so they go back
    // to their defaults before the next one.
    BendingDesign() {
        g_calls.clear();
        g_status = 0;
        g_as = 1.0f;
        blk::STEUERUNG.PROTBIEGE = 1;
    }
    // Must run before TRAVMBEM; a test that leaves it out gets the answers of the real library.
    void Fake() { Petroxg().BiegeCalc = RecordingBiegeCalc; }
    // One span of 10 m with one field point at 5 m.
    void OnePoint(float mMax, float mMin) {
        Beam({{10.0f, {{4.0f}}}});
        WriteRecords();
        Moments(1, 1, mMax, mMin);
    }
};

} // namespace

// The sagging moment fills the bottom fields. With a minimum moment of 0 there is no hogging
// design, so the top area and its ζ stay 0.
TEST_F(BendingDesign, FeldmomentDurchDieBibliothek) {
    OnePoint(250.0f, 0.0f);
    TRAVMBEM();
    const DesignPointRecord r = Record(1, 1);
    EXPECT_NEAR(r.asUnten, 11.51f, 0.05f);
    EXPECT_NEAR(r.zetaUnten, 0.908f, 0.003f);
    EXPECT_FLOAT_EQ(r.asOben, 0.0f);
    EXPECT_FLOAT_EQ(r.zetaOben, 0.0f);
    EXPECT_FLOAT_EQ(r.mEdMax, 250.0f);
    EXPECT_FLOAT_EQ(r.mEdMin, 0.0f);
}

// The mirror case: the rectangle has the same 5 cm cover at top and bottom, so -250 kNm must give
// the 11.51 cm² and ζ 0.908 of the sagging case, now in the top fields.
TEST_F(BendingDesign, StuetzmomentDurchDieBibliothek) {
    OnePoint(0.0f, -250.0f);
    TRAVMBEM();
    const DesignPointRecord r = Record(1, 1);
    EXPECT_NEAR(r.asOben, 11.51f, 0.05f);
    EXPECT_NEAR(r.zetaOben, 0.908f, 0.003f);
    EXPECT_FLOAT_EQ(r.asUnten, 0.0f);
    EXPECT_FLOAT_EQ(r.mEdMin, -250.0f);
}

TEST_F(BendingDesign, BeideMomenteNullIstFall3MitZeile314) {
    OnePoint(0.0f, 0.0f);
    Fake();
    TRAVMBEM();
    // Only the sagging design runs.
    ASSERT_EQ(g_calls.size(), 1u);
    // The one call carries the zero moment itself, and the fake answers it with no steel although
    // g_as is 1, which is why both areas are 0 below.
    EXPECT_FLOAT_EQ(g_calls[0].Med, 0.0f);
    const auto rows = Lines(314);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].values[0], "  "); // the span's number stands in the sagging row before it
    const DesignPointRecord r = Record(1, 1);
    EXPECT_FLOAT_EQ(r.asOben, 0.0f);
    EXPECT_FLOAT_EQ(r.asUnten, 0.0f);
}

TEST_F(BendingDesign, MontagebewehrungInPromille) {
    Beam({{10.0f, {{4.0f}}}});
    WriteRecords(30.0f, 40.0f, 5.0f, 1200.0f);
    // The fourth value is the bottom reinforcement of the range; the negative -2 is taken as 2 ‰
    // of the concrete area, here 0.002 · 1200 = 2.4 cm².
    RangeAtPoint() = [](int, int) { return RangeValues{5.0f, 5.0f, 0.0f, -2.0f}; };
    Fake();
    // The design itself asks for no steel, so the 2.4 cm² expected in asUnten can come from the
    // range's minimum alone.
    g_as = 0.0f;
    TRAVMBEM();
    const DesignPointRecord r = Record(1, 1);
    EXPECT_NEAR(r.asMontUnten, 2.4f, 1e-5f); // 2 ‰ of 1200 cm²
    EXPECT_NEAR(r.asUnten, 2.4f, 1e-5f);
}

TEST_F(BendingDesign, BiegeaufrufMitAllenFeldern) {
    OnePoint(120.0f, -80.0f);
    blk::STEUERUNG.DRUCKZONENBEGRENZUNG = 1;
    Fake();
    TRAVMBEM();
    ASSERT_EQ(g_calls.size(), 2u);
    // Hogging is designed before sagging when a point has both moments. The references stay valid
    // because nothing is appended to g_calls after TRAVMBEM has returned.
    const BiegeCalcDaten &hog = g_calls[0], &sag = g_calls[1];
    EXPECT_FLOAT_EQ(hog.Med, -80.0f);
    EXPECT_FLOAT_EQ(sag.Med, 120.0f);
    for (const BiegeCalcDaten &c : g_calls) {
        EXPECT_EQ(c.iNorm, 3);
        EXPECT_EQ(c.iLand, 0);
        EXPECT_FLOAT_EQ(c.Ned, 0.0f);
        EXPECT_NEAR(c.fcd, 17.0f, 1e-4f);
        EXPECT_NEAR(c.fyd, 434.78f, 0.01f);
        EXPECT_FLOAT_EQ(c.Es, 200000.0f);
        // The rounded 2.17 is what gets passed: fyd / Es = 434.78 / 200000 would be 2.174 ‰, too
        // far off for this comparison.
        EXPECT_FLOAT_EQ(c.eps_yd, 2.17f);
        EXPECT_FLOAT_EQ(c.eps_su, 25.0f);
        EXPECT_FLOAT_EQ(c.eps_cu, 3.5f);
        EXPECT_EQ(c.typ, 1);
        EXPECT_FLOAT_EQ(c.quer[0], 30.0f);
        EXPECT_FLOAT_EQ(c.quer[1], 60.0f);
        EXPECT_FLOAT_EQ(c.quer[4], 2.0f); // the beam flag
        EXPECT_EQ(c.nParam, 20);
        EXPECT_FLOAT_EQ(c.d1, 5.0f);
        EXPECT_FLOAT_EQ(c.d2, 5.0f);
        // The value for fck 30 with the limit switched on; both calls of the point get it.
        EXPECT_FLOAT_EQ(c.xd_max, 0.45f);
    }
}

TEST_F(BendingDesign, DruckzonengrenzeNachBetonfestigkeit) {
    const struct {
        float fck;
        int limit;
        float xd;
    } cases[] = {{50.0f, 1, 0.45f}, {55.0f, 1, 0.35f}, {30.0f, 0, 0.0f}};
    for (const auto &c : cases) {
        g_calls.clear();
        OnePoint(100.0f, 0.0f);
        blk::QUERMATE.FCK = c.fck;
        blk::STEUERUNG.DRUCKZONENBEGRENZUNG = c.limit;
        Fake();
        TRAVMBEM();
        ASSERT_EQ(g_calls.size(), 1u);
        EXPECT_FLOAT_EQ(g_calls[0].xd_max, c.xd) << c.fck;
        // Closes the units so that OnePoint can write fresh records in the next pass.
        CloseAllUnits();
    }
}

TEST_F(BendingDesign, ErsterFehlerWirdKurztext) {
    Beam({{10.0f, {{2.0f}, {5.0f}}}});
    WriteRecords();
    Moments(1, 1, 100.0f, 0.0f);
    Moments(1, 2, 200.0f, 0.0f);
    Fake();
    g_status = 3;
    // The area appears in the footnote beside the limit of 144 cm².
    g_as = 150.0f; // above 0.08·Ac = 0.08·1800 = 144 cm²
    TRAVMBEM();
    const std::string first = blk::SUSIAUSTAUSCH.KURZTEXT(1).Str();
    // The short text has a fixed length of 128: the message counts 29 characters, an umlaut being
    // one, and 99 blanks fill the rest. Slot 1 belongs to the sagging design, slot 2 to the
    // hogging one.
    EXPECT_EQ(quarntest::Utf8(first),
              quarntest::Utf8(std::string("Höchstbewehrung überschritten") + std::string(128 - 29, ' ')));
    EXPECT_TRUE(blk::SUSIAUSTAUSCH.KURZTEXT(2).IsBlank());
    // Each failing point shows the "siehe" row with the failed check and its values as footnote, and the check is
    // noted with the same values for the list, the summary and the warning.
    const auto rows = Lines(311);
    ASSERT_EQ(rows.size(), 3u); // the head line and both points
    EXPECT_EQ(rows[1].values[6], "siehe  ");
    const std::string said = "Biegebemessung: Höchstbewehrung überschritten (nach DIN 1045-1)";
    const std::string values = "MEd = 100.00 kNm, As = 150.00 + 0.00 = 150.00 cm² > As,max = 0.08·Ac = 144.00 cm²";
    EXPECT_EQ(rows[1].footnote.size(), 512u);
    EXPECT_EQ(TrimRight(rows[1].footnote), " " + said + ": " + values);
    // The same failure at two points is one entry: it keeps the place and values of the first, x =
    // 2.00 m with 100 kNm, and counts 2.
    ASSERT_EQ(FailedChecks().size(), 1u);
    EXPECT_EQ(FailedCheckLine(FailedChecks()[0]), said + ": zuerst Feld 1, x = 2.00 m (" + values + "), an 2 Stellen");
}

// A status of 5 has no text of its own and is reported with that of status 1. The moment is
// negative, so the text lands in slot 2 and slot 1 stays blank.
TEST_F(BendingDesign, StatusUeber3GiltAls1) {
    OnePoint(0.0f, -100.0f);
    Fake();
    g_status = 5;
    TRAVMBEM();
    EXPECT_EQ(blk::SUSIAUSTAUSCH.KURZTEXT(2).Trimmed(), std::string("Biegebemessung unzulässig"));
    EXPECT_TRUE(blk::SUSIAUSTAUSCH.KURZTEXT(1).IsBlank());
}

TEST_F(BendingDesign, SiaTitelUndCode5) {
    OnePoint(100.0f, 0.0f);
    blk::LASTSTEU.NORMVAR = 3;
    Fake();
    TRAVMBEM();
    ASSERT_FALSE(g_calls.empty());
    // SIA 262 is passed to the library as code 5, where the DIN 1045-1 position above passes 3.
    EXPECT_EQ(g_calls[0].iNorm, 5);
    const std::vector<int> ids = Ids();
    ASSERT_GE(ids.size(), 2u);
    EXPECT_EQ(ids[0], 300);
    EXPECT_EQ(ids[1], 302);
    ASSERT_GE(blocks.size(), 3u);
    EXPECT_EQ(blocks[1], std::make_pair(300, 1));
    EXPECT_EQ(blocks[2], std::make_pair(301, 20));
}

// The heading names the code the position is designed to: DIN 1045-1 (1), DIN EN 1992-1-1 (2), SIA 262 (3).
TEST_F(BendingDesign, UeberschriftNachNorm) {
    OnePoint(100.0f, 0.0f);
    Fake();
    const struct { int variant, heading; } cases[] = {{1, 301}, {2, 298}, {3, 300}};
    for (const auto &c : cases) {
        // Rows pile up over the runs; without this ids[0] would still be the heading of the first
        // variant.
        lines.clear();
        blk::LASTSTEU.NORMVAR = c.variant;
        TRAVMBEM();
        const std::vector<int> ids = Ids();
        ASSERT_GE(ids.size(), 2u);
        EXPECT_EQ(ids[0], c.heading) << c.variant;
        EXPECT_EQ(ids[1], 302) << c.variant;
    }
}

TEST_F(BendingDesign, BereicheReichenBisZumEnde) {
    OnePoint(100.0f, 0.0f);
    Fake();
    blk::EXTREMWERTE.NBEWE = 2;
    // The first value is the length of the range. Range 1 covers 4 m, and the last one is
    // stretched from its 1 m to the end of the 10 m span, so it prints 10 - 4 = 6 m.
    blk::NACHWEISE.BEWE(1) = {4.0f, 5.0f, 3.0f, 0.0f, 0.0f, 0, 0.0f, 0};
    blk::NACHWEISE.BEWE(2) = {1.0f, 5.0f, 3.0f, 0.0f, 0.0f, 0, 0.0f, 0};
    TRAVMBEM();
    ASSERT_EQ(Lines(305).size(), 1u);
    ASSERT_EQ(Lines(306).size(), 1u);
    EXPECT_EQ(Lines(305)[0].values[2], "4.0000");
    EXPECT_EQ(Lines(306)[0].values[2], "6.0000");
}

TEST_F(BendingDesign, OhneBereichKeinRandabstand) {
    OnePoint(100.0f, 0.0f);
    Fake();
    TRAVMBEM();
    EXPECT_TRUE(Lines(305).empty());
    EXPECT_TRUE(Lines(306).empty());
}

TEST_F(BendingDesign, NichtGelisteterPunktWirdBemessenAberNichtGedruckt) {
    // The two '0' flags take the point off the printed list; its record must still receive the
    // steel of both designs.
    Beam({{10.0f, {{4.0f, '0', '0'}}}});
    WriteRecords();
    Moments(1, 1, 100.0f, -50.0f);
    Fake();
    TRAVMBEM();
    EXPECT_TRUE(Lines(312).empty());
    EXPECT_FLOAT_EQ(Record(1, 1).asUnten, 1.0f);
    EXPECT_FLOAT_EQ(Record(1, 1).asOben, 1.0f);
}

TEST_F(BendingDesign, ZweiZeilenImFall1UndFeldnummerNurEinmal) {
    Beam({{10.0f, {{2.0f}, {5.0f}}}});
    WriteRecords();
    // The last two arguments go with the maximum and the minimum moment. The hogging row "o" comes
    // first and shows 4, the sagging row "u" follows with 3.
    Moments(1, 1, 100.0f, -50.0f, 3, 4);
    Moments(1, 2, 120.0f, -20.0f, 5, 6);
    Fake();
    TRAVMBEM();
    const auto rows = Lines(312);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].values[0], " 1");
    EXPECT_EQ(rows[0].values[2], "-50.0000");
    EXPECT_EQ(rows[0].values[3], "4");
    EXPECT_EQ(rows[0].values[9], "o");
    EXPECT_EQ(rows[1].values[0], "  ");
    EXPECT_EQ(rows[1].values[1], "      ");
    EXPECT_EQ(rows[1].values[9], "u");
    EXPECT_EQ(rows[1].values[3], "3");
    // The second point repeats the blank span number but prints its own x, which is left out only
    // in the second row of a point.
    EXPECT_EQ(rows[2].values[0], "  ");
    EXPECT_EQ(rows[2].values[1], " 5.000");
}

TEST_F(BendingDesign, ZweiLaeufeGebenDieselbenSaetze) {
    OnePoint(0.0f, -100.0f);
    Fake();
    g_status = 3;
    TRAVMBEM();
    const DesignPointRecord first = Record(1, 1);
    CloseAllUnits();
    // Blanking the short texts shows that the second run writes its message itself and does not
    // inherit it from the first.
    blk::SUSIAUSTAUSCH.KURZTEXT.Fill(FixedText<128>());
    WriteRecords();
    TRAVMBEM();
    EXPECT_EQ(Record(1, 1), first);
    EXPECT_EQ(blk::SUSIAUSTAUSCH.KURZTEXT(2).Trimmed(), std::string("Höchstbewehrung überschritten"));
}

TEST_F(BendingDesign, ExportzeileEinesGelistetenPunkts) {
    Beam({{10.0f, {{4.0f}, {6.0f, '0', '0'}}}});
    WriteRecords();
    Moments(1, 1, 100.0f, -150.0f);
    blk::SCHNITTWERTE.QMAXP(1, 1) = 20.0f; // not in the records: the main routine writes vMax there
    Fake();
    TRAVMBEM();
    std::ifstream in("pos.m");
    ASSERT_TRUE(in.good());
    std::string line, second;
    std::getline(in, line);
    EXPECT_FALSE(std::getline(in, second)); // only the listed point
    // Fields are separated by tabs and padded to fixed widths. Of the moments 100 and -150 the
    // line carries -150.00, and the 20 set above must not turn up in it.
    EXPECT_EQ(line, std::string("pos                 \t    1\t  4.00\tC30/37              \t  0.00\t 30.00\t 60.00\t") +
                        " 60.00\t  5.00\t  5.00\tkeine     \t      0.00\t   -150.00");
}

// A concrete's name longer than its column of 20 stands whole in the export line.
TEST_F(BendingDesign, ExportzeileMitLangemBetonnamen) {
    Beam({{10.0f, {{4.0f}, {6.0f, '0', '0'}}}});
    WriteRecords();
    Moments(1, 1, 100.0f, -150.0f);
    Fake();
    blk::QUERMATE.BETONNAME = "C30/37 Normalbeton, Größtkorn 16 mm";
    TRAVMBEM();
    std::ifstream in("pos.m");
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    // Searching with the tabs on both sides proves that the 35 characters are neither cut nor
    // padded; cut at 20, the name would end after "Normalbeton, ".
    EXPECT_NE(line.find("\tC30/37 Normalbeton, Größtkorn 16 mm\t  0.00\t"), std::string::npos) << line;
}

TEST_F(BendingDesign, ExportOrdnerNichtBeschreibbar) {
    OnePoint(100.0f, 0.0f);
    blk::KESTMODUL.DATEI_F = "fehlt/pos";
    Fake();
    // An export file that cannot be opened does not stop the design: the return value stays 0 and
    // the record still gets its steel area.
    EXPECT_EQ(TRAVMBEM(), 0);
    EXPECT_FALSE(std::filesystem::exists("fehlt/pos.m"));
    EXPECT_FLOAT_EQ(Record(1, 1).asUnten, 1.0f);
}
