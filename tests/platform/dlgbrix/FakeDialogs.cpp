// Stand-ins of a dialog library for the loader's tests, one library per kind (FAKE_DIALOG_KIND): 1 records its
// calls, 2 lacks the function, 3 throws from it.
#include <cstdint>
#include <stdexcept>

#define FAKE_API extern "C" __attribute__((visibility("default")))

#if FAKE_DIALOG_KIND == 1
namespace {
int32_t g_calls = 0, g_lastHandle = 0, g_lastFlag = -1;
}
FAKE_API int32_t RF_CreateRTF(int32_t handle, uint8_t flag) {
    ++g_calls;
    g_lastHandle = handle;
    g_lastFlag = flag;
    return 1;
}
// Calls so far, and the arguments of the last one.
FAKE_API int32_t FakeDialogCalls(int32_t *handle, int32_t *flag) {
    *handle = g_lastHandle;
    *flag = g_lastFlag;
    return g_calls;
}
FAKE_API void FakeDialogReset() {
    g_calls = 0;
    g_lastHandle = 0;
    g_lastFlag = -1;
}
#elif FAKE_DIALOG_KIND == 2
FAKE_API int32_t RF_CreateRtfOther(int32_t, uint8_t) {
    return 1;
}
#else
FAKE_API int32_t RF_CreateRTF(int32_t, uint8_t) {
    throw std::runtime_error("dialog failed");
}
#endif
