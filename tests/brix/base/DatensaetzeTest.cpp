// The records the input holds: the load-category table with its partial safety factors.
#include "brix/base/Sicherheitsbeiwerte.h"

#include <gtest/gtest.h>

TEST(SicherheitsbeiwerteTest, VorgabenDerTabelle) {
    const Sicherheitsbeiwerte s;
    EXPECT_EQ(s.iSatz, 3);
    struct Zeile {
        const char *name;
        double psi0, psi1, psi2;
    };
    const Zeile zeilen[] = {{"Wohnhaus", 0.7, 0.5, 0.3},     {"Versammlungsraum", 0.8, 0.8, 0.5},
                            {"Verkaufsraum", 0.8, 0.8, 0.8}, {"Windlasten", 0.6, 0.5, 0.0},
                            {"Schneelasten", 0.7, 0.2, 0.0}, {"alle anderen Lasten", 0.8, 0.7, 0.5}};
    for (int r = 1; r <= 6; ++r) {
        EXPECT_EQ(s.GetName(r), zeilen[r - 1].name);
        EXPECT_DOUBLE_EQ(s.GetPsi(r, 1), zeilen[r - 1].psi0);
        EXPECT_DOUBLE_EQ(s.GetPsi(r, 2), zeilen[r - 1].psi1);
        EXPECT_DOUBLE_EQ(s.GetPsi(r, 3), zeilen[r - 1].psi2);
    }
    EXPECT_EQ(s.GetName(7), "");
    EXPECT_DOUBLE_EQ(s.GetPsi(0, 1), 0.0);
    EXPECT_DOUBLE_EQ(s.GetPsi(50, 1), 0.0);
    EXPECT_DOUBLE_EQ(s.GetPsi(4, 3), 0.0);
    EXPECT_DOUBLE_EQ(s.GetPsi(1, 0), 0.0);
    EXPECT_DOUBLE_EQ(s.GetPsi(1, 4), 0.0);
    EXPECT_EQ(s.GetName(0), "");
    EXPECT_EQ(s.GetName(50), "");
    const double faktoren[] = {
        s.gamma_g_unguenstig, s.gamma_g_guenstig, s.gamma_q_unguenstig, s.gamma_q_guenstig, s.gamma_zusatz1,
        s.gamma_zusatz2,      s.gamma_a,          s.gamma_g_sup6,       s.gamma_g_inf6,     s.gammaQP_G_o,
        s.gammaQP_G_u,        s.gammaQP_Q_o,      s.gammaQP_Q_u};
    const double vorgaben[] = {1.35, 1.0, 1.5, 0.0, 1.0, 1.0, 1.0, 1.1, 0.9, 0.0, 0.0, 0.0, 0.0};
    for (int i = 0; i < 13; ++i)
        EXPECT_DOUBLE_EQ(faktoren[i], vorgaben[i]) << i;
}

TEST(SicherheitsbeiwerteTest, SetNormBehaeltNamenUndHintereZeilen) {
    Sicherheitsbeiwerte s;
    s.SetPsi(7, 0.4, 0.3, 0.2);
    s.SetName(7, "Radlast");
    s.SetName(1, "Buero");
    s.SetPsi(1, 0.1, 0.1, 0.1);
    s.gamma_a = 1.3;
    s.iSatz = 0;
    EXPECT_EQ(s.SetNorm(2), 1);
    EXPECT_EQ(s.iSatz, 3);
    EXPECT_DOUBLE_EQ(s.GetPsi(7, 1), 0.4);
    EXPECT_EQ(s.GetName(7), "Radlast");
    EXPECT_EQ(s.GetName(1), "Buero");
    EXPECT_DOUBLE_EQ(s.GetPsi(1, 1), 0.7);
    EXPECT_DOUBLE_EQ(s.gamma_a, 1.0);
    // Other sets are not offered and change nothing.
    s.gamma_a = 1.3;
    EXPECT_EQ(s.SetNorm(4), 1);
    EXPECT_DOUBLE_EQ(s.gamma_a, 1.3);
}

TEST(SicherheitsbeiwerteTest, NamenNurInDenZeilenEinsBisNeunundvierzig) {
    Sicherheitsbeiwerte s;
    EXPECT_EQ(s.SetName(0, "x"), 0);
    EXPECT_EQ(s.SetName(50, "x"), 0);
    EXPECT_EQ(s.SetName(49, "x"), 1);
    EXPECT_EQ(s.GetName(49), "x");
    EXPECT_EQ(s.SetPsi(-1, 1, 1, 1), 0);
}

TEST(SicherheitsbeiwerteTest, ZuweisungKopiertAlles) {
    Sicherheitsbeiwerte a;
    a.SetName(12, "Kran");
    a.SetPsi(12, 0.9, 0.8, 0.7);
    a.gammaQP_Q_o = 1.2;
    Sicherheitsbeiwerte b;
    b = a;
    EXPECT_EQ(b.GetName(12), "Kran");
    EXPECT_DOUBLE_EQ(b.GetPsi(12, 3), 0.7);
    EXPECT_DOUBLE_EQ(b.gammaQP_Q_o, 1.2);
}
