/*
 * Checks RTF held in memory as raw bytes and pulls readable text out of it. BalanceError scans the
 * string once, counting braces, and reports the first structural problem. PlainText and HeaderText
 * each run a fresh Walker over the whole string, which recurses group by group and appends to one
 * of two buffers; they differ only in the buffer they return. The walker does not report malformed
 * input, so a balance check is a separate call.
 */
#include "tests/platform/ruvavevu/RtfCheck.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

namespace rtfcheck {

// Returns an empty string when the braces balance, otherwise a message, with a byte offset except
// when the input ends too early. Empty input counts as an unclosed group at depth 0.
std::string BalanceError(const std::string &rtf) {
    int depth = 0;
    bool closed = false;
    for (size_t i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        // Once depth is back to 0, only whitespace may follow, so a second top-level group is an
        // error too.
        if (closed) {
            if (!std::isspace(static_cast<unsigned char>(c)))
                return "text after the document's last group at " + std::to_string(i);
            continue;
        }
        if (c == '\\') {
            if (i + 1 < rtf.size() && rtf[i + 1] == '\'') {
                if (i + 3 >= rtf.size() || !std::isxdigit(static_cast<unsigned char>(rtf[i + 2])) ||
                    !std::isxdigit(static_cast<unsigned char>(rtf[i + 3])))
                    return "\\' without two hex digits at " + std::to_string(i);
                // Together with the loop's own ++i this passes all four characters of \'xx.
                i += 3;
                continue;
            }
            // \binN: the next N bytes are data, whatever they look like.
            if (rtf.compare(i + 1, 3, "bin") == 0 && i + 4 < rtf.size() &&
                std::isdigit(static_cast<unsigned char>(rtf[i + 4]))) {
                size_t j = i + 4;
                size_t n = 0;
                while (j < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[j])))
                    n = n * 10 + static_cast<size_t>(rtf[j++] - '0');
                if (j < rtf.size() && rtf[j] == ' ')
                    ++j;
                // Subtracting keeps a large n from wrapping j + n; j never exceeds the size here.
                if (n > rtf.size() - j)
                    return "\\bin" + std::to_string(n) + " with fewer bytes left at " + std::to_string(i);
                // Stops on the last data byte because the loop adds one. For \bin3 abc} at offset
                // 0, j is 6 and n is 3, so i becomes 8 and the next character read is the brace at
                // 9.
                i = j + n - 1;
                continue;
            }
            ++i; // the escaped character (\{ \} \\ or the start of a word) never counts
            continue;
        }
        if (c == '{')
            ++depth;
        if (c == '}') {
            if (--depth < 0)
                return "group closed before it was opened at " + std::to_string(i);
            if (depth == 0)
                closed = true;
        }
    }
    if (!closed)
        return "document group not closed, depth " + std::to_string(depth);
    return {};
}

namespace {

// Matched against the whole control word, and only when it is the first token of its group.
const std::set<std::string> kSkipped = {"fonttbl", "colortbl", "stylesheet", "info", "pict", "header", "footer"};

struct Walker {
    explicit Walker(const std::string &text) : rtf(text) {}
    // Held by reference, so the text must outlive the walker.
    const std::string &rtf;
    // One cursor shared by all recursion levels: a nested Group leaves it just past its closing
    // brace, where the caller resumes.
    size_t i = 0;
    std::string out;
    std::string headerOut;

    // Reads one group whose '{' was consumed; text goes to sink unless the group is skipped.
    void Group(std::string *sink) {
        bool firstToken = true;
        while (i < rtf.size()) {
            const char c = rtf[i];
            if (c == '}') {
                ++i;
                return;
            }
            if (c == '{') {
                ++i;
                Group(sink);
                firstToken = false;
                continue;
            }
            if (c == '\\') {
                ++i;
                if (i >= rtf.size())
                    return;
                const char n = rtf[i];
                if (!std::isalpha(static_cast<unsigned char>(n))) {
                    ++i;
                    if (n == '\'' && i + 1 < rtf.size() && std::isxdigit(static_cast<unsigned char>(rtf[i])) &&
                        std::isxdigit(static_cast<unsigned char>(rtf[i + 1]))) {
                        // The byte is appended as is, with no code page conversion: \'41 gives A.
                        if (sink)
                            *sink += static_cast<char>(std::stoi(rtf.substr(i, 2), nullptr, 16));
                        i += 2;
                    } else if (n == '*') {
                        // ignorable destination: keep reading, the next word decides
                        continue;
                    } else if (sink && (n == '\\' || n == '{' || n == '}')) {
                        *sink += n;
                    } else if (sink && n == '~') {
                        *sink += ' ';
                    }
                    firstToken = false;
                    continue;
                }
                const size_t start = i;
                size_t j = i;
                while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j])))
                    ++j;
                const std::string word = rtf.substr(i, j - i);
                if (j < rtf.size() && (rtf[j] == '-' || std::isdigit(static_cast<unsigned char>(rtf[j])))) {
                    ++j;
                    while (j < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[j])))
                        ++j;
                }
                // One space ends the control word and belongs to it; a second space is text.
                if (j < rtf.size() && rtf[j] == ' ')
                    ++j;
                i = j;
                if (word == "bin") { // its data is no text
                    // Skips the raw bytes so that braces among them cannot end a group. A missing
                    // or negative count skips nothing, and min keeps the cursor inside the string.
                    i = std::min(rtf.size(), i + static_cast<size_t>(std::max(0L, std::atol(rtf.c_str() + start + 3))));
                    firstToken = false;
                    continue;
                }
                if (firstToken && kSkipped.count(word)) {
                    if (word == "header") {
                        // Header text is kept even when the enclosing group is being skipped, and
                        // several headers run together in headerOut.
                        Group(&headerOut);
                    } else {
                        Group(nullptr);
                    }
                    // The call above read the rest of this same group, closing brace included, so
                    // reading on would consume the parent's content.
                    return;
                }
                if (firstToken && word == "footnote" && sink) {
                    *sink += "[^";
                    std::string note;
                    // The note is gathered separately and placed inline where it occurs:
                    // {\footnote abc} becomes [^abc].
                    Group(&note);
                    *sink += note + "]";
                    return;
                }
                firstToken = false;
                // In a skipped group words are still parsed, to keep the cursor right, but yield
                // no text.
                if (!sink)
                    continue;
                if (word == "par" || word == "line" || word == "row")
                    *sink += '\n';
                else if (word == "cell")
                    *sink += '|';
                else if (word == "tab")
                    *sink += ' ';
                continue;
            }
            // Raw line breaks in the source are not text; newlines in the output come from \par,
            // \line and \row.
            if (c != '\r' && c != '\n' && sink)
                *sink += c;
            firstToken = false;
            ++i;
        }
    }
};

} // namespace

std::string PlainText(const std::string &rtf) {
    Walker w(rtf);
    if (rtf.empty() || rtf[0] != '{')
        return {};
    // Group expects the opening brace to be consumed already.
    w.i = 1;
    w.Group(&w.out);
    return w.out;
}

std::string HeaderText(const std::string &rtf) {
    Walker w(rtf);
    if (rtf.empty() || rtf[0] != '{')
        return {};
    w.i = 1;
    w.Group(&w.out);
    return w.headerOut;
}

// Binary mode keeps bytes unchanged, so offsets and \bin lengths stay true. A file that cannot be
// opened yields an empty string, the same as an empty file.
std::string ReadFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace rtfcheck
