// Picture files placed in the report (#19): each format is recognised by its own header and sized from its frame.
// The files are a few hand-made bytes: only their headers matter to the report.
#include "platform/ruvavevu/ruvavevu.h"
#include "tests/platform/ruvavevu/RtfCheck.h"
#include "tests/platform/ruvavevu/SampleReport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// 192 x 96 pixels: 2 x 1 inch at 96 dpi.
Bytes Png() {
    return {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0,
            0,    0,   192, 0,   0,    0,    96,   8,    2, 0, 0, 0,  0,   0,   0,   0};
}

// 144 x 96 pixels (1.5 x 1 inch at 96 dpi) in the frame header (SOF0), behind an APP0 segment and a Huffman table
// segment (0xC4) whose bytes would read as 32 x 16 pixels if it were taken for a frame header.
Bytes Jpeg() {
    Bytes b = {0xFF, 0xD8};
    const Bytes app0 = {0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
    const Bytes dht = {0xFF, 0xC4, 0, 6, 8, 0, 16, 0, 32};
    const Bytes sof0 = {0xFF, 0xC0, 0, 17, 8, 0, 96, 0, 144, 3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1};
    for (const Bytes *segment : {&app0, &dht, &sof0})
        b.insert(b.end(), segment->begin(), segment->end());
    b.insert(b.end(), {0xFF, 0xD9});
    return b;
}

// Placeable header: bounding box 0, 0, 2880, 1440 at 1440 units per inch (2 x 1 inch), then the metafile itself.
Bytes Wmf() {
    Bytes b = {0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0, 0x40, 0x0B, 0xA0, 0x05, 0xA0, 0x05, 0, 0, 0, 0, 0, 0};
    const Bytes metafile = {0x01, 0x00, 0x09, 0x00, 0x00, 0x03, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x00,
                            0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00};
    b.insert(b.end(), metafile.begin(), metafile.end());
    return b;
}

std::string Hex(const Bytes &b, size_t from, size_t count) {
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (size_t i = from; i < from + count && i < b.size(); ++i) {
        s += digits[b[i] >> 4];
        s += digits[b[i] & 15];
    }
    return s;
}

// The \pict groups of a report that places the file once for each size.
std::vector<std::string> PlacePictures(const Bytes &bytes, const std::vector<std::pair<double, double>> &sizes,
                                       std::vector<int> &answers) {
    const std::string dir = sample::MakeTempDir();
    const std::string file = dir + "/bild.bin";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const std::string cmd = "\"Brix.so\" \"" + dir + "/P.xml\"";
    EXPECT_EQ(RUV_41_InitEx(cmd.c_str()), 1);
    EXPECT_EQ(RUV_1_Open("", 0, 0, 1, "", 0), 1);
    for (const auto &[w, h] : sizes)
        answers.push_back(RUV_19_TP(file.c_str(), 1, w, h));
    EXPECT_EQ(RUV_2_Close(0), 1);
    const std::string rtf = rtfcheck::ReadFile(dir + "/P.rtf");
    EXPECT_EQ(rtfcheck::BalanceError(rtf), "");
    std::vector<std::string> groups;
    for (size_t p = rtf.find("{\\pict"); p != std::string::npos; p = rtf.find("{\\pict", p + 1))
        groups.push_back(rtf.substr(p, rtf.find('}', p) - p + 1));
    return groups;
}

struct FormatCase {
    const char *name;
    Bytes bytes;
    std::string head;      // the group's control words before the sizes
    std::string goals[4];  // the sizes placed, in twips (1440 per inch)
    std::string firstData; // the first embedded bytes in hex
};

// Each file is placed four times: at its own frame (0 x 0), half an inch high (0 x 1.27 cm), three inches wide
// (7.62 x 0 cm) and 30 cm wide, which is cut to the text width of A4 with margins of 1418 and 1134 twips
// (11906 - 1418 - 1134 = 9354 twips) with the height in proportion.
TEST(PictureFile, EachFormatIsSizedFromItsOwnFrame) {
    const FormatCase cases[] = {
        // 2 x 1 inch
        {"PNG",
         Png(),
         "{\\pict\\pngblip\\picw192\\pich96",
         {"\\picwgoal2880\\pichgoal1440\n", "\\picwgoal1440\\pichgoal720\n", "\\picwgoal4320\\pichgoal2160\n",
          "\\picwgoal9354\\pichgoal4677\n"},
         "89504e470d0a1a0a"},
        // 1.5 x 1 inch
        {"JPEG",
         Jpeg(),
         "{\\pict\\jpegblip\\picw144\\pich96",
         {"\\picwgoal2160\\pichgoal1440\n", "\\picwgoal1080\\pichgoal720\n", "\\picwgoal4320\\pichgoal2880\n",
          "\\picwgoal9354\\pichgoal6236\n"},
         "ffd8ffe0"},
        // 2 x 1 inch; picw and pich in 0.01 mm (5.08 x 2.54 cm). The placeable header is not embedded.
        {"WMF",
         Wmf(),
         "{\\pict\\wmetafile8\\picw5080\\pich2540",
         {"\\picwgoal2880\\pichgoal1440\n", "\\picwgoal1440\\pichgoal720\n", "\\picwgoal4320\\pichgoal2160\n",
          "\\picwgoal9354\\pichgoal4677\n"},
         "010009000003"},
    };
    for (const FormatCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> answers;
        const std::vector<std::string> groups =
            PlacePictures(c.bytes, {{0.0, 0.0}, {0.0, 1.27}, {7.62, 0.0}, {30.0, 0.0}}, answers);
        EXPECT_EQ(answers, (std::vector<int>{1, 1, 1, 1}));
        ASSERT_EQ(groups.size(), 4u);
        for (size_t i = 0; i < groups.size(); ++i) {
            EXPECT_EQ(groups[i].rfind(c.head + c.goals[i], 0), 0u) << groups[i].substr(0, 80);
            EXPECT_EQ(groups[i].find(c.firstData), c.head.size() + c.goals[i].size());
        }
    }
    // The WMF group holds the metafile's bytes and nothing of the placeable header.
    std::vector<int> answers;
    const std::vector<std::string> wmf = PlacePictures(Wmf(), {{0.0, 0.0}}, answers);
    ASSERT_EQ(wmf.size(), 1u);
    EXPECT_NE(wmf[0].find(Hex(Wmf(), 22, Wmf().size() - 22) + "}"), std::string::npos);
    EXPECT_EQ(wmf[0].find("d7cdc69a"), std::string::npos);
}

TEST(PictureFile, BytesOfNoKnownFormatAreNotPlaced) {
    Bytes shortPng = Png();
    shortPng.pop_back(); // the header needs 33 bytes
    const Bytes jpegWithoutFrame = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F',  0,
                                    1,    1,    0,    0,    1, 0,  1,   0,   0,   0xFF, 0xD9};
    const Bytes text = {'{', '\\', 'r', 't', 'f', '1', ' ', 'k', 'e', 'i', 'n', ' ', 'B', 'i', 'l', 'd', '}'};
    for (const Bytes &bytes : {shortPng, jpegWithoutFrame, text}) {
        std::vector<int> answers;
        EXPECT_TRUE(PlacePictures(bytes, {{5.0, 0.0}}, answers).empty());
        EXPECT_EQ(answers, std::vector<int>{0});
    }
}

} // namespace
