// Every attribute a whole run reads from the document's input is declared with its range: the document library
// records each look-up while the examples, and documents that switch every option on, are computed.
#include "../base/QuarnTestSupport.h"

#include "platform/zirev/zirev.h"
#include "quarn/input/InputDeclaration.h"
#include "quarn/run/MainRoutine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace quarn;
using namespace quarntest;

namespace {

using Read = std::pair<int, std::string>;

void Record(int32_t element, const char *name, void *context) {
    static_cast<std::vector<Read> *>(context)->emplace_back(element, name);
}

std::string NameOf(int element) {
    char name[256] = {};
    ZIREV_GetElementNamePN(element, name, sizeof name);
    return name;
}

// The element's path from the root ("" for the root itself).
std::string PathOf(int element) {
    std::string path;
    for (int e = element; e > 0 && ZIREV_GetParentElement(e) > 0; e = ZIREV_GetParentElement(e))
        path = path.empty() ? NameOf(e) : NameOf(e) + "/" + path;
    return path;
}

// (path, attribute) of every attribute the module reads from the document's input, its root and "info".
std::set<std::pair<std::string, std::string>> ReadsOfRun(const std::string &xml, void (*change)(int root) = nullptr) {
    Workspace ws;
    Document doc(xml, "pos.xml");
    if (change)
        change(ZIREV_GetRootElement(doc.Handle()));
    std::vector<Read> reads;
    ZIREV_SetReadRecorder(Record, &reads);
    QuarnCalc(doc.Handle(), 1);
    ZIREV_SetReadRecorder(nullptr, nullptr);
    std::set<std::pair<std::string, std::string>> paths;
    for (const auto &[element, name] : reads) {
        if (element <= 0)
            continue; // a look-up on no element reads nothing of the document
        const std::string path = PathOf(element);
        if (path.empty() || path == "info" || path.rfind("info/", 0) == 0 || path == "input" ||
            path.rfind("input/", 0) == 0)
            paths.insert({path, name});
    }
    return paths;
}

std::set<std::pair<std::string, std::string>> Declared() {
    std::set<std::pair<std::string, std::string>> declared;
    for (const auto &row : InputDeclaration().Rows()) {
        declared.insert({row.path, row.attr});
        if (!row.key.empty())
            declared.insert({row.path, row.key});
    }
    for (const auto &c : ConditionalRows())
        declared.insert({c.row.path, c.row.attr});
    declared.insert({SpanLengthRow().path, SpanLengthRow().attr});
    // Data the module takes as a whole: the reinforcement drawn by the user.
    declared.insert({"input/rfData/Biegebewehrung_oben_vorhanden", "data"});
    declared.insert({"input/rfData/Biegebewehrung_unten_vorhanden", "data"});
    return declared;
}

// Every switch of the report, the plots and the checks on.
void AllOptions(int root) {
    const int input = ZIREV_FindFirstChild(root, "input");
    for (const char *chapter : {"ausg", "plot", "verformungen", "rissenachweis", "spannungsNachweis", "schubbemessung",
                                "biegebemessung", "steu"}) {
        int e = ZIREV_FindFirstChild(input, chapter);
        if (e <= 0)
            e = ZIREV_AddChildElement(input, chapter);
        for (const auto &row : InputDeclaration().Rows())
            if (row.path == std::string("input/") + chapter && row.kind == plat::InputKind::Code &&
                std::find(row.values.codes.begin(), row.values.codes.end(), 1.0) != row.values.codes.end())
                ZIREV_SetInt(e, row.attr.c_str(), 1);
    }
    // The fatigue check led by the imposed load, with the stress range of BSt 500 S (DIN 1045-1, Table 16).
    const int fatigue = ZIREV_FindFirstChild(input, "ermuedungsnachweis");
    ZIREV_SetDouble(fatigue, "dGs", 195.0);
    if (ZIREV_FindFirstChild(fatigue, "einw") <= 0)
        ZIREV_SetInt(ZIREV_AddChildElement(fatigue, "einw"), "einw", 2);
    // Loads of another position: a point load and a line load.
    int lu = ZIREV_FindFirstChild(input, "lastUebernahme");
    if (lu <= 0)
        lu = ZIREV_AddChildElement(input, "lastUebernahme");
    const int source = ZIREV_AddChildElement(lu, "lu");
    ZIREV_SetInt(source, "aktiv", 1);
    ZIREV_SetDouble(source, "xa", 1.0);
    ZIREV_SetDouble(source, "xl", 2.0);
    ZIREV_SetString(source, "position", "Pos 2");
    for (const int type : {10, 13}) {
        const int load = ZIREV_AddChildElement(source, "load");
        ZIREV_SetInt(load, "lc", 2);
        ZIREV_SetInt(load, "ltype", type);
        ZIREV_SetDouble(load, "val2", 5.0);
        ZIREV_SetDouble(load, "val4", 1.0);
    }
}

} // namespace

TEST(ReadAttributes, JedesGeleseneAttributIstDeklariert) {
    const auto declared = Declared();
    std::set<std::pair<std::string, std::string>> reads;
    for (const auto &entry : std::filesystem::directory_iterator(QUARN_EXAMPLES)) {
        if (entry.path().extension() != ".xml")
            continue;
        for (void (*change)(int) : {static_cast<void (*)(int)>(nullptr), &AllOptions})
            for (const auto &r : ReadsOfRun(ReadFile(entry.path()), change))
                reads.insert(r);
    }
    // The run reads the chapters it computes with.
    EXPECT_TRUE(reads.count({"input/lasten/last", "q1"}));
    EXPECT_TRUE(reads.count({"input/lastUebernahme/lu/load", "val2"}));
    for (const auto &r : reads)
        EXPECT_TRUE(declared.count(r)) << "gelesen, nicht deklariert: " << r.first << " " << r.second;
}

namespace {

bool SaysAbsent(const std::string &text, const std::string &word) {
    return text.find("fehl") != std::string::npos && text.find(word) != std::string::npos;
}

// The attribute removed from the element: the check stops with "fehlt" naming the word, or at the field itself
// (the value it then reads as is refused there), or a note names it.
void ExpectSaid(const std::string &xml, const std::string &path, size_t index, const std::string &attr,
                const std::string &word) {
    SCOPED_TRACE(path + " [" + std::to_string(index) + "] " + attr);
    Document doc(xml, "ohne.xml");
    const int root = ZIREV_GetRootElement(doc.Handle());
    const int element = plat::ElementsAt(root, path).at(index);
    ZIREV_DeleteAttr(element, attr.c_str());
    if (const auto fault = InputFaultOf(root)) {
        const std::string text = plat::FormatInputFault(*fault);
        EXPECT_TRUE(SaysAbsent(text, word) || fault->word == word) << text;
        return;
    }
    const auto notes = InputDeclaration().Notes(root);
    EXPECT_TRUE(std::any_of(notes.begin(), notes.end(), [&](const plat::InputFault &n) {
        return SaysAbsent(plat::FormatInputNote(n), word);
    })) << "fehlt ohne Meldung und ohne Hinweis";
}

} // namespace

// Every attribute a run reads, removed in turn from a complete document, for every row that declares it (a value
// that holds for one section type at a section of that type): the run stops at the input with "... fehlt" naming
// it, or computes with a note that names it and the value it takes. Only values the run does not use and the
// user's comments go unsaid.
TEST(ReadAttributes, JedesFehlendeAttributHaeltOderWirdGesagt) {
    Workspace ws;
    Document full(ReadFile(std::filesystem::path(QUARN_EXAMPLES) / "zweifeldtraeger.xml"), "voll.xml");
    AllOptions(ZIREV_GetRootElement(full.Handle()));
    ZIREV_SaveDocAs(full.Handle(), "voll.xml");
    const std::string xml = ReadFile("voll.xml");
    const int root = ZIREV_GetRootElement(full.Handle());
    int checked = 0;
    for (const auto &[path, attr] : ReadsOfRun(xml)) {
        const std::vector<int> elements = plat::ElementsAt(root, path);
        for (const plat::InputRow &row : InputDeclaration().Rows()) {
            // The short name of a material property: without it the property is absent.
            const bool key = !row.key.empty() && row.key == attr;
            if (row.path != path || (row.attr != attr && !key))
                continue;
            if (row.absent && row.absent->note == plat::AbsentNote::None)
                continue;
            if (!row.keyText.empty() && !MaterialNeeded(root, "beton", row.keyText) &&
                row.path.find("beton") != std::string::npos)
                continue; // a property of the concrete the run does not take
            for (size_t i = 0; i < elements.size(); ++i)
                if (plat::RowApplies(row, elements[i]) && ZIREV_GetType(elements[i], attr.c_str()) != ZIREV_TYPE_NONE &&
                    (key || ZIREV_GetType(elements[i], row.attr.c_str()) != ZIREV_TYPE_NONE)) {
                    ExpectSaid(xml, path, i, attr, row.word);
                    ++checked;
                    break;
                }
        }
    }
    EXPECT_GT(checked, 150);
}
