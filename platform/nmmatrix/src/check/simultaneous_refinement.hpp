// Simultaneous (Aberth-Ehrlich) refinement of the eigenvalues of a companion
// matrix on its characteristic polynomial: the repair of a result whose
// backward error the check finds too large.
#ifndef ZULMTHC_SIMULTANEOUS_REFINEMENT_HPP
#define ZULMTHC_SIMULTANEOUS_REFINEMENT_HPP

#include "shared/square_matrix.hpp"

namespace zulmthc {

// Sweeps of refineSimultaneously at most: from the eigenvalues of a
// method, and from the circles of startOnCircles.
inline constexpr Index kRefinementSweeps = 40;
inline constexpr Index kSweepsFromCircles = 100;

// p(z) = z^n - sum_k lastColumn[k] z^k (n >= 1). Refines the n eigenvalues
// (re[k], im[k]) in place, each a real value or a conjugate pair on two
// neighbouring places with the positive imaginary part first, and keeps that
// shape (how many are real may change). `scratch` holds 3 n doubles. At most `maxSweeps` sweeps. Returns the largest backward error
// |p(z)| / sum |c_i| |z|^i of the values left (worstBackwardError).
double refineSimultaneously(const double* lastColumn, Index n, double* re, double* im,
                            double* scratch, Index maxSweeps);

// Starting points for refineSimultaneously that need no eigenvalue method:
// the exact zero roots at 0, the others on the circles of the Newton polygon
// of the coefficients. `scratch` holds n + 1 doubles.
void startOnCircles(const double* lastColumn, Index n, double* re, double* im, double* scratch);

}  // namespace zulmthc

#endif
