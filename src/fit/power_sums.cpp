// sumPowers: the power sums of the fits, in four lanes per sum
// (fit/power_sums.hpp).
//
// Special cases:
//   count <= 0          no point read; every sum +0.0, n included
//   count % 4 != 0      the last points go one by one into lanes 0, 1, 2, as
//                       their indices say, after the whole blocks
//   count < 4           no block: only the scalar lanes; with three points or
//                       fewer each lane holds at most one term, so every sum is
//                       the plain running sum
//   NaN / inf / huge x  flow into the sums as they are; the solve refuses
//                       non-finite sums
//
// The whole blocks go through 32-byte vectors where the processor and the
// system have them, and through pairs of 16-byte vectors elsewhere; both make
// the same additions in the same lanes, so the choice never shows in a
// result. The question is put to the C library at each call (x86-64 with
// glibc: the features its loader found when the process started), so the
// library runs nothing of its own when it is loaded and keeps no state.
// Other systems take the pairs: on Windows the compilers do not keep 32-byte
// values that spill to the stack aligned, and without glibc there is no such
// record to ask.
#include "fit/power_sums.hpp"

#include <cstddef>
#include <cstdint>

#include "fit/power_sum_lanes.hpp"

#if defined(__x86_64__) && defined(__linux__) && defined(__GLIBC__) && \
    __has_include(<sys/platform/x86.h>)
// glibc's header spells its results with C's _Bool, which standard C++ lacks:
// the C++ name stands in for the length of the include.
#if !defined(_Bool)
#define _Bool bool
#include <sys/platform/x86.h>
#undef _Bool
#else
#include <sys/platform/x86.h>
#endif
#define ZULMTHV_WIDE_LANES 1
#else
#define ZULMTHV_WIDE_LANES 0
#endif

namespace zulmthv::fit {

namespace {

// The points from `first` (a multiple of 4) to count - 1, one by one, each
// into the lane its index gives, with the same operations as the packs.
template <int Degree>
void sumTail(const cmath_vect* points, std::size_t first, std::size_t count,
             lanes::LaneSums<Degree>& sums) noexcept {
    for (std::size_t i = first; i < count; ++i) {
        const std::size_t lane = i % lanes::kLanes;
        const double x = points[i].x;
        const double y = points[i].y;
        sums.ofXY[0][lane] += y;
        double power = x;
        for (int k = 1; k <= 2 * Degree; ++k) {
            if (k > 1) {
                power = power * x;
            }
            sums.ofX[k][lane] += power;
            if (k <= Degree) {
                sums.ofXY[k][lane] += power * y;
            }
        }
    }
}

inline double fold(const double* lane) noexcept { return (lane[0] + lane[1]) + (lane[2] + lane[3]); }

template <int Degree>
PowerSums<Degree> foldLanes(const lanes::LaneSums<Degree>& sums, std::size_t count) noexcept {
    PowerSums<Degree> out;
    out.ofX[0] = static_cast<double>(count);
    for (int k = 1; k <= 2 * Degree; ++k) {
        out.ofX[k] = fold(sums.ofX[k]);
    }
    for (int k = 0; k <= Degree; ++k) {
        out.ofXY[k] = fold(sums.ofXY[k]);
    }
    return out;
}

template <int Degree>
void sumBlocksInPairs(const cmath_vect* points, std::size_t blocks,
                      lanes::LaneSums<Degree>& sums) noexcept {
    lanes::sumBlocks<Degree, lanes::PairPack>(points, blocks, sums);
}

#if ZULMTHV_WIDE_LANES
template <int Degree>
__attribute__((target("avx2"))) void sumBlocksInWideLanes(const cmath_vect* points,
                                                           std::size_t blocks,
                                                           lanes::LaneSums<Degree>& sums) noexcept {
    lanes::sumBlocks<Degree, lanes::WidePack>(points, blocks, sums);
}
#endif

// Blocks by `sumBlocks`, then the tail, then the lanes folded.
template <int Degree, typename Summer>
PowerSums<Degree> sumWith(Summer sumBlocks, const cmath_vect* points,
                          std::int32_t count) noexcept {
    if (count <= 0) {
        return PowerSums<Degree>{};
    }
    const std::size_t n = static_cast<std::size_t>(count);
    const std::size_t blocks = n / lanes::kLanes;
    lanes::LaneSums<Degree> sums;
    sumBlocks(points, blocks, sums);
    sumTail(points, blocks * lanes::kLanes, n, sums);
    return foldLanes(sums, n);
}

}  // namespace

bool haveWideLanes() noexcept {
#if ZULMTHV_WIDE_LANES
    return CPU_FEATURE_ACTIVE(AVX2);
#else
    return false;
#endif
}

template <int Degree>
PowerSums<Degree> sumPowersInPairs(const cmath_vect* points, std::int32_t count) noexcept {
    return sumWith<Degree>(sumBlocksInPairs<Degree>, points, count);
}

template <int Degree>
PowerSums<Degree> sumPowersInWideLanes(const cmath_vect* points, std::int32_t count) noexcept {
#if ZULMTHV_WIDE_LANES
    return sumWith<Degree>(sumBlocksInWideLanes<Degree>, points, count);
#else
    return sumPowersInPairs<Degree>(points, count);
#endif
}

template <int Degree>
PowerSums<Degree> sumPowers(const cmath_vect* points, std::int32_t count) noexcept {
    if (haveWideLanes()) {
        return sumPowersInWideLanes<Degree>(points, count);
    }
    return sumPowersInPairs<Degree>(points, count);
}

template PowerSums<2> sumPowers<2>(const cmath_vect*, std::int32_t) noexcept;
template PowerSums<3> sumPowers<3>(const cmath_vect*, std::int32_t) noexcept;
template PowerSums<2> sumPowersInWideLanes<2>(const cmath_vect*, std::int32_t) noexcept;
template PowerSums<3> sumPowersInWideLanes<3>(const cmath_vect*, std::int32_t) noexcept;
template PowerSums<2> sumPowersInPairs<2>(const cmath_vect*, std::int32_t) noexcept;
template PowerSums<3> sumPowersInPairs<3>(const cmath_vect*, std::int32_t) noexcept;

}  // namespace zulmthv::fit
