/*
 * Splits a command line into module, document and options, working on views and copying each part
 * once its ends are known. ParseCommandLine trims the text, cuts the module off the front and
 * treats the rest as a document followed by options. OnlyOptions decides which quote closes a
 * quoted document, and HasNoForm searches the options last. Parts that are missing stay empty;
 * only a blank text gives no result.
 */
#include "platform/ruvavevu/CommandLine.h"

#include <cctype>
#include <strings.h>

namespace ruv {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// True when s is empty or a run of blank-separated words that each start with '/'.
bool OnlyOptions(std::string_view s) {
    size_t i = 0;
    bool sawBlank = true;
    while (i < s.size()) {
        if (IsBlank(s[i])) {
            sawBlank = true;
            ++i;
            continue;
        }
        if (!sawBlank || s[i] != '/')
            return false;
        while (i < s.size() && !IsBlank(s[i]))
            ++i;
        sawBlank = false;
    }
    return true;
}

bool HasNoForm(std::string_view options) {
    // The view need not end in a terminator, so the bound keeps all 7 compared characters inside
    // it.
    for (size_t i = 0; i + 7 <= options.size(); ++i)
        if (strncasecmp(options.data() + i, "/noform", 7) == 0)
            return true;
    return false;
}

} // namespace

std::optional<CommandLine> ParseCommandLine(std::string_view text) {
    text = Trim(text);
    if (text.empty())
        return std::nullopt;
    CommandLine cl;
    std::string_view rest;
    if (text.front() == '"') {
        const size_t close = text.find('"', 1);
        if (close == std::string_view::npos) {
            cl.module = std::string(text.substr(1));
        } else {
            cl.module = std::string(text.substr(1, close - 1));
            rest = text.substr(close + 1);
        }
    } else {
        size_t end = 0;
        while (end < text.size() && !IsBlank(text[end]))
            ++end;
        cl.module = std::string(text.substr(0, end));
        rest = text.substr(end);
    }
    rest = Trim(rest);
    if (!rest.empty() && rest.front() == '"') {
        size_t close = std::string_view::npos;
        // Searching backwards makes the first hit the last fitting quote; q stops at 1, which
        // leaves out the opening quote at 0. For "a "b" c" /noform the quote after c fits, and the
        // document is a "b" c.
        for (size_t q = rest.size(); q-- > 1;)
            if (rest[q] == '"' && OnlyOptions(rest.substr(q + 1))) {
                close = q;
                break;
            }
        if (close == std::string_view::npos) {
            // Without a fitting quote everything after the opening one is the document, and the
            // options stay empty.
            cl.document = std::string(Trim(rest.substr(1)));
        } else {
            cl.document = std::string(rest.substr(1, close - 1));
            cl.options = std::string(Trim(rest.substr(close + 1)));
        }
    } else if (!rest.empty()) {
        size_t end = 0;
        while (end < rest.size() && !IsBlank(rest[end]))
            ++end;
        cl.document = std::string(rest.substr(0, end));
        cl.options = std::string(Trim(rest.substr(end)));
    }
    cl.noForm = HasNoForm(cl.options);
    return cl;
}

} // namespace ruv
