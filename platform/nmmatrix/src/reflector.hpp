// Elementary reflectors of order 2 and 3 for the bulge chase of the QR
// iteration.
#ifndef ZULMTHC_REFLECTOR_HPP
#define ZULMTHC_REFLECTOR_HPP

namespace zulmthc {

// Finds the reflector H = I - tau * v * v^T, v = (1, x[0], ..., x[order-2]),
// with H * (alpha, x) = (beta, 0, ...). On return `alpha` holds beta, `x`
// holds the tail of v, and the result is tau (0 when x is already zero, H
// then being the identity). `order` is 2 or 3.
double makeReflector(int order, double& alpha, double* x);

}  // namespace zulmthc

#endif
