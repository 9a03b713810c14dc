/*
 * Carries a message to the user and, for a stop, ends the run. The numbered routines first choose
 * their text through MessageText, the others take the caller's text; then the report, the box and
 * Stop follow in that order. KESTFLAGS.KEINEAUSGABE is tested before the output only, so a stop
 * ends the run in silent mode too. The progress text and MELDWARN1 are the routines that show
 * something and return.
 */
#include "quarn/base/Messages.h"

#include "platform/Cp1252.h"
#include "platform/MessageBox.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/HostEnvironment.h"
#include "quarn/base/Utilities.h"
#include "quarn/base/WorkFiles.h"
#include "quarn/base/ReportBinding.h"
#include "quarn/base/ReportWriter.h"

#include <cstdio>
#include <cstring>

namespace quarn {
namespace {

constexpr std::string_view kStopPrefix = "\\fs40 \\b  \\ul ";
constexpr std::string_view kNumberedPrefix = "\\fs40 \\b  \\i ";
constexpr std::string_view kParagraphReset = "\\pard\\plain";

// Closes the files and ends the run.
[[noreturn]] void Stop() {
    // The files are closed before the throw, because no statement after it runs.
    CLOSEDAT();
    throw QuarnStop{};
}

void ShowStopBox(const std::string &text) {
    plat::MessageBox(text, "", kStopBoxStyle);
}

// The numbered message into the open report; closes it unless keepOpen.
void WriteNumbered(const std::string &message, bool keepOpen) {
    if (!ReportIsOpen())
        return;
    // Resets paragraph and character properties, so the message does not take on the formatting of
    // the text that the stop interrupted.
    IR_WRITE(kParagraphReset);
    RTF_NEWPARAGRAPH(2);
    IR_ABSC(1, std::string(kNumberedPrefix) + message);
    RTF_NEWPARAGRAPH(2);
    if (!keepOpen)
        RTF_CLOSE(0);
}

[[noreturn]] void NumberedStop(int n, std::string_view text, bool keepOpen) {
    if (blk::KESTFLAGS.KEINEAUSGABE != 1) {
        const std::string message = MessageText(n, text);
        WriteNumbered(message, keepOpen);
        ShowStopBox(message);
    }
    Stop();
}

} // namespace

std::string MessageText(int n, std::string_view callerText) {
    if (n > 0) {
        // With IMELDBASIS 1000 and n = 5 the entry 1005 is read. An entry shorter than 72
        // characters has no marker column and counts as valid; of a full one only the first 71
        // characters are text.
        const std::string entry = LoadModuleString(blk::SYSTGEOM.IMELDBASIS + n, 72);
        if (!entry.empty() && (entry.size() < 72 || entry[71] != 'X'))
            return TrimRight(std::string_view(entry).substr(0, 71));
    }
    return TrimRight(callerText);
}

int TRACEWRITE(std::string_view) {
    return 0;
}

void StopOnWorkFileFault(const std::string &place, int error) {
    // The constant's trailing blanks go, so the colon follows the word directly. The system's
    // reason is converted because the report takes Windows-1252 texts.
    MELDSTOP(TrimRight(kHilfsDateienFehler) + ": " + place + ": " + plat::Utf8ToCp1252Lossy(std::strerror(error)));
}

void MELDSTOP(std::string_view text) {
    if (blk::KESTFLAGS.KEINEAUSGABE != 1) {
        const std::string message = TrimRight(text);
        if (ReportIsOpen()) {
            RTF_NEWPARAGRAPH(2);
            // The report paragraph takes at most the first 242 characters, while the box shows the
            // whole text: of 300 characters, 58 appear in the box alone.
            IR_ABSC(1, std::string(kStopPrefix) + TrimRight(text.substr(0, std::min<size_t>(text.size(), 242))));
            RTF_NEWPARAGRAPH(2);
            RTF_CLOSE(0);
        }
        ShowStopBox(message);
    }
    Stop();
}

void MELDSTOP1(int n, std::string_view text) {
    NumberedStop(n, text, false);
}

void MELDWARN(int n, std::string_view text) {
    NumberedStop(n, text, true);
}

int MELDSCR(int, std::string_view text, float, float) {
    if (blk::KESTFLAGS.KEINEAUSGABE == 1)
        return 0;
    // Padding to 72 and trimming again limits the text to 72 characters without sending trailing
    // blanks. The number and both float arguments are ignored.
    IKX_LAUF(0, 0, TrimRight(Padded(text, 72)));
    return 0;
}

int MELDWARN1(std::string_view text) {
    if (blk::KESTFLAGS.KEINEAUSGABE != 1)
        ShowStopBox(TrimRight(text));
    return 0;
}

void MELDSTOP2(std::string_view text) {
    MELDSTOP("Fehler in Eingabedatei: " + std::string(text));
}

void MELDSTOP3(std::string_view text, int number) {
    MELDSTOP("Fehler beim Öffnen der Eingabedatei: " + TrimRight(text) + "   " + std::to_string(number));
}

void MELDSTOP4(std::string_view text, int number) {
    MELDSTOP("Fehler beim Öffnen der Datei: " + TrimRight(text) + "   " + std::to_string(number));
}

} // namespace quarn
