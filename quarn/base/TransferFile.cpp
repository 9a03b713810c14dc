/*
 * Writes the design points of all spans to a direct-access file and hands single records back for
 * later updates. WriteTransferFile opens the unit, numbers the records, writes the headers and
 * then builds each point's record from the shared blocks and the two callbacks. The numbering must
 * come before headers and points, since both read STEUERUNG.IPKT1. Records are copied as memory
 * images, so the struct layout is the file format.
 */
#include "quarn/base/TransferFile.h"

#include "quarn/base/Blocks.h"
#include "quarn/base/FileUnits.h"
#include "quarn/base/Messages.h"

#include <cstring>

namespace quarn {
namespace {

// The header records are at most 84 bytes: 2 + 4·20 and 4 + 4·20.
struct HeaderRecord {
    uint8_t bytes[kTransferRecordBytes] = {};
    // No bounds check is made: offset plus the size of T must stay within the 176 bytes. T fixes
    // the width written, so the callers name it explicitly.
    template <class T> void Put(size_t offset, T value) { std::memcpy(bytes + offset, &value, sizeof value); }
};

void WriteHeader(int record, const HeaderRecord &h) {
    WriteUnitRecord(blk::STEUERUNG.IUNG1, record, h.bytes, sizeof h.bytes);
}

// Record numbers: the points of span 1 from record 5 on, each span after the one before.
void NumberRecords() {
    // With two spans of 4 and 6 points, IPKT1 becomes 5 and 9. IPKT2 gets the same value for every
    // span, the first record number after the last point: 9 + 6 = 15.
    auto &st = blk::STEUERUNG;
    const auto &npkt = blk::SCHNITTWERTE.NPKT;
    st.IPKT1(1) = 5;
    for (int i = 2; i <= st.NFELD; ++i)
        st.IPKT1(i) = static_cast<int16_t>(st.IPKT1(i - 1) + npkt(i - 1));
    for (int i = 1; i <= st.NFELD; ++i)
        st.IPKT2(i) = static_cast<int16_t>(st.IPKT1(st.NFELD) + npkt(st.NFELD));
}

void WriteHeaders() {
    const auto &st = blk::STEUERUNG;
    HeaderRecord spans;
    spans.Put<int16_t>(0, static_cast<int16_t>(st.NFELD));
    // Span 1 has its first record number at byte 2 and its point count at byte 4, span 2 at bytes
    // 6 and 8.
    for (int i = 1; i <= st.NFELD; ++i) {
        spans.Put<int16_t>(2 + 4 * (i - 1), st.IPKT1(i));
        spans.Put<int16_t>(4 + 4 * (i - 1), blk::SCHNITTWERTE.NPKT(i));
    }
    WriteHeader(1, spans);

    HeaderRecord lengths;
    lengths.Put<float>(0, st.XAUFL(st.IAUFL_R(st.NFELD)));
    for (int i = 1; i <= st.NFELD; ++i)
        lengths.Put<float>(4 * static_cast<size_t>(i), st.XAUFL(i + 1) - st.XAUFL(i));
    WriteHeader(2, lengths);

    HeaderRecord reserved;
    reserved.Put<int32_t>(0, 0);
    WriteHeader(3, reserved);
    WriteHeader(4, reserved);
}

DesignPointRecord PointRecord(int i, int j, const SectionAtPoint &section, const ReinforcementAt &reinforcement) {
    const auto &st = blk::STEUERUNG;
    const auto &sw = blk::SCHNITTWERTE;
    // j is the rank by abscissa, k the point's own number. The block arrays are indexed by k,
    // while the record keeps j in stelle.
    const int k = blk::QUERMATE.IPERM(i, j);
    const int npkt = sw.NPKT(i);
    // A point at a span end finds the reinforcement range inside its span; the record keeps the unshifted X.
    float xg = sw.XPKT(i, k) + st.XAUFL(st.IAUFL_L(i));
    // For a span from 5.0 to 9.0 with its end points on the supports, the lookup uses 5.001 and
    // 8.999.
    if (k == 1)
        xg += 0.001f;
    if (k == npkt)
        xg -= 0.001f;

    int qtyp = 0, slab = 0;
    Array1<float, 9> qdim;
    float h = 0.0f, a = 0.0f, hz = 0.0f;
    section(i, k, qtyp, qdim, h, a, slab, hz);
    float d2 = 0.0f, d1 = 0.0f, as2 = 0.0f, as1 = 0.0f, zero1 = 0.0f, zero2 = 0.0f, angle = 0.0f;
    int ranges = 0, angleIndex = 0;
    reinforcement(xg, d2, d1, as2, as1, ranges, zero1, zero2, angleIndex, angle);

    // A fresh record: bytes the writer does not set are 0, never left from another point or run.
    DesignPointRecord r;
    r.feld = static_cast<int16_t>(i);
    r.stelle = static_cast<int16_t>(j);
    r.x = sw.XPKT(i, k);
    std::memcpy(r.kenn, blk::EXTREMWERTE.PKTART(i, k).chars.data(), sizeof r.kenn);
    r.vMax = sw.QMAXP(i, k);
    r.vMin = sw.QMINP(i, k);
    r.d2 = d2;
    r.d1 = d1;
    r.hz = hz;
    r.querArt = static_cast<int16_t>(qtyp);
    for (int m = 1; m <= 9; ++m)
        r.querWerte[m - 1] = qdim(m);
    r.h = h;
    r.ac = a;
    r.asMontOben = as2;
    r.asMontUnten = as1;
    // Must follow the copy loop: for kind 1 the flag replaces qdim(5), which the loop has just
    // stored there.
    if (qtyp == 1)
        r.querWerte[4] = static_cast<float>(slab);
    return r;
}

} // namespace

DesignPointRecord ReadTransferRecord(int record) {
    DesignPointRecord r;
    ReadUnitRecord(blk::STEUERUNG.IUNG1, record, &r, sizeof r);
    return r;
}

void WriteTransferRecord(int record, const DesignPointRecord &rec) {
    WriteUnitRecord(blk::STEUERUNG.IUNG1, record, &rec, sizeof rec);
}

void WriteTransferFile(const SectionAtPoint &section, const ReinforcementAt &reinforcement) {
    const auto &st = blk::STEUERUNG;
    if (!OpenUnit(st.IUNG1, blk::QUERMATE.UEBERGABEDATEI.Trimmed(), UnitAccess::Direct, kTransferRecordBytes))
        MELDSTOP("Fehler beim öffnen der Übergabedatei    ");
    NumberRecords();
    WriteHeaders();
    for (int i = 1; i <= st.NFELD; ++i)
        for (int j = 1; j <= blk::SCHNITTWERTE.NPKT(i); ++j)
            WriteTransferRecord(st.IPKT1(i) + j - 1, PointRecord(i, j, section, reinforcement));
}

} // namespace quarn
