#pragma once
// The beam analysis by the displacement method: three degrees of freedom per node (along the axis, across it,
// rotation), nodes coupled only with their neighbours, so the system is a band; every load case is one right-hand
// side. The band rows live in memory with the row layout IA, JA, J1, R(load cases), K(J1).
#include <array>
#include <span>

namespace quarn {

constexpr int kBandLoadCases = 100;

struct BandRow {
    int IA = 0; // terms left of the diagonal (not stored)
    int JA = 0; // last column of the row
    int J1 = 0; // stored terms from the diagonal to JA
    std::array<double, kBandLoadCases> R{};
    std::array<double, 6> K{};
};

int DEDIZI();
void SUBAND();
void SUAUFL();
void SUKNLA();
void SUAUVE();
void SUSTAB();
void SUGLOE();
void SUESTA();
void SUEAUF();
// Band row e (1..NEQ) of the current analysis.
BandRow &BANDROW(int e);
// Adds the new load cases (sums of analysis load cases) to V (3 values per load case) and raises n.
void SUNELA(std::span<std::array<float, 3>> V, int &n);
// Stores one value set: kind 1 member forces (V, M), 2 deflection (w), 3 support values (R, MS).
void ARRAY(int m, int lc, int k, int kind, float N, float V, float M, float w, float R, float MS);
// Lists the analysis model on the developer listing.
int SUSITEST();

} // namespace quarn
