// Design moments of a point, the support rounding of a given combination, combination and partial factors, the
// point order and the top reinforcement over the support axes.
#include "DesignFixture.h"

#include "quarn/design/SupportMoments.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/Messages.h"

#include <gtest/gtest.h>

using namespace quarn;
using namespace designtest;

namespace {

class SupportMoments : public DesignFixture {};

} // namespace

TEST_F(SupportMoments, HalbeSpannweiteGehoertZumRechtenAuflager) {
    // Span 1 of two: the right support is interior; the left one is an end support.
    Beam({{10.0f, {{5.0f, '2', '0'}, {4.9f, '2', '0'}}}, {10.0f, {{1.0f}}}});
    blk::STEUERUNG.IARTR(1) = 1;
    blk::STEUERUNG.IARTL(1) = 1;
    float mMax, mMin;
    int cMax, cMin;
    MBEMESS(1, 1, mMax, mMin, cMax, cMin);
    MBEMESS(1, 2, mMax, mMin, cMax, cMin);
    EXPECT_EQ(blk::EXTREMWERTE.PKTART(1, 1)(2), '1'); // interior, end type 1
    EXPECT_EQ(blk::EXTREMWERTE.PKTART(1, 2)(2), '0'); // end support without restraint
}

TEST_F(SupportMoments, ListenkennungJeArt) {
    const struct {
        char kind;
        int endType;
        float cmy;
        char listed;
    } cases[] = {
        // The face of a monolithic support (type 2), the axis of a free (1) or indirect (3) one, at an interior
        // support or with restraint; never the other point.
        {'1', 2, 0.0f, '1'}, {'1', 1, 0.0f, '0'}, {'1', 1, 0.2f, '0'}, {'3', 3, 0.0f, '0'}, {'3', 2, 0.0f, '0'},
        {'3', 3, 5.0f, '0'}, {'2', 1, 0.0f, '1'}, {'2', 2, 0.0f, '0'}, {'2', 2, 0.2f, '0'}, {'0', 3, 9.0f, '0'},
        {'2', 3, 0.0f, '1'}, {'2', 3, 5.0f, '1'}, {'1', 2, 0.2f, '1'},
    };
    for (const auto &c : cases) {
        Beam({{10.0f, {{9.0f, c.kind, '0'}}}, {10.0f, {{1.0f}}}});
        blk::STEUERUNG.IARTR(1) = c.endType;
        blk::STEUERUNG.CMY(2) = c.cmy;
        float a, b;
        int k1, k2;
        MBEMESS(1, 1, a, b, k1, k2);
        EXPECT_EQ(blk::EXTREMWERTE.PKTART(1, 1)(2), c.listed) << c.kind << " " << c.endType << " " << c.cmy;
    }
}

// The axis of a monolithic support carries the moments of its face (and is not listed); the axis of an indirect
// support keeps its own, unreduced, and is listed.
TEST_F(SupportMoments, EinMomentJeAuflagerart) {
    Beam({{10.0f, {{9.85f, '1', '0'}, {10.0f, '2', '0'}}}, {10.0f, {{1.0f}}}});
    blk::STEUERUNG.IPKTAUF1(1) = 1;
    blk::STEUERUNG.IPKTAUF2(1) = 2;
    Moments(1, 1, 5.0f, -270.18f, 3, 4);
    Moments(1, 2, 0.0f, -317.25f, 5, 6);
    const struct {
        int type;
        float mMin;
        int comb;
        char axisListed;
    } cases[] = {{2, -270.18f, 4, '0'}, {3, -317.25f, 6, '1'}};
    for (const auto &c : cases) {
        blk::STEUERUNG.IARTR(1) = c.type;
        blk::EXTREMWERTE.PKTART(1, 2)(2) = '0';
        float mMax = 0.0f, mMin = 0.0f;
        int k1 = 0, k2 = 0;
        MBEMESS(1, 2, mMax, mMin, k1, k2);
        EXPECT_FLOAT_EQ(mMin, c.mMin) << c.type;
        EXPECT_EQ(k2, c.comb) << c.type;
        EXPECT_EQ(blk::EXTREMWERTE.PKTART(1, 2)(2), c.axisListed) << c.type;
    }
}

// A section jump inside a monolithic support (its face at 9.85 m): both points beside the jump, at 9.899 and
// 9.901 m, take the face's moments, as the axis does; the shear section before the face keeps its own.
TEST_F(SupportMoments, SprungImMonolithischenAuflagerNimmtDasRandmoment) {
    Beam({{10.0f, {{9.2f, '3', '0'}, {9.85f, '1', '0'}, {9.899f, '0', '1'}, {9.901f, '0', '1'}, {10.0f, '2', '0'}}},
          {10.0f, {{1.0f}}}});
    blk::STEUERUNG.IPKTAUF1(1) = 2;
    blk::STEUERUNG.IPKTAUF2(1) = 5;
    blk::STEUERUNG.IARTR(1) = 2;
    Moments(1, 1, 10.0f, -200.0f, 1, 1);
    Moments(1, 2, 5.0f, -270.18f, 3, 4);
    Moments(1, 3, 4.0f, -300.0f, 5, 6);
    Moments(1, 4, 4.0f, -300.5f, 5, 6);
    Moments(1, 5, 0.0f, -317.25f, 7, 8);
    const struct {
        int point;
        float mMin;
        int comb;
    } cases[] = {{1, -200.0f, 1}, {2, -270.18f, 4}, {3, -270.18f, 4}, {4, -270.18f, 4}, {5, -270.18f, 4}};
    for (const auto &c : cases) {
        float mMax = 0.0f, mMin = 0.0f;
        int k1 = 0, k2 = 0;
        MBEMESS(1, c.point, mMax, mMin, k1, k2);
        EXPECT_FLOAT_EQ(mMin, c.mMin) << c.point;
        EXPECT_EQ(k2, c.comb) << c.point;
    }
}

TEST_F(SupportMoments, UmlagerungsSchalter) {
    Beam({{10.0f, {{5.0f}}}});
    auto &sw = blk::SCHNITTWERTE;
    sw.MMAXP(1, 1) = 100.0f;
    sw.MMINP(1, 1) = -40.0f;
    sw.MMAXU(1, 1) = 90.0f;
    sw.MMINU(1, 1) = -30.0f;
    const struct {
        int r;
        float mMax, mMin;
    } cases[] = {{0, 100.0f, -40.0f}, {1, 90.0f, -30.0f}, {2, 0.0f, 0.0f}};
    for (const auto &c : cases) {
        blk::LASTSTEU.IUMLAG = c.r;
        float mMax, mMin;
        int k1, k2;
        MBEMESS(1, 1, mMax, mMin, k1, k2);
        EXPECT_FLOAT_EQ(mMax, c.mMax) << c.r;
        EXPECT_FLOAT_EQ(mMin, c.mMin) << c.r;
    }
}

TEST_F(SupportMoments, VertauschtesPaarBehaeltSeineKombinationen) {
    Beam({{10.0f, {{5.0f}}}});
    Moments(1, 1, -20.0f, 30.0f, 7, 9); // the smallest above the largest
    float mMax, mMin;
    int cMax, cMin;
    MBEMESS(1, 1, mMax, mMin, cMax, cMin);
    EXPECT_FLOAT_EQ(mMax, 30.0f);
    EXPECT_FLOAT_EQ(mMin, -20.0f);
    EXPECT_EQ(cMax, 9);
    EXPECT_EQ(cMin, 7);
}

TEST_F(SupportMoments, AuflagerpunktOhnePositivesMomentUndMindestmoment) {
    Beam({{10.0f, {{9.8f, '1'}}}});
    Moments(1, 1, -10.0f, -50.0f);
    blk::SCHNITTWERTE.MMINDEST(1, 1) = -60.0f;
    float mMax, mMin;
    int k1, k2;
    MBEMESS(1, 1, mMax, mMin, k1, k2);
    EXPECT_FLOAT_EQ(mMax, 0.0f);
    EXPECT_FLOAT_EQ(mMin, -60.0f);
}

TEST_F(SupportMoments, AusrundungNurAnDenFeldenden) {
    // DIN 1045-1, 7.3.2 (2): ΔM = F · b / 8 = 400 · 0.30 / 8 = 15 kNm.
    Beam({{10.0f, {{0.0f, '2'}, {5.0f}, {10.0f, '2'}}}});
    blk::STEUERUNG.IPKTAUF3(1) = 1;
    blk::STEUERUNG.IPKTAUF2(1) = 3;
    blk::EINGABE.AUFL(1).BREITE = 30.0f;
    blk::EINGABE.AUFL(2).BREITE = 30.0f;
    std::vector<std::pair<int, int>> asked;
    Seams().combinedSupportReaction = [&](int s, std::string_view, int k) {
        asked.push_back({s, k});
        return 400.0f;
    };
    EXPECT_FLOAT_EQ(MB_AUSGERUNDET1(1, 1, -100.0f, 4, "1"), -85.0f);
    EXPECT_FLOAT_EQ(MB_AUSGERUNDET1(1, 3, -100.0f, 5, "1"), -85.0f);
    EXPECT_FLOAT_EQ(MB_AUSGERUNDET1(1, 2, -100.0f, 6, "1"), -100.0f);
    EXPECT_FLOAT_EQ(MB_AUSGERUNDET1(1, 1, -10.0f, 4, "1"), 0.0f);
    EXPECT_FLOAT_EQ(MB_AUSGERUNDET1(1, 1, 10.0f, 4, "1"), 10.0f);
    ASSERT_GE(asked.size(), 2u);
    EXPECT_EQ(asked[0], std::make_pair(1, 4));
    EXPECT_EQ(asked[1], std::make_pair(2, 5));
    blk::EINGABE.AUFL(1).ART = 3;
    EXPECT_FLOAT_EQ(MB_AUSGERUNDET1(1, 1, -100.0f, 4, "1"), -100.0f);
    blk::EINGABE.AUFL(1).ART = 1;
    // A SIA 262 position's crack and stress checks follow DIN 1045-1 and take the same rounded moment.
    blk::LASTSTEU.NORMVAR = 3;
    EXPECT_FLOAT_EQ(MB_AUSGERUNDET1(1, 1, -100.0f, 4, "1"), -85.0f);
}

TEST_F(SupportMoments, KsiUndGamma) {
    auto &kt = blk::KOMBTAB;
    kt.ANZ(2) = 2;
    kt.LF(1, 2) = 3;
    kt.KSI(1, 2) = 0.7f;
    kt.LF(2, 2) = 5;
    kt.KSI(2, 2) = 0.5f;
    float ksi = 9.0f;
    FINDE_KSI(2, 5, ksi);
    EXPECT_FLOAT_EQ(ksi, 0.5f);
    FINDE_KSI(2, 4, ksi);
    EXPECT_FLOAT_EQ(ksi, 0.0f);
    FINDE_KSI(1001, 3, ksi);
    EXPECT_FLOAT_EQ(ksi, 0.0f);

    auto &nw = blk::NACHWEISE;
    nw.GAMMA_G_UNGUENSTIG = 1.35f;
    nw.GAMMA_G_GUENSTIG = 1.0f;
    nw.GAMMA_Q_UNGUENSTIG = 1.5f;
    nw.GAMMA_Q_GUENSTIG = 0.0f;
    nw.GAMMA_P_UNGUENSTIG = 1.1f;
    nw.GAMMA_P_GUENSTIG = 0.9f;
    nw.GAMMA_A = 1.05f;
    const struct {
        const char *letter;
        float sup, inf;
    } cases[] = {{"G", 1.35f, 1.0f}, {"Q", 1.5f, 0.0f}, {"P", 1.1f, 0.9f}, {"A", 1.05f, 1.05f}, {"X", 7.0f, 8.0f}};
    for (const auto &c : cases) {
        blk::EINWIRKUNG.ART(3) = c.letter;
        float sup = 7.0f, inf = 8.0f;
        FINDE_GAMMA(3, sup, inf);
        EXPECT_FLOAT_EQ(sup, c.sup) << c.letter;
        EXPECT_FLOAT_EQ(inf, c.inf) << c.letter;
    }
}

TEST_F(SupportMoments, ZeileEinesPunktsUndFehlenderPunkt) {
    Beam({{10.0f, {{5.0f}, {0.0f}, {10.0f}}}});
    EXPECT_EQ(IPTR_UM(1, 2), 1);
    EXPECT_EQ(IPTR_UM(1, 1), 2);
    EXPECT_EQ(IPTR_UM(1, 3), 3);
    EXPECT_THROW(IPTR_UM(1, 4), QuarnStop);
}

TEST_F(SupportMoments, ObereBewehrungUeberDenAuflagerachsen) {
    // Three spans: axis (2) and face (1) points at both ends of each span.
    const std::vector<Point> pts = {{0.0f, '2', '0'}, {0.2f, '1', '0'}, {2.5f}, {4.8f, '1', '0'}, {5.0f, '2', '0'}};
    Beam({{5.0f, pts}, {5.0f, pts}, {5.0f, pts}});
    WriteRecords();
    const float faces[3][2] = {{1.0f, 4.0f}, {3.0f, 2.0f}, {5.0f, 6.0f}};
    for (int s = 1; s <= 3; ++s) {
        for (int k = 1; k <= 5; ++k) {
            DesignPointRecord r = Record(s, k);
            r.asOben = k == 2 ? faces[s - 1][0] : k == 4 ? faces[s - 1][1] : 0.0f;
            WriteTransferRecord(blk::STEUERUNG.IPKT1(s) + k - 1, r);
        }
    }
    // The right axis of span 2 is listed: it keeps its own value.
    DesignPointRecord listed = Record(2, 5);
    listed.kenn[1] = '1';
    listed.asOben = 0.5f;
    WriteTransferRecord(blk::STEUERUNG.IPKT1(2) + 4, listed);
    BEREINIGEASLAGERMITTE();
    EXPECT_FLOAT_EQ(Record(1, 1).asOben, 1.0f); // span 1: AL(1)
    EXPECT_FLOAT_EQ(Record(1, 5).asOben, 4.0f); // max(AR(1), AL(2)) = max(4, 3)
    EXPECT_FLOAT_EQ(Record(2, 1).asOben, 4.0f); // max(AL(2), AR(1))
    EXPECT_FLOAT_EQ(Record(2, 5).asOben, 0.5f); // listed
    EXPECT_FLOAT_EQ(Record(3, 1).asOben, 5.0f); // max(AL(3), AR(2)) = max(5, 2)
    EXPECT_FLOAT_EQ(Record(3, 5).asOben, 6.0f); // last span: AR(3)
    EXPECT_FLOAT_EQ(Record(2, 3).asOben, 0.0f); // field points untouched
}
