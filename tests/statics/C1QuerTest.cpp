// The cross-section record: defaults, copying and reset.
#include "statics/C1Quer.h"

#include <gtest/gtest.h>

TEST(C1QuerTest, VorgabenEinesNeuenQuerschnitts) {
    const C1Quer q;
    EXPECT_EQ(q.GetParameterAnzahl(), 81);
    EXPECT_EQ(q.iQuer, 1);
    EXPECT_EQ(q.iProf, 2);
    EXPECT_EQ(q.ProfAchse, 1);
    EXPECT_EQ(q.Nachweis, 1);
    EXPECT_EQ(q.Bemetyp, 0);
    EXPECT_EQ(q.iMate, 1);
    EXPECT_EQ(q.p1, 1);
    EXPECT_EQ(q.q1, 1);
    EXPECT_DOUBLE_EQ(q.Ix, 1.0);
    EXPECT_DOUBLE_EQ(q.wert4, 8.0);
    EXPECT_EQ(q.iWert3, 2);
    EXPECT_FALSE(q.bGekrümmt);
    for (double d : q.Quer)
        EXPECT_EQ(d, 0.0);
    EXPECT_EQ(C1Quer(80).GetParameterAnzahl(), 80);
}

TEST(C1QuerTest, KopieUndZuweisungNehmenAllesMit) {
    C1Quer q;
    q.Name = "Rechteck 30/60";
    q.Gruppe = "G";
    q.Text3 = "T";
    q.al = 12.5;
    q.Quer.at(1) = 30.0;
    q.Quer.at(2) = 60.0;
    q.Quer.at(80) = 1.0;
    q.bGekrümmt = true;
    q.r = 4.5;
    q.zsGesamt = 0.5;
    q.verlegungFaktor2 = 1.0;
    const C1Quer kopie(q);
    EXPECT_EQ(kopie.Name, "Rechteck 30/60");
    EXPECT_EQ(kopie.Gruppe, "G");
    EXPECT_EQ(kopie.Text3, "T");
    EXPECT_DOUBLE_EQ(kopie.al, 12.5);
    EXPECT_DOUBLE_EQ(kopie.Quer.at(2), 60.0);
    EXPECT_DOUBLE_EQ(kopie.Quer.at(80), 1.0);
    EXPECT_TRUE(kopie.bGekrümmt);
    EXPECT_DOUBLE_EQ(kopie.r, 4.5);
    EXPECT_DOUBLE_EQ(kopie.zsGesamt, 0.5);
    EXPECT_DOUBLE_EQ(kopie.verlegungFaktor2, 1.0);

    // A record of 80 slots takes the 81 of its source.
    C1Quer kurz(80);
    kurz = q;
    EXPECT_EQ(kurz.GetParameterAnzahl(), 81);
    EXPECT_DOUBLE_EQ(kurz.Quer.at(80), 1.0);
    // The copy is independent of its source.
    q.Quer.at(1) = 99.0;
    EXPECT_DOUBLE_EQ(kurz.Quer.at(1), 30.0);
}

TEST(C1QuerTest, InitSetztAllesAusserDerParameterzahlZurueck) {
    C1Quer q(80);
    q.Name = "x";
    q.iQuer = 7;
    q.Ix = 5.0;
    q.Quer.at(3) = 2.0;
    q.bFirst = true;
    q.Init();
    EXPECT_EQ(q.GetParameterAnzahl(), 80);
    EXPECT_EQ(q.Name, "");
    EXPECT_EQ(q.iQuer, 1);
    EXPECT_DOUBLE_EQ(q.Ix, 1.0);
    EXPECT_DOUBLE_EQ(q.Quer.at(3), 0.0);
    EXPECT_FALSE(q.bFirst);
}
