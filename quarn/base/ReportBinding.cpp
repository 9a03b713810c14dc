/*
 * Passes the module's calls on to the report library through a table of function pointers. Each
 * routine fetches the table at the moment of the call, so a replacement takes effect from the next
 * call on. Texts are copied into NUL-terminated strings that live until the library returns; those
 * meant for paragraphs, cells and raw report text first go through ExpandUserText, while file
 * names do not. The error relay leads back to MELDSTOP, which itself writes through this binding
 * when a report is open.
 */
#include "quarn/base/ReportBinding.h"

#include "platform/ruvavevu/ruvavevu.h"
#include "quarn/base/Messages.h"
#include "quarn/base/UserText.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace quarn {
namespace {

// The entries must stand in the order of ReportLibrary's fields. The compiler does not notice a
// swap of entries with the same signature, such as RUV_13_TRow and RUV_14_TEnd.
constexpr ReportLibrary kRealLibrary = {
    RUV_41_InitEx, RUV_23_Info, RUV_25_Lauf, RUV_1_Open,  RUV_2_Close, RUV_3_Write, RUV_6_Emf,       RUV_7_Absc,
    RUV_11_TDef,   RUV_12_TFrm, RUV_13_TRow, RUV_14_TEnd, RUV_18_TT,   RUV_19_TP,   RUV_35_RtfIncEx,
};

const ReportLibrary *g_library = &kRealLibrary;

// Rule B: the text without its trailing blanks.
std::string TrimBlanks(std::string_view text) {
    size_t n = text.size();
    while (n > 0 && text[n - 1] == ' ')
        --n;
    return std::string(text.substr(0, n));
}

// Rule A: the whole text, trailing blanks included; the copy ends with a NUL.
std::string Whole(std::string_view text) {
    return std::string(text);
}

} // namespace

const ReportLibrary &ReportLib() {
    return *g_library;
}

void SetReportLibrary(const ReportLibrary *library) {
    // Only the pointer is kept, so the caller's table must live as long as it is in force.
    g_library = library ? library : &kRealLibrary;
}

int IKX_INITEX(const std::string &commandLine) {
    return ReportLib().initEx(commandLine.c_str());
}

int IKX_INFO(std::string_view key, char *answer, int length) {
    // Without a buffer the library is not asked at all, and 0 is returned.
    if (!answer || length <= 0)
        return 0;
    // One byte more for the library's NUL; the caller's text stays blank-padded behind the value.
    std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
    const int result = ReportLib().info(TrimBlanks(key).c_str(), buffer.data(), length + 1);
    // The value is measured by its NUL and limited to the caller's length. With length 4 and the
    // answer "ab", two characters are copied and two blanks follow; the caller's buffer gets no
    // NUL.
    const size_t n = std::min(std::strlen(buffer.data()), static_cast<size_t>(length));
    std::memcpy(answer, buffer.data(), n);
    std::fill(answer + n, answer + length, ' ');
    return result;
}

std::string IKX_INFO(std::string_view key, int length, int *result) {
    // A negative length counts as 0: the text is empty and the result 0.
    std::string answer(static_cast<size_t>(std::max(length, 0)), ' ');
    const int r = IKX_INFO(key, answer.data(), length);
    if (result)
        *result = r;
    return answer;
}

int IKX_LAUF(int current, int total, std::string_view text) {
    return ReportLib().lauf(current, total, Whole(text).c_str());
}

int IR_OPEN(std::string_view file, int mode, int value, int firstPage, std::string_view header) {
    // The header contains NULs between its fields, so its size goes along; a reader that stopped
    // at the first NUL would see one field only.
    const std::string h = Whole(header);
    return ReportLib().open(Whole(file).c_str(), mode, value, firstPage, h.data(), static_cast<int>(h.size()));
}

int IR_CLOSE(int level) {
    return ReportLib().close(level);
}

int IR_WRITE(std::string_view text) {
    return ReportLib().write(ExpandUserText(text).c_str());
}

int IR_EMF(int32_t metafile, double width, double height) {
    return ReportLib().emf(metafile, width, height);
}

int IR_ABSC(int style, std::string_view text) {
    return ReportLib().absc(style, ExpandUserText(text).c_str());
}

int IR_TDEF(int count, const double *widths) {
    return ReportLib().tdef(count, widths);
}

int IR_TFRM(int style) {
    return ReportLib().tfrm(style);
}

int IR_TROW() {
    return ReportLib().trow();
}

int IR_TEND() {
    return ReportLib().tend();
}

int IR_TT(std::string_view text) {
    return ReportLib().tt(ExpandUserText(text).c_str());
}

int IR_TP(std::string_view file, int mode, double width, double height) {
    return ReportLib().tp(Whole(file).c_str(), mode, width, height);
}

int IR_RTFINCEX(std::string_view file, std::string_view text, int a, int b) {
    return ReportLib().rtfIncEx(Whole(file).c_str(), Whole(text).c_str(), a, b);
}

void IC_ERR(std::string_view text) {
    IKX_MESG(text);
}

void IKX_MESG(std::string_view text) {
    MELDSTOP(text);
}

} // namespace quarn
