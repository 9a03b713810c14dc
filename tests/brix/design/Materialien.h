#pragma once
// Materials of the hand examples: C30/37 with γc 1.5 (basic) and 1.3 (accidental), B500 with γs 1.15 and 1.0,
// εsu 25 ‰; and the 30/60 rectangle with d1 = d2 = 5 cm.
#include "brix/design/C1BemessungDIN1045_1.h"
#include "brix/design/C1BemessungEC2.h"
#include "brix/design/C1BemessungSCBeton.h"

#include <memory>

namespace brixtest {

inline BetonMate C30() {
    BetonMate b;
    b.Name = "C30/37";
    b.fck = 30.0;
    b.fctm = 2.9;
    b.EModul = 33000.0;
    b.gamma_cg = 1.5;
    b.gamma_ca = 1.3;
    b.epsc_zul = -3.5;
    b.epsc_1 = -2.0;
    return b;
}

inline StahlMate B500() {
    StahlMate s;
    s.Name = "B500";
    s.fyk = 500.0;
    s.E = 200000.0;
    s.eyd = 2.17;
    s.epss_zul = 25.0;
    s.gamma_sg = 1.15;
    s.gamma_sa = 1.0;
    return s;
}

// The design object of a design type (1 EC2, 7 DIN 1045-1, 21 SIA 262), as the calculation run makes it.
inline std::unique_ptr<C1BemessungBeton> Bemessungsobjekt(int bemetyp, const BetonMate &beton = C30(),
                                                          const StahlMate &biege = B500(),
                                                          const StahlMate &schub = B500()) {
    if (bemetyp == 7)
        return std::make_unique<C1BemessungDIN1045_1>(beton, biege, schub);
    if (bemetyp == 21)
        return std::make_unique<C1BemessungSCBeton>(beton, biege, schub);
    return std::make_unique<C1BemessungEC2>(beton, biege, schub);
}

inline C1Quer Rechteck(double b, double d, double d1 = 5.0, double d2 = 5.0) {
    C1Quer q;
    q.iQuer = 1;
    q.Quer.at(1) = b;
    q.Quer.at(2) = d;
    q.d1 = d1;
    q.d2 = d2;
    q.dl = d1;
    q.dr = d2;
    return q;
}

// The 30/60 beam of the design examples with distinct distances for the second axis (dl 3, dr 7).
inline C1Quer Balken(double d2 = 4.0) {
    C1Quer q = Rechteck(30.0, 60.0, 5.0, d2);
    q.dl = 3.0;
    q.dr = 7.0;
    return q;
}

inline C1Quer Plattenbalken(double bo, double dO, double bu, double du) {
    C1Quer q;
    q.iQuer = 2;
    q.Quer.at(1) = bo;
    q.Quer.at(2) = dO;
    q.Quer.at(3) = bu;
    q.Quer.at(4) = du;
    q.d1 = 5.0;
    q.d2 = 5.0;
    return q;
}

} // namespace brixtest
