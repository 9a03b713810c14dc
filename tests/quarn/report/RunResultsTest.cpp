// The short summary in root/"result" and the exports for load transfer in root/"exports". The exports of the
// two-span example carry its hand values (three-moment equation, see ForceChaptersTest): B under g 121.52 kN;
// envelope at B 121.52 + 60.76 (q on both spans) + 8.64 (15 kN at 2.00 m in span 1) = 190.92 kN.
#include "ChapterRun.h"

#include "quarn/base/Blocks.h"
#include "quarn/base/DocumentWrappers.h"
#include "quarn/base/FailedChecks.h"
#include "quarn/base/PrintedValues.h"
#include "quarn/base/TransferFile.h"
#include "quarn/base/Utilities.h"
#include "quarn/report/DeveloperDump.h"
#include "quarn/report/RunResults.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

using namespace quarn;
using namespace quarntest;

namespace {

std::vector<std::string> Lines(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    return lines;
}

// The child of parent with that name whose attribute key holds value (0 when none).
int ChildWith(int parent, const char *name, const char *key, const std::string &value) {
    for (int c = ID_FINDFIRSTCHILD(parent, name); c > 0; c = ID_FINDNEXTCHILD(c, name))
        if (TrimRight(SD_GETSTRING(c, key, 255)) == value)
            return c;
    return 0;
}

std::string Message(int result) {
    std::vector<char> text(static_cast<size_t>(ID_GETSTRINGLENGTH(result, "message")) + 1, '\0');
    ID_GETSTRING(result, "message", text.data(), static_cast<int>(text.size()));
    return text.data();
}

int Count(int parent, const char *name) {
    int n = 0;
    for (int c = ID_FINDFIRSTCHILD(parent, name); c > 0; c = ID_FINDNEXTCHILD(c, name))
        ++n;
    return n;
}

// Value varName below exports/"Auflager L"/action; NAN when missing.
double Exported(const std::string &support, const std::string &action, const std::string &varName) {
    const int exports = ID_FINDFIRSTCHILD(blk::KESTMODUL.IHROOT, "exports");
    const int s = ChildWith(exports, "folder", "desc", "Auflager " + support);
    const int a = ChildWith(s, "folder", "desc", action);
    const int v = ChildWith(a, "value", "varName", varName);
    double value = NAN;
    if (v > 0)
        ID_GETDOUBLE(v, "val", value);
    return value;
}

class RunResults : public ::testing::Test {
protected:
    RunResults() : run(Example("zweifeldtraeger.xml")) { EXPECT_EQ(run.System(), 0); }
    // Design-point records of two spans: two points in span 1, one in span 2.
    static void Points(const std::vector<DesignPointRecord> &records) {
        auto &st = blk::STEUERUNG;
        st.NFELD = 2;
        blk::SCHNITTWERTE.NPKT(1) = 2;
        blk::SCHNITTWERTE.NPKT(2) = static_cast<int16_t>(records.size() - 2);
        st.IPKT1(1) = 5;
        st.IPKT1(2) = 7;
        for (size_t k = 0; k < records.size(); ++k)
            WriteTransferRecord(5 + static_cast<int>(k), records[k]);
    }
    ChapterRun run;
};

} // namespace

// Every value with the place of the row that prints it, as the tables note their rows. The records hold values
// that no row prints: the support axis at 5.40 m holds −137.55, rounded over the support width, which no table
// prints, so the summary names −120.19 at the face in span 2; the top steel of support B is the larger of what the
// rows print there, the fatigue table's raise among them.
TEST_F(RunResults, KurzinfoSiebenZeilen) {
    DesignPointRecord a, b, c;
    a.x = 2.0f;
    a.mEdMax = 125.5f;
    b.x = 5.4f; // no row
    b.mEdMin = -137.55f;
    b.asOben = 7.5f;
    b.asw = 9.9f;
    c.x = 0.12f;
    Points({a, b, c});
    const std::string field1 = "Feld 1, x = 2.00 m", support = "Feld 1, x = 5.40 m", field2 = "Feld 2, x = 0.12 m";
    const struct {
        PrintedQuantity quantity;
        float value;
        std::string place;
    } rows[] = {
        {PrintedQuantity::MomentMax, 125.5f, field1},   {PrintedQuantity::MomentMin, -10.0f, field1},
        {PrintedQuantity::MomentMin, -120.19f, field2}, {PrintedQuantity::Shear, 180.0f, field1},
        {PrintedQuantity::Shear, -20.0f, field1},       {PrintedQuantity::Shear, -220.5f, support},
        {PrintedQuantity::SteelBottom, 8.40f, field1},  {PrintedQuantity::SteelBottom, 9.05f, field2},
        {PrintedQuantity::SteelTop, 5.20f, support},    {PrintedQuantity::SteelTop, 6.10f, "Stütze B"},
        {PrintedQuantity::ShearSteel, 4.20f, support},  {PrintedQuantity::ShearSteel, 4.20f, field2},
    };
    for (const auto &r : rows)
        NotePrinted(r.quantity, r.value, r.place);
    // The largest deflections as the deflection check leaves them, mm, with their spans.
    blk::NACHWEISE.FMAXZUSTANDI = 3.456f;
    blk::NACHWEISE.FMAXZUSTANDII = 12.5f;
    blk::NACHWEISE.FMAXFELDI = 1;
    blk::NACHWEISE.FMAXFELDII = 2;
    std::vector<std::string> lines = Lines(ShortSummaryText());
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "max Bemessungsmoment                125.50 kNm (Feld 1, x = 2.00 m)");
    EXPECT_EQ(lines[1], "min Bemessungsmoment               -120.19 kNm (Feld 2, x = 0.12 m)");
    EXPECT_EQ(lines[2], "max Bemessungsquerkraft             220.50 kN (Feld 1, x = 5.40 m)");
    EXPECT_EQ(lines[3], "erf. max Biegebewehrung unten         9.05 cm² (Feld 2, x = 0.12 m),");
    EXPECT_EQ(lines[4], "erf. max Biegebewehrung oben          6.10 cm² (Stütze B),");
    EXPECT_EQ(lines[5], "erf. Schubbewehrung                   4.20 cm²/m (Feld 1, x = 5.40 m),");
    EXPECT_EQ(lines[6], "Verformungen im Zustand I, II      3.46 mm (Feld 1),   12.50 mm (Feld 2)");

    auto &kt = blk::SUSIAUSTAUSCH.KURZTEXT;
    kt(1) = "Höchstbewehrung überschritten";
    kt(4) = "Flanschschubbemessung unzulässig";
    kt(5) = "Schubfugennachweis unzulässig";
    blk::STEUERUNG.CALCBEWEHRUNG = 1;
    NoteFailedCheck("Stahlspannung (selten) über dem zulässigen Wert", "Stütze B", "471.54 > 400.00 MN/m²");
    NoteFailedCheck("Stahlspannung (selten) über dem zulässigen Wert", "Stütze D");
    lines = Lines(ShortSummaryText());
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[3],
              "gew. max Biegebewehrung unten         9.05 cm² (Feld 2, x = 0.12 m), Höchstbewehrung überschritten");
    EXPECT_EQ(lines[4].substr(0, 28), "gew. max Biegebewehrung oben");
    EXPECT_EQ(lines[7], "Flanschschubbemessung unzulässig");
    EXPECT_EQ(lines[8], "Schubfugennachweis unzulässig");
    EXPECT_EQ(lines[9],
              "Stahlspannung (selten) über dem zulässigen Wert: zuerst Stütze B (471.54 > 400.00 MN/m²), an 2 "
              "Stellen");
}

// With the tables switched off no row prints a value: the values come from every point's record, and no place is
// named that no row shows.
TEST_F(RunResults, KurzinfoOhneGelisteteStellen) {
    DesignPointRecord a, b, c;
    b.x = 5.4f;
    b.mEdMin = -137.55f;
    Points({a, b, c});
    EXPECT_EQ(Lines(ShortSummaryText())[1], "min Bemessungsmoment               -137.55 kNm");
}

TEST_F(RunResults, KurzinfoOhneDatensaetzeNullen) {
    blk::SCHNITTWERTE.NPKT.Fill(0); // no analysis: no design-point records
    const std::string text = ShortSummaryText();
    EXPECT_EQ(text.find('*'), std::string::npos);
    EXPECT_EQ(text.find("9999"), std::string::npos);
    EXPECT_EQ(Lines(text)[0], "max Bemessungsmoment                  0.00 kNm");
    // "message" replaced on every run.
    KURZINFO();
    const int result = ID_FINDFIRSTCHILD(blk::KESTMODUL.IHROOT, "result");
    ASSERT_GT(result, 0);
    EXPECT_EQ(Message(result), text);
    blk::SUSIAUSTAUSCH.KURZTEXT(4) = "Flanschschubbemessung unzulässig";
    KURZINFO();
    EXPECT_EQ(Count(blk::KESTMODUL.IHROOT, "result"), 1);
    EXPECT_EQ(Message(result), text + "\nFlanschschubbemessung unzulässig");
}

TEST(RunResultsExports, ExporteDesZweifeldtraegers) {
    ChapterRun analysed(Example("zweifeldtraeger.xml"));
    ASSERT_EQ(analysed.Analyse(), 0);
    LUDATRAV();
    const std::string g = "G1: Eigenlast und Ausbau";
    EXPECT_NEAR(Exported("B", g, "maxBz_1"), 121.52, 0.005);
    EXPECT_NEAR(Exported("B", g, "minBz_1"), 121.52, 0.005);
    EXPECT_EQ(Exported("B", g, "gBz_1"), 0.0);
    EXPECT_EQ(Exported("B", g, "maxgBz_1"), 0.0);
    EXPECT_NEAR(Exported("A", g, "maxAz_1"), 42.83, 0.005);
    EXPECT_NEAR(Exported("C", g, "maxCz_1"), 27.64, 0.005);
    EXPECT_NEAR(Exported("B", "extremal", "maxBz_extr"), 190.92, 0.01);
    EXPECT_NEAR(Exported("B", "extremal", "gBz_extr"), 121.52, 0.005);
    EXPECT_NEAR(Exported("B", "extremal", "maxgBz_extr"), 69.40, 0.01);
    EXPECT_NEAR(Exported("B", "extremal", "mingBz_extr"), 0.0, 0.005);
    // A second run replaces the whole element.
    LUDATRAV();
    EXPECT_EQ(Count(blk::KESTMODUL.IHROOT, "exports"), 1);
    const int exports = ID_FINDFIRSTCHILD(blk::KESTMODUL.IHROOT, "exports");
    EXPECT_EQ(Count(exports, "folder"), 3);
}

TEST_F(RunResults, ExportwerteNamenUndOrdner) {
    const int exports = ID_ADDCHILDELEMENT(blk::KESTMODUL.IHROOT, "exports");
    auto &ew = blk::EINWIRKUNG;
    ew.DESC(17) = "Q9: Schnee";
    ew.DESC(3) = "a\\b";
    ew.DESC(4) = "a\\b"; // two actions of one description keep both sets in one folder
    std::array<float, 15> v{};
    v[0] = 3.0f;
    EXPECT_EQ(EXPORTWERTE(exports, 17, 'B', v), 0);
    EXPECT_EQ(Exported("B", "Q9: Schnee", "maxBz_A"), 3.0);
    v[0] = 4.0f;
    EXPORTWERTE(exports, 3, 'C', v);
    v[0] = 5.0f;
    EXPORTWERTE(exports, 4, 'C', v);
    EXPECT_EQ(Exported("C", "a\\b", "maxCz_3"), 4.0);
    EXPECT_EQ(Exported("C", "a\\b", "maxCz_4"), 5.0);
    const int folder = ChildWith(ChildWith(exports, "folder", "desc", "Auflager C"), "folder", "desc", "a\\b");
    EXPECT_EQ(Count(folder, "value"), 30);
}

TEST_F(RunResults, EntwicklerlisteNurImEntwicklermodus) {
    DesignPointRecord a, b, c;
    a.feld = 1;
    a.stelle = 1;
    a.mEdMax = 125.5f;
    b.feld = 1;
    b.stelle = 2;
    b.x = 5.4f;
    c.feld = 2;
    c.stelle = 1;
    Points({a, b, c});
    std::filesystem::remove("Y.Y");
    Workspace::Developer(false);
    HZ_WIN();
    EXPECT_FALSE(std::filesystem::exists("Y.Y"));
    ::setenv("KESTUSER", "ZAVEZ-Test", 1); // the developer name with more characters
    HZ_WIN();
    Workspace::Developer(false);
    ASSERT_TRUE(std::filesystem::exists("Y.Y"));
    const std::string dump = ReadFile("Y.Y");
    // Record 2: the first support's abscissa and the span lengths 5.40 and 4.20.
    EXPECT_NE(dump.find("Rec 2 :    0.00    5.40    4.20\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("  5  1  1   0.000"), std::string::npos) << dump;
    EXPECT_NE(dump.find("  6  1  2   5.400"), std::string::npos) << dump;
    EXPECT_NE(dump.find("  7  2  1   0.000"), std::string::npos) << dump;
    EXPECT_EQ(dump.back(), '\n'); // closed and complete
}
