// Elementary reflectors of order 2 and 3 for the bulge chase of the QR
// iteration.
#ifndef ZULMTHC_REFLECTOR_HPP
#define ZULMTHC_REFLECTOR_HPP

#include <cmath>

namespace zulmthc {

// makeReflector for the vectors whose norm cannot be taken from the plain
// sum of squares (reflector.cpp).
double makeReflectorScaled(int order, double& alpha, double* x);

// Finds the reflector H = I - tau * v * v^T, v = (1, x[0], ..., x[order-2]),
// with H * (alpha, x) = (beta, 0, ...). On return `alpha` holds beta, `x`
// holds the tail of v, and the result is tau (0 when x is already zero, H
// then being the identity). `order` is 2 or 3.
//
// Inline, because it lies on the critical path of the bulge chase: the
// usual case takes |(alpha, x)| straight from the sum of the squares when
// that lies in [2^-968, 2^968], where no square can have overflowed and one
// that underflowed is too small beside the sum to matter; every other case
// goes to makeReflectorScaled.
inline double makeReflector(int order, double& alpha, double* x) {
    const double x1 = order == 3 ? x[1] : 0.0;
    if (x[0] == 0.0 && x1 == 0.0) {
        return 0.0;
    }
    const double squares = alpha * alpha + x[0] * x[0] + x1 * x1;
    if (!(squares >= 0x1p-968 && squares <= 0x1p968)) {
        return makeReflectorScaled(order, alpha, x);
    }
    const double beta = -std::copysign(std::sqrt(squares), alpha);
    const double tau = (beta - alpha) / beta;
    const double scale = 1.0 / (alpha - beta);
    x[0] *= scale;
    if (order == 3) {
        x[1] *= scale;
    }
    alpha = beta;
    return tau;
}

}  // namespace zulmthc

#endif
