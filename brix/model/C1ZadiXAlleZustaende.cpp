// Every load state of the combinations at one member point, in the running order.
#include "brix/model/C1ZadiX.h"

#include "statics/C1Exception.h"

#include <cstdint>

void C1ZadiX::AlleZustaende(int iStab, double x, int aux1, int aux2, std::vector<Lastzustand> &liste) {
    // The states of NextSchnittgrKomb for n = 1, 2, … in one walk over the combinations: a serviceability
    // combination (kinds 3 … 5) runs through every stage, and a stage of another kind yields no state. The states
    // are written over the list's entries, which keeps their texts' memory.
    if (static_cast<unsigned>(iStab) > 1000u)
        throw C1Exception("C1ZadiX::NextSchnittgrKomb, unzul. Parameter iStab");
    size_t anz = 0;
    for (int e = 1; e <= m_Komb.mKombAnz; ++e) {
        const Kombination &k = m_Komb.m_Kombination.at(static_cast<size_t>(e));
        if (k.Art == 0)
            continue;
        // Below the exact bound a counted combination has fewer than 2^62 states.
        const int64_t m = k.Anz >= 62 ? INT64_MAX : int64_t{1} << k.Anz;
        const bool gebrauch = k.Art == 3 || k.Art == 4 || k.Art == 5;
        for (int stufe = 0; stufe < (gebrauch ? m_nStufen : 1); ++stufe) {
            m_iStufe = stufe;
            if (gebrauch && m_StufeKombArt.at(static_cast<size_t>(stufe)) != k.Art)
                continue;
            for (int64_t j = 1; j <= m; ++j) {
                if (anz == liste.size())
                    liste.emplace_back();
                Lastzustand &z = liste[anz++];
                z.iKomb = e;
                z.state.assign(80, '0');
                ZustandsTextIn(k, j, z.state);
                z.iStufe = stufe;
                CalcXKomb(e, z.state, "Stab", iStab, x, aux1, aux2, z.w.data());
            }
        }
    }
    liste.resize(anz);
}
