#include "statics/ZustandsLinie.h"

#include "statics/NumericHelpers.h"

#include <algorithm>
#include <cmath>

namespace {
size_t Slot(int i) {
    return static_cast<size_t>(i);
}
// Two positions (metres) are one within 0.1 % of each other and at most 2.5 mm apart: on a long beam 0.1 % alone
// would join points centimetres apart, and the zero that closes a line at its last support would go.
bool SamePosition(double a, double b) {
    return is_near_rel(a, b, 0.001) && std::fabs(a - b) <= 0.0025;
}
// A line of more than ten million points is a fault of the caller, not a reason to allocate.
constexpr int kMaxPunkte = 10000000;

} // namespace

ZustandsLinie::ZustandsLinie() = default;

inline void ZustandsLinie::Setze(int i, double x, double Z) {
    ErweitereBereich(x);
    // The points stay in ascending x while each one lies between its neighbours (a NaN never does).
    if (i > m_n || (i > 0 && !(m_X[Slot(i - 1)] <= x)) || (i + 1 < m_n && !(x <= m_X[Slot(i + 1)])))
        m_bAufsteigend = false;
    if (m_bOrdnungGueltig)
        OrdnePunkt(i, x);
    if (i >= m_n)
        m_n = i + 1;
    m_iZuletzt = i;
    m_bExtremaAktuell = false;
    m_X[Slot(i)] = x;
    m_Z[Slot(i)] = Z;
    WeiteExtreme(i, x, Z, Zmax, xZmax, iZmax, Zmin, xZmin, iZmin);
    if (x >= m_xMax)
        m_xMax = x;
    if (x <= m_xMin)
        m_xMin = x;
}

int ZustandsLinie::SetPunkt(int i, double x, double Z) {
    if (i < 0 || i >= kMaxPunkte)
        return 0;
    // A point of the line set again (the most of them) leaves its size as it is.
    if (i >= m_n || i >= m_nMax || Slot(i) >= m_X.size() || Slot(i) >= m_Z.size()) {
        if (i >= m_nMax) {
            m_nMax += (i - m_nMax) / 10 * 10 + 10; // grow in steps of 10 until i fits
        }
        // The arrays hold what has been stored: a design keeps thousands of lines of a few points each. They grow by
        // doubling from a first eight points, the two arrays alike.
        if (Slot(i) >= m_X.capacity() || Slot(i) >= m_Z.capacity()) {
            const size_t neu = std::max({Slot(i) + 1, 2 * m_X.capacity(), size_t{8}});
            m_X.reserve(neu);
            m_Z.reserve(neu);
        }
        // Mostly the point after the last.
        for (std::vector<double> *v : {&m_X, &m_Z}) {
            if (Slot(i) == v->size())
                v->push_back(0.0);
            else if (Slot(i) > v->size())
                v->resize(Slot(i) + 1, 0.0);
        }
        // Points skipped over become points of the line with the values their slots hold.
        for (int k = m_n; k < i; ++k)
            ErweitereBereich(m_X[Slot(k)]);
    }
    Setze(i, x, Z);
    return 1;
}

int ZustandsLinie::AddPunkt(double x, double Z, bool replace, double tol) {
    if (replace) {
        const int i = FindX(x, tol);
        if (i >= 0)
            return SetPunkt(i, x, Z);
    }
    return SetPunkt(m_n, x, Z);
}

int ZustandsLinie::SetzeNahe(double x, double Z, double tol) {
    // Mostly a location of a walk finds the point it found last, or the one after it, on a line in ascending x:
    // FindX's answer and SetPunkt's steps for a point the arrays hold, in one.
    if (m_bAufsteigend && !(x > m_xBis + tol || x < m_xVon - tol)) {
        const auto ersterBis = [&](int c) {
            return c >= 0 && c < m_n && x <= m_X[Slot(c)] + tol && (c == 0 || !(x <= m_X[Slot(c - 1)] + tol));
        };
        int i = m_iZuletzt;
        if (!ersterBis(i))
            i = m_iZuletzt + 1;
        if (ersterBis(i) && m_X[Slot(i)] - tol <= x && i < kMaxPunkte && i < m_nMax && Slot(i) < m_X.size() &&
            Slot(i) < m_Z.size()) {
            Setze(i, x, Z);
            return i;
        }
    }
    int i = FindX(x, tol);
    if (i < 0)
        i = m_n;
    return SetPunkt(i, x, Z) ? i : -1;
}

int ZustandsLinie::FindX(double x, double tol) const {
    // Every point lies within [m_xVon, m_xBis]: beyond it by more than tol none matches. A line is mostly filled
    // in x order, so a new point usually ends here.
    if (x > m_xBis + tol || x < m_xVon - tol)
        return -1;
    if (m_bAufsteigend) {
        // In ascending x the points within tol are one run: its first is the first point with x <= X + tol. A line
        // is walked again in x order by each design pass, and locations closer than tol find the same point: the
        // last one found is tried first, then the one after it (at most one of them is that first point).
        const auto ersterBis = [&](int c) {
            return c >= 0 && c < m_n && x <= m_X[Slot(c)] + tol && (c == 0 || !(x <= m_X[Slot(c - 1)] + tol));
        };
        int i = m_iZuletzt;
        if (!ersterBis(i))
            i = m_iZuletzt + 1;
        if (!ersterBis(i)) {
            const auto it =
                std::partition_point(m_X.begin(), m_X.begin() + m_n, [&](double X) { return !(x <= X + tol); });
            i = static_cast<int>(it - m_X.begin());
        }
        if (i == m_n || !(m_X[Slot(i)] - tol <= x))
            return -1;
        m_iZuletzt = i;
        return i;
    }
    const double w = 2.0 * tol + 1e-9 * (1.0 + std::fabs(x));
    if (tol >= 0.0 && std::isfinite(w) && (m_bOrdnungGueltig || OrdneIndizes())) {
        // The points within a little more than tol of x, in x order: the first index among those within tol.
        // Where x - w goes in the order: a walk in x order asks next for the place after the last one.
        const double v = x - w;
        const auto untergrenze = [&](size_t p) {
            return p <= m_Ordnung.size() && (p == m_Ordnung.size() || !(m_X[Slot(m_Ordnung[p])] < v)) &&
                   (p == 0 || m_X[Slot(m_Ordnung[p - 1])] < v);
        };
        size_t p = m_iOrdnungZuletzt + 1;
        if (!untergrenze(p))
            p = m_iOrdnungZuletzt;
        if (!untergrenze(p)) {
            const auto kleiner = [this](int k, double y) { return m_X[Slot(k)] < y; };
            p = static_cast<size_t>(std::lower_bound(m_Ordnung.begin(), m_Ordnung.end(), v, kleiner) -
                                    m_Ordnung.begin());
        }
        m_iOrdnungZuletzt = p;
        auto it = m_Ordnung.begin() + static_cast<std::ptrdiff_t>(p);
        int erster = -1;
        for (; it != m_Ordnung.end() && m_X[Slot(*it)] <= x + w; ++it)
            if (m_X[Slot(*it)] - tol <= x && x <= m_X[Slot(*it)] + tol && (erster < 0 || *it < erster))
                erster = *it;
        return erster;
    }
    for (int i = 0; i < m_n; ++i)
        if (m_X[Slot(i)] - tol <= x && x <= m_X[Slot(i)] + tol)
            return i;
    return -1;
}

bool ZustandsLinie::OrdneIndizes() const {
    for (int i = 0; i < m_n; ++i)
        if (std::isnan(m_X[Slot(i)]))
            return false;
    m_Ordnung.resize(Slot(m_n));
    for (int i = 0; i < m_n; ++i)
        m_Ordnung[Slot(i)] = i;
    std::stable_sort(m_Ordnung.begin(), m_Ordnung.end(), [this](int a, int b) { return m_X[Slot(a)] < m_X[Slot(b)]; });
    m_bOrdnungGueltig = true;
    return true;
}

[[gnu::noinline]] void ZustandsLinie::OrdnePunkt(int i, double x) {
    if (!m_bOrdnungGueltig)
        return;
    if (i > m_n || std::isnan(x)) {
        m_bOrdnungGueltig = false;
        return;
    }
    if (i < m_n && m_X[Slot(i)] == x)
        return; // a point replaced at its own x keeps its place
    const auto vor = [this](int k, std::pair<double, int> p) {
        return m_X[Slot(k)] < p.first || (m_X[Slot(k)] == p.first && k < p.second);
    };
    if (i < m_n) {
        // Its place: mostly at or just after where the search that found it began.
        auto it = m_Ordnung.end();
        for (size_t p = m_iOrdnungZuletzt; p < m_Ordnung.size() && p < m_iOrdnungZuletzt + 4; ++p)
            if (m_Ordnung[p] == i) {
                it = m_Ordnung.begin() + static_cast<std::ptrdiff_t>(p);
                break;
            }
        if (it == m_Ordnung.end())
            it = std::lower_bound(m_Ordnung.begin(), m_Ordnung.end(), std::pair{m_X[Slot(i)], i}, vor);
        // A point that stays between its neighbours keeps its place.
        if ((it == m_Ordnung.begin() || vor(*(it - 1), {x, i})) &&
            (it + 1 == m_Ordnung.end() || !vor(*(it + 1), {x, i})))
            return;
        m_Ordnung.erase(it);
    }
    // Placed by the new x: the comparison reads the other points only.
    m_Ordnung.insert(std::lower_bound(m_Ordnung.begin(), m_Ordnung.end(), std::pair{x, i}, vor), i);
}

double ZustandsLinie::GetX(int i) const {
    return XAt(i);
}

double ZustandsLinie::GetZ(int i) const {
    return ZAt(i);
}

double ZustandsLinie::GetZVonX(double x) {
    if (m_n <= 0)
        return 0.0;
    // Sorted first, so that the first and last points are the ends of the line however it was filled.
    Sort();
    if (x < m_xMin)
        return m_Z[0];
    if (x > m_xMax)
        return m_Z[Slot(m_n - 1)];
    if (m_bAufsteigend) {
        // In ascending x the first stretch that reaches x is the only one that can hold it.
        const auto ende = m_X.begin() + m_n;
        const auto it = std::partition_point(m_X.begin() + 1, ende, [&](double X) { return X < x; });
        if (it != ende) {
            const double x1 = *it;
            const double x0 = *(it - 1);
            const size_t i = static_cast<size_t>(it - m_X.begin()) - 1;
            if (x0 <= x && x <= x1) {
                if (x0 == x1)
                    return m_Z[i];
                return m_Z[i] + (m_Z[i + 1] - m_Z[i]) * (x - x0) / (x1 - x0);
            }
        }
    } else {
        for (int i = 0; i + 1 < m_n; ++i) {
            const double x0 = m_X[Slot(i)];
            const double x1 = m_X[Slot(i + 1)];
            if (x0 <= x && x <= x1) {
                if (x0 == x1)
                    return m_Z[Slot(i)];
                return m_Z[Slot(i)] + (m_Z[Slot(i + 1)] - m_Z[Slot(i)]) * (x - x0) / (x1 - x0);
            }
        }
    }
    if (m_n < 2)
        return 0.0;
    for (int j = 0; j + 1 < m_n; ++j)
        if (is_equal_rel(m_X[Slot(j)], m_X[Slot(j + 1)]) && is_equal_rel(x, m_X[Slot(j)]))
            return m_Z[Slot(j)];
    return 0.0;
}

int ZustandsLinie::IsGleich(ZustandsLinie &other) {
    for (int i = 0; i < m_n; ++i)
        if (!is_near_rel(m_Z[Slot(i)], other.GetZVonX(m_X[Slot(i)]), 0.001))
            return 0;
    return 1;
}

int ZustandsLinie::Reset() {
    *this = ZustandsLinie();
    return 1;
}

void ZustandsLinie::FindExtremes() {
    Zmax = -9999999;
    Zmin = 9999999;
    // No stale index survives a line that has lost its points.
    iZmax = -1;
    iZmin = -1;
    for (int i = 0; i < m_n; ++i)
        WeiteExtreme(i, m_X[Slot(i)], m_Z[Slot(i)], Zmax, xZmax, iZmax, Zmin, xZmin, iZmin);
    m_bExtremaAktuell = true;
}

int ZustandsLinie::Sort() {
    // A line already in ascending x keeps its order under the stable sort: only its extremes are found again.
    if (!m_bAufsteigend) {
        std::vector<Punkt> p(Slot(m_n));
        for (int i = 0; i < m_n; ++i)
            p[Slot(i)] = Punkt{m_X[Slot(i)], m_Z[Slot(i)]};
        std::stable_sort(p.begin(), p.end(), [](const Punkt &a, const Punkt &b) { return ComparePunkt(a, b) < 0; });
        m_bAufsteigend = true;
        m_bExtremaAktuell = false;
        m_bOrdnungGueltig = false;
        for (int i = 0; i < m_n; ++i) {
            m_X[Slot(i)] = p[Slot(i)].x;
            m_Z[Slot(i)] = p[Slot(i)].Z;
            if (i > 0 && !(m_X[Slot(i - 1)] <= m_X[Slot(i)]))
                m_bAufsteigend = false; // a NaN sorts nowhere
        }
    }
    // Unchanged points keep the extremes found last.
    if (!m_bExtremaAktuell)
        FindExtremes();
    return 1;
}

void ZustandsLinie::RemoveMarked(const std::vector<bool> &marked) {
    for (int i = m_n - 1; i >= 0; --i) {
        if (!marked[Slot(i)])
            continue;
        m_X.erase(m_X.begin() + i);
        m_Z.erase(m_Z.begin() + i);
        m_X.push_back(0.0);
        m_Z.push_back(0.0);
        --m_n;
        m_bExtremaAktuell = false;
        m_bOrdnungGueltig = false;
    }
}

int ZustandsLinie::EntferneDubletten() {
    Sort();
    std::vector<bool> marked(Slot(m_n), false);
    // Of near-equal values at one position the one of larger magnitude stays: the value a table designs with.
    for (int i = m_n - 1; i >= 1; --i) {
        const size_t a = Slot(i - 1), b = Slot(i);
        marked[b] = SamePosition(m_X[a], m_X[b]) && is_near_rel(m_Z[a], m_Z[b], 0.001);
        if (marked[b] && std::fabs(m_Z[b]) > std::fabs(m_Z[a]))
            m_Z[a] = m_Z[b];
    }
    RemoveMarked(marked);

    // A zero point that only opens or closes a jump at either end goes as well.
    if (m_n >= 2) {
        marked.assign(Slot(m_n), false);
        marked[0] = SamePosition(m_X[0], m_X[1]) && std::fabs(m_Z[0]) < 0.001;
        marked[Slot(m_n - 1)] =
            SamePosition(m_X[Slot(m_n - 2)], m_X[Slot(m_n - 1)]) && std::fabs(m_Z[Slot(m_n - 1)]) < 0.001;
        RemoveMarked(marked);
    }
    FindExtremes();
    return m_n;
}

int ZustandsLinie::NextPunkt(int i, int dir) {
    Sort();
    const long long s = dir == 2 ? -1 : dir;
    if (s == 0)
        return -1; // no step, no search
    const double tol = 0.03 * std::fabs(std::fabs(Zmax) > std::fabs(Zmin) ? Zmax : Zmin);
    long long ii = i;
    long long k = ii + s;
    if (!InRange(ii) && InRange(k) && std::fabs(ZAt(k)) > tol)
        return static_cast<int>(k);
    while (InRange(k)) {
        if (InRange(ii) && std::fabs(ZAt(k) - ZAt(ii)) > tol && std::fabs(ZAt(k)) > tol)
            return static_cast<int>(k);
        k += s;
        ii += s;
    }
    return -1;
}

int ZustandsLinie::NextExtremum(int i, int kind, int dir, int mode) {
    if (kind == 4)
        return NextPunkt(i, dir);
    Sort();
    const long long s = dir == 1 ? 1 : (dir == 2 ? -1 : kind);
    if (s == 0)
        return -1; // no step, no search
    const double Zref = std::fabs(Zmin) < std::fabs(Zmax) ? Zmax : Zmin;

    // Point q departs from point p: mode 1 in x or in Z, mode 2 in both, any other mode never. The distance in
    // x counts either way, so that a backward search sees its neighbours as a forward one does.
    auto departs = [&](long long q, long long p) {
        const bool inX = std::fabs(XAt(q) - XAt(p)) > 0.001;
        const bool inZ = std::fabs(ZAt(q) - ZAt(p)) > 0.001 * std::fabs(Zref);
        if (mode == 1)
            return inX || inZ;
        if (mode == 2)
            return inX && inZ;
        return false;
    };

    long long j = i;
    long long k = j + s;
    long long result = -1;
    for (;;) {
        const long long next = k + s;
        if (!(ZAt(j) == ZAt(k) && InRange(next))) {
            // The nearest neighbours before and after k (in the search direction) that depart from it.
            long long m1 = j;
            while (!departs(k, m1) && InRange(m1 - s))
                m1 -= s;
            long long m2 = k + s;
            while (!departs(m2, k) && InRange(m2 + s))
                m2 += s;
            const bool in1 = InRange(m1);
            const bool in2 = InRange(m2);
            const double z = ZAt(k);
            bool candidate = false;
            if (kind == 1) {
                if (in1 && in2)
                    candidate = ZAt(m1) < z && ZAt(m2) < z;
                else if (in2)
                    candidate = z > ZAt(m2);
                else if (in1)
                    candidate = z > ZAt(m1);
            } else if (kind == 2) {
                if (in1 && in2)
                    candidate = ZAt(m1) > z && ZAt(m2) > z;
                else if (in2)
                    candidate = z < ZAt(m2);
                else if (in1)
                    candidate = z < ZAt(m1);
            }
            if (candidate && !(std::fabs(z) <= 0.01 * std::fabs(Zref)))
                result = k;
        }
        if (result >= 0 || !InRange(next))
            break;
        j = k;
        k = next;
    }
    if (result < 0 && i == -1) {
        if (kind == 1 && std::fabs(Zmax) > 0.0001)
            return iZmax;
        if (kind == 2 && std::fabs(Zmin) > 0.0001)
            return iZmin;
        return -1;
    }
    return static_cast<int>(result);
}

int ZustandsLinie::ComparePunkt(const Punkt &p, const Punkt &q) {
    if (p.x < q.x)
        return -1;
    if (p.x > q.x)
        return 1;
    return 0;
}

int ZustandsLinie::CompareX(const double *p, const double *q) {
    if (p[1] < q[1])
        return -1;
    if (p[1] > q[1])
        return 1;
    return 0;
}

int ZustandsLinie::Dump(std::FILE *file, const std::string &title) const {
    if (!file)
        return 1;
    std::fprintf(file, "\n ZustandsLinie.Dump   \n");
    std::fprintf(file, "%s \n", title.c_str());
    std::fprintf(file, "iZmax =%3d     xZmax =%8.3f      Zmax =%12.4f   \n", iZmax, xZmax, Zmax);
    std::fprintf(file, "iZmin =%3d     xZmin =%8.3f      Zmin =%12.4f   \n", iZmin, xZmin, Zmin);
    for (int i = 0; i < m_n; ++i)
        std::fprintf(file, "i=%3d    x =%8.3f    Z =%12.5f  \n", i, m_X[Slot(i)], m_Z[Slot(i)]);
    return 1;
}
