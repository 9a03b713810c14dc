// State lines per combination and state text: one point per location and line, overwritten at the same x.
#include "tests/brix/model/ModellBalken.h"
#include "tests/brix/model/StabRechnung.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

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
    EXPECT_EQ(m.m_ZustandsL.size(), 1u);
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
    EXPECT_TRUE(m.m_ZustandsL.empty());
    m.SetZustandsL(1, 1, 1, "1", &d, true);
    EXPECT_EQ(m.m_ZustandsL.size(), 1u);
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
    for (const auto &[key, daten] : r.zadi->m_ZustandsL) {
        const int art = r.zadi->m_Komb.m_Kombination.at(static_cast<size_t>(key.k1)).Art;
        if (art != 1 && art != 2)
            continue;
        ++linien;
        const ZustandsLinie &l = daten.linie[11];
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
