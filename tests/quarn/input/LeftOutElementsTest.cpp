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
                testsupport::CheckLeftOut<Document>(InputDeclaration(), xml, e, ZIREV_GetRootElement, InputFaultOf,
                                                    ReadOf, stopped, said);
    }
    // The code, the loads, the covers and the switched-on checks' chapters stop; options and switches are said.
    EXPECT_GT(stopped, 20);
    EXPECT_GT(said, 40);
}
