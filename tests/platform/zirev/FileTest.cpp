// Files: atomic saves, absolute file names, files kept in attributes, element dumps and fingerprints.
#include "tests/platform/zirev/ZirevFixture.h"

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class Files : public ZirevFixture {
protected:
    // Names in the folder other than the given ones: leftovers of a save.
    std::vector<std::string> Others(std::initializer_list<std::string> known) const {
        std::vector<std::string> others;
        for (const auto &entry : std::filesystem::directory_iterator(m_folder)) {
            const std::string name = entry.path().filename().string();
            if (std::find(known.begin(), known.end(), name) == known.end())
                others.push_back(name);
        }
        return others;
    }
};

TEST_F(Files, FailedSaveLeavesTheOldFileWhole) {
    const std::string original = "<position a=\"1\"/>\n";
    const int32_t doc = Load(original);
    ASSERT_GT(doc, 0);
    ZIREV_SetString(ZIREV_GetRootElement(doc), "big", std::string(100000, 'x').c_str());
    // The save runs in a child process whose files may not grow past 4 KiB, so writing fails half-way.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        struct rlimit limit = {4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        signal(SIGXFSZ, SIG_IGN);
        const bool failedAsItShould = ZIREV_SaveDoc(doc) == 0 && ZIREV_GetLastError() == ZIREV_ERR_FILE;
        _exit(failedAsItShould ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadBytes(PathOf("doc.xml")), original);
    EXPECT_TRUE(Others({"doc.xml"}).empty());
}

// A document reached through a symbolic link: the link stays, the file behind it gets the new contents (also when
// the link leads into another folder, where the temporary is made), and nothing is left beside either.
TEST_F(Files, SaveThroughALinkWritesTheFileBehindIt) {
    std::filesystem::create_directory(PathOf("real"));
    WriteBytes(PathOf("real/doc.xml"), "<position a=\"1\"/>\n");
    std::filesystem::create_symlink("real/doc.xml", PathOf("link.xml"));
    std::filesystem::create_symlink("link.xml", PathOf("link2.xml")); // a link to a link
    for (const char *name : {"link.xml", "link2.xml"}) {
        SCOPED_TRACE(name);
        const int32_t doc = ZIREV_OpenDoc(PathOf(name).c_str());
        ASSERT_GT(doc, 0) << ZIREV_GetLastErrorString();
        ZIREV_SetString(ZIREV_GetRootElement(doc), "b", name);
        ASSERT_EQ(ZIREV_SaveDoc(doc), 1) << ZIREV_GetLastErrorString();
        ZIREV_CloseDoc(doc);
        EXPECT_TRUE(std::filesystem::is_symlink(PathOf(name)));
        EXPECT_NE(ReadBytes(PathOf("real/doc.xml")).find(std::string("b=\"") + name + "\""), std::string::npos);
        EXPECT_EQ(Others({"real", "link.xml", "link2.xml"}), std::vector<std::string>{});
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(PathOf("real")), {}), 1);
    }
    // A link whose file does not exist yet: the file is made where the link leads.
    std::filesystem::create_symlink("real/new.xml", PathOf("dangling.xml"));
    const int32_t doc = Create("other.xml");
    ASSERT_EQ(ZIREV_SaveDocAs(doc, PathOf("dangling.xml").c_str()), 1) << ZIREV_GetLastErrorString();
    EXPECT_TRUE(std::filesystem::is_symlink(PathOf("dangling.xml")));
    EXPECT_TRUE(std::filesystem::is_regular_file(PathOf("real/new.xml")));
}

// Only a regular file is replaced: a pipe (as a device) stays what it is.
TEST_F(Files, SaveOntoAPipeIsRefused) {
    const int32_t doc = Create("new.xml");
    ASSERT_EQ(mkfifo(PathOf("pipe").c_str(), 0644), 0);
    EXPECT_EQ(ZIREV_SaveDocAs(doc, PathOf("pipe").c_str()), 0);
    EXPECT_NE(std::string(ZIREV_GetLastErrorString()).find("is not a regular file"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_fifo(PathOf("pipe")));
    EXPECT_EQ(Others({"pipe"}), std::vector<std::string>{});
}

// The longest names a file system holds (255 bytes) are saved: the temporary beside them is cut to fit.
TEST_F(Files, SaveUnderTheLongestNames) {
    for (const size_t length : {247u, 248u, 250u, 255u}) {
        SCOPED_TRACE(length);
        const std::string name = std::string(length - 4, 'n') + ".xml";
        const int32_t doc = Create("short.xml");
        ASSERT_EQ(ZIREV_SaveDocAs(doc, PathOf(name).c_str()), 1) << ZIREV_GetLastErrorString();
        ASSERT_EQ(ZIREV_SaveDoc(doc), 1) << ZIREV_GetLastErrorString(); // now replacing the file
        EXPECT_EQ(Others({name}), std::vector<std::string>{});
        std::filesystem::remove(PathOf(name));
    }
}

TEST_F(Files, SaveOntoAFolderFailsAndCleansUp) {
    const int32_t doc = Create("new.xml");
    std::filesystem::create_directory(PathOf("sub"));
    EXPECT_EQ(ZIREV_SaveDocAs(doc, PathOf("sub").c_str()), 0);
    EXPECT_EQ(ZIREV_GetLastError(), ZIREV_ERR_FILE);
    EXPECT_TRUE(std::filesystem::is_directory(PathOf("sub")));
    EXPECT_EQ(ZIREV_SaveDocAs(doc, PathOf("missing/x.xml").c_str()), 0);
    EXPECT_EQ(Others({"sub"}), std::vector<std::string>{});
    // A failed save-as keeps the old file name.
    EXPECT_EQ(std::string(ZIREV_GetCompleteFileName(doc)), PathOf("new.xml"));
}

TEST_F(Files, SaveKeepsThePermissionsOfTheFileItReplaces) {
    const int32_t doc = Load("<position/>");
    std::filesystem::permissions(PathOf("doc.xml"), std::filesystem::perms(0640));
    ASSERT_EQ(ZIREV_SaveDoc(doc), 1);
    EXPECT_EQ(std::filesystem::status(PathOf("doc.xml")).permissions(), std::filesystem::perms(0640));
}

// A read-only file is never saved over, whether the document's own or one named by save-as: the save fails and
// the file keeps its bytes and its mode.
TEST_F(Files, SaveOntoAReadOnlyFileIsRefused) {
    const std::string original = "<position a=\"1\"/>\n";
    const int32_t doc = Load(original);
    ASSERT_GT(doc, 0);
    ZIREV_SetInt(ZIREV_GetRootElement(doc), "b", 2);
    std::filesystem::permissions(PathOf("doc.xml"), std::filesystem::perms(0444));
    EXPECT_EQ(ZIREV_SaveDoc(doc), 0);
    EXPECT_EQ(ZIREV_GetLastError(), ZIREV_ERR_FILE);
    EXPECT_EQ(ReadBytes(PathOf("doc.xml")), original);
    const std::string other = PathOf("other.xml");
    WriteBytes(other, "alt");
    std::filesystem::permissions(other, std::filesystem::perms(0444));
    EXPECT_EQ(ZIREV_SaveDocAs(doc, other.c_str()), 0);
    EXPECT_EQ(ReadBytes(other), "alt");
    EXPECT_EQ(std::filesystem::status(other).permissions(), std::filesystem::perms(0444));
    EXPECT_EQ(Others({"doc.xml", "other.xml"}), std::vector<std::string>{});
}

TEST_F(Files, CompleteFileNameIsAbsolute) {
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(m_folder);
    WriteBytes(PathOf("rel.xml"), "<position/>");
    const int32_t doc = ZIREV_OpenDoc("./sub/../rel.xml");
    std::filesystem::current_path(previous);
    ASSERT_GT(doc, 0) << ZIREV_GetLastErrorString();
    EXPECT_EQ(std::string(ZIREV_GetCompleteFileName(doc)), PathOf("rel.xml"));
    char name[256];
    EXPECT_EQ(ZIREV_GetCompleteFileNameP(doc, name), static_cast<int32_t>(PathOf("rel.xml").size()));
    ZIREV_CloseDoc(doc);
}

TEST_F(Files, FilesStoredInAttributesComeBackByteForByte) {
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes.push_back(static_cast<char>(b));
    WriteBytes(PathOf("in.bin"), bytes);
    const int32_t doc = Create();
    const int32_t e = ZIREV_AddChildElement(ZIREV_GetRootElement(doc), "rtfFiles");
    ASSERT_EQ(ZIREV_StoreFileInAttr(e, "vardef", PathOf("in.bin").c_str(), 0), 1);
    EXPECT_EQ(ZIREV_GetBinDataLength(e, "vardef"), 256);
    ASSERT_EQ(ZIREV_LoadFileFromAttr(e, "vardef", PathOf("out.rtf").c_str()), 1);
    EXPECT_EQ(ReadBytes(PathOf("out.rtf")), bytes);
    // A relative name lands in the current folder, whatever folder the document lies in.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(m_folder);
    const int32_t written = ZIREV_LoadFileFromAttr(e, "vardef", "vardef.temp.rtf");
    std::filesystem::current_path(previous);
    ASSERT_EQ(written, 1) << ZIREV_GetLastErrorString();
    EXPECT_EQ(ReadBytes(PathOf("vardef.temp.rtf")), bytes);

    // Nothing is written for an attribute that holds no raw data.
    ZIREV_SetString(e, "text", "x");
    EXPECT_EQ(ZIREV_LoadFileFromAttr(e, "text", PathOf("no1.rtf").c_str()), 0);
    EXPECT_EQ(ZIREV_GetLastError(), ZIREV_ERR_MISSING);
    EXPECT_EQ(ZIREV_LoadFileFromAttr(e, "absent", PathOf("no2.rtf").c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(PathOf("no1.rtf")));
    EXPECT_FALSE(std::filesystem::exists(PathOf("no2.rtf")));
    EXPECT_EQ(ZIREV_StoreFileInAttr(e, "x", PathOf("absent.bin").c_str(), 0), 0);
    EXPECT_EQ(ZIREV_GetLastError(), ZIREV_ERR_FILE);
}

TEST_F(Files, DumpWritesTheElementAsADocument) {
    const int32_t doc = Create();
    const int32_t result = ZIREV_AddChildElement(ZIREV_GetRootElement(doc), "result");
    ZIREV_SetString(ZIREV_AddChildElement(result, "message"), "text", "ok");
    ASSERT_EQ(ZIREV_DumpElementToXml(result, PathOf("dump.xml").c_str()), 1);
    EXPECT_EQ(ReadBytes(PathOf("dump.xml")), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                             "<result>\n"
                                             "  <message text=\"ok\" />\n"
                                             "</result>\n");
}

TEST_F(Files, FingerPrintFollowsTheContent) {
    const int32_t a = Load("<position x=\"1\"/>", "a.xml");
    const int32_t b = Load("<position x=\"1\"/>", "b.xml");
    char fa[ZIREV_FINGERPRINT_LENGTH + 1], fb[ZIREV_FINGERPRINT_LENGTH + 1];
    EXPECT_EQ(ZIREV_GetFingerPrint(a, fa), ZIREV_FINGERPRINT_LENGTH);
    ZIREV_GetFingerPrint(b, fb);
    EXPECT_STREQ(fa, fb);
    ZIREV_SetInt(ZIREV_GetRootElement(b), "x", 2);
    ZIREV_GetFingerPrint(b, fb);
    EXPECT_STRNE(fa, fb);
    EXPECT_EQ(ZIREV_GetFingerPrint(0, fb), 0);
    EXPECT_STREQ(fb, "");
}

TEST_F(Files, CreatedDocumentsStartWithARoot) {
    const int32_t doc = Create("fresh.xml");
    char name[16];
    ZIREV_GetElementNameP(ZIREV_GetRootElement(doc), name);
    EXPECT_STREQ(name, "position");
    EXPECT_FALSE(std::filesystem::exists(PathOf("fresh.xml"))); // nothing on disk before the first save
    EXPECT_EQ(ZIREV_CreateDoc(nullptr), 0);
    EXPECT_EQ(ZIREV_GetLastError(), ZIREV_ERR_ARGUMENT);
}

} // namespace
