#pragma once
// Cross-sections in the sections picture: the sketch of a section along the beam, the gap and step pieces between
// sketches, and the detailed drawing with dimensions and reinforcement layers. Free functions on the statics'
// section record (it knows nothing of the drawings); the sketches share a placed-rectangle list for their names.
#include "plot/C1Rect.h"
#include "plot/PlotGeometrie.h"

#include <string>

class C1Plot;
class C1Quer;
class RectListe;

// Pushes the fill of the section's design type on the engine's brush stack.
void quer_select_schraffur(const C1Quer &q, C1Plot &engine);
// The band of the section over xa ... xe, offset hz and depth GetD at the scale, its stretch dimension and its
// name with a leader. Out: the band's far edge (start, end) and the name row.
int quer_plot_skizze(const C1Quer &q, C1Plot &engine, int T, double scale, PlotPunkt P1, PlotPunkt P2, double L,
                     int orientation, int d, int dimSwitch, int nameSwitch, RectListe &names, PlotPunkt &outStart,
                     PlotPunkt &outEnd, int &outRow);
// The gap dimension xa ... xe of a temporary section (no band).
int quer_plot_luecke(const C1Quer &q, C1Plot &engine, int T, double scale, PlotPunkt P1, PlotPunkt P2, double L,
                     int orientation, int d, int dimSwitch, PlotPunkt &outStart, PlotPunkt &outEnd);
// The step piece from the previous section's end to this section's start.
int quer_plot_stufe(const C1Quer &q, C1Plot &engine, int T, double scale, PlotPunkt P1, PlotPunkt P2, double L,
                    int orientation, const C1Quer &previous, int d, int dimSwitch, PlotPunkt &outStart,
                    PlotPunkt &outEnd);
// The detailed drawing at scale s from the position c along the beam, base line c0 across; returns its rectangle
// (left, top, right, bottom).
PlotBox quer_plot_quer(const C1Quer &q, C1Plot &engine, int T, double s, PlotPunkt P1, PlotPunkt P2, double c, double L,
                       int orientation, int c0, int layerWidth, int entry);
// The section equality of the sections row.
bool quer_gleich(const C1Quer &a, const C1Quer &b);
