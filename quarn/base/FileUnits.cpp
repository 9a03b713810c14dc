/*
 * Keeps a table from unit numbers to open C streams and does all reading and writing through it.
 * OpenUnit makes the entry, the line and record routines look it up on each call, and CloseUnit or
 * CloseAllUnits close the stream and drop the entry. With result caches enabled, a record file is
 * also loaded into memory when opened: reads are then served from that copy, while writes go to
 * the file first and then to the copy.
 */
#include "quarn/base/FileUnits.h"

#include "platform/Cp1252.h"
#include "platform/Files.h"
#include "platform/ResultCaches.h"
#include "statics/C1Exception.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace quarn {
namespace {

// Holds the stream without closing it on destruction, so an entry may only be dropped after its
// stream has been closed.
struct Unit {
    std::string name;
    std::FILE *file = nullptr;
    UnitAccess access = UnitAccess::Sequential;
    long recordBytes = 0;
    bool discards = false; // opened on the null device
    // A direct-access file's bytes as they stand on disk: the records are read many times per run, and each read
    // from the file costs a seek. Every write goes to the file and here alike.
    bool mirrored = false;
    std::vector<unsigned char> bytes;
};

// The whole file from its start; false when it cannot be read to its end.
bool ReadWhole(std::FILE *f, std::vector<unsigned char> &bytes) {
    // The position at the end of the file gives its size; the second seek goes back so that the
    // read starts at byte 0.
    if (std::fseek(f, 0, SEEK_END) != 0)
        return false;
    const long size = std::ftell(f);
    if (size < 0 || std::fseek(f, 0, SEEK_SET) != 0)
        return false;
    bytes.resize(static_cast<size_t>(size));
    return std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
}

std::map<int, Unit> &Units() {
    static std::map<int, Unit> units;
    return units;
}

// Makes names comparable by text: relative names become absolute, and "." and ".." parts are
// resolved. A name that cannot be converted is compared as it stands.
std::string AbsoluteName(const std::string &name) {
    std::error_code ec;
    const auto p = std::filesystem::absolute(plat::NativePath(name), ec);
    return ec ? name : p.lexically_normal().string();
}

// Accepts read-only units as well, so a writer must check the access itself. The reference stays
// valid until the unit is closed, because map entries do not move when others are added.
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
    // Cleared so that the code tested and reported below comes from this attempt and not from an
    // earlier call.
    errno = 0;
    std::FILE *f = nullptr;
    switch (access) {
    case UnitAccess::Direct:
        // "r+b" keeps the existing records. "w+b" would empty the file, so it is tried only when
        // the file does not exist, not after a refusal such as missing permission.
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
    Unit opened;
    opened.name = name;
    opened.file = f;
    opened.access = access;
    opened.recordBytes = recordBytes;
    opened.discards = discards;
    if (access != UnitAccess::Sequential && recordBytes > 0 && plat::ResultCachesEnabled())
        opened.mirrored = ReadWhole(f, opened.bytes);
    // A failed load may leave part of the file in memory. It is dropped, and the unit reads from
    // the file instead.
    if (!opened.mirrored)
        opened.bytes.clear();
    Units()[unit] = std::move(opened);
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
    // The stream is closed before its file is deleted, and the entry goes last because it holds
    // the name needed for the deletion.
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
    // Hands the line to the system at once, so it does not wait in the stream's buffer until the
    // unit is closed.
    std::fflush(it->second.file);
}

void WriteUnitRecord(int unit, int record, const void *bytes, size_t count) {
    Unit &u = DirectUnit(unit);
    if (record < 1)
        throw std::runtime_error("record " + std::to_string(record) + " of unit " + std::to_string(unit));
    if (u.access == UnitAccess::ReadOnly)
        throw std::runtime_error("unit " + std::to_string(unit) + " is read only");
    // A count below the record length writes just the start of the record and leaves the rest as
    // it was.
    const size_t n = std::min(count, static_cast<size_t>(u.recordBytes));
    // A full disk or a file-size limit is the user's to mend: the message names the file and the system's reason.
    const auto failed = [&] {
        // Not every failure sets errno; such a case is reported as a general input/output error.
        const int err = errno ? errno : EIO;
        return C1Exception("Die Hilfsdatei " + u.name +
                           " kann nicht geschrieben werden: " + plat::Utf8ToCp1252Lossy(std::strerror(err)));
    };
    errno = 0;
    if (!u.mirrored) {
        // The flush belongs to the test: a full disk may show only when the buffer is emptied, and
        // it would otherwise go unnoticed here.
        if (std::fseek(u.file, u.recordBytes * (record - 1L), SEEK_SET) != 0 || std::fwrite(bytes, 1, n, u.file) != n ||
            std::fflush(u.file) != 0)
            throw failed();
        return;
    }
    // Reads come from memory, so the stream's buffer is not needed: one positioned write puts the record in the
    // file at once.
    const size_t at = static_cast<size_t>(u.recordBytes) * static_cast<size_t>(record - 1);
    const auto *from = static_cast<const unsigned char *>(bytes);
    // pwrite may take fewer bytes than asked, so the loop goes on with the remainder. An
    // interrupted call is repeated; a result of 0 counts as a failure, since repeating it might
    // never end.
    for (size_t done = 0; done < n;) {
        const ssize_t w = ::pwrite(fileno(u.file), from + done, n - done, static_cast<off_t>(at + done));
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            throw failed();
        done += static_cast<size_t>(w);
    }
    // Reached only once the file has taken all n bytes, so the copy does not get ahead of the
    // file.
    if (n > 0) {
        // Bytes skipped by a write beyond the end read as zeros, as in the file.
        if (u.bytes.size() < at + n)
            u.bytes.resize(at + n, 0);
        std::memcpy(u.bytes.data() + at, from, n);
    }
}

void ReadUnitRecord(int unit, int record, void *bytes, size_t count) {
    Unit &u = DirectUnit(unit);
    const size_t n = std::min(count, static_cast<size_t>(u.recordBytes));
    if (u.mirrored && record >= 1) {
        const size_t at = static_cast<size_t>(u.recordBytes) * static_cast<size_t>(record - 1);
        // Testing the start first keeps the unsigned subtraction from wrapping. With 80-byte
        // records and a file of 200 bytes, record 3 starts at 160 and has 40 bytes left: reading
        // 40 succeeds, reading 80 throws.
        if (n > 0 && (at > u.bytes.size() || u.bytes.size() - at < n))
            throw std::runtime_error("record " + std::to_string(record) + " of unit " + std::to_string(unit) +
                                     " lies beyond the end of its file");
        if (n > 0)
            std::memcpy(bytes, u.bytes.data() + at, n);
        return;
    }
    // Record numbers below 1 on a mirrored unit also arrive here and throw. The seek is needed
    // even for consecutive records, because a stream open for update must be repositioned between
    // writing and reading.
    if (record < 1 || std::fseek(u.file, u.recordBytes * (record - 1L), SEEK_SET) != 0 ||
        std::fread(bytes, 1, n, u.file) != n)
        throw std::runtime_error("record " + std::to_string(record) + " of unit " + std::to_string(unit) +
                                 " lies beyond the end of its file");
}

} // namespace quarn
