#pragma once
// A recording stand-in for the concrete-design library: while a FakePetroxg lives, the design classes call it
// instead of the library. It keeps a copy of every input record and answers through a replaceable function; an
// entry without an answer function passes the call on to the real library.
#include "brix/design/PetroxgApi.h"

#include <array>
#include <functional>
#include <vector>

namespace brixtest {

struct QuerAufruf {
    int iQuer;
    double d;
    std::array<double, 10> quer;
};

struct MasqueAufruf {
    int modus;
    int flag;
    PXG_MasqueIn in;
};

struct PetroxgProtokoll {
    std::vector<PXG_BiegeIn> biege;
    std::vector<MasqueAufruf> masque;
    std::vector<PXG_SchubIn> schub;
    std::vector<QuerAufruf> quer;

    std::function<void(const PXG_BiegeIn &, PXG_BiegeOut &)> biegeAntwort;
    std::function<void(const MasqueAufruf &, PXG_MasqueOut &)> masqueAntwort;
    std::function<void(const PXG_SchubIn &, PXG_SchubOut &)> schubAntwort;
    std::function<void(const QuerAufruf &, std::array<double, 9> &)> querAntwort;
};

class FakePetroxg {
public:
    FakePetroxg();
    ~FakePetroxg();
    FakePetroxg(const FakePetroxg &) = delete;
    FakePetroxg &operator=(const FakePetroxg &) = delete;

    PetroxgProtokoll &p;
};

// The library itself as the design classes see it without a fake; null where it lacks the entry.
const PetroxgApi &Bibliothek();

} // namespace brixtest
