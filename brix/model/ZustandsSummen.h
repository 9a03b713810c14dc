#pragma once
// The sums of many states of one combination at one point. A state's sum adds, entry by entry, the entry's
// load-case values times its factor, unfavourable or favourable as the state chooses. Each entry's two products are
// made once; a state then only adds them, in the order of the entries, so that every sum has the bits of the sum
// made state by state (no fused multiply-add). A state that agrees with the state before in its first entries
// takes over the partial sums of those entries.
#include "brix/model/C1Komb.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class ZustandsSummen {
public:
    // A value of an entry at most this part of the largest of its component over the combination's entries counts
    // as 0 where the patterns seek the extremes (Vernachlaessigt sums what that leaves out).
    static constexpr double kNull = 1e-9;
    // A state's choice: bit (Anz - i) set when entry i takes its favourable factor, high word first (the order of the
    // state texts: ascending numbers run '1' before '0', entry by entry).
    using Wahl = std::array<uint64_t, 2>;

    // The products of combination k's entries for the components c0 … c0 + breite - 1 (breite 4, 8 or 12, within
    // 0 … 11): werte holds twelve values per load case, da marks the nLf load cases kept, kdef[i] is entry i's
    // creep factor (on the first six components), or kdef is nullptr when every creep factor is 1. Entries of one load
    // case take the choice of the last of them, as the state text does. False when k has more than 79 entries or an
    // entry's load case is not kept.
    bool Vorbereiten(const Kombination &k, const double *werte, const unsigned char *da, size_t nLf, const double *kdef,
                     size_t c0, size_t breite);

    // The sums of the state w for the prepared components, into out[0 … breite).
    void Summiere(const Wahl &w, double *out);
    // The same in place: breite sums, valid until the next call.
    const double *Summe(const Wahl &w);
    // The choice the state w sums with: entries of one load case take the choice of the last of them.
    Wahl Wirksam(const Wahl &w) const;
    // Bounds of the sums of every state that takes the entries of guenstig favourable and those of unguenstig
    // unfavourable (as bits of a choice), lane by lane: each entry's smaller product (the one it takes, where fixed)
    // added in the order of the entries gives a sum no such state's sum lies below, the larger one a sum none lies
    // above (rounding is monotone). False when a product is not finite (or the products' magnitudes add up past the
    // largest double).
    bool Schranken(double *unten, double *oben, const Wahl &guenstig = {}, const Wahl &unguenstig = {}) const;
    // Marks the entries whose two products differ in lane a or b: only they move a state's sums in those lanes.
    void Ebene(size_t a, size_t b);
    // The number of entries marked by Ebene that the state w takes unfavourable.
    int Abstand(const Wahl &w) const;
    // For m directions (ny[j], nz[j]), into out[j]: the sum over the entries of the smaller of the values
    // ny[j] · p[a] + nz[j] · p[b] of the entry's two products p; the least a state's exact sums reach.
    void Kleinste(size_t a, size_t b, const double *ny, const double *nz, size_t m, double *out) const;
    // What the states with at least d (up to 8) entries marked by Ebene unfavourable reach above that at least in
    // the direction (ny, nz): the d smallest of what a marked entry's unfavourable product adds there.
    double Mehr(size_t a, size_t b, double ny, double nz, int d) const;
    // The sum over the entries of the larger |p[a]| and the larger |p[b]| of the two products.
    double Betraege(size_t a, size_t b) const;
    // Per prepared lane, into out[0 … breite): the sum of |p_unfavourable − p_favourable| over the entries whose
    // difference is at most kNull of the lane's largest (twice that, for the rounding of the difference): what
    // the patterns take as 0 when they seek a value's extremes. Lanes below ab, and lanes whose sum is not finite,
    // are 0.
    void Vernachlaessigt(double *out, size_t ab = 0) const;
    // The lanes prepared.
    size_t Breite() const { return m_nBreite; }

private:
    int m_nAnz = 0;
    size_t m_nBreite = 12;
    // Entries that take the choice of a later entry of their load case: the entry and that later one.
    std::vector<std::array<int, 2>> m_Folgen;
    std::vector<double> m_Produkte; // per entry: unfavourable, favourable (m_nBreite each)
    std::vector<double> m_Teile;    // partial sums after entry 0 … Anz of the state before
    Wahl m_Vorige{};                // its choice, entry by entry as summed
    bool m_bVorige = false;
    Wahl m_Aktiv{}; // the entries Ebene marked, as a choice's bits
};
