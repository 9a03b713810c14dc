#pragma once
// One run of kest: open the document, load the module, call it in a private work folder, save the document.
#include "host/KestOptions.h"

#include <cstdio>
#include <string>
#include <vector>

namespace kest {

// Runs the calculation and returns the exit status; messages go to err (UTF-8), the closing lines of a successful
// run (saved document, report, governing results) to out. programPath is the running program's file, used to find
// the modules and resources beside it. Throws KestError for the host's failures.
int RunKest(const KestOptions &options, const std::string &programPath, std::FILE *err, std::FILE *out = stdout);

// The whole program: arguments (argv[0] excluded), the run, and every failure turned into its exit status.
int KestMain(const std::vector<std::string> &args, std::FILE *out, std::FILE *err);

} // namespace kest
