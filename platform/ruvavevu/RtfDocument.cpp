#include "platform/ruvavevu/RtfDocument.h"

#include "platform/ruvavevu/Picture.h"
#include "platform/ruvavevu/RtfInclude.h"
#include "platform/ruvavevu/RtfText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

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

void RtfDocument::CloseTextGroups() {
    m_body.append(static_cast<size_t>(m_textGroups), '}');
    m_textGroups = 0;
}

void RtfDocument::LeaveTable() {
    FlushRow();
    m_tableHasData = false;
}

void RtfDocument::Paragraph(int style, std::string_view text) {
    LeaveTable();
    const TextContext context = style == 5 ? TextContext::Annotation : TextContext::Paragraph;
    m_paragraphStart = m_body.size();
    m_body += "\\pard\\plain";
    m_body += StyleProperties(style);
    m_body += ' ';
    m_body += ModuleTextToRtf(WithoutTrailingBlanks(text), context, m_textGroups);
    m_body += "\\par\n";
    m_paragraphEnd = m_body.size();
}

void RtfDocument::Write(std::string_view text) {
    LeaveTable();
    m_body += ModuleTextToRtf(WithoutTrailingBlanks(text), TextContext::Paragraph, m_textGroups);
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
    int groups = 0;
    std::string cell = ModuleTextToRtf(WithoutSurroundingBlanks(text), TextContext::Cell, groups);
    cell.append(static_cast<size_t>(groups), '}');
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
    std::vector<std::string> cells;
    cells.swap(m_cells);
    if (cells.empty())
        return;
    CloseTextGroups();
    std::vector<double> widths = m_columns;
    if (widths.empty())
        widths.assign(cells.size(), kTextWidthCm / static_cast<double>(cells.size()));
    cells.resize(std::max(cells.size(), widths.size()));
    const bool header = m_rowHeader;
    std::string row = "\\trowd\\trgaph28\\trleft-28";
    // Header rows repeat after a page break, are never split and stay with the row that follows them.
    if (header && !m_tableHasData)
        row += "\\trhdr";
    if (header)
        row += "\\trkeep";
    long edge = -28;
    for (double w : widths) {
        edge += Twips(w);
        if (header)
            row += "\\clbrdrb\\brdrs\\brdrw10";
        row += "\\clvertalt\\cellx" + std::to_string(edge);
    }
    row += '\n';
    for (const std::string &cell : cells) {
        row += "\\pard\\plain\\intbl\\qr\\f1\\fs20";
        if (header)
            row += "\\keepn\\b";
        row += ' ';
        row += cell;
        row += "\\cell\n";
    }
    row += "\\row\n";
    m_body += row;
    if (!header)
        m_tableHasData = true;
}

bool RtfDocument::Picture(const std::vector<uint8_t> &bytes, double widthCm, double heightCm) {
    const auto info = IdentifyPicture(bytes);
    if (!info)
        return false;
    LeaveTable();
    CloseTextGroups();
    // A caption written just before its picture stays on the picture's page.
    if (m_paragraphEnd == m_body.size() && m_paragraphStart < m_body.size())
        m_body.insert(m_paragraphStart + std::strlen("\\pard\\plain"), "\\keepn");
    m_body += "\\pard\\plain\\s0\\ql\\f1\\fs20 ";
    AppendPictureGroup(m_body, bytes, *info, widthCm, heightCm, kTextWidthCm);
    m_body += "\\par\n";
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
    m_body += "\\pard\\plain\\f" + std::to_string(defaultFont) + " ";
    m_body += IncludedBody(rtf, fontMap, colorMap, defaultFont);
    m_body += '\n';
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
    FlushRow();
    CloseTextGroups();
    return Pieces{Prolog(), m_body, "}\n"};
}

std::string RtfDocument::Render() {
    const Pieces p = Finish();
    std::string text;
    text.reserve(p.prolog.size() + p.body.size() + p.end.size());
    text.append(p.prolog).append(p.body).append(p.end);
    return text;
}

} // namespace ruv
