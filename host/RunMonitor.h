#pragma once
// Watches one module call through the report library's host callbacks: prints status texts, progress and the
// module's message boxes to the terminal (UTF-8) and remembers whether the module reported an error.
//
// Progress is a bar that redraws one line, and only on a terminal: written to a file or a pipe, a run says its
// status texts and nothing more. Quiet drops status and progress; message boxes (errors, "Warnung", "Hinweis")
// are always printed.
//
// Rule for the exit status: a message box counts as an error report unless it carries the information, warning
// or question icon. So MB_ICONERROR / MB_ICONSTOP (0x10) count, and so do boxes without any icon: the modules show
// their fatal messages that way (a failed calculation in Brix is an OK-only box without icon). A module that
// only informs or warns (0x40, 0x30, 0x20) still ends with status 0.
#include <cstdio>
#include <string>

namespace kest {

class RunMonitor {
public:
    enum class Terminal { Detect, Yes, No };

    // Installs the callbacks. Whether out is a terminal is found out unless told.
    RunMonitor(std::FILE *out, bool quiet, Terminal terminal = Terminal::Detect);
    // Clears a progress bar still shown and restores the report library's defaults.
    ~RunMonitor();
    RunMonitor(const RunMonitor &) = delete;
    RunMonitor &operator=(const RunMonitor &) = delete;

    bool ErrorReported() const { return m_errorReported; }
    static bool IsErrorBox(unsigned int flags);
    // The bar of a progress in percent, with the text that came with it, as one terminal line.
    static std::string ProgressBar(int percent, const std::string &text);

private:
    static int OnMessageBox(void *user, const char *text, const char *caption, unsigned int flags);
    static void OnStatus(void *user, int kind, const char *text, int percent);
    void ClearBar();

    std::FILE *m_out;
    bool m_quiet;
    bool m_terminal;
    bool m_barShown = false;
    int m_barPercent = 0;
    bool m_errorReported = false;
};

} // namespace kest
