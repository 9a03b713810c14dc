#include "host/RunMonitor.h"

#include "platform/Cp1252.h"
#include "platform/ruvavevu/ruvavevu_host.h"

#include <string>

namespace kest {
namespace {

constexpr unsigned int kIconMask = 0xF0;
constexpr unsigned int kIconQuestion = 0x20;
constexpr unsigned int kIconWarning = 0x30;
constexpr unsigned int kIconInformation = 0x40;
constexpr int kAnswerOk = 1;

} // namespace

RunMonitor::RunMonitor(std::FILE *out, bool quiet) : m_out(out), m_quiet(quiet) {
    RUV_HostSetMessageBoxCallback(&RunMonitor::OnMessageBox, this);
    RUV_HostSetStatusCallback(&RunMonitor::OnStatus, this);
}

RunMonitor::~RunMonitor() {
    RUV_HostSetMessageBoxCallback(nullptr, nullptr);
    RUV_HostSetStatusCallback(nullptr, nullptr);
}

bool RunMonitor::IsErrorBox(unsigned int flags) {
    const unsigned int icon = flags & kIconMask;
    return icon != kIconQuestion && icon != kIconWarning && icon != kIconInformation;
}

int RunMonitor::OnMessageBox(void *user, const char *text, const char *caption, unsigned int flags) {
    auto *self = static_cast<RunMonitor *>(user);
    if (IsErrorBox(flags))
        self->m_errorReported = true;
    const std::string t = plat::Cp1252ToUtf8(text ? text : "");
    const std::string c = plat::Cp1252ToUtf8(caption ? caption : "");
    std::fprintf(self->m_out, "%s%s%s\n", c.c_str(), c.empty() ? "" : ": ", t.c_str());
    std::fflush(self->m_out);
    return kAnswerOk;
}

void RunMonitor::OnStatus(void *user, int kind, const char *text, int percent) {
    auto *self = static_cast<RunMonitor *>(user);
    if (self->m_quiet)
        return;
    const std::string t = plat::Cp1252ToUtf8(text ? text : "");
    if (kind == 1)
        std::fprintf(self->m_out, "[%3d%%]%s%s\n", percent, t.empty() ? "" : " ", t.c_str());
    else if (!t.empty())
        std::fprintf(self->m_out, "%s\n", t.c_str());
    std::fflush(self->m_out);
}

} // namespace kest
