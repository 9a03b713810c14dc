#include "statics/C1Quer.h"

// The member initialisers hold the defaults, so a new record needs no further reset.
C1Quer::C1Quer(int nPar) : Quer(static_cast<size_t>(nPar > 0 ? nPar : 0), 0.0) {}

void C1Quer::Init() {
    std::vector<double> leer(Quer.size(), 0.0);
    *this = C1Quer(0);
    Quer = std::move(leer);
}
