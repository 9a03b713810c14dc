#pragma once
// The short summary a run leaves in its saved document (root/"result" "message"), UTF-8.

#include "platform/Cp1252.h"
#include "platform/zirev/zirev.h"

#include <filesystem>
#include <string>

namespace e2e {

inline std::string SavedSummary(const std::filesystem::path &doc) {
    const int d = ZIREV_OpenDoc(doc.c_str());
    const int result = d > 0 ? ZIREV_FindFirstChild(ZIREV_GetRootElement(d), "result") : 0;
    const char *m = result > 0 ? ZIREV_GetString(result, "message") : nullptr;
    const std::string text = m ? plat::Cp1252ToUtf8(m) : std::string();
    if (d > 0)
        ZIREV_CloseDoc(d);
    return text;
}

} // namespace e2e
