#pragma once
// Helpers of the C API: the lock and the last error around every call, handle look-ups, copies into caller
// storage and the library-owned texts that calls return.
#include "platform/zirev/DocError.h"
#include "platform/zirev/Registry.h"
#include "platform/zirev/zirev.h"

#include <mutex>
#include <new>
#include <string>

namespace zirev {

void SetLastError(int32_t code, const std::string &text);

// Runs body under the registry's lock. No exception leaves: a failure becomes the last error and the result
// `failed`.
template <class Result, class Body> Result Guard(Result failed, Body body) noexcept {
    try {
        std::lock_guard lock(Registry::Instance().Lock());
        try {
            return body();
        } catch (const DocError &e) {
            SetLastError(e.Code(), e.what());
        } catch (const std::bad_alloc &) {
            SetLastError(ZIREV_ERR_ARGUMENT, "out of memory");
        } catch (const std::exception &e) {
            SetLastError(ZIREV_ERR_ARGUMENT, e.what());
        }
    } catch (...) {
    }
    return failed;
}

// Look-ups that fail with ZIREV_ERR_HANDLE.
Document &RequireDocument(int32_t handle);
Element &RequireElement(int32_t handle);
Attribute &RequireAttribute(int32_t handle);
// A text argument that must be given; what names it in the error text.
std::string RequireText(const char *text, const char *what);

// The test recorder of attribute look-ups (ZIREV_SetReadRecorder); set and called under the lock.
struct ReadRecorder {
    ZIREV_ReadRecorder call = nullptr;
    void *context = nullptr;
};
ReadRecorder &Recorder();

// The attribute of that name, or null; never fails; told to the recorder.
Attribute *FindAttribute(int32_t element, const char *name);

// Unbounded copy: the whole text and a NUL; returns the text's length. Null storage copies nothing.
int32_t CopyText(const std::string &text, char *out);
// At most capacity - 1 characters and a NUL; returns the number of characters written.
int32_t CopyTextBounded(const std::string &text, char *out, int32_t capacity);
// At most capacity bytes; returns the number copied.
int32_t CopyBytesBounded(const std::string &bytes, void *out, int32_t capacity);
int32_t LengthOf(const std::string &text);

// A text that stays valid for the next seven such texts of the calling thread.
const char *KeepText(std::string text);

} // namespace zirev
