#pragma once
// The command line a module starts its report session with: the module's file name, the document's file name in
// double quotes, and options such as " /noform". It is only parsed, never run.
#include <optional>
#include <string>
#include <string_view>

namespace ruv {

struct CommandLine {
    std::string module;   // as given, without quotes
    std::string document; // as given, without the enclosing quotes
    std::string options;  // what follows the document, trimmed
    bool noForm = false;  // "/noform" among the options
};

// Empty optional for an empty command line. A document name may hold blanks and double quotes: its closing quote
// is the last one that is followed only by options (words starting with '/').
std::optional<CommandLine> ParseCommandLine(std::string_view text);

} // namespace ruv
