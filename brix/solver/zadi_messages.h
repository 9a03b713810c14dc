#pragma once
// Messages, progress and status of the frame solver, and its module-wide state.
// There is no user interface in the calculation library: message boxes, the beep and the window messages become
// lines in a diagnostic channel (stderr when KEST_TRACE is set, otherwise nowhere). A fatal message and a
// cancel do not return to their caller: they throw ZadiAbort, which zadi_calc catches.
#include "brix/solver/zadi_records.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

// The one exception type that ends a solver run early. zadi_calc catches it and answers with result.
class ZadiAbort : public std::runtime_error {
public:
    ZadiAbort(int result, const std::string &text) : std::runtime_error(text), result(result) {}
    int result; // -1 fatal message or fault, -2 cancel
};

constexpr int ZADI_RESULT_FATAL = -1;
constexpr int ZADI_RESULT_CANCEL = -2;

// Processor faults named by zadi_exception_text.
constexpr int ZADI_FAULT_ACCESS = 1;        // invalid memory access
constexpr int ZADI_FAULT_FLT_DIV_ZERO = 2;  // floating-point division by zero
constexpr int ZADI_FAULT_FLT_OVERFLOW = 3;  // floating-point overflow
constexpr int ZADI_FAULT_FLT_UNDERFLOW = 4; // floating-point underflow
constexpr int ZADI_FAULT_INT_DIV_ZERO = 5;  // integer division by zero
constexpr int ZADI_FAULT_INT_OVERFLOW = 6;  // integer overflow

// Window messages of the progress channel (sent only to registered windows, as diagnostic lines).
constexpr int ZADI_WM_ADD_LINE = 1025;
constexpr int ZADI_WM_SET_POS = 1026;
constexpr int ZADI_WM_LINE_COUNT = 1030;

// Module-wide state of the solver: the ZADI record during a run, the message state and the progress state.
struct ZadiState {
    ZadiRec zadi{};             // ZADI record 1 in memory: zadi_calc reads it before a run, writes it back after
    bool boxes_enabled = false; // set by level "I"
    std::string caption;        // caption of message boxes
    std::string last_text;      // text of the last fatal message or fault, for diagnostics
    int status_list = 0;        // registered status-list window (0: none)
    int progress_bar = 0;       // registered progress-bar window (0: none)
    int progress2 = 0;          // registered second progress window (0: none)
    int status_lines = 0;       // lines added to the status list since it was registered
    int last_percent = 0;
    bool cancel_pending = false;
};

extern ZadiState zadi_state;

// Resets message and progress state (the in-memory ZADI record stays).
void zadi_messages_reset();

// Level letter "I", "A", "a", "W", "w", "X", "x" (see zadi_messages.cpp). Returns 1 for a yes answer to a
// question, else 0. Levels "X" and "x" throw ZadiAbort(-1, text).
int zadi_meldung(const char *level, const char *text);

// As zadi_meldung with a printf-style format written in the code (never one from a table).
int zadi_meldung_fmt(const char *level, const char *format, ...) __attribute__((format(printf, 2, 3)));

// Progress and status channel; commands 0, 1, 10, 11, 20, 21, 50, 51, 52, -1. Returns 1. Commands 11 and 21 with
// a pending cancel throw ZadiAbort(-2, …).
int zadi_status(int command, int a1, int a2, const char *text);

// Status line "kind detail: step" (at most 259 characters) through command 11.
void zadi_protokoll(const char *kind, const char *detail, const char *step);

// Issues the text of a processor fault with level "W" and keeps it in zadi_state.last_text. Returns 1.
int zadi_exception_text(int fault);

// The text of a processor fault code ("Abbruch" for any other code).
const char *zadi_fault_text(int fault);

// Diagnostic channel: one line (Windows-1252) to stderr as UTF-8 when KEST_TRACE is set, and to the sink when
// one is installed (tests). An empty sink removes it.
void zadi_trace(std::string_view line);
void zadi_set_trace_sink(std::function<void(std::string_view)> sink);
