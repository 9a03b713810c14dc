// The flat table of the governing-combination answers: every key field counts, the first answer stays, texts are
// held once, and the table answers as an ordered map does through growth and emptying.
#include "brix/model/PunktErgebnisTabelle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <tuple>

// A namespace of its own: the test programs compile their sources in batches.
namespace punkt_ergebnis_tabelle_test {

namespace {

using Schluessel = PunktErgebnisTabelle::Schluessel;

auto tupel(const Schluessel &k) {
    return std::tuple(k.mode, k.selector, k.iStab, k.iX, k.iErg, k.aux1, k.aux2, k.iStufe, k.typ);
}

TEST(PunktErgebnisTabelle, JedesFeldDesSchluesselsZaehlt) {
    PunktErgebnisTabelle t;
    const uint32_t stab = t.Text("Stab");
    const Schluessel basis{1, 0, 3, 25000, 11, 1, 1, 0, stab};
    // One field changed per row, also to negative values and to the other letter case of the type.
    const Schluessel faelle[] = {
        basis,
        {2, 0, 3, 25000, 11, 1, 1, 0, stab},
        {1, -4, 3, 25000, 11, 1, 1, 0, stab},
        {1, 0, 4, 25000, 11, 1, 1, 0, stab},
        {1, 0, 3, -25000, 11, 1, 1, 0, stab},
        {1, 0, 3, 25001, 11, 1, 1, 0, stab},
        {1, 0, 3, 25000, 12, 1, 1, 0, stab},
        {1, 0, 3, 25000, 11, 2, 1, 0, stab},
        {1, 0, 3, 25000, 11, 1, 2, 0, stab},
        {1, 0, 3, 25000, 11, 1, 1, -1, stab},
        {1, 0, 3, 25000, 11, 1, 1, 0, t.Text("STAB")},
        {1, 0, 3, 25000, 11, 1, 1, 0, t.Text("KNOT")},
    };
    int nr = 0;
    for (const Schluessel &k : faelle) {
        ++nr;
        t.Merke(k, -10.0 * nr, nr, std::string(42, '0') + std::to_string(nr));
    }
    ASSERT_EQ(t.size(), std::size(faelle));
    nr = 0;
    for (const Schluessel &k : faelle) {
        ++nr;
        const PunktErgebnisTabelle::Eintrag *e = t.Finde(k);
        ASSERT_NE(e, nullptr) << nr;
        EXPECT_EQ(e->wert, -10.0 * nr) << nr;
        EXPECT_EQ(e->iKomb, nr) << nr;
        EXPECT_EQ(t.Text(e->state), std::string(42, '0') + std::to_string(nr)) << nr;
    }
    EXPECT_EQ(t.Finde({1, 0, 3, 25000, 11, 1, 1, 1, stab}), nullptr);
}

TEST(PunktErgebnisTabelle, DieErsteAntwortBleibt) {
    PunktErgebnisTabelle t;
    const Schluessel k{1, 0, 1, 0, 11, 1, 1, 0, t.Text("Stab")};
    t.Merke(k, 82.88, 5, "0110");
    t.Merke(k, -131.25, 7, "1111");
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t.Finde(k)->wert, 82.88);
    EXPECT_EQ(t.Finde(k)->iKomb, 5);
    EXPECT_EQ(t.Text(t.Finde(k)->state), "0110");
}

TEST(PunktErgebnisTabelle, TexteEinmalGehalten) {
    PunktErgebnisTabelle t;
    const uint32_t a = t.Text("0101");
    EXPECT_EQ(t.Text(std::string("0101")), a);
    EXPECT_NE(t.Text("0100"), a);
    EXPECT_NE(t.Text("Stab"), t.Text("STAB"));
    const uint32_t leer = t.Text("");
    EXPECT_EQ(t.Text(leer), "");
    // Texts added later leave the earlier ones where they are.
    for (int i = 0; i < 1000; ++i)
        t.Text(std::to_string(i));
    EXPECT_EQ(t.Text(a), "0101");
    EXPECT_EQ(t.Text(std::string_view("0101")), a);
}

// Keys drawn from small ranges, so that many repeat and neighbours crowd the slots, and mostly at the point of the
// key before; every answer is compared with an ordered map that keeps the first answer per key.
TEST(PunktErgebnisTabelle, WieEineGeordneteTabelleBeimWachsenUndLeeren) {
    // A few selectors per point, or one per combination (a point then keeps thousands of answers).
    for (const auto &[reserviert, selektorVon] : {std::pair{size_t{0}, -2}, std::pair{size_t{40}, -2},
                                                  std::pair{size_t{4096}, -2}, std::pair{size_t{0}, -400}}) {
        PunktErgebnisTabelle t;
        t.reserve(reserviert);
        std::map<decltype(tupel(Schluessel{})), std::tuple<double, int, std::string>> soll;
        std::mt19937 zufall(17);
        const auto zahl = [&](int von, int bis) { return std::uniform_int_distribution<int>(von, bis)(zufall); };
        for (int runde = 0; runde < 2; ++runde) {
            const uint32_t typen[] = {t.Text("Stab"), t.Text("STAB")};
            Schluessel vorher{1, 0, 0, 0, 11, 1, 1, 0, typen[0]};
            for (int i = 0; i < 30000; ++i) {
                Schluessel k{
                    zahl(1, 3), zahl(selektorVon, 1), zahl(0, 9),       zahl(0, 54000) / 1000 * 1000, zahl(11, 12), 1,
                    zahl(1, 2), zahl(-1, 1),          typen[zahl(0, 1)]};
                // Mostly the point of the last key again, as the searches ask: another mode, selector or component.
                if (zahl(0, 9) < 7)
                    k = {k.mode,      k.selector,  vorher.iStab,  vorher.iX, k.iErg,
                         vorher.aux1, vorher.aux2, vorher.iStufe, vorher.typ};
                vorher = k;
                const auto it = soll.find(tupel(k));
                const PunktErgebnisTabelle::Eintrag *e = t.Finde(k);
                if (it == soll.end()) {
                    ASSERT_EQ(e, nullptr) << i;
                    const std::string state = std::to_string(zahl(0, 99));
                    const double wert = zahl(-500, 500) * 0.25;
                    const int komb = zahl(0, 1499);
                    t.Merke(k, wert, komb, state);
                    soll.emplace(tupel(k), std::tuple(wert, komb, state));
                } else {
                    ASSERT_NE(e, nullptr) << i;
                    EXPECT_EQ(e->wert, std::get<0>(it->second));
                    EXPECT_EQ(e->iKomb, std::get<1>(it->second));
                    EXPECT_EQ(t.Text(e->state), std::get<2>(it->second));
                    t.Merke(k, 1e9, -1, "anders");
                }
                ASSERT_EQ(t.size(), soll.size());
            }
            EXPECT_GT(soll.size(), 10000u) << "the keys must outgrow every reservation";
            t.clear();
            soll.clear();
            EXPECT_EQ(t.size(), 0u);
            EXPECT_EQ(t.Finde({1, 0, 1, 0, 11, 1, 1, 0, t.Text("Stab")}), nullptr);
        }
    }
}

} // namespace

} // namespace punkt_ergebnis_tabelle_test
