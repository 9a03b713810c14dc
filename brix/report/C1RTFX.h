#pragma once
// The module's report writer: opens and closes the report, writes the host's annotation texts, loads blocks of
// report templates from the string table and writes one formatted template line at a time as a paragraph or a
// table row.
#include "platform/Format.h"

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

class C1KEST;

class C1RTFX {
public:
    // One column of a table line.
    struct SSpalten {
        std::string sText;
        int nBreite = 0; // signed width in tenths of the report's unit; below -5 the cell is left-aligned
        int nStyle = 0;
        int nFett = 0; // one-shot bold marker
        std::string sFussnote; // pending one-shot footnote
        bool bAusgeben = true;
    };
    // Layout of one loaded template line.
    struct SZeilen {
        int nArt = 0; // 1 paragraph, 11 table row with own columns, 13 row with the columns above; 0 nothing
        int nStyle = 0;
        bool bText = false; // word line: no "#V", never written by Zeile
        std::vector<SSpalten> aSpalten;
    };

    static constexpr int kMaxZeilen = 49;
    static constexpr size_t kMaxUebersetzt = 1023;

    explicit C1RTFX(C1KEST *kest);
    ~C1RTFX();
    C1RTFX(const C1RTFX &) = delete;
    C1RTFX &operator=(const C1RTFX &) = delete;

    int rtf_open(int nPage, const std::string &freeText);
    int Close(int a);
    int Annotation(const std::string &key, int before, int after);
    int CheckFileOpen(const std::string &datei);

    int LiesFormat(int first, int n);
    // The same for template lines given as texts (line i of the block is zeilen[i - 1]).
    int LiesFormatAus(int first, const std::vector<std::string> &zeilen);
    int Zeile(int unbenutzt);
    int SetFussnote(int zeile, int spalte, const std::string &text);
    int Absatz(int n);
    int TableEnd();
    void ClearZeilen();

    std::string Uebersetze(const std::string &zeile) const;
    static int FeldEnde(const std::string &s);
    static int FeldFormat(std::string &feld);
    static std::string FeldZusammen(const std::string &s, int start, int end, const std::string &format);
    std::string Fussnote(int zeile, const std::string &zelle, int spalte);

    // Line k of the loaded block with the text before "#Z" cut to at most maxLen characters, never inside a
    // conversion; the "#Z" tail is always kept.
    std::string Vorlage(int k, size_t maxLen = 150) const;
    // Formats line k (cut as Vorlage does) with the values into the work text and writes it.
    int SchreibeZeile(int k, std::initializer_list<plat::FormatArg> werte, size_t maxLen = 150);

    // Writes one named value under a folder path of the document ("a\b\c\last"): each part before a backslash is
    // a "folder" found or added by its "desc"; the value element is found by its "varName".
    static void WriteValue(int hParent, const std::vector<std::string> &ordner, const std::string &desc,
                           const std::string &varName, double wert, const std::string &einheit);

    std::array<std::string, kMaxZeilen + 1> m_Zeilen;
    std::string m_sText;
    C1KEST *pKEST = nullptr;
    int m_nOffen = 0;
    int m_iAnf = 0;
    std::vector<SZeilen> m_aZeilen;
    int m_bMinBreite = 0;
};

// The temporary folder, or that folder and the name joined by the path separator.
std::string temp_path(const std::string &name);

// Copies the translation of key (in developer mode the key itself) into buffer, at most size - 1 characters;
// returns the length of the text placed there. An empty key makes no call and gives 0.
int loc_translate_copy(const char *section, const char *file, const char *type, const char *key, char *buffer,
                       int size);

// True when both template texts hold the same conversions in the same order: only then may a translation stand
// in for its key, so a dictionary can never make the formatter read a value of another kind.
bool GleicheKonversionen(const std::string &a, const std::string &b);

// A text from the user's document made safe for the report: cut to maxLen characters, then "\", "{" and "}"
// escaped and "|" and "#" written as RTF character codes, so it can neither add a cell nor select a layout and
// reads unchanged.
std::string EscapeForReport(const std::string &text, size_t maxLen = std::string::npos);
