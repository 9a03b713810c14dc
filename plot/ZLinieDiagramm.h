#pragma once
// Result diagrams: one state line, or two on a common scale, as areas along the beam axis with ordinates and
// labels at their extremes. Free functions on the statics' state line (it knows nothing of the drawings).
#include "plot/C1Rect.h"
#include "plot/PlotGeometrie.h"
#include "plot/PlotT.h"

#include <string>
#include <vector>

class C1Plot;
class ZustandsLinie;

// Draws one line; the range widens the line's own extremes for the scale (0, 0 when drawn alone). The polygon
// (n + 2 points) is left in points and its last index in last. 0 for a line without points, else 1. The labels
// keep clear of the boxes given (the support symbols, logical units).
int zlinie_plot_linie(ZustandsLinie &line, C1Plot &engine, int orientation, int labelKind, int T, PlotPunkt P1,
                      PlotPunkt P2, double L, int fill, int magnitude, double rangeMax, double rangeMin,
                      std::vector<PlotPunkt> &points, int &last, int draw, const std::vector<PlotBox> &keepClear = {});
// Draws line 1 and line 2 on a common scale, the band between them filled by the two fill flags.
int zlinie_plot(ZustandsLinie &line1, C1Plot &engine, int orientation, int T, PlotPunkt P1, PlotPunkt P2, double L,
                ZustandsLinie &line2, int fill1, int fill2, int labelKind1, int labelKind2, int magnitude,
                const std::vector<PlotBox> &keepClear = {});
// The text of a diagram label by the magnitude of the value.
std::string zlinie_label(double value);
// The text of a label in a picture whose largest value is scale: its decimals are those of the largest value, so
// that the picture reads with one number of decimals.
std::string zlinie_label(double value, double scale);
// A line is drawable when it has points and an extreme of at least 0.01 in magnitude.
bool zlinie_drawable(const ZustandsLinie *line);

// The labels of the diagrams drawn since the record was last emptied, in the order they were written, each with
// its place along the beam in the unit of the line's x.
std::vector<PlotTBeschriftung> &zlinie_beschriftungen();
