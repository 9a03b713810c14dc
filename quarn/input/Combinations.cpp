/*
 * Builds the table of load combinations in KOMBTAB from the actions in EINWIRKUNG.
 * ERMITTLELASTKOMBINATIONEN sorts the actions by letter and fills the group table GRUPPE, which
 * must be complete first, because ISTEINWVALID looks up alternatives in it. Kinds 1 to 5 then
 * follow one after another on a single running number, last. For a choice of alternatives
 * GRUNDKOMBINATIONENX starts the combinations, AddAction gets the factors from KSI_GAMMA, and
 * BAUELASTKOMB enters the load cases. Accidental combinations get their accidental load case
 * afterwards.
 */
#include "quarn/input/Combinations.h"

#include "quarn/base/Blocks.h"
#include "quarn/base/FileUnits.h"
#include "quarn/base/Messages.h"
#include "quarn/base/Stages.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace quarn {
namespace {

constexpr int kMaxCombinations = 1000;
constexpr int kMaxEntries = 42;

struct Lists {
    std::vector<int> g, q, p, a; // actions by letter; a holds the first load case of each accidental action
};

// The chosen members of the two alternative groups of one pass.
struct Choice {
    int g1 = 0, m1 = 0, g2 = 0, m2 = 0;
    // A group number of 0 allows every action, so the default Choice excludes none.
    bool Allows(int e) const { return ISTEINWVALID(g1, m1, e) && ISTEINWVALID(g2, m2, e); }
};

char Letter(int e) {
    return blk::EINWIRKUNG.ART(e)(1);
}

// Appends every load case of action e to combination n with the factors, unless a chosen alternative excludes e.
void BAUELASTKOMB(int n, int e, float upper, float lower, float psi, const Choice &choice) {
    if (n > kMaxCombinations)
        MELDSTOP("zuviel Lastkombinationen ");
    if (!choice.Allows(e))
        return;
    auto &kt = blk::KOMBTAB;
    const auto &ew = blk::EINWIRKUNG;
    for (int k = 1; k <= ew.ANZLF(e); ++k) {
        const int lf = ew.LF(k, e);
        if (lf <= 0)
            continue;
        // Each load case stands once in a combination.
        bool present = false;
        for (int j = 1; j <= kt.ANZ(n); ++j)
            present = present || kt.LF(j, n) == lf;
        if (present || kt.ANZ(n) >= kMaxEntries)
            continue;
        const int j = ++kt.ANZ(n);
        kt.LF(j, n) = lf;
        kt.GA_O(j, n) = upper;
        kt.GA_U(j, n) = lower;
        kt.KSI(j, n) = psi;
    }
}

void AddAction(int n, int kind, int e, bool leading, const Choice &choice) {
    // Zeroed here because KSI_GAMMA returns without writing its results when the action number is
    // out of range.
    float psi = 0.0f, upper = 0.0f, lower = 0.0f;
    KSI_GAMMA(kind, e, leading, psi, upper, lower);
    BAUELASTKOMB(n, e, upper, lower, psi, choice);
}

// Starts combination n (the 1001st stops before it gets an entry).
void Start(int n, int kind) {
    if (n > kMaxCombinations)
        MELDSTOP("zuviel Lastkombinationen ");
    // ANZ alone decides which entries count, so older values behind it need no clearing.
    blk::KOMBTAB.ANZ(n) = 0;
    blk::KOMBTAB.ART(n) = kind;
}

void GRUNDKOMBINATIONENX(int kind, const Lists &lists, const Choice &choice, int &last) {
    if (kind == 5) {
        // Kind 5 has no leading action: one combination takes the G and Q actions, the second the
        // G actions alone.
        Start(++last, 5);
        for (const int e : lists.g)
            AddAction(last, 5, e, false, choice);
        for (const int e : lists.q)
            AddAction(last, 5, e, false, choice);
        Start(++last, 5);
        for (const int e : lists.g)
            AddAction(last, 5, e, false, choice);
        return;
    }
    // Each Q action leads once, and the added 0 gives one combination of the G actions alone. With
    // G = {1} and Q = {2, 3}: 1 with 2 leading and 3 beside it, 1 with 3 leading and 2 beside it,
    // then 1 alone.
    std::vector<int> leading = lists.q;
    leading.push_back(0);
    for (const int q : leading) {
        // A leading action shut out by the choice would leave a combination without its leader.
        if (q > 0 && !choice.Allows(q))
            continue;
        Start(++last, kind);
        for (const int e : lists.g)
            AddAction(last, kind, e, false, choice);
        if (q == 0)
            continue;
        AddAction(last, kind, q, true, choice);
        for (const int e : lists.q)
            if (e != q)
                AddAction(last, kind, e, false, choice);
    }
}

// One pass per choice of alternatives; returns the first and the last combination of the kind.
void GRUNDKOMBINATIONEN(int kind, const Lists &lists, int groups, int &first, int &last) {
    // last is the final number used so far; the new kind begins right behind it.
    first = last + 1;
    const auto &kr = blk::KOMBREGEL;
    const auto members = [&](int g) {
        std::vector<int> m;
        const int index = INDEXVONGRUPPE(g);
        if (index > 0)
            for (int k = 1; k <= kr.GRUPPE(2, index); ++k)
                m.push_back(kr.GRUPPE(2 + k, index));
        return m;
    };
    if (groups == 0) {
        GRUNDKOMBINATIONENX(kind, lists, {}, last);
    } else if (groups == 1) {
        for (const int m1 : members(1))
            GRUNDKOMBINATIONENX(kind, lists, {1, m1, 0, 0}, last);
    } else {
        // Every pairing gets its own pass: groups {2, 3} and {4, 5} give (2, 4), (2, 5), (3, 4)
        // and (3, 5).
        for (const int m1 : members(1))
            for (const int m2 : members(2))
                GRUNDKOMBINATIONENX(kind, lists, {1, m1, 2, m2}, last);
    }
}

// Removes the load cases of the alternatives to e from combination n and closes the gaps.
void DELETEALTERNATEEINW(int n, int e) {
    auto &kt = blk::KOMBTAB;
    // Entries are only zeroed here, and KOMPRESSLASTKOMB closes the gaps. For an action in no
    // group g is 0 and nothing is removed.
    const int g = blk::EINWIRKUNG.ALTGRUPPE(e);
    for (int j = 1; j <= kt.ANZ(n); ++j) {
        const int lf = kt.LF(j, n);
        if (lf >= 1 && !ISTEINWVALID(g, e, blk::EINWIRKUNG.LFEINW(lf)))
            kt.LF(j, n) = 0;
    }
}

void KOMPRESSLASTKOMB(int n) {
    auto &kt = blk::KOMBTAB;
    // Going from the end, each shift moves only entries already checked. LF 5, 0, 7, 0 first loses
    // its last entry, then 7 moves to place 2, leaving 5, 7 and a count of 2. The factors move
    // with their load case.
    for (int j = kt.ANZ(n); j >= 1; --j) {
        if (kt.LF(j, n) >= 1)
            continue;
        for (int k = j; k < kt.ANZ(n); ++k) {
            kt.LF(k, n) = kt.LF(k + 1, n);
            kt.GA_O(k, n) = kt.GA_O(k + 1, n);
            kt.GA_U(k, n) = kt.GA_U(k + 1, n);
            kt.KSI(k, n) = kt.KSI(k + 1, n);
        }
        kt.LF(kt.ANZ(n), n) = 0;
        kt.ANZ(n) -= 1;
    }
}

void DeveloperListing(const Lists &lists) {
    const int unit = blk::STEUERUNG.IULIST;
    if (!UnitKeepsLines(unit))
        return;
    const auto &ew = blk::EINWIRKUNG;
    const auto &kt = blk::KOMBTAB;
    char line[200];
    for (int e = 1; e <= 20; ++e) {
        if (ew.ART(e).IsBlank())
            continue;
        std::snprintf(line, sizeof line, "Einw %2d %c Kat %2d AnzLF %2d Gruppe %d", e, Letter(e), ew.KATEGORIE(e),
                      ew.ANZLF(e), ew.ALTGRUPPE(e));
        WriteUnitLine(unit, line);
    }
    for (int lf = 1; lf <= std::min(blk::LASTFALL.MAXLF, 42); ++lf) {
        std::snprintf(line, sizeof line, "LF %2d %c %d", lf, static_cast<char>(ew.LFART(lf)), ew.LFUSE(lf) != 0);
        WriteUnitLine(unit, line);
    }
    (void)lists;
    for (int n = 1; n <= ew.NKOMB; ++n) {
        std::snprintf(line, sizeof line, "Komb %4d Art %d Anz %2d", n, kt.ART(n), kt.ANZ(n));
        WriteUnitLine(unit, line);
        for (int j = 1; j <= kt.ANZ(n); ++j) {
            std::snprintf(line, sizeof line, "   LF %2d ga_o=%6.3f ga_u=%6.3f ksi=%6.3f", kt.LF(j, n),
                          static_cast<double>(kt.GA_O(j, n)), static_cast<double>(kt.GA_U(j, n)),
                          static_cast<double>(kt.KSI(j, n)));
            WriteUnitLine(unit, line);
        }
    }
}

} // namespace

void KSI_GAMMA(int kind, int e, bool leading, float &psi, float &upper, float &lower) {
    if (e < 1 || e > 20) {
        char line[64];
        std::snprintf(line, sizeof line, "Ksi_Rech  iArt, iEinw %d %d", kind, e);
        WriteUnitLine(blk::STEUERUNG.IULIST, line);
        return;
    }
    const auto &nw = blk::NACHWEISE;
    const auto &st = blk::STEUERUNG;
    // Category 0 would lie below the first psi row, so it reads row 1.
    const int c = std::clamp(blk::EINWIRKUNG.KATEGORIE(e), 1, 30);
    psi = upper = lower = 0.0f;
    switch (Letter(e)) {
    case 'G':
        psi = 1.0f;
        upper = kind == 1 ? nw.GAMMA_G_UNGUENSTIG : 1.0f;
        lower = kind == 1 ? nw.GAMMA_G_GUENSTIG : 1.0f;
        break;
    case 'Q':
        switch (kind) {
        case 1:
            psi = leading ? 1.0f : st.PSI0(c);
            // With NORMVAR 3 an accompanying action has the upper factor 1, so that psi alone
            // scales it.
            upper = !leading && blk::LASTSTEU.NORMVAR == 3 ? 1.0f : nw.GAMMA_Q_UNGUENSTIG;
            lower = nw.GAMMA_Q_GUENSTIG;
            break;
        case 2:
            // EN 1990, (6.11b), and DIN 1055-100: a variable action counts only where it is unfavourable.
            psi = leading ? st.PSI1(c) : st.PSI2(c);
            upper = 1.0f;
            break;
        case 3:
            psi = leading ? 1.0f : st.PSI0(c);
            upper = 1.0f;
            break;
        case 4:
            psi = leading ? st.PSI1(c) : st.PSI2(c);
            upper = 1.0f;
            break;
        default:
            psi = st.PSI2(c);
            upper = 1.0f;
            break;
        }
        break;
    case 'A':
        if (kind == 2)
            psi = upper = lower = 1.0f;
        break;
    default:
        break;
    }
    // Runs after the switch, so a match in the description replaces the upper factor chosen by
    // letter and kind; psi and lower keep their values.
    const std::string desc = blk::EINWIRKUNG.DESC(e).Str();
    if (desc.find("Radlast") != std::string::npos)
        upper = 1.35f;
    if (desc.find("Radpr") != std::string::npos)
        upper = 1.1f;
}

bool ISTEINWVALID(int g, int m, int e) {
    if (g <= 0 || m <= 0)
        return true;
    const int index = INDEXVONGRUPPE(g);
    if (index == 0)
        return true;
    const auto &kr = blk::KOMBREGEL;
    // With group 1 = {2, 3} and m = 2, action 3 is refused, while action 2 and an action outside
    // the group pass.
    bool member = false;
    for (int k = 1; k <= kr.GRUPPE(2, index); ++k)
        member = member || kr.GRUPPE(2 + k, index) == e;
    return !(member && e != m);
}

int INDEXVONGRUPPE(int g) {
    int index = 0;
    for (int r = 1; r <= 20; ++r)
        if (blk::KOMBREGEL.GRUPPE(1, r) == g)
            index = r;
    // Unused rows hold 0 as their number, so a g of 0 would match them; it must come out as 0.
    return g > 0 ? index : 0;
}

int ERMITTLELASTKOMBINATIONEN() {
    auto &ew = blk::EINWIRKUNG;
    auto &kr = blk::KOMBREGEL;
    Lists lists;
    for (int e = 1; e <= 20; ++e) {
        switch (Letter(e)) {
        case 'G':
            lists.g.push_back(e);
            break;
        case 'Q':
            lists.q.push_back(e);
            break;
        case 'P':
            lists.p.push_back(e);
            break;
        case 'A':
            // An action without load cases makes no accidental combinations; one with several is
            // represented by its first.
            if (ew.ANZLF(e) > 0)
                lists.a.push_back(ew.LF(1, e));
            break;
        default:
            break;
        }
    }
    const auto fill = [](Array1<int32_t, 42> &target, const std::vector<int> &values) {
        target.Fill(0);
        for (size_t k = 0; k < values.size() && k < 42; ++k)
            target(static_cast<int>(k) + 1) = values[k];
    };
    fill(kr.LISTEG, lists.g);
    fill(kr.LISTEQ, lists.q);
    fill(kr.LISTEP, lists.p);
    fill(kr.LISTEA, lists.a);

    kr.GRUPPE.Fill(0);
    int groups = 0;
    for (int e = 1; e <= 20; ++e) {
        const int g = ew.ALTGRUPPE(e);
        if (g <= 0 || g > 20)
            continue;
        // Row g holds the group number, the member count and then the members: action 4 as first
        // member of group 2 gives 2, 1, 4.
        kr.GRUPPE(1, g) = g;
        const int count = ++kr.GRUPPE(2, g);
        kr.GRUPPE(2 + count, g) = e;
        groups = std::max(groups, g);
    }

    int last = 0, first = 0;
    GRUNDKOMBINATIONEN(1, lists, groups, first, last);
    for (const int l : lists.a) {
        const int e = ew.LFEINW(l);
        int from = 0;
        GRUNDKOMBINATIONEN(2, lists, groups, from, last);
        for (int n = from; n <= last; ++n) {
            // The pass may have picked an alternative to e, so those load cases must go before l
            // joins.
            DELETEALTERNATEEINW(n, e);
            float psi = 0, upper = 0, lower = 0;
            KSI_GAMMA(2, e, false, psi, upper, lower);
            auto &kt = blk::KOMBTAB;
            if (kt.ANZ(n) < kMaxEntries) {
                const int j = ++kt.ANZ(n);
                // Entered directly and not through BAUELASTKOMB, which would go through all load
                // cases of e.
                kt.LF(j, n) = l;
                kt.GA_O(j, n) = upper;
                kt.GA_U(j, n) = lower;
                kt.KSI(j, n) = psi;
            }
            KOMPRESSLASTKOMB(n);
        }
    }
    int rareFirst = 0, rareLast = 0, quasiFirst = 0;
    GRUNDKOMBINATIONEN(3, lists, groups, rareFirst, last);
    // Saved now, because kinds 4 and 5 move last on.
    rareLast = last;
    GRUNDKOMBINATIONEN(4, lists, groups, first, last);
    GRUNDKOMBINATIONEN(5, lists, groups, quasiFirst, last);
    auto &lf = blk::LASTFALL;
    // The deflections take the rare combinations when asked, else the quasi-permanent ones.
    if (blk::NACHWEISE.LASTKOMB == 1) {
        lf.KDURCHB1 = rareFirst;
        lf.KDURCHB2 = rareLast;
    } else {
        lf.KDURCHB1 = quasiFirst;
        lf.KDURCHB2 = last;
    }
    // Set before the listing, which loops up to NKOMB.
    ew.NKOMB = last;
    DeveloperListing(lists);
    return 0;
}

} // namespace quarn
