#include "brix/design/DesignStep.h"

#include "brix/design/C1BemessungBeton.h"
#include "statics/NumericHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <optional>

namespace {

// Set 0 is the basic situation (ZustandT, library situation 1, iSituation 0), set 1 the accidental (ZustandA, 2, 1).
constexpr int kSituation[2] = {1, 2};

// Index of the governing set: the accidental one only when its value is larger.
int Massgebend(double basis, double aussergewoehnlich) {
    return aussergewoehnlich > basis ? 1 : 0;
}

// The bending results of one design; a design without bending reads the empty ones.
struct Biegungen {
    PolygonResult masque[2];
    BendingResult y[2], z[2];
};
const Biegungen kKeineBiegung{};

// Keeps a status and its message in the design block when the status is above 0.
void Meldung(int status, const std::string &text, int &iMeld, std::string &sMeld) {
    if (status > 0) {
        iMeld = status;
        sMeld = text;
    }
}

} // namespace

int DesignStep::BemessQuer(int iStabzug, OrtErgebnis &erg, int iPar, int iAuflagerTyp, int iKomb,
                           const std::string &kombStr, const Anteile &aN, const Anteile &aQy, const Anteile &aQz,
                           const Anteile &aMx, const Anteile &aMy, const Anteile &aMz, double, double, double, double,
                           double, int &status) {
    status = 0;
    // The routines read the section's design type and name only (they fetch the section themselves). The point's
    // design asks this for every state: where the model keeps the section it is read in place, since a section
    // record is large.
    std::array<int, 3> nr{0, 0, 0};
    std::array<const C1Quer *, 3> teile{};
    std::optional<std::array<C1Quer, 3>> quer;
    int anzahl = 0;
    uint64_t stand = 0;
    if (const C1Quer *gemerkt = m_model.GemerkterQuer(iStabzug, erg.x, nr[0], stand)) {
        anzahl = 1;
        teile[0] = gemerkt;
    } else {
        std::array<C1Quer, 3> &q = quer.emplace();
        anzahl = m_model.GetQuerStabzug(iStabzug, erg.x, q[0], q[1], q[2], nr[0], nr[1], nr[2]);
        teile = {&q[0], &q[1], &q[2]};
    }
    const std::array<OrtNachweis *, 3> span{&erg.Span1, &erg.Span2, &erg.Span3};

    int ergebnis = 0;
    for (int p = 1; p <= std::min(anzahl, 3); ++p) {
        const size_t i = static_cast<size_t>(p - 1);
        if (!m_model.IsTeilSchnittgr(p) || nr[i] == 0)
            continue;
        // Taken before the routine runs: it calls the model, which may set the section it keeps anew.
        const C1Quer *q = teile[i];
        const int bemetyp = q->Bemetyp;
        std::string name = q->Name;

        int s = 0;
        switch (bemetyp) {
        case 1:
            ergebnis = BemessungEC2(iStabzug, erg, iPar, iAuflagerTyp, iKomb, kombStr, q, p, q->iMate, nr[i], aN[i],
                                    aQy[i], aQz[i], aMx[i], aMy[i], aMz[i], s);
            break;
        case 7:
            ergebnis = BemessungDIN1045_1(iStabzug, erg, iPar, iAuflagerTyp, iKomb, kombStr, q, p, q->iMate, nr[i],
                                          aN[i], aQy[i], aQz[i], aMx[i], aMy[i], aMz[i], s);
            break;
        case 21:
            ergebnis = BemessungSCBeton(iStabzug, erg, iPar, iAuflagerTyp, iKomb, kombStr, q, p, q->iMate, nr[i], aN[i],
                                        aQy[i], aQz[i], aMx[i], aMy[i], aMz[i], s);
            break;
        default: // no design of its own for other design types
            break;
        }
        span[i]->Name = std::move(name);
        span[i]->QuerNr = nr[i];

        // A routine's wish to keep its results counts only when its part governs.
        if (s >= 1) {
            const double As = erg.Bewe.AsGes;
            bool massgebend = false;
            if (p == 1)
                massgebend = As > 0.01 || erg.Span1.Ausn > max_of(erg.Span2.Ausn, erg.Span3.Ausn, As);
            else if (p == 2)
                massgebend = erg.Span2.Ausn > max_of(erg.Span1.Ausn, erg.Span3.Ausn, As);
            else
                massgebend = erg.Span3.Ausn > max_of(erg.Span1.Ausn, erg.Span2.Ausn, As);
            if (massgebend)
                status = std::max(status, s);
        }
    }
    return ergebnis;
}

int DesignStep::BemessungEC2(int iStabzug, OrtErgebnis &erg, int, int, int iKomb, const std::string &kombStr,
                             const C1Quer *, int, int, int, double, double, double, double, double, double,
                             int &status) {
    return Bemessung(1, true, iStabzug, erg, iKomb, kombStr, status);
}

int DesignStep::BemessungDIN1045_1(int iStabzug, OrtErgebnis &erg, int, int, int iKomb, const std::string &kombStr,
                                   const C1Quer *, int, int, int, double, double, double, double, double, double,
                                   int &status) {
    return Bemessung(7, true, iStabzug, erg, iKomb, kombStr, status);
}

int DesignStep::BemessungSCBeton(int iStabzug, OrtErgebnis &erg, int, int, int iKomb, const std::string &kombStr,
                                 const C1Quer *, int, int, int, double, double, double, double, double, double,
                                 int &status) {
    return Bemessung(21, true, iStabzug, erg, iKomb, kombStr, status);
}

bool DesignStep::AndereStelle(double x, double xL, double xR, double &xs) {
    // At or beyond both sections (a short member) the one at the end counts.
    if (x >= xR - 0.001)
        xs = xR;
    else if (x <= xL + 0.001)
        xs = xL;
    else
        return false;
    return true;
}

double DesignStep::NaheLasten(int iStabzug, double x, bool auflager, double xL, double xR, int iKomb,
                              const std::string &kombStr, int richtung, double anders) {
    DesignPointModel::NaheLast nahe[DesignPointModel::kMaxNaheLasten];
    const int n = m_model.NaheEinzellasten(iStabzug, x, iKomb, kombStr, richtung, nahe);
    const C1BemessungBeton *bem = m_model.GetBemessung();
    if (n <= 0 || bem == nullptr)
        return anders;
    // zu: what the loads between the face and the governing section add on their support side (the section's shear
    // leaves them out); ab: the part (1 − β) of the share of every load of the zone, or beyond the point outside it.
    double zu = 0.0, ab = 0.0;
    bool jenseits = false;
    for (int i = 0; i < n; ++i) {
        const DesignPointModel::NaheLast &l = nahe[i];
        const bool imBereich = auflager && (l.seite > 0 ? x <= xL + 0.001 : x >= xR - 0.001);
        const bool dahinter = !imBereich && (l.seite > 0 ? l.x > x : l.x < x);
        if (!imBereich && !dahinter)
            continue;
        jenseits = jenseits || dahinter;
        if (imBereich && (l.seite > 0 ? l.x < xL : l.x > xR))
            zu += l.seite * l.P;
        ab += l.seite * (1.0 - bem->NaheLastBeiwert(l.av, l.d)) * l.anteil * l.P;
    }
    if (auflager)
        return anders + zu - ab;
    // Outside the zone the links take the point's own shear less the reduction, the strut the shear at the point.
    return jenseits ? m_model.CalcXKombStabzug(iStabzug, x, iKomb, kombStr, richtung) - ab : anders;
}

double DesignStep::SchubAndererStelle(int iStabzug, double x, bool auflager, double xL, double xR, int iKomb,
                                      const std::string &kombStr, int richtung) {
    double v = 0.0, xs = 0.0;
    if (!auflager)
        v = m_model.CalcXKombAuflagerbereich(iStabzug, x, iKomb, kombStr, richtung);
    else if (AndereStelle(x, xL, xR, xs))
        v = m_model.CalcXKombStabzug(iStabzug, xs, iKomb, kombStr, richtung);
    return NaheLasten(iStabzug, x, auflager, xL, xR, iKomb, kombStr, richtung, v);
}

DesignStep::Auflagerbereiche DesignStep::Bereiche(DesignPointModel &model, int iStabzug, double x, bool z, bool y) {
    Auflagerbereiche b;
    const bool gefragt[2] = {z, y};
    for (size_t r = 0; r < 2; ++r)
        b.drin[r] = gefragt[r] && model.IsXImAuflagerbereich(iStabzug, x, b.xL[r], b.xR[r], static_cast<int>(r) + 1);
    return b;
}

void DesignStep::SchubAndererStelleZY(int iStabzug, double x, const Auflagerbereiche &b, int iKomb,
                                      const std::string &kombStr, bool z, bool y, double (&anders)[2]) {
    anders[0] = anders[1] = 0.0;
    double xs[2] = {0.0, 0.0};
    if (z && y && b.drin[0] && b.drin[1]) {
        const bool an[2] = {AndereStelle(x, b.xL[0], b.xR[0], xs[0]), AndereStelle(x, b.xL[1], b.xR[1], xs[1])};
        if (an[0] && an[1] && std::memcmp(&xs[0], &xs[1], sizeof xs[0]) == 0) {
            m_model.CalcXKombStabzugZY(iStabzug, xs[0], iKomb, kombStr, anders[0], anders[1]);
        } else {
            for (size_t r = 0; r < 2; ++r)
                if (an[r])
                    anders[r] = m_model.CalcXKombStabzug(iStabzug, xs[r], iKomb, kombStr, static_cast<int>(r) + 1);
        }
        for (size_t r = 0; r < 2; ++r)
            anders[r] =
                NaheLasten(iStabzug, x, true, b.xL[r], b.xR[r], iKomb, kombStr, static_cast<int>(r) + 1, anders[r]);
        return;
    }
    if (z)
        anders[0] = SchubAndererStelle(iStabzug, x, b.drin[0], b.xL[0], b.xR[0], iKomb, kombStr, 1);
    if (y)
        anders[1] = SchubAndererStelle(iStabzug, x, b.drin[1], b.xL[1], b.xR[1], iKomb, kombStr, 2);
}

int DesignStep::Bemessung(int bemetyp, bool freierQuerschnitt, int iStabzug, OrtErgebnis &erg, int iKomb,
                          const std::string &kombStr, int &status) {
    status = 0;
    C1BemessungBeton *bem = m_model.GetBemessung();
    if (m_model.GetSystemBemetyp() != bemetyp || bem == nullptr)
        return 0;

    // The section at the point; without one nothing is designed. The states of one point share the section the
    // model keeps there: it is read in place and made the design object's own only when it changed.
    int i1 = 0;
    uint64_t stand = 0;
    if (const C1Quer *gemerkt = m_model.GemerkterQuer(iStabzug, erg.x, i1, stand)) {
        if (i1 == 0)
            return 0;
        bem->UpdateQuer(*gemerkt, stand);
    } else {
        C1Quer q1, q2;
        int i2 = 0;
        if (m_model.GetQuerStabzugX(iStabzug, erg.x, q1, q2, i1, i2) == 0 || i1 == 0)
            return 0;
        bem->UpdateQuer(q1);
    }
    const int modus = freierQuerschnitt ? bem->GetBiegeModus() : 0;

    OrtBewehrung &b = erg.Bewe;
    const OrtZustand *zustand[2] = {&erg.ZustandT, &erg.ZustandA};
    // Made in place for a design with bending only: neither the heap nor a cleared frame for the shear alone.
    struct Platz {
        alignas(Biegungen) unsigned char roh[sizeof(Biegungen)];
        Biegungen *b = nullptr;
        ~Platz() {
            if (b)
                b->~Biegungen();
        }
    } platz;
    if (erg.bBiegung)
        platz.b = ::new (static_cast<void *>(platz.roh)) Biegungen();
    Biegungen *const biegungen = platz.b;
    const Biegungen &gelesen = biegungen ? *biegungen : kKeineBiegung;
    bool problem = false; // a result of this call reports a problem

    // Free polygon: biaxial bending with axial force in one design.
    if (modus == 1 && erg.bBiegung) {
        PolygonResult(&masque)[2] = biegungen->masque;
        for (int k = 0; k < 2; ++k) {
            PolygonAction a;
            a.N = zustand[k]->N;
            a.My = zustand[k]->My;
            a.Mz = zustand[k]->Mz;
            a.situation = kSituation[k];
            a.limit = 9.0;
            bem->CalcMasque(a, masque[k], false);
        }
        const int g = Massgebend(masque[0].As, masque[1].As);
        const PolygonResult &r = masque[g];
        if (r.As > b.AsGes)
            status = 1;
        b.iSituation = g;
        b.AsGes = b.AsBiegeY = b.AsBiegeZ = r.As;
        b.Asu = b.Aso = b.Asl = b.Asr = 0.5 * r.As;
        b.SchnittgrBiege = *zustand[g];
        Meldung(r.status, r.message, b.iMeldBiege, b.sMeldBiege);
        problem = problem || r.status != 0;
    }

    // Bending about one axis for both sets; the set with the larger total governs.
    auto biegung = [&](BendingResult(&ergebnis)[2], int achse) {
        for (int k = 0; k < 2; ++k) {
            BendingAction a;
            a.N = zustand[k]->N;
            a.M = achse == 1 ? zustand[k]->My : zustand[k]->Mz;
            a.situation = kSituation[k];
            a.axis = achse;
            bem->CalcBiege(a, ergebnis[k], true);
        }
        return Massgebend(ergebnis[0].As, ergebnis[1].As);
    };

    if (modus == 0 && erg.bBiegung) {
        const int g = biegung(biegungen->y, 1);
        const BendingResult &r = biegungen->y[g];
        if (r.As1 > b.Asu || r.As2 > b.Aso)
            status = 1;
        b.iSituation = g;
        b.AsBiegeY = r.As;
        b.Asu = r.As1;
        b.Aso = r.As2;
        b.MAsu = r.As1 > 0.0 ? zustand[g]->My : 0.0;
        b.MAso = r.As2 > 0.0 ? zustand[g]->My : 0.0;
        b.SchnittgrBiege = *zustand[g];
        Meldung(r.status, r.message, b.iMeldBiege, b.sMeldBiege);
        problem = problem || r.status != 0;
    }

    // Support zone: inside it the shear force is taken at the governing design section near the member end. The
    // caller may have asked for this state already.
    const SchubUmfeld *u = m_Umfeld;
    const bool gegeben = u != nullptr && u->iStabzug == iStabzug && u->iKomb == iKomb && u->kombStr == &kombStr &&
                         std::memcmp(&u->x, &erg.x, sizeof erg.x) == 0;
    // Each direction has its own zone, d of its own bars from the face.
    const Auflagerbereiche bereich =
        gegeben ? u->bereich : Bereiche(m_model, iStabzug, erg.x, erg.bSchubZ != 0, erg.bSchubY != 0);
    // Shear in one direction, for both sets or only set `nur`: angle and torsion wall per set (0: the design's own).
    // The shear force of the combination at the governing section or at the support, per direction, asked once.
    double anders[3] = {};
    bool abgefragt[3] = {};
    for (size_t r = 1; gegeben && r <= 2; ++r) {
        abgefragt[r] = u->gefragt[r - 1];
        anders[r] = u->anders[r - 1];
    }
    // The results stay the design object's, one place per direction and set. Every action sets the same fields;
    // the others stay 0.
    const double parameter = m_model.GetSchubParameter();
    ShearAction a;
    auto schub = [&](const ShearResult *(&ergebnis)[2], int richtung, const BendingResult(&biege)[2],
                     const double(&theta)[2], const double(&tef)[2], int nur) {
        const size_t r = richtung == 1 ? 1 : 2;
        const bool auflager = bereich.drin[r - 1];
        if (!abgefragt[r]) {
            anders[r] = SchubAndererStelle(iStabzug, erg.x, auflager, bereich.xL[r - 1], bereich.xR[r - 1], iKomb,
                                           kombStr, richtung);
            abgefragt[r] = true;
        }
        for (int k = 0; k < 2; ++k) {
            if (nur >= 0 && k != nur)
                continue;
            const OrtZustand &z = *zustand[k];
            // In the support zone the links carry the shear at the governing section and the strut the row's own
            // shear, at least that one: the row's utilisation belongs to the shear it prints.
            const double eigene = richtung == 1 ? z.Qz : z.Qy;
            // A set without a state of its own (no accidental combination) takes no shear of another place: the
            // combination asked there is not its own.
            const bool ohneZustand =
                z.KombNr == 0 && z.Qz == 0.0 && z.Qy == 0.0 && z.Mx == 0.0 && z.N == 0.0 && z.My == 0.0 && z.Mz == 0.0;
            const double andere = ohneZustand ? 0.0 : anders[r];
            a.s0 = auflager ? andere : eigene;
            a.s1 = auflager ? eigene : andere;
            a.s3 = z.Mx;
            a.s5 = z.N;
            a.s6 = richtung == 1 ? z.My : z.Mz;
            a.situation = kSituation[k];
            a.axis = richtung;
            a.s17 = theta[k] != 0.0 ? theta[k] : parameter;
            a.tef = tef[k];
            bem->GetSchubInputFromBiegung(biege[k], gelesen.masque[k], a);
            ergebnis[k] = &bem->SchubErgebnis(a);
        }
    };

    // Under torsion shear in z and in y are one truss: one box and one strut angle for links, longitudinal torsion
    // steel and TRd,max (EN 1992-1-1, 6.3.2 (2), (3); DIN 1045-1, 10.4.2). The box holds the bars of every face: of
    // the walls the two designs choose the thicker serves both, whichever axis is called z; each chooses its angle,
    // and the truss takes the steeper one, which both walls admit.
    const bool torsion = std::fabs(erg.ZustandT.Mx) > 0.01 || std::fabs(erg.ZustandA.Mx) > 0.01;
    const bool einFachwerk = torsion && erg.bSchubZ && erg.bSchubY;
    double theta[2] = {0.0, 0.0}, tef[2] = {0.0, 0.0};
    const ShearResult *srZ[2] = {}, *srY[2] = {};
    int gBiegeZ = 0;
    if (erg.bSchubZ)
        schub(srZ, 1, gelesen.y, theta, tef, -1);
    if (modus == 0 && erg.bBiegung)
        gBiegeZ = biegung(biegungen->z, 2);
    if (erg.bSchubY) {
        schub(srY, 2, gelesen.z, theta, tef, -1);
        // Per set the larger of the two designs' values (of those that count), and each design again that chose
        // another.
        const auto teilen = [&](double ShearResult::*wert, double(&geteilt)[2], bool zGilt, bool yGilt) {
            for (int k = 0; k < 2; ++k) {
                const double z = srZ[k]->*wert, y = srY[k]->*wert;
                geteilt[k] = zGilt && yGilt ? std::max(z, y) : zGilt ? z : y;
                if (z != geteilt[k])
                    schub(srZ, 1, gelesen.y, theta, tef, k);
                if (y != geteilt[k])
                    schub(srY, 2, gelesen.z, theta, tef, k);
            }
        };
        // A direction whose bars have no distance from its faces (a design about one axis may leave them 0) has no
        // wall of its own: the other's serves.
        const C1Quer &q = bem->m_Quer;
        const bool wandZ = q.d1 > 0.0 || q.d2 > 0.0, wandY = q.dl > 0.0 || q.dr > 0.0;
        if (einFachwerk)
            teilen(&ShearResult::tef, tef, wandZ || !wandY, wandY || !wandZ);
        if (einFachwerk && parameter == 0.0)
            teilen(&ShearResult::theta, theta, true, true);
    }

    b.Druckstrebenwinkel = b.DruckstrebenwinkelFlach = 0.0;

    if (erg.bSchubZ) {
        const int g = Massgebend(srZ[0]->t3, srZ[1]->t3);
        const ShearResult &r = *srZ[g];
        b.iSituation = g;
        b.aswz = std::max(r.t3, r.t4);
        b.AsT = r.t5;
        b.smaxl = r.t7;
        b.SchubT8 = r.t8;
        b.Versatz = r.t9;
        b.VersatzZ = r.t9;
        b.HebelarmZ = r.z;
        b.SchubT0Z = r.t0;
        b.VRdmaxZ = r.t1;
        b.SchubT14Z = r.t14;
        b.SchnittgrSchubZ = *zustand[g];
        b.Druckstrebenwinkel = std::max(srZ[0]->theta, srZ[1]->theta);
        b.DruckstrebenwinkelFlach = std::min(srZ[0]->theta, srZ[1]->theta);
        Meldung(r.status, r.message, b.iMeldSchub, b.sMeldSchub);
        problem = problem || r.status >= 2; // 1 is the success code of the shear design
    }

    if (modus == 0 && erg.bBiegung) {
        const BendingResult &r = biegungen->z[gBiegeZ];
        if (r.As1 > b.Asl || r.As2 > b.Asr)
            status = 1;
        b.Asr = r.As2;
        b.AsBiegeZ = r.As;
        b.Asl = r.As1;
        b.MAsl = r.As1 > 0.0 ? zustand[gBiegeZ]->Mz : 0.0;
        b.MAsr = r.As2 > 0.0 ? zustand[gBiegeZ]->Mz : 0.0;
        b.AsGes = b.AsBiegeY + r.As;
        // A bending about z that needs no reinforcement does not name the governing forces: the set that
        // governed the bending about y stays.
        if (r.As > 0.0) {
            b.iSituation = gBiegeZ;
            b.SchnittgrBiege = *zustand[gBiegeZ];
        }
        Meldung(r.status, r.message, b.iMeldBiege, b.sMeldBiege);
        problem = problem || r.status != 0;
    }

    if (erg.bSchubY) {
        const int g = Massgebend(srY[0]->t3, srY[1]->t3);
        const ShearResult &r = *srY[g];
        b.iSituation = g;
        b.aswy = std::max(r.t3, r.t4);
        // The torsion steel of the box and the angle both designs share: the design in z gives it.
        if (!erg.bSchubZ)
            b.AsT = r.t5;
        b.smaxl = min_positiv(r.t7, b.smaxl);
        b.SchubT8 = min_positiv(r.t8, b.SchubT8);
        b.Versatz = std::max(b.Versatz, r.t9);
        b.VersatzY = r.t9;
        b.HebelarmY = r.z;
        b.SchubT0Y = r.t0;
        b.VRdmaxY = r.t1;
        b.SchubT14Y = r.t14;
        b.SchnittgrSchubY = *zustand[g];
        b.Druckstrebenwinkel = std::max({b.Druckstrebenwinkel, srY[0]->theta, srY[1]->theta});
        b.DruckstrebenwinkelFlach =
            std::min({erg.bSchubZ ? b.DruckstrebenwinkelFlach : srY[0]->theta, srY[0]->theta, srY[1]->theta});
        Meldung(r.status, r.message, b.iMeldSchub, b.sMeldSchub);
        problem = problem || r.status >= 2;
    }

    // The strut check of the point is that of one set, the larger utilisation of its two directions (y on a tie):
    // TRd,max, the utilisation and the force set belong together.
    for (int k = 0; k < 2 && (erg.bSchubZ || erg.bSchubY); ++k) {
        const ShearResult &r = !erg.bSchubZ || (erg.bSchubY && srY[k]->t15 >= srZ[k]->t15) ? *srY[k] : *srZ[k];
        if (k == 0 || r.t15 > b.SchubAusnutzung) {
            b.SchubAusnutzung = r.t15;
            b.SchubT13 = r.t13;
            b.SchnittgrTorsion = *zustand[k];
        }
    }

    // Only a problem of this combination keeps its results; a message an earlier combination left does not.
    if (problem)
        status = 1;
    return 0;
}
