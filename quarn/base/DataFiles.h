#pragma once
// Openers of the common library: the developer listing, and the suite's data files with their paths.
#include <string>
#include <string_view>

namespace quarn {

// Opens the developer listing on the unit (0: a free unit is chosen and written back): in developer mode the
// named file, or "X.X" when the name is blank or cannot be opened; otherwise the null device. Result: −1 null
// device, 0 nothing done (the unit or the file is already open), 1 the named file, 2 "X.X".
int IOPENXXXFILE(int &unit, std::string_view fileName);

// The suite's common data folder ("Common", a separator appended when missing) followed by the file name,
// blank-padded to 256 characters. A folder shorter than 3 characters, or a name that would not fit, stops the run
// with "Fehler in GetKestPath !!".
std::string GETKESTPATH(std::string_view fileName);

// Full names of the suite's data files: with "Option/alt" answering 1 the old file in the common folder, else the
// answer of the file's own query. Blank-padded to 256 characters; a longer name comes back whole, so the openers
// can refuse it instead of cutting it.
std::string GETMATEFILENAME();
std::string GETPROFILFILENAME();
std::string GETNAGELFILENAME();
std::string GETDUEBELFILENAME();
std::string GETBSTFILENAME();

// Open the given file read only on the unit (0: a free unit, written back), or the default file when the name is
// blank or cannot be opened; result 1 the given file, 2 the default one. When neither opens the run stops with
// "Fehler in OpenProfilFile", "Fehler in OpenNagelFile" or "Fehler in OpenDuebelFile". Nothing is created or
// written.
int IOPENPROFILFILE(int &unit, std::string_view fileName);
int IOPENNAGELFILE(int &unit, std::string_view fileName);
int IOPENDUEBELFILE(int &unit, std::string_view fileName);

} // namespace quarn
