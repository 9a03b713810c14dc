#include "brix/design/PetroxgApi.h"

// Entry points the library may not carry yet resolve to null instead of failing the link; the design operations
// report a missing one as a clear error.
#pragma weak BiegeCalc
#pragma weak CalcBEMEMASQUE
#pragma weak SchubCalc

namespace {

const PetroxgApi kBibliothek{&::BiegeCalc, &::CalcBEMEMASQUE, &::SchubCalc, &::CalcBEMEQUERX};
const PetroxgApi *g_api = &kBibliothek;

} // namespace

const PetroxgApi &GetPetroxgApi() {
    return *g_api;
}

void SetPetroxgApi(const PetroxgApi *api) {
    g_api = api != nullptr ? api : &kBibliothek;
}

std::array<double, 9> BibliothekQuerschnittswerte(int iQuer, const std::vector<double> &quer) {
    std::array<double, 10> q{};
    for (size_t i = 0; i < q.size() && i < quer.size(); ++i)
        q[i] = quer[i];
    std::array<double, 9> r{};
    GetPetroxgApi().CalcBEMEQUERX(iQuer, 0.0, q.data(), &r[0], &r[1], &r[2], &r[3], &r[4], &r[5], &r[6], &r[7], &r[8]);
    return r;
}
