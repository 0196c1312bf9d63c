// Eigenvalues that a square matrix shows on its diagonal: those of rows and
// columns whose off-diagonal elements are exactly zero.
#ifndef ZULMTHC_EIGENVALUE_ISOLATION_HPP
#define ZULMTHC_EIGENVALUE_ISOLATION_HPP

#include <Eigen/Core>
#include <vector>

namespace zulmthc {

// A symmetric permutation of the matrix into block upper triangular form
//   [ T1  X  Y  ]
//   [ 0   B  Z  ]
//   [ 0   0  T2 ]
// with T1 and T2 upper triangular, given as the indices of each part: the
// eigenvalues are the diagonal elements at `first` and `last`, exactly, and
// those of the principal submatrix at `coupled`.
struct Isolation {
    std::vector<Eigen::Index> first;    // T1, in order
    std::vector<Eigen::Index> coupled;  // B, in the matrix's own order
    std::vector<Eigen::Index> last;     // T2, in order
};

// Finds the isolation of the square matrix `a`: first every row whose
// off-diagonal elements within the coupled columns are zero is moved to T2,
// as long as there is one; then every such column to T1. Throws
// std::bad_alloc when memory runs out.
Isolation isolateEigenvalues(const Eigen::MatrixXd& a);

// The principal submatrix of `a` at `indices`.
Eigen::MatrixXd principalSubmatrix(const Eigen::MatrixXd& a,
                                   const std::vector<Eigen::Index>& indices);

}  // namespace zulmthc

#endif
