// The four-lane accumulation of the power sums (fit/power_sums.hpp), over
// whole blocks of four points.
//
// A pack holds one quantity for the four points of a block, one lane each;
// adding a pack adds each lane on its own, exactly as four scalar additions
// would (no fused operations: the build never contracts). Two packs:
//   WidePack   one 32-byte vector; loading interleaves the lanes as points
//              (0, 2, 1, 3) of the block, the order the in-lane unpacking of
//              two 32-byte loads gives
//   PairPack   two 16-byte vectors, points (0, 1) and (2, 3): the baseline
//              of x86-64 and of most other 64-bit processors
// Either way, lane j of a quantity ends up holding the running sum of the
// points i with i % 4 == j, so both give the same bits.
//
// The accumulators are plain locals of one function, so that they stay in
// registers; the points are prefetched 2 KiB ahead, which keeps the memory
// busy while the arithmetic of earlier blocks is still in flight.
//
// Every function here is always inlined, at every optimisation level: a
// 32-byte vector crossing a call between code built for different
// instruction sets is passed differently on each side, so no such call may
// exist.
#ifndef ZULMTHV_FIT_POWER_SUM_LANES_HPP
#define ZULMTHV_FIT_POWER_SUM_LANES_HPP

#include <cstddef>
#include <cstring>

#include "frame/siblings.hpp"

#define ZULMTHV_LANES_INLINE __attribute__((always_inline)) inline

namespace zulmthv::fit::lanes {

inline constexpr std::size_t kLanes = 4;

// How many points ahead of the block being summed the points are prefetched
// (128 points, 2 KiB).
inline constexpr std::size_t kPrefetchAheadPoints = 128;

// The lanes of every sum, lane j that of the points i with i % 4 == j.
// ofX[0] is unused: n is the count.
template <int Degree>
struct LaneSums {
    double ofX[static_cast<std::size_t>(2 * Degree + 1)][kLanes] = {};
    double ofXY[static_cast<std::size_t>(Degree + 1)][kLanes] = {};
};

typedef double Double2 __attribute__((vector_size(16)));
typedef double Double4 __attribute__((vector_size(32)));

struct WidePack {
    Double4 v;
};

struct PairPack {
    Double2 low;   // points 0 and 1 of the block
    Double2 high;  // points 2 and 3
};

ZULMTHV_LANES_INLINE WidePack operator+(const WidePack& a, const WidePack& b) noexcept { return {a.v + b.v}; }
ZULMTHV_LANES_INLINE WidePack operator*(const WidePack& a, const WidePack& b) noexcept { return {a.v * b.v}; }
ZULMTHV_LANES_INLINE PairPack operator+(const PairPack& a, const PairPack& b) noexcept {
    return {a.low + b.low, a.high + b.high};
}
ZULMTHV_LANES_INLINE PairPack operator*(const PairPack& a, const PairPack& b) noexcept {
    return {a.low * b.low, a.high * b.high};
}

// x and y of the four points at p. The points are read as raw bytes, so no
// alignment beyond that of a double is assumed.
ZULMTHV_LANES_INLINE void load(const cmath_vect* p, WidePack& x, WidePack& y) noexcept {
    Double4 first;   // x0 y0 x1 y1
    Double4 second;  // x2 y2 x3 y3
    std::memcpy(&first, p, sizeof first);
    std::memcpy(&second, p + 2, sizeof second);
    x.v = __builtin_shufflevector(first, second, 0, 4, 2, 6);  // x0 x2 x1 x3
    y.v = __builtin_shufflevector(first, second, 1, 5, 3, 7);
}

ZULMTHV_LANES_INLINE void load(const cmath_vect* p, PairPack& x, PairPack& y) noexcept {
    Double2 point[kLanes];
    for (std::size_t j = 0; j < kLanes; ++j) {
        std::memcpy(&point[j], p + j, sizeof point[j]);
    }
    x.low = __builtin_shufflevector(point[0], point[1], 0, 2);
    y.low = __builtin_shufflevector(point[0], point[1], 1, 3);
    x.high = __builtin_shufflevector(point[2], point[3], 0, 2);
    y.high = __builtin_shufflevector(point[2], point[3], 1, 3);
}

// The pack's lanes into lane[0 .. 3], lane j that of point j of the block.
ZULMTHV_LANES_INLINE void store(const WidePack& pack, double* lane) noexcept {
    lane[0] = pack.v[0];
    lane[2] = pack.v[1];
    lane[1] = pack.v[2];
    lane[3] = pack.v[3];
}

ZULMTHV_LANES_INLINE void store(const PairPack& pack, double* lane) noexcept {
    lane[0] = pack.low[0];
    lane[1] = pack.low[1];
    lane[2] = pack.high[0];
    lane[3] = pack.high[1];
}

template <int Degree, typename Pack>
struct PackSums {
    Pack ofX[static_cast<std::size_t>(2 * Degree + 1)];  // ofX[0] unused
    Pack ofXY[static_cast<std::size_t>(Degree + 1)];
};

// One block's terms into the packs: x^k by repeated multiplication, and
// x^k * y as that power times y. Each product is added as soon as it is
// formed, which keeps few temporaries alive.
template <int Degree, typename Pack>
ZULMTHV_LANES_INLINE void addBlock(const cmath_vect* p, PackSums<Degree, Pack>& s) noexcept {
    Pack x;
    Pack y;
    load(p, x, y);
    s.ofXY[0] = s.ofXY[0] + y;
    Pack power = x;
    for (int k = 1; k <= 2 * Degree; ++k) {
        if (k > 1) {
            power = power * x;
        }
        s.ofX[k] = s.ofX[k] + power;
        if (k <= Degree) {
            s.ofXY[k] = s.ofXY[k] + power * y;
        }
    }
}

// The blocks points[0 .. 4 * blocks - 1] into `out`, compiled for the
// instruction set of its caller. The packs start at +0.0; only addresses
// inside the points are prefetched.
template <int Degree, typename Pack>
ZULMTHV_LANES_INLINE void sumBlocks(const cmath_vect* points, std::size_t blocks,
                                    LaneSums<Degree>& out) noexcept {
    PackSums<Degree, Pack> s{};
    const std::size_t end = blocks * kLanes;
    const std::size_t prefetchEnd = end > kPrefetchAheadPoints ? end - kPrefetchAheadPoints : 0;
    std::size_t i = 0;
    for (; i < prefetchEnd; i += kLanes) {
        __builtin_prefetch(points + i + kPrefetchAheadPoints);
        addBlock<Degree, Pack>(points + i, s);
    }
    for (; i < end; i += kLanes) {
        addBlock<Degree, Pack>(points + i, s);
    }
    for (int k = 1; k <= 2 * Degree; ++k) {
        store(s.ofX[k], out.ofX[k]);
    }
    for (int k = 0; k <= Degree; ++k) {
        store(s.ofXY[k], out.ofXY[k]);
    }
}

}  // namespace zulmthv::fit::lanes

#undef ZULMTHV_LANES_INLINE

#endif
