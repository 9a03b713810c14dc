#pragma once
// Profile library: cross-sections given by their outline, section values by line integrals and a numerical
// Saint-Venant torsion solution. A profile is a list of directed outline lines (cm) forming closed loops; holes run
// in the opposite sense to the outer loop, whose sense may be either; the lines may come in any order.
//
// Conventions of every call:
// - Profiles are named by int handles: positive, never issued twice in a process; -1 means none.
// - Calls return 0 (or a count, type or handle) on success and a negative value on failure: QSW_ERR_HANDLE for an
//   unknown or deleted handle, QSW_ERR_ARGUMENT for a bad index or pointer, QSW_ERR_OPEN for an outline that does
//   not close, QSW_ERR_AREA for an area that is not positive, QSW_ERR_NOT_CALCULATED for results asked before a
//   successful calculation. A failing call leaves its output places zeroed.
// - Adding lines or moving the outline makes earlier results stale: calculate again.
// - All calls are safe to use from several threads.
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define MIRZEL_API __attribute__((visibility("default")))

#define QSW_ERR_HANDLE (-1)
#define QSW_ERR_ARGUMENT (-2)
#define QSW_ERR_OPEN (-3)
#define QSW_ERR_AREA (-4)
#define QSW_ERR_NOT_CALCULATED (-5)

// Sizes of the blocks the library stores and copies without reading them.
#define QSW_CALC_BLOCK 64  // each of the two parameter blocks of a calculation type
#define QSW_GROUP_BLOCK 32 // the block of a line group

// One outline line (88 bytes): from (y1, z1) to (y2, z2) in cm. The other fields are carried unchanged.
typedef struct QSW_WLINE {
    int32_t nr;        //  0 caller's number
    int32_t art;       //  4 caller's kind
    double y1;         //  8
    double z1;         // 16
    double y2;         // 24
    double z2;         // 32
    double reserve[6]; // 40
} QSW_WLINE;

// Section values (cm units) of a calculated profile.
typedef struct QSW_TQS {
    double ymin;       //   0 extents of the outline
    double ymax;       //   8
    double zmin;       //  16
    double zmax;       //  24
    double yc;         //  32 centroid
    double zc;         //  40
    double iyz;        //  48 product moment about the centroid
    double alpha;      //  56 principal axis nearest to y, radians from y towards z
    double iy;         //  64 ∫z² dA about the centroid
    double iz;         //  72 ∫y² dA about the centroid
    double a;          //  80 area
    double it;         //  88 torsion constant (0 for outlines with holes)
    double it2;        //  96 second torsion part (0)
    double sy;         // 104 ∫z dA about the origin
    double sz;         // 112 ∫y dA about the origin
    double umfang;     // 120 length of all outline lines
    double reserve[3]; // 128
    double iz_haupt;   // 152 second moment about the principal axis Iz'
    double iy_haupt;   // 160 second moment about the principal axis nearest to y, Iy'
} QSW_TQS;

MIRZEL_API int QSW_PRO_Create(void);
MIRZEL_API int QSW_PRO_Init(int handle, int type);
MIRZEL_API int QSW_PRO_GetType(int handle);
MIRZEL_API int QSW_PRO_GetnWLine(int handle);
// Calculation type (-1: none); the two parameter blocks (QSW_CALC_BLOCK bytes each, null: not wanted) are copied.
MIRZEL_API int QSW_PRO_GetCalcType(int handle, void *block1, void *block2);
MIRZEL_API int QSW_PRO_SetCalcType(int handle, int calcType, const void *block1, const void *block2);
MIRZEL_API int QSW_PRO_GetWLine(int handle, int index, QSW_WLINE *line);
MIRZEL_API int QSW_PRO_AddWLine(int handle, QSW_WLINE line);
// Group of line index (>= 0 and its block copied), or -1 when the line has none.
MIRZEL_API int QSW_PRO_GetWLineGroup(int handle, int index, void *group);
// Gives lines first … last the group block.
MIRZEL_API int QSW_PRO_SetWLineGroup(int handle, int first, int last, const void *group);
MIRZEL_API int QSW_PRO_Calculate(int handle);
// which: 0 (the only result set).
MIRZEL_API int QSW_PRO_GetResultTqs(int handle, int which, QSW_TQS *result);
MIRZEL_API int QSW_PRO_Move(int handle, double dy, double dz);
MIRZEL_API int QSW_PRO_Delete(int handle);

#ifdef __cplusplus
}

static_assert(sizeof(QSW_WLINE) == 88, "line record");
static_assert(offsetof(QSW_WLINE, y1) == 8 && offsetof(QSW_WLINE, z1) == 16, "line record");
static_assert(offsetof(QSW_WLINE, y2) == 24 && offsetof(QSW_WLINE, z2) == 32, "line record");
static_assert(offsetof(QSW_TQS, ymin) == 0 && offsetof(QSW_TQS, ymax) == 8, "result record");
static_assert(offsetof(QSW_TQS, zmin) == 16 && offsetof(QSW_TQS, zmax) == 24, "result record");
static_assert(offsetof(QSW_TQS, yc) == 32 && offsetof(QSW_TQS, zc) == 40, "result record");
static_assert(offsetof(QSW_TQS, alpha) == 56 && offsetof(QSW_TQS, a) == 80, "result record");
static_assert(offsetof(QSW_TQS, it) == 88 && offsetof(QSW_TQS, it2) == 96, "result record");
static_assert(offsetof(QSW_TQS, iz_haupt) == 152 && offsetof(QSW_TQS, iy_haupt) == 160, "result record");
static_assert(sizeof(QSW_TQS) == 168, "result record");
#endif
