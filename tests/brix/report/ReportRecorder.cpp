/*
 * Stands in for the report library: free functions with the library's signatures turn their
 * arguments into short texts and append them to one list. The constructor empties that list and
 * installs the function table and message box callback; the destructor takes both out again. List
 * and version answer are static, so a second recorder alive at the same time would clear the first
 * one's calls.
 */
#include "ReportRecorder.h"

#include "platform/ruvavevu/ruvavevu_host.h"

#include <cstdio>
#include <cstring>

namespace brixtest {
namespace {

void Merke(const std::string &s) {
    ReportRecorder::Aufrufe().push_back(s);
}

// "%g" keeps six significant digits and drops trailing zeros: 2.0 becomes "2", 1234567.0 becomes
// "1.23457e+06".
std::string Zahl(double d) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", d);
    return b;
}

int Open(const char *, int, int, int firstPage, const char *header, int length) {
    // The header contains NULs, so its length must be passed; "A=1\0B=2\0" with length 8 is
    // recorded as "A=1|B=2|".
    std::string kopf(header, static_cast<size_t>(length));
    for (char &c : kopf)
        if (c == '\0')
            c = '|';
    Merke("OPEN " + std::to_string(firstPage) + " " + kopf);
    return 1;
}
int Close(int level) {
    Merke("CLOSE " + std::to_string(level));
    return 1;
}
int Emf(int32_t mf, double w, double h) {
    Merke("EMF " + std::to_string(mf) + " " + Zahl(w) + " " + Zahl(h));
    return 1;
}
int Absc(int style, const char *text) {
    Merke("ABSC " + std::to_string(style) + " " + text);
    return 1;
}
int TDef(int n, const double *widths) {
    std::string s = "TDEF " + std::to_string(n);
    for (int i = 0; i < n; ++i)
        s += " " + Zahl(widths[i]);
    Merke(s);
    return 1;
}
int TFrm(int style) {
    Merke("TFRM " + std::to_string(style));
    return 1;
}
int TEnd() {
    Merke("TEND");
    return 1;
}
int TT(const char *text) {
    Merke(std::string("TT ") + text);
    return 1;
}
int TP(const char *file, int, double w, double h) {
    Merke(std::string("TP ") + file + " " + Zahl(w) + " " + Zahl(h));
    return 1;
}
// Leaves no entry in the list. The answer is cut to size - 1 characters, and size must be at least
// 1 for strlen to find a terminator.
int Info(const char *, char *answer, int size) {
    std::snprintf(answer, static_cast<size_t>(size), "%s", ReportRecorder::Version().c_str());
    return static_cast<int>(std::strlen(answer));
}
int Inc(const char *file, const char *, int, int) {
    Merke(std::string("INC ") + file);
    return 1;
}

int Box(void *, const char *text, const char *, unsigned) {
    Merke(std::string("BOX ") + text);
    return 1;
}

// Initialised by position, so the order must follow the members of ReportLib.
const ReportLib kRecorder = {Open, Close, Emf, Absc, TDef, TFrm, TEnd, TT, TP, Info, Inc};

} // namespace

ReportRecorder::ReportRecorder() {
    Aufrufe().clear();
    Version() = "V2.1";
    SetReportLib(&kRecorder);
    RUV_HostSetMessageBoxCallback(Box, nullptr);
}

ReportRecorder::~ReportRecorder() {
    SetReportLib(nullptr);
    RUV_HostSetMessageBoxCallback(nullptr, nullptr);
}

// The calls stay readable after a recorder is destroyed, until the next one is constructed.
std::vector<std::string> &ReportRecorder::Aufrufe() {
    static std::vector<std::string> aufrufe;
    return aufrufe;
}

std::string &ReportRecorder::Version() {
    static std::string version;
    return version;
}

} // namespace brixtest
