#include "brix/report/ModellErgebnis.h"

#include "statics/NumericHelpers.h"

#include "brix/model/C1Stab.h"
#include "brix/model/C1ZadiX.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

Schnittkraefte Kraefte(const OrtZustand &z) {
    return {z.My, z.Qz, z.Mz, z.Qy, z.N, z.Mx};
}
Verformung Wege(const OrtVerformung &v) {
    return {v.dx, v.dy, v.dz};
}

} // namespace

ModellErgebnis::ModellErgebnis(C1ZadiX &modell, const C1Stab *stab) : m_pModell(&modell), m_pStab(stab) {
    if (!stab)
        return;
    if (stab->m_bUmgelagert) {
        m_UmlagerungProzent[0] = stab->m_UmlagerungsProzent[0];
        m_UmlagerungProzent[1] = stab->m_UmlagerungsProzent[1];
        m_UmlagerungsHinweise = stab->m_UmlagerungsHinweise;
    }
    for (const C1Stab::bemeNachlaufDef &r : stab->m_arrNachlauf) {
        NachlaufSatz n;
        n.x = r.x;
        n.My = r.My;
        n.Mz = r.Mz;
        n.AsErf = r.AsBiege;
        n.AsT = r.AsT;
        n.AsMont = r.asmin;
        n.AsMin = r.AsMin;
        n.AsGes = r.AsGes;
        n.text = r.Text;
        n.MyGegen = r.MyGegen;
        n.AsUnten = r.TextUnten;
        n.AsOben = r.TextOben;
        n.AsLinks = r.TextLinks;
        n.AsRechts = r.TextRechts;
        n.MzGegen = r.MzGegen;
        n.MUy = r.MyU;
        n.MUz = r.MzU;
        n.MuyMax = r.MuyMax;
        n.MuzMax = r.MuzMax;
        n.MuyMin = r.MuyMin;
        n.MuzMin = r.MuzMin;
        n.MMy = r.MMy;
        n.MMz = r.MMz;
        m_Nachlauf.push_back(n);
    }
}

int ModellErgebnis::AnzahlKnoten() const {
    return m_pModell->m_iKnotMax;
}

bool ModellErgebnis::IsAuflager(int iKnot) const {
    return m_pModell->IsAuflager(iKnot);
}

int ModellErgebnis::AnzahlEinwirkungen() const {
    int n = 0;
    for (int a = 1; a < C1Komb::kEinwirkungen; ++a)
        if (EinwirkungBenutzt(a))
            n = a;
    return n;
}

bool ModellErgebnis::EinwirkungBenutzt(int k) const {
    const Einwirkung *e = m_pModell->m_Komb.GetEinwirkungPtr(k);
    return e && e->use != 0;
}

std::string ModellErgebnis::EinwirkungBeschreibung(int k) const {
    const Einwirkung *e = m_pModell->m_Komb.GetEinwirkungPtr(k);
    return e ? e->desc : std::string();
}

double ModellErgebnis::CalcAuflagerEinw(int iKnot, int code, int komponente, bool max) const {
    if (code != -1 && code != -2 && code != -4)
        return m_pModell->CalcAuflagerEinw(code, max ? "max" : "min", iKnot, 1, 1, komponente, nullptr);
    // The permanent sum (-4) and the extremes (-1, -2) as the sums of the actions' values as the report prints and
    // the exports give them, to 0.01: the rows of a support add up to its extremes to the last digit. Permanent
    // actions always, a variable action with its maximum (-1) or minimum (-2), of an exclusion group the largest
    // (smallest) of its actions; the fire design's action has no reaction of its own.
    C1Komb &komb = m_pModell->m_Komb;
    const auto gerundet = [](double v) { return std::round(v * 100.0) / 100.0; };
    double summe = 0.0;
    std::map<int, double> gruppen;
    for (int a = 1; a < C1Komb::kEinwirkungen; ++a) {
        const Einwirkung *e = komb.GetEinwirkungPtr(a);
        if (!e || !e->use || e->Brandlast)
            continue;
        const bool staendig = e->cArt == 'g' || e->cArt == 'G';
        if (!staendig && code == -4)
            continue;
        const double v = gerundet(
            m_pModell->CalcAuflagerEinw(a, staendig || code == -1 ? "max" : "min", iKnot, 1, 1, komponente, nullptr));
        if (!staendig && e->Ausschlussgruppe != 0 && komb.HatAusschlussgruppen()) {
            const auto [it, neu] = gruppen.emplace(e->Ausschlussgruppe, v);
            if (!neu)
                it->second = code == -1 ? std::max(it->second, v) : std::min(it->second, v);
        } else {
            summe += v;
        }
    }
    for (const auto &[gruppe, v] : gruppen)
        summe += v;
    return gerundet(summe);
}

std::vector<ErgebnisOrt> ModellErgebnis::Orte(int iStabzug) const {
    C1ZadiX &m = *m_pModell;
    const C1ZadiX::Stabzug &zug = m.GetStabzugRec(iStabzug);
    std::vector<ErgebnisOrt> orte;
    for (const Ort *ort = m.GetOrtPtr(iStabzug, "Begin"); ort; ort = m.GetOrtPtr(iStabzug, "Next")) {
        const Ort &o = *ort;
        ErgebnisOrt e;
        e.x = o.x;
        e.AuflMitte = o.AuflMitte;
        e.AuflRand = o.AuflRand;
        e.AuflSchubRand = o.AuflSchubRand;
        e.EinzelLastL = o.EinzelLastL;
        e.EinzelLastR = o.EinzelLastR;
        e.QuerSprungL = o.QuerSprungL;
        e.QuerSprungR = o.QuerSprungR;
        e.MaxFeldM = o.MaxFeldM;
        for (int k = 1; k <= m.m_nEinzel && !e.EinzelLast; ++k)
            e.EinzelLast = round_to_int(m.GetEinzelRec(k).x * 10000.0) == round_to_int(o.x * 10000.0);
        e.ZustandEMax = Kraefte(o.Erg.ZustandEMax);
        e.ZustandEMin = Kraefte(o.Erg.ZustandEMin);
        e.VerformungMax = Wege(o.Erg.VerformungMax);
        e.VerformungMin = Wege(o.Erg.VerformungMin);
        const OrtBewehrung &b = o.Erg.Bewe;
        // Links designed without a state named for them (the governing state of the support zone's links is left
        // unnamed): the row shows the point's own shear, the force table's value.
        const bool ohneZustand = b.SchnittgrSchubZ.KombNr == 0 && b.aswz > 0.0;
        const double qz =
            ohneZustand ? EnvelopeExtreme(o.Erg.ZustandEMax.Qz, o.Erg.ZustandEMin.Qz) : b.SchnittgrSchubZ.Qz;
        // The torque of the states the links in z and in y are designed for, the larger: the row's torsion steel
        // serves both, and the beam turned about its axis prints the same.
        const double mx = std::fabs(b.SchnittgrSchubZ.Mx) > std::fabs(b.SchnittgrSchubY.Mx) ? b.SchnittgrSchubZ.Mx
                                                                                            : b.SchnittgrSchubY.Mx;
        e.Bewe = {b.SchnittgrBiege.My,
                  b.SchnittgrBiege.Mz,
                  qz,
                  b.SchnittgrSchubY.Qy,
                  mx,
                  b.VRdmaxZ,
                  b.VRdmaxY,
                  b.Versatz,
                  b.smaxl,
                  b.aswz,
                  b.aswy,
                  b.AsT,
                  b.AsGes,
                  b.Asu,
                  b.Aso,
                  b.SchubT13,
                  b.SchubAusnutzung,
                  b.SchnittgrTorsion.Mx,
                  b.VersatzZ,
                  b.VersatzY,
                  b.HebelarmZ,
                  b.HebelarmY};
        e.Fussnote = o.Erg.Span1.Fussnote;
        e.iMeldBiege = b.iMeldBiege;
        e.iMeldSchub = b.iMeldSchub;
        e.sMeldBiege = b.sMeldBiege;
        e.sMeldSchub = b.sMeldSchub;
        int iStab = 0;
        double xl = 0.0;
        e.aufStab = m.Stabzug2Stab(iStabzug, o.x, iStab, xl) != 0;
        if (e.aufStab && m_pStab) {
            m_pStab->GetFeldNrUndX(iStab, xl, e.feld, e.xFeld);
        } else if (e.aufStab) {
            // A span may consist of several members: x is measured from the start of its first one.
            e.feld = m.GetFeldVonStab(iStab);
            double anfang = zug.xa.at(static_cast<size_t>(iStab));
            for (int i = 0; i <= m.m_iStabMax; ++i)
                if (zug.imStab.at(static_cast<size_t>(i)) && m.GetFeldVonStab(i) == e.feld)
                    anfang = std::min(anfang, zug.xa.at(static_cast<size_t>(i)));
            e.xFeld = o.x - anfang;
        }
        orte.push_back(e);
    }
    return orte;
}

double ModellErgebnis::KnotenX(int iKnot) const {
    return m_pModell->GetKnotRec(iKnot).x;
}

double ModellErgebnis::QuerschnittBreite(double x) const {
    C1Quer q;
    return m_pModell->GetQuer(q, 1, x, 1).GetB();
}

std::string ModellErgebnis::QuerschnittName(double x) const {
    C1Quer q;
    return m_pModell->GetQuer(q, 1, x, 1).Name;
}

double ModellErgebnis::AuflagerDesign(int iKnot, int zustand, int komponente) const {
    int komb = 0;
    std::string state;
    return m_pModell->CalcXZ(zustand, 1, "KNOT", iKnot, 0.0, komponente, 1, 1, &komb, &state);
}
