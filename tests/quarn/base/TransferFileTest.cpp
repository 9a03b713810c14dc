// The transfer file of the design points: record numbers, header bytes, one record per point in ascending
// abscissa with the look-ups at the shifted abscissa, whole-record access and its limits.
#include "QuarnTestSupport.h"

#include "quarn/base/Blocks.h"
#include "quarn/base/FileUnits.h"
#include "quarn/base/Messages.h"
#include "quarn/base/RunFolder.h"
#include "quarn/base/TransferFile.h"
#include "quarn/base/WorkFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

using namespace quarn;
using quarntest::Workspace;

namespace {

// One span of the beam: its length and its points by own index (abscissa from the span start).
struct Span {
    float length;
    std::vector<float> points;
};

class TransferFile : public ::testing::Test {
protected:
    TransferFile() {
        ResetAllBlocks();
        blk::QUERMATE.UEBERGABEDATEI = "pos.kxc";
        blk::STEUERUNG.IUNG1 = kTransferFileUnit;
    }
    ~TransferFile() override {
        CloseAllUnits();
        EndRunTempFolder(false);
    }

    // The beam's spans in the blocks, points sorted by abscissa into IPERM as the sorting would.
    void Beam(const std::vector<Span> &spans) {
        auto &st = blk::STEUERUNG;
        auto &sw = blk::SCHNITTWERTE;
        st.NFELD = static_cast<int>(spans.size());
        st.XAUFL(1) = 0.0f;
        for (int i = 1; i <= st.NFELD; ++i) {
            const Span &s = spans[static_cast<size_t>(i - 1)];
            st.IAUFL_L(i) = i;
            st.IAUFL_R(i) = i + 1;
            st.XAUFL(i + 1) = st.XAUFL(i) + s.length;
            sw.NPKT(i) = static_cast<int16_t>(s.points.size());
            std::vector<int> order;
            for (int k = 1; k <= static_cast<int>(s.points.size()); ++k) {
                sw.XPKT(i, k) = s.points[static_cast<size_t>(k - 1)];
                sw.QMAXP(i, k) = 100.0f * i + k;
                sw.QMINP(i, k) = -(100.0f * i + k);
                blk::EXTREMWERTE.PKTART(i, k) = "P" + std::to_string(k) + "xxxxxxxxxxxx";
                order.push_back(k);
            }
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return sw.XPKT(i, a) < sw.XPKT(i, b); });
            for (size_t j = 0; j < order.size(); ++j)
                blk::QUERMATE.IPERM(i, static_cast<int>(j) + 1) = order[j];
        }
    }

    // Writes the file with look-ups that record where they were asked.
    void Write(int qtyp = 2, int slab = 2) {
        WriteTransferFile(
            [=](int i, int k, int &typ, Array1<float, 9> &qdim, float &h, float &a, int &slabFlag, float &hz) {
                typ = qtyp;
                for (int m = 1; m <= 9; ++m)
                    qdim(m) = 10.0f * m;
                h = 60.0f + i;
                a = 1800.0f + k;
                slabFlag = slab;
                hz = 30.0f;
            },
            [this](float x, float &d2, float &d1, float &as2, float &as1, int &ranges, float &z1, float &z2,
                   int &angleIndex, float &angle) {
                lookedUp.push_back(x);
                d2 = 4.0f;
                d1 = 5.0f;
                as2 = 2.26f;
                as1 = 3.39f;
                ranges = 1;
                z1 = z2 = 0.0f;
                angleIndex = 0;
                angle = 0.0f;
            });
    }

    std::vector<uint8_t> FileBytes() const {
        const std::string s = quarntest::ReadFile("pos.kxc");
        return std::vector<uint8_t>(s.begin(), s.end());
    }

    Workspace ws;
    std::vector<float> lookedUp;
};

} // namespace

TEST_F(TransferFile, EinFeldPunkteNachAbszisse) {
    Beam({{4.0f, {2.0f, 0.0f, 4.0f}}});
    Write();
    EXPECT_EQ(blk::STEUERUNG.IPKT1(1), 5);
    EXPECT_EQ(blk::STEUERUNG.IPKT2(1), 8);
    const float xs[3] = {0.0f, 2.0f, 4.0f};
    const int own[3] = {2, 1, 3};
    for (int j = 1; j <= 3; ++j) {
        const DesignPointRecord r = ReadTransferRecord(4 + j);
        EXPECT_EQ(r.feld, 1);
        EXPECT_EQ(r.stelle, j);
        EXPECT_EQ(r.x, xs[j - 1]);
        EXPECT_EQ(std::string(r.kenn, 10), "P" + std::to_string(own[j - 1]) + "xxxxxxxx");
        EXPECT_EQ(r.vMax, 100.0f + own[j - 1]);
        EXPECT_EQ(r.vMin, -(100.0f + own[j - 1]));
    }
    EXPECT_EQ(std::filesystem::file_size("pos.kxc"), 7u * 176u);
}

TEST_F(TransferFile, KopfsaetzeVonHandGeschrieben) {
    // Supports at 0, 5.5 and 9.75 m; 4 and 6 points.
    Beam({{5.5f, {0.0f, 1.0f, 2.0f, 5.5f}}, {4.25f, {0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 4.25f}}});
    Write();
    EXPECT_EQ(blk::STEUERUNG.IPKT1(1), 5);
    EXPECT_EQ(blk::STEUERUNG.IPKT1(2), 9);
    EXPECT_EQ(blk::STEUERUNG.IPKT2(1), 15);
    EXPECT_EQ(blk::STEUERUNG.IPKT2(2), 15);
    const std::vector<uint8_t> bytes = FileBytes();
    ASSERT_EQ(bytes.size(), 14u * 176u);
    const std::vector<uint8_t> record1(bytes.begin(), bytes.begin() + 10);
    EXPECT_EQ(record1, (std::vector<uint8_t>{0x02, 0x00, 0x05, 0x00, 0x04, 0x00, 0x09, 0x00, 0x06, 0x00}));
    float lengths[3];
    std::memcpy(lengths, bytes.data() + 176, sizeof lengths);
    EXPECT_EQ(lengths[0], 9.75f);
    EXPECT_EQ(lengths[1], 5.5f);
    EXPECT_EQ(lengths[2], 4.25f);
    // Records 3 and 4 hold a zero; nothing else of the headers is written.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 352, bytes.begin() + 704), std::vector<uint8_t>(352, 0));
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 10, bytes.begin() + 176), std::vector<uint8_t>(166, 0));
}

TEST_F(TransferFile, NachschlagenAnVerschobenerAbszisse) {
    // Span 2 starts at 5.40 m; own index 1 at its start, own index NPKT at its end, in reverse abscissa order
    // among the own indices 2 and 3: the shift goes by own index.
    Beam({{5.4f, {0.0f, 5.4f}}, {4.2f, {0.0f, 3.0f, 1.0f, 4.2f}}, {2.0f, {1.0f}}});
    Write();
    ASSERT_EQ(lookedUp.size(), 7u);
    EXPECT_NEAR(lookedUp[0], 0.001f, 1e-5);
    EXPECT_NEAR(lookedUp[1], 5.399f, 1e-5);
    EXPECT_NEAR(lookedUp[2], 5.401f, 1e-5); // own index 1 of span 2
    EXPECT_NEAR(lookedUp[3], 6.4f, 1e-5);   // own index 3 (1.0 m), not shifted
    EXPECT_NEAR(lookedUp[4], 8.4f, 1e-5);   // own index 2 (3.0 m), not shifted
    EXPECT_NEAR(lookedUp[5], 9.599f, 1e-5); // own index 4 = NPKT
    EXPECT_NEAR(lookedUp[6], 10.6f, 1e-5);  // a single point: both shifts
    EXPECT_EQ(ReadTransferRecord(blk::STEUERUNG.IPKT1(2)).x, 0.0f);
    EXPECT_EQ(ReadTransferRecord(blk::STEUERUNG.IPKT1(2) + 3).x, 4.2f);
    EXPECT_EQ(ReadTransferRecord(blk::STEUERUNG.IPKT1(3)).x, 1.0f);
}

TEST_F(TransferFile, QuerschnittUndBewehrung) {
    Beam({{4.0f, {0.0f}}});
    Write(1, 2);
    DesignPointRecord r = ReadTransferRecord(5);
    EXPECT_EQ(r.querArt, 1);
    EXPECT_EQ(r.querWerte[4], 2.0f); // the slab flag replaces the fifth dimension
    EXPECT_EQ(r.querWerte[3], 40.0f);
    EXPECT_EQ(r.h, 61.0f);
    EXPECT_EQ(r.ac, 1801.0f);
    EXPECT_EQ(r.hz, 30.0f);
    EXPECT_EQ(r.d2, 4.0f);
    EXPECT_EQ(r.d1, 5.0f);
    EXPECT_EQ(r.asMontOben, 2.26f);
    EXPECT_EQ(r.asMontUnten, 3.39f);
    EXPECT_EQ(r.asOben, 0.0f);
    EXPECT_EQ(r.asDuktOben, 0.0f);

    CloseAllUnits();
    Write(2, 2);
    r = ReadTransferRecord(5);
    EXPECT_EQ(r.querArt, 2);
    EXPECT_EQ(r.querWerte[4], 50.0f);
}

TEST_F(TransferFile, SatzBytesUndUnbenutzteBytes) {
    Beam({{4.0f, {1.5f}}});
    // A record with every byte set stands where the point's record will go.
    ASSERT_TRUE(OpenUnit(kTransferFileUnit, "pos.kxc", UnitAccess::Direct, kTransferRecordBytes));
    DesignPointRecord full;
    std::memset(static_cast<void *>(&full), 0xFF, sizeof full);
    WriteTransferRecord(5, full);
    CloseUnit(kTransferFileUnit, false);
    Write();
    const std::vector<uint8_t> bytes = FileBytes();
    const uint8_t *rec = bytes.data() + 4 * 176;
    EXPECT_EQ(std::vector<uint8_t>(rec + 4, rec + 8), (std::vector<uint8_t>{0x00, 0x00, 0xC0, 0x3F})); // 1.5f
    EXPECT_EQ(rec[0], 1);
    EXPECT_EQ(rec[84], 2); // querArt 2
    EXPECT_EQ(rec[85], 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(rec + 8), 10), "P1xxxxxxxx");
    for (const int unused : {18, 19, 20, 36, 60, 68, 70, 71, 86, 87, 136, 156, 175})
        EXPECT_EQ(rec[unused], 0) << unused;
}

TEST_F(TransferFile, JedesFeldHinUndZurueck) {
    ASSERT_TRUE(OpenUnit(kTransferFileUnit, "pos.kxc", UnitAccess::Direct, kTransferRecordBytes));
    DesignPointRecord r;
    uint8_t *raw = reinterpret_cast<uint8_t *>(&r);
    for (size_t b = 0; b < sizeof r; ++b)
        raw[b] = static_cast<uint8_t>(b + 1);
    WriteTransferRecord(9, r);
    EXPECT_EQ(ReadTransferRecord(9), r);
    EXPECT_EQ(std::filesystem::file_size("pos.kxc"), 9u * 176u);
    r.querArt = 3;
    WriteTransferRecord(9, r);
    const std::string s = quarntest::ReadFile("pos.kxc");
    EXPECT_EQ(static_cast<uint8_t>(s[8 * 176 + 84]), 3);
    EXPECT_EQ(static_cast<uint8_t>(s[8 * 176 + 85]), 0);
}

TEST_F(TransferFile, ZwanzigFelderMitJeFuenfzigPunkten) {
    std::vector<Span> spans(20, Span{5.0f, {}});
    for (Span &s : spans)
        for (int k = 0; k < 50; ++k)
            s.points.push_back(0.1f * static_cast<float>(k));
    Beam(spans);
    Write();
    EXPECT_EQ(std::filesystem::file_size("pos.kxc"), 1004u * 176u);
    const DesignPointRecord last = ReadTransferRecord(1004);
    EXPECT_EQ(last.feld, 20);
    EXPECT_EQ(last.stelle, 50);
    EXPECT_THROW(ReadTransferRecord(1005), std::runtime_error);
}

TEST_F(TransferFile, MehrAlsZwanzigFelderSindEinInternerFehler) {
    blk::STEUERUNG.NFELD = 21;
    EXPECT_THROW(Write(), std::out_of_range);
}

TEST_F(TransferFile, NichtZuOeffnenStopptDenLauf) {
    std::filesystem::create_directory("pos.kxc"); // a folder in its place: the file cannot be opened
    Beam({{4.0f, {0.0f}}});
    blk::STEUERUNG.IUNG5 = 5;
    ASSERT_TRUE(OpenUnit(5, "NG5.TMP", UnitAccess::Direct, 16));
    EXPECT_THROW(Write(), QuarnStop);
    ASSERT_EQ(Workspace::Boxes().size(), 1u);
    EXPECT_EQ(Workspace::Boxes()[0].text, "Fehler beim öffnen der Übergabedatei");
    EXPECT_FALSE(UnitIsOpen(5));
    EXPECT_TRUE(lookedUp.empty());
}

TEST_F(TransferFile, EntwicklerBehaeltDieDateiSonstIstSieWeg) {
    Beam({{5.5f, {0.0f, 1.0f, 2.0f, 5.5f}}, {4.25f, {0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 4.25f}}});
    Write();
    CLOSEDAT();
    EXPECT_FALSE(std::filesystem::exists("pos.kxc"));

    Workspace::Developer(true);
    Write();
    CLOSEDAT();
    const std::vector<uint8_t> bytes = FileBytes();
    ASSERT_EQ(bytes.size(), 14u * 176u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 10),
              (std::vector<uint8_t>{0x02, 0x00, 0x05, 0x00, 0x04, 0x00, 0x09, 0x00, 0x06, 0x00}));
    // Record 2: 9.75, 5.5, 4.25 as IEEE single.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 176, bytes.begin() + 188),
              (std::vector<uint8_t>{0x00, 0x00, 0x1C, 0x41, 0x00, 0x00, 0xB0, 0x40, 0x00, 0x00, 0x88, 0x40}));
    // The first point of span 2 (record 9): span 2, rank 1, x = 0.
    const uint8_t *rec9 = bytes.data() + 8 * 176;
    EXPECT_EQ(std::vector<uint8_t>(rec9, rec9 + 8), (std::vector<uint8_t>{0x02, 0x00, 0x01, 0x00, 0, 0, 0, 0}));
}

TEST_F(TransferFile, AlteDateiWirdWiederverwendet) {
    {
        std::ofstream old("pos.kxc", std::ios::binary);
        old << std::string(10 * 176, 'a');
    }
    Beam({{4.0f, {0.0f, 4.0f}}});
    Write();
    const std::string s = quarntest::ReadFile("pos.kxc");
    ASSERT_EQ(s.size(), 10u * 176u);
    EXPECT_EQ(s.substr(6 * 176), std::string(4 * 176, 'a')); // records 7 to 10 keep their bytes
}
