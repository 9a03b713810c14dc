// Every element of the examples and the test documents left out in turn: the input check stops naming its chapter,
// or each value the readers then take is said in a note, and the readers take what they take from the element
// written out with every attribute at its declared default.
#include "Testumgebung.h"

#include "brix/base/InputCheck.h"
#include "tests/support/LeftOutElements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// A namespace of its own: the test programs compile their sources in batches.
namespace ausgelassene_elemente_test {

using namespace brixtest;
using testsupport::LeftOut;

namespace {

int Input(int dokument) {
    return ZIREV_FindFirstChild(ZIREV_GetRootElement(dokument), "input");
}

// The input object's dump after every reader has read the document.
std::string Gelesen(int dokument) {
    ZIREV_SaveDocAs(dokument, "gelesen.xml");
    Lauf lauf(LiesDatei("gelesen.xml"), "lauf.xml");
    lauf.LiesAlles();
    std::FILE *f = std::fopen("dump.txt", "w");
    lauf.input->Dump(f);
    std::fclose(f);
    return LiesDatei("dump.txt");
}

} // namespace

TEST(AusgelasseneElemente, StoppenMitIhremKapitelOderIhreWerteWerdenGesagt) {
    Arbeitsordner ordner;
    std::vector<std::filesystem::path> dateien;
    for (const auto &d : std::filesystem::directory_iterator(BRIX_EXAMPLES))
        if (d.path().filename().string().rfind("ohne_", 0) != 0)
            dateien.push_back(d.path());
    for (const auto &d : std::filesystem::directory_iterator(BRIX_TEST_DATA))
        if (d.path().extension() == ".xml")
            dateien.push_back(d.path());
    std::sort(dateien.begin(), dateien.end());
    int gestoppt = 0, gesagt = 0;
    for (const auto &datei : dateien) {
        SCOPED_TRACE(datei.filename().string());
        const std::string text = LiesDatei(datei);
        std::vector<LeftOut> elemente;
        {
            const Dokument d(text, "probe.xml");
            const std::string fehler = brix::EingabeFehler(Input(d.Handle()));
            // The test documents that show a reader's work on values a run would not take are left out.
            if (datei.parent_path() == std::filesystem::path(BRIX_TEST_DATA) && !fehler.empty())
                continue;
            ASSERT_EQ(fehler, "") << "the whole document computes";
            testsupport::CollectElements(brix::EingabeTabelle(), Input(d.Handle()), "", true, elemente);
        }
        for (const LeftOut &e : elemente)
            testsupport::CheckLeftOut<Dokument>(
                brix::EingabeTabelle(), text, e, Input, [](int input) { return brix::EingabeTabelle().Check(input); },
                [](const Dokument &d) { return Gelesen(d.Handle()); }, gestoppt, gesagt);
    }
    // Both outcomes occur: the code, the system, the loads, the covers stop; norm, trag, the factors are said.
    EXPECT_GT(gestoppt, 20);
    EXPECT_GT(gesagt, 20);
}

} // namespace ausgelassene_elemente_test
