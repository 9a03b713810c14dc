// The host's callbacks: which message boxes count as errors, and what reaches the terminal; the closing line of
// governing results.
#include "host/RunMonitor.h"
#include "host/RunSummary.h"
#include "platform/ruvavevu/ruvavevu_host.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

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

// Written to a file or a pipe, progress prints nothing: the status texts and the message boxes remain.
TEST(RunMonitor, PrintsInUtf8AndRemembersErrors) {
    Captured out;
    {
        kest::RunMonitor monitor(out.File(), false);
        RUV_HostStatus(0, "Ausgabe erzeugen", 0);
        for (int p = 0; p <= 100; ++p)
            RUV_HostStatus(1, "", p);
        RUV_HostStatus(1, "Feld 2", 100);
        RUV_HostStatus(2, "", 0);
        EXPECT_EQ(RUV_HostMessageBox("Gefährdung", "", 0x40), 1);
        EXPECT_FALSE(monitor.ErrorReported());
        RUV_HostMessageBox("System kann nicht berechnet werden", "Brix", 0);
        EXPECT_TRUE(monitor.ErrorReported());
    }
    EXPECT_EQ(out.Text(), "Ausgabe erzeugen\nGef\xC3\xA4hrdung\n"
                          "Brix: System kann nicht berechnet werden\n");
}

// A message is one line: the line breaks a module ends or parts its message with (an error text and its place,
// then an empty line) print as blanks, never as empty lines; status texts alike.
TEST(RunMonitor, EveryMessageIsOneLine) {
    Captured out;
    {
        kest::RunMonitor monitor(out.File(), false);
        RUV_HostMessageBox("Kapitel Ausg fehlt\n\n", "", 0);
        RUV_HostMessageBox("Dimensionierung\r\nim Modul: C1Stab\r\n\r\n", "Brix", 0);
        RUV_HostStatus(0, "Berechnung\n", 0);
        RUV_HostStatus(0, "\n\n", 0);
    }
    EXPECT_EQ(out.Text(), "Kapitel Ausg fehlt\nBrix: Dimensionierung im Modul: C1Stab\nBerechnung\n");
}

// On a terminal the bar redraws one line (carriage return, erase to the end of the line); a status text or a
// message box first clears the bar, so every printed line stands alone, and the end of the run clears it too.
TEST(RunMonitor, OnATerminalTheProgressBarRedrawsOneLine) {
    const std::string clear = "\r\033[K";
    Captured out;
    {
        kest::RunMonitor monitor(out.File(), false, kest::RunMonitor::Terminal::Yes);
        RUV_HostStatus(0, "Berechnung", 0);
        RUV_HostStatus(1, "", 10);
        RUV_HostStatus(1, "", 10); // the same again: not drawn twice
        RUV_HostStatus(1, "", 50);
        RUV_HostMessageBox("Nachweis nicht erfüllt", "Warnung", 0x30);
        RUV_HostStatus(1, "", 60);
        RUV_HostStatus(0, "Ausgabe erzeugen", 0);
        RUV_HostStatus(1, "", 100);
        RUV_HostStatus(2, "", 0);
    }
    EXPECT_EQ(out.Text(), "Berechnung\n" + clear + kest::RunMonitor::ProgressBar(10, "") + clear +
                              kest::RunMonitor::ProgressBar(50, "") + clear +
                              "Warnung: Nachweis nicht erf\xC3\xBCllt\n" + clear +
                              kest::RunMonitor::ProgressBar(60, "") + clear + "Ausgabe erzeugen\n" + clear +
                              kest::RunMonitor::ProgressBar(100, "") + clear);
}

TEST(RunMonitor, ProgressBarShowsThePartDoneAndThePercentage) {
    EXPECT_EQ(kest::RunMonitor::ProgressBar(0, ""), "[..............................]   0%");
    EXPECT_EQ(kest::RunMonitor::ProgressBar(50, "Feld 2"), "[###############...............]  50% Feld 2");
    EXPECT_EQ(kest::RunMonitor::ProgressBar(100, ""), "[##############################] 100%");
    EXPECT_EQ(kest::RunMonitor::ProgressBar(250, ""), kest::RunMonitor::ProgressBar(100, "")); // clamped
    EXPECT_EQ(kest::RunMonitor::ProgressBar(-3, ""), kest::RunMonitor::ProgressBar(0, ""));
    // A long text is cut at 40 bytes, never inside a UTF-8 character.
    const std::string text = std::string(39, 'x') + "\xC3\xA4" + "yyy";
    EXPECT_EQ(kest::RunMonitor::ProgressBar(1, text), "[..............................]   1% " + std::string(39, 'x'));
}

// Quiet keeps errors, warnings and notes and drops status and progress, on a terminal too.
TEST(RunMonitor, QuietDropsStatusButNotMessages) {
    for (const auto terminal : {kest::RunMonitor::Terminal::No, kest::RunMonitor::Terminal::Yes}) {
        Captured out;
        {
            kest::RunMonitor monitor(out.File(), true, terminal);
            RUV_HostStatus(0, "Programmstart", 0);
            RUV_HostStatus(1, "", 40);
            RUV_HostMessageBox("Achtung", "Warnung", 0x30);
            RUV_HostMessageBox("Feld 2 ist kurz", "Hinweis", 0x40);
            RUV_HostMessageBox("Eingabefehler", "Brix", 0x10);
            RUV_HostStatus(2, "", 0);
        }
        EXPECT_EQ(out.Text(), "Warnung: Achtung\nHinweis: Feld 2 ist kurz\nBrix: Eingabefehler\n");
    }
}

// The short summary of either module becomes one line.
TEST(RunSummary, GoverningResultsOnOneLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"Querschnitt    =    R 30/60\nMy extremal    =   -120.00 kNm\nAs max         =      6.28 cm\xC2\xB2\n",
         "Querschnitt = R 30/60; My extremal = -120.00 kNm; As max = 6.28 cm\xC2\xB2"},
        {"max Bemessungsmoment              85.30 kNm\nerf. max Biegebewehrung unten      4.12 cm\xC2\xB2,\n"
         "erf. Schubbewehrung                2.10 cm\xC2\xB2/m, Biegebemessung unzul\xC3\xA4ssig",
         "max Bemessungsmoment 85.30 kNm; erf. max Biegebewehrung unten 4.12 cm\xC2\xB2; "
         "erf. Schubbewehrung 2.10 cm\xC2\xB2/m, Biegebemessung unzul\xC3\xA4ssig"},
        {"\n\n", ""},
        {"", ""},
    };
    for (const auto &[summary, line] : cases)
        EXPECT_EQ(kest::GoverningResultsLine(summary), line) << summary;
}

} // namespace
