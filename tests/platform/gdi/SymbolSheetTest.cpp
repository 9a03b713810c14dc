// The bitmaps of the plot library as a person sees them: each symbol drawn at its anchor with its name below, on
// a sheet converted to PNG (plot-gallery/symbols.png). The anchor is where the drawings put the support point:
// top centre for symbols that hang below it, the right or left edge middle for walls, the bottom centre for
// symbols above it, the centre for hinge and cut mark.
#include "platform/DynamicLoading.h"
#include "platform/gdi/kestgdi.h"
#include "platform/kestplot/kestplot.h"
#include "tests/support/EmfReader.h"
#include "tests/support/PngImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace emftest;

namespace {

// Two tests load the plot library at run time through Loaded and fetch its bitmaps by name. The
// first checks the format and size of each one. The second draws them all into one metafile,
// converts it to PNG and looks for dark pixels where the drawing should have put them. Place turns
// an anchor point into the rectangle to draw in, and the placed list carries the anchor and label
// box of each symbol from the drawing loop to the pixel checks. Those checks convert device units
// to pixels through the mapping made from the metafile's bounds.
enum class Anchor { TopCentre, RightMiddle, LeftMiddle, BottomCentre, Centre };

struct Symbol {
    const char *name;
    Anchor anchor;
};

// The position in this table decides the cell on the sheet, filled row by row. The placed list in
// the second test runs in the same order, so one index serves both.
const Symbol kSymbols[] = {
    {"BITMAP_AUFL101", Anchor::TopCentre},    {"BITMAP_AUFL102", Anchor::TopCentre},
    {"BITMAP_AUFL107", Anchor::TopCentre},    {"BITMAP_AUFL108", Anchor::TopCentre},
    {"BITMAP_AUFL103", Anchor::RightMiddle},  {"BITMAP_AUFL105", Anchor::RightMiddle},
    {"BITMAP_AUFL104", Anchor::LeftMiddle},   {"BITMAP_AUFL106", Anchor::LeftMiddle},
    {"BITMAP_AUFL151", Anchor::TopCentre},    {"BITMAP_AUFL152", Anchor::TopCentre},
    {"BITMAP_AUFL153", Anchor::TopCentre},    {"BITMAP_AUFL154", Anchor::TopCentre},
    {"BITMAP_AUFL155", Anchor::TopCentre},    {"BITMAP_AUFL156", Anchor::TopCentre},
    {"BITMAP_AUFL157", Anchor::TopCentre},    {"BITMAP_AUFL158", Anchor::TopCentre},
    {"BITMAP_AUFL202", Anchor::LeftMiddle},   {"BITMAP_AUFL109", Anchor::BottomCentre},
    {"BITMAP_AUFL110", Anchor::BottomCentre}, {"BITMAP_AUFL111", Anchor::TopCentre},
    {"BITMAP_AUFL112", Anchor::TopCentre},    {"BITMAP_GELE", Anchor::Centre},
    {"BITMAP_SENKUNG", Anchor::BottomCentre}, {"BITMAP_SCHNITTH", Anchor::Centre},
    {"BITMAP_ELBA_FEDER", Anchor::TopCentre},
};

constexpr int32_t kSize = 66;   // symbols drawn 66 device units square (two units per grid pixel)
constexpr int32_t kCellW = 190; // sheet cells
constexpr int32_t kCellH = 190;
constexpr int32_t kColumns = 5;

// The function pointer is usable only while this object lives, because the destructor unloads the
// library. It stays null when the library is not found, so the tests assert it before the first
// call.
struct Loaded {
    void *library = nullptr;
    KESTPlot_GetBitmapFn get = nullptr;
    Loaded() {
        library = plat::LoadLibrary("KESTPlot.dll");
        if (library)
            get = reinterpret_cast<KESTPlot_GetBitmapFn>(plat::GetProcAddress(library, "KESTPlot_GetBitmap"));
    }
    ~Loaded() {
        if (library)
            plat::FreeLibrary(library);
    }
};

// Rectangle (left, top) of a symbol whose anchor is at (x, y).
void Place(Anchor a, int32_t x, int32_t y, int32_t &left, int32_t &top) {
    // With kSize 66 and the point (95, 75), TopCentre gives left 62 and top 75, while BottomCentre
    // gives left 62 and top 9.
    switch (a) {
    case Anchor::TopCentre:
        left = x - kSize / 2, top = y;
        break;
    case Anchor::RightMiddle:
        left = x - kSize, top = y - kSize / 2;
        break;
    case Anchor::LeftMiddle:
        left = x, top = y - kSize / 2;
        break;
    case Anchor::BottomCentre:
        left = x - kSize / 2, top = y - kSize;
        break;
    case Anchor::Centre:
        left = x - kSize / 2, top = y - kSize / 2;
        break;
    }
}

TEST(SymbolSheet, EveryBitmapExistsAsA24BitDib) {
    Loaded lib;
    ASSERT_NE(lib.get, nullptr) << "libKESTPlot.so not found through plat::LoadLibrary";
    for (const Symbol &s : kSymbols) {
        int32_t w = 0, h = 0, depth = 0;
        const size_t size = lib.get(s.name, &w, &h, &depth, nullptr, 0);
        EXPECT_GT(w, 0) << s.name;
        EXPECT_EQ(depth, 24) << s.name;
        // DIB rows are padded to a multiple of 4 bytes: a width of 33 needs 99 bytes, stored as
        // 100.
        EXPECT_EQ(size, static_cast<size_t>((w * 3 + 3) / 4 * 4 * h)) << s.name;
    }
    // An unknown name and a null name both have to give size 0, here with null output pointers as
    // well.
    EXPECT_EQ(lib.get("BITMAP_AUFL100", nullptr, nullptr, nullptr, nullptr, 0), 0u);
    EXPECT_EQ(lib.get(nullptr, nullptr, nullptr, nullptr, nullptr, 0), 0u);
    EXPECT_EQ(plat::LoadLibrary("NoSuchPlotLibrary.dll"), nullptr);
}

TEST(SymbolSheet, SymbolsReachTheirAnchorsTextsAndLinesLieWhereMeasured) {
    if (!ConvertersAvailable())
        GTEST_SKIP() << "emf2svg-conv or rsvg-convert missing";
    Loaded lib;
    ASSERT_NE(lib.get, nullptr);
    const int32_t dc = GDI_CreateEnhMetaFile(nullptr);
    GDI_SetBkMode(dc, GDI_TRANSPARENT);
    const int32_t font = GDI_CreateFont(16, 0, 400, 0, "Arial");
    GDI_SelectObject(dc, font);
    struct Placed {
        int32_t x, y;
        int32_t textLeft, textTop, textRight, textBottom;
    };
    std::vector<Placed> placed;
    const int n = static_cast<int>(std::size(kSymbols));
    for (int i = 0; i < n; ++i) {
        const Symbol &s = kSymbols[i];
        // Column is i % 5 and row is i / 5: symbol 7 sits in column 2, row 1, so cx = 380 + 95 =
        // 475 and cy = 190 + 95 - 20 = 265. The 20 units lift the symbol to leave room for its
        // label.
        const int32_t cx = (i % kColumns) * kCellW + kCellW / 2, cy = (i / kColumns) * kCellH + kCellH / 2 - 20;
        int32_t w = 0, h = 0, depth = 0;
        // The first call only asks for the size and dimensions; the second fills the buffer
        // allocated from them.
        const size_t size = lib.get(s.name, &w, &h, &depth, nullptr, 0);
        std::vector<uint8_t> rows(size);
        lib.get(s.name, &w, &h, &depth, rows.data(), rows.size());
        int32_t left = 0, top = 0;
        Place(s.anchor, cx, cy, left, top);
        ASSERT_EQ(GDI_StretchDIBits(dc, left, top, kSize, kSize, w, h, depth, rows.data(), rows.size()), 1);
        // Drops the 7 characters of "BITMAP_", so "BITMAP_GELE" is labelled "GELE".
        const std::string label = std::string(s.name).substr(7);
        int32_t r[4] = {0, 0, 0, 0};
        // The rectangle starts at the origin, so afterwards r[2] is the text width and r[3] its
        // height. Half the width is taken off cx to centre the label.
        GDI_DrawTextCalcRect(dc, label.c_str(), r, GDI_DT_CALCRECT);
        const int32_t tx = cx - r[2] / 2, ty = (i / kColumns) * kCellH + kCellH - 40;
        GDI_TextOutA(dc, tx, ty, label.c_str());
        placed.push_back({cx, cy, tx, ty, tx + r[2], ty + r[3]});
    }
    // A 1000-unit line under the sheet.
    const int32_t lineY = (n + kColumns - 1) / kColumns * kCellH + 10;
    // 25 symbols fill 5 rows, so the line lies at 5 * 190 + 10 = 960. It is 50 units longer than
    // the 950 units of the five columns.
    GDI_MoveTo(dc, 0, lineY);
    GDI_LineTo(dc, 1000, lineY);
    GDI_DeleteObject(font);
    const int32_t mf = GDI_CloseEnhMetaFile(dc);
    std::vector<uint8_t> bytes(GDI_GetMetafileBits(mf, nullptr, 0));
    GDI_GetMetafileBits(mf, bytes.data(), bytes.size());
    const EmfFile emf(bytes);
    const Image png = EmfToPng(bytes, GalleryDir() + "/symbols");
    const DeviceToPixel map = MappingOf(emf.bounds.left, emf.bounds.top, emf.bounds.right, emf.bounds.bottom, png);

    // Tells whether a dark pixel lies in the square around a device point; a slack of 2 searches 5
    // by 5 pixels, which absorbs rounding and antialiasing.
    auto inkNear = [&](double x, double y, int slack) {
        for (int dy = -slack; dy <= slack; ++dy)
            for (int dx = -slack; dx <= slack; ++dx)
                if (png.Dark(static_cast<int>(std::lround(map.X(x))) + dx,
                             static_cast<int>(std::lround(map.Y(y))) + dy))
                    return true;
        return false;
    };
    for (int i = 0; i < n; ++i) {
        const Placed &p = placed[static_cast<size_t>(i)];
        const Symbol &s = kSymbols[i];
        if (s.anchor == Anchor::Centre)
            continue; // hinge and cut mark are drawn around their point, not through it
        EXPECT_TRUE(inkNear(p.x, p.y, 2)) << s.name << " does not reach its anchor";
        // Every dark pixel of the label lies in its measured box (2 px slack).
        for (int y = static_cast<int>(map.Y(p.textTop)) - 6; y <= static_cast<int>(map.Y(p.textBottom)) + 6; ++y)
            for (int x = static_cast<int>(map.X(p.textLeft)) - 10; x <= static_cast<int>(map.X(p.textRight)) + 10;
                 ++x) {
                // The scan goes 10 px past the box sideways and 6 px above and below, wider than
                // the 2 px slack, so that ink just outside the box is found at all.
                if (!png.Dark(x, y))
                    continue;
                const bool inside = x >= map.X(p.textLeft) - 2 && x <= map.X(p.textRight) + 2 &&
                                    y >= map.Y(p.textTop) - 2 && y <= map.Y(p.textBottom) + 2;
                EXPECT_TRUE(inside) << s.name << " label ink at " << x << "," << y;
                // Leaves only the current pixel row, which limits the output to one failure per
                // row.
                if (!inside)
                    break;
            }
    }
    // The line spans device x 0 to 1000 as the bounds put them in the PNG.
    const int row = static_cast<int>(std::lround(map.Y(lineY)));
    int first = -1, last = -1;
    // The rows above and below count too, since the rounded row may miss a thin line by one pixel.
    // Only the outermost dark columns are kept, so a gap within the line would go unnoticed.
    for (int x = 0; x < png.width; ++x)
        if (png.Dark(x, row) || png.Dark(x, row - 1) || png.Dark(x, row + 1)) {
            if (first < 0)
                first = x;
            last = x;
        }
    EXPECT_NEAR(first, map.X(0), 2.0);
    EXPECT_NEAR(last, map.X(1000), 2.0);
    GDI_DeleteMetafile(mf);
}

} // namespace
