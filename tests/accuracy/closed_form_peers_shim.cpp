// The research codes' adapters for tests/accuracy/closed_form_peers_driver.cpp,
// in a translation unit of their own: their sources are C++17 (one of them
// does not compile as C++20), and the driver is C++20. Each adapter is built
// only when the sweep compiles its code in (ZUL_PEER_ALG1010,
// ZUL_PEER_ALG954); see the driver.
//
// Each takes the coefficients highest power first (degree n = 3 or 4), writes
// the real roots into r and returns how many, or -1 where it has no form for
// the degree.
#ifdef ZUL_PEER_ALG1010
#include <complex>

#include "quartic.hpp"

int peerAlg1010RealRoots(int n, const double* c, double* r) {
    if (n != 4) {
        return -1;
    }
    quartic<double> q;
    pvector<double, 5> coefficients;
    coefficients << c[4] / c[0], c[3] / c[0], c[2] / c[0], c[1] / c[0], 1.0;
    q.set_coeff(coefficients);
    pvector<std::complex<double>, 4> z;
    q.find_roots(z);
    int k = 0;
    for (int i = 0; i < 4; ++i) {
        if (z[i].imag() == 0.0) {
            r[k++] = z[i].real();
        }
    }
    return k;
}
#endif

#ifdef ZUL_PEER_ALG954
#include "PolynomialRoots.hh"

int peerAlg954RealRoots(int n, const double* c, double* r) {
    if (n == 4) {
        const PolynomialRoots::Quartic q(c[0], c[1], c[2], c[3], c[4]);
        return q.getRealRoots(r);
    }
    const PolynomialRoots::Cubic q(c[0], c[1], c[2], c[3]);
    return q.getRealRoots(r);
}
#endif
