#pragma once
// Shear between web and flange of flanged sections (DIN 1045-1, 10.3.5): per span (sagging) and per support
// (hogging), top and bottom flange, four stretches between the moment zero point and the extreme moment; the
// chapter "Flanschbemessung" and the flange plot.
#include <vector>

namespace quarn {

int TRAVFLAN();

// One row of the flange table; the plot reads side, from, to and asw.
struct FlangeRow {
    int number = 0;   // span or support
    int iGurt = 0;    // 1 top, 2 bottom flange
    int nachweis = 0; // 1 span, 2 support
    float xa = 0.0f, xe = 0.0f, av = 0.0f, mExtr = 0.0f, z = 0.0f, fd = 0.0f, fdFlan = 0.0f, b = 0.0f, d = 0.0f;
    float vrd1 = 0.0f, vrd2 = 0.0f, vrd3 = 0.0f, theta = 0.0f, asw = 0.0f;
    int ib = 0;
};
// The rows of the last run (at most 200).
const std::vector<FlangeRow> &FlangeRows();

int CALCFLAN(int kind, int number, float x0, float x1, float xM, int flange, int &rows);
// The flange's share of the chord force at x (along the beam) and its thickness hf (cm).
float FLANSCHANTEILVERHAELTNIS(float x, int kind, int flange, float &hf);
// Zero point of the moment envelope of the span (kind 1 largest, 2 smallest) on the left (1) or right (2) side,
// as an abscissa along the beam.
float GETMOMENTENNULLPKT(int span, int kind, int side);

} // namespace quarn
