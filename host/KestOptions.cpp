/*
 * Turns the argument list into a KestOptions in one pass from left to right. Each argument is
 * either an option, which may take its value from behind a '=' or from the next argument, or a
 * positional one that is collected. The positional ones are judged only after the loop, so options
 * may stand before, between or behind them. Every wrong input leaves through Wrong as a KestError,
 * so a returned KestOptions has passed the checks, which are skipped in part only when help was
 * asked for.
 */
#include "host/KestOptions.h"

#include "host/KestError.h"

#include <algorithm>
#include <charconv>
#include <cctype>

namespace kest {
namespace {

[[noreturn]] void Wrong(const std::string &what) {
    throw KestError(kExitHostError, what);
}

std::string Lower(std::string s) {
    // Taken as unsigned char because std::tolower is undefined for negative values other than EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

int ParseNumber(const std::string &name, const std::string &text) {
    int value = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "12x" stops before the end and "99999999999" is out of
    // range for int, so both are refused. "-3" passes, "+3" and " 3" do not.
    if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size())
        Wrong(name + " needs a whole number, not \"" + text + "\"");
    return value;
}

} // namespace

const char *ModuleName(ModuleKind kind) {
    return kind == ModuleKind::Brix ? "Brix" : "quarnDINr";
}

std::string KestUsage() {
    return "usage: kest brix|quarn DOC.xml [options]\n"
           "  -o OUT.xml         save the document there instead of in place, its report beside it (OUT.rtf)\n"
           "  --option N         Brix's integer argument (default 1; 0 draws the system larger)\n"
           "  --mode N           quarnDINr's mode (default 1 = with report)\n"
           "  --env KEY=VALUE    add or replace an environment answer for the module\n"
           "  --workdir DIR      make the private work folder inside DIR (default: TMPDIR or /tmp)\n"
           "  --keep-workdir     keep the work folder after the run and say where it is\n"
           "  --quiet            do not print status and progress\n"
           "exit status: 0 done, 1 the module reported an error, 2 arguments, document, module or save failed\n";
}

KestOptions ParseKestArguments(const std::vector<std::string> &args) {
    KestOptions options;
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::optional<std::string> inlineValue;
        if (arg.rfind("--", 0) == 0) {
            // Cut at the first '=', so "--env=A=B" becomes the option "--env" with the value
            // "A=B".
            const size_t eq = arg.find('=');
            if (eq != std::string::npos) {
                inlineValue = arg.substr(eq + 1);
                arg.resize(eq);
            }
        }
        // Moves i past the argument it takes, so call it just once per option. The next argument
        // is taken even when it starts with '-'.
        auto value = [&]() -> std::string {
            if (inlineValue)
                return *inlineValue;
            if (i + 1 >= args.size())
                Wrong(arg + " needs a value");
            return args[++i];
        };
        auto noValue = [&] {
            if (inlineValue)
                Wrong(arg + " takes no value");
        };
        if (arg == "-h" || arg == "--help") {
            noValue();
            options.help = true;
        } else if (arg == "-o" || arg == "--output") {
            options.output = value();
            if (options.output.empty())
                Wrong(arg + " needs a file name");
        } else if (arg == "--option") {
            options.option = ParseNumber(arg, value());
        } else if (arg == "--mode") {
            options.mode = ParseNumber(arg, value());
        } else if (arg == "--env") {
            const std::string pair = value();
            const size_t eq = pair.find('=');
            if (eq == std::string::npos || eq == 0)
                Wrong("--env needs KEY=VALUE, not \"" + pair + "\"");
            // The value may be empty or hold further '=' signs. Pairs add up, while for the other
            // options with a value the last one wins.
            options.env.emplace_back(pair.substr(0, eq), pair.substr(eq + 1));
        } else if (arg == "--workdir") {
            options.workParent = value();
            if (options.workParent.empty())
                Wrong("--workdir needs a folder");
        } else if (arg == "--keep-workdir") {
            noValue();
            options.keepWorkFolder = true;
        } else if (arg == "-q" || arg == "--quiet") {
            noValue();
            options.quiet = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            // Short options are not split at '=', so "-o=x" ends here. A lone "-" counts as
            // positional.
            Wrong("unknown option " + arg);
        } else {
            positional.push_back(arg);
        }
    }
    // Help needs no module or document, but a wrong option anywhere in the list has already thrown
    // by now.
    if (options.help)
        return options;
    if (positional.size() != 2)
        Wrong(positional.size() < 2 ? "the module and the document are needed" : "too many arguments");
    const std::string module = Lower(positional[0]);
    if (module == "brix")
        options.module = ModuleKind::Brix;
    else if (module == "quarn" || module == "quarndinr")
        options.module = ModuleKind::Quarn;
    else
        Wrong("unknown module \"" + positional[0] + "\" (brix or quarn)");
    options.document = positional[1];
    // An empty argument is no option to the loop, so it can arrive here as the document.
    if (options.document.empty())
        Wrong("the document's file name is empty");
    return options;
}

} // namespace kest
