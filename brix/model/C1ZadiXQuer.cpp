// The beam model's material and sections: the concrete of the design object written as a solver material, sections
// written as solver sections, and the section at a chain abscissa interpolated across a haunch.
#include "brix/model/C1ZadiX.h"

#include "platform/ResultCaches.h"

#include "brix/design/C1Bemessung.h"
#include "brix/design/C1BemessungBeton.h"
#include "brix/base/BetonMate.h"
#include "brix/base/StahlMate.h"
#include "statics/C1Exception.h"
#include "statics/NumericHelpers.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstring>
#include <cstdio>

namespace {

// The three groups of type codes are disjoint. SetQuer uses them to choose the kind of the solver
// section; a code in none of them, such as 10, keeps the general kind.
bool istBeton(int typ) {
    return typ == 1 || typ == 4 || typ == 7 || typ == 11 || typ == 21;
}
bool istHolz(int typ) {
    return typ == 3 || typ == 6 || typ == 9 || typ == 13 || typ == 23;
}
bool istStahl(int typ) {
    return typ == 2 || typ == 5 || typ == 8 || typ == 12 || typ == 22;
}

// Truncation toward zero, clamped to the int range first.
int zuInt(double v) {
    // NaN is the one value unequal to itself; it would pass through the clamp, and converting it
    // to int is undefined.
    if (!(v == v))
        return 0;
    return static_cast<int>(std::clamp(v, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// Linear between a at e = 0 and b at e = 1: 20 and 30 at e = 0.25 give 22.5.
double interpoliert(double a, double b, double e) {
    return (b - a) * e + a;
}

} // namespace

// Keeps the design objects of materials 1 to 3 as plain pointers and writes the material record.
// Nothing is copied or deleted here, so an object must live as long as the model uses it.
int C1ZadiX::SetMate(int iNr, C1Bemessung *pBeme) {
    if (iNr < 0)
        throw C1Exception("C1ZadiX::SetMate,  Parameter iNr<0");
    if (!pBeme)
        throw C1Exception("C1ZadiX::SetMate,  Parameter Beme=null");
    if (iNr == 1) {
        m_pBeme1 = pBeme;
        // Null when material 1 is not a C1BemessungBeton; GetBemessung hands out this pointer.
        m_pBetonBeme1 = dynamic_cast<C1BemessungBeton *>(pBeme);
    } else if (iNr == 2)
        m_pBeme2 = pBeme;
    else if (iNr == 3)
        m_pBeme3 = pBeme;

    MateRec rec = zadi_rec_init_mate();
    rec.number = iNr;
    const int typ = pBeme->Bemetyp;
    auto *beton = dynamic_cast<C1BemessungBeton *>(pBeme);
    // Both the type code and the class must fit, because the values below are read through the
    // concrete interface.
    if ((typ != 1 && typ != 7 && typ != 21) || !beton)
        throw C1Exception("C1ZadiX::SetMate: Material nicht gefunden");
    BetonMate b;
    StahlMate biege;
    StahlMate schub;
    beton->GetMaterial(b, biege, schub);
    rec.kind = typ == 21 ? 3 : 4;
    zadi_text_copy(rec.name, b.Name.c_str());
    rec.e = beton->GetEModul();
    rec.g = b.G;
    rec.alpha_t = b.alphaT;
    rec.unit_weight = 25.0;
    rec.gamma_m = b.gamma_cg;
    // The slots are positional: the concrete values go to strength, those of the bending steel to
    // reserve104. A reader of the record depends on this order.
    rec.strength[0] = b.fck;
    rec.strength[1] = b.epsc_1;
    rec.strength[2] = b.epsc_zul;
    rec.reserve104[0] = biege.ftk;
    rec.reserve104[1] = biege.eyd;
    rec.reserve104[2] = biege.epss_zul;
    rec.reserve104[3] = biege.gamma_sg;
    RecMate(&rec, iNr, 1);
    return 1;
}

// Writes a section to the solver. It starts as kind 300, described by its values, and becomes kind
// 200 or 100 below where zsGesamt is at most 0.001 and the type allows it.
int C1ZadiX::SetQuer(int iNr, const C1Quer &quer) {
    if (iNr < 0)
        throw C1Exception("C1ZadiX::SetQuer,  Parameter iNr<0");
    QuerRec rec = zadi_rec_init_quer();
    rec.number = iNr;
    rec.kind = 300;
    rec.material = quer.iMate;
    rec.one_sided = 0;
    zadi_text_copy(rec.name, quer.Name.c_str());
    rec.angle = quer.al * 3.1415 / 180.0;
    rec.b = quer.GetB();
    rec.h = quer.GetD();
    rec.a = quer.A;
    rec.ay = 0.0;
    rec.az = 0.0;
    rec.it = quer.Ix;
    // With ProfAchse 2 the two moments of inertia change places: Iy = 8000 and Iz = 2000 are
    // written as iy = 2000 and iz = 8000.
    rec.iy = quer.ProfAchse == 2 ? quer.Iz : quer.Iy;
    rec.iz = quer.ProfAchse == 2 ? quer.Iy : quer.Iz;
    rec.self_weight = quer.gEigen;
    if (quer.zsGesamt <= 0.001) {
        if ((istBeton(quer.Bemetyp) || istHolz(quer.Bemetyp)) && quer.iQuer == 1) {
            const double b = quer.Quer.at(1);
            double d = quer.Quer.at(2) - quer.dAbzug;
            // Keeps the reduced depth at 1 or more; the negated comparison also catches NaN.
            if (!(d > 1.0))
                d = 1.0;
            char name[32];
            // The rectangle's sides go into the name in tenths of the unit: b = 30 and a depth of
            // 50 less 2 give "B1/B2=300/480". Even two numbers of 11 characters fit into the 32.
            std::snprintf(name, sizeof name, "B1/B2=%d/%d", zuInt(b * 10.0), zuInt(d * 10.0));
            zadi_text_copy(rec.name, name);
            rec.kind = 200;
        } else if (istStahl(quer.Bemetyp)) {
            (void)quer.Quer.at(3);
            rec.kind = 100;
        }
    }
    RecQuer(&rec, iNr, 1);
    return 1;
}

// Keeps the last interpolation, keyed by chain, x and chain length. The sections themselves are
// not in the key, so a change to them has to clear gueltig. A hit behaves like a fresh run: it
// leaves the outputs alone for a negative result and throws when material 1 is absent.
int C1ZadiX::InterpolierterQuer(int iStabzug, double x, C1Quer &q1, int &i1) {
    PruefeStabzug(iStabzug, "C1ZadiX::GetQuerStabzug, unzul. Parameter iStabzug");
    QuerGemerkt &g = m_QuerGemerkt;
    const double tl = GetTL(iStabzug);
    if (g.gueltig && g.iStabzug == iStabzug && std::memcmp(&g.x, &x, sizeof x) == 0 &&
        std::memcmp(&g.tl, &tl, sizeof tl) == 0 && plat::ResultCachesEnabled()) {
        if (g.art < 0)
            return g.art;
        q1 = g.q;
        i1 = g.i1;
        if (g.art > 0 && !m_pBeme1)
            throw C1Exception("C1ZadiX::GetQuerStabzug, Material 1 fehlt");
        return g.art;
    }
    // Cleared before the work, because InterpoliereQuer can throw and a half-renewed entry must
    // not count as valid. The section set by the design object belonged to the former place and
    // goes too.
    g.gueltig = false;
    g.gesetzt = false;
    const int art = InterpoliereQuer(iStabzug, x, q1, i1);
    g.gueltig = true;
    g.iStabzug = iStabzug;
    g.x = x;
    g.tl = tl;
    g.art = art;
    if (art >= 0) {
        g.q = q1;
        g.i1 = i1;
    }
    return art;
}

// Returns -1 when no section is found, 0 when the neighbours differ in iQuer and q1 is the left
// one unchanged, and 1 when q1 is interpolated.
int C1ZadiX::InterpoliereQuer(int iStabzug, double x, C1Quer &q1, int &i1) {
    const auto &quer = m_Quer[static_cast<size_t>(iStabzug)];
    const int n = m_nQuer[static_cast<size_t>(iStabzug)];
    int a = 0;
    int b = 0;
    if (n == 1) {
        a = b = 1;
    } else {
        // A section that holds x wins; the tolerance below only closes gaps and the beam's ends, so that a point
        // just beyond a change takes the section of its own side.
        for (int k = 1; k <= n && a == 0; ++k) {
            const C1Quer &qk = quer[static_cast<size_t>(k)];
            if (qk.xa <= x && x <= qk.xe)
                a = b = k;
        }
        for (int k = 1; k <= n && a == 0; ++k) {
            const C1Quer &qk = quer[static_cast<size_t>(k)];
            // Example: sections over 0..4 and 6..10 with x = 5. Neither holds x, so the branch for
            // gaps sets a = 1 and b = 2.
            if ((qk.xa <= x && x < qk.xe) || is_equal_rel(x, qk.xa) || is_equal_rel(x, qk.xe)) {
                a = b = k;
            } else if (k < n && qk.xe < x && x < quer[static_cast<size_t>(k + 1)].xa) {
                a = k;
                b = k + 1;
            }
        }
        if (a == 0 && is_equal_rel(x, GetTL(iStabzug)))
            a = b = n;
        if (a == 0 && x == 0.0)
            a = b = 1;
        if (a == 0)
            return -1;
    }
    const C1Quer &qa = quer[static_cast<size_t>(a)];
    const C1Quer &qb = quer[static_cast<size_t>(b)];
    // In a haunch the reported number is that of the left section, however close x is to the right
    // one.
    i1 = a;
    q1 = qa;
    if (qa.iQuer != qb.iQuer)
        return 0;

    double o = qa.xe;
    double t = qb.xa;
    // Within one section both ends coincide, so e becomes 1 and each value is the section's own.
    if (a == b)
        o = t = std::min(o, t);
    // In the example above e = (5 - 4) / (6 - 4) = 0.5, so depths of 40 and 60 give 50. The
    // threshold avoids dividing by a vanishing gap; the right section then applies.
    const double e = t - o > 0.00001 ? (x - o) / (t - o) : 1.0;
    for (int d = 1; d <= 80; ++d)
        q1.Quer.at(static_cast<size_t>(d)) =
            interpoliert(qa.Quer.at(static_cast<size_t>(d)), qb.Quer.at(static_cast<size_t>(d)), e);
    q1.dAbzug = interpoliert(qa.dAbzug, qb.dAbzug, e);
    q1.A = interpoliert(qa.A, qb.A, e);
    q1.Iy = interpoliert(qa.Iy, qb.Iy, e);
    q1.Iz = interpoliert(qa.Iz, qb.Iz, e);
    q1.Ix = interpoliert(qa.Ix, qb.Ix, e);
    q1.Wy = interpoliert(qa.Wy, qb.Wy, e);
    q1.Wz = interpoliert(qa.Wz, qb.Wz, e);
    q1.AEigen = interpoliert(qa.AEigen, qb.AEigen, e);
    q1.delta = interpoliert(qa.delta, qb.delta, e);
    q1.beta = interpoliert(qa.beta, qb.beta, e);
    q1.hap = interpoliert(qa.hap, qb.hap, e);
    q1.c = interpoliert(qa.c, qb.c, e);
    q1.r = interpoliert(qa.r, qb.r, e);
    q1.wert6 = interpoliert(qa.wert6, qb.wert6, e);
    q1.iQuer = qa.iQuer;
    // bFirst holds only within 2 % of the end that carries it, while the flags below hold across
    // the whole haunch if either end has them.
    q1.bFirst = (e < 0.02 && qa.bFirst) || (e > 0.98 && qb.bFirst);
    q1.bVerH = qa.bVerH || qb.bVerH;
    q1.bGekrümmt = qa.bGekrümmt || qb.bGekrümmt;
    q1.bWeiter = qa.bWeiter || qb.bWeiter;

    if (!m_pBeme1)
        throw C1Exception("C1ZadiX::GetQuerStabzug, Material 1 fehlt");
    return 1;
}

// True when the kept section already carries the design object's values for this place. It must be
// the same object with the same KEST, since those values were set under them.
bool C1ZadiX::QuerGesetztGemerkt(int iStabzug, double x) {
    const QuerGemerkt &g = m_QuerGemerkt;
    if (!(g.gueltig && g.gesetzt && g.art > 0 && m_pBeme1 && g.beme == m_pBeme1 && g.kest == m_pBeme1->GetKEST() &&
          g.iStabzug == iStabzug && std::memcmp(&g.x, &x, sizeof x) == 0 && plat::ResultCachesEnabled()))
        return false;
    const double tl = GetTL(iStabzug);
    return std::memcmp(&g.tl, &tl, sizeof tl) == 0;
}

// Only q1 and i1 are filled. Without a section the result is still 1, but i1 stays 0; 0 means that
// the neighbours cannot be interpolated.
int C1ZadiX::GetQuerStabzug(int iStabzug, double x, C1Quer &q1, C1Quer &, C1Quer &, int &i1, int &i2, int &i3) {
    i1 = i2 = i3 = 0;
    // The design asks the section of one place for every state: the values the design object set on it are
    // kept with the interpolated section.
    QuerGemerkt &g = m_QuerGemerkt;
    if (QuerGesetztGemerkt(iStabzug, x)) {
        q1 = g.qGesetzt;
        i1 = g.i1;
        return 1;
    }
    const int art = InterpolierterQuer(iStabzug, x, q1, i1);
    if (art < 0)
        return 1;
    if (art == 0)
        return 0;
    // The design object receives the section only here; a hit above returns the kept copy without
    // this call.
    m_pBeme1->SetQuer(q1);
    if (g.gueltig && g.art == art && g.iStabzug == iStabzug && std::memcmp(&g.x, &x, sizeof x) == 0) {
        // Stamps count over every model, so that a design object never takes one model's section for another's.
        static std::atomic<uint64_t> staende{0};
        g.gesetzt = true;
        g.beme = m_pBeme1;
        g.kest = m_pBeme1->GetKEST();
        g.qGesetzt = q1;
        g.stand = ++staende;
    }
    return 1;
}

// Looks only at what is kept and computes nothing; null leaves the outputs unchanged. The pointer
// leads into the model's single entry, which a query for another place overwrites, so the stamp
// tells whether the content is still the same.
const C1Quer *C1ZadiX::GemerkterQuer(int iStabzug, double x, int &i1, uint64_t &stand) {
    if (!QuerGesetztGemerkt(iStabzug, x))
        return nullptr;
    i1 = m_QuerGemerkt.i1;
    stand = m_QuerGemerkt.stand;
    return &m_QuerGemerkt.qGesetzt;
}

C1ZadiX::Abmessung C1ZadiX::AbmessungStabzug(int iStabzug, double x) {
    // Depth and width need only the interpolated dimensions: the section values the design object adds do not
    // change them, so they are not computed here.
    const auto key = std::make_tuple(iStabzug, x, GetTL(iStabzug));
    // NaN has no order and would break the map's keys, so only finite x are looked up and stored.
    // Changed sections with an unchanged chain length need this map cleared.
    const auto it = std::isfinite(x) ? m_TiefeStabzug.find(key) : m_TiefeStabzug.end();
    if (it != m_TiefeStabzug.end()) {
        // The interpolation ends in this check when it found the sections.
        if (it->second.art == 1 && !m_pBeme1)
            throw C1Exception("C1ZadiX::GetQuerStabzug, Material 1 fehlt");
        return it->second;
    }
    C1Quer q;
    int i1 = 0;
    Abmessung a;
    a.art = InterpolierterQuer(iStabzug, x, q, i1);
    // Where no section was found, q is still a default C1Quer, and its dimensions are what is
    // kept.
    a.d = q.GetD();
    a.b = q.GetB();
    if (std::isfinite(x))
        m_TiefeStabzug[key] = a;
    return a;
}

// Only iQuerNr 1 gives the depth at x. The numbers 0, 2 and 3 give that of a default section,
// matching GetQuerStabzug, which fills no second or third section.
double C1ZadiX::GetDStabzug(int iStabzug, double x, int iQuerNr) {
    PruefeStabzug(iStabzug, "C1ZadiX::GetQuer, unzul. Parameter iStabzug");
    if (iQuerNr < 0 || iQuerNr > 3)
        throw C1Exception("C1ZadiX::GetQuer, unzul. Parameter iQuerNr");
    const double d = AbmessungStabzug(iStabzug, x).d;
    return iQuerNr == 1 ? d : C1Quer().GetD();
}

// Extent of the section in the given direction: the width for 2, the depth for every other value.
double C1ZadiX::GetHoeheStabzug(int iStabzug, double x, int richtung) {
    PruefeStabzug(iStabzug, "C1ZadiX::GetQuer, unzul. Parameter iStabzug");
    const Abmessung a = AbmessungStabzug(iStabzug, x);
    return richtung == 2 ? a.b : a.d;
}

C1BemessungBeton *C1ZadiX::GetBemessung() const {
    return m_pBetonBeme1;
}
