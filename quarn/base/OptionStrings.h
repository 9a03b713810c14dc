#pragma once
// Option strings such as the report library's "Optionen": options name=value separated by "/", a value may be
// enclosed in double quotes.
#include <string>
#include <string_view>

namespace quarn {

// The value of the option name in the option string (its declared length is options.size()), cut or
// blank-padded to length; blank when the option or its value is missing. The search is case-sensitive and finds
// the name anywhere; positions count bytes.
std::string CFINDOPTION(std::string_view options, std::string_view name, int length);

} // namespace quarn
