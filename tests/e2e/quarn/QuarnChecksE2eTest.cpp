// kest quarn on generated beams, against hand values and relations: the support zone of a haunch carries its
// inclined chords, a haunch of zero slope is the prismatic beam, a web below the fire table's width fails whatever
// steel it holds, the cracked deflection follows EN 1992-1-1 (7.18) to (7.20) and falls with more steel, and bars
// below the required steel are said in the report, its closing chapter, the summary and on stderr.
#include "QuarnE2eFixture.h"
#include "RtfCheck.h"
#include "platform/Cp1252.h"
#include "tests/e2e/SavedSummary.h"

#include <cmath>
#include <map>
#include <regex>

// A namespace of its own: the test programs compile their sources in batches.
namespace quarn_checks_e2e_test {

using namespace quarne2e;

namespace {

std::string Replaced(std::string xml, const std::string &pattern, const std::string &by) {
    const std::regex re(pattern);
    EXPECT_TRUE(std::regex_search(xml, re)) << pattern;
    return std::regex_replace(xml, re, by, std::regex_constants::format_first_only);
}

std::string Number(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

std::string Support(double width) {
    return R"(<support art="1" breite=")" + Number(width) +
           R"(" cz="-1.0" cmy="0.0" cz_type="0" cmy_type="0"><SDcmy bEnableOben="0" bEnableUnten="0" /></support>)";
}

// A section of the given type from x over the length l (-2000: to the beam's end), values value0, value1, ...
std::string Section(int type, double x, double l, const std::vector<double> &values) {
    std::string q = "<quer type=\"" + std::to_string(type) + "\" x=\"" + Number(x) + "\" l=\"" + Number(l) + "\"";
    for (size_t k = 0; k < 12; ++k)
        q += " value" + std::to_string(k) + "=\"" + Number(k < values.size() ? values[k] : 0.0) + "\"";
    return q + " />";
}

// A uniform line load of the action over the whole span.
std::string LineLoad(int span, int action, double q, double length) {
    return "<last art=\"0\" feld=\"" + std::to_string(span) + "\" einwirkung=\"" + std::to_string(action) + "\" q1=\"" +
           Number(q) + "\" q2=\"" + Number(q) + "\" la=\"0.0\" ll=\"" + Number(length) +
           "\" a=\"0.0\" b=\"0.0\" c=\"0.0\" Text=\"q\" />";
}

struct Beam {
    int norm = 1; // info/norm: 1 DIN 1045-1, 0 DIN EN 1992-1-1
    double span = 8.0, width = 30.0;
    std::vector<std::string> sections;
    double g = 20.0, q = 10.0;
    std::map<std::string, std::string> ausg;
    std::string brand, verformungen, rfData;
};

// The two-span example made into one span of the beam's sections and loads (actions 1 and 2: dwellings).
std::string PositionXml(const Beam &b) {
    std::string xml = Read(kExamples / "zweifeldtraeger.xml");
    xml = Replaced(xml, R"(<info norm="1")", "<info norm=\"" + std::to_string(b.norm) + "\"");
    xml = Replaced(xml, R"(<system>[\s\S]*?</system>)",
                   "<system><field length=\"0.0\">" + Support(b.width) + "</field><field length=\"" + Number(b.span) +
                       "\">" + Support(b.width) + "</field></system>");
    std::string sections;
    for (const std::string &s : b.sections)
        sections += s;
    xml = Replaced(xml, R"(<querschnitte>[\s\S]*?</querschnitte>)", "<querschnitte>" + sections + "</querschnitte>");
    xml = Replaced(xml, R"(<lasten>[\s\S]*?</lasten>)",
                   "<lasten>" + LineLoad(1, 1, b.g, b.span) + LineLoad(1, 2, b.q, b.span) + "</lasten>");
    xml = Replaced(xml, R"(<bewe l="9.6")", "<bewe l=\"" + Number(b.span) + "\"");
    for (const auto &[key, value] : b.ausg)
        xml = Replaced(xml, " " + key + R"(="[^"]*")", " " + key + "=\"" + value + "\"");
    if (!b.brand.empty())
        xml = Replaced(xml, R"(<brand [^>]*/>)", b.brand);
    if (!b.verformungen.empty())
        xml = Replaced(xml, R"(<verformungen [^>]*/>)", b.verformungen);
    if (!b.rfData.empty())
        xml = Replaced(xml, R"(</input>)", b.rfData + "</input>");
    return xml;
}

// A curve of the saved document's root/"result"/"Extremals": per point its abscissa and one value (type 0, kept in
// b) or two (type 2).
struct CurvePoint {
    float x = 0.0f, a = 0.0f, b = 0.0f;
};
std::vector<CurvePoint> Curve(const fs::path &doc, const char *name) {
    const int d = ZIREV_OpenDoc(doc.c_str());
    const int result = ZIREV_FindFirstChild(ZIREV_GetRootElement(d), "result");
    const int curve = ZIREV_FindFirstChild(ZIREV_FindFirstChild(result, "Extremals"), name);
    const int bytes = curve > 0 ? ZIREV_GetBinDataLength(curve, "data") : 0;
    std::vector<float> data(static_cast<size_t>(bytes) / sizeof(float));
    if (!data.empty())
        ZIREV_GetBinDataN(curve, "data", data.data(), static_cast<int>(data.size() * sizeof(float)));
    const size_t values = curve > 0 && ZIREV_GetInt(curve, "type") == 2 ? 2 : 1;
    ZIREV_CloseDoc(d);
    std::vector<CurvePoint> points;
    for (size_t k = 0; k + values < data.size(); k += values + 1)
        points.push_back({data[k], values == 2 ? data[k + 1] : 0.0f, data[k + values]});
    return points;
}

// The report's visible text, UTF-8, with each run of blanks made one blank and none beside a cell's bar.
std::string ReportText(const fs::path &doc) {
    const std::string rtf = Read(fs::path(doc).replace_extension(".rtf"));
    const std::string text = std::regex_replace(plat::Cp1252ToUtf8(rtfcheck::PlainText(rtf)), std::regex(" +"), " ");
    return std::regex_replace(text, std::regex(" ?\\| ?"), "|");
}

// f_II (mm) from the summary's "Verformungen im Zustand I, II" line.
double StateTwoDeflection(const std::string &summary) {
    std::smatch m;
    EXPECT_TRUE(std::regex_search(summary, m, std::regex(R"(Zustand I, II +[-0-9.]+ mm \(Feld 1\), +([-0-9.]+) mm)")))
        << summary;
    return m.empty() ? NAN : std::stod(m[1]);
}

class QuarnChecks : public QuarnE2e {
protected:
    // The beam as a document of its own, run with a report; the saved document's path.
    fs::path RunBeam(const Beam &b, const std::string &name, Outcome *outcome = nullptr) {
        const fs::path doc = m_folder / (name + ".xml");
        std::ofstream(doc, std::ios::binary) << PositionXml(b);
        const Outcome o = Run(doc);
        EXPECT_EQ(o.status, 0) << o.output;
        if (outcome)
            *outcome = o;
        return doc;
    }
};

// DIN 1045-1, 8 m, g 60 and q 40 kN/m, supports 30 cm wide; 40/120 over the supports, haunched at 1:4 at the bottom
// to 40/80 (slope 0: 40/80 throughout, written as the same three sections).
Beam Haunch(double slope) {
    Beam b;
    b.span = 8.0;
    b.g = 60.0;
    b.q = 40.0;
    const double depth = 80.0 + slope * 160.0;
    b.sections = {Section(0, 0.0, 0.15, {40.0, depth, 0.0, 80.0 - depth}), Section(0, 1.75, 4.5, {40.0, 80.0}),
                  Section(0, 7.85, 0.15, {40.0, depth, 0.0, 80.0 - depth})};
    b.ausg = {{"protVerformung", "0"}, {"protRisseNachweis", "0"}, {"protSpannungsNachweis", "0"}};
    return b;
}

} // namespace

// At the shear section, 1.30 m (d = 115 cm from the face at 0.15 m): V0d = (1.35 · 60 + 1.5 · 40)(4 − 1.3) =
// 380.7 kN, MEd = 141 · (4 · 1.3 − 1.3²/2) = 614.1 kNm, h = 91.25 cm, d = 86.25 cm, z = min(0.9 d, d − 5 − 3) =
// 77.6 cm; the bottom chord rises 1:4 where |M| grows: Vtd = 614.1 / 0.776 · 0.25 = 197.8 kN, VEd = 578.5 kN
// (DIN 1045-1, 10.3.2 (2)); VRd,c = 2.4 · 0.10 · 30^⅓ · 0.40 · 0.776 = 231.5 kN, cot θ = 1.2 / (1 − 231.5/578.5) =
// 2.00, asw = 578.5 / (0.776 · 43.48 · 2.00) = 8.57 cm²/m from the support axis to the shear section, at both ends.
TEST_F(QuarnChecks, VoutenbereichMitGeneigtemGurt) {
    const fs::path doc = RunBeam(Haunch(0.25), "voute");
    int zone = 0;
    for (const CurvePoint &p : Curve(doc, "Schubbewehrung")) {
        if (p.x > 1.301f && p.x < 6.699f)
            continue;
        ++zone;
        EXPECT_NEAR(p.b, 8.57f, 0.01f) << p.x;
    }
    EXPECT_GE(zone, 6);
    const std::string text = ReportText(doc);
    // The row shows the design shear the links are for, VEd = V0d − Vtd (578.5 kN with z rounded to 77.6 cm).
    EXPECT_NE(text.find("1|0.000|578.46|0.00|1|126.8|1583.1|8.57|"), std::string::npos) << text;
}

// A haunch of zero slope is the prismatic beam: at every point both have, the same moments, shears and steel; the
// deflection differs only by the finer division of the haunched beam (0.5 %).
TEST_F(QuarnChecks, VouteOhneNeigungIstDerPrismatischeTraeger) {
    Beam prismatic = Haunch(0.0);
    prismatic.sections = {Section(0, 0.0, -2000.0, {40.0, 80.0})};
    prismatic.ausg["protVerformung"] = "1";
    Beam flat = Haunch(0.0);
    flat.ausg["protVerformung"] = "1";
    const fs::path a = RunBeam(flat, "flach"), b = RunBeam(prismatic, "prismatisch");
    for (const char *name : {"My", "Qz", "Biegebewehrung", "Schubbewehrung"}) {
        const std::vector<CurvePoint> pa = Curve(a, name), pb = Curve(b, name);
        ASSERT_FALSE(pb.empty()) << name;
        int common = 0;
        for (const CurvePoint &q : pb)
            for (const CurvePoint &p : pa)
                if (std::fabs(p.x - q.x) < 1e-4f) {
                    ++common;
                    EXPECT_NEAR(p.a, q.a, 0.01f) << name << " " << q.x;
                    EXPECT_NEAR(p.b, q.b, 0.01f) << name << " " << q.x;
                }
        // All but the faces, which the flat haunch's ends put 1 mm to either side.
        EXPECT_EQ(common, static_cast<int>(pb.size()) - 2) << name;
    }
    const double fa = StateTwoDeflection(e2e::SavedSummary(a)), fb = StateTwoDeflection(e2e::SavedSummary(b));
    EXPECT_NEAR(fa, fb, 0.005 * fb);
}

// DIN EN 1992-1-1, one 5 m span, T-beam 100/15 over a web 50 deep, R 90: Table 5.5 asks bmin = 150 mm of a simply
// supported beam's web; a 13 cm web fails whatever steel the fire check adds, a 15 cm web passes.
TEST_F(QuarnChecks, StegbreiteNachTabelle55) {
    for (const double web : {13.0, 15.0}) {
        Beam b;
        b.norm = 0;
        b.span = 5.0;
        b.width = 24.0;
        b.sections = {Section(1, 0.0, -2000.0, {web, 50.0, 100.0, 15.0})};
        b.ausg = {{"protBrandNachweis", "1"}};
        b.brand = R"(<brand brandKlasse="2" brandSeiten="0" indexPutz="0" dPutz="0.0" putzname="" />)";
        Outcome o;
        const fs::path doc = RunBeam(b, "steg" + Number(web), &o);
        const std::string text = ReportText(doc);
        EXPECT_NE(text.find("Feuerwiderstandsklasse R 90 nach DIN EN 1992-1-2"), std::string::npos);
        const bool narrow = web < 15.0;
        EXPECT_EQ(o.output.find("Warnung: Brandschutz: Mindestquerschnittsabmessungen nicht eingehalten") !=
                      std::string::npos,
                  narrow)
            << o.output;
        EXPECT_EQ(text.find("erf. bw = 15.0 cm, vorh. bw = 13.0 cm") != std::string::npos, narrow) << text;
        EXPECT_EQ(text.find("Alle Brandnachweise werden eingehalten") != std::string::npos, !narrow) << text;
    }
}

namespace {

// DIN EN 1992-1-1, one 10 m span, I-section: top flange 60/15, web 20/50, bottom flange 40/15 (h 80 cm), d1 = d2 =
// 5 cm, C30/37 (Ecm 28300, fctm 2.9), g 30 and q 15 kN/m (quasi-permanent ψ2 = 0.3: 34.5 kN/m), φ = 2.5, no
// shrinkage.
Beam ISection() {
    Beam b;
    b.norm = 0;
    b.span = 10.0;
    b.g = 30.0;
    b.q = 15.0;
    b.sections = {Section(3, 0.0, -2000.0, {60.0, 15.0, 0.0, 20.0, 50.0, 40.0, 15.0, 0.0})};
    b.ausg = {{"protRisseNachweis", "0"}, {"protSpannungsNachweis", "0"}};
    b.verformungen = R"(<verformungen zustandI="1" zustandII="1" phi="2.5" eps="0.0" lastkomb="0" />)";
    return b;
}

// The dialog's bars: bottom and top constant along the beam, one curve point every 5 cm (each design point lies on
// one).
std::string Bars(double bottom, double top, double length) {
    std::string b, t;
    const int n = static_cast<int>(std::lround(length * 20.0)) + 1;
    for (int k = 0; k < n; ++k) {
        b += Number(k * 0.05) + " " + Number(bottom) + " ";
        t += Number(k * 0.05) + " " + Number(top) + " ";
    }
    return "<rfData><settingsrfData bSeparateFile=\"0\" /><Biegebewehrung_oben_vorhanden dataLength=\"" +
           std::to_string(n) + "\" data.f32=\"" + t + "\" /><Biegebewehrung_unten_vorhanden dataLength=\"" +
           std::to_string(n) + "\" data.f32=\"" + b + "\" /></rfData>";
}

} // namespace

// EN 1992-1-1, 7.4.3 by hand at the design points with the required steel the run designs (bottom 6.54 … 26.15 cm²,
// top 6.22 cm² near the supports): Ec,eff = 28300/3.5 = 8086 MN/m² ((7.20)), αe = 24.7, Mcr = 117.8 kNm on the gross
// section, ζ = 1 − 0.5 (Mcr/M)² ((7.19)), κ = ζ κII + (1 − ζ) κI ((7.18)) with the transformed sections, the
// curvatures linear between the points against the unit load's moment x/2: f_II = 33.51 mm. The run's cracked
// sections follow the outline (the compression zone reaches into the web) without the compression bars, and its
// curvature between the points follows the moments: 2.6 % above, within 3 %. (ζ with Mcr/M to the first power
// and Ec,eff = 1.1 Ecm/(1.1 + φ) gave 8 % less.) The same beam with 40 cm² at the bottom and 10 cm² at the top
// everywhere, more than it needs, deflects less.
TEST_F(QuarnChecks, DurchbiegungNachDinEnUndMitMehrStahl) {
    Beam b = ISection();
    const fs::path required = RunBeam(b, "i_erforderlich");
    const double f = StateTwoDeflection(e2e::SavedSummary(required));
    EXPECT_NEAR(f, 33.51, 0.03 * 33.51);
    b.ausg["CalcBewehrung"] = "1";
    b.rfData = Bars(40.0, 10.0, b.span);
    Outcome o;
    const fs::path more = RunBeam(b, "i_mehr", &o);
    EXPECT_EQ(o.output.find("Warnung: Vorhandene Bewehrung"), std::string::npos) << o.output;
    EXPECT_LT(StateTwoDeflection(e2e::SavedSummary(more)), f);
}

// Bars below the required steel (20 cm² at the bottom where mid-span needs 26.15): the table under the drawing
// lists the points with the check on their footnote, "Nicht eingehaltene Nachweise" and the summary name it, and
// kest warns.
TEST_F(QuarnChecks, ZuWenigVorhandeneBewehrungWirdViermalGesagt) {
    Beam b = ISection();
    b.ausg["CalcBewehrung"] = "1";
    b.rfData = Bars(20.0, 10.0, b.span);
    Outcome o;
    const fs::path doc = RunBeam(b, "i_zuwenig", &o);
    const std::string kind = "Vorhandene Bewehrung kleiner als erforderlich";
    EXPECT_NE(o.output.find("Warnung: " + kind + ": zuerst Feld 1, x = "), std::string::npos) << o.output;
    EXPECT_NE(e2e::SavedSummary(doc).find(kind), std::string::npos) << e2e::SavedSummary(doc);
    const std::string text = ReportText(doc);
    EXPECT_NE(text.find("Die vorhandene Bewehrung ist kleiner als die erforderliche:"), std::string::npos) << text;
    EXPECT_NE(
        text.find("|5.00|unten|26.15|20.00[^ " + kind + U8(u8": unten: vorh. As = 20.00 cm² < erf. As = 26.15 cm²]")),
        std::string::npos)
        << text;
    const size_t closing = text.find("Nicht eingehaltene Nachweise");
    ASSERT_NE(closing, std::string::npos);
    EXPECT_NE(text.find(kind + ": zuerst Feld 1", closing), std::string::npos) << text.substr(closing);
}

} // namespace quarn_checks_e2e_test
