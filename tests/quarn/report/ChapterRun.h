#pragma once
// A run whose blocks the input reader filled from a document (or the example), with the report writer started on
// the module's own templates and every call of the report library recorded: the chapters write into it, and the
// recorded text (Windows-1252, as the literals of the tests) is searched with runs of blanks folded to one.
#include "../input/InputRun.h"
#include "ReportRecorder.h"

#include <optional>
#include <string>
#include <vector>

namespace quarntest {

class ChapterRun {
public:
    // The document's XML text; System() reads it and sets the system up.
    explicit ChapterRun(const std::string &xml, bool record = true);
    // Input reader and system set-up; 0 when both ran.
    int System() { return m_run.System(); }
    // The stages from the loads to the support values per action, as the main routine runs them (no minimum
    // moments, no redistribution); 0 when they ran.
    int Analyse();
    // Starts the report writer on the module's templates, the report open; earlier calls are dropped.
    void StartReport();
    // The recorded calls as one text, one call a line, blanks folded; the record is emptied.
    std::string Take();

private:
    InputRun m_run;
    std::optional<ReportRecorder> m_recorder;
};

// The text of examples/quarn/<name>.
std::string Example(const std::string &name);
// Blanks folded to one.
std::string Folded(const std::string &text);
// Table cells of a taken text, trimmed, in order.
std::vector<std::string> Cells(const std::string &text);
// Table rows of a taken text: the cells of each row, trimmed and joined by "|".
std::vector<std::string> Rows(const std::string &text);
// Rows one a line.
std::string Joined(const std::vector<std::string> &rows);

} // namespace quarntest
