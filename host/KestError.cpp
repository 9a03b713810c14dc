/*
 * Passes the message to std::runtime_error, whose what() returns it, and keeps the status.
 */
#include "host/KestError.h"

namespace kest {

KestError::KestError(int exitStatus, const std::string &message)
    : std::runtime_error(message), m_exitStatus(exitStatus) {}

} // namespace kest
