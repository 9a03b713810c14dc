// The state list above the exact bound: per combination the factor patterns that can govern what the consumer
// reads (single extremes and the vertices of the zonotope the generators span), and their keeping from one design
// pass for the next.
#include "brix/model/C1ZadiX.h"
#include "brix/model/ZustandsSummen.h"

#include "platform/ResultCaches.h"
#include "statics/C1Exception.h"
#include "statics/NumericHelpers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <immintrin.h>
#include <limits>
#include <numbers>
#include <optional>
#include <unordered_map>
#include <utility>

namespace {

// Entry i of a state text's sum: its load case lf and factor; -1 when the point does not keep the load case, 0 when
// the entry takes no part ('1' unfavourable, '0' favourable, any other character none; an index outside the text
// ends the run).
[[gnu::always_inline]] inline int eintrag(const Kombination &k, int i, const std::vector<unsigned char> &da,
                                          const std::string &modus, int &lf, double &faktor) {
    lf = k.Lf[static_cast<size_t>(i)];
    if (!(lf >= 0 && static_cast<size_t>(lf) < da.size() && da[static_cast<size_t>(lf)]))
        return -1;
    const char s = modus.at(static_cast<size_t>(lf));
    if (s != '1' && s != '0')
        return 0;
    faktor = k.TextFaktor(i, s);
    return 1;
}

// Four neighbouring components c0 … c0 + 3 (forces, past the first six: no creep factor) of a state text's sums
// side by side, each lane worked as the scalar sum works it (no fused multiply-add).
typedef double Vier __attribute__((vector_size(32)));
__attribute__((target("avx"))) bool fensterSummen(const Kombination &k, int n, const double *werte,
                                                  const std::vector<unsigned char> &da, const std::string &modus,
                                                  size_t c0, double summe[4]) {
    Vier teil = {};
    for (int i = 1; i <= n; ++i) {
        int lf = 0;
        double faktor = 0.0;
        const int r = eintrag(k, i, da, modus, lf, faktor);
        if (r < 0)
            return false;
        if (r == 0)
            continue;
        Vier a;
        std::memcpy(&a, werte + 12 * static_cast<size_t>(lf) + c0, sizeof a);
        teil += a * faktor;
    }
    std::memcpy(summe, &teil, sizeof teil);
    return true;
}

// Values and factor differences past this could overflow in a product: their combinations keep their own patterns.
constexpr double kGross = 1e150;

bool istGebrauch(int art) {
    return art == 3 || art == 4 || art == 5;
}

using Vec3 = std::array<double, 3>;

Vec3 kreuz(const Vec3 &a, const Vec3 &b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double skalar(const Vec3 &a, const Vec3 &b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

double betrag(const Vec3 &a) {
    return std::sqrt(skalar(a, a));
}

// Directions w, one inside each region of the arrangement of the planes w·u = 0 (u unit vectors, no two parallel):
// every vertex of the zonotope spanned by the u is the maximiser of one such w. The lists w and grenzen (work) keep
// their memory from call to call.
void regionen(const std::vector<Vec3> &u, std::vector<Vec3> &w, std::vector<std::array<double, 3>> &grenzen) {
    constexpr double kNull = 1e-9;
    w.clear();
    const size_t m = u.size();
    if (m == 0) {
        w.push_back(Vec3{1.0, 0.0, 0.0});
        return;
    }
    if (m == 1) {
        w.push_back(u[0]);
        w.push_back(Vec3{-u[0][0], -u[0][1], -u[0][2]});
        return;
    }
    // Each plane of generators once: a pair whose two generators lie in the plane of an earlier pair spans it
    // again and gives the same regions.
    std::vector<char> eben(m * m, 0);
    std::vector<size_t> inEbene;
    for (size_t a = 0; a < m; ++a) {
        for (size_t b = a + 1; b < m; ++b) {
            if (eben[a * m + b])
                continue;
            Vec3 d = kreuz(u[a], u[b]);
            const double ld = betrag(d);
            if (ld <= kNull)
                continue;
            for (double &c : d)
                c /= ld;
            // The generators in the plane of a and b (perpendicular to d), with an orthonormal frame of the plane.
            const Vec3 e1 = u[a];
            const Vec3 e2 = kreuz(d, e1);
            grenzen.clear();
            inEbene.clear();
            for (size_t k = 0; k < m; ++k) {
                if (std::fabs(skalar(d, u[k])) > kNull)
                    continue;
                inEbene.push_back(k);
                // Boundaries of the 2-D regions: the directions perpendicular to u_k in the plane, as unit
                // vectors of the plane's frame, each after a key that grows with its angle (only their order is
                // needed, not the angles).
                const double x = skalar(u[k], e1), y = skalar(u[k], e2);
                const double l = std::sqrt(x * x + y * y);
                for (const double s : {1.0, -1.0}) {
                    const double gx = -s * y / l, gy = s * x / l;
                    const double r = gx / (std::fabs(gx) + std::fabs(gy));
                    grenzen.push_back({gy >= 0.0 ? 1.0 - r : 3.0 + r, gx, gy});
                }
            }
            // A plane that holds every generator is the only one: every other pair lies in it.
            const bool alle = inEbene.size() == m;
            if (!alle)
                for (const size_t i : inEbene)
                    for (const size_t j : inEbene)
                        eben[i * m + j] = 1;
            std::sort(grenzen.begin(), grenzen.end(), [](const auto &p, const auto &q) { return p[0] < q[0]; });
            const double eps = 1e-4;
            for (size_t i = 0; i < grenzen.size(); ++i) {
                const double *von = grenzen[i].data() + 1;
                const double *bis = grenzen[i + 1 < grenzen.size() ? i + 1 : 0].data() + 1;
                // Boundaries that all but coincide bound no region. Each boundary has its opposite among them, so
                // two neighbours lie less than a half turn apart: the middle of a region is the direction of the
                // sum of its two boundaries.
                if (von[0] * bis[1] - von[1] * bis[0] <= 1e-12 && von[0] * bis[0] + von[1] * bis[1] > 0.0)
                    continue;
                const double sx = von[0] + bis[0], sy = von[1] + bis[1];
                const double ls = std::sqrt(sx * sx + sy * sy);
                if (!(ls > 0.0))
                    continue;
                const double c = sx / ls, sn = sy / ls;
                const Vec3 t = {c * e1[0] + sn * e2[0], c * e1[1] + sn * e2[1], c * e1[2] + sn * e2[2]};
                for (double s : {1.0, -1.0})
                    w.push_back({s * d[0] + eps * t[0], s * d[1] + eps * t[1], s * d[2] + eps * t[2]});
            }
            if (alle)
                return;
        }
    }
}

// The work lists of the patterns of one combination, their memory kept from one to the next.
struct MusterArbeit {
    std::vector<std::array<double, 12>> norm;
    std::vector<int> letzter;
    std::vector<char> guenstig;
    std::vector<Vec3> u;
    std::vector<Vec3> roh;
    std::vector<char> kurz;
    std::vector<double> spalten;
    std::vector<Vec3> richtungen;
    std::vector<std::array<double, 3>> grenzen;
};

using Muster = std::array<uint64_t, 2>; // high word first

// The bits of x in reverse order (bit 0 to bit 63).
uint64_t umgekehrt(uint64_t x) {
    x = __builtin_bswap64(x);
    x = ((x >> 4) & 0x0f0f0f0f0f0f0f0fULL) | ((x & 0x0f0f0f0f0f0f0f0fULL) << 4);
    x = ((x >> 2) & 0x3333333333333333ULL) | ((x & 0x3333333333333333ULL) << 2);
    return ((x >> 1) & 0x5555555555555555ULL) | ((x & 0x5555555555555555ULL) << 1);
}

// The pattern of direction w over entries 1 … n (n ≤ 128) whose values stand in the rows sx, sy and sz (each read up
// to entry n + 3, past n zeros): bit n - i set where entry i's projection is negative. Four entries side by side, each
// projection worked as the scalar one (no fused multiply-add). The signs are gathered in entry order (entry i at bit
// i - 1) and turned round once at the end.
__attribute__((target("avx"))) Muster richtungsMusterVier(const double *sx, const double *sy, const double *sz,
                                                          const Vec3 &w, int n) {
    const Vier a = {w[0], w[0], w[0], w[0]}, b = {w[1], w[1], w[1], w[1]}, c = {w[2], w[2], w[2], w[2]};
    uint64_t vorwaerts[2] = {0, 0};
    for (int i = 1; i <= std::min(n, 128); i += 4) {
        Vier x, y, z;
        std::memcpy(&x, sx + i, sizeof x);
        std::memcpy(&y, sy + i, sizeof y);
        std::memcpy(&z, sz + i, sizeof z);
        const Vier p = a * x + b * y + c * z;
        // Lane j (entry i + j) to bit i - 1 + j; a block of four never straddles the two words.
        const uint64_t m = static_cast<unsigned>(
            _mm256_movemask_pd(_mm256_cmp_pd(static_cast<__m256d>(p), _mm256_setzero_pd(), _CMP_LT_OQ)));
        vorwaerts[(i - 1) >> 6] |= m << ((i - 1) & 63);
    }
    // Entry i from bit i - 1 to bit 128 - i, then to bit n - i; the lanes past n fall off.
    unsigned __int128 muster =
        (static_cast<unsigned __int128>(umgekehrt(vorwaerts[0])) << 64) | umgekehrt(vorwaerts[1]);
    muster = n <= 0 ? 0 : muster >> (128 - std::min(n, 128));
    return {static_cast<uint64_t>(muster >> 64), static_cast<uint64_t>(muster)};
}

// The bit of entry i's choice in a pattern of a combination of n entries: bit n - i.
Muster eintragsBit(int n, int i) {
    const int p = n - i;
    Muster b{};
    b[p < 64 ? 1 : 0] = uint64_t{1} << (p % 64);
    return b;
}

// The bits of a pattern that name the entries of a combination of n (0 … 128) entries.
Muster eintragsBits(int n) {
    return {n > 64 ? ~uint64_t{0} >> (128 - n) : 0, n >= 64 ? ~uint64_t{0} : (uint64_t{1} << n) - 1};
}

// The pattern of the load cases set in (m0, m1) (bit lf of word lf / 64), bits[lf] each one's bit in the pattern.
Muster musterDerLastfaelle(const Muster *bits, uint64_t m0, uint64_t m1) {
    Muster v{};
    for (size_t w = 0; w < 2; ++w)
        for (uint64_t m = w == 0 ? m0 : m1; m != 0; m &= m - 1) {
            const Muster &b = bits[64 * w + static_cast<size_t>(__builtin_ctzll(m))];
            v[0] |= b[0];
            v[1] |= b[1];
        }
    return v;
}

// The patterns of combination k that can govern what the consumer reads (components komp[0 … nKomp) of the
// generators g, the single extremes and the vertices in the space of ecken), ascending and each once. A pattern
// as a number: bit (Anz - i) set when entry i is favourable ('0'), so that ascending numbers are the running
// order ('1' before '0', entry by entry). Entries of one load case take the choice of the last of them, as the
// state text does. richtungenZu(u, w, grenzen) gives the directions of the arrangement of u; up to sortiertBis
// patterns are kept in order as they come.
template <class RichtungenZu>
void musterBilden(const Kombination &k, const std::vector<int> &ecken, const std::vector<int> &extreme,
                  const std::array<size_t, 12> &komp, size_t nKomp, const std::vector<std::array<double, 12>> &g,
                  size_t sortiertBis, std::vector<Muster> &muster, MusterArbeit &a, RichtungenZu &&richtungenZu) {
    // Values that are 0 for every entry (ZustandsSummen::kNull of the largest) are dropped; the rest are scaled.
    std::array<double, 12> skala{};
    for (size_t p = 0; p < nKomp; ++p) {
        const size_t c = komp[p];
        for (int i = 1; i <= k.Anz; ++i)
            skala[c] = std::max(skala[c], std::fabs(g[static_cast<size_t>(i)][c]));
    }
    // Each value once: the directions below read them again and again.
    std::vector<std::array<double, 12>> &norm = a.norm;
    norm.assign(static_cast<size_t>(k.Anz) + 1, {});
    for (int i = 1; i <= k.Anz; ++i)
        for (size_t p = 0; p < nKomp; ++p) {
            const size_t c = komp[p];
            const double s = skala[c];
            const double v = s <= 0.0 ? 0.0 : g[static_cast<size_t>(i)][c] / s;
            norm[static_cast<size_t>(i)][c] = std::fabs(v) <= ZustandsSummen::kNull ? 0.0 : v;
        }
    const auto normiert = [&norm](int i, int c) { return norm[static_cast<size_t>(i)][static_cast<size_t>(c)]; };

    std::vector<int> &letzter = a.letzter;
    letzter.assign(static_cast<size_t>(k.Anz) + 1, 0);
    std::array<int, C1Komb::kLastfaelle> zuletzt;
    zuletzt.fill(0);
    for (int i = k.Anz; i >= 1; --i) {
        const int lf = k.Lf.at(static_cast<size_t>(i));
        if (lf >= 0 && lf < C1Komb::kLastfaelle) {
            // The last entry of the load case, found from the back.
            int &z = zuletzt[static_cast<size_t>(lf)];
            if (z == 0)
                z = i;
            letzter[static_cast<size_t>(i)] = z;
            continue;
        }
        letzter[static_cast<size_t>(i)] = i;
        for (int j = i + 1; j <= k.Anz; ++j)
            if (k.Lf.at(static_cast<size_t>(j)) == lf)
                letzter[static_cast<size_t>(i)] = j;
    }
    muster.clear();
    bool sortiert = true;
    a.guenstig.assign(static_cast<size_t>(k.Anz) + 1, 0);
    // Mostly each load case has one entry: its bit is then its own choice, set in one pass.
    bool eigene = true;
    for (int i = 1; i <= k.Anz; ++i)
        eigene = eigene && letzter[static_cast<size_t>(i)] == i;
    // The order of std::array's comparison (high word, then low word), without its three-way compare.
    const auto vor = [](const Muster &x, const Muster &y) { return x[0] < y[0] || (x[0] == y[0] && x[1] < y[1]); };
    // Kept ascending and each once while few, as most directions give a pattern met before; past sortiertBis
    // they are added as they come and sorted once at the end.
    // Neighbouring directions mostly give the same pattern: the one met last is known to be in the list.
    Muster zuletztGefunden{};
    bool gefunden = false;
    const auto einfuegen = [&](const Muster &v) {
        if (!sortiert) {
            if (muster.back()[0] != v[0] || muster.back()[1] != v[1])
                muster.push_back(v);
            return;
        }
        if (gefunden && zuletztGefunden[0] == v[0] && zuletztGefunden[1] == v[1])
            return;
        zuletztGefunden = v;
        gefunden = true;
        const auto stelle = std::lower_bound(muster.begin(), muster.end(), v, vor);
        if (stelle == muster.end() || (*stelle)[0] != v[0] || (*stelle)[1] != v[1])
            muster.insert(stelle, v);
        sortiert = muster.size() <= sortiertBis;
    };
    const auto nachRichtung = [&](const auto &projektion) {
        Muster v{};
        const auto setze = [&v, &k](int i) {
            const int p = k.Anz - i;
            v[p < 64 ? 1 : 0] |= uint64_t{1} << (p % 64);
        };
        if (eigene) {
            // Without a branch per entry: the signs fall either way from direction to direction.
            uint64_t tief = 0, hoch = 0;
            for (int i = 1; i <= k.Anz; ++i) {
                const int p = k.Anz - i;
                const uint64_t b = static_cast<uint64_t>(projektion(i) < 0.0) << (p % 64);
                tief |= p < 64 ? b : 0;
                hoch |= p < 64 ? 0 : b;
            }
            v[1] |= tief;
            v[0] |= hoch;
        } else {
            for (int i = 1; i <= k.Anz; ++i)
                a.guenstig[static_cast<size_t>(i)] = projektion(i) < 0.0;
            for (int i = 1; i <= k.Anz; ++i)
                if (a.guenstig[static_cast<size_t>(letzter[static_cast<size_t>(i)])])
                    setze(i);
        }
        einfuegen(v);
    };
    // Extremes of single values; a value that is 0 for every entry gives the pattern with no favourable entry.
    for (int c : extreme) {
        if (c >= 1 && c <= 12 && !(skala[static_cast<size_t>(c - 1)] > 0.0)) {
            einfuegen(Muster{});
            einfuegen(Muster{});
            continue;
        }
        nachRichtung([&](int i) { return normiert(i, c - 1); });
        nachRichtung([&](int i) { return -normiert(i, c - 1); });
    }
    // Vertices in the space of the values read together.
    a.u.clear();
    a.roh.assign(static_cast<size_t>(k.Anz) + 1, Vec3{});
    // Entries whose values all but vanish lie in every plane: no direction moves them.
    a.kurz.assign(static_cast<size_t>(k.Anz) + 1, 0);
    for (int i = 1; i <= k.Anz; ++i) {
        Vec3 r{};
        for (size_t p = 0; p < ecken.size() && p < 3; ++p)
            r[p] = normiert(i, ecken[p] - 1);
        a.roh[static_cast<size_t>(i)] = r;
        const double l = betrag(r);
        a.kurz[static_cast<size_t>(i)] = l <= 1e-9;
        if (l <= 1e-9)
            continue;
        const Vec3 e = {r[0] / l, r[1] / l, r[2] / l};
        // Parallel generators (either sense) share one plane of the arrangement.
        // Unit vectors whose scalar product lies below 0.999 are at least 0.04 apart: not parallel.
        const bool parallel = std::any_of(a.u.begin(), a.u.end(), [&e](const Vec3 &v) {
            return std::fabs(skalar(v, e)) >= 0.999 && betrag(kreuz(v, e)) <= 1e-9;
        });
        if (!parallel)
            a.u.push_back(e);
    }
    // The entries' values by component, those that vanish as 0: a direction's projections then read three rows,
    // each with three zeros more for the last four entries read together.
    const size_t n = static_cast<size_t>(k.Anz) + 1, zeile = n + 3;
    a.spalten.assign(3 * zeile, 0.0);
    double *const sx = a.spalten.data(), *const sy = sx + zeile, *const sz = sy + zeile;
    for (size_t i = 1; i < n; ++i)
        if (!a.kurz[i]) {
            sx[i] = a.roh[i][0];
            sy[i] = a.roh[i][1];
            sz[i] = a.roh[i][2];
        }
    static const bool avx = __builtin_cpu_supports("avx");
    // Components that are 0 for every entry: a direction's part along them adds a 0 to each projection.
    bool nullSpalte[3] = {true, true, true};
    for (size_t i = 1; i < n; ++i) {
        nullSpalte[0] = nullSpalte[0] && sx[i] == 0.0;
        nullSpalte[1] = nullSpalte[1] && sy[i] == 0.0;
        nullSpalte[2] = nullSpalte[2] && sz[i] == 0.0;
    }
    // Two directions that differ only along such components give every projection the same value (a 0 of either
    // sign adds nothing to a sum that is not 0, and a sum of zeros is no negative projection): the same pattern.
    // The regions' directions come in pairs either side of a plane; a flat arrangement (no entry with an axial
    // force, say) gives each pair one pattern.
    const Vec3 *vorige = nullptr;
    const auto gleicheProjektionen = [&nullSpalte](const Vec3 &v, const Vec3 &w) {
        for (int c = 0; c < 3; ++c)
            if (!(v[c] == w[c] || nullSpalte[c]))
                return false;
        return true;
    };
    if (!ecken.empty())
        for (const Vec3 &w : richtungenZu(a.u, a.richtungen, a.grenzen)) {
            // The pattern of the direction before was given already.
            const bool gleich = vorige && gleicheProjektionen(*vorige, w);
            vorige = &w;
            if (gleich)
                continue;
            if (eigene && avx) {
                einfuegen(richtungsMusterVier(sx, sy, sz, w, k.Anz));
                continue;
            }
            const double w0 = w[0], w1 = w[1], w2 = w[2];
            nachRichtung([&](int i) {
                const size_t j = static_cast<size_t>(i);
                return w0 * sx[j] + w1 * sy[j] + w2 * sz[j];
            });
        }
    if (!sortiert) {
        std::sort(muster.begin(), muster.end(), vor);
        muster.erase(std::unique(muster.begin(), muster.end(),
                                 [](const Muster &x, const Muster &y) { return x[0] == y[0] && x[1] == y[1]; }),
                     muster.end());
    }
}

__attribute__((target("popcnt"))) int anzBitsPopcnt(uint64_t a, uint64_t b) {
    return __builtin_popcountll(a) + __builtin_popcountll(b);
}

// The bits set in a and b, with the processor's count where it has one.
int anzBits(uint64_t a, uint64_t b) {
    static const bool popcnt = __builtin_cpu_supports("popcnt");
    return popcnt ? anzBitsPopcnt(a, b) : std::popcount(a) + std::popcount(b);
}

// The patterns of the combinations of one location, shared by class: combinations that hold the same load cases,
// each once, with the same sense of the factor difference d per load case (and the same creep factor) have
// generators g_i = d_i · v_i that differ only by a positive factor each. A positive factor per generator or per
// axis maps the regions of the arrangement onto each other, so the vertices and single extremes have the same sign
// patterns: made once per class, they are given to each combination through its load cases.
class MusterKlassen {
public:
    // masken: where the classes' patterns are kept, emptied here (its memory is used again).
    explicit MusterKlassen(std::vector<Muster> &masken) : masken(masken) { masken.clear(); }

    // Starts a combination's class.
    void beginne(bool gebrauch) {
        schluessel = {};
        schluessel[0] = gebrauch;
        teilbar = true;
        bereich.reset();
    }
    // A combination's class and whether it may share, when found from what is kept of it.
    void setze(const std::array<uint64_t, 7> &s, bool t) {
        schluessel = s;
        teilbar = t;
        bereich.reset();
    }
    // The range in the class patterns of the combination's patterns, when finde gave them or merken kept them.
    const std::optional<std::pair<size_t, size_t>> &Bereich() const { return bereich; }
    // An entry with a load case outside 0 … 127 or met twice, d or a value v of the load case not finite (or so
    // large that a product could overflow), or a creep factor other than 1 keeps the combination to its own
    // patterns.
    void eintrag(int lf, double d, double f, const double v[12]) {
        if (lf < 0 || lf >= 128 || !(std::fabs(d) <= kGross) || f != 1.0) {
            teilbar = false;
            return;
        }
        const size_t l = static_cast<size_t>(lf);
        if (endlich[l] == 0) {
            bool ja = true;
            for (int c = 0; c < 12; ++c)
                ja = ja && std::fabs(v[c]) <= kGross;
            endlich[l] = ja ? 1 : 2;
        }
        const size_t w = l >> 6;
        const uint64_t b = uint64_t{1} << (l & 63);
        // Without branches: most entries pass every test.
        teilbar = teilbar & (endlich[l] == 1) & ((schluessel[1 + w] & b) == 0);
        schluessel[1 + w] |= b;
        schluessel[3 + w] |= d < 0.0 ? b : 0;
        schluessel[5 + w] |= d == 0.0 ? b : 0;
    }
    // The class's patterns into muster (ascending, as musterBilden gives them) when an earlier combination made
    // them.
    // bits, when given, holds per load case its bit in the combination's patterns.
    bool finde(const Kombination &k, std::vector<Muster> &muster, const Muster *bits = nullptr) {
        if (!suche(k, bits))
            return false;
        muster.clear();
        // A pattern of many favourable load cases is every entry's bit but those of the others (each load case
        // has one bit of its own).
        const auto bitsVon = [bits](uint64_t m0, uint64_t m1) { return musterDerLastfaelle(bits, m0, m1); };
        const uint64_t lf0 = schluessel[1], lf1 = schluessel[2];
        const int nLf = anzBits(lf0, lf1);
        const Muster alle = bitsVon(lf0, lf1);
        muster.resize(bereich->second - bereich->first);
        for (size_t j = bereich->first; j < bereich->second; ++j) {
            const Muster &m = masken[j];
            Muster &v = muster[j - bereich->first];
            if (2 * anzBits(m[0], m[1]) <= nLf) {
                v = bitsVon(m[0], m[1]);
            } else {
                const Muster andere = bitsVon(lf0 & ~m[0], lf1 & ~m[1]);
                v = {alle[0] ^ andere[0], alle[1] ^ andere[1]};
            }
        }
        std::sort(muster.begin(), muster.end(),
                  [](const Muster &x, const Muster &y) { return x[0] < y[0] || (x[0] == y[0] && x[1] < y[1]); });
        return true;
    }
    // Where an earlier combination made the class's patterns, their range (Bereich) and, in the combination's
    // patterns (bits as for finde), the entries favourable in every one (immer) and in some (nie), without giving
    // the patterns.
    bool grenzen(const Kombination &k, const Muster *bits, Muster &immer, Muster &nie) {
        if (!suche(k, bits))
            return false;
        Muster jedes = {schluessel[1], schluessel[2]}, eines{};
        for (size_t j = bereich->first; j < bereich->second; ++j)
            for (size_t w = 0; w < 2; ++w) {
                jedes[w] &= masken[j][w];
                eines[w] |= masken[j][w];
            }
        immer = musterDerLastfaelle(bits, jedes[0], jedes[1]);
        nie = musterDerLastfaelle(bits, eines[0], eines[1]);
        return true;
    }
    // Keeps the patterns combination k made for its class (after finde gave false).
    void merken(const Kombination &k, const std::vector<Muster> &muster) {
        if (!teilbar)
            return;
        const size_t von = masken.size();
        // Bit p names entry Anz - p: each pattern turned into its load cases four bits at a time.
        const int n = std::clamp(k.Anz, 0, 128);
        lastfaelleVon.Machen(n, [&k, n](size_t p) { return k.Lf[static_cast<size_t>(n) - p]; });
        for (const Muster &v : muster)
            masken.push_back(lastfaelleVon.Von(v));
        klassen.emplace(schluessel, std::make_pair(von, masken.size()));
        bereich = std::make_pair(von, masken.size());
    }

private:
    // Whether an earlier combination made the class's patterns: their range into bereich, and into bits (where not
    // given) each load case's bit in the combination's patterns, as the pattern's two words.
    bool suche(const Kombination &k, const Muster *&bits) {
        if (!teilbar)
            return false;
        const auto it = klassen.find(schluessel);
        if (it == klassen.end())
            return false;
        bereich = it->second;
        if (!bits) {
            for (int i = 1; i <= k.Anz; ++i)
                bitVon[static_cast<size_t>(k.Lf[static_cast<size_t>(i)])] = eintragsBit(k.Anz, i);
            bits = bitVon.data();
        }
        return true;
    }
    // Kind (serviceability or not), then per two words the load cases held, those with d < 0 and those with d = 0.
    using Schluessel = std::array<uint64_t, 7>;
    struct Streuung {
        size_t operator()(const Schluessel &s) const {
            uint64_t h = 1469598103934665603ull;
            for (uint64_t w : s)
                h = (h ^ w) * 1099511628211ull;
            return static_cast<size_t>(h);
        }
    };
    Schluessel schluessel{};
    bool teilbar = false;
    std::optional<std::pair<size_t, size_t>> bereich;
    std::array<unsigned char, 128> endlich{}; // per load case: 0 not yet looked at, 1 finite, 2 not
    std::array<Muster, 128> bitVon{};
    // The load cases of the patterns of the combination merken keeps (work).
    C1ZadiX::MusterLastfaelle lastfaelleVon;
    // Per class the range of its patterns in masken: bit lf (word lf / 64) set when load case lf is favourable.
    std::unordered_map<Schluessel, std::pair<size_t, size_t>, Streuung> klassen;
    std::vector<Muster> &masken;
};

// The ultimate states a list keeps, as the bending choice groups them (situation, N to 0.001 kN, with the free
// polygon the signs of My and Mz), and the extremes of their forces N … Mz. A later state whose forces lie within
// those extremes and whose (My, Mz) equals a point its group keeps, or lies inside the octagon of the group's
// extreme points in eight directions by a millionth of the moments' size (far above the choice's tolerance), can
// govern neither the bending nor an extreme: the choice takes the earlier state for an equal point and never a
// point inside the outline of the others. Where the section resists alike about both axes, the points may be the
// magnitudes of the moments, held against the outline of the kept ones, their mirror images and feet on the axes: a
// state there needs no more steel than the kept ones, though it may have been named where it governs alike.
class InnenPruefung {
public:
    // gefaltet: with polygon, the section resists (My, Mz) alike about both axes (InnenAuslassen::gefaltet).
    InnenPruefung(bool polygon, bool gefaltet) : m_bPolygon(polygon && !gefaltet), m_bGefaltet(polygon && gefaltet) {
        m_Min.fill(std::numeric_limits<double>::infinity());
        m_Max.fill(-std::numeric_limits<double>::infinity());
        m_GehaltenMin = m_SaatMin = m_Min;
        m_GehaltenMax = m_SaatMax = m_Max;
    }

    // Forces the list is expected to reach (states of the location before, taken here; aussergew: of an accidental
    // combination), given before its states: by the magnitudes of their moments, drawn in by a milliardth towards
    // the origin, they shape the outline, and the range of each force they span, drawn in alike, is taken as
    // reached. Nothing is left out for them alone: SaatGehalten tells after the list whether the kept states
    // reached them. Only where the states compare by magnitudes.
    void Vorgeben(const std::vector<std::pair<bool, std::array<double, 12>>> &kraefte) {
        if (!m_bGefaltet || kraefte.empty())
            return;
        std::array<double, 6> lo, hi;
        lo.fill(std::numeric_limits<double>::infinity());
        hi.fill(-std::numeric_limits<double>::infinity());
        constexpr double kEin = 1.0 - 1e-9;
        for (const auto &[aussergew, w] : kraefte) {
            bool endlich = true;
            for (size_t c = 0; c < 6; ++c)
                endlich = endlich && std::isfinite(w[6 + c]) && std::fabs(w[6 + c]) <= 1e15;
            if (!endlich)
                continue;
            for (size_t c = 0; c < 6; ++c) {
                lo[c] = std::min(lo[c], w[6 + c]);
                hi[c] = std::max(hi[c], w[6 + c]);
            }
            Gruppe &g = GruppeVon(aussergew, std::llround(w[6] * 1000.0), false, false);
            const Punkt p{std::fabs(w[10]) * kEin, std::fabs(w[11]) * kEin};
            g.saat.push_back(p);
            g.huelle.push_back(p);
            g.groesse = std::max({g.groesse, p.My, p.Mz});
            for (size_t r = 0; r < 8; ++r) {
                const double v = kRichtung[r][0] * p.My + kRichtung[r][1] * p.Mz;
                if (v > g.weite[r]) {
                    g.weite[r] = v;
                    g.ecke[r] = p;
                }
            }
        }
        for (size_t c = 0; c < 6; ++c) {
            const double d = 1e-9 * std::max(std::fabs(lo[c]), std::fabs(hi[c]));
            if (lo[c] + d <= hi[c] - d) {
                m_Min[c] = m_SaatMin[c] = lo[c] + d;
                m_Max[c] = m_SaatMax[c] = hi[c] - d;
            }
        }
        for (Gruppe &g : m_Gruppen)
            if (!g.saat.empty()) {
                Achteck(g);
                Umriss(g);
            }
    }

    // After the list: whether the kept states reached every force given (Vorgeben), by the margin states were left
    // out by: their range of each force holds the range given, and their outline, with the origin and the feet on
    // the axes, each point given, but for a thousandth of the smallest margin a state of its group was left out by.
    bool SaatGehalten() const {
        for (size_t c = 0; c < 6; ++c)
            if (m_SaatMin[c] <= m_SaatMax[c] &&
                !(m_GehaltenMin[c] <= m_SaatMin[c] + m_Null[c] && m_GehaltenMax[c] >= m_SaatMax[c] - m_Null[c]))
                return false;
        for (const Gruppe &g : m_Gruppen) {
            if (g.saat.empty() || !(g.rand < std::numeric_limits<double>::infinity()))
                continue;
            std::vector<Punkt> p = g.liste;
            MitFuessen(p);
            const std::vector<Punkt> h = Huelle(std::move(p));
            if (h.size() < 3)
                return false;
            const double toleranz = 1e-3 * g.rand;
            for (const Punkt &s : g.saat)
                for (size_t j = 0; j < h.size(); ++j) {
                    const Punkt &a = h[j], &b = h[(j + 1) % h.size()];
                    const double dy = b.My - a.My, dz = b.Mz - a.Mz;
                    const double l = std::hypot(dy, dz);
                    if (!(l > 0.0) || !((s.My - a.My) * -dz / l + (s.Mz - a.Mz) * dy / l >= -toleranz))
                        return false;
                }
        }
        return true;
    }

    // Whether the state (w its twelve components) may be left out; else it is kept. A force past its range by no
    // more than nullVon() gives (what the patterns of the state's combination take as 0, by component; asked only
    // then) counts as within it: such a state sets no extreme but by values of the size of the rounding. False with
    // gescheitert set when a force is not finite.
    template <class NullVon>
    bool Auslassen(bool aussergew, const std::array<double, 12> &w, NullVon &&nullVon, bool &gescheitert) {
        bool genau = true;
        for (size_t c = 0; c < 6; ++c) {
            const double v = w[6 + c];
            if (!std::isfinite(v) || std::fabs(v) > 1e15) {
                gescheitert = true;
                return false;
            }
            genau = genau && v <= m_Max[c] && v >= m_Min[c];
        }
        bool innerhalb = genau;
        const std::array<double, 12> *null = nullptr;
        if (!genau) {
            null = &nullVon();
            innerhalb = true;
            for (size_t c = 0; c < 6; ++c)
                innerhalb = innerhalb && NahDran(c, w[6 + c], w[6 + c], (*null)[6 + c]);
        }
        const double My = m_bGefaltet ? std::fabs(w[10]) : w[10], Mz = m_bGefaltet ? std::fabs(w[11]) : w[11];
        // N is mostly the same from state to state: its rounding is kept.
        if (!(w[6] == m_N)) {
            m_N = w[6];
            m_NGerundet = std::llround(w[6] * 1000.0);
        }
        Gruppe &g = GruppeVon(aussergew, m_NGerundet, m_bPolygon && My < 0.0, m_bPolygon && Mz < 0.0);
        // Inside the outline, or an equal point: the earlier state stands for it.
        if (innerhalb && (Innen(g, My, Mz) || g.punkte.Einfuegen(Bits(My), Bits(Mz)))) {
            if (!genau)
                for (size_t c = 0; c < 6; ++c)
                    if (w[6 + c] > m_Max[c] || w[6 + c] < m_Min[c])
                        m_Null[c] = std::max(m_Null[c], (*null)[6 + c]);
            return true;
        }
        if (!innerhalb)
            g.punkte.Einfuegen(Bits(My), Bits(Mz));
        // Kept.
        for (size_t c = 0; c < 6; ++c) {
            m_Min[c] = std::min(m_Min[c], w[6 + c]);
            m_Max[c] = std::max(m_Max[c], w[6 + c]);
            m_GehaltenMin[c] = std::min(m_GehaltenMin[c], w[6 + c]);
            m_GehaltenMax[c] = std::max(m_GehaltenMax[c], w[6 + c]);
        }
        if (g.liste.empty() || g.liste.back().My != My || g.liste.back().Mz != Mz) {
            g.liste.push_back({My, Mz});
            g.groesse = std::max({g.groesse, std::fabs(My), std::fabs(Mz)});
            bool neu = false;
            for (size_t r = 0; r < 8; ++r) {
                const double v = kRichtung[r][0] * My + kRichtung[r][1] * Mz;
                if (v > g.weite[r]) {
                    g.weite[r] = v;
                    g.ecke[r] = {My, Mz};
                    neu = true;
                }
            }
            if (neu)
                Achteck(g);
        }
        return false;
    }

    // Whether every state of muster (the summen prepared for its combination, My and Mz in lanes aMy and aMz),
    // whose components lie within unten … oben, would be left out, one after the other; the same is then noted as
    // for each of them. The states near the one with every entry favourable (often a point kept already) are summed
    // and looked at one by one; for the others the least exact margin on each edge, less far more than the rounding
    // of their sums and of the edge's test could take off, must stay above the edge's margin.
    // A force whose bounds pass its kept range by no more than what the patterns take as 0 counts as within it,
    // as in Auslassen.
    bool AlleAuslassen(bool aussergew, const std::array<double, 12> &unten, const std::array<double, 12> &oben,
                       ZustandsSummen &summen, size_t aMy, size_t aMz,
                       const std::vector<std::array<uint64_t, 2>> &muster) {
        // The lanes of summen start at component 10 - aMy.
        const size_t a0 = 10 - aMy;
        std::array<double, 12> null{};
        bool genau = true;
        for (size_t c = 0; c < 6; ++c) {
            const size_t f = 6 + c;
            if (unten[f] >= m_Min[c] && oben[f] <= m_Max[c])
                continue;
            if (f < a0 || f - a0 >= summen.Breite())
                return false;
            if (genau)
                summen.Vernachlaessigt(null.data() + a0, a0 < 6 ? 6 - a0 : 0);
            genau = false;
            if (!NahDran(c, unten[f], oben[f], null[f]))
                return false;
        }
        if (!MomenteAuslassen(aussergew, unten, oben, summen, aMy, aMz, muster))
            return false;
        if (!genau)
            for (size_t c = 0; c < 6; ++c)
                if (unten[6 + c] < m_Min[c] || oben[6 + c] > m_Max[c])
                    m_Null[c] = std::max(m_Null[c], null[6 + c]);
        return true;
    }

    // AlleAuslassen for the moments, the other forces within their ranges.
    bool MomenteAuslassen(bool aussergew, const std::array<double, 12> &unten, const std::array<double, 12> &oben,
                          ZustandsSummen &summen, size_t aMy, size_t aMz,
                          const std::vector<std::array<uint64_t, 2>> &muster) {
        const long long n = std::llround(unten[6] * 1000.0);
        if (std::llround(oben[6] * 1000.0) != n)
            return false;
        if (m_bGefaltet)
            return AlleAuslassenGefaltet(aussergew, n, std::max(std::fabs(unten[10]), std::fabs(oben[10])),
                                         std::max(std::fabs(unten[11]), std::fabs(oben[11])), summen, aMy, aMz);
        // One sign of each moment for every state.
        const bool myNeg = m_bPolygon && oben[10] < 0.0, mzNeg = m_bPolygon && oben[11] < 0.0;
        if (m_bPolygon && ((!myNeg && unten[10] < 0.0) || (!mzNeg && unten[11] < 0.0)))
            return false;
        Gruppe *gp = nullptr;
        for (Gruppe &h : m_Gruppen)
            if (h.aussergew == aussergew && h.n == n && h.myNeg == myNeg && h.mzNeg == mzNeg)
                gp = &h;
        if (!gp)
            return false;
        Gruppe &g = *gp;
        const double rand = 1e-6 * g.groesse;
        // A state would make the outline anew before it looks at it.
        const bool umriss = g.liste.size() - g.bis >= 8 || (g.huelle.empty() && g.liste.size() > g.bis);
        summen.Ebene(aMy, aMz);
        constexpr int kNah = 3;
        bool innen = false;
        int d = std::numeric_limits<int>::max();
        for (const std::array<uint64_t, 2> &v : muster) {
            const int a = summen.Abstand(v);
            if (a >= kNah) {
                d = std::min(d, a);
                continue;
            }
            const double *w = summen.Summe(v);
            const double My = w[aMy], Mz = w[aMz];
            if (Drin(g.kanten, My, Mz, rand) || (!umriss && Drin(g.huellKanten, My, Mz, rand))) {
                innen = true;
                continue;
            }
            if (umriss || !g.punkte.Hat(Bits(My), Bits(Mz)))
                return false;
        }
        if (d < std::numeric_limits<int>::max()) {
            const double betrag = summen.Betraege(aMy, aMz);
            const auto drin = [&](const std::vector<Kante> &kanten) {
                if (kanten.empty())
                    return false;
                m_Ny.clear();
                m_Nz.clear();
                for (const Kante &k : kanten) {
                    m_Ny.push_back(k.ny);
                    m_Nz.push_back(k.nz);
                }
                m_Kleinste.resize(kanten.size());
                summen.Kleinste(aMy, aMz, m_Ny.data(), m_Nz.data(), kanten.size(), m_Kleinste.data());
                for (size_t j = 0; j < kanten.size(); ++j) {
                    const Kante &k = kanten[j];
                    // 3 · 80 + 10 roundings of at most 2^-53 of the magnitudes at most.
                    const double schlupf = 1e-11 * (betrag + std::fabs(k.ay) + std::fabs(k.az)) + 1e-290;
                    const double v = m_Kleinste[j] - (k.ay * k.ny + k.az * k.nz) - schlupf;
                    if (!(v > rand) && !(v + summen.Mehr(aMy, aMz, k.ny, k.nz, d) > rand))
                        return false;
                }
                return true;
            };
            // A state looks at the outline where the octagon does not hold it; the outline mostly holds more.
            if (!umriss && !g.huellKanten.empty() ? !drin(g.huellKanten) : !drin(g.kanten))
                return false;
            innen = true;
        }
        if (innen)
            g.rand = std::min(g.rand, rand);
        return true;
    }

    // Whether the states compare by the magnitudes of their moments.
    bool Gefaltet() const { return m_bGefaltet; }

private:
    // Whether lo … hi lies within force c's range, or past it by no more than null beyond the range the kept states
    // reach (not the range given first: the state that reaches a given extreme is kept).
    bool NahDran(size_t c, double lo, double hi, double null) const {
        return lo >= std::min(m_Min[c], m_GehaltenMin[c] - null) && hi <= std::max(m_Max[c], m_GehaltenMax[c] + null);
    }

public:
    // After the list: whether each margin a state was left out by stays far above the choice's tolerance on the
    // outline the group ends with (a milliardth of its largest moment per unit of edge, an edge at least 1e-12
    // long).
    bool Gehalten() const {
        for (const Gruppe &g : m_Gruppen) {
            if (!(g.rand < std::numeric_limits<double>::infinity()))
                continue;
            if (!(g.rand >= 1e-7 * g.groesse))
                return false;
            std::vector<Punkt> p = g.huelle;
            p.insert(p.end(), g.liste.begin() + static_cast<std::ptrdiff_t>(g.bis), g.liste.end());
            const std::vector<Punkt> h = Huelle(std::move(p));
            for (size_t j = 0; j < h.size(); ++j) {
                const Punkt &a = h[j], &b = h[(j + 1) % h.size()];
                if (!(std::hypot(b.My - a.My, b.Mz - a.Mz) >= 2e-12))
                    return false;
            }
        }
        return true;
    }

private:
    static constexpr double kWurzelHalb = 0.70710678118654752440;
    static constexpr double kRichtung[8][2] = {
        {1.0, 0.0},  {kWurzelHalb, kWurzelHalb},   {0.0, 1.0},  {-kWurzelHalb, kWurzelHalb},
        {-1.0, 0.0}, {-kWurzelHalb, -kWurzelHalb}, {0.0, -1.0}, {kWurzelHalb, -kWurzelHalb}};
    struct Punkt {
        double My, Mz;
    };
    struct Kante {
        double ay, az, ny, nz; // a corner and the unit normal inwards
    };
    // A set of points by the bits of their two values (open addressing, at most half full).
    class PunktMenge {
    public:
        // Whether the point is there.
        bool Hat(uint64_t a, uint64_t b) const {
            if (m_Plaetze.empty())
                return false;
            const size_t maske = m_Plaetze.size() - 1;
            for (size_t i = Streuung(a, b) & maske;; i = (i + 1) & maske) {
                const Platz &p = m_Plaetze[i];
                if (!p.belegt)
                    return false;
                if (p.a == a && p.b == b)
                    return true;
            }
        }
        // Adds the point; true when it was there already.
        bool Einfuegen(uint64_t a, uint64_t b) {
            if (2 * (m_nAnz + 1) > m_Plaetze.size())
                Wachsen();
            const size_t maske = m_Plaetze.size() - 1;
            for (size_t i = Streuung(a, b) & maske;; i = (i + 1) & maske) {
                Platz &p = m_Plaetze[i];
                if (!p.belegt) {
                    p = {a, b, true};
                    ++m_nAnz;
                    return false;
                }
                if (p.a == a && p.b == b)
                    return true;
            }
        }

    private:
        struct Platz {
            uint64_t a = 0, b = 0;
            bool belegt = false;
        };
        static size_t Streuung(uint64_t a, uint64_t b) {
            uint64_t h = (a ^ (b * 0x9e3779b97f4a7c15ull)) * 0xbf58476d1ce4e5b9ull;
            return static_cast<size_t>(h ^ (h >> 31));
        }
        void Wachsen() {
            std::vector<Platz> alt = std::move(m_Plaetze);
            m_Plaetze.assign(std::max<size_t>(64, 2 * alt.size()), Platz{});
            m_nAnz = 0;
            for (const Platz &p : alt)
                if (p.belegt)
                    Einfuegen(p.a, p.b);
        }
        std::vector<Platz> m_Plaetze;
        size_t m_nAnz = 0;
    };
    struct Gruppe {
        bool aussergew = false;
        long long n = 0;
        bool myNeg = false, mzNeg = false;
        PunktMenge punkte;        // the points kept, by their bits
        std::vector<Punkt> liste; // the same in order (a point met again in a row once)
        std::array<double, 8> weite{};
        std::array<Punkt, 8> ecke{};
        std::vector<Punkt> ecken;  // the octagon's corners, counterclockwise, each once
        std::vector<Kante> kanten; // empty while the octagon is not convex
        // The outline of liste[0 … bis) and its edges.
        std::vector<Punkt> huelle;
        std::vector<Kante> huellKanten;
        // The points are the magnitudes of the moments: the outline takes the origin and the largest magnitude on
        // each axis too, and keeps the edges away from the axes (lines of symmetry, not bounds).
        bool gefaltet = false;
        size_t bis = 0;
        double groesse = 0.0;                                  // the largest |My|, |Mz|
        double rand = std::numeric_limits<double>::infinity(); // the smallest margin a state was left out by
        std::vector<Punkt> saat;                               // the points given (Vorgeben)
    };

    // -0 and 0 are one point, as == has it.
    static uint64_t Bits(double v) {
        uint64_t b = 0;
        if (v != 0.0)
            std::memcpy(&b, &v, sizeof b);
        return b;
    }

    Gruppe &GruppeVon(bool aussergew, long long n, bool myNeg, bool mzNeg) {
        const auto gleich = [&](const Gruppe &g) {
            return g.aussergew == aussergew && g.n == n && g.myNeg == myNeg && g.mzNeg == mzNeg;
        };
        if (m_Letzte < m_Gruppen.size() && gleich(m_Gruppen[m_Letzte]))
            return m_Gruppen[m_Letzte];
        for (size_t i = 0; i < m_Gruppen.size(); ++i)
            if (gleich(m_Gruppen[i])) {
                m_Letzte = i;
                return m_Gruppen[i];
            }
        m_Letzte = m_Gruppen.size();
        Gruppe &g = m_Gruppen.emplace_back();
        g.aussergew = aussergew;
        g.n = n;
        g.myNeg = myNeg;
        g.mzNeg = mzNeg;
        g.gefaltet = m_bGefaltet;
        g.weite.fill(-std::numeric_limits<double>::infinity());
        return g;
    }

    // The octagon of the group's extreme points: its corners and its edges, when it is convex.
    static void Achteck(Gruppe &g) {
        g.ecken.clear();
        g.kanten.clear();
        for (const Punkt &p : g.ecke)
            if (g.ecken.empty() || p.My != g.ecken.back().My || p.Mz != g.ecken.back().Mz)
                g.ecken.push_back(p);
        while (g.ecken.size() > 1 && g.ecken.back().My == g.ecken.front().My && g.ecken.back().Mz == g.ecken.front().Mz)
            g.ecken.pop_back();
        if (g.ecken.size() < 3) {
            g.ecken.clear();
            return;
        }
        for (size_t j = 0; j < g.ecken.size(); ++j) {
            const Punkt &a = g.ecken[j], &b = g.ecken[(j + 1) % g.ecken.size()];
            const double dy = b.My - a.My, dz = b.Mz - a.Mz;
            const double l = std::hypot(dy, dz);
            if (!(l > 0.0)) {
                g.ecken.clear();
                g.kanten.clear();
                return;
            }
            g.kanten.push_back({a.My, a.Mz, -dz / l, dy / l});
        }
        for (size_t j = 0; j < g.kanten.size(); ++j) {
            const Kante &a = g.kanten[j], &b = g.kanten[(j + 1) % g.kanten.size()];
            if (a.ny * b.nz - a.nz * b.ny < 0.0) {
                g.ecken.clear();
                g.kanten.clear();
                return;
            }
        }
    }

    // Whether (My, Mz) lies inside every edge by more than rand.
    static bool Drin(const std::vector<Kante> &kanten, double My, double Mz, double rand) {
        if (kanten.empty())
            return false;
        for (const Kante &k : kanten)
            if (!((My - k.ay) * k.ny + (Mz - k.az) * k.nz > rand))
                return false;
        return true;
    }

    // Whether (My, Mz) lies inside the octagon, else inside the outline of the points kept (made anew after a few
    // more), by a millionth of the moments' size.
    static bool Innen(Gruppe &g, double My, double Mz) {
        const double rand = 1e-6 * g.groesse;
        if (!Drin(g.kanten, My, Mz, rand)) {
            if (g.liste.size() - g.bis >= 8 || (g.huelle.empty() && g.liste.size() > g.bis))
                Umriss(g);
            if (!Drin(g.huellKanten, My, Mz, rand))
                return false;
        }
        g.rand = std::min(g.rand, rand);
        return true;
    }

    // Adds the origin and the points' feet on the axes: a resistance symmetric about both axes and convex holds the
    // mirror images of each point, and so these.
    static void MitFuessen(std::vector<Punkt> &p) {
        double my = 0.0, mz = 0.0;
        for (const Punkt &q : p) {
            my = std::max(my, q.My);
            mz = std::max(mz, q.Mz);
        }
        p.push_back({0.0, 0.0});
        p.push_back({my, 0.0});
        p.push_back({0.0, mz});
    }

    // The outline of the points kept and its edges.
    static void Umriss(Gruppe &g) {
        std::vector<Punkt> p = std::move(g.huelle);
        p.insert(p.end(), g.liste.begin() + static_cast<std::ptrdiff_t>(g.bis), g.liste.end());
        g.bis = g.liste.size();
        if (g.gefaltet)
            MitFuessen(p);
        g.huelle = Huelle(std::move(p));
        g.huellKanten.clear();
        const std::vector<Punkt> &h = g.huelle;
        if (h.size() < 3)
            return;
        for (size_t j = 0; j < h.size(); ++j) {
            const Punkt &a = h[j], &b = h[(j + 1) % h.size()];
            const double dy = b.My - a.My, dz = b.Mz - a.Mz;
            const double l = std::hypot(dy, dz);
            if (!(l > 0.0)) {
                g.huellKanten.clear();
                return;
            }
            const Kante k{a.My, a.Mz, -dz / l, dy / l};
            if (!g.gefaltet || (k.ny <= 0.0 && k.nz <= 0.0))
                g.huellKanten.push_back(k);
        }
    }

    // AlleAuslassen by the magnitudes: every state's (|My|, |Mz|) lies in the rectangle up to (my, mz). An edge of
    // the outline away from the axes faces the origin, so it holds every state where it holds the rectangle's far
    // corner; else it holds them where the least any choice of the entries reaches across it, in each of the four
    // mirror images of its normal (summen, My and Mz in lanes aMy and aMz), keeps inside by more than the rounding of
    // those sums could take off. The outline is made anew where a state would make it anew before it looks at it.
    bool AlleAuslassenGefaltet(bool aussergew, long long n, double my, double mz, ZustandsSummen &summen, size_t aMy,
                               size_t aMz) {
        Gruppe *gp = nullptr;
        for (Gruppe &h : m_Gruppen)
            if (h.aussergew == aussergew && h.n == n)
                gp = &h;
        if (!gp)
            return false;
        Gruppe &g = *gp;
        if (g.liste.size() - g.bis >= 8 || (g.huelle.empty() && g.liste.size() > g.bis))
            Umriss(g);
        const double rand = 1e-6 * g.groesse;
        if (g.huellKanten.empty())
            return false;
        double betrag = -1.0;
        for (const Kante &k : g.huellKanten) {
            if ((my - k.ay) * k.ny + (mz - k.az) * k.nz > rand)
                continue;
            if (betrag < 0.0)
                betrag = summen.Betraege(aMy, aMz);
            const double ny[4] = {k.ny, -k.ny, k.ny, -k.ny}, nz[4] = {k.nz, k.nz, -k.nz, -k.nz};
            double kleinste[4];
            summen.Kleinste(aMy, aMz, ny, nz, 4, kleinste);
            // 3 · 80 + 10 roundings of at most 2^-53 of the magnitudes at most.
            const double schlupf = 1e-11 * (betrag + std::fabs(k.ay) + std::fabs(k.az)) + 1e-290;
            for (double v : kleinste)
                if (!(v - (k.ay * k.ny + k.az * k.nz) - schlupf > rand))
                    return false;
        }
        g.rand = std::min(g.rand, rand);
        return true;
    }

    // The outline of points (monotone chain, strict turns only), counterclockwise.
    static std::vector<Punkt> Huelle(std::vector<Punkt> p) {
        std::sort(p.begin(), p.end(),
                  [](const Punkt &a, const Punkt &b) { return a.My != b.My ? a.My < b.My : a.Mz < b.Mz; });
        if (p.size() < 3)
            return p;
        const auto kreuz = [](const Punkt &o, const Punkt &a, const Punkt &b) {
            return (a.My - o.My) * (b.Mz - o.Mz) - (a.Mz - o.Mz) * (b.My - o.My);
        };
        std::vector<Punkt> h(2 * p.size());
        size_t k = 0;
        for (size_t i = 0; i < p.size(); ++i) {
            while (k >= 2 && kreuz(h[k - 2], h[k - 1], p[i]) <= 0.0)
                --k;
            h[k++] = p[i];
        }
        for (size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
            while (k >= t && kreuz(h[k - 2], h[k - 1], p[i]) <= 0.0)
                --k;
            h[k++] = p[i];
        }
        h.resize(k - 1);
        return h;
    }

    bool m_bPolygon, m_bGefaltet;
    std::vector<double> m_Ny, m_Nz, m_Kleinste;
    std::array<double, 6> m_Min, m_Max;
    // The range of each force the kept states span, and the one given (Vorgeben; empty where lo > hi).
    std::array<double, 6> m_GehaltenMin, m_GehaltenMax, m_SaatMin, m_SaatMax;
    // The most a state left out passed a range by, within what its patterns take as 0.
    std::array<double, 6> m_Null{};
    double m_N = std::numeric_limits<double>::quiet_NaN();
    long long m_NGerundet = 0;
    std::vector<Gruppe> m_Gruppen;
    size_t m_Letzte = 0;
};

} // namespace

void C1ZadiX::GetSchnittgrKombListe(int iStab, double x, int aux1, int aux2, const ZustandsAuswahl &auswahl,
                                    std::vector<Lastzustand> &liste) {
    const bool exakt = GetAnzSchnittgrKomb() <= m_nExaktGrenze;
    if (exakt && !auswahl.auchDiese) {
        AlleZustaende(iStab, x, aux1, aux2, liste);
        return;
    }
    // As above, the states are written over the list's entries.
    size_t anz = 0;

    // Above the bound: per combination only the states that can govern what the consumer reads.
    // The values the directions read, per kind of combination (the rest are never looked at); any number outside
    // 1 … 12 asks for all of them.
    const auto gelesen = [](const std::vector<int> &ecken, const std::vector<int> &extreme) {
        std::array<bool, 12> b{};
        bool alle = false;
        for (size_t a = 0; a < ecken.size() && a < 3; ++a)
            (ecken[a] >= 1 && ecken[a] <= 12 ? b[static_cast<size_t>(ecken[a] - 1)] : alle) = true;
        for (int c : extreme)
            (c >= 1 && c <= 12 ? b[static_cast<size_t>(c - 1)] : alle) = true;
        if (alle)
            b.fill(true);
        return b;
    };
    const std::array<bool, 12> gelesenTrag = gelesen(auswahl.ecken, auswahl.extreme);
    const std::array<bool, 12> gelesenGebrauch = gelesen(auswahl.eckenGebrauch, auswahl.extremeGebrauch);

    // The patterns an earlier list made here, to keep (merken) or to take over (alte).
    MusterListe *gemerkt = nullptr;
    const bool merken = m_ZustandsMuster.modus == 1 && plat::ResultCachesEnabled();
    bool uebernehmen = m_ZustandsMuster.modus == 2 && !m_ZustandsMuster.listen.empty() && plat::ResultCachesEnabled();
    if (merken || uebernehmen) {
        size_t p = 0;
        bool gleich = true;
        const std::vector<uint64_t> &bild = m_ZustandsMuster.kombinationen;
        KombinationsBild([&](uint64_t w) {
            gleich = gleich && p < bild.size() && bild[p] == w;
            ++p;
        });
        gleich = gleich && p == bild.size();
        uint64_t xBits = 0;
        std::memcpy(&xBits, &x, sizeof x);
        MusterOrt ort{
            iStab, xBits, aux1, aux2, {auswahl.ecken, auswahl.extreme, auswahl.eckenGebrauch, auswahl.extremeGebrauch}};
        if (merken) {
            if (!gleich) {
                m_ZustandsMuster.listen.clear();
                m_ZustandsMuster.kombinationen.clear();
                KombinationsBild([this](uint64_t w) { m_ZustandsMuster.kombinationen.push_back(w); });
            }
            gemerkt = &m_ZustandsMuster.listen[std::move(ort)];
            *gemerkt = MusterListe();
        } else if (gleich) {
            const auto it = m_ZustandsMuster.listen.find(ort);
            if (it != m_ZustandsMuster.listen.end() && it->second.gueltig)
                gemerkt = &it->second;
        }
        uebernehmen = uebernehmen && gemerkt;
    }
    size_t kopf = 0; // the next head of gemerkt->muster to take over

    // Work lists of one combination, their memory kept from one to the next.
    std::vector<std::array<double, 12>> g;
    std::vector<int> stufen;
    std::vector<Muster> muster;
    std::array<unsigned char, 128> ort{}; // place in the text of the entry of pattern bit p (entry Anz - p)
    std::string basis;
    MusterArbeit arbeit;
    // Patterns are shared between combinations only with the caches: without them each is made afresh.
    const bool teilen = plat::ResultCachesEnabled();
    MusterKlassen klassen(m_KlassenMasken);
    std::array<unsigned char, 128> lfGelesen{}, lfGleich{};
    m_ListenWerte.resize(128);
    ZustandsSummen &reihenSummen = m_ReihenSummen;
    const bool summenMerken = plat::ResultCachesEnabled();
    // Written for entries 1 … Anz before they are read.
    std::array<double, C1Komb::kLastfaelle> kdef;
    // Load cases 0 … 127 read in this list, those whose values are the kept ones (gemerkt), those with a value not
    // finite or too large; bit lf % 64 of word lf / 64.
    std::array<uint64_t, 2> gelesenBits{}, gleichBits{}, nichtEndlichBits{};
    // What follows from a combination alone, kept from list to list while its kind and entries stay as they were:
    // nullptr when a load case lies outside the text (the plain path below takes it).
    const auto listenKombination = [this](int e, const Kombination &k) -> const ListenKombination * {
        if (k.Anz < 0 || k.Anz >= C1Komb::kLastfaelle)
            return nullptr;
        const size_t ne = static_cast<size_t>(e);
        // Made for every combination at once: the entries are large, and growing one by one moves them all.
        if (m_ListenKombinationen.size() <= ne)
            m_ListenKombinationen.resize(std::max(ne, static_cast<size_t>(std::max(m_Komb.mKombAnz, 0))) + 1);
        ListenKombination &c = m_ListenKombinationen[ne];
        const size_t n = static_cast<size_t>(k.Anz) + 1;
        const Kombination &a = c.kombination;
        if (c.gemacht && m_KombinationenFest != 0 && c.fest == m_KombinationenFest)
            return c.schnell ? &c : nullptr;
        c.fest = m_KombinationenFest;
        if (c.gemacht && a.Art == k.Art && a.KLED == k.KLED && a.Anz == k.Anz &&
            std::memcmp(a.Lf.data(), k.Lf.data(), n * sizeof(int)) == 0 &&
            std::memcmp(a.ksi.data(), k.ksi.data(), n * sizeof(double)) == 0 &&
            std::memcmp(a.ga_o.data(), k.ga_o.data(), n * sizeof(double)) == 0 &&
            std::memcmp(a.ga_u.data(), k.ga_u.data(), n * sizeof(double)) == 0)
            return c.schnell ? &c : nullptr;
        c.gemacht = true;
        c.kombination = k;
        c.schnell = c.einmal = c.kdefEins = c.teilbar = true;
        c.lfBits = {};
        c.klasse = {};
        c.klasse[0] = istGebrauch(k.Art);
        c.bitVon = {};
        c.basis.assign(80, '0');
        for (int i = 1; i <= k.Anz; ++i) {
            const size_t j = static_cast<size_t>(i);
            const int lf = k.Lf[j];
            if (lf < 0 || lf >= 80) {
                c.schnell = false;
                break;
            }
            const size_t l = static_cast<size_t>(lf);
            const uint64_t b = uint64_t{1} << (l & 63);
            const size_t w = l >> 6;
            c.lfBits[w] |= b;
            c.einmal = c.einmal && c.basis[l] == '0';
            c.basis[l] = '1';
            c.ort[static_cast<size_t>(k.Anz - i)] = static_cast<unsigned char>(l);
            c.bitVon[l] = eintragsBit(k.Anz, i);
            const double f = FaktorKdef(lf, k);
            c.kdef[j] = f;
            c.kdefEins = c.kdefEins && f == 1.0;
            // The class as MusterKlassen::eintrag makes it, but for the values (nichtEndlichBits).
            const double d = k.ksi[j] * (k.ga_o[j] - k.ga_u[j]);
            if (!(std::fabs(d) <= kGross) || f != 1.0) {
                c.teilbar = false;
                continue;
            }
            c.teilbar = c.teilbar && (c.klasse[1 + w] & b) == 0;
            c.klasse[1 + w] |= b;
            c.klasse[3 + w] |= d < 0.0 ? b : 0;
            c.klasse[5 + w] |= d == 0.0 ? b : 0;
        }
        return c.schnell ? &c : nullptr;
    };
    // States left out as auswahl.innen asks: the outlines and extremes of the states kept so far.
    InnenAuslassen *const innen = auswahl.innen;
    std::optional<InnenPruefung> pruefung;
    // What the patterns of the combination walked take as 0, by component (ZustandsSummen::Vernachlaessigt).
    std::array<double, 12> null{};
    bool gescheitert = false;
    bool alleBemessen = true;
    // Combinations tried whole and left out whole: where few are, the rest of the list sums their states alone.
    int ganzVersuche = 0, ganzTreffer = 0;
    if (innen) {
        innen->schluessel.clear();
        innen->stellen.clear();
        innen->klassen.clear();
        innen->zuletzt = false;
        innen->ausgelassen = 0;
        innen->ganzAusgelassen = 0;
        pruefung.emplace(innen->polygon, innen->gefaltet);
        alleBemessen = std::none_of(m_Komb.m_Einwirkung.begin(), m_Komb.m_Einwirkung.end(),
                                    [](const Einwirkung &w) { return w.NichtBemessen; });
        if (pruefung->Gefaltet() && !innen->saat.empty())
            pruefung->Vorgeben(SaatKraefte(iStab, x, aux1, aux2, innen->saat, gelesenTrag, alleBemessen));
    }
    for (int e = 1; e <= m_Komb.mKombAnz; ++e) {
        const Kombination &k = m_Komb.m_Kombination.at(static_cast<size_t>(e));
        if (k.Art == 0)
            continue;
        // Whether the walk passes the combination's states over (not designed), and whether they are ultimate.
        const bool ohne = innen && !alleBemessen && m_Komb.IsNichtBemessenKomb(e);
        const bool tragend = k.Art == 1 || k.Art == 2 || k.Art == 6;
        stufen.clear();
        if (istGebrauch(k.Art)) {
            for (int i = 0; i < m_nStufen && i < 5; ++i)
                if (m_StufeKombArt.at(static_cast<size_t>(i)) == k.Art)
                    stufen.push_back(i);
        } else {
            stufen.push_back(0);
        }
        for (int stufe : stufen) {
            m_iStufe = stufe;
            // A kind with no direction to look in has no state that could govern.
            if (istGebrauch(k.Art) ? auswahl.eckenGebrauch.empty() && auswahl.extremeGebrauch.empty()
                                   : auswahl.ecken.empty() && auswahl.extreme.empty())
                continue;
            const std::array<bool, 12> &benutzt = istGebrauch(k.Art) ? gelesenGebrauch : gelesenTrag;
            // The components read, in order.
            std::array<size_t, 12> komp{};
            size_t nKomp = 0;
            for (size_t c = 0; c < 12; ++c)
                if (benutzt[c])
                    komp[nKomp++] = c;
            // The values read here are those the kept patterns were made from.
            bool gleicheWerte = gemerkt != nullptr;
            // The values the point keeps are read in place.
            const LastfallPunkt *punkt = SucheLastfallPunkt(iStab, x, aux1, aux2);
            // The values of load case lf at the point; those of load cases 0 … 127 are read once per list into
            // m_ListenWerte (the same for every combination) and compared once with the kept ones.
            const auto werteVon = [&](int lf, double gelesen[12]) -> const double * {
                const bool tafel = lf >= 0 && lf < 128;
                const size_t l = static_cast<size_t>(lf);
                if (tafel && lfGelesen[l])
                    return m_ListenWerte[l].data();
                const double *v = gelesen;
                if (punkt && lf >= 0 && l < punkt->da.size() && punkt->da[l]) {
                    v = punkt->werte[l].data();
                } else {
                    LastfallWerte(true, iStab, lf, x, aux1, aux2, gelesen);
                    punkt = SucheLastfallPunkt(iStab, x, aux1, aux2);
                }
                if (!tafel)
                    return v;
                std::memcpy(m_ListenWerte[l].data(), v, sizeof m_ListenWerte[l]);
                lfGelesen[l] = 1;
                lfGleich[l] = gemerkt && gemerkt->Werte(lf, v, merken);
                const uint64_t bit = uint64_t{1} << (l & 63);
                gelesenBits[l >> 6] |= bit;
                gleichBits[l >> 6] |= lfGleich[l] ? bit : 0;
                bool endlich = true;
                for (size_t c = 0; c < 12; ++c)
                    endlich = endlich && std::fabs(v[c]) <= kGross;
                nichtEndlichBits[l >> 6] |= endlich ? 0 : bit;
                return m_ListenWerte[l].data();
            };
            bool einmal = true; // each load case once: a state's text is the base with its favourable entries
            bool imText = true;
            bool kdefEins = true; // every creep factor 1
            const std::string *basisText = &basis;
            const unsigned char *ortVon = ort.data();
            const double *kdefVon = kdef.data();
            const ListenKombination *kl = teilen ? listenKombination(e, k) : nullptr;
            if (kl) {
                // What follows from the combination alone is kept from the list before; the values are read once
                // per list.
                if (((kl->lfBits[0] & ~gelesenBits[0]) | (kl->lfBits[1] & ~gelesenBits[1])) != 0)
                    for (int i = 1; i <= k.Anz; ++i) {
                        double gelesen[12];
                        werteVon(k.Lf[static_cast<size_t>(i)], gelesen);
                    }
                if (gemerkt)
                    gleicheWerte = ((kl->lfBits[0] & ~gleichBits[0]) | (kl->lfBits[1] & ~gleichBits[1])) == 0;
                klassen.setze(kl->klasse, kl->teilbar && ((kl->lfBits[0] & nichtEndlichBits[0]) |
                                                          (kl->lfBits[1] & nichtEndlichBits[1])) == 0);
                einmal = kl->einmal;
                kdefEins = kl->kdefEins;
                basisText = &kl->basis;
                ortVon = kl->ort.data();
                kdefVon = kl->kdef.data();
            } else {
                klassen.beginne(istGebrauch(k.Art));
                // With the values: the place of each entry in the text and the text with every entry unfavourable;
                // an entry outside the text takes the checked writes below, and the places stop there.
                basis.assign(80, '0');
                for (int i = 1; i <= k.Anz; ++i) {
                    const int lf = k.Lf.at(static_cast<size_t>(i));
                    double gelesen[12];
                    const double *v = werteVon(lf, gelesen);
                    if (gemerkt)
                        gleicheWerte = (lf >= 0 && lf < 128 ? lfGleich[static_cast<size_t>(lf)] != 0
                                                            : gemerkt->Werte(lf, v, merken)) &&
                                       gleicheWerte;
                    if (teilen)
                        klassen.eintrag(lf,
                                        k.ksi.at(static_cast<size_t>(i)) *
                                            (k.ga_o.at(static_cast<size_t>(i)) - k.ga_u.at(static_cast<size_t>(i))),
                                        FaktorKdef(lf, k), v);
                    const size_t l = static_cast<size_t>(lf);
                    imText = imText && l < 80;
                    if (!imText)
                        continue;
                    einmal = einmal && basis[l] == '0';
                    basis[l] = '1';
                    ort[static_cast<size_t>(k.Anz - i)] = static_cast<unsigned char>(l);
                    const double f = FaktorKdef(lf, k);
                    kdef[static_cast<size_t>(i)] = f;
                    kdefEins = kdefEins && f == 1.0;
                }
            }
            if (merken && !gleicheWerte)
                gemerkt->gueltig = false;
            const uint64_t kennung = static_cast<uint64_t>(e) << 32 | static_cast<uint32_t>(stufe);
            bool uebernommen = false;
            if (uebernehmen) {
                const std::vector<std::array<uint64_t, 2>> &alt = gemerkt->muster;
                if (kopf < alt.size() && alt[kopf][0] == kennung && alt[kopf][1] <= alt.size() - kopf - 1) {
                    const size_t n = static_cast<size_t>(alt[kopf][1]);
                    if (gleicheWerte) {
                        muster.assign(alt.begin() + static_cast<std::ptrdiff_t>(kopf + 1),
                                      alt.begin() + static_cast<std::ptrdiff_t>(kopf + 1 + n));
                        uebernommen = true;
                        ++m_ZustandsMuster.uebernommen;
                    }
                    kopf += 1 + n;
                } else {
                    uebernehmen = false;
                }
            }
            // Only the components read are summed (CalcXKomb gives a combination past its range none).
            const bool teile = auswahl.nurGelesene && e < C1Komb::kKombinationen;
            // The bits of a pattern that name entries (high word, low word).
            const Muster eintraege = eintragsBits(std::clamp(k.Anz, 0, 128));
            // The states' sums from each entry's two products, made once for the combination: the components read
            // (four neighbours, or all twelve with the others set to 0), or all twelve for a full list.
            size_t c0 = 0;
            size_t breite = 12;
            if (teile && nKomp > 0 && komp[0] + 4 <= 12 && komp[nKomp - 1] < komp[0] + 4) {
                c0 = komp[0];
                breite = 4;
            }
            // The ultimate states the walk designs are offered to pruefung, when their keys follow from the pattern
            // (ZustandsSchluessel gives the pattern's bits under the combination's number).
            const bool pruefen = tragend && !ohne && imText && k.Anz <= 96;
            // The sums of the combination's states prepared from the values the point keeps, once for both tries
            // below. The bounds that try the combination whole read N … Mz alone: where the list sums all twelve
            // components, they are prepared for the last eight (schmal) until a state is summed.
            std::optional<bool> vorbereitet;
            bool schmal = false;
            const auto vorbereiten = [&](bool nurSchranken) {
                if (vorbereitet && (nurSchranken || !schmal))
                    return *vorbereitet;
                // kdef was written with the places above (every entry, as the text holds them all).
                schmal = nurSchranken && !teile && breite == 12;
                vorbereitet =
                    imText && punkt && e < C1Komb::kKombinationen && !punkt->werte.empty() &&
                    reihenSummen.Vorbereiten(k, punkt->werte[0].data(), punkt->da.data(), punkt->da.size(),
                                             kdefEins ? nullptr : kdefVon, schmal ? 4 : c0, schmal ? 8 : breite);
                return *vorbereitet;
            };
            // Whether the walk may try to leave every state of the combination out at once, from n patterns.
            const auto ganzVersuchen = [&](bool reihe, size_t n) {
                return reihe && pruefen && pruefung && innen->ganzeKombinationen && n > 1 &&
                       (pruefung->Gefaltet() || ganzVersuche < 16 || 4 * ganzTreffer >= ganzVersuche) &&
                       (teile || !summenMerken || punkt->summen.size() >= LastfallPunkt::kMerkGrenze);
            };
            // Whether the bounds of the sums show every state left out: the patterns take the entries immer
            // favourable in each one, and those outside nie in none (the choice a state sums with copies bits of
            // its pattern, so it is taken of the patterns' common bits once). m: the patterns, read where pruefung
            // does not compare by magnitudes.
            const auto ganzAusgelassen = [&](Muster immer, Muster nie, const std::vector<Muster> &m) {
                immer = reihenSummen.Wirksam(immer);
                nie = reihenSummen.Wirksam(nie);
                ++ganzVersuche;
                std::array<double, 12> lo{}, hi{};
                const size_t a0 = schmal ? 4 : c0, b = schmal ? 8 : breite;
                if (!reihenSummen.Schranken(lo.data() + a0, hi.data() + a0, immer, {~nie[0], ~nie[1]}))
                    return false;
                if (teile)
                    for (size_t c = 0; c < 12; ++c)
                        if (!benutzt[c])
                            lo[c] = hi[c] = 0.0;
                return (!teile || (benutzt[10] && benutzt[11])) && a0 <= 10 && a0 + b >= 12 &&
                       pruefung->AlleAuslassen(k.Art == 2, lo, hi, reihenSummen, 10 - a0, 11 - a0, m);
            };
            // A combination left out whole noted by its number and the range of its class's n patterns.
            const auto nachKlasseNotieren = [&](const std::pair<size_t, size_t> &bereich, size_t n) {
                innen->klassen.push_back({static_cast<uint64_t>(e), bereich.first, bereich.second});
                innen->zuletzt = true;
                innen->ausgelassen += static_cast<int>(n);
                ++innen->ganzAusgelassen;
                ++ganzTreffer;
            };
            // Where the walk compares by magnitudes, notes by class and its class has patterns, the bounds are
            // tried before the patterns are given: a combination left out whole needs them not.
            bool ganzVersucht = false;
            if (!uebernommen && teilen && !merken && innen && innen->nachKlasse && pruefung && pruefung->Gefaltet()) {
                Muster immer{}, nie{};
                if (klassen.grenzen(k, kl ? kl->bitVon.data() : nullptr, immer, nie)) {
                    const std::pair<size_t, size_t> bereich = *klassen.Bereich();
                    const size_t n = bereich.second - bereich.first;
                    if (ganzVersuchen(vorbereiten(true), n)) {
                        ganzVersucht = true;
                        if (ganzAusgelassen(immer, nie, {})) {
                            ++m_nMusterGeteilt;
                            nachKlasseNotieren(bereich, n);
                            continue;
                        }
                    }
                }
            }
            bool geteilt = false;
            if (!uebernommen && teilen) {
                geteilt = klassen.finde(k, muster, kl ? kl->bitVon.data() : nullptr);
                m_nMusterGeteilt += geteilt;
            }
            if (!uebernommen && !geteilt) {
                // Generators: how far entry i moves the point from favourable to unfavourable.
                g.assign(static_cast<size_t>(k.Anz) + 1, {});
                for (int i = 1; i <= k.Anz; ++i) {
                    const int lf = k.Lf.at(static_cast<size_t>(i));
                    double gelesen[12];
                    const double *v = werteVon(lf, gelesen);
                    const double f = FaktorKdef(lf, k);
                    const double d = k.ksi.at(static_cast<size_t>(i)) *
                                     (k.ga_o.at(static_cast<size_t>(i)) - k.ga_u.at(static_cast<size_t>(i)));
                    std::array<double, 12> &gi = g[static_cast<size_t>(i)];
                    for (size_t a = 0; a < nKomp; ++a) {
                        const size_t c = komp[a];
                        gi[c] = d * (c < 6 ? v[c] * f : v[c]);
                    }
                }
                const bool gebrauch = istGebrauch(k.Art);
                musterBilden(k, gebrauch ? auswahl.eckenGebrauch : auswahl.ecken,
                             gebrauch ? auswahl.extremeGebrauch : auswahl.extreme, komp, nKomp, g, m_nMusterSortiert,
                             muster, arbeit,
                             [this](const std::vector<Vec3> &u, std::vector<Vec3> &w,
                                    std::vector<std::array<double, 3>> &grenzen) -> const std::vector<Vec3> & {
                                 return Richtungen(u, w, grenzen);
                             });
                if (teilen)
                    klassen.merken(k, muster);
            }
            if (merken) {
                gemerkt->muster.push_back({kennung, muster.size()});
                gemerkt->muster.insert(gemerkt->muster.end(), muster.begin(), muster.end());
            }
            const auto bitGesetzt = [&k](const std::array<uint64_t, 2> &v, int i) {
                const int p = k.Anz - i;
                return ((v[p < 64 ? 1 : 0] >> (p % 64)) & 1) != 0;
            };
            // The state text of a pattern.
            const auto textVon = [&](const std::array<uint64_t, 2> &v, std::string &t) {
                if (imText && einmal) {
                    // A text of the list's last use has the length: copied in place, in a few moves.
                    if (t.size() == 80 && basisText->size() == 80)
                        std::memcpy(t.data(), basisText->data(), 80);
                    else
                        t.assign(*basisText);
                    char *c = t.data();
                    for (uint64_t b = v[1] & eintraege[1]; b != 0; b &= b - 1)
                        c[ortVon[static_cast<size_t>(__builtin_ctzll(b))]] = '0';
                    for (uint64_t b = v[0] & eintraege[0]; b != 0; b &= b - 1)
                        c[ortVon[64 + static_cast<size_t>(__builtin_ctzll(b))]] = '0';
                } else if (imText) {
                    t.assign(80, '0');
                    char *c = t.data();
                    for (int i = 1; i <= k.Anz; ++i)
                        c[ortVon[static_cast<size_t>(k.Anz - i)]] = bitGesetzt(v, i) ? '0' : '1';
                } else {
                    t.assign(80, '0');
                    for (int i = 1; i <= k.Anz; ++i)
                        t.at(static_cast<size_t>(k.Lf.at(static_cast<size_t>(i)))) = bitGesetzt(v, i) ? '0' : '1';
                }
            };
            const bool reihe = vorbereiten(true);
            // What the combination's patterns take as 0, where its states are compared from prepared sums (after
            // vorbereiten(false)); made when a state first passes a range.
            bool nullDa = false;
            const auto nullVon = [&]() -> const std::array<double, 12> & {
                if (!nullDa) {
                    null.fill(0.0);
                    if (reihe)
                        reihenSummen.Vernachlaessigt(null.data() + c0, c0 < 6 ? 6 - c0 : 0);
                    nullDa = true;
                }
                return null;
            };
            // Whether the state just summed is left out: it is taken off the list, the walk notes its key alone.
            const auto auslassen = [&](const std::array<uint64_t, 2> &v, const Lastzustand &z) {
                if (!pruefen || !pruefung)
                    return false;
                bool nichtEndlich = false;
                if (!pruefung->Auslassen(k.Art == 2, z.w, nullVon, nichtEndlich)) {
                    if (nichtEndlich) {
                        // A force not finite: nothing more is left out, and what was left out is taken again.
                        gescheitert = innen->ausgelassen > 0;
                        pruefung.reset();
                    }
                    return false;
                }
                innen->schluessel.push_back(
                    {static_cast<uint64_t>(static_cast<uint32_t>(e)) << 32 | (v[0] & eintraege[0]),
                     v[1] & eintraege[1]});
                innen->zuletzt = true;
                ++innen->ausgelassen;
                --anz;
                innen->stellen.push_back(static_cast<uint32_t>(anz));
                return true;
            };
            // A state the walk takes that stays on the list.
            const auto behalten = [&] {
                if (innen && !ohne)
                    innen->zuletzt = false;
            };
            // Every state of the combination left out, when the bounds of its sums show it before they are made.
            if (!ganzVersucht && ganzVersuchen(reihe, muster.size())) {
                Muster immer = {~uint64_t{0}, ~uint64_t{0}}, nie{};
                for (const Muster &v : muster) {
                    immer = {immer[0] & v[0], immer[1] & v[1]};
                    nie = {nie[0] | v[0], nie[1] | v[1]};
                }
                if (ganzAusgelassen(immer, nie, muster)) {
                    // Patterns from the class (shared, or made here and kept for it) are noted by the class;
                    // patterns taken over from the pass before keep their keys.
                    const auto &bereich = klassen.Bereich();
                    if (innen->nachKlasse && !uebernommen && bereich &&
                        bereich->second - bereich->first == muster.size()) {
                        nachKlasseNotieren(*bereich, muster.size());
                        continue;
                    }
                    const size_t alt = innen->schluessel.size();
                    innen->schluessel.resize(alt + muster.size());
                    std::array<uint64_t, 2> *s = innen->schluessel.data() + alt;
                    for (const std::array<uint64_t, 2> &v : muster)
                        *s++ = {static_cast<uint64_t>(static_cast<uint32_t>(e)) << 32 | (v[0] & eintraege[0]),
                                v[1] & eintraege[1]};
                    innen->stellen.insert(innen->stellen.end(), muster.size(), static_cast<uint32_t>(anz));
                    innen->zuletzt = true;
                    innen->ausgelassen += static_cast<int>(muster.size());
                    ++innen->ganzAusgelassen;
                    ++ganzTreffer;
                    continue;
                }
            }
            // The states' own sums: every component the list keeps.
            if (reihe)
                vorbereiten(false);
            for (const std::array<uint64_t, 2> &v : muster) {
                if (anz == liste.size())
                    liste.emplace_back();
                Lastzustand &z = liste[anz++];
                z.iKomb = e;
                z.iStufe = stufe;
                // A full sum goes through CalcXKomb while the point keeps the sums it gives: they are asked again.
                if (reihe && (teile || !summenMerken || punkt->summen.size() >= LastfallPunkt::kMerkGrenze)) {
                    const double *w = reihenSummen.Summe(v);
                    if (teile) {
                        z.w.fill(0.0);
                        for (size_t a = 0; a < nKomp; ++a)
                            z.w[komp[a]] = w[komp[a] - c0];
                    } else {
                        std::copy(w, w + 12, z.w.begin());
                    }
                    if (auslassen(v, z))
                        continue;
                    textVon(v, z.state);
                    behalten();
                    continue;
                }
                textVon(v, z.state);
                // The point may move when CalcXKomb reads a load case it does not keep.
                if (!(teile && punkt && SummiereTeile(k, *punkt, z.state, komp.data(), nKomp, z.w.data()))) {
                    CalcXKomb(e, z.state, "Stab", iStab, x, aux1, aux2, z.w.data());
                    punkt = SucheLastfallPunkt(iStab, x, aux1, aux2);
                }
                if (!auslassen(v, z))
                    behalten();
            }
        }
    }
    // Left out by a margin the outlines the list ends with no longer keep far enough from their tolerance, or a force
    // not finite: the list is made again whole.
    if (innen && innen->ausgelassen > 0 &&
        (gescheitert || !pruefung || !pruefung->Gehalten() || !pruefung->SaatGehalten())) {
        ZustandsAuswahl ganz = auswahl;
        ganz.innen = nullptr;
        innen->schluessel.clear();
        innen->stellen.clear();
        innen->klassen.clear();
        innen->zuletzt = false;
        innen->ausgelassen = 0;
        innen->ganzAusgelassen = 0;
        GetSchnittgrKombListe(iStab, x, aux1, aux2, ganz, liste);
        return;
    }
    liste.resize(anz);
    if (innen)
        SaatWaehlen(liste, pruefung && pruefung->Gefaltet(), alleBemessen, innen->saat);
    if (exakt)
        MitAuchDiesen(iStab, x, aux1, aux2, auswahl.auchDiese, liste);
}

namespace {

// Whether the walk offers combination iKomb's states to InnenPruefung with a key: ultimate, designed, each load case
// within the state text, at most 96 entries.
bool geprueft(const C1Komb &komb, int iKomb, bool alleBemessen) {
    if (iKomb < 1 || iKomb > komb.mKombAnz || static_cast<size_t>(iKomb) >= komb.m_Kombination.size())
        return false;
    const Kombination &k = komb.m_Kombination[static_cast<size_t>(iKomb)];
    if ((k.Art != 1 && k.Art != 2 && k.Art != 6) || k.Anz < 0 || k.Anz > 96 || k.Anz >= C1Komb::kLastfaelle)
        return false;
    for (int i = 1; i <= k.Anz; ++i)
        if (k.Lf[static_cast<size_t>(i)] < 0 || k.Lf[static_cast<size_t>(i)] >= 80)
            return false;
    return alleBemessen || !komb.IsNichtBemessenKomb(iKomb);
}

} // namespace

std::vector<std::pair<bool, std::array<double, 12>>> C1ZadiX::SaatKraefte(int iStab, double x, int aux1, int aux2,
                                                                          const std::vector<InnenAuslassen::Saat> &saat,
                                                                          const std::array<bool, 12> &gelesen,
                                                                          bool alleBemessen) {
    std::vector<std::pair<bool, std::array<double, 12>>> kraefte;
    constexpr size_t komp[6] = {6, 7, 8, 9, 10, 11};
    for (const InnenAuslassen::Saat &s : saat) {
        if (s.state.size() != 80 || !geprueft(m_Komb, s.iKomb, alleBemessen))
            continue;
        const Kombination &k = m_Komb.m_Kombination[static_cast<size_t>(s.iKomb)];
        std::array<double, 12> w{};
        // The load cases the point does not keep yet are read as the walk reads them; the sums are not kept.
        const LastfallPunkt *punkt = SucheLastfallPunkt(iStab, x, aux1, aux2);
        for (int i = 1; i <= k.Anz; ++i) {
            const size_t lf = static_cast<size_t>(k.Lf[static_cast<size_t>(i)]);
            if (!(punkt && lf < punkt->da.size() && punkt->da[lf])) {
                double gelesen[12];
                LastfallWerte(true, iStab, static_cast<int>(lf), x, aux1, aux2, gelesen);
                punkt = SucheLastfallPunkt(iStab, x, aux1, aux2);
            }
        }
        if (!(punkt && SummiereTeile(k, *punkt, s.state, komp, 6, w.data())))
            continue;
        // The walk's states carry only the components read.
        for (size_t c = 0; c < 12; ++c)
            if (!gelesen[c])
                w[c] = 0.0;
        kraefte.emplace_back(k.Art == 2, w);
    }
    return kraefte;
}

void C1ZadiX::SaatWaehlen(const std::vector<Lastzustand> &liste, bool gefaltet, bool alleBemessen,
                          std::vector<InnenAuslassen::Saat> &saat) const {
    saat.clear();
    if (!gefaltet)
        return;
    // Per situation and N (to 0.001 kN) the state furthest out in nine directions of (|My|, |Mz|); over all the
    // least and the largest of each force.
    struct Weit {
        bool aussergew;
        long long n;
        std::array<double, 9> weite;
        std::array<size_t, 9> nr;
    };
    static const std::array<std::array<double, 2>, 9> richtung = [] {
        std::array<std::array<double, 2>, 9> r{};
        for (size_t j = 0; j < 9; ++j) {
            const double a = 0.5 * std::numbers::pi * static_cast<double>(j) / 8.0;
            r[j] = {std::cos(a), std::sin(a)};
        }
        return r;
    }();
    std::vector<Weit> weit;
    std::array<size_t, 12> extrem{};
    std::array<double, 12> wert{};
    bool erster = true;
    std::vector<size_t> nr;
    for (size_t i = 0; i < liste.size(); ++i) {
        const Lastzustand &z = liste[i];
        if (!geprueft(m_Komb, z.iKomb, alleBemessen) || z.state.size() != 80)
            continue;
        bool endlich = true;
        for (size_t c = 6; c < 12; ++c)
            endlich = endlich && std::isfinite(z.w[c]);
        if (!endlich)
            continue;
        for (size_t c = 0; c < 6; ++c) {
            const double v = z.w[6 + c];
            if (erster || v < wert[c]) {
                wert[c] = v;
                extrem[c] = i;
            }
            if (erster || v > wert[6 + c]) {
                wert[6 + c] = v;
                extrem[6 + c] = i;
            }
        }
        erster = false;
        const bool aussergew = m_Komb.m_Kombination[static_cast<size_t>(z.iKomb)].Art == 2;
        const long long n = std::llround(z.w[6] * 1000.0);
        auto it =
            std::find_if(weit.begin(), weit.end(), [&](const Weit &w) { return w.aussergew == aussergew && w.n == n; });
        if (it == weit.end()) {
            Weit w{aussergew, n, {}, {}};
            w.weite.fill(-1.0);
            weit.push_back(w);
            it = weit.end() - 1;
        }
        const double my = std::fabs(z.w[10]), mz = std::fabs(z.w[11]);
        for (size_t r = 0; r < 9; ++r) {
            const double v = richtung[r][0] * my + richtung[r][1] * mz;
            if (v > it->weite[r]) {
                it->weite[r] = v;
                it->nr[r] = i;
            }
        }
    }
    if (erster)
        return;
    nr.assign(extrem.begin(), extrem.end());
    for (const Weit &w : weit)
        nr.insert(nr.end(), w.nr.begin(), w.nr.end());
    std::sort(nr.begin(), nr.end());
    nr.erase(std::unique(nr.begin(), nr.end()), nr.end());
    for (size_t i : nr)
        saat.push_back({liste[i].iKomb, liste[i].state});
}

bool C1ZadiX::SummiereTeile(const Kombination &k, const LastfallPunkt &punkt, const std::string &modus,
                            const size_t *komp, size_t nKomp, double out[12]) const {
    const int n = std::min(k.Anz, static_cast<int>(C1Komb::kLastfaelle) - 1);
    double summe[12] = {};
    // Forces that lie within four neighbours are summed side by side where the processor has AVX.
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx && nKomp > 0 && komp[0] >= 6 && komp[0] + 4 <= 12 && komp[nKomp - 1] < komp[0] + 4) {
        const size_t c0 = komp[0];
        double vier[4];
        if (!fensterSummen(k, n, punkt.werte.data()->data(), punkt.da, modus, c0, vier))
            return false;
        for (size_t a = 0; a < nKomp; ++a)
            summe[komp[a]] = vier[komp[a] - c0];
        std::copy(summe, summe + 12, out);
        return true;
    }
    for (int i = 1; i <= n; ++i) {
        int lf = 0;
        double faktor = 0.0;
        const int r = eintrag(k, i, punkt.da, modus, lf, faktor);
        if (r < 0)
            return false;
        if (r == 0)
            continue;
        const double f = FaktorKdef(lf, k);
        const double *w = punkt.werte[static_cast<size_t>(lf)].data();
        for (size_t a = 0; a < nKomp; ++a) {
            const size_t c = komp[a];
            summe[c] += (c < 6 ? w[c] * f : w[c]) * faktor;
        }
    }
    std::copy(summe, summe + 12, out);
    return true;
}

bool C1ZadiX::MusterListe::Werte(int lf, const double v[12], bool merkenNeu) {
    if (lf < 0 || lf >= C1Komb::kLastfaelle)
        return false;
    const size_t l = static_cast<size_t>(lf);
    if (l >= da.size()) {
        werte.resize(l + 1);
        da.resize(l + 1, 0);
    }
    if (da[l])
        return std::memcmp(werte[l].data(), v, sizeof werte[l]) == 0;
    if (!merkenNeu)
        return false;
    std::memcpy(werte[l].data(), v, sizeof werte[l]);
    da[l] = 1;
    return true;
}

template <class F> void C1ZadiX::KombinationsBild(F &&wort) const {
    const auto bits = [](double d) {
        uint64_t b = 0;
        std::memcpy(&b, &d, sizeof d);
        return b;
    };
    wort(static_cast<uint64_t>(m_Komb.mKombAnz));
    wort(static_cast<uint64_t>(m_nStufen));
    for (int a : m_StufeKombArt)
        wort(static_cast<uint64_t>(a));
    for (int e = 1; e <= m_Komb.mKombAnz; ++e) {
        const Kombination &k = m_Komb.m_Kombination.at(static_cast<size_t>(e));
        wort(static_cast<uint64_t>(static_cast<uint32_t>(k.Art)) << 32 | static_cast<uint32_t>(k.Anz));
        if (k.Art == 0)
            continue;
        for (int i = 1; i <= k.Anz; ++i) {
            const size_t j = static_cast<size_t>(i);
            wort(static_cast<uint64_t>(static_cast<uint32_t>(k.Lf.at(j))));
            wort(bits(k.ksi.at(j)));
            wort(bits(k.ga_o.at(j)));
            wort(bits(k.ga_u.at(j)));
            wort(bits(FaktorKdef(k.Lf.at(j), k)));
        }
    }
}

void C1ZadiX::ZustandsMusterMerken(int modus) {
    m_ZustandsMuster.modus = modus;
    m_ZustandsMuster.uebernommen = 0;
    if (modus == 0) {
        m_ZustandsMuster.listen.clear();
        m_ZustandsMuster.kombinationen.clear();
    }
}

const std::vector<std::array<double, 3>> &C1ZadiX::Richtungen(const std::vector<std::array<double, 3>> &u,
                                                              std::vector<std::array<double, 3>> &w,
                                                              std::vector<std::array<double, 3>> &grenzen) {
    if (!plat::ResultCachesEnabled()) {
        regionen(u, w, grenzen);
        return w;
    }
    constexpr size_t kAnordnungen = 16;
    for (const Anordnung &a : m_Anordnungen)
        if (a.u.size() == u.size() && (u.empty() || std::memcmp(a.u.data(), u.data(), u.size() * sizeof u[0]) == 0))
            return a.w;
    // Up to kAnordnungen are kept; past that each new one takes the place of the oldest.
    size_t platz = m_Anordnungen.size();
    if (platz < kAnordnungen)
        m_Anordnungen.emplace_back();
    else
        platz = m_nAnordnungNaechste++ % kAnordnungen;
    Anordnung &a = m_Anordnungen[platz];
    a.u = u;
    regionen(u, a.w, grenzen);
    return a.w;
}

namespace {

// Whether key is a state of a combination in klassen (ascending by number; number, first and end of the range of its
// class's patterns, maske(j) the words of pattern j of n).
template <class Klassen, class Maske>
bool klasseHat(const C1Komb &komb, const Klassen &klassen, size_t n, const Maske &maske,
               const std::array<uint64_t, 2> &key) {
    const uint64_t e = key[0] >> 32;
    auto it = std::lower_bound(klassen.begin(), klassen.end(), e,
                               [](const auto &a, uint64_t b) { return static_cast<uint64_t>(a[0]) < b; });
    if (it == klassen.end() || static_cast<uint64_t>((*it)[0]) != e || e > static_cast<uint64_t>(komb.mKombAnz) ||
        e >= komb.m_Kombination.size())
        return false;
    const Kombination &k = komb.m_Kombination[static_cast<size_t>(e)];
    if (k.Anz < 0 || k.Anz > 96)
        return false;
    // Each load case's bit in the combination's patterns (entry i: bit Anz - i), as the walk gives a class's patterns
    // to it.
    std::array<Muster, 128> bitVon{};
    for (int i = 1; i <= k.Anz; ++i) {
        const int lf = k.Lf[static_cast<size_t>(i)];
        if (lf < 0 || lf >= 128)
            return false;
        bitVon[static_cast<size_t>(lf)] = eintragsBit(k.Anz, i);
    }
    const Muster eintraege = eintragsBits(k.Anz);
    for (; it != klassen.end() && static_cast<uint64_t>((*it)[0]) == e; ++it)
        for (size_t j = (*it)[1]; j < (*it)[2] && j < n; ++j) {
            const Muster m = maske(j);
            const Muster v = musterDerLastfaelle(bitVon.data(), m[0], m[1]);
            if ((v[0] & eintraege[0]) == (key[0] & 0xffffffffu) && (v[1] & eintraege[1]) == key[1])
                return true;
        }
    return false;
}

} // namespace

bool C1ZadiX::KlasseHat(const std::vector<std::array<uint64_t, 3>> &klassen,
                        const std::vector<std::array<uint64_t, 2>> &masken, const std::array<uint64_t, 2> &key) const {
    return klasseHat(
        m_Komb, klassen, masken.size(), [&masken](size_t j) { return masken[j]; }, key);
}

bool C1ZadiX::KlasseHat(const LinienOrt &o, const std::array<uint64_t, 2> &key) const {
    if (o.weit)
        return klasseHat(
            m_Komb, o.klassen, o.masken.size() / 2,
            [&o](size_t j) {
                return Muster{o.masken[2 * j], o.masken[2 * j + 1]};
            },
            key);
    return klasseHat(
        m_Komb, o.klassen, o.masken.size(),
        [&o](size_t j) {
            return Muster{o.masken[j], 0};
        },
        key);
}

void C1ZadiX::KlassenNotieren(LinienOrt &o, const std::vector<std::array<uint64_t, 3>> &klassen) const {
    const std::vector<std::array<uint64_t, 2>> &alle = m_KlassenMasken;
    o.klassen.clear();
    o.masken.clear();
    // A location keeps the patterns of the classes it names, each range once (a class's range starts where no
    // other does), in one word each where no pattern of the list takes a load case from 64 on.
    o.weit = std::any_of(alle.begin(), alle.end(), [](const Muster &m) { return m[1] != 0; });
    constexpr uint64_t kFrei = std::numeric_limits<uint32_t>::max();
    // Per range start in the list's patterns: the range's end and its start in o.masken, once it is copied.
    std::vector<std::array<uint64_t, 2>> kopiert(alle.size(), {0, kFrei});
    o.klassen.reserve(klassen.size());
    for (const auto &[e, von, bis0] : klassen) {
        const uint64_t bis = std::min<uint64_t>(bis0, alle.size());
        const uint64_t n = bis > von ? bis - von : 0;
        uint64_t anfang = 0;
        if (n > 0) {
            std::array<uint64_t, 2> &k = kopiert[von];
            if (k[1] == kFrei || k[0] != bis) {
                k = {bis, o.masken.size() / (o.weit ? 2 : 1)};
                for (uint64_t j = von; j < bis; ++j) {
                    o.masken.push_back(alle[j][0]);
                    if (o.weit)
                        o.masken.push_back(alle[j][1]);
                }
            }
            anfang = k[1];
        }
        if (e > kFrei || anfang + n > kFrei)
            throw C1Exception("C1ZadiX::KlassenNotieren, zu viele Klassenmuster");
        o.klassen.push_back(
            {static_cast<uint32_t>(e), static_cast<uint32_t>(anfang), static_cast<uint32_t>(anfang + n)});
    }
    o.masken.shrink_to_fit();
}
