/*
 * Keeps chapters of records in memory: each chapter is a vector of slots, and each used slot owns
 * one block of bytes. Callers define a chapter, then put, get and delete by record number, which
 * is the slot index plus one. dbm_sort builds a list of slot indices, and the sorted reads and
 * writes translate a position through that list before handing over to dbm_get and dbm_put. Puts
 * and deletes leave the list as it is, so a new sort has to follow them before sorted access
 * reflects the new set. All of this is process-wide state, including the key list that dbm_compare
 * reads.
 */
#include "brix/solver/dbm.h"

#include "brix/solver/zadi_messages.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

// One record slot: empty, or the owner of one zero-filled block of lrec bytes. The block number identifies
// the block in the dump; it is handed out in allocation order, so dumps do not depend on addresses.
struct Slot {
    std::unique_ptr<unsigned char[]> data;
    int block = 0;
};

// ptr has mrec slots, nrec counts the used ones, and ndif is the step by which a full chapter
// grows. srt lists 0-based slot indices in sorted order; nsrt is its length.
struct Kapitel {
    int mrec = 0; // 0: undefined chapter
    int nrec = 0;
    int lrec = 0;
    int iver = 0;
    int ndif = 0;
    int nsrt = 0;
    char name[DBM_NAME_LEN] = {};
    std::vector<Slot> ptr;
    std::vector<int> srt;
    int firstFree = 0; // every slot below it is in use, so appends need not scan from the start
};

// offset counts bytes from the start of the record. add_key has already checked that the whole
// value fits, so dbm_compare reads it without a further test.
struct KeyComponent {
    int type;
    int offset;
};

std::vector<Kapitel> g_kapitel;
// Keeps counting across chapters and restarts only in dbm_free, so the same sequence of calls
// after a free gives the same dump.
int g_next_block = 1;
uint64_t g_stand = 0;

// Sort state of the last key list.
int g_sort_chap = 0;
std::vector<KeyComponent> g_sort_keys;

// Lower bound for capacity and growth step. It keeps mrec of a defined chapter away from 0, the
// mark for undefined, and keeps the division by ndif in dbm_put valid.
constexpr int kMinSlots = 10;

// The pointer leads into g_kapitel, so it must not be kept across a dbm_def that enlarges the
// table or across dbm_free.
Kapitel *chapter(int chap) {
    if (chap < 1 || chap > static_cast<int>(g_kapitel.size()))
        return nullptr;
    Kapitel &k = g_kapitel[chap - 1];
    return k.mrec != 0 ? &k : nullptr;
}

// mrec keeps its old value while ptr is empty, so a caller must resize ptr before anything uses
// the chapter again.
void free_records(Kapitel &k) {
    k.ptr.clear();
    k.ptr.shrink_to_fit();
    k.firstFree = 0;
    k.srt.clear();
    k.srt.shrink_to_fit();
}

void warning_box(const char *text) {
    // A system-modal warning box in the original program; here a diagnostic line.
    std::string line = "Warnung: ";
    line += text;
    zadi_trace(line);
}

int key_size(int type) {
    switch (type) {
    case DBM_KEY_CHAR:
        return 1;
    case DBM_KEY_SHORT:
        return 2;
    case DBM_KEY_INT:
        return 4;
    case DBM_KEY_FLOAT:
        return 4;
    case DBM_KEY_DOUBLE:
        return 8;
    }
    return 0;
}

// Adds one component when it lies inside the record and the list is not full.
void add_key(int type, long offset, int lrec) {
    if (static_cast<int>(g_sort_keys.size()) >= DBM_MAX_KEYS)
        return;
    int size = key_size(type);
    // A component that would reach past the record is dropped without a message: with lrec 12, an
    // 8-byte value at offset 8 would end at 16.
    if (offset < 0 || offset + size > lrec)
        return;
    g_sort_keys.push_back({type, static_cast<int>(offset)});
}

// Reads one integer the way "%i" does (decimal, 0x hex, leading 0 octal). False when no digits follow.
bool read_int(const char *&p, long &value) {
    char *end = nullptr;
    value = std::strtol(p, &end, 0);
    if (end == p)
        return false;
    p = end;
    return true;
}

// Key list: keys "<letter><size>:<offset>", each followed by a blank.
void parse_keys(const char *order, int lrec) {
    // "i4:0 r8:24 c8:4 " gives an int at 0, a double at 24 and eight characters at 4 to 11,
    // compared in that order. A malformed key ends the parsing but the components before it stay,
    // and an unknown letter or size is skipped.
    g_sort_keys.clear();
    const char *pos = order;
    while (*pos != '\0') {
        const char *p = pos;
        char letter = *p++;
        long size = 0;
        long offset = 0;
        if (!read_int(p, size) || *p != ':')
            break;
        ++p;
        if (!read_int(p, offset))
            break;
        if (letter == 'c') {
            for (long i = 0; i < size && static_cast<int>(g_sort_keys.size()) < DBM_MAX_KEYS; ++i)
                add_key(DBM_KEY_CHAR, offset + i, lrec);
        } else if (letter == 'i') {
            if (size == 1)
                add_key(DBM_KEY_CHAR, offset, lrec);
            else if (size == 2)
                add_key(DBM_KEY_SHORT, offset, lrec);
            else if (size == 4)
                add_key(DBM_KEY_INT, offset, lrec);
        } else if (letter == 'r') {
            if (size == 4)
                add_key(DBM_KEY_FLOAT, offset, lrec);
            else if (size == 8)
                add_key(DBM_KEY_DOUBLE, offset, lrec);
        }
        const char *blank = std::strchr(pos, ' ');
        if (blank == nullptr)
            break;
        pos = blank + 1;
    }
}

template <typename T> int compare_values(const unsigned char *r1, const unsigned char *r2, int offset) {
    T a;
    T b;
    // Copied out because a key may lie at any byte offset, where a direct read through a typed
    // pointer could be misaligned.
    std::memcpy(&a, r1 + offset, sizeof(T));
    std::memcpy(&b, r2 + offset, sizeof(T));
    if (a < b)
        return -1;
    if (b < a)
        return 1;
    return 0; // equal, or unordered floats
}

} // namespace

int dbm_def(int chap, int iver, int lrec, int mrec, int ndif, const char *name) {
    if (chap < 1 || name == nullptr || lrec < 1)
        return 0;
    if (chap > static_cast<int>(g_kapitel.size())) {
        // The table grows to the next multiple of ten: chapter 11 gives 20 entries. This has to
        // come before the reference below is taken, since resizing can move the chapters.
        size_t size = (static_cast<size_t>(chap) + 9) / 10 * 10;
        g_kapitel.resize(size);
    }
    Kapitel &k = g_kapitel[chap - 1];
    ++g_stand;
    free_records(k);
    // A zero capacity or growth step takes over the value of the earlier definition; a first
    // definition then falls back to kMinSlots.
    int cap = mrec != 0 ? mrec : k.mrec;
    int step = ndif != 0 ? ndif : k.ndif;
    k.mrec = std::max(cap, kMinSlots);
    k.ndif = std::max(step, kMinSlots);
    std::memset(k.name, 0, sizeof k.name);
    std::strncpy(k.name, name, sizeof k.name - 1);
    k.iver = iver;
    k.lrec = lrec;
    k.nrec = 0;
    k.nsrt = 0;
    k.ptr.resize(k.mrec);
    k.firstFree = 0;
    return chap;
}

int dbm_put(int chap, int n, const void *buf) {
    Kapitel *k = chapter(chap);
    if (k == nullptr || buf == nullptr)
        return 0;
    // Computed in 64 bits so that subtracting one from the smallest int cannot overflow.
    int64_t s = static_cast<int64_t>(n) - 1;
    if (n < 1) {
        // Slot mrec, one past the end, stands for "no empty slot found" and makes the growth step
        // below run.
        s = k->mrec;
        for (int i = k->firstFree; i < k->mrec; ++i) {
            if (!k->ptr[i].data) {
                s = i;
                break;
            }
        }
        // Everything below s is in use and s itself is filled next, so the search can start after
        // it the next time.
        k->firstFree = static_cast<int>(s + 1);
    }
    if (s >= k->mrec) {
        // Rounds up to the multiple of ndif above s: with a step of 10, slot 23 gives 30 slots and
        // slot 30 gives 40. The result is larger than s, so the access below stays in range.
        int64_t grown = (s / k->ndif + 1) * k->ndif;
        if (grown > INT_MAX)
            return 0;
        k->mrec = static_cast<int>(grown);
        k->ptr.resize(k->mrec);
    }
    Slot &slot = k->ptr[s];
    if (!slot.data) {
        slot.data = std::make_unique<unsigned char[]>(k->lrec); // value-initialised: zero-filled
        slot.block = g_next_block++;
        ++k->nrec;
        // A new record counts as a change even if all its bytes are zero; for an existing one the
        // comparison below decides, so rewriting the same bytes leaves the number alone.
        ++g_stand;
    } else if (std::memcmp(slot.data.get(), buf, k->lrec) != 0) {
        ++g_stand;
    }
    std::memcpy(slot.data.get(), buf, k->lrec);
    return static_cast<int>(s + 1);
}

int dbm_get(int chap, int n, void *buf) {
    Kapitel *k = chapter(chap);
    if (k == nullptr || n < 1 || n > k->mrec)
        return 0;
    const Slot &slot = k->ptr[n - 1];
    if (!slot.data)
        return 0;
    if (buf != nullptr)
        std::memcpy(buf, slot.data.get(), k->lrec);
    return n;
}

int dbm_del(int chap, int n) {
    Kapitel *k = chapter(chap);
    if (k == nullptr)
        return 0;
    // Deleting a missing record changes nothing and still returns the current count. The sorted
    // index is not touched, so its length then differs from nrec.
    if (n >= 1 && n <= k->mrec && k->ptr[n - 1].data) {
        ++g_stand;
        k->ptr[n - 1] = Slot{};
        --k->nrec;
        // Lets the next append reuse the gap: after record 3 is deleted, a put with n below 1
        // writes record 3 again unless a lower slot is empty.
        k->firstFree = std::min(k->firstFree, n - 1);
    }
    return k->nrec;
}

int dbm_nrec(int chap) {
    Kapitel *k = chapter(chap);
    return k != nullptr ? k->nrec : 0;
}

uint64_t dbm_stand() {
    return g_stand;
}

int dbm_mrec(int chap) {
    Kapitel *k = chapter(chap);
    return k != nullptr ? k->mrec : 0;
}

int dbm_nsrt(int chap) {
    Kapitel *k = chapter(chap);
    return k != nullptr ? k->nsrt : 0;
}

int dbm_clear(int chap) {
    Kapitel *k = chapter(chap);
    if (k == nullptr)
        return 0;
    ++g_stand;
    free_records(*k);
    k->nrec = 0;
    k->nsrt = 0;
    // The capacity shrinks to one growth step, which is at least kMinSlots, so the chapter stays
    // defined.
    k->mrec = k->ndif;
    k->ptr.resize(k->mrec);
    return chap;
}

int dbm_free() {
    // Counted up and not reset with the rest, so a number a caller noted before the free does not
    // come back.
    ++g_stand;
    g_kapitel.clear();
    g_kapitel.shrink_to_fit();
    g_sort_keys.clear();
    g_sort_chap = 0;
    g_next_block = 1;
    return 1;
}

int dbm_compare(int slot1, int slot2) {
    Kapitel *k = chapter(g_sort_chap);
    if (k == nullptr || slot1 < 0 || slot2 < 0 || slot1 >= k->mrec || slot2 >= k->mrec)
        return 0;
    const unsigned char *r1 = k->ptr[slot1].data.get();
    const unsigned char *r2 = k->ptr[slot2].data.get();
    if (r1 == nullptr || r2 == nullptr)
        return 0;
    // The first component that differs decides; later ones matter only on a tie. An empty key list
    // makes all records equal.
    for (const KeyComponent &key : g_sort_keys) {
        int c = 0;
        switch (key.type) {
        case DBM_KEY_CHAR:
            c = compare_values<int8_t>(r1, r2, key.offset);
            break;
        case DBM_KEY_SHORT:
            c = compare_values<int16_t>(r1, r2, key.offset);
            break;
        case DBM_KEY_INT:
            c = compare_values<int32_t>(r1, r2, key.offset);
            break;
        case DBM_KEY_FLOAT:
            c = compare_values<float>(r1, r2, key.offset);
            break;
        case DBM_KEY_DOUBLE:
            c = compare_values<double>(r1, r2, key.offset);
            break;
        }
        if (c != 0)
            return c;
    }
    return 0;
}

int dbm_sort(int chap, const char *order) {
    // Has to be set before sorting starts, because the comparison gets only two slot indices and
    // finds the chapter through this variable.
    g_sort_chap = chap;
    Kapitel *k = chapter(chap);
    if (k == nullptr || order == nullptr)
        return 0;
    ++g_stand;

    if (std::strncmp(order, "perm", 4) == 0) {
        // Only a current index may move the records: one entry per record, each naming a used slot.
        if (k->nsrt == 0 || k->nsrt != k->nrec || static_cast<int>(k->srt.size()) != k->nsrt)
            return 0;
        for (int s : k->srt) {
            if (s < 0 || s >= k->mrec || !k->ptr[s].data)
                return 0;
        }
        // Renumbers the records: if the index lists slots 5, 0, 3, then records 6, 1 and 4 become
        // 1, 2 and 3. Record numbers held by a caller no longer fit afterwards.
        std::vector<Slot> moved(k->nrec);
        for (int i = 0; i < k->nrec; ++i)
            moved[i] = std::move(k->ptr[k->srt[i]]);
        k->ptr = std::move(moved);
        k->firstFree = 0;
        for (int i = 0; i < k->nrec; ++i)
            k->srt[i] = i;
        // Gaps vanish and the chapter is exactly full, so the next append grows it.
        k->mrec = k->nrec;
        return chap;
    }

    k->srt.clear();
    for (int i = 0; i < k->mrec; ++i) {
        if (k->ptr[i].data)
            k->srt.push_back(i);
    }
    k->nsrt = static_cast<int>(k->srt.size());
    if (k->nsrt != k->nrec) {
        // The index holds the slots found, so sorted reads never reach an unfilled entry.
        warning_box("error while sorting: n!=nrec");
        return 0;
    }

    // "pack" stops here with the slot order gathered above, and a single record needs no sorting.
    if (k->nrec > 1 && std::strncmp(order, "pack", 4) != 0) {
        parse_keys(order, k->lrec);
        // The stable sort leaves records with equal keys in slot order, which makes the result
        // repeatable.
        std::stable_sort(k->srt.begin(), k->srt.end(), [](int a, int b) { return dbm_compare(a, b) < 0; });
    }
    return chap;
}

int dbm_sget(int ic1, int lr1, void *buf) {
    Kapitel *k = chapter(ic1);
    if (k == nullptr || lr1 < 1 || lr1 > k->nsrt) {
        char text[80];
        std::snprintf(text, sizeof text, "dbm_sget: ic1=%i, lr1=%i invalid!", ic1, lr1);
        warning_box(text);
        return 0;
    }
    // The index holds 0-based slots and dbm_get takes 1-based numbers. If the record was deleted
    // after the sort, dbm_get returns 0 without a warning.
    return dbm_get(ic1, k->srt[lr1 - 1] + 1, buf);
}

int dbm_sput(int ic1, int lr1, const void *buf) {
    Kapitel *k = chapter(ic1);
    if (k == nullptr || lr1 < 1 || lr1 > k->nsrt) {
        char text[80];
        std::snprintf(text, sizeof text, "dbm_sput: ic1=%i, lr1=%i invalid!", ic1, lr1);
        warning_box(text);
        return 0;
    }
    // The index is not sorted again, so writing changed key values leaves the record at its old
    // sorted position.
    return dbm_put(ic1, k->srt[lr1 - 1] + 1, buf);
}

int dbm_dump(FILE *file) {
    if (file == nullptr)
        return 0;
    std::fprintf(file, "  chap  mrec  nrec  lrec  iver  ndif  nsrt  name\n");
    for (size_t c = 0; c < g_kapitel.size(); ++c) {
        const Kapitel &k = g_kapitel[c];
        if (k.mrec == 0)
            continue;
        std::fprintf(file, " %5i %5i %5i %5i %5i %5i %5i  %s\n", static_cast<int>(c + 1), k.mrec, k.nrec, k.lrec,
                     k.iver, k.ndif, k.nsrt, k.name);
    }
    for (size_t c = 0; c < g_kapitel.size(); ++c) {
        const Kapitel &k = g_kapitel[c];
        if (k.mrec == 0)
            continue;
        std::fprintf(file, "\n\n  chap  irec  ptr[irec]\n");
        for (int i = 0; i < k.mrec; ++i) {
            if (k.ptr[i].data)
                std::fprintf(file, " %5i %5i %10i\n", static_cast<int>(c + 1), i + 1, k.ptr[i].block);
        }
    }
    return 1;
}

namespace dbm_testing {

// Changes the count alone and leaves the slots as they are, which makes the next index build in
// dbm_sort report a mismatch.
void set_nrec(int chap, int nrec) {
    Kapitel *k = chapter(chap);
    if (k != nullptr)
        k->nrec = nrec;
    ++g_stand;
}

} // namespace dbm_testing
