#pragma once
// The module's private current folder for one call: a fresh folder that only this run uses, so work files never
// land beside the user's document. It is removed with everything in it unless it is to be kept.
#include <string>

namespace kest {

class WorkFolder {
public:
    // parent empty: TMPDIR, or /tmp without it. Throws KestError with kExitHostError.
    WorkFolder(const std::string &parent, bool keep);
    ~WorkFolder();
    WorkFolder(const WorkFolder &) = delete;
    WorkFolder &operator=(const WorkFolder &) = delete;

    const std::string &Path() const { return m_path; }
    // Makes the work folder the current folder / returns to the folder that was current before.
    void Enter();
    void Leave();

private:
    std::string m_path;
    bool m_keep;
    bool m_entered = false;
    int m_previous = -1; // open descriptor of the folder to return to
};

} // namespace kest
