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
// Range: the resolvent's discriminant grows as the twelfth power of the
// roots. Where the coefficients put it near overflow or underflow (or are
// NaN) the count is kUnknown, and any result with fewer than four roots is
// looked at again.
#ifndef ZULMTHV_ROOTS_QUARTIC_ROOT_COUNT_HPP
#define ZULMTHV_ROOTS_QUARTIC_ROOT_COUNT_HPP

#include <cmath>
#include <cstdint>

namespace zulmthv::quartic {

inline constexpr std::int32_t kUnknown = -1;

inline std::int32_t realRootCount(double a, double b, double c, double d,
                                  std::int32_t resolventRoots) noexcept {
    // The resolvent's discriminant grows as the twelfth power of the roots:
    // with roots below about 1e19 (|a|, |b|^(1/2), |c|^(1/3), |d|^(1/4)) and
    // terms of x-degree four above 1e-76 it, P and D stay in range.
    const double ac = a * c;
    const double bb = b * b;
    // One branch on all five tests (they are combined without short
    // circuits: each is a comparison, cheaper than a branch).
    const int inRange = static_cast<int>(std::fabs(a) < 1e19) &
                        static_cast<int>(std::fabs(b) < 1e38) &
                        static_cast<int>(std::fabs(c) < 1e57) &
                        static_cast<int>(std::fabs(d) < 1e76) &
                        static_cast<int>((std::fabs(ac) + std::fabs(d) * 4.0) + bb > 1e-76);
    if (inRange == 0) {
        return kUnknown;
    }
    if (resolventRoots == 1) {
        return 2;
    }
    const double aa = a * a;
    const double p = b * 8.0 - aa * 3.0;
    const double q = (((d * 64.0 - bb * 16.0) + (aa * b) * 16.0) - ac * 16.0) - (aa * aa) * 3.0;
    return (static_cast<int>(p < 0.0) & static_cast<int>(q < 0.0)) != 0 ? 4 : 0;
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

}  // namespace zulmthv::quartic

#endif
