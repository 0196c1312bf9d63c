// The characteristic polynomial of a companion matrix, evaluated at a
// complex point: its value's backward error and the Newton step p / p'.
// One evaluation serves the Newton polish (newton_polish.cpp), the check of
// every result and the simultaneous refinement (simultaneous_refinement.cpp).
#ifndef ZULMTHC_COMPANION_POLYNOMIAL_HPP
#define ZULMTHC_COMPANION_POLYNOMIAL_HPP

#include <cmath>
#include <limits>

#include "shared/square_matrix.hpp"

namespace zulmthc {

struct Value {
    double re = 0.0;
    double im = 0.0;
};

inline Value times(Value a, Value b) {
    return Value{a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

// a / b by Smith's method (no overflow of |b|^2).
inline Value over(Value a, Value b) {
    if (std::fabs(b.re) >= std::fabs(b.im)) {
        const double r = b.im / b.re;
        const double d = b.re + b.im * r;
        return Value{(a.re + a.im * r) / d, (a.im - a.re * r) / d};
    }
    const double r = b.re / b.im;
    const double d = b.re * r + b.im;
    return Value{(a.re * r + a.im) / d, (a.im * r - a.re) / d};
}

// |a|; hypot only where both parts are nonzero (hypot(x, 0) is |x| exactly,
// so the shortcut changes no bit and spares real values the call).
inline double magnitude(Value a) {
    if (a.im == 0.0) {
        return std::fabs(a.re);
    }
    return a.re == 0.0 ? std::fabs(a.im) : std::hypot(a.re, a.im);
}

struct Evaluation {
    double backwardError = std::numeric_limits<double>::infinity();
    Value step;  // p / p'
    bool stepValid = false;
};

// p(z) = z^n - sum_k w[k] z^k (n >= 1) at z: |p| / sum |c_i| |z|^i by
// Horner's rule, and with `withStep` the Newton step p / p'. For |z| > 1
// through the reversed polynomial q(v) = v^n p(1 / v), v = 1 / z, so that no
// power of z overflows: p / p' = z q / (n q - v q').
Evaluation evaluateCompanionPolynomial(const double* w, Index n, Value z, bool withStep);

}  // namespace zulmthc

#endif
