// The cross-section record: defaults, copying and reset.
#include "statics/C1Quer.h"

#include "DumpCapture.h"
#include "statics/C1Exception.h"

#include <gtest/gtest.h>

#include <stdexcept>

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

namespace {

// Slots Q1 … Q9 = 11 … 19, so every sum in the shape table is distinct.
C1Quer Form(int iQuer, int bemetyp = 1) {
    C1Quer q;
    q.iQuer = iQuer;
    q.Bemetyp = bemetyp;
    for (int i = 1; i <= 9; ++i)
        q.Quer.at(static_cast<size_t>(i)) = 10.0 + i;
    return q;
}

} // namespace

// Width, depth and web width per shape code, by hand from the slots 11 … 19.
TEST(C1QuerTest, BreiteHoeheUndStegbreiteJeForm) {
    struct Fall {
        int iQuer;
        int bemetyp;
        double b, d, bw;
    };
    const Fall faelle[] = {
        {1, 1, 11, 12, 11},                     // rectangle: the web is the width
        {11, 7, 11, 12, 11},                    // as the rectangle
        {2, 1, 13, 12 + 14 + 15, 11},           // T-beam: max(bo, bu), do + du + Q5, min(bo, bu)
        {3, 1, 14 + 11 + 16, 12, 11},           // Q4 + Q1 + Q6
        {4, 1, 16, 13 + 12 + 15 + 18 + 17, 14}, // max(Q1, Q6), Q3 + Q2 + Q5 + Q8 + Q7, Q4
        {5, 1, 27, 15, 23},                     // max(Q1 + Q2, Q3 + Q4), Q5, min(…)
        {6, 1, 22, 11 * 2 * 0.866, 11},         // hexagon
        {6, 0, 22, 11 * 2 * 0.866, 0},          // hexagon without design type: no web width
        {7, 21, 11, 11, 11},                    // circle
        {0, 1, 0, 0, 0},                        // no section
        {8, 1, 0, 0, 0},                        // unknown code
    };
    for (const Fall &f : faelle) {
        C1Quer q = Form(f.iQuer, f.bemetyp);
        SCOPED_TRACE(testing::Message() << "iQuer " << f.iQuer << " Bemetyp " << f.bemetyp);
        EXPECT_DOUBLE_EQ(q.GetB(), f.b);
        EXPECT_DOUBLE_EQ(q.GetD(), f.d);
        EXPECT_DOUBLE_EQ(q.GetBw(), f.bw);
        // Exchanged axes: width and depth change places, the web width is the unexchanged depth.
        q.ProfAchse = 2;
        EXPECT_DOUBLE_EQ(q.GetB(), f.d);
        EXPECT_DOUBLE_EQ(q.GetD(), f.b);
        EXPECT_DOUBLE_EQ(q.GetBw(), f.d);
        EXPECT_EQ(q.ProfAchse, 2);
    }
}

// The web width of a rectangle is its width; with exchanged axes it is the depth slot.
TEST(C1QuerTest, RechteckDreissigAufFuenfzig) {
    C1Quer q;
    q.Quer.at(1) = 30.0;
    q.Quer.at(2) = 50.0;
    EXPECT_DOUBLE_EQ(q.GetB(), 30.0);
    EXPECT_DOUBLE_EQ(q.GetD(), 50.0);
    EXPECT_DOUBLE_EQ(q.GetBw(), 30.0);
    q.ProfAchse = 2;
    EXPECT_DOUBLE_EQ(q.GetB(), 50.0);
    EXPECT_DOUBLE_EQ(q.GetD(), 30.0);
    EXPECT_DOUBLE_EQ(q.GetBw(), 50.0);
    EXPECT_EQ(q.ProfAchse, 2);
    // The input reader's 0 means no exchange.
    q.ProfAchse = 0;
    EXPECT_DOUBLE_EQ(q.GetB(), 30.0);
}

TEST(C1QuerTest, SechseckZehn) {
    C1Quer q;
    q.iQuer = 6;
    q.Quer.at(1) = 10.0;
    EXPECT_DOUBLE_EQ(q.GetB(), 20.0);
    EXPECT_NEAR(q.GetD(), 17.32, 1e-9);
}

TEST(C1QuerTest, RandabstandInY) {
    C1Quer rechteck;
    rechteck.Quer.at(1) = 30.0;
    rechteck.Quer.at(2) = 60.0;
    EXPECT_DOUBLE_EQ(rechteck.GetEy(), 15.0);
    C1Quer balken;
    balken.iQuer = 2;
    balken.Quer.at(1) = 80.0;
    balken.Quer.at(3) = 30.0;
    EXPECT_DOUBLE_EQ(balken.GetEy(), 40.0);
    balken.Quer.at(3) = 90.0; // the wider block is below
    EXPECT_DOUBLE_EQ(balken.GetEy(), 45.0);

    C1Quer kreis;
    kreis.iQuer = 7;
    kreis.Quer.at(1) = 40.0;
    try {
        kreis.GetEy();
        FAIL() << "no exception";
    } catch (const C1Exception &e) {
        EXPECT_EQ(e.m_Text, "C1Quer::GetEy;  muss noch für Stahlbeton implementiert werden");
    }
}

// A short dimension array is read with checked access: the fault is an exception, never a stray read.
TEST(C1QuerTest, ZuKurzesFeldWirftStattZuLesen) {
    C1Quer q(3);
    q.iQuer = 4;
    EXPECT_THROW(q.GetD(), std::out_of_range);
}

TEST(C1QuerTest, DumpZeileFuerZeile) {
    C1Quer q;
    q.Name = "Rechteck 30/60";
    q.Gruppe = "G1";
    q.ProfAchse = 2;
    q.Nachweis = 1;
    q.iProf = 0;
    q.hz = 12.5;
    q.xa = 0.0;
    q.xe = 10.5;
    q.e = 1.0;
    q.al = 12.5;
    q.Bemetyp = 1;
    q.ProfNr = 3;
    q.A = 1800.0;
    q.Iy = 540000.0;
    q.Iz = 135000.0;
    q.Ix = 426060.0;
    q.beta = 1.5;
    q.delta = 0.25;
    q.hap = 80.0;
    q.c = 2.0;
    q.r = 15.0;
    q.bVerH = true;
    const std::string text = CaptureDump([&q](std::FILE *f) { EXPECT_EQ(q.Dump(f), 1); });
    EXPECT_EQ(text, "\n"
                    "C1Quer\n"
                    "------\n"
                    "Name=Rechteck 30/60, Gruppe=G1, ProfAchse=2, Nachweis=1, iProf=0, hz= 12.50 \n"
                    "xa=    0.00, xe=   10.50, e=    1.00, al=   12.50  \n"
                    "Bemetyp=1, iQuer=1, ProfNr=3, ProfAchse=2, Nachweis=1  iProf=0 \n"
                    "A= 1800.00, Iy=540000.00, Iz=135000.00, Ix=426060.00  \n"
                    "Brettschichtholz   beta= 1.50, delta= 0.25, hap= 80.00, c=2.00 m, r=15.00 m,  bFirst=0, "
                    "bVerH=1, bGekrümmt=0\n");
    EXPECT_EQ(q.Dump(nullptr), 1);
}
