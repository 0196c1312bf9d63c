// Whether the cubic's values (roots/cubic/steps.hpp) are sound: every value
// reported is a root to a backward error of at most kSoundBound
// (roots/shared/backward_error.hpp), and no real root that is well conditioned
// is missing.
//
// Completeness, cheaply: three distinct values leave no real root out. With
// one value x1 (or with the repeated-root form's simple root x1), the rest
// of the cubic is the quadratic x^2 + e1 x + e0 that dividing by x - x1
// leaves; its discriminant e1^2 - 4 e0 says whether the other two roots are
// real. One real root is complete while the discriminant is clearly negative
// (below -kPairMargin of its terms), and the repeated-root form while it is
// not clearly positive (at most kPairMargin): a pair that close is within
// 1e-3 of its size of a double root. Anything else (a real pair, or a
// discriminant that is not a number) is handed to the repair, which keeps
// the values unless it finds a well-conditioned root they miss. The margin
// is wide for a reason: x1 is only known to be a root to its backward error,
// so the deflated quadratic inherits that error times x1's condition.
//
// Deflation is taken in the stable direction: forward (e1 = a + x1,
// e0 = b + x1 e1) when x1 is the smaller beside the other two, |x1|^3 < |c|
// (x1 = 0 included); backward (e0 = -c/x1, e1 = (e0 - b)/x1) when it is the
// larger. The test needs only the discriminant's sign beside its terms, so
// it multiplies the backward one through by x1^4 and divides nothing; a
// product that overflows (at the ends of the range) makes it fail, and the
// repair, which works on the scaled cubic, decides.
#ifndef ZULMTHV_ROOTS_CUBIC_SOUNDNESS_HPP
#define ZULMTHV_ROOTS_CUBIC_SOUNDNESS_HPP

#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "roots/cubic/steps.hpp"
#include "roots/shared/backward_error.hpp"
#include "roots/shared/double_root_check.hpp"

namespace zulmthv::cubic {

// The margin decides only whether the repair is asked, not what is reported.
// One real root comes from D < -tol, where the pair is complex unless
// rounding hid a real one; a pair the margin could treat either way is then
// complex, the repair finds no real root to add, and the values stay. The
// repeated-root form's double value passes the root test only where the
// pair is within some 4e-10 of its size of a double root (|p(t)| is at
// least the simple root's factor times the half-separation squared), far
// inside the margin on either side. Measured: moved anywhere from -1e-6 to 1e-4
// it changed no result over 400,000 cubics built from close real pairs,
// near-real complex pairs and near-triple clusters (solved directly and
// through the dispatcher). What it sets is how often the repair runs; the
// verdicts on both sides are pinned in tests/unit/cubic_soundness_test.cpp.
inline constexpr double kPairMargin = 1e-6;

// x^3 + a x^2 + b x + c = (x - x1)(x^2 + e1 x + e0) for a root x1.
struct Deflated {
    double e1;
    double e0;
};

inline Deflated deflate(double a, double b, double c, double x1) noexcept {
    if (x1 == 0.0 || std::fabs(x1 * x1 * x1) < std::fabs(c)) {
        const double e1 = a + x1;
        return Deflated{e1, b + x1 * e1};
    }
    const double e0 = -c / x1;
    return Deflated{(e0 - b) / x1, e0};
}

// The sign of e1^2 - 4 e0 beside its terms, without a division: its value
// and the larger of its two terms, both multiplied by x1^4 where the
// deflation is backward (e1 x1^2 = -(c + b x1), e0 x1^2 = -c x1), as is.
struct PairDiscriminant {
    double value;
    double size;
};

// Each direction's discriminant, as pairDiscriminant forms it.
inline PairDiscriminant forwardPairDiscriminant(double a, double b, double x1) noexcept {
    const double e1 = a + x1;
    const double square = e1 * e1;
    const double product = 4.0 * (b + x1 * e1);
    const double size = std::fabs(product) > square ? std::fabs(product) : square;
    return PairDiscriminant{square - product, size};
}

inline PairDiscriminant backwardPairDiscriminant(double b, double c, double x1) noexcept {
    const double f = c + b * x1;
    const double square = f * f;
    const double product = (-4.0 * c) * (x1 * x1 * x1);
    const double size = std::fabs(product) > square ? std::fabs(product) : square;
    return PairDiscriminant{square - product, size};
}

inline PairDiscriminant pairDiscriminant(double a, double b, double c, double x1) noexcept {
    if (x1 == 0.0 || std::fabs(x1 * x1 * x1) < std::fabs(c)) {
        return forwardPairDiscriminant(a, b, x1);
    }
    return backwardPairDiscriminant(b, c, x1);
}

// Every value a sound root of x^3 + a x^2 + b x + c.
inline bool valuesAreSound(double a, double b, double c, const Roots& r) noexcept {
    for (std::int32_t i = 0; i < r.count; ++i) {
        if (!roots::isSoundCubicRoot(a, b, c, r.values[i])) {
            return false;
        }
    }
    return true;
}

// The trigonometric form's values err by a few ulps of the largest root
// (m cos(theta_i) - a/3 with |m| and |a/3| at most about twice it), so a
// value within a factor 2^6 of the largest has a backward error of at most
// some 2^6 times that: sound without evaluating (measured: below 5e-12,
// twenty times below the bound). Only the
// values smaller than that (small roots beside a large one, the form's
// known weakness) are evaluated, and all three where Q^3 is below 2^-960,
// where its rounding (near the subnormal range) no longer is relative, or
// where D is below 1e-4 Q^3: roots that close together make acos lose
// digits near +-1.
// tests/unit/cubic_soundness_test.cpp measures the claim.
inline constexpr double kTrustedShare = 0x1p-6;
inline constexpr double kSmallestTrustedQ3 = 0x1p-960;

inline constexpr double kSeparatedShare = 1e-4;

inline bool threeDistinctAreSound(double a, double b, double c, double q3, double d,
                                  const Roots& r) noexcept {
    const double m0 = std::fabs(r.values[0]);
    const double m1 = std::fabs(r.values[1]);
    const double m2 = std::fabs(r.values[2]);
    // The largest magnitude as two selections, which compile to max
    // instructions: a tree of comparisons would branch on which root is
    // the largest, a coin toss. (With a NaN value the two may differ, but
    // the verdict does not: a NaN fails its own comparison below, and its
    // evaluation.)
    const double m01 = m0 > m1 ? m0 : m1;
    const double largest = (m01 > m2 ? m01 : m2) * kTrustedShare;
    if (!(largest <= 0x1.fffffffffffffp+1023) || !(q3 >= kSmallestTrustedQ3) ||
        !(d >= kSeparatedShare * q3)) {
        return valuesAreSound(a, b, c, r);  // NaN or infinite values, tiny Q^3,
    }                                       // near-multiple roots
    return (m0 >= largest || roots::isSoundCubicRoot(a, b, c, r.values[0])) &&
           (m1 >= largest || roots::isSoundCubicRoot(a, b, c, r.values[1])) &&
           (m2 >= largest || roots::isSoundCubicRoot(a, b, c, r.values[2]));
}

// No real root beside x1 that the values leave out; r.values[0] is x1.
inline bool looksComplete(double a, double b, double c, Case kind, const Roots& r) noexcept {
    if (kind == Case::ThreeDistinct) {
        return true;
    }
    const double x1 = r.values[0];
    if (kind == Case::OneReal) {
        const PairDiscriminant disc = pairDiscriminant(a, b, c, x1);
        return disc.value < -kPairMargin * disc.size;
    }
    // The repeated-root form: where both directions give the verdict, the
    // one that would be chosen gives it too, so it is settled without the
    // choice, whose branch is a coin toss on these cubics; only where the
    // two differ is the stable direction chosen. (Measured: 0.92 of the
    // time on repeated roots. The solver itself asks repeatedFormIsSound,
    // which computes both directions in two lanes; this form is its slow
    // path and the tests' reference.)
    const PairDiscriminant forward = forwardPairDiscriminant(a, b, x1);
    const PairDiscriminant backward = backwardPairDiscriminant(b, c, x1);
    if (static_cast<int>(forward.value <= kPairMargin * forward.size) &
        static_cast<int>(backward.value <= kPairMargin * backward.size)) {
        return true;
    }
    const PairDiscriminant disc = pairDiscriminant(a, b, c, x1);
    return disc.value <= kPairMargin * disc.size;
}

#if defined(__SSE2__)
// Both directions' discriminants at x1 in the two lanes of one register,
// lane by lane the operations of forwardPairDiscriminant (lane 0, from the
// forward deflation's e1 and e0) and backwardPairDiscriminant (lane 1, from
// x1^3), so that a comparison of the lanes gives those functions' verdicts
// without a branch on which direction is stable.
struct PairDiscriminantLanes {
    __m128d value;
    __m128d size;
};

inline PairDiscriminantLanes pairDiscriminantLanes(double b, double c, double x1, double e1,
                                                   double e0, double cube) noexcept {
    const __m128d magnitude = _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffff));
    const __m128d first = _mm_set_pd(c + b * x1, e1);
    const __m128d square = _mm_mul_pd(first, first);
    const __m128d product = _mm_mul_pd(_mm_set_pd(-4.0 * c, 4.0), _mm_set_pd(cube, e0));
    return PairDiscriminantLanes{_mm_sub_pd(square, product),
                                 _mm_max_pd(_mm_and_pd(product, magnitude), square)};
}
#endif

// The share of |x|^3 + |c| below which |p(x)| proves a root sound at once.
// Those two terms are part of the size sum |c_i| |x|^i, so
// |p| <= kQuickShare (|x|^3 + |c|) implies |p| <= kSoundBound * size even
// with the rounding of p (gamma_6 of the size, the a priori bound of
// isSoundCubicRoot) and of the two terms (three roundings) counted: the
// share is isSoundCubicRoot's, made smaller by 16 u for the latter and for
// the rounding of that test's own size (six roundings of positive terms).
// So it also implies that test's verdict where its size is in range: a root
// it accepts is one the full test accepts. At a cubic's single real root x1
// beside a complex pair z the two terms are at least a quarter of the size
// (the size is at most 2 |x1| (|x1| + |z|)^2, the two terms
// |x1| (x1^2 + |z|^2)), so only a backward error within a factor 4 of the
// bound is left to the full test.
// No verdict moves with the 16 u while the share stays at most
// kCubicSoundShare and the full test's size is in range: y is the full
// test's value by the same operations, and its size, summed from the same
// products with |a| and |b| added in, is at least the two terms as computed
// (rounding is monotone, and a double plus a non-negative one rounds to no
// less), so the quick bound is at most the full one. The margin counts only
// where that size passes the largest double while the two terms do not
// (|x1|^3 and |c| each near half of it), where the full test is the scaled
// one of the exact terms; there a share raised to kCubicSoundShare could
// accept a value that test rejects by its rounding alone.
inline constexpr double kQuickShare =
    roots::kCubicSoundShare * (1.0 - 16.0 * 1.1102230246251565e-16);

// The one-real-root case. Horner's rule at x1 gives p(x1) and on the way the
// coefficients of the forward deflation (e1 = x1 + a, e0 = x1 e1 + b, the
// same operations as forwardPairDiscriminant's), and x1^3, which chooses
// the direction, is the cube the quick test compares: one evaluation serves
// the root test and the completeness test.
inline bool oneRealIsSound(double a, double b, double c, double x1) noexcept {
    const double e1 = x1 + a;
    const double e0 = x1 * e1 + b;
    const double y = x1 * e0 + c;
    const double cube = x1 * x1 * x1;
    const double twoTerms = std::fabs(cube) + std::fabs(c);
    const bool quick = twoTerms >= roots::kSmallestPlainSize &&
                       twoTerms <= 0x1.fffffffffffffp+1023 &&
                       std::fabs(y) <= kQuickShare * twoTerms;
    if (!quick && !roots::isSoundCubicRoot(a, b, c, x1)) {
        return false;
    }
    // Both directions' discriminants, side by side in the two lanes of one
    // register, and the stable one's verdict picked without a branch: which
    // direction is stable is a coin toss on these cubics (whether the real
    // root is smaller than the pair), and a branch on it mispredicts every
    // other call. Lane by lane the operations of forwardPairDiscriminant and
    // backwardPairDiscriminant, so the verdict is theirs.
    const bool forward = x1 == 0.0 || std::fabs(cube) < std::fabs(c);
#if defined(__SSE2__)
    const PairDiscriminantLanes disc = pairDiscriminantLanes(b, c, x1, e1, e0, cube);
    const int complexPair = _mm_movemask_pd(
        _mm_cmplt_pd(disc.value, _mm_mul_pd(_mm_set1_pd(-kPairMargin), disc.size)));
    return ((complexPair >> (forward ? 0 : 1)) & 1) != 0;
#else
    const PairDiscriminant disc =
        forward ? forwardPairDiscriminant(a, b, x1) : backwardPairDiscriminant(b, c, x1);
    return disc.value < -kPairMargin * disc.size;
#endif
}

// The repeated-root form's values x1, t, t by the tests one after the
// other: both values sound, the pair beside x1 complete, and t a double
// root (a triple one where x1 equals it) by its derivatives
// (roots/shared/double_root_check.hpp). A NaN t is given "twice" but equals
// nothing, so it is no repeated value to ask about. Out of line: the quick
// path below answers nearly every call.
[[gnu::noinline, gnu::cold]] inline bool repeatedFormIsSoundSlowly(double a, double b, double c,
                                                                   const Roots& r) noexcept {
    if (!roots::areSoundCubicRoots(a, b, c, r.values[0], r.values[1]) ||
        !looksComplete(a, b, c, Case::Repeated, r)) {
        return false;
    }
    if (r.values[1] != r.values[2]) {
        return true;
    }
    const double p[4] = {1.0, a, b, c};
    const std::int32_t multiplicity = r.values[0] == r.values[1] ? 3 : 2;
    return roots::isPlausibleMultipleRoot(p, 3, r.values[1], multiplicity);
}

// The same verdict with every test computed side by side and combined
// before one branch: the two values' evaluations in the two lanes of one
// register, both directions' discriminants in two more, and p'(t) beside
// its terms. Each is a test the slow path makes, and all of them passing
// (with x1 != t, so that t is a double root and not a triple one) is its
// verdict; where any fails, the slow path decides. Branches cost these
// calls more than their arithmetic does: separate tests measured 8 to 20 %
// slower on repeated roots than the same tests combined.
inline bool repeatedFormIsSound(double a, double b, double c, const Roots& r) noexcept {
#if defined(__SSE2__)
    const double x1 = r.values[0];
    const double t = r.values[1];
    const roots::CubicLaneVerdicts lanes = roots::cubicLaneVerdicts(a, b, c, x1, t);
    const double e1 = a + x1;
    const double e0 = b + x1 * e1;
    const PairDiscriminantLanes disc = pairDiscriminantLanes(b, c, x1, e1, e0, x1 * x1 * x1);
    const int close = _mm_movemask_pd(
        _mm_cmple_pd(disc.value, _mm_mul_pd(_mm_set1_pd(kPairMargin), disc.size)));
    // p'(t) beside its terms by the operations of derivativeOfOrderVanishes
    // (p, 3, 1, t) but its first, 0 t + 3, which is 3 for every finite t (a
    // t that is not finite fails the lanes' test, so the verdict never rests
    // on this one there).
    const double twoA = a * 2.0;
    const double at = std::fabs(t);
    const double slopeValue = (3.0 * t + twoA) * t + b;
    const double slopeSize = (3.0 * at + std::fabs(twoA)) * at + std::fabs(b);
    const int slope =
        static_cast<int>(std::fabs(slopeValue) <= roots::kDoubleRootSlope * slopeSize);
    const int quick = static_cast<int>(lanes.inRange == 3) & static_cast<int>(lanes.passes == 3) &
                      static_cast<int>(close == 3) & slope & static_cast<int>(x1 != t);
    if (quick != 0) {
        return true;
    }
#endif
    return repeatedFormIsSoundSlowly(a, b, c, r);
}

inline bool isSound(double a, double b, double c, const Classified& kind,
                    const Roots& r) noexcept {
    if (kind.kind == Case::ThreeDistinct) {
        return threeDistinctAreSound(a, b, c, kind.q3, kind.d, r);
    }
    if (kind.kind == Case::Repeated) {
        // The repeated-root form writes its double root twice, the same
        // double both times: one evaluation answers for both, and it shares
        // a register with the simple root's.
        return roots::areSoundCubicRoots(a, b, c, r.values[0], r.values[1]) &&
               looksComplete(a, b, c, kind.kind, r);
    }
    return oneRealIsSound(a, b, c, r.values[0]);
}

}  // namespace zulmthv::cubic

#endif
