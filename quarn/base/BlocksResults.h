#pragma once
// Shared data blocks of the results: SCHNITTWERTE (end values per load case, combination extremes, design points,
// support values per action) and EXTREMWERTE (deflections per load case, selection texts, design-point kinds).
// Spans i = 1..20, supports s = 1..21, design points n = 1..50, load cases lc = 1..42.
#include "quarn/base/FixedStorage.h"

#include <cstdint>

namespace quarn {

// One row of the flange design (web-flange shear): the flange plot reads the side iGurt, the stretch xa..xe and
// asw; the chapter and the listing read all fields.
struct FLANSCHSATZ {
    int32_t number = 0;                          // span (span pass) or support (support pass)
    int32_t iGurt = 0;                           // 1 top, 2 bottom flange; 0 an unused record
    int32_t Nachweis = 0;                        // 1 span (sagging), 2 support (hogging)
    float xa = 0.0f, xe = 0.0f, av = 0.0f;       // start, end (m, along the beam) and length (m) of the stretch
    float Mextr = 0.0f;                          // moment change over the stretch, kNm (negative for supports)
    float z = 0.0f;                              // lever-arm ratio z/d used
    float Fd = 0.0f, Fd_Flan = 0.0f;             // chord-force change and the flange's part of it, kN
    float b = 0.0f, d = 0.0f;                    // first and second section dimension at xa, cm
    float Vrd1 = 0.0f, Vrd2 = 0.0f, Vrd3 = 0.0f; // the library's first three results (Vrd2 = VRd,max), kN
    float theta = 0.0f;                          // strut angle of the result, degrees
    float asw = 0.0f;                            // required flange reinforcement, cm²/m
    int32_t ib = 0;                              // the library's status word
    bool operator==(const FLANSCHSATZ &) const = default;
};

struct SCHNITTWERTE {
    Array2<float, 21, 42> MLFE;
    Array1<float, 21> MSLMAX, MSLMIN;
    Array2<float, 21, 42> MLFA;
    Array1<float, 21> MSRMAX, MSRMIN;
    Array1<float, 21> MSTUML;
    Array2<float, 20, 50> MMAXP, MMINP;
    Array2<float, 20, 50> MMAXU, MMINU;
    Array2<float, 20, 50> QMAXP, QMINP;
    Array2<float, 20, 50> MMINDEST;
    Array1<float, 21> MMINDESTAUF;
    Array1<float, 20> XFELDMAX;
    Array2<float, 20, 42> QLFA, QLFE;
    Array2<float, 21, 42> ALF;
    Array2<float, 21, 42> AMLF;
    Array2<float, 20, 50> XPKT; // abscissa of design point n of span i from its left support axis, m
    Array1<int16_t, 20> NPKT;   // design points of span i, at most 50
    Array2<int16_t, 20, 50> IQSTAB;
    Array2<float, 20, 50> WMAXP, WMINP;
    Array1<float, 20> MFELDMAX;
    Array1<int32_t, 20> NTRAP, NEINZ, NMOM;
    Array1<int32_t, 21> KMSLMIN, KMSRMIN;
    Array2<int32_t, 20, 50> KMMAXP, KMMINP, KQMAXP, KQMINP;
    Array1<int32_t, 20> KFELDMAX;
    Array1<float, 21> DELTAUML; // redistribution ratio of support s (1.0 = none)
    Array2<float, 21, 42> MLFE2, MLFA2;
    Array1<float, 21> ALKMAX, ALKMIN;
    Array1<float, 21> AMKMAX, AMKMIN;
    Array2<float, 21, 20> EINW_AUFM, EINW_AUFZ, EINW_MBL, EINW_MBR; // (support, action row)
    Array2<float, 21, 20> TAUFEINW;                                 // (support, row)
    int32_t NEINWAUF = 0;
    // flange-shear records of the last flange design, 1..NFLANSCH in use: at most four stretches of each span and
    // each support, for each of the two flanges
    Array1<FLANSCHSATZ, 4 * (20 + 21) * 2> FLANSCH;
    int32_t NFLANSCH = 0;
    bool operator==(const SCHNITTWERTE &) const = default;
};

struct EXTREMWERTE {
    int32_t NBEWE = 0;
    int32_t NLOCH = 0;
    Array3<float, 20, 50, 42> WLF;
    Array2<int32_t, 20, 50> KWMAXP;
    Array1<FixedText<64>, 21> TMSLMIN, TMSRMIN;
    Array2<FixedText<64>, 20, 50> TMMAXP, TMMINP, TQMAXP, TQMINP;
    Array1<FixedText<64>, 20> TFELDMAX;
    Array2<FixedText<10>, 20, 50> PKTART; // ten-character kind text of design point n of span i
    Array2<FixedText<64>, 20, 50> TWMAXP;
    bool operator==(const EXTREMWERTE &) const = default;
};

namespace blk {
extern ::quarn::SCHNITTWERTE SCHNITTWERTE;
extern ::quarn::EXTREMWERTE EXTREMWERTE;
} // namespace blk

} // namespace quarn
