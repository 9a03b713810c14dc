// The result chapters: internal forces and deformations at the design points, support reactions. The values come
// from a stand-in calculation filled with closed-form beam results, so the tests check which points and rows are
// listed and how each value is chosen and printed.
#include "BerichtModell.h"
#include "ErgebnisFake.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using brixtest::BerichtModell;
using brixtest::ErgebnisFake;
using brixtest::ReportRecorder;
using Zeile = std::vector<std::string>;

namespace {

std::string Eingabe(const std::string &system, const std::string &weitere) {
    return R"(<steu norm="EC2" nachweis="1"/>
<ausg protSyst="1"/>
)" + system +
           R"(
)" + brixtest::Material() +
           weitere;
}

const char *const kEinfeld = R"(<system>
  <field length="0.0"><support cz="-1.0" cy="-1.0" breite="20.0"/></field>
  <field length="5.0"><support cz="-1.0" cy="-1.0" breite="20.0"/></field>
</system>)";

std::string Lasten(int richtung) {
    return R"(<lasten><last feld="1" richtung=")" + std::to_string(richtung) +
           R"(" art="1" einwirkung="1" qa="10.0" la="0.0" ll="5.0"/></lasten>)";
}

class ProtErgebnisseTest : public ::testing::Test {
protected:
    brixtest::Arbeitsordner ordner;
    ReportRecorder recorder;
};

// Single span L = 5 m, g = 10 kN/m with γG 1.35 (maximum) and 1.0 (minimum), 30/50, Ecm 33000 N/mm²:
// Qz(0) = 1.35·gL/2 = 33.75 kN, My(L/2) = 1.35·gL²/8 = 42.19 kNm, wz(L/2) = 5gL⁴/(384 EI) = 0.79 mm with
// EI = 33e6 kN/m² · 0.3·0.5³/12 m⁴.
ErgebnisOrt Punkt(double x, double feldX, double QzMax, double QzMin, double MyMax, double MyMin, double w) {
    ErgebnisOrt o;
    o.x = x;
    o.feld = 1;
    o.xFeld = feldX;
    o.ZustandEMax.Qz = QzMax;
    o.ZustandEMin.Qz = QzMin;
    o.ZustandEMax.My = MyMax;
    o.ZustandEMin.My = MyMin;
    o.VerformungMax.dz = w;
    o.VerformungMin.dz = 0.74 * w;
    // No combination reached Mx: both envelopes still hold their start values.
    o.ZustandEMax.Mx = -brixtest::kStartwert;
    o.ZustandEMin.Mx = brixtest::kStartwert;
    return o;
}

ErgebnisFake Einfeldtraeger() {
    const double g = 10.0, L = 5.0, EI = 33e6 * 0.3 * 0.125 / 12.0;
    const double w = 5.0 * g * L * L * L * L / (384.0 * EI);
    ErgebnisFake f;
    ErgebnisOrt a = Punkt(0.0, 0.0, 1.35 * g * L / 2, g * L / 2, 0.0, 0.0, 0.0);
    a.AuflMitte = true;
    a.ZustandEMax.Qy = 5.0; // a y value the z-only input must hide
    ErgebnisOrt nah = Punkt(0.0005, 0.0005, 1.35 * g * L / 2, g * L / 2, 0.0, 0.0, 0.0);
    nah.EinzelLastL = true; // less than 1 mm from the point before: not listed again
    ErgebnisOrt rand = Punkt(0.15, 0.15, 30.0, 20.0, 4.0, 3.0, 0.0);
    rand.AuflRand = true; // the support's edge alone does not list a point
    ErgebnisOrt mitte = Punkt(2.5, 2.5, 0.0, 0.0, 1.35 * g * L * L / 8, g * L * L / 8, w);
    mitte.MaxFeldM = true;
    ErgebnisOrt neben = Punkt(3.0, 3.0, 1.0, 1.0, 1.0, 1.0, 0.0);
    neben.QuerSprungL = true;
    neben.aufStab = false; // on no member
    ErgebnisOrt e = Punkt(5.0, 5.0, -g * L / 2, -1.35 * g * L / 2, 0.0, 0.0, 0.0);
    e.AuflMitte = true;
    e.ZustandEMax.Mz = 2.0; // a tie: the minimum wins
    e.ZustandEMin.Mz = -2.0;
    f.orte = {a, nah, rand, mitte, neben, e};
    return f;
}

TEST_F(ProtErgebnisseTest, InternalForcesAtTheListedPoints) {
    BerichtModell b(Eingabe(kEinfeld, R"(<quer art="1" b="30.0" d="50.0"/>)") + Lasten(1) + R"(<trag indexDubi="2"/>)");
    const ErgebnisFake f = Einfeldtraeger();
    b.ausgabe.pErgebnis = &f;
    ReportRecorder::Aufrufe().clear();
    EXPECT_EQ(b.ausgabe.ProtSchnittgr(), 1);
    const auto z = brixtest::Zeilen();
    ASSERT_EQ(z.size(), 7u);
    EXPECT_EQ(z[0], (Zeile{"Feld", "x [m]", "", "Qz [kN]", "Qy [kN]", "Mx [kNm]", "My [kNm]", "Mz [kNm]", "wz [mm]",
                           "wy [mm]"}));
    // span, x, envelope, Qz, Qy, Mx, My, Mz, wz, wy; z-only loads: Qy, Mz and wy are 0. Both envelopes, as the
    // diagrams draw both: Qz(0) = 1.35·25 = 33.75 and 25 kN, My(L/2) = 42.19 and 31.25 kNm, wz 0.79 and 0.58 mm.
    EXPECT_EQ(z[1], (Zeile{"1", "0.00", "max", "33.75", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}));
    EXPECT_EQ(z[2], (Zeile{"", "", "min", "25.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}));
    EXPECT_EQ(z[3], (Zeile{"1", "2.50", "max", "0.00", "0.00", "0.00", "42.19", "0.00", "0.79", "0.00"}));
    EXPECT_EQ(z[4], (Zeile{"", "", "min", "0.00", "0.00", "0.00", "31.25", "0.00", "0.58", "0.00"}));
    EXPECT_EQ(z[5], (Zeile{"1", "5.00", "max", "-25.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}));
    EXPECT_EQ(z[6], (Zeile{"", "", "min", "-33.75", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}));
    EXPECT_EQ(
        brixtest::Absaetze(),
        (Zeile{"2 Schnittgrößen und Verformungen mit Design-Werten", "0 Verformungen mit quasi-ständiger Kombination",
               "0 Die Verformungen sind Werte im Zustand I (ungerissen, ohne Kriechen und "
               "Schwinden); die Durchbiegungsgrenzen der Eingabe (Feld l/250, Kragarm l/125) werden nicht mit "
               "ihnen verglichen"}));
}

TEST_F(ProtErgebnisseTest, BendingAboutZOnlyKeepsTheYValues) {
    // y-only loads: Qz, My and wz are 0; Mz = +2 / -2 in the maximum and the minimum row.
    BerichtModell b(Eingabe(kEinfeld, R"(<quer art="1" b="30.0" d="50.0"/>)") + Lasten(2));
    const ErgebnisFake f = Einfeldtraeger();
    b.ausgabe.pErgebnis = &f;
    ReportRecorder::Aufrufe().clear();
    b.ausgabe.ProtSchnittgr();
    const auto z = brixtest::Zeilen();
    ASSERT_EQ(z.size(), 6u);
    EXPECT_EQ(z[1], (Zeile{"1", "0.00", "max", "0.00", "5.00", "0.00", "0.00", "0.00", "0.00", "0.00"}));
    EXPECT_EQ(z[2], (Zeile{"", "", "min", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}));
    // the span's middle holds nothing about z: its envelopes print alike, in one row
    EXPECT_EQ(z[3], (Zeile{"1", "2.50", "", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}));
    EXPECT_EQ(z[4], (Zeile{"1", "5.00", "max", "0.00", "0.00", "0.00", "0.00", "2.00", "0.00", "0.00"}));
    EXPECT_EQ(z[5], (Zeile{"", "", "min", "0.00", "0.00", "0.00", "0.00", "-2.00", "0.00", "0.00"}));
}

TEST_F(ProtErgebnisseTest, DeformationCombinationAndRotatedSectionLines) {
    struct Fall {
        std::string trag, quer;
        Zeile absaetze;
    };
    const std::string titel = "2 Schnittgrößen und Verformungen mit Design-Werten";
    // The deformations are state-I values, and the input's limits are not compared with them: the text names them
    // (without "norm" the codes' l/250, for a cantilever l/125).
    const auto zustand = [](const char *feld, const char *kragarm) {
        return std::string("0 Die Verformungen sind Werte im Zustand I (ungerissen, ohne Kriechen und "
                           "Schwinden); die Durchbiegungsgrenzen der Eingabe (Feld l/") +
               feld + ", Kragarm l/" + kragarm + ") werden nicht mit ihnen verglichen";
    };
    const std::vector<Fall> faelle = {
        {R"(<trag indexDubi="0"/><norm zulF_Feld="500.0" zulF_Kragarm="250.0"/>)",
         "",
         {titel, "0 Verformungen mit charakteristischer Kombination", zustand("500", "250")}},
        {R"(<trag indexDubi="1"/>)", "", {titel, "0 Verformungen mit häufiger Kombination", zustand("250", "125")}},
        {R"(<trag indexDubi="2"/>)",
         "",
         {titel, "0 Verformungen mit quasi-ständiger Kombination", zustand("250", "125")}},
        {R"(<trag indexDubi="2"/>)",
         R"( alpha="10.0")",
         {titel, "0 Verformungen und Schnittgrößen werden auf gedrehten Querschnitt bezogen",
          "0 Verformungen mit quasi-ständiger Kombination", zustand("250", "125")}},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.trag + fall.quer);
        BerichtModell b(Eingabe(kEinfeld, R"(<quer art="1" b="30.0" d="50.0")" + fall.quer + "/>") + Lasten(1) +
                        fall.trag);
        ErgebnisFake f;
        b.ausgabe.pErgebnis = &f;
        ReportRecorder::Aufrufe().clear();
        b.ausgabe.ProtSchnittgr();
        EXPECT_EQ(brixtest::Absaetze(), fall.absaetze);
    }
}

// ---- support reactions ----

const char *const kZweifeld = R"(<system>
  <field length="0.0"><support cz="-1.0" cy="-1.0" breite="24.0"/></field>
  <field length="5.4"><support cz="-1.0" cy="-1.0" breite="24.0"/></field>
  <field length="4.2"><support cz="-1.0" cy="-1.0" breite="24.0"/></field>
</system>)";

// Reactions A, B, C of two spans L1, L2 under q1 on span 1 and q2 on span 2: the support moment
// MB = -(q1·L1³ + q2·L2³) / (8(L1 + L2)), then each span as a simple beam with MB at B.
std::array<double, 3> Zweifeld(double q1, double q2, double L1 = 5.4, double L2 = 4.2) {
    const double MB = -(q1 * L1 * L1 * L1 + q2 * L2 * L2 * L2) / (8.0 * (L1 + L2));
    const double A = q1 * L1 / 2 + MB / L1;
    const double C = q2 * L2 / 2 + MB / L2;
    return {A, q1 * L1 + q2 * L2 - A - C, C};
}

// The example: action 1 g = 20 kN/m on both spans, action 2 q = 10 kN/m span by span (its maximum the sum of its
// positive span reactions, its minimum of the negative ones); "maximal" g + the increasing q, "minimal" g + the
// decreasing q. Design values only for node 2.
ErgebnisFake ZweifeldErgebnis() {
    ErgebnisFake f;
    f.knotenX = {0.0, 5.4, 9.6};
    f.auflager = {1, 2, 3};
    f.einwirkungen = {true, true};
    const auto g = Zweifeld(20.0, 20.0), q1 = Zweifeld(10.0, 0.0), q2 = Zweifeld(0.0, 10.0);
    for (int k = 1; k <= 3; ++k) {
        const size_t i = static_cast<size_t>(k - 1);
        const double plus = std::max(q1[i], 0.0) + std::max(q2[i], 0.0);
        const double minus = std::min(q1[i], 0.0) + std::min(q2[i], 0.0);
        f.Setze(k, 1, 9, g[i]);
        f.werte[{k, 2, 9, true}] = plus;
        f.werte[{k, 2, 9, false}] = minus;
        f.Setze(k, -1, 9, g[i] + plus);
        f.Setze(k, -2, 9, g[i] + minus);
    }
    f.design[{2, 1, 9}] = 1.35 * g[1] + 1.5 * (q1[1] + q2[1]);
    f.design[{2, 2, 9}] = g[1];
    return f;
}

std::vector<Zeile> Auflagerzeilen(const std::string &ausg, const std::string &quer, const ErgebnisFake &f) {
    BerichtModell b(
        Eingabe(kZweifeld, quer) +
        R"(<lasten><last feld="1" richtung="1" art="1" einwirkung="1" qa="1.0" la="0.0" ll="5.4"/></lasten>)");
    b.lauf.input->m_Ausg.protAuflEinw = ausg.find('E') != std::string::npos;
    b.lauf.input->m_Ausg.protAuflExtr = ausg.find('X') != std::string::npos;
    b.lauf.input->m_Ausg.protAuflDesign = ausg.find('D') != std::string::npos;
    b.ausgabe.pErgebnis = &f;
    ReportRecorder::Aufrufe().clear();
    EXPECT_EQ(b.ausgabe.ProtAufl(), 1);
    return brixtest::Zeilen();
}

const char *const kQuer = R"(<quer art="1" b="30.0" d="60.0"/>)";
const std::string kStrich = "-\\~\\~";

TEST_F(ProtErgebnisseTest, ReactionsOfTheTwoSpanExample) {
    // A = 42.83, B = 121.52, C = 27.64 kN under g; q on span 1 alone raises A by 23.20, on span 2 alone lowers it
    // by 1.79: action 2 lists both at A (and at C), one row at B (60.76, both spans raise it); pressure at B
    // 121.52·10 / (24 cm · 30 cm) = 1.69 MN/m², under the maximum 182.29·10/720 = 2.53 MN/m².
    const ErgebnisFake f = ZweifeldErgebnis();
    const auto z = Auflagerzeilen("EXD", kQuer, f);
    ASSERT_EQ(z.size(), 1u + 7 + 6 + 7);
    EXPECT_EQ(z[0][7], "Pressung [N/mm²]");
    EXPECT_EQ(z[1], (Zeile{"\\qc A", "Einwirkung  1", kStrich, "42.83", kStrich, kStrich, kStrich, "0.59"}));
    // each row its own pressure: 23.20·10/720 = 0.32, none under an uplift, 66.04 → 0.92, 41.05 → 0.57
    EXPECT_EQ(z[2], (Zeile{"", "Einwirkung  2 max", kStrich, "23.20", kStrich, kStrich, kStrich, "0.32"}));
    EXPECT_EQ(z[3], (Zeile{"", "Einwirkung  2 min", kStrich, "-1.79", kStrich, kStrich, kStrich, kStrich}));
    EXPECT_EQ(z[4], (Zeile{"\\qc", "maximal", kStrich, "66.04", kStrich, kStrich, kStrich, "0.92"}));
    EXPECT_EQ(z[5], (Zeile{"", "minimal", kStrich, "41.05", kStrich, kStrich, kStrich, "0.57"}));
    // support A has no design values: dashes, no pressure
    EXPECT_EQ(z[7], (Zeile{"", "minimal (Design)", kStrich, kStrich, kStrich, kStrich, kStrich, kStrich}));
    EXPECT_EQ(z[8], (Zeile{"\\qc B", "Einwirkung  1", kStrich, "121.52", kStrich, kStrich, kStrich, "1.69"}));
    EXPECT_EQ(z[9][1] + "|" + z[9][3], "Einwirkung  2|60.76");
    EXPECT_EQ(z[10], (Zeile{"\\qc", "maximal", kStrich, "182.29", kStrich, kStrich, kStrich, "2.53"}));
    EXPECT_EQ(z[11][3], "121.52");
    // design rows at B: 1.35·121.52 + 1.5·60.76 = 255.20 kN (3.54 MN/m²) and 121.52 kN
    EXPECT_EQ(z[12], (Zeile{"", "maximal (Design)", kStrich, "255.20", kStrich, kStrich, kStrich, "3.54"}));
    EXPECT_EQ(z[13], (Zeile{"", "minimal (Design)", kStrich, "121.52", kStrich, kStrich, kStrich, "1.69"}));
    EXPECT_EQ(z[14][0], "\\qc C");
    EXPECT_EQ(z[14][3], "27.64");
    EXPECT_EQ(z[15][1] + "|" + z[15][3], "Einwirkung  2 max|18.70");
    EXPECT_EQ(z[16][1] + "|" + z[16][3], "Einwirkung  2 min|-4.88");
}

TEST_F(ProtErgebnisseTest, PressureUnderTheWidthOfItsOwnSupport) {
    // A cantilever of 1.5 m (free end 20 cm wide as input) before supports A (50 cm) and B (24 cm): A's reaction
    // 170.54 kN gives 170.54·10/(50·30) = 1.14 MN/m² (not 2.84 under the free end's 20 cm).
    const char *const system = R"(<system>
  <field length="0.0"><support cz="0.0" cy="0.0" breite="20.0"/></field>
  <field length="1.5"><support cz="-1.0" cy="-1.0" breite="50.0"/></field>
  <field length="5.0"><support cz="-1.0" cy="-1.0" breite="24.0"/></field>
</system>)";
    BerichtModell b(
        Eingabe(system, kQuer) +
        R"(<lasten><last feld="1" richtung="1" art="1" einwirkung="1" qa="1.0" la="0.0" ll="1.5"/></lasten>)");
    ErgebnisFake f;
    f.knotenX = {0.0, 1.5, 6.5};
    f.auflager = {2, 3};
    f.einwirkungen = {true};
    f.Setze(2, 1, 9, 170.54);
    f.Setze(3, 1, 9, 60.0);
    b.lauf.input->m_Ausg.protAuflEinw = 1;
    b.ausgabe.pErgebnis = &f;
    ReportRecorder::Aufrufe().clear();
    ASSERT_EQ(b.ausgabe.ProtAufl(), 1);
    const auto z = brixtest::Zeilen();
    ASSERT_EQ(z.size(), 3u);
    EXPECT_EQ(z[1][0], "\\qc A");
    EXPECT_EQ(z[1][7], "1.14");
    // B: 60·10/(24·30) = 0.83
    EXPECT_EQ(z[2][7], "0.83");
}

TEST_F(ProtErgebnisseTest, RowsFollowTheirSwitches) {
    const ErgebnisFake f = ZweifeldErgebnis();
    struct Fall {
        std::string ausg;
        Zeile zeilenA; // the first cell and the action cell of support A's rows
        size_t zeilen; // rows of the table, header included
    };
    // Action 2 lists its maximum and its minimum at A and C, one row at B.
    const std::vector<Fall> faelle = {
        {"X", {"\\qc A|maximal", "|minimal"}, 7},
        {"XD", {"\\qc A|maximal", "|minimal", "|maximal (Design)", "|minimal (Design)"}, 13},
        {"E", {"\\qc A|Einwirkung  1", "|Einwirkung  2 max", "|Einwirkung  2 min"}, 9},
        {"ED", {"\\qc A|Einwirkung  1", "|Einwirkung  2 max", "|Einwirkung  2 min"}, 9},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.ausg);
        const auto z = Auflagerzeilen(fall.ausg, kQuer, f);
        const size_t n = fall.zeilenA.size();
        ASSERT_EQ(z.size(), fall.zeilen);
        for (size_t i = 0; i < n; ++i)
            EXPECT_EQ(z[1 + i][0] + "|" + z[1 + i][1], fall.zeilenA[i]);
        EXPECT_EQ(z[1 + n][0], "\\qc B");
    }
}

TEST_F(ProtErgebnisseTest, UnusedFirstActionStillLettersTheSupport) {
    ErgebnisFake f = ZweifeldErgebnis();
    f.einwirkungen = {false, true};
    const auto z = Auflagerzeilen("E", kQuer, f);
    ASSERT_EQ(z.size(), 6u);
    EXPECT_EQ(z[1][0] + "|" + z[1][1], "\\qc A|Einwirkung  2 max");
    EXPECT_EQ(z[2][0] + "|" + z[2][1], "|Einwirkung  2 min");
    EXPECT_EQ(z[3][0] + "|" + z[3][1], "\\qc B|Einwirkung  2");
}

TEST_F(ProtErgebnisseTest, ReactionBelowTheRoundingPrintsTheDash) {
    // −0.004 kN rounds to zero and prints as the dash of a reaction that is nil (one form, never 0.00 beside a dash);
    // a small force the solver leaves beside a large one (Ay = −0.006 kN beside Az = 100 kN) is a value the document
    // holds and exports, and prints as it rounds.
    const struct {
        double ay, az;
        const char *zelle;
    } faelle[] = {{-0.006, 100.0, "-0.01"}, {-0.004, 1.0, "-\\~\\~"}, {0.0049, 1.0, "-\\~\\~"},
                  {0.0051, 1.0, "0.01"},    {-0.25, 42.83, "-0.25"},  {-0.02, 1.0, "-0.02"}};
    for (const auto &fall : faelle) {
        ErgebnisFake f = ZweifeldErgebnis();
        f.Setze(1, 1, 8, fall.ay);
        f.Setze(1, 1, 9, fall.az);
        const auto z = Auflagerzeilen("E", kQuer, f);
        ASSERT_GE(z.size(), 2u);
        EXPECT_EQ(z[1][2], fall.zelle) << fall.ay;
    }
}

TEST_F(ProtErgebnisseTest, ExtremesAreTheHeldValuesAndTheActionRowsAddUpToThem) {
    // Support B of the rotated two-span beam: action 1 leaves Ay = −0.0107 kN beside Az = 121.52 kN, action 2 gives
    // Ay between −0.0054 and 18.2285 kN; the document holds and exports the extremes −0.0107 + 18.2285 = 18.2178 and
    // −0.0107 − 0.0054 = −0.0161. Printed: −0.01, 18.23, maximal 18.22 (= −0.01 + 18.23), minimal −0.02. A force well
    // above the rounding: −0.25 + 18.2285 = 17.98.
    const struct {
        double ay1;
        const char *einwirkung, *maximal, *minimal;
    } faelle[] = {{-0.0107, "-0.01", "18.22", "-0.02"}, {-0.25, "-0.25", "17.98", "-0.26"}};
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.ay1);
        ErgebnisFake f = ZweifeldErgebnis();
        f.Setze(2, 1, 8, fall.ay1);
        f.werte[{2, 2, 8, true}] = 18.2285;
        f.werte[{2, 2, 8, false}] = -0.0054;
        f.werte[{2, -1, 8, true}] = fall.ay1 + 18.2285;
        f.werte[{2, -1, 8, false}] = fall.ay1 + 18.2285;
        f.werte[{2, -2, 8, true}] = fall.ay1 - 0.0054;
        f.werte[{2, -2, 8, false}] = fall.ay1 - 0.0054;
        const auto z = Auflagerzeilen("EX", kQuer, f);
        // A and C: action 2's maximum and minimum; B: its Ay of both signs, its maximum and minimum too.
        ASSERT_EQ(z.size(), 1u + 3 * 5);
        EXPECT_EQ(z[6][1] + "|" + z[6][2], std::string("Einwirkung  1|") + fall.einwirkung);
        EXPECT_EQ(z[7][1] + "|" + z[7][2], "Einwirkung  2 max|18.23");
        EXPECT_EQ(z[8][1] + "|" + z[8][2], "Einwirkung  2 min|-0.01");
        EXPECT_EQ(z[9][1] + "|" + z[9][2], std::string("maximal|") + fall.maximal);
        EXPECT_EQ(z[10][1] + "|" + z[10][2], std::string("minimal|") + fall.minimal);
    }
}

// Without any reaction the extremes are dashes, and an action that gives no reaction at any support (as the fire
// design's token load) has no rows of dashes: each support lists its "maximal" and "minimal" rows alone.
TEST_F(ProtErgebnisseTest, NoReactionGivesDashes) {
    ErgebnisFake f = ZweifeldErgebnis();
    f.werte.clear();
    const auto z = Auflagerzeilen("EX", kQuer, f);
    ASSERT_EQ(z.size(), 7u);
    for (size_t i = 1; i < z.size(); ++i) {
        EXPECT_EQ(z[i][1], i % 2 ? "maximal" : "minimal") << "row " << i;
        for (size_t c = 2; c < 8; ++c)
            EXPECT_EQ(z[i][c], kStrich) << "row " << i << " cell " << c;
    }
    EXPECT_EQ(z[1][0], "\\qc A");
    EXPECT_EQ(z[3][0], "\\qc B");

    // A third action in use without a reaction beside two with theirs: the two list their rows, the third none.
    ErgebnisFake drei = ZweifeldErgebnis();
    drei.einwirkungen = {true, true, true};
    const auto mit = Auflagerzeilen("EX", kQuer, drei);
    std::vector<std::string> namen;
    for (size_t i = 1; i < mit.size(); ++i)
        namen.push_back(mit[i][1]);
    const std::vector<std::string> a = {"Einwirkung  1", "Einwirkung  2 max", "Einwirkung  2 min", "maximal",
                                        "minimal"};
    std::vector<std::string> erwartet = a;
    erwartet.insert(erwartet.end(), {"Einwirkung  1", "Einwirkung  2", "maximal", "minimal"});
    erwartet.insert(erwartet.end(), a.begin(), a.end());
    EXPECT_EQ(namen, erwartet);
}

TEST_F(ProtErgebnisseTest, PerMetreTableOnlyForABeamSpacing) {
    const ErgebnisFake f = ZweifeldErgebnis();
    for (const char *e : {"0.0", "1.0"}) {
        SCOPED_TRACE(e);
        const auto z = Auflagerzeilen("EXD", std::string(R"(<quer art="1" b="30.0" d="60.0" e=")") + e + "\"/>", f);
        EXPECT_EQ(z.size(), 21u) << "one table";
    }
    const auto z = Auflagerzeilen("EXD", R"(<quer art="1" b="30.0" d="60.0" e="0.5"/>)", f);
    // first table 1 + 7 + 6 + 7 rows, second 1 + 5 + 4 + 5 rows (no design rows)
    ASSERT_EQ(z.size(), 21u + 15u);
    EXPECT_EQ(z[21][1], "Einwirkung");
    EXPECT_EQ(z[21][2], "Ay [kN/m]");
    // Ay, Az, (Mx), My, Mz, (pressure): Az of action 1 at A doubled, 2·42.83
    EXPECT_EQ(z[22], (Zeile{"\\qc A", "Einwirkung  1", kStrich, "85.67", kStrich, kStrich, kStrich, kStrich}));
    EXPECT_EQ(z[27][3], "243.05");
    const auto a = brixtest::Absaetze();
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[1], "2 Auflagerreaktionen mit charakteristischen Werten, auf laufenden Meter bezogen");
}

} // namespace

namespace {

// ---- support reactions of a real calculation ----

// Printed to two decimals from a solver whose supports are penalty springs (2e-4 relative).
#define EXPECT_WERT(zelle, soll) EXPECT_NEAR(std::stod(zelle), (soll), 0.005 + 2e-4 * std::fabs(soll))

const char *const kBeispielLasten = R"(<lasten>
  <last feld="1" richtung="1" art="1" einwirkung="1" qa="20.0" la="0.0" ll="5.4"/>
  <last feld="2" richtung="1" art="1" einwirkung="1" qa="20.0" la="0.0" ll="4.2"/>
  <last feld="1" richtung="1" art="1" einwirkung="2" qa="10.0" la="0.0" ll="5.4"/>
  <last feld="2" richtung="1" art="1" einwirkung="2" qa="10.0" la="0.0" ll="4.2"/>
</lasten>
<lastUeberlagerung version="1"><einwirkungen>
  <einwirkung einw="1" indexGruppeHHHH="0" desc="Eigenlasten"/>
  <einwirkung einw="2" indexGruppeHHHH="1" indexKLED="1" desc="Nutzlast"/>
</einwirkungen></lastUeberlagerung>
)";

TEST_F(ProtErgebnisseTest, ReactionsOfTheTwoSpanExampleFromTheSolver) {
    // Hand values as above: g on both spans A 42.83, B 121.52, C 27.64 kN; q span by span at A 23.20 / -1.79,
    // B 60.76, C 18.70 / -4.88; pressure at B 121.52·10/(24·30) = 1.69 MN/m². "maximal" and "minimal" are the sums
    // of the rows as printed, to the last digit: at A 42.83 + 23.20 = 66.03 (the unrounded 42.833 + 23.203 =
    // 66.036 would print 66.04), at B 121.52 + 60.76 = 182.28, at C 27.64 + 18.70 = 46.34.
    BerichtModell b(Eingabe(kZweifeld, R"(<quer art="1" b="30.0" d="60.0"/>)") + kBeispielLasten);
    b.lauf.input->m_Ausg.protAuflEinw = b.lauf.input->m_Ausg.protAuflExtr = 1;
    b.Rechnen();
    ReportRecorder::Aufrufe().clear();
    b.ausgabe.ProtAufl();
    const auto z = brixtest::Zeilen();
    ASSERT_EQ(z.size(), 1u + 5 + 4 + 5) << "action rows, maximal and minimal; no design rows";
    const auto g = Zweifeld(20.0, 20.0), q1 = Zweifeld(10.0, 0.0), q2 = Zweifeld(0.0, 10.0);
    EXPECT_NEAR(g[0], 42.83, 0.005);
    EXPECT_NEAR(g[1], 121.52, 0.005);
    EXPECT_NEAR(g[2], 27.64, 0.005);
    const auto cent = [](const std::string &zelle) { return std::lround(std::stod(zelle) * 100.0); };
    size_t r = 1;
    for (size_t s = 0; s < 3; ++s) {
        SCOPED_TRACE("support " + std::to_string(s + 1));
        EXPECT_EQ(z[r][0], std::string("\\qc ") + static_cast<char>('A' + s));
        EXPECT_WERT(z[r][3], g[s]);
        EXPECT_WERT(z[r][7], g[s] * 10.0 / (24.0 * 30.0));
        EXPECT_EQ(z[r][2], kStrich) << "no load in y";
        const double plus = std::max(q1[s], 0.0) + std::max(q2[s], 0.0);
        const double minus = std::min(q1[s], 0.0) + std::min(q2[s], 0.0);
        long summeMax = cent(z[r][3]), summeMin = cent(z[r][3]);
        ++r;
        if (minus < -0.005) {
            EXPECT_EQ(z[r][1], "Einwirkung  2 max");
            EXPECT_EQ(z[r + 1][1], "Einwirkung  2 min");
            EXPECT_WERT(z[r][3], plus);
            EXPECT_WERT(z[r + 1][3], minus);
            summeMax += cent(z[r][3]);
            summeMin += cent(z[r + 1][3]);
            r += 2;
        } else {
            EXPECT_EQ(z[r][1], "Einwirkung  2");
            EXPECT_WERT(z[r][3], plus);
            summeMax += cent(z[r][3]);
            ++r;
        }
        EXPECT_EQ(z[r][1], "maximal");
        EXPECT_WERT(z[r][3], g[s] + plus);
        EXPECT_EQ(cent(z[r][3]), summeMax) << "maximal adds up";
        EXPECT_EQ(z[r + 1][1], "minimal");
        EXPECT_WERT(z[r + 1][3], g[s] + minus);
        EXPECT_EQ(cent(z[r + 1][3]), summeMin) << "minimal adds up";
        r += 2;
    }
    EXPECT_EQ(z[8][1] + "|" + z[8][3], "maximal|182.28");
}

TEST_F(ProtErgebnisseTest, DesignReactionsFromTheSolver) {
    // maximal (Design) at B: 1.35·121.52 + 1.5·60.76 = 255.20 kN; minimal (Design) with γG,inf = 1.0: 121.52 kN.
    BerichtModell b(Eingabe(kZweifeld, R"(<quer art="1" b="30.0" d="60.0"/>)") + kBeispielLasten);
    b.lauf.input->m_Ausg.protAuflEinw = b.lauf.input->m_Ausg.protAuflExtr = 1;
    b.lauf.input->m_Ausg.protAuflDesign = 1;
    b.Rechnen();
    ReportRecorder::Aufrufe().clear();
    b.ausgabe.ProtAufl();
    const auto z = brixtest::Zeilen();
    // A and C: actions 1, 2 max, 2 min, then the four extremes; B: actions 1 and 2, the four extremes
    ASSERT_EQ(z.size(), 1u + 7 + 6 + 7);
    EXPECT_EQ(z[12][1], "maximal (Design)");
    EXPECT_WERT(z[12][3], 1.35 * 121.524 + 1.5 * 60.762);
    EXPECT_WERT(z[13][3], 121.524);
}

} // namespace

namespace {

TEST_F(ProtErgebnisseTest, ValuesThatRoundToZeroHaveNoSign) {
    BerichtModell b(Eingabe(kEinfeld, R"(<quer art="1" b="30.0" d="50.0"/>)") + Lasten(1));
    ErgebnisFake f;
    ErgebnisOrt o;
    o.AuflMitte = true;
    o.feld = 1;
    o.VerformungMax.dz = 0.000001;
    o.VerformungMin.dz = -0.000002; // −0.002 mm
    o.ZustandEMin.My = -0.004;
    f.orte = {o};
    b.ausgabe.pErgebnis = &f;
    ReportRecorder::Aufrufe().clear();
    b.ausgabe.ProtSchnittgr();
    const auto z = brixtest::Zeilen();
    ASSERT_EQ(z.size(), 2u) << "both envelopes print alike: one row";
    EXPECT_EQ(z[1][6], "0.00");
    EXPECT_EQ(z[1][8], "0.00");
}

} // namespace
