// The quadratic formula's result, checked, and its repair where the check
// fails.
//
// Worth a second look is a result with a root that is unsound, or whose D
// had terms out of the normal range, so that the count itself may be wrong;
// a x^2 = 0 (b = c = 0, the double root 0) is exact. The scaled formula's
// count comes from terms in range: where it differs, the formula's count is
// taken to be wrong (a root missing or false) and the scaled result replaces
// it if its roots are sound. Otherwise the formula's roots stay, unless they
// are unsound and the scaled ones less so (a root beyond the range of double,
// or below its normal range, stays unsound either way).
#include "roots/quadratic/sound_roots.hpp"

#include <cmath>

#include "roots/quadratic/by_scaling.hpp"
#include "roots/quadratic/soundness.hpp"
#include "roots/shared/backward_error.hpp"

namespace zulmthv::quadratic {

namespace {

// How many of the roots reported are not sound roots (none for no root).
int unsoundRoots(double a, double b, double c, const Roots& r) noexcept {
    const double p[3] = {a, b, c};
    if (r.count == 0) {
        return 0;
    }
    return static_cast<int>(!roots::isSoundRoot(p, 2, r.first)) +
           static_cast<int>(!roots::isSoundRoot(p, 2, r.second));
}

}  // namespace

Roots soundRoots(double a, double b, double c) noexcept {
    const Roots found = steps(a, b, c);
    if (staysInRange(found)) {
        return found;
    }
    const bool exact = b == 0.0 && c == 0.0;
    const bool countTrusted =
        found.terms >= kSmallestTrustedTerm && found.terms <= kLargestTrustedTerm;
    if (exact || (countTrusted && isSound(a, b, c, found)) ||
        !(std::isfinite(a) && std::isfinite(b) && std::isfinite(c))) {
        return found;
    }
    const Roots scaled = solveByScaling(a, b, c);
    const int unsoundScaled = unsoundRoots(a, b, c, scaled);
    if (scaled.count != found.count ? unsoundScaled == 0
                                    : unsoundScaled < unsoundRoots(a, b, c, found)) {
        return scaled;
    }
    return found;
}

}  // namespace zulmthv::quadratic
