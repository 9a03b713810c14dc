#pragma once
// Integer geometry of the drawings: the one truncation of every "(int)" of the plot engine, angles, distances and
// points along and across a line. Coordinates are logical units with y pointing down; angles are counter-clockwise
// as seen on the picture.

// The range every coordinate of a drawing is held in: far beyond any real picture, and small enough that sums and
// differences of a few coordinates (a point and its offsets, the two ends of a box) stay inside int.
constexpr int kPlotLimit = 1 << 28;

// Toward zero, clamped to +-kPlotLimit; NaN gives 0. A double outside int would be undefined behaviour.
int plot_trunc(double v);
// Product of two ints (or an int and a quotient) in 64 bits, truncated and clamped to +-kPlotLimit.
int plot_mul_div(long long a, long long b, long long divisor);

struct PlotPunkt {
    int x = 0;
    int y = 0;
};

// atan2(y1 - y2, x2 - x1), radians.
double plot_winkel(int x1, int y1, int x2, int y2);
double plot_winkel_grad(int x1, int y1, int x2, int y2);
double plot_abstand(int x1, int y1, int x2, int y2);
// The point a along P1 -> P2 from P1 and b across it.
void plot_punkt_entlang(PlotPunkt &p, int x1, int y1, int x2, int y2, double a, double b);
// The same from (x0, y0) in the direction theta.
void plot_punkt_winkel(PlotPunkt &p, int x0, int y0, double theta, double a, double b);
// Intersection of the line P1P2 with the line through (px, py) turned by -90 degrees against it.
void plot_lotpunkt(PlotPunkt &p, int x1, int y1, int x2, int y2, int px, int py);
// Start and end of the segment a ... a + length along P1P2, b across it; 0 for a negative length (nothing written).
int plot_parallele(int x1, int y1, int x2, int y2, double a, double b, double length, PlotPunkt &start, PlotPunkt &end);
