// Elementary reflectors of order 2 and 3 for the bulge chase of the QR
// iteration.
#ifndef ZULMTHC_REFLECTOR_HPP
#define ZULMTHC_REFLECTOR_HPP

#include <cmath>

namespace zulmthc {

// makeReflector for the vectors whose norm cannot be taken from the plain
// sum of squares (reflector.cpp).
double makeReflectorScaled(int order, double& alpha, double* x);

// What makeReflector leaves: tau, beta, the tail of v.
struct ReflectorParts {
    double tau, beta, x0, x1;
};

// makeReflectorScaled on copies of its inputs, returned by value: the
// callers' alpha and x are not seen to escape, so the usual case below keeps
// them in registers rather than in memory on the bulge chase's critical path.
[[gnu::noinline, gnu::cold]] inline ReflectorParts makeReflectorOutOfLine(int order, double alpha,
                                                                         double x0, double x1) {
    double tail[2] = {x0, x1};
    const double tau = makeReflectorScaled(order, alpha, tail);
    return ReflectorParts{tau, alpha, tail[0], tail[1]};
}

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
    if (!(squares >= 0x1p-968 && squares <= 0x1p968)) [[unlikely]] {
        const ReflectorParts p = makeReflectorOutOfLine(order, alpha, x[0], x1);
        alpha = p.beta;
        x[0] = p.x0;
        if (order == 3) {
            x[1] = p.x1;
        }
        return p.tau;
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
