// The solver interface against hand values of small beams: simply supported span (qL²/8, qL/2), two equal spans
// (three-moment equation: −qL²/8 over the middle support, reactions 3/8, 10/8, 3/8 qL) and a cantilever (−FL, F).
// Supports are penalty springs, so values are checked to 1e-3 relative (the member walk starts 0.1 mm inside).
#include "brix/model/C1Zadi.h"
#include "brix/solver/dbm.h"
#include "platform/Environment.h"
#include "platform/ResultCaches.h"
#include "statics/C1Exception.h"
#include "tests/brix/base/Testumgebung.h"
#include "tests/brix/model/ZadiBalken.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using namespace modeltest;

namespace {

#define EXPECT_REL(actual, expected) EXPECT_NEAR((actual), (expected), 1e-3 * std::max(1.0, std::fabs(expected)))

constexpr int MY = 11;
constexpr int VZ = 9;
constexpr int RZ = 9; // reaction in z

std::string fehlerOrt(const std::function<void()> &f) {
    try {
        f();
    } catch (const C1Exception &e) {
        return e.m_Modul + ": " + e.m_Text;
    }
    return "<kein Fehler>";
}

} // namespace

TEST(C1Zadi, EinfeldtraegerUnterGleichlast) {
    auto z = balken({0.0, 5.0}, {GELENKIG, ROLLE});
    gleichlast(*z, 1, 10.0);
    EXPECT_EQ(z->RunZadi(0), 0);
    EXPECT_REL(z->CalcStab(1, 1, 2.5, MY, 0, 0), 10.0 * 25.0 / 8.0);
    EXPECT_REL(z->CalcKnot(1, 1, RZ, 0, 0), 25.0);
    EXPECT_REL(z->CalcKnot(2, 1, RZ, 0, 1), 25.0);
    // Shear at x = 0 is taken 0.1 mm into the member.
    EXPECT_REL(z->CalcStab(1, 1, 0.0, VZ, 0, 0), 10.0 * (2.5 - 0.0001));
}

TEST(C1Zadi, ZweifeldtraegerDreimomentengleichung) {
    const double q = 10.0;
    const double L = 4.0;
    auto z = balken({0.0, L, 2 * L}, {GELENKIG, ROLLE, ROLLE});
    gleichlast(*z, 2, q);
    z->RunZadi(0);
    EXPECT_REL(z->CalcStab(1, 1, L, MY, 0, 0), -0.125 * q * L * L);
    EXPECT_REL(z->CalcStab(2, 1, 0.0, MY, 0, 0), -0.125 * q * L * L);
    EXPECT_REL(z->CalcKnot(1, 1, RZ, 0, 0), 0.375 * q * L);
    EXPECT_REL(z->CalcKnot(2, 1, RZ, 0, 0), 1.25 * q * L);
    EXPECT_REL(z->CalcKnot(3, 1, RZ, 0, 0), 0.375 * q * L);
}

TEST(C1Zadi, KragarmMitEinzellast) {
    auto z = balken({0.0, 2.0}, {EINGESPANNT, 0});
    // Node force at the tip, global z downwards.
    z->SetLastKnoten5(1, 2, 0.0, 0.0, 10.0);
    z->RunZadi(0);
    EXPECT_REL(z->CalcStab(1, 1, 0.0, MY, 0, 0), -10.0 * (2.0 - 0.0001));
    EXPECT_REL(z->CalcKnot(1, 1, RZ, 0, 0), 10.0);
    EXPECT_REL(z->CalcKnot(1, 1, 11, 0, 0), -20.0);
}

TEST(C1Zadi, FehlerEndenInIhrerAusnahme) {
    {
        auto z = balken({0.0, 5.0}, {ROLLE, 0});
        gleichlast(*z, 1, 10.0);
        EXPECT_EQ(fehlerOrt([&] { z->RunZadi(0); }), "ZADI: System ist verschieblich oder zu weich");
        // The failed load case keeps the place (node × 10 + degree of freedom) for the message.
        const C1Zadi::ZadiFehler f = z->LetzterFehler();
        EXPECT_EQ(f.status, 2);
        EXPECT_TRUE(f.code / 10 == 1 || f.code / 10 == 2) << f.code;
        EXPECT_TRUE(f.code % 10 >= 1 && f.code % 10 <= 6) << f.code;
    }
    {
        auto z = balken({0.0, 5.0}, {GELENKIG, ROLLE});
        gleichlast(*z, 1, 10.0);
        // Second order without a load collective computes nothing: a failed run, never a normal return.
        z->m_iBerechnungsart = 2;
        EXPECT_EQ(fehlerOrt([&] { z->RunZadi(0); }), "ZADI: System ist verschieblich oder zu weich");
    }
    {
        auto z = balken({0.0, 5.0}, {GELENKIG, ROLLE});
        gleichlast(*z, 1, 10.0);
        // Natural frequencies of a beam without masses: a failed run, never a normal return.
        z->m_bDynamisch = 1;
        EXPECT_EQ(fehlerOrt([&] { z->RunZadi(0); }), "ZADI: System ist verschieblich oder zu weich");
    }
    {
        auto z = balken({0.0, 5.0}, {GELENKIG, ROLLE});
        gleichlast(*z, 1, 10.0);
        dbm_clear(KAP_MATE);
        const std::string text = fehlerOrt([&] { z->RunZadi(0); });
        EXPECT_EQ(text.rfind("ZADI: ", 0), 0u) << text;
        EXPECT_NE(text, "<kein Fehler>");
        EXPECT_NE(text, "ZADI: ");
    }
}

namespace {

// Records the values the hook sees.
class DrehProtokoll : public C1Zadi {
public:
    void DreheYZ(int iKnot, double &y, double &z) override {
        knoten.push_back(iKnot);
        ys.push_back(y);
        zs.push_back(z);
    }
    std::vector<int> knoten;
    std::vector<double> ys;
    std::vector<double> zs;
};

} // namespace

TEST(C1Zadi, ReaktionImGedrehtenKnotensystem) {
    auto z = balken<DrehProtokoll>({0.0, 5.0}, {GELENKIG, ROLLE});
    KosyRec k{};
    k.number = 1;
    k.angle[1] = 30.0;
    dbm_put(KAP_KOSY, 1, &k);
    z->SetKnot(1, 0.0, 0.0, 0.0, GELENKIG, 1);
    gleichlast(*z, 1, 10.0);
    z->RunZadi(0);

    EXPECT_REL(z->CalcKnot(1, 1, 9, 0, 1), 25.0);
    EXPECT_NEAR(z->CalcKnot(1, 1, 7, 0, 1), 0.0, 1e-6);
    const double rx = z->CalcKnot(1, 1, 7, 0, 0);
    const double rz = z->CalcKnot(1, 1, 9, 0, 0);
    EXPECT_REL(std::fabs(rz), 25.0 * std::cos(M_PI / 6));
    EXPECT_REL(std::fabs(rx), 12.5);
    ASSERT_FALSE(z->knoten.empty());
    EXPECT_EQ(z->knoten.back(), 1);
    EXPECT_DOUBLE_EQ(z->zs.back(), rz);
    EXPECT_NEAR(z->ys.back(), 0.0, 1e-6);
    // Displacements never pass the hook.
    const size_t vorher = z->knoten.size();
    z->CalcKnot(1, 1, 3, 0, 0);
    z->CalcKnot(1, 1, 11, 0, 0);
    EXPECT_EQ(z->knoten.size(), vorher);
}

TEST(C1Zadi, InitMitFalschemSystemtyp) {
    for (int typ : {0, 4}) {
        C1Zadi z;
        EXPECT_EQ(fehlerOrt([&] { z.Init("x", typ); }), "C1Zadi::Init: falscher Systemtyp") << typ;
    }
    C1Zadi z;
    EXPECT_EQ(z.Init("x", 3), 1);
    EXPECT_EQ(z.m_iSystemTyp, 3);
}

TEST(C1Zadi, LastenUnterDerSchwelleWerdenNichtGeschrieben) {
    auto z = balken({0.0, 5.0}, {GELENKIG, ROLLE});
    struct Fall {
        double qa, qe;
        bool geschrieben;
    };
    for (const Fall &f :
         {Fall{0.0005, 0.0005, false}, Fall{0.0015, 0.0, true}, Fall{0.0, -0.002, true}, Fall{0.001, -0.001, false}}) {
        const int vorher = dbm_nrec(KAP_LAST);
        const int nr = z->SetLastSLZ(1, 1, 0.0, 0.0, f.qa, f.qe);
        EXPECT_EQ(nr != 0, f.geschrieben) << f.qa << " " << f.qe;
        EXPECT_EQ(dbm_nrec(KAP_LAST), vorher + (f.geschrieben ? 1 : 0));
    }
}

TEST(C1Zadi, LastRecordsTragenIhrenTyp) {
    auto z = balken({0.0, 5.0}, {GELENKIG, ROLLE});
    const int nr = z->SetLastTMP(1, 1, 0.5, 1.5, 0.0, 0.0, 3.0);
    LastRec l{};
    ASSERT_EQ(z->RecLast(&l, nr, 2), nr);
    EXPECT_EQ(l.type, 25);
    EXPECT_EQ(l.klasse, 2);
    EXPECT_EQ(l.ref, 7);
    EXPECT_EQ(l.a, 0.5);
    EXPECT_EQ(l.b, 1.5);
    EXPECT_EQ(l.q[2], 3.0);
    const int k = z->SetLastKnoten5(2, 1, 0.0, 0.0, 7.0);
    ASSERT_EQ(z->RecLast(&l, k, 2), k);
    EXPECT_EQ(l.type, 5);
    EXPECT_EQ(l.klasse, 1);
    EXPECT_EQ(l.ref, 0);
    EXPECT_EQ(l.lf, 2);
}

TEST(C1Zadi, LastfallnameAufZwanzigZeichen) {
    auto z = balken({0.0, 5.0}, {GELENKIG, ROLLE});
    z->SetLastfall(2, 1, 1, 0, 1, "Lastfall mit langem Name");
    StlbRec l{};
    ASSERT_NE(dbm_get(KAP_STLB, 2, &l), 0);
    EXPECT_STREQ(l.name, "Lastfall mit langem ");
    EXPECT_EQ(std::string(l.name).size(), 20u);
    EXPECT_EQ(l.switches[0], 1);
    EXPECT_EQ(l.switches[3], 1);
}

TEST(C1Zadi, RecQuerErsetztTorsionUndWinkel) {
    auto z = balken({0.0, 5.0}, {GELENKIG, ROLLE});
    struct Fall {
        double it, winkel, itGespeichert;
    };
    for (const Fall &f : {Fall{0.0, 0.3, 10.0}, Fall{0.01, 0.0, 10.0}, Fall{0.02, 0.3, 0.02}}) {
        QuerRec q = zadi_rec_init_quer();
        q.it = f.it;
        q.angle = f.winkel;
        ASSERT_EQ(z->RecQuer(&q, 5, 1), 5);
        EXPECT_EQ(q.it, f.it) << "the caller's record stays";
        QuerRec gelesen{};
        ASSERT_EQ(z->RecQuer(&gelesen, 5, 2), 5);
        EXPECT_EQ(gelesen.it, f.itGespeichert);
        EXPECT_EQ(gelesen.angle, 0.0);
        EXPECT_EQ(gelesen.number, 5);
    }
    QuerRec q{};
    EXPECT_EQ(z->RecQuer(&q, 5, 3), 0);
    EXPECT_EQ(z->RecQuer(&q, 99, 2), 0);
}

TEST(C1Zadi, RecLastHaengtAnOhneNummernZuAendern) {
    auto z = balken({0.0, 5.0}, {GELENKIG, ROLLE});
    LastRec l = zadi_rec_init_last();
    l.lf = 3;
    l.element = 1;
    l.type = 15;
    l.q[0] = 2.0;
    const int nr = z->RecLast(&l, 77, 1);
    EXPECT_EQ(nr, 1);
    LastRec gelesen{};
    ASSERT_EQ(z->RecLast(&gelesen, nr, 2), nr);
    EXPECT_EQ(gelesen.lf, 3);
    EXPECT_EQ(gelesen.element, 1);
    l.q[0] = 0.0005;
    EXPECT_EQ(z->RecLast(&l, 0, 1), 0);
}

TEST(C1Zadi, SetStabQuerschnitteGrenzen) {
    auto z = balken({0.0, 5.0}, {GELENKIG, ROLLE});
    std::vector<int> qq(41, 1);
    std::vector<double> ll(41, 0.1);
    EXPECT_EQ(fehlerOrt([&] { z->SetStabQuerschnitte(1, 1, 2, 0, 0, 41, qq.data(), ll.data()); }),
              "C1Zadi::SetStabQuerschnitte: iQQ[]>ZADI_MABS");
    EXPECT_EQ(fehlerOrt([&] { z->SetStabQuerschnitte(1, 1, 2, 0, 0, -1, qq.data(), ll.data()); }),
              "C1Zadi::SetStabQuerschnitte: iQQ[]>ZADI_MABS");
    ASSERT_EQ(z->SetStabQuerschnitte(1, 1, 2, 0, 0, 40, qq.data(), ll.data()), 1);
    StabRec s{};
    z->RecStab(&s, 1, 2);
    EXPECT_EQ(s.nparts, 40);
    EXPECT_FLOAT_EQ(s.part_len[39], 0.1f);
}

TEST(C1Zadi, CacheTeiltPositionsschluessel) {
    auto z = balken({0.0, 5.0}, {GELENKIG, ROLLE});
    gleichlast(*z, 1, 10.0);
    z->RunZadi(0);
    const double a = z->CalcStab(1, 1, 2.00001, MY, 0, 0);
    EXPECT_EQ(z->m_nCalcStab, 1);
    EXPECT_EQ(z->m_nCalcStabNeu, 1);
    const double b = z->CalcStab(1, 1, 2.00004, VZ, 0, 0);
    EXPECT_EQ(z->m_nCalcStab, 2);
    EXPECT_EQ(z->m_nCalcStabNeu, 1);
    EXPECT_EQ(z->m_dLetzteWerte[10], a) << "a hit sets the last values too";
    EXPECT_EQ(z->m_dLetzteWerte[8], b);
    z->CalcStab(1, 1, 2.00001, MY, 1, 0);
    EXPECT_EQ(z->m_nCalcStabNeu, 2) << "another aux1 is another entry";
    EXPECT_EQ(z->m_StabErg.size(), 2u);
    z->m_StabErg.clear();
    z->CalcStab(1, 1, 2.00001, MY, 0, 0);
    EXPECT_EQ(z->m_nCalcStabNeu, 3);
    // x = 0 is evaluated at 0.0001, and x = L at L − 0.0001.
    EXPECT_EQ(z->CalcStab(1, 1, 0.0, MY, 0, 0), z->CalcStab(1, 1, 0.0001, MY, 0, 0));
    EXPECT_EQ(z->CalcStab(1, 1, 5.0, VZ, 0, 0), z->CalcStab(1, 1, 4.9999, VZ, 0, 0));
    EXPECT_REL(z->CalcStab(1, 1, 5.0, VZ, 0, 0), -25.0);
}

namespace {

// Twelve values v, v + 1, … v + 11.
CalcStabData werte(double v) {
    CalcStabData d;
    for (int i = 0; i < 12; ++i)
        d.d[i] = v + i;
    return d;
}

} // namespace

TEST(C1Zadi, ErgebnisspeicherZaehltJedenLastfall) {
    // The cache behaves as a map from (member, x key, load case, aux2, aux1) to twelve values: an entry once
    // stored stays, every load case counts, and emptying forgets all.
    MemberResultCache c;
    const CalcStabKey k{3, 20000, 2, 1, 1};
    EXPECT_EQ(c.find(k), nullptr);
    EXPECT_EQ(c.emplace(k, werte(10.0)).d[0], 10.0);
    EXPECT_EQ(c.emplace(k, werte(99.0)).d[0], 10.0) << "an entry once stored is kept";
    // Other load cases of the same point, one of them already there; negative and large load case numbers.
    c.emplaceAll({3, 20000, 0, 1, 1},
                 {{1, werte(1.0)}, {2, werte(2.0)}, {7, werte(7.0)}, {-4, werte(-4.0)}, {50000, werte(5e4)}});
    EXPECT_EQ(c.size(), 5u);
    for (const auto &[lf, v] :
         std::vector<std::pair<int, double>>{{1, 1.0}, {2, 10.0}, {7, 7.0}, {-4, -4.0}, {50000, 5e4}}) {
        const CalcStabData *d = c.find({3, 20000, lf, 1, 1});
        ASSERT_NE(d, nullptr) << lf;
        EXPECT_EQ(d->d[11], v + 11) << lf;
    }
    // Each field of the point tells entries apart.
    for (const CalcStabKey &anderer :
         {CalcStabKey{4, 20000, 2, 1, 1}, CalcStabKey{3, 20001, 2, 1, 1}, CalcStabKey{3, 20000, 3, 1, 1},
          CalcStabKey{3, 20000, 2, 0, 1}, CalcStabKey{3, 20000, 2, 1, 0}})
        EXPECT_EQ(c.find(anderer), nullptr);
    // Many points with many load cases (more than one block of slots), read back after all were stored.
    for (int x = 0; x < 300; ++x) {
        std::vector<std::pair<int, CalcStabData>> alle;
        for (int lf = 1; lf <= 42; ++lf)
            alle.push_back({lf, werte(x * 100.0 + lf)});
        c.emplaceAll({5, x, 0, 0, 0}, alle);
    }
    // A point that grows past its slots keeps what it had.
    c.emplace({5, 7, 300, 0, 0}, werte(-1.0));
    EXPECT_EQ(c.size(), 5u + 300 * 42 + 1);
    for (int x = 0; x < 300; x += 7)
        for (int lf = 1; lf <= 42; lf += 5)
            EXPECT_EQ(c.find({5, x, lf, 0, 0})->d[3], x * 100.0 + lf + 3);
    EXPECT_EQ(c.find({5, 7, 300, 0, 0})->d[0], -1.0);
    c.clear();
    EXPECT_EQ(c.size(), 0u);
    EXPECT_EQ(c.find(k), nullptr);
    EXPECT_EQ(c.find({5, 7, 1, 0, 0}), nullptr);
    c.emplace({5, 7, 1, 0, 0}, werte(3.0));
    EXPECT_EQ(c.find({5, 7, 1, 0, 0})->d[0], 3.0);
    EXPECT_EQ(c.find({5, 7, 2, 0, 0}), nullptr) << "slots of the emptied cache hold nothing";
}

TEST(C1Zadi, ErgebnisspeicherEinesPunktes) {
    // The entries of one point, asked by load case, are those find gives for the full key: every field of the
    // point is part of it, and a point grown after the view was taken is read as it is now.
    MemberResultCache c;
    EXPECT_FALSE(c.findPoint({3, 20000, 0, 1, 1}));
    c.emplaceAll({3, 20000, 0, 1, 1}, {{1, werte(1.0)}, {3, werte(3.0)}, {-4, werte(-4.0)}, {50000, werte(5e4)}});
    c.emplaceAll({3, 20000, 0, 2, 1}, {{2, werte(20.0)}});
    c.emplaceAll({3, 20000, 0, 1, 2}, {{2, werte(30.0)}});
    c.emplaceAll({3, 20001, 0, 1, 1}, {{2, werte(40.0)}});
    c.emplaceAll({4, 20000, 0, 1, 1}, {{2, werte(50.0)}});
    const MemberResultCache::PointEntries p = c.findPoint({3, 20000, 77, 1, 1});
    ASSERT_TRUE(p);
    c.emplace({3, 20000, 4500, 1, 1}, werte(4500.0));
    c.emplace({3, 20000, 90, 1, 1}, werte(90.0));
    for (const CalcStabKey &k :
         {CalcStabKey{3, 20000, 0, 1, 1}, CalcStabKey{3, 20000, 0, 2, 1}, CalcStabKey{3, 20000, 0, 1, 2},
          CalcStabKey{3, 20001, 0, 1, 1}, CalcStabKey{4, 20000, 0, 1, 1}, CalcStabKey{5, 20000, 0, 1, 1}}) {
        const MemberResultCache::PointEntries e = c.findPoint(k);
        for (int lf : {-5, -4, 0, 1, 2, 3, 4, 89, 90, 91, 4095, 4096, 4500, 50000}) {
            CalcStabKey mit = k;
            mit.iLF = lf;
            EXPECT_EQ(e.find(lf), c.find(mit))
                << k.iStab << " " << k.iX << " " << k.iAux2 << " " << k.iAux1 << " " << lf;
        }
    }
    EXPECT_EQ(p.find(90)->d[0], 90.0);
    EXPECT_EQ(p.find(4500)->d[0], 4500.0);
    EXPECT_EQ(p.find(3)->d[0], 3.0);
    EXPECT_EQ(p.find(2), nullptr);
}

TEST(C1Zadi, UnzulaessigeAbfragen) {
    auto z = balken({0.0, 5.0, 8.0}, {GELENKIG, ROLLE, 0});
    z->SetKnot(3, 8.0, 0.0, 0.0, 0, 0);
    z->SetStab(2, 2, 3, 0, 0, 1);
    gleichlast(*z, 1, 10.0);
    z->RunZadi(0);
    EXPECT_EQ(fehlerOrt([&] { z->CalcKnot(1, 1, 13, 0, 0); }), "C1Zadi::CalcKnot: unzulässiger Parameter");
    EXPECT_EQ(fehlerOrt([&] { z->CalcKnot(0, 1, 7, 0, 0); }), "C1Zadi::CalcKnot: unzulässiger Parameter");
    EXPECT_EQ(fehlerOrt([&] { z->CalcKnot(1, 0, 7, 0, 0); }), "C1Zadi::CalcKnot: unzulässiger Parameter");
    EXPECT_EQ(fehlerOrt([&] { z->CalcKnot(9, 1, 7, 0, 0); }), "C1Zadi::CalcKnot: allgemeiner Fehler");
    EXPECT_EQ(fehlerOrt([&] { z->CalcKnot(3, 1, 7, 0, 0); }), "C1Zadi::CalcKnot: Fehler in zadi_erg_knot");
    EXPECT_EQ(fehlerOrt([&] { z->CalcStab(0, 1, 1.0, MY, 0, 0); }), ": C1Zadi::CalcStab, unzulässiger Parameter");
    EXPECT_EQ(fehlerOrt([&] { z->CalcStab(1, 1, 1.0, 0, 0, 0); }), ": C1Zadi::CalcStab, unzulässiger Parameter");
    EXPECT_EQ(z->m_nCalcStab, 0);
    // The free end of the cantilever part: displacement available, no reaction.
    EXPECT_NE(z->CalcKnot(3, 1, 3, 0, 0), 0.0);
}

TEST(C1Zadi, PlausiZaehltJedenTeilMitFehlendemQuerschnitt) {
    auto z = balken({0.0, 5.0}, {GELENKIG, ROLLE});
    const int qq[3] = {7, 7, 7};
    const double ll[3] = {1.0, 2.0, 2.0};
    z->SetStabQuerschnitte(1, 1, 2, 0, 0, 3, qq, ll);
    std::FILE *f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(z->Plausi(f), 3);
    std::rewind(f);
    std::string text;
    char puffer[256];
    while (std::fgets(puffer, sizeof puffer, f))
        text += puffer;
    std::fclose(f);
    const std::string zeile = "Plausi: Querschnitt 7 im Stab 1 nicht vorhanden\n";
    EXPECT_EQ(text, zeile + zeile + zeile);
    EXPECT_EQ(z->Plausi(nullptr), 3);
}

TEST(C1Zadi, PlausiMeldungenTabelle) {
    struct Fall {
        std::function<void(C1Zadi &)> aendern;
        std::string meldung;
    };
    const std::vector<Fall> faelle = {
        {[](C1Zadi &z) { z.SetStab(1, 1, 9, 0, 0, 1); }, "Knoten 9 im Stab 1 nicht vorhanden\n"},
        {[](C1Zadi &z) { z.SetStab(1, 1, 2, 8, 0, 1); }, "Gelenk 8 im Stab 1 nicht vorhanden\n"},
        {[](C1Zadi &z) { z.SetKnot(2, 5.0, 0.0, 0.0, 6, 0); }, "Gelenk 6 im Knot 2 nicht vorhanden\n"},
        {[](C1Zadi &z) {
             QuerRec q = zadi_rec_init_quer();
             q.a = 0.0;
             z.RecQuer(&q, 1, 1);
         },
         "Ax im Querschnitt 1 = 0\n"},
        {[](C1Zadi &z) {
             QuerRec q = zadi_rec_init_quer();
             q.material = 4;
             z.RecQuer(&q, 1, 1);
         },
         "Material 4 im Querschnitt 1 nicht vorhanden\n"},
        {[](C1Zadi &z) {
             MateRec m = zadi_rec_init_mate();
             m.g = 0.0;
             z.RecMate(&m, 1, 1);
         },
         "G-Modul in Material 1 = 0\n"},
        {[](C1Zadi &z) { z.SetLastSLZ(1, 5, 0.0, 0.0, 1.0, 1.0); }, "Stab 5 in Last 1 nicht vorhanden\n"},
        {[](C1Zadi &z) { z.SetLastKnoten5(1, 4, 0.0, 0.0, 1.0); }, "Knoten 4 in Last 1 nicht vorhanden\n"},
    };
    for (const Fall &f : faelle) {
        auto z = balken({0.0, 5.0}, {GELENKIG, ROLLE});
        f.aendern(*z);
        std::FILE *datei = std::tmpfile();
        EXPECT_EQ(z->Plausi(datei), 1) << f.meldung;
        std::rewind(datei);
        char puffer[256] = {};
        ASSERT_NE(std::fgets(puffer, sizeof puffer, datei), nullptr);
        EXPECT_EQ(std::string(puffer), "Plausi: " + f.meldung);
        std::fclose(datei);
    }
}

TEST(C1Zadi, SusDmpNurImEntwicklermodus) {
    brixtest::Arbeitsordner ordner;
    const std::string entwickler = plat::DeveloperUserName();
    for (const std::string &user : {entwickler, std::string("jemand")}) {
        std::filesystem::remove("sus.dmp");
        ::setenv("KESTUSER", user.c_str(), 1);
        {
            auto z = balken({0.0, 5.0}, {GELENKIG, ROLLE});
            gleichlast(*z, 1, 10.0);
            z->RunZadi(1);
            EXPECT_EQ(std::filesystem::exists("sus.dmp"), user == entwickler) << user;
            std::filesystem::remove("sus.dmp");
            EXPECT_EQ(z->DumpSus(), 1);
            EXPECT_EQ(std::filesystem::exists("sus.dmp"), user == entwickler) << user;
        }
        ::unsetenv("KESTUSER");
    }
}

// Node results are kept per analysis: every load case of a node is answered from one walk, and a new analysis
// answers its own values, never the last one's. Two equal spans L = 4 m: load case 1 q = 10 kN/m on both spans
// (reactions 3/8, 10/8, 3/8 qL), load case 2 q = 10 kN/m on span 1 only (end reactions 7/16 qL and −1/16 qL,
// middle 5/8 qL). Then load case 2 is doubled on span 1 and the beam analysed again.
TEST(C1Zadi, KnotenergebnisseJeBerechnungGemerkt) {
    const double q = 10.0;
    const double L = 4.0;
    for (const bool merken : {true, false}) {
        SCOPED_TRACE(merken);
        plat::SetResultCachesEnabled(merken);
        auto z = balken({0.0, L, 2 * L}, {GELENKIG, ROLLE, ROLLE});
        gleichlast(*z, 2, q);
        z->SetLastfall(2, 1, 1, 0, 1, "LF 2");
        z->SetLastSLZ(2, 1, 0.0, 0.0, q, q);
        z->RunZadi(0);
        for (int runde = 0; runde < 2; ++runde) { // the second round reads what the first kept
            EXPECT_REL(z->CalcKnot(1, 1, RZ, 0, 0), 0.375 * q * L);
            EXPECT_REL(z->CalcKnot(2, 1, RZ, 0, 0), 1.25 * q * L);
            EXPECT_REL(z->CalcKnot(1, 2, RZ, 0, 0), 7.0 / 16.0 * q * L);
            EXPECT_REL(z->CalcKnot(2, 2, RZ, 0, 0), 0.625 * q * L);
            EXPECT_REL(z->CalcKnot(3, 2, RZ, 0, 0), -1.0 / 16.0 * q * L);
        }
        EXPECT_EQ(fehlerOrt([&] { z->CalcKnot(1, 3, RZ, 0, 0); }), "C1Zadi::CalcKnot: Fehler in zadi_erg_knot");
        z->SetLastSLZ(2, 1, 0.0, 0.0, q, q);
        z->RunZadi(0);
        EXPECT_REL(z->CalcKnot(1, 2, RZ, 0, 0), 2 * 7.0 / 16.0 * q * L);
        EXPECT_REL(z->CalcKnot(3, 2, RZ, 0, 0), -2.0 / 16.0 * q * L);
        EXPECT_REL(z->CalcKnot(2, 1, RZ, 0, 0), 1.25 * q * L);
    }
    plat::SetResultCachesEnabled(true);
}

namespace {

// Turns y and z by 20°, so that the turn shows in the forces 7 … 9.
class Gedreht : public C1Zadi {
public:
    void DreheYZ(int, double &y, double &z) override {
        const double a = 20.0 * M_PI / 180.0;
        const double y0 = y;
        y = std::cos(a) * y0 - std::sin(a) * z;
        z = std::sin(a) * y0 + std::cos(a) * z;
    }
};

} // namespace

// All twelve components of a load case, and one component of every load case, read at once: each value must be
// what CalcKnot gives for it, bit for bit, with the caches on and off, in global (aux2 = 1) and node axes, at a
// node with its own coordinate system (30°) and at the others. Two equal spans L = 4 m: load case 1 q on both
// spans (middle reaction 10/8 qL), load case 2 q on span 1 (7/16, 5/8, −1/16 qL). Load case 3 has no row and
// node 9 does not exist: both fail as CalcKnot fails.
TEST(C1Zadi, AlleKomponentenUndLastfaelleWieEinzeln) {
    const double q = 10.0;
    const double L = 4.0;
    const auto bits = [](double v) { return std::bit_cast<uint64_t>(v); };
    for (const bool merken : {true, false}) {
        SCOPED_TRACE(merken);
        plat::SetResultCachesEnabled(merken);
        auto z = balken<Gedreht>({0.0, L, 2 * L}, {GELENKIG, ROLLE, ROLLE});
        KosyRec k{};
        k.number = 1;
        k.angle[1] = 30.0;
        dbm_put(KAP_KOSY, 1, &k);
        z->SetKnot(1, 0.0, 0.0, 0.0, GELENKIG, 1);
        gleichlast(*z, 2, q);
        z->SetLastfall(2, 1, 1, 0, 1, "LF 2");
        z->SetLastSLZ(2, 1, 0.0, 0.0, q, q);
        z->RunZadi(0);
        for (int runde = 0; runde < 2; ++runde) // the second round reads what the first kept
            for (int knoten = 1; knoten <= 3; ++knoten)
                for (int aux2 = 0; aux2 <= 1; ++aux2) {
                    for (int lf = 1; lf <= 2; ++lf) {
                        double w[12];
                        z->CalcKnotAlle(knoten, lf, 0, aux2, w);
                        for (int c = 1; c <= 12; ++c)
                            EXPECT_EQ(bits(w[c - 1]), bits(z->CalcKnot(knoten, lf, c, 0, aux2)))
                                << knoten << " " << lf << " " << c << " " << aux2;
                    }
                    for (int c = 1; c <= 12; ++c) {
                        double wert[4] = {-7.0, -7.0, -7.0, -7.0};
                        unsigned char da[4] = {9, 9, 9, 9};
                        z->CalcKnotLastfaelle(knoten, c, 0, aux2, 3, wert, da);
                        EXPECT_EQ(da[0], 9) << "load case 0 is not read";
                        for (int lf = 1; lf <= 2; ++lf) {
                            EXPECT_EQ(da[lf], 1);
                            EXPECT_EQ(bits(wert[lf]), bits(z->CalcKnot(knoten, lf, c, 0, aux2)))
                                << knoten << " " << lf << " " << c << " " << aux2;
                        }
                        EXPECT_EQ(da[3], 0);
                        EXPECT_EQ(wert[3], -7.0);
                    }
                }
        double w[12];
        z->CalcKnotAlle(2, 1, 0, 1, w);
        EXPECT_REL(std::hypot(w[7], w[8]), 1.25 * q * L);
        EXPECT_REL(w[8], std::cos(20.0 * M_PI / 180.0) * 1.25 * q * L);
        z->CalcKnotAlle(3, 2, 0, 0, w);
        EXPECT_REL(w[8], std::cos(20.0 * M_PI / 180.0) * -1.0 / 16.0 * q * L);
        EXPECT_EQ(fehlerOrt([&] { z->CalcKnotAlle(1, 3, 0, 0, w); }), "C1Zadi::CalcKnot: Fehler in zadi_erg_knot");
        EXPECT_EQ(fehlerOrt([&] { z->CalcKnotAlle(9, 1, 0, 0, w); }), "C1Zadi::CalcKnot: allgemeiner Fehler");
        EXPECT_EQ(fehlerOrt([&] { z->CalcKnotAlle(0, 1, 0, 0, w); }), "C1Zadi::CalcKnot: unzulässiger Parameter");
        double wert[3] = {-7.0, -7.0, -7.0};
        unsigned char da[3] = {9, 9, 9};
        z->CalcKnotLastfaelle(9, 9, 0, 0, 2, wert, da);
        EXPECT_EQ(da[1] + da[2], 0);
        EXPECT_EQ(wert[1], -7.0);
        z->CalcKnotLastfaelle(1, 13, 0, 0, 2, wert, da);
        EXPECT_EQ(da[1] + da[2], 0);
    }
    plat::SetResultCachesEnabled(true);
}
#undef EXPECT_REL
