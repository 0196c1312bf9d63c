// Sorting computed eigenvalues into the two output lists.
#ifndef ZULMTHC_EIGEN_SPLIT_HPP
#define ZULMTHC_EIGEN_SPLIT_HPP

#include "shared/square_matrix.hpp"

namespace zulmthc {

// True when the eigenvalue re + i im counts as real: |im| at most
// CMATH_NMMATRIX_REAL_TOLERANCE * |z| (the public header says why that
// value).
bool countsAsReal(double re, double im);

// Option 0, first step: sets im[k] to 0 for every eigenvalue that counts as
// real but has a nonzero imaginary part (the part that option 0 does not
// report), so that from then on "counts as real" is "im[k] == 0"; returns
// how many count as real.
Index settleRealOnes(const double* re, double* im, Index n);

// Option 0, after settleRealOnes: the real parts of the eigenvalues with
// im[k] == 0 into `real`, and the others as (real, imaginary) pairs into
// `pairs`, each in the order of the eigenvalues.
void copyReal(const double* re, const double* im, Index n, double* real);
void copyComplex(const double* re, const double* im, Index n, double* pairs);

}  // namespace zulmthc

#endif
