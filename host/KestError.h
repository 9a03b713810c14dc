#pragma once
// A failure of the host itself (arguments, document, module, save), carrying the exit status it ends with.
#include <stdexcept>
#include <string>

namespace kest {

class KestError : public std::runtime_error {
public:
    // message is UTF-8, as the terminal shows it.
    KestError(int exitStatus, const std::string &message);
    int ExitStatus() const { return m_exitStatus; }

private:
    int m_exitStatus;
};

} // namespace kest
