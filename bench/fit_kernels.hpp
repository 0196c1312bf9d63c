// Reference loops over the points of a fit, for the fit benchmarks:
//   readOnce       reads every point once and sums x and y: the memory
//                  bandwidth bound of any one-pass fit
//   sumsSingle     the cubic fit's eleven sums, one running sum each: the
//                  plain way to write the accumulation
//   sumsPartial    the same eleven sums, each split into independent partial
//                  sums added at the end: what a one-pass fit can reach when
//                  the additions are not one long dependency chain
#ifndef ZUL_BENCH_FIT_KERNELS_HPP
#define ZUL_BENCH_FIT_KERNELS_HPP

#include <array>
#include <cstddef>

#include "zulstvm142_x64.h"

namespace zulbench {

// n, Sx .. Sx6, Sy, Sxy, Sx2y, Sx3y.
using FitSums = std::array<double, 11>;

double readOnce(const cmath_vect* points, std::size_t count);
FitSums sumsSingle(const cmath_vect* points, std::size_t count);
FitSums sumsPartial(const cmath_vect* points, std::size_t count);

}  // namespace zulbench

#endif
