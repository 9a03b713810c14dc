/*
 * Loads blocks of template lines from a string table and turns each into a layout record, a format
 * text and a list of edit items. LIESFORMAT drives this: LoadLine fetches and translates an entry,
 * ReadLayout parses the codes behind "#V" and passes on to ReadSegments, and Prepare converts the
 * "@" fields of the text part. The results stay in blk::TEXTZEILEN until the next block replaces
 * them. FormatTemplateLine then fills a line with values, so it needs the right block loaded
 * first. Columns count from 1 throughout, and 0 means not found.
 */
#include "quarn/base/TemplateReader.h"

#include "platform/StringTable.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/HostEnvironment.h"
#include "quarn/base/Localisation.h"
#include "quarn/base/Utilities.h"
#include "quarn/base/ReportWriter.h"
#include "resources/StringTables.h"

#include <map>

namespace quarn {

namespace blk {
::quarn::TEXTZEILEN TEXTZEILEN;
} // namespace blk

namespace {

constexpr int kLineLength = 512;
constexpr int kOutputLength = 256;
constexpr int kMaxLoaded = 511;

// The map stores plain pointers and frees nothing: a registered table must outlive its entry.
std::map<int, const plat::StringTable *> &Tables() {
    static std::map<int, const plat::StringTable *> tables;
    return tables;
}

// A registered table takes precedence over the built-in one, which serves kModuleInstance alone.
// An unknown instance or an id of 0 or less yields an empty text.
std::string LoadTemplate(int id) {
    const int instance = blk::RTFSTATUS.HINSTANCE;
    const plat::StringTable *table = nullptr;
    if (const auto it = Tables().find(instance); it != Tables().end())
        table = it->second;
    else if (instance == kModuleInstance)
        table = &res::QuarnStringTable();
    if (!table || id <= 0)
        return {};
    char buffer[kMaxLoaded + 1] = {};
    const int n = plat::LoadString(*table, static_cast<unsigned>(id), buffer, static_cast<int>(sizeof buffer));
    return std::string(buffer, static_cast<size_t>(std::max(n, 0)));
}

// One line of the block while it is being read: its text blank-padded to 512 columns and its length.
struct Line {
    std::string text;
    int length = 0;
    // Columns outside the text read as blank, so the parsers can look past the end of a line
    // without checking.
    char At(int column) const {
        return column >= 1 && column <= static_cast<int>(text.size()) ? text[static_cast<size_t>(column - 1)] : ' ';
    }
    // Column of the first occurrence of s, 0 when there is none.
    int Find(std::string_view s) const {
        const size_t at = text.find(s);
        return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
    }
    std::string Columns(int first, int last) const {
        if (last < first)
            return {};
        std::string out;
        for (int c = first; c <= last; ++c)
            out += At(c);
        return out;
    }
};

Line MakeLine(std::string_view text, int length) {
    return {Padded(text, std::max(kLineLength, static_cast<int>(text.size()))), length};
}

// The 3 columns from column first as an integer; blanks count for nothing, an all-blank field is 0.
bool ReadInteger3(const Line &line, int first, int &value) {
    // Blanks are dropped wherever they stand: "- 5" gives -5 and "1 2" gives 12. A sign without
    // digits is an error.
    std::string digits;
    for (int c = first; c < first + 3; ++c)
        if (line.At(c) != ' ')
            digits += line.At(c);
    if (digits.empty()) {
        value = 0;
        return true;
    }
    size_t i = digits[0] == '-' || digits[0] == '+' ? 1 : 0;
    if (i == digits.size())
        return false;
    int v = 0;
    for (; i < digits.size(); ++i) {
        if (digits[i] < '0' || digits[i] > '9')
            return false;
        v = v * 10 + (digits[i] - '0');
    }
    value = digits[0] == '-' ? -v : v;
    return true;
}

// Tells whether a letter lies anywhere in the three columns, which shows that the next segment or
// code begins where a number could have stood.
bool FieldHolds(const Line &line, int first, std::string_view letters) {
    for (int c = first; c < first + 3; ++c)
        if (letters.find(line.At(c)) != std::string_view::npos)
            return true;
    return false;
}

// Text end: the column after the "#Z" number, else the column before "#V", else the line's length.
int TextEnd(const Line &line) {
    // With "#V" at column 21 the text ends at 20. With neither mark Find returns 0, e becomes -1
    // and the line's length is used.
    const int z = line.Find("#Z");
    int e = z > 0 ? z + 4 : line.Find("#V") - 1;
    if (e < 1)
        e = line.length;
    return e;
}

struct Field {
    int first = 0;
    int last = 0;
    char letter = 'A';
    bool operator==(const Field &) const = default;
};

// The "@" fields between column 1 and last (at most 30; further "@" stay literal text).
std::vector<Field> ScanFields(const Line &line, int last) {
    std::vector<Field> fields;
    int column = 1;
    while (column <= last && static_cast<int>(fields.size()) < kTemplateFields) {
        int a = 0;
        for (int c = column; c <= last && a == 0; ++c)
            if (line.At(c) == '@')
                a = c;
        if (a == 0)
            break;
        const char next = a + 1 <= last ? line.At(a + 1) : ' ';
        // An "@" followed by another character is a text field one column wide. "@FFF.FF" from
        // column 5 runs to column 11, because the point belongs to an F field.
        Field f{a, a, 'A'};
        if (next == 'I' || next == 'F' || next == 'A') {
            f.letter = next;
            f.last = SUCHE_ANDERES_ZEICHEN(line.text, next, a + 1, last) - 1;
        }
        fields.push_back(f);
        column = f.last + 1;
    }
    return fields;
}

// The fields of the text part, by kind and width only.
std::vector<std::pair<char, int>> FieldShapes(const Line &line) {
    std::vector<std::pair<char, int>> shapes;
    const int e = TextEnd(line);
    for (const Field &f : ScanFields(line, std::min(e, static_cast<int>(TrimRight(line.text).size()))))
        shapes.emplace_back(f.letter, f.last - f.first + 1);
    return shapes;
}

// The layout tail: from "#Z", else from "#V", without trailing blanks.
std::string Tail(const Line &line) {
    int at = line.Find("#Z");
    if (at == 0)
        at = line.Find("#V");
    return at == 0 ? std::string() : TrimRight(std::string_view(line.text).substr(static_cast<size_t>(at - 1)));
}

// The entry as loaded, or its translation when that keeps the fields, the layout tail and the 256 columns of
// the output line.
Line LoadLine(int id) {
    const std::string entry = LoadTemplate(id);
    if (entry.empty())
        return MakeLine("", 0);
    // The appended blank counts in the length, so a last layout number that is one column short is
    // still read as a full three-column field.
    const Line loaded = MakeLine(entry + " ", static_cast<int>(entry.size()) + 1);
    // With the report off nothing is printed, so the translation is skipped.
    if (blk::KESTFLAGS.KEINERTF != 0)
        return loaded;
    std::string translation;
    const int m =
        ID_LOCTRANSLATEX("KEST Ausgabe", blk::RTFSTATUS.LOCFILE.Trimmed(), "rtf", TrimRight(entry), translation);
    const Line translated = MakeLine(translation.substr(0, static_cast<size_t>(std::max(m, 0))) + "  ", m);
    // Values are matched to fields by order and the layout codes steer the output, so a
    // translation may shift the fields but not change their kinds, widths, order or the codes.
    // Otherwise the loaded text is used.
    if (FieldShapes(translated) != FieldShapes(loaded) || Tail(translated) != Tail(loaded) ||
        TextEnd(translated) > kOutputLength)
        return loaded;
    return translated;
}

// A segment is "S" with a three-column start, followed by up to three codes: "C", a three-column
// number and up to three arguments of three columns. "S  5C 11  2 12" starts at 5 and holds code
// 11 with the arguments 2 and 12.
void ReadSegments(const Line &line, int k, int searchStart, TemplateLayout &rec) {
    const int firstId = blk::RTFSTATUS.IANF;
    if (line.length < searchStart)
        return;
    std::vector<int> starts;
    for (int c = searchStart; c <= line.length; ++c)
        if (line.At(c) == 'S')
            starts.push_back(c);
    // Stopping here, before anything is stored, keeps the index into rec.SEG within its limit.
    if (starts.size() > static_cast<size_t>(kTemplateSegments))
        F_RTFSTOP("zuviele Zellen in LIESFORMAT");
    rec.NSEG = static_cast<int16_t>(starts.size());
    for (size_t j = 0; j < starts.size(); ++j) {
        const int s = starts[j];
        // The last segment ends one column past the line, so that its final column is still
        // searched.
        const int end = j + 1 < starts.size() ? starts[j + 1] : line.length + 1;
        int codes = 0;
        for (int c = s + 1; c < end; ++c)
            codes += line.At(c) == 'C' ? 1 : 0;
        if (codes > 3)
            F_RTFSTOP("zuviele Codes in LIESFORMAT");
        TemplateSegment &seg = rec.SEG(static_cast<int>(j) + 1);
        seg.ncodes = static_cast<int16_t>(codes);
        int value = 0;
        if (!ReadInteger3(line, s + 1, value))
            F_RTFSTOP1("Fehler RTF_READ: Zellenanfang ", k, firstId);
        seg.start = static_cast<int16_t>(value);
        int search = s + 4;
        for (int m = 1; m <= codes && search <= line.length; ++m) {
            int c = search;
            while (c <= line.length && line.At(c) != 'C')
                ++c;
            if (c > line.length)
                break;
            SegmentCode &code = seg.codes(m);
            if (!ReadInteger3(line, c + 1, value))
                F_RTFSTOP1("Fehler RTF_READ: ZellenCode  ", k, firstId);
            code.code = static_cast<int16_t>(value);
            int field = c + 4;
            // The search resumes on the last column already read. A "C" inside the columns of the
            // next argument is therefore found as the start of the next code.
            search = field - 1;
            for (int a = 1; a <= 3; ++a) {
                // A letter inside the field means the arguments end early; those not given keep
                // the value from the record's reset.
                if (FieldHolds(line, field, "SC"))
                    break;
                if (!ReadInteger3(line, field, value))
                    F_RTFSTOP1("Fehler RTF_READ: ZellenCode  ", k, firstId);
                code.args(a) = static_cast<int16_t>(value);
                field += 3;
                search = field - 1;
            }
        }
    }
}

// Example: "#V 12  3  4S  1" gives kind 12, the arguments 3 and 4, and a segment starting at 1. A
// line without "#V" leaves the record as reset.
void ReadLayout(const Line &line, int k, TemplateLayout &rec) {
    const int p = line.Find("#V");
    if (p == 0)
        return;
    const int firstId = blk::RTFSTATUS.IANF;
    rec.IVCOL = static_cast<int16_t>(p);
    int value = 0;
    if (!ReadInteger3(line, p + 2, value))
        F_RTFSTOP1("Fehler RTF_READ: VerticalCode ", k, firstId);
    rec.KIND = static_cast<int16_t>(value);
    int column = p + 5;
    int args = 0;
    int searchStart = p;
    while (true) {
        // After 30 arguments no further number is read, and the search for segments starts again
        // from "#V".
        if (args == 30) {
            searchStart = p;
            break;
        }
        if (FieldHolds(line, column, "S")) {
            searchStart = column;
            while (line.At(searchStart) != 'S')
                ++searchStart;
            break;
        }
        // Fewer than three columns remain and they hold no "S", so the segment search that follows
        // finds nothing.
        if (column + 2 > line.length) {
            searchStart = column - 1;
            break;
        }
        if (!ReadInteger3(line, column, value))
            F_RTFSTOP1("Fehler RTF_READ: VerticalCode-Argumente", k, firstId);
        rec.ARG(++args) = static_cast<int16_t>(value);
        column += 3;
    }
    ReadSegments(line, k, searchStart, rec);
}

// For "@FFF.FF" the width is 7 and the point is the fifth column, which leaves 2 decimals.
int Decimals(const Line &line, const Field &f) {
    const int width = f.last - f.first + 1;
    for (int c = f.first; c <= f.last; ++c)
        if (line.At(c) == '.')
            return width - (c - f.first + 1);
    return width;
}

// Fills two forms of the same line: items, which FormatTemplateLine uses, and the format text made
// from them. Raw lines and empty lines leave items empty.
void Prepare(const Line &line, int k, TemplateLayout &rec, std::string &format, std::vector<FormatItem> &items) {
    items.clear();
    const bool raw = line.At(1) == '\x01';
    int e = TextEnd(line);
    if (!raw && e > kLineLength)
        F_RTFSTOP1("Fehler RTF_READ: Zeilenlänge ", k, blk::RTFSTATUS.IANF);
    const int lastNonBlank = static_cast<int>(TrimRight(line.text).size());
    std::vector<Field> fields;
    if (lastNonBlank > 0 && e >= 1)
        fields = ScanFields(line, std::min(lastNonBlank, e));
    rec.NFELD = static_cast<int16_t>(fields.size());
    for (size_t j = 0; j < fields.size(); ++j) {
        TemplateField &f = rec.FELD(static_cast<int>(j) + 1);
        f.first = static_cast<int16_t>(fields[j].first);
        f.last = static_cast<int16_t>(fields[j].last);
        f.type = fields[j].letter == 'I' ? 1 : (fields[j].letter == 'F' ? 2 : 3);
    }
    if (raw) {
        // With "#V" at column 30, columns 2 to 24 are copied as they stand. If the result is below
        // 1, the whole line is taken.
        int end = rec.IVCOL - 6;
        if (end < 1)
            end = line.length;
        format = Padded(line.Columns(2, end), kLineLength);
        return;
    }
    if (lastNonBlank == 0 || e < 1) {
        format = "()";
        return;
    }
    // previous is the last column already covered, so the gaps between fields become literals.
    // "Sum @FFF.FF m" gives the literal "Sum ", an F item of width 7 with 2 decimals, and the
    // literal " m".
    int previous = 0;
    for (const Field &f : fields) {
        if (f.first > previous + 1)
            items.push_back(Literal(line.Columns(previous + 1, f.first - 1)));
        const int width = f.last - f.first + 1;
        if (f.letter == 'I')
            items.push_back(EditI(width));
        else if (f.letter == 'F')
            items.push_back(EditF(width, Decimals(line, f)));
        else
            items.push_back(EditA(width));
        previous = f.last;
    }
    if (e > previous)
        items.push_back(Literal(line.Columns(previous + 1, e)));
    const std::string text = FormatText(items);
    // The last character is cut off and a closing bracket set in column 512, with blanks between.
    // A text that already has 512 characters or more is left whole.
    format = text.size() < kLineLength ? Padded(text.substr(0, text.size() - 1), kLineLength - 1) + ")" : text;
}

} // namespace

// Returns last + 1 when every column matches, so the caller's field end is the result minus 1 in
// either case.
int SUCHE_ANDERES_ZEICHEN(std::string_view text, char letter, int start, int last) {
    for (int c = start; c <= last; ++c) {
        const char ch = c >= 1 && c <= static_cast<int>(text.size()) ? text[static_cast<size_t>(c - 1)] : ' ';
        if (ch != letter && !(letter == 'F' && ch == '.'))
            return c;
    }
    return last + 1;
}

// A null table removes the entry; for kModuleInstance the built-in table then applies again.
void RegisterTemplateTable(int instance, const plat::StringTable *table) {
    if (table)
        Tables()[instance] = table;
    else
        Tables().erase(instance);
}

int LIESFORMAT(int firstId, int count) {
    auto &tz = blk::TEXTZEILEN;
    // Set before anything can stop the run, because the parsers' messages name this id;
    // FormatTemplateLine also derives its line ids from it.
    blk::RTFSTATUS.IANF = firstId;
    // Checked before any record is written, since the count indexes the fixed number of lines in
    // TEXTZEILEN.
    if (count > kTemplateLines)
        F_RTFSTOP1("Fehler RTF_READ: zuviel Zeilen", count, firstId);
    CALCRTF_NAMELOCFILE(0);
    // Footnotes and colours belong to the lines of one block: none carries over to a row of another chapter.
    blk::RTFSTATUS.FUSSNOTE.Fill(FixedText<512>());
    // Runs over every line of the storage and not just the first count, so colours from a longer
    // earlier block are cleared too.
    for (int k = 1; k <= kTemplateLines; ++k)
        for (int j = 1; j <= kTemplateFields; ++j)
            tz.LAYOUT(k).FELD(j).colour = 0;
    // A negative count loads nothing and is stored as 0.
    tz.NZEILEN = std::max(count, 0);

    std::vector<Line> lines;
    for (int k = 1; k <= count; ++k)
        lines.push_back(LoadLine(firstId + k - 1));
    for (int k = 1; k <= count; ++k) {
        TemplateLayout &rec = tz.LAYOUT(k);
        const auto colours = rec.FELD;
        // Clears what the previous block left, so a line without "#V" does not inherit old
        // arguments or segments.
        rec = TemplateLayout();
        for (int j = 1; j <= kTemplateFields; ++j)
            rec.FELD(j).colour = colours(j).colour;
        ReadLayout(lines[static_cast<size_t>(k - 1)], k, rec);
    }
    // Must follow ReadLayout: that loop resets the records, which would wipe the fields stored
    // here, and raw lines need IVCOL.
    for (int k = 1; k <= count; ++k)
        Prepare(lines[static_cast<size_t>(k - 1)], k, tz.LAYOUT(k), tz.FORMAT(k), tz.ITEMS(k));
    return 0;
}

void FormatTemplateLine(int k, std::span<const plat::FormatArg> values) {
    const auto &tz = blk::TEXTZEILEN;
    const std::string text = FormatEdits(tz.ITEMS(k), values, blk::RTFSTATUS.IANF + k - 1);
    blk::STEUERUNG.AUSGABEZEILE = text;
}

} // namespace quarn
