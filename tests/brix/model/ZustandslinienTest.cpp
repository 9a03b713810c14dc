// State lines per combination and state text: one point per location and line, overwritten at the same x.
#include "tests/brix/model/ModellBalken.h"

#include <gtest/gtest.h>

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
