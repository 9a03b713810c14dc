#include "brix/model/Huelle.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace huelle {

namespace {

double Kreuz(const Punkt2 &o, const Punkt2 &a, const Punkt2 &b) {
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0]);
}

// Whether a lies below b, of equal heights left of it.
bool Tiefer(const Punkt2 &a, const Punkt2 &b) {
    return a[1] < b[1] || (a[1] == b[1] && a[0] < b[0]);
}

// The hull's places in p (monotone chain), counter-clockwise from the lowest point.
std::vector<size_t> HuellenPlaetze(const std::vector<Punkt2> &p) {
    std::vector<size_t> o(p.size());
    std::iota(o.begin(), o.end(), size_t{0});
    std::sort(o.begin(), o.end(), [&p](size_t a, size_t b) { return p[a] < p[b]; });
    o.erase(std::unique(o.begin(), o.end(), [&p](size_t a, size_t b) { return p[a] == p[b]; }), o.end());
    std::vector<size_t> h = o;
    if (o.size() >= 3) {
        size_t n = 0;
        for (const size_t i : o) { // lower chain
            while (n >= 2 && Kreuz(p[h[n - 2]], p[h[n - 1]], p[i]) <= 0.0)
                --n;
            h[n++] = i;
        }
        h.resize(2 * o.size());
        for (size_t j = o.size() - 1, unten = n + 1; j-- > 0;) { // upper chain
            const size_t i = o[j];
            while (n >= unten && Kreuz(p[h[n - 2]], p[h[n - 1]], p[i]) <= 0.0)
                --n;
            h[n++] = i;
        }
        h.resize(n - 1);
    }
    const auto tiefste = std::min_element(h.begin(), h.end(), [&p](size_t a, size_t b) { return Tiefer(p[a], p[b]); });
    std::rotate(h.begin(), tiefste, h.end());
    return h;
}

// The half turn an edge's direction lies in: 0 for angles in [0, π), 1 for [π, 2π).
int Haelfte(const Punkt2 &v) {
    return v[1] < 0.0 || (v[1] == 0.0 && v[0] < 0.0) ? 1 : 0;
}

// Whether the direction a comes before b, by angle from the positive first axis.
bool Frueher(const Punkt2 &a, const Punkt2 &b) {
    const int ha = Haelfte(a), hb = Haelfte(b);
    if (ha != hb)
        return ha < hb;
    return a[0] * b[1] - a[1] * b[0] > 0.0;
}

bool GleicheRichtung(const Punkt2 &a, const Punkt2 &b) {
    return Haelfte(a) == Haelfte(b) && a[0] * b[1] - a[1] * b[0] == 0.0;
}

Punkt3 Kreuz3(const Punkt3 &a, const Punkt3 &b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double Skalar(const Punkt3 &a, const Punkt3 &b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

double Laenge(const Punkt3 &a) {
    return std::sqrt(Skalar(a, a));
}

void Oder(Bits &a, const Bits &b) {
    a[0] |= b[0];
    a[1] |= b[1];
}

} // namespace

std::vector<Punkt2> KonvexeHuelle(std::vector<Punkt2> p) {
    const std::vector<size_t> h = HuellenPlaetze(p);
    std::vector<Punkt2> q;
    q.reserve(h.size());
    for (const size_t i : h)
        q.push_back(p[i]);
    return q;
}

std::vector<Ecke2> SummenHuelle(const std::vector<std::vector<Punkt2>> &optionen) {
    // Per action its hull's places among its options; per edge of every hull its action and direction.
    struct Kante {
        Punkt2 v;
        size_t aktion;
    };
    std::vector<std::vector<size_t>> huellen;
    std::vector<Kante> kanten;
    Ecke2 ecke{{0.0, 0.0}, {}};
    for (size_t a = 0; a < optionen.size(); ++a) {
        const std::vector<Punkt2> &o = optionen[a];
        if (o.empty())
            return {};
        std::vector<size_t> h = HuellenPlaetze(o);
        ecke.p[0] += o[h[0]][0];
        ecke.p[1] += o[h[0]][1];
        ecke.wahl.push_back(static_cast<uint32_t>(h[0]));
        for (size_t t = 0; h.size() > 1 && t < h.size(); ++t) {
            const Punkt2 &von = o[h[t]], &nach = o[h[(t + 1) % h.size()]];
            kanten.push_back({{nach[0] - von[0], nach[1] - von[1]}, a});
        }
        huellen.push_back(std::move(h));
    }
    // Each hull's edges come in its own order of angle from its lowest vertex on: a stable sort keeps that order
    // where two edges of one hull point the same way (only a segment's two edges could, and they do not).
    std::stable_sort(kanten.begin(), kanten.end(), [](const Kante &x, const Kante &y) { return Frueher(x.v, y.v); });
    std::vector<size_t> stelle(optionen.size(), 0);
    std::vector<Ecke2> ecken{ecke};
    for (size_t i = 0; i < kanten.size(); ++i) {
        const Kante &k = kanten[i];
        ecke.p[0] += k.v[0];
        ecke.p[1] += k.v[1];
        const std::vector<size_t> &h = huellen[k.aktion];
        stelle[k.aktion] = (stelle[k.aktion] + 1) % h.size();
        ecke.wahl[k.aktion] = static_cast<uint32_t>(h[stelle[k.aktion]]);
        // Edges of one direction make one edge of the sum: its end is a vertex.
        if (i + 1 < kanten.size() && GleicheRichtung(k.v, kanten[i + 1].v))
            continue;
        if (i + 1 < kanten.size())
            ecken.push_back(ecke);
    }
    return ecken;
}

void ZonotopEcken(const std::vector<Punkt3> &g, std::vector<Bits> &ecken, double tol) {
    ecken.clear();
    double laengste = 0.0;
    for (const Punkt3 &x : g)
        laengste = std::max(laengste, Laenge(x));
    // Generators of one direction make one segment: its generator (their lengths summed), the set taken at its end
    // in that direction (plus) and at the other (minus).
    struct Linie {
        Punkt3 e;   // unit direction
        Punkt3 g{}; // the segment
        Bits plus{}, minus{};
    };
    std::vector<Linie> linien;
    for (size_t k = 0; k < g.size() && k < 128; ++k) {
        const double l = Laenge(g[k]);
        if (!(l > 1e-9 * laengste))
            continue;
        const Punkt3 u{g[k][0] / l, g[k][1] / l, g[k][2] / l};
        Bits bit{};
        bit[k / 64] = uint64_t{1} << (k % 64);
        auto it =
            std::find_if(linien.begin(), linien.end(), [&](const Linie &L) { return Laenge(Kreuz3(L.e, u)) <= tol; });
        if (it == linien.end()) {
            linien.push_back({u, {}, {}, {}});
            it = linien.end() - 1;
        }
        const double s = Skalar(it->e, u) > 0.0 ? 1.0 : -1.0;
        for (size_t c = 0; c < 3; ++c)
            it->g[c] += l * it->e[c];
        Oder(s > 0.0 ? it->plus : it->minus, bit);
    }
    const size_t m = linien.size();
    // The set of a vertex: per segment its plus or minus end.
    const auto menge = [&linien](const std::vector<char> &genommen) {
        Bits b{};
        for (size_t k = 0; k < linien.size(); ++k)
            Oder(b, genommen[k] ? linien[k].plus : linien[k].minus);
        return b;
    };
    std::vector<char> genommen(m, 0);
    if (m < 2) {
        ecken.push_back(menge(genommen));
        if (m == 1) {
            genommen[0] = 1;
            ecken.push_back(menge(genommen));
        }
        return;
    }
    // Each face of the zonotope is the plane zonotope of the segments in one plane, moved by the segments on the
    // face's side of it. Pairs whose plane a face has given already are passed over.
    std::vector<char> fertig(m * m, 0);
    std::vector<size_t> eben;
    std::vector<double> hoehe(m);
    std::vector<Punkt2> flach;
    std::vector<double> winkel;
    for (size_t i = 0; i < m; ++i)
        for (size_t j = i + 1; j < m; ++j) {
            if (fertig[i * m + j])
                continue;
            Punkt3 d = Kreuz3(linien[i].e, linien[j].e);
            const double ld = Laenge(d);
            for (double &x : d)
                x /= ld;
            eben.clear();
            for (size_t k = 0; k < m; ++k) {
                hoehe[k] = Skalar(d, linien[k].e);
                if (std::fabs(hoehe[k]) <= tol || k == i || k == j)
                    eben.push_back(k);
            }
            for (const size_t a : eben)
                for (const size_t b : eben)
                    fertig[a * m + b] = 1;
            // The segments of the plane in its own axes, and the directions at which a vertex of their polygon
            // changes: the normals of each segment, both ways.
            const Punkt3 &e1 = linien[i].e;
            const Punkt3 e2 = Kreuz3(d, e1);
            flach.clear();
            winkel.clear();
            for (const size_t k : eben) {
                const Punkt2 h{Skalar(linien[k].g, e1), Skalar(linien[k].g, e2)};
                flach.push_back(h);
                const double w = std::atan2(h[0], -h[1]); // the normal (−h1, h0) turned: atan2(h0, −h1)
                winkel.push_back(w);
                winkel.push_back(w > 0.0 ? w - M_PI : w + M_PI);
            }
            std::sort(winkel.begin(), winkel.end());
            for (const double seite : {1.0, -1.0}) {
                for (size_t k = 0; k < m; ++k)
                    genommen[k] = seite * hoehe[k] > tol ? 1 : 0;
                // Between each two neighbouring directions (round the circle) the polygon's vertex there.
                for (size_t w = 0; w < winkel.size(); ++w) {
                    const double a = winkel[w];
                    const double b = w + 1 < winkel.size() ? winkel[w + 1] : winkel[0] + 2.0 * M_PI;
                    if (!(b > a))
                        continue;
                    const double mitte = 0.5 * (a + b);
                    const Punkt2 n{std::cos(mitte), std::sin(mitte)};
                    for (size_t e = 0; e < eben.size(); ++e)
                        genommen[eben[e]] = n[0] * flach[e][0] + n[1] * flach[e][1] > 0.0 ? 1 : 0;
                    ecken.push_back(menge(genommen));
                }
            }
        }
    std::sort(ecken.begin(), ecken.end());
    ecken.erase(std::unique(ecken.begin(), ecken.end()), ecken.end());
}

} // namespace huelle
