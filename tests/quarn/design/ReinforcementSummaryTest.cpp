// The longitudinal reinforcement summary: ductility (DIN 1045-1, 13.1.1), reinforcement carried to the supports
// and the end-support fixity (13.2.1, 13.2.2), the resulting values and the table.
//
// Oracles: rectangle 30/60: Wu = Wo = 30 · 60² / 6 = 18000 cm³; with fctm 2.9, fyk 500, d = 55 cm:
// As,dukt = 2.9 · 18000 / (55 · 0.9 · 500) = 2.109 cm². Fixity for Mf / 4 = 62.5 kNm with fcd 17.0 and
// fyd = 500 / 1.15 = 434.8: μ = 0.0625 / (0.3 · 0.55² · 17) = 0.0405, ζ ≈ 0.976,
// As = 62.5 / (0.976 · 0.55 · 43.48) = 2.68 cm² (tolerance 0.03).
#include "DesignFixture.h"

#include "quarn/design/BendingDesign.h"
#include "quarn/design/LibraryBinding.h"
#include "quarn/design/ReinforcementSummary.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/FileUnits.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace quarn;
using namespace designtest;

namespace {

// The fake answers every bending call with Af for a sagging moment and 0 otherwise, except the fixity calls.
int FakeBending(const PXG_BiegeIn *in, PXG_BiegeOut *out) {
    std::memset(out, 0, sizeof *out);
    if (in->Med > 0.0f)
        out->As_u = in->Med / 25.0f; // Mf 250 -> Af 10
    out->d = 55.0f;
    out->zeta = 0.9f;
    return 0;
}

class Summary : public DesignFixture {
protected:
    Summary() { blk::STEUERUNG.PROTERFAS = 1; }
    // One span of 8 m, points at 0, 1, 4, 7, 8 m; Mf 250 kNm at 4 m; support moments at the ends.
    void SingleSpan() {
        Beam({{8.0f, {{0.0f, '2'}, {1.0f}, {4.0f}, {7.0f}, {8.0f, '2'}}}});
        WriteRecords();
        Moments(1, 1, 0.0f, -30.0f);
        Moments(1, 3, 250.0f, 0.0f);
        Moments(1, 5, 0.0f, -30.0f);
    }
};

} // namespace

TEST_F(Summary, DuktilitaetUndEinspannung) {
    SingleSpan();
    TRAVMBEM();
    for (int k = 1; k <= 5; ++k) {
        const DesignPointRecord r = Record(1, k);
        EXPECT_NEAR(r.asDuktUnten, 2.109f, 0.005f) << k;
        const bool end = r.x <= 2.0f || r.x >= 6.0f;
        EXPECT_NEAR(r.asDuktOben, end ? 2.109f : 0.0f, 0.005f) << k;
        EXPECT_NEAR(r.asMindOben, end ? 2.68f : 0.0f, 0.03f) << k;
        EXPECT_NEAR(r.asMindUnten, 11.51f, 0.05f) << k; // the whole Af carried to the supports
        EXPECT_FLOAT_EQ(r.asResOben, std::max({r.asMindOben, r.asDuktOben, r.asMontOben, r.asOben}));
        EXPECT_FLOAT_EQ(r.asUnten, r.asResUnten);
    }
}

// The fixity is a persistent design: the fire check's accidental combination (γc 1.3, γs 1.0) governing the span's
// last point changes nothing (2.68 cm² with fyd = 500 / 1.15, not 2.33 with fyk).
TEST_F(Summary, EinspannungMitDenStaendigenTeilsicherheitsbeiwerten) {
    auto &qm = blk::QUERMATE;
    qm.GAMMA_CG = 1.5f;
    qm.GAMMA_SG = 1.15f;
    qm.GAMMA_CA = 1.3f;
    qm.GAMMA_SA = 1.0f;
    SingleSpan();
    TRAVMBEM();
    const float persistent = Record(1, 1).asMindOben;
    EXPECT_NEAR(persistent, 2.68f, 0.03f);
    CloseAllUnits();
    SingleSpan();
    blk::KOMBTAB.ART(2) = 2;
    Moments(1, 5, 0.0f, -30.0f, 2, 2);
    TRAVMBEM();
    EXPECT_FLOAT_EQ(Record(1, 1).asMindOben, persistent);
    EXPECT_FLOAT_EQ(Record(1, 5).asMindOben, persistent);
}

TEST_F(Summary, GestaffelteFeldbewehrung) {
    const struct {
        int slab;
        float af;
    } cases[] = {{1, 5.0f}, {2, 2.5f}};
    for (const auto &c : cases) {
        Beam({{8.0f, {{0.0f, '2'}, {4.0f}, {8.0f, '2'}}}});
        WriteRecords(30.0f, 60.0f, 5.0f, 1800.0f, c.slab);
        Moments(1, 2, 250.0f, 0.0f);
        blk::STEUERUNG.FELDBEWEHRUNGSTAFFELN = 1;
        Petroxg().BiegeCalc = FakeBending;
        TRAVMBEM();
        EXPECT_FLOAT_EQ(Record(1, 1).asMindUnten, c.af) << c.slab;
        CloseAllUnits();
    }
}

TEST_F(Summary, KragarmLinks) {
    Beam({{8.0f, {{0.0f, '2'}, {1.0f}, {4.0f}, {7.0f}, {8.0f, '2'}}}});
    blk::STEUERUNG.CZ(1) = 0.0f;
    WriteRecords();
    Moments(1, 1, 0.0f, -30.0f);
    Moments(1, 3, 250.0f, -10.0f);
    Moments(1, 5, 0.0f, -60.0f);
    int fixityCalls = 0;
    static int *calls;
    calls = &fixityCalls;
    Petroxg().BiegeCalc = [](const PXG_BiegeIn *in, PXG_BiegeOut *out) {
        if (in->Med == -250.0f / 4.0f) // the fixity design: a quarter of Mf
            ++*calls;
        return FakeBending(in, out);
    };
    TRAVMBEM();
    EXPECT_EQ(fixityCalls, 1); // only the right end
    for (int k = 1; k <= 5; ++k) {
        const DesignPointRecord r = Record(1, k);
        EXPECT_FLOAT_EQ(r.asDuktUnten, 0.0f) << k;
        EXPECT_NEAR(r.asDuktOben, 2.109f, 0.005f) << k; // ADo2 at every point
    }
}

TEST_F(Summary, ProtokollSchalter) {
    const int cases[] = {0, 1, 2};
    for (int p : cases) {
        lines.clear();
        SingleSpan();
        blk::STEUERUNG.PROTERFAS = p;
        Petroxg().BiegeCalc = FakeBending;
        TRAVMBEM();
        const DesignPointRecord mid = Record(1, 3);
        if (p == 0) {
            EXPECT_FLOAT_EQ(mid.asResUnten, 0.0f);
            EXPECT_FLOAT_EQ(mid.asUnten, 10.0f);
        } else {
            EXPECT_FLOAT_EQ(mid.asResUnten, 10.0f);
        }
        // The table shows span ends and listed points: all five here are listed.
        EXPECT_EQ(Lines(323).size(), p == 2 ? 5u : 0u) << p;
        if (p == 2) {
            EXPECT_EQ(Lines(323)[0].values[0], " 1");
            EXPECT_EQ(Lines(323)[1].values[0], "  ");
        }
        CloseAllUnits();
    }
}

// The table of the steel line's extremes: the bending steel 2, 3, 6, 3, 2 cm² bottom and 4, 1, 0, 1, 4 cm² top at
// 0, 1, 4, 7, 8 m, which "Längsbewehrung As" prints at every point. Unchanged, the line's values stand in that table:
// no table of its own. With 1.0 cm² torsion steel on each face everywhere and a raise of 0.5 cm² at the bottom in mid
// span the line peaks at 6 + 1 + 0.5 = 7.5 cm² bottom at 4 m and 4 + 1 = 5 cm² top at both ends: three rows with
// their parts, the mid-span row top 0 + 1 = 1 cm².
TEST_F(Summary, TabelleDerBewehrungslinie) {
    for (const bool changed : {false, true}) {
        lines.clear();
        CloseAllUnits();
        Beam({{8.0f, {{0.0f, '2'}, {1.0f}, {4.0f}, {7.0f}, {8.0f, '2'}}}});
        WriteRecords();
        blk::NACHWEISE.PLOTBIEGE = 1;
        const float bottom[] = {2.0f, 3.0f, 6.0f, 3.0f, 2.0f}, top[] = {4.0f, 1.0f, 0.0f, 1.0f, 4.0f};
        auto set = [&](float torsion, float raise) {
            for (int k = 1; k <= 5; ++k) {
                DesignPointRecord r = Record(1, k);
                r.asUnten = bottom[k - 1] + torsion + (k == 3 ? raise : 0.0f);
                r.asOben = top[k - 1] + torsion;
                WriteTransferRecord(blk::STEUERUNG.IPKT1(1) + k - 1, r);
            }
        };
        set(0.0f, 0.0f);
        KeepSteel(SteelStage::Bending);
        KeepSteel(SteelStage::BeforeTorsion);
        set(changed ? 1.0f : 0.0f, 0.0f);
        KeepSteel(SteelStage::AfterTorsion);
        set(changed ? 1.0f : 0.0f, changed ? 0.5f : 0.0f);
        SteelLineTable();
        const auto rows = Lines(327);
        if (!changed) {
            EXPECT_TRUE(rows.empty());
            continue;
        }
        ASSERT_EQ(rows.size(), 3u);
        const float expected[3][10] = {{0.0f, 4.0f, 1.0f, 0.0f, 5.0f, 2.0f, 1.0f, 0.0f, 3.0f},
                                       {4.0f, 0.0f, 1.0f, 0.0f, 1.0f, 6.0f, 1.0f, 0.5f, 7.5f},
                                       {8.0f, 4.0f, 1.0f, 0.0f, 5.0f, 2.0f, 1.0f, 0.0f, 3.0f}};
        for (size_t r = 0; r < 3; ++r)
            for (size_t c = 0; c < 9; ++c)
                EXPECT_NEAR(std::stof(rows[r].values[c + 1]), expected[r][c], 1e-4f) << r << " " << c;
        EXPECT_EQ(rows[0].values[0], " 1");
        EXPECT_EQ(rows[1].values[0], "  ");
    }
}
