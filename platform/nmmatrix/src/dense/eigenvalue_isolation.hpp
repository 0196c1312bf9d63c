// Eigenvalues that a square matrix shows on its diagonal: those of rows and
// columns whose off-diagonal elements are exactly zero.
#ifndef ZULMTHC_EIGENVALUE_ISOLATION_HPP
#define ZULMTHC_EIGENVALUE_ISOLATION_HPP

#include "dense/nonzero_positions.hpp"
#include "shared/square_matrix.hpp"

namespace zulmthc {

// A symmetric permutation of the matrix into block upper triangular form
//   [ T1  X  Y  ]
//   [ 0   B  Z  ]
//   [ 0   0  T2 ]
// with T1 and T2 upper triangular, given as an order of the indices:
// order[0, first) are T1, order[first, first + coupled) are B (ascending,
// the matrix's own order), the rest are T2. The eigenvalues are the diagonal
// elements at T1 and T2, exactly, and those of the principal submatrix at B.
struct Isolation {
    Index first = 0;
    Index coupled = 0;
};

// Finds the isolation of `a`, whose nonzeros are `at`, into order[0, n):
// first every row whose off-diagonal elements within the coupled columns are
// zero is moved to T2, as long as there is one; then every such column to
// T1. `scratch` holds 2 n indices.
Isolation isolateEigenvalues(SquareMatrix a, const NonzeroPositions& at, Index* order,
                             Index* scratch);

// Moves the principal submatrix of `a` at the m ascending `indices` to the
// front of its storage, in place, and returns it (leading dimension m).
SquareMatrix compactPrincipal(SquareMatrix a, const Index* indices, Index m);

}  // namespace zulmthc

#endif
