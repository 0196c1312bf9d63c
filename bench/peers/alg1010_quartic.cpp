// Calls the published Algorithm 1010 quartic solver from its header
// (ZUL_PEERS_DIR/quarticpp/quartic.hpp), which needs C++17 rules: this file
// alone is compiled with them.
#include "quartic.hpp"

#include "peer_quartics.hpp"

int zulbench::peers::alg1010Quartic(const double* c, double* re, double* im) {
    // The solver keeps its coefficients in the object: one per thread.
    static thread_local quartic<double, std::complex<double>, false> solver;
    pvector<double, 5> coefficients;
    coefficients << c[4], c[3], c[2], c[1], c[0];  // constant term first
    solver.set_coeff(coefficients);
    pvector<std::complex<double>, 4> roots;
    solver.find_roots(roots);
    for (int i = 0; i < 4; ++i) {
        re[i] = roots[i].real();
        im[i] = roots[i].imag();
    }
    return 4;
}
