/*
 * Finds and opens the suite's data files and the developer listing on numbered file units. A
 * default path comes from the host environment through DataFileName, and OpenDataFile tries it
 * after the caller's own name; when both fail, MELDSTOP ends the run. The openers take the unit by
 * reference, so a 0 is replaced by a free unit, which the caller must keep for later access to the
 * file.
 */
#include "quarn/base/DataFiles.h"

#include "platform/Files.h"
#include "platform/Sleep.h"
#include "quarn/base/FileUnits.h"
#include "quarn/base/HostEnvironment.h"
#include "quarn/base/Messages.h"
#include "quarn/base/Utilities.h"
#include "quarn/base/ReportBinding.h"

#include <algorithm>
#include <cstdio>

namespace quarn {
namespace {

// Opens the listing file for writing and writes its first line; the open's status on failure.
bool OpenListing(int unit, const std::string &name, const std::string &dateTime, int &status) {
    plat::Sleep(10);
    if (!OpenUnit(unit, name, UnitAccess::Sequential, 0, &status))
        return false;
    char number[16];
    std::snprintf(number, sizeof number, "%5d", unit);
    WriteUnitLine(unit, TrimRight("Datei " + Padded(name, 12) + "Kanal " + number + "    erstellt am: " + dateTime));
    return true;
}

constexpr int kNameLength = 256;

// The answer of an environment query, whole (longer than a name may be, so an over-long one is seen).
std::string Query(std::string_view key) {
    // Capacity 1024 against the name limit of 256: a 300-character answer arrives with all 300
    // characters, so the later size checks can refuse it. The clamp turns a negative count into an
    // empty answer.
    int n = 0;
    const std::string answer = IKX_INFO(key, 4 * kNameLength, &n);
    return answer.substr(0, static_cast<size_t>(std::clamp(n, 0, 4 * kNameLength)));
}

std::string DataFileName(std::string_view oldName, std::string_view key) {
    // The option is read from the numeric third argument and the text answer is dropped; a value
    // other than 1 leads to the file's own query.
    int alt = 0;
    IKX_INFO("Option/alt", kNameLength, &alt);
    if (alt == 1)
        return GETKESTPATH(oldName);
    const std::string name = TrimRight(Query(key));
    return name.size() > kNameLength ? name : Padded(name, kNameLength);
}

int OpenDataFile(int &unit, std::string_view fileName, const std::string &defaultName, std::string_view message) {
    if (unit == 0)
        unit = FREIERKANAL();
    // The unit is released first, so one still holding an earlier file can be reused here.
    CloseUnit(unit, false);
    const std::string given = TrimRight(fileName);
    if (!given.empty() && OpenUnit(unit, given, UnitAccess::ReadOnly))
        return 1;
    const std::string fallback = TrimRight(defaultName);
    if (!fallback.empty() && fallback.size() <= kNameLength && OpenUnit(unit, fallback, UnitAccess::ReadOnly))
        return 2;
    MELDSTOP(message);
}

} // namespace

std::string GETKESTPATH(std::string_view fileName) {
    std::string folder = Query("Common");
    if (folder.empty() || folder.back() != plat::kPathSeparator)
        folder += plat::kPathSeparator;
    const std::string path = folder + TrimRight(fileName);
    // The separator counts towards the 3: an empty folder has become one character and stops here,
    // while /d/ passes.
    if (folder.size() < 3 || path.size() > kNameLength)
        MELDSTOP("Fehler in GetKestPath !!");
    return Padded(path, kNameLength);
}

std::string GETMATEFILENAME() {
    return DataFileName("Mate.Kest", "gets/Material");
}

std::string GETPROFILFILENAME() {
    return DataFileName("Profil.Kest", "gets/Profil");
}

std::string GETNAGELFILENAME() {
    return DataFileName("Nagel.Kest", "gets/Nagel");
}

std::string GETDUEBELFILENAME() {
    return DataFileName("Duebel.Kest", "gets/Duebel");
}

std::string GETBSTFILENAME() {
    return DataFileName("Bst.Kest", "gets/Bst");
}

int IOPENPROFILFILE(int &unit, std::string_view fileName) {
    return OpenDataFile(unit, fileName, GETPROFILFILENAME(), "Fehler in OpenProfilFile");
}

int IOPENNAGELFILE(int &unit, std::string_view fileName) {
    return OpenDataFile(unit, fileName, GETNAGELFILENAME(), "Fehler in OpenNagelFile");
}

int IOPENDUEBELFILE(int &unit, std::string_view fileName) {
    return OpenDataFile(unit, fileName, GETDUEBELFILENAME(), "Fehler in OpenDuebelFile");
}

int IOPENXXXFILE(int &unit, std::string_view fileName) {
    const std::string dateTime = GETDATUMZEIT(64);
    const std::string name = TrimRight(fileName);
    if (unit > 0 && UnitIsOpen(unit))
        return 0;
    // This test comes before a free unit is taken, so a unit passed as 0 stays 0 when the file is
    // already open.
    if (!name.empty() && FileIsOpenOnUnit(name))
        return 0;
    if (unit == 0)
        unit = FREIERKANAL();
    if (!IsDeveloperMode()) {
        OpenUnit(unit, "NUL", UnitAccess::Sequential);
        return -1;
    }
    int status = 0;
    if (!name.empty() && OpenListing(unit, name, dateTime, status))
        return 1;
    // The second try reuses status, so the message below reports the failure of X.X, not that of
    // the named file.
    if (OpenListing(unit, "X.X", dateTime, status))
        return 2;
    char code[16];
    std::snprintf(code, sizeof code, "%5d", status);
    MELDSTOP(std::string("Fehler in OpenXXXFile,   iostat=") + code);
}

} // namespace quarn
