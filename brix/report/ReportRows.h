#pragma once
// The rows of the result tables as the report prints them. A table lists its kinds of design points, the points
// at point loads, the points where a diagram of its quantities has a labelled peak (so that every label of a
// picture is a value of a row) and, in the design tables, every point whose design check failed, once per x as the
// table prints
// it (span and x in the span to two decimals): of several points that print the same x the row shows the first,
// or the first that failed its design. The two sides of a change of the reinforcement region print the same x and
// keep a row each. The short summary, the failed-check lists and the host's warnings read these
// rows only, so they never name a value or a place that no row shows.
#include "brix/report/ErgebnisQuelle.h"

#include <vector>

enum class ResultTable { Forces, Bending, Shear };

// The points of the table's rows in ascending x.
std::vector<const ErgebnisOrt *> TableRows(const std::vector<ErgebnisOrt> &orte, ResultTable table);

// The forces and deformations of one envelope at a point as the table prints them: deformations in mm, the
// quantities of a bending axis the beam does not have 0, a value that prints as zero without a sign.
struct ForceValues {
    double Qz = 0.0, Qy = 0.0, Mx = 0.0, My = 0.0, Mz = 0.0, wz = 0.0, wy = 0.0;
    bool operator==(const ForceValues &) const = default;
};

// A point of the table of internal forces and deformations: its maximum and minimum envelope (the diagrams draw
// both), and of each quantity the envelope value of larger magnitude (the minimum on a tie), which the summary
// names.
struct ForceRow {
    const ErgebnisOrt *ort = nullptr;
    double Qz = 0.0, Qy = 0.0, Mx = 0.0, My = 0.0, Mz = 0.0, wz = 0.0, wy = 0.0;
    ForceValues max, min;
    // Whether the two envelopes print alike: the point needs one row.
    bool OneRow() const;
};
std::vector<ForceRow> ForceRows(const std::vector<ErgebnisOrt> &orte, bool biegungZ, bool biegungY);
