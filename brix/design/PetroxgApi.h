#pragma once
// The design classes reach the concrete-design library through this one table of its entry points, so that tests
// can put recording fakes in its place. By default it holds the library's own functions.
#include "platform/petroxg/petroxg.h"

struct PetroxgApi {
    decltype(&::BiegeCalc) BiegeCalc;
    decltype(&::CalcBEMEMASQUE) CalcBEMEMASQUE;
    decltype(&::SchubCalc) SchubCalc;
    decltype(&::CalcBEMEQUERX) CalcBEMEQUERX;
};

// The table in force.
const PetroxgApi &GetPetroxgApi();
// Puts another table in force; null restores the library. The table must outlive its use.
void SetPetroxgApi(const PetroxgApi *api);

#include <array>
#include <vector>

// Section values r1 … r9 of the library for a shape code and its dimension slots 0 … 9 (slot 0 unused by the
// library; slots the array lacks count as 0).
std::array<double, 9> BibliothekQuerschnittswerte(int iQuer, const std::vector<double> &quer);
