/*
 * Answers what the cross-section, the given reinforcement and the edge slopes are at a point of
 * the beam. An abscissa is mapped to a section piece of QUERMATE, the piece to two records and a
 * ratio xi, and the dimensions are interpolated between them. From there two paths lead on: QWERTE
 * gets its values from the design library's BEMEQUER, QUER_WERT computes height and area from
 * closed formulas here. BEWE is independent of the pieces and walks the reinforcement regions.
 * QUERSPRUNG is the one function that changes the piece table, so the pieces and records must
 * exist before it and before the queries.
 */
#include "quarn/analysis/SectionValues.h"

#include "quarn/analysis/Helpers.h"
#include "quarn/base/DesignLibrary.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/FileUnits.h"
#include "quarn/base/Messages.h"
#include "quarn/base/Stages.h"
#include "quarn/base/TransferFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace quarn {
namespace {

constexpr float kRadToDeg = 57.29577f;

// NQTEIL2 is raised by QUERSPRUNG and may still be behind NQTEIL before it; the larger count
// serves both states.
int PieceCount() {
    return std::clamp(std::max(blk::QUERMATE.NQTEIL, blk::QUERMATE.NQTEIL2), 0, QUERMATE::kPieces);
}

float BeamLength() {
    const int n = std::clamp(blk::STEUERUNG.NFELD, 0, 20);
    return blk::STEUERUNG.XAUFL(n + 1);
}

// The inner max keeps the upper bound from falling below 0, which std::clamp does not permit.
float Clamp(float x) {
    return std::clamp(x, 0.0f, std::max(BeamLength(), 0.0f));
}

QUERSATZ Record(int relative) {
    return ReadQuerRecord(blk::SUSIMODELL.IQUERA + relative - 1);
}

// Start and end record and xi of the section at x.
struct Place {
    QUERSATZ start, end;
    float xi = 0.0f;
};

// Kinds 3 and 4 are jumps. Those appended by QUERSPRUNG carry record number 0, so they must be
// kept away from PlaceOfPiece, which reads the records.
bool IsBodyPiece(int j) {
    const int kind = blk::QUERMATE.QTART(j);
    return kind == 1 || kind == 2;
}

Place PlaceOfPiece(int j, float x) {
    const auto &qm = blk::QUERMATE;
    Place p{Record(qm.QREC1(j)), Record(qm.QREC2(j)), 0.0f};
    const float length = qm.QXE(j) - qm.QXA(j);
    // A piece from 2 m to 4 m gives xi = 0.5 at 3 m. Beyond its end xi stays 1, the end record; a
    // piece without length takes its start record instead of dividing by 0.
    p.xi = length > 0.0f ? std::clamp((x - qm.QXA(j)) / length, 0.0f, 1.0f) : 0.0f;
    return p;
}

// The first piece of kind 1 or 2 with QXA <= x < QXE; at or beyond the end of the last such piece that one, and at
// the beam start the first record.
Place PlaceAt(float x) {
    x = Clamp(x);
    int last = 0;
    for (int j = 1; j <= PieceCount(); ++j) {
        if (!IsBodyPiece(j))
            continue;
        const auto &qm = blk::QUERMATE;
        if (qm.QXA(j) <= x && x < qm.QXE(j))
            return PlaceOfPiece(j, x);
        if (qm.QXA(j) <= x)
            last = j;
    }
    if (last > 0)
        return PlaceOfPiece(last, x);
    return {Record(1), Record(1), 0.0f};
}

// Interpolates slot by slot from slot 5 on and leaves the places beyond the used ones at 0. The
// callers take the kind from the start record, so both records of a piece must have the same
// layout.
std::array<float, 9> Dimensions(const Place &p, int used) {
    std::array<float, 9> d{};
    for (int k = 1; k <= used && k <= 9; ++k) {
        const float a = p.start.R(4 + k), b = p.end.R(4 + k);
        d[static_cast<size_t>(k - 1)] = a + p.xi * (b - a);
    }
    return d;
}

float WebWidth(int kind, const std::array<float, 9> &d) {
    switch (kind) {
    case 1:
        return d[0];
    case 2:
        // Either part of a T-section may be the flange; the narrower one is the web.
        return std::min(d[0], d[2]);
    case 3:
        return d[0];
    case 4:
        return d[3];
    case 5:
        return std::min(d[0] + d[1], d[2] + d[3]);
    default:
        return 0.0f;
    }
}

float TableArea(int kind, const std::array<float, 9> &d) {
    const float h = DICKE_D(kind, d);
    switch (kind) {
    case 1:
        return d[0] * d[1];
    case 2: {
        // Two equal overhangs, each with its haunch triangle, beside a web of full height; a
        // one-sided flange has the same area, as the sum of the overhangs counts. Flange 100/15,
        // web 30/40 and haunch 5 give e = 35 and 30 * 60 + 2 * (525 + 87.5) = 3025 cm².
        const float e = std::fabs(d[0] - d[2]) / 2.0f;
        const float t = d[2] <= d[0] ? d[1] : d[3];
        return std::min(d[0], d[2]) * h + 2.0f * (e * t + e * d[4] / 2.0f);
    }
    case 3:
        return d[0] * d[1] + d[3] * d[4] + d[5] * d[6];
    case 4:
        return d[0] * d[1] + d[5] * d[6] + (d[4] + d[2] + d[7]) * d[3] + (d[0] - d[3]) * d[2] / 2.0f +
               (d[5] - d[3]) * d[7] / 2.0f;
    case 5:
        return (d[0] + d[1] + d[2] + d[3]) * d[4] / 2.0f;
    default:
        return 0.0f;
    }
}

float Interpolated(float a, float b, float xi) {
    return a + xi * (b - a);
}

} // namespace

int SectionKind(int typeCode, int *dimensionsUsed) {
    int kind = 0, used = 0;
    switch (typeCode) {
    case 1:
        kind = 1, used = 2;
        break;
    case 2:
    case 3:
        kind = 2, used = 6;
        break;
    case 5:
        kind = 3, used = 7;
        break;
    case 6:
        kind = 4, used = 8;
        break;
    case 7:
        kind = 5, used = 5;
        break;
    default:
        break;
    }
    if (dimensionsUsed)
        *dimensionsUsed = used;
    return kind;
}

QuerWerte QWERTE(const QUERSATZ &start, const QUERSATZ &end, float xi) {
    int used = 0;
    const int kind = SectionKind(start.I(3), &used);
    std::array<float, 9> d = Dimensions({start, end, xi}, used);
    // A rectangle uses two dimensions, so the fifth place is free to carry the slab mark to
    // BEMEQUER; QUER_WERT fills it alike.
    if (kind == 1)
        d[4] = CIRCA(start.R(7), 2.0f) ? 1.0f : 0.0f;
    QuerWerte v;
    v.bw = WebWidth(kind, d);
    std::array<float, 9> r{};
    v.status = BEMEQUER(kind, 0.0f, d, r);
    v.h = r[0];
    v.zu = r[1];
    v.zo = v.h - v.zu;
    v.iy = r[3];
    v.a = r[4];
    return v;
}

namespace {

// The flange of a T-section is the slab's: its weight belongs to the slab's load, not to the beam's self weight.
bool FlangeLeftOut(const QUERSATZ &start) {
    return start.I(3) == 2 && blk::EINGABE.VERSION > 2015.041f && blk::LASTSTEU.FERTIGTEIL == 0;
}

} // namespace

// Applies the condition of QWERTE_EG to the start records of the body pieces, so that both agree
// on whether a flange is missing from the self weight.
bool SelfWeightWithoutFlange() {
    const auto &qm = blk::QUERMATE;
    for (int j = 1; j <= qm.NQTEIL; ++j)
        if ((qm.QTART(j) == 1 || qm.QTART(j) == 2) &&
            FlangeLeftOut(ReadQuerRecord(blk::SUSIMODELL.IQUERA + qm.QREC1(j) - 1)))
            return true;
    return false;
}

QuerWerte QWERTE_EG(const QUERSATZ &start, const QUERSATZ &end, float xi) {
    QuerWerte v = QWERTE(start, end, xi);
    if (FlangeLeftOut(start)) {
        const std::array<float, 9> d = Dimensions({start, end, xi}, 4);
        // The haunch stays in the area: of 3025 cm² with a 100/15 flange, 1525 remain. Height,
        // centroid and second moment of area still belong to the full section. With equal widths
        // the upper part is taken out.
        v.a -= d[0] < d[2] ? d[3] * d[2] : d[1] * d[0];
    }
    return v;
}

float DICKE_D(int kind, const std::array<float, 9> &d) {
    switch (kind) {
    case 1:
    case 3:
        return d[1];
    case 2:
        return d[1] + d[3] + d[4];
    case 4:
        return d[1] + d[2] + d[4] + d[6] + d[7];
    case 5:
        return d[4];
    default:
        return 0.0f;
    }
}

// Outside the regions' reach d1 follows BEWE's choice of region; without regions it is 0 and the
// result equals the total height.
float HOEHE(float x) {
    return DICKE(x) - [&] {
        float d2 = 0, d1 = 0, as2 = 0, as1 = 0, z1 = 0, z2 = 0, angle = 0;
        int ranges = 0, index = 0;
        BEWE(x, d2, d1, as2, as1, ranges, z1, z2, index, angle);
        return d1;
    }();
}

float DICKE(float x) {
    const Place p = PlaceAt(x);
    return QWERTE(p.start, p.end, p.xi).h;
}

// Shares PlaceAt with DICKE but does without the design library; an unsupported type code gives
// kind 0 with height and area 0.
QuerAnStelle QUER_WERT(float x) {
    const Place p = PlaceAt(x);
    QuerAnStelle q;
    int used = 0;
    q.kind = SectionKind(p.start.I(3), &used);
    q.dims = Dimensions(p, used);
    if (q.kind == 1) {
        q.slab = CIRCA(p.start.R(7), 2.0f) ? 1 : 0;
        q.dims[4] = static_cast<float>(q.slab);
    }
    q.hz = Interpolated(p.start.R(4), p.end.R(4), p.xi);
    q.h = DICKE_D(q.kind, q.dims);
    q.a = TableArea(q.kind, q.dims);
    return q;
}

void BEWE(float x, float &d2, float &d1, float &as2, float &as1, int &ranges, float &zero1, float &zero2,
          int &angleIndex, float &angle) {
    const int n = std::clamp(blk::EXTREMWERTE.NBEWE, 0, 20);
    d2 = d1 = as2 = as1 = zero1 = zero2 = angle = 0.0f;
    ranges = angleIndex = 0;
    if (n == 0)
        return;
    int taken = n;
    float end = 0.0f;
    for (int r = 1; r <= n; ++r) {
        const auto &b = blk::NACHWEISE.BEWE(r);
        end += b.L;
        // The regions follow one another from the beam start, and a boundary belongs to the region
        // on its left. With lengths 2, 3 and 0, x = 2 takes region 1, x = 2.5 region 2 and x = 7
        // region 3.
        if (end >= x || b.L == 0.0f) {
            taken = r;
            break;
        }
    }
    const auto &b = blk::NACHWEISE.BEWE(taken);
    d2 = b.D2;
    d1 = b.D1;
    as2 = b.AS2;
    as1 = b.AS1;
    ranges = b.BEREICHE;
    angleIndex = b.INDEXTHETA;
    angle = b.THETA;
}

void BEWE_IJ(int i, int n, float &d2, float &d1, float &as2, float &as1, int &ranges, float &zero1, float &zero2,
             int &angleIndex, float &angle) {
    const auto &st = blk::STEUERUNG;
    const DesignPointRecord rec = ReadTransferRecord(st.IPKT1(i) + n - 1);
    float x = st.XAUFL(st.IAUFL_L(i)) + rec.x;
    // Without the shift, a first point lying exactly on a region boundary would get the
    // reinforcement of the region left of it.
    if (n == 1)
        x += 0.001f;
    else if (n == blk::SCHNITTWERTE.NPKT(i))
        x -= 0.001f;
    BEWE(x, d2, d1, as2, as1, ranges, zero1, zero2, angleIndex, angle);
}

void HBEMESS(int span, int point, int &qtyp, Array1<float, 9> &qdim, float &h, float &a, int &slab, float &hz) {
    const auto &st = blk::STEUERUNG;
    // XPKT counts from the span's left support, whereas QUER_WERT expects the abscissa from
    // support 1.
    const float x = st.XAUFL(st.IAUFL_L(span)) + blk::SCHNITTWERTE.XPKT(span, point);
    const QuerAnStelle q = QUER_WERT(x);
    qtyp = q.kind;
    for (int k = 1; k <= 9; ++k)
        qdim(k) = q.dims[static_cast<size_t>(k - 1)];
    h = q.h;
    a = q.a;
    slab = q.slab;
    hz = q.hz;
    if (!UnitKeepsLines(st.IULIST))
        return;
    char line[160];
    std::snprintf(line, sizeof line, "HBEMESS %3d %3d %10.4f %10.3f %10.3f %10.3f %10.3f %10.3f", span, point,
                  static_cast<double>(x), static_cast<double>(q.hz), static_cast<double>(q.hz + q.h),
                  static_cast<double>(q.h), static_cast<double>(DICKE_D(q.kind, q.dims)),
                  static_cast<double>(q.dims[1]));
    WriteUnitLine(st.IULIST, line);
}

void QUER_NEIG(int i, int n, float &upper, float &lower) {
    upper = lower = 0.0f;
    if (blk::QUERMATE.IVOUTE == 0)
        return;
    const auto &st = blk::STEUERUNG;
    const auto &qm = blk::QUERMATE;
    const float x = st.XAUFL(st.IAUFL_L(i)) + blk::SCHNITTWERTE.XPKT(i, n);
    // Takes the first piece with length that contains xs; jump pieces have none and drop out. The
    // length is in cm like the heights. Both angles are positive where the section deepens to the
    // right: a height growing from 40 to 60 over 2 m with level top gives low = atan(20 / 200) =
    // 5.7 degrees.
    const auto side = [&](float xs, float &up, float &low) {
        up = low = 0.0f;
        for (int j = 1; j <= PieceCount(); ++j) {
            const float length = 100.0f * (qm.QXE(j) - qm.QXA(j));
            if (!(qm.QXA(j) <= xs && xs <= qm.QXE(j)) || length <= 0.0f)
                continue;
            up = -std::atan((qm.QHZ2(j) - qm.QHZ1(j)) / length) * kRadToDeg;
            low = std::atan(((qm.QHZ2(j) + qm.QH2(j)) - (qm.QHZ1(j) + qm.QH1(j))) / length) * kRadToDeg;
            return;
        }
    };
    float upLeft = 0, lowLeft = 0, upRight = 0, lowRight = 0;
    // Sampling 1 cm to either side catches both slopes at a kink; at the beam ends the sample is
    // held on the beam.
    side(std::max(x - 0.01f, 0.0f), upLeft, lowLeft);
    side(std::min(x + 0.01f, BeamLength()), upRight, lowRight);
    // A point just beside a change (a haunch's end) takes the slope of its own side; elsewhere the mean of both.
    const char mark = blk::EXTREMWERTE.PKTART(i, n)(8);
    if (mark == '2') {
        upRight = upLeft;
        lowRight = lowLeft;
    } else if (mark == '3') {
        upLeft = upRight;
        lowLeft = lowRight;
    }
    upper = (upLeft + upRight) / 2.0f;
    lower = (lowLeft + lowRight) / 2.0f;
}

int QUERSPRUNG() {
    auto &qm = blk::QUERMATE;
    const auto &st = blk::STEUERUNG;
    // Starting again from the sections' own pieces makes a repeated call replace the support faces
    // instead of adding them twice.
    qm.NQTEIL2 = qm.NQTEIL;
    const auto append = [&](float x, float halfWidth, char side, float opposite, const char *overflow) {
        // The table holds two pieces beside each support besides the sections' own: never full here.
        if (qm.NQTEIL2 + 1 > QUERMATE::kPieces)
            MELDSTOP(overflow);
        const int j = ++qm.NQTEIL2;
        const float xs = Clamp(x);
        const QuerAnStelle q = QUER_WERT(xs);
        qm.QTART(j) = 3;
        // The face keeps its unclamped abscissa, while its section is read on the beam: at support
        // 1 with b = 0.15 the left face lies at -0.151 and takes the section at 0.
        qm.QXA(j) = qm.QXE(j) = x;
        qm.QREC1(j) = qm.QREC2(j) = 0;
        qm.QHZ1(j) = qm.QHZ2(j) = q.hz;
        qm.QH1(j) = qm.QH2(j) = q.h;
        QSPRUNGSATZ &s = qm.QSPRUNG(j);
        s.KENN(1) = " ";
        s.KENN(2) = "1";
        s.KENN(3) = " ";
        s.KENN(4) = std::string(1, side);
        s.WERT.Fill(0.0f);
        // A third of the half width, converted from m to cm: 0.15 m gives 5. WERT(2) is the depth
        // of the lower edge in cm, WERT(3) the abscissa of the opposite face in m.
        s.WERT(1) = halfWidth * 100.0f / 3.0f;
        s.WERT(2) = q.hz + q.h;
        s.WERT(3) = opposite;
    };
    const int n = std::clamp(st.NFELD, 0, 20);
    for (int s = 1; s <= n + 1; ++s) {
        // A support is described by the left end of the span to its right; the last one has no
        // such span and is taken from the right end of span n.
        const int type = s <= n ? st.IARTL(s) : st.IARTR(n);
        if (type != 2)
            continue;
        const float xs = st.XAUFL(s);
        const float b = s <= n ? st.BHALBL(s) : st.BHALBR(n);
        // The faces are set 1 mm outside the support: at 4 m with b = 0.15 they lie at 3.849 and
        // 4.151.
        append(xs - b - 0.001f, b, 'r', xs + b + 0.001f, "zuviele Querschnittssprünge");
        append(xs + b + 0.001f, b, 'l', xs - b - 0.001f, "zuviele Querschnittssprünge + Stb.-Auflager");
    }
    // The loop ends at NQTEIL so that the faces just appended remain kind 3.
    for (int j = 1; j <= qm.NQTEIL; ++j)
        if (qm.QTART(j) == 3)
            qm.QTART(j) = 4;
    for (int j = 1; j <= qm.NQTEIL2; ++j) {
        char line[160];
        std::snprintf(line, sizeof line, "QTEIL %3d %2d %10.4f %10.4f %10.4f %10.4f", j, qm.QTART(j),
                      static_cast<double>(qm.QXA(j)), static_cast<double>(qm.QSPRUNG(j).WERT(1)),
                      static_cast<double>(qm.QSPRUNG(j).WERT(2)), static_cast<double>(qm.QSPRUNG(j).WERT(3)));
        WriteUnitLine(st.IULIST, line);
    }
    return 0;
}

} // namespace quarn
