// The structure chapters: supports and spans ("system"), hinges, the cross-section, the materials and the
// reinforcement regions.
#include "Testumgebung.h"

#include <gtest/gtest.h>

using namespace brixtest;

namespace {

// Fixture for tests that feed the structure chapters one at a time to C1StabInput and check the
// stored arrays, which count from 1. Supports come first: LiesSystem sums the span lengths, and
// the hinge and cross-section readers build on its positions and total length, so the tests call
// it before them. Materials and reinforcement regions are read independently of it. PruefeEingabe,
// in contrast, works on the document without any of these readers having run.
class StrukturKapitelTest : public ::testing::Test {
protected:
    Arbeitsordner ordner;
};

// The length is written with six decimals by std::to_string, enough for the values used here. With
// mitLager = false the field stays without a support, which the reader treats differently.
std::string Feld(double laenge, bool mitLager = true) {
    return "<field length=\"" + std::to_string(laenge) + "\">" +
           (mitLager ? R"(<support cz="-1.0" cy="-1.0" breite="25.0"/>)" : "") + "</field>\n";
}

std::string System(const std::string &felder) {
    return "<system>\n" + felder + "</system>\n";
}

} // namespace

TEST_F(StrukturKapitelTest, LagerAlsLaufendeSummeDerFeldlaengen) {
    Lauf lauf(Position(System(Feld(9.0) + Feld(5.0) + Feld(6.0))));
    lauf.LiesKopf();
    // The first field's length is never used.
    EXPECT_EQ(lauf.input->LiesSystem(), 3);
    const C1StabInput &in = *lauf.input;
    EXPECT_EQ(in.m_nAuflager, 3);
    EXPECT_DOUBLE_EQ(in.m_xAuflager[1], 0.0);
    EXPECT_DOUBLE_EQ(in.m_xAuflager[2], 5.0);
    EXPECT_DOUBLE_EQ(in.m_xAuflager[3], 11.0);
    EXPECT_DOUBLE_EQ(in.m_Gesamtlaenge, 11.0);
}

// A field without a support is skipped together with its length. The second support therefore
// stands at 3.0 and not at 4.0 + 3.0 = 7.0.
TEST_F(StrukturKapitelTest, FeldOhneLagerZaehltNicht) {
    Lauf lauf(Position(System(Feld(1.0) + Feld(4.0, false) + Feld(3.0))));
    lauf.LiesKopf();
    EXPECT_EQ(lauf.input->LiesSystem(), 2);
    EXPECT_DOUBLE_EQ(lauf.input->m_xAuflager[2], 3.0);
    EXPECT_DOUBLE_EQ(lauf.input->m_Gesamtlaenge, 3.0);
}

// A missing chapter and a chapter whose fields have no supports give the same result, 0, and
// neither raises an error here.
TEST_F(StrukturKapitelTest, OhneLagerKeinSystem) {
    Lauf ohne(Position(""));
    ohne.LiesKopf();
    EXPECT_EQ(ohne.input->LiesSystem(), 0);
    Lauf leer(Position(System(Feld(1.0, false) + Feld(2.0, false))), "leer.xml");
    leer.LiesKopf();
    EXPECT_EQ(leer.input->LiesSystem(), 0);
    EXPECT_EQ(leer.input->m_nAuflager, 0);
}

// With 40 fields of 1.0 the beam is 39.0 long, because the first length is left out. The limit
// applies to the elements in the document, so a 41st field stops the run even if it would not
// become a support.
TEST_F(StrukturKapitelTest, HoechstensVierzigFelder) {
    std::string felder;
    for (int i = 0; i < 40; ++i)
        felder += Feld(1.0);
    Lauf vierzig(Position(System(felder)));
    vierzig.LiesKopf();
    EXPECT_EQ(vierzig.input->LiesSystem(), 40);
    EXPECT_DOUBLE_EQ(vierzig.input->m_Gesamtlaenge, 39.0);

    // Fields without a support count as well.
    Lauf einundvierzig(Position(System(felder + Feld(1.0, false))), "zuviele.xml");
    einundvierzig.LiesKopf();
    EXPECT_EQ(Fehlertext([&] { einundvierzig.input->LiesSystem(); }), "zuviele Felder in XML-Datei");
}

// The springs are written in mixed order with six different values, so that two swapped attributes
// would be noticed. Supports 2 to 4 then test when the width is kept, which depends on cy and cz.
TEST_F(StrukturKapitelTest, FedernUndBreiteDesLagers) {
    Lauf lauf(Position(System(R"(<field length="0"><support cx="1.5" cz="2.5" cmy="3.5" cy="4.5" cmz="5.5" cmx="6.5"
breite="30.0"/></field>
<field length="2"><support cy="0.005" cz="0.0" breite="30.0"/></field>
<field length="2"><support cy="0.0" cz="-0.01" breite="30.0"/></field>
<field length="2"><support cy="-1.0" breite="30.0"/></field>)")));
    lauf.LiesKopf();
    lauf.input->LiesSystem();
    const C1StabInput &in = *lauf.input;
    EXPECT_DOUBLE_EQ(in.cx[1], 1.5);
    EXPECT_DOUBLE_EQ(in.cz[1], 2.5);
    EXPECT_DOUBLE_EQ(in.cmy[1], 3.5);
    EXPECT_DOUBLE_EQ(in.cy[1], 4.5);
    EXPECT_DOUBLE_EQ(in.cmz[1], 5.5);
    EXPECT_DOUBLE_EQ(in.cmx[1], 6.5);
    EXPECT_DOUBLE_EQ(in.breite[1], 30.0);
    // Nothing carried across the beam: no width, whatever "breite" says.
    EXPECT_DOUBLE_EQ(in.breite[2], 0.0);
    // A single spring is enough to keep the width, and its sign does not matter: cz = -0.01
    // counts, whereas the 0.005 of support 2 was too small. Support 4 has cy = -1.0 and no cz at
    // all.
    EXPECT_DOUBLE_EQ(in.breite[3], 30.0);
    EXPECT_DOUBLE_EQ(in.breite[4], 30.0);
}

// The "node" counts supports from 0 and the arrays from 1. With supports at 0.0, 4.0 and 7.0, node
// 1 gives 4.0 + 0.5 = 4.5 and node 2 gives 7.0 - 0.5 = 6.5. Node -1 measures from the beam start,
// as node 0 does. The hinges keep the order of the document and are not sorted by position.
TEST_F(StrukturKapitelTest, GelenkeHinterIhremLager) {
    Lauf lauf(Position(System(Feld(0.0) + Feld(4.0) + Feld(3.0)) + R"(<gelenke>
<gelenk node="1" offset="0.5" desc="Gerber"/><gelenk node="-1" offset="0.25"/><gelenk node="0" offset="1.0"/>
<gelenk node="2" offset="-0.5"/></gelenke>)"));
    lauf.LiesKopf();
    // Must run before LiesGelenke, which adds the offsets to the support positions found here.
    lauf.input->LiesSystem();
    EXPECT_EQ(lauf.input->LiesGelenke(), 4);
    const C1StabInput &in = *lauf.input;
    EXPECT_DOUBLE_EQ(in.m_xGelenk[1], 4.5);
    EXPECT_EQ(in.m_GelenkText[1], "Gerber");
    EXPECT_DOUBLE_EQ(in.m_xGelenk[2], 0.25);
    EXPECT_DOUBLE_EQ(in.m_xGelenk[3], 1.0);
    EXPECT_DOUBLE_EQ(in.m_xGelenk[4], 6.5);
    EXPECT_EQ(in.m_nGelenke, 4);
}

TEST_F(StrukturKapitelTest, GelenkAnEinemLagerDasEsNichtGibt) {
    // Two limits apply in turn. A node above 39 is outside the permitted range whatever the beam
    // looks like; a node within it must also exist, and three supports allow -1 to 2. The largest
    // int has to be caught by the first limit, since adding 1 to it for the array index would
    // overflow.
    const std::pair<const char *, const char *> faelle[] = {
        {"3", "3 ist nicht vorhanden (-1 bis 2)"},
        {"40", "40 ist nicht vorgesehen (-1 bis 39)"},
        {"2147483647", "2147483647 ist nicht vorgesehen (-1 bis 39)"},
    };
    for (const auto &[node, grund] : faelle) {
        Lauf lauf(Position(System(Feld(0.0) + Feld(4.0) + Feld(3.0)) + "<gelenke><gelenk node=\"" + node +
                           "\" offset=\"0.5\"/></gelenke>"));
        lauf.LiesKopf();
        EXPECT_EQ(Fehlertext([&] { lauf.input->PruefeEingabe(); }),
                  std::string("falsche Eingabe im Kapitel Gelenke: Gelenk 1: Auflager (node) ") + grund)
            << node;
    }
}

TEST_F(StrukturKapitelTest, GelenkeOhneSystemLassenDieKapitelpruefungMelden) {
    // Without supports the run stops at the chapter check; the hinge reader must not stop it first.
    Lauf lauf(Position(R"(<gelenke><gelenk node="0" offset="1.5"/><gelenk node="40" offset="0.5"/></gelenke>)"));
    lauf.LiesKopf();
    EXPECT_EQ(lauf.input->LiesSystem(), 0);
    // Without supports the offset alone becomes the position, even for node 40, which the input
    // check would reject. The reader must not use such a node as an index.
    EXPECT_EQ(lauf.input->LiesGelenke(), 2);
    EXPECT_DOUBLE_EQ(lauf.input->m_xGelenk[1], 1.5);
    EXPECT_DOUBLE_EQ(lauf.input->m_xGelenk[2], 0.5);
}

// The 41st hinge stops the run even as an empty element without attributes. A missing chapter is
// allowed and returns 0, as hinges are optional.
TEST_F(StrukturKapitelTest, HoechstensVierzigGelenke) {
    std::string gelenke;
    for (int i = 0; i < 40; ++i)
        gelenke += R"(<gelenk node="0" offset="0.1"/>)";
    Lauf vierzig(Position(System(Feld(0.0) + Feld(4.0)) + "<gelenke>" + gelenke + "</gelenke>"));
    vierzig.LiesKopf();
    vierzig.input->LiesSystem();
    EXPECT_EQ(vierzig.input->LiesGelenke(), 40);
    Lauf zuviele(Position(System(Feld(0.0) + Feld(4.0)) + "<gelenke>" + gelenke + "<gelenk/></gelenke>"), "z.xml");
    zuviele.LiesKopf();
    zuviele.input->LiesSystem();
    EXPECT_EQ(Fehlertext([&] { zuviele.input->LiesGelenke(); }), "zuviele Gelenke in xml-Datei");
    Lauf ohne(Position(""), "ohne.xml");
    ohne.LiesKopf();
    EXPECT_EQ(ohne.input->LiesGelenke(), 0);
}

// The rectangle gets its dimensions from "b" and "d", and its range from the beam: xa = 0.0 and xe
// = 6.5, the total length. The fields with no attribute in this chapter, such as Bemetyp = 3 and
// the empty profile data, must have the fixed values checked below. Without the chapter no section
// is created.
TEST_F(StrukturKapitelTest, QuerschnittAusDemKapitelQuer) {
    Lauf lauf(Position(System(Feld(0.0) + Feld(6.5)) + R"(<quer art="1" e="2.5" alpha="-30.0" b="30.0" d="60.0"/>)"));
    lauf.LiesKopf();
    // Supplies the total length that LiesQuer stores as xe.
    lauf.input->LiesSystem();
    EXPECT_EQ(lauf.input->LiesQuer(), 1);
    const C1Quer &q = lauf.input->m_Quer[1];
    EXPECT_EQ(lauf.input->m_nQuer, 1);
    EXPECT_EQ(q.iQuer, 1);
    EXPECT_DOUBLE_EQ(q.e, 2.5);
    EXPECT_DOUBLE_EQ(q.al, -30.0); // the sign is kept: the section turns the other way
    // Width and depth of the rectangle in slots 1 and 2.
    EXPECT_DOUBLE_EQ(q.Quer.at(1), 30.0);
    EXPECT_DOUBLE_EQ(q.Quer.at(2), 60.0);
    EXPECT_DOUBLE_EQ(q.Quer.at(3), 0.0);
    EXPECT_DOUBLE_EQ(q.xa, 0.0);
    EXPECT_DOUBLE_EQ(q.xe, 6.5);
    EXPECT_EQ(q.Bemetyp, 3);
    EXPECT_EQ(q.iProf, 0);
    EXPECT_EQ(q.ProfAchse, 0);
    EXPECT_EQ(q.Name, "");

    Lauf ohne(Position(""), "ohne.xml");
    ohne.LiesKopf();
    EXPECT_EQ(ohne.input->LiesQuer(), 0);
    EXPECT_EQ(ohne.input->m_nQuer, 0);
}

namespace {

// std::to_string writes six decimals, so the smallest value used, 0.00002, still arrives as
// 0.000020. Anything below about half a millionth would turn into zero.
std::string Eigenschaft(const char *kurz, double wert) {
    return "<Eigenschaft Kurzname=\"" + std::string(kurz) + "\" Wert01=\"" + std::to_string(wert) + "\"/>";
}

} // namespace

// The law of the class: EN 1992-1-1, Table 3.1 and DIN 1045-1, Table 9; a larger ultimate strain than the class's
// gives way to the class's.
TEST_F(StrukturKapitelTest, GesetzDerFestigkeitsklasse) {
    struct Fall {
        const char *norm, *name;
        double fck, epsilon, epsc_zul, epsc_1, n;
    };
    // The strain given in the document is only replaced if its magnitude is too large. For EC2,
    // C90/105 cuts -3.5 down to -2.6, while the -2.9 given for C55/67 stays. The SIA row uses the
    // same high class and keeps -3.5, -2.0 and 2.0, so the reduction depends on the code as well
    // as the class.
    const Fall faelle[] = {
        {"EC2", "C90/105", 90.0, -3.5, -2.6, -2.6, 1.4},          {"EC2", "C55/67", 55.0, -2.9, -2.9, -2.2, 1.75},
        {"DIN 1045-I", "C90/105", 90.0, -3.5, -2.3, -2.17, 1.6},  {"DIN 1045-I", "C30/37", 30.0, -3.5, -3.5, -2.0, 2.0},
        {"SIA 262:2003", "C90/105", 90.0, -3.5, -3.5, -2.0, 2.0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.norm) + " " + f.name);
        const std::string beton = Eigenschaft("fck", f.fck) + Eigenschaft("epsilon_c1u", f.epsilon);
        Lauf lauf(Position(std::string("<steu norm=\"") + f.norm + R"("/><mate><beton><Objekt Name=")" + f.name +
                           "\">" + beton +
                           R"(</Objekt></beton><stahl_biegebewehrung><Objekt Name="B500B"/></stahl_biegebewehrung>)" +
                           R"(<stahl_schubbewehrung><Objekt Name="B500A"/></stahl_schubbewehrung></mate>)"));
        lauf.LiesKopf();
        // The result is 1 only when concrete, bending steel and shear steel are all present, which
        // is why the document names both steels although just the concrete is checked.
        ASSERT_EQ(lauf.input->LiesMate(), 1);
        const BetonMate &b = lauf.input->m_Beton;
        EXPECT_DOUBLE_EQ(b.epsc_zul, f.epsc_zul);
        EXPECT_DOUBLE_EQ(b.epsc_1, f.epsc_1);
        EXPECT_DOUBLE_EQ(b.n, f.n);
    }
}

// Properties are assigned by short name, not by position, and a differing case such as "FCTM" is
// accepted. Names that do not belong to the material, like "fyk" in the concrete or "fck" in the
// steel, and unknown ones like "xyz" are skipped without an error.
TEST_F(StrukturKapitelTest, MaterialkennwerteNachKurznamen) {
    const std::string beton = Eigenschaft("fck", 30.0) + Eigenschaft("FCTM", 2.9) + Eigenschaft("tau_cm", 0.34) +
                              Eigenschaft("epsilon_c1u", -3.4) + Eigenschaft("Ecm", 33000.0) +
                              Eigenschaft("gamma_cg", 1.45) + Eigenschaft("gamma_ca", 1.25) +
                              Eigenschaft("alpha_t", 0.00002) + Eigenschaft("fyk", 999.0) + Eigenschaft("xyz", 1.0);
    const std::string stahl = Eigenschaft("duk", 2.7) + Eigenschaft("fyk", 550.0) + Eigenschaft("ftk", 580.0) +
                              Eigenschaft("epsilon_yd", 2.5) + Eigenschaft("Epsilon_Szul", 25.0) +
                              Eigenschaft("e", 195000.0) + Eigenschaft("gamma_sg", 1.1) +
                              Eigenschaft("gamma_sa", 1.05) + Eigenschaft("fck", 1.0);
    Lauf lauf(Position(R"(<steu norm="EC2"/><mate><beton><Objekt Name="C30/37">)" + beton +
                       R"(</Objekt></beton><stahl_biegebewehrung><Objekt Name="B500B">)" + stahl +
                       R"(</Objekt></stahl_biegebewehrung><stahl_schubbewehrung><Objekt Name="B500A">)" +
                       Eigenschaft("fyk", 420.0) + "</Objekt></stahl_schubbewehrung></mate>"));
    lauf.LiesKopf();
    EXPECT_EQ(lauf.input->LiesMate(), 1);
    const BetonMate &b = lauf.input->m_Beton;
    EXPECT_EQ(b.Name, "C30/37");
    EXPECT_DOUBLE_EQ(b.fck, 30.0);
    EXPECT_DOUBLE_EQ(b.fctm, 2.9);
    EXPECT_DOUBLE_EQ(b.Trd, 0.34);
    EXPECT_DOUBLE_EQ(b.epsc_zul, -3.4);
    EXPECT_DOUBLE_EQ(b.EModul, 33000.0);
    EXPECT_DOUBLE_EQ(b.gamma_cg, 1.45);
    EXPECT_DOUBLE_EQ(b.gamma_ca, 1.25);
    EXPECT_DOUBLE_EQ(b.alphaT, 0.00002);
    EXPECT_DOUBLE_EQ(b.G, 12500.0); // no short name for it
    const StahlMate &s = lauf.input->m_StahlBiege;
    EXPECT_EQ(s.Name, "B500B");
    // The ductility arrives as 2.7 and is cut to the integer 2, not rounded to 3.
    EXPECT_EQ(s.Dukt, 2);
    EXPECT_DOUBLE_EQ(s.fyk, 550.0);
    EXPECT_DOUBLE_EQ(s.ftk, 580.0);
    EXPECT_DOUBLE_EQ(s.eyd, 2.5);
    EXPECT_DOUBLE_EQ(s.epss_zul, 25.0);
    EXPECT_DOUBLE_EQ(s.E, 195000.0);
    EXPECT_DOUBLE_EQ(s.gamma_sg, 1.1);
    EXPECT_DOUBLE_EQ(s.gamma_sa, 1.05);
    // Shear steel has its own record: its fyk of 420.0 must not be mixed with the 550.0 of the
    // bending steel.
    const StahlMate &w = lauf.input->m_StahlSchub;
    EXPECT_EQ(w.Name, "B500A");
    EXPECT_DOUBLE_EQ(w.fyk, 420.0);
    // Not given: the class A ratio ftk/fyk = 1.05 of EN 1992-1-1, Annex C, on the given fyk.
    EXPECT_DOUBLE_EQ(w.ftk, 441.0);
}

// The concrete gives "tau_cm" = 0.5 first and "tau_cd" = 0.9 after it, both aimed at the same
// field Trd. The result of LiesMate is not checked because the steels are missing from this
// document.
TEST_F(StrukturKapitelTest, TauCdNurBeiSia) {
    struct Fall {
        const char *norm;
        double trd;
    };
    // The later of "tau_cm" and "tau_cd" wins for SIA; other codes ignore "tau_cd".
    const Fall faelle[] = {{"DIN 1045-I", 0.5}, {"EC2", 0.5}, {"SIA 262:2003", 0.9}};
    for (const Fall &f : faelle) {
        Lauf lauf(Position("<steu norm=\"" + std::string(f.norm) + "\"/><mate><beton><Objekt>" +
                           Eigenschaft("tau_cm", 0.5) + Eigenschaft("tau_cd", 0.9) + "</Objekt></beton></mate>"));
        lauf.LiesKopf();
        lauf.input->LiesMate();
        EXPECT_DOUBLE_EQ(lauf.input->m_Beton.Trd, f.trd) << f.norm;
    }
}

// A result of 0 means incomplete, not unread. In the last row only the shear steel is missing, and
// the values found before, 35.0 and 450.0, are stored all the same. Where nothing is given, the
// presets 20.0 and 500.0 remain.
TEST_F(StrukturKapitelTest, UnvollstaendigesMaterialkapitel) {
    struct Fall {
        const char *mate;
        int ergebnis;
        double fck;
        double fykBiege;
    };
    const Fall faelle[] = {
        {"", 0, 20.0, 500.0},
        {"<mate/>", 0, 20.0, 500.0},
        {"<mate><beton/></mate>", 0, 20.0, 500.0},
        {R"(<mate><beton><Objekt><Eigenschaft Kurzname="fck" Wert01="35.0"/></Objekt></beton>
<stahl_biegebewehrung><Objekt><Eigenschaft Kurzname="fyk" Wert01="450.0"/></Objekt></stahl_biegebewehrung></mate>)",
         0, 35.0, 450.0},
    };
    for (const Fall &f : faelle) {
        Lauf lauf(Position(R"(<steu norm="EC2"/>)" + std::string(f.mate)));
        lauf.LiesKopf();
        EXPECT_EQ(lauf.input->LiesMate(), f.ergebnis) << f.mate;
        EXPECT_DOUBLE_EQ(lauf.input->m_Beton.fck, f.fck);
        EXPECT_DOUBLE_EQ(lauf.input->m_StahlBiege.fyk, f.fykBiege);
    }
}

// The regions are laid end to end: each starts where the one before it ends, so the lengths 4.0,
// 3.0, 2.0 and 1.0 give ends at 4.0, 7.0, 9.0 and 10.0. A changed length thus shifts the regions
// behind it.
TEST_F(StrukturKapitelTest, BewehrungsangabenMitFormUndTheta) {
    Lauf lauf(Position(R"(<bewehrungsangaben>
<bewe l="4.0" d1="4.5" d2="5.5" dl="3.0" dr="3.5" form="1.0" asmin="2.2" sform="oben" indextheta="0" theta="7.0"/>
<bewe l="3.0" form="2.9" indextheta="1" theta="40.0"/>
<bewe l="2.0" form="0.0" indextheta="2" theta="38.5"/>
<bewe l="1.0" indextheta="3" theta="40.0"/>
</bewehrungsangaben>)"));
    lauf.LiesKopf();
    EXPECT_EQ(lauf.input->LiesBewehrungsangaben(), 4);
    const auto &b = lauf.input->m_Bewehrung;
    EXPECT_DOUBLE_EQ(b[1].xa, 0.0);
    EXPECT_DOUBLE_EQ(b[1].xe, 4.0);
    EXPECT_DOUBLE_EQ(b[1].d1, 4.5);
    EXPECT_DOUBLE_EQ(b[1].d2, 5.5);
    EXPECT_DOUBLE_EQ(b[1].dl, 3.0);
    EXPECT_DOUBLE_EQ(b[1].dr, 3.5);
    EXPECT_DOUBLE_EQ(b[1].asmin, 2.2);
    EXPECT_EQ(b[1].sform, "oben");
    // The form is cut to an integer and raised by one: 1.0 gives 2, 2.9 gives 3 and 0.0 gives 1. A
    // region without "form" also ends up with 1.
    EXPECT_EQ(b[1].form, 2);
    // "indextheta" decides whether "theta" is used. Only index 2 takes the given angle, 38.5.
    // Index 1 stores the marker -1.0 and ignores the 40.0, and indexes 0 and 3 store 0.0.
    EXPECT_DOUBLE_EQ(b[1].theta, 0.0);
    EXPECT_EQ(b[2].form, 3);
    EXPECT_DOUBLE_EQ(b[2].theta, -1.0);
    EXPECT_DOUBLE_EQ(b[2].xa, 4.0);
    EXPECT_DOUBLE_EQ(b[2].xe, 7.0);
    EXPECT_EQ(b[3].form, 1);
    EXPECT_DOUBLE_EQ(b[3].theta, 38.5);
    EXPECT_EQ(b[4].form, 1);
    EXPECT_DOUBLE_EQ(b[4].theta, 0.0);
    EXPECT_DOUBLE_EQ(b[4].xe, 10.0);
}

// As with the hinges, an empty 41st element is enough to stop the run, and a missing chapter
// returns 0 without an error.
TEST_F(StrukturKapitelTest, HoechstensVierzigBewehrungsangaben) {
    std::string bewe;
    for (int i = 0; i < 40; ++i)
        bewe += R"(<bewe l="0.5"/>)";
    Lauf vierzig(Position("<bewehrungsangaben>" + bewe + "</bewehrungsangaben>"));
    vierzig.LiesKopf();
    EXPECT_EQ(vierzig.input->LiesBewehrungsangaben(), 40);
    Lauf zuviele(Position("<bewehrungsangaben>" + bewe + "<bewe/></bewehrungsangaben>"), "z.xml");
    zuviele.LiesKopf();
    EXPECT_EQ(Fehlertext([&] { zuviele.input->LiesBewehrungsangaben(); }), "zuviele Bewehrungsangaben in xml-Datei");
    Lauf ohne(Position(""), "ohne.xml");
    ohne.LiesKopf();
    EXPECT_EQ(ohne.input->LiesBewehrungsangaben(), 0);
}
