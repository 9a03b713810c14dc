#pragma once
// Checks of a report's tables as a reader sees them: the RTF says which rows a table has, the PDF's text (from
// pdftotext -layout) where they landed. A page never begins with a bare data row (the header stands over the rows
// of every page; a table without header rows may begin a page whole), never holds a single row under a header at
// its top, never goes on with the rows of a group without naming it, no value is set over two lines and no table
// is wider than the text.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace reportpages {

// The text of an RTF cell as pdftotext writes it: control words dropped (a tab as a blank), \'hh as UTF-8 (Latin-1
// here), runs of blanks as one.
inline std::string CellText(const std::string &rtf) {
    std::string out;
    for (size_t i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{' || c == '}' || c == '\n' || c == '\r')
            continue;
        if (c == '\\' && i + 1 < rtf.size()) {
            const char n = rtf[i + 1];
            if (n == '\'' && i + 3 < rtf.size()) {
                const auto b = static_cast<unsigned char>(std::stoi(rtf.substr(i + 2, 2), nullptr, 16));
                if (b < 0x80) {
                    out += static_cast<char>(b);
                } else {
                    out += static_cast<char>(0xC0 | (b >> 6));
                    out += static_cast<char>(0x80 | (b & 0x3F));
                }
                i += 3;
                continue;
            }
            if (!std::isalpha(static_cast<unsigned char>(n))) {
                if (n == '\\' || n == '{' || n == '}')
                    out += n;
                else if (n == '~' && !out.empty() && out.back() != ' ')
                    out += ' ';
                ++i;
                continue;
            }
            size_t j = i + 1;
            while (j < rtf.size() && (std::isalnum(static_cast<unsigned char>(rtf[j])) || rtf[j] == '-'))
                ++j;
            if (rtf.compare(i + 1, j - i - 1, "tab") == 0 && !out.empty() && out.back() != ' ')
                out += ' '; // a tab sets a gap
            if (j < rtf.size() && rtf[j] == ' ')
                ++j;
            i = j - 1;
            continue;
        }
        if (c == ' ' && (out.empty() || out.back() == ' '))
            continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// A line with its blanks at either end dropped and inner runs of blanks as one.
inline std::string Normal(const std::string &line) {
    std::string out;
    for (const char c : line) {
        if (c == ' ' || c == '\t') {
            if (!out.empty() && out.back() != ' ')
                out += ' ';
        } else {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

struct Row {
    std::vector<std::string> cells;
    std::vector<bool> symbol; // the cell sets letters in the symbol font (Greek in the PDF)
    std::vector<long> widths; // twips, the cell's room for its text
    std::vector<bool> notes;  // the cell carries a footnote
    bool header = false;
    bool first = false;   // the table begins with it (a page that begins with it begins the whole table)
    bool inGroup = false; // its first cell is empty below a row of its table that names a group there
    std::string Line() const {
        std::string l;
        for (const std::string &c : cells)
            if (!c.empty())
                l += (l.empty() ? "" : " ") + c;
        return l;
    }
};

// The rows of the report's tables, in order.
inline std::vector<Row> Rows(const std::string &rtf) {
    std::vector<Row> rows;
    size_t previousEnd = std::string::npos;
    bool keyed = false; // a data row of the current table names a group in its first cell
    for (size_t at = rtf.find("\\trowd"); at != std::string::npos; at = rtf.find("\\trowd", at + 1)) {
        const size_t end = rtf.find("\\row\n", at);
        if (end == std::string::npos)
            break;
        Row row;
        // Text between two rows ends a table, but for the 1-point paragraph that carries a page break inside one.
        std::string gap = previousEnd == std::string::npos ? "-" : rtf.substr(previousEnd, at - previousEnd);
        const size_t pageBreak = gap.find("\\sl-20");
        if (pageBreak != std::string::npos) {
            const size_t from = gap.rfind("\\pard", pageBreak), to = gap.find("\\par\n", pageBreak);
            gap.erase(from, to == std::string::npos ? std::string::npos : to + 5 - from);
        }
        row.first = gap.find_first_not_of(" \r\n") != std::string::npos;
        previousEnd = end + std::strlen("\\row\n");
        const std::string body = rtf.substr(at, end - at);
        row.header = body.find("\\clbrdrb") != std::string::npos;
        const size_t trleft = body.find("\\trleft");
        long left = trleft == std::string::npos ? 0 : std::stol(body.substr(trleft + 7));
        for (size_t x = body.find("\\cellx"); x != std::string::npos; x = body.find("\\cellx", x + 1)) {
            const long edge = std::stol(body.substr(x + 6));
            row.widths.push_back(edge - left - 56); // less the gaps on either side
            left = edge;
        }
        for (size_t c = body.find("\\intbl"); c != std::string::npos; c = body.find("\\intbl", c + 1)) {
            const size_t stop = body.find("\\cell\n", c);
            if (stop == std::string::npos)
                break;
            // The cell's paragraph properties end at the first blank.
            const size_t text = body.find(' ', c);
            const std::string cell = text < stop ? body.substr(text + 1, stop - text - 1) : "";
            row.cells.push_back(CellText(cell));
            row.symbol.push_back(cell.find("\\f2") != std::string::npos);
            row.notes.push_back(cell.find("\\footnote") != std::string::npos);
            c = stop;
        }
        if (row.first)
            keyed = false;
        const bool blankKey = row.cells.empty() || row.cells.front().empty();
        row.inGroup = !row.header && blankKey && keyed;
        keyed = keyed || (!row.header && !blankKey);
        rows.push_back(row);
    }
    return rows;
}

// The pages' lines (normal, blank lines left out) without the page header: the lines every page begins with
// (page numbers aside).
inline std::vector<std::vector<std::string>> Pages(const std::string &text) {
    std::vector<std::vector<std::string>> pages;
    for (size_t from = 0; from < text.size();) {
        const size_t to = std::min(text.find('\f', from), text.size());
        std::vector<std::string> lines;
        std::istringstream in(text.substr(from, to - from));
        std::string line;
        while (std::getline(in, line))
            if (!Normal(line).empty())
                lines.push_back(Normal(line));
        if (!lines.empty())
            pages.push_back(lines);
        from = to + 1;
    }
    auto digitless = [](std::string s) {
        s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }),
                s.end());
        return s;
    };
    size_t header = 0;
    if (pages.size() > 1) {
        for (bool same = true; same; ++header) {
            for (const auto &p : pages)
                same = same && header < p.size() && digitless(p[header]) == digitless(pages[0][header]);
            if (!same)
                break;
        }
    }
    for (auto &p : pages)
        p.erase(p.begin(), p.begin() + static_cast<long>(std::min(header, p.size())));
    return pages;
}

// The width (twips) of a text (UTF-8) set in Arial at 10 points: the font's advance widths in thousandths of an em.
inline long TextWidthTwips(const std::string &text, bool bold) {
    static const short kWidths[95] = {278,  278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,
                                      556,  556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,
                                      1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,
                                      667,  778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,
                                      333,  556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,
                                      556,  556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584};
    long width = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            width += kWidths[c - 0x20];
        } else if (c >= 0xC0) {
            width += 667; // a letter beyond ASCII (umlauts, sharp s, superscripts): as wide as the widest of them
            while (i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80)
                ++i;
        }
    }
    // Bold letters are up to a tenth wider; 10 points are 200 twips to the em.
    return width * (bold ? 11 : 10) / 50;
}

// The right edges (twips) of the report's table rows that stand out beyond the text width of the page.
inline std::vector<long> RowsBeyondTheText(const std::string &rtf) {
    auto number = [&rtf](const std::string &word) {
        const size_t at = rtf.find("\\" + word);
        return at == std::string::npos ? 0L : std::stol(rtf.substr(at + word.size() + 1));
    };
    const long width = number("paperw") - number("margl") - number("margr");
    std::set<long> beyond;
    for (size_t at = rtf.find("\\trowd"); at != std::string::npos; at = rtf.find("\\trowd", at + 1)) {
        const size_t end = rtf.find('\n', at);
        const size_t edge = rtf.rfind("\\cellx", end);
        if (edge != std::string::npos && edge > at && std::stol(rtf.substr(edge + 6)) > width)
            beyond.insert(std::stol(rtf.substr(edge + 6)));
    }
    return {beyond.begin(), beyond.end()};
}

// What a reader would object to, one text per fault; empty when the tables read well.
inline std::vector<std::string> Faults(const std::string &rtf, const std::string &text) {
    std::vector<std::string> faults;
    for (const long edge : RowsBeyondTheText(rtf))
        faults.push_back("a table reaches beyond the text, to " + std::to_string(edge) + " twips");
    std::set<std::string> data, headers, firsts, inGroup, named, singles;
    const std::vector<Row> rows = Rows(rtf);
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row &row = rows[i];
        const std::string line = row.Line();
        if (line.empty())
            continue;
        (row.header ? headers : data).insert(line);
        if (row.first)
            firsts.insert(line);
        (row.inGroup ? inGroup : named).insert(line);
        // The one data row of a table: headers before it since the table began, and the next row begins another.
        if (!row.header && (i + 1 == rows.size() || rows[i + 1].first)) {
            size_t k = i;
            while (k > 0 && !rows[k].first && rows[k - 1].header)
                --k;
            if (rows[k].first && (k == i || rows[k].header))
                singles.insert(line);
        }
    }
    const auto pages = Pages(text);
    for (size_t p = 0; p < pages.size(); ++p) {
        const auto &lines = pages[p];
        const std::string page = "page " + std::to_string(p + 1) + ": ";
        if (data.count(lines.front()) && !headers.count(lines.front()) && !firsts.count(lines.front()))
            faults.push_back(page + "begins with a row without its header: " + lines.front());
        // Under a header at the top of a page: its header lines, then at least two rows.
        size_t l = 0;
        while (l < lines.size() && headers.count(lines[l]))
            ++l;
        // The next line is a row, or the first line of a row whose cells wrap.
        auto rowBegins = [&data](const std::string &line) {
            const auto next = data.lower_bound(line);
            return next != data.end() && next->compare(0, line.size(), line) == 0 &&
                   (next->size() == line.size() || (*next)[line.size()] == ' ');
        };
        // A table that begins on the page whole, with its one row (an opening's identification), is no fault.
        if (l > 0 && l < lines.size() && data.count(lines[l]) && (l + 1 >= lines.size() || !rowBegins(lines[l + 1])) &&
            !(firsts.count(lines.front()) && singles.count(lines[l])))
            faults.push_back(page + "a single row under the header: " + lines[l]);
        // The page's first row (under the header lines) says which span or support its rows belong to.
        for (size_t k = 0; k < std::min<size_t>(lines.size(), 4); ++k) {
            if (!data.count(lines[k]) && !rowBegins(lines[k]))
                continue;
            if (inGroup.count(lines[k]) && !named.count(lines[k]))
                faults.push_back(page + "a group goes on without its name: " + lines[k]);
            break;
        }
    }
    // A value (a part between commas that holds a digit) stands on one line; blanks are left out of the
    // comparison, pdftotext sets them by the gaps it sees.
    auto blankless = [](std::string t) {
        t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
        return t;
    };
    std::string joined;
    for (const auto &p : pages)
        for (const std::string &line : p)
            joined += blankless(line) + "\n";
    std::set<std::string> checked;
    for (const Row &row : Rows(rtf)) {
        for (size_t c = 0; c < row.cells.size(); ++c) {
            if (row.symbol[c])
                continue;
            // A text its column holds stands on one line.
            const std::string &cell = row.cells[c];
            if (!row.notes[c] && c < row.widths.size() && cell.find(' ') != std::string::npos &&
                TextWidthTwips(cell, row.header) <= row.widths[c] && checked.insert(cell).second &&
                joined.find(blankless(cell)) == std::string::npos)
                faults.push_back("wrapped though its column holds it: " + cell);
            std::istringstream parts(row.cells[c]);
            std::string part;
            while (std::getline(parts, part, ',')) {
                part = Normal(part);
                if (part.empty() || part.size() > 40 || !checked.insert(part).second ||
                    std::none_of(part.begin(), part.end(),
                                 [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); }))
                    continue;
                if (joined.find(blankless(part)) == std::string::npos)
                    faults.push_back("set over two lines: " + part);
            }
        }
    }
    return faults;
}

// Slips of a report's text (pdftotext -layout) that a reader stumbles over, one text per slip found.
inline std::vector<std::string> TextSlips(const std::string &text) {
    static const struct {
        const char *what;
        std::regex pattern;
    } slips[] = {
        {"a zero with a sign", std::regex(R"((^|[^0-9.])-0\.0+([^0-9]|$))")},
        {"a blank inside a ratio", std::regex(R"(l/ +[0-9])")},
        {"a blank before a comma", std::regex(R"([^ ] +,)")},
        {"a unit cut after its slash", std::regex(R"(\[[^\]\s]*/(\s|$))")},
    };
    std::vector<std::string> found;
    for (const auto &slip : slips) {
        std::smatch m;
        if (std::regex_search(text, m, slip.pattern)) {
            const size_t at = static_cast<size_t>(m.position(0));
            const size_t from = text.rfind('\n', at) == std::string::npos ? 0 : text.rfind('\n', at) + 1;
            found.push_back(std::string(slip.what) + ": " + Normal(text.substr(from, text.find('\n', at) - from)));
        }
    }
    return found;
}

} // namespace reportpages
