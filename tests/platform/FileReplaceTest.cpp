#include "platform/FileReplace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class FileReplaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kest-replace-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    static std::string Read(const fs::path &p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir;
};

TEST_F(FileReplaceTest, PiecesAreWrittenInOrderOverTheOldFileWhichKeepsItsPermissions) {
    const fs::path file = dir / "bericht.rtf";
    std::ofstream(file) << "alter Inhalt, länger als der neue";
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    const std::string_view pieces[] = {"{\\rtf1", "", " Text", "}\n"};
    EXPECT_EQ(plat::ReplaceFileWhole(file.string(), pieces), "");
    EXPECT_EQ(Read(file), "{\\rtf1 Text}\n");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // Nothing but the file is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(FileReplaceTest, AFolderInPlaceOfTheFileIsRefusedAndStays) {
    const fs::path target = dir / "ordner";
    fs::create_directory(target);
    const std::string_view pieces[] = {"a", "b"};
    EXPECT_NE(plat::ReplaceFileWhole(target.string(), pieces), "");
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// A file without write permission is never replaced, for root neither: refused when it is staged, and when it was
// made read-only after that, refused when it is put in place. It keeps its bytes and mode; no temporary is left.
TEST_F(FileReplaceTest, AReadOnlyFileIsNeverReplaced) {
    const fs::path file = dir / "alt.xml";
    const std::string_view bytes = "neu";
    for (const bool atCommit : {false, true}) {
        for (const bool restorably : {false, true}) {
            SCOPED_TRACE(std::string(atCommit ? "made read-only after staging" : "read-only") +
                         (restorably ? ", restorably" : ""));
            std::ofstream(file) << "alt";
            plat::StagedFile staged;
            if (!atCommit) {
                ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
            }
            const std::string stagedWhy = staged.Stage(file.string(), std::span(&bytes, 1));
            if (atCommit) {
                ASSERT_EQ(stagedWhy, "");
                ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
                const std::string why = restorably ? staged.CommitRestorably() : staged.Commit();
                EXPECT_EQ(why, "cannot write the file: Permission denied");
                EXPECT_EQ(staged.Drop(), "");
            } else {
                EXPECT_EQ(stagedWhy, "cannot write the file: Permission denied");
            }
            EXPECT_EQ(Read(file), "alt");
            struct stat st {};
            ASSERT_EQ(::stat(file.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 0444u);
            EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
            fs::remove(file);
        }
    }
    // The one-step replacement refuses it the same way.
    std::ofstream(file) << "alt";
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    EXPECT_EQ(plat::ReplaceFileWhole(file.string(), bytes), "cannot write the file: Permission denied");
    EXPECT_EQ(Read(file), "alt");
}

} // namespace

namespace {

// A file put in place restorably can be put back: the old file returns, or the new one goes where there was none;
// nothing else is left in the folder either way, and a commit that is kept leaves only the new file.
TEST_F(FileReplaceTest, ARestorableCommitPutsTheOldFileBackOrKeepsTheNewOne) {
    struct Case {
        const char *name;
        bool oldFile;
        bool restore;
        const char *expected; // the target's bytes at the end; null: no file
    };
    const Case cases[] = {{"restored", true, true, "alt"},
                          {"new file removed", false, true, nullptr},
                          {"kept", true, false, "neu"},
                          {"new file kept", false, false, "neu"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir / "pos.rtf";
        if (c.oldFile)
            std::ofstream(file) << "alt";
        {
            plat::StagedFile staged;
            const std::string_view bytes = "neu";
            ASSERT_EQ(staged.Stage(file.string(), std::span(&bytes, 1)), "");
            ASSERT_EQ(staged.CommitRestorably(), "");
            EXPECT_EQ(Read(file), "neu");
            if (c.restore) {
                EXPECT_EQ(staged.Restore(), "");
            }
        }
        EXPECT_EQ(fs::exists(file), c.expected != nullptr);
        if (c.expected) {
            EXPECT_EQ(Read(file), c.expected);
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), c.expected ? 1 : 0);
        fs::remove(file);
    }
}

// The temporary's name carries the writer's process id; a name of 255 bytes still leaves room for it.
TEST_F(FileReplaceTest, TemporariesCarryTheProcessIdAndFitInAFileName) {
    const std::string pid = std::to_string(::getpid());
    EXPECT_EQ(plat::TemporaryPattern((dir / "pos.xml").string()), (dir / (".pos.xml." + pid + ".XXXXXX")).string());
    const std::string longName = std::string(251, 'p') + ".xml";
    const std::string pattern = fs::path(plat::TemporaryPattern((dir / longName).string())).filename().string();
    EXPECT_LE(pattern.size(), 255u);
    EXPECT_EQ(pattern, "." + std::string(236, 'p') + "." + pid + ".XXXXXX");
}

} // namespace
