#pragma once
// Records every report-library call while it lives, one text per call ("ABSC 0 text", "TDEF 2 1.5 2.5",
// "TFRM 1", "TT text", "TEND", "OPEN 3 <header, NUL as '|'>", "INC file", "CLOSE 0") and every message box
// ("BOX text"), and restores the real library and the default message box afterwards.
#include "brix/report/ReportLib.h"

#include <string>
#include <vector>

namespace brixtest {

class ReportRecorder {
public:
    ReportRecorder();
    ~ReportRecorder();
    ReportRecorder(const ReportRecorder &) = delete;
    ReportRecorder &operator=(const ReportRecorder &) = delete;
    static std::vector<std::string> &Aufrufe();
    // The answer of the version query.
    static std::string &Version();
};

} // namespace brixtest
