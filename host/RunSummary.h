#pragma once
// What a finished run says at its end: where the saved document and the report are, and one line of governing
// results taken from the short summary the module left in root/"result" "message".
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace kest {

// The short summary (lines of "label = value unit" or "label value unit, remark") as one line: blanks run together,
// the lines joined by "; ", empty lines and trailing commas dropped. Empty when the summary is.
std::string GoverningResultsLine(const std::string &summaryUtf8);

// The short summary of the document in UTF-8, empty when the module left none.
std::string ShortSummary(int32_t doc);

// Prints "document: PATH", "report: PATH" (when given) and "results: …" (when there is a summary). 0 when the lines
// were written or their reader has gone (EPIPE), else the error that lost them (a full device).
int PrintRunEnd(std::FILE *out, const std::string &document, const std::string &report, const std::string &summary);

// The end of one run: made before the module is called, so that a report left by an earlier run is not named.
class RunEnd {
public:
    RunEnd(std::FILE *out, bool quiet, std::string report);
    // Says where the saved document and this run's report are and the governing results; nothing when quiet. When
    // standard output cannot take them, says so on err and gives false.
    bool Print(int32_t doc, const std::string &savedDocument, std::FILE *err) const;

private:
    std::FILE *m_out;
    bool m_quiet;
    std::string m_report;
    bool m_existed = false; // the report and its time before the run
    std::filesystem::file_time_type m_before{};
};

} // namespace kest
