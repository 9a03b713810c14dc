#pragma once
// Work files and defaults of a run: the unit numbers, the listing, the load scratch file and the four
// direct-access work files (INITRAV), the default values of the blocks (INIT_WERTE), the member records held in
// memory (SUSIINIT) and the closing of all files at the end of a run or at a stop (CLOSEDAT).
namespace quarn {

// Record lengths of the direct-access work files in bytes.
constexpr int kNg1RecordBytes = 6224;  // member records
constexpr int kNg5RecordBytes = 4096;  // band rows of the equation system
constexpr int kNg7RecordBytes = 128;   // model records
constexpr int kDuziRecordBytes = 1200; // cross-section records

int INITRAV();
int INIT_WERTE();
int SUSIINIT();
// Closes every unit of the run: the member-record file (later the transfer file) stays only in developer mode,
// the listing always, all other work files are deleted.
int CLOSEDAT();

} // namespace quarn
