/*
 * Collects failed checks in one list that lives as long as the process, in the order in which the
 * kinds first failed. Notes from different places meet through the kind text alone, which must
 * therefore match exactly; ClearFailedChecks separates one run from the next.
 */
#include "quarn/base/FailedChecks.h"

#include "platform/Format.h"

#include <algorithm>

namespace quarn {
namespace {

std::vector<FailedCheck> &Store() {
    static std::vector<FailedCheck> checks;
    return checks;
}

} // namespace

void NoteFailedCheck(std::string_view kind, std::string_view place, std::string_view detail) {
    auto &checks = Store();
    const auto it = std::find_if(checks.begin(), checks.end(), [&](const FailedCheck &c) { return c.kind == kind; });
    if (it != checks.end()) {
        // Place and detail of the later failure are dropped.
        ++it->count;
        return;
    }
    checks.push_back({std::string(kind), std::string(place), std::string(detail), 1});
}

// The reference shows the live list: later notes and clearing change what the caller sees.
const std::vector<FailedCheck> &FailedChecks() {
    return Store();
}

void ClearFailedChecks() {
    Store().clear();
}

std::string SpanPlace(int span, float x) {
    return plat::Format("Feld %d, x = %.2f m", {span, x});
}

std::string SupportPlace(char label) {
    return "Stütze " + std::string(1, label);
}

std::string FailedCheckLine(const FailedCheck &check) {
    const std::string detail = check.detail.empty() ? std::string() : " (" + check.detail + ")";
    return plat::Format(check.count == 1 ? "%s: %s%s, an 1 Stelle" : "%s: zuerst %s%s, an %d Stellen",
                        {check.kind, check.place, detail, check.count});
}

} // namespace quarn
