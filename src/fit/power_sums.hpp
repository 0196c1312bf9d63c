// The power sums of one pass over the points, shared by the second- and
// third-order fits.
//
// For a fit of degree D: n, the sums of x^1 .. x^(2D), and the sums of
// x^0 * y .. x^D * y. Each power is formed by repeated multiplication (x,
// x*x, (x*x)*x, ...), never by a power function, and each product with y is
// that power times y.
//
// How the additions of each sum are associated is fixed here, the same on
// every processor and with every compiler, so that a fit gives the same bits
// wherever it runs:
//   - four lanes per sum: lane j is a running sum, in index order and starting
//     at +0.0, of the terms of the points i with i % 4 == j;
//   - the sum is (lane 0 + lane 1) + (lane 2 + lane 3).
// The lanes are independent chains of additions, so four points are summed
// at once instead of waiting on one long chain; the code paths that compute
// them (vector registers of 32 or of 16 bytes, and a scalar tail for the last
// count % 4 points) only differ in how many of those additions one instruction
// makes. n is the count itself: a sum of ones is exact far beyond 2^31.
#ifndef ZULMTHV_FIT_POWER_SUMS_HPP
#define ZULMTHV_FIT_POWER_SUMS_HPP

#include <cstddef>
#include <cstdint>

#include "frame/siblings.hpp"

namespace zulmthv::fit {

template <int Degree>
struct PowerSums {
    static_assert(Degree >= 1);
    // ofX[k]: sum of x^k, ofX[0] being the count n; ofXY[k]: sum of x^k * y.
    double ofX[static_cast<std::size_t>(2 * Degree + 1)] = {};
    double ofXY[static_cast<std::size_t>(Degree + 1)] = {};
};

// The sums over points[0 .. count - 1]; with count 0 or less no point is read
// and every sum is +0.0. Uses the widest lanes the processor has.
template <int Degree>
PowerSums<Degree> sumPowers(const cmath_vect* points, std::int32_t count) noexcept;

// The same sums by one code path each, for comparing the paths. The wide one
// needs the processor's 32-byte vector instructions: call it only when
// haveWideLanes() is true.
bool haveWideLanes() noexcept;
template <int Degree>
PowerSums<Degree> sumPowersInWideLanes(const cmath_vect* points, std::int32_t count) noexcept;
template <int Degree>
PowerSums<Degree> sumPowersInPairs(const cmath_vect* points, std::int32_t count) noexcept;

extern template PowerSums<2> sumPowers<2>(const cmath_vect*, std::int32_t) noexcept;
extern template PowerSums<3> sumPowers<3>(const cmath_vect*, std::int32_t) noexcept;
extern template PowerSums<2> sumPowersInWideLanes<2>(const cmath_vect*, std::int32_t) noexcept;
extern template PowerSums<3> sumPowersInWideLanes<3>(const cmath_vect*, std::int32_t) noexcept;
extern template PowerSums<2> sumPowersInPairs<2>(const cmath_vect*, std::int32_t) noexcept;
extern template PowerSums<3> sumPowersInPairs<3>(const cmath_vect*, std::int32_t) noexcept;

}  // namespace zulmthv::fit

#endif
