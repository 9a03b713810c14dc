// The input object before any reader, its direction tests and the reinforcement region at an abscissa; the
// readers of the root, "info", "steu", "ausg", "norm" and "trag".
#include "Testumgebung.h"

#include "statics/C1LUData.h"

#include <gtest/gtest.h>

#include <utility>

using namespace brixtest;

namespace {

class C1StabInputTest : public ::testing::Test {
protected:
    Arbeitsordner ordner;
};

} // namespace

TEST_F(C1StabInputTest, NeuesObjektHatDieVorgaben) {
    Lauf lauf(Position(""));
    const C1StabInput &in = *lauf.input;
    EXPECT_EQ(in.nPage, 1);
    EXPECT_EQ(in.nachweis, 1);
    EXPECT_EQ(in.Bemetyp, 0);
    EXPECT_EQ(in.m_iNormSatz, 2);
    EXPECT_DOUBLE_EQ(in.zulF_Feld, 300.0);
    EXPECT_DOUBLE_EQ(in.zulF_Kragarm, 150.0);
    EXPECT_DOUBLE_EQ(in.zulF_Feld0, 200.0);
    EXPECT_DOUBLE_EQ(in.zulF_Kragarm0, 100.0);
    EXPECT_DOUBLE_EQ(in.zulF_Feld1, 200.0);
    EXPECT_DOUBLE_EQ(in.zulF_Kragarm1, 100.0);
    EXPECT_DOUBLE_EQ(in.zulF_Feld2, 300.0);
    EXPECT_DOUBLE_EQ(in.zulF_Kragarm2, 150.0);
    EXPECT_EQ(in.negativF_relevant, 1);
    EXPECT_TRUE(in.einzelLast && in.uEingeschraenkt && in.umlagerungY && in.umlagerungZ && in.mindestM);
    EXPECT_FALSE(in.nur1achsig);
    EXPECT_EQ(in.uFaktor, 15);
    EXPECT_EQ(in.indexDubi, 2);
    EXPECT_EQ(in.m_iBemessSchalter1, 1);
    EXPECT_EQ(in.m_iBemessSchalter2, 1);
    EXPECT_EQ(in.m_Quer[1].GetParameterAnzahl(), 81);
    EXPECT_DOUBLE_EQ(in.m_Brand.dauer, 60.0);
    EXPECT_DOUBLE_EQ(in.m_Brand.beta, 0.8);
    EXPECT_EQ(in.m_Brand.brandSeiten, 1);
    EXPECT_EQ(in.m_Bewehrung[1].form, 1);
    EXPECT_EQ(in.m_Beton.Name, "C20/25");
    EXPECT_DOUBLE_EQ(in.m_Beton.fck, 20.0);
    EXPECT_EQ(in.m_StahlBiege.Name, "BSt 500S");
    EXPECT_EQ(in.m_StahlSchub.Dukt, 1);
    EXPECT_EQ(in.m_Expositionsklassen.XC, 0);
    EXPECT_EQ(in.GetLUData(), nullptr);

    const AusgSchalter &s = in.m_Ausg;
    const int eins[] = {s.protSyst,      s.protQuer,   s.protLast,     s.protAuflEinw, s.protAuflExtr,
                        s.protSchnittgr, s.protBemess, s.protMNullPkt, s.plotSyst,     s.plotMx,
                        s.plotMy,        s.plotMz,     s.plotQz,       s.plotQy,       s.plotwz,
                        s.plotwy,        s.plotBiege,  s.plotSchubZ,   s.plotSchubY};
    for (int v : eins)
        EXPECT_EQ(v, 1);
    const int null[] = {s.protKomb,           s.protAuflDesign,    s.protBrand, s.plotQuer, s.plotZustandRelevant,
                        s.plotZustandAlleXML, s.plotZustandAlleRTF};
    for (int v : null)
        EXPECT_EQ(v, 0);
}

TEST_F(C1StabInputTest, InitSetztZaehlerUndListenZurueck) {
    Lauf lauf(Position(Grundkapitel() + R"(<lasten><last feld="1" richtung="2" art="1" einwirkung="1" qa="1.0"/>
</lasten>)"));
    lauf.LiesAlles();
    C1StabInput &in = *lauf.input;
    ASSERT_EQ(in.m_nLasten, 1);
    in.nPage = 7;
    in.m_Quer[1].Quer.at(1) = 3.0;
    in.Init();
    EXPECT_EQ(in.m_nLasten, 0);
    EXPECT_EQ(in.m_nAuflager, 0);
    EXPECT_EQ(in.m_nQuer, 0);
    EXPECT_EQ(in.m_Lasten[1].q1, 0.0);
    EXPECT_FALSE(in.m_bRichtung2);
    EXPECT_EQ(in.nPage, 1);
    EXPECT_EQ(in.m_Quer[1].Quer.at(1), 0.0);
    EXPECT_EQ(in.GetLUData(), nullptr);
}

TEST_F(C1StabInputTest, RichtungstestsNachWinkelUndLasten) {
    struct Fall {
        double winkel;
        bool r1, r2, eg;
        bool y, z;
    };
    const Fall faelle[] = {
        {0.005, true, false, false, false, true}, {0.02, true, false, false, true, true},
        {0.0, false, true, false, true, false},   {0.0, false, false, true, false, true},
        {0.0, false, false, false, false, false}, {0.01, false, false, false, false, false},
    };
    Lauf lauf(Position(""));
    C1StabInput &in = *lauf.input;
    for (const Fall &f : faelle) {
        in.m_Quer[1].al = f.winkel;
        in.m_bRichtung1 = f.r1;
        in.m_bRichtung2 = f.r2;
        in.m_bLastfallEG = f.eg;
        EXPECT_EQ(in.IstBelastetY(), f.y) << f.winkel;
        EXPECT_EQ(in.IstBelastetZ(), f.z) << f.winkel;
        EXPECT_EQ(in.HatBiegungY(), f.y);
        EXPECT_EQ(in.HatBiegungZ(), f.z);
    }
    EXPECT_FALSE(in.IstTorsion());
    in.m_bRichtung3 = true;
    EXPECT_TRUE(in.IstTorsion());
}

TEST_F(C1StabInputTest, BewehrungsbereichAnEinerStelle) {
    Lauf ohne(Position(Grundkapitel()));
    ohne.LiesAlles();
    for (double x : {-1.0, 0.0, 2.5, 5.0, 99.0})
        EXPECT_EQ(ohne.input->GetBewehrung(x), nullptr);

    Lauf einer(Position(Grundkapitel() + R"(<bewehrungsangaben><bewe l="2.0" d1="3.0"/></bewehrungsangaben>)"),
               "einer.xml");
    einer.LiesAlles();
    for (double x : {0.0, 4.0, 99.0})
        EXPECT_EQ(einer.input->GetBewehrung(x), &einer.input->m_Bewehrung[1]);

    // Regions follow each other along the beam: [0, 2], [2, 3.5], [3.5, 5].
    Lauf drei(Position(Grundkapitel() + R"(<bewehrungsangaben>
<bewe l="2.0" d1="1.0"/><bewe l="1.5" d1="2.0"/><bewe l="1.5" d1="3.0"/></bewehrungsangaben>)"),
              "drei.xml");
    drei.LiesAlles();
    const C1StabInput &in = *drei.input;
    struct Fall {
        double x;
        int bereich;
    };
    const Fall faelle[] = {{0.0, 1}, {1.99, 1}, {2.0, 1}, {2.01, 2}, {3.5, 2}, {3.6, 3}, {5.0, 3}, {5.1, 0}, {-0.1, 0}};
    for (const Fall &f : faelle) {
        const C1StabInput::Bewehrung *b = in.GetBewehrung(f.x);
        EXPECT_EQ(b, f.bereich ? &in.m_Bewehrung[f.bereich] : nullptr) << f.x;
    }
    EXPECT_DOUBLE_EQ(in.m_Bewehrung[2].xa, 2.0);
    EXPECT_DOUBLE_EQ(in.m_Bewehrung[2].xe, 3.5);
    EXPECT_DOUBLE_EQ(in.m_Bewehrung[3].xe, 5.0);
}

// ---- root, info, steu ----

TEST_F(C1StabInputTest, RootUndInputKnoten) {
    Lauf lauf(Position(""));
    lauf.kest->m_hDoc = 0;
    EXPECT_EQ(Fehlertext([&] { lauf.input->LiesRoot(); }), "xml-Eingabedatei nicht vorhanden");
    lauf.kest->m_hDoc = 987654; // no such document
    EXPECT_EQ(Fehlertext([&] { lauf.input->LiesRoot(); }), "In xml-Eingabedatei root-Knoten nicht vorhanden");

    Lauf ohneInput("<?xml version=\"1.0\"?>\n<position version=\"3.5\"><info/></position>\n");
    EXPECT_EQ(Fehlertext([&] { ohneInput.input->LiesRoot(); }), "In xml-Eingabedatei input-Knoten nicht vorhanden");
    // The store of taken-over loads exists already, and the root's version was read.
    EXPECT_NE(ohneInput.input->GetLUData(), nullptr);
    EXPECT_DOUBLE_EQ(ohneInput.input->version, 3.5);
}

TEST_F(C1StabInputTest, AttributeDesInputKnotens) {
    struct Fall {
        const char *attribute;
        const char *freeText;
        int nPage;
        bool dickeLinie;
    };
    const Fall faelle[] = {
        {"freeText=\"Pos. 1 Tr\xC3\xA4ger\" nPage=\"12\" dickeLinie=\"5\"", "Pos. 1 Träger", 12, true},
        {R"(nPage="0" dickeLinie="0")", "", 0, false},
        {"", "", 1, false},
    };
    for (const Fall &f : faelle) {
        Lauf lauf("<?xml version=\"1.0\"?>\n<position><input " + std::string(f.attribute) + "/></position>\n");
        EXPECT_EQ(lauf.input->LiesRoot(), 1);
        EXPECT_EQ(lauf.input->freeText, f.freeText);
        EXPECT_EQ(lauf.input->nPage, f.nPage);
        EXPECT_EQ(lauf.input->dickeLinie, f.dickeLinie);
    }
}

TEST_F(C1StabInputTest, NormtextWaehltDenBemessungstyp) {
    struct Fall {
        const char *norm;
        int bemetyp;
        int laendercode;
    };
    // "info" carries laendercode 2 (stored 3); an EC2 text selects its own annex whatever "info" says.
    const Fall faelle[] = {
        {"EC2", 1, 0},         {"ec2", 1, 0},        {"EC2 NA (DE)", 1, 1},
        {"ec2 na (de)", 1, 1}, {"EC2 NA (F)", 1, 2}, {"EC2 NA (GB)", 1, 3},
        {"DIN 1045-I", 7, 3},  {"din 1045-i", 7, 3}, {"SIA 262:2003", 21, 3},
    };
    for (const Fall &f : faelle) {
        Lauf lauf(Position(R"(<info laendercode="2"/><steu nachweis="4" norm=")" + std::string(f.norm) + "\"/>"));
        lauf.input->LiesRoot();
        lauf.input->m_iNormSatz = 5;
        EXPECT_EQ(lauf.input->LiesInfo(), 1);
        EXPECT_EQ(lauf.input->Bemetyp, f.bemetyp) << f.norm;
        EXPECT_EQ(lauf.input->laendercode, f.laendercode) << f.norm;
        EXPECT_EQ(lauf.input->m_iNormSatz, 2);
        EXPECT_EQ(lauf.input->nachweis, 4);
    }
}

TEST_F(C1StabInputTest, UngueltigerNormtextHaeltAn) {
    for (const char *norm : {"DIN 1045-1", "", "EC2 ", "SIA 262"}) {
        Lauf lauf(Position(R"(<steu norm=")" + std::string(norm) + "\"/>"));
        lauf.input->LiesRoot();
        EXPECT_EQ(Fehlertext([&] { lauf.input->LiesInfo(); }), "Eingaben: keine gültige Norm definiert") << norm;
    }
}

TEST_F(C1StabInputTest, OhneSteuBleibtDerTypUnbestimmt) {
    Lauf lauf(Position(R"(<info laendercode="1"/>)"));
    lauf.input->LiesRoot();
    lauf.input->m_Sicherheitsbeiwerte.SetPsi(1, 9.0, 9.0, 9.0);
    EXPECT_EQ(lauf.input->LiesInfo(), 0);
    EXPECT_EQ(lauf.input->Bemetyp, 0);
    EXPECT_EQ(lauf.input->laendercode, 2);
    EXPECT_DOUBLE_EQ(lauf.input->m_Sicherheitsbeiwerte.GetPsi(1, 1), 9.0);
}

TEST_F(C1StabInputTest, GroessterLaendercodeLaeuftNichtUeber) {
    for (const auto &[code, erwartet] : {std::pair{2147483647, 2147483647}, std::pair{-2147483647 - 1, -2147483647}}) {
        Lauf lauf(Position("<info laendercode=\"" + std::to_string(code) + "\"/>"));
        lauf.input->LiesRoot();
        EXPECT_EQ(lauf.input->LiesInfo(), 0);
        EXPECT_EQ(lauf.input->laendercode, erwartet);
    }
}

TEST_F(C1StabInputTest, GueltigeNormSetztDieKategorientabelleZurueck) {
    Lauf lauf(Position(R"(<steu norm="EC2"/>)"));
    lauf.input->LiesRoot();
    Sicherheitsbeiwerte &s = lauf.input->m_Sicherheitsbeiwerte;
    s.SetPsi(1, 9.0, 9.0, 9.0);
    s.gamma_g_unguenstig = 2.0;
    lauf.input->LiesInfo();
    EXPECT_DOUBLE_EQ(s.GetPsi(1, 1), 0.7);
    EXPECT_DOUBLE_EQ(s.gamma_g_unguenstig, 1.35);
}

// ---- ausg ----

TEST_F(C1StabInputTest, AusgabeschalterJederSchluesselInSeinFeld) {
    const char *schluessel[] = {"protSyst",
                                "protLast",
                                "protQuer",
                                "plotSyst",
                                "protSchnittgr",
                                "protAuflExtr",
                                "protAuflEinw",
                                "protAuflDesign",
                                "protBemess",
                                "protKomb",
                                "plotMx",
                                "plotMy",
                                "plotMz",
                                "plotQz",
                                "plotQy",
                                "plotwz",
                                "plotwy",
                                "plotBiege",
                                "protMNullPkt",
                                "plotZustandRelevant",
                                "plotZustandAlleXML",
                                "plotZustandAlleRTF"};
    std::string attribute;
    int wert = 10;
    for (const char *k : schluessel)
        attribute += std::string(k) + "=\"" + std::to_string(wert++) + "\" ";
    Lauf lauf(Position("<ausg " + attribute + R"(plotSchub="7" protBrand="2" plotQuer="1"/>)"));
    lauf.input->LiesRoot();
    EXPECT_EQ(lauf.input->LiesAusg(), 1);
    const AusgSchalter &s = lauf.input->m_Ausg;
    const int gelesen[] = {s.protSyst,
                           s.protLast,
                           s.protQuer,
                           s.plotSyst,
                           s.protSchnittgr,
                           s.protAuflExtr,
                           s.protAuflEinw,
                           s.protAuflDesign,
                           s.protBemess,
                           s.protKomb,
                           s.plotMx,
                           s.plotMy,
                           s.plotMz,
                           s.plotQz,
                           s.plotQy,
                           s.plotwz,
                           s.plotwy,
                           s.plotBiege,
                           s.protMNullPkt,
                           s.plotZustandRelevant,
                           s.plotZustandAlleXML,
                           s.plotZustandAlleRTF};
    for (int i = 0; i < 22; ++i)
        EXPECT_EQ(gelesen[i], 10 + i) << schluessel[i];
    EXPECT_EQ(s.plotSchubZ, 7);
    EXPECT_EQ(s.plotSchubY, 7);
    EXPECT_EQ(s.protBrand, 2);
    EXPECT_EQ(s.plotQuer, 0);
    EXPECT_TRUE(lauf.input->m_Brand.bBrand);
}

TEST_F(C1StabInputTest, AusgabeschalterFehlenImKapitel) {
    Lauf ohne(Position(""));
    ohne.input->LiesRoot();
    EXPECT_EQ(ohne.input->LiesAusg(), 0);
    EXPECT_EQ(ohne.input->m_Ausg.protSyst, 1);

    // A chapter without a key switches it off.
    Lauf leer(Position("<ausg/>"), "leer.xml");
    leer.input->LiesRoot();
    leer.input->m_Brand.bBrand = true;
    EXPECT_EQ(leer.input->LiesAusg(), 1);
    EXPECT_EQ(leer.input->m_Ausg.protSyst, 0);
    EXPECT_EQ(leer.input->m_Ausg.plotSchubY, 0);
    EXPECT_FALSE(leer.input->m_Brand.bBrand);
}

// ---- norm, trag ----

// Chapters left out are read as chapters without attributes: each value is the one its row of the input table
// declares (and the input check says), never the object's own (limits 300 and 150, redistribution 15 % on).
TEST_F(C1StabInputTest, OhneNormUndTragGeltenDieVorgabenDerTabelle) {
    Lauf lauf(Position(""));
    lauf.input->LiesRoot();
    EXPECT_EQ(lauf.input->LiesNormTrag(), 1);
    const C1StabInput &in = *lauf.input;
    // the codes' l/250, for a cantilever of its doubled length
    EXPECT_DOUBLE_EQ(in.zulF_Feld, 250.0);
    EXPECT_DOUBLE_EQ(in.zulF_Kragarm, 125.0);
    EXPECT_DOUBLE_EQ(in.zulF_Kragarm2, 0.0); // read and not used
    EXPECT_EQ(in.negativF_relevant, 0);
    EXPECT_FALSE(in.einzelLast);
    EXPECT_FALSE(in.mindestM);
    EXPECT_FALSE(in.umlagerungY || in.umlagerungZ);
    EXPECT_EQ(in.uFaktor, 0);
    EXPECT_EQ(in.indexDubi, 0);
}

TEST_F(C1StabInputTest, NormUndTragWerdenGelesen) {
    Lauf lauf(Position(R"(<norm zulF_Feld="250.0" zulF_Kragarm="125.0" negativF_relevant="0" zulF_Feld0="201.0"
zulF_Kragarm0="101.0" zulF_Feld1="202.0" zulF_Kragarm1="102.0" zulF_Feld2="500.0"/>
<trag einzelLast="0" umlagerungY="0" umlagerungZ="3" uFaktor="20" uEingeschraenkt="0" mindestM="0" nur1achsig="1"
indexDubi="1"/>)"));
    lauf.input->LiesRoot();
    lauf.input->LiesNormTrag();
    const C1StabInput &in = *lauf.input;
    EXPECT_DOUBLE_EQ(in.zulF_Feld, 250.0);
    EXPECT_DOUBLE_EQ(in.zulF_Kragarm, 125.0);
    EXPECT_EQ(in.negativF_relevant, 0);
    EXPECT_DOUBLE_EQ(in.zulF_Feld0, 201.0);
    EXPECT_DOUBLE_EQ(in.zulF_Kragarm0, 101.0);
    EXPECT_DOUBLE_EQ(in.zulF_Feld1, 202.0);
    EXPECT_DOUBLE_EQ(in.zulF_Kragarm1, 102.0);
    EXPECT_DOUBLE_EQ(in.zulF_Feld2, 500.0);
    EXPECT_DOUBLE_EQ(in.zulF_Kragarm2, 0.0); // the chapter is there, the value is not
    EXPECT_FALSE(in.einzelLast);
    EXPECT_FALSE(in.umlagerungY);
    EXPECT_TRUE(in.umlagerungZ);
    EXPECT_EQ(in.uFaktor, 20);
    EXPECT_FALSE(in.uEingeschraenkt);
    EXPECT_FALSE(in.mindestM);
    EXPECT_TRUE(in.nur1achsig);
    EXPECT_EQ(in.indexDubi, 1);
}
