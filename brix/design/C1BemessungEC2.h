#pragma once
// Design object of EC2 (design type 1).
#include "brix/design/C1BemessungBeton.h"

class C1BemessungEC2 : public C1BemessungBeton {
public:
    // Default materials; serves a short-lived object that only computes section values.
    C1BemessungEC2() : C1BemessungBeton(1, 6, 1, BetonMate{}, StahlMate{}, StahlMate{}) {}
    // laenderCode selects the annex: 0 recommended values, 1 DE, 2 F, 3 GB.
    C1BemessungEC2(const BetonMate &beton, const StahlMate &biege, const StahlMate &schub, int laenderCode = 1)
        : C1BemessungBeton(1, 6, laenderCode, beton, biege, schub) {}

    void Dump(std::FILE *datei, const std::string &titel) const override;
};
