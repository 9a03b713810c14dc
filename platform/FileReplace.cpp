#include "platform/FileReplace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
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
    if (S_ISDIR(st.st_mode))
        return "is not a regular file but a folder";
    if (S_ISFIFO(st.st_mode))
        return "is not a regular file but a named pipe";
    if (!S_ISREG(st.st_mode))
        return "is not a regular file";
    // A file without any write permission was made read-only on purpose; that holds for every user, root too.
    if (requireWritable && (st.st_mode & 0222) == 0)
        return WithError("cannot write the file", EACCES);
    if (requireWritable && ::access(target.c_str(), W_OK) != 0)
        return WithError("cannot write the file", errno);
    return std::string();
}

std::string CreationRefusal(const std::string &target) {
    const fs::path folder = fs::path(target).parent_path();
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return "the folder " + folder.string() + " does not exist";
    // The temporary that replaces the file is a new file in this folder.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return "no file can be created in the folder " + folder.string() + " (" + std::strerror(errno) + ")";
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
    StagedFile file;
    if (std::string failure = file.Stage(path, pieces, requireWritable); !failure.empty())
        return failure;
    return file.Commit();
}

unsigned NewFileMode() {
    // The umask can only be read by setting it; /proc tells it without that race against other threads.
    if (std::FILE *f = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, f))
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(f);
        if (found)
            return 0666u & ~mask;
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return 0666u & ~static_cast<unsigned>(mask);
}

StagedFile::~StagedFile() {
    Drop();
}

StagedFile::StagedFile(StagedFile &&other) noexcept
    : m_temporary(std::exchange(other.m_temporary, {})), m_target(std::exchange(other.m_target, {})) {}

StagedFile &StagedFile::operator=(StagedFile &&other) noexcept {
    if (this != &other) {
        Drop();
        m_temporary = std::exchange(other.m_temporary, {});
        m_target = std::exchange(other.m_target, {});
    }
    return *this;
}

void StagedFile::Drop() {
    if (!m_temporary.empty())
        ::unlink(m_temporary.c_str());
    m_temporary.clear();
    m_target.clear();
}

std::string StagedFile::Stage(const std::string &path, std::span<const std::string_view> pieces, bool requireWritable) {
    Drop();
    const std::string target = FinalTarget(path);
    if (std::string refusal = ReplaceRefusal(target, requireWritable); !refusal.empty())
        return refusal;
    const std::string pattern = TemporaryPattern(target);
    std::vector<char> tmpName(pattern.begin(), pattern.end());
    tmpName.push_back('\0');
    const int fd = ::mkostemp(tmpName.data(), O_CLOEXEC);
    if (fd < 0)
        return WithError("cannot create a file in its folder", errno);
    // A replaced file keeps its permissions; a new one gets those the umask leaves.
    struct stat st {};
    const mode_t mode = ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : static_cast<mode_t>(NewFileMode());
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
    if (err != 0) {
        ::unlink(tmpName.data());
        return WithError("cannot write the file", err);
    }
    m_temporary = tmpName.data();
    m_target = target;
    return std::string();
}

std::string StagedFile::Commit() {
    if (m_temporary.empty())
        return "nothing was staged";
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        const int err = errno;
        Drop();
        return WithError("cannot write the file", err);
    }
    m_temporary.clear();
    // Make the rename itself durable; a failure here no longer endangers the data.
    const int dir = ::open(fs::path(m_target).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    m_target.clear();
    return std::string();
}

} // namespace plat
