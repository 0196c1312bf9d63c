// Generation of a small Householder reflector, as LAPACK's dlarfg.
//
// Special cases:
//   x == 0          tau = 0: nothing to annihilate, and alpha is kept as is
//                   (no sign flip)
//   tiny beta       when |beta| is below 2^-969 the vector is scaled up by
//                   2^969 (at most 20 times) before beta is formed, so that
//                   1 / (alpha - beta) cannot overflow; beta is scaled back
//                   at the end
//   sign of beta    opposite to alpha, so alpha - beta never cancels
#include "reflector.hpp"

#include <cmath>

#include "scaled_norm.hpp"

namespace zulmthc {

namespace {

// 2^-969: the smallest normal double over the unit roundoff.
const double kSafeMin = std::ldexp(1.0, -969);
const double kSafeMinInverse = std::ldexp(1.0, 969);
constexpr int kMaxRescales = 20;

double tailNorm(int order, const double* x) {
    return order == 2 ? std::fabs(x[0]) : scaledNorm(x[0], x[1]);
}

}  // namespace

double makeReflector(int order, double& alpha, double* x) {
    double xnorm = tailNorm(order, x);
    if (xnorm == 0.0) {
        return 0.0;
    }
    double beta = -std::copysign(scaledNorm(alpha, xnorm), alpha);
    int rescales = 0;
    if (std::fabs(beta) < kSafeMin) {
        do {
            ++rescales;
            for (int k = 0; k < order - 1; ++k) {
                x[k] *= kSafeMinInverse;
            }
            beta *= kSafeMinInverse;
            alpha *= kSafeMinInverse;
        } while (std::fabs(beta) < kSafeMin && rescales < kMaxRescales);
        xnorm = tailNorm(order, x);
        beta = -std::copysign(scaledNorm(alpha, xnorm), alpha);
    }
    const double tau = (beta - alpha) / beta;
    const double scale = 1.0 / (alpha - beta);
    for (int k = 0; k < order - 1; ++k) {
        x[k] *= scale;
    }
    for (int k = 0; k < rescales; ++k) {
        beta *= kSafeMin;
    }
    alpha = beta;
    return tau;
}

}  // namespace zulmthc
