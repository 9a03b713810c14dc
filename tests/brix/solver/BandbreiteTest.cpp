#include "brix/solver/dbm.h"
#include "brix/solver/zadi_bandbreite.h"
#include "brix/solver/zadi_calc.h"
#include "brix/solver/zadi_messages.h"
#include "brix/solver/zadi_plausi.h"
#include "brix/solver/zadi_records.h"

#include "tests/brix/solver/ModelBuilder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using solvertest::ModelBuilder;
using solvertest::Six;

namespace {

using Edges = std::vector<std::pair<int, int>>;

// Final numbers as the test tables write them: by sorted position.
std::vector<int> finals(const BandNumbering &b) {
    return b.finalNumber;
}

TEST(BandNumberingTest, ChainKeepsItsOrder) {
    const BandNumbering b = numberNodesForBand(4, 0, {{0, 1}, {1, 2}, {2, 3}}, 3);
    EXPECT_TRUE(b.connected);
    EXPECT_EQ(finals(b), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(b.bandWidth, 6);
    EXPECT_EQ(b.rowsAbove, (std::vector<int>{0, 1, 1, 1}));
    EXPECT_EQ(b.columnsRight, (std::vector<int>{1, 1, 1, 0}));
}

TEST(BandNumberingTest, StartOffsets) {
    const Edges chain{{0, 1}, {1, 2}, {2, 3}};
    struct Case {
        int offset;
        std::vector<int> finals;
    };
    const Case cases[] = {
        {0, {1, 2, 3, 4}}, {4, {1, 2, 3, 4}}, // an offset of the node count starts where 0 does
        {8, {1, 2, 3, 4}}, {1, {4, 3, 2, 1}}, // starts at the last node: the chain is numbered from there
        {2, {4, 3, 2, 1}},                    // starts at the third node; the walk ends at the first, which gets N
    };
    for (const Case &c : cases) {
        const BandNumbering b = numberNodesForBand(4, c.offset, chain, 6);
        EXPECT_EQ(finals(b), c.finals) << "offset " << c.offset;
        EXPECT_EQ(b.bandWidth, 12) << "offset " << c.offset;
    }
}

// The walks take neighbours in the order the members join them, and the reversed walk visits from the highest
// breadth-first number down: the member order decides between equal choices.
TEST(BandNumberingTest, NeighbourOrderDecidesTies) {
    struct Case {
        Edges edges;
        std::vector<int> finals;
        std::vector<int> above;
        std::vector<int> right;
    };
    const Case cases[] = {
        {{{0, 2}, {0, 1}, {0, 3}}, {3, 2, 1, 4}, {0, 0, 2, 1}, {2, 1, 1, 0}},
        {{{0, 1}, {0, 2}, {0, 3}}, {3, 1, 2, 4}, {0, 0, 2, 1}, {2, 1, 1, 0}},
        {{{3, 0}, {2, 0}, {1, 0}}, {3, 4, 2, 1}, {0, 0, 2, 1}, {2, 1, 1, 0}},
    };
    for (const Case &c : cases) {
        const BandNumbering b = numberNodesForBand(4, 0, c.edges, 3);
        EXPECT_EQ(finals(b), c.finals);
        EXPECT_EQ(b.bandWidth, 9);
        EXPECT_EQ(b.rowsAbove, c.above);
        EXPECT_EQ(b.columnsRight, c.right);
    }
}

TEST(BandNumberingTest, RepeatedPairsCountOnce) {
    const BandNumbering once = numberNodesForBand(3, 0, {{0, 1}, {1, 2}}, 3);
    const BandNumbering repeated = numberNodesForBand(3, 0, {{0, 1}, {1, 0}, {0, 1}, {1, 2}, {2, 1}, {0, 1}}, 3);
    EXPECT_EQ(finals(repeated), finals(once));
    EXPECT_EQ(repeated.bandWidth, 6);
    EXPECT_EQ(repeated.rowsAbove, once.rowsAbove);
    EXPECT_EQ(repeated.columnsRight, once.columnsRight);
    // Many members between one pair of nodes in a two-node model.
    const BandNumbering pair = numberNodesForBand(2, 0, Edges(10, {0, 1}), 6);
    EXPECT_EQ(finals(pair), (std::vector<int>{1, 2}));
    EXPECT_EQ(pair.bandWidth, 12);
}

TEST(BandNumberingTest, UnconnectedGraphs) {
    struct Case {
        int nodes;
        int offset;
        Edges edges;
        std::vector<bool> reached;
    };
    const Case cases[] = {
        {4, 0, {{0, 1}, {2, 3}}, {true, true, false, false}}, // two parts
        {4, 2, {{0, 1}, {2, 3}}, {false, false, true, true}}, // started in the other part
        {4, 0, {{0, 1}, {1, 2}}, {true, true, true, false}},  // a node without member
        {3, 0, {{1, 1}, {1, 2}}, {true, false, false}},       // a member on one node joins nothing
    };
    for (const Case &c : cases) {
        const BandNumbering b = numberNodesForBand(c.nodes, c.offset, c.edges, 3);
        EXPECT_FALSE(b.connected);
        EXPECT_EQ(b.bandWidth, 0);
        EXPECT_EQ(b.reached, c.reached);
    }
    EXPECT_EQ(numberNodesForBand(0, 0, {}, 3).bandWidth, 0);
}

TEST(BandNumberingTest, ProgressStepsInOrder) {
    std::vector<int> steps;
    numberNodesForBand(3, 0, {{0, 1}, {1, 2}}, 3, [&](int k) { steps.push_back(k); });
    EXPECT_EQ(steps, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

class BandbreiteTest : public ::testing::Test {
protected:
    void TearDown() override { zadi_messages_reset(); }

    static KnotRec knot(int nr) {
        KnotRec k{};
        dbm_get(KAP_KNOT, nr, &k);
        return k;
    }
};

TEST_F(BandbreiteTest, WritesEquationsProfileAndWidth) {
    ModelBuilder m(1);
    // Chain 1–2–3 by members, 3–4 by a coupling; the node records are written out of order.
    m.knot(3, 2, 0, 0);
    m.knot(1, 0, 0, 0);
    m.knot(4, 3, 0, 0);
    m.knot(2, 1, 0, 0);
    m.stab(1, 1, 2, 1);
    m.stab(2, 2, 3, 1);
    m.kopp(1, 3, 4, 0, 0.0);
    dbm_get(KAP_ZADI, 1, &zadi_state.zadi);

    EXPECT_EQ(zadi_bandbreite(0), 6);
    EXPECT_EQ(zadi_state.zadi.bandwidth, 6);
    for (int nr = 1; nr <= 4; ++nr)
        EXPECT_EQ(knot(nr).first_eq, (nr - 1) * 3) << nr;
    const int above[] = {0, 1, 1, 1};
    const int right[] = {1, 1, 1, 0};
    for (int nr = 1; nr <= 4; ++nr) {
        EXPECT_EQ(knot(nr).band_above, above[nr - 1]) << nr;
        EXPECT_EQ(knot(nr).band_right, right[nr - 1]) << nr;
    }
}

TEST_F(BandbreiteTest, UnreachedNodesKeepTheirMark) {
    ModelBuilder m(3);
    for (int nr = 1; nr <= 5; ++nr)
        m.knot(nr, nr, 0, 0);
    m.stab(1, 1, 2, 1);
    m.stab(2, 3, 4, 1);
    m.stab(3, 4, 5, 1);
    dbm_get(KAP_ZADI, 1, &zadi_state.zadi);
    zadi_state.zadi.bandwidth = 99;
    EXPECT_EQ(zadi_bandbreite(0), 0);
    EXPECT_EQ(zadi_state.zadi.bandwidth, 0);
    const int marks[] = {0, 0, -1, -1, -1};
    for (int nr = 1; nr <= 5; ++nr)
        EXPECT_EQ(knot(nr).first_eq, marks[nr - 1]) << nr;
}

// The multi-start search of a linear run: the numbering left in the records is that of the smallest width, and
// of the earlier start when widths are equal.
class MultiStartTest : public BandbreiteTest {
protected:
    static void model(ModelBuilder &m, int nodes, const Edges &members) {
        m.gele(1, {-1, -1, -1, -1, -1, -1});
        m.stahlIpe360();
        for (int nr = 1; nr <= nodes; ++nr)
            m.knot(nr, nr, 0, 0, nr == 1 ? 1 : 0);
        int d = 0;
        for (const auto &[a, b] : members)
            m.stab(++d, a + 1, b + 1, 1);
        m.knotLast(1, 2, 5, 0, 0, 1);
        m.lastfall(1);
    }
    static std::vector<int> firstEquations(int nodes) {
        std::vector<int> out;
        for (int nr = 1; nr <= nodes; ++nr)
            out.push_back(knot(nr).first_eq);
        return out;
    }
    static std::vector<int> expectedEquations(const BandNumbering &b, int dof) {
        std::vector<int> out;
        for (int f : b.finalNumber)
            out.push_back((f - 1) * dof);
        return out;
    }
};

TEST_F(MultiStartTest, EqualWidthsKeepTheFirstStart) {
    // A chain of 120 nodes: from node 1 the chain keeps its order, from node 71 it is numbered backwards; both
    // give two nodes of width.
    const int n = 120;
    Edges chain;
    for (int i = 0; i + 1 < n; ++i)
        chain.emplace_back(i, i + 1);
    ASSERT_EQ(bandwidthStartOffsets(n, true), (std::vector<int>{0, 50}));
    const BandNumbering second = numberNodesForBand(n, 50, chain, 3);
    ASSERT_EQ(second.finalNumber.front(), n);

    ModelBuilder m(1);
    model(m, n, chain);
    zadi_calc(ZADI_MODUS_LINEAR);
    EXPECT_EQ(m.zadi().bandwidth, 6);
    EXPECT_EQ(firstEquations(n), expectedEquations(numberNodesForBand(n, 0, chain, 3), 3));
    EXPECT_EQ(knot(1).first_eq, 0);
}

TEST_F(MultiStartTest, SmallestWidthWins) {
    // A random tree: the start node decides how its branches interleave.
    const int n = 120;
    Edges members;
    uint32_t seed = 21;
    auto next = [&seed](int mod) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(mod));
    };
    for (int i = 1; i < n; ++i)
        members.emplace_back(next(i), i); // a random tree: every node hangs on an earlier one
    std::vector<int> widths;
    for (int offset : bandwidthStartOffsets(n, true))
        widths.push_back(numberNodesForBand(n, offset, members, 3).bandWidth);
    ASSERT_EQ(widths.size(), 2u);
    // This tree is numbered narrower from the second start, so the search must come back to it at the end.
    ASSERT_LT(widths[1], widths[0]);

    ModelBuilder m(1);
    model(m, n, members);
    zadi_calc(ZADI_MODUS_LINEAR);
    EXPECT_EQ(m.zadi().bandwidth, widths[1]);
    EXPECT_EQ(firstEquations(n), expectedEquations(numberNodesForBand(n, 50, members, 3), 3));
}

TEST_F(MultiStartTest, ResetRunsOneStartOnly) {
    const int n = 120;
    Edges chain;
    for (int i = 0; i + 1 < n; ++i)
        chain.emplace_back(i, i + 1);
    ModelBuilder m(1);
    model(m, n, chain);
    std::vector<std::string> lines;
    zadi_set_trace_sink([&](std::string_view line) { lines.emplace_back(line); });
    zadi_status(1, 1, 1, ""); // a status list, so that status lines are traced
    EXPECT_EQ(zadi_calc(ZADI_MODUS_RESET), 0);
    zadi_set_trace_sink({});
    int passes = 0;
    for (const std::string &line : lines)
        passes += line.find("Bandbreite optimieren") != std::string::npos;
    EXPECT_EQ(passes, 1);
}

} // namespace
