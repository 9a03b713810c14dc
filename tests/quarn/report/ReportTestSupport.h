#pragma once
// Shared by the report writer's tests: the stop a call ends with, as its message box shows it.
#include "../base/QuarnTestSupport.h"

#include "quarn/base/Messages.h"

#include <functional>
#include <string>

namespace quarntest {

// The box text of the stop that f ends with; "<no stop>" when it returns.
inline std::string StopText(const std::function<void()> &f) {
    Workspace::Boxes().clear();
    try {
        f();
    } catch (const quarn::QuarnStop &) {
        return Workspace::Boxes().empty() ? std::string("<no box>") : Workspace::Boxes().back().text;
    }
    return "<no stop>";
}

} // namespace quarntest
