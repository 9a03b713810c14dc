#include "quarn/base/FileUnits.h"

#include "platform/Files.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <sys/stat.h>

namespace quarn {
namespace {

struct Unit {
    std::string name;
    std::FILE *file = nullptr;
    UnitAccess access = UnitAccess::Sequential;
    long recordBytes = 0;
    bool discards = false; // opened on the null device
};

std::map<int, Unit> &Units() {
    static std::map<int, Unit> units;
    return units;
}

std::string AbsoluteName(const std::string &name) {
    std::error_code ec;
    const auto p = std::filesystem::absolute(plat::NativePath(name), ec);
    return ec ? name : p.lexically_normal().string();
}

Unit &DirectUnit(int unit) {
    auto it = Units().find(unit);
    if (it == Units().end() || it->second.access == UnitAccess::Sequential || it->second.recordBytes <= 0)
        throw std::runtime_error("unit " + std::to_string(unit) + " is no open direct-access file");
    return it->second;
}

} // namespace

bool OpenUnit(int unit, const std::string &name, UnitAccess access, int recordBytes, int *status) {
    if (status)
        *status = 0;
    if (UnitIsOpen(unit) || name.empty()) {
        if (status)
            *status = EINVAL;
        return false;
    }
    errno = 0;
    std::FILE *f = nullptr;
    switch (access) {
    case UnitAccess::Direct:
        f = plat::OpenFile(name, "r+b");
        if (!f && errno == ENOENT)
            f = plat::OpenFile(name, "w+b");
        break;
    case UnitAccess::Sequential:
        f = plat::OpenFile(name, "w");
        break;
    case UnitAccess::ReadOnly:
        f = plat::OpenFile(name, "rb");
        break;
    }
    if (!f) {
        if (status)
            *status = errno ? errno : EIO;
        return false;
    }
    const bool discards = plat::NativePath(name) == plat::NullDevice();
    Units()[unit] = Unit{name, f, access, recordBytes, discards};
    return true;
}

bool UnitIsOpen(int unit) {
    return Units().count(unit) != 0;
}

bool FileIsOpenOnUnit(const std::string &name) {
    const std::string wanted = AbsoluteName(name);
    for (const auto &[number, unit] : Units())
        if (AbsoluteName(unit.name) == wanted)
            return true;
    return false;
}

std::string UnitFileName(int unit) {
    const auto it = Units().find(unit);
    return it == Units().end() ? std::string() : it->second.name;
}

void CloseUnit(int unit, bool deleteFile) {
    const auto it = Units().find(unit);
    if (it == Units().end())
        return;
    std::fclose(it->second.file);
    if (deleteFile)
        plat::DeleteFile(it->second.name);
    Units().erase(it);
}

void CloseAllUnits() {
    for (auto &[number, unit] : Units())
        std::fclose(unit.file);
    Units().clear();
}

bool UnitKeepsLines(int unit) {
    const auto it = Units().find(unit);
    return it != Units().end() && it->second.access == UnitAccess::Sequential && !it->second.discards;
}

void WriteUnitLine(int unit, std::string_view line) {
    const auto it = Units().find(unit);
    if (it == Units().end() || it->second.access != UnitAccess::Sequential || it->second.discards)
        return;
    std::fwrite(line.data(), 1, line.size(), it->second.file);
    std::fputc('\n', it->second.file);
    std::fflush(it->second.file);
}

void WriteUnitRecord(int unit, int record, const void *bytes, size_t count) {
    Unit &u = DirectUnit(unit);
    if (record < 1)
        throw std::runtime_error("record " + std::to_string(record) + " of unit " + std::to_string(unit));
    if (u.access == UnitAccess::ReadOnly)
        throw std::runtime_error("unit " + std::to_string(unit) + " is read only");
    const size_t n = std::min(count, static_cast<size_t>(u.recordBytes));
    if (std::fseek(u.file, u.recordBytes * (record - 1L), SEEK_SET) != 0 || std::fwrite(bytes, 1, n, u.file) != n)
        throw std::runtime_error("cannot write record " + std::to_string(record) + " of unit " + std::to_string(unit));
    std::fflush(u.file);
}

void ReadUnitRecord(int unit, int record, void *bytes, size_t count) {
    Unit &u = DirectUnit(unit);
    const size_t n = std::min(count, static_cast<size_t>(u.recordBytes));
    if (record < 1 || std::fseek(u.file, u.recordBytes * (record - 1L), SEEK_SET) != 0 ||
        std::fread(bytes, 1, n, u.file) != n)
        throw std::runtime_error("record " + std::to_string(record) + " of unit " + std::to_string(unit) +
                                 " lies beyond the end of its file");
}

} // namespace quarn
