/*
 * Checks numeric helpers at the inputs where they are easiest to get wrong: zeros and sign changes
 * in relative comparisons, ties and range limits in rounding, empty lists, NaN, and angles next to
 * a half turn. The tests share no state and can run in any order. Larger sets of inputs sit in
 * tables or vectors that one loop walks, and the failing input is printed with the message. EXPECT
 * macros are used throughout, so one failing row does not hide the rows after it.
 */
#include "statics/NumericHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

TEST(NumericHelpers, RelativeComparisons) {
    struct Case {
        double a, b, t;
        int nearRel;
    };
    // The tolerance scales with the operands, so zero is near zero but not near 5, even at t =
    // 0.5. 110 against 100 differs by 10, just within 0.1 * 100, while -89 against -100 differs by
    // 11 and falls outside.
    const Case nearCases[] = {
        {0.0, 0.0, 0.001, 1},    {0.0, 5.0, 0.5, 0},     {0.0, -5.0, 0.999, 0},
        {1.0005, 1.0, 0.001, 1}, {1.002, 1.0, 0.001, 0}, {-1.0005, -1.0, 0.001, 1},
        {1.0, -1.0, 0.5, 0},     {110.0, 100.0, 0.1, 1}, {-89.0, -100.0, 0.1, 0},
    };
    for (const Case &c : nearCases)
        EXPECT_EQ(is_near_rel(c.a, c.b, c.t), c.nearRel) << c.a << " vs " << c.b << " t=" << c.t;

    struct EqualCase {
        double a, b;
        int equal;
    };
    // No tolerance is passed here. 1000.9 against 1000 is off by 0.0009 relative and counts as
    // equal, 0.998 against 1 is off by 0.002 and does not. There is no absolute margin around
    // zero: even 1e-12 differs from 0.
    const EqualCase equalCases[] = {{0.0, 0.0, 1},  {1e-12, 0.0, 0},  {-1e-12, 0.0, 0}, {-1.0005, -1.0, 1},
                                    {1.0, -1.0, 0}, {0.9995, 1.0, 1}, {0.998, 1.0, 0},  {1000.9, 1000.0, 1}};
    for (const EqualCase &c : equalCases)
        EXPECT_EQ(is_equal_rel(c.a, c.b), c.equal) << c.a << " vs " << c.b;
}

TEST(NumericHelpers, WholeNumbersAndRounding) {
    // The distance to the nearest whole number counts, not the fraction after truncation: 2.9995
    // is 0.0005 below 3 and passes, -2.7 is 0.3 away from -3 and fails.
    EXPECT_EQ(is_integral(2.9995, 0.001), 1);
    EXPECT_EQ(is_integral(-3.0004, 0.001), 1);
    EXPECT_EQ(is_integral(2.5, 0.001), 0);
    EXPECT_EQ(is_integral(-2.7, 0.001), 0);

    struct Case {
        double x;
        int rounded;
    };
    // The ties 2.5 and -2.5 give 2 and -2, where std::round would give 3 and -3. 2147483646.6
    // still rounds to the largest int in the regular way; larger values and the infinities
    // saturate at the limits.
    const Case cases[] = {{2.5, 2},
                          {2.51, 3},
                          {-2.5, -2},
                          {-2.51, -3},
                          {0.49, 0},
                          {7.0, 7},
                          {-0.6, -1},
                          {-0.0, 0},
                          {54000.49999999999, 54000},
                          {1000000000.5, 1000000000},
                          {-1000000000.5000001, -1000000001},
                          {2147483646.6, 2147483647},
                          {-2147483647.6, std::numeric_limits<int>::min()},
                          {4503599627370495.5, std::numeric_limits<int>::max()},
                          {9007199254740993.0, std::numeric_limits<int>::max()},
                          {std::numeric_limits<double>::infinity(), std::numeric_limits<int>::max()},
                          {-std::numeric_limits<double>::infinity(), std::numeric_limits<int>::min()}};
    for (const Case &c : cases)
        EXPECT_EQ(round_to_int(c.x), c.rounded) << c.x;
    // Beyond the int range nothing overflows.
    EXPECT_EQ(round_to_int(1e20), std::numeric_limits<int>::max());
    EXPECT_EQ(round_to_int(-1e20), std::numeric_limits<int>::min());
    EXPECT_EQ(round_to_int(std::nan("")), 0);
}

TEST(NumericHelpers, ExtremesOfLists) {
    // An empty list yields the start value of the search, so callers must not take it for a real
    // extreme.
    EXPECT_EQ(max_of({}), -99999999.9);
    EXPECT_EQ(min_of({}), 99999999.9);
    EXPECT_EQ(max_abs_of({}), 0.0);
    EXPECT_EQ(max_int_of({}), -99999999);
    EXPECT_EQ(min_int_of({}), 99999999);

    EXPECT_EQ(max_of({1.0, 7.5, -3.0}), 7.5);
    EXPECT_EQ(min_of({1.0, 7.5, -3.0}), -3.0);
    // The result keeps its sign, and among equal magnitudes the later entry wins: {-5, 5} gives 5,
    // {5, -5} gives -5.
    EXPECT_EQ(max_abs_of({-5.0, 5.0}), 5.0);
    EXPECT_EQ(max_abs_of({5.0, -5.0}), -5.0);
    EXPECT_EQ(max_abs_of({2.0, -7.0, 3.0}), -7.0);
    EXPECT_EQ(max_int_of({3, 9, -2}), 9);
    EXPECT_EQ(min_int_of({3, 9, -2}), -2);
    // The sentinel takes part in the comparison.
    EXPECT_EQ(max_of({-1e9, -2e9}), -99999999.9);
    EXPECT_EQ(min_of({1e9}), 99999999.9);

    // Plain argument lists give the same.
    EXPECT_EQ(max_of(1.0, 7.5, -3), 7.5);
    EXPECT_EQ(min_of(4, 2.5f), 2.5);
    EXPECT_EQ(max_abs_of(5.0, -5.0), -5.0);
    EXPECT_EQ(max_int_of(1, 4, 2), 4);
    EXPECT_EQ(min_int_of(1, 4, 2), 1);
}

TEST(NumericHelpers, DegreesUseTheTenDigitPi) {
    EXPECT_DOUBLE_EQ(deg_to_rad(180.0), 3.141592654);
    // The constant exceeds M_PI by about 4e-10, far more than the few rounding steps
    // EXPECT_DOUBLE_EQ allows, so switching to M_PI would fail here.
    EXPECT_NE(deg_to_rad(180.0), M_PI);
    EXPECT_DOUBLE_EQ(deg_to_rad(90.0), 3.141592654 / 2);
}

TEST(NumericHelpers, CompareAndSort) {
    const double one = 1.0, two = 2.0;
    EXPECT_EQ(compare_double(&one, &two), -1);
    EXPECT_EQ(compare_double(&two, &one), 1);
    EXPECT_EQ(compare_double(&one, &one), 0);

    std::vector<double> v{3.0, -1.0, 2.5, -1.0, 0.0};
    sort_doubles(v.data(), static_cast<int>(v.size()));
    EXPECT_EQ(v, (std::vector<double>{-1.0, -1.0, 0.0, 2.5, 3.0}));
    sort_doubles(nullptr, 5); // nothing to sort, nothing happens
    sort_doubles(v.data(), -3);

    // NaN compares neither below nor above: the order is then undefined, but every value stays in the array.
    std::vector<double> withNan{3.0, std::nan(""), 1.0, std::nan(""), 2.0, -4.0};
    sort_doubles(withNan.data(), static_cast<int>(withNan.size()));
    // The values are filtered and sorted again before comparing, because their order after a sort
    // with NaN cannot be relied on.
    std::vector<double> numbers;
    for (double x : withNan)
        if (!std::isnan(x))
            numbers.push_back(x);
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<double>{-4.0, 1.0, 2.0, 3.0}));
}

// Bit for bit the library's remainder: both sides of ±π and ±2π, the sums of an angle and a quarter turn, zeros of
// either sign, values beyond two turns and NaN.
TEST(NumericHelpers, RemainderTwoPiIsTheLibrarysBitForBit) {
    // Comparing doubles with == would accept 0.0 for -0.0; the bit patterns tell them apart.
    const auto bits = [](double d) {
        uint64_t b = 0;
        std::memcpy(&b, &d, sizeof d);
        return b;
    };
    std::vector<double> werte = {0.0, -0.0, 1.0, -1.0, 1e-300, 4.0, -4.0, 7.0, -7.0, 10.0, -25.0, 1e6, -1e17};
    for (double grenze : {M_PI, 2 * M_PI, 3 * M_PI, M_PI / 2, 3 * M_PI / 2})
        for (double s : {1.0, -1.0}) {
            // Starts three representable values nearer to zero than the limit and walks outward,
            // giving three values before it, the limit itself and three beyond. The target s *
            // 10.0 lies outside even 3π, about 9.42, so the steps keep leading away from zero.
            double d = s * grenze;
            for (int i = 0; i < 3; ++i)
                d = std::nextafter(d, 0.0);
            for (int i = 0; i < 7; ++i, d = std::nextafter(d, s * 10.0))
                werte.push_back(d);
        }
    for (int i = -40; i <= 40; ++i) {
        // atan2 brings the angle into -π to π first, so adding a quarter turn can pass π: 3.0
        // becomes about 4.57, which must come back as about -1.71.
        const double phi = std::atan2(std::sin(0.1 * i), std::cos(0.1 * i));
        werte.push_back(phi + M_PI / 2);
        werte.push_back(phi - M_PI / 2);
    }
    for (double x : werte)
        EXPECT_EQ(bits(remainder_two_pi(x)), bits(std::remainder(x, 2 * M_PI))) << x;
    EXPECT_EQ(remainder_two_pi(4.0), 4.0 - 2 * M_PI); // by hand: one turn back
    // -π is exactly half of the divisor, a tie that std::remainder settles towards the even
    // quotient 0, so the value is not turned into +π.
    EXPECT_EQ(remainder_two_pi(-M_PI), -M_PI);        // half a turn stays
    EXPECT_TRUE(std::isnan(remainder_two_pi(std::nan(""))));
}
