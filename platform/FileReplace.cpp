#include "platform/FileReplace.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace plat {
namespace {

namespace fs = std::filesystem;

// Links deeper than this are a loop; the kernel stops at 40 as well.
constexpr int kMaxLinks = 40;
// The longest file name a Linux file system holds.
constexpr size_t kMaxLeaf = 255;

std::string WithError(const char *what, int err) {
    return std::string(what) + ": " + std::strerror(err);
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

} // namespace

std::string FinalTarget(const std::string &path) {
    std::error_code ec;
    fs::path p = fs::absolute(path, ec);
    if (ec)
        p = path;
    p = p.lexically_normal();
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        // The folders on the way are resolved by the system; only the last component is followed here, so a
        // link to a file that does not exist yet still names where it will be.
        const fs::path folder = fs::weakly_canonical(p.parent_path(), ec);
        if (!ec)
            p = folder / p.filename();
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return p.string();
        const fs::path link = fs::read_symlink(p, ec);
        if (ec)
            return p.string();
        p = (link.is_absolute() ? link : p.parent_path() / link).lexically_normal();
    }
    return p.string();
}

std::string ReplaceRefusal(const std::string &target, bool requireWritable) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0)
        return errno == ENOENT ? std::string() : WithError("cannot look at the file", errno);
    if (S_ISLNK(st.st_mode))
        return "is a symbolic link that leads nowhere";
    if (!S_ISREG(st.st_mode))
        return "is not a regular file";
    // A file without any write permission was made read-only on purpose; that holds for every user, root too.
    if (requireWritable && (st.st_mode & 0222) == 0)
        return WithError("cannot write the file", EACCES);
    if (requireWritable && ::access(target.c_str(), W_OK) != 0)
        return WithError("cannot write the file", errno);
    return std::string();
}

std::string TemporaryPattern(const std::string &target) {
    const fs::path p(target);
    std::string leaf = p.filename().string();
    // "." + name + ".XXXXXX" must fit in one file name.
    const size_t room = kMaxLeaf - 8;
    if (leaf.size() > room)
        leaf.resize(room);
    return (p.parent_path() / ("." + leaf + ".XXXXXX")).string();
}

std::string ReplaceFileWhole(const std::string &path, std::string_view bytes, bool requireWritable) {
    return ReplaceFileWhole(path, std::span<const std::string_view>(&bytes, 1), requireWritable);
}

std::string ReplaceFileWhole(const std::string &path, std::span<const std::string_view> pieces, bool requireWritable) {
    const std::string target = FinalTarget(path);
    if (std::string refusal = ReplaceRefusal(target, requireWritable); !refusal.empty())
        return refusal;
    const std::string pattern = TemporaryPattern(target);
    std::vector<char> tmpName(pattern.begin(), pattern.end());
    tmpName.push_back('\0');
    const int fd = ::mkostemp(tmpName.data(), O_CLOEXEC);
    if (fd < 0)
        return WithError("cannot create a file in its folder", errno);
    // A replaced file keeps its permissions; a new one gets the usual ones.
    struct stat st {};
    const mode_t mode = ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
    int err = 0;
    bool written = true;
    for (const std::string_view piece : pieces)
        written = written && WriteAll(fd, piece);
    if (!written || ::fsync(fd) != 0)
        err = errno ? errno : EIO;
    else if (::fchmod(fd, mode) != 0)
        err = errno;
    if (::close(fd) != 0 && err == 0)
        err = errno;
    if (err == 0 && ::rename(tmpName.data(), target.c_str()) != 0)
        err = errno;
    if (err != 0) {
        ::unlink(tmpName.data());
        return WithError("cannot write the file", err);
    }
    // Make the rename itself durable; a failure here no longer endangers the data.
    const int dir = ::open(fs::path(target).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return std::string();
}

} // namespace plat
