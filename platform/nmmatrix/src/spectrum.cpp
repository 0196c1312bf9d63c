// Eigenvalues of a general matrix: balance, scale by a power of two, reduce
// to Hessenberg form (Eigen), iterate (hessenberg_qr.cpp), scale back.
//
// Special cases:
//   n == 0              no eigenvalue
//   zero matrix         every eigenvalue 0, no iteration
//   range               the balanced matrix is scaled by 2^-e so that its
//                       largest magnitude lies in [0.5, 1): exact, and it
//                       keeps the Householder norms of the reduction and the
//                       sweeps far from overflow and underflow, whatever the
//                       magnitude of the input; the eigenvalues are scaled
//                       back by 2^e exactly
//   overflow            an eigenvalue beyond the range of double once scaled
//                       back (possible: |lambda| can reach n times the largest
//                       element): CMATH_NMMATRIX_E_RANGE
//   no convergence      CMATH_NMMATRIX_E_NO_CONVERGENCE
//   Hessenberg input    (a companion matrix) the reduction finds nothing to
//                       annihilate and costs O(n^2)
#include "spectrum.hpp"

#include <Eigen/Eigenvalues>
#include <cmath>

#include "balancing.hpp"
#include "hessenberg_qr.hpp"
#include "zulmthc142_x64.h"

namespace zulmthc {

namespace {

// The exponent e of 2^e with max |a| in [0.5, 1) * 2^e.
int magnitudeExponent(const Eigen::MatrixXd& a) {
    int e = 0;
    static_cast<void>(std::frexp(a.cwiseAbs().maxCoeff(), &e));
    return e;
}

void scaleBy(Eigen::MatrixXd& a, int exponent) {
    for (Eigen::Index j = 0; j < a.cols(); ++j) {
        for (Eigen::Index i = 0; i < a.rows(); ++i) {
            a(i, j) = std::ldexp(a(i, j), exponent);
        }
    }
}

}  // namespace

int32_t spectrumOf(Eigen::MatrixXd& a, Eigen::VectorXcd* values, Eigen::Index maxSweeps) {
    const Eigen::Index n = a.rows();
    values->resize(n);
    if (n == 0) {
        return CMATH_NMMATRIX_OK;
    }
    if (a.isZero(0.0)) {
        values->setZero();
        return CMATH_NMMATRIX_OK;
    }
    balance(a);
    const int e = magnitudeExponent(a);
    scaleBy(a, -e);
    Eigen::MatrixXd h = Eigen::HessenbergDecomposition<Eigen::MatrixXd>(a).matrixH();
    a.resize(0, 0);
    Eigen::VectorXd re;
    Eigen::VectorXd im;
    if (!hessenbergEigenvalues(h, maxSweeps < 0 ? qrSweepLimit(n) : maxSweeps, re, im)) {
        return CMATH_NMMATRIX_E_NO_CONVERGENCE;
    }
    for (Eigen::Index k = 0; k < n; ++k) {
        const double x = std::ldexp(re(k), e);
        const double y = std::ldexp(im(k), e);
        if (!std::isfinite(x) || !std::isfinite(y)) {
            return CMATH_NMMATRIX_E_RANGE;
        }
        (*values)(k) = std::complex<double>(x, y);
    }
    return CMATH_NMMATRIX_OK;
}

}  // namespace zulmthc
