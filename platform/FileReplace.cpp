#include "platform/FileReplace.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <limits>
#include <optional>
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
// Digits of the largest process id (2^31 - 1).
constexpr size_t kMaxPidDigits = 10;
// Seconds after which a temporary is taken as left over whoever wrote it: no save takes that long.
constexpr std::time_t kLongestSave = 24 * 60 * 60;

std::string WithError(const char *what, int err) {
    return std::string(what) + ": " + std::strerror(err);
}

std::string LeftBehind(const std::string &path, int err) {
    return "the temporary file " + path + " could not be removed (" + std::strerror(err) + ")";
}

// Makes a rename in the file's folder durable; a failure here no longer endangers the data.
void SyncFolder(const std::string &file) {
    const int dir = ::open(fs::path(file).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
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

// A piece of bytes, or the first bytes of an open file, read in blocks so that a large file never lies in memory.
bool WritePiece(int fd, const FilePiece &piece) {
    if (piece.fd < 0)
        return WriteAll(fd, piece.bytes);
    std::vector<char> block(size_t{1} << 20);
    for (uint64_t at = 0; at < piece.size;) {
        const size_t want = static_cast<size_t>(std::min<uint64_t>(block.size(), piece.size - at));
        const ssize_t n = ::pread(piece.fd, block.data(), want, static_cast<off_t>(at));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        if (!WriteAll(fd, std::string_view(block.data(), static_cast<size_t>(n))))
            return false;
        at += static_cast<uint64_t>(n);
    }
    return true;
}

// "." + name + "." + process id + "." that starts every temporary of target. The name is cut so that the longest
// process id and the six characters mkstemp fills in still fit in one file name; the cut does not depend on this
// process's id, so any run finds the temporaries of any other.
std::string TemporaryPrefix(const fs::path &target) {
    std::string leaf = target.filename().string();
    const size_t room = kMaxLeaf - 3 - kMaxPidDigits - 6;
    if (leaf.size() > room)
        leaf.resize(room);
    return "." + leaf + ".";
}

// The process that wrote a temporary of this prefix, read from its name; nullopt for any other name.
std::optional<pid_t> TemporaryWriter(const std::string &name, const std::string &prefix) {
    if (name.size() <= prefix.size() + 7 || name.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    const std::string rest = name.substr(prefix.size());
    const size_t dot = rest.size() - 7;
    if (rest[dot] != '.' || dot == 0 || dot > kMaxPidDigits)
        return std::nullopt;
    for (size_t i = 0; i < rest.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(rest[i]);
        if (i != dot && !(i < dot ? std::isdigit(c) : std::isalnum(c)))
            return std::nullopt;
    }
    const long pid = std::stol(rest.substr(0, dot));
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return std::nullopt;
    return static_cast<pid_t>(pid);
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

bool SameFile(const std::string &a, const std::string &b) {
    const std::string ta = FinalTarget(a);
    const std::string tb = FinalTarget(b);
    if (ta == tb)
        return true;
    struct stat sa {
    }, sb{};
    return ::stat(ta.c_str(), &sa) == 0 && ::stat(tb.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

std::string ReplaceRefusal(const std::string &target) {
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
    if ((st.st_mode & 0222) == 0)
        return WithError("cannot write the file", EACCES);
    if (::access(target.c_str(), W_OK) != 0)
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
    return (p.parent_path() / (TemporaryPrefix(p) + std::to_string(::getpid()) + ".XXXXXX")).string();
}

StaleTemporaries RemoveStaleTemporaries(const std::string &target) {
    StaleTemporaries result;
    const fs::path p(target);
    const std::string prefix = TemporaryPrefix(p);
    std::error_code ec;
    fs::directory_iterator it(p.parent_path(), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::optional<pid_t> writer = TemporaryWriter(name, prefix);
        if (!writer || *writer == ::getpid())
            continue;
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        const bool alive = ::kill(*writer, 0) == 0 || errno == EPERM;
        const bool old = std::time(nullptr) - st.st_mtime > kLongestSave;
        if (alive && !old)
            continue;
        if (::unlink(it->path().c_str()) == 0 || errno == ENOENT)
            result.removed.push_back(it->path().string());
        else
            result.left.push_back(it->path().string() + " (" + std::strerror(errno) + ")");
    }
    return result;
}

bool ReadStart(int fd, uint64_t size, char *out) {
    for (uint64_t at = 0; at < size;) {
        const ssize_t n = ::pread(fd, out + at, static_cast<size_t>(size - at), static_cast<off_t>(at));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        at += static_cast<uint64_t>(n);
    }
    return true;
}

bool WritePieces(int fd, std::span<const FilePiece> pieces) {
    for (const FilePiece &piece : pieces)
        if (!WritePiece(fd, piece))
            return false;
    return true;
}

std::string ReplaceFileWhole(const std::string &path, std::string_view bytes) {
    return ReplaceFileWhole(path, std::span<const std::string_view>(&bytes, 1));
}

std::string ReplaceFileWhole(const std::string &path, std::span<const std::string_view> pieces) {
    StagedFile file;
    if (std::string failure = file.Stage(path, pieces); !failure.empty())
        return failure;
    return file.Commit();
}

std::string ReplaceFileWhole(const std::string &path, std::span<const FilePiece> pieces) {
    StagedFile file;
    if (std::string failure = file.Stage(path, pieces); !failure.empty())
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
    : m_temporary(std::exchange(other.m_temporary, {})), m_target(std::exchange(other.m_target, {})),
      m_committed(std::exchange(other.m_committed, false)), m_hadOld(std::exchange(other.m_hadOld, false)),
      m_lostOld(std::exchange(other.m_lostOld, false)) {}

StagedFile &StagedFile::operator=(StagedFile &&other) noexcept {
    if (this != &other) {
        Drop();
        m_temporary = std::exchange(other.m_temporary, {});
        m_target = std::exchange(other.m_target, {});
        m_committed = std::exchange(other.m_committed, false);
        m_hadOld = std::exchange(other.m_hadOld, false);
        m_lostOld = std::exchange(other.m_lostOld, false);
    }
    return *this;
}

std::string StagedFile::Drop() {
    std::string left;
    if (!m_temporary.empty() && ::unlink(m_temporary.c_str()) != 0 && errno != ENOENT)
        left = LeftBehind(m_temporary, errno);
    m_temporary.clear();
    m_target.clear();
    m_committed = false;
    m_hadOld = false;
    m_lostOld = false;
    return left;
}

std::string StagedFile::Stage(const std::string &path, std::span<const std::string_view> pieces) {
    std::vector<FilePiece> parts;
    parts.reserve(pieces.size());
    for (const std::string_view piece : pieces)
        parts.push_back({piece, -1, 0});
    return Stage(path, std::span<const FilePiece>(parts));
}

std::string StagedFile::Stage(const std::string &path, std::span<const FilePiece> pieces) {
    Drop();
    const std::string target = FinalTarget(path);
    if (std::string refusal = ReplaceRefusal(target); !refusal.empty())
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
    written = WritePieces(fd, pieces);
    if (!written || ::fsync(fd) != 0)
        err = errno ? errno : EIO;
    else if (::fchmod(fd, mode) != 0)
        err = errno;
    if (::close(fd) != 0 && err == 0)
        err = errno;
    if (err != 0) {
        std::string failure = WithError("cannot write the file", err);
        if (::unlink(tmpName.data()) != 0 && errno != ENOENT)
            failure += "; " + LeftBehind(tmpName.data(), errno);
        return failure;
    }
    m_temporary = tmpName.data();
    m_target = target;
    return std::string();
}

std::string StagedFile::Commit() {
    if (m_temporary.empty())
        return "nothing was staged";
    if (std::string refusal = ReplaceRefusal(m_target); !refusal.empty()) {
        if (std::string left = Drop(); !left.empty())
            refusal += "; " + left;
        return refusal;
    }
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        std::string failure = WithError("cannot write the file", errno);
        if (std::string left = Drop(); !left.empty())
            failure += "; " + left;
        return failure;
    }
    m_temporary.clear();
    SyncFolder(m_target);
    m_target.clear();
    return std::string();
}

std::string StagedFile::CommitRestorably() {
    if (m_temporary.empty() || m_committed)
        return "nothing was staged";
    if (std::string refusal = ReplaceRefusal(m_target); !refusal.empty())
        return refusal;
    // Swapped in one step, so the old file is never missing and stays at hand under the temporary's name.
    if (::renameat2(AT_FDCWD, m_temporary.c_str(), AT_FDCWD, m_target.c_str(), RENAME_EXCHANGE) == 0) {
        m_hadOld = true;
    } else if (const bool unsupported = errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP;
               unsupported || (errno == ENOENT && ::access(m_target.c_str(), F_OK) != 0 && errno == ENOENT)) {
        // A new file, with nothing to keep; or a file system that cannot swap two files, where the old one is lost.
        if (::rename(m_temporary.c_str(), m_target.c_str()) != 0)
            return WithError("cannot write the file", errno);
        m_temporary.clear();
        m_lostOld = unsupported;
    } else {
        return WithError("cannot write the file", errno);
    }
    m_committed = true;
    SyncFolder(m_target);
    return std::string();
}

std::string StagedFile::Restore() {
    if (!m_committed)
        return std::string();
    std::string failure;
    if (m_lostOld) {
        failure = "the file system could not keep the old file " + m_target + ", it holds the new one";
    } else if (m_hadOld) {
        if (::renameat2(AT_FDCWD, m_temporary.c_str(), AT_FDCWD, m_target.c_str(), RENAME_EXCHANGE) != 0)
            failure = "the old file could not be put back (" + std::string(std::strerror(errno)) + "), it is kept as " +
                      m_temporary;
    } else if (::unlink(m_target.c_str()) != 0 && errno != ENOENT) {
        failure = LeftBehind(m_target, errno);
    }
    if (!failure.empty()) {
        // The kept file is the user's old one: it stays where the message says.
        m_temporary.clear();
        Drop();
        return failure;
    }
    SyncFolder(m_target);
    return Drop();
}

} // namespace plat
