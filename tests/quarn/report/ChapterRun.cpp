/*
 * Drives an input document through the calculation and turns the recorded report calls into text
 * that tests can search. Analyse fills the global blocks, StartReport readies the writer, the test
 * calls its chapters, and Take drains the record for Cells or Rows to parse. Blocks and record are
 * shared state, so values a test sets by hand must come after Analyse.
 */
#include "ChapterRun.h"

#include "quarn/base/Blocks.h"
#include "quarn/base/FileUnits.h"
#include "quarn/base/HostEnvironment.h"
#include "quarn/base/Messages.h"
#include "quarn/base/Stages.h"
#include "quarn/base/ReportWriter.h"

#include <fstream>
#include <sstream>

namespace quarntest {

ChapterRun::ChapterRun(const std::string &xml, bool record) : m_run(xml) {
    // Without a recorder the chapters can write a real RTF file, as the document test needs.
    if (record)
        m_recorder.emplace();
}

int ChapterRun::Analyse() {
    using namespace quarn;
    if (System() != 0)
        return -1;
    try {
        TRAVLAST();
        SETSYSTEMANDLASTEN4TORSION();
        ERMITTLELASTKOMBINATIONEN();
        CALC_TORSIONAUFLAGERMOMENTE();
        TRAVUP(0, 0);
        // Cleared on every run, so a test wanting the min.Mu and max.Mu columns sets both after
        // Analyse.
        blk::LASTSTEU.IMINDM = 0;
        blk::LASTSTEU.IUMLAG = 0;
        SUSITEST();
        DEDIZI();
        const auto &st = blk::STEUERUNG;
        for (const int unit : {st.IUNG1, st.IUNG5, st.IUNG7, st.IUNG8})
            CloseUnit(unit, true);
        FELDMQ();
        MAXFELD();
        SORTX();
        QUERSPRUNG();
        ERMITTLE_AUF_EINW();
    } catch (const QuarnStop &) {
        // A stop midway leaves the blocks partly computed.
        return -1;
    }
    return 0;
}

void ChapterRun::StartReport() {
    quarn::RTF_INIT2(-1, 0, 1, 1, "Olva5", quarn::kModuleInstance);
    quarn::blk::RTFSTATUS.IOPEN = 1;
    quarn::blk::KESTFLAGS.KEINERTF = 0;
    // Emptied last, so anything recorded during the start-up goes too.
    ReportRecorder::Calls().clear();
}

std::string Folded(const std::string &text) {
    std::string out;
    for (const char c : text)
        if (!(c == ' ' && !out.empty() && out.back() == ' '))
            out += c;
    return out;
}

namespace {

// The text of a recorded cell call ("TT ..."), trimmed; false for other calls.
bool CellText(const std::string &line, std::string &cell) {
    if (line.rfind("TT ", 0) != 0)
        return false;
    // "TT \ql  42.83 " gives "42.83"; tabs and marks such as "\b" stay, and the tests match on
    // them.
    cell = line.substr(3);
    if (cell.rfind("\\ql ", 0) == 0)
        cell = cell.substr(4);
    while (!cell.empty() && cell.front() == ' ')
        cell.erase(cell.begin());
    while (!cell.empty() && cell.back() == ' ')
        cell.pop_back();
    return true;
}

} // namespace

std::vector<std::string> Cells(const std::string &text) {
    std::vector<std::string> cells;
    std::istringstream in(text);
    std::string cell;
    for (std::string line; std::getline(in, line);)
        if (CellText(line, cell))
            cells.push_back(cell);
    return cells;
}

std::vector<std::string> Rows(const std::string &text) {
    std::vector<std::string> rows;
    bool first = true;
    std::istringstream in(text);
    std::string cell;
    for (std::string line; std::getline(in, line);) {
        // Cells before the first TFRM belong to no row and are dropped.
        if (line.rfind("TFRM", 0) == 0) {
            rows.emplace_back();
            first = true;
        } else if (!rows.empty() && CellText(line, cell)) {
            // The flag, not an emptiness check, decides the separator: cells "" and "5.400" must
            // give "|5.400".
            rows.back() += (first ? "" : "|") + cell;
            first = false;
        }
    }
    return rows;
}

std::string Joined(const std::vector<std::string> &rows) {
    std::string s;
    for (const auto &r : rows)
        s += r + "\n";
    return s;
}

std::string ChapterRun::Take() {
    std::string text;
    for (const std::string &call : ReportRecorder::Calls())
        text += Folded(call) + "\n";
    ReportRecorder::Calls().clear();
    return text;
}

std::string Example(const std::string &name) {
    // Binary mode keeps the bytes unchanged; a file that can't be opened yields an empty string.
    std::ifstream in(std::string(QUARN_EXAMPLES) + "/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace quarntest
