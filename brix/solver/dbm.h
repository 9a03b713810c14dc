#pragma once
// The frame solver's chapter-and-record database: numbered chapters of fixed-length records, addressed by a
// 1-based record number, with an optional sorted index that gives the records a second, key-ordered numbering.
// One database per process; nothing here is safe against concurrent use.
#include <cstdint>
#include <cstdio>

// Sort-key component type codes (type of the value at a byte offset of a record).
constexpr int DBM_KEY_CHAR = 0;    // signed 8-bit character
constexpr int DBM_KEY_SHORT = 12;  // signed 16-bit integer
constexpr int DBM_KEY_INT = 14;    // signed 32-bit integer
constexpr int DBM_KEY_FLOAT = 24;  // 32-bit float
constexpr int DBM_KEY_DOUBLE = 28; // 64-bit float

// At most this many key components take part in one sort.
constexpr int DBM_MAX_KEYS = 128;
// Chapter names hold at most 7 characters.
constexpr int DBM_NAME_LEN = 8;

// Defines (or redefines, discarding its records) chapter chap. Returns chap, or 0 when chap < 1, name is
// missing or lrec is not positive.
int dbm_def(int chap, int iver, int lrec, int mrec, int ndif, const char *name);

// Writes lrec bytes from buf into record n (n < 1: the first empty slot). Returns the record number written,
// 0 for an undefined chapter or a missing buffer.
int dbm_put(int chap, int n, const void *buf);

// Copies record n into buf (buf may be null: only tests that the record exists). Returns n, or 0 when the
// record does not exist.
int dbm_get(int chap, int n, void *buf);

// Deletes record n when it exists. Returns the new record count.
int dbm_del(int chap, int n);

// Number of records held.
int dbm_nrec(int chap);
// Changes with every change of the database (a record written with other bytes, deleted, a chapter defined,
// emptied, sorted or freed): what was read from it still holds while the number stays.
uint64_t dbm_stand();

// Number of record slots (capacity).
int dbm_mrec(int chap);

// Empties the chapter; name, record length, version and growth step stay. Returns chap.
int dbm_clear(int chap);

// Frees every chapter and the chapter table. Returns 1.
int dbm_free();

// order "pack": index in slot order; "perm": moves the records into index order; otherwise a key list such as
// "i4:0 r8:24 c8:4 ". Returns chap, or 0 on failure.
int dbm_sort(int chap, const char *order);

// Reads the record at sorted position lr1 (1-based). Returns its record number or 0.
int dbm_sget(int ic1, int lr1, void *buf);

// Writes the record at sorted position lr1 (1-based). Returns its record number or 0.
int dbm_sput(int ic1, int lr1, const void *buf);

// Writes the chapter table and the used slots to an open text file. Returns 1 (0 without a file).
int dbm_dump(FILE *file);

// Compares the records in two 0-based slots of the chapter being sorted by the key list of the last sort:
// negative when slot1 comes first, 0 when equal in every key component, positive otherwise.
int dbm_compare(int slot1, int slot2);

// Number of entries of the sorted index of a chapter (0: no index or undefined chapter).
int dbm_nsrt(int chap);

// For tests only: forces a record count, so that the recovery of a count that does not match the used slots
// can be exercised.
namespace dbm_testing {
void set_nrec(int chap, int nrec);
}
