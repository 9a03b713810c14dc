/*
 * Gives each test its own temporary folder and tracks the documents opened in it. Load, Create and
 * Reload record every handle they obtain in m_docs; the destructor closes these first and then
 * removes the folder. The checks in SaveBytes and Reload do not stop the test, they only mark it
 * as failed.
 */
#include "tests/platform/zirev/ZirevFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

ZirevFixture::ZirevFixture() {
    const char *tmp = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp. mkdtemp overwrites the six X in place, so the
    // string must be writable and afterwards holds the real path.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/zirev_test.XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    m_folder = pattern;
}

ZirevFixture::~ZirevFixture() {
    for (int32_t d : m_docs)
        ZIREV_CloseDoc(d);
    std::error_code ec;
    // With the error code, a folder that cannot be removed does not throw out of the destructor.
    std::filesystem::remove_all(m_folder, ec);
}

void ZirevFixture::WriteBytes(const std::string &path, const std::string &bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string ZirevFixture::ReadBytes(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

int32_t ZirevFixture::Load(const std::string &xml, const std::string &name) {
    WriteBytes(PathOf(name), xml);
    const int32_t doc = ZIREV_OpenDoc(PathOf(name).c_str());
    if (doc > 0)
        m_docs.push_back(doc);
    return doc;
}

int32_t ZirevFixture::Create(const std::string &name) {
    const int32_t doc = ZIREV_CreateDoc(PathOf(name).c_str());
    if (doc > 0)
        m_docs.push_back(doc);
    return doc;
}

std::string ZirevFixture::SaveBytes(int32_t doc) {
    EXPECT_EQ(ZIREV_SaveDoc(doc), 1) << ZIREV_GetLastErrorString();
    return ReadBytes(ZIREV_GetCompleteFileName(doc));
}

int32_t ZirevFixture::Reload(int32_t doc, const std::string &name) {
    EXPECT_EQ(ZIREV_SaveDocAs(doc, PathOf(name).c_str()), 1) << ZIREV_GetLastErrorString();
    const int32_t again = ZIREV_OpenDoc(PathOf(name).c_str());
    EXPECT_GT(again, 0) << ZIREV_GetLastErrorString();
    if (again > 0)
        m_docs.push_back(again);
    return again;
}
