#pragma once
// Beams built through the beam model's setters, as the calculation run builds them: nodes 1 … n+1 on the x axis,
// members 1 … n, chain 1 over all members, material 1 from a real EC2 design object (C20/25 defaults, E 29000),
// one 30/60 rectangle over the whole chain. Supports are joint types written through the solver interface.
#include "brix/design/C1BemessungEC2.h"
#include "brix/model/C1ZadiXX.h"
#include "statics/C1Quer.h"

#include <memory>
#include <string>
#include <vector>

namespace modeltest {

// Joint types of the model beams.
constexpr int LAGER_GELENKIG = 1; // x, y, z held
constexpr int LAGER_ROLLE = 2;    // y, z held
constexpr int LAGER_EINGESPANNT = 3;

// A rectangle b/d (cm) over the chain stretch [xa, xe) with its section values from the design object.
inline C1Quer rechteck(C1Bemessung &beme, double b, double d, double xa, double xe, double dAbzug = 0.0) {
    C1Quer q;
    q.iQuer = 1;
    q.Quer[1] = b;
    q.Quer[2] = d;
    q.xa = xa;
    q.xe = xe;
    q.dAbzug = dAbzug;
    q.Bemetyp = beme.Bemetyp;
    beme.SetQuer(q);
    return q;
}

// Model is C1ZadiX, or C1ZadiXX with its input set by the test.
template <class Model> struct ModellBalkenT {
    C1BemessungEC2 beme;
    std::unique_ptr<Model> modell = std::make_unique<Model>();

    // Nodes at the abscissae with their joint types (0: none); chain 1 over all members.
    ModellBalkenT(const std::vector<double> &x, const std::vector<int> &lager, int systyp = 1) {
        C1ZadiX &m = *modell;
        m.Init("Modell", systyp);
        m.SetGele(LAGER_GELENKIG, -1, -1, -1, -1, 0, -1);
        m.SetGele(LAGER_ROLLE, 0, -1, -1, -1, 0, -1);
        m.SetGele(LAGER_EINGESPANNT, -1, -1, -1, -1, -1, -1);
        for (size_t i = 0; i < x.size(); ++i)
            m.SetKnot(static_cast<int>(i + 1), x[i], 0.0, 0.0, lager[i], 0);
        for (size_t i = 1; i < x.size(); ++i)
            m.SetStab(static_cast<int>(i), static_cast<int>(i), static_cast<int>(i + 1), 0, 0, 1);
        m.SetStabzug(1, 1, static_cast<int>(x.size() - 1), 0, "Stabzug 1");
        m.SetMate(1, &beme);
    }

    // One rectangle over the whole chain, handed to the solver.
    void querschnitt(double b = 30.0, double d = 60.0) {
        modell->SetQuerStabzug(1, 1, rechteck(beme, b, d, 0.0, modell->GetTL(1)));
        modell->SetQuerschnitte2Zadi(1, 0);
    }

    Model &operator*() { return *modell; }
    Model *operator->() { return modell.get(); }
};

using ModellBalken = ModellBalkenT<C1ZadiX>;

} // namespace modeltest
