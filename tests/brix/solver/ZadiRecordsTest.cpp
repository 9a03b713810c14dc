/*
 * Checks the model database that zadi_init sets up, from the chapter catalogue and default records
 * to the byte layout of the record structs. Records are fetched with dbm_get into a byte buffer
 * and read by raw offset, so a field that has moved in a struct cannot hide behind that same
 * struct. The catalogue is checked by parsing the text that dbm_dump prints. The database is
 * shared by the whole process, so the fixture empties it around each test, and a test that reads
 * default records has to call zadi_init first.
 */
#include "brix/solver/dbm.h"
#include "brix/solver/zadi_messages.h"
#include "brix/solver/zadi_records.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Raw reads by byte offset, independent of the record structs.
template <typename T> T at(const unsigned char *rec, int offset) {
    // Copying the bytes avoids a misaligned or wrongly typed pointer access into the buffer.
    T v;
    std::memcpy(&v, rec + offset, sizeof v);
    return v;
}

// dbm_get is not told the buffer size, so lrec must not be smaller than the chapter's record
// length. The 0xCD filling keeps bytes that were not written from passing as zeros. A successful
// read returns the record number itself.
std::vector<unsigned char> record(int chap, int n, int lrec) {
    std::vector<unsigned char> buf(lrec, 0xCD);
    EXPECT_EQ(dbm_get(chap, n, buf.data()), n) << "chapter " << chap << " record " << n;
    return buf;
}

// The field order matters twice: dump_rows reads the printed columns in this order, and the
// expected table is initialised in it. {19, 300, 300, 24, 2, 100, 0, "AGRP"} therefore means mrec
// 300, nrec 300, lrec 24, iver 2, ndif 100 and nsrt 0.
struct DumpRow {
    int chap, mrec, nrec, lrec, iver, ndif, nsrt;
    std::string name;
};

std::vector<DumpRow> dump_rows() {
    char *buf = nullptr;
    size_t size = 0;
    FILE *f = open_memstream(&buf, &size);
    dbm_dump(f);
    // buf and size are only final after the stream has been closed, and the buffer then belongs to
    // the caller, who frees it once the text is copied.
    std::fclose(f);
    std::istringstream in(std::string(buf, size));
    std::free(buf);
    std::vector<DumpRow> rows;
    std::string line;
    std::getline(in, line); // heading
    // The table ends at the first empty line; whatever the dump prints after that is not parsed.
    while (std::getline(in, line) && !line.empty()) {
        DumpRow r;
        std::istringstream l(line);
        l >> r.chap >> r.mrec >> r.nrec >> r.lrec >> r.iver >> r.ndif >> r.nsrt >> r.name;
        rows.push_back(r);
    }
    return rows;
}

class ZadiRecordsTest : public ::testing::Test {
protected:
    void SetUp() override { dbm_free(); }
    void TearDown() override { dbm_free(); }
};

TEST_F(ZadiRecordsTest, InitDefinesTheCatalogue) {
    // chap, name, iver, lrec, capacity, step, records written by zadi_init
    const DumpRow expect[] = {
        {1, 10, 1, 288, 3, 10, 0, "ZADI"},      {2, 100, 0, 104, 2, 100, 0, "KOSY"},
        {3, 100, 0, 112, 2, 100, 0, "GELE"},    {4, 100, 0, 168, 3, 100, 0, "MATE"},
        {5, 100, 0, 304, 3, 100, 0, "QUER"},    {6, 100, 0, 120, 3, 100, 0, "KNOT"},
        {7, 100, 0, 184, 3, 100, 0, "KOPP"},    {8, 100, 0, 456, 3, 100, 0, "STAB"},
        {9, 100, 0, 128, 2, 100, 0, "LAST"},    {10, 100, 0, 4016, 2, 100, 0, "KOLL"},
        {11, 100, 0, 160, 2, 100, 0, "STLB"},   {12, 100, 0, 160, 2, 100, 0, "STNB"},
        {13, 100, 0, 128, 2, 100, 0, "DYNA"},   {14, 1000, 0, 224, 2, 1000, 0, "EVLB"},
        {15, 1000, 0, 224, 2, 1000, 0, "EVN1"}, {16, 1000, 0, 224, 2, 1000, 0, "EVNB"},
        {17, 1000, 0, 224, 2, 1000, 0, "EVDB"}, {18, 100, 30, 88, 2, 100, 0, "VIEW"},
        {19, 300, 300, 24, 2, 100, 0, "AGRP"},  {20, 100, 0, 256, 2, 100, 0, "DOKU"},
        {21, 100, 1, 208, 2, 100, 0, "LIST"},
    };
    // Leftovers of an earlier model are discarded.
    ASSERT_EQ(dbm_def(30, 1, 8, 10, 10, "ALT"), 30);
    ASSERT_EQ(zadi_init(1), 0);
    const std::vector<DumpRow> rows = dump_rows();
    // Also proves that chapter 30 is gone, as it would be an extra row. It must stay an ASSERT,
    // because the loop indexes expect by the row number.
    ASSERT_EQ(rows.size(), std::size(expect));
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expect[i].name);
        EXPECT_EQ(rows[i].chap, expect[i].chap);
        EXPECT_EQ(rows[i].name, expect[i].name);
        EXPECT_EQ(rows[i].iver, expect[i].iver);
        EXPECT_EQ(rows[i].lrec, expect[i].lrec);
        EXPECT_EQ(rows[i].mrec, expect[i].mrec);
        EXPECT_EQ(rows[i].ndif, expect[i].ndif);
        EXPECT_EQ(rows[i].nrec, expect[i].nrec);
        EXPECT_EQ(rows[i].nsrt, 0);
    }
}

TEST_F(ZadiRecordsTest, InitSystemTypes) {
    struct Case {
        unsigned type;
        int systyp, dof;
        char flags[6];
    };
    // Types 1 and 2 select the systems with three degrees of freedom; 0, 3 and the unknown 7 end
    // up as type 3 with six. The count at offset 9 equals the number of set flags.
    const Case cases[] = {
        {0, 3, 6, {1, 1, 1, 1, 1, 1}}, {1, 1, 3, {1, 0, 1, 0, 1, 0}}, {2, 2, 3, {0, 0, 1, 1, 1, 0}},
        {3, 3, 6, {1, 1, 1, 1, 1, 1}}, {7, 3, 6, {1, 1, 1, 1, 1, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        ASSERT_EQ(zadi_init(c.type), 0);
        auto z = record(KAP_ZADI, 1, 288);
        EXPECT_EQ(at<char>(z.data(), 8), c.systyp);
        EXPECT_EQ(at<char>(z.data(), 9), c.dof);
        EXPECT_EQ(std::memcmp(z.data() + 10, c.flags, 6), 0);
        // Compares the full 288 bytes, so the stored record and zadi_state must agree in every
        // field. A change to one has to be carried over to the other.
        EXPECT_EQ(std::memcmp(&zadi_state.zadi, z.data(), 288), 0); // the record in memory matches
    }
}

TEST_F(ZadiRecordsTest, ZadiRecordDefaults) {
    ASSERT_EQ(zadi_init(3), 0);
    auto z = record(KAP_ZADI, 1, 288);
    const unsigned char *r = z.data();
    EXPECT_EQ(at<double>(r, 0), 12.23);
    struct IntField {
        int offset, value;
    };
    // Naming the type in the first element lets the compiler deduce the list; the others can then
    // be bare braces. The integers here, the doubles below, offset 0 and the eight bytes from
    // offset 8 checked in InitSystemTypes cover the 288 bytes without a gap.
    for (IntField f :
         {IntField{16, -1}, {20, 3},  {24, 0},  {28, 200}, {32, 0},  {36, 0},  {40, 0},    {44, 0},  {80, 0},  {84, 0},
          {88, 0},          {92, 0},  {104, 0}, {108, 0},  {112, 1}, {116, 0}, {120, 100}, {124, 2}, {136, 0}, {140, 0},
          {144, 100},       {148, 1}, {152, 1}, {156, 2},  {160, 1}, {164, 4}, {232, 0},   {236, 0}}) {
        EXPECT_EQ(at<int>(r, f.offset), f.value) << "offset " << f.offset;
    }
    struct RealField {
        int offset;
        double value;
    };
    for (RealField f : {RealField{48, 0.0}, {56, 0.0},   {64, 1.0},  {72, 0.0},   {96, 0.0},   {128, 0.1}, {168, 0.9},
                        {176, 1.35},        {184, 1.0},  {192, 0.0}, {200, 0.7},  {208, 2.5},  {216, 2.5}, {224, 2.5},
                        {240, 0.6},         {248, 1.25}, {256, 0.1}, {264, 0.05}, {272, 0.25}, {280, 2.0}}) {
        EXPECT_EQ(at<double>(r, f.offset), f.value) << "offset " << f.offset;
    }
}

TEST_F(ZadiRecordsTest, Views) {
    ASSERT_EQ(zadi_init(1), 0);
    struct Case {
        int n;
        const char *name;
        double a, b, c;
    };
    // Record n is called "Ansicht n-1", apart from the first. The angles repeat every seven
    // records: 8 has those of 1, 9 those of 2, and 30 = 2 + 4·7 again those of 2.
    const Case cases[] = {
        {1, "Vorschau", 120, -20, -10}, {2, "Ansicht 1", 90, -90, 0},    {3, "Ansicht 2", -90, 90, 180},
        {4, "Ansicht 3", 90, 0, 0},     {5, "Ansicht 4", -90, 0, 180},   {6, "Ansicht 5", 0, 0, 0},
        {7, "Ansicht 6", 180, 0, 0},    {8, "Ansicht 7", 120, -20, -10}, {9, "Ansicht 8", 90, -90, 0},
        {30, "Ansicht 29", 90, -90, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto v = record(KAP_VIEW, c.n, 88);
        EXPECT_STREQ(reinterpret_cast<const char *>(v.data()), c.name);
        EXPECT_EQ(at<double>(v.data(), 16), c.a);
        EXPECT_EQ(at<double>(v.data(), 24), c.b);
        EXPECT_EQ(at<double>(v.data(), 32), c.c);
        // The name field has 16 bytes and must be zero from the end of the text onward, not merely
        // terminated.
        for (int i = static_cast<int>(std::strlen(c.name)); i < 16; ++i)
            EXPECT_EQ(v[i], 0);
        for (int i = 40; i < 88; ++i)
            EXPECT_EQ(v[i], 0);
    }
    // Thirty views are written, so record 31 does not exist and the read returns 0.
    EXPECT_EQ(dbm_get(KAP_VIEW, 31, nullptr), 0);
}

TEST_F(ZadiRecordsTest, GroupsAndListing) {
    ASSERT_EQ(zadi_init(2), 0);
    // A group record starts with its own number and is otherwise zero. The samples take in both
    // ends of the 300 records.
    for (int g : {1, 2, 150, 300}) {
        auto a = record(KAP_AGRP, g, 24);
        EXPECT_EQ(at<int>(a.data(), 0), g);
        for (int i = 4; i < 24; ++i)
            EXPECT_EQ(a[i], 0);
    }
    EXPECT_EQ(dbm_get(KAP_AGRP, 301, nullptr), 0);

    auto l = record(KAP_LIST, 1, 208);
    const int ints[6] = {0, 0, 1, 0, 1, -4};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(at<int>(l.data(), 4 * i), ints[i]);
    const double reals[6] = {1.0, 0.2, 8.0, 5.0, 90.0, 45.0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(at<double>(l.data(), 24 + 8 * i), reals[i]);
    // For an empty text it is enough that its first byte is 0.
    EXPECT_EQ(l[72], 0);
    EXPECT_EQ(l[136], 0);
    EXPECT_STREQ(reinterpret_cast<const char *>(l.data() + 168), "grafik");
    EXPECT_EQ(at<int>(l.data(), 200), -1);
    EXPECT_EQ(at<int>(l.data(), 204), 2);
}

TEST_F(ZadiRecordsTest, RecordStructsPlaceFieldsAtTheirOffsets) {
    // Written through the structs, read back by raw offset.
    StabRec s{};
    s.number = 7;
    s.nparts = 2;
    s.quer[1] = 5;
    s.part_len[1] = 2.5f;
    s.length = 4.0;
    s.first_erg[0] = -1;
    // The last elements tie the struct to the record length: groups[9] at offset 452 ends at 456,
    // the length of a STAB record. Checking index 1 or 9 instead of 0 covers the element size as
    // well as the start of the array.
    s.groups[9] = 0x40;
    const unsigned char *r = reinterpret_cast<const unsigned char *>(&s);
    EXPECT_EQ(at<int>(r, 0), 7);
    EXPECT_EQ(at<int>(r, 20), 2);
    EXPECT_EQ(at<int>(r, 28), 5);
    EXPECT_EQ(at<float>(r, 188), 2.5f);
    EXPECT_EQ(at<double>(r, 344), 4.0);
    EXPECT_EQ(at<int>(r, 384), -1);
    EXPECT_EQ(at<int>(r, 452), 0x40);

    GeleRec g{};
    // sense holds 16-bit values, so element 5 at offset 14 puts the array start at 4 and its end
    // at 16, where spring begins.
    g.sense[5] = -1;
    g.spring[0] = -1e15;
    g.flex[5] = 1e10;
    r = reinterpret_cast<const unsigned char *>(&g);
    EXPECT_EQ(at<int16_t>(r, 14), -1);
    EXPECT_EQ(at<double>(r, 16), -1e15);
    EXPECT_EQ(at<double>(r, 104), 1e10);

    ErgRec e{};
    e.group[1][0] = 3.0;
    // A group is six doubles, or 48 bytes. With group 1 at offset 64, group 3 starts at 64 + 2·48
    // = 160, and its last value lies 40 bytes further on.
    e.group[3][5] = 4.0;
    r = reinterpret_cast<const unsigned char *>(&e);
    EXPECT_EQ(at<double>(r, 64), 3.0);
    EXPECT_EQ(at<double>(r, 160 + 40), 4.0);
}

TEST_F(ZadiRecordsTest, TextCopyIsBoundedAndTerminated) {
    struct Case {
        const char *text;
        const char *stored;
    };
    const Case cases[] = {
        {"IPE 360", "IPE 360"},
        {"", ""},
        {nullptr, ""},
        {"0123456789ABCDEF", "0123456789ABCDE"}, // 16 characters into a 16-byte field
        {"Stütze \xDC", "Stütze \xDC"},          // CP1252 bytes pass unchanged
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        char field[16];
        // Filled with 'x' first, so that the check for zeros behind the text shows that the copy
        // pads the whole field.
        std::memset(field, 'x', sizeof field);
        zadi_text_copy(field, c.text);
        EXPECT_STREQ(field, c.stored);
        for (size_t i = std::strlen(c.stored); i < sizeof field; ++i)
            EXPECT_EQ(field[i], 0) << i;
    }
    AgrpRec agrp{};
    agrp.aux20 = 77;
    zadi_text_copy(agrp.name, "eine Gruppe mit langem Namen");
    // Fifteen characters and the terminator fill the 16 bytes of the name.
    EXPECT_EQ(std::string(agrp.name), "eine Gruppe mit");
    EXPECT_EQ(agrp.aux20, 77); // the field after the text is untouched
}

TEST_F(ZadiRecordsTest, CollectiveFactors) {
    ASSERT_EQ(zadi_init(1), 0);
    KollRec k{};
    k.aux4 = 42;
    k.factor[0] = 1.5;
    k.factor[1] = 1.35;
    k.factor[500] = 0.7;
    // Collectives count from 0 but records from 1, so collective c is stored in record c + 1.
    // Record 2 is left out on purpose and stands for a collective that does not exist.
    ASSERT_EQ(dbm_put(KAP_KOLL, 1, &k), 1); // collective 0
    k.aux4 = 43;
    k.factor[1] = 1.0;
    ASSERT_EQ(dbm_put(KAP_KOLL, 3, &k), 3); // collective 2

    struct Case {
        int c, k;
        double factor;
        int out;
    };
    // Valid factor indices run from 0 to 500. Index 2 of collective 0 exists but holds 0.0, and
    // there the out value 42 tells it apart from the failed lookups, which give 0 for both.
    const Case cases[] = {
        {0, 0, 1.5, 42}, {0, 1, 1.35, 42}, {0, 500, 0.7, 42}, {0, 2, 0.0, 42},
        {2, 1, 1.0, 43}, {1, 1, 0.0, 0}, // no record
        {-1, 1, 0.0, 0}, {0, -1, 0.0, 0},  {0, 501, 0.0, 0},  {0, 100000, 0.0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.c * 1000 + c.k);
        // Preset to a value no case expects, which shows that out is written on failed lookups
        // too. A null pointer for it is accepted, as the last call checks.
        int out = -7;
        EXPECT_EQ(zadi_koll_get(c.c, c.k, &out), c.factor);
        EXPECT_EQ(out, c.out);
        EXPECT_EQ(zadi_koll_get(c.c, c.k, nullptr), c.factor);
    }
}

} // namespace
