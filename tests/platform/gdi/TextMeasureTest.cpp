// Text measuring from the committed advance widths: the numbers of Liberation Sans (Arial's metrics), 2048 units
// per em; ppem = round(h * 2048 / 2288) for a cell height h, width = sum of round(advance * ppem / 2048).
#include "platform/gdi/FontMetrics.h"
#include "platform/gdi/kestgdi.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// The tests check text measuring from the bottom up: first single entries of the width table, then
// the rectangles GDI_DrawTextCalcRect computes from a selected font, and last that the tool still
// produces the same table from the font files. Measure does the handle work for the rectangle
// tests: it opens a metafile only to have a device context, and throws it away after measuring.
struct Advance {
    unsigned char c;
    bool bold;
    int units;
};

TEST(TextMeasure, AdvanceWidthsOfTheCommittedTable) {
    // Published advance widths of Arial-metric fonts (units of 1/2048 em).
    const Advance table[] = {{' ', false, 569}, {'a', false, 1139}, {'W', false, 1933},
                             {'i', false, 455}, {'i', true, 569},   {'m', false, 1706},
                             {'m', true, 1821}, {'0', false, 1139}, {'.', false, 569}};
    // The tables are indexed by character code, which is why the field is an unsigned char: a
    // signed one could give a negative index.
    for (const Advance &a : table)
        EXPECT_EQ(a.bold ? kestgdi::kAdvanceBold[a.c] : kestgdi::kAdvanceRegular[a.c], a.units) << a.c << a.bold;
    EXPECT_EQ(kestgdi::kFontAscent + kestgdi::kFontDescent, 2288);
}

// The rectangle is both input and output: it gives the origin or the area to align in, and comes
// back as the measured box. GDI_DT_CALCRECT is added here, so callers pass only the alignment.
int32_t Measure(const char *text, int32_t height, int32_t weight, uint32_t format, int32_t rect[4]) {
    const int32_t dc = GDI_CreateEnhMetaFile(nullptr);
    const int32_t font = GDI_CreateFont(height, 0, weight, 0, "Arial");
    GDI_SelectObject(dc, font);
    const int32_t h = GDI_DrawTextCalcRect(dc, text, rect, format | GDI_DT_CALCRECT);
    GDI_DeleteObject(font);
    GDI_DeleteMetafile(GDI_CloseEnhMetaFile(dc));
    return h;
}

TEST(TextMeasure, CalcRectGivesWidthAndCellHeight) {
    // h = 400: ppem = round(400 * 2048 / 2288) = 358; '3', '1', '2', '5' each round(1139 * 358 / 2048) = 199,
    // '.' round(569 * 358 / 2048) = 99: 4 * 199 + 99 = 895.
    int32_t rect[4] = {0, 0, 0, 0};
    EXPECT_EQ(Measure("31.25", 400, 400, GDI_DT_LEFT, rect), 400);
    EXPECT_EQ(rect[2] - rect[0], 895);
    EXPECT_EQ(rect[3] - rect[1], 400);
    // Bold 'm' at h = 2288 (ppem 2048): the advance itself.
    int32_t bold[4] = {10, 20, 10, 20};
    Measure("m", 2288, 700, GDI_DT_LEFT, bold);
    // The box grows from the given top left corner, so the origin (10, 20) has to survive.
    EXPECT_EQ(bold[0], 10);
    EXPECT_EQ(bold[2], 10 + 1821);
    EXPECT_EQ(bold[3], 20 + 2288);
}

TEST(TextMeasure, AlignmentMovesTheRectangleOnly) {
    struct Case {
        uint32_t format;
        int32_t left, right;
    } cases[] = {{GDI_DT_LEFT, 0, 895}, {GDI_DT_CENTER, 500 - 447, 500 - 447 + 895}, {GDI_DT_RIGHT, 1000 - 895, 1000}};
    // Centring halves the width in integers: 895 / 2 = 447, so the box runs from 500 - 447 = 53 to
    // 948.
    for (const Case &c : cases) {
        // Set anew for each case, because the call overwrites it. The bottom edge shrinks from
        // 1000 to the cell height 400.
        int32_t rect[4] = {0, 0, 1000, 1000};
        Measure("31.25", 400, 400, c.format, rect);
        EXPECT_EQ(rect[0], c.left) << c.format;
        EXPECT_EQ(rect[2], c.right) << c.format;
        EXPECT_EQ(rect[3], 400) << c.format;
    }
}

TEST(TextMeasure, EscapementDoesNotChangeTheSize) {
    const int32_t dc = GDI_CreateEnhMetaFile(nullptr);
    // The escapement is in tenths of a degree, so 900 is text turned by 90°; the box is still that
    // of the unturned text.
    const int32_t font = GDI_CreateFont(400, 900, 400, 0, "Arial");
    GDI_SelectObject(dc, font);
    int32_t rect[4] = {0, 0, 0, 0};
    GDI_DrawTextCalcRect(dc, "31.25", rect, GDI_DT_CALCRECT);
    EXPECT_EQ(rect[2], 895);
    EXPECT_EQ(rect[3], 400);
    GDI_DeleteObject(font);
    GDI_DeleteMetafile(GDI_CloseEnhMetaFile(dc));
}

TEST(TextMeasure, RegeneratingFromTheFontGivesTheCommittedTable) {
    const std::string dir = "/usr/share/fonts/truetype/liberation2/";
    if (!std::filesystem::exists(dir + "LiberationSans-Regular.ttf") ||
        !std::filesystem::exists(dir + "LiberationSans-Bold.ttf"))
        GTEST_SKIP() << "Liberation Sans is not installed";
    const std::string out = testing::TempDir() + "FontMetrics.h";
    const std::string cmd = std::string(KEST_FONTMETRICS_TOOL) + " " + dir + "LiberationSans-Regular.ttf " + dir +
                            "LiberationSans-Bold.ttf " + out;
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream a(out, std::ios::binary),
        b(std::string(KEST_SOURCE_DIR) + "/platform/gdi/FontMetrics.h", std::ios::binary);
    const std::string generated((std::istreambuf_iterator<char>(a)), std::istreambuf_iterator<char>());
    const std::string committed((std::istreambuf_iterator<char>(b)), std::istreambuf_iterator<char>());
    // Two unreadable files would both give empty strings and compare equal, so the generated one
    // is checked on its own first.
    EXPECT_FALSE(generated.empty());
    EXPECT_EQ(generated, committed);
}

} // namespace
