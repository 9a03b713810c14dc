// Bad input: every broken document fails with a clear text that names the place; nothing crashes.
#include "tests/platform/zirev/ZirevFixture.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

class LoadError : public ZirevFixture {};

struct BadDocument {
    const char *what;
    std::string xml;
    int32_t code;
    std::string expected; // part of the error text
};

std::string Nested(int levels) {
    std::string xml;
    for (int i = 0; i < levels; ++i)
        xml += "<n>";
    for (int i = 0; i < levels; ++i)
        xml += "</n>";
    return xml;
}

TEST_F(LoadError, BrokenDocumentsNameLineAndColumn) {
    const std::vector<BadDocument> cases = {
        {"unclosed element", "<a>\n  <b>\n</a>\n", ZIREV_ERR_SYNTAX, "line 3, column 3: malformed XML"},
        {"truncated in a tag", "<a>\n<b x=\"1\"", ZIREV_ERR_SYNTAX, "line 2"},
        {"truncated in a value", "<a x=\"1", ZIREV_ERR_SYNTAX, "line 1"},
        {"empty file", "", ZIREV_ERR_SYNTAX, "malformed XML"},
        {"two top elements", "<a/>\n<b/>", ZIREV_ERR_SYNTAX, "line 2, column 2: a second element"},
        // Text around the document's element would be gone after the next save.
        {"text after the element", "<a/>\ntext", ZIREV_ERR_SYNTAX, "line 2, column 1: text outside of the document's"},
        {"one character after the element", "<a/>x", ZIREV_ERR_SYNTAX, "line 1, column 5: text outside"},
        {"reference after the element", "<a/> &amp;", ZIREV_ERR_SYNTAX, "line 1, column 6: text outside"},
        {"text before the element", "  x\n<a/>", ZIREV_ERR_SYNTAX, "line 1, column 3: text outside"},
        {"only white space", " \n", ZIREV_ERR_SYNTAX, "line 2, column 1: malformed XML: No document element"},
        {"unknown suffix", "<a>\n  <b\n    len.xyz=\"1\"/>\n</a>", ZIREV_ERR_CONTENT,
         "line 3, column 5: unknown type suffix \".xyz\" of the attribute \"len.xyz\""},
        {"int that is none", "<a n.i=\"12x\"/>", ZIREV_ERR_CONTENT, "line 1, column 4: the value of \"n\" is no int32"},
        {"int out of range", "<a n.i=\"2147483648\"/>", ZIREV_ERR_CONTENT, "no int32"},
        {"double that is none", "<a d.d=\"zwei\"/>", ZIREV_ERR_CONTENT, "the value of \"d\" is no number"},
        // A number a double cannot hold is a number all the same: the text says what is wrong with it.
        {"double too large", "<a d.d=\"1e400\"/>", ZIREV_ERR_CONTENT, "the value of \"d\" cannot be held in a double"},
        {"double too small", "<a><zirev.attr name=\"d\" type=\"d\">-1e-400</zirev.attr></a>", ZIREV_ERR_CONTENT,
         "the value of \"d\" cannot be held in a double"},
        {"bad base64", "<a r.b64=\"AB*D\"/>", ZIREV_ERR_CONTENT,
         "line 1, column 4: the raw data of \"r\" is no base64 (character 3)"},
        {"short base64", "<a r.b64=\"ABC\"/>", ZIREV_ERR_CONTENT, "no base64 (character 1)"},
        {"bad float list", "<a r.f32=\"1 zwei\"/>", ZIREV_ERR_CONTENT, "no list of numbers (character 3)"},
        {"float too large", "<a r.f32=\"1 1e39\"/>", ZIREV_ERR_CONTENT,
         "holds a number float32 cannot hold (character 3)"},
        {"character outside Windows-1252", "<a>\n<b t=\"x\xE4\xB8\xAD\"/></a>", ZIREV_ERR_CONTENT,
         "line 2, column 8: the character U+4E2D cannot be held in Windows-1252"},
        {"bytes that are no UTF-8", "<a t=\"\xFF\"/>", ZIREV_ERR_CONTENT, "line 1, column 7: bytes that are not UTF-8"},
        {"Latin-1 file", "<a t=\"Tr\xE4ger\"/>", ZIREV_ERR_CONTENT, "line 1, column 9: bytes that are not UTF-8"},
        // Sequences that look like UTF-8 but name no character: an overlong 0, a surrogate, a code point past U+10FFFF.
        {"overlong UTF-8", "<a t=\"\xE0\x80\x80\"/>", ZIREV_ERR_CONTENT, "line 1, column 7: bytes that are not UTF-8"},
        {"surrogate in UTF-8", "<a t=\"\xED\xA0\x80\"/>", ZIREV_ERR_CONTENT,
         "line 1, column 7: bytes that are not UTF-8"},
        {"UTF-8 past U+10FFFF", "<a t=\"\xF4\x90\x80\x80\"/>", ZIREV_ERR_CONTENT,
         "line 1, column 7: bytes that are not UTF-8"},
        {"four-byte character outside Windows-1252", "<a t=\"\xF0\x9F\x98\x80\"/>", ZIREV_ERR_CONTENT,
         "line 1, column 7: the character U+1F600 cannot be held in Windows-1252"},
        // The parser would stop at the NUL and load the first element alone.
        {"NUL byte after the document", std::string("<a x=\"1\"/>\n\0<b/>", 16), ZIREV_ERR_SYNTAX,
         "line 2, column 1: a NUL byte"},
        {"character reference outside Windows-1252", "<a t=\"&#x4E2D;\"/>", ZIREV_ERR_CONTENT,
         "line 1, column 4: a character reference"},
        {"reference to the character 0", "<a t=\"x&#x00;y\"/>", ZIREV_ERR_CONTENT,
         "line 1, column 8: a character reference to the character 0"},
        {"raw control character", "<a t=\"x\x01y\"/>", ZIREV_ERR_CONTENT,
         "line 1, column 8: the control character U+0001, which XML does not allow"},
        {"reference to a control character", "<a>\n<b t=\"&#27;\"/></a>", ZIREV_ERR_CONTENT,
         "line 2, column 7: a character reference to the control character U+001B"},
        {"text in an element", "<a>\n  text\n</a>", ZIREV_ERR_CONTENT,
         "line 2, column 3: text outside of an attribute"},
        {"unknown reserved element", "<a><zirev.foo/></a>", ZIREV_ERR_CONTENT, "column 5: unknown element <zirev.foo>"},
        {"attribute twice", "<a x=\"1\" x.s=\"2\"/>", ZIREV_ERR_CONTENT,
         "column 10: the attribute \"x\" appears twice"},
        {"attribute element without name", "<a><zirev.attr type=\"s\">x</zirev.attr></a>", ZIREV_ERR_CONTENT,
         "column 5: <zirev.attr> without the attribute \"name\""},
        {"attribute element with an element", "<a><zirev.attr name=\"n\"><b/></zirev.attr></a>", ZIREV_ERR_CONTENT,
         "<zirev.attr> holds an element"},
        {"attribute element of unknown type", "<a><zirev.attr name=\"n\" type=\"q\">x</zirev.attr></a>",
         ZIREV_ERR_CONTENT, "unknown type \"q\""},
        {"attribute element with a stray key", "<a><zirev.attr name=\"n\" unit=\"m\"/></a>", ZIREV_ERR_CONTENT,
         "not \"unit\""},
        {"generic element without name", "<a>\n <zirev.element/></a>", ZIREV_ERR_CONTENT,
         "line 2, column 3: <zirev.element> without"},
        {"nesting too deep", Nested(ZIREV_MAX_DEPTH + 2), ZIREV_ERR_CONTENT, "nest deeper than 1000 levels"},
        {"file outside the folder", "<a d.file=\"../secret\"/>", ZIREV_ERR_CONTENT,
         "must name a file in the document's folder"},
        {"missing file", "<a d.file=\"missing.bin\"/>", ZIREV_ERR_FILE, "line 1, column 4: the attribute \"d\""},
    };
    for (const BadDocument &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Load(c.xml), 0);
        EXPECT_EQ(ZIREV_GetLastError(), c.code);
        const std::string text = ZIREV_GetLastErrorString();
        EXPECT_NE(text.find(PathOf("doc.xml") + ": "), std::string::npos) << text;
        EXPECT_NE(text.find(c.expected), std::string::npos) << text;
    }
}

// A file attribute reads only a regular file in the document's own folder: a link that leads elsewhere is refused,
// one to a file beside the document is that file.
TEST_F(LoadError, FileAttributesStayInTheDocumentsFolder) {
    const std::string outside = m_folder + "_outside";
    WriteBytes(outside, "geheim");
    WriteBytes(PathOf("beside.bin"), "daten");
    std::filesystem::create_symlink(outside, PathOf("out.bin"));
    std::filesystem::create_symlink("beside.bin", PathOf("in.bin"));
    std::filesystem::create_directory(PathOf("sub"));
    WriteBytes(PathOf("sub/x.bin"), "x");
    std::filesystem::create_symlink("sub/x.bin", PathOf("deeper.bin"));
    for (const char *name : {"out.bin", "deeper.bin"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Load(std::string("<a d.file=\"") + name + "\"/>"), 0);
        EXPECT_EQ(ZIREV_GetLastError(), ZIREV_ERR_CONTENT);
        EXPECT_NE(std::string(ZIREV_GetLastErrorString()).find("must name a file in the document's folder"),
                  std::string::npos)
            << ZIREV_GetLastErrorString();
    }
    const int32_t doc = Load("<a d.file=\"in.bin\"/>");
    ASSERT_GT(doc, 0) << ZIREV_GetLastErrorString();
    char bytes[8] = {};
    EXPECT_EQ(ZIREV_GetBinDataN(ZIREV_GetRootElement(doc), "d", bytes, sizeof bytes), 5);
    EXPECT_STREQ(bytes, "daten");
    std::filesystem::remove(outside);
}

TEST_F(LoadError, BlanksCommentsAndInstructionsAroundTheElementAreAllowed) {
    const int32_t doc = Load("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- head -->\n<!DOCTYPE a>\n"
                             "<a x=\"1\"/>\n<!-- tail -->\n<?pi x?>\n\t ");
    ASSERT_GT(doc, 0) << ZIREV_GetLastErrorString();
    EXPECT_EQ(ZIREV_GetInt(ZIREV_GetRootElement(doc), "x"), 1);
}

// A document that declares Windows-1252 or ISO-8859-1 is read in that encoding ("ä" is the byte E4 in both, "€"
// the byte 80 in Windows-1252); one that declares nothing or UTF-8 is read as UTF-8 and its other bytes refused. A
// character of ISO-8859-1 that Windows-1252 does not hold (the control U+0080) is named.
TEST_F(LoadError, DeclaredSingleByteEncodingsAreRead) {
    struct Case {
        const char *declaration;
        const char *value;   // the attribute's bytes in the file
        const char *held;    // the value as the document holds it (Windows-1252); null: refused
        const char *refusal; // part of the message
    };
    const Case cases[] = {
        {"<?xml version=\"1.0\" encoding=\"windows-1252\"?>", "\xE4\x80", "\xE4\x80", nullptr},
        {"<?xml version='1.0' encoding='ISO-8859-1'?>",
         "Stra\xDF"
         "e",
         "Stra\xDF"
         "e",
         nullptr},
        {"<?xml version=\"1.0\" encoding = \"cp1252\" standalone=\"yes\"?>", "\xE4", "\xE4", nullptr},
        {"<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>", "\x80", nullptr, "the character U+0080 cannot be held"},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "\xE4", nullptr, "bytes that are not UTF-8"},
        {"", "\xE4", nullptr, "bytes that are not UTF-8"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.declaration);
        const int32_t doc = Load(std::string(c.declaration) + "\n<a t=\"" + c.value + "\"/>\n");
        if (c.held) {
            ASSERT_GT(doc, 0) << ZIREV_GetLastErrorString();
            EXPECT_EQ(std::string(ZIREV_GetString(ZIREV_GetRootElement(doc), "t")), c.held);
        } else {
            EXPECT_EQ(doc, 0);
            EXPECT_NE(std::string(ZIREV_GetLastErrorString()).find(c.refusal), std::string::npos)
                << ZIREV_GetLastErrorString();
            EXPECT_NE(std::string(ZIREV_GetLastErrorString()).find("line 2, column 7"), std::string::npos)
                << ZIREV_GetLastErrorString();
        }
    }
}

TEST_F(LoadError, MissingAndUnreadableFiles) {
    EXPECT_EQ(ZIREV_OpenDoc(PathOf("nothing.xml").c_str()), 0);
    EXPECT_EQ(ZIREV_GetLastError(), ZIREV_ERR_FILE);
    EXPECT_NE(std::string(ZIREV_GetLastErrorString()).find("nothing.xml: cannot open the file"), std::string::npos);
    EXPECT_EQ(ZIREV_OpenDoc(m_folder.c_str()), 0);
    EXPECT_NE(std::string(ZIREV_GetLastErrorString()).find("is not a regular file"), std::string::npos);
    ASSERT_EQ(mkfifo(PathOf("pipe.xml").c_str(), 0600), 0);
    EXPECT_EQ(ZIREV_OpenDoc(PathOf("pipe.xml").c_str()), 0); // refused at once, never waiting for a writer
    EXPECT_NE(std::string(ZIREV_GetLastErrorString()).find("is not a regular file"), std::string::npos);
    EXPECT_EQ(ZIREV_OpenDoc(""), 0);
    EXPECT_EQ(ZIREV_GetLastError(), ZIREV_ERR_ARGUMENT);
    EXPECT_EQ(ZIREV_OpenDoc(nullptr), 0);
    char text[8];
    EXPECT_EQ(ZIREV_GetLastErrorStringPN(text, sizeof text), 7);
}

// Once asked for, every error is also printed, in UTF-8. The switch cannot be undone, so a child process tries it.
TEST_F(LoadError, ErrorsAreShownOnStderrOnceAskedFor) {
    const std::string printed = PathOf("stderr.txt");
    const std::string missing = PathOf("Tr\xE4ger.xml"); // Windows-1252, as the modules name files
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (!std::freopen(printed.c_str(), "w", stderr))
            _exit(2);
        ZIREV_OpenDoc(missing.c_str()); // not shown yet
        const bool ok = ZIREV_OnErrorShowMessage() == 1 && ZIREV_OpenDoc(missing.c_str()) == 0;
        std::fflush(stderr);
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // One line, for the second failure only; the reason from the system follows.
    const std::string text = ReadBytes(printed);
    EXPECT_EQ(text.rfind("zirev: " + PathOf("Tr\xC3\xA4ger.xml") + ": cannot open the file", 0), 0u) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_EQ(text.back(), '\n');
}

// Randomly damaged documents, the same every run: each one loads or fails with an error text, and whatever loads
// saves into a file that loads again with the same content.
TEST_F(LoadError, MutatedDocumentsLoadOrFailCleanly) {
    const std::vector<std::string> seeds = {
        ReadBytes(KEST_SOURCE_DIR "/examples/brix/zweifeldtraeger.xml"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<position version=\"2.0\">\n"
        "  <input nPage=\"1\" freeText=\"Tr\xC3\xA4ger &amp; St\xC3\xBCtze\" nummer.s=\"12\" r.b64=\"AAEC/w==\">\n"
        "    <zirev.attr name=\"memo\" type=\"s\">a\nb</zirev.attr>\n"
        "    <zirev.attr name=\"v\" type=\"f32\">1.5 -2 0.25</zirev.attr>\n"
        "    <field length=\"5.4\" big.d=\"inf\" t.txt=\"x&#10;y\" n.i=\"-7\" />\n"
        "    <zirev.element name=\"1. Feld\"><zirev.attr name=\"k\" type=\"i\">3</zirev.attr></zirev.element>\n"
        "    <![CDATA[ ]]><!-- c -->\n"
        "  </input>\n</position>\n",
    };
    ASSERT_FALSE(seeds[0].empty());
    const std::vector<std::string> tokens = {"<",
                                             ">",
                                             "/>",
                                             "</",
                                             "&",
                                             "&#x",
                                             "&#0;",
                                             "\"",
                                             "=",
                                             ".b64",
                                             ".f32",
                                             ".i",
                                             ".d",
                                             ".file",
                                             ".q",
                                             "zirev.attr",
                                             "<a>",
                                             "]]>",
                                             "<!--",
                                             "\xC3",
                                             "\xE4\xB8\xAD",
                                             "\n",
                                             "&#x110000;",
                                             "&lt;",
                                             "<?x?>",
                                             "<zirev.element>"};
    std::mt19937 rng(20260612);
    const std::string path = PathOf("fuzz.xml");
    int loaded = 0, failed = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int iteration = 0; iteration < 4000; ++iteration) {
        std::string doc = seeds[iteration % seeds.size()];
        const int mutations = 1 + static_cast<int>(rng() % 4);
        for (int m = 0; m < mutations && !doc.empty(); ++m) {
            const size_t at = rng() % doc.size();
            switch (rng() % 6) {
            case 0: // flip a byte
                doc[at] = static_cast<char>(rng() % 256);
                break;
            case 1: // cut the file short
                doc.resize(at);
                break;
            case 2: // drop a range
                doc.erase(at, rng() % 16);
                break;
            case 3: // repeat a range
                doc.insert(at, doc.substr(at, rng() % 64));
                break;
            default: // insert a token that the reader treats specially
                doc.insert(at, tokens[rng() % tokens.size()]);
                break;
            }
        }
        // A fresh file each time: rewriting a truncated file makes the file system flush it, which is slow.
        std::filesystem::remove(path);
        WriteBytes(path, doc);
        const int32_t h = ZIREV_OpenDoc(path.c_str());
        if (h > 0) {
            ++loaded;
            char before[ZIREV_FINGERPRINT_LENGTH + 1];
            ZIREV_GetFingerPrint(h, before);
            // Saving costs a disk flush; a share of the loaded documents is enough to cover the writer.
            if (loaded % 8 == 0) {
                ASSERT_EQ(ZIREV_SaveDocAs(h, PathOf("fuzz_saved.xml").c_str()), 1) << ZIREV_GetLastErrorString();
                const int32_t again = ZIREV_OpenDoc(PathOf("fuzz_saved.xml").c_str());
                ASSERT_GT(again, 0) << ZIREV_GetLastErrorString() << "\n" << doc;
                char after[ZIREV_FINGERPRINT_LENGTH + 1];
                ZIREV_GetFingerPrint(again, after);
                EXPECT_STREQ(before, after) << doc;
                ZIREV_CloseDoc(again);
            }
            ZIREV_CloseDoc(h);
        } else {
            ++failed;
            const int32_t code = ZIREV_GetLastError();
            EXPECT_TRUE(code == ZIREV_ERR_SYNTAX || code == ZIREV_ERR_CONTENT || code == ZIREV_ERR_FILE) << code;
            EXPECT_NE(std::string(ZIREV_GetLastErrorString()).find(", column "), std::string::npos)
                << ZIREV_GetLastErrorString();
        }
    }
    // Both outcomes must occur for the test to mean something.
    EXPECT_GT(loaded, 100);
    EXPECT_GT(failed, 1000);
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    RecordProperty("seconds", std::to_string(seconds));
}

} // namespace
