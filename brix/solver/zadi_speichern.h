#pragma once
// What the analysis paths share when they store results: node values of a solved column, appending result
// records, support spring matrices, member end values and coupling forces.
#include "brix/solver/zadi_records.h"

// A node's first equation must name a block of equations inside the system (fatal message otherwise).
void zadi_knoten_pruefen(const KnotRec &knot);

// Reads the two end nodes of a member or coupling (was: "Stab" or "Kopplung", for the message) and checks their
// equations; a missing node ends the run through a fatal message.
void zadi_end_knoten(const char *was, int nummer, int a, int b, KnotRec &ka, KnotRec &kb);

// The six expanded values of a node's equations in right-hand-side column spalte (1-based; inactive slots 0).
void zadi_knoten_werte(const KnotRec &knot, int spalte, double out[6]);

// Appends result records to a chapter. Once the first empty slot is known every slot before it is used, so the
// next one is the slot after the last record written: no search per record.
class ZadiAnhaenger {
public:
    explicit ZadiAnhaenger(int chap) : chap_(chap) {}
    int operator()(const ErgRec &erg);

private:
    int chap_;
    int naechster_ = 0;
};

// Spring matrix of a node's support in global axes; wirkt (expanded, null: every direction acts) leaves out the
// directions that do not act. False when the node has no support.
bool zadi_auflager_matrix(const KnotRec &knot, const int *wirkt, double S[36]);

// End displacements d (member axes, A then B) and end values e (forces acting on the member) of member index i
// for the global node displacements uA, uB; spalte > 0 adds the member's fixed-end forces of that column.
void zadi_stab_endwerte(int i, const double uA[6], const double uB[6], int spalte, double d[12], double e[12]);

// Rotation behind a member's start release: the stored end-A state carried through the release. Returns the
// component (3 … 5, about x, y, z) whose rotation exceeds pi/4, or -1.
int zadi_gelenk_verdrehung(const GeleRec &gelenk, const double verf[6], const double kraft[6], double *wert);

// Spring forces of a coupling in coupling axes for the global node displacements dA, dB. wirkt (expanded, null:
// every direction acts) marks the directions switched off, which carry the 0.1 kN/m spring the assembly used.
void zadi_kopplung_kraefte(const KoppRec &kopp, const double dA[6], const double dB[6], const int *wirkt, double t[6]);
