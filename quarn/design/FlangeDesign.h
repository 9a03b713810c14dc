#pragma once
// Shear between web and flange of flanged sections (DIN 1045-1, 10.3.5): per span (sagging) and per support
// (hogging), top and bottom flange, four stretches between the moment zero point and the extreme moment; the
// chapter "Flanschbemessung" and the flange plot.
namespace quarn {

// The rows go to the flange-shear records of SCHNITTWERTE (FLANSCH, NFLANSCH), counted from 0 at every call.
int TRAVFLAN();

// One zero-point-to-extreme length: up to four rows after row `rows`, which counts them.
int CALCFLAN(int kind, int number, float x0, float x1, float xM, int flange, int &rows);
// The flange's share of the chord force at x (along the beam) and its thickness hf (cm).
float FLANSCHANTEILVERHAELTNIS(float x, int kind, int flange, float &hf);
// Zero point of the moment envelope of the span (kind 1 largest, 2 smallest) on the left (1) or right (2) side,
// as an abscissa along the beam.
float GETMOMENTENNULLPKT(int span, int kind, int side);

} // namespace quarn
