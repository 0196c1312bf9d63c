// Sorting computed eigenvalues into the two output lists.
#ifndef ZULMTHC_EIGEN_SPLIT_HPP
#define ZULMTHC_EIGEN_SPLIT_HPP

#include <Eigen/Core>
#include <complex>
#include <vector>

namespace zulmthc {

// True when the eigenvalue `z` counts as real: |Im z| at most
// CMATH_NMMATRIX_REAL_TOLERANCE * |z| (the public header says why that
// value).
bool countsAsReal(std::complex<double> z);

// The two lists of an eigenvalue call: `first` and `second` as the options
// define them.
struct EigenLists {
    std::vector<double> first;
    std::vector<double> second;
};

// Option 0: the eigenvalues that count as real (their real parts) in
// `first`, the others as (real, imaginary) pairs in `second`, each in the
// order of `values`. Throws std::bad_alloc when memory runs out.
EigenLists splitRealAndComplex(const Eigen::VectorXcd& values);

// Option 1: all real parts in `first`, all imaginary parts in `second`.
EigenLists splitRealAndImaginaryParts(const Eigen::VectorXcd& values);

}  // namespace zulmthc

#endif
