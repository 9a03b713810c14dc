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
    // A state's choice: bit (Anz - i) set when entry i takes its favourable factor, high word first (the order of the
    // state texts: ascending numbers run '1' before '0', entry by entry).
    using Wahl = std::array<uint64_t, 2>;

    // The products of combination k's entries for the components c0 … c0 + breite - 1 (breite 4 or 12, within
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

private:
    int m_nAnz = 0;
    size_t m_nBreite = 12;
    // Entries that take the choice of a later entry of their load case: the entry and that later one.
    std::vector<std::array<int, 2>> m_Folgen;
    std::vector<double> m_Produkte; // per entry: unfavourable, favourable (m_nBreite each)
    std::vector<double> m_Teile;    // partial sums after entry 0 … Anz of the state before
    Wahl m_Vorige{};                // its choice, entry by entry as summed
    bool m_bVorige = false;
};
