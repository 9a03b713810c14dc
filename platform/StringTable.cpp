/*
 * Finds texts by binary search over ascending ids and returns them as a string or in the caller's
 * buffer, cut to fit.
 */
#include "platform/StringTable.h"

#include <algorithm>
#include <cstring>

namespace plat {

const StringTableEntry *FindString(const StringTable &table, unsigned id) {
    if (!table.entries || table.count == 0)
        return nullptr;
    const StringTableEntry *end = table.entries + table.count;
    const StringTableEntry *it =
        std::lower_bound(table.entries, end, id, [](const StringTableEntry &e, unsigned v) { return e.id < v; });
    // The search stops at the first id not below the one sought: among 10, 20 and 30, id 15 stops
    // at 20 and is refused, id 40 reaches the end.
    return (it != end && it->id == id) ? it : nullptr;
}

int LoadString(const StringTable &table, unsigned id, char *buffer, int capacity) {
    if (!buffer || capacity < 1)
        return 0;
    const StringTableEntry *e = FindString(table, id);
    if (!e) {
        buffer[0] = '\0';
        return 0;
    }
    const size_t n = std::min<size_t>(e->length, static_cast<size_t>(capacity) - 1);
    std::memcpy(buffer, e->text, n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

std::string LoadString(const StringTable &table, unsigned id) {
    const StringTableEntry *e = FindString(table, id);
    return e ? std::string(e->text, e->length) : std::string();
}

} // namespace plat
