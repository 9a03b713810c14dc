#pragma once
// The member element of the frame solver. A member is walked from its start to its end through fields; each
// field's transfer matrix (second order by power series) is applied to unit start states and to one particular
// solution per load column, and the end result is turned into the member's 12×12 stiffness matrix and its
// fixed-end forces by one 12×12 solve.
//
// Transfer state: 12 doubles u, v, w, phix, phiy, phiz, N, Qy, Qz, Mx, My, Mz in member axes (N positive in
// tension). A transfer matrix F is 12×12, row by row, applied from the right: z_end = z_start · F + p, so
// F(r, c) = F[12 r + c] says how much of start component r goes into end component c.
//
// Units: lengths m, forces kN, moments kNm; section values cm, cm², cm⁴; E and G N/mm²; unit weight kN/m³.
#include "brix/solver/zadi_records.h"
#include "platform/mirzel/mirzel.h"

#include <vector>

// Loads of a smaller factor are skipped.
constexpr double ZADI_FAKTOR_MIN = 0.001;

// Positions in the transfer state.
constexpr int ZADI_Z_U = 0;
constexpr int ZADI_Z_V = 1;
constexpr int ZADI_Z_W = 2;
constexpr int ZADI_Z_PHIX = 3;
constexpr int ZADI_Z_PHIY = 4;
constexpr int ZADI_Z_PHIZ = 5;
constexpr int ZADI_Z_N = 6;
constexpr int ZADI_Z_QY = 7;
constexpr int ZADI_Z_QZ = 8;
constexpr int ZADI_Z_MX = 9;
constexpr int ZADI_Z_MY = 10;
constexpr int ZADI_Z_MZ = 11;

// Slots of the section flexibilities.
constexpr int ZADI_F_N = 0;  // 10 / (E·A)
constexpr int ZADI_F_QY = 1; // 10 / (G·Ay·s)
constexpr int ZADI_F_QZ = 2; // 10 / (G·Az·s)
constexpr int ZADI_F_T = 3;  // 1e5 / (G·It), 1 in a plane frame
constexpr int ZADI_F_Y = 4;  // 1e5 / (E·Iy')
constexpr int ZADI_F_Z = 5;  // 1e5 / (E·Iz')

// Slots of the second-order series of one bending plane: c5, c4, c3, c2, c1, c0, c-1.
constexpr int ZADI_C5 = 0;
constexpr int ZADI_C4 = 1;
constexpr int ZADI_C3 = 2;
constexpr int ZADI_C2 = 3;
constexpr int ZADI_C1 = 4;
constexpr int ZADI_C0 = 5;
constexpr int ZADI_CM1 = 6;

// Element status.
constexpr int ZADI_ELEM_OK = 1;
constexpr int ZADI_ELEM_FEHLER = 5;

// Analysis kinds.
constexpr int ZADI_KIND_LINEAR = 1;
constexpr int ZADI_KIND_NICHTLINEAR = 2;
constexpr int ZADI_KIND_DYNAMISCH = 3;

// Vectors of the work matrix: 24 + m vectors of 12 doubles.
constexpr int ZADI_WORK_KRAFT_A = 0;   // 0 … 5: transfer of unit start forces N … Mz
constexpr int ZADI_WORK_KRAFT_B = 6;   // 6 … 11: end forces (set before the solve)
constexpr int ZADI_WORK_STEIF = 12;    // 12 … 23: unit start displacements; after the solve the stiffness matrix
constexpr int ZADI_WORK_LAST = 24;     // 24 …: one particular solution per load column; after the solve F0
constexpr int ZADI_WORK_VEKTOREN = 24; // vectors without load columns

// Doubles of a work matrix with m load columns.
constexpr int zadi_work_groesse(int m) {
    return 12 * (ZADI_WORK_VEKTOREN + m);
}

// Everything the transfer matrix and the particular vectors of one field need. The series start at their
// first-order values: bending about y (w, phiy, Qz, My) and about z (v, phiz, Qy, Mz).
struct ZadiFeld {
    double l[4] = {};                            // l, l², l³, l⁴
    double flex[6] = {};                         // section flexibilities (slots ZADI_F_*)
    double rot[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}; // principal-axis rotation (columns = principal axes)
    double reihe_y[7] = {1.0 / 120, 1.0 / 24, 1.0 / 6, 0.5, 1.0, 1.0, 0.0};
    double reihe_z[7] = {1.0 / 120, 1.0 / 24, 1.0 / 6, 0.5, 1.0, 1.0, 0.0};
    double divisor = 1.0;    // axial divisor of a switched-off one-sided member
    double breite = 0.0;     // section width (cm), for temperature curvatures
    double hoehe = 0.0;      // section depth (cm)
    double alpha_t = 0.0;    // thermal expansion coefficient of the part's material
    double xa = 0.0;         // field start, m from the member start
    double stablaenge = 0.0; // member length L
};

// Section values of stored profile k (0-based) of a haunched section from the profile library; a profile without
// section values (unknown or deleted handle, not calculated, area not positive) ends the run through a fatal message.
QSW_TQS zadi_profilwerte(const QuerRec &quer, int k);

// Whether a field of length l is walked: at least 1e-5 long, with room for the rounding of its two ends, so that
// the field [xp, xp + 1e-5] of a point load is walked wherever xp stands.
bool zadi_feld_begehbar(double l);

// Sets the field length and its powers.
void zadi_feld_laenge(ZadiFeld &feld, double l);

// Section flexibilities, principal-axis rotation, width and depth of a part; for a haunched part (two or more
// profiles) those of stored profile profil from the profile library, the end profiles blended 0.88 / 0.12 with
// their neighbour in A, Iy and Iz. design != 0 divides E and G by the material's gammaM. systyp and schub are the
// ZADI system type and shear-deformation switch. A stored profile without section values ends the run through a
// fatal message.
void zadi_querwerte(double flex[6], double rot[9], double *breite, double *hoehe, const QuerRec &quer, int profil,
                    const MateRec &mate, int design, int systyp, int schub);

// Fills the first-order series (1/120, 1/24, 1/6, 1/2, 1, 1, 0).
void zadi_reihen_erste_ordnung(double c[7]);

// Second-order series of one bending plane for axial force n (tension positive), field length l and bending
// flexibility f = 1/EI. on = 0 or |n| <= 1e-5 gives the first-order values. Returns 1, or 5 when |n·l²·f| > 1000.
int zadi_th2_reihen(double c[7], double n, double l, double f, int on);

// Field transfer matrix in member axes (F row by row) for the lengths, rotation and flexibilities of the field.
void zadi_feldmatrix(double F[144], double divisor, const double l[4], const double rot[9], const double flex[6],
                     const double reihe_y[7], const double reihe_z[7]);

// Spring or hinge transfer matrix: the identity plus flex[i] at F(6 + i, i).
void zadi_feder_matrix(double F[144], const double flex[6]);

// Whether F holds zeros wherever a field matrix in principal axes does (every entry but the diagonal and the
// couplings zadi_feldmatrix sets): then zadi_feld_mal may multiply by it.
bool zadi_feld_muster(const double F[144]);
// The row s (12 doubles) becomes s · F, bit for bit as zadi_matmul_rechts gives it, for an F with the field
// pattern. The terms with an entry outside the pattern are left out: each adds ±0 to a sum that starts at +0 and
// so is never −0, which changes nothing as long as the row holds finite values only (∞ · 0 is NaN); a row that
// does not is multiplied in full.
void zadi_feld_mal(const double F[144], double s[12]);
// zadi_feld_mal on two rows at once, each bit for bit as alone.
void zadi_feld_mal_paar(const double F[144], double a[12], double b[12]);
// zadi_feld_mal on every row of the list, several at once where the processor can.
void zadi_feld_mal_zeilen(const double F[144], double *const *zeilen, int anzahl);

// Turns a walked work matrix with m load columns into the stiffness matrix (vectors 12 … 23) and the fixed-end
// forces (vectors 24 …), both in member axes: the end forces acting on the member are K·(uA, uB) + F0.
// K(r, c) lies at work[12·(12 + c) + r]. Returns 1, or 5 on a pivot of magnitude below 1e-150.
int zadi_uebertragung_steifigkeit(double *work, int m);

// Particular vectors of a field [xa, xa + l] (12 doubles added to p). werte are the six normalised values of a
// load (LAST offset 80: start value and slope of a line load, in member axes), faktor the load factor.
void zadi_last_strecke(double p[12], const double werte[6], double faktor, const ZadiFeld &feld);
void zadi_last_torsion(double p[12], const double werte[6], double faktor, const ZadiFeld &feld);
// Line moments about the member's y and z axes (values at werte[1], werte[2], slopes at werte[4], werte[5]).
void zadi_last_linienmoment(double p[12], const double werte[6], double faktor, const ZadiFeld &feld);
void zadi_last_temperatur(double p[12], const double werte[6], double faktor, const ZadiFeld &feld);
// Imperfections: faktor is the complete factor of the values (bow: collective factor · N · 2 / L; sway:
// collective factor · N); they act only while the member's axial force is negative, which the caller decides.
void zadi_last_vorkruemmung(double p[12], const double werte[6], double faktor, const ZadiFeld &feld);
void zadi_last_schiefstellung(double p[12], const double werte[6], double faktor, const ZadiFeld &feld);

// Adds the particular vector of a load of type code typ (7 … 25, 30 … 32) to p. Point loads (codes below 13)
// act at the field end. Imperfections (26 … 29) add nothing here. Returns 1 when the code added something.
int zadi_last_partikulaer(double p[12], int typ, const double werte[6], double faktor, const ZadiFeld &feld);

// One entry of a member's field table: the part, its profile index and the end of the field (m from the member
// start).
struct ZadiFeldEintrag {
    int teil;
    int profil;
    double x_ende;
    bool profilstelle = true; // the field ends at a stored profile position or at the part end
};

// Field table and load list of a member, with the section and material of every part.
struct ZadiStabDaten {
    std::vector<ZadiFeldEintrag> felder;
    std::vector<LastRec> lasten; // self-weight entry of every part, then the member's own loads
    std::vector<QuerRec> quer;   // per part
    std::vector<MateRec> mate;   // per part
};

// Builds the field table and the load list of a member from the database and the ZADI record (self-weight
// load case, gravity direction). A missing section or material reads as zero. A haunched part with n profiles
// gives 2(n − 1) sub-fields, sub-field j using profile (j + 1)/2; its self-weight runs linearly between the areas
// of its first and last profile. A stored profile without section values ends the run through a fatal message.
void zadi_stab_daten(const StabRec &stab, const ZadiRec &zadi, ZadiStabDaten &daten);

// The member element: kind 1 linear, 2 nonlinear, 3 dynamic; m load columns; lfspalte the 1001 load-case
// columns (linear kind); koll the collective; work the work matrix (zadi_work_groesse(m) doubles); lastfaktor the
// load factor; n and divisor the axial force for the second-order terms and the axial divisor, in and out. The
// series use the axial force passed in, so a linear member with n = 0 is of first order. Returns 1, or 5 when a
// field or the final solve fails. Reads the ZADI record in memory (zadi_state.zadi).
int zadi_stab_element(int kind, int stab_index, const StabRec &stab, int m, const int *lfspalte, int koll, double *work,
                      double lastfaktor, double *n, double *divisor);
