#include "brix/solver/dbm.h"
#include "brix/solver/zadi_calc.h"
#include "brix/solver/zadi_lastnorm.h"
#include "brix/solver/zadi_messages.h"
#include "brix/solver/zadi_plausi.h"
#include "brix/solver/zadi_records.h"

#include "tests/brix/solver/ModelBuilder.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using solvertest::ModelBuilder;
using solvertest::Six;

namespace {

const Six kRigidAll{-1, -1, -1, -1, -1, -1};

class LastNormTest : public ::testing::Test {
protected:
    void TearDown() override {
        model.reset();
        zadi_messages_reset();
    }

    // Member 1 from node 1 to node 2 (default along x, 4 m); node 1 rigidly supported, node 3 free.
    ModelBuilder &build(int typ, double bx = 4, double by = 0, double bz = 0) {
        model.reset(); // its destructor frees the database
        model = std::make_unique<ModelBuilder>(typ);
        ModelBuilder &m = *model;
        m.gele(1, kRigidAll);
        m.mate(1);
        m.quer(1, 1, 72.7, 16270.0);
        m.knot(1, 0, 0, 0, 1);
        m.knot(2, bx, by, bz);
        m.knot(3, 1, 0, 0);
        m.stab(1, 1, 2, 1);
        m.stab(2, 1, 3, 1);
        return m;
    }

    // The steps before the loads, then the loads, on the ZADI record in memory.
    static void normalise() {
        dbm_get(KAP_ZADI, 1, &zadi_state.zadi);
        zadi_plausi_kosy();
        zadi_plausi_gele();
        zadi_plausi_quer();
        zadi_plausi_knot();
        zadi_plausi_kopp();
        zadi_plausi_stab();
        zadi_plausi_last();
    }

    static std::vector<LastRec> loads() {
        std::vector<LastRec> out;
        LastRec l{};
        for (int r = 1; r <= dbm_mrec(KAP_LAST); ++r)
            if (dbm_get(KAP_LAST, r, &l) != 0)
                out.push_back(l);
        return out;
    }

    // The single load left, or a failure when there is none or several.
    static LastRec only() {
        const std::vector<LastRec> all = loads();
        EXPECT_EQ(all.size(), 1u);
        return all.empty() ? LastRec{} : all.front();
    }

    static void expectF(const LastRec &l, const std::array<double, 6> &f, double tol = 1e-12) {
        for (int k = 0; k < 6; ++k)
            EXPECT_NEAR(l.f[k], f[k], tol) << "component " << k << " of type " << l.type;
    }

    std::unique_ptr<ModelBuilder> model;
};

TEST_F(LastNormTest, PointLoadPositions) {
    struct Case {
        int ref;
        double a;
        bool kept;
        double start;
    };
    const Case cases[] = {
        {8, 0.5, true, 2.0},              // relative
        {0, 0.25, true, 1.0},             // 0 counts as relative
        {7, 4.02, false, 0.0},            // beyond the end by more than 1 cm
        {7, 4.005, true, 4.0 - 0.000015}, // just beyond: placed at the end
        {7, -1.0, true, 0.0},             // before the start: placed at the start
        {1, 1.0, true, 1.0},              // |Δx|
        {2, 1.0, false, 0.0},             // |Δy| = 0: no reference length
        {5, 2.0, true, 2.0},              // √(Δx² + Δz²)
        {42, 0.75, true, 3.0},            // an unknown reference counts as relative
    };
    for (const Case &c : cases) {
        ModelBuilder &m = build(3);
        m.knotLast(1, 1, 5, 0, 0, 1); // keeps the chapter from running empty
        m.stabLast(1, 1, 9, c.a, 0, 0, 0, -5, c.ref);
        normalise();
        std::vector<LastRec> all = loads();
        ASSERT_EQ(all.size(), c.kept ? 2u : 1u) << c.ref << " " << c.a;
        if (!c.kept)
            continue;
        const LastRec &l = all[1];
        EXPECT_DOUBLE_EQ(l.start, c.start) << c.ref << " " << c.a;
        EXPECT_DOUBLE_EQ(l.end, c.start + 0.00001);
        EXPECT_EQ(l.a, c.a); // the position itself stays as given
        expectF(l, {0, 0, -5, 0, 0, 0});
    }
}

TEST_F(LastNormTest, LineLoadPositionsAndCutEndValue) {
    struct Case {
        int type;
        int ref;
        double a, b, q1, q2;
        bool kept;
        double start, end, aStored, bStored, q2Stored;
        std::array<double, 6> f;
    };
    const Case cases[] = {
        // To the member end when no length is given.
        {15, 7, 1.0, 0.0, 2.0, 2.0, true, 1.0, 4.0, 1.0, 3.0, 2.0, {0, 0, 2, 0, 0, 0}},
        // Cut at the member end: q2' = 2, slope 1, value at x = 0 of −2.
        {13, 7, 3.0, 2.0, 1.0, 3.0, true, 3.0, 4.0, 3.0, 1.0, 2.0, {-2, 0, 0, 1, 0, 0}},
        // Relative positions: 1 m … 3 m, rising from 0 to 4.
        {15, 8, 0.25, 0.5, 0.0, 4.0, true, 1.0, 3.0, 0.25, 0.5, 4.0, {0, 0, -2, 0, 0, 2}},
        // Starting within 1 cm of the end: deleted.
        {15, 7, 3.995, 0.0, 2.0, 2.0, false, 0, 0, 0, 0, 0, {}},
        // A loaded length below 1 mm counts as none: to the end.
        {14, 7, 2.0, 0.0005, 1.0, 1.0, true, 2.0, 4.0, 2.0, 2.0, 1.0, {0, 1, 0, 0, 0, 0}},
        // Temperature keeps its three values; the second is no end value.
        {25, 7, 3.0, 2.0, 10.0, 5.0, true, 3.0, 4.0, 3.0, 1.0, 5.0, {10, 5, 0, 0, 0, 0}},
        // Linear temperature component along y of the member section.
        {31, 7, 0.0, 0.0, 2.0, 6.0, true, 0.0, 4.0, 0.0, 4.0, 6.0, {0, 2, 0, 0, 1, 0}},
        // Line moment about the member y axis.
        {23, 7, 0.0, 2.0, 3.0, 3.0, true, 0.0, 2.0, 0.0, 2.0, 3.0, {0, 3, 0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        ModelBuilder &m = build(3);
        m.knotLast(1, 1, 5, 0, 0, 1);
        m.stabLast(1, 1, c.type, c.a, c.b, c.q1, c.q2, 0.0, c.ref);
        normalise();
        std::vector<LastRec> all = loads();
        ASSERT_EQ(all.size(), c.kept ? 2u : 1u) << "type " << c.type;
        if (!c.kept)
            continue;
        const LastRec &l = all[1];
        EXPECT_NEAR(l.start, c.start, 1e-12) << "type " << c.type;
        EXPECT_NEAR(l.end, c.end, 1e-12) << "type " << c.type;
        EXPECT_NEAR(l.a, c.aStored, 1e-12) << "type " << c.type;
        EXPECT_NEAR(l.b, c.bStored, 1e-12) << "type " << c.type;
        EXPECT_NEAR(l.q[1], c.q2Stored, 1e-12) << "type " << c.type;
        expectF(l, c.f);
    }
}

TEST_F(LastNormTest, GlobalLoadsAreTurnedIntoMemberAxes) {
    // Member along global y: member x = global y, member y = −global x.
    {
        ModelBuilder &m = build(3, 0, 4, 0);
        m.stabLast(1, 1, 11, 2.0, 0, 10, 20, 0);
        m.stabLast(1, 1, 12, 1.0, 0, 0, 0, 7);
        m.stabLast(2, 1, 16, 0.0, 0, 3, 3, 0);
        normalise();
        const std::vector<LastRec> all = loads();
        ASSERT_EQ(all.size(), 3u);
        expectF(all[0], {20, -10, 0, 0, 0, 0});
        expectF(all[1], {0, 0, 0, 0, 0, 7});
        expectF(all[2], {0, -3, 0, 0, 0, 0});
    }
    // Inclined member of the plane frame, 3 m across and 4 m up: vertical loads per length and per projection.
    {
        ModelBuilder &m = build(1, 3, 0, 4);
        m.stabLast(1, 1, 18, 0.0, 0, 10, 10, 0); // 10 kN/m along the member: 6 normal, 8 axial per metre
        m.stabLast(2, 1, 21, 0.0, 0, 10, 10, 0); // 10 kN/m on the 3 m projection: 30 kN over 5 m
        normalise();
        const std::vector<LastRec> all = loads();
        ASSERT_EQ(all.size(), 2u);
        expectF(all[0], {8, 0, 6, 0, 0, 0});
        expectF(all[1], {4.8, 0, 3.6, 0, 0, 0});
        EXPECT_NEAR((all[1].f[0] * all[1].f[0] + all[1].f[2] * all[1].f[2]), 36.0, 1e-12);
    }
}

TEST_F(LastNormTest, ProjectedLinearLoadKeepsItsSlope) {
    // Member 3 m across, 4 m up; load code 21 rising from 0 to 10 on the projection over the whole member.
    ModelBuilder &m = build(3, 3, 0, 4);
    m.stabLast(1, 1, 21, 0.0, 0, 0, 10, 0);
    normalise();
    const LastRec l = only();
    // Global z intensity per member metre: 0.6 · (0 … 10) over 5 m, slope 1.2; turned into member axes.
    const double slope = 1.2;
    expectF(l, {0, 0, 0, 0.8 * slope, 0, 0.6 * slope});
}

TEST_F(LastNormTest, NodeLoads) {
    // Plane frame: components outside the plane vanish; a load that is only outside is deleted.
    {
        ModelBuilder &m = build(1);
        m.knotLast(1, 2, 5, 0, 5, 0);
        m.knotLast(2, 2, 5, 1, 5, 2);
        m.knotLast(3, 2, 6, 1, 2, 3);
        normalise();
        const std::vector<LastRec> all = loads();
        ASSERT_EQ(all.size(), 2u);
        EXPECT_EQ(all[0].lf, 2);
        expectF(all[0], {1, 0, 2, 0, 0, 0});
        expectF(all[1], {0, 0, 0, 0, 2, 0});
    }
    // Grillage: only Fz, Mx, My.
    {
        ModelBuilder &m = build(2);
        m.knotLast(1, 2, 5, 1, 2, 3);
        m.knotLast(1, 2, 6, 4, 5, 6);
        normalise();
        const std::vector<LastRec> all = loads();
        ASSERT_EQ(all.size(), 2u);
        expectF(all[0], {0, 0, 3, 0, 0, 0});
        expectF(all[1], {0, 0, 0, 4, 5, 0});
    }
}

TEST_F(LastNormTest, PrescribedDisplacementsAndNodeSystems) {
    ModelBuilder &m = build(3);
    m.gele(2, {-1, -1, -1, 0, 200, 0});
    m.kosy(1, 0, 0, 90);
    m.knot(2, 4, 0, 0, 2);            // spring support
    m.knot(3, 1, 0, 0, 0, 1);         // free node in a system turned by 90° about z
    m.knotLast(1, 3, 1, 0.01, 0, 0);  // no support: deleted
    m.knotLast(2, 1, 1, 0, 0, 0.001); // rigid: 1e15 · 0.001
    m.knotLast(3, 2, 2, 0, 0.01, 0);  // rotational spring 200 · 0.01
    m.knotLast(4, 3, 3, 1, 0, 0);     // local x = global y
    m.knotLast(5, 3, 5, 1, 0, 0);     // already global
    normalise();
    const std::vector<LastRec> all = loads();
    ASSERT_EQ(all.size(), 4u);
    expectF(all[0], {0, 0, 1e12, 0, 0, 0}, 1e-3);
    expectF(all[1], {0, 0, 0, 0, 2, 0});
    expectF(all[2], {0, 1, 0, 0, 0, 0});
    expectF(all[3], {1, 0, 0, 0, 0, 0});
}

TEST_F(LastNormTest, Imperfections) {
    struct Case {
        int typ;
        int type;
        double q2, q3;
        bool kept;
        std::array<double, 6> f;
    };
    const Case cases[] = {
        {3, 26, 0.01, 0.02, true, {0, -0.01, -0.02, 0, 0, 0}},
        {3, 27, 200, 0, true, {0, -0.02, 0, 0, 0, 0}}, // a divisor of 0 gives no component
        {3, 28, 0.004, 0.008, true, {0, -0.001, -0.002, 0, 0, 0}},
        {3, 29, 400, 800, true, {0, -0.0025, -0.00125, 0, 0, 0}},
        {1, 26, 0.01, 0.02, true, {0, 0, -0.02, 0, 0, 0}},
        {2, 26, 0.01, 0.02, false, {}},
    };
    for (const Case &c : cases) {
        ModelBuilder &m = build(c.typ);
        m.knotLast(1, 1, 5, 0, 0, 1);
        m.stabLast(1, 1, c.type, 1.0, 1.0, 0, c.q2, c.q3);
        normalise();
        const std::vector<LastRec> all = loads();
        ASSERT_EQ(all.size(), c.kept ? 2u : 1u) << c.type;
        if (!c.kept)
            continue;
        EXPECT_EQ(all[1].start, 0.0);
        EXPECT_EQ(all[1].end, 4.0);
        expectF(all[1], c.f);
    }
}

TEST_F(LastNormTest, LoadsThatCannotActAreDeleted) {
    ModelBuilder &m = build(3);
    m.knotLast(1, 2, 5, 0, 0, 1);
    m.knotLast(1, 9, 5, 0, 0, 1);            // missing node
    m.stabLast(1, 7, 9, 1.0, 0, 0, 0, 1);    // missing member
    m.stabLast(1, 1, 33, 1.0, 0, 1, 1, 1);   // unknown type
    m.stabLast(1, 1, 9, 1.0, 0, 0, 0, 1e-6); // vanishing
    m.stabLast(1, 1, 5, 1.0, 0, 1, 1, 1);    // node load type on a member
    m.knotLast(1, 2, 13, 1, 1, 1);           // member load type on a node
    LastRec l{};
    l.klasse = 3;
    l.element = 1;
    l.lf = 1;
    l.type = 5;
    l.q[0] = 1;
    dbm_put(KAP_LAST, 0, &l); // no such class
    normalise();
    const LastRec kept = only();
    EXPECT_EQ(kept.klasse, ZADI_LAST_KNOT);
    EXPECT_EQ(kept.element, 2);
}

TEST_F(LastNormTest, LoadsAreGroupedByElement) {
    ModelBuilder &m = build(3);
    m.stabLast(1, 2, 9, 0.5, 0, 0, 0, 1);
    m.knotLast(2, 3, 5, 0, 0, 1);
    m.knotLast(1, 2, 5, 0, 0, 2);
    m.stabLast(1, 1, 9, 0.5, 0, 0, 0, 3);
    m.knotLast(1, 3, 5, 0, 0, 4);
    m.stabLast(1, 2, 9, 0.25, 0, 0, 0, 5);
    m.knotLast(1, 2, 6, 0, 0, 6);
    normalise();
    const std::vector<LastRec> all = loads();
    ASSERT_EQ(all.size(), 7u);
    EXPECT_EQ(dbm_mrec(KAP_LAST), 7); // no gaps left
    // Class, element, load case, type.
    const int expected[7][4] = {{1, 2, 1, 5}, {1, 2, 1, 6}, {1, 3, 1, 5}, {1, 3, 2, 5},
                                {2, 1, 1, 9}, {2, 2, 1, 9}, {2, 2, 1, 9}};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(all[i].klasse, expected[i][0]) << i;
        EXPECT_EQ(all[i].element, expected[i][1]) << i;
        EXPECT_EQ(all[i].lf, expected[i][2]) << i;
        EXPECT_EQ(all[i].type, expected[i][3]) << i;
    }
    // The position key reads the first four bytes of the double as a float: for 0.25 and 0.5 both are zero, so
    // the key does not order these two.
    EXPECT_EQ(all[5].a + all[6].a, 0.75);

    struct Run {
        int chap, element, count, first;
    };
    const Run runs[] = {
        {KAP_KNOT, 1, 0, 0}, {KAP_KNOT, 2, 2, 1}, {KAP_KNOT, 3, 2, 3}, {KAP_STAB, 1, 1, 5}, {KAP_STAB, 2, 2, 6}};
    for (const Run &r : runs) {
        if (r.chap == KAP_KNOT) {
            KnotRec k{};
            dbm_get(KAP_KNOT, r.element, &k);
            EXPECT_EQ(k.nlast, r.count) << "node " << r.element;
            EXPECT_EQ(k.first_last, r.first) << "node " << r.element;
        } else {
            StabRec s{};
            dbm_get(KAP_STAB, r.element, &s);
            EXPECT_EQ(s.nlast, r.count) << "member " << r.element;
            EXPECT_EQ(s.first_last, r.first) << "member " << r.element;
        }
    }
}

TEST_F(LastNormTest, NormalisingTwiceChangesNothing) {
    ModelBuilder &m = build(3, 3, 2, 4);
    m.knotLast(1, 2, 5, 1, 2, 3);
    m.knotLast(2, 1, 1, 0.001, 0, 0);
    m.stabLast(1, 1, 9, 0.3, 0, 1, 2, 3, 8);
    m.stabLast(1, 1, 11, 5.39, 0, 1, 2, 3); // just beyond the end of √29 m: placed at the end
    m.stabLast(2, 1, 13, 1.3, 7.0, 1, 3);
    m.stabLast(2, 1, 17, 0.7, 2.0, 2, -3, 0, 1);
    m.stabLast(3, 1, 20, 0.1, 0.5, 4, 1, 0, 8);
    m.stabLast(3, 1, 24, 2.0, 0.0, 1, 5);
    m.stabLast(4, 1, 25, 1.0, 9.0, 10, 5, 2);
    normalise();
    const std::vector<LastRec> first = loads();
    ASSERT_EQ(first.size(), 9u);
    zadi_plausi_last();
    const std::vector<LastRec> second = loads();
    ASSERT_EQ(second.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        const LastRec &a = first[i], &b = second[i];
        EXPECT_EQ(a.klasse, b.klasse);
        EXPECT_EQ(a.element, b.element);
        EXPECT_EQ(a.type, b.type);
        const double before[] = {a.a,    a.b,    a.q[0], a.q[1], a.q[2], a.start, a.end,
                                 a.f[0], a.f[1], a.f[2], a.f[3], a.f[4], a.f[5]};
        const double after[] = {b.a,    b.b,    b.q[0], b.q[1], b.q[2], b.start, b.end,
                                b.f[0], b.f[1], b.f[2], b.f[3], b.f[4], b.f[5]};
        for (size_t k = 0; k < std::size(before); ++k)
            EXPECT_NEAR(after[k], before[k], 1e-9 * (1.0 + std::fabs(before[k]))) << "load " << i << " field " << k;
    }
}

TEST_F(LastNormTest, LoadCaseNumberOutsideTheColumnsIsFatal) {
    struct Case {
        int lf;
        int result;
    };
    const Case cases[] = {{0, -1}, {-4, -1}, {1002, -1}, {1001, 0}, {1, 0}};
    for (const Case &c : cases) {
        ModelBuilder &m = build(3);
        m.knotLast(c.lf, 2, 5, 0, 0, 1);
        zadi_messages_reset();
        EXPECT_EQ(zadi_calc(ZADI_MODUS_RESET), c.result) << c.lf;
        if (c.result != 0) {
            EXPECT_EQ(zadi_state.last_text,
                      "Ungültige Lastfallnummer " + std::to_string(c.lf) + " (zulässig sind 1 bis 1001)!");
        }
    }
}

TEST_F(LastNormTest, NonFiniteLoadValueEndsTheRunWithAFaultText) {
    ModelBuilder &m = build(3);
    m.stabLast(1, 1, 15, 0.0, 0.0, INFINITY, 1.0);
    EXPECT_EQ(zadi_calc(ZADI_MODUS_RESET), -1);
    EXPECT_EQ(zadi_state.last_text, "Abbruch"); // inf − inf in the slope
}

} // namespace
