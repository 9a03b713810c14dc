#include "platform/Cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252, AllByteValuesRoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const auto back = plat::Utf8ToCp1252(plat::Cp1252ToUtf8(all));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, all);
}

TEST(Cp1252, KnownCharacters) {
    // Literals are compiled to CP1252, so "ä²€" here is three bytes; the UTF-8 side is spelt in hex.
    EXPECT_EQ(std::string("ä²€"), "\xE4\xB2\x80");
    EXPECT_EQ(plat::Cp1252ToUtf8("ä²€"), "\xC3\xA4\xC2\xB2\xE2\x82\xAC");
    EXPECT_EQ(plat::Utf8ToCp1252("m\xC2\xB2 \xE2\x82\xAC").value(), "m² €");
}

TEST(Cp1252, TheBytes80To9FAndTheirNeighbours) {
    // A round trip alone would pass with two code points swapped: the bytes of the code page chart.
    struct Case {
        const char *cp1252, *utf8;
    };
    const Case cases[] = {
        {"\x7F", "\x7F"},         // DEL stays ASCII
        {"\x80", "\xE2\x82\xAC"}, // U+20AC euro sign
        {"\x81", "\xC2\x81"},     // undefined: the C1 control of the same number
        {"\x8A", "\xC5\xA0"},     // U+0160 S with caron
        {"\x8C", "\xC5\x92"},     // U+0152 ligature OE
        {"\x8D", "\xC2\x8D"},     // undefined
        {"\x93", "\xE2\x80\x9C"}, // U+201C left double quotation mark
        {"\x96", "\xE2\x80\x93"}, // U+2013 en dash
        {"\x99", "\xE2\x84\xA2"}, // U+2122 trade mark
        {"\x9F", "\xC5\xB8"},     // U+0178 Y with diaeresis
        {"\xA0", "\xC2\xA0"},     // no-break space: Latin-1 from here on
        {"\xFF", "\xC3\xBF"},     // U+00FF y with diaeresis
    };
    for (const Case &c : cases) {
        EXPECT_EQ(plat::Cp1252ToUtf8(c.cp1252), c.utf8) << c.utf8;
        EXPECT_EQ(plat::Utf8ToCp1252(c.utf8).value_or("?"), c.cp1252) << c.utf8;
    }
    // The Latin-1 reading of 0x80 is a C1 control that the code page does not hold.
    EXPECT_FALSE(plat::Utf8ToCp1252("\xC2\x80").has_value());
}

TEST(Cp1252, RejectsWhatCp1252CannotHold) {
    size_t bad = 99;
    EXPECT_FALSE(plat::Utf8ToCp1252("ab\xE4\xB8\xAD", &bad).has_value());
    EXPECT_EQ(bad, 2u);
    EXPECT_FALSE(plat::Utf8ToCp1252("a\xC3", &bad).has_value()); // truncated sequence
    EXPECT_EQ(bad, 1u);
    EXPECT_FALSE(plat::Utf8ToCp1252("\xC0\x80").has_value()); // overlong
    EXPECT_EQ(plat::Utf8ToCp1252Lossy("x\xE4\xB8\xADy"), "x?y");
}
