// Load states of the combinations (a '0'/'1' choice of partial factor per load case), the state array of one member
// point, and the design of one location over its load states.
#include "brix/model/C1ZadiX.h"

#include "brix/design/C1BemessungBeton.h"
#include "brix/design/DesignStep.h"
#include "brix/base/Diagnose.h"
#include "platform/ResultCaches.h"
#include "statics/C1Exception.h"
#include "statics/NumericHelpers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <unordered_map>

namespace {

// The six forces of a set, its name left as it is.
void Kraefte(OrtZustand &z, double N, double Qy, double Qz, double Mx, double My, double Mz) {
    z.N = N;
    z.Qy = Qy;
    z.Qz = Qz;
    z.Mx = Mx;
    z.My = My;
    z.Mz = Mz;
}

void Kraefte(OrtZustand &z, const OrtZustand &von) {
    Kraefte(z, von.N, von.Qy, von.Qz, von.Mx, von.My, von.Mz);
}

constexpr int64_t kSaettigung = std::numeric_limits<int64_t>::max();

// 2^n, saturated.
int64_t zweiHoch(int n) {
    return n >= 62 ? kSaettigung : (int64_t{1} << n);
}

int64_t summe(int64_t a, int64_t b) {
    return a > kSaettigung - b ? kSaettigung : a + b;
}

int64_t produkt(int64_t a, int64_t b) {
    if (a == 0 || b == 0)
        return 0;
    return a > kSaettigung / b ? kSaettigung : a * b;
}

bool istGebrauch(int art) {
    return art == 3 || art == 4 || art == 5;
}

} // namespace

C1ZadiX::EigeneKorrekturen C1ZadiX::KorrekturenDesModells() {
    // GCC gives the address of the function a virtual member is for this object, and that of the member itself:
    // equal where the model keeps C1ZadiX's own.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
    using Korr = double (*)(C1ZadiX *, double, int, const std::string &, int);
    using Flag = unsigned char (*)(C1ZadiX *, int, const std::string &);
    EigeneKorrekturen e;
    e.wert = {
        false,
        reinterpret_cast<Korr>(this->*&C1ZadiX::KorrBemessWert1) == reinterpret_cast<Korr>(&C1ZadiX::KorrBemessWert1),
        reinterpret_cast<Korr>(this->*&C1ZadiX::KorrBemessWert2) == reinterpret_cast<Korr>(&C1ZadiX::KorrBemessWert2),
        reinterpret_cast<Korr>(this->*&C1ZadiX::KorrBemessWert3) == reinterpret_cast<Korr>(&C1ZadiX::KorrBemessWert3),
        reinterpret_cast<Korr>(this->*&C1ZadiX::KorrBemessWert4) == reinterpret_cast<Korr>(&C1ZadiX::KorrBemessWert4),
        reinterpret_cast<Korr>(this->*&C1ZadiX::KorrBemessWert5) == reinterpret_cast<Korr>(&C1ZadiX::KorrBemessWert5),
        reinterpret_cast<Korr>(this->*&C1ZadiX::KorrBemessWert6) == reinterpret_cast<Korr>(&C1ZadiX::KorrBemessWert6),
        reinterpret_cast<Korr>(this->*&C1ZadiX::KorrBemessWert7) == reinterpret_cast<Korr>(&C1ZadiX::KorrBemessWert7),
        reinterpret_cast<Korr>(this->*&C1ZadiX::KorrBemessWert8) == reinterpret_cast<Korr>(&C1ZadiX::KorrBemessWert8),
        reinterpret_cast<Korr>(this->*&C1ZadiX::KorrBemessWert9) == reinterpret_cast<Korr>(&C1ZadiX::KorrBemessWert9)};
    e.flag = reinterpret_cast<Flag>(this->*&C1ZadiX::GetBemessFlag) == reinterpret_cast<Flag>(&C1ZadiX::GetBemessFlag);
#pragma GCC diagnostic pop
    return e;
}

std::string C1ZadiX::ZustandsText(const Kombination &k, int64_t j) {
    std::string s(80, '0');
    ZustandsTextIn(k, j, s);
    return s;
}

void C1ZadiX::ZustandsTextIn(const Kombination &k, int64_t j, std::string &s) {
    const int64_t bits = j - 1;
    for (int i = 1; i <= k.Anz; ++i) {
        const int bit = k.Anz - i;
        const bool eins = bit >= 63 ? true : ((bits >> bit) & 1) == 0;
        s.at(static_cast<size_t>(k.Lf.at(static_cast<size_t>(i)))) = eins ? '1' : '0';
    }
}

int C1ZadiX::NextSchnittgrKomb(int64_t n, int iStab, double x, int aux1, int aux2, int *iKomb, std::string *state,
                               double w[12]) {
    if (static_cast<unsigned>(iStab) > 1000u)
        throw C1Exception("C1ZadiX::NextSchnittgrKomb, unzul. Parameter iStab");
    *iKomb = 0;
    state->clear();
    int64_t T = 0;
    for (int e = 1; e <= m_Komb.mKombAnz; ++e) {
        const Kombination &k = m_Komb.m_Kombination.at(static_cast<size_t>(e));
        if (k.Art == 0)
            continue;
        const int64_t m = zweiHoch(k.Anz);
        int64_t j = 0;
        if (istGebrauch(k.Art)) {
            const int64_t block = produkt(m, m_nStufen);
            if (n <= summe(T, block)) {
                const int64_t p = n - T;
                const int64_t stufe = (p - 1) / m;
                m_iStufe = static_cast<int>(stufe);
                j = p - stufe * m;
                if (m_StufeKombArt.at(static_cast<size_t>(stufe)) != k.Art)
                    return 0;
            } else {
                T = summe(T, block);
                continue;
            }
        } else if (n <= summe(T, m)) {
            j = n - T;
            m_iStufe = 0;
        } else {
            T = summe(T, m);
            continue;
        }
        *state = ZustandsText(k, j);
        CalcXKomb(e, *state, "Stab", iStab, x, aux1, aux2, w);
        *iKomb = e;
        return 0;
    }
    return 1;
}

int64_t C1ZadiX::GetAnzSchnittgrKomb() {
    int64_t anz = 0;
    for (int e = 1; e <= m_Komb.mKombAnz; ++e) {
        const Kombination &k = m_Komb.m_Kombination.at(static_cast<size_t>(e));
        if (k.Art == 0)
            continue;
        int64_t faktor = 1;
        if (istGebrauch(k.Art)) {
            faktor = 0;
            for (int i = 0; i < m_nStufen && i < 5; ++i)
                if (m_StufeKombArt.at(static_cast<size_t>(i)) == k.Art)
                    ++faktor;
        }
        anz = summe(anz, produkt(zweiHoch(k.Anz), faktor));
    }
    return anz;
}

std::vector<C1ZadiX::Lastzustand> C1ZadiX::GetSchnittgrKombListe(int iStab, double x, int aux1, int aux2,
                                                                 const ZustandsAuswahl &auswahl) {
    std::vector<Lastzustand> liste;
    GetSchnittgrKombListe(iStab, x, aux1, aux2, auswahl, liste);
    return liste;
}

void C1ZadiX::MitAuchDiesen(int iStab, double x, int aux1, int aux2,
                            const std::function<bool(int, const std::string &)> &auchDiese,
                            std::vector<Lastzustand> &liste) {
    // Every state in the running order: the governing ones (liste, in that order already) and those asked for.
    std::vector<Lastzustand> alle;
    alle.reserve(liste.size());
    size_t p = 0;
    for (int e = 1; e <= m_Komb.mKombAnz; ++e) {
        const Kombination &k = m_Komb.m_Kombination.at(static_cast<size_t>(e));
        if (k.Art == 0)
            continue;
        for (int stufe = 0; stufe < (istGebrauch(k.Art) ? m_nStufen : 1) && stufe < 5; ++stufe) {
            if (istGebrauch(k.Art) && m_StufeKombArt.at(static_cast<size_t>(stufe)) != k.Art)
                continue;
            // The state texts are written over one another: only the combination's load cases change.
            std::string s(80, '0');
            for (int64_t j = 1; j <= zweiHoch(k.Anz); ++j) {
                ZustandsTextIn(k, j, s);
                if (p < liste.size() && liste[p].iKomb == e && liste[p].iStufe == stufe && liste[p].state == s) {
                    alle.push_back(std::move(liste[p++]));
                } else if (auchDiese(e, s)) {
                    Lastzustand z;
                    z.iKomb = e;
                    z.iStufe = stufe;
                    m_iStufe = stufe;
                    CalcXKomb(e, s, "Stab", iStab, x, aux1, aux2, z.w.data());
                    z.state = s;
                    alle.push_back(std::move(z));
                }
            }
        }
    }
    liste = std::move(alle);
}

int C1ZadiX::CalcZustandsArray(int iStab, double x, int aux1, int aux2, const OrtErgebnis &) {
    C1Komb &komb = m_Komb;
    for (int k = 1; k <= 6; ++k)
        komb.mArtAktiv[static_cast<size_t>(k - 1)] =
            std::any_of(komb.m_Kombination.begin() + 1, komb.m_Kombination.begin() + 1 + komb.mKombAnz,
                        [k](const Kombination &c) { return c.Art == k; });
    const bool eben = m_iSystemTyp == 1;
    const int S = eben ? 10 : 18;
    // Slot s: mode (1 max, 2 min, 3 stress search) and component.
    static const int kEben[10][2] = {{1, 7}, {2, 7}, {1, 9}, {2, 9}, {1, 11}, {2, 11}, {1, 3}, {2, 3}, {3, 1}, {3, 2}};
    static const int kRaum[18][2] = {{1, 7},  {2, 7},  {1, 8},  {2, 8}, {1, 9}, {2, 9}, {1, 10}, {2, 10}, {1, 11},
                                     {2, 11}, {1, 12}, {2, 12}, {1, 2}, {2, 2}, {1, 3}, {2, 3},  {3, 1},  {3, 2}};
    std::vector<int> gruppen;
    for (int k = 1; k <= 5; ++k)
        if (komb.mArtAktiv[static_cast<size_t>(k - 1)])
            gruppen.push_back(k);
    for (int k = 6; k <= m_nStufen + 6; ++k)
        gruppen.push_back(k);
    m_ZustandsArray.assign(gruppen.size() * static_cast<size_t>(S), ZustandX());
    for (size_t r = 0; r < m_ZustandsArray.size(); ++r) {
        ZustandX &z = m_ZustandsArray[r];
        const double start = (r % static_cast<size_t>(S)) % 2 == 0 ? -99999.0 : 99999.0;
        z.Mx = z.My = z.Qz = z.Qy = z.N = z.wy = z.wz = start;
    }
    const auto wertVon = [](const ZustandX &z, int c) {
        switch (c) {
        case 2:
            return z.wy;
        case 3:
            return z.wz;
        case 7:
            return z.N;
        case 8:
            return z.Qy;
        case 9:
            return z.Qz;
        case 10:
            return z.Mx;
        case 11:
            return z.My;
        case 12:
            return z.Mz;
        default:
            return 0.0;
        }
    };
    for (size_t g = 0; g < gruppen.size(); ++g) {
        const int k = gruppen[g];
        for (int s = 0; s < S; ++s) {
            int modus = eben ? kEben[s][0] : kRaum[s][0];
            const int c = eben ? kEben[s][1] : kRaum[s][1];
            m_iStufe = k >= 6 ? k - 6 : -1;
            if (k >= 6)
                modus = 4;
            int kombNr = 0;
            std::string kombStr;
            if ((modus == 1 || modus == 2) && (k == 1 || k == 2)) {
                CalcXZ(modus, k, 1, "Stab", iStab, x, c, aux1, aux2, &kombNr, &kombStr);
            } else if (modus == 4 && m_iStufe >= 0 && m_iStufe < m_nStufen && (c == 3 || (!eben && c == 2))) {
                const int mm = (eben ? kEben[s][0] : kRaum[s][0]);
                CalcXZ(mm, m_StufeKombArt.at(static_cast<size_t>(m_iStufe)), "Stab", iStab, x, c, aux1, aux2, &kombNr,
                       &kombStr);
            }
            // Stress search (mode 3): the concrete design types have none; the slots stay empty.
            if (kombNr == 0)
                continue;
            double w[12];
            CalcXKomb(kombNr, kombStr, "Stab", iStab, x, aux1, aux2, w);
            ZustandX R;
            R.Mx = w[9];
            R.My = w[10];
            R.Mz = w[11];
            R.Qz = w[8];
            R.Qy = w[7];
            R.N = w[6];
            R.wy = w[1];
            R.wz = w[2];
            R.KombArt = modus == 4 ? m_StufeKombArt.at(static_cast<size_t>(m_iStufe)) : k;
            R.KLED = komb.GetKLED(kombNr, kombStr);
            R.KombNr = kombNr;
            R.KombStr = kombStr;
            R.IndexDubi = m_iStufe;
            ZustandX &stored = m_ZustandsArray[g * static_cast<size_t>(S) + static_cast<size_t>(s)];
            const bool maxSlot = (eben ? kEben[s][0] : kRaum[s][0]) != 2;
            const double neu = wertVon(R, c);
            const double alt = wertVon(stored, c);
            if (maxSlot ? neu >= alt : alt >= neu)
                stored = R;
        }
    }
    // Duplicates: the first of equal records stays.
    for (size_t i = 0; i < m_ZustandsArray.size(); ++i) {
        const ZustandX &a = m_ZustandsArray[i];
        if (a.KombNr == 0)
            continue;
        for (size_t j = i + 1; j < m_ZustandsArray.size(); ++j) {
            ZustandX &b = m_ZustandsArray[j];
            if (b.KombNr == 0 || a.KLED != b.KLED || a.IndexDubi != b.IndexDubi || a.KombArt != b.KombArt)
                continue;
            const double va[10] = {a.N, a.Qy, a.Qz, a.Mx, a.My, a.Mz, a.wy, a.wz, a.Gx, a.Tau};
            const double vb[10] = {b.N, b.Qy, b.Qz, b.Mx, b.My, b.Mz, b.wy, b.wz, b.Gx, b.Tau};
            bool gleich = true;
            for (int v = 0; v < 10 && gleich; ++v)
                gleich = (va[v] == 0.0 && vb[v] == 0.0) || is_near_rel(va[v], vb[v], 0.01);
            if (gleich)
                b.KombNr = 0;
        }
    }
    if (g_TestDatei) {
        const auto leer = std::count_if(m_ZustandsArray.begin(), m_ZustandsArray.end(),
                                        [](const ZustandX &z) { return z.KombNr == 0; });
        std::fprintf(g_TestDatei, "\nm_ZustandsArray    Anzzahl Dubletten=%d von %d Lastkombinationen\n",
                     static_cast<int>(leer), static_cast<int>(m_ZustandsArray.size()));
        for (size_t i = 0; i < m_ZustandsArray.size(); ++i) {
            const ZustandX &z = m_ZustandsArray[i];
            if (z.KombNr <= 0)
                continue;
            std::fprintf(g_TestDatei,
                         "stab=%2d, xl=%6.3lf, i=%3d,  KombNr=%3d,  KombStr=%10s,  KombArt=%d,  KLED=%d, "
                         "IndexDubi=%d,  N=%8.2lf, My=%8.2lf, Mz=%8.2lf, Qz=%8.2lf,  Qy=%8.2lf, wz=%8.5lf, "
                         "wy=%8.5lf, Gx=%8.2lf,  Tau=%8.2lf\n",
                         iStab, x, static_cast<int>(i), z.KombNr, z.KombStr.substr(0, 10).c_str(), z.KombArt, z.KLED,
                         z.IndexDubi, z.N, z.My, z.Mz, z.Qz, z.Qy, z.wz, z.wy, z.Gx, z.Tau);
        }
    }
    return static_cast<int>(m_ZustandsArray.size());
}

void C1ZadiX::CalcTeilSchnittgr(int iStabzug, double x, std::array<std::array<double, 3>, 6> &anteile, double *w1,
                                double *w2, double *w3, double *w4, double *w5) {
    const char *ort = "C1ZadiX::CalcTeilSchnittgr";
    // Only the count and the first number are read: the section kept for x answers without copies of it.
    int i1 = 0;
    uint64_t stand = 0;
    int anz = 1;
    if (!GemerkterQuer(iStabzug, x, i1, stand)) {
        C1Quer q1, q2, q3;
        int i2 = 0, i3 = 0;
        anz = GetQuerStabzug(iStabzug, x, q1, q2, q3, i1, i2, i3);
    }
    C1Exception::ThrowIf(anz == 0, "iQuerAnz=0", ort);
    C1Exception::ThrowIf(i1 == 0, "iq1=0", ort);
    const bool aktiv =
        std::any_of(m_bTeilSchnitgr.begin(), m_bTeilSchnitgr.begin() + 7, [](unsigned char b) { return b != 0; });
    C1Exception::ThrowIf(!aktiv, "Teilquershnitt1 deaktiv-->m_bTeilSchnitgr..>0", ort);
    for (auto &a : anteile)
        a = {1.0, 0.0, 0.0};
    *w1 = *w2 = 0.0;
    // Not used by the single-section mode; defined values for the design step.
    *w3 = *w4 = *w5 = 0.0;
}

int C1ZadiX::BemessQuer(int iStabzug, OrtErgebnis &erg, int iPar, int iAuflagerTyp, int iKomb,
                        const std::string &kombStr, const std::array<std::array<double, 3>, 6> &a, double w1, double w2,
                        double w3, double w4, double w5, int &status) {
    DesignStep schritt(*this);
    return schritt.BemessQuer(iStabzug, erg, iPar, iAuflagerTyp, iKomb, kombStr, a[0], a[1], a[2], a[3], a[4], a[5], w1,
                              w2, w3, w4, w5, status);
}

void C1ZadiX::MergeOrt(OrtErgebnis &p, const OrtErgebnis &L, int nBem, int iKomb, const std::string &kombStr) {
    // Check records: name and AusnF always.
    OrtNachweis *ps[3] = {&p.Span1, &p.Span2, &p.Span3};
    const OrtNachweis *ls[3] = {&L.Span1, &L.Span2, &L.Span3};
    for (int i = 0; i < 3; ++i) {
        ps[i]->Name = ls[i]->Name;
        ps[i]->AusnF = std::max(ps[i]->AusnF, ls[i]->AusnF);
    }
    // A design the library refused leaves no reinforcement that could govern; its message is kept all the same,
    // so that the point's zero never stands as a result.
    if (L.Bewe.iMeldBiege > 0) {
        p.Bewe.iMeldBiege = L.Bewe.iMeldBiege;
        p.Bewe.sMeldBiege = L.Bewe.sMeldBiege;
    }
    if (L.Bewe.iMeldSchub > 0) {
        p.Bewe.iMeldSchub = L.Bewe.iMeldSchub;
        p.Bewe.sMeldSchub = L.Bewe.sMeldSchub;
    }
    if (nBem < 1)
        return;
    const OrtBewehrung &lb = L.Bewe;
    OrtBewehrung alt = p.Bewe;
    const bool erhoeht = lb.Asu > alt.Asu || lb.Aso > alt.Aso || lb.Asl > alt.Asl || lb.Asr > alt.Asr ||
                         lb.AsBiegeY > alt.AsBiegeY || lb.AsBiegeZ > alt.AsBiegeZ;
    if (erhoeht) {
        p.ZustandT = L.ZustandT;
        p.ZustandA = L.ZustandA;
    }
    p.ZustandG = L.ZustandG;
    for (int i = 0; i < 3; ++i)
        if (ls[i]->Ausn > ps[i]->Ausn)
            *ps[i] = *ls[i];

    // The design block: the envelope of the longitudinal fields, the rest as the design step left it.
    OrtBewehrung b = lb;
    // Each face names the moment of the state that gave it its steel.
    b.Asu = alt.Asu;
    b.Aso = alt.Aso;
    b.Asl = alt.Asl;
    b.Asr = alt.Asr;
    b.MAsu = alt.MAsu;
    b.MAso = alt.MAso;
    b.MAsl = alt.MAsl;
    b.MAsr = alt.MAsr;
    NimmFlaeche(b.Asu, b.MAsu, lb.Asu, lb.MAsu);
    NimmFlaeche(b.Aso, b.MAso, lb.Aso, lb.MAso);
    NimmFlaeche(b.Asl, b.MAsl, lb.Asl, lb.MAsl);
    NimmFlaeche(b.Asr, b.MAsr, lb.Asr, lb.MAsr);
    b.AsBiegeY = std::max(alt.AsBiegeY, lb.AsBiegeY);
    b.AsBiegeZ = std::max(alt.AsBiegeZ, lb.AsBiegeZ);
    const C1BemessungBeton *beton = GetBemessung();
    const bool freiesPolygon = beton && beton->GetBiegeModus() == 1;
    b.AsGes = freiesPolygon ? std::max(alt.AsGes, lb.AsGes) : b.AsBiegeY + b.AsBiegeZ;
    if (!erhoeht) {
        b.iSituation = alt.iSituation;
        b.SchnittgrBiege = alt.SchnittgrBiege;
    }
    p.Bewe = b;

    p.x = L.x;
    p.iWert1 = L.iWert1;
    p.wert1 = L.wert1;
    p.Feldy = L.Feldy;
    p.Feldz = L.Feldz;
    p.sky = L.sky;
    p.skz = L.skz;
    const double *lfy[3] = {&L.zulfy0, &L.zulfy1, &L.zulfy2};
    const double *lfz[3] = {&L.zulfz0, &L.zulfz1, &L.zulfz2};
    double *pfy[3] = {&p.zulfy0, &p.zulfy1, &p.zulfy2};
    double *pfz[3] = {&p.zulfz0, &p.zulfz1, &p.zulfz2};
    for (int i = 0; i < m_nStufen && i < 3; ++i) {
        *pfy[i] = *lfy[i];
        *pfz[i] = *lfz[i];
    }
    p.Iy = L.Iy;
    p.Iz = L.Iz;
    p.CalcNetto = L.CalcNetto;
    p.CalcSpannP = L.CalcSpannP;
    p.CalcSpann = L.CalcSpann;
    p.CalcKnick = L.CalcKnick;
    p.CalcKipp = L.CalcKipp;
    p.CalcVerform = L.CalcVerform;
    p.CalcBT = L.CalcBT;

    const double a = p.Span1.Ausn;
    const double g = p.Bewe.AsGes;
    if (AusnutzungGilt(std::max(a, g), iKomb, kombStr, m_dMaxAusn, m_iKombMaxAusn, m_KombStrMaxAusn)) {
        m_dMaxAusn = std::max(a, g);
        m_iKombMaxAusn = iKomb;
        m_KombStrMaxAusn = kombStr;
    }
}

bool C1ZadiX::AusnutzungGilt(double wert, int iKomb, const std::string &kombStr, double maxWert, int maxKomb,
                             const std::string &maxStr) {
    if (wert != maxWert)
        return wert > maxWert;
    // Nothing raised yet: the first state with a value takes the empty record's place only by a larger value.
    if (maxKomb == 0)
        return false;
    return iKomb != maxKomb ? iKomb < maxKomb : kombStr < maxStr;
}

int C1ZadiX::BemessOrtX(int iStabzug, int iModus, int aux1, int aux2, OrtErgebnis *pErg, int iPar, int iAuflagerTyp,
                        int *pbBemessen) {
    if (static_cast<unsigned>(iStabzug) > 9u)
        throw C1Exception("C1ZadiX::BemessOrtX, unzul. Parameter iStabzug");
    m_ZustandsArray.clear();
    *pbBemessen = 0;
    int r = 0;
    int iStab = 0;
    double xs = 0.0;
    if (!Stabzug2Stab(iStabzug, pErg->x, iStab, xs))
        return -1;
    ZadiRec zadi{};
    RecZadi(&zadi, 1, 2);
    const bool eben = zadi.systyp == 1;
    const bool aussergew = m_Komb.IsAVorhanden();
    m_iStufe = 0;

    double start[3];
    for (int c = 1; c <= 3; ++c)
        start[c - 1] = KorrErg(c, true, CalcStab(iStab, 1, xs, c, 1, 1), iStab, xs, 1, 1);

    OrtErgebnis &P = *pErg;
    for (double *v : {&P.ZustandEMax.My, &P.ZustandEMax.Qz, &P.ZustandEMax.Mz, &P.ZustandEMax.Qy, &P.ZustandEMax.N,
                      &P.ZustandEMax.Mx})
        *v = -9999999.0;
    for (double *v : {&P.ZustandEMin.My, &P.ZustandEMin.Qz, &P.ZustandEMin.Mz, &P.ZustandEMin.Qy, &P.ZustandEMin.N,
                      &P.ZustandEMin.Mx})
        *v = 9999999.0;
    P.VerformungMax.dx = P.VerformungMin.dx = start[0];
    P.VerformungMax.dy = P.VerformungMin.dy = start[1];
    P.VerformungMax.dz = P.VerformungMin.dz = start[2];
    P.Span1 = P.Span2 = P.Span3 = OrtNachweis();
    P.ZustandT = OrtZustand();
    P.ZustandA = OrtZustand();

    std::array<std::array<double, 3>, 6> anteile{};
    double w1 = 0, w2 = 0, w3 = 0, w4 = 0, w5 = 0;
    CalcTeilSchnittgr(iStabzug, P.x, anteile, &w1, &w2, &w3, &w4, &w5);

    // The load states of the mode, in the order they are designed; the list of the last location lends its memory.
    std::vector<Lastzustand> zustaende = std::move(m_BemessZustaende);
    if (iModus != 1)
        zustaende.clear();
    if (iModus == 2) {
        const int64_t nSub = GetAnzSchnittgrKomb();
        const int nZ = CalcZustandsArray(iStab, xs, aux1, aux2, P);
        if (nZ > nSub) {
            iModus = 1;
        } else {
            for (const ZustandX &z : m_ZustandsArray) {
                Lastzustand s;
                s.iKomb = z.KombNr;
                s.state = z.KombStr;
                s.iStufe = z.IndexDubi;
                s.w = {0.0, z.wy, z.wz, 0.0, 0.0, 0.0, z.N, z.Qy, z.Qz, z.Mx, z.My, z.Mz};
                zustaende.push_back(s);
            }
        }
    }
    // The corrections of the design values that are C1ZadiX's own return their value: they are not called, nor the
    // flag that returns the one it sets.
    const EigeneKorrekturen eigen = KorrekturenDesModells();
    const bool nurBiegung = P.bBiegung && !P.bSchubZ && !P.bSchubY;
    // Where the bending is designed for the states that can govern, the ultimate states' lines are noted and the
    // post-run reads no state list, a combination whose states can neither govern the bending nor set an extreme
    // is left out of the list: the walk notes its states' keys alone, as it would have.
    const InnenAuslassen *innen = nullptr;
    if (iModus == 1) {
        ZustandsAuswahl auswahl;
        if (m_bBiegeInnenAuslassen && m_BiegeAuswahl && nurBiegung && m_bLinienNachtragen && eigen.flag &&
            std::all_of(eigen.wert.begin() + 1, eigen.wert.end(), [](bool b) { return b; })) {
            m_InnenAuslassen.polygon = m_bBiegePolygon;
            m_InnenAuslassen.gefaltet = m_bBiegePolygon && m_bBiegeSymmetrisch && plat::BendingExactUpTo() > 0 &&
                                        m_nBiegeZustaende > plat::BendingExactUpTo();
            // The post-run's list takes every key at its place; else a combination left out whole is noted by its
            // class (the notes answer one state's question after the walk).
            m_InnenAuslassen.nachKlasse = !m_bNachlaufZustaende;
            auswahl.innen = &m_InnenAuslassen;
            innen = &m_InnenAuslassen;
        }
        GetSchnittgrKombListe(iStab, xs, aux1, aux2, auswahl, zustaende);
        if (innen)
            m_nBiegeZustaende = zustaende.size() + static_cast<size_t>(std::max(innen->ausgelassen, 0));
    } else if (iModus == 0) {
        for (int n = 1; n <= 42; ++n) {
            Lastzustand s;
            int modus = 0, selektor = 0, c = 0;
            if (n <= 24) {
                const int block = (n - 1) / 6;
                c = 7 + (n - 1) % 6;
                selektor = block < 2 ? 1 : 2;
                modus = block % 2 == 0 ? 1 : 2;
                if (selektor == 2 && !aussergew)
                    continue;
                if (eben && (c == 8 || c == 10 || c == 12))
                    continue;
                m_iStufe = 0;
            } else {
                const int stufe = (n - 25) / 6;
                const int fall = (n - 25) % 6;
                c = 1 + fall / 2;
                modus = fall % 2 == 0 ? 1 : 2;
                selektor = m_StufeKombArt.at(static_cast<size_t>(stufe));
                if (selektor == 0 || m_nStufen < stufe + 1 || (eben && c == 2))
                    continue;
                m_iStufe = stufe;
            }
            CalcXZ(modus, selektor, "Stab", iStab, xs, c, aux1, aux2, &s.iKomb, &s.state);
            if (s.iKomb == 0)
                continue;
            // One state governs several values: its sums are taken from the first time it was found.
            const auto gleich = std::find_if(zustaende.begin(), zustaende.end(), [&s](const Lastzustand &z) {
                return z.iKomb == s.iKomb && z.state == s.state;
            });
            if (gleich != zustaende.end())
                s.w = gleich->w;
            else
                CalcXKomb(s.iKomb, s.state, "Stab", iStab, xs, aux1, aux2, s.w.data());
            s.iStufe = m_iStufe;
            zustaende.push_back(s);
        }
    }

    // The states of one location share its section: the bending design answers equal forces once.
    const MasqueMerken merken(GetBemessung());
    // Without shear the design of an ultimate state reads its situation, N, My and Mz alone. A state whose values
    // an earlier state of the location had, designed without a message, neither raises the location's steel nor
    // has a message to leave: the location stays as it is, and the state's lines take that design's faces.
    struct Flaechen {
        double Asu, Aso;
    };
    // Keyed by the situation and the bits of N, My and Mz.
    struct Streuung {
        size_t operator()(const std::array<uint64_t, 4> &a) const {
            uint64_t h = a[0];
            for (size_t i = 1; i < 4; ++i)
                h = (h ^ a[i]) * 0x9E3779B97F4A7C15ull;
            return static_cast<size_t>(h ^ (h >> 29));
        }
    };
    std::unordered_map<std::array<uint64_t, 4>, Flaechen, Streuung> entworfen;
    const bool wiederholen = nurBiegung && plat::ResultCachesEnabled();
    // Whether a combination is designed, asked once per combination: the states of one share it.
    std::vector<signed char> nichtBemessen(
        static_cast<size_t>(std::clamp(m_Komb.mKombAnz, 0, C1Komb::kKombinationen)) + 1, -1);
    // A combination is left undesigned by an action of it that is: without such actions every one is designed.
    const bool alleBemessen = std::none_of(m_Komb.m_Einwirkung.begin(), m_Komb.m_Einwirkung.end(),
                                           [](const Einwirkung &e) { return e.NichtBemessen; });
    const auto ohneBemessung = [&](int iKomb) {
        if (alleBemessen)
            return false;
        if (static_cast<size_t>(iKomb) >= nichtBemessen.size())
            return m_Komb.IsNichtBemessenKomb(iKomb);
        signed char &b = nichtBemessen[static_cast<size_t>(iKomb)];
        if (b < 0) [[unlikely]]
            b = m_Komb.IsNichtBemessenKomb(iKomb) ? 1 : 0;
        return b == 1;
    };
    // The ultimate states whose bending can govern, when only those are designed.
    std::vector<char> biegen;
    if (m_BiegeAuswahl && nurBiegung && iModus == 1) {
        std::vector<OrtZustand> &kraefte = m_BiegeKraefte;
        size_t nKraefte = 0;
        std::vector<char> aussergewoehnlich;
        std::vector<size_t> nr;
        for (size_t i = 0; i < zustaende.size(); ++i) {
            const Lastzustand &z = zustaende[i];
            if (z.iKomb == 0 || ohneBemessung(z.iKomb))
                continue;
            const int art = m_Komb.m_Kombination.at(static_cast<size_t>(z.iKomb)).Art;
            if (art != 1 && art != 2 && art != 6)
                continue;
            if (nKraefte == kraefte.size())
                kraefte.emplace_back();
            OrtZustand &f = kraefte[nKraefte++];
            f.N = eigen.wert[4] ? z.w[6] : KorrBemessWert4(z.w[6], z.iKomb, z.state, 0);
            f.My = eigen.wert[8] ? z.w[10] : KorrBemessWert8(z.w[10], z.iKomb, z.state, 0);
            f.Mz = eigen.wert[9] ? z.w[11] : KorrBemessWert9(z.w[11], z.iKomb, z.state, 0);
            aussergewoehnlich.push_back(art == 2 ? 1 : 0);
            nr.push_back(i);
        }
        kraefte.resize(nKraefte);
        biegen.assign(zustaende.size(), 1);
        for (const size_t i : nr)
            biegen[i] = 0;
        for (const size_t j : m_BiegeAuswahl(kraefte, aussergewoehnlich))
            biegen[nr.at(j)] = 1;
    }
    // The working copy of the location for one state. A state that is not designed changes in P only the fields
    // the walk keeps over every state, and in L only the forces, the faces and the deformations of its lines; of L
    // it reads only what it wrote itself and fields no state changes. So L is made equal to P again by those fields
    // alone, and only before a design. A design changes both at will: the next state copies the whole location.
    // The texts keep their memory from state to state.
    OrtErgebnis L;
    bool wieP = false;
    const auto wieDerOrt = [&] {
        if (!wieP) {
            L = P;
            wieP = true;
            return;
        }
        // The walk changes only the forces of the sets and of the extremes, never their names.
        Kraefte(L.ZustandT, P.ZustandT);
        Kraefte(L.ZustandA, P.ZustandA);
        Kraefte(L.ZustandG, P.ZustandG);
        L.VerformungMax = P.VerformungMax;
        L.VerformungMin = P.VerformungMin;
        Kraefte(L.ZustandEMax, P.ZustandEMax);
        Kraefte(L.ZustandEMin, P.ZustandEMin);
        L.Verformung = P.Verformung;
        L.Bewe.Asu = P.Bewe.Asu;
        L.Bewe.Aso = P.Bewe.Aso;
    };
    // Forces of the state, and an empty record, kept so that their texts keep their memory.
    OrtZustand zs;
    const OrtZustand leer;
    // The ultimate states' lines are noted, not made: only the governing state's are read, made afterwards.
    LinienOrt *notiz = nullptr;
    if (m_bLinienNachtragen) {
        notiz = &m_LinienOrte.emplace_back();
        notiz->iStabzug = iStabzug;
        notiz->x = P.x;
        m_NotizArbeit.clear();
    }
    bool verformungBelegt = false;
    for (size_t iz = 0; iz < zustaende.size(); ++iz) {
        const Lastzustand &z = zustaende[iz];
        if (z.iKomb == 0 || ohneBemessung(z.iKomb))
            continue;
        m_iStufe = z.iStufe;
        const int art = m_Komb.m_Kombination.at(static_cast<size_t>(z.iKomb)).Art;
        const bool grenz = art == 1 || art == 6 || art == 2;
        const std::string &ks = z.state;
        const int k = z.iKomb;
        const double B1 = eigen.wert[1] ? z.w[0] : KorrBemessWert1(z.w[0], k, ks, 0);
        const double B2 = eigen.wert[2] ? z.w[1] : KorrBemessWert2(z.w[1], k, ks, 0);
        const double B3 = eigen.wert[3] ? z.w[2] : KorrBemessWert3(z.w[2], k, ks, 0);
        const double B4 = eigen.wert[4] ? z.w[6] : KorrBemessWert4(z.w[6], k, ks, 0);
        const double B5 = eigen.wert[5] ? z.w[7] : KorrBemessWert5(z.w[7], k, ks, 0);
        const double B6 = eigen.wert[6] ? z.w[8] : KorrBemessWert6(z.w[8], k, ks, 0);
        const double B7 = eigen.wert[7] ? z.w[9] : KorrBemessWert7(z.w[9], k, ks, 0);
        const double B8 = eigen.wert[8] ? z.w[10] : KorrBemessWert8(z.w[10], k, ks, 0);
        const double B9 = eigen.wert[9] ? z.w[11] : KorrBemessWert9(z.w[11], k, ks, 0);
        if (!eigen.flag)
            m_bBemessFlag = GetBemessFlag(k, ks);

        std::array<uint64_t, 4> schluessel;
        const bool tragend = wiederholen && grenz;
        if (tragend) {
            schluessel[0] = art == 2 ? 1 : 0;
            std::memcpy(&schluessel[1], &B4, sizeof B4);
            std::memcpy(&schluessel[2], &B8, sizeof B8);
            std::memcpy(&schluessel[3], &B9, sizeof B9);
        }
        std::array<uint64_t, 2> notizSchluessel{};
        const bool notiert =
            notiz && grenz && ZustandsSchluessel(k, m_Komb.m_Kombination[static_cast<size_t>(k)], ks, notizSchluessel);
        if (notiert)
            m_NotizArbeit.push_back(notizSchluessel);
        const auto gleich = tragend ? entworfen.find(schluessel) : entworfen.end();
        const bool offen = gleich == entworfen.end() && !biegen.empty() && !biegen[iz];
        const bool entwerfen = gleich == entworfen.end() && !offen;

        if (!entwerfen) {
            // A state that is not designed gives its lines forces alone (the names are read by designs only), and
            // the faces of the design it repeats or none.
            if (!wieP) {
                L = P;
                wieP = true;
            }
            Kraefte(grenz ? (art == 2 ? L.ZustandA : L.ZustandT) : L.ZustandG, B4, B5, B6, B7, B8, B9);
            L.Bewe.Asu = offen ? std::numeric_limits<double>::quiet_NaN() : gleich->second.Asu;
            L.Bewe.Aso = offen ? std::numeric_limits<double>::quiet_NaN() : gleich->second.Aso;
            if (!notiert)
                AddZustandsL(iStabzug, k, m_iBerechnungsart, ks, &L, B1, B2, B3, true);
            *pbBemessen = 0;
            r = 0;
        } else {
            wieDerOrt();
            if (grenz) {
                OrtZustand &s = art == 2 ? L.ZustandA : L.ZustandT;
                OrtZustand &anderer = art == 2 ? L.ZustandT : L.ZustandA;
                zs.My = B8;
                zs.Qz = B6;
                zs.Mz = B9;
                zs.Qy = B5;
                zs.N = B4;
                zs.Mx = B7;
                zs.KombNr = k;
                zs.KombStr = ks;
                s = zs;
                anderer = leer;
                L.ZustandG = leer;
                L.VerformungMax = L.VerformungMin = OrtVerformung();
            } else {
                L.ZustandG.My = B8;
                L.ZustandG.Qz = B6;
                L.ZustandG.Mz = B9;
                L.ZustandG.Qy = B5;
                L.ZustandG.N = B4;
                L.ZustandG.Mx = B7;
                L.VerformungMax.dx = L.VerformungMin.dx = B1;
                L.VerformungMax.dy = L.VerformungMin.dy = B2;
                L.VerformungMax.dz = L.VerformungMin.dz = B3;
            }
            int nBem = 0;
            wieP = false;
            const int rb = BemessQuer(iStabzug, L, iPar, iAuflagerTyp, k, ks, anteile, w1, w2, w3, w4, w5, nBem);
            if (!notiert)
                AddZustandsL(iStabzug, k, m_iBerechnungsart, ks, &L, B1, B2, B3, true);
            // Only a design that took place names the state.
            const OrtZustand &g = L.Bewe.SchnittgrBiege;
            if (tragend && L.Bewe.iMeldBiege == 0 && g.KombNr == k && g.KombStr == ks)
                entworfen.emplace(schluessel, Flaechen{L.Bewe.Asu, L.Bewe.Aso});

            *pbBemessen = nBem >= 1 ? 1 : 0;
            r = rb != 0 ? 1 : 0;
            MergeOrt(P, L, nBem, k, ks);
        }

        if (art == 1 || art == 2 || art == 6) {
            const double roh[6] = {z.w[10], z.w[8], z.w[11], z.w[7], z.w[6], z.w[9]};
            double *mx[6] = {&P.ZustandEMax.My, &P.ZustandEMax.Qz, &P.ZustandEMax.Mz,
                             &P.ZustandEMax.Qy, &P.ZustandEMax.N,  &P.ZustandEMax.Mx};
            double *mn[6] = {&P.ZustandEMin.My, &P.ZustandEMin.Qz, &P.ZustandEMin.Mz,
                             &P.ZustandEMin.Qy, &P.ZustandEMin.N,  &P.ZustandEMin.Mx};
            for (int i = 0; i < 6; ++i) {
                *mx[i] = std::max(*mx[i], roh[i]);
                *mn[i] = std::min(*mn[i], roh[i]);
            }
        } else {
            double b[3] = {B1, B2, B3};
            double *vmax[3] = {&P.VerformungMax.dx, &P.VerformungMax.dy, &P.VerformungMax.dz};
            double *vmin[3] = {&P.VerformungMin.dx, &P.VerformungMin.dy, &P.VerformungMin.dz};
            // Every serviceability state holds all permanent actions: the envelope starts from the first state,
            // not from load case 1 alone.
            const bool erster = !verformungBelegt;
            verformungBelegt = true;
            for (int i = 0; i < 3; ++i) {
                *vmax[i] = erster ? b[i] : std::max(*vmax[i], b[i]);
                *vmin[i] = erster ? b[i] : std::min(*vmin[i], b[i]);
                if (std::fabs(*vmax[i]) < 1e-25)
                    *vmax[i] = b[i];
                if (std::fabs(*vmin[i]) < 1e-25)
                    *vmin[i] = b[i];
            }
            if (m_iStufe >= 0 && m_iStufe < 5 && art == m_StufeKombArt.at(static_cast<size_t>(m_iStufe))) {
                if (m_bNegativFRelevant == 0)
                    for (double &v : b)
                        v = std::max(v, 0.0);
                OrtVerformung &ver = P.Verformung.at(static_cast<size_t>(m_iStufe));
                double *d[3] = {&ver.dx, &ver.dy, &ver.dz};
                for (int i = 0; i < 3; ++i)
                    if (std::fabs(b[i]) > std::fabs(*d[i]))
                        *d[i] = b[i];
                ver.Ausn = max_of(ver.Ausn, L.Span1.AusnF, L.Span2.AusnF, L.Span3.AusnF);
            }
        }
    }
    // The last state the walk took was one left out: undesigned, of stage 0.
    if (innen && innen->zuletzt) {
        *pbBemessen = 0;
        r = 0;
        m_iStufe = 0;
    }
    if (notiz) {
        std::vector<std::array<uint64_t, 2>> &n = m_NotizArbeit;
        // The list runs in the order of the keys: the walk's and those left out are merged.
        if (innen && !innen->schluessel.empty()) {
            std::vector<std::array<uint64_t, 2>> &m = m_NotizMischung;
            m.resize(n.size() + innen->schluessel.size());
            std::merge(n.begin(), n.end(), innen->schluessel.begin(), innen->schluessel.end(), m.begin());
            n.swap(m);
        }
        if (!std::is_sorted(n.begin(), n.end()))
            std::sort(n.begin(), n.end());
        // Written into a buffer kept from location to location, then copied at its size.
        NotizSchreiben(n, m_NotizBytes, &notiz->marken);
        notiz->zustaende.assign(m_NotizBytes.begin(), m_NotizBytes.end());
        if (innen && !innen->klassen.empty())
            KlassenNotieren(*notiz, innen->klassen);
    }
    // The post-run's list: the walk's states in order, those left out at their places.
    m_NachlaufZustaende.Leeren();
    if (m_bNachlaufZustaende) {
        const size_t aus = innen ? innen->stellen.size() : 0;
        size_t j = 0;
        for (size_t i = 0; i <= zustaende.size(); ++i) {
            for (; j < aus && innen->stellen[j] == i; ++j) {
                const std::array<uint64_t, 2> &key = innen->schluessel[j];
                const int k = static_cast<int>(key[0] >> 32);
                m_NachlaufZustaende.DazuMuster(k, m_Komb.m_Kombination.at(static_cast<size_t>(k)),
                                               {key[0] & 0xffffffffu, key[1]});
            }
            if (i < zustaende.size())
                m_NachlaufZustaende.Dazu(zustaende[i].iKomb, zustaende[i].state);
        }
    }
    m_BemessZustaende = std::move(zustaende);
    return r;
}

void C1ZadiX::NachlaufListe::Dazu(int iKomb, std::string_view state) {
    Eintrag e;
    e.iKomb = iKomb;
    bool bits = state.size() == kStellen;
    for (size_t i = 0; i < kStellen && bits; ++i) {
        bits = state[i] == '0' || state[i] == '1';
        e.bits[i / 64] |= static_cast<uint64_t>(state[i] == '1') << (i % 64);
    }
    if (!bits) {
        e.ganz = static_cast<int>(m_Ganz.size());
        m_Ganz.emplace_back(state);
    }
    m_Eintraege.push_back(e);
}

void C1ZadiX::NachlaufListe::DazuMuster(int iKomb, const Kombination &k, const std::array<uint64_t, 2> &muster) {
    // The text as the list writes it: entry by entry, a later entry of a load case over an earlier one. The
    // states of one combination come in runs: its load cases and which entry writes each are found once.
    if (m_Tafel.von != &k || m_Tafel.iKomb != iKomb || m_Tafel.anz != k.Anz) {
        // Made aside: an entry out of the table's bounds throws before the combination is taken.
        Tafel t;
        t.iKomb = iKomb;
        t.anz = k.Anz;
        t.gilt = k.Anz >= 0 && k.Anz <= 128;
        t.lf.fill(kKeiner);
        std::array<uint64_t, 2> geschrieben{};
        for (int i = k.Anz; i >= 1 && t.gilt; --i) {
            const int lf = k.Lf.at(static_cast<size_t>(i));
            t.gilt = lf >= 0 && static_cast<size_t>(lf) < kStellen;
            if (!t.gilt)
                break;
            const size_t p = static_cast<size_t>(k.Anz - i), w = static_cast<size_t>(lf) / 64;
            const uint64_t bit = uint64_t{1} << (lf % 64);
            t.eintraege[p < 64 ? 1 : 0] |= uint64_t{1} << (p % 64);
            if (geschrieben[w] & bit)
                continue;
            geschrieben[w] |= bit;
            t.lf[p] = static_cast<uint8_t>(lf);
        }
        t.lastfaelle = geschrieben;
        t.von = &k;
        m_Tafel = t;
        if (t.gilt)
            m_Guenstig.Machen(t.anz, [&t](size_t p) { return t.lf[p] == kKeiner ? -1 : static_cast<int>(t.lf[p]); });
    }
    const Tafel &t = m_Tafel;
    Eintrag e;
    e.iKomb = iKomb;
    if (t.gilt) {
        // Every load case unfavourable, but where its last entry is favourable (its bit in the pattern set): the
        // favourable ones' load cases four bits of the pattern at a time.
        const std::array<uint64_t, 2> guenstig =
            m_Guenstig.Von({muster[0] & t.eintraege[0], muster[1] & t.eintraege[1]});
        e.bits = {t.lastfaelle[0] & ~guenstig[0], t.lastfaelle[1] & ~guenstig[1]};
        m_Eintraege.push_back(e);
        return;
    }
    for (int i = 1; i <= k.Anz; ++i) {
        const size_t lf = static_cast<size_t>(k.Lf.at(static_cast<size_t>(i)));
        const int p = k.Anz - i;
        // Set, or cleared where the entry is favourable, by a mask: the patterns give the processor no guess.
        const uint64_t guenstig = muster[p < 64 ? 1 : 0] >> (p % 64) & 1;
        const uint64_t bit = uint64_t{1} << (lf % 64);
        uint64_t &wort = e.bits.at(lf / 64);
        wort = (wort & ~bit) | (bit & (guenstig - 1));
    }
    m_Eintraege.push_back(e);
}

void C1ZadiX::NachlaufListe::Text(size_t i, std::string &state) const {
    const Eintrag &e = m_Eintraege[i];
    if (e.ganz >= 0) {
        state = m_Ganz[static_cast<size_t>(e.ganz)];
        return;
    }
    state.assign(kStellen, '0');
    for (size_t w = 0; w < 2; ++w)
        for (uint64_t b = e.bits[w]; b != 0; b &= b - 1)
            state[64 * w + static_cast<size_t>(__builtin_ctzll(b))] = '1';
}

namespace {

// Writes v seven bits a byte, low bits first, a set high bit where more follow; at most ten bytes.
[[gnu::always_inline]] inline uint8_t *Varint(uint64_t v, uint8_t *aus) {
    while (v >= 0x80) {
        *aus++ = static_cast<uint8_t>(v | 0x80);
        v >>= 7;
    }
    *aus++ = static_cast<uint8_t>(v);
    return aus;
}

// Reads a number Varint wrote at p (before ende); false past the end or for more than 64 bits.
bool Varint(const uint8_t *&p, const uint8_t *ende, uint64_t &v) {
    v = 0;
    for (int s = 0; s < 64 && p < ende; s += 7) {
        const uint8_t b = *p++;
        v |= static_cast<uint64_t>(b & 0x7F) << s;
        if (!(b & 0x80))
            return true;
    }
    return false;
}

} // namespace

void C1ZadiX::NotizSchreiben(const std::vector<std::array<uint64_t, 2>> &keys, std::vector<uint8_t> &aus,
                             std::vector<NotizMarke> *marken) {
    // Each key after the one before, as a number whose two low bits say how: 0, the same first word and the second
    // grown by the rest; 1, the first word grown by the rest and the second whole after it; 2, both words whole
    // after it (a growth of 2^62 or more).
    constexpr uint64_t kWeit = uint64_t{1} << 62;
    // Written into a block on the stack, moved over whenever it may not hold the next key (three numbers of ten
    // bytes at most).
    aus.clear();
    if (marken)
        marken->clear();
    std::array<uint8_t, 4096> block;
    uint8_t *p = block.data();
    std::array<uint64_t, 2> vor{0, 0};
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::array<uint64_t, 2> &k = keys[i];
        if (p > block.data() + block.size() - 30) {
            aus.insert(aus.end(), block.data(), p);
            p = block.data();
        }
        // A mark at the key before: reading goes on from there.
        if (marken && i > 0 && i % kNotizMarke == 0)
            marken->push_back({vor, static_cast<uint32_t>(aus.size() + static_cast<size_t>(p - block.data()))});
        if (k[0] == vor[0] && k[1] - vor[1] < kWeit) {
            p = Varint((k[1] - vor[1]) << 2, p);
        } else if (k[0] - vor[0] < kWeit) {
            p = Varint((k[0] - vor[0]) << 2 | 1, p);
            p = Varint(k[1], p);
        } else {
            p = Varint(2, p);
            p = Varint(k[0], p);
            p = Varint(k[1], p);
        }
        vor = k;
    }
    aus.insert(aus.end(), block.data(), p);
}

bool C1ZadiX::NotizHat(const std::vector<uint8_t> &notiz, const std::array<uint64_t, 2> &key,
                       const std::vector<NotizMarke> *marken) {
    const uint8_t *p = notiz.data(), *ende = p + notiz.size();
    std::array<uint64_t, 2> k{0, 0};
    if (marken) {
        // The last mark not above key: its key is read, and reading goes on after it.
        const auto m =
            std::upper_bound(marken->begin(), marken->end(), key,
                             [](const std::array<uint64_t, 2> &a, const NotizMarke &b) { return a < b.key; });
        if (m != marken->begin()) {
            const NotizMarke &v = *std::prev(m);
            if (v.key == key)
                return true;
            if (v.stelle > notiz.size())
                return false;
            k = v.key;
            p = notiz.data() + v.stelle;
        }
    }
    uint64_t v = 0;
    while (p < ende && Varint(p, ende, v)) {
        const uint64_t art = v & 3;
        if (art == 0) {
            k[1] += v >> 2;
        } else if (art == 1) {
            k[0] += v >> 2;
            if (!Varint(p, ende, k[1]))
                return false;
        } else if (!(art == 2 && Varint(p, ende, k[0]) && Varint(p, ende, k[1]))) {
            return false;
        }
        if (k == key)
            return true;
        if (key < k)
            return false;
    }
    return false;
}

bool C1ZadiX::ZustandsSchluessel(int iKomb, const Kombination &k, std::string_view state,
                                 std::array<uint64_t, 2> &key) {
    // Bit Anz − i of the pattern is set where entry i takes its favourable factor ('0'); the number lies above the
    // 96 bits of the pattern.
    constexpr int kBits = 96;
    if (iKomb < 0 || k.Anz < 0 || k.Anz > kBits)
        return false;
    key = {static_cast<uint64_t>(static_cast<uint32_t>(iKomb)) << 32, 0};
    for (int i = 1; i <= k.Anz; ++i) {
        const size_t lf = static_cast<size_t>(k.Lf[static_cast<size_t>(i)]);
        if (lf >= state.size())
            return false;
        const int bit = k.Anz - i;
        if (state[lf] == '0')
            key[bit < 64 ? 1 : 0] |= uint64_t{1} << (bit % 64);
    }
    return true;
}

void C1ZadiX::LinienNurNachtragen(bool an) {
    m_bLinienNachtragen = an;
    m_LinienOrte.clear();
}

void C1ZadiX::LinienNachtragen(int iStabzug, int iKomb, const std::string &state) {
    std::array<uint64_t, 2> key{};
    if (iKomb < 1 || iKomb > m_Komb.mKombAnz ||
        !ZustandsSchluessel(iKomb, m_Komb.m_Kombination.at(static_cast<size_t>(iKomb)), state, key))
        return;
    const int art = m_Komb.m_Kombination[static_cast<size_t>(iKomb)].Art;
    if (art != 1 && art != 2 && art != 6)
        return;
    const EigeneKorrekturen eigen = KorrekturenDesModells();
    const int stufe = m_iStufe;
    m_iStufe = 0;
    for (const LinienOrt &o : m_LinienOrte) {
        if (o.iStabzug != iStabzug || !(NotizHat(o.zustaende, key, &o.marken) || KlasseHat(o, key)))
            continue;
        int iStab = 0;
        double xs = 0.0;
        if (!Stabzug2Stab(iStabzug, o.x, iStab, xs))
            continue;
        // The point as the walk gives it a state it does not design: its forces and deformations, the faces open
        // (OffeneFlaechenBemessen designs them), the rest as the walk of bending alone leaves it.
        double w[12] = {};
        CalcXKomb(iKomb, state, "Stab", iStab, xs, 1, 1, w);
        using Korr = double (C1ZadiX::*)(double, int, const std::string &, int);
        static constexpr Korr korrektur[10] = {nullptr,
                                               &C1ZadiX::KorrBemessWert1,
                                               &C1ZadiX::KorrBemessWert2,
                                               &C1ZadiX::KorrBemessWert3,
                                               &C1ZadiX::KorrBemessWert4,
                                               &C1ZadiX::KorrBemessWert5,
                                               &C1ZadiX::KorrBemessWert6,
                                               &C1ZadiX::KorrBemessWert7,
                                               &C1ZadiX::KorrBemessWert8,
                                               &C1ZadiX::KorrBemessWert9};
        const auto korr = [&](size_t i, double v) {
            return eigen.wert[i] ? v : (this->*korrektur[i])(v, iKomb, state, 0);
        };
        OrtErgebnis e;
        e.Stabzug = iStabzug;
        e.x = o.x;
        e.bSchubZ = e.bSchubY = 0;
        Kraefte(art == 2 ? e.ZustandA : e.ZustandT, korr(4, w[6]), korr(5, w[7]), korr(6, w[8]), korr(7, w[9]),
                korr(8, w[10]), korr(9, w[11]));
        e.Bewe.Asu = e.Bewe.Aso = std::numeric_limits<double>::quiet_NaN();
        AddZustandsL(iStabzug, iKomb, m_iBerechnungsart, state, &e, korr(1, w[0]), korr(2, w[1]), korr(3, w[2]), true);
    }
    m_iStufe = stufe;
}

void C1ZadiX::OffeneFlaechenBemessen(int iStabzug, int iKomb, const std::string &state) {
    ZustandsLSatz *d = FindeZustandsL(iStabzug, iKomb, m_iBerechnungsart, state);
    if (!d || iKomb < 1 || iKomb > m_Komb.mKombAnz)
        return;
    const int art = m_Komb.m_Kombination.at(static_cast<size_t>(iKomb)).Art;
    if (art != 1 && art != 2 && art != 6)
        return;
    constexpr size_t unten = 9, oben = 10;
    for (int i = 0; i < std::min(d->Punkte(unten), d->Punkte(oben)); ++i) {
        const bool offenU = std::isnan(d->GetZ(unten, i)), offenO = std::isnan(d->GetZ(oben, i));
        if (!offenU && !offenO)
            continue;
        // The point's abscissa is that of the location that wrote it last.
        const double x = d->GetX(unten, i);
        int iStab = 0;
        double xs = 0.0;
        if (!Stabzug2Stab(iStabzug, x, iStab, xs))
            continue;
        double w[12] = {};
        CalcXKomb(iKomb, state, "Stab", iStab, xs, 1, 1, w);
        OrtErgebnis e;
        e.Stabzug = iStabzug;
        e.x = x;
        e.bBiegung = 1;
        e.bSchubZ = e.bSchubY = 0;
        OrtZustand &z = art == 2 ? e.ZustandA : e.ZustandT;
        z.My = KorrBemessWert8(w[10], iKomb, state, 0);
        z.Qz = KorrBemessWert6(w[8], iKomb, state, 0);
        z.Mz = KorrBemessWert9(w[11], iKomb, state, 0);
        z.Qy = KorrBemessWert5(w[7], iKomb, state, 0);
        z.N = KorrBemessWert4(w[6], iKomb, state, 0);
        z.Mx = KorrBemessWert7(w[9], iKomb, state, 0);
        z.KombNr = iKomb;
        z.KombStr = state;
        std::array<std::array<double, 3>, 6> anteile{};
        double w1 = 0, w2 = 0, w3 = 0, w4 = 0, w5 = 0;
        CalcTeilSchnittgr(iStabzug, x, anteile, &w1, &w2, &w3, &w4, &w5);
        int nBem = 0;
        BemessQuer(iStabzug, e, 1, 0, iKomb, state, anteile, w1, w2, w3, w4, w5, nBem);
        if (offenU)
            d->SetPunkt(unten, i, x, e.Bewe.Asu);
        if (offenO)
            d->SetPunkt(oben, i, x, e.Bewe.Aso);
    }
}
