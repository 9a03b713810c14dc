#pragma once
// Design object of SIA 262:2003 (design type 21).
#include "brix/design/C1BemessungBeton.h"

class C1BemessungSCBeton : public C1BemessungBeton {
public:
    // Default materials; serves a short-lived object that only computes section values.
    C1BemessungSCBeton() : C1BemessungBeton(21, 5, 0, BetonMate{}, StahlMate{}, StahlMate{}) {}
    C1BemessungSCBeton(const BetonMate &beton, const StahlMate &biege, const StahlMate &schub)
        : C1BemessungBeton(21, 5, 0, beton, biege, schub) {}
};
