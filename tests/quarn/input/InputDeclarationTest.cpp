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
#include <fstream>
#include <iterator>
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

// A valid value of a row that requires its attribute: its first code or the low end of its range.
double ValidValue(const plat::InputRow &row) {
    if (!row.values.codes.empty() && (row.kind == plat::InputKind::Code || !std::isfinite(row.values.low)))
        return row.values.codes.front();
    return row.values.lowOpen ? row.values.low + 1.0 : row.values.low;
}

// The first element along the path below root, created where it is missing with valid values of the attributes
// its rows require.
int MakePath(int root, const std::string &path) {
    int e = root;
    std::string done;
    for (size_t from = 0; from < path.size();) {
        const size_t to = std::min(path.find('/', from), path.size());
        const std::string step = path.substr(from, to - from);
        done += (done.empty() ? "" : "/") + step;
        const int child = ZIREV_FindFirstChild(e, step.c_str());
        if (child > 0) {
            e = child;
        } else {
            e = ZIREV_AddChildElement(e, step.c_str());
            for (const plat::InputRow &row : InputDeclaration().Rows())
                if (row.path == done && row.required && row.key.empty() && row.kind != plat::InputKind::Text)
                    ZIREV_SetDouble(e, row.attr.c_str(), ValidValue(row));
            // An opening lies in a span: 2 m right of the second support.
            if (done == "input/loecher/loch") {
                ZIREV_SetInt(e, "auflager", 1);
                ZIREV_SetDouble(e, "xa", 2.0);
            }
        }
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

// A row that holds only where its check is switched on: the example with that check on (the fatigue check with a
// variable action to lead and a stress range).
void SwitchCheckOn(int root, const plat::InputRow &row) {
    if (!row.whenRoot || row.whenRoot(root))
        return;
    const int input = ZIREV_FindFirstChild(root, "input");
    const int ausg = ZIREV_FindFirstChild(input, "ausg");
    for (const char *check : {"protFugenSchub", "protRisseNachweis", "protBrandNachweis", "protErmuedung",
                              "protVerformung", "protSpannungsNachweis"}) {
        const int before = ZIREV_GetInt(ausg, check);
        ZIREV_SetInt(ausg, check, 1);
        if (row.whenRoot(root))
            break;
        ZIREV_SetInt(ausg, check, before);
    }
    ASSERT_TRUE(row.whenRoot(root)) << row.path << " " << row.attr;
    const int fatigue = ZIREV_FindFirstChild(input, "ermuedungsnachweis");
    if (ZIREV_GetInt(ausg, "protErmuedung") != 0 && row.path != "input/ermuedungsnachweis/einw") {
        if (ZIREV_FindFirstChild(fatigue, "einw") <= 0)
            ZIREV_SetInt(ZIREV_AddChildElement(fatigue, "einw"), "einw", 2);
        if (row.attr != "dGs")
            ZIREV_SetDouble(fatigue, "dGs", 195.0);
    }
}

class Declaration : public ::testing::Test {
protected:
    Declaration() : m_doc(ExampleXml(), "pos.xml") {}
    int Root() const { return ZIREV_GetRootElement(m_doc.Handle()); }

    // On a fresh copy of the example: the field below its range, above it and as a text, each refused at its
    // element and named by the row's word; absent, it is no fault.
    static void ExpectFieldRefused(const plat::InputRow &row, const std::function<void(int)> &condition) {
        Document doc(ExampleXml(), "pos.xml");
        const int root = ZIREV_GetRootElement(doc.Handle());
        const int e = ElementFor(root, row);
        condition(e);
        SwitchCheckOn(root, row);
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
        // Absent, a required value stops with "fehlt" at its element; any other takes its declared default, which
        // a note names. A load's span and action and an action's number read as 0, which their rules refuse (for
        // an action: at its loads).
        ZIREV_DeleteAttr(e, attr);
        const auto fault = InputFaultOf(root);
        const bool readsZero = row.attr == "feld" || row.attr == "einwirkung" || row.attr == "einw";
        // A material value that its class does not fix stops with "fehlt" at its material; a load that reads
        // one value and is left with q2 alone stops at q2.
        const bool unfixed = row.key == "Kurzname" && fault && fault->reason == "fehlt" && fault->word == row.word;
        const bool secondAlone = row.attr == "q1" && fault && fault->word == "Lastwert q2";
        // A support without its width has no faces for the design points.
        const bool noWidth = row.attr == "breite" && fault && fault->word == "Auflagerbreite";
        // An opening without its distance from the support lies on the support.
        const bool onSupport = row.attr == "xa" && fault && fault->word == "Lage xa";
        if (row.required) {
            ASSERT_TRUE(fault.has_value()) << "absent " << row.attr;
            EXPECT_EQ(fault->handle, e) << plat::FormatInputFault(*fault);
            EXPECT_EQ(fault->reason, "fehlt") << plat::FormatInputFault(*fault);
        } else if (readsZero) {
            ASSERT_TRUE(fault.has_value()) << "absent " << row.attr;
        } else if (!unfixed && !secondAlone && !noWidth && !onSupport) {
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
        ExpectFieldRefused(c.row, [&](int e) {
            if (c.whenAttr == "@version") {
                ZIREV_SetInt(ZIREV_GetParentElement(ZIREV_GetParentElement(e)), "version", c.whenValues.front());
                return;
            }
            ZIREV_SetInt(e, c.whenAttr.c_str(), c.whenValues.front());
            // A load in three parts is given parts of 1 m.
            if (c.whenAttr == "art" && (c.whenValues.front() == 2 || c.whenValues.front() == 3))
                for (const char *part : {"a", "b", "c"})
                    ZIREV_SetDouble(e, part, 1.0);
            // A section of another type is given valid dimensions of its type, 60 cm deep.
            if (c.whenAttr == "type") {
                const double values[5][12] = {
                    {30, 60}, {30, 60, 100, 15}, {30, 60}, {30, 15, 0, 20, 30, 30, 15}, {30, 30, 30, 30, 60}};
                for (int k = 0; k < 12; ++k)
                    ZIREV_SetDouble(e, ("value" + std::to_string(k)).c_str(), values[c.whenValues.front()][k]);
            }
        });
    }
}

// Every field whose check a switch or another field turns off, at a number no int holds (and, for a number field,
// at ±1e300): the walk stops on a value no reader could take, with the field's word at its element, and the reader
// never converts it. Under the sanitizers a conversion out of range ends the test.
TEST_F(Declaration, AbgeschalteteFelderWerdenVorDerUmwandlungGeprueft) {
    int walked = 0;
    for (const plat::InputRow &row : InputDeclaration().Rows()) {
        if (row.kind == plat::InputKind::Text || (!row.when && !row.whenRoot))
            continue;
        const bool whole = row.kind != plat::InputKind::Number;
        for (const char *value : {"1e300", "-1e300", "-2147483649", "2147483648"}) {
            if (!whole && std::string(value).find("e300") == std::string::npos)
                continue;
            SCOPED_TRACE(row.path + " " + row.attr + " " + row.keyText + " = " + value);
            std::string xml;
            int e = 0;
            {
                Document doc(ExampleXml(), "walk.xml");
                const int root = ZIREV_GetRootElement(doc.Handle());
                e = ElementFor(root, row);
                if (plat::RowApplies(row, e))
                    continue; // the check is on in the example: the walks above cover it
                ZIREV_SetString(e, row.attr.c_str(), value);
                const auto fault = InputFaultOf(root);
                if (whole) {
                    ASSERT_TRUE(fault.has_value());
                    EXPECT_EQ(fault->handle, e) << plat::FormatInputFault(*fault);
                    EXPECT_EQ(fault->word, row.word) << plat::FormatInputFault(*fault);
                }
                ASSERT_EQ(ZIREV_SaveDocAs(doc.Handle(), "walk_saved.xml"), 1);
                std::ifstream in("walk_saved.xml", std::ios::binary);
                xml.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            }
            InputRun run(xml);
            const int read = run.Read();
            if (whole) {
                EXPECT_EQ(read, -1);
            }
            ++walked;
        }
    }
    EXPECT_GT(walked, 20);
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
    // A degree of fixity at the support of the field of the given length.
    const auto fixity = [&two](const std::string &field, const std::string &cmy, const std::string &type) {
        const std::string head =
            "<field length=\"" + field + "\">\n        <support art=\"1\" breite=\"24.0\" cz=\"-1.0\" ";
        return Changed(two, head + "cmy=\"0.0\" cz_type=\"0\" cmy_type=\"0\">",
                       head + "cmy=\"" + cmy + "\" cz_type=\"0\" cmy_type=\"" + type + "\">");
    };
    const std::string innerFixity =
        "falsche Eingabe im Kapitel System: Auflager 2: Einspanngrad 50 % ist nicht vorgesehen (nur an einem "
        "Endauflager; an einem Innenauflager eine Drehfeder cmy in kNm/rad oder die Stützen)";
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
        {"Einspanngrad am Innenauflager", fixity("5.4", "50.0", "1"), innerFixity},
        {"Einspanngrad negativ am Innenauflager", fixity("5.4", "-50.0", "0"), innerFixity},
        {"Einspanngrad am Endauflager bleibt gültig", fixity("0.0", "50.0", "1"), ""},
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
         Changed(Changed(two, R"(<ermuedungsnachweis t0="28" dGs="0.0" />)",
                         R"(<ermuedungsnachweis t0="28" dGs="195.0"><einw einw="7"/></ermuedungsnachweis>)"),
                 R"(protErmuedung="0")", R"(protErmuedung="1")"),
         "falsche Eingabe im Kapitel Ermüdungsnachweis: Einwirkung 1: Einwirkung 7 ist nicht deklariert (eine "
         "veränderliche Einwirkung der Lastüberlagerung)"},
        // The frequent value of a permanent action does not vary: it leads no fatigue combination.
        {"Ermüdung einer ständigen Einwirkung",
         Changed(Changed(two, R"(<ermuedungsnachweis t0="28" dGs="0.0" />)",
                         R"(<ermuedungsnachweis t0="28" dGs="195.0"><einw einw="1"/></ermuedungsnachweis>)"),
                 R"(protErmuedung="0")", R"(protErmuedung="1")"),
         "falsche Eingabe im Kapitel Ermüdungsnachweis: Einwirkung 1: Einwirkung 1 ist ständig (eine veränderliche "
         "Einwirkung der Lastüberlagerung)"},
        {"Ermüdung ohne Einwirkung",
         Changed(Changed(two, R"(<ermuedungsnachweis t0="28" dGs="0.0" />)",
                         R"(<ermuedungsnachweis t0="28" dGs="195.0" />)"),
                 R"(protErmuedung="0")", R"(protErmuedung="1")"),
         "falsche Eingabe im Kapitel Ermüdungsnachweis: Einwirkung (einw) fehlt (die veränderlichen Einwirkungen, "
         "deren häufige Werte den Nachweis führen)"},
        // With the check off its values are read and not used: they stop nothing.
        {"Ermüdung ausgeschaltet",
         Changed(two, R"(<ermuedungsnachweis t0="28" dGs="0.0" />)",
                 R"(<ermuedungsnachweis t0="0" dGs="0.0"><einw einw="1"/></ermuedungsnachweis>)"),
         ""},
        // A load in three parts without a length would be printed and left out of the analysis.
        {"dreiteilige Last ohne Länge",
         Changed(two, R"(<last art="10" feld="1")",
                 R"(<last art="2" feld="1" einwirkung="2" q1="50.0" q2="0.0" la="0.0" ll="0.0" a="0.0" b="0.0" )"
                 R"(c="0.0" Text="drei Teile" /><last art="10" feld="1")"),
         "falsche Eingabe im Kapitel Lasten: Last 5: Teillängen a, b, c 0 m geben der Last keine Länge (eine davon "
         "größer als 0 m, -1000 bis zum Feldende oder -2000 bis zum Trägerende)"},
        // The joint's bars cross it at 45° to 90° (DIN 1045-1, 10.3.6 (1)), and it is no wider than the section.
        {"Fugenneigung",
         Changed(Changed(two, R"(FugenWinkel="90.0")", R"(FugenWinkel="0.0")"), R"(protFugenSchub="0")",
                 R"(protFugenSchub="1")"),
         "falsche Eingabe im Kapitel Schubbemessung: Neigung der Fugenbewehrung 0 ° ist nicht vorgesehen (45 bis 90 "
         "°)"},
        {"Fugenbreite",
         Changed(Changed(two, R"(FugenBreite="0.0")", R"(FugenBreite="500.0")"), R"(protFugenSchub="0")",
                 R"(protFugenSchub="1")"),
         "falsche Eingabe im Kapitel Schubbemessung: Fugenbreite 500 cm ist breiter als der Querschnitt "
         "(Querschnitt 1: höchstens 30 cm; 0 nimmt die Stegbreite)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FaultText(c.xml), c.message);
    }
}

namespace {

std::string Times(const std::string &text, int n) {
    std::string all;
    for (int i = 0; i < n; ++i)
        all += text;
    return all;
}

// The two-span example with loads taken over from another position: one source at 1 m with the given load.
std::string TakenOver(const std::string &load, const std::string &source = R"(aktiv="1" xa="1.0" xl="0.0")") {
    return Changed(Example("zweifeldtraeger.xml"), "<lastUebernahme />",
                   "<lastUebernahme><lu " + source + R"( position="Pos 2" auflager="A" progModul="X">)" + load +
                       "</lu></lastUebernahme>");
}

std::vector<std::string> NotesOf(const std::string &xml) {
    Document doc(xml, "pos.xml");
    std::vector<std::string> texts;
    for (const auto &note : InputDeclaration().Notes(ZIREV_GetRootElement(doc.Handle())))
        texts.push_back(plat::FormatInputNote(note));
    return texts;
}

} // namespace

// Values that no engineer means stop at the input with their place: a strut angle beyond the codes, loads taken
// over without a declared action or a finite value, sections that overlap or leave the beam, openings outside
// their span or section, a cover of 0, psi out of order, more line loads on a span than the analysis holds, a
// position name longer than the report's field, a steel whose tensile strength is below its yield strength.
TEST(InputDeclarationRegeln, WerteOhneSinnHaltenAnIhremOrt) {
    Workspace ws;
    const std::string two = Example("zweifeldtraeger.xml");
    const std::string holes = Example("plattenbalken_loecher.xml");
    const std::string bewe = R"(theta="0.0" indexTheta="0")";
    const std::string point = R"(<load lc="2" ltype="10" direction="1" val2="10.0"/>)";
    const std::string line = R"(<last art="0" feld="1" einwirkung="2" q1="1.0" q2="1.0" la="0.0" ll="1.0"/>)";
    const struct {
        const char *what;
        std::string xml;
        std::string message; // empty: valid
    } cases[] = {
        {"eigene Druckstrebenneigung 90°", Changed(two, bewe, R"(theta="90.0" indexTheta="2")"),
         "falsche Eingabe im Kapitel Bewehrungsangaben: Bereich 1: Druckstrebenneigung theta 90 ° ist nach DIN "
         "1045-1 nicht vorgesehen (DIN 1045-1: 18.4 bis 59.9 °, cot theta 3 bis 0.58)"},
        {"eigene Druckstrebenneigung 45°", Changed(two, bewe, R"(theta="45.0" indexTheta="2")"), ""},
        {"Druckstrebenneigung ohne eigene Wahl bleibt ungelesen", Changed(two, bewe, R"(theta="90.0" indexTheta="1")"),
         ""},
        {"übernommene Last der Einwirkung 0", TakenOver(R"(<load lc="0" ltype="10" val2="10.0"/>)"),
         "falsche Eingabe im Kapitel Lastübernahme: Last 1: Einwirkung (lc) 0 ist nicht vorgesehen (1 bis 17)"},
        {"übernommene Last einer nicht deklarierten Einwirkung", TakenOver(R"(<load lc="9" ltype="10" val2="10.0"/>)"),
         "falsche Eingabe im Kapitel Lastübernahme: Last 1: Einwirkung (lc) 9 ist nicht deklariert (1 oder 2)"},
        {"übernommene Last nan", TakenOver(R"(<load lc="2" ltype="10" val2="nan"/>)"),
         "falsche Eingabe im Kapitel Lastübernahme: Last 1: Pz \"nan\" ist keine Zahl (-100000 bis 100000)"},
        {"übernommene Last inf", TakenOver(R"(<load lc="2" ltype="10" val2="inf"/>)"),
         "falsche Eingabe im Kapitel Lastübernahme: Last 1: Pz \"inf\" ist keine Zahl (-100000 bis 100000)"},
        {"übernommene Last 1e30", TakenOver(R"(<load lc="2" ltype="10" val2="1e30"/>)"),
         "falsche Eingabe im Kapitel Lastübernahme: Last 1: Pz 1e+30 ist nicht vorgesehen (-100000 bis 100000)"},
        {"übernommene Last abgeschaltet", TakenOver(R"(<load lc="0" ltype="10" val2="1e30"/>)", R"(aktiv="0")"), ""},
        {"übernommene Last gültig", TakenOver(point), ""},
        {"übernommene Streckenlast ohne Länge", TakenOver(R"(<load lc="2" ltype="13" val2="5.0"/>)"),
         "falsche Eingabe im Kapitel Lastübernahme: Übernahme 1: Lastlänge xl 0 m ist keine Länge einer "
         "Streckenlast (größer als 0 m)"},
        {"übernommene Last hinter dem Träger", TakenOver(point, R"(aktiv="1" xa="12.0" xl="0.0")"),
         "falsche Eingabe im Kapitel Lastübernahme: Übernahme 1: Lastort xa 12 m liegt nicht auf dem Träger (0 "
         "bis 9.6 m)"},
        {"Querschnitt überlappt den vorigen", Changed(holes, R"(x="13.0" l="9.5")", R"(x="12.0" l="10.5")"),
         "falsche Eingabe im Kapitel Querschnitte: Querschnitt 2: Anfang 12 m überlappt Querschnitt 1 (ab dessen "
         "Ende 13 m)"},
        {"Querschnitt über das Trägerende", Changed(holes, R"(x="0.0" l="13.0")", R"(x="0.0" l="40.0")"),
         "falsche Eingabe im Kapitel Querschnitte: Querschnitt 1: Ende x + l 40 m liegt nicht auf dem Träger "
         "(höchstens 31 m)"},
        {"erster Querschnitt nicht am Trägeranfang", Changed(holes, R"(x="0.0" l="13.0")", R"(x="1.0" l="12.0")"),
         "falsche Eingabe im Kapitel Querschnitte: Querschnitt 1: Anfang 1 m lässt den Trägeranfang ohne "
         "Querschnitt (0 m)"},
        {"letzter Querschnitt vor dem Trägerende", Changed(holes, R"(x="22.5" l="-2000.0")", R"(x="22.5" l="5.0")"),
         "falsche Eingabe im Kapitel Querschnitte: Querschnitt 3: Ende x + l 27.5 m lässt das Trägerende ohne "
         "Querschnitt (31 m oder l = -2000)"},
        {"Loch 150 m vom Auflager", Changed(holes, R"(xa="1.5")", R"(xa="150.0")"),
         "falsche Eingabe im Kapitel Löcher: Loch 1: Lage xa 150 m legt die Lochmitte bei 154 m in kein Feld "
         "(Träger 0 bis 31 m)"},
        {"Loch 500 cm unter der Oberkante", Changed(holes, R"(z="25.0")", R"(z="500.0")"),
         "falsche Eingabe im Kapitel Löcher: Loch 1: Unterkante z + h 515 cm liegt nicht im Querschnitt (kleiner "
         "als die Querschnittshöhe 60 cm)"},
        {"Loch 10 m breit", Changed(holes, R"(b="40.0")", R"(b="1000.0")"),
         "falsche Eingabe im Kapitel Löcher: Loch 1: Lochbreite b 1000 cm reicht über Feld 2 hinaus (Feld 2: 4 "
         "bis 9 m, Lochmitte bei 5.5 m)"},
        {"Randabstand d1 = 0", Changed(two, R"(d1="5.0")", R"(d1="0.0")"),
         "falsche Eingabe im Kapitel Bewehrungsangaben: Bereich 1: Randabstand d1 0 cm ist nicht vorgesehen "
         "(1 bis 100 cm)"},
        {"psi2 über psi0", Changed(two, R"(psi0="0.7" psi1="0.5" psi2="0.3")", R"(psi0="0.3" psi1="0.3" psi2="0.9")"),
         "falsche Eingabe im Kapitel Lastüberlagerung: Kombinationsbeiwerte 1: psi2 0.9 ist größer als psi1 (psi0 "
         ">= psi1 >= psi2; psi1 = 0.3)"},
        // Loads 1 and 3 of the example lie in span 1: the 59th added one is the 61st there.
        {"70 Streckenlasten in einem Feld", Changed(two, "</lasten>", Times(line, 70) + "</lasten>"),
         "zuviele Streckenlasten: Kapitel Lasten: Last 64: Anzahl der Streckenlasten in Feld 1 61 ist nicht "
         "vorgesehen (höchstens 60)"},
        {"58 Streckenlasten in einem Feld", Changed(two, "</lasten>", Times(line, 58) + "</lasten>"), ""},
        {"Positionsname mit 40 Zeichen", Changed(two, R"(modulename=")", R"(modulename=")" + std::string(40, 'P')),
         "falsche Eingabe im Kapitel Dokument: Modulname \"" + std::string(40, 'P') +
             "Z7\" ist zu lang (höchstens 31 Zeichen)"},
        {"zwei beflammte Seiten",
         Changed(Changed(two, R"(brandSeiten="0")", R"(brandSeiten="2")"), R"(protBrandNachweis="0")",
                 R"(protBrandNachweis="1")"),
         "falsche Eingabe im Kapitel Brandschutz: beflammte Seiten 2 ist nicht vorgesehen (0 oder 1)"},
        {"ftk unter fyk", Changed(two, R"(Kurzname="ftk" Wert01="550.0")", R"(Kurzname="ftk" Wert01="450.0")"),
         "falsche Eingabe im Kapitel Material: Biegebewehrung: Zugfestigkeit ftk 450 MN/m² ist kleiner als die "
         "Streckgrenze (mindestens fyk = 500 MN/m²)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FaultText(c.xml), c.message);
    }
}

// A strut angle the user chose stops outside its code's range, at each end just outside and not at the end itself:
// DIN 1045-1, 10.3.4 (3): 0.58 <= cot θ <= 3.0, i.e. 18.43° (atan 1/3) .. 59.89° (atan 1/0.58), lightweight
// concrete cot θ <= 2.0 (26.57°); DIN EN 1992-1-1 NA(DE), 6.2.3 (2): 1.0 .. 3.0, 18.43° .. 45°; SIA 262,
// 4.3.3.3.2: 25° .. 45°. An end's angle as it is written to one decimal is that end (18.4°, 59.9°). The unused
// angle of another choice is not checked.
TEST(InputDeclarationRegeln, DruckstrebenneigungImBereichDerNorm) {
    Workspace ws;
    const std::string two = Example("zweifeldtraeger.xml");
    const auto with = [&](const char *norm, const char *theta, const char *kind = "Normalbeton",
                          const char *index = "2") {
        std::string xml = Changed(two, R"(<info norm="1")", std::string(R"(<info norm=")") + norm + "\"");
        xml = Changed(xml, R"(unterkategorie="Normalbeton")", std::string(R"(unterkategorie=")") + kind + "\"");
        xml = Changed(xml, R"(Kurzname="tau_cm" Wert01="0.34")", R"(Kurzname="tau_cm" Wert01="1.1")");
        return Changed(xml, R"(theta="0.0" indexTheta="0")",
                       std::string(R"(theta=")") + theta + R"(" indexTheta=")" + index + "\"");
    };
    const std::string where = "falsche Eingabe im Kapitel Bewehrungsangaben: Bereich 1: Druckstrebenneigung theta ";
    const std::string din = " ist nach DIN 1045-1 nicht vorgesehen (DIN 1045-1: 18.4 bis 59.9 °, cot theta 3 bis "
                            "0.58)";
    const std::string en = " ist nach DIN EN 1992-1-1 NA(DE) nicht vorgesehen (DIN EN 1992-1-1 NA(DE): 18.4 bis 45 "
                           "°, cot theta 3 bis 1)";
    const std::string sia = " ist nach SIA 262 nicht vorgesehen (SIA 262: 25 bis 45 °)";
    const struct {
        std::string xml, message;
    } cases[] = {
        {with("1", "18.43494882"), ""},
        {with("1", "18.43"), ""},
        {with("1", "18.4"), ""},
        {with("1", "18.39"), where + "18.39 °" + din},
        {with("1", "59.88"), ""},
        {with("1", "59.9"), ""},
        {with("1", "59.91"), where + "59.91 °" + din},
        {with("1", "26.56"), ""},
        {with("1", "26.57", "Leichtbeton"), ""},
        {with("1", "26.56", "Leichtbeton"),
         where + "26.56 ° ist nach DIN 1045-1 nicht vorgesehen (DIN 1045-1: 26.57 bis 59.9 °, cot theta 2 bis "
                 "0.58)"},
        {with("0", "18.44"), ""},
        {with("0", "18.4"), ""},
        {with("0", "18.39"), where + "18.39 °" + en},
        {with("0", "45.0"), ""},
        {with("0", "45.01"), where + "45.01 °" + en},
        {with("0", "55.0"), where + "55 °" + en},
        {with("12", "25.0"), ""},
        {with("12", "24.99"), where + "24.99 °" + sia},
        {with("12", "45.0"), ""},
        {with("12", "45.01"), where + "45.01 °" + sia},
        {with("12", "20.0"), where + "20 °" + sia},
        {with("12", "20.0", "Normalbeton", "1"), ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(FaultText(c.xml), c.message);
    }
}

// The steel's ductility class and its (ft/fy)k agree (EN 1992-1-1, Annex C; DIN 1045-1, 9.2.2): high (B) at
// least 1.08, normal (A) at least 1.05; an absent class is taken as high.
TEST(InputDeclarationRegeln, DuktilitaetUndZugfestigkeit) {
    Workspace ws;
    const std::string two = Example("zweifeldtraeger.xml");
    const auto with = [&](const char *duk, const char *ftk) {
        const std::string xml =
            Changed(two, R"(Kurzname="ftk" Wert01="550.0")", std::string(R"(Kurzname="ftk" Wert01=")") + ftk + "\"");
        return Changed(xml, R"(Kurzname="duk" Wert01="1")", std::string(R"(Kurzname="duk" Wert01=")") + duk + "\"");
    };
    const std::string where = "falsche Eingabe im Kapitel Material: Biegebewehrung: Zugfestigkeit ftk ";
    EXPECT_EQ(FaultText(with("1", "500.0")),
              where + "500 MN/m² passt nicht zur Duktilität (ftk/fyk = 1) (DIN 1045-1, Duktilität hoch (B): ftk/fyk "
                      "mindestens 1.08, ftk >= 540 MN/m²)");
    EXPECT_EQ(FaultText(with("1", "539.0")),
              where + "539 MN/m² passt nicht zur Duktilität (ftk/fyk = 1.078) (DIN 1045-1, Duktilität hoch (B): "
                      "ftk/fyk mindestens 1.08, ftk >= 540 MN/m²)");
    EXPECT_EQ(FaultText(with("1", "540.0")), "");
    EXPECT_EQ(FaultText(with("0", "524.0")),
              where + "524 MN/m² passt nicht zur Duktilität (ftk/fyk = 1.048) (DIN 1045-1, Duktilität normal (A): "
                      "ftk/fyk mindestens 1.05, ftk >= 525 MN/m²)");
    EXPECT_EQ(FaultText(with("0", "525.0")), "");
}

// The bending design of DIN 1045-1 and DIN EN 1992-1-1 takes the concrete's ultimate strain as given: at most
// 3.5 ‰ (DIN 1045-1, Table 9; EN 1992-1-1, Table 3.1); SIA 262's design takes its own 3.0 ‰.
TEST(InputDeclarationRegeln, BruchstauchungNachNorm) {
    Workspace ws;
    const std::string two = Example("zweifeldtraeger.xml");
    const auto with = [&](const char *norm, const char *eps) {
        std::string xml = Changed(two, R"(<info norm="1")", std::string(R"(<info norm=")") + norm + "\"");
        xml = Changed(xml, R"(Kurzname="tau_cm" Wert01="0.34")", R"(Kurzname="tau_cm" Wert01="1.1")");
        return Changed(xml, R"(Kurzname="epsilon_c1u" Wert01="3.5")",
                       std::string(R"(Kurzname="epsilon_c1u" Wert01=")") + eps + "\"");
    };
    EXPECT_EQ(FaultText(with("1", "3.6")), "falsche Eingabe im Kapitel Material: Beton: Bruchstauchung epsilon_c1u "
                                           "3.6 ‰ ist nach DIN 1045-1 nicht vorgesehen (DIN 1045-1: höchstens 3.5 ‰)");
    EXPECT_EQ(FaultText(with("0", "4.0")),
              "falsche Eingabe im Kapitel Material: Beton: Bruchstauchung epsilon_c1u 4 ‰ ist nach DIN EN 1992-1-1 "
              "nicht vorgesehen (DIN EN 1992-1-1: höchstens 3.5 ‰)");
    EXPECT_EQ(FaultText(with("1", "3.5")), "");
    EXPECT_EQ(FaultText(with("12", "4.0")), "");
}

// A SIA 262 position's shear design takes τcd = 0.3·√fck/γc (4.2.1.3), 1.095 MN/m² for C30/37 with γc 1.5: a
// "tau_cm" more than 5 % away says so in a note and never stops the document, whose stored τRd (0.34 MN/m² for
// C30/37) the run does not take; other codes do not read it.
TEST(InputDeclarationRegeln, SchubspannungNachSia) {
    Workspace ws;
    const std::string two = Example("zweifeldtraeger.xml");
    const auto with = [&](const char *norm, const char *tau) {
        const std::string xml = Changed(two, R"(<info norm="1")", std::string(R"(<info norm=")") + norm + "\"");
        return Changed(xml, R"(Kurzname="tau_cm" Wert01="0.34")",
                       std::string(R"(Kurzname="tau_cm" Wert01=")") + tau + "\"");
    };
    EXPECT_EQ(FaultText(with("12", "0.34")), "");
    EXPECT_EQ(NotesOf(with("12", "0.34")),
              std::vector<std::string>{"Hinweis: Kapitel Material: Beton: Schubspannung tau_cm 0.34 MN/m² weicht von "
                                       "tau_cd der Festigkeitsklasse ab (SIA 262: tau_cd = 0.3·Wurzel(fck)/gamma_c = "
                                       "1.1 MN/m², mit dem die Schubbemessung rechnet)"});
    EXPECT_EQ(FaultText(with("1", "0.34")), "");
    EXPECT_EQ(NotesOf(with("1", "0.34")), std::vector<std::string>{});
    EXPECT_EQ(FaultText(with("12", "2.0")), "");
    EXPECT_EQ(NotesOf(with("12", "2.0")),
              std::vector<std::string>{"Hinweis: Kapitel Material: Beton: Schubspannung tau_cm 2 MN/m² weicht von "
                                       "tau_cd der Festigkeitsklasse ab (SIA 262: tau_cd = 0.3·Wurzel(fck)/gamma_c = "
                                       "1.1 MN/m², mit dem die Schubbemessung rechnet)"});
    EXPECT_EQ(NotesOf(with("12", "1.05")), std::vector<std::string>{});
    EXPECT_EQ(NotesOf(with("12", "1.15")), std::vector<std::string>{});
}

// Loads keep their start and length when a span is lengthened: the two-span example with span 1 at 6.0 m instead
// of 5.4 m runs, and a note names the span whose uniform loads all end before it does, once, at the load that
// reaches furthest. A load over the rest of the span (ll -1) or running on from the span before covers it.
TEST(InputDeclarationRegeln, GleichlastenVorDemFeldendeWerdenGenannt) {
    Workspace ws;
    const std::string zweifeld = Example("zweifeldtraeger.xml");
    EXPECT_EQ(NotesOf(zweifeld), std::vector<std::string>{});
    const std::string laenger = Changed(zweifeld, R"(<field length="5.4">)", R"(<field length="6.0">)");
    EXPECT_EQ(FaultText(laenger), "");
    EXPECT_EQ(NotesOf(laenger),
              std::vector<std::string>{"Hinweis: Kapitel Lasten: Last 1: Lastende 5.4 m liegt vor dem Ende des "
                                       "Feldes 1; keine Gleichlast reicht weiter (Feldlänge 6 m)"});
    const std::string bisEnde = Changed(laenger, R"(einwirkung="2" q1="10.0" q2="10.0" la="0.0" ll="5.4")",
                                        R"(einwirkung="2" q1="10.0" q2="10.0" la="0.0" ll="-1")");
    EXPECT_EQ(NotesOf(bisEnde), std::vector<std::string>{});
    const std::string kuerzer = Changed(zweifeld, R"(<field length="5.4">)", R"(<field length="5.0">)");
    EXPECT_EQ(FaultText(kuerzer), "");
    // A load past its span's end runs on: no span is left short, only the loads that run past are named.
    EXPECT_EQ(NotesOf(kuerzer),
              (std::vector<std::string>{"Hinweis: Kapitel Lasten: Last 1: Lastende la + ll 5.4 m reicht über Feld 1 "
                                        "hinaus (Feld 1: 0 bis 5 m; die Last wirkt bis in Feld 2)",
                                        "Hinweis: Kapitel Lasten: Last 3: Lastende la + ll 5.4 m reicht über Feld 1 "
                                        "hinaus (Feld 1: 0 bis 5 m; die Last wirkt bis in Feld 2)"}));
}

// A support whose restraint is a spring (cmy_type 0) or a degree of fixity (1) does not use the columns its SDcmy
// switches on: the run goes on with the spring, and a note names the columns that are left out.
TEST(InputDeclarationRegeln, StuetzenOhneStuetzeneinspannungWerdenGenannt) {
    Workspace ws;
    const std::string kragarm = Example("dreifeldtraeger_kragarm.xml");
    const std::string columns = R"(cmy="54405.0" cz_type="0" cmy_type="2">)";
    EXPECT_EQ(NotesOf(kragarm), std::vector<std::string>{});
    EXPECT_EQ(NotesOf(Changed(kragarm, columns, R"(cmy="54405.0" cz_type="0" cmy_type="0">)")),
              std::vector<std::string>{"Hinweis: Kapitel System: Auflager 2: obere und untere Stütze werden nicht "
                                       "verwendet (nur mit Art der Einspannung 2, durch die Stützen; es gilt die "
                                       "Einspannung cmy)"});
    const std::string onlyTop = Changed(Changed(kragarm, columns, R"(cmy="5000.0" cz_type="0" cmy_type="0">)"),
                                        R"(bEnableUnten="1" ugrad="90.0")", R"(bEnableUnten="0" ugrad="90.0")");
    EXPECT_EQ(NotesOf(onlyTop),
              std::vector<std::string>{"Hinweis: Kapitel System: Auflager 2: obere Stütze wird nicht verwendet (nur "
                                       "mit Art der Einspannung 2, durch die Stützen; es gilt die Einspannung cmy)"});
}

// Values that are possible but unusual compute and are named in a note with what the class or the code gives:
// EN 1992-1-1, Table 3.1 for C30/37: fcm = 38, fctm = 0.30 * 30^(2/3) = 2.9, Ecm = 22 * 3.8^0.3 = 32.8 GPa; the
// example is a DIN 1045-1 position, whose Table 9 gives Ecm = (0.8 + 0.2 * 38/88) * 9500 * 38^(1/3) = 28.3 GPa,
// so 70 % of it is 19.8 GPa.
TEST(InputDeclarationRegeln, UngewoehnlicheWerteRechnenMitHinweis) {
    Workspace ws;
    const std::string two = Example("zweifeldtraeger.xml");
    const struct {
        std::string from, to, note;
    } cases[] = {
        {R"(Kurzname="Ecm" Wert01="28300.0")", R"(Kurzname="Ecm" Wert01="19000.0")",
         "Hinweis: Kapitel Material: Beton: Elastizitätsmodul Ecm 19000 MN/m² weicht von der Festigkeitsklasse ab; "
         "die Nachweise rechnen mit dem Wert der Festigkeitsklasse (C30/37: 28300 MN/m²)"},
        {R"(Kurzname="fctm" Wert01="2.9")", R"(Kurzname="fctm" Wert01="4.5")",
         "Hinweis: Kapitel Material: Beton: Zugfestigkeit fctm 4.5 MN/m² weicht von der Festigkeitsklasse ab; die "
         "Nachweise rechnen mit dem Wert der Festigkeitsklasse (C30/37: 2.9 MN/m²)"},
        {R"(Kurzname="fck" Wert01="30.0")", R"(Kurzname="fck" Wert01="25.0")",
         "Hinweis: Kapitel Material: Beton: Druckfestigkeit fck 25 MN/m² passt nicht zur Festigkeitsklasse "
         "(C30/37: 30 MN/m²)"},
        {R"(Kurzname="gamma_cg" Wert01="1.5")", R"(Kurzname="gamma_cg" Wert01="1.4")",
         "Hinweis: Kapitel Material: Beton: Teilsicherheitsbeiwert gamma_c 1.4 weicht vom Wert der Norm ab "
         "(DIN 1045-1: 1.5)"},
        {R"(gamma_q_unguenstig="1.5")", R"(gamma_q_unguenstig="1.3")",
         "Hinweis: Kapitel Lastüberlagerung: Sicherheitsbeiwerte: Teilsicherheitsbeiwert veränderlich ungünstig 1.3 "
         "weicht vom Wert der Norm ab (DIN 1045-1: 1.5)"},
        // A favourable variable action does not act: gamma_Q,inf = 0 (DIN 1055-100, Table A.3; EN 1990, A1.2(B)).
        // A line load of span 1 (5.4 m) 8.4 m long runs 3 m into span 2: computed so, and said.
        {R"(feld="1" einwirkung="2" q1="10.0" q2="10.0" la="0.0" ll="5.4")",
         R"(feld="1" einwirkung="2" q1="10.0" q2="10.0" la="0.0" ll="8.4")",
         "Hinweis: Kapitel Lasten: Last 3: Lastende la + ll 8.4 m reicht über Feld 1 hinaus (Feld 1: 0 bis 5.4 m; "
         "die Last wirkt bis in Feld 2)"},
        {R"(gamma_q_guenstig="0.0")", R"(gamma_q_guenstig="1.0")",
         "Hinweis: Kapitel Lastüberlagerung: Sicherheitsbeiwerte: Teilsicherheitsbeiwert veränderlich günstig 1 "
         "weicht vom Wert der Norm ab (DIN 1045-1: 0)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.to);
        const std::string xml = Changed(two, c.from, c.to);
        EXPECT_EQ(FaultText(xml), "");
        EXPECT_EQ(NotesOf(xml), std::vector<std::string>{c.note});
    }
    // The same modulus to DIN EN 1992-1-1 is measured against Table 3.1's 33000 MN/m²; 20000 MN/m² lies within
    // DIN 1045-1's band (19810 … 33960) and below EN's (23100 …).
    const std::string en = Changed(two, R"(<info norm="1")", R"(<info norm="0")");
    EXPECT_EQ(NotesOf(Changed(en, R"(Kurzname="Ecm" Wert01="28300.0")", R"(Kurzname="Ecm" Wert01="20000.0")")),
              std::vector<std::string>{"Hinweis: Kapitel Material: Beton: Elastizitätsmodul Ecm 20000 MN/m² weicht von "
                                       "der Festigkeitsklasse ab; die Nachweise rechnen mit dem Wert der "
                                       "Festigkeitsklasse (C30/37: 33000 MN/m²)"});
    EXPECT_EQ(NotesOf(Changed(two, R"(Kurzname="Ecm" Wert01="28300.0")", R"(Kurzname="Ecm" Wert01="20000.0")")),
              std::vector<std::string>{});
    for (const auto &entry : std::filesystem::directory_iterator(QUARN_EXAMPLES)) {
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(NotesOf(ReadFile(entry.path())), std::vector<std::string>{});
    }
}

// Lightweight concrete is measured against the values of its density (DIN 1045-1, 9.1.6, Table 10): LC at
// 900 kg/m³ has eta1 = 0.40 + 0.60 · 900/2200 = 0.645 and etaE = (900/2200)² = 0.167, so C30/37's fctm 2.9 becomes
// 1.9 MN/m², Ecm 28300 becomes 4700 MN/m², which the range admits, and eps_lc2u = 3.5 eta1 = 2.26 ‰; the density
// is required.
TEST(InputDeclarationRegeln, LeichtbetonMitDenWertenSeinerRohdichte) {
    Workspace ws;
    const std::string light = Changed(
        Changed(Example("zweifeldtraeger.xml"), R"(unterkategorie="Normalbeton")", R"(unterkategorie="Leichtbeton")"),
        R"(Kurzname="rho" Wert01="2500.0")", R"(Kurzname="rho" Wert01="900.0")");
    const std::string own =
        Changed(Changed(Changed(light, R"(Kurzname="Ecm" Wert01="28300.0")", R"(Kurzname="Ecm" Wert01="4700.0")"),
                        R"(Kurzname="fctm" Wert01="2.9")", R"(Kurzname="fctm" Wert01="1.9")"),
                R"(Kurzname="epsilon_c1u" Wert01="3.5")", R"(Kurzname="epsilon_c1u" Wert01="2.26")");
    EXPECT_EQ(FaultText(own), "");
    EXPECT_EQ(NotesOf(own), std::vector<std::string>{});
    EXPECT_EQ(NotesOf(light), (std::vector<std::string>{
                                  "Hinweis: Kapitel Material: Beton: Zugfestigkeit fctm 2.9 MN/m² weicht von der "
                                  "Festigkeitsklasse ab; die Nachweise rechnen mit dem Wert der Festigkeitsklasse "
                                  "(C30/37, rho = 900 kg/m³: 1.9 MN/m²)",
                                  "Hinweis: Kapitel Material: Beton: Elastizitätsmodul Ecm 28300 MN/m² weicht von "
                                  "der Festigkeitsklasse ab; die Nachweise rechnen mit dem Wert der "
                                  "Festigkeitsklasse (C30/37, rho = 900 kg/m³: 4700 MN/m²)",
                                  "Hinweis: Kapitel Material: Beton: Bruchstauchung epsilon_c1u 3.5 ‰ ist größer "
                                  "als die der Festigkeitsklasse; die Bemessung rechnet mit 2.26 ‰ (C30/37, rho "
                                  "= 900 kg/m³, DIN 1045-1: 2.26 ‰)"}));
    EXPECT_NE(FaultText(Changed(light, R"(<Eigenschaft Kurzname="rho" Wert01="900.0" />)", "")), "");
}

namespace {

// The example with the first "Eigenschaft" of that short name below the material taken out.
std::string WithoutProperty(std::string text, const std::string &material, const std::string &shortName) {
    const size_t from = text.find("<" + material + ">");
    const size_t to = text.find("</" + material + ">");
    const size_t at = text.find(R"(<Eigenschaft Kurzname=")" + shortName + R"(")", from);
    if (at != std::string::npos && at < to)
        text.erase(at, text.find("/>", at) + 2 - at);
    return text;
}

std::string WithCode(const std::string &example, int norm) {
    const std::string xml = Changed(example, R"(<info norm="1")", "<info norm=\"" + std::to_string(norm) + "\"");
    // SIA 262 admits a shear stress τ of 0.5 … 3.0 MN/m² only.
    return norm == 12 ? Changed(xml, R"(Kurzname="tau_cm" Wert01="0.34")", R"(Kurzname="tau_cm" Wert01="1.10")") : xml;
}

} // namespace

// Lightweight concrete that leaves fctm and Ecm out takes those of its density (LC at 900 kg/m³: 1.9 and
// 4700 MN/m²), not those of normal concrete.
TEST(InputDeclarationRegeln, LeichtbetonOhneZugfestigkeitUndModul) {
    Workspace ws;
    std::string light = Changed(
        Changed(Example("zweifeldtraeger.xml"), R"(unterkategorie="Normalbeton")", R"(unterkategorie="Leichtbeton")"),
        R"(Kurzname="rho" Wert01="2500.0")", R"(Kurzname="rho" Wert01="900.0")");
    light = Changed(light, R"(Kurzname="epsilon_c1u" Wert01="3.5")", R"(Kurzname="epsilon_c1u" Wert01="2.26")");
    const std::string absent = Changed(Changed(light, R"(<Eigenschaft Kurzname="fctm" Wert01="2.9" />)", ""),
                                       R"(<Eigenschaft Kurzname="Ecm" Wert01="28300.0" />)", "");
    ASSERT_EQ(absent.find(R"(Kurzname="Ecm")"), std::string::npos);
    EXPECT_EQ(FaultText(absent), "");
    EXPECT_EQ(NotesOf(absent), (std::vector<std::string>{
                                   "Hinweis: Kapitel Material: Beton: Zugfestigkeit fctm fehlt; es gilt 1.9 MN/m² (aus "
                                   "fck = 30 MN/m², DIN 1045-1, rho = 900 kg/m³)",
                                   "Hinweis: Kapitel Material: Beton: Elastizitätsmodul Ecm fehlt; es gilt 4700 MN/m² "
                                   "(aus fck = 30 MN/m², DIN 1045-1, rho = 900 kg/m³)"}));
}

// Every material value the module reads, taken out in turn, under each code variant (info norm 1 DIN 1045-1, 0 DIN
// EN 1992-1-1, 12 SIA 262), with the shear joint and a precast part switched on so that their factors count: the
// run stops at the input with "fehlt" at its material, or takes the value of the class or the code and says so,
// or does not need it.
TEST(InputDeclarationRegeln, FehlendeStoffwerteHaltenOderWerdenGenannt) {
    Workspace ws;
    std::string base = Changed(Example("zweifeldtraeger.xml"), R"(protFugenSchub="0")", R"(protFugenSchub="1")");
    base = Changed(base, R"(<steu fertigteil="0")", R"(<steu fertigteil="1")");
    int stopped = 0, noted = 0;
    for (const int norm : {1, 0, 12}) {
        for (const plat::InputRow &row : InputDeclaration().Rows()) {
            if (row.key != "Kurzname")
                continue;
            const std::string material = row.path.substr(11, row.path.find("/Objekt") - 11);
            SCOPED_TRACE(std::to_string(norm) + ": " + material + " " + row.keyText);
            const std::string xml = WithoutProperty(WithCode(base, norm), material, row.keyText);
            if (xml == WithCode(base, norm))
                continue; // the example does not carry it
            Document doc(xml, "pos.xml");
            const int root = ZIREV_GetRootElement(doc.Handle());
            const std::string fault = FaultText(xml);
            const std::vector<std::string> notes = NotesOf(xml);
            if (!MaterialNeeded(root, material, row.keyText)) {
                EXPECT_EQ(fault, "");
                continue;
            }
            const std::string place = material == "beton"                  ? "Beton"
                                      : material == "stahl_biegebewehrung" ? "Biegebewehrung"
                                                                           : "Schubbewehrung";
            if (!fault.empty()) {
                ++stopped;
                EXPECT_EQ(
                    fault.rfind("falsche Eingabe im Kapitel Material: " + place + ": " + row.word + " fehlt (", 0), 0u)
                    << fault;
                continue;
            }
            ++noted;
            const std::string note = "Hinweis: Kapitel Material: " + place + ": " + row.word + " fehlt; es gilt ";
            EXPECT_EQ(
                std::count_if(notes.begin(), notes.end(), [&](const std::string &n) { return n.rfind(note, 0) == 0; }),
                1)
                << note;
        }
    }
    EXPECT_GT(stopped, 0);
    EXPECT_GT(noted, 0);
}

// C30/37 without any property under DIN 1045-1 computes with the class's values (fck 30; DIN 1045-1, 9.1.3:
// Ecm = (0.8 + 0.2 * 38/88) * 9500 * 38^(1/3) = 28300; Table 2: gamma_c 1.5, plain concrete 1.8; unit weight
// 25 kN/m³), each said; the reader takes them.
TEST(InputDeclarationRegeln, FehlenderBetonNachKlasse) {
    Workspace ws;
    std::string xml = Example("zweifeldtraeger.xml");
    const size_t from = xml.find("<Eigenschaft", xml.find("<beton"));
    xml.erase(from, xml.find("</Objekt>", from) - from);
    EXPECT_EQ(FaultText(xml), "");
    const auto notes = NotesOf(xml);
    for (const char *expected :
         {"Hinweis: Kapitel Material: Beton: Druckfestigkeit fck fehlt; es gilt 30 MN/m² (Festigkeitsklasse C30/37)",
          "Hinweis: Kapitel Material: Beton: Elastizitätsmodul Ecm fehlt; es gilt 28300 MN/m² (Festigkeitsklasse "
          "C30/37, DIN 1045-1)",
          "Hinweis: Kapitel Material: Beton: Wichte fehlt; es gilt 25 kN/m³ (Normalbeton)"})
        EXPECT_NE(std::find(notes.begin(), notes.end(), expected), notes.end()) << expected;
}

// The leftovers of the input: a category without its row of psi, a second value on a load that reads one, a
// fixity between free and 2 %, a section past the beam's end, a taken-over load's direction and eccentricity.
TEST(InputDeclarationRegeln, KategorieZweiterWertEinspannungQuerschnittsende) {
    Workspace ws;
    const std::string two = Example("zweifeldtraeger.xml");
    const std::string action2 = R"(<einwirkung einw="2" indexKategorie="0")";
    const std::string load = R"(<last art="0" feld="1" einwirkung="1" q1="20.0" q2="20.0")";
    const std::string support = R"(cmy="0.0" cz_type="0" cmy_type="0")";
    const struct {
        std::string xml, message;
    } cases[] = {
        {Changed(two, action2, R"(<einwirkung einw="2" indexKategorie="5")"), ""},
        {Changed(two, action2, R"(<einwirkung einw="2" indexKategorie="6")"),
         "falsche Eingabe im Kapitel Lastüberlagerung: Einwirkung 2: Kategorie 6 hat keine Kombinationsbeiwerte (0 "
         "bis 5)"},
        {Changed(two, load, R"(<last art="0" feld="1" einwirkung="1" q1="20.0" q2="0.0")"), ""},
        {Changed(two, load, R"(<last art="0" feld="1" einwirkung="1" q1="20.0" q2="30.0")"),
         "falsche Eingabe im Kapitel Lasten: Last 1: Lastwert q2 30 wird bei Lastart 0 nicht gelesen (0 oder q1 = 20; "
         "veränderliche Streckenlast: Lastart 1)"},
        {Changed(two, support, R"(cmy="-2.0" cz_type="0" cmy_type="0")"), ""},
        {Changed(two, support, R"(cmy="-1.5" cz_type="0" cmy_type="0")"),
         "falsche Eingabe im Kapitel System: Auflager 1: Einspannung cmy -1.5 ist nicht vorgesehen (0.1 bis 1e+10 "
         "kNm/rad, -100 bis -2 % Einspanngrad, -1 oder 0)"},
        {Changed(two, support, R"(cmy="-0.5" cz_type="0" cmy_type="0")"),
         "falsche Eingabe im Kapitel System: Auflager 1: Einspannung cmy -0.5 ist nicht vorgesehen (0.1 bis 1e+10 "
         "kNm/rad, -100 bis -2 % Einspanngrad, -1 oder 0)"},
        {Changed(two, support, R"(cmy="-50.0" cz_type="0" cmy_type="1")"),
         "falsche Eingabe im Kapitel System: Auflager 1: Einspanngrad -50 % ist nicht vorgesehen (0 bis 100 %)"},
        {Changed(two, R"(x="0.0" l="-2000.0")", R"(x="0.0" l="9.6")"), ""},
        {Changed(two, R"(x="0.0" l="-2000.0")", R"(x="0.0" l="9.7")"),
         "falsche Eingabe im Kapitel Querschnitte: Querschnitt 1: Ende x + l 9.7 m liegt nicht auf dem Träger "
         "(höchstens 9.6 m)"},
        {TakenOver(R"(<load lc="2" ltype="10" direction="4" val2="10.0"/>)"),
         "falsche Eingabe im Kapitel Lastübernahme: Last 1: Richtung 4 ist nicht vorgesehen (0, 1, 2 oder 3)"},
        {TakenOver(R"(<load lc="2" ltype="10" direction="1" val2="10.0" ey="12.0"/>)"),
         "falsche Eingabe im Kapitel Lastübernahme: Last 1: Ausmitte ey 12 m ist nicht vorgesehen (-10 bis 10 m)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(FaultText(c.xml), c.message);
    }
}
