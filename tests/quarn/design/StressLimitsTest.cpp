// Stresses in the cracked state, by hand: rectangle 30/60, d = 55, As = 10 cm², M = 150 kNm, Ecm 30000, Es 200000,
// phi 2.0. Steel with creep: alpha = 20, x = 21.22 cm, z = d − x/3 = 47.93 cm, sigma_s = 150/(10e-4·0.4793) =
// 313.0 MN/m². Concrete without creep: alpha = 6.67, x = 13.57 cm, z = 50.48 cm, sigma_c = 2·150/(0.1357·0.30·0.5048)
// = 14.60 MN/m². Tolerance 0.05 MN/m² (single precision, x rounded to 4 digits in the oracle).
#include "DesignFixture.h"

#include "quarn/design/AnalysisServices.h"
#include "quarn/design/StressLimits.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/FailedChecks.h"
#include "quarn/base/FileUnits.h"
#include "quarn/base/Stages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

using namespace quarn;

namespace {

class Stresses : public designtest::DesignFixture {
protected:
    Stresses() {
        blk::QUERMATE.ECM = 30000.0f;
        auto &nw = blk::NACHWEISE;
        nw.PHI = 2.0f;
        nw.KOMBINATIONSART = 3;
        nw.DRUCKSPANNUNG = nw.ZUGSPANNUNG = 1;
        nw.FAKTORDRUCKSELTEN = 0.60f;
        nw.FAKTORDRUCKQUASI = 0.45f;
        nw.FAKTORZUG = 0.80f;
        blk::STEUERUNG.PROTSPANNUNGSNACHWEIS = 1;
        blk::LASTSTEU.NORMVAR = 3;
        Beam({{6.0f, {{0.0f, '2'}, {3.0f}, {4.0f}, {6.0f, '2'}}}, {5.0f, {{0.0f, '2'}, {5.0f, '2'}}}});
        // Indirect supports: moments as given, not rounded over the support width.
        for (int s = 1; s <= 3; ++s)
            blk::EINGABE.AUFL(s).ART = 3;
        WriteRecords(30.0f, 60.0f, 5.0f);
        for (int r = blk::STEUERUNG.IPKT1(1); r < blk::STEUERUNG.IPKT1(1) + 6; ++r) {
            DesignPointRecord rec = ReadTransferRecord(r);
            rec.asOben = rec.asUnten = 10.0f;
            WriteTransferRecord(r, rec);
        }
        auto &st = blk::STEUERUNG;
        st.IPKTAUF3(1) = 1;
        st.IPKTAUF2(1) = 4;
        st.IPKTAUF3(2) = 1;
        st.IPKTAUF2(2) = 2;
        Moments([](int, float, int, int mode) { return mode == 1 ? 150.0f : -150.0f; });
        s_colours.clear();
        Seams().fieldColour = [](int id, int field, int colour) { s_colours.push_back({id, field * 10 + colour}); };
    }
    ~Stresses() override { ResetAnalysis(); }
    static void Moments(std::function<float(int span, float x, int kind, int mode)> f) {
        Analysis().mxLfk = [f](int span, float x, int kind, int mode, std::string &pattern, int &k) {
            pattern = "max";
            k = 1;
            return f(span, x, kind, mode);
        };
    }
    static inline std::vector<std::pair<int, int>> s_colours; // (template id, field·10 + colour)
};

TEST_F(Stresses, CrackedSectionByHand) {
    float c = 0.0f, s = 0.0f;
    SPANNUNG_II(1, 2, 150.0f, 2.0f, c, s);
    EXPECT_NEAR(s * 10.0f, 313.0f, 0.05f);
    EXPECT_NEAR(c * 10.0f, -14.60f, 0.05f);
    // Hogging with the same steel at the top and d2 = d1: the same sizes, the same signs.
    float c2 = 0.0f, s2 = 0.0f;
    SPANNUNG_II(1, 2, -150.0f, 2.0f, c2, s2);
    EXPECT_NEAR(s2, s, 1e-4f);
    EXPECT_NEAR(c2, c, 1e-4f);
    // No moment, no point: nothing.
    SPANNUNG_II(1, 2, 1e-5f, 2.0f, c, s);
    EXPECT_EQ(c, 0.0f);
    EXPECT_EQ(s, 0.0f);
    SPANNUNG_II(1, 0, 150.0f, 2.0f, c, s);
    EXPECT_EQ(s, 0.0f);
    // Without reinforcement 1 cm² is taken: x = (sqrt(1 + 2·0.3·0.55/(20·1e-4)) − 1)·20e-4/0.3 = 7.40 cm.
    DesignPointRecord rec = ReadTransferRecord(blk::STEUERUNG.IPKT1(1) + 1);
    rec.asUnten = 0.0f;
    WriteTransferRecord(blk::STEUERUNG.IPKT1(1) + 1, rec);
    SPANNUNG_II(1, 2, 150.0f, 2.0f, c, s);
    const double x = (std::sqrt(1.0 + 2.0 * 0.3 * 0.55 / (20.0 * 1e-4)) - 1.0) * 20.0 * 1e-4 / 0.3;
    EXPECT_NEAR(s, 150.0 / (1e-4 * (0.55 - 0.3333 * x)) * 1e-4, 0.01);
}

TEST_F(Stresses, ChapterRowsMarksAndTexts) {
    TRAVSPAN();
    // Head lines 1, 3, 4; interior support B: rare and quasi-permanent; no end support rows (no spring).
    const std::vector<int> head{411, 413, 414};
    const std::vector<int> ids = Ids();
    ASSERT_GE(ids.size(), 3u);
    EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + 3), head);
    const auto rare = Lines(415), quasi = Lines(416);
    ASSERT_EQ(rare.size(), 1u);
    ASSERT_EQ(quasi.size(), 1u);
    EXPECT_EQ(rare[0].values[0], "B");
    // Equal sizes from the largest and the smallest moment: the smallest moment's stress and moment.
    EXPECT_EQ(rare[0].values[1], "-150.0000");
    EXPECT_EQ(rare[0].values[2], " -14.60  ");
    EXPECT_EQ(rare[0].values[3], "  18.00  ");
    EXPECT_EQ(rare[0].values[4], " 312.98  ");
    EXPECT_EQ(rare[0].values[5], " 400.00  ");
    EXPECT_EQ(quasi[0].values[3], "  13.50  ");
    EXPECT_EQ(quasi[0].values[4], "irrelevant");
    EXPECT_EQ(quasi[0].values[5], "irrelevant");
    // Only the quasi-permanent sigma_c exceeds its limit (14.60 > 13.5): one mark on field 3 of line 6 (and of
    // the span's line 8).
    for (const auto &[id, mark] : s_colours)
        EXPECT_EQ(mark, 36) << id;
    EXPECT_NE(std::find(s_colours.begin(), s_colours.end(), std::pair<int, int>{416, 36}), s_colours.end());
}

// An exceeded limit of a stress that is examined is a failed check: a footnote on the cell and a note with the
// place and both values. 14.60 > 0.45 · 30 = 13.50 under quasi-permanent loads; with 0.6 fyk = 300 the rare steel
// stress 312.98 fails as well, and a concrete stress that is not examined is marked but not noted.
// The limit 0.45·fck is DIN 1045-1's (11.1.2 (1)) and NA(DE)'s k2 (7.2 (3)); the line names the code followed, for
// a SIA 262 position DIN 1045-1.
TEST_F(Stresses, ExceededLimitsAreNotedWhenExamined) {
    const struct {
        int variant;
        const char *code;
    } codes[] = {{1, "DIN 1045-1"}, {2, "DIN EN 1992-1-1"}, {3, "DIN 1045-1"}};
    for (const auto &c : codes) {
        SCOPED_TRACE(c.variant);
        blk::LASTSTEU.NORMVAR = c.variant;
        ClearFailedChecks();
        lines.clear();
        TRAVSPAN();
        ASSERT_EQ(FailedChecks().size(), 1u);
        const std::string kind =
            std::string("Betondruckspannung (quasi-ständig) über dem zulässigen Wert (nach ") + c.code + ")";
        EXPECT_EQ(FailedCheckLine(FailedChecks()[0]), kind + ": Stütze B (14.60 > 13.50 MN/m²), an 1 Stelle");
        EXPECT_EQ(Lines(416)[0].footnote, " " + kind + ": 14.60 > 13.50 MN/m²");
        EXPECT_EQ(Lines(415)[0].footnote, "");
        EXPECT_EQ(Lines(411).at(0).values.at(0).substr(0, std::strlen(c.code)), c.code);
    }
    blk::LASTSTEU.NORMVAR = 1;

    ClearFailedChecks();
    lines.clear();
    blk::NACHWEISE.FAKTORZUG = 0.6f;
    blk::NACHWEISE.DRUCKSPANNUNG = 0;
    TRAVSPAN();
    ASSERT_EQ(FailedChecks().size(), 1u);
    EXPECT_EQ(FailedCheckLine(FailedChecks()[0]),
              "Stahlspannung (selten) über dem zulässigen Wert (nach DIN 1045-1): Stütze B (312.98 > 300.00 MN/m²), an "
              "1 Stelle");
    EXPECT_EQ(Lines(415)[0].footnote,
              " Stahlspannung (selten) über dem zulässigen Wert (nach DIN 1045-1): 312.98 > 300.00 MN/m²");
    EXPECT_EQ(Lines(416)[0].footnote, "");
}

// The moment at a direct support is rounded over the support width by DIN 1045-1's rule for every code the check
// runs for, so a SIA 262 position, checked by DIN 1045-1's method, prints DIN's moment and gets DIN's verdict:
// support B 30 cm wide, F = 400 kN: −150 + 400 · 0.30 / 8 = −135 kNm.
TEST_F(Stresses, SupportMomentByTheSameRuleForEveryCode) {
    for (int s = 1; s <= 3; ++s) {
        blk::EINGABE.AUFL(s).ART = 2;
        blk::EINGABE.AUFL(s).BREITE = 30.0f;
    }
    Seams().combinedSupportReaction = [](int, std::string_view, int) { return 400.0f; };
    Moments([](int, float, int, int mode) { return mode == 1 ? 50.0f : -150.0f; });
    std::vector<std::vector<std::string>> rows;
    for (const int variant : {1, 3}) {
        SCOPED_TRACE(variant);
        blk::LASTSTEU.NORMVAR = variant;
        lines.clear();
        TRAVSPAN();
        const auto rare = Lines(415);
        ASSERT_EQ(rare.size(), 1u);
        EXPECT_EQ(rare[0].values[1], "-135.0000");
        rows.push_back(rare[0].values);
    }
    EXPECT_EQ(rows[0], rows[1]);
}

TEST_F(Stresses, SpanRowsCarryTheExtremesUpToTheirPoint) {
    blk::EXTREMWERTE.PKTART(1, 2)(6) = '1';
    blk::EXTREMWERTE.PKTART(1, 3)(6) = '1';
    Moments([](int, float x, int, int mode) {
        if (x > 3.5f)
            return mode == 1 ? 100.0f : 0.0f;
        return mode == 1 ? 150.0f : 0.0f;
    });
    TRAVSPAN();
    const auto rare = Lines(417);
    ASSERT_EQ(rare.size(), 2u);
    EXPECT_EQ(rare[0].values[0], "1");
    EXPECT_EQ(rare[1].values[1], "150.0000"); // the second point keeps the larger stress of both
    EXPECT_EQ(rare[1].values[2], rare[0].values[2]);
}

TEST_F(Stresses, SwitchesSelectRowsAndTexts) {
    struct Case {
        int art, druck, zug;
        size_t rareRows, quasiRows;
        const char *sigmaC;
    };
    for (const Case c :
         {Case{2, 1, 1, 0, 1, " -14.60  "}, Case{1, 0, 0, 1, 0, "irrelevant"}, Case{0, 1, 1, 0, 0, ""}}) {
        SCOPED_TRACE(c.art);
        lines.clear();
        blk::NACHWEISE.KOMBINATIONSART = c.art;
        blk::NACHWEISE.DRUCKSPANNUNG = c.druck;
        blk::NACHWEISE.ZUGSPANNUNG = c.zug;
        TRAVSPAN();
        EXPECT_EQ(Lines(415).size(), c.rareRows);
        EXPECT_EQ(Lines(416).size(), c.quasiRows);
        if (c.quasiRows == 1) {
            EXPECT_EQ(Lines(416)[0].values[2], c.sigmaC);
        }
        if (c.rareRows == 1) {
            EXPECT_EQ(Lines(415)[0].values[2], c.sigmaC);
            EXPECT_EQ(Lines(415)[0].values[4], "irrelevant");
        }
        if (c.art == 0) {
            EXPECT_TRUE(lines.empty());
        }
    }
    lines.clear();
    blk::NACHWEISE.KOMBINATIONSART = 3;
    blk::STEUERUNG.PROTSPANNUNGSNACHWEIS = 0;
    TRAVSPAN();
    EXPECT_TRUE(lines.empty());
}

// The cracked T-beam whose compression zone reaches into the web (DIN 1045-1, C20/25: Ecm 24900, Es 200000,
// αe = 8.032): flange 100/8 on a web 25, h 70, d 65, As 20.84 cm², quasi-permanent M = (40 + 0.3·10)·8²/8 = 344 kNm.
// The neutral axis from bw·x²/2 + (b − bw)·hf·(x − hf/2) = αe·As·(d − x) lies at x = 14.08 cm > hf, I = bw·x³/3 +
// (b − bw)·(x³ − (x − hf)³)/3 + αe·As·(d − x)², σc = M·x/I = −9.29 MN/m² > 0.45·20 = 9.00: not met. The rectangle as
// wide as the flange gave −8.62 (met). The steel with creep (φ 2.0, αe = 24.10) by the same T: σs = αe·M·(d − x)/I.
struct HandT {
    double x, i;
};

HandT CrackedTByHand(double b, double bw, double hf, double d, double alphaAs) {
    // 0.5·bw·x² + ((b − bw)·hf + αe·As)·x − ((b − bw)·hf²/2 + αe·As·d) = 0
    const double a2 = 0.5 * bw, a1 = (b - bw) * hf + alphaAs, a0 = -((b - bw) * hf * hf / 2.0 + alphaAs * d);
    const double x = (-a1 + std::sqrt(a1 * a1 - 4.0 * a2 * a0)) / (2.0 * a2);
    const double i =
        bw * x * x * x / 3.0 + (b - bw) * (x * x * x - std::pow(x - hf, 3)) / 3.0 + alphaAs * (d - x) * (d - x);
    return {x, i};
}

TEST_F(Stresses, CrackedTBeamCountsTheWebBelowTheFlange) {
    blk::QUERMATE.FCK = 20.0f;
    blk::QUERMATE.ECM = 24900.0f;
    const int r = blk::STEUERUNG.IPKT1(1) + 1;
    DesignPointRecord rec = ReadTransferRecord(r);
    rec.querArt = 2;
    std::fill(std::begin(rec.querWerte), std::end(rec.querWerte), 0.0f);
    rec.querWerte[0] = 100.0f; // flange width
    rec.querWerte[1] = 8.0f;   // flange thickness
    rec.querWerte[2] = 25.0f;  // web width
    rec.querWerte[3] = 62.0f;  // web below the flange
    rec.h = 70.0f;
    rec.d1 = 5.0f;
    rec.asUnten = 20.84f;
    WriteTransferRecord(r, rec);

    const double as = 20.84e-4, m = 0.344;
    const HandT c = CrackedTByHand(1.0, 0.25, 0.08, 0.65, 200000.0 / 24900.0 * as);
    EXPECT_NEAR(c.x, 0.1408, 0.0001);
    EXPECT_NEAR(-m * c.x / c.i, -9.29, 0.005);
    const HandT s = CrackedTByHand(1.0, 0.25, 0.08, 0.65, 200000.0 / (24900.0 / 3.0) * as);
    const double sigmaS = 200000.0 / (24900.0 / 3.0) * m * (0.65 - s.x) / s.i;

    float sc = 0.0f, ss = 0.0f;
    SPANNUNG_II(1, 2, 344.0f, 2.0f, sc, ss);
    EXPECT_NEAR(sc * 10.0f, -m * c.x / c.i, 0.01);
    EXPECT_NEAR(ss * 10.0f, sigmaS, 0.05);

    // The chapter marks it and notes it as a failed check.
    Moments([](int, float x, int, int mode) { return x > 2.5f && x < 3.5f && mode == 1 ? 344.0f : 0.0f; });
    blk::EXTREMWERTE.PKTART(1, 2)(6) = '1';
    blk::NACHWEISE.KOMBINATIONSART = 2;
    ClearFailedChecks();
    TRAVSPAN();
    const auto quasi = Lines(418);
    ASSERT_EQ(quasi.size(), 1u);
    EXPECT_EQ(quasi[0].values[2], "  -9.29  ");
    EXPECT_EQ(quasi[0].values[3], "   9.00  ");
    ASSERT_EQ(FailedChecks().size(), 1u);
    EXPECT_NE(FailedCheckLine(FailedChecks()[0]).find("9.29 > 9.00 MN/m²"), std::string::npos);
}

// Sections that are the same section in other dimensions give the same stresses, both signs, moments from a
// compression zone inside the flange to one deep in the web: a T-beam whose flange is as wide as its web is the
// rectangle; an I-section turned upside down under the opposite moment is the I-section (its bottom flange in
// compression under a hogging moment); a trapezoid with equal widths is the rectangle.
TEST_F(Stresses, SectionsOfTheSameShapeGiveTheSameStresses) {
    const int r = blk::STEUERUNG.IPKT1(1) + 1;
    const DesignPointRecord base = ReadTransferRecord(r);
    const auto stresses = [&](const DesignPointRecord &rec, float m) {
        WriteTransferRecord(r, rec);
        float sc = 0.0f, ss = 0.0f;
        SPANNUNG_II(1, 2, m, 2.0f, sc, ss);
        return std::pair<float, float>{sc, ss};
    };
    const auto section = [&](int kind, std::vector<float> q, float h, float d1, float d2, float asU, float asO) {
        DesignPointRecord rec = base;
        rec.querArt = static_cast<int16_t>(kind);
        std::fill(std::begin(rec.querWerte), std::end(rec.querWerte), 0.0f);
        std::copy(q.begin(), q.end(), rec.querWerte);
        rec.h = h;
        rec.d1 = d1;
        rec.d2 = d2;
        rec.asUnten = asU;
        rec.asOben = asO;
        return rec;
    };
    const auto same = [](std::pair<float, float> a, std::pair<float, float> b) {
        EXPECT_NEAR(a.first, b.first, 1e-3f * std::fabs(b.first));
        EXPECT_NEAR(a.second, b.second, 1e-3f * std::fabs(b.second));
    };
    for (const float as : {2.0f, 10.0f, 40.0f})
        for (const float m : {50.0f, 150.0f, 400.0f}) {
            SCOPED_TRACE(std::to_string(as) + " cm², " + std::to_string(m) + " kNm");
            const DesignPointRecord rect = section(1, {30.0f, 60.0f}, 60.0f, 5.0f, 4.0f, as, as);
            const DesignPointRecord tee = section(2, {30.0f, 8.0f, 30.0f, 40.0f, 12.0f}, 60.0f, 5.0f, 4.0f, as, as);
            const DesignPointRecord trap = section(5, {15.0f, 15.0f, 15.0f, 15.0f, 60.0f}, 60.0f, 5.0f, 4.0f, as, as);
            for (const float sign : {1.0f, -1.0f}) {
                const auto expected = stresses(rect, sign * m);
                same(stresses(tee, sign * m), expected);
                same(stresses(trap, sign * m), expected);
            }
            const DesignPointRecord eye =
                section(4, {80.0f, 10.0f, 5.0f, 20.0f, 30.0f, 50.0f, 12.0f, 8.0f}, 65.0f, 5.0f, 4.0f, as, 0.6f * as);
            const DesignPointRecord turned =
                section(4, {50.0f, 12.0f, 8.0f, 20.0f, 30.0f, 80.0f, 10.0f, 5.0f}, 65.0f, 4.0f, 5.0f, 0.6f * as, as);
            same(stresses(turned, -m), stresses(eye, m));
            same(stresses(turned, m), stresses(eye, -m));
        }
}

} // namespace

namespace {

// A span hogging everywhere with a point moment at 3 m: −100 kNm left of it, −150 kNm right of it, the two points
// just beside the jump at 2.999 and 3.001 m. Whichever side the extreme span moment was marked on (the mirrored beam
// marks the other), and when both are, the span shows one row pair with the larger side.
class StressesAtAMomentJump : public Stresses {
protected:
    StressesAtAMomentJump() {
        CloseAllUnits();
        Beam({{6.0f, {{0.0f, '2'}, {2.999f}, {3.001f}, {6.0f, '2'}}}});
        blk::EINGABE.AUFL(1).ART = blk::EINGABE.AUFL(2).ART = 3;
        WriteRecords(30.0f, 60.0f, 5.0f);
        for (int r = blk::STEUERUNG.IPKT1(1); r < blk::STEUERUNG.IPKT1(1) + 4; ++r) {
            DesignPointRecord rec = ReadTransferRecord(r);
            rec.asOben = rec.asUnten = 10.0f;
            WriteTransferRecord(r, rec);
        }
        blk::EXTREMWERTE.PKTART(1, 2)(7) = '4';
        blk::EXTREMWERTE.PKTART(1, 3)(7) = '5';
        Moments([](int, float x, int, int) { return x < 3.0f ? -100.0f : -150.0f; });
    }
};

} // namespace

TEST_F(StressesAtAMomentJump, BothSidesOfTheJumpInOneRowPair) {
    std::vector<std::vector<std::string>> shown;
    for (const auto &marks : {std::pair{'1', '0'}, std::pair{'0', '1'}, std::pair{'1', '1'}}) {
        SCOPED_TRACE(std::string(1, marks.first) + marks.second);
        lines.clear();
        blk::EXTREMWERTE.PKTART(1, 2)(6) = marks.first;
        blk::EXTREMWERTE.PKTART(1, 3)(6) = marks.second;
        TRAVSPAN();
        const auto rare = Lines(417), quasi = Lines(418);
        ASSERT_EQ(rare.size(), 1u);
        ASSERT_EQ(quasi.size(), 1u);
        EXPECT_EQ(rare[0].values[1], "-150.0000");
        shown.push_back(rare[0].values);
        shown.push_back(quasi[0].values);
    }
    EXPECT_EQ(shown[0], shown[2]);
    EXPECT_EQ(shown[0], shown[4]);
    EXPECT_EQ(shown[1], shown[5]);
}
