/*
 * Sets up and tears down the surroundings of a test run. A Workspace creates a temporary folder,
 * makes it the current one and routes message boxes and status lines into two static lists that
 * tests read afterwards. Documents are written into the current folder and loaded from there, so
 * the Workspace has to exist first. StartedRun joins both, resets the global blocks and starts a
 * run; at the end it closes the work files before the document and the folder go. Current folder,
 * environment and callbacks belong to the whole process, so two Workspaces alive at once would
 * disturb each other.
 */
#include "QuarnTestSupport.h"

#include "platform/Cp1252.h"
#include "platform/Sleep.h"
#include "platform/ruvavevu/ruvavevu_host.h"
#include "platform/zirev/zirev.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/FileUnits.h"
#include "quarn/base/HostEnvironment.h"
#include "quarn/base/RunFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace quarntest {
namespace {

// Answers 1 at once instead of waiting for a user. The lists are reached through static accessors,
// as the context pointer is registered as null.
int RecordBox(void *, const char *text, const char *, unsigned flags) {
    Workspace::Boxes().push_back({text ? text : "", flags});
    return 1;
}

void RecordStatus(void *, int, const char *text, int) {
    Workspace::StatusLines().push_back(text ? text : "");
}

} // namespace

Workspace::Workspace() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quarntest-XXXXXX").string();
    // mkdtemp replaces the six X in the buffer itself. A failure throws before the current folder
    // or the environment has changed, which matters because the destructor does not run then.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("no temporary folder");
    m_folder = pattern;
    std::filesystem::create_directory(Temp());
    m_before = std::filesystem::current_path();
    std::filesystem::current_path(m_folder);
    ::setenv("TMPDIR", Temp().c_str(), 1);
    ::unsetenv("KESTUSER");
    ::unsetenv("QUARN_TEST_FAULT");
    plat::SetSleepEnabled(false);
    Boxes().clear();
    StatusLines().clear();
    RUV_HostSetMessageBoxCallback(RecordBox, nullptr);
    RUV_HostSetStatusCallback(RecordStatus, nullptr);
    RUV_HostClearEnv();
}

Workspace::~Workspace() {
    RUV_HostSetMessageBoxCallback(nullptr, nullptr);
    RUV_HostSetStatusCallback(nullptr, nullptr);
    RUV_HostClearEnv();
    ::unsetenv("KESTUSER");
    ::unsetenv("QUARN_TEST_FAULT");
    // The error code keeps the destructor from throwing. The old current folder comes back first,
    // and owner rights are added again because a test that took them away would block the removal.
    std::error_code ec;
    std::filesystem::current_path(m_before, ec);
    std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::permissions(Temp(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(m_folder, ec);
    ::unsetenv("TMPDIR");
}

std::vector<Box> &Workspace::Boxes() {
    static std::vector<Box> boxes;
    return boxes;
}

std::vector<std::string> &Workspace::StatusLines() {
    static std::vector<std::string> lines;
    return lines;
}

void Workspace::Developer(bool on) {
    if (on)
        ::setenv("KESTUSER", "zavez1", 1);
    else
        ::unsetenv("KESTUSER");
}

Document::Document(const std::string &xml, const std::string &name) {
    {
        // The inner block closes the stream, so the text is in the file before the library opens
        // it.
        std::ofstream out(name, std::ios::binary);
        out << xml;
    }
    m_handle = ZIREV_OpenDoc(name.c_str());
    // Records a failure without leaving the constructor; the handle stays zero or negative, and
    // the destructor then skips the close.
    if (m_handle <= 0)
        ADD_FAILURE() << "document does not load: " << ZIREV_GetLastErrorString();
}

Document::~Document() {
    if (m_handle > 0)
        ZIREV_CloseDoc(m_handle);
}

int Document::Count(const std::string &name) const {
    int n = 0;
    const int root = ZIREV_GetRootElement(m_handle);
    for (int c = ZIREV_FindFirstChild(root, name.c_str()); c > 0; c = ZIREV_FindNextChild(c, name.c_str()))
        ++n;
    return n;
}

// The class declares ws before doc, so the private folder is already current when pos.xml is
// written.
StartedRun::StartedRun(int mode) : doc(Position(), "pos.xml") {
    quarn::ResetAllBlocks();
    quarn::blk::KESTMODUL.MODULNAME = "QuarnDINr";
    EXPECT_EQ(quarn::MKEST_INIT(doc.Handle(), mode, quarn::kModuleInstance), 1);
}

StartedRun::~StartedRun() {
    quarn::CloseAllUnits();
    quarn::EndRunTempFolder(false);
}

std::string Position(const std::string &input, const std::string &rootAttributes, const std::string &rootChildren) {
    // The pieces go in as raw XML, so callers have to escape special characters themselves.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<position" +
           (rootAttributes.empty() ? std::string() : " " + rootAttributes) + ">\n" + rootChildren + "<input>\n" +
           input + "</input>\n</position>\n";
}

std::string ReadFile(const std::filesystem::path &file) {
    // A missing file yields an empty string, not an error.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> FilesBelow(const std::filesystem::path &folder) {
    std::vector<std::string> files;
    std::error_code ec;
    // A missing folder or an error while walking ends the loop with what was found so far.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file())
            files.push_back(std::filesystem::relative(it->path(), folder).string());
    std::sort(files.begin(), files.end());
    return files;
}

std::string Utf8(const std::string &cp1252) {
    return plat::Cp1252ToUtf8(cp1252);
}

} // namespace quarntest
