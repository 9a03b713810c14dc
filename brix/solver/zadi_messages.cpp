/*
 * Turns the solver's messages, progress and cancel requests into text lines and exceptions.
 * zadi_meldung chooses its reaction by the first letter of the level, zadi_status by a command
 * number, and both write through zadi_trace. They share zadi_state: command 1 registers the
 * windows, and status or progress lines are written while the matching window number is not 0. A
 * cancel is a flag set by command -1; the next command 11 or 21 clears it and throws ZadiAbort, so
 * a long loop has to keep issuing one of these to stay cancellable.
 */
#include "brix/solver/zadi_messages.h"

#include "platform/Cp1252.h"

#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <utility>

ZadiState zadi_state;

namespace {

// The sink is a function-local static, so it is constructed on first use whatever order the
// program's static objects are initialized in.
std::function<void(std::string_view)> &trace_sink() {
    static std::function<void(std::string_view)> sink;
    return sink;
}

const char *or_empty(const char *text) {
    return text != nullptr ? text : "";
}

void beep() {
    zadi_trace("ZADI beep 800 Hz 40 ms");
}

void box(const char *kind, const char *text) {
    std::string line = "ZADI ";
    line += kind;
    line += " [";
    line += zadi_state.caption;
    line += "]: ";
    line += text;
    zadi_trace(line);
}

void add_status_line(int position, const char *text) {
    if (zadi_state.status_list == 0)
        return;
    ++zadi_state.status_lines;
    zadi_trace("ZADI " + std::to_string(ZADI_WM_ADD_LINE) + " " + std::to_string(position) + ": " + text);
}

void set_progress(int percent) {
    if (zadi_state.progress_bar != 0)
        zadi_trace("ZADI " + std::to_string(ZADI_WM_SET_POS) + " " + std::to_string(percent));
}

// 3 of 8 gives 300 / 8 = 37. A value equal to last_percent writes nothing, so a loop over
// thousands of records does not flood the channel.
void percent(int a1, int a2) {
    // 64-bit so that large counts do not overflow; a total of 0 counts as 0 percent.
    int64_t p = a2 != 0 ? static_cast<int64_t>(a1) * 100 / a2 : 0;
    if (p > INT_MAX)
        p = INT_MAX;
    if (p < INT_MIN)
        p = INT_MIN;
    int value = static_cast<int>(p);
    if (value != zadi_state.last_percent) {
        zadi_state.last_percent = value;
        set_progress(value);
    }
}

// A pending cancel ends the run: progress back to 0, then unwind to zadi_calc.
void check_cancel() {
    if (!zadi_state.cancel_pending)
        return;
    zadi_state.last_percent = 0;
    // The flag is cleared before the throw; otherwise the next command 11 or 21 would abort again.
    zadi_state.cancel_pending = false;
    set_progress(0);
    zadi_trace("ZADI Abbruch");
    throw ZadiAbort(ZADI_RESULT_CANCEL, "Abbruch");
}

} // namespace

void zadi_trace(std::string_view line) {
    if (trace_sink())
        trace_sink()(line);
    if (std::getenv("KEST_TRACE") != nullptr)
        std::cerr << plat::Cp1252ToUtf8(line) << '\n';
}

void zadi_set_trace_sink(std::function<void(std::string_view)> sink) {
    trace_sink() = std::move(sink);
}

void zadi_messages_reset() {
    ZadiRec zadi = zadi_state.zadi;
    // Replacing the whole struct also drops the caption, the registered windows and a pending
    // cancel.
    zadi_state = ZadiState{};
    zadi_state.zadi = zadi;
}

int zadi_meldung(const char *level, const char *text) {
    if (level == nullptr)
        return 0;
    text = or_empty(text);
    switch (level[0]) {
    case 'I':
        zadi_state.caption = text;
        zadi_state.boxes_enabled = true;
        return 0;
    case 'A':
    case 'a':
        if (zadi_state.boxes_enabled) {
            if (level[0] == 'A')
                beep();
            // Nobody can answer in a calculation library: the question counts as answered with no.
            box("Frage", text);
        }
        return 0;
    case 'W':
    case 'w':
        if (level[0] == 'W')
            beep();
        // With boxes the line carries the caption, as in "ZADI Warnung [caption]: text"; without
        // them it carries the level letter, as in "ZADI w: text".
        if (zadi_state.boxes_enabled)
            box("Warnung", text);
        else
            zadi_trace(std::string("ZADI ") + level[0] + ": " + text);
        return 0;
    case 'X':
    case 'x':
        if (level[0] == 'X')
            beep();
        if (zadi_state.boxes_enabled)
            box("Fehler", text);
        else
            zadi_trace(std::string("ZADI ") + level[0] + ": " + text);
        zadi_state.last_text = text;
        throw ZadiAbort(ZADI_RESULT_FATAL, text);
    default:
        return 0;
    }
}

int zadi_meldung_fmt(const char *level, const char *format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    // The measuring pass consumes its argument list, so it works on a copy and leaves args for the
    // pass that writes.
    va_copy(copy, args);
    int len = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text(len > 0 ? static_cast<size_t>(len) : 0, '\0');
    if (len > 0)
        std::vsnprintf(text.data(), text.size() + 1, format, args);
    // Must come before zadi_meldung, which leaves by exception at levels X and x.
    va_end(args);
    return zadi_meldung(level, text.c_str());
}

int zadi_status(int command, int a1, int a2, const char *text) {
    text = or_empty(text);
    switch (command) {
    case 0:
        // The bar is set back and the lines are blanked while the windows are still registered;
        // after the three assignments below nothing would be written.
        set_progress(0);
        for (int i = 0; zadi_state.status_list != 0 && i < zadi_state.status_lines; ++i)
            zadi_trace("ZADI " + std::to_string(ZADI_WM_ADD_LINE) + " " + std::to_string(i) + ": ");
        zadi_state.status_list = 0;
        zadi_state.progress_bar = 0;
        zadi_state.status_lines = 0;
        break;
    case 1:
        zadi_state.status_list = a1;
        zadi_state.progress_bar = a2;
        zadi_state.status_lines = 0;
        // A cancel requested before this registration is dropped here.
        zadi_state.cancel_pending = false;
        zadi_state.last_percent = 0;
        break;
    case 11:
        check_cancel();
        [[fallthrough]];
    case 10:
        add_status_line(a1, text);
        break;
    case 21:
        check_cancel();
        [[fallthrough]];
    case 20:
        percent(a1, a2);
        break;
    case 50:
        zadi_state.progress2 = a1;
        break;
    case 51:
        zadi_state.progress2 = 0;
        break;
    case 52:
        if (zadi_state.progress2 != 0)
            zadi_trace("ZADI " + std::to_string(ZADI_WM_SET_POS) + " (2) " + std::to_string(a1));
        break;
    case -1:
        // Nothing is thrown here: the run goes on until the next command 11 or 21, and commands 10
        // and 20 do not look at the flag.
        zadi_state.cancel_pending = true;
        break;
    default:
        break;
    }
    return 1;
}

void zadi_protokoll(const char *kind, const char *detail, const char *step) {
    char line[260];
    std::snprintf(line, sizeof line, "%s %s: %s", or_empty(kind), or_empty(detail), or_empty(step));
    // Going through command 11 makes each announced solver step a point where a pending cancel
    // takes effect.
    zadi_status(11, 0, 0, line);
}

const char *zadi_fault_text(int fault) {
    switch (fault) {
    case ZADI_FAULT_ACCESS:
        return "Lese- oder Schreibzugriff auf eine unzulässige Speicheradresse";
    case ZADI_FAULT_FLT_DIV_ZERO:
        return "Gleitkommafehler: Division durch Null";
    case ZADI_FAULT_FLT_OVERFLOW:
        return "Gleitkommafehler: größter positiver Exponent überschritten";
    case ZADI_FAULT_FLT_UNDERFLOW:
        return "Gleitkommafehler: kleinster negativer Exponent unterschritten";
    case ZADI_FAULT_INT_DIV_ZERO:
        return "Ganzzahlfehler: Division durch Null";
    case ZADI_FAULT_INT_OVERFLOW:
        return "Ganzzahlfehler: Wertebereich überschritten";
    default:
        return "Abbruch";
    }
}

int zadi_exception_text(int fault) {
    const char *text = zadi_fault_text(fault);
    // Stored here because level W, unlike X, does not keep its text.
    zadi_state.last_text = text;
    zadi_meldung("W", text);
    return 1;
}
