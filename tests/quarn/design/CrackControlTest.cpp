// Crack-width control (DIN 1045-1, 11.2) with hand values:
// - limiting diameter: the steel stress of the cracked section (hand values at the test), ds* from Table 20 and
//   raised by (133) for a small tension zone;
// - restraint, fct,eff 3.0, wk 0.3, ds 16: rectangle 30/60 web in bending (kc 0.4, k 0.8, ht 30, c 5): r = 0.48,
//   sigma_s(16) = 264 → As = 0.8·0.4·3.0·900/264 = 3.27 cm²; T-beam 100/15/30/45, top flange under M < 0:
//   kc = 0.9·(1 − 7.5/21.71) = 0.589 → As = 0.8·0.589·3.0·1500/264 = 8.03 cm².
// The library's own table and section functions answer unless a test puts a fake in their place.
#include "DesignFixture.h"

#include "quarn/design/AnalysisServices.h"
#include "quarn/design/CrackControl.h"
#include "quarn/design/CrackLibrary.h"
#include "quarn/base/DesignLibrary.h"
#include "quarn/design/LibraryBinding.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/FailedChecks.h"
#include "quarn/base/FileUnits.h"
#include "quarn/base/Stages.h"

#include <gtest/gtest.h>

#include <vector>

// A namespace of its own: the test programs compile their sources in batches.
namespace crack_control_test {

using namespace quarn;

namespace {

// What the fakes saw.
std::vector<double> g_seen;
int g_calls = 0;

class Cracks : public designtest::DesignFixture {
protected:
    Cracks() {
        g_seen.clear();
        g_calls = 0;
        auto &nw = blk::NACHWEISE;
        nw.RISSLAST = 1;
        nw.ZWANG = 1;
        nw.RISSKLASSE = 3;
        nw.WK = 0.3f;
        nw.FCTEFF = 3.0f;
        nw.STABDURCHMESSERGESCHAETZT = 16;
        nw.KCSTEG = nw.KCOBERGURT = nw.KCUNTERGURT = 1;
        blk::STEUERUNG.PROTRISSENACHWEIS = 1;
        Analysis().depthAt = [](float) { return 60.0f; };
        Seams().combinedSupportReaction = [](int, std::string_view, int) { return 0.0f; };
        Moment(100.0f);
    }
    ~Cracks() override {
        ResetAnalysis();
        ResetPetroxg();
    }
    void Moment(float m) {
        Analysis().mxLfk = [m](int, float, int, int, std::string &pattern, int &k) {
            pattern = "max";
            k = 1;
            return m;
        };
    }
    // One span with one point, the section of kind `kind` and covers d1 = d2 = cover.
    void Section(int kind, std::vector<float> dims, float h, float cover = 5.0f, float asReq = 10.0f) {
        CloseAllUnits();
        Beam({{5.0f, {{2.5f}}}});
        WriteRecords(30.0f, 60.0f, cover);
        DesignPointRecord r = Record(1, 1);
        r.querArt = static_cast<int16_t>(kind);
        dims.resize(9, 0.0f);
        std::copy(dims.begin(), dims.end(), r.querWerte);
        r.h = h;
        r.asUnten = r.asOben = asReq;
        WriteTransferRecord(blk::STEUERUNG.IPKT1(1), r);
    }
    static void FakeDesign(float as, float d) {
        static float s_as, s_d;
        s_as = as;
        s_d = d;
        Petroxg().BiegeCalc = [](const PXG_BiegeIn *in, PXG_BiegeOut *out) {
            g_seen.push_back(in->fyd);
            *out = {};
            out->As_u = out->As_o = s_as;
            out->d = s_d;
            return 0;
        };
    }
};

TEST_F(Cracks, StrainRatioAtThePartsCentroid) {
    // T-beam 100/15/30/45, top flange under a hogging moment, x/h = 1 − 21.71/60: 1 − 7.5/21.71.
    const std::array<float, 8> tBeam{100, 15, 30, 45, 0, 0, 0, 0};
    EXPECT_NEAR(DEHNUNGSCHWERACHSE_DIN1045_1(2, 1.0f - 21.71f / 60.0f, tBeam, -100.0f, 1, 1), 0.6546f, 1e-3);
    // A rectangle's web in bending: its centroid lies on the neutral axis.
    const std::array<float, 8> rect{30, 60, 0, 0, 0, 0, 0, 0};
    EXPECT_NEAR(DEHNUNGSCHWERACHSE_DIN1045_1(1, 0.5f, rect, 100.0f, 3, 1), 0.0f, 1e-6);
    // Central restraint: 1.0 without asking the library.
    Petroxg().CalcQUER_FLAECHEN = [](int, const double *, double *, double *, double *, double *, double *, double *,
                                     double *) {
        ++g_calls;
        return 0;
    };
    EXPECT_EQ(DEHNUNGSCHWERACHSE_DIN1045_1(2, 0.5f, tBeam, -100.0f, 1, 2), 1.0f);
    EXPECT_EQ(g_calls, 0);
}

TEST_F(Cracks, LibraryWrappersPassTheirOwnValues) {
    Petroxg().CalcZUGFLAECHE_I = [](int code, int, const double *dims, double, int, int, double *a, double *h,
                                    double *r) {
        g_seen = {double(code), dims[0], dims[1], *a};
        *a = 1.0;
        *h = 2.0;
        *r = 3.0;
        return 0;
    };
    float area = 750.0f, height = 0.0f, rel = 0.0f;
    ZUGFLAECHE_I_DIN1045_1(1, {30, 60, 0, 0, 0, 0, 0, 0}, 10.0f, 3, 1, area, height, rel);
    EXPECT_EQ(g_seen, (std::vector<double>{3.0, 0.0, 30.0, 750.0})); // code 3, dimensions from entry 1
    EXPECT_EQ(area, 1.0f);
    EXPECT_EQ(height, 2.0f);
    EXPECT_EQ(rel, 3.0f);
    const float eps = 1.0f, fyd = 434.8f, epsYd = 2.174f;
    EXPECT_NEAR(STAHL_SPANNUNG_DIN1045_1(eps, fyd, epsYd), 434.8f / 2.174f, 0.01f);
    EXPECT_EQ(eps, 1.0f);
    EXPECT_EQ(fyd, 434.8f);
    // Two table calls in a row: each passes its own stress and gets its own diameter.
    float s1 = 240.0f, t1 = 0.0f, s2 = 160.0f, t2 = 0.0f;
    ZWANG_TABELLE_LIM_DS_DIN1045_1(1, 3, s1, t1);
    ZWANG_TABELLE_LIM_DS_DIN1045_1(1, 3, s2, t2);
    EXPECT_EQ(t1, 19.0f);
    EXPECT_GT(t2, t1);
    EXPECT_EQ(s2, 160.0f);
}

TEST_F(Cracks, LimitingDiameterFromTheCrackedSteelStress) {
    // Rectangle 30/60, d = 55 cm, As = 10 cm², M = 100 kNm, Ecm 28300, Es 200000 (DIN 1045-1, 11.2.4):
    //   φ 0: αe = 7.067, ρ = 10/1650, ξ = −αeρ + √((αeρ)² + 2αeρ) = 0.2530, z = d(1 − ξ/3) = 50.36 cm,
    //        σs = M/(z As) = 198.56 MN/m²; (133): F = 198.56·10·1e-4/(4·0.05·0.30·3.0) = 1.103;
    //   φ 2.5: αe = 24.73, ξ = 0.4178, z = 47.34 cm, σs = 211.24 MN/m².
    // T-beam 100/15/30/45 under −100 kNm, top steel 10 cm²: the compression zone in the 30 cm web gives the same
    // 198.56; the tension zone is the 100 cm flange: F = 0.331, so the limit is ds* (the web's 30 cm gave 1.103).
    // fct,eff 3.2: F at least fct,eff / fct,0 = 1.067. fct,eff 2.0 (DIN 1045-1 (133), EN 1992-1-1 NA(DE) (7.7.1DE)):
    // ds = ds*·max(σs·As/(4(h − d)·b·fct,0); fct,eff/fct,0) lowers the limit as well: the T-beam's flange gives
    // max(0.331; 0.667) = 0.667, the rectangle keeps 1.103. By hand at 198.56 MN/m² (wk 0.3, Table 20 between 160 and
    // 200 MN/m²): ds* = 42 − 15·38.56/40 = 27.54 mm, so 27.54·0.667 = 18.4 → 18 mm (27 when the factor only raised).
    blk::QUERMATE.ECM = 28300.0f;
    struct Case {
        const char *name;
        int kind;
        std::vector<float> dims;
        float m, phi, fctEff, sigma, factor;
    };
    const Case cases[] = {
        {"rectangle", 1, {30, 60}, 100.0f, 0.0f, 3.0f, 198.56f, 1.1033f},
        {"rectangle with creep", 1, {30, 60}, 100.0f, 2.5f, 3.0f, 211.24f, 211.24f / 198.56f * 1.1033f},
        {"T-beam hogging", 2, {100, 15, 30, 45}, -100.0f, 0.0f, 3.0f, 198.56f, 1.0f},
        {"T-beam hogging, fct,eff 3.2", 2, {100, 15, 30, 45}, -100.0f, 0.0f, 3.2f, 198.56f, 3.2f / 3.0f},
        {"T-beam hogging, fct,eff 2.0", 2, {100, 15, 30, 45}, -100.0f, 0.0f, 2.0f, 198.56f, 2.0f / 3.0f},
        {"rectangle, fct,eff 2.0", 1, {30, 60}, 100.0f, 0.0f, 2.0f, 198.56f, 1.1033f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Section(c.kind, c.dims, 60.0f);
        Moment(c.m);
        blk::NACHWEISE.PHI = c.phi;
        blk::NACHWEISE.FCTEFF = c.fctEff;
        FakeDesign(4.8f, 55.0f);
        const LimitingDiameter ld = ERMITTLE_MIN_DS(1, 1, 2);
        EXPECT_EQ(ld.mSd, c.m);
        EXPECT_NEAR(ld.sigmaS, c.sigma, 0.02f);
        float sigma = c.sigma, table = 0.0f;
        ZWANG_TABELLE_LIM_DS_DIN1045_1(1, 3, sigma, table);
        EXPECT_EQ(ld.limDs, static_cast<int>(table * c.factor + 1e-3f)) << table;
        if (c.fctEff == 2.0f && c.kind == 2) {
            EXPECT_NEAR(table, 27.54f, 0.01f);
            EXPECT_EQ(ld.limDs, 18);
        }
        EXPECT_EQ(g_seen.back(), 500.0f); // the design runs with fyk
    }
    // Without tension steel the stress comes from the design's strain, at most fyd = 500/1.15.
    Section(1, {30, 60}, 60.0f, 5.0f, 0.0f);
    Moment(100.0f);
    FakeDesign(4.8f, 55.0f);
    EXPECT_NEAR(ERMITTLE_MIN_DS(1, 1, 2).sigmaS, 1.0f, 0.01f);
    blk::NACHWEISE.RISSLAST = 0;
    EXPECT_EQ(ERMITTLE_MIN_DS(1, 1, 1).limDs, 0);
}

// The limiting diameter by the table and fct,0 of the position's code; a SIA 262 position follows DIN 1045-1.
// Rectangle 30/60, d1 = d2 = 8 cm (d = 52 cm), top steel 9.40 cm², M = −115 kNm, Ecm 28300, fct,eff 2.2 MN/m²:
//   αe = 7.067, ρ = 9.40/1560, ξ = 0.25234, z = 47.626 cm, σs = 115/(0.47626·9.40e-4) = 256.88 MN/m².
//   DIN 1045-1 (Table 20, 240/280 MN/m² → 19/14 mm; (133), fct,0 3.0): ds* = 19 − 5·16.88/40 = 16.89 mm,
//     F = max(256.88·9.40e-4/(4·0.08·0.30·3.0); 2.2/3.0) = 0.8384 → 14.16 → 14 mm.
//   DIN EN 1992-1-1 NA(DE) (Table 7.2DE, ds* = wk·3.48e6/σs², 240/280 → 18/13 mm; (7.7.1DE), fct,0 2.9):
//     ds* = 18 − 5·16.88/40 = 15.89 mm, F = max(256.88·9.40e-4/(4·0.08·0.30·2.9); 2.2/2.9) = 0.8673 → 13.78 → 13 mm,
//     below the chosen 14 mm.
TEST_F(Cracks, LimitingDiameterByTheTableOfThePositionsCode) {
    struct Case {
        int variant, limDs;
    };
    const Case cases[] = {{1, 14}, {2, 13}, {3, 14}};
    blk::QUERMATE.ECM = 28300.0f;
    blk::NACHWEISE.PHI = 0.0f;
    blk::NACHWEISE.FCTEFF = 2.2f;
    blk::NACHWEISE.STABDURCHMESSERGESCHAETZT = 14;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.variant);
        blk::LASTSTEU.NORMVAR = c.variant;
        Section(1, {30, 60}, 60.0f, 8.0f, 9.40f);
        Moment(-115.0f);
        FakeDesign(9.40f, 52.0f);
        const LimitingDiameter ld = ERMITTLE_MIN_DS(1, 1, 2);
        EXPECT_NEAR(ld.sigmaS, 256.88f, 0.02f);
        EXPECT_EQ(ld.limDs, c.limDs);
    }
}

TEST_F(Cracks, SpanPointsCheckTheSideInTension) {
    // A span hogging throughout: largest quasi-permanent moment −16.76, smallest −33.61 kNm; the row takes −33.61,
    // whose larger stress gives the smaller diameter.
    Section(1, {30, 60}, 60.0f);
    blk::QUERMATE.ECM = 28300.0f;
    FakeDesign(4.8f, 55.0f);
    Analysis().mxLfk = [](int, float, int, int mode, std::string &pattern, int &k) {
        pattern = "max";
        k = 1;
        return mode == 1 ? -16.76f : -33.61f;
    };
    const LimitingDiameter ld = ERMITTLE_MIN_DS(1, 1, 1);
    EXPECT_EQ(ld.mSd, -33.61f);
    EXPECT_NEAR(ld.sigmaS, 198.56f * 33.61f / 100.0f, 0.02f);
}

TEST_F(Cracks, RestraintReinforcementOfWebAndFlanges) {
    // Rectangle 30/60 in bending: the web only.
    Section(1, {30, 60}, 60.0f);
    RestraintAreas a = ERMITTLE_MIN_AS(1, 1, 1);
    EXPECT_NEAR(a.web, 0.8f * 0.4f * 0.3f * 900.0f / 26.4f, 0.01f);
    EXPECT_NEAR(a.web, 3.27f, 0.01f);
    EXPECT_EQ(a.top, 0.0f);
    EXPECT_EQ(a.bottom, 0.0f);
    // T-beam, top flange under a hogging moment.
    Section(2, {100, 15, 30, 45}, 60.0f);
    Moment(-100.0f);
    a = ERMITTLE_MIN_AS(1, 1, 1);
    EXPECT_NEAR(a.top, 0.8f * 0.9f * 0.6546f * 0.3f * 1500.0f / 26.4f, 0.02f);
    EXPECT_NEAR(a.top, 8.03f, 0.02f);
    // Central restraint of the 15 cm flange, cover 3: r = 0.8·1·15/12 = 1.0 raises f; with hydration 0.5·fctm.
    blk::NACHWEISE.KCOBERGURT = 2;
    const float central = ERMITTLE_MIN_AS(1, 1, 1).top;
    blk::NACHWEISE.OBERGURTHYDRATATION = 1;
    const float hydration = ERMITTLE_MIN_AS(1, 1, 1).top;
    EXPECT_GT(central, 0.0f);
    EXPECT_LT(hydration, central);
    // Nothing without restraint.
    blk::NACHWEISE.ZWANG = 0;
    a = ERMITTLE_MIN_AS(1, 1, 1);
    EXPECT_EQ(a.web + a.top + a.bottom, 0.0f);
}

// Restraint of the rectangle's web (kc 0.4, k 0.8, fct,eff 3.0, wk 0.3, ds 16) by the position's code:
//   DIN 1045-1 (and SIA 262, which follows it): ds* = 16·3.0/3.0 = 16 mm, Table 20 → σs = 240 + 40·3/5 = 264 MN/m²,
//     As = 0.8·0.4·0.3·900/26.4 = 3.27 cm²;
//   DIN EN 1992-1-1 NA(DE) (7.6DE): ds* = 16·2.9/3.0 = 15.47 mm, Table 7.2DE (240/280 → 18/13 mm) →
//     σs = 240 + 40·2.533/5 = 260.27 MN/m², As = 0.8·0.4·0.3·900/26.027 = 3.32 cm².
TEST_F(Cracks, RestraintReinforcementByTheTableOfThePositionsCode) {
    struct Case {
        int variant;
        float web;
    };
    for (const Case c : {Case{1, 3.273f}, Case{2, 3.320f}, Case{3, 3.273f}}) {
        SCOPED_TRACE(c.variant);
        blk::LASTSTEU.NORMVAR = c.variant;
        Section(1, {30, 60}, 60.0f);
        EXPECT_NEAR(ERMITTLE_MIN_AS(1, 1, 1).web, c.web, 0.002f);
    }
}

TEST_F(Cracks, CentralRestraintOfAThinFlangeRaisesTheStrength) {
    // A 20 cm flange (T-beam 100/20/30/40), cover 3, central: kc 1, k 0.8, ht 20: r = 0.8·20/12 = 1.333,
    // ds* = 16·3.0/(3.0·1.333) = 12 → sigma_s 306.7 → As = 0.8·1·0.3·2000/30.67.
    Section(2, {100, 20, 30, 40}, 60.0f, 3.0f);
    blk::NACHWEISE.KCOBERGURT = 2;
    EXPECT_NEAR(ERMITTLE_MIN_AS(1, 1, 1).top, 0.8f * 0.3f * 2000.0f / 30.667f, 0.02f);
}

TEST_F(Cracks, EachFlangeUsesTheHeightOfItsOwnTensionZone) {
    // I-section with flanges of 10 (top) and 25 cm (bottom), both under central restraint (kc 1, k 0.8, cover 5);
    // the fake answers each part's tension height as 100 + part: r = 0.8·(100 + part)/20 and ds_t = 16/r.
    Section(4, {60, 10, 0, 20, 40, 60, 25, 0}, 75.0f);
    blk::NACHWEISE.KCOBERGURT = blk::NACHWEISE.KCUNTERGURT = 2;
    Petroxg().CalcZUGFLAECHE_I = [](int, int, const double *, double, int part, int, double *a, double *h, double *r) {
        *a = 600.0;
        *h = 100.0 + part;
        *r = 0.5;
        return 0;
    };
    Petroxg().CalcZWANG_TABELLE_LIM_DS = [](int, int, int, int, double *s, double *t) {
        g_seen.push_back(*t);
        *s = 200.0;
        return 0;
    };
    ERMITTLE_MIN_AS(1, 1, 1);
    ASSERT_EQ(g_seen.size(), 3u); // web, top flange, bottom flange
    EXPECT_NEAR(g_seen[1], 16.0 / (0.8 * 101.0 / 20.0), 1e-3);
    EXPECT_NEAR(g_seen[2], 16.0 / (0.8 * 102.0 / 20.0), 1e-3);
}

TEST_F(Cracks, SizeFactorByThicknessAndCrackWidth) {
    // Central restraint of the web of rectangles 30 wide: t = min(b, h); the fake table gives 200 MN/m², the fake
    // tension zone the whole part, so As = k·1·0.3·A/20.
    Petroxg().CalcZUGFLAECHE_I = [](int, int, const double *, double, int, int, double *, double *h, double *r) {
        *h = 1.0;
        *r = 0.0;
        return 0;
    };
    Petroxg().CalcZWANG_TABELLE_LIM_DS = [](int, int, int, int, double *s, double *) {
        *s = 200.0;
        return 0;
    };
    blk::NACHWEISE.KCSTEG = 2;
    struct Case {
        float h, wk, k;
    };
    for (const Case c : {Case{30, 0.3f, 0.8f}, Case{55, 0.3f, 0.65f}, Case{80, 0.3f, 0.5f}, Case{100, 0.3f, 0.5f},
                         Case{55, 0.2f, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << c.h << " / " << c.wk);
        g_calls = 0;
        Section(1, {c.h + 10.0f, c.h}, c.h); // the thinner dimension is h
        blk::NACHWEISE.WK = c.wk;
        // QUER_FLAECHEN gives the web area b·h; the fake left it as passed.
        EXPECT_NEAR(ERMITTLE_MIN_AS(1, 1, 1).web, c.k * 0.3f * (c.h + 10.0f) * c.h / 20.0f, 1e-3f * c.h * c.h);
    }
}

// The chapter over a beam of two spans: support rows for the interior support, span rows for marked points.
class CrackChapter : public Cracks {
protected:
    CrackChapter() {
        Beam({{5.0f, {{0.0f, '2'}, {2.5f}, {5.0f, '2'}}}, {4.0f, {{0.0f, '2'}, {4.0f, '2'}}}});
        WriteRecords();
        for (int r = blk::STEUERUNG.IPKT1(1); r < blk::STEUERUNG.IPKT1(1) + 5; ++r) {
            DesignPointRecord rec = ReadTransferRecord(r);
            rec.asOben = rec.asUnten = 10.0f;
            WriteTransferRecord(r, rec);
        }
        blk::EXTREMWERTE.PKTART(1, 2)(6) = '1';
        auto &st = blk::STEUERUNG;
        st.IPKTAUF3(1) = 1;
        st.IPKTAUF2(1) = 3;
        st.IPKTAUF3(2) = 1;
        st.IPKTAUF2(2) = 2;
        blk::LASTSTEU.NORMVAR = 3;
        for (int s = 1; s <= 3; ++s)
            blk::EINGABE.AUFL(s).ART = 3; // indirect supports: no rounding over the support width
        FakeDesign(4.8f, 55.0f);
        // Hogging at the interior support, −50 left and −60 right of it, sagging in the span.
        Analysis().mxLfk = [](int span, float x, int, int, std::string &pattern, int &k) {
            pattern = "max";
            k = 1;
            if (x > 0.1f && x < 3.9f)
                return 80.0f;
            return span == 1 ? -50.0f : -60.0f;
        };
        blk::NACHWEISE.ZWANG = 0;
    }
};

TEST_F(CrackChapter, InteriorSupportShowsTheSmallerMomentOfEqualDiametersAndSpanPointsFollow) {
    TRAVRISS();
    EXPECT_EQ(Ids(), (std::vector<int>{391, 392, 393, 395, 394, 394, 394, 396, 397, 398, 399, 400}));
    const auto support = Lines(399);
    ASSERT_EQ(support.size(), 1u);
    EXPECT_EQ(support[0].values[0], "B");
    EXPECT_EQ(support[0].values[1], "-60.0000");
    EXPECT_EQ(support[0].values[4], "irrelevant"); // restraint not examined
    const auto span = Lines(400);
    ASSERT_EQ(span.size(), 1u);
    EXPECT_EQ(span[0].values[0], "1");
    EXPECT_EQ(span[0].values[1], "80.0000");
}

// A limiting diameter below the chosen bar diameter is a failed check, noted with its first place and both
// diameters and marked on its row; the same diameter is no failure.
TEST_F(CrackChapter, LimitingDiameterBelowTheChosenOneIsSaid) {
    blk::NACHWEISE.STABDURCHMESSERGESCHAETZT = 1;
    TRAVRISS();
    const int limB = std::stoi(Lines(399).at(0).values[3]), limSpan = std::stoi(Lines(400).at(0).values[3]);
    const int chosen = std::max(limB, limSpan);
    EXPECT_TRUE(FailedChecks().empty());

    ClearFailedChecks();
    lines.clear();
    blk::NACHWEISE.STABDURCHMESSERGESCHAETZT = chosen;
    TRAVRISS();
    EXPECT_TRUE(FailedChecks().empty()) << "lim ds equal to ds passes";
    EXPECT_EQ(Lines(399).at(0).footnote, "");

    ClearFailedChecks();
    lines.clear();
    blk::NACHWEISE.STABDURCHMESSERGESCHAETZT = chosen + 1;
    TRAVRISS();
    ASSERT_EQ(FailedChecks().size(), 1u);
    const FailedCheck &c = FailedChecks()[0];
    EXPECT_EQ(c.place, "Stütze B");
    EXPECT_EQ(c.detail, "lim ds = " + std::to_string(limB) + " mm < ds = " + std::to_string(chosen + 1) + " mm");
    EXPECT_EQ(c.count, 1 + (limSpan <= chosen ? 1 : 0));
    // The chapter's position is a SIA 262 one: the check follows DIN 1045-1 and says so.
    EXPECT_EQ(c.kind, "Grenzdurchmesser lim ds kleiner als der gewählte Stabdurchmesser (nach DIN 1045-1)");
    EXPECT_EQ(Lines(399).at(0).footnote, " " + c.kind + ": " + c.detail);
    EXPECT_EQ(Lines(391).at(0).values.at(0), "DIN 1045-1");
}

TEST_F(CrackChapter, EndSupportsWithARotationalSpringGetRowsAndNothingRunsWhenSwitchedOff) {
    blk::STEUERUNG.CMY(1) = 1000.0f;
    TRAVRISS();
    const auto support = Lines(399);
    ASSERT_EQ(support.size(), 2u);
    EXPECT_EQ(support[0].values[0], "A");
    lines.clear();
    blk::NACHWEISE.RISSLAST = 0;
    TRAVRISS();
    EXPECT_TRUE(lines.empty()); // neither loads nor restraint
    blk::NACHWEISE.RISSLAST = 1;
    blk::STEUERUNG.PROTRISSENACHWEIS = 0;
    TRAVRISS();
    EXPECT_TRUE(lines.empty());
}

} // namespace

// A span hogging everywhere with a point moment at 2.5 m (−20 kNm left, −35 kNm right, points at 2.499 and
// 2.501 m): whichever side the extreme span moment was marked on, and when both are, one span row with the side
// that gives the smaller diameter.
TEST_F(Cracks, BothSidesOfAMomentJumpInOneSpanRow) {
    CloseAllUnits();
    Beam({{5.0f, {{2.499f}, {2.501f}}}});
    WriteRecords(30.0f, 60.0f, 5.0f);
    for (int r = blk::STEUERUNG.IPKT1(1); r < blk::STEUERUNG.IPKT1(1) + 2; ++r) {
        DesignPointRecord rec = ReadTransferRecord(r);
        rec.asOben = rec.asUnten = 4.8f;
        WriteTransferRecord(r, rec);
    }
    blk::QUERMATE.ECM = 28300.0f;
    FakeDesign(4.8f, 55.0f);
    blk::EXTREMWERTE.PKTART(1, 1)(7) = '4';
    blk::EXTREMWERTE.PKTART(1, 2)(7) = '5';
    Analysis().mxLfk = [](int, float x, int, int, std::string &pattern, int &k) {
        pattern = "max";
        k = 1;
        return x < 2.5f ? -20.0f : -35.0f;
    };
    std::vector<std::vector<std::string>> rows;
    for (const auto &marks : {std::pair{'1', '0'}, std::pair{'0', '1'}, std::pair{'1', '1'}}) {
        SCOPED_TRACE(std::string(1, marks.first) + marks.second);
        lines.clear();
        blk::EXTREMWERTE.PKTART(1, 1)(6) = marks.first;
        blk::EXTREMWERTE.PKTART(1, 2)(6) = marks.second;
        TRAVRISS();
        const auto span = Lines(400);
        ASSERT_EQ(span.size(), 1u);
        rows.push_back(span[0].values);
    }
    EXPECT_EQ(rows[0], rows[1]);
    EXPECT_EQ(rows[0], rows[2]);
    EXPECT_EQ(rows[0].at(1).substr(0, 3), "-35");
}

} // namespace crack_control_test
