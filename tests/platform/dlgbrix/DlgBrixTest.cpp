// The dialog library as a calculation uses it, through the document store: the curves it copies into the result
// and the drawing it leaves for the report.
#include "platform/dlgbrix/dlgbrix.h"
#include "platform/ruvavevu/ruvavevu.h"
#include "platform/zirev/zirev.h"
#include "tests/platform/ruvavevu/RtfCheck.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs RF_CreateRTF on small documents and inspects what it leaves in them. The fixture builds
// input/rfData, AddCurve puts curves there, and the call copies them to result/Bewehrung; with a
// flag other than 0 it also stores a drawing in the RFData attribute of rtfFiles. A curve is
// stored as the raw bytes of an array of this struct, so its layout of two floats is the data
// format. One test carries the drawing on into a finished report.
struct Pair {
    float x, as;
};

class DlgBrix : public ::testing::Test {
protected:
    DlgBrix() {
        // Process id and test name together keep tests that run at the same time out of each
        // other's folder.
        folder = fs::temp_directory_path() / ("dlgbrix." + std::to_string(::getpid()) + "." + Name());
        fs::create_directories(folder);
        doc = ZIREV_CreateDoc((folder / "pos.xml").c_str());
        root = ZIREV_GetRootElement(doc);
        rf = ZIREV_AddChildElement(ZIREV_AddChildElement(root, "input"), "rfData");
        ZIREV_SetInt(ZIREV_AddChildElement(rf, "settingsrfData"), "bSeparateFile", 0);
    }
    // The document is closed before its folder goes. The error_code form of remove_all reports a
    // failure without throwing, which a destructor must not do.
    ~DlgBrix() override {
        ZIREV_CloseDoc(doc);
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    // Usable in the constructor already, because gtest sets the current test before it builds the
    // fixture.
    static std::string Name() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

    // dataLength counts points while the binary length counts bytes: the two points of kTop give 2
    // and 16.
    static int32_t AddCurve(int32_t parent, const char *name, const std::vector<Pair> &points) {
        const int32_t e = ZIREV_AddChildElement(parent, name);
        ZIREV_SetInt(e, "dataLength", int32_t(points.size()));
        ZIREV_SetBinData(e, "data", int32_t(points.size() * sizeof(Pair)), points.data(), 0);
        return e;
    }
    // Asks for the length first and sizes the string to it, so the whole value fits, zero bytes
    // included.
    static std::string Bytes(int32_t element, const char *name) {
        std::string bytes(size_t(ZIREV_GetBinDataLength(element, name)), '\0');
        ZIREV_GetBinDataN(element, name, bytes.data(), int32_t(bytes.size()));
        return bytes;
    }
    // Looked up afresh on each call, since RF_CreateRTF may only just have created these elements.
    int32_t Reinforcement() const { return ZIREV_FindFirstChild(ZIREV_FindFirstChild(root, "result"), "Bewehrung"); }
    // Steps through the siblings of the same name until the search returns no positive handle.
    int Count(int32_t parent, const char *name) const {
        int n = 0;
        for (int32_t c = ZIREV_FindFirstChild(parent, name); c > 0; c = ZIREV_FindNextChild(c, name))
            ++n;
        return n;
    }

    fs::path folder;
    int32_t doc = 0, root = 0, rf = 0;
};

const std::vector<Pair> kTop{{0.0f, 4.02f}, {5.0f, 6.16f}};
// Has a point at 2.5 that kTop lacks, so the drawing must merge the abscissas and leave a gap in
// one column.
const std::vector<Pair> kBottom{{0.0f, 3.08f}, {2.5f, 9.42f}, {5.0f, 3.08f}};

TEST_F(DlgBrix, CurvesReachTheResultByteForByte) {
    const int32_t top = AddCurve(rf, "Biegebewehrung_oben_vorhanden", kTop);
    const int32_t bottom = AddCurve(rf, "Biegebewehrung_unten_vorhanden", kBottom);
    // Only the rfData handle goes in, yet the result appears under the root, so the library has to
    // find its way up from there.
    ASSERT_EQ(RF_CreateRTF(rf, 0), 1);
    const int32_t target = Reinforcement();
    ASSERT_GT(target, 0); // "result" and "Bewehrung" are created
    const int32_t topCopy = ZIREV_FindFirstChild(target, "Biegebewehrung_oben_vorhanden");
    const int32_t bottomCopy = ZIREV_FindFirstChild(target, "Biegebewehrung_unten_vorhanden");
    EXPECT_EQ(ZIREV_GetInt(topCopy, "dataLength"), 2);
    EXPECT_EQ(ZIREV_GetInt(bottomCopy, "dataLength"), 3);
    // Comparing bytes rules out a detour through decimal text that would round the floats.
    EXPECT_EQ(Bytes(topCopy, "data"), Bytes(top, "data"));
    EXPECT_EQ(Bytes(bottomCopy, "data"), Bytes(bottom, "data"));
    // Flag 0: the curves only, no drawing.
    EXPECT_EQ(ZIREV_FindFirstChild(root, "rtfFiles"), 0);
}

TEST_F(DlgBrix, ASecondCallReplacesAndNeverDuplicates) {
    const int32_t result = ZIREV_AddChildElement(root, "result");
    const int32_t existing = ZIREV_AddChildElement(result, "Bewehrung");
    // Deliberately different from kTop, so that a curve left unreplaced would show in the byte
    // comparison.
    AddCurve(existing, "Biegebewehrung_oben_vorhanden", {{1.0f, 99.0f}});
    AddCurve(existing, "Extremals_stay", {{1.0f, 1.0f}});
    const int32_t top = AddCurve(rf, "Biegebewehrung_oben_vorhanden", kTop);
    ASSERT_EQ(RF_CreateRTF(rf, 1), 1);
    // The second call meets the first one's output and must replace it, not add to it.
    ASSERT_EQ(RF_CreateRTF(rf, 1), 1);
    // The same handle shows that the element was reused, not deleted and built again.
    EXPECT_EQ(Reinforcement(), existing);
    EXPECT_EQ(Count(existing, "Biegebewehrung_oben_vorhanden"), 1);
    EXPECT_EQ(Bytes(ZIREV_FindFirstChild(existing, "Biegebewehrung_oben_vorhanden"), "data"), Bytes(top, "data"));
    // A curve the library does not handle survives both calls.
    EXPECT_EQ(Count(existing, "Extremals_stay"), 1);
    EXPECT_EQ(Count(root, "rtfFiles"), 1);
    EXPECT_EQ(Count(ZIREV_FindFirstChild(root, "rtfFiles"), "RFData"), 0); // an attribute, not an element
    EXPECT_GT(ZIREV_GetBinDataLength(ZIREV_FindFirstChild(root, "rtfFiles"), "RFData"), 0);
}

TEST_F(DlgBrix, TheDrawingIsRtfThatTheReportIncludes) {
    AddCurve(rf, "Biegebewehrung_oben_vorhanden", kTop);
    AddCurve(rf, "Biegebewehrung_unten_vorhanden", kBottom);
    ASSERT_EQ(RF_CreateRTF(rf, 5), 1); // any flag but 0 asks for the drawing
    const int32_t files = ZIREV_FindFirstChild(root, "rtfFiles");
    const std::string drawing = (folder / "RFData.rtf").string();
    // The report includes drawings by path, so the attribute is first written out as a file.
    ASSERT_EQ(ZIREV_LoadFileFromAttr(files, "RFData", drawing.c_str()), 1);
    EXPECT_EQ(rtfcheck::BalanceError(rtfcheck::ReadFile(drawing)), "");

    // The report takes its name from the second argument: R.xml leads to R.rtf in the same folder.
    const std::string cmd = "\"quarnDINr.so\" \"" + (folder / "R.xml").string() + "\"";
    ASSERT_EQ(RUV_41_InitEx(cmd.c_str()), 1);
    ASSERT_EQ(RUV_1_Open("", 0, 0, 1, "", 0), 1);
    RUV_7_Absc(0, "Davor");
    EXPECT_EQ(RUV_35_RtfIncEx(drawing.c_str(), "", 10, 0), 1);
    RUV_7_Absc(0, "Danach");
    // The report is read only after the close, when R.rtf is complete.
    ASSERT_EQ(RUV_2_Close(0), 1);
    const std::string text = rtfcheck::PlainText(rtfcheck::ReadFile((folder / "R.rtf").string()));
    // One row per abscissa of either curve, ascending; "-" where a curve has no point.
    const std::string expected = "Davor\nVorhandene Bewehrung\n"
                                 "x [m]|As oben [cm\xb2]|As unten [cm\xb2]|\n"
                                 "0.000|4.02|3.08|\n"
                                 "2.500|-|9.42|\n"
                                 "5.000|6.16|3.08|\n";
    EXPECT_NE(text.find(expected), std::string::npos) << text;
    EXPECT_GT(text.find("Danach"), text.find("5.000|6.16|3.08|"));
}

TEST_F(DlgBrix, AHandleThatIsNoElementBelowARootGivesZero) {
    // Neither 0, a negative number, the document nor the root itself will do; the handle must be
    // an element below the root.
    EXPECT_EQ(RF_CreateRTF(0, 1), 0);
    EXPECT_EQ(RF_CreateRTF(-3, 1), 0);
    EXPECT_EQ(RF_CreateRTF(doc, 1), 0);
    EXPECT_EQ(RF_CreateRTF(root, 1), 0);
    // A refused call must leave the document as it was, without empty elements.
    EXPECT_EQ(ZIREV_FindFirstChild(root, "result"), 0);
    EXPECT_EQ(ZIREV_FindFirstChild(root, "rtfFiles"), 0);
}

TEST_F(DlgBrix, AMissingCurveLeavesTheResultsCurveOfThatSide) {
    const int32_t existing = ZIREV_AddChildElement(ZIREV_AddChildElement(root, "result"), "Bewehrung");
    const int32_t kept = AddCurve(existing, "Biegebewehrung_unten_vorhanden", {{1.0f, 2.0f}});
    AddCurve(rf, "Biegebewehrung_oben_vorhanden", kTop);
    ASSERT_EQ(RF_CreateRTF(rf, 0), 1);
    // The input has no lower curve, so the old one must keep its very handle, while the upper one
    // is added beside it.
    EXPECT_EQ(ZIREV_FindFirstChild(existing, "Biegebewehrung_unten_vorhanden"), kept);
    EXPECT_EQ(Count(existing, "Biegebewehrung_oben_vorhanden"), 1);
}

} // namespace
