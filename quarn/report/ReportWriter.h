#pragma once
// State of the report writer (RTFSTATUS) and the routines that end paragraphs and close the report. The report is
// written only while KESTFLAGS.KEINERTF is 0.
#include "quarn/frame/FixedStorage.h"

#include <cstdint>

namespace quarn {

struct RTFSTATUS {
    int32_t LESESCHALTER = 0;            // reader switch: bit 0 makes the vertical bar the column separator
    int32_t TRENNSCHALTER = 0;           // separator switch: bit 0 makes the vertical bar the column separator
    int32_t IANF = 0;                    // string id of the first line of the template block loaded last
    int32_t HINSTANCE = 0;               // module instance used for string-table loads
    FixedText<64> LOCFILE;               // localisation file of the report texts; formed once per loaded module
    Array1<FixedText<512>, 30> FUSSNOTE; // footnote for field 1..30 of the next line written
    FixedText<512> ZEILE;                // formatted text of the line being written
    int32_t IOPEN = 0;                   // result of the report library's open call; > 0 after a successful open
    FixedText<1024> TABTEXT;             // rich text collected for the current paragraph or cell
    int32_t NTABTEXT = 0;                // characters in TABTEXT
    int32_t NGRUPPEN = 0;                // "{" groups opened and not yet closed
    bool operator==(const RTFSTATUS &) const = default;
};

namespace blk {
extern ::quarn::RTFSTATUS RTFSTATUS;
} // namespace blk

// True once the report library's open call succeeded in this run.
bool ReportIsOpen();

// One empty paragraph through the report library (style 0, one blank).
int F_RTFNEWPARAGRAPH();
// count empty paragraphs; nothing for a count of 0 or less or while the report is off.
int RTF_NEWPARAGRAPH(int count);
// Ends the report; "Option/alt" answering 1 closes with level 0.
int RTF_CLOSE(int level);

} // namespace quarn
