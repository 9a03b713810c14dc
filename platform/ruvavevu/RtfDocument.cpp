#include "platform/ruvavevu/RtfDocument.h"

#include "platform/FileReplace.h"
#include "platform/ruvavevu/Picture.h"
#include "platform/ruvavevu/RtfInclude.h"
#include "platform/ruvavevu/RtfMeasure.h"
#include "platform/ruvavevu/RtfText.h"
#include "platform/ruvavevu/RtfTokenizer.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace ruv {

namespace {

constexpr double kTwipsPerCm = 1440.0 / 2.54;
// A4 with 2.5 cm left and 2 cm right margin: 16.5 cm of text width.
constexpr long kPaperWidth = 11906;
constexpr long kPaperHeight = 16838;
constexpr long kMarginLeft = 1418;
constexpr long kMarginRight = 1134;
constexpr long kMarginBottom = 1134;
constexpr long kMarginTopPlain = 1134;
constexpr long kMarginTopHeader = 1701;
constexpr long kHeaderY = 567;
constexpr long kTextWidthTwips = kPaperWidth - kMarginLeft - kMarginRight;
constexpr int kMaxColumns = 64;
// Kept free at the foot of every page: footnotes and the rounding of a reader's line heights.
constexpr long kPageReserve = 180;
constexpr long kCellGap = 28;
// A footnote's line at the foot of a page: 10 points with the space a reader sets between footnotes.
constexpr long kFootnoteLine = 290;
// The 1-point paragraph that ends a table where its page ends and carries the page break.
constexpr char kTableBreak[] = "\\pard\\plain\\s0\\pagebb\\sb0\\sa0\\sl-20\\slmult0\\f1\\fs2 \\par\n";
// The same before a table that begins a page after another one (a table that ends and one that begins there, not
// one table going on): a line of at least one point.
constexpr char kBreakBeforeTable[] = "\\pard\\plain\\s0\\pagebb\\sb0\\sa0\\sl20\\slmult0\\f1\\fs2 \\par\n";
constexpr long kTableBreakHeight = 20;
// Space before a paragraph that follows a table, so that a caption does not stick to the table above it.
constexpr long kAfterTable = 240;
constexpr size_t kPardPlain = 11; // strlen("\\pard\\plain")

long Twips(double cm) {
    return std::lround(cm * kTwipsPerCm);
}

// Callers hand texts over at their full declared length: the blank padding is no content (and would push
// right-aligned cell text to the left).
std::string_view WithoutTrailingBlanks(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// A cell's alignment is its paragraph's: blanks around the cell text, also those after its leading control words
// ("\\b    7.25"), are layout of the fixed-column line it was cut from and would push a right-aligned number out
// of a narrow column.
std::string WithoutSurroundingBlanks(std::string_view text) {
    text = WithoutTrailingBlanks(text);
    std::string controls;
    size_t i = 0;
    for (;;) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        if (i + 1 >= text.size() || text[i] != '\\' || !std::isalpha(static_cast<unsigned char>(text[i + 1])))
            break;
        size_t j = i + 1;
        while (j < text.size() && std::isalpha(static_cast<unsigned char>(text[j])))
            ++j;
        if (j < text.size() && text[j] == '-')
            ++j;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])))
            ++j;
        controls.append(text.substr(i, j - i));
        i = j;
    }
    const std::string_view rest = text.substr(i);
    if (!controls.empty() && !rest.empty())
        controls += ' ';
    return controls + std::string(rest);
}

// The dash of an empty value in a right-aligned cell cut from a fixed-column line stands where the numbers of its
// field have their decimal point: the blanks after it were the digits after the point. Each such digit becomes
// two non-breaking blanks (a digit is as wide as two blanks), less one for half the point and half the dash.
std::string DashInItsColumn(std::string_view text, std::string cell) {
    const size_t digits = text.size() - WithoutTrailingBlanks(text).size();
    const bool lone =
        cell == "-" || (cell.size() > 2 && cell[0] == '\\' && cell.find(' ') == cell.size() - 2 && cell.back() == '-');
    const bool aligned = cell.find("\\ql") != std::string::npos || cell.find("\\qc") != std::string::npos ||
                         cell.find("\\qj") != std::string::npos;
    if (lone && !aligned)
        for (size_t i = 2; i < 2 * digits; ++i)
            cell += "\\~";
    return cell;
}

// Space before and after, font size in half points and weight of the paragraph styles.
struct StyleMetrics {
    long before;
    long after;
    int halfPoints;
    bool bold;
};

StyleMetrics MetricsOf(int style) {
    switch (style) {
    case 1:
        return {0, 60, 20, true};
    case 2:
        return {240, 120, 24, true};
    case 3:
        return {160, 60, 20, true};
    default:
        return {0, 60, 20, false};
    }
}

// Which bytes of a piece of RTF are its own text: outside control words and control symbols, and outside groups
// unless those count too.
std::vector<bool> OwnText(std::string_view text, bool inGroups) {
    std::vector<bool> own(text.size(), false);
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\' && i + 1 < text.size()) {
            size_t j = i + 1;
            if (std::isalpha(static_cast<unsigned char>(text[j]))) {
                while (j < text.size() && std::isalpha(static_cast<unsigned char>(text[j])))
                    ++j;
                if (j < text.size() && text[j] == '-')
                    ++j;
                while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])))
                    ++j;
                if (j < text.size() && text[j] == ' ')
                    ++j;
            } else {
                j = text[j] == '\'' ? std::min(j + 3, text.size()) : j + 1;
            }
            i = j - 1;
            continue;
        }
        if (c == '{' || c == '}') {
            depth += c == '{' ? 1 : -1;
            continue;
        }
        own[i] = inGroups || depth == 0;
    }
    return own;
}

// Running text set in a proportional font: a run of blanks between words shows as one blank (a wider gap is a tab
// the text writes itself). The blank that ends a control word is no text and stays.
std::string SingleBlanks(std::string_view text) {
    const std::vector<bool> own = OwnText(text, true);
    std::string out;
    bool blank = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (own[i]) {
            if (text[i] == ' ' && blank)
                continue;
            blank = text[i] == ' ';
        } else if (text[i] == '\\' && i + 1 < text.size() && !std::isalpha(static_cast<unsigned char>(text[i + 1]))) {
            blank = false; // a letter written as \'hh, a non-breaking blank
        }
        out += text[i];
    }
    return out;
}

// A value in a cell is never parted over two lines: a blank next to a word that holds a digit ("4.4 cm\xb2",
// "Feld 2", "Loch e2=") or before a single capital letter ("St\xfctze C") does not break (a run of blanks is one),
// so a cell breaks between plain words or after a comma only. Only the cell's own text counts: control words and groups
// (footnotes) stay as they are.
std::string ValuesUnbroken(std::string_view text) {
    const std::vector<bool> own = OwnText(text, false);
    // Whether the own word that ends before (or begins after) position i holds a digit.
    auto digitIn = [&](size_t i, int step) {
        for (long k = static_cast<long>(i); k >= 0 && k < static_cast<long>(text.size()); k += step) {
            const auto u = static_cast<size_t>(k);
            if (own[u] && (text[u] == ' ' || text[u] == ','))
                return false;
            if (own[u] && std::isdigit(static_cast<unsigned char>(text[u])))
                return true;
        }
        return false;
    };
    // Whether the own word that begins at position i is a single capital letter (the "C" of "Stütze C").
    auto letterAfter = [&](size_t i) {
        const auto ends = [&](size_t k) { return k >= text.size() || !own[k] || text[k] == ' ' || text[k] == ','; };
        return i < text.size() && own[i] && std::isupper(static_cast<unsigned char>(text[i])) && ends(i + 1);
    };
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (own[i] && text[i] == ' ' && i > 0) {
            size_t end = i;
            while (end + 1 < text.size() && own[end + 1] && text[end + 1] == ' ')
                ++end;
            if (digitIn(i - 1, -1) || digitIn(end + 1, 1) || letterAfter(end + 1)) {
                out += "\\~";
                i = end;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// The cell of a text that holds no RTF of its own but leading control words ("\\ql ", "\\b ") and otherwise only
// printable characters without backslashes and braces, built in one pass: the same text as the general conversion
// (surrounding blanks dropped, a lone dash in its column, values kept unbroken, runs of blanks as one, bytes above
// 127 as \\'hh). False when the text needs the general conversion.
bool PlainCell(std::string_view text, std::string &cell) {
    const std::string_view trimmed = WithoutTrailingBlanks(text);
    cell.clear();
    bool aligned = false;
    size_t i = 0;
    for (;;) {
        while (i < trimmed.size() && (trimmed[i] == ' ' || trimmed[i] == '\t'))
            ++i;
        if (i + 1 >= trimmed.size() || trimmed[i] != '\\' || !IsLetter(trimmed[i + 1]))
            break;
        size_t j = i + 1;
        while (j < trimmed.size() && IsLetter(trimmed[j]))
            ++j;
        const std::string_view word = trimmed.substr(i + 1, j - i - 1);
        if (j < trimmed.size() && trimmed[j] == '-')
            return false;
        while (j < trimmed.size() && IsDigit(trimmed[j]))
            ++j;
        // Words the conversion drops or adds to.
        if (word == "r" || word == "n" || word == "bin" || word == "footnote" || word == "pard")
            return false;
        aligned = aligned || word.starts_with("ql") || word.starts_with("qc") || word.starts_with("qj");
        cell.append(trimmed.substr(i, j - i));
        cell += ' ';
        i = j;
    }
    const std::string_view rest = trimmed.substr(i);
    if (rest == "-") {
        cell += '-';
        if (!aligned)
            for (size_t k = 2; k < 2 * (text.size() - trimmed.size()); ++k)
                cell += "\\~";
        return true;
    }
    for (const char c : rest)
        if ((c >= 0 && c < 0x20) || c == 0x7f || c == '\\' || c == '{' || c == '}')
            return false;
    // Whether the word that holds position k, read from k on in the direction of step, holds a digit.
    const auto digitIn = [&](size_t k, int step) {
        for (auto p = static_cast<long>(k); p >= 0 && p < static_cast<long>(rest.size()); p += step) {
            const char c = rest[static_cast<size_t>(p)];
            if (c == ' ' || c == ',')
                return false;
            if (c >= '0' && c <= '9')
                return true;
        }
        return false;
    };
    const auto capitalAlone = [&](size_t k) {
        return k < rest.size() && rest[k] >= 'A' && rest[k] <= 'Z' &&
               (k + 1 >= rest.size() || rest[k + 1] == ' ' || rest[k + 1] == ',');
    };
    cell.reserve(cell.size() + rest.size() + 8);
    for (size_t k = 0; k < rest.size(); ++k) {
        if (rest[k] != ' ') {
            const auto u = static_cast<unsigned char>(rest[k]);
            if (u < 0x80) {
                size_t end = k + 1; // the run of characters that stand as they are
                while (end < rest.size() && rest[end] != ' ' && static_cast<unsigned char>(rest[end]) < 0x80)
                    ++end;
                cell.append(rest.substr(k, end - k));
                k = end - 1;
            } else {
                static const char hex[] = "0123456789abcdef";
                cell += "\\'";
                cell += hex[u >> 4];
                cell += hex[u & 0x0F];
            }
            continue;
        }
        size_t end = k;
        while (end + 1 < rest.size() && rest[end + 1] == ' ')
            ++end;
        cell += digitIn(k - 1, -1) || digitIn(end + 1, 1) || capitalAlone(end + 1) ? "\\~" : " ";
        k = end;
    }
    return true;
}

// A cell of control words and blanks only ("\\ql ") shows nothing.
bool ShowsNothing(std::string_view cell) {
    for (size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] == '\\' && i + 1 < cell.size() && std::isalpha(static_cast<unsigned char>(cell[i + 1]))) {
            while (i + 1 < cell.size() && (std::isalnum(static_cast<unsigned char>(cell[i + 1])) || cell[i + 1] == '-'))
                ++i;
            continue;
        }
        if (cell[i] != ' ' && cell[i] != '{' && cell[i] != '}')
            return false;
    }
    return true;
}

// Height of the footnotes a cell carries: their texts, set at the foot of the page over its width.
long FootnotesHeight(const std::string &cell) {
    long h = 0;
    for (size_t at = cell.find("{\\footnote"); at != std::string::npos; at = cell.find("{\\footnote", at + 1)) {
        int depth = 0;
        size_t end = at;
        for (; end < cell.size(); ++end) {
            if (cell[end] == '\\') {
                ++end;
                continue;
            }
            if (cell[end] == '{')
                ++depth;
            else if (cell[end] == '}' && --depth == 0)
                break;
        }
        const size_t from = at + std::strlen("{\\footnote");
        const long text = RtfTextHeightTwips(std::string_view(cell).substr(from, std::min(end, cell.size()) - from),
                                             kTextWidthTwips, 20, false);
        const long line = LineHeightTwips(20);
        h += std::max(1L, (text + line / 2) / line) * kFootnoteLine;
    }
    return h;
}

const char *StyleProperties(int style) {
    switch (style) {
    case 1:
        return "\\s1\\ql\\sa60\\b\\f1\\fs20";
    case 2:
        return "\\s2\\ql\\sb240\\sa120\\keepn\\b\\f1\\fs24";
    case 3:
        return "\\s3\\ql\\sb160\\sa60\\keepn\\b\\i\\f1\\fs20";
    case 5:
        return "\\s5\\ql\\sa60\\f1\\fs20";
    default:
        return "\\s0\\ql\\sa60\\f1\\fs20";
    }
}

} // namespace

RtfDocument::RtfDocument(const Header &header, bool showHeader, int firstPage)
    : m_header(header), m_showHeader(showHeader && !header.empty()), m_firstPage(firstPage > 0 ? firstPage : 1) {
    // Reports of long beams run to megabytes: room reserved up front (address space only until written) spares
    // copying the body over and over as it grows.
    m_body.reserve(size_t{8} << 20);
    m_fonts = {"\\fswiss\\fcharset0 Arial;", "\\fswiss\\fcharset0 Arial;", "\\ftech\\fcharset2 Symbol;",
               "\\fmodern\\fcharset0 Courier New;", "\\froman\\fcharset0 Times New Roman;"};
    // Automatic, then the sixteen colours of the classic palette.
    m_colors = {"",
                "\\red0\\green0\\blue0",
                "\\red0\\green0\\blue255",
                "\\red0\\green255\\blue255",
                "\\red0\\green255\\blue0",
                "\\red255\\green0\\blue255",
                "\\red255\\green0\\blue0",
                "\\red255\\green255\\blue0",
                "\\red255\\green255\\blue255",
                "\\red0\\green0\\blue128",
                "\\red0\\green128\\blue128",
                "\\red0\\green128\\blue0",
                "\\red128\\green0\\blue128",
                "\\red128\\green0\\blue0",
                "\\red128\\green128\\blue0",
                "\\red128\\green128\\blue128",
                "\\red192\\green192\\blue192"};
}

RtfDocument::~RtfDocument() {
    if (m_spill)
        std::fclose(m_spill);
}

namespace {

// The body spills once it holds this much, and spills at least half of it.
constexpr size_t kSpillFrom = size_t{4} << 20;

} // namespace

std::FILE *UnnamedTemporary() {
    const char *folder = std::getenv("TMPDIR");
    std::string pattern = std::string(folder && *folder ? folder : "/tmp") + "/kest-report-XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    ::unlink(pattern.c_str());
    std::FILE *f = ::fdopen(fd, "w+b");
    if (!f)
        ::close(fd);
    return f;
}

// Writes the body's settled start to the temporary file: everything before the first paragraph that may still be
// moved to the next page, changed or taken out, and before the last paragraph (a picture after it changes it).
void RtfDocument::Spill() {
    if (m_spillBroken || m_body.size() < kSpillFrom)
        return;
    size_t settled = m_body.size();
    for (const Pending &p : m_pending)
        settled = std::min(settled, p.start);
    if (m_paragraphStart != std::string::npos)
        settled = std::min(settled, m_paragraphStart);
    if (m_kept.active)
        settled = std::min(settled, m_kept.start);
    if (m_tableRun.valid && m_tableRun.end == m_body.size())
        settled = std::min(settled, m_tableRun.start);
    if (settled < kSpillFrom / 2)
        return;
    if (!m_spill)
        m_spill = UnnamedTemporary();
    if (!m_spill || std::fwrite(m_body.data(), 1, settled, m_spill) != settled || std::fflush(m_spill) != 0) {
        // The body stays in memory from here on; what the file held before stays valid.
        m_spillBroken = true;
        if (m_spill && (::ftruncate(::fileno(m_spill), static_cast<off_t>(m_spilled)) != 0 ||
                        std::fseek(m_spill, static_cast<long>(m_spilled), SEEK_SET) != 0)) {
            // The file's length cannot be set back: its bytes after m_spilled are never read.
        }
        return;
    }
    m_spilled += settled;
    m_body.erase(0, settled);
    Shift(0, -static_cast<long>(settled));
}

void RtfDocument::CloseTextGroups() {
    m_body.append(static_cast<size_t>(m_textGroups), '}');
    m_textGroups = 0;
}

void RtfDocument::LeaveTable() {
    LayOutTable();
}

long RtfDocument::Usable() const {
    return kPaperHeight - (m_showHeader ? kMarginTopHeader : kMarginTopPlain) - kMarginBottom - kPageReserve;
}

// Moves the body positions held from the position on by the given number of bytes.
void RtfDocument::Shift(size_t from, long by) {
    auto shift = [from, by](size_t &at) {
        if (at != std::string::npos && at >= from)
            at = static_cast<size_t>(static_cast<long>(at) + by);
    };
    for (Pending &p : m_pending) {
        shift(p.start);
        shift(p.end);
    }
    shift(m_paragraphStart);
    shift(m_paragraphEnd);
    if (m_kept.active) {
        shift(m_kept.start);
        shift(m_kept.end);
    }
    if (m_tableRun.valid) {
        shift(m_tableRun.start);
        shift(m_tableRun.end);
    }
}

void RtfDocument::BreakBefore(size_t paragraphStart) {
    // A table gets the break of a paragraph before it, as an included document (its own first paragraph would drop
    // the break) does.
    if (m_body.compare(paragraphStart, 6, "\\trowd") == 0) {
        m_body.insert(paragraphStart, kBreakBeforeTable);
        Shift(paragraphStart, static_cast<long>(std::strlen(kBreakBeforeTable)));
        return;
    }
    const size_t text = m_body.find_first_not_of(" \r\n", m_body.find(' ', paragraphStart) + 1);
    if (text != std::string::npos && m_body.compare(text, 5, "\\pard") == 0) {
        m_body.insert(paragraphStart, kTableBreak);
        Shift(paragraphStart, static_cast<long>(std::strlen(kTableBreak)));
        return;
    }
    const size_t at = paragraphStart + kPardPlain;
    m_body.insert(at, "\\pagebb");
    Shift(at, static_cast<long>(std::strlen("\\pagebb")));
}

void RtfDocument::Remove(const Pending &paragraph) {
    const size_t start = paragraph.start, length = paragraph.end - paragraph.start;
    if (m_paragraphStart == start)
        m_paragraphStart = m_paragraphEnd = std::string::npos;
    m_body.erase(start, length);
    Shift(start + 1, -static_cast<long>(length));
}

long RtfDocument::FirstPart(const Pending &p) const {
    return p.height <= Usable() / 3 ? p.height : p.firstLines;
}

// The height of what must stand on one page with the titles (`above` high) before `from`: a block of lines of text
// (notes) whole when it takes no more than a quarter of a page with them, else its first two lines; the first lines
// of any other paragraph. Sets `whole` when a block of two lines or more is kept whole.
long RtfDocument::LeadOf(size_t from, size_t end, long above, bool &whole) const {
    whole = false;
    if (from >= end)
        return 0;
    long block = 0;
    size_t last = from;
    while (last < end && m_pending[last].note)
        block += m_pending[last++].height;
    if (last > from + 1 && above + block <= Usable() / 4) {
        whole = true;
        return block;
    }
    if (last > from + 1)
        return m_pending[from].height + m_pending[from + 1].height;
    return FirstPart(m_pending[from]);
}

// Places pending paragraphs [0, end) on the pages: a title goes to the next page when it does not fit there
// together with the first lines of what follows it, a short block of notes when it does not fit whole; a short
// paragraph that does not fit begins the next page.
void RtfDocument::PlacePending(size_t end) {
    for (size_t i = 0; i < end;) {
        size_t run = i;
        long group = 0;
        while (run < end && m_pending[run].keepNext)
            group += m_pending[run++].height;
        bool block = false;
        group += LeadOf(run, end, group, block);
        // A block under titles was measured with them.
        const bool kept = run > i || (block && (i == 0 || (!m_pending[i - 1].note && !m_pending[i - 1].keepNext)));
        const Pending &p = m_pending[i];
        if (m_used > 0 && m_used + (kept ? group : p.height) > Usable() && (kept || p.height <= Usable() / 3)) {
            if (run == i && p.blank) {
                // An empty paragraph that no longer fits would begin the next page with a gap: it is left out.
                Remove(p);
                ++i;
                continue;
            }
            BreakBefore(p.start);
            m_used = 0;
        }
        const size_t last = std::min(std::max(run, i + 1), end);
        for (; i < last; ++i)
            m_used += m_pending[i].height;
        if (m_used > Usable())
            m_used %= Usable(); // the reader splits it over pages
    }
    m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<long>(end));
}

// Where the run of titles at the end of the pending paragraphs begins; with captioned, the last paragraph (the
// caption of what follows, unless it is empty) belongs to the run.
// With notes, the lines of text under a title that end the pending paragraphs belong to the run too, with their
// title, as long as they take no more than a quarter of a page: they introduce what follows them.
size_t RtfDocument::TrailingChain(bool captioned, bool notes) const {
    size_t chain = m_pending.size();
    if (chain > 0 && ((captioned && !m_pending.back().blank) || m_pending.back().keepNext)) {
        --chain;
        while (chain > 0 && m_pending[chain - 1].keepNext)
            --chain;
    }
    if (notes) {
        size_t first = chain;
        long height = 0;
        for (size_t k = chain; k < m_pending.size(); ++k)
            height += m_pending[k].height;
        while (first > 0 && m_pending[first - 1].note)
            height += m_pending[--first].height;
        const size_t lastNote = first;
        while (first > 0 && m_pending[first - 1].keepNext)
            height += m_pending[--first].height;
        if (first < lastNote && height <= Usable() / 4)
            return first;
    }
    return chain;
}

bool RtfDocument::FollowsKeptTable() const {
    return m_kept.active && !m_pending.empty() && m_pending.front().keepNext && m_pending.front().start == m_kept.end;
}

// Places the paragraphs written so far before a block whose first part (the part that must not be parted from
// what stands before it) is firstPart high. Titles, the lines of text under them, and the caption of a captioned
// block go to the next page together with the block when they do not fit with its first part; true when the block
// itself must begin a page.
bool RtfDocument::Settle(long firstPart, bool captioned) {
    const size_t chain = TrailingChain(captioned, true);
    PlacePending(chain);
    long chainHeight = 0;
    for (const Pending &p : m_pending)
        chainHeight += p.height;
    bool breakBlock = false;
    // A table of one row that names the block under this title goes with it when the block begins the next page,
    // its own titles and all.
    if (FollowsKeptTable() && m_used + chainHeight + firstPart > Usable() &&
        m_kept.height + chainHeight + firstPart <= Usable()) {
        BreakBefore(m_kept.start);
        m_used = m_kept.height;
    }
    m_kept.active = false;
    if (m_used > 0 && m_used + chainHeight + firstPart > Usable()) {
        if (!m_pending.empty())
            BreakBefore(m_pending.front().start);
        else
            breakBlock = true;
        m_used = 0;
    }
    m_used += chainHeight;
    m_pending.clear();
    return breakBlock;
}

void RtfDocument::Paragraph(int style, std::string_view text) {
    LeaveTable();
    Spill();
    const StyleMetrics metrics = MetricsOf(style);
    const TextContext context = style == 5 ? TextContext::Annotation : TextContext::Paragraph;
    std::string rtf = ModuleTextToRtf(WithoutTrailingBlanks(text), context, m_textGroups);
    if (context == TextContext::Paragraph)
        rtf = SingleBlanks(rtf);
    const long before = m_afterTable ? std::max(metrics.before, kAfterTable) : metrics.before;
    m_paragraphAfterText = m_afterText && !m_afterTable;
    const long lines = RtfTextHeightTwips(rtf, kTextWidthTwips, metrics.halfPoints, metrics.bold);
    const bool blank = rtf.find_first_not_of(" \t") == std::string::npos;
    // A note: a short paragraph of text (at most three lines), which with others under a title introduces what
    // follows them.
    const bool note = !blank && (style == 0 || style == 1) && lines <= 3 * LineHeightTwips(metrics.halfPoints);
    // Only titles and notes may stand between a kept table and the block it names.
    if (!(style == 2 || style == 3 || note))
        m_kept.active = false;
    // What stands before this paragraph is settled, but for the titles over it and, before a line of text, the
    // lines under those titles.
    PlacePending(TrailingChain(false, note));
    m_paragraphStart = m_body.size();
    m_body += "\\pard\\plain";
    m_body += StyleProperties(style);
    if (m_afterTable && metrics.before < kAfterTable)
        m_body += "\\sb" + std::to_string(kAfterTable);
    m_body += ' ';
    m_body += rtf;
    m_body += "\\par\n";
    m_paragraphEnd = m_body.size();
    m_afterTable = false;
    m_afterText = !blank && style != 2 && style != 3;
    m_pending.push_back({m_paragraphStart, before + lines + metrics.after,
                         before + std::min(lines, 2 * LineHeightTwips(metrics.halfPoints)) + metrics.after,
                         style == 2 || style == 3, m_paragraphEnd, blank, note});
}

void RtfDocument::Write(std::string_view text) {
    LeaveTable();
    m_kept.active = false;
    const std::string rtf = ModuleTextToRtf(WithoutTrailingBlanks(text), TextContext::Paragraph, m_textGroups);
    // Text at the current position adds to the page only with the paragraphs it ends.
    if (rtf.find("\\par") != std::string::npos) {
        PlacePending(m_pending.size());
        m_used = (m_used + RtfTextHeightTwips(rtf, kTextWidthTwips, 20, false)) % Usable();
    }
    m_body += rtf;
}

void RtfDocument::DefineColumns(const std::vector<double> &widthsCm) {
    FlushRow();
    m_columns.clear();
    for (double w : widthsCm) {
        if (m_columns.size() == static_cast<size_t>(kMaxColumns))
            break;
        w = std::isfinite(w) ? std::fabs(w) : 0.0;
        m_columns.push_back(std::clamp(w, 0.1, kTextWidthCm * 2));
    }
}

void RtfDocument::StartRow(int frame) {
    FlushRow();
    m_rowOpen = true;
    m_rowHeader = frame == 1;
}

void RtfDocument::Cell(std::string_view text) {
    if (m_rowOpen && !m_columns.empty() && m_cells.size() >= m_columns.size())
        FlushRow(); // the row is full: this cell begins the next one
    if (!m_rowOpen) {
        m_rowOpen = true;
        m_rowHeader = false;
    }
    std::string cell;
    if (!PlainCell(text, cell)) {
        int groups = 0;
        cell = SingleBlanks(ModuleTextToRtf(ValuesUnbroken(DashInItsColumn(text, WithoutSurroundingBlanks(text))),
                                            TextContext::Cell, groups));
        cell.append(static_cast<size_t>(groups), '}');
    }
    m_cells.push_back(std::move(cell));
}

void RtfDocument::EndRow() {
    FlushRow();
}

void RtfDocument::EndTable() {
    LeaveTable();
}

void RtfDocument::FlushRow() {
    if (!m_rowOpen)
        return;
    m_rowOpen = false;
    Row row;
    row.cells.swap(m_cells);
    if (row.cells.empty())
        return;
    CloseTextGroups();
    row.widths = m_columns;
    if (row.widths.empty())
        row.widths.assign(row.cells.size(), kTextWidthCm / static_cast<double>(row.cells.size()));
    row.cells.resize(std::max(row.cells.size(), row.widths.size()));
    row.header = m_rowHeader;
    for (size_t i = 0; i < row.cells.size(); ++i) {
        const long width = i < row.widths.size() ? Twips(row.widths[i]) - 2 * kCellGap : kTextWidthTwips;
        long h = RtfTextHeightTwips(row.cells[i], width, 20, row.header);
        // Indices reach below the line.
        if (row.cells[i].find("\\sub") != std::string::npos || row.cells[i].find("\\super") != std::string::npos)
            h += 10;
        row.height = std::max(row.height, h);
        row.notes += FootnotesHeight(row.cells[i]);
    }
    if (row.header)
        row.height += 10; // the rule below
    m_rows.push_back(std::move(row));
}

void RtfDocument::AppendRowRtf(std::string &rtf, const Row &row, bool repeatedHeader) const {
    // No row is split over two pages; header rows stay with the row that follows them.
    rtf += "\\trowd\\trgaph28\\trleft-28";
    if (repeatedHeader)
        rtf += "\\trhdr";
    rtf += "\\trkeep";
    long edge = -kCellGap;
    for (double w : row.widths) {
        edge += Twips(w);
        if (row.header)
            rtf += "\\clbrdrb\\brdrs\\brdrw10";
        rtf += "\\clvertalt\\cellx";
        char number[24];
        const auto written = std::to_chars(number, number + sizeof number, edge);
        rtf.append(number, written.ptr);
    }
    rtf += '\n';
    for (const std::string &cell : row.cells) {
        rtf += "\\pard\\plain\\intbl\\qr\\f1\\fs20";
        if (row.header)
            rtf += "\\keepn\\b";
        rtf += ' ';
        rtf += cell;
        rtf += "\\cell\n";
    }
    rtf += "\\row\n";
}

void RtfDocument::NewPageInTable() {
    m_body += kTableBreak;
    m_used = kTableBreakHeight;
    ++m_pageBreaks;
}

// Writes the rows of the table that ended, page by page: where the next row does not fit, the table ends, the
// page breaks and the table goes on under its header rows again.
void RtfDocument::LayOutTable() {
    FlushRow();
    if (m_rows.empty())
        return;
    std::vector<Row> rows;
    rows.swap(m_rows);
    CloseTextGroups();

    // Height of the header run that starts at r and the (at most two) data rows after it.
    auto runWithTwoRows = [&rows](size_t r) {
        long h = 0;
        int data = 0;
        for (; r < rows.size() && data < 2; ++r) {
            if (!rows[r].header)
                ++data;
            else if (data > 0)
                break;
            h += rows[r].height + rows[r].notes;
        }
        return h;
    };
    // A data row that leaves more of its first cells empty than the row before it continues that row (the second
    // line of a trapezoid load, the second row of a span, a design point's second moment): the page does not
    // break between the two.
    const auto startsBlank = [&rows](size_t r) { return rows[r].cells.empty() || ShowsNothing(rows[r].cells.front()); };
    const auto leadingBlanks = [&rows](size_t r) {
        size_t n = 0;
        while (n < rows[r].cells.size() && ShowsNothing(rows[r].cells[n]))
            ++n;
        return n;
    };
    const auto continuedBy = [&rows, &leadingBlanks](size_t r) {
        return r > 0 && r < rows.size() && !rows[r].header && !rows[r - 1].header &&
               leadingBlanks(r) > leadingBlanks(r - 1);
    };
    long total = 0;
    for (const Row &row : rows)
        total += row.height + row.notes;
    // A short table stays whole.
    const size_t dataRows =
        static_cast<size_t>(std::count_if(rows.begin(), rows.end(), [](const Row &row) { return !row.header; }));
    const long first = dataRows <= 4 && total <= Usable() ? total : runWithTwoRows(0);
    // A table of one row keeps the titles that stand over it when it goes to the next page with what follows it.
    const bool kept = dataRows == 1 && total <= Usable() / 4;
    const size_t chain = TrailingChain(true, true);
    long chainHeight = 0;
    for (size_t i = chain; i < m_pending.size(); ++i)
        chainHeight += m_pending[i].height;
    // Measured from the end: placing what stands before the titles may take out an empty paragraph there.
    const size_t chainFromEnd = chain < m_pending.size() ? m_body.size() - m_pending[chain].start : 0;
    const bool newPage = Settle(first, true);
    if (newPage)
        NewPageInTable();
    const size_t tableStart = m_body.size();
    // A table right after another one on the same page belongs to their run: the run's start is its start.
    const bool inRun = !newPage && chainFromEnd == 0 && m_tableRun.valid && m_tableRun.end == tableStart;
    const size_t chainStart = inRun ? m_tableRun.start : tableStart - chainFromEnd;
    const long usedBefore = newPage ? 0 : inRun ? m_tableRun.usedBefore : m_used - chainHeight;
    const int pageBreaksBefore = m_pageBreaks;

    std::vector<size_t> header; // the header run that stands over the rows being written
    bool inHeader = false;
    bool leadingRun = true; // rows of the header run the table (as the reader sees it) begins with
    int rowsOnPage = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        const Row &row = rows[r];
        // A row's footnotes stand at the foot of its page: they take room from the rows as well.
        long need = row.height + row.notes;
        if (row.header && !inHeader) {
            header.clear();
            need = runWithTwoRows(r);
        }
        const bool lastButOne = !row.header && r + 2 == rows.size() && !rows[r + 1].header;
        // A row with the lines that continue it, and the last two rows, stay together: the page breaks only before
        // a row that continues none, and before it when its run and the table's last row do not fit.
        size_t end = r + 1;
        for (; continuedBy(end); ++end)
            need += rows[end].height + rows[end].notes;
        if (!row.header && end + 1 == rows.size() && !rows[end].header)
            need += rows[end].height + rows[end].notes;
        inHeader = row.header;
        if (row.header)
            header.push_back(r);
        bool keyed = false; // the row begins a page inside its group: it carries the group's key
        if (rowsOnPage > 0 && !continuedBy(r) && m_used + need > Usable()) {
            NewPageInTable();
            rowsOnPage = 0;
            leadingRun = true;
            if (!row.header) {
                for (size_t h : header) {
                    AppendRowRtf(m_body, rows[h], true);
                    m_used += rows[h].height;
                }
                leadingRun = false;
                keyed = startsBlank(r) && !row.cells.empty();
            }
        }
        if (!row.header)
            leadingRun = false;
        // Readers that break pages themselves keep the last two rows together too, and a row with the line that
        // continues it: those rows are built apart.
        const bool keepWithNext = lastButOne || continuedBy(r + 1);
        std::string apart;
        std::string &rtf = keepWithNext ? apart : m_body;
        if (keyed) {
            // The rows of a span or a support under one key ("1", "Stütze B") name it in their first row only; on
            // a new page the first row says again whose rows these are.
            Row named = row;
            for (size_t k = r; k-- > 0 && !rows[k].header;) {
                if (!startsBlank(k)) {
                    named.cells.front() = rows[k].cells.front();
                    break;
                }
            }
            AppendRowRtf(rtf, named, false);
        } else {
            AppendRowRtf(rtf, row, row.header && leadingRun);
        }
        if (keepWithNext) {
            for (size_t at = apart.find("\\intbl"); at != std::string::npos; at = apart.find("\\intbl", at + 1))
                apart.insert(at + std::strlen("\\intbl"), "\\keepn");
            m_body += apart;
        }
        m_used += row.height + row.notes;
        ++rowsOnPage;
    }
    m_afterTable = true;
    m_afterText = false;
    // The run of tables goes on only while it stands on one page.
    const bool onePage = m_pageBreaks == pageBreaksBefore && usedBefore > 0 && m_used > usedBefore;
    m_tableRun = {onePage, chainStart, m_body.size(), usedBefore};
    if (kept && onePage) {
        m_kept.active = true;
        m_kept.start = chainStart;
        m_kept.end = m_body.size();
        m_kept.height = m_used - usedBefore;
    }
}

bool RtfDocument::Picture(const std::vector<uint8_t> &bytes, double widthCm, double heightCm) {
    const auto info = IdentifyPicture(bytes);
    if (!info)
        return false;
    LeaveTable();
    CloseTextGroups();
    Spill();
    // A caption written just before its picture stays on the picture's page.
    if (m_paragraphEnd == m_body.size() && m_paragraphStart < m_body.size()) {
        // Under running text the caption keeps the space it has under a table: it names the picture, not the
        // text above it.
        std::string keep = "\\keepn";
        if (m_paragraphAfterText && !m_pending.empty() && m_pending.back().start == m_paragraphStart) {
            keep += "\\sb" + std::to_string(kAfterTable);
            m_pending.back().height += kAfterTable;
            m_pending.back().firstLines += kAfterTable;
        }
        m_body.insert(m_paragraphStart + kPardPlain, keep);
        m_paragraphEnd = m_body.size();
    }
    m_afterText = false;
    const size_t start = m_body.size();
    m_body += "\\pard\\plain\\s0\\ql\\f1\\fs20 ";
    const double shownCm = AppendPictureGroup(m_body, bytes, *info, widthCm, heightCm, kTextWidthCm);
    m_body += "\\par\n";
    // The picture's paragraph (no space before or after) is as tall as the picture.
    const long height = Twips(shownCm);
    if (Settle(height, true))
        BreakBefore(start);
    m_used += height;
    m_afterTable = false;
    return true;
}

int RtfDocument::FontNumber(const std::string &definition) {
    for (size_t i = 0; i < m_fonts.size(); ++i)
        if (m_fonts[i] == definition)
            return static_cast<int>(i);
    m_fonts.push_back(definition);
    return static_cast<int>(m_fonts.size() - 1);
}

int RtfDocument::ColorNumber(const std::string &definition) {
    if (definition.empty())
        return 0;
    for (size_t i = 1; i < m_colors.size(); ++i)
        if (m_colors[i] == definition)
            return static_cast<int>(i);
    m_colors.push_back(definition);
    return static_cast<int>(m_colors.size() - 1);
}

bool RtfDocument::Include(std::string_view rtf) {
    if (!LooksLikeRtf(rtf))
        return false;
    const IncludedTables tables = ReadIncludedTables(rtf);
    std::map<int, int> fontMap;
    for (const auto &[number, definition] : tables.fonts)
        fontMap[number] = FontNumber(definition.empty() ? std::string("\\fnil;") : definition);
    std::map<int, int> colorMap;
    for (size_t i = 0; i < tables.colors.size(); ++i)
        colorMap[static_cast<int>(i)] = ColorNumber(tables.colors[i]);
    const auto deff = fontMap.find(tables.defaultFont);
    const int defaultFont = deff == fontMap.end() ? 1 : deff->second;
    LeaveTable();
    CloseTextGroups();
    const std::string body = IncludedBody(rtf, fontMap, colorMap, defaultFont);
    // Paragraphs of another document bring their own spacing: a fifth more than their lines.
    const long height = RtfTextHeightTwips(body, kTextWidthTwips, 24, false) * 6 / 5;
    PlacePending(TrailingChain(false));
    const size_t start = m_body.size();
    m_body += "\\pard\\plain\\f" + std::to_string(defaultFont) + " ";
    m_body += body;
    m_body += '\n';
    m_pending.push_back({start, height, std::min(height, 2 * LineHeightTwips(24)), false, m_body.size(), false});
    m_afterTable = false;
    m_afterText = true; // another document's text
    return true;
}

std::string RtfDocument::HeaderGroup() const {
    std::string g = "{\\header\\pard\\plain\\ql\\f1\\fs16\\tqr\\tx" + std::to_string(kTextWidthTwips) + " ";
    if (!m_header.name.empty())
        g += "{\\b " + EscapePlainText(m_header.name) + "}";
    if (!m_header.version.empty())
        g += "  " + EscapePlainText(m_header.version);
    g += "\\tab Seite {\\field{\\*\\fldinst { PAGE }}{\\fldrslt {" + std::to_string(m_firstPage) + "}}}\\par\n";
    const std::string rule = "\\brdrb\\brdrs\\brdrw10\\brsp20";
    const bool hasFree = !m_header.freeText.empty();
    g += "\\pard\\plain\\ql\\f1\\fs16" + (hasFree ? std::string() : rule) + " " + EscapePlainText(m_header.title) +
         "\\par\n";
    if (hasFree)
        g += "\\pard\\plain\\ql\\f1\\fs16" + rule + " " + EscapePlainText(m_header.freeText) + "\\par\n";
    g += "}\n";
    return g;
}

std::string RtfDocument::Prolog() const {
    std::string p = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031\\deflangfe1031\n{\\fonttbl";
    for (size_t i = 0; i < m_fonts.size(); ++i) {
        // A blank keeps a name that starts with a digit ("3 of 9;") out of the font number.
        const bool word = !m_fonts[i].empty() && m_fonts[i][0] == '\\';
        p += "{\\f" + std::to_string(i) + (word ? "" : " ") + m_fonts[i] + "}";
    }
    p += "}\n{\\colortbl";
    for (const std::string &c : m_colors)
        p += c + ";";
    p += "}\n{\\stylesheet"
         "{\\s0\\ql\\sa60\\f1\\fs20\\snext0 Normal;}"
         "{\\s1\\ql\\sa60\\b\\f1\\fs20\\sbasedon0\\snext1 Fett;}"
         "{\\s2\\ql\\sb240\\sa120\\keepn\\b\\f1\\fs24\\sbasedon0\\snext0 Kapitel;}"
         "{\\s3\\ql\\sb160\\sa60\\keepn\\b\\i\\f1\\fs20\\sbasedon0\\snext0 Unterkapitel;}"
         "{\\s5\\ql\\sa60\\f1\\fs20\\sbasedon0\\snext5 Anmerkung;}"
         "{\\*\\cs16\\additive\\super Fu\\'dfnotenzeichen;}}\n";
    p += "{\\info{\\title " + EscapePlainText(m_header.title) + "}{\\subject " +
         EscapePlainText(m_header.name + (m_header.version.empty() ? "" : " " + m_header.version)) + "}}\n";
    const long marginTop = m_showHeader ? kMarginTopHeader : kMarginTopPlain;
    p += "\\paperw" + std::to_string(kPaperWidth) + "\\paperh" + std::to_string(kPaperHeight) + "\\margl" +
         std::to_string(kMarginLeft) + "\\margr" + std::to_string(kMarginRight) + "\\margt" +
         std::to_string(marginTop) + "\\margb" + std::to_string(kMarginBottom) +
         "\\deftab709\\widowctrl\\ftnbj\\ftnnar\\viewkind1\n";
    p += "\\sectd\\pgwsxn" + std::to_string(kPaperWidth) + "\\pghsxn" + std::to_string(kPaperHeight) + "\\marglsxn" +
         std::to_string(kMarginLeft) + "\\margrsxn" + std::to_string(kMarginRight) + "\\margtsxn" +
         std::to_string(marginTop) + "\\margbsxn" + std::to_string(kMarginBottom) + "\\headery" +
         std::to_string(kHeaderY) + "\\pgnstarts" + std::to_string(m_firstPage) + "\\pgnrestart\\pgndec\n";
    if (m_showHeader)
        p += HeaderGroup();
    return p;
}

RtfDocument::Pieces RtfDocument::Finish() {
    LeaveTable();
    PlacePending(m_pending.size());
    CloseTextGroups();
    return Pieces{Prolog(), m_spilled > 0 ? ::fileno(m_spill) : -1, m_spilled, m_body, "}\n"};
}

std::optional<std::string> RtfDocument::Render() {
    const Pieces p = Finish();
    std::string text;
    text.reserve(p.prolog.size() + static_cast<size_t>(p.spilledSize) + p.body.size() + p.end.size());
    text.append(p.prolog);
    text.resize(text.size() + static_cast<size_t>(p.spilledSize));
    if (p.spilledSize > 0 && !plat::ReadStart(p.spilled, p.spilledSize, text.data() + p.prolog.size()))
        return std::nullopt;
    text.append(p.body).append(p.end);
    return text;
}

} // namespace ruv
