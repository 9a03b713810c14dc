// Metafiles drawn through libEMF and kept in the registry under their token.
#include "platform/gdi/kestgdi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A namespace of its own: the test programs compile their sources in batches.
namespace metafile_registry_test {

namespace {

uint32_t U32(const std::vector<uint8_t> &b, size_t o) {
    return b[o] | b[o + 1] << 8 | b[o + 2] << 16 | static_cast<uint32_t>(b[o + 3]) << 24;
}

std::vector<uint8_t> Bits(int32_t metafile) {
    std::vector<uint8_t> bytes(GDI_GetMetafileBits(metafile, nullptr, 0));
    GDI_GetMetafileBits(metafile, bytes.data(), bytes.size());
    return bytes;
}

int32_t Draw(const char *file, int32_t w, int32_t h) {
    const int32_t dc = GDI_CreateMetafileDC(file, w, h);
    EXPECT_NE(dc, 0);
    EXPECT_EQ(GDI_Rectangle(dc, 0, 0, w, h), 1);
    EXPECT_EQ(GDI_MoveTo(dc, 0, 0), 1);
    EXPECT_EQ(GDI_LineTo(dc, w, h), 1);
    EXPECT_EQ(GDI_Ellipse(dc, 10, 10, 200, 200), 1);
    EXPECT_EQ(GDI_TextOut(dc, 100, 100, 350, "Tr\xE4ger"), 1);
    return GDI_CloseMetafileDC(dc);
}

TEST(MetafileRegistry, DrawingGivesAnEnhancedMetafileWithItsFrame) {
    const int32_t mf = Draw(nullptr, 16000, 7000);
    ASSERT_GT(mf, 0);
    const std::vector<uint8_t> bytes = Bits(mf);
    ASSERT_GE(bytes.size(), 88u);
    EXPECT_EQ(U32(bytes, 0), 1u);            // header record
    EXPECT_EQ(U32(bytes, 40), 0x464D4520u);  // " EMF"
    EXPECT_EQ(U32(bytes, 48), bytes.size()); // size of the whole metafile
    int32_t l = -1, t = -1, r = -1, b = -1;
    ASSERT_EQ(GDI_GetMetafileFrame(mf, &l, &t, &r, &b), 1);
    EXPECT_EQ(l, 0);
    EXPECT_EQ(t, 0);
    EXPECT_EQ(r, 16000);
    EXPECT_EQ(b, 7000);
    EXPECT_EQ(GDI_DeleteMetafile(mf), 1);
    EXPECT_EQ(GDI_DeleteMetafile(mf), 0);
    EXPECT_EQ(GDI_GetMetafileBits(mf, nullptr, 0), 0u);
    EXPECT_EQ(GDI_GetMetafileFrame(mf, &l, &t, &r, &b), 0);
}

TEST(MetafileRegistry, TextIsStoredAsUtf16) {
    // Windows-1252 in: a-umlaut 0xE4 is U+00E4, the euro sign 0x80 is U+20AC; little-endian UTF-16 in the record.
    const int32_t dc = GDI_CreateMetafileDC(nullptr, 5000, 2000);
    ASSERT_NE(dc, 0);
    EXPECT_EQ(GDI_TextOut(dc, 100, 100, 350, "Tr\xE4ger 5 \x80"), 1);
    EXPECT_EQ(GDI_TextOut(dc, 100, 600, 350, ""), 0); // nothing to write
    EXPECT_EQ(GDI_TextOut(dc, 100, 600, 350, nullptr), 0);
    const int32_t mf = GDI_CloseMetafileDC(dc);
    ASSERT_GT(mf, 0);
    const std::vector<uint8_t> bytes = Bits(mf);
    const std::vector<uint8_t> utf16 = {'T', 0, 'r', 0, 0xE4, 0, 'g', 0, 'e',  0,
                                        'r', 0, ' ', 0, '5',  0, ' ', 0, 0xAC, 0x20};
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), utf16.begin(), utf16.end()), bytes.end());
    EXPECT_EQ(GDI_CloseMetafileDC(dc), 0); // the device context is gone
    GDI_DeleteMetafile(mf);
}

TEST(MetafileRegistry, NamedDrawingIsAlsoWrittenToItsFile) {
    char dir[] = "/tmp/gditest.XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    const std::string file = std::string(dir) + "/x.emf";
    const int32_t mf = Draw(file.c_str(), 5000, 5000);
    ASSERT_GT(mf, 0);
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> onDisk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(onDisk, Bits(mf));
    // The file read back is registered under a token of its own.
    const int32_t again = GDI_LoadMetafileFile(file.c_str());
    ASSERT_GT(again, 0);
    EXPECT_NE(again, mf);
    EXPECT_EQ(Bits(again), onDisk);
    GDI_DeleteMetafile(mf);
    GDI_DeleteMetafile(again);
    std::remove(file.c_str());
    ::rmdir(dir);
}

TEST(MetafileRegistry, RefusesWhatIsNoMetafile) {
    const std::vector<uint8_t> junk(200, 0x41);
    EXPECT_EQ(GDI_RegisterMetafile(junk.data(), junk.size()), 0);
    EXPECT_EQ(GDI_RegisterMetafile(nullptr, 100), 0);
    EXPECT_EQ(GDI_LoadMetafileFile("/nonexistent/file.emf"), 0);
    EXPECT_EQ(GDI_CreateMetafileDC(nullptr, 0, 100), 0); // no size
    EXPECT_EQ(GDI_LineTo(424242, 1, 1), 0);              // unknown device context
    EXPECT_EQ(GDI_CloseMetafileDC(424242), 0);
}

TEST(MetafileRegistry, FrameComesFromTheHeaderRecord) {
    // A bare header record: type 1 at 0, the frame (left, top, right, bottom in 0.01 mm) at 24, " EMF" at 40.
    std::vector<uint8_t> header(88, 0);
    auto put = [&](size_t at, int32_t v) {
        for (int i = 0; i < 4; ++i)
            header[at + static_cast<size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
    };
    put(0, 1);
    put(4, 88);
    put(24, -250);
    put(28, 40);
    put(32, 16000);
    put(36, 7000);
    put(40, 0x464D4520);
    const int32_t mf = GDI_RegisterMetafile(header.data(), header.size());
    ASSERT_GT(mf, 0);
    int32_t l = 0, t = 0, r = 0, b = 0;
    ASSERT_EQ(GDI_GetMetafileFrame(mf, &l, &t, &r, &b), 1);
    EXPECT_EQ(l, -250);
    EXPECT_EQ(t, 40);
    EXPECT_EQ(r, 16000);
    EXPECT_EQ(b, 7000);
    GDI_DeleteMetafile(mf);

    // One byte short of a header, another record type or another signature is no enhanced metafile.
    EXPECT_EQ(GDI_RegisterMetafile(header.data(), 87), 0);
    put(0, 2);
    EXPECT_EQ(GDI_RegisterMetafile(header.data(), header.size()), 0);
    put(0, 1);
    put(40, 0x464D4521);
    EXPECT_EQ(GDI_RegisterMetafile(header.data(), header.size()), 0);
}

TEST(MetafileRegistry, CopyIsBoundedByTheCapacity) {
    const int32_t mf = Draw(nullptr, 1000, 1000);
    const std::vector<uint8_t> all = Bits(mf);
    std::vector<uint8_t> part(16, 0xEE);
    part.push_back(0x77); // guard byte
    EXPECT_EQ(GDI_GetMetafileBits(mf, part.data(), 16), all.size());
    EXPECT_TRUE(std::equal(part.begin(), part.begin() + 16, all.begin()));
    EXPECT_EQ(part[16], 0x77);
    GDI_DeleteMetafile(mf);
}

} // namespace

} // namespace metafile_registry_test
