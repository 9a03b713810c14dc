/*
 * Turns the facts about a run into the key and answer pairs for the module. The pairs are built in
 * UTF-8, first the fixed ones, then the user and the overrides, and one last loop converts them
 * all.
 */
#include "host/EnvironmentAnswers.h"

#include "host/KestError.h"
#include "platform/Cp1252.h"

#include <filesystem>

namespace kest {
namespace {

// what opens the error message, which quotes the text still in UTF-8.
std::string ToCp1252(const std::string &utf8, const std::string &what) {
    auto text = plat::Utf8ToCp1252(utf8);
    if (!text)
        throw KestError(kExitHostError,
                        what + " \"" + utf8 +
                            "\" holds characters that the modules cannot handle (outside Windows-1252)");
    return *text;
}

// An empty folder also gets a slash and becomes "/".
std::string WithSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

} // namespace

std::vector<std::pair<std::string, std::string>> EnvironmentAnswers(const HostFacts &facts) {
    const std::filesystem::path doc(facts.document);
    const std::string folder = doc.parent_path().string();
    // For "/a/b/c.xml": dpfe is the whole path, dpf "/a/b/c", dp "/a/b/", fe "c.xml", f "c" and
    // Projekt "/a/b" without the slash.
    std::vector<std::pair<std::string, std::string>> utf8 = {
        {"File/dpfe", facts.document},
        {"File/dpf", std::filesystem::path(doc).replace_extension().string()},
        {"File/dp", WithSlash(folder)},
        {"File/fe", doc.filename().string()},
        {"File/f", doc.stem().string()},
        {"Projekt", folder},
        {"Prog/dp", WithSlash(facts.programDir)},
        {"Common", facts.resourceDir},
        {"gets/ProgramDataDir", facts.resourceDir},
        {"gets/LanguageOutput", ""}, // empty: German output
        {"KX-Name/", ModuleName(facts.module)},
        {"KX-Version/ruvavevu", kReportLibraryVersion},
    };
    if (facts.kestUser)
        utf8.emplace_back("KestUser", *facts.kestUser);
    for (const auto &kv : facts.overrides)
        utf8.push_back(kv);

    std::vector<std::pair<std::string, std::string>> answers;
    answers.reserve(utf8.size());
    // Keys are converted too, since an override may bring one outside Windows-1252.
    for (const auto &[key, value] : utf8)
        answers.emplace_back(ToCp1252(key, "the key"), ToCp1252(value, "the answer for " + key));
    return answers;
}

} // namespace kest
