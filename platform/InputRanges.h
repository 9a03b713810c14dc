#pragma once
// One table per module that declares every attribute the module reads from its input, and one walk that checks a
// document subtree against it before any analysis. The walk stops at the first fault and hands back where it lies
// and what was wrong; the module turns that into its German message (FormatInputFault gives the common wording).
//
// Declaring an attribute: one InputRow.
//   {"lasten/last", "art", InputKind::Code, "Lastart", "", Codes({1, 2, 3, 5})}
//   {"system/field", "length", InputKind::Number, "Länge", "m", Above(0.0, 200.0)}
// - path: element names below the subtree root, separated by '/'; every element of each name is visited, so
//   "system/field/support" checks the support of every field.
// - kind: Number (a finite number), Whole (a whole number), Code (a whole number from a set), Text (any text, or
//   one of a set compared without regard to case).
// - the valid values: a closed or open range (Between, Above, AtLeast, ...), for Code and Text the set; values in
//   `also` are valid besides the range (e.g. -1 as "to the end of the span").
// - key/keyText: the row applies only to elements whose attribute key holds keyText (property lists such as
//   <Eigenschaft Kurzname="fck" Wert01="30"/>).
// - message: a fixed text the module has always used for this fault; it leads the formatted line.
// - when: optional condition on the element (set after construction), for values read only in some cases.
//
// An absent element is what its place declares (AbsentElement): none at all for a list or an optional element, the
// element with every attribute absent (ReadAsEmpty), or a fault "Kapitel ... fehlt" (MustExist), possibly only where
// another chapter switches its check on. An absent attribute is either a fault ("fehlt", Required) or takes the row's
// declared default, which the readers take from the row as well (AbsentValue) and a note says
// ("Hinweis: Kapitel Quer: Trägerabstand e fehlt; es gilt 0 m"). A row that declares neither gets one when the
// table is made: a property keyed by its short name, and a number for which 0 (what an absent attribute reads as)
// is no valid value, is required; a text stays empty, said once per chapter; another number is 0, said per
// element. Print switches and texts are said once per chapter (Summarised).
//
// Naming the place: one InputPlace per element path that appears in a message, e.g.
//   {"lasten/last", "Lasten", "Last", 1}    ->  "Kapitel Lasten: Last 3"
//   {"system/field/support", "System", "Auflager", 1}  -> numbered by its field
// numberStep is the index of the path step whose position among its namesakes gives the number (-1: none);
// numberOffset shifts it, e.g. {"system/field", "System", "Feld", 1, -1} when field k + 1 holds span k.
// An element the document leaves out whose place reads as empty is walked as an element without attributes: each
// row below it says its default, the notes of one such element together ("Hinweis: Kapitel Trag fehlt; es gilt
// ..."), or stops with "fehlt" naming the chapter.
//
// Declaring a rule that ties fields together: a function that gets the table and the subtree root and returns
// the first fault it finds, built with InputTable::FaultAt so the place is named like a row's:
//   [](const plat::InputTable &t, int root) -> std::optional<plat::InputFault> {
//       ... if (feld > spans) return t.FaultAt(root, last, "Feld", "7", "ist nicht vorhanden", "1 bis 2"); ...
//       return std::nullopt; }
// Rules run in their order after every row has passed, so a rule may rely on the rows' ranges.
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace plat {

enum class InputKind { Number, Whole, Code, Text };

// The valid values of a row; the helpers below build them.
struct InputValues {
    double low = -std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();
    bool lowOpen = false;                  // low itself is not valid
    bool highOpen = false;                 // high itself is not valid
    std::vector<double> codes;             // Code: the valid codes; Number/Whole: single values valid besides the range
    std::vector<std::string> texts;        // Text: the valid texts; empty means any text
    int maxLength = 0;                     // Text: the most bytes a text may hold; 0 means any length
    std::string unit;                      // the unit of this range when it differs from the row's
    std::vector<InputValues> alternatives; // further ranges that are valid too (Or)
};

InputValues Between(double low, double high);                                         // low <= v <= high
InputValues Above(double low, double high = std::numeric_limits<double>::infinity()); // low < v <= high
InputValues AtLeast(double low);                                                      // v >= low
InputValues Codes(std::vector<double> codes);                                         // one of the codes
InputValues Texts(std::vector<std::string> texts);                                    // one of the texts (any case)
InputValues AnyText();
// Any text of at most that many bytes (a fixed field of the report or the records).
InputValues TextUpTo(int maxLength);
// The range plus single values valid besides it.
InputValues Also(InputValues values, std::vector<double> extra);
// Values valid in either range, e.g. a degree of fixity in % or a spring stiffness:
//   Or(InUnit(Between(-100.0, -2.0), "%"), InUnit(Above(0.0, 1e15), "kNm/rad"))
InputValues Or(InputValues first, InputValues second);
// The range with a unit of its own.
InputValues InUnit(InputValues values, std::string unit);

// Whom a default is said to: per element, once per chapter for all such attributes together, or not at all (a
// value the run does not use).
enum class AbsentNote { Each, Chapter, None };

// What the run takes where the attribute is absent.
struct InputDefault {
    double value = 0.0;
    AbsentNote note = AbsentNote::Each;
    std::string shown; // how the note shows it where not as the number ("der Name der Kategorie")
};

struct InputRow {
    InputRow(std::string path_, std::string attr_, InputKind kind_, std::string word_, std::string unit_,
             InputValues values_, std::string key_ = {}, std::string keyText_ = {}, std::string message_ = {})
        : path(std::move(path_)), attr(std::move(attr_)), kind(kind_), word(std::move(word_)), unit(std::move(unit_)),
          values(std::move(values_)), key(std::move(key_)), keyText(std::move(keyText_)), message(std::move(message_)) {
    }

    std::string path;
    std::string attr;
    InputKind kind = InputKind::Number;
    std::string word; // German word the message names the attribute by
    std::string unit; // shown after values and ranges; empty for codes and counts
    InputValues values;
    std::string key;                    // optional: the row applies only where attribute key ...
    std::string keyText;                // ... holds this text (any case)
    std::string message;                // optional fixed text that leads the message
    bool required = false;              // an absent attribute is a fault ("fehlt") where the row applies
    std::optional<InputDefault> absent; // else what an absent attribute stands for
    // Optional: the row applies only to elements for which this returns true (e.g. only where another attribute
    // gives the value a meaning). An element the document leaves out is passed as 0.
    std::function<bool(int element)> when;
    // Optional: the row applies only where this holds for the subtree root the table checks (a switch of another
    // chapter that turns the value's check on).
    std::function<bool(int root)> whenRoot;
};

// What an element that the document leaves out stands for.
enum class AbsentElement {
    None,  // nothing: a list without entries, or an element whose absence means none
    Empty, // the element with every attribute absent: each row stops with "fehlt" or says its default
    Stop,  // no element the run could take: "Kapitel ... fehlt" (where its condition holds; elsewhere Empty)
};

struct InputPlace {
    InputPlace(std::string path_, std::string chapter_, std::string element_, int numberStep_ = -1,
               int numberOffset_ = 0)
        : path(std::move(path_)), chapter(std::move(chapter_)), element(std::move(element_)), numberStep(numberStep_),
          numberOffset(numberOffset_) {}

    std::string path;
    std::string chapter;  // German chapter word: "Lasten"
    std::string element;  // German element word: "Last"; empty for the chapter's own attributes
    int numberStep = -1;  // path step whose position among its namesakes numbers the element; -1: no number
    int numberOffset = 0; // added to that position (-1 when the first element holds no span of its own)
    AbsentElement absent = AbsentElement::None;
    std::string missing;                  // Stop: the message; empty: "Kapitel <chapter>[: <element>] fehlt"
    std::function<bool(int root)> needed; // Stop only where this holds for the subtree root; empty: always
};

// The place whose element, left out, is read as one without attributes.
InputPlace ReadAsEmpty(InputPlace place);
// The place whose element the document must hold (where needed holds; elsewhere it reads as empty).
InputPlace MustExist(InputPlace place, std::string message = {}, std::function<bool(int root)> needed = {});

// The first fault found, in pieces the module words its message from.
struct InputFault {
    std::string chapter; // "Lasten"
    std::string element; // "Last 3"; empty for a chapter's own attribute
    std::string word;    // "Lastart"
    std::string value;   // "7", "\"zehn\""
    std::string reason;  // "ist nicht vorgesehen", "ist keine Zahl"
    std::string range;   // "1, 2, 3 oder 5", "größer als 0 bis 200 m"; empty when there is nothing to show
    std::string message; // the row's fixed leading text, if any
    int handle = 0;      // the element at fault
};

class InputTable;
using InputRule = std::function<std::optional<InputFault>(const InputTable &table, int root)>;
// A value that is possible but unusual: the run computes and tells the user. Such a rule adds one InputFault per
// finding (word, value, reason, range: what the code or the class gives).
using InputNoteRule = std::function<void(const InputTable &table, int root, std::vector<InputFault> &notes)>;

class InputTable {
public:
    InputTable(std::vector<InputPlace> places, std::vector<InputRow> rows, std::vector<InputRule> rules = {},
               std::vector<InputNoteRule> noteRules = {});

    // Checks every row on every element its path reaches below root, in table order, then the rules (one of which
    // asks for MissingElement where the module wants the missing chapters named).
    std::optional<InputFault> Check(int root) const;

    // The notes on unusual values of a valid document, in rule order.
    std::vector<InputFault> Notes(int root) const;

    // A fault at an element below root, its place named from the places table.
    InputFault FaultAt(int root, int element, std::string word, std::string value, std::string reason,
                       std::string range) const;

    // The fault of one row at one element, or none; an absent attribute is one where the row requires it.
    std::optional<InputFault> CheckRow(int root, int element, const InputRow &row) const;

    // The notes on absent attributes that take their default, in table order; those said once per chapter come
    // after them, one per chapter and value. Part of Notes.
    std::vector<InputFault> AbsentNotes(int root) const;

    // The value a reader takes for an absent attribute attr of element (below root): the default of the first row
    // that applies there. None where no row applies or the row requires the attribute.
    std::optional<double> AbsentValue(int root, int element, const std::string &attr) const;
    // The same for an element at path below root that may be left out itself (element 0): what its rows declare.
    std::optional<double> AbsentValueAt(int root, const std::string &path, int element, const std::string &attr) const;

    // The fault "Kapitel ... fehlt" of the first element the document must hold and leaves out, or none; a rule
    // of the module asks for it (MissingElementRule) where it comes in the module's order.
    std::optional<InputFault> MissingElement(int root) const;

    // A fault at the element at path below root that the document leaves out (named from the places table).
    InputFault FaultAtPath(int root, const std::string &path, std::string word, std::string value, std::string reason,
                           std::string range) const;

    const std::vector<InputRow> &Rows() const { return m_rows; }
    const std::vector<InputPlace> &Places() const { return m_places; }

private:
    // The elements a row's path reaches below root, in document order; 0 stands for the one element the document
    // leaves out where each step it lacks reads as empty.
    std::vector<int> Targets(int root, const std::string &path) const;
    // The leading part of path that names the first element the document lacks below root; empty where it holds
    // them all.
    std::string FirstMissing(int root, const std::string &path) const;
    // The place whose path is the longest leading part of the element names given, and the number of its steps.
    const InputPlace *LongestPlace(const std::vector<std::string> &names, size_t &steps) const;
    // The place declared for exactly that path, or none.
    const InputPlace *PlaceOf(const std::string &path) const;
    // Whether an element at that path, left out, reads as one without attributes.
    bool ReadsAsEmpty(int root, const std::string &path) const;
    // CheckRow for a target of Targets.
    std::optional<InputFault> CheckTarget(int root, int element, const InputRow &row) const;
    // For a row that does not apply at element (its check switched off): a number no reader can hold, where the
    // attribute's value is one.
    std::optional<InputFault> UnconvertibleValue(int root, int element, const InputRow &row) const;

    std::vector<InputPlace> m_places;
    std::vector<InputRow> m_rows;
    std::vector<InputRule> m_rules;
    std::vector<InputNoteRule> m_noteRules;
};

// The row with what an absent attribute means, where it declares nothing itself: required or 0 or an empty text
// (see above). The table applies it to every row.
InputRow DeclareAbsent(InputRow row);

// Whether the row applies to the element: its key holds the key text and its conditions hold (the one on the root
// asked of the element's ancestor as many steps up as the row's path has).
bool RowApplies(const InputRow &row, int element);
// The same for an element at the row's path below root, or 0 for one the document leaves out.
bool RowAppliesAt(const InputRow &row, int element, int root);

// The row as one whose attribute must be present.
InputRow Required(InputRow row);
// The row with the value an absent attribute stands for, said per element.
InputRow Default(InputRow row, double value, std::string shown = {});
// The row with the value an absent attribute stands for, said once per chapter (print switches, texts).
InputRow Summarised(InputRow row, double value = 0.0, std::string shown = {});
// The row of a value the run does not use, or of a comment the user may give or not: absent, it is 0 or empty and
// not said.
InputRow Unused(InputRow row);

// The rule that names the first element the document must hold and leaves out.
InputRule MissingElementRule();

// Elements below root along a path, in document order.
std::vector<int> ElementsAt(int root, const std::string &path);

// The valid values as a message shows them: "0 bis 200 m", "größer als 0 m", "1, 2, 3 oder 5".
std::string RangeText(const InputValues &values, InputKind kind, const std::string &unit);

// The whole part of a value read from a document as an int, as a reader takes it: beyond int's range the nearest
// end, NaN 0. No reader converts a document's number to int any other way.
int TruncatedInt(double value);

// A number as messages show it (up to 10 significant digits, no trailing zeros).
std::string NumberText(double value);

// "falsche Eingabe im Kapitel Lasten: Last 3: Lastart 7 ist nicht vorgesehen (1, 2, 3 oder 5)"; with a fixed
// message: "<message>: Kapitel Steu: Norm \"XYZ\" ist nicht vorgesehen (...)"; a fault without a word is its message
// alone (for messages that name their place themselves, "Kapitel Ausg fehlt").
std::string FormatInputFault(const InputFault &fault);

// "Hinweis: Kapitel Material: Beton: Elastizitätsmodul Ecm 20000 MN/m² weicht von der Festigkeitsklasse ab
// (C30/37: 33000 MN/m²)"; a note without a word is one on a whole element: "Hinweis: Kapitel Trag fehlt; es gilt
// ...".
std::string FormatInputNote(const InputFault &note);

} // namespace plat
