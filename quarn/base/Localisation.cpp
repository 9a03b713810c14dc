/*
 * Finds the dictionary file name for a document and translates report texts through LOC_Translate.
 * CALCRTF_NAMELOCFILE builds the name once from the document's program and module names and keeps
 * it in RTFSTATUS.LOCFILE until it is reset. Texts pass through two layers: the loc_ functions
 * work on C strings and caller buffers, and TranslateFixed wraps them for blank-padded strings.
 * The SD_ functions sit on top, choose section and dictionary, and cut or pad the result to the
 * wanted length.
 */
#include "quarn/base/Localisation.h"

#include "platform/wendal/wendal.h"
#include "quarn/base/DocumentWrappers.h"
#include "quarn/base/Utilities.h"
#include "quarn/base/ReportWriter.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

namespace quarn {
namespace {

constexpr int kResultLength = 512;
constexpr int kCellBytes = 1024;
constexpr std::string_view kAusgabe = "KEST Ausgabe";
constexpr std::string_view kEingabe = "KEST Eingabe";
constexpr std::string_view kCommon = "statik_o_common";

// Program codes of the suite that name a dictionary stem of their own.
struct ProgramCode {
    const char *family;
    const char *variant;
    const char *stem;
};
// Rows are compared with codes in capitals, so family and variant must be written in capitals; the
// stem is used exactly as it stands.
constexpr ProgramCode kProgramCodes[] = {
    {"OLVA", "Z7", "Brix"},
};

// The stem becomes part of a file name: nothing that could leave the dictionary folder.
bool AllowedStem(const std::string &stem) {
    // An empty stem passes as well, and the file name is then just "statik_o_".
    return std::all_of(stem.begin(), stem.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x80 && (std::isalnum(b) || c == '_' || c == '-');
    });
}

std::string Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// The key from one position before its first non-blank character on, when it begins with blanks.
std::string KeyWithOneLeadingBlank(std::string_view key) {
    // "   Feld" becomes " Feld", while "Feld" and a text of blanks only stay unchanged.
    const size_t first = key.find_first_not_of(' ');
    if (first == std::string_view::npos || first == 0)
        return std::string(key);
    return std::string(key.substr(first - 1));
}

// Copies at most n − 1 bytes of text and a NUL; the rest of the buffer is NUL. Returns the bytes copied.
int CopyBounded(const std::string &text, char *buffer, int n) {
    if (!buffer || n <= 0)
        return 0;
    const size_t count = std::min(text.size(), static_cast<size_t>(n - 1));
    std::memcpy(buffer, text.data(), count);
    std::memset(buffer + count, 0, static_cast<size_t>(n) - count);
    return static_cast<int>(count);
}

// The translation arrives padded to at least 512 characters, so its returned length n, not its
// size, marks the end of the text. A negative length asks for the bare text; any other value pads
// it to that many characters.
std::string Wrapper(std::string_view section, std::string_view dictionary, std::string_view key, int length) {
    std::string translation;
    const int n = ID_LOCTRANSLATE(section, TrimRight(dictionary), "rtf", TrimRight(key), translation);
    const std::string_view text = std::string_view(translation).substr(0, static_cast<size_t>(std::max(n, 0)));
    return length < 0 ? std::string(text) : Padded(text, length);
}

} // namespace

void ResetLocalisationFileName() {
    // An empty name is the signal for CALCRTF_NAMELOCFILE to work it out again; without this reset
    // a second document would keep the first one's dictionary.
    blk::RTFSTATUS.LOCFILE = "";
}

int ID_LOCGETFILENAME(std::string &programCode, std::string &moduleCode, std::string &fileName) {
    // Built before the codes are turned into capitals, so the file name keeps their original
    // spelling: "Abc" and "d1" give "statik_o_Abcd1". A table row overrides this: "olva" and "z7"
    // give "statik_o_Brix". The caller's two codes come back in capitals.
    std::string stem = TrimRight(programCode) + TrimRight(moduleCode);
    programCode = GROSS(programCode);
    moduleCode = GROSS(moduleCode);
    for (const ProgramCode &row : kProgramCodes)
        if (TrimRight(programCode) == row.family && TrimRight(moduleCode) == row.variant)
            stem = row.stem;
    if (!AllowedStem(stem))
        stem.clear();
    const std::string name = "statik_o_" + stem;
    // Never shorter than the string passed in, with blanks as filler; the return value is the
    // length without that filler.
    fileName = Padded(name, static_cast<int>(std::max(fileName.size(), name.size())));
    return static_cast<int>(name.size());
}

void CALCRTF_NAMELOCFILE(int hDoc) {
    if (ICHAR_LEN(blk::RTFSTATUS.LOCFILE.View()) > 0)
        return;
    const int root = ID_GETROOTELEMENT(hDoc);
    const std::string prog = SD_GETSTRING(root, "progname", 256);
    const std::string modul = SD_GETSTRING(root, "modulename", 256);
    std::string programCode = prog.substr(0, static_cast<size_t>(ICHAR_LEN(prog)));
    std::string moduleCode = modul.substr(0, static_cast<size_t>(ICHAR_LEN(modul)));
    std::string name(kResultLength, ' ');
    ID_LOCGETFILENAME(programCode, moduleCode, name);
    blk::RTFSTATUS.LOCFILE = TrimRight(name);
}

// Returns the bytes copied, at most n - 1. A null or empty key skips the dictionary, and a null
// translation counts as empty; both leave a buffer of NULs and return 0.
int loc_translate_key(const char *section, const char *dictionary, const char *kind, const char *key, char *buffer,
                      int n) {
    if (!key || !*key) {
        CopyBounded("", buffer, n);
        return 0;
    }
    const char *translation = LOC_Translate(section, dictionary, kind, key);
    return CopyBounded(translation ? translation : "", buffer, n);
}

std::string loc_translate_cells(const char *section, const char *dictionary, const char *kind, const char *line) {
    std::string text = line ? line : "";
    // An empty cell between two bars becomes a cell of two blanks.
    for (size_t at = text.find("||"); at != std::string::npos; at = text.find("||", at + 4))
        text.replace(at, 2, "|  |");
    std::string tail;
    // The layout tail from "#Z" on is set aside so that it is neither split at bars nor looked up,
    // and is put back unchanged at the end.
    const size_t z = text.find("#Z");
    if (z != std::string::npos) {
        tail = text.substr(z);
        text.resize(z);
    }
    std::vector<std::string> cells;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t bar = text.find('|', start);
        const std::string cell = text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        // Pieces without a single character, such as the one before a leading bar or after a
        // closing one, are dropped together with their bar. A cell of blanks is kept.
        if (!cell.empty())
            cells.push_back(cell);
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    std::string result;
    std::vector<char> buffer(kCellBytes);
    for (size_t i = 0; i < cells.size(); ++i) {
        const std::string key = Trim(cells[i]);
        const int n = loc_translate_key(section, dictionary, kind, key.c_str(), buffer.data(), kCellBytes);
        // A blank cell has an empty key after Trim, so four blanks stand in for it and the cells
        // after it keep their place. The same happens when a translation is empty.
        result += n > 0 ? std::string(buffer.data(), static_cast<size_t>(n)) : std::string("    ");
        if (i + 1 < cells.size())
            result += " | ";
    }
    // With translations "Field" and "Value", the line "Feld|Wert#Z 12" becomes "Field | Value", 17
    // blanks and "#Z 12". The 17 blanks are added even when there is no tail.
    return result + std::string(17, ' ') + tail;
}

int loc_translate_line(const char *section, const char *dictionary, const char *kind, const char *line, char *buffer,
                       int n) {
    if (!line || !*line) {
        CopyBounded("", buffer, n);
        return 0;
    }
    std::string translated = loc_translate_cells(section, dictionary, kind, line);
    // A line that would not fit keeps its loaded form, so its layout tail is never cut.
    if (n > 0 && translated.size() > static_cast<size_t>(n - 1))
        translated = line;
    return CopyBounded(translated, buffer, n);
}

namespace {

using FlatTranslation = int (*)(const char *, const char *, const char *, const char *, char *, int);

// The text from one blank before its first word on, without trailing blanks, through the flat entry point into a
// 512-character result.
int TranslateFixed(FlatTranslation translate, std::string_view section, std::string_view dictionary,
                   std::string_view kind, std::string_view text, std::string &translation) {
    const std::string t = TrimRight(KeyWithOneLeadingBlank(text));
    // A key without an entry comes back whole, however long (a user's text).
    const int size = kResultLength + static_cast<int>(t.size());
    std::vector<char> buffer(static_cast<size_t>(size));
    const int n = translate(TrimRight(section).c_str(), TrimRight(dictionary).c_str(), TrimRight(kind).c_str(),
                            t.c_str(), buffer.data(), size);
    // Padded to 512 characters, or to n when the text is longer: a text of 600 characters gets a
    // buffer of 1112 and, if it comes back unchanged, a result of 600. With n = 0 the result is
    // 512 blanks.
    translation = Padded(std::string_view(buffer.data(), static_cast<size_t>(std::clamp(n, 0, size))),
                         std::max(kResultLength, n));
    return n;
}

} // namespace

int ID_LOCTRANSLATE(std::string_view section, std::string_view dictionary, std::string_view kind, std::string_view key,
                    std::string &translation) {
    return TranslateFixed(loc_translate_key, section, dictionary, kind, key, translation);
}

// Translates the line cell by cell, whereas ID_LOCTRANSLATE looks up the whole text as one key.
int ID_LOCTRANSLATEX(std::string_view section, std::string_view dictionary, std::string_view kind,
                     std::string_view line, std::string &translation) {
    return TranslateFixed(loc_translate_line, section, dictionary, kind, line, translation);
}

std::string SD_LOCTRANLATE(std::string_view dictionary, std::string_view key, int length) {
    return Wrapper(kAusgabe, dictionary, key, length);
}

std::string SD_LOCTRANLATEINPUT(std::string_view dictionary, std::string_view key, int length) {
    return Wrapper(kEingabe, dictionary, key, length);
}

std::string SD_LOCTRANLATECOMMON(std::string_view key, int length) {
    return Wrapper(kAusgabe, kCommon, key, length);
}

std::string SD_LOCTRANLATEEINW(std::string_view description, int length) {
    const size_t colon = description.find(':');
    // The name begins two characters after the colon (colon and blank skipped); without a colon it is the whole
    // description.
    std::string_view name = description;
    // "G: Eigenlast" has its colon at index 1, so the name starts at index 3 and is "Eigenlast".
    // With nothing after the colon, as in "G:", the name is empty; the size check keeps substr
    // from throwing there.
    if (colon != std::string_view::npos)
        name = colon + 2 <= description.size() ? description.substr(colon + 2) : std::string_view();
    else
        name = std::string_view(description).substr(std::min(description.find_first_not_of(' '), description.size()));
    // An empty name gives an empty translation, padded to length unless length is negative.
    return Wrapper(kAusgabe, kCommon, name, length);
}

} // namespace quarn
