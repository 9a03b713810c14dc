#include "host/RunFiles.h"

#include "host/KestError.h"
#include "platform/FileReplace.h"

#include <filesystem>
#include <sys/stat.h>

namespace kest {
namespace {

namespace fs = std::filesystem;

// Two names of one file: the same final target, or the same file reached by a hard link.
bool SameFile(const std::string &a, const std::string &b) {
    const std::string ta = plat::FinalTarget(a);
    const std::string tb = plat::FinalTarget(b);
    if (ta == tb)
        return true;
    struct stat sa {
    }, sb{};
    return ::stat(ta.c_str(), &sa) == 0 && ::stat(tb.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

void RefuseClash(const std::string &file, const char *role, const std::string &document, const std::string &output) {
    const auto clash = [&](const std::string &user, const char *what) {
        throw KestError(kExitHostError, std::string("the ") + role + " " + file + " would replace " + what + " " +
                                            user + "; nothing was written (give the document another name)");
    };
    if (SameFile(file, document))
        clash(document, "the document");
    if (!output.empty() && SameFile(file, output))
        clash(output, "the output");
}

} // namespace

void CheckRunFiles(ModuleKind module, const std::string &document, const std::string &output) {
    // The report is named after the document, whatever -o says (the environment's "File/dpf" + ".rtf").
    const std::string position = fs::path(document).replace_extension().string();
    RefuseClash(position + ".rtf", "report", document, output);
    // Brix removes "<File/dpf>.sus" after its run, a work file of the position's name.
    if (module == ModuleKind::Brix)
        RefuseClash(position + ".sus", "work file", document, output);
    // A report that cannot be written is known now, before the run has saved anything; nothing opens it here, so a
    // named pipe of that name cannot hold the run up.
    const std::string report = plat::FinalTarget(position + ".rtf");
    std::string refusal = plat::ReplaceRefusal(report, true);
    if (refusal.empty())
        refusal = plat::CreationRefusal(report);
    if (!refusal.empty())
        throw KestError(kExitHostError,
                        "cannot write the report " + position + ".rtf: " + refusal + "; nothing was written");

    const std::string saveTo = output.empty() ? document : output;
    const std::string target = plat::FinalTarget(saveTo);
    refusal = plat::ReplaceRefusal(target, false);
    if (refusal.empty())
        refusal = plat::CreationRefusal(target);
    if (!refusal.empty())
        throw KestError(kExitHostError, "cannot save the document to " + saveTo + ": " + refusal);
}

} // namespace kest
