#include "platform/mirzel/Querschnitt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace mirzel {

namespace {

constexpr double kPi = 3.14159265358979323846;

// End points are the same when they agree to this fraction of the outline's size.
double toleranz(const std::vector<QSW_WLINE> &linien) {
    double g = 0.0;
    for (const QSW_WLINE &l : linien)
        g = std::max({g, std::fabs(l.y1), std::fabs(l.z1), std::fabs(l.y2), std::fabs(l.z2)});
    return std::max(g, 1.0) * 1e-9;
}

bool gleich(double ay, double az, double by, double bz, double tol) {
    return std::fabs(ay - by) <= tol && std::fabs(az - bz) <= tol;
}

} // namespace

int Schleifen(const std::vector<QSW_WLINE> &linien) {
    const size_t n = linien.size();
    if (n == 0)
        return 0;
    const double tol = toleranz(linien);
    std::vector<bool> benutzt(n, false);
    int schleifen = 0;
    for (size_t s = 0; s < n; ++s) {
        if (benutzt[s])
            continue;
        benutzt[s] = true;
        size_t akt = s;
        // Follow the lines from the end of one to the start of the next until the loop closes.
        for (;;) {
            const QSW_WLINE &l = linien[akt];
            if (gleich(l.y2, l.z2, linien[s].y1, linien[s].z1, tol))
                break;
            size_t naechste = n;
            for (size_t k = 0; k < n; ++k)
                if (!benutzt[k] && gleich(l.y2, l.z2, linien[k].y1, linien[k].z1, tol)) {
                    naechste = k;
                    break;
                }
            if (naechste == n)
                return 0;
            benutzt[naechste] = true;
            akt = naechste;
        }
        ++schleifen;
    }
    return schleifen;
}

int Berechne(const std::vector<QSW_WLINE> &linien, QSW_TQS &r) {
    r = QSW_TQS{};
    const int schleifen = Schleifen(linien);
    if (schleifen == 0)
        return QSW_ERR_OPEN;
    // Line integrals over the directed outline (Green's theorem); each term is a triangle with the origin.
    double A = 0, Sy = 0, Sz = 0, Iyy = 0, Izz = 0, Iyz = 0, U = 0;
    for (const QSW_WLINE &l : linien) {
        const double c = l.y1 * l.z2 - l.y2 * l.z1;
        A += c / 2.0;
        Sz += (l.y1 + l.y2) * c / 6.0;
        Sy += (l.z1 + l.z2) * c / 6.0;
        Izz += (l.y1 * l.y1 + l.y1 * l.y2 + l.y2 * l.y2) * c / 12.0;
        Iyy += (l.z1 * l.z1 + l.z1 * l.z2 + l.z2 * l.z2) * c / 12.0;
        Iyz += (l.y1 * l.z2 + 2 * l.y1 * l.z1 + 2 * l.y2 * l.z2 + l.y2 * l.z1) * c / 24.0;
        U += std::hypot(l.y2 - l.y1, l.z2 - l.z1);
    }
    // The outer loop may run either way round.
    if (A < 0) {
        A = -A;
        Sy = -Sy;
        Sz = -Sz;
        Iyy = -Iyy;
        Izz = -Izz;
        Iyz = -Iyz;
    }
    if (!(A > 0.0) || !std::isfinite(A))
        return QSW_ERR_AREA;
    r.a = A;
    r.sy = Sy;
    r.sz = Sz;
    r.umfang = U;
    r.yc = Sz / A;
    r.zc = Sy / A;
    r.iy = Iyy - A * r.zc * r.zc;
    r.iz = Izz - A * r.yc * r.yc;
    r.iyz = Iyz - A * r.yc * r.zc;
    r.ymin = r.zmin = HUGE_VAL;
    r.ymax = r.zmax = -HUGE_VAL;
    for (const QSW_WLINE &l : linien) {
        r.ymin = std::min({r.ymin, l.y1, l.y2});
        r.ymax = std::max({r.ymax, l.y1, l.y2});
        r.zmin = std::min({r.zmin, l.z1, l.z2});
        r.zmax = std::max({r.zmax, l.z1, l.z2});
    }
    // I(θ) about the axis at θ from y towards z: Iy cos²θ − 2 Iyz sinθ cosθ + Iz sin²θ; its stationary axes are
    // θ and θ + π/2. Take the one nearest to y.
    double theta = 0.5 * std::atan2(-2.0 * r.iyz, r.iy - r.iz);
    if (theta > kPi / 4)
        theta -= kPi / 2;
    else if (theta <= -kPi / 4)
        theta += kPi / 2;
    auto I = [&](double t) {
        const double c = std::cos(t);
        const double s = std::sin(t);
        return r.iy * c * c - 2.0 * r.iyz * s * c + r.iz * s * s;
    };
    r.alpha = std::fabs(r.iyz) <= 1e-12 * (std::fabs(r.iy) + std::fabs(r.iz)) && r.iy >= r.iz ? 0.0 : theta;
    r.iy_haupt = I(r.alpha);
    r.iz_haupt = I(r.alpha + kPi / 2);
    // A hollow outline has no torsion value here: the caller takes its own.
    r.it = schleifen == 1 ? Torsion(linien) : 0.0;
    r.it2 = 0.0;
    return 0;
}

double Torsion(const std::vector<QSW_WLINE> &linien) {
    double ymin = HUGE_VAL, ymax = -HUGE_VAL, zmin = HUGE_VAL, zmax = -HUGE_VAL;
    for (const QSW_WLINE &l : linien) {
        ymin = std::min({ymin, l.y1, l.y2});
        ymax = std::max({ymax, l.y1, l.y2});
        zmin = std::min({zmin, l.z1, l.z2});
        zmax = std::max({zmax, l.z1, l.z2});
    }
    const double W = ymax - ymin;
    const double H = zmax - zmin;
    if (!(W > 0.0) || !(H > 0.0))
        return 0.0;
    // 48 cells across the smaller extent; the grid lines run through the bounding box's edges.
    const double h = std::min(W, H) / 48.0;
    const int ni = std::clamp(static_cast<int>(std::ceil(W / h)), 2, 4000);
    const int nj = std::clamp(static_cast<int>(std::ceil(H / h)), 2, 4000);
    const double hy = W / ni;
    const double hz = H / nj;

    auto innen = [&](double y, double z) {
        bool in = false;
        for (const QSW_WLINE &l : linien) {
            if ((l.z1 > z) != (l.z2 > z)) {
                const double yk = l.y1 + (z - l.z1) * (l.y2 - l.y1) / (l.z2 - l.z1);
                if (yk > y)
                    in = !in;
            }
        }
        return in;
    };
    // Distance from (y, z) along direction (dy, dz) to the outline, at most lmax.
    auto abstand = [&](double y, double z, double dy, double dz, double lmax) {
        double best = lmax;
        for (const QSW_WLINE &l : linien) {
            const double ey = l.y2 - l.y1;
            const double ez = l.z2 - l.z1;
            const double det = dy * (-ez) - dz * (-ey);
            if (det == 0.0)
                continue;
            const double ry = l.y1 - y;
            const double rz = l.z1 - z;
            const double t = (ry * (-ez) - rz * (-ey)) / det;
            const double s = (dy * rz - dz * ry) / det;
            if (t > 0.0 && s >= 0.0 && s <= 1.0)
                best = std::min(best, t);
        }
        return std::max(best, 1e-6 * std::min(hy, hz));
    };

    const int nyi = ni + 1;
    const int nzj = nj + 1;
    std::vector<int> idx(static_cast<size_t>(nyi) * nzj, -1);
    struct Punkt {
        int nb[4];   // neighbour unknowns E, W, N, S (-1: boundary)
        double a[4]; // stencil weights
        double diag;
    };
    std::vector<Punkt> punkte;
    for (int j = 1; j < nj; ++j)
        for (int i = 1; i < ni; ++i)
            if (innen(ymin + i * hy, zmin + j * hz)) {
                idx[static_cast<size_t>(j) * nyi + i] = static_cast<int>(punkte.size());
                punkte.push_back({});
            }
    if (punkte.empty())
        return 0.0;
    for (int j = 1; j < nj; ++j)
        for (int i = 1; i < ni; ++i) {
            const int k = idx[static_cast<size_t>(j) * nyi + i];
            if (k < 0)
                continue;
            const double y = ymin + i * hy;
            const double z = zmin + j * hz;
            const int di[4] = {1, -1, 0, 0};
            const int dj[4] = {0, 0, 1, -1};
            double d[4];
            Punkt &p = punkte[k];
            for (int r = 0; r < 4; ++r) {
                const int nbk = idx[static_cast<size_t>(j + dj[r]) * nyi + (i + di[r])];
                const double hr = r < 2 ? hy : hz;
                p.nb[r] = nbk;
                d[r] = nbk >= 0 ? hr : abstand(y, z, di[r], dj[r], hr);
            }
            // Shortley–Weller: the stencil reaches the outline where it cuts a grid line.
            p.a[0] = 2.0 / (d[0] * (d[0] + d[1]));
            p.a[1] = 2.0 / (d[1] * (d[0] + d[1]));
            p.a[2] = 2.0 / (d[2] * (d[2] + d[3]));
            p.a[3] = 2.0 / (d[3] * (d[2] + d[3]));
            p.diag = p.a[0] + p.a[1] + p.a[2] + p.a[3];
        }
    // Δφ = −2 with φ = 0 on the outline, by over-relaxation.
    std::vector<double> phi(punkte.size(), 0.0);
    const double rho = (std::cos(kPi / ni) + std::cos(kPi / nj)) / 2.0;
    const double omega = 2.0 / (1.0 + std::sqrt(std::max(0.0, 1.0 - rho * rho)));
    for (int it = 0; it < 20000; ++it) {
        double aend = 0.0;
        double groesste = 0.0;
        for (size_t k = 0; k < punkte.size(); ++k) {
            const Punkt &p = punkte[k];
            double s = 2.0;
            for (int r = 0; r < 4; ++r)
                if (p.nb[r] >= 0)
                    s += p.a[r] * phi[p.nb[r]];
            const double neu = s / p.diag;
            const double delta = omega * (neu - phi[k]);
            phi[k] += delta;
            aend = std::max(aend, std::fabs(delta));
            groesste = std::max(groesste, std::fabs(phi[k]));
        }
        if (aend <= 1e-8 * groesste)
            break;
    }
    double summe = 0.0;
    for (double v : phi)
        summe += v;
    return 2.0 * summe * hy * hz;
}

} // namespace mirzel
