#pragma once
// Driver of the frame solver: runs one analysis mode over the database and turns every fatal message, fault
// and cancel into a result code.

// Analysis modes.
constexpr int ZADI_MODUS_RESET = 10;       // clear the results, check the model with one band width pass
constexpr int ZADI_MODUS_LINEAR = 11;      // linear analysis of all load cases
constexpr int ZADI_MODUS_NICHTLINEAR = 12; // nonlinear analysis of the collectives
constexpr int ZADI_MODUS_DYNAMISCH = 13;   // eigenfrequencies and mode shapes

// Reads the ZADI record, runs the mode, writes the ZADI record back (also after a fatal message or a fault).
// Returns 0, -1 after a fault or a fatal message (the text is kept in zadi_state.last_text), -2 after a cancel.
int zadi_calc(int mode);

// Runs one mode on the ZADI record in memory; any mode other than 10 … 13 does nothing. Returns 0; fatal
// messages, faults and a cancel leave it by exception.
int zadi_calc_mode(int mode);

// The linear analysis path over the checked and renumbered model (status in ZADI offsets 80 and 84).
int zadi_linear();

// A processor fault found by an explicit check: issues its text (zadi_exception_text) and ends the run with -1.
[[noreturn]] void zadi_fault(int fault);
