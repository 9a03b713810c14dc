#pragma once
// Quick output: selected pieces of output ("to-dos") each into an RTF file of its own instead of the full report.
// "Option/Quick" switches the mode on; the option string "Optionen" names each to-do i's file (Fi) and names (Oi).
// No step of a run calls IQ_INIT, so a run always writes its normal report.
#include <string>
#include <string_view>

namespace quarn {

// Reads the settings; result the quick-mode flag (1 = quick mode, KESTFLAGS.KEINEAUSGABE and KEINERTF set).
int IQ_INIT();
// The first to-do among the first "count" ones whose names hold the name; 0 when none.
int IQ_FINDINDEXOFTODO(std::string_view name);
int IQ_ISTODOOFI_EQUAL(int i, std::string_view name);
// Opens the to-do's file "<Fi>.rtf" in the current folder (only the last path component of Fi is used); result
// the to-do's index, 0 when nothing was opened.
int IQ_OPENTEXT(std::string_view name);
int IQ_OPENTEXTINDEX(int i);
int IQ_CLOSETEXT();
// 1 when the first min(|a|, |b|) characters agree, trailing blanks included.
int IQ_STRINGSAREEQUAL(std::string_view a, std::string_view b);

// The number of to-dos with a file name, as IQ_INIT counted them.
int QuickToDoCount();

} // namespace quarn
