/*
 * Looks up one ini value per call: the name is resolved to a path, the file is read whole and
 * scanned line by line, and the first match is returned. No file content is kept between calls, so
 * an edited file counts at the next request. The buffer and integer forms both go through the
 * string form and so share its matching and its trimmed default.
 */
#include "platform/Profile.h"

#include "platform/Cp1252.h"
#include "platform/Files.h"
#include "platform/Module.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <strings.h>

namespace plat {

namespace {

std::string Trim(const std::string &s) {
    size_t a = 0;
    size_t b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r' || s[a] == '\n'))
        ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r' || s[b - 1] == '\n'))
        --b;
    return s.substr(a, b - a);
}

bool EqualNoCase(const std::string &a, const std::string &b) {
    return a.size() == b.size() && strcasecmp(a.c_str(), b.c_str()) == 0;
}

// folder + name, or the entry of folder whose name matches without case when the exact one is absent.
std::string FindInFolder(const std::string &folder, const std::string &name) {
    const std::string exact = folder + name;
    if (FileExists(exact))
        return exact;
    // The folder is converted to UTF-8 to open it, and each entry back to Windows-1252 to compare
    // it. If several entries differ only in case, the first one the system lists wins.
    if (DIR *dir = ::opendir(Cp1252ToUtf8(folder).c_str())) {
        std::string found;
        while (const dirent *e = ::readdir(dir)) {
            const std::string entry = Utf8ToCp1252Lossy(e->d_name);
            if (EqualNoCase(entry, name)) {
                found = folder + entry;
                break;
            }
        }
        ::closedir(dir);
        if (!found.empty())
            return found;
    }
    // Nothing matched: the exact path is still returned, opening it then fails and the caller's
    // default applies.
    return exact;
}

// An empty optional means that the file, section or key is missing; a key with nothing after '='
// gives an empty string instead.
std::optional<std::string> LookUp(const std::string &section, const std::string &key, const std::string &file) {
    std::ifstream in(NativePath(ProfilePath(file)), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    std::string bytes = ss.str();
    // A byte-order mark (editors write one) would hide a section on the first line.
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        bytes.erase(0, 3);
    const std::string text = Utf8ToCp1252Lossy(bytes);
    const std::string wantSection = Trim(section);
    const std::string wantKey = Trim(key);
    bool inSection = false;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const std::string t = Trim(line);
        if (t.empty() || t[0] == ';')
            continue;
        if (t[0] == '[') {
            const size_t close = t.find(']');
            // "[ Main ]" has its bracket at 7, so six characters are taken and trimmed to "Main".
            // A header without ']' ends the current section, and its keys are skipped.
            inSection = close != std::string::npos && EqualNoCase(Trim(t.substr(1, close - 1)), wantSection);
            continue;
        }
        if (!inSection)
            continue;
        // The first '=' parts key and value, so "a=b=c" has the value "b=c".
        const size_t eq = t.find('=');
        if (eq == std::string::npos || !EqualNoCase(Trim(t.substr(0, eq)), wantKey))
            continue;
        // The rest of the line is the value, including a ';' in it. Trimming comes before the
        // quotes are removed, so blanks inside the quotes survive.
        std::string value = Trim(t.substr(eq + 1));
        if (value.size() >= 2 &&
            ((value.front() == '"' && value.back() == '"') || (value.front() == '\'' && value.back() == '\'')))
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return std::nullopt;
}

} // namespace

std::string ProfilePath(const std::string &fileName) {
    // A name with a folder is taken as it is, without the search that ignores case.
    if (fileName.find(kPathSeparator) != std::string::npos)
        return fileName;
    std::string folder;
    // A variable set to an empty text counts as not set.
    if (const char *dir = std::getenv("KEST_INI_DIR"); dir && *dir)
        folder = Utf8ToCp1252Lossy(dir);
    else
        folder = GetModuleFolder(reinterpret_cast<const void *>(&ProfilePath));
    // Without a folder the bare name is left to the current directory; this test also keeps back()
    // below from an empty string.
    if (folder.empty())
        return fileName;
    if (folder.back() != kPathSeparator)
        folder += kPathSeparator;
    return FindInFolder(folder, fileName);
}

std::string GetPrivateProfileString(const std::string &section, const std::string &key, const std::string &defaultValue,
                                    const std::string &fileName) {
    if (auto v = LookUp(section, key, fileName))
        return *v;
    // The default loses its trailing blanks, as the profile functions do.
    std::string d = defaultValue;
    while (!d.empty() && d.back() == ' ')
        d.pop_back();
    return d;
}

int GetPrivateProfileString(const std::string &section, const std::string &key, const std::string &defaultValue,
                            char *buffer, int capacity, const std::string &fileName) {
    if (!buffer || capacity < 1)
        return 0;
    const std::string v = GetPrivateProfileString(section, key, defaultValue, fileName);
    // One byte is kept for the NUL: capacity 4 takes three characters, capacity 1 none.
    const size_t n = std::min(v.size(), static_cast<size_t>(capacity) - 1);
    std::memcpy(buffer, v.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

int GetPrivateProfileInt(const std::string &section, const std::string &key, int defaultValue,
                         const std::string &fileName) {
    // The empty default makes a missing key and an empty value look alike; both give defaultValue.
    const std::string v = GetPrivateProfileString(section, key, "", fileName);
    if (v.empty())
        return defaultValue;
    char *end = nullptr;
    const long n = std::strtol(v.c_str(), &end, 10);
    if (end == v.c_str())
        return defaultValue;
    // "12 mm" gives 12. A number too large for the type is cut to its nearest limit instead of
    // wrapping.
    return static_cast<int>(std::clamp<long>(n, INT32_MIN, INT32_MAX));
}

} // namespace plat
