// Section values along the beam. Oracles by hand:
//   rectangle 30/60: A = 1800 cm², I = 30 · 60³ / 12 = 540000 cm⁴, centroid at 30 cm;
//   T, flange 100/15 on top of a web 30 (total 60): A = 1500 + 30 · 45 = 2850 cm², centroid above the bottom
//   z_u = (1500 · 52.5 + 1350 · 22.5) / 2850 = 38.289 cm, I = 100 · 15³/12 + 1500 · 14.211² + 30 · 45³/12
//   + 1350 · 15.789² = 895 411 cm⁴ (relative 1e-5);
//   I 40/10/5, 20/40, 30/10/5: A = 400 + 300 + 50 · 20 + 20 · 5/2 + 10 · 5/2 = 1775 cm², h = 70 cm;
//   trapezoid 20/20/15/15, h 50: A = 70 · 50 / 2 = 1750 cm²; brackets 40/50, 10/20, 15/25: A = 2575 cm².
#include "input/InputRun.h"

#include "quarn/analysis/SectionValues.h"
#include "quarn/design/DesignPoints.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/Messages.h"
#include "quarn/base/Stages.h"
#include "quarn/base/TransferFile.h"
#include "quarn/analysis/SectionRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

using namespace quarn;
using namespace quarntest;

namespace {

const std::string kSupport = "art=\"1\" breite=\"30\" cz=\"-1\"";

std::string Spans(std::initializer_list<double> lengths) {
    std::string text = Field(0.0, kSupport);
    for (const double l : lengths)
        text += Field(l, kSupport);
    return text;
}

std::string Regions(std::initializer_list<std::pair<double, double>> lengthAndD1) {
    std::ostringstream s;
    s << "<bewehrungsangaben>";
    for (const auto &[l, d1] : lengthAndD1)
        s << "<bewe l=\"" << l << "\" d1=\"" << d1 << "\" d2=\"2\" as1=\"" << 10 * d1 << "\" theta=\"40\"/>";
    s << "</bewehrungsangaben>";
    return s.str();
}

float D1At(float x) {
    float d2 = 0, d1 = 0, as2 = 0, as1 = 0, z1 = 0, z2 = 0, angle = 0;
    int ranges = 0, index = 0;
    BEWE(x, d2, d1, as2, as1, ranges, z1, z2, index, angle);
    return d1;
}

} // namespace

TEST(SectionValues, RechteckUndPlattenbalken) {
    InputRun run(
        DocOf(InputOf(Spans({5.0, 5.0}), Rectangle(30, 60, 0, 5) + Quer(1, 5, -2000, {30, 60, 100, 15, 0, 0, 0}),
                      Regions({{100, 5}})),
              "modulename=\"Z7\" version=\"2016.011\""));
    ASSERT_EQ(run.System(), 0);
    const QuerWerte r = QWERTE(ReadQuerRecord(1), ReadQuerRecord(1), 0.0f);
    EXPECT_NEAR(r.h, 60.0f, 1e-4);
    EXPECT_NEAR(r.a, 1800.0f, 1e-2);
    EXPECT_NEAR(r.iy, 540000.0f, 1.0f);
    EXPECT_NEAR(r.zu, 30.0f, 1e-4);
    EXPECT_NEAR(r.zo, 30.0f, 1e-4);
    EXPECT_FLOAT_EQ(r.bw, 30.0f);
    EXPECT_NEAR(DICKE(2.0f), 60.0f, 1e-4);
    EXPECT_NEAR(HOEHE(2.0f), 55.0f, 1e-4);

    const QuerWerte t = QWERTE(ReadQuerRecord(2), ReadQuerRecord(2), 0.0f);
    EXPECT_NEAR(t.h, 60.0f, 1e-4);
    EXPECT_NEAR(t.a, 2850.0f, 1e-2);
    EXPECT_NEAR(t.zu, 38.289f, 1e-3);
    EXPECT_NEAR(t.zo, 21.711f, 1e-3);
    EXPECT_NEAR(t.iy, 895411.0f, 895411.0f * 2e-5);
    EXPECT_FLOAT_EQ(t.bw, 30.0f);
    // Self weight of a current document: the flange plate 100 · 15 comes off the library's area.
    EXPECT_NEAR(QWERTE_EG(ReadQuerRecord(2), ReadQuerRecord(2), 0.0f).a, 1350.0f, 1e-2);
    EXPECT_NEAR(QWERTE_EG(ReadQuerRecord(1), ReadQuerRecord(1), 0.0f).a, 1800.0f, 1e-2);
    blk::EINGABE.VERSION = 2015.0f;
    EXPECT_NEAR(QWERTE_EG(ReadQuerRecord(2), ReadQuerRecord(2), 0.0f).a, 2850.0f, 1e-2);
    blk::EINGABE.VERSION = 2016.011f;
    blk::LASTSTEU.FERTIGTEIL = 1;
    EXPECT_NEAR(QWERTE_EG(ReadQuerRecord(2), ReadQuerRecord(2), 0.0f).a, 2850.0f, 1e-2);

    const QuerAnStelle q = QUER_WERT(7.0f);
    EXPECT_EQ(q.kind, 2);
    EXPECT_NEAR(q.h, 60.0f, 1e-4);
    EXPECT_NEAR(q.a, 2850.0f, 1e-2);
    EXPECT_FLOAT_EQ(q.dims[0], 100.0f);
    EXPECT_FLOAT_EQ(q.dims[3], 45.0f);
    // At the beam end and beyond it the last record holds.
    EXPECT_EQ(QUER_WERT(10.0f).kind, 2);
    EXPECT_EQ(QUER_WERT(12.0f).kind, 2);
    EXPECT_EQ(QUER_WERT(-1.0f).kind, 1);
    EXPECT_NEAR(DICKE(10.0f), 60.0f, 1e-4);
}

TEST(SectionValues, FlaechenNachTabelle) {
    struct Case {
        std::string quer;
        int kind;
        float h, a;
    } cases[] = {
        {Quer(3, 0, -2000, {40, 10, 5, 20, 40, 30, 10, 5, 0}), 4, 70.0f, 1775.0f},
        {Quer(4, 0, -2000, {20, 20, 15, 15, 50, 0}), 5, 50.0f, 1750.0f},
        {Quer(2, 0, -2000, {40, 50, 10, 20, 15, 25, 0}), 3, 50.0f, 2575.0f},
        {Quer(0, 0, -2000, {100, 20, 1, 0}), 1, 20.0f, 2000.0f},
    };
    for (const auto &c : cases) {
        InputRun run(DocOf(InputOf(Spans({5.0}), c.quer)));
        ASSERT_EQ(run.System(), 0) << c.quer;
        const QuerAnStelle q = QUER_WERT(2.5f);
        EXPECT_EQ(q.kind, c.kind) << c.quer;
        EXPECT_NEAR(q.h, c.h, 1e-4) << c.quer;
        EXPECT_NEAR(q.a, c.a, 1e-2) << c.quer;
        EXPECT_NEAR(DICKE_D(q.kind, q.dims), c.h, 1e-4) << c.quer;
        // The library agrees on the area.
        const QuerWerte v = QWERTE(ReadQuerRecord(1), ReadQuerRecord(1), 0.0f);
        EXPECT_NEAR(v.a, c.a, c.a * 1e-5) << c.quer;
    }
    InputRun slab(DocOf(InputOf(Spans({5.0}), Quer(0, 0, -2000, {100, 20, 1, 0}))));
    ASSERT_EQ(slab.System(), 0);
    EXPECT_EQ(QUER_WERT(1.0f).slab, 1);
    EXPECT_FLOAT_EQ(QUER_WERT(1.0f).dims[4], 1.0f);
}

// 30/50 to 3 m, 30/80 from 6 m: a piece varying over 3 m; at its middle h = 65 cm; the lower edge falls by
// 30 cm over 300 cm: atan(30 / 300) = 5.7106°; the upper edge is level.
TEST(SectionValues, VeraenderlicheHoeheUndNeigung) {
    InputRun run(DocOf(InputOf(Spans({12.0}), Rectangle(30, 50, 0, 3) + Rectangle(30, 80, 6, -2000))));
    ASSERT_EQ(run.System(), 0);
    EXPECT_NEAR(QUER_WERT(4.5f).h, 65.0f, 1e-4);
    EXPECT_NEAR(DICKE(4.5f), 65.0f, 1e-3);
    int inside = 0;
    for (int n = 1; n <= blk::SCHNITTWERTE.NPKT(1); ++n) {
        const float x = blk::SCHNITTWERTE.XPKT(1, n);
        float upper = -1, lower = -1;
        QUER_NEIG(1, n, upper, lower);
        if (x > 3.02f && x < 5.98f) {
            ++inside;
            EXPECT_NEAR(lower, 5.7106f, 1e-3) << x;
            EXPECT_NEAR(upper, 0.0f, 1e-6) << x;
        } else if (x < 2.98f || x > 6.02f) {
            EXPECT_EQ(lower, 0.0f) << x;
        }
    }
    EXPECT_GT(inside, 0);
    // The points 1 mm beside the haunch's ends: each takes the slope of its own side, the full one inside the haunch
    // and none beside it (the mean of both would carry half the chord's share on either side).
    for (const auto &[x, soll] : {std::pair{2.999f, 0.0f}, {3.001f, 5.7106f}, {5.999f, 5.7106f}, {6.001f, 0.0f}}) {
        int n = 0;
        for (int k = 1; k <= blk::SCHNITTWERTE.NPKT(1); ++k)
            if (std::fabs(blk::SCHNITTWERTE.XPKT(1, k) - x) < 1e-5f)
                n = k;
        ASSERT_GT(n, 0) << "no point at " << x;
        float upper = -1, lower = -1;
        QUER_NEIG(1, n, upper, lower);
        EXPECT_NEAR(lower, soll, 1e-3) << x;
        EXPECT_NEAR(upper, 0.0f, 1e-6) << x;
    }
}

TEST(SectionValues, BewehrungsbereicheUndTransferdatei) {
    // Regions: 0.0005 m (d1 7), to 4.999 m (d1 3), the rest (d1 5).
    InputRun run(DocOf(InputOf(Spans({5.0, 5.0}), Rectangle(30, 60), Regions({{0.0005, 7}, {4.9985, 3}, {10, 5}}))));
    ASSERT_EQ(run.System(), 0);
    EXPECT_FLOAT_EQ(D1At(0.0f), 7.0f);
    EXPECT_FLOAT_EQ(D1At(0.0005f), 7.0f); // on the boundary: the first region
    EXPECT_FLOAT_EQ(D1At(0.001f), 3.0f);
    EXPECT_FLOAT_EQ(D1At(4.999995f), 5.0f);
    EXPECT_FLOAT_EQ(D1At(50.0f), 5.0f); // beyond the last region: the last
    float d2 = 0, d1 = 0, as2 = 0, as1 = 0, z1 = 9, z2 = 9, angle = 0;
    int ranges = 0, index = 0;
    BEWE(2.0f, d2, d1, as2, as1, ranges, z1, z2, index, angle);
    EXPECT_FLOAT_EQ(d2, 2.0f);
    EXPECT_FLOAT_EQ(as1, 30.0f);
    EXPECT_FLOAT_EQ(angle, 40.0f);
    EXPECT_EQ(z1, 0.0f);
    EXPECT_EQ(z2, 0.0f);

    SORTX();
    blk::STEUERUNG.IUNG1 = kTransferFileUnit;
    WriteTransferFile(HBEMESS, BEWE);
    // The first and the last point of span 1 are taken 0.001 m inside the span.
    BEWE_IJ(1, 1, d2, d1, as2, as1, ranges, z1, z2, index, angle);
    EXPECT_FLOAT_EQ(d1, 3.0f);
    BEWE_IJ(1, blk::SCHNITTWERTE.NPKT(1), d2, d1, as2, as1, ranges, z1, z2, index, angle);
    EXPECT_FLOAT_EQ(d1, 3.0f);
    BEWE_IJ(1, 2, d2, d1, as2, as1, ranges, z1, z2, index, angle);
    EXPECT_FLOAT_EQ(d1, 3.0f);
    const DesignPointRecord rec = ReadTransferRecord(blk::STEUERUNG.IPKT1(1));
    EXPECT_EQ(rec.querArt, 1);
    EXPECT_FLOAT_EQ(rec.h, 60.0f);
    EXPECT_FLOAT_EQ(rec.ac, 1800.0f);

    blk::EXTREMWERTE.NBEWE = 0;
    EXPECT_EQ(D1At(2.0f), 0.0f);
}

// Supports of type 2 with half width 0.15 m at 0, 6 and 12 m: jump pieces 0.001 m outside each face.
TEST(SectionValues, Auflagerraender) {
    InputRun run(DocOf(InputOf(Spans({6.0, 6.0}), Rectangle(30, 60, 0, 3.3) + Rectangle(30, 80, 3.3, -2000))));
    ASSERT_EQ(run.System(), 0);
    auto &qm = blk::QUERMATE;
    const int before = qm.NQTEIL;
    ASSERT_EQ(qm.QTART(2), 3);
    QUERSPRUNG();
    EXPECT_EQ(qm.QTART(2), 4); // the set-up's own jump
    ASSERT_EQ(qm.NQTEIL2, before + 6);
    const struct {
        float x;
        const char *side;
        float opposite;
    } expected[] = {{-0.151f, "r", 0.151f}, {0.151f, "l", -0.151f},  {5.849f, "r", 6.151f},
                    {6.151f, "l", 5.849f},  {11.849f, "r", 12.151f}, {12.151f, "l", 11.849f}};
    for (int k = 0; k < 6; ++k) {
        const int j = before + 1 + k;
        EXPECT_EQ(qm.QTART(j), 3) << j;
        EXPECT_NEAR(qm.QXA(j), expected[k].x, 1e-5) << j;
        const auto &s = qm.QSPRUNG(j);
        EXPECT_EQ(s.KENN(1).Str() + s.KENN(2).Str() + s.KENN(3).Str() + s.KENN(4).Str(),
                  std::string(" 1 ") + expected[k].side);
        EXPECT_NEAR(s.WERT(1), 5.0f, 1e-5); // 0.15 · 100 / 3
        EXPECT_NEAR(s.WERT(3), expected[k].opposite, 1e-5);
    }
    EXPECT_NEAR(qm.QSPRUNG(before + 3).WERT(2), 80.0f, 1e-4); // hz + h of 30/80 at 5.849
    EXPECT_NEAR(qm.QSPRUNG(before + 1).WERT(2), 60.0f, 1e-4);
}

// The sections' own 50 pieces and two beside each support's faces fit the table: 25 records with gaps make 49
// pieces, the faces of seven monolithic supports 14 more.
TEST(SectionValues, StueckeMitAuflagerraendernPassenInDieTabelle) {
    std::string quer;
    for (int k = 0; k < 25; ++k)
        quer += Rectangle(30, 60 + k % 2 * 10, 0.36 * k, k == 24 ? 0.36 : 0.18); // the last reaches the end
    InputRun run(DocOf(InputOf(Spans({1.5, 1.5, 1.5, 1.5, 1.5, 1.5}), quer)));
    ASSERT_EQ(run.System(), 0) << (run.Boxes().empty() ? "" : run.Boxes().front());
    EXPECT_EQ(blk::QUERMATE.NQTEIL, 49);
    QUERSPRUNG();
    EXPECT_EQ(blk::QUERMATE.NQTEIL2, 63);
    EXPECT_EQ(blk::QUERMATE.QTART(63), 3);
    EXPECT_FLOAT_EQ(blk::QUERMATE.QXA(63), 9.0f + 0.15f + 0.001f);
    EXPECT_TRUE(run.Boxes().empty());
}
