// The checked template formatter.
#include "platform/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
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

// Fixed reals and integers in plain fields are written without printf: every digit, the rounding of ties and
// the padding must stay the C library's.
TEST(FormatNumbers, FixedAndIntegerFieldsAsTheCLibraryWritesThem) {
    const std::vector<double> values{
        0.0,      -0.0,  0.5,    1.5,       2.5,        -2.5,        0.125,      0.375, -0.625,
        1.005,    2.675, 1e-7,   -1e-7,     123456.789, -98765.4321, 1e15 + 0.3, 1e22,  -1.7976931348623157e308,
        4.9e-324, 0.045, 99.995, 9.9999999, 7.25,       1.0 / 3.0,   -2.0 / 3.0};
    const std::vector<std::string> formats{"%f",     "%.0f",  "%.1f",  "%.2lf",  "%.3f",  "%8.2lf", "%-8.2f",
                                           "%12.4F", "%.17f", "%3.5f", "%-1.0f", "%.60f", "%20f"};
    std::mt19937_64 random(89);
    std::vector<double> all = values;
    for (int i = 0; i < 400; ++i) {
        const double mantissa = std::uniform_real_distribution<double>(-1.0, 1.0)(random);
        all.push_back(std::ldexp(mantissa, std::uniform_int_distribution<int>(-30, 60)(random)));
        // Values on a grid of halves and quarters of the printed digit: the ties of the rounding.
        all.push_back(static_cast<double>(std::uniform_int_distribution<int>(-100000, 100000)(random)) / 8000.0);
    }
    for (const std::string &f : formats) {
        for (const double v : all) {
            char expected[512];
            std::snprintf(expected, sizeof expected, f.c_str(), v);
            std::string want = expected;
            // The formatter writes a value that rounds to zero without its sign.
            if (want.find('-') != std::string::npos && want.find_first_of("123456789") == std::string::npos)
                continue;
            EXPECT_EQ(plat::FormatTemplate(f, std::vector<plat::FormatArg>{v}), want) << f << " " << v;
        }
    }
    const std::vector<long long> integers{
        0, 7, -7, 42, -1000000, 2147483647, -2147483648LL, 9223372036854775807LL, -9223372036854775807LL - 1};
    for (const std::string f : {"%d", "%5d", "%-5d", "%2i", "%25d", "%-25d"}) {
        for (const long long v : integers) {
            std::string lf = f;
            lf.insert(lf.size() - 1, "ll");
            char expected[64];
            std::snprintf(expected, sizeof expected, lf.c_str(), v);
            EXPECT_EQ(plat::FormatTemplate(f, std::vector<plat::FormatArg>{v}), expected) << f << " " << v;
        }
    }
    // Fields with other flags and precisions keep printf's meaning.
    EXPECT_EQ(plat::Format("%+.2f|%08.3f|% d|%05d|%.3d|%+d", {2.5, -1.25, 7, -42, 5, 3}),
              "+2.50|-001.250| 7|-0042|005|+3");
    EXPECT_EQ(plat::Format("%6.2f|%-6.1f|%f", {1.0 / 0.0, 1.0 / 0.0, std::nan("")}), "   inf|inf   |nan");
}

} // namespace
