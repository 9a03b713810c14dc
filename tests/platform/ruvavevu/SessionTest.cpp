// Session start, environment answers and status through the C API.
#include "platform/ruvavevu/ruvavevu.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The buffer starts full of 'x', so a call that writes nothing shows up instead of passing for an
// empty answer. Going through c_str() cuts at the first NUL; the call's own result is dropped
// here.
std::string Info(const char *key, int size = 1024) {
    std::string buf(static_cast<size_t>(size), 'x');
    RUV_23_Info(key, buf.data(), size);
    return buf.c_str();
}

// The name ends up in the test's name, so it must be unique and hold only letters, digits and
// underscores. The options are compared only when a document is expected.
struct CommandLineCase {
    const char *name;
    std::string commandLine;
    std::string document; // "" when the start must fail
    std::string options;
};

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {
protected:
    // Host answers come before those taken from the document, so one left by an earlier test would
    // hide the file name this start yields.
    void SetUp() override { RUV_HostClearEnv(); }
};

TEST_P(CommandLineTest, DocumentAndOptions) {
    const CommandLineCase &c = GetParam();
    if (c.document.empty()) {
        EXPECT_EQ(RUV_41_InitEx(c.commandLine.c_str()), 0);
        EXPECT_EQ(Info("File/dpfe"), "");
        return;
    }
    ASSERT_EQ(RUV_41_InitEx(c.commandLine.c_str()), 1);
    EXPECT_EQ(Info("File/dpfe"), c.document);
    EXPECT_EQ(Info("Optionen"), c.options);
}

// In quotes_inside the document does not end at the next quote: /w/a "b" c.xml stays whole and
// /noform is left as the options. Blanks alone or a module alone must fail.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineTest,
    ::testing::Values(
        CommandLineCase{"quoted", "\"Brix.so\" \"/work/Pos 1/Tr\xE4ger 2.xml\"", "/work/Pos 1/Tr\xE4ger 2.xml", ""},
        CommandLineCase{"quotes_inside", "\"Brix.so\" \"/w/a \"b\" c.xml\" /noform", "/w/a \"b\" c.xml", "/noform"},
        CommandLineCase{"unquoted_module", "QuarnDINr.dll \"/w/P.xml\" /noform", "/w/P.xml", "/noform"},
        CommandLineCase{"unquoted_document", "QuarnDINr.dll /w/P.xml", "/w/P.xml", ""},
        CommandLineCase{"empty", "   ", "", ""}, CommandLineCase{"no_document", "\"Brix.so\"", "", ""}),
    [](const ::testing::TestParamInfo<CommandLineCase> &i) { return std::string(i.param.name); });

TEST(EnvironmentTest, FileNamePartsFromTheDocument) {
    RUV_HostClearEnv();
    // The two dots show that the last one splits the name: Pos.1 and .xml, which keeps its dot.
    // The folder keeps its closing slash, so folder and file name joined give the full path.
    ASSERT_EQ(RUV_41_InitEx("\"Brix.so\" \"/daten/Projekt A/Pos.1.xml\""), 1);
    // Keys are compared without case.
    EXPECT_EQ(Info("file/dpf"), "/daten/Projekt A/Pos.1");
    EXPECT_EQ(Info("File/DP"), "/daten/Projekt A/");
    EXPECT_EQ(Info("FILE/fe"), "Pos.1.xml");
    EXPECT_EQ(Info("File/f"), "Pos.1");
    EXPECT_EQ(Info("File/e"), ".xml");
}

TEST(EnvironmentTest, HostAnswersComeFirstAndResultIsTheLength) {
    RUV_HostClearEnv();
    ASSERT_EQ(RUV_41_InitEx("\"Brix.so\" \"/d/P.xml\""), 1);
    RUV_HostSetEnv("File/dpf", "C:\\Positionen\\P");
    RUV_HostSetEnv("projekt", "Neubau Halle 3");
    char buf[32];
    EXPECT_EQ(RUV_23_Info("FILE/DPF", buf, sizeof buf), 15);
    EXPECT_STREQ(buf, "C:\\Positionen\\P");
    EXPECT_EQ(RUV_23_Info("Projekt", buf, sizeof buf), 14);
    EXPECT_STREQ(buf, "Neubau Halle 3");
    // Cut to the buffer, the result counts what was written.
    EXPECT_EQ(RUV_23_Info("Projekt", buf, 7), 6);
    // Of the 7 bytes one goes to the closing NUL, which leaves 6 of the 14 characters.
    EXPECT_STREQ(buf, "Neubau");
    // A key without answer clears the buffer and answers 0.
    EXPECT_EQ(RUV_23_Info("gets/Material", buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(RUV_23_Info("Projekt", nullptr, 0), 0);
}

TEST(EnvironmentTest, VersionIsReadFromTheSecondCharacter) {
    RUV_HostClearEnv();
    const std::string v = Info("KX-Version/ruvavevu", 256);
    // The next check skips one character; on an empty answer that would point past the terminator,
    // so the test must end here.
    ASSERT_GE(v.size(), 2u);
    EXPECT_GE(std::atof(v.c_str() + 1), 2.0);
    RUV_HostSetEnv("KX-Version/ruvavevu", "V1.9");
    // At the V atof would stop and give 0, hence the + 1. The temporary string lives until the
    // statement ends, so the pointer holds.
    EXPECT_DOUBLE_EQ(std::atof(Info("kx-version/RUVAVEVU", 256).c_str() + 1), 1.9);
    RUV_HostClearEnv();
}

TEST(EnvironmentTest, OptionKeysAnswerTheirFlag) {
    RUV_HostClearEnv();
    char buf[16];
    EXPECT_EQ(RUV_23_Info("Option/Quick", buf, sizeof buf), 0);
    RUV_HostSetEnv("Option/Quick", "1");
    EXPECT_EQ(RUV_23_Info("Option/Quick", buf, sizeof buf), 1);
    // "0" is as long as "1", so the result 0 below proves that these keys return the flag and not
    // the length.
    RUV_HostSetEnv("Option/Quick", "0");
    EXPECT_EQ(RUV_23_Info("Option/Quick", buf, sizeof buf), 0);
    RUV_HostClearEnv();
}

struct Status {
    int kind;
    std::string text;
    int percent;
    bool operator==(const Status &o) const { return kind == o.kind && text == o.text && percent == o.percent; }
};

// The user pointer is the vector the test registered. The text is copied, so it may change after
// the call, but it must not be null.
void Record(void *user, int kind, const char *text, int percent) {
    static_cast<std::vector<Status> *>(user)->push_back({kind, text, percent});
}

// Eleven calls give ten entries: "2 " has no text after its digit and reports nothing. Elsewhere
// the leading digit and blank are cut off, as are blanks at the end, and a lone E arrives as kind
// 2.
TEST(StatusTest, FormsReachTheHostCallback) {
    std::vector<Status> seen;
    RUV_HostSetStatusCallback(&Record, &seen);
    EXPECT_EQ(RUV_25_Lauf(0, 0, "1 Programmstart"), 1);
    RUV_25_Lauf(0, 0, "2 ");
    RUV_25_Lauf(0, 0, "2 Feld 3");
    RUV_25_Lauf(70, 100, "p");
    RUV_25_Lauf(5, 10, "p");
    RUV_25_Lauf(2, 3, "P"); // 66.7 % rounds to 67
    RUV_25_Lauf(150, 100, "p");
    RUV_25_Lauf(-5, 100, "p");
    RUV_25_Lauf(30, 0, "p"); // without a total the value is the percentage
    RUV_25_Lauf(0, 0, "Eingabedatei anlesen   ");
    RUV_25_Lauf(0, 0, "E");
    // The vector lives only in this test, so the callback is taken back first; a later status call
    // would write into a destroyed object.
    RUV_HostSetStatusCallback(nullptr, nullptr);
    const std::vector<Status> expected = {{0, "Programmstart", 0},
                                          {0, "Feld 3", 0},
                                          {1, "", 70},
                                          {1, "", 50},
                                          {1, "", 67},
                                          {1, "", 100},
                                          {1, "", 0},
                                          {1, "", 30},
                                          {0, "Eingabedatei anlesen", 0},
                                          {2, "", 0}};
    EXPECT_EQ(seen, expected);
}

TEST(MessageBoxTest, WithoutCallbackTheTextGoesToStderrInUtf8) {
    RUV_HostSetMessageBoxCallback(nullptr, nullptr);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RUV_HostMessageBox("Gef\xE4hrdung", "Brix", 0x30), 1);
    EXPECT_EQ(RUV_HostMessageBox("ohne Titel", "", 0), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Brix: Gef\xC3\xA4hrdung\nohne Titel\n");
}

// Without a callback a message prints as kest prints it: one line, its lines parted by one blank, without the
// blanks at their ends and without empty lines.
TEST(MessageBoxTest, WithoutCallbackEveryMessageIsOneLine) {
    RUV_HostSetMessageBoxCallback(nullptr, nullptr);
    // In the third case each line loses its outer blanks, the blank line goes and the remaining
    // two join with one blank; the title is trimmed the same way. In the fourth no message is
    // left, yet title, colon and blank still print.
    const std::pair<std::pair<const char *, const char *>, const char *> cases[] = {
        {{"Kapitel Ausg fehlt\n\n", ""}, "Kapitel Ausg fehlt\n"},
        {{"Dimensionierung\r\nim Modul: C1Stab\r\n\r\n", "Brix"}, "Brix: Dimensionierung im Modul: C1Stab\n"},
        {{"  Feld 2  \n   \n  x = 3.00 m ", " Hinweis\n"}, "Hinweis: Feld 2 x = 3.00 m\n"},
        {{"\n\n", "Brix"}, "Brix: \n"},
    };
    for (const auto &[message, printed] : cases) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(RUV_HostMessageBox(message.first, message.second, 0), 1);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), printed) << message.first;
    }
}

TEST(UnusedOperations, AnswerZero) {
    // The buffer starts filled, so the empty string after RUV_27_Load shows that the call cleared
    // it.
    char buf[8] = "abc";
    EXPECT_EQ(RUV_22_Init(), 0);
    EXPECT_EQ(RUV_26_SetFile("x"), 0);
    EXPECT_EQ(RUV_27_Load(0, "a", "b", "c", buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(RUV_5_Pltf2Emf("x"), 0);
    EXPECT_EQ(RUV_20_WriteF("x"), 0);
    EXPECT_EQ(RUV_28_BmpInc("x", 1), 0);
    EXPECT_EQ(RUV_9_Plot("x", 1, 1.0, 1.0), 0);
    EXPECT_EQ(RUV_10_PlotEx("x", 1, 1.0, 1.0, 1.0), 0);
    EXPECT_EQ(RUV_15_TI("x", 1), 0);
    EXPECT_EQ(RUV_16_TR("x", 1), 0);
    EXPECT_EQ(RUV_17_TD("x", 1.0), 0);
    EXPECT_EQ(RUV_37_AbbVz(), 0);
}

} // namespace
