#pragma once
// Fire resistance of the beam by tables: DIN 4102-4 with DIN 4102-22 (F 30-A to F 180-A) for DIN 1045-1 and SIA 262
// positions, DIN EN 1992-1-2 (R 30 to R 180, Tables 5.5, 5.6, 5.8) for DIN EN 1992-1-1 positions, each table by
// the support kind (simply supported or continuous): minimum dimensions, axis distance of the reinforcement and
// compression zone under the fire moments. Plaster may stand for concrete; the critical steel temperature changes
// the axis distance only, and where the axis distance fails, the side's reinforcement is raised in steps of 0.1 cm²
// to lower the steel's utilisation.
#include "quarn/base/TransferFile.h"

namespace quarn {

int TRAVBRAND();

// Side 1 bottom (sagging, asUnten, d1), side 2 top (hogging, asOben, d2). Status 0 met, 1 met after raising,
// 2 not met: the side then keeps the steel it came with, and the out values are those of that steel. The section
// check never raises steel (status 0 or 2).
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
// Below 500 °C where the steel is more than 66 % utilised.
float CALCCRITT(float &u);
// Concrete thickness that the plaster replaces (cm).
float CALCERSATZDICKE_INFOLGEPUTZ();
bool ISTSTATISCHBESTIMMT();
// Tabulated minimum axis distance u0 (cm) for the web width b, by the position's code, the support kind and the fire
// class; uLow the lower bound of the reduced value (the lowest class at that width).
float CALCMINDESTU(bool determinate, int kind, float b, float &uLow);
// Tabulated minimum dimensions (cm) of the record's section.
int CALCBRANDMINDESTQUERSCHNITT(const DesignPointRecord &rec, float &bT, float &tT, float &dT, float &hT, float &aT);
// Limit of ue·fck (kN/cm²) of the compression zone.
float CALCMAXUE(const DesignPointRecord &rec);

} // namespace quarn
