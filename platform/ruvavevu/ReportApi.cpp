// The exported operations: each takes the library's lock and hands the call to the session or its report.
#include "platform/ruvavevu/ruvavevu.h"
#include "platform/ruvavevu/ruvavevu_host.h"

#include "platform/Cp1252.h"
#include "platform/gdi/kestgdi.h"
#include "platform/ruvavevu/ReportSession.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdio.h>
#include <mutex>
#include <string>
#include <vector>

using ruv::ReportSession;
using ruv::RtfDocument;

namespace {

// Guards the session and its report. It is not recursive, so code running under it must not call
// an exported function that takes it again.
std::mutex g_reportLock;

std::string TrimRight(const char *text) {
    std::string s = text ? text : "";
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.pop_back();
    return s;
}

// A file that cannot be opened and an empty one both give an empty vector; the callers answer 0
// for either.
std::vector<uint8_t> ReadBytes(const std::string &cp1252Name) {
    std::ifstream in(plat::Cp1252ToUtf8(cp1252Name), std::ios::binary);
    if (!in)
        return {};
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs f on the open report; 0 when none is open.
template <class F> int WithReport(F f) {
    // Held until f has returned, so the report cannot be closed or replaced by another call while
    // f uses it.
    std::lock_guard lock(g_reportLock);
    RtfDocument *doc = ReportSession::Instance().Report();
    if (!doc)
        return 0;
    return f(*doc);
}

// Copies a failure into the caller's buffer; 1 when there was none.
int Answer(const std::string &failure, char *error, int size) {
    if (error && size > 0) {
        // One byte is kept for the terminator: a buffer of 8 takes at most 7 characters of the
        // reason. Without a failure the buffer becomes an empty string. The returned value does
        // not depend on the buffer.
        const size_t n = std::min(failure.size(), static_cast<size_t>(size) - 1);
        std::memcpy(error, failure.data(), n);
        error[n] = '\0';
    }
    return failure.empty() ? 1 : 0;
}

} // namespace

extern "C" {

int RUV_41_InitEx(const char *commandLine) {
    std::lock_guard lock(g_reportLock);
    return ReportSession::Instance().InitEx(commandLine);
}

int RUV_23_Info(const char *key, char *answer, int size) {
    std::lock_guard lock(g_reportLock);
    return ReportSession::Instance().Info(key, answer, size);
}

// Turns a progress text into a status call, chosen by its first characters. "p" sends a percentage
// as kind 1 and "e" sends kind 2. "1 abc" and "2 abc" both send "abc" as kind 0, but "1" alone
// sends an empty text and "2" alone sends nothing. Other text goes out whole, so "12 pages" keeps
// its number. g_reportLock is not taken, which leaves the host's callback free to call the report
// functions.
int RUV_25_Lauf(int current, int total, const char *text) {
    const std::string t = TrimRight(text);
    if (t == "p" || t == "P") {
        long percent = current;
        // With a total, 3 of 8 is 37.5 and rounds to 38. Without one, current is taken as the
        // percentage itself; both are then limited to 0 to 100.
        if (total > 0)
            percent = std::lround(100.0 * current / total);
        RUV_HostStatus(1, "", static_cast<int>(std::clamp<long>(percent, 0, 100)));
    } else if (t == "e" || t == "E") {
        RUV_HostStatus(2, "", 0);
    } else if (t.size() >= 1 && t[0] == '1' && (t.size() == 1 || t[1] == ' ')) {
        RUV_HostStatus(0, t.size() > 2 ? t.c_str() + 2 : "", 0);
    } else if (t.size() >= 1 && t[0] == '2' && (t.size() == 1 || t[1] == ' ')) {
        if (t.size() > 2)
            RUV_HostStatus(0, t.c_str() + 2, 0);
    } else if (!t.empty()) {
        RUV_HostStatus(0, t.c_str(), 0);
    }
    return 1;
}

void RUV_HostHoldReports(int hold) {
    std::lock_guard lock(g_reportLock);
    ReportSession::Instance().Hold(hold != 0);
}

// Stages and commits in one call. If staging fails, the held reports are dropped, unlike with
// RUV_HostStageHeldReports, which keeps them.
int RUV_HostWriteHeldReports(char *error, int size) {
    std::lock_guard lock(g_reportLock);
    return Answer(ReportSession::Instance().WriteHeld(), error, size);
}

// First half of writing in two steps. After success the reports wait for RUV_HostCommitHeldReports
// and no longer count as held, so RUV_HostHeldReportCount answers 0.
int RUV_HostStageHeldReports(char *error, int size) {
    std::lock_guard lock(g_reportLock);
    return Answer(ReportSession::Instance().StageHeld(), error, size);
}

int RUV_HostCommitHeldReports(char *error, int size) {
    std::lock_guard lock(g_reportLock);
    return Answer(ReportSession::Instance().CommitHeld(), error, size);
}

void RUV_HostDropHeldReports(void) {
    std::lock_guard lock(g_reportLock);
    ReportSession::Instance().DropHeld();
}

int RUV_HostHeldReportCount(void) {
    std::lock_guard lock(g_reportLock);
    return static_cast<int>(ReportSession::Instance().Held().size());
}

// The pointers handed out lead into the session's own storage and are not the caller's to free.
// They must not be used after the held reports have been staged, dropped or replaced, for instance
// by closing a report of the same path.
int RUV_HostHeldReport(int index, const char **path, const char **bytes, int64_t *size) {
    std::lock_guard lock(g_reportLock);
    const auto &held = ReportSession::Instance().Held();
    if (index < 0 || static_cast<size_t>(index) >= held.size())
        return 0;
    if (path)
        *path = held[static_cast<size_t>(index)].path.c_str();
    // HeldText may have to load a whole file into memory, so a caller that asks for the path alone
    // does not cause it.
    if (bytes || size) {
        const std::string &text = ReportSession::Instance().HeldText(static_cast<size_t>(index));
        if (bytes)
            *bytes = text.data();
        if (size)
            *size = static_cast<int64_t>(text.size());
    }
    return 1;
}

// Lets the host read a long report without loading it. The descriptor still belongs to the session
// and must not be closed by the caller; -1 means the report is in memory and has to be fetched
// with RUV_HostHeldReport.
int RUV_HostHeldReportFile(int index, int *fd, int64_t *size) {
    std::lock_guard lock(g_reportLock);
    const auto &held = ReportSession::Instance().Held();
    if (index < 0 || static_cast<size_t>(index) >= held.size())
        return 0;
    const ReportSession::HeldReport &report = held[static_cast<size_t>(index)];
    if (fd)
        *fd = report.file ? ::fileno(report.file.get()) : -1;
    if (size)
        *size = static_cast<int64_t>(report.file ? report.size : report.text.size());
    return 1;
}

int RUV_1_Open(const char *file, int mode, int value, int firstPage, const char *header, int headerLength) {
    std::lock_guard lock(g_reportLock);
    return ReportSession::Instance().Open(file, mode, value, firstPage, header, headerLength);
}

int RUV_2_Close(int level) {
    std::lock_guard lock(g_reportLock);
    return ReportSession::Instance().Close(level);
}

int RUV_3_Write(const char *text) {
    return WithReport([&](RtfDocument &d) {
        d.Write(text ? text : "");
        return 1;
    });
}

int RUV_6_Emf(int32_t metafile, double width, double height) {
    // The call without a buffer only asks for the size; 0 means there is nothing to embed.
    const size_t size = GDI_GetMetafileBits(metafile, nullptr, 0);
    if (size == 0)
        return 0;
    // One buffer for all pictures of a run: its pages are touched once, not once per picture.
    static thread_local std::vector<uint8_t> bytes;
    // Filled before g_reportLock is taken; as each thread has its own buffer, two threads drawing
    // at once do not overwrite each other's bytes.
    bytes.resize(size);
    GDI_GetMetafileBits(metafile, bytes.data(), bytes.size());
    return WithReport([&](RtfDocument &d) { return d.Picture(bytes, width, height) ? 1 : 0; });
}

int RUV_7_Absc(int style, const char *text) {
    return WithReport([&](RtfDocument &d) {
        d.Paragraph(style, text ? text : "");
        return 1;
    });
}

int RUV_11_TDef(int n, const double *widths) {
    return WithReport([&](RtfDocument &d) {
        std::vector<double> w;
        // The caller must supply n widths, of which at most the first 64 are read. A null pointer
        // or a count of 0 or less defines an empty list of columns.
        if (widths && n > 0)
            w.assign(widths, widths + std::min(n, 64));
        d.DefineColumns(w);
        return 1;
    });
}

int RUV_12_TFrm(int frame) {
    return WithReport([&](RtfDocument &d) {
        d.StartRow(frame);
        return 1;
    });
}

int RUV_13_TRow(void) {
    return WithReport([](RtfDocument &d) {
        d.EndRow();
        return 1;
    });
}

int RUV_14_TEnd(void) {
    return WithReport([](RtfDocument &d) {
        d.EndTable();
        return 1;
    });
}

int RUV_18_TT(const char *text) {
    return WithReport([&](RtfDocument &d) {
        d.Cell(text ? text : "");
        return 1;
    });
}

int RUV_19_TP(const char *file, int mode, double width, double height) {
    (void)mode;
    // Read before the lock is taken, so a slow file does not hold up other calls.
    const std::vector<uint8_t> bytes = ReadBytes(TrimRight(file));
    if (bytes.empty())
        return 0;
    return WithReport([&](RtfDocument &d) { return d.Picture(bytes, width, height) ? 1 : 0; });
}

int RUV_35_RtfIncEx(const char *file, const char *text, int a, int b) {
    (void)text;
    (void)a;
    (void)b;
    const std::vector<uint8_t> bytes = ReadBytes(TrimRight(file));
    if (bytes.empty())
        return 0;
    // Built from the byte range and not from a C string, so zero bytes in the file do not cut it
    // short.
    const std::string rtf(bytes.begin(), bytes.end());
    return WithReport([&](RtfDocument &d) { return d.Include(rtf) ? 1 : 0; });
}

// From here on the operations have a fixed answer of 0, the value the ones above return when they
// could not do their work. They touch neither the session nor the lock.
int RUV_22_Init(void) {
    return 0;
}
int RUV_26_SetFile(const char *) {
    return 0;
}
int RUV_27_Load(int, const char *, const char *, const char *, char *answer, int size) {
    // The answer is emptied so that the caller does not read old contents of its buffer.
    if (answer && size > 0)
        answer[0] = '\0';
    return 0;
}
int RUV_5_Pltf2Emf(const char *) {
    return 0;
}
int RUV_20_WriteF(const char *) {
    return 0;
}
int RUV_28_BmpInc(const char *, int) {
    return 0;
}
int RUV_9_Plot(const char *, int, double, double) {
    return 0;
}
int RUV_10_PlotEx(const char *, int, double, double, double) {
    return 0;
}
int RUV_15_TI(const char *, int) {
    return 0;
}
int RUV_16_TR(const char *, int) {
    return 0;
}
int RUV_17_TD(const char *, double) {
    return 0;
}
int RUV_37_AbbVz(void) {
    return 0;
}

} // extern "C"
