/*
 * Passes each report call to the matching RUV function, turning string views into NUL-terminated
 * copies that live until the call returns. Only the IKX_INFO pair does more: it converts between
 * the library's NUL-terminated answer and blank-padded text.
 */
#include "quarn/report/ReportBinding.h"

#include "platform/ruvavevu/ruvavevu.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace quarn {
namespace {

std::string TrimBlanks(std::string_view text) {
    size_t n = text.size();
    while (n > 0 && text[n - 1] == ' ')
        --n;
    return std::string(text.substr(0, n));
}

} // namespace

int IKX_INITEX(const std::string &commandLine) {
    return RUV_41_InitEx(commandLine.c_str());
}

int IKX_INFO(std::string_view key, char *answer, int length) {
    // Without room for an answer the library is not asked and the result is 0.
    if (!answer || length <= 0)
        return 0;
    // One byte more for the library's NUL; the caller's text stays blank-padded behind the value.
    std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
    const int result = RUV_23_Info(TrimBlanks(key).c_str(), buffer.data(), length + 1);
    // The buffer starts as zeros, and the value is limited to length, so the copy never runs past
    // the caller's text.
    const size_t n = std::min(std::strlen(buffer.data()), static_cast<size_t>(length));
    std::memcpy(answer, buffer.data(), n);
    std::fill(answer + n, answer + length, ' ');
    return result;
}

std::string IKX_INFO(std::string_view key, int length, int *result) {
    // A negative length is taken as 0 and gives an empty text.
    std::string answer(static_cast<size_t>(std::max(length, 0)), ' ');
    const int r = IKX_INFO(key, answer.data(), length);
    if (result)
        *result = r;
    return answer;
}

int IKX_LAUF(int current, int total, std::string_view text) {
    return RUV_25_Lauf(current, total, std::string(text).c_str());
}

int IR_OPEN(std::string_view file, int mode, int value, int firstPage, std::string_view header) {
    const std::string h(header);
    // The header goes with its size.
    return RUV_1_Open(std::string(file).c_str(), mode, value, firstPage, h.data(), static_cast<int>(h.size()));
}

int IR_CLOSE(int level) {
    return RUV_2_Close(level);
}

int IR_WRITE(std::string_view text) {
    return RUV_3_Write(std::string(text).c_str());
}

int IR_ABSC(int style, std::string_view text) {
    return RUV_7_Absc(style, std::string(text).c_str());
}

} // namespace quarn
