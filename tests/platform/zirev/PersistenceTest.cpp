// The document on disk: what a save writes, what a load reads, and that load, save, load keeps everything.
#include "tests/platform/zirev/ZirevFixture.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <sstream>

namespace {

// Checks the saved form of a document by round trips and by comparing literal XML. Describe walks
// a document by handle and turns it into one comparable text, which the round-trip test takes
// before saving and after two reloads. The other tests pin the XML in one direction at a time:
// which bytes a save writes for given values, and which types and values a load makes of
// hand-written markup. The last one loads an example file and expects the save to give back the
// same bytes.
class Persistence : public ZirevFixture {};

// Everything a document holds, spelt out: names, types, values (doubles by their bits), order.
void Describe(int32_t element, std::ostringstream &out, int depth = 0) {
    // One buffer serves the element name and then the attribute names, which works because the
    // element name is already in the stream. Names beyond 255 bytes would be cut by the bounded
    // copy.
    char name[256];
    ZIREV_GetElementNamePN(element, name, sizeof name);
    out << std::string(depth, ' ') << "<" << name << ">\n";
    // Handles are positive and 0 ends the walk. Attributes come out in stored order, so two
    // documents that differ in order alone give different texts.
    for (int32_t a = ZIREV_GetFirstAttrHandle(element); a > 0; a = ZIREV_GetNextAttrHandle(a)) {
        ZIREV_GetAttrNameByHandlePN(a, name, sizeof name);
        out << std::string(depth + 1, ' ') << "[" << name << "] type " << ZIREV_GetAttrTypeByHandle(a) << ": ";
        switch (ZIREV_GetAttrTypeByHandle(a)) {
        case ZIREV_TYPE_DOUBLE: {
            double v = 0.0;
            ZIREV_GetDoubleByHandleP(a, &v);
            // Comparing bits tells -0.0 from 0.0 and lets a NaN match itself, which == on doubles
            // would not do. 2.0, for example, prints as 4000000000000000.
            uint64_t bits = 0;
            std::memcpy(&bits, &v, sizeof bits);
            // std::hex sticks to the stream, so without std::dec the type numbers and byte values
            // that follow would come out in hexadecimal.
            out << std::hex << bits << std::dec;
            break;
        }
        case ZIREV_TYPE_BINDATA: {
            std::string bytes(static_cast<size_t>(ZIREV_GetBinDataLengthByHandle(a)), '\0');
            ZIREV_GetBinDataByHandle(a, bytes.data());
            // Read as unsigned char, a byte from 0x80 up prints as 128 to 255 and not as a
            // negative number.
            for (unsigned char c : bytes)
                out << static_cast<int>(c) << ' ';
            break;
        }
        default: {
            // Integers land here too and are compared by their text form; the type number printed
            // before keeps int 12 apart from the text "12". The extra byte is for the terminator,
            // which the loop prints as well, so an empty text shows as "0 ".
            std::string text(static_cast<size_t>(ZIREV_GetStringByHandleLength(a)) + 1, '\0');
            ZIREV_GetStringByHandleP(a, text.data());
            for (unsigned char c : text)
                out << static_cast<int>(c) << ' ';
        }
        }
        out << "\n";
    }
    // Children follow the attributes, one blank deeper, so a child can't be mistaken for a
    // sibling.
    for (int32_t c = ZIREV_GetFirstChild(element); c > 0; c = ZIREV_GetNextChild(c))
        Describe(c, out, depth + 1);
}

// Document and element handles are both int32_t; the number of arguments alone picks between the
// two overloads.
std::string Describe(int32_t doc) {
    std::ostringstream out;
    Describe(ZIREV_GetRootElement(doc), out);
    return out.str();
}

TEST_F(Persistence, LoadSaveLoadKeepsEverything) {
    const int32_t doc = Create("source.xml");
    const int32_t root = ZIREV_GetRootElement(doc);
    std::string allBytes;
    for (int b = 1; b < 256; ++b) // a text ends at its NUL, so texts hold the other 255 values
        allBytes.push_back(static_cast<char>(b));
    // Raw data is counted and not terminated, so here the zero byte can take part.
    std::string raw;
    for (int b = 0; b < 256; ++b)
        raw.push_back(static_cast<char>(b));

    const int32_t texts = ZIREV_AddChildElement(root, "texts");
    // The texts that look like numbers would change type if they were saved without a mark. Line
    // ends and blanks are what an XML parser normalises, "]]>&<" holds markup characters, and the
    // last entry holds the five byte values to which Windows-1252 assigns no character.
    const char *textValues[] = {"plain",    "Zeile 1\nZeile 2\n",
                                "a\r\nb",   "a\rb",
                                "\n",       "  x  ",
                                " ",        "",
                                "]]>&<\"'", "12",
                                "2.0",      "007",
                                "5.40",     "-0",
                                "1e5",      "inf",
                                "nan",      "\tTab",
                                "ä²€",      "\x81\x8D\x8F\x90\x9D"};
    // The counter runs on through the numbers below, giving t0 to t19, i20 to i23 and d24 to d33.
    int n = 0;
    for (const char *t : textValues)
        ZIREV_SetString(texts, ("t" + std::to_string(n++)).c_str(), t);
    ZIREV_SetString(texts, "all", allBytes.c_str());

    const int32_t numbers = ZIREV_AddChildElement(root, "numbers");
    for (int32_t v : {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), 0, -1})
        ZIREV_SetInt(numbers, ("i" + std::to_string(n++)).c_str(), v);
    // 2.0 must not come back as an integer, 1.0 / 3.0 needs 17 significant digits, and 5e-324 is
    // the smallest positive double.
    for (double v : {0.1, -0.0, 1e-300, 1e20, 5e-324, 2.0, 1.0 / 3.0, std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity(), std::nan("")})
        ZIREV_SetDouble(numbers, ("d" + std::to_string(n++)).c_str(), v);

    const int32_t rawData = ZIREV_AddChildElement(root, "raw");
    ZIREV_SetBinData(rawData, "all", 256, raw.data(), 1);
    ZIREV_SetBinData(rawData, "empty", 0, nullptr, 1);

    // Names that XML cannot hold as they are, and attribute order around a multi-line text.
    const int32_t names = ZIREV_AddChildElement(root, "names");
    // Each name is also the value, so a name that came back altered would stand beside its
    // original. "x.s" ends like the type suffix that the saved form uses itself.
    for (const char *attr : {"first", "a b", "x.s", "", "ä", "1st", "after"})
        ZIREV_SetString(names, attr, attr);
    // A text with a line break is saved as a child element and not as an XML attribute. "last"
    // comes after it to show that the order survives that change of form.
    ZIREV_SetString(names, "lines", "1\n2");
    ZIREV_SetInt(names, "last", 3);
    // "zirev.attr" and "zirev.element" are tags of the saved form, so elements really named so
    // must not be read as its markup. The second "f" after "g" checks that equal names are neither
    // merged nor regrouped.
    for (const char *elem : {"1abc", "a b", "", "zirev.attr", "zirev.element", "Größe", "f", "g", "f"})
        ZIREV_SetString(ZIREV_AddChildElement(names, elem), "name", elem);

    // Taken before Reload, so the comparison below doesn't depend on what becomes of doc.
    const std::string before = Describe(doc);
    const int32_t again = Reload(doc, "first.xml");
    ASSERT_GT(again, 0);
    EXPECT_EQ(Describe(again), before);
    // The saved form is canonical: saving what was loaded writes the same bytes.
    const std::string firstBytes = ReadBytes(PathOf("first.xml"));
    const int32_t third = Reload(again, "second.xml");
    EXPECT_EQ(ReadBytes(PathOf("second.xml")), firstBytes);
    EXPECT_EQ(Describe(third), before);
}

TEST_F(Persistence, SavedFormIsReadableXml) {
    const int32_t doc = Create();
    const int32_t root = ZIREV_GetRootElement(doc);
    // The decimal point marks the value as a double on reading; a bare 2 would load as an integer.
    ZIREV_SetDouble(root, "version", 2.0);
    const int32_t input = ZIREV_AddChildElement(root, "input");
    ZIREV_SetInt(input, "nPage", 1);
    ZIREV_SetString(input, "freeText", "Träger 1");
    // Without the suffix .s, "12" would load as an integer.
    ZIREV_SetString(input, "nummer", "12");
    // A parser turns a line feed inside an XML attribute into a blank, so this text becomes
    // element content.
    ZIREV_SetString(input, "memo", "a\nb");
    // Could stand as a plain XML attribute, but it follows "memo" and takes the element form as
    // well, which keeps the order.
    ZIREV_SetDouble(input, "after", 0.5);
    const int32_t field = ZIREV_AddChildElement(input, "field");
    ZIREV_SetDouble(field, "length", 5.4);
    ZIREV_SetDouble(field, "big", std::numeric_limits<double>::infinity());
    // The count has to be given, as the data starts with a zero byte. 00 01 02 encodes to AAEC and
    // FF to /w==.
    ZIREV_SetBinData(field, "data", 4, "\x00\x01\x02\xFF", 1);
    ZIREV_AddChildElement(input, "1. Feld");
    // XML 1.0 holds no control character but tab, line feed and carriage return, not even as a reference.
    ZIREV_SetString(ZIREV_AddChildElement(input, "ctl"), "text",
                    "a\x01"
                    "b\x1F");
    // The whole file is compared, so indentation and attribute order count too. The one byte E4 of
    // "Träger" becomes C3 A4 in UTF-8, and the control text 61 01 62 1F becomes YQFiHw==.
    EXPECT_EQ(SaveBytes(doc), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<position version=\"2.0\">\n"
                              "  <input nPage=\"1\" freeText=\"Tr\xC3\xA4ger 1\" nummer.s=\"12\">\n"
                              "    <zirev.attr name=\"memo\" type=\"s\">a\nb</zirev.attr>\n"
                              "    <zirev.attr name=\"after\" type=\"d\">0.5</zirev.attr>\n"
                              "    <field length=\"5.4\" big.d=\"inf\" data.b64=\"AAEC/w==\" />\n"
                              "    <zirev.element name=\"1. Feld\" />\n"
                              "    <ctl>\n"
                              "      <zirev.attr name=\"text\" type=\"sb64\">YQFiHw==</zirev.attr>\n"
                              "    </ctl>\n"
                              "  </input>\n"
                              "</position>\n");
}

TEST_F(Persistence, RawDataIsWrittenAndReadAsBase64WithItsPadding) {
    // 'M' 'a' 'n' is 010011 010110 000101 101110: "TWFu"; one or two bytes short, the group is padded with '='.
    struct Case {
        std::string bytes, base64;
    };
    const Case cases[] = {{"M", "TQ=="}, {"Ma", "TWE="}, {"Man", "TWFu"}, {"Many", "TWFueQ=="}, {"", ""}};
    const int32_t doc = Create();
    const int32_t root = ZIREV_GetRootElement(doc);
    std::string attributes;
    for (const Case &c : cases) {
        // The name comes from the length, so a new case needs a length of its own or it would
        // replace an earlier attribute.
        const std::string name = "r" + std::to_string(c.bytes.size());
        ZIREV_SetBinData(root, name.c_str(), static_cast<int32_t>(c.bytes.size()), c.bytes.data(), 0);
        attributes += " " + name + ".b64=\"" + c.base64 + "\"";
    }
    EXPECT_EQ(SaveBytes(doc), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<position" + attributes + " />\n");

    // Read back, with the line breaks and blanks an editor may put into long data.
    const int32_t loaded = Load("<position a.b64=\"TW\n Fu\tTQ ==\" b.b64=\"TWE=\"/>");
    ASSERT_GT(loaded, 0) << ZIREV_GetLastErrorString();
    const int32_t r = ZIREV_GetRootElement(loaded);
    char bytes[8] = {};
    // Without the blanks the data is TWFu TQ==, that is "Man" and "M", four bytes. Padding ends
    // the last group.
    EXPECT_EQ(ZIREV_GetBinDataN(r, "a", bytes, sizeof bytes), 4);
    EXPECT_EQ(std::string(bytes, 4), "ManM");
    EXPECT_EQ(ZIREV_GetBinDataN(r, "b", bytes, sizeof bytes), 2);
    EXPECT_EQ(std::string(bytes, 2), "Ma");
}

TEST_F(Persistence, HandWrittenForms) {
    // Has to exist before the load, which takes the bytes of data.file from it.
    WriteBytes(PathOf("beside.bin"), std::string("\x00\x7F\x80", 3));
    // The literal is split before the "e" of "Größe"-like words because a hex escape takes in all
    // hex digits that follow: \x9Fe would be one escape.
    const int32_t doc = Load("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<position>\n"
                             "  <a f.f32=\"1.5 -2  0.25\" b.b64=\"AAEC/w==\" t.txt=\"Gr\xC3\xBC\xC3\x9F"
                             "e\" i.i=\" 42 \" d.d=\"1e5\" s.s=\"12\" n=\"12\" x=\"12.50\" z=\"-0.0\"/>\n"
                             "  <!-- comments are ignored -->\n"
                             "  <zirev.element name=\"1. Feld\" k=\"3\">\n"
                             "    <zirev.attr name=\"lines\">Zeile 1\n  Zeile 2</zirev.attr>\n"
                             "    <zirev.attr name=\"v\" type=\"f32\">1 2</zirev.attr>\n"
                             "    <zirev.attr name=\"rtf\" type=\"txt\"><![CDATA[{\\rtf1 <b>}]]></zirev.attr>\n"
                             "  </zirev.element>\n"
                             "  <file data.file=\"beside.bin\"/>\n"
                             "</position>\n");
    ASSERT_GT(doc, 0) << ZIREV_GetLastErrorString();
    const int32_t root = ZIREV_GetRootElement(doc);
    const int32_t a = ZIREV_FindFirstChild(root, "a");

    unsigned char f[12];
    // The suffix is not part of the name: f.f32 is found as "f". Three numbers at four bytes make
    // 12, and the assertion guards the buffer before the unbounded read.
    ASSERT_EQ(ZIREV_GetBinDataLength(a, "f"), 12);
    ZIREV_GetBinData(a, "f", f);
    // Floats are stored with the lowest byte first: 1.5f is 0x3FC00000, hence 00 00 C0 3F.
    const unsigned char expectedF[12] = {0, 0, 0xC0, 0x3F, 0, 0, 0, 0xC0, 0, 0, 0x80, 0x3E}; // 1.5f, -2.0f, 0.25f
    EXPECT_EQ(std::memcmp(f, expectedF, 12), 0);
    unsigned char b[4];
    ASSERT_EQ(ZIREV_GetBinData(a, "b", b), 4);
    EXPECT_EQ(b[3], 0xFF);
    char t[8] = {};
    // Five bytes in Windows-1252, where the UTF-8 in the file takes seven. The zero-filled rest of
    // the buffer ends the text.
    ASSERT_EQ(ZIREV_GetBinDataN(a, "t", t, sizeof t), 5);
    EXPECT_STREQ(t, "Grüße"); // raw text is kept as Windows-1252 bytes
    EXPECT_EQ(ZIREV_GetType(a, "i"), ZIREV_TYPE_INT);
    EXPECT_EQ(ZIREV_GetInt(a, "i"), 42);
    EXPECT_EQ(ZIREV_GetType(a, "d"), ZIREV_TYPE_DOUBLE);
    EXPECT_EQ(ZIREV_GetDouble(a, "d"), 100000.0);
    EXPECT_EQ(ZIREV_GetType(a, "s"), ZIREV_TYPE_STRING);
    EXPECT_EQ(ZIREV_GetType(a, "n"), ZIREV_TYPE_INT);
    // A number that is not spelt as the writer spells it stays the text it is, and still reads as a number.
    EXPECT_EQ(ZIREV_GetType(a, "x"), ZIREV_TYPE_STRING);
    EXPECT_STREQ(ZIREV_GetString(a, "x"), "12.50");
    EXPECT_EQ(ZIREV_GetDouble(a, "x"), 12.5);
    EXPECT_EQ(ZIREV_GetType(a, "z"), ZIREV_TYPE_DOUBLE);
    // -0.0 == 0.0 holds, so the sign has to be asked for directly.
    EXPECT_TRUE(std::signbit(ZIREV_GetDouble(a, "z")));

    // The element is found by its name attribute, not by the tag zirev.element.
    const int32_t feld = ZIREV_FindFirstChild(root, "1. Feld");
    ASSERT_GT(feld, 0);
    EXPECT_EQ(ZIREV_GetInt(feld, "k"), 3);
    EXPECT_STREQ(ZIREV_GetString(feld, "lines"), "Zeile 1\n  Zeile 2");
    EXPECT_EQ(ZIREV_GetBinDataLength(feld, "v"), 8);
    char rtf[16] = {};
    // Holding back one byte of the zero-filled buffer leaves a terminator for the comparison.
    ZIREV_GetBinDataN(feld, "rtf", rtf, sizeof rtf - 1);
    EXPECT_STREQ(rtf, "{\\rtf1 <b>}");
    unsigned char data[3];
    ASSERT_EQ(ZIREV_GetBinData(ZIREV_FindFirstChild(root, "file"), "data", data), 3);
    EXPECT_EQ(data[2], 0x80);
}

TEST_F(Persistence, ExampleLoadsAndSavesUnchanged) {
    const std::string example = ReadBytes(KEST_SOURCE_DIR "/examples/brix/zweifeldtraeger.xml");
    ASSERT_FALSE(example.empty());
    const int32_t doc = Load(example, "zweifeldtraeger.xml");
    ASSERT_GT(doc, 0) << ZIREV_GetLastErrorString();
    // Holds as long as the example is kept exactly as the writer lays it out; a changed
    // indentation would fail here.
    EXPECT_EQ(SaveBytes(doc), example);

    // The two spans: three supports, lengths 5.40 m and 4.20 m after the first (unused) length.
    const int32_t input = ZIREV_FindFirstChild(ZIREV_GetRootElement(doc), "input");
    const int32_t system = ZIREV_FindFirstChild(input, "system");
    double lengths = 0.0;
    int supports = 0;
    for (int32_t f = ZIREV_FindFirstChild(system, "field"); f > 0; f = ZIREV_FindNextChild(f, "field")) {
        // The postfix count is tested before it grows, so the first field with a support is
        // counted but its length left out. The next two add 5.40 and 4.20, and fields without a
        // support change nothing.
        if (ZIREV_FindFirstChild(f, "support") > 0 && supports++ > 0)
            lengths += ZIREV_GetDouble(f, "length");
    }
    EXPECT_EQ(supports, 3);
    EXPECT_DOUBLE_EQ(lengths, 9.6);
    EXPECT_STREQ(ZIREV_GetString(ZIREV_FindFirstChild(input, "steu"), "norm"), "EC2");
}

} // namespace
