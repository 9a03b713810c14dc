/*
 * Makes text fit to stand inside a larger RTF document, reading it once from front to back.
 * ModuleTextToRtf lets control words and groups through and counts the open braces in openGroups,
 * which the caller carries from one text to the next. EscapePlainText has no such state and turns
 * the same characters into literal ones.
 */
#include "platform/ruvavevu/RtfText.h"

#include "platform/ruvavevu/RtfTokenizer.h"

#include <cctype>
#include <cstdio>

namespace ruv {

namespace {

bool IsHex(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// The format gives two digits for every byte value, as \'hh needs: 0xe4 becomes \'e4.
void AppendHexByte(std::string &out, unsigned char c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\'%02x", c);
    out += buf;
}

} // namespace

std::string ModuleTextToRtf(std::string_view text, TextContext context, int &openGroups) {
    std::string out;
    out.reserve(text.size() + 16);
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '\0')
            break;
        if (c == '\\') {
            if (i + 1 >= text.size()) { // a lone backslash at the end is text
                out += "\\\\";
                ++i;
                continue;
            }
            const char n = text[i + 1];
            if (IsLetter(n)) {
                size_t j = i + 1;
                while (j < text.size() && IsLetter(text[j]))
                    ++j;
                const std::string_view word = text.substr(i + 1, j - i - 1);
                size_t k = j;
                // A minus belongs to the word only before a digit: \li-20 keeps its number, while
                // \b-x becomes "\b -x".
                if (k < text.size() && (text[k] == '-' || IsDigit(text[k]))) {
                    size_t m = k + (text[k] == '-' ? 1 : 0);
                    if (m < text.size() && IsDigit(text[m])) {
                        while (m < text.size() && IsDigit(text[m]))
                            ++m;
                        k = m;
                    }
                }
                // The text's own delimiting blank is taken here and one is written back below, so
                // \b0Text and "\b0 Text" both give "\b0 Text". Control words added below go before
                // that blank, which then ends the last of them.
                const bool spaceDelimiter = k < text.size() && text[k] == ' ';
                const size_t end = spaceDelimiter ? k + 1 : k;
                if ((word == "r" || word == "n") && k == j) {
                    // A line break spelt as control words means nothing in RTF: drop it.
                } else if (word == "bin") {
                    // A reader would take the bytes after \binN as binary data, our own RTF included: drop it.
                } else {
                    out.append(text.substr(i, k - i));
                    if (word == "footnote") {
                        // \f1 refers to font 1 of the surrounding document's font table.
                        out += "\\pard\\plain\\ql\\f1\\fs16";
                    } else if (word == "pard" && context == TextContext::Cell) {
                        // \pard also resets the table membership, so it is set again at once.
                        out += "\\intbl";
                    }
                    out += ' ';
                }
                i = end;
                continue;
            }
            if (n == '\'' && i + 3 < text.size() && IsHex(text[i + 2]) && IsHex(text[i + 3])) {
                out.append(text.substr(i, 4));
                i += 4;
                continue;
            }
            // Escaped braces are characters, not groups, so they leave openGroups alone.
            if (n == '{' || n == '}' || n == '\\' || n == '~' || n == '-' || n == '_' || n == '*' || n == ':' ||
                n == '|') {
                out += '\\';
                out += n;
                i += 2;
                continue;
            }
            // Anything else after a backslash is no RTF: the backslash is text.
            out += "\\\\";
            // Steps over the backslash only, so that the next character goes through the loop and
            // is converted itself.
            ++i;
            continue;
        }
        if (c == '{') {
            ++openGroups;
            out += c;
            ++i;
            continue;
        }
        if (c == '}') {
            if (openGroups > 0) {
                --openGroups;
                out += c;
            }
            ++i;
            continue;
        }
        if (c == '\r' || c == '\n') {
            // "\r\n" gives one \line. In the other contexts line ends vanish, so "a\nb" becomes
            // "ab".
            if (context == TextContext::Annotation) {
                out += "\\line ";
                if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                    ++i;
            }
            ++i;
            continue;
        }
        if (c == '\t') {
            out += "\\tab ";
            ++i;
            continue;
        }
        if (u < 0x20) {
            ++i;
            continue;
        }
        if (u >= 0x80)
            AppendHexByte(out, u);
        else
            out += c;
        ++i;
    }
    return out;
}

// Unlike ModuleTextToRtf, this does not stop at a NUL but drops it with the other controls, line
// ends included. "a{b" becomes "a\{b".
std::string EscapePlainText(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += c;
        } else if (u >= 0x80) {
            AppendHexByte(out, u);
        } else if (c == '\t') {
            out += "\\tab ";
        } else if (u >= 0x20) {
            out += c;
        }
    }
    return out;
}

} // namespace ruv
