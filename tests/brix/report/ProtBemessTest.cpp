// The design chapter, the moment zero points and the short summary for the host, over a stand-in calculation:
// the design points carry closed-form values or the records a case needs.
#include "BerichtModell.h"
#include "ErgebnisFake.h"
#include "brix/report/DesignChecks.h"
#include "brix/report/Endverankerung.h"
#include "platform/Format.h"
#include "platform/zirev/zirev.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

using brixtest::BerichtModell;
using brixtest::ErgebnisFake;
using brixtest::ReportRecorder;
using Zeile = std::vector<std::string>;

namespace {

// Two spans of L each (supports at 0, L, 2L); the trag chapter and the section as given.
std::string Zweifeld(double L, const std::string &trag = "", const std::string &lasten = "") {
    const std::string l = std::to_string(L);
    return R"(<steu norm="EC2" nachweis="1"/>
<ausg/>
<system>
  <field length="0.0"><support cz="-1.0" cy="-1.0" breite="24.0"/></field>
  <field length=")" +
           l + R"("><support cz="-1.0" cy="-1.0" breite="24.0"/></field>
  <field length=")" +
           l + R"("><support cz="-1.0" cy="-1.0" breite="24.0"/></field>
</system>
<quer art="1" b="30.0" d="60.0"/>
<bewehrungsangaben>
  <bewe l="5.0" d1="5.0" d2="4.5" dl="3.0" dr="3.5" sform="2 Ecken"/>
  <bewe l="7.0" d1="6.0" d2="5.0" dl="0.0" dr="0.0" sform="4 | Ecken"/>
</bewehrungsangaben>
)" + brixtest::Material() +
           trag +
           (lasten.empty()
                ? R"(<lasten><last feld="1" richtung="1" art="1" einwirkung="1" qa="10.0" la="0.0" ll="5.0"/></lasten>)"
                : lasten);
}

class ProtBemessTest : public ::testing::Test {
protected:
    brixtest::Arbeitsordner ordner;
    ReportRecorder recorder;
};

TEST_F(ProtBemessTest, HeadingByDesignTypeAndCountry) {
    struct Fall {
        int bemetyp, land;
        std::string titel;
    };
    const std::vector<Fall> faelle = {
        {7, 0, "Tragfähigkeit DIN 1045-1"},
        {21, 0, "Tragfähigkeit SIA 262"},
        {1, 0, "Tragfähigkeit DIN EN 1992-1-1 (empfohlene Werte)"},
        {1, 1, "Tragfähigkeit DIN EN 1992-1-1 NA (DE)"},
        {1, 2, "Tragfähigkeit DIN EN 1992-1-1 NA (F)"},
        {1, 3, "Tragfähigkeit DIN EN 1992-1-1 NA (GB)"},
        {1, 4, ""},
        {5, 0, ""},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::to_string(f.bemetyp) + "/" + std::to_string(f.land));
        BerichtModell b(Zweifeld(6.0));
        b.lauf.input->Bemetyp = f.bemetyp;
        b.lauf.input->laendercode = f.land;
        ErgebnisFake e;
        b.ausgabe.pErgebnis = &e;
        ReportRecorder::Aufrufe().clear();
        EXPECT_EQ(b.ausgabe.ProtBemess(), 1);
        const auto a = brixtest::Absaetze();
        ASSERT_FALSE(a.empty());
        if (f.titel.empty())
            EXPECT_EQ(a.front(), "3 Biegebemessung");
        else
            EXPECT_EQ(a.front(), "2 " + f.titel);
    }
}

TEST_F(ProtBemessTest, MaterialsSettingsAndRedistribution) {
    BerichtModell b(Zweifeld(
        6.0,
        R"(<trag umlagerungY="1" umlagerungZ="0" uFaktor="15" uEingeschraenkt="0" mindestM="1" nur1achsig="0"/>)"));
    ErgebnisFake e;
    b.ausgabe.pErgebnis = &e;
    ReportRecorder::Aufrufe().clear();
    b.ausgabe.ProtBemess();
    const auto z = brixtest::Zeilen();
    ASSERT_GE(z.size(), 7u);
    EXPECT_EQ(z[0], (Zeile{"Beton", ":", "C30/37", "fck", "=", "30.0", "", "N/mm²", "", ""}));
    EXPECT_EQ(z[1], (Zeile{"Betonstahl", ":", "B500B", "fyk", "=", "500.0", "", "N/mm²", "", "Längseisen"}));
    EXPECT_EQ(z[2], (Zeile{"", "", "B500B", "fyk", "=", "500.0", "", "N/mm²", "", "Bügel"}));
    EXPECT_EQ(z[3], (Zeile{"Randabstand:", "d1", "=",   "5.0", "",   "d2", "=", "4.5",  "", "dl", "=", "3.0", "",
                           "dr",           "=",  "3.5", "",    "cm", "l",  "=", "5.00", "", "m"}));
    EXPECT_EQ(z[4][3], "6.0");
    EXPECT_EQ(z[4][20], "7.00");
    // the distribution texts of the user, escaped
    EXPECT_EQ(z[5], (Zeile{"Bewehrungsform:", "2 Ecken", "l", "=", "5.00", "", "m"}));
    EXPECT_EQ(z[6][1], "4 \\'7c Ecken");
    const auto a = brixtest::Absaetze();
    const Zeile erwartet = {"3 Biegebemessung",
                            "0 Mindestbewehrung infolge Duktilität wird berücksichtigt",
                            "0 eventuell vorgegebene Montagebewehrung wird berücksichtigt",
                            "0 maximaler Abstand der Torsionslängsbewehrung ist einzuhalten",
                            "0 Momentenumlagerung der Momente My um maximal  15 %",
                            "0 Die Momentenumlagerung erfolgt uneingeschränkt --> evtl. Erhöhung der Feldmomente",
                            "0 Mindestbemessungsmomente am Auflagerrand werden berücksichtigt",
                            "3 Schubbemessung",
                            "3 Annahmen der Bemessung",
                            "0 Alle Auflager sind als direkte Auflager angesetzt (eine indirekte Lagerung ist nicht "
                            "eingebbar): bei indirekter Lagerung sind die Querkraftbemessung am Auflager und die "
                            "Aufhängebewehrung gesondert nachzuweisen",
                            "0 Die Bewehrungsflächen gelten an ihrer Bemessungsstelle: die Zugkraftlinie ist nicht um "
                            "das Versatzmaß al verschoben, Zugkraftdeckung und Verankerung sind gesondert nachzuweisen",
                            "0 Die Verformungen sind Werte im Zustand I (ungerissen, ohne Kriechen und "
                            "Schwinden); die Durchbiegungsgrenzen der Eingabe (Feld l/250, Kragarm l/125) werden "
                            "nicht mit ihnen verglichen"};
    EXPECT_EQ(Zeile(a.begin() + 1, a.end()), erwartet);
}

TEST_F(ProtBemessTest, RangeWithoutDistributionTextHasNoDistributionLine) {
    std::string xml = Zweifeld(6.0, R"(<trag nur1achsig="0" umlagerungY="0" umlagerungZ="0" mindestM="0"/>)");
    const std::string form = "sform=\"2 Ecken\"";
    xml.replace(xml.find(form), form.size(), "sform=\"   \"");
    BerichtModell b(xml);
    ErgebnisFake e;
    b.ausgabe.pErgebnis = &e;
    ReportRecorder::Aufrufe().clear();
    b.ausgabe.ProtBemess();
    std::vector<Zeile> formen;
    for (const Zeile &z : brixtest::Zeilen())
        if (z.front() == "Bewehrungsform:")
            formen.push_back(z);
    ASSERT_EQ(formen.size(), 1u);
    EXPECT_EQ(formen[0][1], "4 \\'7c Ecken");
}

TEST_F(ProtBemessTest, UniaxialDesignListsNoDistribution) {
    BerichtModell b(Zweifeld(6.0, R"(<trag nur1achsig="1" umlagerungY="0" umlagerungZ="0" mindestM="0"/>)"));
    ErgebnisFake e;
    b.ausgabe.pErgebnis = &e;
    ReportRecorder::Aufrufe().clear();
    b.ausgabe.ProtBemess();
    for (const Zeile &z : brixtest::Zeilen())
        EXPECT_NE(z.front(), "Bewehrungsform:");
    const auto a = brixtest::Absaetze();
    EXPECT_EQ(std::count_if(a.begin(), a.end(),
                            [](const std::string &s) { return s.find("Momentenumlagerung") != std::string::npos; }),
              0);
}

ErgebnisOrt Ort(double x, int feld, double xFeld) {
    ErgebnisOrt o;
    o.x = x;
    o.feld = feld;
    o.xFeld = xFeld;
    return o;
}

TEST_F(ProtBemessTest, BendingAndShearRowsByFlagAndRecord) {
    BerichtModell b(Zweifeld(6.0));
    ErgebnisFake e;
    ErgebnisOrt a = Ort(0.0, 1, 0.0);
    a.AuflMitte = true;
    a.Bewe = {0.0, 0.0, 120.5, 1.25, 2.5, 850.0, 700.0, 45.0, 30.0, 4.52, 2.01, 1.5, 9.0};
    ErgebnisOrt schub = Ort(0.3, 1, 0.3);
    schub.AuflSchubRand = true; // shear table only
    schub.Bewe.Qz = 100.0;
    ErgebnisOrt feld = Ort(2.25, 1, 2.25);
    feld.MaxFeldM = true; // bending table only
    feld.Bewe.My = 99.0;  // replaced by the post-run record
    feld.Fussnote = "Hinweis";
    ErgebnisOrt stuetze = Ort(6.0, 1, 6.0);
    stuetze.AuflMitte = true;
    stuetze.Bewe.My = -150.25; // no post-run record: the design block's moments, no areas
    stuetze.Bewe.Mz = 3.5;
    ErgebnisOrt f2 = Ort(8.0, 2, 2.0);
    f2.EinzelLastL = true;
    e.orte = {a, schub, feld, stuetze, f2};
    NachlaufSatz n;
    n.x = 2.25004; // the same location: x within its 0.1 mm key
    n.My = 84.38;
    n.Mz = 0.5;
    n.AsErf = 4.12;
    n.AsT = 0.5;
    n.AsMont = 2.26;
    n.AsMin = 3.1;
    n.AsGes = 4.62;
    n.text = "pro Ecke 1.2 cm²";
    n.MyGegen = -7.79;
    n.MzGegen = 2.41;
    e.nachlauf = {n};
    b.ausgabe.pErgebnis = &e;
    ReportRecorder::Aufrufe().clear();
    b.ausgabe.ProtBemess();
    auto z = brixtest::Zeilen();
    // materials (3), settings (2), distributions (2), bending header (2) + rows, shear header (2) + rows
    ASSERT_EQ(z.size(), 7u + 2 + 4 + 2 + 4);
    const std::vector<Zeile> biege(z.begin() + 9, z.begin() + 13);
    EXPECT_EQ(biege[0], (Zeile{"1", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "", ""}));
    // The mark follows its value without a blank (a blank lets a two-digit mark wrap under the value in the
    // narrow column); the footnote's text follows its mark after a blank. The other face's moment joins the note
    // at As erf: the 13 mm of My hold no mark beside "-126.51".
    const std::string fussnote = "{\\ftnbj\\cs16\\super\\chftn{\\footnote{\\cs16\\super\\chftn}\\fs20  "
                                 "Hinweis; Bewehrung der Gegenseite für My = -7.79 kNm; Bewehrung der Gegenseite "
                                 "für Mz = 2.41 kNm}}";
    EXPECT_EQ(biege[1], (Zeile{"", "2.25", "84.38", "0.50", "4.12" + fussnote, "0.50", "2.26", "3.10", "4.62", "",
                               "pro Ecke 1.2 cm²"}));
    EXPECT_EQ(biege[2], (Zeile{"", "6.00", "-150.25", "3.50", "0.00", "0.00", "0.00", "0.00", "0.00", "", ""}));
    EXPECT_EQ(biege[3][0], "2");
    EXPECT_EQ(biege[3][1], "2.00");
    const std::vector<Zeile> schubZeilen(z.begin() + 15, z.end());
    EXPECT_EQ(schubZeilen[0], (Zeile{"1", "0.00", "120.50", "1.25", "2.50", "850.00", "700.00", "45.00", "30.00",
                                     "4.52", "2.01", "1.50"}));
    EXPECT_EQ(schubZeilen[1][1], "0.30");
    EXPECT_EQ(schubZeilen[1][2], "100.00");
    EXPECT_EQ(schubZeilen[2][1], "6.00") << "the span maximum is no shear point";
    EXPECT_EQ(schubZeilen[3][0], "2");
}

// The footnote a row's cell carries for the text.
std::string MitFussnote(const std::string &zelle, const std::string &text) {
    return zelle + "{\\ftnbj\\cs16\\super\\chftn{\\footnote{\\cs16\\super\\chftn}\\fs20  " + text + "}}";
}

// Points of two spans with the library's statuses as the design step stores them: the texts with their trailing
// blanks, a status whose text the string table lacks, a note of the shear design and a point on no member.
ErgebnisFake MitMeldungen() {
    ErgebnisFake e;
    ErgebnisOrt a = Ort(0.0, 1, 0.0);
    a.AuflMitte = true;
    a.iMeldSchub = 6;
    a.sMeldSchub = "Balken, Der Nachweis der Betondruckstrebe ist nicht eingehalten";
    ErgebnisOrt feld = Ort(2.25, 1, 2.25);
    feld.MaxFeldM = true;
    feld.iMeldBiege = 3;
    feld.sMeldBiege = "Höchstbewehrung überschritten      ";
    ErgebnisOrt stuetze = Ort(6.0, 1, 6.0);
    stuetze.AuflMitte = true;
    stuetze.iMeldBiege = 3;
    stuetze.sMeldBiege = "Höchstbewehrung überschritten      ";
    stuetze.iMeldSchub = 6;
    stuetze.sMeldSchub = a.sMeldSchub;
    ErgebnisOrt f2 = Ort(8.0, 2, 2.0);
    f2.EinzelLastL = true;
    f2.iMeldBiege = 4; // the free polygon found no strain plane: no text of its own
    f2.iMeldSchub = 1;
    f2.sMeldSchub = "Platte, keine Schubbewehrung nötig,";
    ErgebnisOrt neben = Ort(13.0, 2, 7.0);
    neben.aufStab = false;
    neben.AuflMitte = true;
    neben.iMeldBiege = 99;
    neben.sMeldBiege = "ungültiger Querschnitt ";
    e.orte = {a, feld, stuetze, f2, neben};
    return e;
}

// The design chapter of the stand-in results, its report calls recorded afresh.
void DesignChapterOf(BerichtModell &b, const ErgebnisFake &e) {
    b.ausgabe.pErgebnis = &e;
    ReportRecorder::Aufrufe().clear();
    b.ausgabe.ProtBemess();
}

// A column that carries footnote marks holds its widest value and a two-digit mark on one line. Arial at 10 pt:
// a digit is 0.556 em, the point 0.278 em, so "99.99" (As erf.) is 25.02 pt and "99.99" of as w,z as well; a
// superscript mark is set at about 2/3 of the size, two digits 2·0.556·6.67 = 7.42 pt; each cell keeps 28 twips
// (1.4 pt) on both sides: 25.02 + 7.42 + 2.8 = 35.24 pt = 1.243 cm. The columns together keep their width.
// A strut that fails under the shear in y carries its mark beside as w,y, one that fails in z beside as w,z.
TEST_F(ProtBemessTest, StrutFailureMarkedAtItsDirection) {
    BerichtModell b(Zweifeld(6.0));
    for (const bool inY : {false, true}) {
        ErgebnisFake e = MitMeldungen();
        for (ErgebnisOrt &o : e.orte) {
            o.Bewe.VRdmaxZ = o.Bewe.VRdmaxY = 100.0;
            (inY ? o.Bewe.Qy : o.Bewe.Qz) = -120.0;
            (inY ? o.Bewe.Qz : o.Bewe.Qy) = 30.0;
        }
        DesignChapterOf(b, e);
        // The cells of the shear rows: a mark in column 10 (as w,z) or 11 (as w,y), counted from 1.
        size_t spalte = 0;
        bool schub = false;
        std::vector<size_t> marken;
        for (const std::string &a : ReportRecorder::Aufrufe()) {
            if (a.rfind("TDEF ", 0) == 0) {
                spalte = 0;
                schub = a.rfind("TDEF 12 ", 0) == 0;
            } else if (a.rfind("TT ", 0) == 0) {
                ++spalte;
                if (schub && a.find("\\ftnbj") != std::string::npos)
                    marken.push_back(spalte);
            }
        }
        ASSERT_FALSE(marken.empty()) << inY;
        for (size_t k : marken)
            EXPECT_EQ(k, inY ? 11u : 10u);
    }
}

TEST_F(ProtBemessTest, ColumnsWithFootnoteMarksHoldTwoDigitMarks) {
    BerichtModell b(Zweifeld(6.0));
    const ErgebnisFake e = MitMeldungen();
    DesignChapterOf(b, e);
    // The column widths (cm) of the row and the column of each mark.
    std::vector<double> breiten;
    size_t spalte = 0;
    std::vector<std::pair<std::vector<double>, size_t>> marken;
    for (const std::string &a : ReportRecorder::Aufrufe()) {
        if (a.rfind("TDEF ", 0) == 0) {
            std::istringstream s(a.substr(5));
            size_t n = 0;
            s >> n;
            breiten.assign(n, 0.0);
            for (double &w : breiten)
                s >> w;
            spalte = 0;
        } else if (a.rfind("TT ", 0) == 0) {
            if (a.find("\\ftnbj") != std::string::npos)
                marken.emplace_back(breiten, spalte);
            ++spalte;
        }
    }
    const double mindest = (25.02 + 2 * 0.556 * 10.0 * 2.0 / 3.0 + 2.8) / 72.0 * 2.54;
    EXPECT_NEAR(mindest, 1.243, 0.001);
    ASSERT_EQ(marken.size(), 6u) << "three bending rows (As erf.), three shear rows (as w,z)";
    for (const auto &[w, k] : marken) {
        ASSERT_LT(k, w.size());
        EXPECT_GE(w[k], mindest) << "column " << k + 1 << " of " << w.size();
        double summe = 0.0;
        for (double x : w)
            summe += x;
        EXPECT_NEAR(summe, 16.0, 1e-9) << "the table's width";
    }
}

TEST_F(ProtBemessTest, StatusTextsOfTheDesignLibraryInTheRowsAndOnceUnderTheHeading) {
    BerichtModell b(Zweifeld(6.0));
    const ErgebnisFake e = MitMeldungen();
    DesignChapterOf(b, e);
    const auto z = brixtest::Zeilen();
    ASSERT_EQ(z.size(), 7u + 2 + 4 + 2 + 3);
    // Bending rows: the footnote stands on "As erf." of the rows whose design reported a status.
    const std::vector<Zeile> biege(z.begin() + 9, z.begin() + 13);
    EXPECT_EQ(biege[0][4], "0.00");
    EXPECT_EQ(biege[1][4], MitFussnote("0.00", "Höchstbewehrung überschritten"));
    EXPECT_EQ(biege[2][4], MitFussnote("0.00", "Höchstbewehrung überschritten"));
    EXPECT_EQ(biege[3][4], MitFussnote("0.00", "Bemessung nicht möglich (Status 4)")) << "never a bare zero";
    // Shear rows: on "as w,z"; the slab's note as well.
    const std::vector<Zeile> schub(z.begin() + 15, z.end());
    const std::string strebe = "Balken, der Nachweis der Betondruckstrebe ist nicht eingehalten";
    EXPECT_EQ(schub[0][9], MitFussnote("0.00", strebe));
    EXPECT_EQ(schub[1][9], MitFussnote("0.00", strebe));
    EXPECT_EQ(schub[2][9], MitFussnote("0.00", "Platte, keine Schubbewehrung nötig"));
    // Once under the heading: each failed check kind with its first point and the number of points; the note and
    // the point on no member do not count.
    const auto a = brixtest::Absaetze();
    ASSERT_GE(a.size(), 6u);
    EXPECT_EQ(Zeile(a.begin(), a.begin() + 5),
              (Zeile{"2 Tragfähigkeit DIN EN 1992-1-1 (empfohlene Werte)", "3 Nicht eingehaltene Nachweise",
                     "0 Biegebemessung: Höchstbewehrung überschritten, zuerst in Feld 1 bei x = 2.25 m, an 2 "
                     "Bemessungsstellen",
                     "0 Biegebemessung: Bemessung nicht möglich (Status 4), in Feld 2 bei x = 2.00 m, an 1 "
                     "Bemessungsstelle",
                     "0 Schubbemessung: " + strebe + ", zuerst in Feld 1 bei x = 0.00 m, an 2 Bemessungsstellen"}));
    EXPECT_EQ(a[5], "3 Biegebemessung");
}

TEST_F(ProtBemessTest, NoStatusNoStatement) {
    BerichtModell b(Zweifeld(6.0));
    ErgebnisFake e = MitMeldungen();
    for (ErgebnisOrt &o : e.orte) {
        o.iMeldBiege = 0;
        if (o.iMeldSchub != 1)
            o.iMeldSchub = 0;
    }
    b.ausgabe.pErgebnis = &e;
    ReportRecorder::Aufrufe().clear();
    b.ausgabe.ProtBemess();
    const auto a = brixtest::Absaetze();
    EXPECT_EQ(std::find(a.begin(), a.end(), "3 Nicht eingehaltene Nachweise"), a.end()) << "a note is no failure";
    EXPECT_EQ(a.at(1), "3 Biegebemessung");
}

TEST_F(ProtBemessTest, FireChapterSaysThatNoFireCheckIsMade) {
    struct Fall {
        int protBrand, bemetyp;
        bool hinweis;
    };
    for (const Fall f : {Fall{1, 1, true}, Fall{1, 7, true}, Fall{1, 21, true}, Fall{0, 1, false}, Fall{1, 3, false}}) {
        SCOPED_TRACE(std::to_string(f.protBrand) + "/" + std::to_string(f.bemetyp));
        BerichtModell b(Zweifeld(6.0));
        b.lauf.input->m_Ausg.protBrand = f.protBrand;
        b.lauf.input->Bemetyp = f.bemetyp;
        b.lauf.input->m_Brand.dauer = 90.0;
        b.lauf.input->m_Brand.brandSeiten = 3;
        b.lauf.input->m_Brand.brandseitenDesc = "unten und seitlich";
        ErgebnisFake e;
        b.ausgabe.pErgebnis = &e;
        ReportRecorder::Aufrufe().clear();
        EXPECT_EQ(b.ausgabe.ProtBrand(), 1);
        const Zeile erwartet = {
            "3 Brandschutz", "0 Brandschutznachweis nicht geführt: der Feuerwiderstand ist gesondert nachzuweisen",
            "0 Gefordert: Feuerwiderstandsklasse R 90, brandbeanspruchte Seiten: 3 (unten und seitlich)"};
        EXPECT_EQ(brixtest::Absaetze(), f.hinweis ? erwartet : Zeile{});
    }
}

TEST_F(ProtBemessTest, TorsionTableWithStrutResistanceAndInteraction) {
    // The support of the torsion example: TEd 32.39 kNm, TRd,max 75.12 kNm, √((82.13/796.8)² + (32.39/75.12)²)
    // = 0.44; a point without torsion gets no row. The row's Mx is that of the state of the utilisation, not the
    // shear table's (the state of the links in y).
    BerichtModell b(Zweifeld(6.0));
    ErgebnisFake e;
    ErgebnisOrt a = Ort(0.0, 1, 0.0);
    a.AuflMitte = true;
    a.Bewe.Mx = 21.59;
    a.Bewe.MxTorsion = 32.39;
    a.Bewe.TRdmax = 75.12;
    a.Bewe.AusnutzungVT = 0.443;
    ErgebnisOrt ohne = Ort(6.0, 1, 6.0);
    ohne.AuflMitte = true;
    e.orte = {a, ohne};
    b.ausgabe.pErgebnis = &e;
    ReportRecorder::Aufrufe().clear();
    b.ausgabe.ProtBemess();
    const auto z = brixtest::Zeilen();
    ASSERT_FALSE(z.empty());
    EXPECT_EQ(z.back(), (Zeile{"1", "0.00", "32.39", "75.12", "0.44"}));
    EXPECT_EQ(z[z.size() - 3][3], "T\\sub Rd,max");
}

TEST_F(ProtBemessTest, EachRowShowsTheRecordOfItsOwnLocation) {
    // Two locations 2 mm apart at a support between a cantilever and a span (x = 1.999 and 2.001): each row takes
    // the post-run record of its own location, never the neighbour's within 0.1 % of x.
    BerichtModell b(Zweifeld(6.0));
    ErgebnisFake e;
    ErgebnisOrt links = Ort(1.999, 1, 1.999);
    links.AuflRand = true;
    ErgebnisOrt rechts = Ort(2.001, 2, 0.001);
    rechts.AuflRand = true;
    e.orte = {links, rechts};
    NachlaufSatz kragarm;
    kragarm.x = 1.999;
    kragarm.My = -140.86;
    kragarm.AsErf = 5.17;
    NachlaufSatz feld;
    feld.x = 2.001;
    feld.My = -171.42;
    feld.AsErf = 6.34;
    // A later record of the same location key stands behind the first one.
    NachlaufSatz spaeter = feld;
    spaeter.x = 2.00101;
    spaeter.My = -999.0;
    spaeter.AsErf = 99.0;
    e.nachlauf = {feld, kragarm, spaeter};
    b.ausgabe.pErgebnis = &e;
    ReportRecorder::Aufrufe().clear();
    b.ausgabe.ProtBemess();
    const auto z = brixtest::Zeilen();
    ASSERT_GE(z.size(), 11u);
    const std::vector<Zeile> biege(z.begin() + 9, z.begin() + 11);
    EXPECT_EQ(biege[0][2], "-140.86");
    EXPECT_EQ(biege[0][4], "5.17");
    EXPECT_EQ(biege[1][2], "-171.42");
    EXPECT_EQ(biege[1][4], "6.34");
}

// Moment curve of two equal spans L under w on both (supports pinned): span 1 M = w(3Lx/8 − x²/2), span 2
// mirrored. Zero points at 3L/4 (falling) and L + L/4 (rising).
double ZweifeldM(double w, double L, double x) {
    const double s = x <= L ? x : 2 * L - x;
    return w * (3 * L * s / 8 - s * s / 2);
}

ErgebnisFake Momentenlinie(double L, double schritt) {
    ErgebnisFake e;
    for (double x = 0.0; x <= 2 * L + 1e-9; x += schritt) {
        ErgebnisOrt o = Ort(x, x <= L + 1e-9 ? 1 : 2, x <= L + 1e-9 ? x : x - L);
        o.ZustandEMax.My = o.ZustandEMin.My = ZweifeldM(1.35 * 10.0, L, x);
        o.ZustandEMax.Mz = -brixtest::kStartwert;
        o.ZustandEMin.Mz = brixtest::kStartwert;
        e.orte.push_back(o);
    }
    return e;
}

TEST_F(ProtBemessTest, ZeroPointsOfTwoEqualSpans) {
    // L = 6 m: span 1 right zero point 4.50 m, span 2 left zero point 7.50 m, each within 0.02 m of linear
    // interpolation between design points 0.4 m apart.
    BerichtModell b(Zweifeld(6.0));
    const ErgebnisFake e = Momentenlinie(6.0, 0.4);
    b.ausgabe.pErgebnis = &e;
    ReportRecorder::Aufrufe().clear();
    EXPECT_EQ(b.ausgabe.ProtMNullPkt(), 1);
    const auto z = brixtest::Zeilen();
    ASSERT_EQ(z.size(), 3u) << "z loads only: no table for Mz";
    EXPECT_EQ(z[0], (Zeile{"Feld", "Anfang", "Ende", "min links", "max links", "min rechts", "max rechts"}));
    auto meter = [](const std::string &s) { return std::stod(s.substr(0, s.find(" m"))); };
    EXPECT_EQ((Zeile{z[1][0], z[1][1], z[1][2], z[1][3], z[1][4]}), (Zeile{"1", "0.00 m", "6.00 m", "", ""}));
    EXPECT_NEAR(meter(z[1][5]), 4.5, 0.02);
    EXPECT_EQ(z[1][5], z[1][6]) << "both curves are one";
    EXPECT_EQ((Zeile{z[2][0], z[2][1], z[2][2]}), (Zeile{"2", "6.00 m", "12.00 m"}));
    EXPECT_NEAR(meter(z[2][3]), 7.5, 0.02);
    EXPECT_EQ(z[2][3], z[2][4]);
    EXPECT_EQ(z[2][5], "");
    EXPECT_EQ(z[2][6], "");
    EXPECT_EQ(brixtest::Absaetze(), (Zeile{"2 Momentennullpunkte", "3 Momente um die y-Achse"}));
}

// Points of span 1 with the maximum curve's My as given and the minimum curve's My at minWert (0: the same curve).
std::vector<ErgebnisOrt> Kurve(const std::vector<std::pair<double, double>> &punkte, double minWert) {
    std::vector<ErgebnisOrt> orte;
    for (const auto &[x, m] : punkte) {
        ErgebnisOrt o = Ort(x, 1, x);
        o.ZustandEMax.My = m;
        o.ZustandEMin.My = minWert != 0.0 ? minWert : m;
        orte.push_back(o);
    }
    return orte;
}

std::vector<Zeile> Nullpunktzeilen(BerichtModell &b, const ErgebnisFake &e) {
    b.ausgabe.pErgebnis = &e;
    ReportRecorder::Aufrufe().clear();
    b.ausgabe.ProtMNullPkt();
    return brixtest::Zeilen();
}

TEST_F(ProtBemessTest, ZeroPointsOfOneCurveOnly) {
    // Maximum curve: up through 0 at 1.2, down at 4.8; minimum curve negative throughout. Zero points at 0.05 and
    // within 0.1 m of the span end do not count.
    BerichtModell b(Zweifeld(6.0));
    ErgebnisFake e;
    const std::vector<std::pair<double, double>> maxKurve = {{0.0, 5.0}, {0.1, -5.0}, {1.0, -2.0},
                                                             {1.4, 2.0}, {4.6, 2.0},  {5.0, -2.0},
                                                             {5.9, 0.0}, {5.95, 1.0}, {6.0, -1.0}};
    e.orte = Kurve(maxKurve, -10.0);
    const auto z = Nullpunktzeilen(b, e);
    ASSERT_EQ(z.size(), 2u);
    // "max" and "min" name the moment line: both points are the maximum line's.
    EXPECT_EQ(z[1], (Zeile{"1", "0.00 m", "6.00 m", "", "1.20 m", "", "4.80 m"}));
}

// Two spans of 6 m, the envelope's lines by span s from the inner support B: M = -Mb (1 - s/6) + w s (6 - s) / 2,
// the maximum line with Mb = 30, w = 20 (zero at s = 0.5), the minimum line with Mb = 60, w = 4 (zero at s = 5,
// past midspan). Both zero points bound the moment over B: span 1 lists them under "rechts", span 2 under "links",
// wherever in the span they lie; "max" and "min" name the line.
double VonB(double Mb, double w, double s) {
    return -Mb * (1.0 - s / 6.0) + w * s * (6.0 - s) / 2.0;
}

// With leichter, span 2 carries lighter lines (Mb 20 and 40), so the beam is not the same read from either end.
ErgebnisFake Umhuellende(bool leichter) {
    ErgebnisFake e;
    for (int i = 0; i <= 48; ++i) {
        const double x = 0.25 * i;
        const double s = std::fabs(x - 6.0);
        const bool feld2 = x > 6.0;
        ErgebnisOrt o = Ort(x, feld2 ? 2 : 1, feld2 ? x - 6.0 : x);
        o.ZustandEMax.My = VonB(leichter && feld2 ? 20.0 : 30.0, 20.0, s);
        o.ZustandEMin.My = VonB(leichter && feld2 ? 40.0 : 60.0, 4.0, s);
        o.ZustandEMax.Mz = -brixtest::kStartwert;
        o.ZustandEMin.Mz = brixtest::kStartwert;
        e.orte.push_back(o);
    }
    return e;
}

TEST_F(ProtBemessTest, ZeroPointsStandUnderTheSupportTheyBound) {
    BerichtModell b(Zweifeld(6.0));
    const auto z = Nullpunktzeilen(b, Umhuellende(false));
    ASSERT_EQ(z.size(), 3u);
    EXPECT_EQ(z[1], (Zeile{"1", "0.00 m", "6.00 m", "", "", "1.00 m", "5.50 m"}));
    EXPECT_EQ(z[2], (Zeile{"2", "6.00 m", "12.00 m", "11.00 m", "6.50 m", "", ""}));
}

// The same beam read from its other end: each zero point moves to x' = 12 - x and to the other side's column.
TEST_F(ProtBemessTest, ZeroPointsOfAMirroredBeamChangeSides) {
    BerichtModell b(Zweifeld(6.0));
    ErgebnisFake e = Umhuellende(true), spiegel;
    for (auto it = e.orte.rbegin(); it != e.orte.rend(); ++it) {
        ErgebnisOrt o = *it;
        o.x = 12.0 - o.x;
        o.feld = o.x <= 6.0 ? 1 : 2;
        o.xFeld = o.x <= 6.0 ? o.x : o.x - 6.0;
        spiegel.orte.push_back(o);
    }
    const auto z = Nullpunktzeilen(b, e);
    const auto g = Nullpunktzeilen(b, spiegel);
    ASSERT_EQ(z.size(), 3u);
    ASSERT_EQ(g.size(), 3u);
    auto gespiegelt = [](const std::string &m) {
        return m.empty() ? m : plat::Format("%.2lf m", {12.0 - std::stod(m.substr(0, m.find(" m")))});
    };
    for (int k = 1; k <= 2; ++k) {
        const Zeile &a = z[static_cast<size_t>(k)], &c = g[static_cast<size_t>(3 - k)];
        EXPECT_EQ(c[3], gespiegelt(a[5])) << "span " << k;
        EXPECT_EQ(c[4], gespiegelt(a[6])) << "span " << k;
        EXPECT_EQ(c[5], gespiegelt(a[3])) << "span " << k;
        EXPECT_EQ(c[6], gespiegelt(a[4])) << "span " << k;
    }
    EXPECT_NE(z[2][3], "");
}

TEST_F(ProtBemessTest, ZeroPointAtASignChangeWithinOneAbscissa) {
    BerichtModell b(Zweifeld(6.0));
    ErgebnisFake e;
    e.orte = Kurve({{0.0, 0.0}, {2.0, 5.0}, {3.0, 5.0}, {3.0, -5.0}, {6.0, -5.0}}, 0.0);
    const auto z = Nullpunktzeilen(b, e);
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[1][5], "3.00 m");
}

// "links" and "rechts" name the support whose moment a zero point bounds, whichever way the curve crosses: the
// same two spans with the moments' signs turned (as a moment about z of a section turned the other way) list the
// same zero points in the same columns.
TEST_F(ProtBemessTest, ZeroPointsStandUnderTheSupportWhicheverTheSign) {
    BerichtModell b(Zweifeld(6.0));
    const ErgebnisFake e = Momentenlinie(6.0, 0.4);
    ErgebnisFake gedreht = e;
    for (ErgebnisOrt &o : gedreht.orte)
        o.ZustandEMax.My = o.ZustandEMin.My = -o.ZustandEMax.My;
    const auto z = Nullpunktzeilen(b, e);
    const auto g = Nullpunktzeilen(b, gedreht);
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g, z);
    EXPECT_EQ(g[1][3] + g[1][4], "") << "span 1: no zero point near its left end";
    EXPECT_NE(g[1][5], "");
    EXPECT_NE(g[2][3], "");
    EXPECT_EQ(g[2][5] + g[2][6], "") << "span 2: no zero point near its right end";
}

// ---- short summary ----

std::string Nachricht(int hDoc) {
    const int hRoot = ZIREV_GetRootElement(hDoc);
    const int hResult = ZIREV_FindFirstChild(hRoot, "result");
    const char *m = hResult ? ZIREV_GetString(hResult, "message") : nullptr;
    return m ? m : "<keine>";
}

int AnzahlErgebnisse(int hDoc) {
    int n = 0;
    for (int h = ZIREV_FindFirstChild(ZIREV_GetRootElement(hDoc), "result"); h; h = ZIREV_FindNextChild(h, "result"))
        ++n;
    return n;
}

// A point of the table of internal forces (a span maximum) with its moment.
ErgebnisOrt MyOrt(double x, double my) {
    ErgebnisOrt o = Ort(x, 1, x);
    o.MaxFeldM = true;
    o.ZustandEMax.My = my;
    o.ZustandEMin.My = my;
    return o;
}

TEST_F(ProtBemessTest, SummaryOfTheGoverningValues) {
    BerichtModell b(Zweifeld(6.0));
    ErgebnisFake e;
    e.querschnitt = "  Rechteck 30/60";
    ErgebnisOrt a = MyOrt(0.0, 0.0);
    a.AuflMitte = true;
    a.ZustandEMax.Qz = 33.75;
    a.ZustandEMin.Qz = 25.0;
    a.Bewe.AsGes = 4.5;
    a.Bewe.aswz = 2.0;
    a.Bewe.aswy = 3.0;
    ErgebnisOrt feld = MyOrt(3.0, 80.0);
    feld.MaxFeldM = true;
    feld.Bewe.AsGes = 6.25; // the largest
    ErgebnisOrt stuetze = MyOrt(6.0, 0.0);
    stuetze.AuflMitte = true;
    stuetze.ZustandEMax.My = -brixtest::kStartwert; // never reached: counts as 0
    stuetze.ZustandEMin.My = -120.0;
    stuetze.ZustandEMax.Qz = 50.0;
    stuetze.ZustandEMin.Qz = -50.0;
    stuetze.Bewe.AsGes = 5.0;
    ErgebnisOrt neben = MyOrt(7.0, 500.0);
    neben.aufStab = false; // on no member: not counted
    e.orte = {a, feld, stuetze, neben};
    // As ges as the bending table prints it: from the post-run records of its rows.
    for (const ErgebnisOrt &o : e.orte) {
        NachlaufSatz n;
        n.x = o.x;
        n.AsGes = o.Bewe.AsGes;
        e.nachlauf.push_back(n);
    }
    b.ausgabe.pErgebnis = &e;
    EXPECT_EQ(b.ausgabe.KurzInfo(), 1);
    EXPECT_EQ(Nachricht(b.lauf.dokument.Handle()), "Querschnitt    =      Rechteck 30/60\n"
                                                   "My extremal    =   -120.00 kNm (Feld 1, x = 6.00 m)\n"
                                                   "Mz extremal    =      0.00 kNm\n"
                                                   "Qz extremal    =    -50.00 kN (Feld 1, x = 6.00 m)\n"
                                                   "Qy extremal    =      0.00 kN\n"
                                                   "As max         =      6.25 cm² (Feld 1, x = 3.00 m)\n"
                                                   "asw max        =      3.00 cm²/m (Feld 1, x = 0.00 m)\n");
}

// As max is the largest As ges of the bending table's rows, the post-run record's where a row has one; a point the
// table does not list (beside a hinge) or a design value the post-run replaced does not count.
TEST_F(ProtBemessTest, SummaryAsMaxIsThatOfTheBendingTable) {
    BerichtModell b(Zweifeld(6.0));
    ErgebnisFake e;
    ErgebnisOrt stuetze = Ort(0.0, 1, 0.0);
    stuetze.AuflMitte = true;
    stuetze.Bewe.AsGes = 3.10;
    ErgebnisOrt gelenk = Ort(2.0, 1, 2.0); // not listed
    gelenk.Bewe.AsGes = 4.98;
    ErgebnisOrt feld = Ort(3.0, 1, 3.0);
    feld.MaxFeldM = true;
    feld.Bewe.AsGes = 5.20; // the post-run record says 4.40
    e.orte = {stuetze, gelenk, feld};
    for (const auto &[x, as] : {std::pair{0.0, 3.10}, std::pair{2.0, 4.98}, std::pair{3.0, 4.40}}) {
        NachlaufSatz n;
        n.x = x;
        n.AsGes = as;
        e.nachlauf.push_back(n);
    }
    b.ausgabe.pErgebnis = &e;
    b.ausgabe.KurzInfo();
    const std::string m = Nachricht(b.lauf.dokument.Handle());
    EXPECT_NE(m.find("As max         =      4.40 cm² (Feld 1, x = 3.00 m)\n"), std::string::npos) << m;
}

TEST_F(ProtBemessTest, SummaryNamesTheFirstStatusOfEachChapter) {
    BerichtModell b(Zweifeld(6.0));
    ErgebnisFake e = MitMeldungen();
    // Along the beam the slab's note comes first, the failed strut later: the failure is named.
    std::swap(e.orte[0].iMeldSchub, e.orte[3].iMeldSchub);
    std::swap(e.orte[0].sMeldSchub, e.orte[3].sMeldSchub);
    b.ausgabe.pErgebnis = &e;
    b.ausgabe.KurzInfo();
    const std::string m = Nachricht(b.lauf.dokument.Handle());
    const std::string ende = "asw max        =      0.00 cm²/m\n"
                             "Biegebemessung: Höchstbewehrung überschritten\n"
                             "Schubbemessung: Balken, der Nachweis der Betondruckstrebe ist nicht eingehalten\n";
    ASSERT_GE(m.size(), ende.size());
    EXPECT_EQ(m.substr(m.size() - ende.size()), ende);

    // Only notes: the first note is named.
    for (ErgebnisOrt &o : e.orte) {
        o.iMeldBiege = 0;
        if (o.iMeldSchub == 6)
            o.iMeldSchub = 0;
    }
    b.ausgabe.KurzInfo();
    const std::string n = Nachricht(b.lauf.dokument.Handle());
    EXPECT_EQ(n.substr(n.find("asw max")),
              "asw max        =      0.00 cm²/m\nSchubbemessung: Platte, keine Schubbewehrung nötig\n");
}

// With the fire switch on, a concrete design checks no fire resistance: the summary (and so the host's results
// line) says that the class asked for is not verified; without the switch it says nothing of fire.
TEST_F(ProtBemessTest, SummarySaysThatTheFireResistanceIsNotVerified) {
    for (const int protBrand : {1, 0}) {
        SCOPED_TRACE(protBrand);
        BerichtModell b(Zweifeld(6.0));
        b.lauf.input->m_Ausg.protBrand = protBrand;
        b.lauf.input->Bemetyp = 1;
        b.lauf.input->m_Brand.dauer = 90.0;
        ErgebnisFake e;
        b.ausgabe.pErgebnis = &e;
        b.ausgabe.KurzInfo();
        const std::string m = Nachricht(b.lauf.dokument.Handle());
        const std::string zeile = "Brandschutz: Feuerwiderstand R 90 nicht nachgewiesen\n";
        if (protBrand == 1) {
            ASSERT_GE(m.size(), zeile.size());
            EXPECT_EQ(m.substr(m.size() - zeile.size()), zeile);
        } else {
            EXPECT_EQ(m.find("Brandschutz"), std::string::npos) << m;
        }
    }
}

TEST_F(ProtBemessTest, SummaryLaterEqualMagnitudeWins) {
    BerichtModell b(Zweifeld(6.0));
    ErgebnisFake e;
    e.orte = {MyOrt(1.0, 50.0), MyOrt(2.0, -50.0)};
    b.ausgabe.pErgebnis = &e;
    b.ausgabe.KurzInfo();
    EXPECT_NE(Nachricht(b.lauf.dokument.Handle()).find("My extremal    =    -50.00 kNm (Feld 1, x = 2.00 m)\n"),
              std::string::npos);
}

// A point load at 2.30 m: the points beside it (2.29, 2.31), the point at the load itself, which carries no flag
// of its own, and a span maximum at 2.314, which prints as 2.31 like the point beside the load. Each table prints
// one row per printed x, the point at the load among them, and the summary names the load's moment at its row. A
// point that failed its design (1.00) has a row in its table and is the place of the failed check.
TEST_F(ProtBemessTest, RowsOncePerPrintedXAndAtPointLoads) {
    BerichtModell b(Zweifeld(6.0));
    ErgebnisFake e;
    ErgebnisOrt versagt = MyOrt(1.0, 120.0);
    versagt.MaxFeldM = false;
    versagt.iMeldBiege = 3;
    versagt.sMeldBiege = "Höchstbewehrung überschritten";
    ErgebnisOrt links = MyOrt(2.29, 232.10);
    links.MaxFeldM = false;
    links.EinzelLastL = true;
    ErgebnisOrt last = MyOrt(2.30, 234.29);
    last.MaxFeldM = false;
    last.EinzelLast = true;
    ErgebnisOrt rechts = MyOrt(2.31, 233.90);
    rechts.MaxFeldM = false;
    rechts.EinzelLastR = true;
    rechts.Bewe.aswz = 2.5;
    ErgebnisOrt maximum = MyOrt(2.314, 233.60);
    maximum.Bewe.aswz = 2.0;
    e.orte = {versagt, links, last, rechts, maximum};
    b.ausgabe.pErgebnis = &e;

    const auto spalte = [](const std::vector<Zeile> &zeilen, size_t k) {
        std::vector<std::string> werte;
        for (const Zeile &z : zeilen)
            werte.push_back(z.at(k));
        return werte;
    };
    ReportRecorder::Aufrufe().clear();
    b.ausgabe.ProtSchnittgr();
    const std::vector<Zeile> kraefte = brixtest::Zeilen();
    // Heading and four rows: the point at 1.00 holds the minimum envelope's lowest value, which its diagram labels.
    ASSERT_EQ(kraefte.size(), 5u);
    EXPECT_EQ(spalte({kraefte.begin() + 1, kraefte.end()}, 1),
              (std::vector<std::string>{"1.00", "2.29", "2.30", "2.31"}));
    // one envelope at each point: one row, My in the seventh column
    EXPECT_EQ(spalte({kraefte.begin() + 1, kraefte.end()}, 6),
              (std::vector<std::string>{"120.00", "232.10", "234.29", "233.90"}));

    ReportRecorder::Aufrufe().clear();
    b.ausgabe.ProtBemess();
    const std::vector<Zeile> z = brixtest::Zeilen();
    const auto von = [&](const std::string &kopf) {
        return std::find_if(z.begin(), z.end(), [&](const Zeile &r) { return r.front() == kopf; }) + 2;
    };
    const auto biegeAnfang = von("Feld"),
               schubAnfang = std::find_if(biegeAnfang, z.end(), [](const Zeile &r) { return r.front() == "Feld"; }) + 2;
    EXPECT_EQ(spalte({biegeAnfang, schubAnfang - 2}, 1), (std::vector<std::string>{"1.00", "2.29", "2.30", "2.31"}));
    EXPECT_EQ(spalte({schubAnfang, z.end()}, 1), (std::vector<std::string>{"2.29", "2.30", "2.31"}));
    EXPECT_EQ(spalte({schubAnfang, z.end()}, 9), (std::vector<std::string>{"0.00", "0.00", "2.50"}));

    b.ausgabe.KurzInfo();
    const std::string m = Nachricht(b.lauf.dokument.Handle());
    EXPECT_NE(m.find("My extremal    =    234.29 kNm (Feld 1, x = 2.30 m)\n"), std::string::npos) << m;
    EXPECT_NE(m.find("asw max        =      2.50 cm²/m (Feld 1, x = 2.31 m)\n"), std::string::npos) << m;
    const std::vector<FailedCheck> fehler = FailedChecks(e.orte);
    ASSERT_EQ(fehler.size(), 1u);
    EXPECT_EQ(FailedCheckLine(fehler[0]),
              "Biegebemessung: Höchstbewehrung überschritten, in Feld 1 bei x = 1.00 m, an 1 Bemessungsstelle");
}

TEST_F(ProtBemessTest, SummaryWithoutPointsIntoTheExistingElementAndThroughADocumentSave) {
    BerichtModell b(Zweifeld(6.0));
    const int hDoc = b.lauf.dokument.Handle();
    ZIREV_AddChildElement(ZIREV_GetRootElement(hDoc), "result");
    ErgebnisFake e;
    e.querschnitt = "R";
    b.ausgabe.pErgebnis = &e;
    b.ausgabe.KurzInfo();
    EXPECT_EQ(AnzahlErgebnisse(hDoc), 1);
    const std::string m = Nachricht(hDoc);
    EXPECT_EQ(m, "Querschnitt    =" + std::string(19, ' ') +
                     "R\n"
                     "My extremal    =      0.00 kNm\n"
                     "Mz extremal    =      0.00 kNm\n"
                     "Qz extremal    =      0.00 kN\n"
                     "Qy extremal    =      0.00 kN\n"
                     "As max         =      0.00 cm²\n"
                     "asw max        =      0.00 cm²/m\n");
    b.ausgabe.KurzInfo();
    EXPECT_EQ(AnzahlErgebnisse(hDoc), 1) << "a second summary writes into the same element";
    ASSERT_EQ(ZIREV_SaveDocAs(hDoc, "gespeichert.xml"), 1);
    const brixtest::Dokument neu = brixtest::Dokument::Oeffnen("gespeichert.xml");
    EXPECT_EQ(Nachricht(neu.Handle()), m);
}

} // namespace

// A status sentence of the library stands inside a report line: no closing full stop, no capital after a comma.
TEST(StatusTexte, StehenImSatz) {
    const std::pair<std::string, std::string> faelle[] = {
        {"Der Nachweis der Betondruckstrebe ist nicht eingehalten. ",
         "Der Nachweis der Betondruckstrebe ist nicht eingehalten"},
        {"Balken, Der Nachweis der Betondruckstrebe ist nicht eingehalten",
         "Balken, der Nachweis der Betondruckstrebe ist nicht eingehalten"},
        {"Höchstbewehrung überschritten      ", "Höchstbewehrung überschritten"},
        {" . ", "Bemessung nicht möglich (Status 2)"},
    };
    for (const auto &[roh, soll] : faelle)
        EXPECT_EQ(StatusText(2, roh), soll) << roh;
    FailedCheck f;
    f.chapter = DesignChapter::Shear;
    f.text = StatusText(2, "Der Nachweis der Betondruckstrebe ist nicht eingehalten. ");
    f.feld = 1;
    f.xFeld = 0.25;
    f.count = 3;
    EXPECT_EQ(FailedCheckLine(f), "Schubbemessung: Der Nachweis der Betondruckstrebe ist nicht eingehalten, zuerst in "
                                  "Feld 1 bei x = 0.25 m, an 3 Bemessungsstellen");
}

TEST_F(ProtBemessTest, RedistributionLineSaysWhatTheDesignUsed) {
    // The entered 25 % capped at the supports: the line gives the largest reduction used, each capped support
    // has its note; a whole percentage prints as such.
    struct Umgelagert : ErgebnisFake {
        double prozent = 0.0;
        std::vector<std::string> hinweise;
        double UmlagerungProzent(int iDir) const override { return iDir == 1 ? prozent : -1.0; }
        std::vector<std::string> UmlagerungsHinweise() const override { return hinweise; }
    };
    const std::string hinweis =
        "Hinweis: Momentenumlagerung an Auflager B auf 8.1 % statt 25 % begrenzt (xd/d = 0.35 nach DIN 1045-1, "
        "8.3 (3))";
    const struct {
        double prozent;
        std::vector<std::string> hinweise;
        Zeile zeilen;
    } faelle[] = {
        {8.125, {hinweis}, {"0 Momentenumlagerung der Momente My um maximal  8.1 %", "0 " + hinweis}},
        {0.0, {}, {"0 Momentenumlagerung der Momente My um maximal   0 %"}},
    };
    for (const auto &f : faelle) {
        BerichtModell b(Zweifeld(
            6.0,
            R"(<trag umlagerungY="1" umlagerungZ="0" uFaktor="25" uEingeschraenkt="1" mindestM="0" nur1achsig="0"/>)"));
        Umgelagert e;
        e.prozent = f.prozent;
        e.hinweise = f.hinweise;
        b.ausgabe.pErgebnis = &e;
        ReportRecorder::Aufrufe().clear();
        b.ausgabe.ProtBemess();
        const auto a = brixtest::Absaetze();
        const auto zeile = std::find_if(a.begin(), a.end(), [](const std::string &s) {
            return s.find("Momentenumlagerung der Momente My") != std::string::npos;
        });
        ASSERT_NE(zeile, a.end());
        EXPECT_EQ(*zeile, f.zeilen.front());
        ASSERT_GE(a.end() - zeile, 3);
        EXPECT_EQ(*(zeile + 1), "0 Die Momentenumlagerung erfolgt eingeschränkt --> Feldmomente mindestens aus den "
                                "umgelagerten Stützmomenten");
        for (size_t i = 1; i < f.zeilen.size(); ++i)
            EXPECT_EQ(*(zeile + 1 + static_cast<long>(i)), f.zeilen[i]);
        EXPECT_EQ(*(zeile + 1 + static_cast<long>(f.zeilen.size())), "3 Schubbemessung");
    }
}

// The force to anchor at the end supports, FE = |VEd|·al/z + NEd and As = FE/fyd (fyd = 500/1.15 = 43.478 kN/cm²),
// with the al and z of each direction's shear design at the support's row; the German rules anchor at least VEd/2.
// Supports at 0, 6 and 12 m. At A: VEd,z = 200 kN, al 60, z 48 cm, NEd = 30 kN tension: FE = 250 + 30 = 280 kN,
// As 6.440 cm²; VEd,y = -40 kN, al 20, z 18: FE = 44.444 + 30 = 74.444 kN, As 1.712. At C: VEd,z = -150 kN, al 20,
// z 48: 62.50 kN (As 1.4375), the German rules 75.00 kN (As 1.725); compression (NEd -50) counts as 0. The interior
// support B is no end support, nor is a support with the beam going on beyond it as a cantilever.
TEST_F(ProtBemessTest, EndAnchorageByHand) {
    BerichtModell b(Zweifeld(6.0));
    C1StabInput &in = *b.lauf.input;
    in.m_bRichtung1 = in.m_bRichtung2 = true;
    const auto punkt = [](double x, double Qz, double alz, double zz, double Qy, double aly, double zy, double N) {
        ErgebnisOrt o;
        o.x = x;
        o.AuflMitte = true;
        o.feld = x < 6.0 ? 1 : 2;
        o.xFeld = x < 6.0 ? x : x - 6.0;
        o.Bewe.Qz = Qz;
        o.Bewe.VersatzZ = alz;
        o.Bewe.HebelarmZ = zz;
        o.Bewe.Qy = Qy;
        o.Bewe.VersatzY = aly;
        o.Bewe.HebelarmY = zy;
        o.ZustandEMax.N = N;
        return o;
    };
    ErgebnisFake f;
    f.knotenX = {0.0, 6.0, 12.0};
    f.orte = {punkt(0.001, 200.0, 60.0, 48.0, -40.0, 20.0, 18.0, 30.0),
              punkt(6.0, 180.0, 60.0, 48.0, 0.0, 0.0, 0.0, 0.0),
              punkt(11.999, -150.0, 20.0, 48.0, 0.0, 0.0, 0.0, -50.0)};
    struct Erwartet {
        std::string lager;
        char richtung;
        double VEd, NEd, FE, As;
    };
    struct Fall {
        int bemetyp, land;
        std::vector<int> auflager;
        std::vector<Erwartet> zeilen;
    };
    const Erwartet az = {"A", 'z', 200.0, 30.0, 280.0, 6.440}, ay = {"A", 'y', 40.0, 30.0, 74.444, 1.712};
    const std::vector<Fall> faelle = {
        {1, 0, {1, 2, 3}, {az, ay, {"C", 'z', 150.0, 0.0, 62.50, 1.4375}}},
        {1, 1, {1, 2, 3}, {az, ay, {"C", 'z', 150.0, 0.0, 75.00, 1.725}}},
        {7, 0, {1, 2, 3}, {az, ay, {"C", 'z', 150.0, 0.0, 75.00, 1.725}}},
        {21, 0, {1, 2, 3}, {az, ay, {"C", 'z', 150.0, 0.0, 62.50, 1.4375}}},
        {1, 0, {1, 2}, {az, ay}}, // node 3 unsupported: the beam ends in a cantilever beyond B
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(std::to_string(fall.bemetyp) + "/" + std::to_string(fall.land) + "/" +
                     std::to_string(fall.auflager.size()));
        in.Bemetyp = fall.bemetyp;
        in.laendercode = fall.land;
        f.auflager = fall.auflager;
        const std::vector<EndAnchorage> r = EndAnchorages(in, f, f.orte);
        ASSERT_EQ(r.size(), fall.zeilen.size());
        for (size_t i = 0; i < r.size(); ++i) {
            const Erwartet &e = fall.zeilen[i];
            EXPECT_EQ(r[i].lager, e.lager);
            EXPECT_EQ(r[i].richtung, e.richtung);
            EXPECT_NEAR(r[i].VEd, e.VEd, 1e-9);
            EXPECT_NEAR(r[i].NEd, e.NEd, 1e-9);
            EXPECT_NEAR(r[i].FE, e.FE, 0.001);
            EXPECT_NEAR(r[i].As, e.As, 0.001);
        }
    }
}
