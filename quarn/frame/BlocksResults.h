#pragma once
// Shared data blocks of the results: SCHNITTWERTE (end values per load case, combination extremes, design points,
// support values per action) and EXTREMWERTE (deflections per load case, selection texts, design-point kinds).
// Spans i = 1..20, supports s = 1..21, design points n = 1..50, load cases lc = 1..42.
#include "quarn/frame/FixedStorage.h"

#include <cstdint>

namespace quarn {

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
