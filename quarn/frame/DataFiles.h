#pragma once
// Openers of the common library: the developer listing, and the suite's data files with their paths.
#include <string>
#include <string_view>

namespace quarn {

// Opens the developer listing on the unit (0: a free unit is chosen and written back): in developer mode the
// named file, or "X.X" when the name is blank or cannot be opened; otherwise the null device. Result: −1 null
// device, 0 nothing done (the unit or the file is already open), 1 the named file, 2 "X.X".
int IOPENXXXFILE(int &unit, std::string_view fileName);

} // namespace quarn
