#pragma once
// Capacity of a reinforced section along the ray of an action, and the least reinforcement that carries it.
#include "platform/petroxg/MasqueModel.h"

#include <memory>

namespace pxg {

// A vector of resultants in the scaled space of MasqueCapacity.
struct MasqueVec3 {
    double n, my, mz;
};

// The two ends of the family, uniform eps_su and uniform -eps_c2: the same planes for every direction.
struct MasqueEnds {
    MasqueState tension;
    MasqueState compression;
};

// Evaluates both ends on the model, the tension end first, as every search begins.
MasqueEnds evaluateEnds(MasqueModel &model);

// Planes on a fixed grid of directions and positions with their resultants, the same for every action on a section.
// The first solve for an action starts from the plane whose resultant points nearest to the action.
struct MasqueStarts {
    static constexpr int directions = 48;
    static constexpr int positions = 33;
    static constexpr int size = directions * positions;
    double theta[size];
    double s[size];
    // In single precision: they only choose a start, four at a time.
    float concreteN[size], concreteMy[size], concreteMz[size];
    float steelN[size], steelMy[size], steelMz[size]; // for 1 cm² of bars
};
// Evaluated on a copy of the model, so that the model a design works on is left as it was.
std::unique_ptr<MasqueStarts> evaluateStarts(MasqueModel model);

// Finds the ultimate plane whose resultant lies on the ray through the action: R = lambda * (N, My, Mz), lambda > 0.
// Newton on (theta, s) from the last plane found (in Cartesian coordinates around the two ends of the family, where
// theta loses its meaning); when it fails, Newton from a grid of starts, and last a bracketed search in spherical
// coordinates about the end of the family nearer to the action (s for the latitude at fixed theta, theta for the
// longitude).
class MasqueCapacity {
public:
    // With `ends`, the model is as evaluateEnds left it and those are its ends; without, they are evaluated here.
    // With `starts`, the first solve starts from the grid plane nearest to the action, each solve from the fourth on
    // from the line through the planes of the two before, and Newton updates its Jacobian after a full step; without,
    // the solves start from the elastic direction and from the last plane and evaluate every Jacobian (the reference
    // the faster search is checked against).
    MasqueCapacity(MasqueModel &model, const MasqueForces &action, const MasqueEnds *ends = nullptr,
                   const MasqueStarts *starts = nullptr);

    // lambda for the total bar area `as` (cm²) and its plane; false when no plane was found.
    bool solve(double as, double &lambda, MasqueState &state);

private:
    using Vec3 = MasqueVec3;
    // The residual of a plane already evaluated.
    struct Known {
        double norm;
        double f[2];
        double along;
    };
    Vec3 scaled(const MasqueState &state, double as) const;
    // Components of the resultant's direction across the action, and along it.
    void residual(double theta, double s, double as, double f[2], double &along);
    // Newton from (m_theta, m_s); `start` is its residual when known.
    bool newton(double as, const Known *start = nullptr);
    // Broyden's update of the Jacobian in `chart` for the step from chart point (x, y), residual f, to the plane
    // (theta, s), residual fn; false when the step is empty.
    bool broyden(int chart, double power, double x, double y, double theta, double s, const double f[2],
                 const double fn[2], double &j11, double &j12, double &j21, double &j22) const;
    // Newton from the plane on the straight line, in the bar area, through the planes of the two solves before;
    // false, with the last plane kept, without starts, without such a line or when Newton fails from it.
    bool newtonFromTheLine(double as);
    bool multiStart(double as);
    bool bracketed(double as);
    double solveS(double theta, double as);
    // Sets (m_theta, m_s) to the grid plane whose resultant for the bar area `as` points nearest to the action;
    // false without a grid or when no grid plane lies on the action's side.
    bool nearestStart(double as);
    void choosePole(double as);
    double latitude(const Vec3 &r) const;
    double longitude(const Vec3 &r) const;
    double startDirection() const;

    MasqueModel &m_model;
    Vec3 m_action;  // scaled
    Vec3 m_unit;    // unit vector along the action
    Vec3 m_across1; // two unit vectors across it
    Vec3 m_across2;
    Vec3 m_pole; // axis of the spherical coordinates of the bracketed search
    Vec3 m_meridian1;
    Vec3 m_meridian2;
    MasqueState m_tensionEnd;      // uniform eps_su
    MasqueState m_compressionEnd;  // uniform -eps_c2
    double m_forceScale;           // kN
    double m_momentScale;          // kNm
    double m_startDirection = 0.0; // startDirection(), the same for every solve of the action
    double m_theta = 0.0;
    double m_s = 1.5;
    bool m_haveStart = false;
    const MasqueStarts *m_starts = nullptr;
    // The planes found by the last two solves that ran Newton, the last one second.
    struct Solved {
        double as, theta, s;
    };
    Solved m_solved[2] = {};
    int m_solvedCount = 0;
};

struct MasqueDesign {
    int status = 0;     // 0 designed, 3 not carried at the largest ratio, 4 no plane found, 6 concrete alone
    int iterations = 0; // capacity evaluations
    double as = 0.0;    // cm²
    double lambda = 0.0;
    bool hasPlane = false;
    MasqueState state;
};

// The least bar area with lambda >= 1 (to 0.1 %), ratio in [0, rhoMax] percent of the area, searched from rho0.
// `ends` and `starts` as for MasqueCapacity.
MasqueDesign designMasque(MasqueModel &model, const MasqueForces &action, double rho0, double rhoMax,
                          const MasqueEnds *ends = nullptr, const MasqueStarts *starts = nullptr);

} // namespace pxg
