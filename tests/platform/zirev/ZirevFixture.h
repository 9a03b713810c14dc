#pragma once
// Shared set-up of the document-store tests: a private folder, documents written from text, closed at the end.
#include "platform/zirev/zirev.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class ZirevFixture : public ::testing::Test {
protected:
    ZirevFixture();
    ~ZirevFixture() override;

    // Path of a file in the private folder.
    std::string PathOf(const std::string &name) const { return m_folder + "/" + name; }
    static void WriteBytes(const std::string &path, const std::string &bytes);
    static std::string ReadBytes(const std::string &path);

    // Writes the text as a file and opens it; 0 when the load fails.
    int32_t Load(const std::string &xml, const std::string &name = "doc.xml");
    // A new document, closed at the end of the test.
    int32_t Create(const std::string &name = "new.xml");
    // Saves the document and returns the bytes of its file.
    std::string SaveBytes(int32_t doc);
    // Saves under another name, opens that file and returns the new handle.
    int32_t Reload(int32_t doc, const std::string &name = "reloaded.xml");

    std::string m_folder;

private:
    std::vector<int32_t> m_docs;
};
