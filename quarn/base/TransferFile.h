#pragma once
// The transfer file of the design points: four header records, then one record per design point, span by span in
// ascending abscissa. Every record is 176 bytes (record r starts at byte 176·(r − 1)), little-endian int16, int32
// and IEEE single. The design checks read a record, add their results and write it back under the same number.
#include "quarn/base/FixedStorage.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace quarn {

constexpr int kTransferRecordBytes = 176;
constexpr int kTransferFileUnit = 352;

// One design point as the transfer file holds it; the names are those the design checks and the report use.
struct DesignPointRecord {
    int16_t feld = 0;                   // span, from 1
    int16_t stelle = 0;                 // rank of the point by abscissa within its span
    float x = 0.0f;                     // abscissa from the span's left support, m
    char kenn[10] = {};                 // the point's ten flag characters
    uint8_t frei18[2] = {};             // not used
    float mEdMax = 0.0f, mEdMin = 0.0f; // design moments, kNm
    float vMax = 0.0f, vMin = 0.0f;     // shear extremes of the combinations, kN
    float vEd = 0.0f;
    float zetaUnten = 0.0f, zetaOben = 0.0f;
    float asOben = 0.0f, asUnten = 0.0f; // cm²
    float aswMin = 0.0f;                 // cm²/m
    float frei60 = 0.0f;
    float asw = 0.0f; // cm²/m
    int16_t frei68 = 0;
    uint8_t frei70[2] = {};
    float d2 = 0.0f, d1 = 0.0f; // cm
    float hz = 0.0f;            // vertical position of the section
    int16_t querArt = 0;        // section kind 1 to 5
    uint8_t frei86[2] = {};
    float querWerte[9] = {}; // section dimensions, cm; for kind 1 the fifth is the beam/slab flag
    float h = 0.0f, ac = 0.0f;
    float asMontOben = 0.0f, asDuktOben = 0.0f, asMindOben = 0.0f;
    float asMontUnten = 0.0f, asDuktUnten = 0.0f, asMindUnten = 0.0f;
    float asResOben = 0.0f, asResUnten = 0.0f;
    float theta = 0.0f;
    float alOben = 0.0f, alUnten = 0.0f; // cm
    bool operator==(const DesignPointRecord &) const = default;
};

static_assert(std::endian::native == std::endian::little, "records are copied as they lie in memory");
static_assert(sizeof(DesignPointRecord) == kTransferRecordBytes);
static_assert(offsetof(DesignPointRecord, feld) == 0 && offsetof(DesignPointRecord, stelle) == 2);
static_assert(offsetof(DesignPointRecord, x) == 4 && offsetof(DesignPointRecord, kenn) == 8);
static_assert(offsetof(DesignPointRecord, frei18) == 18 && offsetof(DesignPointRecord, mEdMax) == 20);
static_assert(offsetof(DesignPointRecord, mEdMin) == 24 && offsetof(DesignPointRecord, vMax) == 28);
static_assert(offsetof(DesignPointRecord, vMin) == 32 && offsetof(DesignPointRecord, vEd) == 36);
static_assert(offsetof(DesignPointRecord, zetaUnten) == 40 && offsetof(DesignPointRecord, zetaOben) == 44);
static_assert(offsetof(DesignPointRecord, asOben) == 48 && offsetof(DesignPointRecord, asUnten) == 52);
static_assert(offsetof(DesignPointRecord, aswMin) == 56 && offsetof(DesignPointRecord, frei60) == 60);
static_assert(offsetof(DesignPointRecord, asw) == 64 && offsetof(DesignPointRecord, frei68) == 68);
static_assert(offsetof(DesignPointRecord, frei70) == 70 && offsetof(DesignPointRecord, d2) == 72);
static_assert(offsetof(DesignPointRecord, d1) == 76 && offsetof(DesignPointRecord, hz) == 80);
static_assert(offsetof(DesignPointRecord, querArt) == 84 && offsetof(DesignPointRecord, frei86) == 86);
static_assert(offsetof(DesignPointRecord, querWerte) == 88 && offsetof(DesignPointRecord, h) == 124);
static_assert(offsetof(DesignPointRecord, ac) == 128 && offsetof(DesignPointRecord, asMontOben) == 132);
static_assert(offsetof(DesignPointRecord, asDuktOben) == 136 && offsetof(DesignPointRecord, asMindOben) == 140);
static_assert(offsetof(DesignPointRecord, asMontUnten) == 144 && offsetof(DesignPointRecord, asDuktUnten) == 148);
static_assert(offsetof(DesignPointRecord, asMindUnten) == 152 && offsetof(DesignPointRecord, asResOben) == 156);
static_assert(offsetof(DesignPointRecord, asResUnten) == 160 && offsetof(DesignPointRecord, theta) == 164);
static_assert(offsetof(DesignPointRecord, alOben) == 168 && offsetof(DesignPointRecord, alUnten) == 172);

// Record r of the transfer file (unit STEUERUNG.IUNG1), whole. A record beyond the end of the file is an internal
// fault (std::runtime_error), never bytes of nowhere.
DesignPointRecord ReadTransferRecord(int record);
void WriteTransferRecord(int record, const DesignPointRecord &rec);

// The section at own point k of span i: kind, nine dimensions, height, area, the beam/slab flag and hz.
using SectionAtPoint = std::function<void(int span, int point, int &qtyp, Array1<float, 9> &qdim, float &h, float &a,
                                          int &slab, float &hz)>;
// The given reinforcement of the range that holds the abscissa x (from the first support).
using ReinforcementAt = std::function<void(float x, float &d2, float &d1, float &as2, float &as1, int &ranges,
                                           float &zero1, float &zero2, int &angleIndex, float &angle)>;

// Opens the transfer file QUERMATE.UEBERGABEDATEI on unit STEUERUNG.IUNG1 (an opening failure stops the run),
// sets STEUERUNG.IPKT1 and IPKT2, writes the four header records and one record per design point. The file stays
// open.
void WriteTransferFile(const SectionAtPoint &section, const ReinforcementAt &reinforcement);

} // namespace quarn
