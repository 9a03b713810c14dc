#pragma once
// A private folder per test with a document folder, a folder for temporary files and a scratch folder.
#include "tests/host/KestProgram.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class HostFixture : public ::testing::Test {
protected:
    HostFixture();
    ~HostFixture() override;

    static void WriteBytes(const std::string &path, const std::string &bytes);
    static std::string ReadBytes(const std::string &path);
    // Names in a folder.
    static std::vector<std::string> Entries(const std::string &folder);

    // Writes a document whose element "test" carries the given XML attributes text, e.g. "status=\"x\"".
    std::string WriteDocument(const std::string &testAttributes, const std::string &name = "pos.xml");
    // Runs kest with the stand-in modules and TMPDIR set to tmp.
    KestOutcome Kest(std::vector<std::string> args, KestLaunch launch = {});

    std::string root;
    std::string docs;    // where documents lie
    std::string tmp;     // TMPDIR of the runs
    std::string scratch; // the program's output
};
