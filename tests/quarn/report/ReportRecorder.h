#pragma once
// Records every call of the report library while it lives, one text per call, and answers the environment
// queries from a table: "OPEN file|mode|value|page|length|header" (NUL shown as '^', trailing blanks dropped),
// "CLOSE level", "WRITE text", "EMF token w h", "ABSC style text", "TDEF n w1 w2 ...", "TFRM style", "TROW",
// "TEND", "TT text", "TP file mode w h", "INC file|text|a|b", "INFO key", "LAUF a b text".
#include "quarn/base/ReportBinding.h"

#include <map>
#include <string>
#include <vector>

namespace quarntest {

class ReportRecorder {
public:
    ReportRecorder();
    ~ReportRecorder();
    ReportRecorder(const ReportRecorder &) = delete;
    ReportRecorder &operator=(const ReportRecorder &) = delete;

    static std::vector<std::string> &Calls();
    // Answer text of a key (compared as given); the result is the answer's length, or for "Option/" keys the
    // answer read as an integer.
    static std::map<std::string, std::string> &Answers();
    // The calls whose text begins with prefix.
    static std::vector<std::string> CallsStartingWith(const std::string &prefix);
};

} // namespace quarntest
