/*
 * Keeps one continuous-beam object in a shared slot and forwards every set-up, load, solve and
 * result call to it. Traeger_Init fills the slot and Traeger_Close empties it; in between, most
 * calls pass a small action to OnGirder, which supplies the girder and stops exceptions from
 * reaching the numeric code. The span count has to be set before any span property, because OnSpan
 * drops an index above the current count. The ITR_ and DTR_ functions add no logic beyond turning
 * an output argument into a return value.
 */
#include "quarn/analysis/GirderInterface.h"

#include "statics/C1Traeger.h"

#include <cmath>
#include <memory>

namespace quarn {

namespace {

// Returned by reference so that Traeger_Init and Traeger_Close can replace or empty the owner
// itself. The static is created on first use and lives until the program ends.
std::unique_ptr<C1Traeger> &Slot() {
    static std::unique_ptr<C1Traeger> girder;
    return girder;
}

// Runs an action on the girder in the slot; nothing while it is empty. Every error raised inside is swallowed:
// the numeric code sees no failure, and a result keeps the value its caller held.
template <class F> int OnGirder(F &&f) {
    // The raw pointer is borrowed for this one call. An action passed in must not call
    // Traeger_Init or Traeger_Close, as either would destroy the girder it is working on.
    C1Traeger *g = Slot().get();
    if (!g)
        return 1;
    try {
        f(*g);
    } catch (...) {
    }
    // The same 1 comes back after a normal run, an empty slot and a swallowed error, so callers
    // cannot read success from it.
    return 1;
}

// The span setters act only on spans 1..n.
template <class F> int OnSpan(int i, F &&f) {
    // The range test sits inside the action so that it asks the girder currently in the slot and
    // its errors are caught too. With 3 spans, i = 0 or i = 4 changes nothing.
    return OnGirder([&](C1Traeger &g) {
        if (i >= 1 && i <= g.GetnFeld())
            f(g.GetFeld(i));
    });
}

} // namespace

const C1Traeger *CurrentGirder() {
    return Slot().get();
}

int Traeger_Init() {
    try {
        // The new girder is fully built before the assignment destroys the previous one, so all
        // earlier settings and loads are gone afterwards.
        Slot() = std::make_unique<C1Traeger>();
    } catch (...) {
        // If construction fails, the previous girder is dropped as well; otherwise later calls
        // would go on adding to the old system.
        Slot().reset();
    }
    return 1;
}

int Traeger_Close() {
    Slot().reset();
    return 1;
}

int Traeger_SetnFeld(int n) {
    return OnGirder([n](C1Traeger &g) { g.SetnFeld(n); });
}

int Traeger_SetFeldL(int i, float l) {
    return OnSpan(i, [l](C1Feld &f) { f.SetLaenge(l); });
}

int Traeger_SetIy(int i, float iy) {
    return OnSpan(i, [iy](C1Feld &f) { f.SetIy(iy); });
}

// The modulus is stored as given. The girder documents kN/cm² while the torsion set-up passes Ecm in MN/m²; with
// every span standing alone the modulus does not enter the results.
int Traeger_SetEModul(float e) {
    return OnGirder([e](C1Traeger &g) { g.m_E = e; });
}

int Traeger_SetAufl_l(int i, int flag) {
    return OnSpan(i, [flag](C1Feld &f) { f.SetAuflAnf(flag, 0.0); });
}

int Traeger_SetAufl_r(int i, int flag) {
    return OnSpan(i, [flag](C1Feld &f) { f.SetAuflEnd(flag, 0.0); });
}

int Traeger_SetEinspannung1_CM(float c) {
    return OnGirder([c](C1Traeger &g) { g.Aufl1_cM = c; });
}

int Traeger_SetEinspannungN_CM(float c) {
    return OnGirder([c](C1Traeger &g) { g.Aufln_cM = c; });
}

int Traeger_SetAlleLagerEingespannt(int flag) {
    return OnGirder([flag](C1Traeger &g) { g.m_bAlleEingespannt = flag != 0; });
}

int Traeger_SetTorsionsstab(int flag) {
    return OnGirder([flag](C1Traeger &g) { g.m_bTorsionsstab = flag != 0; });
}

int Traeger_SetLast(int kind, int i, float a, float len, float w1, float w2, int lf) {
    // Both values must be negligible for the load to be skipped: w1 = 0 with w2 = 5 still passes,
    // as a triangular load needs. The 0 returned here, and for an empty slot, tells the caller
    // that no load was added.
    if (std::fabs(w1) <= 0.0001f && std::fabs(w2) <= 0.0001f)
        return 0;
    C1Traeger *g = Slot().get();
    if (!g)
        return 0;
    try {
        C1LastTr &l = g->m_Lasten;
        // Kinds 2 to 5 pass on only w1, though w2 still counts in the threshold test above. Kind 5
        // also ignores a and len. An unknown kind adds nothing but returns 1.
        switch (kind) {
        case 0:
            l.AddNormalKraft(lf, i, a, len, w1, w2);
            break;
        case 1:
            l.AddTrapezLast(lf, i, a, len, w1, w2);
            break;
        case 2:
            l.AddEinzelLast(lf, i, a, w1);
            break;
        case 3:
            l.AddMomentLast(lf, i, a, w1);
            break;
        case 4:
            l.AddTempLast(lf, i, a, len, w1);
            break;
        case 5:
            l.AddStsLast(lf, i, w1);
            break;
        default:
            break;
        }
    } catch (...) {
    }
    return 1;
}

int Traeger_Calc() {
    return OnGirder([](C1Traeger &g) { g.Calc(); });
}

int Traeger_CalcMx(int lf, float x, float &r) {
    // r is written only after Mx has returned, which is what leaves the caller's value intact when
    // Mx throws. The other result readers rely on the same order.
    return OnGirder([&](C1Traeger &g) { r = static_cast<float>(g.Mx(lf, x)); });
}

int Traeger_CalcQx(int lf, float x, float &r) {
    return OnGirder([&](C1Traeger &g) { r = static_cast<float>(g.Qx(lf, x)); });
}

int Traeger_CalcQxInSpan(int lf, int i, float x, float &r) {
    return OnGirder([&](C1Traeger &g) {
        // An index outside the spans or load cases gives a definite 0 here, whereas an empty slot
        // leaves r as it was.
        if (i < 1 || i > g.GetnFeld() || lf < 1 || lf > g.GetAnzLastfaelle()) {
            r = 0.0f;
            return;
        }
        const C1Feld &f = g.GetFeld(i);
        // The two Q0 values are taken from the same span and handed back to it, so no search by
        // global abscissa takes place that could pick the neighbour at a support.
        r = static_cast<float>(f.Qx(lf, f.GetQ0(lf, 1), f.GetQ0(lf, 2), x));
    });
}

int Traeger_CalcNx(int lf, float x, float &r) {
    return OnGirder([&](C1Traeger &g) { r = static_cast<float>(g.Nx(lf, x)); });
}

int Traeger_CalcA(int lf, int s, float &r) {
    return OnGirder([&](C1Traeger &g) { r = static_cast<float>(g.CalcA(lf, s)); });
}

int Traeger_CalcMA(int lf, int s, float &r) {
    return OnGirder([&](C1Traeger &g) { r = static_cast<float>(g.CalcMA(lf, s)); });
}

int ITR_INIT() {
    return Traeger_Init();
}
int ITR_CLOSE() {
    return Traeger_Close();
}
int ITR_SETNFELD(const int &n) {
    return Traeger_SetnFeld(n);
}
int ITR_SETFELDL(const int &i, const float &l) {
    return Traeger_SetFeldL(i, l);
}
int ITR_SETIY(const int &i, const float &iy) {
    return Traeger_SetIy(i, iy);
}
int ITR_SETEMODUL(const float &e) {
    return Traeger_SetEModul(e);
}
int ITR_SETAUFL_L(const int &i, const int &flag) {
    return Traeger_SetAufl_l(i, flag);
}
int ITR_SETAUFL_R(const int &i, const int &flag) {
    return Traeger_SetAufl_r(i, flag);
}
int ITR_SETEINSPANNUNG1_CM(const float &c) {
    return Traeger_SetEinspannung1_CM(c);
}
int ITR_SETEINSPANNUNGN_CM(const float &c) {
    return Traeger_SetEinspannungN_CM(c);
}
int ITR_SETALLELAGEREINGESPANNT(const int &flag) {
    return Traeger_SetAlleLagerEingespannt(flag);
}
int ITR_SETTORSIONSSTAB(const int &flag) {
    return Traeger_SetTorsionsstab(flag);
}
int ITR_SETLAST(const int &kind, const int &i, const float &a, const float &len, const float &w1, const float &w2,
                const int &lf) {
    return Traeger_SetLast(kind, i, a, len, w1, w2, lf);
}
int ITR_CALC() {
    return Traeger_Calc();
}

namespace {
// Starting r at 0 turns an empty slot or a raised error into the result 0. A is deduced as float
// for an abscissa and int for a support, so one template serves both kinds of reader.
template <class F, class A> float Result(F entry, int lf, A where) {
    float r = 0.0f;
    entry(lf, where, r);
    return r;
}
} // namespace

float DTR_CALCMX(const int &lf, const float &x) {
    return Result(Traeger_CalcMx, lf, x);
}
float DTR_CALCQX(const int &lf, const float &x) {
    return Result(Traeger_CalcQx, lf, x);
}
float DTR_CALCQXFELD(const int &lf, const int &i, const float &x) {
    // This entry takes a span as well as an abscissa and so does not fit Result; the zero start
    // serves the same purpose.
    float r = 0.0f;
    Traeger_CalcQxInSpan(lf, i, x, r);
    return r;
}
float DTR_CALCNX(const int &lf, const float &x) {
    return Result(Traeger_CalcNx, lf, x);
}
float DTR_CALCA(const int &lf, const int &s) {
    return Result(Traeger_CalcA, lf, s);
}
float DTR_CALCMA(const int &lf, const int &s) {
    return Result(Traeger_CalcMA, lf, s);
}

} // namespace quarn
