/*
 * Turns numbered template lines into paragraphs and table rows of the report. LiesFormat loads and
 * translates a block of lines and splits each into a layout in m_aZeilen and a printf-style text
 * in m_Zeilen, both indexed by line number from 1. SchreibeZeile then formats one text with its
 * values into m_sText, and Zeile finds the layout again through the number after "#Z" and passes
 * the result to the report library. A block stays valid until the next load, so footnotes must be
 * set after loading and before their row is written. rtf_open and Close bracket the output and
 * keep m_nOffen.
 */
#include "brix/report/C1RTFX.h"

#include "brix/base/C1KEST.h"
#include "brix/base/DokLesen.h"
#include "brix/report/ReportLib.h"
#include "platform/Debug.h"
#include "platform/Cp1252.h"
#include "platform/FileReplace.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/wendal/wendal.h"
#include "platform/zirev/zirev.h"
#include "resources/StringTables.h"
#include "statics/C1Exception.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A relative name, so the file appears in the current working directory for the duration of
// rtf_open.
constexpr const char *kVardefDatei = "vardef.temp.rtf";

// White space as isspace gives it in the "C" locale (the program never sets another).
bool IstLeerraum(char c) {
    // The range covers codes 9 to 13, from tab to carriage return. The no-break space of code page
    // 1252 is not in it and stays in the text.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string OhneEndLeerraum(std::string s) {
    while (!s.empty() && IstLeerraum(s.back()))
        s.pop_back();
    return s;
}

// Returns a view into the caller's characters, not a copy, so the underlying string must stay
// unchanged while the result is in use.
std::string_view OhneEndLeerraumIn(std::string_view s) {
    while (!s.empty() && IstLeerraum(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string_view OhneAnfLeerraum(std::string_view s) {
    while (!s.empty() && IstLeerraum(s.front()))
        s.remove_prefix(1);
    return s;
}

// The search goes on behind the inserted text, so a replacement that itself holds the search text
// is not replaced again. The search text must not be empty, since an empty one is found at every
// position.
std::string ErsetzeAlle(std::string s, const std::string &was, const std::string &durch) {
    for (size_t p = s.find(was); p != std::string::npos; p = s.find(was, p + durch.size()))
        s.replace(p, was.size(), durch);
    return s;
}

// Reads a number from at most n characters at pos, as atoi would: blanks, a sign, digits. Blanks between the
// sign and the digits are allowed ("- 9" reads -9).
int LiesZahl(const std::string &s, size_t pos, size_t n) {
    // A position behind the end counts as an empty field; substr would throw there.
    if (pos >= s.size())
        return 0;
    const std::string feld = s.substr(pos, n);
    size_t i = 0;
    while (i < feld.size() && feld[i] == ' ')
        ++i;
    bool negativ = false;
    if (i < feld.size() && (feld[i] == '-' || feld[i] == '+')) {
        negativ = feld[i] == '-';
        ++i;
        while (i < feld.size() && feld[i] == ' ')
            ++i;
    }
    int wert = 0;
    // Stops at the first non-digit and does not guard against overflow. The callers read fields of
    // three characters, so the values stay between -99 and 999.
    for (; i < feld.size() && std::isdigit(static_cast<unsigned char>(feld[i])); ++i)
        wert = wert * 10 + (feld[i] - '0');
    return negativ ? -wert : wert;
}

// The conversions of a template text in order, each as its length modifier and letter ("lf", "d", "s") or as a
// field kind ("@I", "@F", "@A"). A translation is used only when its sequence equals its key's, so a dictionary
// can never make the formatter read a value of another kind or one that was not passed.
std::vector<std::string> Konversionen(const std::string &s) {
    // Flags, width and precision are left out of the result, so a translation may change them.
    // "%5.2lf kN 100%% @III" gives "lf" and "@I".
    std::vector<std::string> folge;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '@') {
            const char c = i + 1 < s.size() ? s[i + 1] : ' ';
            folge.push_back(std::string("@") + (c == 'I' || c == 'F' ? c : 'A'));
            // Skips the repeated letters, which only give the width of the field.
            while (i + 1 < s.size() && (s[i + 1] == c && (c == 'I' || c == 'F' || c == 'A')))
                ++i;
            continue;
        }
        if (s[i] != '%')
            continue;
        // "%%" prints a percent sign and takes no value, so it is not a conversion.
        if (i + 1 < s.size() && s[i + 1] == '%') {
            ++i;
            continue;
        }
        size_t j = i + 1;
        while (j < s.size() && std::strchr("-+ #0", s[j]))
            ++j;
        while (j < s.size() && (std::isdigit(static_cast<unsigned char>(s[j])) || s[j] == '.' || s[j] == '*'))
            ++j;
        std::string art;
        while (j < s.size() && std::strchr("hlLqjzt", s[j]))
            art += s[j++];
        // A "%" that ends the text leaves an empty entry, so it still differs from a text without
        // it.
        if (j < s.size())
            art += s[j];
        folge.push_back(art);
        i = j;
    }
    return folge;
}

} // namespace

bool GleicheKonversionen(const std::string &a, const std::string &b) {
    return Konversionen(a) == Konversionen(b);
}

// The other methods use pKEST without a check, so null is refused here.
C1RTFX::C1RTFX(C1KEST *kest) : pKEST(kest) {
    if (!kest)
        throw C1Exception("C1RTFX::ctor, pKEST=null", "debug");
    m_sText.reserve(1024);
}

// Closes a report still open when the object goes out of scope. After an explicit Close the count
// is 0 and nothing happens twice.
C1RTFX::~C1RTFX() {
    if (m_nOffen > 0)
        Close(0);
}

// Returns 0 and changes nothing if the report is already open, otherwise 1 once it has been
// opened.
int C1RTFX::rtf_open(int nPage, const std::string &freeText) {
    if (m_nOffen > 0)
        return 0;

    // The extracted report header lives only while the report is opened, on every path.
    struct VardefAufraeumen {
        bool geschrieben = false;
        ~VardefAufraeumen() {
            if (geschrieben)
                plat::DeleteFile(kVardefDatei);
        }
    } vardef;

    const int hRoot = pKEST->GetDoc() ? ZIREV_GetRootElement(pKEST->GetDoc()) : 0;
    if (hRoot && pKEST->m_bHostKanal) {
        const int hRtfFiles = ZIREV_FindFirstChild(hRoot, "rtfFiles");
        if (hRtfFiles && ZIREV_GetBinDataLength(hRtfFiles, "vardef") != 0) {
            ZIREV_LoadFileFromAttr(hRtfFiles, "vardef", kVardefDatei);
            vardef.geschrieben = true;
        }
    }

    // Only warns the user: the result is not evaluated and the opening goes on. It has to run
    // before Report().open to see the state of the file beforehand.
    CheckFileOpen(pKEST->GetFileDpf() + ".rtf");

    const std::string progname = OhneEndLeerraum(brix::LiesText(hRoot, "progname"));
    const std::string modulename = OhneEndLeerraum(brix::LiesText(hRoot, "modulename"));
    const std::string version = OhneEndLeerraum(brix::LiesText(hRoot, "version"));
    const int hInfo = hRoot ? ZIREV_FindFirstChild(hRoot, "info") : 0;
    const std::string titel = OhneEndLeerraum(pKEST->LOC_TranslateX(brix::LiesText(hInfo, "progDesc")));

    // The limits count bytes after the trailing blanks are gone, so a padded name is not refused
    // for its padding. Exactly 31 characters still pass.
    if (progname.size() > 31)
        pKEST->ThrowError("rtf_open: Name zu lang (max=31)");
    if (modulename.size() > 31)
        pKEST->ThrowError("rtf_open: Modul zu lang (max=31)");
    if (titel.size() > 63)
        pKEST->ThrowError("rtf_open: Titel zu lang (max=63)");

    // The header is one block of four fields, each closed by a null character. It must therefore
    // be passed with its length; read as a plain C string it would end after "Name=".
    std::string kopf;
    for (const std::string &feld :
         {"Name=KX-" + progname, "Version=V " + version, "Titel= " + titel, "@T=" + freeText}) {
        kopf += feld;
        kopf += '\0';
    }
    Report().open("", 0, pKEST->m_Option, nPage, kopf.data(), static_cast<int>(kopf.size()));
    // The extracted header can only be included once the report is open, and before the guard
    // deletes the file at the end of the method.
    if (vardef.geschrieben)
        Report().rtfIncEx(kVardefDatei, "", 10, 0);

    // Hands every text of the module once to the localisation library.
    const plat::StringTable &tabelle = res::BrixStringTable();
    for (size_t i = 0; i < tabelle.count; ++i) {
        const plat::StringTableEntry &e = tabelle.entries[i];
        // Empty entries and the ids from 61440 to 61888 and above 65509 are not translated.
        if (e.id > 65509 || (e.id >= 61440 && e.id <= 61888) || e.length == 0)
            continue;
        // The result is dropped on purpose; what counts is the lookup of each cell text. In
        // developer mode loc_translate_copy returns the key and no lookup takes place.
        Uebersetze(e.text);
    }

    // From here on Close and the destructor act on the report.
    m_nOffen = 1;
    return 1;
}

namespace {

// Why the report cannot be written in place of the file, in the words of the message; empty when it can. Looks
// only: opening the file would create an empty report before the run, and would wait for ever on a named pipe.
std::string BerichtNichtSchreibbar(const std::string &datei) {
    // File names inside the module are in code page 1252, the file system calls get UTF-8.
    const std::string ziel = plat::FinalTarget(plat::Cp1252ToUtf8(datei));
    struct stat st {};
    // If stat finds nothing, the report would be a new file and only the folder matters.
    if (::stat(ziel.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return "unter diesem Namen steht ein Ordner";
        if (!S_ISREG(st.st_mode))
            return "unter diesem Namen steht keine gewöhnliche Datei";
        // The mode bits are tested besides access because access grants the superuser writing even
        // to a file marked read-only.
        if ((st.st_mode & 0222) == 0 || ::access(ziel.c_str(), W_OK) != 0)
            return "die Datei ist schreibgeschützt";
    }
    const std::string ordner = std::filesystem::path(ziel).parent_path().string();
    // Creating an entry in a folder needs the right to write and the right to search it.
    if (::access(ordner.c_str(), W_OK | X_OK) != 0)
        return "im Ordner " + plat::Utf8ToCp1252Lossy(ordner) + " kann keine Datei angelegt werden";
    return std::string();
}

} // namespace

// Shows a message with the file and the reason if the report cannot be written. The result is 1 in
// both cases, so a caller cannot tell them apart by it.
int C1RTFX::CheckFileOpen(const std::string &datei) {
    const std::string grund = BerichtNichtSchreibbar(datei);
    if (grund.empty())
        return 1;
    const std::string vorlage =
        pKEST->LOC_TranslateFile("common", "Die rtf-Ausgabedatei %s kann nicht geschrieben werden: %s.", false);
    plat::MessageBox(plat::Format(vorlage, {datei, grund}), "", plat::MB_OK);
    return 1;
}

// The argument goes to the report library unchanged. Returns 0 when no report is open, so a
// repeated call does no harm.
int C1RTFX::Close(int a) {
    if (m_nOffen <= 0)
        return 0;
    Report().close(a);
    --m_nOffen;
    return 1;
}

// Writes the host's text stored under key in "input/annotations", with the given numbers of empty
// paragraphs around it. If the text is empty, the spacing is left out too and the result is 0.
int C1RTFX::Annotation(const std::string &key, int before, int after) {
    const int hRoot = pKEST->GetDoc() ? ZIREV_GetRootElement(pKEST->GetDoc()) : 0;
    const int hAnnotations = brix::KindElement(brix::KindElement(hRoot, "input"), "annotations");
    const std::string text = brix::LiesText(hAnnotations, key.c_str());
    if (text.empty())
        return 0;
    Absatz(before);
    Report().absc(5, text.c_str());
    Absatz(after);
    return 1;
}

// Drops only the layouts; the texts in m_Zeilen remain until LiesFormatAus clears them.
void C1RTFX::ClearZeilen() {
    m_aZeilen.clear();
}

// Line i of the block is the string with id first + i - 1: first = 500 and n = 3 load 500, 501 and
// 502. A count outside 0 to 49 is clamped.
int C1RTFX::LiesFormat(int first, int n) {
    n = std::clamp(n, 0, kMaxZeilen);
    std::vector<std::string> zeilen;
    for (int i = 1; i <= n; ++i)
        zeilen.push_back(plat::LoadString(res::BrixStringTable(), static_cast<unsigned>(first + i - 1)));
    return LiesFormatAus(first, zeilen);
}

// Replaces the whole previous block, including footnotes not yet written. An empty template keeps
// its number but has nArt 0, so Zeile writes nothing for it.
int C1RTFX::LiesFormatAus(int first, const std::vector<std::string> &zeilen) {
    const int n = std::min(static_cast<int>(zeilen.size()), kMaxZeilen);
    m_iAnf = first;
    ClearZeilen();
    // One entry more than lines: index 0 stays unused, so the number after "#Z" is the index.
    m_aZeilen.resize(static_cast<size_t>(n) + 1);
    // The array has a fixed size, so the texts of a longer earlier block would otherwise survive
    // behind the new one.
    for (std::string &z : m_Zeilen)
        z.clear();

    for (int i = 1; i <= n; ++i) {
        const std::string &roh = zeilen[static_cast<size_t>(i) - 1];
        if (roh.empty())
            continue;
        // The nine blanks replace what trimming took away, so the three-character fields after
        // "#V" can be read even if short or absent, and substr(1) below has a character to skip.
        const std::string l = OhneEndLeerraum(Uebersetze(roh)) + std::string(9, ' ');
        SZeilen &layout = m_aZeilen[static_cast<size_t>(i)];
        const size_t posV = l.find("#V");
        if (posV == std::string::npos) {
            layout.bText = true;
            m_Zeilen[static_cast<size_t>(i)] = l.substr(1);
            continue;
        }
        // Behind "#V" stand the kind, the style and then the widths, three characters each. "#V011
        // 5 40-20" gives kind 11, style 5 and the widths 40 and -20.
        layout.nArt = LiesZahl(l, posV + 2, 3);
        layout.nStyle = LiesZahl(l, posV + 5, 3);
        const std::string breiten = l.size() > posV + 8 ? l.substr(posV + 8) : std::string();

        // Cuts off "#Z", its three digits and one more character. Uebersetze puts 17 blanks before
        // "#Z", so without a blank between the number and "#V" the cut takes only one of those.
        std::string text = posV >= 6 ? l.substr(0, posV - 6) : std::string();
        // Each pass turns the first "@" field into a conversion. Conversions contain no "@", so
        // the loop comes to an end.
        for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@')) {
            const int ende = FeldEnde(text);
            std::string feld = text.substr(at, static_cast<size_t>(ende) - at + 1);
            FeldFormat(feld);
            text = FeldZusammen(text, static_cast<int>(at), ende, feld);
        }

        if (layout.nArt == 11) {
            for (size_t g = 0; g + 3 <= breiten.size(); g += 3) {
                // Zero groups, such as the padding blanks, define no column.
                int b = LiesZahl(breiten, g, 3);
                if (b == 0)
                    continue;
                // With this switch, widths below 4 are raised to 4 and keep their sign: 2 becomes
                // 4 and -3 becomes -4.
                if (m_bMinBreite == 1) {
                    if (b > 0 && b < 4)
                        b = 4;
                    else if (b >= -3 && b <= -1)
                        b = -4;
                }
                SSpalten spalte;
                spalte.nBreite = b;
                spalte.nStyle = layout.nStyle;
                layout.aSpalten.push_back(spalte);
            }
        }
        // A row without widths takes those of the nearest kind 11 row above it. They are copied,
        // so a footnote set on one row does not show up on the other.
        if (layout.nArt == 13 || (layout.nArt == 11 && layout.aSpalten.empty())) {
            for (int j = i - 1; j >= 1; --j) {
                const SZeilen &oben = m_aZeilen[static_cast<size_t>(j)];
                if (oben.nArt == 11 && !oben.aSpalten.empty()) {
                    layout.aSpalten = oben.aSpalten;
                    break;
                }
            }
        }
        const size_t posZ = l.find("#Z");
        // The tail goes back on because Zeile reads the line number from it after formatting.
        m_Zeilen[static_cast<size_t>(i)] = text + (posZ != std::string::npos ? l.substr(posZ) : std::string());
    }
    return 1;
}

// Translates a template line cell by cell and leaves the tail from "#Z" on untouched. It runs
// before the "@" fields are converted, so dictionary keys contain them in their raw form.
std::string C1RTFX::Uebersetze(const std::string &zeile) const {
    // Blanks between two separators keep an empty cell alive, since empty pieces are skipped
    // below. "A||B" thus stays three cells, the middle one coming out as four blanks.
    std::string s = ErsetzeAlle(zeile, "||", "|  |");
    std::string ende;
    if (const size_t posZ = s.find("#Z"); posZ != std::string::npos) {
        ende = s.substr(posZ);
        if (posZ > 0)
            s.erase(posZ);
    }
    const std::string datei = "Statik_o_" + pKEST->m_LocFileName;

    std::string verbunden;
    size_t start = 0;
    while (start <= s.size()) {
        size_t trenner = s.find('|', start);
        if (trenner == std::string::npos)
            trenner = s.size();
        const std::string stueck = s.substr(start, trenner - start);
        // After the last piece this passes the end of the text and stops the loop.
        start = trenner + 1;
        if (stueck.empty())
            continue;
        const std::string key = brix::OhneRandLeerraum(stueck);
        std::vector<char> puffer(kMaxUebersetzt + 1, '\0');
        const int n = loc_translate_copy("Kest Ausgabe", datei.c_str(), "rtf", key.c_str(), puffer.data(),
                                         static_cast<int>(puffer.size()));
        // Without a translation the cell becomes blank; the key does not stand in for it.
        std::string zelle = n == 0 ? std::string(4, ' ') : std::string(puffer.data(), static_cast<size_t>(n));
        // A translation with other conversions would not fit the values passed later, so the key
        // is used instead.
        if (n != 0 && Konversionen(zelle) != Konversionen(key))
            zelle = key;
        if (!verbunden.empty())
            verbunden += " | ";
        verbunden += zelle;
    }
    // The tail selects the layout: it is kept whole, the text before it is cut.
    const size_t platz = kMaxUebersetzt > ende.size() + 17 ? kMaxUebersetzt - ende.size() - 17 : 0;
    if (verbunden.size() > platz)
        verbunden.resize(platz);
    return verbunden + std::string(17, ' ') + ende;
}

// Index of the last character of the first "@" field, or the length of the text if the field
// reaches its end or there is none. In "@III kN" it is 3.
int C1RTFX::FeldEnde(const std::string &s) {
    const size_t at = s.find('@');
    if (at == std::string::npos)
        return static_cast<int>(s.size());
    char buchstabe = at + 1 < s.size() ? s[at + 1] : 'A';
    if (buchstabe != 'I' && buchstabe != 'F' && buchstabe != 'A')
        buchstabe = 'A';
    // An "F" field may contain one decimal point; a second one ends the field.
    bool punktErlaubt = buchstabe == 'F' && s.find('.') != std::string::npos;
    size_t i = at;
    while (i + 1 < s.size()) {
        const char c = s[i + 1];
        if (c == buchstabe) {
            ++i;
        } else if (c == '.' && punktErlaubt) {
            punktErlaubt = false;
            ++i;
        } else {
            break;
        }
    }
    if (i + 1 >= s.size())
        return static_cast<int>(s.size());
    return static_cast<int>(i);
}

// Replaces a field by its conversion and returns 0 for integer, 1 for floating point, 2 for text,
// or -1 with the field unchanged. The "@" and the point count towards the width: "@FF.FF" has
// length 6 with the point at 3, giving 6 - 3 - 1 = 2 decimals and "%6.2lf".
int C1RTFX::FeldFormat(std::string &feld) {
    const int laenge = static_cast<int>(feld.size());
    int ergebnis = -1;
    std::string format = feld;
    if (feld.find("@I") != std::string::npos) {
        format = "%" + std::to_string(laenge) + "d";
        ergebnis = 0;
    }
    if (feld.find("@F") != std::string::npos) {
        const size_t punkt = feld.find('.');
        const int nachkomma = punkt == std::string::npos ? laenge : laenge - static_cast<int>(punkt) - 1;
        format = "%" + std::to_string(laenge) + "." + std::to_string(nachkomma) + "lf";
        ergebnis = 1;
    }
    if (feld.find("@A") != std::string::npos || feld == "@") {
        format = "%s";
        ergebnis = 2;
    }
    feld = format;
    return ergebnis;
}

// Puts format in place of the characters from start to end, both included. An end at or behind the
// last character leaves nothing after it, which is why FeldEnde may return the length.
std::string C1RTFX::FeldZusammen(const std::string &s, int start, int end, const std::string &format) {
    std::string r = start > 0 ? s.substr(0, std::min(static_cast<size_t>(start), s.size())) : std::string();
    r += format;
    if (end >= 0 && static_cast<size_t>(end) + 1 < s.size())
        r += s.substr(static_cast<size_t>(end) + 1);
    return r;
}

// Adds the pending bold mark and footnote of a column and clears both, so they apply to one output
// of the row. The column counts from 0 here but from 1 in SetFussnote. An unknown line or column
// returns the cell unchanged.
std::string C1RTFX::Fussnote(int zeile, const std::string &zelle, int spalte) {
    if (zeile < 0 || static_cast<size_t>(zeile) >= m_aZeilen.size())
        return zelle;
    auto &spalten = m_aZeilen[static_cast<size_t>(zeile)].aSpalten;
    if (spalte < 0 || static_cast<size_t>(spalte) >= spalten.size())
        return zelle;
    SSpalten &s = spalten[static_cast<size_t>(spalte)];
    std::string r = zelle;
    if (s.nFett > 0) {
        r = "\\b " + r;
        s.nFett = 0;
    }
    if (!s.sFussnote.empty()) {
        // The mark follows the value directly: a blank between would let it wrap under the value.
        r = OhneEndLeerraum(r) + "{\\ftnbj\\cs16\\super\\chftn{\\footnote{\\cs16\\super\\chftn}\\fs20 " + s.sFussnote +
            "}}";
        s.sFussnote.clear();
    }
    return r;
}

// Keeps a note for the next output of that cell; a second call before then replaces the first.
// Returns 0 for an unknown line or column and for an empty or single-blank text.
int C1RTFX::SetFussnote(int zeile, int spalte, const std::string &text) {
    if (zeile < 0 || static_cast<size_t>(zeile) >= m_aZeilen.size())
        return 0;
    auto &spalten = m_aZeilen[static_cast<size_t>(zeile)].aSpalten;
    if (spalte < 1 || static_cast<size_t>(spalte) > spalten.size() || text.empty() || text == " ")
        return 0;
    spalten[static_cast<size_t>(spalte) - 1].sFussnote = text;
    return 1;
}

int C1RTFX::Absatz(int n) {
    for (int i = 0; i < n; ++i)
        Report().absc(0, " ");
    return 1;
}

int C1RTFX::TableEnd() {
    Report().tend();
    return 1;
}

// Writes the work text in the layout its number selects, then empties it. The parameter is
// ignored. Returns 0 if there is nothing to write or a table row has no separators.
int C1RTFX::Zeile(int) {
    while (!m_sText.empty() && IstLeerraum(m_sText.back()))
        m_sText.pop_back();
    if (m_sText.empty())
        return 0;
    const size_t posZ = m_sText.find("#Z");
    // The number normally follows "#Z"; without that mark it is read from the second to fourth
    // character.
    const int nr = posZ != std::string::npos ? LiesZahl(m_sText, posZ + 2, 3) : LiesZahl(m_sText, 1, 3);
    const int n = m_aZeilen.empty() ? 0 : static_cast<int>(m_aZeilen.size()) - 1;
    // A number outside the loaded block discards the text, yet the result is 1.
    if (nr < 0 || nr > n) {
        m_sText.clear();
        return 1;
    }
    SZeilen &layout = m_aZeilen[static_cast<size_t>(nr)];
    // This is a view into m_sText, which must therefore stay untouched until the cells are
    // written.
    const std::string_view text = OhneEndLeerraumIn(std::string_view(m_sText).substr(0, posZ));

    if (layout.nArt == 1) {
        Report().absc(layout.nStyle, std::string(text).c_str());
    } else if (layout.nArt == 11 || layout.nArt == 13) {
        const auto &spalten = layout.aSpalten;
        std::vector<double> breiten;
        breiten.reserve(spalten.size());
        int nAusgeben = 0;
        for (const SSpalten &s : spalten) {
            // Widths are kept in tenths and their sign only marks the alignment: -25 becomes 2.5.
            breiten.push_back(std::abs(s.nBreite) / 10.0);
            nAusgeben += s.bAusgeben ? 1 : 0;
        }
        // Several columns but no separator means template and layout do not match. The message
        // names the first string id and the line so the template can be found.
        if (spalten.size() >= 2 && text.find('|') == std::string_view::npos) {
            plat::MessageBox(
                plat::Format("Liesformat: iAnf=%d, iZeile=%d : zuwenig Tabellenspaltenlängen definiert", {m_iAnf, nr}),
                "", plat::MB_OK);
            return 0;
        }
        Report().tdef(nAusgeben, breiten.data());
        Report().tfrm(layout.nStyle);
        size_t pos = 0;
        bool rest = false; // a column found no further separator: the rest belongs to the last column
        std::string zelle;
        for (size_t c = 0; c < spalten.size(); ++c) {
            std::string_view roh;
            // The last column takes all that is left, further separators included. With three
            // columns, "a | b" gives "a", an empty cell and "b", because the second column finds
            // no separator.
            if (c + 1 == spalten.size()) {
                roh = pos <= text.size() ? text.substr(pos) : std::string_view();
            } else if (!rest) {
                const size_t trenner = text.find('|', pos);
                if (trenner == std::string_view::npos) {
                    rest = true;
                } else {
                    roh = text.substr(pos, trenner - pos);
                    pos = trenner + 1;
                }
            }
            // Below -5 only: a column raised to -4 by the minimum width is not left-aligned.
            const bool links = spalten[c].nBreite < -5;
            if (spalten[c].nFett > 0 || !spalten[c].sFussnote.empty()) {
                zelle = Fussnote(nr, std::string(roh), static_cast<int>(c));
                if (links)
                    zelle = "\\ql " + zelle;
                zelle = brix::OhneRandLeerraum(zelle);
            } else {
                // No mark to add: the cell is the column's text without the blanks around it.
                zelle.assign(links ? "\\ql " : "");
                // In a left-aligned cell the leading blanks of the text are kept, as they stand
                // behind the control word.
                zelle += links ? roh : OhneAnfLeerraum(roh);
                while (!zelle.empty() && IstLeerraum(zelle.back()))
                    zelle.pop_back();
            }
            // A column that is not shown has still used up its piece of the text, so the following
            // cells keep their places.
            if (spalten[c].bAusgeben)
                Report().tt(zelle.c_str());
        }
    }
    m_sText.clear();
    return 1;
}

// The limit applies to the template before values are filled in. An index outside 0 to 49 gives an
// empty text.
std::string C1RTFX::Vorlage(int k, size_t maxLen) const {
    if (k < 0 || k > kMaxZeilen)
        return {};
    const std::string &zeile = m_Zeilen[static_cast<size_t>(k)];
    const size_t posZ = zeile.find("#Z");
    std::string text = zeile.substr(0, posZ);
    const std::string ende = posZ != std::string::npos ? zeile.substr(posZ) : std::string();
    if (text.size() > maxLen) {
        // Back off to the start of a conversion that the cut would split.
        size_t schnitt = maxLen;
        for (size_t i = 0; i < maxLen; ++i) {
            if (text[i] != '%')
                continue;
            // "%%" must stay a pair: if only its first sign fits, the cut moves in front of it.
            if (i + 1 < text.size() && text[i + 1] == '%') {
                if (i + 1 >= maxLen)
                    schnitt = i;
                ++i;
                continue;
            }
            size_t j = i + 1;
            while (j < text.size() && !std::isalpha(static_cast<unsigned char>(text[j])))
                ++j;
            while (j < text.size() && std::strchr("hlLqjzt", text[j]))
                ++j;
            // Here j is the conversion letter, which must lie inside the limit. With maxLen 10,
            // "Moment = %6.2lf kNm" has "%" at 9 and "f" at 14, so it is cut at 9.
            if (j >= maxLen) {
                schnitt = i;
                break;
            }
            i = j;
        }
        text.resize(schnitt);
    }
    return text + ende;
}

int C1RTFX::SchreibeZeile(int k, std::initializer_list<plat::FormatArg> werte, size_t maxLen) {
    const std::span<const plat::FormatArg> args(werte.begin(), werte.size());
    // A line whose text before "#Z" needs no cut is its own template.
    const std::string *zeile = k >= 0 && k <= kMaxZeilen ? &m_Zeilen[static_cast<size_t>(k)] : nullptr;
    // Skips the copy that Vorlage would make, with the same outcome, since Vorlage returns such a
    // line unchanged.
    if (zeile && std::min(zeile->find("#Z"), zeile->size()) <= maxLen)
        m_sText = plat::FormatTemplate(*zeile, args);
    else
        m_sText = plat::FormatTemplate(Vorlage(k, maxLen), args);
    return Zeile(1);
}

// A repeated call with the same path and varName overwrites the value in place and adds no second
// element. An empty path puts it directly under hParent.
void C1RTFX::WriteValue(int hParent, const std::vector<std::string> &ordner, const std::string &desc,
                        const std::string &varName, double wert, const std::string &einheit) {
    int h = hParent;
    for (const std::string &teil : ordner) {
        int kind = ZIREV_FindFirstChildWithAttr(h, "desc", teil.c_str());
        if (!kind)
            kind = ZIREV_AddChildElement(h, "folder");
        // Needed for a new folder, as the next call finds it by this attribute.
        ZIREV_SetString(kind, "desc", teil.c_str());
        h = kind;
    }
    int wertElement = ZIREV_FindFirstChildWithAttr(h, "varName", varName.c_str());
    if (!wertElement)
        wertElement = ZIREV_AddChildElement(h, "value");
    ZIREV_SetString(wertElement, "desc", desc.c_str());
    ZIREV_SetString(wertElement, "varName", varName.c_str());
    ZIREV_SetDouble(wertElement, "val", wert);
    ZIREV_SetString(wertElement, "unit", einheit.c_str());
}

std::string temp_path(const std::string &name) {
    return plat::TempPath(name);
}

int loc_translate_copy(const char *section, const char *file, const char *type, const char *key, char *buffer,
                       int size) {
    if (!buffer || size <= 0)
        return 0;
    // Set first, so the early returns below leave an empty string behind.
    buffer[0] = '\0';
    const char *text = nullptr;
    if (is_developer_mode()) {
        text = key;
    } else {
        if (!key || !*key)
            return 0;
        text = LOC_Translate(section, file, type, key);
    }
    if (!text)
        return 0;
    // The result is the length actually copied: with size 5, "Moment" becomes "Mome" and 4 is
    // returned.
    const size_t n = std::min(std::strlen(text), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text, n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

std::string EscapeForReport(const std::string &text, size_t maxLen) {
    std::string r;
    // The cut comes before the escaping, so no escape is split, but the result can be longer than
    // maxLen: "a{b|" with maxLen 3 becomes "a\{b", four characters.
    for (char c : text.substr(0, maxLen)) {
        switch (c) {
        case '\\':
        case '{':
        case '}':
            r += '\\';
            r += c;
            break;
        // Zeile splits rows at "|" and looks for "#Z", so neither character may appear literally
        // in a value.
        case '|':
            r += "\\'7c";
            break;
        case '#':
            r += "\\'23";
            break;
        default:
            r += c;
        }
    }
    return r;
}
