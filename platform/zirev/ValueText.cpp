/*
 * Converts between values and their text forms: integers, doubles, Base64, lists of 32-bit floats
 * and element names. The Format functions write one fixed spelling, and the IsCanonical functions
 * accept a text only if formatting its value gives the same text back. The Parse functions are
 * looser about white space and a plus sign but demand that the entire text is used, whereas
 * NumberFromText reads a leading number and falls back to 0. Numbers go through from_chars and
 * to_chars, so the locale has no influence.
 */
#include "platform/zirev/ValueText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace zirev {
namespace {

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Returns a view into the same storage; a text of white space alone becomes empty.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// A leading '+' is allowed in front of a digit or a point; from_chars knows only '-'.
std::string_view DropPlus(std::string_view s) {
    if (s.size() > 1 && s[0] == '+' && s[1] != '-' && s[1] != '+')
        s.remove_prefix(1);
    return s;
}

// Inverse of kBase64: 'A' gives 0, 'a' 26, '9' 61. Anything else, '=' included, gives -1.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// Takes an unsigned char because plain char may be signed, and bytes from 0xC0 up would then
// compare as negative. The two excluded codes are the multiplication and division signs.
bool IsNameStart(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}

bool IsNameChar(unsigned char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 0xB7;
}

} // namespace

std::string FormatInt(int32_t value) {
    return std::to_string(value);
}

std::string FormatDouble(double value) {
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    char buf[64];
    // Writes the shortest digits that read back as the same double, which fit the buffer with room
    // to spare.
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    std::string s(buf, res.ptr);
    // A point is added so that a double does not look like an integer: 3 becomes "3.0" and 1e+22
    // becomes "1.0e+22".
    if (s.find('.') == std::string::npos) {
        const size_t e = s.find('e');
        if (e == std::string::npos)
            s += ".0";
        else
            s.insert(e, ".0");
    }
    return s;
}

bool IsCanonicalInt(std::string_view text, int32_t *value) {
    int32_t v = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    // Formatting again rejects other spellings: "7" passes, while "007" and "-0" read as 7 and 0
    // and come back different. The output is written on success alone and may be null.
    if (res.ec != std::errc() || res.ptr != text.data() + text.size() || FormatInt(v) != text)
        return false;
    if (value)
        *value = v;
    return true;
}

bool IsCanonicalDouble(std::string_view text, double *value) {
    // Turns away "inf", "nan" and ".5" at once; "-inf" gets through and is stopped by isfinite
    // below.
    if (text.empty() || !(text[0] == '-' || (text[0] >= '0' && text[0] <= '9')))
        return false;
    double v = 0.0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    // "1.5" passes, "1.50" does not. Neither does "1", which formats as "1.0", so no text is both
    // a canonical integer and a canonical double.
    if (res.ec != std::errc() || res.ptr != text.data() + text.size() || !std::isfinite(v) || FormatDouble(v) != text)
        return false;
    if (value)
        *value = v;
    return true;
}

std::optional<int32_t> ParseInt(std::string_view text) {
    text = DropPlus(Trim(text));
    int32_t v = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    // The number must fill the text: " +42 " gives 42, while "42x", "4.0" and values beyond int32
    // give nothing.
    if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size())
        return std::nullopt;
    return v;
}

std::optional<double> ParseDouble(std::string_view text, bool *outOfRange) {
    text = DropPlus(Trim(text));
    double v = 0.0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    // Separates a well-formed number that a double cannot hold, such as "1e999", from malformed
    // text. "1e999x" is merely malformed, because parsing stops before the x.
    if (outOfRange)
        *outOfRange = res.ec == std::errc::result_out_of_range && res.ptr == text.data() + text.size();
    if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size())
        return std::nullopt;
    return v;
}

double NumberFromText(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    text = DropPlus(text);
    // Only digits make a number: a text such as "Infolge" must not read as infinity.
    const size_t first = (!text.empty() && text[0] == '-') ? 1 : 0;
    // A lone "-" ends here, as does "-inf". A lone "." passes and fails in from_chars, with the
    // same result of 0.
    if (first >= text.size() || !((text[first] >= '0' && text[first] <= '9') || text[first] == '.'))
        return 0.0;
    double v = 0.0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    // The end of the parse is not checked, so "12.5 kg" reads as 12.5. A number out of range reads
    // as 0.
    return res.ec == std::errc() ? v : 0.0;
}

int32_t IntFromDouble(double value) {
    if (std::isnan(value))
        return 0;
    // Clamp before the cast, since casting a double outside the int32 range is undefined. Values
    // within it lose their fraction towards zero: -2.9 becomes -2.
    if (value >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

std::string EncodeBase64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Three bytes form 24 bits, cut into four groups of six: "Man" becomes "TWFu". The
        // unsigned casts stop bytes above 0x7F from spreading their sign bit.
        const uint32_t n = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
        out += kBase64[(n >> 18) & 63];
        out += kBase64[(n >> 12) & 63];
        out += kBase64[(n >> 6) & 63];
        out += kBase64[n & 63];
    }
    const size_t rest = bytes.size() - i;
    // One or two bytes are left over; missing bits count as zero and '=' fills the group: "M"
    // becomes "TQ==", "Ma" becomes "TWE=".
    if (rest > 0) {
        uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2)
            n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kBase64[(n >> 18) & 63];
        out += kBase64[(n >> 12) & 63];
        out += rest == 2 ? kBase64[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Gathers six bits per character and emits bytes after each fourth one. White space may stand
// anywhere. badOffset may be null and is written on failure alone.
std::optional<std::string> DecodeBase64(std::string_view text, size_t *badOffset) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    uint32_t acc = 0;
    int count = 0;   // characters in the current group of four
    int padding = 0; // '=' seen; only more '=' and white space may follow
    size_t groupStart = 0;
    auto fail = [&](size_t at) -> std::optional<std::string> {
        if (badOffset)
            *badOffset = at;
        return std::nullopt;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsSpace(c))
            continue;
        if (count == 0)
            groupStart = i;
        if (c == '=') {
            // A group needs two data characters to yield its first byte, so '=' cannot come
            // earlier.
            if (count < 2)
                return fail(i);
            ++padding;
            ++count;
        } else {
            const int v = Base64Value(c);
            if (v < 0 || padding > 0)
                return fail(i);
            acc = (acc << 6) | static_cast<uint32_t>(v);
            ++count;
        }
        if (count == 4) {
            // Moves the data to where a full group would have it. For "TQ==" the values 19 and 16
            // give 1232, and shifting by 12 puts 77, the letter M, into the top byte.
            acc <<= 6 * padding;
            out += static_cast<char>((acc >> 16) & 0xFF);
            if (padding < 2)
                out += static_cast<char>((acc >> 8) & 0xFF);
            if (padding < 1)
                out += static_cast<char>(acc & 0xFF);
            acc = 0;
            count = 0;
            if (padding > 0)
                padding = 3; // the data has ended; any further character is an error
        }
    }
    // The text ended inside a group; its start is reported, so "TWFuTQ" fails at offset 4.
    if (count != 0)
        return fail(groupStart);
    return out;
}

// Turns numbers separated by white space into four bytes each. An empty text gives an empty
// result; a single bad token rejects the list, and both outputs are written in that case alone.
std::optional<std::string> ParseFloat32List(std::string_view text, size_t *badOffset, bool *outOfRange) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        if (IsSpace(text[i])) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && !IsSpace(text[end]))
            ++end;
        const std::string_view token = DropPlus(text.substr(i, end - i));
        float v = 0.0f;
        const auto res = std::from_chars(token.data(), token.data() + token.size(), v);
        if (res.ec != std::errc() || res.ptr != token.data() + token.size()) {
            // Points at the start of the token, before any plus sign that was dropped.
            if (badOffset)
                *badOffset = i;
            if (outOfRange)
                *outOfRange = res.ec == std::errc::result_out_of_range && res.ptr == token.data() + token.size();
            return std::nullopt;
        }
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        // Lowest byte first, whatever the machine's own order: "1" has the bits 0x3F800000 and is
        // stored as 00 00 80 3F.
        for (int b = 0; b < 4; ++b)
            out += static_cast<char>((bits >> (8 * b)) & 0xFF);
        i = end;
    }
    return out;
}

bool IsXmlName(std::string_view name) {
    if (name.empty() || !IsNameStart(static_cast<unsigned char>(name[0])))
        return false;
    for (char c : name)
        if (!IsNameChar(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// Replaces each unsuitable character by '_', so different texts can end up with the same name: "a
// b" and "a/b" both give "a_b".
std::string MakeValidElementName(std::string_view text) {
    std::string name;
    name.reserve(text.size() + 1);
    for (char c : text)
        name += IsNameChar(static_cast<unsigned char>(c)) ? c : '_';
    // The extra '_' covers an empty text, a first character allowed only later in a name, and the
    // prefix "zirev.": "2 x" becomes "_2_x" and "zirev.a" becomes "_zirev.a".
    if (name.empty() || !IsNameStart(static_cast<unsigned char>(name[0])) || name.rfind("zirev.", 0) == 0)
        name.insert(name.begin(), '_');
    return name;
}

} // namespace zirev
