/*
 * Builds and prints the closing lines of a run. RunEnd notes the report file's presence and time
 * when it is made, and Print compares them with the state afterwards to decide whether the report
 * is named. PrintRunEnd hands back an error number, on which Print falls back to the error stream.
 */
#include "host/RunSummary.h"

#include "platform/Cp1252.h"
#include "platform/zirev/zirev.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

namespace kest {

std::string GoverningResultsLine(const std::string &summaryUtf8) {
    std::string line;
    size_t start = 0;
    while (start < summaryUtf8.size()) {
        size_t end = summaryUtf8.find('\n', start);
        if (end == std::string::npos)
            end = summaryUtf8.size();
        // The line "\tM =  12 kNm,\r" becomes "M = 12 kNm": tabs and carriage returns count as
        // blanks, a blank is kept only after a non-blank, and the end is trimmed of blanks and
        // commas.
        std::string part;
        for (size_t i = start; i < end; ++i) {
            const char c = summaryUtf8[i] == '\t' || summaryUtf8[i] == '\r' ? ' ' : summaryUtf8[i];
            if (c == ' ' && (part.empty() || part.back() == ' '))
                continue;
            part += c;
        }
        while (!part.empty() && (part.back() == ' ' || part.back() == ','))
            part.pop_back();
        if (!part.empty())
            line += (line.empty() ? "" : "; ") + part;
        // After a last line without a newline this is one past the size, which ends the loop.
        start = end + 1;
    }
    return line;
}

std::string ShortSummary(int32_t doc) {
    // Each lookup depends on the one before it; a handle of zero or less means there is nothing to
    // read and gives an empty summary.
    const int32_t root = doc > 0 ? ZIREV_GetRootElement(doc) : 0;
    const int32_t result = root > 0 ? ZIREV_FindFirstChild(root, "result") : 0;
    if (result <= 0)
        return {};
    const char *message = ZIREV_GetString(result, "message");
    return plat::Cp1252ToUtf8(message ? message : "");
}

int PrintRunEnd(std::FILE *out, const std::string &document, const std::string &report, const std::string &summary) {
    // Clears errors left by earlier output, so that the test after the flush speaks for what is
    // written from here on.
    std::clearerr(out);
    errno = 0;
    std::fprintf(out, "document: %s\n", document.c_str());
    if (!report.empty())
        std::fprintf(out, "report: %s\n", report.c_str());
    const std::string results = GoverningResultsLine(summary);
    if (!results.empty())
        std::fprintf(out, "results: %s\n", results.c_str());
    const bool failed = std::fflush(out) != 0 || std::ferror(out);
    // Read before anything else can change errno. A failure that set no errno becomes EIO, since
    // returning 0 would pass for success.
    const int error = errno != 0 ? errno : EIO;
    std::clearerr(out);
    return failed && error != EPIPE ? error : 0;
}

RunEnd::RunEnd(std::FILE *out, bool quiet, std::string report)
    : m_out(out), m_quiet(quiet), m_report(std::move(report)) {
    std::error_code ec;
    // With the error code overload, a report that is missing or cannot be examined counts as not
    // there instead of throwing.
    m_existed = std::filesystem::is_regular_file(m_report, ec);
    if (m_existed)
        m_before = std::filesystem::last_write_time(m_report, ec);
}

bool RunEnd::Print(int32_t doc, const std::string &savedDocument, std::FILE *err) const {
    if (m_quiet)
        return true;
    std::error_code ec;
    // Named when this run wrote it: new, or replaced since the run began.
    const bool exists = std::filesystem::is_regular_file(m_report, ec);
    const bool written = exists && (!m_existed || std::filesystem::last_write_time(m_report, ec) != m_before);
    const std::string report = written ? m_report : std::string();
    const int error = PrintRunEnd(m_out, savedDocument, report, ShortSummary(doc));
    if (error == 0)
        return true;
    // The lines that say where the results are were lost: said where the user still sees it.
    std::fprintf(err, "kest: the results were saved, but standard output could not be written (%s): document: %s%s\n",
                 std::strerror(error), savedDocument.c_str(), report.empty() ? "" : (", report: " + report).c_str());
    return false;
}

} // namespace kest
