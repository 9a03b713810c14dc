// Cross-section records: every type converted byte for byte as the section work file holds it, and the flange
// widths computed span by span (effective width by hand: 20·l0 + bw two-sided, 10·l0 + bw one-sided, l0 = 0.7 L
// inside, 0.85 L at a restrained end span, 1.5 L at a cantilever).
#include "../input/InputRun.h"

#include "quarn/base/Blocks.h"
#include "quarn/base/FileUnits.h"
#include "quarn/base/WorkFiles.h"
#include "quarn/input/InputReader.h"
#include "quarn/analysis/SectionRecords.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <sstream>
#include <vector>

using namespace quarn;
using namespace quarntest;

namespace {

// The 1200 bytes of a record as written by hand: slots (value, 8 blanks), integers where asked, zeros behind.
std::vector<unsigned char> HandRecord(const std::vector<double> &slots, std::initializer_list<int> integerSlots) {
    std::vector<unsigned char> bytes(kDuziRecordBytes, 0);
    for (int k = 1; k <= 20; ++k) {
        const double v = k <= static_cast<int>(slots.size()) ? slots[static_cast<size_t>(k - 1)] : 0.0;
        uint32_t bits = std::bit_cast<uint32_t>(static_cast<float>(v));
        for (const int i : integerSlots)
            if (i == k)
                bits = std::bit_cast<uint32_t>(static_cast<int32_t>(v));
        std::memcpy(&bytes[static_cast<size_t>(12 * (k - 1))], &bits, 4);
        std::memset(&bytes[static_cast<size_t>(12 * (k - 1) + 4)], ' ', 8);
    }
    return bytes;
}

std::vector<unsigned char> FileRecord(int n) {
    std::vector<unsigned char> bytes(kDuziRecordBytes, 0xAA);
    ReadUnitRecord(blk::STEUERUNG.IUUND, n, bytes.data(), bytes.size());
    return bytes;
}

struct Stretch {
    float x, l, width, e;
};

std::vector<Stretch> Stretches(int flangeSlot) {
    std::vector<Stretch> all;
    for (int n = 1; n <= blk::EINGABE.NQUER; ++n) {
        const QUERSATZ r = ReadQuerRecord(n);
        all.push_back({r.R(2), r.R(20), r.R(flangeSlot), r.R(10)});
    }
    return all;
}

void ExpectStretches(const std::vector<Stretch> &actual, const std::vector<Stretch> &expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-5) << i;
        EXPECT_NEAR(actual[i].l, expected[i].l, 1e-5) << i;
        EXPECT_NEAR(actual[i].width, expected[i].width, 1e-4) << i;
        EXPECT_NEAR(actual[i].e, expected[i].e, 1e-4) << i;
    }
}

} // namespace

TEST(SectionRecords, JederTypByteFuerByte) {
    const std::string sections = Quer(0, 0.0, 1.0, {30, 60, 1.7, 5}) +              // rectangle, slab
                                 Quer(1, 1.0, 1.0, {30, 60, 100, 15, 5, 0, 0, 2}) + // T, flange on top, two-sided
                                 Quer(1, 2.0, 1.0, {30, 60, 100, 15, 5, 1, 1, 0}) + // T, flange at the bottom, one side
                                 Quer(2, 3.0, 0.5, {40, 50, 10, 20, 15, 25, 3}) +   // side brackets
                                 Quer(3, 3.5, 0.5, {40, 10, 5, 20, 40, 30, 10, 5, 1}) + // I-section
                                 Quer(4, 4.0, -2000, {20, 20, 15, 15, 50, 4});          // trapezoid
    InputRun run(DocOf(InputOf(Fields({5.0}), sections)));
    ASSERT_EQ(run.Read(), 1);
    ASSERT_EQ(blk::EINGABE.NQUER, 6);
    EXPECT_EQ(FileRecord(1), HandRecord({20, 0.0, 1, 5, 30, 60, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0}, {1, 3}));
    EXPECT_EQ(FileRecord(2),
              HandRecord({20, 1.0, 2, 2, 100, 15, 30, 40, 5, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1.0}, {1, 3, 13}));
    EXPECT_EQ(FileRecord(3),
              HandRecord({20, 2.0, 2, 0, 30, 40, 100, 15, 5, 35, 0, 0, 2, 0, 0, 0, 0, 0, 0, 1.0}, {1, 3, 13}));
    EXPECT_EQ(FileRecord(4),
              HandRecord({20, 3.0, 5, 3, 40, 50, 65, 10, 20, 15, 25, 0, 0, 0, 0, 0, 0, 0, 0, 0.5}, {1, 3}));
    EXPECT_EQ(FileRecord(5),
              HandRecord({20, 3.5, 6, 1, 40, 10, 5, 20, 40, 30, 10, 5, 0, 0, 0, 0, 0, 0, 0, 0.5}, {1, 3}));
    EXPECT_EQ(FileRecord(6),
              HandRecord({20, 4.0, 7, 4, 20, 20, 15, 15, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -2000}, {1, 3}));
}

TEST(SectionRecords, LetzterAbschnittAmTraegerendeGekappt) {
    struct Case {
        double l;
        float expected;
    } cases[] = {{5.0005, 5.0005f}, {-2000, -2000.0f}};
    for (const auto &c : cases) {
        InputRun run(DocOf(InputOf(Fields({5.0}), Rectangle(30, 60, 0.0, c.l))));
        ASSERT_EQ(run.Read(), 1);
        EXPECT_FLOAT_EQ(ReadQuerRecord(1).R(20), c.expected) << c.l;
    }
    // Beyond the millimetre the section reaches past the beam's end: the input stops.
    InputRun run(DocOf(InputOf(Fields({5.0}), Rectangle(30, 60, 0.0, 5.5))));
    EXPECT_EQ(run.Read(), -1);
    EXPECT_EQ(run.Boxes(), std::vector<std::string>{"falsche Eingabe im Kapitel Querschnitte: Querschnitt 1: Ende x + "
                                                    "l 5.5 m liegt nicht auf dem Träger (höchstens 5 m)"});
}

TEST(SectionRecords, MitwirkendeBreiteFeldweise) {
    const std::string rigid = "art=\"1\" breite=\"30\" cz=\"-1\"";
    const std::string twoSpans = Field(0.0, rigid) + Field(6.0, rigid) + Field(6.0, rigid);
    struct Case {
        std::string name, fields, quer;
        int flangeSlot;
        std::vector<Stretch> expected;
    } cases[] = {
        // 20·(0.85·6) + 30 = 132 cm on each end span
        {"zweiseitig", twoSpans, Quer(1, 0, 12, {30, 60, 0, 15, 0, 0, 0}), 5, {{0, 6, 132, 0}, {6, 6, 132, 0}}},
        // 10·5.1 + 30 = 81 cm, eccentricity -(81 - 30)/2 = -25.5 cm
        {"einseitig", twoSpans, Quer(1, 0, 12, {30, 60, 0, 15, 0, 0, 1}), 5, {{0, 6, 81, -25.5}, {6, 6, 81, -25.5}}},
        {"unten", twoSpans, Quer(1, 0, -2000, {30, 60, 0, 15, 0, 1, 0}), 7, {{0, 6, 132, 0}, {6, 6, 132, 0}}},
        {"gegeben", twoSpans, Quer(1, 0, 12, {30, 60, 80, 15, 0, 0, 0}), 5, {{0, 12, 80, 0}}},
        // the stretch ends on support 2 and so touches span 2 with a length of 0
        {"endetAufAuflager",
         twoSpans,
         Quer(1, 0, 6, {30, 60, 0, 15, 0, 0, 0}) + Quer(0, 6, 6, {30, 60}),
         5,
         {{0, 6, 132, 0}, {6, 0, 132, 0}, {6, 6, 30, 0}}},
        // spans 6 m: a cantilever 1.5·6 = 9 -> 210, inside 0.7·6 = 4.2 -> 114, end span 0.85·6 = 5.1 -> 132
        {"kragarm",
         Field(0.0, "art=\"1\" cz=\"0\"") + Field(6.0, rigid) + Field(6.0, rigid) + Field(6.0, rigid),
         Quer(1, 0, 18, {30, 60, 0, 15, 0, 0, 0}),
         5,
         {{0, 6, 210, 0}, {6, 6, 114, 0}, {12, 6, 132, 0}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        InputRun run(DocOf(InputOf(c.fields, c.quer)));
        ASSERT_EQ(run.Read(), 1);
        ExpectStretches(Stretches(c.flangeSlot), c.expected);
        EXPECT_EQ(blk::SUSIMODELL.IQUERE, blk::EINGABE.NQUER + 1);
    }
}

TEST(SectionRecords, TeilungUeberFuenfzigSaetzeStoppt) {
    // 20 spans of 1 m; 49 rectangles of 1 cm one after the other and one T to the end to be split over all 20
    // spans -> 69 records, 72 pieces with the jumps between them: the stop names the count and the chapter.
    std::string fields = Field(0.0);
    for (int i = 0; i < 20; ++i)
        fields += Field(1.0);
    std::string quer;
    for (int i = 0; i < 49; ++i)
        quer += Quer(0, 0.01 * i, 0.01, {30, 60});
    quer += Quer(1, 0.49, -2000, {30, 60, 0, 15, 0, 0, 0});
    InputRun run(DocOf(InputOf(fields, quer)));
    EXPECT_EQ(run.Read(), -1);
    EXPECT_EQ(run.Boxes(),
              std::vector<std::string>{
                  "zuviele Querschnitte: Kapitel Querschnitte: Anzahl der Querschnittsabschnitte 72 ist nicht "
                  "vorgesehen (höchstens 50; je Querschnitt ein Abschnitt, je Feld eines Plattenbalkens mit "
                  "berechneter Plattenbreite einer, dazu einer je Querschnittssprung und je Voute zwischen zwei "
                  "Querschnitten)"});
}
