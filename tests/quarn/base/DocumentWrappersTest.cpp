// The document wrappers: names reach the document library without their trailing blanks, outputs stay within the
// caller's declared length, absent attributes read as 0.
#include "QuarnTestSupport.h"

#include "platform/zirev/zirev.h"
#include "quarn/base/DocumentWrappers.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace quarn;
using quarntest::Document;
using quarntest::Workspace;

namespace {

class DocumentWrappers : public ::testing::Test {
protected:
    // The element names differ in a leading blank, in being empty and in ending with a tab, to
    // show which characters are cut. The order of the attributes i, d, t, f32 matters too, because
    // the handle test walks along it. The suffixes .s and .f32 give the type and are not part of
    // the name used for reading.
    DocumentWrappers()
        : doc("<position><input/><zirev.element name=\" input\"/><zirev.element name=\"\"/>"
              "<zirev.element name=\"tab&#9;\"/><a i=\"-7\" d=\"2.5\" t.s=\"abc  \" f32.f32=\"1.5 2.5\" "
              "lang.s=\"" +
              std::string(1000, 'x') + "\" s255.s=\"" + std::string(255, 'y') + "\"/></position>") {
        root = ID_GETROOTELEMENT(doc.Handle());
        a = ID_FINDFIRSTCHILD(root, "a");
    }
    // Members are constructed in the order of declaration, so the workspace exists before the
    // document and is destroyed after it.
    Workspace ws;
    Document doc;
    int root = 0;
    int a = 0;
};

} // namespace

TEST_F(DocumentWrappers, NamenUmwandlung) {
    // 5 + 251 = 256 characters, the form in which a name arrives from a blank-filled text of that
    // length.
    const std::string input256 = "input" + std::string(251, ' ');
    // The expected handles come straight from the library with exact names, so the wrappers are
    // measured against it and not against themselves.
    const int input = ZIREV_FindFirstChild(root, "input");
    const int blankInput = ZIREV_FindFirstChild(root, " input");
    const int empty = ZIREV_FindFirstChild(root, "");
    const int tab = ZIREV_FindFirstChild(root, "tab\t");
    // A search without a hit gives 0, so handles of 0 on both sides would compare equal; the test
    // ends here if an element is missing.
    ASSERT_GT(input, 0);
    ASSERT_GT(blankInput, 0);
    ASSERT_GT(empty, 0);
    ASSERT_GT(tab, 0);
    struct Fall {
        std::string name;
        int expected;
    };
    // The length 6 is given explicitly because a string built from the bare literal would already
    // end at the NUL. The last case finds nothing: the tab belongs to the name and is not cut like
    // a blank.
    const Fall faelle[] = {
        {input256, input}, {"input", input}, {" input   ", blankInput},      {"      ", empty},
        {"", empty},       {"tab\t  ", tab}, {std::string("in\0put", 6), 0}, // a NUL ends the name early: "in"
        {"tab", 0},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(ID_FINDFIRSTCHILD(root, f.name), f.expected) << "[" << f.name << "]";
    // Cutting starts at the end and stops at the first character that is not a blank, so the blank
    // before the tab stays.
    EXPECT_EQ(DocName("ab \t "), "ab \t");
}

TEST_F(DocumentWrappers, TexteImDeklariertenPlatz) {
    EXPECT_EQ(SD_GETSTRING(a, "t"), "abc" + std::string(253, ' '));
    // 255 characters and one blank fill the default length of 256 without losing any of the text.
    EXPECT_EQ(SD_GETSTRING(a, "s255"), std::string(255, 'y') + " ");
    EXPECT_EQ(SD_GETSTRING(a, "s255", 10), std::string(10, 'y'));
    // A missing attribute after a text: blanks, not the text of the call before.
    EXPECT_EQ(SD_GETSTRING(a, "fehlt"), std::string(256, ' '));
    EXPECT_EQ(SD_GETSTRING(a, "lang").size(), 256u);

    char name32[32];
    std::memset(name32, '#', sizeof name32);
    // Of the 31 bytes declared, 30 take text and the last the terminating NUL. Byte 32 lies
    // outside the declared length and must keep its '#'.
    ID_GETSTRING(a, "lang", name32, 31);
    EXPECT_EQ(std::string(name32, 31), std::string(30, 'x') + '\0');
    EXPECT_EQ(name32[31], '#');
    // The length is that of the stored text, not of the part that fitted, so a caller can size its
    // buffer with it.
    EXPECT_EQ(ID_GETSTRINGLENGTH(a, "lang"), 1000);
}

TEST_F(DocumentWrappers, ZahlenUndTypen) {
    EXPECT_EQ(ID_GETINT(a, "i"), -7);
    EXPECT_EQ(DD_GETDOUBLE(a, "d"), 2.5);
    // A value of 0.0 may be stored or missing; the type query that follows gives 0 for the missing
    // attribute.
    EXPECT_EQ(DD_GETDOUBLE(a, "fehlt"), 0.0);
    EXPECT_EQ(ID_GETTYPE(a, "fehlt"), 0);
    EXPECT_EQ(ID_GETTYPE(a, "i"), ZIREV_TYPE_INT);
    EXPECT_EQ(ID_GETTYPE(a, "d"), ZIREV_TYPE_DOUBLE);
    EXPECT_EQ(ID_GETTYPE(a, "t"), ZIREV_TYPE_STRING);
    EXPECT_EQ(ID_GETTYPE(a, "f32"), ZIREV_TYPE_BINDATA);
}

TEST_F(DocumentWrappers, AttributeUeberHandles) {
    const int first = ID_GETFIRSTATTRHANDLE(a);
    ASSERT_GT(first, 0);
    char name[8];
    EXPECT_GT(ID_GETATTRNAMEBYHANDLE(first, name, sizeof name), 0);
    // Names read by handle are filled with blanks to the declared length and carry no NUL, unlike
    // the text from ID_GETSTRING, so the comparison uses the whole array.
    EXPECT_EQ(std::string(name, sizeof name), "i       ");
    EXPECT_EQ(ID_GETINTBYHANDLE(first), -7);
    const int second = ID_GETNEXTATTRHANDLE(first);
    double d = -1.0;
    ID_GETDOUBLEBYHANDLE(second, d);
    EXPECT_EQ(d, 2.5);
    EXPECT_EQ(ID_GETATTRTYPEBYHANDLE(second), ZIREV_TYPE_DOUBLE);
    // Two steps on from d: over t to f32. Its two reals make the 8 bytes expected next.
    const int f32 = ID_GETNEXTATTRHANDLE(ID_GETNEXTATTRHANDLE(second));
    EXPECT_EQ(ID_GETBINDATALENGTHBYHANDLE(f32), 8);
    // The 9s show what was written. The count for the reals is in elements, so 1 copies four
    // bytes, while ID_GETBINDATABYHANDLE below counts bytes.
    float values[3] = {9.0f, 9.0f, 9.0f};
    ID_GETBINREALDATABYHANDLE(f32, 1, values); // one real declared: one copied
    EXPECT_EQ(values[0], 1.5f);
    EXPECT_EQ(values[1], 9.0f);
    unsigned char bytes[8] = {};
    ID_GETBINDATABYHANDLE(f32, 8, bytes);
    EXPECT_EQ(bytes[7], 0x40); // 2.5f = 00 00 20 40
    // Walkers and getters accept the handle 0 and find nothing.
    EXPECT_EQ(ID_GETFIRSTATTRHANDLE(0), 0);
    EXPECT_EQ(ID_GETNEXTATTRHANDLE(0), 0);
    char zero[32];
    std::memset(zero, '#', sizeof zero);
    // For handle 0 the buffer is still overwritten, with blanks, so the caller does not read what
    // stood there before.
    ID_GETATTRNAMEBYHANDLE(0, zero, sizeof zero);
    EXPECT_EQ(std::string(zero, sizeof zero), std::string(32, ' '));
    EXPECT_EQ(ID_GETFIRSTCHILD(0), 0);
    EXPECT_EQ(ID_GETNEXTCHILD(0), 0);
}

TEST_F(DocumentWrappers, RohdatenByteFuerByte) {
    // Three reals per point, as the report stores curves; the flag true arrives as -1.
    const float punkte[6] = {0.0f, 1.25f, -3.5f, 5.4f, 0.1f, 1e-7f};
    const int e = ID_ADDCHILDELEMENT(root, "kurve");
    // Six reals of 4 bytes make the 24. The comparison is by bytes, so even the last bit of values
    // such as 0.1f must survive.
    ID_SETBINDATA(e, "werte", 24, punkte, -1);
    ASSERT_EQ(ID_GETBINDATALENGTH(e, "werte"), 24);
    float back[6] = {};
    ID_GETBINDATA(e, "werte", 24, back);
    EXPECT_EQ(std::memcmp(back, punkte, 24), 0);
    unsigned char small[4] = {};
    ID_GETBINDATA(e, "werte", 4, small); // only the declared 4 bytes
    EXPECT_EQ(std::memcmp(small, punkte, 4), 0);
}

TEST_F(DocumentWrappers, ErgebnisNullAuchBeiFehlschlag) {
    // A deleted element leaves a handle that no longer refers to anything, which makes the calls
    // below fail.
    const int stale = ID_ADDCHILDELEMENT(root, "weg");
    ID_DELETEELEMENT(stale);
    // These wrappers return 0 on failure too, so their result says nothing about success. A caller
    // that needs to know must ask ID_GETLASTERROR.
    EXPECT_EQ(ID_SETINT(stale, "x", 1), 0);
    EXPECT_EQ(ID_SETSTRING(stale, "x", "y"), 0);
    EXPECT_EQ(ID_SETDOUBLE(stale, "x", 1.0), 0);
    EXPECT_EQ(ID_SETBINDATA(stale, "x", 1, "a", 1), 0);
    EXPECT_EQ(ID_DELETEELEMENT(stale), 0);
    EXPECT_EQ(ID_SETELEMENTNAME(stale, "n"), 0);
    EXPECT_EQ(ID_DELETEATTR(stale, "x"), 0);
    EXPECT_EQ(ID_SAVEDOCAS(0, "x.xml"), 0);
    EXPECT_EQ(ID_CLONEELEMENTTREE(stale, root), 0);
    EXPECT_EQ(ID_STOREFILEINATTR(stale, "x", "fehlt.txt", 0), 0);
    EXPECT_EQ(ID_SETINTBYHANDLE(0, 1), 0);
    EXPECT_GT(ID_GETLASTERROR(), 0);
    char text[16];
    EXPECT_GE(ID_GETLASTERRORSTRING(text, sizeof text), 0);
    // The message is terminated within the 16 bytes given, however long it is; strlen relies on
    // that.
    EXPECT_LT(std::strlen(text), sizeof text);
    EXPECT_GE(ID_GETLASTERRORSTRINGLENGTH(), 0);
}

TEST_F(DocumentWrappers, SetzenUndLesenDurchDieSchicht) {
    const int e = ID_ADDCHILDELEMENT(root, "neu    ");
    // Written as "n  " and read back as "n": the blanks are cut on writing as well as on reading.
    ID_SETINT(e, "n  ", 12);
    ID_SETSTRING(e, "s", "Text mit Blanks   ");
    ID_SETDOUBLE(e, "d", 0.25);
    EXPECT_EQ(ID_GETINT(e, "n"), 12);
    // The three trailing blanks are not stored, as the length of 15 shows. They reappear because
    // the result is filled up to the 18 characters asked for.
    EXPECT_EQ(SD_GETSTRING(e, "s", 18), "Text mit Blanks   ");
    EXPECT_EQ(ID_GETSTRINGLENGTH(e, "s"), 15);
    const int attr = ID_GETFIRSTATTRHANDLE(e);
    // The handle stays valid through the renaming and through the change from integer to text and
    // back. The value 4 is therefore found under the new name m below.
    ID_SETATTRNAMEBYHANDLE(attr, "m");
    ID_SETSTRINGBYHANDLE(attr, "neu ");
    EXPECT_EQ(ID_GETATTRNAMEBYHANDLELENGTH(attr), 1);
    char text[8];
    EXPECT_EQ(ID_GETSTRINGBYHANDLE(attr, text, sizeof text), 3);
    EXPECT_STREQ(text, "neu");
    EXPECT_EQ(ID_GETSTRINGBYHANDLELENGTH(attr), 3);
    ID_SETINTBYHANDLE(attr, 4);
    // The next attribute is s, which held a text until now; setting by handle replaces the type
    // along with the value.
    ID_SETDOUBLEBYHANDLE(ID_GETNEXTATTRHANDLE(attr), 1.5);
    EXPECT_EQ(ID_GETINT(e, "m"), 4);
    // Three characters and the NUL fill this buffer exactly.
    char elementName[4];
    EXPECT_EQ(ID_GETELEMENTNAME(e, elementName, sizeof elementName), 3);
    EXPECT_EQ(ID_GETELEMENTNAMELENGTH(e), 3);
    char valid[16];
    ID_MAKEVALIDELEMENTNAME("1. Feld ", valid, sizeof valid);
    // The name passed here has no trailing blank, yet the lengths must agree, since the blank is
    // cut before the name is made valid.
    EXPECT_EQ(ID_MAKEVALIDELEMENTNAMELENGTH("1. Feld"), static_cast<int>(std::strlen(valid)));
    // 16 characters and the terminating NUL.
    char fingerprint[17];
    ID_GETFINGERPRINT(doc.Handle(), fingerprint, sizeof fingerprint);
    EXPECT_EQ(std::strlen(fingerprint), 16u);
    char complete[256];
    EXPECT_GT(ID_GETCOMPLETEFILENAME(doc.Handle(), complete, sizeof complete), 0);
    // The blanks after the file name must not reach the file system; opening "neu.xml" without
    // them confirms it.
    EXPECT_EQ(ID_DUMPELEMENTTOXML(e, "neu.xml  "), 1);
    const int dumped = ID_OPENDOC("neu.xml");
    EXPECT_GT(dumped, 0);
    EXPECT_EQ(ID_CLOSEDOC(dumped), 1);
    const int created = ID_CREATEDOC("leer.xml ");
    EXPECT_EQ(ID_SAVEDOC(created), 1);
    EXPECT_TRUE(std::filesystem::exists("leer.xml"));
    ID_CLOSEDOC(created);
}
