// Every element of the examples left out in turn: the input check stops naming its chapter, or each value the
// reader then takes is said in a note, and the reader fills the blocks as from the element written out with every
// attribute at its declared default.
#include "InputRun.h"

#include "quarn/base/Blocks.h"
#include "quarn/input/InputDeclaration.h"
#include "tests/support/LeftOutElements.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace quarn;
using namespace quarntest;
using testsupport::LeftOut;

namespace {

// What the reader fills from the input.
struct Read {
    STEUERUNG st;
    NACHWEISE nw;
    EXPOBRAND eb;
    QUERMATE qm;
    LASTSTEU ls;
    EINGABE in;
    EINWIRKUNG ew;
    bool operator==(const Read &) const = default;
};

Read ReadOf(const Document &doc) {
    ZIREV_SaveDocAs(doc.Handle(), "gelesen.xml");
    InputRun run(ReadFile("gelesen.xml"));
    EXPECT_EQ(run.Read(), 1) << (run.Boxes().empty() ? "" : run.Boxes().front());
    return {blk::STEUERUNG, blk::NACHWEISE, blk::EXPOBRAND, blk::QUERMATE,
            blk::LASTSTEU,  blk::EINGABE,   blk::EINWIRKUNG};
}

void CheckLeftOut(const std::string &xml, const LeftOut &e, int &stopped, int &said) {
    SCOPED_TRACE(e.path);
    const plat::InputTable &table = InputDeclaration();
    const Document without(xml, "ohne.xml");
    const int root = ZIREV_GetRootElement(without.Handle());
    const int element = plat::ElementsAt(root, e.path).front();
    const std::string name = testsupport::ElementName(element);
    ZIREV_DeleteElement(element);
    const std::string chapter = table.FaultAtPath(root, e.path, "", "", "", "").chapter;
    if (const auto fault = InputFaultOf(root)) {
        const std::string text = plat::FormatInputFault(*fault);
        if (e.single) {
            EXPECT_TRUE(fault->chapter == chapter || text.find("Kapitel " + chapter) != std::string::npos) << text;
        }
        ++stopped;
        return;
    }
    // An element whose absence means none (a list, the reinforcement the user drew) takes no values.
    if (!e.single || !testsupport::ReadsAsEmpty(table, root, e.path))
        return;
    const auto rows = testsupport::RowsTakingDefaults(table, root, e.path);
    std::vector<std::string> notes;
    for (const plat::InputFault &n : table.Notes(root))
        notes.push_back(plat::FormatInputNote(n));
    for (const plat::InputRow *r : rows)
        EXPECT_TRUE(testsupport::NoteNames(notes, chapter, *r)) << r->attr << " ohne Hinweis";
    const Document with(xml, "mit.xml");
    const int old = plat::ElementsAt(ZIREV_GetRootElement(with.Handle()), e.path).front();
    const int parent = ZIREV_GetParentElement(old);
    ZIREV_DeleteElement(old);
    testsupport::WriteOutDefaults(parent, name, rows);
    EXPECT_TRUE(ReadOf(without) == ReadOf(with));
    said += static_cast<int>(rows.size());
}

} // namespace

TEST(LeftOutElements, StopWithTheirChapterOrTheirValuesAreSaid) {
    Workspace ws;
    int stopped = 0, said = 0;
    for (const auto &entry : std::filesystem::directory_iterator(QUARN_EXAMPLES)) {
        if (entry.path().extension() != ".xml")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        const std::string xml = ReadFile(entry.path());
        std::vector<LeftOut> elements;
        {
            const Document d(xml, "probe.xml");
            const int root = ZIREV_GetRootElement(d.Handle());
            ASSERT_FALSE(InputFaultOf(root).has_value());
            testsupport::CollectElements(InputDeclaration(), root, "", true, elements);
        }
        for (const LeftOut &e : elements)
            if (e.path != "input")
                CheckLeftOut(xml, e, stopped, said);
    }
    // The code, the loads, the covers and the switched-on checks' chapters stop; options and switches are said.
    EXPECT_GT(stopped, 20);
    EXPECT_GT(said, 40);
}
