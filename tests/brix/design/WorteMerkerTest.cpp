// The table that keeps design results per action: a key is found only bit for bit, across growth and emptying.
#include "brix/design/WorteMerker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Wert {
    int nummer = 0;
    std::string text;
};

// A key of N words that differs from the base by one flipped bit and a running number in its last word.
template <size_t N> std::array<uint64_t, N> Schluessel(size_t wort, int bit, uint64_t nummer) {
    std::array<uint64_t, N> k{};
    for (size_t i = 0; i < N; ++i) {
        const double v = 1.0 + 0.1 * static_cast<double>(i); // the words of doubles, as the design keys them
        std::memcpy(&k[i], &v, sizeof v);
    }
    k[wort % N] ^= uint64_t{1} << bit;
    k[N - 1] += nummer << 40;
    return k;
}

template <size_t N> void JederSchluesselBitGenau() {
    WorteMerker<N, Wert> merker;
    using K = std::array<uint64_t, N>;
    std::vector<K> gelegt;
    // Every word, every bit: 64 N keys of a single bit's difference.
    for (size_t w = 0; w < N; ++w)
        for (int b = 0; b < 64; ++b)
            gelegt.push_back(Schluessel<N>(w, b, 0));
    for (size_t i = 0; i < gelegt.size(); ++i) {
        const uint64_t h = WorteMerker<N, Wert>::Hash(gelegt[i]);
        ASSERT_EQ(merker.Finde(gelegt[i], h), nullptr) << i;
        merker.Lege(gelegt[i], h, Wert{static_cast<int>(i), "W" + std::to_string(i)});
    }
    EXPECT_EQ(merker.size(), gelegt.size());
    for (size_t i = 0; i < gelegt.size(); ++i) {
        const Wert *w = merker.Finde(gelegt[i], WorteMerker<N, Wert>::Hash(gelegt[i]));
        ASSERT_NE(w, nullptr) << i;
        EXPECT_EQ(w->nummer, static_cast<int>(i));
        EXPECT_EQ(w->text, "W" + std::to_string(i));
    }
    // Keys never laid down: another running number, or two bits flipped.
    for (size_t w = 0; w < N; ++w) {
        const K anders = Schluessel<N>(w, 3, 1);
        EXPECT_EQ(merker.Finde(anders, WorteMerker<N, Wert>::Hash(anders)), nullptr);
        K zwei = Schluessel<N>(w, 5, 0);
        zwei[(w + 1) % N] ^= 1;
        EXPECT_EQ(merker.Finde(zwei, WorteMerker<N, Wert>::Hash(zwei)), nullptr);
    }
    // Emptied: nothing is found, and what comes next is found again.
    merker.clear();
    EXPECT_EQ(merker.size(), 0u);
    for (const K &k : gelegt)
        ASSERT_EQ(merker.Finde(k, WorteMerker<N, Wert>::Hash(k)), nullptr);
    merker.Lege(gelegt[7], WorteMerker<N, Wert>::Hash(gelegt[7]), Wert{70, "neu"});
    const Wert *w = merker.Finde(gelegt[7], WorteMerker<N, Wert>::Hash(gelegt[7]));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->nummer, 70);
    EXPECT_EQ(merker.Finde(gelegt[8], WorteMerker<N, Wert>::Hash(gelegt[8])), nullptr);
}

} // namespace

// The two key lengths of the design object (free polygon 9 words, shear 20), and lengths with a remainder for the
// four lanes of the hash.
TEST(WorteMerker, JederSchluesselBitGenau) {
    JederSchluesselBitGenau<9>();
    JederSchluesselBitGenau<20>();
    JederSchluesselBitGenau<1>();
    JederSchluesselBitGenau<6>();
}

// Keys that differ in one bit spread over the slots: no run of occupied slots grows long.
TEST(WorteMerker, HashStreutEinzelneBits) {
    std::vector<int> treffer(4096, 0);
    for (size_t w = 0; w < 20; ++w)
        for (int b = 0; b < 64; ++b)
            ++treffer[WorteMerker<20, int>::Hash(Schluessel<20>(w, b, 0)) & 4095];
    int hoechstens = 0;
    for (const int t : treffer)
        hoechstens = std::max(hoechstens, t);
    EXPECT_LE(hoechstens, 6); // 1280 keys in 4096 slots
}

// Each call site's last entry answers only its own key, bit for bit, stays valid while the table grows and is
// forgotten when the table is emptied.
TEST(WorteMerker, JedeStelleKenntNurIhrenLetztenSchluessel) {
    using Merker = WorteMerker<20, Wert, 3>;
    Merker merker;
    const auto k = [](size_t wort, int bit, uint64_t nummer) { return Schluessel<20>(wort, bit, nummer); };
    const auto lege = [&](size_t stelle, const Merker::Schluessel &key, int nummer) {
        merker.Lege(stelle, key, Merker::Hash(key), Wert{nummer, "W" + std::to_string(nummer)});
    };
    EXPECT_EQ(merker.FindeWieZuletzt(0, k(0, 0, 0)), nullptr); // nothing yet

    lege(0, k(0, 0, 0), 1);
    lege(1, k(3, 7, 0), 2);
    ASSERT_NE(merker.FindeWieZuletzt(0, k(0, 0, 0)), nullptr);
    EXPECT_EQ(merker.FindeWieZuletzt(0, k(0, 0, 0))->nummer, 1);
    EXPECT_EQ(merker.FindeWieZuletzt(1, k(3, 7, 0))->nummer, 2);
    EXPECT_EQ(merker.FindeWieZuletzt(1, k(0, 0, 0)), nullptr); // another site's key
    EXPECT_EQ(merker.FindeWieZuletzt(2, k(0, 0, 0)), nullptr); // a site that had none
    // A key one bit away, in any word, is another key.
    for (size_t w = 0; w < 20; ++w)
        for (const int b : {0, 31, 63}) {
            Merker::Schluessel nah = k(0, 0, 0);
            nah[w] ^= uint64_t{1} << b;
            EXPECT_EQ(merker.FindeWieZuletzt(0, nah), nullptr) << w << " " << b;
        }

    // A key found through the hash becomes the site's last; a key not found changes nothing.
    const Merker::Schluessel erster = k(0, 0, 0);
    ASSERT_NE(merker.Finde(2, erster, Merker::Hash(erster)), nullptr);
    EXPECT_EQ(merker.FindeWieZuletzt(2, erster)->nummer, 1);
    const Merker::Schluessel fremd = k(5, 5, 5);
    EXPECT_EQ(merker.Finde(2, fremd, Merker::Hash(fremd)), nullptr);
    EXPECT_EQ(merker.FindeWieZuletzt(2, erster)->nummer, 1);

    // Growth moves the slots, not the entries: site 0 still finds its value after a thousand more.
    for (int i = 0; i < 1000; ++i)
        lege(1, k(static_cast<size_t>(i) % 20, i % 64, static_cast<uint64_t>(i) + 10), 100 + i);
    EXPECT_EQ(merker.FindeWieZuletzt(0, erster)->nummer, 1);
    EXPECT_EQ(merker.FindeWieZuletzt(0, erster)->text, "W1");
    EXPECT_EQ(merker.FindeWieZuletzt(1, k(999 % 20, 999 % 64, 1009))->nummer, 1099);

    // Emptied: no site answers, not even once the entry's place holds a new key, nor its own key laid elsewhere.
    merker.clear();
    for (size_t stelle = 0; stelle < 3; ++stelle)
        EXPECT_EQ(merker.FindeWieZuletzt(stelle, erster), nullptr);
    lege(1, erster, 7);
    EXPECT_EQ(merker.FindeWieZuletzt(0, erster), nullptr);
    EXPECT_EQ(merker.FindeWieZuletzt(1, erster)->nummer, 7);
}
