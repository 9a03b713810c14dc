#pragma once
// Result walks of the frame solver: they hand the stored results of nodes, and the results of members at chosen
// points, row by row to a caller's callback.
#include "brix/solver/zadi_records.h"

#include <functional>

// Result kinds of the walks.
constexpr int ZADI_WALK_LINEAR = 1;      // EVLB
constexpr int ZADI_WALK_NICHTLINEAR = 2; // EVNB, converged
constexpr int ZADI_WALK_DYNAMISCH = 3;   // EVDB
constexpr int ZADI_WALK_ERSTE_ITER = 4;  // EVN1, first iteration

// Most rows handed over for one node.
constexpr int ZADI_WALK_MAX_ZEILEN = 1001;

// Where a member walk stands when it calls back: the position and the section there. Node walks pass none.
struct ZadiErgPunkt {
    double x = 0.0;                // m from the member start
    int profil = -1;               // profile handle of the section at x, -1 none
    const QuerRec *quer = nullptr; // section of the part at x (null for a member without parts)
    const MateRec *mate = nullptr; // material of that section (null likewise)
};

// Callback of the result walks: kind, mode (node walk) or output mode (member walk), element number, number of
// rows n, their load case (collective, mode) numbers, n rows of six values (twelve in the member walk's combined
// modes), and the point of a member walk (null in a node walk). A negative result stops the walk.
using ZadiErgCallback = std::function<int(int kind, int mode, int element, int n, const int *lf, const double *rows,
                                          const ZadiErgPunkt *punkt)>;

// Node results: mode 0 displacements in the node's coordinate system (global without one), 1 displacements in
// global axes, 2 support reactions in the node's system, 3 support reactions in global axes; modes 2 and 3 skip
// nodes without support. knoten > 0 selects one node, lf > 0 one load case. Returns the last callback result, 0
// when nothing was delivered.
int zadi_erg_knot(int kind, int mode, int knoten, int lf, const ZadiErgCallback &callback);

// Member results at points: member > 0 selects one member, lf > 0 one load case. Point mode and output mode as
// zadi_stab_punkt takes them; anzahl and x give the points (point mode 3: one point at x; otherwise anzahl > 0
// points, anzahl < 0 at least -anzahl points at a spacing of at most x, anzahl 0 a spacing of x). Returns the
// last callback result, 0 when nothing was delivered.
int zadi_erg_stab(int kind, int mode, int stab, int lf, int punktmodus, int anzahl, double x,
                  const ZadiErgCallback &callback);

// Number of points the member walk takes on a member of length L for a count and a spacing x (point modes other
// than 3). A spacing of 0 or less counts as one point.
int zadi_erg_punktzahl(int anzahl, double x, double L);

// Whether the element with these group bits belongs to the group the ZADI record hides from result output.
bool zadi_gruppe_verborgen(const int groups[ZADI_GRUPPEN_WORTE], int hidden_group);
