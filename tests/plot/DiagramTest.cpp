// Result diagrams through PlotT_SetZ and PlotT_ZLinie as the reports call them, with state lines from closed forms
// at 0.125 m steps. Oracles: simple span M = q x (L - x) / 2, max qL²/8; two equal spans M(B) = -qL²/8, span
// maxima 9/128 qL² at 3/8 L, shear 3/8 qL and 5/8 qL.
#include "platform/zirev/zirev.h"
#include "plot/PlotTDaten.h"
#include "plot/ZLinieDiagramm.h"
#include "statics/ZustandsLinie.h"
#include "tests/plot/SystemPictureFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

using namespace emftest;
using namespace plottest;

namespace {

constexpr double q = 10.0;

struct Diagram {
    HENHMETAFILE token = 0;
    std::vector<uint8_t> bytes;
    std::vector<TextBox> texts;
    EmfFile emf{Minimal()};
    static std::vector<uint8_t> Minimal() {
        const int32_t dc = GDI_CreateEnhMetaFile(nullptr);
        const int32_t t = GDI_CloseEnhMetaFile(dc);
        std::vector<uint8_t> b(GDI_GetMetafileBits(t, nullptr, 0));
        GDI_GetMetafileBits(t, b.data(), b.size());
        GDI_DeleteMetafile(t);
        return b;
    }
    std::vector<std::string> TextList() const {
        std::vector<std::string> out;
        for (const TextBox &t : texts)
            out.push_back(t.text);
        return out;
    }
    const TextBox *Find(const std::string &s) const {
        for (const TextBox &t : texts)
            if (t.text == s)
                return &t;
        return nullptr;
    }
};

class DiagramTest : public testing::Test {
protected:
    void SetUp() override { setenv("KEST_NO_SLEEP", "1", 1); }
    void TearDown() override { PlotT_Close(); }

    static void Beam(std::initializer_list<double> supports) {
        PlotT_Init(1, 4.0f, 0.7f, 0);
        int i = 0;
        for (double x : supports) {
            ++i;
            PlotT_SetAufl(1, i, i == 1 ? "A" : "", static_cast<float>(x), 1, 0, i == 1 ? 1 : 0, 0, 0, 0, 0, 0, 0, 0,
                          -1.0f, 0.0f);
        }
    }
    static void Line(int line, double L, const std::function<double(double)> &f, bool jumpAt = false,
                     double jumpX = 0.0, const std::function<double(double)> &g = nullptr) {
        for (int k = 0; k <= static_cast<int>(std::lround(L / 0.125)); ++k) {
            const double x = k * 0.125;
            if (jumpAt && std::fabs(x - jumpX) < 1e-9) {
                PlotT_SetZ(line, static_cast<float>(x), static_cast<float>(f(x)));
                PlotT_SetZ(line, static_cast<float>(x), static_cast<float>(g(x)));
                continue;
            }
            PlotT_SetZ(line, static_cast<float>(x), static_cast<float>(jumpAt && x > jumpX ? g(x) : f(x)));
        }
    }
    static Diagram Draw(const std::string &name, int use1, int use2, int f1, int f2, int lk1, int lk2, int mag,
                        int32_t element = 0, const char *title = "", const char *unit = "", int def = 0) {
        const std::string file = testing::TempDir() + name + ".emf";
        Diagram d;
        d.token = PlotT_ZLinie(1, use1, use2, f1, f2, lk1, lk2, mag, "", 160, 50, 0, file.c_str(), "", element, title,
                               unit, def);
        EXPECT_NE(d.token, 0);
        d.bytes.resize(GDI_GetMetafileBits(d.token, nullptr, 0));
        GDI_GetMetafileBits(d.token, d.bytes.data(), d.bytes.size());
        d.emf = EmfFile(d.bytes);
        d.texts = TextBoxes(d.emf);
        if (ConvertersAvailable() && d.emf.bounds.right - d.emf.bounds.left > 1)
            EmfToPng(d.bytes, GalleryDir() + "/" + name);
        PlotT_DeleteMetaFile(d.token);
        return d;
    }
};

// The polygon of the curve (the one with the most points) and the axis y of the beam line.
struct Curve {
    std::vector<int32_t> pts;
    int32_t axisY = 0;
    int32_t beamFrom = 0, beamTo = 0;
    uint32_t fill = 0;
};

Curve CurveOf(const EmfFile &emf) {
    Curve c;
    int32_t widest = -1;
    const std::vector<Drawn> d = emf.Play();
    for (size_t i = 0; i < d.size(); ++i) {
        if (d[i].type == EMR_POLYGON && d[i].v.size() > c.pts.size()) {
            c.pts = d[i].v;
            c.fill = d[i].brush.color;
        }
        if (d[i].type == EMR_LINETO && i > 0 && d[i - 1].type == EMR_MOVETOEX && d[i].pen.width >= widest) {
            widest = d[i].pen.width;
            c.axisY = d[i].v[1];
            c.beamFrom = d[i - 1].v[0];
            c.beamTo = d[i].v[0];
        }
    }
    return c;
}

// The report places a diagram at the size it was drawn for (160 x 50 mm here): its bounds must have that
// shape, or texts and symbols come out stretched.
void ExpectShapeOfThePlacement(const EmfFile &emf) {
    const double w = emf.bounds.right - emf.bounds.left, h = emf.bounds.bottom - emf.bounds.top;
    ASSERT_GT(h, 0.0);
    EXPECT_NEAR(w / h, 160.0 / 50.0, 0.03 * 160.0 / 50.0) << w << " x " << h;
}

// Whether the segment runs through the inside of the text's box (sampled; a diagram's texts are not turned).
bool SegmentEntersBox(double ax, double ay, double bx, double by, const TextBox &t) {
    const int32_t x0 = std::min(t.corners[0], t.corners[4]), x1 = std::max(t.corners[0], t.corners[4]);
    const int32_t y0 = std::min(t.corners[1], t.corners[5]), y1 = std::max(t.corners[1], t.corners[5]);
    for (int k = 0; k <= 200; ++k) {
        const double x = ax + (bx - ax) * k / 200.0, y = ay + (by - ay) * k / 200.0;
        if (x > x0 + 1 && x < x1 - 1 && y > y0 + 1 && y < y1 - 1)
            return true;
    }
    return false;
}

// Texts that a straight line of the picture (the beam line, an ordinate) runs through.
std::vector<std::string> TextsStruckByLines(const EmfFile &emf, const std::vector<TextBox> &texts) {
    std::vector<std::string> out;
    const std::vector<Drawn> d = emf.Play();
    for (const TextBox &t : texts) {
        const Box b = Bounds(t);
        const int32_t x0 = b.left, x1 = b.right, y0 = b.top, y1 = b.bottom;
        bool struck = false;
        for (size_t i = 1; i < d.size() && !struck; ++i) {
            if (d[i].type != EMR_LINETO || d[i - 1].type != EMR_MOVETOEX)
                continue;
            const double ax = d[i - 1].v[0], ay = d[i - 1].v[1], bx = d[i].v[0], by = d[i].v[1];
            if (std::hypot(bx - ax, by - ay) <= 2.0)
                continue; // a point mark that only widens the picture
            for (int k = 0; k <= 200 && !struck; ++k) {
                const double x = ax + (bx - ax) * k / 200.0, y = ay + (by - ay) * k / 200.0;
                struck = x > x0 + 1 && x < x1 - 1 && y > y0 + 1 && y < y1 - 1;
            }
        }
        if (struck)
            out.push_back(t.text);
    }
    return out;
}

// Every diagram: no two texts overlap, no line runs through a text, no text meets a support symbol, its labels with
// one number of decimals, every text inside the bounds, the bounds of the placed shape, and in its PNG the beam line
// spans the columns of device x 0 to 1000 (where no symbol stands across the axis before it).
void ExpectReadable(const Diagram &d, const std::string &name, bool beamLineFromZero = true) {
    EXPECT_EQ(OverlappingTexts(d.texts), std::vector<std::string>{});
    EXPECT_EQ(TextsStruckByLines(d.emf, d.texts), std::vector<std::string>{});
    EXPECT_LE(DecimalsOf(d.texts).size(), 1u) << "one number of decimals per picture";
    EXPECT_EQ(TextsOutside(d.emf, d.texts), std::vector<std::string>{});
    EXPECT_EQ(SymbolClashes(d.emf, d.texts), std::vector<std::string>{});
    ExpectShapeOfThePlacement(d.emf);
    if (ConvertersAvailable() && beamLineFromZero)
        ExpectBeamLineSpans(d.emf, ReadPng(GalleryDir() + "/" + name + ".png"), CurveOf(d.emf).axisY);
}

TEST_F(DiagramTest, SimpleSpanMoment) {
    Beam({0.0, 5.0});
    Line(1, 5.0, [](double x) { return q * x * (5.0 - x) / 2.0; });
    const Diagram d = Draw("diagram_moment_simple", 1, 0, 1, 0, 3, 0, 1);
    ExpectReadable(d, "diagram_moment_simple");
    // The only label is qL²/8 = 31.25, starting at midspan (device x 500 of 1000).
    ASSERT_EQ(d.TextList(), std::vector<std::string>{"31.25"});
    EXPECT_NEAR(d.texts[0].corners[0], 500, 1);
    const Curve c = CurveOf(d.emf);
    EXPECT_EQ(c.beamFrom, 0);
    EXPECT_EQ(c.beamTo, 1000);
    // The extreme lies 0.45 of the picture height from the axis: 0.45 * 312.5 = 140 device units.
    int32_t deepest = 0;
    for (size_t i = 1; i < c.pts.size(); i += 2)
        deepest = std::max(deepest, c.pts[i] - c.axisY);
    EXPECT_EQ(deepest, 140);
    // Its ordinate: a line from the extreme up to the axis at x 500.
    bool ordinate = false;
    const std::vector<Drawn> dr = d.emf.Play();
    for (size_t i = 1; i < dr.size(); ++i)
        if (dr[i].type == EMR_LINETO && dr[i - 1].type == EMR_MOVETOEX && dr[i - 1].v[0] == 500 && dr[i].v[0] == 500 &&
            dr[i].v[1] == c.axisY && dr[i - 1].v[1] == c.axisY + 140)
            ordinate = true;
    EXPECT_TRUE(ordinate);
    // Filled with palette colour 8.
    EXPECT_EQ(c.fill, 233u | 233u << 8 | 233u << 16);
    if (!ConvertersAvailable())
        GTEST_SKIP() << "emf2svg-conv or rsvg-convert missing";
    const Image png = ReadPng(GalleryDir() + "/diagram_moment_simple.png");
    const DeviceToPixel m =
        MappingOf(d.emf.bounds.left, d.emf.bounds.top, d.emf.bounds.right, d.emf.bounds.bottom, png);
    const int fx = static_cast<int>(m.X(300)), fy = static_cast<int>(m.Y(c.axisY + 40));
    EXPECT_EQ(png.R(fx, fy), 233);
    EXPECT_EQ(png.G(fx, fy), 233);
    EXPECT_EQ(png.B(fx, fy), 233);
    // The beam line lies over the fill and spans the columns of device x 0 to 1000.
    ExpectBeamLineSpans(d.emf, png, c.axisY);
}

double TwoSpanMoment(double x) {
    // Two equal spans L = 5, q: M = 3/8 qL x - q x² / 2 in span 1, mirrored in span 2.
    const double s = x <= 5.0 ? x : 10.0 - x;
    return 3.0 / 8.0 * q * 5.0 * s - q * s * s / 2.0;
}

TEST_F(DiagramTest, TwoSpanMomentAndGolden) {
    Beam({0.0, 5.0, 10.0});
    Line(1, 10.0, TwoSpanMoment);
    const Diagram d = Draw("diagram_moment_two_spans", 1, 0, 1, 0, 3, 0, 1);
    ExpectReadable(d, "diagram_moment_two_spans");
    // -qL²/8 over the middle support, 9/128 qL² = 17.578 at 3/8 L from each end.
    EXPECT_EQ(d.TextList(), (std::vector<std::string>{"17.58", "-31.25", "17.58"}));
    ASSERT_EQ(d.texts.size(), 3u);
    EXPECT_NEAR(d.texts[0].corners[0], 188, 1); // 1.875 m of 10 m
    EXPECT_NEAR(d.texts[1].corners[0], 500, 1);
    EXPECT_NEAR(d.texts[2].corners[0], 813, 1); // 8.125 m
    ExpectGolden(d.bytes, "diagram_moment_two_spans.emf");
}

TEST_F(DiagramTest, TwoSpanShear) {
    Beam({0.0, 5.0, 10.0});
    // V = 3/8 qL - q x in span 1; after the jump at the support +5/8 qL falling to -3/8 qL.
    Line(
        1, 10.0, [](double x) { return 3.0 / 8.0 * q * 5.0 - q * x; }, true, 5.0,
        [](double x) { return 5.0 / 8.0 * q * 5.0 - q * (x - 5.0); });
    const Diagram d = Draw("diagram_shear_two_spans", 1, 0, 1, 0, 3, 0, 1);
    ExpectReadable(d, "diagram_shear_two_spans");
    EXPECT_EQ(d.TextList(), (std::vector<std::string>{"18.75", "31.25", "-31.25", "-18.75"}));
}

TEST_F(DiagramTest, OneNumberOfDecimalsPerPicture) {
    // Shear of two spans of 5 m: 86.87 at A, -132.24 left and 114.31 right of B, -56.06 at C. Every label has the
    // two decimals of the tables, however large the picture's values.
    Beam({0.0, 5.0, 10.0});
    Line(
        1, 10.0, [](double x) { return 86.87 - (86.87 + 132.24) * x / 5.0; }, true, 5.0,
        [](double x) { return 114.31 - (114.31 + 56.06) * (x - 5.0) / 5.0; });
    const Diagram d = Draw("diagram_decimals", 1, 0, 1, 0, 3, 0, 1);
    ExpectReadable(d, "diagram_decimals");
    EXPECT_EQ(d.TextList(), (std::vector<std::string>{"86.87", "114.31", "-132.24", "-56.06"}));
    // Two lines drawn together: the same rule for both.
    Beam({0.0, 5.0, 10.0});
    PlotT_SetZ(1, 0.0f, 8.5f);
    PlotT_SetZ(1, 9.6f, 8.5f);
    PlotT_SetZ(2, 0.0f, -120.0f);
    PlotT_SetZ(2, 9.6f, -120.0f);
    const Diagram two = Draw("diagram_decimals_two_lines", 1, 1, 1, 1, 1, 2, 1);
    ExpectReadable(two, "diagram_decimals_two_lines");
    EXPECT_TRUE(two.Find("8.50") && two.Find("-120.00"));
}

TEST_F(DiagramTest, EnvelopeOfTwoLinesAndItsCurveElement) {
    Beam({0.0, 5.0, 10.0});
    // Upper and lower envelope: the moment with and without the variable part on the spans.
    Line(1, 10.0, [](double x) { return 1.4 * TwoSpanMoment(x) + 6.0; });
    Line(2, 10.0, [](double x) { return TwoSpanMoment(x) - 8.0; });
    const int32_t doc = ZIREV_CreateDoc((testing::TempDir() + "curve.xml").c_str());
    const int32_t element = ZIREV_AddChildElement(ZIREV_GetRootElement(doc), "Mmax");
    const Diagram d = Draw("diagram_envelope", 1, 1, 1, 1, 1, 2, 1, element, "Momente", "kNm", 1);
    ExpectReadable(d, "diagram_envelope");
    EXPECT_EQ(ZIREV_GetInt(element, "type"), 2);
    const int n = ZIREV_GetInt(element, "dataLength");
    EXPECT_EQ(n, 81);
    EXPECT_EQ(ZIREV_GetBinDataLength(element, "data"), 12 * n);
    std::vector<float> data(static_cast<size_t>(3 * n));
    ZIREV_GetBinData(element, "data", data.data());
    for (int i = 0; i < n; ++i) {
        const double x = data[static_cast<size_t>(3 * i)];
        EXPECT_NEAR(data[static_cast<size_t>(3 * i + 1)], TwoSpanMoment(x) - 8.0, 1e-3) << x;
        EXPECT_NEAR(data[static_cast<size_t>(3 * i + 2)], 1.4 * TwoSpanMoment(x) + 6.0, 1e-3) << x;
    }
    EXPECT_STREQ(ZIREV_GetString(element, "unit"), "kNm");
    EXPECT_STREQ(ZIREV_GetString(element, "title"), "Momente");
    EXPECT_EQ(ZIREV_GetInt(element, "default"), 1);
    EXPECT_EQ(ZIREV_GetType(element, "bAbsolut"), 0); // signs kept: no flag
    // Saved and read again.
    const std::string saved = testing::TempDir() + "curve_saved.xml";
    ZIREV_SaveDocAs(doc, saved.c_str());
    ZIREV_CloseDoc(doc);
    const int32_t again = ZIREV_OpenDoc(saved.c_str());
    const int32_t e2 = ZIREV_FindFirstChild(ZIREV_GetRootElement(again), "Mmax");
    EXPECT_EQ(ZIREV_GetInt(e2, "dataLength"), n);
    std::vector<float> data2(static_cast<size_t>(3 * n));
    ZIREV_GetBinData(e2, "data", data2.data());
    EXPECT_EQ(std::memcmp(data.data(), data2.data(), data.size() * sizeof(float)), 0);
    ZIREV_CloseDoc(again);
    // Line 1 labelled at maxima, line 2 at minima.
    EXPECT_TRUE(d.Find("30.61"));  // 1.4 * 17.578 + 6
    EXPECT_TRUE(d.Find("-39.25")); // -31.25 - 8
}

TEST_F(DiagramTest, BothSidesOfASupportInTheCurveElement) {
    // Reinforcement at an interior support: the bottom line has the same value on both sides (the drawing keeps one
    // of the two points), the top line 12.75 on the left and 21.02 on the right; the element keeps both sides.
    Beam({0.0, 5.0, 10.0});
    const struct {
        float x, bottom, top;
    } points[] = {{0.0f, 2.0f, -1.0f},   {2.5f, 5.0f, 0.0f}, {5.0f, 2.0f, -12.75f},
                  {5.0f, 2.0f, -21.02f}, {7.5f, 3.0f, 0.0f}, {10.0f, 2.0f, -1.0f}};
    for (const auto &p : points) {
        PlotT_SetZ(1, p.x, p.bottom);
        PlotT_SetZ(2, p.x, p.top);
    }
    const int32_t doc = ZIREV_CreateDoc((testing::TempDir() + "steel.xml").c_str());
    const int32_t element = ZIREV_AddChildElement(ZIREV_GetRootElement(doc), "Biegebewehrung");
    Draw("diagram_steel_support", 1, 1, 1, 1, 1, 2, 0, element, "erf. Biegebewehrung", "cm2", 1);
    const int n = ZIREV_GetInt(element, "dataLength");
    ASSERT_EQ(n, 6);
    std::vector<float> data(static_cast<size_t>(3 * n));
    ZIREV_GetBinData(element, "data", data.data());
    for (int i = 0; i < n; ++i) {
        EXPECT_FLOAT_EQ(data[static_cast<size_t>(3 * i)], points[i].x) << i;
        EXPECT_FLOAT_EQ(data[static_cast<size_t>(3 * i + 1)], points[i].top) << i;
        EXPECT_FLOAT_EQ(data[static_cast<size_t>(3 * i + 2)], points[i].bottom) << i;
    }
    ZIREV_CloseDoc(doc);
}

TEST_F(DiagramTest, SmallDeflection) {
    Beam({0.0, 5.0});
    // Shape of a uniformly loaded simple beam, 0.05 mm at midspan: f(s) = s - 2 s³ + s⁴, f(0.5) = 0.3125.
    Line(1, 5.0, [](double x) {
        const double s = x / 5.0;
        return 0.05 / 0.3125 * (s - 2 * s * s * s + s * s * s * s);
    });
    const Diagram d = Draw("diagram_deflection", 1, 0, 1, 0, 3, 0, 1);
    ExpectReadable(d, "diagram_deflection");
    EXPECT_EQ(d.TextList(), std::vector<std::string>{"0.050"});
}

TEST_F(DiagramTest, SwitchesLinesWithinTheLimitAndMagnitudes) {
    Beam({0.0, 5.0});
    // (0, 0): the empty picture; the lines are emptied all the same.
    Line(1, 5.0, [](double x) { return x; });
    Draw("diagram_empty", 0, 0, 1, 0, 3, 0, 1);
    EXPECT_EQ(PlotT_Linie(1)->m_n, 0);
    // (2, 0): nothing drawn, an empty metafile.
    Line(1, 5.0, [](double x) { return x; });
    const Diagram none = Draw("diagram_none", 2, 0, 1, 0, 3, 0, 1);
    EXPECT_TRUE(none.emf.Play().empty());
    EXPECT_EQ(PlotT_Linie(1)->m_n, 0);
    // A line within +-0.01 is neither drawn nor stored; with a drawable second line the element is type 0.
    const int32_t doc = ZIREV_CreateDoc((testing::TempDir() + "small.xml").c_str());
    const int32_t element = ZIREV_AddChildElement(ZIREV_GetRootElement(doc), "w");
    Line(1, 5.0, [](double) { return 0.005; });
    Line(2, 5.0, [](double x) { return -2.5 * x; });
    const Diagram one = Draw("diagram_one_drawable", 1, 1, 1, 1, 3, 3, 0, element);
    EXPECT_EQ(ZIREV_GetInt(element, "type"), 0);
    EXPECT_EQ(ZIREV_GetInt(element, "dataLength"), 41);
    // Magnitude flag 0: the label shows 12.50 for -12.5, the element is marked absolute, the data keep the sign.
    EXPECT_TRUE(one.Find("12.50"));
    EXPECT_EQ(ZIREV_GetInt(element, "bAbsolut"), 1);
    std::vector<float> data(82);
    ZIREV_GetBinData(element, "data", data.data());
    EXPECT_FLOAT_EQ(data[81], -12.5f);
    ZIREV_CloseDoc(doc);
}

// The support bitmaps drawn after the last filled polygon: no filling hides them.
size_t BitmapsAfterLastPolygon(const EmfFile &emf) {
    const std::vector<Drawn> dr = emf.Play();
    size_t lastPolygon = 0, n = 0;
    for (size_t i = 0; i < dr.size(); ++i)
        if (dr[i].type == EMR_POLYGON)
            lastPolygon = i;
    for (size_t i = lastPolygon; i < dr.size(); ++i)
        n += dr[i].type == EMR_STRETCHDIBITS ? 1 : 0;
    return n;
}

TEST_F(DiagramTest, ZeroLineDrawsTheBeamAndItsSupportsOnly) {
    Beam({0.0, 5.0, 10.0});
    Line(1, 10.0, [](double) { return 0.0; });
    const Diagram d = Draw("diagram_zero_line", 1, 0, 1, 0, 3, 0, 1);
    ExpectReadable(d, "diagram_zero_line");
    EXPECT_EQ(d.TextList(), std::vector<std::string>{});
    const Curve c = CurveOf(d.emf);
    EXPECT_TRUE(c.pts.empty());
    EXPECT_EQ(c.beamFrom, 0);
    EXPECT_EQ(c.beamTo, 1000);
    // Symbols at the three supports, of the size they have in every diagram: 0.03 of the picture width, 30 device
    // units.
    std::set<int32_t> at;
    for (const Drawn &r : d.emf.Play())
        if (r.type == EMR_STRETCHDIBITS) {
            at.insert(r.v[0] + r.v[2] / 2);
            EXPECT_LE(std::abs(r.v[3]), 31); // height
        }
    EXPECT_EQ(at, (std::set<int32_t>{0, 500, 1000}));
}

TEST_F(DiagramTest, ConstantLineIsABandWithItsLabelAndTheSupportsShow) {
    Beam({0.0, 5.0, 10.0});
    // A constant shear reinforcement of 2.78 cm²/m.
    Line(1, 10.0, [](double) { return 2.78; });
    const Diagram d = Draw("diagram_constant_line", 1, 0, 1, 0, 3, 0, 1);
    ExpectReadable(d, "diagram_constant_line");
    ASSERT_EQ(d.TextList(), std::vector<std::string>{"2.78"});
    const Curve c = CurveOf(d.emf);
    // A band of a third of the usual depth: 0.15 of the picture height, 0.15 * 312.5 = 46.9 device units.
    int32_t deepest = 0;
    for (size_t i = 1; i < c.pts.size(); i += 2)
        deepest = std::max(deepest, c.pts[i] - c.axisY);
    EXPECT_EQ(deepest, 47);
    // The label in the middle of the band, just below it.
    const TextBox &t = d.texts[0];
    const double mid = 0.5 * (t.corners[0] + t.corners[2]);
    EXPECT_NEAR(mid, 500, 60);
    EXPECT_GE(t.corners[1], c.axisY + deepest - 2);
    EXPECT_LE(t.corners[1], c.axisY + deepest + 40);
    EXPECT_GE(BitmapsAfterLastPolygon(d.emf), 3u);
}

TEST_F(DiagramTest, NearlyConstantLineIsABandToo) {
    // Shear reinforcement rising from 2.63 to 2.66 cm²/m (1.1 % of its value) is a band like a constant one, with
    // one label of its largest value; one rising from 2.30 to 2.66 (14 %) is a diagram of full depth with both
    // ends labelled. Full depth: 0.45 of the picture height, 0.45 * 312.5 = 140.6 device units; the band a third.
    struct Case {
        double from, to;
        int32_t deepest;
        std::vector<std::string> labels;
    };
    for (const Case &k : {Case{2.63, 2.66, 47, {"2.66"}}, Case{2.30, 2.66, 141, {"2.30", "2.66"}}}) {
        SCOPED_TRACE(k.from);
        Beam({0.0, 5.0, 10.0});
        Line(1, 10.0, [&](double x) { return k.from + (k.to - k.from) * x / 10.0; });
        const Diagram d = Draw("diagram_nearly_constant_line", 1, 0, 1, 0, 3, 0, 1);
        ExpectReadable(d, "diagram_nearly_constant_line");
        EXPECT_EQ(d.TextList(), k.labels);
        const Curve c = CurveOf(d.emf);
        int32_t deepest = 0, shallowest = INT32_MAX;
        for (size_t i = 1; i < c.pts.size(); i += 2) {
            deepest = std::max(deepest, c.pts[i] - c.axisY);
            if (c.pts[i] != c.axisY)
                shallowest = std::min(shallowest, c.pts[i] - c.axisY);
        }
        EXPECT_NEAR(deepest, k.deepest, 1);
        // The band's edge runs straight at its largest value: no sliver between the fill and the edge.
        if (k.labels.size() == 1)
            EXPECT_EQ(shallowest, deepest);
        else
            EXPECT_LT(shallowest, deepest);
    }
}

TEST_F(DiagramTest, ExtremesBelowAThresholdGetNoLabel) {
    Beam({0.0, 5.0});
    // A simple span moment (30.00 at midspan) with a small restraint moment at the left end: -0.5 is 1.6 % of the
    // largest value, below the threshold of 5 %; -2.0 at the right end (6.4 %) keeps its label.
    Line(1, 5.0, [](double x) { return q * x * (5.0 - x) / 2.0 - 0.5 * (1.0 - x / 5.0) - 2.0 * x / 5.0; });
    const Diagram d = Draw("diagram_small_extremes", 1, 0, 1, 0, 3, 0, 1);
    ExpectReadable(d, "diagram_small_extremes");
    EXPECT_EQ(d.TextList(), (std::vector<std::string>{"30.00", "-2.00"}));
}

TEST_F(DiagramTest, ColumnsAtASupportCarryNoDimensionInADiagram) {
    // Restraining columns of 3.00 m above and below the middle support (rotation kind 4, heights as values 2
    // and 3), as the other module hands them; the diagram shows a shear reinforcement line.
    PlotT_Init(1, 4.0f, 0.7f, 0);
    PlotT_SetAufl(1, 1, "A", 0.0f, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, -1.0f, 0.0f);
    PlotT_SetAufl(1, 2, "B", 5.0f, 1, 4, 0, 0, 3.0f, 3.0f, 0, 0, 1, 0, -1.0f, 0.0f);
    PlotT_SetAufl(1, 3, "C", 10.0f, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1.0f, 0.0f);
    Line(1, 10.0, [](double x) { return 3.0 + std::fabs(x - 5.0) * 0.3; });
    const Diagram d = Draw("diagram_columns_at_support", 1, 0, 1, 0, 3, 0, 1);
    ExpectReadable(d, "diagram_columns_at_support");
    // The heights belong to the system sketch; here they would overprint each other and the curve. Left only the
    // shear reinforcement labels, 3.00 + 5 * 0.3 = 4.50 at the ends.
    EXPECT_EQ(d.TextList(), (std::vector<std::string>{"4.50", "3.00", "4.50"}));
}

// Small values at a support whose label would stand on the support's symbol (drawn under the axis, or beside it
// for a clamped end, or along a restraining column): the label moves outwards until it stands clear of the symbol,
// and still reads its value.
struct SymbolCase {
    const char *name;
    int rotationA, rotationB; // 0 free, 1 clamped, 4 restraining columns (at B)
    std::function<double(double)> line;
    std::vector<std::string> labels;
};

// Sagging 32 at A falling to -364 over B, back to 0 at C: M = -364 (1 - t) + 800 t (1 - t), t = (x - 5) / 5, is
// largest at t = 1164 / 1600 = 0.7275, 59.4 (at the grid point t = 0.725 as well). "32.0" at A sat on A's symbol.
double EndMoment(double x) {
    if (x <= 5.0)
        return 32.0 - 396.0 * (x / 5.0) * (x / 5.0);
    const double t = (x - 5.0) / 5.0;
    return -364.0 * (1.0 - t) + 800.0 * t * (1.0 - t);
}

const SymbolCase kSymbolCases[] = {
    {"diagram_symbol_left_end", 0, 0, EndMoment, {"32.00", "-364.00", "59.40"}},
    // The same mirrored: the label at C ends at the beam end, over C's symbol.
    {"diagram_symbol_right_end", 0, 0, [](double x) { return EndMoment(10.0 - x); }, {"59.40", "-364.00", "32.00"}},
    // Clamped at A (its symbol left of the axis end, across it), a small hogging moment of -4 there. Span 1:
    // M = -4 (1 - t) - 60 t + 160 t (1 - t), largest at t = 0.325, 12.90; span 2: M = -60 (1 - t) + 150 t (1 - t),
    // largest at t = 0.7, 13.50.
    {"diagram_symbol_clamped",
     1,
     0,
     [](double x) {
         const double t = x <= 5.0 ? x / 5.0 : (x - 5.0) / 5.0;
         return x <= 5.0 ? -4.0 * (1.0 - t) - 60.0 * t + 160.0 * t * (1.0 - t)
                         : -60.0 * (1.0 - t) + 150.0 * t * (1.0 - t);
     },
     {"-4.00", "12.90", "-60.00", "13.50"}},
    // Restraining columns at B and a line of 0.5 there, rising by 1 per metre to either side: the label of the
    // minimum stood on the lower column.
    {"diagram_symbol_column", 0, 4, [](double x) { return 0.5 + std::fabs(x - 5.0); }, {"5.50", "0.50", "5.50"}},
};

TEST_F(DiagramTest, LabelsStandClearOfTheSupportSymbols) {
    for (const SymbolCase &c : kSymbolCases) {
        SCOPED_TRACE(c.name);
        PlotT_Init(1, 4.0f, 0.7f, 0);
        PlotT_SetAufl(1, 1, "A", 0.0f, 1, c.rotationA, 1, 0, 0, 0, 0, 0, 0, 0, -1.0f, 0.0f);
        if (c.rotationB == 4)
            PlotT_SetAufl(1, 2, "B", 5.0f, 1, 4, 0, 0, 3.0f, 3.0f, 0, 0, 1, 0, -1.0f, 0.0f);
        else
            PlotT_SetAufl(1, 2, "B", 5.0f, 1, c.rotationB, 0, 0, 0, 0, 0, 0, 0, 0, -1.0f, 0.0f);
        PlotT_SetAufl(1, 3, "C", 10.0f, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1.0f, 0.0f);
        Line(1, 10.0, c.line);
        const Diagram d = Draw(c.name, 1, 0, 1, 0, 3, 0, 1);
        // A clamped end's symbol stands across the axis before the beam line's start.
        ExpectReadable(d, c.name, c.rotationA != 1);
        EXPECT_EQ(d.TextList(), c.labels);
        PlotT_Close();
    }
}

TEST_F(DiagramTest, ALabelAtAFreeEndStaysAtItsPoint) {
    // Shear of a beam with a cantilever of 2 m, V = 5 + 10 (7 - x): 75 at A, 5 at the free end, which has no
    // symbol: its label stands right under its point, no step lower.
    PlotT_Init(1, 4.0f, 0.7f, 0);
    PlotT_SetAufl(1, 1, "A", 0.0f, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, -1.0f, 0.0f);
    PlotT_SetAufl(1, 2, "B", 5.0f, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1.0f, 0.0f);
    PlotT_SetAufl(1, 3, "", 7.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f);
    Line(1, 7.0, [](double x) { return 5.0 + 10.0 * (7.0 - x); });
    const Diagram d = Draw("diagram_free_end", 1, 0, 1, 0, 3, 0, 1);
    ExpectReadable(d, "diagram_free_end");
    ASSERT_EQ(d.TextList(), (std::vector<std::string>{"75.00", "5.00"}));
    const Curve c = CurveOf(d.emf);
    // The tip's ordinate: 5 / 75 of the depth of 75.
    int32_t deepest = 0;
    for (size_t i = 1; i < c.pts.size(); i += 2)
        deepest = std::max(deepest, c.pts[i] - c.axisY);
    const double tipY = c.axisY + deepest * 5.0 / 75.0;
    const Box tip = Bounds(d.texts[1]);
    EXPECT_GE(tip.top, tipY - 2);
    EXPECT_LT(tip.top - tipY, 0.5 * (tip.bottom - tip.top));
}

TEST_F(DiagramTest, TwoCloseExtremesBesideASupportLabelAwayFromEachOther) {
    Beam({0.0, 5.0, 10.0});
    // Shear reinforcement with a peak on each side of the middle support, three points apart: 6.03 at 4.75 m,
    // 6.30 at 5.125 m, 2.00 elsewhere.
    Line(1, 10.0, [](double x) {
        if (std::fabs(x - 4.75) < 1e-9)
            return 6.03;
        if (std::fabs(x - 5.125) < 1e-9)
            return 6.30;
        return 2.0;
    });
    const Diagram d = Draw("diagram_close_extremes", 1, 0, 1, 0, 1, 0, 1);
    ExpectReadable(d, "diagram_close_extremes");
    ASSERT_EQ(d.TextList(), (std::vector<std::string>{"6.03", "6.30"}));
    // The left label ends at its ordinate (device x 475), the right one starts at its own (512).
    EXPECT_NEAR(std::max(d.texts[0].corners[0], d.texts[0].corners[2]), 475, 4);
    EXPECT_NEAR(std::min(d.texts[1].corners[0], d.texts[1].corners[2]), 512, 4);
    // Each below its own peak (the deeper peak's label lower): neither was pushed up into the curve.
    EXPECT_GT(d.texts[1].corners[1], d.texts[0].corners[1]);
}

TEST_F(DiagramTest, ValleyLabelsStandBeyondTheirPointsAwayFromTheAxis) {
    // Reinforcement of one combination: peaks of 4.13 and 5.53 with a valley of 0.80 between them, a valley of
    // 0.42 before the last peak of 1.62. Labelled at maxima and minima, every label stands on the far side of
    // its point from the axis: the valleys' labels below them, clear of the beam line, of their ordinates and of
    // the curve rising beside them; mirrored, the same line drawn upwards has every label above its point.
    const double xs[] = {0, 1, 2, 3, 4, 5, 6, 6.8, 8, 9, 10};
    const double zs[] = {0, 2, 4.13, 2, 0.8, 5.53, 2, 0.42, 1.62, 0.8, 0};
    for (const double sign : {1.0, -1.0}) {
        SCOPED_TRACE(sign);
        Beam({0.0, 5.0, 10.0});
        for (size_t i = 0; i < std::size(xs); ++i)
            PlotT_SetZ(1, static_cast<float>(xs[i]), static_cast<float>(sign * zs[i]));
        const std::string name = sign > 0 ? "diagram_valleys" : "diagram_valleys_up";
        const Diagram d = Draw(name, 1, 0, 1, 0, 3, 0, 0);
        ExpectReadable(d, name);
        ASSERT_EQ(d.TextList(), (std::vector<std::string>{"4.13", "0.80", "5.53", "0.42", "1.62"}));
        const Curve c = CurveOf(d.emf);
        for (const TextBox &t : d.texts)
            for (size_t i = 0; i + 3 < c.pts.size(); i += 2)
                EXPECT_FALSE(SegmentEntersBox(c.pts[i], c.pts[i + 1], c.pts[i + 2], c.pts[i + 3], t))
                    << t.text << " struck by the curve";
        for (size_t k = 0; k < d.texts.size(); ++k) {
            const TextBox &t = d.texts[k];
            const int32_t top = std::min(t.corners[1], t.corners[5]), bottom = std::max(t.corners[1], t.corners[5]);
            // The label's point: the curve's ordinate at the label's value.
            const double z = std::stod(t.text);
            const double pointY = c.axisY + sign * z / 5.53 * 140.6;
            if (sign > 0)
                EXPECT_GE(top, pointY - 2) << t.text;
            else
                EXPECT_LE(bottom, pointY + 2) << t.text;
        }
    }
}

TEST_F(DiagramTest, LabelTextsAndNearbyMaxima) {
    const struct {
        double v;
        const char *text;
    } cases[] = {{1000.0, "1000.00"}, {999.99, "999.99"}, {5.0, "5.00"},     {0.5, "0.50"},       {0.00005, "0.00"},
                 {-31.25, "-31.25"},  {0.05, "0.050"},    {0.005, "0.0050"}, {0.0005, "0.00050"}, {250.0, "250.00"}};
    for (const auto &c : cases)
        EXPECT_EQ(zlinie_label(c.v), c.text) << c.v;
    // Maxima two points apart give one label (the larger), three apart two.
    Beam({0.0, 5.0});
    const double two[] = {0, 5, 4, 6, 0, 0};
    for (int i = 0; i < 6; ++i)
        PlotT_SetZ(1, static_cast<float>(i), static_cast<float>(two[i]));
    EXPECT_EQ(Draw("diagram_maxima_two", 1, 0, 1, 0, 1, 0, 1).TextList(), std::vector<std::string>{"6.00"});
    const double three[] = {0, 5, 4, 3, 6, 0};
    for (int i = 0; i < 6; ++i)
        PlotT_SetZ(1, static_cast<float>(i), static_cast<float>(three[i]));
    EXPECT_EQ(Draw("diagram_maxima_three", 1, 0, 1, 0, 1, 0, 1).TextList(), (std::vector<std::string>{"5.00", "6.00"}));
}

// One peak of a smooth curve gets one label, however densely its points lie: a parabola over 10 m drawn with 1001
// points whose top holds two maxima 0.05 m apart (53.08 and 53.04, five points between them, a millimetre of the
// picture), and the same in its valley (-20.22 and -20.19). Two peaks a label's width apart keep their labels.
TEST_F(DiagramTest, CloseExtremesOfOneCurveMergeIntoTheLarger) {
    Beam({0.0, 10.0});
    for (int i = 0; i <= 1000; ++i) {
        const double x = 0.01 * i;
        const double z = i <= 500  ? 53.08 - 0.04 * (x - 5.0) * (x - 5.0)
                         : i < 505 ? 53.0
                                   : 53.04 - 0.04 * (x - 5.05) * (x - 5.05);
        PlotT_SetZ(1, static_cast<float>(x), static_cast<float>(z));
        PlotT_SetZ(2, static_cast<float>(x), static_cast<float>(-z * 20.22 / 53.08));
    }
    std::vector<std::string> labels = Draw("diagram_close_extremes", 1, 1, 1, 1, 1, 2, 1).TextList();
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(labels, (std::vector<std::string>{"-20.22", "53.08"}));
    // Peaks 2 m apart (at 0, 2, 4, 6, 8 and 10 m) keep a label each.
    Beam({0.0, 10.0});
    for (int i = 0; i <= 1000; ++i) {
        const double x = 0.01 * i;
        PlotT_SetZ(1, static_cast<float>(x), static_cast<float>(40.0 + 10.0 * std::cos(M_PI * (x - 4.0))));
    }
    EXPECT_EQ(Draw("diagram_two_peaks", 1, 0, 1, 0, 1, 0, 1).TextList().size(), 6u);
}

} // namespace
