// The plot object of the report: the beam handed to the plot engine, the system pictures and the curve element.
#include "BerichtModell.h"
#include "BerichtRechnung.h"
#include "ErgebnisFake.h"
#include "brix/report/C1StabPlot.h"
#include "platform/zirev/zirev.h"
#include "plot/PlotT.h"
#include "plot/PlotTDaten.h"

#include <gtest/gtest.h>

#include <sstream>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

// A namespace of its own: the test programs compile their sources in batches.
namespace c1_stab_plot_test {

using brixtest::BerichtModell;
using brixtest::ReportRecorder;

namespace {

// Spans of 6 m on three supports; the third support is free in z and y (no letter).
std::string System(const std::string &lasten, const std::string &auflager3 = R"(cz="-1.0" cy="-1.0")") {
    // The beam is 12 m long: the zero-length field carries the first support and the two 6 m
    // fields the others. The middle support has cz and cy at 0.0, and BeamHandedToThePlotEngine
    // expects no letter there. auflager3 replaces the cz and cy attributes of the last support,
    // while its cmy of -0.9995 is fixed. Two actions, G and Q, are declared whether or not a load
    // uses them; UnusedActionGetsNoSupportElement relies on that.
    return brixtest::Position(R"(<steu norm="EC2" nachweis="1"/>
<ausg plotSyst="1"/>
<system>
  <field length="0.0"><support cz="-1.0" cy="-1.0" cmx="-1.0" breite="24.0"/></field>
  <field length="6.0"><support cz="0.0" cy="0.0" breite="24.0"/></field>
  <field length="6.0"><support )" +
                              auflager3 + R"( cmy="-0.9995" breite="24.0"/></field>
</system>
<quer art="1" b="30.0" d="60.0"/>
<bewehrungsangaben><bewe l="12.0" d1="5.0" d2="5.0"/></bewehrungsangaben>
)" + brixtest::Material() +
                              R"(<lastUeberlagerung version="1"><einwirkungen>
  <einwirkung einw="1" indexGruppeHHHH="0" desc="G"/>
  <einwirkung einw="2" indexGruppeHHHH="1" indexKLED="1" desc="Q"/>
</einwirkungen></lastUeberlagerung>
<lasten>)" + lasten + "</lasten>");
}

std::string Last(const std::string &a) {
    return "<last " + a + "/>\n";
}

// googletest builds a new fixture for each test, so both members exist before a test body starts
// and go after it ends.
class C1StabPlotTest : public ::testing::Test {
protected:
    brixtest::Arbeitsordner ordner;
    // The tests do not use this member by name; they read and clear the record through the static
    // ReportRecorder::Aufrufe().
    ReportRecorder recorder;
};

TEST_F(C1StabPlotTest, TorsionTexts) {
    struct Fall {
        int typ;
        double q1, q2;
        std::string text;
    };
    // The type selects the text: 1 gives "mt=", 3 gives "Mt=" and 2 gives nothing. A positive
    // number has a blank where a negative one has its sign, hence "mt= 5.00" but "mt=-250.00". The
    // second value is printed when it differs and is not negligible: 20.0 beside 12.5 appears,
    // while an equal 12.5 or a small 0.05 is dropped.
    const std::vector<Fall> faelle = {
        {1, 12.5, 12.5, "mt= 12.50"},
        {1, 12.5, 0.05, "mt= 12.50"},
        {1, 12.5, 20.0, "mt= 12.50,  20.00"},
        {3, 1500.0, 0.0, "Mt= 1500.00"},
        {1, 5.0, 5.0, "mt= 5.00"},
        {1, -250.0, 0.0, "mt=-250.00"},
        {2, 5.0, 5.0, ""},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(C1StabPlot::TorsionsText(f.typ, f.q1, f.q2), f.text) << f.q1 << " " << f.q2;
}

TEST_F(C1StabPlotTest, ConstructorChecksItsArguments) {
    brixtest::BerichtRechnung r(
        System(Last(R"(feld="1" richtung="1" art="1" einwirkung="1" qa="10.0" la="0.0" ll="6.0")")));
    C1KEST *k = r.lauf.kest.get();
    C1StabInput *in = r.lauf.input.get();
    // Here pKEST is the sole bad argument; the calls that follow pass several bad ones together,
    // to fix the order of the checks.
    EXPECT_EQ(brixtest::Fehlertext([&] { C1StabPlot p(nullptr, &r.rtf, r.stab.get(), in, 1, 4.0, 0.7); }),
              "C1StabPlot::ctor() pKEST=null");
    // pRTF and pInput are both null and the kind is 0, yet the message names pRTF, so it is
    // checked ahead of the other two.
    EXPECT_EQ(brixtest::Fehlertext([&] { C1StabPlot p(k, nullptr, r.stab.get(), nullptr, 0, 4.0, 0.7); }),
              "C1StabPlot::ctor() pRTF=null");
    // With the kind still 0 the message names pInput: the input is checked before the kind, which
    // is reached last in the final call.
    EXPECT_EQ(brixtest::Fehlertext([&] { C1StabPlot p(k, &r.rtf, r.stab.get(), nullptr, 0, 4.0, 0.7); }),
              "C1StabPlot::ctor() pInput=null");
    EXPECT_EQ(brixtest::Fehlertext([&] { C1StabPlot p(k, &r.rtf, r.stab.get(), in, 0, 4.0, 0.7); }),
              "C1StabPlot::ctor() Art");
}

TEST_F(C1StabPlotTest, BeamHandedToThePlotEngine) {
    brixtest::BerichtRechnung r(
        System(Last(R"(feld="1" richtung="1" art="1" einwirkung="1" qa="10.0" la="0.0" ll="6.0")") +
               Last(R"(feld="1" richtung="1" art="1" einwirkung="2" qa="5.0" la="2.0" ll="-2.0")")));
    // This has to happen before the plot object is built, because its constructor hands the
    // supports to the plot engine; Aufl(1) below must show the -3.
    r.lauf.input->cmy[1] = -3.0; // a partial fixity as the plot engine takes it
    C1StabPlot plot(r.lauf.kest.get(), &r.rtf, r.stab.get(), r.lauf.input.get(), 1, 4.0, 0.7);
    EXPECT_EQ(plot.m_nLastXZ, 2);
    EXPECT_EQ(plot.m_nLastXY, 0) << "z loads only: no x-y picture";
    // The constructor leaves the beam in the data behind PlotT_Daten(), so the test reads it there
    // and not from the plot object.
    TraegerAnsicht &v1 = *PlotT_Daten()->Ansicht(1);
    // letters only for supports held in z or y; "A" alone holds the beam horizontally
    EXPECT_EQ(v1.Aufl(1).name, "A");
    EXPECT_EQ(v1.Aufl(1).horizontal, 1);
    EXPECT_EQ(v1.Aufl(1).rotation, 3) << "partial fixity -3";
    EXPECT_FLOAT_EQ(static_cast<float>(v1.Aufl(1).cM), -3.0f);
    EXPECT_EQ(v1.Aufl(2).name, "");
    EXPECT_EQ(v1.Aufl(2).vertikal, 0);
    EXPECT_EQ(v1.Aufl(3).name, "B");
    // The last support has cy="-1.0" like the first, but one horizontal hold is enough for the
    // beam, so this flag stays 0 here.
    EXPECT_EQ(v1.Aufl(3).horizontal, 0);
    EXPECT_EQ(v1.Aufl(3).rotation, 1) << "-0.9995 is -1 within 0.1 %";
    // length code -2 at 2.0 on a beam of 12.0: drawn over 10.0
    bool gefunden = false;
    // The position of the load in the view is not assumed: the loop tries indices 1 to 10 and
    // recognises the load by its value of 5.0. The && matters, since q1 is looked at after
    // GetTrapezLast has reported success.
    for (int i = 1; i <= 10; ++i) {
        int lf = 0, feld = 0, art = 0;
        double a = 0, b = 0, q1 = 0, q2 = 0;
        std::string text;
        if (v1.m_Lasten.GetTrapezLast(i, lf, feld, a, b, q1, q2, text, art) && std::fabs(q1 - 5.0) < 1e-6) {
            EXPECT_NEAR(a, 2.0, 1e-6);
            EXPECT_NEAR(b, 10.0, 1e-5);
            gefunden = true;
        }
    }
    // Without this check the test would pass even if no load of 5.0 had been handed over, as the
    // expectations in the loop would not run.
    EXPECT_TRUE(gefunden);
}

TEST_F(C1StabPlotTest, LoadsInYAndOfNoDirection) {
    brixtest::BerichtRechnung r(
        System(Last(R"(feld="1" richtung="1" art="1" einwirkung="1" qa="10.0" la="0.0" ll="6.0")") +
               Last(R"(feld="2" richtung="2" art="1" einwirkung="2" qa="4.0" la="0.0" ll="6.0")") +
               Last(R"(feld="2" richtung="3" art="1" einwirkung="2" qa="2.0" la="0.0" ll="6.0")")));
    // The loads have the directions 1, 2 and 3. Directions 1 and 3 count for the x-z picture and
    // direction 2 for the x-y picture, which gives 2 and 1.
    C1StabPlot plot(r.lauf.kest.get(), &r.rtf, r.stab.get(), r.lauf.input.get(), 1, 4.0, 0.7);
    EXPECT_EQ(plot.m_nLastXZ, 2) << "the torsional load is drawn in the x-z view";
    EXPECT_EQ(plot.m_nLastXY, 1);
}

TEST_F(C1StabPlotTest, EnlargedPrint) {
    brixtest::BerichtRechnung r(
        System(Last(R"(feld="1" richtung="1" art="1" einwirkung="1" qa="10.0" la="0.0" ll="6.0")")));
    // The switch must be set before the constructor runs, which copies it to m_bGrossDruck and
    // sets the text size and line width of the plot data.
    r.lauf.kest->m_bPlotGross = 1;
    C1StabPlot plot(r.lauf.kest.get(), &r.rtf, r.stab.get(), r.lauf.input.get(), 1, 4.0, 0.7);
    EXPECT_EQ(plot.m_bGrossDruck, 1);
    EXPECT_DOUBLE_EQ(PlotT_Daten()->m_TextSize, static_cast<double>(6.0f));
    // 1.05 has no exact binary form, so the float 1.05f widened to double differs from the double
    // 1.05. The cast states the value that went through a float; a plain 1.05 would fail the
    // comparison.
    EXPECT_DOUBLE_EQ(PlotT_Daten()->m_LineWidth, static_cast<double>(1.05f));
    EXPECT_EQ(PlotT_Daten()->m_SizeMode, 1);
}

TEST_F(C1StabPlotTest, SystemPictureGoesIntoTheReport) {
    brixtest::BerichtRechnung r(
        System(Last(R"(feld="1" richtung="1" art="1" einwirkung="1" qa="10.0" la="0.0" ll="6.0")")));
    C1StabPlot plot(r.lauf.kest.get(), &r.rtf, r.stab.get(), r.lauf.input.get(), 1, 4.0, 0.7);
    // Cleared after the setup, so that the size of 1 below counts calls made by PlotSyst alone.
    ReportRecorder::Aufrufe().clear();
    EXPECT_EQ(plot.PlotSyst(1, "", "", 160.0, 0.0, 0, 0), 1);
    ASSERT_EQ(ReportRecorder::Aufrufe().size(), 1u);
    // rfind with start position 0 can match at the beginning only, which makes it a prefix test;
    // the other tests here use it the same way.
    EXPECT_EQ(ReportRecorder::Aufrufe()[0].rfind("EMF ", 0), 0u) << ReportRecorder::Aufrufe()[0];
}

TEST_F(C1StabPlotTest, CurveElementAndDiagram) {
    brixtest::BerichtRechnung r(
        System(Last(R"(feld="1" richtung="1" art="1" einwirkung="1" qa="10.0" la="0.0" ll="6.0")")));
    C1StabPlot plot(r.lauf.kest.get(), &r.rtf, r.stab.get(), r.lauf.input.get(), 1, 4.0, 0.7);
    const int hRoot = ZIREV_GetRootElement(r.lauf.dokument.Handle());
    ZustandsLinie leer;
    // A line without points is not drawn: the return value is 0, as it is for the nearly zero line
    // that follows.
    EXPECT_EQ(plot.PlotZxRtf(1, hRoot, leer, 1, "", 0, 0, 0, 0), 0);
    ZustandsLinie klein;
    // Values of ±0.0005 count as zero. The line has two points and still yields 0 and no report
    // call, so a curve without visible content leaves neither caption nor picture.
    klein.SetPunkt(0, 0.0, 0.0005);
    klein.SetPunkt(1, 6.0, -0.0005);
    ReportRecorder::Aufrufe().clear();
    EXPECT_EQ(plot.PlotZxRtf(1, hRoot, klein, 1, "", 0, 0, 0, 0), 0);
    EXPECT_TRUE(ReportRecorder::Aufrufe().empty());

    ZustandsLinie my;
    my.SetPunkt(0, 0.0, 0.0);
    my.SetPunkt(1, 3.0, 45.0);
    my.SetPunkt(2, 6.0, -60.25);
    EXPECT_EQ(plot.PlotZxRtf(1, hRoot, my, 1, "", 0, 0, 0, 0), 1);
    const auto &a = ReportRecorder::Aufrufe();
    // An ASSERT, because a[0] and a[1] are read next and a shorter list would be indexed out of
    // range.
    ASSERT_GE(a.size(), 2u);
    // the caption names the values the diagram labels: its maximum 45.00 and minimum −60.25
    EXPECT_EQ(a[0], "ABSC 0 \\b Momentenverlauf My [kNm]\\b0 : 45.00; -60.25");
    EXPECT_EQ(a[1].rfind("EMF ", 0), 0u);
    // The title "My " ends in a blank, so the element name has to pass through
    // ZIREV_MakeValidElementName for the search; the "title" attribute keeps the blank.
    const std::string name = ZIREV_MakeValidElementName("My ");
    const int h = ZIREV_FindFirstChild(hRoot, name.c_str());
    ASSERT_NE(h, 0);
    EXPECT_STREQ(ZIREV_GetString(h, "title"), "My ");
    EXPECT_STREQ(ZIREV_GetString(h, "unit"), "kNm");
    // dataLength counts points, not numbers or bytes: 3 points of (x, value) are 6 floats or 24
    // bytes.
    EXPECT_EQ(ZIREV_GetInt(h, "dataLength"), 3);
    float daten[6] = {};
    // The length is asserted before the copy because the buffer holds exactly six floats.
    ASSERT_EQ(ZIREV_GetBinDataLength(h, "data"), static_cast<int>(sizeof daten));
    ZIREV_GetBinDataN(h, "data", daten, sizeof daten);
    // Index 4 is the x of the third point and index 5 its value. Exact comparison is possible as
    // 6.0 and -60.25 are both representable in a float.
    EXPECT_EQ(daten[4], 6.0f);
    EXPECT_EQ(daten[5], -60.25f);
    // A second curve of the kind replaces the first; without a parent no element is made.
    EXPECT_EQ(plot.PlotZxRtf(0, hRoot, my, 1, "", 0, 0, 0, 0), 1);
    int n = 0;
    // Counts the siblings of the same name; had the second curve been appended, the result would
    // be 2.
    for (int k = ZIREV_FindFirstChild(hRoot, name.c_str()); k; k = ZIREV_FindNextChild(k, name.c_str()))
        ++n;
    EXPECT_EQ(n, 1);
}

TEST_F(C1StabPlotTest, LoadCaseParagraphs) {
    brixtest::BerichtRechnung r(
        System(Last(R"(feld="1" richtung="1" art="1" einwirkung="1" qa="10.0" la="0.0" ll="6.0")") +
               Last(R"(feld="2" richtung="1" art="1" einwirkung="2" qa="4.0" la="0.0" ll="6.0")")));
    C1StabPlot plot(r.lauf.kest.get(), &r.rtf, r.stab.get(), r.lauf.input.get(), 1, 4.0, 0.7);
    ReportRecorder::Aufrufe().clear();
    EXPECT_EQ(plot.GetLastfallText(), 1);
    // Each paragraph comes back as a leading number, a blank and its text, so the empty closing
    // paragraph reads "0 " below.
    const auto a = brixtest::Absaetze();
    ASSERT_GE(a.size(), 2u);
    EXPECT_EQ(a.front(), "0 Lastfall 1 gehört zur Einwirkung 1");
    // Searched for and not indexed, because the test does not fix what stands between the first
    // and the last paragraph.
    EXPECT_NE(std::find(a.begin(), a.end(), "0 Lastfall 2 gehört zur Einwirkung 2 und wirkt im Feld 2"), a.end());
    EXPECT_EQ(a.back(), "0 ");
}

} // namespace

namespace {

// ---- support reactions in the document ----

std::string Beispiel() {
    return brixtest::LiesDatei(std::filesystem::path(BRIX_EXAMPLES) / "zweifeldtraeger.xml");
}

// The (x, min, max) records of root/result/Auflager/Einw[n]/name.
std::vector<float> Auflagerdaten(int hDoc, int n, const char *name, std::string *titel = nullptr) {
    const int hAufl = ZIREV_FindFirstChild(ZIREV_FindFirstChild(ZIREV_GetRootElement(hDoc), "result"), "Auflager");
    // n counts from 1. The loop stops as soon as there is no further sibling, so an n beyond the
    // last "Einw" ends with handle 0 and an empty title.
    int hEinw = ZIREV_FindFirstChild(hAufl, "Einw");
    for (int i = 1; i < n && hEinw; ++i)
        hEinw = ZIREV_FindNextChild(hEinw, "Einw");
    if (titel)
        *titel = hEinw && ZIREV_GetString(hEinw, "title") ? ZIREV_GetString(hEinw, "title") : "";
    const int h = ZIREV_FindFirstChild(hEinw, name);
    // max(0, …) comes before the cast: a negative length converted to size_t would ask for a huge
    // vector.
    std::vector<float> d(static_cast<size_t>(std::max(0, ZIREV_GetBinDataLength(h, "data"))) / sizeof(float));
    if (!d.empty())
        ZIREV_GetBinDataN(h, "data", d.data(), static_cast<int32_t>(d.size() * sizeof(float)));
    return d;
}

TEST_F(C1StabPlotTest, SupportReactionsOfTheExampleInTheDocument) {
    // A, B, C under g = 20 kN/m: 42.83, 121.52, 27.64 kN (M_B = −g(L1³ + L2³)/(8(L1 + L2)), spans as simple beams).
    brixtest::BerichtRechnung r(Beispiel());
    C1StabPlot plot(r.lauf.kest.get(), &r.rtf, r.stab.get(), r.lauf.input.get(), 1, 4.0, 0.7);
    ASSERT_EQ(plot.XmlAuflager(), 1);
    const int hDoc = r.lauf.dokument.Handle();
    std::string titel;
    const auto az = Auflagerdaten(hDoc, 1, "Az", &titel);
    EXPECT_EQ(titel, "Ständige Lasten");
    // Three supports with three floats each; the loop below reads the record of support k at 3k,
    // 3k + 1 and 3k + 2.
    ASSERT_EQ(az.size(), 9u) << "three supports, 36 bytes";
    // The values follow from the spans 5.4 m and 4.2 m. M_B = -20·(157.46 + 74.09)/(8·9.6) = -60.3
    // kNm, so A = 54 - 60.3/5.4 = 42.83 and C = 42 - 60.3/4.2 = 27.64. B takes the rest of 20·9.6
    // = 192 kN, which is 121.52.
    const float x[] = {0.0f, 5.4f, 9.6f}, g[] = {42.83f, 121.52f, 27.64f};
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(az[3 * k], x[k]);
        EXPECT_NEAR(az[3 * k + 1], g[k], 0.01) << "a permanent action's minimum is its value";
        EXPECT_NEAR(az[3 * k + 2], g[k], 0.01);
    }
    // The element of the extreme values stands behind those of the actions, here in third place
    // after two actions.
    Auflagerdaten(hDoc, 3, "Az", &titel);
    EXPECT_EQ(titel, "extremal");
    const auto hAz = ZIREV_FindFirstChild(
        ZIREV_FindFirstChild(
            ZIREV_FindFirstChild(ZIREV_FindFirstChild(ZIREV_GetRootElement(hDoc), "result"), "Auflager"), "Einw"),
        "Az");
    EXPECT_EQ(ZIREV_GetInt(hAz, "type"), 3);
    EXPECT_EQ(ZIREV_GetInt(hAz, "dataLength"), 3);
    EXPECT_STREQ(ZIREV_GetString(hAz, "unit"), "kN");
    // extremal at B: 121.52 + 60.76 = 182.29 kN
    EXPECT_NEAR(Auflagerdaten(hDoc, 3, "Az")[5], 182.29f, 0.02);
    // a second call replaces the element
    plot.XmlAuflager();
    int n = 0;
    for (int h = ZIREV_FindFirstChild(ZIREV_FindFirstChild(ZIREV_GetRootElement(hDoc), "result"), "Auflager"); h;
         h = ZIREV_FindNextChild(h, "Auflager"))
        ++n;
    EXPECT_EQ(n, 1);
}

TEST_F(C1StabPlotTest, UnusedActionGetsNoSupportElement) {
    brixtest::BerichtRechnung r(
        System(Last(R"(feld="1" richtung="1" art="1" einwirkung="1" qa="10.0" la="0.0" ll="6.0")")));
    C1StabPlot plot(r.lauf.kest.get(), &r.rtf, r.stab.get(), r.lauf.input.get(), 1, 4.0, 0.7);
    ASSERT_EQ(plot.XmlAuflager(), 1);
    std::string titel;
    Auflagerdaten(r.lauf.dokument.Handle(), 1, "Az", &titel);
    EXPECT_EQ(titel, "G");
    // System() declares two actions, but the single load belongs to the first. The second gets no
    // element, so the extreme values move up to place 2.
    Auflagerdaten(r.lauf.dokument.Handle(), 2, "Az", &titel);
    EXPECT_EQ(titel, "extremal");
    // The switch is read when XmlAuflager is called, not at construction: the same plot object
    // that returned 1 above now returns 0.
    r.lauf.kest->m_bHostKanal = 0;
    EXPECT_EQ(plot.XmlAuflager(), 0);
}

} // namespace

namespace {

// ---- result curves ----

int Extremals(int hDoc) {
    // The result is 0 as long as no curve has created the group, which the tests use to show that
    // nothing was written.
    return ZIREV_FindFirstChild(ZIREV_FindFirstChild(ZIREV_GetRootElement(hDoc), "result"), "Extremals");
}

std::vector<float> Daten(int h) {
    std::vector<float> d(static_cast<size_t>(std::max(0, ZIREV_GetBinDataLength(h, "data"))) / sizeof(float));
    if (!d.empty())
        ZIREV_GetBinDataN(h, "data", d.data(), static_cast<int32_t>(d.size() * sizeof(float)));
    return d;
}

// Two spans of 6 m with the closed-form envelope of w = 13.5 (max) and 10 kN/m (min) on both: at B
// M = −wL²/8, in span 1 M(x) = w(3Lx/8 − x²/2); reinforcement and deflections made up per point.
brixtest::ErgebnisFake Kurven() {
    brixtest::ErgebnisFake e;
    const double L = 6.0;
    // Nine points from 0 to 12 m. The added 1e-9 keeps the end point in the list should the summed
    // step ever be slightly off.
    for (double x = 0.0; x <= 2 * L + 1e-9; x += 1.5) {
        ErgebnisOrt o;
        o.x = x;
        o.feld = x <= L ? 1 : 2;
        // The second span mirrors the first, so s is the distance from the nearer end of the beam:
        // x = 7.5 gives s = 4.5, and the support at x = 6 gives s = 6 in span 1.
        const double s = x <= L ? x : 2 * L - x;
        // At s = 1.5 this is 13.5·(3.375 - 1.125) = 30.375 kNm, at the support 13.5·(13.5 - 18) =
        // -60.75. Max and Min here mean the larger and the smaller load, so at the support the Max
        // state holds the more negative moment.
        o.ZustandEMax.My = 13.5 * (3 * L * s / 8 - s * s / 2);
        o.ZustandEMin.My = 10.0 * (3 * L * s / 8 - s * s / 2);
        o.ZustandEMax.Mx = 2.0;
        o.ZustandEMin.Mx = -2.0;
        // Max holds the negative and Min the positive start value, as in an envelope that no load
        // has touched. EnvelopeCurvesOfAZOnlyBeam expects no "Mz" element from this.
        o.ZustandEMax.Mz = -brixtest::kStartwert;
        o.ZustandEMin.Mz = brixtest::kStartwert;
        o.VerformungMax.dz = 0.002;
        o.VerformungMin.dz = -0.001;
        // The total grows with x while Asu + Aso stays at 5.0. A test can thus tell which of them
        // a curve shows: at x = 1.5 the total is 6.5.
        o.Bewe.AsGes = 5.0 + x;
        o.Bewe.Asu = 3.0;
        o.Bewe.Aso = 2.0;
        e.orte.push_back(o);
    }
    return e;
}

// Runs the curve functions on the made-up results of Kurven() instead of a calculation; trag
// supplies the <trag> element that opens or closes the kinds of curve.
struct KurvenLauf {
    explicit KurvenLauf(const std::string &trag)
        : b(R"(<steu norm="EC2" nachweis="1"/><ausg/>
<system>
  <field length="0.0"><support cz="-1.0" cy="-1.0" breite="24.0"/></field>
  <field length="6.0"><support cz="-1.0" cy="-1.0" breite="24.0"/></field>
  <field length="6.0"><support cz="-1.0" cy="-1.0" breite="24.0"/></field>
</system>
<quer art="1" b="30.0" d="60.0"/>
<lasten><last feld="1" richtung="1" art="1" einwirkung="1" qa="10.0" la="0.0" ll="-1.0"/></lasten>
)" + brixtest::Material() +
            trag),
          ergebnis(Kurven()), plot(b.lauf.kest.get(), &b.rtf, nullptr, b.lauf.input.get(), 1, 4.0, 0.7) {
        // The results must be attached before FillKurven, which builds the lines from them. The
        // pointer refers to a member of this struct, so an object of it must stay where it was
        // built.
        plot.m_pErgebnis = &ergebnis;
        plot.FillKurven();
    }
    int Element(const char *name) { return ZIREV_FindFirstChild(Extremals(b.lauf.dokument.Handle()), name); }
    // Members are built in the order of declaration: plot takes pointers into b and therefore has
    // to come after it. Destruction runs in reverse, so plot goes first.
    BerichtModell b;
    brixtest::ErgebnisFake ergebnis;
    C1StabPlot plot;
};

TEST_F(C1StabPlotTest, EnvelopeCurvesOfAZOnlyBeam) {
    KurvenLauf k(R"(<trag nur1achsig="0" umlagerungY="0" mindestM="0"/>)");
    // The return value is 1 for the y kinds as well, although they write no element; it does not
    // tell whether a curve was stored.
    for (int art : {1, 2, 3, 4, 5, 6})
        EXPECT_EQ(k.plot.PlotZx(art, 0, 1, "", "", 160, 70, 0, 0, 0, 1), 1);
    // z loads only: the y curves hold zeros and write no element
    for (const char *name : {"Mz", "Qy", "wy"})
        EXPECT_EQ(k.Element(name), 0) << name;
    const int my = k.Element("My");
    ASSERT_NE(my, 0);
    EXPECT_EQ(ZIREV_GetInt(my, "type"), 2);
    EXPECT_EQ(ZIREV_GetInt(my, "dataLength"), 9);
    // An envelope is stored as three floats per point, 27 for 9 points; the fifth point therefore
    // starts at index 12.
    const auto d = Daten(my);
    ASSERT_EQ(d.size(), 27u);
    // at B (x = 6.0, the fifth point): (x, smallest, largest) = (6, −10·36/8, −13.5·36/8)
    EXPECT_FLOAT_EQ(d[12], 6.0f);
    EXPECT_NEAR(d[13], -45.0f, 1e-4);
    EXPECT_NEAR(d[14], -60.75f, 1e-4);
    const auto wz = Daten(k.Element("wz"));
    ASSERT_EQ(wz.size(), 27u);
    // The made-up deflections are -0.001 and 0.002, so the curve scales them by 1000 on the way
    // into the document.
    EXPECT_NEAR(wz[1], -1.0f, 1e-5) << "deflections in mm";
    EXPECT_NEAR(wz[2], 2.0f, 1e-5);
    EXPECT_NE(Extremals(k.b.lauf.dokument.Handle()), 0);
}

TEST_F(C1StabPlotTest, GatedKindsAndTheReinforcementCurve) {
    {
        // With nur1achsig at 1 and mindestM at 0 the kinds 11 to 16 are closed. They return 0 and
        // do not even create the "Extremals" group.
        KurvenLauf k(R"(<trag nur1achsig="1" umlagerungY="0" umlagerungZ="0" mindestM="0"/>)");
        for (int art : {11, 12, 13, 14, 15, 16})
            EXPECT_EQ(k.plot.PlotZx(art, 0, 1, "", "", 160, 70, 0, 0, 0, 1), 0) << art;
        EXPECT_EQ(Extremals(k.b.lauf.dokument.Handle()), 0);
        // Uniaxial as biaxial: the steel to place, the table's As,ges (not the bending design's bottom and top
        // steel, which leave out torsion, minimum and assembly steel); "default" 1, unit with its blank.
        EXPECT_EQ(k.plot.PlotZx(7, 0, 1, "", "", 160, 70, 0, 0, 0, 1), 1);
        const int h = k.Element("Biegebemessung");
        ASSERT_NE(h, 0);
        EXPECT_EQ(ZIREV_GetInt(h, "type"), 0);
        EXPECT_EQ(ZIREV_GetInt(h, "default"), 1);
        EXPECT_STREQ(ZIREV_GetString(h, "unit"), "cm² ");
        const auto d = Daten(h);
        ASSERT_EQ(d.size(), 18u);
        EXPECT_FLOAT_EQ(d[1], 5.0f);
        // This curve has one value per point, so 18 floats for 9 points, and index 3 is the value
        // of the second. 5.0 + 1.5 = 6.5 is the total; bottom plus top steel would give 5.0.
        EXPECT_FLOAT_EQ(d[3], 6.5f) << "total reinforcement at x = 1.5";
        // A second argument of 20 raises an exception for kind 1, where EnvelopeCurvesOfAZOnlyBeam
        // passes 0 and gets 1.
        EXPECT_THROW(k.plot.PlotZx(1, 20, 1, "", "", 160, 70, 0, 0, 0, 1), C1Exception);
    }
    // The block above has ended, so the first run and its plot object are gone before this one is
    // set up with mindestM at 1.
    KurvenLauf k(R"(<trag nur1achsig="0" mindestM="1"/>)");
    EXPECT_EQ(k.plot.PlotZx(7, 0, 1, "", "", 160, 70, 0, 0, 0, 1), 1);
    const int h = k.Element("Biegebemessung");
    EXPECT_EQ(ZIREV_GetInt(h, "type"), 0);
    const auto d = Daten(h);
    ASSERT_EQ(d.size(), 18u);
    EXPECT_FLOAT_EQ(d[3], 6.5f) << "total reinforcement at x = 1.5";
    // no post-run list: the minimum-moment curve is written with no point
    EXPECT_EQ(k.plot.PlotZx(13, 0, 1, "", "", 160, 70, 0, 0, 0, 1), 1);
    EXPECT_EQ(ZIREV_GetInt(k.Element("MMy"), "dataLength"), 0);
}

TEST_F(C1StabPlotTest, DeflectionIn3DAndReplacedCurves) {
    KurvenLauf k(R"(<trag nur1achsig="0"/>)");
    EXPECT_EQ(k.plot.PlotZx(10, 0, 1, "", "", 160, 70, 0, 0, 0, 1), 1);
    const auto d = Daten(k.Element("Verformung"));
    // Seven floats per point here; the second point starts at index 7, with wy at index 9 and wz
    // at index 10.
    ASSERT_EQ(d.size(), 9u * 7u);
    // (x, 0, wy, wz, 0, 0, 0); wz the larger by value of 2 and −1 mm
    EXPECT_FLOAT_EQ(d[7], 1.5f);
    EXPECT_FLOAT_EQ(d[10], 2.0f);
    EXPECT_FLOAT_EQ(d[9], 0.0f);
    // a second "Mx" replaces the first; the refilled lines hold no stale extremes
    k.plot.PlotZx(0, 0, 2, "", "", 160, 70, 0, 0, 0, 1);
    // The plot keeps pointing at the same result object, so shortening its list is enough; the
    // lines change with the next FillKurven.
    k.ergebnis.orte.resize(2);
    k.plot.FillKurven();
    // Two points and not nine: FillKurven starts each line afresh, otherwise the seven old points
    // would remain behind the new ones.
    EXPECT_EQ(k.plot.m_ZMyMax.m_n, 2);
    k.plot.PlotZx(0, 0, 2, "", "", 160, 70, 0, 0, 0, 1);
    int n = 0;
    for (int h = k.Element("Mx"); h; h = ZIREV_FindNextChild(h, "Mx"))
        ++n;
    EXPECT_EQ(n, 1);
    EXPECT_EQ(ZIREV_GetInt(k.Element("Mx"), "dataLength"), 2);
}

TEST_F(C1StabPlotTest, DiagramIntoTheReport) {
    KurvenLauf k(R"(<trag nur1achsig="0"/>)");
    ReportRecorder::Aufrufe().clear();
    EXPECT_EQ(k.plot.PlotZx(1, 0, 1, "", "", 160, 70, 1, 0, 0, 1), 1);
    ASSERT_EQ(ReportRecorder::Aufrufe().size(), 1u);
    EXPECT_EQ(ReportRecorder::Aufrufe()[0].rfind("EMF ", 0), 0u);
    // The size passed as 160 by 70 arrives in the recorded picture call as 16 by 7, a tenth of it.
    EXPECT_NE(ReportRecorder::Aufrufe()[0].find(" 16 7"), std::string::npos) << ReportRecorder::Aufrufe()[0];
}

} // namespace

namespace {

// ---- combination state lines ----

int Gruppe(int hDoc, const char *name) {
    return ZIREV_FindFirstChild(ZIREV_FindFirstChild(ZIREV_GetRootElement(hDoc), "result"), name);
}

int Kinder(int h) {
    int n = 0;
    // The test of h makes a missing group count as 0 children instead of asking for the children
    // of handle 0.
    for (int k = h ? ZIREV_GetFirstChild(h) : 0; k; k = ZIREV_GetNextChild(k))
        ++n;
    return n;
}

// Sets the three output switches on a finished calculation, then writes the combinations once. The
// order in the constructor matters: switches before the plot object, clearing of the record right
// before XmlKombinationen, so that the tests see the output of that call alone.
struct KombinationsLauf {
    KombinationsLauf(int relevant, int alleRtf, int alleXml, const std::string &dokument = Beispiel()) : r(dokument) {
        AusgSchalter &s = r.lauf.input->m_Ausg;
        s.plotZustandRelevant = relevant;
        s.plotZustandAlleRTF = alleRtf;
        s.plotZustandAlleXML = alleXml;
        plot = std::make_unique<C1StabPlot>(r.lauf.kest.get(), &r.rtf, r.stab.get(), r.lauf.input.get(), 1, 4.0, 0.7);
        ReportRecorder::Aufrufe().clear();
        ergebnis = plot->XmlKombinationen();
    }
    int Dok() const { return r.lauf.dokument.Handle(); }
    brixtest::BerichtRechnung r;
    // A pointer, because the plot object is created in the constructor body after the switches are
    // set. It is declared after r and so is destroyed before the objects it refers to.
    std::unique_ptr<C1StabPlot> plot;
    int ergebnis = 0;
};

TEST_F(C1StabPlotTest, GoverningCombinationWithoutSwitches) {
    KombinationsLauf k(0, 0, 0);
    ASSERT_EQ(k.ergebnis, 1) << "the example's calculation caches state lines";
    EXPECT_TRUE(ReportRecorder::Aufrufe().empty()) << "no report output";
    const int relevant = Gruppe(k.Dok(), "relevant");
    ASSERT_NE(relevant, 0);
    EXPECT_EQ(Kinder(relevant), 1);
    const int komb = ZIREV_GetFirstChild(relevant);
    EXPECT_EQ(std::string(ZIREV_GetString(komb, "title")).rfind("Kombination ", 0), 0u);
    EXPECT_NE(ZIREV_FindFirstChild(komb, ZIREV_MakeValidElementName("My ")), 0);
    // The governing combination is written even with all switches at 0; the group with all
    // combinations is not.
    EXPECT_EQ(Gruppe(k.Dok(), "Kombinationen"), 0);
}

TEST_F(C1StabPlotTest, EveryCombinationIntoTheReportOnly) {
    KombinationsLauf k(0, 1, 0);
    const auto a = brixtest::Absaetze();
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a.front(), "2 Zustandslinien kombinationsweise");
    EXPECT_NE(std::find_if(a.begin(), a.end(), [](const std::string &s) { return s.rfind("3 Kombination: ", 0) == 0; }),
              a.end());
    EXPECT_NE(std::find_if(ReportRecorder::Aufrufe().begin(), ReportRecorder::Aufrufe().end(),
                           [](const std::string &s) { return s.rfind("EMF ", 0) == 0; }),
              ReportRecorder::Aufrufe().end());
    // The switch for the report has no effect on the document: curves were drawn, but no group was
    // created.
    EXPECT_EQ(Gruppe(k.Dok(), "Kombinationen"), 0);
}

TEST_F(C1StabPlotTest, ReinforcementOnlyOnPagesOfUltimateCombinations) {
    // Each combination's page shows that combination's values: reinforcement exists only for the ultimate and
    // accidental ones, so a serviceability page has no reinforcement curve.
    KombinationsLauf k(0, 1, 0);
    const auto a = brixtest::Absaetze();
    const C1Komb &komb = k.r.zadi->m_Komb;
    int nr = 0, mitBewehrung = 0, ohne = 0;
    for (const std::string &p : a) {
        if (p.rfind("3 Kombination: ", 0) == 0) {
            // "3 Kombination: " has 15 characters, so atoi starts at the number and stops at the
            // blank behind it. The paragraphs that follow belong to this number until the next
            // heading.
            nr = std::atoi(p.c_str() + 15);
            continue;
        }
        // nr is still 0 before the first heading, so paragraphs of the chapter's opening are
        // passed over.
        if (nr < 1 || p.find("bewehrung") == std::string::npos)
            continue;
        // Combinations are numbered from 1 and the number is used directly as index; at() turns a
        // wrongly read number into an exception.
        const int art = komb.m_Kombination.at(static_cast<size_t>(nr)).Art;
        EXPECT_TRUE(art == 1 || art == 2) << nr << ": " << p;
        ++mitBewehrung;
    }
    // Counts the kinds above 2. Without such combinations in the example the check above could not
    // fail and would prove nothing.
    for (int i = 1; i <= komb.mKombAnz; ++i)
        ohne += komb.m_Kombination.at(static_cast<size_t>(i)).Art > 2 ? 1 : 0;
    EXPECT_GT(mitBewehrung, 0) << "ultimate pages keep their reinforcement";
    EXPECT_GT(ohne, 0) << "the example has serviceability combinations";
}

TEST_F(C1StabPlotTest, ReinforcementCaptionSaysItsMomentsAreThoseBeforeRedistribution) {
    // A combination's page designs with that combination's own moments; with redistribution the design tables
    // print the design after it, so the caption of the flexural steel says which one it draws.
    const struct {
        bool umlagerungY, umlagerungZ, vermerk;
    } faelle[] = {{false, false, false}, {true, false, true}, {false, true, true}};
    // Redistribution in either direction is enough for the remark; the first case, with neither,
    // must be free of it.
    for (const auto &f : faelle) {
        SCOPED_TRACE(std::to_string(f.umlagerungY) + std::to_string(f.umlagerungZ));
        brixtest::BerichtRechnung r(Beispiel());
        r.lauf.input->umlagerungY = f.umlagerungY;
        r.lauf.input->umlagerungZ = f.umlagerungZ;
        r.lauf.input->m_Ausg.plotZustandAlleRTF = 1;
        C1StabPlot plot(r.lauf.kest.get(), &r.rtf, r.stab.get(), r.lauf.input.get(), 1, 4.0, 0.7);
        ReportRecorder::Aufrufe().clear();
        ASSERT_EQ(plot.XmlKombinationen(), 1);
        int biege = 0, vermerkt = 0;
        for (const std::string &p : brixtest::Absaetze()) {
            if (p.find("Biegebewehrung") == std::string::npos)
                continue;
            ++biege;
            vermerkt += p.find(", bemessen mit den Momenten vor der Umlagerung") != std::string::npos ? 1 : 0;
        }
        EXPECT_GT(biege, 0);
        // All or none: with redistribution each caption of flexural steel has the remark, without
        // it not one has.
        EXPECT_EQ(vermerkt, f.vermerk ? biege : 0);
    }
}

TEST_F(C1StabPlotTest, EveryCombinationInTheOrderOfItsNumberThenItsStateText) {
    // The chapter and the document list each stored combination state once: by combination number and, within one
    // number, by state text, '0' before '1' load case by load case.
    KombinationsLauf k(0, 1, 1);
    const C1ZadiX &m = *k.r.zadi;
    std::vector<std::pair<int, std::string>> soll;
    for (const auto &[key, daten] : m.ZustandsL())
        soll.emplace_back(key.k1, key.text);
    // Pairs compare by number first and by text second, and '0' sorts before '1', which is the
    // required order. The expectation is sorted here, so it does not depend on the order in which
    // ZustandsL() is stored.
    std::sort(soll.begin(), soll.end());
    std::vector<std::string> absaetze, titel;
    for (const std::string &a : brixtest::Absaetze())
        if (a.rfind("3 Kombination: ", 0) == 0)
            absaetze.push_back(a);
    for (int h = ZIREV_GetFirstChild(Gruppe(k.Dok(), "Kombinationen")); h; h = ZIREV_GetNextChild(h))
        titel.emplace_back(ZIREV_GetString(h, "title"));
    // Equal counts show that no state is missing or listed twice, and they make the indexing by i
    // below valid.
    ASSERT_EQ(absaetze.size(), soll.size());
    ASSERT_EQ(titel.size(), soll.size());
    int mehrere = 0;
    for (size_t i = 0; i < soll.size(); ++i) {
        const auto &[nr, text] = soll[i];
        const std::string zustand = m.m_Komb.GetKombText(nr, text, k.r.lauf.kest.get(), "Brix4", true);
        EXPECT_EQ(absaetze[i], "3 Kombination: " + std::to_string(nr) + " " + zustand) << i;
        EXPECT_EQ(titel[i].rfind("Kombination " + std::to_string(nr) + " ", 0), 0u) << i << ": " << titel[i];
        // Counts neighbours with the same number. If there were none, the order by state text
        // would not have been tested at all.
        mehrere += i > 0 && soll[i - 1].first == nr ? 1 : 0;
    }
    EXPECT_GT(mehrere, 0) << "the example has combinations with several states";
}

TEST_F(C1StabPlotTest, CombinationCurvesRunAlongTheBeam) {
    // Redistribution adds design points at the span peaks after the others: each curve of each combination still
    // runs in x order, or its diagram draws back and labels one peak twice.
    KombinationsLauf k(1, 1, 1,
                       brixtest::LiesDatei(std::filesystem::path(BRIX_EXAMPLES) / "zweifeldtraeger_gedreht.xml"));
    ASSERT_EQ(k.ergebnis, 1);
    int kurven = 0;
    for (const char *gruppe : {"relevant", "Kombinationen"})
        for (int h = ZIREV_GetFirstChild(Gruppe(k.Dok(), gruppe)); h; h = ZIREV_GetNextChild(h))
            for (int c = ZIREV_GetFirstChild(h); c; c = ZIREV_GetNextChild(c)) {
                const std::vector<float> d = Daten(c);
                const int n = ZIREV_GetInt(c, "dataLength");
                // Curves with fewer than two points have no order to check, and leaving them out
                // also prevents a division by zero in the next step.
                if (d.empty() || n < 2)
                    continue;
                // The number of floats per point is derived and not assumed: 6 floats for 3 points
                // give 2. Index i then always stands on an x.
                const size_t schritt = d.size() / static_cast<size_t>(n);
                // Equal neighbours are accepted, since a support can have two points at the same
                // x, one for each side.
                for (size_t i = schritt; i < d.size(); i += schritt)
                    ASSERT_LE(d[i - schritt], d[i])
                        << ZIREV_GetString(h, "title") << " " << ZIREV_GetString(c, "title");
                ++kurven;
            }
    // Makes sure the loops really met curves; with empty groups the test would otherwise pass
    // unchecked.
    EXPECT_GT(kurven, 10);
}

TEST_F(C1StabPlotTest, CombinationElementsOnlyForTheSwitchOne) {
    {
        // The value 2 does not count as switched on; the group appears for 1, as the second run
        // shows.
        KombinationsLauf k(0, 0, 2);
        EXPECT_EQ(Gruppe(k.Dok(), "Kombinationen"), 0);
    }
    KombinationsLauf k(0, 0, 1);
    EXPECT_TRUE(ReportRecorder::Aufrufe().empty());
    EXPECT_GE(Kinder(Gruppe(k.Dok(), "Kombinationen")), 1);
}

} // namespace

namespace {

// No table prints a combination's own state lines: each of its diagrams names in its caption the values it labels,
// the line's largest and smallest among them, along the beam.
TEST_F(C1StabPlotTest, CombinationCaptionsNameTheValuesTheirDiagramsLabel) {
    KombinationsLauf k(1, 0, 1);
    ASSERT_EQ(k.ergebnis, 1);
    // The first child of "relevant" is the governing combination; its stored curves serve as the
    // reference for the captions in the report.
    const int komb = ZIREV_GetFirstChild(Gruppe(k.Dok(), "relevant"));
    ASSERT_NE(komb, 0);
    const std::vector<std::string> absaetze = brixtest::Absaetze();
    for (const auto &[element, titel] : std::vector<std::pair<std::string, std::string>>{
             {"My ", "Momentenverlauf My [kNm]"}, {"Qz ", "Querkraftverlauf Qz [kN]"}}) {
        SCOPED_TRACE(titel);
        const std::vector<float> d = Daten(ZIREV_FindFirstChild(komb, ZIREV_MakeValidElementName(element.c_str())));
        ASSERT_GE(d.size(), 4u);
        float groesst = d[1], kleinst = d[1];
        // The data are (x, value) pairs, so the values stand at the odd indices.
        for (size_t i = 1; i < d.size(); i += 2) {
            groesst = std::max(groesst, d[i]);
            kleinst = std::min(kleinst, d[i]);
        }
        const auto it = std::find_if(absaetze.begin(), absaetze.end(),
                                     [&](const std::string &a) { return a.find(titel) != std::string::npos; });
        ASSERT_NE(it, absaetze.end());
        // The caption ends its bold part with "\b0 :", five characters, and the values follow: "
        // 45.00; -60.25" in the form shown in CurveElementAndDiagram.
        const std::string werte = it->substr(it->find("\\b0 :") + 5);
        // The values after the caption; a diagram labels the first of two points closer than 0.1 % (the two sides
        // of a support), so each extreme stands there within 0.1 %.
        std::vector<double> zahlen;
        std::istringstream liste(werte);
        // Splits at the semicolons; stod skips the blank in front of each number.
        for (std::string wert; std::getline(liste, wert, ';');)
            zahlen.push_back(std::stod(wert));
        for (const float v : {groesst, kleinst})
            EXPECT_TRUE(std::any_of(zahlen.begin(), zahlen.end(),
                                    [v](double z) { return std::fabs(z - v) <= std::max(0.005, 1e-3 * std::fabs(v)); }))
                << *it << " lacks " << v;
    }
}

} // namespace
} // namespace c1_stab_plot_test
