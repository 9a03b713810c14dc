// The shared data blocks: extents as declared, checked indices, blank texts, and the fresh start of every run.
#include "QuarnTestSupport.h"

#include "quarn/base/Blocks.h"
#include "quarn/run/MainRoutine.h"
#include "quarn/base/ReportWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

using namespace quarn;

// Extents of the tables other subsystems rely on.
static_assert(decltype(STEUERUNG::IPKT1)::Size() == 20 && decltype(STEUERUNG::XAUFL)::Size() == 21);
static_assert(decltype(STEUERUNG::PSI0)::Size() == 30);
// Comparing bytes as well as Size() shows the array holds its elements and nothing else: 20
// entries of 2 bytes are 40 bytes, with no room for a stored length.
static_assert(sizeof(STEUERUNG::IPKT1) == 20 * sizeof(int16_t));
static_assert(sizeof(SCHNITTWERTE::XPKT) == 20 * 50 * sizeof(float));
// The first extent is 21, not 20 as in XPKT: 20 spans in a row have 21 supports, as with XAUFL and
// AUFL.
static_assert(sizeof(SCHNITTWERTE::MLFE) == 21 * 42 * sizeof(float));
static_assert(sizeof(EXTREMWERTE::WLF) == 20 * 50 * 42 * sizeof(float));
// The missing sizeof factor means one byte per character: each of the 20 × 50 points holds a text
// of 10.
static_assert(sizeof(EXTREMWERTE::PKTART) == 20 * 50 * 10);
static_assert(sizeof(KOMBTAB::LF) == 42 * 1000 * sizeof(int32_t) && decltype(KOMBTAB::ANZ)::Size() == 1000);
static_assert(sizeof(EINWIRKUNG::LF) == 42 * 20 * sizeof(int32_t) && decltype(EINWIRKUNG::LFART)::Size() == 64);
static_assert(decltype(EINGABE::LAST)::Size() == 210 && decltype(EINGABE::AUFL)::Size() == 21);
static_assert(decltype(NACHWEISE::BEWE)::Size() == 20 && decltype(NACHWEISE::LOCH)::Size() == 50);
static_assert(sizeof(LASTFALL::TRAPEG) == 20 * 60 * sizeof(int32_t));
static_assert(sizeof(FELDLAST::TRAPLAST) == 20 * 60 * sizeof(TRAPLASTSATZ));
static_assert(decltype(SUSIAUSTAUSCH::SUSISTAB)::Size() == 20 && decltype(SUSIMODELL::LFKENN)::Size() == 100);
// Exactly 256 bytes, so the text is its characters alone, with neither a length nor a terminator
// beside them.
static_assert(sizeof(QUERMATE::UEBERGABEDATEI) == 256);
// The document's texts the report prints are held whole.
static_assert(std::is_same_v<decltype(STEUERUNG::FREETEXT), WholeText> &&
              std::is_same_v<decltype(LASTSATZ::TEXT), WholeText>);
static_assert(std::is_same_v<decltype(EINWIRKUNG::DESC.data)::value_type, WholeText>);

// Indices start at 1, so both 0 and extent + 1 must throw, while the last valid element must not.
// Each dimension is tested on its own.
TEST(Felder, IndexNullUndUeberDemEndeWerfen) {
    auto &st = blk::STEUERUNG;
    auto &sw = blk::SCHNITTWERTE;
    auto &ew = blk::EXTREMWERTE;
    EXPECT_THROW(st.IPKT1(0), std::out_of_range);
    EXPECT_THROW(st.IPKT1(21), std::out_of_range);
    EXPECT_NO_THROW(st.IPKT1(20));
    EXPECT_THROW(st.XAUFL(22), std::out_of_range);
    EXPECT_THROW(sw.XPKT(0, 1), std::out_of_range);
    // With the first index running fastest, (21, 1) would fall on the storage of (1, 2). A check
    // of the flat position against the total size would let it pass, so each index needs its own
    // bound.
    EXPECT_THROW(sw.XPKT(21, 1), std::out_of_range);
    EXPECT_THROW(sw.XPKT(1, 0), std::out_of_range);
    EXPECT_THROW(sw.XPKT(1, 51), std::out_of_range);
    EXPECT_NO_THROW(sw.XPKT(20, 50));
    EXPECT_THROW(ew.WLF(0, 1, 1), std::out_of_range);
    // The same holds for the middle index: 50 · 20 = 1000 is the flat position of WLF(1, 1, 2),
    // well inside the table.
    EXPECT_THROW(ew.WLF(1, 51, 1), std::out_of_range);
    EXPECT_THROW(ew.WLF(1, 1, 43), std::out_of_range);
    EXPECT_NO_THROW(ew.WLF(20, 50, 42));
    EXPECT_THROW(ew.PKTART(1, 1)(0), std::out_of_range);
    EXPECT_THROW(ew.PKTART(1, 1)(11), std::out_of_range);
    EXPECT_THROW(blk::KOMBTAB.ANZ(1001), std::out_of_range);
    // LAST(211) is evaluated before Q is reached, so the table of 210 loads raises here. The next
    // line takes a valid load and goes past the second index of Q instead.
    EXPECT_THROW(blk::EINGABE.LAST(211).Q(3, 1), std::out_of_range);
    EXPECT_THROW(blk::EINGABE.LAST(1).Q(1, 4), std::out_of_range);
    EXPECT_THROW(blk::SUSIAUSTAUSCH.SUSISTAB(21), std::out_of_range);
}

// Flat position, counted from 0, is (i − 1) + (j − 1) · 3 for this 3 × 2 array: (2, 1) gives 1 and
// (1, 2) gives 3. Code that walks or copies data directly depends on this order.
TEST(Felder, ErsterIndexLaeuftAmSchnellsten) {
    Array2<int, 3, 2> a;
    a(2, 1) = 21;
    a(1, 2) = 12;
    EXPECT_EQ(a.data[1], 21);
    EXPECT_EQ(a.data[3], 12);
    Array3<int, 2, 3, 4> b;
    b(2, 3, 4) = 7;
    // (2, 3, 4) gives 1 + 2 · 2 + 3 · 6 = 23, the last of the 24 elements.
    EXPECT_EQ(b.data.back(), 7);
}

// A FixedText has its full length at any time: a new one is blank, a shorter value is filled up
// with blanks, and a longer one is cut without an error.
TEST(Texte, BlankAufgefuelltUndAbgeschnitten) {
    FixedText<6> t;
    EXPECT_EQ(t.Str(), "      ");
    t = "ab";
    EXPECT_EQ(t.Str(), "ab    ");
    EXPECT_EQ(t.Trimmed(), "ab");
    t = "abcdefgh";
    EXPECT_EQ(t.Str(), "abcdef");
    // Characters are counted from 1 as well, so (6) is the last of the six that were kept.
    EXPECT_EQ(t(6), 'f');
    EXPECT_TRUE(FixedText<3>().IsBlank());
    EXPECT_EQ(blk::EXTREMWERTE.TMSLMIN(21).Str(), std::string(64, ' '));
}

// Most of the values go into the last element of a table, so a reset that stops short of the end
// leaves a difference that the comparisons below find.
TEST(Zuruecksetzen, VerschmutzteBloeckeWieFrischGeladen) {
    blk::STEUERUNG.PSI0(30) = 0.5f;
    blk::STEUERUNG.FREETEXT = "alt";
    blk::KESTMODUL.IHDOC = 7;
    blk::KESTFLAGS.KEINEAUSGABE = 1;
    blk::QUERMATE.IPERM(20, 50) = 3;
    blk::EINGABE.LAST(210).TEXT = "Last";
    blk::KOMBTAB.GA_O(42, 1000) = 1.35f;
    blk::EXTREMWERTE.WLF(20, 50, 42) = 0.01f;
    blk::SUSIAUSTAUSCH.SUSISTAB(20).ANF(3, 60) = 1.0f;
    blk::RTFSTATUS.IOPEN = 1;
    blk::RTFSTATUS.LOCFILE = "statik_o_Brix";
    ResetAllBlocks();
    // The reference block is a newly built one. It is made on the heap because these blocks are
    // large: WLF alone takes 20 · 50 · 42 · 4 = 168000 bytes.
    EXPECT_TRUE(blk::KESTMODUL == *std::make_unique<KESTMODUL>());
    EXPECT_TRUE(blk::KESTFLAGS == *std::make_unique<KESTFLAGS>());
    EXPECT_TRUE(blk::STEUERUNG == *std::make_unique<STEUERUNG>());
    EXPECT_TRUE(blk::QUERMATE == *std::make_unique<QUERMATE>());
    EXPECT_TRUE(blk::EINGABE == *std::make_unique<EINGABE>());
    EXPECT_TRUE(blk::KOMBTAB == *std::make_unique<KOMBTAB>());
    EXPECT_TRUE(blk::EXTREMWERTE == *std::make_unique<EXTREMWERTE>());
    EXPECT_TRUE(blk::SUSIAUSTAUSCH == *std::make_unique<SUSIAUSTAUSCH>());
    EXPECT_EQ(blk::STEUERUNG.PSI0(30), 0.0f);
    EXPECT_EQ(blk::RTFSTATUS.IOPEN, 0);
    // The localisation file is formed once per loaded module.
    EXPECT_EQ(blk::RTFSTATUS.LOCFILE.Trimmed(), "statik_o_Brix");
    // ResetAllBlocks keeps this text, so the test has to clear it by hand; otherwise the name
    // would stay set for the tests that follow in the same process.
    blk::RTFSTATUS.LOCFILE = "";
}

namespace {

// The blocks a run of the frame sets, as they stand after the run.
struct Snapshot {
    // The initialisers copy the global blocks at the moment a Snapshot is constructed, so a plain
    // declaration records the state at that point. Its place among the statements therefore
    // matters.
    std::unique_ptr<KESTMODUL> km = std::make_unique<KESTMODUL>(blk::KESTMODUL);
    std::unique_ptr<KESTFLAGS> kf = std::make_unique<KESTFLAGS>(blk::KESTFLAGS);
    std::unique_ptr<SYSTGEOM> sg = std::make_unique<SYSTGEOM>(blk::SYSTGEOM);
    std::unique_ptr<STEUERUNG> st = std::make_unique<STEUERUNG>(blk::STEUERUNG);
    std::unique_ptr<QUERMATE> qm = std::make_unique<QUERMATE>(blk::QUERMATE);
    std::unique_ptr<NACHWEISE> nw = std::make_unique<NACHWEISE>(blk::NACHWEISE);
    std::unique_ptr<EINWIRKUNG> ew = std::make_unique<EINWIRKUNG>(blk::EINWIRKUNG);
    std::unique_ptr<SCHNITTWERTE> sw = std::make_unique<SCHNITTWERTE>(blk::SCHNITTWERTE);
    std::unique_ptr<SUSIAUSTAUSCH> sa = std::make_unique<SUSIAUSTAUSCH>(blk::SUSIAUSTAUSCH);
    std::unique_ptr<RTFSTATUS> rs = std::make_unique<RTFSTATUS>(blk::RTFSTATUS);
    // The pointers are dereferenced to compare contents; two snapshots never share their copies,
    // so comparing the pointers themselves would always give false. A block added above must be
    // added here too.
    bool operator==(const Snapshot &o) const {
        return *km == *o.km && *kf == *o.kf && *sg == *o.sg && *st == *o.st && *qm == *o.qm && *nw == *o.nw &&
               *ew == *o.ew && *sw == *o.sw && *sa == *o.sa && *rs == *o.rs;
    }
};

} // namespace

// Document b is calculated alone, then again after document a, and both runs must leave the same
// blocks. Anything of a that survives the start of the next run shows as a difference.
TEST(Zuruecksetzen, DokumentBNachAWieBAllein) {
    quarntest::Workspace ws;
    quarntest::Document b(quarntest::Position(), "b.xml");
    QuarnCalc(b.Handle(), 1);
    const Snapshot alone;

    // The file name is longer than that of b, so characters left behind in DATEI_F would show up
    // in the check for "b" below.
    quarntest::Document a(quarntest::Position("", "", "<result/>"), "a_laengerer_name.xml");
    QuarnCalc(a.Handle(), 4);
    blk::STEUERUNG.PSI0(12) = 0.4f; // left over by a run that went further
    QuarnCalc(b.Handle(), 1);
    const Snapshot after;
    EXPECT_TRUE(after == alone);
    EXPECT_EQ(blk::KESTMODUL.DATEI_F.Trimmed(), "b");
    EXPECT_EQ(blk::STEUERUNG.PSI0(12), 0.0f);
}
