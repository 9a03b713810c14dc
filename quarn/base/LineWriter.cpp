/*
 * Turns filled template lines into paragraphs, table rows and header or footer brackets of the
 * report. WRILIN74 takes the output line, reads its "#Z" number and passes the text before it to
 * WRILIN75, which picks the writer by the KIND of the layout record; a line without "#Z" goes to
 * WRILIN as plain text. Paragraph and TableRow cut the shared line text RTFSTATUS.ZEILE into
 * column ranges and collect them in the pending text TABTEXT. RTF_SCHREIBRAUS then hands that text
 * on, so it must run after the last piece of each paragraph or cell.
 */
#include "quarn/base/LineWriter.h"

#include "quarn/base/Blocks.h"
#include "quarn/base/Utilities.h"
#include "quarn/base/FormatEdits.h"
#include "quarn/base/ReportBinding.h"
#include "quarn/base/ReportWriter.h"
#include "quarn/base/RtfPrimitives.h"
#include "quarn/base/SegmentCodes.h"
#include "quarn/base/TableLayout.h"
#include "quarn/base/TemplateReader.h"
#include "quarn/base/UserText.h"

#include <cctype>

namespace quarn {
namespace {

constexpr int kLineText = 512;
constexpr int kPiece = 255;
constexpr size_t kNote = 320; // characters of a footnote
constexpr int kPlainLine = 72;
constexpr int kMaxCells = 30;

// Gives a 1-based column, with 0 for "not found"; callers rely on this when they subtract 1 and
// test for a negative length.
int Find(std::string_view text, std::string_view what) {
    const size_t at = text.find(what);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

int TrimmedLength(std::string_view text) {
    return static_cast<int>(TrimRight(text).size());
}

// Columns first..last of the line text (1-based, blank beyond its end).
std::string Columns(int first, int last) {
    const std::string_view line = blk::RTFSTATUS.ZEILE.View();
    std::string out;
    for (int c = std::max(first, 1); c <= last; ++c)
        out += c <= static_cast<int>(line.size()) ? line[static_cast<size_t>(c - 1)] : ' ';
    return out;
}

[[noreturn]] void FaultyLine(std::string_view outputLine) {
    F_RTFSTOP(" Fehler in Wrilin74 in Zeile " + std::string(outputLine.substr(0, 40)));
}

// The "#Z" number from columns s on (1, 2 or 3 of them), blanks counting for nothing; 0 when it cannot be read.
int LineNumber(std::string_view line, int s, int digits) {
    int n = 0;
    bool any = false;
    for (int c = s; c < s + digits; ++c) {
        const char ch = c >= 1 && c <= static_cast<int>(line.size()) ? line[static_cast<size_t>(c - 1)] : ' ';
        // Blanks are skipped wherever they stand, so " 12" and "1 2" both give 12. Any other
        // non-digit makes the whole number 0, which WRILIN74 treats as a faulty line.
        if (ch == ' ')
            continue;
        if (!std::isdigit(static_cast<unsigned char>(ch)))
            return 0;
        n = n * 10 + (ch - '0');
        any = true;
    }
    return any ? n : 0;
}

// More cells in a row than columns in force (or none in force).
[[noreturn]] void TooManyCells(int n) {
    // With n = 12 and IANF = 345 the message ends in " 12    iAnf  345".
    const std::vector<FormatItem> items{EditI(3), Literal("    iAnf"), EditI(5)};
    F_RTFSTOP(Padded(" Fehler in SucheTabSpalten in Zeile " + FormatEdits(items, {n, blk::RTFSTATUS.IANF}), 72));
}

void ClearPending() {
    blk::RTFSTATUS.TABTEXT = "";
    blk::RTFSTATUS.NTABTEXT = 0;
}

// The 6-character word that starts a coloured part of a cell: bold for colour 6, else the colour.
std::string ColourWord(int code) {
    return Padded(code == 6 ? std::string("\\b ") : "\\cf" + std::to_string(code) + " ", 6);
}

// Running text: a number narrower than its field follows the blank before the field without the field's padding
// ("um maximal 15.0 %"). Fields with a footnote keep their columns, which place the footnote.
std::string WithoutNumberPadding(int n, int first, std::string text) {
    const TemplateLayout &rec = blk::TEXTZEILEN.LAYOUT(n);
    for (int j = 1; j <= rec.NFELD; ++j)
        if (!blk::RTFSTATUS.FUSSNOTE(j).IsBlank())
            return text;
    // Goes from the last field to the first, because erasing blanks shifts only the text to the
    // right of the field, and the columns of the fields still to come stay valid. Example: in "um
    // maximal   15.0 %" with the field in columns 12 to 17, at is 11 and the number starts at
    // index 13, so two blanks go. A field without a blank before it, or one that is all blank, is
    // left alone.
    for (int j = rec.NFELD; j >= 1; --j) {
        const TemplateField &f = rec.FELD(j);
        const long at = f.first - first;
        if ((f.type != 1 && f.type != 2) || at < 1 || at >= static_cast<long>(text.size()) ||
            text[static_cast<size_t>(at) - 1] != ' ')
            continue;
        const size_t start = static_cast<size_t>(at);
        const size_t end = std::min(text.size(), static_cast<size_t>(f.last - first) + 1);
        const size_t number = text.find_first_not_of(' ', start);
        if (number < end)
            text.erase(start, number - start);
    }
    return text;
}

void AppendColumns(int n, int first, int last, int mode) {
    if (last < first)
        return;
    const std::string text = mode == 0 ? WithoutNumberPadding(n, first, Columns(first, last)) : Columns(first, last);
    RTFWRITETABTEXT1(n, first, last, text, static_cast<int>(text.size()), mode);
}

// The blanks after the dash of an empty value up to the end of its "@" field: they tell the report library where
// in the number column the dash stands (the numbers of the field have their point there).
std::string DashPlace(int n, int first, int last) {
    const std::string text = Columns(first, last);
    const size_t dash = text.find('-');
    const TemplateLayout &rec = blk::TEXTZEILEN.LAYOUT(n);
    for (int j = 1; j <= rec.NFELD; ++j) {
        const TemplateField &f = rec.FELD(j);
        if (f.first < first || f.first > last || static_cast<size_t>(f.first - first) > dash)
            continue;
        // For a field in columns 10 to 17 of a cell starting at column 10, with the dash in column
        // 14, end is 8 and dash is 4, so three blanks are returned.
        const size_t end = static_cast<size_t>(std::min<int>(f.last, last) - first) + 1;
        if (end > dash + 1 && text.find_first_not_of(' ', dash + 1) >= end)
            return std::string(end - dash - 1, ' ');
    }
    return {};
}

// An empty range (last before first) still appends one blank, since RTFJUSTTEXT never returns an
// empty piece. This happens when a segment starts at the very beginning of a cell.
void AppendJustified(int n, int first, int last) {
    int length = 0;
    std::string piece = RTFJUSTTEXT(Columns(first, last), length);
    if (piece == "-") {
        piece += DashPlace(n, first, last);
        length = static_cast<int>(piece.size());
    }
    RTFWRITETABTEXT1(n, first, last, piece, length, 1);
}

void WriteCodes(int n, int k) {
    const TemplateSegment &seg = blk::TEXTZEILEN.LAYOUT(n).SEG(k);
    for (int m = 1; m <= seg.ncodes; ++m)
        RTF_WRITECODE(n, k, m);
}

void Paragraph(int n, int style) {
    const TemplateLayout &rec = blk::TEXTZEILEN.LAYOUT(n);
    // Without segments the whole text up to the "#V" column is one piece. With segments, the text
    // before the first one is written, then for each segment its codes followed by its own
    // columns.
    if (rec.NSEG == 0) {
        const int e = RTF_SUCHECE(n, 1);
        if (e > 0)
            AppendColumns(n, 1, e, 0);
    }
    for (int k = 1; k <= rec.NSEG; ++k) {
        const int a = rec.SEG(k).start;
        const int e = RTF_SUCHECE(n, k);
        if (k == 1 && a > 1)
            AppendColumns(n, 1, std::min(a - 1, kLineText), 0);
        WriteCodes(n, k);
        // A segment that starts at 999 or beyond writes its codes but no text.
        if (a < 999 && e - a + 1 > 0)
            AppendColumns(n, a, e, 0);
    }
    RTF_SCHREIBRAUS(1, style);
}

void TableRow(int n, int style, int length) {
    const TemplateLayout &rec = blk::TEXTZEILEN.LAYOUT(n);
    // A reference to the shared layout, not a copy: widths given by this row, and a column count
    // lowered by RTF_SUCHETABSPALTEN, stay in force for the rows that follow.
    TableLayout &layout = TableLayoutInForce();
    TableLayout given;
    for (int i = 2; i <= 30; ++i) {
        const int w = rec.ARG(i);
        if (w == 0)
            continue;
        ++given.columns;
        // Widths are stored in tenths and the sign chooses the alignment: 25 gives 2.5 with
        // alignment 11, -25 gives 2.5 with alignment 10. Zero arguments are skipped, and a row
        // without any width takes over the layout already in force.
        given.widths(given.columns) = std::abs(w) * 0.1;
        given.alignments(given.columns) = w > 0 ? 11 : 10;
    }
    if (given.columns > 0)
        layout = given;

    int starts[kMaxCells + 1] = {};
    // Must run before IR_TDEF, because it sets the final column count and blanks the separators in
    // the line text that the cells are cut from.
    RTF_SUCHETABSPALTEN(n, layout.columns, length, starts);
    IR_TDEF(layout.columns, layout.widths.data.data());
    IR_TFRM(style);
    for (int i = 1; i <= layout.columns; ++i) {
        const int a = starts[i - 1];
        const int b = i < layout.columns ? starts[i] - 1 : length;
        F_RTFALIGN(layout.alignments(i));
        int previous = a;
        bool segmented = false;
        // Only segments that start inside this cell count. The text up to a segment is appended
        // before its codes, and the remainder after the last one follows the loop.
        for (int k = 1; k <= rec.NSEG; ++k) {
            const int s = rec.SEG(k).start;
            if (s < a || s > b)
                continue;
            segmented = true;
            AppendJustified(n, previous, s - 1);
            WriteCodes(n, k);
            previous = s;
        }
        AppendJustified(n, segmented ? previous : a, b);
        RTF_SCHREIBRAUS(2, style);
    }
    if (style > 10)
        RTF_NEWPARAGRAPH(1);
}

} // namespace

// Works in place by using up the blank before the number, so "  -.25" becomes " -0.25" with the
// same length, and column positions found earlier stay valid. Text such as "x-.5" stays as it is
// because there is no blank to use. The searches start at 1 and 2 so that the characters before
// the point exist.
void DRUZLKOR(std::string &text) {
    auto digit = [&](size_t i) { return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); };
    // Both patterns hold a point before a digit: only the places before each point need a look.
    for (size_t p = text.find('.', 1); p != std::string::npos; p = text.find('.', p + 1))
        if (text[p - 1] == ' ' && digit(p + 1))
            text[p - 1] = '0';
    for (size_t p = text.find('.', 2); p != std::string::npos; p = text.find('.', p + 1))
        if (text[p - 2] == ' ' && text[p - 1] == '-' && digit(p + 1)) {
            text[p - 2] = '-';
            text[p - 1] = '0';
        }
}

int WRILIN74(int lineFeeds, int, int) {
    // With the report off the whole texts are still dropped, while the output line keeps its
    // contents.
    if (ReportOff()) {
        ClearWholeTexts();
        return 0;
    }
    auto &output = blk::STEUERUNG.AUSGABEZEILE;
    const std::string line = output.Str();
    const int length = TrimmedLength(line);
    const int z = Find(line, "#Z");
    const int foundV = Find(line, "#V");
    const int s = z + 2;
    // Without "#V", v is the last column that can belong to the number. For "text#Z12", z is 5, s
    // is 7 and v is 8, so v - s = 1 asks for two digits and n becomes 12. A bare "#Z" at the end
    // gives v - s = -1, no digits and n = 0.
    const int v = foundV > 0 ? foundV : std::min(length, s + 3);
    if (length > 0 && z == 0) {
        WRILIN(lineFeeds);
    } else if (length > 0) {
        const int digits = v - s >= 2 ? 3 : (v - s == 1 ? 2 : (v - s == 0 ? 1 : 0));
        const int n = digits > 0 ? LineNumber(line, s, digits) : 0;
        // A faulty template line: a "#V" before the "#Z", or a number naming no line of the loaded block.
        if ((foundV > 0 && foundV < z) || n < 1 || n > std::min(blk::TEXTZEILEN.NZEILEN, kTemplateLines))
            FaultyLine(line);
        blk::RTFSTATUS.ZEILE = std::string_view(line).substr(0, static_cast<size_t>(z - 1));
        WRILIN75(lineFeeds, n, 1);
    }
    output = "";
    ClearWholeTexts();
    return 0;
}

int WRILIN(int lineFeeds) {
    if (ReportOff())
        return 0;
    const std::string line = blk::STEUERUNG.AUSGABEZEILE.Str();
    // At least 1, so a blank line passed in directly still produces a paragraph; WRILIN74 itself
    // does not send empty lines here.
    const int length = std::clamp(TrimmedLength(line), 1, kPlainLine);
    std::string text = line.substr(0, static_cast<size_t>(length));
    DRUZLKOR(text);
    IR_WRITE(text);
    RTF_NEWPARAGRAPH(lineFeeds);
    return 0;
}

int WRILIN75(int lineFeeds, int n, int source) {
    if (ReportOff())
        return 0;
    auto &st = blk::RTFSTATUS;
    if (source != 1)
        st.ZEILE = blk::STEUERUNG.AUSGABEZEILE.View();
    std::string line = st.ZEILE.Str();
    // The text ends before "#Z", else before "#VC", else at its last non-blank character. Only a
    // table row uses this length; a paragraph finds its own ends through RTF_SUCHECE.
    int length = Find(line, "#Z") - 1;
    if (length < 0)
        length = Find(line, "#VC") - 1;
    if (length < 0)
        length = TrimmedLength(line);
    DRUZLKOR(line);
    st.ZEILE = line;

    const TemplateLayout &rec = blk::TEXTZEILEN.LAYOUT(n);
    const int style = rec.ARG(1);
    st.NGRUPPEN = 0;
    // The bracket kinds (15, 31, 33, 41 and 43) write none of the line's text, and an unlisted
    // kind writes nothing but the paragraph ends below.
    switch (rec.KIND) {
    case 0:
    case 1:
    case 2:
    case 32:
    case 42:
        Paragraph(n, style);
        break;
    case 11:
    case 12:
    case 13:
    case 14:
        TableRow(n, style, length);
        break;
    case 15:
        F_RTFENDTABLE();
        break;
    case 31:
        F_RTFBEGINFOOTER();
        break;
    case 33:
        F_RTFENDFOOTER();
        break;
    case 41:
        F_RTFBEGINHEADER();
        break;
    case 43:
        F_RTFENDHEADER();
        break;
    default:
        break;
    }
    // The line itself counts as the first paragraph end, so lineFeeds = 2 asks for one more here.
    RTF_NEWPARAGRAPH(lineFeeds - 1);
    st.ZEILE = "";
    return 0;
}

int RTF_SUCHETABSPALTEN(int n, int &columns, int length, int *starts) {
    auto &st = blk::RTFSTATUS;
    const char separator = ((st.LESESCHALTER | st.TRENNSCHALTER) & 1) != 0 ? '|' : '\\';
    int cells = 1;
    starts[0] = 1;
    for (int c = 1; c <= std::min(length, kLineText); ++c) {
        if (st.ZEILE(c) != separator || (c > 1 && st.ZEILE(c - 1) == '{'))
            continue;
        ++cells;
        if (cells > columns || cells > kMaxCells)
            TooManyCells(n);
        // A cell starts at its separator's own column, which is blanked next and later trimmed
        // away. "a|b|c" gives starts 1, 2 and 4, so the second cell covers columns 2 to 3.
        starts[cells - 1] = c;
        st.ZEILE(c) = ' ';
    }
    columns = cells;
    return 0;
}

// The smallest limit wins: with text up to column 40, "#V" in column 31 and the next segment
// starting at 21, the result is 20. The last segment has no successor and runs to the other two
// limits.
int RTF_SUCHECE(int n, int k) {
    const TemplateLayout &rec = blk::TEXTZEILEN.LAYOUT(n);
    int e = TrimmedLength(blk::RTFSTATUS.ZEILE.View());
    // A line without "#V" has no layout tail to stop before: its whole text counts.
    if (rec.IVCOL > 0)
        e = std::min(e, rec.IVCOL - 1);
    if (k >= 1 && k < rec.NSEG)
        e = std::min(e, rec.SEG(k + 1).start - 1);
    return e;
}

std::string RTFJUSTTEXT(std::string_view piece, int &length) {
    const size_t first = piece.find_first_not_of(' ');
    std::string text = first == std::string_view::npos ? std::string() : TrimRight(piece.substr(first));
    if (text.empty())
        text = " ";
    length = static_cast<int>(text.size());
    return text;
}

int RTFWRITETABTEXT1(int n, int first, int last, std::string_view text, int length, int mode) {
    if (length <= 0)
        return 0;
    const int m = std::min(length, kPiece);
    const std::string piece = Padded(text, m);
    TemplateLayout &rec = blk::TEXTZEILEN.LAYOUT(n);
    struct Split {
        int position;
        int field;
    };
    struct Colour {
        int start;
        int code;
    };
    std::vector<Split> splits;
    std::vector<Colour> colours;
    for (int j = 1; j <= rec.NFELD; ++j) {
        TemplateField &f = rec.FELD(j);
        if (f.first < first || f.first > last)
            continue;
        // A note is placed by the width of the column range, not by the length of the text. For a
        // cell in columns 10 to 20 with the trimmed text "12.5", the position is 10: the first
        // part covers all 4 characters, the note follows and the part after it is empty. Two notes
        // in one range follow each other directly.
        if (!blk::RTFSTATUS.FUSSNOTE(j).IsBlank())
            splits.push_back({last - first, j});
        if (f.colour > 0) {
            colours.push_back({f.first - first + 1, f.colour});
            // The colour is used up here in either mode, so the next filling of this template line
            // starts without it; outside table cells it is dropped unwritten.
            f.colour = 0;
        }
    }
    const size_t parts = splits.size() + 1;
    for (size_t p = 0; p < parts; ++p) {
        const int from = std::max(p == 0 ? 1 : splits[p - 1].position, 1);
        const int to = std::min(p + 1 < parts ? splits[p].position - 1 : m, m);
        if (to >= from) {
            if (!splits.empty())
                F_RTFCOLOR(2);
            if (mode == 1)
                for (const Colour &c : colours)
                    if (c.start >= from) {
                        const std::string word = ColourWord(c.code);
                        RTFWRITETABTEXT(word, static_cast<int>(word.size()));
                    }
            RTFWRITETABTEXT(std::string_view(piece).substr(static_cast<size_t>(from - 1)), to - from + 1);
        }
        if (p + 1 < parts)
            RTF_WRITEFOOTNOTE(splits[p].field);
    }
    return 0;
}

int RTF_SCHREIBRAUS(int mode, int style) {
    auto &st = blk::RTFSTATUS;
    // Ends only because F_RTFEINSCHUB(2) has to lower NGRUPPEN; a change there that leaves the
    // count alone would loop forever.
    while (st.NGRUPPEN > 0)
        F_RTFEINSCHUB(2);
    st.NGRUPPEN = 0;
    if (mode == 1) {
        // Style 103 puts " \keepend" into the pending text and goes on as style 3.
        if (style >= 100) {
            RTFWRITETABTEXT(" \\keepend", 9);
            style -= 100;
        }
        if (st.NTABTEXT > 0)
            IR_ABSC(style, PendingText());
        ClearPending();
    } else if (mode == 2) {
        // Unlike a paragraph, a cell is handed on without a check for pending text, so each column
        // of the row gets its cell.
        IR_TT(PendingText());
        ClearPending();
    }
    return 0;
}

int RTF_WRITEFOOTNOTE(int j) {
    if (ReportOff() || j < 1 || j > 30)
        return 0;
    auto &slot = blk::RTFSTATUS.FUSSNOTE(j);
    // Up to 320 characters: a failed check's values stand at the end of its note, and the rich text collected for
    // a line keeps room for the line's pieces and more than one note.
    // Room is kept for the rest of the line (one piece) and the note's control words.
    const int room = static_cast<int>(blk::RTFSTATUS.TABTEXT.chars.size()) - blk::RTFSTATUS.NTABTEXT - kPiece - 105;
    // With room for 200 characters the note is cut to 200; with less than 99 it still gets 99.
    const size_t length = std::min(kNote, static_cast<size_t>(std::max(room, 99)));
    const std::string note = slot.Trimmed().substr(0, std::min(slot.Trimmed().size(), length));
    if (!note.empty()) {
        const std::string text = TrimRight(" " + note);
        if (!text.empty()) {
            F_RTFBEGINFOOTNOTE();
            RTFWRITETABTEXT(text, static_cast<int>(text.size()));
            F_RTFENDFOOTNOTE();
        }
    }
    // Blanked so that the note is written once and does not reappear with the next line that uses
    // field j.
    slot = "";
    return 0;
}

} // namespace quarn
