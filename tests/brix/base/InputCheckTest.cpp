// What Brix accepts from its input. Every attribute of the input table stops the check below and above its valid
// values and as a text, at its own element; every rule between attributes stops once, with its message; the
// documents the module computes pass.
#include "Testumgebung.h"

#include "brix/base/DokLesen.h"
#include "brix/base/InputCheck.h"
#include "platform/zirev/zirev.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <cstdio>
#include <map>

using namespace brixtest;

namespace {

const std::filesystem::path kDaten = BRIX_TEST_DATA;
const std::filesystem::path kBeispiele = BRIX_EXAMPLES;

// A document with every chapter and element Brix reads, each attribute at a valid value.
std::string Vollstaendig() {
    return LiesDatei(kDaten / "vollstaendig.xml");
}

// The same with the older format of the actions (version 0: a header row before the categories).
std::string VollstaendigVersion0() {
    std::string text = Vollstaendig();
    const std::string alt = R"(<lastUeberlagerung version="1">)";
    text.replace(text.find(alt), alt.size(), R"(<lastUeberlagerung version="0">)");
    const std::string kopf = R"(<kombinationsbeiwerte name="Wohnhaus")";
    text.insert(text.find(kopf), R"(<kombinationsbeiwerte name="Kopf" psi0="9" psi1="9" psi2="9" />)");
    // Categories count from 1 in this format.
    const std::string kategorie = R"(indexKategorie="0" desc="Nutzlast)";
    text.replace(text.find(kategorie), kategorie.size(), R"(indexKategorie="1" desc="Nutzlast)");
    return text;
}

// The full document with the fire report on, whose requirement the "brand" chapter then states.
std::string VollstaendigMitBrand() {
    std::string text = Vollstaendig();
    const std::string aus = R"(protBrand="0")";
    text.replace(text.find(aus), aus.size(), R"(protBrand="1")");
    return text;
}

int Input(const Dokument &d) {
    return ZIREV_FindFirstChild(ZIREV_GetRootElement(d.Handle()), "input");
}

bool GiltFuer(const plat::InputRow &row, int element) {
    return plat::RowApplies(row, element);
}

// The first element of the document that the row applies to and that holds its attribute.
int ElementFuer(int input, const plat::InputRow &row) {
    for (int e : plat::ElementsAt(input, row.path))
        if (GiltFuer(row, e) && ZIREV_GetType(e, row.attr.c_str()) != ZIREV_TYPE_NONE)
            return e;
    return 0;
}

// The smallest and largest valid value over the ranges, their alternatives and the single values, and whether
// that end belongs to an open range.
struct Enden {
    double tief = std::numeric_limits<double>::infinity();
    double hoch = -std::numeric_limits<double>::infinity();
    bool tiefOffen = false, hochOffen = false;
};

void Sammle(const plat::InputValues &v, plat::InputKind art, Enden &e) {
    if (art != plat::InputKind::Code) {
        if (v.low < e.tief || (v.low == e.tief && !v.lowOpen)) {
            e.tief = v.low;
            e.tiefOffen = v.lowOpen;
        }
        if (v.high > e.hoch || (v.high == e.hoch && !v.highOpen)) {
            e.hoch = v.high;
            e.hochOffen = v.highOpen;
        }
    }
    for (double c : v.codes) {
        if (c <= e.tief) {
            e.tief = c;
            e.tiefOffen = false;
        }
        if (c >= e.hoch) {
            e.hoch = c;
            e.hochOffen = false;
        }
    }
    for (const plat::InputValues &a : v.alternatives)
        Sammle(a, art, e);
}

// Values just outside the valid ones: an open end itself, else one step beyond (1 for whole numbers, 0.1 % of the
// end for other numbers).
std::vector<double> Daneben(const plat::InputRow &row) {
    Enden e;
    Sammle(row.values, row.kind, e);
    const bool ganz = row.kind != plat::InputKind::Number;
    const auto schritt = [ganz](double ende) { return ganz ? 1.0 : ende == 0.0 ? 1e-3 : std::fabs(ende) * 1e-3; };
    std::vector<double> werte;
    if (std::isfinite(e.tief))
        werte.push_back(e.tiefOffen ? e.tief : e.tief - schritt(e.tief));
    if (std::isfinite(e.hoch))
        werte.push_back(e.hochOffen ? e.hoch : e.hoch + schritt(e.hoch));
    return werte;
}

struct Fall {
    std::string wert;
    std::function<void(int element, const char *attr)> setze;
};

std::vector<Fall> FaelleFuer(const plat::InputRow &row) {
    std::vector<Fall> faelle;
    if (row.kind == plat::InputKind::Text) {
        if (!row.values.texts.empty())
            faelle.push_back({"\"XYZ\"", [](int e, const char *a) { ZIREV_SetString(e, a, "XYZ"); }});
        return faelle;
    }
    for (double w : Daneben(row))
        faelle.push_back({plat::NumberText(w), [w](int e, const char *a) { ZIREV_SetDouble(e, a, w); }});
    faelle.push_back({"\"zehn\"", [](int e, const char *a) { ZIREV_SetString(e, a, "zehn"); }});
    return faelle;
}

class InputCheckTest : public ::testing::Test {
protected:
    Arbeitsordner ordner;
};

TEST_F(InputCheckTest, VollstaendigeDokumenteUndBeispieleBestehen) {
    for (const std::string &text : {Vollstaendig(), VollstaendigVersion0()}) {
        const Dokument d(text, "voll.xml");
        EXPECT_EQ(brix::EingabeFehler(Input(d)), "");
    }
    // The examples without a chapter show the message of the missing chapter, the others compute.
    const std::map<std::string, std::string> ohne = {{"ohne_ausg.xml", "Kapitel Ausg fehlt"},
                                                     {"ohne_mate.xml", "Kapitel MATE fehlt"},
                                                     {"ohne_quer.xml", "Kapitel QUER fehlt"},
                                                     {"ohne_system.xml", "Kapitel SYST fehlt"}};
    for (const auto &datei : std::filesystem::directory_iterator(kBeispiele)) {
        const Dokument d = Dokument::Oeffnen(datei.path());
        const auto it = ohne.find(datei.path().filename().string());
        EXPECT_EQ(brix::EingabeFehler(Input(d)), it == ohne.end() ? "" : it->second) << datei.path();
    }
}

// For every row: one value below, one above its valid values and a text, each in a fresh copy of the document; the
// check stops at the element changed, names the row's word and the value.
TEST_F(InputCheckTest, JedesAttributHaeltAusserhalbSeinerWerteAnSeinemOrt) {
    const plat::InputTable &tabelle = brix::EingabeTabelle();
    int geprueft = 0;
    for (const plat::InputRow &row : tabelle.Rows()) {
        SCOPED_TRACE(row.path + " @" + row.attr + (row.keyText.empty() ? "" : " [" + row.keyText + "]"));
        bool gefunden = false;
        for (const std::string &text : {Vollstaendig(), VollstaendigVersion0(), VollstaendigMitBrand()}) {
            {
                const Dokument probe(text, "probe.xml");
                if (ElementFuer(Input(probe), row) == 0)
                    continue;
            }
            gefunden = true;
            for (const Fall &fall : FaelleFuer(row)) {
                SCOPED_TRACE(fall.wert);
                const Dokument d(text, "fall.xml");
                const int input = Input(d);
                const int element = ElementFuer(input, row);
                fall.setze(element, row.attr.c_str());
                const auto fehler = tabelle.Check(input);
                ASSERT_TRUE(fehler.has_value());
                EXPECT_EQ(fehler->handle, element);
                EXPECT_EQ(fehler->word, row.word);
                const std::string meldung = plat::FormatInputFault(*fehler);
                // The chapter is named once: by the row's own message, else before the element.
                size_t kapitel = 0;
                for (size_t p = meldung.find("Kapitel "); p != std::string::npos; p = meldung.find("Kapitel ", p + 1))
                    ++kapitel;
                EXPECT_EQ(kapitel, 1u) << meldung;
                if (fehler->message.empty()) {
                    EXPECT_NE(meldung.find("Kapitel " + fehler->chapter + ": "), std::string::npos) << meldung;
                }
                EXPECT_NE(meldung.find(row.word + " " + fall.wert), std::string::npos) << meldung;
                EXPECT_EQ(brix::EingabeFehler(input), meldung);
                ++geprueft;
            }
            break;
        }
        EXPECT_TRUE(gefunden) << "the full documents hold no element this row applies to";
    }
    EXPECT_GT(geprueft, 300);
}

// One change of the full document and the message it gives.
struct Regelfall {
    const char *alt, *neu;
    const char *meldung;
};

std::string Aendere(std::string text, const Regelfall &f) {
    const size_t pos = text.find(f.alt);
    if (pos == std::string::npos)
        return "";
    return text.replace(pos, std::string(f.alt).size(), f.neu);
}

// Each case changes the full document once; the check gives its message (empty: the input is valid).
template <size_t N> void PruefeFaelle(const Regelfall (&faelle)[N]) {
    for (const Regelfall &f : faelle) {
        SCOPED_TRACE(f.neu);
        const std::string text = Aendere(Vollstaendig(), f);
        ASSERT_FALSE(text.empty()) << f.alt;
        const Dokument d(text, "fall.xml");
        EXPECT_EQ(brix::EingabeFehler(Input(d)), f.meldung);
    }
}

TEST_F(InputCheckTest, RegelnZwischenAttributen) {
    const Regelfall faelle[] = {
        // a support is narrower than each span beside it
        {R"(breite="24.0" />
      </field>
      <field length="4.2">)",
         R"(breite="600.0" />
      </field>
      <field length="4.2">)",
         "falsche Eingabe im Kapitel System: Auflager 2: Breite 600 cm ist nicht kleiner als die angrenzende "
         "Stützweite (5.4 m)"},
        // a hinge names a support and lies on the beam
        {R"(<gelenk node="1" offset="1.0")", R"(<gelenk node="2" offset="1.0")",
         "falsche Eingabe im Kapitel Gelenke: Gelenk 1: Lage x 10.6 m liegt außerhalb des Trägers (0 bis 9.6 m)"},
        {R"(<gelenk node="1" offset="1.0")", R"(<gelenk node="3" offset="1.0")",
         "falsche Eingabe im Kapitel Gelenke: Gelenk 1: Auflager (node) 3 ist nicht vorhanden (-1 bis 2)"},
        // action numbers are unique
        {R"(einw="2")", R"(einw="1")",
         "falsche Eingabe im Kapitel Einwirkungen: Einwirkung 2: Einwirkungsnummer 1 ist schon vergeben (an "
         "Einwirkung 1)"},
        // alternative groups are not available
        {R"(indexGruppeHHHH="1")", R"(indexGruppeHHHH="2")",
         "keine Alternativlasten möglich: Kapitel Einwirkungen: Einwirkung 2: Einwirkungsgruppe (indexGruppeHHHH) "
         "2 ist eine Alternativlast"},
        // a variable action's category has its coefficients
        {R"(indexKategorie="0" desc="Nutzlast)", R"(indexKategorie="6" desc="Nutzlast)",
         "falsche Eingabe im Kapitel Einwirkungen: Einwirkung 2: Kategorie (indexKategorie) 6 hat keine "
         "Kombinationsbeiwerte (0 bis 5)"},
        // action 1 carries the self-weight
        {R"(einw="1")", R"(einw="3")",
         "Die Einwirkung 1 ist nicht definiert worden: Kapitel Einwirkungen: Einwirkung 1 fehlt (definiert: 3, 2)"},
        // a load's action is declared
        {R"(einwirkung="1" qa="20.0")", R"(einwirkung="7" qa="20.0")",
         "Eine bei den Lasten vorgegebene Einwirkung ist nicht definiert worden: Kapitel Lasten: Last 1: "
         "Einwirkung 7 ist nicht definiert (definiert: 1, 2)"},
        {R"(<load lc="2")", R"(<load lc="9")",
         "Eine bei den Lasten vorgegebene Einwirkung ist nicht definiert worden: Kapitel Lastübernahme: Last 1: "
         "Einwirkung (lc) 9 ist nicht definiert (definiert: 1, 2)"},
        // a load's span exists and the load lies in it
        {R"(<last feld="1")", R"(<last feld="3")",
         "falsche Eingabe im Kapitel Lasten: Last 1: Feld 3 ist nicht vorhanden (1 bis 2)"},
        {R"(<last feld="1" richtung="1" art="1")", R"(<last feld="4" richtung="1" art="5")",
         "falsche Eingabe im Kapitel Lasten: Last 1: Auflager (feld) 4 ist nicht vorhanden (1 bis 3)"},
        {R"(art="1" einwirkung="1" qa="20.0" qe="20.0" la="0.0" ll="5.4")",
         R"(art="3" einwirkung="1" qa="20.0" qe="20.0" la="5.402" ll="0.0")",
         "falsche Eingabe im Kapitel Lasten: Last 1: Lastbeginn la 5.402 m liegt nicht im Feld (Feld 1: 0 bis 5.4 "
         "m)"},
        {R"(la="0.0" ll="5.4")", R"(la="4.0" ll="5.4")",
         "falsche Eingabe im Kapitel Lasten: Last 1: Lastende la + ll 9.4 m liegt nicht im Feld (Feld 1: 0 bis 5.4 "
         "m)"},
        {R"(<lu xa="2.0")", R"(<lu xa="10.5")",
         "falsche Eingabe im Kapitel Lastübernahme: Übernahme 1: Lastort xa 10.5 m liegt nicht auf dem Träger (0 "
         "bis 9.6 m)"},
        // the strengths are the chosen code's
        {R"(Kurzname="fck" Wert01="30.0")", R"(Kurzname="fck" Wert01="95.0")",
         "falsche Eingabe im Kapitel Mate: Beton: Druckfestigkeit fck 95 MN/m² ist nicht vorgesehen (EC2: 12 bis "
         "90 MN/m²)"},
        {R"(norm="EC2")", R"(norm="DIN 1045-I")", ""},
        {R"(Kurzname="fyk" Wert01="500.0")", R"(Kurzname="fyk" Wert01="650.0")",
         "falsche Eingabe im Kapitel Mate: Biegebewehrung: Streckgrenze fyk 650 MN/m² ist nicht vorgesehen (EC2: "
         "400 bis 600 MN/m²)"},
        {R"(Kurzname="ftk" Wert01="540.0")", R"(Kurzname="ftk" Wert01="450.0")",
         "falsche Eingabe im Kapitel Mate: Biegebewehrung: Zugfestigkeit ftk 450 MN/m² ist kleiner als die "
         "Streckgrenze (mindestens fyk = 500 MN/m²)"},
        // the bars lie inside the section
        {R"(d1="5.0")", R"(d1="56.0")",
         "falsche Eingabe im Kapitel Bewehrungsangaben: Bereich 1: d1 + d2 61 cm ist nicht kleiner als die "
         "Querschnittshöhe (d = 60 cm)"},
        {R"(dl="0.0" dr="0.0")", R"(dl="15.0" dr="15.0")",
         "falsche Eingabe im Kapitel Bewehrungsangaben: Bereich 1: dl + dr 30 cm ist nicht kleiner als die "
         "Querschnittsbreite (b = 30 cm)"},
        {R"(nur1achsig="1")", R"(nur1achsig="0")",
         "falsche Eingabe im Kapitel Bewehrungsangaben: Bereich 1: Randabstand dl 0 cm legt die Eckstäbe der "
         "zweiachsigen Bemessung auf den Rand (größer als 0 cm; sonst trag nur1achsig = 1)"},
    };
    PruefeFaelle(faelle);
}

// The text with the first occurrence of alt replaced by neu; empty when alt does not occur.
static std::string Ersetzt(const std::string &text, const std::string &alt, const std::string &neu) {
    std::string t = text;
    const size_t pos = t.find(alt);
    return pos == std::string::npos || text.empty() ? "" : t.replace(pos, alt.size(), neu);
}

// The text with a material property's value alt replaced by neu.
static std::string MitWert(const std::string &text, const std::string &kurzname, const std::string &alt,
                           const std::string &neu) {
    const std::string vor = R"(Kurzname=")" + kurzname + R"(" Wert01=")";
    return Ersetzt(text, vor + alt + "\"", vor + neu + "\"");
}

// Every code designs the corners of a biaxially bent section with bars dl and dr from the sides: the rule does not
// depend on the code.
TEST_F(InputCheckTest, EckstaebeJederNormNichtAufDemRand) {
    for (const char *norm : {"EC2", "EC2 NA (DE)", "DIN 1045-I", "SIA 262:2003"}) {
        SCOPED_TRACE(norm);
        std::string text = Aendere(Vollstaendig(), {R"(nur1achsig="1")", R"(nur1achsig="0")", ""});
        text = Ersetzt(text, R"(norm="EC2")", std::string("norm=\"") + norm + "\"");
        if (std::string(norm).rfind("SIA", 0) == 0)
            text = MitWert(MitWert(text, "tau_cm", "0.34", "1.1"), "tau_cd", "0.34", "1.1");
        ASSERT_FALSE(text.empty());
        const Dokument d(text, "fall.xml");
        EXPECT_EQ(brix::EingabeFehler(Input(d)),
                  "falsche Eingabe im Kapitel Bewehrungsangaben: Bereich 1: Randabstand dl 0 cm legt die Eckstäbe "
                  "der zweiachsigen Bemessung auf den Rand (größer als 0 cm; sonst trag nur1achsig = 1)");
        // With bars off the sides it runs.
        const Dokument gut(Ersetzt(text, R"(dl="0.0" dr="0.0")", R"(dl="5.0" dr="5.0")"), "gut.xml");
        EXPECT_EQ(brix::EingabeFehler(Input(gut)), "");
    }
}

// A strut angle the user chose stops outside its code's range, just outside each end, and passes at the end:
// EC2, 6.2.3 (2): 1.0 <= cot θ <= 2.5, 21.80° .. 45°, kept by the French and the British annex; the German annex
// 1.0 .. 3.0, 18.43° .. 45°; DIN 1045-1, 10.3.4 (3): 0.58 .. 3.0, 18.43° .. 59.89°; SIA 262, 4.3.3.3.2: 25° .. 45°.
// An end's angle as it is written to one decimal is that end: 21.8° (cot 21.8° = 2.5002), 18.4°, 59.9°.
TEST_F(InputCheckTest, DruckstrebenwinkelImBereichDerNorm) {
    const std::string ort = "falsche Eingabe im Kapitel Bewehrungsangaben: Bereich 1: Druckstrebenwinkel theta ";
    const auto ausserhalb = [&](const std::string &theta, const std::string &norm, const std::string &bereich) {
        return ort + theta + " ° ist nach " + norm + " nicht vorgesehen (" + norm + ": " + bereich + ")";
    };
    const struct {
        const char *norm, *theta;
        std::string meldung;
    } faelle[] = {
        {"EC2", "21.81", ""},
        {"EC2", "21.8", ""},
        {"EC2", "21.79", ausserhalb("21.79", "EC2", "21.8 bis 45 °, cot theta 2.5 bis 1")},
        {"EC2", "45.0", ""},
        {"EC2", "45.01", ausserhalb("45.01", "EC2", "21.8 bis 45 °, cot theta 2.5 bis 1")},
        {"EC2 NA (F)", "21.8", ""},
        {"EC2 NA (F)", "21.79", ausserhalb("21.79", "EC2 NA (F)", "21.8 bis 45 °, cot theta 2.5 bis 1")},
        {"EC2 NA (GB)", "50.0", ausserhalb("50", "EC2 NA (GB)", "21.8 bis 45 °, cot theta 2.5 bis 1")},
        {"EC2 NA (DE)", "18.44", ""},
        {"EC2 NA (DE)", "18.4", ""},
        {"EC2 NA (DE)", "18.39", ausserhalb("18.39", "EC2 NA (DE)", "18.4 bis 45 °, cot theta 3 bis 1")},
        {"EC2 NA (DE)", "55.0", ausserhalb("55", "EC2 NA (DE)", "18.4 bis 45 °, cot theta 3 bis 1")},
        {"DIN 1045-I", "18.44", ""},
        {"DIN 1045-I", "18.4", ""},
        {"DIN 1045-I", "18.39", ausserhalb("18.39", "DIN 1045-1", "18.4 bis 59.9 °, cot theta 3 bis 0.58")},
        {"DIN 1045-I", "59.88", ""},
        {"DIN 1045-I", "59.9", ""},
        {"DIN 1045-I", "59.91", ausserhalb("59.91", "DIN 1045-1", "18.4 bis 59.9 °, cot theta 3 bis 0.58")},
        {"SIA 262:2003", "25.0", ""},
        {"SIA 262:2003", "24.99", ausserhalb("24.99", "SIA 262", "25 bis 45 °")},
        {"SIA 262:2003", "45.0", ""},
        {"SIA 262:2003", "45.01", ausserhalb("45.01", "SIA 262", "25 bis 45 °")},
        {"SIA 262:2003", "20.0", ausserhalb("20", "SIA 262", "25 bis 45 °")},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(std::string(f.norm) + " " + f.theta);
        std::string text = Ersetzt(Vollstaendig(), R"(norm="EC2")", std::string(R"(norm=")") + f.norm + "\"");
        // SIA 262 takes its own τcd; the document's fits it.
        text = MitWert(MitWert(text, "tau_cm", "0.34", "1.1"), "tau_cd", "0.34", "1.1");
        text =
            Ersetzt(text, R"(indextheta="2" theta="35.0")", std::string(R"(indextheta="2" theta=")") + f.theta + "\"");
        ASSERT_FALSE(text.empty());
        const Dokument d(text, "fall.xml");
        EXPECT_EQ(brix::EingabeFehler(Input(d)), f.meldung);
    }
}

// The steel's ductility and its (ft/fy)k agree (EN 1992-1-1, Annex C, Table C.1): class B (1) at least 1.08,
// class A (0) 1.05, class C (2) 1.15 to below 1.35; a class B steel with ftk = fyk stops.
TEST_F(InputCheckTest, DuktilitaetPasstZurZugfestigkeit) {
    const std::string ort = "falsche Eingabe im Kapitel Mate: Biegebewehrung: Zugfestigkeit ftk ";
    const struct {
        const char *duk, *ftk;
        std::string meldung;
    } faelle[] = {
        {"1.0", "500.0",
         ort + "500 MN/m² passt nicht zur Duktilität (ftk/fyk = 1) (EC2, Duktilität hoch (B): ftk/fyk mindestens "
               "1.08, ftk >= 540 MN/m²)"},
        {"1.0", "540.0", ""},
        {"0.0", "524.0",
         ort + "524 MN/m² passt nicht zur Duktilität (ftk/fyk = 1.048) (EC2, Duktilität normal (A): ftk/fyk "
               "mindestens 1.05, ftk >= 525 MN/m²)"},
        {"0.0", "525.0", ""},
        {"2.0", "570.0",
         ort + "570 MN/m² passt nicht zur Duktilität (ftk/fyk = 1.14) (EC2, Duktilität C: ftk/fyk 1.15 bis unter "
               "1.35, ftk 575 bis unter 675 MN/m²)"},
        {"2.0", "575.0", ""},
        {"-1e300", "540.0",
         "falsche Eingabe im Kapitel Mate: Biegebewehrung: Duktilität -1e+300 ist nicht vorgesehen (0, 1 oder 2)"},
        {"3.0", "540.0",
         "falsche Eingabe im Kapitel Mate: Biegebewehrung: Duktilität 3 ist nicht vorgesehen (0, 1 "
         "oder 2)"},
        {"2.0", "675.0",
         ort + "675 MN/m² passt nicht zur Duktilität (ftk/fyk = 1.35) (EC2, Duktilität C: ftk/fyk 1.15 bis unter "
               "1.35, ftk 575 bis unter 675 MN/m²)"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(std::string(f.duk) + " " + f.ftk);
        const std::string text = MitWert(MitWert(Vollstaendig(), "duk", "1.0", f.duk), "ftk", "540.0", f.ftk);
        ASSERT_FALSE(text.empty());
        const Dokument d(text, "fall.xml");
        EXPECT_EQ(brix::EingabeFehler(Input(d)), f.meldung);
    }
}

// A high-strength class with the ultimate strain of normal concrete computes in the class's strain, and says so
// (EN 1992-1-1, Table 3.1: C90/105 eps_cu2 = 2.6 ‰; DIN 1045-1, Table 9: eps_c2u = 2.3 ‰). A lightweight class
// stops: Brix knows no density and no lightweight law.
TEST_F(InputCheckTest, HochfesterUndLeichterBeton) {
    const auto c90 = [](const char *norm) {
        const std::string text =
            Ersetzt(Ersetzt(Vollstaendig(), R"(norm="EC2")", std::string(R"(norm=")") + norm + "\""),
                    R"(Objekt Name="C30/37")", R"(Objekt Name="C90/105")");
        return MitWert(text, "fck", "30.0", "90.0");
    };
    const std::pair<const char *, const char *> faelle[] = {
        {"EC2", "Hinweis: Kapitel Mate: Beton: Bruchstauchung epsilon_c1u -3.5 ‰ ist größer als die der "
                "Festigkeitsklasse; die Bemessung rechnet mit 2.6 ‰ (C90/105, EC2: 2.6 ‰)"},
        {"DIN 1045-I", "Hinweis: Kapitel Mate: Beton: Bruchstauchung epsilon_c1u -3.5 ‰ ist größer als die der "
                       "Festigkeitsklasse; die Bemessung rechnet mit 2.3 ‰ (C90/105, DIN 1045-1: 2.3 ‰)"},
    };
    for (const auto &[norm, hinweis] : faelle) {
        SCOPED_TRACE(norm);
        const Dokument d(c90(norm), "fall.xml");
        EXPECT_EQ(brix::EingabeFehler(Input(d)), "");
        const std::vector<std::string> hinweise = brix::EingabeHinweise(Input(d));
        EXPECT_NE(std::find(hinweise.begin(), hinweise.end(), hinweis), hinweise.end());
    }
    const Dokument leicht(Ersetzt(Vollstaendig(), R"(Objekt Name="C30/37")", R"(Objekt Name="LC30/33")"), "fall.xml");
    EXPECT_EQ(
        brix::EingabeFehler(Input(leicht)),
        "falsche Eingabe im Kapitel Mate: Beton: Festigkeitsklasse LC30/33 ist Leichtbeton und wird nicht bemessen "
        "(Normalbeton)");
}

// The bending design of EC2 and DIN 1045-1 takes the concrete's ultimate strain as given: at most 3.5 ‰ in
// magnitude (EN 1992-1-1, Table 3.1; DIN 1045-1, Table 9).
TEST_F(InputCheckTest, BruchstauchungNachNorm) {
    const auto mit = [](const char *norm, const char *eps) {
        return MitWert(Ersetzt(Vollstaendig(), R"(norm="EC2")", std::string(R"(norm=")") + norm + "\""), "epsilon_c1u",
                       "-3.5", eps);
    };
    {
        const Dokument d(mit("EC2", "-3.8"), "fall.xml");
        EXPECT_EQ(brix::EingabeFehler(Input(d)), "falsche Eingabe im Kapitel Mate: Beton: Bruchstauchung epsilon_c1u "
                                                 "-3.8 ‰ ist nach EC2 nicht vorgesehen (EC2: mindestens -3.5 ‰)");
    }
    {
        const Dokument d(mit("DIN 1045-I", "-3.5"), "fall.xml");
        EXPECT_EQ(brix::EingabeFehler(Input(d)), "");
    }
}

// The no-split flag belongs to variable actions: on the permanent action it is not taken (in both formats of the
// actions, where it once made the older one variable) and a note says so; on the variable action it is no note.
TEST_F(InputCheckTest, AufteilungskennzeichenEinerStaendigenEinwirkung) {
    const std::string staendig = R"(alternativgruppe="0" indexGruppeHHHH="0" einwNichtAufteilen=)";
    const std::string veraenderlich = R"(indexGruppeHHHH="1" einwNichtAufteilen=)";
    const std::string hinweis = "Hinweis: Kapitel Einwirkungen: Einwirkung 1: nicht feldweise aufteilen 1 gilt nur "
                                "für veränderliche Einwirkungen (eine ständige Einwirkung wirkt in allen Feldern, "
                                "sie wird nicht aufgeteilt)";
    for (const bool version0 : {false, true}) {
        SCOPED_TRACE(version0 ? "version 0" : "version 1");
        const std::string text = version0 ? VollstaendigVersion0() : Vollstaendig();
        const Dokument d(Ersetzt(text, staendig + R"("0")", staendig + R"("1")"), "fall.xml");
        EXPECT_EQ(brix::EingabeFehler(Input(d)), "");
        const std::vector<std::string> hinweise = brix::EingabeHinweise(Input(d));
        EXPECT_NE(std::find(hinweise.begin(), hinweise.end(), hinweis), hinweise.end())
            << ::testing::PrintToString(hinweise);
        const Dokument v(Ersetzt(text, veraenderlich + R"("0")", veraenderlich + R"("1")"), "fall.xml");
        for (const std::string &h : brix::EingabeHinweise(Input(v)))
            EXPECT_EQ(h.find("aufteilen"), std::string::npos) << h;
    }
}

// Values inside their ranges that no engineer means are said, and the run computes: a beam spacing below the beam's
// own width multiplies every load by it; a limit strain of the bending steel far below any code's, or above what its
// grade and the code give. The 25 ‰ of the German annex under the recommended values is no note.
TEST_F(InputCheckTest, UnplausibleWerteImBereichWerdenGenannt) {
    struct Fall {
        std::string alt, neu;
        std::string hinweis; // empty: no note of this kind
    };
    const std::string dehnung = R"(Kurzname="epsilon_szul" Wert01="25.0")";
    const Fall faelle[] = {
        {R"(e="0.0")", R"(e="0.1")",
         "Hinweis: Kapitel Quer: Trägerabstand e 0.1 m ist kleiner als die Breite des Trägers; jede Last außer "
         "einer Setzung wird mit e multipliziert (Breite b = 30 cm; e bis 0.01 m: Lasten ohne Faktor)"},
        {R"(e="0.0")", R"(e="0.3")", ""},
        {dehnung, R"(Kurzname="epsilon_szul" Wert01="5.0")",
         "Hinweis: Kapitel Mate: Biegebewehrung: Grenzdehnung epsilon_szul 5 ‰ weicht von der Stahlsorte ab "
         "(Stahlsorte B500B, EC2: 45 ‰)"},
        {dehnung, R"(Kurzname="epsilon_szul" Wert01="50.0")",
         "Hinweis: Kapitel Mate: Biegebewehrung: Grenzdehnung epsilon_szul 50 ‰ weicht von der Stahlsorte ab "
         "(Stahlsorte B500B, EC2: 45 ‰)"},
        {dehnung, dehnung, ""},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.neu);
        const Dokument d(Ersetzt(Vollstaendig(), f.alt, f.neu), "fall.xml");
        EXPECT_EQ(brix::EingabeFehler(Input(d)), "");
        const std::vector<std::string> hinweise = brix::EingabeHinweise(Input(d));
        for (const std::string &h : hinweise) {
            if (h.find("Trägerabstand") != std::string::npos || h.find("epsilon_szul") != std::string::npos) {
                EXPECT_EQ(h, f.hinweis);
            }
        }
        if (!f.hinweis.empty()) {
            EXPECT_NE(std::find(hinweise.begin(), hinweise.end(), f.hinweis), hinweise.end())
                << ::testing::PrintToString(hinweise);
        }
    }
}

// An action's description is printed whole, wrapped in its cell, however long: no note of a cut.
TEST_F(InputCheckTest, LangeBezeichnungOhneHinweis) {
    const std::string alt = R"(desc="Nutzlast Wohnr)";
    for (const size_t laenge : {50u, 51u, 400u}) {
        SCOPED_TRACE(laenge);
        std::string text = Vollstaendig();
        const size_t anfang = text.find(alt);
        ASSERT_NE(anfang, std::string::npos);
        const size_t ende = text.find('"', anfang + 6);
        text.replace(anfang + 6, ende - anfang - 6, std::string(laenge, 'N'));
        const Dokument d(text, "fall.xml");
        EXPECT_EQ(brix::EingabeFehler(Input(d)), "");
        for (const std::string &h : brix::EingabeHinweise(Input(d)))
            EXPECT_EQ(h.find("Zeichen"), std::string::npos) << h;
    }
}

// A SIA 262 design takes τcd = 0.3·√fck/γc (4.2.1.3), 1.095 MN/m² for C30/37: "tau_cm" or "tau_cd" more than
// 5 % away says so and never stops the document (a stored τRd of 0.34 MN/m² before a "tau_cd" of 1.1 runs); EC2
// does not read them.
TEST_F(InputCheckTest, SchubspannungNachSia) {
    const auto sia = [](const char *tauCm, const char *tauCd) {
        const std::string text = Ersetzt(Vollstaendig(), R"(norm="EC2")", R"(norm="SIA 262:2003")");
        return MitWert(MitWert(text, "tau_cm", "0.34", tauCm), "tau_cd", "0.34", tauCd);
    };
    {
        const Dokument d(sia("0.34", "1.1"), "fall.xml");
        EXPECT_EQ(brix::EingabeFehler(Input(d)), "");
        EXPECT_EQ(brix::EingabeHinweise(Input(d)),
                  std::vector<std::string>{"Hinweis: Kapitel Mate: Beton: Schubspannung tau_cm 0.34 MN/m² weicht von "
                                           "tau_cd der Festigkeitsklasse ab (SIA 262: tau_cd = "
                                           "0.3·Wurzel(fck)/gamma_c = 1.1 MN/m², mit dem die Schubbemessung rechnet)"});
    }
    {
        const Dokument d(sia("1.1", "2.0"), "fall.xml");
        EXPECT_EQ(brix::EingabeFehler(Input(d)), "");
        EXPECT_EQ(brix::EingabeHinweise(Input(d)),
                  std::vector<std::string>{"Hinweis: Kapitel Mate: Beton: Schubspannung tau_cd 2 MN/m² weicht von "
                                           "tau_cd der Festigkeitsklasse ab (SIA 262: tau_cd = "
                                           "0.3·Wurzel(fck)/gamma_c = 1.1 MN/m², mit dem die Schubbemessung rechnet)"});
    }
    {
        const Dokument d(sia("1.1", "1.05"), "fall.xml");
        EXPECT_EQ(brix::EingabeHinweise(Input(d)), std::vector<std::string>{});
    }
}

// A load in a point within 1 mm beyond its span's end is on the span; lengths -1 and -2 run to the end of the span
// and of the beam.
TEST_F(InputCheckTest, LastenDuerfenBisZumFeldendeUndDarueberHinausWennSieWeiterlaufen) {
    const Regelfall faelle[] = {
        {R"(art="1" einwirkung="1" qa="20.0" qe="20.0" la="0.0" ll="5.4")",
         R"(art="3" einwirkung="1" qa="20.0" qe="20.0" la="5.4009" ll="0.0")", ""},
        {R"(la="0.0" ll="5.4")", R"(la="4.0" ll="-2.0")", ""},
        {R"(la="0.0" ll="5.4")", R"(la="4.0" ll="-1.0")", ""},
        {R"(la="0.0" ll="5.4")", R"(la="4.0" ll="1.4009")", ""},
    };
    PruefeFaelle(faelle);
    {
        // The biaxial design of SIA 262 is uniaxial: side distances 0 are fine (τ of the concrete SIA 262's own).
        const std::string sia = MitWert(
            MitWert(Ersetzt(Vollstaendig(), R"(norm="EC2")", R"(norm="SIA 262:2003")"), "tau_cm", "0.34", "1.1"),
            "tau_cd", "0.34", "1.1");
        const Dokument d(sia, "fall.xml");
        EXPECT_EQ(brix::EingabeFehler(Input(d)), "");
    }
}

// The covers have no default: without the chapter, or without a region in it, the run stops (it would design with
// the bars at the faces, d = h); regions laid end to end reach the beam's end, for a point beyond them has no
// covers; the biaxial design that trag left out gives says so.
TEST_F(InputCheckTest, OhneRandabstaendeHaeltDerLauf) {
    const auto ohne = [](std::string text, const char *ersatz) {
        const size_t a = text.find("<bewehrungsangaben>");
        const size_t e = text.find("</bewehrungsangaben>") + std::string("</bewehrungsangaben>").size();
        text.replace(a, e - a, ersatz);
        return text;
    };
    const Regelfall faelle[] = {
        {"", "", "Kapitel Bewehrungsangaben fehlt"},
        {"", "<bewehrungsangaben />",
         "falsche Eingabe im Kapitel Bewehrungsangaben: Bereich (bewe) fehlt (die Randabstände d1, d2, dl und dr der "
         "Bemessung)"},
        // the beam of the full document is 9.6 m long; one region holds for all of it
        {"", R"(<bewehrungsangaben><bewe l="1.0" d1="5.0" d2="5.0" /></bewehrungsangaben>)", ""},
        {"",
         R"(<bewehrungsangaben><bewe l="5.4" d1="5.0" d2="5.0" /><bewe l="4.2" d1="5.0" d2="5.0" />)"
         "</bewehrungsangaben>",
         ""},
        {"",
         R"(<bewehrungsangaben><bewe l="5.4" d1="5.0" d2="5.0" /><bewe l="4.1" d1="5.0" d2="5.0" />)"
         "</bewehrungsangaben>",
         "falsche Eingabe im Kapitel Bewehrungsangaben: Bereich 2: Ende der Bereiche (Summe der Längen l) 9.5 m lässt "
         "das Trägerende ohne Randabstände (Trägerlänge 9.6 m)"},
    };
    for (const Regelfall &f : faelle) {
        SCOPED_TRACE(f.neu);
        const Dokument d(ohne(Vollstaendig(), f.neu), "fall.xml");
        EXPECT_EQ(brix::EingabeFehler(Input(d)), f.meldung);
    }
    std::string zweiachsig = Vollstaendig();
    const std::string trag = zweiachsig.substr(
        zweiachsig.find("<trag "), zweiachsig.find("/>", zweiachsig.find("<trag ")) + 2 - zweiachsig.find("<trag "));
    zweiachsig.erase(zweiachsig.find(trag), trag.size());
    const Dokument d(zweiachsig, "ohne_trag.xml");
    EXPECT_EQ(
        brix::EingabeFehler(Input(d)),
        "falsche Eingabe im Kapitel Bewehrungsangaben: Bereich 1: Randabstand dl 0 cm legt die Eckstäbe der "
        "zweiachsigen Bemessung auf den Rand (größer als 0 cm; sonst Kapitel Trag: nur1achsig = 1 (fehlt, es gilt "
        "0: zweiachsig))");
}

// A beam of n spans of 1 m with one permanent and v variable actions (of the one category the document gives), each
// loaded over the whole beam; one reinforcement region unless the caller gives its own.
std::string Durchlauftraeger(int felder, int veraenderliche, bool bereich = true) {
    std::string system = R"(<field length="0.0"><support cz="-1.0" cy="-1.0" /></field>)";
    for (int i = 0; i < felder; ++i)
        system += R"(<field length="1.0"><support cz="-1.0" cy="-1.0" /></field>)";
    std::string lasten = R"(<last feld="1" richtung="1" art="1" einwirkung="1" qa="5.0" la="0.0" ll="-2.0" />)";
    std::string einwirkungen = R"(<einwirkung einw="1" indexGruppeHHHH="0" />)";
    for (int a = 2; a <= veraenderliche + 1; ++a) {
        lasten += R"(<last feld="1" richtung="1" art="1" einwirkung=")" + std::to_string(a) +
                  R"(" qa="2.0" la="0.0" ll="-2.0" />)";
        einwirkungen += R"(<einwirkung einw=")" + std::to_string(a) + R"(" indexGruppeHHHH="1" />)";
    }
    // SIA 262 leaves Ecm, the concrete's limit strain, the accidental factors and the steel's limit strain to
    // the user; the rest follows from the class names. Designed about one axis, the bars need no distances.
    const std::string stahl = R"(<Objekt Name="B500A"><Eigenschaft Kurzname="epsilon_szul" Wert01="20.0" />
<Eigenschaft Kurzname="gamma_sa" Wert01="1.0" /></Objekt>)";
    return Position(
        R"(<steu norm="SIA 262:2003" /><ausg /><trag nur1achsig="1" /><quer art="1" b="30.0" d="50.0" /><mate>
<beton><Objekt Name="C25/30"><Eigenschaft Kurzname="Ecm" Wert01="31000.0" />
<Eigenschaft Kurzname="epsilon_c1u" Wert01="-3.0" /><Eigenschaft Kurzname="gamma_ca" Wert01="1.2" /></Objekt>
</beton><stahl_biegebewehrung>)" +
        stahl + "</stahl_biegebewehrung><stahl_schubbewehrung>" + stahl + R"(</stahl_schubbewehrung></mate><system>)" +
        system + "</system><lasten>" + lasten + R"(</lasten><lastUeberlagerung version="1"><einwirkungen>)" +
        einwirkungen +
        R"(</einwirkungen><sicherheitsbeiwerte><kombinationsbeiwerte name="Wohnhaus" psi0="0.7" )"
        R"(psi1="0.5" psi2="0.3" /></sicherheitsbeiwerte></lastUeberlagerung>)" +
        (bereich ? R"(<bewehrungsangaben><bewe l="1.0" d1="5.0" d2="5.0" /></bewehrungsangaben>)" : ""));
}

// Each variable action takes a load case per loaded span: 39 spans with 3 variable actions need 1 + 3 * 39 = 118,
// 26 spans need 1 + 3 * 26 = 79, the most the analysis holds.
TEST_F(InputCheckTest, ZuVieleLastfaelleNennenDieGrenze) {
    {
        const Dokument d(Durchlauftraeger(39, 3), "viele.xml");
        EXPECT_EQ(brix::EingabeFehler(Input(d)),
                  "zu viele Lastfälle: Kapitel Einwirkungen: Anzahl der Lastfälle 118 ist zu groß (höchstens 79; jede "
                  "veränderliche Einwirkung braucht einen Lastfall je belastetem Feld: 3 Einwirkungen bei 39 Feldern "
                  "ergeben 117, dazu 1 für die übrigen Einwirkungen)");
    }
    {
        const Dokument d(Durchlauftraeger(26, 3), "grenze.xml");
        EXPECT_EQ(brix::EingabeFehler(Input(d)), "");
    }
    {
        const Dokument d(Durchlauftraeger(27, 3), "darueber.xml");
        EXPECT_NE(brix::EingabeFehler(Input(d)).find("Anzahl der Lastfälle 82 ist zu groß"), std::string::npos);
    }
}

// A beam of one span with variable actions in alternative groups of the given sizes and further variable
// actions in none; each action loads the span.
std::string Alternativen(const std::vector<int> &gruppen, int ohneGruppe, int dubi = 0) {
    std::string lasten = R"(<last feld="1" richtung="1" art="1" einwirkung="1" qa="5.0" la="0.0" ll="-2.0" />)";
    std::string einwirkungen = R"(<einwirkung einw="1" indexGruppeHHHH="0" />)";
    int a = 1;
    const auto neu = [&](int gruppe) {
        ++a;
        lasten += R"(<last feld="1" richtung="1" art="1" einwirkung=")" + std::to_string(a) +
                  R"(" qa="2.0" la="0.0" ll="-2.0" />)";
        einwirkungen += R"(<einwirkung einw=")" + std::to_string(a) + R"(" indexGruppeHHHH="1" alternativgruppe=")" +
                        std::to_string(gruppe) + R"(" />)";
    };
    for (size_t g = 0; g < gruppen.size(); ++g)
        for (int i = 0; i < gruppen[g]; ++i)
            neu(static_cast<int>(g) + 1);
    for (int i = 0; i < ohneGruppe; ++i)
        neu(0);
    std::string text = Durchlauftraeger(1, 0);
    const std::string trag = R"(<trag nur1achsig="1" />)";
    text.replace(text.find(trag), trag.size(), "<trag nur1achsig=\"1\" indexDubi=\"" + std::to_string(dubi) + "\" />");
    const size_t l = text.find("<lasten>"), le = text.find("</lasten>");
    text.replace(l, le - l, "<lasten>" + lasten);
    const size_t e = text.find("<einwirkungen>"), ee = text.find("</einwirkungen>");
    text.replace(e, ee - e, "<einwirkungen>" + einwirkungen);
    return text;
}

// Each variable action leads once, with every choice of one action from each other group: groups of 4, 4 and 4
// with u actions in none give 4 * 4 * 4 * (u + 3) fundamental combinations and as many of the deflection; u = 8
// gives 2 * 64 * 11 = 1408, u = 9 gives 2 * 64 * 12 = 1536 above the 1499 the analysis holds. The deflection by
// the quasi-permanent kind (indexDubi 2) takes one combination per choice: 64 * 12 + 64 = 832.
TEST_F(InputCheckTest, ZuVieleKombinationenNennenDieGrenze) {
    {
        const Dokument d(Alternativen({4, 4, 4}, 8), "grenze.xml");
        EXPECT_EQ(brix::EingabeFehler(Input(d)), "");
    }
    {
        const Dokument d(Alternativen({4, 4, 4}, 9), "darueber.xml");
        EXPECT_EQ(brix::EingabeFehler(Input(d)),
                  "zu viele Lastkombinationen: Kapitel Einwirkungen: Anzahl der Lastkombinationen 1536 ist zu groß "
                  "(höchstens 1499; jede veränderliche Einwirkung führt einmal, mit jeder Wahl einer Einwirkung aus "
                  "jeder anderen Alternativgruppe: 21 veränderliche Einwirkungen, 3 Alternativgruppen)");
    }
    {
        const Dokument d(Alternativen({4, 4, 4}, 9, 2), "dubi.xml");
        EXPECT_EQ(brix::EingabeFehler(Input(d)), "");
    }
}

// The tables of the input hold 40 supports, 40 hinges, 40 reinforcement regions, 24 actions, 49 categories and 299
// loads: at each limit the input passes, one above it stops with the limit and the chapter.
TEST_F(InputCheckTest, GrenzenDerTabellen) {
    const auto system = [](int felder) {
        std::string text = Durchlauftraeger(felder - 1, 1);
        return text;
    };
    EXPECT_EQ(brix::EingabeFehler(Input(Dokument(system(40), "a.xml"))), "");
    EXPECT_EQ(brix::EingabeFehler(Input(Dokument(system(41), "b.xml"))),
              "zuviele Felder in XML-Datei: Kapitel System: Anzahl der Elemente field 41 ist nicht vorgesehen "
              "(höchstens 40, also 39 Felder)");
    const auto mit = [](const std::string &text, const std::string &vor, const std::string &neu) {
        std::string t = text;
        t.insert(t.find(vor), neu);
        return t;
    };
    const auto gelenke = [&](int n) {
        std::string g = "<gelenke>";
        for (int i = 0; i < n; ++i)
            g += R"(<gelenk node="-1" offset=")" + plat::NumberText(0.1 + 0.2 * i) + R"(" />)";
        return mit(Durchlauftraeger(10, 1), "<lasten>", g + "</gelenke>");
    };
    EXPECT_EQ(brix::EingabeFehler(Input(Dokument(gelenke(40), "c.xml"))), "");
    EXPECT_EQ(brix::EingabeFehler(Input(Dokument(gelenke(41), "d.xml"))),
              "zuviele Gelenke in xml-Datei: Kapitel Gelenke: Anzahl der Gelenke 41 ist nicht vorgesehen (höchstens "
              "40)");
    const auto bereiche = [&](int n) {
        // laid end to end over the beam of 1 m
        std::string b = "<bewehrungsangaben>";
        for (int i = 0; i < n; ++i)
            b += R"(<bewe l="0.025" d1="4.0" d2="4.0" />)";
        return mit(Durchlauftraeger(1, 1, false), "<lasten>", b + "</bewehrungsangaben>");
    };
    EXPECT_EQ(brix::EingabeFehler(Input(Dokument(bereiche(40), "e.xml"))), "");
    EXPECT_EQ(brix::EingabeFehler(Input(Dokument(bereiche(41), "f.xml"))),
              "zuviele Bewehrungsangaben in xml-Datei: Kapitel Bewehrungsangaben: Anzahl der Bewehrungsbereiche 41 "
              "ist nicht vorgesehen (höchstens 40)");
    // 1 permanent and 23 variable actions on one span; with the fire report the fire action takes the 24th place.
    EXPECT_EQ(brix::EingabeFehler(Input(Dokument(Durchlauftraeger(1, 23), "g.xml"))), "");
    EXPECT_EQ(brix::EingabeFehler(Input(Dokument(Durchlauftraeger(1, 24), "h.xml"))),
              "zuviele Einwirkungs-Definitionen in xml-Datei: Kapitel Einwirkungen: Anzahl der Einwirkungen 25 ist "
              "nicht vorgesehen (höchstens 24)");
    std::string brand = Durchlauftraeger(1, 23);
    brand.replace(brand.find("<ausg />"), 8, R"(<ausg protBrand="1" /><brand brandKlasse="1" brandSeiten="1" />)");
    EXPECT_EQ(brix::EingabeFehler(Input(Dokument(brand, "i.xml"))),
              "zuviele Einwirkungs-Definitionen in xml-Datei: Kapitel Einwirkungen: Anzahl der Einwirkungen 24 ist "
              "nicht vorgesehen (höchstens 23, eine weitere nimmt die Einwirkung infolge Brandschutz)");
    // 24 line loads, and point loads in z with a moment count twice: 24 + 2 * 137 + 1 = 299, 24 + 2 * 138 = 300.
    const auto lasten = [&](int punkte, int einzeln) {
        std::string l;
        for (int i = 0; i < punkte; ++i)
            l += R"(<last feld="1" richtung="1" art="3" einwirkung="2" qa="1.0" qe="0.5" la="0.5" />)";
        for (int i = 0; i < einzeln; ++i)
            l += R"(<last feld="1" richtung="1" art="3" einwirkung="2" qa="1.0" la="0.5" />)";
        return mit(Durchlauftraeger(1, 23), "</lasten>", l);
    };
    // The category table holds 49 rows.
    const auto kategorien = [&](int n) {
        std::string text = Durchlauftraeger(1, 1);
        const std::string zeile = R"(<kombinationsbeiwerte name="Wohnhaus" psi0="0.7" psi1="0.5" psi2="0.3" />)";
        std::string zeilen;
        for (int i = 0; i < n; ++i)
            zeilen += zeile;
        text.replace(text.find(zeile), zeile.size(), zeilen);
        return text;
    };
    EXPECT_EQ(brix::EingabeFehler(Input(Dokument(kategorien(49), "l.xml"))), "");
    EXPECT_EQ(brix::EingabeFehler(Input(Dokument(kategorien(50), "m.xml"))),
              "zuviele Kategorien: Kapitel Sicherheitsbeiwerte: Anzahl der Kategorien (kombinationsbeiwerte) 50 ist "
              "nicht vorgesehen (höchstens 49)");
    EXPECT_EQ(brix::EingabeFehler(Input(Dokument(lasten(137, 1), "j.xml"))), "");
    EXPECT_EQ(brix::EingabeFehler(Input(Dokument(lasten(138, 0), "k.xml"))),
              "zuviele Lasten: Kapitel Lasten: Anzahl der Lasten 300 ist nicht vorgesehen (höchstens 299 mit den "
              "übernommenen Lasten und der Last infolge Brandschutz)");
}

} // namespace

namespace {

// The document with every "Eigenschaft" of that short name below the material's element taken out.
std::string OhneEigenschaft(std::string text, const std::string &stoff, const std::string &kurzname) {
    const size_t von = text.find("<" + stoff + ">");
    const size_t bis = text.find("</" + stoff + ">");
    const std::string eintrag = R"(<Eigenschaft Kurzname=")" + kurzname + R"(")";
    const size_t pos = text.find(eintrag, von);
    if (pos != std::string::npos && pos < bis)
        text.erase(pos, text.find("/>", pos) + 2 - pos);
    return text;
}

std::string MitNorm(std::string text, const std::string &norm) {
    text.replace(text.find(R"(norm="EC2")"), 10, "norm=\"" + norm + "\"");
    // SIA 262 admits a shear stress τ of 0.5 … 3.0 MN/m² only.
    if (norm.rfind("SIA", 0) == 0)
        for (size_t p = text.find("Wert01=\"0.34\""); p != std::string::npos; p = text.find("Wert01=\"0.34\"", p))
            text.replace(p, 13, "Wert01=\"1.10\"");
    return text;
}

} // namespace

// Every material value the run reads, taken out in turn, under each code: the run stops at the input with "fehlt"
// at its material, or it takes the value of the class or the code and says so, or it does not need it.
TEST_F(InputCheckTest, FehlendeStoffwerteHaltenOderWerdenGenannt) {
    int gestoppt = 0, genannt = 0;
    for (const char *norm : {"EC2", "EC2 NA (DE)", "DIN 1045-I", "SIA 262:2003"}) {
        for (const plat::InputRow &row : brix::EingabeTabelle().Rows()) {
            if (row.key != "Kurzname")
                continue;
            const std::string stoff = row.path.substr(5, row.path.find("/Objekt") - 5);
            SCOPED_TRACE(std::string(norm) + ": " + stoff + " " + row.keyText);
            const std::string text = OhneEigenschaft(MitNorm(Vollstaendig(), norm), stoff, row.keyText);
            ASSERT_NE(text, MitNorm(Vollstaendig(), norm));
            const Dokument d(text, "fall.xml");
            const std::string fehler = brix::EingabeFehler(Input(d));
            const std::vector<std::string> hinweise = brix::EingabeHinweise(Input(d));
            const int bemetyp = std::string(norm) == "DIN 1045-I" ? 7 : std::string(norm) == "SIA 262:2003" ? 21 : 1;
            const int objekt = plat::ElementsAt(Input(d), "mate/" + stoff + "/Objekt").front();
            if (!brix::StoffwertNoetig(bemetyp, objekt, row.keyText)) {
                EXPECT_EQ(fehler, "");
                continue;
            }
            const std::string ort = stoff == "beton"                  ? "Beton"
                                    : stoff == "stahl_biegebewehrung" ? "Biegebewehrung"
                                                                      : "Schubbewehrung";
            if (!fehler.empty()) {
                ++gestoppt;
                EXPECT_EQ(fehler.rfind("falsche Eingabe im Kapitel Mate: " + ort + ": " + row.word + " fehlt (", 0), 0u)
                    << fehler;
                continue;
            }
            ++genannt;
            const std::string hinweis = "Hinweis: Kapitel Mate: " + ort + ": " + row.word + " fehlt; es gilt ";
            EXPECT_EQ(std::count_if(hinweise.begin(), hinweise.end(),
                                    [&](const std::string &h) { return h.rfind(hinweis, 0) == 0; }),
                      1)
                << hinweis;
        }
    }
    EXPECT_GT(gestoppt, 0);
    EXPECT_GT(genannt, 0);
}

// C30/37 and B500B name their values: EN 1992-1-1, Table 3.1: fck = 30, fctm = 0.30 * 30^(2/3) = 2.9,
// Ecm = 22 * 3.8^0.3 = 32.8 -> 33 GPa, εcu2 = 3.5 ‰; tau_Rd = 0.25 * 0.7 * 2.9 / 1.5 = 0.34; Table 2.1N: gamma_c 1.5
// and 1.2, gamma_s 1.15 and 1.0; 3.2.7 (4) Es = 200 GPa; εyd = 500 / 1.15 / 200000 = 2.17 ‰; Annex C, class B:
// ftk = 1.08 * 500 = 540, εud = 0.9 * 5 % = 45 ‰ (with the German annex 25 ‰). DIN 1045-1, 9.1.3:
// Ecm = (0.8 + 0.2 * 38/88) * 9500 * 38^(1/3) = 28300; Table 2: gamma_c 1.3 accidental.
TEST_F(InputCheckTest, FehlendeStoffwerteNachKlasseUndNorm) {
    const std::string nurNamen = [] {
        std::string text = Vollstaendig();
        for (const char *stoff : {"beton", "stahl_biegebewehrung", "stahl_schubbewehrung"}) {
            const size_t von = text.find("<Eigenschaft", text.find("<" + std::string(stoff) + ">"));
            const size_t bis = text.find("</Objekt>", von);
            text.erase(von, bis - von);
        }
        return text;
    }();
    {
        const Dokument d(nurNamen, "ec2.xml");
        EXPECT_EQ(brix::EingabeFehler(Input(d)), "");
        const std::vector<std::string> hinweise = brix::EingabeHinweise(Input(d));
        // the shear stress tau_cm no design takes is not asked for
        ASSERT_EQ(hinweise.size(), 7u + 2u * 8u);
        EXPECT_EQ(hinweise[0], "Hinweis: Kapitel Mate: Beton: Druckfestigkeit fck fehlt; es gilt 30 MN/m² "
                               "(Festigkeitsklasse C30/37)");
        const std::vector<std::string> erwartet = {
            "Zugfestigkeit fctm fehlt; es gilt 2.9 MN/m² (Festigkeitsklasse C30/37, EC2)",
            "Bruchstauchung epsilon_c1u fehlt; es gilt -3.5 ‰ (Festigkeitsklasse C30/37, EC2)",
            "Elastizitätsmodul Ecm fehlt; es gilt 33000 MN/m² (Festigkeitsklasse C30/37, EC2)",
            "Teilsicherheitsbeiwert gamma_c fehlt; es gilt 1.5 (EC2)",
            "Teilsicherheitsbeiwert gamma_c (außergewöhnlich) fehlt; es gilt 1.2 (EC2)",
            "Wärmedehnzahl alpha_t fehlt; es gilt 1e-05 1/K (EC2)",
            "Duktilität fehlt; es gilt 1 (Stahlsorte B500B, EC2)",
            "Streckgrenze fyk fehlt; es gilt 500 MN/m² (Stahlsorte B500B)",
            "Zugfestigkeit ftk fehlt; es gilt 540 MN/m² (Stahlsorte B500B, EC2)",
            "Fließdehnung epsilon_yd fehlt; es gilt 2.17 ‰ (fyk / (gamma_s Es))",
            "Grenzdehnung epsilon_szul fehlt; es gilt 45 ‰ (Stahlsorte B500B, EC2)",
            "Elastizitätsmodul Es fehlt; es gilt 200000 MN/m² (EC2)",
            "Teilsicherheitsbeiwert gamma_s fehlt; es gilt 1.15 (EC2)",
            "Teilsicherheitsbeiwert gamma_s (außergewöhnlich) fehlt; es gilt 1 (EC2)",
        };
        for (size_t i = 0; i < erwartet.size(); ++i)
            EXPECT_NE(hinweise[i + 1].find(erwartet[i]), std::string::npos) << hinweise[i + 1];

        // The reader takes the same values.
        Lauf lauf(nurNamen);
        lauf.input->LiesRoot();
        lauf.LiesAlles();
        EXPECT_DOUBLE_EQ(lauf.input->m_Beton.fck, 30.0);
        EXPECT_DOUBLE_EQ(lauf.input->m_Beton.fctm, 2.9);
        EXPECT_DOUBLE_EQ(lauf.input->m_Beton.EModul, 33000.0);
        EXPECT_DOUBLE_EQ(lauf.input->m_Beton.epsc_zul, -3.5);
        EXPECT_DOUBLE_EQ(lauf.input->m_Beton.gamma_ca, 1.2);
        EXPECT_DOUBLE_EQ(lauf.input->m_StahlSchub.ftk, 540.0);
        EXPECT_DOUBLE_EQ(lauf.input->m_StahlSchub.epss_zul, 45.0);
        EXPECT_EQ(lauf.input->m_StahlBiege.Dukt, 1);
    }
    {
        const Dokument d(MitNorm(nurNamen, "EC2 NA (DE)"), "de.xml");
        const auto hinweise = brix::EingabeHinweise(Input(d));
        EXPECT_NE(std::find(hinweise.begin(), hinweise.end(),
                            "Hinweis: Kapitel Mate: Biegebewehrung: Grenzdehnung epsilon_szul fehlt; es gilt 25 ‰ "
                            "(EC2 NA (DE))"),
                  hinweise.end());
    }
    {
        const Dokument d(MitNorm(nurNamen, "DIN 1045-I"), "din.xml");
        EXPECT_EQ(brix::EingabeFehler(Input(d)), "");
        const auto hinweise = brix::EingabeHinweise(Input(d));
        EXPECT_NE(std::find(hinweise.begin(), hinweise.end(),
                            "Hinweis: Kapitel Mate: Beton: Elastizitätsmodul Ecm fehlt; es gilt 28300 MN/m² "
                            "(Festigkeitsklasse C30/37, DIN 1045-1)"),
                  hinweise.end());
        EXPECT_NE(std::find(hinweise.begin(), hinweise.end(),
                            "Hinweis: Kapitel Mate: Beton: Teilsicherheitsbeiwert gamma_c (außergewöhnlich) fehlt; es "
                            "gilt 1.3 (DIN 1045-1)"),
                  hinweise.end());
    }
    {
        // SIA 262 leaves the modulus to the aggregate.
        const Dokument d(MitNorm(nurNamen, "SIA 262:2003"), "sia.xml");
        EXPECT_EQ(brix::EingabeFehler(Input(d)),
                  "falsche Eingabe im Kapitel Mate: Beton: Bruchstauchung epsilon_c1u fehlt (\"C30/37\" legt den "
                  "Wert nicht fest; -4 bis -2 ‰)");
    }
    {
        // A name that is no class fixes nothing.
        std::string text = nurNamen;
        text.replace(text.find(R"(Name="C30/37")"), 13, R"(Name="Beton")");
        const Dokument d(text, "name.xml");
        EXPECT_EQ(brix::EingabeFehler(Input(d)),
                  "falsche Eingabe im Kapitel Mate: Beton: Druckfestigkeit fck fehlt (\"Beton\" legt den Wert nicht "
                  "fest; 12 bis 100 MN/m²)");
    }
}

// Chapters and attributes the run cannot do without stop with "fehlt" at their place.
TEST_F(InputCheckTest, FehlendePflichtangabenHalten) {
    {
        std::string text = Vollstaendig();
        const std::string steu = R"(<steu norm="EC2" nachweis="1" />)";
        text.erase(text.find(steu), steu.size());
        const Dokument d(text, "steu.xml");
        EXPECT_EQ(brix::EingabeFehler(Input(d)), "Kapitel STEU fehlt: keine Norm definiert");
    }
    for (const plat::InputRow &row : brix::EingabeTabelle().Rows()) {
        if (!row.required)
            continue;
        SCOPED_TRACE(row.path + " " + row.attr);
        const Dokument d(VollstaendigMitBrand(), "fall.xml");
        const int e = ElementFuer(Input(d), row);
        ASSERT_GT(e, 0) << "the full document holds no element this row applies to";
        ZIREV_DeleteAttr(e, row.attr.c_str());
        const std::string fehler = brix::EingabeFehler(Input(d));
        EXPECT_NE(fehler.find(": " + row.word + " fehlt"), std::string::npos) << fehler;
    }
}

// Values that no engineer means, and attributes the calculation cannot do without, stop at the input with their
// place: a load without its span, a position name longer than the report's field, psi out of order, a steel whose
// tensile strength is below its yield strength, a strut angle beyond the codes' bounds, a line load without a
// length, loads taken over without a valid action or value.
TEST_F(InputCheckTest, WerteOhneSinnHaltenAnIhremOrt) {
    const Regelfall faelle[] = {
        {R"(<last feld="2" richtung="1" art="1" einwirkung="2")", R"(<last richtung="1" art="1" einwirkung="2")",
         "falsche Eingabe im Kapitel Last: Feld: Last 4: Feld fehlt (mindestens 1)"},
        {R"(<last feld="1" richtung="1" art="1" einwirkung="1")", R"(<last feld="1" art="1" einwirkung="1")",
         "falsche Eingabe im Kapitel Last: Richtung: Last 1: Richtung fehlt (1, 2 oder 3)"},
        {R"(modulename="Brix")", R"(modulename="Position mit einem Namen von 40 Zeichen.")",
         "falsche Eingabe im Kapitel Dokument: Positionsname \"Position mit einem Namen von 40 Zeichen.\" ist zu "
         "lang (höchstens 31 Zeichen)"},
        {R"(psi0="0.7" psi1="0.5" psi2="0.3")", R"(psi0="0.3" psi1="0.3" psi2="0.9")",
         "falsche Eingabe im Kapitel Sicherheitsbeiwerte: Kategorie 1: psi2 0.9 ist größer als psi1 (psi0 >= psi1 >= "
         "psi2; psi1 = 0.3)"},
        {R"(psi0="0.7" psi1="0.5" psi2="0.3")", R"(psi0="0.5" psi1="0.7" psi2="0.3")",
         "falsche Eingabe im Kapitel Sicherheitsbeiwerte: Kategorie 1: psi1 0.7 ist größer als psi0 (psi0 >= psi1 >= "
         "psi2; psi0 = 0.5)"},
        {R"(indextheta="2" theta="35.0")", R"(indextheta="2" theta="90.0")",
         "falsche Eingabe im Kapitel Bewehrungsangaben: Bereich 1: Druckstrebenwinkel theta 90 ° ist nach EC2 nicht "
         "vorgesehen (EC2: 21.8 bis 45 °, cot theta 2.5 bis 1)"},
        {R"(la="0.0" ll="5.4" Text="Nutzlast")", R"(la="0.0" ll="0.0" Text="Nutzlast")",
         "falsche Eingabe im Kapitel Lasten: Last 3: Lastlänge ll 0 m ist nicht vorgesehen (größer als 0 bis 200 m, "
         "-1 oder -2)"},
        {R"(<load lc="2")", R"(<load lc="0")",
         "falsche Eingabe im Kapitel Lastübernahme: Last 1: Einwirkung (lc) 0 ist nicht vorgesehen (1 bis 49)"},
        {R"(<load lc="2")", R"(<load lc="9")",
         "Eine bei den Lasten vorgegebene Einwirkung ist nicht definiert worden: Kapitel Lastübernahme: Last 1: "
         "Einwirkung (lc) 9 ist nicht definiert (definiert: 1, 2)"},
        {R"(val2="30.0")", R"(val2="nan")",
         "falsche Eingabe im Kapitel Lastübernahme: Last 1: Pz \"nan\" ist keine Zahl (-100000 bis 100000)"},
        {R"(val2="30.0")", R"(val2="1e30")",
         "falsche Eingabe im Kapitel Lastübernahme: Last 1: Pz 1e+30 ist nicht vorgesehen (-100000 bis 100000)"},
    };
    PruefeFaelle(faelle);
}

// Values that are possible but unusual compute; each is named with what the class or the code gives
// (EN 1992-1-1, Table 3.1 for C30/37: Ecm = 22 * 3.8^0.3 = 32.8 GPa, 33 GPa as the table prints it; gamma_c = 1.5;
// EN 1990, Table A1.2(B): gamma_G = 1.35). An Ecm or fctm outside the band of its class gives way to the class's.
TEST_F(InputCheckTest, UngewoehnlicheWerteRechnenMitHinweis) {
    const Regelfall faelle[] = {
        {R"(Kurzname="Ecm" Wert01="33000.0")", R"(Kurzname="Ecm" Wert01="45000.0")",
         "Hinweis: Kapitel Mate: Beton: Elastizitätsmodul Ecm 45000 MN/m² weicht von der Festigkeitsklasse ab; "
         "die Nachweise rechnen mit dem Wert der Festigkeitsklasse (C30/37: 33000 MN/m²)"},
        {R"(Kurzname="fck" Wert01="30.0")", R"(Kurzname="fck" Wert01="35.0")",
         "Hinweis: Kapitel Mate: Beton: Druckfestigkeit fck 35 MN/m² passt nicht zur Festigkeitsklasse (C30/37: "
         "30 MN/m²)"},
        {R"(Kurzname="gamma_cg" Wert01="1.5")", R"(Kurzname="gamma_cg" Wert01="1.3")",
         "Hinweis: Kapitel Mate: Beton: Teilsicherheitsbeiwert gamma_c 1.3 weicht vom Wert der Norm ab (EC2: 1.5)"},
        {R"(gamma_g_unguenstig="1.35")", R"(gamma_g_unguenstig="1.5")",
         "Hinweis: Kapitel Sicherheitsbeiwerte: Teilsicherheitsbeiwert ständig ungünstig 1.5 weicht vom Wert der "
         "Norm ab (EC2: 1.35)"},
        // A favourable variable action does not act: gamma_Q,inf = 0 (EN 1990, Table A1.2(B)).
        {R"(gamma_q_guenstig="0.0")", R"(gamma_q_guenstig="1.0")",
         "Hinweis: Kapitel Sicherheitsbeiwerte: Teilsicherheitsbeiwert veränderlich günstig 1 weicht vom Wert der "
         "Norm ab (EC2: 0)"},
    };
    for (const Regelfall &f : faelle) {
        SCOPED_TRACE(f.neu);
        const std::string text = Aendere(Vollstaendig(), f);
        ASSERT_FALSE(text.empty()) << f.alt;
        const Dokument d(text, "fall.xml");
        EXPECT_EQ(brix::EingabeFehler(Input(d)), "");
        EXPECT_EQ(brix::EingabeHinweise(Input(d)), std::vector<std::string>{f.meldung});
    }
    for (const auto &beispiel : std::filesystem::directory_iterator(kBeispiele)) {
        SCOPED_TRACE(beispiel.path().filename().string());
        const Dokument d(LiesDatei(beispiel.path()), "beispiel.xml");
        EXPECT_EQ(brix::EingabeHinweise(Input(d)), std::vector<std::string>{});
    }
    const Dokument d(Vollstaendig(), "fall.xml");
    EXPECT_EQ(brix::EingabeHinweise(Input(d)), std::vector<std::string>{});
}

// Every field ends at its support: one left out would drop its span and the beam would run shorter. The check
// names the field, before a load on the lost span could name the load instead.
TEST_F(InputCheckTest, FeldOhneAuflagerHaelt) {
    const std::string auflager =
        R"(<support cx="0.0" cz="-1.0" cmy="0.0" cy="-1.0" cmz="0.0" cmx="-1.0" breite="24.0" />)";
    const std::string text = Vollstaendig();
    const struct {
        size_t welches; // the support left out, counted from 0
        const char *meldung;
    } faelle[] = {
        {2, "falsche Eingabe im Kapitel System: Feld 2: Auflager (support) fehlt (jedes Feld endet an seinem "
            "Auflager; Länge 4.2 m)"},
        {1, "falsche Eingabe im Kapitel System: Feld 1: Auflager (support) fehlt (jedes Feld endet an seinem "
            "Auflager; Länge 5.4 m)"},
        {0, "falsche Eingabe im Kapitel System: Feld 0: Auflager (support) fehlt (das erste Feld hält das Auflager "
            "am Trägeranfang)"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.welches);
        std::string ohne = text;
        size_t pos = ohne.find(auflager);
        for (size_t k = 0; k < f.welches; ++k)
            pos = ohne.find(auflager, pos + 1);
        ASSERT_NE(pos, std::string::npos);
        ohne.erase(pos, auflager.size());
        const Dokument d(ohne, "fall.xml");
        EXPECT_EQ(brix::EingabeFehler(Input(d)), f.meldung);
    }
}

// Category rows 1 to 6 hold their defaults where the document gives none: a document without the factors'
// chapter, or without its rows, runs on them with one note, and reads as the document with the rows written out.
TEST_F(InputCheckTest, KategorienOhneZeilenRechnenMitDenVorgabewerten) {
    const std::string voll = Vollstaendig();
    const size_t anfang = voll.find("<sicherheitsbeiwerte ");
    const size_t ende = voll.find("</sicherheitsbeiwerte>") + std::string("</sicherheitsbeiwerte>").size();
    const size_t zeilen = voll.find("<kombinationsbeiwerte ");
    const size_t zeilenEnde = voll.find("</sicherheitsbeiwerte>");
    const std::string ohneKapitel = voll.substr(0, anfang) + voll.substr(ende);
    const std::string ohneZeilen = voll.substr(0, zeilen) + voll.substr(zeilenEnde);
    const std::string hinweis = "Hinweis: Kapitel Sicherheitsbeiwerte: Kombinationsbeiwerte der Kategorie "
                                "(indexKategorie) 0 fehlen; es gelten psi0/psi1/psi2 = 0.7/0.5/0.3";
    const auto gelesen = [](const std::string &text) {
        Lauf lauf(text, "gelesen.xml");
        lauf.LiesAlles();
        std::FILE *f = std::fopen("dump.txt", "w");
        lauf.input->Dump(f);
        std::fclose(f);
        return LiesDatei("dump.txt");
    };
    const std::string mitZeilen = gelesen(voll);
    for (const std::string &text : {ohneKapitel, ohneZeilen}) {
        const Dokument d(text, "fall.xml");
        EXPECT_EQ(brix::EingabeFehler(Input(d)), "");
        const std::vector<std::string> hinweise = brix::EingabeHinweise(Input(d));
        EXPECT_EQ(std::count(hinweise.begin(), hinweise.end(), hinweis), 1) << ::testing::PrintToString(hinweise);
        EXPECT_EQ(gelesen(text), mitZeilen);
    }
    // A row neither the document nor the defaults fill still stops; a row the document gives is not said.
    std::string siebte = ohneZeilen;
    const std::string kategorie = R"(indexKategorie="0" desc="Nutzlast)";
    siebte.replace(siebte.find(kategorie), kategorie.size(), R"(indexKategorie="6" desc="Nutzlast)");
    const Dokument d7(siebte, "fall.xml");
    EXPECT_EQ(brix::EingabeFehler(Input(d7)), "falsche Eingabe im Kapitel Einwirkungen: Einwirkung 2: Kategorie "
                                              "(indexKategorie) 6 hat keine Kombinationsbeiwerte (0 bis 5)");
    std::string fuenfte = ohneZeilen;
    fuenfte.replace(fuenfte.find(kategorie), kategorie.size(), R"(indexKategorie="3" desc="Nutzlast)");
    const Dokument d4(fuenfte, "fall.xml");
    EXPECT_EQ(brix::EingabeHinweise(Input(d4)),
              std::vector<std::string>{"Hinweis: Kapitel Sicherheitsbeiwerte: Kombinationsbeiwerte der Kategorie "
                                       "(indexKategorie) 3 fehlen; es gelten psi0/psi1/psi2 = 0.6/0.5/0"});
}
