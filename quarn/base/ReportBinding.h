#pragma once
// Binding to the report library: one routine per operation, named after the module's calls. Texts are the
// module's Windows-1252 texts; the binding hands them on NUL-terminated: a key without its trailing blanks, every
// other text at its full length. Each routine returns the library's result unchanged. All calls go through one
// table of the library's operations, which tests replace with a recorder.
#include <cstdint>
#include <string>
#include <string_view>

namespace quarn {

// The report library's operations as the binding calls them.
struct ReportLibrary {
    int (*initEx)(const char *commandLine);
    int (*info)(const char *key, char *answer, int size);
    int (*lauf)(int current, int total, const char *text);
    int (*open)(const char *file, int mode, int value, int firstPage, const char *header, int headerLength);
    int (*close)(int level);
    int (*write)(const char *text);
    int (*emf)(int32_t metafile, double width, double height);
    int (*absc)(int style, const char *text);
    int (*tdef)(int n, const double *widths);
    int (*tfrm)(int frame);
    int (*trow)();
    int (*tend)();
    int (*tt)(const char *text);
    int (*tp)(const char *file, int mode, double width, double height);
    int (*rtfIncEx)(const char *file, const char *text, int a, int b);
};

// The table in force: the real library unless a test set another.
const ReportLibrary &ReportLib();
// Null restores the real library.
void SetReportLibrary(const ReportLibrary *library);

// Starts the environment from the command line; 0: not started.
int IKX_INITEX(const std::string &commandLine);
// Writes the answer for key into answer (length bytes, blank-padded behind the value); returns the library's
// result: the number of characters of the value, or for "Option/..." keys the value as an integer flag.
int IKX_INFO(std::string_view key, char *answer, int length);
// The same into a text of the given length; the result of the library goes to result when given.
std::string IKX_INFO(std::string_view key, int length, int *result = nullptr);
int IKX_LAUF(int current, int total, std::string_view text);

// Opens the report; greater than 0: open. The header goes with its whole length (NUL-separated fields).
int IR_OPEN(std::string_view file, int mode, int value, int firstPage, std::string_view header);
int IR_CLOSE(int level);
// Text into the report as it stands; protected user texts in it are turned back into their characters.
int IR_WRITE(std::string_view text);
// A metafile (token) placed as a paragraph, width and height in cm.
int IR_EMF(int32_t metafile, double width, double height);
// One paragraph of the style; protected user texts in it are turned back into their characters.
int IR_ABSC(int style, std::string_view text);
// count columns of the given widths (cm).
int IR_TDEF(int count, const double *widths);
int IR_TFRM(int style);
int IR_TROW();
int IR_TEND();
// The next cell of the current row; protected user texts in it are turned back into their characters.
int IR_TT(std::string_view text);
// A picture file placed as a paragraph, width and height in cm.
int IR_TP(std::string_view file, int mode, double width, double height);
// Includes an RTF file at the current position.
int IR_RTFINCEX(std::string_view file, std::string_view text, int a, int b);

// Error relay: the message reaches MELDSTOP, which ends the run.
[[noreturn]] void IC_ERR(std::string_view text);
[[noreturn]] void IKX_MESG(std::string_view text);

} // namespace quarn
