/*
 * Resolves file names, reads whole files and replaces them. Names arrive in Windows-1252, are
 * turned into UTF-8 for the file system and stay in Windows-1252 for error texts. Failures leave
 * as DocError, and an open descriptor is closed on the way out.
 */
#include "platform/zirev/FileIo.h"

#include "platform/Cp1252.h"
#include "platform/FileReplace.h"
#include "platform/zirev/DocError.h"
#include "platform/zirev/zirev.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace zirev {
namespace {

// Pass 0 as err when no system call failed; the system's explanation is then left out.
[[noreturn]] void Fail(const std::string &displayName, const std::string &what, int err) {
    std::string text = displayName + ": " + what;
    if (err != 0)
        text += std::string(": ") + std::strerror(err);
    throw DocError(ZIREV_ERR_FILE, text);
}

// Closes the descriptor on each exit, including the throws from Fail. Copying is disabled because
// two owners would close the same number twice.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

std::string AbsoluteFileName(std::string_view fileName) {
    if (fileName.empty())
        throw DocError(ZIREV_ERR_ARGUMENT, "the file name is empty");
    std::filesystem::path p(plat::Cp1252ToUtf8(fileName));
    if (p.is_relative()) {
        std::error_code ec;
        const auto cwd = std::filesystem::current_path(ec);
        if (ec)
            throw DocError(ZIREV_ERR_FILE, std::string(fileName) + ": the current folder is unknown");
        // With the current folder /data, "a/../b" becomes /data/a/../b and then /data/b. The
        // cleaning below works on the text alone and does not follow symbolic links.
        p = cwd / p;
    }
    // The current folder comes from the file system, so it may hold characters with no
    // Windows-1252 form even when the given name has none.
    const auto name = plat::Utf8ToCp1252(p.lexically_normal().string());
    if (!name)
        throw DocError(ZIREV_ERR_FILE,
                       std::string(fileName) + ": the folder's name holds characters Windows-1252 cannot hold");
    return *name;
}

std::string ReadWholeFile(const std::string &path, const std::string &displayName) {
    // Non-blocking, so a name that turns out to be a pipe is refused below instead of waiting for a writer.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.Get() < 0)
        Fail(displayName, "cannot open the file", errno);
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0)
        Fail(displayName, "cannot read the file", errno);
    if (!S_ISREG(st.st_mode))
        Fail(displayName, "is not a regular file", 0);
    // Refuses an oversized file before memory is reserved for it; a size of exactly kMaxFileSize
    // passes.
    if (static_cast<unsigned long long>(st.st_size) > kMaxFileSize)
        Fail(displayName, "the file is too large", 0);
    std::string bytes;
    bytes.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buf, sizeof buf);
        if (n < 0) {
            // A signal interrupted the read before any data came; try again.
            if (errno == EINTR)
                continue;
            Fail(displayName, "cannot read the file", errno);
        }
        if (n == 0)
            break;
        // Checked again because the file may have grown since fstat.
        if (bytes.size() + static_cast<size_t>(n) > kMaxFileSize)
            Fail(displayName, "the file is too large", 0);
        bytes.append(buf, static_cast<size_t>(n));
    }
    return bytes;
}

void WriteFileAtomically(const std::string &path, std::string_view bytes, const std::string &displayName) {
    // The replacement reports its failure as a text; an empty one means success.
    const std::string failure = plat::ReplaceFileWhole(path, bytes);
    if (!failure.empty())
        throw DocError(ZIREV_ERR_FILE, displayName + ": " + failure);
}

} // namespace zirev
