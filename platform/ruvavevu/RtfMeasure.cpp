/*
 * Estimates how tall RTF text becomes by setting it in lines without drawing anything.
 * RtfTextHeightTwips scans the text once and keeps the size, weight and skip flag of each open
 * group on a StateStack. It hands characters, tabs and breaks to a LineSetter, which gathers
 * advances into words, words into lines and lines into a height. Lengths are in twips, twentieths
 * of a point, so a size in half points times 10 gives twips.
 */
#include "platform/ruvavevu/RtfMeasure.h"

#include "platform/gdi/FontMetrics.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace ruv {

namespace {

constexpr long kTabTwips = 709;
constexpr int kLineGap = 67; // the font's line gap, in font units: word processors add it to every line

bool Letter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Sets lines word by word: a word that does not fit on a started line goes to the next one, a word wider than
// the whole width is broken where it overflows.
class LineSetter {
public:
    // A width below 1 is raised to 1, because the loop in EndWord takes m_width off the line each
    // round and would not end with zero.
    LineSetter(long width, long emptyLine) : m_width(std::max(width, 1L)), m_lastHeight(emptyLine) {}

    // lineHeight is LineHeightTwips(halfPoints).
    void Char(unsigned char c, int halfPoints, bool bold, long lineHeight) {
        // Dividing last keeps the loss under one twip per character. At 24 half points the em is
        // 240 twips.
        const long advance = (bold ? kestgdi::kAdvanceBold[c] : kestgdi::kAdvanceRegular[c]) * halfPoints * 10L /
                             kestgdi::kFontUnitsPerEm;
        m_tallest = std::max(m_tallest, lineHeight);
        m_started = true;
        if (c == ' ') {
            // The blank is added after the word without a width check, so a blank at the right
            // edge starts no line; the next word does.
            EndWord();
            m_line += advance;
            return;
        }
        m_word += advance;
    }
    void Tab(int halfPoints) {
        EndWord();
        Tall(halfPoints);
        // Goes to the next tab stop, also from a stop itself: 700 becomes 709, and 709 becomes
        // 1418.
        m_line = (m_line / kTabTwips + 1) * kTabTwips;
    }
    void Break() {
        EndWord();
        NewLine();
    }
    long Height() {
        // Counts a last line that has no break, and one line for empty text. After a closing \par
        // nothing has started, so no further line is added.
        if (m_started || m_word > 0 || m_line > 0 || m_height == 0)
            Break();
        return m_height;
    }

private:
    void NewLine() {
        m_height += m_tallest > 0 ? m_tallest : m_lastHeight;
        m_lastHeight = m_tallest > 0 ? m_tallest : m_lastHeight;
        m_tallest = 0;
        m_line = 0;
        m_started = false;
    }
    void Tall(int halfPoints) {
        m_tallest = std::max(m_tallest, LineHeightTwips(halfPoints));
        m_started = true;
    }
    void EndWord() {
        if (m_word == 0)
            return;
        // With a width of 1000, a word of 300 after 800 moves down and leaves m_line at 300. On an
        // empty line nothing moves, or a wide word would leave a blank line above it.
        if (m_line > 0 && m_line + m_word > m_width) {
            // NewLine clears the height, yet Char has already counted the word that moves down.
            // The old line's maximum is carried over, so the new line is never lower than that
            // word needs.
            const long keep = m_tallest;
            NewLine();
            m_tallest = keep;
            m_started = true;
        }
        m_line += m_word;
        // A word of 2500 in a width of 1000 finishes two lines and leaves 500 on the third.
        while (m_line > m_width) { // broken inside the word
            const long keep = m_tallest, rest = m_line - m_width;
            NewLine();
            m_line = rest;
            m_tallest = keep;
            m_started = true;
        }
        m_word = 0;
    }

    long m_width;
    long m_line = 0;   // width set on the current line
    long m_word = 0;   // width of the word being read
    long m_height = 0; // lines finished
    long m_tallest = 0;
    long m_lastHeight; // an empty line is as tall as the line before it
    bool m_started = false;
};

// The parameter of a control word: an optional minus and digits. Long ones go through stol, which refuses what
// does not fit.
long Parameter(std::string_view number) {
    const bool minus = number.front() == '-';
    const std::string_view digits = number.substr(minus ? 1 : 0);
    if (digits.size() > 15)
        return std::stol(std::string(number));
    long v = 0;
    for (const char c : digits)
        v = v * 10 + (c - '0');
    return minus ? -v : v;
}

struct State {
    int halfPoints;
    bool bold;
    bool skip;       // inside a destination or a picture
    long lineHeight; // LineHeightTwips(halfPoints)
};

// The states of the open groups; the first few without an allocation.
class StateStack {
public:
    explicit StateStack(const State &first) { m_fixed[0] = first; }
    // The 16 fixed places fill first, so the 17th state is the first in m_more. At least one state
    // must remain, which is why the caller checks size() before pop().
    State &back() { return m_size <= kFixed ? m_fixed[m_size - 1] : m_more.back(); }
    void push(const State &s) {
        if (m_size < kFixed)
            m_fixed[m_size] = s;
        else
            m_more.push_back(s);
        ++m_size;
    }
    void pop() {
        if (m_size > kFixed)
            m_more.pop_back();
        --m_size;
    }
    size_t size() const { return m_size; }

private:
    static constexpr size_t kFixed = 16;
    std::array<State, kFixed> m_fixed{};
    std::vector<State> m_more;
    size_t m_size = 1;
};

} // namespace

// Adding kFontUnitsPerEm - 1 rounds up, so a quotient of 275.2 gives 276.
long LineHeightTwips(int halfPoints) {
    const long units = kestgdi::kFontAscent + kestgdi::kFontDescent + kLineGap;
    return (halfPoints * 10L * units + kestgdi::kFontUnitsPerEm - 1) / kestgdi::kFontUnitsPerEm;
}

long RtfTextHeightTwips(std::string_view rtf, long widthTwips, int halfPoints, bool bold) {
    LineSetter lines(widthTwips, LineHeightTwips(halfPoints));
    StateStack stack({halfPoints, bold, false, LineHeightTwips(halfPoints)});
    size_t i = 0;
    while (i < rtf.size()) {
        State &s = stack.back();
        const char c = rtf[i];
        if (c == '{') {
            // The group starts with a copy of the outer state, and its changes end with it at the
            // closing brace. push can move the states, so s is not used after it.
            stack.push(s);
            ++i;
            if (i + 1 < rtf.size() && rtf[i] == '\\' && rtf[i + 1] == '*')
                stack.back().skip = true;
            continue;
        }
        if (c == '}') {
            if (stack.size() > 1)
                stack.pop();
            ++i;
            continue;
        }
        if (c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (c != '\\') {
            if (!s.skip)
                lines.Char(static_cast<unsigned char>(c), s.halfPoints, s.bold, s.lineHeight);
            ++i;
            continue;
        }
        if (i + 1 >= rtf.size())
            break;
        const char n = rtf[i + 1];
        // \'e4 is 14 * 16 + 4 = 228. Without two hex digits the branch below steps over \' and
        // sets nothing.
        if (n == '\'' && i + 3 < rtf.size() && HexValue(rtf[i + 2]) >= 0 && HexValue(rtf[i + 3]) >= 0) {
            if (!s.skip)
                lines.Char(static_cast<unsigned char>(HexValue(rtf[i + 2]) * 16 + HexValue(rtf[i + 3])), s.halfPoints,
                           s.bold, s.lineHeight);
            i += 4;
            continue;
        }
        if (!Letter(n)) {
            if (!s.skip && (n == '\\' || n == '{' || n == '}'))
                lines.Char(static_cast<unsigned char>(n), s.halfPoints, s.bold, s.lineHeight);
            else if (!s.skip && n == '~')
                lines.Char('x', s.halfPoints, s.bold, s.lineHeight); // a blank that does not break
            i += 2;
            continue;
        }
        size_t j = i + 1;
        while (j < rtf.size() && Letter(rtf[j]))
            ++j;
        const std::string_view word = rtf.substr(i + 1, j - i - 1);
        size_t k = j;
        if (k < rtf.size() && rtf[k] == '-')
            ++k;
        while (k < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[k])))
            ++k;
        const std::string_view number = rtf.substr(j, k - j);
        // A missing number counts as 1, so \b switches bold on and \b0 switches it off.
        const bool hasNumber = !number.empty() && number != "-";
        const long value = hasNumber ? Parameter(number) : 1;
        if (k < rtf.size() && rtf[k] == ' ')
            ++k;
        i = k;
        if (word == "pict" || word == "fonttbl" || word == "colortbl" || word == "stylesheet" || word == "info" ||
            word == "header" || word == "footer" || word == "footnote" || word == "field" || word == "fldinst") {
            // Holds until the group closes. A field is skipped as a whole, but \fldrslt clears the
            // flag in its own inner group, so the field's result is measured and its instruction
            // is not.
            s.skip = true;
            continue;
        }
        if (word == "fldrslt") {
            s.skip = false;
            continue;
        }
        if (s.skip)
            continue;
        if (word == "par" || word == "line" || word == "row" || word == "page")
            lines.Break();
        else if (word == "tab" || word == "cell") // the cells of a table row stand side by side
            lines.Tab(s.halfPoints);
        else if (word == "fs" && value > 0 && value < 400) {
            s.halfPoints = static_cast<int>(value);
            s.lineHeight = LineHeightTwips(s.halfPoints);
        } else if (word == "b") {
            s.bold = value != 0;
        } else if (word == "plain") {
            s.halfPoints = 24;
            s.lineHeight = LineHeightTwips(s.halfPoints);
            s.bold = false;
        }
    }
    return lines.Height();
}

} // namespace ruv
