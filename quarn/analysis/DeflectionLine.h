#pragma once
// The deflection line of each span between its output points, for the deflection diagram of the report. The
// analysis gives the deflections only at its output points (the design points of the span); a diagram drawn through
// them alone shows a polyline. Here each member is walked once more with the same transfer matrices, member loads
// and end springs as the analysis' own walk, in smaller steps, so the points in between lie on the same elastic
// line. Spans are those of the analysis' members (one member per span).
#include "quarn/analysis/MemberTransfer.h"

#include <array>
#include <functional>
#include <vector>

namespace quarn {

// Deflections (m, downwards positive) of the load cases 1..42 at one point; index 0 unused.
using CaseDeflections = std::array<float, 43>;

struct DeflectionSubPoint {
    float x = 0.0f; // m from the span's left node
    CaseDeflections w{};
};

struct SpanDeflectionLine {
    std::vector<float> outputs;              // abscissae of the analysis' output points 1..K, m
    std::vector<DeflectionSubPoint> between; // points between them, ascending
};

// Each stretch between two output points is divided into steps of about a fortieth of the span, on a long beam of
// about a four-hundredth of the beam: finer steps show nothing more in a picture of the whole beam, and the diagram
// takes two neighbouring points within 0.1 % of their abscissa for one.
constexpr int kStepsPerSpan = 40;
constexpr int kStepsPerBeam = 400;

// Forgets the lines of an earlier analysis.
void ClearDeflectionLines();
// Walks the member of record rec from its start state D (the analysis' start state per load case, before the start
// spring) and keeps its line; the analysis calls it where it writes the deflections at its output points.
void RecordDeflectionLine(const SUSISTAB &rec, const MemberData &data, Matrix6 D);
// The kept line of span i; nullptr when the analysis kept none for it.
const SpanDeflectionLine *DeflectionLineOf(int i);

// One point of the deflection envelope, in m.
struct DeflectionEnvelopePoint {
    float x = 0.0f; // m from the span's left node
    float max = 0.0f, min = 0.0f;
};
// The deflection (m) of load case lf's reference line at the span's local abscissa x; deflections are taken
// relative to it.
using DeflectionReferenceLine = std::function<float(int lf, float x)>;
// The envelope over the deflection combinations at the points between the output points of span i, ascending, each
// load case relative to its reference line when one is given; empty when no line was kept for the span, when the
// kept line does not fit the span's design points (own points 1..K at the output points) or when there is no
// deflection combination.
std::vector<DeflectionEnvelopePoint> DeflectionEnvelopeBetween(int i, const DeflectionReferenceLine &reference = {});

} // namespace quarn
