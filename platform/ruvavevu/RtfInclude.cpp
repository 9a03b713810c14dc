#include "platform/ruvavevu/RtfInclude.h"

#include "platform/ruvavevu/RtfTokenizer.h"

#include <set>

namespace ruv {

namespace {

using Kind = RtfToken::Kind;

// Groups at the document's top level that belong to its frame, not to its text.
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

// Control words at the top level that set document or section formatting.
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
// not) and a \' without its two hex digits.
bool IsUnsafe(const RtfToken &t) {
    return (t.kind == Kind::Word && t.word == "bin") || (t.kind == Kind::Symbol && t.word == "'" && t.raw.size() != 4);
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

void ReadFontTable(RtfTokenizer &tok, IncludedTables &tables) {
    int depth = 1;
    int number = -1;
    std::string def;
    int entryDepth = 0;
    int open = 0; // groups opened inside the current definition and not yet closed
    auto finish = [&]() {
        if (number >= 0) {
            while (!def.empty() && (def.back() == ' '))
                def.pop_back();
            def.append(static_cast<size_t>(open), '}'); // a cut-off definition still closes its groups
            tables.fonts[number] = def;
        }
        number = -1;
        def.clear();
        open = 0;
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
                def += t.raw;
                ++open;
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
            }
            continue;
        }
        if (t.kind == Kind::Word && t.word == "f" && t.hasParam && number < 0) {
            number = static_cast<int>(t.param);
            continue;
        }
        if (number < 0 || IsUnsafe(t))
            continue;
        def += t.raw;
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
            if (depth == 1 && kFrameGroups.count(Destination(rtf, afterBrace))) {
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
            if (depth == 1 && IsFrameWord(w)) {
                // dropped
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
