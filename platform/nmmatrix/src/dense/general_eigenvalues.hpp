// The eigenvalues of a general real square matrix.
#ifndef ZULMTHC_GENERAL_EIGENVALUES_HPP
#define ZULMTHC_GENERAL_EIGENVALUES_HPP

#include <cstdint>

#include "dense/eigen_workspace.hpp"

namespace zulmthc {

// The eigenvalues of the matrix in ws.matrix() (finite elements), which is
// consumed, into ws.re() and ws.im(). Returns CMATH_NMMATRIX_OK,
// CMATH_NMMATRIX_E_NO_CONVERGENCE or CMATH_NMMATRIX_E_RANGE; may throw
// std::bad_alloc, and only for a matrix that is not upper Hessenberg.
// `maxSweeps` < 0 stands for the usual limit (qrSweepLimit).
int32_t generalEigenvalues(const EigenWorkspace& ws, Index maxSweeps = -1);

// generalEigenvalues for a companion matrix (n >= 2: ones exactly below the
// diagonal, zeros elsewhere but in the last column) whose last column has a
// nonzero top element, which leaves no eigenvalue to isolate: the same
// results to the bit, without the searches for the Hessenberg form, for
// isolated eigenvalues and for the nonzeros, which cost a small matrix more
// than its balancing (balanceCompanion).
int32_t coupledCompanionEigenvalues(const EigenWorkspace& ws, Index maxSweeps = -1);

}  // namespace zulmthc

#endif
