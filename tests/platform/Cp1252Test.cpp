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

TEST(Cp1252, RejectsWhatCp1252CannotHold) {
    size_t bad = 99;
    EXPECT_FALSE(plat::Utf8ToCp1252("ab\xE4\xB8\xAD", &bad).has_value());
    EXPECT_EQ(bad, 2u);
    EXPECT_FALSE(plat::Utf8ToCp1252("a\xC3", &bad).has_value()); // truncated sequence
    EXPECT_EQ(bad, 1u);
    EXPECT_FALSE(plat::Utf8ToCp1252("\xC0\x80").has_value()); // overlong
    EXPECT_EQ(plat::Utf8ToCp1252Lossy("x\xE4\xB8\xADy"), "x?y");
}
