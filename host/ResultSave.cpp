#include "host/ResultSave.h"

#include "host/KestError.h"
#include "host/KestOptions.h"
#include "platform/FileReplace.h"
#include "platform/ruvavevu/ruvavevu_host.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <span>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kest {
namespace {

// The file's bytes; nullopt when it cannot be read or is no regular file (a pipe is never waited on).
std::optional<std::string> FileBytes(const std::string &path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    std::optional<std::string> bytes;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        bytes.emplace();
        char buffer[65536];
        ssize_t n = 0;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
            if (n > 0)
                bytes->append(buffer, static_cast<size_t>(n));
        if (n < 0)
            bytes.reset();
    }
    ::close(fd);
    return bytes;
}

// Tests hold the save here, with every file staged and none in place yet, to change files in that moment: the
// variable names a named pipe, and the save goes on when the test has opened and closed it.
void PauseAfterStaging() {
    const char *pipe = std::getenv("KEST_SAVE_PAUSE");
    struct stat st {};
    if (!pipe || ::lstat(pipe, &st) != 0 || !S_ISFIFO(st.st_mode))
        return;
    const int fd = ::open(pipe, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    char buffer[64];
    while (::read(fd, buffer, sizeof buffer) > 0) {
    }
    ::close(fd);
}

// The run's files staged beside their places, removed again unless they were put in place.
class StagedResults {
public:
    explicit StagedResults(const SaveTarget &target) : m_target(target) {}

    void StageReports() {
        const int count = RUV_HostHeldReportCount();
        for (int i = 0; i < count; ++i) {
            const char *path = nullptr;
            const char *bytes = nullptr;
            int64_t size = 0;
            int fd = -1;
            // A long report is held in a file: it is copied from there, never read into memory whole.
            if (!RUV_HostHeldReportFile(i, &fd, &size) || !(fd >= 0 ? RUV_HostHeldReport(i, &path, nullptr, nullptr)
                                                                    : RUV_HostHeldReport(i, &path, &bytes, &size)))
                continue;
            const plat::FilePiece text = fd >= 0 ? plat::FilePiece{{}, fd, static_cast<uint64_t>(size)}
                                                 : plat::FilePiece{std::string_view(bytes, static_cast<size_t>(size))};
            m_reports.push_back({path, plat::StagedFile()});
            if (std::string why = m_reports.back().file.Stage(path, std::span(&text, 1)); !why.empty())
                Fail("cannot write the report " + std::string(path) + ": " + why +
                     "; nothing was written, the document and the report are as they were");
        }
    }

    void StageDocument(std::string_view bytes) {
        if (std::string why = m_document.Stage(m_target.Path(), std::span(&bytes, 1)); !why.empty())
            Fail("cannot save the document: " + m_target.Shown() + ": " + why + "; nothing was written");
    }

    // The reports in place, then the document; the file it replaces is checked just before each step.
    void Commit() {
        Checked();
        for (size_t i = 0; i < m_reports.size(); ++i) {
            if (std::string why = m_reports[i].file.CommitRestorably(); !why.empty())
                Fail("cannot write the report " + m_reports[i].path + ": " + why +
                     "; nothing was written, the document and the report are as they were");
        }
        Checked();
        if (std::string why = m_document.Commit(); !why.empty())
            Fail("cannot save the document: " + m_target.Shown() + ": " + why +
                 "; the document and the report are as they were");
        m_saved = true;
    }

    ~StagedResults() {
        if (!m_saved)
            Undo();
    }
    StagedResults(const StagedResults &) = delete;
    StagedResults &operator=(const StagedResults &) = delete;

private:
    struct Report {
        std::string path;
        plat::StagedFile file;
    };

    void Checked() {
        try {
            m_target.CheckUnchanged();
        } catch (const KestError &e) {
            Fail(e.what());
        }
    }

    // Puts back the reports already in place and removes every temporary; what could not be undone, in words.
    std::string Undo() {
        std::string left;
        const auto note = [&](std::string why) {
            if (!why.empty())
                left += "; " + why;
        };
        for (auto it = m_reports.rbegin(); it != m_reports.rend(); ++it) {
            note(it->file.Restore());
            note(it->file.Drop());
        }
        note(m_document.Drop());
        m_reports.clear();
        return left;
    }

    [[noreturn]] void Fail(const std::string &message) {
        const std::string left = Undo();
        m_saved = true;
        throw KestError(kExitHostError, message + left);
    }

    const SaveTarget &m_target;
    std::vector<Report> m_reports;
    plat::StagedFile m_document;
    bool m_saved = false;
};

} // namespace

SaveTarget::SaveTarget(const std::string &document, const std::string &output)
    : m_shown(output.empty() ? document : output), m_path(plat::FinalTarget(m_shown)),
      m_isDocument(plat::SameFile(m_path, document)), m_bytes(FileBytes(m_path)) {
    // The document's own name says what changed, also when -o names it or a link to it.
    if (m_isDocument)
        m_shown = document;
}

void SaveTarget::CheckUnchanged() const {
    if (FileBytes(m_path) == m_bytes)
        return;
    if (!m_isDocument)
        throw KestError(kExitHostError, "the output " + m_shown +
                                            " changed during the run; it was kept as it is and nothing was written");
    throw KestError(kExitHostError, "the document " + m_shown +
                                        " changed during the run; it was kept as it is and nothing was written (run "
                                        "again to calculate the changed input)");
}

void SaveResults(const SaveTarget &target, std::string_view document) {
    StagedResults staged(target);
    staged.StageReports();
    staged.StageDocument(document);
    PauseAfterStaging();
    staged.Commit();
}

} // namespace kest
