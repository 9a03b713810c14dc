/*
 * Each call goes down a short chain: the blank-padded name is trimmed, the flag is reduced to 1 or
 * 0, and dll_call_function loads the library, looks up the function and calls it. Handles sit in a
 * static map that has no lock and is never emptied, so a library is loaded once per full path. A
 * failure at any of the three steps leaves as a C1Exception with a German message.
 */
#include "quarn/design/DialogLibrary.h"

#include "platform/DynamicLoading.h"
#include "platform/Format.h"
#include "platform/Module.h"
#include "statics/C1Exception.h"

#include <cstdint>
#include <map>

namespace quarn {

namespace {

std::string TrimTrailingBlanks(std::string_view text) {
    const size_t end = text.find_last_not_of(' ');
    return std::string(end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1));
}

// Only the module's own folder is searched: a library of that name elsewhere on the search path never runs.
void *LoadFromOwnFolder(const std::string &library) {
    // Keyed by full path, so a changed folder loads its own copy. A failed load is not stored and
    // is tried again on the next call.
    static std::map<std::string, void *> loaded;
    const std::string folder = DialogLibraryFolder().empty()
                                   ? plat::GetModuleFolder(reinterpret_cast<const void *>(&DialogLibraryFolder))
                                   : DialogLibraryFolder();
    if (folder.empty())
        return nullptr;
    // Plain concatenation: the folder must already end in its separator.
    const std::string file = folder + plat::SharedObjectName(library);
    auto it = loaded.find(file);
    if (it == loaded.end()) {
        void *handle = plat::LoadLibrary(file);
        if (!handle)
            return nullptr;
        it = loaded.emplace(file, handle).first;
    }
    return it->second;
}

std::string Message(const char *form, const std::string &a, const std::string &b = {}) {
    return b.empty() ? plat::Format(form, {a}) : plat::Format(form, {a, b});
}

} // namespace

std::string &DialogLibraryFolder() {
    static std::string folder;
    return folder;
}

void dll_call_function(const std::string &library, const std::string &function, int a, int b) {
    void *handle = LoadFromOwnFolder(library);
    // Without a handle the symbol is null too, so both messages below are built and the library
    // one replaces the function one.
    void *symbol = handle ? plat::GetProcAddress(handle, function.c_str()) : nullptr;
    std::string message;
    if (!symbol)
        message = Message("Die Funktion '%s' in der dll '%s' wurde nicht gefunden!", function, library);
    if (!handle)
        message = Message("Die dll '%s' wurde nicht gefunden!", library);
    if (!message.empty())
        throw C1Exception(message);
    using DialogFunction = int32_t (*)(int32_t, uint8_t);
    try {
        // Only the low byte of b arrives: 257 is passed as 1, 256 as 0.
        reinterpret_cast<DialogFunction>(symbol)(a, static_cast<uint8_t>(b & 0xff));
    } catch (...) {
        throw C1Exception(Message("Die Funktion %s in der dll %s wird nicht korrekt ausgeführt", function, library));
    }
}

int call_rf_create_rtf(const std::string &library, int element, int flag) {
    dll_call_function(library, "RF_CreateRTF", element, flag != 0 ? 1 : 0);
    return 0;
}

int RF_CREATERTFF(std::string_view library, int element, int flag) {
    call_rf_create_rtf(TrimTrailingBlanks(library), element, flag);
    return 0;
}

} // namespace quarn
