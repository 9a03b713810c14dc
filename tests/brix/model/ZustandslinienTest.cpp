// State lines per combination and state text: one point per location and line, overwritten at the same x.
#include "tests/brix/model/ModellBalken.h"
#include "tests/brix/model/StabRechnung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_set>
#include <vector>

using namespace modeltest;

namespace {

// A model whose combination 1 is of kind 1 and combination 2 of kind 3.
struct Kombinationen : ModellBalken {
    Kombinationen() : ModellBalken({0.0, 4.0}, {LAGER_GELENKIG, LAGER_ROLLE}) {
        C1Komb &k = modell->m_Komb;
        k.m_Kombination[1].Art = 1;
        k.m_Kombination[2].Art = 3;
        k.mKombAnz = 2;
    }
    // Combinations 1 … n, every one of kind 1.
    explicit Kombinationen(int n) : Kombinationen() {
        C1Komb &k = modell->m_Komb;
        for (int i = 1; i <= n; ++i)
            k.m_Kombination[static_cast<size_t>(i)].Art = 1;
        k.mKombAnz = n;
    }
};

OrtErgebnis ergebnis(double x, double my) {
    OrtErgebnis e;
    e.x = x;
    e.ZustandT.My = my;
    e.ZustandT.N = -1.0;
    e.ZustandG.My = 2 * my;
    e.Bewe.Asu = 3.0;
    e.Bewe.AsT = 0.5;
    e.Span1.AusnF = 0.25;
    return e;
}

} // namespace

TEST(Zustandslinien, PunkteJeOrtUndLinie) {
    Kombinationen k;
    C1ZadiX &m = *k;
    const std::string s = "0110";
    OrtErgebnis e = ergebnis(1.0, 10.0);
    m.AddZustandsL(1, 1, 1, s, &e, 0.001, 0.002, 0.003, true);
    C1ZadiX::ZustandsLData d;
    ASSERT_TRUE(m.GetZustandsL(1, 1, 1, s, &d));
    EXPECT_EQ(d.linie[1].GetZ(0), 10.0);
    EXPECT_EQ(d.linie[0].GetZ(0), -1.0);
    EXPECT_EQ(d.linie[1].GetX(0), 1.0);
    EXPECT_DOUBLE_EQ(d.linie[6].GetZ(0), 1.0) << "deformations in mm";
    EXPECT_DOUBLE_EQ(d.linie[8].GetZ(0), 3.0);
    EXPECT_EQ(d.linie[9].GetZ(0), 3.0);
    EXPECT_EQ(d.linie[13].GetZ(0), 0.5);
    EXPECT_EQ(d.linie[18].GetZ(0), 0.25);

    // The same x again overwrites; another x appends.
    e = ergebnis(1.0005, 20.0);
    m.AddZustandsL(1, 1, 1, s, &e, 0.0, 0.0, 0.0, true);
    e = ergebnis(2.0, 30.0);
    m.AddZustandsL(1, 1, 1, s + "  ", &e, 0.0, 0.0, 0.0, true);
    ASSERT_TRUE(m.GetZustandsL(1, 1, 1, "  " + s, &d)) << "blanks at both ends do not matter";
    EXPECT_EQ(d.linie[1].FindX(2.0, 0.0001), 1);
    EXPECT_EQ(d.linie[1].GetZ(0), 20.0);
    EXPECT_EQ(d.linie[1].GetZ(1), 30.0);
    EXPECT_EQ(m.ZustandsL().size(), 1u);
    // The state text is padded with '0': "0110" and "01100" are one key.
    EXPECT_TRUE(m.GetZustandsL(1, 1, 1, "01100", &d));
    EXPECT_FALSE(m.GetZustandsL(1, 1, 1, "0111", &d));
    EXPECT_FALSE(m.GetZustandsL(2, 1, 1, s, &d));
}

TEST(Zustandslinien, ZustandNachKombinationsart) {
    Kombinationen k;
    C1ZadiX &m = *k;
    OrtErgebnis e = ergebnis(1.0, 10.0);
    m.AddZustandsL(1, 2, 1, "1", &e, 0.0, 0.0, 0.0, true);
    C1ZadiX::ZustandsLData d;
    ASSERT_TRUE(m.GetZustandsL(1, 2, 1, "1", &d));
    EXPECT_EQ(d.linie[1].GetZ(0), 20.0) << "kind 3 reads ZustandG";
    // Combination 0 or beyond the count adds no points (an entry is still stored when asked).
    m.AddZustandsL(1, 0, 1, "1", &e, 0.0, 0.0, 0.0, true);
    ASSERT_TRUE(m.GetZustandsL(1, 0, 1, "1", &d));
    EXPECT_EQ(d.linie[1].FindX(1.0, 0.001), -1);
    m.AddZustandsL(1, 3, 1, "1", &e, 0.0, 0.0, 0.0, false);
    EXPECT_FALSE(m.GetZustandsL(1, 3, 1, "1", &d));
}

TEST(Zustandslinien, OhneSchubbemessungKeinePunkteDerBuegel) {
    // A record designed for bending alone holds no links: lines 11 to 13 get no point (a zero there would read as
    // a designed value), the other lines do; with the shear in z designed, the links in z and the torsion steel.
    Kombinationen k;
    C1ZadiX &m = *k;
    OrtErgebnis e = ergebnis(1.0, 10.0);
    e.bSchubZ = e.bSchubY = 0;
    m.AddZustandsL(1, 1, 1, "1", &e, 0.0, 0.0, 0.0, true);
    e = ergebnis(2.0, 10.0);
    e.bSchubY = 0;
    e.Bewe.aswz = 2.63;
    m.AddZustandsL(1, 1, 1, "1", &e, 0.0, 0.0, 0.0, true);
    C1ZadiX::ZustandsLData d;
    ASSERT_TRUE(m.GetZustandsL(1, 1, 1, "1", &d));
    EXPECT_EQ(d.linie[1].m_n, 2);
    EXPECT_EQ(d.linie[9].m_n, 2);
    ASSERT_EQ(d.linie[11].m_n, 1);
    EXPECT_EQ(d.linie[11].GetX(0), 2.0);
    EXPECT_EQ(d.linie[11].GetZ(0), 2.63);
    EXPECT_EQ(d.linie[12].m_n, 0);
    EXPECT_EQ(d.linie[13].m_n, 1);
}

TEST(Zustandslinien, SetzenNurWennVorhandenOderNeu) {
    Kombinationen k;
    C1ZadiX &m = *k;
    C1ZadiX::ZustandsLData d;
    d.linie[9].AddPunkt(1.0, 7.0, true, 0.001);
    m.SetZustandsL(1, 1, 1, "1", &d, false);
    EXPECT_TRUE(m.ZustandsL().empty());
    m.SetZustandsL(1, 1, 1, "1", &d, true);
    EXPECT_EQ(m.ZustandsL().size(), 1u);
    d.linie[9].AddPunkt(1.0, 8.0, true, 0.001);
    m.SetZustandsL(1, 1, 1, "1", &d, false);
    C1ZadiX::ZustandsLData g;
    ASSERT_TRUE(m.GetZustandsL(1, 1, 1, "1", &g));
    EXPECT_EQ(g.linie[9].GetZ(0), 8.0);
}

TEST(Zustandslinien, LinksOfEveryUltimateCombinationAtEveryLocation) {
    // The two-span example with the turned 30/60 section (spans 5.4 m and 4.2 m, C30/37, B500): its shear stays
    // below what the minimum links carry, so every location of every ultimate combination has the minimum links
    // of the 30 cm web: rho_w,min = 0.08 sqrt(fck) / fyk (EN 1992-1-1, 9.2.2 (5)), asw = 0.08 * sqrt(30) / 500 *
    // 0.30 m * 1e4 = 2.629 cm²/m. A location the links were not designed at has no point: never a zero.
    const double aswMin = 0.08 * std::sqrt(30.0) / 500.0 * 0.30 * 1e4;
    Rechnung r(lies("zweifeldtraeger_gedreht.xml"));
    r.fuellen();
    int linien = 0;
    for (const auto &[key, daten] : r.zadi->ZustandsL()) {
        const int art = r.zadi->m_Komb.m_Kombination.at(static_cast<size_t>(key.k1)).Art;
        if (art != 1 && art != 2)
            continue;
        ++linien;
        const ZustandsLinie l = daten->Linie(11);
        ASSERT_GE(l.m_n, 10) << key.k1;
        int leftOfB = 0, rightOfB = 0;
        for (int i = 0; i < l.m_n; ++i) {
            EXPECT_NEAR(l.GetZ(i), aswMin, 0.005) << "combination " << key.k1 << ", x = " << l.GetX(i);
            leftOfB += l.GetX(i) > 5.39 && l.GetX(i) < 5.4 ? 1 : 0;
            rightOfB += l.GetX(i) > 5.4 && l.GetX(i) < 5.41 ? 1 : 0;
        }
        // The locations just left and just right of support B keep one point each.
        EXPECT_EQ(leftOfB, 1) << key.k1;
        EXPECT_EQ(rightOfB, 1) << key.k1;
    }
    EXPECT_GE(linien, 1);
}

TEST(Zustandslinien, KeysOfTheSameStateTextFindEachOther) {
    // A state text stands for its first 99 characters after the blanks at both ends are cut off, padded with '0':
    // the look-up by the text as given and the stored key agree on every case.
    const std::string lang = "1" + std::string(98, '0') + "1"; // the 100th character is cut off
    const std::string luecke = "01" + std::string(100, ' ') + "1";
    const struct {
        int k0, k1, k3;
        std::string text;
        int f0, f1, f3;
        std::string frage;
        bool gleich;
    } faelle[] = {
        {1, 1, 1, "0110", 1, 1, 1, "01100", true},
        {1, 1, 1, "0110", 1, 1, 1, "  0110   ", true},
        {1, 1, 1, "0110", 1, 1, 1, "0111", false},
        {1, 1, 1, "0110", 1, 1, 1, "110", false},
        {1, 1, 1, "", 1, 1, 1, "0", true},
        {1, 1, 1, "", 1, 1, 1, "   ", true},
        {1, 1, 1, "", 1, 1, 1, std::string(99, '0') + "1", true},
        {1, 1, 1, lang, 1, 1, 1, "1", true},
        {1, 1, 1, lang, 1, 1, 1, lang.substr(0, 99), true},
        {1, 1, 1, luecke, 1, 1, 1, "01", false},
        {1, 1, 1, luecke, 1, 1, 1, luecke + "  ", true},
        {1, 1, 1, luecke, 1, 1, 1, "01" + std::string(97, ' '), false},
        {1, 1, 1, "0 1", 1, 1, 1, "001", false},
        {1, 1, 1, "0110", 2, 1, 1, "0110", false},
        {1, 1, 1, "0110", 1, 2, 1, "0110", false},
        {1, 1, 1, "0110", 1, 1, 2, "0110", false},
        {1, 1, 2, "1", 1, 2, 1, "1", false},
    };
    for (const auto &f : faelle) {
        Kombinationen k;
        C1ZadiX &m = *k;
        OrtErgebnis e = ergebnis(1.0, 10.0);
        m.AddZustandsL(f.k0, f.k1, f.k3, f.text, &e, 0.0, 0.0, 0.0, true);
        const std::string fall = std::to_string(f.k0) + " " + std::to_string(f.k1) + " " + std::to_string(f.k3) + " '" +
                                 f.text + "' / '" + f.frage + "'";
        EXPECT_EQ(m.FindeZustandsL(f.f0, f.f1, f.f3, f.frage) != nullptr, f.gleich) << fall;
        const C1ZadiX::ZustandsLKey a = C1ZadiX::MakeZustandsLKey(f.k0, f.k1, f.k3, f.text);
        const C1ZadiX::ZustandsLKey b = C1ZadiX::MakeZustandsLKey(f.f0, f.f1, f.f3, f.frage);
        EXPECT_EQ(a == b, f.gleich) << fall;
        EXPECT_EQ(a.text.size(), 99u) << fall;
        if (f.gleich) {
            EXPECT_EQ(C1ZadiX::ZustandsLKeyHash{}(a), C1ZadiX::ZustandsLKeyHash{}(b)) << fall;
        }
        // Stored again under the asked-for text: the same entry, or a second one.
        m.AddZustandsL(f.f0, f.f1, f.f3, f.frage, &e, 0.0, 0.0, 0.0, true);
        EXPECT_EQ(m.ZustandsL().size(), f.gleich ? 1u : 2u) << fall;
    }
}

TEST(Zustandslinien, StateTextsOfOneCombinationSpreadOverTheTable) {
    // A design stores thousands of state texts per combination that differ in a few load cases: every bit of every
    // field must reach the hash, or the texts share buckets and each look-up walks them. 12 load cases free in
    // 4,096 states, for 8 combinations, two chains and two variants: 131,072 keys, no two with one hash, and no
    // bucket holding more than a handful.
    std::unordered_set<C1ZadiX::ZustandsLKey, C1ZadiX::ZustandsLKeyHash> schluessel;
    std::unordered_set<size_t> hashes;
    const int stellen[12] = {1, 2, 3, 5, 8, 13, 21, 34, 40, 55, 70, 79};
    for (int k0 = 1; k0 <= 2; ++k0)
        for (int k3 = 0; k3 <= 1; ++k3)
            for (int k1 = 1; k1 <= 8; ++k1)
                for (int bits = 0; bits < 4096; ++bits) {
                    std::string s(80, '0');
                    for (int b = 0; b < 12; ++b)
                        if (bits >> b & 1)
                            s[static_cast<size_t>(stellen[b])] = '1';
                    const auto key = C1ZadiX::MakeZustandsLKey(k0, k1, k3, s);
                    hashes.insert(C1ZadiX::ZustandsLKeyHash{}(key));
                    schluessel.insert(key);
                }
    EXPECT_EQ(schluessel.size(), 131072u);
    EXPECT_EQ(hashes.size(), schluessel.size());
    size_t groesste = 0;
    for (size_t b = 0; b < schluessel.bucket_count(); ++b)
        groesste = std::max(groesste, schluessel.bucket_size(b));
    EXPECT_LE(groesste, 12u);
}

TEST(Zustandslinien, EntriesInTheOrderOfCombinationThenStateText) {
    // Stored in a scrambled order: listed by combination number, then state text ('0' before '1'), then chain.
    Kombinationen k;
    C1ZadiX &m = *k;
    OrtErgebnis e = ergebnis(1.0, 10.0);
    const struct {
        int k0, k1;
        const char *text;
    } eingang[] = {{1, 2, "10"}, {1, 1, "11"}, {2, 1, "01"}, {1, 10, "0"}, {1, 2, "01"}, {1, 1, "01"}, {1, 1, "1"}};
    for (const auto &f : eingang)
        m.AddZustandsL(f.k0, f.k1, 1, f.text, &e, 0.0, 0.0, 0.0, true);
    const std::vector<std::tuple<int, int, std::string>> soll = {{1, 1, "01"}, {2, 1, "01"}, {1, 1, "1"}, {1, 1, "11"},
                                                                 {1, 2, "01"}, {1, 2, "1"},  {1, 10, ""}};
    const auto liste = m.ZustandsLGeordnet();
    ASSERT_EQ(liste.size(), soll.size());
    for (size_t i = 0; i < soll.size(); ++i) {
        const auto &[k0, k1, text] = soll[i];
        EXPECT_EQ(liste[i]->first.k0, k0) << i;
        EXPECT_EQ(liste[i]->first.k1, k1) << i;
        EXPECT_EQ(liste[i]->first.text, text + std::string(99 - text.size(), '0')) << i;
        EXPECT_EQ(liste[i]->second, m.FindeZustandsL(k0, k1, 1, text)) << i;
    }
}

TEST(Zustandslinien, ThousandsOfStatesAreFoundAsTheTableGrows) {
    // 3,000 state texts of 80 load cases stored one by one, with a text of other characters among them: each is
    // found as the entry it was stored as, before and after the table grows; a text that was never stored is not
    // found.
    Kombinationen k;
    C1ZadiX &m = *k;
    OrtErgebnis e = ergebnis(1.0, 10.0);
    const auto text = [](int n) {
        std::string s(80, '0');
        for (int b = 0; n > 0; ++b, n >>= 1)
            s[static_cast<size_t>(b * 7 % 80)] = n & 1 ? '1' : '0';
        return s;
    };
    const auto gespeichert = [&m](int k1, const std::string &s) {
        const auto it = m.ZustandsL().find(C1ZadiX::MakeZustandsLKey(1, k1, 1, s));
        return it == m.ZustandsL().end() ? nullptr : it->second;
    };
    m.AddZustandsL(1, 1, 1, "01x1", &e, 0.0, 0.0, 0.0, true);
    for (int n = 0; n < 3000; ++n) {
        m.AddZustandsL(1, 1 + n % 2, 1, text(n), &e, 0.0, 0.0, 0.0, true);
        if (n % 997 != 0)
            continue;
        for (int j = 0; j <= n; ++j) {
            ASSERT_EQ(m.FindeZustandsL(1, 1 + j % 2, 1, text(j)), gespeichert(1 + j % 2, text(j))) << n << " " << j;
        }
    }
    ASSERT_EQ(m.ZustandsL().size(), 3001u);
    for (int n = 0; n < 3000; ++n) {
        ASSERT_NE(m.FindeZustandsL(1, 1 + n % 2, 1, text(n)), nullptr) << n;
        EXPECT_EQ(m.FindeZustandsL(1, 1 + n % 2, 1, text(n)), gespeichert(1 + n % 2, text(n))) << n;
        EXPECT_EQ(m.FindeZustandsL(1, 2 - n % 2, 1, text(n)), nullptr) << n;
        EXPECT_EQ(m.FindeZustandsL(1, 1 + n % 2, 1, text(n + 3000)), nullptr) << n;
    }
    EXPECT_EQ(m.FindeZustandsL(1, 1, 1, " 01x1 "), gespeichert(1, "01x1"));
    EXPECT_EQ(m.FindeZustandsL(1, 1, 1, "01x"), nullptr);
}

TEST(Zustandslinien, EveryPlaceOfTheTextCounts) {
    // Texts of 99 load cases with one '1', or one other character, at each place: 198 entries of one combination,
    // each found as itself and as no other; the same text under another combination or chain is not found.
    Kombinationen k;
    C1ZadiX &m = *k;
    OrtErgebnis e = ergebnis(1.0, 10.0);
    const auto text = [](size_t p, char c) {
        std::string s(99, '0');
        s[p] = c;
        return s;
    };
    for (size_t p = 0; p < 99; ++p)
        for (char c : {'1', '2'})
            m.AddZustandsL(1, 1, 1, text(p, c), &e, 0.0, 0.0, 0.0, true);
    ASSERT_EQ(m.ZustandsL().size(), 198u);
    std::unordered_set<const void *> gefunden;
    for (size_t p = 0; p < 99; ++p)
        for (char c : {'1', '2'}) {
            const ZustandsLSatz *d = m.FindeZustandsL(1, 1, 1, text(p, c));
            ASSERT_NE(d, nullptr) << p << c;
            EXPECT_EQ(d, m.ZustandsL().at(C1ZadiX::MakeZustandsLKey(1, 1, 1, text(p, c)))) << p << c;
            gefunden.insert(d);
            EXPECT_EQ(m.FindeZustandsL(1, 2, 1, text(p, c)), nullptr) << p << c;
            EXPECT_EQ(m.FindeZustandsL(2, 1, 1, text(p, c)), nullptr) << p << c;
            EXPECT_EQ(m.FindeZustandsL(1, 1, 2, text(p, c)), nullptr) << p << c;
        }
    EXPECT_EQ(gefunden.size(), 198u);
    EXPECT_EQ(m.FindeZustandsL(1, 1, 1, std::string(99, '0')), nullptr);
    EXPECT_EQ(m.FindeZustandsL(1, 1, 1, text(40, '1') + "1"), m.FindeZustandsL(1, 1, 1, text(40, '1')))
        << "the 100th character is cut off";
}

TEST(Zustandslinien, WalksThatChangeFromLocationToLocationFindTheirOwnEntries) {
    // Walks over the states of 6 combinations, location by location, as a design asks for them: each location drops
    // some states the last one had, takes up others, and asks for the same text under another chain or variant.
    // Every look-up gives the entry the map holds for the key, or none; every AddZustandsL writes its point into
    // that entry and makes no other.
    Kombinationen k(6);
    C1ZadiX &m = *k;
    const auto text = [](int n) {
        std::string s(80, '0');
        for (int b = 0; b < 7; ++b)
            s[static_cast<size_t>(11 * b % 80)] = n >> b & 1 ? '1' : '0';
        return s;
    };
    struct Frage {
        int k0, k1, k3, n;
    };
    const auto walk = [&](int ort) {
        std::vector<Frage> w;
        for (int k1 = 1; k1 <= 6; ++k1)
            for (int n = 0; n < 40; ++n) {
                const int h = (n * 7 + k1 * 3 + ort * 5) % 11;
                if (h < 3)
                    continue; // dropped here
                if (h == 4)
                    w.push_back({2, k1, 1, n}); // another chain
                if (h == 5)
                    w.push_back({1, k1, 2, n}); // another variant
                w.push_back({1, k1, 1, n});
            }
        return w;
    };
    const auto imMap = [&m, &text](const Frage &f) -> const ZustandsLSatz * {
        const auto it = m.ZustandsL().find(C1ZadiX::MakeZustandsLKey(f.k0, f.k1, f.k3, text(f.n)));
        return it == m.ZustandsL().end() ? nullptr : it->second;
    };
    for (int ort = 0; ort < 12; ++ort) {
        const double x = 0.5 * ort;
        for (const Frage &f : walk(ort)) {
            OrtErgebnis e = ergebnis(x, 1000.0 * f.k0 + 100.0 * f.k3 + f.n + 0.001 * f.k1);
            m.AddZustandsL(f.k0, f.k1, f.k3, text(f.n), &e, 0.0, 0.0, 0.0, true);
            const ZustandsLSatz *d = imMap(f);
            ASSERT_NE(d, nullptr);
            ASSERT_EQ(d->GetZ(1, d->Punkte(1) - 1), e.ZustandT.My) << ort << " " << f.k1 << " " << f.n;
            ASSERT_EQ(d->GetX(1, d->Punkte(1) - 1), x);
        }
        for (const Frage &f : walk(ort + 1))
            ASSERT_EQ(m.FindeZustandsL(f.k0, f.k1, f.k3, text(f.n)), imMap(f)) << ort << " " << f.k1 << " " << f.n;
    }
    // Every entry holds the points of the locations that asked for it, each with its own value.
    for (const auto &[key, d] : m.ZustandsL())
        for (int i = 0; i < d->Punkte(1); ++i)
            EXPECT_NEAR(std::fmod(d->GetZ(1, i), 1.0), 0.001 * key.k1, 1e-7) << key.k1;
}

TEST(Zustandslinien, BlanksAndZerosAtTheEndsOfEveryLength) {
    // A text of 1 to 20 load cases with 0 to 17 blanks before it, 0 to 17 after it and 0 to 17 '0' at its end: each
    // finds the entry of the bare text, by its key and by its hash; with a blank or a '1' put inside it, it finds
    // none.
    for (size_t n = 1; n <= 20; ++n) {
        Kombinationen k;
        C1ZadiX &m = *k;
        OrtErgebnis e = ergebnis(1.0, 10.0);
        std::string text(n, '0');
        for (size_t i = 0; i < n; i += 3)
            text[i] = '1';
        text[n - 1] = '1';
        m.AddZustandsL(1, 1, 1, text, &e, 0.0, 0.0, 0.0, true);
        const ZustandsLSatz *d = m.FindeZustandsL(1, 1, 1, text);
        ASSERT_NE(d, nullptr) << text;
        const C1ZadiX::ZustandsLKey key = C1ZadiX::MakeZustandsLKey(1, 1, 1, text);
        for (size_t vor = 0; vor < 18; ++vor)
            for (size_t nach = 0; nach < 18; ++nach)
                for (const size_t nullen : {0, 1, 2, 7, 8, 9, 16, 17}) {
                    const std::string frage =
                        std::string(vor, ' ') + text + std::string(nullen, '0') + std::string(nach, ' ');
                    const std::string fall = "'" + frage + "'";
                    EXPECT_EQ(m.FindeZustandsL(1, 1, 1, frage), d) << fall;
                    EXPECT_EQ(C1ZadiX::ZustandsLKeyHash{}(C1ZadiX::ZustandsLFrage{1, 1, frage, 1}),
                              C1ZadiX::ZustandsLKeyHash{}(key))
                        << fall;
                    EXPECT_TRUE(C1ZadiX::ZustandsLKeyGleich{}(key, C1ZadiX::ZustandsLFrage{1, 1, frage, 1})) << fall;
                    std::string anders = frage;
                    if (n >= 2) {
                        anders.insert(vor + n - 1, " ");
                        EXPECT_EQ(m.FindeZustandsL(1, 1, 1, anders), nullptr) << "'" << anders << "'";
                    }
                    anders = frage;
                    if (nullen > 0)
                        anders[vor + n + nullen / 2] = '1';
                    else
                        anders.insert(vor + n, "1");
                    EXPECT_EQ(m.FindeZustandsL(1, 1, 1, anders), nullptr) << "'" << anders << "'";
                }
    }
}

TEST(Zustandslinien, TheNextLocationAsksTheSameTextUnderAnotherKey) {
    // Location 1 asks for the state 1/1/1 "0111" and two others; location 2 asks at the same place of its walk
    // for a key that differs in one field, or in its text, then for the two others: each look-up gives the entry
    // of its own key, or none. The texts "011" and "0111" are two states.
    struct Frage {
        int k0, k1, k3;
        std::string text;
    };
    const Frage gespeichert[] = {{1, 1, 1, "0111"}, {2, 1, 1, "0111"}, {1, 1, 2, "0111"},
                                 {1, 2, 1, "0111"}, {1, 1, 1, "0110"}, {1, 1, 1, "011"},
                                 {1, 1, 1, "1111"}, {1, 3, 1, "01"},   {1, 3, 1, "11"}};
    const Frage fragen[] = {{2, 1, 1, "0111"}, {1, 1, 2, "0111"}, {1, 2, 1, "0111"}, {1, 1, 1, "0110"},
                            {1, 1, 1, "011"},  {1, 1, 1, "1111"}, {1, 1, 1, "0101"}, {3, 1, 1, "0111"},
                            {1, 1, 3, "0111"}, {1, 1, 1, "0111"}, {1, 1, 1, " 0111"}};
    for (const bool ueberAdd : {false, true})
        for (const Frage &f : fragen) {
            Kombinationen k(3);
            C1ZadiX &m = *k;
            for (const Frage &g : gespeichert) {
                OrtErgebnis e = ergebnis(0.0, 0.0);
                m.AddZustandsL(g.k0, g.k1, g.k3, g.text, &e, 0.0, 0.0, 0.0, true);
            }
            const auto imMap = [&m](const Frage &g) -> ZustandsLSatz * {
                const auto it = m.ZustandsL().find(C1ZadiX::MakeZustandsLKey(g.k0, g.k1, g.k3, g.text));
                return it == m.ZustandsL().end() ? nullptr : it->second;
            };
            const std::vector<std::vector<Frage>> orte = {
                {{1, 1, 1, "0111"}, {1, 3, 1, "01"}, {1, 3, 1, "11"}},
                {{1, 1, 1, "0111"}, {1, 3, 1, "01"}, {1, 3, 1, "11"}},
                {f, {1, 3, 1, "01"}, {1, 3, 1, "11"}},
                {{1, 1, 1, "0111"}, {1, 3, 1, "01"}, {1, 3, 1, "11"}},
            };
            const size_t vorher = m.ZustandsL().size();
            for (size_t ort = 0; ort < orte.size(); ++ort)
                for (const Frage &g : orte[ort]) {
                    const std::string fall = std::to_string(ort) + " " + std::to_string(g.k0) + " " +
                                             std::to_string(g.k1) + " " + std::to_string(g.k3) + " '" + g.text + "'";
                    if (!ueberAdd) {
                        EXPECT_EQ(m.FindeZustandsL(g.k0, g.k1, g.k3, g.text), imMap(g)) << fall;
                        continue;
                    }
                    // Through AddZustandsL: the point goes into the entry of its own key, made when there is none.
                    OrtErgebnis e = ergebnis(1.0 + static_cast<double>(ort), 7.0);
                    m.AddZustandsL(g.k0, g.k1, g.k3, g.text, &e, 0.0, 0.0, 0.0, true);
                    const ZustandsLSatz *d = imMap(g);
                    ASSERT_NE(d, nullptr) << fall;
                    EXPECT_EQ(d->GetX(1, d->Punkte(1) - 1), 1.0 + static_cast<double>(ort)) << fall;
                }
            if (ueberAdd) {
                // Every entry holds one point per location that asked for it, and the new one only its own.
                const bool bekannt = std::any_of(std::begin(gespeichert), std::end(gespeichert), [&f](const Frage &g) {
                    return C1ZadiX::MakeZustandsLKey(g.k0, g.k1, g.k3, g.text) ==
                           C1ZadiX::MakeZustandsLKey(f.k0, f.k1, f.k3, f.text);
                });
                EXPECT_EQ(m.ZustandsL().size(), vorher + (bekannt ? 0u : 1u));
                for (const Frage &g : gespeichert) {
                    int n = 0;
                    for (const auto &ort : orte)
                        for (const Frage &h : ort)
                            n += C1ZadiX::MakeZustandsLKey(h.k0, h.k1, h.k3, h.text) ==
                                 C1ZadiX::MakeZustandsLKey(g.k0, g.k1, g.k3, g.text);
                    EXPECT_EQ(imMap(g)->Punkte(1), 1 + n) << g.k0 << g.k1 << g.k3 << g.text;
                }
            }
        }
}

TEST(Zustandslinien, AnAnswerOfNothingHoldsUntilTheEntryIsMade) {
    // Walks over the states of combinations 1 and 2, location by location, ask for a state that has no entry yet;
    // the entry is made between two locations (through AddZustandsL or SetZustandsL): the walks after it find it.
    // Another state the walks ask for stays absent.
    for (const bool perSet : {false, true}) {
        Kombinationen k;
        C1ZadiX &m = *k;
        OrtErgebnis e = ergebnis(1.0, 10.0);
        m.AddZustandsL(1, 1, 1, "1", &e, 0.0, 0.0, 0.0, true);
        m.AddZustandsL(1, 2, 1, "1", &e, 0.0, 0.0, 0.0, true);
        const std::vector<std::pair<int, std::string>> walk = {{1, "1"}, {1, "01"}, {1, "001"}, {1, "11"}, {2, "1"}};
        for (int ort = 0; ort < 3; ++ort)
            for (const auto &[k1, s] : walk)
                EXPECT_EQ(m.FindeZustandsL(1, k1, 1, s) != nullptr, s == "1") << ort << " " << k1 << " " << s;
        if (perSet) {
            C1ZadiX::ZustandsLData d;
            d.linie[1].AddPunkt(1.0, 5.0, true, 0.001);
            m.SetZustandsL(1, 1, 1, "001", &d, true);
        } else {
            m.AddZustandsL(1, 1, 1, "001", &e, 0.0, 0.0, 0.0, true);
        }
        const ZustandsLSatz *neu = m.ZustandsL().at(C1ZadiX::MakeZustandsLKey(1, 1, 1, "001"));
        for (int ort = 0; ort < 3; ++ort)
            for (const auto &[k1, s] : walk) {
                const ZustandsLSatz *d = m.FindeZustandsL(1, k1, 1, s);
                EXPECT_EQ(d != nullptr, s == "1" || s == "001") << ort << " " << k1 << " " << s;
                if (s == "001") {
                    EXPECT_EQ(d, neu) << ort;
                }
            }
    }
}

TEST(Zustandslinien, ALaterWalkAtTheSameLocationTakesTheSetsOfTheWalkBefore) {
    // At each location the design walk writes its states' points through AddZustandsL; then a second walk at the
    // same location asks for its own states: most the same in the same order, some the design walk did not have
    // (with an entry from an earlier location, or none), some it had left out, and keys that differ from the one
    // just written in one field or in the text's bytes alone. Every look-up gives the entry the map holds for its
    // key, or none.
    Kombinationen k(4);
    C1ZadiX &m = *k;
    const auto text = [](int n) {
        std::string s(80, '0');
        for (int b = 0; b < 6; ++b)
            s[static_cast<size_t>(13 * b % 80)] = n >> b & 1 ? '1' : '0';
        return s;
    };
    struct Frage {
        int k0, k1, k3;
        std::string text;
    };
    const auto imMap = [&m](const Frage &f) -> const ZustandsLSatz * {
        const auto it = m.ZustandsL().find(C1ZadiX::MakeZustandsLKey(f.k0, f.k1, f.k3, f.text));
        return it == m.ZustandsL().end() ? nullptr : it->second;
    };
    for (int ort = 0; ort < 8; ++ort) {
        std::vector<Frage> bemessen, danach;
        for (int k1 = 1; k1 <= 4; ++k1)
            for (int n = 0; n < 24; ++n) {
                const int h = (n * 5 + k1 * 7 + ort * 3) % 13;
                const Frage f{1, k1, 1, text(n)};
                if (h != 1 && h != 2)
                    bemessen.push_back(f); // h 1, 2: the design walk does not have it here
                switch (h) {
                case 0:
                    break; // the later walk leaves it out
                case 3:
                    danach.push_back({2, k1, 1, f.text}); // another chain
                    danach.push_back(f);
                    break;
                case 4:
                    danach.push_back({1, k1, 2, f.text}); // another variant, then the state itself
                    danach.push_back(f);
                    break;
                case 5:
                    danach.push_back({1, k1, 1, " " + f.text + "  "}); // the same key, other bytes
                    break;
                case 6:
                    danach.push_back({1, k1 % 4 + 1, 1, f.text}); // another combination
                    danach.push_back(f);
                    break;
                case 7: {
                    Frage g = f;
                    g.text[79] = '1'; // another state
                    danach.push_back(g);
                    danach.push_back(f);
                    break;
                }
                default:
                    danach.push_back(f);
                }
            }
        const double x = 0.25 * ort;
        for (const Frage &f : bemessen) {
            OrtErgebnis e = ergebnis(x, f.k1 + 0.01 * ort);
            m.AddZustandsL(f.k0, f.k1, f.k3, f.text, &e, 0.0, 0.0, 0.0, true);
        }
        for (int zweimal = 0; zweimal < 2; ++zweimal)
            for (const Frage &f : danach)
                ASSERT_EQ(m.FindeZustandsL(f.k0, f.k1, f.k3, f.text), imMap(f))
                    << ort << " " << f.k0 << " " << f.k1 << " " << f.k3 << " '" << f.text << "'";
    }
}
