/*
 * Computes shear, moment and fixed-end moments of one span under a load case, and from them the
 * largest positive span moment of a combination. FELDMX adds the simple-beam moments of the loads
 * to the line between the end moments; FELDQX subtracts the load passed from the shear at the left
 * end. Both, like EINSPMOM, get their loads through ForEachLoad. FELDM combines the load cases,
 * looks for zeros of the shear and evaluates the moment there, so the end values MLFA, MLFE and
 * QLFA must be in SCHNITTWERTE before it runs.
 */
#include "quarn/analysis/SpanValues.h"

#include "quarn/analysis/CombinationValues.h"
#include "quarn/base/Blocks.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace quarn {

namespace {

// The integer whose four bytes are blanks stands for no load case.
constexpr int kBlankLoadCase = 0x20202020;

double AxisLength(int i) {
    const auto &st = blk::STEUERUNG;
    return st.XAUFL(st.IAUFL_R(i)) - st.XAUFL(st.IAUFL_L(i));
}

// The left half width when l is the clear span, else 0.
double Shift(int i, double l) {
    // With an axis length of 6.0, l = 5.7 and a left half width of 0.15, load abscissae are moved
    // by 0.15 to count from the face. The 1 mm keeps rounding from passing for a clear span.
    return AxisLength(i) - 0.001 > l ? blk::STEUERUNG.BHALBL(i) : 0.0;
}

bool LeftSupported(int i) {
    return blk::STEUERUNG.IARTL(i) > 0;
}

bool RightSupported(int i) {
    return blk::STEUERUNG.IARTR(i) > 0;
}

// A point load or moment within 1 mm of a supported end does not load the span.
bool OnSupportedEnd(int i, double a, double l) {
    return (LeftSupported(i) && a < 0.001) || (RightSupported(i) && a > l - 0.001);
}

// Visits the load case's records of span i: trapezoids (a, b, qa, qb), point loads (a, P), moments (a, M, node).
template <class T, class P, class M> void ForEachLoad(int i, int lf, T trap, P point, M moment) {
    // The counts cover the span's records of different load cases, hence the LF test in the loops
    // below.
    int first = 0, nt = 0, np = 0, nm = 0;
    LFANFEND(i, lf, first, nt, np, nm);
    if (first == 0)
        return;
    const auto &fl = blk::FELDLAST;
    for (int r = 1; r <= nt; ++r) {
        const TRAPLASTSATZ &t = fl.TRAPLAST(i, r);
        if (t.LF == lf && !(t.QA == 0.0f && t.QB == 0.0f))
            trap(t.A, t.B, t.QA, t.QB);
    }
    for (int r = 1; r <= np; ++r) {
        const EINZLASTSATZ &p = fl.EINZLAST(i, r);
        if (p.LF == lf && p.P != 0.0f)
            point(p.A, p.P);
    }
    for (int r = 1; r <= nm; ++r) {
        const MOMLASTSATZ &m = fl.MOMLAST(i, r);
        if (m.LF == lf && m.M != 0.0f)
            moment(m.A, m.M, m.KNOTEN);
    }
}

} // namespace

// first is a mere flag, 1 or 0. A load case outside 1 to 85, the blank one included, yields no
// loads.
void LFANFEND(int i, int lf, int &first, int &nTrap, int &nPoint, int &nMoment) {
    if (lf < 1 || lf > 85) {
        first = nTrap = nPoint = nMoment = 0;
        return;
    }
    const auto &sw = blk::SCHNITTWERTE;
    first = 1;
    nTrap = sw.NTRAP(i);
    nPoint = sw.NEINZ(i);
    nMoment = sw.NMOM(i);
}

// Simple-beam moment at x from the load between a and b lying left of x; XRECHTS is the
// counterpart for load right of x. The intensity at s is (r * s + p) / (a - b), with the divisor
// contained in c.
double XLINKS(double l, double x, double a, double b, double c, double p, double r) {
    return (l - x) / c * (2 * r * (b * b * b - a * a * a) + 3 * p * (b * b - a * a));
}

double XRECHTS(double l, double x, double a, double b, double c, double p, double r) {
    return x / c *
           (r * (3 * l * (b * b - a * a) - 2 * (b * b * b - a * a * a)) + 3 * p * (2 * l * (b - a) - (b * b - a * a)));
}

float FELDMX(int i, int lf, float ML, float MR, float l, float x) {
    if (lf > 0 && (x > l || x < 0.0f))
        return 0.0f;
    const double s = Shift(i, l);
    const double L = l, X = x;
    double m0 = 0.0;
    if (lf > 0 && lf != kBlankLoadCase)
        ForEachLoad(
            i, lf,
            [&](double a, double b, double qa, double qb) {
                a -= s;
                b -= s;
                const double c = 6 * L * (a - b), p = a * qb - b * qa, r = qa - qb;
                if (!(std::fabs(c) > 0.0))
                    return;
                if (X > b)
                    m0 += XLINKS(L, X, a, b, c, p, r);
                else if (X < a)
                    m0 += XRECHTS(L, X, a, b, c, p, r);
                else
                    m0 += XLINKS(L, X, a, X, c, p, r) + XRECHTS(L, X, X, b, c, p, r);
            },
            [&](double a, double P) {
                a -= s;
                if (a < 0.0)
                    P = 0.0;
                m0 += X < a ? P * X * (L - a) / L : P * a * (L - X) / L;
            },
            [&](double a, double M, int node) {
                if (node == 1)
                    return;
                a -= s;
                if (a < 0.0 || OnSupportedEnd(i, a, L))
                    M = 0.0;
                // The moment line jumps by M at a, and X = a still takes the value on the left. M
                // = 12 at a = 2 on L = 6 gives -4 there and 8 just beyond.
                m0 += a + 1e-6 < X ? M * (L - X) / L : -M * X / L;
            });
    return static_cast<float>(ML + (MR - ML) * X / L + m0);
}

float FELDQX(int i, int lf, float QA, float /*unused*/, float l, float x) {
    if (lf == kBlankLoadCase)
        return QA;
    if (x > l || x < 0.0f)
        return 0.0f;
    const double X = x;
    double q = QA;
    ForEachLoad(
        i, lf,
        [&](double a, double b, double qa, double qb) {
            if (X <= a)
                return;
            if (X <= b) {
                // The intensity at X closes the partial trapezoid: 0 to 12 over 6 m has 6 at X =
                // 3, so 3 * (0 + 6) / 2 = 9 is subtracted.
                const double qx = qa + (X - a) * (qb - qa) / (b - a);
                q -= (X - a) * (qa + qx) / 2;
            } else {
                q -= (b - a) * (qa + qb) / 2;
            }
        },
        [&](double a, double P) {
            if (OnSupportedEnd(i, a, l))
                return;
            // A point load exactly at X is already subtracted, so the value there is the one right
            // of the jump.
            if (a <= X)
                q -= P;
        },
        [](double, double, int) {});
    return static_cast<float>(q);
}

// Load term for the fixed end at s = l: the integral of q(s) * s * (l² - s²) / l² from c to d,
// with q linear from qc to qd. A uniform load over the full span gives q * l² / 4. A piece without
// length gives 0 instead of a division by 0.
double ETAR(double c, double d, double qc, double qd, double l) {
    const double D = (c - d) * l * l;
    if (D == 0.0)
        return 0.0;
    const double l2 = l * l;
    // F3 takes the exact third: the cubic terms of a short piece far from the origin nearly cancel, and a rounded
    // factor turns that difference into a wrong fixed-end moment.
    auto F3 = [l2](double s) { return l2 / 3.0 * s * s * s - 0.2 * s * s * s * s * s; };
    auto F2 = [l2](double s) { return 0.5 * l2 * s * s - 0.25 * s * s * s * s; };
    return ((qc - qd) * (F3(d) - F3(c)) + (qd * c - qc * d) * (F2(d) - F2(c))) / D;
}

void EINSPMOM(int i, int lf, float l, int fixLeft, int fixRight, float &ML, float &MR) {
    // This return leaves ML and MR as the caller set them; a load case without loads sets both to
    // 0.
    if (lf == kBlankLoadCase)
        return;
    const double s = Shift(i, l);
    const double L = l;
    double termL = 0.0, termR = 0.0;
    ForEachLoad(
        i, lf,
        [&](double a, double b, double qa, double qb) {
            const double a1 = std::max(a - s, 0.0), b1 = std::max(b - s, 0.0);
            // ETAR measures from the end opposite the fixed one, so for the left end the piece is
            // mirrored, with abscissae and intensities swapped.
            if (fixLeft == 1)
                termL += ETAR(std::max(L - b1, 0.0), std::max(L - a1, 0.0), qb, qa, L);
            if (fixRight == 1)
                termR += ETAR(a1, std::min(b1, L), qa, qb, L);
        },
        [&](double a, double P) {
            if (a <= s + 0.001 || a >= s + L - 0.001)
                return;
            const double a1 = std::max(a - s, 0.0);
            if (fixLeft == 1) {
                const double b1 = std::max(L - a1, 0.0);
                termL += P * a1 * b1 * (1 + b1 / L) / L;
            }
            if (fixRight == 1) {
                const double b1 = L - a1;
                termR += P * a1 * b1 * (1 + a1 / L) / L;
            }
        },
        [&](double a, double M, int) {
            if (a <= s + 0.001 || a >= s + L - 0.001)
                return;
            const double a1 = std::max(a - s, 0.0);
            const double b1 = std::max(L - a1, 0.0);
            if (fixLeft == 1)
                termL += -(1 - 3 * (b1 / L) * (b1 / L)) * M;
            if (fixRight == 1)
                termR += (1 - 3 * (a1 / L) * (a1 / L)) * M;
        });
    // A single fixed end takes half its load term; two fixed ends influence each other. With terms
    // of q * l² / 4 this gives -q * l² / 8 for one end and -q * l² / 12 for both.
    double left = 0.0, right = 0.0;
    if (fixLeft == 1 && fixRight == 1) {
        left = -(2 * termL - termR) * 0.3333333;
        right = -(2 * termR - termL) * 0.3333333;
    } else if (fixRight == 1) {
        right = -termR / 2;
    } else if (fixLeft == 1) {
        left = -termL / 2;
    }
    ML = static_cast<float>(left);
    MR = static_cast<float>(right);
}

// With k <= 0 M and x stay untouched, so the caller must preset them. Shear and moment use the
// same selection k and text; otherwise a zero of the shear would not mark an extreme of the
// moment.
void FELDM(int i, int k, std::string_view text, float l, float &M, float &x) {
    if (k <= 0)
        return;
    const auto &sw = blk::SCHNITTWERTE;
    auto shear = [&](double at) {
        return CombineBySelection(
            k, text, [&](int lf) { return FELDQX(i, lf, sw.QLFA(i, lf), sw.QLFA(i, lf), l, static_cast<float>(at)); });
    };
    auto moment = [&](double at) {
        return CombineBySelection(
            k, text, [&](int lf) { return FELDMX(i, lf, sw.MLFA(i, lf), sw.MLFE(i, lf), l, static_cast<float>(at)); });
    };
    // The first sign change of the combined shear on [xa, xe] in 40 steps (not in the last step): the bracket.
    auto signChange = [&](double xa, double xe, double &lo, double &hi) {
        const double step = (xe - xa) / 40.0;
        double before = shear(xa), previousProduct = 1.0;
        for (int j = 2; j <= 40; ++j) {
            const double at = xa + (j - 1) * step;
            const double v = shear(at);
            const double product = before * v;
            // A shear that remains zero counts once, at its first zero product, and not again at
            // the following steps.
            if (product <= 0.0 && !(product == 0.0 && previousProduct == 0.0)) {
                lo = at - step;
                hi = at;
                return true;
            }
            previousProduct = product;
            before = v;
        }
        return false;
    };
    std::vector<std::pair<double, double>> extremes; // (moment, abscissa)
    double xa = 0.0;
    const double xe = l;
    while (extremes.size() < 10 && xa < xe) {
        double lo = 0.0, hi = 0.0;
        if (!signChange(xa, xe, lo, hi))
            break;
        double found = lo;
        // Four passes narrow the bracket to a fortieth each time, from 0.15 m to 0.00375 m and so
        // on for l = 6. If no change is found, it lies in the unsearched last step, and the right
        // end is taken.
        for (int pass = 2; pass <= 5; ++pass) {
            double lo2 = 0.0, hi2 = 0.0;
            if (!signChange(lo, hi, lo2, hi2)) {
                found = hi;
                break;
            }
            lo = lo2;
            hi = hi2;
            found = lo;
        }
        extremes.emplace_back(moment(found), found);
        // The 0.1 m lead past the zero just found, so that the search does not return to it.
        xa = found + 0.1;
    }
    // Without a positive extreme both results are 0, and MAXFELD then adds no point because it
    // requires x > 0. Of equal moments the leftmost stays.
    double best = 0.0, at = 0.0;
    for (const auto &[m, xm] : extremes)
        if (m > 0.0 && m > best) {
            best = m;
            at = xm;
        }
    M = static_cast<float>(best);
    x = static_cast<float>(at);
}

} // namespace quarn
