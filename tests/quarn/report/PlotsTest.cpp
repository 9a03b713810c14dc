// The plots and result curves on the two-span example (spans 5.40 and 4.20 m, g = 20 kN/m as action 1, q = 10 kN/m
// as action 2, no self weight; the example's point load taken out). Hand values by the three-moment equation:
//   M_B(g) = -g (L1³ + L2³) / (8 (L1 + L2)) = -20 · 231.552 / 76.8 = -60.30 kNm
//   A(g) = g L1/2 + M_B/L1 = 42.83, C(g) = g L2/2 + M_B/L2 = 27.64, B(g) = g (L1 + L2) - A - C = 121.52 kN
//   B(q) = B(g) / 2 = 60.76 kN, so the largest reaction at B is 182.28 kN (182.29 from the unrounded values)
//   min M_B design with 1.35 g + 1.5 q = 42 kN/m on both spans: -42 · 231.552 / 76.8 = -126.63 kNm
// Curve values to 0.01 (single precision of the stored data). Every picture goes into plot-gallery/quarn/.
#include "ChapterRun.h"
#include "PlotGallery.h"
#include "ReportRecorder.h"

#include "plot/PlotT.h"
#include "plot/PlotTDaten.h"
#include "plot/ZLinieDiagramm.h"
#include "quarn/design/FlangeDesign.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/DocumentWrappers.h"
#include "quarn/base/Stages.h"
#include "quarn/base/TransferFile.h"
#include "quarn/base/Utilities.h"
#include "quarn/report/DeflectionDiagram.h"
#include "quarn/report/PlotBinding.h"
#include "quarn/report/Plots.h"
#include "tests/support/EmfReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

using namespace quarn;
using namespace quarntest;

namespace {

// The example without its point load.
std::string TwoSpans(const std::string &replace = "", const std::string &by = "") {
    std::string xml = Example("zweifeldtraeger.xml");
    const size_t p = xml.find("<last art=\"10\"");
    xml.erase(p, xml.find('\n', p) + 1 - p);
    if (!replace.empty())
        xml.replace(xml.find(replace), replace.size(), by);
    return xml;
}

int Child(int parent, const std::string &path) {
    int e = parent;
    size_t from = 0;
    while (from <= path.size() && e > 0) {
        const size_t to = std::min(path.find('/', from), path.size());
        e = ID_FINDFIRSTCHILD(e, path.substr(from, to - from));
        from = to + 1;
    }
    return e;
}

int Result(const std::string &path) {
    return Child(blk::KESTMODUL.IHROOT, "result/" + path);
}

std::vector<float> Data(int element) {
    std::vector<float> v(static_cast<size_t>(std::max(ID_GETBINDATALENGTH(element, "data"), 0)) / sizeof(float));
    if (!v.empty())
        ID_GETBINDATA(element, "data", static_cast<int>(v.size() * sizeof(float)), v.data());
    return v;
}

// The n-th tuple of a curve's data (0-based).
std::vector<float> Tuple(const std::vector<float> &data, size_t width, size_t n) {
    if ((n + 1) * width > data.size()) {
        ADD_FAILURE() << "no tuple " << n << " in " << data.size() / width;
        return {};
    }
    return std::vector<float>(data.begin() + static_cast<long>(n * width),
                              data.begin() + static_cast<long>((n + 1) * width));
}

void ExpectTuple(const std::vector<float> &actual, std::initializer_list<float> expected, const std::string &what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    size_t k = 0;
    for (const float e : expected)
        EXPECT_NEAR(actual[k++], e, 0.01) << what << " value " << k;
}

// The Einw children of "Auflager", in order.
std::vector<int> Actions() {
    std::vector<int> out;
    for (int e = ID_FINDFIRSTCHILD(Result("Auflager"), "Einw"); e > 0; e = ID_FINDNEXTCHILD(e, "Einw"))
        out.push_back(e);
    return out;
}

// Design-point records as the design checks might leave them: 3.5 cm² bottom, 1.25 cm² top (stored negative),
// 2.75 cm²/m links, shifts 40 cm bottom and 30 cm top.
void FillRecordsByHand() {
    const auto &st = blk::STEUERUNG;
    for (int i = 1; i <= st.NFELD; ++i)
        for (int p = 1; p <= blk::SCHNITTWERTE.NPKT(i); ++p) {
            DesignPointRecord r = ReadTransferRecord(st.IPKT1(i) + p - 1);
            r.asUnten = 3.5f;
            r.asOben = -1.25f;
            r.asw = 2.75f;
            r.alUnten = 40.0f;
            r.alOben = 30.0f;
            WriteTransferRecord(st.IPKT1(i) + p - 1, r);
        }
}

// Flange rows: bottom flange 1.5 cm²/m over 0..2 m and 2.5 over 1..3 m, top flange 0.8 over 4..6 m.
void HandFlangeRows() {
    auto &r = blk::SCHNITTWERTE.FLANSCH;
    for (int k = 1; k <= 200; ++k)
        r(k) = FLANSCHSATZ{};
    r(1).iGurt = 2, r(1).xa = 0.0f, r(1).xe = 2.0f, r(1).asw = 1.5f;
    r(2).iGurt = 2, r(2).xa = 1.0f, r(2).xe = 3.0f, r(2).asw = 2.5f;
    r(3).iGurt = 1, r(3).xa = 4.0f, r(3).xe = 6.0f, r(3).asw = 0.8f;
}

int DesignPoints() {
    int n = 0;
    for (int i = 1; i <= blk::STEUERUNG.NFELD; ++i)
        n += blk::SCHNITTWERTE.NPKT(i);
    return n;
}

// The points a curve keeps: the diagram drops the second of two neighbouring points whose abscissa and value 1
// agree to 0.1 per mille, as the two design points on the axis of support B (end of span 1, start of span 2) do.
// value1 gives value 1 of own point q of span i, or nothing for a point the curve leaves out.
using PointValue = std::function<std::optional<float>(int i, int q)>;
int KeptPoints(const PointValue &value1) {
    std::vector<std::pair<float, float>> points;
    const auto &st = blk::STEUERUNG;
    for (int i = 1; i <= st.NFELD; ++i)
        for (int p = 1; p <= blk::SCHNITTWERTE.NPKT(i); ++p) {
            const int q = blk::QUERMATE.IPERM(i, p);
            if (const auto v = value1(i, q))
                points.emplace_back(blk::SCHNITTWERTE.XPKT(i, q) + st.XAUFL(st.IAUFL_L(i)), *v);
        }
    std::stable_sort(points.begin(), points.end());
    auto near = [](float a, float b) { return std::fabs(a - b) <= 0.001f * std::max(std::fabs(a), std::fabs(b)); };
    int kept = points.empty() ? 0 : 1;
    for (size_t k = 1; k < points.size(); ++k)
        if (!(near(points[k - 1].first, points[k].first) && near(points[k - 1].second, points[k].second)))
            ++kept;
    return kept;
}

class Plots : public ::testing::Test {
protected:
    explicit Plots(const std::string &xml = TwoSpans()) : run(xml) {}
    ~Plots() override { IPT_CLOSE(); }
    void Analysed() {
        ASSERT_EQ(run.Analyse(), 0);
        WriteTransferFile(HBEMESS, BEWE);
        run.StartReport();
    }
    static void AllSwitches(int value) {
        auto &nw = blk::NACHWEISE;
        for (int *s : {&nw.PLOTSYST, &nw.PLOTQUER, &nw.PLOTMY, &nw.PLOTQZ, &nw.PLOTWZ, &nw.PLOTBIEGE, &nw.PLOTSCHUB,
                       &nw.PLOTFLANSCHSCHUB, &nw.PLOTMX})
            *s = value;
    }
    ChapterRun run;
};

} // namespace

TEST_F(Plots, AuflagerUndSignifikanteStellenDesZweifeldtraegers) {
    Analysed();
    PLOTAUFLAGER();
    PLOTXSTELLEN();
    const std::vector<int> actions = Actions();
    ASSERT_EQ(actions.size(), 3u); // actions 1 and 2, then "extremal"
    EXPECT_EQ(SD_GETSTRING(actions[0], "title", 24), "G1: Eigenlast und Ausbau");
    EXPECT_EQ(SD_GETSTRING(actions[2], "title", 8), "extremal");
    const int az = Child(actions[0], "Az");
    EXPECT_EQ(ID_GETINT(az, "type"), 3);
    EXPECT_EQ(ID_GETINT(az, "dataLength"), 3);
    EXPECT_EQ(SD_GETSTRING(az, "unit", 2), "kN");
    const std::vector<float> g = Data(az);
    ExpectTuple(Tuple(g, 3, 0), {0.0f, 42.83f, 42.83f}, "A");
    ExpectTuple(Tuple(g, 3, 1), {5.4f, 121.52f, 121.52f}, "B");
    ExpectTuple(Tuple(g, 3, 2), {9.6f, 27.64f, 27.64f}, "C");
    // "extremal": (x, maximum envelope, permanent sum).
    ExpectTuple(Tuple(Data(Child(actions[2], "Az")), 3, 1), {5.4f, 182.29f, 121.52f}, "extremal B");
    // No support is restrained against rotation: the restraint moments are 0.
    const std::vector<float> my = Data(Child(actions[0], "My"));
    ASSERT_EQ(my.size(), 9u);
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(my[3 * k + 1], 0.0f);
        EXPECT_EQ(my[3 * k + 2], 0.0f);
    }

    const int x = Result("signifikante_x");
    EXPECT_EQ(ID_GETINT(x, "type"), -1);
    EXPECT_EQ(ID_GETINT(x, "dataLength"), 3);
    EXPECT_EQ(SD_GETSTRING(x, "title", 22), "signifikante x-Stellen");
    ExpectTuple(Data(x), {0.0f, 5.4f, 9.6f}, "signifikante_x");

    // A second run's elements replace the first's.
    PLOTAUFLAGER();
    PLOTXSTELLEN();
    EXPECT_EQ(Actions().size(), 3u);
    int count = 0;
    for (int c = ID_GETFIRSTCHILD(Child(blk::KESTMODUL.IHROOT, "result")); c > 0; c = ID_GETNEXTCHILD(c))
        ++count;
    EXPECT_EQ(count, 2);
}

TEST_F(Plots, MomentenlinieMitHandwertUndGespeichertenDaten) {
    Analysed();
    PLOTAUSG1(3);
    const int my = Result("Extremals/My");
    ASSERT_GT(my, 0);
    EXPECT_EQ(SD_GETSTRING(Result("Extremals"), "title", 25), "Zustandslinien (extremal)");
    EXPECT_EQ(ID_GETINT(my, "type"), 2);
    EXPECT_EQ(SD_GETSTRING(my, "unit", 3), "kNm");
    EXPECT_EQ(SD_GETSTRING(my, "title", 2), "My");
    const std::vector<float> data = Data(my);
    const int n = ID_GETINT(my, "dataLength");
    ASSERT_EQ(data.size(), static_cast<size_t>(3 * n));
    // Triples (x, line 2, line 1): the smallest design moment at B is line 2.
    bool atB = false;
    for (int k = 0; k < n; ++k) {
        const std::vector<float> t = Tuple(data, 3, static_cast<size_t>(k));
        EXPECT_LE(t[1], t[2] + 1e-4f) << "x = " << t[0];
        if (std::fabs(t[0] - 5.4f) < 0.001f && std::fabs(t[1] + 126.63f) < 0.01f)
            atB = true;
    }
    EXPECT_TRUE(atB);
    const PlotPicture p = LastPlot("zweifeldtraeger_momente");
    ExpectReadable(p, "My");

    // The data survives saving and loading the document byte for byte.
    std::vector<char> name(1024);
    ID_GETCOMPLETEFILENAME(blk::KESTMODUL.IHDOC, name.data(), static_cast<int>(name.size()));
    const std::vector<uint8_t> before(reinterpret_cast<const uint8_t *>(data.data()),
                                      reinterpret_cast<const uint8_t *>(data.data() + data.size()));
    ASSERT_EQ(ID_SAVEDOC(blk::KESTMODUL.IHDOC), 1);
    const int again = ID_OPENDOC(name.data());
    ASSERT_GT(again, 0);
    const int reloaded = Child(ID_GETROOTELEMENT(again), "result/Extremals/My");
    std::vector<uint8_t> after(static_cast<size_t>(ID_GETBINDATALENGTH(reloaded, "data")));
    ID_GETBINDATA(reloaded, "data", static_cast<int>(after.size()), after.data());
    EXPECT_EQ(after, before);
    ID_CLOSEDOC(again);
}

TEST_F(Plots, SystemQuerschnitteUndErgebnislinienImBericht) {
    Analysed();
    const struct {
        int kind;
        const char *caption;
        const char *gallery;
    } plots[] = {
        {1, "System und Belastungen [kN]", "zweifeldtraeger_system"},
        {2, "Querschnittsverlauf: Querschnitte [cm], L\xe4ngen [m]", "zweifeldtraeger_querschnitte"},
        {3, "Momentenverlauf [kNm]", "zweifeldtraeger_momente"},
        {4, "Querkraftverlauf [kN]", "zweifeldtraeger_querkraefte"},
        {9, "Torsions-Momentenverlauf [kNm]", "zweifeldtraeger_torsion"},
    };
    AllSwitches(1);
    for (const auto &p : plots) {
        run.Take();
        PLOTAUSG1(p.kind);
        const std::string text = run.Take();
        EXPECT_NE(text.find(p.caption), std::string::npos) << text;
        // The caption comes before the picture, the picture at the caller's width.
        const size_t emf = text.find("EMF ");
        ASSERT_NE(emf, std::string::npos) << text;
        EXPECT_LT(text.find(p.caption), emf);
        EXPECT_NE(text.find(p.kind <= 2 ? " 16 0\n" : " 16 7\n", emf), std::string::npos) << text;
        EXPECT_TRUE(blk::STEUERUNG.AUSGABEZEILE.IsBlank());
        ExpectReadable(LastPlot(p.gallery), p.gallery);
    }
    // The plot data holds the example's supports, its four line loads and its one section.
    TraegerAnsicht &v = PlotT_Daten()->m_Ansicht[0];
    EXPECT_EQ(v.m_nAufl, 3);
    EXPECT_EQ(v.Aufl(2).name, "B");
    EXPECT_EQ(v.Aufl(2).vertikal, 1);
    EXPECT_EQ(v.Aufl(2).rotation, 0);
    EXPECT_EQ(v.Aufl(1).horizontal, 1);
    EXPECT_DOUBLE_EQ(v.Aufl(3).x, static_cast<double>(9.6f));
    EXPECT_EQ(v.m_Lasten.CountTrapezLast(), 4);
    EXPECT_EQ(v.Quer(1).iQuer, 1);
    EXPECT_DOUBLE_EQ(v.Quer(1).Quer[2], 60.0);
}

TEST_F(Plots, OhneSchalterKeinBildAberKurven) {
    Analysed();
    AllSwitches(0);
    FillRecordsByHand();
    HandFlangeRows();
    for (int kind = 1; kind <= 10; ++kind) {
        std::filesystem::remove(TrimRight(TEMP_("x.emf")));
        PLOTAUSG1(kind);
        // Kinds 3 to 10 draw into the file all the same (kind 8 only with a flange design to show).
        EXPECT_EQ(std::filesystem::exists(TrimRight(TEMP_("x.emf"))), kind >= 3) << kind;
    }
    EXPECT_TRUE(ReportRecorder::Calls().empty()) << Joined(ReportRecorder::Calls());
    // Every curve with a value is stored; the torsion line of a beam without torsion is 0 throughout, and the
    // engine stores no curve that has nothing to show.
    for (const char *curve : {"Extremals/My", "Extremals/Qz", "Extremals/wz", "Extremals/Biegebewehrung",
                              "Extremals/Schubbewehrung", "Extremals/Flanschschubbewehrung", "Bewehrung/Versatzmasz"})
        EXPECT_GT(ID_GETINT(Result(curve), "dataLength"), 0) << curve;
    EXPECT_GT(Result("Extremals/Mx"), 0);
    EXPECT_EQ(ID_GETINT(Result("Extremals/Mx"), "dataLength"), 0);
    EXPECT_EQ(SD_GETSTRING(Result("Bewehrung"), "title", 17), "Bewehrungsangaben");
    // Kinds outside 1..10 do nothing.
    PLOTAUSG1(0);
    PLOTAUSG1(11);
    EXPECT_TRUE(ReportRecorder::Calls().empty());
}

// The beam starts with a cantilever: support A does not carry it, so B holds the beam horizontally.
class PlotsKragarm : public Plots {
protected:
    PlotsKragarm() : Plots(TwoSpans("cz=\"-1.0\"", "cz=\"0.0\"")) {}
};

TEST_F(PlotsKragarm, ErsteStuetzeOhneLagerGibtDieMarkeWeiter) {
    ASSERT_EQ(run.System(), 0);
    run.StartReport();
    PLOTAUSG1(1);
    const TraegerAnsicht &v = PlotT_Daten()->m_Ansicht[0];
    EXPECT_EQ(v.Aufl(1).vertikal, 0);
    EXPECT_EQ(v.Aufl(1).horizontal, 0);
    EXPECT_EQ(v.Aufl(2).horizontal, 1);
    EXPECT_EQ(v.Aufl(3).horizontal, 0);
    ExpectReadable(LastPlot("kragarm_system"), "Kragarm");
}

TEST_F(Plots, BewehrungslinienAusHandgefuelltenSaetzen) {
    Analysed();
    FillRecordsByHand();
    HandFlangeRows();
    AllSwitches(1);
    // The hand values are equal at every point: one point per abscissa stays.
    const int n = KeptPoints([](int, int) { return std::make_optional(3.5f); });
    ASSERT_EQ(n, DesignPoints() - 1);

    PLOTAUSG1(6);
    ExpectReadable(LastPlot("hand_biegebewehrung"), "Biegebewehrung");
    const int bending = Result("Extremals/Biegebewehrung");
    EXPECT_EQ(ID_GETINT(bending, "type"), 2);
    EXPECT_EQ(ID_GETINT(bending, "dataLength"), n) << ::testing::PrintToString(Data(bending));
    EXPECT_EQ(ID_GETINT(bending, "default"), 1);
    EXPECT_EQ(ID_GETINT(bending, "bAbsolut"), 1);
    EXPECT_EQ(SD_GETSTRING(bending, "title", 19), "erf. Biegebewehrung");
    const std::vector<float> b = Data(bending);
    ExpectTuple(Tuple(b, 3, 0), {0.0f, -1.25f, 3.5f}, "bending at A");
    ExpectTuple(Tuple(b, 3, static_cast<size_t>(n - 1)), {9.6f, -1.25f, 3.5f}, "bending at C");

    PLOTAUSG1(7);
    ExpectReadable(LastPlot("hand_schubbewehrung"), "Schubbewehrung");
    const int shear = Result("Extremals/Schubbewehrung");
    EXPECT_EQ(ID_GETINT(shear, "type"), 0);
    EXPECT_EQ(ID_GETINT(shear, "dataLength"), n);
    EXPECT_EQ(SD_GETSTRING(shear, "unit", 5), "cm²/m");
    ExpectTuple(Tuple(Data(shear), 2, static_cast<size_t>(n / 2)),
                {Tuple(Data(shear), 2, static_cast<size_t>(n / 2))[0], 2.75f}, "links");

    PLOTAUSG1(10);
    ExpectReadable(LastPlot("hand_versatzmass"), "Versatzmaß");
    const int shift = Result("Bewehrung/Versatzmasz");
    EXPECT_EQ(SD_GETSTRING(shift, "unit", 2), "cm");
    ExpectTuple(Tuple(Data(shift), 3, 0), {0.0f, -30.0f, 40.0f}, "shift");

    // Kind 8: 200 steps of 9.6/200 = 0.048 m, the last one step short of the beam end.
    PLOTAUSG1(8);
    ExpectReadable(LastPlot("hand_flanschschub"), "Flanschschub");
    const int flange = Result("Extremals/Flanschschubbewehrung");
    EXPECT_EQ(ID_GETINT(flange, "dataLength"), 200);
    const std::vector<float> f = Data(flange);
    ExpectTuple(Tuple(f, 3, 0), {0.0f, 0.0f, 1.5f}, "flange x = 0");
    ExpectTuple(Tuple(f, 3, 21), {1.008f, 0.0f, 2.5f}, "flange x = 1.008");
    ExpectTuple(Tuple(f, 3, 100), {4.8f, -0.8f, 0.0f}, "flange x = 4.8");
    EXPECT_NEAR(Tuple(f, 3, 199)[0], 9.552f, 1e-4);

    // Without a design point in the last span kind 8 draws nothing and leaves the stored curve.
    blk::SCHNITTWERTE.NPKT(2) = 0;
    std::filesystem::remove(TrimRight(TEMP_("x.emf")));
    run.Take();
    PLOTAUSG1(8);
    EXPECT_FALSE(std::filesystem::exists(TrimRight(TEMP_("x.emf"))));
    EXPECT_EQ(run.Take(), "");
    EXPECT_EQ(ID_GETINT(flange, "dataLength"), 200);
}

TEST_F(Plots, VerformungOhneStellenExtremerFeldmomente) {
    Analysed();
    // One field point more is marked as the point of an extreme span moment.
    const int own = blk::QUERMATE.IPERM(1, 3);
    std::string kind(blk::EXTREMWERTE.PKTART(1, own).View());
    kind[5] = '1';
    blk::EXTREMWERTE.PKTART(1, own) = kind;
    int marked = 0;
    for (int i = 1; i <= 2; ++i)
        for (int p = 1; p <= blk::SCHNITTWERTE.NPKT(i); ++p)
            marked += blk::EXTREMWERTE.PKTART(i, blk::QUERMATE.IPERM(i, p)).View()[5] >= '1' ? 1 : 0;
    PLOTAUSG1(3);
    PLOTAUSG1(5);
    const int wz = Result("Extremals/wz");
    const auto &sw = blk::SCHNITTWERTE;
    EXPECT_EQ(ID_GETINT(Result("Extremals/My"), "dataLength"),
              KeptPoints([&](int i, int q) { return std::make_optional(sw.MMAXP(i, q)); }));
    const int kept = KeptPoints([&](int i, int q) -> std::optional<float> {
        if (blk::EXTREMWERTE.PKTART(i, q).View()[5] >= '1')
            return std::nullopt;
        const float w1 = sw.WMAXP(i, q) * 1000.0f, w2 = sw.WMINP(i, q) * 1000.0f;
        return std::max(w1, w2);
    });
    EXPECT_GT(marked, 0);
    EXPECT_LE(kept, DesignPoints() - marked);
    EXPECT_EQ(ID_GETINT(wz, "dataLength"), kept);
    EXPECT_EQ(SD_GETSTRING(wz, "title", 12), "wz Zustand I");
    EXPECT_EQ(SD_GETSTRING(wz, "unit", 2), "mm");
    ExpectReadable(LastPlot("zweifeldtraeger_verformung"), "wz");
}

// Span 1 of the example alone (5.40 m, g = 20 kN/m, nothing else): the deflection combination takes g with 1.0, so
// the envelope is the elastic line w(x) = q·x·(L³ − 2·L·x² + x³) / (24·EI), EI of the rectangle 30/60 with the
// run's modulus; at the quarter points w = 57/6144·qL⁴/EI, at mid-span 5/384·qL⁴/EI.
class PlotsEinfeld : public Plots {
public:
    static std::string Xml() {
        std::string xml = TwoSpans();
        const size_t field = xml.find("<field length=\"4.2\">");
        xml.erase(field, xml.find("</field>", field) + 8 - field);
        for (const char *load :
             {"<last art=\"0\" feld=\"2\" einwirkung=\"1\"", "<last art=\"0\" feld=\"1\" einwirkung=\"2\"",
              "<last art=\"0\" feld=\"2\" einwirkung=\"2\""}) {
            const size_t p = xml.find(load);
            xml.erase(p, xml.find('\n', p) + 1 - p);
        }
        const std::string bewe = "<bewe l=\"9.6\"";
        xml.replace(xml.find(bewe), bewe.size(), "<bewe l=\"5.4\"");
        return xml;
    }

protected:
    PlotsEinfeld() : Plots(Xml()) {}
};

TEST_F(PlotsEinfeld, VerformungslinieZwischenDenBemessungsstellen) {
    Analysed();
    const double q = 20.0, L = 5.4, EI = blk::STEUERUNG.EMOD * 1000.0 * 0.3 * 0.6 * 0.6 * 0.6 / 12.0;
    const auto w = [&](double x) { return 1000.0 * q * x * (L * L * L - 2 * L * x * x + x * x * x) / (24 * EI); };
    const double qL4 = 1000.0 * q * L * L * L * L / EI;
    const std::vector<DeflectionDiagramPoint> design = DeflectionDiagramPoints(false);
    const std::vector<DeflectionDiagramPoint> drawn = DeflectionDiagramPoints(true);
    ASSERT_FALSE(design.empty());

    // The design points keep their values: each is drawn as it is stored.
    for (const DeflectionDiagramPoint &d : design) {
        const auto same = std::find_if(drawn.begin(), drawn.end(), [&](const DeflectionDiagramPoint &p) {
            return p.x == d.x && p.upper == d.upper && p.lower == d.lower;
        });
        EXPECT_NE(same, drawn.end()) << "x = " << d.x;
    }
    const auto at = [&](const std::vector<DeflectionDiagramPoint> &points, double x) {
        const auto p = std::find_if(points.begin(), points.end(),
                                    [&](const DeflectionDiagramPoint &d) { return std::fabs(d.x - x) < 1e-4; });
        return p == points.end() ? std::nan("") : static_cast<double>(p->upper);
    };
    EXPECT_NEAR(at(design, L / 4), 57.0 / 6144.0 * qL4, 0.01 * 57.0 / 6144.0 * qL4);
    // Mid-span is the point of the largest moment: the stored curve leaves it out, the picture draws it.
    EXPECT_TRUE(std::isnan(at(design, L / 2)));
    EXPECT_NEAR(at(drawn, L / 2), 5.0 / 384.0 * qL4, 0.01 * 5.0 / 384.0 * qL4);

    // Between them the points of the elastic line: about forty over the span, ascending, each on the line.
    EXPECT_GE(drawn.size(), 40u);
    EXPECT_GE(drawn.size(), design.size() + 25);
    for (size_t k = 0; k < drawn.size(); ++k) {
        const DeflectionDiagramPoint &p = drawn[k];
        if (k > 0) {
            EXPECT_GE(p.x, drawn[k - 1].x);
        }
        EXPECT_EQ(p.upper, p.lower) << "one combination: the envelope is one line";
        EXPECT_NEAR(p.upper, w(p.x), 0.01 * w(p.x) + 1e-6 * qL4) << "x = " << p.x;
    }

    // The document keeps the design points; the picture draws the line.
    AllSwitches(1);
    PLOTAUSG1(5);
    EXPECT_EQ(ID_GETINT(Result("Extremals/wz"), "dataLength"), static_cast<int>(design.size()));
    const PlotPicture picture = LastPlot("einfeldtraeger_verformung");
    ExpectReadable(picture, "wz");
    EXPECT_TRUE(picture.Has(zlinie_label(5.0 / 384.0 * qL4))) << Boxes(picture);
}

// The single span on a spring at B (20000 kN/m, reaction qL/2 = 54 kN: it settles 2.7 mm). The diagram draws what
// the deflection table measures, relative to the chord of the supports: the same elastic line as on rigid supports,
// 0 at both supports, where the absolute line would stand 2.7 mm lower at B.
class PlotsEinfeldFeder : public Plots {
protected:
    PlotsEinfeldFeder() : Plots(Xml()) {}
    static std::string Xml() {
        std::string xml = PlotsEinfeld::Xml();
        const size_t b = xml.find("cz=\"-1.0\"", xml.find("<field length=\"5.4\">"));
        xml.replace(b, 9, "cz=\"20000.0\"");
        return xml;
    }
};

TEST_F(PlotsEinfeldFeder, VerformungRelativZuDenAuflagern) {
    Analysed();
    const double q = 20.0, L = 5.4, EI = blk::STEUERUNG.EMOD * 1000.0 * 0.3 * 0.6 * 0.6 * 0.6 / 12.0;
    const auto w = [&](double x) { return 1000.0 * q * x * (L * L * L - 2 * L * x * x + x * x * x) / (24 * EI); };
    const double qL4 = 1000.0 * q * L * L * L * L / EI;
    // The analysis does see the spring: the absolute deflection at B is R/cz.
    const auto &sw = blk::SCHNITTWERTE;
    int atB = 0;
    for (int p = 1; p <= sw.NPKT(1); ++p)
        if (std::fabs(sw.XPKT(1, p) - L) < 1e-4)
            atB = p;
    ASSERT_GT(atB, 0);
    EXPECT_NEAR(sw.WMAXP(1, atB) * 1000.0, 54.0 / 20000.0 * 1000.0, 0.01);
    for (const bool withLine : {false, true}) {
        const std::vector<DeflectionDiagramPoint> points = DeflectionDiagramPoints(withLine);
        ASSERT_FALSE(points.empty());
        for (const DeflectionDiagramPoint &p : points)
            EXPECT_NEAR(p.upper, w(p.x), 0.01 * w(p.x) + 1e-6 * qL4) << "x = " << p.x << " line " << withLine;
        EXPECT_NEAR(points.back().upper, 0.0, 1e-6 * qL4);
    }
}

TEST_F(Plots, OhneAuflagerLeereKurven) {
    Analysed();
    for (int s = 1; s <= 3; ++s)
        blk::STEUERUNG.IAUFART(s) = 0;
    PLOTAUFLAGER();
    PLOTXSTELLEN();
    for (const int a : Actions()) {
        EXPECT_EQ(ID_GETINT(Child(a, "Az"), "dataLength"), 0);
        EXPECT_LE(ID_GETBINDATALENGTH(Child(a, "My"), "data"), 0);
    }
    EXPECT_EQ(ID_GETINT(Result("signifikante_x"), "dataLength"), 0);
    EXPECT_LE(ID_GETBINDATALENGTH(Result("signifikante_x"), "data"), 0);
}

TEST(LastTextTorsion, FeldbreiteNachGroesstemBetrag) {
    struct Case {
        int kind;
        float q1, q2;
        const char *text;
    };
    const Case cases[] = {
        {1, 12.5f, 0.0f, "mt= 12.50"},           {1, 9.99f, 0.0f, "mt= 9.99"},      {2, 1.5f, -2.25f, "mt= 1.50,-2.25"},
        {2, 1.5f, 250.0f, "mt=   1.50, 250.00"}, {3, 1500.0f, 0.0f, "Mt= 1500.00"}, {3, -999.0f, 0.0f, "Mt=-999.00"},
    };
    for (const Case &c : cases) {
        std::string text(64, '#');
        LASTTEXTTORSION(c.kind, c.q1, c.q2, text);
        EXPECT_EQ(TrimRight(text), c.text) << c.q1;
        EXPECT_EQ(text.size(), 64u);
    }
    std::string unchanged = "vorher";
    LASTTEXTTORSION(4, 1.0f, 1.0f, unchanged);
    EXPECT_EQ(unchanged, "vorher");
}

// A uniform torsion load of 12.5 kNm/m on span 1 besides the example's loads.
class PlotsTorsion : public Plots {
protected:
    PlotsTorsion()
        : Plots(TwoSpans("<lastUebernahme />", "<lastUebernahme />")
                    .replace(TwoSpans().find("</lasten>"), 0,
                             "<last art=\"6\" feld=\"1\" einwirkung=\"1\" q1=\"12.5\" q2=\"12.5\" la=\"0.0\" "
                             "ll=\"5.4\" a=\"0.0\" b=\"0.0\" c=\"0.0\" Text=\"Konsole\" />\n")) {}
};

TEST_F(PlotsTorsion, TorsionslastMitWertTextImLastbild) {
    ASSERT_EQ(run.System(), 0);
    run.StartReport();
    PLOTAUSG1(1);
    const C1LastTr &l = PlotT_Daten()->m_Ansicht[0].m_Lasten;
    std::vector<std::string> texts;
    for (int i = 1; i <= l.CountTrapezLast(); ++i) {
        int lf = 0, span = 0, art = 0;
        double a = 0, b = 0, q1 = 0, q2 = 0;
        std::string text;
        l.GetTrapezLast(i, lf, span, a, b, q1, q2, text, art);
        texts.push_back(text);
    }
    EXPECT_NE(std::find(texts.begin(), texts.end(), "mt= 12.50"), texts.end()) << ::testing::PrintToString(texts);
    ExpectReadable(LastPlot("torsion_system"), "Torsion");
}

// A point torque of 8 kNm at 2.5 m of span 2 (input kind 9) besides the example's loads.
class PlotsPunkttorsion : public Plots {
protected:
    PlotsPunkttorsion()
        : Plots(TwoSpans("<lastUebernahme />", "<lastUebernahme />")
                    .replace(TwoSpans().find("</lasten>"), 0,
                             "<last art=\"9\" feld=\"2\" einwirkung=\"2\" q1=\"8.0\" q2=\"0.0\" la=\"2.5\" "
                             "ll=\"0.0\" a=\"0.0\" b=\"0.0\" c=\"0.0\" Text=\"Konsole\" />\n")) {}
};

TEST_F(PlotsPunkttorsion, PunkttorsionIstEinMomentMitSeinemText) {
    ASSERT_EQ(run.System(), 0);
    run.StartReport();
    PLOTAUSG1(1);
    const C1LastTr &l = PlotT_Daten()->m_Ansicht[0].m_Lasten;
    // A moment about the axis (the curved arrow), not a single force, at 5.4 + 2.5 m.
    ASSERT_EQ(l.CountMomentLast(), 1);
    int lf = 0, span = 0, obj = 0;
    double d = 0, m = 0;
    std::string text;
    l.GetMomentLast(1, lf, span, d, m, text, obj);
    EXPECT_EQ(text, "Mt= 8.00");
    EXPECT_NEAR(m, 8.0, 1e-6);
    for (int i = 1; i <= l.CountEinzelLast(); ++i) {
        int art = 0;
        double c = 0, P = 0;
        std::string t;
        l.GetEinzelLast(i, lf, span, c, P, t, art, obj);
        EXPECT_EQ(t.find("Mt="), std::string::npos) << t;
    }
    ExpectReadable(LastPlot("punkttorsion_system"), "Punkttorsion");
}

// A T-beam (web 30/60 cm, flange 100/15 cm on top, on one side: eccentricity (100 - 30)/2 = 35 cm) instead of the
// rectangle, and the end support A restrained to 50 %.
class PlotsPlattenbalken : public Plots {
protected:
    PlotsPlattenbalken() : Plots(Xml()) {}
    static std::string Xml() {
        std::string xml = TwoSpans();
        const size_t quer = xml.find("<quer ");
        xml.replace(quer, xml.find("/>", quer) + 2 - quer,
                    "<quer type=\"1\" x=\"0.0\" l=\"-2000.0\" value0=\"30.0\" value1=\"60.0\" value2=\"100.0\" "
                    "value3=\"15.0\" value4=\"0.0\" value5=\"0.0\" value6=\"1.0\" value7=\"0.0\" />");
        const std::string b =
            "<field length=\"0.0\">\n        <support art=\"1\" breite=\"24.0\" cz=\"-1.0\" cmy=\"0.0\" "
            "cz_type=\"0\" cmy_type=\"0\">";
        xml.replace(xml.find(b), b.size(),
                    "<field length=\"0.0\">\n        <support art=\"1\" breite=\"24.0\" cz=\"-1.0\" cmy=\"50.0\" "
                    "cz_type=\"0\" cmy_type=\"1\">");
        return xml;
    }
};

TEST_F(PlotsPlattenbalken, FlanschlageBleibtUndEinspanngradSteht) {
    ASSERT_EQ(run.System(), 0);
    run.StartReport();
    AllSwitches(1);
    PLOTAUSG1(1);
    const PlotPicture system = LastPlot("plattenbalken_system");
    ExpectReadable(system, "System");
    EXPECT_TRUE(system.Has("Einspanngrad=50 %")) << Boxes(system);
    TraegerAnsicht &v = PlotT_Daten()->m_Ansicht[0];
    EXPECT_EQ(v.Aufl(1).rotation, 3);
    EXPECT_DOUBLE_EQ(v.Aufl(1).cM, 50.0);

    PLOTAUSG1(2);
    ExpectReadable(LastPlot("plattenbalken_querschnitte"), "Querschnitte");
    // Dimensions counted from 1: flange 100/15, web 30/45, the eccentricity 35 moved from 6 to 7 before 6 takes the
    // record's shape code less 2 (0), the flange on top (1). The sketch draws the web at the flange's edge.
    const C1Quer &q = v.Quer(1);
    EXPECT_EQ(q.iQuer, 2);
    const std::vector<double> dims(q.Quer.begin() + 1, q.Quer.begin() + 10);
    EXPECT_EQ(dims, (std::vector<double>{100, 15, 30, 45, 0, 0, 35, 0, 1}));
}

// Two web openings in the example's 30/60 rectangle: a rectangle 25 × 20 cm 1.50 m right of B, 20 cm below the
// top, and a circle of 15 cm 1.00 m right of A; a third opening of an unknown node is left out.
class PlotsLoecher : public Plots {
protected:
    PlotsLoecher()
        : Plots(TwoSpans("<loecher />",
                         "<loecher>\n"
                         "<loch art=\"0\" auflager=\"1\" xa=\"1.5\" z=\"20.0\" b=\"25.0\" h=\"20.0\" />\n"
                         "<loch art=\"1\" auflager=\"0\" xa=\"1.0\" z=\"25.0\" b=\"15.0\" h=\"15.0\" />\n"
                         "</loecher>")) {}
};

TEST_F(PlotsLoecher, OeffnungenImQuerschnittsbild) {
    ASSERT_EQ(run.System(), 0);
    // The input reader refuses an unknown node; the drawing leaves such an opening out all the same.
    LOCHSATZ &fremd = blk::NACHWEISE.LOCH(3);
    fremd = blk::NACHWEISE.LOCH(2);
    fremd.AUFLAGER = 31.0f;
    blk::EXTREMWERTE.NLOCH = 3;
    run.StartReport();
    AllSwitches(1);
    PLOTAUSG1(2);
    ExpectReadable(LastPlot("loecher_querschnitte"), "Löcher");
    TraegerAnsicht &v = PlotT_Daten()->m_Ansicht[0];
    EXPECT_EQ(v.m_nLoch, 2);
    // x = xa + abscissa of the node; the height from the top edge plus the section's offset hz (0 here).
    const Oeffnung &r = v.Loch(1);
    EXPECT_EQ(r.art, 1);
    EXPECT_NEAR(r.x, 6.9, 1e-5);
    EXPECT_DOUBLE_EQ(r.b, 25.0);
    EXPECT_DOUBLE_EQ(r.h, 20.0);
    EXPECT_DOUBLE_EQ(r.oben, 20.0);
    const Oeffnung &c = v.Loch(2);
    EXPECT_EQ(c.art, 2);
    EXPECT_NEAR(c.x, 1.0, 1e-6);
    EXPECT_DOUBLE_EQ(c.oben, 25.0);
}

// Load values stand clear of everything else in the load picture: no value box is entered by an edge of a band or
// an arrow head, a line or an arc, nor overlaps another value. The examples stack loads of one action: the
// cantilever beam a trapezoid over a uniform load, a torsion band over the self weight and a point load at the
// cantilever's tip, the alternative groups two uniform loads of one action over both spans and two point loads at
// one place.
class PlotsStapel : public ::testing::TestWithParam<const char *> {};

TEST_P(PlotsStapel, LastwerteFreiVonDenBaendernDarueber) {
    ChapterRun run(Example(GetParam()));
    ASSERT_EQ(run.System(), 0);
    run.StartReport();
    PLOTAUSG1(1);
    const PlotPicture p = LastPlot(std::string("stapel_") + GetParam());
    EXPECT_EQ(plottest::LoadLabelClashes(emftest::EmfFile(p.bytes), p.texts), std::vector<std::string>{}) << Boxes(p);
    IPT_CLOSE();
}

INSTANTIATE_TEST_SUITE_P(Beispiele, PlotsStapel,
                         ::testing::Values("dreifeldtraeger_kragarm.xml", "zweifeldtraeger_alternativgruppen.xml",
                                           "zweifeldtraeger.xml", "plattenbalken.xml", "plattenbalken_loecher.xml"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             const std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

// Loads of the two-span example that leave stretches shorter than their labels in the load chains: the point load
// 0.1 m from either support, and a line load of 0.125 m in the second span. No dimension label is crossed by a tick,
// a dot or a chain line, none meets another, and every short length is written.
struct KurzeStrecke {
    const char *name;
    const char *last; // the point load's row as it stands in the example, replaced by this
    std::vector<std::string> laengen;
};

class PlotsKurzeStrecken : public ::testing::TestWithParam<KurzeStrecke> {};

TEST_P(PlotsKurzeStrecken, MassketteLiestSichFrei) {
    const KurzeStrecke &c = GetParam();
    std::string xml = Example("zweifeldtraeger.xml");
    const size_t p = xml.find("<last art=\"10\"");
    xml.replace(p, xml.find('\n', p) - p, c.last);
    ChapterRun run(xml);
    ASSERT_EQ(run.System(), 0);
    run.StartReport();
    PLOTAUSG1(1);
    const PlotPicture pic = LastPlot(std::string("kurz_") + c.name);
    const emftest::EmfFile emf(pic.bytes);
    EXPECT_EQ(plottest::DimensionLabelClashes(emf, pic.texts), std::vector<std::string>{}) << Boxes(pic);
    for (const std::string &l : c.laengen)
        EXPECT_TRUE(pic.Has(l)) << l << Boxes(pic);
    IPT_CLOSE();
}

INSTANTIATE_TEST_SUITE_P(
    Lasten, PlotsKurzeStrecken,
    ::testing::Values(
        KurzeStrecke{
            "anfang",
            "<last art=\"10\" feld=\"1\" einwirkung=\"2\" q1=\"15.0\" q2=\"0.0\" la=\"0.1\" ll=\"0.0\" a=\"0.0\" "
            "b=\"0.0\" c=\"0.0\" Text=\"Einzellast Wechsel\" />",
            {"0.10", "9.50"}},
        KurzeStrecke{
            "ende",
            "<last art=\"10\" feld=\"2\" einwirkung=\"2\" q1=\"15.0\" q2=\"0.0\" la=\"4.1\" ll=\"0.0\" a=\"0.0\" "
            "b=\"0.0\" c=\"0.0\" Text=\"Einzellast Wechsel\" />",
            {"9.50", "0.10"}},
        KurzeStrecke{
            "zwischen",
            "<last art=\"0\" feld=\"2\" einwirkung=\"2\" q1=\"12.0\" q2=\"12.0\" la=\"2.0\" ll=\"0.125\" a=\"0.0\" "
            "b=\"0.0\" c=\"0.0\" Text=\"Kurze Last\" />",
            {"7.40", "0.13", "2.08"}}),
    [](const ::testing::TestParamInfo<KurzeStrecke> &info) { return std::string(info.param.name); });
