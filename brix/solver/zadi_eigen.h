#pragma once
// Eigen solver of the frame solver: the lowest eigenvalues and mode shapes of K·phi = omega²·M·phi with a skyline
// stiffness K and a lumped mass diagonal M, by subspace iteration with the generalized Jacobi method for the
// projected problem (Bathe and Wilson). Driven through numbered commands; its state is process-wide.
#include <functional>
#include <vector>

// Commands of zadi_eigenfrequenzen.
constexpr int ZADI_EIGEN_START = 0;    // a = requested count: set up
constexpr int ZADI_EIGEN_ELEMENT = 1;  // a = element index, values = global 12×12
constexpr int ZADI_EIGEN_AUFLAGER = 2; // a = node position, values = global 6×6 support block
constexpr int ZADI_EIGEN_MASSE = 3;    // a = node position, values = masses x, y, z
constexpr int ZADI_EIGEN_LOESEN = 10;  // solve and write DYNA
constexpr int ZADI_EIGEN_FORM = 11;    // a = node position, b = mode (0-based), values = out 6 components
constexpr int ZADI_EIGEN_ENDE = -1;    // free

// Results of command 10 besides 0 and the code node · 100 + DOF · 10 + 2 of a stiffness that is not positive
// definite.
constexpr int ZADI_EIGEN_NICHTS = 3; // nothing to compute (no excited DOF, nothing requested), or solver off
constexpr int ZADI_EIGEN_FEHLER = 4; // the iteration failed

// Runs one command. Every command but 0 returns 3 while the solver is off.
int zadi_eigenfrequenzen(int command, int a, int b, double *values);

// Whether the solver is set up.
bool zadi_eigen_aktiv();

// Generalized Jacobi on the projected problem A·q = lambda·B·q of order n (full symmetric n×n, row by row, only
// the upper triangle read and written): eigenvalues into eigv, mass-normalised eigenvectors into the columns of X
// (n×n, row by row). Returns 0, 1 when a diagonal is not positive at the start or after a sweep, 2 when a rotation
// cannot be formed.
int zadi_eigen_jacobi(std::vector<double> &A, std::vector<double> &B, int n, std::vector<double> &X,
                      std::vector<double> &eigv);

namespace zadi_eigen_testing {
// Called with the projected matrices (n×n, row by row) of every iteration before the Jacobi step.
extern std::function<void(std::vector<double> &ar, std::vector<double> &br, int n)> projektion;
} // namespace zadi_eigen_testing
