// kest quarn on whole documents: the example computes to the end, broken documents are refused, and no work file
// is left behind.
#include "QuarnE2eFixture.h"

using namespace quarne2e;

namespace {

const fs::path kExamples = QUARN_EXAMPLES;

} // namespace

TEST_F(QuarnE2e, BeispielRechnetBisZumEnde) {
    const fs::path doc = Copy(kExamples / "zweifeldtraeger.xml");
    const Outcome e = Run(doc);
    EXPECT_EQ(e.status, 0) << e.output;
    EXPECT_EQ(Shortened(e.output), ClosingLines(doc, true));
    EXPECT_EQ(RootChildren(doc), (std::vector<std::string>{"info", "input", "result+children", "exports"}));
    // The result curves of the plots, the support values and the significant abscissae are in the document.
    EXPECT_EQ(ChildrenOf(doc, "result"),
              (std::vector<std::string>{"Extremals", "Auflager", "signifikante_x", "Bewehrung"}));
    EXPECT_EQ(ChildrenOf(doc, "result/Extremals"),
              (std::vector<std::string>{"My", "Qz", "Mx", "Biegebewehrung", "Schubbewehrung", "wz"}));
    // The report beside the document; nothing else stays.
    EXPECT_EQ(FilesIn(m_folder),
              (std::vector<std::string>{"kest.log", "tmp", "zweifeldtraeger.rtf", "zweifeldtraeger.xml"}));
}

TEST_F(QuarnE2e, EntwicklerBehaeltProtokollUndSatzdatei) {
    const fs::path doc = Copy(kExamples / "zweifeldtraeger.xml");
    const Outcome e = Run(doc, {"--keep-workdir"}, "zavez");
    EXPECT_EQ(e.status, 0) << e.output;
    // The listing stays, and so does the run's own work folder with the last plot's metafile.
    int listings = 0, plots = 0;
    for (const auto &f : FilesIn(m_folder)) {
        listings += fs::path(f).filename() == "X.X";
        plots += fs::path(f).filename() == "x.emf";
    }
    EXPECT_EQ(listings, 1);
    EXPECT_EQ(plots, 1);
}

TEST_F(QuarnE2e, KaputteDokumente) {
    struct Case {
        const char *name;
        const char *xml;
        int status;
        const char *output;
    };
    const Case cases[] = {
        {"ohne_input.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<position>\n  <result a=\"1\" />\n</position>\n", 1,
         "mKESTInit: ihInput = 0\n"},
        {"kein_xml.xml", "<position><input>\n", 2, nullptr},
    };
    for (const Case &c : cases) {
        const fs::path doc = m_folder / c.name;
        std::ofstream(doc) << c.xml;
        const Outcome e = Run(doc);
        EXPECT_EQ(e.status, c.status) << c.name << ": " << e.output;
        if (c.output) {
            EXPECT_EQ(e.output, c.output) << c.name;
        }
        EXPECT_EQ(Read(doc), c.xml) << c.name;
    }
}

TEST_F(QuarnE2e, OhneBerichtsmodusGleichesEnde) {
    const fs::path doc = Copy(kExamples / "zweifeldtraeger.xml");
    const Outcome e = Run(doc, {"--mode", "0"});
    EXPECT_EQ(e.status, 0) << e.output;
    EXPECT_EQ(Shortened(e.output), ClosingLines(doc, false));
    EXPECT_FALSE(fs::exists(m_folder / "zweifeldtraeger.rtf"));
}
