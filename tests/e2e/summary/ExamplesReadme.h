#pragma once
// The table "Values the reports print" of examples/README.md and its check against an example's report: each row
// names an example, the title of a table of its report, cells of a row of that table and the value the row prints.
#include <sstream>
#include <string>
#include <vector>

namespace e2e {

struct ReadmeValue {
    std::string example; // "brix/zweifeldtraeger.xml"
    std::string table;   // the table's title as the report prints it
    std::vector<std::string> cells;
    std::string value;
    std::string line; // the README's row, for messages
};

namespace readme {

inline std::string Trim(const std::string &s) {
    const size_t a = s.find_first_not_of(" \t");
    return a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// The text with runs of blanks as one and without a footnote's text ("[^…]").
inline std::string Normal(std::string s) {
    for (size_t a = s.find("[^"); a != std::string::npos; a = s.find("[^")) {
        const size_t e = s.find(']', a);
        s.erase(a, e == std::string::npos ? std::string::npos : e + 1 - a);
    }
    std::string r;
    for (const char c : s)
        if (c != ' ' || (!r.empty() && r.back() != ' '))
            r += c;
    return Trim(r);
}

// The texts in backticks of a table cell.
inline std::vector<std::string> Quoted(const std::string &cell) {
    std::vector<std::string> r;
    for (size_t a = cell.find('`'); a != std::string::npos; a = cell.find('`', a + 1)) {
        const size_t e = cell.find('`', a + 1);
        if (e == std::string::npos)
            break;
        r.push_back(cell.substr(a + 1, e - a - 1));
        a = e;
    }
    return r;
}

} // namespace readme

// The rows of the table that follows the heading "## Values the reports print".
inline std::vector<ReadmeValue> ReadmeValues(const std::string &text) {
    std::vector<ReadmeValue> values;
    const size_t start = text.find("\n## Values the reports print");
    if (start == std::string::npos)
        return values;
    std::istringstream in(text.substr(start + 1));
    std::string line;
    std::getline(in, line); // the heading
    bool table = false;
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0)
            break;
        if (line.rfind("|", 0) != 0) {
            if (table)
                break;
            continue;
        }
        table = true;
        std::vector<std::string> cells;
        std::istringstream parts(line.substr(1));
        for (std::string c; std::getline(parts, c, '|');)
            cells.push_back(readme::Trim(c));
        if (cells.size() < 4 || cells[0] == "example" || cells[0].find("---") != std::string::npos)
            continue;
        const std::vector<std::string> example = readme::Quoted(cells[0]), value = readme::Quoted(cells[3]);
        values.push_back({example.empty() ? std::string() : example[0], readme::Normal(cells[1]),
                          readme::Quoted(cells[2]), value.empty() ? std::string() : value[0], line});
    }
    return values;
}

// The README's values of the example that its report (the visible text, UTF-8: a table row per line, "|" after
// each cell) does not print as the README says, each as the README's row.
inline std::vector<std::string> ReadmeValueFaults(const std::vector<ReadmeValue> &values, const std::string &example,
                                                  const std::string &report) {
    std::vector<std::string> faults;
    std::vector<std::string> lines;
    std::istringstream in(report);
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    for (const ReadmeValue &v : values) {
        if (v.example != example)
            continue;
        size_t from = 0;
        while (from < lines.size() && readme::Normal(lines[from]).find(v.table) == std::string::npos)
            ++from;
        bool found = false;
        for (size_t i = from; i < lines.size() && !found && from < lines.size(); ++i) {
            std::vector<std::string> cells;
            std::istringstream parts(lines[i]);
            for (std::string c; std::getline(parts, c, '|');)
                cells.push_back(readme::Normal(c));
            const auto holds = [&cells](const std::string &t) {
                for (const std::string &c : cells)
                    if (c == readme::Normal(t))
                        return true;
                return false;
            };
            found = holds(v.value);
            for (const std::string &c : v.cells)
                found = found && holds(c);
        }
        if (!found)
            faults.push_back(v.line);
    }
    return faults;
}

} // namespace e2e
