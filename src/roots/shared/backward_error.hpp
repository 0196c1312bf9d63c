// The backward error of a computed root: how far the caller's coefficients
// would have to move, relative to their size, for the root to be exact.
//
//   beta(x) = |p(x)| / sum |c_i| |x|^i
//
// A root with beta(x) = 1e-16 is the exact root of a polynomial whose
// coefficients differ from the caller's in the 16th digit. Every solver of
// the library checks the roots it is about to report against kSoundBound
// and repairs those that fail, so that no root it reports as a success is
// far from being a root.
//
// The value is computed in double by Horner's rule with Higham's running
// bound on its rounding error (Accuracy and Stability of Numerical
// Algorithms, 2nd ed., section 5.1): the computed p differs from the exact
// one by at most `error`, to first order in the unit roundoff u. The test
// adds that bound to |p| before it compares, so it never passes a root on
// the strength of a rounding error; the bound is about 2 n u times the
// denominator, far below kSoundBound, so it costs no root its pass either.
//
// Range: where |x| > 1 the polynomial is evaluated reversed at 1/x
// (x^-n p(x) = sum c_i x^(i-n)), whose terms are each at most |c_i|: the
// ratio is the same and stays in range for every finite root, however
// large, as long as the coefficients are finite. The rounding of 1/x moves
// the point by a relative u, which moves beta by at most about n u. Where
// the sum of the terms still falls below 2^-900 (tiny roots of tiny
// coefficients, whose terms underflow) or overflows, every term is scaled
// by one power of two first (scaledEvaluation), so that an underflowed sum
// never passes for an exact root.
//
// Special cases:
//   x NaN or infinite      not sound
//   a coefficient NaN/inf  not sound (the sums are NaN or inf)
//   p(x) = 0 exactly, with every term zero (x = 0 and a zero constant
//                          term): beta = 0, an exact root
//   terms below the normal range (x = 1e-150 with coefficients near
//                          1e-300: x^4 and b x^2 both underflow): evaluated
//                          again with every term scaled by one power of two,
//                          the largest to about 1, so that the ratio does
//                          not read 0 / 0 as an exact root
//   all coefficients zero  the same, beta = 0 everywhere: the solvers never
//                          hand it over (their polynomials are monic)
#ifndef ZULMTHV_ROOTS_SHARED_BACKWARD_ERROR_HPP
#define ZULMTHV_ROOTS_SHARED_BACKWARD_ERROR_HPP

#include <cmath>
#include <cstdint>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zulmthv::roots {

// The largest backward error of a root that is reported as a success.
inline constexpr double kSoundBound = 1e-10;

// p(x) evaluated with its error bound and the size of its terms.
struct Evaluation {
    double value;  // p(x), or x^-n p(x) when evaluated reversed
    double error;  // bound on |value - exact|
    double size;   // sum |c_i| |x|^i, or x^-n times it when reversed
};

// Horner's rule on the coefficients c[0] ... c[n], highest power first
// (c[0] multiplies x^n), at x; the running error bound of section 5.1:
//   y = c_0, mu = |y| / 2;  y = x y + c_i, mu = |x| mu + |y|;
//   error = u (2 mu - |y|).
inline Evaluation hornerHighFirst(const double* c, std::int32_t n, double x) noexcept {
    constexpr double u = 1.1102230246251565e-16;  // DBL_EPSILON / 2
    const double ax = std::fabs(x);
    double y = c[0];
    double mu = std::fabs(y) * 0.5;
    double size = std::fabs(y);
    for (std::int32_t i = 1; i <= n; ++i) {
        y = x * y + c[i];
        mu = ax * mu + std::fabs(y);
        size = ax * size + std::fabs(c[i]);
    }
    return Evaluation{y, u * (2.0 * mu - std::fabs(y)), size};
}

// The same for the reversed polynomial c[n] ... c[0] at w = 1/x.
inline Evaluation hornerReversed(const double* c, std::int32_t n, double w) noexcept {
    constexpr double u = 1.1102230246251565e-16;
    const double aw = std::fabs(w);
    double y = c[n];
    double mu = std::fabs(y) * 0.5;
    double size = std::fabs(y);
    for (std::int32_t i = n - 1; i >= 0; --i) {
        y = w * y + c[i];
        mu = aw * mu + std::fabs(y);
        size = aw * size + std::fabs(c[i]);
    }
    return Evaluation{y, u * (2.0 * mu - std::fabs(y)), size};
}

// p(x) for p = c[0] x^n + ... + c[n], evaluated so that it stays in range
// (reversed at 1/x beyond the unit circle).
inline Evaluation evaluate(const double* c, std::int32_t n, double x) noexcept {
    if (std::fabs(x) > 1.0) {
        return hornerReversed(c, n, 1.0 / x);
    }
    return hornerHighFirst(c, n, x);
}

// p at x with every term multiplied by one power of two, 2^m, for the
// points where the plain sums leave the range (tiny or huge terms): with
// x = 2^j w, |w| in [1, 2), the coefficients d_i = c_i 2^(j(n-i) + m), m
// chosen so that the largest is near 1, evaluated at w. Multiplying by a
// power of two is exact (a term that underflows is negligible beside the
// largest), so beta is the same ratio, now in range.
inline Evaluation scaledEvaluation(const double* c, std::int32_t n, double x) noexcept {
    const int j = std::ilogb(x);
    int top = -100000;
    for (std::int32_t i = 0; i <= n; ++i) {
        if (c[i] != 0.0) {
            const int e = std::ilogb(c[i]) + j * (n - i);
            top = e > top ? e : top;
        }
    }
    double d[8];  // degree four at most in the closed forms; longer: unscaled
    if (n > 7 || top == -100000) {
        return hornerHighFirst(c, n, x);
    }
    for (std::int32_t i = 0; i <= n; ++i) {
        d[i] = std::ldexp(c[i], j * (n - i) - top);
    }
    return hornerHighFirst(d, n, std::ldexp(x, -j));
}

// The size of the terms within which the plain evaluation is trusted.
inline constexpr double kSmallestPlainSize = 0x1p-900;

// beta(x), with the rounding error counted against the root; NaN when the
// polynomial or x is not finite.
inline double backwardError(const double* c, std::int32_t n, double x) noexcept {
    if (!std::isfinite(x)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    Evaluation e = evaluate(c, n, x);
    if (!(e.size >= kSmallestPlainSize && e.size <= 0x1.fffffffffffffp+1023) && x != 0.0) {
        // Underflowing or overflowing sums: the same ratio, scaled.
        e = scaledEvaluation(c, n, x);
    }
    if (e.size == 0.0) {
        // Every term vanishes: p(x) is exactly 0.
        return 0.0;
    }
    return (std::fabs(e.value) + e.error) / e.size;
}

// beta(x) <= kSoundBound by the full evaluation above, for the points where
// the quick tests below cannot decide. Kept out of line and cold: inlined,
// its scaled evaluation (calls of ilogb and ldexp for every coefficient)
// would be copied into every solver at each of its roots, and the solvers'
// sound calls, which never reach it, would pay for the spills it forces.
[[gnu::noinline, gnu::cold]] inline bool passesFullTest(const double* c, std::int32_t n,
                                                        double x) noexcept {
    return backwardError(c, n, x) <= kSoundBound;
}

// Whether x is a sound root of p: beta(x) <= kSoundBound. False for NaN,
// for an infinite x and for non-finite coefficients.
//
// The solvers call this on every root they report, so it takes the cheap
// road where it can: Horner's rule forward, whatever |x| is, with the a
// priori bound of section 5.1 in place of the running one,
//   |computed p - p| <= gamma_2n sum |c_i| |x|^i,  gamma_2n = 2nu / (1 - 2nu),
// so that the test is |p| <= (kSoundBound - gamma_2n) * size: two
// independent chains and one multiplication, no division. Only where the
// forward sums leave the range (the size overflows, or falls below 2^-900,
// where underflowing terms would lose their relative precision) is beta(x)
// formed as above, reversed beyond the unit circle. The two roads differ by
// a few ulps of the size, so they agree except where beta lies within
// about 1e-15 of kSoundBound.
inline bool isSoundRoot(const double* c, std::int32_t n, double x) noexcept {
    constexpr double u = 1.1102230246251565e-16;
    const double ax = std::fabs(x);
    double y = c[0];
    double size = std::fabs(y);
    for (std::int32_t i = 1; i <= n; ++i) {
        y = x * y + c[i];
        size = ax * size + std::fabs(c[i]);
    }
    if (size >= kSmallestPlainSize && size <= 0x1.fffffffffffffp+1023) {
        const double twoNu = 2.0 * static_cast<double>(n) * u;
        return std::fabs(y) <= (kSoundBound - twoNu / (1.0 - twoNu)) * size;
    }
    return passesFullTest(c, n, x);
}

// isSoundRoot for the monic cubic x^3 + a x^2 + b x + c, its coefficients
// by value: the same operations in the same order (the leading 1 folded:
// x * 1 is x exactly, NaN included), so the same verdict bit for bit, but
// the array that the general test reads is built only on the cold path, so
// that a sound call stores nothing for it.
[[gnu::noinline, gnu::cold]] inline bool passesFullCubicTest(double a, double b, double c,
                                                             double x) noexcept {
    const double p[4] = {1.0, a, b, c};
    return backwardError(p, 3, x) <= kSoundBound;
}

// The factor of the size below which |p| must lie, as isSoundRoot forms it
// for degree 3 (the same operations, folded by the compiler there too).
inline constexpr double kCubicSoundShare =
    kSoundBound - (2.0 * 3.0 * 1.1102230246251565e-16) / (1.0 - 2.0 * 3.0 * 1.1102230246251565e-16);

inline bool isSoundCubicRoot(double a, double b, double c, double x) noexcept {
    const double ax = std::fabs(x);
    double y = x + a;
    double size = ax + std::fabs(a);
    y = x * y + b;
    size = ax * size + std::fabs(b);
    y = x * y + c;
    size = ax * size + std::fabs(c);
    if (size >= kSmallestPlainSize && size <= 0x1.fffffffffffffp+1023) {
        return std::fabs(y) <= kCubicSoundShare * size;
    }
    return passesFullCubicTest(a, b, c, x);
}

#if defined(__SSE2__)
// The lanes' verdicts of the cubic test on x and y: bit 0 for x, bit 1 for
// y; `inRange` where the quick test decides, `passes` where it passes.
struct CubicLaneVerdicts {
    int inRange;
    int passes;
};

// isSoundCubicRoot's quick test on x and y in the two lanes of one register,
// lane by lane its operations in their order, so each lane's verdict is
// that function's where the lane is in range.
inline CubicLaneVerdicts cubicLaneVerdicts(double a, double b, double c, double x,
                                           double y) noexcept {
    const __m128d magnitude = _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffff));
    const __m128d v = _mm_set_pd(y, x);
    const __m128d av = _mm_and_pd(v, magnitude);
    const __m128d pa = _mm_set1_pd(a);
    const __m128d pb = _mm_set1_pd(b);
    const __m128d pc = _mm_set1_pd(c);
    __m128d value = _mm_add_pd(v, pa);
    __m128d size = _mm_add_pd(av, _mm_and_pd(pa, magnitude));
    value = _mm_add_pd(_mm_mul_pd(v, value), pb);
    size = _mm_add_pd(_mm_mul_pd(av, size), _mm_and_pd(pb, magnitude));
    value = _mm_add_pd(_mm_mul_pd(v, value), pc);
    size = _mm_add_pd(_mm_mul_pd(av, size), _mm_and_pd(pc, magnitude));
    const int inRange =
        _mm_movemask_pd(_mm_and_pd(_mm_cmpge_pd(size, _mm_set1_pd(kSmallestPlainSize)),
                                   _mm_cmple_pd(size, _mm_set1_pd(0x1.fffffffffffffp+1023))));
    const int passes = _mm_movemask_pd(_mm_cmple_pd(
        _mm_and_pd(value, magnitude), _mm_mul_pd(_mm_set1_pd(kCubicSoundShare), size)));
    return CubicLaneVerdicts{inRange, passes};
}
#endif

// The same for two values x and y at once: both sound. With SSE2 the two
// evaluations share one register (cubicLaneVerdicts), so each lane's
// verdict is isSoundCubicRoot's; a lane out of the range takes the full
// test, as there.
inline bool areSoundCubicRoots(double a, double b, double c, double x, double y) noexcept {
#if defined(__SSE2__)
    const CubicLaneVerdicts lanes = cubicLaneVerdicts(a, b, c, x, y);
    if (lanes.inRange == 3) {
        return lanes.passes == 3;
    }
    return ((lanes.inRange & 1) != 0 ? (lanes.passes & 1) != 0 : passesFullCubicTest(a, b, c, x)) &&
           ((lanes.inRange & 2) != 0 ? (lanes.passes & 2) != 0 : passesFullCubicTest(a, b, c, y));
#else
    return isSoundCubicRoot(a, b, c, x) && isSoundCubicRoot(a, b, c, y);
#endif
}

// The same test for a root of the monic quartic x^4 + a x^3 + b x^2 + c x + d,
// in the form the quartic solver asks it of every root it reports: p and the
// sum of its terms by Estrin's scheme, p = (x^2 + a x + b) x^2 + (c x + d),
// whose short chains of dependent operations the processor overlaps for the
// four roots at once. Each term passes through at most six roundings, so
// 16 u times the sum bounds the rounding of p (first order); the sum itself
// is a lower bound to within 6 u. Where the sum is not a normal number well
// inside the range, or is NaN, the general test decides.
inline bool isSoundQuarticRoot(const double* p, double x) noexcept {
    constexpr double u = 1.1102230246251565e-16;
    const double ax = std::fabs(x);
    const double x2 = x * x;
    const double value = ((x2 + p[1] * x) + p[2]) * x2 + (p[3] * x + p[4]);
    const double size = ((x2 + std::fabs(p[1]) * ax) + std::fabs(p[2])) * x2 +
                        (std::fabs(p[3]) * ax + std::fabs(p[4]));
    if (size > 0x1p-960 && size < 0x1p960) {
        return std::fabs(value) <= (kSoundBound - 24.0 * u) * size;
    }
    return passesFullTest(p, 4, x);
}

[[gnu::noinline, gnu::cold]] inline bool passesFullQuarticTest(double a, double b, double c,
                                                               double d, double x) noexcept {
    const double p[5] = {1.0, a, b, c, d};
    return backwardError(p, 4, x) <= kSoundBound;
}

#if defined(__SSE2__)
// The lanes' verdicts of the quartic test on x and y: bit 0 for x, bit 1 for
// y; `inRange` where the quick test decides, `passes` where it passes.
struct LaneVerdicts {
    int inRange;
    int passes;
};

inline LaneVerdicts quarticLaneVerdicts(double a, double b, double c, double d, double x,
                                        double y) noexcept {
    constexpr double u = 1.1102230246251565e-16;
    const __m128d magnitude = _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffff));
    const __m128d v = _mm_set_pd(y, x);
    const __m128d av = _mm_and_pd(v, magnitude);
    const __m128d v2 = _mm_mul_pd(v, v);
    const __m128d p1 = _mm_set1_pd(a);
    const __m128d p2 = _mm_set1_pd(b);
    const __m128d p3 = _mm_set1_pd(c);
    const __m128d p4 = _mm_set1_pd(d);
    const __m128d value = _mm_add_pd(
        _mm_mul_pd(_mm_add_pd(_mm_add_pd(v2, _mm_mul_pd(p1, v)), p2), v2),
        _mm_add_pd(_mm_mul_pd(p3, v), p4));
    const __m128d size = _mm_add_pd(
        _mm_mul_pd(_mm_add_pd(_mm_add_pd(v2, _mm_mul_pd(_mm_and_pd(p1, magnitude), av)),
                              _mm_and_pd(p2, magnitude)),
                   v2),
        _mm_add_pd(_mm_mul_pd(_mm_and_pd(p3, magnitude), av), _mm_and_pd(p4, magnitude)));
    const int inRange = _mm_movemask_pd(_mm_and_pd(_mm_cmpgt_pd(size, _mm_set1_pd(0x1p-960)),
                                                   _mm_cmplt_pd(size, _mm_set1_pd(0x1p960))));
    const int passes = _mm_movemask_pd(_mm_cmple_pd(
        _mm_and_pd(value, magnitude), _mm_mul_pd(_mm_set1_pd(kSoundBound - 24.0 * u), size)));
    return LaneVerdicts{inRange, passes};
}
#endif

// The same test for two roots x and y at once: both sound. Where SSE2 is
// there (every x86-64 processor), the two evaluations run side by side in
// the two lanes of one register: the same operations in the same order as
// isSoundQuarticRoot's, lane by lane, so each lane's value, size and verdict
// are that function's bit for bit, in about half the instructions. A lane
// whose size is out of the range takes the general test, as there. The
// coefficients come by value, and the array the general test reads is
// built on the cold path only, so that a sound call stores nothing for it.
inline bool areSoundQuarticRoots(double a, double b, double c, double d, double x,
                                 double y) noexcept {
#if defined(__SSE2__)
    const LaneVerdicts lanes = quarticLaneVerdicts(a, b, c, d, x, y);
    if (lanes.inRange == 3) {
        return lanes.passes == 3;
    }
    return ((lanes.inRange & 1) != 0 ? (lanes.passes & 1) != 0
                                     : passesFullQuarticTest(a, b, c, d, x)) &&
           ((lanes.inRange & 2) != 0 ? (lanes.passes & 2) != 0
                                     : passesFullQuarticTest(a, b, c, d, y));
#else
    const double p[5] = {1.0, a, b, c, d};
    return isSoundQuarticRoot(p, x) && isSoundQuarticRoot(p, y);
#endif
}

// Four roots, as two pairs, out of line: where a lane left the quick test's
// range.
[[gnu::noinline, gnu::cold]] inline bool areFourSoundQuarticRootsSlowly(
    double a, double b, double c, double d, double w, double x, double y, double z) noexcept {
    return areSoundQuarticRoots(a, b, c, d, w, x) && areSoundQuarticRoots(a, b, c, d, y, z);
}

// w, x, y and z all sound: both pairs evaluated before either verdict is
// read, so that the quick path holds nothing across a call (the general
// test's) and keeps its values in registers. Where every lane is in range
// the verdict is the four lanes'; otherwise it is the two pairs' tests, the
// same answer.
inline bool areFourSoundQuarticRoots(double a, double b, double c, double d, double w, double x,
                                     double y, double z) noexcept {
#if defined(__SSE2__)
    const LaneVerdicts first = quarticLaneVerdicts(a, b, c, d, w, x);
    const LaneVerdicts second = quarticLaneVerdicts(a, b, c, d, y, z);
    if ((first.inRange & second.inRange) == 3) {
        return (first.passes & second.passes) == 3;
    }
#endif
    return areFourSoundQuarticRootsSlowly(a, b, c, d, w, x, y, z);
}

// The same with the coefficients in an array, p[0] = 1 unread.
inline bool areSoundQuarticRoots(const double* p, double x, double y) noexcept {
    return areSoundQuarticRoots(p[1], p[2], p[3], p[4], x, y);
}

}  // namespace zulmthv::roots

#endif
