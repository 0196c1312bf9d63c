// Moving elements between a cmath_nmmatrix (reached through its row table)
// and the dense matrices the kernels work on.
#ifndef ZULMTHC_DENSE_VIEW_HPP
#define ZULMTHC_DENSE_VIEW_HPP

#include <Eigen/Core>

#include "shared/square_matrix.hpp"
#include "zulmthc142_x64.h"

namespace zulmthc {

// True when every element is neither NaN nor an infinity.
bool allFinite(const cmath_nmmatrix& m);

// A dense copy of `m`. Throws std::bad_alloc when memory runs out.
Eigen::MatrixXd toDense(const cmath_nmmatrix& m);

// Copies the square matrix `m` into `out` (of the same size).
void copyInto(const cmath_nmmatrix& m, SquareMatrix out);

// Builds a new matrix in `*out` (former contents ignored) holding `values`.
// Errors: CMATH_NMMATRIX_E_INVALID_SIZE, CMATH_NMMATRIX_E_NOMEM.
int32_t fromDense(cmath_nmmatrix* out, const Eigen::MatrixXd& values);

}  // namespace zulmthc

#endif
