#pragma once
// Fatigue of steel and concrete under the fatigue combinations (DIN 1045-1, 10.8; EN 1992-1-1, 6.8): bending at the
// supports and at the points of extreme span moments, shear at the supports; where a check fails, the reinforcement
// is raised in 1 % steps and stored when it passes. Chapter "Ermüdungsnachweis".
namespace quarn {

int ERMUEDUNG();

struct BendingFatigue {
    float mMax = 0.0f, mMin = 0.0f;
    float as = 0.0f;                        // cm², after raising
    float asMax = 0.0f;                     // cm², what the face may hold beside the other one
    float asNeeded = 0.0f;                  // cm², the steel that would pass where asMax stopped the raise; 0: none
    float ac = 0.0f;                        // cm², the gross area
    float rangeS = 0.0f;                    // steel stress range of the last pass, kN/cm²
    float sigmaMax = 0.0f, sigmaMin = 0.0f; // kN/cm²
    float fcdFat = 0.0f;                    // kN/cm²
    float ratioMax = 0.0f, ratioMin = 0.0f;
    int steel = 0, concrete = 0, raised = 0;
};
BendingFatigue ERMUEDUNG_NACHWEISB(int span, int point);

struct ShearFatigue {
    float vMax = 0.0f, vMin = 0.0f;
    float asw = 0.0f;                       // cm²/m, after raising
    float strutMax = 0.0f, strutMin = 0.0f; // strut stresses, kN/cm²
    float fcdFat = 0.0f;                    // kN/cm²
    float ratioMax = 0.0f, ratioMin = 0.0f;
    int concrete = 0, steel = 0, raised = 0;
};
ShearFatigue ERMUEDUNG_NACHWEISQ(int span, int axisPoint, int facePoint);

int ERMUEDUNG_SCHNITTGR(int span, int point, float &mMax, float &mMin, float &vMax, float &vMin);
int ISTLASTKOMB4ERMUEDUNG(int k);
// βcc(t0) of the concrete strength at first loading, EN 1992-1-1, 3.1.2 (6) with s = 0.2.
float BetaCC(int t0);

} // namespace quarn
