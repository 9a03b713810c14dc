// Translation through the dictionaries of a language folder.
#include "platform/wendal/wendal.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class TranslateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The final name is written over the X's by mkdtemp, so this must be a writable array and
        // not a pointer to a literal.
        char templ[] = "/tmp/wendaltest.XXXXXX";
        ASSERT_NE(::mkdtemp(templ), nullptr);
        m_dir = templ;
        // UTF-8 on disk; the keys and answers are Windows-1252.
        std::ofstream(m_dir + "/Statik_o_Brix.txt")
            << "# Ausgabe\n[KEST Ausgabe]\nFeld\tSpan\nFeldl\xC3\xA4nge\tSpan length\n"
               "Auflager \tSupport with blank\n[KEST Eingabe]\nFeld\tInput span\n";
        // The dictionary's stream is a temporary, closed when its statement ended, so the file is
        // complete here. Setting the folder also drops what earlier tests read.
        LOC_SetDirectory(m_dir.c_str());
    }
    void TearDown() override {
        LOC_SetDirectory(nullptr);
        std::filesystem::remove_all(m_dir);
    }
    std::string m_dir;
};

TEST_F(TranslateTest, EntryIsUsedWithSectionAndFileComparedWithoutCase) {
    EXPECT_STREQ(LOC_Translate("KEST Ausgabe", "Statik_o_Brix", "rtf", "Feld"), "Span");
    EXPECT_STREQ(LOC_Translate("Kest Ausgabe", "statik_o_brix", "rtf", "Feld"), "Span");
    EXPECT_STREQ(LOC_Translate("Kest Eingabe", "STATIK_O_BRIX", "rtf", "Feld"), "Input span");
    // The key comes in Windows-1252 with the byte E4 and must meet the entry stored as C3 A4 in
    // UTF-8.
    EXPECT_STREQ(LOC_Translate("KEST Ausgabe", "Statik_o_Brix", "rtf", "Feldl\xE4nge"), "Span length");
    EXPECT_STREQ(LOC_Translate("KEST Ausgabe", "Statik_o_Brix", "rtf", "Auflager "), "Support with blank");
}

TEST_F(TranslateTest, KeyWithoutEntryComesBackUnchanged) {
    // "feld" and "Auflager" lie close to entries: keys, unlike sections and files, are compared
    // with case, and the blank at the end of "Auflager " counts.
    for (const char *key : {"Lager", "@FF.FFF", "[kN/m]", "feld", "Auflager"})
        EXPECT_STREQ(LOC_Translate("KEST Ausgabe", "Statik_o_Brix", "rtf", key), key);
    EXPECT_STREQ(LOC_Translate("KEST Ausgabe", "Statik_o_", "rtf", "Feld"), "Feld");       // no such file
    EXPECT_STREQ(LOC_Translate("Andere Sektion", "Statik_o_Brix", "rtf", "Feld"), "Feld"); // no such section
    EXPECT_STREQ(LOC_Translate("KEST Ausgabe", "Statik_o_Brix", "rtf", ""), "");
    EXPECT_STREQ(LOC_Translate(nullptr, nullptr, nullptr, nullptr), "");
}

TEST_F(TranslateTest, BracketedKeyIsAnEntryNotASection) {
    // Unit cells such as "[kN/m]" are keys too; the entries after them stay in their section.
    std::ofstream(m_dir + "/statik_o_units.txt") << "[KEST Ausgabe]\n[kN/m]\t[kN/ft]\nFeld\tSpan\n";
    // Both bracketed lines look alike, but the one with a tab is an entry. Taken for a section, it
    // would end KEST Ausgabe, and "Feld" below would not be found there.
    EXPECT_STREQ(LOC_Translate("KEST Ausgabe", "Statik_o_units", "rtf", "[kN/m]"), "[kN/ft]");
    EXPECT_STREQ(LOC_Translate("KEST Ausgabe", "Statik_o_units", "rtf", "Feld"), "Span");
}

TEST_F(TranslateTest, OverLongTranslationIsCutTo511Bytes) {
    std::ofstream(m_dir + "/statik_o_long.txt")
        << "[KEST Ausgabe]\nLang\t" << std::string(600, 'x') << "\nKurz\t" << std::string(511, 'y') << "\n";
    // 600 bytes are cut and exactly 511 pass whole, which pins the limit from both sides.
    EXPECT_EQ(std::string(LOC_Translate("KEST Ausgabe", "statik_o_long", "rtf", "Lang")), std::string(511, 'x'));
    EXPECT_EQ(std::string(LOC_Translate("KEST Ausgabe", "statik_o_long", "rtf", "Kurz")), std::string(511, 'y'));
}

TEST_F(TranslateTest, DictionaryWrittenOnWindowsWithMarkAndLineEnds) {
    // A byte-order mark before the first section and CR LF line ends: neither reaches a key or a translation.
    std::ofstream(m_dir + "/statik_o_win.txt", std::ios::binary)
        << "\xEF\xBB\xBF[KEST Ausgabe]\r\nFeld\tSpan\r\nSt\xC3\xBCtze\tColumn\r\n";
    // With the mark left in place the first line would not start with a bracket and its section
    // would be missed; a CR left in place would end up in the translation.
    EXPECT_STREQ(LOC_Translate("KEST Ausgabe", "statik_o_win", "rtf", "Feld"), "Span");
    EXPECT_STREQ(LOC_Translate("KEST Ausgabe", "statik_o_win", "rtf", "St\xFCtze"), "Column");
    // The file name may be given with its extension.
    EXPECT_STREQ(LOC_Translate("KEST Ausgabe", "Statik_o_Win.TXT", "rtf", "Feld"), "Span");
}

TEST_F(TranslateTest, DictionariesAreReadOnceUntilTheFolderIsSetAgain) {
    EXPECT_STREQ(LOC_Translate("KEST Ausgabe", "Statik_o_Brix", "rtf", "Feld"), "Span");
    std::ofstream(m_dir + "/Statik_o_Brix.txt") << "[KEST Ausgabe]\nFeld\tBay\n";
    // The first lookup has loaded the file, so the rewritten one is not seen; setting even the
    // same folder again makes the next lookup read it.
    EXPECT_STREQ(LOC_Translate("KEST Ausgabe", "Statik_o_Brix", "rtf", "Feld"), "Span");
    LOC_SetDirectory(m_dir.c_str());
    EXPECT_STREQ(LOC_Translate("KEST Ausgabe", "Statik_o_Brix", "rtf", "Feld"), "Bay");
}

TEST_F(TranslateTest, WithoutAFolderSetTheEnvironmentNamesIt) {
    const char *outer = std::getenv("KEST_LOC_DIR");
    // Copied at once, because setenv and unsetenv may invalidate the pointer that getenv returned.
    const std::string kept = outer ? outer : "";
    ::setenv("KEST_LOC_DIR", m_dir.c_str(), 1);
    LOC_SetDirectory("");
    EXPECT_STREQ(LOC_Translate("KEST Ausgabe", "Statik_o_Brix", "rtf", "Feld"), "Span");
    ::unsetenv("KEST_LOC_DIR");
    // Setting no folder again drops the dictionary found through the variable, which could
    // otherwise still answer from memory.
    LOC_SetDirectory(nullptr);
    EXPECT_STREQ(LOC_Translate("KEST Ausgabe", "Statik_o_Brix", "rtf", "Feld"), "Feld");
    if (outer)
        ::setenv("KEST_LOC_DIR", kept.c_str(), 1);
}

TEST_F(TranslateTest, WithoutFolderNothingIsTranslated) {
    LOC_SetDirectory("/nonexistent/folder");
    EXPECT_STREQ(LOC_Translate("KEST Ausgabe", "Statik_o_Brix", "rtf", "Feld"), "Feld");
}

TEST(TranslateShipped, EnglishDictionaryOfTheSources) {
    LOC_SetDirectory(KEST_LOC_SOURCE_DIR "/en");
    EXPECT_STREQ(LOC_Translate("Kest Ausgabe", "statik_o_common", "rtf", "Lastübernahmen"), "Loads taken over");
    EXPECT_STREQ(LOC_Translate("KEST Ausgabe", "Statik_o_Brix", "rtf", "Biegebewehrung [cm²]"),
                 "Bending reinforcement [cm²]");
    // There is no fixture here to reset the folder, so the test does it for those that follow.
    LOC_SetDirectory(nullptr);
}

} // namespace
