/*
 * Creates the work folder on first request, remembers its name in a function-local static and
 * returns the same one until the run's end forgets it.
 */
#include "quarn/base/RunFolder.h"

#include "platform/Cp1252.h"
#include "platform/Files.h"
#include "quarn/base/Messages.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace quarn {
namespace {

std::string &Folder() {
    static std::string folder;
    return folder;
}

} // namespace

std::string RunTempFolder() {
    if (Folder().empty()) {
        std::string pattern = plat::Cp1252ToUtf8(plat::GetTempPath()) + "quarn-XXXXXX";
        // mkdtemp replaces the X's inside pattern itself, so pattern holds the real folder name
        // afterwards.
        if (!::mkdtemp(pattern.data())) {
            StopOnWorkFileFault("Ordner " + plat::GetTempPath(), errno);
        }
        Folder() = plat::Utf8ToCp1252Lossy(pattern) + plat::kPathSeparator;
    }
    return Folder();
}

void EndRunTempFolder(bool keep) {
    if (Folder().empty())
        return;
    if (!keep) {
        std::error_code ec;
        std::filesystem::remove_all(plat::Cp1252ToUtf8(Folder()), ec);
    }
    Folder().clear();
}

} // namespace quarn
