// Calls the C++ port of Flocke's cubic and quartic solvers
// (ZUL_PEERS_DIR/quarticRootsFlocke/src/PolynomialRoots.hh).
#include "PolynomialRoots.hh"

#include "peer_quartics.hpp"

int zulbench::peers::flockeQuartic(const double* c, double* real) {
    const PolynomialRoots::Quartic solver(c[0], c[1], c[2], c[3], c[4]);
    return static_cast<int>(solver.getRealRoots(real));
}

int zulbench::peers::flockeCubic(const double* c, double* real) {
    const PolynomialRoots::Cubic solver(c[0], c[1], c[2], c[3]);
    return static_cast<int>(solver.getRealRoots(real));
}
