// One small metafile per record kind, compared byte for byte with the files in data/. KEST_UPDATE_GOLDEN=1 writes
// them anew (look at them first: tests/support converts them to PNG).
#include "platform/gdi/kestgdi.h"
#include "tests/support/EmfReader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Each drawing is a lambda that takes a device context. Draw opens a metafile, runs the lambda on
// it, closes it and copies the bytes out, asking for their size first with a null buffer. The test
// loops over the drawings and either compares the bytes with the stored file or writes that file.
// After closing, only the metafile handle is used, and it is deleted once the bytes are copied.
std::vector<uint8_t> Draw(const std::function<void(int32_t)> &draw) {
    const int32_t dc = GDI_CreateEnhMetaFile(nullptr);
    draw(dc);
    const int32_t mf = GDI_CloseEnhMetaFile(dc);
    std::vector<uint8_t> bytes(GDI_GetMetafileBits(mf, nullptr, 0));
    GDI_GetMetafileBits(mf, bytes.data(), bytes.size());
    GDI_DeleteMetafile(mf);
    return bytes;
}

// Takes over the object: callers pass a handle straight from a create call, and it is deleted as
// soon as draw returns. The stock pen below is selected directly instead.
void WithObject(int32_t dc, int32_t object, const std::function<void()> &draw) {
    GDI_SelectObject(dc, object);
    draw();
    GDI_DeleteObject(object);
}

struct Golden {
    const char *name;
    std::function<void(int32_t)> draw;
};

TEST(Golden, OneMetafilePerRecordKind) {
    const Golden goldens[] = {
        {"line",
         [](int32_t dc) {
             GDI_MoveTo(dc, 0, 0);
             GDI_LineTo(dc, 100, 50);
         }},
        {"pens",
         [](int32_t dc) {
             WithObject(dc, GDI_CreatePen(GDI_PS_DASH, 1, 0x0000FF), [&] {
                 GDI_MoveTo(dc, 0, 0);
                 GDI_LineTo(dc, 100, 0);
             });
             // No GDI_MoveTo: the current position outlasts the change of pen, so this line starts
             // at (100, 0), where the dashed one ended.
             WithObject(dc, GDI_CreatePen(GDI_PS_SOLID, 4, 0x008000), [&] { GDI_LineTo(dc, 100, 50); });
             GDI_SelectObject(dc, GDI_GetStockObject(GDI_WHITE_PEN));
             GDI_LineTo(dc, 0, 50);
         }},
        {"rectangle",
         [](int32_t dc) { WithObject(dc, GDI_CreateSolidBrush(0xE9E9E9), [&] { GDI_Rectangle(dc, 0, 0, 80, 40); }); }},
        {"ellipse_arc",
         [](int32_t dc) {
             GDI_Ellipse(dc, 0, 0, 40, 40);
             // Start and end point coincide, which in GDI means the whole ellipse; the next arc
             // runs between opposite sides and gives half of one.
             GDI_Arc(dc, 50, 0, 90, 40, 90, 40, 90, 40);
             GDI_Arc(dc, 100, 0, 140, 40, 140, 20, 100, 20);
         }},
        {"polygon",
         [](int32_t dc) {
             const int32_t pts[] = {0, 0, 60, 0, 60, 30, 30, 50, 0, 30};
             WithObject(dc, GDI_CreateSolidBrush(0xFFB5B5), [&] { GDI_Polygon(dc, pts, 5); });
         }},
        {"text",
         [](int32_t dc) {
             GDI_SetBkMode(dc, GDI_TRANSPARENT);
             WithObject(dc, GDI_CreateFont(20, 0, 400, 0, "Arial"), [&] { GDI_TextOutA(dc, 0, 0, "q = 10.0 kN/m"); });
             WithObject(dc, GDI_CreateFont(20, 450, 700, 0, "Arial"), [&] { GDI_TextOutA(dc, 0, 80, "\xC4nderung"); });
         }},
        {"bitmap",
         [](int32_t dc) {
             // Two pixels of 3 bytes make 6, padded to 8 per row, so two rows take 16 bytes.
             // Colours are in blue, green, red order: the last pixel, 255 0 0, is blue.
             const uint8_t rows[] = {0, 0, 0, 255, 255, 255, 0, 0, 255, 255, 255, 255, 0, 0, 0, 0};
             GDI_StretchDIBits(dc, 0, 0, 40, 40, 2, 2, 24, rows, 16);
         }},
    };
    const bool update = std::getenv("KEST_UPDATE_GOLDEN") && std::string(std::getenv("KEST_UPDATE_GOLDEN")) == "1";
    for (const Golden &g : goldens) {
        const std::vector<uint8_t> bytes = Draw(g.draw);
        // Runs in update mode too, where the comparison is skipped, so a metafile the reader
        // rejects is still reported.
        EXPECT_NO_THROW(emftest::EmfFile{bytes}) << g.name;
        const std::string path = std::string(KEST_SOURCE_DIR) + "/tests/platform/gdi/data/" + g.name + ".emf";
        if (update) {
            std::ofstream out(path, std::ios::binary);
            out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << "missing " << path << " (KEST_UPDATE_GOLDEN=1 writes it)";
        const std::vector<uint8_t> golden((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes, golden) << g.name;
    }
}

} // namespace
