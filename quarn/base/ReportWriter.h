#pragma once
// State of the report writer (RTFSTATUS), the start and end of a report, the paragraph and table ends every
// chapter uses, the pending rich text of the line being written, and the report writer's stops. The report is
// written only while KESTFLAGS.KEINERTF is 0.
#include "quarn/base/FixedStorage.h"

#include <cstdint>
#include <string_view>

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
// True while nothing may be written (KESTFLAGS.KEINERTF is 1).
bool ReportOff();

// Starts the report writer for a run: RTFSTATUS and the table layout in force start afresh (the localisation
// file stays), the module instance and the switches are set. Result 0.
int RTF_INIT2(int unused, int reader, int source, int separator, std::string_view progId, int hInstance);
int RTF_INIT(int unused, int reader, int source, int separator, std::string_view progId);

// Reads the header texts from the document (root "progname", "version", root/"info" "progDesc"), sets the
// report-off flag from reportOff and, with the report on, opens the report with its header and includes the
// stored report header file. That file is deleted on every way out. progId and reportName are not used.
int RTF_OPEN_2005(int hDoc, int firstPage, std::string_view freeText, int openValue, std::string_view progId,
                  std::string_view reportName, std::string_view includeFile, int reportOff);

// Ends the report; "Option/alt" answering 1 closes with level 0.
int RTF_CLOSE(int level);
// One empty paragraph through the report library (style 0, one blank).
int F_RTFNEWPARAGRAPH();
// count empty paragraphs; nothing for a count of 0 or less or while the report is off.
int RTF_NEWPARAGRAPH(int count);
// Ends the current table.
int RTF_ENDTABLE();

// Appends the first count characters of text (blank-padded) to the pending text; beyond 1024 characters the run
// stops with "Fehler bei RTFWriteTabText".
int RTFWRITETABTEXT(std::string_view text, int count);
// The pending text collected so far.
std::string_view PendingText();

// Stops of the report writer: the message goes as "F " + text through IC_ERR and the run ends.
[[noreturn]] void STOP1(std::string_view text);
[[noreturn]] void F_RTFSTOP(std::string_view text);
// With line > 0 the text is followed by " / in Zeile ", the line (I2), "   Anf = " and the first id (I4); the
// report is closed first.
[[noreturn]] void F_RTFSTOP1(std::string_view text, int line, int firstId);

} // namespace quarn
