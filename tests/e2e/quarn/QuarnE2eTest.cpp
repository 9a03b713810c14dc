// kest quarn on whole documents: the example computes to the end, broken documents are refused, and no work file
// is left behind.
#include "QuarnE2eFixture.h"

#include "platform/Cp1252.h"

using namespace quarne2e;

namespace {

const fs::path kExamples = QUARN_EXAMPLES;

} // namespace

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
         "mKESTInit: ihInput = 0\n"},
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

// Input that no engineer means stops before the analysis: exit 1, one line that names chapter, element and value,
// the document byte for byte as it was and no report. Each case changes one value of the two-span example.
TEST_F(QuarnE2e, UnmoeglicheEingabeHaeltVorDerBerechnungAn) {
    struct Case {
        std::string from, to; // the first occurrence of from in the example becomes to
        std::string message;  // Windows-1252 like every literal here; kest prints it as UTF-8
    };
    const std::string point = R"(<last art="10" feld="1" einwirkung="2" q1="15.0" q2="0.0" la="2.0" ll="0.0")";
    const std::string load1 = R"(<last art="0" feld="1" einwirkung="1" q1="20.0" q2="20.0" la="0.0" ll="5.4")";
    const std::string load2 = R"(<last art="0" feld="2" einwirkung="1" q1="20.0" q2="20.0" la="0.0" ll="4.2")";
    const std::vector<Case> cases = {
        {R"(<last art="0" feld="1" einwirkung="2" q1="10.0")", R"(<last art="0" feld="1" einwirkung="2" q1="zehn")",
         "Fehler in Eingabedatei: Kapitel lasten, last 3: q1 = \"zehn\" ist keine Zahl"},
        {point, R"(<last art="10" feld="9" einwirkung="2" q1="15.0" q2="0.0" la="2.0" ll="0.0")",
         "Fehler in Eingabedatei: Kapitel lasten, Last 5: feld = 9 (das System hat 2 Felder)"},
        {point, R"(<last art="10" feld="1" einwirkung="2" q1="15.0" q2="0.0" la="20.0" ll="0.0")",
         "Fehler in Eingabedatei: Kapitel lasten, Last 5: la = 20 m (Feld 1 ist 5.4 m lang)"},
        {load1, R"(<last art="0" feld="1" einwirkung="1" q1="20.0" q2="20.0" la="0.0" ll="-3.0")",
         "Fehler in Eingabedatei: Kapitel lasten, Last 1: ll = -3 m (darf nicht negativ sein)"},
        {load2, R"(<last art="0" feld="2" einwirkung="1" q1="20.0" q2="20.0" la="0.0" ll="5.0")",
         "Fehler in Eingabedatei: Kapitel lasten, Last 2: la + ll reicht bis x = 10.4 m über das Trägerende bei "
         "9.6 m hinaus"},
        {load1, R"(<last art="0" feld="1" einwirkung="25" q1="20.0" q2="20.0" la="0.0" ll="5.4")",
         "Einwirkungs-Nr. zu hoch: Kapitel lasten, Last 1: einwirkung = 25 (1 bis 20)"},
        {load1, R"(<last art="0" feld="1" einwirkung="1" q1="1.0e+30" q2="20.0" la="0.0" ll="5.4")",
         "Fehler in Eingabedatei: Kapitel lasten, Last 1: q1 = 1e+30 (höchstens 1e+07)"},
        {R"(Kurzname="fck" Wert01="30.0")", R"(Kurzname="fck" Wert01="0.0")",
         "Fehler in Eingabedatei: Kapitel mate, Beton C30/37: fck = 0 MN/m² (12 bis 100 MN/m²)"},
        {R"(Kurzname="fyk" Wert01="500.0")", R"(Kurzname="fyk" Wert01="420.0")",
         "Fehler in Eingabedatei: Kapitel mate, Biegebewehrung BSt 500S: fyk = 420 MN/m² (500 MN/m²)"},
        {R"(value1="60.0")", R"(value1="6000.0")",
         "Querschnitt 1 ist unzulässig: value1 = 6000 cm (größer als 0 und höchstens 1000 cm)"},
        {R"(<field length="5.4">)", R"(<field length="-5.4">)",
         "unzulässiges System: Kapitel system, Feld 1: Länge = -5.4 m (mindestens 0.001 m)"},
        {R"(<field length="4.2">)", R"(<field length="0.0">)",
         "unzulässiges System: Kapitel system, Feld 2: Länge = 0 m (mindestens 0.001 m)"},
        {R"(<field length="5.4">)", R"(<field length="abc">)",
         "Fehler in Eingabedatei: Kapitel system, field 2: length = \"abc\" ist keine Zahl"},
        {R"(<field length="5.4">)", R"(<field length="5.4x">)",
         "Fehler in Eingabedatei: Kapitel system, field 2: length = \"5.4x\" ist keine Zahl"},
        {R"(<field length="5.4">
        <support art="1" breite="24.0")",
         R"(<field length="5.4">
        <support art="1" breite="600.0")",
         "Auflagerbreite zu groß: Kapitel system, Auflager 2, breite = 600 cm (Stützweite von Feld 1: 5.4 m)"},
        {R"(<support art="1")", R"(<support art="99")",
         "Fehler in Eingabedatei: Kapitel system, Auflager 1: art = 99 (zulässig -1 bis 2)"},
        {R"(cmy_type="0")", R"(cmy_type="-5")",
         "Fehler in Eingabedatei: Kapitel system, Auflager 1: cmy_type = -5 (zulässig 0 bis 2)"},
        {R"(indexKategorie="0")", R"(indexKategorie="99")",
         "Fehler in Eingabedatei: Kapitel lastUeberlagerung, Einwirkung 1: indexKategorie = 99 (zulässig 0 bis 29)"},
        {R"(rissWeite="1.0")", R"(rissWeite="99.0")",
         "Fehler in Eingabedatei: Kapitel rissenachweis: rissWeite = 99 (zulässig 0 bis 3)"},
        {R"(kcSteg="0")", R"(kcSteg="2147483647")",
         "Fehler in Eingabedatei: Kapitel rissenachweis: kcSteg = 2147483647 (zulässig 0 bis 1)"},
        {R"(kombinationsArt="2")", R"(kombinationsArt="-5")",
         "Fehler in Eingabedatei: Kapitel spannungsNachweis: kombinationsArt = -5 (zulässig -1 bis 2)"},
        {R"(brandKlasse="1")", R"(brandKlasse="2147483647")",
         "Fehler in Eingabedatei: Kapitel brand: brandKlasse = 2147483647 (zulässig 0 bis 4)"},
        {R"(umlagerung="0" umlagerungsArt="0" umlagerungEingeben="0" maxUmlagerungFaktor="0.0")",
         R"(umlagerung="1" umlagerungsArt="0" umlagerungEingeben="1" maxUmlagerungFaktor="150.0")",
         "Fehler in Eingabedatei: Kapitel biegebemessung: maxUmlagerungFaktor = 150 % (Momentenumlagerung 0 bis "
         "30 %)"},
        {R"(FugenWinkel="90.0")", R"(FugenWinkel="120.0")",
         "Fehler in Eingabedatei: Kapitel schubbemessung: FugenWinkel = 120° (-90° bis 90°)"},
        {R"(<bewe l="9.6" d1="5.0")", R"(<bewe l="9.6" d1="70.0")",
         "Fehler in Eingabedatei: Kapitel bewehrungsangaben, Bereich 1: d1 + d2 = 75 cm ist nicht kleiner als die "
         "Querschnittshöhe 60 cm"},
    };
    const std::string example = Read(kExamples / "zweifeldtraeger.xml");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.to);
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
