#pragma once
// Watches one module call through the report library's host callbacks: prints status and progress and the
// module's message boxes to the terminal (UTF-8) and remembers whether the module reported an error.
//
// Rule for the exit status: a message box counts as an error report unless it carries the information, warning
// or question icon. So MB_ICONERROR / MB_ICONSTOP (0x10) count, and so do boxes without any icon: the modules show
// their fatal messages that way (a failed calculation in Brix is an OK-only box without icon). A module that
// only informs or warns (0x40, 0x30, 0x20) still ends with status 0.
#include <cstdio>

namespace kest {

class RunMonitor {
public:
    // Installs the callbacks; quiet drops status and progress (message boxes are always printed).
    RunMonitor(std::FILE *out, bool quiet);
    // Restores the report library's defaults.
    ~RunMonitor();
    RunMonitor(const RunMonitor &) = delete;
    RunMonitor &operator=(const RunMonitor &) = delete;

    bool ErrorReported() const { return m_errorReported; }
    static bool IsErrorBox(unsigned int flags);

private:
    static int OnMessageBox(void *user, const char *text, const char *caption, unsigned int flags);
    static void OnStatus(void *user, int kind, const char *text, int percent);

    std::FILE *m_out;
    bool m_quiet;
    bool m_errorReported = false;
};

} // namespace kest
