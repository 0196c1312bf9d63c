// Newton polishing of the eigenvalues of a companion matrix.
//
// Why: the structured iteration is normwise backward stable in the
// coefficients (errors of order eps ||p|| in each), while the dense path,
// after balancing, comes close to a backward error relative to each
// coefficient; for a root much smaller than the others that is the
// difference between eps times the other roots and eps times the root. One
// Newton step, with p and p' by Horner's rule, brings a simple root to
// within the rounding error of the evaluation, which is relative to each
// coefficient. Measured on the accuracy set of degree 3 to 20 through the
// finder's scaling (platform/nmmatrix/tests/companion_qr_test.cpp): the
// 90th percentile of err / (eps kappa) from 41 without the step to 0.35
// with it (dense path 6.1); the worst normwise backward error of N(0, 1)
// polynomials of degree 2000 from 2.1 n eps to 0.014 n eps.
//
// Special cases:
//   |z| <= 1            p in powers of z
//   |z| > 1             the reversed polynomial q(w) = w^n p(1 / w) in
//                       w = 1 / z, so that no power of z overflows:
//                       p / p' = z q / (n q - w q')
//   large steps         a step above 2^-20 |z| is dropped: it is no
//                       refinement but a move, which in a cluster of
//                       ill-conditioned roots (z^n - tiny) may be onto
//                       another root; so an eigenvalue moves by at most that
//                       much, and the set of them stays that of the
//                       iteration to within it
//   acceptance          the new value only when its backward error
//                       |p| / sum |c_i| |z|^i, computed in the same way, is
//                       smaller; a step that leaves the range (or divides by
//                       a zero derivative) is dropped, so a multiple root,
//                       where Newton converges slowly, and clusters, where
//                       it may jump, never get worse by the measure
//   complex pairs       a step that would take the first member onto or
//                       across the real axis is dropped, so the pair keeps
//                       its order (positive imaginary part first)
//   cost                three Horner sums per real root or pair, O(n) each:
//                       O(n^2) in all, a small part of the iteration's
#include "check/newton_polish.hpp"

#include <cmath>
#include <limits>

#include "check/companion_polynomial.hpp"

namespace zulmthc {

namespace {

constexpr double kLargestStep = 0x1p-20;

struct Polished {
    Value z;
    double backwardError = 0.0;
};

// z, or z - p(z) / p'(z) when that is better; `real` keeps it on the axis.
// With the backward error of the value returned.
Polished polished(const double* w, Index n, Value z, bool real) {
    const Evaluation here = evaluateCompanionPolynomial(w, n, z, true);
    if (!here.stepValid || here.backwardError == 0.0) {
        return Polished{z, here.backwardError};
    }
    // Steps above kLargestStep |z| are not refinements but moves to some
    // other point, which in a cluster of roots may be another root.
    if (!(magnitude(here.step) <= kLargestStep * magnitude(z))) {
        return Polished{z, here.backwardError};
    }
    Value next{z.re - here.step.re, real ? 0.0 : z.im - here.step.im};
    if (!std::isfinite(next.re) || !std::isfinite(next.im) || (!real && !(next.im > 0.0))) {
        return Polished{z, here.backwardError};
    }
    const Evaluation there = evaluateCompanionPolynomial(w, n, next, false);
    return there.backwardError < here.backwardError ? Polished{next, there.backwardError}
                                                    : Polished{z, here.backwardError};
}

// The larger of `worst` and e; a NaN error (never expected from finite
// eigenvalues) counts as the worst, so that it is not taken for a good
// result.
double worse(double worst, double e) {
    return e <= worst ? worst : (std::isnan(e) ? std::numeric_limits<double>::infinity() : e);
}

}  // namespace

double polishEigenvalues(const double* lastColumn, Index n, double* re, double* im) {
    double worst = 0.0;
    for (Index k = 0; k < n; ++k) {
        if (im[k] == 0.0) {
            const Polished p = polished(lastColumn, n, Value{re[k], 0.0}, true);
            re[k] = p.z.re;
            worst = worse(worst, p.backwardError);
            continue;
        }
        const Polished p = polished(lastColumn, n, Value{re[k], im[k]}, false);
        re[k] = p.z.re;
        im[k] = p.z.im;
        worst = worse(worst, p.backwardError);
        if (k + 1 < n) {
            // The conjugate's backward error is the same to the bit: Horner's
            // rule and Smith's division commute with conjugation.
            re[k + 1] = p.z.re;
            im[k + 1] = -p.z.im;
            ++k;
        }
    }
    return worst;
}

double worstBackwardError(const double* lastColumn, Index n, const double* re, const double* im) {
    double worst = 0.0;
    for (Index k = 0; k < n; ++k) {
        worst = worse(worst, evaluateCompanionPolynomial(lastColumn, n, Value{re[k], im[k]}, false)
                                 .backwardError);
        // The exact conjugate of a value has its backward error to the bit
        // (Horner's rule and Smith's division commute with conjugation).
        if (im[k] != 0.0 && k + 1 < n && re[k + 1] == re[k] && im[k + 1] == -im[k]) {
            ++k;
        }
    }
    return worst;
}

}  // namespace zulmthc
