#pragma once
// Fire resistance of the beam by the tables of DIN 4102-22 (F 30-A to F 180-A): minimum dimensions, axis distance
// of the reinforcement and compression zone under the fire moments, each reduced for plaster and for the critical
// steel temperature; where a side fails, its reinforcement is raised in steps of 0.1 cm².
#include "quarn/base/TransferFile.h"

namespace quarn {

int TRAVBRAND();

// Side 1 bottom (sagging, asUnten, d1), side 2 top (hogging, asOben, d2). Status 0 met, 1 met after raising,
// 2 not met: the side then keeps the steel it came with, and the out values are those of that steel.
int IBRANDCHECKQUERSCHNITT(int span, int point, int side, DesignPointRecord &rec, float &bMin, float &hMin, float &tMin,
                           float &dMin);
int IBRANDCHECKABSTAND(int span, int point, int side, DesignPointRecord &rec, float &mFi, float &critT, float &uMin);
int IBRANDCHECKDRUCKZONE(int span, int point, int side, DesignPointRecord &rec, float &mFi, float &value, float &limit);

// The most steel the fire check may give a side (cm²): As,max = 0.04 Ac (EN 1992-1-1, 9.2.1.1 (3)) and what one
// layer of bars holds across the web at the side's axis distance c: bars of ds = 2c/3 (cover at least ds), clear
// spacing at least ds and 2 cm (EN 1992-1-1, 8.2 (2)), the outer bars at c from the faces.
float FireSteelLimit(const DesignPointRecord &rec, int side);

// Fire moment of the side: the extreme over the accidental combinations with a fire action (kNm).
float CALCBRANDM(int span, int point, int side);
// Critical steel temperature (°C) of the utilisation u, which is clamped to [0, 1] and written back; at most 700 °C.
float CALCCRITT(float &u);
// Concrete thickness that the plaster replaces (cm).
float CALCERSATZDICKE_INFOLGEPUTZ();
bool ISTSTATISCHBESTIMMT();
// Tabulated minimum axis distance u0 (cm) for the web width b; uLow the lower bound of the reduced value.
float CALCMINDESTU(bool determinate, int kind, float b, float &uLow);
// Tabulated minimum dimensions (cm) of the record's section.
int CALCBRANDMINDESTQUERSCHNITT(const DesignPointRecord &rec, float &bT, float &tT, float &dT, float &hT, float &aT);
// Limit of ue·fck (kN/cm²) of the compression zone.
float CALCMAXUE(const DesignPointRecord &rec);

} // namespace quarn
