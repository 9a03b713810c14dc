#include "brix/base/Arbeitsdateien.h"

#include "platform/Files.h"

#include <filesystem>
#include <system_error>

void LoescheArbeitsdateien(const std::string &fileDpf) {
    // The ".sus" file lies beside the user's document: only a plain file of that name is ours to remove, never a
    // folder or a link.
    if (!fileDpf.empty()) {
        const std::string sus = fileDpf + ".sus";
        std::error_code ec;
        if (std::filesystem::is_regular_file(std::filesystem::symlink_status(plat::NativePath(sus), ec)))
            plat::DeleteFile(sus);
    }
    for (const char *name : {"x.z", ".emf", "querschnitt.emf"})
        plat::DeleteFile(name);
}
