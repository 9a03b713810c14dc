#include "host/WorkFolder.h"

#include "host/KestError.h"
#include "host/KestOptions.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace kest {

WorkFolder::WorkFolder(const std::string &parent, bool keep) : m_keep(keep) {
    std::string base = parent;
    if (base.empty()) {
        const char *tmp = std::getenv("TMPDIR");
        base = (tmp && *tmp) ? tmp : "/tmp";
    }
    std::string pattern = (std::filesystem::path(base) / "kest.XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw KestError(kExitHostError, "cannot make a work folder in " + base + ": " + std::strerror(errno));
    m_path = std::filesystem::absolute(pattern).lexically_normal().string();
}

WorkFolder::~WorkFolder() {
    Leave();
    if (!m_keep) {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
}

void WorkFolder::Enter() {
    if (m_entered)
        return;
    m_previous = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (::chdir(m_path.c_str()) != 0) {
        const int err = errno;
        if (m_previous >= 0)
            ::close(m_previous);
        m_previous = -1;
        throw KestError(kExitHostError, "cannot enter the work folder " + m_path + ": " + std::strerror(err));
    }
    m_entered = true;
}

void WorkFolder::Leave() {
    if (!m_entered)
        return;
    m_entered = false;
    // The folder that was current may be gone or unreadable; the root is a safe place to stand then.
    const bool back = m_previous >= 0 && ::fchdir(m_previous) == 0;
    if (m_previous >= 0)
        ::close(m_previous);
    m_previous = -1;
    if (!back)
        (void)!::chdir("/");
}

} // namespace kest
