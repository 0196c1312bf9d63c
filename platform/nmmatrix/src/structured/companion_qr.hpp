// Eigenvalues of a companion matrix in O(n^2) time and O(n) memory: the
// Francis double-shift QR iteration on the matrix held as a product of
// rotations, unitary plus rank one.
#ifndef ZULMTHC_COMPANION_QR_HPP
#define ZULMTHC_COMPANION_QR_HPP

#include <cstddef>

#include "shared/square_matrix.hpp"
#include "structured/core_rotation.hpp"

namespace zulmthc {

// The memory of companionEigenvalues for degree n: 6 n rotations' worth of
// doubles (the three sequences of rotations).
std::size_t companionScratchDoubles(Index n);

// The eigenvalues of the n x n companion matrix (n >= 2) with ones on the
// subdiagonal and `lastColumn` (n elements, finite, lastColumn[0] != 0) as
// its last column, into re[0, n) and im[0, n). `scratch` holds
// companionScratchDoubles(n) doubles. Returns false when `maxSweeps`
// double-shift sweeps did not bring convergence, or when the iteration
// stopped making progress (re and im are then meaningless). On success the
// eigenvalues are polished (newton_polish.hpp) and, when `worst` is given,
// their largest backward error is left in *worst.
//
// Order: that of the diagonal of the final quasi-triangular form; a complex
// pair on two neighbouring places, the positive imaginary part first.
bool companionEigenvalues(const double* lastColumn, Index n, Index maxSweeps, double* re,
                          double* im, double* scratch, double* worst = nullptr);

}  // namespace zulmthc

#endif
