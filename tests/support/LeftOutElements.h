#pragma once
// The walk both modules' tests make over a document: each element left out in turn, against the module's input
// table. The first element of every path below an element, whether it is a single element (not an entry of a list
// the table numbers), whether the table reads it, left out, as one without attributes, the rows whose defaults it
// then takes, and whether a note names each of them.
#include "platform/InputRanges.h"
#include "platform/zirev/zirev.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

namespace testsupport {

inline std::string ElementName(int element) {
    char name[256] = {};
    ZIREV_GetElementNamePN(element, name, sizeof name);
    return name;
}

struct LeftOut {
    std::string path;
    bool single;
};

// The first element of each path below parent (the path from parent), each once; a single element is the only one
// of its name below a single parent and no entry of a list the table numbers.
inline void CollectElements(const plat::InputTable &table, int parent, const std::string &before, bool single,
                            std::vector<LeftOut> &all) {
    for (int c = ZIREV_GetFirstChild(parent); c > 0; c = ZIREV_GetNextChild(c)) {
        const std::string name = ElementName(c);
        const std::string path = before.empty() ? name : before + "/" + name;
        if (std::any_of(all.begin(), all.end(), [&](const LeftOut &e) { return e.path == path; }))
            continue;
        const bool onlyOne =
            ZIREV_FindNextChild(ZIREV_FindFirstChild(ZIREV_GetParentElement(c), name.c_str()), name.c_str()) <= 0;
        const bool list = std::any_of(table.Places().begin(), table.Places().end(),
                                      [&](const plat::InputPlace &p) { return p.path == path && p.numberStep >= 0; });
        const bool alone = single && onlyOne && !list;
        all.push_back({path, alone});
        CollectElements(table, c, path, alone, all);
    }
}

// Whether the table reads the element at path, left out, as one without attributes.
inline bool ReadsAsEmpty(const plat::InputTable &table, int root, const std::string &path) {
    for (const plat::InputPlace &p : table.Places())
        if (p.path == path)
            return p.absent == plat::AbsentElement::Empty ||
                   (p.absent == plat::AbsentElement::Stop && p.needed && !p.needed(root));
    return false;
}

// The rows of the element at path, left out, that take their default and say it.
inline std::vector<const plat::InputRow *> RowsTakingDefaults(const plat::InputTable &table, int root,
                                                              const std::string &path) {
    std::vector<const plat::InputRow *> rows;
    for (const plat::InputRow &r : table.Rows())
        if (r.path == path && r.key.empty() && r.absent && r.absent->note != plat::AbsentNote::None &&
            plat::RowAppliesAt(r, 0, root))
            rows.push_back(&r);
    return rows;
}

// Whether a note of the chapter names the row's word.
inline bool NoteNames(const std::vector<std::string> &notes, const std::string &chapter, const plat::InputRow &row) {
    return std::any_of(notes.begin(), notes.end(), [&](const std::string &n) {
        return n.rfind("Hinweis: Kapitel " + chapter, 0) == 0 && n.find(row.word) != std::string::npos;
    });
}

// The element written out again where it was left out, with every attribute of those rows at its default.
inline void WriteOutDefaults(int parent, const std::string &name, const std::vector<const plat::InputRow *> &rows) {
    const int added = ZIREV_AddChildElement(parent, name.c_str());
    for (const plat::InputRow *r : rows) {
        if (r->kind == plat::InputKind::Text)
            ZIREV_SetString(added, r->attr.c_str(), "");
        else
            ZIREV_SetDouble(added, r->attr.c_str(), r->absent->value);
    }
}

// The element e left out of xml. The check stops naming its chapter (counted in stopped), or each value a single
// element then takes is said in a note and reads as the element written out with those defaults (counted in said).
// Doc(xml, name) holds a document, inputOf(handle) is the node the table reads, faultOf(node) the check's stop and
// readOf(doc) what the readers take from a document.
template <class Doc, class InputOf, class FaultOf, class ReadOf>
void CheckLeftOut(const plat::InputTable &table, const std::string &xml, const LeftOut &e, InputOf inputOf,
                  FaultOf faultOf, ReadOf readOf, int &stopped, int &said) {
    SCOPED_TRACE(e.path);
    const Doc without(xml, "ohne.xml");
    const int input = inputOf(without.Handle());
    const int element = plat::ElementsAt(input, e.path).front();
    const std::string name = ElementName(element);
    ZIREV_DeleteElement(element);
    const std::string chapter = table.FaultAtPath(input, e.path, "", "", "", "").chapter;
    if (const auto fault = faultOf(input)) {
        // A list one shorter may stop for what the other chapters ask of it; an element left out stops with its
        // chapter named.
        const std::string text = plat::FormatInputFault(*fault);
        if (e.single) {
            EXPECT_TRUE(fault->chapter == chapter || text.find("Kapitel " + chapter) != std::string::npos) << text;
        }
        ++stopped;
        return;
    }
    // An element whose absence means none (a list, the hinges, the reinforcement the user drew) takes no values.
    if (!e.single || !ReadsAsEmpty(table, input, e.path))
        return;
    const auto rows = RowsTakingDefaults(table, input, e.path);
    std::vector<std::string> notes;
    for (const plat::InputFault &n : table.Notes(input))
        notes.push_back(plat::FormatInputNote(n));
    for (const plat::InputRow *r : rows)
        EXPECT_TRUE(NoteNames(notes, chapter, *r)) << r->attr << " ohne Hinweis";
    const Doc with(xml, "mit.xml");
    const int old = plat::ElementsAt(inputOf(with.Handle()), e.path).front();
    const int parent = ZIREV_GetParentElement(old);
    ZIREV_DeleteElement(old);
    WriteOutDefaults(parent, name, rows);
    const auto left = readOf(without);
    const auto written = readOf(with);
    if constexpr (std::is_same_v<std::decay_t<decltype(left)>, std::string>)
        EXPECT_EQ(left, written);
    else
        EXPECT_TRUE(left == written);
    said += static_cast<int>(rows.size());
}

} // namespace testsupport
