#pragma once
// Concrete-design library: section values, bending with axial force, biaxial bending, shear and torsion, and the
// helpers of the crack-width control.
//
// Conventions of every call:
// - Units: lengths of sections cm, forces kN, moments kNm, strengths and moduli MN/m², strains ‰ (strain limits are
//   given by their magnitude), areas cm², reinforcement per length cm²/m.
// - Records are packed little-endian structs of 4-byte fields (int32 and IEEE float); the library computes in double.
// - Every output field is written (0 where the value is undefined); inputs are never written.
// - Invalid input (an unknown code or kind, a dimension or material value out of range, NaN or infinity) gives a
//   failure status and zero outputs, never a crash.
// - The library keeps no state between calls.
// - Section kinds and their dimensions Q1..Q9 (cm):
//     1, 11  rectangle: width Q1, depth Q2
//     2      T-beam: upper block Q1 x Q2, a haunch of depth Q5 changing linearly from width Q1 to Q3, lower block
//            Q3 x Q4, all centred (a flange at the bottom when Q3 > Q1)
//     3      web Q1 of total depth Q2, ledges at the bottom: left Q4 wide and Q5 deep, right Q6 wide and Q7 deep
//     4      I-section: upper flange Q1 x Q2, upper haunch Q3, web Q4 wide and Q5 high, lower flange Q6 x Q7,
//            lower haunch Q8, all centred
//     5      trapezoid: upper width Q1 left and Q2 right of a vertical reference line, lower width Q3 left and Q4
//            right of it, depth Q5
//     6      regular hexagon with side Q1, corners left and right
//     7      circle of diameter Q1
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define PXG_API __attribute__((visibility("default")))

// Codes (iNorm) shared by the calculations.
#define PXG_CODE_EC2_DE 2
#define PXG_CODE_DIN1045_1 3
#define PXG_CODE_SIA262 5
#define PXG_CODE_EC2 6

#pragma pack(push, 4)

// ---- Bending with axial force (BiegeCalc) ----

typedef struct PXG_BiegeIn {
    int32_t iNorm;    // 0: code: 3 DIN 1045-1, 6 EC2 (2 = EC2 German annex), 5 SIA 262
    int32_t iLand;    // 4: country (code 6): 0 recommended values, 1 DE, 2 F, 3 GB
    float Med;        // 8: moment, kNm, + puts the bottom edge in tension
    float Ned;        // 12: axial force, kN, + tension
    char art;         // 16: concrete kind ('N' or 0); no effect
    char pad17[3];    // 17: padding of the kind
    float fcd;        // 20: design concrete strength, used as given
    float fyd;        // 24: design yield strength, used as given
    float Es;         // 28: steel modulus (<= 0: 200000)
    float eps_yd;     // 32: yield strain; not read (yield at fyd / Es)
    float eps_su;     // 36: steel strain limit (0: 25)
    float eps_cu;     // 40: ultimate concrete strain (0: 3.5; code 5: 3.0)
    int32_t typ;      // 44: section kind
    float quer[9];    // 48: Q1..Q9
    float eps_c2;     // 84: strain at the start of the plateau (0: 2.0; sign ignored)
    float n_parabola; // 88: exponent of the parabola (0: 2.0)
    int32_t nParam;   // 92: 10 or 20, no effect
    float d1;         // 96: bottom layer from the bottom edge
    float d2;         // 100: top layer from the top edge
    float xd_max;     // 104: limit of x/d (0: none)
} PXG_BiegeIn;

typedef struct PXG_BiegeOut {
    float As_u;     // 0: reinforcement at the bottom, cm²
    float As_o;     // 4: reinforcement at the top, cm²
    float eps_c_u;  // 8: concrete strain at the bottom edge (- = compression)
    float eps_c_o;  // 12: concrete strain at the top edge
    float eps_s_u;  // 16: strain of the bottom layer
    float eps_s_o;  // 20: strain of the top layer
    float xi;       // 24: x / d
    float zeta;     // 28: z / d
    float mu_eds;   // 32: MEds / (b d² fcd), b at the compressed edge
    float d;        // 36: effective depth, cm
    int32_t status; // 40: 0 designed, 2 "x < do", 3 above the maximum, 4 d1 / 5 d2 beyond the centroid,
                    //     50 no convergence, 99 invalid input
} PXG_BiegeOut;

// ---- Biaxial bending with axial force on the section polygon (CalcBEMEMASQUE) ----

typedef struct PXG_MasqueIn {
    int32_t iNorm;          // 0: code, as for bending
    int32_t iLand;          // 4: country, as for bending
    int32_t iBiegeModus;    // 8: 0, 1 design; 2, 3 checks
    int32_t res12;          // 12: unused
    float retry;            // 16: the callers' retry marker; unused
    float fcd;              // 20: design concrete strength
    float eps_c2;           // 24: strain at the start of the plateau (0: 2.0; sign ignored)
    float eps_cu2;          // 28: ultimate concrete strain (0: 3.5)
    float res32;            // 32: unused
    float eps_creep_c;      // 36: concrete creep strain; unused
    float n_parabola;       // 40: exponent of the parabola (0: 2.0)
    float fyd;              // 44: design yield strength
    float neg_eps_yd;       // 48: - yield strain
    float eps_su;           // 52: steel strain limit
    float eps_yd;           // 56: yield strain
    float eps_creep_s;      // 60: steel creep strain; unused
    float steel_n;          // 64: steel exponent (1.0)
    float steel_groups[24]; // 68: four further steel groups of six values; unused
    float N;                // 164: axial force, kN, + tension
    float My;               // 168: kNm, + bottom in tension
    float Mz;               // 172: kNm, + edge at +y in tension
    int32_t typ;            // 176: section kind
    int32_t p1;             // 180: layout (1)
    int32_t p2;             // 184: unused
    int32_t p3;             // 188: unused
    float p4;               // 192: unused
    float p5;               // 196: unused
    float quer[9];          // 200: Q1..Q9
    float d_top;            // 236: top layer from the top edge
    float d_bottom;         // 240: bottom layer from the bottom edge
    float d_left;           // 244: bar distance from the left end
    float d_right;          // 248: bar distance from the right end
    float res252;           // 252: unused
    float res256;           // 256: unused
    float rho0;             // 260: start of the search, % of Ac (<= 0: 0.01)
    float rho_max;          // 264: largest ratio, % (<= 0: 10)
    int32_t caller_brix;    // 268: 1: concrete alone carrying a compression answers 0, not 6
    int32_t res272[6];      // 272: unused
} PXG_MasqueIn;

typedef struct PXG_MasqueOut {
    int32_t status;     // 0: status
    int32_t iterations; // 4: iterations
    float Ac;           // 8: concrete area / 10^4 (m²)
    float As;           // 12: total reinforcement, cm²
    float rho;          // 16: 100 As / Ac
    float m2;           // 20: resistance over action along the action's ray
    float res24[6];     // 24: 0
    float m3;           // 48: neutral-axis angle, degrees
    float m4;           // 52: strain at the centroid
    float res56;        // 56: 0
    float m5;           // 60: concrete strain at the most compressed fibre
    float m6;           // 64: strain of the most compressed bar
    float m7;           // 68: strain of the most tensioned bar (+ = tension)
    float m8;           // 72: depth of the compression zone, cm
} PXG_MasqueOut;

// ---- Shear and torsion (SchubCalc) ----

typedef struct PXG_SchubIn {
    int32_t iNorm;    // 0: code, as for bending
    int32_t iLand;    // 4: country, as for bending
    float Ved;        // 8: design shear force, kN
    float Vnah;       // 12: share of point loads near the support, kN
    float Ved2;       // 16: second shear force, kN
    float aNah;       // 20: distance of that point load from the support, m
    float Ned;        // 24: axial force, kN, + tension
    float Med;        // 28: moment, kNm
    float Ted;        // 32: torsion moment, kNm
    float zeta;       // 36: z / d (0: 0.9)
    char art;         // 40: 'N' normal or 'L' lightweight concrete (0: 'N')
    char pad41[3];    // 41: padding of the kind
    float tau_cd;     // 44: tau_cd, SIA 262 only (0: 0.3 sqrt(fck) / gamma_c)
    float rhow_min;   // 48: minimum link ratio (<= 0: the code's value)
    float fck;        // 52: concrete strength
    float fywk;       // 56: yield strength of the links
    float gamma_c;    // 60: partial factor of concrete
    float gamma_s;    // 64: partial factor of the links
    float tef;        // 68: wall thickness of the torsion box, cm (<= 0: the code's)
    float res72[5];   // 72: unused
    int32_t iStaffel; // 92: unused
    int32_t res96;    // 96: unused
    int32_t iBalken;  // 100: 0 beam, 1 slab, 2 flange
    int32_t typ;      // 104: section kind
    float quer[9];    // 108: Q1..Q9
    int32_t typ2;     // 144: unused
    float quer2[9];   // 148: unused
    float d1;         // 184: bottom layer from the bottom edge
    float d2;         // 188: top layer from the top edge
    float Asl_u;      // 192: bottom longitudinal reinforcement, cm²
    float Asl_o;      // 196: top longitudinal reinforcement, cm²
    float AslSteg_u;  // 200: web share of the bottom reinforcement (0: all)
    float AslSteg_o;  // 204: web share of the top reinforcement (0: all)
    float GurtNeig_u; // 208: inclination of the bottom chord, degrees (+ reduces V)
    float GurtNeig_o; // 212: inclination of the top chord, degrees (+ reduces V)
    int32_t opt216;   // 216: unused
    int32_t opt220;   // 220: unused
    float alpha;      // 224: link angle, degrees (0: 90)
    float theta;      // 228: strut angle: 0 chosen, -1 simplified, > 0 given (degrees)
    float fctm;       // 232: mean tensile strength of the concrete, N/mm² (<= 0: from fck)
    float rho_light;  // 236: density of lightweight concrete, kg/m³ (<= 0: 1000)
} PXG_SchubIn;

typedef struct PXG_SchubOut {
    float VRdc;         // 0: shear resistance without links, kN
    float VRdmax;       // 4: strut resistance at the angle used, kN
    float VRds;         // 8: link resistance of max(asw, asw,min), kN
    float asw;          // 12: required links, shear and both torsion legs, cm²/m
    float asw_min;      // 16: minimum links, cm²/m
    float z;            // 20: lever arm, cm
    float bw;           // 24: web width, cm
    float d;            // 28: effective depth, cm
    float cot_theta;    // 32: cot of the strut angle
    float s_max;        // 36: link spacing limit, cm
    float s_torsion;    // 40: torsion link spacing limit uk / 8, cm
    float al;           // 44: shift of the tensile force line, cm
    float asw_torsion;  // 48: torsion link per leg, cm²/m
    float TRdmax;       // 52: torsion strut resistance, kNm
    float Asl_torsion;  // 56: torsion longitudinal reinforcement, cm²
    float theta;        // 60: strut angle, degrees
    float tef;          // 64: wall thickness of the torsion box used, cm (0: no torsion designed)
    float res68[5];     // 68: 0
    float utilisation;  // 88: strut utilisation
    float res92[2];     // 92: 0
    int32_t status;     // 100: status
    int32_t sec_status; // 104: section status
    int32_t further;    // 108: 0
    int32_t res112;     // 112: 0
} PXG_SchubOut;

#pragma pack(pop)

// ---- Entry points ----

// Section values of kind `kind` (dims[0] unused, dims[1..9] = Q1..Q9): r1 depth h, r2 centroid height above the
// bottom edge, r3 Iz, r4 Iy (about the horizontal centroid axis), r5 area, r6 Iy / (h - r2), r7 Iy / r2,
// r8 min(r6, r7), r9 area above the depth d (0 for d = 0). Returns 0, or 1 with all results 0.
PXG_API int CalcBEMEQUERX(int kind, double d, const double dims[10], double *r1, double *r2, double *r3, double *r4,
                          double *r5, double *r6, double *r7, double *r8, double *r9);

// Design concrete strength fcd of code `code` from fck and gamma_c; sw 1: lightweight concrete (alpha_lcc), else
// normal concrete. Returns 0, or 1 with fcd 0.
PXG_API int CalcBemeFcd(int code, double fck, double gc, int sw, double *fcd);

// Bending with axial force; returns the status also written to out->status.
PXG_API int BiegeCalc(const PXG_BiegeIn *in, PXG_BiegeOut *out);

// Biaxial bending with axial force; mode 10 traces to stderr when KEST_TRACE is set; flag is not read.
PXG_API int CalcBEMEMASQUE(int mode, int flag, const PXG_MasqueIn *in, PXG_MasqueOut *out);

// Shear and torsion reinforcement; returns the status also written to out->status.
PXG_API int SchubCalc(const PXG_SchubIn *in, PXG_SchubOut *out);

// Parts of a section (dims[0] unused): r1 web, r2 bottom-flange, r3 top-flange area; r4 web width, r5 web height;
// r6 top, r7 bottom flange thickness (0 when absent). Returns 0, or 1 with all results 0.
PXG_API int CalcQUER_FLAECHEN(int kind, const double dims[9], double *r1, double *r2, double *r3, double *r4,
                              double *r5, double *r6, double *r7);

// Steel stress for the strain eps: fyd eps / eps_yd, capped at +-fyd; 0 for eps_yd <= 0.
PXG_API double CalcSTAHL_SPANNUNG(int code, double eps, double fyd, double eps_yd);

// Tension zone of a part in state I (part 0 whole section, 1 top flange, 2 bottom flange, 3 web): A its area in
// tension, r2 the height of that area, r3 x / h. kcMode 2: the whole part. Returns 0, or 1 with outputs 0.
PXG_API int CalcZUGFLAECHE_I(int code, int kind, const double dims[9], double M, int part, int kcMode, double *A,
                             double *r2, double *r3);

// Limiting bar diameter for crack control: dir 1 reads the steel stress s (N/mm²) and writes the diameter t (mm),
// dir 2 the reverse; wk 2, 3, 4 = 0.2, 0.3, 0.4 mm. Returns 0, or 1 with the output 0.
PXG_API int CalcZWANG_TABELLE_LIM_DS(int code, int dir, int wk, int country, double *s, double *t);

#ifdef __cplusplus
}
#endif

// Layout checks: these records are exchanged with callers by address.
#ifdef __cplusplus
#include <cstddef>
#define PXG_ASSERT(cond, text) static_assert(cond, text)
#else
#include <stddef.h>
#define PXG_ASSERT(cond, text) _Static_assert(cond, text)
#endif
#define PXG_CHECK_OFFSET(T, f, o) PXG_ASSERT(offsetof(T, f) == (o), #T "." #f " must lie at " #o)

PXG_ASSERT(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "records are little-endian");
PXG_ASSERT(sizeof(float) == 4 && sizeof(int32_t) == 4, "records hold 4-byte fields");
PXG_ASSERT(sizeof(PXG_BiegeIn) == 108, "PXG_BiegeIn is 108 bytes");
PXG_ASSERT(sizeof(PXG_BiegeOut) == 44, "PXG_BiegeOut is 44 bytes");
PXG_ASSERT(sizeof(PXG_MasqueIn) == 296, "PXG_MasqueIn is 296 bytes");
PXG_ASSERT(sizeof(PXG_MasqueOut) == 76, "PXG_MasqueOut is 76 bytes");
PXG_ASSERT(sizeof(PXG_SchubIn) == 240, "PXG_SchubIn is 240 bytes");
PXG_ASSERT(sizeof(PXG_SchubOut) == 116, "PXG_SchubOut is 116 bytes");

PXG_CHECK_OFFSET(PXG_BiegeIn, iNorm, 0);
PXG_CHECK_OFFSET(PXG_BiegeIn, iLand, 4);
PXG_CHECK_OFFSET(PXG_BiegeIn, Med, 8);
PXG_CHECK_OFFSET(PXG_BiegeIn, Ned, 12);
PXG_CHECK_OFFSET(PXG_BiegeIn, art, 16);
PXG_CHECK_OFFSET(PXG_BiegeIn, pad17, 17);
PXG_CHECK_OFFSET(PXG_BiegeIn, fcd, 20);
PXG_CHECK_OFFSET(PXG_BiegeIn, fyd, 24);
PXG_CHECK_OFFSET(PXG_BiegeIn, Es, 28);
PXG_CHECK_OFFSET(PXG_BiegeIn, eps_yd, 32);
PXG_CHECK_OFFSET(PXG_BiegeIn, eps_su, 36);
PXG_CHECK_OFFSET(PXG_BiegeIn, eps_cu, 40);
PXG_CHECK_OFFSET(PXG_BiegeIn, typ, 44);
PXG_CHECK_OFFSET(PXG_BiegeIn, quer, 48);
PXG_CHECK_OFFSET(PXG_BiegeIn, eps_c2, 84);
PXG_CHECK_OFFSET(PXG_BiegeIn, n_parabola, 88);
PXG_CHECK_OFFSET(PXG_BiegeIn, nParam, 92);
PXG_CHECK_OFFSET(PXG_BiegeIn, d1, 96);
PXG_CHECK_OFFSET(PXG_BiegeIn, d2, 100);
PXG_CHECK_OFFSET(PXG_BiegeIn, xd_max, 104);

PXG_CHECK_OFFSET(PXG_BiegeOut, As_u, 0);
PXG_CHECK_OFFSET(PXG_BiegeOut, As_o, 4);
PXG_CHECK_OFFSET(PXG_BiegeOut, eps_c_u, 8);
PXG_CHECK_OFFSET(PXG_BiegeOut, eps_c_o, 12);
PXG_CHECK_OFFSET(PXG_BiegeOut, eps_s_u, 16);
PXG_CHECK_OFFSET(PXG_BiegeOut, eps_s_o, 20);
PXG_CHECK_OFFSET(PXG_BiegeOut, xi, 24);
PXG_CHECK_OFFSET(PXG_BiegeOut, zeta, 28);
PXG_CHECK_OFFSET(PXG_BiegeOut, mu_eds, 32);
PXG_CHECK_OFFSET(PXG_BiegeOut, d, 36);
PXG_CHECK_OFFSET(PXG_BiegeOut, status, 40);

PXG_CHECK_OFFSET(PXG_MasqueIn, iNorm, 0);
PXG_CHECK_OFFSET(PXG_MasqueIn, iLand, 4);
PXG_CHECK_OFFSET(PXG_MasqueIn, iBiegeModus, 8);
PXG_CHECK_OFFSET(PXG_MasqueIn, res12, 12);
PXG_CHECK_OFFSET(PXG_MasqueIn, retry, 16);
PXG_CHECK_OFFSET(PXG_MasqueIn, fcd, 20);
PXG_CHECK_OFFSET(PXG_MasqueIn, eps_c2, 24);
PXG_CHECK_OFFSET(PXG_MasqueIn, eps_cu2, 28);
PXG_CHECK_OFFSET(PXG_MasqueIn, res32, 32);
PXG_CHECK_OFFSET(PXG_MasqueIn, eps_creep_c, 36);
PXG_CHECK_OFFSET(PXG_MasqueIn, n_parabola, 40);
PXG_CHECK_OFFSET(PXG_MasqueIn, fyd, 44);
PXG_CHECK_OFFSET(PXG_MasqueIn, neg_eps_yd, 48);
PXG_CHECK_OFFSET(PXG_MasqueIn, eps_su, 52);
PXG_CHECK_OFFSET(PXG_MasqueIn, eps_yd, 56);
PXG_CHECK_OFFSET(PXG_MasqueIn, eps_creep_s, 60);
PXG_CHECK_OFFSET(PXG_MasqueIn, steel_n, 64);
PXG_CHECK_OFFSET(PXG_MasqueIn, steel_groups, 68);
PXG_CHECK_OFFSET(PXG_MasqueIn, N, 164);
PXG_CHECK_OFFSET(PXG_MasqueIn, My, 168);
PXG_CHECK_OFFSET(PXG_MasqueIn, Mz, 172);
PXG_CHECK_OFFSET(PXG_MasqueIn, typ, 176);
PXG_CHECK_OFFSET(PXG_MasqueIn, p1, 180);
PXG_CHECK_OFFSET(PXG_MasqueIn, p2, 184);
PXG_CHECK_OFFSET(PXG_MasqueIn, p3, 188);
PXG_CHECK_OFFSET(PXG_MasqueIn, p4, 192);
PXG_CHECK_OFFSET(PXG_MasqueIn, p5, 196);
PXG_CHECK_OFFSET(PXG_MasqueIn, quer, 200);
PXG_CHECK_OFFSET(PXG_MasqueIn, d_top, 236);
PXG_CHECK_OFFSET(PXG_MasqueIn, d_bottom, 240);
PXG_CHECK_OFFSET(PXG_MasqueIn, d_left, 244);
PXG_CHECK_OFFSET(PXG_MasqueIn, d_right, 248);
PXG_CHECK_OFFSET(PXG_MasqueIn, res252, 252);
PXG_CHECK_OFFSET(PXG_MasqueIn, res256, 256);
PXG_CHECK_OFFSET(PXG_MasqueIn, rho0, 260);
PXG_CHECK_OFFSET(PXG_MasqueIn, rho_max, 264);
PXG_CHECK_OFFSET(PXG_MasqueIn, caller_brix, 268);
PXG_CHECK_OFFSET(PXG_MasqueIn, res272, 272);

PXG_CHECK_OFFSET(PXG_MasqueOut, status, 0);
PXG_CHECK_OFFSET(PXG_MasqueOut, iterations, 4);
PXG_CHECK_OFFSET(PXG_MasqueOut, Ac, 8);
PXG_CHECK_OFFSET(PXG_MasqueOut, As, 12);
PXG_CHECK_OFFSET(PXG_MasqueOut, rho, 16);
PXG_CHECK_OFFSET(PXG_MasqueOut, m2, 20);
PXG_CHECK_OFFSET(PXG_MasqueOut, res24, 24);
PXG_CHECK_OFFSET(PXG_MasqueOut, m3, 48);
PXG_CHECK_OFFSET(PXG_MasqueOut, m4, 52);
PXG_CHECK_OFFSET(PXG_MasqueOut, res56, 56);
PXG_CHECK_OFFSET(PXG_MasqueOut, m5, 60);
PXG_CHECK_OFFSET(PXG_MasqueOut, m6, 64);
PXG_CHECK_OFFSET(PXG_MasqueOut, m7, 68);
PXG_CHECK_OFFSET(PXG_MasqueOut, m8, 72);

PXG_CHECK_OFFSET(PXG_SchubIn, iNorm, 0);
PXG_CHECK_OFFSET(PXG_SchubIn, iLand, 4);
PXG_CHECK_OFFSET(PXG_SchubIn, Ved, 8);
PXG_CHECK_OFFSET(PXG_SchubIn, Vnah, 12);
PXG_CHECK_OFFSET(PXG_SchubIn, Ved2, 16);
PXG_CHECK_OFFSET(PXG_SchubIn, aNah, 20);
PXG_CHECK_OFFSET(PXG_SchubIn, Ned, 24);
PXG_CHECK_OFFSET(PXG_SchubIn, Med, 28);
PXG_CHECK_OFFSET(PXG_SchubIn, Ted, 32);
PXG_CHECK_OFFSET(PXG_SchubIn, zeta, 36);
PXG_CHECK_OFFSET(PXG_SchubIn, art, 40);
PXG_CHECK_OFFSET(PXG_SchubIn, pad41, 41);
PXG_CHECK_OFFSET(PXG_SchubIn, tau_cd, 44);
PXG_CHECK_OFFSET(PXG_SchubIn, rhow_min, 48);
PXG_CHECK_OFFSET(PXG_SchubIn, fck, 52);
PXG_CHECK_OFFSET(PXG_SchubIn, fywk, 56);
PXG_CHECK_OFFSET(PXG_SchubIn, gamma_c, 60);
PXG_CHECK_OFFSET(PXG_SchubIn, gamma_s, 64);
PXG_CHECK_OFFSET(PXG_SchubIn, tef, 68);
PXG_CHECK_OFFSET(PXG_SchubIn, res72, 72);
PXG_CHECK_OFFSET(PXG_SchubIn, iStaffel, 92);
PXG_CHECK_OFFSET(PXG_SchubIn, res96, 96);
PXG_CHECK_OFFSET(PXG_SchubIn, iBalken, 100);
PXG_CHECK_OFFSET(PXG_SchubIn, typ, 104);
PXG_CHECK_OFFSET(PXG_SchubIn, quer, 108);
PXG_CHECK_OFFSET(PXG_SchubIn, typ2, 144);
PXG_CHECK_OFFSET(PXG_SchubIn, quer2, 148);
PXG_CHECK_OFFSET(PXG_SchubIn, d1, 184);
PXG_CHECK_OFFSET(PXG_SchubIn, d2, 188);
PXG_CHECK_OFFSET(PXG_SchubIn, Asl_u, 192);
PXG_CHECK_OFFSET(PXG_SchubIn, Asl_o, 196);
PXG_CHECK_OFFSET(PXG_SchubIn, AslSteg_u, 200);
PXG_CHECK_OFFSET(PXG_SchubIn, AslSteg_o, 204);
PXG_CHECK_OFFSET(PXG_SchubIn, GurtNeig_u, 208);
PXG_CHECK_OFFSET(PXG_SchubIn, GurtNeig_o, 212);
PXG_CHECK_OFFSET(PXG_SchubIn, opt216, 216);
PXG_CHECK_OFFSET(PXG_SchubIn, opt220, 220);
PXG_CHECK_OFFSET(PXG_SchubIn, alpha, 224);
PXG_CHECK_OFFSET(PXG_SchubIn, theta, 228);
PXG_CHECK_OFFSET(PXG_SchubIn, fctm, 232);
PXG_CHECK_OFFSET(PXG_SchubIn, rho_light, 236);

PXG_CHECK_OFFSET(PXG_SchubOut, VRdc, 0);
PXG_CHECK_OFFSET(PXG_SchubOut, VRdmax, 4);
PXG_CHECK_OFFSET(PXG_SchubOut, VRds, 8);
PXG_CHECK_OFFSET(PXG_SchubOut, asw, 12);
PXG_CHECK_OFFSET(PXG_SchubOut, asw_min, 16);
PXG_CHECK_OFFSET(PXG_SchubOut, z, 20);
PXG_CHECK_OFFSET(PXG_SchubOut, bw, 24);
PXG_CHECK_OFFSET(PXG_SchubOut, d, 28);
PXG_CHECK_OFFSET(PXG_SchubOut, cot_theta, 32);
PXG_CHECK_OFFSET(PXG_SchubOut, s_max, 36);
PXG_CHECK_OFFSET(PXG_SchubOut, s_torsion, 40);
PXG_CHECK_OFFSET(PXG_SchubOut, al, 44);
PXG_CHECK_OFFSET(PXG_SchubOut, asw_torsion, 48);
PXG_CHECK_OFFSET(PXG_SchubOut, TRdmax, 52);
PXG_CHECK_OFFSET(PXG_SchubOut, Asl_torsion, 56);
PXG_CHECK_OFFSET(PXG_SchubOut, theta, 60);
PXG_CHECK_OFFSET(PXG_SchubOut, tef, 64);
PXG_CHECK_OFFSET(PXG_SchubOut, res68, 68);
PXG_CHECK_OFFSET(PXG_SchubOut, utilisation, 88);
PXG_CHECK_OFFSET(PXG_SchubOut, res92, 92);
PXG_CHECK_OFFSET(PXG_SchubOut, status, 100);
PXG_CHECK_OFFSET(PXG_SchubOut, sec_status, 104);
PXG_CHECK_OFFSET(PXG_SchubOut, further, 108);
PXG_CHECK_OFFSET(PXG_SchubOut, res112, 112);

#undef PXG_CHECK_OFFSET
#undef PXG_ASSERT
