// Eigenvalues of a general matrix: isolate what the diagonal shows, then for
// the coupled part balance, scale by a power of two, reduce to Hessenberg
// form (Eigen), iterate (hessenberg_qr.cpp) and scale back.
//
// Special cases:
//   n == 0              no eigenvalue
//   isolated            diagonal elements of rows or columns with exactly
//   eigenvalues         zero off-diagonal elements (eigenvalue_isolation.cpp)
//                       are eigenvalues, exactly; only the rest is iterated,
//                       in its original order, so a Hessenberg input (a
//                       companion matrix) gives a Hessenberg coupled part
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
//   Hessenberg input    the reduction finds nothing to annihilate and costs
//                       O(n^2)
//   order               the diagonal order of the block triangular form:
//                       isolated columns, the coupled part, isolated rows
#include "spectrum.hpp"

#include <Eigen/Eigenvalues>
#include <cmath>

#include "balancing.hpp"
#include "eigenvalue_isolation.hpp"
#include "hessenberg_qr.hpp"
#include "zulmthc142_x64.h"

namespace zulmthc {

namespace {

using Eigen::Index;

// The exponent e of 2^e with max |a| in [0.5, 1) * 2^e.
int magnitudeExponent(const Eigen::MatrixXd& a) {
    int e = 0;
    static_cast<void>(std::frexp(a.cwiseAbs().maxCoeff(), &e));
    return e;
}

void scaleBy(Eigen::MatrixXd& a, int exponent) {
    for (Index j = 0; j < a.cols(); ++j) {
        for (Index i = 0; i < a.rows(); ++i) {
            a(i, j) = std::ldexp(a(i, j), exponent);
        }
    }
}

// The eigenvalues of the coupled part `b` (consumed) into values(at ...).
int32_t coupledSpectrum(Eigen::MatrixXd& b, Index maxSweeps, Eigen::VectorXcd& values,
                        Index at) {
    const Index m = b.rows();
    if (b.isZero(0.0)) {
        values.segment(at, m).setZero();
        return CMATH_NMMATRIX_OK;
    }
    balance(b);
    const int e = magnitudeExponent(b);
    scaleBy(b, -e);
    Eigen::MatrixXd h = Eigen::HessenbergDecomposition<Eigen::MatrixXd>(b).matrixH();
    b.resize(0, 0);
    Eigen::VectorXd re;
    Eigen::VectorXd im;
    if (!hessenbergEigenvalues(h, maxSweeps < 0 ? qrSweepLimit(m) : maxSweeps, re, im)) {
        return CMATH_NMMATRIX_E_NO_CONVERGENCE;
    }
    for (Index k = 0; k < m; ++k) {
        const double x = std::ldexp(re(k), e);
        const double y = std::ldexp(im(k), e);
        if (!std::isfinite(x) || !std::isfinite(y)) {
            return CMATH_NMMATRIX_E_RANGE;
        }
        values(at + k) = std::complex<double>(x, y);
    }
    return CMATH_NMMATRIX_OK;
}

}  // namespace

int32_t spectrumOf(Eigen::MatrixXd& a, Eigen::VectorXcd* values, Index maxSweeps) {
    const Index n = a.rows();
    values->resize(n);
    const Isolation iso = isolateEigenvalues(a);
    Index at = 0;
    for (Index i : iso.first) {
        (*values)(at++) = a(i, i);
    }
    const Index coupledAt = at;
    at += static_cast<Index>(iso.coupled.size());
    for (Index i : iso.last) {
        (*values)(at++) = a(i, i);
    }
    if (iso.coupled.empty()) {
        return CMATH_NMMATRIX_OK;
    }
    Eigen::MatrixXd b = principalSubmatrix(a, iso.coupled);
    a.resize(0, 0);
    return coupledSpectrum(b, maxSweeps, *values, coupledAt);
}

}  // namespace zulmthc
