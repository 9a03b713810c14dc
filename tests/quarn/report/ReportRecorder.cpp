/*
 * Stands in for the report library in tests: a table of functions writes each call as one line of
 * text into a shared list and reports success. Creating a ReportRecorder empties the list and the
 * answers and installs the table; destroying it takes the table out and empties both again.
 * Environment queries are answered from the shared map, which a test fills after creating the
 * recorder. Since this state is static, two recorders must not live at the same time.
 */
#include "ReportRecorder.h"

#include <cstdio>
#include <cstring>

namespace quarntest {
namespace {

// Six significant digits without trailing zeros, so 12.50 is recorded as 12.5.
std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

void Add(std::string text) {
    ReportRecorder::Calls().push_back(std::move(text));
}

int Open(const char *file, int mode, int value, int page, const char *header, int length) {
    // Built from the length because the header contains NULs; a negative length counts as 0.
    std::string h(header, static_cast<size_t>(std::max(length, 0)));
    for (char &c : h)
        if (c == '\0')
            c = '^';
    // Runs after the NULs are replaced, so a closing NUL survives as a mark: "A", NUL and two
    // blanks become "A^".
    while (!h.empty() && h.back() == ' ')
        h.pop_back();
    Add("OPEN " + std::string(file) + "|" + std::to_string(mode) + "|" + std::to_string(value) + "|" +
        std::to_string(page) + "|" + std::to_string(length) + "|" + h);
    return 1;
}

int Info(const char *key, char *answer, int size) {
    Add("INFO " + std::string(key));
    const auto it = ReportRecorder::Answers().find(key);
    if (it == ReportRecorder::Answers().end()) {
        if (size > 0)
            answer[0] = '\0';
        return 0;
    }
    const std::string &a = it->second;
    // Leaves room for the closing NUL: with size 5, "/data/kest" is cut to "/dat" and the result
    // is 4.
    const size_t n = std::min(a.size(), static_cast<size_t>(std::max(size - 1, 0)));
    std::memcpy(answer, a.data(), n);
    answer[n] = '\0';
    // Reads the whole stored answer, not the cut copy; a text that is no number gives 0.
    if (std::string(key).rfind("Option/", 0) == 0)
        return std::atoi(a.c_str());
    return static_cast<int>(n);
}

// The entries are matched by position, so their order must follow the members of ReportLibrary.
// The first one returns 1 without recording anything.
constexpr quarn::ReportLibrary kRecorder = {
    [](const char *) { return 1; },
    Info,
    [](int a, int b, const char *t) {
        Add("LAUF " + std::to_string(a) + " " + std::to_string(b) + " " + t);
        return 1;
    },
    Open,
    [](int level) {
        Add("CLOSE " + std::to_string(level));
        return 1;
    },
    [](const char *t) {
        Add("WRITE " + std::string(t));
        return 1;
    },
    [](int32_t token, double w, double h) {
        Add("EMF " + std::to_string(token) + " " + Number(w) + " " + Number(h));
        return 1;
    },
    [](int style, const char *t) {
        Add("ABSC " + std::to_string(style) + " " + t);
        return 1;
    },
    [](int n, const double *widths) {
        std::string s = "TDEF " + std::to_string(n);
        for (int i = 0; i < n; ++i)
            s += " " + Number(widths[i]);
        Add(s);
        return 1;
    },
    [](int style) {
        Add("TFRM " + std::to_string(style));
        return 1;
    },
    [] {
        Add("TROW");
        return 1;
    },
    [] {
        Add("TEND");
        return 1;
    },
    [](const char *t) {
        Add("TT " + std::string(t));
        return 1;
    },
    [](const char *file, int mode, double w, double h) {
        Add("TP " + std::string(file) + " " + std::to_string(mode) + " " + Number(w) + " " + Number(h));
        return 1;
    },
    [](const char *file, const char *text, int a, int b) {
        Add("INC " + std::string(file) + "|" + text + "|" + std::to_string(a) + "|" + std::to_string(b));
        return 1;
    },
};

} // namespace

ReportRecorder::ReportRecorder() {
    Calls().clear();
    Answers().clear();
    quarn::SetReportLibrary(&kRecorder);
}

ReportRecorder::~ReportRecorder() {
    // Uninstalled before the lists are emptied, so the library pointer does not outlast the
    // recorder.
    quarn::SetReportLibrary(nullptr);
    Calls().clear();
    Answers().clear();
}

std::vector<std::string> &ReportRecorder::Calls() {
    static std::vector<std::string> calls;
    return calls;
}

std::map<std::string, std::string> &ReportRecorder::Answers() {
    static std::map<std::string, std::string> answers;
    return answers;
}

// Returns copies, which stay valid after the recorder is gone. A short prefix matches several
// kinds of call: "T" finds TDEF, TROW and TT alike, and an empty one finds all.
std::vector<std::string> ReportRecorder::CallsStartingWith(const std::string &prefix) {
    std::vector<std::string> out;
    for (const std::string &c : Calls())
        if (c.rfind(prefix, 0) == 0)
            out.push_back(c);
    return out;
}

} // namespace quarntest
