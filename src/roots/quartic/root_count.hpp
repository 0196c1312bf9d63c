// How many distinct real roots the monic quartic x^4 + a x^3 + b x^2 + c x + d
// has: the quartic solver's completeness check
// (roots/quartic/solve_quartic.cpp).
//
// Ferrari's resolvent cubic has the quartic's discriminant, so the number of
// its real roots, which the solver already has, gives the sign:
//   one real resolvent root      Delta < 0: two real roots and a complex pair
//   three                        Delta >= 0: four real roots when
//                                P = 8b - 3a^2 < 0 and
//                                D = 64d - 16b^2 + 16a^2 b - 16ac - 3a^4 < 0,
//                                none otherwise
// The cubic solver decides one root or three by its own discriminant, with
// a tolerance; where that is rounding, the quartic is within rounding of a
// multiple root, whose roots are ill conditioned, and a wrong count only
// sends the result to the repair, which keeps it unless it finds more
// well-conditioned roots. Within Delta > 0 the two cases are apart (a change
// between them goes through Delta = 0), and a P or D close to 0 there
// belongs to the case without real roots, so P and D are taken as computed.
//
// Within Delta >= 0, where the signs say none but P is within 1e-4 of the
// size of its terms (the four roots within a few percent of each other,
// where Delta's own sign is rounding), or P < 0 and D is within 1e-8 of the
// size of its terms (D's sign may be rounding's), the count is kUnknown too.
//
// Range: the resolvent's discriminant grows as the twelfth power of the
// roots. Where the coefficients put it near overflow or underflow (or are
// NaN) the count is kUnknown, and any result with fewer than four roots is
// looked at again.
#ifndef ZULMTHV_ROOTS_QUARTIC_ROOT_COUNT_HPP
#define ZULMTHV_ROOTS_QUARTIC_ROOT_COUNT_HPP

#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zulmthv::quartic {

inline constexpr std::int32_t kUnknown = -1;
inline constexpr double kSignOfDInDoubt = 1e-8;
inline constexpr double kClusterShare = 1e-4;

inline std::int32_t realRootCount(double a, double b, double c, double d,
                                  std::int32_t resolventRoots) noexcept {
    // The resolvent's discriminant grows as the twelfth power of the roots:
    // with roots below about 1e19 (|a|, |b|^(1/2), |c|^(1/3), |d|^(1/4)) and
    // terms of x-degree four above 1e-76 it, P and D stay in range.
    const double ac = a * c;
    const double bb = b * b;
    // One branch on all five tests (they are combined without short
    // circuits: each is a comparison, cheaper than a branch; the four bounds
    // two at a time where SSE2 is there, the same ordered comparisons, NaN
    // failing them).
#if defined(__SSE2__)
    const __m128d magnitude = _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffff));
    const __m128d ab = _mm_and_pd(_mm_set_pd(b, a), magnitude);
    const __m128d cd = _mm_and_pd(_mm_set_pd(d, c), magnitude);
    const __m128d below = _mm_and_pd(_mm_cmplt_pd(ab, _mm_set_pd(1e38, 1e19)),
                                     _mm_cmplt_pd(cd, _mm_set_pd(1e76, 1e57)));
    const int inRange = static_cast<int>(_mm_movemask_pd(below) == 3) &
                        static_cast<int>((std::fabs(ac) + std::fabs(d) * 4.0) + bb > 1e-76);
#else
    const int inRange = static_cast<int>(std::fabs(a) < 1e19) &
                        static_cast<int>(std::fabs(b) < 1e38) &
                        static_cast<int>(std::fabs(c) < 1e57) &
                        static_cast<int>(std::fabs(d) < 1e76) &
                        static_cast<int>((std::fabs(ac) + std::fabs(d) * 4.0) + bb > 1e-76);
#endif
    if (inRange == 0) {
        return kUnknown;
    }
    if (resolventRoots == 1) {
        return 2;
    }
    const double aa = a * a;
    const double p = b * 8.0 - aa * 3.0;
    const double q = (((d * 64.0 - bb * 16.0) + (aa * b) * 16.0) - ac * 16.0) - (aa * aa) * 3.0;
    if ((static_cast<int>(p < 0.0) & static_cast<int>(q < 0.0)) != 0) {
        return 4;
    }
    // None by the signs; but -P is the sum of the squared differences of the
    // roots: where it is within kClusterShare of the size of its terms, all
    // four roots lie within a few percent of each other, Delta (a product of
    // twelve of those differences) is rounding, and so is the resolvent's
    // count (two real roots 0.147523, 0.147623 beside the pair
    // 0.147478 +- 1.4e-4 i give three resolvent roots). And where P < 0 and
    // D is within kSignOfDInDoubt of the size of its terms, D's sign, which
    // decides between four real roots and none, may be rounding's: four
    // real roots within a few percent of each other give such a D (a spread
    // of 1e-2 gives 3e-14 of its terms, 1e-3 rounding). (Where the signs say
    // four, a result with fewer is looked at again anyway.)
    if (std::fabs(p) <= kClusterShare * (std::fabs(b) * 8.0 + aa * 3.0)) {
        return kUnknown;
    }
    if (p < 0.0) {
        const double dSize = (((std::fabs(d) * 64.0 + bb * 16.0) + std::fabs(aa * b) * 16.0) +
                              std::fabs(ac) * 16.0) +
                             (aa * aa) * 3.0;
        if (q <= kSignOfDInDoubt * dSize) {
            return kUnknown;
        }
    }
    return 0;
}

// Whether `count` distinct real roots found leave none out by that count:
// four always; fewer where the count is known and not larger.
inline bool countShowsNoneMissing(double a, double b, double c, double d,
                                  std::int32_t resolventRoots, std::int32_t count) noexcept {
    if (count == 4) {
        return true;
    }
    const std::int32_t expected = realRootCount(a, b, c, d, resolventRoots);
    return expected != kUnknown && count >= expected;
}

// Where two roots x, y were found and the count says two, whether the factor
// they leave, x^2 + alpha x + beta (alpha = a + x + y from the x^3 term,
// beta = d / (x y) from the constant), is near a double root without being
// one to rounding: its discriminant alpha^2 - 4 beta, relative to
// alpha^2 + 4 |beta|, above -kPairNearlyReal and outside +-kPairDouble. The
// pair is then a small change away from two real roots, and the resolvent's
// one-root verdict, which the count rests on, may be its rounding: four real
// roots within 1 % of each other (10000, 10001, 10010, 10100) give the
// resolvent one real root, and Ferrari's steps two roots, the second of them
// a blend of the cluster's other three (the share is -7.6e-7 there). A
// genuine complex pair passes unless its imaginary part is below about 1 % of
// its real part; the repair's search by isolation then settles it. Within
// kPairDouble the pair is a double root to the rounding of the coefficients
// (a double root divided by a leading coefficient gives 1e-17 to 1e-13),
// whose two roots may be given either way, as before. A zero root (x y = 0),
// and NaN, leave no doubt (without a branch of their own).
inline constexpr double kPairNearlyReal = 1e-4;
inline constexpr double kPairDouble = 1e-12;

inline bool leavesANearlyRealPair(double a, double d, double x, double y) noexcept {
    // A zero root makes beta infinite or NaN, and both tests then fail.
    const double m = x * y;
    const double alpha = a + (x + y);
    const double beta = d / m;
    const double aa = alpha * alpha;
    const double disc = aa - beta * 4.0;
    const double size = aa + std::fabs(beta) * 4.0;
    return disc > -kPairNearlyReal * size && std::fabs(disc) > kPairDouble * size;
}

}  // namespace zulmthv::quartic

#endif
