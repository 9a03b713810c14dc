// Number texts of the labels and the integer geometry helpers.
#include "plot/PlotFormat.h"
#include "plot/PlotGeometrie.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

// Dimensions read with two decimals whatever their size, so that a picture shows one number of decimals; a half
// centimetre rounds up.
TEST(PlotFormat, DimensionLabels) {
    const struct {
        double v;
        const char *text;
    } cases[] = {{0.25, "0.25"},  {0.125, "0.13"},       {12.5, "12.50"}, {12345.67, "12345.67"}, {-31.25, "-31.25"},
                 {1.0, "1.00"},   {9999.994, "9999.99"}, {0.05, "0.05"},  {0.0504, "0.05"},       {0.875, "0.88"},
                 {0.004, "0.00"}, {3.875, "3.88"},       {-0.004, "0.00"}};
    for (const auto &c : cases)
        EXPECT_EQ(plot_format_zahl(c.v), c.text) << c.v;
}

TEST(PlotFormat, Masses) {
    const struct {
        double v;
        const char *text;
    } cases[] = {{5.0, "5.00"},         {25.0, "25.0"},  {250.9, "250"},   {2500.0, "2500"},
                 {25000.0, "25000.00"}, {-3.0, "-3.00"}, {9.999, "10.00"}, {5.4, "5.40"}};
    for (const auto &c : cases)
        EXPECT_EQ(plot_format_mass(c.v), c.text) << c.v;
}

TEST(PlotFormat, LoadValuesWithTheDecimalsOfTheDimensions) {
    const struct {
        double v;
        const char *text;
    } cases[] = {{4.5, "4.50"}, {20.0, "20.00"}, {250.9, "250.90"}, {1500.0, "1500.00"}, {-3.0, "-3.00"}};
    for (const auto &c : cases)
        EXPECT_EQ(plot_format_last(c.v), c.text) << c.v;
    EXPECT_FALSE(plot_format_last(std::numeric_limits<double>::quiet_NaN()).empty());
    EXPECT_LT(plot_format_last(1.0e300).size(), 64u);
}

TEST(PlotFormat, Values) {
    EXPECT_EQ(plot_format_wert(3.0, 2, 1), "3");
    EXPECT_EQ(plot_format_wert(3.004, 2, 0), "3.00");
    EXPECT_EQ(plot_format_wert(0.000005, 2, 1), "");
    EXPECT_EQ(plot_format_wert(-20.0, 1, 0), "-20.0");
    // Decimals clamped to 0 ... 15.
    EXPECT_EQ(plot_format_wert(2.5, -4, 0), "2");
    EXPECT_EQ(plot_format_wert(0.5, 40, 0), "0.500000000000000");
}

TEST(PlotFormat, HugeAndNotANumberGiveText) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(plot_format_wert(1.0e300, 2, 0).empty());
    EXPECT_LT(plot_format_wert(1.0e300, 15, 0).size(), 64u);
    EXPECT_FALSE(plot_format_wert(nan, 2, 0).empty());
    EXPECT_FALSE(plot_format_mass(nan).empty());
    EXPECT_FALSE(plot_format_mass(1.0e300).empty());
    EXPECT_FALSE(plot_format_zahl(-1.0e300).empty());
    EXPECT_FALSE(plot_format_zahl(nan).empty());
    EXPECT_EQ(plot_format_wert(1.0e12, 0, 1), "2147483647"); // whole values beyond int are clamped
}

TEST(PlotGeometry, TruncationIsTowardZeroAndClamped) {
    EXPECT_EQ(plot_trunc(2.9), 2);
    EXPECT_EQ(plot_trunc(-2.9), -2);
    // Clamped well inside int, so a point and its offsets never overflow.
    EXPECT_EQ(plot_trunc(1.0e12), kPlotLimit);
    EXPECT_EQ(plot_trunc(-1.0e12), -kPlotLimit);
    EXPECT_EQ(plot_trunc(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(plot_trunc(std::numeric_limits<double>::infinity()), kPlotLimit);
    EXPECT_EQ(plot_trunc(-std::numeric_limits<double>::infinity()), -kPlotLimit);
    EXPECT_LE(8LL * kPlotLimit, static_cast<long long>(INT_MAX) + 1);
    EXPECT_EQ(plot_mul_div(100000, 100, 160), 62500);
    EXPECT_EQ(plot_mul_div(2000000000, 2000000000, 1), kPlotLimit);
    EXPECT_EQ(plot_mul_div(5, 5, 0), 0);
}

TEST(PlotGeometry, FootOfThePerpendicular) {
    PlotPunkt p;
    plot_lotpunkt(p, 0, 100, 1000, 100, 400, 0);
    EXPECT_EQ(p.x, 400);
    EXPECT_EQ(p.y, 100);
    // Vertical line through x = 0: the foot lies at the point's height (the quarter turn 1.570795 leaves the
    // perpendicular a little off horizontal: 250 - 300 * tan(0.0000027) truncates to 249).
    plot_lotpunkt(p, 0, 0, 0, 1000, 300, 250);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 249);
    plot_lotpunkt(p, 0, 1000, 0, 0, -300, 250);
    EXPECT_EQ(p.x, 0);
    EXPECT_NEAR(p.y, 250, 1);
}

TEST(PlotGeometry, AnglesAndPointsAlongALine) {
    EXPECT_NEAR(plot_winkel(0, 0, 100, 0), 0.0, 1e-12);
    EXPECT_NEAR(plot_winkel(0, 0, 0, -100), M_PI / 2, 1e-12); // up on the picture
    EXPECT_NEAR(plot_winkel_grad(0, 0, 0, -100), 90.0, 0.001);
    EXPECT_DOUBLE_EQ(plot_abstand(0, 0, 300, 400), 500.0);
    PlotPunkt p;
    // Along a horizontal line: a along x, b across it downwards. The quarter turn is taken as 1.570795, a little
    // short of pi / 2, so -50 across adds -50 * cos(1.570795) = +0.00007 ... and the truncation gives 399.
    plot_punkt_entlang(p, 100, 200, 1100, 200, 300, -50);
    EXPECT_EQ(p.x, 399);
    EXPECT_EQ(p.y, 150);
    plot_punkt_entlang(p, 100, 200, 1100, 200, 300, 50);
    EXPECT_EQ(p.x, 400);
    EXPECT_EQ(p.y, 249);
    // Along a line going up: along is -y, across is +x (20 * cos(-0.0000013) truncates to 19).
    plot_punkt_entlang(p, 0, 0, 0, -1000, 100, 20);
    EXPECT_EQ(p.x, 19);
    EXPECT_EQ(p.y, -100);
}

} // namespace
