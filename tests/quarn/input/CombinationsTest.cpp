// Load combinations against a hand table: entries (load case, psi, upper, lower) with the default factors
// gamma_G 1.35 / 1.0, gamma_Q 1.5 / 0 and category 1 with psi0 0.7, psi1 0.5, psi2 0.3.
#include "quarn/base/Blocks.h"
#include "quarn/base/Messages.h"
#include "quarn/base/WorkFiles.h"
#include "quarn/input/Combinations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quarn;

namespace {

struct Entry {
    int lf;
    float psi, upper, lower;
};
struct Comb {
    int kind;
    std::vector<Entry> entries;
};

class Combinations : public ::testing::Test {
protected:
    Combinations() {
        ResetAllBlocks();
        INIT_WERTE();
    }
    ~Combinations() override { ResetAllBlocks(); }

    // Action e of that letter with one load case lf.
    static void Action(int e, const char *letter, int lf, int group = 0, const char *desc = "") {
        auto &ew = blk::EINWIRKUNG;
        ew.ART(e) = letter;
        ew.KATEGORIE(e) = 1;
        ew.ANZLF(e) = 1;
        ew.LF(1, e) = lf;
        ew.LFEINW(lf) = e;
        ew.ALTGRUPPE(e) = group;
        ew.DESC(e) = desc;
    }

    static std::vector<Comb> Table() {
        std::vector<Comb> all;
        const auto &kt = blk::KOMBTAB;
        for (int n = 1; n <= blk::EINWIRKUNG.NKOMB; ++n) {
            Comb c{kt.ART(n), {}};
            for (int j = 1; j <= kt.ANZ(n); ++j)
                c.entries.push_back({kt.LF(j, n), kt.KSI(j, n), kt.GA_O(j, n), kt.GA_U(j, n)});
            all.push_back(c);
        }
        return all;
    }

    static void Expect(const std::vector<Comb> &actual, const std::vector<Comb> &expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t n = 0; n < actual.size(); ++n) {
            EXPECT_EQ(actual[n].kind, expected[n].kind) << "combination " << n + 1;
            ASSERT_EQ(actual[n].entries.size(), expected[n].entries.size()) << "combination " << n + 1;
            for (size_t j = 0; j < actual[n].entries.size(); ++j) {
                const Entry &a = actual[n].entries[j], &e = expected[n].entries[j];
                EXPECT_EQ(a.lf, e.lf) << n + 1 << "/" << j + 1;
                EXPECT_FLOAT_EQ(a.psi, e.psi) << n + 1 << "/" << j + 1;
                EXPECT_FLOAT_EQ(a.upper, e.upper) << n + 1 << "/" << j + 1;
                EXPECT_FLOAT_EQ(a.lower, e.lower) << n + 1 << "/" << j + 1;
            }
        }
    }
};

const Entry G1u{1, 1.0f, 1.35f, 1.0f}, G2u{2, 1.0f, 1.35f, 1.0f};
const Entry G1s{1, 1.0f, 1.0f, 1.0f}, G2s{2, 1.0f, 1.0f, 1.0f};

} // namespace

TEST_F(Combinations, ZweiStaendigeZweiVeraenderliche) {
    Action(1, "G", 1);
    Action(2, "G", 2);
    Action(3, "Q", 3);
    Action(4, "Q", 4);
    ERMITTLELASTKOMBINATIONEN();
    const std::vector<Comb> expected = {
        {1, {G1u, G2u, {3, 1.0f, 1.5f, 0.0f}, {4, 0.7f, 1.5f, 0.0f}}},
        {1, {G1u, G2u, {4, 1.0f, 1.5f, 0.0f}, {3, 0.7f, 1.5f, 0.0f}}},
        {1, {G1u, G2u}},
        {3, {G1s, G2s, {3, 1.0f, 1.0f, 0.0f}, {4, 0.7f, 1.0f, 0.0f}}},
        {3, {G1s, G2s, {4, 1.0f, 1.0f, 0.0f}, {3, 0.7f, 1.0f, 0.0f}}},
        {3, {G1s, G2s}},
        {4, {G1s, G2s, {3, 0.5f, 1.0f, 0.0f}, {4, 0.3f, 1.0f, 0.0f}}},
        {4, {G1s, G2s, {4, 0.5f, 1.0f, 0.0f}, {3, 0.3f, 1.0f, 0.0f}}},
        {4, {G1s, G2s}},
        {5, {G1s, G2s, {3, 0.3f, 1.0f, 0.0f}, {4, 0.3f, 1.0f, 0.0f}}},
        {5, {G1s, G2s}},
    };
    Expect(Table(), expected);
    EXPECT_EQ(blk::KOMBREGEL.LISTEG(2), 2);
    EXPECT_EQ(blk::KOMBREGEL.LISTEQ(2), 4);
    EXPECT_EQ(blk::KOMBREGEL.LISTEQ(3), 0);

    // The deflection range: quasi-permanent for 0 and for any other value than 1, rare for 1.
    for (const auto &[lastkomb, first, last] : {std::tuple{0, 10, 11}, std::tuple{1, 4, 6}, std::tuple{2, 10, 11}}) {
        blk::NACHWEISE.LASTKOMB = lastkomb;
        ERMITTLELASTKOMBINATIONEN();
        EXPECT_EQ(blk::LASTFALL.KDURCHB1, first) << lastkomb;
        EXPECT_EQ(blk::LASTFALL.KDURCHB2, last) << lastkomb;
    }
}

TEST_F(Combinations, AlternativeSchliessenSichAus) {
    Action(1, "G", 1);
    Action(3, "Q", 3, 1);
    Action(4, "Q", 4, 1);
    ERMITTLELASTKOMBINATIONEN();
    const auto table = Table();
    // Kinds 1, 3, 4: per choice of the group member the leading member and the permanent alone, 3 · 2 · 2 = 12;
    // kind 5 two per choice: 4. 16 in all.
    EXPECT_EQ(table.size(), 16u);
    for (const auto &c : table) {
        bool three = false, four = false;
        for (const auto &e : c.entries) {
            three = three || e.lf == 3;
            four = four || e.lf == 4;
        }
        EXPECT_FALSE(three && four);
    }
    EXPECT_EQ(blk::KOMBREGEL.GRUPPE(1, 1), 1);
    EXPECT_EQ(blk::KOMBREGEL.GRUPPE(2, 1), 2);
    EXPECT_FALSE(ISTEINWVALID(1, 3, 4));
    EXPECT_TRUE(ISTEINWVALID(1, 3, 3));
    EXPECT_TRUE(ISTEINWVALID(1, 3, 1));
    EXPECT_TRUE(ISTEINWVALID(2, 3, 4)); // no group 2
    EXPECT_EQ(INDEXVONGRUPPE(2), 0);
}

TEST_F(Combinations, AussergewoehnlicheEinwirkung) {
    Action(1, "G", 1);
    Action(3, "Q", 3);
    Action(4, "Q", 4);
    Action(15, "A", 5);
    for (const int norm : {0, 1, 2, 3}) {
        blk::LASTSTEU.NORMVAR = norm;
        ERMITTLELASTKOMBINATIONEN();
        const auto table = Table();
        ASSERT_EQ(table.size(), 14u);
        for (int n = 3; n < 6; ++n)
            for (const auto &e : table[static_cast<size_t>(n)].entries)
                EXPECT_FLOAT_EQ(e.lower, e.lf == 5 || e.lf == 1 ? 1.0f : 0.0f) << "code " << norm << ", " << e.lf;
    }
    blk::LASTSTEU.NORMVAR = 0;
    ERMITTLELASTKOMBINATIONEN();
    const auto table = Table();
    // A variable action counts only where it is unfavourable: lower factor 0, as in the persistent combinations;
    // the accidental action itself always.
    const std::vector<Comb> accidental = {
        {2, {G1s, {3, 0.5f, 1.0f, 0.0f}, {4, 0.3f, 1.0f, 0.0f}, {5, 1.0f, 1.0f, 1.0f}}},
        {2, {G1s, {4, 0.5f, 1.0f, 0.0f}, {3, 0.3f, 1.0f, 0.0f}, {5, 1.0f, 1.0f, 1.0f}}},
        {2, {G1s, {5, 1.0f, 1.0f, 1.0f}}},
    };
    Expect({table.begin() + 3, table.begin() + 6}, accidental);
    // Kind 1 leaves the accidental action out.
    for (int n = 0; n < 3; ++n)
        for (const auto &e : table[static_cast<size_t>(n)].entries)
            EXPECT_NE(e.lf, 5);
}

TEST_F(Combinations, AussergewoehnlicheInGruppeMitVeraenderlicher) {
    Action(1, "G", 1);
    Action(3, "Q", 3, 1);
    Action(4, "Q", 4);
    Action(15, "A", 5, 1);
    ERMITTLELASTKOMBINATIONEN();
    int accidental = 0;
    for (const auto &c : Table()) {
        if (c.kind != 2)
            continue;
        ++accidental;
        ASSERT_FALSE(c.entries.empty());
        EXPECT_EQ(c.entries.back().lf, 5);
        for (const auto &e : c.entries) {
            EXPECT_NE(e.lf, 3); // the alternative of the accidental action is taken out
            if (e.lf == 4) {
                EXPECT_TRUE(e.psi == 0.5f || e.psi == 0.3f); // its own factor kept
            }
        }
    }
    EXPECT_GT(accidental, 0);
}

TEST_F(Combinations, FaktorenNachBeschreibungUndNorm) {
    Action(3, "Q", 3, 0, "Q1: Radlast Gabelstapler");
    Action(4, "Q", 4, 0, "Q2: Radpr. und Radlast");
    Action(5, "Q", 5);
    float psi = 0, upper = 0, lower = 0;
    for (const int kind : {1, 3, 4, 5}) {
        KSI_GAMMA(kind, 3, false, psi, upper, lower);
        EXPECT_FLOAT_EQ(upper, 1.35f) << kind;
        KSI_GAMMA(kind, 4, true, psi, upper, lower);
        EXPECT_FLOAT_EQ(upper, 1.1f) << kind;
    }
    Action(1, "G", 1, 0, "G: Radlast");
    KSI_GAMMA(1, 1, false, psi, upper, lower);
    EXPECT_FLOAT_EQ(upper, 1.35f);
    blk::LASTSTEU.NORMVAR = 3;
    KSI_GAMMA(1, 5, false, psi, upper, lower);
    EXPECT_FLOAT_EQ(psi, 0.7f);
    EXPECT_FLOAT_EQ(upper, 1.0f);
    KSI_GAMMA(1, 5, true, psi, upper, lower);
    EXPECT_FLOAT_EQ(upper, 1.5f);
}

TEST_F(Combinations, TausendundersteStoppt) {
    // 19 variable actions, two groups of 6 and 7 without a group: 36 choices of 7 + 2 leading and the permanent
    // alone: 360 combinations per kind; kind 4 passes 1000.
    Action(1, "G", 1);
    for (int e = 2; e <= 20; ++e)
        Action(e, "Q", e, e <= 7 ? 1 : (e <= 13 ? 2 : 0));
    EXPECT_THROW(ERMITTLELASTKOMBINATIONEN(), QuarnStop);
    EXPECT_EQ(blk::KOMBTAB.ART(1000), 4);
    EXPECT_GT(blk::KOMBTAB.ANZ(1000), 0); // the 1000th got its entries; the stop came before the 1001st
}
