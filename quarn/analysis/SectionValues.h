#pragma once
// Section values along the beam from the section pieces (QUERMATE) and the section records: kind and dimensions,
// height, area, centroid and second moment of area, effective depth, given reinforcement and edge inclinations;
// and the faces of monolithic supports added as section jumps. Abscissae in m from support 1, section values in
// cm. Nothing is kept between calls; abscissae are clamped to the beam.
#include "quarn/base/FixedStorage.h"
#include "quarn/analysis/SectionRecords.h"

#include <array>

namespace quarn {

// Kind 1..5 of a section type code (1 rectangle, 2 and 3 T, 5 side brackets, 6 I, 7 trapezoid), 0 for others, and
// how many dimensions take part.
int SectionKind(int typeCode, int *dimensionsUsed = nullptr);

struct QuerWerte {
    float bw = 0.0f;            // web width
    float h = 0.0f;             // total height
    float a = 0.0f;             // gross area, cm²
    float iy = 0.0f;            // cm⁴
    float zu = 0.0f, zo = 0.0f; // centroid from the lower and the upper edge
    int status = 0;             // of the design library: 0 done, 1 not a section
};

// The section between two records at xi (0 start, 1 end) through the design library.
QuerWerte QWERTE(const QUERSATZ &start, const QUERSATZ &end, float xi);
// As QWERTE; for the self weight of a T-section of a current document (version above 2015.041, not precast) the
// plate of the wider part is taken out of the area.
QuerWerte QWERTE_EG(const QUERSATZ &start, const QUERSATZ &end, float xi);
// Whether QWERTE_EG takes a flange out of the self weight of some section piece of the beam.
bool SelfWeightWithoutFlange();

// Effective depth h - d1 and total height at x (cm).
float HOEHE(float x);
float DICKE(float x);
// Total height of a section of that kind from its dimensions.
float DICKE_D(int kind, const std::array<float, 9> &dims);

struct QuerAnStelle {
    int kind = 0;
    std::array<float, 9> dims{};
    float h = 0.0f, a = 0.0f;
    int slab = 0; // 1 for a rectangle marked as a slab
    float hz = 0.0f;
};
QuerAnStelle QUER_WERT(float x);

// Given reinforcement at x: the first region whose end reaches x (or whose length is 0), else the last; zeros
// without regions.
void BEWE(float x, float &d2, float &d1, float &as2, float &as1, int &ranges, float &zero1, float &zero2,
          int &angleIndex, float &angle);
// The same at design point rank n of span i, read from the transfer file; the span's first and last point are
// taken 0.001 m inside the span.
void BEWE_IJ(int i, int n, float &d2, float &d1, float &as2, float &as1, int &ranges, float &zero1, float &zero2,
             int &angleIndex, float &angle);
// The section at own point n of span i.
void HBEMESS(int span, int point, int &qtyp, Array1<float, 9> &qdim, float &h, float &a, int &slab, float &hz);
// Inclinations of the upper and the lower edge at own point n of span i (degrees).
void QUER_NEIG(int i, int n, float &upper, float &lower);

// Adds the faces of monolithic supports (type 2) as jump pieces; older jumps become kind 4.
int QUERSPRUNG();

} // namespace quarn
