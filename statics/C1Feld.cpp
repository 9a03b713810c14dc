#include "statics/C1Feld.h"

#include "statics/C1Exception.h"

#include <algorithm>
#include <cmath>
#include <string>

C1Feld::C1Feld() : m_MB(21), m_Q0(21) {}

namespace {

struct KeineLast {
    template <class... Args> void operator()(Args &&...) const {}
};

// Visits the loads of load case Lf in list order, index by index and per index in the order trapezoid,
// temperature, settlement, point load, moment, so every sum adds its terms in one fixed order. A trapezoid comes
// clipped to the span (a, e, q1, q2); a stretch of no length, or one lying beyond the span, carries no load. Nor
// does a sliver below a billionth of the span: it is the rounding of a load that ends on a support, and measured from
// the span's end its width would vanish.
template <class Trapez, class Einzel, class Moment, class Temp = KeineLast, class Sts = KeineLast>
void ForEachLast(const C1Feld &feld, int Lf, Trapez trapez, Einzel einzel, Moment moment, Temp temp = {},
                 Sts sts = {}) {
    // The records are read in place, with the getters' tests: a record with no load (|value| < 1e-6) is none.
    const auto &tr = feld.TrapezLasten();
    const auto &te = feld.TempLasten();
    const auto &st = feld.StsLasten();
    const auto &ei = feld.EinzelLasten();
    const auto &mo = feld.MomentLasten();
    const size_t nMax = static_cast<size_t>(feld.GetMaxAnz());
    const auto last = [](double v) { return !(std::fabs(v) < 1e-6); };
    for (size_t i = 0; i < nMax; ++i) {
        if (i < tr.size() && tr[i].Lf == Lf && (last(tr[i].q1) || last(tr[i].q2))) {
            const double a = tr[i].a;
            const double e = std::min(a + tr[i].b, feld.Laenge);
            if (e - a > 1e-9 * feld.Laenge)
                trapez(a, e, tr[i].q1, tr[i].q2);
        }
        if (i < te.size() && te[i].Lf == Lf)
            temp(te[i].Ke);
        if (i < st.size() && st[i].Lf == Lf && last(st[i].s))
            sts(st[i].Feld, st[i].s);
        if (i < ei.size() && ei[i].Lf == Lf && last(ei[i].P))
            einzel(ei[i].c, ei[i].P);
        if (i < mo.size() && mo[i].Lf == Lf && last(mo[i].M))
            moment(mo[i].d, mo[i].M);
    }
}

} // namespace

int C1Feld::SetIy(double iy) {
    Iy = iy;
    return Iy > 0 ? 1 : 0;
}

int C1Feld::SetE(double e) {
    E = e;
    return E > 0 ? 1 : 0;
}

double C1Feld::GetIy() const {
    return Iy <= 0.001 ? 1.0 : Iy;
}

void C1Feld::SetAuflAnf(int flag, double breite) {
    AuflAnf = flag;
    AuflAnfBreite = breite;
}

void C1Feld::SetAuflEnd(int flag, double breite) {
    AuflEnd = flag;
    AuflEndBreite = breite;
}

void C1Feld::GetAuflAnf(int &flag, double &breite) const {
    flag = AuflAnf;
    breite = AuflAnfBreite;
}

void C1Feld::GetAuflEnd(int &flag, double &breite) const {
    flag = AuflEnd;
    breite = AuflEndBreite;
}

void C1Feld::HoldLastfall(int Lf, const char *where) {
    // No model has anywhere near this many load cases; a larger number is a fault, not a reason to allocate.
    constexpr int kMaxLastfall = 100000;
    if (Lf < 0 || Lf > kMaxLastfall)
        throw C1Exception(std::string(where) + ", unzul. Parameter Lf = " + std::to_string(Lf));
    if (Lf <= m_maxLf)
        return;
    m_maxLf += (Lf - m_maxLf + 4) / 5 * 5; // grow in steps of 5 until Lf fits
    m_MB.resize(static_cast<size_t>(m_maxLf) + 1);
    m_Q0.resize(static_cast<size_t>(m_maxLf) + 1);
}

int C1Feld::SetMB(int Lf, int end, double value) {
    if (Laenge < 1e-4)
        throw C1Exception("C1Feld::SetMB,  Feldlänge <= 0");
    if (end != 1 && end != 2)
        return 0;
    HoldLastfall(Lf, "C1Feld::SetMB");
    C1Stuetzkraft &k = m_MB.at(static_cast<size_t>(Lf));
    (end == 1 ? k.Anf : k.End) = value;
    m_nLf = std::max(m_nLf, Lf);
    return 1;
}

int C1Feld::SetQ0(int Lf, int end, double value) {
    if (Laenge <= 1e-4)
        throw C1Exception("C1Feld::SetQ0, FeldLänge <= 0");
    if (end != 1 && end != 2)
        return 0;
    HoldLastfall(Lf, "C1Feld::SetQ0");
    C1Stuetzkraft &k = m_Q0.at(static_cast<size_t>(Lf));
    (end == 1 ? k.Anf : k.End) = value;
    m_nLf = std::max(m_nLf, Lf);
    return 1;
}

double C1Feld::GetMB(int Lf, int end) const {
    if (Laenge <= 1e-4)
        throw C1Exception("C1Feld::GetMB, FeldLänge <= 0");
    if (Lf < 1 || Lf > m_nLf || (end != 1 && end != 2))
        return 0.0;
    const C1Stuetzkraft &k = m_MB.at(static_cast<size_t>(Lf));
    return end == 1 ? k.Anf : k.End;
}

double C1Feld::GetQ0(int Lf, int end) const {
    if (Laenge < 1e-4)
        throw C1Exception("C1Feld::GetQ0,  Feldlänge <= 0");
    if (Lf < 1 || Lf > m_nLf || (end != 1 && end != 2))
        return 0.0;
    const C1Stuetzkraft &k = m_Q0.at(static_cast<size_t>(Lf));
    return end == 1 ? k.Anf : k.End;
}

int C1Feld::Lastglieder(int Lf, int wantL, int wantR, double *L, double *R) const {
    const double l = Laenge;
    if (l < 1e-4)
        throw C1Exception("C1Feld::Lastglieder,  Feldlänge <= 0");
    const bool doL = wantL == 1;
    const bool doR = wantR == 1;
    // One third exactly: the cubic terms of a partial trapezoid nearly cancel, and a factor rounded to 0.3333 would
    // leave an error of (a^2 + a e + e^2) (q2 - q1) / 30000, large beside the terms of a short load near the end.
    const double k3 = l * l / 3;
    const double k2 = 0.5 * l * l;
    double sumL = 0.0;
    double sumR = 0.0;

    // Temperature and settlement terms need the span's stiffness.
    auto checkStiffness = [this]() {
        if (Iy < 1.0)
            throw C1Exception("C1Feld::Lastglieder; Iy = 0");
        if (E < 1.0)
            throw C1Exception("C1Feld::Lastglieder; E  = 0");
    };

    ForEachLast(
        *this, Lf,
        [&](double a, double e, double q1, double q2) {
            if (doR) {
                const double n = a * q2 - e * q1;
                sumR += ((k2 * e * e - 0.25 * std::pow(e, 4)) * n +
                         (k3 * std::pow(e, 3) - 0.2 * std::pow(e, 5)) * (q1 - q2) -
                         (k3 * std::pow(a, 3) - 0.2 * std::pow(a, 5)) * (q1 - q2) -
                         (k2 * a * a - 0.25 * std::pow(a, 4)) * n) /
                        ((a - e) * l * l);
            }
            if (doL) {
                const double u = l - a;
                const double v = l - e;
                const double m = v * q1 - u * q2;
                sumL += ((k2 * u * u - 0.25 * std::pow(u, 4)) * m +
                         (k3 * std::pow(u, 3) - 0.2 * std::pow(u, 5)) * (q2 - q1) -
                         (k3 * std::pow(v, 3) - 0.2 * std::pow(v, 5)) * (q2 - q1) -
                         (k2 * v * v - 0.25 * std::pow(v, 4)) * m) /
                        ((v - u) * l * l);
            }
        },
        [&](double c, double P) {
            const double p = P * c * (l - c) / l;
            if (doL)
                sumL += p * ((l - c) / l + 1);
            if (doR)
                sumR += p * (c / l + 1);
        },
        [&](double d, double M) {
            const double Ms = -M;
            const double ul = (l - d) / l;
            const double dl = d / l;
            if (doL)
                sumL += (1 - 3 * ul * ul) * Ms;
            if (doR)
                sumR += -(1 - 3 * dl * dl) * Ms;
        },
        [&](double Ke) {
            checkStiffness();
            const double t = 3 * Ke * E * Iy * 1e-4;
            if (doL)
                sumL += t;
            if (doR)
                sumR += t;
        },
        [&](int end, double s) {
            checkStiffness();
            const double dA = end == 1 ? 0.01 * s : 0.0;
            const double dE = end == 2 ? 0.01 * s : 0.0;
            if (doL)
                sumL += (dE - dA) * 6 * 10000 * E * 1e-8 * Iy / (l * l);
            if (doR)
                sumR += (dE - dA) * (-6) * 10000 * E * 1e-8 * Iy / (l * l);
        });
    if (L)
        *L = sumL;
    if (R)
        *R = sumR;
    return 1;
}

int C1Feld::EinspM(int Lf, int clampA, int clampB, double *MA, double *MB) const {
    if (Laenge < 1e-4)
        throw C1Exception("C1Feld::EinspM,  Feldlänge <= 0");
    double L = 0.0;
    double R = 0.0;
    Lastglieder(Lf, 1, 1, &L, &R);
    double a = 0.0;
    double b = 0.0;
    if (clampA == 1 && clampB == 1) {
        a = (2 * L - R) * (-0.3333333);
        b = (2 * R - L) * (-0.3333333);
    } else if (clampA == 1 && clampB == 0) {
        a = -0.5 * L;
    } else if (clampA == 0 && clampB == 1) {
        b = -0.5 * R;
    }
    if (MA)
        *MA = a;
    if (MB)
        *MB = b;
    return 1;
}

double C1Feld::Kragmoment(int Lf, int side) const {
    if (side != 1 && side != 2)
        return 0.0;
    const double l = Laenge;
    double M = 0.0;
    ForEachLast(
        *this, Lf,
        [&](double a, double e, double q1, double q2) {
            const double w = e - a;
            if (side == 1) {
                const double r = l - e;
                if (std::fabs(q1) < std::fabs(q2))
                    M += -(w / 2 + r) * q1 * w - (q2 - q1) * w * 0.5 * (w / 3 + r);
                else
                    M += -(w / 2 + r) * q2 * w - (q1 - q2) * w * 0.5 * (2 * w / 3 + r);
            } else {
                if (std::fabs(q1) < std::fabs(q2))
                    M += -(w / 2 + a) * q1 * w - (q2 - q1) * w * 0.5 * (2 * w / 3 + a);
                else
                    M += -(w / 2 + a) * q2 * w - (q1 - q2) * w * 0.5 * (w / 3 + a);
            }
        },
        [&](double c, double P) { M += side == 1 ? -P * (l - c) : -P * c; },
        [&](double, double Mm) { M += side == 1 ? Mm : -Mm; });
    return M;
}

int C1Feld::Q0(int Lf, double *A, double *B) const {
    const double l = Laenge;
    if (l < 1e-4)
        throw C1Exception("C1Feld::Q0,  Feldlänge <= 0");
    double sumA = 0.0;
    double sumB = 0.0;
    ForEachLast(
        *this, Lf,
        [&](double a, double e, double q1, double q2) {
            const double w = e - a;
            const double xm = a + w / 2;
            double t, dq, base;
            if (q2 < q1) {
                t = 0.3333 * w;
                dq = q1 - q2;
                base = q2;
            } else {
                t = 0.6666 * w;
                dq = q2 - q1;
                base = q1;
            }
            const double T = dq * w * 0.5;
            sumB += (T * (t + a) + base * w * xm) / l;
            sumA += (T * (l - (t + a)) + base * w * (l - xm)) / l;
        },
        [&](double c, double P) {
            sumB += P * c / l;
            sumA += P * (l - c) / l;
        },
        [&](double, double M) {
            sumA -= M / l;
            sumB += M / l;
        });
    if (A)
        *A = sumA;
    if (B)
        *B = -sumB;
    return 1;
}

double C1Feld::Mx(int Lf, double MA, double MB, double x) const {
    const double l = Laenge;
    if (l < 1e-4)
        throw C1Exception("C1Feld::Mx,  Feldlänge <= 0");
    double m = 0.0;
    ForEachLast(
        *this, Lf,
        [&](double a, double e, double q1, double q2) {
            const double D = 6 * (a - e) * l;
            const double K = a * q2 - e * q1;
            const double G = q1 - q2;
            const double a2 = a * a, a3 = a2 * a, e2 = e * e, e3 = e2 * e, x2 = x * x, x3 = x2 * x;
            if (x >= e) {
                m += ((e3 - a3) * G * 2 + (e2 - a2) * K * 3) * (l - x) / D;
            } else if (x < a) {
                m += (((e - a) * 2 * l - (e2 - a2)) * 3 * K + (3 * l * (e2 - a2) - 2 * (e3 - a3)) * G) * x / D;
            } else {
                m += ((x3 - a3) * G * 2 + (x2 - a2) * 3 * K) * (l - x) / D +
                     (((e - x) * 2 * l - (e2 - x2)) * 3 * K + (3 * l * (e2 - x2) - 2 * (e3 - x3)) * G) * x / D;
            }
        },
        [&](double c, double P) { m += x < c ? P * x * (l - c) / l : P * c * (l - x) / l; },
        [&](double d, double M) {
            if (d + 1e-5 < x)
                m += M * (l - x) / l;
            else if (l - d > 0.001)
                m += -M * x / l;
        });
    return m + MA + (MB - MA) * x / l;
}

void C1Feld::LaengeFehlt() {
    throw C1Exception("C1Feld::Mx,  Feldlänge <= 0");
}

std::vector<char> C1Feld::MxLastfaelle(int nLf) const {
    std::vector<char> mit(static_cast<size_t>(std::max(nLf, 0)) + 1, 0);
    for (int lf = 0; lf <= nLf; ++lf) {
        bool hat = false;
        ForEachLast(
            *this, lf, [&](double, double, double, double) { hat = true; }, [&](double, double) { hat = true; },
            [&](double, double) { hat = true; });
        mit[static_cast<size_t>(lf)] = hat ? 1 : 0;
    }
    return mit;
}

double C1Feld::Qx(int Lf, double QA, double /*QB*/, double x) const {
    const double l = Laenge;
    if (l < 1e-4)
        throw C1Exception("C1Feld::Qx,  Feldlänge <= 0");
    double q = QA;
    ForEachLast(
        *this, Lf,
        [&](double a, double e, double q1, double q2) {
            if (x <= a)
                return;
            if (x > e) {
                q -= (q1 + q2) / 2 * (e - a);
                return;
            }
            const double qx = q1 + (q2 - q1) * (x - a) / (e - a);
            q -= 0.5 * (x - a) * (q1 + qx);
        },
        [&](double c, double P) {
            if (c < x)
                q -= P;
        },
        [](double, double) {});
    return q;
}

double C1Feld::Nx(int Lf, double x) const {
    if (Laenge < 1e-4)
        throw C1Exception("C1Feld::Nx,  Feldlänge <= 0");
    double n = 0.0;
    for (int i = 1; i <= CountNormalKraft(); ++i) {
        int lf = 0;
        double a = 0, len = 0, N1 = 0, N2 = 0;
        std::string text;
        if (!GetNormalKraft(i, lf, a, len, N1, N2, text) || lf != Lf)
            continue;
        if (x < a || x > a + len)
            continue;
        n = len > 0 ? N1 + (x - a) * (N2 - N1) / len : N1;
    }
    return n;
}

void C1Feld::Dump(std::FILE *file) const {
    if (!file)
        return;
    std::fprintf(file, "\n\nC1Feld-Dump\n");
    std::fprintf(file, "m_maxLf=%d,  Iy=%10.2lf,  E=%10.2lf\n", m_maxLf, Iy, E);
    for (int lf = 0; lf < m_maxLf; ++lf) {
        const C1Stuetzkraft &mb = m_MB.at(static_cast<size_t>(lf));
        const C1Stuetzkraft &q0 = m_Q0.at(static_cast<size_t>(lf));
        std::fprintf(file, "Lf=%2d,  MB(Lf).Anf=%8.2lf,  MB(Lf).End=%8.2lf,  Q0(Lf).Anf=%8.2lf,  Q0(Lf).End=%8.2lf\n",
                     lf, mb.Anf, mb.End, q0.Anf, q0.End);
    }
    C1Last::Dump(file, "");
}
