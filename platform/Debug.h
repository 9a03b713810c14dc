#pragma once
// Debugger output: trace texts go to stderr, and only when the environment variable KEST_TRACE is set (and not
// "0"), so normal runs stay quiet.
#include <string>

namespace plat {

// text is Windows-1252; a line break is added when it has none.
void OutputDebugString(const std::string &text);

bool TraceEnabled();

} // namespace plat
