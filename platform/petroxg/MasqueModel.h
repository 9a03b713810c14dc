#pragma once
// Ultimate strain planes of a section and the stress resultants they produce.
//
// A plane is given by the direction theta of its compression normal n = (cos theta, sin theta) in (y, z) and by a
// position s in [0, 3] along the ultimate planes of that direction (strains in ‰, tension positive):
//   s in [0, 1]  the most tensioned bar at eps_su, the most compressed fibre from where the resultant first
//                leaves that of uniform tension to -eps_cu2                                          (pivot A)
//   s in [1, 2]  the most compressed fibre at -eps_cu2, the compression depth from its value at pivot A to h (B)
//   s in [2, 3]  the fibre at (1 - eps_c2/eps_cu2) h at -eps_c2, the far fibre from 0 to -eps_c2            (C)
// (EN 1992-1-1, 6.1 (5), taken perpendicular to the neutral axis.)
#include "platform/petroxg/MasqueSection.h"

#include <vector>

namespace pxg {

struct MasqueMaterial {
    double fcd = 0.0;   // MN/m²
    double epsC2 = 2.0; // ‰, magnitudes
    double epsCu2 = 3.5;
    double n = 2.0;   // exponent of the parabola
    double fyd = 0.0; // MN/m²
    double epsYdCompression = 0.0;
    double epsYdTension = 0.0;
    double epsSu = 25.0;
};

// kN and kNm.
struct MasqueForces {
    double n = 0.0;
    double my = 0.0;
    double mz = 0.0;
};

// A strain plane in the frame of its direction: eps(eta) = epsTop + kappa * (etaTop - eta), eta = n . (y, z).
struct MasquePlane {
    double theta = 0.0;
    double epsTop = 0.0; // strain of the most compressed concrete fibre
    double kappa = 0.0;  // ‰ per cm, >= 0
    double etaTop = 0.0;
    double etaBottom = 0.0;
    double etaBarMax = 0.0;
    double etaBarMin = 0.0;
    double strainAt(double eta) const { return epsTop + kappa * (etaTop - eta); }
};

// The resultants of one plane: concrete, and steel for a total bar area of 1 cm².
struct MasqueState {
    MasquePlane plane;
    MasqueForces concrete;
    MasqueForces unitSteel;
    MasqueForces total(double as) const {
        return {concrete.n + as * unitSteel.n, concrete.my + as * unitSteel.my, concrete.mz + as * unitSteel.mz};
    }
};

class MasqueModel {
public:
    MasqueModel(const MasqueSection &section, const MasqueMaterial &material);

    const MasqueSection &section() const { return m_section; }
    const MasqueMaterial &material() const { return m_material; }

    // The ultimate plane (theta, s) and its resultants, valid until the next call. The plane asked last is answered
    // again without computing it.
    const MasqueState &evaluate(double theta, double s);
    // cos theta and sin theta: those of the direction evaluated last when theta is that direction to the bit.
    void cosSin(double theta, double &c, double &s) const;

    static constexpr double sMax = 3.0;

private:
    void setDirection(double theta);
    void planeAt(double s, MasquePlane &plane) const;
    MasqueForces concreteForces(const MasquePlane &plane) const;
    MasqueForces steelForces(const MasquePlane &plane) const;
    // Integrals over t in [0, 1] of t^k * sigma_c(eps1 + t * (eps2 - eps1)), k = 0, 1, 2, within one branch.
    void stressMoments(double eps1, double eps2, double t[3]) const;
    // Their parabola parts for an exponent other than 2, u1 and u2 the parabola's variable at eps1 and eps2.
    void parabolaMoments(double u1, double u2, double j[3]) const;
    double steelStress(double eps) const;

    MasqueSection m_section;
    MasqueMaterial m_material;
    bool m_parabolaSquare;
    double m_barShare = 0.0; // each bar's share of the steel area
    // Constants of the ultimate planes with the most tensioned bar at eps_su.
    double m_spanA = 0.0;     // eps_su + eps_cu2
    double m_tConcrete = 0.0; // eps_su / (eps_su + eps_cu2)
    double m_barRoom = 0.0;   // eps_su - eps_yd
    double m_plateau[3] = {}; // the stress integrals on the plateau at -fcd
    // Frame of the current direction; eta and xi repeat the first corner at the end, so that edge i runs from
    // corner i to corner i + 1.
    double m_theta;
    double m_cos = 1.0;
    double m_sin = 0.0;
    std::vector<double> m_eta, m_xi, m_barEta;
    double m_etaTop = 0.0, m_etaBottom = 0.0, m_etaBarMax = 0.0, m_etaBarMin = 0.0;
    // The plane evaluated last, by the bits of its theta and s.
    bool m_haveLast = false;
    double m_lastTheta = 0.0, m_lastS = 0.0;
    MasqueState m_last;
};

} // namespace pxg
