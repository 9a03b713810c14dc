/*
 * Records the last failure for C callers, turns handles into references and hands texts back
 * either through caller storage or through a small per-thread ring. The exported functions run
 * their bodies inside Guard, which holds the registry's lock, so the shared error state is read
 * and written under it. The Require helpers throw DocError, and Guard's handlers pass its code and
 * text to SetLastError. Guard does not reset the error on success, so the state describes an
 * earlier failure until another one replaces it.
 */
#include "platform/zirev/ApiSupport.h"

#include "platform/Cp1252.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <limits>

namespace zirev {
namespace {

// Process-wide, not per thread: a failure in one thread is what another thread reads next.
int32_t g_lastError = ZIREV_OK;
std::string g_lastErrorText;
bool g_showErrors = false;

} // namespace

// The text is stored as given, in Windows-1252; the UTF-8 conversion serves the stderr line alone.
void SetLastError(int32_t code, const std::string &text) {
    g_lastError = code;
    g_lastErrorText = text;
    if (g_showErrors)
        std::fprintf(stderr, "zirev: %s\n", plat::Cp1252ToUtf8(text).c_str());
}

Document &RequireDocument(int32_t handle) {
    if (Document *d = Registry::Instance().FindDocument(handle))
        return *d;
    throw DocError(ZIREV_ERR_HANDLE, "no document has the handle " + std::to_string(handle));
}

Element &RequireElement(int32_t handle) {
    if (Element *e = Registry::Instance().FindElement(handle))
        return *e;
    throw DocError(ZIREV_ERR_HANDLE, "no element has the handle " + std::to_string(handle));
}

Attribute &RequireAttribute(int32_t handle) {
    if (Attribute *a = Registry::Instance().FindAttribute(handle))
        return *a;
    throw DocError(ZIREV_ERR_HANDLE, "no attribute has the handle " + std::to_string(handle));
}

// Returns a copy, so the caller's buffer may change afterwards. An empty text passes; null does
// not.
std::string RequireText(const char *text, const char *what) {
    if (!text)
        throw DocError(ZIREV_ERR_ARGUMENT, std::string("the ") + what + " is missing (null)");
    return text;
}

ReadRecorder &Recorder() {
    static ReadRecorder recorder;
    return recorder;
}

Attribute *FindAttribute(int32_t element, const char *name) {
    // Told before the look-up, so unknown handles and missing names are recorded too. The callback
    // runs with the non-recursive lock held and must not enter a guarded function.
    if (const ReadRecorder &r = Recorder(); r.call && name)
        r.call(element, name, r.context);
    const Element *e = Registry::Instance().FindElement(element);
    return (e && name) ? e->FindAttribute(name) : nullptr;
}

int32_t LengthOf(const std::string &text) {
    return static_cast<int32_t>(std::min<size_t>(text.size(), std::numeric_limits<int32_t>::max()));
}

// The caller must provide text.size() + 1 bytes, as nothing here can check it.
int32_t CopyText(const std::string &text, char *out) {
    if (!out)
        return 0;
    std::memcpy(out, text.data(), text.size());
    out[text.size()] = '\0';
    return LengthOf(text);
}

int32_t CopyTextBounded(const std::string &text, char *out, int32_t capacity) {
    if (!out || capacity <= 0)
        return 0;
    // One byte is kept for the NUL: "abcdef" with capacity 4 gives "abc" and 3, and capacity 1
    // gives an empty text and 0.
    const size_t n = std::min(text.size(), static_cast<size_t>(capacity) - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
    return static_cast<int32_t>(n);
}

int32_t CopyBytesBounded(const std::string &bytes, void *out, int32_t capacity) {
    if (!out || capacity <= 0)
        return 0;
    // Raw bytes get no terminator, so the full capacity is usable.
    const size_t n = std::min(bytes.size(), static_cast<size_t>(capacity));
    std::memcpy(out, bytes.data(), n);
    return static_cast<int32_t>(n);
}

const char *KeepText(std::string text) {
    thread_local std::array<std::string, 8> ring;
    thread_local size_t next = 0;
    // Eight slots are used in turn, so the ninth text overwrites the first and its pointer must be
    // dropped by then.
    std::string &slot = ring[next];
    next = (next + 1) % ring.size();
    slot = std::move(text);
    return slot.c_str();
}

} // namespace zirev

using namespace zirev;

extern "C" {

int32_t ZIREV_GetLastError(void) {
    return Guard<int32_t>(ZIREV_OK, [] { return g_lastError; });
}

const char *ZIREV_GetLastErrorString(void) {
    // KeepText copies under the lock, so a later failure does not change the text already
    // returned.
    return Guard<const char *>("", [] { return KeepText(g_lastErrorText); });
}

int32_t ZIREV_GetLastErrorStringP(char *text) {
    return Guard<int32_t>(0, [&] { return CopyText(g_lastErrorText, text); });
}

int32_t ZIREV_GetLastErrorStringPN(char *text, int32_t capacity) {
    return Guard<int32_t>(0, [&] { return CopyTextBounded(g_lastErrorText, text, capacity); });
}

int32_t ZIREV_GetLastErrorStringLength(void) {
    return Guard<int32_t>(0, [] { return LengthOf(g_lastErrorText); });
}

int32_t ZIREV_OnErrorShowMessage(void) {
    return Guard<int32_t>(0, [] {
        // The flag stays set for the rest of the process.
        g_showErrors = true;
        return 1;
    });
}

} // extern "C"
