// The two-span example of examples/brix computed by the calculation and written by the report chapters.
// Hand values: spans L1 = 5.4, L2 = 4.2 m; action 1 g = 20 kN/m, action 2 q = 10 kN/m span by span. Support
// moment under w on both spans M_B = −w(L1³ + L2³)/(8(L1 + L2)), reactions from the spans as simple beams with M_B.
#include "BerichtModell.h"
#include "BerichtRechnung.h"
#include "brix/report/Berichtsfolge.h"
#include "platform/zirev/zirev.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using brixtest::ReportRecorder;
using Zeile = std::vector<std::string>;

namespace {

// Printed to two decimals from a solver whose supports are penalty springs (2e-4 relative).
#define EXPECT_WERT(zelle, soll) EXPECT_NEAR(std::stod(zelle), (soll), 0.005 + 2e-4 * std::fabs(soll))

std::string Beispiel() {
    return brixtest::LiesDatei(std::filesystem::path(BRIX_EXAMPLES) / "zweifeldtraeger.xml");
}

// The table rows from the heading with the given text to the end of its table.
std::vector<Zeile> Tabelle(const std::string &titel) {
    std::vector<Zeile> z;
    bool drin = false;
    for (const std::string &a : ReportRecorder::Aufrufe()) {
        if (a.rfind("ABSC ", 0) == 0 && a.find(titel) != std::string::npos)
            drin = true;
        else if (drin && a == "TEND")
            break;
        else if (drin && a.rfind("TDEF ", 0) == 0)
            z.emplace_back();
        else if (drin && a.rfind("TT ", 0) == 0 && !z.empty())
            z.back().push_back(brixtest::Inhalt(a.substr(3)));
    }
    return z;
}

class BeispielTest : public ::testing::Test {
protected:
    brixtest::Arbeitsordner ordner;
    ReportRecorder recorder;
};

TEST_F(BeispielTest, InputChaptersOfTheTwoSpanExample) {
    brixtest::BerichtRechnung r(Beispiel());
    ReportRecorder::Aufrufe().clear();
    r.ausgabe.ProtQuer();
    r.ausgabe.ProtKomb();
    r.ausgabe.ProtLast();
    // 30/60: A = 1800 cm², Iy = 30·60³/12 = 540000 cm⁴ over 9.60 m.
    const auto quer = Tabelle("Querschnitt");
    ASSERT_EQ(quer.size(), 2u);
    EXPECT_EQ((Zeile{quer[1][1], quer[1][2], quer[1][3]}), (Zeile{"9.60", "1800.00", "540000.00"}));
    EXPECT_FALSE(quer[1][0].empty());

    // Ultimate limit state: g with 1.35/1.00, q with 1.50/0.00; every rule's first row carries its number.
    const auto komb = Tabelle("Kombinationsregeln");
    ASSERT_GE(komb.size(), 3u);
    EXPECT_EQ(komb[1], (Zeile{"1", "Ständige Lasten", "1", "1.35", "1.00", "1.00", "", "Tragfähigkeit"}));
    EXPECT_EQ(komb[2], (Zeile{"", "Nutzlast Wohnräume", "2", "1.50", "0.00", "1.00", "", "Tragfähigkeit"}));
    for (size_t i = 1; i < komb.size(); ++i)
        EXPECT_TRUE(komb[i][1] == "Ständige Lasten" || komb[i][1] == "Nutzlast Wohnräume") << komb[i][1];

    const auto last = Tabelle("Belastung");
    ASSERT_EQ(last.size(), 5u);
    EXPECT_EQ(last[1], (Zeile{"1", "", "Gleichlast", "[kN/m]", "z-Richtung", "20.00", "", "1 g", "0.000", "5.400",
                              "Eigengewicht und Ausbau"}));
    EXPECT_EQ(last[4],
              (Zeile{"2", "", "Gleichlast", "[kN/m]", "z-Richtung", "10.00", "", "2 q", "0.000", "4.200", "Nutzlast"}));
}

TEST_F(BeispielTest, SupportReactionsOfTheTwoSpanExample) {
    brixtest::BerichtRechnung r(Beispiel());
    ReportRecorder::Aufrufe().clear();
    r.ausgabe.ProtAufl();
    const auto z = Tabelle("Auflagerreaktionen mit charakteristischen Werten");
    // three supports: action 1, action 2 (at A and C its maximum and minimum: q on the far span lifts them),
    // maximal, minimal, maximal (Design), minimal (Design)
    ASSERT_EQ(z.size(), 1u + 7 + 6 + 7);
    const double L1 = 5.4, L2 = 4.2;
    const double mB = -(L1 * L1 * L1 + L2 * L2 * L2) / (8 * (L1 + L2)); // per kN/m on both spans
    const double a = L1 / 2 + mB / L1, c = L2 / 2 + mB / L2, b = L1 + L2 - a - c;
    EXPECT_WERT(z[1][3], 20 * a);  // 42.83
    EXPECT_WERT(z[8][3], 20 * b);  // 121.52
    EXPECT_WERT(z[14][3], 20 * c); // 27.64
    EXPECT_NEAR(20 * a, 42.83, 0.005);
    EXPECT_NEAR(20 * b, 121.52, 0.005);
    EXPECT_NEAR(20 * c, 27.64, 0.005);
    EXPECT_EQ(z[10][1], "maximal");
    EXPECT_WERT(z[10][3], 30 * b); // 182.29
    // pressure at B under g: 121.52·10 / (24 cm · 30 cm)
    EXPECT_WERT(z[8][7], 20 * b * 10 / (24.0 * 30.0));
    EXPECT_EQ(z[8][0], "\\qc B");
}

} // namespace

namespace {

// The value of a table cell as a number.
double Zahl(const std::string &s) {
    return std::stod(s);
}

// The points of the table of internal forces, "span x", each with its row of the maximum (or its one row) and,
// where the envelopes print apart, its row of the minimum after it.
std::map<std::string, std::vector<Zeile>> Kraftzeilen(const std::vector<Zeile> &tabelle) {
    std::map<std::string, std::vector<Zeile>> punkte;
    std::string punkt, feld;
    for (const Zeile &z : tabelle) {
        if (z.size() != 10 || z[0] == "Feld")
            continue;
        if (!z[1].empty()) {
            feld = z[0].empty() ? feld : z[0];
            punkt = feld + " " + z[1];
        }
        punkte[punkt].push_back(z);
    }
    return punkte;
}

// Of a point's rows, the value of column k of larger magnitude.
std::string Groesster(const std::vector<Zeile> &zeilen, size_t k) {
    std::string w = zeilen.empty() ? std::string() : zeilen.front().at(k);
    for (const Zeile &z : zeilen)
        if (std::fabs(Zahl(z.at(k))) > std::fabs(Zahl(w)))
            w = z.at(k);
    return w;
}

TEST_F(BeispielTest, InternalForcesOfTheTwoSpanExample) {
    // q = 1.35·20 + 1.5·10 = 42 kN/m on both spans: M_B = −42(5.4³ + 4.2³)/(8·9.6) = −126.63 kNm. The envelope of
    // the support point is taken about 1 mm beside the support axis: V·Δx = 137 kN · 0.001 m, so 0.2 kNm.
    brixtest::BerichtRechnung r(Beispiel());
    ReportRecorder::Aufrufe().clear();
    r.ausgabe.ProtSchnittgr();
    const auto punkte = Kraftzeilen(Tabelle("Schnittgr"));
    ASSERT_TRUE(punkte.count("1 5.40")) << "support B is listed at the end of span 1";
    const std::vector<Zeile> &b = punkte.at("1 5.40");
    ASSERT_EQ(b.size(), 2u) << "the maximum and the minimum";
    EXPECT_EQ(b[1][2], "min");
    EXPECT_NEAR(Zahl(b[1][6]), -126.63, 0.2);
    for (const Zeile &zeile : b) {
        EXPECT_EQ(zeile[4], "0.00") << "z loads only";
        EXPECT_EQ(zeile[7], "0.00");
        EXPECT_EQ(zeile[9], "0.00");
    }
    // The summary for the host agrees with the table.
    r.ausgabe.KurzInfo();
    const int hResult = ZIREV_FindFirstChild(ZIREV_GetRootElement(r.lauf.dokument.Handle()), "result");
    const std::string m = ZIREV_GetString(hResult, "message");
    const size_t p = m.find("My extremal    =");
    ASSERT_NE(p, std::string::npos) << m;
    EXPECT_NEAR(std::stod(m.substr(p + 16, 10)), -126.63, 0.2);
}

TEST_F(BeispielTest, SingleSpanHandValues) {
    // L = 5 m, g = 10 kN/m, γG = 1.35, 30/50, Ecm = 33000 N/mm²: My = 1.35·gL²/8 = 42.19 kNm at midspan,
    // |Qz| = 1.35·gL/2 = 33.75 kN at the support, wz = 5gL⁴/(384·E·I) = 0.79 mm (characteristic, I = bh³/12).
    std::string doc = Beispiel();
    const auto ersetze = [&doc](const std::string &von, const std::string &nach) {
        const size_t p = doc.find(von);
        ASSERT_NE(p, std::string::npos) << von;
        doc.replace(p, von.size(), nach);
    };
    ersetze(R"(<field length="4.2">
        <support cx="0.0" cz="-1.0" cmy="0.0" cy="-1.0" cmz="0.0" cmx="-1.0" breite="24.0" />
      </field>)",
            "");
    ersetze(R"(<field length="5.4">)", R"(<field length="5.0">)");
    const size_t a = doc.find("<lasten>"), e = doc.find("</lasten>");
    doc.replace(
        a, e - a,
        R"(<lasten><last feld="1" richtung="1" art="1" einwirkung="1" qa="10.0" qe="10.0" la="0.0" ll="5.0" Text="g" lastfallEG="0" />)");
    ersetze(R"(d="60.0")", R"(d="50.0")");
    ersetze(R"(<bewe l="9.6")", R"(<bewe l="5.0")");
    brixtest::BerichtRechnung r(doc);
    ReportRecorder::Aufrufe().clear();
    r.ausgabe.ProtSchnittgr();
    double myMax = 0.0, qz0 = 0.0, wzMax = 0.0;
    for (const auto &[punkt, zeilen] : Kraftzeilen(Tabelle("Schnittgr"))) {
        for (const Zeile &zeile : zeilen) {
            myMax = std::max(myMax, Zahl(zeile[6]));
            wzMax = std::max(wzMax, Zahl(zeile[8]));
        }
        if (punkt == "1 0.00")
            qz0 = Zahl(Groesster(zeilen, 3));
    }
    EXPECT_NEAR(myMax, 42.19, 0.01);
    EXPECT_NEAR(std::fabs(qz0), 33.75, 0.01);
    EXPECT_NEAR(wzMax, 0.79, 0.01);
}

} // namespace

namespace {

// The summary's section line of the two-span example with the given reinforcement regions.
std::string QuerschnittZeile(const std::string &bereiche) {
    std::string doc = Beispiel();
    const size_t a = doc.find("<bewe "), e = doc.find("</bewehrungsangaben>");
    doc.replace(a, e - a, bereiche);
    brixtest::BerichtRechnung r(doc);
    r.ausgabe.KurzInfo();
    const int hResult = ZIREV_FindFirstChild(ZIREV_GetRootElement(r.lauf.dokument.Handle()), "result");
    const std::string m = ZIREV_GetString(hResult, "message");
    return m.substr(0, m.find('\n'));
}

} // namespace

// Regions of different depths: the summary names each section with the regions it holds for; regions of one
// section keep the one name.
TEST_F(BeispielTest, KurzinfoNenntJedenBereich) {
    EXPECT_EQ(QuerschnittZeile(R"(<bewe l="3.0" d1="5.0" d2="5.0"/><bewe l="3.0" d1="20.0" d2="5.0"/>)"
                               R"(<bewe l="3.6" d1="5.0" d2="5.0"/>)"),
              "Querschnitt    =Rechteck 30/60,  d1/d2 =5.0/5.0 (Bereich 1, 3); Rechteck 30/60,  d1/d2 =20.0/5.0 "
              "(Bereich 2)");
    EXPECT_EQ(QuerschnittZeile(R"(<bewe l="3.0" d1="5.0" d2="5.0"/><bewe l="6.6" d1="5.0" d2="5.0"/>)"),
              "Querschnitt    =Rechteck 30/60,  d1/d2 =5.0/5.0");
}

// d1 = 20 > d2 = 10 cm on two 6 m spans under g 30 + q 20 kN/m: every row of the shear table shows the shear of
// its own point as the table of internal forces does (at B the support's ±264.30 kN), never 0.00.
TEST_F(BeispielTest, SchubtabelleZeigtDieQuerkraftIhresPunkts) {
    std::string doc = Beispiel();
    const auto ersetze = [&doc](const std::string &von, const std::string &nach) {
        for (size_t p = doc.find(von); p != std::string::npos; p = doc.find(von, p + nach.size()))
            doc.replace(p, von.size(), nach);
    };
    ersetze(R"(<field length="5.4">)", R"(<field length="6.0">)");
    ersetze(R"(<field length="4.2">)", R"(<field length="6.0">)");
    ersetze(R"(qa="20.0" qe="20.0" la="0.0" ll="5.4")", R"(qa="30.0" qe="30.0" la="0.0" ll="6.0")");
    ersetze(R"(qa="20.0" qe="20.0" la="0.0" ll="4.2")", R"(qa="30.0" qe="30.0" la="0.0" ll="6.0")");
    ersetze(R"(qa="10.0" qe="10.0" la="0.0" ll="5.4")", R"(qa="20.0" qe="20.0" la="0.0" ll="6.0")");
    ersetze(R"(qa="10.0" qe="10.0" la="0.0" ll="4.2")", R"(qa="20.0" qe="20.0" la="0.0" ll="6.0")");
    ersetze(R"(<bewe l="9.6" d1="5.0" d2="5.0")", R"(<bewe l="12.0" d1="20.0" d2="10.0")");
    brixtest::BerichtRechnung r(doc);
    ReportRecorder::Aufrufe().clear();
    r.ausgabe.ProtSchnittgr();
    std::map<std::string, std::string> kraft; // span and x → Qz of larger magnitude of the table of internal forces
    for (const auto &[punkt, zeilen] : Kraftzeilen(Tabelle("Schnittgr")))
        kraft[punkt] = Groesster(zeilen, 3);
    std::string feld;
    ReportRecorder::Aufrufe().clear();
    r.ausgabe.ProtBemess();
    int zeilen = 0;
    feld.clear();
    for (const Zeile &z : Tabelle("Schubbemessung")) {
        if (z.size() < 3 || z[1].empty() || z[1][0] == '[' || z[1] == "x")
            continue;
        feld = z[0].empty() ? feld : z[0];
        ++zeilen;
        EXPECT_NE(z[2], "0.00") << feld << " " << z[1];
        const auto k = kraft.find(feld + " " + z[1]);
        if (k != kraft.end()) {
            EXPECT_EQ(z[2], k->second) << feld << " " << z[1];
        }
    }
    EXPECT_GE(zeilen, 8);
    EXPECT_EQ(kraft["1 6.00"], "-264.30");
    EXPECT_EQ(kraft["2 0.00"], "264.30");
}
