/*
 * Deleting, testing and opening a file each pass their Windows-1252 name through NativePath, which
 * yields the UTF-8 path or the null device for the C library call.
 */
#include "platform/Files.h"

#include "platform/Cp1252.h"

#include <cerrno>
#include <cstdlib>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

std::string GetTempPath() {
    const char *dir = std::getenv("TMPDIR");
    // Converted because callers append Windows-1252 names; NativePath later turns the whole path
    // back to UTF-8.
    std::string path = (dir && *dir) ? Utf8ToCp1252Lossy(dir) : std::string("/tmp");
    if (path.back() != kPathSeparator)
        path += kPathSeparator;
    return path;
}

std::string TempPath(const std::string &name) {
    return GetTempPath() + name;
}

const char *NullDevice() {
    return "/dev/null";
}

std::string NativePath(const std::string &name) {
    // Compares the whole name: "nul" matches, "NUL.txt" stays an ordinary file.
    if (strcasecmp(name.c_str(), "NUL") == 0)
        return NullDevice();
    return Cp1252ToUtf8(name);
}

bool DeleteFile(const std::string &name) {
    if (name.empty())
        return true;
    const std::string path = NativePath(name);
    // Without this, a sufficiently privileged process would unlink /dev/null itself.
    if (path == NullDevice())
        return true;
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool FileExists(const std::string &name) {
    struct stat st {};
    // stat follows links: a folder counts as existing, a dangling link does not.
    return !name.empty() && ::stat(NativePath(name).c_str(), &st) == 0;
}

FILE *OpenFile(const std::string &name, const char *mode) {
    if (name.empty() || !mode)
        return nullptr;
    return std::fopen(NativePath(name).c_str(), mode);
}

} // namespace plat
