#pragma once
// Section values of an outline made of directed lines: area, centroid, extents and second moments by line
// integrals, principal axes, and the Saint-Venant torsion constant of an outline without holes.
#include "platform/mirzel/mirzel.h"

#include <vector>

namespace mirzel {

// Fills r from the lines. Returns 0, QSW_ERR_OPEN when the lines do not form closed loops, QSW_ERR_AREA when the
// area is not positive (r is then zeroed).
int Berechne(const std::vector<QSW_WLINE> &linien, QSW_TQS &r);

// Number of closed loops the lines form (0 when they do not close).
int Schleifen(const std::vector<QSW_WLINE> &linien);

// Torsion constant of a single closed outline by finite differences on the Prandtl stress function (cm⁴).
double Torsion(const std::vector<QSW_WLINE> &linien);

} // namespace mirzel
