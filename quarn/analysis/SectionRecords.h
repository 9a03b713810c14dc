#pragma once
// Cross-section records of the section work file ("DUZI_HNeu.TMP", unit STEUERUNG.IUUND): one record per section
// stretch, 20 slots of a 4-byte value and an 8-character label (written blank, never read); the rest of the
// 1200-byte record is unused. Slots R(1) and R(3) hold integers, the others reals.
//   R(1) 20, R(2) start x (m), R(3) type code, R(4) vertical position hz (cm), R(5)..R(13) dimensions (cm),
//   R(20) length (m); -1000: to the end of its span, -2000: to the end of the beam.
// Type codes: 1 rectangle (b, h, 1 beam / 2 slab), 2 T-section (upper width and height, lower width and height,
// haunch, R(10) flange eccentricity, R(13) flange position: 1 top, 2 bottom), 5 side brackets (b0, h0, bu, buli,
// huli, bure, hure), 6 I-section (bo, ho, so, bs, hs, bu, hu, su), 7 trapezoid (boli, bore, buli, bure, h).
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace quarn {

struct QUERSLOT {
    uint32_t bits = 0;
    std::array<char, 8> label{' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
};
static_assert(sizeof(QUERSLOT) == 12);

struct QUERSATZ {
    std::array<QUERSLOT, 20> slots{};

    // Slot k = 1..20 as a real or as an integer.
    float R(int k) const;
    void SetR(int k, float value);
    int32_t I(int k) const;
    void SetI(int k, int32_t value);
};
static_assert(sizeof(QUERSATZ) == 240);
static_assert(offsetof(QUERSATZ, slots) == 0);

// The document's section "type" 0..4 and its values p0..p11 as a record (x, l and the dimensions); other types
// stop the run (they have no stiffness).
QUERSATZ QuerRecordFromInput(int type, float x, float l, const std::array<float, 12> &p);

// Record n of the section work file (counted from 1); a write beyond 50 records stops the run (message 7).
void WriteQuerRecord(int n, const QUERSATZ &record);
QUERSATZ ReadQuerRecord(int n);

// Cuts the last stretch at the beam end (total, m) and splits T-sections whose flange width is to be computed
// (b0 <= 0) span by span with the effective width: 20·l0 + bw two-sided, 10·l0 + bw one-sided, l0 = 0.7 L inside,
// 0.85 L at a restrained end span, 1.5 L at a cantilever (DIN 1045-1, 7.3.1). nquer in and out.
void CHECK_PLATTENBALKEN(int &nquer, float total);

} // namespace quarn
