#include "platform/ruvavevu/RtfInclude.h"

#include "platform/ruvavevu/RtfTokenizer.h"

#include <set>

namespace ruv {

namespace {

using Kind = RtfToken::Kind;

// Groups that belong to the document's frame, not to its text. A reader takes them for the including document's
// own at any depth (a header group inside another group still replaces the page header), so they go wherever
// they stand.
const std::set<std::string_view> kFrameGroups = {"fonttbl",
                                                 "colortbl",
                                                 "stylesheet",
                                                 "info",
                                                 "listtable",
                                                 "listoverridetable",
                                                 "revtbl",
                                                 "rsidtbl",
                                                 "filetbl",
                                                 "header",
                                                 "headerl",
                                                 "headerr",
                                                 "headerf",
                                                 "footer",
                                                 "footerl",
                                                 "footerr",
                                                 "footerf",
                                                 "ftnsep",
                                                 "ftnsepc",
                                                 "ftncn",
                                                 "aftnsep",
                                                 "aftnsepc",
                                                 "aftncn",
                                                 "pgdsctbl",
                                                 "xmlnstbl",
                                                 "mmathPr",
                                                 "generator",
                                                 "themedata",
                                                 "colorschememapping",
                                                 "latentstyles",
                                                 "datastore",
                                                 "defchp",
                                                 "defpap",
                                                 "userprops",
                                                 "docvar",
                                                 "wgrffmtfilter",
                                                 "listpicture",
                                                 "background",
                                                 "pnseclvl",
                                                 "template",
                                                 "company",
                                                 "operator"};

// Control words that set document or section formatting, at whatever depth they stand.
const std::set<std::string_view> kFrameWords = {
    "rtf",        "ansi",        "mac",          "pc",         "pca",       "ansicpg",      "deff",     "adeff",
    "deftab",     "psz",         "gutter",       "margmirror", "landscape", "facingp",      "titlepg",  "widowctrl",
    "sectd",      "sect",        "pgwsxn",       "pghsxn",     "guttersxn", "headery",      "footery",  "linex",
    "endnhere",   "cols",        "colsx",        "colno",      "colw",      "lndscpsxn",    "htmautsp", "nouicompat",
    "fet",        "noxlattoyen", "expshrtn",     "dntblnsbdb", "jexpand",   "formshade",    "horzdoc",  "vertdoc",
    "splytwnine", "ftnlytwnine", "nolnhtadjtbl", "lytprtmet",  "truncex",   "nospaceforul", "doctemp",  "allprot",
    "revprot",    "formprot",    "annotprot",    "readprot",   "doctype",   "linestart",    "linemod",  "ltrsect",
    "rtlsect",    "ltrdoc",      "rtldoc",       "enddoc",     "aenddoc",   "aendnotes",    "endnotes"};

const std::vector<std::string_view> kFrameWordPrefixes = {"sftn", "saftn", "ftn",   "aftn",      "pgn",      "sbk",
                                                          "marg", "paper", "stshf", "deflang",   "adeflang", "dg",
                                                          "view", "lnbrk", "hyph",  "themelang", "rsid"};

const std::set<std::string_view> kColorWords = {"cf",      "cb",     "highlight", "chcbpat",    "chcfpat",
                                                "cbpat",   "cfpat",  "clcbpat",   "clcfpat",    "trcbpat",
                                                "trcfpat", "brdrcf", "ulc",       "clcbpatraw", "clcfpatraw"};

const std::set<std::string_view> kStyleWords = {"s", "cs", "ds", "ts"};

bool IsFrameWord(std::string_view w) {
    if (w == "ftnalt") // inside a footnote group it marks an endnote: text, not frame
        return false;
    if (kFrameWords.count(w))
        return true;
    for (std::string_view p : kFrameWordPrefixes)
        if (w.substr(0, p.size()) == p)
            return true;
    return false;
}

std::string Word(std::string_view word, long param) {
    return "\\" + std::string(word) + std::to_string(param) + " ";
}

// Tokens that are not copied as they stand: \binN (a reader takes N bytes after it, whether the file holds them or
// not), a \' without its two hex digits and a backslash that ends a cut-off file (it would escape the brace that
// closes the group after it).
bool IsUnsafe(const RtfToken &t) {
    return (t.kind == Kind::Word && t.word == "bin") ||
           (t.kind == Kind::Symbol && t.word == "'" && t.raw.size() != 4) || (t.kind == Kind::Text && t.raw == "\\");
}

// Skips the rest of the group whose '{' was just read.
void SkipGroup(RtfTokenizer &tok) {
    int depth = 1;
    RtfToken t;
    while (depth > 0 && tok.Next(t)) {
        if (t.kind == Kind::GroupOpen)
            ++depth;
        else if (t.kind == Kind::GroupClose)
            --depth;
    }
}

// After the '{' just read: whether the group names a frame destination ("{\header", "{\*\generator"). Reads from a
// copy, so the tokenizer stays where it is.
bool OpensFrameGroup(RtfTokenizer tok) {
    RtfToken t;
    if (!tok.Next(t))
        return false;
    if (t.kind == Kind::Symbol && t.word == "*" && !tok.Next(t))
        return false;
    return t.kind == Kind::Word && kFrameGroups.count(t.word);
}

// True when the character at pos is escaped: an odd number of backslashes stands right before it.
bool EndsInEscape(const std::string &text, size_t pos) {
    size_t n = 0;
    while (n < pos && text[pos - 1 - n] == '\\')
        ++n;
    return n % 2 == 1;
}

void ReadFontTable(RtfTokenizer &tok, IncludedTables &tables) {
    int depth = 1;
    int number = -1;
    std::string def;
    int entryDepth = 0;
    int open = 0;          // groups opened inside the current definition and not yet closed
    bool wordEnds = false; // the definition ends with a control word that has no delimiting blank
    auto finish = [&]() {
        if (number >= 0) {
            // Trailing blanks go, but not the one of a control symbol "\ ": its backslash would escape the '}'.
            while (!def.empty() && def.back() == ' ' && !EndsInEscape(def, def.size() - 1))
                def.pop_back();
            def.append(static_cast<size_t>(open), '}'); // a cut-off definition still closes its groups
            tables.fonts[number] = def;
        }
        number = -1;
        def.clear();
        open = 0;
        wordEnds = false;
    };
    RtfToken t;
    while (depth > 0 && tok.Next(t)) {
        if (t.kind == Kind::GroupOpen) {
            ++depth;
            if (depth == 2 && number < 0) { // "{\f1 ...;}" form
                entryDepth = 2;
                continue;
            }
            if (number >= 0) {
                if (OpensFrameGroup(tok)) { // page setup or a header has no place in a font definition
                    SkipGroup(tok);
                    --depth;
                    continue;
                }
                def += t.raw;
                ++open;
                wordEnds = false;
            }
            continue;
        }
        if (t.kind == Kind::GroupClose) {
            --depth;
            if (entryDepth == 2 && depth == 1) {
                finish();
                entryDepth = 0;
                continue;
            }
            if (depth > 0 && number >= 0 && open > 0) {
                def += t.raw;
                --open;
                wordEnds = false;
            }
            continue;
        }
        if (t.kind == Kind::Word && t.word == "f" && t.hasParam && number < 0) {
            number = static_cast<int>(t.param);
            continue;
        }
        if (number < 0 || IsUnsafe(t) || (t.kind == Kind::Word && (IsFrameWord(t.word) || kFrameGroups.count(t.word))))
            continue;
        // A word without its blank would run into a letter or digit that follows it once a token between them was
        // left out, and would take a '-' for the sign of a parameter.
        if (t.kind == Kind::Text && wordEnds &&
            (IsLetter(t.raw.front()) || IsDigit(t.raw.front()) || t.raw.front() == '-'))
            def += ' ';
        def += t.raw;
        wordEnds = t.kind == Kind::Word && t.raw.back() != ' ';
        // "\f1 ...;" form without groups: the entry ends at a ';' on its own level, not at one inside a group.
        if (t.kind == Kind::Text && t.raw.find(';') != std::string_view::npos && entryDepth == 0 && open == 0)
            finish();
    }
    finish();
}

void ReadColorTable(RtfTokenizer &tok, IncludedTables &tables) {
    int depth = 1;
    long rgb[3] = {-1, -1, -1};
    RtfToken t;
    while (depth > 0 && tok.Next(t)) {
        if (t.kind == Kind::GroupOpen) {
            ++depth;
        } else if (t.kind == Kind::GroupClose) {
            --depth;
        } else if (t.kind == Kind::Word && t.hasParam) {
            if (t.word == "red")
                rgb[0] = t.param;
            else if (t.word == "green")
                rgb[1] = t.param;
            else if (t.word == "blue")
                rgb[2] = t.param;
        } else if (t.kind == Kind::Text) {
            for (char c : t.raw) {
                if (c != ';')
                    continue;
                if (rgb[0] < 0 && rgb[1] < 0 && rgb[2] < 0) {
                    tables.colors.emplace_back();
                } else {
                    tables.colors.push_back("\\red" + std::to_string(std::max(0L, rgb[0])) + "\\green" +
                                            std::to_string(std::max(0L, rgb[1])) + "\\blue" +
                                            std::to_string(std::max(0L, rgb[2])));
                }
                rgb[0] = rgb[1] = rgb[2] = -1;
            }
        }
    }
}

// After the '{' of a group: the destination word that names it ("\*\generator" gives "generator").
std::string_view Destination(std::string_view rtf, size_t afterBrace) {
    RtfTokenizer tok(rtf.substr(afterBrace));
    RtfToken t;
    if (!tok.Next(t))
        return {};
    if (t.kind == Kind::Symbol && t.word == "*") {
        if (!tok.Next(t))
            return {};
    }
    return t.kind == Kind::Word ? t.word : std::string_view();
}

} // namespace

bool LooksLikeRtf(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\r' || text[i] == '\n' || text[i] == '\t'))
        ++i;
    return text.substr(i, 5) == "{\\rtf";
}

IncludedTables ReadIncludedTables(std::string_view rtf) {
    IncludedTables tables;
    RtfTokenizer tok(rtf);
    RtfToken t;
    int depth = 0;
    while (tok.Next(t)) {
        if (t.kind == Kind::GroupOpen) {
            ++depth;
            if (depth == 2) {
                RtfToken first;
                RtfTokenizer peek = tok;
                if (peek.Next(first) && first.kind == Kind::Word) {
                    if (first.word == "fonttbl") {
                        tok = peek;
                        ReadFontTable(tok, tables);
                        --depth;
                    } else if (first.word == "colortbl") {
                        tok = peek;
                        ReadColorTable(tok, tables);
                        --depth;
                    }
                }
            }
        } else if (t.kind == Kind::GroupClose) {
            if (--depth <= 0)
                break;
        } else if (t.kind == Kind::Word && depth == 1 && t.word == "deff" && t.hasParam) {
            tables.defaultFont = static_cast<int>(t.param);
        }
    }
    return tables;
}

std::string IncludedBody(std::string_view rtf, const std::map<int, int> &fontMap, const std::map<int, int> &colorMap,
                         int mappedDefaultFont) {
    std::string out;
    RtfTokenizer tok(rtf);
    RtfToken t;
    int depth = 0;
    bool started = false;
    bool pendingText = false; // text since the last paragraph end at the top level
    while (tok.Next(t)) {
        if (!started) {
            if (t.kind == Kind::GroupOpen) {
                started = true;
                depth = 1;
            }
            continue;
        }
        if (t.kind == Kind::GroupOpen) {
            const size_t afterBrace = static_cast<size_t>(t.raw.data() - rtf.data()) + 1;
            if (kFrameGroups.count(Destination(rtf, afterBrace))) {
                SkipGroup(tok);
                continue;
            }
            ++depth;
            out += '{';
            pendingText = true;
        } else if (t.kind == Kind::GroupClose) {
            if (depth == 1)
                break; // end of the included document
            --depth;
            out += '}';
        } else if (t.kind == Kind::Word) {
            const std::string_view w = t.word;
            if (IsFrameWord(w) || kFrameGroups.count(w)) {
                // dropped, also a frame destination's word that does not open its group: a reader may still take
                // the rest of the group, here the rest of the report, for that destination
            } else if (kStyleWords.count(w) && t.hasParam) {
                // style numbers of the other document mean nothing here
            } else if ((w == "f" || w == "af") && t.hasParam) {
                const auto it = fontMap.find(static_cast<int>(t.param));
                out += Word(w, it == fontMap.end() ? t.param : it->second);
            } else if (kColorWords.count(w) && t.hasParam) {
                const auto it = colorMap.find(static_cast<int>(t.param));
                out += Word(w, it == colorMap.end() ? t.param : it->second);
            } else if (w == "bin") {
                // A cut-off \binN would swallow the rest of our document: say how many bytes really follow.
                if (!t.data.empty())
                    out += "\\bin" + std::to_string(t.data.size()) + " " + std::string(t.data);
            } else if (w == "plain") {
                out += "\\plain\\f" + std::to_string(mappedDefaultFont) + " ";
            } else {
                out += t.raw;
                if (t.raw.back() != ' ')
                    out += ' ';
                if (depth == 1 && (w == "par" || w == "row" || w == "page"))
                    pendingText = false;
                else if (w == "tab" || w == "line" || w == "u" || w == "cell")
                    pendingText = true;
            }
        } else if (!IsUnsafe(t)) {
            out += t.raw;
            if (t.kind == Kind::Symbol || t.raw.find_first_not_of(" \r\n\t") != std::string_view::npos)
                pendingText = true;
        }
    }
    while (depth > 1) { // a cut-off document: close what it opened
        out += '}';
        --depth;
    }
    if (pendingText)
        out += "\\par ";
    return out;
}

} // namespace ruv
