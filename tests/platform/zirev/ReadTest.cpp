// Typed reads: missing elements and attributes, reads across types, setters and bounded copies.
#include "tests/platform/zirev/ZirevFixture.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

// Checks how attributes are read and set, by name and by handle, on documents held in memory.
// SetUp gives each test a live element and the handle of a deleted one, and the tests set values
// on the first and use the second to provoke handle errors. Reads of missing things give zero
// values and leave the last error alone, while failed setters return 0 and set it. The final test
// hooks a callback into the look-ups by name and has to unhook it before its own data goes away.
class Read : public ZirevFixture {
protected:
    void SetUp() override {
        root = ZIREV_GetRootElement(Create());
        element = ZIREV_AddChildElement(root, "input");
        deleted = ZIREV_AddChildElement(root, "gone");
        // The value is set before the deletion, so a read through the stale handle that still
        // reached the old element would show 5 and not pass for a missing value.
        ZIREV_SetInt(deleted, "v", 5);
        ZIREV_DeleteElement(deleted);
    }
    int32_t root = 0, element = 0, deleted = 0;
};

// Every read of something that is not there gives 0, 0.0 or no text, and output places are overwritten with that
// value rather than keeping what a previous call left in them.
TEST_F(Read, MissingReadsGiveZeroAndNoText) {
    ZIREV_SetDouble(element, "present", 9.5);
    // A known last error that the reads below must leave alone: reads are never failures.
    ASSERT_EQ(ZIREV_SetInt(deleted, "v", 1), 0);
    // Copied into a string, because the returned text belongs to the library and later calls may
    // replace it.
    const std::string lastError = ZIREV_GetLastErrorString();
    struct Case {
        const char *what;
        int32_t element;
        const char *name;
    };
    // "present" does exist on the live element, so the first case can fail to find it through the
    // handle alone. The last two use a live handle and miss by name.
    const Case cases[] = {{"element 0", 0, "present"},
                          {"deleted element", deleted, "v"},
                          {"missing attribute", element, "absent"},
                          {"null name", element, nullptr}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ZIREV_GetInt(c.element, c.name), 0);
        EXPECT_EQ(ZIREV_GetDouble(c.element, c.name), 0.0);
        EXPECT_EQ(ZIREV_GetString(c.element, c.name), nullptr);
        EXPECT_EQ(ZIREV_GetType(c.element, c.name), ZIREV_TYPE_NONE);
        EXPECT_EQ(ZIREV_GetBinDataLength(c.element, c.name), 0);
        EXPECT_EQ(ZIREV_GetStringLength(c.element, c.name), 0);
        EXPECT_EQ(ZIREV_FindFirstChild(c.element, "x"), 0);

        // Prime the output places with a real value first.
        double value = 0.0;
        // Reads from the fixture's element and not from c.element, so each round starts from 9.5
        // and a place left untouched would be noticed.
        ZIREV_GetDoubleP(element, "present", &value);
        ASSERT_EQ(value, 9.5);
        EXPECT_EQ(ZIREV_GetDoubleP(c.element, c.name, &value), 0);
        EXPECT_EQ(value, 0.0);
        char text[16] = "stale";
        EXPECT_EQ(ZIREV_GetStringP(c.element, c.name, text), 0);
        EXPECT_STREQ(text, "");
        // The call above has emptied the buffer, so it is filled again for the bounded variant.
        std::strcpy(text, "stale");
        EXPECT_EQ(ZIREV_GetStringPN(c.element, c.name, text, sizeof text), 0);
        EXPECT_STREQ(text, "");
    }
    // Still the code set by the write to the deleted element: not even the null name, which is an
    // argument error for a setter, has replaced it.
    EXPECT_EQ(ZIREV_GetLastError(), ZIREV_ERR_HANDLE);
    EXPECT_EQ(ZIREV_GetLastErrorString(), lastError);
}

TEST_F(Read, ReadsAcrossTypes) {
    struct Case {
        const char *name;
        int type;
        int32_t asInt;
        double asDouble;
        const char *asText;
    };
    ZIREV_SetInt(element, "i", -12);
    ZIREV_SetDouble(element, "d", 2.75);
    ZIREV_SetDouble(element, "whole", 2.0);
    ZIREV_SetDouble(element, "neg", -2.7);
    ZIREV_SetDouble(element, "huge", 1e20);
    ZIREV_SetString(element, "version", "2.0");
    ZIREV_SetString(element, "padded", "  7.5 kN");
    ZIREV_SetString(element, "word", "Infolge");
    ZIREV_SetString(element, "comma", "1,5");
    // Doubles are cut toward zero and held within the int32_t range, so 1e20 reads as the largest
    // integer. Texts are read as a number from the front: "  7.5 kN" skips the blanks and stops at
    // the unit, giving 7.5 and then 7, and "1,5" stops at the comma. "Infolge" begins like the
    // "inf" that strtod accepts, yet has to read as 0.
    const Case cases[] = {
        {"i", ZIREV_TYPE_INT, -12, -12.0, "-12"},
        {"d", ZIREV_TYPE_DOUBLE, 2, 2.75, "2.75"},
        {"whole", ZIREV_TYPE_DOUBLE, 2, 2.0, "2.0"},
        {"neg", ZIREV_TYPE_DOUBLE, -2, -2.7, "-2.7"}, // toward zero
        {"huge", ZIREV_TYPE_DOUBLE, std::numeric_limits<int32_t>::max(), 1e20, "1.0e+20"},
        {"version", ZIREV_TYPE_STRING, 2, 2.0, "2.0"},
        {"padded", ZIREV_TYPE_STRING, 7, 7.5, "  7.5 kN"},
        {"word", ZIREV_TYPE_STRING, 0, 0.0, "Infolge"}, // no infinity hidden in words
        {"comma", ZIREV_TYPE_STRING, 1, 1.0, "1,5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ZIREV_GetType(element, c.name), c.type);
        EXPECT_EQ(ZIREV_GetInt(element, c.name), c.asInt);
        // Exact comparison is right here, as a stored double comes back unchanged and the texts
        // hold values that binary can represent.
        EXPECT_EQ(ZIREV_GetDouble(element, c.name), c.asDouble);
        ASSERT_NE(ZIREV_GetString(element, c.name), nullptr);
        EXPECT_STREQ(ZIREV_GetString(element, c.name), c.asText);
        EXPECT_EQ(ZIREV_GetStringLength(element, c.name), static_cast<int32_t>(std::strlen(c.asText)));
    }
    // Kept out of the table because NaN equals nothing, itself included, and would fail the
    // comparison of doubles.
    ZIREV_SetDouble(element, "nan", std::nan(""));
    EXPECT_EQ(ZIREV_GetInt(element, "nan"), 0);
    // Raw data is no text and no number.
    ZIREV_SetBinData(element, "raw", 3, "abc", 1);
    // The bytes "abc" would make a fine text, so a null result shows that the stored type decides
    // and not the content.
    EXPECT_EQ(ZIREV_GetString(element, "raw"), nullptr);
    EXPECT_EQ(ZIREV_GetInt(element, "raw"), 0);
}

TEST_F(Read, SettersCreateOrReplaceValueAndType) {
    ZIREV_SetInt(element, "a", 1);
    ZIREV_SetString(element, "b", "text");
    // A setter returns 1 on success. Here an integer turns into a text under the same name.
    ASSERT_EQ(ZIREV_SetString(element, "a", "now text"), 1);
    EXPECT_EQ(ZIREV_GetType(element, "a"), ZIREV_TYPE_STRING);
    EXPECT_STREQ(ZIREV_GetString(element, "a"), "now text");
    ZIREV_SetDouble(element, "b", 0.5);
    EXPECT_EQ(ZIREV_GetType(element, "b"), ZIREV_TYPE_DOUBLE);
    ZIREV_SetString(element, "b", nullptr); // stored as the empty text, never leaving the old value
    EXPECT_STREQ(ZIREV_GetString(element, "b"), "");
    // Still two attributes, in their first order.
    const int32_t first = ZIREV_GetFirstAttrHandle(element);
    // Large enough for the one-letter names set above; this variant takes no capacity.
    char name[8];
    ZIREV_GetAttrNameByHandleP(first, name);
    EXPECT_STREQ(name, "a");
    // Two steps from the first attribute lead past "b" to 0. A replacement that added an attribute
    // would leave a third one here.
    EXPECT_EQ(ZIREV_GetNextAttrHandle(ZIREV_GetNextAttrHandle(first)), 0);

    // Two kinds of failure with different codes: a live element with a null name is an argument
    // error, a deleted element a handle error.
    EXPECT_EQ(ZIREV_SetInt(element, nullptr, 1), 0);
    EXPECT_EQ(ZIREV_GetLastError(), ZIREV_ERR_ARGUMENT);
    EXPECT_EQ(ZIREV_SetInt(deleted, "a", 1), 0);
    EXPECT_EQ(ZIREV_GetLastError(), ZIREV_ERR_HANDLE);
}

TEST_F(Read, StringResultsStayValidForSeveralCalls) {
    ZIREV_SetString(element, "a", "first");
    ZIREV_SetString(element, "b", "second");
    // The pointers are kept without copying, since their lifetime is what is tested.
    const char *a = ZIREV_GetString(element, "a");
    const char *b = ZIREV_GetString(element, "b");
    EXPECT_STREQ(a, "first");
    EXPECT_STREQ(b, "second");
    // Six more texts of the library: the first one is still there, seven later calls after it.
    for (int i = 0; i < 6; ++i)
        ASSERT_STREQ(ZIREV_GetString(element, "b"), "second");
    EXPECT_STREQ(a, "first");
    // For b this is the seventh text after its own. For a it would be the eighth, so a is checked
    // before this call and not after it.
    EXPECT_STREQ(ZIREV_MakeValidElementName("x y"), "x_y");
    EXPECT_STREQ(b, "second");
}

// Values set through an attribute's handle replace value and type in place, as the setters by name do.
TEST_F(Read, SettersByHandleReplaceValueAndTypeInPlace) {
    ZIREV_SetInt(element, "a", 1);
    ZIREV_SetInt(element, "b", 2);
    // Both handles are taken once and used throughout, so the changes of type below also show that
    // a handle outlives them.
    const int32_t a = ZIREV_GetFirstAttrHandle(element);
    const int32_t b = ZIREV_GetNextAttrHandle(a);

    ASSERT_EQ(ZIREV_SetDoubleByHandle(a, 2.5), 1);
    EXPECT_EQ(ZIREV_GetType(element, "a"), ZIREV_TYPE_DOUBLE);
    EXPECT_EQ(ZIREV_GetDouble(element, "a"), 2.5);
    // Nine bytes, since \xE4 is one byte in this encoding; the returned length counts bytes
    // without the terminator.
    ASSERT_EQ(ZIREV_SetStringByHandle(a, "Feldl\xE4nge"), 1);
    EXPECT_EQ(ZIREV_GetAttrTypeByHandle(a), ZIREV_TYPE_STRING);
    char text[16];
    EXPECT_EQ(ZIREV_GetStringByHandlePN(a, text, sizeof text), 9);
    EXPECT_STREQ(text, "Feldl\xE4nge");
    ASSERT_EQ(ZIREV_SetStringByHandle(a, nullptr), 1); // the empty text, never the old value
    EXPECT_EQ(ZIREV_GetStringByHandleLength(a), 0);
    // Starts with a zero byte, so the length of 3 can come from the count alone.
    ASSERT_EQ(ZIREV_SetBinDataByHandle(a, 3, "\x00\xFF\x7F", 0), 1);
    EXPECT_EQ(ZIREV_GetBinDataLengthByHandle(a), 3);
    unsigned char bytes[3] = {};
    EXPECT_EQ(ZIREV_GetBinDataByHandle(a, bytes), 3);
    EXPECT_EQ(bytes[1], 0xFF);
    ASSERT_EQ(ZIREV_SetIntByHandle(a, -7), 1);
    EXPECT_EQ(ZIREV_GetInt(element, "a"), -7);
    // The attribute held three raw bytes a moment ago; as an integer it has no raw length left.
    EXPECT_EQ(ZIREV_GetBinDataLength(element, "a"), 0);

    // Still the first attribute under its name, the other one untouched.
    EXPECT_EQ(ZIREV_GetFirstAttrHandle(element), a);
    EXPECT_EQ(ZIREV_GetAttrNameByHandleLength(a), 1);
    EXPECT_EQ(ZIREV_GetInt(element, "b"), 2);

    // A negative count fails and keeps the value; a stale or null handle fails with its code.
    EXPECT_EQ(ZIREV_SetBinDataByHandle(b, -1, "x", 0), 0);
    EXPECT_EQ(ZIREV_GetLastError(), ZIREV_ERR_ARGUMENT);
    EXPECT_EQ(ZIREV_GetInt(element, "b"), 2);
    // Makes b stale, so the loop can put a handle that was once valid and the null handle through
    // the same setters.
    ZIREV_DeleteAttr(element, "b");
    for (int32_t gone : {b, 0}) {
        EXPECT_EQ(ZIREV_SetIntByHandle(gone, 1), 0);
        EXPECT_EQ(ZIREV_GetLastError(), ZIREV_ERR_HANDLE);
        EXPECT_EQ(ZIREV_SetDoubleByHandle(gone, 1.0), 0);
        EXPECT_EQ(ZIREV_SetStringByHandle(gone, "x"), 0);
        EXPECT_EQ(ZIREV_SetBinDataByHandle(gone, 1, "x", 0), 0);
        EXPECT_EQ(ZIREV_GetLastError(), ZIREV_ERR_HANDLE);
    }
    // With "b" deleted, "a" is the last attribute, and the failed setters have not brought another
    // one back.
    EXPECT_EQ(ZIREV_GetNextAttrHandle(a), 0);
}

TEST_F(Read, BoundedCopiesNeverPassTheirCapacity) {
    ZIREV_SetString(element, "t", "abcdefgh");
    char buf[8];
    // The filler shows any byte written beyond the copy.
    std::memset(buf, 'X', sizeof buf);
    // The capacity includes the terminator: 5 leaves room for "abcd" and its end, in buf[0] to
    // buf[4], and buf[5] keeps its X.
    EXPECT_EQ(ZIREV_GetStringPN(element, "t", buf, 5), 4);
    EXPECT_STREQ(buf, "abcd");
    EXPECT_EQ(buf[5], 'X');
    // With no room, a negative capacity or no destination, the result is 0 and nothing is written,
    // not even a terminator; buf[0] still holds its 'a' afterwards.
    EXPECT_EQ(ZIREV_GetStringPN(element, "t", buf, 0), 0);
    EXPECT_EQ(ZIREV_GetStringPN(element, "t", buf, -3), 0);
    EXPECT_EQ(ZIREV_GetStringPN(element, "t", nullptr, 5), 0);
    EXPECT_EQ(buf[0], 'a');

    const unsigned char bytes[6] = {0, 1, 2, 3, 4, 5};
    ZIREV_SetBinData(element, "r", 6, bytes, -1);
    unsigned char out[6] = {9, 9, 9, 9, 9, 9};
    // Raw data has no terminator to make room for, so a capacity of 4 yields four bytes, where a
    // text would get three. The 9 in out[4] marks the first byte beyond.
    EXPECT_EQ(ZIREV_GetBinDataN(element, "r", out, 4), 4);
    EXPECT_EQ(out[3], 3);
    EXPECT_EQ(out[4], 9);
    EXPECT_EQ(ZIREV_GetBinDataLength(element, "r"), 6);
    // "r" was set after "t", so it is the second attribute.
    EXPECT_EQ(ZIREV_GetBinDataByHandleN(ZIREV_GetNextAttrHandle(ZIREV_GetFirstAttrHandle(element)), out, 6), 6);
    EXPECT_EQ(out[5], 5);

    char shortName[4];
    EXPECT_EQ(ZIREV_GetElementNamePN(element, shortName, sizeof shortName), 3);
    EXPECT_STREQ(shortName, "inp");
    const int32_t doc = ZIREV_CreateDoc("/tmp/x.xml");
    char path[8];
    // Seven characters and the terminator fill the eight bytes, which cuts "/tmp/x.xml" after the
    // dot.
    EXPECT_EQ(ZIREV_GetCompleteFileNamePN(doc, path, sizeof path), 7);
    EXPECT_STREQ(path, "/tmp/x.");
    ZIREV_CloseDoc(doc);
}

TEST_F(Read, RawDataKeepsEveryByte) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    ASSERT_EQ(ZIREV_SetBinData(element, "raw", 256, all.data(), 1), 1);
    // Sized in advance, because the read writes straight into the string and doesn't grow it.
    std::string back(256, '\0');
    EXPECT_EQ(ZIREV_GetBinData(element, "raw", back.data()), 256);
    EXPECT_EQ(back, all);
    // A negative count, or a null pointer with a positive count, is refused before anything is
    // stored: the attribute "bad" does not come into being.
    EXPECT_EQ(ZIREV_SetBinData(element, "bad", -1, all.data(), 1), 0);
    EXPECT_EQ(ZIREV_SetBinData(element, "bad", 4, nullptr, 1), 0);
    EXPECT_EQ(ZIREV_GetType(element, "bad"), ZIREV_TYPE_NONE);
}

} // namespace

namespace {

void Note(int32_t element, const char *name, void *context) {
    // The context must point to exactly this vector type, as the cast can't check it. The name is
    // copied into a string, so the record doesn't depend on how long the caller's pointer lives.
    static_cast<std::vector<std::pair<int32_t, std::string>> *>(context)->emplace_back(element, name);
}

} // namespace

// While a recorder is set, every look-up of an attribute by name reaches it, present or absent; setters and
// element walks do not; switched off, nothing does.
TEST_F(Read, RecorderHearsEveryLookUpByName) {
    ZIREV_SetDouble(element, "present", 1.5);
    std::vector<std::pair<int32_t, std::string>> heard;
    // The address of heard stays registered until the recorder is switched off, so the vector has
    // to live until then.
    ZIREV_SetReadRecorder(Note, &heard);
    ZIREV_GetDouble(element, "present");
    ZIREV_GetInt(element, "absent");
    char text[16];
    ZIREV_GetStringPN(element, "text", text, sizeof text);
    ZIREV_GetType(element, "kind");
    ZIREV_SetInt(element, "written", 1);
    ZIREV_FindFirstChild(root, "input");
    // Switched off before the last read, which must leave no entry, and before heard goes out of
    // scope.
    ZIREV_SetReadRecorder(nullptr, nullptr);
    ZIREV_GetDouble(element, "after");
    // Four entries in the order of the calls. The absent names are among them, while "written" and
    // the walk to "input" are not.
    const std::vector<std::pair<int32_t, std::string>> expected = {
        {element, "present"}, {element, "absent"}, {element, "text"}, {element, "kind"}};
    EXPECT_EQ(heard, expected);
}
