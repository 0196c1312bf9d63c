// The eigenvalues of a general real square matrix.
#ifndef ZULMTHC_GENERAL_EIGENVALUES_HPP
#define ZULMTHC_GENERAL_EIGENVALUES_HPP

#include <cstdint>

#include "eigen_workspace.hpp"

namespace zulmthc {

// The eigenvalues of the matrix in ws.matrix() (finite elements), which is
// consumed, into ws.re() and ws.im(). Returns CMATH_NMMATRIX_OK,
// CMATH_NMMATRIX_E_NO_CONVERGENCE or CMATH_NMMATRIX_E_RANGE; may throw
// std::bad_alloc, and only for a matrix that is not upper Hessenberg.
// `maxSweeps` < 0 stands for the usual limit (qrSweepLimit).
int32_t generalEigenvalues(const EigenWorkspace& ws, Index maxSweeps = -1);

// generalEigenvalues for a matrix that the caller knows to be upper
// Hessenberg with no eigenvalue to isolate (every row and every column has a
// nonzero off-diagonal element, as in the companion matrix of a polynomial
// without a zero root): the same results to the bit, without the search for
// the Hessenberg form and for isolated eigenvalues, which cost a small
// matrix as much as its balancing.
int32_t coupledHessenbergEigenvalues(const EigenWorkspace& ws, Index maxSweeps = -1);

}  // namespace zulmthc

#endif
