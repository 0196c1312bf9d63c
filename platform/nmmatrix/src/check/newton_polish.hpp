// One Newton step on the polynomial of a companion matrix for each of the
// eigenvalues that the structured iteration found, kept only when it lowers
// the root's backward error.
#ifndef ZULMTHC_NEWTON_POLISH_HPP
#define ZULMTHC_NEWTON_POLISH_HPP

#include "shared/square_matrix.hpp"

namespace zulmthc {

// p(z) = z^n - sum_k lastColumn[k] z^k, the characteristic polynomial of
// the companion matrix with that last column (n >= 1). Replaces each
// eigenvalue (re[k], im[k]) by z - p(z) / p'(z) when that has a smaller
// |p| / sum |c_i| |z|^i; a complex pair (positive imaginary part first, as
// the iteration gives it) is polished through its first member and stays
// an exact conjugate pair; a real eigenvalue stays real. Returns the largest
// backward error of the values left, worstBackwardError of them.
double polishEigenvalues(const double* lastColumn, Index n, double* re, double* im);

// The largest backward error |p(z)| / sum |c_i| |z|^i over the n eigenvalues
// (re[k], im[k]), evaluated as polishEigenvalues does.
double worstBackwardError(const double* lastColumn, Index n, const double* re, const double* im);

}  // namespace zulmthc

#endif
