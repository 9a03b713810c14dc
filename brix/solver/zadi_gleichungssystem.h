#pragma once
// Assembly of the frame solver's equation system and its band solver. Supports, couplings, node loads and
// members are added into the upper band of one symmetric matrix with one right-hand side per load column; all
// columns are solved in one Gauss elimination on the band, and singular systems and mechanisms are named by
// node and degree of freedom.
//
// The steps are plain routines over the working state below (module-wide, one per process). The analysis
// driver allocates it with zadi_arbeit_anlegen, fills zadi_lfspalte, runs zadi_auflager, zadi_kopplungen,
// zadi_knotenlasten, zadi_staebe and zadi_gleichungssystem in that order and frees it with zadi_arbeit_freigeben.
// They read the ZADI record in memory (zadi_state.zadi) and report progress through zadi_status command 21.
#include <vector>

// Status words of the steps.
constexpr int ZADI_GL_GELOEST = 1;   // solved
constexpr int ZADI_GL_SINGULAER = 3; // singular system or a mechanism
constexpr int ZADI_GL_ELEMENT = 5;   // a member element cannot be formed
// Status words of the nonlinear iteration.
constexpr int ZADI_NL_NORMALKRAFT = 2; // axial forces not yet converged
constexpr int ZADI_NL_STABILITAET = 4; // an axial force beyond the member's critical force
constexpr int ZADI_NL_AUFLAGER = 6;    // a one-sided support changed state
constexpr int ZADI_NL_KOPPLUNG = 7;    // a one-sided coupling changed state

// Limits of the band solver.
constexpr double ZADI_PIVOT_MIN = 1e-150;
constexpr double ZADI_VERSCHIEBUNG_MAX = 1e6;              // m
constexpr double ZADI_VERDREHUNG_MAX = 0.7853981633974483; // atan(1)
// Below this share of its diagonal left after the elimination an equation is taken as round-off of a mechanism.
constexpr double ZADI_MECHANISMUS_REST = 1e-9;

// Dimensions of the working state.
struct ZadiDimension {
    int n = 0;     // DOF per node (ZADI 9)
    int neq = 0;   // equations: n · nodes
    int b = 0;     // band width: doubles per band row
    int m = 0;     // right-hand-side columns
    int nknot = 0; // nodes
    int nstab = 0; // members
    int nkopp = 0; // couplings
};
extern ZadiDimension zadi_dim;

// Equation table: three ints per equation r (1-based at 3·(r − 1)): rows above, last column (1-based), row length.
constexpr int ZADI_EQ_OBEN = 0;
constexpr int ZADI_EQ_LETZTE = 1;
constexpr int ZADI_EQ_LAENGE = 2;
extern std::vector<int> zadi_eqtab;

// Upper band, row by row, zadi_dim.b doubles per row: entry (r, c), c ≥ r, 1-based, at (r − 1)·b + (c − r).
extern std::vector<double> zadi_band;

// Right-hand sides, equation-major: equation r (1-based), column k (1-based) at (r − 1)·m + (k − 1). After the
// solution they hold the displacements.
extern std::vector<double> zadi_rhs;

// Column (1-based, 0: none) of load case k at entry k − 1, for k = 1 … 1001.
extern std::vector<int> zadi_lfspalte;

// Analysis kind: 1 linear, 2 nonlinear, 3 dynamic.
extern int zadi_modus;

// Per member in sorted order: rotation (9 doubles), stiffness in member axes (144 doubles, K(r, c) at 12 r + c),
// negated fixed-end forces in member axes (12 · m doubles, component r of column k (1-based) at 12 (k − 1) + r).
extern std::vector<double> zadi_stabrot;
extern std::vector<double> zadi_stabk;
extern std::vector<double> zadi_stabf;
// One member's work matrix of the element, reused member after member: 12 · (24 + m) doubles.
extern std::vector<double> zadi_stabwork;

// Nonlinear state (allocated for kind 2 only): support states per equation, coupling states (n per coupling),
// per member the axial force of the previous iteration, the axial force now, the critical axial force and the
// axial divisor (1.0 intact); the load factor of the collective.
extern std::vector<int> zadi_auflzust;
extern std::vector<int> zadi_koppzust;
extern std::vector<double> zadi_n_alt;
extern std::vector<double> zadi_n;
extern std::vector<double> zadi_n_krit;
extern std::vector<double> zadi_faktor;
extern double zadi_lastfaktor;

// Allocates the working state for analysis kind modus with m right-hand-side columns: counts nodes, members and
// couplings, fills the equation table from the sorted KNOT records, takes the band width as the largest row
// length, clears band, right-hand sides and the load-case columns; in the nonlinear kind every support and
// coupling state starts acting, every divisor at 1.0 and the load factor at 1.0.
void zadi_arbeit_anlegen(int modus, int m);

// Fills zadi_eqtab from the band profile of the sorted KNOT records (rows above at KNOT 16, columns to the right
// at 20) and returns the band width (largest row length).
int zadi_eqtab_fuellen();

// Frees the working state.
void zadi_arbeit_freigeben();

// Frees the working state however a run ends.
struct ZadiArbeitFreigabe {
    ZadiArbeitFreigabe() = default;
    ZadiArbeitFreigabe(const ZadiArbeitFreigabe &) = delete;
    ZadiArbeitFreigabe &operator=(const ZadiArbeitFreigabe &) = delete;
    ~ZadiArbeitFreigabe() { zadi_arbeit_freigeben(); }
};

// Adds the support springs of all nodes to the band. Returns the node count.
int zadi_auflager();

// Adds the stiffness of every coupling to the band.
void zadi_kopplungen();

// Adds the node loads to the right-hand sides (koll: the collective of the nonlinear kind).
void zadi_knotenlasten(int koll);

// Forms every member's element, keeps its member-axis stiffness and fixed-end forces, adds stiffness and
// equivalent node loads. Status 1, or 5 with code member number · 10 at the first member that fails.
void zadi_staebe(int *status, int *code, int koll);

// Solves the band system with m columns in place. Status 1, or 3 with the code of the failing equation
// (node number · 10 + DOF number) for a singular system or a mechanism.
// A displacement or rotation beyond the limits fails the system as a zero pivot does; where given, wert receives
// the value that failed and spalte its load column (1-based), so that a caller tells loads too large for the
// stiffness from a mechanism: both stay 0 for a zero pivot and where an equation kept no more of its diagonal than
// round-off (a mechanism that the limits caught).
void zadi_gleichungssystem(int m, int *status, int *code, double *wert = nullptr, int *spalte = nullptr);

// Code node number · 10 + DOF number (1 ux … 6 phiz) of an equation (0-based); 0 when no node owns it.
void zadi_singulaer(int gleichung, int *code);

// Nonlinear state checks after a solution (column 1). Supports and couplings flip the state of a one-sided direction
// whose displacement or spring force points the wrong way (status 6 or 7 with code and value of the last change;
// unchanged otherwise). The member check takes the new axial forces from the end displacements and gives status 2
// (a change beyond the ZADI tolerance, percent), 4 (a ratio to the critical force above 1) or 1.
void zadi_auflager_pruefen(int *status, int *code, double *wert);
void zadi_kopplungen_pruefen(int *status, int *code, double *wert);
void zadi_stab_konvergenz(int *status, int *code, double *wert);
