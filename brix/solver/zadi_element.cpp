/*
 * Builds the stiffness matrix and load vectors of one beam member with transfer matrices.
 * zadi_stab_element starts from unit forces and unit displacements at the member start, cuts the
 * member into fields where loads or sections change, carries the state vectors through one field
 * matrix after another and adds the particular solutions of the loads behind it. A 12×12 solve
 * then turns the transferred states into end forces. A state is a row of 12 values, displacements
 * 0 to 5 and section forces 6 to 11, multiplied by the matrix from the right. ZadiFeld carries
 * lengths, flexibilities, series and axes between these steps.
 */
#include "brix/solver/zadi_element.h"

#include "brix/solver/dbm.h"
#include "brix/solver/zadi_gleichungssystem.h"
#include "brix/solver/zadi_matrix.h"
#include "brix/solver/zadi_messages.h"
#include "platform/mirzel/mirzel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <immintrin.h>
#include <vector>

namespace {

constexpr double kPivotMin = 1e-150;   // smallest pivot of the 12×12 solve
constexpr double kFeldMin = 1e-5;      // shortest field that is walked
constexpr double kFeldRundung = 1e-11; // rounding of a field's two ends that still counts as the shortest field

// Row r is the component at the field start and column c the component at the field end it
// contributes to, since states are row vectors.
double &at(double *F, int r, int c) {
    return F[12 * r + c];
}

// The bitwise comparison works because zadi_querwerte writes exact 1.0 and 0.0 when it does not
// rotate. A matrix holding −0.0 counts as rotated, which costs a transformation but does not
// change the result.
bool ist_einheit(const double rot[9]) {
    static const double e[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    return std::memcmp(rot, e, sizeof e) == 0;
}

// Components of a load from member axes into principal axes.
void in_hauptachsen(double v[3], const ZadiFeld &feld) {
    if (!ist_einheit(feld.rot))
        zadi_trans_vec(v, feld.rot, 3, 1, +1);
}

// A particular vector from principal axes into member axes, added to p.
void addiere_in_stabachsen(double p[12], double q[12], const ZadiFeld &feld) {
    // Overwrites q when the axes are rotated, so the caller must treat q as scratch afterwards.
    if (!ist_einheit(feld.rot))
        zadi_trans_vec(q, feld.rot, 12, 1, -1);
    for (int i = 0; i < 12; ++i)
        p[i] += q[i];
}

// a / b, or 0 when b is 0 (a section without stiffness in that respect).
double teile(double a, double b) {
    // The test is for exactly 0; a tiny divisor still divides and may give a huge quotient.
    return b != 0.0 ? a / b : 0.0;
}

} // namespace

// k is 0-based and at most 11 profiles are considered; an index outside gives handle −1 and the
// message without a lookup. The area test is written as !(a > 0) so that NaN is rejected too, and
// isfinite catches infinity. The message shows k + 1.
QSW_TQS zadi_profilwerte(const QuerRec &quer, int k) {
    QSW_TQS r{};
    const int n = std::min(quer.nprofile, 11);
    const int handle = k >= 0 && k < n ? quer.profile[k] : -1;
    // A profile without section values would enter the member as a rigid one without a word.
    if (handle <= 0 || QSW_PRO_GetResultTqs(handle, 0, &r) != 0 || !(r.a > 0.0) || !std::isfinite(r.a))
        zadi_meldung_fmt("X", "Querschnitt %i: das Profil %i der Voute hat keine Querschnittswerte!", quer.number,
                         k + 1);
    return r;
}

// A field length is the difference of two positions and may come out slightly below the limit.
// With the allowance, 9.99999e-6 still counts as a field of 1e-5. The walk and the load steps in
// zadi_stab_element share this test, so they agree on what is too short.
bool zadi_feld_begehbar(double l) {
    return l >= kFeldMin - kFeldRundung;
}

// Stores the powers l to l⁴ at index 0 to 3, so feld.l[2] is l³. They must be renewed for every
// new field length before a field matrix or a particular vector is formed.
void zadi_feld_laenge(ZadiFeld &feld, double l) {
    feld.l[0] = l;
    feld.l[1] = l * l;
    feld.l[2] = feld.l[1] * l;
    feld.l[3] = feld.l[2] * l;
}

// Derives flexibilities, principal-axis rotation and, where asked for, width and depth from a
// section or from one profile of a tapered section. A flexibility of 0 means no deformation from
// that force, as with shear when schub is 0. breite and hoehe may be null.
void zadi_querwerte(double flex[6], double rot[9], double *breite, double *hoehe, const QuerRec &quer, int profil,
                    const MateRec &mate, int design, int systyp, int schub) {
    double A = quer.a;
    double alpha = quer.angle;
    double iy_sec = quer.iy;
    double iz_sec = quer.iz;
    double it = quer.it;
    double b = quer.b;
    double h = quer.h;
    // Two or more profiles make a tapered section, whose values then come from the chosen profile;
    // an index out of range is clamped to the nearest end. The shear areas ay and az stay those of
    // the section record in either case.
    if (quer.nprofile >= 2) {
        const int n = std::min(quer.nprofile, 11);
        const int k = std::clamp(profil, 0, n - 1);
        const QSW_TQS r = zadi_profilwerte(quer, k);
        A = r.a;
        iy_sec = r.iy_haupt;
        iz_sec = r.iz_haupt;
        // The end profiles stand for half a sub-field each: blended with their neighbour.
        if (k == 0 || k == n - 1) {
            const QSW_TQS nb = zadi_profilwerte(quer, k == 0 ? 1 : n - 2);
            // With an end area of 100 and a neighbour of 200 the blend gives 88 + 24 = 112. Area
            // and both second moments are blended; torsion constant, angle, width and depth stay
            // those of the end profile. With two profiles each is the other's neighbour.
            A = 0.88 * A + 0.12 * nb.a;
            iy_sec = 0.88 * iy_sec + 0.12 * nb.iy_haupt;
            iz_sec = 0.88 * iz_sec + 0.12 * nb.iz_haupt;
        }
        const double it_profil = r.it + r.it2;
        // A profile without a usable torsion constant falls back to that of the section record, so
        // that a missing value does not become a zero torsional stiffness.
        it = it_profil < 1e-4 ? quer.it : it_profil;
        alpha = r.alpha;
        b = r.ymax - r.ymin;
        h = r.zmax - r.zmin;
    }
    double iy = iy_sec;
    double iz = iz_sec;
    for (int i = 0; i < 9; ++i)
        rot[i] = (i % 4 == 0) ? 1.0 : 0.0;
    // Angles up to 0.0017 rad, about 0.1°, count as unrotated. This keeps rot an exact identity,
    // which spares the transformations and lets the field matrix keep the sparse pattern of the
    // fast product.
    if (std::fabs(alpha) > 0.0017) {
        // In the spatial system the bending axes are turned about the member axis and both second
        // moments stay principal. The other systems bend about y alone, so one effective value is
        // enough: with 1000 and 200 at 60° it is 600 + 400·(−0.5) = 400, and at 90° it is 200.
        if (systyp == ZADI_TYP_RAUM) {
            const double c = std::cos(alpha);
            const double s = std::sin(alpha);
            rot[4] = c;
            rot[5] = -s;
            rot[7] = s;
            rot[8] = c;
        } else {
            // Second moment about the rotated y axis; cos 2α keeps its sign beyond 45°.
            iy = (iy_sec + iz_sec) / 2.0 + (iy_sec - iz_sec) / 2.0 * std::cos(2.0 * alpha);
        }
    }
    double E = mate.e;
    double G = mate.g;
    // Design stiffness divides both moduli by the partial factor, so every flexibility derived
    // below grows by the same factor. A factor of 0 or less leaves the moduli unchanged.
    if (design != 0 && mate.gamma_m > 0.0) {
        E /= mate.gamma_m;
        G /= mate.gamma_m;
    }
    const double ea = E * A;
    const double gay = G * quer.ay * schub;
    const double gaz = G * quer.az * schub;
    const double git = G * it;
    const double eiy = E * iy;
    const double eiz = E * iz;
    flex[ZADI_F_N] = ea > 0.0 ? 10.0 / ea : 0.0;
    flex[ZADI_F_QY] = gay > 0.0 ? 10.0 / gay : 0.0;
    flex[ZADI_F_QZ] = gaz > 0.0 ? 10.0 / gaz : 0.0;
    // The fixed 1 keeps the member solvable in this system when the section has no torsion
    // constant. With a flexibility of 0 the unit torques at start and end would give identical
    // columns, and zadi_uebertragung_steifigkeit would find no pivot.
    if (systyp == ZADI_TYP_EBEN)
        flex[ZADI_F_T] = 1.0;
    else
        flex[ZADI_F_T] = git > 0.0 ? 1e5 / git : 0.0;
    flex[ZADI_F_Y] = eiy > 0.0 ? 1e5 / eiy : 0.0;
    flex[ZADI_F_Z] = eiz > 0.0 ? 1e5 / eiz : 0.0;
    if (breite != nullptr)
        *breite = b;
    if (hoehe != nullptr)
        *hoehe = h;
}

// These are the values 1/j! that the second-order series take when the axial force is 0. CM1 is
// then 0, so the axial force adds no moment to a tilted field.
void zadi_reihen_erste_ordnung(double c[7]) {
    c[ZADI_C5] = 1.0 / 120.0;
    c[ZADI_C4] = 1.0 / 24.0;
    c[ZADI_C3] = 1.0 / 6.0;
    c[ZADI_C2] = 0.5;
    c[ZADI_C1] = 1.0;
    c[ZADI_C0] = 1.0;
    c[ZADI_CM1] = 0.0;
}

// Series c_j = 1/j! − beta/(j+2)! + …, with beta = −l²·n·f positive under compression. They
// replace cosine and sine for compression and their hyperbolic counterparts for tension by one
// formula that stays regular at beta = 0. On failure c holds the first-order values. Example: n =
// −100, l = 2, f = 0.01 give beta = 4, C1 = 0.455 and C0 = −0.416, which are sin 2 / 2 and cos 2.
int zadi_th2_reihen(double c[7], double n, double l, double f, int on) {
    zadi_reihen_erste_ordnung(c);
    if (on == 0 || std::fabs(n) <= 1e-5)
        return ZADI_ELEM_OK;
    const double beta = -l * l * n * f;
    if (std::fabs(beta) > 1000.0)
        return ZADI_ELEM_FEHLER;

    // The terms fall off factorially once j² exceeds |beta|, so a few hundred steps always suffice.
    auto reihe = [beta](double start, int j) {
        double t = start;
        double sum = start;
        for (int k = 0; k < 1000; ++k, j += 2) {
            // j and j + 1 are the next two factors of the factorial: starting from 1/120 with j =
            // 6, the first step divides by 6·7 and yields beta/7! with its sign changed.
            t = -t * beta / (static_cast<double>(j) * (j + 1));
            sum += t;
            if (std::fabs(t) <= 1e-5 * std::fabs(sum))
                break;
        }
        return sum;
    };
    c[ZADI_C5] = reihe(1.0 / 120.0, 6);
    c[ZADI_C4] = reihe(1.0 / 24.0, 5);
    // Just the two highest series are summed; the lower ones follow from c_j = 1/j! −
    // beta·c_(j+2). The order of these lines matters, since each uses a value set before it.
    c[ZADI_C3] = 1.0 / 6.0 - beta * c[ZADI_C5];
    c[ZADI_C2] = 0.5 - beta * c[ZADI_C4];
    c[ZADI_C1] = 1.0 - beta * c[ZADI_C3];
    c[ZADI_C0] = 1.0 - beta * c[ZADI_C2];
    c[ZADI_CM1] = -beta * c[ZADI_C1];
    return ZADI_ELEM_OK;
}

// Fills the exact solution of the unloaded field column by column, starting from the identity. cy
// belongs to bending in w and phi y with flexibility ZADI_F_Y, cz to bending in v and phi z with
// ZADI_F_Z. The series must have been formed with the same length and flexibility as passed here.
void zadi_feldmatrix(double F[144], double divisor, const double l[4], const double rot[9], const double flex[6],
                     const double cy[7], const double cz[7]) {
    std::fill(F, F + 144, 0.0);
    for (int i = 0; i < 12; ++i)
        at(F, i, i) = 1.0;
    const double l1 = l[0];
    const double l2 = l[1];
    const double l3 = l[2];
    const double fy = flex[ZADI_F_Y];
    const double fz = flex[ZADI_F_Z];

    // The divisor softens the axial direction alone; bending, shear and torsion of a switched-off
    // one-sided member keep their stiffness.
    at(F, ZADI_Z_N, ZADI_Z_U) = l1 * flex[ZADI_F_N] * divisor;
    at(F, ZADI_Z_QY, ZADI_Z_V) = l1 * flex[ZADI_F_QY] - cz[ZADI_C3] * l3 * fz;
    at(F, ZADI_Z_QY, ZADI_Z_PHIZ) = -cz[ZADI_C2] * l2 * fz;
    at(F, ZADI_Z_QY, ZADI_Z_MZ) = -cz[ZADI_C1] * l1;
    at(F, ZADI_Z_QZ, ZADI_Z_W) = l1 * flex[ZADI_F_QZ] - cy[ZADI_C3] * l3 * fy;
    at(F, ZADI_Z_QZ, ZADI_Z_PHIY) = cy[ZADI_C2] * l2 * fy;
    at(F, ZADI_Z_QZ, ZADI_Z_MY) = cy[ZADI_C1] * l1;
    at(F, ZADI_Z_MX, ZADI_Z_PHIX) = l1 * flex[ZADI_F_T];
    at(F, ZADI_Z_PHIY, ZADI_Z_W) = -cy[ZADI_C1] * l1;
    at(F, ZADI_Z_PHIY, ZADI_Z_PHIY) = cy[ZADI_C0];
    // CM1 / (l·f) reduces to n·l·C1, the moment of the axial force on the sideways offset of a
    // tilted field. The division is guarded because a rigid section has f = 0.
    at(F, ZADI_Z_PHIY, ZADI_Z_MY) = teile(cy[ZADI_CM1], l1 * fy);
    at(F, ZADI_Z_PHIZ, ZADI_Z_V) = cz[ZADI_C1] * l1;
    at(F, ZADI_Z_PHIZ, ZADI_Z_PHIZ) = cz[ZADI_C0];
    at(F, ZADI_Z_PHIZ, ZADI_Z_MZ) = teile(cz[ZADI_CM1], l1 * fz);
    at(F, ZADI_Z_MY, ZADI_Z_W) = -cy[ZADI_C2] * l2 * fy;
    at(F, ZADI_Z_MY, ZADI_Z_PHIY) = cy[ZADI_C1] * l1 * fy;
    at(F, ZADI_Z_MY, ZADI_Z_MY) = cy[ZADI_C0];
    at(F, ZADI_Z_MZ, ZADI_Z_V) = cz[ZADI_C2] * l2 * fz;
    at(F, ZADI_Z_MZ, ZADI_Z_PHIZ) = cz[ZADI_C1] * l1 * fz;
    at(F, ZADI_Z_MZ, ZADI_Z_MZ) = cz[ZADI_C0];

    // Turning the matrix into member axes mixes the y and z directions, so the result may no
    // longer fit kFeldMuster; zadi_feld_muster has to decide that afterwards.
    if (!ist_einheit(rot))
        zadi_trans_mat(F, rot, 12, -1);
}

namespace {

// Per column of a field matrix in principal axes, the rows that may hold a value, ascending; -1 ends a list.
constexpr int kFeldMuster[12][5] = {
    {ZADI_Z_U, ZADI_Z_N, -1},                          // u
    {ZADI_Z_V, ZADI_Z_PHIZ, ZADI_Z_QY, ZADI_Z_MZ, -1}, // v
    {ZADI_Z_W, ZADI_Z_PHIY, ZADI_Z_QZ, ZADI_Z_MY, -1}, // w
    {ZADI_Z_PHIX, ZADI_Z_MX, -1},                      // phi x
    {ZADI_Z_PHIY, ZADI_Z_QZ, ZADI_Z_MY, -1},           // phi y
    {ZADI_Z_PHIZ, ZADI_Z_QY, ZADI_Z_MZ, -1},           // phi z
    {ZADI_Z_N, -1},                                    // N
    {ZADI_Z_QY, -1},                                   // Qy
    {ZADI_Z_QZ, -1},                                   // Qz
    {ZADI_Z_MX, -1},                                   // Mx
    {ZADI_Z_PHIY, ZADI_Z_QZ, ZADI_Z_MY, -1},           // My
    {ZADI_Z_PHIZ, ZADI_Z_QY, ZADI_Z_MZ, -1},           // Mz
};

} // namespace

// Tests whether the entries outside the pattern are zero, which is the precondition of the sparse
// products below. −0.0 passes and NaN fails, so a matrix with NaN outside the pattern goes to the
// full product. Entries inside the pattern may hold any value.
bool zadi_feld_muster(const double F[144]) {
    for (int j = 0; j < 12; ++j) {
        bool frei[12] = {true, true, true, true, true, true, true, true, true, true, true, true};
        for (int n = 0; kFeldMuster[j][n] >= 0; ++n)
            frei[kFeldMuster[j][n]] = false;
        for (int k = 0; k < 12; ++k)
            if (frei[k] && F[12 * k + j] != 0.0)
                return false;
    }
    return true;
}

namespace {

// Two doubles side by side, each lane worked as the scalar operation works it.
typedef double Paar __attribute__((vector_size(16)));

// Index of F(k, j) in the row-by-row layout.
constexpr int e(int k, int j) {
    return 12 * k + j;
}

// s = in · F over the entries of the field pattern, in the order of the full product (T: one row or several).
template <class T>
inline __attribute__((always_inline)) void feld_produkt(const double F[144], const T in[12], T s[12]) {
    // Starting each sum from zero turns a single product of −0.0 into +0.0, as a sum that starts
    // at 0 does. s must not overlap in, because later columns still read inputs whose places
    // earlier columns have written.
    const T null{};
    s[0] = (null + in[0] * F[e(0, 0)]) + in[6] * F[e(6, 0)];
    s[1] = (((null + in[1] * F[e(1, 1)]) + in[5] * F[e(5, 1)]) + in[7] * F[e(7, 1)]) + in[11] * F[e(11, 1)];
    s[2] = (((null + in[2] * F[e(2, 2)]) + in[4] * F[e(4, 2)]) + in[8] * F[e(8, 2)]) + in[10] * F[e(10, 2)];
    s[3] = (null + in[3] * F[e(3, 3)]) + in[9] * F[e(9, 3)];
    s[4] = ((null + in[4] * F[e(4, 4)]) + in[8] * F[e(8, 4)]) + in[10] * F[e(10, 4)];
    s[5] = ((null + in[5] * F[e(5, 5)]) + in[7] * F[e(7, 5)]) + in[11] * F[e(11, 5)];
    s[6] = null + in[6] * F[e(6, 6)];
    s[7] = null + in[7] * F[e(7, 7)];
    s[8] = null + in[8] * F[e(8, 8)];
    s[9] = null + in[9] * F[e(9, 9)];
    s[10] = ((null + in[4] * F[e(4, 10)]) + in[8] * F[e(8, 10)]) + in[10] * F[e(10, 10)];
    s[11] = ((null + in[5] * F[e(5, 11)]) + in[7] * F[e(7, 11)]) + in[11] * F[e(11, 11)];
}

} // namespace

// Multiplies one state in place; F must have passed zadi_feld_muster. Leaving out the zero entries
// equals the full product for finite input, but ∞ · 0 gives NaN there, so a state that is not
// finite takes the full product to keep that result.
void zadi_feld_mal(const double F[144], double s[12]) {
    double in[12];
    std::memcpy(in, s, sizeof in);
    // v · 0 is ±0 for a finite v and NaN for ∞ or NaN: the sum is NaN exactly when a value is not finite.
    double probe = 0.0;
    for (const double v : in)
        probe += v * 0.0;
    // A NaN compares unequal to 0 and enters this branch. s is still untouched here, so the full
    // product starts from the original values.
    if (probe != 0.0) {
        zadi_matmul_rechts(F, s, 1);
        return;
    }
    feld_produkt(F, in, s);
}

// Works on two states at once, one per lane, with the same operations as zadi_feld_mal. Both rows
// are read before either is written. If one is not finite, each is redone singly, so the finite
// one still takes the sparse path.
void zadi_feld_mal_paar(const double F[144], double a[12], double b[12]) {
    Paar in[12];
    Paar probe = {0.0, 0.0};
    for (int k = 0; k < 12; ++k) {
        in[k] = Paar{a[k], b[k]};
        probe += in[k] * 0.0;
    }
    if (!(probe[0] == 0.0 && probe[1] == 0.0)) {
        zadi_feld_mal(F, a);
        zadi_feld_mal(F, b);
        return;
    }
    Paar s[12];
    feld_produkt(F, in, s);
    for (int j = 0; j < 12; ++j) {
        a[j] = s[j][0];
        b[j] = s[j][1];
    }
}

namespace {

// Four doubles side by side, each lane worked as the scalar operation works it (no fused multiply-add).
typedef double Vier __attribute__((vector_size(32)));

// Four rows of four values each turned into four columns (and back: the turn is its own inverse).
__attribute__((target("avx"), always_inline)) inline void vier_mal_vier(const __m256d a, const __m256d b,
                                                                        const __m256d c, const __m256d d, Vier out[4]) {
    // The unpack steps pair values within each 128-bit half: ab0 is a0 b0 a2 b2 and cd0 is c0 d0
    // c2 d2. Selector 0x20 joins the low halves to a0 b0 c0 d0, and 0x31 the high halves to a2 b2
    // c2 d2.
    const __m256d ab0 = _mm256_unpacklo_pd(a, b);
    const __m256d ab1 = _mm256_unpackhi_pd(a, b);
    const __m256d cd0 = _mm256_unpacklo_pd(c, d);
    const __m256d cd1 = _mm256_unpackhi_pd(c, d);
    out[0] = _mm256_permute2f128_pd(ab0, cd0, 0x20);
    out[1] = _mm256_permute2f128_pd(ab1, cd1, 0x20);
    out[2] = _mm256_permute2f128_pd(ab0, cd0, 0x31);
    out[3] = _mm256_permute2f128_pd(ab1, cd1, 0x31);
}

// Returns false before anything is written when one of the four rows is not finite, so the caller
// can redo them from unchanged input. It may be called only on a processor with AVX.
__attribute__((target("avx"))) bool feld_mal_vier_avx(const double F[144], double *const r[4]) {
    // in[k]: value k of the four rows side by side.
    Vier in[12];
    for (int k = 0; k < 12; k += 4)
        vier_mal_vier(_mm256_loadu_pd(r[0] + k), _mm256_loadu_pd(r[1] + k), _mm256_loadu_pd(r[2] + k),
                      _mm256_loadu_pd(r[3] + k), in + k);
    Vier probe = {0.0, 0.0, 0.0, 0.0};
    for (int k = 0; k < 12; ++k)
        probe += in[k] * 0.0;
    if (!(probe[0] == 0.0 && probe[1] == 0.0 && probe[2] == 0.0 && probe[3] == 0.0))
        return false;
    Vier s[12];
    feld_produkt(F, in, s);
    // Every row is written after all are read, row by row, as the scalar steps write them.
    for (int j = 0; j < 12; j += 4) {
        Vier zeilen[4];
        vier_mal_vier(s[j], s[j + 1], s[j + 2], s[j + 3], zeilen);
        for (int z = 0; z < 4; ++z)
            _mm256_storeu_pd(r[z] + j, zeilen[z]);
    }
    return true;
}

} // namespace

// Takes rows in blocks of four, then a pair, then a single one: 27 rows make six blocks, one pair
// and one single row. A block with a value that is not finite falls back to two pairs, which fall
// back to single rows where needed. Without AVX the work starts with the pairs.
void zadi_feld_mal_zeilen(const double F[144], double *const *zeilen, int anzahl) {
    // The processor is asked once, at the first call.
    static const bool avx = __builtin_cpu_supports("avx");
    int i = 0;
    if (avx)
        for (; i + 3 < anzahl; i += 4)
            if (!feld_mal_vier_avx(F, zeilen + i)) {
                zadi_feld_mal_paar(F, zeilen[i], zeilen[i + 1]);
                zadi_feld_mal_paar(F, zeilen[i + 2], zeilen[i + 3]);
            }
    for (; i + 1 < anzahl; i += 2)
        zadi_feld_mal_paar(F, zeilen[i], zeilen[i + 1]);
    if (i < anzahl)
        zadi_feld_mal(F, zeilen[i]);
}

// A release acts as a field of zero length: section forces pass unchanged, and each displacement
// component jumps by flex[i] times the force of the same direction.
void zadi_feder_matrix(double F[144], const double flex[6]) {
    std::fill(F, F + 144, 0.0);
    for (int i = 0; i < 12; ++i)
        at(F, i, i) = 1.0;
    for (int i = 0; i < 6; ++i)
        at(F, 6 + i, i) = flex[i];
}

// Gauss elimination with row pivoting, in place. Vectors 0 to 11 are the matrix and the vectors
// behind them are right-hand sides, which hold the solution on success. On failure work is left
// partly eliminated and must not be used.
int zadi_uebertragung_steifigkeit(double *work, int m) {
    const int nv = ZADI_WORK_VEKTOREN + m;
    // W(r, v): component r of vector v; the equations are the rows r.
    auto W = [work](int r, int v) -> double & { return work[12 * v + r]; };

    for (int k = 0; k < 12; ++k) {
        int p = k;
        double best = std::fabs(W(k, k));
        for (int r = k + 1; r < 12; ++r) {
            if (std::fabs(W(r, k)) > best) {
                best = std::fabs(W(r, k));
                p = r;
            }
        }
        if (best < kPivotMin)
            return ZADI_ELEM_FEHLER;
        if (p != k) {
            for (int v = 0; v < nv; ++v) {
                const double t = W(k, v);
                W(k, v) = W(p, v);
                // The exchanged row changes sign across all vectors, right-hand sides included.
                // That multiplies an equation by −1, so the solution stays the same, and the
                // determinant keeps its sign.
                W(p, v) = -t;
            }
        }
        // The pivot is kept in a local, and q is taken before the inner loop, because that loop
        // starts at column k and overwrites W(r, k).
        const double piv = W(k, k);
        for (int r = k + 1; r < 12; ++r) {
            const double q = W(r, k) / piv;
            if (q == 0.0)
                continue;
            for (int v = k; v < nv; ++v)
                W(r, v) -= q * W(k, v);
        }
    }
    for (int k = 11; k >= 0; --k) {
        const double d = W(k, k);
        if (std::fabs(d) < kPivotMin)
            return ZADI_ELEM_FEHLER;
        for (int v = k; v < nv; ++v)
            W(k, v) /= d;
        for (int r = 0; r < k; ++r) {
            const double q = W(r, k);
            if (q == 0.0)
                continue;
            for (int v = k; v < nv; ++v)
                W(r, v) -= q * W(k, v);
        }
    }
    return ZADI_ELEM_OK;
}

// werte holds intercepts 0 to 2 and slopes 3 to 5 over the distance from the member start. a is
// the load at the field start and d its growth over the field. With intercept 2, slope 0.5, xa = 4
// and l = 2, a = 4 and d = 1, and the section force drops by (0.5 + 4)·2 = 9. The constant part
// uses the series one index lower than the linear part.
void zadi_last_strecke(double p[12], const double werte[6], double faktor, const ZadiFeld &feld) {
    const double l = feld.l[0];
    double a[3];
    double d[3];
    for (int i = 0; i < 3; ++i) {
        a[i] = (werte[i] + werte[3 + i] * feld.xa) * faktor;
        d[i] = werte[3 + i] * faktor * l;
    }
    in_hauptachsen(a, feld);
    in_hauptachsen(d, feld);
    const double *cy = feld.reihe_y;
    const double *cz = feld.reihe_z;
    const double *f = feld.flex;
    const double l2 = feld.l[1];
    const double l3 = feld.l[2];
    const double l4 = feld.l[3];
    double q[12] = {};
    q[ZADI_Z_U] = -(d[0] / 6.0 + a[0] / 2.0) * l2 * f[ZADI_F_N] * feld.divisor;
    q[ZADI_Z_V] =
        (cz[ZADI_C4] * a[1] + cz[ZADI_C5] * d[1]) * l4 * f[ZADI_F_Z] - (d[1] / 6.0 + a[1] / 2.0) * l2 * f[ZADI_F_QY];
    q[ZADI_Z_W] =
        (cy[ZADI_C4] * a[2] + cy[ZADI_C5] * d[2]) * l4 * f[ZADI_F_Y] - (d[2] / 6.0 + a[2] / 2.0) * l2 * f[ZADI_F_QZ];
    q[ZADI_Z_PHIY] = -(cy[ZADI_C3] * a[2] + cy[ZADI_C4] * d[2]) * l3 * f[ZADI_F_Y];
    q[ZADI_Z_PHIZ] = (cz[ZADI_C3] * a[1] + cz[ZADI_C4] * d[1]) * l3 * f[ZADI_F_Z];
    q[ZADI_Z_N] = -(d[0] / 2.0 + a[0]) * l;
    q[ZADI_Z_QY] = -(d[1] / 2.0 + a[1]) * l;
    q[ZADI_Z_QZ] = -(d[2] / 2.0 + a[2]) * l;
    q[ZADI_Z_MY] = -(cy[ZADI_C2] * a[2] + cy[ZADI_C3] * d[2]) * l2;
    q[ZADI_Z_MZ] = (cz[ZADI_C2] * a[1] + cz[ZADI_C3] * d[1]) * l2;
    addiere_in_stabachsen(p, q, feld);
}

// Needs no axis transformation, because principal and member axes share the x direction, and no
// series, because the axial force does not enter torsion here. It therefore writes straight into
// p.
void zadi_last_torsion(double p[12], const double werte[6], double faktor, const ZadiFeld &feld) {
    const double l = feld.l[0];
    const double t = (werte[0] + werte[3] * feld.xa) * faktor;
    const double dt = werte[3] * faktor * l;
    p[ZADI_Z_PHIX] -= (dt / 6.0 + t / 2.0) * feld.l[1] * feld.flex[ZADI_F_T];
    p[ZADI_Z_MX] -= (dt / 2.0 + t) * l;
}

// Moments about y and z alone are used; a component about x in werte[0] or werte[3] is ignored
// here and belongs to zadi_last_torsion.
void zadi_last_linienmoment(double p[12], const double werte[6], double faktor, const ZadiFeld &feld) {
    // A line moment m enters the moment equilibrium only: My' = Qz − my, Mz' = −Qy − mz; the shear forces stay.
    const double l = feld.l[0];
    double a[3] = {0.0, (werte[1] + werte[4] * feld.xa) * faktor, (werte[2] + werte[5] * feld.xa) * faktor};
    double d[3] = {0.0, werte[4] * faktor * l, werte[5] * faktor * l};
    in_hauptachsen(a, feld);
    in_hauptachsen(d, feld);
    const double *cy = feld.reihe_y;
    const double *cz = feld.reihe_z;
    const double *f = feld.flex;
    const double l2 = feld.l[1];
    const double l3 = feld.l[2];
    double q[12] = {};
    q[ZADI_Z_MY] = -(cy[ZADI_C1] * a[1] + cy[ZADI_C2] * d[1]) * l;
    q[ZADI_Z_PHIY] = -(cy[ZADI_C2] * a[1] + cy[ZADI_C3] * d[1]) * l2 * f[ZADI_F_Y];
    q[ZADI_Z_W] = (cy[ZADI_C3] * a[1] + cy[ZADI_C4] * d[1]) * l3 * f[ZADI_F_Y];
    q[ZADI_Z_MZ] = -(cz[ZADI_C1] * a[2] + cz[ZADI_C2] * d[2]) * l;
    q[ZADI_Z_PHIZ] = -(cz[ZADI_C2] * a[2] + cz[ZADI_C3] * d[2]) * l2 * f[ZADI_F_Z];
    q[ZADI_Z_V] = -(cz[ZADI_C3] * a[2] + cz[ZADI_C4] * d[2]) * l3 * f[ZADI_F_Z];
    addiere_in_stabachsen(p, q, feld);
}

// werte holds the uniform temperature change and the differences across width and depth, again as
// intercept and slope. Multiplying by alpha_t first makes them strains. The 100 matches dimensions
// in cm: a strain difference of 1.2e-4 over a depth of 30 gives a curvature of 4e-4.
void zadi_last_temperatur(double p[12], const double werte[6], double faktor, const ZadiFeld &feld) {
    const double l = feld.l[0];
    double a[3];
    double d[3];
    for (int i = 0; i < 3; ++i) {
        a[i] = (werte[i] + werte[3 + i] * feld.xa) * faktor * feld.alpha_t;
        d[i] = werte[3 + i] * faktor * l * feld.alpha_t;
    }
    in_hauptachsen(a, feld);
    in_hauptachsen(d, feld);
    // Curvatures from the differences across width and depth (cm); a section without width or depth has none.
    const double eps = a[0];
    const double deps = d[0];
    const double kz = teile(a[1] * 100.0, feld.breite);
    const double dkz = teile(d[1] * 100.0, feld.breite);
    const double ky = teile(a[2] * 100.0, feld.hoehe);
    const double dky = teile(d[2] * 100.0, feld.hoehe);
    const double *cy = feld.reihe_y;
    const double *cz = feld.reihe_z;
    const double l2 = feld.l[1];
    double q[12] = {};
    q[ZADI_Z_U] = (deps / 2.0 + eps) * l;
    q[ZADI_Z_V] = -(cz[ZADI_C2] * kz + cz[ZADI_C3] * dkz) * l2;
    q[ZADI_Z_W] = -(cy[ZADI_C2] * ky + cy[ZADI_C3] * dky) * l2;
    q[ZADI_Z_PHIY] = (cy[ZADI_C1] * ky + cy[ZADI_C2] * dky) * l;
    q[ZADI_Z_PHIZ] = -(cz[ZADI_C1] * kz + cz[ZADI_C2] * dkz) * l;
    q[ZADI_Z_MY] = -teile((1.0 - cy[ZADI_C0]) * ky, feld.flex[ZADI_F_Y]);
    q[ZADI_Z_MZ] = teile((1.0 - cz[ZADI_C0]) * kz, feld.flex[ZADI_F_Z]);
    addiere_in_stabachsen(p, q, feld);
}

// e is the distance from the field start to mid-member. The initial slope falls linearly, is zero
// in the middle and has opposite signs at the two ends. The caller passes N·2/L in faktor, so for
// L = 8 and a field at xa = 2, e = 2 and the slope there is half its value at the member start.
void zadi_last_vorkruemmung(double p[12], const double werte[6], double faktor, const ZadiFeld &feld) {
    double A[3] = {0.0, werte[1] * faktor, werte[2] * faktor};
    in_hauptachsen(A, feld);
    const double l = feld.l[0];
    const double l2 = feld.l[1];
    const double l3 = feld.l[2];
    const double l4 = feld.l[3];
    const double e = feld.stablaenge / 2.0 - feld.xa;
    const double *cy = feld.reihe_y;
    const double *cz = feld.reihe_z;
    const double *f = feld.flex;
    double q[12] = {};
    q[ZADI_Z_V] =
        (cz[ZADI_C4] * l4 - cz[ZADI_C3] * e * l3) * A[1] * f[ZADI_F_Z] - (l2 / 2.0 - e * l) * A[1] * f[ZADI_F_QY];
    q[ZADI_Z_W] =
        (cy[ZADI_C4] * l4 - cy[ZADI_C3] * e * l3) * A[2] * f[ZADI_F_Y] - (l2 / 2.0 - e * l) * A[2] * f[ZADI_F_QZ];
    q[ZADI_Z_PHIY] = -(cy[ZADI_C3] * l3 - cy[ZADI_C2] * e * l2) * A[2] * f[ZADI_F_Y];
    q[ZADI_Z_PHIZ] = (cz[ZADI_C3] * l3 - cz[ZADI_C2] * e * l2) * A[1] * f[ZADI_F_Z];
    q[ZADI_Z_MY] = -(cy[ZADI_C2] * l2 - cy[ZADI_C1] * e * l) * A[2];
    q[ZADI_Z_MZ] = (cz[ZADI_C2] * l2 - cz[ZADI_C1] * e * l) * A[1];
    addiere_in_stabachsen(p, q, feld);
}

// The initial slope is constant along the member, so the position of the field does not enter. The
// caller passes the axial force in faktor; the moment then grows by axial force times slope times
// length.
void zadi_last_schiefstellung(double p[12], const double werte[6], double faktor, const ZadiFeld &feld) {
    double A[3] = {0.0, werte[1] * faktor, werte[2] * faktor};
    in_hauptachsen(A, feld);
    const double l = feld.l[0];
    const double l2 = feld.l[1];
    const double l3 = feld.l[2];
    const double *cy = feld.reihe_y;
    const double *cz = feld.reihe_z;
    const double *f = feld.flex;
    double q[12] = {};
    q[ZADI_Z_V] = -(cz[ZADI_C3] * l3 * f[ZADI_F_Z] + l * f[ZADI_F_QY]) * A[1];
    q[ZADI_Z_W] = -(cy[ZADI_C3] * l3 * f[ZADI_F_Y] + l * f[ZADI_F_QZ]) * A[2];
    q[ZADI_Z_PHIY] = cy[ZADI_C2] * l2 * A[2] * f[ZADI_F_Y];
    q[ZADI_Z_PHIZ] = -cz[ZADI_C2] * l2 * A[1] * f[ZADI_F_Z];
    q[ZADI_Z_MY] = cy[ZADI_C1] * l * A[2];
    q[ZADI_Z_MZ] = -cz[ZADI_C1] * l * A[1];
    addiere_in_stabachsen(p, q, feld);
}

// Adds the end state of one load to p, so several loads in a column superpose. Returns 0 and
// leaves p alone for a type not listed. Types 26 to 29 are among these, since they depend on the
// axial force and are added directly by zadi_stab_element.
int zadi_last_partikulaer(double p[12], int typ, const double werte[6], double faktor, const ZadiFeld &feld) {
    if (typ == 7 || typ == 8) {
        // Displacement jump at the field end.
        for (int i = 0; i < 6; ++i)
            p[i] += werte[i] * faktor;
        return 1;
    }
    if (typ >= 9 && typ <= 12) {
        // Point load at the field end: the section forces behind it drop by the load.
        for (int i = 0; i < 6; ++i)
            p[6 + i] -= werte[i] * faktor;
        return 1;
    }
    if (typ >= 13 && typ <= 21) {
        zadi_last_strecke(p, werte, faktor, feld);
        return 1;
    }
    if (typ == 22) {
        zadi_last_torsion(p, werte, faktor, feld);
        return 1;
    }
    if (typ == 23 || typ == 24) {
        zadi_last_linienmoment(p, werte, faktor, feld);
        return 1;
    }
    if (typ == 25 || (typ >= 30 && typ <= 32)) {
        zadi_last_temperatur(p, werte, faktor, feld);
        return 1;
    }
    return 0;
}

// Collects what the walk needs: one section and material per part, the sub-fields with their end
// positions, and the loads with self-weight first. Clearing the vectors keeps their storage for
// the next member.
void zadi_stab_daten(const StabRec &stab, const ZadiRec &zadi, ZadiStabDaten &daten) {
    daten.felder.clear();
    daten.lasten.clear();
    daten.quer.clear();
    daten.mate.clear();

    double g[3] = {zadi.gravity[0], zadi.gravity[1], zadi.gravity[2]};
    const double glen = std::sqrt(g[0] * g[0] + g[1] * g[1] + g[2] * g[2]);
    // Gravity is used as a direction only. A zero vector stays zero and yields self-weight loads
    // without effect instead of a division by zero.
    for (double &c : g)
        c = glen > 0.0 ? c / glen : 0.0;
    double T[9];
    zadi_stab_rotation(T, stab.angle);

    const int nparts = std::clamp(stab.nparts, 0, ZADI_MABS);
    double x = 0.0;
    for (int k = 0; k < nparts; ++k) {
        QuerRec quer{};
        MateRec mate{};
        if (stab.quer[k] > 0)
            dbm_get(KAP_QUER, stab.quer[k], &quer);
        if (quer.material > 0)
            dbm_get(KAP_MATE, quer.material, &mate);
        // Pushed even if no section was read, so that index k in quer and mate stays the part
        // number stored in the sub-fields.
        daten.quer.push_back(quer);
        daten.mate.push_back(mate);

        const double laenge = static_cast<double>(stab.part_len[k]);
        const double x_ende = x + laenge;
        const int n = std::min(quer.nprofile, 11);
        double w0 = quer.a * mate.unit_weight * 1e-4;
        double steigung = 0.0;
        if (n >= 2) {
            // Sub-field j ends at x + (j + 1)·l/(2(n − 1)); the odd ones end at stored profiles.
            const int teile = 2 * (n - 1);
            // Three profiles give four sub-fields ending at 1/4, 1/2, 3/4 and 1 of the part, with
            // profile indices 0, 1, 1, 2. Inner profiles thus cover two sub-fields and the end
            // profiles one.
            for (int j = 0; j < teile; ++j)
                daten.felder.push_back({k, (j + 1) / 2, x + (j + 1) * laenge / teile, j % 2 == 1});
            const double a0 = zadi_profilwerte(quer, 0).a;
            const double a1 = zadi_profilwerte(quer, n - 1).a;
            w0 = a0 * mate.unit_weight * 1e-4;
            steigung = laenge > 0.0 ? (a1 - a0) * mate.unit_weight * 1e-4 / laenge : 0.0;
        } else {
            daten.felder.push_back({k, 0, x_ende});
        }

        LastRec eigen{};
        eigen.klasse = ZADI_LAST_STAB;
        eigen.element = stab.number;
        eigen.lf = zadi.self_weight_lf;
        eigen.type = 13;
        eigen.start = x;
        eigen.end = x_ende;
        // Weight per length a + b·x with x from the member start.
        for (int i = 0; i < 3; ++i) {
            // The intercept refers to the member start, not the part start. A part from 2 to 6
            // with weight 1 rising to 3 has slope 0.5 and intercept 0, which gives 1 at 2 and 3 at
            // 6.
            eigen.f[i] = g[i] * (w0 - x * steigung);
            eigen.f[3 + i] = g[i] * steigung;
        }
        zadi_trans_vec(eigen.f, T, 6, 1, +1);
        daten.lasten.push_back(eigen);
        x = x_ende;
    }
    for (int j = 0; j < stab.nlast; ++j) {
        LastRec last{};
        if (dbm_get(KAP_LAST, stab.first_last + j, &last) != 0)
            daten.lasten.push_back(last);
    }
}

namespace {

// Load column (1-based, 0: none) and factor of a load by analysis kind; the dynamic kind adds masses to column 2.
struct Spalten {
    int spalte[2] = {0, 0};
    double faktor = 0.0;
};

// A result with factor 0 or without a column tells the caller to skip the load. The linear kind
// gives each load case its mapped column. The nonlinear kind gathers all in column 1, scaled by
// combination and load factor, and the dynamic kind does so with combination 0.
Spalten last_spalten(int kind, const LastRec &last, int m, const int *lfspalte, int koll, double lastfaktor) {
    Spalten s;
    if (kind == ZADI_KIND_LINEAR) {
        // A load case without a column of its own is not solved for: skip its loads.
        if (lfspalte == nullptr || last.lf < 1 || last.lf > ZADI_LF_MAX)
            return s;
        const int sp = lfspalte[last.lf - 1];
        if (sp >= 1 && sp <= m)
            s.spalte[0] = sp;
        s.faktor = 1.0;
    } else if (kind == ZADI_KIND_NICHTLINEAR) {
        s.faktor = zadi_koll_get(koll, last.lf, nullptr) * lastfaktor;
        if (m >= 1)
            s.spalte[0] = 1;
    } else if (kind == ZADI_KIND_DYNAMISCH) {
        s.faktor = zadi_koll_get(0, last.lf, nullptr);
        if (m >= 1)
            s.spalte[0] = 1;
        const int t = last.type;
        if (m >= 2 && (t == 9 || t == 11 || (t >= 13 && t <= 21)))
            s.spalte[1] = 2;
    }
    return s;
}

// One-sided member and the axial-force setting: the axial force of the second-order terms and the axial divisor
// of the nonlinear kind. q is the one-sided code of the member's first section.
void einseitig_und_normalkraft(int q, double n_krit, int axial, double &N, double &divisor) {
    // The sign of q is the sign of axial force the member can carry, and a last digit of 0 means
    // it is not one-sided. The leading digits give a tolerance in percent of n_krit: q = 51 with
    // n_krit = 200 allows 10. Below ten, and for negative q, the limit is 1e-6. Within the limit
    // the divisor of the previous call stays.
    if (q % 10 != 0) {
        if (q * N >= 0.0) {
            divisor = 1.0;
        } else {
            const double grenze = q / 10 < 1 ? 1e-6 : std::fabs(n_krit) * (q / 10) * 0.01;
            if (std::fabs(N) > grenze) {
                // Switched off: the member keeps a trace of axial stiffness and carries no axial force.
                divisor = std::fabs(N / 1e-6) * divisor;
                N = 0.0;
            }
        }
    }
    // Second order by compression only (0), by both signs (> 0) or not at all (< 0).
    if (axial < 0 || (axial == 0 && N > 0.0))
        N = 0.0;
}

} // namespace

// n and divisor carry the axial force and axial softening from one nonlinear step to the next;
// null means 0 and 1. They are written back just for the nonlinear kind, after a successful solve
// and with m at least 1. work must hold 12·(ZADI_WORK_VEKTOREN + m) values and is overwritten.
int zadi_stab_element(int kind, int stab_index, const StabRec &stab, int m, const int *lfspalte, int koll, double *work,
                      double lastfaktor, double *n, double *divisor) {
    const ZadiRec &zadi = zadi_state.zadi;
    const int systyp = zadi.systyp;
    double N = n != nullptr ? *n : 0.0;
    double teiler = divisor != nullptr ? *divisor : 1.0;

    // Field table and load list are module-level and rebuilt per member, so their storage is reused.
    static ZadiStabDaten daten;
    zadi_stab_daten(stab, zadi, daten);

    const bool nichtlinear = kind == ZADI_KIND_NICHTLINEAR;
    const int q = daten.quer.empty() ? 0 : daten.quer.front().one_sided;
    int design = 0;
    if (nichtlinear) {
        // A member without an entry gets 0, so its percentage tolerance becomes 0 as well.
        const double n_krit =
            stab_index >= 0 && static_cast<size_t>(stab_index) < zadi_n_krit.size() ? zadi_n_krit[stab_index] : 0.0;
        einseitig_und_normalkraft(q, n_krit, zadi.axial_second_order, N, teiler);
        design = zadi.design_stiffness == 1 ? 1 : 0;
    }
    // Extreme of the axial force the loads build up along the member (nonlinear kind).
    const bool verfolgen = nichtlinear && systyp != ZADI_TYP_ROST && m >= 1;
    double n_extrem = 0.0;

    // Unit start states: forces in vectors 0 … 5, displacements in vectors 12 … 17.
    const int nv = ZADI_WORK_VEKTOREN + m;
    std::fill(work, work + 12 * nv, 0.0);
    std::vector<double *> spalten(static_cast<size_t>(nv));
    for (int v = 0; v < nv; ++v)
        spalten[static_cast<size_t>(v)] = work + 12 * v;
    for (int i = 0; i < 6; ++i) {
        work[12 * (ZADI_WORK_KRAFT_A + i) + 6 + i] = 1.0;
        work[12 * (ZADI_WORK_STEIF + i) + i] = 1.0;
    }

    double H[144];
    GeleRec gelenk{};
    // A release at the start acts before the first field, so its displacement jumps travel with
    // the states to the member end.
    if (stab.release_a > 0 && dbm_get(KAP_GELE, stab.release_a, &gelenk) != 0) {
        zadi_feder_matrix(H, gelenk.flex);
        zadi_matmul_rechts(H, work, nv);
    }

    ZadiFeld feld;
    feld.divisor = teiler;
    feld.stablaenge = stab.length;
    const double L = stab.length;
    double F[144];
    int voriger = -1;
    double x = 0.0;
    while (zadi_feld_begehbar(L - x)) {
        // The field ends at the nearest break behind x: a load start, a load end, a sub-field end
        // or the member end. With L = 6 and a load from 2 to 4 the fields are 0–2, 2–4 and 4–6.
        // Loads therefore never begin or stop inside a field.
        double xe = L;
        for (const LastRec &last : daten.lasten) {
            if (last.start > x)
                xe = std::min(xe, last.start);
            if (last.end > x)
                xe = std::min(xe, last.end);
        }
        int eintrag = -1;
        for (size_t e = 0; e < daten.felder.size(); ++e) {
            if (daten.felder[e].x_ende > x) {
                eintrag = static_cast<int>(e);
                xe = std::min(xe, daten.felder[e].x_ende);
                break;
            }
        }
        // Section values are derived again only when the sub-field changes; breaks caused by loads
        // reuse them. Past the last sub-field end eintrag stays −1 and the previous values carry
        // on to the member end.
        if (eintrag >= 0 && eintrag != voriger) {
            const ZadiFeldEintrag &fe = daten.felder[eintrag];
            const QuerRec &quer = daten.quer.at(fe.teil);
            const MateRec &mate = daten.mate.at(fe.teil);
            zadi_querwerte(feld.flex, feld.rot, &feld.breite, &feld.hoehe, quer, fe.profil, mate, design, systyp,
                           zadi.shear);
            feld.alpha_t = mate.alpha_t;
            voriger = eintrag;
        }

        const double l = xe - x;
        zadi_feld_laenge(feld, l);
        feld.xa = x;
        // A field that is too short leaves the states unchanged, but the loop still advances and
        // loads acting at its end are still added.
        if (zadi_feld_begehbar(l)) {
            if (zadi_th2_reihen(feld.reihe_y, N, l, feld.flex[ZADI_F_Y], 1) != ZADI_ELEM_OK)
                return ZADI_ELEM_FEHLER;
            if (zadi_th2_reihen(feld.reihe_z, N, l, feld.flex[ZADI_F_Z], systyp == ZADI_TYP_RAUM) != ZADI_ELEM_OK)
                return ZADI_ELEM_FEHLER;
            zadi_feldmatrix(F, feld.divisor, feld.l, feld.rot, feld.flex, feld.reihe_y, feld.reihe_z);
            // The unit states and every load column through the same matrix: its zeros are looked at once.
            if (zadi_feld_muster(F))
                zadi_feld_mal_zeilen(F, spalten.data(), nv);
            else
                zadi_matmul_rechts(F, work, nv);
        }

        // Loads come after the field matrix because their particular vectors already describe the
        // state at the field end. Added earlier, they would be carried through this field a second
        // time.
        for (const LastRec &last : daten.lasten) {
            if (last.lf == 0 || !(last.start < xe && last.end > x))
                continue;
            // Types below 13 act at one point, last.end, and wait for the field that reaches it:
            // with start 0, end 3 and a break at 2, the load is skipped on 0–2 and added on 2–3.
            // The other types act along the field and need one long enough to walk.
            if (last.type < 13 ? xe < last.end : !zadi_feld_begehbar(l))
                continue;
            if (last.type >= 26 && last.type <= 29) {
                // Imperfections act only in the nonlinear analysis, and only on a compressed member.
                if (!nichtlinear || N >= 0.0 || m < 1)
                    continue;
                const double fk = zadi_koll_get(koll, last.lf, nullptr);
                if (std::fabs(fk) < ZADI_FAKTOR_MIN)
                    continue;
                double *p = work + 12 * ZADI_WORK_LAST;
                if (last.type <= 27)
                    zadi_last_vorkruemmung(p, last.f, fk * N * 2.0 / L, feld);
                else
                    zadi_last_schiefstellung(p, last.f, fk * N, feld);
                continue;
            }
            const Spalten s = last_spalten(kind, last, m, lfspalte, koll, lastfaktor);
            if (std::fabs(s.faktor) < ZADI_FAKTOR_MIN)
                continue;
            for (int sp : s.spalte) {
                if (sp >= 1 && sp <= m)
                    zadi_last_partikulaer(work + 12 * (ZADI_WORK_LAST + sp - 1), last.type, last.f, s.faktor, feld);
            }
            if (verfolgen) {
                const double nx = work[12 * ZADI_WORK_LAST + ZADI_Z_N];
                // The axial force in column 1 starts at 0, so this is the change against the
                // member start. The extreme is sought on the compression side, or on the tension
                // side for negative q.
                n_extrem = q >= 0 ? std::min(n_extrem, nx) : std::max(n_extrem, nx);
            }
        }
        x = xe;
    }

    gelenk = GeleRec{};
    if (stab.release_b > 0 && dbm_get(KAP_GELE, stab.release_b, &gelenk) != 0) {
        zadi_feder_matrix(H, gelenk.flex);
        zadi_matmul_rechts(H, work, nv);
    }
    // Completes the equations once the walk is over: transferred start state minus end state
    // equals zero. The unit end forces and end displacements belong to the member end, so they
    // must not pass through the fields or the release.
    for (int i = 0; i < 6; ++i) {
        work[12 * (ZADI_WORK_KRAFT_B + i) + 6 + i] = 1.0;
        work[12 * (ZADI_WORK_STEIF + 6 + i) + i] = -1.0;
    }
    const int status = zadi_uebertragung_steifigkeit(work, m);
    if (nichtlinear && status == ZADI_ELEM_OK && m >= 1) {
        // After the solve, index 0 to 5 holds forces on the member start and 6 to 11 those on its
        // end. The start values have the opposite sign of the section forces there.
        double &fa = work[12 * ZADI_WORK_LAST + ZADI_Z_U];
        double &fb = work[12 * ZADI_WORK_LAST + 6 + ZADI_Z_U];
        if (teiler > 1.0) {
            // A switched-off member hands its axial load to the end that can take it.
            if (fa * q <= 0.0 && fb * q < 0.0) {
                fa += fb;
                fb = 0.0;
            } else if (fa * q > 0.0) {
                fb += fa;
                fa = 0.0;
            }
        }
        if (n != nullptr)
            *n = n_extrem - fa;
        if (divisor != nullptr)
            *divisor = teiler;
    }
    return status;
}
