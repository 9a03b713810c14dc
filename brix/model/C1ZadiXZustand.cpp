// State lines per combination: the values found at each design location for one combination and state text, as
// 19 lines over the chain abscissa, kept in m_ZustandsL.
#include "brix/model/C1ZadiX.h"

#include <algorithm>
#include <string>

namespace {

// Blanks removed at both ends, padded with '0' and cut to 99 characters.
std::string zustandsText(const std::string &kombStr) {
    // Built in place: every state of every location asks for its lines.
    std::string s;
    s.reserve(99);
    const size_t a = kombStr.find_first_not_of(' ');
    if (a != std::string::npos)
        s.append(kombStr, a, std::min<size_t>(kombStr.find_last_not_of(' ') - a + 1, 99));
    s.append(99 - s.size(), '0');
    return s;
}

} // namespace

C1ZadiX::ZustandsLKey C1ZadiX::MakeZustandsLKey(int iStabzug, int iKomb, int k3, const std::string &kombStr) {
    ZustandsLKey key;
    key.k0 = iStabzug;
    key.k1 = iKomb;
    key.text = zustandsText(kombStr);
    key.k3 = k3;
    return key;
}

void C1ZadiX::SetZustandsLinien(int iKomb, const std::string &, const OrtErgebnis *pErg, ZustandsLData *pData, double u,
                                double wy, double wz) {
    if (!pErg || !pData || iKomb < 1 || iKomb > m_Komb.mKombAnz)
        return;
    const int art = m_Komb.m_Kombination.at(static_cast<size_t>(iKomb)).Art;
    if (art < 1)
        return;
    const OrtZustand &z = art == 1 || art == 6 ? pErg->ZustandT : (art == 2 ? pErg->ZustandA : pErg->ZustandG);
    const double werte[19] = {z.N,
                              z.My,
                              z.Mz,
                              z.Mx,
                              z.Qz,
                              z.Qy,
                              u * 1000.0,
                              wy * 1000.0,
                              wz * 1000.0,
                              pErg->Bewe.Asu,
                              pErg->Bewe.Aso,
                              pErg->Bewe.aswz,
                              pErg->Bewe.aswy,
                              pErg->Bewe.AsT,
                              pErg->Span1.AusnGx,
                              pErg->Span1.AusnTau,
                              pErg->Span1.AusnGv,
                              pErg->Span1.AusnStabi,
                              pErg->Span1.AusnF};
    // Links and torsion steel (lines 11 to 13) come from the shear design: a record whose shear was not designed
    // holds zeros there that are no values, and a zero among the designed points draws a notch to the axis.
    auto bemessen = [pErg](int i) {
        return i == 11   ? pErg->bSchubZ != 0
               : i == 12 ? pErg->bSchubY != 0
               : i == 13 ? pErg->bSchubZ != 0 || pErg->bSchubY != 0
                         : true;
    };
    for (int i = 0; i < 19; ++i)
        if (bemessen(i))
            pData->linie[static_cast<size_t>(i)].AddPunkt(pErg->x, werte[i], true, 0.001);
}

bool C1ZadiX::GetZustandsL(int iStabzug, int iKomb, int k3, const std::string &kombStr, ZustandsLData *pData) {
    const auto it = m_ZustandsL.find(MakeZustandsLKey(iStabzug, iKomb, k3, kombStr));
    if (it == m_ZustandsL.end())
        return false;
    if (pData)
        *pData = it->second;
    return true;
}

void C1ZadiX::AddZustandsL(int iStabzug, int iKomb, int k3, const std::string &kombStr, const OrtErgebnis *pErg,
                           double u, double wy, double wz, bool bSpeichern) {
    const ZustandsLKey key = MakeZustandsLKey(iStabzug, iKomb, k3, kombStr);
    const auto it = m_ZustandsL.find(key);
    if (it != m_ZustandsL.end()) {
        SetZustandsLinien(iKomb, kombStr, pErg, &it->second, u, wy, wz);
        return;
    }
    ZustandsLData neu;
    SetZustandsLinien(iKomb, kombStr, pErg, &neu, u, wy, wz);
    if (bSpeichern)
        m_ZustandsL.emplace(key, std::move(neu));
}

C1ZadiX::ZustandsLData *C1ZadiX::FindeZustandsL(int iStabzug, int iKomb, int k3, const std::string &kombStr) {
    const auto it = m_ZustandsL.find(MakeZustandsLKey(iStabzug, iKomb, k3, kombStr));
    return it == m_ZustandsL.end() ? nullptr : &it->second;
}

void C1ZadiX::SetZustandsL(int iStabzug, int iKomb, int k3, const std::string &kombStr, const ZustandsLData *pData,
                           bool bNeu) {
    if (!pData)
        return;
    const ZustandsLKey key = MakeZustandsLKey(iStabzug, iKomb, k3, kombStr);
    const auto it = m_ZustandsL.find(key);
    if (it != m_ZustandsL.end())
        it->second = *pData;
    else if (bNeu)
        m_ZustandsL.emplace(key, *pData);
}
