// Values for load transfer below "exports": folders by "desc", values by "varName", texts trimmed and cut.
#include "QuarnTestSupport.h"

#include "platform/zirev/zirev.h"
#include "quarn/base/ExportValues.h"

#include <gtest/gtest.h>

using namespace quarn;
using quarntest::Document;
using quarntest::Workspace;

namespace {

// Writes values below an "exports" element and compares the resulting tree with an expected
// string. The fixture opens a small document and keeps the handle of its "exports" element; the
// tests pass that handle, or a child of it, to CREATEEXPORTF or export_write_value. Tree then
// turns everything below an element into one line of text, so a single comparison covers nesting,
// order and attributes. Other tests read single attributes where exact length or precision
// matters, or save and reopen the document.
class ExportValues : public ::testing::Test {
protected:
    ExportValues() : doc("<position><exports/></position>") {
        exports = ZIREV_FindFirstChild(ZIREV_GetRootElement(doc.Handle()), "exports");
    }
    // The tree below an element as text: name[desc|varName|val|unit]{children}.
    static std::string Tree(int element) {
        // Recurses depth first in document order. The keys are read in a fixed order, so the text
        // does not depend on the order in which attributes were written.
        std::string out;
        for (int c = ZIREV_GetFirstChild(element); c > 0; c = ZIREV_GetNextChild(c)) {
            char name[32] = {};
            ZIREV_GetElementNamePN(c, name, sizeof name);
            out += name;
            out += "[";
            for (const char *key : {"desc", "varName", "val", "unit"}) {
                // An absent attribute is left out, while a present but empty one prints as
                // "desc=;". The path cases need this difference to tell a folder with an empty
                // name from an element without "desc".
                if (ZIREV_GetType(c, key) == 0)
                    continue;
                const char *v = ZIREV_GetString(c, key);
                out += std::string(key) + "=" + (v ? v : "") + ";";
            }
            out += "]";
            const std::string inner = Tree(c);
            if (!inner.empty())
                out += "{" + inner + "}";
        }
        return out;
    }
    // Declared before doc, so it is constructed first and destroyed last; the document lives
    // entirely within the workspace.
    Workspace ws;
    Document doc;
    int exports = 0;
};

} // namespace

// The piece after the last backslash never becomes a folder; each piece before it does, even an
// empty one. Two backslashes alone split into three empty pieces and so give two nested folders
// with empty "desc", while "a\" gives just folder "a".
TEST_F(ExportValues, PfadeUndOrdner) {
    struct Fall {
        std::string path;
        std::string tree;
    };
    const Fall faelle[] = {
        {"Auflager", "value[desc=A;varName=v;val=1.5;unit=kN;]"},
        {"Auflager\\Lager 1\\dritter", "folder[desc=Auflager;]{folder[desc=Lager 1;]{value[desc=A;varName=v;val=1.5;"
                                       "unit=kN;]}}"},
        {"\\\\", "folder[desc=;]{folder[desc=;]{value[desc=A;varName=v;val=1.5;unit=kN;]}}"},
        {"\\x", "folder[desc=;]{value[desc=A;varName=v;val=1.5;unit=kN;]}"},
        {"a\\", "folder[desc=a;]{value[desc=A;varName=v;val=1.5;unit=kN;]}"},
    };
    for (const Fall &f : faelle) {
        // A fresh parent for each case, deleted afterwards, keeps folders of one path from being
        // found again by the next.
        const int e = ZIREV_AddChildElement(exports, "e");
        // The three blanks added to the path must leave no trace in the folder names.
        CREATEEXPORTF(e, f.path + "   ", "A", "v", 1.5f, "kN");
        EXPECT_EQ(Tree(e), f.tree) << f.path;
        ZIREV_DeleteElement(e);
    }
}

// Within a folder "varName" identifies a value. The second call reuses A1, so description, number
// and unit are overwritten in place; the differing last path pieces x and y play no part.
TEST_F(ExportValues, WiederholteWerte) {
    CREATEEXPORTF(exports, "Lager\\x", "max A", "A1", 10.0f, "kN");
    CREATEEXPORTF(exports, "Lager\\y", "max A neu", "A1", 12.0f, "kNm");
    EXPECT_EQ(Tree(exports), "folder[desc=Lager;]{value[desc=max A neu;varName=A1;val=12.0;unit=kNm;]}");
    // Two variables with one description (two actions of the same name) stay two values.
    CREATEEXPORTF(exports, "Lager\\x", "max A neu", "A2", 3.0f, "kN");
    EXPECT_EQ(Tree(exports), "folder[desc=Lager;]{value[desc=max A neu;varName=A1;val=12.0;unit=kNm;]"
                             "value[desc=max A neu;varName=A2;val=3.0;unit=kN;]}");
}

// "Lager" is first a folder's "desc" and then a value's "desc" on the same level. The second call
// must add a value beside the folder, neither reusing nor changing it.
TEST_F(ExportValues, WertMitOrdnernamenBleibtEinWert) {
    CREATEEXPORTF(exports, "Lager\\x", "v", "A1", 1.0f, "kN");
    CREATEEXPORTF(exports, "x", "Lager", "B1", 2.0f, "kN");
    EXPECT_EQ(Tree(exports),
              "folder[desc=Lager;]{value[desc=v;varName=A1;val=1.0;unit=kN;]}value[desc=Lager;varName=B1;val=2.0;"
              "unit=kN;]");
}

TEST_F(ExportValues, TexteGekuerztUndGenau) {
    // Both padded texts are 256 characters long, one more than the 255 kept, yet only blanks are
    // lost.
    CREATEEXPORTF(exports, "x", "desc  ", "v1", 0.1f, "kN" + std::string(254, ' '));
    CREATEEXPORTF(exports, "x", "desc" + std::string(252, ' '), "v2", 0.1f, "kN");
    const int v1 = ZIREV_FindFirstChild(exports, "value");
    const int v2 = ZIREV_FindNextChild(v1, "value");
    EXPECT_STREQ(ZIREV_GetString(v1, "desc"), "desc");
    EXPECT_STREQ(ZIREV_GetString(v2, "desc"), "desc");
    EXPECT_STREQ(ZIREV_GetString(v1, "unit"), "kN");
    // This is 0.1f widened to double. Comparing exactly shows that the stored text keeps enough
    // digits to return the same number, which "0.1" would not.
    EXPECT_EQ(ZIREV_GetDouble(v1, "val"), 0.10000000149011612);

    // Without blanks to trim, 300 characters are cut to 255.
    CREATEEXPORTF(exports, "x", std::string(300, 'd'), "v3", 1.0f, "kN");
    const int v3 = ZIREV_FindNextChild(v2, "value");
    EXPECT_EQ(std::string(ZIREV_GetString(v3, "desc")), std::string(255, 'd'));
}

// export_write_value takes folders that are already split, so a backslash inside a name stays part
// of it. Only ExportFolders splits a path, and it drops the last piece: "a\b\c" gives a and b,
// "abc" gives none.
TEST_F(ExportValues, OrdnerAusDerListeDarfEinenRueckstrichHalten) {
    export_write_value(exports, {"a\\b"}, "d", "v", 1.0, "kN");
    EXPECT_EQ(Tree(exports), "folder[desc=a\\b;]{value[desc=d;varName=v;val=1.0;unit=kN;]}");
    EXPECT_EQ(ExportFolders("a\\b\\c"), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(ExportFolders("abc").empty());
}

TEST_F(ExportValues, GeloeschterElternteilSchreibtNichts) {
    const int e = ZIREV_AddChildElement(exports, "weg");
    ZIREV_DeleteElement(e);
    // The handle is stale here. One call would have to create a folder first, the other writes
    // directly below the parent; neither may leave anything in the document.
    CREATEEXPORTF(e, "a\\b", "d", "v", 1.0f, "kN");
    CREATEEXPORTF(e, "b", "d", "v", 1.0f, "kN");
    EXPECT_EQ(Tree(exports), "");
}

TEST_F(ExportValues, GespeichertUndWiederGeladenUnveraendert) {
    CREATEEXPORTF(exports, "Auflager A\\Ständig", "A_g", "Ag", 54.0f, "kN");
    CREATEEXPORTF(exports, "Auflager A\\Veränderlich", "A_q", "Aq", 27.5f, "kN");
    // Taken before saving, so the reloaded tree is compared with what was in memory, umlauts in
    // the folder names included.
    const std::string before = Tree(exports);
    ASSERT_EQ(ZIREV_SaveDocAs(doc.Handle(), "export.xml"), 1);
    const int reloaded = ZIREV_OpenDoc("export.xml");
    ASSERT_GT(reloaded, 0);
    EXPECT_EQ(Tree(ZIREV_FindFirstChild(ZIREV_GetRootElement(reloaded), "exports")), before);
    ZIREV_CloseDoc(reloaded);
}
