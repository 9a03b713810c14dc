#include "brix/model/SchubMuster.h"

#include "brix/model/C1Komb.h"
#include "platform/ResultCaches.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <immintrin.h>
#include <limits>
#include <map>
#include <numeric>
#include <tuple>

namespace schubmuster {

namespace {

// Two magnitudes side by side, and the mask of a comparison of two.
typedef double Zwei __attribute__((vector_size(16)));
typedef int64_t Maske __attribute__((vector_size(16)));

// std::floor's value (but for the sign of a zero), without a call where v lies well within whole numbers.
inline double Abrunden(double v) {
    if (std::fabs(v) < 0x1p52) {
        const double t = static_cast<double>(static_cast<int64_t>(v));
        return t > v ? t - 1.0 : t;
    }
    return std::floor(v);
}

// A cell's offset (0 … 2^20) as a word and back, by way of a signed one: the conversions of unsigned words take
// branches.
inline uint64_t Ganz(double v) {
    return static_cast<uint64_t>(static_cast<int64_t>(v));
}
inline double Zahl(uint64_t v) {
    return static_cast<double>(static_cast<int64_t>(v));
}

// A thinning's short key: a point's three cells less the least (16 bits each, complemented so that the keys ascend
// downwards), its list (2 bits) and its place (14 bits). Ascending keys are the points downwards by their cells, of
// equal cells by list and place.
constexpr int kKurz = 16, kStelle = 14;
inline uint64_t KurzesWort(uint64_t zellen, uint64_t liste, size_t platz) {
    return (~zellen & ((uint64_t{1} << 3 * kKurz) - 1)) << kKurz | liste << kStelle | platz;
}
// Whether a component fits a key of weite steps: its cells (raster step above 0) from tief to hoch span less, or,
// without a step, its points hold one value (tief, hoch: its least and largest value).
inline bool PasstInSchluessel(double raster, double tief, double hoch, double weite) {
    return raster > 0.0 ? hoch - tief < weite : hoch == tief;
}
// A short key's second and third cells (less the least) and its place.
inline double KurzZweite(uint64_t x) {
    return Zahl(~(x >> kKurz) >> kKurz & ((uint64_t{1} << kKurz) - 1));
}
inline double KurzDritte(uint64_t x) {
    return Zahl(~(x >> kKurz) & ((uint64_t{1} << kKurz) - 1));
}
inline size_t KurzPlatz(uint64_t x) {
    return static_cast<size_t>(x & ((uint64_t{1} << kStelle) - 1));
}

// Short keys in ascending order: sorted by the first component's cells (the two high bytes) alone, a third of the
// passes; the keys of equal first cells then stand together, and an insertion sort of the whole list moves each key
// within its run only, most keys not at all.
void KurzOrdnen(std::vector<uint64_t> &k, std::vector<uint64_t> &puffer) {
    Ordnen(k, puffer, 6);
    const size_t n = k.size();
    for (size_t i = 1; i < n; ++i) {
        const uint64_t x = k[i];
        if (k[i - 1] <= x)
            continue;
        size_t j = i;
        do {
            k[j] = k[j - 1];
            --j;
        } while (j > 0 && k[j - 1] > x);
        k[j] = x;
    }
}

// The staircase of a sweep over points downwards by their first component: ascending by the second component, each
// with the largest third component of the points so far with at least that second one (so falling); a flat list, as
// fronts are short. Whether a point (second component a, third b) is matched by none so far; it then joins, and
// the pairs it dominates leave.
// The place of the first step whose second component is not below a (as std::lower_bound finds it), halving without
// branches: the steps come in no order the processor could guess.
inline size_t ErsteStufe(const std::vector<Stufe> &treppe, double a) {
    size_t n = treppe.size();
    if (n == 0)
        return 0;
    const Stufe *t = treppe.data();
    size_t i = 0;
    while (n > 1) {
        const size_t halb = n / 2;
        // By a product, not a choice: a choice compiles to a jump.
        i += static_cast<size_t>(t[i + halb - 1].a < a) * halb;
        n -= halb;
    }
    return i + static_cast<size_t>(t[i].a < a);
}

// (a, b) into the staircase before it, the first step whose second component is not below a, where none holds it.
inline void Eintragen(std::vector<Stufe> &treppe, std::vector<Stufe>::iterator it, double a, double b) {
    // The pairs it dominates (second component at most a, third at most b) lie just before the first key above a:
    // the first of them takes its place, the others leave.
    auto bis = it != treppe.end() && it->a == a ? it + 1 : it;
    auto von = bis;
    while (von != treppe.begin() && std::prev(von)->b <= b)
        --von;
    if (von == bis) {
        treppe.insert(von, Stufe{a, b});
    } else {
        *von = Stufe{a, b};
        treppe.erase(von + 1, bis);
    }
}

bool Treppe(std::vector<Stufe> &treppe, double a, double b) {
    const auto it = treppe.begin() + static_cast<std::ptrdiff_t>(ErsteStufe(treppe, a));
    if (it != treppe.end() && it->b >= b)
        return false;
    Eintragen(treppe, it, a, b);
    return true;
}

// As Treppe, trying first zeuge, the step that held the last pair held, and keeping the step that holds this one. A
// step leaves the staircase only for one that holds it, so a step once in it holds its pairs for good; pairs near
// one another are often held by the same.
bool Treppe(std::vector<Stufe> &treppe, double a, double b, Stufe &zeuge) {
    if (zeuge.a >= a && zeuge.b >= b)
        return false;
    const auto it = treppe.begin() + static_cast<std::ptrdiff_t>(ErsteStufe(treppe, a));
    if (it != treppe.end() && it->b >= b) {
        zeuge = *it;
        return false;
    }
    Eintragen(treppe, it, a, b);
    return true;
}

// Whether the staircase holds (a, b), as Treppe with zeuge finds it, without taking it.
bool Gehalten(const std::vector<Stufe> &treppe, double a, double b, Stufe &zeuge) {
    if (zeuge.a >= a && zeuge.b >= b)
        return true;
    const size_t i = ErsteStufe(treppe, a);
    if (i < treppe.size() && treppe[i].b >= b) {
        zeuge = treppe[i];
        return true;
    }
    return false;
}

// Keeps the points no other point matches or exceeds in every component by more than raster (0: exact); of equal
// points the first. Sorted by the first component downwards, a point is dominated when a point before it holds at
// least its second and third components: the staircase of those pairs answers that in logarithmic time.
// zweite, when given, marks the points of a second list (p holds two lists interleaved), neither of which holds a
// point that another of its own matches or exceeds (the halves of a walk's step over an exactly thinned front): a
// point is then held only against the other list (in the short path), and each list, where nearly in the order the
// sort below gives, is put in order by insertion and the two are merged instead of sorted. With Rang, of equal points
// the one of the lowest rank (a point's bits above 80, its family member) stays, then the first.
template <bool Rang = false>
void Ausduennen(Punkte &p, const Vektor &raster, Arbeit &w, const std::vector<char> *zweite = nullptr) {
    const bool exakt = raster == Vektor{0.0, 0.0, 0.0};
    const auto rang = [&p](size_t i) { return Rang ? p[i].bits[1] >> 16 : uint64_t{0}; };
    constexpr size_t kN = 32;
    if (p.size() <= (exakt ? 24 : kN)) {
        // Few points: each against the others, two at a time and without branches. Per list its points' components,
        // ranks and places side by side, filled to an even count with a point that matches none.
        struct Liste {
            std::array<double, kN> x, y, z, rg, platz;
            size_t n = 0;
        };
        std::array<Liste, 2> l;
        const size_t m = p.size();
        // Two lists of which neither holds a point that another of its own matches (the halves of a walk's step
        // over a front): a point is matched only by one of the other list. Else one list, each point against all.
        // On a raster the points' cells are compared, and a step's change moves the cells of one half apart.
        const bool zwei = exakt && zweite && zweite->size() == m;
        const auto zelle = [&raster, exakt](double v, size_t c) {
            return exakt || raster[c] <= 0.0 ? v : Abrunden(v / raster[c]);
        };
        for (size_t i = 0; i < m; ++i) {
            Liste &t = l[zwei && (*zweite)[i] ? 1 : 0];
            t.x[t.n] = zelle(p[i].v[0], 0);
            t.y[t.n] = zelle(p[i].v[1], 1);
            t.z[t.n] = zelle(p[i].v[2], 2);
            t.rg[t.n] = static_cast<double>(rang(i));
            t.platz[t.n++] = static_cast<double>(i);
        }
        for (Liste &t : l)
            if (t.n % 2 != 0) {
                const double weit = std::numeric_limits<double>::infinity();
                t.x[t.n] = t.y[t.n] = t.z[t.n] = -weit;
                t.rg[t.n] = t.platz[t.n] = weit;
            }
        std::array<char, kN> weg{};
        const auto gegen = [&weg](const Liste &a, const Liste &b) {
            for (size_t u = 0; u < a.n; ++u) {
                const Zwei xi = {a.x[u], a.x[u]}, yi = {a.y[u], a.y[u]}, zi = {a.z[u], a.z[u]}, ri = {a.rg[u], a.rg[u]},
                           ii = {a.platz[u], a.platz[u]};
                Maske dominiert{};
                for (size_t v = 0; v < b.n; v += 2) {
                    Zwei xj, yj, zj, rj, ij;
                    std::memcpy(&xj, &b.x[v], sizeof xj);
                    std::memcpy(&yj, &b.y[v], sizeof yj);
                    std::memcpy(&zj, &b.z[v], sizeof zj);
                    std::memcpy(&rj, &b.rg[v], sizeof rj);
                    std::memcpy(&ij, &b.platz[v], sizeof ij);
                    const Maske ge = (xj >= xi) & (yj >= yi) & (zj >= zi);
                    if constexpr (Rang) {
                        const Maske vor = (xj != xi) | (yj != yi) | (zj != zi) | (rj < ri) | ((rj == ri) & (ij < ii));
                        dominiert |= ge & vor;
                    } else {
                        dominiert |= ge & ((xj != xi) | (yj != yi) | (zj != zi) | (ij < ii));
                    }
                }
                weg[static_cast<size_t>(a.platz[u])] = (dominiert[0] | dominiert[1]) != 0;
            }
        };
        if (zwei) {
            gegen(l[0], l[1]);
            gegen(l[1], l[0]);
        } else {
            gegen(l[0], l[0]);
        }
        size_t n = 0;
        for (size_t i = 0; i < m; ++i)
            if (!weg[i])
                p[n++] = p[i];
        p.resize(n);
        return;
    }
    if (exakt && !zweite) {
        // One list, as all members' fronts together: most of its points are matched by one of a few others. Each
        // is held against those kept so far, which leave when it matches them; the few left are sorted below.
        std::vector<size_t> &oben = w.oben;
        oben.clear();
        constexpr size_t kHoechstens = 64;
        const auto ge = [&p](size_t a, size_t b) {
            return (p[a].v[0] >= p[b].v[0]) & (p[a].v[1] >= p[b].v[1]) & (p[a].v[2] >= p[b].v[2]);
        };
        for (size_t i = 0; i < p.size() && oben.size() <= kHoechstens; ++i) {
            // An earlier point matches it when at least as large, and of equal ones when of no higher rank.
            const bool gedeckt = std::any_of(oben.begin(), oben.end(), [&](size_t j) {
                return ge(j, i) && (p[j].v != p[i].v || rang(j) <= rang(i));
            });
            if (gedeckt)
                continue;
            std::erase_if(oben, [&](size_t j) { return ge(i, j) && (p[j].v != p[i].v || rang(i) < rang(j)); });
            oben.push_back(i);
        }
        if (oben.size() <= kHoechstens) {
            std::sort(oben.begin(), oben.end());
            for (size_t k = 0; k < oben.size(); ++k)
                p[k] = p[oben[k]];
            p.resize(oben.size());
        }
    }
    std::vector<std::pair<Vektor, size_t>> &r = w.sortiert;
    r.resize(p.size());
    Vektor tief, hoch;
    tief.fill(std::numeric_limits<double>::infinity());
    hoch.fill(-std::numeric_limits<double>::infinity());
    bool endlich = true, dritteNull = true;
    for (size_t i = 0; i < p.size(); ++i) {
        Vektor v = p[i].v;
        for (size_t c = 0; c < 3 && !exakt; ++c)
            if (raster[c] > 0.0)
                v[c] = Abrunden(v[c] / raster[c]);
        r[i] = {v, i};
        for (size_t c = 0; c < 3; ++c) {
            tief[c] = std::min(tief[c], v[c]);
            hoch[c] = std::max(hoch[c], v[c]);
        }
        endlich = endlich && std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
        dritteNull = dritteNull && v[2] == 0.0;
    }
    // The sweep over the n points in the thinning's order, punkt(j) giving the second and third component (or cell) of
    // the j-th and its place. Where every third component is 0, a point stays when its second component exceeds every
    // one before it; else where the staircase of those before does not hold it.
    const auto fegen = [&p, &w](bool zwei, size_t n, auto &&punkt) {
        Punkte &bleibt = w.bleibt;
        bleibt.clear();
        if (zwei) {
            double bester = 0.0;
            for (size_t j = 0; j < n; ++j)
                if (const auto [a, b, i] = punkt(j); j == 0 || a > bester) {
                    bleibt.push_back(p[i]);
                    bester = a;
                }
        } else {
            std::vector<Stufe> &treppe = w.treppe;
            treppe.clear();
            for (size_t j = 0; j < n; ++j)
                if (const auto [a, b, i] = punkt(j); Treppe(treppe, a, b))
                    bleibt.push_back(p[i]);
        }
        p.swap(bleibt);
    };
    // On a raster whose cells span less than 16 bits per component (a component without one: a single value), a
    // point's cells and place pack into one word (the list 0), which sorts fastest; the keys' order is that of vor
    // below, and the sweeps compare the cells less the least as they would the cells.
    bool kurz = !Rang && !exakt && endlich && p.size() < (size_t{1} << kStelle);
    for (size_t c = 0; c < 3 && kurz; ++c)
        kurz = PasstInSchluessel(raster[c], tief[c], hoch[c], double{1 << kKurz});
    if (kurz) {
        std::vector<uint64_t> &k = w.gegenKurz;
        k.resize(r.size());
        for (size_t i = 0; i < r.size(); ++i) {
            const Vektor &v = r[i].first;
            k[i] = KurzesWort(Ganz(v[0] - tief[0]) << 2 * kKurz | Ganz(v[1] - tief[1]) << kKurz | Ganz(v[2] - tief[2]),
                              0, i);
        }
        KurzOrdnen(k, w.gegenPuffer);
        fegen(dritteNull, k.size(), [&k](size_t j) {
            return std::tuple{KurzZweite(k[j]), KurzDritte(k[j]), KurzPlatz(k[j])};
        });
        return;
    }
    // Downwards by the components, equal points in their order.
    const auto vor = [&rang](const std::pair<Vektor, size_t> &a, const std::pair<Vektor, size_t> &b) {
        if constexpr (Rang) {
            const uint64_t ra = rang(a.second), rb = rang(b.second);
            return std::tie(b.first[0], b.first[1], b.first[2], ra, a.second) <
                   std::tie(a.first[0], a.first[1], a.first[2], rb, b.second);
        }
        return std::tie(b.first[0], b.first[1], b.first[2], a.second) <
               std::tie(a.first[0], a.first[1], a.first[2], b.second);
    };
    bool gemischt = false;
    // Short lists sort as fast as they split.
    if (zweite && zweite->size() == r.size() && r.size() >= 25) {
        std::vector<std::pair<Vektor, size_t>> &eins = w.eins, &zwei = w.zwei;
        eins.clear();
        zwei.clear();
        for (size_t i = 0; i < r.size(); ++i)
            ((*zweite)[i] ? zwei : eins).push_back(r[i]);
        // Each half is sorted by insertion while it is nearly in order (the step's change moves a point's cells past
        // those of its neighbours only), else as a whole.
        const auto ordnen = [&vor](std::vector<std::pair<Vektor, size_t>> &h) {
            size_t zuege = 0;
            const size_t hoechstens = 2 * h.size();
            for (size_t i = 1; i < h.size(); ++i) {
                if (!vor(h[i], h[i - 1]))
                    continue;
                const std::pair<Vektor, size_t> e = h[i];
                size_t k = i;
                for (; k > 0 && vor(e, h[k - 1]); --k)
                    h[k] = h[k - 1];
                h[k] = e;
                zuege += i - k;
                if (zuege > hoechstens) {
                    std::sort(h.begin(), h.end(), vor);
                    return;
                }
            }
        };
        ordnen(eins);
        ordnen(zwei);
        std::merge(eins.begin(), eins.end(), zwei.begin(), zwei.end(), r.begin(), vor);
        gemischt = true;
    }
    if (!gemischt)
        std::sort(r.begin(), r.end(), vor);
    fegen(dritteNull, r.size(), [&r](size_t j) {
        const auto &[v, i] = r[j];
        return std::tuple{v[1], v[2], i};
    });
}

} // namespace

void ParetoMuster(const std::vector<Vektor> &g, const Vektor &basis, const Vektor &s, const Vektor &tol,
                  std::vector<Bits> &muster, size_t grenze) {
    Arbeit a;
    ParetoMuster(g, basis, s, tol, muster, grenze, a);
}

namespace {

// Orders the mixed generators gemischt (places in gs): those that add most (against the spans of the components)
// first. What the points can still add then shrinks soonest, so that the test of what they can reach and the anchors
// let points go early, and the fronts between stay small.
template <class V>
void GrossZuerst(const std::vector<V> &gs, std::vector<size_t> &gemischt,
                 std::vector<std::pair<double, size_t>> &folge) {
    constexpr size_t D = std::tuple_size_v<V>;
    V spanne{};
    for (const size_t i : gemischt)
        for (size_t c = 0; c < D; ++c)
            spanne[c] += std::fabs(gs[i][c]);
    folge.clear();
    for (const size_t i : gemischt) {
        double dazu = 0.0;
        for (size_t c = 0; c < D; ++c)
            if (spanne[c] > 0.0)
                dazu += std::max(0.0, gs[i][c]) / spanne[c];
        folge.emplace_back(-dazu, i);
    }
    // Stable: of equal ones the first stays first. Few generators are sorted in place, without a buffer.
    const auto vor = [](const auto &x, const auto &y) { return x.first < y.first; };
    if (folge.size() <= 32) {
        for (size_t j = 1; j < folge.size(); ++j)
            for (size_t k = j; k > 0 && vor(folge[k], folge[k - 1]); --k)
                std::swap(folge[k], folge[k - 1]);
    } else {
        std::stable_sort(folge.begin(), folge.end(), vor);
    }
    for (size_t j = 0; j < folge.size(); ++j)
        gemischt[j] = folge[j].second;
}

// Whether a point can still reach the quadrant s (up to tol) with at most r more per component.
template <class V> struct Erreichbar {
    const V &s, &tol;
    // The test for one reach r, made once for the many points of a step: a component not compared reaches without
    // bound, and each point is tested without branches.
    struct Mit {
        V weit, unten;
        template <class P> bool operator()(const P &p) const {
            if constexpr (std::tuple_size_v<V> == 3) {
                // The first two components side by side, the same sums and comparisons.
                Zwei v, w, u;
                std::memcpy(&v, p.v.data(), sizeof v);
                std::memcpy(&w, weit.data(), sizeof w);
                std::memcpy(&u, unten.data(), sizeof u);
                const Maske unter = v + w < u;
                return ((unter[0] | unter[1]) == 0) & !(p.v[2] + weit[2] < unten[2]);
            } else {
                bool ja = true;
                for (size_t c = 0; c < std::tuple_size_v<V>; ++c)
                    ja &= !(p.v[c] + weit[c] < unten[c]);
                return ja;
            }
        }
    };
    Mit mit(const V &r) const {
        Mit m;
        for (size_t c = 0; c < std::tuple_size_v<V>; ++c) {
            m.weit[c] = s[c] != 0.0 ? r[c] : std::numeric_limits<double>::infinity();
            m.unten[c] = -tol[c];
        }
        return m;
    }
    template <class P> bool operator()(const P &p, const V &r) const { return mit(r)(p); }
};

// Splits the first n generators of g under the signs s (gs: signed): those that add in every compared component are
// taken into start (setze(bits, i) marks one), those that take away in every one never, and the others (gemischt)
// are walked, those that add most first. rest[j] is what the mixed ones from j on can add at most, over
// anfang.
template <class V, class P, class Setze>
void Einteilen(const std::vector<V> &g, size_t n, const V &s, const V &anfang, const Setze &setze, P &start,
               std::vector<V> &gs, std::vector<size_t> &gemischt, std::vector<V> &rest,
               std::vector<std::pair<double, size_t>> &folge) {
    constexpr size_t D = std::tuple_size_v<V>;
    gemischt.clear();
    gs.resize(n);
    for (size_t i = 0; i < n; ++i) {
        bool plus = false, minus = false;
        for (size_t c = 0; c < D; ++c) {
            gs[i][c] = s[c] * g[i][c];
            plus = plus || gs[i][c] > 0.0;
            minus = minus || gs[i][c] < 0.0;
        }
        if (plus && minus) {
            gemischt.push_back(i);
        } else if (plus) {
            for (size_t c = 0; c < D; ++c)
                start.v[c] += gs[i][c];
            setze(start.bits, i);
        }
    }
    GrossZuerst(gs, gemischt, folge);
    rest.assign(gemischt.size() + 1, anfang);
    for (size_t j = gemischt.size(); j-- > 0;)
        for (size_t c = 0; c < D; ++c)
            rest[j][c] = rest[j + 1][c] + std::max(0.0, gs[gemischt[j]][c]);
}

// One step of a walk: each point of front without and with the change x (setze marks it taken), those that can
// still reach the quadrant with r; zweite, when given, marks the points that take it.
template <class V, class P, class Setze>
void Schritt(const std::vector<P> &front, const V &x, const V &r, const Erreichbar<V> &erreichbar, const Setze &setze,
             std::vector<P> &neu, std::vector<char> *zweite) {
    // Room for both of every point first: the points are written in place and the lists cut to what they hold.
    neu.resize(2 * front.size());
    if (zweite)
        zweite->resize(2 * front.size());
    constexpr size_t D = std::tuple_size_v<V>;
    const typename Erreichbar<V>::Mit drin = erreichbar.mit(r);
    size_t n = 0;
    for (const P &p : front) {
        if (drin(p)) {
            neu[n] = p;
            if (zweite)
                (*zweite)[n] = 0;
            ++n;
        }
        P &q = neu[n];
        q = p;
        for (size_t c = 0; c < D; ++c)
            q.v[c] += x[c];
        setze(q.bits);
        if (drin(q)) {
            if (zweite)
                (*zweite)[n] = 1;
            ++n;
        }
    }
    neu.resize(n);
    if (zweite)
        zweite->resize(n);
}

// Whether every state a point can still reach lies within tol of an edge of the quadrant s where the shears at the
// point and at the other section (the first two components) take opposite signs: where the sum of the two (signed
// by the quadrant) reaches no more than their tolerances together (summe: the point's sum and what the steps still
// to come can add to it at most), a state never exceeds both tolerances, so it lies up to tol in a quadrant of equal
// signs, whose walk gives a state that matches it. Those quadrants never leave a state so, and the walk of the
// opposite signs need not give it. (Where each load case moves both shears alike, as at most locations of a beam, the
// sum stays 0 and those quadrants hold only the states of no shear.)
template <class V> bool AmRand(const V &s, const V &tol, double summe) {
    if constexpr (std::tuple_size_v<V> == 3)
        return s[0] * s[1] < 0.0 && summe <= tol[0] + tol[1];
    return false;
}

// What the steps from each on can add at most to the sum of the first two components (per step of the mixed
// generators gemischt of gs, and 0 after the last).
template <class V>
void SummenReichweite(const std::vector<V> &gs, const std::vector<size_t> &gemischt, std::vector<double> &summe) {
    summe.assign(gemischt.size() + 1, 0.0);
    for (size_t j = gemischt.size(); j-- > 0;)
        summe[j] = summe[j + 1] + std::max(0.0, gs[gemischt[j]][0] + gs[gemischt[j]][1]);
}

// The walk over the generators: those that add in every compared component are taken from the start, those that
// take away in every one never, and each of the others doubles the front, which the filter thins (ausduennen with
// a raster, 0: exact) and a point leaves once it cannot reach the quadrant even with all that is still to come.
template <class V, class P, class Filter>
void Wandern(const std::vector<V> &g, const V &basis, const V &s, const V &tol, std::vector<Bits> &muster,
             size_t grenze, const V &raster0, std::vector<V> &gs, std::vector<V> &rest, std::vector<size_t> &gemischt,
             std::vector<P> &front, std::vector<P> &neu, std::vector<char> &zweite, const Filter &ausduennen,
             const std::vector<V> *anker = nullptr, V *mehr = nullptr) {
    constexpr size_t D = std::tuple_size_v<V>;
    muster.clear();
    if (mehr)
        *mehr = V{};
    // A point leaves once an anchor holds all it can still reach (the components the quadrant compares).
    const auto gedeckt = [&](const P &p, const V &r) {
        for (const V &a : *anker) {
            bool ja = true;
            for (size_t c = 0; c < D; ++c)
                ja &= s[c] == 0.0 || p.v[c] + r[c] <= a[c];
            if (ja)
                return true;
        }
        return false;
    };
    const bool mitAnker = anker && !anker->empty();
    // Forces that are not finite lie in no quadrant, and give the walk no order.
    const auto endlich = [](const V &v) {
        double summe = 0.0;
        for (const double x : v)
            summe += x;
        return std::isfinite(summe);
    };
    if (!endlich(basis) || !std::all_of(g.begin(), g.end(), endlich))
        return;
    P start{};
    for (size_t c = 0; c < D; ++c)
        start.v[c] = s[c] * basis[c];
    std::vector<std::pair<double, size_t>> folge;
    const auto setzeBit = [](Bits &b, size_t i) { b[i / 64] |= uint64_t{1} << (i % 64); };
    Einteilen(g, std::min<size_t>(g.size(), 128), s, V{}, setzeBit, start, gs, gemischt, rest, folge);
    std::vector<double> summe;
    SummenReichweite(gs, gemischt, summe);
    const auto amRand = [&](const P &p, size_t j) { return AmRand(s, tol, p.v[0] + p.v[1] + summe[j]); };
    V spanne{}; // the largest change a pattern can make, per component
    for (const V &x : gs)
        for (size_t c = 0; c < D; ++c)
            spanne[c] += std::fabs(x[c]);
    const Erreichbar<V> erreichbar{s, tol};
    // Not even every generator that adds brings the start into the quadrant: no pattern lies there.
    if (!erreichbar(start, rest[0]) || (mitAnker && gedeckt(start, rest[0])) || amRand(start, 0))
        return;
    front.assign(1, start);
    // A front past grenze points is thinned on a raster: a point then stands for those within one raster step below
    // it. The raster starts at raster0 (0: exact), else at a thousandth of the span, and doubles until the front
    // fits. Each thinning moves a kept point's reach by its raster; what the thinnings of a step take beyond raster0
    // adds up in mehr.
    V raster = raster0;
    const auto zuViel = [&] {
        if (mehr)
            for (size_t c = 0; c < D; ++c)
                (*mehr)[c] += raster[c];
    };
    // zweite: per point of neu whether it takes the generator of the step (the second list), the first not.
    for (size_t j = 0; j < gemischt.size() && !front.empty(); ++j) {
        const size_t i = gemischt[j];
        Schritt(
            front, gs[i], rest[j + 1], erreichbar, [i, &setzeBit](Bits &b) { setzeBit(b, i); }, neu, &zweite);
        const bool mitDeckung = mitAnker && neu.size() > 16, mitRand = D == 3 && s[0] * s[1] < 0.0;
        if (mitDeckung || mitRand) {
            size_t n = 0;
            for (size_t k = 0; k < neu.size(); ++k)
                if (!(mitRand && amRand(neu[k], j + 1)) && !(mitDeckung && gedeckt(neu[k], rest[j + 1]))) {
                    neu[n] = neu[k];
                    zweite[n++] = zweite[k];
                }
            neu.resize(n);
            zweite.resize(n);
        }
        ausduennen(neu, raster, &zweite);
        if (mehr)
            for (size_t c = 0; c < D; ++c)
                (*mehr)[c] += raster[c] - raster0[c];
        while (neu.size() > grenze) {
            for (size_t c = 0; c < D; ++c)
                raster[c] = raster[c] > 0.0 ? 2.0 * raster[c] : 1e-3 * spanne[c];
            ausduennen(neu, raster, nullptr);
            zuViel();
        }
        front.swap(neu);
    }
    for (const P &p : front)
        muster.push_back(p.bits);
}

} // namespace

void ParetoMuster(const std::vector<Vektor> &g, const Vektor &basis, const Vektor &s, const Vektor &tol,
                  std::vector<Bits> &muster, size_t grenze, Arbeit &a, const Vektor &raster,
                  const std::vector<Vektor> *anker, Vektor *mehr) {
    Wandern(
        g, basis, s, tol, muster, grenze, raster, a.gs, a.rest, a.gemischt, a.front, a.neu, a.zweite,
        [&a](Punkte &p, const Vektor &raster, const std::vector<char> *zweite) {
            a.frontPunkte += p.size();
            Ausduennen(p, raster, a, zweite);
        },
        anker, mehr);
}

namespace {

// Anchors for many questions whether one holds a point's reach: per compared component its value (a component not
// compared: without bound), by the first falling, and per prefix the largest second and third; the one that answered
// last is asked first.
class AnkerTafel {
public:
    AnkerTafel(const std::vector<Vektor> *anker, const Vektor &s, Arbeit &a) : m_k(a.ankerTafel), m_max(a.ankerMax) {
        m_k.clear();
        m_max.clear();
        if (!anker)
            return;
        const double weit = std::numeric_limits<double>::infinity();
        for (const Vektor &an : *anker)
            m_k.push_back({s[0] == 0.0 ? weit : an[0], s[1] == 0.0 ? weit : an[1], s[2] == 0.0 ? weit : an[2]});
        std::sort(m_k.begin(), m_k.end(), [](const Vektor &x, const Vektor &y) { return x[0] > y[0]; });
        std::array<double, 2> m{-weit, -weit};
        for (const Vektor &k : m_k) {
            m = {std::max(m[0], k[1]), std::max(m[1], k[2])};
            m_max.push_back(m);
        }
    }
    bool Leer() const { return m_k.empty(); }
    // Whether an anchor matches or exceeds hoch in every component.
    bool Haelt(const Vektor &hoch) const {
        const Vektor &z = m_k[m_zuletzt];
        if (z[0] >= hoch[0] && z[1] >= hoch[1] && z[2] >= hoch[2])
            return true;
        // Past the largest anchor in a component none holds (most points of a walk's first steps).
        if (m_k.front()[0] < hoch[0] || m_max.back()[0] < hoch[1] || m_max.back()[1] < hoch[2])
            return false;
        // The anchors whose first component reaches hoch's.
        const size_t n = static_cast<size_t>(
            std::partition_point(m_k.begin(), m_k.end(), [&](const Vektor &k) { return k[0] >= hoch[0]; }) -
            m_k.begin());
        if (n == 0 || m_max[n - 1][0] < hoch[1] || m_max[n - 1][1] < hoch[2])
            return false;
        for (size_t i = 0; i < n; ++i)
            if (m_k[i][1] >= hoch[1] && m_k[i][2] >= hoch[2]) {
                m_zuletzt = i;
                return true;
            }
        return false;
    }

private:
    std::vector<Vektor> &m_k;
    std::vector<std::array<double, 2>> &m_max;
    mutable size_t m_zuletzt = 0;
};

// Whether an anchor holds every state of the quadrant s that p can still reach, with at most r more per component and
// summe more to the sum of the first two. A state of the quadrant has each shear above −tol, so in a quadrant of
// opposite shears neither exceeds the sum the two can reach and the other's tolerance.
bool AnkerHaelt(const Punkt &p, const Vektor &r, double summe, const Vektor &s, const Vektor &tol,
                const AnkerTafel &anker) {
    Vektor hoch;
    for (size_t c = 0; c < 3; ++c)
        hoch[c] = p.v[c] + r[c];
    if (s[0] * s[1] < 0.0) {
        const double bis = p.v[0] + p.v[1] + summe;
        hoch[0] = std::min(hoch[0], bis + tol[1]);
        hoch[1] = std::min(hoch[1], bis + tol[0]);
    }
    return anker.Haelt(hoch);
}

// A member's own load cases (f) walked alone from start (anfang: what the shared load cases can still add, summe: to
// the sum of the first two components); its front joins alle. A point leaves where its states all lie at the edge of
// a quadrant of opposite shears (AmRand) or an anchor holds them. False when the front passes grenze points.
bool EigeneWandern(const FamilienGlied &f, Punkt start, const Vektor &s, const Vektor &tol, const Vektor &anfang,
                   double summe, const Erreichbar<Vektor> &erreichbar, const Vektor &raster, size_t grenze, Arbeit &a,
                   Punkte &alle, const AnkerTafel *anker = nullptr) {
    const auto setze = [](Bits &b, size_t lf) { b[lf / 64] |= uint64_t{1} << (lf % 64); };
    Einteilen(
        f.g, f.g.size(), s, anfang, [&](Bits &b, size_t i) { setze(b, f.lf[i]); }, start, a.eigene, a.eigenGemischt,
        a.eigenRest, a.folge);
    std::vector<double> &weite = a.eigenSumme;
    SummenReichweite(a.eigene, a.eigenGemischt, weite);
    for (double &w : weite)
        w += summe;
    const bool mitRand = s[0] * s[1] < 0.0, mitAnker = anker && !anker->Leer();
    const auto weg = [&](const Punkt &p, size_t j) {
        return (mitRand && AmRand(s, tol, p.v[0] + p.v[1] + weite[j])) ||
               (mitAnker && AnkerHaelt(p, a.eigenRest[j], weite[j], s, tol, *anker));
    };
    if (!erreichbar(start, a.eigenRest[0]) || weg(start, 0))
        return true;
    Punkte &front = a.front, &neu = a.neu;
    front.assign(1, start);
    for (size_t j = 0; j < a.eigenGemischt.size() && !front.empty(); ++j) {
        const size_t i = a.eigenGemischt[j];
        std::vector<char> &zweite = a.eigenZweite;
        Schritt(
            front, a.eigene[i], a.eigenRest[j + 1], erreichbar, [&](Bits &b) { setze(b, f.lf[i]); }, neu, &zweite);
        if (mitRand || mitAnker) {
            size_t n = 0;
            for (size_t k = 0; k < neu.size(); ++k)
                if (!weg(neu[k], j + 1)) {
                    neu[n] = neu[k];
                    zweite[n++] = zweite[k];
                }
            neu.resize(n);
            zweite.resize(n);
        }
        // A member's own front is thinned with all the others' later; only a long one is thinned on the way. The
        // halves of a step (without and with its change) are each nearly in the thinning's order, and are merged; past
        // 64 points the thinning never takes them for lists already thinned.
        if (neu.size() > 64) {
            Ausduennen(neu, raster, a, &zweite);
            if (neu.size() > grenze)
                return false;
        }
        front.swap(neu);
    }
    alle.insert(alle.end(), front.begin(), front.end());
    return true;
}

} // namespace

bool FamilienMuster(const std::vector<Vektor> &kern, const std::vector<size_t> &kernLf, const Vektor &kernBasis,
                    const std::vector<FamilienGlied> &glieder, const Vektor &s, const Vektor &tol, size_t grenze,
                    std::vector<std::pair<size_t, Bits>> &muster, Arbeit &a, const Vektor &raster,
                    const std::vector<Vektor> *anker) {
    muster.clear();
    a.front.clear();
    const auto endlich = [](const Vektor &v) { return std::isfinite(v[0] + v[1] + v[2]); };
    if (!endlich(kernBasis) || !std::all_of(kern.begin(), kern.end(), endlich))
        return true;
    const auto setze = [](Bits &b, size_t lf) { b[lf / 64] |= uint64_t{1} << (lf % 64); };
    // The shared load cases: those that add in every compared component are taken, those that take away never;
    // rest[j] is what the mixed ones from j on can add at most.
    Punkt kernStart{};
    std::vector<Vektor> &gs = a.gs, &rest = a.rest;
    std::vector<size_t> &gemischt = a.gemischt;
    Einteilen(
        kern, kern.size(), s, Vektor{}, [&](Bits &b, size_t i) { setze(b, kernLf[i]); }, kernStart, gs, gemischt, rest,
        a.folge);
    const Erreichbar<Vektor> erreichbar{s, tol};
    // Each member's own load cases walked alone, its points tagged with its place (bits above 80), and all members'
    // fronts together: of equal points the lowest member's stays.
    Punkte &alle = a.mitgliederPunkte;
    alle.clear();
    Punkte &front = a.front, &neu = a.neu;
    // What the shared load cases can still add to the sum of the first two components: a point whose states all lie
    // at the edge of a quadrant of opposite shears leaves (AmRand), as one an anchor holds.
    std::vector<double> summe;
    SummenReichweite(gs, gemischt, summe);
    const AnkerTafel ankerTafel(anker, s, a);
    const bool mitRand = s[0] * s[1] < 0.0, mitAnker = !ankerTafel.Leer();
    for (size_t m = 0; m < glieder.size(); ++m) {
        const FamilienGlied &f = glieder[m];
        if (!endlich(f.basis) || !std::all_of(f.g.begin(), f.g.end(), endlich))
            continue;
        Punkt start = kernStart;
        start.bits[0] |= f.ohne[0];
        start.bits[1] |= f.ohne[1] | static_cast<uint64_t>(m) << 16;
        for (size_t c = 0; c < 3; ++c)
            start.v[c] += s[c] * (kernBasis[c] + f.basis[c]);
        if (!EigeneWandern(f, start, s, tol, rest[0], summe[0], erreichbar, raster, grenze, a, alle, &ankerTafel))
            return false;
    }
    Ausduennen<true>(alle, raster, a);
    if (alle.size() > grenze)
        return false;
    // Then the shared load cases over every member's points at once.
    front.swap(alle);
    std::vector<char> &zweite = a.zweite;
    for (size_t j = 0; j < gemischt.size() && !front.empty(); ++j) {
        const size_t i = gemischt[j];
        Schritt(
            front, gs[i], rest[j + 1], erreichbar, [&](Bits &b) { setze(b, kernLf[i]); }, neu, &zweite);
        if (mitRand || mitAnker) {
            size_t n = 0;
            for (size_t k = 0; k < neu.size(); ++k)
                if (!(mitRand && AmRand(s, tol, neu[k].v[0] + neu[k].v[1] + summe[j + 1])) &&
                    !(mitAnker && AnkerHaelt(neu[k], rest[j + 1], summe[j + 1], s, tol, ankerTafel))) {
                    neu[n] = neu[k];
                    zweite[n++] = zweite[k];
                }
            neu.resize(n);
            zweite.resize(n);
        }
        a.frontPunkte += neu.size();
        Ausduennen<true>(neu, raster, a, &zweite);
        if (neu.size() > grenze)
            return false;
        front.swap(neu);
    }
    for (const Punkt &p : front) {
        Bits b = p.bits;
        const size_t m = static_cast<size_t>(b[1] >> 16);
        b[1] &= 0xFFFF;
        muster.emplace_back(m, b);
    }
    return true;
}

void Ordnen(std::vector<uint64_t> &k, std::vector<uint64_t> &puffer, size_t geordnet) {
    const size_t n = k.size();
    if (n < 256) {
        std::sort(k.begin(), k.end());
        return;
    }
    std::array<std::array<uint32_t, 256>, 8> zahl{};
    for (const uint64_t x : k)
        for (size_t b = geordnet; b < 8; ++b)
            ++zahl[b][x >> (8 * b) & 0xFF];
    puffer.resize(n);
    uint64_t *von = k.data(), *nach = puffer.data();
    for (size_t b = geordnet; b < 8; ++b) {
        std::array<uint32_t, 256> &z = zahl[b];
        if (z[von[0] >> (8 * b) & 0xFF] == n)
            continue;
        uint32_t summe = 0;
        for (uint32_t &c : z) {
            const uint32_t hier = c;
            c = summe;
            summe += hier;
        }
        for (size_t i = 0; i < n; ++i)
            nach[z[von[i] >> (8 * b) & 0xFF]++] = von[i];
        std::swap(von, nach);
    }
    if (von != k.data())
        std::copy(von, von + n, k.data());
}

namespace {

// The cells of the points of the lists (raster as for Ausduennen, 0: the value itself) with each point's list in the
// top two bits and its place, into r; tief and hoch the least and largest cell per component. Four lanes at once
// (the fourth unused) where the processor has AVX: each cell the floor of the same product as one by one.
constexpr int kListe = 62;
template <bool Avx> struct Zellen;
template <> struct Zellen<false> {
    static void Machen(const Punkte *const (&listen)[4], const Vektor &raster, const Vektor &kehr,
                       std::vector<std::pair<Vektor, uint64_t>> &r, Vektor &tief, Vektor &hoch) {
        for (uint64_t l = 0; l < 4; ++l)
            for (size_t i = 0; i < listen[l]->size(); ++i) {
                Vektor v = (*listen[l])[i].v;
                for (size_t c = 0; c < 3; ++c)
                    if (raster[c] > 0.0)
                        v[c] = Abrunden(v[c] * kehr[c]);
                r.emplace_back(v, l << kListe | i);
                for (size_t c = 0; c < 3; ++c) {
                    tief[c] = std::min(tief[c], v[c]);
                    hoch[c] = std::max(hoch[c], v[c]);
                }
            }
    }
};
template <> struct Zellen<true> {
    __attribute__((target("avx"))) static void Machen(const Punkte *const (&listen)[4], const Vektor &raster,
                                                      const Vektor &kehr, std::vector<std::pair<Vektor, uint64_t>> &r,
                                                      Vektor &tief, Vektor &hoch) {
        const __m256d k = _mm256_setr_pd(kehr[0], kehr[1], kehr[2], 0.0);
        // Lanes whose component has a raster take the cell, the others the value.
        const __m256d gerastert =
            _mm256_cmp_pd(_mm256_setr_pd(raster[0], raster[1], raster[2], 0.0), _mm256_setzero_pd(), _CMP_GT_OQ);
        __m256d t = _mm256_setr_pd(tief[0], tief[1], tief[2], 0.0), h = _mm256_setr_pd(hoch[0], hoch[1], hoch[2], 0.0);
        // The entries written in place: r holds every point of the lists.
        const size_t alt = r.size();
        size_t n = alt;
        for (const Punkte *l : listen)
            n += l->size();
        r.resize(n);
        std::pair<Vektor, uint64_t> *ziel = r.data() + alt;
        for (uint64_t l = 0; l < 4; ++l)
            for (size_t i = 0; i < listen[l]->size(); ++i) {
                // The point's three components and the first word of its bits (a fourth lane, unused).
                const __m256d v = _mm256_loadu_pd((*listen[l])[i].v.data());
                const __m256d z = _mm256_blendv_pd(
                    v, _mm256_round_pd(_mm256_mul_pd(v, k), _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC), gerastert);
                // As std::min and std::max: the kept value unless the cell lies below (above) it.
                t = _mm256_min_pd(z, t);
                h = _mm256_max_pd(z, h);
                alignas(32) double zelle[4];
                _mm256_store_pd(zelle, z);
                *ziel++ = {Vektor{zelle[0], zelle[1], zelle[2]}, l << kListe | i};
            }
        alignas(32) double a[4], b[4];
        _mm256_store_pd(a, t);
        _mm256_store_pd(b, h);
        tief = {a[0], a[1], a[2]};
        hoch = {b[0], b[1], b[2]};
    }
};

// The words of the layers' thinning's short keys, where every component has a raster (kehr its inverse) or one value
// (kehr 0: a component without a raster step): per point its three cells less the least (KurzesWort; 0 for a component
// of one value). A cell is the floor of a product, which keeps the order of the components: the least and largest cells
// are those of the least and largest components, found first. False (k undefined) where there is no point, a range of
// cells passes 16 bits or a component without a raster takes two values. Four lanes at once (the fourth unused) where
// the processor has AVX: the cells as Zellen gives them.
template <bool Avx> struct KurzeSchluessel;
template <> struct KurzeSchluessel<false> {
    static bool Machen(const Punkte *const (&listen)[4], const Vektor &kehr, std::vector<uint64_t> &k) {
        Vektor klein, gross;
        klein.fill(std::numeric_limits<double>::infinity());
        gross.fill(-std::numeric_limits<double>::infinity());
        size_t n = 0;
        for (const Punkte *l : listen) {
            n += l->size();
            for (const Punkt &p : *l)
                for (size_t c = 0; c < 3; ++c) {
                    klein[c] = std::min(klein[c], p.v[c]);
                    gross[c] = std::max(gross[c], p.v[c]);
                }
        }
        if (n == 0)
            return false;
        Vektor tief;
        for (size_t c = 0; c < 3; ++c) {
            tief[c] = Abrunden(klein[c] * kehr[c]);
            if (!(Abrunden(gross[c] * kehr[c]) - tief[c] < double{1 << kKurz}) ||
                (kehr[c] == 0.0 && !(klein[c] == gross[c])))
                return false;
        }
        k.resize(n);
        uint64_t *ziel = k.data();
        for (uint64_t l = 0; l < 4; ++l)
            for (size_t i = 0; i < listen[l]->size(); ++i) {
                const Vektor &v = (*listen[l])[i].v;
                uint64_t schluessel = 0;
                for (size_t c = 0; c < 3; ++c)
                    schluessel = schluessel << kKurz | Ganz(Abrunden(v[c] * kehr[c]) - tief[c]);
                *ziel++ = KurzesWort(schluessel, l, i);
            }
        return true;
    }
};
template <> struct KurzeSchluessel<true> {
    __attribute__((target("avx"))) static bool Machen(const Punkte *const (&listen)[4], const Vektor &kehr,
                                                      std::vector<uint64_t> &k) {
        __m256d klein = _mm256_set1_pd(std::numeric_limits<double>::infinity());
        __m256d gross = _mm256_set1_pd(-std::numeric_limits<double>::infinity());
        size_t n = 0;
        for (const Punkte *l : listen) {
            n += l->size();
            for (const Punkt &p : *l) {
                const __m256d v = _mm256_loadu_pd(p.v.data());
                klein = _mm256_min_pd(v, klein);
                gross = _mm256_max_pd(v, gross);
            }
        }
        if (n == 0)
            return false;
        const __m256d kk = _mm256_setr_pd(kehr[0], kehr[1], kehr[2], 0.0);
        constexpr int kAb = _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC;
        const __m256d t = _mm256_round_pd(_mm256_mul_pd(klein, kk), kAb);
        alignas(32) double weite[4];
        _mm256_store_pd(weite, _mm256_sub_pd(_mm256_round_pd(_mm256_mul_pd(gross, kk), kAb), t));
        const int eins = _mm256_movemask_pd(_mm256_cmp_pd(klein, gross, _CMP_EQ_OQ)); // per lane: one value
        for (size_t c = 0; c < 3; ++c)
            if (!(weite[c] < double{1 << kKurz}) || (kehr[c] == 0.0 && !(eins >> c & 1)))
                return false;
        k.resize(n);
        uint64_t *ziel = k.data();
        for (uint64_t l = 0; l < 4; ++l)
            for (size_t i = 0; i < listen[l]->size(); ++i) {
                const __m256d v = _mm256_loadu_pd((*listen[l])[i].v.data());
                alignas(32) double zelle[4];
                _mm256_store_pd(zelle, _mm256_sub_pd(_mm256_round_pd(_mm256_mul_pd(v, kk), kAb), t));
                const uint64_t schluessel = Ganz(zelle[0]) << 2 * kKurz | Ganz(zelle[1]) << kKurz | Ganz(zelle[2]);
                *ziel++ = KurzesWort(schluessel, l, i);
            }
        return true;
    }
};

// A compound walk's layers thinned: A1 against the anchors gegen and itself, B and A0 each against A1, the anchors
// and itself. A point leaves where another of those matches or exceeds its cell (raster as for Ausduennen, 0: exact)
// in every component. One sort of all points, downwards by their cells, of equal cells the anchors' first, then
// A1's, then B's and A0's, each list's in its order; each layer keeps its points in that order.
void SchichtenAusduennen(Punkte &a1, Punkte &b, Punkte &a0, const Punkte &gegen, const Vektor &raster, Arbeit &w) {
    Vektor kehr{};
    for (size_t c = 0; c < 3; ++c)
        kehr[c] = raster[c] > 0.0 ? 1.0 / raster[c] : 0.0;
    // Each point's cell, its list in the top two bits (0 the anchors, 1 A1, 2 B, 3 A0) and its place.
    constexpr uint64_t kPlatz = (uint64_t{1} << kListe) - 1;
    std::vector<std::pair<Vektor, uint64_t>> &r = w.gegen;
    r.clear();
    Vektor tief{}, hoch{};
    tief.fill(std::numeric_limits<double>::infinity());
    hoch.fill(-std::numeric_limits<double>::infinity());
    const Punkte *listen[4] = {&gegen, &a1, &b, &a0};
    static const bool avx = __builtin_cpu_supports("avx");
    // Where each component has a raster whose cells' range fits 16 bits (or, without a step, one value) and each list
    // 14 bits, a point's cells, list and place pack into one word, which sorts fastest.
    std::vector<uint64_t> &k = w.gegenKurz;
    bool kurz = (raster[0] > 0.0 || raster[1] > 0.0 || raster[2] > 0.0) &&
                std::max({gegen.size(), a1.size(), b.size(), a0.size()}) < (size_t{1} << kStelle);
    if (kurz)
        kurz = avx ? KurzeSchluessel<true>::Machen(listen, kehr, k) : KurzeSchluessel<false>::Machen(listen, kehr, k);
    if (!kurz) {
        if (avx)
            Zellen<true>::Machen(listen, raster, kehr, r, tief, hoch);
        else
            Zellen<false>::Machen(listen, raster, kehr, r, tief, hoch);
    }
    // Per list its staircase (A1's holds the anchors too) and the points it keeps.
    std::vector<Stufe> &tA1 = w.treppe, &tB = w.treppeB, &tA0 = w.treppeA0;
    tA1.clear();
    tB.clear();
    tA0.clear();
    // The points kept, written in place: each list keeps at most its own points.
    Punkte &k1 = w.bleibt, &kB = w.bleibtB, &kA0 = w.bleibtA0;
    k1.resize(a1.size());
    kB.resize(b.size());
    kA0.resize(a0.size());
    Punkt *z1 = k1.data(), *zB = kB.data(), *zA0 = kA0.data();
    // Per staircase the step that held its last pair held; none yet (no pair is at most a NaN).
    constexpr double kKeine = std::numeric_limits<double>::quiet_NaN();
    Stufe hA1{kKeine, kKeine}, hB{kKeine, kKeine}, hA0{kKeine, kKeine};
    const auto sieben = [&](double x, double y, uint64_t platz) {
        const uint64_t l = platz >> kListe;
        const size_t i = static_cast<size_t>(platz & kPlatz);
        if (l == 0) {
            Treppe(tA1, x, y, hA1);
        } else if (l == 1) {
            if (Treppe(tA1, x, y, hA1))
                *z1++ = a1[i];
        } else if (!Gehalten(tA1, x, y, hA1)) {
            if (l == 2 ? Treppe(tB, x, y, hB) : Treppe(tA0, x, y, hA0))
                *(l == 2 ? zB++ : zA0++) = (l == 2 ? b : a0)[i];
        }
    };
    // Else, where each component's cells span less than 20 bits (or, without a step, one value), the cells pack into
    // one word and sort with the list and place as a second.
    constexpr int kBits = 20;
    constexpr double kWeite = double{1 << kBits};
    bool packen = !r.empty();
    for (size_t c = 0; c < 3; ++c)
        packen = packen && PasstInSchluessel(raster[c], tief[c], hoch[c], kWeite);
    if (kurz) {
        KurzOrdnen(k, w.gegenPuffer);
        for (const uint64_t x : k)
            sieben(KurzZweite(x), KurzDritte(x), (x >> kStelle & 3) << kListe | KurzPlatz(x));
    } else if (packen) {
        std::vector<std::pair<uint64_t, uint64_t>> &k = w.gegenGepackt;
        k.resize(r.size());
        for (size_t i = 0; i < r.size(); ++i) {
            uint64_t schluessel = 0;
            for (size_t c = 0; c < 3; ++c)
                schluessel = schluessel << kBits | Ganz(r[i].first[c] - tief[c]);
            k[i] = {~schluessel, r[i].second};
        }
        std::sort(k.begin(), k.end());
        constexpr uint64_t kMaske = (uint64_t{1} << kBits) - 1;
        for (const auto &[schluessel, platz] : k) {
            const uint64_t z = ~schluessel;
            sieben(Zahl(z >> kBits & kMaske), Zahl(z & kMaske), platz);
        }
    } else {
        std::sort(r.begin(), r.end(), [](const auto &x, const auto &y) {
            return std::tie(y.first[0], y.first[1], y.first[2], x.second) <
                   std::tie(x.first[0], x.first[1], x.first[2], y.second);
        });
        for (const auto &[v, platz] : r)
            sieben(v[1], v[2], platz);
    }
    k1.resize(static_cast<size_t>(z1 - k1.data()));
    kB.resize(static_cast<size_t>(zB - kB.data()));
    kA0.resize(static_cast<size_t>(zA0 - kA0.data()));
    a1.swap(k1);
    b.swap(kB);
    a0.swap(kA0);
}

} // namespace

void NurMaximale(std::vector<Vektor> &v, Arbeit &a) {
    // Downwards by the first component (then the second, the third): a vector is matched only by one before it,
    // which the staircase of those kept answers.
    std::stable_sort(v.begin(), v.end(), [](const Vektor &x, const Vektor &y) { return y < x; });
    a.treppe.clear();
    size_t n = 0;
    for (size_t i = 0; i < v.size(); ++i)
        if (Treppe(a.treppe, v[i][1], v[i][2]))
            v[n++] = v[i];
    v.resize(n);
}

namespace {

// The shared load cases of a compound's walk (VerbundMuster, WahlMuster), walked over the fronts its first steps leave,
// in layers by the leading load case taken. A point's second word holds its load cases 64 … 79 (bits 0 … 15), what
// its first steps chose (bits 16 … 39: its part, or a group's leading choice it takes + 1) and from bit 40 its layer:
// 0 (A0) no shared load case taken with a leading factor and every leading load case walked so far taken with the
// others' (a state of no combination unless one is left later), 1 (A1) the same where a leader is left (a shared
// leading load case or a group's choices taken favourable) or none is needed, 2 (B) a leader taken in the first
// steps or none possible, 3 + p (B) a load case of place p taken with its leading factor. A point of A1 matches for
// every point it matches or exceeds (what it can still take is a state too); one of A0 only for those of A0, one of
// B only for those of B (neither can take all that a point of A1 can). A place of several load cases (a split action)
// is walked in consecutive steps; until its last, a point of A0 or A1 that took one of them with the others' factor
// has left the place (the top bit: it takes the rest so or not at all), one of B that took one with the leading factor
// takes the rest so or not at all, and a point of A0 that has taken none of them turns to A1 after the last.
class Verbundweg {
public:
    static constexpr int kTeil = 16, kSchicht = 40;
    static constexpr uint64_t kVerlassen = uint64_t{1} << 63;
    static uint64_t Schicht(const Punkt &p) { return p.bits[1] >> kSchicht & ((uint64_t{1} << 23) - 1); }
    static void SetzeSchicht(Punkt &p, uint64_t t) {
        p.bits[1] = (p.bits[1] & ((uint64_t{1} << kSchicht) - 1)) | t << kSchicht;
    }
    static bool Verlassen(const Punkt &p) { return (p.bits[1] & kVerlassen) != 0; }
    static void Setze(Bits &b, size_t lf) { b[lf / 64] |= uint64_t{1} << (lf % 64); }

    // Signed by the quadrant. A shared load case no combination leads with that adds in every compared component (or
    // moves none) is taken from the start, one that takes away in every one never; a leading one that can only take
    // away is never taken (where all of a place's do, every pattern leaves it: nie), each other is walked. Gueltig()
    // false where a place has no leading load case, or one past load case 79.
    Verbundweg(const std::vector<LeitGenerator> &kern, const Vektor &s, const Vektor &tol, size_t grenze,
               const Vektor &raster, const std::vector<Vektor> *anker, Arbeit &a)
        : m_kern(kern), m_s(s), m_grenze(grenze), m_raster(raster), m_anker(anker), m_a(a), m_erreichbar{s, tol} {
        a.frontA0.clear();
        a.frontB.clear();
        for (const LeitGenerator &g : kern)
            if (g.fuehrt >= 0)
                plaetze = std::max(plaetze, static_cast<size_t>(g.fuehrt) + 1);
        maske.assign(plaetze, Bits{});
        std::vector<char> hat(plaetze, 0), gewandert(plaetze, 0);
        for (size_t i = 0; i < kern.size(); ++i) {
            const int f = kern[i].fuehrt;
            if (f < 0)
                continue;
            if (kern[i].lf >= 80) {
                m_gueltig = false;
                continue;
            }
            Setze(maske[static_cast<size_t>(f)], kern[i].lf);
            hat[static_cast<size_t>(f)] = 1;
        }
        if (std::find(hat.begin(), hat.end(), 0) != hat.end())
            m_gueltig = false;
        std::vector<Vektor> &sx = a.gs, &rest = a.rest;
        m_sy.resize(kern.size());
        std::vector<size_t> &gemischt = a.gemischt;
        gemischt.clear();
        sx.resize(kern.size());
        for (size_t i = 0; i < kern.size(); ++i) {
            bool plus = false, minus = false, plusY = false;
            for (size_t c = 0; c < 3; ++c) {
                sx[i][c] = s[c] * kern[i].x[c];
                m_sy[i][c] = s[c] * kern[i].y[c];
                plus = plus || sx[i][c] > 0.0;
                minus = minus || sx[i][c] < 0.0;
                plusY = plusY || m_sy[i][c] > 0.0;
            }
            if (kern[i].fuehrt >= 0) {
                if (plus || plusY) {
                    gemischt.push_back(i);
                    gewandert[static_cast<size_t>(kern[i].fuehrt)] = 1;
                }
            } else if (!minus) {
                for (size_t c = 0; c < 3; ++c)
                    start.v[c] += sx[i][c];
                Setze(start.bits, kern[i].lf);
            } else if (plus) {
                gemischt.push_back(i);
            }
        }
        // Ordered by what each can add at most, a leading one also with its leading factor.
        std::vector<Vektor> weit = sx;
        for (size_t i = 0; i < kern.size(); ++i)
            if (kern[i].fuehrt >= 0)
                for (size_t c = 0; c < 3; ++c)
                    weit[i][c] = std::max(sx[i][c], m_sy[i][c]);
        nie = std::find(gewandert.begin(), gewandert.end(), 0) != gewandert.end();
        GrossZuerst(weit, gemischt, a.folge);
        // A place's load cases one after another, from where its first stands.
        m_letzter.assign(gemischt.size(), 1);
        if (plaetze > 0) {
            std::vector<size_t> folge;
            folge.reserve(gemischt.size());
            std::vector<char> da(plaetze, 0);
            for (size_t j = 0; j < gemischt.size(); ++j) {
                const int f = kern[gemischt[j]].fuehrt;
                if (f < 0) {
                    folge.push_back(gemischt[j]);
                    continue;
                }
                if (da[static_cast<size_t>(f)] != 0)
                    continue;
                da[static_cast<size_t>(f)] = 1;
                for (size_t e = j; e < gemischt.size(); ++e)
                    if (kern[gemischt[e]].fuehrt == f) {
                        if (folge.size() > 0 && kern[folge.back()].fuehrt == f)
                            m_letzter[folge.size() - 1] = 0;
                        folge.push_back(gemischt[e]);
                    }
            }
            gemischt.swap(folge);
        }
        rest.assign(gemischt.size() + 1, Vektor{});
        for (size_t j = gemischt.size(); j-- > 0;) {
            const size_t i = gemischt[j];
            for (size_t c = 0; c < 3; ++c)
                rest[j][c] = rest[j + 1][c] + std::max({0.0, sx[i][c], kern[i].fuehrt >= 0 ? m_sy[i][c] : 0.0});
        }
        m_summe.assign(gemischt.size() + 1, 0.0);
        for (size_t j = gemischt.size(); j-- > 0;) {
            const size_t i = gemischt[j];
            m_summe[j] = m_summe[j + 1] + std::max({0.0, sx[i][0] + sx[i][1],
                                                    kern[i].fuehrt >= 0 ? m_sy[i][0] + m_sy[i][1] : 0.0});
        }
    }
    bool Gueltig() const { return m_gueltig; }
    // What the shared load cases can add at most to the sum of the first two components (AmRand).
    double Summenweite() const { return m_summe[0]; }
    // What the shared load cases can add at most.
    const Vektor &Reichweite() const { return m_a.rest[0]; }
    const Erreichbar<Vektor> &Erreicht() const { return m_erreichbar; }
    // The layers, filled before Duennen.
    Punkte &A0() { return m_a.schichtA0; }
    Punkte &A1() { return m_a.schichtA1; }
    Punkte &B() { return m_a.schichtB; }
    void Leeren() {
        A0().clear();
        A1().clear();
        B().clear();
    }
    // What the points Dazu takes can still add (r; summe: to the sum of the first two components).
    void Reicht(const Vektor &r, double summe = std::numeric_limits<double>::infinity()) {
        m_reicht = m_erreichbar.mit(r);
        m_summeJetzt = summe;
    }
    // p into its layer where it can still reach the quadrant with what Reicht set, and a state there that the
    // quadrants of equal signs do not give (AmRand).
    void Dazu(const Punkt &p) {
        if (!m_reicht(p) || AmRand(m_s, m_erreichbar.tol, p.v[0] + p.v[1] + m_summeJetzt))
            return;
        const uint64_t t = Schicht(p);
        (t == 0 ? A0() : t == 1 ? A1() : B()).push_back(p);
    }
    // The layers thinned, each by those that can match for it and by the anchors less what the points can still
    // reach (r), and together the next front: A1's points in a.front, A0's and B's beside it (their buffers and the
    // front's change places); the walk takes the front's points in that order (JederPunkt) until Zusammen joins
    // them. False when they pass the walk's bound.
    // Within a place's steps (mein: its layer in B) the layers are thinned by the points that can take all they can.
    bool Duennen(const Vektor &r, uint64_t mein = 0) {
        Verschieben(r);
        if (mein != 0)
            BlockAusduennen(mein);
        else
            SchichtenAusduennen(A1(), B(), A0(), m_a.gegenAnker, m_raster, m_a);
        if (A0().size() + A1().size() + B().size() > m_grenze) {
            Zusammen();
            return false;
        }
        m_a.front.swap(A1());
        m_a.frontA0.swap(A0());
        m_a.frontB.swap(B());
        return true;
    }
    // The front's points in its order: A1's, A0's, B's.
    template <class F> void JederPunkt(const F &f) const {
        for (const Punkte *teil : {&m_a.front, &m_a.frontA0, &m_a.frontB})
            for (const Punkt &p : *teil)
                f(p);
    }
    bool FrontLeer() const { return m_a.front.empty() && m_a.frontA0.empty() && m_a.frontB.empty(); }
    // The front's points in a.front alone, in their order.
    void Zusammen() {
        Punkte &front = m_a.front;
        front.insert(front.end(), m_a.frontA0.begin(), m_a.frontA0.end());
        front.insert(front.end(), m_a.frontB.begin(), m_a.frontB.end());
        m_a.frontA0.clear();
        m_a.frontB.clear();
    }
    // The shared load cases over a.front; then the points of A1 and B (states, nothing left to take) thin each other
    // (of equal ones the lowest layer's and first step's stays), and A0's points (states of no combination) leave.
    bool Wandern() {
        const std::vector<size_t> &gemischt = m_a.gemischt;
        const std::vector<Vektor> &sx = m_a.gs, &rest = m_a.rest;
        for (size_t j = 0; j < gemischt.size() && !FrontLeer(); ++j) {
            const size_t i = gemischt[j];
            const LeitGenerator &g = m_kern[i];
            const bool leit = g.fuehrt >= 0, schluss = leit && m_letzter[j] != 0;
            const uint64_t mein = leit ? 3 + static_cast<uint64_t>(g.fuehrt) : 0;
            Leeren();
            Reicht(rest[j + 1], m_summe[j + 1]);
            JederPunkt([&](const Punkt &p) {
                const uint64_t t = Schicht(p);
                const bool gebunden = leit && t == mein, frei = leit && t < 2 && !Verlassen(p);
                Punkt q = p;
                if (schluss)
                    Abschliessen(q);
                Dazu(q);
                if (!gebunden) {
                    q = p;
                    for (size_t c = 0; c < 3; ++c)
                        q.v[c] += sx[i][c];
                    Setze(q.bits, g.lf);
                    if (leit && t < 2)
                        q.bits[1] |= kVerlassen;
                    if (schluss)
                        Abschliessen(q);
                    Dazu(q);
                }
                if (frei || gebunden) {
                    q = p;
                    for (size_t c = 0; c < 3; ++c)
                        q.v[c] += m_sy[i][c];
                    Setze(q.bits, g.lf);
                    SetzeSchicht(q, mein);
                    Dazu(q);
                }
            });
            if (!Duennen(rest[j + 1], leit && !schluss ? mein : 0))
                return false;
        }
        Zusammen();
        Punkte &front = m_a.front;
        std::erase_if(front, [](const Punkt &p) { return Schicht(p) == 0; });
        Ausduennen<true>(front, Vektor{}, m_a);
        return true;
    }
    // The first leading place none of whose load cases the pattern bits takes, else -1.
    int Frei(const Bits &bits) const {
        for (size_t q = 0; q < plaetze; ++q)
            if ((bits[0] & maske[q][0]) == 0 && (bits[1] & maske[q][1]) == 0)
                return static_cast<int>(q);
        return -1;
    }

    size_t plaetze = 0;
    std::vector<Bits> maske; // per place its load cases
    Punkt start{};           // the load cases taken from the start, and their sum
    bool nie = false;

private:
    // After a place's last step: a point of A0 that took none of its load cases has left it (A1).
    static void Abschliessen(Punkt &q) {
        if (Schicht(q) == 0 && !Verlassen(q))
            SetzeSchicht(q, 1);
        q.bits[1] &= ~kVerlassen;
    }
    // Within a place's steps six layers: A1 and A0 each as those that can still take the place's rest with either
    // factor and those that left it, B as those that took it with its leading factor (mein) and the others. A1's
    // first hold every point; those of A1 that left the place the others that left it and B's others; A0's first
    // A0's that left it and those of mein. Each layer holds its own.
    void BlockAusduennen(uint64_t mein) {
        Punkte &a1x = m_a.blockA1, &a0x = m_a.blockA0, &bm = m_a.blockB, &gegen = m_a.blockGegen, &leer = m_a.blockLeer;
        const auto teilen = [](Punkte &von, Punkte &nach, const auto &weg) {
            nach.clear();
            size_t n = 0;
            for (const Punkt &p : von)
                if (weg(p))
                    nach.push_back(p);
                else
                    von[n++] = p;
            von.resize(n);
        };
        teilen(A1(), a1x, Verlassen);
        teilen(A0(), a0x, Verlassen);
        teilen(B(), bm, [mein](const Punkt &p) { return Schicht(p) == mein; });
        leer.clear();
        SchichtenAusduennen(A1(), a1x, A0(), m_a.gegenAnker, m_raster, m_a);
        const auto gegenMit = [&](const Punkte &x, const Punkte &y) {
            gegen.assign(m_a.gegenAnker.begin(), m_a.gegenAnker.end());
            gegen.insert(gegen.end(), x.begin(), x.end());
            gegen.insert(gegen.end(), y.begin(), y.end());
        };
        gegenMit(A1(), a1x);
        SchichtenAusduennen(leer, B(), a0x, gegen, m_raster, m_a);
        gegenMit(A1(), A0());
        SchichtenAusduennen(leer, bm, a0x, gegen, m_raster, m_a);
        A1().insert(A1().end(), a1x.begin(), a1x.end());
        A0().insert(A0().end(), a0x.begin(), a0x.end());
        B().insert(B().end(), bm.begin(), bm.end());
    }
    // A point leaves once an anchor holds all it can still reach (r, the components the quadrant compares), within
    // the raster as the thinning drops points: the anchors less r thin each layer with the others. An anchor below
    // every point in a component holds none.
    void Verschieben(const Vektor &r) {
        Punkte &gegen = m_a.gegenAnker;
        gegen.clear();
        if (!m_anker)
            return;
        Vektor tiefst;
        tiefst.fill(std::numeric_limits<double>::infinity());
        for (const Punkte *l : {&A0(), &A1(), &B()})
            for (const Punkt &p : *l)
                for (size_t c = 0; c < 3; ++c)
                    tiefst[c] = std::min(tiefst[c], p.v[c]);
        for (const Vektor &an : *m_anker) {
            Punkt p{};
            bool haelt = true;
            for (size_t c = 0; c < 3; ++c) {
                p.v[c] = m_s[c] == 0.0 ? 0.0 : an[c] - r[c];
                haelt = haelt && p.v[c] >= tiefst[c];
            }
            if (haelt)
                gegen.push_back(p);
        }
    }

    const std::vector<LeitGenerator> &m_kern;
    const Vektor &m_s;
    size_t m_grenze;
    const Vektor &m_raster;
    const std::vector<Vektor> *m_anker;
    Arbeit &m_a;
    Erreichbar<Vektor> m_erreichbar;
    Erreichbar<Vektor>::Mit m_reicht{};
    std::vector<Vektor> m_sy;
    std::vector<double> m_summe; // per step what the steps from there on can add to the sum of the first two
    double m_summeJetzt = std::numeric_limits<double>::infinity();
    std::vector<char> m_letzter; // per step of the walk: the last of its place, or not a place's
    bool m_gueltig = true;
};

bool Endlich(const Vektor &v) {
    return std::isfinite(v[0] + v[1] + v[2]);
}

// Per component the value of larger magnitude between a walk's largest and least sums (hoch, tief): in a component
// no load case moves (bewegt 0), the value every state of a member or part with that base has. The states of earlier
// quadrants stand for those of later ones only where every member agrees there (hoch equals tief).
struct Unbewegt {
    Vektor groesster{};
    bool gleich = true;
};
Unbewegt UnbewegteKomponenten(const Vektor &bewegt, const Vektor &hoch, const Vektor &tief) {
    Unbewegt u;
    for (size_t c = 0; c < 3; ++c) {
        u.groesster[c] = std::fabs(hoch[c]) >= std::fabs(tief[c]) ? hoch[c] : tief[c];
        u.gleich = u.gleich && (bewegt[c] != 0.0 || hoch[c] == tief[c]);
    }
    return u;
}

} // namespace

size_t GemischteSchritte(const std::vector<Vektor> &g, const Vektor &s) {
    size_t n = 0;
    for (size_t i = 0; i < g.size() && i < 128; ++i) {
        bool plus = false, minus = false;
        for (size_t c = 0; c < 3; ++c) {
            plus = plus || s[c] * g[i][c] > 0.0;
            minus = minus || s[c] * g[i][c] < 0.0;
        }
        n += plus && minus ? 1 : 0;
    }
    return n;
}

size_t GemischteSchritte(const std::vector<LeitGenerator> &kern, const Vektor &s) {
    size_t n = 0;
    for (const LeitGenerator &g : kern) {
        bool plus = false, minus = false, plusY = false;
        for (size_t c = 0; c < 3; ++c) {
            plus = plus || s[c] * g.x[c] > 0.0;
            minus = minus || s[c] * g.x[c] < 0.0;
            plusY = plusY || s[c] * g.y[c] > 0.0;
        }
        n += (g.fuehrt >= 0 ? plus || plusY : plus && minus) ? 1 : 0;
    }
    return n;
}

SchubTreppe::SchubTreppe(const std::vector<Vektor> &anker, const Vektor &s, const Vektor &tol, const Vektor &zu)
    : m_anker(anker), m_s(s), m_tol(tol), m_zu(zu), m_mitT(s[2] != 0.0), m_gegen(s[0] * s[1] < 0.0) {
    m_gueltig = (s[0] != 0.0 || s[1] != 0.0) && Endlich(tol) && Endlich(zu);
    if (!m_gueltig)
        return;
    const auto e = [](size_t c, double v) {
        Vektor x{};
        x[c] = v;
        return x;
    };
    if (m_gegen || s[0] == 0.0 || s[1] == 0.0) {
        m_nEbenen = 1;
        m_ebenen[0].d = {s[0], s[1], 0.0};
        m_ebenen[0].t = e(2, s[2]);
        m_ebenen[0].mitT = m_mitT;
    } else if (m_mitT) {
        m_kette = true;
        m_nEbenen = 2;
        for (size_t c = 0; c < 2; ++c) {
            m_ebenen[c].d = e(c, s[c]);
            m_ebenen[c].t = e(2, s[2]);
            m_ebenen[c].mitT = true;
        }
    } else {
        m_nEbenen = 1;
        m_ebenen[0].d = e(0, s[0]);
        m_ebenen[0].t = e(1, s[1]);
        m_ebenen[0].mitT = true;
    }
    // The chain's anchors are each at most their own: the raw steps bound theirs.
    Vektor a;
    for (const Vektor &an : anker)
        if (Nimmt(an, a))
            for (size_t i = 0; i < m_nEbenen; ++i) {
                const std::array<double, 2> st = Stufe(i, a);
                m_ebenen[i].dMax = std::max(m_ebenen[i].dMax, st[0]);
                m_ebenen[i].tMax = std::max(m_ebenen[i].tMax, st[1]);
            }
}

bool SchubTreppe::Nimmt(const Vektor &an, Vektor &a) const {
    if (!Endlich(an))
        return false;
    for (size_t c = 0; c < 3; ++c) {
        a[c] = an[c] + m_zu[c];
        if (m_s[c] != 0.0 && a[c] < m_tol[c])
            return false;
    }
    return true;
}

std::array<double, 2> SchubTreppe::Stufe(size_t e, const Vektor &a) const {
    // Each cap lowered once more by the tolerance: the sums here and the walk's may differ in their last bits.
    const double weit = std::numeric_limits<double>::infinity();
    if (m_gegen)
        return {std::min(a[0] - m_tol[1], a[1] - m_tol[0]) - m_tol[0] - m_tol[1], m_mitT ? a[2] - m_tol[2] : weit};
    if (m_s[0] == 0.0 || m_s[1] == 0.0) {
        const size_t c = m_s[0] != 0.0 ? 0 : 1;
        return {a[c] - m_tol[c], m_mitT ? a[2] - m_tol[2] : weit};
    }
    if (m_kette)
        return {a[e] - m_tol[e], a[2] - m_tol[2]};
    return {a[0] - m_tol[0], a[1] - m_tol[1]};
}

void SchubTreppe::Machen() const {
    if (m_gemacht)
        return;
    m_gemacht = true;
    std::vector<Vektor> &k = m_kettenAnker;
    k.clear();
    Vektor a;
    for (const Vektor &an : m_anker)
        if (Nimmt(an, a))
            k.push_back(a);
    if (m_kette) {
        // By torsion falling (of equal torsion the larger shears first), an anchor kept where both its shears reach
        // those of the last kept: the shears rise along the chain.
        std::sort(k.begin(), k.end(), [](const Vektor &x, const Vektor &y) {
            return x[2] != y[2] ? x[2] > y[2] : x[0] + x[1] > y[0] + y[1];
        });
        size_t n = 0;
        for (const Vektor &x : k)
            if (n == 0 || (x[0] >= k[n - 1][0] && x[1] >= k[n - 1][1]))
                k[n++] = x;
        k.resize(n);
    }
    for (size_t i = 0; i < m_nEbenen; ++i) {
        std::vector<std::array<double, 2>> &st = m_ebenen[i].stufen;
        st.clear();
        for (const Vektor &x : k)
            st.push_back(Stufe(i, x));
        std::sort(st.begin(), st.end(),
                  [](const auto &x, const auto &y) { return x[0] != y[0] ? x[0] > y[0] : x[1] > y[1]; });
        size_t n = 0;
        for (const auto &s2 : st)
            if (n == 0 || s2[1] > st[n - 1][1])
                st[n++] = s2;
        st.resize(n);
    }
}

bool SchubTreppe::HaeltKasten(const Vektor &kasten) const {
    if (!m_gueltig || !Endlich(kasten))
        return false;
    // Per plane the box's largest coordinates; with the chain one anchor holds the box where each plane's does.
    std::array<std::array<double, 2>, 2> ecke{};
    for (size_t i = 0; i < m_nEbenen; ++i) {
        const Ebene &e = m_ebenen[i];
        double d = 0.0, t = 0.0;
        for (size_t c = 0; c < 3; ++c) {
            d += std::fabs(e.d[c]) * kasten[c];
            t += std::fabs(e.t[c]) * kasten[c];
        }
        if (!(d <= e.dMax) || (e.mitT && !(t <= e.tMax)))
            return false;
        ecke[i] = {d, t};
    }
    Machen();
    for (size_t i = 0; i < m_nEbenen; ++i) {
        const Ebene &e = m_ebenen[i];
        const double d = ecke[i][0], t = ecke[i][1];
        // The step of least D that still reaches d has the largest second coordinate of those that do.
        const auto it =
            std::partition_point(e.stufen.begin(), e.stufen.end(), [d](const auto &st) { return st[0] >= d; });
        if (it == e.stufen.begin() || (e.mitT && std::prev(it)->at(1) < t))
            return false;
    }
    return true;
}

bool SchubTreppe::Haelt(const Vektor &basis, std::span<const Vektor> g) const {
    if (!m_gueltig || !Endlich(basis) || !std::all_of(g.begin(), g.end(), Endlich))
        return false;
    for (size_t i = 0; i < m_nEbenen; ++i)
        if (!EbeneHaelt(m_ebenen[i], basis, g))
            return false;
    return true;
}

bool SchubTreppe::EbeneHaelt(const Ebene &e, const Vektor &basis, std::span<const Vektor> g) const {
    if (!(e.dMax > -std::numeric_limits<double>::infinity()))
        return false;
    const auto form = [](const Vektor &f, const Vektor &x) { return f[0] * x[0] + f[1] * x[1] + f[2] * x[2]; };
    // The hull's corner of largest second coordinate (of those the one of largest D), and the moves along its upper
    // right edge to the corner of largest D: each a load case's change taken or given back, D up and the second
    // down, the flattest first.
    double d0 = form(e.d, basis), t0 = e.mitT ? form(e.t, basis) : 0.0;
    std::vector<std::array<double, 2>> &zuege = m_zuege;
    zuege.clear();
    for (const Vektor &x : g) {
        const double d = form(e.d, x), t = e.mitT ? form(e.t, x) : 0.0;
        if (t > 0.0 || (t == 0.0 && d > 0.0)) {
            d0 += d;
            t0 += t;
            if (d < 0.0)
                zuege.push_back({-d, -t});
        } else if (d > 0.0) {
            zuege.push_back({d, t});
        }
    }
    double dEnde = d0;
    for (const auto &zug : zuege)
        dEnde += zug[0];
    if (dEnde > e.dMax || t0 > e.tMax)
        return false;
    Machen();
    // The chain's steps reach less far than the anchors' own.
    const std::vector<std::array<double, 2>> &stufen = e.stufen;
    if (stufen.empty() || dEnde > stufen.front()[0] || t0 > stufen.back()[1])
        return false;
    // The steps whose stretch meets the edge's: from the last that reaches d0 to the one that holds dEnde.
    const auto erstesUnter = [&](double d) {
        return static_cast<size_t>(
            std::partition_point(stufen.begin(), stufen.end(), [d](const auto &st) { return st[0] >= d; }) -
            stufen.begin());
    };
    const size_t von = std::max<size_t>(erstesUnter(dEnde), 1) - 1;
    // The edge falls from t0: a step that reaches dEnde and t0 holds all of it, as do the steps of smaller D and
    // larger second coordinate after it.
    if (stufen[von][1] >= t0)
        return true;
    std::sort(zuege.begin(), zuege.end(), [](const auto &x, const auto &y) { return -x[1] * y[0] < -y[1] * x[0]; });
    // Along the edge from its left end: each step (D falling, the second rising) holds the edge over
    // (D of the next step, its own D]; the edge falls, so its largest second coordinate there is where it enters.
    double dE = d0, tE = t0; // the edge's corner reached
    size_t z = 0;
    const auto tBei = [&](double d) {
        // The edge's second coordinate at d (d at least the edge's left end), moving its corner on.
        while (z < zuege.size() && dE + zuege[z][0] <= d) {
            dE += zuege[z][0];
            tE += zuege[z][1];
            ++z;
        }
        if (z < zuege.size() && d > dE)
            return tE + zuege[z][1] * ((d - dE) / zuege[z][0]);
        return tE;
    };
    const size_t bis = erstesUnter(d0);
    for (size_t i = bis; i-- > von;) {
        const double links = i + 1 < stufen.size() ? stufen[i + 1][0] : -std::numeric_limits<double>::infinity();
        if (tBei(std::max(links, d0)) > stufen[i][1])
            return false;
    }
    return true;
}

void Arbeit::Entlasten(size_t bytes) {
    const auto frei = [bytes](auto &v) {
        if (v.capacity() * sizeof(v[0]) > bytes)
            std::remove_reference_t<decltype(v)>().swap(v);
    };
    for (Punkte *p : {&front, &neu, &bleibt, &mitgliederPunkte, &schichtA0, &schichtA1, &schichtB, &gegenAnker,
                      &frontA0, &frontB, &blockA1, &blockA0, &blockB, &blockGegen, &blockLeer, &bleibtB, &bleibtA0})
        frei(*p);
    for (auto *p : {&sortiert, &eins, &zwei})
        frei(*p);
    for (auto *p : {&treppe, &treppeB, &treppeA0})
        frei(*p);
    frei(zweite);
    frei(eigenZweite);
    frei(gegen);
    frei(gegenGepackt);
    frei(gegenKurz);
    frei(gegenPuffer);
}

bool VerbundMuster(const std::vector<LeitGenerator> &kern, const Vektor &kernBasis,
                   const std::vector<VerbundTeil> &teile, const Vektor &s, const Vektor &tol, size_t grenze,
                   std::vector<VerbundPunkt> &muster, Arbeit &a, const Vektor &raster,
                   const std::vector<Vektor> *anker) {
    muster.clear();
    a.front.clear();
    if (!Endlich(kernBasis) ||
        !std::all_of(kern.begin(), kern.end(), [&](const LeitGenerator &g) { return Endlich(g.x) && Endlich(g.y); }))
        return true;
    if (teile.size() >= (size_t{1} << 24))
        return false;
    Verbundweg w(kern, s, tol, grenze, raster, anker, a);
    if (!w.Gueltig())
        return false;
    // Each part's own load cases walked alone, then all parts' fronts together; a point leaves where an anchor holds
    // all it can still reach.
    const AnkerTafel ankerTafel(anker, s, a);
    Punkte &alle = a.mitgliederPunkte;
    alle.clear();
    for (size_t t = 0; t < teile.size(); ++t) {
        const FamilienGlied &f = teile[t].glied;
        if (!Endlich(f.basis) || !std::all_of(f.g.begin(), f.g.end(), Endlich))
            continue;
        if (teile[t].fuehrung == VerbundTeil::Fuehrung::Alle && w.plaetze == 0)
            return false;
        if (teile[t].gehalten)
            continue;
        Punkt start = w.start;
        start.bits[0] |= f.ohne[0];
        start.bits[1] |= (f.ohne[1] & 0xFFFF) | static_cast<uint64_t>(t) << Verbundweg::kTeil;
        for (size_t c = 0; c < 3; ++c)
            start.v[c] += s[c] * (kernBasis[c] + f.basis[c]);
        Verbundweg::SetzeSchicht(start, teile[t].fuehrung == VerbundTeil::Fuehrung::Keiner                    ? 2
                                        : teile[t].fuehrung == VerbundTeil::Fuehrung::AlleOderKeiner || w.nie ? 1
                                                                                                              : 0);
        if (!EigeneWandern(f, start, s, tol, w.Reichweite(), w.Summenweite(), w.Erreicht(), raster, grenze, a, alle,
                           &ankerTafel))
            return false;
    }
    w.Leeren();
    w.Reicht(w.Reichweite(), w.Summenweite());
    for (const Punkt &p : alle)
        w.Dazu(p);
    if (!w.Duennen(w.Reichweite()) || !w.Wandern())
        return false;
    Punkte &front = a.front;
    size_t gegeben = 0;
    for (const Punkt &p : front) {
        const uint64_t t = Verbundweg::Schicht(p);
        const size_t teil = static_cast<size_t>(p.bits[1] >> Verbundweg::kTeil & ((uint64_t{1} << 24) - 1));
        Bits bits = p.bits;
        bits[1] &= 0xFFFF;
        // The state is its combination's with the part: the place it leads with, else the first place it leaves.
        const int platz = t >= 3                                                                    ? int(t - 3)
                          : t == 2 || teile[teil].fuehrung == VerbundTeil::Fuehrung::AlleOderKeiner ? -1
                                                                                                    : w.Frei(bits);
        if (t < 3 && t != 2 && teile[teil].fuehrung != VerbundTeil::Fuehrung::AlleOderKeiner && platz < 0)
            continue;
        muster.push_back({teil, platz, bits});
        front[gegeben++] = p;
    }
    front.resize(gegeben);
    return true;
}

bool WahlMuster(const std::vector<LeitGenerator> &kern, const Vektor &kernBasis, const std::vector<WahlGruppe> &gruppen,
                const Vektor &s, const Vektor &tol, size_t grenze, std::vector<WahlPunkt> &muster, Arbeit &a,
                const Vektor &raster, const std::vector<Vektor> *anker) {
    muster.clear();
    a.front.clear();
    if (!Endlich(kernBasis) ||
        !std::all_of(kern.begin(), kern.end(), [&](const LeitGenerator &g) { return Endlich(g.x) && Endlich(g.y); }))
        return true;
    for (const WahlGruppe &g : gruppen)
        for (size_t o = 0; o < g.lf.size(); ++o)
            if (!Endlich(g.x[o]) || (g.fuehrt[o] >= 0 && !Endlich(g.y[o])))
                return true;
    Verbundweg w(kern, s, tol, grenze, raster, anker, a);
    if (!w.Gueltig())
        return false;
    // The groups' leading choices numbered after the shared places, group by group.
    std::vector<size_t> leitAb(gruppen.size() + 1, w.plaetze);
    for (size_t g = 0; g < gruppen.size(); ++g) {
        size_t n = 0;
        for (size_t o = 0; o < gruppen[g].lf.size(); ++o) {
            if (gruppen[g].lf[o] >= 80)
                return false;
            n = std::max(n, static_cast<size_t>(gruppen[g].fuehrt[o] + 1));
        }
        leitAb[g + 1] = leitAb[g] + n;
    }
    if (leitAb.back() == 0 || leitAb.back() > 255)
        return false;
    // Signed by the quadrant; per group what its step can add at most. The groups are walked in the order GrossZuerst
    // gives the shared load cases (those that can add most first); from each step on what the steps after it and the
    // shared load cases can add.
    const size_t nG = gruppen.size();
    std::vector<Vektor> hoch(nG, Vektor{});
    for (size_t g = 0; g < nG; ++g) {
        const WahlGruppe &wg = gruppen[g];
        for (size_t o = 0; o < wg.lf.size(); ++o)
            for (size_t c = 0; c < 3; ++c)
                hoch[g][c] = std::max({hoch[g][c], s[c] * wg.x[o][c], wg.fuehrt[o] >= 0 ? s[c] * wg.y[o][c] : 0.0});
    }
    std::vector<size_t> ordnung(nG);
    std::iota(ordnung.begin(), ordnung.end(), size_t{0});
    GrossZuerst(hoch, ordnung, a.folge);
    std::vector<Vektor> reichweite(nG + 1, w.Reichweite());
    for (size_t i = nG; i-- > 0;)
        for (size_t c = 0; c < 3; ++c)
            reichweite[i][c] = reichweite[i + 1][c] + hoch[ordnung[i]][c];
    // The same for the sum of the first two components (AmRand).
    std::vector<double> summenweite(nG + 1, w.Summenweite());
    for (size_t i = nG; i-- > 0;) {
        const WahlGruppe &wg = gruppen[ordnung[i]];
        double h = 0.0;
        for (size_t o = 0; o < wg.lf.size(); ++o) {
            h = std::max(h, s[0] * wg.x[o][0] + s[1] * wg.x[o][1]);
            if (wg.fuehrt[o] >= 0)
                h = std::max(h, s[0] * wg.y[o][0] + s[1] * wg.y[o][1]);
        }
        summenweite[i] = summenweite[i + 1] + h;
    }
    Punkt start = w.start;
    for (size_t c = 0; c < 3; ++c)
        start.v[c] += s[c] * kernBasis[c];
    // Without a shared leader every point leaves one (its place in Frei) only where one is never taken.
    Verbundweg::SetzeSchicht(start, w.nie ? 1 : 0);
    Punkte &front = a.front;
    front.assign(1, start);
    if (!w.Erreicht()(start, reichweite[0]) || AmRand(s, tol, start.v[0] + start.v[1] + summenweite[0]))
        front.clear();
    for (size_t i = 0; i < nG && !w.FrontLeer(); ++i) {
        const size_t g = ordnung[i];
        const WahlGruppe &wg = gruppen[g];
        w.Leeren();
        // Every choice taken favourable; one that may lead leaves a leader (A0 to A1).
        const bool leitet = std::any_of(wg.fuehrt.begin(), wg.fuehrt.end(), [](int f) { return f >= 0; });
        w.Reicht(reichweite[i + 1], summenweite[i + 1]);
        w.JederPunkt([&](const Punkt &p) {
            const uint64_t t = Verbundweg::Schicht(p);
            Punkt q = p;
            if (leitet && t == 0)
                Verbundweg::SetzeSchicht(q, 1);
            w.Dazu(q);
            for (size_t o = 0; o < wg.lf.size(); ++o) {
                q = p;
                for (size_t c = 0; c < 3; ++c)
                    q.v[c] += s[c] * wg.x[o][c];
                Verbundweg::Setze(q.bits, wg.lf[o]);
                w.Dazu(q);
                if (wg.fuehrt[o] >= 0 && t < 2) {
                    q = p;
                    for (size_t c = 0; c < 3; ++c)
                        q.v[c] += s[c] * wg.y[o][c];
                    Verbundweg::Setze(q.bits, wg.lf[o]);
                    q.bits[1] |= static_cast<uint64_t>(leitAb[g] + static_cast<size_t>(wg.fuehrt[o]) + 1)
                                 << Verbundweg::kTeil;
                    Verbundweg::SetzeSchicht(q, 2);
                    w.Dazu(q);
                }
            }
        });
        if (!w.Duennen(reichweite[i + 1]))
            return false;
    }
    if (!w.Wandern())
        return false;
    // The leader of each given state: the load case it takes with its leading factor, else the first it leaves, of the
    // shared places first, then a group whose choices it takes favourable (its first leading choice).
    const auto frei = [&](const Bits &bits) {
        if (const int q = w.Frei(bits); q >= 0)
            return q;
        for (size_t g = 0; g < nG; ++g) {
            const WahlGruppe &wg = gruppen[g];
            bool genommen = false, leitet = false;
            for (size_t o = 0; o < wg.lf.size(); ++o) {
                genommen = genommen || (bits[wg.lf[o] / 64] >> (wg.lf[o] % 64) & 1) != 0;
                leitet = leitet || wg.fuehrt[o] >= 0;
            }
            if (!genommen && leitet)
                return static_cast<int>(leitAb[g]);
        }
        return -1;
    };
    size_t gegeben = 0;
    for (const Punkt &p : front) {
        const uint64_t t = Verbundweg::Schicht(p);
        const uint64_t gruppenLeiter = p.bits[1] >> Verbundweg::kTeil & 0xFF;
        Bits bits = p.bits;
        bits[1] &= 0xFFFF;
        const int leitet = t >= 3 ? static_cast<int>(t - 3) : t == 2 ? static_cast<int>(gruppenLeiter) - 1 : frei(bits);
        if (leitet < 0)
            continue;
        muster.push_back({leitet, bits});
        front[gegeben++] = p;
    }
    front.resize(gegeben);
    return true;
}

void ParetoMuster4(const std::vector<Vektor4> &g, const Vektor4 &basis, const Vektor4 &s, const Vektor4 &tol,
                   std::vector<Bits> &muster, size_t grenze, Vektor4 *mehr) {
    struct P {
        Vektor4 v;
        Bits bits;
    };
    // Keeps the points no other point matches or exceeds in every component by more than a raster step: sorted
    // downwards (lexicographically), a point can only be matched by one before it, so each is held against those
    // kept.
    const auto ausduennen = [](std::vector<P> &p, const Vektor4 &raster, const std::vector<char> *) {
        std::vector<std::pair<Vektor4, size_t>> r(p.size());
        for (size_t i = 0; i < p.size(); ++i) {
            Vektor4 v = p[i].v;
            for (size_t c = 0; c < 4; ++c)
                if (raster[c] > 0.0)
                    v[c] = std::floor(v[c] / raster[c]);
            r[i] = {v, i};
        }
        std::stable_sort(r.begin(), r.end(), [](const auto &a, const auto &b) { return b.first < a.first; });
        std::vector<Vektor4> gehalten;
        std::vector<P> bleibt;
        for (const auto &[b, i] : r) {
            const bool dominiert = std::any_of(gehalten.begin(), gehalten.end(), [&b](const Vektor4 &a) {
                return a[0] >= b[0] && a[1] >= b[1] && a[2] >= b[2] && a[3] >= b[3];
            });
            if (dominiert)
                continue;
            gehalten.push_back(b);
            bleibt.push_back(p[i]);
        }
        p.swap(bleibt);
    };
    std::vector<Vektor4> gs, rest;
    std::vector<size_t> gemischt;
    std::vector<P> front, neu;
    std::vector<char> zweite;
    Wandern(g, basis, s, tol, muster, grenze, Vektor4{}, gs, rest, gemischt, front, neu, zweite, ausduennen,
            static_cast<const std::vector<Vektor4> *>(nullptr), mehr);
}

namespace {

// Which forces within lo … hi are not 0 (1, else 0) and per force its smallest and largest magnitude there; false
// where a force's bounds have two signs or are not finite.
bool Betraege(const Kraefte &lo, const Kraefte &hi, std::array<int, 5> &zeichen, Kraefte &klein, Kraefte &gross) {
    for (size_t c = 0; c < 5; ++c) {
        if (!(std::isfinite(lo[c]) && std::isfinite(hi[c])))
            return false;
        if (lo[c] > 0.0 || hi[c] < 0.0)
            zeichen[c] = 1;
        else if (lo[c] != 0.0 || hi[c] != 0.0)
            return false;
        else
            zeichen[c] = 0;
        klein[c] = std::min(std::fabs(lo[c]), std::fabs(hi[c]));
        gross[c] = std::max(std::fabs(lo[c]), std::fabs(hi[c]));
    }
    return true;
}

double Summe(const Kraefte &betrag) {
    double summe = 0.0;
    for (size_t c = 0; c < 5; ++c)
        summe += betrag[c];
    return summe;
}

} // namespace

void Gehaltene::OhneSchlupf(const std::array<int, 5> &zeichen, Kraefte &betrag) const {
    for (size_t c = 0; c < 5; ++c)
        if (zeichen[c] != 0 && m_schlupf[c] > 0.0)
            betrag[c] = std::max(betrag[c] - m_schlupf[c], std::numeric_limits<double>::min());
}

bool Gehaltene::Uebertroffen(int art, const Kraefte &lo, const Kraefte &hi) const {
    std::array<int, 5> zeichen{};
    Kraefte klein{}, gross{};
    if (!Betraege(lo, hi, zeichen, klein, gross))
        return false;
    OhneSchlupf(zeichen, gross);
    return Trifft(art, zeichen, gross, Summe(gross));
}

Gehaltene::Befund Gehaltene::Pruefe(int art, const Kraefte &lo, const Kraefte &hi) const {
    std::array<int, 5> zeichen{};
    Kraefte klein{}, gross{};
    if (!Betraege(lo, hi, zeichen, klein, gross))
        return Befund::Unklar;
    OhneSchlupf(zeichen, klein);
    OhneSchlupf(zeichen, gross);
    if (!Trifft(art, zeichen, klein, Summe(klein)))
        return Befund::Keiner;
    return Trifft(art, zeichen, gross, Summe(gross)) ? Befund::Uebertroffen : Befund::Unklar;
}

bool GehalteneJeRichtung::Uebertroffen(int art, const Kraefte &lo, const Kraefte &hi) const {
    for (size_t r = 0; r < 2; ++r)
        if (m_aktiv[r] && !m_je[r].Uebertroffen(art, Teil(lo, r), Teil(hi, r)))
            return false;
    return true;
}

std::array<Gehaltene::Befund, 2> GehalteneJeRichtung::Pruefe(int art, const Kraefte &lo, const Kraefte &hi) const {
    std::array<Gehaltene::Befund, 2> befund{Gehaltene::Befund::Uebertroffen, Gehaltene::Befund::Uebertroffen};
    for (size_t r = 0; r < 2; ++r)
        if (m_aktiv[r])
            befund[r] = m_je[r].Pruefe(art, Teil(lo, r), Teil(hi, r));
    return befund;
}

std::array<bool, 2> GehalteneJeRichtung::UebertroffenJe(int art, const Kraefte &f) const {
    std::array<bool, 2> ja{true, true};
    for (size_t r = 0; r < 2; ++r)
        if (m_aktiv[r])
            ja[r] = m_je[r].Uebertroffen(art, Teil(f, r), Teil(f, r));
    return ja;
}

void GehalteneJeRichtung::Dazu(int art, const Kraefte &f, const std::array<bool, 2> &offen) {
    for (size_t r = 0; r < 2; ++r)
        if (m_aktiv[r] && offen[r])
            m_je[r].Dazu(art, Teil(f, r));
}

void GehalteneJeRichtung::Schlupf(const Kraefte &schlupf) {
    for (size_t r = 0; r < 2; ++r)
        m_je[r].Schlupf(Teil(schlupf, r));
}

size_t Gehaltene::Zelle(const Kraefte &betrag, const Kraefte &breite) {
    size_t z = 0;
    for (size_t c = 0; c < 5; ++c) {
        int i = 0;
        if (breite[c] > 0.0) {
            const double q = betrag[c] / breite[c];
            i = q >= kZellen - 1 ? kZellen - 1 : q > 0.0 ? static_cast<int>(q) : 0;
        }
        z = z * kZellen + static_cast<size_t>(i);
    }
    return z;
}

void Gehaltene::NeuOrdnen(Fach &b, const Kraefte &betrag) {
    std::vector<std::array<double, 6>> alle;
    alle.reserve(b.anzahl);
    Kraefte groesste = betrag;
    for (const Eimer &e : b.eimer)
        for (size_t i = 0; i < e.spalte[5].size(); ++i) {
            std::array<double, 6> x;
            for (size_t c = 0; c < 6; ++c)
                x[c] = e.spalte[c][i];
            for (size_t c = 0; c < 5; ++c)
                groesste[c] = std::max(groesste[c], x[c]);
            alle.push_back(x);
        }
    std::stable_sort(alle.begin(), alle.end(), [](const auto &x, const auto &y) { return x[5] > y[5]; });
    for (size_t c = 0; c < 5; ++c)
        b.breite[c] = groesste[c] > 0.0 ? groesste[c] / kZellen : 0.0;
    b.eimer.clear();
    b.platz.clear();
    for (const auto &x : alle) {
        const Kraefte f{x[0], x[1], x[2], x[3], x[4]};
        const auto [ort, neu] = b.platz.try_emplace(Zelle(f, b.breite), static_cast<int>(b.eimer.size()));
        if (neu) {
            b.eimer.emplace_back();
            b.eimer.back().hoechst = f;
            b.eimer.back().tiefst = f;
        }
        Eimer &e = b.eimer[static_cast<size_t>(ort->second)];
        for (size_t c = 0; c < 6; ++c)
            e.spalte[c].push_back(x[c]);
        for (size_t c = 0; c < 5; ++c) {
            e.hoechst[c] = std::max(e.hoechst[c], f[c]);
            e.tiefst[c] = std::min(e.tiefst[c], f[c]);
        }
    }
    b.anzahl = alle.size();
    b.neuOrdnen = std::max<size_t>(256, 4 * b.anzahl);
}

bool Gehaltene::Trifft(int art, const std::array<int, 5> &zeichen, const Kraefte &betrag, double summe) const {
    for (const Fach &b : m_faecher) {
        if (b.art != art)
            continue;
        bool passt = true;
        for (size_t c = 0; c < 5 && passt; ++c)
            passt = zeichen[c] == 0 || b.zeichen[c] == zeichen[c];
        if (!passt)
            continue;
        // States that follow one another are mostly matched by the same kept one: those that matched last are
        // tried first.
        Maske zuletzt{};
        for (size_t i = 0; i < Fach::kZuletzt; i += 2) {
            Maske ja = ~Maske{};
            for (size_t c = 0; c < 5; ++c) {
                Zwei e;
                std::memcpy(&e, &b.zuletzt[c][i], sizeof e);
                ja &= e >= Zwei{betrag[c], betrag[c]};
            }
            zuletzt |= ja;
        }
        if ((zuletzt[0] | zuletzt[1]) != 0)
            return true;
        // A cell whose largest magnitude of a force lies below the state's holds no match; in a cell only an entry
        // of at least the sum can match, four entries at a time (an entry past that sum in the last four matches
        // nothing, or matches rightly).
        for (const Eimer &e : b.eimer) {
            const std::array<const double *, 6> s = {e.spalte[0].data(), e.spalte[1].data(), e.spalte[2].data(),
                                                     e.spalte[3].data(), e.spalte[4].data(), e.spalte[5].data()};
            const size_t n = e.spalte[5].size();
            if (n == 0 || s[5][0] < summe)
                continue;
            bool moeglich = true;
            for (size_t c = 0; c < 5; ++c)
                moeglich &= e.hoechst[c] >= betrag[c];
            if (!moeglich)
                continue;
            const auto treffer = [&](size_t i) {
                const size_t z = b.naechster++ % Fach::kZuletzt;
                for (size_t c = 0; c < 5; ++c)
                    b.zuletzt[c][z] = s[c][i];
                return true;
            };
            size_t i = 0;
            for (; i + 4 <= n && s[5][i] >= summe; i += 4) {
                Maske vorne = ~Maske{}, hinten = ~Maske{};
                for (size_t c = 0; c < 5; ++c) {
                    Zwei e0, e1;
                    std::memcpy(&e0, s[c] + i, sizeof e0);
                    std::memcpy(&e1, s[c] + i + 2, sizeof e1);
                    const Zwei bc = {betrag[c], betrag[c]};
                    vorne &= e0 >= bc;
                    hinten &= e1 >= bc;
                }
                const Maske ja = vorne | hinten;
                if ((ja[0] | ja[1]) == 0)
                    continue;
                size_t k = 0;
                while ((k < 2 ? vorne[k] : hinten[k - 2]) == 0)
                    ++k;
                return treffer(i + k);
            }
            for (; i < n && s[5][i] >= summe; ++i)
                if ((s[0][i] >= betrag[0]) & (s[1][i] >= betrag[1]) & (s[2][i] >= betrag[2]) & (s[3][i] >= betrag[3]) &
                    (s[4][i] >= betrag[4]))
                    return treffer(i);
        }
    }
    return false;
}

void Gehaltene::Dazu(int art, const Kraefte &f) {
    // A state with a force that is not finite matches none, and its sum would break the order of the list.
    if (!std::all_of(f.begin(), f.end(), [](double x) { return std::isfinite(x); }))
        return;
    Kraefte betrag{};
    double summe = 0.0;
    std::array<int, 5> zeichen{};
    for (size_t c = 0; c < 5; ++c) {
        betrag[c] = std::fabs(f[c]);
        summe += betrag[c];
        zeichen[c] = f[c] != 0.0 ? 1 : 0;
    }
    auto b = std::find_if(m_faecher.begin(), m_faecher.end(),
                          [&](const Fach &x) { return x.art == art && x.zeichen == zeichen; });
    if (b == m_faecher.end())
        b = m_faecher.insert(m_faecher.end(), Fach{art, zeichen, {}, {}});
    // The kept states this one matches or exceeds (all of a sum of at most its own) answer no query it does not:
    // they leave, and the lists stay short. A cell whose smallest magnitude of a force lies above this one's holds
    // none of them.
    for (Eimer &e : b->eimer) {
        bool moeglich = true;
        for (size_t c = 0; c < 5; ++c)
            moeglich &= e.tiefst[c] <= betrag[c];
        if (!moeglich)
            continue;
        std::vector<double> &summen = e.spalte[5];
        const size_t ab = static_cast<size_t>(
            std::lower_bound(summen.begin(), summen.end(), summe, [](double s, double t) { return s > t; }) -
            summen.begin());
        const auto gedeckt = [&](size_t i) {
            return (e.spalte[0][i] <= betrag[0]) & (e.spalte[1][i] <= betrag[1]) & (e.spalte[2][i] <= betrag[2]) &
                   (e.spalte[3][i] <= betrag[3]) & (e.spalte[4][i] <= betrag[4]);
        };
        size_t n = ab;
        while (n < summen.size() && !gedeckt(n))
            ++n;
        if (n == summen.size())
            continue;
        for (size_t i = n; i < summen.size(); ++i) {
            if (gedeckt(i))
                continue;
            for (size_t c = 0; c < 6; ++c)
                e.spalte[c][n] = e.spalte[c][i];
            ++n;
        }
        b->anzahl -= summen.size() - n;
        for (size_t c = 0; c < 6; ++c)
            e.spalte[c].resize(n);
    }
    if (b->anzahl + 1 >= b->neuOrdnen)
        NeuOrdnen(*b, betrag);
    const auto [ort, neu] = b->platz.try_emplace(Zelle(betrag, b->breite), static_cast<int>(b->eimer.size()));
    const int p = ort->second;
    if (neu) {
        b->eimer.emplace_back();
        b->eimer.back().hoechst = betrag;
        b->eimer.back().tiefst = betrag;
    }
    Eimer &e = b->eimer[static_cast<size_t>(p)];
    std::vector<double> &summen = e.spalte[5];
    if (summen.empty()) {
        e.hoechst = betrag;
        e.tiefst = betrag;
    }
    for (size_t c = 0; c < 5; ++c) {
        e.hoechst[c] = std::max(e.hoechst[c], betrag[c]);
        e.tiefst[c] = std::min(e.tiefst[c], betrag[c]);
    }
    const auto stelle = static_cast<std::ptrdiff_t>(
        std::upper_bound(summen.begin(), summen.end(), summe, [](double s, double t) { return s > t; }) -
        summen.begin());
    for (size_t c = 0; c < 5; ++c)
        e.spalte[c].insert(e.spalte[c].begin() + stelle, betrag[c]);
    summen.insert(summen.begin() + stelle, summe);
    ++b->anzahl;
}

} // namespace schubmuster

namespace {

using schubmuster::Bits;
using schubmuster::Vektor;

constexpr size_t kLf = C1Komb::kLastfaelle;
// Front points per combination, direction and sign quadrant before the front is thinned: far above what beams give.
constexpr size_t kFrontGrenze = size_t{1} << 12;
// A family's fronts are never thinned: past this many points its members walk alone.
constexpr size_t kFamilienGrenze = size_t{1} << 16;
// A compound's fronts (all their layers) with the slack: past this many points its combinations walk without it.
constexpr size_t kVerbundGrenze = 4 * kFrontGrenze;
// A walk's scratch list above this many bytes is freed before the next quadrant's walk.
constexpr size_t kArbeitFrei = size_t{1} << 20;
// A location whose walk keeps more states to design than plat::ShearExactUpTo(), or whose exact fronts pass through
// more than kFrontArbeitGenau points (summed over the walks' steps), is walked again with a slack: each kept state
// then stands for every state that exceeds it by less than kSchlupfGehalten of the largest magnitude any state
// reaches there (per force), the fronts are thinned on a raster of kSchlupfFront of it over the walk's steps, and the
// kept states are designed with their magnitudes raised by both. The design then never falls short of a walk over
// every state. Most of the work lies in the fronts, so most of the slack goes to their raster.
constexpr size_t kFrontArbeitGenau = size_t{1} << 15;
constexpr double kSchlupfGehalten = 0.0005;
constexpr double kSchlupfFront = 0.0035;
// A location with the slack takes the patterns of the last one walked where its states' forces differ from their
// forces there by at most this share of the largest magnitude of each force.
constexpr double kVorlageAbstand = 0.0005;
// A location takes the states the last one listed where its states' forces differ from their forces there by at most
// this share of the largest magnitude of each force.
constexpr double kSaatAbstand = 0.1;

// Whether a combination of kind art is ultimate or accidental (the kinds the post-run designs for shear).
bool TragendeArt(int art) {
    return art == 1 || art == 2;
}

// Combination k when it is ultimate or accidental, else null.
const Kombination *Tragend(const C1ZadiX &m, int k) {
    if (k < 1 || k >= C1Komb::kKombinationen || k > m.m_Komb.mKombAnz)
        return nullptr;
    const Kombination &K = m.m_Komb.m_Kombination[static_cast<size_t>(k)];
    return TragendeArt(K.Art) ? &K : nullptr;
}

bool Bit(const Bits &b, size_t i) {
    return (b[i / 64] >> (i % 64) & 1) != 0;
}

void Setze(Bits &b, size_t i) {
    b[i / 64] |= uint64_t{1} << (i % 64);
}

// The distinct load cases of a combination, in the order of their first entries, with the sums of the entries'
// factor differences (unfavourable less favourable) and favourable factors.
void GliederLesen(const Kombination &K, schubmuster::Arbeit::Glieder &gl, std::array<int16_t, kLf> &platz) {
    for (int i = 1; i <= K.Anz && i < static_cast<int>(kLf); ++i) {
        const int l = K.Lf[static_cast<size_t>(i)];
        if (l < 0 || l >= static_cast<int>(kLf))
            continue;
        const size_t e = static_cast<size_t>(i);
        int16_t &j = platz[static_cast<size_t>(l)];
        if (j < 0) {
            j = static_cast<int16_t>(gl.lf.size());
            gl.lf.push_back(static_cast<size_t>(l));
            gl.d.push_back(0.0);
            gl.u.push_back(0.0);
            gl.o.push_back(0.0);
        }
        gl.d[static_cast<size_t>(j)] += K.ksi[e] * (K.ga_o[e] - K.ga_u[e]);
        gl.u[static_cast<size_t>(j)] += K.ksi[e] * K.ga_u[e];
        gl.o[static_cast<size_t>(j)] += K.ksi[e] * K.ga_o[e];
    }
    for (const size_t l : gl.lf)
        platz[l] = -1;
}

} // namespace

void schubmuster::KombinationsTafeln(const C1ZadiX &m, Arbeit &a) {
    const int nKomb = std::min(m.m_Komb.mKombAnz, C1Komb::kKombinationen - 1);
    if (a.glieder.size() != static_cast<size_t>(std::max(nKomb, 0)) + 1) {
        a.glieder.assign(static_cast<size_t>(std::max(nKomb, 0)) + 1, {});
        a.erste.clear();
        a.ersteDa = false;
        a.familieVon.clear();
        a.familien.clear();
        std::array<int16_t, kLf> platz;
        platz.fill(-1);
        for (int i = 1; i <= nKomb; ++i)
            GliederLesen(m.m_Komb.m_Kombination[static_cast<size_t>(i)], a.glieder[static_cast<size_t>(i)], platz);
        // The terms, each once by its load case and the bits of its two factors.
        a.terme.clear();
        std::map<std::tuple<size_t, uint64_t, uint64_t>, uint32_t> nummer;
        for (Arbeit::Glieder &gl : a.glieder) {
            gl.term.resize(gl.lf.size());
            for (size_t j = 0; j < gl.lf.size(); ++j) {
                const double fg = gl.u[j], fu = gl.u[j] + gl.d[j];
                const auto [it, neu] =
                    nummer.try_emplace({gl.lf[j], std::bit_cast<uint64_t>(fg), std::bit_cast<uint64_t>(fu)},
                                       static_cast<uint32_t>(a.terme.size()));
                if (neu)
                    a.terme.push_back({gl.lf[j], fg, fu});
                gl.term[j] = it->second;
            }
        }
    }
}

const schubmuster::Arbeit::Glieder &schubmuster::KombinationsGlieder(const C1ZadiX &m, int k, Arbeit &a) {
    KombinationsTafeln(m, a);
    return a.glieder.at(static_cast<size_t>(k));
}

namespace {

// A state's choice per load case of the combination: bit lf set when its character is '1'.
Bits Wahl(const schubmuster::Arbeit::Glieder &gl, const std::string &state) {
    Bits b{0, 0};
    for (const size_t lf : gl.lf)
        if (lf < state.size() && state[lf] == '1')
            Setze(b, lf);
    return b;
}

// The running order of the states of one combination: entry by entry, unfavourable ('1') before favourable.
std::string Folge(const Kombination &k, const std::string &state) {
    std::string f;
    f.reserve(static_cast<size_t>(k.Anz));
    for (int i = 1; i <= k.Anz && i < static_cast<int>(kLf); ++i) {
        const size_t lf = static_cast<size_t>(k.Lf[static_cast<size_t>(i)]);
        f.push_back(lf < state.size() && state[lf] == '1' ? '0' : '1');
    }
    return f;
}

// Each term's parts of the sums at the location (each load case's five forces in wert), with its favourable and
// unfavourable factor.
void TermSummen(schubmuster::Arbeit &arbeit, const std::array<std::array<double, 5>, kLf> &wert) {
    arbeit.termSummen.resize(arbeit.terme.size());
    for (size_t t = 0; t < arbeit.terme.size(); ++t) {
        const schubmuster::Arbeit::Term &term = arbeit.terme[t];
        std::array<double, 25> &s = arbeit.termSummen[t];
        for (size_t c = 0; c < 5; ++c) {
            const double a = wert[term.lf][c] * term.fg, b = wert[term.lf][c] * term.fu;
            s[c] = std::min(a, b);
            s[5 + c] = std::max(a, b);
            s[10 + c] = std::max(std::fabs(a), std::fabs(b));
            s[15 + c] = std::max({a, b, 0.0});
            s[20 + c] = std::min({a, b, 0.0});
        }
    }
}

// The terms' parts added, four sums side by side where the processor has AVX: each sum takes its terms in the same
// order as one by one.
__attribute__((target("avx"))) void TermeAddierenVier(const std::vector<uint32_t> &terme,
                                                      const std::vector<std::array<double, 25>> &termSummen,
                                                      std::array<double, 25> &f) {
    __m256d a[6];
    for (__m256d &x : a)
        x = _mm256_setzero_pd();
    double letzte = 0.0;
    for (const uint32_t t : terme) {
        const double *s = termSummen[t].data();
        for (size_t j = 0; j < 6; ++j)
            a[j] = _mm256_add_pd(a[j], _mm256_loadu_pd(s + 4 * j));
        letzte += s[24];
    }
    for (size_t j = 0; j < 6; ++j)
        _mm256_storeu_pd(f.data() + 4 * j, a[j]);
    f[24] = letzte;
}

// The sums of combination gl's terms at the location: its terms' parts (TermSummen) added in the order of its load
// cases.
schubmuster::Arbeit::Summen KombinationsSummen(const schubmuster::Arbeit::Glieder &gl,
                                               const std::vector<std::array<double, 25>> &termSummen) {
    static const bool avx = __builtin_cpu_supports("avx");
    std::array<double, 25> f{};
    if (avx) {
        TermeAddierenVier(gl.term, termSummen, f);
    } else {
        for (const uint32_t t : gl.term) {
            const std::array<double, 25> &s = termSummen[t];
            for (size_t i = 0; i < 25; ++i)
                f[i] += s[i];
        }
    }
    schubmuster::Arbeit::Summen s;
    for (size_t c = 0; c < 5; ++c) {
        s.lo[c] = f[c];
        s.hi[c] = f[5 + c];
        s.rand[c] = f[10 + c];
        s.plus[c] = f[15 + c];
        s.minus[c] = f[20 + c];
    }
    return s;
}

// Whether a kept state of kind art matches or exceeds every state of the combination with the sums s as the walk
// below bounds it: each force of every state lies within the sums of the terms' smaller and larger values, widened
// by the walk's billionth of the terms' magnitudes (and a little more for the sums' rounding), and those bounds keep
// one sign.
bool GanzUebertroffen(const schubmuster::GehalteneJeRichtung &gehalten, int art, const schubmuster::Arbeit::Summen &s) {
    schubmuster::Kraefte lo = s.lo, hi = s.hi;
    for (size_t c = 0; c < 5; ++c) {
        const double weit = (1e-9 + 1e-12) * s.rand[c];
        lo[c] -= weit;
        hi[c] += weit;
    }
    return gehalten.Uebertroffen(art, lo, hi);
}

} // namespace

namespace {

// A load case's part of the forces direction r (0: z, 1: y) reads: its favourable sum b (factor u) and its change x
// (factor difference d) of the shear at the point, the shear at the other section and the torsion.
void Glied(const std::array<double, 5> &v, size_t r, double u, double d, Vektor &b, Vektor &x) {
    b = {v[r] * u, v[3 + r] * u, v[2] * u};
    x = {v[r] * d, v[3 + r] * d, v[2] * d};
}

// Calls f with the signs of each sign quadrant the patterns can reach: a component no load case moves (bewegt 0) is
// not compared, and a quadrant that the largest (hoch) or smallest (tief) value of a component misses by more than
// tol holds no pattern. The quadrants that reach furthest come first: with the slack their states stand for those of
// the others that they match (anchors).
template <class F>
void Quadranten(const Vektor &bewegt, const Vektor &hoch, const Vektor &tief, const Vektor &tol, const F &f) {
    std::array<std::pair<double, Vektor>, 8> folge;
    size_t n = 0;
    for (int q = 0; q < 8; ++q) {
        Vektor q8{0.0, 0.0, 0.0};
        bool doppelt = false, leer = false;
        double weite = 1.0;
        for (size_t c = 0; c < 3; ++c) {
            q8[c] = (q >> c & 1) ? -bewegt[c] : bewegt[c];
            doppelt = doppelt || (bewegt[c] == 0.0 && (q >> c & 1));
            leer = leer || (q8[c] > 0.0 && hoch[c] < -tol[c]) || (q8[c] < 0.0 && tief[c] > tol[c]);
            if (q8[c] != 0.0)
                weite *= std::max(q8[c] > 0.0 ? hoch[c] : -tief[c], 0.0) + tol[c];
        }
        if (!(doppelt || leer))
            folge[n++] = {std::isfinite(weite) ? weite : 0.0, q8};
    }
    // The quadrants of equal shears first: their states hold the points of opposite shears as anchors.
    const auto gegen = [](const Vektor &q8) { return q8[0] * q8[1] < 0.0; };
    std::stable_sort(folge.begin(), folge.begin() + static_cast<std::ptrdiff_t>(n), [&](const auto &x, const auto &y) {
        return gegen(x.second) != gegen(y.second) ? !gegen(x.second) : x.first > y.first;
    });
    for (size_t i = 0; i < n; ++i)
        if (!f(folge[i].second))
            return;
}

// The alternative group of load case lf's action (0: none).
int Gruppe(const C1ZadiX &m, size_t lf) {
    const int e = m.m_Komb.GetLfEinwirkung(static_cast<int>(lf));
    return e >= 1 && static_cast<size_t>(e) < m.m_Komb.m_Einwirkung.size()
               ? m.m_Komb.m_Einwirkung[static_cast<size_t>(e)].Ausschlussgruppe
               : 0;
}

// A combination's load cases with their favourable factors and factor differences bit for bit, ascending: those
// outside the alternative groups (kern) and those in them (eigen).
void Teilen(const C1ZadiX &m, const schubmuster::Arbeit::Glieder &gl, std::vector<std::array<uint64_t, 3>> &kern,
            std::vector<std::array<uint64_t, 3>> &eigen) {
    kern.clear();
    eigen.clear();
    for (size_t j = 0; j < gl.lf.size(); ++j)
        (Gruppe(m, gl.lf[j]) != 0 ? eigen : kern)
            .push_back({gl.lf[j], std::bit_cast<uint64_t>(gl.u[j]), std::bit_cast<uint64_t>(gl.d[j])});
    std::sort(kern.begin(), kern.end());
    std::sort(eigen.begin(), eigen.end());
}

// The ultimate and accidental combinations by the key schluessel gives from a combination's kind and its load cases
// outside and inside the alternative groups (Teilen); an empty key leaves the combination out.
template <class F>
std::map<std::vector<uint64_t>, std::vector<int>> NachSchluessel(const C1ZadiX &m, int nKomb, schubmuster::Arbeit &a,
                                                                 const F &schluessel) {
    std::map<std::vector<uint64_t>, std::vector<int>> nach;
    std::vector<std::array<uint64_t, 3>> kern, eigen;
    for (int k = 1; k <= nKomb; ++k) {
        const Kombination *K = Tragend(m, k);
        if (!K)
            continue;
        Teilen(m, schubmuster::KombinationsGlieder(m, k, a), kern, eigen);
        std::vector<uint64_t> s = schluessel(K->Art, kern, eigen);
        if (!s.empty())
            nach[std::move(s)].push_back(k);
    }
    return nach;
}

// The families of the ultimate and accidental combinations (see Arbeit), made once with the combinations' tables.
void FamilienBilden(const C1ZadiX &m, int nKomb, schubmuster::Arbeit &a) {
    if (a.familieVon.size() == static_cast<size_t>(nKomb) + 1)
        return;
    a.familieVon.assign(static_cast<size_t>(nKomb) + 1, -1);
    a.familien.clear();
    // Keyed by the kind and, by load case, the shared load cases' factors bit for bit.
    auto nachKern = NachSchluessel(m, nKomb, a, [](int art, const auto &kern, const auto &eigen) {
        std::vector<uint64_t> schluessel;
        if (eigen.empty())
            return schluessel;
        schluessel.push_back(static_cast<uint64_t>(art));
        for (const auto &e : kern)
            schluessel.insert(schluessel.end(), e.begin(), e.end());
        return schluessel;
    });
    for (auto &[schluessel, mitglieder] : nachKern) {
        if (mitglieder.size() < 2)
            continue;
        for (const int k : mitglieder)
            a.familieVon[static_cast<size_t>(k)] = static_cast<int>(a.familien.size());
        a.familien.push_back(std::move(mitglieder));
    }
}

// Where every part of the compound v takes one load case of each alternative group, those that come with every shared
// leading load case are every choice of every group, and those that lead with one of their own are every leading
// choice of each group with every choice of the others: v's choices per group and the combination of each leader and
// choice (see Arbeit::Verbund). Else v's groups stay empty.
void WahlenBilden(const C1ZadiX &m, schubmuster::Arbeit::Verbund &v) {
    using Fuehrung = schubmuster::VerbundTeil::Fuehrung;
    using Glied = std::array<uint64_t, 3>; // load case, favourable factor and factor difference, bit for bit
    v.wahlen.clear();
    v.wahlKomb.clear();
    std::vector<int> gruppen;
    for (const schubmuster::Arbeit::Verbund::Teil &t : v.teile) {
        if (t.fuehrung == Fuehrung::AlleOderKeiner)
            return;
        for (const size_t lf : t.lf)
            gruppen.push_back(Gruppe(m, lf));
    }
    std::sort(gruppen.begin(), gruppen.end());
    gruppen.erase(std::unique(gruppen.begin(), gruppen.end()), gruppen.end());
    const size_t nG = gruppen.size();
    if (nG == 0 || gruppen.front() == 0)
        return;
    // Per part its load case of each group.
    std::vector<std::vector<Glied>> jeTeil(v.teile.size(), std::vector<Glied>(nG));
    for (size_t t = 0; t < v.teile.size(); ++t) {
        const schubmuster::Arbeit::Verbund::Teil &teil = v.teile[t];
        std::vector<int> zahl(nG, 0);
        for (size_t j = 0; j < teil.lf.size(); ++j) {
            const size_t g = static_cast<size_t>(
                std::lower_bound(gruppen.begin(), gruppen.end(), Gruppe(m, teil.lf[j])) - gruppen.begin());
            jeTeil[t][g] = {teil.lf[j], std::bit_cast<uint64_t>(teil.u[j]), std::bit_cast<uint64_t>(teil.d[j])};
            ++zahl[g];
        }
        if (std::any_of(zahl.begin(), zahl.end(), [](int z) { return z != 1; }))
            return;
    }
    // The choices: per load case of a group the factor differences the parts give it, at most two: the smaller in
    // magnitude where it does not lead (ψ ≤ 1), the larger where it leads; each load case with the smaller, in the
    // order the parts first give them.
    std::map<std::pair<uint64_t, uint64_t>, std::vector<uint64_t>> differenzen; // per load case and u
    for (const std::vector<Glied> &glieder : jeTeil)
        for (const Glied &x : glieder) {
            std::vector<uint64_t> &d = differenzen[{x[0], x[1]}];
            if (std::find(d.begin(), d.end(), x[2]) == d.end())
                d.push_back(x[2]);
        }
    for (auto &[lf, d] : differenzen) {
        if (d.size() > 2 ||
            (d.size() == 2 && std::fabs(std::bit_cast<double>(d[0])) == std::fabs(std::bit_cast<double>(d[1]))))
            return;
        if (d.size() == 2 && std::fabs(std::bit_cast<double>(d[0])) > std::fabs(std::bit_cast<double>(d[1])))
            std::swap(d[0], d[1]);
    }
    const auto wahlDifferenz = [&](const Glied &x) { return differenzen.at({x[0], x[1]}).front(); };
    std::vector<std::vector<Glied>> wahl(nG);
    for (const std::vector<Glied> &glieder : jeTeil)
        for (size_t g = 0; g < nG; ++g) {
            const Glied x{glieder[g][0], glieder[g][1], wahlDifferenz(glieder[g])};
            if (std::find(wahl[g].begin(), wahl[g].end(), x) == wahl[g].end())
                wahl[g].push_back(x);
        }
    const auto stelle = [&](size_t g, const Glied &x) {
        const auto it = std::find(wahl[g].begin(), wahl[g].end(), x);
        return it == wahl[g].end() ? -1 : static_cast<int>(it - wahl[g].begin());
    };
    size_t produkt = 1;
    for (size_t g = 0; g < nG; ++g) {
        // A choice taken favourable takes no part (the factor of a variable action): the walk takes it so.
        if (wahl[g].empty() || std::any_of(wahl[g].begin(), wahl[g].end(), [](const Glied &x) { return x[1] != 0; }))
            return;
        // One choice per load case: a pattern's load cases name its choices.
        for (size_t o = 0; o < wahl[g].size(); ++o)
            for (size_t e = 0; e < o; ++e)
                if (wahl[g][e][0] == wahl[g][o][0])
                    return;
        produkt *= wahl[g].size();
        if (produkt > size_t{1} << 20)
            return;
    }
    // Per group and choice the factor difference where it leads (NaN: it never leads), and the leaders' numbers as
    // WahlPunkt::leitet gives them. A part that comes with the shared leading load cases takes a choice of each group;
    // one that leads with one of its own takes one load case with another factor difference, which leads.
    std::vector<std::vector<double>> dFuehrt(nG);
    for (size_t g = 0; g < nG; ++g)
        dFuehrt[g].assign(wahl[g].size(), std::numeric_limits<double>::quiet_NaN());
    std::map<std::vector<int>, int> komb;
    std::vector<std::tuple<size_t, size_t, std::vector<int>, int>> geleitet; // group, choice, choices, combination
    for (size_t t = 0; t < v.teile.size(); ++t) {
        const schubmuster::Arbeit::Verbund::Teil &teil = v.teile[t];
        std::vector<int> c(nG + 1, 0);
        if (teil.fuehrung == Fuehrung::Alle) {
            for (size_t g = 0; g < nG; ++g)
                if ((c[g + 1] = stelle(g, jeTeil[t][g])) < 0)
                    return;
            for (size_t p = 0; p < v.fuehrtPlatz.size(); ++p) {
                c[0] = static_cast<int>(p);
                if (teil.komb.at(p + 1) == 0 || !komb.emplace(c, teil.komb[p + 1]).second)
                    return;
            }
            continue;
        }
        // Leading with one of its own: the one load case that is no choice of its group leads, its load case a choice.
        int leiter = -1;
        for (size_t g = 0; g < nG; ++g) {
            c[g + 1] = stelle(g, jeTeil[t][g]);
            if (c[g + 1] >= 0)
                continue;
            if (leiter >= 0)
                return;
            leiter = static_cast<int>(g);
        }
        if (leiter < 0)
            return;
        const size_t g = static_cast<size_t>(leiter);
        const Glied &l = jeTeil[t][g];
        int o = -1;
        for (size_t e = 0; e < wahl[g].size(); ++e)
            if (wahl[g][e][0] == l[0] && wahl[g][e][1] == l[1])
                o = static_cast<int>(e);
        if (o < 0)
            return;
        double &d = dFuehrt[g][static_cast<size_t>(o)];
        const double dl = std::bit_cast<double>(l[2]);
        if (!std::isnan(d) && std::bit_cast<uint64_t>(d) != l[2])
            return;
        d = dl;
        c[g + 1] = -1;
        geleitet.emplace_back(g, static_cast<size_t>(o), c, teil.komb.at(0));
    }
    if (komb.size() != produkt * v.fuehrtPlatz.size())
        return;
    std::vector<std::vector<int>> rang(nG);
    size_t leiter = v.fuehrtPlatz.size();
    std::vector<size_t> ab(nG);
    for (size_t g = 0; g < nG; ++g) {
        ab[g] = leiter;
        rang[g].assign(wahl[g].size(), -1);
        for (size_t o = 0; o < wahl[g].size(); ++o)
            if (!std::isnan(dFuehrt[g][o]))
                rang[g][o] = static_cast<int>(leiter++ - ab[g]);
    }
    size_t erwartet = 0;
    for (size_t g = 0; g < nG; ++g) {
        const size_t anderer = produkt / wahl[g].size();
        erwartet += anderer * static_cast<size_t>(std::count_if(dFuehrt[g].begin(), dFuehrt[g].end(),
                                                                [](double d) { return !std::isnan(d); }));
    }
    for (auto &[g, o, c, k] : geleitet) {
        c[0] = static_cast<int>(ab[g]) + rang[g][o];
        if (k == 0 || !komb.emplace(c, k).second)
            return;
    }
    if (komb.size() != produkt * v.fuehrtPlatz.size() + erwartet || leiter == 0 || leiter > 255)
        return;
    v.wahlen.resize(nG);
    for (size_t g = 0; g < nG; ++g)
        for (size_t o = 0; o < wahl[g].size(); ++o) {
            v.wahlen[g].lf.push_back(static_cast<size_t>(wahl[g][o][0]));
            v.wahlen[g].d.push_back(std::bit_cast<double>(wahl[g][o][2]));
            v.wahlen[g].dFuehrt.push_back(dFuehrt[g][o]);
        }
    v.wahlKomb = std::move(komb);
}

// The compounds (see Arbeit) of the ultimate and accidental combinations, made once with the combinations' tables.
void VerbuendeBilden(const C1ZadiX &m, int nKomb, schubmuster::Arbeit &a) {
    if (a.verbundVon.size() == static_cast<size_t>(nKomb) + 1)
        return;
    using Fuehrung = schubmuster::VerbundTeil::Fuehrung;
    a.verbundVon.assign(static_cast<size_t>(nKomb) + 1, -1);
    a.verbuende.clear();
    // Keyed by the kind and, by load case outside the groups, the favourable factor bit for bit.
    const auto nachKern = NachSchluessel(m, nKomb, a, [](int art, const auto &kern, const auto &) {
        std::vector<uint64_t> schluessel{static_cast<uint64_t>(art)};
        for (const auto &[lf, u, d] : kern) {
            schluessel.push_back(lf);
            schluessel.push_back(u);
        }
        return schluessel;
    });
    for (const auto &[schluessel, alle] : nachKern) {
        if (alle.size() < 2)
            continue;
        schubmuster::Arbeit::Verbund v;
        const size_t nLf = (schluessel.size() - 1) / 2;
        for (size_t l = 0; l < nLf; ++l) {
            v.lf.push_back(static_cast<size_t>(schluessel[1 + 2 * l]));
            v.u.push_back(std::bit_cast<double>(schluessel[2 + 2 * l]));
        }
        if (!v.lf.empty() && v.lf.back() >= 80)
            continue;
        // Per combination its shared load cases' factor differences and its own load cases (lf, u, d), bit for bit.
        std::vector<std::vector<uint64_t>> dVon(alle.size(), std::vector<uint64_t>(nLf));
        std::vector<std::vector<std::array<uint64_t, 3>>> eigenVon(alle.size());
        std::vector<std::array<uint64_t, 3>> kern;
        for (size_t i = 0; i < alle.size(); ++i) {
            // The shared load cases come in the key's order.
            Teilen(m, schubmuster::KombinationsGlieder(m, alle[i], a), kern, eigenVon[i]);
            for (size_t l = 0; l < nLf; ++l)
                dVon[i][l] = kern[l][2];
        }
        // Per shared load case the difference most combinations have (of equal counts the first's) is the one
        // where it does not lead.
        // Counted over the differences sorted with their combinations' places: a run of equal ones is one
        // difference, its first place where it first occurs.
        std::vector<uint64_t> basisD(nLf);
        std::vector<std::pair<uint64_t, size_t>> folge(alle.size());
        for (size_t l = 0; l < nLf; ++l) {
            for (size_t i = 0; i < alle.size(); ++i)
                folge[i] = {dVon[i][l], i};
            std::sort(folge.begin(), folge.end());
            size_t besteZahl = 0, bestesErstes = 0;
            for (size_t von = 0; von < folge.size();) {
                size_t bis = von + 1;
                while (bis < folge.size() && folge[bis].first == folge[von].first)
                    ++bis;
                const size_t zahl = bis - von;
                if (zahl > besteZahl || (zahl == besteZahl && folge[von].second < bestesErstes)) {
                    besteZahl = zahl;
                    bestesErstes = folge[von].second;
                    basisD[l] = folge[von].first;
                }
                von = bis;
            }
            v.d.push_back(std::bit_cast<double>(basisD[l]));
        }
        // Each combination's leading place and part: the shared load cases it differs in. A place is one set of them
        // (a split action's one per span) with one difference each; a combination that differs in a set that meets
        // an earlier place's without being it, or leads a place with other differences than an earlier one, or
        // repeats an earlier one's place and part, stays out.
        std::vector<std::vector<std::array<uint64_t, 3>>> teilSchluessel;
        std::vector<std::vector<int>> kombVon;                          // per part, per place + 1
        std::map<std::vector<std::array<uint64_t, 3>>, size_t> teilVon; // each part's place in teilSchluessel
        v.platzVon.assign(nLf, -1);
        v.dFuehrt.assign(nLf, std::numeric_limits<double>::quiet_NaN());
        std::vector<size_t> platzGroesse, anders;
        for (size_t i = 0; i < alle.size(); ++i) {
            anders.clear();
            for (size_t l = 0; l < nLf; ++l)
                if (dVon[i][l] != basisD[l])
                    anders.push_back(l);
            int platz = -1;
            if (!anders.empty()) {
                platz = v.platzVon[anders.front()];
                if (platz < 0) {
                    if (std::any_of(anders.begin(), anders.end(), [&](size_t l) { return v.platzVon[l] >= 0; }))
                        continue;
                    platz = static_cast<int>(v.fuehrtPlatz.size());
                    v.fuehrtPlatz.push_back(anders.front());
                    v.fuehrtD.push_back(std::bit_cast<double>(dVon[i][anders.front()]));
                    platzGroesse.push_back(anders.size());
                    for (const size_t l : anders) {
                        v.platzVon[l] = platz;
                        v.dFuehrt[l] = std::bit_cast<double>(dVon[i][l]);
                    }
                    for (std::vector<int> &kv : kombVon)
                        kv.push_back(0);
                } else if (platzGroesse[static_cast<size_t>(platz)] != anders.size() ||
                           std::any_of(anders.begin(), anders.end(), [&](size_t l) {
                               return v.platzVon[l] != platz || std::bit_cast<uint64_t>(v.dFuehrt[l]) != dVon[i][l];
                           })) {
                    continue;
                }
            }
            const auto [t, neu] = teilVon.emplace(eigenVon[i], teilSchluessel.size());
            const size_t teil = t->second;
            if (neu) {
                teilSchluessel.push_back(eigenVon[i]);
                kombVon.emplace_back(v.fuehrtPlatz.size() + 1, 0);
            }
            int &k = kombVon[teil][static_cast<size_t>(platz + 1)];
            if (k == 0)
                k = alle[i];
        }
        // A part comes with every leading place, with every one and none, or with none; other parts stay out.
        size_t zahl = 0;
        for (size_t t = 0; t < teilSchluessel.size(); ++t) {
            const std::vector<int> &kv = kombVon[t];
            const bool keiner = kv[0] != 0,
                       alleDa = std::all_of(kv.begin() + 1, kv.end(), [](int k) { return k != 0; }),
                       keinerDa = std::none_of(kv.begin() + 1, kv.end(), [](int k) { return k != 0; });
            schubmuster::Arbeit::Verbund::Teil teil;
            if (keiner && keinerDa)
                teil.fuehrung = Fuehrung::Keiner;
            else if (alleDa && !v.fuehrtPlatz.empty())
                teil.fuehrung = keiner ? Fuehrung::AlleOderKeiner : Fuehrung::Alle;
            else
                continue;
            for (const auto &[lf, u, d] : teilSchluessel[t]) {
                teil.lf.push_back(static_cast<size_t>(lf));
                teil.u.push_back(std::bit_cast<double>(u));
                teil.d.push_back(std::bit_cast<double>(d));
            }
            if (!teil.lf.empty() && teil.lf.back() >= 80)
                continue;
            teil.komb = kv;
            zahl += static_cast<size_t>(std::count_if(kv.begin(), kv.end(), [](int k) { return k != 0; }));
            v.teile.push_back(std::move(teil));
        }
        if (zahl < 2)
            continue;
        for (const schubmuster::Arbeit::Verbund::Teil &t : v.teile)
            for (const int k : t.komb)
                if (k != 0)
                    a.verbundVon[static_cast<size_t>(k)] = static_cast<int>(a.verbuende.size());
        WahlenBilden(m, v);
        a.verbuende.push_back(std::move(v));
    }
}

} // namespace

size_t SchubMusterErgaenzen(C1ZadiX &m, int iStab, double xs, bool z, bool y,
                            const std::function<void(int iKomb, const std::string &state, double anders[2])> &anders,
                            const std::pair<int, std::string> &auch, std::vector<C1ZadiX::Lastzustand> &liste,
                            schubmuster::Arbeit &arbeit, std::vector<schubmuster::Kraefte> *kraefte) {
    const bool nurUnuebertroffene = kraefte != nullptr;
    if (!z && !y)
        return 0;
    const int nKomb = std::min(m.m_Komb.mKombAnz, C1Komb::kKombinationen - 1);
    // Each load case's forces at the point and at the other section: one state that holds it alone, all other load
    // cases of the combination taking no part, divided by its factor.
    std::array<bool, kLf> gefragt{};
    std::array<std::array<double, 5>, kLf> wert{}; // Qz, Qy, Mx at the point, Qz, Qy at the other section
    // Which combination asks each load case depends on the combinations alone: found once per pass.
    if (!arbeit.ersteDa || arbeit.glieder.size() != static_cast<size_t>(std::max(nKomb, 0)) + 1) {
        std::vector<schubmuster::Arbeit::Erster> erste;
        std::vector<double> groesster(kLf, 0.0);
        std::array<bool, kLf> da{};
        for (int k = 1; k <= nKomb; ++k) {
            if (!Tragend(m, k))
                continue;
            const schubmuster::Arbeit::Glieder &gl = schubmuster::KombinationsGlieder(m, k, arbeit);
            for (size_t j = 0; j < gl.lf.size(); ++j) {
                const size_t lf = gl.lf[j];
                groesster[lf] = std::max({groesster[lf], std::fabs(gl.u[j]), std::fabs(gl.u[j] + gl.d[j])});
                if (da[lf])
                    continue;
                const double unguenstig = gl.o[j], guenstig = gl.u[j];
                const int c = unguenstig != 0.0 ? 0 : guenstig != 0.0 ? 1 : -1;
                if (c < 0)
                    continue;
                erste.push_back({lf, k, c, c == 0 ? unguenstig : guenstig});
                da[lf] = true;
            }
        }
        arbeit.erste = std::move(erste);
        arbeit.faktor = std::move(groesster);
        arbeit.ersteDa = true;
    }
    // Each load case's forces here: the state of its first combination that takes it alone.
    std::string s(kLf, 'x');
    for (const schubmuster::Arbeit::Erster &e : arbeit.erste) {
        s[e.lf] = e.c == 0 ? '1' : '0';
        double w[12];
        m.LastfallWerteAmStab(iStab, static_cast<int>(e.lf), xs, w);
        double a[2] = {0.0, 0.0};
        anders(e.k, s, a);
        s[e.lf] = 'x';
        wert[e.lf] = {w[8], w[7], w[9], a[0] / e.f, a[1] / e.f};
        gefragt[e.lf] = true;
    }

    // Where only the states no earlier one matches or exceeds are asked for, the list starts empty and takes them
    // one by one.
    if (nurUnuebertroffene) {
        liste.clear();
        kraefte->clear();
        arbeit.grob = false;
        arbeit.genau.clear();
        arbeit.frontPunkte = 0;
    }
    schubmuster::GehalteneJeRichtung gehalten(z, y);
    std::vector<std::pair<std::array<uint64_t, 2>, size_t>> folgen; // a state's number and its place in kandidaten
    std::vector<schubmuster::Kraefte> summen;                       // the states' forces summed from the load cases'
    // Per load case of a combination its entries' digits in a state's number and the change of the forces when it
    // is unfavourable (all 0 for the load cases of no combination at hand).
    struct Tafel {
        std::array<uint64_t, 2> stellen{};
        schubmuster::Kraefte aenderung{};
    };
    std::array<Tafel, kLf> tafel{};
    // The state of combination k with the load cases lfs unfavourable, and its forces at the point.
    // summieren false: the state without its forces (all 0).
    const auto zustand = [&](int k, const schubmuster::Arbeit::Glieder &gl, const Bits &lfs, bool summieren = true) {
        C1ZadiX::Lastzustand z0;
        z0.iKomb = k;
        z0.state.assign(kLf, '0');
        for (const size_t lf : gl.lf)
            if (Bit(lfs, lf))
                z0.state[lf] = '1';
        z0.iStufe = 0;
        z0.w.fill(0.0);
        if (summieren)
            m.CalcXKomb(k, z0.state, "Stab", iStab, xs, 1, 1, z0.w.data());
        return z0;
    };
    std::vector<Bits> &da = arbeit.da; // the choices of the list's states of a combination
    std::vector<C1ZadiX::Lastzustand> dazu;
    std::vector<Vektor> &g = arbeit.g;
    std::vector<size_t> &lfVon = arbeit.lfVon;
    std::vector<Bits> lfBits; // per generator of g its load case as a set
    std::vector<Bits> &muster = arbeit.muster;
    std::vector<Bits> &kandidaten = arbeit.kandidaten;
    // Where only the states to design are asked for, the members of a family take the patterns of their family's
    // fronts: walked once for all of them, the shared load cases are not walked again for each. 0: not yet walked
    // here, 1: walked, 2: a front too large, each member walks alone.
    std::vector<char> familieGewandert;
    std::vector<std::vector<Bits>> &familienMuster = arbeit.familienMuster;
    if (nurUnuebertroffene) {
        FamilienBilden(m, nKomb, arbeit);
        VerbuendeBilden(m, nKomb, arbeit);
        if (arbeit.verbundStab != iStab || arbeit.verbundPause.size() != arbeit.verbuende.size()) {
            arbeit.verbundStab = iStab;
            arbeit.verbundPause.assign(arbeit.verbuende.size(), 0);
            arbeit.verbundFehlschlaege.assign(arbeit.verbuende.size(), 0);
        }
        familieGewandert.assign(arbeit.familien.size(), 0);
        familienMuster.resize(static_cast<size_t>(nKomb) + 1);
        for (std::vector<Bits> &f : familienMuster)
            f.clear();
    }
    std::vector<schubmuster::FamilienGlied> familienGlieder;
    std::vector<std::pair<size_t, Bits>> familienFront;
    std::vector<Vektor> kern;
    std::vector<size_t> kernLf;
    // The alternative group of each load case, looked up once.
    std::array<int, kLf> gruppe;
    gruppe.fill(-1);
    const auto gruppeVon = [&](size_t lf) {
        if (gruppe[lf] < 0)
            gruppe[lf] = Gruppe(m, lf);
        return gruppe[lf];
    };
    // The walk with slack: the largest magnitude of each force over every state, the doubt of the sums from the
    // load cases (a billionth of their terms' magnitudes), the fronts' rasters and the raise.
    bool grob = false, nochmal = false;
    arbeit.ueberGrenze = false;
    // nachheben: per force what the walks' fronts were thinned beyond their raster (at most over the walks).
    schubmuster::Kraefte groesste{}, heben{}, ungenau{}, nachheben{};
    const auto grobRaster = [&](size_t r, size_t schritte) {
        const double n = static_cast<double>(std::max<size_t>(schritte, 1));
        return grob ? Vektor{kSchlupfFront * groesste[r] / n, kSchlupfFront * groesste[3 + r] / n,
                             kSchlupfFront * groesste[2] / n}
                    : Vektor{};
    };
    // The anchors of a walk with slack in direction r over the quadrant q8 of combinations of kind art (base basis):
    // the magnitudes of the states kept so far with their own forces, of any signs (the design reads magnitudes),
    // raised by the slack of the kept states (the fronts' raster is left for the points the walk's thinning drops),
    // and the magnitudes dazu of states the walk gives besides; a few of the largest that no other holds, or with
    // alle every one that no other holds (for a walk that holds its points against them as it thins). A state the
    // walk would give that one of them holds in the direction's three forces is designed in that direction no larger
    // than the kept or given state with its raised forces: the walk need not give it.
    std::vector<Vektor> anker, alleAnker;
    // The last location's listed states with their forces here (lowered by the sums' doubt), by kind.
    std::vector<std::pair<int, schubmuster::Kraefte>> saatKraefte;
    const auto Anker = [&](size_t r, int art, const Vektor &q8, const Vektor &basis,
                           const std::vector<Vektor> *dazu = nullptr, bool alle = false) {
        constexpr size_t kAnker = 8;
        anker.clear();
        alleAnker.clear();
        if (dazu)
            alleAnker = *dazu;
        const size_t kraft[3] = {r, 3 + r, 2};
        for (size_t i = 0; i < liste.size() && i < arbeit.genau.size(); ++i) {
            const int k = liste[i].iKomb;
            if (k < 1 || k > nKomb || m.m_Komb.m_Kombination[static_cast<size_t>(k)].Art != art)
                continue;
            Vektor a{};
            bool gilt = true;
            for (size_t c = 0; c < 3 && gilt; ++c) {
                const double x = arbeit.genau[i][kraft[c]], schlupf = kSchlupfGehalten * groesste[kraft[c]];
                // The design reads the forces' magnitudes: a kept state of any sign stands for those it matches.
                if (q8[c] == 0.0)
                    // Not compared: every state of the combination has the base's value.
                    gilt = basis[c] == 0.0 || (x != 0.0 && std::fabs(x) + schlupf >= std::fabs(basis[c]));
                else
                    a[c] = x == 0.0 ? 0.0 : std::fabs(x) + schlupf;
            }
            if (gilt)
                alleAnker.push_back(a);
        }
        // A state of the last location stands with its own forces: it is listed later unless a kept state matches
        // it within the kept states' slack, whose design the raise then covers with what the fronts' raster adds.
        for (const auto &[sArt, f] : saatKraefte) {
            if (sArt != art)
                continue;
            Vektor a{};
            bool gilt = true;
            for (size_t c = 0; c < 3 && gilt; ++c) {
                const double x = f[kraft[c]];
                if (q8[c] == 0.0)
                    gilt = basis[c] == 0.0 || (x != 0.0 && std::fabs(x) >= std::fabs(basis[c]));
                else
                    a[c] = std::fabs(x);
            }
            if (gilt)
                alleAnker.push_back(a);
        }
        if (alle) {
            schubmuster::NurMaximale(alleAnker, arbeit);
            anker.swap(alleAnker);
            return;
        }
        // The largest sums first: the few largest are enough.
        const auto groesser = [](const Vektor &x, const Vektor &y) { return x[0] + x[1] + x[2] > y[0] + y[1] + y[2]; };
        constexpr size_t kVorne = 8 * kAnker;
        if (alleAnker.size() > kVorne) {
            std::nth_element(alleAnker.begin(), alleAnker.begin() + kVorne, alleAnker.end(), groesser);
            alleAnker.resize(kVorne);
        }
        std::sort(alleAnker.begin(), alleAnker.end(), groesser);
        for (const Vektor &a : alleAnker) {
            if (anker.size() >= kAnker)
                break;
            if (std::none_of(anker.begin(), anker.end(),
                             [&a](const Vektor &b) { return b[0] >= a[0] && b[1] >= a[1] && b[2] >= a[2]; }))
                anker.push_back(a);
        }
    };
    // Whether the anchors hold every state in quadrant q8 of each combination of kombs in direction r (SchubTreppe).
    // The walk would then give none of them: it is not walked.
    // An anchor holds there within the fronts' raster over a whole walk (grobRaster(r, 1)): the kept states' designs
    // are raised by it, as for the points a walk's thinning drops against the anchors.
    int gegenNicht = 0;
    // The load cases' forces are this location's: the combinations' bases and changes are made anew.
    for (size_t r = 0; r < 2; ++r) {
        arbeit.gegenGlieder[r].assign(static_cast<size_t>(std::max(nKomb, 0)) + 1, {});
        arbeit.gegenAenderungen[r].clear();
    }
    // Whether the staircase holds every state of combination k in direction r in its quadrant q8.
    const auto kombGehalten = [&](const schubmuster::SchubTreppe &treppe, size_t r, const Vektor &q8, int k) {
        if (k < 1 || k > nKomb)
            return true;
        // Each shear's and the torsion's largest value over the combination's states bound D and the torsion.
        const size_t kraft[3] = {r, 3 + r, 2};
        if (static_cast<size_t>(k) < arbeit.summen.size()) {
            const schubmuster::Arbeit::Summen &su = arbeit.summen[static_cast<size_t>(k)];
            Vektor kasten{};
            for (size_t c = 0; c < 3; ++c)
                kasten[c] = q8[c] > 0.0 ? su.hi[kraft[c]] : q8[c] < 0.0 ? -su.lo[kraft[c]] : 0.0;
            if (treppe.HaeltKasten(kasten))
                return true;
        }
        // The combination's base and changes in direction r depend on the location alone: made once, every
        // quadrant and staircase reads them.
        std::vector<schubmuster::Arbeit::GegenGlieder> &glieder = arbeit.gegenGlieder[r];
        std::vector<Vektor> &aenderungen = arbeit.gegenAenderungen[r];
        schubmuster::Arbeit::GegenGlieder &gg = glieder[static_cast<size_t>(k)];
        if (!gg.da) {
            const schubmuster::Arbeit::Glieder &gl = schubmuster::KombinationsGlieder(m, k, arbeit);
            Vektor basis{}, b, x;
            gg.von = aenderungen.size();
            for (size_t j = 0; j < gl.lf.size(); ++j) {
                Glied(wert[gl.lf[j]], r, gl.u[j], gl.d[j], b, x);
                for (size_t c = 0; c < 3; ++c)
                    basis[c] += b[c];
                if (x != Vektor{0.0, 0.0, 0.0})
                    aenderungen.push_back(x);
            }
            gg.bis = aenderungen.size();
            gg.basis = basis;
            gg.da = true;
        }
        return treppe.Haelt(gg.basis, std::span<const Vektor>(aenderungen).subspan(gg.von, gg.bis - gg.von));
    };
    const auto gegenGehalten = [&](const schubmuster::SchubTreppe &treppe, size_t r, const Vektor &q8,
                                   const auto &kombs) {
        if (!treppe.Gueltig() || anker.empty())
            return false;
        // The combination that was not held last is asked first: it mostly is not held again.
        const auto zuerst = std::find(kombs.begin(), kombs.end(), gegenNicht);
        for (size_t i = 0; i < kombs.size(); ++i) {
            const int k = zuerst == kombs.end() || (i != 0 && kombs[i] != gegenNicht) ? kombs[i]
                          : i == 0                                                    ? gegenNicht
                                                                                      : kombs[0];
            if (!kombGehalten(treppe, r, q8, k)) {
                gegenNicht = k;
                return false;
            }
        }
        return true;
    };
    const auto familieWandern = [&](size_t f) {
        const std::vector<int> &mitglieder = arbeit.familien[f];
        for (int r = 0; r < 2; ++r) {
            if ((r == 0 && !z) || (r == 1 && !y))
                continue;
            const size_t ri = static_cast<size_t>(r);
            // The shared load cases, from the first member (every member has them with the same factors).
            const schubmuster::Arbeit::Glieder &g0 = schubmuster::KombinationsGlieder(m, mitglieder.front(), arbeit);
            kern.clear();
            kernLf.clear();
            Vektor kernBasis{}, kernTol{}, kernHoch{}, kernTief{}, bewegt{};
            Bits kernOhne{0, 0};
            for (size_t j = 0; j < g0.lf.size(); ++j) {
                if (gruppeVon(g0.lf[j]) != 0)
                    continue;
                Vektor b, x;
                Glied(wert[g0.lf[j]], ri, g0.u[j], g0.d[j], b, x);
                for (size_t c = 0; c < 3; ++c) {
                    kernBasis[c] += b[c];
                    kernTol[c] += std::fabs(b[c]) + std::fabs(x[c]);
                    (x[c] > 0.0 ? kernHoch : kernTief)[c] += x[c];
                    bewegt[c] = bewegt[c] != 0.0 || x[c] != 0.0 ? 1.0 : 0.0;
                }
                if (x == Vektor{0.0, 0.0, 0.0}) {
                    Setze(kernOhne, g0.lf[j]);
                    continue;
                }
                kern.push_back(x);
                kernLf.push_back(g0.lf[j]);
            }
            // Each member's own load cases; the quadrants' tolerance the largest of the members', the reach of a
            // component the widest.
            familienGlieder.resize(mitglieder.size());
            Vektor tol{}, hoch{}, tief{};
            bool generatoren = !kern.empty();
            for (size_t i = 0; i < mitglieder.size(); ++i) {
                const schubmuster::Arbeit::Glieder &gl = schubmuster::KombinationsGlieder(m, mitglieder[i], arbeit);
                schubmuster::FamilienGlied &fg = familienGlieder[i];
                fg.g.clear();
                fg.lf.clear();
                fg.basis = {};
                fg.ohne = kernOhne;
                Vektor t = kernTol, h = kernHoch, n = kernTief;
                for (size_t j = 0; j < gl.lf.size(); ++j) {
                    if (gruppeVon(gl.lf[j]) == 0)
                        continue;
                    Vektor b, x;
                    Glied(wert[gl.lf[j]], ri, gl.u[j], gl.d[j], b, x);
                    for (size_t c = 0; c < 3; ++c) {
                        fg.basis[c] += b[c];
                        t[c] += std::fabs(b[c]) + std::fabs(x[c]);
                        (x[c] > 0.0 ? h : n)[c] += x[c];
                        bewegt[c] = bewegt[c] != 0.0 || x[c] != 0.0 ? 1.0 : 0.0;
                    }
                    if (x == Vektor{0.0, 0.0, 0.0}) {
                        Setze(fg.ohne, gl.lf[j]);
                        continue;
                    }
                    fg.g.push_back(x);
                    fg.lf.push_back(gl.lf[j]);
                }
                generatoren = generatoren || !fg.g.empty();
                for (size_t c = 0; c < 3; ++c) {
                    const double basis = kernBasis[c] + fg.basis[c];
                    tol[c] = std::max(tol[c], 1e-9 * t[c]);
                    hoch[c] = i == 0 ? basis + h[c] : std::max(hoch[c], basis + h[c]);
                    tief[c] = i == 0 ? basis + n[c] : std::min(tief[c], basis + n[c]);
                }
            }
            if (!generatoren)
                continue;
            bool passt = true;
            // With the slack, as a compound's walk: the kind, per component not compared the value of larger
            // magnitude the members' states have, and the states the earlier quadrants gave, which stand by their
            // magnitudes for those of the next ones.
            const int art = m.m_Komb.m_Kombination[static_cast<size_t>(mitglieder.front())].Art;
            const schubmuster::Unbewegt unbewegt = schubmuster::UnbewegteKomponenten(bewegt, hoch, tief);
            const Vektor &groesster = unbewegt.groesster;
            std::vector<Vektor> &frueher = arbeit.frueher;
            frueher.clear();
            const bool mitFrueher = grob && unbewegt.gleich;
            Quadranten(bewegt, hoch, tief, tol, [&](const Vektor &q8) {
                arbeit.Entlasten(kArbeitFrei);
                // The raster's steps: a member's own thinnings, the members' fronts joined, the shared ones'.
                size_t eigene = 0;
                for (const schubmuster::FamilienGlied &fg : familienGlieder)
                    eigene = std::max(eigene, schubmuster::GemischteSchritte(fg.g, q8));
                const size_t schritte = schubmuster::GemischteSchritte(kern, q8) + eigene + 1;
                if (grob)
                    Anker(ri, art, q8, groesster, mitFrueher ? &frueher : nullptr, true);
                if (grob &&
                    gegenGehalten(schubmuster::SchubTreppe(anker, q8, tol, grobRaster(ri, 1)), ri, q8, mitglieder))
                    return true;
                passt = schubmuster::FamilienMuster(kern, kernLf, kernBasis, familienGlieder, q8, tol, kFamilienGrenze,
                                                    familienFront, arbeit, grobRaster(ri, schritte),
                                                    grob ? &anker : nullptr);
                for (const auto &[i, bits] : familienFront)
                    familienMuster[static_cast<size_t>(mitglieder[i])].push_back(bits);
                if (mitFrueher)
                    for (const schubmuster::Punkt &p : arbeit.front) {
                        Vektor betrag = p.v;
                        for (double &x : betrag)
                            x = std::max(x, 0.0);
                        frueher.push_back(betrag);
                    }
                return passt;
            });
            if (!passt) {
                for (const int k : mitglieder)
                    familienMuster[static_cast<size_t>(k)].clear();
                return false;
            }
        }
        return true;
    };
    // A compound's walk (with the slack only): its combinations' patterns of every direction and quadrant into
    // verbundMuster; false when a front grew too large (each combination is then walked as without it).
    std::vector<schubmuster::LeitGenerator> verbundKern;
    std::vector<schubmuster::VerbundTeil> verbundTeile;
    std::vector<schubmuster::VerbundPunkt> verbundFront;
    std::vector<schubmuster::WahlGruppe> wahlGruppen;
    std::vector<schubmuster::WahlPunkt> wahlFront;
    std::vector<std::vector<Bits>> &verbundMuster = arbeit.verbundMuster;
    const auto verbundWandern = [&](size_t f) {
        const schubmuster::Arbeit::Verbund &v = arbeit.verbuende[f];
        // The compound's combinations.
        std::vector<int> verbundKombs;
        for (const schubmuster::Arbeit::Verbund::Teil &t : v.teile)
            for (const int k : t.komb)
                if (k != 0)
                    verbundKombs.push_back(k);
        for (const auto &[schluessel, k] : v.wahlKomb)
            if (k != 0)
                verbundKombs.push_back(k);
        const auto leer = [&] {
            for (const schubmuster::Arbeit::Verbund::Teil &t : v.teile)
                for (const int k : t.komb)
                    if (k != 0)
                        verbundMuster[static_cast<size_t>(k)].clear();
        };
        for (int r = 0; r < 2; ++r) {
            if ((r == 0 && !z) || (r == 1 && !y))
                continue;
            const size_t ri = static_cast<size_t>(r);
            verbundKern.assign(v.lf.size(), schubmuster::LeitGenerator{});
            Vektor basis{}, tol{}, hoch{}, tief{}, bewegt{};
            size_t schritte = 0;
            for (size_t l = 0; l < v.lf.size(); ++l) {
                schubmuster::LeitGenerator &g = verbundKern[l];
                g.lf = v.lf[l];
                Vektor b, b2;
                Glied(wert[g.lf], ri, v.u[l], v.d[l], b, g.x);
                if (v.platzVon[l] >= 0) {
                    g.fuehrt = v.platzVon[l];
                    Glied(wert[g.lf], ri, v.u[l], v.dFuehrt[l], b2, g.y);
                }
                bool bewegtHier = false;
                for (size_t c = 0; c < 3; ++c) {
                    basis[c] += b[c];
                    tol[c] += std::fabs(b[c]) + std::max(std::fabs(g.x[c]), std::fabs(g.y[c]));
                    hoch[c] += std::max({0.0, g.x[c], g.y[c]});
                    tief[c] += std::min({0.0, g.x[c], g.y[c]});
                    const bool hier = g.x[c] != 0.0 || g.y[c] != 0.0;
                    bewegt[c] = bewegt[c] != 0.0 || hier ? 1.0 : 0.0;
                    bewegtHier = bewegtHier || hier;
                }
                schritte += bewegtHier ? 1 : 0;
            }
            // The parts' own load cases; the tolerance and reach of a component the widest of the parts'. Where
            // the parts are the choices of the alternative groups, each group's choices: its step reaches as far as
            // the widest of them, and the tolerance takes each group's largest.
            Vektor eigenTol{}, eigenHoch{}, eigenTief{};
            size_t eigeneSchritte = 0;
            const bool wahlen = !v.wahlen.empty();
            wahlGruppen.resize(v.wahlen.size());
            for (size_t g = 0; g < v.wahlen.size(); ++g) {
                const schubmuster::Arbeit::Verbund::Wahl &w = v.wahlen[g];
                schubmuster::WahlGruppe &wg = wahlGruppen[g];
                const size_t n = w.lf.size();
                wg.lf = w.lf;
                wg.x.assign(n, Vektor{});
                wg.y.assign(n, Vektor{});
                wg.fuehrt.assign(n, -1);
                Vektor tg{}, h{}, t{};
                int leitend = 0;
                for (size_t o = 0; o < n; ++o) {
                    Vektor b;
                    Glied(wert[w.lf[o]], ri, 0.0, w.d[o], b, wg.x[o]);
                    if (!std::isnan(w.dFuehrt[o])) {
                        wg.fuehrt[o] = leitend++;
                        Glied(wert[w.lf[o]], ri, 0.0, w.dFuehrt[o], b, wg.y[o]);
                    }
                    for (size_t c = 0; c < 3; ++c) {
                        const double x = wg.x[o][c], y = wg.y[o][c];
                        tg[c] = std::max({tg[c], std::fabs(x), std::fabs(y)});
                        h[c] = std::max({h[c], x, y});
                        t[c] = std::min({t[c], x, y});
                        bewegt[c] = bewegt[c] != 0.0 || x != 0.0 || y != 0.0 ? 1.0 : 0.0;
                    }
                }
                for (size_t c = 0; c < 3; ++c) {
                    eigenTol[c] += tg[c];
                    eigenHoch[c] += h[c];
                    eigenTief[c] += t[c];
                }
                eigeneSchritte += n > 0 ? 1 : 0;
            }
            verbundTeile.resize(wahlen ? 0 : v.teile.size());
            for (size_t t = 0; t < verbundTeile.size(); ++t) {
                const schubmuster::Arbeit::Verbund::Teil &teil = v.teile[t];
                schubmuster::VerbundTeil &vt = verbundTeile[t];
                vt.fuehrung = teil.fuehrung;
                vt.glied.g.clear();
                vt.glied.lf.clear();
                vt.glied.basis = {};
                vt.glied.ohne = {0, 0};
                Vektor tt{}, h{}, n{};
                for (size_t j = 0; j < teil.lf.size(); ++j) {
                    Vektor b, x;
                    Glied(wert[teil.lf[j]], ri, teil.u[j], teil.d[j], b, x);
                    for (size_t c = 0; c < 3; ++c) {
                        vt.glied.basis[c] += b[c];
                        tt[c] += std::fabs(b[c]) + std::fabs(x[c]);
                        (x[c] > 0.0 ? h : n)[c] += x[c];
                        bewegt[c] = bewegt[c] != 0.0 || x[c] != 0.0 ? 1.0 : 0.0;
                    }
                    if (x == Vektor{0.0, 0.0, 0.0}) {
                        Setze(vt.glied.ohne, teil.lf[j]);
                        continue;
                    }
                    vt.glied.g.push_back(x);
                    vt.glied.lf.push_back(teil.lf[j]);
                }
                eigeneSchritte = std::max(eigeneSchritte, vt.glied.g.size());
                for (size_t c = 0; c < 3; ++c) {
                    eigenTol[c] = std::max(eigenTol[c], tt[c]);
                    const double hb = vt.glied.basis[c] + h[c], nb = vt.glied.basis[c] + n[c];
                    eigenHoch[c] = t == 0 ? hb : std::max(eigenHoch[c], hb);
                    eigenTief[c] = t == 0 ? nb : std::min(eigenTief[c], nb);
                }
            }
            if (schritte + eigeneSchritte == 0)
                continue;
            for (size_t c = 0; c < 3; ++c) {
                tol[c] = 1e-9 * (tol[c] + eigenTol[c]);
                hoch[c] += basis[c] + eigenHoch[c];
                tief[c] += basis[c] + eigenTief[c];
            }
            // The compound's kind, and per component not compared the value of larger magnitude its states have.
            int art = 0;
            for (const schubmuster::Arbeit::Verbund::Teil &t : v.teile)
                for (const int k : t.komb)
                    if (k != 0 && art == 0)
                        art = m.m_Komb.m_Kombination[static_cast<size_t>(k)].Art;
            // With the slack the states a quadrant gave stand, by their magnitudes, for those of the next ones.
            const schubmuster::Unbewegt unbewegt = schubmuster::UnbewegteKomponenten(bewegt, hoch, tief);
            const Vektor &groesster = unbewegt.groesster;
            std::vector<Vektor> &frueher = arbeit.frueher;
            frueher.clear();
            const bool mitFrueher = grob && unbewegt.gleich;
            bool passt = true;
            // A pattern of the groups' walk: its combination by its leader and the choice it takes of each group
            // (one taken favourable: the first; the group its leader belongs to: none).
            std::vector<int> leiterGruppe(v.fuehrtPlatz.size(), -1);
            for (size_t g = 0; g < v.wahlen.size(); ++g)
                for (const double d : v.wahlen[g].dFuehrt)
                    if (!std::isnan(d))
                        leiterGruppe.push_back(static_cast<int>(g));
            std::vector<int> schluessel(v.wahlen.size() + 1);
            const auto wahlKomb = [&](const schubmuster::WahlPunkt &p) {
                if (p.leitet < 0 || static_cast<size_t>(p.leitet) >= leiterGruppe.size())
                    return 0;
                schluessel[0] = p.leitet;
                for (size_t g = 0; g < v.wahlen.size(); ++g) {
                    const std::vector<size_t> &lf = v.wahlen[g].lf;
                    int c = 0;
                    for (size_t o = 0; o < lf.size(); ++o)
                        if (Bit(p.bits, lf[o]))
                            c = static_cast<int>(o);
                    schluessel[g + 1] = leiterGruppe[static_cast<size_t>(p.leitet)] == static_cast<int>(g) ? -1 : c;
                }
                const auto it = v.wahlKomb.find(schluessel);
                return it == v.wahlKomb.end() ? 0 : it->second;
            };
            Quadranten(bewegt, hoch, tief, tol, [&](const Vektor &q8) {
                arbeit.Entlasten(kArbeitFrei);
                if (grob)
                    Anker(ri, art, q8, groesster, mitFrueher ? &frueher : nullptr, true);
                const schubmuster::SchubTreppe treppe(anker, q8, tol, grobRaster(ri, 1));
                if (grob && gegenGehalten(treppe, ri, q8, verbundKombs))
                    return true;
                // Else the parts whose every combination the anchors hold there are left out of the walk.
                const bool teileFragen = grob && treppe.Gueltig() && !anker.empty();
                for (size_t t = 0; t < verbundTeile.size(); ++t) {
                    verbundTeile[t].gehalten = false;
                    if (!teileFragen)
                        continue;
                    bool alle = true;
                    for (const int k : v.teile[t].komb)
                        if (k != 0 && !(alle = kombGehalten(treppe, ri, q8, k)))
                            break;
                    verbundTeile[t].gehalten = alle;
                }
                // The raster's steps: the parts' own thinnings (or a step per group), the parts' fronts joined, the
                // shared load cases that thin in this quadrant.
                size_t eigene = wahlen ? v.wahlen.size() : 0;
                for (const schubmuster::VerbundTeil &vt : verbundTeile)
                    eigene = std::max(eigene, schubmuster::GemischteSchritte(vt.glied.g, q8));
                const Vektor raster = grobRaster(ri, schubmuster::GemischteSchritte(verbundKern, q8) + eigene + 1);
                const std::vector<Vektor> *halt = grob ? &anker : nullptr;
                passt = wahlen ? schubmuster::WahlMuster(verbundKern, basis, wahlGruppen, q8, tol, kVerbundGrenze,
                                                         wahlFront, arbeit, raster, halt)
                               : schubmuster::VerbundMuster(verbundKern, basis, verbundTeile, q8, tol, kVerbundGrenze,
                                                            verbundFront, arbeit, raster, halt);
                const size_t n = wahlen ? wahlFront.size() : verbundFront.size();
                for (size_t i = 0; i < n; ++i) {
                    int k = 0;
                    if (wahlen) {
                        k = wahlKomb(wahlFront[i]);
                        passt = passt && k != 0;
                    } else {
                        const schubmuster::VerbundPunkt &p = verbundFront[i];
                        k = v.teile[p.teil].komb[static_cast<size_t>(p.platz + 1)];
                    }
                    if (k == 0)
                        continue;
                    verbundMuster[static_cast<size_t>(k)].push_back(wahlen ? wahlFront[i].bits : verbundFront[i].bits);
                    if (mitFrueher && i < arbeit.front.size()) {
                        Vektor betrag = arbeit.front[i].v;
                        for (double &x : betrag)
                            x = std::max(x, 0.0);
                        frueher.push_back(betrag);
                    }
                }
                return passt;
            });
            if (!passt) {
                leer();
                return false;
            }
        }
        return true;
    };
    std::vector<char> verbundGewandert(nurUnuebertroffene ? arbeit.verbuende.size() : 0, 0);
    if (nurUnuebertroffene) {
        verbundMuster.resize(static_cast<size_t>(nKomb) + 1);
        for (std::vector<Bits> &f : verbundMuster)
            f.clear();
    }
    // Which combinations are ultimate or accidental, read once per location: from the kinds the model keeps while the
    // combinations are fixed where it keeps them (their records lie 2 kB apart).
    std::vector<int> &tragend = arbeit.tragendeArt;
    tragend.assign(static_cast<size_t>(std::max(nKomb, 0)) + 1, 0);
    const std::vector<int> *arten = m.FesteArten();
    for (int k = 1; k <= nKomb; ++k) {
        const Kombination *K = arten ? nullptr : Tragend(m, k);
        const int art = arten ? (*arten)[static_cast<size_t>(k)] : K ? K->Art : 0;
        tragend[static_cast<size_t>(k)] = TragendeArt(art) ? art : 0;
    }
    // Each ultimate combination's sums at the location, once for the slack and the whole tests below.
    std::vector<schubmuster::Arbeit::Summen> &kombSummen = arbeit.summen;
    kombSummen.assign(nurUnuebertroffene ? static_cast<size_t>(nKomb) + 1 : 0, schubmuster::Arbeit::Summen{});
    if (nurUnuebertroffene) {
        schubmuster::KombinationsTafeln(m, arbeit);
        TermSummen(arbeit, wert);
        for (int k = 1; k <= nKomb; ++k)
            if (tragend[static_cast<size_t>(k)] != 0)
                kombSummen[static_cast<size_t>(k)] =
                    KombinationsSummen(schubmuster::KombinationsGlieder(m, k, arbeit), arbeit.termSummen);
    }
    // How far apart the states here and at another location can lie, per force: each load case's change of its forces
    // (dort: its forces there) at its largest factor, summed.
    const auto Abstand = [&](const std::array<std::array<double, 5>, kLf> &dort) {
        schubmuster::Kraefte e{};
        for (size_t lf = 0; lf < kLf; ++lf)
            if (gefragt[lf])
                for (size_t c = 0; c < 5; ++c)
                    e[c] += arbeit.faktor[lf] * std::fabs(wert[lf][c] - dort[lf][c]);
        return e;
    };
    const auto grobAnfangen = [&] {
        grob = true;
        for (int k = 1; k <= nKomb; ++k) {
            if (tragend[static_cast<size_t>(k)] == 0)
                continue;
            const schubmuster::Arbeit::Summen &s = kombSummen[static_cast<size_t>(k)];
            for (size_t c = 0; c < 5; ++c) {
                groesste[c] = std::max({groesste[c], s.plus[c], -s.minus[c]});
                ungenau[c] = std::max(ungenau[c], 1e-9 * s.rand[c]);
            }
        }
        schubmuster::Kraefte schlupf{};
        const double teil = arbeit.schlupfStufe == 1 ? 0.25 : 1.0;
        for (size_t c = 0; c < 5; ++c) {
            if (!std::isfinite(groesste[c]))
                groesste[c] = 0.0;
            if (!std::isfinite(ungenau[c]))
                ungenau[c] = 0.0;
            groesste[c] *= teil;
            schlupf[c] = kSchlupfGehalten * groesste[c];
            heben[c] = (kSchlupfGehalten + kSchlupfFront) * groesste[c];
        }
        liste.clear();
        kraefte->clear();
        nachheben = {};
        arbeit.grob = arbeit.grobWeiter = true;
        gehalten = schubmuster::GehalteneJeRichtung(z, y);
        gehalten.Schlupf(schlupf);
        std::fill(familieGewandert.begin(), familieGewandert.end(), 0);
        std::fill(verbundGewandert.begin(), verbundGewandert.end(), 0);
        for (std::vector<Bits> &f : verbundMuster)
            f.clear();
        for (std::vector<Bits> &f : familienMuster)
            f.clear();
        arbeit.saatNeu.clear();
        saatKraefte.clear();
        // Only a location near the last one in its forces takes its states: far apart (loads between) they are
        // mostly not on its fronts, and listing them costs more designs than their holding spares.
        const schubmuster::Kraefte e = Abstand(arbeit.saatWert);
        bool nah = arbeit.saatStab == iStab;
        for (size_t c = 0; c < 5; ++c)
            nah = nah && e[c] <= kSaatAbstand * groesste[c];
        if (!nah)
            arbeit.saat.clear();
        for (const auto &[k, lfs] : arbeit.saat) {
            if (k < 1 || k > nKomb || tragend[static_cast<size_t>(k)] == 0)
                continue;
            const schubmuster::Arbeit::Glieder &gl = schubmuster::KombinationsGlieder(m, k, arbeit);
            schubmuster::Kraefte v{}, rand{};
            for (size_t j = 0; j < gl.lf.size(); ++j) {
                const double f = gl.u[j] + (Bit(lfs, gl.lf[j]) ? gl.d[j] : 0.0);
                for (size_t c = 0; c < 5; ++c) {
                    v[c] += wert[gl.lf[j]][c] * f;
                    rand[c] += std::fabs(wert[gl.lf[j]][c] * f);
                }
            }
            for (size_t c = 0; c < 5; ++c)
                v[c] = std::copysign(std::max(std::fabs(v[c]) - 1e-9 * rand[c], 0.0), v[c]);
            saatKraefte.emplace_back(tragend[static_cast<size_t>(k)], v);
        }
    };
    const size_t genauBis = plat::ShearExactUpTo();
    // The locations of a beam are alike: after one that needed the slack the next starts with it.
    if (nurUnuebertroffene && (arbeit.schlupfStufe == 1 || (arbeit.grobWeiter && arbeit.schlupfStufe == 0)))
        grobAnfangen();
    // With the full slack from the start, a location takes the patterns of the last one walked (the template) where
    // no state's forces here differ from its forces there by more than e (per force: each load case's change at its
    // largest factor). Every state here then lies within 2e of its own there, which a template pattern or a state
    // kept there holds within the slack; the patterns' states here are held by those kept here within a second
    // kept-state slack. The designs are raised by both. Else the location is walked and becomes the template.
    schubmuster::Arbeit::Vorlage &vorlage = arbeit.vorlage;
    bool ausVorlage = false, zurVorlage = false;
    if (nurUnuebertroffene && grob && arbeit.schlupfStufe == 0) {
        bool nah = vorlage.gueltig && vorlage.iStab == iStab && vorlage.z == z && vorlage.y == y &&
                   vorlage.kandidaten.size() == static_cast<size_t>(nKomb) + 1;
        const schubmuster::Kraefte e = nah ? Abstand(vorlage.wert) : schubmuster::Kraefte{};
        for (size_t c = 0; c < 5; ++c)
            nah = nah && e[c] <= kVorlageAbstand * groesste[c];
        if (nah) {
            ausVorlage = true;
            for (size_t c = 0; c < 5; ++c)
                heben[c] += kSchlupfGehalten * groesste[c] + (2.0 + kSchlupfGehalten + kSchlupfFront) * e[c];
        } else {
            zurVorlage = true;
            vorlage.gueltig = false;
            vorlage.iStab = iStab;
            vorlage.z = z;
            vorlage.y = y;
            vorlage.wert = wert;
            vorlage.kandidaten.assign(static_cast<size_t>(nKomb) + 1, {});
        }
    }
    size_t pos = 0;
    for (int k = 1; k <= nKomb; ++k) {
        if (nochmal) {
            nochmal = false;
            grobAnfangen();
        }
        const int art = tragend[static_cast<size_t>(k)];
        if (art == 0)
            continue;
        const Kombination *K = &m.m_Komb.m_Kombination[static_cast<size_t>(k)];
        const schubmuster::Arbeit::Glieder &gl = schubmuster::KombinationsGlieder(m, k, arbeit);
        kandidaten.clear();
        // A combination whose every state a kept one matches or exceeds gives none.
        if (nurUnuebertroffene && GanzUebertroffen(gehalten, art, kombSummen[static_cast<size_t>(k)]))
            continue;
        if (ausVorlage)
            kandidaten = vorlage.kandidaten[static_cast<size_t>(k)];
        // With the slack, the combinations of a compound take its walk's patterns.
        const int verbund = nurUnuebertroffene && grob && !ausVorlage ? arbeit.verbundVon[static_cast<size_t>(k)] : -1;
        bool imVerbund = false;
        if (verbund >= 0) {
            char &gewandert = verbundGewandert[static_cast<size_t>(verbund)];
            if (gewandert == 0) {
                const size_t vi = static_cast<size_t>(verbund);
                unsigned char &pause = arbeit.verbundPause[vi], &fehlschlaege = arbeit.verbundFehlschlaege[vi];
                if (pause > 0) {
                    --pause;
                    gewandert = 2;
                } else if (verbundWandern(vi)) {
                    gewandert = 1;
                    fehlschlaege = 0;
                } else {
                    gewandert = 2;
                    fehlschlaege = static_cast<unsigned char>(std::min(fehlschlaege + 1, 3));
                    pause = static_cast<unsigned char>((1 << fehlschlaege) - 1);
                }
            }
            imVerbund = gewandert == 1;
            if (imVerbund)
                kandidaten = verbundMuster[static_cast<size_t>(k)];
        }
        const int familie =
            nurUnuebertroffene && !imVerbund && !ausVorlage ? arbeit.familieVon[static_cast<size_t>(k)] : -1;
        if (familie >= 0) {
            char &gewandert = familieGewandert[static_cast<size_t>(familie)];
            if (gewandert == 0)
                gewandert = familieWandern(static_cast<size_t>(familie)) ? 1 : 2;
            if (gewandert == 1)
                kandidaten = familienMuster[static_cast<size_t>(k)];
        }
        for (int r = 0;
             r < 2 && !imVerbund && !ausVorlage && (familie < 0 || familieGewandert[static_cast<size_t>(familie)] == 2);
             ++r) {
            if ((r == 0 && !z) || (r == 1 && !y))
                continue;
            g.clear();
            lfVon.clear();
            Vektor basis{0.0, 0.0, 0.0}, tol{0.0, 0.0, 0.0};
            Bits ohne{0, 0}; // load cases that move none of the forces read here: unfavourable
            for (size_t j = 0; j < gl.lf.size(); ++j) {
                Vektor b, x;
                Glied(wert[gl.lf[j]], static_cast<size_t>(r), gl.u[j], gl.d[j], b, x);
                for (size_t c = 0; c < 3; ++c) {
                    basis[c] += b[c];
                    tol[c] += std::fabs(b[c]) + std::fabs(x[c]);
                }
                if (x[0] == 0.0 && x[1] == 0.0 && x[2] == 0.0) {
                    Setze(ohne, gl.lf[j]);
                    continue;
                }
                g.push_back(x);
                lfVon.push_back(gl.lf[j]);
            }
            if (g.empty())
                continue;
            lfBits.assign(lfVon.size(), Bits{0, 0});
            for (size_t i = 0; i < lfVon.size(); ++i)
                Setze(lfBits[i], lfVon[i]);
            for (double &t : tol)
                t *= 1e-9;
            // A component no load case moves is not compared: its sign needs no quadrant of its own.
            // The largest and smallest value each component reaches over all patterns: a quadrant that neither
            // reaches in a component holds no pattern.
            Vektor bewegt{0.0, 0.0, 0.0}, hoch = basis, tief = basis;
            for (const Vektor &x : g)
                for (size_t c = 0; c < 3; ++c) {
                    bewegt[c] = bewegt[c] != 0.0 || x[c] != 0.0 ? 1.0 : 0.0;
                    (x[c] > 0.0 ? hoch : tief)[c] += x[c];
                }
            Quadranten(bewegt, hoch, tief, tol, [&](const Vektor &q8) {
                arbeit.Entlasten(kArbeitFrei);
                if (grob)
                    Anker(static_cast<size_t>(r), art, q8, basis);
                // In a quadrant whose every state the anchors hold the walk gives none.
                if (grob && !anker.empty() &&
                    schubmuster::SchubTreppe(anker, q8, tol, grobRaster(static_cast<size_t>(r), 1)).Haelt(basis, g))
                    return true;
                Vektor mehr{};
                // Where no slack is ever taken (a check against the walk over every state), the fronts stay whole.
                const size_t grenze = genauBis == 0 && !grob ? std::numeric_limits<size_t>::max() : kFrontGrenze;
                schubmuster::ParetoMuster(g, basis, q8, tol, muster, grenze, arbeit,
                                          grobRaster(static_cast<size_t>(r), schubmuster::GemischteSchritte(g, q8)),
                                          grob ? &anker : nullptr, &mehr);
                // A front that passed its bound was thinned coarser than the raise allows for: an exact walk then
                // takes the slack where it may, and otherwise (as a walk with slack) raises its states by the rest
                // (below).
                const size_t kraft[3] = {static_cast<size_t>(r), 3 + static_cast<size_t>(r), 2};
                for (size_t c = 0; c < 3; ++c)
                    if (mehr[c] > 0.0) {
                        if (!grob && nurUnuebertroffene && arbeit.schlupfStufe == 0 && genauBis > 0) {
                            nochmal = true;
                        } else {
                            nachheben[kraft[c]] = std::max(nachheben[kraft[c]], mehr[c]);
                            arbeit.ueberGrenze = arbeit.ueberGrenze || !grob;
                        }
                    }
                for (const Bits &bits : muster) {
                    uint64_t lfs0 = ohne[0], lfs1 = ohne[1];
                    // The generators taken, bit by bit set (a pattern's bits name generators of g only).
                    for (size_t w = 0; w < 2; ++w)
                        for (uint64_t b = bits[w]; b != 0; b &= b - 1) {
                            const Bits &e = lfBits[64 * w + static_cast<size_t>(__builtin_ctzll(b))];
                            lfs0 |= e[0];
                            lfs1 |= e[1];
                        }
                    kandidaten.push_back({lfs0, lfs1});
                }
                return true;
            });
        }
        if (k == auch.first)
            kandidaten.push_back(Wahl(gl, auch.second));
        if (nurUnuebertroffene && grob && !saatKraefte.empty())
            for (const auto &[sk, lfs] : arbeit.saat)
                if (sk == k)
                    kandidaten.push_back(lfs);
        if (kandidaten.empty())
            continue;
        std::sort(kandidaten.begin(), kandidaten.end());
        kandidaten.erase(std::unique(kandidaten.begin(), kandidaten.end()), kandidaten.end());
        if (zurVorlage)
            vorlage.kandidaten[static_cast<size_t>(k)] = kandidaten;
        if (nurUnuebertroffene) {
            // In the running order of the combination's states: a state that a kept one matches or exceeds leaves,
            // by its forces summed from the load cases' where those leave no doubt (a billionth of the terms'
            // magnitudes apart from the exact sums; a sum of zero terms is exact), else by its exact forces.
            // The running order as a number: entry by entry from the first, a digit 0 where the entry's load case is
            // unfavourable, else 1 (the texts' order of Folge).
            // Per load case the digits of its entries; a state's number is all digits 1 but those of the load
            // cases it takes unfavourable.
            const int eintraege = std::min(K->Anz, static_cast<int>(kLf) - 1);
            const int vorne = std::min(eintraege, 64);
            const std::array<uint64_t, 2> alle{vorne == 64 ? ~uint64_t{0} : (uint64_t{1} << vorne) - 1,
                                               (uint64_t{1} << (eintraege - vorne)) - 1};
            // The sums of the combination's terms with the favourable factors, per load case the change when it is
            // unfavourable, and the sums of the terms' larger magnitudes: a state's forces are the first sums and the
            // changes of the load cases it takes unfavourable, and lie within a billionth of the last of its exact
            // forces (far beyond the rounding of either sum).
            schubmuster::Kraefte basis{}, rand{};
            for (size_t j = 0; j < gl.lf.size(); ++j) {
                const double fg = gl.u[j] + 0.0, fu = gl.u[j] + gl.d[j];
                for (size_t c = 0; c < 5; ++c) {
                    const double x = wert[gl.lf[j]][c] * fg, y = wert[gl.lf[j]][c] * fu;
                    basis[c] += x;
                    tafel[gl.lf[j]].aenderung[c] = y - x;
                    rand[c] += std::max(std::fabs(x), std::fabs(y));
                }
            }
            for (int i = 1; i <= eintraege; ++i) {
                const size_t lf = static_cast<size_t>(K->Lf[static_cast<size_t>(i)]);
                if (lf < kLf)
                    tafel[lf].stellen[i <= 64 ? 0 : 1] |= uint64_t{1} << (i <= 64 ? vorne - i : eintraege - i);
            }
            folgen.clear();
            summen.resize(kandidaten.size());
            for (size_t n = 0; n < kandidaten.size(); ++n) {
                const Bits &lfs = kandidaten[n];
                std::array<uint64_t, 2> f = alle; // entries 1 … 64, the rest
                schubmuster::Kraefte v = basis;
                for (size_t w = 0; w < 2; ++w)
                    for (uint64_t b = lfs[w]; b != 0; b &= b - 1) {
                        const size_t lf = 64 * w + static_cast<size_t>(__builtin_ctzll(b));
                        if (lf >= kLf)
                            continue;
                        const Tafel &t = tafel[lf];
                        f[0] &= ~t.stellen[0];
                        f[1] &= ~t.stellen[1];
                        for (size_t c = 0; c < 5; ++c)
                            v[c] += t.aenderung[c];
                    }
                folgen.emplace_back(f, n);
                summen[n] = v;
            }
            for (const size_t lf : gl.lf)
                tafel[lf] = {};
            for (int i = 1; i <= eintraege; ++i) {
                const size_t lf = static_cast<size_t>(K->Lf[static_cast<size_t>(i)]);
                if (lf < kLf)
                    tafel[lf] = {};
            }
            std::stable_sort(folgen.begin(), folgen.end(),
                             [](const auto &x, const auto &y) { return x.first < y.first; });
            for (const auto &[f, n] : folgen) {
                const Bits &lfs = kandidaten[n];
                const schubmuster::Kraefte &v = summen[n];
                schubmuster::Kraefte lo, hi;
                for (size_t c = 0; c < 5; ++c) {
                    lo[c] = v[c] - 1e-9 * rand[c];
                    hi[c] = v[c] + 1e-9 * rand[c];
                }
                if (grob) {
                    // With the slack the sums from the load cases serve: they lie within a billionth of the terms'
                    // magnitudes of the exact forces, which the raise and the own forces' lowering cover.
                    const std::array<bool, 2> uebertroffen = gehalten.UebertroffenJe(art, v);
                    if (uebertroffen[0] && uebertroffen[1])
                        continue;
                    gehalten.Dazu(art, v, {!uebertroffen[0], !uebertroffen[1]});
                    C1ZadiX::Lastzustand z0 = zustand(k, gl, lfs, false);
                    schubmuster::Kraefte entwurf = v, eigene = v;
                    for (size_t c = 0; c < 5; ++c)
                        if (v[c] != 0.0) {
                            entwurf[c] += std::copysign(heben[c] + 2.0 * ungenau[c], v[c]);
                            eigene[c] = std::copysign(std::max(std::fabs(v[c]) - ungenau[c], 0.0), v[c]);
                        }
                    z0.w[8] = entwurf[0];
                    z0.w[7] = entwurf[1];
                    z0.w[9] = entwurf[2];
                    arbeit.genau.push_back(eigene);
                    liste.push_back(std::move(z0));
                    kraefte->push_back(entwurf);
                    arbeit.saatNeu.emplace_back(k, lfs);
                    continue;
                }
                using Befund = schubmuster::Gehaltene::Befund;
                const std::array<Befund, 2> befund = gehalten.Pruefe(art, lo, hi);
                if (befund[0] == Befund::Uebertroffen && befund[1] == Befund::Uebertroffen)
                    continue;
                C1ZadiX::Lastzustand z0 = zustand(k, gl, lfs);
                double a[2] = {0.0, 0.0};
                anders(k, z0.state, a);
                const schubmuster::Kraefte genau{z0.w[8], z0.w[7], z0.w[9], a[0], a[1]};
                // Exact forces within the bounds that no kept state matches anywhere are matched by none either.
                bool innen = true;
                for (size_t c = 0; c < 5; ++c)
                    innen = innen && lo[c] <= genau[c] && genau[c] <= hi[c];
                // Per direction: matched where the bounds are, by none where the exact forces lie within bounds
                // that none matches, else as the exact forces are.
                std::array<bool, 2> offen{};
                for (size_t r = 0; r < 2; ++r)
                    offen[r] = befund[r] != Befund::Uebertroffen;
                if (!innen || befund[0] == Befund::Unklar || befund[1] == Befund::Unklar) {
                    const std::array<bool, 2> uebertroffen = gehalten.UebertroffenJe(art, genau);
                    for (size_t r = 0; r < 2; ++r)
                        offen[r] = offen[r] && !(uebertroffen[r] && !(befund[r] == Befund::Keiner && innen));
                }
                if (!offen[0] && !offen[1])
                    continue;
                gehalten.Dazu(art, genau, offen);
                if (arbeit.schlupfStufe == 0 && genauBis > 0 && liste.size() >= genauBis) {
                    nochmal = true;
                    break;
                }
                liste.push_back(std::move(z0));
                kraefte->push_back(genau);
            }
            // Fronts that grew large cost more than the slack spares: the location takes it.
            if (!grob && arbeit.schlupfStufe == 0 && genauBis > 0 && arbeit.frontPunkte > kFrontArbeitGenau)
                nochmal = true;
            if (nochmal)
                k = 0;
            continue;
        }
        // The list's states of this combination (the list runs by combination).
        da.clear();
        while (pos < liste.size() && liste[pos].iKomb < k)
            ++pos;
        for (size_t i = pos; i < liste.size() && liste[i].iKomb == k; ++i)
            da.push_back(Wahl(gl, liste[i].state));
        for (const Bits &lfs : kandidaten) {
            if (std::find(da.begin(), da.end(), lfs) != da.end())
                continue;
            dazu.push_back(zustand(k, gl, lfs));
        }
    }
    if (nurUnuebertroffene) {
        // The states of a walk whose fronts were thinned coarser than its raster: each raised by the rest, so that
        // the kept states' designs cover every state the thinning dropped. Such a location is no template (its
        // patterns would need the rest raised at the next one too).
        if (std::any_of(nachheben.begin(), nachheben.end(), [](double x) { return x > 0.0; })) {
            zurVorlage = false;
            for (size_t i = 0; i < liste.size() && i < kraefte->size(); ++i) {
                schubmuster::Kraefte &f = (*kraefte)[i];
                for (size_t c = 0; c < 5; ++c)
                    if (f[c] != 0.0)
                        f[c] += std::copysign(nachheben[c], f[c]);
                liste[i].w[8] = f[0];
                liste[i].w[7] = f[1];
                liste[i].w[9] = f[2];
            }
        }
        vorlage.gueltig = vorlage.gueltig || zurVorlage;
        if (grob) {
            arbeit.saat.swap(arbeit.saatNeu);
            arbeit.saatStab = iStab;
            arbeit.saatWert = wert;
        }
        return liste.size();
    }
    if (dazu.empty())
        return 0;
    // Into the running order: a new state goes before the first state of its combination that comes after it
    // (entry by entry, unfavourable before favourable), else after the combination's last state.
    const size_t n = dazu.size();
    std::vector<std::string> folgeNeu(n);
    for (size_t i = 0; i < n; ++i)
        folgeNeu[i] = Folge(m.m_Komb.m_Kombination[static_cast<size_t>(dazu[i].iKomb)], dazu[i].state);
    std::vector<size_t> ordnung(n);
    for (size_t i = 0; i < n; ++i)
        ordnung[i] = i;
    std::stable_sort(ordnung.begin(), ordnung.end(), [&](size_t a, size_t b) {
        return std::tie(dazu[a].iKomb, folgeNeu[a]) < std::tie(dazu[b].iKomb, folgeNeu[b]);
    });
    std::vector<C1ZadiX::Lastzustand> geordnet;
    geordnet.reserve(liste.size() + n);
    size_t j = 0;
    std::string folge;
    for (size_t i = 0; i <= liste.size(); ++i) {
        while (j < n) {
            const C1ZadiX::Lastzustand &neu = dazu[ordnung[j]];
            bool vor = i == liste.size();
            if (!vor) {
                const C1ZadiX::Lastzustand &alt = liste[i];
                if (alt.iKomb > neu.iKomb)
                    vor = true;
                else if (alt.iKomb == neu.iKomb) {
                    folge = Folge(m.m_Komb.m_Kombination[static_cast<size_t>(alt.iKomb)], alt.state);
                    vor = alt.iStufe > 0 || folge > folgeNeu[ordnung[j]];
                }
            }
            if (!vor)
                break;
            geordnet.push_back(std::move(dazu[ordnung[j]]));
            ++j;
        }
        if (i < liste.size())
            geordnet.push_back(std::move(liste[i]));
    }
    liste.swap(geordnet);
    return n;
}
