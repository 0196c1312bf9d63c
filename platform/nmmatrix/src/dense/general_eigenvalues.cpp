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
//   companion matrix    without a zero root (coupledCompanionEigenvalues):
//                       nothing to isolate, already Hessenberg, its nonzeros
//                       where the form puts them; the same steps on them
//   powers of two       multiplications by 2^k when 2^k is a normal double,
//                       ldexp otherwise: the same correctly rounded result
//   order               the diagonal order of the block triangular form:
//                       isolated columns, the coupled part, isolated rows
#include "dense/general_eigenvalues.hpp"

#include <cmath>

#include "dense/balancing.hpp"
#include "dense/eigenvalue_isolation.hpp"
#include "dense/hessenberg_form.hpp"
#include "dense/hessenberg_qr.hpp"
#include "dense/nonzero_positions.hpp"
#include "shared/min_max.hpp"
#include "zulmthc142_x64.h"

namespace zulmthc {

namespace {

// The elements of a companion matrix that can be nonzero, for largestMagnitude
// and scaleBy: its subdiagonal and its last column. The other elements are
// zeros, which change neither a maximum of magnitudes nor a scaling.
struct CompanionElements {
    SquareMatrix a;

    template <typename F>
    void inMatrix(F&& f) const {
        for (Index j = 0; j + 1 < a.n; ++j) {
            f(j + 1, j);
        }
        for (Index i = 0; i < a.n; ++i) {
            f(i, a.n - 1);
        }
    }
};

// Over the positions `at` gives (NonzeroPositions or CompanionElements).
template <typename Positions>
double largestMagnitude(SquareMatrix a, const Positions& at) {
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
template <typename Positions>
void scaleBy(SquareMatrix a, const Positions& at, int k) {
    const bool exact = k >= -1022 && k <= 1023;
    const double factor = exact ? std::ldexp(1.0, k) : 1.0;
    at.inMatrix([&](Index i, Index j) {
        a(i, j) = exact ? a(i, j) * factor : std::ldexp(a(i, j), k);
    });
}

// The eigenvalues of `b` (consumed), balanced and scaled by 2^-e, into re,
// im, scaled back by 2^e.
int32_t scaledSpectrum(SquareMatrix b, bool hessenberg, int e, Index maxSweeps, double* re,
                       double* im) {
    const Index m = b.n;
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

// The eigenvalues of the coupled part `b` (consumed), whose nonzeros are
// `at`, into re, im.
int32_t coupledSpectrum(SquareMatrix b, bool hessenberg, const NonzeroPositions& at,
                        Index maxSweeps, double* re, double* im, const EigenWorkspace& ws) {
    if (largestMagnitude(b, at) == 0.0) {
        for (Index k = 0; k < b.n; ++k) {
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
    return scaledSpectrum(b, hessenberg, e, maxSweeps, re, im);
}

}  // namespace

int32_t coupledCompanionEigenvalues(const EigenWorkspace& ws, Index maxSweeps) {
    // As coupledSpectrum; the ones keep the largest magnitude above 0.
    const SquareMatrix a = ws.matrix();
    const CompanionElements at{a};
    balanceCompanion(a, ws.factors(), ws.scratch());
    int e = 0;
    static_cast<void>(std::frexp(largestMagnitude(a, at), &e));
    scaleBy(a, at, -e);
    return scaledSpectrum(a, true, e, maxSweeps, ws.re(), ws.im());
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
