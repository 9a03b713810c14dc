// kest quarn on whole documents: the example computes to the end, broken documents are refused, and no work file
// is left behind.
#include "QuarnE2eFixture.h"

#include "platform/Cp1252.h"

using namespace quarne2e;

namespace {} // namespace

TEST_F(QuarnE2e, BeispielRechnetBisZumEnde) {
    const fs::path doc = Copy(kExamples / "zweifeldtraeger.xml");
    const Outcome e = Run(doc);
    EXPECT_EQ(e.status, 0) << e.output;
    EXPECT_EQ(Shortened(e.output), ClosingLines(doc, true));
    EXPECT_EQ(RootChildren(doc), (std::vector<std::string>{"info", "input", "result+children", "exports"}));
    // The result curves of the plots, the support values and the significant abscissae are in the document.
    EXPECT_EQ(ChildrenOf(doc, "result"),
              (std::vector<std::string>{"Extremals", "Auflager", "signifikante_x", "Bewehrung"}));
    EXPECT_EQ(ChildrenOf(doc, "result/Extremals"),
              (std::vector<std::string>{"My", "Qz", "Mx", "Biegebewehrung", "Schubbewehrung", "wz"}));
    // The report beside the document; nothing else stays.
    EXPECT_EQ(FilesIn(m_folder),
              (std::vector<std::string>{"kest.log", "tmp", "zweifeldtraeger.rtf", "zweifeldtraeger.xml"}));
}

TEST_F(QuarnE2e, EntwicklerBehaeltProtokollUndSatzdatei) {
    const fs::path doc = Copy(kExamples / "zweifeldtraeger.xml");
    const Outcome e = Run(doc, {"--keep-workdir"}, "zavez");
    EXPECT_EQ(e.status, 0) << e.output;
    // The listing stays, and so does the run's own work folder with the last plot's metafile.
    int listings = 0, plots = 0;
    for (const auto &f : FilesIn(m_folder)) {
        listings += fs::path(f).filename() == "X.X";
        plots += fs::path(f).filename() == "x.emf";
    }
    EXPECT_EQ(listings, 1);
    EXPECT_EQ(plots, 1);
}

TEST_F(QuarnE2e, KaputteDokumente) {
    struct Case {
        const char *name;
        const char *xml;
        int status;
        const char *output;
    };
    const Case cases[] = {
        {"ohne_input.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<position>\n  <result a=\"1\" />\n</position>\n", 1,
         "Kapitel Input fehlt: das Dokument hat kein Element input mit der Eingabe der Position\n"},
        {"kein_xml.xml", "<position><input>\n", 2, nullptr},
    };
    for (const Case &c : cases) {
        const fs::path doc = m_folder / c.name;
        std::ofstream(doc) << c.xml;
        const Outcome e = Run(doc);
        EXPECT_EQ(e.status, c.status) << c.name << ": " << e.output;
        if (c.output) {
            EXPECT_EQ(e.output, c.output) << c.name;
        }
        EXPECT_EQ(Read(doc), c.xml) << c.name;
    }
}

TEST_F(QuarnE2e, OhneBerichtsmodusGleichesEnde) {
    const fs::path doc = Copy(kExamples / "zweifeldtraeger.xml");
    const Outcome e = Run(doc, {"--mode", "0"});
    EXPECT_EQ(e.status, 0) << e.output;
    EXPECT_EQ(Shortened(e.output), ClosingLines(doc, false));
    EXPECT_FALSE(fs::exists(m_folder / "zweifeldtraeger.rtf"));
}

// Input that no engineer means stops before the analysis: exit 1, one line that names chapter, element, value and
// the valid values, the document byte for byte as it was and no report. Each case changes one value of an example.
TEST_F(QuarnE2e, UnmoeglicheEingabeHaeltVorDerBerechnungAn) {
    struct Case {
        std::string from, to; // the first occurrence of from in the example becomes to
        std::string message;  // Windows-1252 like every literal here; kest prints it as UTF-8
        const char *example = "zweifeldtraeger.xml";
    };
    const std::string point = R"(<last art="10" feld="1" einwirkung="2" q1="15.0" q2="0.0" la="2.0" ll="0.0")";
    const std::string load1 = R"(<last art="0" feld="1" einwirkung="1" q1="20.0" q2="20.0" la="0.0" ll="5.4")";
    const std::string load2 = R"(<last art="0" feld="2" einwirkung="1" q1="20.0" q2="20.0" la="0.0" ll="4.2")";
    const std::string action2 = R"(<einwirkung einw="2" indexKategorie="0" indexGruppeHHHH="1")";
    const std::string kragarm = "dreifeldtraeger_kragarm.xml";
    const std::vector<Case> cases = {
        {R"(<last art="0" feld="1" einwirkung="2" q1="10.0")", R"(<last art="0" feld="1" einwirkung="2" q1="zehn")",
         "falsche Eingabe im Kapitel Lasten: Last 3: Lastwert q1 \"zehn\" ist keine Zahl (-100000 bis 100000)"},
        {point, R"(<last art="10" feld="9" einwirkung="2" q1="15.0" q2="0.0" la="2.0" ll="0.0")",
         "falsche Eingabe im Kapitel Lasten: Last 5: Feld 9 ist nicht vorhanden (1 bis 2)"},
        {point, R"(<last art="10" feld="1" einwirkung="2" q1="15.0" q2="0.0" la="20.0" ll="0.0")",
         "falsche Eingabe im Kapitel Lasten: Last 5: Lastanfang la 20 m liegt nicht im Feld 1 (0 bis 5.4 m)"},
        {load1, R"(<last art="0" feld="1" einwirkung="1" q1="20.0" q2="20.0" la="0.0" ll="-3.0")",
         "falsche Eingabe im Kapitel Lasten: Last 1: Lastlänge ll -3 m ist nicht vorgesehen (0 bis 4000 m, -1, "
         "-1000 oder -2000)"},
        {load2, R"(<last art="0" feld="2" einwirkung="1" q1="20.0" q2="20.0" la="0.0" ll="5.0")",
         "falsche Eingabe im Kapitel Lasten: Last 2: Lastende la + ll 5 m liegt nicht auf dem Träger (höchstens "
         "4.2 m)"},
        {load1, R"(<last art="0" feld="1" einwirkung="25" q1="20.0" q2="20.0" la="0.0" ll="5.4")",
         "Einwirkungs-Nr. zu hoch: Kapitel Lasten: Last 1: Einwirkung 25 ist nicht vorgesehen (1 bis 17)"},
        {load1, R"(<last art="0" feld="1" einwirkung="1" q1="1.0e+30" q2="20.0" la="0.0" ll="5.4")",
         "falsche Eingabe im Kapitel Lasten: Last 1: Lastwert q1 1e+30 ist nicht vorgesehen (-100000 bis 100000)"},
        {R"(Kurzname="fck" Wert01="30.0")", R"(Kurzname="fck" Wert01="0.0")",
         "falsche Eingabe im Kapitel Material: Beton: Druckfestigkeit fck 0 MN/m² ist nicht vorgesehen (12 bis 100 "
         "MN/m²)"},
        {R"(Kurzname="fyk" Wert01="500.0")", R"(Kurzname="fyk" Wert01="420.0")",
         "falsche Eingabe im Kapitel Material: Biegebewehrung: Streckgrenze fyk 420 MN/m² ist nach DIN 1045-1 nicht "
         "vorgesehen (500 MN/m²)"},
        {R"(value1="60.0")", R"(value1="6000.0")",
         "falsche Eingabe im Kapitel Querschnitte: Querschnitt 1: Höhe h 6000 cm ist nicht vorgesehen (größer als 0 "
         "bis 1000 cm)"},
        {R"(<field length="5.4">)", R"(<field length="-5.4">)",
         "unzulässiges System: Kapitel System: Feld 1: Stützweite -5.4 m ist nicht vorgesehen (0.001 bis "
         "200 m)"},
        {R"(<field length="4.2">)", R"(<field length="0.0">)",
         "unzulässiges System: Kapitel System: Feld 2: Stützweite 0 m ist nicht vorgesehen (0.001 bis 200 m)"},
        {R"(<field length="5.4">)", R"(<field length="abc">)",
         "unzulässiges System: Kapitel System: Feld 1: Stützweite \"abc\" ist keine Zahl (0.001 bis 200 m)"},
        {R"(<field length="5.4">)", R"(<field length="5.4x">)",
         "unzulässiges System: Kapitel System: Feld 1: Stützweite \"5.4x\" ist keine Zahl (0.001 bis 200 m)"},
        {R"(<field length="5.4">
        <support art="1" breite="24.0")",
         R"(<field length="5.4">
        <support art="1" breite="600.0")",
         "Auflagerbreite zu groß: Kapitel System: Auflager 2: Auflagerbreite 600 cm ist nicht vorgesehen (kleiner als "
         "die Stützweite von Feld 1, 540 cm)"},
        {R"(<support art="1")", R"(<support art="99")",
         "falsche Eingabe im Kapitel System: Auflager 1: Auflagerart 99 ist nicht vorgesehen (-1, 0, 1 oder 2)"},
        {R"(cmy_type="0")", R"(cmy_type="-5")",
         "falsche Eingabe im Kapitel System: Auflager 1: Art der Einspannung -5 ist nicht vorgesehen (0, 1 oder 2)"},
        {R"(indexKategorie="0")", R"(indexKategorie="99")",
         "falsche Eingabe im Kapitel Lastüberlagerung: Einwirkung 1: Kategorie 99 ist nicht vorgesehen (0 bis 29)"},
        {R"(rissWeite="1.0")", R"(rissWeite="99.0")",
         "falsche Eingabe im Kapitel Rissenachweis: Rissbreite (0, 1, 2: 0.2, 0.3, 0.4 mm) 99 ist nicht vorgesehen (0 "
         "bis unter 3)"},
        {R"(kcSteg="0")", R"(kcSteg="2147483647")",
         "falsche Eingabe im Kapitel Rissenachweis: kc Steg 2147483647 ist nicht vorgesehen (0 oder 1)"},
        {R"(kombinationsArt="2")", R"(kombinationsArt="-5")",
         "falsche Eingabe im Kapitel Spannungsnachweis: Kombination -5 ist nicht vorgesehen (-1, 0, 1 oder 2)"},
        // The values of a check count where it is on (the fire check of the cantilever beam).
        {R"(brandKlasse="1")", R"(brandKlasse="2147483647")",
         "falsche Eingabe im Kapitel Brandschutz: Feuerwiderstandsklasse 2147483647 ist nicht vorgesehen (0, 1, 2, 3 "
         "oder 4)",
         kragarm.c_str()},
        {R"(umlagerung="0" umlagerungsArt="0" umlagerungEingeben="0" maxUmlagerungFaktor="0.0")",
         R"(umlagerung="1" umlagerungsArt="0" umlagerungEingeben="1" maxUmlagerungFaktor="150.0")",
         "falsche Eingabe im Kapitel Biegebemessung: Momentenumlagerung 150 % ist nicht vorgesehen (0 bis 30 %)"},
        {R"(umlagerung="0" umlagerungsArt="0" umlagerungEingeben="0" maxUmlagerungFaktor="0.0")",
         R"(umlagerung="1" umlagerungsArt="1" umlagerungEingeben="1" maxUmlagerungFaktor="20.0")",
         "falsche Eingabe im Kapitel Biegebemessung: Momentenumlagerung 20 % ist nicht vorgesehen (0 bis 15 %)"},
        {R"(FugenWinkel="90.0")", R"(FugenWinkel="120.0")",
         "falsche Eingabe im Kapitel Schubbemessung: Neigung der Fugenbewehrung 120 ° ist nicht vorgesehen (45 bis 90 "
         "°)",
         "plattenbalken_loecher.xml"},
        {R"(<bewe l="9.6" d1="5.0")", R"(<bewe l="9.6" d1="70.0")",
         "falsche Eingabe im Kapitel Bewehrungsangaben: Bereich 1: Randabstände d1 + d2 75 cm ist nicht vorgesehen "
         "(kleiner als die Querschnittshöhe 60 cm)"},
        // Loads on spans the beam does not have, off their span, and of actions that are not declared.
        {load1, R"(<last art="0" feld="3" einwirkung="1" q1="20.0" q2="20.0" la="0.0" ll="5.4")",
         "falsche Eingabe im Kapitel Lasten: Last 1: Feld 3 ist nicht vorhanden (1 bis 2)"},
        {R"(<last art="0" feld="4" einwirkung="1" q1="18.0")", R"(<last art="0" feld="5" einwirkung="1" q1="18.0")",
         "falsche Eingabe im Kapitel Lasten: Last 5: Feld 5 ist nicht vorhanden (1 bis 4)", kragarm.c_str()},
        {R"(feld="4" einwirkung="1" q1="25.0" q2="0.0" la="1.8")",
         R"(feld="4" einwirkung="1" q1="25.0" q2="0.0" la="-0.5")",
         "falsche Eingabe im Kapitel Lasten: Last 10: Lastanfang la -0.5 m liegt nicht im Feld 4 (0 bis 1.8 m)",
         kragarm.c_str()},
        {point, R"(<last art="10" feld="2" einwirkung="2" q1="15.0" q2="0.0" la="4.5" ll="0.0")",
         "falsche Eingabe im Kapitel Lasten: Last 5: Lastanfang la 4.5 m liegt nicht im Feld 2 (0 bis 4.2 m)"},
        {load1, R"(<last art="0" feld="1" einwirkung="0" q1="20.0" q2="20.0" la="0.0" ll="5.4")",
         "falsche Eingabe im Kapitel Lasten: Last 1: Einwirkung 0 ist nicht deklariert (1 oder 2)"},
        {load1, R"(<last art="0" feld="1" einwirkung="9" q1="20.0" q2="20.0" la="0.0" ll="5.4")",
         "falsche Eingabe im Kapitel Lasten: Last 1: Einwirkung 9 ist nicht deklariert (1 oder 2)"},
        {action2, R"(<einwirkung einw="1" indexKategorie="0" indexGruppeHHHH="1")",
         "falsche Eingabe im Kapitel Lastüberlagerung: Einwirkung 2: Einwirkungsnummer 1 ist schon vergeben (jede "
         "Nummer einmal)"},
        {R"(alternativgruppe="0")", R"(alternativgruppe="-1")",
         "falsche Eingabe im Kapitel Lastüberlagerung: Einwirkung 1: Alternativgruppe -1 ist nicht vorgesehen "
         "(mindestens 0)"},
        {R"(alternativgruppe="0")", R"(alternativgruppe="3")",
         "zuviele Alternativgruppen werden vorgegeben: Kapitel Lastüberlagerung: Einwirkung 1: Alternativgruppe 3 ist "
         "nicht vorgesehen (0 bis 2)"},
        {action2, R"(<einwirkung einw="18" indexKategorie="0" indexGruppeHHHH="1")",
         "falsche Eingabe im Kapitel Lastüberlagerung: Einwirkung 2: Einwirkungsnummer 18 gilt als außergewöhnlich, "
         "die Einwirkung ist aber veränderlich (1 bis 14)"},
        {action2, R"(<einwirkung einw="15" indexKategorie="0" indexGruppeHHHH="0")",
         "falsche Eingabe im Kapitel Lastüberlagerung: Einwirkung 2: Einwirkungsnummer 15 gilt als außergewöhnlich, "
         "die Einwirkung ist aber ständig (1 bis 14)"},
        // Fields outside what an engineer can mean.
        {R"(value3="15.0" value4="0.0" value5="0.0")", R"(value3="15.0" value4="0.0" value5="7.0")",
         "falsche Eingabe im Kapitel Querschnitte: Querschnitt 1: Lage der Platte 7 ist nicht vorgesehen (0 bis unter "
         "2)",
         "plattenbalken.xml"},
        {R"(phi="2.5")", R"(phi="-2.5")",
         "falsche Eingabe im Kapitel Verformungen: Kriechzahl -2.5 ist nicht vorgesehen (0 bis 6)"},
        {R"(eps="0.0004")", R"(eps="4.0")",
         "falsche Eingabe im Kapitel Verformungen: Schwinddehnung 4 ist nicht vorgesehen (0 bis 0.001)"},
        {R"(cz="-1.0" cmy="0.0")", R"(cz="-1.0" cmy="-150.0")",
         "falsche Eingabe im Kapitel System: Auflager 1: Einspannung cmy -150 ist nicht vorgesehen (0.1 bis 1e+10 "
         "kNm/rad, -100 bis -2 % Einspanngrad, -1 oder 0)"},
        {R"(cz="-1.0" cmy="0.0")", R"(cz="-1.0" cmy="-1e308")",
         "falsche Eingabe im Kapitel System: Auflager 1: Einspannung cmy -1e+308 ist nicht vorgesehen (0.1 bis 1e+10 "
         "kNm/rad, -100 bis -2 % Einspanngrad, -1 oder 0)"},
        {R"(cz="-1.0" cmy="0.0" cz_type="0" cmy_type="0")", R"(cz="-1.0" cmy="150.0" cz_type="0" cmy_type="1")",
         "falsche Eingabe im Kapitel System: Auflager 1: Einspanngrad 150 % ist nicht vorgesehen (0 bis 100 %)"},
        {R"(cz="-1.0")", R"(cz="-5.0")",
         "falsche Eingabe im Kapitel System: Auflager 1: Federsteifigkeit cz -5 kN/m ist nicht vorgesehen (0.1 bis "
         "1e+10 kN/m, -1 oder 0)"},
        {R"(gamma_g_unguenstig="1.35")", R"(gamma_g_unguenstig="0.0")",
         "falsche Eingabe im Kapitel Lastüberlagerung: Sicherheitsbeiwerte: gamma_G ungünstig 0 ist nicht vorgesehen "
         "(1 bis 2)"},
        {R"(psi0="0.7")", R"(psi0="2.0")",
         "falsche Eingabe im Kapitel Lastüberlagerung: Kombinationsbeiwerte 1: psi0 2 ist nicht vorgesehen (0 bis 1)"},
        {R"(stabdurchmesserGeschaetzt="16")", R"(stabdurchmesserGeschaetzt="0")",
         "falsche Eingabe im Kapitel Rissenachweis: Stabdurchmesser 0 mm ist nicht vorgesehen (6 bis 40 mm)"},
        {R"(faktorDruckspannungenSelten="0.6")", R"(faktorDruckspannungenSelten="5.0")",
         "falsche Eingabe im Kapitel Spannungsnachweis: Faktor Druckspannungen selten 5 ist nicht vorgesehen (größer "
         "als 0 bis 1)"},
        {R"(t0="28")", R"(t0="-1")",
         "falsche Eingabe im Kapitel Ermüdungsnachweis: Betonalter bei Belastung t0 -1 d ist nicht vorgesehen (1 bis "
         "36500 d)",
         kragarm.c_str()},
        {R"(FugenBreite="30.0")", R"(FugenBreite="-1.0")",
         "falsche Eingabe im Kapitel Schubbemessung: Fugenbreite -1 cm ist nicht vorgesehen (0 bis 1000 cm)",
         "plattenbalken_loecher.xml"},
        {R"(fcteff="3.0")", R"(fcteff="-1.0")",
         "falsche Eingabe im Kapitel Rissenachweis: wirksame Zugfestigkeit fct,eff -1 MN/m² ist nicht vorgesehen "
         "(0.5 bis 10 MN/m²)"},
        {R"(Kurzname="Ecm" Wert01="28300.0")", R"(Kurzname="Ecm" Wert01="0.0")",
         "falsche Eingabe im Kapitel Material: Beton: Elastizitätsmodul Ecm 0 MN/m² ist nicht vorgesehen (3000 bis "
         "60000 MN/m²)"},
        {R"(<quer type="0" x="0.0")", R"(<quer type="0" x="20.0")",
         "falsche Eingabe im Kapitel Querschnitte: Querschnitt 1: Anfang 20 m liegt nicht auf dem Träger (0 bis unter "
         "9.6 m)"},
        // The design points a span holds, counted where the set-up would place them: span 1 (5.4 m) in 60 parts
        // gives 61 points (the base division and the quarter points among them), the supports' faces and shear
        // sections 4, the point load at 2.0 m 2: 67.
        {R"(protSchnittgr="1")", R"(protSchnittgr="60")",
         "falsche Eingabe im Kapitel System: Feld 1: Anzahl der Bemessungsstellen 67 ist nicht vorgesehen (höchstens "
         "50; je Einzellast zwei, dazu die Teilung protSchnittgr, protBiege, protSchub, Querschnittswechsel, "
         "Auflagerränder, Lochmitten und je Lochrand zwei; hier 2 neben Einzellasten)"},
        // A chapter whose values have no default, left out: the code, the loads, the covers, a switched-on check's.
        {R"(<info norm="1")", R"(<ohne_info norm="1")", "Kapitel Info fehlt"},
        {R"(<info norm="1")", R"(<info norm="2")",
         "falsche Eingabe im Kapitel Info: Norm 2 ist nicht vorgesehen (0, 1 oder 12)"},
        {R"(<bewehrungsangaben>
      <bewe l="9.6" d1="5.0" d2="5.0" as1="0.0" as2="0.0" theta="0.0" indexTheta="0" bereiche="1" />
    </bewehrungsangaben>)",
         "", "Kapitel Bewehrungsangaben fehlt"},
        {R"(<verformungen zustandI="1" zustandII="1" phi="2.5" eps="0.0004" lastkomb="0" />)", "",
         "Kapitel Verformungen fehlt"},
        {R"(<brand brandKlasse="1" brandSeiten="0" indexPutz="0" dPutz="0.0" putzname="" />)", "",
         "Kapitel Brandschutz fehlt", kragarm.c_str()},
        // A load in three parts without a length (the example's a = b = c = 0) would be printed and left out of
        // the analysis.
        {point, R"(<last art="2" feld="1" einwirkung="2" q1="50.0" q2="0.0" la="0.0" ll="0.0")",
         "falsche Eingabe im Kapitel Lasten: Last 5: Teillängen a, b, c 0 m geben der Last keine Länge (eine davon "
         "größer als 0 m, -1000 bis zum Feldende oder -2000 bis zum Trägerende)"},
        // The stress range of a fatigue check that is on (DIN 1045-1, 10.8.3), and its actions variable ones.
        {R"(t0="28" dGs="70.0")", R"(t0="28" dGs="0.0")",
         "falsche Eingabe im Kapitel Ermüdungsnachweis: Spannungsschwingbreite 0 MN/m² ist nicht vorgesehen (größer "
         "als 0 bis 1000 MN/m²)",
         kragarm.c_str()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.to);
        const std::string example = Read(kExamples / c.example);
        const size_t at = example.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        std::string text = example;
        text.replace(at, c.from.size(), c.to);
        const fs::path doc = m_folder / "unmoeglich.xml";
        std::ofstream(doc, std::ios::binary) << text;
        // The module's start replaces the "result" element before the input is read, so the run saves into
        // another file: the user's document stays as it was whatever the host does with a failed run's document.
        const Outcome e = Run(doc, {"-o", (m_folder / "aus.xml").string()});
        EXPECT_EQ(e.status, 1);
        // The stages the run reached, then the message: nothing is computed.
        EXPECT_EQ(e.output, "Programmstart\nEingabedatei anlesen\n" + plat::Cp1252ToUtf8(c.message) + "\n");
        EXPECT_EQ(Read(doc), text);
        EXPECT_FALSE(fs::exists(m_folder / "unmoeglich.rtf"));
        EXPECT_FALSE(fs::exists(m_folder / "aus.rtf"));
    }
}

// A stored SIA 262 position with the τRd of older codes in "tau_cm" (0.34 MN/m² for C30/37): the design takes
// τcd = 0.3·√30/1.5 = 1.10 MN/m² (SIA 262, 4.2.1.3); the stored value is said, never refused, and the run computes.
TEST_F(QuarnE2e, GespeicherteSiaPositionRechnet) {
    const fs::path doc = m_folder / "sia.xml";
    std::string text = Read(kExamples / "zweifeldtraeger.xml");
    const std::string from = R"(<info norm="1")";
    text.replace(text.find(from), from.size(), R"(<info norm="12")");
    std::ofstream(doc, std::ios::binary) << text;
    const Outcome e = Run(doc);
    EXPECT_EQ(e.status, 0) << e.output;
    EXPECT_NE(e.output.find(plat::Cp1252ToUtf8("Hinweis: Kapitel Material: Beton: Schubspannung tau_cm 0.34 MN/m² "
                                               "weicht von tau_cd der Festigkeitsklasse ab (SIA 262: tau_cd = "
                                               "0.3·Wurzel(fck)/gamma_c = 1.1 MN/m², mit dem die Schubbemessung "
                                               "rechnet)")),
              std::string::npos)
        << e.output;
}

// The permanent action with the no-split flag stays permanent in both formats of the actions: the results are those
// of the same document without the flag, and a note says that the flag is not taken. (It once entered as a variable
// action, with 1.05 instead of 1.35 at the support, or stopped as "Einwirkung 1 ist nicht ständig".)
TEST_F(QuarnE2e, EineStaendigeEinwirkungBleibtMitAufteilungskennzeichenStaendig) {
    const std::string beispiel = Read(kExamples / "zweifeldtraeger.xml");
    const std::string kennzeichen = R"(einw="1" indexKategorie="0" indexGruppeHHHH="0" einwNichtAufteilen=)";
    for (const char *version : {"1", "0"}) {
        SCOPED_TRACE(std::string("version ") + version);
        std::string text = beispiel;
        const std::string v1 = R"(<lastUeberlagerung version="1">)";
        ASSERT_NE(text.find(v1), std::string::npos);
        text.replace(text.find(v1), v1.size(), std::string(R"(<lastUeberlagerung version=")") + version + "\">");
        std::string results[2];
        for (const int flag : {0, 1}) {
            std::string doc = text;
            const size_t at = doc.find(kennzeichen + R"("0")");
            ASSERT_NE(at, std::string::npos);
            doc.replace(at, kennzeichen.size() + 3, kennzeichen + "\"" + std::to_string(flag) + "\"");
            const fs::path path = m_folder / ("pos" + std::to_string(flag) + ".xml");
            std::ofstream(path, std::ios::binary) << doc;
            const Outcome run = Run(path);
            ASSERT_EQ(run.status, 0) << run.output;
            const size_t line = run.output.find("\nresults: ");
            ASSERT_NE(line, std::string::npos) << run.output;
            results[flag] = run.output.substr(line, run.output.find('\n', line + 1) - line);
            const std::string note = U8(u8"Hinweis: Kapitel Lastüberlagerung: Einwirkung 1: nicht aufteilen 1 gilt nur "
                                        u8"für veränderliche Einwirkungen");
            EXPECT_EQ(run.output.find(note) != std::string::npos, flag == 1) << run.output;
        }
        EXPECT_EQ(results[1], results[0]);
    }
}
