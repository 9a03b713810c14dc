/*
 * Hands the text to std::runtime_error and keeps the code beside it.
 */
#include "platform/zirev/DocError.h"

namespace zirev {

DocError::DocError(int32_t code, const std::string &text) : std::runtime_error(text), m_code(code) {}

} // namespace zirev
