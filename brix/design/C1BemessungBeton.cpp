#include "brix/design/C1BemessungBeton.h"

#include "brix/design/PetroxgApi.h"
#include "brix/frame/C1KEST.h"
#include "platform/Format.h"
#include "statics/C1Exception.h"

#include <algorithm>
#include <cmath>

namespace {

// Truncation toward zero for the description texts; a value outside int (or NaN) prints as 0.
int Ganzzahl(double v) {
    if (!(std::fabs(v) < 2.0e9))
        return 0;
    return static_cast<int>(v);
}

// Torsion constant factor of a rectangle by the ratio of its longer to its shorter side.
double TorsionsBeiwert(double verhaeltnis) {
    if (verhaeltnis < 1.25)
        return 0.171;
    if (verhaeltnis < 1.5)
        return 0.196;
    if (verhaeltnis < 2.0)
        return 0.229;
    if (verhaeltnis < 3.0)
        return 0.263;
    if (verhaeltnis < 4.0)
        return 0.281;
    if (verhaeltnis < 6.0)
        return 0.299;
    return 0.313;
}

} // namespace

C1BemessungBeton::C1BemessungBeton(int bemetyp, int norm, int laenderCode, const BetonMate &beton,
                                   const StahlMate &biege, const StahlMate &schub)
    : m_Beton(beton), m_Biege(biege), m_Schub(schub), iNorm(norm), m_iLaenderCode(laenderCode) {
    Bemetyp = bemetyp;
    m_nPar = C1Quer::kStandardParameter;
}

void C1BemessungBeton::PruefeNormUndMaterial(const std::string &ort) const {
    if (iNorm == 1)
        throw C1Exception("Funktion für DIN 1045 (iNorm = 1) nicht zugelassen", ort);
    if (m_bMauerwerk)
        throw C1Exception("Funktion für Mauerwerksnachweis nicht zugelassen", ort);
}

int C1BemessungBeton::GetBiege_Dukt() const {
    PruefeNormUndMaterial("C1BemessungBeton::GetBiege_Dukt");
    return m_Biege.Dukt;
}

double C1BemessungBeton::GetFcd(bool aussergewoehnlich) const {
    double alpha = aussergewoehnlich ? 1.0 : 0.85;
    double gamma = aussergewoehnlich ? m_Beton.gamma_ca : m_Beton.gamma_cg;
    if (m_Beton.Art == 'L' || m_Beton.Art == 'l')
        alpha = 0.75;
    // DIN 1045-1, 9.1.6 (2): high-strength concrete takes a larger partial factor, on the 1.5 base also in the
    // accidental situation (the conservative reading).
    if (iNorm == 3 && m_Beton.fck > 54.9)
        gamma = std::max(1.5, 1.5 / (1.1 - 0.002 * m_Beton.fck));
    return alpha * m_Beton.fck / gamma;
}

int C1BemessungBeton::GetMaterial(BetonMate &beton, StahlMate &biege, StahlMate &schub) const {
    beton = m_Beton;
    biege = m_Biege;
    schub = m_Schub;
    return 1;
}

int C1BemessungBeton::SetOptionen(int i1, int i2, int i3, double d4, double d5) {
    m_iOption1 = i1;
    m_iOption2 = i2;
    m_iOption3 = i3;
    m_dOption4 = d4;
    m_dOption5 = d5;
    return 1;
}

int C1BemessungBeton::SetQuer(C1Quer &q) {
    const C1Quer eigener = m_Quer;
    m_Quer = q;
    const int ergebnis = CalcQuerschnittswerte();
    q = m_Quer;
    m_Quer = eigener;
    return ergebnis;
}

int C1BemessungBeton::UpdateQuer(const C1Quer &q) {
    bool geaendert = q.iQuer != m_Quer.iQuer;
    for (int i = 0; i < m_nPar && !geaendert; ++i) {
        const size_t k = static_cast<size_t>(i);
        if (k >= q.Quer.size() || k >= m_Quer.Quer.size()) {
            geaendert = q.Quer.size() != m_Quer.Quer.size();
            break;
        }
        geaendert = !(q.Quer[k] == m_Quer.Quer[k]); // NaN is never equal
    }
    m_Quer = q;
    if (geaendert)
        CalcQuerschnittswerte();
    return 1;
}

int C1BemessungBeton::CalcQuerschnittswerte() {
    C1Quer &q = m_Quer;
    const bool zweiteAchse = q.ProfAchse == 2;
    const double d1 = zweiteAchse ? q.dl : q.d1;
    const double d2 = zweiteAchse ? q.dr : q.d2;

    const std::array<double, 9> r = BibliothekQuerschnittswerte(q.iQuer, q.Quer);
    q.A = r[4];
    q.Iy = r[3];

    auto formName = [this](const char *name) {
        return m_pKEST != nullptr ? m_pKEST->LOC_TranslateFile("common", name, false) : std::string(name);
    };
    auto Q = [&q](int i) { return static_cast<size_t>(i) < q.Quer.size() ? q.Quer[static_cast<size_t>(i)] : 0.0; };

    switch (q.iQuer) {
    case 1: {
        const double b = Q(1), d = Q(2);
        q.Iz = d * b * b * b / 12.0;
        q.Wy = b * d * d / 6.0;
        q.Wz = b * b * d / 6.0;
        const double lang = std::max(b, d), kurz = std::min(b, d);
        q.Ix = TorsionsBeiwert(lang / kurz) * lang * kurz * kurz * kurz;
        const std::string winkel = std::fabs(q.al) > 0.01 ? plat::Format("  alpha =%5.2lf", {q.al}) : "";
        q.Name = formName("Rechteck") + plat::Format(" %d", {Ganzzahl(b)}) + "/" + plat::Format("%d", {Ganzzahl(d)}) +
                 winkel + ",  d1/d2 =" + plat::Format("%3.1f", {d1}) + "/" + plat::Format("%3.1f", {d2});
        break;
    }
    case 2: {
        const double bo = Q(1), dO = Q(2), bu = Q(3), du = Q(4);
        q.Wy = r[7];
        q.Name =
            plat::Format("%s bo/do/bu/du=%d/%d/%d/%d  d1/d2=%3.1lf/%3.1lf",
                         {formName("Plattenbalken"), Ganzzahl(bo), Ganzzahl(dO), Ganzzahl(bu), Ganzzahl(du), d1, d2});
        if (bo > bu)
            q.Ix = 0.3333 * (du * bu * bu * bu + bo * dO * dO * dO);
        else
            q.Ix = 0.3333 * (dO * bo * bo * bo + bu * du * du * du);
        break;
    }
    case 6: {
        const double s = Q(1) * 2.0 * 0.866;
        q.A = s * 0.866 * s;
        q.Iy = q.Iz = 0.06 * s * s * s * s;
        q.Wy = 0.12 * s * s * s;
        q.Wz = 0.104 * s * s * s;
        q.Name =
            formName("6-Eck") + " d=" + plat::Format("%d", {Ganzzahl(Q(1))}) + ",  d1=" + plat::Format("%3.1f", {d1});
        break;
    }
    case 7: {
        const double rad = Q(1) * 0.5;
        q.A = rad * 3.14159 * rad;
        q.Iy = q.Iz = 0.7853975 * rad * rad * rad * rad;
        q.Wy = q.Wz = rad > 0.0 ? q.Iy / rad : 0.0;
        q.Ix = 1.570795 * rad * rad * rad * rad;
        q.Name =
            formName("Kreis") + " d=" + plat::Format("%d", {Ganzzahl(Q(1))}) + ",  d1=" + plat::Format("%3.1f", {d1});
        break;
    }
    default:
        break;
    }

    // Degenerate values (zero, negative, not a number) are lifted so that no later division meets them.
    if (!(q.A > 0.1))
        q.A = 100.0;
    for (double *I : {&q.Iy, &q.Iz, &q.Ix})
        if (!(*I > 0.1))
            *I = 1000.0;

    q.Av = q.A;
    q.AEigen = q.A;
    q.gEigen = q.A * 0.0001 * 25.0;
    return 0;
}
