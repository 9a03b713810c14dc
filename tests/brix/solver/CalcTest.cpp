#include "brix/solver/dbm.h"
#include "brix/solver/zadi_calc.h"
#include "brix/solver/zadi_messages.h"
#include "brix/solver/zadi_records.h"

#include "tests/brix/solver/ModelBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

using solvertest::ModelBuilder;
using solvertest::Six;

namespace {

class CalcTest : public ::testing::Test {
protected:
    void SetUp() override { zadi_messages_reset(); }
    void TearDown() override {
        model.reset();
        zadi_messages_reset();
    }

    // A plane frame: column 1–2 (4 m up), beam 2–3 (6 m), fixed at 1, pinned at 3, and a spring node 4 tied to 3
    // by a coupling; loads on the beam and at node 2.
    ModelBuilder &frame() {
        model.reset(); // its destructor frees the database
        model = std::make_unique<ModelBuilder>(1);
        ModelBuilder &m = *model;
        m.gele(1, {-1, -1, -1, -1, -1, -1});
        m.gele(2, {-1, -1, -1, 0, 0, 0});
        m.stahlIpe360();
        m.knot(1, 0, 0, 0, 1);
        m.knot(2, 0, 0, 4);
        m.knot(3, 6, 0, 4, 2);
        m.knot(4, 6, 0, 5);
        m.stab(1, 1, 2, 1);
        m.stab(2, 2, 3, 1);
        m.kopp(1, 3, 4);
        m.stabLast(1, 2, 18, 0, 0, -10, -10);
        m.knotLast(2, 2, 5, 5, 0, 0);
        m.lastfall(1);
        m.lastfall(2);
        m.lastfall(3);
        return m;
    }

    static void putRecord(int chap) {
        char buf[4016] = {};
        dbm_put(chap, 0, buf);
    }

    std::unique_ptr<ModelBuilder> model;
};

TEST_F(CalcTest, UnknownModeChangesNothing) {
    ModelBuilder &m = frame();
    m.knot(5, 1, 1, 1); // an unconnected node the check would refuse
    const ZadiRec before = m.zadi();
    EXPECT_EQ(zadi_calc(99), 0);
    const ZadiRec after = m.zadi();
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
    KnotRec k{};
    dbm_get(KAP_KNOT, 5, &k);
    EXPECT_EQ(k.y, 1.0);
}

TEST_F(CalcTest, ResetClearsResultsAndChecksTheModel) {
    ModelBuilder &m = frame();
    for (int chap : {KAP_EVLB, KAP_EVN1, KAP_EVNB, KAP_EVDB, KAP_DYNA})
        putRecord(chap);
    ZadiRec z = m.zadi();
    z.evn1_sets = 3;
    z.evnb_sets = 4;
    z.bandwidth = 77;
    m.setZadi(z);

    EXPECT_EQ(zadi_calc(ZADI_MODUS_RESET), 0) << zadi_state.last_text;
    for (int chap : {KAP_EVLB, KAP_EVN1, KAP_EVNB, KAP_EVDB, KAP_DYNA})
        EXPECT_EQ(dbm_nrec(chap), 0) << chap;
    z = m.zadi();
    EXPECT_EQ(z.evn1_sets, 0);
    EXPECT_EQ(z.evnb_sets, 0);

    // Renumbered: chain 1–2–3–4 (members, then the coupling), two nodes of band width.
    EXPECT_EQ(z.bandwidth, 6);
    for (int nr = 1; nr <= 4; ++nr) {
        KnotRec k{};
        dbm_get(KAP_KNOT, nr, &k);
        EXPECT_EQ(k.first_eq, 3 * (nr - 1)) << nr;
    }
    // Members and coupling completed.
    StabRec s{};
    dbm_get(KAP_STAB, 2, &s);
    EXPECT_DOUBLE_EQ(s.length, 6.0);
    EXPECT_EQ(s.nlast, 1);
    EXPECT_EQ(s.first_last, 2);
    KoppRec c{};
    dbm_get(KAP_KOPP, 1, &c);
    EXPECT_DOUBLE_EQ(c.length, 1.0);
    // Loads normalised: the node load first, then the beam load (member axes are global for the beam).
    LastRec l{};
    ASSERT_EQ(dbm_nrec(KAP_LAST), 2);
    dbm_get(KAP_LAST, 1, &l);
    EXPECT_EQ(l.klasse, ZADI_LAST_KNOT);
    EXPECT_EQ(l.f[0], 5.0);
    dbm_get(KAP_LAST, 2, &l);
    EXPECT_EQ(l.klasse, ZADI_LAST_STAB);
    EXPECT_EQ(l.start, 0.0);
    EXPECT_EQ(l.end, 6.0);
    EXPECT_NEAR(l.f[2], -10.0, 1e-12);
}

TEST_F(CalcTest, LinearModeChecksTheModelAndSizesTheResults) {
    ModelBuilder &m = frame();
    zadi_calc(ZADI_MODUS_LINEAR);
    EXPECT_EQ(m.zadi().bandwidth, 6);
    EXPECT_EQ(dbm_nsrt(KAP_STLB), 3);
    // (2 members + 1 coupling + 4 nodes) × 3 load cases.
    EXPECT_EQ(dbm_mrec(KAP_EVLB), 21);
}

TEST_F(CalcTest, LinearModeSkipsTheCheckWhenResultsExist) {
    ModelBuilder &m = frame();
    ASSERT_EQ(zadi_calc(ZADI_MODUS_RESET), 0);
    putRecord(KAP_EVNB);
    m.gele(1, {2e15, -1, -1, -1, -1, -1}); // the check would make this rigid
    zadi_calc(ZADI_MODUS_LINEAR);
    GeleRec g{};
    dbm_get(KAP_GELE, 1, &g);
    EXPECT_EQ(g.spring[0], 2e15);
}

TEST_F(CalcTest, NonlinearAndDynamicModesRunTheirPaths) {
    frame();
    EXPECT_EQ(zadi_calc(ZADI_MODUS_NICHTLINEAR), 0) << zadi_state.last_text;
    EXPECT_EQ(model->zadi().status_nonlinear, 1); // no collective to compute
    frame();
    EXPECT_EQ(zadi_calc(ZADI_MODUS_DYNAMISCH), 0) << zadi_state.last_text;
    EXPECT_EQ(model->zadi().status_dynamic, 3); // collective 0 makes no load act as a mass
}

TEST_F(CalcTest, FatalPlausibilityOutcomeWritesZadiBackAndKeepsTheText) {
    ModelBuilder &m = frame();
    m.knot(1, 0, 0, 0); // no node keeps a support
    m.knot(3, 6, 0, 4);
    ZadiRec z = m.zadi();
    z.gravity[1] = 0.5;  // the check zeroes gy of a plane frame before anything else
    z.status_linear = 7; // status words keep their values
    z.seconds_linear = 3;
    m.setZadi(z);

    EXPECT_EQ(zadi_calc(ZADI_MODUS_RESET), -1);
    EXPECT_EQ(zadi_state.last_text, "Es ist kein Auflager definiert!");
    z = m.zadi();
    EXPECT_EQ(z.gravity[1], 0.0);
    EXPECT_EQ(z.status_linear, 7);
    EXPECT_EQ(z.seconds_linear, 3);
    // Records stay as repaired up to the message: the joint types come before the nodes.
    GeleRec g{};
    dbm_get(KAP_GELE, 1, &g);
    EXPECT_EQ(g.spring[0], -1e15);
}

TEST_F(CalcTest, CancelEndsTheRunWithMinusTwo) {
    ModelBuilder &m = frame();
    ZadiRec z = m.zadi();
    z.gravity[1] = 0.5;
    m.setZadi(z);
    zadi_status(-1, 0, 0, "");
    EXPECT_EQ(zadi_calc(ZADI_MODUS_RESET), -2);
    EXPECT_EQ(m.zadi().gravity[1], 0.0);
    EXPECT_FALSE(zadi_state.cancel_pending);
    EXPECT_EQ(zadi_calc(ZADI_MODUS_RESET), 0);
}

TEST_F(CalcTest, LoadCaseNumberOutsideTheColumnsIsFatal) {
    ModelBuilder &m = frame();
    m.lastfall(1002);
    EXPECT_EQ(zadi_calc(ZADI_MODUS_LINEAR), -1);
    EXPECT_EQ(zadi_state.last_text, "Ungültige Lastfallnummer 1002 (zulässig sind 1 bis 1001)!");
}

TEST_F(CalcTest, WithoutDatabaseNothingRuns) {
    dbm_free();
    zadi_state.zadi.bandwidth = 5;
    EXPECT_EQ(zadi_calc(ZADI_MODUS_RESET), -1);
    EXPECT_EQ(zadi_state.last_text, "Die Datenbasis des Stabwerksprogramms ist nicht angelegt!");
    EXPECT_EQ(dbm_get(KAP_ZADI, 1, nullptr), 0);
}

} // namespace
