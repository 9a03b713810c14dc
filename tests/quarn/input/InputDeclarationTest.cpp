// What quarnDINr accepts: every declared field refused below, above and as a text with its place; every rule
// that ties fields together with one case; the examples pass unchanged; every attribute the examples carry is
// declared.
#include "InputRun.h"

#include "platform/zirev/zirev.h"
#include "quarn/input/InputDeclaration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <set>

using namespace quarn;
using namespace quarntest;

namespace {

std::string NameOf(int element) {
    char name[256] = {};
    ZIREV_GetElementNamePN(element, name, sizeof name);
    return name;
}

// The first element along the path below root, created where it is missing.
int MakePath(int root, const std::string &path) {
    int e = root;
    for (size_t from = 0; from < path.size();) {
        const size_t to = std::min(path.find('/', from), path.size());
        const std::string step = path.substr(from, to - from);
        const int child = ZIREV_FindFirstChild(e, step.c_str());
        e = child > 0 ? child : ZIREV_AddChildElement(e, step.c_str());
        from = to + 1;
    }
    return e;
}

// The element a row checks: for a material property the Eigenschaft with its short name.
int ElementFor(int root, const plat::InputRow &row) {
    const int e = MakePath(root, row.path);
    if (row.key.empty())
        return e;
    const int parent = ZIREV_GetParentElement(e);
    const std::string name = NameOf(e);
    for (int s = e; s > 0; s = ZIREV_FindNextChild(s, name.c_str())) {
        const char *text = ZIREV_GetString(s, row.key.c_str());
        if (text && row.keyText == text)
            return s;
    }
    const int added = ZIREV_AddChildElement(parent, name.c_str());
    ZIREV_SetString(added, row.key.c_str(), row.keyText.c_str());
    return added;
}

// A value just outside the valid ones on either side; none where that side is open.
struct Outside {
    std::optional<double> below, above;
};

Outside OutsideOf(const plat::InputRow &row) {
    const auto &v = row.values;
    double lo = std::isfinite(v.low) && row.kind != plat::InputKind::Code ? v.low : INFINITY;
    double hi = std::isfinite(v.high) && row.kind != plat::InputKind::Code ? v.high : -INFINITY;
    for (const double c : v.codes) {
        lo = std::min(lo, c);
        hi = std::max(hi, c);
    }
    const bool whole = row.kind != plat::InputKind::Number;
    const auto step = [&](double x) { return whole ? 1.0 : 0.5 * std::max(1.0, std::fabs(x)); };
    Outside o;
    if (std::isfinite(lo))
        o.below = v.lowOpen && lo == v.low ? lo : lo - step(lo);
    if (std::isfinite(hi))
        o.above = hi + step(hi);
    return o;
}

std::set<std::string> Chapters() {
    std::set<std::string> words;
    for (const auto &p : InputDeclaration().Places())
        words.insert(p.chapter);
    words.insert("Dokument"); // the root's own attributes
    return words;
}

class Declaration : public ::testing::Test {
protected:
    Declaration() : m_doc(ExampleXml(), "pos.xml") {}
    int Root() const { return ZIREV_GetRootElement(m_doc.Handle()); }

    // On a fresh copy of the example: the field below its range, above it and as a text, each refused at its
    // element and named by the row's word; absent, it is no fault.
    static void ExpectFieldRefused(const plat::InputRow &row, const std::function<void(int)> &condition,
                                   bool sectionDimension = false) {
        Document doc(ExampleXml(), "pos.xml");
        const int root = ZIREV_GetRootElement(doc.Handle());
        const int e = ElementFor(root, row);
        condition(e);
        const char *attr = row.attr.c_str();
        const Outside o = OutsideOf(row);
        ASSERT_TRUE(o.below || o.above) << row.path << " " << row.attr;
        const auto expect = [&](const std::function<void()> &store, const std::string &what) {
            SCOPED_TRACE(row.path + " " + row.attr + " " + row.keyText + ": " + what);
            store();
            const auto fault = InputFaultOf(root);
            ASSERT_TRUE(fault.has_value());
            EXPECT_EQ(fault->handle, e) << plat::FormatInputFault(*fault);
            EXPECT_EQ(fault->word, row.word) << plat::FormatInputFault(*fault);
            EXPECT_TRUE(Chapters().count(fault->chapter)) << plat::FormatInputFault(*fault);
        };
        if (o.below)
            expect([&] { ZIREV_SetDouble(e, attr, *o.below); }, "below " + std::to_string(*o.below));
        if (o.above)
            expect([&] { ZIREV_SetDouble(e, attr, *o.above); }, "above " + std::to_string(*o.above));
        expect([&] { ZIREV_SetString(e, attr, "zehn"); }, "text");
        // Absent, an option keeps its default. A load's span and action, an action's number and a section
        // dimension that must be positive read as 0, which their rules refuse (for an action: at its loads).
        ZIREV_DeleteAttr(e, attr);
        const auto fault = InputFaultOf(root);
        const bool readsZero = row.attr == "feld" || row.attr == "einwirkung" || row.attr == "einw" ||
                               (sectionDimension && row.values.lowOpen && row.values.low == 0.0);
        if (readsZero) {
            ASSERT_TRUE(fault.has_value()) << "absent " << row.attr;
        } else {
            EXPECT_FALSE(fault.has_value()) << "absent " << row.attr << ": " << plat::FormatInputFault(*fault);
        }
    }

    Workspace m_ws; // documents are written into the test's own folder
    Document m_doc;
};

} // namespace

TEST_F(Declaration, BeispielIstGueltig) {
    const auto fault = InputFaultOf(Root());
    EXPECT_FALSE(fault.has_value()) << plat::FormatInputFault(*fault);
}

// Every row: one value below its range, one above and a text, each stopped at its element.
TEST_F(Declaration, JedesFeldAusserhalbSeinesBereichsHaeltAn) {
    int checked = 0;
    for (const plat::InputRow &row : InputDeclaration().Rows()) {
        // Rows under a condition are the next test's.
        if (row.kind == plat::InputKind::Text || row.when)
            continue;
        ExpectFieldRefused(row, [](int) {});
        ++checked;
    }
    EXPECT_GT(checked, 150);
}

// The rows that hold for one section type, one kind of fixity, some load kinds or one format of the actions.
TEST_F(Declaration, JedesBedingteFeldAusserhalbSeinesBereichsHaeltAn) {
    for (const ConditionalRow &c : ConditionalRows()) {
        ExpectFieldRefused(
            c.row,
            [&](int e) {
                if (c.whenAttr == "@version") {
                    ZIREV_SetInt(ZIREV_GetParentElement(ZIREV_GetParentElement(e)), "version", c.whenValues.front());
                    return;
                }
                ZIREV_SetInt(e, c.whenAttr.c_str(), c.whenValues.front());
                // A section of another type is given valid dimensions of its type, 60 cm deep.
                if (c.whenAttr == "type") {
                    const double values[5][12] = {
                        {30, 60}, {30, 60, 100, 15}, {30, 60}, {30, 15, 0, 20, 30, 30, 15}, {30, 30, 30, 30, 60}};
                    for (int k = 0; k < 12; ++k)
                        ZIREV_SetDouble(e, ("value" + std::to_string(k)).c_str(), values[c.whenValues.front()][k]);
                }
            },
            true);
    }
}

TEST_F(Declaration, StuetzweiteJedesFeldesAbDemZweiten) {
    const auto fields = plat::ElementsAt(Root(), "input/system/field");
    ASSERT_EQ(fields.size(), 3u);
    // The first field element carries only the left end support: its length is not read.
    ZIREV_SetDouble(fields[0], "length", -7.0);
    EXPECT_FALSE(InputFaultOf(Root()).has_value());
    const struct {
        std::function<void()> change;
        const char *message;
    } cases[] = {
        {[&] { ZIREV_SetDouble(fields[2], "length", 0.0); },
         "unzulässiges System: Kapitel System: Feld 2: Stützweite 0 m ist nicht vorgesehen (0.001 bis 200 m)"},
        {[&] { ZIREV_SetDouble(fields[1], "length", 1e7); },
         "unzulässiges System: Kapitel System: Feld 1: Stützweite 10000000 m ist nicht vorgesehen (0.001 bis "
         "200 m)"},
        {[&] { ZIREV_DeleteAttr(fields[2], "length"); },
         "unzulässiges System: Kapitel System: Feld 2: Stützweite fehlt (0.001 bis 200 m)"},
    };
    for (const auto &c : cases) {
        c.change();
        const auto fault = InputFaultOf(Root());
        ASSERT_TRUE(fault.has_value());
        EXPECT_EQ(plat::FormatInputFault(*fault), c.message);
        ZIREV_SetDouble(fields[1], "length", 5.4);
        ZIREV_SetDouble(fields[2], "length", 4.2);
    }
}

// The examples as they stand pass the declaration, and every attribute they carry is declared.
TEST(InputDeclarationBeispiele, AlleBeispieleGueltigUndJedesAttributDeklariert) {
    Workspace ws;
    std::set<std::pair<std::string, std::string>> declared;
    for (const auto &row : InputDeclaration().Rows())
        declared.insert({row.path, row.attr});
    for (const auto &c : ConditionalRows())
        declared.insert({c.row.path, c.row.attr});
    declared.insert({SpanLengthRow().path, SpanLengthRow().attr});
    // Written by the host for itself or for the report header, and data the module reads as a whole.
    const std::set<std::pair<std::string, std::string>> host = {
        {"", "progname"},
        {"", "modulename"},
        {"info", "progDesc"},
        {"input/mate/beton/Objekt/Eigenschaft", "Kurzname"},
        {"rtfFiles", "vardef"},
        {"input/mate/stahl_biegebewehrung/Objekt/Eigenschaft", "Kurzname"},
        {"input/mate/stahl_schubbewehrung/Objekt/Eigenschaft", "Kurzname"},
        {"input/rfData/Biegebewehrung_oben_vorhanden", "data"},
        {"input/rfData/Biegebewehrung_unten_vorhanden", "data"},
    };
    for (const auto &entry : std::filesystem::directory_iterator(QUARN_EXAMPLES)) {
        if (entry.path().extension() != ".xml")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        Document doc(ReadFile(entry.path()), "pos.xml");
        const int root = ZIREV_GetRootElement(doc.Handle());
        const auto fault = InputFaultOf(root);
        EXPECT_FALSE(fault.has_value()) << plat::FormatInputFault(*fault);
        std::function<void(int, const std::string &)> walk = [&](int e, const std::string &path) {
            for (int a = ZIREV_GetFirstAttrHandle(e); a > 0; a = ZIREV_GetNextAttrHandle(a)) {
                char name[128] = {};
                ZIREV_GetAttrNameByHandlePN(a, name, sizeof name);
                const std::pair<std::string, std::string> key{path, name};
                const bool property = std::string(name) == "Wert01";
                EXPECT_TRUE(declared.count(key) || host.count(key) || property) << path << " " << name;
            }
            for (int c = ZIREV_GetFirstChild(e); c > 0; c = ZIREV_GetNextChild(c))
                walk(c, path.empty() ? NameOf(c) : path + "/" + NameOf(c));
        };
        walk(root, "");
    }
}

namespace {

std::string Example(const char *name) {
    return ReadFile(std::filesystem::path(QUARN_EXAMPLES) / name);
}

// The example with the first occurrence of from replaced by to (from must occur).
std::string Changed(const std::string &example, const std::string &from, const std::string &to) {
    const size_t at = example.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    std::string text = example;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

std::string FaultText(const std::string &xml) {
    Document doc(xml, "pos.xml");
    const auto fault = InputFaultOf(ZIREV_GetRootElement(doc.Handle()));
    return fault ? plat::FormatInputFault(*fault) : "";
}

} // namespace

// The rules that tie fields together, one case each where the end-to-end cases leave them out.
TEST(InputDeclarationRegeln, JedeRegelMitIhremOrt) {
    Workspace ws;
    const std::string two = Example("zweifeldtraeger.xml");
    const std::string four = Example("dreifeldtraeger_kragarm.xml");
    const std::string holes = Example("plattenbalken_loecher.xml");
    const std::string action2 = R"(<einwirkung einw="2" indexKategorie="0" indexGruppeHHHH="1")";
    std::string eighteen;
    for (int a = 3; a <= 20; ++a)
        eighteen += "<einwirkung einw=\"" + std::to_string(a) + "\" indexGruppeHHHH=\"3\"/>";
    std::string fields22 = "<system>";
    for (int i = 0; i < 22; ++i)
        fields22 += "<field length=\"1.0\"><support art=\"1\" cz=\"-1\"/></field>";
    const struct {
        const char *what;
        std::string xml;
        std::string message; // empty: valid
    } cases[] = {
        {"Stützensenkung an einem Auflager, das es nicht gibt",
         Changed(four, R"(<last art="5" feld="3")", R"(<last art="5" feld="6")"),
         "falsche Eingabe im Kapitel Lasten: Last 12: Auflager 6 ist nicht vorhanden (1 bis 5)"},
        {"Trapezlast mit a + b + c über das Trägerende",
         Changed(
             two,
             R"(<last art="0" feld="1" einwirkung="1" q1="20.0" q2="20.0" la="0.0" ll="5.4" a="0.0" b="0.0" c="0.0")",
             R"(<last art="2" feld="2" einwirkung="1" q1="20.0" q2="20.0" la="0.0" ll="0.0" a="2.0" b="2.0" c="1.0")"),
         "falsche Eingabe im Kapitel Lasten: Last 1: Lastende la + a + b + c 5 m liegt nicht auf dem Träger "
         "(höchstens 4.2 m)"},
        {"Streckenlast bis zum Feldende bleibt gültig",
         Changed(two, R"(feld="2" einwirkung="1" q1="20.0" q2="20.0" la="0.0" ll="4.2")",
                 R"(feld="2" einwirkung="1" q1="20.0" q2="20.0" la="1.0" ll="-1000.0")"),
         ""},
        {"außergewöhnliche Einwirkung 18 mit einer Last",
         Changed(Changed(two, action2, R"(<einwirkung einw="18" indexKategorie="0" indexGruppeHHHH="3")"),
                 R"(feld="1" einwirkung="2" q1="10.0")", R"(feld="1" einwirkung="18" q1="10.0")"),
         "Einwirkungs-Nr. zu hoch: Kapitel Lasten: Last 3: Einwirkung 18 ist nicht vorgesehen (1 bis 17)"},
        {"Einwirkung 1 veränderlich",
         Changed(Changed(two, R"(einw="1" indexKategorie="0" indexGruppeHHHH="0")",
                         R"(einw="1" indexKategorie="0" indexGruppeHHHH="1")"),
                 action2, R"(<einwirkung einw="2" indexKategorie="0" indexGruppeHHHH="0")"),
         "Einwirkungsnr. 1 nur für g-Einwirkungen: Kapitel Lasten: Last 1: Einwirkung 1 ist nicht ständig "
         "(ständige Einwirkung)"},
        {"18 Einwirkungen", Changed(two, "</einwirkungen>", eighteen + "</einwirkungen>"),
         "zuviele Einwirkungen: Kapitel Lastüberlagerung: Einwirkung 18: Anzahl der Einwirkungen 20 ist nicht "
         "vorgesehen (höchstens 17)"},
        {"Einwirkungsnummer 21",
         Changed(two, action2, R"(<einwirkung einw="21" indexKategorie="0" indexGruppeHHHH="1")"),
         "Einwirkungs-Nr. zu hoch: Kapitel Lastüberlagerung: Einwirkung 2: Einwirkungsnummer 21 ist nicht "
         "vorgesehen (1 bis 20)"},
        {"ohne Einwirkungen und ohne Einwirkungsnummern nach Feldern",
         DocOf(InputOf(Fields({5.0, 5.0}), Rectangle(30, 60),
                       "<lasten><last art=\"0\" feld=\"2\" q1=\"5\" la=\"0\" ll=\"5\"/></lasten>")),
         ""},
        {"nur ein Feldelement", DocOf(InputOf(Field(0.0), Rectangle(30, 60))),
         "unzulässiges System: Kapitel System: Anzahl der Felder 0 ist nicht vorgesehen (1 bis 20)"},
        {"21 Felder", DocOf(InputOf(fields22.substr(8), Rectangle(30, 60))),
         "zuviele Felder: Kapitel System: Anzahl der Felder 21 ist nicht vorgesehen (1 bis 20)"},
        {"Plattendicke und Voute so hoch wie der Balken",
         Changed(Example("plattenbalken.xml"), R"(value3="15.0" value4="0.0")", R"(value3="15.0" value4="45.0")"),
         "falsche Eingabe im Kapitel Querschnitte: Querschnitt 1: Plattendicke + Voutenhöhe 60 cm ist nicht "
         "vorgesehen (kleiner als die Höhe 60 cm)"},
        {"Loch höher als der Querschnitt", Changed(holes, R"(h="15.0")", R"(h="65.0")"),
         "falsche Eingabe im Kapitel Löcher: Loch 1: Lochhöhe + Randabstände 75 cm ist nicht vorgesehen (kleiner als "
         "die Querschnittshöhe 60 cm)"},
        {"Loch an einem Auflager, das es nicht gibt", Changed(holes, R"(auflager="1")", R"(auflager="8")"),
         "falsche Eingabe im Kapitel Löcher: Loch 1: Bezugsauflager 8 ist nicht vorhanden (0 bis 7)"},
        {"C100/115 nach DIN EN 1992-1-1",
         Changed(Changed(two, R"(norm="1")", R"(norm="0")"), R"(Kurzname="fck" Wert01="30.0")",
                 R"(Kurzname="fck" Wert01="100.0")"),
         "falsche Eingabe im Kapitel Material: Beton: Druckfestigkeit fck 100 MN/m² ist nach DIN EN 1992-1-1 nicht "
         "vorgesehen (12 bis 90 MN/m²)"},
        {"Ermüdung einer nicht deklarierten Einwirkung",
         Changed(two, R"(<ermuedungsnachweis t0="28" dGs="0.0" />)",
                 R"(<ermuedungsnachweis t0="28" dGs="0.0"><einw einw="7"/></ermuedungsnachweis>)"),
         "falsche Eingabe im Kapitel Ermüdungsnachweis: Einwirkung 1: Einwirkung 7 ist nicht deklariert (eine "
         "Einwirkung der Lastüberlagerung)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FaultText(c.xml), c.message);
    }
}
