#include "quarn/design/AnalysisServices.h"

#include "quarn/analysis/SectionValues.h"
#include "quarn/frame/Messages.h"

namespace quarn {

namespace {

[[noreturn]] void NotYetAvailable(std::string_view routine) {
    MELDSTOP("Noch nicht verfügbar: " + std::string(routine));
}

AnalysisServices Defaults() {
    AnalysisServices a;
    a.kombMx = [](int, int, std::string_view, int) -> float { NotYetAvailable("KOMBMX"); };
    a.kombQx = [](int, int, std::string_view, int) -> float { NotYetAvailable("KOMBQX"); };
    a.kombMg = [](int, int) -> float { NotYetAvailable("KOMBMG"); };
    a.mxLfk = [](int, float, int, int, std::string &, int &) -> float { NotYetAvailable("MX_LFK"); };
    a.qxLfk = [](int, float, int, int, std::string &, int &) -> float { NotYetAvailable("QX_LFK"); };
    a.feldMx = [](int, int, float, float, float, float) -> float { NotYetAvailable("FELDMX"); };
    a.endMoments = [](int, int, float &, float &) { NotYetAvailable("FELDMX"); };
    a.depthAt = [](float x) { return DICKE(x); };
    return a;
}

} // namespace

AnalysisServices &Analysis() {
    static AnalysisServices table = Defaults();
    return table;
}

void ResetAnalysis() {
    Analysis() = Defaults();
}

} // namespace quarn
