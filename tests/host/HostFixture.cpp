/*
 * Gives each test its own folder tree, made in the constructor and removed in the destructor, and
 * runs kest inside it. A test writes a document into docs, runs kest with tmp as its TMPDIR and
 * its output captured in scratch, then reads the files and folder listings back.
 */
#include "tests/host/HostFixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

HostFixture::HostFixture() {
    // An empty TMPDIR counts as unset; otherwise the folder would be made directly below the root.
    const char *base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/kest_test.XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    root = pattern;
    docs = root + "/docs";
    tmp = root + "/tmp";
    scratch = root + "/scratch";
    for (const auto &f : {docs, tmp, scratch})
        std::filesystem::create_directory(f);
}

HostFixture::~HostFixture() {
    // With an error code a failed removal is ignored; an exception leaving the destructor would
    // end the whole test program.
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

void HostFixture::WriteBytes(const std::string &path, const std::string &bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string HostFixture::ReadBytes(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> HostFixture::Entries(const std::string &folder) {
    std::vector<std::string> names;
    for (const auto &e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    // The directory iterator promises no order, and tests compare the list as it stands.
    std::sort(names.begin(), names.end());
    return names;
}

std::string HostFixture::WriteDocument(const std::string &testAttributes, const std::string &name) {
    const std::string path = docs + "/" + name;
    WriteBytes(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<position>\n  <input />\n  <test " + testAttributes +
                         " />\n</position>\n");
    return path;
}

KestOutcome HostFixture::Kest(std::vector<std::string> args, KestLaunch launch) {
    launch.args = std::move(args);
    // emplace keeps an entry that is already there, so a test can pass its own module folder or
    // TMPDIR in launch.env.
    launch.env.emplace("KEST_MODULE_DIR", KEST_TEST_MODULE_DIR);
    launch.env.emplace("TMPDIR", tmp);
    return RunKestProgram(launch, scratch);
}
