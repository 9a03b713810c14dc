#pragma once
// The continuous-beam object of the statics library, reached through flat entry points that take their arguments
// by value and catch every error raised inside (Traeger_*), and through thin wrappers for the numeric code
// (ITR_* for set-up and actions, DTR_* for results). One girder lives in a module-wide slot.
class C1Traeger;

namespace quarn {

int Traeger_Init();
int Traeger_Close();
int Traeger_SetnFeld(int n);
int Traeger_SetFeldL(int i, float l);
int Traeger_SetIy(int i, float iy);
int Traeger_SetEModul(float e);
int Traeger_SetAufl_l(int i, int flag);
int Traeger_SetAufl_r(int i, int flag);
int Traeger_SetEinspannung1_CM(float c);
int Traeger_SetEinspannungN_CM(float c);
int Traeger_SetAlleLagerEingespannt(int flag);
// flag not 0: every span a torsion bar held against twisting at both ends (simple-span end reactions).
int Traeger_SetTorsionsstab(int flag);
// kind 0 axial force, 1 trapezoidal line load, 2 point load, 3 concentrated moment, 4 temperature, 5 settlement
// of support i. Returns 0 and adds nothing when both values are at most 0.0001 in magnitude.
int Traeger_SetLast(int kind, int i, float a, float len, float w1, float w2, int lf);
int Traeger_Calc();
// Results at a global abscissa x or a support s; the output stays unchanged when the girder raises an error.
int Traeger_CalcMx(int lf, float x, float &r);
int Traeger_CalcQx(int lf, float x, float &r);
// The shear of span i at its local abscissa x: at a support each side reads its own span, where the global
// abscissa would always give the span that ends there.
int Traeger_CalcQxInSpan(int lf, int i, float x, float &r);
int Traeger_CalcNx(int lf, float x, float &r);
int Traeger_CalcA(int lf, int s, float &r);
int Traeger_CalcMA(int lf, int s, float &r);

// The girder in the slot, or null (for tests and listings).
const C1Traeger *CurrentGirder();

int ITR_INIT();
int ITR_CLOSE();
int ITR_SETNFELD(const int &n);
int ITR_SETFELDL(const int &i, const float &l);
int ITR_SETIY(const int &i, const float &iy);
int ITR_SETEMODUL(const float &e);
int ITR_SETAUFL_L(const int &i, const int &flag);
int ITR_SETAUFL_R(const int &i, const int &flag);
int ITR_SETEINSPANNUNG1_CM(const float &c);
int ITR_SETEINSPANNUNGN_CM(const float &c);
int ITR_SETALLELAGEREINGESPANNT(const int &flag);
int ITR_SETTORSIONSSTAB(const int &flag);
int ITR_SETLAST(const int &kind, const int &i, const float &a, const float &len, const float &w1, const float &w2,
                const int &lf);
int ITR_CALC();
float DTR_CALCMX(const int &lf, const float &x);
float DTR_CALCQX(const int &lf, const float &x);
float DTR_CALCQXFELD(const int &lf, const int &i, const float &x);
float DTR_CALCNX(const int &lf, const float &x);
float DTR_CALCA(const int &lf, const int &s);
float DTR_CALCMA(const int &lf, const int &s);

} // namespace quarn
