/*
 * Checks the values of a document tree against a table of rows and words the faults and the notes
 * on values left out. Small builders compose value sets, places and rows; the InputTable
 * constructor then settles for each row whether a missing attribute is a fault or takes a default.
 * Check runs the rows, then the rules, and stops at the first fault, while Notes collects a list.
 * Both find a row's elements through Targets, where handle 0 stands for an element that is left
 * out but reads as empty. FaultAt and FaultAtPath supply the chapter and element names that the
 * Format functions put into the sentence.
 */
#include "platform/InputRanges.h"

#include "platform/InputText.h"
#include "platform/zirev/zirev.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <utility>

namespace plat {
namespace {

// Splits a path at its slashes and drops empty steps, so "a/b", "/a/b" and "a//b/" all give {a,
// b}. An empty path gives no steps and stands for the root itself.
std::vector<std::string> Steps(const std::string &path) {
    std::vector<std::string> steps;
    size_t start = 0;
    while (start < path.size()) {
        // After the last slash find returns npos; the minimum turns that into the text's end, and
        // start = end + 1 then ends the loop.
        const size_t end = std::min(path.find('/', start), path.size());
        if (end > start)
            steps.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return steps;
}

// Ignores case for the ASCII letters alone; other bytes, such as those of umlauts, must match
// exactly. The equal overload with both ends also compares the lengths, so "ab" does not match
// "abc".
bool SameText(const std::string &a, const std::string &b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

// A null from the reader becomes an empty text, so callers cannot tell it from an attribute that
// is empty; where that matters they ask ZIREV_GetType first.
std::string TextOf(int element, const char *attr) {
    const char *raw = ZIREV_GetString(element, attr);
    return raw ? std::string(raw) : std::string();
}

// The number a text holds as a whole (blanks around it and a leading '+' allowed); none for other texts.
std::optional<double> NumberOf(std::string_view s) {
    if (!IsNumberText(s))
        return std::nullopt;
    // from_chars accepts neither leading blanks nor a '+', so they must go before the conversion.
    // It also ignores the locale: the decimal sign is always a point.
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '+'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    double value = 0.0;
    std::from_chars(s.data(), s.data() + s.size(), value);
    return value;
}

// Items are parted by commas and the last one by "oder": {1, 2, 3} gives "1, 2 oder 3", {1, 2}
// gives "1 oder 2", and an empty list gives an empty text.
std::string Join(const std::vector<std::string> &items) {
    std::string text;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += i + 1 == items.size() ? " oder " : ", ";
        text += items[i];
    }
    return text;
}

std::string WithUnit(const std::string &text, const std::string &unit) {
    return unit.empty() ? text : text + " " + unit;
}

// Each end counts as inside unless it is marked open. A NaN fails both comparisons and so lies in
// no range, but infinity passes a range whose upper end is infinite and closed.
bool InRange(double v, const InputValues &r) {
    const bool lowOk = r.lowOpen ? v > r.low : v >= r.low;
    const bool highOk = r.highOpen ? v < r.high : v <= r.high;
    return lowOk && highOk;
}

// A value is valid when it equals a single code, lies in the range, or is valid for one of the
// alternatives, which are tried recursively. Codes are compared exactly, without a tolerance. For
// a Code row the range is not looked at, so such a row must list its codes.
bool IsValid(double v, const InputValues &r, InputKind kind) {
    if (std::any_of(r.codes.begin(), r.codes.end(), [v](double c) { return v == c; }))
        return true;
    // A set of codes without a range (Codes on a Number row) admits the codes only.
    const bool onlyCodes = !r.codes.empty() && !std::isfinite(r.low) && !std::isfinite(r.high);
    if (kind != InputKind::Code && !onlyCodes && InRange(v, r))
        return true;
    return std::any_of(r.alternatives.begin(), r.alternatives.end(),
                       [&](const InputValues &a) { return IsValid(v, a, kind); });
}

// The ranges of the values and their alternatives as texts, without the single values.
void RangeItems(const InputValues &r, const std::string &rowUnit, std::vector<std::string> &items) {
    // An alternative without a unit of its own takes the row's unit, not the unit of the value set
    // it was attached to.
    const std::string &unit = r.unit.empty() ? rowUnit : r.unit;
    const bool low = std::isfinite(r.low);
    const bool high = std::isfinite(r.high);
    const std::string lowText = NumberText(r.low);
    const std::string highText = NumberText(r.high);
    // An open end changes the wording: above 0 up to 100 in cm reads "größer als 0 bis 100 cm".
    // With neither end finite no item is written, as there is no bound to name.
    if (low && high)
        items.push_back(WithUnit((r.lowOpen ? "größer als " + lowText : lowText) + " bis " +
                                     (r.highOpen ? "unter " + highText : highText),
                                 unit));
    else if (low)
        items.push_back(WithUnit((r.lowOpen ? "größer als " : "mindestens ") + lowText, unit));
    else if (high)
        items.push_back(WithUnit((r.highOpen ? "kleiner als " : "höchstens ") + highText, unit));
    for (const InputValues &a : r.alternatives)
        RangeItems(a, rowUnit, items);
}

// Collects the single values, alternatives included, without a unit. It is kept apart from
// RangeItems so that the ranges of all alternatives come before the first single value.
void CodeItems(const InputValues &r, std::vector<std::string> &items) {
    for (double c : r.codes)
        items.push_back(NumberText(c));
    for (const InputValues &a : r.alternatives)
        CodeItems(a, items);
}

// How a note shows the default: "0 m", "1", or the row's own words.
std::string DefaultText(const InputRow &row) {
    // Reads row.absent without a test, so the caller must have made sure that the row has a
    // default; AbsentNotes skips rows without one.
    if (!row.absent->shown.empty())
        return row.absent->shown;
    return WithUnit(NumberText(row.absent->value), row.unit);
}

// The names of the elements from below root down to element, or none when element is not below root.
std::optional<std::vector<std::string>> NamesBelow(int root, int element) {
    std::vector<std::string> names;
    int e = element;
    // The walk goes upwards, hence each name is inserted at the front. The root's own name is left
    // out, and for element == root the list is empty, which is a valid result and not "none".
    for (; e > 0 && e != root; e = ZIREV_GetParentElement(e))
        names.insert(names.begin(), ElementName(e));
    if (e != root)
        return std::nullopt;
    return names;
}

// Joins the first count steps with single slashes; a count beyond the list takes all of them. The
// result has no leading, doubled or trailing slash, which PlaceOf relies on.
std::string JoinPath(const std::vector<std::string> &steps, size_t count) {
    std::string path;
    for (size_t i = 0; i < count && i < steps.size(); ++i)
        path += (i ? "/" : "") + steps[i];
    return path;
}

// The ancestor of element that many steps up (0 where the chain ends before).
int AncestorUp(int element, size_t steps) {
    int e = element;
    for (size_t i = 0; i < steps && e > 0; ++i)
        e = ZIREV_GetParentElement(e);
    return e;
}

// Fills in the parts a caller words itself. Chapter, element and message stay empty here; FaultAt
// and FaultAtPath add the first two, and the check adds the row's message.
InputFault Fault(std::string word, std::string value, std::string reason, std::string range, int handle) {
    InputFault f;
    f.word = std::move(word);
    f.value = std::move(value);
    f.reason = std::move(reason);
    f.range = std::move(range);
    f.handle = handle;
    return f;
}

// "a, b, c" of the words of a note.
std::string Words(const std::vector<std::string> &words) {
    std::string text;
    for (size_t i = 0; i < words.size(); ++i)
        text += (i ? ", " : "") + words[i];
    return text;
}

} // namespace

// Both ends belong to the range.
InputValues Between(double low, double high) {
    InputValues v;
    v.low = low;
    v.high = high;
    return v;
}

// The lower end is excluded and the upper one included: Above(0, 10) admits 10 but not 0.
// DeclareAbsent therefore makes such a row required, as 0 cannot stand for a missing value.
InputValues Above(double low, double high) {
    InputValues v = Between(low, high);
    v.lowOpen = true;
    return v;
}

// The infinite upper end makes RangeItems write "mindestens". Infinity itself would satisfy this
// range, which is why CheckTarget rejects non-finite numbers before it asks IsValid.
InputValues AtLeast(double low) {
    return Between(low, std::numeric_limits<double>::infinity());
}

// The range's ends are left untouched; IsValid takes codes without a finite end to mean that
// nothing but the codes is admitted.
InputValues Codes(std::vector<double> codes) {
    InputValues v;
    v.codes = std::move(codes);
    return v;
}

InputValues Texts(std::vector<std::string> texts) {
    InputValues v;
    v.texts = std::move(texts);
    return v;
}

// With no list of texts and no maximum length, the text check in CheckTarget has nothing to
// reject.
InputValues AnyText() {
    return {};
}

// The length is compared with std::string::size, so it counts bytes: a letter stored in two bytes
// uses up two of them.
InputValues TextUpTo(int maxLength) {
    InputValues v;
    v.maxLength = maxLength;
    return v;
}

// Makes rows below this place apply even when its element is missing: Targets then yields handle
// 0, and each attribute counts as left out.
InputPlace ReadAsEmpty(InputPlace place) {
    place.absent = AbsentElement::Empty;
    return place;
}

// Without a needed function the element must exist in every document. With one, it must exist
// where the function returns true for the root, and elsewhere the place reads as empty. An empty
// message is replaced by a standard one in MissingElement.
InputPlace MustExist(InputPlace place, std::string message, std::function<bool(int root)> needed) {
    place.absent = AbsentElement::Stop;
    place.missing = std::move(message);
    place.needed = std::move(needed);
    return place;
}

// Settles what a missing attribute means for a row that does not say so itself; explicit choices
// pass through unchanged. A row with a key becomes required, a text that may be empty stays empty,
// and a number for which 0 is valid takes 0. Everything else becomes required. Between(0, 10) thus
// defaults to 0 with a note of its own, while Between(1, 10) makes a missing value a fault.
InputRow DeclareAbsent(InputRow row) {
    if (row.required || row.absent)
        return row;
    const bool emptyText = row.kind == InputKind::Text &&
                           (row.values.texts.empty() || std::any_of(row.values.texts.begin(), row.values.texts.end(),
                                                                    [](const std::string &t) { return t.empty(); }));
    if (!row.key.empty())
        row.required = true;
    else if (emptyText)
        row.absent = InputDefault{0.0, AbsentNote::Chapter, {}};
    else if (row.kind != InputKind::Text && IsValid(0.0, row.values, row.kind))
        row.absent = InputDefault{0.0, AbsentNote::Each, {}};
    else
        row.required = true;
    return row;
}

// The key is tested first, so that row.when is called just for elements whose key matches. The
// element may be 0 when it is left out, so a when function must cope with that handle.
bool RowAppliesAt(const InputRow &row, int element, int root) {
    if (!row.key.empty() && !SameText(TextOf(element, row.key.c_str()), row.keyText))
        return false;
    if (row.when && !row.when(element))
        return false;
    return !row.whenRoot || row.whenRoot(root);
}

// Finds the root by climbing as many parents as the row's path has steps, so the element must be
// one that the path leads to. For any other element whenRoot would be asked about the wrong root.
bool RowApplies(const InputRow &row, int element) {
    return RowAppliesAt(row, element, AncestorUp(element, Steps(row.path).size()));
}

// Clears a default given earlier, for a row is either required or has a default. The other row
// builders clear the required flag likewise, so the last one applied decides.
InputRow Required(InputRow row) {
    row.required = true;
    row.absent.reset();
    return row;
}

// The note AbsentNote::Each gives every missing attribute its own line. Words in shown replace the
// number and unit in that line, but the value in use stays the number.
InputRow Default(InputRow row, double value, std::string shown) {
    row.required = false;
    row.absent = InputDefault{value, AbsentNote::Each, std::move(shown)};
    return row;
}

// Differs from Default in the note alone: missing attributes of one chapter with the same shown
// default are gathered into one line.
InputRow Summarised(InputRow row, double value, std::string shown) {
    row.required = false;
    row.absent = InputDefault{value, AbsentNote::Chapter, std::move(shown)};
    return row;
}

// A missing value raises neither a fault nor a note, yet AbsentValue still returns 0 for it. A
// value that is present is checked as on any other row.
InputRow Unused(InputRow row) {
    row.required = false;
    row.absent = InputDefault{0.0, AbsentNote::None, {}};
    return row;
}

// Adds single values to a set, for example a 0 meaning beside a range that starts above it. Added
// to a set without a finite range, they leave the codes as the sole valid numbers.
InputValues Also(InputValues values, std::vector<double> extra) {
    values.codes.insert(values.codes.end(), extra.begin(), extra.end());
    return values;
}

// The second set keeps its own open ends, codes and unit, and a value needs to satisfy just one of
// the two.
InputValues Or(InputValues first, InputValues second) {
    first.alternatives.push_back(std::move(second));
    return first;
}

InputValues InUnit(InputValues values, std::string unit) {
    values.unit = std::move(unit);
    return values;
}

// Ten significant digits hide binary rounding: 0.1 + 0.2 is shown as 0.3. The comparison with 0
// also catches -0, which printf would write as "-0".
std::string NumberText(double value) {
    if (value == 0.0)
        return "0"; // also for -0
    char text[40];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

// Words the valid values for a message, and gives an empty text where nothing is restricted, so
// that the formatters drop the parentheses.
std::string RangeText(const InputValues &r, InputKind kind, const std::string &unit) {
    if (kind == InputKind::Text) {
        std::vector<std::string> quoted;
        for (const std::string &t : r.texts)
            quoted.push_back("\"" + t + "\"");
        if (r.maxLength > 0)
            quoted.push_back("höchstens " + std::to_string(r.maxLength) + " Zeichen");
        return Join(quoted);
    }
    std::vector<std::string> items;
    // A Code row names no range, in step with IsValid, which ignores it for that kind.
    if (kind != InputKind::Code)
        RangeItems(r, unit, items);
    CodeItems(r, items);
    return Join(items);
}

// A fault without a word is taken to be a finished sentence in message. Otherwise the parts are
// joined: chapter "Last", word "q", value "-1 kN/m", reason "ist nicht vorgesehen" and range "0
// bis 10 kN/m" give "falsche Eingabe im Kapitel Last: q -1 kN/m ist nicht vorgesehen (0 bis 10
// kN/m)".
std::string FormatInputFault(const InputFault &f) {
    if (f.word.empty())
        return f.message;
    // A message of its own that names the chapter already ("falsche Eingabe im Kapitel Last: Feld") is not
    // followed by the chapter a second time.
    const bool chapterNamed = f.message.find("Kapitel ") != std::string::npos;
    std::string place = chapterNamed ? std::string() : "Kapitel " + f.chapter + ": ";
    if (!f.element.empty())
        place += f.element + ": ";
    std::string text = place + f.word + (f.value.empty() ? "" : " " + f.value) + " " + f.reason;
    if (!f.range.empty())
        text += " (" + f.range + ")";
    return f.message.empty() ? "falsche Eingabe im " + text : f.message + ": " + text;
}

std::string FormatInputNote(const InputFault &n) {
    // A note on a whole element the document leaves out.
    if (n.word.empty())
        return "Hinweis: Kapitel " + n.chapter + (n.element.empty() ? "" : ": " + n.element) + " " + n.reason;
    std::string text = "Hinweis: Kapitel " + n.chapter + ": ";
    if (!n.element.empty())
        text += n.element + ": ";
    text += n.word + (n.value.empty() ? "" : " " + n.value) + " " + n.reason;
    if (!n.range.empty())
        text += " (" + n.range + ")";
    return text;
}

// Check does not call MissingElement itself, so a table whose places must exist needs this rule in
// its list; its position there decides which fault is reported first.
InputRule MissingElementRule() {
    return [](const InputTable &table, int root) { return table.MissingElement(root); };
}

// Follows the path level by level and keeps every sibling of a matching name, in document order.
// An empty path gives the root, and a root of 0 gives no elements. Missing elements leave no trace
// here, unlike in Targets.
std::vector<int> ElementsAt(int root, const std::string &path) {
    std::vector<int> level;
    if (root > 0)
        level.push_back(root);
    for (const std::string &step : Steps(path)) {
        std::vector<int> next;
        for (int e : level)
            for (int c = ZIREV_FindFirstChild(e, step.c_str()); c > 0; c = ZIREV_FindNextChild(c, step.c_str()))
                next.push_back(c);
        level = std::move(next);
    }
    return level;
}

InputTable::InputTable(std::vector<InputPlace> places, std::vector<InputRow> rows, std::vector<InputRule> rules,
                       std::vector<InputNoteRule> noteRules)
    : m_places(std::move(places)), m_rows(std::move(rows)), m_rules(std::move(rules)),
      m_noteRules(std::move(noteRules)) {
    // After this loop each row is either required or has a default; the checks and the notes build
    // on that.
    for (InputRow &row : m_rows)
        row = DeclareAbsent(std::move(row));
}

// Finds the place whose path is the longest leading part of names, so an element without a place
// of its own is reported under its nearest declared ancestor. Between places of equal length the
// first one wins. steps receives the matched length, and the pointer refers into m_places.
const InputPlace *InputTable::LongestPlace(const std::vector<std::string> &names, size_t &steps) const {
    const InputPlace *best = nullptr;
    steps = 0;
    for (const InputPlace &p : m_places) {
        const std::vector<std::string> s = Steps(p.path);
        if (s.size() > names.size() || (best && s.size() <= steps))
            continue;
        if (std::equal(s.begin(), s.end(), names.begin())) {
            best = &p;
            steps = s.size();
        }
    }
    return best;
}

// Compares the paths as texts. Targets asks with a path rebuilt by JoinPath, so a place must be
// declared in that form, "a/b" without extra slashes, to be found.
const InputPlace *InputTable::PlaceOf(const std::string &path) const {
    for (const InputPlace &p : m_places)
        if (p.path == path)
            return &p;
    return nullptr;
}

// An element that no place declares does not read as empty, so rows below it are passed over when
// it is missing.
bool InputTable::ReadsAsEmpty(int root, const std::string &path) const {
    const InputPlace *p = PlaceOf(path);
    if (!p)
        return false;
    // A chapter that must exist only where a check is switched on reads as empty where it is not.
    return p->absent == AbsentElement::Empty || (p->absent == AbsentElement::Stop && p->needed && !p->needed(root));
}

// Like ElementsAt, but puts a 0 into the list where an element is missing and its place reads as
// empty. For "a/b" with two a, of which the second lacks b, the result is b of the first and 0. If
// a itself is missing, both a and a/b must read as empty for a 0 to reach the end.
std::vector<int> InputTable::Targets(int root, const std::string &path) const {
    const std::vector<std::string> steps = Steps(path);
    std::vector<int> level;
    if (root > 0)
        level.push_back(root);
    for (size_t i = 0; i < steps.size(); ++i) {
        std::vector<int> next;
        bool absent = false;
        for (int e : level) {
            int c = e > 0 ? ZIREV_FindFirstChild(e, steps[i].c_str()) : 0;
            if (c <= 0)
                absent = true;
            for (; c > 0; c = ZIREV_FindNextChild(c, steps[i].c_str()))
                next.push_back(c);
        }
        // One element stands for every parent that lacks it: the places that read as empty are single elements.
        if (absent && ReadsAsEmpty(root, JoinPath(steps, i + 1)))
            next.push_back(0);
        level = std::move(next);
    }
    return level;
}

// Follows the first child at each step and returns the path up to the step that fails. Rows at
// "a/b" and "a/c" both give "a" when a is missing, so AbsentNotes can tell of it once.
std::string InputTable::FirstMissing(int root, const std::string &path) const {
    const std::vector<std::string> steps = Steps(path);
    int e = root;
    for (size_t i = 0; i < steps.size(); ++i) {
        e = e > 0 ? ZIREV_FindFirstChild(e, steps[i].c_str()) : 0;
        if (e <= 0)
            return JoinPath(steps, i + 1);
    }
    return {};
}

// Reports the first place, in table order, that must exist and has no element at all; a single
// element anywhere along the path is enough. There is no element to point to, so the fault carries
// the root's handle.
std::optional<InputFault> InputTable::MissingElement(int root) const {
    for (const InputPlace &p : m_places) {
        if (p.absent != AbsentElement::Stop || (p.needed && !p.needed(root)))
            continue;
        if (!ElementsAt(root, p.path).empty())
            continue;
        InputFault f;
        f.chapter = p.chapter;
        f.element = p.element;
        f.handle = root;
        f.message = !p.missing.empty()
                        ? p.missing
                        : "Kapitel " + p.chapter + (p.element.empty() ? "" : ": " + p.element) + " fehlt";
        return f;
    }
    return std::nullopt;
}

// Sorts the defaults in use three ways: a line for each attribute, a line for each missing
// element, and a line for each chapter and shared default. The finished list holds them in that
// order, not in document order.
std::vector<InputFault> InputTable::AbsentNotes(int root) const {
    std::vector<InputFault> notes;
    struct Summary {
        std::string chapter;
        bool text = false;
        std::string shown;
        std::vector<std::string> words;
        int handle = 0;
    };
    std::vector<Summary> summaries;
    // The elements the document leaves out, each with the defaults of its rows in groups of the same value.
    struct Group {
        bool text = false;
        std::string shown;
        std::vector<std::string> words;
    };
    struct Left {
        std::string path;
        InputFault place;
        std::vector<Group> groups;
    };
    std::vector<Left> left;
    std::vector<std::pair<int, std::string>> said; // element and attribute, each said once
    for (const InputRow &row : m_rows) {
        if (!row.absent || row.absent->note == AbsentNote::None)
            continue;
        for (int element : Targets(root, row.path)) {
            // An attribute that is present is no matter for a note, whatever its type; judging its
            // content is left to CheckTarget.
            if (element > 0 && ZIREV_GetType(element, row.attr.c_str()) != ZIREV_TYPE_NONE)
                continue;
            if (!RowAppliesAt(row, element, root))
                continue;
            // A text default that has words of its own is shown like a number's default; otherwise
            // the note says that the text stays empty.
            const bool text = row.kind == InputKind::Text && row.absent->shown.empty();
            const std::string shown = text ? std::string() : DefaultText(row);
            if (element <= 0) {
                const std::string missing = FirstMissing(root, row.path);
                auto l = std::find_if(left.begin(), left.end(), [&](const Left &x) { return x.path == missing; });
                if (l == left.end()) {
                    left.push_back({missing, FaultAtPath(root, missing, "", "", "", ""), {}});
                    // push_back may move the vector's contents, so the iterator has to be taken
                    // anew before it is used.
                    l = left.end() - 1;
                }
                auto g = std::find_if(l->groups.begin(), l->groups.end(),
                                      [&](const Group &x) { return x.text == text && x.shown == shown; });
                if (g == l->groups.end()) {
                    l->groups.push_back({text, shown, {}});
                    g = l->groups.end() - 1;
                }
                if (std::find(g->words.begin(), g->words.end(), row.word) == g->words.end())
                    g->words.push_back(row.word);
                continue;
            }
            const std::pair<int, std::string> which{element, row.attr};
            // Several rows may describe the same attribute under different conditions; the first
            // one to get here provides the note.
            if (std::find(said.begin(), said.end(), which) != said.end())
                continue;
            said.push_back(which);
            InputFault place = FaultAt(root, element, row.word, "", "", "");
            if (row.absent->note == AbsentNote::Each) {
                place.reason = text ? "fehlt; bleibt leer" : "fehlt; es gilt " + shown;
                notes.push_back(std::move(place));
                continue;
            }
            auto s = std::find_if(summaries.begin(), summaries.end(), [&](const Summary &x) {
                // Chapter, kind and shown default must all agree. Two missing factors of one
                // chapter with default 1 share the line "fehlen; es gilt jeweils 1", while a third
                // with default 0 gets another.
                return x.chapter == place.chapter && x.text == text && x.shown == shown;
            });
            if (s == summaries.end()) {
                summaries.push_back({place.chapter, text, shown, {}, element});
                s = summaries.end() - 1;
            }
            // The same field missing in several elements is named once; the note keeps the handle
            // of the first of them.
            if (std::find(s->words.begin(), s->words.end(), row.word) == s->words.end())
                s->words.push_back(row.word);
        }
    }
    for (const Left &l : left) {
        InputFault note = l.place;
        // An empty word makes FormatInputNote choose its wording for a whole element.
        note.word.clear();
        // "fehlt; es gilt a 1; b, c jeweils 0 (aus); Text bleibt leer"
        std::string values, texts;
        for (const Group &g : l.groups) {
            const bool one = g.words.size() == 1;
            if (g.text)
                texts += "; " + Words(g.words) + (one ? " bleibt leer" : " bleiben leer");
            else
                values +=
                    (values.empty() ? "; es gilt " : "; ") + Words(g.words) + " " + (one ? "" : "jeweils ") + g.shown;
        }
        note.reason = "fehlt" + values + texts;
        notes.push_back(std::move(note));
    }
    for (const Summary &s : summaries) {
        InputFault note;
        note.chapter = s.chapter;
        note.handle = s.handle;
        note.word = Words(s.words);
        const bool one = s.words.size() == 1;
        note.reason = std::string(one ? "fehlt" : "fehlen") +
                      (s.text ? (one ? "; bleibt leer" : "; bleiben leer")
                              : std::string("; es gilt ") + (one ? "" : "jeweils ") + s.shown);
        notes.push_back(std::move(note));
    }
    return notes;
}

// Works for an element that exists below root; its path is rebuilt from the names of its
// ancestors. For an element that is left out, the caller has to use AbsentValueAt with the path.
std::optional<double> InputTable::AbsentValue(int root, int element, const std::string &attr) const {
    const std::optional<std::vector<std::string>> names = NamesBelow(root, element);
    if (!names)
        return std::nullopt;
    return AbsentValueAt(root, JoinPath(*names, names->size()), element, attr);
}

std::optional<double> InputTable::AbsentValueAt(int root, const std::string &path, int element,
                                                const std::string &attr) const {
    const std::vector<std::string> steps = Steps(path);
    // The first row that matches the path and the attribute and applies to the element decides, so
    // the order of the rows matters where several do. If that row is required, the result is none
    // and later rows are not asked.
    for (const InputRow &row : m_rows) {
        if (row.attr != attr || Steps(row.path) != steps)
            continue;
        if (!RowAppliesAt(row, element, root))
            continue;
        if (row.required || !row.absent)
            return std::nullopt;
        return row.absent->value;
    }
    return std::nullopt;
}

std::vector<InputFault> InputTable::Notes(int root) const {
    std::vector<InputFault> notes = AbsentNotes(root);
    // The rules receive the list gathered so far and add to it, so their notes follow those on
    // missing values.
    for (const InputNoteRule &rule : m_noteRules)
        rule(*this, root, notes);
    return notes;
}

// Names the place of an element for a message. When the climb does not end at root, the element's
// own name serves as the chapter, as no declared path can be matched.
InputFault InputTable::FaultAt(int root, int element, std::string word, std::string value, std::string reason,
                               std::string range) const {
    InputFault f = Fault(std::move(word), std::move(value), std::move(reason), std::move(range), element);

    // The chain of elements from the one below root down to the element.
    std::vector<int> chain;
    for (int e = element; e > 0 && e != root; e = ZIREV_GetParentElement(e))
        chain.insert(chain.begin(), e);
    if (element != root && (chain.empty() || ZIREV_GetParentElement(chain.front()) != root)) {
        f.chapter = ElementName(element);
        return f;
    }
    std::vector<std::string> names;
    for (int e : chain)
        names.push_back(ElementName(e));

    size_t bestSteps = 0;
    const InputPlace *best = LongestPlace(names, bestSteps);
    if (!best) {
        f.chapter = names.empty() ? ElementName(element) : names.front();
        f.element = names.size() > 1 ? names.back() : std::string();
        return f;
    }
    f.chapter = best->chapter;
    f.element = best->element;
    // numberStep picks the step of the path whose element is numbered. It must lie within the
    // matched place; since the match is never longer than the chain, the index is then valid for
    // both lists.
    if (best->numberStep >= 0 && static_cast<size_t>(best->numberStep) < bestSteps) {
        const int e = chain[static_cast<size_t>(best->numberStep)];
        const std::string &name = names[static_cast<size_t>(best->numberStep)];
        int number = 0;
        // Counts siblings of the same name from 1 up to the element. The third one gives 3 with
        // numberOffset 0 and 2 with numberOffset -1, and the number is appended to the element's
        // name.
        for (int s = ZIREV_FindFirstChild(ZIREV_GetParentElement(e), name.c_str()); s > 0;
             s = ZIREV_FindNextChild(s, name.c_str())) {
            ++number;
            if (s == e)
                break;
        }
        f.element += (f.element.empty() ? "" : " ") + std::to_string(number + best->numberOffset);
    }
    return f;
}

// The counterpart of FaultAt for an element that does not exist: the names come from the path
// alone, no number is added, and the handle is the root's.
InputFault InputTable::FaultAtPath(int root, const std::string &path, std::string word, std::string value,
                                   std::string reason, std::string range) const {
    InputFault f = Fault(std::move(word), std::move(value), std::move(reason), std::move(range), root);
    const std::vector<std::string> steps = Steps(path);
    size_t bestSteps = 0;
    const InputPlace *best = LongestPlace(steps, bestSteps);
    if (!best) {
        f.chapter = steps.empty() ? std::string() : steps.front();
        f.element = steps.size() > 1 ? steps.back() : std::string();
        return f;
    }
    f.chapter = best->chapter;
    f.element = best->element;
    return f;
}

std::optional<InputFault> InputTable::CheckRow(int root, int element, const InputRow &row) const {
    return CheckTarget(root, element, row);
}

std::optional<InputFault> InputTable::CheckTarget(int root, int element, const InputRow &row) const {
    // A row that does not apply sets no range, but a number that a reader could not hold is still
    // reported.
    if (!RowAppliesAt(row, element, root))
        return UnconvertibleValue(root, element, row);
    if (element <= 0) {
        // The element is left out: each attribute is.
        if (!row.required)
            return std::nullopt;
        InputFault f = FaultAtPath(root, row.path, row.word, "", "fehlt", RangeText(row.values, row.kind, row.unit));
        f.message = row.message;
        return f;
    }
    const int type = ZIREV_GetType(element, row.attr.c_str());
    const std::string range = RangeText(row.values, row.kind, row.unit);
    const auto fault = [&](std::string value, std::string reason) {
        InputFault f = FaultAt(root, element, row.word, std::move(value), std::move(reason), range);
        f.message = row.message;
        return f;
    };
    // This comes before any conversion, so that a missing attribute is told apart from one that
    // holds 0 or an empty text.
    if (type == ZIREV_TYPE_NONE)
        return row.required ? std::optional<InputFault>(fault("", "fehlt")) : std::nullopt;
    if (type == ZIREV_TYPE_BINDATA)
        return fault("(Binärdaten)", "ist kein Eingabewert");

    if (row.kind == InputKind::Text) {
        const std::string text = TextOf(element, row.attr.c_str());
        const auto &valid = row.values.texts;
        // The length is tested before the list, so a text that is too long is reported as such
        // even if it is not in the list either.
        if (row.values.maxLength > 0 && text.size() > static_cast<size_t>(row.values.maxLength))
            return fault("\"" + text + "\"", "ist zu lang");
        if (valid.empty() ||
            std::any_of(valid.begin(), valid.end(), [&](const std::string &t) { return SameText(t, text); }))
            return std::nullopt;
        return fault("\"" + text + "\"", "ist nicht vorgesehen");
    }

    double value = 0.0;
    // A number may also be stored as text; it must then be a number as a whole, so "12 cm" is a
    // fault and not 12.
    if (type == ZIREV_TYPE_STRING) {
        const std::string text = TextOf(element, row.attr.c_str());
        const std::optional<double> number = NumberOf(text);
        if (!number)
            return fault("\"" + text + "\"", "ist keine Zahl");
        value = *number;
    } else if (type == ZIREV_TYPE_INT) {
        value = ZIREV_GetInt(element, row.attr.c_str());
    } else {
        value = ZIREV_GetDouble(element, row.attr.c_str());
    }
    // This must precede IsValid, for infinity would pass a range without an upper bound.
    if (!std::isfinite(value))
        return fault(NumberText(value), "ist keine endliche Zahl");
    const std::string shown = WithUnit(NumberText(value), row.unit);
    // For kinds other than Number 2.0 passes and 2.5 does not; this is reported before the range
    // is looked at.
    if (row.kind != InputKind::Number && value != std::floor(value))
        return fault(shown, "ist keine ganze Zahl");

    bool valid = IsValid(value, row.values, row.kind);
    // Whole numbers are read as int: beyond its range no value is meant.
    if (row.kind != InputKind::Number && (value < INT_MIN || value > INT_MAX))
        valid = false;
    if (valid)
        return std::nullopt;
    return fault(shown, "ist nicht vorgesehen");
}

// Cuts towards zero, 2.9 to 2 and -2.9 to -2. Converting a double outside int's range is undefined
// in C++, so 3e9 is held at INT_MAX and NaN becomes 0 before the cast.
int TruncatedInt(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

// Looks at values that are present where their row does not apply. Texts that are no number and
// values stored as int pass without a fault.
std::optional<InputFault> InputTable::UnconvertibleValue(int root, int element, const InputRow &row) const {
    // A row of another property of a property list says nothing about this attribute.
    if (element <= 0 || row.kind == InputKind::Text ||
        (!row.key.empty() && !SameText(TextOf(element, row.key.c_str()), row.keyText)))
        return std::nullopt;
    const int type = ZIREV_GetType(element, row.attr.c_str());
    double value = 0.0;
    if (type == ZIREV_TYPE_STRING) {
        const std::optional<double> number = NumberOf(TextOf(element, row.attr.c_str()));
        if (!number)
            return std::nullopt;
        value = *number;
    } else if (type == ZIREV_TYPE_DOUBLE) {
        value = ZIREV_GetDouble(element, row.attr.c_str());
    } else {
        return std::nullopt;
    }
    // Where the value has no meaning it is not used, but a reader may still take it: it must be a number the reader
    // can hold, a whole number within int for a whole-number field.
    const bool finite = std::isfinite(value);
    // A fraction such as 2.5 passes here even for a whole-number field, since it fits into int
    // once cut; 3e9 does not and is a fault.
    if (finite && (row.kind == InputKind::Number || (value >= INT_MIN && value <= INT_MAX)))
        return std::nullopt;
    InputFault f =
        FaultAt(root, element, row.word, NumberText(value), finite ? "ist nicht vorgesehen" : "ist keine endliche Zahl",
                RangeText(row.values, row.kind, row.unit));
    f.message = row.message;
    return f;
}

// Returns the first fault only, going through the rows in table order and through each row's
// elements in turn. The rules run after every row has passed, so they can count on values that are
// valid where their rows apply.
std::optional<InputFault> InputTable::Check(int root) const {
    for (const InputRow &row : m_rows)
        for (int element : Targets(root, row.path))
            if (auto f = CheckTarget(root, element, row))
                return f;
    for (const InputRule &rule : m_rules)
        if (auto f = rule(*this, root))
            return f;
    return std::nullopt;
}

} // namespace plat
