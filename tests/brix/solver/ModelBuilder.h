#pragma once
// Small helper for solver tests: writes a frame model into the solver database record by record, runs the
// linear analysis and reads results back through the result walks.
#include "brix/solver/dbm.h"
#include "brix/solver/zadi_calc.h"
#include "brix/solver/zadi_ergebnis.h"
#include "brix/solver/zadi_records.h"
#include "brix/solver/zadi_stab_punkt.h"

#include <array>
#include <cstring>
#include <utility>
#include <vector>

namespace solvertest {

using Six = std::array<double, 6>;

constexpr double RIGID = -1.0; // spring value of a rigid direction
constexpr double FREE = 0.0;   // spring value of a free direction

// Steel of the record defaults: E and G in N/mm².
constexpr double E_STAHL = 210000.0;
constexpr double G_STAHL = 81000.0;

// IPE 360 section values in cm units and its bending stiffness about y in kNm² with the steel above.
constexpr double IPE360_A = 72.7;
constexpr double IPE360_IY = 16270.0;
constexpr double EI_IPE360 = E_STAHL * IPE360_IY * 1e-5;

// One point reported by a member walk.
struct WalkPoint {
    double x = 0.0;
    int lf = 0;
    Six values{};
};

// Input records as the model input writes them; tests that need the prepared fields set those on top.
inline GeleRec makeGele(int nr, const Six &springs) {
    GeleRec g{};
    g.number = nr;
    for (int i = 0; i < 6; ++i)
        g.spring[i] = springs[i];
    return g;
}

inline MateRec makeMate(int nr, double e = E_STAHL, double g = G_STAHL, double alphaT = 1e-5, double gamma = 78.5) {
    MateRec m{};
    m.number = nr;
    m.kind = 4;
    m.e = e;
    m.g = g;
    m.alpha_t = alphaT;
    m.unit_weight = gamma;
    m.gamma_m = 1.1;
    return m;
}

// Section values in cm units: area, Iy, Iz, It; width b and depth h; shear areas ay, az (0: no shear deformation).
inline QuerRec makeQuer(int nr, int mat, double a, double iy, double iz = 1040.0, double it = 37.3, double b = 17.0,
                        double h = 36.0, double ay = 24.0, double az = 43.0) {
    QuerRec q{};
    q.number = nr;
    q.material = mat;
    q.a = a;
    q.ay = ay;
    q.az = az;
    q.iy = iy;
    q.iz = iz;
    q.it = it;
    q.b = b;
    q.h = h;
    return q;
}

inline KnotRec makeKnot(int nr, double x, double y, double z, int gele = 0, int kosy = 0) {
    KnotRec k{};
    k.number = nr;
    k.x = x;
    k.y = y;
    k.z = z;
    k.gele = gele;
    k.kosy = kosy;
    return k;
}

// Parts as (section, length); a single part is written with a part count of 0.
inline StabRec makeStab(int nr, int a, int b, const std::vector<std::pair<int, float>> &parts, int releaseA = 0,
                        int releaseB = 0) {
    StabRec s{};
    s.number = nr;
    s.node_a = a;
    s.node_b = b;
    s.release_a = releaseA;
    s.release_b = releaseB;
    s.nparts = parts.size() > 1 ? static_cast<int>(parts.size()) : 0;
    for (size_t i = 0; i < parts.size() && i < static_cast<size_t>(ZADI_MABS); ++i) {
        s.quer[i] = parts[i].first;
        s.part_len[i] = parts[i].second;
    }
    return s;
}

// Coupling between two nodes: joint type (0: rigid), relative spring position xi.
inline KoppRec makeKopp(int nr, int a, int b, int gele = 0, double xi = 0.5, int kosy = 0) {
    KoppRec k{};
    k.number = nr;
    k.node_a = a;
    k.node_b = b;
    k.gele = gele;
    k.kosy = kosy;
    k.xi = xi;
    return k;
}

// Load record head: class (ZADI_LAST_KNOT or ZADI_LAST_STAB), element, load case and load type.
inline LastRec makeLast(int klasse, int element, int lf, int type) {
    LastRec l{};
    l.klasse = klasse;
    l.element = element;
    l.lf = lf;
    l.type = type;
    return l;
}

class ModelBuilder {
public:
    explicit ModelBuilder(int systyp) { zadi_init(static_cast<unsigned>(systyp)); }
    ~ModelBuilder() { dbm_free(); }
    ModelBuilder(const ModelBuilder &) = delete;
    ModelBuilder &operator=(const ModelBuilder &) = delete;

    ZadiRec zadi() const {
        ZadiRec z{};
        dbm_get(KAP_ZADI, 1, &z);
        return z;
    }
    void setZadi(const ZadiRec &z) { dbm_put(KAP_ZADI, 1, &z); }

    void gele(int nr, const Six &springs) {
        const GeleRec g = makeGele(nr, springs);
        dbm_put(KAP_GELE, nr, &g);
    }

    void kosy(int nr, double ax, double ay, double az) {
        KosyRec k{};
        k.number = nr;
        k.angle[0] = ax;
        k.angle[1] = ay;
        k.angle[2] = az;
        dbm_put(KAP_KOSY, nr, &k);
    }

    void mate(int nr, double e = E_STAHL, double g = G_STAHL, double alphaT = 1e-5, double gamma = 78.5) {
        const MateRec m = makeMate(nr, e, g, alphaT, gamma);
        dbm_put(KAP_MATE, nr, &m);
    }

    // Section values in cm units: area, Iy, Iz, It; width b and depth h.
    void quer(int nr, int mat, double a, double iy, double iz = 1040.0, double it = 37.3, double b = 17.0,
              double h = 36.0) {
        const QuerRec q = makeQuer(nr, mat, a, iy, iz, it, b, h);
        dbm_put(KAP_QUER, nr, &q);
    }

    // Material 1 (steel) and section 1 (IPE 360) of material 1.
    void stahlIpe360() {
        mate(1);
        quer(1, 1, IPE360_A, IPE360_IY);
    }

    void knot(int nr, double x, double y, double z, int gele = 0, int kosy = 0) {
        const KnotRec k = makeKnot(nr, x, y, z, gele, kosy);
        dbm_put(KAP_KNOT, nr, &k);
    }

    void stab(int nr, int a, int b, int quer, int releaseA = 0, int releaseB = 0) {
        stabTeile(nr, a, b, {{quer, 0.0f}}, releaseA, releaseB);
    }

    // Parts as (section, length); a count of 0 parts is never written here.
    void stabTeile(int nr, int a, int b, const std::vector<std::pair<int, float>> &parts, int releaseA = 0,
                   int releaseB = 0) {
        const StabRec s = makeStab(nr, a, b, parts, releaseA, releaseB);
        dbm_put(KAP_STAB, nr, &s);
    }

    // Coupling between two nodes: joint type (0: rigid), relative spring position xi.
    void kopp(int nr, int a, int b, int gele = 0, double xi = 0.5, int kosy = 0) {
        const KoppRec k = makeKopp(nr, a, b, gele, xi, kosy);
        dbm_put(KAP_KOPP, nr, &k);
    }

    void lastfall(int nr) {
        StlbRec l{};
        l.number = nr;
        l.switches[0] = 1;
        l.switches[1] = 1;
        l.switches[3] = 1;
        dbm_put(KAP_STLB, nr, &l);
    }

    // Node load of type 1 … 6 with three values.
    void knotLast(int lf, int node, int type, double q1, double q2, double q3) {
        LastRec l = makeLast(ZADI_LAST_KNOT, node, lf, type);
        l.q[0] = q1;
        l.q[1] = q2;
        l.q[2] = q3;
        dbm_put(KAP_LAST, 0, &l);
    }

    // Member load of type 7 … 25; positions a, b in the reference measure ref (7: metres along the member).
    void stabLast(int lf, int member, int type, double a, double b, double q1, double q2, double q3 = 0.0,
                  int ref = 7) {
        LastRec l = makeLast(ZADI_LAST_STAB, member, lf, type);
        l.ref = ref;
        l.a = a;
        l.b = b;
        l.q[0] = q1;
        l.q[1] = q2;
        l.q[2] = q3;
        dbm_put(KAP_LAST, 0, &l);
    }

    int run() { return zadi_calc(11); }

    StlbRec stlb(int nr) const {
        StlbRec l{};
        dbm_get(KAP_STLB, nr, &l);
        return l;
    }

    // Node results of one load case: mode 0/1 displacements, 2/3 reactions (see zadi_erg_knot).
    Six knotErg(int node, int lf, int mode = 1, int *delivered = nullptr) const {
        Six out{};
        int rows = 0;
        const int r = zadi_erg_knot(ZADI_WALK_LINEAR, mode, node, lf,
                                    [&](int, int, int, int n, const int *, const double *v, const ZadiErgPunkt *) {
                                        rows += n;
                                        for (int i = 0; i < 6; ++i)
                                            out[i] = v[i];
                                        return 1;
                                    });
        if (delivered)
            *delivered = r == 1 ? rows : 0;
        return out;
    }

    // Member values of one load case at x: output mode 0/1 displacements, 3 forces.
    Six stabErg(int member, int lf, double x, int ausgabe) const {
        Six out{};
        zadi_erg_stab(ZADI_WALK_LINEAR, ausgabe, member, lf, ZADI_PUNKTE_EINZELN, 0, x,
                      [&](int, int, int, int, const int *, const double *v, const ZadiErgPunkt *) {
                          for (int i = 0; i < 6; ++i)
                              out[i] = v[i];
                          return 1;
                      });
        return out;
    }

    Six forces(int member, int lf, double x) const { return stabErg(member, lf, x, ZADI_AUSGABE_KRAFT); }
    Six displacements(int member, int lf, double x) const { return stabErg(member, lf, x, ZADI_AUSGABE_VERF_LOKAL); }

    // Every point of a member walk, rows of all load cases (or of lf) in order.
    std::vector<WalkPoint> walk(int member, int lf, int punktmodus, int anzahl, double x, int ausgabe) const {
        std::vector<WalkPoint> points;
        zadi_erg_stab(ZADI_WALK_LINEAR, ausgabe, member, lf, punktmodus, anzahl, x,
                      [&](int, int, int, int n, const int *lfs, const double *v, const ZadiErgPunkt *p) {
                          for (int r = 0; r < n; ++r) {
                              WalkPoint w;
                              w.x = p ? p->x : -1.0;
                              w.lf = lfs[r];
                              for (int i = 0; i < 6; ++i)
                                  w.values[i] = v[6 * r + i];
                              points.push_back(w);
                          }
                          return 1;
                      });
        return points;
    }
};

// Plane frame with steel and the IPE 360 section as number 1; joint types 1 pinned, 2 roller (uz).
struct PlaneIpe360 : ModelBuilder {
    PlaneIpe360() : ModelBuilder(ZADI_TYP_EBEN) {
        stahlIpe360();
        gele(1, {RIGID, RIGID, RIGID, RIGID, FREE, RIGID});
        gele(2, {FREE, RIGID, RIGID, RIGID, FREE, RIGID});
    }
};

} // namespace solvertest
