// Overlap-free placement: quadrilaterals, the placed-rectangle list, load layers, label slots, texts along lines
// and dimension lines.
#include "plot/LagenListe.h"
#include "plot/RectListe.h"
#include "tests/plot/PlotFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace emftest;
using plottest::Engine;

namespace {

TEST(Placement, QuadrilateralOverlaps) {
    const C1Rect a(0, 0, 1000, 1000);
    EXPECT_TRUE(a.Ueberlappt(C1Rect(0, 0, 1000, 1000)));
    EXPECT_FALSE(a.Ueberlappt(C1Rect(1000, 0, 2000, 1000))); // shared edge
    EXPECT_TRUE(a.Ueberlappt(C1Rect(900, 0, 2000, 1000)));
    // Same corners in another order: every corner shared.
    EXPECT_TRUE(a.Ueberlappt(C1Rect(1000, 1000, 0, 1000, 0, 0, 1000, 0)));
    // Two equal corners: never, not even with itself.
    const C1Rect flat(0, 0, 1000, 0, 1000, 0, 0, 1000);
    EXPECT_FALSE(flat.Ueberlappt(flat));
    EXPECT_FALSE(a.Ueberlappt(flat));
    // Corners are stored times 0.01, truncated.
    const C1Rect r(199, -199, 250, 0);
    EXPECT_EQ(r.X(0), 1);
    EXPECT_EQ(r.Y(0), -1);
    EXPECT_EQ(r.X(1), 2);
}

TEST(Placement, ListAppendsFreeBoxesAndReplaces) {
    RectListe list;
    list.Reset(MAX_RECT);
    EXPECT_EQ(list.Add(0, 0, 1000, 0, 1000, 1000, 0, 1000, 1), 0); // replace on an empty list appends
    EXPECT_EQ(list.LastIndex(), 0);
    EXPECT_EQ(list.Add(500, 500, 1500, 500, 1500, 1500, 500, 1500, 0), 1);
    EXPECT_EQ(list.LastIndex(), 0);
    EXPECT_EQ(list.Add(1000, 0, 2000, 0, 2000, 1000, 1000, 1000, 0), 0);
    EXPECT_EQ(list.LastIndex(), 1);
    EXPECT_EQ(list.Add(500, 500, 1500, 500, 1500, 1500, 500, 1500, 1), 1);
    EXPECT_EQ(list.LastIndex(), 0);
    // The capacity grows by 20 when full.
    list.Reset(2);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(list.Add(i * 1000, 0, i * 1000 + 1000, 0, i * 1000 + 1000, 1000, i * 1000, 1000, 0), 0);
    EXPECT_EQ(list.LastIndex(), 4);
    EXPECT_EQ(list.Capacity(), 22);
}

TEST(Placement, LoadLayers) {
    LagenListe layers(5);
    // The first load never tests and returns its offset (1 for 0).
    EXPECT_EQ(layers.Einordnen(1, 1, 0, 0, 10000, 0, 10.0, 0.0, 5.0, 800, 1, 0), 1);
    EXPECT_EQ(layers.Lage(1), 1);
    // The same figure again lies one layer out: offset m + h.
    EXPECT_EQ(layers.Einordnen(2, 1, 0, 0, 10000, 0, 10.0, 0.0, 5.0, 800, 1, 300), 1100);
    EXPECT_EQ(layers.Lage(2), 2);
    // Beside the first: free in layer 1.
    EXPECT_EQ(layers.Einordnen(3, 1, 0, 0, 10000, 0, 10.0, 5.0, 10.0, 800, 1, 300), 300);
    // Beyond the capacity the list grows.
    EXPECT_EQ(layers.Einordnen(8, 1, 0, 0, 10000, 0, 10.0, 20.0, 25.0, 800, 1, 300), 300);
    EXPECT_GE(layers.Capacity(), 9);
}

TEST(Placement, LoadFigureCorners) {
    PlotPunkt c1, c2, c3, c4;
    // Across a horizontal axis, above it (y down): offset 100, height 500.
    plot_lastfigur(0, 0, 1000, 0, 1, 1, 100, 500, 500, c1, c2, c3, c4);
    EXPECT_EQ(c1.y, -100);
    EXPECT_EQ(c2.y, -600);
    EXPECT_EQ(c3.x, 1000);
    EXPECT_EQ(c4.y, -600);
    // Below: the corners exchange.
    plot_lastfigur(0, 0, 1000, 0, 1, -1, 100, 500, 500, c1, c2, c3, c4);
    EXPECT_EQ(c1.y, 600);
    EXPECT_EQ(c2.y, 100);
    // Another kind: all corners at S.
    plot_lastfigur(7, 8, 1000, 0, 4, 1, 100, 500, 500, c1, c2, c3, c4);
    EXPECT_EQ(c4.x, 7);
    EXPECT_EQ(c4.y, 8);
}

// With the draw switch off every text measures 1000 wide and 900 high (0.9 of the 1000 box).
TEST(Placement, LabelSlotsClimbCumulatively) {
    Engine e(10.0, 0.0, 160, 100, 4.0, 1.0, 0);
    C1Plot &p = *e.plot;
    EXPECT_EQ(p.PlotText(0, 5000, 10000, "A", 10, 1, 0.0), 10000);
    // Overlapping slot 0 by 6: the tries move y by 0, 1, 2, 3 (0, 1, 3, 6 in total).
    EXPECT_EQ(p.PlotText(1, 5000, 10900 - 6, "B", 10, 1, 0.0), 10900);
    EXPECT_EQ(p.PlotText(2, 5000, 11800 - 3, "C", 10, 1, 0.0), 11800 - 3 + 3 + 0);
    // Step 0 never moves.
    EXPECT_EQ(p.PlotText(3, 5000, 10000, "D", 0, 1, 0.0), 10000);
    // Slot 99 is tested but records nothing.
    EXPECT_EQ(p.PlotText(99, 20000, 10000, "E", 10, 1, 0.0), 10000);
    EXPECT_TRUE(p.LabelBox(99).IsEmpty());
    EXPECT_EQ(p.LabelBox(1).bottom, 10900);
    // Empty text: y unchanged; outside the picture: 0.
    EXPECT_EQ(p.PlotText(4, 5000, 777, "   ", 10, 1, 0.0), 777);
    EXPECT_EQ(p.PlotText(5, 99500, 777, "F", 10, 1, 0.0), 0);
    EXPECT_EQ(p.PlotText(5, 99500, 777, "F", 10, 1, 0.1), 777);
    EXPECT_EQ(p.PlotText(6, -100, 777, "G", 10, 1, 0.0), 0);
}

TEST(Placement, TextAlongALineTriesNineRowsThenTheBaseRow) {
    // Scale 0.01: the placed boxes (logical × 0.01) keep their size.
    Engine e(10.0, 10.0, 1000, 1000);
    C1Plot &p = *e.plot;
    // Block everything near the line.
    p.Platziert().Add(-50000, -50000, 50000, -50000, 50000, 50000, -50000, 50000, 0);
    const int last = p.Platziert().LastIndex();
    EXPECT_TRUE(p.TextAnLinie(0, 0, 40000, 0, "12.50", 4000, 1, 0, 0, 0, 0));
    EXPECT_EQ(p.Platziert().LastIndex(), last); // not recorded
    // Mode 2 gives up; an empty text is not drawn.
    EXPECT_FALSE(p.TextAnLinie(0, 0, 40000, 0, "12.50", 4000, 2, 0, 0, 0, 0));
    EXPECT_FALSE(p.TextAnLinie(0, 0, 40000, 0, "   ", 4000, 1, 0, 0, 0, 0));
    // A free line: row 1, recorded.
    EXPECT_TRUE(p.TextAnLinie(0, 90000, 40000, 90000, "12.50", 4000, 1, 0, 0, 0, 0));
    EXPECT_EQ(p.Platziert().LastIndex(), last + 1);
    const std::vector<Drawn> texts = e.Finish().Texts();
    ASSERT_EQ(texts.size(), 2u);
    // Base row: the cell from -h to 0 above the line (device 40 high; -4000 across is -3999.99... with the quarter
    // turn 1.570795, truncated), centred on the 400 long line.
    int sum = 0;
    for (int32_t a : texts[0].dx)
        sum += a;
    EXPECT_EQ(texts[0].v[1], -39);
    EXPECT_NEAR(texts[0].v[0], (400 - sum) / 2, 1);
    // Row 1: 0.9 of the cell above the line.
    EXPECT_EQ(texts[1].v[1], 900 - 36);
}

TEST(Placement, DimensionLine) {
    Engine e;
    C1Plot &p = *e.plot;
    const int t = 200;
    const PlotPunkt q = p.PlotZahl(0, 0, 10000, 0, 12.5, t, 500, "");
    EXPECT_EQ(q.x, 0);
    EXPECT_EQ(q.y, 500);
    EXPECT_EQ(p.PlotZahl(0, 0, 10000, 0, 0.0, t, 500, "").x, 0);
    const EmfFile emf = e.Finish();
    const std::vector<Drawn> d = emf.Play();
    std::vector<std::vector<int32_t>> lines, dots;
    std::vector<int32_t> from;
    for (const Drawn &x : d) {
        if (x.type == EMR_MOVETOEX)
            from = x.v;
        if (x.type == EMR_LINETO) {
            lines.push_back({from[0], from[1], x.v[0], x.v[1]});
            from = x.v;
        }
        if (x.type == EMR_ELLIPSE)
            dots.push_back(x.v);
    }
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], (std::vector<int32_t>{0, 500, 10000, 500}));
    // End strokes across the line reach 0.6 t = 120 to each side.
    EXPECT_EQ(lines[1], (std::vector<int32_t>{0, 500, 0, 380}));
    EXPECT_EQ(lines[2], (std::vector<int32_t>{0, 380, 0, 620}));
    // Two dots of 0.6 w = 72 around the ends.
    ASSERT_EQ(dots.size(), 2u);
    EXPECT_EQ(dots[0], (std::vector<int32_t>{-36, 464, 36, 536}));
    EXPECT_EQ(dots[1], (std::vector<int32_t>{9964, 464, 10036, 536}));
    const std::vector<Drawn> texts = emf.Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "12.50");
    EXPECT_EQ(texts[0].font.escapement, 0);
    EXPECT_EQ(texts[0].v[1], 500 - 180); // row 1: 0.9 of the 200 cell above the line
}

TEST(Placement, ManyTextsAlongRandomLinesNeverOverlapAndStandOnTheirBoxes) {
    // Scale 0.01: the list's corners (logical × 0.01) are device units, so a text's EMF position can be compared
    // with its recorded box exactly.
    Engine e(10.0, 10.0, 1000, 1000, 20.0, 1.0);
    C1Plot &p = *e.plot;
    std::mt19937 rng(4711);
    std::uniform_int_distribution<int> pos(0, 100000), len(5000, 30000), pick(0, 5);
    const char *labels[] = {"12.50", "q=10.0", "A", "5.40", "-31.25", "Einspanngrad=75 %"};
    struct Placed {
        C1Rect box;
        std::string text;
    };
    std::vector<Placed> placed;
    for (int i = 0; i < 300; ++i) {
        const int x1 = pos(rng), y1 = pos(rng);
        const double a = std::uniform_real_distribution<double>(-M_PI, M_PI)(rng);
        const int L = len(rng);
        const int x2 = static_cast<int>(x1 + L * std::cos(a)), y2 = static_cast<int>(y1 - L * std::sin(a));
        const char *text = labels[pick(rng)];
        if (p.TextAnLinie(x1, y1, x2, y2, text, 2000, 2, 0, 0, 0, 0))
            placed.push_back({p.Platziert().At(p.Platziert().LastIndex()), text});
    }
    ASSERT_GT(placed.size(), 50u);
    for (int i = 0; i <= p.Platziert().LastIndex(); ++i)
        for (int j = i + 1; j <= p.Platziert().LastIndex(); ++j)
            ASSERT_FALSE(p.Platziert().At(i).Ueberlappt(p.Platziert().At(j))) << i << " " << j;
    const std::vector<Drawn> texts = e.Finish().Texts();
    ASSERT_EQ(texts.size(), placed.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        const C1Rect &b = placed[i].box;
        EXPECT_EQ(texts[i].text, placed[i].text);
        // The text starts at corner B (index 1) of its box.
        EXPECT_NEAR(texts[i].v[0], b.X(1), 1) << i;
        EXPECT_NEAR(texts[i].v[1], b.Y(1), 1) << i;
        // Its angle is the box's B -> C direction, as exact as corners in whole device units tell it.
        const double boxLength = std::hypot(b.X(2) - b.X(1), b.Y(2) - b.Y(1));
        const double tolerance = std::atan2(2.0, boxLength) * 180.0 / M_PI + 0.2;
        const double boxAngle =
            std::atan2(static_cast<double>(b.Y(1) - b.Y(2)), static_cast<double>(b.X(2) - b.X(1))) * 180.0 / M_PI;
        double diff = texts[i].font.escapement / 10.0 - boxAngle;
        diff = std::remainder(diff, 360.0);
        EXPECT_LT(std::fabs(diff), tolerance) << i << " " << texts[i].font.escapement << " " << boxAngle;
    }
}

} // namespace
