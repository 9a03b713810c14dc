#pragma once
// Failure inside the document store; the C API turns it into the last error code and text.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace zirev {

class DocError : public std::runtime_error {
public:
    // code is one of the ZIREV_ERR_* values; text is Windows-1252.
    DocError(int32_t code, const std::string &text);
    int32_t Code() const { return m_code; }

private:
    int32_t m_code;
};

} // namespace zirev
