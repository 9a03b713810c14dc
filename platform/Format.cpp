#include "platform/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

namespace plat {

namespace {

// Widths and precisions beyond these are cut so that a faulty template cannot ask for huge output.
constexpr int kMaxWidth = 1024;
constexpr int kMaxRealPrecision = 60;

struct Conversion {
    std::string flags;
    int width = -1;
    int precision = -1;
    char conversion = 0;
};

bool IsFlag(char c) {
    return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0';
}

bool IsLengthModifier(char c) {
    return c == 'h' || c == 'l' || c == 'L' || c == 'q' || c == 'j' || c == 'z' || c == 't';
}

// Parses the conversion that starts at format[pos] == '%'. On success end is the index after it.
bool ParseConversion(std::string_view format, size_t pos, Conversion &conv, size_t &end) {
    size_t i = pos + 1;
    while (i < format.size() && IsFlag(format[i]))
        conv.flags += format[i++];
    auto readNumber = [&](int &out) {
        if (i >= format.size() || format[i] < '0' || format[i] > '9')
            return;
        long v = 0;
        while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
            v = std::min<long>(v * 10 + (format[i] - '0'), 100000);
            ++i;
        }
        out = static_cast<int>(v);
    };
    readNumber(conv.width);
    if (i < format.size() && format[i] == '.') {
        ++i;
        conv.precision = 0;
        readNumber(conv.precision);
    }
    // Length modifiers say nothing here: the value's own kind decides.
    while (i < format.size() && IsLengthModifier(format[i]))
        ++i;
    if (i >= format.size())
        return false;
    const char c = format[i];
    if (!std::strchr("diuoxXcsfFeEgG%", c) || c == '\0')
        return false;
    conv.conversion = c;
    end = i + 1;
    return true;
}

std::string PrintfFormat(const Conversion &conv, const char *length, char conversion, int maxPrecision) {
    std::string s = "%";
    s += conv.flags;
    if (conv.width >= 0)
        s += std::to_string(std::min(conv.width, kMaxWidth));
    if (conv.precision >= 0)
        s += "." + std::to_string(std::min(conv.precision, maxPrecision));
    s += length;
    s += conversion;
    return s;
}

template <class T> void AppendPrintf(std::string &out, const std::string &format, T value) {
    char small[128];
    const int n = std::snprintf(small, sizeof small, format.c_str(), value);
    if (n < 0)
        return;
    if (static_cast<size_t>(n) < sizeof small) {
        out.append(small, static_cast<size_t>(n));
        return;
    }
    std::vector<char> big(static_cast<size_t>(n) + 1);
    std::snprintf(big.data(), big.size(), format.c_str(), value);
    out.append(big.data(), static_cast<size_t>(n));
}

// Only blanks pad the field (no flags but '-'): then a number's digits from to_chars, padded as a text, are the
// digits printf writes.
bool PlainField(const Conversion &conv) {
    return conv.flags.find_first_not_of('-') == std::string::npos;
}

// text in a field of the conversion's width: blanks before it, or after it with the flag '-'.
void AppendPadded(std::string &out, const Conversion &conv, std::string_view text) {
    const size_t n = text.size();
    const size_t width = conv.width > 0 ? static_cast<size_t>(std::min(conv.width, kMaxWidth)) : 0;
    const size_t pad = width > n ? width - n : 0;
    const bool left = conv.flags.find('-') != std::string::npos;
    if (!left)
        out.append(pad, ' ');
    out.append(text);
    if (left)
        out.append(pad, ' ');
}

// %d of an integer in a plain field with no precision; false when printf must write it.
bool AppendInteger(std::string &out, const Conversion &conv, long long value) {
    if (!PlainField(conv) || conv.precision >= 0)
        return false;
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    if (written.ec != std::errc())
        return false;
    AppendPadded(out, conv, std::string_view(digits, static_cast<size_t>(written.ptr - digits)));
    return true;
}

// %f of a finite real in a plain field: the correctly rounded fixed digits, padded as printf pads them.
bool AppendFixed(std::string &number, const Conversion &conv, double value) {
    if (!std::isfinite(value))
        return false;
    const int precision = conv.precision >= 0 ? std::min(conv.precision, kMaxRealPrecision) : 6;
    char digits[400];
    const auto written = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, precision);
    if (written.ec != std::errc())
        return false;
    AppendPadded(number, conv, std::string_view(digits, static_cast<size_t>(written.ptr - digits)));
    return true;
}

// A text in a field: width and precision as %s gives them, with the text's own bytes (no NUL needed).
void AppendText(std::string &out, const Conversion &conv, std::string_view text) {
    if (conv.precision >= 0 && static_cast<size_t>(conv.precision) < text.size())
        text = text.substr(0, static_cast<size_t>(conv.precision));
    AppendPadded(out, conv, text);
}

void AppendConversion(std::string &out, const Conversion &conv, const FormatArg &arg) {
    switch (conv.conversion) {
    case 'd':
    case 'i':
        if (arg.kind() == FormatArg::Kind::Text)
            AppendText(out, conv, arg.text());
        else if (!AppendInteger(out, conv, arg.integer()))
            AppendPrintf(out, PrintfFormat(conv, "ll", 'd', kMaxWidth), arg.integer());
        break;
    case 'u':
    case 'o':
    case 'x':
    case 'X':
        if (arg.kind() == FormatArg::Kind::Text)
            AppendText(out, conv, arg.text());
        else
            AppendPrintf(out, PrintfFormat(conv, "ll", conv.conversion, kMaxWidth),
                         static_cast<unsigned long long>(arg.integer()));
        break;
    case 'c': {
        char c = ' ';
        if (arg.kind() == FormatArg::Kind::Text)
            c = arg.text().empty() ? ' ' : arg.text().front();
        else
            c = static_cast<char>(arg.integer());
        Conversion textConv = conv;
        textConv.precision = -1;
        AppendText(out, textConv, std::string_view(&c, 1));
        break;
    }
    case 's':
        if (arg.kind() == FormatArg::Kind::Text) {
            AppendText(out, conv, arg.text());
        } else {
            std::string number;
            if (arg.kind() == FormatArg::Kind::Integer)
                number = std::to_string(arg.integer());
            else
                AppendPrintf(number, std::string("%g"), arg.real());
            AppendText(out, conv, number);
        }
        break;
    default: { // f F e E g G
        if (arg.kind() == FormatArg::Kind::Text) {
            AppendText(out, conv, arg.text());
            break;
        }
        std::string number;
        const bool fixed = (conv.conversion == 'f' || conv.conversion == 'F') && PlainField(conv);
        if (!fixed || !AppendFixed(number, conv, arg.real()))
            AppendPrintf(number, PrintfFormat(conv, "", conv.conversion, kMaxRealPrecision), arg.real());
        // A value that rounds to zero has no sign ("-0.00" reads as a negative value); the width stays.
        const size_t minus = number.find('-');
        if ((conv.conversion == 'f' || conv.conversion == 'F') && minus != std::string::npos &&
            number.find_first_of("123456789") == std::string::npos) {
            number.erase(minus, 1);
            if (conv.flags.find('-') != std::string::npos)
                number += ' ';
            else if (conv.width > 0)
                number.insert(0, 1, ' ');
        }
        out += number;
        break;
    }
    }
}

} // namespace

long long FormatArg::integer() const {
    switch (m_kind) {
    case Kind::Integer:
        return m_int;
    case Kind::Real: {
        if (std::isnan(m_real))
            return 0;
        constexpr double lo = static_cast<double>(std::numeric_limits<long long>::min());
        constexpr double hi = static_cast<double>(std::numeric_limits<long long>::max());
        if (m_real <= lo)
            return std::numeric_limits<long long>::min();
        if (m_real >= hi)
            return std::numeric_limits<long long>::max();
        return static_cast<long long>(m_real);
    }
    case Kind::Text:
        break;
    }
    return 0;
}

double FormatArg::real() const {
    switch (m_kind) {
    case Kind::Integer:
        return static_cast<double>(m_int);
    case Kind::Real:
        return m_real;
    case Kind::Text:
        break;
    }
    return 0.0;
}

std::string FormatTemplate(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16);
    size_t next = 0;
    size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '\0')
            break;
        if (c != '%') {
            size_t j = i + 1;
            while (j < format.size() && format[j] != '%' && format[j] != '\0')
                ++j;
            out.append(format.substr(i, j - i));
            i = j;
            continue;
        }
        Conversion conv;
        size_t end = 0;
        if (!ParseConversion(format, i, conv, end)) {
            out += c; // not a conversion we accept: the '%' stands for itself
            ++i;
            continue;
        }
        if (conv.conversion == '%')
            out += '%';
        else if (next < args.size())
            AppendConversion(out, conv, args[next++]);
        else
            next = args.size(); // no value left: the field stays empty
        i = end;
    }
    return out;
}

size_t FormatTemplate(char *buffer, size_t capacity, std::string_view format, std::span<const FormatArg> args) {
    if (!buffer || capacity == 0)
        return 0;
    const std::string text = FormatTemplate(format, args);
    const size_t n = std::min(text.size(), capacity - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return n;
}

} // namespace plat
