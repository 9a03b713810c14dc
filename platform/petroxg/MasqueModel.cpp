#include "platform/petroxg/MasqueModel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace pxg {

namespace {

// Gauss-Legendre nodes and weights on [0, 1], five points (exact to degree 9).
constexpr double kGaussNode[5] = {0.04691007703066800, 0.23076534494715845, 0.5, 0.76923465505284155,
                                  0.95308992296933200};
constexpr double kGaussWeight[5] = {0.11846344252809454, 0.23931433524968324, 0.28444444444444444, 0.23931433524968324,
                                    0.11846344252809454};

} // namespace

MasqueModel::MasqueModel(const MasqueSection &section, const MasqueMaterial &material)
    : m_section(section), m_material(material), m_parabolaSquare(material.n == 2.0),
      m_theta(std::numeric_limits<double>::quiet_NaN()) {
    if (!m_section.bars.empty())
        m_barShare = 1.0 / static_cast<double>(m_section.bars.size());
    m_spanA = material.epsSu + material.epsCu2;
    m_tConcrete = material.epsSu / m_spanA;
    m_barRoom = material.epsSu - material.epsYdTension;
    m_plateau[0] = -material.fcd;
    m_plateau[1] = -material.fcd / 2.0;
    m_plateau[2] = -material.fcd / 3.0;
    m_eta.resize(m_section.outline.size() + 1);
    m_xi.resize(m_section.outline.size() + 1);
    m_barEta.resize(m_section.bars.size());
}

void MasqueModel::setDirection(double theta) {
    if (theta == m_theta)
        return;
    m_theta = theta;
    m_cos = std::cos(theta);
    m_sin = std::sin(theta);
    m_etaTop = std::numeric_limits<double>::lowest();
    m_etaBottom = std::numeric_limits<double>::max();
    const std::size_t count = m_section.outline.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Point &p = m_section.outline[i];
        m_eta[i] = p.y * m_cos + p.z * m_sin;
        m_xi[i] = -p.y * m_sin + p.z * m_cos;
        m_etaTop = std::max(m_etaTop, m_eta[i]);
        m_etaBottom = std::min(m_etaBottom, m_eta[i]);
    }
    if (count > 0) {
        m_eta[count] = m_eta[0];
        m_xi[count] = m_xi[0];
    }
    m_etaBarMax = std::numeric_limits<double>::lowest();
    m_etaBarMin = std::numeric_limits<double>::max();
    for (std::size_t j = 0; j < m_section.bars.size(); ++j) {
        const Point &p = m_section.bars[j];
        m_barEta[j] = p.y * m_cos + p.z * m_sin;
        m_etaBarMax = std::max(m_etaBarMax, m_barEta[j]);
        m_etaBarMin = std::min(m_etaBarMin, m_barEta[j]);
    }
}

void MasqueModel::cosSin(double theta, double &c, double &s) const {
    uint64_t asked = 0;
    uint64_t kept = 0;
    std::memcpy(&asked, &theta, sizeof theta);
    std::memcpy(&kept, &m_theta, sizeof m_theta);
    if (asked == kept) {
        c = m_cos;
        s = m_sin;
        return;
    }
    c = std::cos(theta);
    s = std::sin(theta);
}

// Inline into evaluate, its one caller, as concreteForces: the calls cost more than their arguments.
[[gnu::always_inline]] inline void MasqueModel::planeAt(double s, MasquePlane &plane) const {
    const MasqueMaterial &m = m_material;
    plane.theta = m_theta;
    plane.etaTop = m_etaTop;
    plane.etaBottom = m_etaBottom;
    plane.etaBarMax = m_etaBarMax;
    plane.etaBarMin = m_etaBarMin;
    const double h = m_etaTop - m_etaBottom;
    const double d = m_etaTop - m_etaBarMin;
    s = std::clamp(s, 0.0, sMax);
    if (s <= 1.0) {
        // While every bar yields in tension and the concrete has no compression, the resultant stays that of
        // uniform tension: the range starts where the first of the two changes, so that no stretch of it is flat.
        // Both the top strain and the strain of the most compressed bar fall linearly with t.
        const double span = m_spanA;
        const double c = (m_etaTop - m_etaBarMax) / d; // eps_bar = eps_top + (eps_su - eps_top) c
        const double tBar = m_barRoom / ((1.0 - c) * span);
        const double t0 = std::clamp(std::min(m_tConcrete, tBar), 0.0, 1.0);
        plane.epsTop = m.epsSu - (t0 + s * (1.0 - t0)) * span;
        plane.kappa = (m.epsSu - plane.epsTop) / d;
    } else if (s <= 2.0) {
        const double x0 = d * m.epsCu2 / (m.epsCu2 + m.epsSu);
        const double x = x0 + (s - 1.0) * (h - x0);
        plane.epsTop = -m.epsCu2;
        plane.kappa = m.epsCu2 / x;
    } else {
        const double epsBottom = -(s - 2.0) * m.epsC2;
        plane.kappa = (epsBottom + m.epsC2) / (h * m.epsC2 / m.epsCu2);
        plane.epsTop = -m.epsC2 - plane.kappa * (1.0 - m.epsC2 / m.epsCu2) * h;
    }
}

void MasqueModel::parabolaMoments(double u1, double u2, double j[3]) const {
    const double du = u2 - u1;
    const MasqueMaterial &m = m_material;
    if (std::abs(du) >= 0.05) {
        const double n = m.n;
        auto f = [&](double u, int k) {
            const double p1 = std::pow(u, n + 1.0) / (n + 1.0);
            const double p2 = std::pow(u, n + 2.0) / (n + 2.0);
            const double p3 = std::pow(u, n + 3.0) / (n + 3.0);
            switch (k) {
            case 0:
                return p1;
            case 1:
                return p2 - u1 * p1;
            default:
                return p3 - 2.0 * u1 * p2 + u1 * u1 * p1;
            }
        };
        j[0] = (f(u2, 0) - f(u1, 0)) / du;
        j[1] = (f(u2, 1) - f(u1, 1)) / (du * du);
        j[2] = (f(u2, 2) - f(u1, 2)) / (du * du * du);
    } else {
        // A short run of u: the closed form would divide by du³; the smooth integrand needs only five points.
        j[0] = j[1] = j[2] = 0.0;
        for (int g = 0; g < 5; ++g) {
            const double x = kGaussNode[g];
            const double value = kGaussWeight[g] * std::pow(u1 + x * du, m.n);
            j[0] += value;
            j[1] += value * x;
            j[2] += value * x * x;
        }
    }
}

// Inline: the boundary integrals call it for every piece of every edge.
inline void MasqueModel::stressMoments(double eps1, double eps2, double t[3]) const {
    const MasqueMaterial &m = m_material;
    const double mid = 0.5 * (eps1 + eps2);
    if (mid >= 0.0) {
        t[0] = t[1] = t[2] = 0.0;
        return;
    }
    if (mid <= -m.epsC2) {
        t[0] = m_plateau[0];
        t[1] = m_plateau[1];
        t[2] = m_plateau[2];
        return;
    }
    // Parabola branch: sigma = -fcd (1 - u^n) with u = 1 + eps / eps_c2 running linearly from u1 to u2.
    const double u1 = std::clamp(1.0 + eps1 / m.epsC2, 0.0, 1.0);
    const double u2 = std::clamp(1.0 + eps2 / m.epsC2, 0.0, 1.0);
    const double du = u2 - u1;
    double j[3];
    if (m_parabolaSquare) {
        for (int k = 0; k < 3; ++k)
            j[k] = u1 * u1 / (k + 1) + 2.0 * u1 * du / (k + 2) + du * du / (k + 3);
    } else {
        parabolaMoments(u1, u2, j);
    }
    for (int k = 0; k < 3; ++k)
        t[k] = -m.fcd * (1.0 / (k + 1) - j[k]);
}

[[gnu::always_inline]] inline MasqueForces MasqueModel::concreteForces(const MasquePlane &plane) const {
    // Boundary integrals in the frame (xi, eta), where the stress depends on eta alone (Green's theorem):
    //   N = ∮ xi sigma deta,  M_eta = ∮ xi eta sigma deta,  M_xi = ∮ xi²/2 sigma deta.
    // Each edge is cut where the strain crosses 0 or -eps_c2; on every piece the integrand is a polynomial in the
    // edge parameter times one branch of the stress law, integrated in closed form.
    const double levelC2 = -m_material.epsC2;
    const std::size_t count = m_section.outline.size();
    const double *eta = m_eta.data();
    const double *xi = m_xi.data();
    double sumN = 0.0;
    double sumMeta = 0.0;
    double sumMxi = 0.0;
    // Each corner's strain once: an edge ends where the next begins.
    double epsB = count > 0 ? plane.strainAt(eta[0]) : 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double epsA = epsB;
        epsB = plane.strainAt(eta[i + 1]);
        if (epsA >= 0.0 && epsB >= 0.0)
            continue;
        const double etaA = eta[i];
        const double dEta = eta[i + 1] - etaA;
        if (dEta == 0.0)
            continue;
        const double xiA = xi[i];
        const double dXi = xi[i + 1] - xiA;
        const double dEps = epsB - epsA;
        // One piece [t0, t1] of the edge within one branch of the stress law.
        // e1 and e2 are the strains epsA + t * dEps at its ends, computed once where two pieces meet.
        auto piece = [&](double t0, double t1, double e1, double e2) {
            if (t1 <= t0)
                return;
            double tm[3];
            stressMoments(e1, e2, tm);
            if (tm[0] == 0.0)
                return;
            const double x1 = xiA + t0 * dXi;
            const double y1 = etaA + t0 * dEta;
            const double dx = (t1 - t0) * dXi;
            const double dy = (t1 - t0) * dEta;
            sumN += dy * (x1 * tm[0] + dx * tm[1]);
            sumMeta += dy * (x1 * y1 * tm[0] + (x1 * dy + y1 * dx) * tm[1] + dx * dy * tm[2]);
            sumMxi += dy * (0.5 * x1 * x1 * tm[0] + x1 * dx * tm[1] + 0.5 * dx * dx * tm[2]);
        };
        // The pieces in the order of t, cut where the strain crosses 0 and -eps_c2.
        const bool cutZero = (epsA - 0.0) * (epsB - 0.0) < 0.0;
        const bool cutC2 = (epsA - levelC2) * (epsB - levelC2) < 0.0;
        const double eStart = epsA + 0.0 * dEps;
        const double eEnd = epsA + 1.0 * dEps;
        if (cutZero && cutC2) {
            double first = (0.0 - epsA) / dEps;
            double second = (levelC2 - epsA) / dEps;
            if (first > second)
                std::swap(first, second);
            const double eFirst = epsA + first * dEps;
            const double eSecond = epsA + second * dEps;
            piece(0.0, first, eStart, eFirst);
            piece(first, second, eFirst, eSecond);
            piece(second, 1.0, eSecond, eEnd);
        } else if (cutZero || cutC2) {
            const double cut = ((cutZero ? 0.0 : levelC2) - epsA) / dEps;
            const double eCut = epsA + cut * dEps;
            piece(0.0, cut, eStart, eCut);
            piece(cut, 1.0, eCut, eEnd);
        } else {
            piece(0.0, 1.0, eStart, eEnd);
        }
    }
    const double o = m_section.orientation;
    sumN *= o;
    sumMeta *= o;
    sumMxi *= o;
    // MN/m² * cm² = 0.1 kN; MN/m² * cm³ = 0.001 kNm. y = c eta - s xi, z = s eta + c xi.
    MasqueForces f;
    f.n = sumN / 10.0;
    f.my = (m_sin * sumMeta + m_cos * sumMxi) / 1000.0;
    f.mz = (m_cos * sumMeta - m_sin * sumMxi) / 1000.0;
    return f;
}

double MasqueModel::steelStress(double eps) const {
    // EN 1992-1-1, 3.2.7 (2) b): horizontal top branch at fyd.
    const MasqueMaterial &m = m_material;
    if (eps >= 0.0)
        return eps >= m.epsYdTension ? m.fyd : m.fyd * eps / m.epsYdTension;
    return eps <= -m.epsYdCompression ? -m.fyd : m.fyd * eps / m.epsYdCompression;
}

// Inline: every evaluation calls it.
inline MasqueForces MasqueModel::steelForces(const MasquePlane &plane) const {
    MasqueForces f;
    const std::size_t count = m_section.bars.size();
    if (count == 0)
        return f;
    const double share = m_barShare;
    for (std::size_t j = 0; j < count; ++j) {
        const double force = steelStress(plane.strainAt(m_barEta[j])) * share;
        f.n += force;
        f.my += force * m_section.bars[j].z;
        f.mz += force * m_section.bars[j].y;
    }
    f.n /= 10.0;
    f.my /= 1000.0;
    f.mz /= 1000.0;
    return f;
}

const MasqueState &MasqueModel::evaluate(double theta, double s) {
    // The search asks the plane it found once more for its result, and the next search starts from it.
    uint64_t bits[4];
    std::memcpy(&bits[0], &theta, sizeof theta);
    std::memcpy(&bits[1], &s, sizeof s);
    std::memcpy(&bits[2], &m_lastTheta, sizeof m_lastTheta);
    std::memcpy(&bits[3], &m_lastS, sizeof m_lastS);
    if (m_haveLast && bits[0] == bits[2] && bits[1] == bits[3])
        return m_last;
    setDirection(theta);
    planeAt(s, m_last.plane);
    m_last.concrete = concreteForces(m_last.plane);
    m_last.unitSteel = steelForces(m_last.plane);
    m_haveLast = true;
    m_lastTheta = theta;
    m_lastS = s;
    return m_last;
}

} // namespace pxg
