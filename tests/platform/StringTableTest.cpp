// The compiled string tables and their generator.
#include "platform/StringTable.h"
#include "resources/StringTables.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Covers both halves of the string tables: the lookup at run time, on the compiled tables and on
// small handmade ones, and the generator, which runs as a separate program. LoadString either
// fills a caller's buffer, always cut to its size, or returns a string. RunGenerator hands a text
// table to the generator and gives back its messages and the C++ source it wrote, which the last
// tests search for expected entries.
TEST(StringTable, LoadStringSemantics) {
    const plat::StringTable &t = res::BrixStringTable();
    char buf[512];
    const int n = plat::LoadString(t, 710, buf, sizeof buf);
    EXPECT_EQ(n, static_cast<int>(std::string(buf).size()));
    // Windows-1252 bytes: the superscript two is one byte.
    EXPECT_EQ(std::string(buf).substr(0, 22), "Bewehrungslinie As,ges");
    EXPECT_NE(std::string(buf).find("[cm\xB2]"), std::string::npos);
    // Cut to the buffer.
    EXPECT_EQ(plat::LoadString(t, 710, buf, 5), 4);
    // Five bytes leave room for four characters and the NUL.
    EXPECT_STREQ(buf, "Bewe");
    // A missing id gives the empty text and 0.
    buf[0] = 'x';
    // The buffer was marked with an 'x' first, so the empty text below shows that the call wrote
    // the NUL itself.
    EXPECT_EQ(plat::LoadString(t, 709, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(plat::LoadString(t, 65535, buf, sizeof buf), 0);
    EXPECT_EQ(plat::LoadString(t, 703, buf, 0), 0);
    EXPECT_EQ(plat::LoadString(t, 709), "");
}

// Tries ids below, on, between and above the entries, which stand in ascending order as the
// generator writes them. The largest unsigned value must not be narrowed into an id that exists.
TEST(StringTable, LookUpFindsTheFirstTheLastAndNothingBetween) {
    // The length, not a NUL, says where a text ends: 1 is cut to three bytes, 9 holds a NUL.
    static const plat::StringTableEntry entries[] = {{1, 3, "eins"}, {5, 4, "f\xFCnf"}, {9, 5, "ne\0un"}};
    const plat::StringTable table{entries, 3};
    struct Case {
        unsigned id;
        std::string text;
    };
    const Case cases[] = {
        {0, ""},  {1, "ein"},       {2, ""}, {4, ""}, {5, "f\xFCnf"}, {6, ""}, {9, std::string("ne\0un", 5)},
        {10, ""}, {0xFFFFFFFFu, ""}};
    for (const Case &c : cases) {
        EXPECT_EQ(plat::LoadString(table, c.id), c.text) << c.id;
        // Equating "found" with "not empty" works only because no entry in this table has an empty
        // text.
        EXPECT_EQ(plat::FindString(table, c.id) != nullptr, !c.text.empty()) << c.id;
    }
    // Filled with x so that a missing NUL would show: after four characters, buf[4] would still be
    // an x.
    char buf[8] = "xxxxxxx";
    EXPECT_EQ(plat::LoadString(table, 5, buf, sizeof buf), 4);
    EXPECT_STREQ(buf, "f\xFCnf");
    EXPECT_EQ(plat::LoadString(table, 1, buf, 1), 0); // room for the NUL only
    EXPECT_STREQ(buf, "");

    // With a count of 0 the null entry pointer must not be read.
    const plat::StringTable empty{nullptr, 0};
    EXPECT_EQ(plat::FindString(empty, 1), nullptr);
    EXPECT_EQ(plat::LoadString(empty, 1), "");
}

TEST(StringTable, StopMessagesKeepTheirColumns) {
    const plat::StringTable &t = res::QuarnStringTable();
    const std::string own = plat::LoadString(t, 572); // marker "X": the caller's text is shown
    // Stops here if the text is too short, because the checks below index up to column 71.
    ASSERT_GE(own.size(), 72u);
    EXPECT_EQ(own.substr(0, 23), "zuviele Lasten auf Feld");
    EXPECT_EQ(own[70], ' ');
    EXPECT_EQ(own[71], 'X');
    const std::string table = plat::LoadString(t, 561);
    // Split after \xD6 and \xDC, since the letters f and b that follow are hex digits and would
    // join the escape.
    EXPECT_EQ(table.substr(0, 36), "Fehler beim \xD6"
                                   "ffnen der \xDC"
                                   "bergabedatei");
    EXPECT_EQ(table[71], ' ');
}

// Returns what the generator printed on either stream, with "[failed]" added for a non-zero exit
// status; the source goes to output, which ends up empty if no file was written. The process id
// keeps parallel runs apart, and removing the folder at the end keeps one call's result from being
// read by the next.
std::string RunGenerator(const std::string &input, std::string &output) {
    const auto dir = std::filesystem::temp_directory_path() / ("strtab." + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string in = (dir / "in.txt").string();
    const std::string out = (dir / "out.cpp").string();
    std::ofstream(in, std::ios::binary) << input;
    const std::string cmd = std::string(KEST_STRTAB_EXE) + " " + in + " " + out + " TestTable 2>&1";
    std::string messages;
    if (FILE *p = ::popen(cmd.c_str(), "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, p))
            messages += line;
        const int status = ::pclose(p);
        if (status != 0)
            messages += "[failed]";
    }
    std::ifstream result(out, std::ios::binary);
    std::stringstream ss;
    ss << result.rdbuf();
    output = ss.str();
    std::filesystem::remove_all(dir);
    return messages;
}

TEST(StringTableGenerator, KeepsTrailingBlanksAndWritesWindows1252) {
    std::string out;
    // UTF-8 input: a-umlaut, trailing blanks, the word-line marker, a backslash that is RTF.
    const std::string messages =
        RunGenerator("# comment\r\n\r\n12\tFeldl\xC3\xA4nge   \r\n3\t\\x01 fest\r\n5\t\\ql Text\n", out);
    EXPECT_EQ(messages, "");
    // The four input characters \x01 become a single byte, so the length is 1 + 5 = 6.
    EXPECT_NE(out.find("{3u, 6u, \"\\001 fest\"}"), std::string::npos) << out;
    EXPECT_NE(out.find("{5u, 8u, \"\\134ql Text\"}"), std::string::npos) << out;
    // Nine letters and three blanks make 12, as the two UTF-8 bytes of the umlaut shrink to one.
    // An octal escape ends after three digits, so following text cannot extend it.
    EXPECT_NE(out.find("{12u, 12u, \"Feldl\\344nge   \"}"), std::string::npos) << out;
    EXPECT_LT(out.find("{3u,"), out.find("{12u,")); // sorted by id
    EXPECT_NE(out.find("const plat::StringTable &TestTable()"), std::string::npos);
}

TEST(StringTableGenerator, RefusesFaultyTables) {
    std::string out;
    EXPECT_NE(RunGenerator("1\ta\n1\tb\n", out).find("occurs twice"), std::string::npos);
    EXPECT_NE(RunGenerator("1\t\xC4\x81\n", out).find("Windows-1252"), std::string::npos); // a-macron
    EXPECT_NE(RunGenerator("x1\ta\n", out).find("not a number"), std::string::npos);
    EXPECT_NE(RunGenerator("70000\ta\n", out).find("above 65535"), std::string::npos);
    // A line without a tab has no separate text; here only the failing exit status is checked, not
    // the wording.
    EXPECT_NE(RunGenerator("17 no tab\n", out).find("[failed]"), std::string::npos);
}

} // namespace
