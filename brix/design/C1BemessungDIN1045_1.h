#pragma once
// Design object of DIN 1045-1 (design type 7).
#include "brix/design/C1BemessungBeton.h"

class C1BemessungDIN1045_1 : public C1BemessungBeton {
public:
    // Default materials; serves a short-lived object that only computes section values.
    C1BemessungDIN1045_1() : C1BemessungBeton(7, 3, 0, BetonMate{}, StahlMate{}, StahlMate{}) {}
    C1BemessungDIN1045_1(const BetonMate &beton, const StahlMate &biege, const StahlMate &schub)
        : C1BemessungBeton(7, 3, 0, beton, biege, schub) {}
};
