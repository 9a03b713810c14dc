/*
 * Receives the report library's callbacks in static functions, which get their object back from
 * the user pointer, and prints to one stream. The bar is drawn without a line end, so other output
 * must clear it first; m_barShown carries that state from call to call. The object's address is
 * registered with the library, so it must stay alive and in place while a module can call back.
 */
#include "host/RunMonitor.h"

#include "platform/Cp1252.h"
#include "platform/MessageLine.h"
#include "platform/ruvavevu/ruvavevu_host.h"

#include <algorithm>
#include <unistd.h>

namespace kest {
namespace {

// The icon is one number held in these bits, not separate flags: 0x30 contains the bit of 0x20, so
// the masked value must be compared whole. Flags of 0x34 give 0x30, a warning.
constexpr unsigned int kIconMask = 0xF0;
constexpr unsigned int kIconQuestion = 0x20;
constexpr unsigned int kIconWarning = 0x30;
constexpr unsigned int kIconInformation = 0x40;
constexpr int kAnswerOk = 1;
constexpr int kBarWidth = 30;
constexpr size_t kBarTextLength = 40; // bytes of the status text beside the bar

bool IsTerminal(std::FILE *out, RunMonitor::Terminal terminal) {
    if (terminal != RunMonitor::Terminal::Detect)
        return terminal == RunMonitor::Terminal::Yes;
    return out && ::isatty(::fileno(out)) == 1;
}

} // namespace

RunMonitor::RunMonitor(std::FILE *out, bool quiet, Terminal terminal)
    : m_out(out), m_quiet(quiet), m_terminal(IsTerminal(out, terminal)) {
    RUV_HostSetMessageBoxCallback(&RunMonitor::OnMessageBox, this);
    RUV_HostSetStatusCallback(&RunMonitor::OnStatus, this);
}

RunMonitor::~RunMonitor() {
    RUV_HostSetMessageBoxCallback(nullptr, nullptr);
    RUV_HostSetStatusCallback(nullptr, nullptr);
    ClearBar();
}

bool RunMonitor::IsErrorBox(unsigned int flags) {
    const unsigned int icon = flags & kIconMask;
    return icon != kIconQuestion && icon != kIconWarning && icon != kIconInformation;
}

std::string RunMonitor::ProgressBar(int percent, const std::string &text) {
    percent = std::clamp(percent, 0, 100);
    // Integer division rounds down: 50 percent fills 15 cells and 99 percent fills 29, so the last
    // cell appears only at 100.
    const int filled = percent * kBarWidth / 100;
    std::string line = "[" + std::string(static_cast<size_t>(filled), '#') +
                       std::string(static_cast<size_t>(kBarWidth - filled), '.') + "] ";
    const std::string number = std::to_string(percent);
    // Pads to three places. The clamp above keeps the number within three digits; a longer one
    // would make the unsigned subtraction wrap.
    line += std::string(3 - number.size(), ' ') + number + "%";
    if (!text.empty()) {
        // Cut on a character boundary of the UTF-8 text so the line stays one terminal line.
        size_t n = std::min(text.size(), kBarTextLength);
        // Steps back while the first byte cut off continues a character. With a two-byte character
        // at bytes 39 and 40, n goes from 40 to 39 and the whole character is dropped.
        while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
            --n;
        line += " " + text.substr(0, n);
    }
    return line;
}

void RunMonitor::ClearBar() {
    if (!m_barShown)
        return;
    std::fputs("\r\033[K", m_out);
    std::fflush(m_out);
    m_barShown = false;
}

int RunMonitor::OnMessageBox(void *user, const char *text, const char *caption, unsigned int flags) {
    auto *self = static_cast<RunMonitor *>(user);
    if (IsErrorBox(flags))
        self->m_errorReported = true;
    self->ClearBar();
    std::fprintf(self->m_out, "%s\n", plat::MessageLine(text ? text : "", caption ? caption : "").c_str());
    std::fflush(self->m_out);
    // Each box is answered OK at once, whatever buttons its flags ask for, so a run never waits
    // for input here.
    return kAnswerOk;
}

void RunMonitor::OnStatus(void *user, int kind, const char *text, int percent) {
    auto *self = static_cast<RunMonitor *>(user);
    if (self->m_quiet)
        return;
    const std::string t = plat::OneLine(plat::Cp1252ToUtf8(text ? text : ""));
    if (kind == 1) {
        // Progress: redrawn in place on a terminal, nothing elsewhere.
        if (!self->m_terminal)
            return;
        // A repeated percent without text leaves the bar and its earlier text standing; a call
        // with text redraws it.
        if (self->m_barShown && percent == self->m_barPercent && t.empty())
            return; // the line already shows it
        self->m_barPercent = percent;
        std::fprintf(self->m_out, "\r\033[K%s", ProgressBar(percent, t).c_str());
        self->m_barShown = true;
    } else if (kind == 2) {
        self->ClearBar();
    } else if (!t.empty()) {
        self->ClearBar();
        std::fprintf(self->m_out, "%s\n", t.c_str());
    }
    std::fflush(self->m_out);
}

} // namespace kest
