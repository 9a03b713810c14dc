#include "platform/ConcreteClasses.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace plat::concrete {

namespace {

// EN 1992-1-1, Table 3.1: fctm, Ecm (GPa rounded as the table prints it), eps_c2, eps_cu2, n.
constexpr std::array<ClassValues, 14> kEc2{{
    {12.0, 1.6, 27000.0, 2.0, 3.5, 2.0},
    {16.0, 1.9, 29000.0, 2.0, 3.5, 2.0},
    {20.0, 2.2, 30000.0, 2.0, 3.5, 2.0},
    {25.0, 2.6, 31000.0, 2.0, 3.5, 2.0},
    {30.0, 2.9, 33000.0, 2.0, 3.5, 2.0},
    {35.0, 3.2, 34000.0, 2.0, 3.5, 2.0},
    {40.0, 3.5, 35000.0, 2.0, 3.5, 2.0},
    {45.0, 3.8, 36000.0, 2.0, 3.5, 2.0},
    {50.0, 4.1, 37000.0, 2.0, 3.5, 2.0},
    {55.0, 4.2, 38000.0, 2.2, 3.1, 1.75},
    {60.0, 4.4, 39000.0, 2.3, 2.9, 1.6},
    {70.0, 4.6, 41000.0, 2.4, 2.7, 1.45},
    {80.0, 4.8, 42000.0, 2.5, 2.6, 1.4},
    {90.0, 5.0, 44000.0, 2.6, 2.6, 1.4},
}};

// DIN 1045-1, Table 9: fctm, Ecm = alpha_i Ec0m (9.1.3 (2)), eps_c2, eps_c2u, n.
constexpr std::array<ClassValues, 15> kDin{{
    {12.0, 1.6, 21800.0, 2.0, 3.5, 2.0},
    {16.0, 1.9, 23400.0, 2.0, 3.5, 2.0},
    {20.0, 2.2, 24900.0, 2.0, 3.5, 2.0},
    {25.0, 2.6, 26700.0, 2.0, 3.5, 2.0},
    {30.0, 2.9, 28300.0, 2.0, 3.5, 2.0},
    {35.0, 3.2, 29900.0, 2.0, 3.5, 2.0},
    {40.0, 3.5, 31400.0, 2.0, 3.5, 2.0},
    {45.0, 3.8, 32800.0, 2.0, 3.5, 2.0},
    {50.0, 4.1, 34300.0, 2.0, 3.5, 2.0},
    {55.0, 4.2, 35700.0, 2.03, 3.1, 2.0},
    {60.0, 4.4, 37000.0, 2.06, 2.7, 1.9},
    {70.0, 4.6, 39700.0, 2.1, 2.5, 1.8},
    {80.0, 4.8, 42300.0, 2.14, 2.4, 1.7},
    {90.0, 5.0, 43800.0, 2.17, 2.3, 1.6},
    {100.0, 5.2, 45200.0, 2.2, 2.2, 1.55},
}};

// SIA 262, Table 3: fctm as EN 1992-1-1 gives it, Ecm = 10 000 fcm^(1/3); the law of 4.2.1.2 for every class (its
// design strength takes eta_fc instead): eps_c2d 2 ‰, eps_cu 3 ‰, parabola.
constexpr std::array<ClassValues, 15> kSia{{
    {12.0, 1.6, 27100.0, 2.0, 3.0, 2.0},
    {16.0, 1.9, 28800.0, 2.0, 3.0, 2.0},
    {20.0, 2.2, 30400.0, 2.0, 3.0, 2.0},
    {25.0, 2.6, 32100.0, 2.0, 3.0, 2.0},
    {30.0, 2.9, 33600.0, 2.0, 3.0, 2.0},
    {35.0, 3.2, 35000.0, 2.0, 3.0, 2.0},
    {40.0, 3.5, 36300.0, 2.0, 3.0, 2.0},
    {45.0, 3.8, 37600.0, 2.0, 3.0, 2.0},
    {50.0, 4.1, 38700.0, 2.0, 3.0, 2.0},
    {55.0, 4.2, 39800.0, 2.0, 3.0, 2.0},
    {60.0, 4.4, 40800.0, 2.0, 3.0, 2.0},
    {70.0, 4.6, 42700.0, 2.0, 3.0, 2.0},
    {80.0, 4.8, 44500.0, 2.0, 3.0, 2.0},
    {90.0, 5.0, 46100.0, 2.0, 3.0, 2.0},
    {100.0, 5.2, 47600.0, 2.0, 3.0, 2.0},
}};

double Between(double a, double b, double t) {
    return a + t * (b - a);
}

} // namespace

std::span<const ClassValues> Classes(Code code) {
    switch (code) {
    case Code::Din1045:
        return kDin;
    case Code::Sia262:
        return kSia;
    default:
        return kEc2;
    }
}

ClassValues Of(Code code, double fck) {
    const std::span<const ClassValues> rows = Classes(code);
    ClassValues v = rows.front();
    if (std::isfinite(fck) && fck > rows.front().fck) {
        const auto upper = std::find_if(rows.begin(), rows.end(), [fck](const ClassValues &r) { return r.fck >= fck; });
        if (upper == rows.end()) {
            v = rows.back();
        } else {
            const ClassValues &lo = *(upper - 1), &hi = *upper;
            const double t = (fck - lo.fck) / (hi.fck - lo.fck);
            v.fctm = Between(lo.fctm, hi.fctm, t);
            v.Ecm = Between(lo.Ecm, hi.Ecm, t);
            v.epsC2 = Between(lo.epsC2, hi.epsC2, t);
            v.epsCu2 = Between(lo.epsCu2, hi.epsCu2, t);
            v.n = Between(lo.n, hi.n, t);
        }
    }
    v.fck = fck;
    return v;
}

double Eta1(double rho) {
    return 0.40 + 0.60 * std::min(rho, 2200.0) / 2200.0;
}

double EtaE(double rho) {
    const double r = std::min(rho, 2200.0) / 2200.0;
    return r * r;
}

ClassValues Lightweight(Code code, double flck, double rho) {
    ClassValues v = Of(code, flck);
    if (code == Code::Sia262 || !(rho > 0.0))
        return v;
    const double eta1 = Eta1(rho);
    v.fctm *= eta1;
    v.Ecm *= EtaE(rho);
    v.epsCu2 = std::max(v.epsC2, eta1 * v.epsCu2);
    return v;
}

double AlphaLcc(bool germanRules) {
    return germanRules ? 0.75 : 0.85;
}

} // namespace plat::concrete
