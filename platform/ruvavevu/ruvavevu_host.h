#pragma once
// The host's side of the report library: the callbacks and environment answers a host program sets before it calls
// a module. One instance per process, so every module and the host see the same settings.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define RUV_API __attribute__((visibility("default")))

// Texts handed to the callbacks are Windows-1252, as the modules hold them.
typedef int (*RUV_MessageBoxFn)(void *user, const char *text, const char *caption, unsigned int flags);
// kind: 0 status text, 1 progress in percent (text may be empty), 2 end of the calculation.
typedef void (*RUV_StatusFn)(void *user, int kind, const char *text, int percent);

// A null function restores the default: message boxes print to stderr and answer 1 (IDOK); status is dropped.
RUV_API void RUV_HostSetMessageBoxCallback(RUV_MessageBoxFn fn, void *user);
RUV_API void RUV_HostSetStatusCallback(RUV_StatusFn fn, void *user);

// Environment answers the modules query through the report library (keys compared without case, values
// Windows-1252). Setting a key again replaces its answer; clearing forgets every answer.
RUV_API void RUV_HostSetEnv(const char *key, const char *value);
RUV_API void RUV_HostClearEnv(void);

// Reports of a host's run: while held (hold 1), a report the modules write is kept in memory, so nothing is written
// beside the document before the run is known to have succeeded. RUV_HostWriteHeldReports then writes each whole
// (through a temporary, renamed over the old report) and answers 1, or 0 with what failed in error (UTF-8, cut to
// size - 1); a report that was not written stays as it was. RUV_HostDropHeldReports forgets them unwritten.
// The same in two steps: RUV_HostStageHeldReports writes every held report to a temporary beside its file (1, or
// 0 with what failed, and then nothing is staged), RUV_HostCommitHeldReports renames them into place; so a host
// can write the reports first and its own file next, and leave everything as it was when one of them fails.
RUV_API void RUV_HostHoldReports(int hold);
RUV_API int RUV_HostWriteHeldReports(char *error, int size);
RUV_API int RUV_HostStageHeldReports(char *error, int size);
RUV_API int RUV_HostCommitHeldReports(char *error, int size);
RUV_API void RUV_HostDropHeldReports(void);
// The held reports themselves, for a host that writes them with its own files: their number, and report index's
// file name (UTF-8, absolute) and bytes. Both pointers stay valid until the reports are written, dropped or no
// longer held. 0 for an index out of range.
RUV_API int RUV_HostHeldReportCount(void);
RUV_API int RUV_HostHeldReport(int index, const char **path, const char **bytes, int64_t *size);
// A long report is held in a file, not in memory: *fd the open file whose first *size bytes are report index's (the
// file stays open as long as the pointers above stay valid), or -1 for a report held in memory. RUV_HostHeldReport
// reads a report held in a file into memory. 0 for an index out of range.
RUV_API int RUV_HostHeldReportFile(int index, int *fd, int64_t *size);

// Shows a message box through the host's callback; returns the callback's answer.
RUV_API int RUV_HostMessageBox(const char *text, const char *caption, unsigned int flags);
// Passes a status or progress line to the host's callback.
RUV_API void RUV_HostStatus(int kind, const char *text, int percent);

#ifdef __cplusplus
}
#endif
