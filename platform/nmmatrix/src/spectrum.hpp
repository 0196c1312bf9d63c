// The eigenvalues of a general real square matrix.
#ifndef ZULMTHC_SPECTRUM_HPP
#define ZULMTHC_SPECTRUM_HPP

#include <Eigen/Core>
#include <cstdint>

namespace zulmthc {

// The eigenvalues of the square matrix `a` (finite elements), which is
// consumed. Returns CMATH_NMMATRIX_OK, CMATH_NMMATRIX_E_NO_CONVERGENCE or
// CMATH_NMMATRIX_E_RANGE; may throw std::bad_alloc. `maxSweeps` < 0 stands
// for the usual limit (qrSweepLimit).
int32_t spectrumOf(Eigen::MatrixXd& a, Eigen::VectorXcd* values, Eigen::Index maxSweeps = -1);

}  // namespace zulmthc

#endif
