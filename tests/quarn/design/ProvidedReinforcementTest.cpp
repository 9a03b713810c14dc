// The bars of the reinforcement dialog: the loader of the dialog's library with fake libraries, and the step that
// includes the drawing and puts the provided areas into the design-point records.
#include "DesignFixture.h"
#include "report/ReportRecorder.h"

#include "platform/DynamicLoading.h"
#include "quarn/design/DialogLibrary.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/DocumentWrappers.h"
#include "quarn/base/FailedChecks.h"
#include "quarn/base/Messages.h"
#include "quarn/base/Stages.h"
#include "statics/C1Exception.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

using namespace quarn;

namespace {

// Folder of the libraries the build makes (beside bin/), with the fakes below it; absolute, as the tests change the
// current folder.
std::string LibraryFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().string() + "/lib/";
}
std::string FakeFolder() {
    return LibraryFolder() + "fakedialogs/";
}

// The recording fake's calls: count, last handle, last flag.
struct FakeCalls {
    int count = 0, handle = 0, flag = -1;
};
FakeCalls RecordedCalls() {
    void *lib = plat::LoadLibrary(FakeFolder() + "libdlgBrix.so");
    using Calls = int32_t (*)(int32_t *, int32_t *);
    FakeCalls c;
    int32_t h = 0, f = 0;
    if (auto fn = reinterpret_cast<Calls>(plat::GetProcAddress(lib, "FakeDialogCalls")))
        c.count = fn(&h, &f);
    c.handle = h;
    c.flag = f;
    return c;
}
void ResetRecordedCalls() {
    void *lib = plat::LoadLibrary(FakeFolder() + "libdlgBrix.so");
    if (auto fn = reinterpret_cast<void (*)()>(plat::GetProcAddress(lib, "FakeDialogReset")))
        fn();
}

std::string ExceptionText(const std::function<void()> &f) {
    try {
        f();
    } catch (const C1Exception &e) {
        return e.m_Text;
    }
    return "<none>";
}

class DialogLoader : public ::testing::Test {
protected:
    DialogLoader() {
        DialogLibraryFolder() = FakeFolder();
        ResetRecordedCalls();
    }
    ~DialogLoader() override { DialogLibraryFolder().clear(); }
};

TEST_F(DialogLoader, TrailingBlanksGoAndTheFlagArrivesAsOneOrZero) {
    RF_CREATERTFF("dlgBrix     ", 42, 5);
    FakeCalls c = RecordedCalls();
    EXPECT_EQ(c.count, 1);
    EXPECT_EQ(c.handle, 42);
    EXPECT_EQ(c.flag, 1);
    RF_CREATERTFF("dlgBrix", 43, 0);
    c = RecordedCalls();
    EXPECT_EQ(c.count, 2);
    EXPECT_EQ(c.handle, 43);
    EXPECT_EQ(c.flag, 0);
    // The second argument of the lowest level passes its lowest 8 bits.
    dll_call_function("dlgBrix", "RF_CreateRTF", 7, 0x102);
    EXPECT_EQ(RecordedCalls().flag, 2);
}

TEST_F(DialogLoader, EveryFailureIsAC1ExceptionWithItsOwnText) {
    struct Case {
        const char *library;
        const char *expected;
    };
    const Case cases[] = {
        {"dlgFehlt", "Die dll 'dlgFehlt' wurde nicht gefunden!"},
        {"dlgOhneFunktion", "Die Funktion 'RF_CreateRTF' in der dll 'dlgOhneFunktion' wurde nicht gefunden!"},
        {"dlgWirft", "Die Funktion RF_CreateRTF in der dll dlgWirft wird nicht korrekt ausgeführt"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.library);
        EXPECT_EQ(ExceptionText([&] { RF_CREATERTFF(c.library, 1, 1); }), c.expected);
    }
}

TEST_F(DialogLoader, OnlyTheModulesOwnFolderIsSearched) {
    // The real dialog library lies in the library folder, not in the fake folder: a name found only on another
    // path is not loaded.
    DialogLibraryFolder() = FakeFolder();
    EXPECT_EQ(ExceptionText([] { RF_CREATERTFF("dlgbrix_tests", 1, 1); }),
              "Die dll 'dlgbrix_tests' wurde nicht gefunden!");
    EXPECT_EQ(ExceptionText([] { RF_CREATERTFF("zirev", 1, 1); }), "Die dll 'zirev' wurde nicht gefunden!");
}

// A beam of two spans (5 m and 4 m) with design points whose required areas the dialog's curves replace.
class ProvidedBars : public designtest::DesignFixture {
protected:
    ProvidedBars() {
        Beam({{5.0f, {{0.0f}, {2.5f}, {5.0f}}}, {4.0f, {{0.0f}, {1.0f}, {4.0f}}}});
        WriteRecords();
        SetAreas(2.0f, 3.0f);
        blk::STEUERUNG.CALCBEWEHRUNG = 1;
        DialogLibraryFolder() = LibraryFolder();
    }
    ~ProvidedBars() override { DialogLibraryFolder().clear(); }

    void SetAreas(float top, float bottom) {
        for (int i = 1; i <= 2; ++i)
            for (int j = 1; j <= 3; ++j) {
                DesignPointRecord r = Record(i, j);
                r.asOben = top;
                r.asUnten = bottom;
                WriteTransferRecord(blk::STEUERUNG.IPKT1(i) + j - 1, r);
            }
    }
    // The position document with the dialog's data and the given curves under "result"/"Bewehrung".
    void Open(const std::string &rfData, const std::string &resultCurves, const std::string &rootChildren = "") {
        const std::string result =
            resultCurves.empty() ? std::string() : "<result><Bewehrung>" + resultCurves + "</Bewehrung></result>\n";
        document =
            std::make_unique<quarntest::Document>(quarntest::Position(rfData, "", result + rootChildren), "pos.xml");
        blk::KESTMODUL.IHDOC = document->Handle();
        blk::KESTMODUL.IHROOT = ID_GETROOTELEMENT(document->Handle());
        blk::KESTMODUL.IHINPUT = ID_FINDFIRSTCHILD(blk::KESTMODUL.IHROOT, "input");
    }
    static std::string Curve(const char *side, const std::string &pairs, int n, const std::string &extra = "") {
        return std::string("<Biegebewehrung_") + side + "_vorhanden " + extra + "dataLength=\"" + std::to_string(n) +
               "\" data.f32=\"" + pairs + "\"/>";
    }
    static std::string RfData(int separate, const std::string &curves = "") {
        return "<rfData><settingsrfData bSeparateFile=\"" + std::to_string(separate) + "\"/>" + curves + "</rfData>\n";
    }
    std::vector<std::pair<float, float>> Areas() const {
        std::vector<std::pair<float, float>> a;
        for (int i = 1; i <= 2; ++i)
            for (int j = 1; j <= 3; ++j)
                a.push_back({Record(i, j).asOben, Record(i, j).asUnten});
        return a;
    }
    std::unique_ptr<quarntest::Document> document;
    quarntest::ReportRecorder rec;
};

using AreaList = std::vector<std::pair<float, float>>;

TEST_F(ProvidedBars, CurvesReplaceTheAreasOfMatchingPointsAlongTheWholeBeam) {
    // Top: 4.995 m matches the points at 5.000 m (span 1's end and span 2's start, whose left support lies at
    // 5 m); 6.0 m is span 2's point at 1.0 m. Bottom: 4.985 m is 1.5 cm away from 5.0 m and matches nothing.
    Open(RfData(1), Curve("oben", "4.995 7.5 6.0 8.5", 2) + Curve("unten", "0 1.5 4.985 9.9", 2));
    BEWEHRUNG(1);
    EXPECT_EQ(Areas(), (AreaList{{2.0f, 1.5f}, {2.0f, 3.0f}, {7.5f, 3.0f}, {7.5f, 3.0f}, {8.5f, 3.0f}, {2.0f, 3.0f}}));
}

// Bars below the required steel at a point are a failed check: a row per point with the check on the provided
// area's footnote, and one line for the closing chapter, the summary and the warning; the records take the bars
// all the same (the later checks see what is built). Equal areas, or less by no more than the printed digits show,
// pass.
TEST_F(ProvidedBars, WenigerAlsErforderlichIstEinNichtEingehaltenerNachweis) {
    Open(RfData(1), Curve("oben", "5.0 1.5 9.0 1.996", 2) + Curve("unten", "2.5 3.0", 1));
    BEWEHRUNG(1);
    EXPECT_EQ(Record(1, 3).asOben, 1.5f);
    EXPECT_EQ(Record(2, 1).asOben, 1.5f);
    EXPECT_EQ(Record(2, 3).asOben, 1.996f);
    ASSERT_EQ(quarn::FailedChecks().size(), 1u);
    EXPECT_EQ(quarn::FailedCheckLine(quarn::FailedChecks()[0]),
              "Vorhandene Bewehrung kleiner als erforderlich: zuerst Feld 1, x = 5.00 m (oben: vorh. As = 1.50 cm² "
              "< erf. As = 2.00 cm²), an 2 Stellen");
    const auto rows = Lines(2314);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].values, (std::vector<std::string>{" 1", "5.0000", "oben", "2.0000", "1.5000"}));
    EXPECT_EQ(rows[1].values[0], " 2");
    EXPECT_EQ(rows[1].values[1], "0.0000");
    for (const auto &row : rows)
        EXPECT_EQ(row.footnote,
                  " Vorhandene Bewehrung kleiner als erforderlich: oben: vorh. As = 1.50 cm² < erf. As = 2.00 cm²");
    EXPECT_EQ(Ids().front(), 2311);

    // Enough everywhere: nothing said.
    quarn::ClearFailedChecks();
    lines.clear();
    SetAreas(2.0f, 3.0f);
    Open(RfData(1), Curve("oben", "5.0 2.0 9.0 2.5", 2));
    BEWEHRUNG(1);
    EXPECT_TRUE(quarn::FailedChecks().empty());
    EXPECT_TRUE(lines.empty());
}

TEST_F(ProvidedBars, TheDataAttributeIsLookedForAmongTheFirstTenOnly) {
    // "dataLength" and "dataLe…" names are passed over; "data…" of another name counts.
    Open(RfData(1), "<Biegebewehrung_oben_vorhanden dataLength=\"1\" dataLeer.f32=\"0 9\" dataPunkte.f32=\"0 4.5\"/>" +
                        Curve("unten", "0 6", 1,
                              "a1=\"1\" a2=\"1\" a3=\"1\" a4=\"1\" a5=\"1\" a6=\"1\" a7=\"1\" "
                              "a8=\"1\" a9=\"1\" a10=\"1\" "));
    BEWEHRUNG(1);
    EXPECT_EQ(Record(1, 1).asOben, 4.5f);
    EXPECT_EQ(Record(1, 1).asUnten, 3.0f); // the data attribute is the twelfth
}

TEST_F(ProvidedBars, AMissingCurveLeavesItsSide) {
    Open(RfData(1), Curve("unten", "0 6 5 6", 2));
    BEWEHRUNG(1);
    EXPECT_EQ(Record(1, 1).asOben, 2.0f);
    EXPECT_EQ(Record(1, 1).asUnten, 6.0f);
}

TEST_F(ProvidedBars, NothingHappensWhenSwitchedOffOrNoPointNeedsSteel) {
    for (int variant : {0, 1}) {
        SCOPED_TRACE(variant);
        DialogLibraryFolder() = FakeFolder();
        ResetRecordedCalls();
        rec.Calls().clear();
        if (variant == 0)
            blk::STEUERUNG.CALCBEWEHRUNG = 0;
        else
            SetAreas(0.001f, 0.0f);
        Open(RfData(0), Curve("oben", "0 9", 1));
        BEWEHRUNG(1);
        EXPECT_EQ(RecordedCalls().count, 0);
        EXPECT_TRUE(rec.Calls().empty());
        EXPECT_NE(Record(1, 1).asOben, 9.0f);
        blk::STEUERUNG.CALCBEWEHRUNG = 1;
    }
}

TEST_F(ProvidedBars, ASeparateFileOrNoReportCallsTheDialogWithFlagZeroAndLeavesTheReport) {
    struct Case {
        int separate, mode;
    };
    for (const Case c : {Case{1, 1}, Case{0, 2}, Case{1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.separate << "/" << c.mode);
        DialogLibraryFolder() = FakeFolder();
        ResetRecordedCalls();
        rec.Calls().clear();
        Open(RfData(c.separate), "", "<rtfFiles RFData.txt=\"{\\rtf1 x}\"/>");
        BEWEHRUNG(c.mode);
        const FakeCalls calls = RecordedCalls();
        EXPECT_EQ(calls.count, 1);
        EXPECT_EQ(calls.flag, 0);
        EXPECT_EQ(calls.handle, ID_FINDFIRSTCHILD(blk::KESTMODUL.IHINPUT, "rfData"));
        EXPECT_TRUE(rec.Calls().empty()); // neither closed, reopened nor included
    }
}

TEST_F(ProvidedBars, TheDrawingIsIncludedFromTheRestoredFileWhichIsDeletedAfterwards) {
    blk::KESTMODUL.DATEI_F = "pos";
    blk::KESTMODUL.IOPENVALUE = 3;
    blk::STEUERUNG.IPAGE = 7;
    const std::string other = (ws.Folder() / "RFDataXX.tmp.rtf").string();
    std::ofstream(other) << "stays";
    Open(RfData(0, Curve("oben", "0 4.02 5 6.16", 2) + Curve("unten", "2.5 9.42", 1)), "");
    BEWEHRUNG(1);
    // Closed, reopened by its name in mode 1 with the open value and the page, then the drawing included.
    std::vector<std::string> calls;
    for (const std::string &c : rec.Calls())
        if (c.rfind("INFO ", 0) != 0)
            calls.push_back(c);
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], "CLOSE 0");
    EXPECT_EQ(calls[1].rfind("OPEN pos.rtf|1|3|7|", 0), 0u) << calls[1];
    ASSERT_EQ(calls[2].rfind("INC ", 0), 0u) << calls[2];
    const std::string included = calls[2].substr(4, calls[2].find('|') - 4);
    EXPECT_EQ(included, (ws.Folder() / "RFDataXX.tmp").lexically_normal().string());
    EXPECT_EQ(calls[2].substr(calls[2].find('|')), "||10|0");
    EXPECT_EQ(calls.size(), 3u);
    // The restored file is gone; the other file stays.
    EXPECT_FALSE(std::filesystem::exists(included));
    EXPECT_EQ(quarntest::ReadFile(other), "stays");
    // The dialog put its curves into the result, and the records carry them.
    EXPECT_EQ(Record(1, 1).asOben, 4.02f);
    EXPECT_EQ(Record(1, 3).asOben, 6.16f);
    EXPECT_EQ(Record(1, 2).asUnten, 9.42f);
    EXPECT_EQ(Record(2, 1).asOben, 6.16f); // span 2 starts at 5 m
}

} // namespace
