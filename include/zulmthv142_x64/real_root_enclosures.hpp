/*
 * zulmthv142_x64/real_root_enclosures.hpp -- intervals proven to hold a real
 * root: p evaluated at both ends by Horner's rule with its running error
 * bound, and its signs there proven opposite. Included by zulmthv142_x64.hpp
 * after certified.hpp (whose Horner bounds it shares) and accurate.hpp (whose
 * results it takes too); not meant to be included on its own.
 *
 *   auto roots = zul::solve_cubic(1.0, -6.0, 11.0, -6.0);
 *   const double p[] = {1.0, -6.0, 11.0, -6.0};
 *   zul::RootEnclosures e = zul::enclose_real_roots(zul::highest_first(p), *roots);
 *
 * The closed forms' results (degree four or less, four roots or fewer) take
 * a path of their own, since the proof should cost little beside the call:
 * the first interval of every root, both ends, in one unrolled pass of
 * Horner's rule over two-lane vectors; the search only for the few roots
 * that interval does not prove, with an unrolled Taylor pass that turns a
 * double root away at once. Other polynomials take the same steps through
 * the general evaluation, with the same results.
 */
#ifndef ZULMTHV142_X64_REAL_ROOT_ENCLOSURES_HPP
#define ZULMTHV142_X64_REAL_ROOT_ENCLOSURES_HPP

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define ZUL_ENCLOSURE_SSE2 1
#else
#define ZUL_ENCLOSURE_SSE2 0
#endif

namespace zul {

/* An interval over which p changes sign: it holds a real root (an odd
 * number of them, counted with multiplicity). */
struct RealEnclosure {
    double lower;
    double upper;
};

/* Enclosures of every root of a closed form's result, one per root in the
 * order given (see enclose_real_roots). enclose_real_roots() writes every
 * interval, zero where i >= size; a RootEnclosures made otherwise is
 * zero-initialised by `RootEnclosures e{}`. The intervals have no default
 * initialiser so that the result is not cleared twice on the closed forms'
 * path, where the proof's cost is counted in nanoseconds. */
struct RootEnclosures {
    std::array<RealEnclosure, 4> interval;  /* meaningful where proven[i] */
    std::array<bool, 4> proven{};
    std::size_t size = 0;
    bool disjoint = true;

    /* Every one of the size roots proven (no branch: the outcomes are as
     * unpredictable as the inputs). */
    bool all_proven() const noexcept {
        unsigned bits = 0;
        for (std::size_t i = 0; i < proven.size(); ++i) bits |= (proven[i] ? 1u : 0u) << i;
        const unsigned wanted = (1u << (size & 7u)) - 1u;
        return (bits & wanted) == wanted;
    }
};

namespace detail {

/* The first interval's half-width about a root x: 2^-44 |x| (x's own error
 * for a closed form's well-conditioned root, with room), and a few ulps of x
 * at least. */
inline double first_half_width(double x) noexcept {
    const double floor = std::fabs(x) * (4.0 * certified_u) + 0x1p-1000;
    return std::max(0x1p-44 * std::fabs(x), floor);
}

/* Horner's running bound at a point of degree n's evaluation, inflated past
 * the second-order terms and the underflow ((n + 1) subnormal steps at
 * most, bounded by a normal number: a subnormal operand would cost far more
 * than the pass): u (2 mu - |y|) (1 + 16 (n + 2) u) + 2^-1000. */
inline double enclosure_inflation(std::size_t n) noexcept {
    return 1.0 + 16.0 * (static_cast<double>(n) + 2.0) * certified_u;
}

/* The proven signs of p at two points in one pass of Horner's rule (two
 * independent lanes), p given constant first by a[0..n]: 1 or -1 where |p|
 * is above its running bound, 0 where the arithmetic cannot tell (or a
 * value is not finite). */
inline void proven_signs(std::span<const double> a, double x1, double x2, int& s1, int& s2) noexcept {
    const std::size_t n = a.size() - 1;
    const double u = certified_u;
    const double ax1 = std::fabs(x1);
    const double ax2 = std::fabs(x2);
    double y1 = a[n];
    double y2 = a[n];
    double m1 = std::fabs(y1) / 2.0;
    double m2 = m1;
    for (std::size_t i = n; i-- > 0;) {
        y1 = x1 * y1 + a[i];
        y2 = x2 * y2 + a[i];
        m1 = ax1 * m1 + std::fabs(y1);
        m2 = ax2 * m2 + std::fabs(y2);
    }
    const double inflate = enclosure_inflation(n);
    const double floor = certified_normal_floor;
    const double b1 = u * (2.0 * m1 - std::fabs(y1)) * inflate + floor;
    const double b2 = u * (2.0 * m2 - std::fabs(y2)) * inflate + floor;
    const bool ok1 = std::isfinite(y1) && std::isfinite(b1);
    const bool ok2 = std::isfinite(y2) && std::isfinite(b2);
    s1 = !ok1 ? 0 : y1 > b1 ? 1 : y1 < -b1 ? -1 : 0;
    s2 = !ok2 ? 0 : y2 > b2 ? 1 : y2 < -b2 ? -1 : 0;
}

/* p, p' and p'' at x with the running bound on p's rounding: the operations
 * of taylor_value(p, n, 0, x), unrolled for a degree N known at compile
 * time (p constant first in a[0..N]). */
template <std::size_t N>
TaylorValue<double> taylor_unrolled(const double* a, double x) noexcept {
    const double ax = std::fabs(x);
    double y = a[N];
    double d = 0.0;
    double dd = 0.0;
    double mu = std::fabs(y) / 2.0;
    for (std::size_t i = N; i-- > 0;) {
        dd = x * dd + d;
        d = x * d + y;
        const double t = x * y;
        y = t + a[i];
        mu = ax * mu + std::fabs(y);
    }
    return {y, d, certified_u * (2.0 * mu - std::fabs(y)), 2.0 * dd};
}

inline TaylorValue<double> taylor_at(std::span<const double> a, double x) noexcept {
    switch (a.size()) {
        case 2: return taylor_unrolled<1>(a.data(), x);
        case 3: return taylor_unrolled<2>(a.data(), x);
        case 4: return taylor_unrolled<3>(a.data(), x);
        case 5: return taylor_unrolled<4>(a.data(), x);
        default: return taylor_value(lowest_first(a), a.size() - 1, 0, x);
    }
}

/* The search after a first interval that proved nothing, on p given
 * constant first (leading coefficient non-zero, degree >= 1, everything
 * finite), from Taylor's terms at x. Where the slope is drowned (p'(x)^2 at
 * most 2 |p''(x)| times the rounding bound of p(x)), the linear term beats
 * the quadratic one plus the rounding at no distance from x: a double root
 * (or two roots closer than the rounding can tell), which has no sign change
 * to find, and it gives up at once. Otherwise the half-width starts at twice
 * the Newton distance (|p(x)| + its rounding bound) / |p'(x)| and doubles
 * until the signs are proven opposite, or both ends are proven to have the
 * same sign; where that distance is not small it starts at a few ulps of x
 * and grows sixteenfold instead (the neighbourhood of a triple root where p
 * drowns in its rounding is about eps^(1/3) wide). At most 64 tries. */
inline std::optional<RealEnclosure> search_enclosure(std::span<const double> a, double x) noexcept {
    const double u = certified_u;
    const double floor = std::fabs(x) * 4.0 * u + 0x1p-1000;
    const TaylorValue<double> at = taylor_at(a, x);
    const double slope = std::fabs(at.derivative);
    if (std::fabs(at.second) > 0.0 && slope * slope <= 2.0 * std::fabs(at.second) * at.bound) return std::nullopt;
    double half = slope > 0.0 ? 2.0 * (std::fabs(at.value) + at.bound) / slope : floor;
    double growth = 2.0;
    if (!(half >= floor) || !std::isfinite(half) || half > 0x1p-20 * std::max(std::fabs(x), 1.0)) {
        half = floor;
        growth = 16.0;
    }
    int below = 0;
    int above = 0;
    for (int attempt = 0; attempt < 64; ++attempt, half *= growth) {
        const double lower = x - half;
        const double upper = x + half;
        if (!std::isfinite(lower) || !std::isfinite(upper)) break;
        proven_signs(a, lower, upper, below, above);
        if (below != 0 && above == -below) return RealEnclosure{lower, upper};
        if (below != 0 && above == below) break;  // the same sign at both ends
    }
    return std::nullopt;
}

/* The first interval, then the search: enclose_real_root's steps. */
inline std::optional<RealEnclosure> enclose_in(std::span<const double> a, double x) noexcept {
    const double half = first_half_width(x);
    int below = 0;
    int above = 0;
    proven_signs(a, x - half, x + half, below, above);
    if (below != 0 && above == -below) return RealEnclosure{x - half, x + half};
    return search_enclosure(a, x);
}

/* p's coefficients constant first, zero leading ones dropped, in `room`
 * when they fit (no allocation for the closed forms) or else in `spill`. */
inline std::span<const double> lowest_coefficients(PolynomialView p, std::span<double> room,
                                                   std::vector<double>& spill) {
    const std::size_t length = effective_degree(p) + 1;
    if (p.order() == PolynomialView::Order::lowest_first) return p.storage().first(length);
    std::span<double> out = room;
    if (length > room.size()) {
        spill.resize(length);
        out = spill;
    }
    for (std::size_t i = 0; i < length; ++i) out[i] = p.coefficient(i);
    return out.first(length);
}

/* Two doubles side by side, the lanes of the first intervals' pass: the
 * lower end of a root's interval in the first lane, the upper in the
 * second. SSE2 where the target has it, else the same operations one lane
 * at a time (the same bits either way: each lane is the scalar IEEE
 * operation). */
#if ZUL_ENCLOSURE_SSE2
struct Lanes {
    __m128d v;
};
inline Lanes lanes(double both) noexcept { return {_mm_set1_pd(both)}; }
inline Lanes operator+(Lanes a, Lanes b) noexcept { return {_mm_add_pd(a.v, b.v)}; }
inline Lanes operator-(Lanes a, Lanes b) noexcept { return {_mm_sub_pd(a.v, b.v)}; }
inline Lanes operator*(Lanes a, Lanes b) noexcept { return {_mm_mul_pd(a.v, b.v)}; }
inline Lanes operator/(Lanes a, Lanes b) noexcept { return {_mm_div_pd(a.v, b.v)}; }
inline Lanes magnitude(Lanes a) noexcept {
    return {_mm_and_pd(a.v, _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffff)))};
}
/* (-h, h) from h in both lanes. */
inline Lanes minus_plus(Lanes h) noexcept { return {_mm_xor_pd(h.v, _mm_set_pd(0.0, -0.0))}; }
/* Bit 0 for the first lane, bit 1 for the second: a > b (false for NaN). */
inline int greater(Lanes a, Lanes b) noexcept { return _mm_movemask_pd(_mm_cmpgt_pd(a.v, b.v)); }
/* The lanes' sign bits, the same way. */
inline int sign_bits(Lanes a) noexcept { return _mm_movemask_pd(a.v); }
inline void store(Lanes a, RealEnclosure& e) noexcept {
    _mm_storel_pd(&e.lower, a.v);
    _mm_storeh_pd(&e.upper, a.v);
}
/* (first, second) in the two lanes; the lanes swapped; the first lanes of a
 * and b, and their second lanes. */
inline Lanes lanes(double first, double second) noexcept { return {_mm_set_pd(second, first)}; }
inline Lanes swapped(Lanes a) noexcept { return {_mm_shuffle_pd(a.v, a.v, 1)}; }
inline Lanes low_lanes(Lanes a, Lanes b) noexcept { return {_mm_unpacklo_pd(a.v, b.v)}; }
inline Lanes high_lanes(Lanes a, Lanes b) noexcept { return {_mm_unpackhi_pd(a.v, b.v)}; }
/* Bit 0 for the first lane, bit 1 for the second: a <= b (false for NaN). */
inline int not_greater(Lanes a, Lanes b) noexcept { return _mm_movemask_pd(_mm_cmple_pd(a.v, b.v)); }
inline Lanes larger(Lanes a, Lanes b) noexcept { return {_mm_max_pd(a.v, b.v)}; }
#else
struct Lanes {
    double lo;
    double hi;
};
inline Lanes lanes(double both) noexcept { return {both, both}; }
inline Lanes operator+(Lanes a, Lanes b) noexcept { return {a.lo + b.lo, a.hi + b.hi}; }
inline Lanes operator-(Lanes a, Lanes b) noexcept { return {a.lo - b.lo, a.hi - b.hi}; }
inline Lanes operator*(Lanes a, Lanes b) noexcept { return {a.lo * b.lo, a.hi * b.hi}; }
inline Lanes operator/(Lanes a, Lanes b) noexcept { return {a.lo / b.lo, a.hi / b.hi}; }
inline Lanes magnitude(Lanes a) noexcept { return {std::fabs(a.lo), std::fabs(a.hi)}; }
inline Lanes minus_plus(Lanes h) noexcept { return {-h.lo, h.hi}; }
inline int greater(Lanes a, Lanes b) noexcept { return (a.lo > b.lo ? 1 : 0) | (a.hi > b.hi ? 2 : 0); }
inline int sign_bits(Lanes a) noexcept { return (std::signbit(a.lo) ? 1 : 0) | (std::signbit(a.hi) ? 2 : 0); }
inline void store(Lanes a, RealEnclosure& e) noexcept {
    e.lower = a.lo;
    e.upper = a.hi;
}
inline Lanes lanes(double first, double second) noexcept { return {first, second}; }
inline Lanes swapped(Lanes a) noexcept { return {a.hi, a.lo}; }
inline Lanes low_lanes(Lanes a, Lanes b) noexcept { return {a.lo, b.lo}; }
inline Lanes high_lanes(Lanes a, Lanes b) noexcept { return {a.hi, b.hi}; }
inline int not_greater(Lanes a, Lanes b) noexcept { return (a.lo <= b.lo ? 1 : 0) | (a.hi <= b.hi ? 2 : 0); }
/* As SSE2's maxpd: the second operand unless the first is greater. */
inline Lanes larger(Lanes a, Lanes b) noexcept { return {a.lo > b.lo ? a.lo : b.lo, a.hi > b.hi ? a.hi : b.hi}; }
#endif

/* The first intervals of K roots of p of degree N (constant first in
 * c[0..N], c[N] non-zero) in one unrolled pass: root j's two ends in the
 * lanes of vector j, every vector's Horner step side by side. The same
 * operations per lane as proven_signs (x +- h, then y and mu), so the same
 * bits and the same bound; a sign is proven where |y| is beyond its bound b, and the
 * comparison is false for a NaN y or b (an infinite y makes b NaN, since
 * mu >= |y|), which stands for the finiteness tests of the points and of
 * the coefficients (a non-finite coefficient leaves y non-finite). Writes
 * the K intervals and whether they are pairwise disjoint, and returns the
 * roots proven, bit j for root j. */
template <std::size_t N, std::size_t K>
unsigned first_intervals(const double* c, const double* x, std::array<RealEnclosure, 4>& interval,
                         bool& disjoint) noexcept {
    Lanes at[K];
    Lanes y[K];
    Lanes mu[K];
    const Lanes top = lanes(c[N]);
    const Lanes top_half = lanes(std::fabs(c[N]) / 2.0);
    for (std::size_t j = 0; j < K; ++j) {
        at[j] = lanes(x[j]) + minus_plus(lanes(first_half_width(x[j])));
        y[j] = top;
        mu[j] = top_half;
    }
    for (std::size_t i = N; i-- > 0;) {
        const Lanes ci = lanes(c[i]);
        for (std::size_t j = 0; j < K; ++j) {
            y[j] = at[j] * y[j] + ci;
            mu[j] = magnitude(at[j]) * mu[j] + magnitude(y[j]);
        }
    }
    // u (2 mu - |y|) inflate as (2 mu - |y|) (u inflate): u is a power of
    // two, so both round the same product once (the underflow aside, which
    // the floor covers); one multiplication less on the path to the signs.
    const Lanes two = lanes(2.0);
    const Lanes scale = lanes(certified_u * enclosure_inflation(N));
    const Lanes floor = lanes(certified_normal_floor);
    unsigned proven = 0;
    for (std::size_t j = 0; j < K; ++j) {
        const Lanes size = magnitude(y[j]);
        const Lanes b = (two * mu[j] - size) * scale + floor;
        // Both values beyond their bounds (|y| > b is y > b or y < -b), and
        // of opposite signs: one sign bit set. Bit 2 of this key is the
        // lower end's sign, bit 3 the upper end's: 0b1011 or 0b0111.
        const unsigned key = static_cast<unsigned>(greater(size, b) | sign_bits(y[j]) << 2);
        proven |= ((key == 7u ? 1u : 0u) | (key == 11u ? 1u : 0u)) << j;
        store(at[j], interval[j]);
    }
    unsigned apart = 1;
    for (std::size_t i = 0; i < K; ++i) {
        for (std::size_t j = i + 1; j < K; ++j) {
            const unsigned left = interval[i].upper < interval[j].lower ? 1u : 0u;
            const unsigned right = interval[j].upper < interval[i].lower ? 1u : 0u;
            apart &= left | right;
        }
    }
    disjoint = apart != 0;
    return proven;
}

/* p at the lanes t by Estrin's scheme, and sum |c_i| |t|^i the same way
 * (degree N = 1 to 4, c[0..N] constant first): half the dependent steps of
 * Horner's rule, for the passes below that wait on nothing else. Every
 * term c_i t^i of either is rounded 2N times at most (t^2 counts twice in
 * t^4), so |y - p(t)| <= gamma_2N sum |c_i| |t|^i (Higham's bound for
 * Horner's rule holds here too, with or without fused multiply-adds), and
 * the computed sum is below the exact one by gamma_2N of it at most. For
 * 2^-500 <= |t| <= 2^16, t^2 is normal, so a product that rounds below the
 * normal range (by 2^-1075 at most) is a coefficient's by t or t^2, or the
 * last, and is grown after it by t^2 <= 2^32 at most: below 2^-1000 in
 * all. (Outside that range the callers do not take this scheme: an
 * underflowed t^2 would err by 2^-1075 times a partial value of the size
 * of the coefficients.) */
template <std::size_t N>
void estrin(const double* c, Lanes t, Lanes& y, Lanes& sum) noexcept {
    static_assert(N >= 1 && N <= 4);
    const Lanes m = magnitude(t);
    auto a = [&](std::size_t i) { return lanes(c[i]); };
    auto b = [&](std::size_t i) { return lanes(std::fabs(c[i])); };
    if constexpr (N == 1) {
        y = a(1) * t + a(0);
        sum = b(1) * m + b(0);
    } else {
        const Lanes t2 = t * t;
        const Lanes m2 = m * m;
        const Lanes low = a(1) * t + a(0);
        const Lanes low_sum = b(1) * m + b(0);
        if constexpr (N == 2) {
            y = a(2) * t2 + low;
            sum = b(2) * m2 + low_sum;
        } else if constexpr (N == 3) {
            y = (a(3) * t + a(2)) * t2 + low;
            sum = (b(3) * m + b(2)) * m2 + low_sum;
        } else {
            y = ((a(3) * t + a(2)) + a(4) * t2) * t2 + low;
            sum = ((b(3) * m + b(2)) + b(4) * m2) * m2 + low_sum;
        }
    }
}

/* The rounding bound of estrin<N>'s value from its sum: gamma_2N sum
 * (1 + gamma_2N) + 2^-1000, as k sum + 2^-1000 with the factor k rounded
 * up by far more than the roundings of the bound itself. */
template <std::size_t N>
constexpr double estrin_factor() noexcept {
    return 2.0 * static_cast<double>(N) * certified_u * (1.0 + 0x1p-40);
}

/* The first intervals of all N roots of p of degree N at once (c[0..N]
 * constant first, c[N] non-zero, every coefficient finite; x[0..N) the
 * roots, real), proven by the inclusion discs of certified.hpp in place of
 * the sign changes: one evaluation per root where first_intervals makes
 * two. Root i's disc has the radius
 *   r_i = N |p(x_i)| / |c[N] prod_{j != i} (x_i - x_j)|,
 * the discs hold every root, and a component of m discs holds m roots. Each
 * interval [x - h, x + h] holds its root's disc when r_i <= 3/4 h, with h
 * the first interval's half-width where that is enough (the same ends, the
 * same bits) and 4/3 of the radius, a little more, where not (the ends are
 * rounded by at most
 * u (|x| + h) <= h / 4 + u h, since h >= 4 u |x|), and where the N
 * intervals are pairwise disjoint so are the discs: each then holds exactly
 * one root, which is real (its conjugate, a root too, is in the same disc),
 * and p changes sign over each interval, as a first interval proves.
 *
 * |p(x_i)| <= |y| + k S + 2^-1000 by estrin<N> (y the value, S the sum,
 * k = estrin_factor<N>(), 2^-500 <= |x_i| <= 2^16). The denominator's N - 1
 * differences and N - 1 products are each rounded by at most u as long as
 * none leaves the normal range: |c[N]| in [2^-250, 2^250], the differences
 * at most 2^17, and the product at least 2^-737 (a factor that underflowed,
 * at most 2^-1022, could not grow past 2^-738 by the others). The test of
 * r_i is then met by the half-width
 *   h >= (|y| + k S + 2^-1000) N (4/3) (1 + 2^-40) / g,
 * every rounding of the right side (a dozen of u at most) inside the slack
 * 2^-40. All or nothing: returns every root's bit when the N intervals are
 * disjoint and every quantity in range, else 0 (a disc too wide meets the
 * others' intervals). Writes the N intervals either way. */
template <std::size_t N>
unsigned disc_intervals(const double* c, const double* x, std::array<RealEnclosure, 4>& interval) noexcept {
    static_assert(N >= 2 && N <= 4);
    constexpr std::size_t V = (N + 1) / 2;
    // Roots in pairs: (x0, x1), then (x2, x3) or (x2, x2) for N = 3.
    Lanes at[V];
    at[0] = lanes(x[0], x[1]);
    if constexpr (N == 3) at[1] = lanes(x[2]);
    if constexpr (N == 4) at[1] = lanes(x[2], x[3]);
    const double lead = std::fabs(c[N]);
    const bool lead_in_range = lead >= 0x1p-250 && lead <= 0x1p+250;
    Lanes y[V];
    Lanes sum[V];
    for (std::size_t v = 0; v < V; ++v) estrin<N>(c, at[v], y[v], sum[v]);
    // The products of the differences, each root's in its own lane.
    Lanes g[V];
    if constexpr (N == 2) {
        g[0] = at[0] - swapped(at[0]);
    } else if constexpr (N == 3) {
        const Lanes third = at[1] - at[0];  // (x2 - x0, x2 - x1)
        g[0] = (at[0] - swapped(at[0])) * (at[0] - at[1]);
        g[1] = third * swapped(third);
    } else {
        g[0] = (at[0] - swapped(at[0])) * (at[0] - at[1]) * (at[0] - swapped(at[1]));
        g[1] = (at[1] - swapped(at[1])) * (at[1] - at[0]) * (at[1] - swapped(at[0]));
    }
    constexpr double margin = static_cast<double>(N) * (4.0 / 3.0) * (1.0 + 0x1p-40);
    const Lanes of_value = lanes(margin);
    const Lanes of_sum = lanes(estrin_factor<N>() * margin);
    const Lanes floor = lanes(certified_normal_floor * margin);
    const Lanes lead_lanes = lanes(lead);
    const Lanes large = lanes(0x1p+16);
    const Lanes tiny = lanes(0x1p-500);
    const Lanes small = lanes(0x1p-737);
    // The first interval's half-width, or where the disc needs more, 4/3
    // of its radius and 2^-30 more than the roundings of the quotient
    // (1 + 2^-30) / g and of its product by the rest: taken in one pass
    // (the radius decides it about as often as not, too often for a
    // branch), the reciprocal ready before the value is. A NaN or infinite
    // half-width leaves the ends unordered or infinite, which the test of
    // disjointness below fails.
    Lanes h[V];
    int pass = lead_in_range ? 3 : 0;
    for (std::size_t v = 0; v < V; ++v) {
        const Lanes size = magnitude(at[v]);
        const Lanes denominator = magnitude(g[v]) * lead_lanes;
        const Lanes reciprocal = lanes(1.0 + 0x1p-30) / denominator;
        const Lanes wanted = magnitude(y[v]) * of_value + (sum[v] * of_sum + floor);
        const Lanes first = larger(size * lanes(0x1p-44), size * lanes(4.0 * certified_u) + lanes(0x1p-1000));
        h[v] = larger(first, wanted * reciprocal);
        pass &= not_greater(size, large) & not_greater(tiny, size) & not_greater(small, denominator);
    }
    // Pairwise disjoint, each pair compared once in lanes: lower[v] and
    // upper[v] hold the ends of roots 2v and 2v + 1.
    Lanes lower[V];
    Lanes upper[V];
    for (std::size_t v = 0; v < V; ++v) {
        lower[v] = at[v] - h[v];
        upper[v] = at[v] + h[v];
    }
    int apart = greater(swapped(lower[0]), upper[0]) != 0 ? 1 : 0;
    if constexpr (N >= 3) {
        // Roots 0, 1 against 2 (and 3): the second vector's ends, and its
        // lanes swapped, above or below the first's.
        const int straight = greater(lower[1], upper[0]) | greater(lower[0], upper[1]);
        const int crossed = greater(swapped(lower[1]), upper[0]) | greater(lower[0], swapped(upper[1]));
        apart &= straight == 3 ? 1 : 0;
        apart &= crossed == 3 ? 1 : 0;
        if constexpr (N == 4) apart &= greater(swapped(lower[1]), upper[1]) != 0 ? 1 : 0;
    }
    for (std::size_t v = 0; v < V; ++v) {
        store(low_lanes(lower[v], upper[v]), interval[2 * v]);
        if (2 * v + 1 < N) store(high_lanes(lower[v], upper[v]), interval[2 * v + 1]);
    }
    return pass == 3 && apart != 0 ? (1u << N) - 1 : 0u;
}

/* The first interval of one root x of p of degree N (c[0..N] constant
 * first, c[N] non-zero, every coefficient finite): first_intervals<N, 1>'s
 * ends, its value there by estrin<N>, whose bound k S + 2^-1000 is ready
 * when the value is (the running bound waits on it), and a sign proven
 * where |y| is beyond it. The half-width first_half_width(x) is 2^-44 |x|
 * where |x| >= 2^-950 (the larger of its two terms); this takes
 * 2^-500 <= |x| <= 2^16 only (estrin's range), false elsewhere. The bound
 * is looser than the running one, so this may prove less than
 * first_intervals, never what is false: the caller tries that after it.
 * True when the signs at the two ends are proven opposite. */
template <std::size_t N>
bool one_interval(const double* c, double x, RealEnclosure& interval) noexcept {
    const double size = std::fabs(x);
    if (!(size >= 0x1p-500 && size <= 0x1p+16)) return false;
    // x (1 - 2^-44) and x (1 + 2^-44) are x - h and x + h rounded, h =
    // 2^-44 |x| exact, in one product: the ends in either order (the test
    // does not care which is which), sorted when stored.
    const Lanes at = lanes(x) * lanes(1.0 - 0x1p-44, 1.0 + 0x1p-44);
    Lanes y;
    Lanes sum;
    estrin<N>(c, at, y, sum);
    const Lanes bound = sum * lanes(estrin_factor<N>()) + lanes(certified_normal_floor);
    store(x < 0.0 ? swapped(at) : at, interval);
    // Both beyond the bound, one sign bit set: 0b0111 or 0b1011.
    const unsigned key = static_cast<unsigned>(greater(magnitude(y), bound) | sign_bits(y) << 2);
    return (key == 7u) | (key == 11u);
}

/* The pass for degree N, dispatched on the number of roots (1 to N). */
template <std::size_t N>
unsigned first_intervals_of(const double* c, const double* x, std::size_t count,
                            std::array<RealEnclosure, 4>& interval, bool& disjoint) noexcept {
    if constexpr (N >= 4) {
        if (count == 4) return first_intervals<N, 4>(c, x, interval, disjoint);
    }
    if constexpr (N >= 3) {
        if (count == 3) return first_intervals<N, 3>(c, x, interval, disjoint);
    }
    if constexpr (N >= 2) {
        if (count == 2) return first_intervals<N, 2>(c, x, interval, disjoint);
    }
    return first_intervals<N, 1>(c, x, interval, disjoint);
}

/* Whether roots[i] appears again among the roots, to 2^-26 of it: a double
 * root or a close pair as far as the closed form could tell, with no sign
 * change to look for there. */
inline bool given_twice(const Roots& roots, std::size_t i) noexcept {
    const double r = roots[i];
    unsigned repeated = 0;
    for (std::size_t j = 0; j < roots.size(); ++j) {
        const unsigned other = j != i ? 1u : 0u;
        const unsigned near = std::fabs(roots[j] - r) <= 0x1p-26 * std::fabs(r) ? 1u : 0u;
        repeated |= other & near;
    }
    return repeated != 0;
}

/* The search for the roots whose first interval proved nothing (none for
 * a non-finite root, one given twice, or one whose bit is set in `even`:
 * a root of even multiplicity as the caller knows it). */
inline void finish_enclosures(std::span<const double> a, const Roots& roots, RootEnclosures& out,
                              unsigned even = 0) noexcept {
    for (std::size_t i = 0; i < roots.size(); ++i) {
        if (out.proven[i] || ((even >> i) & 1u) != 0 || !std::isfinite(roots[i]) || given_twice(roots, i)) continue;
        const std::optional<RealEnclosure> e = search_enclosure(a, roots[i]);
        if (e) out.interval[i] = *e;
        out.proven[i] = e.has_value();
    }
}

/* Whether the proven intervals are pairwise disjoint (evaluated in full,
 * without branches: the outcomes are as unpredictable as the inputs). */
inline void mark_disjoint(RootEnclosures& out) noexcept {
    unsigned disjoint = 1;
    for (std::size_t i = 0; i < out.size; ++i) {
        for (std::size_t j = i + 1; j < out.size; ++j) {
            const RealEnclosure& e = out.interval[i];
            const RealEnclosure& f = out.interval[j];
            const unsigned apart = (e.upper < f.lower ? 1u : 0u) | (f.upper < e.lower ? 1u : 0u);
            const unsigned both = (out.proven[i] ? 1u : 0u) & (out.proven[j] ? 1u : 0u);
            disjoint &= (both ^ 1u) | apart;
        }
    }
    out.disjoint = disjoint != 0;
}

/* proven[i] from bit i, in one store of four bytes where bytes are laid
 * out little end first (bit i times 2^(7 i) lands on bit 8 i, and no two
 * of the sixteen partial products share a bit). */
inline void set_proven(RootEnclosures& out, unsigned bits) noexcept {
    if constexpr (std::endian::native == std::endian::little && sizeof(bool) == 1) {
        const std::uint32_t bytes = ((bits & 15u) * 0x00204081u) & 0x01010101u;
        std::memcpy(out.proven.data(), &bytes, sizeof bytes);
    } else {
        for (std::size_t i = 0; i < 4; ++i) out.proven[i] = ((bits >> i) & 1u) != 0;
    }
}

/* Zero intervals from `first` on. */
inline void clear_intervals(RootEnclosures& out, std::size_t first) noexcept {
    for (std::size_t i = first; i < out.interval.size(); ++i) out.interval[i] = RealEnclosure{0.0, 0.0};
}

/* The closed forms' path: degree 1 to 4 stored in at most five
 * coefficients, no more roots than the degree. False, with nothing done,
 * for anything else. */
inline bool enclose_closed_form(PolynomialView p, const Roots& roots, RootEnclosures& out,
                                unsigned even = 0) noexcept {
    const std::size_t stored = p.size();
    if (stored > 5 || stored == 0) return false;
    double c[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
    for (std::size_t i = 0; i < stored; ++i) c[i] = p.coefficient(i);
    std::size_t n = stored - 1;
    while (n > 0 && is_zero(c[n])) --n;
    const std::size_t k = roots.size();
    if (k > n) return false;
    if (n == 0 || k == 0) {
        clear_intervals(out, 0);
        return true;
    }
    const double* x = roots.data();
    unsigned proven = 0;
    switch (n) {
        case 1: proven = first_intervals_of<1>(c, x, k, out.interval, out.disjoint); break;
        case 2: proven = first_intervals_of<2>(c, x, k, out.interval, out.disjoint); break;
        case 3: proven = first_intervals_of<3>(c, x, k, out.interval, out.disjoint); break;
        default: proven = first_intervals_of<4>(c, x, k, out.interval, out.disjoint); break;
    }
    clear_intervals(out, k);
    set_proven(out, proven);
    if (proven + 1 == 1u << k) return true;
    // The rare path: a root the first interval did not prove.
    bool finite = true;
    for (std::size_t i = 0; i <= n; ++i) finite = finite && std::isfinite(c[i]);
    if (!finite) {
        clear_intervals(out, 0);
        out.disjoint = true;
        return true;
    }
    finish_enclosures(std::span<const double>(c, n + 1), roots, out, even);
    mark_disjoint(out);
    return true;
}

/* enclose_real_roots: the closed forms' path where it applies, else the
 * first intervals one root at a time by the general evaluation, then the
 * search (none for the roots whose bit is set in `even`). */
inline RootEnclosures enclose_all(PolynomialView p, const Roots& roots, unsigned even) {
    RootEnclosures out;
    out.size = roots.size();
    if (enclose_closed_form(p, roots, out, even)) return out;
    clear_intervals(out, 0);
    if (!p.is_finite() || effective_degree(p) == 0) return out;
    std::array<double, 8> room{};
    std::vector<double> spill;
    const std::span<const double> a = lowest_coefficients(p, room, spill);
    for (std::size_t i = 0; i < roots.size(); ++i) {
        const double r = roots[i];
        const double half = first_half_width(r);
        int below = 0;
        int above = 0;
        proven_signs(a, r - half, r + half, below, above);
        out.interval[i] = RealEnclosure{r - half, r + half};
        out.proven[i] = below != 0 && above == -below;
    }
    finish_enclosures(a, roots, out, even);
    mark_disjoint(out);
    return out;
}

}  // namespace detail

/* A certified enclosure of the real root near x: [lower, upper] with
 * lower <= x <= upper and the signs of p at the two ends proven opposite
 * (p evaluated by Horner's rule with its running error bound). A first try
 * takes the half-width 2^-44 |x|, at the cost of one pass over the
 * coefficients; then the search described at detail::search_enclosure. An
 * even-multiplicity root (a double root of the cubic, say) has no sign
 * change, so it fails.
 * Errors: ZUL_E_NONFINITE for a non-finite coefficient or x,
 * ZUL_E_INVALID_ARGUMENT for a constant polynomial, ZUL_E_UNRELIABLE when no
 * sign change was proven. */
inline Result<RealEnclosure> enclose_real_root(PolynomialView p, double x) {
    if (!p.is_finite() || !std::isfinite(x)) return Error{ZUL_E_NONFINITE};
    if (detail::effective_degree(p) == 0) return Error{ZUL_E_INVALID_ARGUMENT};
    std::array<double, 8> room{};
    std::vector<double> spill;
    const std::optional<RealEnclosure> e = detail::enclose_in(detail::lowest_coefficients(p, room, spill), x);
    if (!e) return Error{ZUL_E_UNRELIABLE};
    return *e;
}

/* Enclosures of every root of a closed form's result, one per root in the
 * order given, as enclose_real_root() finds them (none where no sign change
 * was proven, for a non-finite root or coefficient, and for a root that
 * the result gives twice: a double root has no sign change). `disjoint`
 * says whether the enclosures found are pairwise disjoint, so that they
 * hold distinct roots. */
inline RootEnclosures enclose_real_roots(PolynomialView p, const Roots& roots) {
    return detail::enclose_all(p, roots, 0);
}

/* The same for the accurate mode's result, one enclosure per distinct root
 * in its (ascending) order: a root of even multiplicity has no sign change
 * and is not searched (its first interval is still tried: a sign change
 * proven there holds, whatever the multiplicity said); a triple root is
 * searched like any other. */
inline RootEnclosures enclose_real_roots(PolynomialView p, const accurate::Roots& roots) {
    Roots values;
    unsigned even = 0;
    for (std::size_t i = 0; i < roots.size(); ++i) {
        (void)values.push_back(roots[i].value);
        even |= static_cast<unsigned>(roots[i].multiplicity % 2 == 0) << i;
    }
    return detail::enclose_all(p, values, even);
}

}  // namespace zul

#endif  // ZULMTHV142_X64_REAL_ROOT_ENCLOSURES_HPP
