// Loads onto chains: point loads, line loads over a stretch, the self-weight and node loads are split onto the
// members of a chain and written as solver load records under the load case of their action and span.
#include "brix/model/C1ZadiX.h"

#include "brix/solver/zadi_matrix.h"
#include "statics/C1Exception.h"
#include "statics/NumericHelpers.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace {

// Turns loads given in chain coordinates into solver loads on single members or nodes. A line load
// is cut to each member by TrapezAufStabzug, and a point load goes to the first member or node
// that EinzelAufStabzug reports. Self-weight is first gathered into stretches of equal weight,
// which then pass through SetLastStrecke like other line loads. Lastfall supplies the load case
// from the action and the member's span, so actions must be defined before loads are set. Load
// keys are compared in upper case, which makes their spelling case-insensitive.
std::string gross(const std::string &key) {
    std::string s = key;
    for (char &c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

// A load case of 0 means the action is unknown, and the throw keeps such a load from being
// written. The operation name serves only the message.
int C1ZadiX::Lastfall(int iEinw, int iStab, const char *operation) {
    const int lf = m_Komb.LastfallZuordnen(iEinw, GetFeldVonStab(iStab));
    if (lf == 0)
        throw C1Exception(std::string("C1ZadiX::") + operation + ", Einwirkung nicht definiert");
    return lf;
}

int C1ZadiX::SetEinwirkung(int iEinw, char cArt, int Art, int KLED, const std::string &desc, int Ausschlussgruppe,
                           bool Brandlast, bool NichtBemessen) {
    m_Komb.SetEinwirkung(iEinw, cArt, Art, KLED, desc, Ausschlussgruppe, Brandlast, NichtBemessen, false);
    return 1;
}

// Cuts a trapezoidal load to member iFeld and returns 0, with all four outputs at 0, when the load
// misses it. For a member from 4 to 8 and a load with xa 2, len 8, q1 0 and q2 8, the slope is 1:
// xl is 0, ll is 4, q1l is 2 and q2l is 6.
int C1ZadiX::TrapezAufStabzug(int iStabzug, int iFeld, double xa, double len, double q1, double q2, double &xl,
                              double &ll, double &q1l, double &q2l) {
    PruefeStabzug(iStabzug, "C1ZadiX::TrapezAufStabzug, unzul. Parameter iStabzug");
    if (iFeld < 0 || iFeld > 1000)
        throw C1Exception("C1ZadiX::TrapezAufStabzug, unzul. Parameter iFeld");
    xl = ll = q1l = q2l = 0.0;
    const Stabzug &zug = m_Stabzug[static_cast<size_t>(iStabzug)];
    if (!zug.use || !m_Stab[static_cast<size_t>(iFeld)].use || !zug.imStab[static_cast<size_t>(iFeld)])
        return 0;
    const double h = zug.xa[static_cast<size_t>(iFeld)];
    const double g = zug.xe[static_cast<size_t>(iFeld)];
    double f = xa + len;
    // The codes -1000 and -2000 are replaced by the true length, because the slope below divides
    // by len. For -1000, a member that begins after xa must drop out here; since f becomes the
    // member's own end, every later member would otherwise take the load too.
    if (is_equal_rel(len, -1000.0)) {
        // To the end of the member in which the load starts.
        if (xa < h)
            return 0;
        f = g;
        len = g - xa;
    } else if (is_equal_rel(len, -2000.0)) {
        // To the end of the chain.
        f = zug.TL;
        len = zug.TL - xa;
    }
    if (xa > g || f < h)
        return 0;
    xl = xa < h ? 0.0 : xa - h;
    ll = std::min(f, g) - h - xl;
    // Remainders of 0.001 or less are dropped. This also settles a load that starts exactly at a
    // joint: the member ending there gets length 0, and the next one takes the load.
    if (ll <= 0.001) {
        xl = ll = 0.0;
        return 0;
    }
    q1l = q1;
    q2l = q2;
    const double steigung = len != 0.0 ? (q2 - q1) / len : 0.0;
    if (xa < h)
        q1l = steigung * (h - xa) + q1;
    if (f > g)
        q2l = steigung * (g - xa) + q1;
    return 1;
}

int C1ZadiX::SetLastStrecke(int iEinw, int iStabzug, double xa, double len, double q1, double q2,
                            const std::string &key) {
    PruefeStabzug(iStabzug, "C1ZadiX::SetLastStrecke, unzul. Parameter iStabzug");
    const std::string k = gross(key);
    using Writer = int (C1Zadi::*)(int, int, double, double, double, double);
    static const std::pair<const char *, Writer> writers[] = {
        {"MLX", &C1Zadi::SetLastMLX}, {"MLY", &C1Zadi::SetLastMLY}, {"MLZ", &C1Zadi::SetLastMLZ},
        {"SLX", &C1Zadi::SetLastSLX}, {"SLY", &C1Zadi::SetLastSLY}, {"SLZ", &C1Zadi::SetLastSLZ},
        {"SGX", &C1Zadi::SetLastSGX}, {"SGY", &C1Zadi::SetLastSGY}, {"SGZ", &C1Zadi::SetLastSGZ},
        {"SPX", &C1Zadi::SetLastSPX}, {"SPY", &C1Zadi::SetLastSPY}, {"SPZ", &C1Zadi::SetLastSPZ},
    };
    Writer writer = nullptr;
    for (const auto &[name, w] : writers)
        if (k == name)
            writer = w;
    // An unknown key writes nothing, yet still returns 1.
    if (!writer && k != "TMP")
        return 1;
    for (int i = 0; i <= m_iStabMax; ++i) {
        double xl = 0.0;
        double ll = 0.0;
        double q1l = 0.0;
        double q2l = 0.0;
        if (!TrapezAufStabzug(iStabzug, i, xa, len, q1, q2, xl, ll, q1l, q2l))
            continue;
        const int lc = Lastfall(iEinw, i, "SetLastStrecke");
        // The writers get the intensities at the cut ends, whereas TMP below gets q1 and q2
        // unchanged on each member it touches.
        if (writer)
            (this->*writer)(lc, i, xl, ll, q1l, q2l);
        else
            SetLastTMP(lc, i, xl, ll, 0.0, q1, q2);
    }
    return 1;
}

int C1ZadiX::SetLastEinzel(int iEinw, int iStabzug, double x, double px, double py, double pz, const std::string &key) {
    // Index and count are checked before anything is stored or counted.
    PruefeStabzug(iStabzug, "C1ZadiX::SetLastEinzel, unzul. Parameter iStabzug");
    C1Exception::Assert(m_nEinzel + 1 < MAXEINZEL, "Dimensionierung", "C1ZadiX::GetStabzugWinkelXZ");
    const Stabzug &zug = m_Stabzug[static_cast<size_t>(iStabzug)];
    // A load at a chain end stands on the end node, at the start as at the end: within the same part of the
    // chain's length that takes a load near the end onto its node.
    const double xKnoten = std::fabs(x) <= 0.001 * zug.TL ? 0.0 : x;
    // The record never sits exactly on a chain end.
    if (is_equal_rel(x, zug.TL))
        x = zug.TL - 0.001;
    if (is_equal_rel(x, 0.0))
        x = 0.001;
    // The count is raised before use, so it is also the index of the newest record. The record
    // keeps the key as passed and the chain position after the shift off the ends.
    ++m_nEinzel;
    EinzelLast &e = m_Einzel[static_cast<size_t>(m_nEinzel)];
    e.iStabzug = iStabzug;
    e.iEinw = iEinw;
    e.key = key;
    e.x = x;
    e.px = px;
    e.py = py;
    e.pz = pz;

    const std::string k = gross(key);
    for (int i = 0; i <= m_iStabMax; ++i) {
        double xl = 0.0;
        // A result of 0 means the load is not on member i, a negative one names the node as -r,
        // and a positive one leaves the distance along the member in xl. The loop returns at the
        // first hit, so a load at a joint is not entered twice.
        const int r = EinzelAufStabzug(iStabzug, i, xKnoten == 0.0 ? 0.0 : x, xl);
        if (r == 0)
            continue;
        if (r < 0) {
            const int knot = -r;
            if (k != "FLS" && k != "MLS" && k != "FGS" && k != "MGS")
                return 0;
            // A node load still needs a member to find its load case. In a chain of 4 members,
            // node 4 takes it from member 3; other nodes use the member at which the load was
            // found.
            const int lc = Lastfall(iEinw, knot == zug.anzStab ? knot - 1 : i, "SetLastEinzel");
            if (k == "FLS" || k == "MLS")
                return SetLastFLSMLSAufKnoten(lc, iStabzug, knot, px, py, pz, k);
            if (k == "FGS")
                return SetLastKnoten5(lc, knot, px, py, pz);
            return SetLastKnoten6(lc, knot, px, py, pz);
        }
        if (k != "FLS" && k != "MLS" && k != "FGS" && k != "MGS")
            return 0;
        const int lc = Lastfall(iEinw, i, "SetLastEinzel");
        if (k == "FLS")
            return SetLastEinzel9(lc, i, xl, px, py, pz);
        if (k == "MLS")
            return SetLastEinzel10(lc, i, xl, px, py, pz);
        if (k == "FGS")
            return SetLastEinzel11(lc, i, xl, px, py, pz);
        return SetLastEinzel12(lc, i, xl, px, py, pz);
    }
    return 1;
}

// Turns a vector given in chain axes with the chain's rotation before it is stored at the node,
// since the node writers are handed FGS and MGS components unturned.
int C1ZadiX::SetLastFLSMLSAufKnoten(int iLastfall, int iStabzug, int iKnot, double vx, double vy, double vz,
                                    const std::string &key) {
    const std::string k = gross(key);
    if (k != "FLS" && k != "MLS" && k != "TLK")
        throw C1Exception("C1ZadiX::SetLastFLSMLSAufKnoten; nur für Code 'FLS' und 'MLS'");
    double a0 = 0.0;
    double alpha = 0.0;
    double beta = 0.0;
    GetStabzugWinkelXZ(iStabzug, a0, alpha, beta);
    double T[9];
    DrehMatrix(a0, alpha, beta, T);
    double v[3] = {vx, vy, vz};
    DreheVektor(v, T, 1, -1);
    if (k == "FLS")
        return SetLastKnoten5(iLastfall, iKnot, v[0], v[1], v[2]);
    if (k == "MLS")
        return SetLastKnoten6(iLastfall, iKnot, v[0], v[1], v[2]);
    return SetLastTLK(iLastfall, iKnot, v[0], v[1], v[2]);
}

void C1ZadiX::DrehMatrix(double a, double b, double c, double T[9]) {
    // The solver's rotation: sines and cosines below 1e-5 count as 0.
    zadi_rot_winkel(a, b, c, T);
}

// Multiplies each triple as a row vector by T, so (1, 0, 0) becomes T[0], T[1], T[2]. The last
// parameter has no effect.
void C1ZadiX::DreheVektor(double *v, const double T[9], int count, int) {
    if (count <= 0)
        return;
    // The count is rounded up to whole triples: 4 values make 2 triples, so v must then hold 6.
    const int tripel = (count + 2) / 3;
    for (int t = 0; t < tripel; ++t) {
        double *u = v + 3 * t;
        // The result needs its own buffer, as all three sums read the old components.
        double w[3];
        for (int i = 0; i < 3; ++i)
            w[i] = u[0] * T[i] + u[1] * T[3 + i] + u[2] * T[6 + i];
        std::copy(w, w + 3, u);
    }
}

int C1ZadiX::SetLastEG(int iStabzug, int iEinw, double alpha) {
    PruefeStabzug(iStabzug, "C1ZadiX::SetLastEG, unzul. Parameter iStabzug");
    const Stabzug &zug = m_Stabzug[static_cast<size_t>(iStabzug)];

    // Stretches of equal self-weight along the chain, piece by piece.
    double s = 0.0;
    double g0 = 0.0;
    for (int i = 0; i <= m_iStabMax; ++i) {
        if (!zug.imStab[static_cast<size_t>(i)])
            continue;
        StabRec stab{};
        RecStab(&stab, i, 2);
        // A record of part count 0 is one piece, its first section over the whole member.
        const int nTeile = std::clamp(stab.nparts, 1, ZADI_MABS);
        // Each piece starts where the last one ended, so members must come in chain order by
        // index. Parts of 3 and 2 at weight 0.5, then 4 at 0.8, give the stretches 0 to 5 and 5 to
        // 9.
        for (int j = 0; j < nTeile; ++j) {
            const double laenge = stab.nparts > 0 ? static_cast<double>(stab.part_len[j]) : 0.0;
            double e = s + laenge;
            // A piece without a positive length runs to the member's end.
            if (!(laenge > 0.0))
                e = zug.xa[static_cast<size_t>(i)] + m_Stab[static_cast<size_t>(i)].L;
            QuerRec quer{};
            RecQuer(&quer, stab.quer[j], 2);
            const double g = quer.self_weight;
            if (std::fabs(g - g0) > 0.00001) {
                C1Exception::Assert(m_nEG + 1 < MAXEG, "Dimensionierung", "C1ZadiX::SetLastEG");
                EGStrecke &r = m_EG[static_cast<size_t>(++m_nEG)];
                r.iStabzug = iStabzug;
                r.iEinw = iEinw;
                r.xa = s;
                r.xe = e;
                r.qa = r.qe = g;
                r.key = "SGZ";
            } else if (m_nEG > 0) {
                m_EG[static_cast<size_t>(m_nEG)].xe = e;
            }
            g0 = g;
            s = e;
        }
    }

    const double a = deg_to_rad(alpha);
    for (int k = 1; k <= m_nEG; ++k) {
        const EGStrecke &r = m_EG[static_cast<size_t>(k)];
        // Records of other chains may stand in the same array. Requiring a positive length also
        // keeps the call below clear of the negative length codes.
        if (r.iStabzug != iStabzug || !(r.xe > r.xa))
            continue;
        // The weight is split by the angle in degrees: at 30, a weight of 1 gives 0.866 as SGZ and
        // 0.5 as SGY.
        const double fz[2] = {std::cos(a), std::sin(a)};
        const char *keys[2] = {"SGZ", "SGY"};
        for (int t = 0; t < 2; ++t) {
            const double q1 = fz[t] * r.qa;
            const double q2 = fz[t] * r.qe;
            // Drops a vanishing component, such as SGY at angle 0 or the tiny rounding rest of the
            // cosine at 90.
            if (std::max(std::fabs(q1), std::fabs(q2)) > 0.0001)
                SetLastStrecke(iEinw, iStabzug, r.xa, r.xe - r.xa, q1, q2, keys[t]);
        }
    }
    return 1;
}
