#pragma once
// File units of the run: a number stands for an open file, as the numeric code expects. A unit is a direct-access
// file with fixed-length records, a sequential text file, or the null device ("NUL"). Names are Windows-1252.
#include <cstddef>
#include <string>
#include <string_view>

namespace quarn {

enum class UnitAccess {
    Direct,     // fixed-length records, read and written; created when missing, reused when present
    Sequential, // formatted lines, written; an existing file is replaced
    ReadOnly,   // an existing file, read only; never created or changed
};

// Opens the unit on the file; false (with errno's code in status when given) when it cannot be opened or the
// unit is already open. recordBytes is the record length of a direct-access file.
bool OpenUnit(int unit, const std::string &name, UnitAccess access, int recordBytes = 0, int *status = nullptr);
bool UnitIsOpen(int unit);
// True when a unit is open on the file of that name (compared as absolute paths).
bool FileIsOpenOnUnit(const std::string &name);
// The name the unit was opened with; empty when it is not open.
std::string UnitFileName(int unit);
// Closes the unit, deleting its file when asked; a unit that is not open is passed over.
void CloseUnit(int unit, bool deleteFile);
// Closes every open unit without deleting anything (the end of a run).
void CloseAllUnits();

// One line on a sequential unit (a line break is added); nothing for the null device or a unit not open.
void WriteUnitLine(int unit, std::string_view line);
// Whether lines written to the unit land in a file: false for a unit not open, not sequential, or on the null
// device (the developer listing outside developer mode), so its lines need not even be formatted.
bool UnitKeepsLines(int unit);
// Record r (from 1) of a direct-access unit: record r starts at byte recordBytes·(r − 1). A write moves at most
// recordBytes bytes; a read of a record beyond the end of the file, or of a unit that is not a direct-access file,
// throws std::runtime_error.
void WriteUnitRecord(int unit, int record, const void *bytes, size_t count);
void ReadUnitRecord(int unit, int record, void *bytes, size_t count);

} // namespace quarn
