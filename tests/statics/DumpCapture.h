#pragma once
// Runs a dump into a temporary file and returns what it wrote.
#include <cstdio>
#include <string>

template <typename F> std::string CaptureDump(F &&dump) {
    std::FILE *file = std::tmpfile();
    if (!file)
        return "<no temporary file>";
    dump(file);
    std::string text;
    std::rewind(file);
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, n);
    std::fclose(file);
    return text;
}
