// The input chapters that read the beam model: cross-sections, combination rules and loads.
#include "BerichtModell.h"

#include <gtest/gtest.h>

// A namespace of its own: the test programs compile their sources in batches.
namespace prot_eingabe_test {

using brixtest::BerichtModell;
using brixtest::ReportRecorder;
using Zeile = std::vector<std::string>;

namespace {

std::string System(const std::string &quer = R"(<quer art="1" b="30.0" d="50.0"/>)", const std::string &ausg = "") {
    return R"(<steu norm="EC2" nachweis="1"/>
<ausg protSyst="1" )" +
           ausg + R"(/>
<system>
  <field length="0.0"><support cz="-1.0" cy="-1.0" breite="20.0"/></field>
  <field length="5.0"><support cz="-1.0" cy="-1.0" breite="20.0"/></field>
  <field length="4.0"><support cz="-1.0" cy="-1.0" breite="20.0"/></field>
</system>
)" + quer + R"(
)" + brixtest::Material();
}

// Actions 1 permanent, 2 variable (KLED index 1), 3 variable in alternative group 2, 4 accidental, 5 variable on
// all spans at once.
const char *const kEinwirkungen = R"(<lastUeberlagerung version="1"><einwirkungen>
  <einwirkung einw="1" indexGruppeHHHH="0" indexKLED="0" desc="Eigenlasten"/>
  <einwirkung einw="2" indexGruppeHHHH="1" indexKLED="1" desc="Nutzlast"/>
  <einwirkung einw="3" indexGruppeHHHH="1" indexKLED="2" alternativgruppe="2" desc="Wind"/>
  <einwirkung einw="4" indexGruppeHHHH="3" desc="Anprall"/>
  <einwirkung einw="5" indexGruppeHHHH="1" einwNichtAufteilen="1" desc="Schnee"/>
</einwirkungen></lastUeberlagerung>
)";

std::string Last(const std::string &attribute) {
    return "<last " + attribute + "/>\n";
}

class ProtEingabeTest : public ::testing::Test {
protected:
    brixtest::Arbeitsordner ordner;
    ReportRecorder recorder;
};

TEST_F(ProtEingabeTest, SectionRowHasNameLengthAndSectionValues) {
    // 30/50 rectangle: A = b·h = 1500 cm², Iy = b·h³/12 = 312500 cm⁴; one stretch over the whole beam of 9 m.
    BerichtModell b(System(), false, "  Rechteck 30/50 ");
    ReportRecorder::Aufrufe().clear();
    EXPECT_EQ(b.ausgabe.ProtQuer(), 1);
    const auto z = brixtest::Zeilen();
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0], (Zeile{"Name", "l [m]", "A [cm\xb2]", "Iy [cm\\super 4\\nosupersub ]"}));
    // The model adds the reinforcement distances to the section's name; the blanks around it are gone.
    EXPECT_EQ(z[1], (Zeile{"Rechteck 30/50,  d1/d2 =0.0/0.0", "9.00", "1500.00", "312500.00"}));
    EXPECT_EQ(ReportRecorder::Aufrufe().front(), "ABSC 2 Querschnitt");
    EXPECT_EQ(ReportRecorder::Aufrufe().back(), "TEND");
}

TEST_F(ProtEingabeTest, CombinationRulesOneRowPerActionAndTheirKind) {
    BerichtModell b(System() + kEinwirkungen + "<lasten>" +
                    Last(R"(feld="1" richtung="1" art="1" einwirkung="1" qa="1.0")") +
                    Last(R"(feld="1" richtung="1" art="1" einwirkung="2" qa="1.0")") +
                    Last(R"(feld="2" richtung="1" art="1" einwirkung="2" qa="1.0")") +
                    Last(R"(feld="1" richtung="1" art="1" einwirkung="3" qa="1.0")") + "</lasten>");
    C1Komb &k = b.Modell().m_Komb;
    const int g = k.LastfallZuordnen(1, 1), q1 = k.LastfallZuordnen(2, 1), q2 = k.LastfallZuordnen(2, 2),
              w = k.LastfallZuordnen(3, 1);
    ASSERT_TRUE(g && q1 && q2 && w);
    struct Eintrag {
        int lf;
        double ga_o, ga_u, ksi;
    };
    auto regel = [&k](int i, int art, std::vector<Eintrag> e) {
        Kombination &r = k.m_Kombination.at(static_cast<size_t>(i));
        r.Art = art;
        r.Anz = static_cast<int>(e.size());
        for (size_t j = 0; j < e.size(); ++j) {
            r.Lf[j + 1] = e[j].lf;
            r.ga_o[j + 1] = e[j].ga_o;
            r.ga_u[j + 1] = e[j].ga_u;
            r.ksi[j + 1] = e[j].ksi;
        }
    };
    regel(1, 1, {{g, 1.35, 1.0, 1.0}, {q1, 1.5, 0.0, 1.0}, {q2, 1.5, 0.0, 1.0}, {w, 1.5, 0.0, 0.6}});
    regel(2, 4, {{g, 1.0, 1.0, 1.0}});                       // kind 4: no row
    regel(3, 2, {{q1, 1.0, 0.0, 1.0}, {q2, 1.0, 0.0, 1.0}}); // one action: one row with the rule's number
    regel(4, 5, {{g, 1.0, 1.0, 1.0}, {q1, 1.0, 0.0, 0.3}});
    k.mKombAnz = 4;

    ReportRecorder::Aufrufe().clear();
    EXPECT_EQ(b.ausgabe.ProtKomb(), 1);
    const auto z = brixtest::Zeilen();
    ASSERT_EQ(z.size(), 7u);
    EXPECT_EQ(z[0].back(), "relevant für");
    // LK, action, KLED, γo, γu, ψ, (empty), relevant for
    EXPECT_EQ(z[1], (Zeile{"1", "Eigenlasten", "1", "1.35", "1.00", "1.00", "", "Tragfähigkeit"}));
    EXPECT_EQ(z[2], (Zeile{"", "Nutzlast", "2", "1.50", "0.00", "1.00", "", "Tragfähigkeit"}));
    EXPECT_EQ(z[3], (Zeile{"", "Wind, Alternativgruppe 2", "3", "1.50", "0.00", "0.60", "", "Tragfähigkeit"}));
    EXPECT_EQ(z[4], (Zeile{"3", "Nutzlast", "2", "1.00", "0.00", "1.00", "", "Tragfähigkeit inkl. Unfalllast"}));
    EXPECT_EQ(z[5], (Zeile{"4", "Eigenlasten", "1", "1.00", "1.00", "1.00", "", "Gebrauchsfähigkeit"}));
    EXPECT_EQ(z[6], (Zeile{"", "Nutzlast", "2", "1.00", "0.00", "0.30", "", "Gebrauchsfähigkeit"}));
}

// The load rows of one loads chapter, header rows dropped.
std::vector<Zeile> LastZeilen(BerichtModell &b) {
    ReportRecorder::Aufrufe().clear();
    EXPECT_EQ(b.ausgabe.ProtLast(), 1);
    auto z = brixtest::Zeilen();
    EXPECT_FALSE(z.empty());
    if (!z.empty())
        z.erase(z.begin());
    return z;
}

TEST_F(ProtEingabeTest, LoadRowsByTypeActionAndDirection) {
    BerichtModell b(
        System() + kEinwirkungen + "<lasten>" +
        // 5 against 5.004 is equal within 0.1 %: uniform
        Last(R"(feld="1" richtung="1" art="2" einwirkung="1" qa="5.0" qe="5.004" la="0.5" ll="2.0" Text="  Ausbau")") +
        Last(R"(feld="2" richtung="2" art="2" einwirkung="2" qa="5.0" qe="6.0" la="0.0" ll="-1.0" Text="Wand")") +
        Last(R"(feld="2" richtung="1" art="1" einwirkung="5" qa="2.0" la="1.5" ll="-2.0")") +
        Last(R"(feld="1" richtung="1" art="3" einwirkung="4" qa="50.0" la="2.5")") +
        Last(R"(feld="1" richtung="3" art="3" einwirkung="2" qa="4.0" la="2.5")") +
        Last(R"(feld="2" richtung="1" art="5" einwirkung="1" qa="7.0")") + "</lasten>");
    const auto z = LastZeilen(b);
    ASSERT_EQ(z.size(), 7u);
    // span, (empty), type, unit, direction, value, (empty), action, la, ll, text
    EXPECT_EQ(z[0],
              (Zeile{"1", "", "Gleichlast", "[kN/m]", "z-Richtung", "5.00", "", "1 g", "0.500", "2.000", "Ausbau"}));
    EXPECT_EQ(z[1],
              (Zeile{"2", "", "Trapezlast l", "[kN/m]", "y-Richtung", "5.00", "", "2 q", "0.000", "0.000", "Wand"}));
    EXPECT_EQ(z[2], (Zeile{"", "", "Trapezlast r", "", "", "6.00", "", "", "", "", ""}));
    // length -2: to the end of the beam, 9.0 - 1.5; an action on all spans at once is a "q" too
    EXPECT_EQ(z[3], (Zeile{"2", "", "Gleichlast", "[kN/m]", "z-Richtung", "2.00", "", "5 q", "1.500", "7.500", ""}));
    EXPECT_EQ(z[4], (Zeile{"1", "", "Einzellast", "[kN]", "z-Richtung", "50.00", "", "4 a", "2.500", "", ""}));
    EXPECT_EQ(z[5], (Zeile{"1", "", "Moment", "[kNm]", "Torsion", "4.00", "", "2 q", "2.500", "", ""}));
    // A displacement imposed on a support, in cm.
    EXPECT_EQ(z[6], (Zeile{"2", "", "Zwangsverf.", "[cm]", "z-Richtung", "7.00", "", "1 g", "", "", ""}));
    // No beam spacing: no line about it.
    EXPECT_EQ(brixtest::Absaetze(), (Zeile{"2 Belastung\\tab la - Lastanfang, ll - Lastlänge"}));
}

// A torsion load along the beam is a moment per metre, whatever its shape.
TEST_F(ProtEingabeTest, TorsionLoadsAlongTheBeamInKnmPerMetre) {
    BerichtModell b(
        System() + kEinwirkungen + "<lasten>" +
        Last(R"(feld="1" richtung="3" art="1" einwirkung="2" qa="3.0" qe="3.0" la="0.0" ll="2.0" Text="Konsole")") +
        Last(R"(feld="2" richtung="3" art="2" einwirkung="2" qa="2.0" qe="4.0" la="0.0" ll="3.0" Text="Wand")") +
        "</lasten>");
    const auto z = LastZeilen(b);
    ASSERT_EQ(z.size(), 3u);
    EXPECT_EQ(z[0],
              (Zeile{"1", "", "Gleichlast", "[kNm/m]", "Torsion", "3.00", "", "2 q", "0.000", "2.000", "Konsole"}));
    EXPECT_EQ(z[1],
              (Zeile{"2", "", "Trapezlast l", "[kNm/m]", "Torsion", "2.00", "", "2 q", "0.000", "3.000", "Wand"}));
    EXPECT_EQ(z[2], (Zeile{"", "", "Trapezlast r", "", "", "4.00", "", "", "", "", ""}));
}

TEST_F(ProtEingabeTest, BeamSpacingScalesEveryLoad) {
    const std::string lasten =
        "<lasten>" + Last(R"(feld="1" richtung="1" art="1" einwirkung="1" qa="8.0" la="0.0" ll="5.0")") +
        Last(R"(feld="1" richtung="1" art="2" einwirkung="1" qa="4.0" qe="6.0" la="0.0" ll="5.0")") + "</lasten>";
    BerichtModell b(System(R"(<quer art="1" b="30.0" d="50.0" e="0.5"/>)") + kEinwirkungen + lasten);
    const auto z = LastZeilen(b);
    ASSERT_EQ(z.size(), 3u);
    EXPECT_EQ(z[0][5], "4.00");
    EXPECT_EQ(z[1][5], "2.00");
    EXPECT_EQ(z[2][5], "3.00");
    const auto a = brixtest::Absaetze();
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[1], "0 Die eingegebenen Lasten wurden mit dem Balkenabstand e =   0.500 m  multipliziert");
}

TEST_F(ProtEingabeTest, FireLoadsListedUnlessNegligible) {
    // The fire action is generated as action 6 with its placeholder load of 0.01, which stays hidden; a load of
    // -3 of that action is listed, one of 0.05 is not.
    BerichtModell b(System(R"(<quer art="1" b="30.0" d="50.0"/>)", R"(protBrand="1")") + kEinwirkungen + "<lasten>" +
                    Last(R"(feld="1" richtung="1" art="1" einwirkung="6" qa="-3.0" la="0.0" ll="5.0")") +
                    Last(R"(feld="1" richtung="1" art="1" einwirkung="6" qa="0.05" la="0.0" ll="5.0")") +
                    Last(R"(feld="1" richtung="1" art="1" einwirkung="2" qa="0.05" la="0.0" ll="5.0")") + "</lasten>");
    ASSERT_EQ(b.lauf.input->m_nEinwirkungen, 6);
    const auto z = LastZeilen(b);
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0][5], "-3.00");
    EXPECT_EQ(z[0][7], "6 a");
    EXPECT_EQ(z[1][5], "0.05") << "only loads of the fire action are hidden";
}

TEST_F(ProtEingabeTest, SelfWeightRowsComeFirst) {
    // 30/50 rectangle of concrete at 25 kN/m³: g = 0.30 · 0.50 · 25 = 3.75 kN/m over the whole beam.
    BerichtModell b(System() + kEinwirkungen + "<lasten>" +
                        Last(R"(feld="1" richtung="1" art="1" einwirkung="2" qa="2.0" la="0.0" ll="5.0")") +
                        "</lasten>",
                    true);
    const auto z = LastZeilen(b);
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0], (Zeile{"1", "", "Eigengewicht", "[kN/m]", "z-Richtung", "3.75", "", "1 g", "0.000", "9.000", ""}));
    EXPECT_EQ(z[1][2], "Gleichlast");
}

} // namespace

} // namespace prot_eingabe_test
