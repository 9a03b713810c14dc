/*
 * Swaps the design library's function table for recording functions as long as a FakePetroxg
 * lives. A call is first copied into the record, then answered by the test's function if one is
 * set, else passed on to the library's entry. The entries are plain functions without an object,
 * so record and library table are file-wide, and a second FakePetroxg would clear the first one's
 * record.
 */
#include "PetroxgFake.h"

#include <cstring>

namespace brixtest {

namespace {

PetroxgProtokoll g_protokoll;
PetroxgApi g_bibliothek{};

int FakeBiegeCalc(const PXG_BiegeIn *in, PXG_BiegeOut *out) {
    g_protokoll.biege.push_back(*in);
    if (g_protokoll.biegeAntwort) {
        // Fields the answer leaves alone read 0, status included.
        std::memset(out, 0, sizeof *out);
        g_protokoll.biegeAntwort(*in, *out);
        return out->status;
    }
    return g_bibliothek.BiegeCalc(in, out);
}

int FakeMasque(int modus, int flag, const PXG_MasqueIn *in, PXG_MasqueOut *out) {
    g_protokoll.masque.push_back({modus, flag, *in});
    if (g_protokoll.masqueAntwort) {
        std::memset(out, 0, sizeof *out);
        g_protokoll.masqueAntwort(g_protokoll.masque.back(), *out);
        return out->status;
    }
    return g_bibliothek.CalcBEMEMASQUE(modus, flag, in, out);
}

int FakeSchubCalc(const PXG_SchubIn *in, PXG_SchubOut *out) {
    g_protokoll.schub.push_back(*in);
    if (g_protokoll.schubAntwort) {
        std::memset(out, 0, sizeof *out);
        g_protokoll.schubAntwort(*in, *out);
        return out->status;
    }
    return g_bibliothek.SchubCalc(in, out);
}

int FakeQuer(int kind, double d, const double dims[10], double *r1, double *r2, double *r3, double *r4, double *r5,
             double *r6, double *r7, double *r8, double *r9) {
    QuerAufruf a{kind, d, {}};
    std::memcpy(a.quer.data(), dims, sizeof(double) * 10);
    g_protokoll.quer.push_back(a);
    if (g_protokoll.querAntwort) {
        std::array<double, 9> r{};
        g_protokoll.querAntwort(a, r);
        // Answers go back by position, r[0] to *r1 up to r[8] to *r9; a slot left unset gives 0.
        double *ziel[] = {r1, r2, r3, r4, r5, r6, r7, r8, r9};
        for (size_t i = 0; i < 9; ++i)
            *ziel[i] = r[i];
        return 0;
    }
    return g_bibliothek.CalcBEMEQUERX(kind, d, dims, r1, r2, r3, r4, r5, r6, r7, r8, r9);
}

const PetroxgApi kFake{&FakeBiegeCalc, &FakeMasque, &FakeSchubCalc, &FakeQuer};

} // namespace

const PetroxgApi &Bibliothek() {
    static const PetroxgApi bibliothek = [] {
        const PetroxgApi *vorher = &GetPetroxgApi();
        // Without an override the getter yields the library's own table; it is copied by value,
        // once, before the earlier override returns.
        SetPetroxgApi(nullptr);
        const PetroxgApi b = GetPetroxgApi();
        SetPetroxgApi(vorher);
        return b;
    }();
    return bibliothek;
}

FakePetroxg::FakePetroxg() : p(g_protokoll) {
    g_bibliothek = Bibliothek();
    g_protokoll = PetroxgProtokoll{};
    SetPetroxgApi(&kFake);
}

FakePetroxg::~FakePetroxg() {
    SetPetroxgApi(nullptr);
    // Also drops the answer functions, which may hold references to the test's locals.
    g_protokoll = PetroxgProtokoll{};
}

} // namespace brixtest
