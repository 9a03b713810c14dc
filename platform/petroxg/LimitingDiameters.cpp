#include "platform/petroxg/LimitingDiameters.h"

#include <cmath>

namespace pxg {

namespace {

constexpr double kSigma[LimitingDiameters::kRows] = {160, 200, 240, 280, 320, 360, 400, 450};

// DIN 1045-1, Table 20: ds* = 3.6e6 wk / sigma² rounded half up (from wk = sigma ds / (3.6 fct0) * 0.6 sigma / Es,
// fct0 3.0, Es 200000), classes 0.2, 0.3, 0.4 mm.
constexpr double kDin[3][LimitingDiameters::kRows] = {
    {28, 18, 13, 9, 7, 6, 5, 4},
    {42, 27, 19, 14, 11, 8, 7, 5},
    {56, 36, 25, 18, 14, 11, 9, 7},
};

// EN 1992-1-1, Table 7.2N (recommended values); no value for 0.2 mm at 450 N/mm².
constexpr double kEc2[3][LimitingDiameters::kRows] = {
    {25, 16, 12, 8, 6, 5, 4, 0},
    {32, 25, 16, 12, 10, 8, 6, 5},
    {40, 32, 20, 16, 12, 10, 8, 6},
};

} // namespace

bool LimitingDiameters::select(int code, int wk, int country) {
    rows_ = 0;
    if (wk < 2 || wk > 4 || !(code == 3 || (code == 6 && country >= 0 && country <= 3))) {
        return false;
    }
    const int c = wk - 2;
    for (int i = 0; i < kRows; ++i) {
        sigma_[i] = kSigma[i];
        if (code == 3) {
            ds_[i] = kDin[c][i];
        } else if (country == 1) {
            // German annex to EN 1992-1-1, Table 7.2DE: ds* = 3.48e6 wk / sigma², rounded.
            ds_[i] = std::floor(3.48e6 * (wk / 10.0) / (kSigma[i] * kSigma[i]) + 0.5);
        } else {
            ds_[i] = kEc2[c][i];
        }
        if (ds_[i] > 0.0) {
            rows_ = i + 1;
        }
    }
    return true;
}

double LimitingDiameters::diameter(double sigma) const {
    if (sigma <= sigma_[0]) {
        return ds_[0] * (sigma_[0] / sigma) * (sigma_[0] / sigma);
    }
    const int last = rows_ - 1;
    if (sigma >= sigma_[last]) {
        return ds_[last] * (sigma_[last] / sigma) * (sigma_[last] / sigma);
    }
    int i = 0;
    while (sigma > sigma_[i + 1]) {
        ++i;
    }
    return ds_[i] + (ds_[i + 1] - ds_[i]) * (sigma - sigma_[i]) / (sigma_[i + 1] - sigma_[i]);
}

double LimitingDiameters::stress(double ds) const {
    if (ds >= ds_[0]) {
        return sigma_[0] * std::sqrt(ds_[0] / ds);
    }
    const int last = rows_ - 1;
    if (ds <= ds_[last]) {
        return sigma_[last] * std::sqrt(ds_[last] / ds);
    }
    int i = 0;
    while (ds < ds_[i + 1]) {
        ++i;
    }
    if (ds_[i] == ds_[i + 1]) {
        return sigma_[i];
    }
    return sigma_[i] + (sigma_[i + 1] - sigma_[i]) * (ds_[i] - ds) / (ds_[i] - ds_[i + 1]);
}

} // namespace pxg
