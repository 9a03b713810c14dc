#pragma once
// String tables compiled from resources/<module>/strings.txt, read with the semantics of LoadString: a missing id
// gives an empty text and 0.
#include <cstddef>
#include <cstdint>
#include <string>

namespace plat {

struct StringTableEntry {
    uint32_t id;
    uint32_t length;  // bytes of text, without the terminating NUL
    const char *text; // Windows-1252, NUL-terminated
};

// Entries sorted by ascending id, no id twice (the generator guarantees both).
struct StringTable {
    const StringTableEntry *entries;
    size_t count;
};

// Copies the text of id into buffer, cut to capacity - 1 characters and NUL-terminated; returns the number of
// characters copied. A missing id, or a capacity below 1, copies nothing and returns 0 (with capacity >= 1 the
// buffer then holds the empty text).
int LoadString(const StringTable &table, unsigned id, char *buffer, int capacity);

// The whole text of id; empty when the table has no such id.
std::string LoadString(const StringTable &table, unsigned id);

// The entry of id, or null.
const StringTableEntry *FindString(const StringTable &table, unsigned id);

} // namespace plat
