/*
 * Works out from the document and output names which files a run will write, and refuses the run
 * when one would land on the user's own file or cannot be written. CheckRunFiles only tests and
 * throws, while RemoveLeftTemporaries deletes and reports. Both derive the report's name from the
 * save target, so they mean the same file.
 */
#include "host/RunFiles.h"

#include "host/KestError.h"
#include "platform/FileReplace.h"

#include <algorithm>
#include <filesystem>
#include <vector>
#include <sys/stat.h>

namespace kest {
namespace {

namespace fs = std::filesystem;

void RefuseClash(const std::string &file, const char *role, const std::string &document, const std::string &output) {
    const auto clash = [&](const std::string &user, const char *what) {
        throw KestError(kExitHostError, std::string("the ") + role + " " + file + " would replace " + what + " " +
                                            user + "; nothing was written (give the document another name)");
    };
    if (plat::SameFile(file, document))
        clash(document, "the document");
    if (!output.empty() && plat::SameFile(file, output))
        clash(output, "the output");
}

// Only the last extension is swapped: "/a/beam.v2.xml" gives "/a/beam.v2.rtf", and a name without
// an extension gets ".rtf" added.
std::string ReportOf(const std::string &document) {
    return fs::path(document).replace_extension(".rtf").string();
}

} // namespace

void CheckRunFiles(ModuleKind module, const std::string &document, const std::string &output) {
    // The report is named after the file the results are saved to (the environment's "File/dpf" + ".rtf").
    const std::string saveTo = output.empty() ? document : output;
    // "/a/beam.xml" gives "/a/beam", the stem from which "/a/beam.rtf" and "/a/beam.sus" are
    // built.
    const std::string position = fs::path(saveTo).replace_extension().string();
    // A document that is itself named "beam.rtf" has its own name as report name and is stopped
    // here.
    RefuseClash(ReportOf(saveTo), "report", document, output);
    // Brix removes "<File/dpf>.sus" after its run, a work file of the position's name.
    if (module == ModuleKind::Brix)
        RefuseClash(position + ".sus", "work file", document, output);
    // A report that cannot be written is known now, before the run has saved anything; nothing opens it here, so a
    // named pipe of that name cannot hold the run up.
    const std::string report = plat::FinalTarget(position + ".rtf");
    // An empty string means no objection. The second question is asked only when the first raised
    // none, so the message carries the first reason found.
    std::string refusal = plat::ReplaceRefusal(report);
    if (refusal.empty())
        refusal = plat::CreationRefusal(report);
    if (!refusal.empty())
        throw KestError(kExitHostError,
                        "cannot write the report " + position + ".rtf: " + refusal + "; nothing was written");

    // The checks look at the file behind any links, while the message below names the path as it
    // was given.
    const std::string target = plat::FinalTarget(saveTo);
    refusal = plat::ReplaceRefusal(target);
    if (refusal.empty())
        refusal = plat::CreationRefusal(target);
    if (!refusal.empty())
        throw KestError(kExitHostError,
                        "cannot save the document to " + saveTo + ": " + refusal + "; nothing was written");
}

void RemoveLeftTemporaries(const std::string &document, const std::string &output, std::FILE *err) {
    const std::string saveTo = output.empty() ? document : output;
    // The document is looked at even when an output is given, since an earlier run may have been
    // saving in place.
    std::vector<std::string> targets = {plat::FinalTarget(document), plat::FinalTarget(ReportOf(saveTo))};
    if (!output.empty())
        targets.push_back(plat::FinalTarget(output));
    // Two names can lead to one file, for example when the output links to the document. Sorting
    // puts equal paths side by side, which unique needs, so no target is searched twice.
    std::sort(targets.begin(), targets.end());
    targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
    std::string removed;
    std::string left;
    for (const std::string &target : targets) {
        const plat::StaleTemporaries stale = plat::RemoveStaleTemporaries(target);
        for (const std::string &path : stale.removed)
            removed += (removed.empty() ? "" : ", ") + path;
        for (const std::string &path : stale.left)
            left += (left.empty() ? "" : ", ") + path;
    }
    if (removed.empty() && left.empty())
        return;
    std::string line = "kest: Hinweis: an earlier run ended before its results were in place";
    if (!removed.empty())
        line += "; its temporary files were removed: " + removed;
    if (!left.empty())
        line += "; these could not be removed: " + left;
    std::fprintf(err, "%s\n", line.c_str());
}

} // namespace kest
