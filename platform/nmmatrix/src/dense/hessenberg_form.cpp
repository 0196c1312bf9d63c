// Upper Hessenberg form by Householder reflections (Eigen's
// HessenbergDecomposition), skipped when the matrix has it already.
//
// Special cases:
//   already Hessenberg  every column's part below the subdiagonal is exactly
//                       zero (0.0 or -0.0): each reflection would be the
//                       identity, and the reduction would return the matrix
//                       unchanged, bit for bit, so the caller skips it; a
//                       companion matrix is such a matrix
//   n <= 2              every square matrix of that size is Hessenberg
//   memory              the reduction works on copies that Eigen allocates:
//                       std::bad_alloc
#include "dense/hessenberg_form.hpp"

#include <Eigen/Core>
#include <Eigen/Eigenvalues>

namespace zulmthc {

bool isUpperHessenberg(SquareMatrix a) {
    for (Index j = 0; j + 2 < a.n; ++j) {
        const double* col = a.column(j);
        for (Index i = j + 2; i < a.n; ++i) {
            if (col[i] != 0.0) {
                return false;
            }
        }
    }
    return true;
}

void reduceToHessenberg(SquareMatrix a) {
    using Map = Eigen::Map<Eigen::MatrixXd, 0, Eigen::OuterStride<>>;
    Map view(a.data, a.n, a.n, Eigen::OuterStride<>(a.ld));
    const Eigen::HessenbergDecomposition<Eigen::MatrixXd> reduction(view);
    view = reduction.matrixH();
}

}  // namespace zulmthc
