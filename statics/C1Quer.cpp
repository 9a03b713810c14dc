#include "statics/C1Quer.h"

#include "statics/C1Exception.h"

#include <algorithm>

namespace {

struct Abmessungen {
    double b = 0.0;  // width
    double d = 0.0;  // depth
    double bw = 0.0; // web width
};

// Width, depth and web width of the shape as the dimension slots give them, before any exchange of the axes.
Abmessungen AbmessungenDerForm(const C1Quer &q) {
    auto Q = [&q](int i) { return q.Quer.at(static_cast<size_t>(i)); };
    switch (q.iQuer) {
    case 1:
    case 11: // rectangle: Q1 width, Q2 depth
        return {Q(1), Q(2), Q(1)};
    case 2: // T-beam: bo, do, bu, du and a further height
        return {std::max(Q(1), Q(3)), Q(2) + Q(4) + Q(5), std::min(Q(1), Q(3))};
    case 3:
        return {Q(4) + Q(1) + Q(6), Q(2), Q(1)};
    case 4:
        return {std::max(Q(1), Q(6)), Q(3) + Q(2) + Q(5) + Q(8) + Q(7), Q(4)};
    case 5:
        return {std::max(Q(1) + Q(2), Q(3) + Q(4)), Q(5), std::min(Q(1) + Q(2), Q(3) + Q(4))};
    case 6: // regular hexagon of size Q1; a section without design type has no web width
        return {2.0 * Q(1), Q(1) * 2.0 * 0.866, q.Bemetyp == 0 ? 0.0 : Q(1)};
    case 7: // circle of diameter Q1
        return {Q(1), Q(1), Q(1)};
    default:
        return {};
    }
}

} // namespace

// The member initialisers hold the defaults, so a new record needs no further reset.
C1Quer::C1Quer(int nPar) : Quer(static_cast<size_t>(nPar > 0 ? nPar : 0), 0.0) {}

void C1Quer::Init() {
    std::vector<double> leer(Quer.size(), 0.0);
    *this = C1Quer(0);
    Quer = std::move(leer);
}

double C1Quer::GetB() const {
    const Abmessungen m = AbmessungenDerForm(*this);
    return ProfAchse == 2 ? m.d : m.b;
}

double C1Quer::GetD() const {
    const Abmessungen m = AbmessungenDerForm(*this);
    return ProfAchse == 2 ? m.b : m.d;
}

// With exchanged axes the web is the section's extent along the first axis, which is the unexchanged depth.
double C1Quer::GetBw() const {
    const Abmessungen m = AbmessungenDerForm(*this);
    return ProfAchse == 2 ? m.d : m.bw;
}

double C1Quer::GetEy() const {
    if (iQuer == 1)
        return 0.5 * Quer.at(1);
    if (iQuer == 2)
        return 0.5 * std::max(Quer.at(1), Quer.at(3));
    throw C1Exception("C1Quer::GetEy;  muss noch für Stahlbeton implementiert werden");
}

int C1Quer::Dump(std::FILE *datei) const {
    if (datei == nullptr)
        return 1;
    std::fprintf(datei, "\nC1Quer\n------\n");
    std::fprintf(datei, "Name=%s, Gruppe=%s, ProfAchse=%d, Nachweis=%d, iProf=%d, hz=%6.2lf \n", Name.c_str(),
                 Gruppe.c_str(), ProfAchse, Nachweis, iProf, hz);
    std::fprintf(datei, "xa=%8.2lf, xe=%8.2lf, e=%8.2lf, al=%8.2lf  \n", xa, xe, e, al);
    std::fprintf(datei, "Bemetyp=%d, iQuer=%d, ProfNr=%d, ProfAchse=%d, Nachweis=%d  iProf=%d \n", Bemetyp, iQuer,
                 ProfNr, ProfAchse, Nachweis, iProf);
    std::fprintf(datei, "A=%8.2lf, Iy=%8.2lf, Iz=%8.2lf, Ix=%8.2lf  \n", A, Iy, Iz, Ix);
    std::fprintf(datei,
                 "Brettschichtholz   beta=%5.2lf, delta=%5.2lf, hap=%6.2lf, c=%.2lf m, r=%5.2lf m,  bFirst=%d, "
                 "bVerH=%d, bGekrümmt=%d\n",
                 beta, delta, hap, c, r, bFirst ? 1 : 0, bVerH ? 1 : 0, bGekrümmt ? 1 : 0);
    return 1;
}
