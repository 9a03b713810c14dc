// The beam a second time as two continuous beams, one for bending about y and one about z, from the solver
// database the model fill wrote; the redistribution and the minimum support moment take their spans and support
// moments from them.
#include "brix/design/C1Bemessung.h"
#include "brix/base/C1KEST.h"
#include "brix/base/C1StabInput.h"
#include "brix/model/C1Komb.h"
#include "brix/model/C1Stab.h"
#include "brix/model/C1ZadiXX.h"
#include "brix/solver/dbm.h"
#include "statics/C1Traeger.h"
#include "statics/NumericHelpers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

struct Knotenzeile {
    double x = 0.0;
    double feder[6] = {};
    double breite = 0.0;
};

// After the solver's plausibility a rigid spring reads −1e15: −0.9 or less is rigid, above 0.9 a spring.
bool starr(double c) {
    return c <= -0.9;
}

} // namespace

void C1Stab::CalcTraeger() {
    C1ZadiXX &m = *m_pZadi;
    // The combinations stay as they are while the envelopes are searched.
    const C1ZadiX::KombinationenFest fest(m);
    m_pTraegerY = std::make_unique<C1Traeger>();
    m_pTraegerZ = std::make_unique<C1Traeger>();
    for (auto &v : m_FeldLastfaelle)
        v.clear();
    for (auto &v : m_MindestFelder)
        v.clear();
    m_UmlagerungsOrt = {};
    m_FeldGrenzen = {};
    C1Traeger *tr[2] = {m_pTraegerY.get(), m_pTraegerZ.get()};

    // Node table in record order (ascending x).
    const int N = dbm_nrec(KAP_KNOT);
    std::vector<Knotenzeile> knoten(static_cast<size_t>(N) + 1);
    for (int k = 1; k <= N; ++k) {
        KnotRec rec{};
        m.RecKnot(&rec, k, 2);
        GeleRec gele{};
        Knotenzeile &z = knoten[static_cast<size_t>(k)];
        z.x = rec.x;
        if (rec.gele > 0 && m.RecGele(&gele, rec.gele, 2) != 0)
            for (int i = 0; i < 6; ++i)
                z.feder[i] = gele.spring[i];
        z.breite = m.GetAuflagerBreite(k);
    }

    // Supports of each girder and the girder span of every node's member.
    std::vector<double> xs[2], ws[2];
    std::vector<int> feld[2];
    for (int g = 0; g < 2; ++g) {
        feld[g].assign(static_cast<size_t>(N) + 1, 0);
        m_AuflagerDrehfedern[static_cast<size_t>(g)].clear();
    }
    for (int k = 1; k <= N; ++k) {
        const Knotenzeile &z = knoten[static_cast<size_t>(k)];
        for (int g = 0; g < 2; ++g) {
            const double c = g == 0 ? z.feder[2] : z.feder[1];
            if (k == 1 || k == N || std::fabs(c) > 0.9) {
                xs[g].push_back(z.x);
                ws[g].push_back(z.breite);
                m_AuflagerDrehfedern[static_cast<size_t>(g)].push_back(z.feder[g == 0 ? 4 : 5]);
            }
            if (k < N)
                feld[g][static_cast<size_t>(k)] = static_cast<int>(xs[g].size());
        }
    }
    const double E = m_pBemessung ? m_pBemessung->GetE() / 10.0 : 0.0;
    for (int g = 0; g < 2; ++g) {
        C1Traeger &t = *tr[g];
        const int n = static_cast<int>(xs[g].size()) - 1;
        t.SetnFeld(n);
        t.m_E = E;
        for (int i = 1; i <= n; ++i) {
            C1Feld &f = t.GetFeld(i);
            const double xa = xs[g][static_cast<size_t>(i - 1)];
            const double xe = xs[g][static_cast<size_t>(i)];
            C1Quer q;
            m.GetQuer(q, 1, 0.5 * (xa + xe), 1);
            f.SetIy(g == 0 ? q.Iy : q.Iz);
            f.SetLaenge(xe - xa);
            const int c = g == 0 ? 2 : 1;
            const int flagA = i == 1 && std::fabs(knoten[1].feder[c]) < 0.9 ? 0 : 1;
            const int flagE = i == n && std::fabs(knoten[static_cast<size_t>(N)].feder[c]) < 0.9 ? 0 : 1;
            f.SetAuflAnf(flagA, ws[g][static_cast<size_t>(i - 1)]);
            f.SetAuflEnd(flagE, ws[g][static_cast<size_t>(i)]);
        }
        // End restraints: rigid clamps, a spring above 0.9 restrains.
        const int cm = g == 0 ? 4 : 5;
        const double anf = knoten[1].feder[cm];
        const double end = knoten[static_cast<size_t>(N)].feder[cm];
        if (starr(anf))
            t.Aufl_1 = 1;
        else if (std::fabs(anf) > 0.9)
            t.Aufl1_cM = anf;
        if (starr(end))
            t.Aufl_n = 1;
        else if (std::fabs(end) > 0.9)
            t.Aufln_cM = end;
    }
    // Distance of each node from the first node of its girder span.
    std::vector<double> abstand[2];
    for (int g = 0; g < 2; ++g) {
        abstand[g].assign(static_cast<size_t>(N) + 1, 0.0);
        for (int k = 1; k < N; ++k) {
            int erster = k;
            while (erster > 1 && feld[g][static_cast<size_t>(erster - 1)] == feld[g][static_cast<size_t>(k)])
                --erster;
            abstand[g][static_cast<size_t>(k)] =
                knoten[static_cast<size_t>(k)].x - knoten[static_cast<size_t>(erster)].x;
        }
    }

    // Which load cases load each girder span itself: a load on one of its members or on a node inside it. A spring
    // or restraint at a node inside a span takes part in every load case. Elsewhere a load case's moment along the
    // span is the straight line between its end moments.
    const size_t nLf = static_cast<size_t>(C1Komb::kLastfaelle);
    std::vector<char> stuetze[2];
    for (int g = 0; g < 2; ++g) {
        const int n = static_cast<int>(xs[g].size()) - 1;
        m_FeldBelastet[static_cast<size_t>(g)].assign(static_cast<size_t>(std::max(n, 0)) + 2,
                                                      std::vector<char>(nLf, 0));
        m_KnotenlastImFeld[static_cast<size_t>(g)].assign(nLf, 0);
        stuetze[g].assign(static_cast<size_t>(N) + 1, 0);
        for (int k = 1; k <= N; ++k) {
            const Knotenzeile &z = knoten[static_cast<size_t>(k)];
            const double c = g == 0 ? z.feder[2] : z.feder[1];
            stuetze[g][static_cast<size_t>(k)] = k == 1 || k == N || std::fabs(c) > 0.9;
            const bool feder = std::fabs(c) > 0.0 || std::fabs(z.feder[g == 0 ? 4 : 5]) > 0.0;
            if (!stuetze[g][static_cast<size_t>(k)] && feder) {
                std::vector<char> &f =
                    m_FeldBelastet[static_cast<size_t>(g)][static_cast<size_t>(feld[g][static_cast<size_t>(k)])];
                std::fill(f.begin(), f.end(), 1);
            }
        }
    }
    const int nLast = dbm_mrec(KAP_LAST);
    for (int r = 1; r <= nLast; ++r) {
        LastRec l{};
        if (m.RecLast(&l, r, 2) != r || l.lf < 0 || static_cast<size_t>(l.lf) >= nLf)
            continue;
        int k = 0;
        if (l.klasse == ZADI_LAST_KNOT) {
            k = l.element;
        } else {
            StabRec s{};
            if (m.RecStab(&s, l.element, 2) != 0)
                k = s.node_a;
        }
        if (k < 1 || k > N)
            continue;
        for (int g = 0; g < 2; ++g) {
            // A node load on a support of the girder bends no span of it on its own.
            if (l.klasse == ZADI_LAST_KNOT && stuetze[g][static_cast<size_t>(k)])
                continue;
            if (l.klasse == ZADI_LAST_KNOT)
                m_KnotenlastImFeld[static_cast<size_t>(g)][static_cast<size_t>(l.lf)] = 1;
            const size_t f = static_cast<size_t>(feld[g][static_cast<size_t>(std::min(k, N - 1))]);
            if (f < m_FeldBelastet[static_cast<size_t>(g)].size())
                m_FeldBelastet[static_cast<size_t>(g)][f][static_cast<size_t>(l.lf)] = 1;
        }
    }

    // Member loads onto the girders; node loads are not taken over.
    for (int r = 1; r <= nLast; ++r) {
        LastRec l{};
        if (m.RecLast(&l, r, 2) != r || l.klasse == ZADI_LAST_KNOT)
            continue;
        StabRec s{};
        if (m.RecStab(&s, l.element, 2) == 0)
            continue;
        const int k = s.node_a;
        if (k < 1 || k >= N)
            continue;
        const double ay = abstand[0][static_cast<size_t>(k)] + l.a;
        const double az = abstand[1][static_cast<size_t>(k)] + l.a;
        const int sy = feld[0][static_cast<size_t>(k)];
        const int sz = feld[1][static_cast<size_t>(k)];
        const double e1 = l.q[0], e2 = l.q[1], e3 = l.q[2];
        const auto trapez = [](C1Traeger &t, int lf, int f, double a, double b, double q1, double q2) {
            if (std::max(std::fabs(q1), std::fabs(q2)) > 0.01)
                t.m_Lasten.AddTrapezLast(lf, f, a, b, q1, q2, "", 1);
        };
        const auto einzel = [](C1Traeger &t, int lf, int f, double a, double p) {
            if (std::fabs(p) > 0.01)
                t.m_Lasten.AddEinzelLast(lf, f, a, p, "", 1);
        };
        const auto moment = [](C1Traeger &t, int lf, int f, double a, double mm) {
            if (std::fabs(mm) > 0.01)
                t.m_Lasten.AddMomentLast(lf, f, a, mm, "");
        };
        switch (l.type) {
        case 15:
        case 18:
        case 21:
            trapez(*tr[0], l.lf, sy, ay, l.b, e1, e2);
            break;
        case 14:
        case 17:
        case 20:
            trapez(*tr[1], l.lf, sz, az, l.b, -e1, -e2);
            break;
        case 9:
        case 11:
            einzel(*tr[0], l.lf, sy, ay, e3);
            einzel(*tr[1], l.lf, sz, az, -e2);
            break;
        case 10:
        case 12:
            moment(*tr[0], l.lf, sy, ay, e2);
            moment(*tr[1], l.lf, sz, az, -e3);
            break;
        default:
            break;
        }
    }
    tr[0]->Calc();
    tr[1]->Calc();

    // The trace is a developer's file: an ordinary run leaves nothing in its work folder.
    std::FILE *f = is_developer_mode() ? std::fopen("x.tr", "w") : nullptr;
    if (f) {
        const char *titel[2] = {"T R A E G E R   Y \n", "T R A E G E R   Z \n"};
        for (int g = 0; g < 2; ++g) {
            std::fprintf(f, "\n\n----------------- \n%s----------------- \n", titel[g]);
            tr[g]->Dump(f);
            tr[g]->m_Lasten.Dump(f, "");
        }
        std::fclose(f);
    }

    // Sign of the governing span moments: that of the loads. A displacement imposed on a support bends the beam
    // without a load, and a support it makes sag may carry a larger moment than any span: the largest moments are
    // then taken without the displacements' load cases. A state's entries take their factors each on its own, so
    // the largest sum of a combination takes at each entry the factor that raises it.
    const C1Komb &komb = m.m_Komb;
    bool setzungen = false;
    for (int lf = 1; lf <= komb.mLfAnz; ++lf)
        setzungen = setzungen || komb.GetLfAuflager(lf) > 0;
    const auto ohneSetzungen = [&](int iStab, double xl, double &my, double &mz) {
        std::vector<std::array<double, 12>> werte(static_cast<size_t>(komb.mLfAnz) + 1);
        for (int lf = 1; lf <= komb.mLfAnz; ++lf)
            m.LastfallWerteAmStab(iStab, lf, xl, werte[static_cast<size_t>(lf)].data());
        my = mz = 0.0;
        bool eine = false;
        for (int e = 1; e <= komb.mKombAnz; ++e) {
            const Kombination &k = komb.m_Kombination[static_cast<size_t>(e)];
            if (k.Art != 1)
                continue;
            double sy = 0.0, sz = 0.0;
            for (int j = 1; j <= k.Anz; ++j) {
                const size_t i = static_cast<size_t>(j);
                const int lf = k.Lf[i];
                if (lf < 1 || lf > komb.mLfAnz || komb.GetLfAuflager(lf) > 0)
                    continue;
                const std::array<double, 12> &w = werte[static_cast<size_t>(lf)];
                sy += std::max(k.ksi[i] * k.ga_o[i] * w[10], k.ksi[i] * k.ga_u[i] * w[10]);
                sz += std::max(k.ksi[i] * k.ga_o[i] * w[11], k.ksi[i] * k.ga_u[i] * w[11]);
            }
            my = eine ? std::max(my, sy) : sy;
            mz = eine ? std::max(mz, sz) : sz;
            eine = true;
        }
    };
    double feldY = 0.0, auflY = 0.0, feldZ = 0.0, auflZ = 0.0;
    Ort o;
    for (int r = m.GetOrt(1, "Begin", o); r; r = m.GetOrt(1, "Next", o)) {
        int iStab = 0;
        double xl = 0.0;
        m.Stabzug2StabKnoten(1, o.x, iStab, xl);
        int komb = 0;
        std::string state;
        double my = 0.0, mz = 0.0;
        if (setzungen) {
            ohneSetzungen(o.iFeld, xl, my, mz);
        } else {
            my = m.CalcXZ(1, 1, "STAB", o.iFeld, xl, 11, 1, 1, &komb, &state);
            mz = m.CalcXZ(1, 1, "STAB", o.iFeld, xl, 12, 1, 1, &komb, &state);
        }
        if (o.MaxFeldM) {
            feldY = std::max(feldY, my);
            feldZ = std::max(feldZ, mz);
        }
        if (o.AuflMitte) {
            auflY = std::max(auflY, my);
            auflZ = std::max(auflZ, mz);
        }
    }
    if (std::fabs(feldY) > 0.01 && std::fabs(auflY) > 0.01 && auflY > feldY)
        m_bFeldPositivY = false;
    if (std::fabs(feldZ) > 0.01 && std::fabs(auflZ) > 0.01 && feldZ > auflZ)
        m_bFeldPositivZ = true;
}
