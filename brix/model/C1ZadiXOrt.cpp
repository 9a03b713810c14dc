// Design locations of the chains: one ordered map per chain keyed by round(x·10000), merged by key, walked in
// ascending x with one cursor per chain of this model; and the developer's dump of the model.
#include "brix/model/C1ZadiX.h"

#include "brix/base/DokLesen.h"
#include "statics/C1Exception.h"
#include "statics/NumericHelpers.h"

#include <cctype>
#include <cstdio>
#include <string>

// Stores a location in the chain's map or merges it into the one already there. Returns 0 and
// stores nothing when x lies outside 0..TL, both ends included; otherwise 1.
int C1ZadiX::SetOrt(int iStabzug, Ort &rec) {
    PruefeStabzug(iStabzug, "C1ZadiX::SetOrt, unzul. Parameter iStabzug");
    if (rec.x < 0.0 || rec.x > m_Stabzug[static_cast<size_t>(iStabzug)].TL)
        return 0;
    auto &orte = m_Orte[static_cast<size_t>(iStabzug)];
    // The rounded key makes nearby points one location: 2.5 and 2.50004 both give 25000, while
    // 2.5001 gives 25001.
    const int key = round_to_int(rec.x * 10000.0);
    const auto it = orte.find(key);
    if (it == orte.end()) {
        orte.emplace(key, rec);
        return 1;
    }
    const Ort &alt = it->second;
    // Only the flags are united, so a support mark survives a later load mark at the same x.
    // Everything else, including the results in Erg, comes from the new record. The union is
    // written into rec itself, so the caller's record changes too.
    rec.AuflMitte = rec.AuflMitte || alt.AuflMitte;
    rec.AuflRand = rec.AuflRand || alt.AuflRand;
    rec.AuflSchubRand = rec.AuflSchubRand || alt.AuflSchubRand;
    rec.EinzelLastL = rec.EinzelLastL || alt.EinzelLastL;
    rec.EinzelLastR = rec.EinzelLastR || alt.EinzelLastR;
    rec.QuerSprungL = rec.QuerSprungL || alt.QuerSprungL;
    rec.QuerSprungR = rec.QuerSprungR || alt.QuerSprungR;
    rec.MaxFeldM = rec.MaxFeldM || alt.MaxFeldM;
    rec.Erg.Stabzug = iStabzug;
    it->second = rec;
    return 1;
}

// Common path of the SetOrt... marks: builds a fresh Ort with at most one flag set and leaves the
// merging to SetOrt. Marking an existing location therefore keeps its flags but resets its other
// fields to those of a fresh Ort.
int C1ZadiX::SetOrtFlag(int iStabzug, double x, int iFeld, bool Ort::*flag) {
    // Member numbers below 1 mean that the caller does not know the member; it is then looked up
    // from x.
    if (iFeld < 1) {
        double xl = 0.0;
        Stabzug2Stab(iStabzug, x, iFeld, xl);
    }
    Ort o;
    o.x = x;
    o.iFeld = iFeld;
    if (flag)
        o.*flag = true;
    return SetOrt(iStabzug, o);
}

int C1ZadiX::SetOrtAuflMitte(int iStabzug, double x, int iFeld) {
    return SetOrtFlag(iStabzug, x, iFeld, &Ort::AuflMitte);
}
int C1ZadiX::SetOrtAuflRand(int iStabzug, double x, int iFeld) {
    return SetOrtFlag(iStabzug, x, iFeld, &Ort::AuflRand);
}
int C1ZadiX::SetOrtAuflSchubRand(int iStabzug, double x, int iFeld) {
    return SetOrtFlag(iStabzug, x, iFeld, &Ort::AuflSchubRand);
}
int C1ZadiX::SetOrtEinzelLastL(int iStabzug, double x, int iFeld) {
    return SetOrtFlag(iStabzug, x, iFeld, &Ort::EinzelLastL);
}
int C1ZadiX::SetOrtEinzelLastR(int iStabzug, double x, int iFeld) {
    return SetOrtFlag(iStabzug, x, iFeld, &Ort::EinzelLastR);
}
int C1ZadiX::SetOrtMaxFeldM(int iStabzug, double x, int iFeld) {
    return SetOrtFlag(iStabzug, x, iFeld, &Ort::MaxFeldM);
}
// Registers a bare location: the null flag adds the point without marking it.
int C1ZadiX::SetOrtX(int iStabzug, double x, int iFeld) {
    return SetOrtFlag(iStabzug, x, iFeld, nullptr);
}

int C1ZadiX::GetAnzOrt(int iStabzug) {
    PruefeStabzug(iStabzug, "C1ZadiX::GetAnzOrt, unzul. Parameter iStabzug");
    return static_cast<int>(m_Orte[static_cast<size_t>(iStabzug)].size());
}

// Copying form of the walk: it moves the same cursor as GetOrtPtr, and out keeps its old content
// when 0 is returned.
int C1ZadiX::GetOrt(int iStabzug, const std::string &mode, Ort &out) {
    const Ort *o = GetOrtPtr(iStabzug, mode);
    if (!o)
        return 0;
    out = *o;
    return 1;
}

// One step of the walk through a chain. With keys 0, 25000 and 50000 and the cursor at 25000,
// "Next" yields 50000 and "Prev" yields 0. An unknown mode, or a step without a set cursor, yields
// null. The chain has a single cursor, so two interleaved walks over it disturb each other.
const Ort *C1ZadiX::GetOrtPtr(int iStabzug, const std::string &mode) {
    PruefeStabzug(iStabzug, "C1ZadiX::GetOrt, unzul. Parameter iStabzug");
    const auto &orte = m_Orte[static_cast<size_t>(iStabzug)];
    OrtCursor &cursor = m_OrtCursor[static_cast<size_t>(iStabzug)];
    std::map<int, Ort>::const_iterator it = orte.end();
    if (brix::GleichOhneFall(mode, "Begin")) {
        it = orte.begin();
    } else if (brix::GleichOhneFall(mode, "End")) {
        // "End" means the last location, not the position behind it; stepping back from the end of
        // an empty map would be undefined.
        if (!orte.empty())
            it = std::prev(orte.end());
    } else if (brix::GleichOhneFall(mode, "Next")) {
        // The cursor holds the key, found again through the map's bounds, so it survives insertions.
        if (cursor.gesetzt)
            it = orte.upper_bound(cursor.key);
    } else if (brix::GleichOhneFall(mode, "Prev")) {
        // The lower bound is the first key not below the cursor, so the element before it is the
        // nearest smaller key. At the first location there is none, and the result is null.
        if (cursor.gesetzt) {
            const auto lb = orte.lower_bound(cursor.key);
            if (lb != orte.begin())
                it = std::prev(lb);
        }
    }
    // A failed step leaves the cursor where it was: after "Next" has run out, "Prev" gives the
    // last location but one.
    if (it == orte.end())
        return nullptr;
    cursor.key = it->first;
    cursor.gesetzt = true;
    return &it->second;
}

// Looks for a location at x and then outward in both directions, the smaller x first at each
// distance. It leaves the cursor alone, and out is written only on a hit.
int C1ZadiX::FindOrt(int iStabzug, double x, double dTol, Ort &out) {
    PruefeStabzug(iStabzug, "C1ZadiX::GetOrt, unzul. Parameter iStabzug");
    const auto &orte = m_Orte[static_cast<size_t>(iStabzug)];
    const auto finde = [&](double xs) {
        const auto it = orte.find(round_to_int(xs * 10000.0));
        if (it == orte.end())
            return false;
        out = it->second;
        return true;
    };
    if (finde(x))
        return 1;
    // The search advances by a thousandth of dTol: a tolerance of 0.01 gives steps of 0.00001,
    // about ten for each key. With 1001 steps it reaches just past dTol.
    const double step = dTol * 0.001;
    for (int i = 1; i <= 1001; ++i)
        if (finde(x - i * step) || finde(x + i * step))
            return 1;
    return 0;
}

// Gives write access to the stored location whose key matches x, without a tolerance and without
// moving the cursor. The map key is not renewed through this pointer, so x in the record must keep
// matching it.
Ort *C1ZadiX::GetOrtPtr(int iStabzug, double x) {
    PruefeStabzug(iStabzug, "C1ZadiX::GetOrt, unzul. Parameter iStabzug");
    auto &orte = m_Orte[static_cast<size_t>(iStabzug)];
    const auto it = orte.find(round_to_int(x * 10000.0));
    return it == orte.end() ? nullptr : &it->second;
}

namespace {

// First 20 characters of a text, for the bounded "%20s" fields.
std::string erste20(const std::string &s) {
    // A width of 20 in printf only pads and never cuts; cutting here and padding there keeps the
    // column at 20.
    return s.substr(0, 20);
}

void dumpZustand(std::FILE *f, const char *titel, const OrtZustand &z) {
    // The temporary string from erste20 lives until the call has ended, so its c_str() stays valid
    // while printing.
    std::fprintf(f,
                 "%s:  N =%10.2lf  Qy =%10.2lf  Qz=%10.2lf  Mx =%10.2lf  My=%10.2lf  Mz=%10.2lf  KombNr=%3d   "
                 "KombStr=%20s   bBrand=%d \n",
                 titel, z.N, z.Qy, z.Qz, z.Mx, z.My, z.Mz, z.KombNr, erste20(z.KombStr).c_str(), z.bBrand ? 1 : 0);
}

void dumpNachweis(std::FILE *f, const char *titel, const OrtNachweis &n) {
    std::fprintf(f,
                 "%s: kMod=%4.2lf  Gx  =%7.2lf  Tau =%7.2lf   Gv  =%7.2lf   Ausn =%5.2lf  AusnGx=%5.2lf  "
                 "AusnTau=%5.2lf  AusnGv=%5.2lf  AusnStabi=%5.2f  AusnF=%5.2f  infolgeA=%d  QuerNr=%2d  Name=%20s,  "
                 "My=%8.2lf  Mz=%8.2lf  N=%8.2lf  Qz=%8.2lf  Qy=%8.2lf \n",
                 titel, n.kMod, n.Gx, n.Tau, n.Gv, n.Ausn, n.AusnGx, n.AusnTau, n.AusnGv, n.AusnStabi, n.AusnF,
                 n.infolgeA, n.QuerNr, erste20(n.Name).c_str(), n.Zustand.My, n.Zustand.Mz, n.Zustand.N, n.Zustand.Qz,
                 n.Zustand.Qy);
    // The second line appears only when at least one of its four values exceeds 0.0001.
    if (n.VerH > 0.0001 || n.AngRand > 0.0001 || n.First_Gl > 0.0001 || n.First_Gt > 0.0001)
        std::fprintf(f, "BSH_Ausn: VerH=%5.3lf, AngRand=%5.3lf, First_Gl=%5.3lf, First_Gt=%5.3lf \n", n.VerH, n.AngRand,
                     n.First_Gl, n.First_Gt);
}

void dumpVerformung(std::FILE *f, const char *titel, const OrtVerformung &v) {
    std::fprintf(f, "%s [m]:  dx =%10.6lf  dy =%10.6lf  dz=%10.6lf  Ausn=%5.2lf \n", titel, v.dx, v.dy, v.dz, v.Ausn);
}

} // namespace

void C1ZadiX::DumpOrtErgebnis(std::FILE *f, const OrtErgebnis &e, const std::string &titel) {
    std::fprintf(f, "----------------------------------------------------------------------------------- \n");
    if (!titel.empty())
        std::fprintf(f, "%s\n", titel.c_str());
    std::fprintf(f,
                 "Stabzug=%d  xgl. =%10.5f  Feldy =%d   Feldz =%d  sky =%8.2f  skz=%8.2f  zul.fy0=%8.6f  "
                 "zul.fz0=%8.6f  zul.fy1=%8.6f  zul.fz1=%8.6f zul.fy2=%8.6f  zul.fz2=%8.6f  Iy=%10.0lf  Iz=%10.0lf \n",
                 e.Stabzug, e.x, e.Feldy, e.Feldz, e.sky, e.skz, e.zulfy0, e.zulfz0, e.zulfy1, e.zulfz1, e.zulfy2,
                 e.zulfz2, e.Iy, e.Iz);
    std::fprintf(f,
                 "CalcSpann =%d  CalcSpannP =%d  CalcKnick =%d   CalcKipp =%d  CalcVerform =%d  CalcBT =%d  "
                 "CalcNetto =%d \n",
                 e.CalcSpann, e.CalcSpannP, e.CalcKnick, e.CalcKipp, e.CalcVerform, e.CalcBT, e.CalcNetto);
    dumpZustand(f, "ZustandT   ", e.ZustandT);
    dumpZustand(f, "ZustandA   ", e.ZustandA);
    dumpZustand(f, "ZustandE   ", e.ZustandE);
    dumpZustand(f, "ZustandEMax", e.ZustandEMax);
    dumpZustand(f, "ZustandEMin", e.ZustandEMin);
    // The forces on this line come from three records: My, Mz and N from the bending design, Qz
    // and Qy from the shear design of their own direction. They need not belong to one load state.
    const OrtBewehrung &b = e.Bewe;
    std::fprintf(f,
                 "%s: Aso =%8.2lf  Asu =%8.2lf   Asl =%8.2lf    Asr  =%8.2lf   aswz =%8.2lf  aswy=%8.2lf  AsT=%8.2lf  "
                 "My=%8.2lf  Mz=%8.2lf  N=%8.2lf  Qz=%8.2lf  Qy=%8.2lf  \n",
                 "Bewe ", b.Aso, b.Asu, b.Asl, b.Asr, b.aswz, b.aswy, b.AsT, b.SchnittgrBiege.My, b.SchnittgrBiege.Mz,
                 b.SchnittgrBiege.N, b.SchnittgrSchubZ.Qz, b.SchnittgrSchubY.Qy);
    dumpNachweis(f, "Span1", e.Span1);
    dumpNachweis(f, "Span2", e.Span2);
    dumpNachweis(f, "Span3", e.Span3);
    dumpVerformung(f, "VerformungMax", e.VerformungMax);
    dumpVerformung(f, "VerformungMin", e.VerformungMin);
    for (const OrtVerformung &v : e.Verformung)
        dumpVerformung(f, "Verformung i ", v);
}

// Writes the results of all locations and then the sections; returns 0 without a file. The walk
// uses the chains' own cursors, so a walk of the caller loses its place.
int C1ZadiX::Dump(std::FILE *f, const std::string &titel) {
    if (!f)
        return 0;
    std::fprintf(f, "\n");
    if (!titel.empty())
        std::fprintf(f, "%s \n", titel.c_str());
    DumpSus();
    // Locations are listed from chain 0, the sections below from chain 1 and section 1. The second
    // bound keeps the index inside the fixed arrays.
    for (int i = 0; i <= m_iStabzugMax && i < MAXSTABZUG; ++i) {
        std::fprintf(f, "Stabzug %d \n", i);
        Ort o;
        for (int r = GetOrt(i, "Begin", o); r; r = GetOrt(i, "Next", o))
            DumpOrtErgebnis(f, o.Erg, "");
        std::fprintf(f, "\n");
    }
    for (int j = 1; j <= m_iStabzugMax && j < MAXSTABZUG; ++j)
        for (int k = 1; k <= m_nQuer[static_cast<size_t>(j)]; ++k)
            m_Quer[static_cast<size_t>(j)][static_cast<size_t>(k)].Dump(f);
    return 1;
}
