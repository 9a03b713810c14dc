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

void PruefeOhne(const std::string &text, const LeftOut &e, int &gestoppt, int &gesagt) {
    SCOPED_TRACE(e.path);
    const plat::InputTable &tabelle = brix::EingabeTabelle();
    const Dokument ohne(text, "ohne.xml");
    const int input = Input(ohne.Handle());
    const int element = plat::ElementsAt(input, e.path).front();
    const std::string name = testsupport::ElementName(element);
    ZIREV_DeleteElement(element);
    const std::string kapitel = tabelle.FaultAtPath(input, e.path, "", "", "", "").chapter;
    if (const auto fehler = tabelle.Check(input)) {
        // A list one shorter may stop for what the other chapters ask of it; an element left out stops with its
        // chapter named.
        const std::string meldung = plat::FormatInputFault(*fehler);
        if (e.single) {
            EXPECT_TRUE(fehler->chapter == kapitel || meldung.find("Kapitel " + kapitel) != std::string::npos)
                << meldung;
        }
        ++gestoppt;
        return;
    }
    // An element whose absence means none (a list, the hinges, the loads taken over) takes no values.
    if (!e.single || !testsupport::ReadsAsEmpty(tabelle, input, e.path))
        return;
    const auto zeilen = testsupport::RowsTakingDefaults(tabelle, input, e.path);
    std::vector<std::string> hinweise;
    for (const plat::InputFault &h : tabelle.Notes(input))
        hinweise.push_back(plat::FormatInputNote(h));
    for (const plat::InputRow *z : zeilen)
        EXPECT_TRUE(testsupport::NoteNames(hinweise, kapitel, *z)) << z->attr << " ohne Hinweis";
    const Dokument voll(text, "voll.xml");
    const int alt = plat::ElementsAt(Input(voll.Handle()), e.path).front();
    const int eltern = ZIREV_GetParentElement(alt);
    ZIREV_DeleteElement(alt);
    testsupport::WriteOutDefaults(eltern, name, zeilen);
    EXPECT_EQ(Gelesen(ohne.Handle()), Gelesen(voll.Handle()));
    gesagt += static_cast<int>(zeilen.size());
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
            PruefeOhne(text, e, gestoppt, gesagt);
    }
    // Both outcomes occur: the code, the system, the loads, the covers stop; norm, trag, the factors are said.
    EXPECT_GT(gestoppt, 20);
    EXPECT_GT(gesagt, 20);
}
