// The start of a run on the host document: the document handle, the position's file name, the "input" and
// "result" elements, the stored report header and developer mode.
#include "QuarnTestSupport.h"

#include "platform/ruvavevu/ruvavevu_host.h"
#include "platform/zirev/zirev.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/HostEnvironment.h"
#include "quarn/base/RunFolder.h"
#include "quarn/base/Utilities.h"
#include "quarn/base/ReportBinding.h"

#include <gtest/gtest.h>

using namespace quarn;
using quarntest::Document;
using quarntest::Position;
using quarntest::Workspace;

namespace {

// Starts runs with MKEST_INIT on small host documents and checks what it leaves in the shared
// blocks, in the document and in the message boxes. Those blocks are global, so the fixture resets
// them and sets the module name before each test. A refused start returns 0 and is identified by
// its exact message; a successful one returns 1, after which file names, flags, the "result"
// element or the restored report header are examined.
class HostEnvironment : public ::testing::Test {
protected:
    HostEnvironment() {
        ResetAllBlocks();
        blk::KESTMODUL.MODULNAME = "QuarnDINr";
    }
    // The destructor body runs before the members are destroyed, so the run's temp folder is ended
    // while the workspace still exists.
    ~HostEnvironment() override { EndRunTempFolder(false); }
    // Mode 1 is the default and leaves the report on; a test passes another mode to turn it off.
    int Init(const Document &doc, int mode = 1) { return MKEST_INIT(doc.Handle(), mode, kModuleInstance); }
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto &b : Workspace::Boxes())
            texts.push_back(b.text);
        return texts;
    }
    Workspace ws;
};

} // namespace

// A zero handle gives one message and return value 0, and no file may appear below the workspace
// folder.
TEST_F(HostEnvironment, DokumentNullZeigtMeldungUndBeruehrtNichts) {
    EXPECT_EQ(MKEST_INIT(0, 1, kModuleInstance), 0);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"mKESTInit: ihDoc = 0"});
    EXPECT_EQ(blk::KESTMODUL.IMODUL, 1);
    EXPECT_TRUE(quarntest::FilesBelow(ws.Folder()).empty());
}

// From "pos 1.xml" the name loses its extension but keeps its inner blank: DATEI_F holds "pos 1"
// and DATEI_DPF the same with the folder in front. A new extension is trimmed before it is
// appended, so "rtf" with trailing blanks gives "pos 1.rtf".
TEST_F(HostEnvironment, DateinamenUndPositionsname) {
    Document doc(Position("", "modulename=\"Z7\""), "pos 1.xml");
    ASSERT_EQ(Init(doc), 1);
    EXPECT_EQ(blk::KESTMODUL.DOCMODULENAME.Str(), Padded("Z7", 256));
    EXPECT_EQ(blk::KESTMODUL.DATEI_F.Trimmed(), "pos 1");
    EXPECT_EQ(blk::KESTMODUL.DATEI_DPF.Trimmed(), (ws.Folder() / "pos 1").string());
    EXPECT_EQ(TrimRight(MKEST_GETPOSITIONNAMEWITHNEWEXTENSION("rtf   ")), "pos 1.rtf");
    EXPECT_EQ(blk::KESTMODUL.IHDOC, doc.Handle());
    EXPECT_EQ(blk::KESTMODUL.HINSTANCE, kModuleInstance);
    EXPECT_GT(blk::KESTMODUL.IHINPUT, 0);
    EXPECT_EQ(blk::KESTFLAGS.KEINERTF, 0);
    EXPECT_TRUE(Workspace::Boxes().empty());
}

// Switching the report off is no failure: the start still returns 1 and only KEINERTF changes.
TEST_F(HostEnvironment, ModusAndersAlsEinsSchaltetDenBerichtAb) {
    Document doc(Position());
    ASSERT_EQ(Init(doc, 3), 1);
    EXPECT_EQ(blk::KESTFLAGS.KEINERTF, 1);
}

TEST_F(HostEnvironment, UnbrauchbarePositionsnamenWerdenAbgelehnt) {
    // Empty, "." and ".." cannot name a position, "/a/.." is refused because its last component is
    // "..", and the last entry contains a quotation mark. All of them end in the same message.
    for (const char *answer : {"", ".", "..", "/a/..", "ab\"c"}) {
        // The list of boxes is shared by the whole loop; without clearing it, the second answer
        // would find two messages.
        Workspace::Boxes().clear();
        Document doc(Position());
        RUV_HostSetEnv("File/f", answer);
        EXPECT_EQ(Init(doc), 0) << answer;
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"mKESTInit: PostionsName ist leer"}) << answer;
    }
    // Only the last path component names the position.
    Document doc(Position());
    RUV_HostSetEnv("File/f", "../../etc/pos2");
    ASSERT_EQ(Init(doc), 1);
    EXPECT_EQ(blk::KESTMODUL.DATEI_F.Trimmed(), "pos2");
}

// Here the quotation mark comes from the document's own file name rather than from a replaced
// "File/f" answer.
TEST_F(HostEnvironment, DokumentnameMitAnfuehrungszeichenWirdAbgelehnt) {
    Document doc(Position(), "po\"s.xml");
    EXPECT_EQ(Init(doc), 0);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"mKESTInit: PostionsName ist leer"});
}

// The missing "input" must be noticed before "result" is cleaned up. Both "result" elements and
// the attribute a="1" therefore survive a refused start.
TEST_F(HostEnvironment, OhneInputBleibtResultUnberuehrt) {
    Document doc("<position><result a=\"1\"/><result/></position>");
    EXPECT_EQ(Init(doc), 0);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{
                              "Kapitel Input fehlt: das Dokument hat kein Element input mit der Eingabe der Position"});
    EXPECT_EQ(doc.Count("result"), 2);
    const int first = ZIREV_FindFirstChild(ZIREV_GetRootElement(doc.Handle()), "result");
    EXPECT_EQ(ZIREV_GetInt(first, "a"), 1);
}

// Three "result" elements, one of them with an attribute and a child, are reduced to one that has
// neither. The "other" element between them must stay.
TEST_F(HostEnvironment, DreiResultWerdenEinLeeres) {
    Document doc(Position("", "", "<result a=\"1\"><x/></result><result/><other/><result/>"));
    ASSERT_EQ(Init(doc), 1);
    EXPECT_EQ(doc.Count("result"), 1);
    EXPECT_EQ(doc.Count("other"), 1);
    const int result = ZIREV_FindFirstChild(ZIREV_GetRootElement(doc.Handle()), "result");
    EXPECT_EQ(ZIREV_GetFirstChild(result), 0);
    EXPECT_EQ(ZIREV_GetFirstAttrHandle(result), 0);
}

TEST_F(HostEnvironment, GespeicherterBerichtskopf) {
    struct Fall {
        std::string rootChildren;
        bool restored;
    };
    // A header counts as stored only if the attribute has content: a missing element, one without
    // attributes and an empty "vardef.b64" all leave VARDEFDATEI blank.
    const Fall faelle[] = {
        {"", false},
        {"<rtfFiles/>", false},
        {"<rtfFiles vardef.b64=\"\"/>", false},
        {"<rtfFiles vardef.txt=\"{\\rtf1 Kopf}\"/>", true},
    };
    for (const Fall &f : faelle) {
        // Each case starts from reset blocks, so a path restored by one case cannot pass for the
        // result of another; the module name is then set again as in the fixture.
        ResetAllBlocks();
        blk::KESTMODUL.MODULNAME = "QuarnDINr";
        Document doc(Position("", "", f.rootChildren));
        ASSERT_EQ(Init(doc), 1) << f.rootChildren;
        const std::string vardef = blk::KESTMODUL.VARDEFDATEI.Trimmed();
        if (!f.restored) {
            EXPECT_EQ(vardef, "") << f.rootChildren;
            continue;
        }
        EXPECT_EQ(vardef, RunTempFolder() + "vardef.rtf");
        // rfind with position 0 matches only at the start, so this checks that the file lies below
        // the workspace's temp folder.
        EXPECT_EQ(vardef.rfind(ws.Temp().string(), 0), 0u) << vardef;
        EXPECT_EQ(quarntest::ReadFile(vardef), "{\\rtf1 Kopf}");
    }
}

// The same document is started twice. The first start shows the ordinary state with blank options;
// after the user is switched, the second must add "/noform".
TEST_F(HostEnvironment, EntwicklerBekommtNoform) {
    Document doc(Position());
    ASSERT_EQ(Init(doc), 1);
    EXPECT_EQ(TrimRight(IKX_INFO("Optionen", 64)), "");
    EXPECT_FALSE(IsDeveloperMode());

    Workspace::Developer(true); // "zavez1": begins with the developer name in another case
    ASSERT_EQ(Init(doc), 1);
    EXPECT_TRUE(IsDeveloperMode());
    EXPECT_NE(IKX_INFO("Optionen", 64).find("/noform"), std::string::npos);
}
