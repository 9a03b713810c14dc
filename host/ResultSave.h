#pragma once
// Putting a run's results in place: the reports the modules wrote and the saved document. Each is first written
// whole to a temporary beside its file and flushed; then the reports are put in place and the document last, each
// only while the file the document replaces is still as it was when the run began. An edit saved meanwhile wins:
// nothing is replaced and reports already put in place are put back. So a reader who finds the new document finds
// the reports of its run, and a document whose input was not calculated is never replaced.
#include <optional>
#include <string>
#include <string_view>

namespace kest {

// The file a save will replace, as it was when the run began.
class SaveTarget {
public:
    // document: the document the run reads; output: where the results go (empty: the document itself); both
    // absolute. Takes the file's bytes now: call it right after the document was read.
    SaveTarget(const std::string &document, const std::string &output);

    // Throws KestError with kExitHostError when the file is no longer what it was.
    void CheckUnchanged() const;
    // The file behind every symbolic link, which is replaced.
    const std::string &Path() const { return m_path; }
    // The name the user gave.
    const std::string &Shown() const { return m_shown; }

private:
    std::string m_shown;
    std::string m_path;
    bool m_isDocument = false;
    std::optional<std::string> m_bytes;
};

// Writes the held reports and the document's bytes as described at the top. Throws KestError with kExitHostError
// when anything fails; the user's files are then as they were, and a temporary that could not be removed is named.
void SaveResults(const SaveTarget &target, std::string_view document);

} // namespace kest
