// Every element of the examples left out in turn: the input check stops naming its chapter, or each value the
// reader then takes is said in a note, and the reader fills the blocks as from the element written out with every
// attribute at its declared default.
#include "InputRun.h"

#include "quarn/base/Blocks.h"
#include "quarn/input/InputDeclaration.h"
#include "tests/support/LeftOutElements.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// Category rows 1 to 6 hold their defaults where the document gives none: a document without the factors' rows,
// or without the factors' element, runs with one note and reads as the document with rows 1 to 6 written out at
// (0.7, 0.5, 0.3), (0.8, 0.8, 0.5), (0.8, 0.8, 0.8), (0.6, 0.5, 0), (0.7, 0.2, 0), (0.8, 0.7, 0.5).
TEST(LeftOutElements, CategoryRowsLeftOutReadAsTheirDefaults) {
    Workspace ws;
    const std::string xml = ReadFile(std::filesystem::path(QUARN_EXAMPLES) / "zweifeldtraeger.xml");
    const size_t rows = xml.find("<kombinationsbeiwerte ");
    const size_t rowsEnd = xml.find("</sicherheitsbeiwerte>");
    ASSERT_NE(rows, std::string::npos);
    const std::string withoutRows = xml.substr(0, rows) + xml.substr(rowsEnd);
    const std::string defaults = R"(<kombinationsbeiwerte psi0="0.7" psi1="0.5" psi2="0.3" />
        <kombinationsbeiwerte psi0="0.8" psi1="0.8" psi2="0.5" />
        <kombinationsbeiwerte psi0="0.8" psi1="0.8" psi2="0.8" />
        <kombinationsbeiwerte psi0="0.6" psi1="0.5" psi2="0.0" />
        <kombinationsbeiwerte psi0="0.7" psi1="0.2" psi2="0.0" />
        <kombinationsbeiwerte psi0="0.8" psi1="0.7" psi2="0.5" />
      )";
    const std::string writtenOut = xml.substr(0, rows) + defaults + xml.substr(rowsEnd);
    const size_t factors = xml.find("<sicherheitsbeiwerte ");
    std::string withoutFactors =
        xml.substr(0, factors) + xml.substr(rowsEnd + std::string("</sicherheitsbeiwerte>").size());
    const std::string note = "Hinweis: Kapitel Lastüberlagerung: Sicherheitsbeiwerte: Kombinationsbeiwerte der "
                             "Kategorie 0 fehlen; es gelten psi0/psi1/psi2 = 0.7/0.5/0.3";
    const Document with(writtenOut, "mit.xml");
    const Read written = ReadOf(with);
    for (const std::string &left : {withoutRows, withoutFactors}) {
        const Document d(left, "ohne.xml");
        const int root = ZIREV_GetRootElement(d.Handle());
        const auto fault = InputFaultOf(root);
        EXPECT_FALSE(fault.has_value()) << plat::FormatInputFault(*fault);
        std::vector<std::string> notes;
        for (const plat::InputFault &n : InputDeclaration().Notes(root))
            notes.push_back(plat::FormatInputNote(n));
        EXPECT_EQ(std::count(notes.begin(), notes.end(), note), 1) << ::testing::PrintToString(notes);
        EXPECT_TRUE(ReadOf(d) == written);
    }
    // The rows written out are the document's own: no note.
    const int root = ZIREV_GetRootElement(with.Handle());
    for (const plat::InputFault &n : InputDeclaration().Notes(root))
        EXPECT_EQ(plat::FormatInputNote(n).find("Kombinationsbeiwerte der"), std::string::npos);
}
