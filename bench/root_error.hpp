// Accuracy of a root finder on a stream of polynomials with known roots.
#ifndef ZUL_BENCH_ROOT_ERROR_HPP
#define ZUL_BENCH_ROOT_ERROR_HPP

#include <complex>
#include <vector>

#include "input_streams.hpp"

namespace zulbench {

// For every real root the polynomial was built from, the distance to the
// nearest computed root, relative to max(1, |root|); returns the largest.
// A finder that reports only real roots is compared on the same real roots.
double worstRealRootError(const Polynomial& polynomial,
                          const std::vector<std::complex<double>>& computed);

}  // namespace zulbench

#endif
