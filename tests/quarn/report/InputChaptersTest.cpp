// The input chapters of the report: spans and supports with their spring texts, end restraints, exposure classes,
// cross-sections with the stiffness profile (A and Iy by hand: bh³/12, parallel axes for the T-beam), materials
// and openings, on blocks the input reader filled from documents.
#include "ChapterRun.h"

#include "quarn/base/Blocks.h"
#include "quarn/analysis/SectionRecords.h"
#include "quarn/report/InputChapters.h"
#include "quarn/base/TemplateReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <vector>

using namespace quarn;
using namespace quarntest;

namespace {

// True when the cells hold the row as consecutive cells.
bool HasRow(const std::vector<std::string> &cells, const std::vector<std::string> &row) {
    return std::search(cells.begin(), cells.end(), row.begin(), row.end()) != cells.end();
}

std::string Bracketed(const std::vector<std::string> &cells) {
    std::string s;
    for (const auto &c : cells)
        s += "[" + c + "]";
    return s;
}

#define EXPECT_ROW(cells, ...) EXPECT_TRUE(HasRow(cells, std::vector<std::string>{__VA_ARGS__})) << Bracketed(cells)

class InputChapters : public ::testing::Test {
protected:
    InputChapters() : run(Example("zweifeldtraeger.xml")) {
        EXPECT_EQ(run.System(), 0);
        run.StartReport();
    }
    ChapterRun run;
};

} // namespace

TEST_F(InputChapters, FelderUndAuflagerDesZweifeldtraegers) {
    AUSGANF();
    AUSGFELD();
    const std::string text = run.Take();
    EXPECT_NE(text.find("Felder und Auflager"), std::string::npos);
    const auto cells = Cells(text);
    // The left support on its own row, then each span with its right support; 9.600 = 5.400 + 4.200.
    // The document's support "art" 1 is kind 2 (direct on concrete); no rotational spring.
    EXPECT_ROW(cells, "A", "24.00", "", "Beton-direkt", "starr", "-");
    EXPECT_ROW(cells, "1", "5.400", "5.400", "B", "24.00", "", "Beton-direkt", "starr", "-");
    EXPECT_ROW(cells, "2", "4.200", "9.600", "C", "24.00", "", "Beton-direkt", "starr", "-");
    EXPECT_EQ(text.find("TEND"), text.rfind("TEND"));
}

TEST_F(InputChapters, AuflagerspaltenNachArtUndFeder) {
    LIESFORMAT(31, 15);
    auto &st = blk::STEUERUNG;
    struct Case {
        int kind;
        float cz, cmy;
        std::string kindText, czText, cmyText;
    };
    const std::vector<Case> cases = {
        {0, 0.0f, 0.0f, "kein Auflager  ", "         -", "         -"},
        {1, 1.0e10f, 0.0f, "Mauerwerk      ", "starr     ", "         -"},
        {2, 5000.0f, -50.0f, "Beton-direkt   ", "      5000", " 50.0 %   "},
        {3, 1.0e10f, 1.0e10f, "Beton-indirekt ", "starr     ", "starr     "},
        {4, 1.0e10f, 0.0f, std::string(15, ' '), "starr     ", "         -"}, // rigid kind: no text
    };
    for (const Case &c : cases) {
        st.IARTR(1) = c.kind;
        st.CZ(2) = c.cz;
        st.CMY(2) = c.cmy;
        const SupportColumns col = WRITEAUF(1, 'R');
        EXPECT_EQ(col.kind, c.kindText) << c.kind;
        EXPECT_EQ(col.cz, c.czText) << c.kind;
        EXPECT_EQ(col.cmy, c.cmyText) << c.kind;
        EXPECT_EQ(col.name, c.kind == 0 ? " " : "B");
        EXPECT_EQ(col.width, c.kind == 0 ? "      " : " 24.00");
    }
}

TEST_F(InputChapters, EinspannungenNurMitCode3Oder4) {
    auto &in = blk::EINGABE;
    AUSGEISP();
    std::string text = run.Take();
    EXPECT_EQ(text, "TEND\n"); // no restraint: only the table end
    in.AUFL(1).CMYART = 3;
    in.AUFL(1).CMY = 75.0f;
    in.AUFL(3).CMYART = 4;
    in.AUFL(3).OH = 3.0f;
    in.AUFL(3).OIY = 540000.0f;
    in.AUFL(3).OGRAD = 50;
    in.AUFL(3).UH = 2.5f;
    in.AUFL(3).UIY = 125000.0f;
    in.AUFL(3).UGRAD = 100;
    AUSGEISP();
    text = run.Take();
    EXPECT_NE(text.find("Einspannungen"), std::string::npos);
    const auto cells = Cells(text);
    EXPECT_ROW(cells, "A", "75", "0.00", "0.0", "0", "0.00", "0.0", "0");
    EXPECT_ROW(cells, "C", "0", "3.00", "540000.0", "50", "2.50", "125000.0", "100");
}

TEST_F(InputChapters, ExpositionsklassenNachSchalterUndNorm) {
    auto &e = blk::EXPOBRAND;
    e.X0 = e.XC = e.XD = e.XS = e.XF = e.XA = e.XM = e.W = 0;
    AUSGEXPO_DIN();
    EXPECT_EQ(run.Take(), "");
    e.XC = 1;
    e.XCTEXT = "XC1: trocken";
    e.XD = 2;
    e.XDTEXT = "XD1 | {mäßige} Feuchte #Z 3";
    blk::LASTSTEU.NORMVAR = 3;
    AUSGEXPO_DIN();
    EXPECT_EQ(run.Take(), "");
    blk::LASTSTEU.NORMVAR = 1;
    AUSGEXPO_DIN();
    const std::string text = run.Take();
    const size_t title = text.find("Expositionsklassen");
    const size_t xc = text.find("XC1: trocken");
    const size_t xd = text.find("XD1 | \\{mäßige\\} Feuchte #Z 3");
    ASSERT_NE(title, std::string::npos);
    ASSERT_NE(xc, std::string::npos);
    ASSERT_NE(xd, std::string::npos) << text;
    EXPECT_LT(title, xc);
    EXPECT_LT(xc, xd);
    EXPECT_EQ(text.find("TEND"), std::string::npos);
}

TEST_F(InputChapters, EinRechteckquerschnitt) {
    AUSGQUER();
    const auto cells = Cells(run.Take());
    EXPECT_ROW(cells, "Balken", "30.0", "60.0");
}

TEST_F(InputChapters, MehrereQuerschnitteNachArtUndSteifigkeitsverlauf) {
    // Kinds 7, 1, 1 in input order: rectangles get types 1 and 2, the trapezoid 3; the profile keeps input order.
    QUERSATZ trapezoid, rect, tee;
    trapezoid.SetR(2, 0.0f);
    trapezoid.SetI(3, 7);
    for (int k = 5; k <= 8; ++k)
        trapezoid.SetR(k, 30.0f);
    trapezoid.SetR(9, 60.0f);
    trapezoid.SetR(20, 2.0f);
    rect.SetI(3, 1);
    rect.SetR(2, 2.0f);
    rect.SetR(5, 30.0f);
    rect.SetR(6, 60.0f);
    rect.SetR(7, 1.0f);
    rect.SetR(20, 3.4f);
    // T-beam, flange 100/15 on top of a web 30/45: A = 1500 + 1350 = 2850 cm²; centroid 21.711 cm from the top,
    // Iy = 100·15³/12 + 1500·14.211² + 30·45³/12 + 1350·15.789² = 895 411 cm⁴.
    tee.SetI(3, 2);
    tee.SetR(2, 5.4f);
    tee.SetR(5, 100.0f);
    tee.SetR(6, 15.0f);
    tee.SetR(7, 30.0f);
    tee.SetR(8, 45.0f);
    tee.SetR(10, 5.0f);
    tee.SetI(13, 1);
    tee.SetR(20, 4.2f);
    WriteQuerRecord(1, trapezoid);
    WriteQuerRecord(2, rect);
    QUERSATZ slab = rect;
    slab.SetR(7, 2.0f);
    WriteQuerRecord(3, slab);
    WriteQuerRecord(4, tee);
    blk::SUSIMODELL.IQUERA = 1;
    blk::EINGABE.NQUER = 4;
    AUSGQUER();
    const std::string text = run.Take();
    const auto cells = Cells(text);
    EXPECT_ROW(cells, "Balken", "1", "0.0", "30.0", "60.0");
    EXPECT_ROW(cells, "Platte", "2", "0.0", "30.0", "60.0");
    EXPECT_ROW(cells, "Platte oben", "3", "0.0", "100.0", "15.0", "30.0", "60.0", "0.0");
    EXPECT_ROW(cells, "ex = 5.0 cm links");
    EXPECT_ROW(cells, "4", "0.0", "30.0", "30.0", "30.0", "30.0", "60.0");
    // The trapezoid's widths are halves left and right of the axis: 60/60, A = 3600, Iy = 60·60³/12.
    // Whole numbers without a point after them.
    EXPECT_ROW(cells, "0.000", "2.000", "4", "3600", "1080000");
    EXPECT_ROW(cells, "2.000", "3.400", "1", "1800", "540000");
    EXPECT_ROW(cells, "2.000", "3.400", "2", "1800", "540000");
    EXPECT_ROW(cells, "5.400", "4.200", "3", "2850", "895411");
}

TEST_F(InputChapters, UnlesbarerQuerschnittssatzBeendetDenLauf) {
    blk::EINGABE.NQUER = 3; // the file holds one record only
    EXPECT_THROW(AUSGQUER(), std::runtime_error);
    EXPECT_EQ(run.Take().find("540000"), std::string::npos);
}

TEST_F(InputChapters, MaterialienMitGanzenNamenUndFertigteil) {
    blk::QUERMATE.BETONNAME = "C30/37 Normalbeton | lang {x}";
    AUSGMATE();
    std::string text = run.Take();
    EXPECT_EQ(text.find("Fertigteil"), std::string::npos);
    auto cells = Cells(text);
    EXPECT_ROW(cells, "C30/37 Normalbeton | lang \\{x\\}", "30.00", "2.90", "28300.00", "3.50", "1.50", "1.30");
    EXPECT_ROW(cells, "BSt 500S", "500.00", "550.00", "200000.00", "2.17", "1.15", "1.00");
    blk::LASTSTEU.FERTIGTEIL = 1;
    AUSGMATE();
    text = run.Take();
    EXPECT_NE(text.find("Dieser Träger ist ein Fertigteil"), std::string::npos);
}

TEST_F(InputChapters, AussparungenNachProtSyst) {
    blk::EXTREMWERTE.NLOCH = 3;
    const auto opening = [](int n, int art, float span, float xa, float z, float b, float h) {
        LOCHSATZ &l = blk::NACHWEISE.LOCH(n);
        l.ART = art;
        l.AUFLAGER = span;
        l.XA = xa;
        l.Z = z;
        l.B = b;
        l.H = h;
    };
    opening(1, 0, 2.0f, 100.0f, 20.0f, 10.0f, 10.0f);
    opening(2, 1, 2.0f, 15.5f, 30.0f, 20.0f, 15.0f);
    opening(3, 2, 3.0f, 50.0f, 25.0f, 12.0f, 12.0f);
    for (const int prot : {0, 1, 2}) {
        blk::STEUERUNG.PROTSYST = prot;
        AUSGLOCH();
        const std::string text = run.Take();
        const auto cells = Cells(text);
        if (prot == 1) {
            EXPECT_EQ(text, "");
            continue;
        }
        EXPECT_NE(text.find("Aussparungen"), std::string::npos);
        EXPECT_ROW(cells, "Rechteck", "2", "15.50", "30.00", "20.00", "15.00");
        EXPECT_ROW(cells, "Kreis", "3", "50.00", "25.00", "12.00", "12.00");
        EXPECT_FALSE(HasRow(cells, {"100.00"}));
    }
    blk::NACHWEISE.LOCH(2).ART = 0;
    blk::NACHWEISE.LOCH(3).ART = 5;
    blk::STEUERUNG.PROTSYST = 0;
    AUSGLOCH();
    EXPECT_EQ(run.Take(), "TEND\n");
}

// The input's web 30 × 65 (hs 5) with a flange 100 × 15 on top or at the bottom: the table shows the flange under
// b0 and h0, the web width under bm and the total depth under h, in either position, as the sketch does.
TEST_F(InputChapters, EinPlattenbalkenUnterDenRichtigenKoepfen) {
    const struct {
        float position;
        const char *row;
    } cases[] = {{0.0f, "Plattenbalken - oben"}, {1.0f, "Plattenbalken - unten"}};
    for (const auto &c : cases) {
        const std::array<float, 12> p = {30.0f, 65.0f, 100.0f, 15.0f, 5.0f, c.position, 0.0f, 0.0f};
        WriteQuerRecord(1, QuerRecordFromInput(1, 0.0f, 6.0f, p));
        AUSGQUER();
        const auto cells = Cells(run.Take());
        EXPECT_ROW(cells, c.row, "100.0", "15.0", "30.0", "65.0", "5.0", "0.0");
    }
    blk::STEUERUNG.PROTQUER = 2; // only 1 lists the sections
    AUSGQUER();
    EXPECT_EQ(run.Take(), "");
}

TEST(InputChaptersPercent, EinspanngradAlsFederUndInProzent) {
    // 50 % fixity at the first support: the span table shows the spring the system set-up computed from it, the
    // restraint table the percentage.
    std::string xml = Example("zweifeldtraeger.xml");
    const std::string first = "cmy=\"0.0\" cz_type=\"0\" cmy_type=\"0\"";
    xml.replace(xml.find(first), first.size(), "cmy=\"-50.0\" cz_type=\"0\" cmy_type=\"0\"");
    ChapterRun run(xml);
    ASSERT_EQ(run.System(), 0);
    run.StartReport();
    const float spring = blk::STEUERUNG.CMY(1);
    ASSERT_GT(spring, 0.0f);
    AUSGFELD();
    AUSGEISP();
    const auto cells = Cells(run.Take());
    char expected[32];
    std::snprintf(expected, sizeof expected, "%.0f", static_cast<double>(spring));
    EXPECT_ROW(cells, "A", "24.00", "", "Beton-direkt", "starr", expected);
    EXPECT_ROW(cells, "A", "50", "0.00", "0.0", "0", "0.00", "0.0", "0");
}

// A value that rounds to zero is written without a sign (a support reaction of -0.004 kN is no pull); the field
// keeps its width, other values keep theirs.
TEST(FixedPointCells, ZeroHasNoSign) {
    const struct {
        double value;
        int width, decimals;
        const char *text;
    } cases[] = {
        {-0.004, 8, 2, "    0.00"}, {-0.0, 8, 2, "    0.00"},   {-0.006, 8, 2, "   -0.01"},
        {-0.04, 6, 1, "   0.0"},    {12.346, 8, 2, "   12.35"}, {-12.344, 8, 2, "  -12.34"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(quarn::FixedPoint(c.value, c.width, c.decimals), c.text) << c.value;
}

// Columns at B (above and below h 3 m, I = 0.001 m⁴, E of the beam, end condition 0): each 3·1000·E·I/h = E
// kNm/rad. Without a spring of its own the support takes the columns' 2·E and the report says so; an entered spring
// is taken and the report names the columns' value it replaces. The span table shows the spring taken.
TEST(InputChaptersPercent, StuetzenfederOderEingegebeneFeder) {
    for (const char *cmy : {"0.0", "5000.0"}) {
        SCOPED_TRACE(cmy);
        std::string xml = Example("zweifeldtraeger.xml");
        const std::string support =
            "cmy=\"0.0\" cz_type=\"0\" cmy_type=\"0\">\n          <SDcmy bEnableOben=\"0\" "
            "ograd=\"0.0\" oIy=\"0.0\" oh=\"0.0\" oemod=\"0.0\" bEnableUnten=\"0\" ugrad=\"0.0\" "
            "uIy=\"0.0\" uh=\"0.0\" uemod=\"0.0\" />";
        const size_t b = xml.find(support, xml.find(support) + 1);
        ASSERT_NE(b, std::string::npos);
        xml.replace(b, support.size(),
                    std::string("cmy=\"") + cmy +
                        "\" cz_type=\"0\" cmy_type=\"2\">\n<SDcmy bEnableOben=\"1\" ograd=\"0.0\" oIy=\"0.001\" "
                        "oh=\"3.0\" oemod=\"28300.0\" bEnableUnten=\"1\" ugrad=\"0.0\" uIy=\"0.001\" uh=\"3.0\" "
                        "uemod=\"28300.0\" />");
        ChapterRun run(xml);
        ASSERT_EQ(run.System(), 0);
        run.StartReport();
        const float columns = 2.0f * blk::STEUERUNG.EMOD;
        const float used = std::string(cmy) == "0.0" ? columns : 5000.0f;
        EXPECT_NEAR(blk::STEUERUNG.CMY(2), used, used * 1e-5f);
        EXPECT_FLOAT_EQ(blk::STEUERUNG.FAKOBEN(2), 0.5f);
        AUSGFELD();
        AUSGEISP();
        const std::string text = Folded(run.Take());
        char expected[96];
        if (used == columns)
            std::snprintf(expected, sizeof expected, "Auflager B: cmy %.0f kNm/rad aus den Stützen",
                          static_cast<double>(columns));
        else
            std::snprintf(expected, sizeof expected, "Auflager B: cmy 5000 kNm/rad statt %.0f kNm/rad aus den Stützen",
                          static_cast<double>(columns));
        EXPECT_NE(text.find(expected), std::string::npos) << text;
    }
}
