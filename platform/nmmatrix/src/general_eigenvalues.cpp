// Eigenvalues of a general matrix: isolate what the diagonal shows, then for
// the coupled part balance, scale by a power of two, reduce to Hessenberg
// form unless it is in that form already (hessenberg_form.cpp), iterate
// (hessenberg_qr.cpp) and scale back. Everything happens in the workspace.
//
// Special cases:
//   n == 0              no eigenvalue
//   isolated            diagonal elements of rows or columns with exactly
//   eigenvalues         zero off-diagonal elements (eigenvalue_isolation.cpp)
//                       are eigenvalues, exactly; only the rest is iterated,
//                       in its original order, so a Hessenberg input (a
//                       companion matrix) gives a Hessenberg coupled part;
//                       it is moved to the front of the working copy only
//                       when something was isolated
//   zero coupled part   every eigenvalue of it 0, no iteration
//   range               the coupled part is scaled by 2^-e so that its
//                       largest magnitude lies in [0.5, 1): exact, and it
//                       keeps the Householder norms of the reduction and the
//                       sweeps far from overflow and underflow, whatever the
//                       magnitude of the input; the eigenvalues are scaled
//                       back by 2^e exactly
//   overflow            an eigenvalue beyond the range of double once scaled
//                       back (possible: |lambda| can reach n times the largest
//                       element): CMATH_NMMATRIX_E_RANGE
//   no convergence      CMATH_NMMATRIX_E_NO_CONVERGENCE
//   Hessenberg input    no reduction (it would change nothing)
//   zeros               the isolation, the balancing, the scaling and the
//                       search for the largest element visit only the
//                       positions that can hold nonzeros, found once
//                       (nonzero_positions.cpp); again after the coupled
//                       part has been moved
//   powers of two       multiplications by 2^k when 2^k is a normal double,
//                       ldexp otherwise: the same correctly rounded result
//   order               the diagonal order of the block triangular form:
//                       isolated columns, the coupled part, isolated rows
#include "general_eigenvalues.hpp"

#include <cmath>

#include "balancing.hpp"
#include "eigenvalue_isolation.hpp"
#include "hessenberg_form.hpp"
#include "hessenberg_qr.hpp"
#include "min_max.hpp"
#include "nonzero_positions.hpp"
#include "zulmthc142_x64.h"

namespace zulmthc {

namespace {

double largestMagnitude(SquareMatrix a, const NonzeroPositions& at) {
    double m = 0.0;
    at.inMatrix([&](Index i, Index j) { m = larger(m, std::fabs(a(i, j))); });
    return m;
}

// x[0, count) times 2^k, each exactly as std::ldexp gives it.
void scaleRange(double* x, Index count, int k) {
    if (k < -1022 || k > 1023) {
        for (Index i = 0; i < count; ++i) {
            x[i] = std::ldexp(x[i], k);
        }
        return;
    }
    const double factor = std::ldexp(1.0, k);
    for (Index i = 0; i < count; ++i) {
        x[i] *= factor;
    }
}

// The nonzeros of `a` times 2^k, as scaleRange.
void scaleBy(SquareMatrix a, const NonzeroPositions& at, int k) {
    const bool exact = k >= -1022 && k <= 1023;
    const double factor = exact ? std::ldexp(1.0, k) : 1.0;
    at.inMatrix([&](Index i, Index j) {
        a(i, j) = exact ? a(i, j) * factor : std::ldexp(a(i, j), k);
    });
}

// The eigenvalues of the coupled part `b` (consumed), whose nonzeros are
// `at`, into re, im.
int32_t coupledSpectrum(SquareMatrix b, bool hessenberg, const NonzeroPositions& at,
                        Index maxSweeps, double* re, double* im, const EigenWorkspace& ws) {
    const Index m = b.n;
    if (largestMagnitude(b, at) == 0.0) {
        for (Index k = 0; k < m; ++k) {
            re[k] = 0.0;
            im[k] = 0.0;
        }
        return CMATH_NMMATRIX_OK;
    }
    balance(b, at, ws.factors(), ws.scratch() + nonzeroPositionsScratch(ws.size()));
    // The exponent e of 2^e with max |b| in [0.5, 1) * 2^e.
    int e = 0;
    static_cast<void>(std::frexp(largestMagnitude(b, at), &e));
    scaleBy(b, at, -e);
    if (!hessenberg) {
        reduceToHessenberg(b);
    }
    if (!hessenbergEigenvalues(b, maxSweeps < 0 ? qrSweepLimit(m) : maxSweeps, re, im)) {
        return CMATH_NMMATRIX_E_NO_CONVERGENCE;
    }
    scaleRange(re, m, e);
    scaleRange(im, m, e);
    for (Index k = 0; k < m; ++k) {
        if (!std::isfinite(re[k]) || !std::isfinite(im[k])) {
            return CMATH_NMMATRIX_E_RANGE;
        }
    }
    return CMATH_NMMATRIX_OK;
}

}  // namespace

int32_t coupledHessenbergEigenvalues(const EigenWorkspace& ws, Index maxSweeps) {
    const SquareMatrix a = ws.matrix();
    if (a.n == 0) {
        return CMATH_NMMATRIX_OK;
    }
    const NonzeroPositions at(a, true, ws.scratch());
    return coupledSpectrum(a, true, at, maxSweeps, ws.re(), ws.im(), ws);
}

int32_t generalEigenvalues(const EigenWorkspace& ws, Index maxSweeps) {
    const SquareMatrix a = ws.matrix();
    const Index n = a.n;
    const Index* order = ws.order();
    double* re = ws.re();
    double* im = ws.im();
    Index* positions = ws.scratch();
    Index* rest = positions + nonzeroPositionsScratch(n);
    const bool hessenberg = isUpperHessenberg(a);
    const NonzeroPositions at(a, hessenberg, positions);
    const Isolation iso = isolateEigenvalues(a, at, ws.order(), rest);
    const auto isolated = [&](Index k) {
        re[k] = a(order[k], order[k]);
        im[k] = 0.0;
    };
    for (Index k = 0; k < iso.first; ++k) {
        isolated(k);
    }
    for (Index k = iso.first + iso.coupled; k < n; ++k) {
        isolated(k);
    }
    if (iso.coupled == 0) {
        return CMATH_NMMATRIX_OK;
    }
    if (iso.coupled == n) {
        return coupledSpectrum(a, hessenberg, at, maxSweeps, re, im, ws);
    }
    // A principal submatrix of a Hessenberg matrix, in the original order,
    // is Hessenberg; one of another matrix may be.
    const SquareMatrix b = compactPrincipal(a, order + iso.first, iso.coupled);
    const bool coupledHessenberg = hessenberg || isUpperHessenberg(b);
    const NonzeroPositions coupledAt(b, coupledHessenberg, positions);
    return coupledSpectrum(b, coupledHessenberg, coupledAt, maxSweeps, re + iso.first,
                           im + iso.first, ws);
}

}  // namespace zulmthc
