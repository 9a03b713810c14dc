#pragma once
// Shared data blocks of loads and combinations: EINWIRKUNG (load-case table and actions), LASTFALL (bookkeeping of
// the load preparation), KOMBREGEL (action lists and alternative groups), KOMBTAB (the combination table) and
// FELDLAST (span loads per span).
#include "quarn/base/BlocksControl.h"
#include "quarn/base/FixedStorage.h"

#include <cstdint>

namespace quarn {

struct EINWIRKUNG {
    int32_t MAXLF = 0;
    int32_t NKOMB = 0;
    // Per load case lf = 1..64.
    Array1<int32_t, 64> LFART; // letter "G", "Q" or "A" held in an int32
    Array1<int32_t, 64> LFEINW;
    Array1<int32_t, 64> LFFELD;
    Array1<logical4, 64> LFUSE;
    // Per action e = 1..20.
    Array1<FixedText<1>, 20> ART; // "G", "Q", "A", "P"; blank = no action
    Array1<int32_t, 20> KATEGORIE;
    Array2<int32_t, 42, 20> LF; // load cases of action e in the order of their creation
    Array1<int32_t, 20> ANZLF;
    Array1<int32_t, 20> NICHTAUFTEILEN;
    Array1<WholeText, 20> DESC; // the actions' descriptions, whole
    Array1<int32_t, 20> BRAND;
    Array1<int32_t, 20> ALTGRUPPE;
    bool operator==(const EINWIRKUNG &) const = default;
};

struct LASTFALL {
    int32_t MAXEINW = 0;
    Array1<int32_t, 42> LFHALTER;
    Array1<int32_t, 20> EINWBENUTZT;
    Array1<int32_t, 17> EINWHALTER;
    logical4 GEGEBENG = 0, GEGEBENQ = 0;
    int32_t MAXLF = 0;
    int32_t KDURCHB1 = 0, KDURCHB2 = 0;
    Array2<int32_t, 20, 60> TRAPEG; // (span, trapezoid record): 1 when the record is self weight
    bool operator==(const LASTFALL &) const = default;
};

struct KOMBREGEL {
    int32_t ITORSION = 0;
    Array1<int32_t, 42> LISTEG, LISTEQ, LISTEP, LISTEA;
    Array2<int32_t, 22, 20> GRUPPE;
    bool operator==(const KOMBREGEL &) const = default;
};

// Combination k = 1..1000 with entries 1..ANZ(k).
struct KOMBTAB {
    Array2<int32_t, 42, 1000> LF;
    Array2<float, 42, 1000> GA_O; // upper (unfavourable) partial factor of each entry
    Array2<float, 42, 1000> GA_U; // lower (favourable) partial factor
    Array2<float, 42, 1000> KSI;  // combination coefficient
    Array1<int32_t, 1000> ART;    // 1 ultimate, 2 accidental, 3 rare, 4 frequent, 5 quasi-permanent
    Array1<int32_t, 1000> ANZ;
    bool operator==(const KOMBTAB &) const = default;
};

struct TRAPLASTSATZ {
    float A = 0.0f, B = 0.0f;   // start and end from the left support axis, m
    float QA = 0.0f, QB = 0.0f; // ordinates at a and b, kN/m
    int32_t LF = 0;
    bool operator==(const TRAPLASTSATZ &) const = default;
};

struct EINZLASTSATZ {
    float A = 0.0f; // m
    float P = 0.0f; // kN, positive downwards
    int32_t LF = 0;
    int32_t FREI = 0; // not used
    bool operator==(const EINZLASTSATZ &) const = default;
};

struct MOMLASTSATZ {
    float A = 0.0f; // m
    float M = 0.0f; // kNm
    int32_t LF = 0;
    int32_t KNOTEN = 0; // 1 when applied at a node of the analysis model
    bool operator==(const MOMLASTSATZ &) const = default;
};

struct FELDLAST {
    Array2<TRAPLASTSATZ, 20, 60> TRAPLAST; // (span, record)
    Array2<EINZLASTSATZ, 20, 30> EINZLAST;
    Array2<MOMLASTSATZ, 20, 10> MOMLAST;
    bool operator==(const FELDLAST &) const = default;
};

namespace blk {
extern ::quarn::EINWIRKUNG EINWIRKUNG;
extern ::quarn::LASTFALL LASTFALL;
extern ::quarn::KOMBREGEL KOMBREGEL;
extern ::quarn::KOMBTAB KOMBTAB;
extern ::quarn::FELDLAST FELDLAST;
} // namespace blk

} // namespace quarn
