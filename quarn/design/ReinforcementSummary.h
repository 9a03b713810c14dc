#pragma once
// The longitudinal reinforcement summary of the bending design: assembly, ductility and minimum reinforcement per
// span, the resulting reinforcement of every design point and its table ("Längsbewehrung As"); the steel line of the
// report and the table of its extremes.
#include <vector>

namespace quarn {

// What the bending design collected over one span: the largest sagging design moment Mf (0 when none is positive),
// the row of its point, that point's bottom reinforcement Af and the design strengths of the persistent situation.
struct SpanBending {
    float mf = 0.0f;
    int row = 0;
    float af = 0.0f;
    float fcd = 0.0f;
    float fyd = 0.0f; // with fcd: design strengths with the persistent partial factors γc, γs
};

// Ductility, carried-over bottom and end-support fixity reinforcement of the records of span s.
void SummariseSpan(int s, const SpanBending &span);
// Resulting reinforcement of every record (asRes*, raised as*) and, with "protErfAs" 2, the table.
void ReinforcementTable();

// One point of the steel line: span, record, abscissa along the beam (m), steel of the bottom and the top face (cm²).
struct SteelLinePoint {
    int span = 0;
    int record = 0;
    float x = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;
};
// The points of the steel line, span by span in ascending abscissa, as the records hold them: what the picture draws
// and the table of its extremes prints.
std::vector<SteelLinePoint> SteelLinePoints();

// The steel of every record after the bending design, before the shear design adds the longitudinal torsion steel
// and after it: the table of the steel line splits each value into these parts.
enum class SteelStage { Bending, BeforeTorsion, AfterTorsion };
void KeepSteel(SteelStage stage);
// Before the steel picture: the table of the line's extremes with its parts (bending, torsion, raise by the fire and
// the fatigue checks), when the picture goes into the report and a value it may label is not the value the table
// "Längsbewehrung As" prints at that place.
void SteelLineTable();

} // namespace quarn
