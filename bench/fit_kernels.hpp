// Reference loops over the points of a fit, for the fit benchmarks:
//   readOnce       reads every point once and sums x and y: the memory
//                  bandwidth bound of any one-pass fit
//   readOncePrefetched  the same, with the points prefetched ahead as the
//                  library's fit does
//   sumsSingle     the cubic fit's eleven sums, one running sum each: the
//                  plain way to write the accumulation
//   sumsPartial    the same eleven sums, each split into two partial sums
//                  (even and odd points) computed two at a time in vector
//                  registers and added at the end: what a one-pass fit can
//                  reach with the baseline instruction set
//   sumsPartialAvx2  the same with four partial sums per quantity in AVX2
//                  registers (processors without AVX2: see haveAvx2)
#ifndef ZUL_BENCH_FIT_KERNELS_HPP
#define ZUL_BENCH_FIT_KERNELS_HPP

#include <array>
#include <cstddef>

#include "zulstvm142_x64.h"

namespace zulbench {

// n, Sx .. Sx6, Sy, Sxy, Sx2y, Sx3y.
using FitSums = std::array<double, 11>;

double readOnce(const cmath_vect* points, std::size_t count);
double readOncePrefetched(const cmath_vect* points, std::size_t count);
FitSums sumsSingle(const cmath_vect* points, std::size_t count);
FitSums sumsPartial(const cmath_vect* points, std::size_t count);
FitSums sumsPartialAvx2(const cmath_vect* points, std::size_t count);
bool haveAvx2();

}  // namespace zulbench

#endif
