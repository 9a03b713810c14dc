#pragma once
// The line writer: a chapter formats a template line into the output line (STEUERUNG.AUSGABEZEILE) and calls
// WRILIN74, which finds the template line by its "#Z" number and writes it as its layout record asks: a paragraph,
// a table row with its cells, footnotes and bold values, a page header or footer bracket, or the end of a table.
// Nothing is written while the report is off.
#include <string>
#include <string_view>

namespace quarn {

// Writes the output line and blanks it. lineFeeds: paragraph ends after the line (1 normal, 2 one empty
// paragraph more, ...); the other two arguments are not read. A "#Z" number that names no loaded line stops the
// run (" Fehler in Wrilin74 in Zeile " and the line's first 40 characters).
int WRILIN74(int lineFeeds, int = 0, int = 0);
// Template line n from the line text (RTFSTATUS.ZEILE); with source other than 1 from the output line first.
int WRILIN75(int lineFeeds, int n, int source);
// The output line as a plain paragraph of at most 72 characters.
int WRILIN(int lineFeeds);

// Splits the line text into cells at the separators ("|" with the switches the main routine sets; "{|" is
// text); fewer cells lower the column count in force, more stop the run. starts receives the cells' first
// columns (1-based, at most 30).
int RTF_SUCHETABSPALTEN(int n, int &columns, int length, int *starts);
// The last column of segment k's text in line n.
int RTF_SUCHECE(int n, int k);
// The piece without leading and trailing blanks; an empty piece is one blank. length gets its length.
std::string RTFJUSTTEXT(std::string_view piece, int &length);
// Appends the piece (columns first..last of line n, text of length) to the pending text with its fields'
// footnotes and, in a table cell (mode 1), their one-shot colours.
int RTFWRITETABTEXT1(int n, int first, int last, std::string_view text, int length, int mode);
// Closes the open groups and hands the pending text on: mode 1 as a paragraph of the style (from 100 on with
// " \keepend" and the style less 100), mode 2 as a table cell.
int RTF_SCHREIBRAUS(int mode, int style);
// The footnote of field j (1..30), then its slot is blank.
int RTF_WRITEFOOTNOTE(int j);
// " .5" -> "0.5" and " -.5" -> "-0.5" wherever a digit follows; columns stay.
void DRUZLKOR(std::string &text);

} // namespace quarn
