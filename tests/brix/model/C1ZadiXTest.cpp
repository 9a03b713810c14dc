// The beam model's setters and queries. Hand values: two equal spans under q give −qL²/8 over the middle support
// and 3/8, 10/8, 3/8 qL as reactions (three-moment equation); a 30/60 rectangle has A = 1800 cm²,
// Iy = 30·60³/12 = 540000 cm⁴ and weighs 0.30·0.60·25 = 4.5 kN/m. Supports are penalty springs: 1e-3 relative.
#include "brix/design/C1BemessungDIN1045_1.h"
#include "brix/design/C1BemessungSCBeton.h"
#include "brix/solver/dbm.h"
#include "platform/ResultCaches.h"
#include "statics/C1Exception.h"
#include "tests/brix/base/Testumgebung.h"
#include "tests/brix/model/ModellBalken.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

using namespace modeltest;
using brixtest::Fehlertext;

namespace {

// The tolerance is 1e-3 of the expected value but at least 1e-3 absolute, so an expected value of
// 0 can still be met. For −20 the margin is 0.02. The argument expected is evaluated twice and
// must be a double, since std::max needs both its arguments in one type.
#define EXPECT_REL(actual, expected) EXPECT_NEAR((actual), (expected), 1e-3 * std::max(1.0, std::fabs(expected)))

// Returns module and text joined by ": ", so a test can pin the place that throws as well as the
// message. A run without an exception gives the marker, which cannot equal an expected message.
// Exceptions of other types pass through to the test framework.
std::string fehlerMitOrt(const std::function<void()> &f) {
    try {
        f();
    } catch (const C1Exception &e) {
        return e.m_Modul + ": " + e.m_Text;
    }
    return "<kein Fehler>";
}

// The record is zeroed before the read, so a field that RecStab leaves alone compares as 0 and not
// as stack garbage. Mode 2 is the reading mode here: the model fills the record.
StabRec stabRecord(C1ZadiX &m, int nr) {
    StabRec s{};
    m.RecStab(&s, nr, 2);
    return s;
}

// The counterpart of stabRecord for section records: zeroed first, then filled in mode 2.
QuerRec querRecord(C1ZadiX &m, int nr) {
    QuerRec q{};
    m.RecQuer(&q, nr, 2);
    return q;
}

} // namespace

TEST(C1ZadiX, ZweifeldtraegerUeberDieSetter) {
    const double q = 10.0;
    const double L = 4.0;
    ModellBalken b({0.0, L, 2 * L}, {LAGER_GELENKIG, LAGER_ROLLE, LAGER_ROLLE});
    b.querschnitt();
    // Member 1 starts at node 1 where the section starts: 38 pieces; member 2: 39.
    EXPECT_EQ(stabRecord(*b, 1).nparts, 38);
    // Member 1 takes 38 records and member 2 takes 39. Together they make the 77 section records
    // counted below, one for each piece.
    EXPECT_EQ(stabRecord(*b, 2).nparts, 39);
    // The expected lengths are cast to float so that they are rounded to single precision before
    // the comparison.
    EXPECT_FLOAT_EQ(stabRecord(*b, 1).part_len[0], static_cast<float>(L / 38));
    EXPECT_FLOAT_EQ(stabRecord(*b, 2).part_len[38], static_cast<float>(L / 39));
    EXPECT_EQ(b->m_nQuerZadi, 77);
    // The section is constant, so each of the 77 pieces must carry the full values of the 30/60
    // rectangle. A deviation in one record would mean that the cutting into pieces changed the
    // section.
    for (int nr = 1; nr <= b->m_nQuerZadi; ++nr) {
        const QuerRec r = querRecord(*b, nr);
        EXPECT_REL(r.a, 1800.0);
        EXPECT_REL(r.iy, 540000.0);
        EXPECT_REL(r.self_weight, 0.30 * 0.60 * 25.0);
    }

    b->SetLastfall(1, 1, 1, 0, 1, "LF 1");
    // Each member gets its own uniform load of 10 in the same load case, so both spans are loaded
    // together, as the hand values require.
    b->SetLastSLZ(1, 1, 0.0, 0.0, q, q);
    b->SetLastSLZ(1, 2, 0.0, 0.0, q, q);
    // The solver run has to come after sections and loads and before the queries below, which read
    // its results.
    EXPECT_EQ(Fehlertext([&] { b->RunZadi(0); }), "<kein Fehler>");
    // −0.125·10·4² = −20 at the middle support, read once at the end of member 1 and once at the
    // start of member 2. Both sides must agree because the beam runs through.
    EXPECT_REL(b->CalcStab(1, 1, L, 11, 0, 0), -0.125 * q * L * L);
    EXPECT_REL(b->CalcStab(2, 1, 0.0, 11, 0, 0), -0.125 * q * L * L);
    // The three reactions are 15, 50 and 15. Their sum of 80 equals the total load 2·q·L, so an
    // error in one of them also breaks equilibrium.
    EXPECT_REL(b->CalcKnot(1, 1, 9, 0, 0), 0.375 * q * L);
    EXPECT_REL(b->CalcKnot(2, 1, 9, 0, 0), 1.25 * q * L);
    EXPECT_REL(b->CalcKnot(3, 1, 9, 0, 0), 0.375 * q * L);
}

// Number 1 registers the design object as the model's material 1 and writes the record. For the
// same concrete the record differs between the design objects only in its kind, 4 or 3, so the
// other expected values are shared by the three cases.
TEST(C1ZadiX, MaterialAusDemBemessungsobjekt) {
    C1BemessungEC2 ec2;
    C1BemessungDIN1045_1 din;
    C1BemessungSCBeton sia;
    struct Fall {
        C1Bemessung *beme;
        int art;
    };
    for (const Fall &f : {Fall{&ec2, 4}, Fall{&din, 4}, Fall{&sia, 3}}) {
        auto m = std::make_unique<C1ZadiX>();
        m->Init("m", 1);
        // SetMate returns 1 on success. RecMate returns the record number instead, which shows
        // only at number 4 further down.
        EXPECT_EQ(m->SetMate(1, f.beme), 1);
        EXPECT_EQ(m->m_pBeme1, f.beme);
        MateRec r{};
        ASSERT_EQ(m->RecMate(&r, 1, 2), 1);
        EXPECT_EQ(r.kind, f.art) << f.beme->Bemetyp;
        EXPECT_STREQ(r.name, "C20/25");
        EXPECT_EQ(r.e, 29000.0);
        EXPECT_EQ(r.g, 12500.0);
        EXPECT_EQ(r.strength[0], 20.0);
        EXPECT_EQ(r.strength[1], -2.0);
        EXPECT_EQ(r.strength[2], -3.5);
        EXPECT_EQ(r.unit_weight, 25.0);
        EXPECT_EQ(r.gamma_m, 1.5);
        EXPECT_EQ(r.reserve104[0], 550.0);
        EXPECT_EQ(r.reserve104[3], 1.15);
    }
    auto m = std::make_unique<C1ZadiX>();
    m->Init("m", 1);
    // The return value stays 1 although the record number is 4.
    EXPECT_EQ(m->SetMate(4, &ec2), 1);
    EXPECT_EQ(m->m_pBeme1, nullptr) << "number 4 is written, not registered";
    MateRec r{};
    EXPECT_EQ(m->RecMate(&r, 4, 2), 4);
    // A plain design object whose type is switched to 2 has no concrete to offer under number 1,
    // so SetMate refuses it instead of writing a record.
    C1Bemessung stahl;
    stahl.Bemetyp = 2;
    EXPECT_EQ(Fehlertext([&] { m->SetMate(1, &stahl); }), "C1ZadiX::SetMate: Material nicht gefunden");
    EXPECT_EQ(Fehlertext([&] { m->SetMate(-1, &ec2); }), "C1ZadiX::SetMate,  Parameter iNr<0");
    EXPECT_EQ(Fehlertext([&] { m->SetMate(1, nullptr); }), "C1ZadiX::SetMate,  Parameter Beme=null");
}

TEST(C1ZadiX, QuerschnittsrecordAusDemAbschnitt) {
    C1BemessungEC2 ec2;
    auto m = std::make_unique<C1ZadiX>();
    m->Init("m", 1);
    struct Fall {
        double dAbzug;
        int profAchse;
        const char *name;
    };
    // The deduction shortens only the depth in the name: 60 − 5 = 55 cm is written as 550 mm,
    // while area and h keep the full 60 cm. With 59.5 deducted 0.5 cm remains, and the name then
    // says 10 and not 5.
    for (const Fall &f : {Fall{0.0, 1, "B1/B2=300/600"}, Fall{5.0, 1, "B1/B2=300/550"}, Fall{59.5, 1, "B1/B2=300/10"},
                          Fall{0.0, 2, "B1/B2=300/600"}}) {
        C1Quer q = rechteck(ec2, 30.0, 60.0, 0.0, 5.0, f.dAbzug);
        // With axis 2 the record swaps its axes: Iy and Iz change places, and so do b and h. The
        // name keeps the unswapped order 300/600.
        q.ProfAchse = f.profAchse;
        // A rotation of 30 on the section must not reach the record, and the torsion value of 0
        // must not either. The checks below expect angle 0 and a replacement value of 10 for it.
        q.al = 30.0;
        q.Ix = 0.0;
        ASSERT_EQ(m->SetQuer(7, q), 1);
        const QuerRec r = querRecord(*m, 7);
        EXPECT_EQ(r.kind, 200);
        EXPECT_STREQ(r.name, f.name);
        EXPECT_EQ(r.material, 1);
        EXPECT_EQ(r.angle, 0.0) << "the solver gets principal axes";
        EXPECT_EQ(r.it, 10.0);
        EXPECT_EQ(r.ay, 0.0);
        EXPECT_REL(r.a, 1800.0);
        if (f.profAchse == 2) {
            EXPECT_EQ(r.iy, q.Iz);
            EXPECT_EQ(r.iz, q.Iy);
            EXPECT_EQ(r.b, 60.0);
            EXPECT_EQ(r.h, 30.0);
        } else {
            EXPECT_EQ(r.iy, q.Iy);
            EXPECT_EQ(r.b, 30.0);
            EXPECT_EQ(r.h, 60.0);
        }
    }
    C1Quer q = rechteck(ec2, 30.0, 60.0, 0.0, 5.0);
    // The kind follows from design type and shape: type 2 gives 100, type 1 gives 200 for the
    // rectangle above and 300 for shape 2.
    q.Bemetyp = 2;
    q.Name = "Ein sehr langer Name eines Stahlprofils";
    m->SetQuer(8, q);
    EXPECT_EQ(querRecord(*m, 8).kind, 100);
    // The name has 39 characters and is cut to 31, which leaves room for the terminating zero in a
    // field of 32.
    EXPECT_EQ(std::string(querRecord(*m, 8).name), q.Name.substr(0, 31));
    q.iQuer = 2;
    q.Bemetyp = 1;
    m->SetQuer(9, q);
    EXPECT_EQ(querRecord(*m, 9).kind, 300);
    EXPECT_EQ(Fehlertext([&] { m->SetQuer(-1, q); }), "C1ZadiX::SetQuer,  Parameter iNr<0");
}

TEST(C1ZadiX, StueckeEinesStabes) {
    // Member 2 (5 m) has no end at node 1: 39 equal pieces, records m_nQuerZadi + 1 … + 39.
    ModellBalken b({0.0, 5.0, 10.0}, {LAGER_GELENKIG, LAGER_ROLLE, LAGER_ROLLE});
    b.querschnitt();
    const StabRec s2 = stabRecord(*b, 2);
    ASSERT_EQ(s2.nparts, 39);
    for (int j = 0; j < 39; ++j) {
        // Records are numbered on from member to member. Member 1 holds 1 to 38, so the first
        // piece of member 2 is 39 and its last is 77.
        EXPECT_EQ(s2.quer[j], 38 + 1 + j);
        EXPECT_NEAR(s2.part_len[j], 5.0 / 39, 1e-6);
    }
    const StabRec s1 = stabRecord(*b, 1);
    ASSERT_EQ(s1.nparts, 38);
    EXPECT_NEAR(s1.part_len[0], 5.0 / 38, 1e-6);
}

TEST(C1ZadiX, VieleAbschnittsanfaengeInEinemStab) {
    // The two values sit on either side of the limit. Together with the piece at the member's
    // start, 39 inner starts give 40 pieces, which is still accepted. One more start would need a
    // 41st piece and throws.
    for (int anfaenge : {39, 40}) {
        ModellBalken b({0.0, 10.0}, {LAGER_GELENKIG, LAGER_ROLLE});
        // Section 1 starts at the chain start; sections 2 … anfaenge + 1 start inside the member.
        b->SetQuerStabzug(1, 1, rechteck(b.beme, 30.0, 60.0, 0.0, 0.1));
        for (int k = 1; k <= anfaenge; ++k)
            b->SetQuerStabzug(1, k + 1, rechteck(b.beme, 30.0, 60.0, 0.1 * k + 0.05, 0.1 * k + 0.1));
        if (anfaenge == 39) {
            b->SetQuerschnitte2Zadi(1, 0);
            const StabRec s = stabRecord(*b, 1);
            EXPECT_EQ(s.nparts, 40);
            // Each small section covers only half of its 0.1 m step, so there are gaps between
            // them. The sum shows that the pieces still cover the whole 10 m and that no gap is
            // lost.
            double summe = 0.0;
            for (int j = 0; j < s.nparts; ++j)
                summe += s.part_len[j];
            EXPECT_NEAR(summe, 10.0, 1e-5) << "from end to end";
        } else {
            EXPECT_EQ(fehlerMitOrt([&] { b->SetQuerschnitte2Zadi(1, 0); }),
                      "C1ZadiX::SetQuerschnitte2Zadi: iQQ[]>ZADI_MABS");
        }
    }
}

TEST(C1ZadiX, VouteInterpoliertUndRechnetNeu) {
    ModellBalken b({0.0, 10.0}, {LAGER_GELENKIG, LAGER_ROLLE});
    b->SetQuerStabzug(1, 1, rechteck(b.beme, 30.0, 40.0, 0.0, 4.0));
    b->SetQuerStabzug(1, 2, rechteck(b.beme, 30.0, 60.0, 6.0, 10.0));
    C1Quer q1, q2, q3;
    int i1 = -1, i2 = -1, i3 = -1;
    // The point 5.0 lies in the gap between the two sections, halfway from 4 to 6, so the depth is
    // 40 + (60 − 40)·0.5 = 50. One section comes back: i1 holds its number and i2 is 0.
    ASSERT_EQ(b->GetQuerStabzug(1, 5.0, q1, q2, q3, i1, i2, i3), 1);
    EXPECT_EQ(i1, 1);
    EXPECT_EQ(i2, 0);
    // The area follows the interpolated depth, 30·50 = 1500. The inertia is 30·50³/12 = 312500.
    EXPECT_REL(q1.Quer[2], 50.0);
    EXPECT_REL(q1.GetD(), 50.0);
    EXPECT_REL(q1.A, 1500.0);
    // Recomputed from the interpolated depth, not the interpolated value 350000.
    EXPECT_REL(q1.Iy, 30.0 * 50.0 * 50.0 * 50.0 / 12.0);
    // A quarter of the way through the gap: 40 + 20·0.5/2 = 45.
    EXPECT_REL(b->GetDStabzug(1, 4.5, 1), 45.0);
    EXPECT_REL(b->GetDStabzug(1, 8.0, 1), 60.0);
    // The end of the last section still belongs to it, so the end of the beam has a depth.
    EXPECT_REL(b->GetDStabzug(1, 10.0, 1), 60.0);
    // Selector 0 names none of the returned sections. The answer is the depth of a
    // default-constructed section, not an error.
    EXPECT_EQ(b->GetDStabzug(1, 8.0, 0), C1Quer().GetD());

    // Shapes differ across the gap: 0.
    C1Quer t = rechteck(b.beme, 30.0, 60.0, 6.0, 10.0);
    // Only the shape changes here. A rectangle and another shape have no common depth to
    // interpolate, so the call returns 0, yet i1 still reports 1. A caller must therefore test the
    // return value and not the index.
    t.iQuer = 2;
    b->SetQuerStabzug(1, 2, t);
    EXPECT_EQ(b->GetQuerStabzug(1, 5.0, q1, q2, q3, i1, i2, i3), 0);
    EXPECT_EQ(i1, 1);

    EXPECT_EQ(Fehlertext([&] { b->GetQuerStabzug(10, 5.0, q1, q2, q3, i1, i2, i3); }),
              "C1ZadiX::GetQuerStabzug, unzul. Parameter iStabzug");
    // Selector 4 is beyond the sections that GetQuerStabzug can return, q1 to q3, and is refused.
    // The chain number has its own check in the next call.
    EXPECT_EQ(Fehlertext([&] { b->GetQuer(q1, 1, 5.0, 4); }), "C1ZadiX::GetQuer, unzul. Parameter iQuerNr");
    EXPECT_EQ(Fehlertext([&] { b->GetQuer(q1, -1, 5.0, 1); }), "C1ZadiX::GetQuer, unzul. Parameter iStabzug");
}

// The section the design reads in place is the one GetQuerStabzug gives at that point; its stamp stays while the
// point and the section stay, and never comes back for another point or a section set anew.
TEST(C1ZadiX, GemerkterQuerWieGetQuerStabzug) {
    // Switches the result caches on for this test and puts the earlier setting back on leaving.
    // The destructor also runs when an ASSERT leaves the test early, so other tests are not
    // affected by the switch.
    struct Caches {
        // Initialised before the constructor body runs, so it holds the setting from before the
        // switch.
        const bool vorher = plat::ResultCachesEnabled();
        Caches() { plat::SetResultCachesEnabled(true); }
        ~Caches() { plat::SetResultCachesEnabled(vorher); }
    } caches;
    ModellBalken b({0.0, 10.0}, {LAGER_GELENKIG, LAGER_ROLLE});
    b->SetQuerStabzug(1, 1, rechteck(b.beme, 30.0, 40.0, 0.0, 4.0));
    b->SetQuerStabzug(1, 2, rechteck(b.beme, 30.0, 60.0, 6.0, 10.0));
    struct Schritt {
        double x;
        bool neuGesetzt;    // the sections are set again before the step
        bool gleicherStand; // the same stamp as the step before
    };
    // The steps cover a point inside a section (1.0 and 8.0) and one in the gap (5.0), each new
    // and some repeated. In the sixth step 1.0 comes back after 8.0 and must get a new stamp,
    // although the section there is the same as in the first step.
    const Schritt schritte[] = {{1.0, false, false}, {1.0, false, true},  {5.0, false, false}, {5.0, false, true},
                                {8.0, false, false}, {1.0, false, false}, {1.0, true, false},  {1.0, false, true}};
    std::vector<uint64_t> staende;
    for (size_t i = 0; i < std::size(schritte); ++i) {
        const Schritt &s = schritte[i];
        SCOPED_TRACE(i);
        if (s.neuGesetzt) {
            // The section set here is number 2, which begins at 6.0, while the step's point 1.0
            // lies in section 1. Setting any section of the chain therefore has to drop what was
            // kept, even if the values are unchanged.
            b->SetQuerStabzug(1, 2, rechteck(b.beme, 30.0, 60.0, 6.0, 10.0));
            int i1 = 0;
            uint64_t stand = 0;
            EXPECT_EQ(b->GemerkterQuer(1, s.x, i1, stand), nullptr) << "nothing kept after a section is set";
        }
        C1Quer q1, q2, q3;
        int i1 = -1, i2 = -1, i3 = -1;
        // This call has to come first: it computes the section and keeps it. GemerkterQuer only
        // hands out what was kept and returns null for anything else.
        ASSERT_EQ(b->GetQuerStabzug(1, s.x, q1, q2, q3, i1, i2, i3), 1);
        int j1 = -1;
        uint64_t stand = 0;
        const C1Quer *gemerkt = b->GemerkterQuer(1, s.x, j1, stand);
        ASSERT_NE(gemerkt, nullptr);
        // Compares the whole section, not just a few values, because the design reads the kept one
        // in place of a fresh copy.
        EXPECT_EQ(*gemerkt, q1);
        EXPECT_EQ(j1, i1);
        EXPECT_NE(stand, 0u);
        // The first step expects a new stamp, so back() is not reached on an empty list. A new
        // stamp is compared with all the earlier ones, so a value that returned after several
        // steps would be found as well.
        if (s.gleicherStand)
            EXPECT_EQ(stand, staende.back());
        else
            EXPECT_EQ(std::count(staende.begin(), staende.end(), stand), 0);
        // Saved before the next query, which takes stand by reference and may overwrite it.
        staende.push_back(stand);
        // Another point is not answered from what this one kept.
        EXPECT_EQ(b->GemerkterQuer(1, s.x + 0.5, j1, stand), nullptr);
    }
    // Without the result caches nothing is kept.
    plat::SetResultCachesEnabled(false);
    // The point 1.0 is that of the last step, where the loop did get an answer. The guard object
    // still restores the setting afterwards, although the switch was changed by hand here.
    int j1 = 0;
    uint64_t stand = 0;
    EXPECT_EQ(b->GemerkterQuer(1, 1.0, j1, stand), nullptr);
}

// SetMate is not called here, so there is no design object for material 1. Setting a section is
// still possible; the error comes only when the section is queried, because the query needs the
// material.
TEST(C1ZadiX, AbschnittOhneBemessungsobjekt) {
    auto m = std::make_unique<C1ZadiX>();
    m->Init("m", 1);
    C1BemessungEC2 ec2;
    m->SetQuerStabzug(1, 1, rechteck(ec2, 30.0, 60.0, 0.0, 4.0));
    C1Quer q1, q2, q3;
    int i1, i2, i3;
    // The point 1.0 lies inside the section, so the call gets as far as the material and does not
    // fail on the position.
    EXPECT_EQ(Fehlertext([&] { m->GetQuerStabzug(1, 1.0, q1, q2, q3, i1, i2, i3); }),
              "C1ZadiX::GetQuerStabzug, Material 1 fehlt");
}

TEST(C1ZadiX, NeuesModell) {
    auto m = std::make_unique<C1ZadiX>();
    EXPECT_EQ(m->m_iKnotMax, 0);
    EXPECT_EQ(m->m_iStabMax, 0);
    EXPECT_EQ(m->m_iStabzugMax, 0);
    EXPECT_EQ(m->m_nEinzel, 0);
    EXPECT_EQ(m->m_iQuerModus, 1);
    EXPECT_EQ(m->m_nStufen, 1);
    EXPECT_EQ(m->GetStabzugRec(3).richtung, 1);
    EXPECT_EQ(m->GetEGRec(5).iEinw, 1);
    const std::array<unsigned char, 9> teil = {0, 0, 1, 0, 1, 0, 1, 1, 1};
    EXPECT_EQ(m->m_bTeilSchnitgr, teil);
    // Neutral hooks.
    C1ZadiX &x = *m;
    // The hooks of the plain model hand their first argument back unchanged. Derived models rely
    // on this: a hook they do not override must leave the results as they are. Positive and
    // negative values are both tried, so a lost sign would show.
    EXPECT_EQ(x.KorrBemessWert1(3.5, 0, "", 0), 3.5);
    EXPECT_EQ(x.KorrBemessWert9(-2.0, 1, "a", 2), -2.0);
    EXPECT_EQ(x.KorrErgWert1(4.0, 1, 0.5, 0, 0), 4.0);
    EXPECT_EQ(x.KorrErgWert18(-4.0, 1, 0.5, 0, 0), -4.0);
    EXPECT_EQ(x.GetXAnschnitt(1, 1, true), 0.0);
    EXPECT_FALSE(x.IsInnenAuflager(2, 2));
    // The divisor is 1, so dividing by it changes nothing.
    EXPECT_EQ(x.GetLastfallTeiler(1, 1), 1.0);
    double y = 1.0, z = 2.0;
    x.DreheYZ(1, y, z);
    EXPECT_EQ(y, 1.0);
    EXPECT_EQ(z, 2.0);
    // The flag hook returns the member as it stands and ignores its arguments.
    x.m_bBemessFlag = 1;
    EXPECT_EQ(x.GetBemessFlag(0, ""), 1);
    // Without an entry of its own a member counts as its own span: 7 gives 7. After SetFeldVonStab
    // the stored value 3 takes over.
    EXPECT_EQ(x.GetFeldVonStab(7), 7);
    x.SetFeldVonStab(7, 3);
    EXPECT_EQ(x.GetFeldVonStab(7), 3);
}

TEST(C1ZadiX, KnotenUndStaebe) {
    auto m = std::make_unique<C1ZadiX>();
    m->Init("m", 3);
    // The highest node number is 999, the highest member number 1000. The two limits differ by
    // one, which matters when arrays are sized or loops are bounded.
    EXPECT_EQ(m->SetKnot(999, 0.0, 0.0, 0.0, 0, 0), 999);
    EXPECT_EQ(m->m_iKnotMax, 999);
    EXPECT_EQ(Fehlertext([&] { m->SetKnot(1000, 0.0, 0.0, 0.0, 0, 0); }), "C1ZadiX::SetKnot,  Parameter iNr>=MAXKNOT");
    EXPECT_EQ(Fehlertext([&] { m->SetKnot(-1, 0.0, 0.0, 0.0, 0, 0); }), "C1ZadiX::SetKnot,  Parameter iNr<0");
    m->SetKnot(1, 0.0, 0.0, 0.0, 0, 0);
    // The nodes lie 3 apart in x and 4 apart in y, so the member length is √(9 + 16) = 5 without
    // rounding.
    m->SetKnot(2, 3.0, 4.0, 0.0, 0, 0);
    EXPECT_EQ(m->SetStab(1000, 1, 2, 0, 0, 1), 1000);
    EXPECT_EQ(m->GetStabRec(1000).L, 5.0);
    EXPECT_EQ(m->GetStabRec(1000).dy, 4.0);
    // The maximum follows the highest number in use, not the count: there is one member here, and
    // the value is 1000.
    EXPECT_EQ(m->m_iStabMax, 1000);
    struct Fall {
        int nr, a, e;
        const char *text;
    };
    // Each row breaks one argument only. Node numbers outside the range, −1 and 1000, give the
    // same message as a node that was not set, 3. So the range must be checked before the node
    // array is read.
    for (const Fall &f :
         {Fall{1001, 1, 2, "C1ZadiX::SetStab: Parameter iNr>=MAXFELD"},
          Fall{-1, 1, 2, "C1ZadiX::SetStab: Parameter iNr<0"}, Fall{5, 1, 3, "C1ZadiX::SetStab: Knot[ike].use=false"},
          Fall{5, 3, 1, "C1ZadiX::SetStab: Knot[ika].use=false"},
          Fall{5, -1, 1, "C1ZadiX::SetStab: Knot[ika].use=false"},
          Fall{5, 1, 1000, "C1ZadiX::SetStab: Knot[ike].use=false"}})
        EXPECT_EQ(fehlerMitOrt([&] { m->SetStab(f.nr, f.a, f.e, 0, 0, 1); }), f.text);
    // Writing a node empties the self-weight stretches.
    m->m_nEG = 3;
    m->SetKnot(4, 1.0, 0.0, 0.0, 0, 0);
    EXPECT_EQ(m->m_nEG, 0);
}

namespace {

// Members of lengths 2, 3 and 5 along x: nodes 1 … 4 at 0, 2, 5, 10.
std::unique_ptr<C1ZadiX> dreiStaebe(int systyp = 1) {
    auto m = std::make_unique<C1ZadiX>();
    m->Init("m", systyp);
    // Support set 1 holds −1 for rigid directions and goes to node 1. Set 2 holds springs of 0.5
    // and goes to node 2. Nodes 3 and 4 get number 0 and with it no support. The support tests
    // below depend on this distribution.
    m->SetGele(1, -1, -1, -1, -1, 0, -1);
    m->SetGele(2, 0.5, 0.5, 0.5, 0, 0, 0);
    const double x[] = {0.0, 2.0, 5.0, 10.0};
    for (int i = 0; i < 4; ++i)
        m->SetKnot(i + 1, x[i], 0.0, 0.0, i == 0 ? 1 : (i == 1 ? 2 : 0), 0);
    for (int i = 1; i <= 3; ++i)
        m->SetStab(i, i, i + 1, 0, 0, 1);
    return m;
}

} // namespace

TEST(C1ZadiX, Stabzug) {
    auto m = dreiStaebe();
    EXPECT_EQ(m->SetStabzug(1, 1, 3, 0, "eins"), 1);
    // The positions xa and xe are indexed by member number, not by place in the chain. Each member
    // starts where the previous one ends: 0, 2 and 5, with 10 as the total length.
    const auto &z = m->GetStabzugRec(1);
    EXPECT_EQ(z.anzStab, 3);
    EXPECT_EQ(z.richtung, 1);
    EXPECT_EQ(z.TL, 10.0);
    EXPECT_EQ(z.xa[1], 0.0);
    EXPECT_EQ(z.xa[2], 2.0);
    EXPECT_EQ(z.xa[3], 5.0);
    EXPECT_EQ(z.xe[3], 10.0);
    EXPECT_EQ(m->m_iStabzugMax, 1);

    m->SetStabzug(2, 3, 1, 7, "rueckwaerts");
    const auto &r = m->GetStabzugRec(2);
    EXPECT_EQ(r.richtung, -1);
    EXPECT_EQ(r.iArt, 7);
    // Backwards the chain begins with member 3, so xa[3] is 0. Member 2 follows after its 5 m, and
    // member 1 starts at 5 + 3 = 8.
    EXPECT_EQ(r.xa[3], 0.0);
    EXPECT_EQ(r.xa[2], 5.0);
    EXPECT_EQ(r.xa[1], 8.0);

    auto luecke = std::make_unique<C1ZadiX>();
    luecke->Init("m", 1);
    luecke->SetKnot(1, 0.0, 0.0, 0.0, 0, 0);
    luecke->SetKnot(2, 1.0, 0.0, 0.0, 0, 0);
    luecke->SetStab(1, 1, 2, 0, 0, 1);
    // Member 2 is left out on purpose. A chain from 1 to 3 needs all members between its ends, so
    // the gap must be reported.
    luecke->SetStab(3, 1, 2, 0, 0, 1);
    EXPECT_EQ(Fehlertext([&] { luecke->SetStabzug(1, 1, 3, 0, ""); }), "C1ZadiX::SetStabzug, Stab[i].use");
    EXPECT_EQ(Fehlertext([&] { luecke->SetStabzug(10, 1, 3, 0, ""); }),
              "C1ZadiX::SetStabzug, unzul. Parameter iStabzug");
    EXPECT_EQ(Fehlertext([&] { luecke->SetStabzug(1, 1001, 3, 0, ""); }),
              "C1ZadiX::SetStabzug, unzul. Parameter iVonFeld");
    EXPECT_EQ(Fehlertext([&] { luecke->SetStabzug(1, 1, -1, 0, ""); }),
              "C1ZadiX::SetStabzug, unzul. Parameter iBisFeld");
}

TEST(C1ZadiX, AbschnittsplaetzeUndStuecke) {
    auto m = dreiStaebe();
    C1Quer leer;
    // Shape 0 marks an empty section. It is refused with 0 and the counter stays untouched.
    leer.iQuer = 0;
    EXPECT_EQ(m->SetQuerStabzug(1, 1, leer), 0);
    EXPECT_EQ(m->m_nQuer[1], 0);
    C1Quer q;
    EXPECT_EQ(m->SetQuerStabzug(1, 99, q), 1);
    // The counter holds the highest slot number and not the number of sections: only slot 99 was
    // filled here. Slots below it may be empty, and slot 100 is out of range.
    EXPECT_EQ(m->m_nQuer[1], 99);
    EXPECT_EQ(Fehlertext([&] { m->SetQuerStabzug(1, 100, q); }), "C1ZadiX::SetQuerStabzug, unzul. Parameter Nr");
    EXPECT_EQ(Fehlertext([&] { m->SetQuerStabzug(-1, 1, q); }), "C1ZadiX::SetQuerStabzug, unzul. Parameter iStabzug");
    EXPECT_EQ(fehlerMitOrt([&] { m->SetQuerschnitte2Zadi(10, 0); }), "C1ZadiX::SetStabzug: unzul. Parameter iStabzug");
}

TEST(C1ZadiX, StabzugAbfragen) {
    auto m = dreiStaebe();
    m->SetStabzug(1, 1, 3, 0, "eins");
    struct Fall {
        double x;
        int ok, stab;
        double xl;
    };
    // At a common node the earlier member wins: 2.0 belongs to member 1 with the local position
    // 2.0, and just beyond it member 2 begins with 0.0001. Both ends of the chain count as inside;
    // the smallest step past them gives 0.
    for (const Fall &f : {Fall{2.0, 1, 1, 2.0}, Fall{2.0001, 1, 2, 0.0001}, Fall{10.0, 1, 3, 5.0},
                          Fall{10.0001, 0, 0, 0.0}, Fall{-0.0001, 0, 0, 0.0}, Fall{0.0, 1, 1, 0.0}}) {
        // Starting from −1 shows that a miss really writes 0 to both outputs and does not leave
        // them alone.
        int stab = -1;
        double xl = -1.0;
        EXPECT_EQ(m->Stabzug2Stab(1, f.x, stab, xl), f.ok) << f.x;
        EXPECT_EQ(stab, f.stab) << f.x;
        EXPECT_NEAR(xl, f.xl, 1e-12) << f.x;
    }
    int stab = 0;
    double xl = 0.0;
    // 3.0 lies strictly inside member 2, which starts at 2.0, so the local position is 1.0.
    EXPECT_EQ(m->Stabzug2StabKnoten(1, 3.0, stab, xl), 1);
    EXPECT_EQ(stab, 2);
    EXPECT_NEAR(xl, 1.0, 1e-12);
    // At a node no member is "strictly inside": the member of the last node hit stays.
    stab = -1;
    EXPECT_EQ(m->Stabzug2StabKnoten(1, 5.0, stab, xl), 0);
    EXPECT_EQ(stab, 3);

    struct Knoten {
        double x;
        int knot;
    };
    // The third argument of GetiKnotVonX is a tolerance: 5.005 is 0.005 away from node 3 and hits
    // it, while 5.02 is 0.02 away and gives 0.
    for (const Knoten &k : {Knoten{0.0, 1}, Knoten{2.0, 2}, Knoten{5.005, 3}, Knoten{5.02, 0}, Knoten{10.0, 4}})
        EXPECT_EQ(m->GetiKnotVonX(1, k.x, 0.01), k.knot) << k.x;
    // Chain 2 has not been set. That is answered with 0, not with an exception.
    EXPECT_EQ(m->GetiKnotVonX(2, 0.0, 0.01), 0);
    EXPECT_EQ(m->GetTL(1), 10.0);
    EXPECT_EQ(Fehlertext([&] { m->GetTL(10); }), "C1ZadiX::GetTL, unzul. Parameter iStabzug");

    EXPECT_EQ(m->GetiStabzugFromStab(2), 1);
    // 1000 is a valid member number that lies in no chain, hence −1. Only 1001 is out of range and
    // throws.
    EXPECT_EQ(m->GetiStabzugFromStab(1000), -1);
    EXPECT_EQ(Fehlertext([&] { m->GetiStabzugFromStab(1001); }), "C1ZadiXX::GetiStabzugFromStab; Parameter iStab");

    struct Nachbar {
        int knot, richtung, ergebnis;
    };
    // Direction 1 leads forwards and 2 backwards. The result is −1 beyond either end of the chain,
    // for an unknown direction such as 3 and for a node that is not in the chain.
    for (const Nachbar &n : {Nachbar{2, 1, 3}, Nachbar{2, 2, 1}, Nachbar{4, 1, -1}, Nachbar{1, 2, -1},
                             Nachbar{2, 3, -1}, Nachbar{9, 1, -1}})
        EXPECT_EQ(m->NextKnotInStabzug(1, n.knot, n.richtung), n.ergebnis) << n.knot << " " << n.richtung;

    // Inner nodes join two members, end nodes one. Node 0 was not set and has none.
    EXPECT_EQ(m->GetAnzStabAnKnoten(2), 2);
    EXPECT_EQ(m->GetAnzStabAnKnoten(1), 1);
    EXPECT_EQ(m->GetAnzStabAnKnoten(0), 0);
}

namespace {

// The first member of the chain holding x, in member order, read from the chain record itself.
int ersterStabBeiX(C1ZadiX &m, int iStabzug, double x, int &iStab, double &xl) {
    const C1ZadiX::Stabzug &zug = m.GetStabzugRec(iStabzug);
    iStab = 0;
    xl = 0.0;
    // A NaN passes this test because both comparisons are false. It then fails the comparisons in
    // the loop as well, so the result is 0 with cleared outputs.
    if (x < 0.0 || x > zug.TL)
        return 0;
    // Counting up from member 0 makes the lowest member number win where several members hold x.
    // The search ends at m_iStabMax, which one test lowers on purpose.
    for (int i = 0; i <= m.m_iStabMax; ++i)
        if (zug.imStab[static_cast<size_t>(i)] && zug.xa[static_cast<size_t>(i)] <= x &&
            x <= zug.xe[static_cast<size_t>(i)]) {
            iStab = i;
            xl = x - zug.xa[static_cast<size_t>(i)];
            return 1;
        }
    return 0;
}

// Every x of a fine grid, the ends of every member and the odd values answer as the first member in order does.
void wieErsterStab(C1ZadiX &m, int iStabzug, const char *fall) {
    // −0.0 is not below 0 and so counts as the chain start. NaN, the huge value and the tiny ones
    // on either side of 0 test the limits, where a search by halving can easily differ from a
    // linear one.
    std::vector<double> xs = {-0.0, std::nan(""), -1e-300, 1e300, std::nextafter(0.0, 1.0)};
    const C1ZadiX::Stabzug &zug = m.GetStabzugRec(iStabzug);
    // Each member end is tried exactly and with its nearest representable neighbours on both
    // sides, so an exchange of < and <= would be noticed.
    for (int i = 0; i <= 5; ++i)
        for (double e : {zug.xa[static_cast<size_t>(i)], zug.xe[static_cast<size_t>(i)]})
            xs.insert(xs.end(), {e, std::nextafter(e, -1e9), std::nextafter(e, 1e9)});
    // The grid runs from −0.3 to 13.0 and so passes both ends of the chains in use, the longest of
    // which measures 11.
    for (int k = -3; k <= 130; ++k)
        xs.push_back(0.1 * k);
    for (double x : xs) {
        // The start value −7 is neither a member number nor a miss. An output that the method
        // forgets to write stays different from the yardstick, which clears its outputs first.
        int stab = -7, soll = -7;
        double xl = -7.0, sollXl = -7.0;
        const int r = m.Stabzug2Stab(iStabzug, x, stab, xl);
        EXPECT_EQ(r, ersterStabBeiX(m, iStabzug, x, soll, sollXl)) << fall << " x=" << x;
        EXPECT_EQ(stab, soll) << fall << " x=" << x;
        // Compared by bits, because 0.0 and −0.0 are equal as numbers. For x = −0.0 on a member
        // starting at 0 the subtraction gives −0.0, and the method has to return the same sign.
        EXPECT_EQ(std::bit_cast<uint64_t>(xl), std::bit_cast<uint64_t>(sollXl)) << fall << " x=" << x;
    }
}

} // namespace

// The chain's members are found by halving when their ends run along the member order; the kept order follows
// every new chain, a lower highest member number and chains whose ends run backwards.
// The neighbour of a node along a chain: the chain's node sequence is the first member's start node and then every
// member's end node, and the first place a node takes in it counts. Chains of members 1 … 3 (nodes 1-2-3-4), of
// members 2 … 3 alone, backwards, and a chain whose last member runs back to node 1 (sequence 1 2 3 1).
TEST(C1ZadiX, NachbarknotenInDerKnotenfolge) {
    auto m = dreiStaebe();
    m->SetStabzug(1, 1, 3, 0, "eins");
    m->SetStabzug(2, 2, 3, 0, "zwei");
    m->SetStabzug(3, 3, 1, 0, "rueckwaerts");
    struct Fall {
        int zug, knot, richtung, ergebnis;
    };
    // Chain 3 was set from member 3 to member 1, yet node 1 leads forwards to node 2, just as in
    // chain 1. The node sequence therefore follows the member numbers and not the direction of the
    // chain. Chain 2 starts at node 2, so node 2 has no predecessor there and node 1 is not found.
    const Fall faelle[] = {
        {1, 1, 1, 2},  {1, 1, 2, -1}, {1, 2, 1, 3},  {1, 3, 2, 2},  {1, 4, 1, -1}, {1, 4, 2, 3}, {1, 3, 0, -1},
        {1, 0, 1, -1}, {2, 2, 1, 3},  {2, 2, 2, -1}, {2, 1, 1, -1}, {2, 4, 2, 3},  {3, 1, 1, 2}, {3, 4, 2, 3},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(m->NextKnotInStabzug(f.zug, f.knot, f.richtung), f.ergebnis)
            << f.zug << " " << f.knot << " " << f.richtung;

    auto ring = std::make_unique<C1ZadiX>();
    ring->Init("ring", 1);
    ring->SetGele(1, -1, -1, -1, -1, 0, -1);
    const double x[] = {0.0, 2.0, 5.0};
    for (int i = 0; i < 3; ++i)
        ring->SetKnot(i + 1, x[i], 0.0, 0.0, i == 0 ? 1 : 0, 0);
    ring->SetStab(1, 1, 2, 0, 0, 1);
    ring->SetStab(2, 2, 3, 0, 0, 1);
    ring->SetStab(3, 3, 1, 0, 0, 1);
    ring->SetStabzug(1, 1, 3, 0, "ring");
    // In the ring node 1 stands at both ends of the sequence, and its first place counts.
    // Backwards from it there is nothing, although node 3 comes before its second place. Forwards
    // from node 3 the way leads back to 1.
    const Fall imRing[] = {{1, 1, 1, 2}, {1, 1, 2, -1}, {1, 3, 1, 1}, {1, 3, 2, 2}, {1, 2, 2, 1}};
    for (const Fall &f : imRing)
        EXPECT_EQ(ring->NextKnotInStabzug(f.zug, f.knot, f.richtung), f.ergebnis)
            << "ring " << f.knot << " " << f.richtung;
}

TEST(C1ZadiX, StabzugStabWieErsterInDerFolge) {
    auto m = dreiStaebe();
    m->SetKnot(5, 11.0, 0.0, 0.0, 0, 0);
    m->SetStab(4, 4, 5, 0, 0, 1);
    m->SetStabzug(1, 1, 4, 0, "vier");
    wieErsterStab(*m, 1, "vorwaerts");
    int stab = 0;
    double xl = 0.0;
    // Member 3 starts at 5, so 7.0 gives the local position 2.0.
    EXPECT_EQ(m->Stabzug2Stab(1, 7.0, stab, xl), 1);
    EXPECT_EQ(stab, 3);
    EXPECT_EQ(xl, 2.0);
    // The chain again from member 2: member 1 keeps its old flag and ends, members 2 … 4 start at 0.
    m->SetStabzug(1, 2, 4, 0, "neu");
    wieErsterStab(*m, 1, "neu");
    // In the new chain member 2 covers 0 to 3 and member 3 covers 3 to 8. The point 7.0 is still
    // in member 3, but its local position is now 7 − 3 = 4.
    EXPECT_EQ(m->Stabzug2Stab(1, 7.0, stab, xl), 1);
    EXPECT_EQ(stab, 3);
    EXPECT_EQ(xl, 4.0);
    // Member 1 with its old range 0 to 2 and member 2 with 0 to 3 both hold this point. The lower
    // number wins, so member 1 is found although it is no longer part of the chain as last set.
    EXPECT_EQ(m->Stabzug2Stab(1, 1.0, stab, xl), 1);
    EXPECT_EQ(stab, 1);
    // Members above the highest number are not searched.
    m->m_iStabMax = 2;
    wieErsterStab(*m, 1, "bis 2");
    // The point 7.0 lies in member 3, which is now above the highest number. Members 1 and 2 end
    // before it, so nothing is found.
    EXPECT_EQ(m->Stabzug2Stab(1, 7.0, stab, xl), 0);
    EXPECT_EQ(stab, 0);
    // Raised again so that the backward chain below can use all four members, and to show that the
    // kept search order also recovers.
    m->m_iStabMax = 4;
    wieErsterStab(*m, 1, "bis 4");
    // Backwards: the ends fall along the member order.
    m->SetStabzug(2, 4, 1, 0, "rueckwaerts");
    wieErsterStab(*m, 2, "rueckwaerts");
    // The chain now begins with member 4, which is 1 m long, so 0.5 lies in it. The highest member
    // number has the smallest positions.
    EXPECT_EQ(m->Stabzug2Stab(2, 0.5, stab, xl), 1);
    EXPECT_EQ(stab, 4);
    // A member of length 0 between two others: the first of the two members ending at its x wins.
    auto n = dreiStaebe();
    // Both ends of member 2 lie at node 2. The chain then runs 0 to 2, 2 to 2 and 2 to 7, so all
    // three members hold the point 2.0.
    n->SetStab(2, 2, 2, 0, 0, 1);
    n->SetStabzug(1, 1, 3, 0, "null");
    wieErsterStab(*n, 1, "null");
    EXPECT_EQ(n->Stabzug2Stab(1, 2.0, stab, xl), 1);
    EXPECT_EQ(stab, 1);
}

TEST(C1ZadiX, StabzugWinkel) {
    const double pi = std::numbers::pi;
    for (int systyp : {1, 3}) {
        auto m = dreiStaebe(systyp);
        m->SetStabzug(1, 1, 3, 0, "");
        // The start value 9 is not a possible result here, so an angle that is not written would
        // be noticed.
        double a0 = 9, alpha = 9, beta = 9;
        m->GetStabzugWinkelXZ(1, a0, alpha, beta);
        EXPECT_EQ(a0, 0.0);
        EXPECT_NEAR(alpha, 0.0, 1e-15);
        EXPECT_NEAR(beta, 0.0, 1e-15);
    }
    struct Fall {
        int systyp;
        double dy, dz, alpha, beta;
    };
    // A rise of 1 in z over 1 in x gives alpha = −π/4, and a fall gives +π/4: alpha has the
    // opposite sign to dz. A step in y goes to beta instead and keeps its sign.
    for (const Fall &f : {Fall{1, 0.0, 1.0, -pi / 4, 0.0}, Fall{3, 0.0, 1.0, -pi / 4, 0.0},
                          Fall{3, 1.0, 0.0, 0.0, pi / 4}, Fall{1, 0.0, -1.0, pi / 4, 0.0}}) {
        auto m = std::make_unique<C1ZadiX>();
        m->Init("m", f.systyp);
        m->SetKnot(1, 0.0, 0.0, 0.0, 0, 0);
        m->SetKnot(2, 1.0, f.dy, f.dz, 0, 0);
        m->SetStab(1, 1, 2, 0, 0, 1);
        // Number 0 is a valid chain as well; the range runs from 0 to 9.
        m->SetStabzug(0, 1, 1, 0, "");
        double a0, alpha, beta;
        m->GetStabzugWinkelXZ(0, a0, alpha, beta);
        EXPECT_NEAR(alpha, f.alpha, 1e-12);
        EXPECT_NEAR(beta, f.beta, 1e-12);
    }
    auto m = dreiStaebe();
    double a0, alpha, beta;
    for (int zug : {10, -1})
        EXPECT_EQ(fehlerMitOrt([&] { m->GetStabzugWinkelXZ(zug, a0, alpha, beta); }),
                  "C1ZadiX::GetStabzugWinkelXZ: Parameter iStabzug");
    // Chain 2 is within the range but was not set, so the message differs from that for a number
    // out of range.
    EXPECT_EQ(fehlerMitOrt([&] { m->GetStabzugWinkelXZ(2, a0, alpha, beta); }),
              "C1ZadiX::GetStabzugWinkelXZ: stabzug.use=false");
}

TEST(C1ZadiX, Auflager) {
    for (int systyp : {1, 3}) {
        auto m = dreiStaebe(systyp);
        m->SetStabzug(1, 1, 3, 0, "");
        // −1 stands for a rigid support and comes from support set 1, which was given to node 1.
        EXPECT_EQ(m->GetAuflFeder(1, 2), -1.0);
        EXPECT_EQ(m->GetAuflFeder(1, 1), systyp == 1 ? 0.0 : -1.0) << "directions 1, 3, 5 are out of the plane";
        EXPECT_EQ(m->GetAuflFeder(1, 3), systyp == 1 ? 0.0 : -1.0);
        // Node 3 is in use but has no support set, which gives 0, the same answer as for a node
        // not in use.
        EXPECT_EQ(m->GetAuflFeder(3, 2), 0.0);
        EXPECT_EQ(m->GetAuflFeder(500, 2), 0.0) << "node not in use";
        EXPECT_EQ(m->GetAuflagerTyp(1, 2), 1);
        EXPECT_TRUE(m->IsAuflager(1));
        // A spring of 0.5 is no support.
        EXPECT_EQ(m->GetAuflagerTyp(2, 2), 0);
        EXPECT_FALSE(m->IsAuflager(2));
        EXPECT_FALSE(m->IsAuflager(3));
        double xl = -1.0, xr = -1.0;
        // Positions away from the supports, such as 1.0, are accepted too, with widths of 0 on
        // both sides. A true result therefore does not mean that x is at a support; the widths
        // have to be read with it.
        for (double x : {0.0, 1.0, 5.0, 10.0})
            EXPECT_TRUE(m->IsXImAuflagerbereich(1, x, xl, xr)) << x;
        EXPECT_EQ(xl, 0.0);
        EXPECT_EQ(xr, 0.0);
        xl = xr = -1.0;
        // Past the end of the chain the answer is false and the widths are left as they were, so
        // callers must not read them then.
        EXPECT_FALSE(m->IsXImAuflagerbereich(1, 11.0, xl, xr));
        EXPECT_EQ(xl, -1.0);
    }
    auto m = dreiStaebe();
    // Directions run from 0 to 5, nodes from 0 to 999. Anything beyond throws instead of reading
    // past the arrays.
    EXPECT_EQ(Fehlertext([&] { m->GetAuflFeder(1, 6); }), "C1ZadiX::GetAuflFeder, unzul. Parameter iAuflRichtg");
    EXPECT_EQ(Fehlertext([&] { m->GetAuflFeder(1000, 0); }), "C1ZadiX::GetAuflFeder, unzul. Parameter iKnot");
}

namespace {

class Innen : public C1ZadiX {
public:
    // Answers true for any arguments, so the hook alone decides the outcome of the test below.
    bool IsInnenAuflager(int, int) override { return true; }
};

} // namespace

TEST(C1ZadiX, InnenauflagerUeberDenHook) {
    auto m = std::make_unique<Innen>();
    m->Init("m", 1);
    m->SetGele(1, -1, -1, -1, -1, 0, -1);
    m->SetKnot(1, 0.0, 0.0, 0.0, 1, 0);
    // The support set is the one that gives type 1 in the plain model. The hook's true turns it
    // into type 2.
    EXPECT_EQ(m->GetAuflagerTyp(1, 2), 2);
}

TEST(C1ZadiX, EinzelAufStabzug) {
    auto m = dreiStaebe();
    m->SetStabzug(1, 1, 3, 0, "");
    struct Fall {
        int stab;
        double x;
        int r;
        double xl;
    };
    // A load strictly inside the member gives 1 and its local position, 3 − 2 = 1. At a node the
    // result is the negative node number: −2 and −3 for the ends of member 2, −1 for the start of
    // member 1. The last row shows a tolerance: 5.001 still counts as node 3. A point off the
    // member, or a member outside the chain, gives 0.
    for (const Fall &f : {Fall{2, 3.0, 1, 1.0}, Fall{2, 2.0, -2, 0.0}, Fall{2, 5.0, -3, 0.0}, Fall{2, 1.0, 0, 0.0},
                          Fall{1, 0.0, -1, 0.0}, Fall{4, 3.0, 0, 0.0}, Fall{2, 5.001, -3, 0.0}}) {
        double xl = -1.0;
        EXPECT_EQ(m->EinzelAufStabzug(1, f.stab, f.x, xl), f.r) << f.stab << " " << f.x;
        EXPECT_NEAR(xl, f.xl, 1e-12);
    }
    double xl;
    EXPECT_EQ(m->EinzelAufStabzug(2, 1, 1.0, xl), 0) << "chain not set";
    EXPECT_EQ(Fehlertext([&] { m->EinzelAufStabzug(10, 1, 1.0, xl); }),
              "C1ZadiX::EinzelAufStabzug, unzul. Parameter iStabzug");
    EXPECT_EQ(Fehlertext([&] { m->EinzelAufStabzug(1, 1001, 1.0, xl); }),
              "C1ZadiX::EinzelAufStabzug, unzul. Parameter iFeld");
}

namespace {

// A model that changes some design values and counts the flag's calls.
class Korrigiert : public C1ZadiX {
public:
    int flagAufrufe = 0;
    double KorrBemessWert2(double value, int, const std::string &, int) override { return 2.0 * value; }
    // The added 1 makes this correction visible even where the value is 0, which doubling alone
    // would not do. It also differs from the factor in KorrBemessWert2, so two corrections
    // exchanged by mistake would be noticed.
    double KorrBemessWert5(double value, int, const std::string &, int) override { return 2.0 * value + 1.0; }
    unsigned char GetBemessFlag(int, const std::string &) override {
        // Only counts; the returned flag is that of the base class, so overriding it does not
        // change the designs themselves.
        ++flagAufrufe;
        return m_bBemessFlag;
    }
};

// Designs bending alone with a steel that follows My, names the state (so that states of equal forces share a design)
// and checks that the location it designs holds what the walk has kept so far of the location itself.
template <class Basis> class Entwurf : public Basis {
public:
    // Points to the caller's location and is not owned. The function walk sets it before
    // BemessOrtX runs, because BemessQuer reads through it without a check.
    const OrtErgebnis *ort = nullptr;
    int entwuerfe = 0;
    int abweichungen = 0;
    int BemessQuer(int, OrtErgebnis &erg, int, int, int iKomb, const std::string &kombStr,
                   const std::array<std::array<double, 3>, 6> &, double, double, double, double, double,
                   int &status) override {
        ++entwuerfe;
        // Forces are compared by their bits, so even a changed sign of zero counts as a deviation.
        const auto kraefte = [](const OrtZustand &a, const OrtZustand &b) {
            return std::bit_cast<std::array<uint64_t, 6>>(std::array{a.My, a.Qz, a.Mz, a.Qy, a.N, a.Mx}) ==
                   std::bit_cast<std::array<uint64_t, 6>>(std::array{b.My, b.Qz, b.Mz, b.Qy, b.N, b.Mx});
        };
        const auto verformung = [](const OrtVerformung &a, const OrtVerformung &b) {
            return std::bit_cast<std::array<uint64_t, 4>>(std::array{a.dx, a.dy, a.dz, a.Ausn}) ==
                   std::bit_cast<std::array<uint64_t, 4>>(std::array{b.dx, b.dy, b.dz, b.Ausn});
        };
        // The design receives a location of its own in erg. Its extreme states, its steel so far
        // and its deformations must match what the caller's location holds at this moment. A
        // mismatch is counted rather than asserted, and the test checks the counter at the end.
        bool gleich = kraefte(erg.ZustandEMax, ort->ZustandEMax) && kraefte(erg.ZustandEMin, ort->ZustandEMin) &&
                      std::bit_cast<uint64_t>(erg.Bewe.Asu) == std::bit_cast<uint64_t>(ort->Bewe.Asu) &&
                      std::bit_cast<uint64_t>(erg.Bewe.Aso) == std::bit_cast<uint64_t>(ort->Bewe.Aso);
        for (size_t i = 0; i < erg.Verformung.size(); ++i)
            gleich = gleich && verformung(erg.Verformung[i], ort->Verformung[i]);
        abweichungen += gleich ? 0 : 1;
        // The state to design is in one of two slots. The combination number tells which: ZustandT
        // if it carries iKomb, otherwise ZustandA.
        const OrtZustand &z = erg.ZustandT.KombNr == iKomb ? erg.ZustandT : erg.ZustandA;
        // The steel follows the sign of the moment: My = 50 gives Asu = 5 and Aso = 0, My = −50
        // the reverse. The result thus depends on the state, and a design taken from the wrong
        // state would show up in the steel.
        erg.Bewe.Asu = std::max(0.0, z.My) / 10.0;
        erg.Bewe.Aso = std::max(0.0, -z.My) / 10.0;
        // The name of the state is stored with the result, so a design shared by states of equal
        // forces can still be assigned to one of them.
        erg.Bewe.SchnittgrBiege.KombNr = iKomb;
        erg.Bewe.SchnittgrBiege.KombStr = kombStr;
        status = 1;
        return 0;
    }
};

// Two spans of 5 m, g and q per span, with the serviceability stage of kind 5, whose states are designed between
// ultimate states that are not.
// With anprall an accidental action over the first span as well.
template <class Modell> void aufbauen(ModellBalkenT<Modell> &b, bool anprall = false) {
    Modell &m = *b;
    b.querschnitt();
    m.SetEinwirkung(1, 'G', 0, 1, "g", 0, false, false);
    m.SetLastStrecke(1, 1, 0.0, -2000.0, 20.0, 20.0, "SLZ");
    m.SetEinwirkung(2, 'Q', 1, 2, "q", 0, false, false);
    // Each span gets its own load stretch, starting at 0 and at 5.
    for (int f = 0; f < 2; ++f)
        m.SetLastStrecke(2, 1, f * 5.0, 5.0, 10.0, 10.0, "SLZ");
    if (anprall) {
        m.SetEinwirkung(3, 'A', 1, 1, "a", 0, false, false);
        m.SetLastStrecke(3, 1, 0.0, 5.0, 30.0, 30.0, "SLZ");
    }
    m.m_StufeKombArt[0] = 5;
    // Has to follow the actions, the loads and the stage setting above, since it computes the
    // structure from them.
    m.CalcTragwerk(2, false, false);
    // The bending of the first ultimate state alone is designed; the others leave their faces open.
    m.m_BiegeAuswahl = [](const std::vector<OrtZustand> &k, const std::vector<char> &) {
        // An empty list must give an empty choice, because index 0 would then point at nothing.
        return k.empty() ? std::vector<size_t>{} : std::vector<size_t>{0};
    };
}

// The walk over every state at x, bending alone.
template <class Modell> void walk(ModellBalkenT<Modell> &b, double x, OrtErgebnis &e) {
    // The same location object may be passed again for another x, so the position and the switches
    // are set anew for each walk.
    e.x = x;
    e.bBiegung = 1;
    e.bSchubZ = e.bSchubY = 0;
    // Must be set before BemessOrtX, whose designs compare their location with this one.
    b->ort = &e;
    int bem = 0;
    b->BemessOrtX(1, 1, 1, 1, &e, 1, 0, &bem);
}

} // namespace

TEST(C1ZadiX, EigeneKorrekturenDesModells) {
    struct Fall {
        std::unique_ptr<C1ZadiX> m;
        std::array<bool, 10> wert;
        bool flag;
    };
    std::vector<Fall> faelle;
    // Here true means that the model keeps the neutral hook, and false that it has one of its own.
    // Index n belongs to KorrBemessWert n; index 0 has no hook and stays false. Korrigiert is thus
    // false at 2 and 5 and for the flag, while Innen overrides a hook that is not a correction and
    // looks like the plain model.
    faelle.push_back({std::make_unique<C1ZadiX>(), {false, true, true, true, true, true, true, true, true, true}, true});
    faelle.push_back(
        {std::make_unique<C1ZadiXX>(), {false, true, true, true, true, true, true, true, true, true}, true});
    faelle.push_back(
        {std::make_unique<Korrigiert>(), {false, true, false, true, true, false, true, true, true, true}, false});
    faelle.push_back({std::make_unique<Innen>(), {false, true, true, true, true, true, true, true, true, true}, true});
    for (size_t i = 0; i < faelle.size(); ++i) {
        const C1ZadiX::EigeneKorrekturen e = faelle[i].m->KorrekturenDesModells();
        EXPECT_EQ(e.wert, faelle[i].wert) << i;
        EXPECT_EQ(e.flag, faelle[i].flag) << i;
    }
}

// The walk calls the corrections a model has of its own for every state and takes their values; the others give
// the state's values as they are. Every line point of the plain model is the corrected model's, bit for bit, where
// the correction leaves it, and each design sees the location as the walk keeps it.
TEST(C1ZadiX, WalkNimmtDieKorrekturenDesModells) {
    ASSERT_TRUE(plat::ResultCachesEnabled());
    ModellBalkenT<Entwurf<C1ZadiX>> a({0.0, 5.0, 10.0}, {LAGER_GELENKIG, LAGER_ROLLE, LAGER_ROLLE});
    ModellBalkenT<Entwurf<Korrigiert>> b({0.0, 5.0, 10.0}, {LAGER_GELENKIG, LAGER_ROLLE, LAGER_ROLLE});
    aufbauen(a);
    aufbauen(b);
    OrtErgebnis ea, eb;
    for (const double x : {2.0, 2.0004, 4.0}) {
        walk(a, x, ea);
        walk(b, x, eb);
    }
    // Makes sure that designs took place at all; otherwise the zero deviations below would prove
    // nothing.
    EXPECT_GT(a->entwuerfe, 0);
    EXPECT_EQ(a->abweichungen, 0);
    EXPECT_EQ(b->abweichungen, 0);
    // The corrections change the values in the lines but not the number of designs.
    EXPECT_EQ(a->entwuerfe, b->entwuerfe);
    EXPECT_GT(b->flagAufrufe, a->entwuerfe) << "every state, designed or not";
    // Equal sizes, together with finding each key of a in b, mean that both models hold the same
    // set of states.
    ASSERT_EQ(a->ZustandsL().size(), b->ZustandsL().size());
    const auto bits = [](double v) { return std::bit_cast<uint64_t>(v); };
    size_t punkte = 0;
    for (const auto &[key, da] : a->ZustandsL()) {
        const ZustandsLSatz *db = b->FindeZustandsL(key.k0, key.k1, key.k3, key.text);
        ASSERT_NE(db, nullptr) << key.k1 << " " << key.text;
        for (size_t j = 0; j < ZustandsLSatz::kLinien; ++j) {
            ASSERT_EQ(da->Punkte(j), db->Punkte(j)) << j;
            for (int i = 0; i < da->Punkte(j); ++i) {
                ++punkte;
                EXPECT_EQ(bits(da->GetX(j, i)), bits(db->GetX(j, i)));
                const double za = da->GetZ(j, i);
                const double zb = db->GetZ(j, i);
                if (j == 5)
                    EXPECT_EQ(bits(2.0 * za + 1.0), bits(zb)) << j << " " << i;
                else if (j == 7)
                    EXPECT_EQ(bits(2.0 * za), bits(zb)) << j << " " << i;
                else
                    EXPECT_EQ(bits(za), bits(zb)) << j << " " << i;
            }
        }
    }
    // Guards against loops that ran over empty lines and compared nothing.
    EXPECT_GT(punkte, 100u);
}

// The walk passes over the states of a combination that holds an action not designed, and only over those: their
// lines are never made, those of every other state are.
TEST(C1ZadiX, WalkUebergehtNichtBemesseneKombinationen) {
    for (const bool ohneA : {false, true}) {
        ModellBalkenT<Entwurf<C1ZadiX>> b({0.0, 5.0, 10.0}, {LAGER_GELENKIG, LAGER_ROLLE, LAGER_ROLLE});
        aufbauen(b, true);
        C1ZadiX &m = *b;
        // The flag is set after the structure has been computed and before the walk, so it affects
        // only the choice of states. In the first round it is false for all actions, in the second
        // it is true for the accidental one.
        for (Einwirkung &e : m.m_Komb.m_Einwirkung)
            e.NichtBemessen = ohneA && e.cArt == 'A';
        OrtErgebnis e;
        walk(b, 2.0, e);
        size_t mit = 0, ohne = 0;
        for (const C1ZadiX::Lastzustand &z : m.BemessteZustaende()) {
            // States without a combination number are left out of the count.
            if (z.iKomb == 0)
                continue;
            const bool nicht = m.m_Komb.IsNichtBemessenKomb(z.iKomb);
            (nicht ? ohne : mit) += 1;
            // Checks both directions at once: a designed combination must have its lines, and one
            // passed over must have none.
            EXPECT_EQ(m.FindeZustandsL(1, z.iKomb, m.m_iBerechnungsart, z.state) != nullptr, !nicht)
                << ohneA << " " << z.iKomb << " " << z.state;
        }
        EXPECT_GT(mit, 0u);
        // In the first round no combination may be passed over, in the second at least one must
        // be. Without this the check in the loop could hold without having met such a state.
        EXPECT_EQ(ohne > 0, ohneA);
    }
}
#undef EXPECT_REL
