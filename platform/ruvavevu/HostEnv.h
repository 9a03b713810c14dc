#pragma once
// Inside the report library: the environment answers the host has set through RUV_HostSetEnv.
#include <optional>
#include <string>

namespace ruv {

// The answer stored for key (compared without case), if any.
std::optional<std::string> LookupHostEnv(const std::string &key);

} // namespace ruv
