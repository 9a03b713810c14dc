/*
 * Opens the developer listing on a unit and heads it with the file name, channel and creation
 * time. Units and files already open are left untouched, and a unit of 0 is replaced before the
 * mode is tested, so the caller also learns the number given to the null device. In developer mode
 * the named file is tried first and X.X second; when both fail the run stops.
 */
#include "quarn/frame/DataFiles.h"

#include "platform/Sleep.h"
#include "quarn/frame/FileUnits.h"
#include "quarn/frame/HostEnvironment.h"
#include "quarn/frame/Messages.h"
#include "quarn/frame/Utilities.h"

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

} // namespace

int IOPENXXXFILE(int &unit, std::string_view fileName) {
    const std::string dateTime = GETDATUMZEIT(64);
    const std::string name = TrimRight(fileName);
    if (unit > 0 && UnitIsOpen(unit))
        return 0;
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
    if (OpenListing(unit, "X.X", dateTime, status))
        return 2;
    // Both attempts share status, so the number shown belongs to X.X, tried last.
    char code[16];
    std::snprintf(code, sizeof code, "%5d", status);
    MELDSTOP(std::string("Fehler in OpenXXXFile,   iostat=") + code);
}

} // namespace quarn
