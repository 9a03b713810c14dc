// The one formatter of report lines: integer, fixed-point and text edits with their widths, asterisks on
// overflow, stop at the first edit without a value.
#include "quarn/base/FormatEdits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

using namespace quarn;

namespace {

struct Fall {
    FormatItem edit;
    plat::FormatArg value;
    std::string expected;
};

} // namespace

TEST(FormatEdits, EinzelneFelder) {
    const Fall faelle[] = {
        {EditF(4, 2), 0.5, "0.50"},
        {EditF(3, 2), 0.5, ".50"},
        {EditF(4, 2), -0.5, "-.50"},
        {EditF(5, 2), -0.5, "-0.50"},
        {EditF(5, 2), -0.001, " 0.00"}, // rounds to 0: no sign
        {EditF(7, 2), 42.1875, "  42.19"},
        {EditF(6, 2), 1.0e9, "******"},
        {EditF(6, 2), std::numeric_limits<double>::quiet_NaN(), "******"},
        {EditF(6, 2), std::numeric_limits<double>::infinity(), "******"},
        {EditF(6, 2), -std::numeric_limits<double>::infinity(), "******"},
        {EditF(5, 1), 7, "  7.0"},   // an integer counts as a real
        {EditF(4, 0), 12.4, "  12"}, // a whole number without a point
        {EditF(5, 5), 0.1, "*****"}, // "@FFFF": decimals = width
        {EditF(12, 1), 31939.0f, "     31939.0"},
        {EditI(3), 12345, "***"},
        {EditI(3), 42, " 42"},
        {EditI(3), -42, "-42"},
        {EditI(3), -420, "***"},
        {EditI(3), "abc", "***"}, // a text into an integer edit
        {EditI(3), 4.0, "***"},   // a real into an integer edit
        {EditF(5, 1), "x", "*****"},
        {EditA(9), "Beton", "    Beton"},
        {EditA(3), "Beton", "Bet"},
        {EditA(5), "ab   ", "ab   "}, // trailing blanks count
        {EditA(2), 7, "**"},
    };
    for (const Fall &f : faelle) {
        const std::vector<FormatItem> items{f.edit};
        EXPECT_EQ(FormatEdits(items, {f.value}), f.expected) << FormatText(items);
    }
}

TEST(FormatEdits, LiteraleUndEndeBeimErstenFeldOhneWert) {
    const std::vector<FormatItem> items{Literal("Feld "), EditI(2), Literal(" l = "), EditF(6, 2), Literal(" m")};
    EXPECT_EQ(FormatEdits(items, {3, 5.25}), "Feld  3 l =   5.25 m");
    EXPECT_EQ(FormatEdits(items, {3}), "Feld  3 l = ");
    EXPECT_EQ(FormatEdits(items, {}), "Feld ");
    const std::vector<FormatItem> plain{Literal("nur Text")};
    EXPECT_EQ(FormatEdits(plain, {}), "nur Text");
}

TEST(FormatEdits, FormatAlsText) {
    const std::vector<FormatItem> items{Literal("Beton   "), EditA(9), Literal(" E "), EditF(12, 1), EditI(3)};
    EXPECT_EQ(FormatText(items), "('Beton   ',A9,' E ',F12.1,I3)");
    EXPECT_EQ(FormatText(std::vector<FormatItem>{}), "()");
}

TEST(FormatEdits, FalscheArtMitSpurzeile) {
    ::setenv("KEST_TRACE", "1", 1);
    testing::internal::CaptureStderr();
    const std::vector<FormatItem> items{EditI(3), Literal(" "), EditF(4, 1)};
    const std::string out = FormatEdits(items, {"abc", 2.5}, 1102);
    const std::string trace = testing::internal::GetCapturedStderr();
    ::unsetenv("KEST_TRACE");
    EXPECT_EQ(out, "***  2.5");
    EXPECT_NE(trace.find("1102"), std::string::npos) << trace;
}
