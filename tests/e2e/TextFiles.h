// Files and texts of the end-to-end tests.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace e2e_text {

// The file's bytes, empty when it cannot be read.
inline std::string Read(const std::filesystem::path &file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// UTF-8 text whatever the execution character set of the test.
inline std::string U8(const char8_t *text) {
    return reinterpret_cast<const char *>(text);
}

} // namespace e2e_text
