#pragma once
// The one checked formatter for printf-style templates (report lines and messages whose format comes from a
// string table or a dictionary). It accepts the conversions such templates use (d i u o x X c s f F e E g G and
// %%, with flags, width, precision and length modifiers), never reads a value that was not passed and never
// writes past the caller's buffer. A conversion without a value left produces no text; the literal text around
// it is still written. Anything it does not accept (%n, %p, %*d, an unknown letter) is copied literally.
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace plat {

// One value for a template: an integer, a real or a text (Windows-1252). A text holds a view, so the value must
// outlive the call.
class FormatArg {
public:
    enum class Kind { Integer, Real, Text };

    FormatArg(int v) : m_kind(Kind::Integer), m_int(v) {}
    FormatArg(long v) : m_kind(Kind::Integer), m_int(v) {}
    FormatArg(long long v) : m_kind(Kind::Integer), m_int(v) {}
    FormatArg(unsigned v) : m_kind(Kind::Integer), m_int(v) {}
    FormatArg(unsigned long v) : m_kind(Kind::Integer), m_int(static_cast<long long>(v)) {}
    FormatArg(double v) : m_kind(Kind::Real), m_real(v) {}
    FormatArg(float v) : m_kind(Kind::Real), m_real(v) {}
    FormatArg(const char *v) : m_kind(Kind::Text), m_text(v ? v : "") {}
    FormatArg(std::string_view v) : m_kind(Kind::Text), m_text(v) {}
    FormatArg(const std::string &v) : m_kind(Kind::Text), m_text(v) {}

    Kind kind() const { return m_kind; }
    long long integer() const;
    double real() const;
    std::string_view text() const { return m_text; }

private:
    Kind m_kind;
    long long m_int = 0;
    double m_real = 0.0;
    std::string_view m_text;
};

std::string FormatTemplate(std::string_view format, std::span<const FormatArg> args);

// Bounded form: writes at most capacity - 1 characters and a terminating NUL; returns the number of characters
// written (0 when capacity is 0).
size_t FormatTemplate(char *buffer, size_t capacity, std::string_view format, std::span<const FormatArg> args);

inline std::string Format(std::string_view format, std::initializer_list<FormatArg> args) {
    return FormatTemplate(format, std::span<const FormatArg>(args.begin(), args.size()));
}

} // namespace plat
