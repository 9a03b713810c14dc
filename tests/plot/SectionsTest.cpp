// Cross-sections: the detailed drawings at scale (read back at engine scale 1, so the metafile holds the logical
// numbers), the sketches along the beam, and the sections picture through PlotT_SetQuer / PlotT_Quer.
#include "plot/PlotT.h"
#include "plot/PlotTDaten.h"
#include "plot/QuerZeichnen.h"
#include "plot/LagenListe.h"
#include "plot/RectListe.h"
#include "statics/C1Quer.h"
#include "tests/plot/SystemPictureFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace emftest;
using namespace plottest;

namespace {

C1Quer Section(int iQuer, std::initializer_list<double> dims, double d1 = 0.0, double d2 = 0.0) {
    C1Quer q;
    q.Bemetyp = 4;
    q.iQuer = iQuer;
    int k = 1;
    for (double v : dims)
        q.Quer.at(static_cast<size_t>(k++)) = v;
    q.d1 = d1;
    q.d2 = d2;
    q.Name = "S";
    return q;
}

std::vector<int32_t> LineOf(const std::vector<Drawn> &d, size_t lineTo) {
    return {d[lineTo - 1].v[0], d[lineTo - 1].v[1], d[lineTo].v[0], d[lineTo].v[1]};
}

// A detailed drawing at scale s on an engine of scale 1; the base line at c0 = 10000 below the axis y = 0.
EmfFile Detail(const C1Quer &q, double s, PlotBox *rect = nullptr) {
    Engine e(0.1, 0.1, 1000, 1000, 300.0);
    const PlotBox r =
        quer_plot_quer(q, *e.plot, 300, s, PlotPunkt{0, 0}, PlotPunkt{1000, 0}, 0.0, 10.0, 1, 10000, 20, 1);
    if (rect)
        *rect = r;
    return e.Finish();
}

TEST(SectionDetail, RectangleAtScale100) {
    const EmfFile emf = Detail(Section(1, {30, 50}, 4, 4), 100.0);
    const std::vector<Drawn> d = emf.Play();
    // The outline: 3000 wide, 5000 high over the base line.
    const auto outline = std::find_if(d.begin(), d.end(), [](const Drawn &x) { return x.type == EMR_POLYGON; });
    ASSERT_NE(outline, d.end());
    EXPECT_EQ(outline->v, (std::vector<int32_t>{0, 10000, 3000, 10000, 3000, 5000, 0, 5000}));
    EXPECT_EQ(outline->brush.color, 233u | 233u << 8 | 233u << 16);
    // Layers: 0.15 * 3000 = 450 from the left, 0.7 * 3000 = 2100 long, 400 inside the lower and upper edge (the
    // along offset under the quarter turn 1.570795 may lose one unit to truncation).
    std::vector<std::vector<int32_t>> layers;
    for (size_t i = 1; i < d.size(); ++i)
        if (d[i].type == EMR_LINETO && d[i - 1].type == EMR_MOVETOEX && d[i].pen.width == 16)
            layers.push_back(LineOf(d, i));
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_NEAR(layers[0][0], 450, 1);
    EXPECT_NEAR(layers[0][2] - layers[0][0], 2100, 1);
    EXPECT_EQ(layers[0][1], 10000 - 400);
    EXPECT_NEAR(layers[1][0], 450, 1);
    EXPECT_NEAR(layers[1][1], 5000 + 400, 1);
    std::vector<std::string> texts;
    for (const Drawn &t : emf.Texts())
        texts.push_back(t.text);
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"30", "4", "4", "50", "S"}));
    // "30" above the outline, "50" right of it.
    for (const TextBox &b : TextBoxes(emf)) {
        if (b.text == "30") {
            EXPECT_LT(b.corners[1], 5000);
        }
        if (b.text == "50") {
            EXPECT_GT(b.corners[0], 3000);
        }
    }
}

TEST(SectionDetail, LabelsAndMissingLayers) {
    std::vector<std::string> texts;
    for (const Drawn &t : Detail(Section(1, {25.5, 50}, 4, 0), 100.0).Texts())
        texts.push_back(t.text);
    std::sort(texts.begin(), texts.end());
    // d2 = 0: no lower layer and no lower distance.
    EXPECT_EQ(texts, (std::vector<std::string>{"25.5", "4", "50", "S"}));
    // A width of at most 0.00001 draws no width dimension.
    texts.clear();
    for (const Drawn &t : Detail(Section(1, {0.000005, 50}), 100.0).Texts())
        texts.push_back(t.text);
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"50", "S"}));
    // Shape 0: the name only.
    const EmfFile none = Detail(Section(0, {30, 50}), 100.0);
    EXPECT_EQ(none.Count(EMR_POLYGON), 0u);
    ASSERT_EQ(none.Texts().size(), 1u);
    EXPECT_EQ(none.Texts()[0].text, "S");
}

TEST(SectionDetail, TBeamOffsets) {
    // b1 = 80, d2 = 15, b3 = 30, d4 = 40, haunch 5, e = 0 at s = 1: off = 40 - 15 = 25.
    const EmfFile emf = Detail(Section(2, {80, 15, 30, 40, 5, 0, 0}), 1.0);
    const std::vector<Drawn> d = emf.Play();
    const auto outline = std::find_if(d.begin(), d.end(), [](const Drawn &x) { return x.type == EMR_POLYGON; });
    ASSERT_NE(outline, d.end());
    EXPECT_EQ(outline->v,
              (std::vector<int32_t>{25, 10000, 25, 9960, 0, 9955, 0, 9940, 80, 9940, 80, 9955, 55, 9960, 55, 10000}));
}

TEST(SectionSketch, GapAndClimbingNames) {
    Engine e(10.0, 0.0, 160, 100, 4.0);
    C1Plot &p = *e.plot;
    RectListe names;
    names.Reset(51);
    C1Quer gap(C1Quer::kStandardParameter);
    gap.xa = 2.0;
    gap.xe = 4.5;
    PlotPunkt a, b;
    quer_plot_luecke(gap, p, p.TextHeight(), 100.0, PlotPunkt{0, 0}, PlotPunkt{100000, 0}, 10.0, 1, 3000, 1, a, b);
    // Two sketches side by side: the second name would cover the first and climbs one row.
    C1Quer s1 = Section(1, {30, 50}), s2 = Section(1, {30, 50});
    s1.Name = "Q 1 lang genug";
    s1.xa = 0.0, s1.xe = 1.0;
    s2.Name = "Q 2";
    s2.xa = 1.0, s2.xe = 2.0;
    int row1 = -1, row2 = -1;
    quer_plot_skizze(s1, p, p.TextHeight(), 100.0, PlotPunkt{0, 0}, PlotPunkt{100000, 0}, 10.0, 1, 3000, 1, 1, names, a,
                     b, row1);
    quer_plot_skizze(s2, p, p.TextHeight(), 100.0, PlotPunkt{0, 0}, PlotPunkt{100000, 0}, 10.0, 1, 3000, 1, 1, names, a,
                     b, row2);
    EXPECT_EQ(row1, 0);
    EXPECT_EQ(row2, 1);
    std::vector<std::string> texts;
    for (const Drawn &t : e.Finish().Texts())
        texts.push_back(t.text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "2.50"), texts.end());
}

class SectionsPicture : public testing::Test {
protected:
    void SetUp() override {
        setenv("KEST_NO_SLEEP", "1", 1);
        PlotT_Init(1, 4.0f, 0.7f, 0);
    }
    void TearDown() override { PlotT_Close(); }
    static void Supports(float L) {
        PlotT_SetAufl(1, 1, "A", 0.0f, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, -1, 0);
        PlotT_SetAufl(1, 2, "B", L, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, 0);
    }
    static int Set(int slot, float xa, float xe, const char *name, int iQuer, std::initializer_list<float> dims,
                   float d1 = 4.0f, float d2 = 4.0f) {
        float a[80] = {};
        int k = 1;
        for (float v : dims)
            a[k++] = v;
        return PlotT_SetQuer(slot, xa, xe, name, 4, iQuer, 2, 1, a, 0.0f, d1, d2, 0.0f, 0.0f);
    }
    static Picture Draw(const std::string &name, int s2, int s4) {
        const std::string file = testing::TempDir() + name + ".emf";
        const HENHMETAFILE token = PlotT_Quer(1, "", 160, 0, 0, s2, 3, s4, file.c_str(), "", nullptr);
        EXPECT_NE(token, 0);
        std::vector<uint8_t> bytes(GDI_GetMetafileBits(token, nullptr, 0));
        GDI_GetMetafileBits(token, bytes.data(), bytes.size());
        Picture p{token, bytes, EmfFile(bytes), {}};
        p.texts = TextBoxes(p.emf);
        if (ConvertersAvailable() && p.emf.bounds.right - p.emf.bounds.left > 1)
            EmfToPng(bytes, GalleryDir() + "/" + name);
        PlotT_DeleteMetaFile(token);
        return p;
    }
};

TEST_F(SectionsPicture, GalleryOfShapesWithOpenings) {
    Supports(12.0f);
    Set(1, 0.0f, 2.0f, "", 1, {30, 60});
    Set(2, 2.0f, 4.5f, "", 2, {80, 15, 30, 45, 5, 0, 0});
    Set(3, 4.5f, 7.0f, "", 4, {60, 12, 5, 20, 40, 40, 15, 5});
    Set(4, 7.0f, 9.5f, "", 5, {15, 15, 10, 10, 50});
    Set(5, 9.5f, 12.0f, "", 3, {25, 55, 0, 20, 15, 20, 15});
    PlotT_SetLoch(1, 1, 3.0f, 30.0f, 20.0f, 20.0f);
    PlotT_SetLoch(2, 2, 8.0f, 25.0f, 25.0f, 15.0f);
    const Picture p = Draw("sections", 3, 1);
    EXPECT_EQ(OverlappingTexts(p.texts), std::vector<std::string>{});
    EXPECT_EQ(TextsOutside(p.emf, p.texts), std::vector<std::string>{});
    for (const char *t : {"Q 1", "Q 2", "Q 3", "Q 4", "Q 5"})
        EXPECT_TRUE(p.HasText(t)) << t;
}

TEST_F(SectionsPicture, EqualSectionsShareANameAndOneDrawing) {
    Supports(9.0f);
    Set(1, 0.0f, 3.0f, "", 1, {30, 60});
    Set(2, 3.0f, 6.0f, "", 1, {40, 60});
    Set(3, 6.0f, 9.0f, "", 1, {30, 60});
    const Picture p = Draw("sections_equal", 3, 1);
    EXPECT_EQ(OverlappingTexts(p.texts), std::vector<std::string>{});
    // Sketch names: Q 1, Q 2 and again Q 1; detailed drawings only of Q 1 and Q 2 (name above each).
    int q1 = 0, q3 = 0;
    for (const TextBox &b : p.texts) {
        q1 += b.text == "Q 1";
        q3 += b.text == "Q 3";
    }
    EXPECT_EQ(q1, 3);
    EXPECT_EQ(q3, 0);
    EXPECT_EQ(PlotT_Daten()->m_Ansicht[0].Quer(3).Name, "Q 1");
}

TEST_F(SectionsPicture, OverlappingSectionLiesOneStepOut) {
    Supports(9.0f);
    Set(1, 0.0f, 6.0f, "", 1, {30, 60});
    Set(2, 4.0f, 9.0f, "", 1, {30, 60});
    TraegerAnsicht &v = PlotT_Daten()->m_Ansicht[0];
    const int32_t dc = GDI_CreateEnhMetaFile(nullptr);
    C1Plot engine(dc, 9.0, 0.0, 160, 160, 100.0, 4.0, 0.7, 1, 0, 0, -1);
    v.m_pPlot = &engine;
    LagenListe layers(3);
    const int step = static_cast<int>(1.2 * engine.TextHeight());
    const int first = layers.Einordnen(1, 1, 0, 0, engine.LogicalWidth(), 0, 9.0, 0.0, 6.0, step, 1, -1);
    const int second = layers.Einordnen(2, 1, 0, 0, engine.LogicalWidth(), 0, 9.0, 4.0, 9.0, step, 1, -1);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(second, -1 + step);
    v.m_pPlot = nullptr;
    GDI_DeleteMetafile(GDI_CloseEnhMetaFile(dc));
    const Picture p = Draw("sections_overlap", 1, 0);
    EXPECT_EQ(OverlappingTexts(p.texts), std::vector<std::string>{});
}

TEST_F(SectionsPicture, OpeningsOverTheSketches) {
    Supports(4.0f);
    Set(1, 0.0f, 4.0f, "", 1, {30, 60});
    PlotT_SetLoch(1, 1, 2.0f, 30.0f, 20.0f, 10.0f);
    PlotT_SetLoch(2, 2, 3.0f, 30.0f, 20.0f, 10.0f);
    const Picture p = Draw("sections_openings", 1, 1);
    // Engine: world 4 m on 160 mm (t = 40000, H = 40000), q = trunc(0.1 H) / 60 cm; device = logical / 40.
    const double q = 4000.0 / 60.0;
    const std::vector<Drawn> d = p.emf.Play();
    std::vector<std::vector<int32_t>> white;
    for (const Drawn &x : d)
        if ((x.type == EMR_POLYGON || x.type == EMR_ELLIPSE) && x.brush.color == 0xFFFFFFu)
            white.push_back(x.v);
    ASSERT_EQ(white.size(), 2u);
    // The band over 1.85 ... 2.15 m: device x 1.85 / 4 * 1000 = 462 to 537.
    EXPECT_NEAR(white[0][0], 462, 1);
    EXPECT_NEAR(white[0][2], 537, 1);
    // The disc: diameter trunc(30 q) logical.
    EXPECT_NEAR(white[1][2] - white[1][0], static_cast<int>(30 * q) / 40, 1);
}

TEST_F(SectionsPicture, RefusalsAndPicturesWithoutExtent) {
    float dims[80] = {0, 30, 60};
    EXPECT_EQ(PlotT_SetQuer(1, 0, 1, "x", 2, 2, 2, 1, dims, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(PlotT_SetQuer(1, 0, 1, "x", 3, 2, 2, 1, dims, 0, 0, 0, 0, 0), 1);
    EXPECT_EQ(PlotT_SetQuer(1, 0, 1, "x", 4, 1, 2, 1, nullptr, 0, 0, 0, 0, 0), 0);
    // The name is cleaned in a copy: the caller's text stays as it was.
    char name[] = "\x01Q\xE4\tA ";
    EXPECT_EQ(PlotT_SetQuer(2, 0, 1, name, 4, 1, 2, 1, dims, 0, 0, 0, 0, 0), 1);
    EXPECT_EQ(std::string(name), "\x01Q\xE4\tA ");
    EXPECT_EQ(PlotT_Daten()->m_Ansicht[0].Quer(2).Name, "Q  A");
    char blank[] = " \x02\x1F\xA0 ";
    PlotT_SetQuer(3, 0, 1, blank, 4, 1, 2, 1, dims, 0, 0, 0, 0, 0);
    EXPECT_EQ(PlotT_Daten()->m_Ansicht[0].Quer(3).Name, "");
    EXPECT_EQ(PlotT_SetQuer(51, 0, 1, "x", 4, 1, 2, 1, dims, 0, 0, 0, 0, 0), 1);
    EXPECT_EQ(PlotT_Daten()->m_Ansicht[0].m_nQuer, 3);
    // Sections on a beam without length: the empty picture.
    EXPECT_TRUE(Draw("sections_no_length", 3, 1).texts.empty());
    // A largest depth of 0 draws no sketch; a picture narrower than its beam has the factor 1.
    PlotT_Init(1, 4.0f, 0.7f, 0);
    Supports(4.0f);
    float flat[80] = {0, 30, 0};
    PlotT_SetQuer(1, 0.0f, 4.0f, "flach", 4, 1, 2, 1, flat, 0, 0, 0, 0, 0);
    const Picture p = Draw("sections_flat", 3, 1);
    EXPECT_FALSE(p.HasText("flach"));
}

} // namespace
