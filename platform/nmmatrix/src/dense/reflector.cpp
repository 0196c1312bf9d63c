// Generation of a small Householder reflector, as LAPACK's dlarfg, for the
// vectors that the inline makeReflector (reflector.hpp) leaves to this file:
// those whose sum of squares lies outside [2^-968, 2^968].
//
// Special cases:
//   x == 0          tau = 0: nothing to annihilate, and alpha is kept as is
//                   (no sign flip)
//   norm            |(alpha, x)| from the sum of the squares when that lies
//                   in [2^-968, 2^968] (as in makeReflector, and so also
//                   after a rescaling below), the scaled norm
//                   (scaled_norm.hpp) otherwise
//   tiny beta       when |beta| is below 2^-969 the vector is scaled up by
//                   2^969 (at most 20 times) before beta is formed, so that
//                   1 / (alpha - beta) cannot overflow; beta is scaled back
//                   at the end
//   sign of beta    opposite to alpha, so alpha - beta never cancels
#include "dense/reflector.hpp"

#include <cmath>

#include "shared/scaled_norm.hpp"

namespace zulmthc {

namespace {

// 2^-969: the smallest normal double over the unit roundoff.
constexpr double kSafeMin = 0x1p-969;
constexpr double kSafeMinInverse = 0x1p969;
constexpr double kSumOfSquaresMin = 0x1p-968;
constexpr double kSumOfSquaresMax = 0x1p968;
constexpr int kMaxRescales = 20;

// The Euclidean norm of (alpha, x0, x1).
double normOf(double alpha, double x0, double x1) {
    const double squares = alpha * alpha + x0 * x0 + x1 * x1;
    if (squares >= kSumOfSquaresMin && squares <= kSumOfSquaresMax) {
        return std::sqrt(squares);
    }
    return scaledNorm(alpha, x0, x1);
}

}  // namespace

double makeReflectorScaled(int order, double& alpha, double* x) {
    const int tail = order - 1;
    if (x[0] == 0.0 && (tail == 1 || x[1] == 0.0)) {
        return 0.0;
    }
    double beta = -std::copysign(normOf(alpha, x[0], tail == 1 ? 0.0 : x[1]), alpha);
    int rescales = 0;
    if (std::fabs(beta) < kSafeMin) {
        do {
            ++rescales;
            for (int k = 0; k < tail; ++k) {
                x[k] *= kSafeMinInverse;
            }
            beta *= kSafeMinInverse;
            alpha *= kSafeMinInverse;
        } while (std::fabs(beta) < kSafeMin && rescales < kMaxRescales);
        beta = -std::copysign(normOf(alpha, x[0], tail == 1 ? 0.0 : x[1]), alpha);
    }
    const double tau = (beta - alpha) / beta;
    const double scale = 1.0 / (alpha - beta);
    for (int k = 0; k < tail; ++k) {
        x[k] *= scale;
    }
    for (int k = 0; k < rescales; ++k) {
        beta *= kSafeMin;
    }
    alpha = beta;
    return tau;
}

}  // namespace zulmthc
