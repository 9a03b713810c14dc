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
