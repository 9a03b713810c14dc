// Fire resistance by the tables of DIN 4102-4 / DIN 4102-22 (DIN 1045-1 and SIA 262 positions) and of
// DIN EN 1992-1-2 (DIN EN 1992-1-1 positions): critical temperature, tabulated axis distances and dimensions,
// plaster, compression-zone limits, the raising of the reinforcement and the chapter.
//
// Oracles: crit.T = 700 − 355.56 (u − 0.1) °C, at most 700 °C (the range of the tabulated reduction); the axis
// distance changes by 1 cm per 100 K away from 500 °C (DIN 4102-22 only downwards; EN 1992-1-2, 5.2 (7) both ways
// and for simply supported members only), so it falls by at most 2.0 cm; widths and depths never change with the
// temperature; u0 interpolated linearly in the web width (F 90-A determinate, b 30: 4.0 − 0.5 · 5/15 = 3.833 cm).
// The tables themselves are typed in below as the codes print them. Tolerances 0.01 (cm, °C to 0.1).
#include "DesignFixture.h"

#include "quarn/design/FireResistance.h"
#include "quarn/design/LibraryBinding.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/FailedChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>
#include <vector>

using namespace quarn;
using namespace designtest;

namespace {

int g_designCalls = 0;
float g_required = 3.0f;

// A fire design that requires g_required (3.0 cm²) on the tensioned side.
int FakeFireDesign(const PXG_BiegeIn *in, PXG_BiegeOut *out) {
    ++g_designCalls;
    std::memset(out, 0, sizeof *out);
    out->As_u = in->Med > 0.0f ? g_required : 0.0f;
    out->As_o = in->Med < 0.0f ? g_required : 0.0f;
    return 0;
}

class Fire : public DesignFixture {
protected:
    Fire() {
        g_designCalls = 0;
        g_required = 3.0f;
        auto &eb = blk::EXPOBRAND;
        eb.BRANDKLASSE = 3;
        eb.BRANDSEITEN = 3;
        blk::STEUERUNG.PROTBRANDNACHWEIS = 1;
        // Combination 1 is accidental and holds load case 1 of action 1, a fire action.
        auto &kt = blk::KOMBTAB;
        kt.ART(1) = 2;
        kt.ANZ(1) = 1;
        kt.LF(1, 1) = 1;
        blk::EINWIRKUNG.LFEINW(1) = 1;
        blk::EINWIRKUNG.BRAND(1) = 1;
        Seams().combinationMoment = [this](int, int, std::string_view form, int) {
            return form == "max" ? mMax : mMin;
        };
        Petroxg().BiegeCalc = FakeFireDesign;
    }
    // A single span with hinged ends (determinate) and one listed point.
    DesignPointRecord Point(float asUnten, float d1, float b = 30.0f) {
        Beam({{6.0f, {{3.0f}}}});
        WriteRecords(b, 60.0f, 5.0f, 1800.0f);
        DesignPointRecord r = Record(1, 1);
        r.asUnten = asUnten;
        r.d1 = d1;
        return r;
    }
    float mMax = 0.0f, mMin = 0.0f;
};

} // namespace

TEST_F(Fire, KritischeTemperatur) {
    const struct {
        float u, critT, clamped;
    } cases[] = {{0.05f, 700.0f, 0.05f}, {0.0f, 700.0f, 0.0f}, {0.1f, 700.0f, 0.1f},      {0.3f, 628.9f, 0.3f},
                 {-0.3f, 628.9f, 0.3f},  {1.5f, 380.0f, 1.0f}, {0.6625f, 500.0f, 0.6625f}};
    for (const auto &c : cases) {
        float u = c.u;
        EXPECT_NEAR(CALCCRITT(u), c.critT, 0.05f) << c.u;
        EXPECT_FLOAT_EQ(u, c.clamped) << c.u;
    }
    float u = 0.7f;
    EXPECT_LT(CALCCRITT(u), 500.0f);
}

TEST_F(Fire, Achsabstandstabellen) {
    const struct {
        int cls;
        bool determinate;
        int kind;
        float b, u0, uLow;
    } cases[] = {
        {5, true, 2, 50.0f, 6.25f, 1.0f}, {2, false, 2, 16.0f, 1.75f, 1.0f}, {3, true, 1, 30.0f, 3.833f, 1.0f},
        {1, true, 1, 100.0f, 1.0f, 1.0f}, {2, true, 1, 100.0f, 2.5f, 1.0f},  {5, false, 1, 120.0f, 6.0f, 1.0f},
        {5, false, 2, 40.0f, 6.0f, 1.0f}, {5, false, 2, 41.0f, 5.0f, 1.0f},  {1, true, 2, 10.0f, 2.0f, 2.0f},
    };
    for (const auto &c : cases) {
        blk::EXPOBRAND.BRANDKLASSE = c.cls;
        float uLow = -1.0f;
        EXPECT_NEAR(CALCMINDESTU(c.determinate, c.kind, c.b, uLow), c.u0, 0.001f) << c.cls << " " << c.b;
        EXPECT_NEAR(uLow, c.uLow, 0.001f) << c.cls << " " << c.b;
    }
}

TEST_F(Fire, MindestabmessungenUndSeiten) {
    Beam({{6.0f, {{3.0f}}}});
    DesignPointRecord r;
    r.querArt = 1;
    const float expected[5] = {9, 12, 15, 20, 24}; // F 120-A: the first width of its own axis-distance table
    for (int k = 1; k <= 5; ++k) {
        blk::EXPOBRAND.BRANDKLASSE = k;
        float b = 0, t = 0, d = 0, h = 0, a = 0;
        CALCBRANDMINDESTQUERSCHNITT(r, b, t, d, h, a);
        EXPECT_FLOAT_EQ(b, expected[k - 1]);
        EXPECT_FLOAT_EQ(h, 0.0f); // three sides
    }
    blk::EXPOBRAND.BRANDSEITEN = 4;
    float b = 0, t = 0, d = 0, h = 0, a = 0;
    CALCBRANDMINDESTQUERSCHNITT(r, b, t, d, h, a);
    EXPECT_FLOAT_EQ(h, b);
    EXPECT_FLOAT_EQ(a, 2.0f * b * b);
    // Not determinate: a T-beam has no tabulated dimension.
    blk::STEUERUNG.CMY(1) = 1000.0f;
    r.querArt = 2;
    b = t = d = h = a = 0;
    CALCBRANDMINDESTQUERSCHNITT(r, b, t, d, h, a);
    EXPECT_FLOAT_EQ(d, 0.0f);
}

TEST_F(Fire, Putz) {
    auto &eb = blk::EXPOBRAND;
    EXPECT_FLOAT_EQ(CALCERSATZDICKE_INFOLGEPUTZ(), 0.0f);
    eb.INDEXPUTZ = 1;
    eb.DPUTZ = 30.0f;
    EXPECT_NEAR(CALCERSATZDICKE_INFOLGEPUTZ(), 20.0f / 15.0f, 1e-5f);
    blk::QUERMATE.BETONKAT = "L";
    EXPECT_NEAR(CALCERSATZDICKE_INFOLGEPUTZ(), 20.0f / 18.0f, 1e-5f);
    eb.DPUTZ = 0.0f;
    EXPECT_FLOAT_EQ(CALCERSATZDICKE_INFOLGEPUTZ(), 0.0f);
}

TEST_F(Fire, DruckzonenGrenze) {
    Beam({{6.0f, {{3.0f}}}});
    DesignPointRecord r;
    r.querArt = 1;
    const struct {
        float fck;
        int cls;
        float limit;
    } cases[] = {{30.0f, 5, 9999999.0f}, {55.0f, 5, 0.0f}, {30.0f, 1, 2.7f}, {12.0f, 1, 1.8f}};
    for (const auto &c : cases) {
        // Determinate: b_t 9 for F 30-A (the first point), 24 for F 180-A (beyond the table: no limit).
        blk::QUERMATE.FCK = c.fck;
        blk::EXPOBRAND.BRANDKLASSE = c.cls;
        EXPECT_FLOAT_EQ(CALCMAXUE(r), c.limit) << c.fck << " " << c.cls;
    }
    // b_t 12 (F 60-A determinate) at fck 30 is the last point: 11.0; b_t 10.5 lies between 3.9 and 5.1.
    blk::QUERMATE.FCK = 30.0f;
    blk::EXPOBRAND.BRANDKLASSE = 2;
    EXPECT_FLOAT_EQ(CALCMAXUE(r), 11.0f);
}

TEST_F(Fire, AchsabstandEingehalten) {
    mMax = 50.0f;
    DesignPointRecord r = Point(10.0f, 5.0f);
    float mFi, critT, uMin;
    EXPECT_EQ(IBRANDCHECKABSTAND(1, 1, 1, r, mFi, critT, uMin), 0);
    EXPECT_NEAR(critT, 628.9f, 0.05f);
    EXPECT_NEAR(uMin, 3.833f - 1.289f, 0.01f);
    float b, h, t, d;
    EXPECT_EQ(IBRANDCHECKQUERSCHNITT(1, 1, 1, r, b, h, t, d), 0);
    EXPECT_FLOAT_EQ(b, 15.0f); // the width as tabulated: crit.T does not lower it
    EXPECT_FLOAT_EQ(r.asUnten, 10.0f);
}

TEST_F(Fire, BewehrungWirdErhoeht) {
    mMax = 50.0f;
    DesignPointRecord r = Point(5.0f, 3.0f);
    float mFi, critT, uMin;
    EXPECT_EQ(IBRANDCHECKABSTAND(1, 1, 1, r, mFi, critT, uMin), 1);
    EXPECT_NEAR(r.asUnten, 7.1f, 0.01f);
    EXPECT_NEAR(critT, 585.3f, 0.1f);
    EXPECT_NEAR(uMin, 2.98f, 0.01f);
    EXPECT_EQ(g_designCalls, 1); // the requirement does not depend on the provided steel
}

TEST_F(Fire, OhneBrandmomentKeineErhoehung) {
    blk::EXPOBRAND.BRANDKLASSE = 5;
    blk::STEUERUNG.CMY(1) = 1000.0f; // not determinate
    mMin = -50.0f;                   // only hogging: side 1 has no fire moment
    DesignPointRecord r = Point(2.0f, 3.0f, 25.0f);
    const DesignPointRecord before = r;
    // b_min = 40 cm > 25 cm: not met, and neither steel nor the temperature changes a width.
    float b, h, t, d;
    EXPECT_EQ(IBRANDCHECKQUERSCHNITT(1, 1, 1, r, b, h, t, d), 2);
    EXPECT_EQ(r, before);
    EXPECT_FLOAT_EQ(b, 40.0f);
    // Without tension under fire the side needs only the lower bound of the axis distance (1.0 cm).
    float mFi, critT, uMin;
    EXPECT_EQ(IBRANDCHECKABSTAND(1, 1, 1, r, mFi, critT, uMin), 0);
    EXPECT_FLOAT_EQ(uMin, 1.0f);
    EXPECT_EQ(r, before);
}

TEST_F(Fire, WenigBewehrungVollAusgenutzt) {
    mMax = 50.0f;
    DesignPointRecord r = Point(0.2f, 20.0f);
    float mFi, critT, uMin;
    EXPECT_EQ(IBRANDCHECKABSTAND(1, 1, 1, r, mFi, critT, uMin), 0);
    EXPECT_FLOAT_EQ(critT, 500.0f); // u = 1.0
}

TEST_F(Fire, AchtProzentErreicht) {
    mMax = 50.0f;
    DesignPointRecord r = Point(0.08f * 1800.0f, 1.0f); // already at 8 %, axis distance 1 cm never suffices
    float mFi, critT, uMin;
    EXPECT_EQ(IBRANDCHECKABSTAND(1, 1, 1, r, mFi, critT, uMin), 2);
    EXPECT_FLOAT_EQ(r.asUnten, 144.0f); // no step above the limit stays
}

// As,max = 0.04 Ac, and one layer across the web at the axis distance c: ds = 2c/3, pitch ds + max(ds, 2 cm),
// n = ⌊(b − 2c) / pitch⌋ + 1 bars.
TEST_F(Fire, HoechstensSovielStahlWieInDenStegPasst) {
    Beam({{6.0f, {{3.0f}}}});
    const struct {
        float b, h, c, expected;
    } cases[] = {
        {20.0f, 50.0f, 2.0f, 5 * 3.14159f * 1.3333f * 1.3333f / 4}, // 5 bars of 13.3 mm: 6.98 cm²
        {30.0f, 60.0f, 5.0f, 4 * 3.14159f * 3.3333f * 3.3333f / 4}, // 4 bars of 33.3 mm: 34.91 cm²
        {60.0f, 20.0f, 4.0f, 0.04f * 1200.0f},                      // 10 bars would hold 55.85: As,max 48
        {10.0f, 50.0f, 6.0f, 3.14159f * 4.0f * 4.0f / 4},           // narrower than 2c: one bar
    };
    for (const auto &c : cases) {
        DesignPointRecord r;
        r.querArt = 1;
        r.querWerte[0] = c.b;
        r.querWerte[1] = c.h;
        r.ac = c.b * c.h;
        r.d1 = r.d2 = c.c;
        EXPECT_NEAR(FireSteelLimit(r, 1), c.expected, 0.01f) << c.b << " " << c.c;
        EXPECT_NEAR(FireSteelLimit(r, 2), c.expected, 0.01f) << c.b << " " << c.c;
    }
}

// Single span 5 m, web 20/50, F 120-A, three sides, axis distance 2.0 cm, 6.03 cm² from the design. u0 = 6.5 cm
// (determinate, b = 20); the critical temperature reduces it by at most 2.0 cm, so no steel lets 2.0 cm pass.
// With a small requirement (0.5 cm², u = 0.083) the reduction is the full 2.0 cm: required 4.50 cm. With 3.0 cm²
// (u = 0.4975, crit.T = 558.7 °C) the required distance is 6.5 − 0.587 = 5.91 cm; raising up to the 6.98 cm²
// that fit the web does not help, and the design's 6.03 cm² stay.
TEST_F(Fire, StegMitZuWenigAchsabstandVersagtTrotzStahl) {
    blk::EXPOBRAND.BRANDKLASSE = 4;
    mMax = 60.0f;
    const struct { float required, uMin, critT; } cases[] = {{0.5f, 4.50f, 700.0f}, {3.0f, 5.913f, 558.7f}};
    const DesignPointRecord design = [this] {
        DesignPointRecord r = Point(6.03f, 2.0f, 20.0f);
        r.querWerte[1] = 50.0f;
        r.ac = 1000.0f;
        return r;
    }();
    for (const auto &c : cases) {
        g_required = c.required;
        DesignPointRecord r = design;
        float mFi, critT, uMin;
        EXPECT_EQ(IBRANDCHECKABSTAND(1, 1, 1, r, mFi, critT, uMin), 2) << c.required;
        EXPECT_NEAR(uMin, c.uMin, 0.01f) << c.required;
        EXPECT_NEAR(critT, c.critT, 0.1f) << c.required;
        EXPECT_FLOAT_EQ(r.asUnten, 6.03f) << c.required;
        float b, h, t, d;
        EXPECT_EQ(IBRANDCHECKQUERSCHNITT(1, 1, 1, r, b, h, t, d), 0) << c.required; // b_min ≤ 16 cm
    }
}

// The same web through the chapter: the failure stands in the chapter, on the row and in the list of failed
// checks with the required axis distance; the record keeps the design's steel, so the summary does too.
TEST_F(Fire, VersagenWirdGesagtUndNichtsErhoeht) {
    blk::EXPOBRAND.BRANDKLASSE = 4;
    mMax = 60.0f;
    g_required = 0.5f;
    Beam({{5.0f, {{2.5f}}}});
    WriteRecords(20.0f, 50.0f, 2.0f, 1000.0f);
    DesignPointRecord r = Record(1, 1);
    r.asUnten = 6.03f;
    WriteTransferRecord(blk::STEUERUNG.IPKT1(1), r);
    TRAVBRAND();
    EXPECT_FLOAT_EQ(Record(1, 1).asUnten, 6.03f);
    const std::vector<int> ids = Ids();
    EXPECT_NE(std::find(ids.begin(), ids.end(), 2223), ids.end());
    EXPECT_EQ(std::find(ids.begin(), ids.end(), 2221), ids.end()) << "nothing was raised";
    EXPECT_EQ(std::find(ids.begin(), ids.end(), 2225), ids.end());
    const auto rows = Lines(2217);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].values[4], "4.5000");
    EXPECT_EQ(rows[0].footnote,
              " Brandschutz: Mindestachsabstand nicht eingehalten: unten: erf. u = 4.50 cm, vorh. u = 2.00 cm");
    ASSERT_EQ(FailedChecks().size(), 1u);
    EXPECT_EQ(FailedCheckLine(FailedChecks()[0]),
              "Brandschutz: Mindestachsabstand nicht eingehalten: Feld 1, x = 2.50 m (unten: erf. u = 4.50 cm, "
              "vorh. u = 2.00 cm), an 1 Stelle");
}

TEST_F(Fire, KapitelUndSaetze) {
    mMax = 50.0f;
    Beam({{6.0f, {{0.0f, '2', '0'}, {3.0f}, {6.0f, '2'}}}});
    WriteRecords(30.0f, 60.0f, 3.0f, 1800.0f);
    for (int k = 1; k <= 3; ++k) {
        DesignPointRecord r = Record(1, k);
        r.asUnten = 5.0f;
        WriteTransferRecord(blk::STEUERUNG.IPKT1(1) + k - 1, r);
    }
    TRAVBRAND();
    EXPECT_NEAR(Record(1, 1).asUnten, 7.1f, 0.01f); // raised although not listed: it gets a row
    EXPECT_NEAR(Record(1, 2).asUnten, 7.1f, 0.01f);
    const auto rows = Lines(2217);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].values[0], " 1");
    EXPECT_EQ(rows[1].values[0], "  ");
    EXPECT_EQ(rows[2].values[0], "  ");
    for (const auto &row : rows)
        EXPECT_EQ(row.values[11], "u");
    EXPECT_NEAR(std::stof(rows[0].values[10]), 7.1f, 0.01f) << "the raised steel stands in the row";
    const std::vector<int> ids = Ids();
    EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + 6), (std::vector<int>{2201, 2204, 2207, 2210, 2215, 2216}));
    EXPECT_EQ(std::vector<int>(ids.end() - 3, ids.end()), (std::vector<int>{2220, 2221, 2225}));
}

// A position to DIN EN 1992-1-2 heads the chapter with its code and class: R 30 … R 180.
TEST_F(Fire, UeberschriftNachNorm) {
    const struct {
        int variant, cls;
        std::vector<int> head;
    } cases[] = {{1, 3, {2201, 2204}}, {2, 3, {2209, 2213}}, {2, 5, {2209, 2218}}, {2, 1, {2209, 2211}}};
    Point(10.0f, 5.0f);
    for (const auto &c : cases) {
        lines.clear();
        blk::LASTSTEU.NORMVAR = c.variant;
        blk::EXPOBRAND.BRANDKLASSE = c.cls;
        TRAVBRAND();
        const std::vector<int> ids = Ids();
        ASSERT_GE(ids.size(), 2u);
        EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + 2), c.head) << c.variant << " " << c.cls;
    }
}

TEST_F(Fire, AusgeschaltetLaesstSaetzeUnveraendert) {
    mMax = 50.0f;
    DesignPointRecord r = Point(5.0f, 3.0f);
    WriteTransferRecord(blk::STEUERUNG.IPKT1(1), r);
    blk::STEUERUNG.PROTBRANDNACHWEIS = 0;
    TRAVBRAND();
    EXPECT_EQ(Record(1, 1), r);
    EXPECT_TRUE(lines.empty());
}

TEST_F(Fire, BetonFestigkeit55VersagtMitBrandmoment) {
    mMax = 50.0f;
    blk::QUERMATE.FCK = 55.0f;
    DesignPointRecord r = Point(10.0f, 5.0f);
    WriteTransferRecord(blk::STEUERUNG.IPKT1(1), r);
    TRAVBRAND();
    const std::vector<int> ids = Ids();
    EXPECT_NE(std::find(ids.begin(), ids.end(), 2224), ids.end());
    EXPECT_EQ(std::find(ids.begin(), ids.end(), 2225), ids.end());
}

// The web of a T-beam keeps the minimum width of a beam of its class (DIN 4102-4, tables of beams), F 120-A, with or
// without a fire moment: continuous 24 cm, simply supported 20 cm. At and above the minimum the check is met, below
// it fails; the flange (15 cm) is thick enough.
TEST_F(Fire, StegbreiteDesPlattenbalkens) {
    blk::EXPOBRAND.BRANDKLASSE = 4;
    const struct {
        bool continuous;
        float web, bMin;
        int status;
    } cases[] = {{true, 23.0f, 24.0f, 2},  {true, 24.0f, 24.0f, 0},  {true, 25.0f, 24.0f, 0},
                 {false, 19.0f, 20.0f, 2}, {false, 20.0f, 20.0f, 0}, {false, 21.0f, 20.0f, 0}};
    const DesignPointRecord rectangle = Point(5.0f, 5.0f);
    for (const float moment : {0.0f, 60.0f}) {
        mMax = moment;
        for (const auto &c : cases) {
            blk::STEUERUNG.CMY(1) = c.continuous ? 1000.0f : 0.0f;
            DesignPointRecord r = rectangle;
            r.querArt = 2;
            const float tee[9] = {100.0f, 15.0f, c.web, 45.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
            std::copy(std::begin(tee), std::end(tee), r.querWerte);
            float b, h, t, d;
            EXPECT_EQ(IBRANDCHECKQUERSCHNITT(1, 1, 1, r, b, h, t, d), c.status) << c.continuous << " " << c.web;
            EXPECT_FLOAT_EQ(b, c.bMin) << c.continuous << " " << c.web;
        }
    }
}

// A continuous T-beam with a 12 cm web, R 120, through the chapter: the web fails, which stands on the row, under
// the chapter and in the list of failed checks.
TEST_F(Fire, ZuSchmalerStegWirdGesagt) {
    blk::EXPOBRAND.BRANDKLASSE = 4;
    blk::STEUERUNG.CMY(1) = 1000.0f;
    Beam({{5.0f, {{2.5f}}}});
    WriteRecords();
    DesignPointRecord r = Record(1, 1);
    r.querArt = 2;
    const float tee[9] = {100.0f, 15.0f, 12.0f, 45.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    std::copy(std::begin(tee), std::end(tee), r.querWerte);
    r.asUnten = 5.0f;
    WriteTransferRecord(blk::STEUERUNG.IPKT1(1), r);
    TRAVBRAND();
    const std::vector<int> ids = Ids();
    EXPECT_NE(std::find(ids.begin(), ids.end(), 2222), ids.end());
    EXPECT_EQ(std::find(ids.begin(), ids.end(), 2225), ids.end());
    const auto rows = Lines(2217);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].values[5], "24.0000");
    EXPECT_EQ(rows[0].footnote, " Brandschutz: Mindestquerschnittsabmessungen nicht eingehalten: erf. bw = 24.0 cm, "
                                "vorh. bw = 12.0 cm");
    ASSERT_FALSE(FailedChecks().empty());
    EXPECT_EQ(FailedChecks()[0].kind, "Brandschutz: Mindestquerschnittsabmessungen nicht eingehalten");
    EXPECT_EQ(FailedChecks()[0].detail, "erf. bw = 24.0 cm, vorh. bw = 12.0 cm");
}

namespace {

// The tables as the codes print them, cm: per class the least width and the columns (b, a) of the axis distance.
struct TableRow {
    float bMin;
    std::vector<std::pair<float, float>> columns;
    float beyond = 0.0f; // a beyond the last width where it differs from the last column's
};
using Table = std::array<TableRow, 5>;
// DIN 4102-4 with DIN 4102-22: simply supported and continuous beams.
const Table kDinSimple = {{{9, {{8, 2.5f}, {12, 1.5f}, {16, 1.0f}, {20, 1.0f}}},
                           {12, {{12, 4.0f}, {16, 3.5f}, {20, 3.0f}, {30, 2.5f}}},
                           {15, {{15, 5.5f}, {20, 4.5f}, {25, 4.0f}, {40, 3.5f}}},
                           {20, {{20, 6.5f}, {24, 5.5f}, {30, 5.0f}, {50, 4.5f}}},
                           {24, {{24, 8.0f}, {30, 7.0f}, {40, 6.5f}, {60, 6.0f}}}}};
const Table kDinContinuous = {{{11, {{8, 1.0f}, {16, 1.0f}}},
                               {12, {{12, 2.5f}, {20, 1.0f}}},
                               {17, {{15, 3.5f}, {25, 2.5f}}},
                               {24, {{22, 4.5f}, {30, 3.5f}}},
                               {40, {{40, 6.0f}}, 5.0f}}};
// DIN EN 1992-1-2, Table 5.5 (simply supported) and Table 5.6 (continuous): bmin/a.
const Table kEnSimple = {{{8, {{8, 2.5f}, {12, 2.0f}, {16, 1.5f}, {20, 1.5f}}},
                          {12, {{12, 4.0f}, {16, 3.5f}, {20, 3.0f}, {30, 2.5f}}},
                          {15, {{15, 5.5f}, {20, 4.5f}, {30, 4.0f}, {40, 3.5f}}},
                          {20, {{20, 6.5f}, {24, 6.0f}, {30, 5.5f}, {50, 5.0f}}},
                          {24, {{24, 8.0f}, {30, 7.0f}, {40, 6.5f}, {60, 6.0f}}}}};
const Table kEnContinuous = {{{8, {{8, 1.5f}, {16, 1.2f}}},
                              {12, {{12, 2.5f}, {20, 1.2f}}},
                              {15, {{15, 3.5f}, {25, 2.5f}}},
                              {20, {{20, 4.5f}, {30, 3.5f}, {45, 3.5f}, {50, 3.0f}}},
                              {24, {{24, 6.0f}, {40, 5.0f}, {55, 5.0f}, {60, 4.0f}}}}};

} // namespace

// Each code's table by the support kind, each class, each step of its widths: the axis distance at the step is the
// printed one, just narrower it is not smaller and just wider not larger (linear between the steps); a rectangle
// 0.5 cm narrower than the least width fails, one of that width passes. F 180-A continuous to DIN 4102-4 has one
// width: 6.0 cm up to 40 cm, 5.0 cm beyond.
TEST_F(Fire, TabellenstufenJeNormUndLagerung) {
    const struct {
        int variant;
        bool continuous;
        const Table &table;
    } tables[] = {{1, false, kDinSimple}, {1, true, kDinContinuous}, {2, false, kEnSimple}, {2, true, kEnContinuous}};
    const DesignPointRecord rectangle = Point(5.0f, 5.0f);
    for (const auto &t : tables) {
        blk::LASTSTEU.NORMVAR = t.variant;
        blk::STEUERUNG.CMY(1) = t.continuous ? 1000.0f : 0.0f;
        for (int cls = 1; cls <= 5; ++cls) {
            SCOPED_TRACE(testing::Message() << "Norm " << t.variant << (t.continuous ? " durchlaufend" : " einfeldrig")
                                            << " Klasse " << cls);
            blk::EXPOBRAND.BRANDKLASSE = cls;
            const TableRow &row = t.table[static_cast<size_t>(cls - 1)];
            float uLow = 0.0f;
            for (size_t c = 0; c < row.columns.size(); ++c) {
                const auto [b, a] = row.columns[c];
                EXPECT_FLOAT_EQ(CALCMINDESTU(!t.continuous, 2, b, uLow), a) << b;
                const float narrower = CALCMINDESTU(!t.continuous, 2, b - 0.5f, uLow);
                const float wider = CALCMINDESTU(!t.continuous, 2, b + 0.5f, uLow);
                const float before = c > 0 ? row.columns[c - 1].second : a;
                const float after = c + 1 < row.columns.size() ? row.columns[c + 1].second
                                    : row.beyond > 0.0f        ? row.beyond
                                                               : a;
                EXPECT_GE(narrower, a) << b;
                EXPECT_LE(narrower, std::max(before, a)) << b;
                EXPECT_LE(wider, a) << b;
                EXPECT_GE(wider, std::min(after, a)) << b;
                if (c + 1 == row.columns.size()) {
                    EXPECT_FLOAT_EQ(wider, after) << b;
                }
            }
            for (const auto &[width, status] : {std::pair{row.bMin - 0.5f, 2}, std::pair{row.bMin, 0}}) {
                DesignPointRecord r = rectangle;
                r.querWerte[0] = width;
                float b, h, tt, d;
                EXPECT_EQ(IBRANDCHECKQUERSCHNITT(1, 1, 1, r, b, h, tt, d), status) << width;
                EXPECT_FLOAT_EQ(b, row.bMin);
            }
        }
    }
}

// The web of a simply supported T-beam to DIN EN 1992-1-1, R 90 (Table 5.5: bmin 150 mm): a 13 cm web fails
// whatever steel it is given, and the check raises none; 15 cm pass. R 120 asks for 20 cm: a 14 cm web fails.
TEST_F(Fire, StegbreiteNachDinEnWirdNichtMitStahlAbgemindert) {
    blk::LASTSTEU.NORMVAR = 2;
    mMax = 60.0f;
    g_required = 1.0f; // a cool bar: crit.T 700 °C would lower a width by 2 cm
    const DesignPointRecord rectangle = Point(5.3f, 5.0f);
    const struct {
        int cls;
        float web;
        int status;
    } cases[] = {{3, 13.0f, 2}, {3, 15.0f, 0}, {4, 14.0f, 2}, {4, 19.5f, 2}, {4, 20.0f, 0}};
    for (const auto &c : cases) {
        blk::EXPOBRAND.BRANDKLASSE = c.cls;
        DesignPointRecord r = rectangle;
        r.querArt = 2;
        const float tee[9] = {100.0f, 15.0f, c.web, 35.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
        std::copy(std::begin(tee), std::end(tee), r.querWerte);
        float b, h, t, d;
        EXPECT_EQ(IBRANDCHECKQUERSCHNITT(1, 1, 1, r, b, h, t, d), c.status) << c.cls << " " << c.web;
        EXPECT_FLOAT_EQ(r.asUnten, 5.3f) << c.cls << " " << c.web;
    }
}

// The critical temperature and the axis distance, u0 = 5.5 cm (R 90 / F 90-A at b 15 cm, simply supported):
// DIN 4102-22 lowers it by (crit.T − 500)/100 cm and never raises it; EN 1992-1-2, 5.2 (7) changes a simply
// supported member's a by 0.1 (500 − θcr) mm both ways; a continuous beam to EN keeps Table 5.6's a (3.5 cm).
// u = 0.3: crit.T 628.9 °C; u = 0.9: 415.6 °C (EN: a + 0.84 cm; DIN: 500 °C, no change).
TEST_F(Fire, KritischeTemperaturAendertNurDenAchsabstand) {
    blk::EXPOBRAND.BRANDKLASSE = 3;
    mMax = 60.0f;
    const struct {
        int variant;
        bool continuous;
        float required, critT, uMin;
    } cases[] = {
        {1, false, 3.0f, 628.9f, 5.5f - 1.289f}, {1, false, 9.0f, 500.0f, 5.5f},
        {2, false, 3.0f, 628.9f, 5.5f - 1.289f}, {2, false, 9.0f, 415.6f, 5.5f + 0.844f},
        {2, true, 3.0f, 628.9f, 3.5f},           {1, true, 3.0f, 628.9f, 3.5f - 1.289f},
    };
    // 10 cm² in a 15 cm web 60 cm deep, bars 20 cm from the edge: every check is met without a raise.
    const DesignPointRecord web = Point(10.0f, 20.0f, 15.0f);
    for (const auto &c : cases) {
        blk::LASTSTEU.NORMVAR = c.variant;
        blk::STEUERUNG.CMY(1) = c.continuous ? 1000.0f : 0.0f;
        g_required = c.required;
        DesignPointRecord r = web;
        float mFi, critT, uMin;
        EXPECT_EQ(IBRANDCHECKABSTAND(1, 1, 1, r, mFi, critT, uMin), 0) << c.variant << " " << c.required;
        EXPECT_NEAR(critT, c.critT, 0.1f) << c.variant << " " << c.required;
        EXPECT_NEAR(uMin, c.uMin, 0.01f) << c.variant << " " << c.required;
        float b, h, t, d;
        IBRANDCHECKQUERSCHNITT(1, 1, 1, r, b, h, t, d);
        EXPECT_FLOAT_EQ(b, c.continuous ? (c.variant == 1 ? 17.0f : 15.0f) : 15.0f);
    }
}

// Exposed on four sides, R 90 simply supported to DIN EN 1992-1-1 (bmin 15 cm): the depth at least bmin and the
// area at least 2 bmin² = 450 cm² (EN 1992-1-2, 5.6.1 (3)).
TEST_F(Fire, VierseitigTiefeUndFlaeche) {
    blk::LASTSTEU.NORMVAR = 2;
    blk::EXPOBRAND.BRANDKLASSE = 3;
    blk::EXPOBRAND.BRANDSEITEN = 4;
    const DesignPointRecord rectangle = Point(5.0f, 5.0f, 15.0f);
    const struct {
        float h;
        int status;
    } cases[] = {{14.0f, 2}, {20.0f, 2}, {29.9f, 2}, {30.0f, 0}};
    for (const auto &c : cases) {
        DesignPointRecord r = rectangle;
        r.querWerte[1] = c.h;
        r.ac = 15.0f * c.h;
        float b, h, t, d;
        EXPECT_EQ(IBRANDCHECKQUERSCHNITT(1, 1, 1, r, b, h, t, d), c.status) << c.h;
        EXPECT_FLOAT_EQ(h, 15.0f);
    }
}

// Slabs to DIN EN 1992-1-1 by EN 1992-1-2, Table 5.8: the thickness hs 60, 80, 100, 120, 150 mm for REI 30 … 180,
// met at equality and failed half a centimetre below (no beam's 8 cm bound); the axis distance of one-way slabs
// 10, 20, 30, 40, 55 mm and of continuous slabs (5.7.3 (1), the column of two-way slabs) 10, 10, 15, 20, 40 mm.
TEST_F(Fire, PlattenNachTabelle58) {
    blk::LASTSTEU.NORMVAR = 2;
    const float hs[5] = {6.0f, 8.0f, 10.0f, 12.0f, 15.0f};
    const float oneWay[5] = {1.0f, 2.0f, 3.0f, 4.0f, 5.5f};
    const float continuous[5] = {1.0f, 1.0f, 1.5f, 2.0f, 4.0f};
    const DesignPointRecord slab = Point(5.0f, 3.0f, 100.0f);
    for (int cls = 1; cls <= 5; ++cls) {
        SCOPED_TRACE(cls);
        blk::EXPOBRAND.BRANDKLASSE = cls;
        for (const auto &[thickness, status] : {std::pair{hs[cls - 1], 0}, std::pair{hs[cls - 1] - 0.5f, 2}}) {
            DesignPointRecord r = slab;
            r.querWerte[1] = thickness;
            float b, h, t, d;
            EXPECT_EQ(IBRANDCHECKQUERSCHNITT(1, 1, 1, r, b, h, t, d), status) << thickness;
            EXPECT_FLOAT_EQ(h, hs[cls - 1]);
        }
        float uLow = 0.0f;
        EXPECT_FLOAT_EQ(CALCMINDESTU(true, 1, 100.0f, uLow), oneWay[cls - 1]);
        EXPECT_FLOAT_EQ(uLow, 1.0f);
        EXPECT_FLOAT_EQ(CALCMINDESTU(false, 1, 100.0f, uLow), continuous[cls - 1]);
        EXPECT_FLOAT_EQ(uLow, 1.0f);
    }
    // Four exposed sides do not make a slab's thickness its width.
    blk::EXPOBRAND.BRANDSEITEN = 4;
    blk::EXPOBRAND.BRANDKLASSE = 3;
    DesignPointRecord r = slab;
    r.querWerte[1] = 12.0f;
    float b, h, t, d;
    EXPECT_EQ(IBRANDCHECKQUERSCHNITT(1, 1, 1, r, b, h, t, d), 0);
    EXPECT_FLOAT_EQ(h, 10.0f);
}

// A table's minimum is met at equality: a continuous beam to EN, R 90, web 25 cm (Table 5.6: a = 25 mm, not changed
// by the temperature) with its bars at 2.50 cm passes; at 2.49 cm it fails.
TEST_F(Fire, MindestwertBeiGleichheitEingehalten) {
    blk::LASTSTEU.NORMVAR = 2;
    blk::EXPOBRAND.BRANDKLASSE = 3;
    mMax = 50.0f;
    const DesignPointRecord beam = Point(5.0f, 2.5f, 25.0f);
    blk::STEUERUNG.CMY(1) = 1000.0f;
    for (const auto &[c, status] : {std::pair{2.5f, 0}, std::pair{2.49f, 2}}) {
        DesignPointRecord r = beam;
        r.d1 = c;
        float mFi, critT, uMin;
        EXPECT_EQ(IBRANDCHECKABSTAND(1, 1, 1, r, mFi, critT, uMin), status) << c;
        EXPECT_FLOAT_EQ(uMin, 2.5f);
    }
    // The same at a section's dimension: R 90 simply supported asks a web of 15 cm, DIN 4102-4 too.
    blk::STEUERUNG.CMY(1) = 0.0f;
    for (const int variant : {1, 2}) {
        blk::LASTSTEU.NORMVAR = variant;
        DesignPointRecord r = beam;
        r.querWerte[0] = 15.0f;
        float b, h, t, d;
        EXPECT_EQ(IBRANDCHECKQUERSCHNITT(1, 1, 1, r, b, h, t, d), 0) << variant;
        EXPECT_FLOAT_EQ(b, 15.0f);
    }
}

// A slab is exposed from below only: its top bars over a support need no fire axis distance, in both codes; a beam's
// top bars under the same hogging fire moment do.
TEST_F(Fire, PlatteNurUntenBeflammt) {
    mMin = -30.0f;
    const DesignPointRecord beam = Point(5.0f, 5.0f);
    blk::STEUERUNG.CMY(1) = 1000.0f;
    for (const int variant : {1, 2}) {
        SCOPED_TRACE(variant);
        blk::LASTSTEU.NORMVAR = variant;
        for (const auto &[width, status] : {std::pair{100.0f, 0}, std::pair{30.0f, 2}}) {
            DesignPointRecord r = beam;
            r.querWerte[0] = width;
            r.d2 = 0.5f;
            r.asOben = 5.0f;
            const DesignPointRecord before = r;
            float mFi, critT, uMin;
            EXPECT_EQ(IBRANDCHECKABSTAND(1, 1, 2, r, mFi, critT, uMin), status) << width;
            if (status == 0) {
                EXPECT_FLOAT_EQ(uMin, 0.0f);
                EXPECT_EQ(r, before);
            }
        }
    }
}
