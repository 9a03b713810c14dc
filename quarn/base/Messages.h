#pragma once
// Messages of the numeric code: the orderly stop of a run, the numbered stop messages of the string table,
// progress texts and the uncalled variants. A stop writes its message into the open report and closes it, shows
// it in a message box, closes the work files (CLOSEDAT) and ends the run by throwing QuarnStop, which only the
// export catches. While KESTFLAGS.KEINEAUSGABE is 1 the report and the box are skipped; the stop is not.
#include <string>
#include <string_view>

namespace quarn {

// Ends the run; nothing after a stop runs. Thrown only by the stop routines, caught only at the export.
struct QuarnStop {};

// The stop of the work-file set-up (the lower-case "ö" and four blanks as its callers give it).
inline constexpr std::string_view kHilfsDateienFehler = "Fehler beim öffnen der Hilfs-Dateien    ";

// Message box style of the stops: error icon, system-modal.
constexpr unsigned kStopBoxStyle = 0x1010;

// The stop of the work-file set-up with the file or folder it failed on and the system's reason.
[[noreturn]] void StopOnWorkFileFault(const std::string &place, int error);

int TRACEWRITE(std::string_view text);
[[noreturn]] void MELDSTOP(std::string_view text);
// Message n of the string table (id SYSTGEOM.IMELDBASIS + n), or the caller's text when n <= 0, the entry is
// missing or it carries the marker "X" in column 72.
[[noreturn]] void MELDSTOP1(int n, std::string_view text);
// Progress text to the host's status line.
int MELDSCR(int n, std::string_view text, float a, float b);
// As MELDSTOP1, but the report stays open.
[[noreturn]] void MELDWARN(int n, std::string_view text);
// A message box with the text; the run goes on.
int MELDWARN1(std::string_view text);
[[noreturn]] void MELDSTOP2(std::string_view text);
[[noreturn]] void MELDSTOP3(std::string_view text, int number);
[[noreturn]] void MELDSTOP4(std::string_view text, int number);

// The text of message n as MELDSTOP1 chooses it (trimmed).
std::string MessageText(int n, std::string_view callerText);

} // namespace quarn
