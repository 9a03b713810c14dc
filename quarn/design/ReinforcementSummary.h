#pragma once
// The longitudinal reinforcement summary of the bending design: assembly, ductility and minimum reinforcement per
// span, the resulting reinforcement of every design point and its table ("Längsbewehrung As").
namespace quarn {

// What the bending design collected over one span: the largest sagging design moment Mf (0 when none is positive),
// the row of its point, that point's bottom reinforcement Af and the design concrete strength of the larger-moment
// combination of the span's last point.
struct SpanBending {
    float mf = 0.0f;
    int row = 0;
    float af = 0.0f;
    float fcd = 0.0f;
    float fyd = 0.0f; // with fcd: design strengths of the larger-moment combination of the span's last point
};

// Ductility, carried-over bottom and end-support fixity reinforcement of the records of span s.
void SummariseSpan(int s, const SpanBending &span);
// Resulting reinforcement of every record (asRes*, raised as*) and, with "protErfAs" 2, the table.
void ReinforcementTable();

} // namespace quarn
