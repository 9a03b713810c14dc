#pragma once
// The quick-output to-do "TEXT: KURZINFO": the governing values of the whole beam from the design-point records
// of the transfer file, as a small table in the to-do's own RTF file.
namespace quarn {

// Nothing happens without the to-do.
void SHORTTXT();

} // namespace quarn
