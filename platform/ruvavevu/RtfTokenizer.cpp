/*
 * Cuts RTF into tokens, one for each call of Next, which continues at m_pos. The tokens are views
 * into the caller's text, so that text must outlive them. Each branch moves m_pos by exactly the
 * length of raw, so the raw parts joined in order give the source again. Groups are not matched,
 * and line ends are not dropped.
 */
#include "platform/ruvavevu/RtfTokenizer.h"

#include <algorithm>

namespace ruv {

bool RtfTokenizer::Next(RtfToken &token) {
    if (m_pos >= m_rtf.size())
        return false;
    // Clears what the last token left, such as hasParam and data.
    token = RtfToken{};
    const size_t start = m_pos;
    const char c = m_rtf[m_pos];
    if (c == '{' || c == '}') {
        token.kind = c == '{' ? RtfToken::Kind::GroupOpen : RtfToken::Kind::GroupClose;
        token.raw = m_rtf.substr(m_pos++, 1);
        return true;
    }
    if (c == '\\') {
        if (m_pos + 1 >= m_rtf.size()) {
            token.kind = RtfToken::Kind::Text;
            token.raw = m_rtf.substr(m_pos++, 1);
            return true;
        }
        const char n = m_rtf[m_pos + 1];
        if (!IsLetter(n)) {
            token.kind = RtfToken::Kind::Symbol;
            token.word = m_rtf.substr(m_pos + 1, 1);
            m_pos += 2;
            // \'hh takes its two hex digits; a \' without them is left alone (its raw text is just "\'").
            if (n == '\'' && m_pos + 1 < m_rtf.size() && IsHexDigit(m_rtf[m_pos]) && IsHexDigit(m_rtf[m_pos + 1]))
                m_pos += 2;
            token.raw = m_rtf.substr(start, m_pos - start);
            return true;
        }
        size_t j = m_pos + 1;
        while (j < m_rtf.size() && IsLetter(m_rtf[j]))
            ++j;
        token.kind = RtfToken::Kind::Word;
        token.word = m_rtf.substr(m_pos + 1, j - m_pos - 1);
        size_t k = j;
        bool negative = false;
        // \li-x is the word li without a parameter, followed by the text "-x".
        if (k < m_rtf.size() && m_rtf[k] == '-' && k + 1 < m_rtf.size() && IsDigit(m_rtf[k + 1])) {
            negative = true;
            ++k;
        }
        if (k < m_rtf.size() && IsDigit(m_rtf[k])) {
            long v = 0;
            while (k < m_rtf.size() && IsDigit(m_rtf[k])) {
                v = std::min<long>(v * 10 + (m_rtf[k] - '0'), 1000000000L);
                ++k;
            }
            token.hasParam = true;
            token.param = negative ? -v : v;
            j = k;
        }
        if (j < m_rtf.size() && m_rtf[j] == ' ')
            ++j;
        // \binN is followed by N bytes of raw data that belong to it.
        if (token.word == "bin" && token.hasParam && token.param > 0) {
            // The data starts after the delimiting blank and may hold braces and backslashes, so
            // it is taken whole here. With three bytes left, \bin5 gives three.
            const size_t dataEnd = std::min(m_rtf.size(), j + static_cast<size_t>(token.param));
            token.data = m_rtf.substr(j, dataEnd - j);
            j = dataEnd;
        }
        m_pos = j;
        token.raw = m_rtf.substr(start, m_pos - start);
        return true;
    }
    // c is neither a brace nor a backslash, so the run has at least one character and the scan
    // moves on.
    size_t j = m_pos;
    while (j < m_rtf.size() && m_rtf[j] != '\\' && m_rtf[j] != '{' && m_rtf[j] != '}')
        ++j;
    token.kind = RtfToken::Kind::Text;
    token.raw = m_rtf.substr(m_pos, j - m_pos);
    m_pos = j;
    return true;
}

} // namespace ruv
