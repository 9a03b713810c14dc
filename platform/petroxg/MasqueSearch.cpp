#include "platform/petroxg/MasqueSearch.h"

#include "platform/petroxg/RootFinding.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace pxg {

namespace {

constexpr double kPi = std::numbers::pi;

double wrapAngle(double a) {
    while (a > kPi)
        a -= 2.0 * kPi;
    while (a <= -kPi)
        a += 2.0 * kPi;
    return a;
}

} // namespace

MasqueCapacity::MasqueCapacity(MasqueModel &model, const MasqueForces &action) : m_model(model) {
    // Forces relative to the squash load of the concrete, moments to that load times the root of the area, so that
    // directions in the space of resultants are comparable between sections.
    const double area = model.section().area;
    m_forceScale = model.material().fcd * area / 10.0;
    m_momentScale = m_forceScale * std::sqrt(area) / 100.0;
    m_action = {action.n / m_forceScale, action.my / m_momentScale, action.mz / m_momentScale};
    const double norm = std::sqrt(m_action.n * m_action.n + m_action.my * m_action.my + m_action.mz * m_action.mz);
    m_unit = norm > 0.0 ? Vec3{m_action.n / norm, m_action.my / norm, m_action.mz / norm} : Vec3{1.0, 0.0, 0.0};
    // Gram-Schmidt from the axis least aligned with the action.
    const double an = std::abs(m_unit.n), ay = std::abs(m_unit.my), az = std::abs(m_unit.mz);
    Vec3 pick = an <= ay && an <= az ? Vec3{1, 0, 0} : (ay <= az ? Vec3{0, 1, 0} : Vec3{0, 0, 1});
    const double dot = pick.n * m_unit.n + pick.my * m_unit.my + pick.mz * m_unit.mz;
    Vec3 e1{pick.n - dot * m_unit.n, pick.my - dot * m_unit.my, pick.mz - dot * m_unit.mz};
    const double l1 = std::sqrt(e1.n * e1.n + e1.my * e1.my + e1.mz * e1.mz);
    m_across1 = {e1.n / l1, e1.my / l1, e1.mz / l1};
    m_across2 = {m_unit.my * m_across1.mz - m_unit.mz * m_across1.my, m_unit.mz * m_across1.n - m_unit.n * m_across1.mz,
                 m_unit.n * m_across1.my - m_unit.my * m_across1.n};
}

MasqueCapacity::Vec3 MasqueCapacity::scaled(const MasqueState &state, double as) const {
    const MasqueForces f = state.total(as);
    return {f.n / m_forceScale, f.my / m_momentScale, f.mz / m_momentScale};
}

double MasqueCapacity::latitude(const Vec3 &r) const {
    const double m = std::hypot(r.my, r.mz);
    if (m == 0.0 && r.n == 0.0)
        return kPi / 2.0; // nothing carried yet: the tension end of the family
    return std::atan2(r.n, m);
}

double MasqueCapacity::startDirection() const {
    // Elastic curvature for the action's moments; the compression normal points against the strain gradient.
    const MasqueSection &sec = m_model.section();
    const double det = sec.iyy * sec.izz - sec.iyz * sec.iyz;
    double ky = m_action.my;
    double kz = m_action.mz;
    if (det > 0.0) {
        ky = (sec.izz * m_action.my - sec.iyz * m_action.mz) / det;
        kz = (sec.iyy * m_action.mz - sec.iyz * m_action.my) / det;
    }
    if (ky == 0.0 && kz == 0.0)
        return -kPi / 2.0;
    return std::atan2(-ky, -kz);
}

void MasqueCapacity::residual(double theta, double s, double as, double f[2], double &along) {
    const Vec3 r = scaled(m_model.evaluate(theta, s), as);
    const double norm = std::sqrt(r.n * r.n + r.my * r.my + r.mz * r.mz);
    if (!(norm > 0.0)) {
        f[0] = f[1] = 1.0;
        along = -1.0;
        return;
    }
    f[0] = (r.n * m_across1.n + r.my * m_across1.my + r.mz * m_across1.mz) / norm;
    f[1] = (r.n * m_across2.n + r.my * m_across2.my + r.mz * m_across2.mz) / norm;
    along = (r.n * m_unit.n + r.my * m_unit.my + r.mz * m_unit.mz) / norm;
}

bool MasqueCapacity::newton(double as) {
    double theta = m_theta;
    double s = m_s;
    double f[2];
    double along = 0.0;
    residual(theta, s, as, f, along);
    double norm = std::hypot(f[0], f[1]);
    for (int iteration = 0; iteration < 40; ++iteration) {
        if (norm < 1e-11 && along > 0.0) {
            m_theta = theta;
            m_s = s;
            return true;
        }
        // Jacobian by forward differences.
        const double ht = 1e-7;
        const double hs = s + 1e-7 <= MasqueModel::sMax ? 1e-7 : -1e-7;
        double ft[2], fs[2], dummy = 0.0;
        residual(theta + ht, s, as, ft, dummy);
        residual(theta, s + hs, as, fs, dummy);
        const double j11 = (ft[0] - f[0]) / ht, j21 = (ft[1] - f[1]) / ht;
        const double j12 = (fs[0] - f[0]) / hs, j22 = (fs[1] - f[1]) / hs;
        const double det = j11 * j22 - j12 * j21;
        if (!(std::abs(det) > 0.0) || !std::isfinite(det))
            return false;
        double dt = -(j22 * f[0] - j12 * f[1]) / det;
        double ds = -(j11 * f[1] - j21 * f[0]) / det;
        const double limit = std::max({std::abs(dt) / 0.5, std::abs(ds) / 0.75, 1.0});
        dt /= limit;
        ds /= limit;
        bool accepted = false;
        for (double step = 1.0; step > 1e-3; step *= 0.5) {
            const double tn = theta + step * dt;
            const double sn = std::clamp(s + step * ds, 0.0, MasqueModel::sMax);
            double fn[2];
            double alongN = 0.0;
            residual(tn, sn, as, fn, alongN);
            const double normN = std::hypot(fn[0], fn[1]);
            if (normN < norm * (1.0 - 1e-4 * step)) {
                theta = wrapAngle(tn);
                s = sn;
                f[0] = fn[0];
                f[1] = fn[1];
                along = alongN;
                norm = normN;
                accepted = true;
                break;
            }
        }
        if (!accepted)
            return norm < 1e-9 && along > 0.0 && ((m_theta = theta), (m_s = s), true);
    }
    return false;
}

double MasqueCapacity::solveS(double theta, double as) {
    // The latitude falls from the tension end (s = 0) to the compression end (s = 3) of the family; an action
    // beyond either end gets that end.
    const double target = latitude(m_action);
    auto latitudeAt = [&](double s) { return latitude(scaled(m_model.evaluate(theta, s), as)); };
    double s = 0.0;
    if (solveBracketed(latitudeAt, 0.0, MasqueModel::sMax, target, 1e-13, s))
        return s;
    return latitudeAt(0.0) <= target ? 0.0 : MasqueModel::sMax;
}

bool MasqueCapacity::bracketed(double as) {
    const double lonTarget = std::atan2(m_action.mz, m_action.my);
    double lastS = 0.0;
    auto h = [&](double theta) {
        lastS = solveS(theta, as);
        const Vec3 r = scaled(m_model.evaluate(theta, lastS), as);
        return wrapAngle(std::atan2(r.mz, r.my) - lonTarget);
    };
    // A root of h is taken when its plane really lies on the action's ray (not on the opposite one).
    auto accept = [&](double theta, double s) {
        double f[2];
        double along = 0.0;
        residual(theta, s, as, f, along);
        if (!(std::hypot(f[0], f[1]) < 1e-7 && along > 0.0))
            return false;
        m_theta = wrapAngle(theta);
        m_s = s;
        return true;
    };
    const double start = startDirection();
    constexpr int steps = 48;
    double previousTheta = start;
    double previous = h(start);
    for (int k = 1; k <= steps; ++k) {
        const double theta = start + 2.0 * kPi * k / steps;
        const double value = h(theta);
        if (std::abs(value) < 1e-13) {
            if (accept(theta, lastS))
                return true;
        } else if ((previous <= 0.0) != (value <= 0.0) && std::abs(previous) < 2.0 && std::abs(value) < 2.0) {
            double root = theta;
            if (solveBracketed(h, previousTheta, theta, 0.0, 1e-13, root) && accept(root, solveS(root, as)))
                return true;
        }
        previousTheta = theta;
        previous = value;
    }
    return false;
}

bool MasqueCapacity::multiStart(double as) {
    // Starts on a grid of directions and positions, best residual first.
    struct Start {
        double norm, theta, s;
    };
    std::vector<Start> starts;
    const double first = startDirection();
    for (int k = 0; k < 12; ++k) {
        const double theta = wrapAngle(first + 2.0 * kPi * k / 12);
        for (double s : {0.02, 0.3, 0.7, 1.2, 1.6, 2.0, 2.4, 2.8}) {
            double f[2];
            double along = 0.0;
            residual(theta, s, as, f, along);
            if (along > 0.0)
                starts.push_back({std::hypot(f[0], f[1]), theta, s});
        }
    }
    std::sort(starts.begin(), starts.end(), [](const Start &a, const Start &b) { return a.norm < b.norm; });
    for (std::size_t i = 0; i < starts.size() && i < 4; ++i) {
        m_theta = starts[i].theta;
        m_s = starts[i].s;
        if (newton(as))
            return true;
    }
    return false;
}

bool MasqueCapacity::solve(double as, double &lambda, MasqueState &state) {
    const double actionNorm2 = m_action.n * m_action.n + m_action.my * m_action.my + m_action.mz * m_action.mz;
    const double momentNorm = std::hypot(m_action.my, m_action.mz);
    lambda = 0.0;
    if (!(actionNorm2 > 0.0))
        return false;
    if (as <= 0.0 && m_action.n >= 0.0) {
        // Without steel, a tension or a moment without compression is not carried at all.
        state = m_model.evaluate(startDirection(), 0.0);
        return true;
    }
    if (momentNorm <= 1e-9 * std::abs(m_action.n)) {
        // Pure axial force: uniform tension at eps_su or uniform compression at eps_c2, where every direction gives
        // the same resultant; it lies on the ray when the bars are placed symmetrically about the centroid.
        state = m_model.evaluate(m_haveStart ? m_theta : startDirection(), m_action.n > 0.0 ? 0.0 : MasqueModel::sMax);
        const Vec3 r = scaled(state, as);
        if (std::hypot(r.my, r.mz) <= 1e-9 * std::abs(r.n)) {
            lambda = std::max(0.0, r.n / m_action.n);
            return true;
        }
    }
    if (!m_haveStart) {
        m_theta = startDirection();
        m_s = solveS(m_theta, as);
    }
    const double theta0 = m_theta;
    if (!newton(as)) {
        // A start from a distant bar area: first match the ratio of axial force to moment in the last direction.
        m_theta = theta0;
        m_s = solveS(theta0, as);
        if (!newton(as) && !multiStart(as) && !bracketed(as))
            return false;
    }
    m_haveStart = true;
    state = m_model.evaluate(m_theta, m_s);
    const Vec3 r = scaled(state, as);
    lambda = (r.n * m_action.n + r.my * m_action.my + r.mz * m_action.mz) / actionNorm2;
    return lambda > 0.0 && std::isfinite(lambda);
}

MasqueDesign designMasque(MasqueModel &model, const MasqueForces &action, double rho0, double rhoMax) {
    MasqueDesign design;
    MasqueCapacity capacity(model, action);
    const double area = model.section().area;
    auto asOf = [&](double rho) { return rho * area / 100.0; };
    auto evaluate = [&](double rho, double &lambda, MasqueState &state) {
        ++design.iterations;
        return capacity.solve(asOf(rho), lambda, state);
    };
    auto failed = [&]() {
        design.status = 4;
        design.as = asOf(rhoMax);
        design.lambda = 0.0;
        design.hasPlane = false;
        return design;
    };

    rho0 = std::min(rho0, rhoMax);
    double lambdaHi = 0.0;
    MasqueState stateHi;
    if (!evaluate(rho0, lambdaHi, stateHi))
        return failed();
    double lo = 0.0;
    double hi = rho0;
    double lambdaLo = 0.0;
    if (lambdaHi >= 1.0) {
        if (action.n < 0.0) {
            // Without steel the capacity may shrink to the origin, where no plane is found: not carried then.
            MasqueState stateZero;
            if (!evaluate(0.0, lambdaLo, stateZero))
                lambdaLo = 0.0;
            if (lambdaLo >= 1.0) {
                design.status = 6;
                design.as = 0.0;
                design.lambda = lambdaLo;
                design.state = stateZero;
                design.hasPlane = true;
                return design;
            }
        }
    } else {
        // Grow the ratio until the action is carried; lambda grows about linearly with the bar area.
        while (lambdaHi < 1.0) {
            if (hi >= rhoMax) {
                design.status = 3;
                design.as = asOf(rhoMax);
                design.lambda = lambdaHi;
                design.state = stateHi;
                design.hasPlane = true;
                return design;
            }
            lo = hi;
            lambdaLo = lambdaHi;
            const double grow = lambdaHi > 0.0 ? std::clamp(1.2 / lambdaHi, 2.0, 100.0) : 100.0;
            hi = std::min(rhoMax, hi * grow);
            if (!evaluate(hi, lambdaHi, stateHi))
                return failed();
        }
    }
    // Bracket [lo, hi] with lambda(lo) < 1 <= lambda(hi): narrow it until lambda(hi) <= 1.001, by the secant
    // through the last two ratios (lambda is nearly linear in the bar area), by halving where that leaves the bracket.
    const double target = 1.0005;
    double lastRho = lo, lastLambda = lambdaLo;
    double newRho = hi, newLambda = lambdaHi;
    bool halve = false;
    for (int i = 0; i < 100 && lambdaHi > 1.001 && hi - lo > 1e-9 * rhoMax; ++i) {
        double rho = 0.5 * (lo + hi);
        if (!halve && newLambda != lastLambda) {
            const double secant = newRho + (target - newLambda) * (newRho - lastRho) / (newLambda - lastLambda);
            if (secant > lo && secant < hi)
                rho = secant;
        }
        const double width = hi - lo;
        double lambda = 0.0;
        MasqueState state;
        if (!evaluate(rho, lambda, state))
            return failed();
        lastRho = newRho;
        lastLambda = newLambda;
        newRho = rho;
        newLambda = lambda;
        if (lambda >= 1.0) {
            hi = rho;
            lambdaHi = lambda;
            stateHi = state;
        } else {
            lo = rho;
        }
        // A step that kept most of the bracket is followed by a halving.
        halve = !halve && hi - lo > 0.5 * width;
    }
    design.status = 0;
    design.as = asOf(hi);
    design.lambda = lambdaHi;
    design.state = stateHi;
    design.hasPlane = true;
    return design;
}

} // namespace pxg
