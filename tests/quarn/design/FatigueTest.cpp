// Fatigue of steel and concrete (DIN 1045-1, 10.8; EN 1992-1-1, 6.8).
//
// Oracles: cracked rectangle 30/60, d 55 cm, As 10 cm², n = 10: x = −A + √(A² + 2 n As d / b) with A = n As / b
// = 16.10 cm; σc = M / ((d − x/3) x b / 2): 150 kNm → 12.51 MN/m², 130 kNm → 10.84 MN/m²; fck 30, fcd 17.0,
// t0 28 d: βcc = 1.0, fcd,fat = (1 − 30/250) · 17.0 = 14.96 MN/m². Links: θ 39.8°, √tan θ = 0.9125 (π as 3.14),
// z = d − 2 (d1 − 0.5) = 46 cm; Δσs = ΔV √tan θ / (z asw). Strut stress V (cot θ + tan θ) / (bw z). Tolerances
// 0.01 in the last shown decimal.
#include "DesignFixture.h"

#include "quarn/design/Fatigue.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/FailedChecks.h"
#include "quarn/base/FileUnits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace quarn;
using namespace designtest;

namespace {

class FatigueCheck : public DesignFixture {
protected:
    FatigueCheck() {
        auto &eb = blk::EXPOBRAND;
        eb.T0 = 28;
        eb.DGS = 70.0f;
        eb.NEINWERM = 1;
        eb.EINWERM(1) = 2;
        blk::STEUERUNG.PROTERMUEDUNG = 1;
        blk::LASTSTEU.NORMVAR = 1;
        // Combination 1 of kind 4 holds load case 3 of action 2 (category 1, ψ1 0.5) with 0.5.
        auto &kt = blk::KOMBTAB;
        kt.ART(1) = 4;
        kt.ANZ(1) = 1;
        kt.LF(1, 1) = 3;
        kt.KSI(1, 1) = 0.5f;
        blk::EINWIRKUNG.LFEINW(3) = 2;
        blk::EINWIRKUNG.KATEGORIE(2) = 1;
        blk::STEUERUNG.PSI1(1) = 0.5f;
        // The variants come from the walk below.
        Seams().variantExtremes = nullptr;
        Seams().nextVariant = [this](int n, int, int, int, int, float &m, float &v, float &t, int &k, std::string &) {
            t = 0.0f;
            if (n > 2)
                return 1;
            k = 1;
            m = n == 1 ? mMax : mMin;
            v = n == 1 ? vMax : vMin;
            return 0;
        };
    }
    void Point(float asUnten, float asw = 0.0f, float theta = 39.8f) {
        Beam({{5.0f, {{2.5f}}}});
        WriteRecords();
        DesignPointRecord r = Record(1, 1);
        r.asUnten = asUnten;
        r.asw = asw;
        r.theta = theta;
        WriteTransferRecord(blk::STEUERUNG.IPKT1(1), r);
    }
    // A span of 5 m with its two supports and the point of its extreme moment at 2.5 m.
    void SpanWithSupports() {
        Beam({{5.0f, {{0.0f, '2'}, {2.5f}, {5.0f, '2'}}}});
        blk::EXTREMWERTE.PKTART(1, 2)(6) = '1';
        auto &st = blk::STEUERUNG;
        st.IPKTAUF3(1) = 1;
        st.IPKTAUF2(1) = 3;
        WriteRecords();
    }
    // A gross area of 0 stops every raise at once: the values of the first pass stay.
    void NoRaising() {
        Seams().sectionAtPoint = [](int, int) {
            QuerAnStelle q;
            q.kind = 1;
            q.dims[0] = 30.0f;
            q.dims[1] = 60.0f;
            q.h = 60.0f;
            return q;
        };
    }
    float mMax = 150.0f, mMin = 130.0f, vMax = 120.0f, vMin = 100.0f;
};

} // namespace

TEST_F(FatigueCheck, BetaCC) {
    EXPECT_NEAR(BetaCC(28), 1.0f, 1e-6f);
    EXPECT_NEAR(BetaCC(7), std::exp(0.2f * (1.0f - 2.0f)), 1e-5f); // 0.819
    EXPECT_NEAR(BetaCC(7), 0.819f, 0.001f);
    EXPECT_NEAR(BetaCC(365), 1.156f, 0.001f);
}

TEST_F(FatigueCheck, BetonUnterBiegungWirdErhoeht) {
    Point(10.0f);
    // First pass by hand: x 16.10, σc 12.51 / 10.84 MN/m², ratios 0.836 / 0.725 > 0.5 + 0.45 · 0.725 = 0.826.
    const BendingFatigue r = ERMUEDUNG_NACHWEISB(1, 1);
    EXPECT_EQ(r.raised, 1);
    EXPECT_EQ(r.concrete, 0);
    EXPECT_EQ(r.steel, 0);
    EXPECT_GT(r.as, 10.0f);
    EXPECT_LT(r.as, 11.0f); // a few 1 % steps
    EXPECT_NEAR(Record(1, 1).asUnten, r.as, 1e-5f);
    EXPECT_NEAR(r.fcdFat * 10.0f, 14.96f, 0.01f);
}

// DIN 1045-1's fatigue takes DIN 1045-1's fcd = 0.85·fck/γc for every code that follows it (SIA 262 too):
// C25/30, t0 28 d: fcd,fat = (1 − 25/250)·0.85·25/1.5 = 12.75 MN/m² in bending (10.8.4 (4)) and 0.75 of it,
// 9.56 MN/m², for the strut (EN 1992-1-1, 6.8.7 (2)); SIA 262's ηfc·fck/γc would give 15.00 and 11.25.
TEST_F(FatigueCheck, FcdFatNachDerMethodeDerNorm) {
    for (const int variant : {1, 2, 3}) {
        CloseAllUnits();
        blk::LASTSTEU.NORMVAR = variant;
        blk::QUERMATE.FCK = 25.0f;
        Point(10.0f, 6.0f);
        NoRaising();
        EXPECT_NEAR(ERMUEDUNG_NACHWEISB(1, 1).fcdFat * 10.0f, 12.75f, 0.01f) << variant;
        EXPECT_NEAR(ERMUEDUNG_NACHWEISQ(1, 1, 0).fcdFat * 10.0f, 9.56f, 0.01f) << variant;
    }
}

TEST_F(FatigueCheck, ErsterDurchgangVonHand) {
    Point(10.0f);
    blk::EXPOBRAND.T0 = 28;
    mMax = 150.0f;
    mMin = 130.0f;
    NoRaising();
    const BendingFatigue r = ERMUEDUNG_NACHWEISB(1, 1);
    EXPECT_NEAR(r.sigmaMax * 10.0f, 12.51f, 0.01f);
    EXPECT_NEAR(r.sigmaMin * 10.0f, 10.84f, 0.01f);
    EXPECT_NEAR(r.ratioMax, 0.836f, 0.001f);
    EXPECT_NEAR(r.ratioMin, 0.725f, 0.001f);
    EXPECT_EQ(r.concrete, 1);
    EXPECT_FLOAT_EQ(Record(1, 1).asUnten, 10.0f); // still failing: unchanged
}

TEST_F(FatigueCheck, ObergrenzeGiltFuerDasGroessereVerhaeltnis) {
    // Ratios 0.903 and 0.900 pass 0.5 + 0.45 · 0.900 = 0.905 but not the cap 0.9.
    Point(10.0f);
    const float sigmaPerKnm = 12.51f / 150.0f; // MN/m² per kNm at As 10 cm²
    mMax = 0.903f * 14.96f / sigmaPerKnm;
    mMin = 0.900f * 14.96f / sigmaPerKnm;
    NoRaising();
    const BendingFatigue r = ERMUEDUNG_NACHWEISB(1, 1);
    EXPECT_NEAR(r.ratioMax, 0.903f, 0.002f);
    EXPECT_EQ(r.concrete, 1);
}

TEST_F(FatigueCheck, StahlSchwingbreite) {
    // ΔM 20 kNm, dGs 70: As,req = 100 · 20 / (7 · (55 − 16.10/3)) = 5.76 cm² < 10.
    Point(10.0f);
    mMax = 20.0f;
    mMin = 0.0f;
    const BendingFatigue r = ERMUEDUNG_NACHWEISB(1, 1);
    EXPECT_EQ(r.steel, 0);
    EXPECT_EQ(r.raised, 0);
}

TEST_F(FatigueCheck, ObneZugbewehrungNullen) {
    Point(0.0f);
    const BendingFatigue r = ERMUEDUNG_NACHWEISB(1, 1);
    EXPECT_FLOAT_EQ(r.sigmaMax, 0.0f);
    EXPECT_FLOAT_EQ(r.ratioMax, 0.0f);
}

TEST_F(FatigueCheck, BuegelSchwingbreite) {
    Point(10.0f, 6.0f);
    const ShearFatigue ok = ERMUEDUNG_NACHWEISQ(1, 1, 0);
    EXPECT_EQ(ok.steel, 0);
    EXPECT_EQ(ok.raised, 0);
    EXPECT_NEAR(ok.strutMax * 10.0f, 1.77f, 0.01f);
    EXPECT_NEAR(ok.strutMin * 10.0f, 1.47f, 0.01f);
    EXPECT_NEAR(ok.fcdFat * 10.0f, 11.22f, 0.01f);
    EXPECT_NEAR(ok.ratioMax, 0.158f, 0.001f);
    EXPECT_NEAR(ok.ratioMin, 0.131f, 0.001f);
    EXPECT_FLOAT_EQ(Record(1, 1).asw, 6.0f);

    CloseAllUnits();
    Point(10.0f, 5.0f); // 79.3 N/mm² > 70: 13 raises
    const ShearFatigue raised = ERMUEDUNG_NACHWEISQ(1, 1, 0);
    EXPECT_EQ(raised.raised, 1);
    EXPECT_NEAR(raised.asw, 5.0f * std::pow(1.01f, 13.0f), 0.001f);
    EXPECT_NEAR(Record(1, 1).asw, 5.69f, 0.005f);
}

TEST_F(FatigueCheck, OhneBuegelUndGegenlaeufig) {
    Point(16.5f, 0.0f);
    vMax = 60.0f;
    vMin = -40.0f;
    // VRd,ct = 0.15/1.5 · 1.603 · (100 · 0.00917 · 30)^(1/3) · 0.30 · 0.55 · 1000 = 79.5 kN (ρl = 16.5 / 1800).
    const ShearFatigue r = ERMUEDUNG_NACHWEISQ(1, 1, 0);
    const float vrdct = 0.1f * (1.0f + std::sqrt(200.0f / 550.0f)) * std::cbrt(100.0f * 16.5f / 1800.0f * 30.0f) *
                        0.3f * 0.55f * 1000.0f;
    EXPECT_NEAR(r.ratioMax, 60.0f / vrdct, 0.001f);
    EXPECT_NEAR(r.ratioMin, 40.0f / vrdct, 0.001f);
    EXPECT_EQ(r.concrete, r.ratioMax > 0.5f - r.ratioMin ? 1 : 0);
    EXPECT_EQ(r.concrete, 1);
}

TEST_F(FatigueCheck, ErmuedungskombinationenUndListe) {
    EXPECT_EQ(ISTLASTKOMB4ERMUEDUNG(1), 1);
    blk::KOMBTAB.KSI(1, 1) = 0.5011f;
    EXPECT_EQ(ISTLASTKOMB4ERMUEDUNG(1), 0);
    blk::KOMBTAB.KSI(1, 1) = 0.5009f;
    EXPECT_EQ(ISTLASTKOMB4ERMUEDUNG(1), 1);
    blk::KOMBTAB.ART(1) = 3;
    EXPECT_EQ(ISTLASTKOMB4ERMUEDUNG(1), 0);
    blk::KOMBTAB.ART(1) = 4;
    blk::EXPOBRAND.NEINWERM = 0;
    EXPECT_EQ(ISTLASTKOMB4ERMUEDUNG(1), 0);
    // No fatigue combination: extremes 0.
    float a, b, c, d;
    ERMUEDUNG_SCHNITTGR(1, 1, a, b, c, d);
    EXPECT_FLOAT_EQ(a, 0.0f);
    EXPECT_FLOAT_EQ(d, 0.0f);
}

TEST_F(FatigueCheck, KapitelMitListeUndMethode) {
    SpanWithSupports();
    blk::EXPOBRAND.NEINWERM = 3;
    blk::EXPOBRAND.EINWERM(1) = 1;
    blk::EXPOBRAND.EINWERM(2) = 2;
    blk::EXPOBRAND.EINWERM(3) = 10;
    mMax = 20.0f;
    mMin = 0.0f;
    ERMUEDUNG();
    EXPECT_EQ(Lines(816).at(0).values[0], " 1, 2,10" + std::string(24, ' '));
    EXPECT_EQ(Lines(812).size(), 1u);
    // End supports without a rotational spring: no bending rows, but shear rows.
    EXPECT_TRUE(Lines(827).empty());
    // The span point, without bottom steel for its ΔM: the steel check fails and the row says "nein".
    EXPECT_EQ(Lines(830).size(), 1u);
    EXPECT_EQ(Lines(847).size() + Lines(849).size(), 2u);
}

// A point that still fails when it may not be raised (the first pass by hand: ratio 0.836 > 0.826) is a failed
// check: its row carries the footnote and the check is noted with the span its row names.
TEST_F(FatigueCheck, NichtErfuelltWirdGesagt) {
    SpanWithSupports();
    const auto &st = blk::STEUERUNG;
    for (int k = 1; k <= 3; ++k) {
        DesignPointRecord r = Record(1, k);
        r.asUnten = 10.0f;
        r.asw = 50.0f; // the links pass
        WriteTransferRecord(st.IPKT1(1) + k - 1, r);
    }
    NoRaising();
    ERMUEDUNG();
    const auto rows = Lines(830); // span row, "nein"
    ASSERT_EQ(rows.size(), 1u);
    // A gross area of 0 lets no steel be added: the footnote says that none would do and what the faces may hold.
    EXPECT_EQ(rows[0].footnote, " Ermüdungsnachweis Biegung nicht erfüllt (nach DIN 1045-1): erf. As > Ac = 0.00 cm², "
                                "max. As = 0.00 cm² (0.08·Ac mit der Gegenseite)");
    std::vector<std::string> said;
    for (const FailedCheck &c : FailedChecks())
        said.push_back(FailedCheckLine(c));
    EXPECT_NE(std::find(said.begin(), said.end(),
                        "Ermüdungsnachweis Biegung nicht erfüllt (nach DIN 1045-1): Feld 1 (erf. As > Ac = 0.00 cm², "
                        "max. As = 0.00 cm² (0.08·Ac mit der Gegenseite)), an 1 Stelle"),
              said.end());
}

TEST_F(FatigueCheck, Methodenzeile) {
    const int cases[] = {1, 2, 3, 4, 5};
    for (int v : cases) {
        lines.clear();
        CloseAllUnits();
        Beam({{5.0f, {{2.5f}}}});
        WriteRecords();
        blk::LASTSTEU.NORMVAR = v;
        ERMUEDUNG();
        // DIN 1045-1's method line for its own positions and for SIA 262 positions, which follow its method.
        EXPECT_EQ(Lines(812).size(), v == 1 || v == 3 ? 1u : 0u) << v;
        EXPECT_EQ(Lines(814).size(), v == 2 ? 1u : 0u) << v;
    }
}

TEST_F(FatigueCheck, AusgeschaltetLaesstSaetze) {
    Point(10.0f, 5.0f);
    const DesignPointRecord before = Record(1, 1);
    blk::STEUERUNG.PROTERMUEDUNG = 0;
    ERMUEDUNG();
    EXPECT_EQ(Record(1, 1), before);
    EXPECT_TRUE(lines.empty());
}

// The steel stress range takes the lever arm of the cracked section, z = d − x/3 (DIN 1045-1, 10.8.4 (2)), not
// h − x. T-beam: web 30, flange 300/15, h 60, d1 8 (d 52), As 18.4 cm², ΔM = 100 − 32.83 = 67.17 kNm, dGs 70:
// A = 10·18.4/300 = 0.613, x = −A + √(A² + 2·10·18.4·52/300) = 7.40 cm (in the flange), z = 52 − 2.47 = 49.53 cm
// (h − x would be 52.60): ΔσS = 6717 / (18.4 · 49.53) = 7.37 kN/cm² = 73.7 > 70 N/mm². The check passes at the
// fixed point As = 6717 / (7 · (52 − x(As)/3)) = 19.40 cm² (x 7.58); the 1 % steps stop at 18.4·1.01⁶ = 19.53.
// Rectangle 30/60, d 55, As 10 cm² (x 16.10, z = 49.63 cm where h − x is 43.90): ΔM 34 kNm gives
// ΔσS = 3400 / (10 · 49.63) = 6.85 kN/cm² = 68.5 N/mm², within 70: no raise (h − x would have asked 11.06 cm²).
TEST_F(FatigueCheck, SchwingbreiteMitHebelarmDesGerissenenQuerschnitts) {
    struct Fall {
        const char *name;
        int kind;
        float b, hf, bw, h, d1, as, mMax, mMin;
        float range;      // first pass, N/mm²
        int raised;       // 1: raised until it passes
        float asLo, asHi; // the stored steel, cm²
    };
    const Fall faelle[] = {
        {"Plattenbalken", 2, 300.0f, 15.0f, 30.0f, 60.0f, 8.0f, 18.4f, 100.0f, 32.83f, 73.7f, 1, 19.40f, 19.54f},
        {"Rechteck", 1, 30.0f, 60.0f, 30.0f, 60.0f, 5.0f, 10.0f, 34.0f, 0.0f, 68.5f, 0, 10.0f, 10.0f},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        lines.clear();
        CloseAllUnits();
        Point(f.as);
        DesignPointRecord rec = Record(1, 1);
        rec.d1 = f.d1;
        WriteTransferRecord(blk::STEUERUNG.IPKT1(1), rec);
        mMax = f.mMax;
        mMin = f.mMin;
        // The section; with a gross area of 0 no raise is made and the first pass stays.
        const auto schnitt = [&f](bool raum) {
            QuerAnStelle q;
            q.kind = f.kind;
            q.dims[0] = f.b;
            q.dims[1] = f.hf;
            q.dims[2] = f.bw;
            q.h = f.h;
            q.a = !raum ? 0.0f : f.kind == 2 ? f.b * f.hf + f.bw * (f.h - f.hf) : f.b * f.h;
            return [q](int, int) { return q; };
        };
        Seams().sectionAtPoint = schnitt(true);
        const BendingFatigue r = ERMUEDUNG_NACHWEISB(1, 1);
        EXPECT_EQ(r.raised, f.raised);
        EXPECT_EQ(r.steel, 0);
        EXPECT_GE(r.as, f.asLo - 0.005f);
        EXPECT_LE(r.as, f.asHi + 0.005f);
        EXPECT_NEAR(Record(1, 1).asUnten, r.as, 1e-4f);
        if (f.raised == 0) {
            EXPECT_NEAR(r.rangeS * 10.0f, f.range, 0.05f);
        }
        // The first pass alone, with no room to raise.
        Seams().sectionAtPoint = schnitt(false);
        CloseAllUnits();
        Point(f.as);
        rec = Record(1, 1);
        rec.d1 = f.d1;
        WriteTransferRecord(blk::STEUERUNG.IPKT1(1), rec);
        EXPECT_NEAR(ERMUEDUNG_NACHWEISB(1, 1).rangeS * 10.0f, f.range, 0.05f);
    }
}

// The raise stops where both faces together would pass 0.08·Ac (DIN 1045-1, 13.1.1 (4); NA(DE) 9.2.1.1 (3)):
// 30/50 (Ac 1500 cm², 120 cm² for both faces), top 3.40 cm², so the bottom may hold 116.60 cm². d 45 cm,
// ΔM 283.6 kNm asks 117.99 cm² (at As 117.99: x 31.99, z 34.34, 28360 / (117.99 · 34.34) = 7.00 kN/cm²), beyond
// it: the check fails, the record keeps its steel, the row says "nein" and the failure is said with the steel it
// needs against what the faces may hold. With a 9 % cap it had passed at about 118 cm².
TEST_F(FatigueCheck, ErhoehungEndetBeiDerHoechstbewehrung) {
    SpanWithSupports();
    blk::QUERMATE.FCK = 50.0f; // keeps the concrete within its limit
    const auto &st = blk::STEUERUNG;
    for (int k = 1; k <= 3; ++k) {
        DesignPointRecord r = Record(1, k);
        r.asUnten = 100.0f;
        r.asOben = 3.4f;
        r.d1 = 5.0f;
        r.asw = 50.0f;
        WriteTransferRecord(st.IPKT1(1) + k - 1, r);
    }
    Seams().sectionAtPoint = [](int, int) {
        QuerAnStelle q;
        q.kind = 1;
        q.dims[0] = 30.0f;
        q.dims[1] = 50.0f;
        q.h = 50.0f;
        q.a = 1500.0f;
        return q;
    };
    mMax = 141.8f;
    mMin = -141.8f;
    const BendingFatigue r = ERMUEDUNG_NACHWEISB(1, 2);
    EXPECT_EQ(r.steel, 1);
    EXPECT_NEAR(r.asMax, 116.6f, 0.01f);
    EXPECT_GT(r.as, 116.6f);
    EXPECT_FLOAT_EQ(Record(1, 2).asUnten, 100.0f);

    lines.clear();
    ClearFailedChecks();
    ERMUEDUNG();
    const auto rows = Lines(830); // span row, "nein"
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NE(rows[0].footnote.find(": erf. As = 117.99 cm² > max. As = 116.60 cm² (0.08·Ac mit der Gegenseite)"),
              std::string::npos)
        << rows[0].footnote;
    ASSERT_FALSE(FailedChecks().empty());
    EXPECT_NE(FailedCheckLine(FailedChecks().front()).find("116.60 cm²"), std::string::npos);
}
