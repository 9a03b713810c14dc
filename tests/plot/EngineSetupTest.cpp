// Set-up of the drawing engine: world and picture sizes, logical units, scale, text height and line width.
// Oracles by hand from the set-up rules: t = (int)(world extent * 10000), logical = t, the other side
// t * picture ratio, text = t * text size / picture extent, scale = 1000 / t.
#include "tests/plot/PlotFixture.h"
#include "plot/PlotGeometrie.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using plottest::Engine;

namespace {

struct SetUpCase {
    const char *what;
    double worldW, worldH;
    int picW, picH;
    double text;
    int sizeMode;
    int logW, logH, textHeight;
    double scale;
};

TEST(EngineSetUp, SizesTable) {
    const SetUpCase cases[] = {
        // World height completed: 160 / 100 = 10 / 6.25.
        {"10 x 0 on 160 x 100", 10.0, 0.0, 160, 100, 4.0, 0, 100000, 62500, 2500, 0.01},
        {"size mode 1 scales by 160 / 160", 10.0, 0.0, 160, 100, 4.0, 1, 100000, 62500, 2500, 0.01},
        {"size mode 2 doubles", 10.0, 0.0, 160, 100, 4.0, 2, 100000, 62500, 5000, 0.01},
        // Height governs: 6 / 50 > 10 / 160; t = 60000, width 60000 * 160 / 50 = 192000.
        {"tall world", 10.0, 6.0, 160, 50, 4.0, 0, 192000, 60000, 4800, 1000.0 / 60000.0},
        {"text size 0 becomes 4", 10.0, 0.0, 160, 100, 0.0, 0, 100000, 62500, 2500, 0.01},
        {"scale 1", 0.1, 0.1, 1000, 1000, 40.0, 0, 1000, 1000, 40, 1.0},
    };
    for (const SetUpCase &c : cases) {
        Engine e(c.worldW, c.worldH, c.picW, c.picH, c.text, 1.0, 1, c.sizeMode);
        ASSERT_TRUE(e.plot->IsSetUp()) << c.what;
        EXPECT_EQ(e.plot->LogicalWidth(), c.logW) << c.what;
        EXPECT_EQ(e.plot->LogicalHeight(), c.logH) << c.what;
        EXPECT_EQ(e.plot->TextHeight(), c.textHeight) << c.what;
        EXPECT_DOUBLE_EQ(e.plot->Scale(), c.scale) << c.what;
    }
}

// A world of 1e7 m (t = 1e11 steps) and points far outside it: every coordinate is held within kPlotLimit, so a point
// and its offsets (a dot is a line to x + 1, y + 1; a circle spans x - r ... x + r) stay inside int.
TEST(EngineSetUp, HugeWorldsAndPointsStayInsideTheCoordinateRange) {
    Engine e(1.0e7, 0.0, 160, 100, 4.0);
    ASSERT_TRUE(e.plot->IsSetUp());
    EXPECT_EQ(e.plot->LogicalWidth(), kPlotLimit);
    EXPECT_EQ(e.plot->LogicalHeight(), kPlotLimit / 8 * 5); // t * 100 / 160
    const int far = plot_trunc(1.0e12), near = plot_trunc(-1.0e12);
    e.plot->Punkt(far, far);
    e.plot->Punkt(near, near);
    e.plot->Linie(near, far, far, near, 1, 0, 0);
    e.plot->Kreis(far, far, far, 1, 0, 0);
    EXPECT_FALSE(e.FinishBytes().empty());
}

TEST(EngineSetUp, PicturesWithoutExtentLeaveTheEngineWithoutSetUp) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Bad {
        const char *what;
        double worldW, worldH;
        int picW, picH;
    } cases[] = {{"picture 0 x 0", 10.0, 0.0, 0, 0},
                 {"world 0 x 0", 0.0, 0.0, 160, 100},
                 {"world not a number", nan, 5.0, 160, 100},
                 {"world infinite", std::numeric_limits<double>::infinity(), 5.0, 160, 100},
                 {"negative world", -10.0, -5.0, 160, 100}};
    for (const Bad &c : cases) {
        const int32_t dc = GDI_CreateEnhMetaFile(nullptr);
        C1Plot plot(dc, 1.0, 1.0, 100, 100, 100.0, 4.0, 1.0, 1, 0, 0, -1);
        EXPECT_EQ(plot.Init(dc, c.worldW, c.worldH, c.picW, c.picH, 100.0, 4.0, 1.0, 1, 0, 0, -1), 0) << c.what;
        GDI_DeleteMetafile(GDI_CloseEnhMetaFile(dc));
    }
    C1Plot none(0, 10.0, 0.0, 160, 100, 100.0, 4.0, 1.0, 1, 0, 0, -1);
    EXPECT_FALSE(none.IsSetUp());
    EXPECT_EQ(none.Init(0, 10.0, 0.0, 160, 100, 100.0, 4.0, 1.0, 1, 0, 0, -1), 0);
}

TEST(EngineSetUp, TextWidthWithTheDrawSwitchOffIsTheMeasuringBox) {
    Engine e(10.0, 0.0, 160, 100, 4.0, 1.0, 0);
    EXPECT_EQ(e.plot->TextBreite("31.25", 2500), 1000);
    Engine on(0.1, 0.1, 1000, 1000);
    // 400 logical = 400 device units: "31.25" is 895 wide (kestgdi's measuring).
    EXPECT_EQ(on.plot->TextBreite("31.25", 400), 895);
}

TEST(EngineSetUp, ExtentsStartEmptyAndGrowWithWhatIsDrawn) {
    Engine e;
    EXPECT_EQ(e.plot->MinX(), 100000);
    EXPECT_EQ(e.plot->MaxX(), -100000);
    e.plot->MoveTo(10, 20);
    e.plot->LineTo(300, -40);
    e.plot->Rectangle(-5, 0, 50, 60);
    EXPECT_EQ(e.plot->MinX(), -5);
    EXPECT_EQ(e.plot->MaxX(), 300);
    EXPECT_EQ(e.plot->MinY(), -40);
    EXPECT_EQ(e.plot->MaxY(), 60);
}

TEST(EngineSetUp, PaletteDefaults) {
    Engine e;
    EXPECT_EQ(e.plot->Palette(0), 0u);
    EXPECT_EQ(e.plot->Palette(8), 233u | 233u << 8 | 233u << 16);
    EXPECT_EQ(e.plot->Palette(9), 0x0000FFu);
    EXPECT_EQ(e.plot->Palette(14), 248u | 248u << 8 | 248u << 16);
    EXPECT_TRUE(e.plot->HasBitmapLibrary());
}

} // namespace
