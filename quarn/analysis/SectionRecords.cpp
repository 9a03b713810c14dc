/*
 * Turns the section values of the document into 20-slot records, keeps them in the section work
 * file and gives T-sections with an open flange width their effective width span by span. Data
 * runs from QuerRecordFromInput through WriteQuerRecord to the file; CHECK_PLATTENBALKEN reads the
 * table back from record IQUERA onwards and rewrites it from the same place. That step needs the
 * spans and support types of EINGABE and NFELD already set. Slots carry bare bits, so writer and
 * reader must agree on real or integer for a slot.
 */
#include "quarn/analysis/SectionRecords.h"

#include "quarn/analysis/Helpers.h"
#include "quarn/analysis/IntervalTools.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/FileUnits.h"
#include "quarn/base/Messages.h"
#include "quarn/base/WorkFiles.h"
#include "platform/InputRanges.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace quarn {
namespace {

// Each section, split by span where the program computes its flange width; the set-up bounds the pieces they make.
constexpr int kMaxQuerRecords = 50 * 20;

int Slot(int k) {
    CheckIndex(k, 20);
    return k - 1;
}

int Trunc(float value) {
    return plat::TruncatedInt(value);
}

// The T-section of the document: p0 web width, p1 height, p2 flange width, p3 flange thickness, p4 haunch,
// p5 flange position (0 top), p6 flange sides (1 one side), p7 hz.
void FillTSection(QUERSATZ &r, const std::array<float, 12> &p) {
    const float bm = p[0], h = p[1], b0 = p[2], h0 = p[3], hs = p[4];
    const int position = Trunc(p[5]) + 1;
    const int sides = Trunc(p[6]) + 1;
    // With the flange width still open (b0 = 0) a one-sided section gets e = -bm / 2, so -15 for a
    // 30 cm web; CHECK_PLATTENBALKEN recognises one-sidedness by this nonzero value.
    const float e = sides == 2 ? (b0 - bm) / 2.0f : 0.0f;
    // The upper part goes to slots 5 and 6, the lower one to 7 and 8. The haunch is taken out of
    // the web height so that the parts add up to h: h 60, h0 15 and hs 5 leave 40 cm.
    if (position <= 1) {
        r.SetR(5, b0);
        r.SetR(6, h0);
        r.SetR(7, bm);
        r.SetR(8, h - h0 - hs);
    } else {
        r.SetR(5, bm);
        r.SetR(6, h - h0 - hs);
        r.SetR(7, b0);
        r.SetR(8, h0);
    }
    r.SetR(9, hs);
    r.SetR(10, e);
    r.SetI(13, position);
    r.SetR(4, p[7]);
}

// The end of a stretch; the length markers resolved, so that a computed flange width is split over every span the
// stretch covers (system set-up resolves them alike).
float StretchEnd(float x, float l, float total) {
    // The markers must be tested before the sum, since x + l with a marker would lie far left of
    // the beam.
    if (CIRCA(l, -2000.0f))
        return total;
    if (CIRCA(l, -1000.0f)) {
        int f1 = 0, f2 = 0;
        SUCHE_FELD(x, x, f1, f2);
        return f2 >= 1 ? blk::EINGABE.FELD(f2).XA + blk::EINGABE.FELD(f2).L : total;
    }
    return x + l;
}

} // namespace

// Reinterprets the bits without converting: an integer 2 read through R gives about 2.8e-45. Slots
// 1, 3 and 13 are written with SetI and must be read with I.
float QUERSATZ::R(int k) const {
    return std::bit_cast<float>(slots[static_cast<size_t>(Slot(k))].bits);
}

void QUERSATZ::SetR(int k, float value) {
    slots[static_cast<size_t>(Slot(k))].bits = std::bit_cast<uint32_t>(value);
}

int32_t QUERSATZ::I(int k) const {
    return std::bit_cast<int32_t>(slots[static_cast<size_t>(Slot(k))].bits);
}

void QUERSATZ::SetI(int k, int32_t value) {
    slots[static_cast<size_t>(Slot(k))].bits = std::bit_cast<uint32_t>(value);
}

QUERSATZ QuerRecordFromInput(int type, float x, float l, const std::array<float, 12> &p) {
    QUERSATZ r;
    for (int k = 1; k <= 20; ++k)
        r.SetR(k, 0.0f);
    r.SetI(1, 20);
    r.SetR(2, x);
    r.SetR(20, l);
    switch (type) {
    case 0:
        r.SetI(3, 1);
        r.SetR(5, p[0]);
        r.SetR(6, p[1]);
        r.SetR(7, static_cast<float>(Trunc(p[2]) + 1));
        r.SetR(4, p[3]);
        break;
    case 1:
        r.SetI(3, 2);
        FillTSection(r, p);
        break;
    case 2:
        r.SetI(3, 5);
        r.SetR(5, p[0]);
        r.SetR(6, p[1]);
        // The bottom width is the core plus both brackets: 30 with brackets of 10 and 15 gives 55
        // cm.
        r.SetR(7, p[2] + p[0] + p[4]);
        r.SetR(8, p[2]);
        r.SetR(9, p[3]);
        r.SetR(10, p[4]);
        r.SetR(11, p[5]);
        r.SetR(4, p[6]);
        break;
    case 3:
        r.SetI(3, 6);
        for (int k = 0; k < 8; ++k)
            r.SetR(5 + k, p[static_cast<size_t>(k)]);
        r.SetR(4, p[8]);
        break;
    case 4:
        r.SetI(3, 7);
        for (int k = 0; k < 5; ++k)
            r.SetR(5 + k, p[static_cast<size_t>(k)]);
        r.SetR(4, p[5]);
        break;
    default:
        MELDSTOP("Querschnittstyp " + std::to_string(type) + " wird nicht unterstützt");
    }
    return r;
}

void WriteQuerRecord(int n, const QUERSATZ &record) {
    if (n > kMaxQuerRecords)
        MELDSTOP1(7, "zuviele Querschnitte");
    // Zeros fill the record behind the 240 bytes of QUERSATZ, the part that ReadQuerRecord asks
    // for.
    std::array<unsigned char, kDuziRecordBytes> bytes{};
    std::memcpy(bytes.data(), &record, sizeof record);
    WriteUnitRecord(blk::STEUERUNG.IUUND, n, bytes.data(), bytes.size());
}

QUERSATZ ReadQuerRecord(int n) {
    QUERSATZ record;
    ReadUnitRecord(blk::STEUERUNG.IUUND, n, &record, sizeof record);
    return record;
}

void CHECK_PLATTENBALKEN(int &nquer, float total) {
    const int first = blk::SUSIMODELL.IQUERA;
    // The table is read completely before the first write: a T-section over three spans becomes
    // three records and would otherwise overwrite successors not yet read.
    std::vector<QUERSATZ> table;
    for (int i = 0; i < nquer; ++i)
        table.push_back(ReadQuerRecord(first + i));
    if (!table.empty()) {
        QUERSATZ &last = table.back();
        // With total = 10 m, a last stretch of 5 m from 6 m is cut to 4 m. A negative length
        // marker makes the sum small and passes uncut.
        if (total + 0.001f < last.R(2) + last.R(20))
            last.SetR(20, total - last.R(2));
    }

    int count = 0;
    const auto write = [&](const QUERSATZ &r) { WriteQuerRecord(first + count++, r); };
    const auto &st = blk::STEUERUNG;
    const auto &in = blk::EINGABE;
    for (QUERSATZ r : table) {
        if (r.I(3) != 2) {
            write(r);
            continue;
        }
        const bool oneSided = std::fabs(r.R(10)) > 0.001f;
        const bool flangeOnTop = r.I(13) <= 1;
        const int flangeSlot = flangeOnTop ? 5 : 7;
        const float web = flangeOnTop ? r.R(7) : r.R(5);
        if (r.R(flangeSlot) > 0.0f) {
            write(r);
            continue;
        }
        const float x = r.R(2);
        const float stretchEnd = StretchEnd(x, r.R(20), total);
        int f1 = 0, f2 = 0;
        SUCHE_FELD(x, stretchEnd, f1, f2);
        for (int f = f1; f >= 1 && f <= f2; ++f) {
            const float length = in.FELD(f).L;
            const float xs = in.FELD(f).XA;
            const float xe = xs + length;
            float l0 = 0.7f * length;
            if (f == 1 || f == st.NFELD) {
                const bool cantilever = in.AUFL(f).CZART == 0 || in.AUFL(f + 1).CZART == 0;
                l0 = (cantilever ? 1.5f : 0.85f) * length;
            }
            // l0 is in m and the width in cm. An inner span of 5 m with a 30 cm web has l0 = 3.5
            // and a width of 20 * 3.5 + 30 = 100 cm, one-sided 65 cm.
            const float width = (oneSided ? 10.0f : 20.0f) * l0 + web;
            r.SetR(flangeSlot, width);
            // The computed width keeps a one-sided flange eccentric and a two-sided one symmetric.
            r.SetR(10, oneSided ? -(width - web) / 2.0f : 0.0f);
            // The first and last piece keep the limits of the stretch, those between run from
            // support to support; a length marker is thereby replaced by real lengths.
            const float start = f == f1 ? x : xs;
            const float end = f == f2 ? stretchEnd : xe;
            r.SetR(2, start);
            r.SetR(20, end - start);
            write(r);
        }
    }
    nquer = count;
}

} // namespace quarn
