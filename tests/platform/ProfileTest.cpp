// Reading kest.ini.
#include "platform/Profile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// Reads INI entries back through the profile functions, from files the fixture writes into a fresh
// temporary folder. SetUp points KEST_INI_DIR at that folder, so a bare name such as kest.ini is
// looked up there, and TearDown undoes both. The variable belongs to the whole process, which is
// why it must not outlive a test.
class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char templ[] = "/tmp/proftest.XXXXXX";
        ASSERT_NE(::mkdtemp(templ), nullptr);
        m_dir = templ;
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a test reads it.
        std::ofstream(m_dir + "/kest.ini")
            << "; Farben\r\n[andere]\r\nFarbe1=1 2 3 4\r\n[ Start ]\r\n"
               "FARBE1 = 255 0 0\r\nFarbe2=0 0 0 5\r\nName=\"  in Anf\xC3\xBChrungszeichen \"\r\n"
               "Zahl=42abc\r\n; Zahl2=5\r\nZahl2 = -17\r\nRiesig=99999999999\r\nEinfach='a b'\r\n";
        ::setenv("KEST_INI_DIR", m_dir.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("KEST_INI_DIR");
        std::filesystem::remove_all(m_dir);
    }
    std::string m_dir;
};

TEST_F(ProfileTest, SectionsAndKeysWithoutCase) {
    // Blanks around names and values fall away: "[ Start ]" answers to start, and "FARBE1 = 255 0
    // 0" yields "255 0 0".
    EXPECT_EQ(plat::GetPrivateProfileString("start", "Farbe1", "000 000 000 0", "kest.ini"), "255 0 0");
    // The file name ignores case too: KEST.INI finds kest.ini on disk.
    EXPECT_EQ(plat::GetPrivateProfileString("START", "farbe2", "000 000 000 0", "KEST.INI"), "0 0 0 5");
    // Quotes go, what is inside them stays; the file is UTF-8, the value Windows-1252.
    EXPECT_EQ(plat::GetPrivateProfileString("start", "Name", "", "kest.ini"), "  in Anf\xFChrungszeichen ");
    // The leading digits count and the rest is dropped: "42abc" gives 42.
    EXPECT_EQ(plat::GetPrivateProfileInt("start", "Zahl", 7, "kest.ini"), 42);
    // An entry that exists but does not start with a number gives the default, not 0.
    EXPECT_EQ(plat::GetPrivateProfileInt("start", "Name", 7, "kest.ini"), 7);
    // A commented line is no entry; numbers are signed and held to the int range; single quotes go too.
    EXPECT_EQ(plat::GetPrivateProfileInt("start", "Zahl2", 7, "kest.ini"), -17);
    EXPECT_EQ(plat::GetPrivateProfileInt("start", "Riesig", 7, "kest.ini"), 2147483647);
    EXPECT_EQ(plat::GetPrivateProfileInt("start", "fehlt", 7, "kest.ini"), 7);
    EXPECT_EQ(plat::GetPrivateProfileString("start", "Einfach", "", "kest.ini"), "a b");
    // A key of another section is not found in this one.
    EXPECT_EQ(plat::GetPrivateProfileString("andere", "Farbe2", "-", "kest.ini"), "-");
}

TEST_F(ProfileTest, MissingKeyOrFileGivesTheDefault) {
    EXPECT_EQ(plat::GetPrivateProfileString("start", "Farbe3", "000 000 000 0", "kest.ini"), "000 000 000 0");
    EXPECT_EQ(plat::GetPrivateProfileString("fehlt", "Farbe1", "d", "kest.ini"), "d");
    // The default loses its trailing blanks just as a value would: "d  " comes back as "d".
    EXPECT_EQ(plat::GetPrivateProfileString("start", "Farbe1", "d  ", "gibtsnicht.ini"), "d");
    char buf[4];
    // Four bytes hold three characters and the NUL, so "255 0 0" is cut to "255"; the result
    // counts the characters without the NUL.
    EXPECT_EQ(plat::GetPrivateProfileString("start", "Farbe1", "", buf, sizeof buf, "kest.ini"), 3);
    EXPECT_STREQ(buf, "255");
}

TEST_F(ProfileTest, ByteOrderMarkBeforeTheFirstSection) {
    // Unless the three mark bytes are skipped, the first line does not start with '[' and its
    // section is lost.
    std::ofstream(m_dir + "/bom.ini") << "\xEF\xBB\xBF[start]\r\nFarbe1=255 0 0 1\r\n";
    EXPECT_EQ(plat::GetPrivateProfileString("start", "Farbe1", "000 000 000 0", "bom.ini"), "255 0 0 1");
}

TEST_F(ProfileTest, AFileNameWithFolderIsTakenAsItStands) {
    EXPECT_EQ(plat::ProfilePath(m_dir + "/kest.ini"), m_dir + "/kest.ini");
    EXPECT_EQ(plat::GetPrivateProfileString("Start", "Farbe1", "", m_dir + "/kest.ini"), "255 0 0");
}

} // namespace
