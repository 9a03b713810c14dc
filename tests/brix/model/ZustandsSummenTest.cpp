// The sums of many states of one combination at one point: each state's sum bit for bit the sum of its state text
// added entry by entry, whatever states came before it.
#include "brix/model/ZustandsSummen.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using Werte = std::vector<std::array<double, 12>>; // by load case

// The state text of the choice w: entry i writes '0' (favourable) or '1' at its load case, in entry order.
std::string Text(const Kombination &k, const ZustandsSummen::Wahl &w) {
    std::string s(80, '0');
    for (int i = 1; i <= k.Anz; ++i) {
        const int p = k.Anz - i;
        const bool guenstig = ((w[p < 64 ? 1 : 0] >> (p % 64)) & 1) != 0;
        s[static_cast<size_t>(k.Lf[static_cast<size_t>(i)])] = guenstig ? '0' : '1';
    }
    return s;
}

// The sum of one state text, entry by entry: '1' the unfavourable factor, '0' the favourable one, the creep factor on
// the first six components.
std::array<double, 12> Einzeln(const Kombination &k, const Werte &werte, const std::vector<double> &kdef,
                               const std::string &text) {
    std::array<double, 12> s{};
    for (int i = 1; i <= k.Anz; ++i) {
        const size_t e = static_cast<size_t>(i);
        const size_t lf = static_cast<size_t>(k.Lf[e]);
        const double faktor = k.ksi[e] * (text[lf] == '1' ? k.ga_o[e] : k.ga_u[e]);
        for (size_t c = 0; c < 12; ++c)
            s[c] += (c < 6 ? werte[lf][c] * kdef[e] : werte[lf][c]) * faktor;
    }
    return s;
}

// Load-case values of every kind a sum meets: ordinary, ±0, denormal and NaN.
double Wert(std::mt19937_64 &r) {
    static const double kBesondere[] = {0.0,       -0.0,     4.9e-324,
                                        -1.2e-310, 3.0e-308, std::numeric_limits<double>::quiet_NaN()};
    const unsigned wahl = static_cast<unsigned>(r() % 16);
    if (wahl < 6)
        return kBesondere[wahl];
    return std::uniform_real_distribution<double>(-800.0, 800.0)(r);
}

// A combination of n entries over load cases 1 … 79; with mehrfach some load cases are named by several entries.
Kombination Zufallskombination(std::mt19937_64 &r, int n, bool mehrfach) {
    Kombination k;
    k.Art = 1;
    k.Anz = n;
    std::vector<int> lf(79);
    for (int i = 0; i < 79; ++i)
        lf[static_cast<size_t>(i)] = i + 1;
    std::shuffle(lf.begin(), lf.end(), r);
    static const double kKsi[] = {1.0, 0.7, 0.0, -0.5, 1e-12};
    static const double kUnten[] = {0.0, 1.0, 0.9, -0.3};
    for (int i = 1; i <= n; ++i) {
        const size_t e = static_cast<size_t>(i);
        k.Lf[e] = mehrfach && i > 1 && r() % 3 == 0 ? k.Lf[1 + r() % (e - 1)] : lf[e - 1];
        k.ksi[e] = r() % 2 ? kKsi[r() % 5] : std::uniform_real_distribution<double>(0.1, 1.0)(r);
        k.ga_o[e] = std::uniform_real_distribution<double>(1.0, 1.6)(r);
        k.ga_u[e] = r() % 2 ? kUnten[r() % 4] : std::uniform_real_distribution<double>(0.0, 1.0)(r);
    }
    return k;
}

ZustandsSummen::Wahl Zufallswahl(std::mt19937_64 &r, int n) {
    ZustandsSummen::Wahl w{r(), r()};
    // Only bits 0 … n - 1 stand for entries.
    w[1] = n >= 64 ? w[1] : w[1] & ((uint64_t{1} << n) - 1);
    w[0] = n > 64 ? w[0] & ((uint64_t{1} << (n - 64)) - 1) : 0;
    return w;
}

} // namespace

// Entry counts 1 … 79 with and without shared load cases, every window of components, and states in ascending
// order (as a list gives them), in any order, repeated, and differing only in the first or the last entry.
TEST(ZustandsSummen, JederZustandWieSeineEinzelneSumme) {
    std::mt19937_64 r(20261214);
    const std::pair<size_t, size_t> fenster[] = {{0, 12}, {6, 4}, {7, 4}, {8, 4}, {0, 4},
                                                 {3, 4},  {4, 8}, {2, 8}, {0, 8}};
    size_t geprueft = 0;
    size_t nan = 0;
    for (const int n : {1, 2, 3, 5, 8, 17, 40, 63, 64, 65, 78, 79}) {
        for (const bool mehrfach : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "n " << n << " mehrfach " << mehrfach);
            const Kombination k = Zufallskombination(r, n, mehrfach);
            Werte werte(80);
            for (auto &w : werte)
                for (double &v : w)
                    v = Wert(r);
            std::vector<double> kdef(80);
            for (double &f : kdef)
                f = r() % 2 ? 1.0 : 0.6;
            const std::vector<unsigned char> da(80, 1);
            std::vector<ZustandsSummen::Wahl> folge;
            for (int z = 0; z < 40; ++z)
                folge.push_back(Zufallswahl(r, n));
            std::sort(folge.begin(), folge.end());
            for (int z = 0; z < 40; ++z)
                folge.push_back(folge[r() % folge.size()]);
            // Neighbours in the first and in the last entry.
            ZustandsSummen::Wahl w = Zufallswahl(r, n);
            folge.push_back(w);
            w[n > 64 ? 0 : 1] ^= uint64_t{1} << ((n - 1) % 64);
            folge.push_back(w);
            w[1] ^= 1;
            folge.push_back(w);
            folge.push_back(w);
            for (const auto &[c0, breite] : fenster) {
                ZustandsSummen s;
                ASSERT_TRUE(s.Vorbereiten(k, werte.data()->data(), da.data(), da.size(), kdef.data(), c0, breite));
                for (size_t z = 0; z < folge.size(); ++z) {
                    const std::array<double, 12> soll = Einzeln(k, werte, kdef, Text(k, folge[z]));
                    double ist[12];
                    s.Summiere(folge[z], ist);
                    for (size_t a = 0; a < breite; ++a) {
                        EXPECT_EQ(std::memcmp(&ist[a], &soll[c0 + a], sizeof ist[a]), 0)
                            << "state " << z << " component " << c0 + a << ": " << ist[a] << " " << soll[c0 + a];
                        nan += std::isnan(ist[a]) ? 1 : 0;
                    }
                    ++geprueft;
                }
            }
        }
    }
    EXPECT_EQ(geprueft, 12u * 2u * 9u * 84u);
    // NaN reaches some sums, not all.
    EXPECT_GT(nan, 0u);
    EXPECT_LT(nan, geprueft * 4);
}

// By hand: two entries over load cases 3 and 5, values 10 and -4 in My (component 1), factors 1.35 / 1.0 and
// 1.5 / 0. State "unfavourable, favourable": 10·1.35 + (-4)·0 = 13.5; then "favourable, unfavourable":
// 10·1.0 + (-4)·1.5 = 4; then "both unfavourable": 13.5 - 6 = 7.5, the first entry's part taken over.
TEST(ZustandsSummen, HandwerteZweierEintraege) {
    Kombination k;
    k.Anz = 2;
    k.Lf[1] = 3;
    k.Lf[2] = 5;
    k.ksi[1] = k.ksi[2] = 1.0;
    k.ga_o[1] = 1.35;
    k.ga_u[1] = 1.0;
    k.ga_o[2] = 1.5;
    k.ga_u[2] = 0.0;
    Werte werte(6);
    werte[3][1] = 10.0;
    werte[5][1] = -4.0;
    const std::vector<unsigned char> da(6, 1);
    const std::vector<double> kdef(80, 1.0);
    ZustandsSummen s;
    ASSERT_TRUE(s.Vorbereiten(k, werte.data()->data(), da.data(), da.size(), kdef.data(), 0, 12));
    double out[12];
    // Bit 1 is entry 1, bit 0 entry 2: set is favourable.
    s.Summiere({0, 0b01}, out);
    EXPECT_EQ(out[1], 13.5);
    s.Summiere({0, 0b10}, out);
    EXPECT_EQ(out[1], 4.0);
    s.Summiere({0, 0b00}, out);
    EXPECT_EQ(out[1], 7.5);
    EXPECT_EQ(out[0], 0.0);
    EXPECT_FALSE(std::signbit(out[0]));
    // Bounds of My: 10 + (-6) = 4 and 13.5 + 0 = 13.5.
    double unten[12], oben[12];
    ASSERT_TRUE(s.Schranken(unten, oben));
    EXPECT_EQ(unten[1], 4.0);
    EXPECT_EQ(oben[1], 13.5);
    EXPECT_EQ(unten[0], 0.0);
    EXPECT_EQ(oben[0], 0.0);
    // Entry 1 fixed favourable: 10 + (-6) and 10 + 0; entry 2 fixed unfavourable: 10 - 6 and 13.5 - 6; an entry
    // fixed both ways counts as favourable.
    const std::array<std::pair<ZustandsSummen::Wahl, ZustandsSummen::Wahl>, 3> fest = {
        {{{0, 0b10}, {0, 0}}, {{0, 0}, {0, 0b01}}, {{0, 0b10}, {0, 0b10}}}};
    const std::array<std::pair<double, double>, 3> soll = {{{4.0, 10.0}, {4.0, 7.5}, {4.0, 10.0}}};
    for (size_t f = 0; f < fest.size(); ++f) {
        ASSERT_TRUE(s.Schranken(unten, oben, fest[f].first, fest[f].second));
        EXPECT_EQ(unten[1], soll[f].first) << f;
        EXPECT_EQ(oben[1], soll[f].second) << f;
    }
}

// What the patterns take as 0, lane by lane: entries whose two products differ by at most a milliardth of the lane's
// largest difference, counted with their whole difference; a lane of small values alone keeps them.
TEST(ZustandsSummen, VernachlaessigtNurWinzigeEintraege) {
    Kombination k;
    k.Anz = 3;
    k.Lf[1] = 3;
    k.Lf[2] = 5;
    k.Lf[3] = 4;
    k.ksi[1] = k.ksi[2] = k.ksi[3] = 1.0;
    k.ga_o[1] = 1.35;
    k.ga_u[1] = 1.0;
    k.ga_o[2] = k.ga_o[3] = 1.5;
    k.ga_u[2] = k.ga_u[3] = 0.0;
    Werte werte(6);
    // Lane 1: differences 3.5, -6 and 1.5e-12 (noise beside 6); lane 2: 1.5e-12 alone; lane 3: 6e-9 beside 6, past
    // twice the milliardth (1.2e-8 is the bound).
    werte[3][1] = 10.0;
    werte[5][1] = -4.0;
    werte[4][1] = 1e-12;
    werte[4][2] = 1e-12;
    werte[5][3] = 4.0;
    werte[4][3] = 1e-8;
    const std::vector<unsigned char> da(6, 1);
    const std::vector<double> kdef(80, 1.0);
    ZustandsSummen s;
    ASSERT_TRUE(s.Vorbereiten(k, werte.data()->data(), da.data(), da.size(), kdef.data(), 0, 12));
    double null[12];
    s.Vernachlaessigt(null);
    EXPECT_DOUBLE_EQ(null[1], 1.5e-12);
    EXPECT_EQ(null[2], 0.0);
    EXPECT_EQ(null[3], 0.0);
    EXPECT_EQ(null[0], 0.0);
    // Lanes from 2 on only (the forces of a window that starts among the deformations).
    s.Vernachlaessigt(null, 2);
    EXPECT_EQ(null[1], 0.0);
    EXPECT_EQ(null[2], 0.0);
    EXPECT_EQ(null[3], 0.0);
    // A lane with a product past the largest double allows nothing.
    werte[3][5] = 1.5e308;
    werte[4][5] = 1.0;
    ASSERT_TRUE(s.Vorbereiten(k, werte.data()->data(), da.data(), da.size(), kdef.data(), 0, 12));
    s.Vernachlaessigt(null);
    EXPECT_EQ(null[5], 0.0);
    EXPECT_DOUBLE_EQ(null[1], 1.5e-12);
    // The window of lanes 0 … 3 as the list prepares it for the components read.
    ASSERT_TRUE(s.Vorbereiten(k, werte.data()->data(), da.data(), da.size(), kdef.data(), 0, 4));
    s.Vernachlaessigt(null);
    EXPECT_DOUBLE_EQ(null[1], 1.5e-12);
}

// Every state of combinations of up to 12 entries (all of them summed) lies within the bounds, lane by lane, and in
// each direction above the least value of the states at least d entries from the one with every entry favourable;
// with each load case once, some state reaches each bound. A value NaN gives no bounds.
TEST(ZustandsSummen, SchrankenUmfassenJedenZustand) {
    std::mt19937_64 r(20261215);
    const std::pair<size_t, size_t> fenster[] = {{0, 12}, {8, 4}, {4, 8}};
    size_t geprueft = 0;
    for (const int n : {1, 2, 5, 9, 12})
        for (const bool mehrfach : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "n " << n << " mehrfach " << mehrfach);
            const Kombination k = Zufallskombination(r, n, mehrfach);
            Werte werte(80);
            for (auto &w : werte)
                for (double &v : w) {
                    v = Wert(r);
                    v = std::isnan(v) || r() % 5 == 0 ? 0.0 : v;
                }
            const std::vector<double> kdef(80, 1.0);
            const std::vector<unsigned char> da(80, 1);
            for (const auto &[c0, breite] : fenster) {
                ZustandsSummen s;
                ASSERT_TRUE(s.Vorbereiten(k, werte.data()->data(), da.data(), da.size(), kdef.data(), c0, breite));
                double unten[12], oben[12];
                ASSERT_TRUE(s.Schranken(unten, oben));
                const size_t a = breite - 2, b = breite - 1;
                s.Ebene(a, b);
                const double schlupf = 1e-11 * s.Betraege(a, b) + 1e-290;
                std::vector<double> ny, nz;
                for (int j = 0; j < 12; ++j) {
                    ny.push_back(std::cos(j * M_PI / 6 + 0.1 * (j % 3)));
                    nz.push_back(std::sin(j * M_PI / 6 + 0.1 * (j % 3)));
                }
                ny[0] = 1.0;
                nz[0] = 0.0;
                std::vector<double> kleinste(ny.size());
                s.Kleinste(a, b, ny.data(), nz.data(), ny.size(), kleinste.data());
                // Four directions at once (the walk by magnitudes asks so) give the same values to the bit.
                for (size_t j0 = 0; j0 + 4 <= ny.size(); j0 += 4) {
                    double vier[4];
                    s.Kleinste(a, b, ny.data() + j0, nz.data() + j0, 4, vier);
                    EXPECT_EQ(std::memcmp(vier, kleinste.data() + j0, sizeof vier), 0) << "directions from " << j0;
                }
                std::array<bool, 12> untenErreicht{}, obenErreicht{};
                // Per direction and distance 0 … 3 the least value met.
                std::vector<std::array<double, 4>> erreicht(ny.size());
                for (auto &e : erreicht)
                    e.fill(std::numeric_limits<double>::infinity());
                for (uint64_t z = 0; z < (uint64_t{1} << n); ++z) {
                    const ZustandsSummen::Wahl w{0, z};
                    const double *summe = s.Summe(w);
                    for (size_t l = 0; l < breite; ++l) {
                        EXPECT_LE(unten[l], summe[l]);
                        EXPECT_GE(oben[l], summe[l]);
                        untenErreicht[l] = untenErreicht[l] || unten[l] == summe[l];
                        obenErreicht[l] = obenErreicht[l] || oben[l] == summe[l];
                    }
                    const int abstand = s.Abstand(w);
                    for (size_t j = 0; j < ny.size(); ++j) {
                        const double v = ny[j] * summe[a] + nz[j] * summe[b];
                        for (int d = 0; d <= std::min(abstand, 3); ++d) {
                            EXPECT_GE(v, kleinste[j] + s.Mehr(a, b, ny[j], nz[j], d) - schlupf)
                                << "state " << z << " direction " << j << " distance " << d;
                            double &e = erreicht[j][static_cast<size_t>(d)];
                            e = std::min(e, v);
                        }
                    }
                    ++geprueft;
                }
                if (mehrfach)
                    continue;
                for (size_t l = 0; l < breite; ++l) {
                    EXPECT_TRUE(untenErreicht[l]) << l;
                    EXPECT_TRUE(obenErreicht[l]) << l;
                }
                for (size_t j = 0; j < ny.size(); ++j)
                    for (int d = 0; d <= 3; ++d) {
                        const double e = erreicht[j][static_cast<size_t>(d)];
                        if (e < std::numeric_limits<double>::infinity()) {
                            EXPECT_LE(e, kleinste[j] + s.Mehr(a, b, ny[j], nz[j], d) + schlupf) << j << " " << d;
                        }
                    }
            }
            // One value NaN: no bounds.
            werte[static_cast<size_t>(k.Lf[static_cast<size_t>(n)])][11] = std::numeric_limits<double>::quiet_NaN();
            ZustandsSummen s;
            ASSERT_TRUE(s.Vorbereiten(k, werte.data()->data(), da.data(), da.size(), kdef.data(), 0, 12));
            double unten[12], oben[12];
            EXPECT_FALSE(s.Schranken(unten, oben));
        }
    EXPECT_EQ(geprueft, 3u * 2u * (2u + 4u + 32u + 512u + 4096u));
}

// A load case the point does not keep, one outside its values, one below 0, and more entries than a state text
// holds: no sums.
TEST(ZustandsSummen, OhneGemerktenLastfallKeineSummen) {
    Kombination k;
    k.Anz = 3;
    k.Lf[1] = 1;
    k.Lf[2] = 2;
    k.Lf[3] = 4;
    Werte werte(5);
    const std::vector<double> kdef(80, 1.0);
    std::vector<unsigned char> da(5, 1);
    ZustandsSummen s;
    EXPECT_TRUE(s.Vorbereiten(k, werte.data()->data(), da.data(), da.size(), kdef.data(), 0, 12));
    da[4] = 0;
    EXPECT_FALSE(s.Vorbereiten(k, werte.data()->data(), da.data(), da.size(), kdef.data(), 0, 12));
    da[4] = 1;
    EXPECT_FALSE(s.Vorbereiten(k, werte.data()->data(), da.data(), 4, kdef.data(), 0, 12));
    k.Lf[2] = -1;
    EXPECT_FALSE(s.Vorbereiten(k, werte.data()->data(), da.data(), da.size(), kdef.data(), 0, 12));
    k.Lf[2] = 2;
    EXPECT_FALSE(s.Vorbereiten(k, werte.data()->data(), da.data(), da.size(), kdef.data(), 9, 4));
    EXPECT_FALSE(s.Vorbereiten(k, werte.data()->data(), da.data(), da.size(), kdef.data(), 5, 8));
    EXPECT_FALSE(s.Vorbereiten(k, werte.data()->data(), da.data(), da.size(), kdef.data(), 0, 6));
    k.Anz = 80;
    EXPECT_FALSE(s.Vorbereiten(k, werte.data()->data(), da.data(), da.size(), kdef.data(), 0, 12));
}

// The creep factor on the first six components, for every entry or for one only (the first or the last): each of the
// eight states of three entries as its own sum, ±0, a denormal and NaN included. By hand: entry 3 holds 8 in N with
// creep factor 0.5 and factor 1.35, so the state with every entry unfavourable carries 8 · 0.5 · 1.35 = 5.4 from it
// and -3 · 1.35 = -4.05 from entry 1: 1.35 in N.
TEST(ZustandsSummen, KriechfaktorJedesEintrags) {
    Kombination k;
    k.Anz = 3;
    const int lf[] = {2, 7, 4};
    for (int i = 1; i <= 3; ++i) {
        const size_t e = static_cast<size_t>(i);
        k.Lf[e] = lf[e - 1];
        k.ksi[e] = 1.0;
        k.ga_o[e] = 1.35;
        k.ga_u[e] = 1.0;
    }
    Werte werte(8);
    const double besondere[] = {-0.0, 4.9e-324, std::numeric_limits<double>::quiet_NaN(), 0.0};
    for (size_t c = 0; c < 12; ++c) {
        werte[2][c] = 1.5 * static_cast<double>(c) - 3.0;
        werte[7][c] = besondere[c % 4];
        werte[4][c] = c == 0 ? 8.0 : 0.25 * static_cast<double>(c);
    }
    const std::vector<unsigned char> da(8, 1);
    const std::vector<std::vector<double>> kdefs = {
        std::vector<double>(80, 1.0), {1.0, 1.0, 1.0, 0.5}, {1.0, 0.5, 1.0, 1.0}, {1.0, 0.5, 0.7, 0.5}};
    // The last round gives no creep factors (nullptr): every one 1.
    for (size_t f = 0; f <= kdefs.size(); ++f) {
        const std::vector<double> &kdef = kdefs[f < kdefs.size() ? f : 0];
        for (const auto &[c0, breite] : {std::pair<size_t, size_t>{0, 12}, {3, 4}, {6, 4}}) {
            SCOPED_TRACE(::testing::Message() << "kdef " << f << " c0 " << c0);
            ZustandsSummen s;
            ASSERT_TRUE(s.Vorbereiten(k, werte.data()->data(), da.data(), da.size(),
                                      f < kdefs.size() ? kdef.data() : nullptr, c0, breite));
            for (uint64_t z = 0; z < 8; ++z) {
                const ZustandsSummen::Wahl w{0, z};
                const std::array<double, 12> soll = Einzeln(k, werte, kdef, Text(k, w));
                double ist[12];
                s.Summiere(w, ist);
                for (size_t a = 0; a < breite; ++a)
                    EXPECT_EQ(std::memcmp(&ist[a], &soll[c0 + a], sizeof ist[a]), 0)
                        << "state " << z << " component " << c0 + a << ": " << ist[a] << " " << soll[c0 + a];
                if (z == 0 && c0 == 0 && f == 1) {
                    // -3 · 1.35 - 0 · 1.35 + 8 · 0.5 · 1.35 = 1.35
                    EXPECT_NEAR(ist[0], 1.35, 1e-12);
                }
            }
        }
    }
}
