#pragma once
// The checks of the run that are not satisfied, told where a reader looks: a closing chapter of the report and a
// warning to the host per check kind.
namespace quarn {

// "Nicht eingehaltene Nachweise" with one line per check kind; nothing when every check is satisfied.
void WriteFailedChecksChapter();
// "Warnung: …" per check kind through the host's message box.
void WarnHostOfFailedChecks();

} // namespace quarn
