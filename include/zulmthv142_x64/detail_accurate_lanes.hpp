/*
 * zulmthv142_x64/detail_accurate_lanes.hpp -- two doubles side by side, for
 * the accurate mode's polish of several roots at once: the compiler's vector
 * extension (GCC and Clang), which x86-64 runs as one SSE2 instruction per
 * operation. Each lane's arithmetic is the scalar IEEE operation, so that the
 * results are the same bits as the same steps one root at a time. Included by
 * detail_accurate_polish.hpp; not meant to be included on its own.
 */
#ifndef ZULMTHV142_X64_DETAIL_ACCURATE_LANES_HPP
#define ZULMTHV142_X64_DETAIL_ACCURATE_LANES_HPP

#include <cstdint>

/* The small steps of the common path (the candidates' compare-and-select,
 * a quadratic factor's roots) inlined whatever the inliner's budget (a call
 * spills every vector register), and
 * the rare second way kept out of line, out of the common path's code. */
#if defined(__GNUC__) || defined(__clang__)
#define ZULMTHV142_X64_ACCURATE_HOT inline __attribute__((always_inline))
#define ZULMTHV142_X64_ACCURATE_RARE __attribute__((noinline, cold))
#else
#define ZULMTHV142_X64_ACCURATE_HOT inline
#define ZULMTHV142_X64_ACCURATE_RARE
#endif

#if defined(__GNUC__) || defined(__clang__)
#define ZULMTHV142_X64_ACCURATE_LANES 1

namespace zul::accurate::detail {

using Lanes = double __attribute__((vector_size(16)));
using LaneMask = std::int64_t __attribute__((vector_size(16)));  // all ones or zero per lane

inline Lanes lanes(double a) noexcept { return Lanes{a, a}; }
inline Lanes lanes(double a, double b) noexcept { return Lanes{a, b}; }

inline Lanes select(LaneMask m, Lanes a, Lanes b) noexcept {
    return reinterpret_cast<Lanes>((m & reinterpret_cast<LaneMask>(a)) | (~m & reinterpret_cast<LaneMask>(b)));
}

inline LaneMask select_mask(LaneMask m, LaneMask a, LaneMask b) noexcept { return (m & a) | (~m & b); }

inline Lanes magnitude(Lanes x) noexcept {
    const std::int64_t no_sign = INT64_MAX;
    return reinterpret_cast<Lanes>(reinterpret_cast<LaneMask>(x) & LaneMask{no_sign, no_sign});
}

/* The comparisons as masks (their result type differs between compilers). */
inline LaneMask less(Lanes a, Lanes b) noexcept { return reinterpret_cast<LaneMask>(a < b); }
inline LaneMask less_equal(Lanes a, Lanes b) noexcept { return reinterpret_cast<LaneMask>(a <= b); }

}  // namespace zul::accurate::detail

#endif

#endif  // ZULMTHV142_X64_DETAIL_ACCURATE_LANES_HPP
