#include "platform/petroxg/MasqueSearch.h"

#include "platform/petroxg/RootFinding.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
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

using Vec3 = MasqueVec3;

double dot(const Vec3 &a, const Vec3 &b) {
    return a.n * b.n + a.my * b.my + a.mz * b.mz;
}
double length(const Vec3 &a) {
    return std::sqrt(dot(a, a));
}
Vec3 times(double f, const Vec3 &a) {
    return {f * a.n, f * a.my, f * a.mz};
}

// Two unit vectors across the unit vector u, by Gram-Schmidt from the axis least aligned with it.
void across(const Vec3 &u, Vec3 &e1, Vec3 &e2) {
    const double an = std::abs(u.n), ay = std::abs(u.my), az = std::abs(u.mz);
    const Vec3 pick = an <= ay && an <= az ? Vec3{1, 0, 0} : (ay <= az ? Vec3{0, 1, 0} : Vec3{0, 0, 1});
    const double d = dot(pick, u);
    const Vec3 e{pick.n - d * u.n, pick.my - d * u.my, pick.mz - d * u.mz};
    e1 = times(1.0 / length(e), e);
    e2 = {u.my * e1.mz - u.mz * e1.my, u.mz * e1.n - u.n * e1.mz, u.n * e1.my - u.my * e1.n};
}

// Newton works in (theta, s) in the middle of the family and in Cartesian coordinates r (cos theta, sin theta)
// around its ends, with r = s at the tension end and r = 3 - s at the compression end.
int chartOf(double s) {
    return s < 0.5 ? 1 : (s > MasqueModel::sMax - 0.5 ? 2 : 0);
}

// x^p; with steel p is 1, and pow(x, 1) is x itself.
double powerOf(double x, double p) {
    return p == 1.0 ? x : std::pow(x, p);
}

// Without steel the resultant leaves uniform compression only with the power n of 3 - s (the parabola meets the
// plateau without a kink): there the radius is (3 - s)^n. The cosine and sine come from the model: theta is mostly
// the direction it evaluated last.
void toChart(const MasqueModel &model, int chart, double power, double theta, double s, double &x, double &y) {
    if (chart == 0) {
        x = theta;
        y = s;
        return;
    }
    const double r = chart == 1 ? s : powerOf(MasqueModel::sMax - s, power);
    double c = 0.0;
    double sine = 0.0;
    model.cosSin(theta, c, sine);
    x = r * c;
    y = r * sine;
}

// Inline, as residual: Newton calls both for every plane it evaluates.
[[gnu::always_inline]] inline void fromChart(int chart, double power, double x, double y, double &theta, double &s) {
    if (chart == 0) {
        theta = wrapAngle(x);
        s = std::clamp(y, 0.0, MasqueModel::sMax);
        return;
    }
    const double r = std::hypot(x, y);
    if (r > 0.0)
        theta = std::atan2(y, x);
    s = chart == 1 ? std::min(r, MasqueModel::sMax) : MasqueModel::sMax - std::min(powerOf(r, 1.0 / power), 3.0);
}

} // namespace

bool MasqueCapacity::broyden(int chart, double power, double x, double y, double theta, double s, const double f[2],
                             const double fn[2], double &j11, double &j12, double &j21, double &j22) const {
    // The step as taken in the chart (clamped and wrapped as the plane was), and Broyden's update J += (df - J dx)
    // dx^T / dx^T dx.
    double xn = 0.0, yn = 0.0;
    toChart(m_model, chart, power, theta, s, xn, yn);
    const double dx = chart == 0 ? wrapAngle(xn - x) : xn - x;
    const double dy = yn - y;
    const double q = dx * dx + dy * dy;
    if (!(q > 0.0))
        return false;
    const double r0 = (fn[0] - f[0] - (j11 * dx + j12 * dy)) / q;
    const double r1 = (fn[1] - f[1] - (j21 * dx + j22 * dy)) / q;
    j11 += r0 * dx;
    j12 += r0 * dy;
    j21 += r1 * dx;
    j22 += r1 * dy;
    return true;
}

MasqueEnds evaluateEnds(MasqueModel &model) {
    MasqueEnds ends;
    ends.tension = model.evaluate(0.0, 0.0);
    ends.compression = model.evaluate(0.0, MasqueModel::sMax);
    return ends;
}

// Near the tension end with little steel the resultant's direction turns fast with the plane: a start must lie close
// there, so the positions grow geometrically from it (by 1/8) up to 0.5 and by 0.5 beyond.
constexpr std::array<double, MasqueStarts::positions> kStartPositions = [] {
    std::array<double, MasqueStarts::positions> positions{};
    std::size_t count = 0;
    for (double s = 0.02; s < 0.5; s *= 1.125)
        positions.at(count++) = s;
    for (double s = 0.5; s < 2.99; s += 0.5)
        positions.at(count++) = s;
    if (count != positions.size())
        throw "every position of the grid is set";
    return positions;
}();

std::unique_ptr<MasqueStarts> evaluateStarts(MasqueModel model) {
    auto starts = std::make_unique<MasqueStarts>();
    MasqueStarts &grid = *starts;
    int i = 0;
    for (int k = 0; k < MasqueStarts::directions; ++k) {
        const double theta = -kPi + 2.0 * kPi * (k + 0.5) / MasqueStarts::directions;
        for (double s : kStartPositions) {
            const MasqueState &state = model.evaluate(theta, s);
            grid.theta[i] = theta;
            grid.s[i] = s;
            grid.concreteN[i] = float(state.concrete.n);
            grid.concreteMy[i] = float(state.concrete.my);
            grid.concreteMz[i] = float(state.concrete.mz);
            grid.steelN[i] = float(state.unitSteel.n);
            grid.steelMy[i] = float(state.unitSteel.my);
            grid.steelMz[i] = float(state.unitSteel.mz);
            ++i;
        }
    }
    return starts;
}

MasqueCapacity::MasqueCapacity(MasqueModel &model, const MasqueForces &action, const MasqueEnds *ends,
                               const MasqueStarts *starts)
    : m_model(model), m_starts(starts) {
    // Forces relative to the squash load of the concrete, moments to that load times the root of the area, so that
    // directions in the space of resultants are comparable between sections.
    const double area = model.section().area;
    m_forceScale = model.material().fcd * area / 10.0;
    m_momentScale = m_forceScale * std::sqrt(area) / 100.0;
    m_action = {action.n / m_forceScale, action.my / m_momentScale, action.mz / m_momentScale};
    const double norm = length(m_action);
    m_unit = norm > 0.0 ? times(1.0 / norm, m_action) : Vec3{1.0, 0.0, 0.0};
    across(m_unit, m_across1, m_across2);
    // Both ends of the family are the same for every direction.
    const MasqueEnds both = ends != nullptr ? *ends : evaluateEnds(model);
    m_tensionEnd = both.tension;
    m_compressionEnd = both.compression;
    m_pole = {1.0, 0.0, 0.0};
    across(m_pole, m_meridian1, m_meridian2);
    m_startDirection = startDirection();
}

MasqueVec3 MasqueCapacity::scaled(const MasqueState &state, double as) const {
    const MasqueForces f = state.total(as);
    return {f.n / m_forceScale, f.my / m_momentScale, f.mz / m_momentScale};
}

void MasqueCapacity::choosePole(double as) {
    // The end of the family (uniform tension or uniform compression) nearer in direction to the action becomes the
    // pole: its latitude is then exactly +-90°, whatever moment unsymmetric bars give it there.
    const Vec3 tension = scaled(m_tensionEnd, as);
    const Vec3 compression = scaled(m_compressionEnd, as);
    const double lt = length(tension);
    const double lc = length(compression);
    const double toTension = lt > 0.0 ? dot(m_unit, tension) / lt : -2.0;
    const double toCompression = lc > 0.0 ? dot(m_unit, compression) / lc : -2.0;
    if (toTension >= toCompression && lt > 0.0)
        m_pole = times(1.0 / lt, tension);
    else if (lc > 0.0)
        m_pole = times(-1.0 / lc, compression);
    else
        m_pole = {1.0, 0.0, 0.0};
    across(m_pole, m_meridian1, m_meridian2);
}

double MasqueCapacity::latitude(const Vec3 &r) const {
    const double up = dot(r, m_pole);
    const double side = std::hypot(dot(r, m_meridian1), dot(r, m_meridian2));
    if (up == 0.0 && side == 0.0)
        return kPi / 2.0; // nothing carried yet: the tension end of the family
    return std::atan2(up, side);
}

double MasqueCapacity::longitude(const Vec3 &r) const {
    return std::atan2(dot(r, m_meridian2), dot(r, m_meridian1));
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

[[gnu::always_inline]] inline void MasqueCapacity::residual(double theta, double s, double as, double f[2],
                                                            double &along) {
    const Vec3 r = scaled(m_model.evaluate(theta, s), as);
    const double norm = length(r);
    if (!(norm > 0.0)) {
        f[0] = f[1] = 1.0;
        along = -1.0;
        return;
    }
    f[0] = dot(r, m_across1) / norm;
    f[1] = dot(r, m_across2) / norm;
    along = dot(r, m_unit) / norm;
}

bool MasqueCapacity::newton(double as, const Known *start) {
    double theta = m_theta;
    double s = m_s;
    double f[2];
    double along = 0.0;
    double norm = 0.0;
    if (start != nullptr) {
        f[0] = start->f[0];
        f[1] = start->f[1];
        along = start->along;
        norm = start->norm;
    } else {
        residual(theta, s, as, f, along);
        norm = std::hypot(f[0], f[1]);
    }
    // With the faster starts a full step updates the Jacobian by Broyden's rank-one formula instead of two more
    // evaluations; after a shortened step or a change of chart, and when an updated one fails, it is evaluated anew.
    const bool update = m_starts != nullptr;
    bool haveJacobian = false;
    bool fresh = false;
    int jacobianChart = -1;
    double j11 = 0.0, j12 = 0.0, j21 = 0.0, j22 = 0.0;
    for (int iteration = 0; iteration < 40; ++iteration) {
        if (norm < 1e-11 && along > 0.0) {
            m_theta = theta;
            m_s = s;
            return true;
        }
        // Jacobian by forward differences in the chart of the current plane.
        const int chart = chartOf(s);
        const double power = as > 0.0 ? 1.0 : m_model.material().n;
        double x = 0.0, y = 0.0;
        toChart(m_model, chart, power, theta, s, x, y);
        fresh = !haveJacobian || jacobianChart != chart;
        if (fresh) {
            const double hx = 1e-7;
            const double hy = chart == 0 && s + 1e-7 > MasqueModel::sMax ? -1e-7 : 1e-7;
            double fx[2], fy[2], dummy = 0.0;
            double t1 = theta, s1 = s;
            fromChart(chart, power, x + hx, y, t1, s1);
            residual(t1, s1, as, fx, dummy);
            t1 = theta;
            fromChart(chart, power, x, y + hy, t1, s1);
            residual(t1, s1, as, fy, dummy);
            j11 = (fx[0] - f[0]) / hx;
            j21 = (fx[1] - f[1]) / hx;
            j12 = (fy[0] - f[0]) / hy;
            j22 = (fy[1] - f[1]) / hy;
            haveJacobian = true;
            jacobianChart = chart;
        }
        const double det = j11 * j22 - j12 * j21;
        if (!(std::abs(det) > 0.0) || !std::isfinite(det)) {
            if (fresh)
                return false;
            haveJacobian = false;
            continue;
        }
        double dx = -(j22 * f[0] - j12 * f[1]) / det;
        double dy = -(j11 * f[1] - j21 * f[0]) / det;
        const double limit = std::max({std::abs(dx) / 0.5, std::abs(dy) / 0.75, 1.0});
        dx /= limit;
        dy /= limit;
        bool accepted = false;
        for (double step = 1.0; step > 1e-3; step *= 0.5) {
            double tn = theta, sn = s;
            fromChart(chart, power, x + step * dx, y + step * dy, tn, sn);
            double fn[2];
            double alongN = 0.0;
            residual(tn, sn, as, fn, alongN);
            // hypot is never below the larger of its two magnitudes: a component at or above the bar rejects the
            // step without it.
            const double bar = norm * (1.0 - 1e-4 * step);
            if (std::abs(fn[0]) >= bar || std::abs(fn[1]) >= bar)
                continue;
            const double normN = std::hypot(fn[0], fn[1]);
            if (normN < bar) {
                haveJacobian = update && step == 1.0 && chartOf(sn) == chart &&
                               broyden(chart, power, x, y, tn, sn, f, fn, j11, j12, j21, j22);
                theta = tn;
                s = sn;
                f[0] = fn[0];
                f[1] = fn[1];
                along = alongN;
                norm = normN;
                accepted = true;
                break;
            }
        }
        if (!accepted && !fresh) {
            haveJacobian = false;
            continue;
        }
        if (!accepted)
            break; // stalled at a kink of the family, or at the limit of the difference quotients
    }
    // A stalled iteration still counts when the direction is right to 1e-9 (lambda then to about 1e-9).
    if (!(norm < 1e-9 && along > 0.0))
        return false;
    m_theta = theta;
    m_s = s;
    return true;
}

bool MasqueCapacity::nearestStart(double as) {
    if (m_starts == nullptr)
        return false;
    const MasqueStarts &g = *m_starts;
    // The squared cosine against the action in the scaled space, with the sign of the cosine; the scales go into
    // the action's components and the weights of the length.
    const float un = float(m_unit.n / m_forceScale), umy = float(m_unit.my / m_momentScale),
                umz = float(m_unit.mz / m_momentScale);
    const float wn = float(1.0 / (m_forceScale * m_forceScale)), wm = float(1.0 / (m_momentScale * m_momentScale));
    const float a = float(as);
    // The scores' bits as integers: in the order of the scores where these are positive, so that the largest is
    // found four at a time too.
    std::int32_t score[MasqueStarts::size];
    for (int i = 0; i < MasqueStarts::size; ++i) {
        const float n = g.concreteN[i] + a * g.steelN[i];
        const float my = g.concreteMy[i] + a * g.steelMy[i];
        const float mz = g.concreteMz[i] + a * g.steelMz[i];
        const float d = n * un + my * umy + mz * umz;
        const float lengthSquared = n * n * wn + (my * my + mz * mz) * wm;
        // Without a branch, so that the loop runs in vector registers; a zero resultant scores zero, and so does a
        // resultant beyond single precision (whose bits would be a NaN's).
        const float cosineSquared = d * d / std::max(lengthSquared, std::numeric_limits<float>::min());
        const float signedScore = std::copysign(cosineSquared, d);
        score[i] = std::bit_cast<std::int32_t>(signedScore == signedScore ? signedScore : 0.0F);
    }
    std::int32_t largest = std::numeric_limits<std::int32_t>::min();
    for (int i = 0; i < MasqueStarts::size; ++i)
        largest = std::max(largest, score[i]);
    if (largest <= 0)
        return false;
    const int best = int(std::find(score, score + MasqueStarts::size, largest) - score);
    m_theta = g.theta[best];
    m_s = g.s[best];
    return true;
}

double MasqueCapacity::solveS(double theta, double as) {
    // The latitude falls from the tension end (s = 0) towards the compression end (s = 3) of the family; an action
    // beyond either end gets that end.
    const double target = latitude(m_action);
    auto latitudeAt = [&](double s) { return latitude(scaled(m_model.evaluate(theta, s), as)); };
    double s = 0.0;
    if (solveBracketed(latitudeAt, 0.0, MasqueModel::sMax, target, 1e-13, s))
        return s;
    return latitudeAt(0.0) <= target ? 0.0 : MasqueModel::sMax;
}

bool MasqueCapacity::bracketed(double as) {
    const double lonTarget = longitude(m_action);
    double lastS = 0.0;
    auto h = [&](double theta) {
        lastS = solveS(theta, as);
        return wrapAngle(longitude(scaled(m_model.evaluate(theta, lastS), as)) - lonTarget);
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
    // A change of sign of h is a root or the jump where the longitude wraps round at +-pi. Halving the step tells
    // them apart: a root remains a change of sign with a small jump (the longitude may turn fast across a bar that
    // begins to yield), a wrap a jump near 2 pi.
    std::function<bool(double, double, double, double, int)> search = [&](double a, double ha, double b, double hb,
                                                                          int depth) {
        if ((ha <= 0.0) == (hb <= 0.0))
            return false;
        if (std::abs(ha - hb) < 0.5 * kPi) {
            double root = b;
            return solveBracketed(h, a, b, 0.0, 1e-13, root) && accept(root, solveS(root, as));
        }
        if (depth == 0)
            return std::abs(ha - hb) < kPi && accept(0.5 * (a + b), solveS(0.5 * (a + b), as));
        const double m = 0.5 * (a + b);
        const double hm = h(m);
        return search(a, ha, m, hm, depth - 1) || search(m, hm, b, hb, depth - 1);
    };
    const double start = m_startDirection;
    constexpr int steps = 48;
    double previousTheta = start;
    double previous = h(start);
    for (int k = 1; k <= steps; ++k) {
        const double theta = start + 2.0 * kPi * k / steps;
        const double value = h(theta);
        if (std::abs(value) < 1e-13 && accept(theta, lastS))
            return true;
        if (search(previousTheta, previous, theta, value, 40))
            return true;
        previousTheta = theta;
        previous = value;
    }
    return false;
}

bool MasqueCapacity::multiStart(double as) {
    // Starts on a grid of directions and positions, best residual first; Newton takes each start's residual as the
    // grid found it.
    struct Start {
        Known known;
        double theta, s;
    };
    std::vector<Start> starts;
    const double first = m_startDirection;
    for (int k = 0; k < 12; ++k) {
        const double theta = wrapAngle(first + 2.0 * kPi * k / 12);
        for (double s : {0.02, 0.3, 0.7, 1.2, 1.6, 2.0, 2.4, 2.8}) {
            double f[2];
            double along = 0.0;
            residual(theta, s, as, f, along);
            if (along > 0.0)
                starts.push_back({{std::hypot(f[0], f[1]), {f[0], f[1]}, along}, theta, s});
        }
    }
    std::sort(starts.begin(), starts.end(), [](const Start &a, const Start &b) { return a.known.norm < b.known.norm; });
    for (std::size_t i = 0; i < starts.size() && i < 4; ++i) {
        m_theta = starts[i].theta;
        m_s = starts[i].s;
        if (newton(as, &starts[i].known))
            return true;
    }
    return false;
}

bool MasqueCapacity::newtonFromTheLine(double as) {
    // The design's first ratio lies too far below the others for a line through it: from the fourth solve on.
    if (m_starts == nullptr || m_solvedCount < 3 || m_solved[1].as == m_solved[0].as)
        return false;
    const Solved &a = m_solved[0];
    const Solved &b = m_solved[1];
    const double t = std::clamp((as - b.as) / (b.as - a.as), -16.0, 16.0);
    const double lastTheta = m_theta, lastS = m_s;
    m_theta = wrapAngle(b.theta + wrapAngle(b.theta - a.theta) * t);
    m_s = std::clamp(b.s + (b.s - a.s) * t, 0.0, MasqueModel::sMax);
    if (newton(as))
        return true;
    m_theta = lastTheta;
    m_s = lastS;
    return false;
}

bool MasqueCapacity::solve(double as, double &lambda, MasqueState &state) {
    const double actionNorm = length(m_action);
    lambda = 0.0;
    if (!(actionNorm > 0.0))
        return false;
    if (as <= 0.0 && m_action.n >= 0.0) {
        // Without steel, a tension or a moment without compression is not carried at all.
        state = m_model.evaluate(m_startDirection, 0.0);
        return true;
    }
    choosePole(as);
    const double alongPole = dot(m_unit, m_pole);
    if (std::abs(alongPole) > 1.0 - 1e-10) {
        // The action points at an end of the family (within 1.5e-5 rad, which moves lambda by less than 1e-5),
        // where every direction gives the same resultant.
        state = m_model.evaluate(m_haveStart ? m_theta : m_startDirection, alongPole > 0.0 ? 0.0 : MasqueModel::sMax);
        lambda = dot(scaled(state, as), m_action) / (actionNorm * actionNorm);
        return lambda > 0.0;
    }
    const bool first = !m_haveStart;
    if (first && !nearestStart(as)) {
        m_theta = m_startDirection;
        m_s = solveS(m_theta, as);
    }
    // Starts: on the line through the planes of the two solves before; the last plane (the grid's nearest for the
    // first solve); the latitude matched in its direction; the same in the elastic direction.
    const double theta0 = m_theta;
    auto fromDirection = [&](double theta) {
        m_theta = theta;
        m_s = solveS(theta, as);
        return newton(as);
    };
    // A start from a direction already matched for this ratio repeats the failed run step for step: skipped. Not at
    // theta = 0, where the model serves -0 with the frame of +0 or the other way round, depending on what it
    // evaluated before.
    auto same = [](double a, double b) { return a != 0.0 && std::memcmp(&a, &b, sizeof a) == 0; };
    const bool repeatsFirst = first && same(theta0, m_startDirection);
    if (!newtonFromTheLine(as) && !newton(as) && (repeatsFirst || !fromDirection(theta0)) &&
        (same(m_startDirection, theta0) || !fromDirection(m_startDirection))) {
        if (as <= 0.0) {
            // Without steel a failed Newton means a ray that touches the concrete's capacity only at the origin
            // (the eccentricity lies outside the section): not carried, without the long searches.
            state = m_model.evaluate(m_startDirection, 0.0);
            return true;
        }
        if (!multiStart(as) && !bracketed(as))
            return false;
    }
    m_haveStart = true;
    m_solved[0] = m_solved[1];
    m_solved[1] = {as, m_theta, m_s};
    ++m_solvedCount;
    state = m_model.evaluate(m_theta, m_s);
    lambda = dot(scaled(state, as), m_action) / (actionNorm * actionNorm);
    return lambda > 0.0 && std::isfinite(lambda);
}

MasqueDesign designMasque(MasqueModel &model, const MasqueForces &action, double rho0, double rhoMax,
                          const MasqueEnds *ends, const MasqueStarts *starts) {
    MasqueDesign design;
    MasqueCapacity capacity(model, action, ends, starts);
    const double area = model.section().area;
    auto asOf = [&](double rho) { return rho * area / 100.0; };
    auto evaluate = [&](double rho, double &lambda, MasqueState &state) {
        // Ratios below 1e-6 % are no steel: the capacity of so little steel is that of the concrete alone.
        ++design.iterations;
        return capacity.solve(rho < 1e-6 ? 0.0 : asOf(rho), lambda, state);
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
            MasqueState stateZero;
            if (!evaluate(0.0, lambdaLo, stateZero))
                return failed();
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
            // Secant in logarithms where both points allow it (lambda grows like a power of the area near zero),
            // else in the values.
            double secant = newRho + (target - newLambda) * (newRho - lastRho) / (newLambda - lastLambda);
            if (newRho > 0.0 && lastRho > 0.0 && newLambda > 0.0 && lastLambda > 0.0 && newRho != lastRho) {
                const double power = std::log(newLambda / lastLambda) / std::log(newRho / lastRho);
                if (power > 0.0)
                    secant = newRho * std::pow(target / newLambda, 1.0 / power);
            }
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
