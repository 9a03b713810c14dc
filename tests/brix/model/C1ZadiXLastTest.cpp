// Loads placed on chains. Hand values: two spans of 4 m under q: −qL²/8 over the middle support and 3/8, 10/8,
// 3/8 qL (three-moment equation); a 30/60 rectangle weighs 0.30·0.60·25 = 4.5 kN/m. A trapezoid 2 → 10 kN/m from
// x = 1 over 8 m carries (2 + 10)/2·8 = 48 kN with ∫(x + 1)·x dx over 1 … 9 = 282.67 kNm about the chain start.
#include "brix/solver/dbm.h"
#include "statics/C1Exception.h"
#include "tests/brix/base/Testumgebung.h"
#include "tests/brix/model/ModellBalken.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace modeltest;
using brixtest::Fehlertext;

namespace {

// The tolerance is 1e-3 of the expected value but never below 1e-3 absolute: an expected 15 allows
// 0.015, an expected 0.5 still allows 0.001, so values near zero do not ask for an impossible
// precision.
#define EXPECT_REL(actual, expected) EXPECT_NEAR((actual), (expected), 1e-3 * std::max(1.0, std::fabs(expected)))

// Collects the load records in order of their numbers. RecLast in mode 2 reads and returns the
// number it was asked for, so a number without a record is skipped. The tests index the result by
// order of writing, and it holds everything written to the model so far, not just the last call's
// loads.
std::vector<LastRec> lasten(C1ZadiX &m) {
    std::vector<LastRec> out;
    for (int i = 1; i <= dbm_mrec(KAP_LAST); ++i) {
        LastRec l{};
        if (m.RecLast(&l, i, 2) == i)
            out.push_back(l);
    }
    return out;
}

// One permanent action 1; load case 1 written for the solver.
void staendig(C1ZadiX &m) {
    // The action has to exist before a load refers to it: SetLastStrecke throws for an action that
    // was never set.
    m.SetEinwirkung(1, 'G', 0, 1, "Ständige Lasten", 0, false, false);
    m.SetLastfall(1, 1, 1, 1, 1, "");
}

} // namespace

TEST(C1ZadiXLast, ZweifeldtraegerMitStreckenlast) {
    const double q = 10.0;
    const double L = 4.0;
    ModellBalken b({0.0, L, 2 * L}, {LAGER_GELENKIG, LAGER_ROLLE, LAGER_ROLLE});
    b.querschnitt();
    staendig(*b);
    // The length code -2000 runs the load to the chain end, so one call covers both members and
    // writes one record for each. The return value is 1 here although two records result; it is no
    // record count.
    EXPECT_EQ(b->SetLastStrecke(1, 1, 0.0, -2000.0, q, q, "SLZ"), 1);
    const auto l = lasten(*b);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].type, 15);
    EXPECT_EQ(l[0].lf, 1);
    EXPECT_EQ(l[1].element, 2);
    b->RunZadi(0);
    // With q = 10 and L = 4 the support moment is -20 and the reactions are 15, 50 and 15,
    // together the 80 kN of load.
    EXPECT_REL(b->CalcStab(1, 1, L, 11, 0, 0), -0.125 * q * L * L);
    EXPECT_REL(b->CalcKnot(1, 1, 9, 0, 0), 0.375 * q * L);
    EXPECT_REL(b->CalcKnot(2, 1, 9, 0, 0), 1.25 * q * L);
    EXPECT_REL(b->CalcKnot(3, 1, 9, 0, 0), 0.375 * q * L);
}

TEST(C1ZadiXLast, Eigengewicht) {
    const double g = 0.30 * 0.60 * 25.0;
    const double L = 4.0;
    ModellBalken b({0.0, L, 2 * L}, {LAGER_GELENKIG, LAGER_ROLLE, LAGER_ROLLE});
    b.querschnitt();
    staendig(*b);
    EXPECT_EQ(b->SetLastEG(1, 1, 0.0), 1);
    // Both members have the same section, so their weights join into one stretch from 0 to 8
    // instead of one per member.
    ASSERT_EQ(b->m_nEG, 1) << "one stretch of equal weight over the chain";
    EXPECT_EQ(b->GetEGRec(1).xa, 0.0);
    EXPECT_NEAR(b->GetEGRec(1).xe, 2 * L, 1e-6) << "piece lengths are floats";
    EXPECT_REL(b->GetEGRec(1).qa, g);
    EXPECT_EQ(b->GetEGRec(1).key, "SGZ");
    for (const LastRec &l : lasten(*b))
        EXPECT_EQ(l.type, 18);
    b->RunZadi(0);
    EXPECT_REL(b->CalcStab(1, 1, L, 11, 0, 0), -0.125 * g * L * L);
    EXPECT_REL(b->CalcKnot(1, 1, 9, 0, 0), 0.375 * g * L);
    EXPECT_REL(b->CalcKnot(2, 1, 9, 0, 0), 1.25 * g * L);
    EXPECT_REL(b->CalcKnot(3, 1, 9, 0, 0), 0.375 * g * L);

    ModellBalken quer({0.0, L, 2 * L}, {LAGER_GELENKIG, LAGER_ROLLE, LAGER_ROLLE});
    quer.querschnitt();
    staendig(*quer);
    // Turned by 90° the whole weight acts along the member's y axis, so type 17 records replace
    // those of type 18.
    quer->SetLastEG(1, 1, 90.0);
    const auto l = lasten(*quer);
    // Without this check the loop below would pass on an empty list.
    ASSERT_FALSE(l.empty());
    for (const LastRec &r : l)
        EXPECT_EQ(r.type, 17) << "only SGY";
}

TEST(C1ZadiXLast, EigengewichtsstreckenSindBegrenzt) {
    ModellBalken b({0.0, 4.0}, {LAGER_GELENKIG, LAGER_ROLLE});
    b.querschnitt();
    staendig(*b);
    // Stretches of separate calls are not joined even where they coincide, so each call on this
    // one-member chain uses up one more place.
    for (int i = 1; i <= 198; ++i)
        b->SetLastEG(1, 1, 0.0);
    EXPECT_EQ(b->m_nEG, 198);
    b->SetLastEG(1, 1, 0.0);
    EXPECT_EQ(b->m_nEG, 199);
    try {
        b->SetLastEG(1, 1, 0.0);
        ADD_FAILURE() << "the 200th stretch is refused";
    } catch (const C1Exception &e) {
        EXPECT_EQ(e.m_Text, "Dimensionierung");
        EXPECT_EQ(e.m_Modul, "C1ZadiX::SetLastEG");
    }
    // The refused call leaves the count as it was.
    EXPECT_EQ(b->m_nEG, 199);
}

TEST(C1ZadiXLast, TrapezlastGleichgewicht) {
    ModellBalken b({0.0, 2.0, 5.0, 10.0}, {LAGER_GELENKIG, 0, 0, LAGER_ROLLE});
    b.querschnitt();
    staendig(*b);
    struct Teil {
        int stab;
        double xl, ll, q1, q2;
    };
    // The load rises by 1 kN/m per metre from 2 at x = 1, so it is 3 at x = 2, 6 at x = 5 and 10
    // at its end x = 9. Member 1 gets its last metre, member 2 is covered fully, and member 3 gets
    // 4 of its 5 m. Columns are member, local start, loaded length and the two end values.
    const Teil soll[] = {{1, 1, 1, 2, 3}, {2, 0, 3, 3, 6}, {3, 0, 4, 6, 10}};
    for (const Teil &t : soll) {
        double xl, ll, q1, q2;
        ASSERT_EQ(b->TrapezAufStabzug(1, t.stab, 1.0, 8.0, 2.0, 10.0, xl, ll, q1, q2), 1);
        EXPECT_NEAR(xl, t.xl, 1e-12);
        EXPECT_NEAR(ll, t.ll, 1e-12);
        EXPECT_NEAR(q1, t.q1, 1e-12);
        EXPECT_NEAR(q2, t.q2, 1e-12);
    }
    b->SetLastStrecke(1, 1, 1.0, 8.0, 2.0, 10.0, "SLZ");
    double kraft = 0.0;
    double moment = 0.0;
    // Chain position of each member's start, indexed by member number; members count from 1, so
    // entry 0 only fills the place.
    const double xa[] = {0.0, 0.0, 2.0, 5.0};
    for (const LastRec &l : lasten(*b)) {
        // A trapezoid of length ll: resultant (q1 + q2)/2·ll at ll·(q1 + 2·q2)/(3·(q1 + q2)) from its start.
        const double r = (l.q[0] + l.q[1]) / 2 * l.b;
        // For member 1 (2 to 3 over 1 m) r is 2.5 and s = 8/15 = 0.533, which adds 2.5·1.533 =
        // 3.83 to the moment. Members 2 and 3 add 49.5 and 229.33, giving 282.67.
        const double s = l.b * (l.q[0] + 2 * l.q[1]) / (3 * (l.q[0] + l.q[1]));
        kraft += r;
        moment += r * (xa[l.element] + l.a + s);
    }
    EXPECT_NEAR(kraft, 48.0, 1e-9);
    EXPECT_NEAR(moment, 282.0 + 2.0 / 3.0, 1e-9);
    b->RunZadi(0);
    const double rA = b->CalcKnot(1, 1, 9, 0, 0);
    const double rB = b->CalcKnot(4, 1, 9, 0, 0);
    EXPECT_REL(rA + rB, 48.0);
    // Moments about the chain start: the support there has no lever arm, so the one at x = 10
    // balances the load moment alone, with about 28.27 kN.
    EXPECT_REL(rB * 10.0, 282.0 + 2.0 / 3.0);
}

TEST(C1ZadiXLast, Laengencodes) {
    ModellBalken b({0.0, 2.0, 5.0, 10.0}, {LAGER_GELENKIG, 0, 0, LAGER_ROLLE});
    double xl, ll, q1, q2;
    // -1000: from xa to the end of the member it starts in.
    EXPECT_EQ(b->TrapezAufStabzug(1, 2, 3.0, -1000.0, 1.0, 1.0, xl, ll, q1, q2), 1);
    EXPECT_NEAR(xl, 1.0, 1e-12);
    EXPECT_NEAR(ll, 2.0, 1e-12);
    EXPECT_EQ(b->TrapezAufStabzug(1, 3, 3.0, -1000.0, 1.0, 1.0, xl, ll, q1, q2), 0);
    EXPECT_EQ(b->TrapezAufStabzug(1, 1, 3.0, -1000.0, 1.0, 1.0, xl, ll, q1, q2), 0);
    // -2000: to the chain end.
    EXPECT_EQ(b->TrapezAufStabzug(1, 3, 3.0, -2000.0, 1.0, 1.0, xl, ll, q1, q2), 1);
    EXPECT_NEAR(ll, 5.0, 1e-12);
    // Parts of 0.001 or less are dropped.
    EXPECT_EQ(b->TrapezAufStabzug(1, 1, 1.9995, 1.0, 1.0, 1.0, xl, ll, q1, q2), 0);
    EXPECT_EQ(b->TrapezAufStabzug(1, 2, 1.9995, 1.0, 1.0, 1.0, xl, ll, q1, q2), 1);
    EXPECT_EQ(Fehlertext([&] { b->TrapezAufStabzug(10, 1, 0.0, 1.0, 1.0, 1.0, xl, ll, q1, q2); }),
              "C1ZadiX::TrapezAufStabzug, unzul. Parameter iStabzug");
    EXPECT_EQ(Fehlertext([&] { b->TrapezAufStabzug(1, 1001, 0.0, 1.0, 1.0, 1.0, xl, ll, q1, q2); }),
              "C1ZadiX::TrapezAufStabzug, unzul. Parameter iFeld");
    // A load of an action never set is refused, not written with load case 0.
    EXPECT_EQ(Fehlertext([&] { b->SetLastStrecke(3, 1, 0.0, -2000.0, 1.0, 1.0, "SLZ"); }),
              "C1ZadiX::SetLastStrecke, Einwirkung nicht definiert");
    // Action 1 is not set yet either, but the chain's message comes, so the chain number is tested
    // before the action.
    EXPECT_EQ(Fehlertext([&] { b->SetLastStrecke(1, -1, 0.0, -2000.0, 1.0, 1.0, "SLZ"); }),
              "C1ZadiX::SetLastStrecke, unzul. Parameter iStabzug");
    // An unknown key writes nothing.
    staendig(*b);
    EXPECT_EQ(b->SetLastStrecke(1, 1, 0.0, -2000.0, 1.0, 1.0, "ABC"), 1);
    EXPECT_TRUE(lasten(*b).empty());
    // Temperatures put the two given values into q[1] and q[2], whereas a line load uses q[0] and
    // q[1].
    b->SetLastStrecke(1, 1, 0.0, -2000.0, 1.0, 2.0, "TMP");
    const auto l = lasten(*b);
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].type, 25);
    EXPECT_EQ(l[0].q[1], 1.0) << "temperature values unchanged";
    EXPECT_EQ(l[2].q[2], 2.0);
}

TEST(C1ZadiXLast, Einzellasten) {
    ModellBalken b({0.0, 2.0, 5.0}, {LAGER_GELENKIG, LAGER_ROLLE, LAGER_ROLLE});
    staendig(*b);
    // At the chain ends a point load's record moves 1 mm inside; the load stands on the end node, at either end
    // alike, turned into global axes.
    EXPECT_NE(b->SetLastEinzel(1, 1, 5.0, 0.0, 0.0, 10.0, "FLS"), 0);
    EXPECT_NEAR(b->GetEinzelRec(1).x, 4.999, 1e-12);
    b->SetLastEinzel(1, 1, 0.0, 0.0, 0.0, 10.0, "FLS");
    EXPECT_NEAR(b->GetEinzelRec(2).x, 0.001, 1e-12);
    auto l = lasten(*b);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].type, 5);
    EXPECT_EQ(l[0].element, 3);
    EXPECT_EQ(l[0].q[2], 10.0);
    EXPECT_EQ(l[1].type, 5);
    EXPECT_EQ(l[1].element, 1);
    EXPECT_EQ(l[1].q[2], 10.0);
    // Keys: "FGS" at a node is a node force as given; "xyz" writes nothing but is counted.
    b->SetLastEinzel(1, 1, 2.0, 1.0, 2.0, 3.0, "fgs");
    l = lasten(*b);
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[2].type, 5);
    EXPECT_EQ(l[2].element, 2);
    EXPECT_EQ(l[2].q[0], 1.0);
    EXPECT_EQ(l[2].q[2], 3.0);
    EXPECT_EQ(b->SetLastEinzel(1, 1, 3.0, 0.0, 0.0, 10.0, "xyz"), 0);
    EXPECT_EQ(b->m_nEinzel, 4);
    EXPECT_EQ(lasten(*b).size(), 3u);
    EXPECT_EQ(b->GetEinzelRec(4).key, "xyz");
    // Inside a member: MLS, FGS, MGS types 10, 11, 12.
    b->SetLastEinzel(1, 1, 3.0, 1.0, 0.0, 0.0, "MLS");
    b->SetLastEinzel(1, 1, 3.0, 1.0, 0.0, 0.0, "FGS");
    b->SetLastEinzel(1, 1, 3.0, 1.0, 0.0, 0.0, "MGS");
    l = lasten(*b);
    ASSERT_EQ(l.size(), 6u);
    EXPECT_EQ(l[3].type, 10);
    EXPECT_EQ(l[4].type, 11);
    EXPECT_EQ(l[5].type, 12);
}

TEST(C1ZadiXLast, EinzellastAmKnotenEinesGeneigtenStabzugs) {
    // A chain rising 1:1 in x-z (z grows with x): alpha = −45°.
    auto m = std::make_unique<C1ZadiX>();
    m->Init("m", 1);
    m->SetKnot(1, 0.0, 0.0, 0.0, 0, 0);
    m->SetKnot(2, 1.0, 0.0, 1.0, 0, 0);
    m->SetKnot(3, 2.0, 0.0, 2.0, 0, 0);
    m->SetStab(1, 1, 2, 0, 0, 1);
    m->SetStab(2, 2, 3, 0, 0, 1);
    m->SetStabzug(1, 1, 2, 0, "");
    staendig(*m);
    // Positions count along the chain, not along x: the first member is √2 long, so this load
    // stands on node 2.
    m->SetLastEinzel(1, 1, std::sqrt(2.0), 0.0, 0.0, 10.0, "FLS");
    const auto l = lasten(*m);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].type, 5);
    EXPECT_EQ(l[0].element, 2);
    // The load is perpendicular to the chain, which runs along (1, 0, 1)/√2; 10 kN therefore
    // splits into -7.07 in x and 7.07 in z.
    EXPECT_NEAR(l[0].q[0], -7.0710678, 1e-6);
    EXPECT_NEAR(l[0].q[1], 0.0, 1e-12);
    EXPECT_NEAR(l[0].q[2], 7.0710678, 1e-6);

    for (const char *key : {"TLK", "tlk", "MLS"})
        EXPECT_NE(m->SetLastFLSMLSAufKnoten(1, 1, 2, 0.0, 0.0, 10.0, key), 0) << key;
    EXPECT_EQ(Fehlertext([&] { m->SetLastFLSMLSAufKnoten(1, 1, 2, 0.0, 0.0, 10.0, "FGS"); }),
              "C1ZadiX::SetLastFLSMLSAufKnoten; nur für Code 'FLS' und 'MLS'");
    double T[9];
    C1ZadiX::DrehMatrix(0.0, 0.0, 0.0, T);
    const double einheit[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(T[i], einheit[i]);
}

TEST(C1ZadiXLast, HoechstzahlDerEinzellasten) {
    ModellBalken b({0.0, 4.0}, {LAGER_GELENKIG, LAGER_ROLLE});
    staendig(*b);
    // A refused chain number must not use up a place in the list of point loads.
    for (int k : {10, -1}) {
        EXPECT_EQ(Fehlertext([&] { b->SetLastEinzel(1, k, 1.0, 0.0, 0.0, 1.0, "FLS"); }),
                  "C1ZadiX::SetLastEinzel, unzul. Parameter iStabzug");
        EXPECT_EQ(b->m_nEinzel, 0);
    }
    // Loads of zero size count towards the limit as well.
    for (int i = 1; i <= 499; ++i)
        b->SetLastEinzel(1, 1, 1.0, 0.0, 0.0, 0.0, "FLS");
    EXPECT_EQ(b->m_nEinzel, 499);
    try {
        b->SetLastEinzel(1, 1, 1.0, 0.0, 0.0, 0.0, "FLS");
        ADD_FAILURE() << "the 500th point load is refused";
    } catch (const C1Exception &e) {
        EXPECT_EQ(e.m_Text, "Dimensionierung");
        EXPECT_EQ(e.m_Modul, "C1ZadiX::GetStabzugWinkelXZ");
    }
    EXPECT_EQ(b->m_nEinzel, 499);
    // Here the list is full and the chain number is out of range; the chain's message is the one
    // expected.
    EXPECT_EQ(Fehlertext([&] { b->SetLastEinzel(1, 10, 1.0, 0.0, 0.0, 5.0, "FLS"); }),
              "C1ZadiX::SetLastEinzel, unzul. Parameter iStabzug")
        << "the count is checked first";
}
#undef EXPECT_REL
