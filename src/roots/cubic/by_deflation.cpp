// Real roots of x^3 + a x^2 + b x + c by one polished root and deflation
// (after Kahan, "To solve a real cubic equation", 1986, and Flocke,
// "Algorithm 954", ACM TOMS 41(4), 2015).
//
// The closed form's values are good starts: the trigonometric form's are
// accurate relative to the largest root, Cardano's to a third of the digits
// at worst. Each is polished by safeguarded Newton steps; the anchor is the
// largest of them that is a sound root, the one the trigonometric form gets
// best. The caller's starts (the closed form's values on the unscaled cubic,
// scaled) are tried first, as they cost nothing more; where none of them
// polishes into a root (they overflowed), the closed form on these
// coefficients gives new ones, and where none of those does either,
// bisection on the sign change over the Cauchy bound 1 + max |coefficient|
// finds one. Dividing the cubic by x - anchor in the
// stable direction leaves x^2 + e1 x + e0, solved without cancellation
// (q = -(e1 + sgn(e1) sqrt(e1^2 - 4 e0)) / 2, roots q and e0/q); its roots
// are polished on the cubic itself, so the deflation's rounding does not
// stay in them. Small roots beside a large one thus come out to their own
// relative precision, which the trigonometric form cannot give them.
//
// Special cases:
//   e1^2 - 4 e0 < 0   a complex pair; its real part -e1/2 is kept as a double
//                     root only where it is a sound root and the closed form
//                     said three
//   two roots meet    two equal polished values (the anchor among them): the
//                     simple root, then the double root twice
#include "roots/cubic/by_deflation.hpp"

#include <cmath>
#include <limits>
#include <utility>

#include "roots/cubic/soundness.hpp"
#include "roots/quadratic/sound_roots.hpp"
#include "roots/shared/backward_error.hpp"
#include "roots/shared/newton_polish.hpp"

namespace zulmthv::cubic {

namespace {

constexpr std::int32_t kPolishSteps = 8;

double larger(double x, double y) noexcept { return x > y ? x : y; }

// A real root by bisection of the sign change of a monic cubic over
// [-bound, bound], then polished.
double rootByBisection(const double* p) noexcept {
    const double bound =
        1.0 + larger(std::fabs(p[1]), larger(std::fabs(p[2]), std::fabs(p[3])));
    double lo = -bound;  // p(lo) < 0
    double hi = bound;   // p(hi) > 0
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (mid == lo || mid == hi) {
            break;
        }
        if (roots::hornerHighFirst(p, 3, mid).value < 0.0) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return roots::polishRoot(p, 3, 0.5 * (lo + hi), kPolishSteps);
}

// The polished start that is the largest sound root; NaN if none is.
double largestSoundStart(const double* p, const Roots& start) noexcept {
    double best = std::numeric_limits<double>::quiet_NaN();
    for (std::int32_t i = 0; i < start.count; ++i) {
        const double x = roots::polishRoot(p, 3, start.values[i], kPolishSteps);
        if (roots::isSoundRoot(p, 3, x) && !(std::fabs(x) <= std::fabs(best))) {
            best = x;
        }
    }
    return best;
}

// The anchor: from the given starts, else from the closed form's values on
// these coefficients, else by bisection.
double anchorOf(const double* p, const Roots& starts) noexcept {
    double x = largestSoundStart(p, starts);
    if (std::isnan(x)) {
        x = largestSoundStart(p, solve(p[1], p[2], p[3]));
    }
    return std::isnan(x) ? rootByBisection(p) : x;
}

// Three real roots in the solver's order: smallest, largest, middle when
// they are distinct; the simple root, then the double root twice, when two
// of them are equal.
Roots inSolverOrder(double x, double y, double z) noexcept {
    if (x > y) std::swap(x, y);
    if (y > z) std::swap(y, z);
    if (x > y) std::swap(x, y);
    if (x == y) {
        return Roots{3, {z, x, x}};
    }
    if (y == z) {
        return Roots{3, {x, y, y}};
    }
    return Roots{3, {x, z, y}};
}

}  // namespace

Roots rootsByDeflation(double a, double b, double c, const Roots& starts,
                       std::int32_t writtenCount) noexcept {
    const double p[4] = {1.0, a, b, c};
    const double x1 = anchorOf(p, starts);
    const Deflated q = deflate(a, b, c, x1);

    const double disc = q.e1 * q.e1 - 4.0 * q.e0;
    if (disc >= 0.0) {
        const double s = std::sqrt(disc);
        const double big = (q.e1 + (q.e1 < 0.0 ? -s : s)) * -0.5;
        const double x2 = roots::polishRoot(p, 3, big, kPolishSteps);
        const double x3 = big != 0.0 ? roots::polishRoot(p, 3, q.e0 / big, kPolishSteps) : x2;
        const bool sound2 = roots::isSoundRoot(p, 3, x2);
        const bool sound3 = roots::isSoundRoot(p, 3, x3);
        if (sound2 && sound3) {
            return inSolverOrder(x1, x2, x3);
        }
        if (sound2 || sound3) {
            const double d = sound2 ? x2 : x3;
            return Roots{3, {x1, d, d}};
        }
        return Roots{1, {x1, 0.0, 0.0}};
    }
    const double middle = q.e1 * -0.5;
    if (writtenCount == 3 && roots::isSoundRoot(p, 3, middle)) {
        return Roots{3, {x1, middle, middle}};
    }
    return Roots{1, {x1, 0.0, 0.0}};
}

Roots rootsBesideAnchor(double a, double b, double c, double x1,
                        std::int32_t writtenCount) noexcept {
    const double p[4] = {1.0, a, b, c};
    const Deflated q = deflate(a, b, c, x1);
    const quadratic::Roots pair = quadratic::soundRoots(1.0, q.e1, q.e0);
    if (pair.count == 0) {
        return Roots{1, {x1, 0.0, 0.0}};
    }
    const double x2 = roots::polishRoot(p, 3, pair.first, kPolishSteps);
    const double x3 = roots::polishRoot(p, 3, pair.second, kPolishSteps);
    const bool sound2 = roots::isSoundRoot(p, 3, x2);
    const bool sound3 = roots::isSoundRoot(p, 3, x3);
    if (pair.count == 2 && sound2 && sound3) {
        return inSolverOrder(x1, x2, x3);
    }
    if ((sound2 || sound3) && (pair.count == 2 || writtenCount == 3)) {
        const double d = sound2 ? x2 : x3;
        return Roots{3, {x1, d, d}};
    }
    return Roots{1, {x1, 0.0, 0.0}};
}

}  // namespace zulmthv::cubic
