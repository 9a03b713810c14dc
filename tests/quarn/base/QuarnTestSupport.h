#pragma once
// What the quarnDINr tests share: a private work folder as the current folder with its own temporary folder,
// documents written from XML text, a recorder of message boxes and status lines, and the developer switch.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace quarntest {

struct Box {
    std::string text; // Windows-1252
    unsigned flags = 0;
};

// A fresh current folder with a temporary folder (TMPDIR) inside; message boxes and status lines are recorded
// while it lives; KESTUSER and QUARN_TEST_FAULT are unset, waits are off.
class Workspace {
public:
    Workspace();
    ~Workspace();
    Workspace(const Workspace &) = delete;
    Workspace &operator=(const Workspace &) = delete;

    const std::filesystem::path &Folder() const { return m_folder; }
    std::filesystem::path Temp() const { return m_folder / "tmp"; }
    static std::vector<Box> &Boxes();
    static std::vector<std::string> &StatusLines();
    // Sets or clears KESTUSER.
    static void Developer(bool on);

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_before;
};

// A document opened from UTF-8 XML text written to a file of the given name in the current folder.
class Document {
public:
    explicit Document(const std::string &xml, const std::string &name = "position.xml");
    ~Document();
    Document(const Document &) = delete;
    Document &operator=(const Document &) = delete;
    int Handle() const { return m_handle; }
    // Children of the root with that name.
    int Count(const std::string &name) const;

private:
    int m_handle = 0;
};

// A run started on the document "pos.xml": fresh blocks and the environment bound with the mode; the work files
// are closed and the run's temporary folder removed afterwards.
class StartedRun : public ::testing::Test {
protected:
    explicit StartedRun(int mode = 1);
    ~StartedRun() override;
    Workspace ws;
    Document doc;
};

// A position document: root "position" with the given attributes, the given root children, then "input".
std::string Position(const std::string &input = "", const std::string &rootAttributes = "",
                     const std::string &rootChildren = "");

std::string ReadFile(const std::filesystem::path &file);
// Files below the folder, relative names, sorted.
std::vector<std::string> FilesBelow(const std::filesystem::path &folder);
// Windows-1252 text as UTF-8, for readable comparisons.
std::string Utf8(const std::string &cp1252);

} // namespace quarntest
