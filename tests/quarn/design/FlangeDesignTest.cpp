// Shear between web and flange (DIN 1045-1, 10.3.5): shares, zero points, the flange design through the real
// library and the chapter.
//
// Oracle: flange hf 15 cm over av = 1.5 m carrying Fd = 300 kN, θ 39.8° (cot θ 1.2), B500 (fyd 434.8):
// asf = Fd / (av fyd cot θ) = 300 / (150 · 43.48 · 1.2) · 100 = 3.83 cm²/m; tolerance 0.01.
//
// Oracle of the records: simply supported T-beam 100/15/30/45 (h 60 cm, z = 0.9 · 0.60 = 0.54 m), L 6 m,
// q 96 kN/m, M(x) = q x (L − x) / 2, max 432 kNm; compression flange share (100 − 30) / 200 = 0.35. Over the
// first quarter ΔM = 0.75 · 432 = 324 kNm, ΔFd = 0.35 · 324 / 0.54 = 210 kN; flange shear
// v_Ed = ΔFd / (hf Δx) = 210 / (0.15 · 1.5) = 933 kN/m² (EN 1992-1-1, 6.2.4 (3); DIN 1045-1, 10.3.5 (2)) and
// asf = v_Ed hf / (fyd cot θ) = 140 / (43.48 · 1.2) = 2.68 cm²/m; the second quarter ΔM = 108 kNm, 70 kN,
// 0.89 cm²/m. The stretches stop 0.1 mm inside their ends: ΔM is up to 0.05 kNm smaller, hence the tolerances
// 0.05 kNm, 0.1 kN and 0.01 cm²/m.
#include "DesignFixture.h"
#include "../report/ChapterRun.h"

#include "quarn/base/FailedChecks.h"
#include "quarn/design/FlangeDesign.h"
#include "quarn/design/LibraryBinding.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/FileUnits.h"
#include "quarn/base/Messages.h"
#include "quarn/base/WorkFiles.h"
#include "quarn/analysis/SectionRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace quarn;
using namespace designtest;

namespace {

int g_status = 0;

int FailingFlange(const PXG_SchubIn *, PXG_SchubOut *out) {
    std::memset(out, 0, sizeof *out);
    out->asw = 1.0f;
    out->status = g_status;
    return g_status;
}

class Flange : public DesignFixture {
protected:
    Flange() {
        g_status = 0;
        blk::STEUERUNG.PROTFLANSCHSCHUB = 1;
        blk::QUERMATE.BETONKAT = "N";
        Seams().flangedSection = [] { return true; };
        Seams().plot = [this](int kind) { plots.push_back(kind); };
        Seams().sectionAt = [this](float) { return section; };
        // A linear moment along the beam: slope kNm per m.
        Seams().momentEnvelope = [this](int span, float x, int, int) {
            return slope * (blk::STEUERUNG.XAUFL(span) + x);
        };
        Tee(100.0f, 15.0f, 30.0f, 45.0f);
    }
    void Tee(float b0, float h0, float bw, float h) {
        section = QuerAnStelle{};
        section.kind = 2;
        section.dims = {b0, h0, bw, h, 0, 0, 0, 0, 0};
        section.h = h0 + h;
    }
    void IBeam() {
        section.kind = 4;
        section.dims = {80, 12, 0, 20, 50, 60, 14, 0, 0};
        section.h = 76.0f;
    }
    // One span of 6 m with both ends clamped under q = 10 kN/m: M(x) = −30 + 30 x − 5 x² (kNm), zero points
    // 3 ∓ √3 m, 15 kNm at midspan; both envelopes the same.
    void ClampedSpan() {
        const float r3 = std::sqrt(3.0f);
        Beam({{6.0f, {{0.0f}, {3.0f - r3}, {3.0f}, {3.0f + r3}, {6.0f}}}});
        const float m[5] = {-30.0f, 0.0f, 15.0f, 0.0f, -30.0f};
        for (int k = 1; k <= 5; ++k)
            Moments(1, k, m[k - 1], m[k - 1]);
        blk::SCHNITTWERTE.XFELDMAX(1) = 3.0f;
        Seams().momentEnvelope = [](int span, float x, int, int) {
            return span == 1 ? -30.0f + 30.0f * x - 5.0f * x * x : 0.0f;
        };
    }
    // The records in use, in table order.
    static std::vector<FLANSCHSATZ> Records() {
        const auto &sw = blk::SCHNITTWERTE;
        std::vector<FLANSCHSATZ> out;
        for (int m = 1; m <= sw.NFLANSCH; ++m)
            out.push_back(sw.FLANSCH(m));
        return out;
    }
    // True when every record after the first n is empty.
    static bool EmptyAfter(int n) {
        for (int m = n + 1; m <= 200; ++m)
            if (!(blk::SCHNITTWERTE.FLANSCH(m) == FLANSCHSATZ{}))
                return false;
        return true;
    }
    QuerAnStelle section;
    float slope = 100.0f;
    std::vector<int> plots;
};

// The rows of the top flange (compression, share 0.35) of a simply supported single span, one per quarter:
// stretch, moment change (kNm, tolerance 0.05) and asf (cm²/m, tolerance 0.01); z the lever arm (m).
struct QuarterRow {
    float xa, xe, mExtr, asw;
};
void ExpectTopFlangeQuarters(const std::vector<QuarterRow> &expected, float z) {
    const auto &sw = blk::SCHNITTWERTE;
    ASSERT_EQ(sw.NFLANSCH, static_cast<int>(expected.size()));
    for (int k = 1; k <= sw.NFLANSCH; ++k) {
        SCOPED_TRACE(k);
        const QuarterRow &c = expected[static_cast<size_t>(k - 1)];
        const FLANSCHSATZ &r = sw.FLANSCH(k);
        EXPECT_EQ(r.number, 1);
        EXPECT_EQ(r.iGurt, 1);
        EXPECT_EQ(r.Nachweis, 1);
        EXPECT_NEAR(r.xa, c.xa, 1e-4f);
        EXPECT_NEAR(r.xe, c.xe, 1e-4f);
        EXPECT_NEAR(r.av, c.xe - c.xa, 1e-4f);
        EXPECT_NEAR(r.Mextr, c.mExtr, 0.05f);
        EXPECT_NEAR(r.Fd_Flan, 0.35f * c.mExtr / z, 0.1f);
        EXPECT_NEAR(r.asw, c.asw, 0.01f);
        EXPECT_NEAR(r.theta, 39.8f, 0.05f);
        EXPECT_EQ(r.ib, 1); // the library's "designed"
    }
}

} // namespace

TEST_F(Flange, Anteile) {
    float hf = 0.0f;
    EXPECT_NEAR(FLANSCHANTEILVERHAELTNIS(1.0f, 1, 1, hf), (100.0f - 30.0f) / 200.0f, 1e-6f);
    EXPECT_FLOAT_EQ(hf, 15.0f);
    EXPECT_FLOAT_EQ(FLANSCHANTEILVERHAELTNIS(1.0f, 2, 1, hf), 0.25f); // tension flange at a support
    EXPECT_FLOAT_EQ(FLANSCHANTEILVERHAELTNIS(1.0f, 1, 2, hf), 0.0f);  // no bottom flange
    // I-section: both flanges.
    section.kind = 4;
    section.dims = {80, 12, 0, 20, 50, 60, 14, 0, 0};
    EXPECT_NEAR(FLANSCHANTEILVERHAELTNIS(1.0f, 1, 1, hf), (80.0f - 20.0f) * 0.5f / 80.0f, 1e-6f);
    EXPECT_NEAR(FLANSCHANTEILVERHAELTNIS(1.0f, 2, 2, hf), (60.0f - 20.0f) * 0.5f / 60.0f, 1e-6f);
    EXPECT_FLOAT_EQ(hf, 14.0f);
    // Corbel flange: max(dim 6, dim 4) / dim 3, hf max(dim 7, dim 5).
    section.kind = 3;
    section.dims = {30, 60, 50, 10, 12, 8, 14, 0, 0};
    EXPECT_NEAR(FLANSCHANTEILVERHAELTNIS(1.0f, 2, 2, hf), 10.0f / 50.0f, 1e-6f);
    EXPECT_FLOAT_EQ(hf, 14.0f);
    section.kind = 1;
    EXPECT_FLOAT_EQ(FLANSCHANTEILVERHAELTNIS(1.0f, 1, 1, hf), 0.0f);
}

TEST_F(Flange, EinseitigerGurt) {
    // L-section: one overhang of 51 cm in a flange of 81 cm (eccentricity −25.5 cm): the overhang carries
    // 51 / 81 = 0.63 of the compression chord; as a tension flange half the chord force (half of it in the web),
    // where a two-sided flange gives each side a quarter.
    float hf = 0.0f;
    const struct {
        float ex;
        int kind, flange;
        float share;
    } cases[] = {{-25.5f, 1, 1, 51.0f / 81.0f},
                 {-25.5f, 2, 1, 0.5f},
                 {25.5f, 1, 1, 51.0f / 81.0f},
                 {0.0f, 1, 1, 51.0f / 162.0f},
                 {0.0f, 2, 1, 0.25f}};
    for (const auto &c : cases) {
        Tee(81.0f, 15.0f, 30.0f, 45.0f);
        section.dims[5] = c.ex;
        EXPECT_NEAR(FLANSCHANTEILVERHAELTNIS(1.0f, c.kind, c.flange, hf), c.share, 1e-6f) << c.ex << " " << c.kind;
    }
}

TEST_F(Flange, Momentennullpunkte) {
    Beam({{4.0f, {{0.0f}, {1.0f}, {2.0f}, {3.0f}, {4.0f}}}});
    auto &sw = blk::SCHNITTWERTE;
    const float m[5] = {-60.0f, 20.0f, 40.0f, 20.0f, -20.0f};
    for (int k = 1; k <= 5; ++k)
        sw.MMAXP(1, k) = m[k - 1];
    EXPECT_NEAR(GETMOMENTENNULLPKT(1, 1, 1), 0.75f, 1e-5f); // −60 → 20 between 0 and 1 m
    EXPECT_NEAR(GETMOMENTENNULLPKT(1, 1, 2), 3.5f, 1e-5f);
    // No zero point: the span ends for kind 1, the abscissa of the largest smallest moment for kind 2.
    for (int k = 1; k <= 5; ++k) {
        sw.MMAXP(1, k) = 10.0f;
        sw.MMINP(1, k) = -10.0f * static_cast<float>(k);
    }
    EXPECT_FLOAT_EQ(GETMOMENTENNULLPKT(1, 1, 1), 0.0f);
    EXPECT_FLOAT_EQ(GETMOMENTENNULLPKT(1, 1, 2), 4.0f);
    EXPECT_FLOAT_EQ(GETMOMENTENNULLPKT(1, 2, 1), 0.0f);
}

TEST_F(Flange, BemessungDurchDieBibliothek) {
    Beam({{6.0f, {{0.0f}, {6.0f}}}});
    // Fd_Flan = 300 kN over av = 1.5 m: ΔM = 300 · z / 0.35 with z = 0.9 · 0.60 m.
    slope = 300.0f * 0.54f / 0.35f / 1.4998f;
    int rows = 0;
    CALCFLAN(1, 1, 0.0f, 6.0f, 3.0f, 1, rows);
    ASSERT_GE(rows, 1);
    EXPECT_EQ(blk::SCHNITTWERTE.NFLANSCH, rows);
    const FLANSCHSATZ &r = blk::SCHNITTWERTE.FLANSCH(1);
    EXPECT_NEAR(r.Fd_Flan, 300.0f, 0.1f);
    EXPECT_NEAR(r.asw, 3.83f * 150.0f / 149.98f, 0.01f);
    EXPECT_NEAR(r.theta, 39.8f, 0.05f);
}

// The flange shear of each code: the German rules with the minimum links of DIN 1045-1's Table 29 (C30/37:
// 0.93 ‰), of DIN EN 1992-1-1 NA(DE), 9.2.2 (5): 0.16·fctm/fyk = 0.16·2.9/500 = 0.928 ‰ and its library code, and
// for a SIA 262 position DIN 1045-1's.
TEST_F(Flange, RegelnDerNormDesBauteils) {
    static PXG_SchubIn seen;
    Petroxg().SchubCalc = [](const PXG_SchubIn *in, PXG_SchubOut *out) {
        seen = *in;
        std::memset(out, 0, sizeof *out);
        return 0;
    };
    const struct {
        int variant, library;
        float rho;
    } cases[] = {{1, 3, 0.00093f}, {2, 2, 0.000928f}, {3, 3, 0.00093f}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.variant);
        blk::LASTSTEU.NORMVAR = c.variant;
        blk::QUERMATE.FCTM = 2.9f;
        Beam({{6.0f, {{0.0f}, {6.0f}}}});
        seen = {};
        int rows = 0;
        CALCFLAN(1, 1, 0.0f, 6.0f, 3.0f, 1, rows);
        EXPECT_EQ(seen.iNorm, c.library);
        EXPECT_NEAR(seen.rhow_min, c.rho, 1e-7f);
    }
}

// A lightweight flange: eta1 of the material's own density (DIN 1045-1, 9.1.6), passed with the kind.
TEST_F(Flange, LeichtbetonMitSeinerRohdichte) {
    static PXG_SchubIn seen;
    Petroxg().SchubCalc = [](const PXG_SchubIn *in, PXG_SchubOut *out) {
        seen = *in;
        std::memset(out, 0, sizeof *out);
        return 0;
    };
    blk::QUERMATE.BETONKAT = "L";
    blk::QUERMATE.RHO = 1800.0f;
    Beam({{6.0f, {{0.0f}, {6.0f}}}});
    int rows = 0;
    CALCFLAN(1, 1, 0.0f, 6.0f, 3.0f, 1, rows);
    EXPECT_EQ(seen.art, 'L');
    EXPECT_FLOAT_EQ(seen.rho_light, 1800.0f);
}

TEST_F(Flange, KurzeStreckenUndFalscherGurt) {
    Beam({{6.0f, {{0.0f}, {6.0f}}}});
    int rows = 0;
    CALCFLAN(1, 1, 0.0f, 0.005f, 0.002f, 1, rows); // shorter than 0.01 m
    slope = 0.001f;                                // ΔM below 0.01 kNm
    CALCFLAN(1, 1, 0.0f, 6.0f, 3.0f, 1, rows);
    slope = -100.0f; // span, top flange, both moments negative
    CALCFLAN(1, 1, 0.0f, 6.0f, 3.0f, 1, rows);
    EXPECT_EQ(rows, 0);
}

TEST_F(Flange, KapitelGruppenUndFehler) {
    Beam({{6.0f, {{0.0f}, {3.0f}, {6.0f}}}});
    blk::SCHNITTWERTE.XFELDMAX(1) = 3.0f;
    Petroxg().SchubCalc = FailingFlange;
    g_status = 2;
    TRAVFLAN();
    ASSERT_GT(blk::SCHNITTWERTE.NFLANSCH, 0);
    const auto failing = Lines(500);
    ASSERT_FALSE(failing.empty());
    EXPECT_EQ(failing[0].values[8], "siehe    ");
    // The footnote names the check, the library's text and the flange's force against its resistance (the fake
    // gives none); the list line the same with the stretch.
    EXPECT_EQ(failing[0].footnote.rfind(" Flanschschubbemessung unzulässig (nach DIN 1045-1): Betondruckstreben-"
                                        "Nachweis nicht erfüllt, Fd = ",
                                        0),
              0u)
        << failing[0].footnote;
    ASSERT_FALSE(FailedChecks().empty());
    EXPECT_EQ(" " + FailedChecks()[0].kind + ": " + FailedChecks()[0].detail, failing[0].footnote);
    EXPECT_EQ(FailedChecks()[0].place.substr(0, 11), "Feld 1, x =");
    EXPECT_EQ(blk::SUSIAUSTAUSCH.KURZTEXT(4).Trimmed(), std::string("Flanschschubbemessung unzulässig"));
    EXPECT_EQ(Lines(492).size(), 1u); // top flange in the span
    EXPECT_EQ(plots, (std::vector<int>{8}));
    // The support passes: the end supports are of kind 2 (rigid): hogging moments none (slope > 0 everywhere).
    EXPECT_TRUE(Lines(497).empty());
}

TEST_F(Flange, OhneFlanschKeinKapitelUndKeinBild) {
    Beam({{6.0f, {{0.0f}, {6.0f}}}});
    Seams().flangedSection = [] { return false; };
    TRAVFLAN();
    EXPECT_EQ(blk::SCHNITTWERTE.NFLANSCH, 0);
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(plots.empty());
}

TEST_F(Flange, OhneProtokollTrotzdemZeilenUndBild) {
    Beam({{6.0f, {{0.0f}, {3.0f}, {6.0f}}}});
    blk::SCHNITTWERTE.XFELDMAX(1) = 3.0f;
    TRAVFLAN(); // with the chapter
    const auto withChapter = blk::SCHNITTWERTE.FLANSCH;
    lines.clear();
    plots.clear();
    blk::STEUERUNG.PROTFLANSCHSCHUB = 0;
    TRAVFLAN();
    EXPECT_GT(blk::SCHNITTWERTE.NFLANSCH, 0);
    EXPECT_TRUE(blk::SCHNITTWERTE.FLANSCH == withChapter); // the same records for the plot
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(plots, (std::vector<int>{8}));
}

TEST_F(Flange, AuflagerOhneLagerungKeinDurchgang) {
    Beam({{6.0f, {{0.0f}, {6.0f}}}});
    slope = -100.0f;
    int rows = 0;
    blk::STEUERUNG.IAUFART(1) = 0;
    CALCFLAN(2, 1, 0.0f, 3.0f, 0.0f, 2, rows);
    EXPECT_EQ(rows, 0);
    blk::STEUERUNG.IAUFART(2) = 2;
    CALCFLAN(2, 2, 3.0f, 6.0f, 6.0f, 1, rows);
    EXPECT_GT(rows, 0);
}

// The table holds the most rows a beam can give: four stretches of each of 20 spans and 21 supports, for both
// flanges of an I-section.
TEST_F(Flange, ZwanzigFelderEinesDoppelTQuerschnittsPassenInDieTabelle) {
    std::vector<Span> spans(20, Span{5.0f, {{0.0f}, {5.0f}}});
    Beam(spans);
    for (int i = 1; i <= 20; ++i)
        blk::SCHNITTWERTE.XFELDMAX(i) = 2.5f;
    section.kind = 4;
    section.dims = {80, 12, 0, 20, 50, 60, 14, 0, 0};
    section.h = 76.0f;
    Seams().momentEnvelope = [](int span, float x, int, int mode) {
        const float m = 100.0f * (blk::STEUERUNG.XAUFL(span) + x);
        return mode == 1 ? m : -m;
    };
    Petroxg().SchubCalc = FailingFlange;
    quarntest::Workspace::Boxes().clear();
    EXPECT_NO_THROW(TRAVFLAN());
    const int rows = blk::SCHNITTWERTE.NFLANSCH;
    EXPECT_GT(rows, 200);
    EXPECT_LE(rows, decltype(blk::SCHNITTWERTE.FLANSCH)::Size());
    EXPECT_EQ(decltype(blk::SCHNITTWERTE.FLANSCH)::Size(), 4 * (20 + 21) * 2);
    EXPECT_NE(blk::SCHNITTWERTE.FLANSCH(rows).iGurt, 0);
}

TEST_F(Flange, SaetzeImBlockNachEinemPlattenbalken) {
    Beam({{6.0f, {{0.0f}, {3.0f}, {6.0f}}}});
    const float m[3] = {0.0f, 432.0f, 0.0f};
    for (int k = 1; k <= 3; ++k)
        Moments(1, k, m[k - 1], m[k - 1]);
    blk::SCHNITTWERTE.XFELDMAX(1) = 3.0f;
    Seams().momentEnvelope = [](int, float x, int, int) { return 96.0f * x * (6.0f - x) / 2.0f; };
    TRAVFLAN();
    // Top flange in the span only: no bottom flange, and the supports see no hogging moment.
    const auto &sw = blk::SCHNITTWERTE;
    ASSERT_EQ(sw.NFLANSCH, 4);
    EXPECT_TRUE(EmptyAfter(4));
    EXPECT_TRUE(blk::SUSIAUSTAUSCH.KURZTEXT(4).IsBlank()); // every row designed
    ExpectTopFlangeQuarters({{0.0001f, 1.4999f, 324.0f, 2.68f},
                             {1.5001f, 2.9999f, 108.0f, 0.89f},
                             {3.0001f, 4.4999f, 108.0f, 0.89f},
                             {4.5001f, 5.9999f, 324.0f, 2.68f}},
                            0.54f);
    for (int k = 1; k <= sw.NFLANSCH; ++k) {
        const FLANSCHSATZ &r = sw.FLANSCH(k);
        EXPECT_NEAR(r.z, 0.9f, 1e-6f);
        EXPECT_NEAR(r.Fd_Flan / (0.15f * r.av), k == 1 || k == 4 ? 933.3f : 311.1f, 0.2f); // v_Ed, kN/m²
    }
}

TEST_F(Flange, DurchgaengeVonNullpunktZuNullpunkt) {
    // Spans from zero point to zero point; the first support from 0, the last one to the end of the beam.
    ClampedSpan();
    TRAVFLAN();
    const float r3 = std::sqrt(3.0f);
    struct Pass {
        int nachweis, number;
        float from, to; // xa of its first row, xe of its last row
    };
    const Pass passes[] = {
        {1, 1, 3.0f - r3 + 0.0001f, 3.0f + r3 - 0.0001f},
        {2, 1, 0.0001f, 3.0f - r3 - 0.0001f},
        {2, 2, 3.0f + r3 + 0.0001f, 5.9999f},
    };
    const auto rows = Records();
    ASSERT_EQ(rows.size(), 8u); // T-beam: top flange only, four rows per pass, two per support
    for (const Pass &p : passes) {
        SCOPED_TRACE(p.nachweis * 10 + p.number);
        std::vector<FLANSCHSATZ> own;
        for (const FLANSCHSATZ &r : rows)
            if (r.Nachweis == p.nachweis && r.number == p.number)
                own.push_back(r);
        ASSERT_EQ(own.size(), p.nachweis == 1 ? 4u : 2u);
        EXPECT_NEAR(own.front().xa, p.from, 1e-4f);
        EXPECT_NEAR(own.back().xe, p.to, 1e-4f);
        for (const FLANSCHSATZ &r : own) {
            // A top flange is compressed in the span and in tension over a support.
            EXPECT_NEAR(r.theta, p.nachweis == 1 ? 39.8f : 45.0f, 0.05f);
            EXPECT_NEAR(r.Fd_Flan / r.Fd, p.nachweis == 1 ? 0.35f : 0.25f, 1e-5f);
            EXPECT_EQ(r.Mextr < 0.0f, p.nachweis == 2);
        }
    }
}

TEST_F(Flange, GruppenWechselnMitGurtUndNachweis) {
    // An I-section: both flanges in the span and over both supports, four groups of four rows.
    ClampedSpan();
    IBeam();
    Seams().endTable = [this] { lines.push_back(Line{}); }; // id 0: the end of a table
    TRAVFLAN();
    ASSERT_EQ(blk::SCHNITTWERTE.NFLANSCH, 16);
    std::vector<int> expected = {491};
    for (int group : {492, 494, 493, 495}) {
        expected.insert(expected.end(), {group, group == 492 || group == 494 ? 496 : 497, 498, 499, 499, 499, 499, 0});
    }
    EXPECT_EQ(Ids(), expected);
    const int gurt[] = {1, 2, 1, 2}, nachweis[] = {1, 1, 2, 2};
    for (int g = 0; g < 4; ++g)
        for (int k = 1; k <= 4; ++k) {
            const FLANSCHSATZ &r = blk::SCHNITTWERTE.FLANSCH(4 * g + k);
            EXPECT_EQ(r.iGurt, gurt[g]);
            EXPECT_EQ(r.Nachweis, nachweis[g]);
        }
}

TEST_F(Flange, NurImEigenenGurt) {
    // A flange is designed only where it lies in the chord it is designed as: both moments of the stretch of the
    // wrong sign give no row.
    Beam({{6.0f, {{0.0f}, {6.0f}}}});
    IBeam();
    struct Case {
        int kind, flange;
        float slope;
        bool rows;
    };
    const Case cases[] = {
        {1, 1, 100.0f, true},  {1, 1, -100.0f, false}, {1, 2, 100.0f, true},  {1, 2, -100.0f, false},
        {2, 1, -100.0f, true}, {2, 1, 100.0f, false},  {2, 2, -100.0f, true}, {2, 2, 100.0f, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind * 100 + c.flange * 10 + (c.slope > 0.0f));
        slope = c.slope;
        int rows = 0;
        CALCFLAN(c.kind, c.kind == 1 ? 1 : 2, 0.0f, 6.0f, c.kind == 1 ? 3.0f : 6.0f, c.flange, rows);
        EXPECT_EQ(rows > 0, c.rows);
    }
}

TEST_F(Flange, JederLaufBeginntLeer) {
    // The plot reads all 200 records: a later design leaves nothing of an earlier one behind.
    ClampedSpan();
    IBeam();
    TRAVFLAN();
    ASSERT_EQ(blk::SCHNITTWERTE.NFLANSCH, 16);
    Tee(100.0f, 15.0f, 30.0f, 45.0f);
    TRAVFLAN();
    EXPECT_EQ(blk::SCHNITTWERTE.NFLANSCH, 8);
    EXPECT_TRUE(EmptyAfter(8));
    Seams().flangedSection = [] { return false; };
    TRAVFLAN();
    EXPECT_EQ(blk::SCHNITTWERTE.NFLANSCH, 0);
    EXPECT_TRUE(EmptyAfter(0));
}

TEST_F(Flange, RechteckOhneZeile) {
    Beam({{6.0f, {{0.0f}, {6.0f}}}});
    section.kind = 1;
    section.dims = {30, 60, 0, 0, 0, 0, 0, 0, 0};
    int rows = 0;
    for (int flange = 1; flange <= 2; ++flange)
        CALCFLAN(1, 1, 0.0f, 6.0f, 3.0f, flange, rows);
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(blk::SCHNITTWERTE.NFLANSCH, 0);
}

TEST_F(Flange, FlanschquerschnitteNachFormkennung) {
    // A section piece of type 1 or 2 whose record holds the shape code 2 (T), 3, 5 (side brackets) or 6 (I).
    ResetSeams();
    auto &st = blk::STEUERUNG;
    auto &qm = blk::QUERMATE;
    st.IUUND = 14;
    ASSERT_TRUE(OpenUnit(st.IUUND, "DUZI.TMP", UnitAccess::Direct, kDuziRecordBytes));
    blk::SUSIMODELL.IQUERA = 1;
    struct Case {
        int pieceType, shape;
        bool flanged;
    };
    const Case cases[] = {
        {1, 2, true},  {2, 3, true},  {1, 5, true},  {2, 6, true},  {1, 1, false},
        {2, 7, false}, {3, 2, false}, {4, 6, false}, {0, 2, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pieceType * 10 + c.shape);
        QUERSATZ record;
        record.SetI(3, c.shape);
        WriteQuerRecord(1, record);
        qm.NQTEIL = 1;
        qm.QTART(1) = c.pieceType;
        qm.QREC1(1) = 1;
        EXPECT_EQ(Seams().flangedSection(), c.flanged);
    }
    // A rectangle first and a T-section behind it.
    QUERSATZ rectangle, tee;
    rectangle.SetI(3, 1);
    tee.SetI(3, 2);
    WriteQuerRecord(1, rectangle);
    WriteQuerRecord(2, tee);
    qm.NQTEIL = 2;
    qm.QTART(1) = qm.QTART(2) = 1;
    qm.QREC1(2) = 2;
    EXPECT_TRUE(Seams().flangedSection());
}

namespace {

// The two-span example made a single span of 6 m with a T-section 100/15 over a web 30/45 (d1 = 5 cm) and the
// permanent 20 kN/m only; the flange chapter switched on.
std::string TeeBeamXml() {
    std::string xml = quarntest::Example("zweifeldtraeger.xml");
    const auto replace = [&xml](const std::string &from, const std::string &to) {
        const size_t at = xml.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            xml.replace(at, from.size(), to);
    };
    const auto dropLine = [&xml](const std::string &part) {
        const size_t at = xml.find(part);
        EXPECT_NE(at, std::string::npos) << part;
        if (at == std::string::npos)
            return;
        const size_t begin = xml.rfind('\n', at) + 1, end = xml.find('\n', at) + 1;
        xml.erase(begin, end - begin);
    };
    replace("<field length=\"5.4\">", "<field length=\"6.0\">");
    const size_t second = xml.find("<field length=\"4.2\">");
    xml.erase(second, xml.find("</field>", second) + 8 - second);
    replace("<quer type=\"0\" x=\"0.0\" l=\"-2000.0\" value0=\"30.0\" value1=\"60.0\" value2=\"0.0\" "
            "value3=\"0.0\"",
            "<quer type=\"1\" x=\"0.0\" l=\"-2000.0\" value0=\"30.0\" value1=\"60.0\" value2=\"100.0\" "
            "value3=\"15.0\"");
    replace("ll=\"5.4\"", "ll=\"6.0\"");
    dropLine("feld=\"2\" einwirkung=\"1\"");
    dropLine("feld=\"1\" einwirkung=\"2\"");
    dropLine("feld=\"2\" einwirkung=\"2\"");
    dropLine("art=\"10\"");
    replace("<bewe l=\"9.6\"", "<bewe l=\"6.0\"");
    replace("protFlanschSchub=\"0\"", "protFlanschSchub=\"1\"");
    return xml;
}

} // namespace

// Input, analysis and the flange design with the module's own routines (the plot recorded).
// Oracle: M(x) = 1.35 · 20 · x (6 − x) / 2, max 121.5 kNm at 3 m; d = 60 − 5 = 55 cm, the point's one lever arm
// z = min(0.9 · 55, max(55 − 5 − 3, 55 − 2 · 5)) = 47 cm (DIN 1045-1, 10.3.4 (2)), share 0.35, hf 15 cm. First
// quarter: ΔM = 0.75 · 121.5 = 91.1 kNm, ΔFd = 0.35 · 91.1 / 0.47 = 67.8 kN, v_Ed = 67.8 / (0.15 · 1.5) =
// 302 kN/m², asf = 67.8 / 1.5 / (43.48 · 1.2) = 0.87 cm²/m; second quarter ΔM = 30.4 kNm, asf = 0.29 cm²/m.
// Tolerances: 0.05 kNm (the stretches stop 0.1 mm inside), 0.01 cm²/m.
TEST(FlangeRun, PlattenbalkenDurchAlleStufen) {
    quarntest::ChapterRun run(TeeBeamXml());
    ASSERT_EQ(run.Analyse(), 0);
    ResetSeams();
    std::vector<int> plots;
    Seams().plot = [&plots](int kind) { plots.push_back(kind); };
    run.StartReport();
    TRAVFLAN();
    ResetSeams();

    // The top flange in the span only: no hogging moment over the supports.
    ExpectTopFlangeQuarters({{0.0001f, 1.4999f, 91.11f, 0.87f},
                             {1.5001f, 2.9999f, 30.37f, 0.29f},
                             {3.0001f, 4.4999f, 30.37f, 0.29f},
                             {4.5001f, 5.9999f, 91.11f, 0.87f}},
                            0.47f);
    EXPECT_TRUE(blk::SUSIAUSTAUSCH.KURZTEXT(4).IsBlank());
    EXPECT_EQ(plots, (std::vector<int>{8}));

    const std::string text = run.Take();
    EXPECT_NE(text.find("Flanschbemessung"), std::string::npos) << text;
    EXPECT_NE(text.find("oberer Flansch als Druckgurt"), std::string::npos) << text;
    EXPECT_EQ(text.find("Zuggurt"), std::string::npos) << text;
    const std::string rows = quarntest::Joined(quarntest::Rows(text));
    EXPECT_NE(rows.find("1|0.00|1.50|1.50|91.11|"), std::string::npos) << rows;
}

// The T-beam example: two spans of 6 m, T 100/15 over a web 30/45 (d1 5 cm), g 25 and q 15 kN/m. Hand values
// (two equal spans, p1 on span 1 and p2 on span 2: M_B = −(p1 + p2) L² / 16, R_A = p1 L / 2 + M_B / L):
//   largest span moment: p1 = 1.35 · 25 + 1.5 · 15 = 56.25, p2 = 33.75: M_B = −202.5, R_A = 135 kN,
//     at x = R_A / p1 = 2.4 m, M = 162.0 kNm; M(1.2) = 121.5 kNm, so the quarters carry 121.5 and 40.5 kNm;
//   its right zero point (q on span 1, g favourable 1.0): p1 = 47.5, p2 = 25, R_A = 115.31 kN, x = 2 R_A / p1
//     = 4.855 m (between design points the envelope is interpolated: tolerance 0.005 m);
//   smallest support moment: p1 = p2 = 56.25: M_B = −253.1 kNm; from the hogging zero point to B the two
//     stretches carry |M_B| (tolerance 1.5 kNm: the zero point is interpolated between design points).
TEST(FlangeRun, BeispielZweifeldPlattenbalken) {
    quarntest::ChapterRun run(quarntest::Example("plattenbalken.xml"));
    ASSERT_EQ(run.Analyse(), 0);
    ResetSeams();
    Seams().plot = [](int) {};
    run.StartReport();
    TRAVFLAN();
    ResetSeams();

    const auto &sw = blk::SCHNITTWERTE;
    ASSERT_EQ(sw.NFLANSCH, 12); // spans 1 and 2, then support B; the top flange only
    const auto row = [&sw](int k) { return sw.FLANSCH(k); };
    for (int k = 1; k <= 12; ++k) {
        SCOPED_TRACE(k);
        const bool span = k <= 8;
        EXPECT_EQ(row(k).iGurt, 1);
        EXPECT_EQ(row(k).Nachweis, span ? 1 : 2);
        EXPECT_EQ(row(k).number, span ? (k <= 4 ? 1 : 2) : 2);
        EXPECT_NEAR(row(k).theta, span ? 39.8f : 45.0f, 0.05f);
        EXPECT_NEAR(row(k).Fd_Flan / row(k).Fd, span ? 0.35f : 0.25f, 1e-5f);
        EXPECT_EQ(row(k).Mextr < 0.0f, !span);
    }
    EXPECT_NEAR(row(1).xa, 0.0001f, 1e-5f);
    EXPECT_NEAR(row(2).xe, 2.3999f, 1e-4f);
    EXPECT_NEAR(row(1).Mextr, 121.5f, 0.05f);
    EXPECT_NEAR(row(2).Mextr, 40.5f, 0.05f);
    EXPECT_NEAR(row(4).xe, 4.855f, 0.005f);
    // Span 2 mirrors span 1.
    for (int k = 1; k <= 4; ++k) {
        EXPECT_NEAR(row(9 - k).xa, 12.0f - row(k).xe, 1e-4f) << k;
        EXPECT_NEAR(row(9 - k).Mextr, row(k).Mextr, 0.01f) << k;
    }
    EXPECT_NEAR(row(10).xe, 5.9999f, 1e-4f);
    EXPECT_NEAR(row(11).xa, 6.0001f, 1e-4f);
    EXPECT_NEAR(-(row(9).Mextr + row(10).Mextr), 253.1f, 1.5f);
    EXPECT_NEAR(row(11).Mextr + row(12).Mextr, row(9).Mextr + row(10).Mextr, 0.01f);
    EXPECT_TRUE(blk::SUSIAUSTAUSCH.KURZTEXT(4).IsBlank());

    const std::string text = run.Take();
    const size_t compression = text.find("oberer Flansch als Druckgurt");
    const size_t tension = text.find("oberer Flansch als Zuggurt");
    ASSERT_NE(compression, std::string::npos) << text;
    ASSERT_NE(tension, std::string::npos) << text;
    EXPECT_LT(compression, tension);
    EXPECT_EQ(text.find("unterer Flansch"), std::string::npos);
}
