// Interval tools on three spans of 4, 5 and 6 m (supports at 0, 4, 9, 15 m): parts of a stretch in a span, a
// trapezoid cut to a span (ordinates by linear interpolation by hand), spans touched, the index sort.
#include "quarn/analysis/IntervalTools.h"
#include "quarn/base/Blocks.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace quarn;

namespace {

class IntervalTools : public ::testing::Test {
protected:
    IntervalTools() {
        ResetAllBlocks();
        auto &st = blk::STEUERUNG;
        st.NFELD = 3;
        const float lengths[] = {4.0f, 5.0f, 6.0f};
        float x = 0.0f;
        for (int i = 1; i <= 3; ++i) {
            st.IAUFL_L(i) = i;
            st.IAUFL_R(i) = i + 1;
            st.XAUFL(i) = x;
            blk::EINGABE.FELD(i).XA = x;
            blk::EINGABE.FELD(i).L = lengths[i - 1];
            x += lengths[i - 1];
        }
        st.XAUFL(4) = x;
    }
    ~IntervalTools() override { ResetAllBlocks(); }
};

} // namespace

TEST_F(IntervalTools, Enthaelt) {
    struct Case {
        int i;
        float xa, xe;
        int flag;
        float a, e;
    } cases[] = {
        {1, 0.0f, 0.0f, 2, 0.0f, 0.0f},   // a point at the beam start
        {3, 15.0f, 15.0f, 2, 6.0f, 6.0f}, // a point at the beam end
        {2, 2.0f, 4.0f, 0, 0.0f, 0.0f},   // ends on the left support of span 2
        {2, 9.0f, 12.0f, 0, 0.0f, 0.0f},  // starts on its right support
        {2, 5.0f, 7.0f, 1, 1.0f, 3.0f},   // inside
        {2, 2.0f, 12.0f, 1, 0.0f, 5.0f},  // over the whole span
        {2, 7.0f, 5.0f, 1, 1.0f, 3.0f},   // given backwards
    };
    for (const auto &c : cases) {
        float xa = c.xa, xe = c.xe, a = -1, e = -1;
        int flag = -1;
        ENTHAELT(c.i, xa, xe, a, e, flag);
        EXPECT_EQ(flag, c.flag) << c.i << " " << c.xa << " " << c.xe;
        EXPECT_FLOAT_EQ(a, c.a) << c.i << " " << c.xa;
        EXPECT_FLOAT_EQ(e, c.e) << c.i << " " << c.xa;
        EXPECT_LE(xa, xe);
    }
}

// A trapezoid from 0 kN/m at x = 2 to 10 kN/m at x = 12: q(x) = (x - 2).
TEST_F(IntervalTools, Trapez) {
    struct Case {
        int i;
        int flag;
        float qa, qe;
    } cases[] = {{1, 1, 0.0f, 2.0f}, {2, 1, 2.0f, 7.0f}, {3, 1, 7.0f, 10.0f}};
    for (const auto &c : cases) {
        float qa = -1, qe = -1;
        int flag = -1;
        TRAPEZ1(c.i, 2.0f, 12.0f, 0.0f, 10.0f, qa, qe, flag);
        EXPECT_EQ(flag, c.flag) << c.i;
        EXPECT_FLOAT_EQ(qa, c.qa) << c.i;
        EXPECT_FLOAT_EQ(qe, c.qe) << c.i;
    }
    float qa = -1, qe = -1;
    int flag = -1;
    TRAPEZ1(2, 6.0f, 6.0f, 1.0f, 2.0f, qa, qe, flag); // a point: nothing
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(qa, -1.0f);
    EXPECT_EQ(qe, -1.0f);
}

TEST_F(IntervalTools, SucheFeld) {
    struct Case {
        float xa, xe;
        int first, last;
    } cases[] = {
        {4.0f, 4.0f, 1, 2}, {1.0f, 2.0f, 1, 1}, {1.0f, 10.0f, 1, 3}, {16.0f, 17.0f, 0, 0}, {-1.0f, 20.0f, 1, 3}};
    for (const auto &c : cases) {
        int first = -1, last = -1;
        SUCHE_FELD(c.xa, c.xe, first, last);
        EXPECT_EQ(first, c.first) << c.xa << " " << c.xe;
        EXPECT_EQ(last, c.last) << c.xa << " " << c.xe;
    }
}

TEST_F(IntervalTools, Sortreal) {
    const std::array<float, 6> values{3.0f, 1.0f, 2.0f, 1.0f, 5.0f, 0.5f};
    std::array<int, 8> index{};
    index.fill(-1);
    SORTREAL(values, index, 6, 8, 1);
    EXPECT_EQ(index, (std::array<int, 8>{6, 2, 4, 3, 1, 5, 0, 0})); // equal values 2 and 4 keep their order
    SORTREAL(values, index, 6, 8, 2);
    EXPECT_EQ(index, (std::array<int, 8>{5, 1, 3, 2, 4, 6, 0, 0}));
    index.fill(-1);
    SORTREAL(values, index, 0, 8, 1);
    EXPECT_EQ(index, (std::array<int, 8>{}));
    EXPECT_THROW(SORTREAL(values, index, 7, 8, 1), std::out_of_range);
}
