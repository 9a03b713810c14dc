// Metafiles drawn through libEMF and kept in the registry under their token.
#include "platform/gdi/kestgdi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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
