#pragma once
// Environment variables, as Windows-1252 texts like every other text of the modules.
#include <optional>
#include <string>

namespace plat {

// The value of the variable, converted from UTF-8 (characters outside Windows-1252 become '?'); empty optional
// when it is not set.
std::optional<std::string> GetEnv(const std::string &name);

// The value, or the empty text when the variable is not set.
std::string GetEnvOrEmpty(const std::string &name);

// The developer user name that switches the modules into developer mode through KESTUSER (a build setting).
const char *DeveloperUserName();

} // namespace plat
