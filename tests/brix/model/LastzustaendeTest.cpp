// Load states of the combinations, the state array and the design of one location. The reduced state list is
// checked against the exact walk: a convex (or quasi-convex) quantity of the forces takes its maximum over all
// 2^Anz states at a vertex of the zonotope the states span, and each single extreme is a vertex along its axis.
#include "brix/base/Diagnose.h"
#include "brix/model/C1Stab.h"
#include "brix/model/ZustandsSummen.h"
#include "platform/ResultCaches.h"
#include "statics/C1Exception.h"
#include "statics/NumericHelpers.h"
#include "tests/brix/base/Testumgebung.h"
#include "tests/brix/model/ModellBalken.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

using namespace modeltest;
using brixtest::Fehlertext;

namespace {

// Records every state the design step sees and answers with a reinforcement that is convex in the forces.
template <class Basis = C1ZadiX> class Aufzeichnung : public Basis {
public:
    struct Aufruf {
        int komb;
        std::string state;
        OrtZustand T;
        OrtVerformung V;
    };
    std::vector<Aufruf> aufrufe;
    int nBem = 1;

    int BemessQuer(int, OrtErgebnis &erg, int, int, int iKomb, const std::string &kombStr,
                   const std::array<std::array<double, 3>, 6> &, double, double, double, double, double,
                   int &status) override {
        aufrufe.push_back({iKomb, kombStr, erg.ZustandT, erg.VerformungMax});
        const OrtZustand &z = erg.ZustandT;
        OrtBewehrung &b = erg.Bewe;
        b.Asu = std::max(0.0, z.My + 0.3 * std::fabs(z.Mz) - 0.1 * z.N) / 10.0;
        b.Aso = std::max(0.0, -z.My + 0.3 * std::fabs(z.Mz) + 0.1 * z.N) / 10.0;
        b.Asl = std::max(0.0, z.Mz) / 10.0;
        b.Asr = std::max(0.0, -z.Mz) / 10.0;
        b.AsBiegeY = b.Asu + b.Aso;
        b.AsBiegeZ = b.Asl + b.Asr;
        b.aswz = std::max(b.aswz, std::fabs(z.Qz) / 100.0);
        erg.Span1.AusnF = 0.5;
        status = nBem;
        return 1;
    }
};

// Spans of L on rigid supports, 30/60, action 1 permanent g over the beam, action 2 variable q span by span.
template <class Modell> struct Balken : ModellBalkenT<Modell> {
    Balken(int felder, double L, double g, double q, int systyp = 1)
        : ModellBalkenT<Modell>(abszissen(felder, L), std::vector<int>(static_cast<size_t>(felder + 1), LAGER_GELENKIG),
                                systyp) {
        C1ZadiX &m = *this->modell;
        this->querschnitt();
        m.SetEinwirkung(1, 'G', 0, 1, "g", 0, false, false);
        m.SetLastStrecke(1, 1, 0.0, -2000.0, g, g, "SLZ");
        if (q != 0.0) {
            m.SetEinwirkung(2, 'Q', 1, 2, "q", 0, false, false);
            for (int f = 0; f < felder; ++f)
                m.SetLastStrecke(2, 1, f * L, L, q, q, "SLZ");
        }
    }
    static std::vector<double> abszissen(int felder, double L) {
        std::vector<double> x;
        for (int f = 0; f <= felder; ++f)
            x.push_back(f * L);
        return x;
    }
};

// Combinations 1, 2, … copies of the first with the given kinds, and partial factors of their own, so that a
// state of the wrong combination would show.
void KombinationenDerArten(C1Komb &k, const std::vector<int> &arten) {
    const Kombination basis = k.m_Kombination[1];
    for (size_t i = 0; i < arten.size(); ++i) {
        Kombination &c = k.m_Kombination[i + 1];
        c = basis;
        c.Art = arten[i];
        for (int j = 1; j <= c.Anz; ++j)
            c.ga_o[static_cast<size_t>(j)] = 1.0 + 0.1 * static_cast<double>(i + 1) + 0.01 * j;
    }
}

} // namespace

TEST(Lastzustaende, AchtZustaendeInIhrerReihenfolge) {
    Balken<C1ZadiX> b(2, 5.0, 20.0, 10.0);
    C1ZadiX &m = *b;
    m.CalcTragwerk(2, false, false);
    // One combination of three entries, by hand.
    C1Komb &k = m.m_Komb;
    Kombination &c = k.m_Kombination[1];
    ASSERT_EQ(c.Art, 1);
    ASSERT_EQ(c.Anz, 3);
    k.mKombAnz = 1;
    EXPECT_EQ(m.GetAnzSchnittgrKomb(), 8);
    std::vector<std::string> texte;
    for (int64_t n = 1;; ++n) {
        int komb = 0;
        std::string s;
        double w[12];
        if (m.NextSchnittgrKomb(n, 1, 2.0, 1, 1, &komb, &s, w))
            break;
        EXPECT_EQ(komb, 1);
        texte.push_back(s);
    }
    ASSERT_EQ(texte.size(), 8u);
    // Entries in their order Lf[1], Lf[2], Lf[3]; the first changes slowest.
    std::string erwartet;
    for (const std::string &t : texte) {
        std::string e;
        for (int i = 1; i <= 3; ++i)
            e += t.at(static_cast<size_t>(c.Lf[static_cast<size_t>(i)]));
        erwartet += e + " ";
    }
    EXPECT_EQ(erwartet, "111 110 101 100 011 010 001 000 ");
    int komb = 0;
    std::string s;
    double w[12];
    EXPECT_EQ(Fehlertext([&] { m.NextSchnittgrKomb(1, 1001, 2.0, 1, 1, &komb, &s, w); }),
              "C1ZadiX::NextSchnittgrKomb, unzul. Parameter iStab");
    // A state's values are those of CalcXKomb.
    m.NextSchnittgrKomb(2, 1, 2.0, 1, 1, &komb, &s, w);
    double v[12];
    m.CalcXKomb(1, s, "Stab", 1, 2.0, 1, 1, v);
    EXPECT_EQ(w[10], v[10]);
}

// Up to the exact bound the list is the walk of NextSchnittgrKomb for n = 1, 2, …, element by element: the same
// combinations, texts, stages and values, the numbers that yield no state passed over, and the stage the walk
// leaves behind. Kinds 1 and 2, a combination switched off, two serviceability kinds of which each stage takes one,
// and entries that share a load case.
TEST(Lastzustaende, ExakteListeIstDieEinzelneAbfrage) {
    Balken<C1ZadiX> b(2, 5.0, 20.0, 10.0);
    C1ZadiX &m = *b;
    m.CalcTragwerk(2, false, false);
    C1Komb &k = m.m_Komb;
    const Kombination basis = k.m_Kombination[1];
    ASSERT_EQ(basis.Art, 1);
    ASSERT_EQ(basis.Anz, 3);
    KombinationenDerArten(k, {1, 0, 3, 4, 2, 4});
    // The last combination names its first load case twice, and has a fourth entry.
    Kombination &d = k.m_Kombination[6];
    d.Anz = 4;
    d.Lf[4] = d.Lf[1];
    d.ksi[4] = 0.7;
    d.ga_o[4] = 1.5;
    d.ga_u[4] = 0.0;
    k.mKombAnz = 6;
    m.m_nStufen = 2;
    m.m_StufeKombArt = {4, 3, 0, 0, 0};
    // Kinds 1 and 2: 8 each; kind 3 in stage 1: 8; kind 4 in stage 0: 8 and 16.
    ASSERT_EQ(m.GetAnzSchnittgrKomb(), 48);
    for (const double x : {0.0, 2.0, 7.5}) {
        int iStab = 0;
        double xs = 0.0;
        ASSERT_TRUE(m.Stabzug2Stab(1, x, iStab, xs));
        std::vector<C1ZadiX::Lastzustand> einzeln;
        for (int64_t n = 1;; ++n) {
            C1ZadiX::Lastzustand z;
            if (m.NextSchnittgrKomb(n, iStab, xs, 1, 1, &z.iKomb, &z.state, z.w.data()))
                break;
            if (z.iKomb == 0)
                continue;
            z.iStufe = m.m_iStufe;
            einzeln.push_back(z);
        }
        const int stufeDanach = m.m_iStufe;
        ASSERT_EQ(einzeln.size(), 48u);
        // A list that holds other states already: its entries are written over, the rest dropped.
        std::vector<C1ZadiX::Lastzustand> liste(60);
        for (C1ZadiX::Lastzustand &z : liste) {
            z.iKomb = 99;
            z.state = std::string(120, 'x');
            z.iStufe = 7;
            z.w.fill(-1.0);
        }
        m.m_iStufe = -5;
        m.GetSchnittgrKombListe(iStab, xs, 1, 1, C1ZadiX::ZustandsAuswahl(), liste);
        EXPECT_EQ(m.m_iStufe, stufeDanach);
        ASSERT_EQ(liste.size(), einzeln.size());
        for (size_t i = 0; i < liste.size(); ++i) {
            EXPECT_EQ(liste[i].iKomb, einzeln[i].iKomb) << i;
            EXPECT_EQ(liste[i].state, einzeln[i].state) << i;
            EXPECT_EQ(liste[i].iStufe, einzeln[i].iStufe) << i;
            for (size_t c = 0; c < 12; ++c)
                EXPECT_EQ(liste[i].w[c], einzeln[i].w[c]) << i << " " << c;
        }
        // By hand: the order of the combinations, each serviceability state with its stage.
        std::string folge;
        for (const C1ZadiX::Lastzustand &z : liste)
            if (folge.empty() || folge.back() != static_cast<char>('0' + z.iKomb))
                folge += static_cast<char>('0' + z.iKomb);
        EXPECT_EQ(folge, "13456");
        EXPECT_EQ(liste[8].iStufe, 1);
        EXPECT_EQ(liste[16].iStufe, 0);
        EXPECT_EQ(liste[47].iStufe, 0);
    }
    std::vector<C1ZadiX::Lastzustand> liste;
    EXPECT_EQ(Fehlertext([&] { m.GetSchnittgrKombListe(1001, 2.0, 1, 1, C1ZadiX::ZustandsAuswahl(), liste); }),
              "C1ZadiX::NextSchnittgrKomb, unzul. Parameter iStab");
}

TEST(Lastzustaende, StufenUndZaehlung) {
    Balken<C1ZadiX> b(2, 5.0, 20.0, 10.0);
    C1ZadiX &m = *b;
    m.CalcTragwerk(2, false, false);
    C1Komb &k = m.m_Komb;
    k.m_Kombination[1].Art = 3;
    k.m_Kombination[2] = k.m_Kombination[1];
    k.m_Kombination[2].Art = 4;
    k.mKombAnz = 2;
    m.m_StufeKombArt[0] = 4;
    m.m_nStufen = 1;
    EXPECT_EQ(m.GetAnzSchnittgrKomb(), 8) << "the kind-3 states belong to no stage";
    int gueltig = 0;
    for (int64_t n = 1;; ++n) {
        int komb = -1;
        std::string s;
        double w[12];
        if (m.NextSchnittgrKomb(n, 1, 2.0, 1, 1, &komb, &s, w))
            break;
        if (n <= 8) {
            EXPECT_EQ(komb, 0) << n;
        } else {
            EXPECT_EQ(komb, 2);
            EXPECT_EQ(m.m_iStufe, 0);
            ++gueltig;
        }
    }
    EXPECT_EQ(gueltig, 8);

    // 40 entries count 2^40 without overflow; 70 saturate.
    k.m_Kombination[1].Art = 1;
    k.m_Kombination[1].Anz = 40;
    k.mKombAnz = 1;
    EXPECT_EQ(m.GetAnzSchnittgrKomb(), int64_t{1} << 40);
    k.m_Kombination[1].Anz = 70;
    EXPECT_EQ(m.GetAnzSchnittgrKomb(), std::numeric_limits<int64_t>::max());
}

TEST(Lastzustaende, ZustandsArrayEbenesSystem) {
    Balken<C1ZadiX> b(2, 5.0, 20.0, 10.0);
    C1ZadiX &m = *b;
    m.CalcTragwerk(2, false, false);
    C1Komb &k = m.m_Komb;
    for (int i = 1; i <= k.mKombAnz; ++i)
        if (k.m_Kombination[static_cast<size_t>(i)].Art != 1)
            k.m_Kombination[static_cast<size_t>(i)].Art = 0;
    m.m_StufeKombArt[0] = 1;
    std::FILE *f = std::tmpfile();
    g_TestDatei = f;
    const int n = m.CalcZustandsArray(1, 2.0, 1, 1, OrtErgebnis());
    g_TestDatei = nullptr;
    ASSERT_EQ(n, 30);
    const auto &a = m.m_ZustandsArray;
    // Group 0: max/min of N, Qz, My, wz; the stress-search slots empty.
    EXPECT_GT(a[4].KombNr, 0);
    EXPECT_GT(a[5].KombNr, 0);
    int kombMax = 0;
    std::string s;
    EXPECT_NEAR(a[4].My, m.CalcXZ(1, 1, "Stab", 1, 2.0, 11, 1, 1, &kombMax, &s), 1e-9);
    EXPECT_EQ(a[8].KombNr, 0);
    EXPECT_EQ(a[9].KombNr, 0);
    EXPECT_EQ(a[4].KombArt, 1);
    EXPECT_EQ(a[4].IndexDubi, -1);
    // Group 1: the stage's wz extremes only.
    EXPECT_EQ(a[10].KombNr, 0);
    EXPECT_EQ(a[14].KombNr, 0);
    EXPECT_EQ(a[16].IndexDubi, 0);
    EXPECT_EQ(a[16].KombArt, 1);
    // Group 2 (the last candidate) stays empty.
    for (int i = 20; i < 30; ++i)
        EXPECT_EQ(a[static_cast<size_t>(i)].KombNr, 0) << i;
    int leer = 0;
    for (const auto &z : a)
        leer += z.KombNr == 0 ? 1 : 0;
    std::rewind(f);
    char zeile[512] = {};
    ASSERT_NE(std::fgets(zeile, sizeof zeile, f), nullptr);
    ASSERT_NE(std::fgets(zeile, sizeof zeile, f), nullptr);
    std::fclose(f);
    EXPECT_EQ(std::string(zeile),
              "m_ZustandsArray    Anzzahl Dubletten=" + std::to_string(leer) + " von 30 Lastkombinationen\n");
    // The maximum of wz in group 1 repeats the maximum-wz state of group 0 only in another stage: both kept.
    EXPECT_GT(leer, 12) << "duplicates of one state are dropped";
}

TEST(Lastzustaende, ReduziertGleichExakt) {
    std::mt19937 zufall(4711);
    std::uniform_real_distribution<double> last(2.0, 20.0);
    for (int lauf = 0; lauf < 4; ++lauf) {
        const int felder = 2 + lauf % 3;
        const double L = 3.0 + lauf;
        const double g = last(zufall);
        const double q = last(zufall);
        const int systyp = lauf % 2 == 0 ? 1 : 3;
        Balken<Aufzeichnung<>> exakt(felder, L, g, q, systyp);
        Balken<Aufzeichnung<>> reduziert(felder, L, g, q, systyp);
        for (auto *b : {&exakt, &reduziert}) {
            C1ZadiX &m = **b;
            if (systyp == 3) {
                // A horizontal and a torsion load of a second variable action.
                m.SetEinwirkung(3, 'Q', 1, 2, "w", 0, false, false);
                m.SetLastStrecke(3, 1, 0.0, -2000.0, 5.0, 5.0, "SLY");
                m.SetLastStrecke(3, 1, L / 2, L, 1.0, 1.0, "MLX");
            }
            m.CalcTragwerk(2, false, false);
        }
        ASSERT_LE(exakt->GetAnzSchnittgrKomb(), exakt->m_nExaktGrenze);
        reduziert->m_nExaktGrenze = 0;
        for (double x : {0.5, L / 2, L - 0.3, L + 0.7}) {
            OrtErgebnis e1, e2;
            e1.x = e2.x = x;
            int bem = 0;
            exakt->BemessOrtX(1, 1, 1, 1, &e1, 1, 0, &bem);
            reduziert->BemessOrtX(1, 1, 1, 1, &e2, 1, 0, &bem);
            EXPECT_LE(reduziert->aufrufe.size(), exakt->aufrufe.size());
            const double tol = 1e-9;
            EXPECT_NEAR(e1.ZustandEMax.My, e2.ZustandEMax.My, tol) << x;
            EXPECT_NEAR(e1.ZustandEMin.My, e2.ZustandEMin.My, tol) << x;
            EXPECT_NEAR(e1.ZustandEMax.Qz, e2.ZustandEMax.Qz, tol) << x;
            EXPECT_NEAR(e1.ZustandEMin.Qz, e2.ZustandEMin.Qz, tol) << x;
            EXPECT_NEAR(e1.ZustandEMax.Mz, e2.ZustandEMax.Mz, tol) << x;
            EXPECT_NEAR(e1.ZustandEMin.Mx, e2.ZustandEMin.Mx, tol) << x;
            EXPECT_NEAR(e1.ZustandEMax.N, e2.ZustandEMax.N, tol) << x;
            EXPECT_NEAR(e1.VerformungMax.dz, e2.VerformungMax.dz, 1e-12) << x;
            EXPECT_NEAR(e1.VerformungMin.dy, e2.VerformungMin.dy, 1e-12) << x;
            EXPECT_NEAR(e1.Bewe.Asu, e2.Bewe.Asu, tol) << x;
            EXPECT_NEAR(e1.Bewe.Aso, e2.Bewe.Aso, tol) << x;
            EXPECT_NEAR(e1.Bewe.Asl, e2.Bewe.Asl, tol) << x;
            EXPECT_NEAR(e1.Bewe.Asr, e2.Bewe.Asr, tol) << x;
            EXPECT_NEAR(e1.Bewe.aswz, e2.Bewe.aswz, tol) << x;
            EXPECT_NEAR(e1.Bewe.AsGes, e2.Bewe.AsGes, tol) << x;
            exakt->aufrufe.clear();
            reduziert->aufrufe.clear();
        }
    }
}

// The reduced list keeps the running order of the exact walk ('1' before '0', entry by entry), names each state
// once, and carries the state's own values; entries that share a load case take the choice of the last of them,
// as the state text does.
TEST(Lastzustaende, ReduzierteListeInLaufreihenfolge) {
    for (const bool doppelt : {false, true}) {
        Balken<C1ZadiX> b(3, 4.0, 20.0, 10.0, 3);
        C1ZadiX &m = *b;
        m.SetEinwirkung(3, 'Q', 1, 2, "w", 0, false, false);
        m.SetLastStrecke(3, 1, 0.0, -2000.0, 5.0, 5.0, "SLY");
        m.SetLastStrecke(3, 1, 2.0, 4.0, 1.0, 1.0, "MLX");
        m.CalcTragwerk(2, false, false);
        C1Komb &k = m.m_Komb;
        if (doppelt) {
            Kombination &c = k.m_Kombination[1];
            ASSERT_GE(c.Anz, 3);
            c.Lf[3] = c.Lf[1];
        }
        m.m_nExaktGrenze = 0;
        for (const double x : {0.7, 2.0, 3.9}) {
            const auto liste = m.GetSchnittgrKombListe(1, x, 1, 1, C1ZadiX::ZustandsAuswahl());
            ASSERT_FALSE(liste.empty());
            // Sort key of a state: per entry 'a' for unfavourable, 'b' for favourable, as the text reads it.
            const auto schluessel = [&k](const C1ZadiX::Lastzustand &z) {
                const Kombination &c = k.m_Kombination[static_cast<size_t>(z.iKomb)];
                std::string t;
                for (int i = 1; i <= c.Anz; ++i)
                    t += z.state.at(static_cast<size_t>(c.Lf[static_cast<size_t>(i)])) == '1' ? 'a' : 'b';
                return t;
            };
            for (size_t i = 0; i < liste.size(); ++i) {
                const C1ZadiX::Lastzustand &z = liste[i];
                // The text is one of the combination's own states: '0' outside its load cases.
                const Kombination &c = k.m_Kombination[static_cast<size_t>(z.iKomb)];
                bool eigener = z.state.size() == 80;
                for (size_t l = 0; l < z.state.size(); ++l) {
                    bool imKomb = false;
                    for (int j = 1; j <= c.Anz; ++j)
                        imKomb = imKomb || static_cast<size_t>(c.Lf[static_cast<size_t>(j)]) == l;
                    if (!imKomb)
                        eigener = eigener && z.state[l] == '0';
                }
                EXPECT_TRUE(eigener) << z.state;
                double w[12];
                m.m_iStufe = z.iStufe;
                m.CalcXKomb(z.iKomb, z.state, "Stab", 1, x, 1, 1, w);
                for (int comp = 0; comp < 12; ++comp)
                    EXPECT_EQ(z.w[static_cast<size_t>(comp)], w[comp]) << x << " " << z.state;
                if (i == 0)
                    continue;
                const C1ZadiX::Lastzustand &v = liste[i - 1];
                if (v.iKomb != z.iKomb || v.iStufe != z.iStufe) {
                    EXPECT_TRUE(v.iKomb < z.iKomb || (v.iKomb == z.iKomb && v.iStufe < z.iStufe));
                    continue;
                }
                EXPECT_NE(v.state, z.state) << x;
                EXPECT_LT(schluessel(v), schluessel(z)) << x << " " << v.state << " " << z.state;
            }
            if (doppelt) {
                // Combination 1 names its first load case twice: its states differ in the other entries only,
                // and the shared one reads the last entry's choice.
                int anzahl = 0;
                for (const auto &z : liste)
                    anzahl += z.iKomb == 1 ? 1 : 0;
                EXPECT_LE(anzahl, 1 << (k.m_Kombination[1].Anz - 1)) << x;
            }
        }
    }
}

TEST(Lastzustaende, ReduziertMitEchterBemessung) {
    Balken<C1ZadiX> exakt(2, 5.0, 20.0, 10.0);
    Balken<C1ZadiX> reduziert(2, 5.0, 20.0, 10.0);
    for (auto *b : {&exakt, &reduziert}) {
        (*b)->m_iBemetyp = 1;
        (*b)->CalcTragwerk(2, false, false);
    }
    reduziert->m_nExaktGrenze = 0;
    for (double x : {2.0, 4.999, 5.6}) {
        OrtErgebnis e1, e2;
        e1.x = e2.x = x;
        int bem = 0;
        exakt->BemessOrtX(1, 1, 1, 1, &e1, 1, 0, &bem);
        reduziert->BemessOrtX(1, 1, 1, 1, &e2, 1, 0, &bem);
        for (auto [a, b] : {std::pair{e1.Bewe.Asu, e2.Bewe.Asu}, std::pair{e1.Bewe.Aso, e2.Bewe.Aso},
                            std::pair{e1.Bewe.aswz, e2.Bewe.aswz}, std::pair{e1.Bewe.AsGes, e2.Bewe.AsGes}})
            EXPECT_NEAR(a, b, 1e-3 * std::max(1.0, std::fabs(a))) << x;
        EXPECT_GT(e1.Bewe.AsGes, 0.0) << x;
    }
}

TEST(Lastzustaende, ZehnFelderWenigeZustaende) {
    Balken<C1ZadiX> b(10, 5.0, 20.0, 10.0);
    C1ZadiX &m = *b;
    m.SetEinwirkung(3, 'Q', 1, 2, "q2", 0, false, false);
    for (int f = 0; f < 10; ++f)
        m.SetLastStrecke(3, 1, f * 5.0, 5.0, 4.0, 4.0, "SLZ");
    m.CalcTragwerk(2, false, false);
    ASSERT_GT(m.GetAnzSchnittgrKomb(), m.m_nExaktGrenze);
    const auto liste = m.GetSchnittgrKombListe(3, 2.5, 1, 1, C1ZadiX::ZustandsAuswahl());
    EXPECT_LE(liste.size(), 16u);
    double maxMy = -1e300, minMy = 1e300;
    for (const auto &z : liste) {
        if (m.m_Komb.m_Kombination[static_cast<size_t>(z.iKomb)].Art != 1)
            continue;
        maxMy = std::max(maxMy, z.w[10]);
        minMy = std::min(minMy, z.w[10]);
    }
    int komb = 0;
    std::string s;
    EXPECT_NEAR(maxMy, m.CalcXZ(1, 1, "Stab", 3, 2.5, 11, 1, 1, &komb, &s), 1e-9);
    EXPECT_NEAR(minMy, m.CalcXZ(2, 1, "Stab", 3, 2.5, 11, 1, 1, &komb, &s), 1e-9);
}

TEST(Lastzustaende, Modus0EbenesSystem) {
    Balken<Aufzeichnung<>> b(2, 5.0, 20.0, 10.0);
    C1ZadiX &m = *b;
    m.m_StufeKombArt[0] = 5;
    m.CalcTragwerk(2, false, false);
    OrtErgebnis e;
    e.x = 2.0;
    int bem = 0;
    EXPECT_EQ(m.BemessOrtX(1, 0, 1, 1, &e, 1, 0, &bem), 1);
    EXPECT_EQ(bem, 1);
    // N, Qz, My max and min of kind 1 and u and wz max and min of stage 0: exactly these queries.
    std::vector<std::pair<int, std::string>> soll;
    for (int modus : {1, 2})
        for (int c : {7, 9, 11}) {
            int komb = 0;
            std::string s;
            m.m_iStufe = 0;
            m.CalcXZ(modus, 1, "Stab", 1, 2.0, c, 1, 1, &komb, &s);
            soll.emplace_back(komb, s);
        }
    for (int c : {1, 3})
        for (int modus : {1, 2}) {
            int komb = 0;
            std::string s;
            m.CalcXZ(modus, 5, "Stab", 1, 2.0, c, 1, 1, &komb, &s);
            if (komb)
                soll.emplace_back(komb, s);
        }
    ASSERT_EQ(b->aufrufe.size(), soll.size());
    for (size_t i = 0; i < soll.size(); ++i) {
        EXPECT_EQ(b->aufrufe[i].komb, soll[i].first) << i;
        EXPECT_EQ(b->aufrufe[i].state, soll[i].second) << i;
    }
    EXPECT_EQ(Fehlertext([&] { m.BemessOrtX(10, 0, 1, 1, &e, 1, 0, &bem); }),
              "C1ZadiX::BemessOrtX, unzul. Parameter iStabzug");
    OrtErgebnis weit;
    weit.x = 11.0;
    EXPECT_EQ(m.BemessOrtX(1, 0, 1, 1, &weit, 1, 0, &bem), -1);
    EXPECT_EQ(bem, 0);
}

TEST(Lastzustaende, OhneBemessungNurExtreme) {
    Balken<Aufzeichnung<>> b(2, 5.0, 20.0, 10.0);
    b->nBem = 0;
    b->CalcTragwerk(2, false, false);
    OrtErgebnis e;
    e.x = 2.0;
    e.Bewe.Asu = 7.0;
    int bem = 1;
    b->BemessOrtX(1, 1, 1, 1, &e, 1, 0, &bem);
    EXPECT_EQ(bem, 0);
    EXPECT_EQ(e.Bewe.Asu, 7.0) << "the design block stays";
    EXPECT_EQ(e.ZustandT.KombNr, 0);
    EXPECT_GT(e.ZustandEMax.My, 0.0) << "the extremes are kept all the same";
    EXPECT_EQ(e.Span1.AusnF, 0.5) << "AusnF is merged always";
    EXPECT_EQ(b->m_dMaxAusn, 0.0);
}

TEST(Lastzustaende, DurchbiegungenUndNegativeWerte) {
    Balken<Aufzeichnung<>> b(1, 5.0, 20.0, 0.0);
    C1ZadiX &m = *b;
    m.m_StufeKombArt[0] = 5;
    m.m_bNegativFRelevant = 0;
    m.CalcTragwerk(2, false, false);
    OrtErgebnis e;
    e.x = 2.5;
    int bem = 0;
    m.BemessOrtX(1, 1, 1, 1, &e, 1, 0, &bem);
    // Load case 1 alone is the start; the quasi-permanent state of g is the same deflection.
    const double w1 = m.CalcStab(1, 1, 2.5, 3, 1, 1);
    EXPECT_NEAR(e.VerformungMax.dz, w1, 1e-12);
    EXPECT_NEAR(e.Verformung[0].dz, w1, 1e-12);
    EXPECT_EQ(e.Verformung[0].Ausn, 0.5);

    // Upward load: every deflection negative; with negativF_relevant 0 the stage record keeps its values.
    Balken<Aufzeichnung<>> hoch(1, 5.0, -20.0, 0.0);
    hoch->m_StufeKombArt[0] = 5;
    hoch->m_bNegativFRelevant = 0;
    hoch->CalcTragwerk(2, false, false);
    OrtErgebnis h;
    h.x = 2.5;
    h.Verformung[0].dz = 0.001;
    hoch->BemessOrtX(1, 1, 1, 1, &h, 1, 0, &bem);
    EXPECT_EQ(h.Verformung[0].dz, 0.001);
    EXPECT_EQ(h.Verformung[0].Ausn, 0.5);
    EXPECT_LT(h.VerformungMin.dz, 0.0);
}

TEST(Lastzustaende, EineAbgelehnteBemessungBehaeltIhreMeldung) {
    // A section the library refuses leaves As = 0, which governs nothing (status 0 from the dispatcher); the
    // message stays with the point all the same, and a later state without one does not clear it.
    C1ZadiX m;
    OrtErgebnis p;
    OrtErgebnis L = p;
    L.Bewe.iMeldBiege = 99;
    L.Bewe.sMeldBiege = "ungültiger Querschnitt ";
    L.Bewe.iMeldSchub = 6;
    L.Bewe.sMeldSchub = "Balken, Der Nachweis der Betondruckstrebe ist nicht eingehalten";
    m.MergeOrt(p, L, 0, 1, "1");
    EXPECT_EQ(p.Bewe.iMeldBiege, 99);
    EXPECT_EQ(p.Bewe.sMeldBiege, "ungültiger Querschnitt ");
    EXPECT_EQ(p.Bewe.iMeldSchub, 6);
    EXPECT_EQ(p.Bewe.AsGes, 0.0);
    OrtErgebnis L2;
    L2.Bewe.Asu = 2.0;
    m.MergeOrt(p, L2, 0, 2, "1");
    EXPECT_EQ(p.Bewe.iMeldBiege, 99);
    EXPECT_EQ(p.Bewe.iMeldSchub, 6);
    EXPECT_EQ(p.Bewe.Asu, 0.0) << "a state that does not govern adds no reinforcement";
}

// Bending alone: a state whose situation, N, My and Mz an earlier state of the location had, bit for bit, takes that
// design; a state that differs in any one of them (0 against -0 as well) is designed. The forces come from a table by
// the state's pattern, the same for an ultimate and an accidental combination.
TEST(Lastzustaende, GleicheBiegekraefteEinmalBemessen) {
    struct Kraefte : Aufzeichnung<> {
        // Per pattern in the running order (bit 3 - i set: entry i favourable): N, My, Mz.
        std::array<std::array<double, 3>, 8> tabelle = {{{1, 10, 2},
                                                         {1, 10, 2}, // as 0
                                                         {1, 10, 3}, // Mz
                                                         {1, 11, 2}, // My
                                                         {2, 10, 2}, // N
                                                         {1, 10, 0.0},
                                                         {1, 10, -0.0}, // the sign of zero
                                                         {1, 11, 2}}};  // as 3
        size_t muster(int iKomb, const std::string &s) const {
            const Kombination &c = m_Komb.m_Kombination[static_cast<size_t>(iKomb)];
            size_t n = 0;
            for (int i = 1; i <= 3; ++i)
                if (s.at(static_cast<size_t>(c.Lf[static_cast<size_t>(i)])) == '0')
                    n |= size_t{1} << (3 - i);
            return n;
        }
        double KorrBemessWert4(double, int i, const std::string &s, int) override { return tabelle[muster(i, s)][0]; }
        double KorrBemessWert8(double, int i, const std::string &s, int) override { return tabelle[muster(i, s)][1]; }
        double KorrBemessWert9(double, int i, const std::string &s, int) override { return tabelle[muster(i, s)][2]; }
        int BemessQuer(int iStabzug, OrtErgebnis &erg, int iPar, int iAuflagerTyp, int iKomb,
                       const std::string &kombStr, const std::array<std::array<double, 3>, 6> &anteile, double w1,
                       double w2, double w3, double w4, double w5, int &status) override {
            const int r = Aufzeichnung<>::BemessQuer(iStabzug, erg, iPar, iAuflagerTyp, iKomb, kombStr, anteile, w1, w2,
                                                     w3, w4, w5, status);
            erg.Bewe.SchnittgrBiege.KombNr = iKomb;
            erg.Bewe.SchnittgrBiege.KombStr = kombStr;
            return r;
        }
    };
    ASSERT_TRUE(plat::ResultCachesEnabled());
    Balken<Kraefte> b(2, 5.0, 20.0, 10.0);
    Kraefte &m = *b;
    m.CalcTragwerk(2, false, false);
    C1Komb &k = m.m_Komb;
    ASSERT_EQ(k.m_Kombination[1].Anz, 3);
    k.m_Kombination[2] = k.m_Kombination[1];
    k.m_Kombination[2].Art = 2;
    k.mKombAnz = 2;
    OrtErgebnis e;
    e.x = 2.0;
    e.bBiegung = 1;
    e.bSchubZ = e.bSchubY = 0;
    int bem = 0;
    m.BemessOrtX(1, 1, 1, 1, &e, 1, 0, &bem);
    std::string bemessen;
    for (const auto &a : m.aufrufe)
        bemessen += std::to_string(a.komb) + ":" + std::to_string(m.muster(a.komb, a.state)) + " ";
    EXPECT_EQ(bemessen, "1:0 1:2 1:3 1:4 1:5 1:6 2:0 2:2 2:3 2:4 2:5 2:6 ");
    // Every state has its lines, the repeated ones with the faces of the design they share.
    for (int komb : {1, 2})
        for (const size_t n : {size_t{1}, size_t{7}}) {
            std::string s(80, '0');
            const Kombination &c = k.m_Kombination[static_cast<size_t>(komb)];
            for (int i = 1; i <= 3; ++i)
                s.at(static_cast<size_t>(c.Lf[static_cast<size_t>(i)])) = (n >> (3 - i) & 1) != 0 ? '0' : '1';
            EXPECT_NE(m.FindeZustandsL(1, komb, m.m_iBerechnungsart, s), nullptr) << komb << " " << n;
        }
}

TEST(Lastzustaende, ZusammenfuehrenDerBewehrung) {
    C1ZadiX m;
    OrtErgebnis p, L;
    L.Bewe.Asu = 3.0;
    L.ZustandT.KombNr = 1;
    L.Bewe.SchnittgrBiege.My = 10.0;
    m.MergeOrt(p, L, 1, 1, "1");
    EXPECT_EQ(p.Bewe.Asu, 3.0);
    EXPECT_EQ(p.ZustandT.KombNr, 1);
    OrtErgebnis L2 = p;
    L2.Bewe.Asu = 1.0; // a later state needs less at the bottom ...
    L2.Bewe.Aso = 2.0; // ... and more at the top
    L2.Bewe.AsBiegeY = 3.0;
    L2.ZustandT.KombNr = 2;
    L2.Bewe.SchnittgrBiege.My = -5.0;
    m.MergeOrt(p, L2, 1, 2, "0");
    EXPECT_EQ(p.Bewe.Asu, 3.0);
    EXPECT_EQ(p.Bewe.Aso, 2.0);
    EXPECT_EQ(p.ZustandT.KombNr, 2);
    EXPECT_EQ(p.Bewe.SchnittgrBiege.My, -5.0);
    // One-axis mode (no design object): the total is AsBiegeY + AsBiegeZ.
    EXPECT_EQ(p.Bewe.AsGes, 3.0);
    // A state that raises nothing keeps the governing states.
    OrtErgebnis L3 = p;
    L3.Bewe.Asu = 0.5;
    L3.ZustandT.KombNr = 3;
    L3.Bewe.sMeldBiege = "Hinweis";
    m.MergeOrt(p, L3, 1, 3, "1");
    EXPECT_EQ(p.ZustandT.KombNr, 2);
    EXPECT_EQ(p.Bewe.sMeldBiege, "Hinweis") << "messages come from the state";
    // Governing utilisation: a tie keeps the stored combination.
    EXPECT_EQ(m.m_iKombMaxAusn, 2);
    m.m_dMaxAusn = 3.0;
    m.MergeOrt(p, L3, 1, 4, "1");
    EXPECT_EQ(m.m_iKombMaxAusn, 2);
}

TEST(Lastzustaende, MassgebendeAusnutzungInJederReihenfolge) {
    // States (utilisation, combination, state text) and the one that governs the beam: the largest value, of equal
    // values the lowest combination, of the same combination the first text. Every order of designing them must
    // end with the same one.
    struct Zustand {
        double wert;
        int komb;
        std::string str;
    };
    const struct {
        std::vector<Zustand> zustaende;
        size_t gilt;
    } faelle[] = {
        {{{2.0, 217, "0101"}, {2.0, 101, "0101"}}, 1},                     // equal values: the lower combination
        {{{2.0, 101, "0110"}, {2.0, 101, "0101"}, {1.0, 5, "0000"}}, 1},   // the same combination: the first text
        {{{2.0, 101, "0101"}, {2.5, 300, "1111"}, {2.5, 217, "0000"}}, 2}, // the largest value before all
        {{{0.0, 3, "1"}, {0.0, 1, "1"}}, 2},                               // no value: nothing governs
    };
    for (const auto &f : faelle) {
        std::vector<size_t> ordnung(f.zustaende.size());
        for (size_t i = 0; i < ordnung.size(); ++i)
            ordnung[i] = i;
        do {
            double maxWert = 0.0;
            int maxKomb = 0;
            std::string maxStr;
            for (const size_t i : ordnung) {
                const Zustand &z = f.zustaende[i];
                if (C1ZadiX::AusnutzungGilt(z.wert, z.komb, z.str, maxWert, maxKomb, maxStr)) {
                    maxWert = z.wert;
                    maxKomb = z.komb;
                    maxStr = z.str;
                }
            }
            if (f.gilt == f.zustaende.size()) {
                EXPECT_EQ(maxKomb, 0);
                continue;
            }
            EXPECT_EQ(maxKomb, f.zustaende[f.gilt].komb);
            EXPECT_EQ(maxStr, f.zustaende[f.gilt].str);
            EXPECT_EQ(maxWert, f.zustaende[f.gilt].wert);
        } while (std::next_permutation(ordnung.begin(), ordnung.end()));
    }
}

TEST(Lastzustaende, GoverningSearchesInAnyOrderGiveWhatEachGivesAlone) {
    // One search gives the maximum, the minimum and the extreme at a point; each must be the value, combination
    // and state text the search for that mode alone gives, whichever mode is asked first. Models of the same beam
    // share the analysis: the first asks the modes in turn, model m asks mode m only.
    Balken<C1ZadiX> zuerst(3, 5.0, 20.0, 10.0);
    Balken<C1ZadiX> allein1(3, 5.0, 20.0, 10.0);
    Balken<C1ZadiX> allein2(3, 5.0, 20.0, 10.0);
    Balken<C1ZadiX> allein3(3, 5.0, 20.0, 10.0);
    Balken<C1ZadiX> *allein[3] = {&allein1, &allein2, &allein3};
    for (auto *b : {&zuerst, &allein1, &allein2, &allein3})
        (*b)->CalcTragwerk(2, false, false);
    for (int selektor : {0, 1})
        for (int c : {3, 7, 9, 11})
            for (double x : {0.3, 2.5, 4.99})
                for (int erster : {1, 2, 3}) {
                    SCOPED_TRACE(std::to_string(selektor) + " " + std::to_string(c) + " " + std::to_string(x) + " " +
                                 std::to_string(erster));
                    // Each point once per first mode: x moved by a tenth of a millimetre per turn.
                    const double xp = x + 1e-4 * erster;
                    for (int modus : {erster, erster % 3 + 1, (erster + 1) % 3 + 1}) {
                        int k1 = 0, k2 = 0;
                        std::string s1 = "vorher", s2 = "vorher";
                        const double w1 = zuerst->CalcXZ(modus, selektor, "Stab", 2, xp, c, 1, 1, &k1, &s1);
                        const double w2 =
                            (*allein[modus - 1])->CalcXZ(modus, selektor, "Stab", 2, xp, c, 1, 1, &k2, &s2);
                        EXPECT_EQ(w1, w2) << modus;
                        EXPECT_EQ(k1, k2) << modus;
                        EXPECT_EQ(s1, s2) << modus;
                        EXPECT_NE(k1, 0) << modus;
                    }
                }
    // By hand: the extreme is the larger in magnitude of maximum and minimum.
    int k = 0;
    std::string s;
    const double mx = zuerst->CalcXZ(1, 1, "Stab", 2, 2.5, 11, 1, 1, &k, &s);
    const double mn = zuerst->CalcXZ(2, 1, "Stab", 2, 2.5, 11, 1, 1, &k, &s);
    const double ex = zuerst->CalcXZ(3, 1, "Stab", 2, 2.5, 11, 1, 1, &k, &s);
    EXPECT_GT(mx, mn);
    EXPECT_EQ(ex, std::fabs(mx) >= std::fabs(mn) ? mx : mn);
}

namespace {

// Three spans in space: g, q span by span, and w (horizontal and torsion). Above the exact bound, with
// combinations of kinds 1, 2, 3, 4 and 1 (two service stages), one leaving out a load case, one naming a load case
// twice, one entry without effect (equal factors) and one whose effect all but vanishes (ksi 1e-12).
struct MusterBalken : Balken<C1ZadiX> {
    MusterBalken() : Balken<C1ZadiX>(3, 4.0, 20.0, 10.0, 3) {
        C1ZadiX &m = *modell;
        m.SetEinwirkung(3, 'Q', 1, 2, "w", 0, false, false);
        m.SetLastStrecke(3, 1, 0.0, -2000.0, 5.0, 5.0, "SLY");
        m.SetLastStrecke(3, 1, 2.0, 4.0, 1.0, 1.0, "MLX");
        // The same load case bends about both axes and pulls: its generator points obliquely, and its direction
        // changes along the member.
        m.SetLastStrecke(3, 1, 1.0, 6.0, 7.0, 2.0, "SLZ");
        m.SetLastStrecke(3, 1, 0.0, 12.0, 3.0, 3.0, "SLX");
        m.CalcTragwerk(2, false, false);
        C1Komb &k = m.m_Komb;
        KombinationenDerArten(k, {1, 2, 3, 4, 1});
        // The first combination leaves out the last load case, which the others read.
        --k.m_Kombination[1].Anz;
        Kombination &d = k.m_Kombination[2];
        d.Lf[static_cast<size_t>(d.Anz) + 1] = d.Lf[1];
        d.ksi[static_cast<size_t>(d.Anz) + 1] = 0.7;
        d.ga_o[static_cast<size_t>(d.Anz) + 1] = 1.5;
        d.ga_u[static_cast<size_t>(d.Anz) + 1] = 0.0;
        ++d.Anz;
        Kombination &n = k.m_Kombination[5];
        n.ga_u[2] = n.ga_o[2];
        n.ksi[3] = 1e-12;
        k.mKombAnz = 5;
        m.m_nStufen = 2;
        m.m_StufeKombArt = {4, 3, 0, 0, 0};
        m.m_nExaktGrenze = 0;
    }
};

// The design's selection and the post-run's (shear and torsion, no serviceability kind).
std::vector<C1ZadiX::ZustandsAuswahl> Auswahlen() {
    C1ZadiX::ZustandsAuswahl nach;
    nach.ecken = {9, 8, 10};
    nach.extreme = {8, 9, 10};
    nach.eckenGebrauch.clear();
    nach.extremeGebrauch.clear();
    return {C1ZadiX::ZustandsAuswahl(), nach};
}

const double kOrte[] = {0.7, 2.0, 3.6};

// Every list of the locations and selections, in turn.
std::vector<std::vector<C1ZadiX::Lastzustand>> Listen(C1ZadiX &m,
                                                      const std::vector<C1ZadiX::ZustandsAuswahl> &auswahlen) {
    std::vector<std::vector<C1ZadiX::Lastzustand>> l;
    for (const double x : kOrte)
        for (const C1ZadiX::ZustandsAuswahl &a : auswahlen)
            l.push_back(m.GetSchnittgrKombListe(1, x, 1, 1, a));
    return l;
}

// Element by element: combination, text, stage and the twelve sums bit for bit.
void GleicheListen(const std::vector<std::vector<C1ZadiX::Lastzustand>> &a,
                   const std::vector<std::vector<C1ZadiX::Lastzustand>> &b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t l = 0; l < a.size(); ++l) {
        ASSERT_EQ(a[l].size(), b[l].size()) << l;
        for (size_t i = 0; i < a[l].size(); ++i) {
            EXPECT_EQ(a[l][i].iKomb, b[l][i].iKomb) << l << " " << i;
            EXPECT_EQ(a[l][i].state, b[l][i].state) << l << " " << i;
            EXPECT_EQ(a[l][i].iStufe, b[l][i].iStufe) << l << " " << i;
            EXPECT_EQ(std::memcmp(a[l][i].w.data(), b[l][i].w.data(), sizeof a[l][i].w), 0) << l << " " << i;
        }
    }
}

// Whether two rounds of lists differ in their count, a list's length, a state's text or its stage.
bool AndereListen(const std::vector<std::vector<C1ZadiX::Lastzustand>> &a,
                  const std::vector<std::vector<C1ZadiX::Lastzustand>> &b) {
    if (a.size() != b.size())
        return true;
    for (size_t l = 0; l < a.size(); ++l) {
        if (a[l].size() != b[l].size())
            return true;
        for (size_t i = 0; i < a[l].size(); ++i)
            if (a[l][i].state != b[l][i].state || a[l][i].iStufe != b[l][i].iStufe)
                return true;
    }
    return false;
}

} // namespace

// The patterns kept from one round of lists make the same lists again, and every combination and stage takes them
// over: per location 5 with the design's selection and 3 (kinds 1 and 2) with the post-run's.
TEST(Lastzustaende, GemerkteMusterGebenDieFrischeListe) {
    MusterBalken b;
    C1ZadiX &m = *b;
    const auto auswahlen = Auswahlen();
    const auto frisch = Listen(m, auswahlen);
    for (const auto &l : frisch)
        ASSERT_FALSE(l.empty());
    // Both stages and every kind take part.
    std::string arten;
    for (const auto &z : frisch[0])
        if (arten.empty() || arten.back() != static_cast<char>('0' + z.iKomb))
            arten += static_cast<char>('0' + z.iKomb);
    EXPECT_EQ(arten, "12345");
    m.ZustandsMusterMerken(1);
    GleicheListen(Listen(m, auswahlen), frisch);
    EXPECT_EQ(m.ZustandsMusterUebernommen(), 0);
    m.ZustandsMusterMerken(2);
    GleicheListen(Listen(m, auswahlen), frisch);
    EXPECT_EQ(m.ZustandsMusterUebernommen(), 3 * (5 + 3));
    // Without the caches every list is made afresh.
    plat::SetResultCachesEnabled(false);
    m.ZustandsMusterMerken(2);
    GleicheListen(Listen(m, auswahlen), frisch);
    EXPECT_EQ(m.ZustandsMusterUebernommen(), 0);
    plat::SetResultCachesEnabled(true);
    m.ZustandsMusterMerken(0);
    GleicheListen(Listen(m, auswahlen), frisch);
}

// Kept patterns are taken only where every input is the same: a combination's factors, the load-case values at
// the point, and the selection. Each change gives the list a model made afresh gives, and changes that list.
TEST(Lastzustaende, GemerkteMusterNurBeiGleichenEingaben) {
    const auto auswahlen = Auswahlen();
    const std::vector<std::function<void(C1ZadiX &)>> aenderungen = {
        // The favourable factor of an entry grows past the unfavourable one.
        [](C1ZadiX &m) {
            Kombination &c = m.m_Komb.m_Kombination[1];
            c.ga_u[1] = 2.0 * c.ga_o[1];
        },
        // The unfavourable factor of an entry falls below the favourable one.
        [](C1ZadiX &m) {
            Kombination &c = m.m_Komb.m_Kombination[4];
            c.ga_o[2] = c.ga_u[2] - 1.0;
        },
        // An entry's combination factor turns round.
        [](C1ZadiX &m) {
            Kombination &c = m.m_Komb.m_Kombination[2];
            c.ksi[2] = -c.ksi[2];
        },
        // An entry reads the load case the combination left out.
        [](C1ZadiX &m) {
            const Kombination &alle = m.m_Komb.m_Kombination[3];
            Kombination &c = m.m_Komb.m_Kombination[1];
            ASSERT_EQ(c.Anz + 1, alle.Anz);
            c.Lf[1] = alle.Lf[static_cast<size_t>(alle.Anz)];
        },
        // The last combination's stage changes.
        [](C1ZadiX &m) {
            m.m_StufeKombArt = {3, 4, 0, 0, 0};
        },
        // The first entry's load case turns round at the points asked: its values there change sign.
        [](C1ZadiX &m) {
            const int lf = m.m_Komb.m_Kombination[1].Lf[1];
            std::vector<CalcStabData> werte;
            for (const double x : kOrte) {
                CalcStabData d;
                for (int c = 1; c <= 12; ++c)
                    d.d[c - 1] = -m.CalcStab(1, lf, x, c, 1, 1);
                werte.push_back(d);
            }
            m.m_StabErg.clear();
            for (size_t i = 0; i < werte.size(); ++i)
                m.m_StabErg.emplace({1, round_to_int(kOrte[i] * 10000.0), lf, 1, 1}, werte[i]);
        },
    };
    for (size_t a = 0; a < aenderungen.size(); ++a) {
        SCOPED_TRACE(a);
        MusterBalken gemerkt;
        MusterBalken frisch;
        const auto vorher = Listen(*frisch, auswahlen);
        gemerkt->ZustandsMusterMerken(1);
        Listen(*gemerkt, auswahlen);
        aenderungen[a](*gemerkt);
        aenderungen[a](*frisch);
        gemerkt->ZustandsMusterMerken(2);
        const auto nachher = Listen(*frisch, auswahlen);
        GleicheListen(Listen(*gemerkt, auswahlen), nachher);
        EXPECT_TRUE(AndereListen(nachher, vorher)) << a;
    }
    // The design's patterns are not the post-run's: a selection never asked before is made afresh.
    MusterBalken b;
    const auto frisch = Listen(*b, {auswahlen[1]});
    b->ZustandsMusterMerken(1);
    Listen(*b, {auswahlen[0]});
    b->ZustandsMusterMerken(2);
    GleicheListen(Listen(*b, {auswahlen[1]}), frisch);
    EXPECT_EQ(b->ZustandsMusterUebernommen(), 0);
}

// While the combinations are held fixed each is compared with its tables' copy once; a change made between two
// such spans, or after the last, is still seen: every list is the one a model made afresh gives.
TEST(Lastzustaende, FesteKombinationenSehenAenderungenDazwischen) {
    const auto auswahlen = Auswahlen();
    MusterBalken fest, frisch;
    const auto vorher = Listen(*frisch, auswahlen);
    {
        const C1ZadiX::KombinationenFest f(*fest);
        GleicheListen(Listen(*fest, auswahlen), vorher);
        GleicheListen(Listen(*fest, auswahlen), vorher);
    }
    // Between two spans an entry reads the load case the combination left out.
    const int alt = fest->m_Komb.m_Kombination[1].Lf[1];
    for (C1ZadiX *m : {&*fest, &*frisch}) {
        const Kombination &alle = m->m_Komb.m_Kombination[3];
        Kombination &c = m->m_Komb.m_Kombination[1];
        ASSERT_EQ(c.Anz + 1, alle.Anz);
        c.Lf[1] = alle.Lf[static_cast<size_t>(alle.Anz)];
    }
    const auto nachher = Listen(*frisch, auswahlen);
    ASSERT_TRUE(AndereListen(nachher, vorher));
    {
        const C1ZadiX::KombinationenFest f(*fest);
        GleicheListen(Listen(*fest, auswahlen), nachher);
    }
    // And after the last span.
    fest->m_Komb.m_Kombination[1].Lf[1] = alt;
    GleicheListen(Listen(*fest, auswahlen), vorher);
}

// A search over every combination while they are held fixed reads their compact copy: every mode, kind, component
// and place gives the value, combination and text the search over the records gives, to the bit; and a change made
// between two such spans is seen.
TEST(Lastzustaende, SucheUeberFestenKombinationenWieUeberIhrenSaetzen) {
    const auto suchen = [](C1ZadiX &m, double dx) {
        std::vector<std::tuple<double, int, std::string>> r;
        // Every kind, each kind alone, and single combinations (negative: its number; past the last none).
        for (int selektor : {0, 1, 2, 3, 4, -1, -2, -5, -7})
            for (int c : {1, 3, 5, 7, 9, 11, 12})
                for (double x : {0.0, 1.3, 2.0, 3.99})
                    for (int modus : {1, 2, 3}) {
                        int k = 0;
                        std::string s;
                        const double w = m.CalcXZ(modus, selektor, "Stab", 2, x + dx, c, 1, 1, &k, &s);
                        r.emplace_back(w, k, s);
                    }
        return r;
    };
    MusterBalken fest, frisch;
    {
        const C1ZadiX::KombinationenFest f(*fest);
        const auto a = suchen(*fest, 0.0);
        ASSERT_EQ(a, suchen(*frisch, 0.0));
        EXPECT_TRUE(std::any_of(a.begin(), a.end(), [](const auto &t) { return std::get<1>(t) != 0; }));
    }
    // Between two spans a combination turns an entry's factor round and reads the load case it left out.
    for (C1ZadiX *m : {&*fest, &*frisch}) {
        const Kombination &alle = m->m_Komb.m_Kombination[3];
        Kombination &c = m->m_Komb.m_Kombination[1];
        c.Lf[1] = alle.Lf[static_cast<size_t>(alle.Anz)];
        c.ga_o[2] = -c.ga_o[2];
    }
    const C1ZadiX::KombinationenFest f(*fest);
    const auto nachher = suchen(*frisch, 1e-4);
    EXPECT_EQ(suchen(*fest, 1e-4), nachher);
    // The search at the same places on a beam as it was, for comparison: the change shows.
    MusterBalken vorher;
    EXPECT_NE(suchen(*vorher, 1e-4), nachher);
}

// The directions of an arrangement kept for the next generators that point the same ways: along the whole member
// and for both selections the lists are those made without any kept value.
TEST(Lastzustaende, GemerkteAnordnungenGebenDieFrischeListe) {
    MusterBalken mit;
    MusterBalken ohne;
    const auto auswahlen = Auswahlen();
    for (int i = 0; i <= 20; ++i) {
        const double x = 0.2 * i;
        for (const C1ZadiX::ZustandsAuswahl &a : auswahlen) {
            const auto gemerkt = mit->GetSchnittgrKombListe(1, x, 1, 1, a);
            plat::SetResultCachesEnabled(false);
            const auto frisch = ohne->GetSchnittgrKombListe(1, x, 1, 1, a);
            plat::SetResultCachesEnabled(true);
            GleicheListen({gemerkt}, {frisch});
        }
    }
}

// However many patterns a combination is kept in order as they come, the list is the same.
TEST(Lastzustaende, MusterInJederReihenfolgeGleich) {
    MusterBalken b;
    const auto auswahlen = Auswahlen();
    const auto frisch = Listen(*b, auswahlen);
    for (const size_t bis : {size_t{0}, size_t{1}, size_t{3}, size_t{1000}}) {
        b->m_nMusterSortiert = bis;
        GleicheListen(Listen(*b, auswahlen), frisch);
    }
}

namespace {

// Load-case values at one point, drawn at random or degenerate: a zero vector, a copy of an earlier load case
// (equal, or parallel in either sense), one that all but vanishes, and one in the plane of two earlier ones; each
// value is a dyadic number so that copies, multiples and sums are exact.
std::vector<CalcStabData> ZufallsWerte(std::mt19937 &zufall, int n) {
    std::uniform_int_distribution<int> art(0, 9), ganz(-64, 64), wahl(0, 1 << 20);
    const auto wert = [&] { return ganz(zufall) / 16.0; };
    std::vector<CalcStabData> v(static_cast<size_t>(n));
    for (size_t l = 0; l < v.size(); ++l) {
        CalcStabData &d = v[l];
        const CalcStabData &a = v[static_cast<size_t>(wahl(zufall)) % std::max<size_t>(l, 1)];
        const CalcStabData &b = v[static_cast<size_t>(wahl(zufall)) % std::max<size_t>(l, 1)];
        const int f = l == 0 ? 9 : art(zufall);
        for (int c = 0; c < 12; ++c) {
            switch (f) {
            case 0:
                d.d[c] = 0.0;
                break;
            case 1:
                d.d[c] = a.d[c];
                break;
            case 2:
                d.d[c] = -2.0 * a.d[c];
                break;
            case 3:
                d.d[c] = 0x1p-50 * wert();
                break;
            case 4:
                d.d[c] = a.d[c] - 0.5 * b.d[c];
                break;
            default:
                d.d[c] = wert();
                break;
            }
        }
    }
    // Now and then a value is 0 for every load case.
    for (int c = 0; c < 12; ++c)
        if (art(zufall) == 0)
            for (CalcStabData &d : v)
                d.d[c] = 0.0;
    return v;
}

} // namespace

// Combinations holding the same load cases, each once, with the same sense of their factor difference share one
// set of patterns per location: the lists are those made afresh for each combination, bit for bit, on random and
// degenerate load-case values (zeros, equal, parallel, all but vanishing, in a plane, a value 0 everywhere). Per
// list the first combination of a class makes the patterns and the others of the class take them: one combination
// that turns one load case round, one that leaves one out, the serviceability one and one naming a load case twice
// each make their own.
TEST(Lastzustaende, GeteilteMusterWieFrische) {
    Balken<C1ZadiX> b(6, 2.0, 20.0, 10.0, 3);
    C1ZadiX &m = *b;
    m.SetEinwirkung(3, 'Q', 1, 2, "w", 0, false, false);
    m.SetLastStrecke(3, 1, 0.0, -2000.0, 5.0, 5.0, "SLY");
    m.CalcTragwerk(2, false, false);
    m.m_nExaktGrenze = 0;
    m.m_nStufen = 1;
    m.m_StufeKombArt = {3, 0, 0, 0, 0};
    const int nLf = m.m_Komb.m_Kombination[1].Anz;
    ASSERT_GE(nLf, 8);
    const auto auswahlen = Auswahlen();
    std::mt19937 zufall(20261214);
    std::uniform_real_distribution<double> faktor(0.2, 1.6);
    std::uniform_int_distribution<int> sinnWahl(0, 5);
    int64_t geteiltErwartet = 0;
    for (int lauf = 0; lauf < 150; ++lauf) {
        SCOPED_TRACE(lauf);
        const int n = 2 + lauf % 7;
        // The load cases held, in some order, and the sense of each one's factor difference.
        std::vector<int> lf(static_cast<size_t>(nLf));
        for (int i = 0; i < nLf; ++i)
            lf[static_cast<size_t>(i)] = i + 1;
        std::shuffle(lf.begin(), lf.end(), zufall);
        lf.resize(static_cast<size_t>(n));
        std::vector<int> sinn;
        for (int i = 0; i < n; ++i)
            sinn.push_back(sinnWahl(zufall) == 0 ? (lauf % 2 == 0 ? 0 : -1) : 1);
        const std::vector<CalcStabData> werte = ZufallsWerte(zufall, n);
        const double x = 0.05 + 0.01 * lauf;
        m.m_StabErg.clear();
        for (int i = 0; i < n; ++i)
            m.m_StabErg.emplace({1, round_to_int(x * 10000.0), lf[static_cast<size_t>(i)], 1, 1},
                                werte[static_cast<size_t>(i)]);
        // Combinations 1 … 4 of one class, each in an order and with factors of its own; 5 turns the first load
        // case round, 6 leaves the last out, 7 is a serviceability one.
        C1Komb &kt = m.m_Komb;
        kt.mKombAnz = 7;
        for (int e = 1; e <= kt.mKombAnz; ++e) {
            Kombination &k = kt.m_Kombination[static_cast<size_t>(e)];
            k.Art = e == 7 ? 3 : 1 + e % 2;
            k.Anz = e == 6 ? n - 1 : n;
            std::vector<int> folge(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i)
                folge[static_cast<size_t>(i)] = i;
            if (e != 6)
                std::shuffle(folge.begin(), folge.end(), zufall);
            for (int j = 1; j <= k.Anz; ++j) {
                const size_t i = static_cast<size_t>(folge[static_cast<size_t>(j - 1)]);
                const int s = e == 5 && i == 0 ? (sinn[i] == 1 ? -1 : 1) : sinn[i];
                k.Lf[static_cast<size_t>(j)] = lf[i];
                k.ksi[static_cast<size_t>(j)] = faktor(zufall);
                k.ga_u[static_cast<size_t>(j)] = faktor(zufall);
                k.ga_o[static_cast<size_t>(j)] = k.ga_u[static_cast<size_t>(j)] + s * faktor(zufall);
            }
        }
        // 8 is 5 with the first load case named once more at the end, in its own sense: the last entry decides.
        Kombination &k8 = kt.m_Kombination[8];
        k8 = kt.m_Kombination[5];
        const size_t j8 = static_cast<size_t>(++k8.Anz);
        k8.Lf[j8] = lf[0];
        k8.ksi[j8] = faktor(zufall);
        k8.ga_u[j8] = faktor(zufall);
        k8.ga_o[j8] = k8.ga_u[j8] + sinn[0] * faktor(zufall);
        kt.mKombAnz = 8;
        geteiltErwartet += 2 * 3;
        const int64_t vorher = m.ZustandsMusterGeteilt();
        std::vector<std::vector<C1ZadiX::Lastzustand>> geteilt, frisch;
        for (const C1ZadiX::ZustandsAuswahl &a : auswahlen)
            geteilt.push_back(m.GetSchnittgrKombListe(1, x, 1, 1, a));
        EXPECT_EQ(m.ZustandsMusterGeteilt() - vorher, 2 * 3);
        plat::SetResultCachesEnabled(false);
        for (const C1ZadiX::ZustandsAuswahl &a : auswahlen)
            frisch.push_back(m.GetSchnittgrKombListe(1, x, 1, 1, a));
        plat::SetResultCachesEnabled(true);
        ASSERT_FALSE(geteilt[0].empty());
        GleicheListen(geteilt, frisch);
        if (::testing::Test::HasFailure())
            break;
    }
    EXPECT_EQ(m.ZustandsMusterGeteilt(), geteiltErwartet);
}

// A list that carries only the components its selection reads: the same states in the same order, each read
// component bit for bit the sum CalcXKomb gives, every other component 0. With the design's selection (N, My, Mz
// and the serviceability kinds' deformations) and the post-run's (Qz, Qy, Mx), at every location, with and
// without the caches.
TEST(Lastzustaende, NurGeleseneKomponentenSindDieVollenSummen) {
    MusterBalken b;
    C1ZadiX &m = *b;
    for (const bool caches : {true, false}) {
        plat::SetResultCachesEnabled(caches);
        for (C1ZadiX::ZustandsAuswahl a : Auswahlen()) {
            // The components read for the ultimate kinds and for the serviceability kinds 3 … 5.
            std::array<bool, 12> gelesen[2]{};
            for (const int c : a.ecken)
                gelesen[0][static_cast<size_t>(c - 1)] = true;
            for (const int c : a.extreme)
                gelesen[0][static_cast<size_t>(c - 1)] = true;
            for (const int c : a.eckenGebrauch)
                gelesen[1][static_cast<size_t>(c - 1)] = true;
            for (const int c : a.extremeGebrauch)
                gelesen[1][static_cast<size_t>(c - 1)] = true;
            for (const double x : kOrte) {
                SCOPED_TRACE(x);
                const auto voll = m.GetSchnittgrKombListe(1, x, 1, 1, a);
                a.nurGelesene = true;
                const auto teile = m.GetSchnittgrKombListe(1, x, 1, 1, a);
                a.nurGelesene = false;
                ASSERT_EQ(teile.size(), voll.size());
                size_t nichtNull = 0;
                for (size_t i = 0; i < voll.size(); ++i) {
                    const C1ZadiX::Lastzustand &t = teile[i];
                    ASSERT_EQ(t.iKomb, voll[i].iKomb) << i;
                    ASSERT_EQ(t.state, voll[i].state) << i;
                    ASSERT_EQ(t.iStufe, voll[i].iStufe) << i;
                    // The sums CalcXKomb gives afresh for the state.
                    double frisch[12];
                    m.m_iStufe = t.iStufe;
                    m.CalcXKomb(t.iKomb, t.state, "STAB", 1, x, 1, 1, frisch);
                    const int art = m.m_Komb.m_Kombination[static_cast<size_t>(t.iKomb)].Art;
                    const std::array<bool, 12> &g = gelesen[art >= 3 && art <= 5 ? 1 : 0];
                    for (size_t c = 0; c < 12; ++c) {
                        const double soll = g[c] ? frisch[c] : 0.0;
                        EXPECT_EQ(std::memcmp(&t.w[c], &soll, sizeof soll), 0) << i << " " << c;
                        EXPECT_EQ(std::memcmp(&voll[i].w[c], &frisch[c], sizeof soll), 0) << i << " " << c;
                        nichtNull += g[c] && soll != 0.0 ? 1 : 0;
                    }
                }
                EXPECT_GT(nichtNull, voll.size());
            }
        }
    }
    plat::SetResultCachesEnabled(true);
}

// Sums asked at points that keep none, or only some, of the combination's load cases, with and without the caches:
// each is the entry-by-entry sum of the load cases' values, for a state text and for the modes max, min and extrem.
// Two rounds over more points than the model keeps: the second finds each point gone and reads it afresh.
TEST(Lastzustaende, SummeAnPunktenOhneAlleLastfaelleWieEintragFuerEintrag) {
    for (const bool caches : {true, false}) {
        SCOPED_TRACE(caches);
        plat::SetResultCachesEnabled(caches);
        MusterBalken b;
        C1ZadiX &m = *b;
        size_t verglichen = 0;
        for (int runde = 0; runde < 2; ++runde) {
            for (int r = 0; r < 40; ++r) {
                const double x = 0.7 + 0.07 * r;
                // Every other point has kept the load cases of combination 1 before (all but one of the others').
                if (r % 2 == 1) {
                    double w[12];
                    m.CalcXKomb(1, "max", "STAB", 1, x, 1, 1, w);
                }
                const int e = 2 + (r + runde) % 4;
                const Kombination &k = m.m_Komb.m_Kombination[static_cast<size_t>(e)];
                std::string text(80, '0');
                for (int i = 1; i <= k.Anz; ++i)
                    text[static_cast<size_t>(k.Lf[static_cast<size_t>(i)])] = (r + i) % 3 == 0 ? '0' : '1';
                // Each kind is asked first at some points.
                const std::string arten[] = {text, "max", "min", "extrem"};
                for (int a = 0; a < 4; ++a) {
                    const std::string &modus = arten[(a + r / 2) % 4];
                    double ist[12];
                    m.CalcXKomb(e, modus, "STAB", 1, x, 1, 1, ist);
                    double soll[12] = {};
                    double pos[12] = {};
                    double neg[12] = {};
                    for (int i = 1; i <= k.Anz; ++i) {
                        const size_t j = static_cast<size_t>(i);
                        const int lf = k.Lf[j];
                        const double oben = k.ksi[j] * k.ga_o[j];
                        const double faktor =
                            modus.size() == 80 && text[static_cast<size_t>(lf)] == '0' ? k.ksi[j] * k.ga_u[j] : oben;
                        for (int c = 0; c < 12; ++c) {
                            const double v = m.CalcStab(1, lf, x, c + 1, 1, 1);
                            ASSERT_LT(std::fabs(v), 1e20);
                            soll[c] += v * faktor;
                            if (v >= 0.0)
                                pos[c] += v * oben;
                            if (v <= 0.0)
                                neg[c] += v * oben;
                        }
                    }
                    for (int c = 0; c < 12; ++c) {
                        if (modus == "max")
                            soll[c] = pos[c];
                        else if (modus == "min")
                            soll[c] = neg[c];
                        else if (modus == "extrem")
                            soll[c] = std::fabs(pos[c]) > std::fabs(neg[c]) ? pos[c] : neg[c];
                        EXPECT_EQ(std::memcmp(&ist[c], &soll[c], sizeof soll[c]), 0)
                            << runde << " " << r << " " << modus << " " << c << ": " << ist[c] << " " << soll[c];
                    }
                    ++verglichen;
                }
            }
        }
        EXPECT_EQ(verglichen, 320u);
    }
    plat::SetResultCachesEnabled(true);
}

// What the lists keep of each combination from the lists before is taken only while the combination is as it was:
// after each change in place (factors, order, count, kind, a load case named twice) the lists are those made
// without the caches, bit for bit. Only the components read are summed: the point's kept full sums would still
// be those of the combination before.
TEST(Lastzustaende, BehalteneKombinationenWieFrische) {
    auto auswahlen = Auswahlen();
    for (C1ZadiX::ZustandsAuswahl &a : auswahlen)
        a.nurGelesene = true;
    const std::vector<std::function<void(Kombination &)>> aenderungen = {
        [](Kombination &c) { c.ksi[2] *= 1.5; },   [](Kombination &c) { std::swap(c.ga_o[1], c.ga_u[1]); },
        [](Kombination &c) { c.ga_o[3] += 0.25; }, [](Kombination &c) { std::swap(c.Lf[1], c.Lf[2]); },
        [](Kombination &c) { --c.Anz; },           [](Kombination &c) { ++c.Anz; },
        [](Kombination &c) { c.Art = 3; },         [](Kombination &c) { c.Art = 2; },
        [](Kombination &c) { c.KLED = 3; },        [](Kombination &c) { c.Lf[static_cast<size_t>(c.Anz)] = c.Lf[1]; },
    };
    MusterBalken b;
    C1ZadiX &m = *b;
    Listen(m, auswahlen);
    for (size_t a = 0; a < aenderungen.size(); ++a) {
        SCOPED_TRACE(a);
        for (const size_t e : {size_t{1}, size_t{4}})
            aenderungen[a](m.m_Komb.m_Kombination[e]);
        const auto behalten = Listen(m, auswahlen);
        plat::SetResultCachesEnabled(false);
        const auto frisch = Listen(m, auswahlen);
        plat::SetResultCachesEnabled(true);
        ASSERT_FALSE(frisch[0].empty());
        GleicheListen(behalten, frisch);
        GleicheListen(Listen(m, auswahlen), frisch);
        if (::testing::Test::HasFailure())
            break;
    }
}

namespace {

// Ultimate combinations over four actions that bend about both axes and one that twists: copies of the first whose
// variable entries take other factors. Smaller factors draw a combination into the outline of the first, where its
// states on the edges from the point of the permanent loads alone still reach the outline; the same factors repeat
// its points; a larger one widens it; one copy is accidental; one twists more, its moments inside the outline.
struct InnenBalken : Balken<C1ZadiX> {
    InnenBalken() : Balken<C1ZadiX>(3, 4.0, 20.0, 10.0, 3) {
        C1ZadiX &m = *modell;
        m.SetEinwirkung(3, 'Q', 1, 2, "w", 0, false, false);
        m.SetLastStrecke(3, 1, 0.0, -2000.0, 5.0, 5.0, "SLY");
        m.SetEinwirkung(4, 'Q', 1, 2, "s", 0, false, false);
        m.SetLastStrecke(4, 1, 1.0, 6.0, 7.0, 2.0, "SLZ");
        m.SetLastStrecke(4, 1, 4.0, 4.0, -3.0, 3.0, "SLY");
        m.SetEinwirkung(5, 'Q', 1, 2, "t", 0, false, false);
        m.SetLastStrecke(5, 1, 0.0, -2000.0, 2.0, 2.0, "MLX");
        m.CalcTragwerk(2, false, false);
        C1Komb &k = m.m_Komb;
        const Kombination basis = k.m_Kombination[1];
        const struct {
            int art;
            double faktor, torsion; // of the variable entries' unfavourable factor, of the twisting one's
        } kopien[] = {{1, 1.0, 1.0}, {1, 0.5, 0.5}, {1, 0.8, 0.8}, {1, 1.0, 1.0}, {2, 0.7, 0.7},
                      {1, 0.3, 0.3}, {1, 0.5, 1.6}, {1, 1.2, 1.2}, {6, 0.6, 0.6}, {1, 0.9, 0.9}};
        size_t e = 0;
        for (const auto &c : kopien) {
            Kombination &z = k.m_Kombination[++e];
            z = basis;
            z.Art = c.art;
            for (int j = 1; j <= z.Anz; ++j) {
                const size_t i = static_cast<size_t>(j);
                double w[12];
                m.LastfallWerteAmStab(1, z.Lf[i], 2.0, w);
                if (z.ga_u[i] == 0.0)
                    z.ga_o[i] *= w[10] == 0.0 && w[11] == 0.0 && w[9] != 0.0 ? c.torsion : c.faktor;
            }
        }
        k.mKombAnz = static_cast<int>(e);
        m.m_nExaktGrenze = 0;
    }
};

// The key the walk notes a state by.
struct Schluessel : C1ZadiX {
    using C1ZadiX::ZustandsSchluessel;
};

// The states of the ultimate kinds the bending choice picks (the free polygon or each axis apart), by combination
// and text, and the extremes of their six forces.
std::vector<std::string> Gewaehlt(const C1ZadiX &m, const std::vector<C1ZadiX::Lastzustand> &l, bool polygon) {
    std::vector<OrtZustand> z;
    std::vector<char> aussergewoehnlich;
    std::vector<const C1ZadiX::Lastzustand *> nr;
    for (const C1ZadiX::Lastzustand &s : l) {
        const int art = m.m_Komb.m_Kombination[static_cast<size_t>(s.iKomb)].Art;
        if (art != 1 && art != 2 && art != 6)
            continue;
        OrtZustand &f = z.emplace_back();
        f.N = s.w[6];
        f.My = s.w[10];
        f.Mz = s.w[11];
        aussergewoehnlich.push_back(art == 2);
        nr.push_back(&s);
    }
    std::vector<std::string> r;
    for (const size_t i : C1Stab::MassgebendeZustaende(z, aussergewoehnlich, polygon))
        r.push_back(std::to_string(nr[i]->iKomb) + " " + nr[i]->state);
    return r;
}

std::array<double, 12> Extreme(const C1ZadiX &m, const std::vector<C1ZadiX::Lastzustand> &l) {
    std::array<double, 12> e;
    for (size_t c = 0; c < 6; ++c) {
        e[c] = -std::numeric_limits<double>::infinity();
        e[6 + c] = std::numeric_limits<double>::infinity();
    }
    for (const C1ZadiX::Lastzustand &s : l) {
        const int art = m.m_Komb.m_Kombination[static_cast<size_t>(s.iKomb)].Art;
        if (art == 1 || art == 2 || art == 6)
            for (size_t c = 0; c < 6; ++c) {
                e[c] = std::max(e[c], s.w[6 + c]);
                e[6 + c] = std::min(e[6 + c], s.w[6 + c]);
            }
    }
    return e;
}

// Per force N … Mz, the most any ultimate combination's patterns take as 0 at x (the entries whose values differ
// by at most a milliardth of the largest, summed): the extremes of a list may fall short of the whole list's by that.
std::array<double, 6> Rauschen(C1ZadiX &m, double x) {
    std::vector<std::array<double, 12>> werte(C1Komb::kLastfaelle);
    std::vector<unsigned char> da(C1Komb::kLastfaelle, 0);
    std::array<double, 6> r{};
    for (int e = 1; e <= m.m_Komb.mKombAnz; ++e) {
        const Kombination &k = m.m_Komb.m_Kombination[static_cast<size_t>(e)];
        if (k.Art != 1 && k.Art != 2 && k.Art != 6)
            continue;
        for (int i = 1; i <= k.Anz; ++i) {
            const size_t lf = static_cast<size_t>(k.Lf[static_cast<size_t>(i)]);
            if (!da[lf])
                m.LastfallWerteAmStab(1, k.Lf[static_cast<size_t>(i)], x, werte[lf].data());
            da[lf] = 1;
        }
        ZustandsSummen s;
        if (!s.Vorbereiten(k, werte.data()->data(), da.data(), da.size(), nullptr, 0, 12))
            continue;
        double null[12];
        s.Vernachlaessigt(null);
        for (size_t c = 0; c < 6; ++c)
            r[c] = std::max(r[c], null[6 + c]);
    }
    return r;
}

// The extremes of two lists (Extreme) alike but for the forces' noise.
void ExtremeWie(const std::array<double, 12> &kurz, const std::array<double, 12> &voll,
                const std::array<double, 6> &rauschen) {
    for (size_t c = 0; c < 12; ++c)
        if (kurz[c] != voll[c]) {
            EXPECT_NEAR(kurz[c], voll[c], rauschen[c % 6]) << "force " << c % 6 << (c < 6 ? " max" : " min");
        }
}

} // namespace

// The list that leaves out the states that cannot govern is the whole list without them, in order and bit for bit;
// the walk learns their keys and whether the last state was one of them. The bending choice and the extremes of the
// forces are those of the whole list (but for the noise the patterns take as 0: a state past a kept range by no
// more sets no extreme), at every location, with the free polygon or each axis apart.
TEST(Lastzustaende, AusgelasseneZustaendeAendernDieWahlNicht) {
    InnenBalken b;
    C1ZadiX &m = *b;
    size_t gesamt = 0, ganz = 0;
    for (const bool polygon : {true, false})
        for (const double x : {0.3, 0.7, 2.0, 3.6, 4.0, 5.1, 6.0, 8.8, 11.9}) {
            SCOPED_TRACE(std::to_string(x) + (polygon ? " polygon" : ""));
            C1ZadiX::ZustandsAuswahl a;
            std::vector<C1ZadiX::Lastzustand> voll, kurz;
            m.GetSchnittgrKombListe(1, x, 1, 1, a, voll);
            C1ZadiX::InnenAuslassen innen;
            innen.polygon = polygon;
            a.innen = &innen;
            m.GetSchnittgrKombListe(1, x, 1, 1, a, kurz);
            std::vector<std::array<uint64_t, 2>> weg;
            size_t j = 0;
            bool zuletztWeg = false;
            for (const C1ZadiX::Lastzustand &z : voll) {
                const bool gleich = j < kurz.size() && kurz[j].iKomb == z.iKomb && kurz[j].state == z.state &&
                                    kurz[j].iStufe == z.iStufe;
                if (gleich) {
                    EXPECT_EQ(std::memcmp(kurz[j].w.data(), z.w.data(), sizeof z.w), 0);
                    ++j;
                } else {
                    std::array<uint64_t, 2> key{};
                    ASSERT_TRUE(Schluessel::ZustandsSchluessel(
                        z.iKomb, m.m_Komb.m_Kombination[static_cast<size_t>(z.iKomb)], z.state, key));
                    weg.push_back(key);
                }
                zuletztWeg = !gleich;
            }
            EXPECT_EQ(j, kurz.size());
            std::vector<std::array<uint64_t, 2>> notiert = innen.schluessel;
            std::sort(weg.begin(), weg.end());
            std::sort(notiert.begin(), notiert.end());
            EXPECT_EQ(notiert, weg);
            EXPECT_EQ(static_cast<size_t>(innen.ausgelassen), weg.size());
            EXPECT_EQ(innen.zuletzt, zuletztWeg);
            EXPECT_EQ(Gewaehlt(m, kurz, polygon), Gewaehlt(m, voll, polygon));
            ExtremeWie(Extreme(m, kurz), Extreme(m, voll), Rauschen(m, x));
            gesamt += weg.size();
            ganz += voll.size();
        }
    // Most states are left out, not all.
    EXPECT_GT(gesamt, ganz / 3);
    EXPECT_LT(gesamt, ganz);
}

// Permanent loads that bend about both axes, four variable actions that bend against each other in pairs (so that
// the point of the permanent loads alone lies inside the outline of the first combination) and one that twists.
// Copies of the first whose variable entries take smaller factors lie inside that outline, all their states but
// those near the permanent point by a wide margin; an equal copy repeats its points, a larger one widens the
// outline. Of the smaller copies one twists more than any state before, and in one the first variable action alone
// reaches past the outline.
struct GanzInnenBalken : Balken<C1ZadiX> {
    GanzInnenBalken() : Balken<C1ZadiX>(3, 4.0, 20.0, 0.0, 3) {
        C1ZadiX &m = *modell;
        m.SetLastStrecke(1, 1, 0.0, -2000.0, 8.0, 8.0, "SLY");
        const struct {
            double q;
            const char *art;
        } variable[] = {{5.0, "SLZ"}, {-5.0, "SLZ"}, {3.0, "SLY"}, {-3.0, "SLY"}, {-2000.0, "MLX"}};
        int nr = 2;
        for (const auto &v : variable) {
            m.SetEinwirkung(nr, 'Q', 1, 2, "q", 0, false, false);
            if (v.q == -2000.0)
                m.SetLastStrecke(nr, 1, 0.0, -2000.0, 2.0, 2.0, v.art);
            else
                m.SetLastStrecke(nr, 1, 0.0, -2000.0, v.q, v.q, v.art);
            ++nr;
        }
        m.CalcTragwerk(2, false, false);
        C1Komb &k = m.m_Komb;
        const Kombination basis = k.m_Kombination[1];
        const struct {
            double faktor, torsion,
                erste; // of the variable entries' unfavourable factor, the twisting one's, the first's
        } kopien[] = {{1.0, 1.0, 1.0}, {0.5, 0.5, 0.5}, {0.8, 0.8, 0.8}, {1.0, 1.0, 1.0},
                      {0.3, 1.6, 0.3}, {0.3, 0.3, 1.6}, {1.2, 1.2, 1.2}, {0.6, 0.6, 0.6}};
        size_t e = 0;
        for (const auto &c : kopien) {
            Kombination &z = k.m_Kombination[++e];
            z = basis;
            z.Art = 1;
            bool erste = true;
            for (int j = 1; j <= z.Anz; ++j) {
                const size_t i = static_cast<size_t>(j);
                if (z.ga_u[i] != 0.0)
                    continue;
                double w[12];
                m.LastfallWerteAmStab(1, z.Lf[i], 2.0, w);
                const bool torsion = w[10] == 0.0 && w[11] == 0.0 && w[9] != 0.0;
                z.ga_o[i] *= torsion ? c.torsion : erste ? c.erste : c.faktor;
                erste = erste && torsion;
            }
        }
        k.mKombAnz = static_cast<int>(e);
        m.m_nExaktGrenze = 0;
    }
};

namespace {

// Two lists at x, each with its own InnenAuslassen (as the caller set them apart) that read the components and compare
// the moments alike and are given the same states first.
void ZweiListen(C1ZadiX &m, double x, bool gelesene, bool polygon, bool gefaltet,
                const std::vector<C1ZadiX::InnenAuslassen::Saat> &saat, C1ZadiX::InnenAuslassen (&innen)[2],
                std::vector<C1ZadiX::Lastzustand> (&liste)[2]) {
    for (size_t i = 0; i < 2; ++i) {
        C1ZadiX::ZustandsAuswahl a;
        a.nurGelesene = gelesene;
        innen[i].polygon = polygon;
        innen[i].gefaltet = gefaltet;
        innen[i].saat = saat;
        a.innen = &innen[i];
        m.GetSchnittgrKombListe(1, x, 1, 1, a, liste[i]);
    }
}

} // namespace

// A combination left out whole, from the bounds of its sums, leaves the list as the states left out one by one
// leave it: the same states, keys, count and last state, at points where the copies with smaller factors lie inside
// the outline and where they reach it.
TEST(Lastzustaende, GanzAusgelasseneKombinationenWieEinzeln) {
    InnenBalken b;
    GanzInnenBalken c;
    int ganz = 0, gefaltetGanz = 0;
    for (C1ZadiX *modell : {&*b, &*c})
        for (const bool gelesene : {true, false})
            for (const int art : {0, 1, 2}) {
                // The free polygon, each axis apart, and by the magnitudes with the kept states of the location
                // before given.
                const bool polygon = art != 1, gefaltet = art == 2;
                std::vector<C1ZadiX::InnenAuslassen::Saat> saat;
                for (const double x : {0.0, 0.3, 0.7, 2.0, 3.6, 4.0, 5.1, 6.0, 8.8, 11.9, 12.0}) {
                    SCOPED_TRACE(std::to_string(x) + (polygon ? " polygon" : "") + (gefaltet ? " folded" : "") +
                                 (gelesene ? " read only" : ""));
                    std::vector<C1ZadiX::Lastzustand> liste[2];
                    C1ZadiX::InnenAuslassen innen[2];
                    for (size_t i = 0; i < 2; ++i)
                        innen[i].ganzeKombinationen = i == 1;
                    ZweiListen(*modell, x, gelesene, polygon, gefaltet, saat, innen, liste);
                    saat = innen[1].saat;
                    EXPECT_EQ(innen[0].ganzAusgelassen, 0);
                    (gefaltet ? gefaltetGanz : ganz) += innen[1].ganzAusgelassen;
                    ASSERT_EQ(liste[1].size(), liste[0].size());
                    for (size_t j = 0; j < liste[0].size(); ++j) {
                        const C1ZadiX::Lastzustand &z = liste[0][j], &y = liste[1][j];
                        EXPECT_EQ(y.iKomb, z.iKomb);
                        EXPECT_EQ(y.iStufe, z.iStufe);
                        EXPECT_EQ(y.state, z.state);
                        EXPECT_EQ(std::memcmp(y.w.data(), z.w.data(), sizeof z.w), 0);
                    }
                    EXPECT_EQ(innen[1].schluessel, innen[0].schluessel);
                    EXPECT_EQ(innen[1].stellen, innen[0].stellen);
                    EXPECT_EQ(innen[1].ausgelassen, innen[0].ausgelassen);
                    EXPECT_EQ(innen[1].zuletzt, innen[0].zuletzt);
                }
            }
    EXPECT_GT(ganz, 0);
    EXPECT_GT(gefaltetGanz, 0);
}

TEST(Lastzustaende, NotizFindetJedenSchluesselUndKeinenAnderen) {
    // A location's notes against the sorted keys themselves: keys of one combination a few bits apart, new
    // combinations, a second word that grows by 2^63 or more, the largest words and a key met twice.
    std::vector<std::array<uint64_t, 2>> keys = {{uint64_t{3} << 32, 0},
                                                 {uint64_t{3} << 32, 1},
                                                 {uint64_t{3} << 32, 5},
                                                 {uint64_t{3} << 32, 5},
                                                 {uint64_t{3} << 32, uint64_t{1} << 63 | 7},
                                                 {(uint64_t{3} << 32) | 1, 2},
                                                 {uint64_t{1499} << 32, 0},
                                                 {uint64_t{1499} << 32, ~uint64_t{0}},
                                                 {~uint64_t{0}, ~uint64_t{0}}};
    std::mt19937_64 rng(7);
    for (int i = 0; i < 2000; ++i)
        keys.push_back({static_cast<uint64_t>(rng() % 40) << 32, rng() % (uint64_t{1} << 15)});
    std::sort(keys.begin(), keys.end());
    std::vector<uint8_t> notiz;
    std::vector<C1ZadiX::NotizMarke> marken;
    C1ZadiX::NotizSchreiben(keys, notiz, &marken);
    EXPECT_LT(notiz.size(), 4 * keys.size()) << "a few bytes a key";
    EXPECT_EQ(marken.size(), (keys.size() - 1) / C1ZadiX::kNotizMarke);
    // Read from the start and from the marks, the answers are the same.
    const std::array<const std::vector<C1ZadiX::NotizMarke> *, 2> lesarten = {nullptr, &marken};
    for (const auto *m : lesarten) {
        for (const auto &k : keys)
            ASSERT_TRUE(C1ZadiX::NotizHat(notiz, k, m)) << k[0] << " " << k[1];
        for (int i = 0; i < 2000; ++i) {
            const std::array<uint64_t, 2> k{static_cast<uint64_t>(rng() % 45) << 32, rng() % (uint64_t{1} << 16)};
            EXPECT_EQ(C1ZadiX::NotizHat(notiz, k, m), std::binary_search(keys.begin(), keys.end(), k));
        }
    }
    EXPECT_FALSE(C1ZadiX::NotizHat(notiz, {uint64_t{3} << 32, 2}));
    std::vector<uint8_t> leer;
    C1ZadiX::NotizSchreiben({}, leer);
    EXPECT_FALSE(C1ZadiX::NotizHat(leer, {0, 0}));
    // A cut note answers no for what it lost, and reads nothing past its end.
    notiz.resize(notiz.size() / 2);
    EXPECT_FALSE(C1ZadiX::NotizHat(notiz, {~uint64_t{0}, ~uint64_t{0}}));
}

TEST(Lastzustaende, NachlaufListeGibtJedenTextWieDieListeIhnSchreibt) {
    // The post-run's list keeps a state left out as its pattern: its text must be the one the walk names that
    // pattern by (ZustandsTextIn, sub-combination pattern + 1), also where a load case is named twice (the last entry
    // decides) and past 64 entries (the key of the text gives the pattern back).
    std::mt19937_64 rng(11);
    struct Fall {
        int anz;
        bool doppelt;
    };
    for (const Fall f : {Fall{1, false}, Fall{12, false}, Fall{12, true}, Fall{62, false}, Fall{70, false}}) {
        Kombination k;
        k.Anz = f.anz;
        std::vector<int> lf(80);
        for (int i = 0; i < 80; ++i)
            lf[static_cast<size_t>(i)] = i;
        std::shuffle(lf.begin(), lf.end(), rng);
        for (int i = 1; i <= k.Anz; ++i)
            k.Lf[static_cast<size_t>(i)] = lf[static_cast<size_t>(i - 1)];
        if (f.doppelt)
            k.Lf[static_cast<size_t>(k.Anz)] = k.Lf[1];
        C1ZadiX::NachlaufListe liste;
        std::vector<std::array<uint64_t, 2>> muster;
        for (int r = 0; r < 40; ++r) {
            const uint64_t lo = f.anz >= 64 ? rng() : rng() & ((uint64_t{1} << f.anz) - 1);
            const uint64_t hi = f.anz > 64 ? rng() & ((uint64_t{1} << (f.anz - 64)) - 1) : 0;
            muster.push_back({hi, lo});
            liste.DazuMuster(r + 1, k, muster.back());
        }
        ASSERT_EQ(liste.Anzahl(), muster.size());
        std::string text;
        for (size_t r = 0; r < muster.size(); ++r) {
            EXPECT_EQ(liste.Komb(r), static_cast<int>(r) + 1);
            liste.Text(r, text);
            if (f.anz < 63) {
                EXPECT_EQ(text, C1ZadiX::ZustandsText(k, static_cast<int64_t>(muster[r][1]) + 1)) << f.anz;
            } else {
                // Each load case once: entry i favourable ('0') where bit Anz − i is set, no other load case named.
                ASSERT_EQ(text.size(), 80u);
                EXPECT_EQ(static_cast<int>(std::count(text.begin(), text.end(), '0') +
                                           std::count(text.begin(), text.end(), '1')),
                          80);
                int eins = 0;
                for (int i = 1; i <= k.Anz; ++i) {
                    const int p = k.Anz - i;
                    const bool guenstig = (muster[r][p < 64 ? 1 : 0] >> (p % 64) & 1) != 0;
                    EXPECT_EQ(text[static_cast<size_t>(k.Lf[static_cast<size_t>(i)])], guenstig ? '0' : '1');
                    eins += !guenstig;
                }
                EXPECT_EQ(std::count(text.begin(), text.end(), '1'), eins);
            }
        }
    }
    // Runs of two combinations in turn, and a combination changed in place once the list was emptied: each state
    // takes the entries of its own combination as they stand.
    {
        Kombination a, b;
        a.Anz = 3;
        b.Anz = 3;
        for (int i = 1; i <= 3; ++i) {
            a.Lf[static_cast<size_t>(i)] = i;
            b.Lf[static_cast<size_t>(i)] = 10 + i;
        }
        C1ZadiX::NachlaufListe liste;
        const std::array<uint64_t, 2> muster[] = {{0, 0b001}, {0, 0b110}, {0, 0b011}};
        const std::pair<const Kombination *, int> folge[] = {{&a, 1}, {&a, 1}, {&b, 2}, {&b, 2}, {&a, 1}};
        std::vector<std::string> soll;
        for (size_t j = 0; j < std::size(folge); ++j) {
            const auto &[k, nr] = folge[j];
            const std::array<uint64_t, 2> &m = muster[j % std::size(muster)];
            liste.DazuMuster(nr, *k, m);
            soll.push_back(C1ZadiX::ZustandsText(*k, static_cast<int64_t>(m[1]) + 1));
        }
        std::string text;
        for (size_t j = 0; j < soll.size(); ++j) {
            liste.Text(j, text);
            EXPECT_EQ(text, soll[j]) << j;
        }
        liste.Leeren();
        a.Lf[2] = 30;
        liste.DazuMuster(1, a, muster[0]);
        liste.Text(0, text);
        EXPECT_EQ(text, C1ZadiX::ZustandsText(a, 2));
        EXPECT_EQ(text[30], '1');
        EXPECT_EQ(text[2], '0');
    }
    // A state the walk kept keeps its text, also one of other characters or length.
    C1ZadiX::NachlaufListe liste;
    const std::string eins = std::string(40, '1') + std::string(40, '0');
    const std::string zwei = "1020" + std::string(76, '0');
    const std::string kurz = "1101";
    for (const std::string *t : {&eins, &zwei, &kurz})
        liste.Dazu(7, *t);
    std::string text;
    for (size_t i = 0; i < 3; ++i) {
        liste.Text(i, text);
        const std::array<const std::string *, 3> texte = {&eins, &zwei, &kurz};
        EXPECT_EQ(text, *texte[i]);
        EXPECT_EQ(liste.Komb(i), 7);
    }
}

namespace {

// Whether q lies within the convex outline of the points, with the origin and the points' feet on the axes (the
// region a resistance alike about both axes holds, by magnitudes), up to tol: every edge of that outline joins two
// of the points, so q lies within it when no line through two of them has q further out than all of them.
bool ImGefaltetenUmriss(std::vector<std::array<double, 2>> p, const std::array<double, 2> &q, double tol) {
    double my = 0.0, mz = 0.0;
    for (const auto &a : p) {
        my = std::max(my, a[0]);
        mz = std::max(mz, a[1]);
    }
    p.push_back({0.0, 0.0});
    p.push_back({my, 0.0});
    p.push_back({0.0, mz});
    for (const auto &a : p)
        for (const auto &b : p) {
            const double l = std::hypot(b[0] - a[0], b[1] - a[1]);
            if (!(l > 0.0))
                continue;
            const double uy = (b[1] - a[1]) / l, uz = (a[0] - b[0]) / l;
            double weite = -std::numeric_limits<double>::infinity();
            for (const auto &c : p)
                weite = std::max(weite, uy * c[0] + uz * c[1]);
            if (uy * q[0] + uz * q[1] > weite + tol)
                return false;
        }
    return true;
}

} // namespace

// By the magnitudes of the moments, with the states the list before kept given first, the list leaves out only
// states its kept ones hold: the kept ones are the whole list's in order and bit for bit, every state left out lies
// within the outline of the kept ones' magnitudes and within their range of each force, and the ranges are the
// whole list's, each but for the noise the patterns take as 0. Walked along the beam, back, and from a location far
// off.
TEST(Lastzustaende, GefalteteListeLaesstNurAusWasDieBehaltenenHalten) {
    InnenBalken b;
    GanzInnenBalken c;
    const std::vector<double> hin = {0.0, 0.3, 0.7, 2.0, 3.6, 4.0, 5.1, 6.0, 8.8, 11.9, 12.0};
    const std::vector<double> zurueck(hin.rbegin(), hin.rend());
    const std::vector<double> fern = {6.0, 0.0, 11.9, 0.3};
    size_t weg = 0, gegeben = 0;
    for (C1ZadiX *modell : {&*b, &*c})
        for (const std::vector<double> *xs : {&hin, &zurueck, &fern}) {
            C1ZadiX::InnenAuslassen innen;
            innen.polygon = true;
            innen.gefaltet = true;
            for (const double x : *xs) {
                SCOPED_TRACE(std::to_string(x));
                gegeben += innen.saat.size();
                C1ZadiX::ZustandsAuswahl a;
                a.nurGelesene = true;
                std::vector<C1ZadiX::Lastzustand> voll, kurz;
                modell->GetSchnittgrKombListe(1, x, 1, 1, a, voll);
                a.innen = &innen;
                modell->GetSchnittgrKombListe(1, x, 1, 1, a, kurz);
                std::vector<std::array<double, 2>> punkte;
                const std::array<double, 6> rauschen = Rauschen(*modell, x);
                std::array<double, 6> lo, hi;
                lo.fill(std::numeric_limits<double>::infinity());
                hi.fill(-std::numeric_limits<double>::infinity());
                const auto tragend = [&](const C1ZadiX::Lastzustand &z) {
                    const int art = modell->m_Komb.m_Kombination[static_cast<size_t>(z.iKomb)].Art;
                    return art == 1 || art == 2 || art == 6;
                };
                for (const C1ZadiX::Lastzustand &z : kurz)
                    if (tragend(z)) {
                        punkte.push_back({std::fabs(z.w[10]), std::fabs(z.w[11])});
                        for (size_t f = 0; f < 6; ++f) {
                            lo[f] = std::min(lo[f], z.w[6 + f]);
                            hi[f] = std::max(hi[f], z.w[6 + f]);
                        }
                    }
                double groesse = 0.0;
                for (const auto &p : punkte)
                    groesse = std::max({groesse, p[0], p[1]});
                size_t j = 0;
                for (const C1ZadiX::Lastzustand &z : voll) {
                    if (j < kurz.size() && kurz[j].iKomb == z.iKomb && kurz[j].state == z.state &&
                        kurz[j].iStufe == z.iStufe) {
                        EXPECT_EQ(std::memcmp(kurz[j].w.data(), z.w.data(), sizeof z.w), 0);
                        ++j;
                        continue;
                    }
                    ++weg;
                    ASSERT_TRUE(tragend(z));
                    for (size_t f = 0; f < 6; ++f) {
                        EXPECT_GE(z.w[6 + f], lo[f] - rauschen[f]);
                        EXPECT_LE(z.w[6 + f], hi[f] + rauschen[f]);
                    }
                    EXPECT_TRUE(ImGefaltetenUmriss(punkte, {std::fabs(z.w[10]), std::fabs(z.w[11])}, 1e-9 * groesse))
                        << z.iKomb << " " << z.state;
                }
                EXPECT_EQ(j, kurz.size());
                EXPECT_EQ(static_cast<size_t>(innen.ausgelassen) + kurz.size(), voll.size());
                ExtremeWie(Extreme(*modell, kurz), Extreme(*modell, voll), rauschen);
            }
        }
    EXPECT_GT(weg, 0u);
    EXPECT_GT(gegeben, 0u);
}

namespace {

// The class patterns a list kept and the question whether a key is a state of a combination noted by its class.
struct KlassenZugang : C1ZadiX {
    static const std::vector<std::array<uint64_t, 2>> &Masken(const C1ZadiX &m) {
        return m.*(&KlassenZugang::m_KlassenMasken);
    }
    static std::vector<std::array<uint64_t, 2>> &MaskenAendern(C1ZadiX &m) {
        return m.*(&KlassenZugang::m_KlassenMasken);
    }
    static bool Hat(const C1ZadiX &m, const std::vector<std::array<uint64_t, 3>> &klassen,
                    const std::vector<std::array<uint64_t, 2>> &masken, const std::array<uint64_t, 2> &key) {
        bool (C1ZadiX::*f)(const std::vector<std::array<uint64_t, 3>> &, const std::vector<std::array<uint64_t, 2>> &,
                           const std::array<uint64_t, 2> &) const = &KlassenZugang::KlasseHat;
        return (m.*f)(klassen, masken, key);
    }
    using Ort = C1ZadiX::LinienOrt;
    static void Notieren(const C1ZadiX &m, Ort &o, const std::vector<std::array<uint64_t, 3>> &klassen) {
        (m.*(&KlassenZugang::KlassenNotieren))(o, klassen);
    }
    static bool HatOrt(const C1ZadiX &m, const Ort &o, const std::array<uint64_t, 2> &key) {
        bool (C1ZadiX::*f)(const Ort &, const std::array<uint64_t, 2> &) const = &KlassenZugang::KlasseHat;
        return (m.*f)(o, key);
    }
};

} // namespace

// A combination left out whole that is noted by its class stands for the same keys it would have written: for every
// key of the whole list's ultimate states, and for each of them with one bit of its pattern turned, the keys written
// and the classes noted answer alike, the list and its count are the same, and some combinations are noted so.
TEST(Lastzustaende, NachKlasseNotierteKombinationenGebenIhreSchluessel) {
    InnenBalken b;
    GanzInnenBalken c;
    size_t notiert = 0;
    for (C1ZadiX *modell : {&*b, &*c})
        for (const bool gefaltet : {false, true}) {
            std::vector<C1ZadiX::InnenAuslassen::Saat> saat;
            for (const double x : {0.0, 0.3, 0.7, 2.0, 3.6, 4.0, 5.1, 6.0, 8.8, 11.9, 12.0}) {
                SCOPED_TRACE(std::to_string(x) + (gefaltet ? " folded" : ""));
                std::vector<C1ZadiX::Lastzustand> voll, liste[2];
                C1ZadiX::ZustandsAuswahl a;
                modell->GetSchnittgrKombListe(1, x, 1, 1, a, voll);
                C1ZadiX::InnenAuslassen innen[2];
                for (size_t i = 0; i < 2; ++i)
                    innen[i].nachKlasse = i == 1;
                ZweiListen(*modell, x, false, true, gefaltet, saat, innen, liste);
                const std::vector<std::array<uint64_t, 2>> masken = KlassenZugang::Masken(*modell);
                saat = innen[1].saat;
                EXPECT_TRUE(innen[0].klassen.empty());
                notiert += innen[1].klassen.size();
                ASSERT_EQ(liste[1].size(), liste[0].size());
                for (size_t j = 0; j < liste[0].size(); ++j)
                    EXPECT_EQ(liste[1][j].state, liste[0][j].state);
                EXPECT_EQ(innen[1].ausgelassen, innen[0].ausgelassen);
                EXPECT_EQ(innen[1].zuletzt, innen[0].zuletzt);
                KlassenZugang::Ort orte[2];
                KlassenZugang::Notieren(*modell, orte[0], innen[1].klassen);
                std::vector<std::array<uint64_t, 2>> &eigene = KlassenZugang::MaskenAendern(*modell);
                for (std::array<uint64_t, 2> &m : eigene)
                    m[1] |= uint64_t{1} << 63;
                KlassenZugang::Notieren(*modell, orte[1], innen[1].klassen);
                eigene = masken;
                EXPECT_FALSE(orte[0].weit);
                EXPECT_TRUE(orte[1].weit || innen[1].klassen.empty());
                EXPECT_LE(orte[0].masken.size(), masken.size());
                std::vector<std::array<uint64_t, 2>> geschrieben = innen[0].schluessel, rest = innen[1].schluessel;
                std::sort(geschrieben.begin(), geschrieben.end());
                std::sort(rest.begin(), rest.end());
                for (const C1ZadiX::Lastzustand &z : voll) {
                    const Kombination &k = modell->m_Komb.m_Kombination[static_cast<size_t>(z.iKomb)];
                    std::array<uint64_t, 2> key{};
                    if (!Schluessel::ZustandsSchluessel(z.iKomb, k, z.state, key))
                        continue;
                    for (int bit = -1; bit < k.Anz; ++bit) {
                        std::array<uint64_t, 2> s = key;
                        if (bit >= 0)
                            s[bit < 64 ? 1 : 0] ^= uint64_t{1} << (bit % 64);
                        const bool erwartet = std::binary_search(geschrieben.begin(), geschrieben.end(), s);
                        const bool hat = KlassenZugang::Hat(*modell, innen[1].klassen, masken, s);
                        const bool gefunden = std::binary_search(rest.begin(), rest.end(), s) || hat;
                        EXPECT_EQ(gefunden, erwartet) << z.iKomb << " " << z.state << " bit " << bit;
                        // A location's notes keep only the patterns its classes name, one word each, or two where
                        // a pattern takes a load case from 64 on (weit: here every pattern also takes load case 127,
                        // which no combination holds, so every answer stays).
                        for (size_t w = 0; w < 2; ++w)
                            EXPECT_EQ(KlassenZugang::HatOrt(*modell, orte[w], s), hat)
                                << z.iKomb << " " << z.state << " bit " << bit << " weit " << w;
                    }
                }
            }
        }
    EXPECT_GT(notiert, 0u);
}
