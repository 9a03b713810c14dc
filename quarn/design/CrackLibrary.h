#pragma once
// Crack-control functions of the concrete-design library (DIN 1045-1 code unless a code is passed) and the strain ratio
// at the centroid of a section part, which the design code computes itself.
#include <array>

namespace quarn {

// Steel stress (MN/m²) for the strain eps (per mille) with fyd and eps_yd; the arguments stay as they are.
float STAHL_SPANNUNG_DIN1045_1(const float &eps, const float &fyd, const float &epsYd);
// Tension zone in state I of a part (1 top flange, 2 bottom flange, 3 web) of a section of kind 1..5: area passes
// the part's gross area in and receives the area in tension (cm²); height the height of that area (cm); relDepth
// the relative depth x / h.
int ZUGFLAECHE_I_DIN1045_1(int kind, const std::array<float, 8> &dims, float m, int part, int kcMode, float &area,
                           float &height, float &relDepth);
// Limiting-diameter table: dir 1 the diameter t (mm) for the steel stress s (MN/m²), dir 2 the stress s for the
// diameter t; wk class 2, 3, 4 for 0.2, 0.3, 0.4 mm. Both values are passed in and written back.
int ZWANG_TABELLE_LIM_DS_DIN1045_1(int dir, int wkClass, float &s, float &t);
// The same with the table of the library's code and country (3 and 0 DIN 1045-1 Table 20; 6 and 1 the German annex
// to EN 1992-1-1, Table 7.2DE).
int LimitingDiameterTable(int code, int country, int dir, int wkClass, float &s, float &t);
// Ratio of the strain at the centroid of a part to the strain at the tension edge, for a linear distribution with
// the relative depth r of the compression zone; kcMode 2 (central restraint) gives 1.
float DEHNUNGSCHWERACHSE_EC2(int kind, float r, const std::array<float, 8> &dims, float m, int part, int kcMode);
float DEHNUNGSCHWERACHSE_DIN1045_1(int kind, float r, const std::array<float, 8> &dims, float m, int part, int kcMode);

} // namespace quarn
