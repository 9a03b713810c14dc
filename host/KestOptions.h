#pragma once
// The command line of kest:
//   kest brix DOC.xml [options]      kest quarn DOC.xml [options]
// Options: -o OUT.xml, --option N (Brix, default 1), --mode N (quarnDINr, default 1 = with report),
// --env KEY=VALUE (repeatable), --workdir DIR, --keep-workdir, --quiet, --help. Values may also follow a '='.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kest {

enum class ModuleKind { Brix, Quarn };

// Exit statuses of kest.
constexpr int kExitDone = 0;
constexpr int kExitModuleError = 1; // the module reported an error
constexpr int kExitHostError = 2;   // arguments, document, module file or save

struct KestOptions {
    ModuleKind module = ModuleKind::Brix;
    std::string document;
    std::string output; // empty: save in place
    int option = 1;
    int mode = 1;
    std::vector<std::pair<std::string, std::string>> env; // UTF-8, in command-line order
    std::string workParent;                               // empty: TMPDIR, else /tmp
    bool keepWorkFolder = false;
    bool quiet = false;
    bool help = false;
};

// The arguments after the program name. Throws KestError with kExitHostError and a message naming the problem.
KestOptions ParseKestArguments(const std::vector<std::string> &args);
std::string KestUsage();

// "Brix" or "quarnDINr", as the modules call themselves.
const char *ModuleName(ModuleKind kind);

} // namespace kest
