#include "platform/FileReplace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
    EXPECT_EQ(plat::ReplaceFileWhole(file.string(), pieces, true), "");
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
    EXPECT_NE(plat::ReplaceFileWhole(target.string(), pieces, true), "");
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

} // namespace
