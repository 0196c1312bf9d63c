// Helpers of the kernel tests: the kernels work on column-major views and
// plain arrays; the tests hold their matrices as Eigen matrices.
#ifndef ZULMTHC_TESTS_KERNEL_FIXTURES_HPP
#define ZULMTHC_TESTS_KERNEL_FIXTURES_HPP

#include <Eigen/Core>
#include <cstdint>
#include <vector>

#include "dense/eigen_workspace.hpp"
#include "dense/general_eigenvalues.hpp"
#include "dense/hessenberg_qr.hpp"
#include "shared/square_matrix.hpp"

namespace zulmthc_test {

inline zulmthc::SquareMatrix viewOf(Eigen::MatrixXd& a) {
    return zulmthc::SquareMatrix{a.data(), a.rows(), a.outerStride()};
}

struct Eigenvalues {
    int32_t status = 0;  // of generalEigenvalues; for the QR alone 0 or 1 (converged)
    std::vector<double> re;
    std::vector<double> im;
};

// The QR iteration on the upper Hessenberg matrix `h`.
inline Eigenvalues qrEigenvalues(Eigen::MatrixXd h, zulmthc::Index maxSweeps,
                                 zulmthc::Index deferFrom = zulmthc::kDeferFrom) {
    Eigenvalues e;
    e.re.resize(static_cast<size_t>(h.rows()));
    e.im.resize(static_cast<size_t>(h.rows()));
    e.status = zulmthc::hessenbergEigenvalues(viewOf(h), maxSweeps, e.re.data(), e.im.data(),
                                              deferFrom);
    return e;
}

// The whole eigenvalue computation on a copy of `a`.
inline Eigenvalues generalEigenvalues(const Eigen::MatrixXd& a, zulmthc::Index maxSweeps = -1) {
    const zulmthc::EigenWorkspace ws(a.rows());
    EXPECT_TRUE(ws.valid());
    Eigen::Map<Eigen::MatrixXd>(ws.matrix().data, a.rows(), a.rows()) = a;
    Eigenvalues e;
    e.status = zulmthc::generalEigenvalues(ws, maxSweeps);
    e.re.assign(ws.re(), ws.re() + a.rows());
    e.im.assign(ws.im(), ws.im() + a.rows());
    return e;
}

}  // namespace zulmthc_test

#endif
