#include "quarn/analysis/LoadCases.h"

#include "quarn/base/Blocks.h"
#include "quarn/base/Messages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace quarn {
namespace {

constexpr int kInputLoadCases = 42;

bool SimpleMode() {
    return blk::LASTFALL.GEGEBENG == 0 && blk::LASTFALL.GEGEBENQ == 0;
}

// The first load case held with that mark by action e, else the first free one, marked; 0 when none is free.
int HeldOrFree(int e, int mark) {
    auto &lf = blk::LASTFALL;
    for (int k = 1; k <= kInputLoadCases; ++k)
        if (lf.LFHALTER(k) == mark && blk::EINWIRKUNG.LFEINW(k) == e)
            return k;
    for (int k = 1; k <= kInputLoadCases; ++k)
        if (lf.LFHALTER(k) == 0) {
            lf.LFHALTER(k) = mark;
            return k;
        }
    return 0;
}

// The stop text when the load cases run out: the limit, how loads take them, and the load that found none.
std::string NoFreeLoadCaseText(int e, int s) {
    return "kein freier Lastfall: höchstens " + std::to_string(kInputLoadCases) +
           " Lastfälle, einer je Einwirkung und belastetem Feld (einer je ständiger oder nicht aufgeteilter "
           "Einwirkung); Einwirkung " +
           std::to_string(e) + " in Feld " + std::to_string(s) + " findet keinen mehr";
}

// The stop text for a permanent or variable action whose number makes it accidental.
std::string ActionNumberText(int e, char declared) {
    std::string desc = std::string(blk::EINWIRKUNG.DESC(e).View());
    while (!desc.empty() && desc.back() == ' ')
        desc.pop_back();
    return "Einwirkung " + std::to_string(e) + (desc.empty() ? "" : " (" + desc + ")") + " ist als " +
           (declared == 'G' ? "ständige" : "veränderliche") +
           " Einwirkung angegeben, die Nummern 15 bis 20 gelten aber als außergewöhnlich: bitte eine Nummer bis 14 "
           "wählen";
}

} // namespace

int LetterCode(char letter) {
    return static_cast<unsigned char>(letter);
}

char LetterOf(int code) {
    return code > 0 && code < 256 ? static_cast<char>(code) : ' ';
}

int SUCHE_EINW(char letter, int s) {
    auto &lf = blk::LASTFALL;
    const int mark = letter == 'G' ? 1 : s + 1;
    if (SimpleMode()) {
        const int e = letter == 'G' ? 1 : s + 1;
        if (e >= 1 && e <= 17)
            lf.EINWHALTER(e) = mark;
        return e;
    }
    for (int e = 1; e <= 17; ++e)
        if (lf.EINWHALTER(e) == mark)
            return e;
    for (int e = 1; e <= 17; ++e)
        if (lf.EINWBENUTZT(e) == 0 && lf.EINWHALTER(e) == 0) {
            lf.EINWHALTER(e) = mark;
            return e;
        }
    MELDSTOP("kein freie Einwirkung");
}

int SUCHE_LF(char letter, int s, int &e) {
    const bool given = e != 0;
    if (e == 0)
        e = SUCHE_EINW(letter, s);
    if (e < 1 || e > 20)
        MELDSTOP1(25, "Einwirkungs-Nr. zu hoch");
    auto &ew = blk::EINWIRKUNG;
    // Actions above 14 are accidental by their number. One declared permanent or variable (or given out for such a
    // load) would silently lose its partial factors: it stops the input instead.
    const char declared = ew.ART(e).IsBlank() ? (given ? ' ' : letter) : ew.ART(e)(1);
    if (e > 14 && (declared == 'G' || declared == 'Q'))
        MELDSTOP(ActionNumberText(e, declared));
    auto &lf = blk::LASTFALL;
    int k = 0;
    if (SimpleMode()) {
        k = letter == 'G' ? 1 : s + 1;
        if (k < 1 || k > kInputLoadCases)
            MELDSTOP(NoFreeLoadCaseText(e, s));
        lf.LFHALTER(k) = 1;
    } else if (letter == 'G' || ew.NICHTAUFTEILEN(e) == 1) {
        k = HeldOrFree(e, 1);
    } else {
        k = HeldOrFree(e, s + 1);
    }
    if (k == 0)
        MELDSTOP(NoFreeLoadCaseText(e, s));
    ew.LFART(k) = LetterCode(letter);
    ew.LFUSE(k) = kTrue;
    ew.LFFELD(k) = s;
    ew.LFEINW(k) = e;
    lf.MAXLF = std::max(lf.MAXLF, k);
    lf.MAXEINW = std::max(lf.MAXEINW, e);
    ew.KATEGORIE(e) = std::max(ew.KATEGORIE(e), 1);
    // An action no input declared takes the letter of its load parts, so that the combinations see it.
    if (ew.ART(e).IsBlank())
        ew.ART(e) = std::string(1, letter);
    bool listed = false;
    for (int n = 1; n <= ew.ANZLF(e); ++n)
        listed = listed || ew.LF(n, e) == k;
    if (!listed && ew.ANZLF(e) < kInputLoadCases) {
        ew.ANZLF(e) += 1;
        ew.LF(ew.ANZLF(e), e) = k;
    }
    if (e > 14) {
        ew.ART(e) = "A";
        ew.LFART(k) = LetterCode('A');
    }
    return k;
}

int TESTLAST(int lf, int kind, int, float a, float length, float first, float second, float l) {
    if (!(lf > 0 && lf < 63))
        return 0;
    if (lf < 43)
        blk::EINWIRKUNG.LFUSE(lf) = kTrue;
    const bool values = std::fabs(first) >= 0.001f || std::fabs(second) >= 0.001f;
    if (kind == 1 || kind == 4)
        return values && length > 0.001f ? 1 : 0;
    if (kind == 2) {
        if (!values)
            return 0;
        if (a > 0.0001f && a < l - 0.00001f)
            return 1;
        return a > 0.0001f ? -2 : -1;
    }
    return 0;
}

void ANZLAST(int s, LastTabelle table, int n) {
    struct Limit {
        int max;
        const char *text;
    };
    const Limit limits[] = {{60, "zuviele Streckenlasten auf Stab "},
                            {60, "zuviele Lastübernahmen auf Stab "},
                            {30, "zuviele Einzellasten   auf Stab "},
                            {10, "zuviele Einzelmomente  auf Stab "}};
    const Limit &limit = limits[static_cast<int>(table)];
    if (n <= limit.max)
        return;
    char number[16];
    std::snprintf(number, sizeof number, "%2d", s);
    MELDSTOP1(12, std::string(limit.text) + number);
}

} // namespace quarn
