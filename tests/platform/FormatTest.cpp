// The checked template formatter.
#include "platform/Format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

struct FormatCase {
    std::string format;
    std::vector<plat::FormatArg> args;
    std::string expected;
};

class FormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTest, Formats) {
    const FormatCase &c = GetParam();
    EXPECT_EQ(plat::FormatTemplate(c.format, c.args), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Templates, FormatTest,
    ::testing::Values(
        // The conversions report templates are made of.
        FormatCase{"@I|%2d|%6.2lf|%s #Z 3 #V13 000", {7, 2.5, "Gelenk"}, "@I| 7|  2.50|Gelenk #Z 3 #V13 000"},
        FormatCase{"e = %7.3lf m", {1.25}, "e =   1.250 m"},
        FormatCase{"%4.4lf|%4.0lf|%3d %%", {0.5, 12.4, 5}, "0.5000|  12|  5 %"},
        FormatCase{"%-5s|%5s|%.2s", {"ab", "cd", "xyz"}, "ab   |   cd|xy"},
        FormatCase{"%d %s", {1, "G\xE4"}, "1 G\xE4"}, FormatCase{"%5.1f%%", {99.95}, "100.0%"},
        FormatCase{"%x %X %o %u %c", {255, 255, 8, 3, 65}, "ff FF 10 3 A"},
        FormatCase{"%e", {12345.678}, "1.234568e+04"},
        // A value that rounds to zero is written without a sign, in its width.
        FormatCase{"%6.2lf|%-6.2f|%.1f|%5.2f", {-0.001, -0.004, -0.04, -0.006}, "  0.00|0.00  |0.0|-0.01"},
        // More conversions than values: the missing ones stay empty, the text around them stays.
        FormatCase{"a=%d b=%5.2lf c=%s #Z 4", {1}, "a=1 b= c= #Z 4"}, FormatCase{"%s%s%s", {}, ""},
        // Values of another kind are converted, never reinterpreted.
        FormatCase{"%d|%5.1lf|%s|%d", {2.7, 3, 4, "x"}, "2|  3.0|4|x"},
        // What is not accepted stands as it is.
        FormatCase{"%n %p %*d %y %", {1, 2}, "%n %p %*d %y %"},
        // A NUL inside the template ends it (a std::string literal, so that the format really holds the NUL).
        FormatCase{"Feldl\xE4nge\0%d danach"s, {5}, "Feldl\xE4nge"}));

TEST(FormatLimits, HugeWidthIsCutAndBufferIsNeverOverrun) {
    EXPECT_EQ(plat::FormatTemplate("%99999d", std::vector<plat::FormatArg>{1}).size(), 1024u);
    // A precision beyond 60 digits is cut to 60: "1." and sixty zeros.
    EXPECT_EQ(plat::FormatTemplate("%.999f", std::vector<plat::FormatArg>{1.0}), "1." + std::string(60, '0'));
    EXPECT_EQ(plat::FormatTemplate("%-99999s|", std::vector<plat::FormatArg>{"a"}).size(), 1025u);
    char buf[8];
    const std::vector<plat::FormatArg> args{123456789};
    EXPECT_EQ(plat::FormatTemplate(buf, sizeof buf, "%d", args), 7u);
    EXPECT_STREQ(buf, "1234567");
    EXPECT_EQ(plat::FormatTemplate(buf, 0, "%d", args), 0u);
    EXPECT_EQ(plat::Format("%s=%d", {"n", 3}), "n=3");
}

} // namespace
