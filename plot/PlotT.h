#pragma once
// The flat entries of the plot engine: plot data between PlotT_Init and PlotT_Close, setters that describe a beam in
// up to three views, drawings returned as metafile tokens of libkestgdi.so (0: none). Every entry catches its
// failures and reports "Fehler in PlotT_…" to plot_meldung, which shows nothing (debugger output only).
#include <cstdint>
#include <string>
#include <vector>

class C1Plot;
class PlotTDaten;
class ZustandsLinie;

using HENHMETAFILE = int32_t;

int PlotT_Init(int orientation, float textSize, float lineWidth, int sizeMode);
int PlotT_Close();
int PlotT_SetAufl(int view, int nr, const char *name, float x, int vertikal, int rotation, int horizontal, float w1,
                  float w2, float w3, float w4, float w5, int s1, int s2, float cZ, float cM);
int PlotT_SetGele(int view, float x);
int PlotT_SetLast(int view, int kind, int span, float a, float b, float v1, float v2, int variable, int slot,
                  const char *label, const char *text, int unused);
// A section in slot 1 ... 50 of view 1; 0 for a design type and shape that do not belong together or no
// dimension array. The name is cleaned in a copy (control bytes and bytes above 0x7F become blanks).
int PlotT_SetQuer(int slot, float xa, float xe, const char *name, int bemetyp, int iQuer, int iProf, int profAchse,
                  const float *dimensions, float hz, float d1, float d2, float dl, float dr);
int PlotT_SetZ(int line, float x, float Z);
int PlotT_ClearZ();
int PlotT_SetBettung(int view, float x, float l, float c);
int PlotT_SetLoch(int nr, int kind, float a, float b, float c, float d);
HENHMETAFILE PlotT_Last(int view, const char *title, float picW, float picH, int s1, int s2, int s3, int s4,
                        const char *fileName, const char *cadName, C1Plot *engine);
HENHMETAFILE PlotT_Quer(int view, const char *title, float picW, float picH, int s1, int s2, int s3, int s4,
                        const char *fileName, const char *cadName, C1Plot *engine);
int PlotT_DeleteMetaFile(HENHMETAFILE metafile);
// The result diagram of the state lines (switches exactly 1 use a line); with an element the curve is stored there.
// Both state lines are emptied afterwards.
HENHMETAFILE PlotT_ZLinie(int view, int use1, int use2, int fill1, int fill2, int labelKind1, int labelKind2,
                          int magnitude, const char *title, float picW, float picH, int s12, const char *fileName,
                          const char *cadName, int32_t element, const char *elementTitle, const char *unit,
                          int defaultFlag);

// The labels the last result diagram wrote (PlotT_ZLinie), each with its place along the beam, in the order of the
// drawing; empty after a diagram without labels.
struct PlotTBeschriftung {
    double x = 0.0;
    std::string text;
};
std::vector<PlotTBeschriftung> PlotT_Beschriftungen();

// The error reporter: the text goes to the debugger output (KEST_TRACE), never to a message box.
int plot_meldung(int, const char *text, int cad);

// The plot data and the state lines while open (null otherwise), for the drawings and the tests.
PlotTDaten *PlotT_Daten();
ZustandsLinie *PlotT_Linie(int line);
