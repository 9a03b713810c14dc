#pragma once
// Transfer-matrix method along one member: the six-component state z = (u, w, φ, N, V, M) is carried through end
// springs and field matrices of the sub-elements; member loads add their particular vectors. Signs: loads and w
// positive downwards, a positive M sags, M' = V and V' = −p.
#include "quarn/base/BlocksControl.h"

#include <array>
#include <functional>
#include <vector>

namespace quarn {

// A 6 × n matrix of columns.
using Column = std::array<double, 6>;
using Matrix6 = std::vector<Column>;

// Section values of one sub-element.
struct SubElement {
    double length = 0.0, EA = 0.0, EI = 0.0, h = 0.0;
};

// What the member needs besides its record: material and end-spring flexibilities, sub-element values.
struct MemberData {
    double E = 0.0, alphaT = 0.0;
    std::array<double, 6> flex{}; // start axial, shear, moment; end axial, shear, moment
    std::vector<SubElement> sub;
};

// Flexibility of an end spring c: 1/c for a spring, 1e10 for a release (c = 0), 0 for a rigid end (c < 0).
double SpringFlexibility(float c);

// B := T(l, EA, EI)·B.
void MEMAMU_T(Matrix6 &B, double l, double EA, double EI);
// B := H(f1, f2, f3)·B.
void MEMAMU_H(Matrix6 &B, double f1, double f2, double f3);
// The vector load n of the record adds at x1 when only the stretch [x0, x1] is considered.
Column MemberLoadEffect(const SUSISTAB &rec, int n, double x0, double x1, double EA, double EI, double alphaT,
                        double h);
// Solves columns 1..6 of B (Gaussian elimination, largest pivot per column) for the columns behind them; stops the
// run when a pivot falls below 1e-12 of its column's largest entry.
void MEGLOE(Matrix6 &B);
// Condensation of one member: the solved matrix of NL + 10 columns.
Matrix6 MELEIN(const SUSISTAB &rec, const MemberData &data);
// One step of the walk over [x0, x1], of the given length, inside sub-element s: the field matrix, then the member
// loads of every load case.
void MemberStep(const SUSISTAB &rec, const MemberData &data, const SubElement &s, Matrix6 &D, double x0, double x1,
                double length);
// Walks the member with the start state D (column lc per load case) and calls out(x, k, D) at output point k.
void MELAUS(const SUSISTAB &rec, const MemberData &data, Matrix6 &D,
            const std::function<void(double x, int k, const Matrix6 &D)> &out);

} // namespace quarn
