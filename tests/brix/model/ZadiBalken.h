#pragma once
// Small beams through the real solver, written only through C1Zadi: concrete E = 30000 N/mm², a 30/60 rectangle
// (A 1800 cm², Iy 540000 cm⁴), members along x in the plane frame, z downwards. A downward line load is positive.
#include "brix/model/C1Zadi.h"

#include <memory>
#include <vector>

namespace modeltest {

constexpr double E_BETON = 30000.0;
constexpr double G_BETON = 12500.0;
constexpr double A_3060 = 1800.0;
constexpr double IY_3060 = 540000.0;
constexpr double IZ_3060 = 135000.0;
constexpr double IT_3060 = 370800.0;

// Joint types written by every fixture beam.
constexpr int GELENKIG = 1; // x, y, z held, free rotation about y
constexpr int ROLLE = 2;    // y, z held
constexpr int EINGESPANNT = 3;

// Writes material 1, section 1 (30/60) and the three joint types into z; z must be Init-ed.
inline void schreibeGrundlagen(C1Zadi &z) {
    MateRec m = zadi_rec_init_mate();
    m.e = E_BETON;
    m.g = G_BETON;
    m.unit_weight = 25.0;
    z.RecMate(&m, 1, 1);
    QuerRec q = zadi_rec_init_quer();
    q.b = 30.0;
    q.h = 60.0;
    q.a = A_3060;
    q.ay = q.az = 0.0;
    q.iy = IY_3060;
    q.iz = IZ_3060;
    q.it = IT_3060;
    z.RecQuer(&q, 1, 1);
    z.SetGele(GELENKIG, -1, -1, -1, -1, 0, -1);
    z.SetGele(ROLLE, 0, -1, -1, -1, 0, -1);
    z.SetGele(EINGESPANNT, -1, -1, -1, -1, -1, -1);
}

// A straight beam: nodes 1 … n+1 at the given abscissae with their joint types (0: none), member i from node i
// to i+1 with section 1. Load case 1 is defined.
template <class Zadi = C1Zadi>
std::unique_ptr<Zadi> balken(const std::vector<double> &x, const std::vector<int> &lager) {
    auto z = std::make_unique<Zadi>();
    z->Init("test", 1);
    schreibeGrundlagen(*z);
    for (size_t i = 0; i < x.size(); ++i)
        z->SetKnot(static_cast<int>(i + 1), x[i], 0.0, 0.0, lager[i], 0);
    for (size_t i = 1; i < x.size(); ++i)
        z->SetStab(static_cast<int>(i), static_cast<int>(i), static_cast<int>(i + 1), 0, 0, 1);
    z->SetLastfall(1, 1, 1, 0, 1, "LF 1");
    return z;
}

// Uniform downward load q on every member of the beam in load case 1.
inline void gleichlast(C1Zadi &z, int nStab, double q) {
    for (int i = 1; i <= nStab; ++i)
        z.SetLastSLZ(1, i, 0.0, 0.0, q, q);
}

} // namespace modeltest
