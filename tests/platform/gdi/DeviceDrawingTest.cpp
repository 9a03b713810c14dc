// Drawing in device units, read back with the test EMF reader: every operation's record, the objects current at
// each drawing, and the header's bounds and frame holding everything drawn.
#include "platform/gdi/kestgdi.h"
#include "tests/support/EmfReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

using namespace emftest;

namespace {

std::vector<uint8_t> Bits(int32_t metafile) {
    std::vector<uint8_t> bytes(GDI_GetMetafileBits(metafile, nullptr, 0));
    GDI_GetMetafileBits(metafile, bytes.data(), bytes.size());
    return bytes;
}

// One drawing with every operation the plot engine uses.
int32_t DrawEverything(const char *file) {
    const int32_t dc = GDI_CreateEnhMetaFile(file);
    EXPECT_NE(dc, 0);
    EXPECT_EQ(GDI_SetBkMode(dc, GDI_TRANSPARENT), GDI_OPAQUE);
    const int32_t thin = GDI_CreatePen(GDI_PS_SOLID, 1, 0x0000FF);
    const int32_t wide = GDI_CreatePen(GDI_PS_SOLID, 5, 0x00FF00);
    const int32_t dashed = GDI_CreatePen(GDI_PS_DASH, 1, 0x808080);
    const int32_t brush = GDI_CreateSolidBrush(0xE9E9E9);
    const int32_t font = GDI_CreateFont(40, 900, 700, 1, "Arial");
    GDI_SelectObject(dc, thin);
    GDI_MoveTo(dc, 10, 20);
    GDI_LineTo(dc, 110, 20);
    GDI_SelectObject(dc, wide);
    GDI_Rectangle(dc, 10, 30, 60, 80);
    GDI_SelectObject(dc, dashed);
    GDI_SelectObject(dc, brush);
    GDI_Ellipse(dc, 70, 30, 110, 70);
    GDI_Arc(dc, 0, 0, 40, 40, 40, 20, 0, 20);
    const int32_t tri[] = {0, 100, 50, 150, 100, 100};
    GDI_Polygon(dc, tri, 3);
    GDI_SelectObject(dc, GDI_GetStockObject(GDI_NULL_PEN));
    GDI_SelectObject(dc, GDI_GetStockObject(GDI_NULL_BRUSH));
    GDI_SelectObject(dc, font);
    // Turned by 90 degrees, the text reaches above every line: the bounds must hold it.
    GDI_TextOutA(dc, 120, 10, "Feldl\xE4nge");
    EXPECT_EQ(GDI_SetROP2(dc, 7), 13);
    EXPECT_EQ(GDI_GetROP2(dc), 7);
    const uint8_t rows[8] = {0, 0, 0, 0, 255, 255, 255, 0}; // 1 x 2 pixels, bottom row black
    EXPECT_EQ(GDI_StretchDIBits(dc, 200, 100, 30, 60, 1, 2, 24, rows, sizeof rows), 1);
    for (int32_t o : {thin, wide, dashed, brush, font})
        EXPECT_EQ(GDI_DeleteObject(o), 1);
    return GDI_CloseEnhMetaFile(dc);
}

TEST(DeviceDrawing, EveryOperationReadsBack) {
    const int32_t mf = DrawEverything(nullptr);
    ASSERT_NE(mf, 0);
    const EmfFile emf(Bits(mf));
    const std::vector<Drawn> d = emf.Play();
    // A new context selects the white brush, the black pen and a font, so every reader starts as GDI does.
    ASSERT_GE(emf.records.size(), 4u);
    EXPECT_EQ(emf.records[1].type, EMR_SELECTOBJECT);
    EXPECT_EQ(emf.records[1].U(8), 0x80000000u | GDI_WHITE_BRUSH);
    EXPECT_EQ(emf.records[2].U(8), 0x80000000u | GDI_BLACK_PEN);
    EXPECT_EQ(emf.Count(EMR_SETBKMODE), 1u);

    ASSERT_EQ(d.size(), 8u);
    EXPECT_EQ(d[0].type, EMR_MOVETOEX);
    EXPECT_EQ(d[1].type, EMR_LINETO);
    EXPECT_EQ(d[1].v, (std::vector<int32_t>{110, 20}));
    EXPECT_EQ(d[1].pen.color, 0x0000FFu);
    EXPECT_FALSE(d[1].pen.extended);
    EXPECT_EQ(d[1].pen.width, 1);
    // A solid pen wider than 1 is a geometric pen, so readers draw its width.
    EXPECT_EQ(d[2].type, EMR_RECTANGLE);
    EXPECT_TRUE(d[2].pen.extended);
    EXPECT_EQ(d[2].pen.style, 0x00010000u);
    EXPECT_EQ(d[2].pen.width, 5);
    EXPECT_EQ(d[2].brush.stockId, GDI_WHITE_BRUSH);
    EXPECT_EQ(d[3].type, EMR_ELLIPSE);
    EXPECT_EQ(d[3].pen.style, 1u); // dashed
    EXPECT_EQ(d[3].brush.color, 0xE9E9E9u);
    EXPECT_EQ(d[4].type, EMR_ARC);
    EXPECT_EQ(d[4].v, (std::vector<int32_t>{0, 0, 40, 40, 40, 20, 0, 20}));
    EXPECT_EQ(d[5].type, EMR_POLYGON);
    EXPECT_EQ(d[5].v, (std::vector<int32_t>{0, 100, 50, 150, 100, 100}));
    // The text in UTF-16, with the character height -round(40 * 2048 / 2288) = -36.
    EXPECT_EQ(d[6].type, EMR_EXTTEXTOUTW);
    EXPECT_EQ(d[6].text, "Feldl\xC3\xA4nge");
    EXPECT_EQ(d[6].font.height, -36);
    EXPECT_EQ(d[6].font.escapement, 900);
    EXPECT_EQ(d[6].font.weight, 700);
    EXPECT_TRUE(d[6].font.underline);
    EXPECT_EQ(d[6].font.face, "Arial");
    EXPECT_EQ(d[6].pen.style, 5u); // null pen
    EXPECT_EQ(d[6].brush.style, 1u);
    EXPECT_EQ(d[6].dx.size(), 9u);
    // The bitmap: whole source into the destination.
    EXPECT_EQ(d[7].type, EMR_STRETCHDIBITS);
    EXPECT_EQ(d[7].v, (std::vector<int32_t>{200, 100, 30, 60}));
    EXPECT_EQ(d[7].srcWidth, 1);
    EXPECT_EQ(d[7].srcHeight, 2);
    EXPECT_EQ(d[7].bits, (std::vector<uint8_t>{0, 0, 0, 0, 255, 255, 255, 0}));
    // Five objects deleted, each once; the raster operation left no record.
    EXPECT_EQ(emf.Count(EMR_DELETEOBJECT), 5u);
    EXPECT_EQ(emf.records.back().type, EMR_EOF);

    // Bounds: the turned text (width of "Feldlänge" bold, up from y = 10) sticks out above every line; the
    // bitmap reaches x 229 and y 159. Frame = bounds * 25 (0.25 mm per device unit).
    EXPECT_LT(emf.bounds.top, 10 - 100);
    EXPECT_EQ(emf.bounds.left, -1); // the polygon's stroke at x 0, one unit wide
    EXPECT_EQ(emf.bounds.right, 229);
    EXPECT_EQ(emf.bounds.bottom, 159);
    EXPECT_EQ(emf.frame.left, emf.bounds.left * 25);
    EXPECT_EQ(emf.frame.top, emf.bounds.top * 25);
    EXPECT_EQ(emf.frame.right, emf.bounds.right * 25);
    EXPECT_EQ(emf.frame.bottom, emf.bounds.bottom * 25);
    GDI_DeleteMetafile(mf);
}

TEST(DeviceDrawing, BytesDependOnTheCallsAlone) {
    const int32_t a = DrawEverything(nullptr), b = DrawEverything(nullptr);
    EXPECT_EQ(Bits(a), Bits(b));
    GDI_DeleteMetafile(a);
    GDI_DeleteMetafile(b);
}

TEST(DeviceDrawing, NamedMetafileIsWrittenAtTheClose) {
    const std::string file = testing::TempDir() + "device.emf";
    std::filesystem::remove(file);
    const int32_t mf = DrawEverything(file.c_str());
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> onDisk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(onDisk, Bits(mf));
    GDI_DeleteMetafile(mf);
}

TEST(DeviceDrawing, AnObjectIsCreatedOncePerContextAndItsIndexReused) {
    const int32_t dc = GDI_CreateEnhMetaFile(nullptr);
    const int32_t pen = GDI_CreatePen(GDI_PS_SOLID, 1, 0);
    EXPECT_EQ(GDI_SelectObject(dc, pen), GDI_GetStockObject(GDI_BLACK_PEN));
    EXPECT_EQ(GDI_SelectObject(dc, GDI_GetStockObject(GDI_BLACK_PEN)), pen);
    EXPECT_EQ(GDI_SelectObject(dc, pen), GDI_GetStockObject(GDI_BLACK_PEN));
    GDI_DeleteObject(pen);
    const int32_t other = GDI_CreateSolidBrush(0xFF);
    GDI_SelectObject(dc, other);
    GDI_DeleteObject(other);
    const EmfFile emf(Bits(GDI_CloseEnhMetaFile(dc)));
    EXPECT_EQ(emf.Count(EMR_CREATEPEN), 1u);
    // The brush takes the index the deleted pen left (after the context's own font at 1).
    std::vector<uint32_t> created;
    for (const Record &r : emf.records)
        if (r.type == EMR_CREATEPEN || r.type == EMR_CREATEBRUSHINDIRECT || r.type == EMR_EXTCREATEFONTINDIRECTW)
            created.push_back(r.U(8));
    EXPECT_EQ(created, (std::vector<uint32_t>{1, 2, 2}));
    EXPECT_EQ(emf.handles, 3u);
}

TEST(DeviceDrawing, AFullArcIsAHollowEllipse) {
    const int32_t dc = GDI_CreateEnhMetaFile(nullptr);
    const int32_t brush = GDI_CreateSolidBrush(0x0000FF);
    GDI_SelectObject(dc, brush);
    GDI_Arc(dc, 0, 0, 40, 40, 40, 40, 40, 40);
    GDI_Rectangle(dc, 50, 0, 60, 10);
    GDI_DeleteObject(brush);
    const std::vector<Drawn> d = EmfFile(Bits(GDI_CloseEnhMetaFile(dc))).Play();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].type, EMR_ELLIPSE);
    EXPECT_EQ(d[0].v, (std::vector<int32_t>{0, 0, 40, 40}));
    EXPECT_EQ(d[0].brush.style, 1u); // hollow
    EXPECT_EQ(d[1].brush.color, 0x0000FFu);
}

TEST(DeviceDrawing, UnknownContextsAndObjectsAreRefused) {
    EXPECT_EQ(GDI_SelectObject(999999, GDI_GetStockObject(GDI_WHITE_PEN)), 0);
    EXPECT_EQ(GDI_GetStockObject(3000), 0);
    EXPECT_EQ(GDI_DeleteObject(987654), 0);
    EXPECT_EQ(GDI_DeleteObject(GDI_GetStockObject(GDI_WHITE_PEN)), 1);
    EXPECT_EQ(GDI_CloseEnhMetaFile(999999), 0);
    const int32_t dc = GDI_CreateEnhMetaFile(nullptr);
    EXPECT_EQ(GDI_SelectObject(dc, 987654), 0);
    EXPECT_EQ(GDI_StretchDIBits(dc, 0, 0, 10, 10, 1, 1, 24, nullptr, 0), 0);
    const int32_t one[2] = {1, 1};
    EXPECT_EQ(GDI_Polygon(dc, one, 1), 0);
    const EmfFile emf(Bits(GDI_CloseEnhMetaFile(dc)));
    EXPECT_TRUE(emf.Play().empty());
    EXPECT_EQ(emf.bounds.right, -1); // nothing drawn
}

} // namespace
