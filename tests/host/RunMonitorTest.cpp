// The host's callbacks: which message boxes count as errors, and what reaches the terminal.
#include "host/RunMonitor.h"
#include "platform/ruvavevu/ruvavevu_host.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Collects what the monitor prints.
class Captured {
public:
    Captured() : m_file(open_memstream(&m_buffer, &m_size)) {}
    ~Captured() {
        std::fclose(m_file);
        std::free(m_buffer);
    }
    std::FILE *File() { return m_file; }
    std::string Text() {
        std::fflush(m_file);
        return std::string(m_buffer, m_size);
    }

private:
    char *m_buffer = nullptr;
    size_t m_size = 0;
    std::FILE *m_file;
};

TEST(RunMonitor, MessageBoxesCountAsErrorsUnlessTheyOnlyInformWarnOrAsk) {
    const std::pair<unsigned int, bool> cases[] = {
        {0x00, true},  {0x10, true},  {0x1010, true}, {0x11, true}, // no icon, stop/error icon, system-modal, OK/Cancel
        {0x20, false}, {0x30, false}, {0x40, false},  {0x34, false}};
    for (const auto &[flags, error] : cases)
        EXPECT_EQ(kest::RunMonitor::IsErrorBox(flags), error) << flags;
}

TEST(RunMonitor, PrintsInUtf8AndRemembersErrors) {
    Captured out;
    {
        kest::RunMonitor monitor(out.File(), false);
        RUV_HostStatus(0, "Ausgabe erzeugen", 0);
        RUV_HostStatus(1, "", 7);
        RUV_HostStatus(1, "Feld 2", 100);
        RUV_HostStatus(2, "", 0);
        EXPECT_EQ(RUV_HostMessageBox("Gefährdung", "", 0x40), 1);
        EXPECT_FALSE(monitor.ErrorReported());
        RUV_HostMessageBox("System kann nicht berechnet werden", "Brix", 0);
        EXPECT_TRUE(monitor.ErrorReported());
    }
    EXPECT_EQ(out.Text(), "Ausgabe erzeugen\n[  7%]\n[100%] Feld 2\nGef\xC3\xA4hrdung\n"
                          "Brix: System kann nicht berechnet werden\n");
}

TEST(RunMonitor, QuietDropsStatusButNotMessages) {
    Captured out;
    {
        kest::RunMonitor monitor(out.File(), true);
        RUV_HostStatus(0, "Programmstart", 0);
        RUV_HostMessageBox("Achtung", "", 0x30);
    }
    EXPECT_EQ(out.Text(), "Achtung\n");
}

} // namespace
