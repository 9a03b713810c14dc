/*
 * Checks a process-wide store of numbered chapters, each holding fixed-length records in slots
 * counted from 1. The fixture empties the store around each test and collects message lines in a
 * trace, so tests can build a chapter, fill slots, sort and then compare return values, counters
 * and message text. Sorting builds an index of slot numbers that the sorted reads and writes go
 * through, while "pack" indexes in slot order and "perm" moves the records themselves into an
 * index built before. Whole-state checks compare the text dump, and the last test follows a state
 * value from one operation to the next.
 */
#include "brix/solver/dbm.h"
#include "brix/solver/zadi_messages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// A small record with one field of every key type.
struct KeyRec {
    char text[4];  //  0
    int8_t c;      //  4
    // Written out so that the compiler has no gap to insert before the 16-bit field at offset 6.
    int8_t pad5;   //  5
    int16_t s;     //  6
    int32_t i;     //  8
    float f;       // 12
    double d;      // 16
    int32_t id;    // 24 which record this is
    int32_t pad28; // 28
};
// The sort keys below name fields by byte offset. The declared members add up to exactly 32 bytes,
// so this size also proves that no hidden padding has shifted them.
static_assert(sizeof(KeyRec) == 32);

// The expected texts spell this number out, as in "ic1=3" and in the dump row that begins with 3,
// so they must change along with it.
constexpr int kChap = 3;

// Catches the dump in a memory stream. The stream allocates the buffer itself, and it belongs to
// the caller, who has to free it.
std::string dump_text() {
    char *buf = nullptr;
    size_t size = 0;
    FILE *f = open_memstream(&buf, &size);
    dbm_dump(f);
    // Closing flushes the stream and brings buf and size up to date; read before that, they could
    // miss the end of the text.
    std::fclose(f);
    std::string text(buf, size);
    std::free(buf);
    return text;
}

class DbmTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store outlives a single test, so chapters left by whatever ran earlier in the
        // process are dropped first.
        dbm_free();
        zadi_messages_reset();
        zadi_set_trace_sink([this](std::string_view line) { trace.emplace_back(line); });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture and must be gone before the fixture is
        // destroyed, or a later message would write into a dead object.
        zadi_set_trace_sink({});
        dbm_free();
    }

    // Writes an int record holding value at offset 0 into slot n.
    int put_int(int chap, int n, int value) {
        // The buffer is 16 bytes and a put copies the chapter's record length, so this helper
        // suits chapters with records of at most 16 bytes.
        int rec[4] = {value, 0, 0, 0};
        return dbm_put(chap, n, rec);
    }
    int get_int(int chap, int n) {
        // The answer -99 stands for "no record", so tests must not store -99 as a value.
        int rec[4] = {-99, -99, -99, -99};
        if (dbm_get(chap, n, rec) == 0)
            return -99;
        return rec[0];
    }
    // Takes a position in the sorted index, not a slot number. After "pack" with slots 2, 5 and 9
    // in use, position 3 reads slot 9.
    int sget_int(int chap, int pos) {
        int rec[4] = {-99, -99, -99, -99};
        if (dbm_sget(chap, pos, rec) == 0)
            return -99;
        return rec[0];
    }

    // ids of the records in sorted order.
    std::vector<int> sorted_ids(int chap) {
        std::vector<int> ids;
        for (int p = 1; p <= dbm_nsrt(chap); ++p) {
            KeyRec r{};
            // ASSERT would not compile here because it returns without a value from a function
            // that has a result. After a failed read the zeroed record adds id 0, which no test
            // record uses.
            EXPECT_NE(dbm_sget(chap, p, &r), 0);
            ids.push_back(r.id);
        }
        return ids;
    }

    // Grows by one entry per line sent to the sink. Tests that count messages clear it just before
    // the call they look at.
    std::vector<std::string> trace;
};

TEST_F(DbmTest, DefineCapacityAndGrowthStep) {
    struct Case {
        // The capacity after growth is a multiple of the step, not the old capacity plus the step:
        // 30 slots with step 25 and a put at 31 give 50, not 55.
        int mrec, ndif, expectMrec, putAt, expectMrecAfter;
    };
    const Case cases[] = {
        {0, 0, 10, 11, 20},                                   // defaults: 10 slots, step 10
        {5, 5, 10, 11, 20},                                   // both raised to 10
        {100, 100, 100, 101, 200}, {100, 100, 100, 151, 200}, // smallest multiple of the step above slot 150
        {100, 100, 100, 250, 300}, {30, 25, 30, 31, 50},      // capacity that is no multiple of the step
    };
    for (const Case &c : cases) {
        // Labels a failing case with both numbers in one, for instance 100151 for capacity 100 and
        // slot 151.
        SCOPED_TRACE(c.mrec * 1000 + c.putAt);
        // Each case has to start from an undefined chapter, since a redefinition can take over the
        // earlier capacity and step.
        dbm_free();
        ASSERT_EQ(dbm_def(kChap, 1, 16, c.mrec, c.ndif, "TEST"), kChap);
        EXPECT_EQ(dbm_mrec(kChap), c.expectMrec);
        EXPECT_EQ(dbm_nrec(kChap), 0);
        EXPECT_EQ(put_int(kChap, c.putAt, 7), c.putAt);
        EXPECT_EQ(dbm_mrec(kChap), c.expectMrecAfter);
        EXPECT_EQ(dbm_nrec(kChap), 1);
        EXPECT_EQ(get_int(kChap, c.putAt), 7);
    }
}

TEST_F(DbmTest, DefineRejectsBadArguments) {
    EXPECT_EQ(dbm_def(0, 1, 16, 10, 10, "A"), 0);
    EXPECT_EQ(dbm_def(-3, 1, 16, 10, 10, "A"), 0);
    EXPECT_EQ(dbm_def(1, 1, 16, 10, 10, nullptr), 0);
    EXPECT_EQ(dbm_def(1, 1, 0, 10, 10, "A"), 0);
    EXPECT_EQ(dbm_def(1, 1, -8, 10, 10, "A"), 0);
    // Three of the refused calls named chapter 1; capacity 0 shows that none of them left it half
    // defined.
    EXPECT_EQ(dbm_mrec(1), 0);
}

TEST_F(DbmTest, TableGrowsInStepsOfTenWithUndefinedChapters) {
    ASSERT_EQ(dbm_def(25, 1, 16, 0, 0, "C25"), 25);
    // Chapters 1 … 30 now lie within the table, all but 25 undefined.
    for (int chap : {1, 24, 26, 30, 31}) {
        EXPECT_EQ(dbm_mrec(chap), 0);
        EXPECT_EQ(put_int(chap, 1, 1), 0);
        // With a null target nothing is copied and only the result counts: the slot number if the
        // slot is filled, otherwise 0.
        EXPECT_EQ(dbm_get(chap, 1, nullptr), 0);
        EXPECT_EQ(dbm_del(chap, 1), 0);
        EXPECT_EQ(dbm_clear(chap), 0);
        EXPECT_EQ(dbm_sort(chap, "pack"), 0);
    }
    const std::string dump = dump_text();
    // The row reads chapter, capacity, records, record length, version, step, index size and name.
    // The two tens are the defaults taken for the zeros in the definition.
    EXPECT_NE(dump.find("    25    10     0    16     1    10     0  C25\n"), std::string::npos) << dump;
}

TEST_F(DbmTest, RedefinitionDiscardsRecordsAndIndexAndKeepsCapacity) {
    ASSERT_EQ(dbm_def(kChap, 1, 16, 100, 100, "ALT"), kChap);
    put_int(kChap, 1, 11);
    put_int(kChap, 150, 12);
    ASSERT_EQ(dbm_sort(kChap, "pack"), kChap);
    ASSERT_EQ(dbm_mrec(kChap), 200);

    // Capacity and step 0 mean the default 10 for a new chapter, but for a defined one they keep
    // what it had.
    ASSERT_EQ(dbm_def(kChap, 2, 16, 0, 0, "NEU"), kChap);
    EXPECT_EQ(dbm_nrec(kChap), 0);
    EXPECT_EQ(dbm_nsrt(kChap), 0);
    EXPECT_EQ(dbm_mrec(kChap), 200); // previous capacity
    EXPECT_EQ(dbm_get(kChap, 1, nullptr), 0);
    EXPECT_EQ(dbm_get(kChap, 150, nullptr), 0);
    // Tells the kept step from the default: with step 100 slot 201 leads to 300, with step 10 it
    // would lead to 210.
    EXPECT_EQ(put_int(kChap, 201, 1), 201);
    EXPECT_EQ(dbm_mrec(kChap), 300); // previous growth step
}

TEST_F(DbmTest, PutWithoutNumberFillsTheFirstEmptySlot) {
    ASSERT_EQ(dbm_def(kChap, 1, 16, 100, 100, "T"), kChap);
    put_int(kChap, 1, 1);
    put_int(kChap, 3, 3);
    // A slot number of 0 or below asks for the lowest empty slot. With 1 and 3 filled that is 2,
    // and the next such call gets 4.
    EXPECT_EQ(put_int(kChap, 0, 2), 2);
    EXPECT_EQ(put_int(kChap, -5, 4), 4);
    for (int n = 5; n <= 100; ++n)
        put_int(kChap, n, n);
    EXPECT_EQ(dbm_nrec(kChap), 100);
    EXPECT_EQ(put_int(kChap, 0, 101), 101); // full: appended, the array grows by one step
    EXPECT_EQ(dbm_mrec(kChap), 200);
    EXPECT_EQ(dbm_nrec(kChap), 101);
}

TEST_F(DbmTest, PutOverwritesAndCopiesExactlyTheRecordLength) {
    // Records of 6 bytes are put from and read into 8-byte buffers, so the last two bytes show a
    // copy that runs too far.
    ASSERT_EQ(dbm_def(kChap, 1, 6, 10, 10, "T"), kChap);
    const unsigned char first[8] = {1, 2, 3, 4, 5, 6, 0xEE, 0xEE};
    const unsigned char second[8] = {9, 9, 9, 9, 9, 9, 0xEE, 0xEE};
    EXPECT_EQ(dbm_put(kChap, 4, first), 4);
    EXPECT_EQ(dbm_put(kChap, 4, second), 4);
    EXPECT_EQ(dbm_nrec(kChap), 1);
    // The 0x55 bytes must survive the read; a copy of 8 bytes would replace them with 0xEE.
    unsigned char out[8] = {0, 0, 0, 0, 0, 0, 0x55, 0x55};
    EXPECT_EQ(dbm_get(kChap, 4, out), 4);
    const unsigned char expect[8] = {9, 9, 9, 9, 9, 9, 0x55, 0x55};
    EXPECT_EQ(std::memcmp(out, expect, 8), 0);
    EXPECT_EQ(dbm_put(kChap, 5, nullptr), 0);
    EXPECT_EQ(dbm_nrec(kChap), 1);
}

TEST_F(DbmTest, PutFarBeyondTheIntRangeIsRefused) {
    ASSERT_EQ(dbm_def(kChap, 1, 16, 10, 10, "T"), kChap);
    // Rounding this slot up to the step of 10 would give 2147483650, which an int cannot hold. The
    // put has to answer 0 and leave capacity and count as they were.
    EXPECT_EQ(put_int(kChap, std::numeric_limits<int>::max(), 1), 0);
    EXPECT_EQ(dbm_mrec(kChap), 10);
    EXPECT_EQ(dbm_nrec(kChap), 0);
}

TEST_F(DbmTest, GetDelAndClear) {
    ASSERT_EQ(dbm_def(kChap, 1, 16, 10, 10, "T"), kChap);
    put_int(kChap, 2, 22);
    put_int(kChap, 7, 77);

    struct Case {
        int n, expect;
    };
    // Empty slots, numbers below 1 and slot 11 beyond the capacity of 10 give the same answer, 0.
    for (const Case &c : {Case{2, 2}, Case{7, 7}, Case{1, 0}, Case{0, 0}, Case{-1, 0}, Case{11, 0}}) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(dbm_get(kChap, c.n, nullptr), c.expect);
    }

    // A delete returns the number of records left in the chapter, so a call that removes nothing
    // still answers 2 here.
    EXPECT_EQ(dbm_del(kChap, 3), 2); // empty slot: unchanged
    EXPECT_EQ(dbm_del(kChap, 99), 2);
    EXPECT_EQ(dbm_del(kChap, 2), 1);
    EXPECT_EQ(dbm_get(kChap, 2, nullptr), 0);
    EXPECT_EQ(get_int(kChap, 7), 77);

    // Growing to 20 first makes it visible that clearing takes the capacity back to 10.
    put_int(kChap, 15, 15); // capacity 20
    ASSERT_EQ(dbm_sort(kChap, "pack"), kChap);
    EXPECT_EQ(dbm_clear(kChap), kChap);
    EXPECT_EQ(dbm_nrec(kChap), 0);
    EXPECT_EQ(dbm_nsrt(kChap), 0);
    EXPECT_EQ(dbm_mrec(kChap), 10); // back to one growth step
    EXPECT_EQ(dbm_get(kChap, 7, nullptr), 0);
    EXPECT_EQ(put_int(kChap, 1, 5), 1); // record length and name stay
    EXPECT_NE(dump_text().find("     3    10     1    16     1    10     0  T\n"), std::string::npos);
}

TEST_F(DbmTest, FreeForgetsEveryChapter) {
    ASSERT_EQ(dbm_def(1, 1, 16, 10, 10, "A"), 1);
    ASSERT_EQ(dbm_def(2, 1, 16, 10, 10, "B"), 2);
    put_int(1, 1, 1);
    dbm_free();
    EXPECT_EQ(dbm_mrec(1), 0);
    EXPECT_EQ(dbm_get(1, 1, nullptr), 0);
    // With no chapter defined the dump is the heading alone, without rows or block lists.
    EXPECT_EQ(dump_text(), "  chap  mrec  nrec  lrec  iver  ndif  nsrt  name\n");
}

TEST_F(DbmTest, PackNumbersTheUsedSlotsWithoutGaps) {
    ASSERT_EQ(dbm_def(kChap, 1, 16, 10, 10, "T"), kChap);
    for (int n : {9, 2, 5})
        put_int(kChap, n, n * 10);
    ASSERT_EQ(dbm_sort(kChap, "pack"), kChap);
    EXPECT_EQ(dbm_nsrt(kChap), 3);
    // A sorted read returns the slot behind the position, so position 1 answers 2, the lowest slot
    // in use.
    EXPECT_EQ(dbm_sget(kChap, 1, nullptr), 2);
    EXPECT_EQ(dbm_sget(kChap, 2, nullptr), 5);
    EXPECT_EQ(dbm_sget(kChap, 3, nullptr), 9);
    EXPECT_EQ(sget_int(kChap, 3), 90);
    // The index is a snapshot: a later record is not in it.
    put_int(kChap, 1, 10);
    EXPECT_EQ(dbm_nsrt(kChap), 3);
    EXPECT_EQ(dbm_sget(kChap, 1, nullptr), 2);
}

TEST_F(DbmTest, KeySortsByEveryKeyType) {
    // Three records whose order differs per key; every key sorts signed values, so a negative value comes first.
    struct KeyCase {
        // A key is a type letter, a size in bytes, a colon and a byte offset from 0. Further keys
        // follow after a blank and decide only between records that the earlier ones leave equal.
        const char *keys;
        std::vector<int> order;
    };
    const KeyCase keyCases[] = {
        {"i1:4 ", {2, 3, 1}},      // -5, 0, 7 (characters are signed)
        {"i2:6 ", {3, 1, 2}},      // -300, 200, 300
        {"i4:8 ", {1, 3, 2}},      // -70000, 5, 70000
        {"r4:12 ", {2, 1, 3}},     // -2.5, 0.5, 1.5
        {"r8:16 ", {3, 2, 1}},     // -1e10, -1, 3
        {"c4:0 ", {3, 2, 1}},      // "\xE4b" (signed: negative) < "ab" < "abc"
        {"c2:0 i4:8 ", {3, 1, 2}}, // "\xE4b" first, then the two "ab" by the int
        {"i4:24 ", {1, 2, 3}},
    };
    // The values 200 and 300 at offset 6 also tell a numeric comparison from a bytewise one: in
    // little-endian memory they start with 0xC8 and 0x2C, which would put 300 first.
    KeyRec r1{{'a', 'b', 'c', 0}, 7, 0, 200, -70000, 0.5f, 3.0, 1, 0};
    KeyRec r2{{'a', 'b', 0, 0}, -5, 0, 300, 70000, -2.5f, -1.0, 2, 0};
    KeyRec r3{{'\xE4', 'b', 0, 0}, 0, 0, -300, 5, 1.5f, -1e10, 3, 0};
    for (const KeyCase &s : keyCases) {
        SCOPED_TRACE(s.keys);
        ASSERT_EQ(dbm_def(kChap, 1, sizeof(KeyRec), 10, 10, "KEYS"), kChap);
        dbm_put(kChap, 1, &r1);
        // Slots 1, 4 and 8 leave gaps and differ from the ids, so the sort has to find the used
        // slots and the ids must come from the records.
        dbm_put(kChap, 4, &r2);
        dbm_put(kChap, 8, &r3);
        ASSERT_EQ(dbm_sort(kChap, s.keys), kChap);
        EXPECT_EQ(sorted_ids(kChap), s.order);
    }
}

TEST_F(DbmTest, CharKeyComparesTheWholeFieldUnlessCutShort) {
    // "c2" sees only "ab" and leaves equal records in slot order; "c3" sees the terminator.
    KeyRec r1{{'a', 'b', 'c', 0}, 0, 0, 0, 0, 0, 0, 1, 0};
    KeyRec r2{{'a', 'b', 0, 0}, 0, 0, 0, 0, 0, 0, 2, 0};
    // At offset 2 the records hold 'c' and 0, so the third character puts record 2 first.
    for (auto [keys, order] :
         {std::pair{"c2:0 ", std::vector<int>{1, 2}}, std::pair{"c3:0 ", std::vector<int>{2, 1}}}) {
        SCOPED_TRACE(keys);
        ASSERT_EQ(dbm_def(kChap, 1, sizeof(KeyRec), 10, 10, "KEYS"), kChap);
        dbm_put(kChap, 1, &r1);
        dbm_put(kChap, 2, &r2);
        ASSERT_EQ(dbm_sort(kChap, keys), kChap);
        EXPECT_EQ(sorted_ids(kChap), order);
    }
}

TEST_F(DbmTest, UnorderedFloatsCountAsEqual) {
    KeyRec r1{{}, 0, 0, 0, 9, 0, std::nan(""), 1, 0};
    // The ints 1 here and 9 in the first record give the order 2, 1; a NaN that sorted first would
    // have put record 1 in front.
    KeyRec r2{{}, 0, 0, 0, 1, 0, 5.0, 2, 0};
    ASSERT_EQ(dbm_def(kChap, 1, sizeof(KeyRec), 10, 10, "KEYS"), kChap);
    dbm_put(kChap, 1, &r1);
    dbm_put(kChap, 2, &r2);
    ASSERT_EQ(dbm_sort(kChap, "r8:16 i4:8 "), kChap); // the NaN decides nothing, the int does
    EXPECT_EQ(sorted_ids(kChap), (std::vector<int>{2, 1}));
}

TEST_F(DbmTest, KeyListParsing) {
    // Records 1 … 3 with the int at 8 descending and the int at 24 ascending.
    struct KeyCase {
        const char *keys;
        std::vector<int> order;
    };
    const KeyCase keyCases[] = {
        {"i4:8 ", {3, 2, 1}},      {"i4:8", {3, 2, 1}}, // the last key needs no blank after it
        {"i4:0x8 ", {3, 2, 1}},                         // integers are read as "%i" reads them
        {"x4:8 i4:8 ", {3, 2, 1}},                      // unknown letter adds nothing, parsing goes on
        {"i3:8 i4:8 ", {3, 2, 1}},                      // unknown size likewise
        {"i4;8 i4:8 ", {1, 2, 3}},                      // a key that cannot be read ends the list
        {"", {1, 2, 3}},
    };
    for (const KeyCase &s : keyCases) {
        SCOPED_TRACE(s.keys);
        ASSERT_EQ(dbm_def(kChap, 1, sizeof(KeyRec), 10, 10, "KEYS"), kChap);
        for (int id = 1; id <= 3; ++id) {
            KeyRec r{};
            // Ids 1 to 3 get 99, 98 and 97. Order 3, 2, 1 therefore shows that the key at 8 was
            // used, and 1, 2, 3 that the list ended before it.
            r.i = 100 - id;
            r.id = id;
            dbm_put(kChap, id, &r);
        }
        // A list without one usable key is no error: the sort still returns the chapter, and the
        // index is in slot order.
        ASSERT_EQ(dbm_sort(kChap, s.keys), kChap);
        EXPECT_EQ(sorted_ids(kChap), s.order);
    }
}

TEST_F(DbmTest, KeyComponentsBeyondTheRecordAreRejected) {
    // Record length 16: the int at 12 is the last one that fits. Records carry a descending int at 0 and an
    // ascending int at 12; keys outside the record must not be read (sanitizers would catch it).
    struct KeyCase {
        // A key must end within 16 bytes: i4:13 would end at 17, r8:12 at 20 and i2:15 at 17,
        // while i4:12 ends exactly at 16. A rejected key is skipped and the next one decides.
        const char *keys;
        std::vector<int> order;
    };
    const KeyCase keyCases[] = {
        {"i4:0 ", {3, 2, 1}},  {"i4:13 i4:0 ", {3, 2, 1}}, {"r8:12 i4:0 ", {3, 2, 1}}, {"i4:-4 i4:0 ", {3, 2, 1}},
        {"c8:12 ", {1, 2, 3}}, {"i4:12 i4:0 ", {1, 2, 3}}, {"r8:1000000 ", {1, 2, 3}}, {"i2:15 i4:0 ", {3, 2, 1}},
    };
    for (const KeyCase &s : keyCases) {
        SCOPED_TRACE(s.keys);
        ASSERT_EQ(dbm_def(kChap, 1, 16, 10, 10, "SHORT"), kChap);
        for (int id = 1; id <= 3; ++id) {
            int rec[4] = {100 - id, 0, 0, id};
            dbm_put(kChap, id, rec);
        }
        ASSERT_EQ(dbm_sort(kChap, s.keys), kChap);
        std::vector<int> ids;
        for (int p = 1; p <= 3; ++p) {
            int rec[4] = {};
            dbm_sget(kChap, p, rec);
            ids.push_back(rec[3]);
        }
        EXPECT_EQ(ids, s.order);
    }
}

TEST_F(DbmTest, AtMost128KeyComponentsAreTaken) {
    // Records of 256 bytes that differ in one byte only; a text key from offset 1 sees offsets 1 … 128 only.
    struct Case {
        // A text key uses one component per character, so 128 components from offset 1 end at
        // offset 128. A difference at 129 goes unseen and the records stay in slot order.
        int diffAt;
        std::vector<int> order;
    };
    for (const Case &c : {Case{100, {2, 1}}, Case{128, {2, 1}}, Case{129, {1, 2}}, Case{200, {1, 2}}}) {
        SCOPED_TRACE(c.diffAt);
        ASSERT_EQ(dbm_def(kChap, 1, 256, 10, 10, "WIDE"), kChap);
        unsigned char a[256] = {};
        unsigned char b[256] = {};
        // Byte 0 identifies the record and lies outside the key, which starts at offset 1, so it
        // cannot influence the order.
        a[0] = 1;
        b[0] = 2;
        a[c.diffAt] = 5; // record 1 is greater at diffAt
        dbm_put(kChap, 1, a);
        dbm_put(kChap, 2, b);
        ASSERT_EQ(dbm_sort(kChap, "c256:1 "), kChap);
        std::vector<int> ids;
        for (int p = 1; p <= 2; ++p) {
            unsigned char r[256];
            dbm_sget(kChap, p, r);
            ids.push_back(r[0]);
        }
        EXPECT_EQ(ids, c.order);
    }
}

TEST_F(DbmTest, PermMovesTheRecordsIntoKeyOrder) {
    ASSERT_EQ(dbm_def(kChap, 1, 16, 10, 10, "T"), kChap);
    // (id, a at 4, b at 8, c at 12); sorted by b, then c, then a: ids 1, 5, 4, 3, 2.
    const int recs[5][4] = {{1, 3, 2, 1}, {2, 1, 5, 0}, {3, 1, 2, 9}, {4, 1, 2, 8}, {5, 0, 2, 8}};
    // The slots have gaps and reach up to 10, so the move must both reorder the records and close
    // up to slots 1 to 5.
    const int slots[5] = {2, 4, 6, 9, 10};
    for (int i = 0; i < 5; ++i)
        dbm_put(kChap, slots[i], recs[i]);
    ASSERT_EQ(dbm_sort(kChap, "i4:8 i4:12 i4:4 "), kChap);
    std::vector<int> sorted;
    for (int p = 1; p <= 5; ++p)
        sorted.push_back(sget_int(kChap, p));
    EXPECT_EQ(sorted, (std::vector<int>{1, 5, 4, 3, 2}));

    // This moves records along the index of the sort just before and takes no keys of its own;
    // without that index it would be refused.
    ASSERT_EQ(dbm_sort(kChap, "perm"), kChap);
    EXPECT_EQ(dbm_mrec(kChap), 5);
    EXPECT_EQ(dbm_nrec(kChap), 5);
    std::vector<int> physical;
    for (int n = 1; n <= 5; ++n)
        physical.push_back(get_int(kChap, n));
    EXPECT_EQ(physical, (std::vector<int>{1, 5, 4, 3, 2}));
    for (int p = 1; p <= 5; ++p)
        EXPECT_EQ(dbm_sget(kChap, p, nullptr), p); // identity index
    // Appending after perm grows from the new capacity by one step.
    EXPECT_EQ(put_int(kChap, 0, 6), 6);
    // Capacity 5 is no multiple of the step, so slot 6 leads to 10 and not to 15.
    EXPECT_EQ(dbm_mrec(kChap), 10);
}

TEST_F(DbmTest, PermActsOnlyOnACurrentIndex) {
    struct Case {
        const char *what;
        // A plain function pointer suffices because the lambdas capture nothing; kChap is a
        // compile-time constant and needs no capture.
        void (*change)();
    };
    const Case cases[] = {
        {"no index", [] {}},
        {"record added after the sort",
         [] {
             int r[4] = {9, 0, 0, 0};
             dbm_put(kChap, 7, r);
         }},
        {"record deleted after the sort", [] { dbm_del(kChap, 3); }},
        {"indexed slot emptied, another filled",
         [] {
             // One record out and one in leaves three records and three index entries, so
             // comparing counts would not notice the change. The index still names slot 3, which
             // is now empty.
             dbm_del(kChap, 3);
             int r[4] = {9, 0, 0, 0};
             dbm_put(kChap, 7, r);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(dbm_def(kChap, 1, 16, 10, 10, "T"), kChap);
        put_int(kChap, 1, 30);
        put_int(kChap, 3, 10);
        put_int(kChap, 5, 20);
        if (std::string(c.what) != "no index") {
            ASSERT_EQ(dbm_sort(kChap, "i4:0 "), kChap);
        }
        c.change();
        const int nrec = dbm_nrec(kChap);
        const int nsrt = dbm_nsrt(kChap);
        // The dump shows counters as well as the block behind each used slot, so an equal text
        // afterwards means that the refused call moved no block.
        const std::string before = dump_text();
        EXPECT_EQ(dbm_sort(kChap, "perm"), 0);
        EXPECT_EQ(dump_text(), before);
        EXPECT_EQ(dbm_nrec(kChap), nrec);
        EXPECT_EQ(dbm_nsrt(kChap), nsrt);
        EXPECT_EQ(dbm_mrec(kChap), 10);
        // Slot 1 holds the largest of the three original values; a move into ascending order would
        // have put another record there.
        EXPECT_EQ(get_int(kChap, 1), 30);
    }
}

TEST_F(DbmTest, SingleRecordKeepsItsIndexInSlotOrder) {
    ASSERT_EQ(dbm_def(kChap, 1, 16, 10, 10, "T"), kChap);
    put_int(kChap, 6, 60);
    ASSERT_EQ(dbm_sort(kChap, "i4:0 r8:8 "), kChap);
    EXPECT_EQ(dbm_nsrt(kChap), 1);
    // With one record there is nothing to compare, yet the index must exist and lead from position
    // 1 to slot 6.
    EXPECT_EQ(dbm_sget(kChap, 1, nullptr), 6);
}

TEST_F(DbmTest, SortedAccessOutOfRangeShowsItsMessage) {
    ASSERT_EQ(dbm_def(kChap, 1, 16, 10, 10, "T"), kChap);
    put_int(kChap, 2, 20);
    put_int(kChap, 4, 40);
    ASSERT_EQ(dbm_sort(kChap, "pack"), kChap);
    struct Case {
        // In the messages ic1 is the chapter and lr1 the position asked for. Two records are
        // indexed, so 3 is the first position too high.
        int chap, pos;
        const char *message;
    };
    const Case cases[] = {
        {kChap, 0, "dbm_sget: ic1=3, lr1=0 invalid!"},
        {kChap, 3, "dbm_sget: ic1=3, lr1=3 invalid!"},
        {kChap, -1, "dbm_sget: ic1=3, lr1=-1 invalid!"},
        {4, 1, "dbm_sget: ic1=4, lr1=1 invalid!"}, // undefined chapter: no index
        {77, 1, "dbm_sget: ic1=77, lr1=1 invalid!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        trace.clear();
        int rec[4] = {-1, -1, -1, -1};
        EXPECT_EQ(dbm_sget(c.chap, c.pos, rec), 0);
        // A refused read must leave the caller's buffer as it was.
        EXPECT_EQ(rec[0], -1);
        // Must be an ASSERT, because the next line reads the first entry.
        ASSERT_EQ(trace.size(), 1u);
        EXPECT_NE(trace[0].find(c.message), std::string::npos) << trace[0];
    }
    trace.clear();
    int rec[4] = {5, 0, 0, 0};
    // A sorted write cannot append: position 3 behind an index of two entries is refused just like
    // a read.
    EXPECT_EQ(dbm_sput(kChap, 3, rec), 0);
    ASSERT_EQ(trace.size(), 1u);
    EXPECT_NE(trace[0].find("dbm_sput: ic1=3, lr1=3 invalid!"), std::string::npos);
}

TEST_F(DbmTest, SortedWriteRefillsAnEmptiedSlot) {
    ASSERT_EQ(dbm_def(kChap, 1, 16, 10, 10, "T"), kChap);
    put_int(kChap, 2, 20);
    put_int(kChap, 4, 40);
    ASSERT_EQ(dbm_sort(kChap, "pack"), kChap);
    // Deleting empties the slot but leaves the index entry, so position 2 still leads to slot 4
    // and the write below can fill it again.
    dbm_del(kChap, 4);
    EXPECT_EQ(dbm_sget(kChap, 2, nullptr), 0); // slot emptied since the sort
    int rec[4] = {44, 0, 0, 0};
    // The result is the slot written, not the position. Refilling also raises the count from 1
    // back to 2.
    EXPECT_EQ(dbm_sput(kChap, 2, rec), 4);
    EXPECT_EQ(dbm_nrec(kChap), 2);
    EXPECT_EQ(sget_int(kChap, 2), 44);
    rec[0] = 22;
    EXPECT_EQ(dbm_sput(kChap, 1, rec), 2);
    EXPECT_EQ(get_int(kChap, 2), 22);
}

TEST_F(DbmTest, CountMismatchWhileSortingKeepsTheSlotsFound) {
    ASSERT_EQ(dbm_def(kChap, 1, 16, 10, 10, "T"), kChap);
    put_int(kChap, 1, 30);
    put_int(kChap, 5, 10);
    put_int(kChap, 8, 20);
    dbm_testing::set_nrec(kChap, 5); // the count claims more records than the slots hold
    trace.clear();
    EXPECT_EQ(dbm_sort(kChap, "i4:0 "), 0);
    ASSERT_EQ(trace.size(), 1u);
    EXPECT_NE(trace[0].find("error while sorting: n!=nrec"), std::string::npos);
    EXPECT_EQ(dbm_nsrt(kChap), 3);
    // The values 30, 10 and 20 in key order would give slots 5, 8, 1. Slot 1 at the front shows
    // that the index stayed in slot order when the sort broke off.
    EXPECT_EQ(dbm_sget(kChap, 1, nullptr), 1);
    EXPECT_EQ(dbm_sget(kChap, 3, nullptr), 8);
    EXPECT_EQ(dbm_sget(kChap, 4, nullptr), 0); // never an unfilled entry
    EXPECT_EQ(dbm_sort(kChap, "perm"), 0);     // nor a move on that index
    EXPECT_EQ(get_int(kChap, 8), 20);
}

TEST_F(DbmTest, ChapterNameIsCutToSevenCharacters) {
    ASSERT_EQ(dbm_def(1, 4, 8, 10, 10, "LANGERNAME"), 1);
    EXPECT_NE(dump_text().find("  LANGERN\n"), std::string::npos);
}

TEST_F(DbmTest, DumpListsChaptersAndStableBlockNumbers) {
    ASSERT_EQ(dbm_def(1, 3, 8, 10, 10, "EINS"), 1);
    // Capacity 0 becomes 10 even though the step is 100, so the two are set independently.
    ASSERT_EQ(dbm_def(12, 2, 24, 0, 100, "ZWOELF"), 12);
    const char rec[24] = {};
    dbm_put(1, 2, rec);
    dbm_put(12, 1, rec);
    dbm_put(1, 5, rec);
    dbm_put(1, 2, rec); // overwriting keeps the block
    ASSERT_EQ(dbm_sort(1, "pack"), 1);
    // Block numbers follow the order in which slots were first filled across chapters: slot 2 of
    // chapter 1 gets 1, chapter 12 gets 2 and slot 5 of chapter 1 gets 3. The lists are grouped by
    // chapter, hence 1, 3, 2.
    const std::string expect = "  chap  mrec  nrec  lrec  iver  ndif  nsrt  name\n"
                               "     1    10     2     8     3    10     2  EINS\n"
                               "    12    10     1    24     2   100     0  ZWOELF\n"
                               "\n\n  chap  irec  ptr[irec]\n"
                               "     1     2          1\n"
                               "     1     5          3\n"
                               "\n\n  chap  irec  ptr[irec]\n"
                               "    12     1          2\n";
    EXPECT_EQ(dump_text(), expect);
    // The same database built again dumps the same text.
    dbm_free();
    // The same text can come out only if freeing also restarts the block numbers; otherwise this
    // build would go on from 4.
    ASSERT_EQ(dbm_def(1, 3, 8, 10, 10, "EINS"), 1);
    ASSERT_EQ(dbm_def(12, 2, 24, 0, 100, "ZWOELF"), 12);
    dbm_put(1, 2, rec);
    dbm_put(12, 1, rec);
    dbm_put(1, 5, rec);
    ASSERT_EQ(dbm_sort(1, "pack"), 1);
    EXPECT_EQ(dump_text(), expect);
    EXPECT_EQ(dbm_dump(nullptr), 0);
}

} // namespace

TEST_F(DbmTest, StandChangesWithEveryChangeOfTheContent) {
    ASSERT_EQ(dbm_def(kChap, 1, 16, 0, 0, "TEST"), kChap);
    uint64_t stand = dbm_stand();
    // Each step changes the database, or (false) leaves its content as it was.
    const auto schritt = [&](const char *was, bool aendert, auto &&tun) {
        SCOPED_TRACE(was);
        tun();
        if (aendert)
            EXPECT_NE(dbm_stand(), stand);
        else
            EXPECT_EQ(dbm_stand(), stand);
        // Takes the new value as the base, so that the next step is judged on its own effect
        // alone.
        stand = dbm_stand();
    };
    schritt("new record", true, [&] { put_int(kChap, 1, 7); });
    schritt("same bytes again", false, [&] { put_int(kChap, 1, 7); });
    schritt("other bytes", true, [&] { put_int(kChap, 1, 8); });
    schritt("second record", true, [&] { put_int(kChap, 2, 1); });
    schritt("read", false, [&] { EXPECT_EQ(get_int(kChap, 1), 8); });
    // Counts as a change although the records stay in their slots, because the chapter now has an
    // index.
    schritt("sort", true, [&] { dbm_sort(kChap, "i4:0 "); });
    schritt("sorted write of the same bytes", false, [&] {
        // Slot 1 holds 8 and slot 2 holds 1, so sorted position 1 is slot 2 and this writes the
        // bytes already there.
        int rec[4] = {1, 0, 0, 0};
        dbm_sput(kChap, 1, rec);
    });
    schritt("delete", true, [&] { dbm_del(kChap, 2); });
    schritt("delete of an empty slot", false, [&] { dbm_del(kChap, 2); });
    schritt("empty the chapter", true, [&] { dbm_clear(kChap); });
    // The chapter is already empty and the arguments are the same as at the start, yet defining it
    // counts as a change.
    schritt("define again", true, [&] { dbm_def(kChap, 1, 16, 0, 0, "TEST"); });
    schritt("free", true, [&] { dbm_free(); });
}
