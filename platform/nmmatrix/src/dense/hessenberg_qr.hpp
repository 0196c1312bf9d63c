// Eigenvalues of an upper Hessenberg matrix by the Francis double-shift QR
// iteration, without the Schur vectors.
#ifndef ZULMTHC_HESSENBERG_QR_HPP
#define ZULMTHC_HESSENBERG_QR_HPP

#include "shared/square_matrix.hpp"

namespace zulmthc {

// The number of QR sweeps allowed for an n x n matrix in all: 30 * max(10, n).
// A sweep deflates between one and two eigenvalues on average, so this
// leaves a wide margin while bounding the time of any call.
Index qrSweepLimit(Index n);

// The window size from which hessenbergEigenvalues regroups its work.
inline constexpr Index kDeferFrom = 128;

// Computes the eigenvalues of the upper Hessenberg matrix `h` (elements below
// the subdiagonal are ignored), destroying `h`. Eigenvalue k is
// (re[k], im[k]), k < n; they come in the order of the diagonal of the final
// quasi-triangular form, a complex pair on two neighbouring places with the
// positive imaginary part first. Returns false when the iteration has not
// converged after `maxSweeps` sweeps; `re` and `im` are then meaningless.
// In windows of `deferFrom` rows or more, part of the work of a sweep is
// regrouped for large matrices, with the same results to the bit.
bool hessenbergEigenvalues(SquareMatrix h, Index maxSweeps, double* re, double* im,
                           Index deferFrom = kDeferFrom);

}  // namespace zulmthc

#endif
