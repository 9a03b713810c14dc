// The input table walk: which stored values pass a row, how the place of a fault is named, and that rules run
// after the rows.
#include "platform/InputRanges.h"
#include "platform/zirev/zirev.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using plat::InputKind;

// Each test starts from a fresh document holding one empty "input" element. It adds chapters and
// attributes below that element, builds a plat::InputTable, and runs Check or Notes on the
// element's handle. The results are compared as finished German text, so a change to the wording,
// the unit or the number format in the formatter shows up here as well as a change to the walk
// itself.
class InputRanges : public ::testing::Test {
protected:
    void SetUp() override {
        doc = ZIREV_CreateDoc("/tmp/input_ranges_test.xml");
        // A fatal failure here makes gtest skip the test body, so no test runs on an invalid
        // handle. TearDown is still called after it.
        ASSERT_GT(doc, 0);
        input = ZIREV_AddChildElement(ZIREV_GetRootElement(doc), "input");
    }
    void TearDown() override { ZIREV_CloseDoc(doc); }

    // Returns the handle of the new element, so calls nest to build a path from the outside in:
    // Add(Add(input, "lasten"), "last"). It does not look for an existing element. A second call
    // with the same parent and name gives a sibling, which the numbering tests rely on.
    int Add(int parent, const char *name) { return ZIREV_AddChildElement(parent, name); }

    int doc = 0;
    int input = 0;
};

// A stored value and what one row makes of it.
// A rotational support: a spring, a degree of fixity in percent, rigid (-1) or free (0).
const plat::InputValues kFixity = plat::Also(
    plat::Or(plat::InUnit(plat::Above(0.0, 1e15), "kNm/rad"), plat::InUnit(plat::Between(-100.0, -2.0), "%")),
    {-1.0, 0.0});

// The stored value is kept as text for all cases, and the type letter picks the setter that writes
// it. That is separate from the kind the row asks for: "at least" stores an int under a Number
// row, and "whole" stores the double 15.0 under a Whole row.
struct ValueCase {
    const char *what;
    InputKind kind;
    plat::InputValues values;
    char type; // 'i' int, 'd' double, 's' text
    const char *stored;
    const char *expected; // formatted message, empty: valid
};

TEST_F(InputRanges, EachKindAcceptsItsValuesAndNamesTheOthers) {
    const double inf = std::numeric_limits<double>::infinity();
    // An expected message consists of the place, the value with the row's unit, the reason, and
    // the allowed values in parentheses. Between(-inf, inf) has no limit to state, so "not finite"
    // ends without parentheses. In the kFixity cases the ranges print their own units while the
    // value keeps the row's "m". 1e10 is integral and above the only stated limit 0, yet a Whole
    // row refuses it because it does not fit an int.
    const ValueCase cases[] = {
        {"closed low end", InputKind::Number, plat::Between(0.0, 200.0), 'd', "0", ""},
        {"closed high end", InputKind::Number, plat::Between(0.0, 200.0), 'd', "200", ""},
        {"just above", InputKind::Number, plat::Between(0.0, 200.0), 'd', "200.001",
         "falsche Eingabe im Kapitel System: Feld 1: Länge 200.001 m ist nicht vorgesehen (0 bis 200 m)"},
        {"open low end", InputKind::Number, plat::Above(0.0, 200.0), 'd', "0",
         "falsche Eingabe im Kapitel System: Feld 1: Länge 0 m ist nicht vorgesehen (größer als 0 bis 200 m)"},
        {"open without top", InputKind::Number, plat::Above(0.0), 'd', "-1e308",
         "falsche Eingabe im Kapitel System: Feld 1: Länge -1e+308 m ist nicht vorgesehen (größer als 0 m)"},
        {"at least", InputKind::Number, plat::AtLeast(1.0), 'i', "0",
         "falsche Eingabe im Kapitel System: Feld 1: Länge 0 m ist nicht vorgesehen (mindestens 1 m)"},
        {"number text", InputKind::Number, plat::Between(0.0, 200.0), 's', " +5.5 ", ""},
        {"text in a number", InputKind::Number, plat::Between(0.0, 200.0), 's', "zehn",
         "falsche Eingabe im Kapitel System: Feld 1: Länge \"zehn\" ist keine Zahl (0 bis 200 m)"},
        {"digits with a tail", InputKind::Number, plat::Between(0.0, 200.0), 's', "5.4x",
         "falsche Eingabe im Kapitel System: Feld 1: Länge \"5.4x\" ist keine Zahl (0 bis 200 m)"},
        {"not finite", InputKind::Number, plat::Between(-inf, inf), 's', "inf",
         "falsche Eingabe im Kapitel System: Feld 1: Länge \"inf\" ist keine Zahl"},
        {"single value besides the range", InputKind::Number, plat::Also(plat::Between(0.0, 200.0), {-1.0, -2.0}), 'd',
         "-2", ""},
        {"none of them", InputKind::Number, plat::Also(plat::Between(0.0, 200.0), {-1.0, -2.0}), 'd', "-1.5",
         "falsche Eingabe im Kapitel System: Feld 1: Länge -1.5 m ist nicht vorgesehen (0 bis 200 m, -1 oder -2)"},
        {"whole", InputKind::Whole, plat::Between(0.0, 30.0), 'd', "15.0", ""},
        {"half", InputKind::Whole, plat::Between(0.0, 30.0), 'd', "2.5",
         "falsche Eingabe im Kapitel System: Feld 1: Länge 2.5 m ist keine ganze Zahl (0 bis 30 m)"},
        {"whole beyond int", InputKind::Whole, plat::AtLeast(0.0), 'd', "1e10",
         "falsche Eingabe im Kapitel System: Feld 1: Länge 1e+10 m ist nicht vorgesehen (mindestens 0 m)"},
        {"code in the set", InputKind::Code, plat::Codes({1, 2, 3, 5}), 'i', "5", ""},
        {"code outside", InputKind::Code, plat::Codes({1, 2, 3, 5}), 'i', "7",
         "falsche Eingabe im Kapitel System: Feld 1: Länge 7 m ist nicht vorgesehen (1, 2, 3 oder 5)"},
        {"text of the set, other case", InputKind::Text, plat::Texts({"EC2", "DIN 1045-I"}), 's', "din 1045-i", ""},
        {"text outside the set", InputKind::Text, plat::Texts({"EC2", "DIN 1045-I"}), 's', "XYZ",
         "falsche Eingabe im Kapitel System: Feld 1: Länge \"XYZ\" ist nicht vorgesehen (\"EC2\" oder "
         "\"DIN 1045-I\")"},
        {"any text", InputKind::Text, plat::AnyText(), 's', "was auch immer", ""},
        {"text of the most bytes", InputKind::Text, plat::TextUpTo(5), 's', "abcde", ""},
        {"text one byte longer", InputKind::Text, plat::TextUpTo(5), 's', "abcdef",
         "falsche Eingabe im Kapitel System: Feld 1: Länge \"abcdef\" ist zu lang (höchstens 5 Zeichen)"},
        {"second range", InputKind::Number, kFixity, 'd', "-50", ""},
        {"first range", InputKind::Number, kFixity, 'd', "5000", ""},
        {"code of either", InputKind::Number, kFixity, 'd', "-1", ""},
        {"between the ranges", InputKind::Number, kFixity, 'd', "-1.5",
         "falsche Eingabe im Kapitel System: Feld 1: Länge -1.5 m ist nicht vorgesehen (größer als 0 bis 1e+15 "
         "kNm/rad, -100 bis -2 %, -1 oder 0)"},
        {"beyond both", InputKind::Number, kFixity, 'd', "-150",
         "falsche Eingabe im Kapitel System: Feld 1: Länge -150 m ist nicht vorgesehen (größer als 0 bis 1e+15 "
         "kNm/rad, -100 bis -2 %, -1 oder 0)"},
    };
    // The second field element holds the first span.
    const plat::InputPlace places[] = {{"system/field", "System", "Feld", 1, -1}};
    // All cases share one document, so each builds its own "system" and removes it again. The
    // place counts the "field" step and shifts the count by -1: the second field element is 2 - 1
    // = 1 and appears as "Feld 1".
    for (const ValueCase &c : cases) {
        SCOPED_TRACE(c.what);
        const int system = Add(input, "system");
        Add(system, "field");
        const int field = Add(system, "field");
        if (c.type == 'i')
            ZIREV_SetInt(field, "length", std::stoi(c.stored));
        else if (c.type == 'd')
            ZIREV_SetDouble(field, "length", std::stod(c.stored));
        else
            ZIREV_SetString(field, "length", c.stored);
        // The first field's length is left out: absent, it takes its declared 0.
        const plat::InputTable table({std::begin(places), std::end(places)},
                                     {plat::Default({"system/field", "length", c.kind, "Länge", "m", c.values}, 0.0)});
        // The first field's declared 0 is not held against the row's own values. In "at least" it
        // lies below the limit 1 and in "code in the set" it is not among 1, 2, 3 and 5, yet the
        // first field never gives the fault. The handle comparison below confirms that the second
        // field was meant.
        const auto fault = table.Check(input);
        EXPECT_EQ(fault ? plat::FormatInputFault(*fault) : "", c.expected);
        if (fault) {
            EXPECT_EQ(fault->handle, field);
        }
        // Removes the whole "system", not just the field. Left in place, a faulty value from an
        // earlier case would be met first in the next walk and reported instead of the new one.
        ZIREV_DeleteElement(ZIREV_GetParentElement(field));
    }
}

// An absent element is no fault. An absent attribute is "fehlt" where the row requires it or where 0 (what it reads
// as) is no valid value; else it takes the declared default, which a note says, per element or once per chapter.
TEST_F(InputRanges, AbsentAttributesAreRequiredOrTakeTheirDeclaredDefault) {
    // The row for "la" declares no default, but 0 lies within 0 to 200, so absence is accepted as
    // 0. For "art" 0 is not among the codes 1 and 2, so the same absence stops the check.
    const int last = Add(Add(input, "lasten"), "last"); // a load without "art", "la", "qa", "Text"
    const int ausg = Add(input, "ausg");                // a chapter without its switches
    const plat::InputTable table(
        {{"lasten/last", "Lasten", "Last", 1}, {"ausg", "Ausg", "", -1}, {"quer", "Quer", "", -1}},
        {{"quer", "b", InputKind::Number, "Breite", "cm", plat::Above(0.0, 1000.0)},
         {"lasten/last", "la", InputKind::Number, "Lastbeginn la", "m", plat::Between(0.0, 200.0)},
         plat::Default({"lasten/last", "qa", InputKind::Number, "Lastwert qa", "kN/m", plat::Between(-1e4, 1e4)}, 5.0),
         {"lasten/last", "Text", InputKind::Text, "Text", "", plat::AnyText()},
         plat::Summarised({"ausg", "protSyst", InputKind::Code, "protSyst", "", plat::Codes({0, 1})}, 0, "0 (aus)"),
         plat::Summarised({"ausg", "protLast", InputKind::Code, "protLast", "", plat::Codes({0, 1})}, 0, "0 (aus)"),
         {"lasten/last", "art", InputKind::Code, "Lastart", "", plat::Codes({1, 2})}});
    // "quer" is absent as a whole: no fault. "art" reads as 0, which is no load kind.
    auto fault = table.Check(input);
    ASSERT_TRUE(fault);
    EXPECT_EQ(plat::FormatInputFault(*fault), "falsche Eingabe im Kapitel Lasten: Last 1: Lastart fehlt (1 oder 2)");
    EXPECT_EQ(fault->handle, last);

    ZIREV_SetInt(last, "art", 1);
    EXPECT_FALSE(table.Check(input).has_value());
    std::vector<std::string> notes;
    for (const plat::InputFault &n : table.Notes(input))
        notes.push_back(plat::FormatInputNote(n));
    // The notes follow the order of the rows. A number that is left out is noted with its element
    // ("Last 1"), an absent text only with its chapter. The two Summarised rows of "ausg" share
    // the default text "0 (aus)" and are joined into one line with "jeweils".
    const std::vector<std::string> expected = {
        "Hinweis: Kapitel Lasten: Last 1: Lastbeginn la fehlt; es gilt 0 m",
        "Hinweis: Kapitel Lasten: Last 1: Lastwert qa fehlt; es gilt 5 kN/m",
        "Hinweis: Kapitel Lasten: Text fehlt; bleibt leer",
        "Hinweis: Kapitel Ausg: protSyst, protLast fehlen; es gilt jeweils 0 (aus)",
    };
    EXPECT_EQ(notes, expected);
    // The readers take the same values.
    EXPECT_EQ(table.AbsentValue(input, last, "qa"), std::optional<double>(5.0));
    // A value accepted without a declared default is still returned as 0, not as an empty
    // optional. An empty result is left for the attributes the table cannot supply: the required
    // one and the one it has no row for.
    EXPECT_EQ(table.AbsentValue(input, last, "la"), std::optional<double>(0.0));
    EXPECT_EQ(table.AbsentValue(input, ausg, "protLast"), std::optional<double>(0.0));
    EXPECT_FALSE(table.AbsentValue(input, last, "art").has_value());      // required
    EXPECT_FALSE(table.AbsentValue(input, ausg, "protMate").has_value()); // not declared

    // Given values are not said.
    ZIREV_SetDouble(last, "la", 1.0);
    ZIREV_SetDouble(last, "qa", 2.0);
    ZIREV_SetString(last, "Text", "Nutzlast");
    // With one of the two switches given, the summary covers a single name. The sentence therefore
    // changes from "fehlen; es gilt jeweils" to "fehlt; es gilt".
    ZIREV_SetInt(ausg, "protSyst", 1);
    // The loop below appends, so the four lines of the first run have to go before the second
    // comparison.
    notes.clear();
    for (const plat::InputFault &n : table.Notes(input))
        notes.push_back(plat::FormatInputNote(n));
    EXPECT_EQ(notes, std::vector<std::string>{"Hinweis: Kapitel Ausg: protLast fehlt; es gilt 0 (aus)"});
}

// The number in a place gives the index of the path step that is counted, starting at 0, and -1
// means no number is shown. For "system/field/support" step 1 is "field", so a support takes the
// number of its field.
TEST_F(InputRanges, PlacesAreNumberedByTheirDeclaredStep) {
    const int system = Add(input, "system");
    Add(Add(system, "field"), "support");
    Add(system, "field"); // a field without support still counts
    // This is the second support in the document but sits in the third field, so the expected
    // place is "Auflager 3". Counting the supports themselves would give 2.
    const int support = Add(Add(system, "field"), "support");
    ZIREV_SetDouble(support, "cmy", 150.0);
    const int lasten = Add(input, "lasten");
    // Stores the codes 1, 1 and 7, so only the third load is at fault and the message has to say
    // "Last 3".
    for (int i = 0; i < 3; ++i)
        ZIREV_SetInt(Add(lasten, "last"), "art", i == 2 ? 7 : 1);
    const int norm = Add(input, "norm");
    ZIREV_SetDouble(norm, "zulF_Feld", 0.0);

    // The document holds three faults at once, and the rows are listed in the reverse of the
    // document's order. Check returns a single fault, the one of the first failing row: "norm"
    // comes up first although it was added last. Each fault is cleared below to bring up the next
    // one.
    const plat::InputTable table(
        {{"system/field/support", "System", "Auflager", 1},
         {"lasten/last", "Lasten", "Last", 1},
         {"norm", "Norm", "", -1}},
        {{"norm", "zulF_Feld", InputKind::Number, "zul. Durchbiegung l/x Feld", "", plat::Above(0.0, 10000.0)},
         {"lasten/last", "art", InputKind::Code, "Lastart", "", plat::Codes({1, 2, 3, 5})},
         {"system/field/support", "cmy", InputKind::Number, "Einspanngrad", "%", plat::Between(0.0, 100.0)}});
    auto fault = table.Check(input);
    ASSERT_TRUE(fault);
    EXPECT_EQ(plat::FormatInputFault(*fault), "falsche Eingabe im Kapitel Norm: zul. Durchbiegung l/x Feld 0 ist "
                                              "nicht vorgesehen (größer als 0 bis 10000)");
    ZIREV_SetDouble(norm, "zulF_Feld", 300.0);
    fault = table.Check(input);
    ASSERT_TRUE(fault);
    EXPECT_EQ(plat::FormatInputFault(*fault),
              "falsche Eingabe im Kapitel Lasten: Last 3: Lastart 7 ist nicht vorgesehen (1, 2, 3 oder 5)");
    // With the chapter gone, the "lasten/last" row finds no element and has nothing to report, so
    // the walk reaches the support row.
    ZIREV_DeleteElement(lasten);
    fault = table.Check(input);
    ASSERT_TRUE(fault);
    EXPECT_EQ(plat::FormatInputFault(*fault),
              "falsche Eingabe im Kapitel System: Auflager 3: Einspanngrad 150 % ist nicht vorgesehen (0 bis 100 %)");
}

TEST_F(InputRanges, ConditionalRowsAndTheRootsOwnAttributes) {
    // This attribute sits on the element handed to Check. Its row and its place use the empty
    // path, which stands for that root.
    ZIREV_SetInt(input, "nPage", 0);
    const int bewe = Add(Add(input, "bewehrungsangaben"), "bewe");
    ZIREV_SetInt(bewe, "indextheta", 0);
    ZIREV_SetDouble(bewe, "theta", 99.0); // not read unless indextheta is 2
    plat::InputRow theta{"bewehrungsangaben/bewe", "theta", InputKind::Number,
                         "Druckstrebenwinkel",     "°",     plat::Between(18.0, 60.0)};
    // The condition receives the handle of the element the row is being applied to, so it can
    // depend on a neighbouring attribute. While it is false the value is not looked at: 99 lies
    // outside 18 to 60, and the row comes first in the table, yet the first fault reported is that
    // of nPage.
    theta.when = [](int e) { return ZIREV_GetInt(e, "indextheta") == 2; };
    const plat::InputTable table(
        {{"", "Eingabe", "", -1}, {"bewehrungsangaben/bewe", "Bewehrungsangaben", "Bereich", 1}},
        {theta, {"", "nPage", InputKind::Whole, "erste Seitennummer", "", plat::AtLeast(1.0)}});
    auto fault = table.Check(input);
    ASSERT_TRUE(fault);
    EXPECT_EQ(plat::FormatInputFault(*fault),
              "falsche Eingabe im Kapitel Eingabe: erste Seitennummer 0 ist nicht vorgesehen (mindestens 1)");
    ZIREV_SetInt(input, "nPage", 1);
    EXPECT_FALSE(table.Check(input).has_value());
    // Only the switch changes here. The 99 stored all along now becomes a fault.
    ZIREV_SetInt(bewe, "indextheta", 2);
    fault = table.Check(input);
    ASSERT_TRUE(fault);
    EXPECT_EQ(plat::FormatInputFault(*fault), "falsche Eingabe im Kapitel Bewehrungsangaben: Bereich 1: "
                                              "Druckstrebenwinkel 99 ° ist nicht vorgesehen (18 bis 60 °)");
}

TEST_F(InputRanges, KeyedRowsApplyToTheirPropertyOnly) {
    const int objekt = Add(Add(Add(input, "mate"), "beton"), "Objekt");
    const int fck = Add(objekt, "Eigenschaft");
    ZIREV_SetString(fck, "Kurzname", "fck");
    ZIREV_SetDouble(fck, "Wert01", 30.0);
    const int ecm = Add(objekt, "Eigenschaft");
    // The key is stored in another case than the row's "Ecm" and must still match it. If the
    // comparison became case sensitive, neither row would apply and the 0 would pass unnoticed.
    ZIREV_SetString(ecm, "Kurzname", "ECM");
    ZIREV_SetDouble(ecm, "Wert01", 0.0);
    const std::string path = "mate/beton/Objekt/Eigenschaft";
    // Both rows read the same attribute at the same path and differ only in the key pair at their
    // end, the attribute "Kurzname" and its value. Without the key, the first row would already
    // refuse the 0 as outside 12 to 100 and call it "fck". No place is declared for the full path,
    // so the message takes its chapter and element name from the enclosing "mate/beton".
    const plat::InputTable table(
        {{"mate/beton", "Mate", "Beton", -1}},
        {{path, "Wert01", InputKind::Number, "fck", "MN/m²", plat::Between(12.0, 100.0), "Kurzname", "fck"},
         {path, "Wert01", InputKind::Number, "Ecm", "MN/m²", plat::Above(0.0, 100000.0), "Kurzname", "Ecm"}});
    const auto fault = table.Check(input);
    ASSERT_TRUE(fault);
    EXPECT_EQ(plat::FormatInputFault(*fault), "falsche Eingabe im Kapitel Mate: Beton: Ecm 0 MN/m² ist nicht "
                                              "vorgesehen (größer als 0 bis 100000 MN/m²)");
}

TEST_F(InputRanges, RulesRunAfterTheRowsAndNameTheirPlace) {
    const int lasten = Add(input, "lasten");
    const int last = Add(lasten, "last");
    ZIREV_SetInt(last, "feld", 3);
    int calls = 0;
    // A rule gets the table and the root and returns one fault or nothing. FaultAt adds the
    // chapter and the numbered place for the element, so the rule supplies only the label, the
    // value, the reason and the allowed values. The lambda refers to the local counter and must
    // not be run after this test ends.
    const plat::InputRule spanExists = [&calls](const plat::InputTable &t,
                                                int root) -> std::optional<plat::InputFault> {
        ++calls;
        for (int l : plat::ElementsAt(root, "lasten/last"))
            if (ZIREV_GetInt(l, "feld") > 2)
                return t.FaultAt(root, l, "Feld", std::to_string(ZIREV_GetInt(l, "feld")), "ist nicht vorhanden",
                                 "1 bis 2");
        return std::nullopt;
    };
    plat::InputRow feld{"lasten/last", "feld", InputKind::Whole, "Feld", "", plat::AtLeast(1.0)};
    // Replaces the opening "falsche Eingabe im Kapitel" for faults of this row only; the fault of
    // the rule further down keeps the usual opening. It has to be set before the table is built,
    // because the braced list there copies the row.
    feld.message = "Lastangaben fehlerhaft";
    const plat::InputTable table({{"lasten/last", "Lasten", "Last", 1}}, {feld}, {spanExists});

    // Text in a Whole row fails at the row itself, so the rule must not have run yet. The counter
    // still at 0 shows that.
    ZIREV_SetString(last, "feld", "drei");
    auto fault = table.Check(input);
    ASSERT_TRUE(fault);
    EXPECT_EQ(calls, 0) << "a rule may rely on the rows";
    EXPECT_EQ(plat::FormatInputFault(*fault),
              "Lastangaben fehlerhaft: Kapitel Lasten: Last 1: Feld \"drei\" ist keine Zahl (mindestens 1)");

    // 3 satisfies the row's minimum of 1, so the check gets as far as the rule, which allows at
    // most 2.
    ZIREV_SetInt(last, "feld", 3);
    fault = table.Check(input);
    ASSERT_TRUE(fault);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(plat::FormatInputFault(*fault),
              "falsche Eingabe im Kapitel Lasten: Last 1: Feld 3 ist nicht vorhanden (1 bis 2)");

    ZIREV_SetInt(last, "feld", 2);
    EXPECT_FALSE(table.Check(input).has_value());

    // A fault without an element, label or value is printed as its message alone. The chapter is
    // set here as well but is not added to the text.
    plat::InputFault chapterMissing;
    chapterMissing.chapter = "Ausg";
    chapterMissing.message = "Kapitel Ausg fehlt";
    EXPECT_EQ(plat::FormatInputFault(chapterMissing), "Kapitel Ausg fehlt");
}

TEST_F(InputRanges, ElementsAtFollowsEveryBranchInDocumentOrder) {
    const int system = Add(input, "system");
    const int a = Add(Add(system, "field"), "support");
    Add(system, "gelenk");
    const int b = Add(Add(system, "field"), "support");
    // The walk goes into both "field" elements and not just the first, and passes over the
    // "gelenk" between them. An empty path yields the root itself, and a path without a match
    // yields an empty list.
    EXPECT_EQ(plat::ElementsAt(input, "system/field/support"), (std::vector<int>{a, b}));
    EXPECT_EQ(plat::ElementsAt(input, ""), std::vector<int>{input});
    EXPECT_TRUE(plat::ElementsAt(input, "system/keins").empty());
}

} // namespace

// A required attribute that is absent is a fault at its element; where the row does not apply it is none.
TEST_F(InputRanges, RequiredAttributeMissingIsAFaultAtItsElement) {
    const int lasten = Add(input, "lasten");
    ZIREV_SetInt(Add(lasten, "last"), "feld", 1);
    const int second = Add(lasten, "last");
    // Gives the second load some other attribute but no "feld". The first load is complete, so the
    // fault has to carry number 2 and the handle of the second.
    ZIREV_SetInt(second, "lastfallEG", 0);
    const plat::InputPlace places[] = {{"lasten/last", "Lasten", "Last", 1}};
    plat::InputRow row = plat::Required({"lasten/last", "feld", InputKind::Whole, "Feld", "", plat::AtLeast(1)});
    {
        const plat::InputTable table({std::begin(places), std::end(places)}, {row});
        const auto fault = table.Check(input);
        ASSERT_TRUE(fault.has_value());
        EXPECT_EQ(plat::FormatInputFault(*fault),
                  "falsche Eingabe im Kapitel Lasten: Last 2: Feld fehlt (mindestens 1)");
        EXPECT_EQ(fault->handle, second);
    }
    // Changes the local row only, which is why a new table is built from it. The condition leaves
    // out the one element without the attribute, and the remaining load holds a valid 1.
    row.when = [second](int e) { return e != second; };
    const plat::InputTable table({std::begin(places), std::end(places)}, {row});
    EXPECT_FALSE(table.Check(input).has_value());
}

// Notes come from their rules in order, only when asked for, and read "Hinweis: ...".
TEST_F(InputRanges, NotesAreFormattedWithTheirPlace) {
    const int beton = Add(Add(input, "mate"), "beton");
    const plat::InputPlace places[] = {{"mate/beton", "Mate", "Beton", -1}};
    // The table has neither rows nor rules, only a function for notes as its fourth argument.
    // Check therefore finds nothing, although Notes has something to say: a note does not stop the
    // input.
    const plat::InputTable table({std::begin(places), std::end(places)}, {}, {},
                                 {[beton](const plat::InputTable &t, int root, std::vector<plat::InputFault> &notes) {
                                     // Unlike a rule, which returns at most one fault, a note
                                     // function appends to the list it is given and may add
                                     // several entries or none. Notes have the same structure as
                                     // faults; FormatInputNote is what puts "Hinweis: Kapitel" in
                                     // front.
                                     notes.push_back(t.FaultAt(root, beton, "Ecm", "20000 MN/m²",
                                                               "weicht von der Festigkeitsklasse ab",
                                                               "C30/37: 32800 MN/m²"));
                                 }});
    EXPECT_FALSE(table.Check(input).has_value());
    const auto notes = table.Notes(input);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(plat::FormatInputNote(notes[0]),
              "Hinweis: Kapitel Mate: Beton: Ecm 20000 MN/m² weicht von der Festigkeitsklasse ab (C30/37: 32800 "
              "MN/m²)");
}

// An element the document leaves out is what its place declares: a list without entries checks nothing, an element
// read as empty stops or takes its rows' defaults (said once for the element), and a chapter that must exist
// stops with "Kapitel ... fehlt", where its condition holds.
TEST_F(InputRanges, ElementsLeftOutReadAsEmptyOrStop) {
    const int ausg = Add(input, "ausg");
    plat::InputRow beta{"brand", "beta", InputKind::Number, "Beiwert beta", "", plat::Above(0.0, 1.0)};
    // whenRoot is given the root instead of the row's element, because the switch that decides
    // about "brand" lives in another chapter. The "brand" place below uses the same test, so the
    // chapter and its value are demanded together. An absent protBrand reads as 0 and leaves both
    // off.
    beta.whenRoot = [](int root) { return ZIREV_GetInt(ZIREV_FindFirstChild(root, "ausg"), "protBrand") != 0; };
    const plat::InputTable table(
        {plat::ReadAsEmpty({"trag", "Trag", "", -1}),
         plat::ReadAsEmpty({"lastUeberlagerung", "Lastüberlagerung", "", -1}),
         plat::ReadAsEmpty({"lastUeberlagerung/sicherheitsbeiwerte", "Lastüberlagerung", "Sicherheitsbeiwerte", -1}),
         plat::MustExist({"bewehrungsangaben", "Bewehrungsangaben", "", -1}),
         plat::MustExist({"brand", "Brand", "", -1}, "",
                         [](int root) { return ZIREV_GetInt(ZIREV_FindFirstChild(root, "ausg"), "protBrand") != 0; }),
         {"gelenke/gelenk", "Gelenke", "Gelenk", 1}},
        {plat::Default({"trag", "uFaktor", InputKind::Whole, "Momentenumlagerung", "%", plat::Between(0, 30)}, 0.0),
         plat::Default({"trag", "mindestM", InputKind::Code, "Mindestmoment", "", plat::Codes({0, 1})}, 0.0, "0 (aus)"),
         plat::Default({"trag", "nur1achsig", InputKind::Code, "einachsig", "", plat::Codes({0, 1})}, 0.0, "0 (aus)"),
         {"trag", "text", InputKind::Text, "Text", "", plat::AnyText()},
         plat::Default({"lastUeberlagerung/sicherheitsbeiwerte", "gamma_q", InputKind::Number, "gamma_Q", "",
                        plat::Between(1.0, 2.0)},
                       1.5),
         {"gelenke/gelenk", "node", InputKind::Whole, "Auflager", "", plat::AtLeast(1)},
         beta,
         {"bewehrungsangaben/bewe", "d1", InputKind::Number, "Randabstand d1", "cm", plat::Above(0.0, 100.0)}},
        {plat::MissingElementRule()});
    // A chapter that holds values without a default.
    auto fault = table.Check(input);
    ASSERT_TRUE(fault);
    EXPECT_EQ(plat::FormatInputFault(*fault), "Kapitel Bewehrungsangaben fehlt");
    // A missing element has no handle of its own, so the fault points to the root it was looked
    // for under.
    EXPECT_EQ(fault->handle, input);
    // The empty chapter is enough. The d1 row applies to the "bewe" elements below it, and with
    // none there it has nothing to check.
    Add(input, "bewehrungsangaben");
    // Without hinges nothing is asked of them; trag and the factors read as elements without attributes.
    EXPECT_FALSE(table.Check(input).has_value());
    std::vector<std::string> notes;
    for (const plat::InputFault &n : table.Notes(input))
        notes.push_back(plat::FormatInputNote(n));
    // An element left out gets one line for all its rows, with the parts separated by semicolons.
    // Rows with the same default text are grouped under "jeweils", while uFaktor has no such text
    // and is written as a number with its unit. In the second line gamma_q belongs to
    // "sicherheitsbeiwerte", but its parent is missing too, so the parent's chapter is named.
    const std::vector<std::string> expected = {
        "Hinweis: Kapitel Trag fehlt; es gilt Momentenumlagerung 0 %; Mindestmoment, einachsig jeweils 0 (aus); "
        "Text bleibt leer",
        "Hinweis: Kapitel Lastüberlagerung fehlt; es gilt gamma_Q 1.5",
    };
    EXPECT_EQ(notes, expected);
    // The note names the first element left out.
    Add(input, "lastUeberlagerung");
    // The parent now exists, so the first element left out on the path is "sicherheitsbeiwerte"
    // itself. The line about "trag" still comes first, which is why the last note is taken.
    EXPECT_EQ(plat::FormatInputNote(table.Notes(input).back()),
              "Hinweis: Kapitel Lastüberlagerung: Sicherheitsbeiwerte fehlt; es gilt gamma_Q 1.5");
    // The readers take the same values for the element left out.
    EXPECT_EQ(table.AbsentValueAt(input, "trag", 0, "uFaktor"), std::optional<double>(0.0));
    // This reader is given the path instead of an element handle, since there is no element to
    // hand over. It returns the same 1.5 that the note announces.
    EXPECT_EQ(table.AbsentValueAt(input, "lastUeberlagerung/sicherheitsbeiwerte", 0, "gamma_q"),
              std::optional<double>(1.5));
    // A switched-on check needs its chapter; present, each of its values without a default stops.
    ZIREV_SetInt(ausg, "protBrand", 1);
    // The switch turns on both conditions at once. First the chapter itself is missing; once it is
    // added empty, beta is at fault, because it has no default and its absence, read as 0, is
    // outside a range that begins above 0.
    fault = table.Check(input);
    ASSERT_TRUE(fault);
    EXPECT_EQ(plat::FormatInputFault(*fault), "Kapitel Brand fehlt");
    Add(input, "brand");
    fault = table.Check(input);
    ASSERT_TRUE(fault);
    EXPECT_EQ(plat::FormatInputFault(*fault),
              "falsche Eingabe im Kapitel Brand: Beiwert beta fehlt (größer als 0 bis 1)");
    // An element read as empty whose row has no default stops with the chapter's name.
    ZIREV_SetInt(ausg, "protBrand", 0);
    // ReadAsEmpty excuses the element, not its values. "norm" is not in the document, zulF has no
    // default, and 0 lies outside 10 to 10000, so the row stops the check. This table is given no
    // rule, so the fault comes from the rows alone.
    const plat::InputTable required(
        {plat::ReadAsEmpty({"norm", "Norm", "", -1})},
        {{"norm", "zulF", InputKind::Number, "Durchbiegungsgrenze", "", plat::Between(10.0, 10000.0)}});
    fault = required.Check(input);
    ASSERT_TRUE(fault);
    EXPECT_EQ(plat::FormatInputFault(*fault),
              "falsche Eingabe im Kapitel Norm: Durchbiegungsgrenze fehlt (10 bis 10000)");
}
