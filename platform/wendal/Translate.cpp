// The exported translation calls: find the dictionary file of a name in the language folder (without case), read
// it once, answer from it.
#include "platform/wendal/wendal.h"

#include "platform/Cp1252.h"
#include "platform/wendal/Dictionary.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <dirent.h>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace {

std::mutex g_lock;
std::string g_folder; // set by LOC_SetDirectory; empty: KEST_LOC_DIR
bool g_listed = false;
std::map<std::string, std::string> g_files;                                // lower-case stem -> path
std::map<std::string, std::unique_ptr<wendal::Dictionary>> g_dictionaries; // lower-case stem -> contents

// Keys handed back unchanged live here, in turn; callers copy a translation at once. A process-wide ring (not
// thread_local): this library is loaded with the module, and dynamic TLS in it upsets the leak checker at exit.
std::array<std::string, 16> g_unchanged;
size_t g_nextUnchanged = 0;

const char *KeepUnchanged(const char *key) {
    std::string &slot = g_unchanged[g_nextUnchanged];
    g_nextUnchanged = (g_nextUnchanged + 1) % g_unchanged.size();
    slot = key ? key : "";
    return slot.c_str();
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::string Folder() {
    if (!g_folder.empty())
        return g_folder;
    const char *env = std::getenv("KEST_LOC_DIR");
    return env ? plat::Utf8ToCp1252Lossy(env) : std::string();
}

// Lists the folder once: every file "<name>.txt" serves the dictionary <name>, compared without case.
void ListFolder() {
    if (g_listed)
        return;
    g_listed = true;
    std::string folder = Folder();
    if (folder.empty())
        return;
    if (folder.back() != '/')
        folder += '/';
    DIR *dir = ::opendir(plat::Cp1252ToUtf8(folder).c_str());
    if (!dir)
        return;
    while (const dirent *e = ::readdir(dir)) {
        const std::string name = plat::Utf8ToCp1252Lossy(e->d_name);
        if (name.size() > 4 && Lower(name.substr(name.size() - 4)) == ".txt")
            g_files.emplace(Lower(name.substr(0, name.size() - 4)), folder + name);
    }
    ::closedir(dir);
}

const wendal::Dictionary *DictionaryOf(const std::string &file) {
    ListFolder();
    std::string stem = Lower(file);
    if (stem.size() > 4 && stem.compare(stem.size() - 4, 4, ".txt") == 0)
        stem.resize(stem.size() - 4);
    auto it = g_dictionaries.find(stem);
    if (it == g_dictionaries.end()) {
        const auto f = g_files.find(stem);
        auto dict =
            f == g_files.end() ? nullptr : std::make_unique<wendal::Dictionary>(wendal::Dictionary::Load(f->second));
        it = g_dictionaries.emplace(stem, std::move(dict)).first;
    }
    return it->second.get();
}

} // namespace

extern "C" {

const char *LOC_Translate(const char *section, const char *file, const char *kind, const char *key) {
    (void)kind; // every dictionary serves every kind of output
    std::lock_guard lock(g_lock);
    if (key && *key && file && *file)
        if (const wendal::Dictionary *d = DictionaryOf(file))
            if (const std::string *t = d->Find(section ? section : "", key))
                return t->c_str();
    return KeepUnchanged(key);
}

void LOC_SetDirectory(const char *folder) {
    std::lock_guard lock(g_lock);
    g_folder = folder ? folder : "";
    g_listed = false;
    g_files.clear();
    g_dictionaries.clear();
}

} // extern "C"
