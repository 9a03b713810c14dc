// A picture of labels as a person sees it (plot-gallery/labels.png): dimension lines at 0, 30 and 90 degrees
// with their values, and a crowd of labels along one line that climb into rows. No two texts overlap.
#include "tests/plot/PlotFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace emftest;
using plottest::Engine;

namespace {

TEST(LabelsGallery, DimensionLinesAndACrowdOfLabels) {
    // 160 x 100 mm over 10 x 6.25 m: scale 0.01, text 2500 logical (25 device units).
    Engine e(10.0, 0.0, 160, 100, 4.0, 1.0);
    C1Plot &p = *e.plot;
    const int t = static_cast<int>(0.8 * p.TextHeight());
    p.SelectPen(p.LineWidth(), 0, 0, 1);
    p.MoveTo(0, 50000);
    p.LineTo(100000, 50000);
    p.PopPen();
    // Spans of a beam and the total, as a system picture dimensions them.
    p.PlotZahl(0, 50000, 54000, 50000, 5.40, t, 3 * p.TextHeight(), "");
    p.PlotZahl(54000, 50000, 100000, 50000, 4.60, t, 3 * p.TextHeight(), "");
    p.PlotZahl(0, 50000, 100000, 50000, 10.0, t, static_cast<int>(1.2 * p.TextHeight()) + 3 * p.TextHeight(), "");
    // Turned by 30 degrees and upright.
    const int L = 30000;
    p.PlotZahl(5000, 40000, 5000 + static_cast<int>(L * std::cos(M_PI / 6)),
               40000 - static_cast<int>(L * std::sin(M_PI / 6)), 3.0, t, 0, "");
    p.PlotZahl(95000, 45000, 95000, 5000, 4.0, t, -p.TextHeight(), "");
    // A crowd: nine labels over one short stretch climb rows in mode 1 (nine rows are all mode 1 tries; a tenth
    // would be drawn unrecorded on the base row, over the first).
    const char *crowd[] = {"g=20.0", "q=10.0", "EG", "4.50", "P=35.0", "M=12.0", "q1=5.0", "q2=7.5", "s=1.50"};
    for (int i = 0; i < 9; ++i)
        p.TextAnLinie(40000 + 500 * i, 45000, 60000 + 500 * i, 45000, crowd[i], t, 1, 0, 0, 0, 0);
    const std::vector<uint8_t> bytes = e.FinishBytes();
    const EmfFile emf(bytes);
    const std::vector<plottest::TextBox> boxes = plottest::TextBoxes(emf);
    EXPECT_EQ(boxes.size(), 5u + 9u);
    EXPECT_EQ(plottest::OverlappingTexts(boxes), std::vector<std::string>{});
    EXPECT_EQ(plottest::TextsOutside(emf, boxes), std::vector<std::string>{});
    std::vector<std::string> texts;
    for (const plottest::TextBox &b : boxes)
        texts.push_back(b.text);
    EXPECT_EQ(texts[0], "5.40");
    EXPECT_EQ(texts[1], "4.60");
    EXPECT_EQ(texts[2], "10.00");
    EXPECT_EQ(texts[3], "3.00");
    EXPECT_EQ(texts[4], "4.00");
    EXPECT_NEAR(boxes[3].angleDeg, 30.0, 0.2);
    EXPECT_NEAR(boxes[4].angleDeg, 90.0, 0.2);
    if (!ConvertersAvailable())
        GTEST_SKIP() << "emf2svg-conv or rsvg-convert missing";
    const Image png = EmfToPng(bytes, GalleryDir() + "/labels");
    EXPECT_GT(png.width, 100);
}

} // namespace
