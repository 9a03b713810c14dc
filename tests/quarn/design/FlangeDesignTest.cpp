// Shear between web and flange (DIN 1045-1, 10.3.5): shares, zero points, the flange design through the real
// library and the chapter.
//
// Oracle: flange hf 15 cm over av = 1.5 m carrying Fd = 300 kN, θ 39.8° (cot θ 1.2), B500 (fyd 434.8):
// asf = Fd / (av fyd cot θ) = 300 / (150 · 43.48 · 1.2) · 100 = 3.83 cm²/m; tolerance 0.01.
#include "DesignFixture.h"

#include "quarn/design/FlangeDesign.h"
#include "quarn/design/LibraryBinding.h"
#include "quarn/frame/Blocks.h"
#include "quarn/frame/Messages.h"

#include <gtest/gtest.h>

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
    QuerAnStelle section;
    float slope = 100.0f;
    std::vector<int> plots;
};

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
    EXPECT_EQ(failing[0].footnote, "Betondruckstreben-Nachweis  nicht erfüllt");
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
    blk::STEUERUNG.PROTFLANSCHSCHUB = 0;
    TRAVFLAN();
    EXPECT_GT(blk::SCHNITTWERTE.NFLANSCH, 0);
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

TEST_F(Flange, ZuvieleZeilenStoppen) {
    // 20 spans of an I-section: four stretches per span and flange (160 rows) and two per support and flange.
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
    EXPECT_THROW(TRAVFLAN(), QuarnStop);
    EXPECT_EQ(blk::SCHNITTWERTE.NFLANSCH, 200);
    EXPECT_NE(blk::SCHNITTWERTE.FLANSCH(200).iGurt, 0);
    ASSERT_FALSE(quarntest::Workspace::Boxes().empty());
    EXPECT_EQ(quarntest::Workspace::Boxes().back().text, "zuviele Stellen bei der Schubflanschbemessung");
}
