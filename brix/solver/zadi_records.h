#pragma once
// The frame solver's chapters and the byte layout of their records. The layouts are a data format: records are
// copied in and out of the database as raw bytes, sort keys address them by offset, so every struct reproduces
// its offsets exactly (checked below). All integers are 32-bit, reals doubles unless typed float; texts are
// zero-terminated within their field; little-endian.
//
// Units: lengths and coordinates m, forces kN, moments kNm; section dimensions cm, section values cm² and cm⁴;
// E and G N/mm²; unit weight kN/m³.
#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------------------------------------------------------
// Chapter numbers, in the order zadi_init defines them.
constexpr int KAP_ZADI = 1;  // system type, solver parameters, run status (one record)
constexpr int KAP_KOSY = 2;  // coordinate systems
constexpr int KAP_GELE = 3;  // joint types: supports and member-end releases
constexpr int KAP_MATE = 4;  // materials
constexpr int KAP_QUER = 5;  // cross-sections
constexpr int KAP_KNOT = 6;  // nodes
constexpr int KAP_KOPP = 7;  // couplings
constexpr int KAP_STAB = 8;  // members
constexpr int KAP_LAST = 9;  // loads
constexpr int KAP_KOLL = 10; // load collectives
constexpr int KAP_STLB = 11; // load cases of the linear analysis
constexpr int KAP_STNB = 12; // collectives of the nonlinear analysis
constexpr int KAP_DYNA = 13; // eigenvalues
constexpr int KAP_EVLB = 14; // results, linear
constexpr int KAP_EVN1 = 15; // results, nonlinear, first iteration
constexpr int KAP_EVNB = 16; // results, nonlinear, converged
constexpr int KAP_EVDB = 17; // results, dynamic
constexpr int KAP_VIEW = 18; // views for a graphic display
constexpr int KAP_AGRP = 19; // element groups
constexpr int KAP_DOKU = 20; // documentation texts
constexpr int KAP_LIST = 21; // listing and graphic settings
constexpr int ZADI_KAPITEL_ANZ = 21;

// One entry of the chapter catalogue.
struct ZadiKapitelDef {
    int chap;
    const char *name;
    int iver;
    int lrec;
    int mrec;
    int ndif;
};

// The catalogue, index chap - 1.
extern const ZadiKapitelDef zadi_kapitel[ZADI_KAPITEL_ANZ];

// ---------------------------------------------------------------------------------------------------------------
// Limits of the record layouts.
constexpr int ZADI_MABS = 40;          // parts (sections) per member
constexpr int ZADI_GRUPPEN = 300;      // element groups
constexpr int ZADI_GRUPPEN_WORTE = 10; // group bit words per node or member
constexpr int ZADI_KOLL_LF = 500;      // load cases per collective (factor index 1 … 500)
constexpr int ZADI_LF_MAX = 1001;      // largest load case number
constexpr int ZADI_VIEWS = 30;         // views written by zadi_init
constexpr double ZADI_VERSION = 12.23; // layout version in the ZADI record

// System types.
constexpr int ZADI_TYP_EBEN = 1; // plane frame in the x-z plane
constexpr int ZADI_TYP_ROST = 2; // grillage in the x-y plane
constexpr int ZADI_TYP_RAUM = 3; // space frame

// Element kinds of result records.
constexpr int ZADI_ELEM_KNOT = 1;
constexpr int ZADI_ELEM_STAB = 2;
constexpr int ZADI_ELEM_KOPP = 3;

// Result classes of result records.
constexpr int ZADI_ERG_LINEAR = 1;
constexpr int ZADI_ERG_NICHTLINEAR = 2;
constexpr int ZADI_ERG_DYNAMISCH = 3;

// Load classes.
constexpr int ZADI_LAST_KNOT = 1;
constexpr int ZADI_LAST_STAB = 2;

// ---------------------------------------------------------------------------------------------------------------
// ZADI, record 1: system type, parameters and status words.
struct ZadiRec {
    double version;         //   0 layout version 12.23
    char systyp;            //   8 1 plane frame, 2 grillage, 3 space frame (= rotational DOF per node)
    char dof;               //   9 DOF per node: 3 or 6
    char dof_flags[6];      //  10 active DOF: ux, uy, uz, phix, phiy, phiz
    int hidden_group;       //  16 group left out of result output (< 0: none)
    int aux20;              //  20 carried, default 3
    int aux24;              //  24 carried, default 0
    int aux28;              //  28 carried, default 200
    int aux32;              //  32 carried, default 0
    int shear;              //  36 shear-deformation switch (multiplies shear areas, 0: ignored)
    int bandwidth;          //  40 band width in equations
    int self_weight_lf;     //  44 load case of self-weight (0: none)
    double gravity[3];      //  48 gravity direction gx, gy, gz
    double aux72;           //  72 carried
    int status_linear;      //  80 status of the linear run (0: done)
    int seconds_linear;     //  84
    int aux88;              //  88 carried
    int aux92;              //  92 carried
    double aux96;           //  96 carried
    int status_nonlinear;   // 104 status of the nonlinear run (0: done)
    int seconds_nonlinear;  // 108
    int design_stiffness;   // 112 1: E and G divided by the material's gammaM
    int axial_second_order; // 116 < 0 never, 0 compression only, > 0 both signs
    int max_iterations;     // 120 per load step, and number of load steps
    int nonlinear_mode;     // 124 collective loop starts in state mode + 1
    double tolerance;       // 128 convergence tolerance of axial forces in percent
    int status_dynamic;     // 136 status of the dynamic run (0: done)
    int seconds_dynamic;    // 140
    int eigen_count;        // 144 number of eigenvalues requested
    int aux148[5];          // 148 carried, defaults 1, 1, 2, 1, 4
    double aux168[8];       // 168 carried, defaults 0.9, 1.35, 1.0, 0, 0.7, 2.5, 2.5, 2.5
    int evn1_sets;          // 232 number of EVN1 result sets per element
    int evnb_sets;          // 236 number of EVNB result sets per element
    double aux240[6];       // 240 carried, defaults 0.6, 1.25, 0.1, 0.05, 0.25, 2.0
};

// KOSY: coordinate system.
struct KosyRec {
    int number;      //  0
    int pad4;        //  4
    double angle[3]; //  8 rotation angles about x, y, z in degrees
    double m[9];     // 32 direction cosines, row-major; columns = the system's axes in global components
};

// GELE: joint type (support of a node, end release of a member or coupling).
struct GeleRec {
    int number;       //  0
    int16_t sense[6]; //  4 one-sided direction per DOF: +1 or -1, 0 both senses
    double spring[6]; // 16 stiffness: 0 free, > 0 spring, < 0 rigid
    double flex[6];   // 64 flexibility: 0 rigid, 1/c spring, 1e15 free
};

// MATE: material.
struct MateRec {
    int number;           //   0
    int kind;             //   4 material kind code (default 4)
    char name[32];        //   8 at most 31 characters
    double e;             //  40 E
    double g;             //  48 G
    double alpha_t;       //  56 thermal expansion coefficient per kelvin
    double unit_weight;   //  64 kN/m³
    double gamma_m;       //  72
    double strength[3];   //  80 further strength values
    double reserve104[7]; // 104 zero
    int aux160;           // 160
    int aux164;           // 164
};

// QUER: cross-section.
struct QuerRec {
    int number;         //   0
    int kind;           //   4 section kind code
    int material;       //   8
    int one_sided;      //  12 last decimal digit != 0: one-sided, its sign the acting sense
    int aux16;          //  16
    int aux20;          //  20
    char name[32];      //  24 at most 31 characters
    double aux56;       //  56
    double angle;       //  64 principal-axis angle in radians
    double b;           //  72 width (cm)
    double h;           //  80 depth (cm)
    double a;           //  88 area (cm²)
    double ay;          //  96 shear area in y (cm²)
    double az;          // 104 shear area in z (cm²)
    double it;          // 112 torsion constant (cm⁴)
    double iy;          // 120 (cm⁴)
    double iz;          // 128 (cm⁴)
    double aux136[9];   // 136
    int nprofile;       // 208 section profiles of a haunched section (0, 1: prismatic)
    int profile[11];    // 212 profile handles along the part
    double aux256[3];   // 256
    double self_weight; // 280 kN/m, carried for the beam model
    double aux288[2];   // 288
};

// KNOT: node.
struct KnotRec {
    int number;                     //   0
    int kosy;                       //   4 coordinate system (0: global)
    int gele;                       //   8 support type (0: none)
    int first_eq;                   //  12 first equation, 0-based (-1: not reached by the bandwidth search)
    int band_above;                 //  16 band extent: rows above, in nodes
    int band_right;                 //  20 band extent: columns to the right, in nodes
    double x;                       //  24
    double y;                       //  32
    double z;                       //  40
    double mass_weight;             //  48 weight of the node's mass (dynamic path)
    int nlast;                      //  56 number of node loads
    int first_last;                 //  60 record of its first load in LAST
    int first_erg[4];               //  64 first result record in EVLB, EVN1, EVNB, EVDB
    int groups[ZADI_GRUPPEN_WORTE]; // 80 group bits
};

// KOPP: coupling (spring element between two nodes).
struct KoppRec {
    int number;       //   0
    int node_a;       //   4
    int node_b;       //   8
    int kosy;         //  12
    int gele;         //  16
    int pad20;        //  20
    double xi;        //  24 relative position of the spring between A and B (at most 1)
    double length;    //  32 length A-B
    double rot[9];    //  40 rotation of the coupling axes
    int first_erg[4]; // 112 first result record in EVLB, EVN1, EVNB, EVDB
    double aux128[7]; // 128
};

// STAB: member.
struct StabRec {
    int number;                     //   0
    int node_a;                     //   4
    int node_b;                     //   8
    int release_a;                  //  12 GELE number (0: rigid)
    int release_b;                  //  16
    int nparts;                     //  20 at most ZADI_MABS
    int quer[ZADI_MABS];            //  24 section of each part
    float part_len[ZADI_MABS];      // 184 length of each part
    double length;                  // 344
    double angle[3];                // 352 rotation about the member axis, inclination, direction
    int nlast;                      // 376 number of member loads
    int first_last;                 // 380 record of its first load in LAST
    int first_erg[4];               // 384 first result record in EVLB, EVN1, EVNB, EVDB
    int aux400[4];                  // 400
    int groups[ZADI_GRUPPEN_WORTE]; // 416 group bits
};

// LAST: load.
struct LastRec {
    int klasse;   //   0 1 node load, 2 member load
    int element;  //   4 node or member number
    int lf;       //   8 load case number
    int type;     //  12 load type code
    int ref;      //  16 position reference of member loads
    int pad20;    //  20
    double a;     //  24 start or position, in the reference measure
    double b;     //  32 loaded length in the reference measure (0: to the member end)
    double q[3];  //  40 input values
    double start; //  64 start position along the member (m)
    double end;   //  72 end position along the member (m)
    double f[6];  //  80 normalised components
};

// KOLL: collective c is record c + 1.
struct KollRec {
    int aux0;                        // 0
    int aux4;                        // 4 answered by zadi_koll_get through its out-parameter
    double factor[ZADI_KOLL_LF + 1]; // 8 entry 0 the collective's factor, k the factor of load case k
};

// STLB: load case of the linear analysis.
struct StlbRec {
    int number;          //   0 load case number 1 … 1001
    int aux4;            //   4
    char name[24];       //   8 at most 20 characters
    double resultant[6]; //  32 Fx, Fy, Fz, Mx, My, Mz of the applied loads about the origin
    double aux80[6];     //  80
    int status;          // 128 1 set by the run, 2 equation system failed, 8 member-end check failed
    int code;            // 132 node * 10 + DOF, or member * 10 + component
    double value;        // 136 value that failed the member-end check
    int switches[4];     // 144 written by the interface (defaults 1, 1, 0, 1)
};

// STNB: collective of the nonlinear analysis.
struct StnbRec {
    int number;          //   0 collective number (factors in KOLL record number + 1)
    int aux4[7];         //   4
    double resultant[6]; //  32
    double aux80[6];     //  80
    int status;          // 128
    int code;            // 132 iterations * 10 when converged, else a failure code
    double measure;      // 136 last convergence measure
    double factor;       // 144 reached load factor of a limit-load search (-1: none)
    int status_first;    // 152 status of the first iteration of the first load step
    char letter;         // 156 letter index of the progress text ('A' + value)
    char pad157[3];      // 157
};

// DYNA: one eigenvalue.
struct DynaRec {
    int aux0;                //   0
    int aux4;                //   4
    double freq;             //   8 Hz
    double omega2;           //  16
    double gen_mass;         //  24 generalized mass
    double max_trans;        //  32 largest translational component of the mode
    double participation[4]; //  40 x, y, z, all DOF
    double eff_mass[4];      //  72 x, y, z, all DOF
    double aux104[3];        // 104
};

// EVLB, EVN1, EVNB, EVDB: one result row of one element.
struct ErgRec {
    int klasse;         //   0 1 linear, 2 nonlinear, 3 dynamic
    int lf;             //   4 load case, collective or mode number
    int kind;           //   8 1 node, 2 member, 3 coupling
    int element;        //  12
    double group[4][6]; //  16 groups 1 … 4 at 16, 64, 112, 160
    double n2;          // 208 nonlinear member: axial force used for second-order terms
    double elongation;  // 216 nonlinear member: elongation of a switched-off one-sided member
};

// VIEW: a view for a graphic display.
struct ViewRec {
    char name[16];   //  0
    double angle[3]; // 16 degrees
    double aux40[6]; // 40 zero
};

// AGRP: element group.
struct AgrpRec {
    int number;    //  0
    char name[16]; //  4
    int aux20;     // 20
};

// DOKU: documentation text.
struct DokuRec {
    char text[256];
};

// LIST: listing and graphic settings (carried, not read by the solver).
struct ListRec {
    int ints[6];      //   0 defaults 0, 0, 1, 0, 1, -4
    double reals[6];  //  24 defaults 1.0, 0.2, 8.0, 5.0, 90.0, 45.0
    char text72[64];  //  72
    char text136[32]; // 136
    char text168[32]; // 168 default "grafik"
    int aux200;       // 200 default -1
    int aux204;       // 204 default 2
};

// ---------------------------------------------------------------------------------------------------------------
// Layout checks.
static_assert(sizeof(int) == 4 && sizeof(float) == 4 && sizeof(double) == 8 && sizeof(int16_t) == 2);

static_assert(offsetof(ZadiRec, systyp) == 8 && offsetof(ZadiRec, dof) == 9 && offsetof(ZadiRec, dof_flags) == 10);
static_assert(offsetof(ZadiRec, hidden_group) == 16 && offsetof(ZadiRec, aux20) == 20);
static_assert(offsetof(ZadiRec, aux24) == 24 && offsetof(ZadiRec, aux28) == 28 && offsetof(ZadiRec, aux32) == 32);
static_assert(offsetof(ZadiRec, shear) == 36 && offsetof(ZadiRec, bandwidth) == 40);
static_assert(offsetof(ZadiRec, self_weight_lf) == 44 && offsetof(ZadiRec, gravity) == 48);
static_assert(offsetof(ZadiRec, aux72) == 72 && offsetof(ZadiRec, status_linear) == 80);
static_assert(offsetof(ZadiRec, seconds_linear) == 84 && offsetof(ZadiRec, aux88) == 88);
static_assert(offsetof(ZadiRec, aux92) == 92 && offsetof(ZadiRec, aux96) == 96);
static_assert(offsetof(ZadiRec, status_nonlinear) == 104 && offsetof(ZadiRec, seconds_nonlinear) == 108);
static_assert(offsetof(ZadiRec, design_stiffness) == 112 && offsetof(ZadiRec, axial_second_order) == 116);
static_assert(offsetof(ZadiRec, max_iterations) == 120 && offsetof(ZadiRec, nonlinear_mode) == 124);
static_assert(offsetof(ZadiRec, tolerance) == 128 && offsetof(ZadiRec, status_dynamic) == 136);
static_assert(offsetof(ZadiRec, seconds_dynamic) == 140 && offsetof(ZadiRec, eigen_count) == 144);
static_assert(offsetof(ZadiRec, aux148) == 148 && offsetof(ZadiRec, aux168) == 168);
static_assert(offsetof(ZadiRec, evn1_sets) == 232 && offsetof(ZadiRec, evnb_sets) == 236);
static_assert(offsetof(ZadiRec, aux240) == 240 && sizeof(ZadiRec) == 288);

static_assert(offsetof(KosyRec, angle) == 8 && offsetof(KosyRec, m) == 32 && sizeof(KosyRec) == 104);

static_assert(offsetof(GeleRec, sense) == 4 && offsetof(GeleRec, spring) == 16);
static_assert(offsetof(GeleRec, flex) == 64 && sizeof(GeleRec) == 112);

static_assert(offsetof(MateRec, kind) == 4 && offsetof(MateRec, name) == 8 && offsetof(MateRec, e) == 40);
static_assert(offsetof(MateRec, g) == 48 && offsetof(MateRec, alpha_t) == 56 && offsetof(MateRec, unit_weight) == 64);
static_assert(offsetof(MateRec, gamma_m) == 72 && offsetof(MateRec, strength) == 80);
static_assert(offsetof(MateRec, reserve104) == 104 && offsetof(MateRec, aux160) == 160);
static_assert(offsetof(MateRec, aux164) == 164 && sizeof(MateRec) == 168);

static_assert(offsetof(QuerRec, kind) == 4 && offsetof(QuerRec, material) == 8 && offsetof(QuerRec, one_sided) == 12);
static_assert(offsetof(QuerRec, name) == 24 && offsetof(QuerRec, aux56) == 56 && offsetof(QuerRec, angle) == 64);
static_assert(offsetof(QuerRec, b) == 72 && offsetof(QuerRec, h) == 80 && offsetof(QuerRec, a) == 88);
static_assert(offsetof(QuerRec, ay) == 96 && offsetof(QuerRec, az) == 104 && offsetof(QuerRec, it) == 112);
static_assert(offsetof(QuerRec, iy) == 120 && offsetof(QuerRec, iz) == 128 && offsetof(QuerRec, aux136) == 136);
static_assert(offsetof(QuerRec, nprofile) == 208 && offsetof(QuerRec, profile) == 212);
static_assert(offsetof(QuerRec, aux256) == 256 && offsetof(QuerRec, self_weight) == 280);
static_assert(offsetof(QuerRec, aux288) == 288 && sizeof(QuerRec) == 304);

static_assert(offsetof(KnotRec, kosy) == 4 && offsetof(KnotRec, gele) == 8 && offsetof(KnotRec, first_eq) == 12);
static_assert(offsetof(KnotRec, band_above) == 16 && offsetof(KnotRec, band_right) == 20);
static_assert(offsetof(KnotRec, x) == 24 && offsetof(KnotRec, y) == 32 && offsetof(KnotRec, z) == 40);
static_assert(offsetof(KnotRec, mass_weight) == 48 && offsetof(KnotRec, nlast) == 56);
static_assert(offsetof(KnotRec, first_last) == 60 && offsetof(KnotRec, first_erg) == 64);
static_assert(offsetof(KnotRec, groups) == 80 && sizeof(KnotRec) == 120);

static_assert(offsetof(KoppRec, node_a) == 4 && offsetof(KoppRec, node_b) == 8 && offsetof(KoppRec, kosy) == 12);
static_assert(offsetof(KoppRec, gele) == 16 && offsetof(KoppRec, xi) == 24 && offsetof(KoppRec, length) == 32);
static_assert(offsetof(KoppRec, rot) == 40 && offsetof(KoppRec, first_erg) == 112);
static_assert(offsetof(KoppRec, aux128) == 128 && sizeof(KoppRec) == 184);

static_assert(offsetof(StabRec, node_a) == 4 && offsetof(StabRec, node_b) == 8);
static_assert(offsetof(StabRec, release_a) == 12 && offsetof(StabRec, release_b) == 16);
static_assert(offsetof(StabRec, nparts) == 20 && offsetof(StabRec, quer) == 24);
static_assert(offsetof(StabRec, part_len) == 184 && offsetof(StabRec, length) == 344);
static_assert(offsetof(StabRec, angle) == 352 && offsetof(StabRec, nlast) == 376);
static_assert(offsetof(StabRec, first_last) == 380 && offsetof(StabRec, first_erg) == 384);
static_assert(offsetof(StabRec, aux400) == 400 && offsetof(StabRec, groups) == 416 && sizeof(StabRec) == 456);

static_assert(offsetof(LastRec, element) == 4 && offsetof(LastRec, lf) == 8 && offsetof(LastRec, type) == 12);
static_assert(offsetof(LastRec, ref) == 16 && offsetof(LastRec, a) == 24 && offsetof(LastRec, b) == 32);
static_assert(offsetof(LastRec, q) == 40 && offsetof(LastRec, start) == 64 && offsetof(LastRec, end) == 72);
static_assert(offsetof(LastRec, f) == 80 && sizeof(LastRec) == 128);

static_assert(offsetof(KollRec, aux4) == 4 && offsetof(KollRec, factor) == 8 && sizeof(KollRec) == 4016);

static_assert(offsetof(StlbRec, aux4) == 4 && offsetof(StlbRec, name) == 8 && offsetof(StlbRec, resultant) == 32);
static_assert(offsetof(StlbRec, aux80) == 80 && offsetof(StlbRec, status) == 128 && offsetof(StlbRec, code) == 132);
static_assert(offsetof(StlbRec, value) == 136 && offsetof(StlbRec, switches) == 144 && sizeof(StlbRec) == 160);

static_assert(offsetof(StnbRec, aux4) == 4 && offsetof(StnbRec, resultant) == 32 && offsetof(StnbRec, status) == 128);
static_assert(offsetof(StnbRec, code) == 132 && offsetof(StnbRec, measure) == 136);
static_assert(offsetof(StnbRec, factor) == 144 && offsetof(StnbRec, status_first) == 152);
static_assert(offsetof(StnbRec, letter) == 156 && sizeof(StnbRec) == 160);

static_assert(offsetof(DynaRec, freq) == 8 && offsetof(DynaRec, omega2) == 16 && offsetof(DynaRec, gen_mass) == 24);
static_assert(offsetof(DynaRec, max_trans) == 32 && offsetof(DynaRec, participation) == 40);
static_assert(offsetof(DynaRec, eff_mass) == 72 && offsetof(DynaRec, aux104) == 104 && sizeof(DynaRec) == 128);

static_assert(offsetof(ErgRec, lf) == 4 && offsetof(ErgRec, kind) == 8 && offsetof(ErgRec, element) == 12);
static_assert(offsetof(ErgRec, group) == 16 && offsetof(ErgRec, n2) == 208);
static_assert(offsetof(ErgRec, elongation) == 216 && sizeof(ErgRec) == 224);

static_assert(offsetof(ViewRec, angle) == 16 && offsetof(ViewRec, aux40) == 40 && sizeof(ViewRec) == 88);
static_assert(offsetof(AgrpRec, name) == 4 && offsetof(AgrpRec, aux20) == 20 && sizeof(AgrpRec) == 24);
static_assert(sizeof(DokuRec) == 256);
static_assert(offsetof(ListRec, reals) == 24 && offsetof(ListRec, text72) == 72 && offsetof(ListRec, text136) == 136);
static_assert(offsetof(ListRec, text168) == 168 && offsetof(ListRec, aux200) == 200);
static_assert(offsetof(ListRec, aux204) == 204 && sizeof(ListRec) == 208);

// ---------------------------------------------------------------------------------------------------------------
// Record helpers.

// Copies text into a fixed text field of cap bytes: cut to cap - 1 bytes, zero-terminated, the rest zeroed.
// A null text gives an empty field.
void zadi_text_copy(char *field, size_t cap, const char *text);

template <size_t N> void zadi_text_copy(char (&field)[N], const char *text) {
    zadi_text_copy(field, N, text);
}

// Factor k (0 … 500) of collective c (KOLL record c + 1); when out is given it receives the int at offset 4.
// 0 (and out 0) for c < 0, k out of range or a missing record.
double zadi_koll_get(int c, int k, int *out);

// Lays out the database for a system type (1 plane frame, 2 grillage, anything else space frame): frees it,
// defines every chapter of the catalogue, writes the ZADI, LIST, AGRP and VIEW records. Returns 0.
int zadi_init(unsigned int systyp);

// The ZADI record zadi_init writes for a system type (types outside 1 … 3 count as 3).
ZadiRec zadi_rec_default(unsigned int systyp);
