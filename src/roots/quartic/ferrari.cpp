// Ferrari's method for the real roots of x^4 + a*x^3 + b*x^2 + c*x + d = 0:
// the steps whose results cmath_solveQuartic reports when they pass its check
// (roots/quartic/solve_quartic.cpp).
//
// The quartic is split into two quadratic factors with a real root y of the
// resolvent cubic y^3 - b*y^2 + (a*c - 4d)*y + (4b*d - a^2*d - c^2) = 0; the
// resolvent roots are tried from the largest down, and the first that gives
// any real root ends the search. Each factor's two roots are appended in turn.
//
// Special cases:
//   no real root            every resolvent root tried, the vector empty,
//                           success (the status of the last size query)
//   x^4 + d, d < 0          (a, b, c below 1e-14 * |d|): the biquadratic exit,
//                           r = d^(1/4) and -r, after emptying the vector again
//   fourfold root (x+h)^4   Ferrari's steps give it nothing (D2 = E2 = 0 at the
//                           triple resolvent root 2h^2); when they end with an
//                           empty vector and the quartic is a fourth power
//                           (roots/quartic/fourfold_root.hpp), -h is appended
//                           four times, then the size is queried as on every
//                           other path that appends
//   NaN / inf coefficients  not rejected; NaN quantities fail the strict
//                           tests, so such a quartic usually ends with no root
//   largest resolvent root  in exact arithmetic the largest real resolvent
//   skipped by rounding     root always has y + q >= 0; when its computed
//                           value falls below -eps1 (Cardano loses more than
//                           1e-14 relative, e.g. x^4 - 5x^2 - 2, whose
//                           resolvent root -5 comes out 3e-13 too low) and no
//                           other resolvent root gives a root, it is tried
//                           once more with R2 taken as 0, its true value to
//                           within the resolvent's error: the vanishing-R
//                           case. Only quartics that would otherwise end
//                           without a root take this step
//   perfect-square factors  x^2 (x - 1)^2 gives D2 = E2 = 0 exactly at its
//                           usable resolvent root, and both factors are
//                           rejected; rounded double roots give discriminants
//                           a little below zero. When everything above, the
//                           fourfold test included, ends with an empty
//                           vector, the first resolvent root that split the
//                           quartic (the largest usable one, or the retried
//                           one; not where R is exactly 0, since T is set,
//                           not computed, there) is taken again: each factor
//                           whose discriminant is above -1e-14 times the
//                           size of the terms of S and T
//                           (roots/quartic/square_factors.hpp) gives its
//                           double root twice: x^2 (x - 1)^2 gives 1, 1, 0, 0
//   a failed append         its status; the roots appended before it stay
//
// Every borderline test is strict against a bound of 1e-14 times the size of
// the other combination of the same two terms (R2 = q + y against |q - y|,
// u = y^2 - 4d against |y^2 + 4d|, D2 = S + T against |S - T|, and the
// reverse), so exact zeros are decided exactly; the perfect-square test
// alone is against the size of the terms. The order of the operations fixes
// the last bits of the roots.
#include <cmath>
#include <cstdint>

#include "roots/quartic/ferrari.hpp"

#include "frame/siblings.hpp"
#include "frame/status.hpp"
#include "roots/cubic/solve_cubic_array.hpp"
#include "roots/quartic/fourfold_root.hpp"
#include "roots/quartic/square_factors.hpp"

using zulmthv::failed;
using zulmthv::Status;
using zulmthv::quartic::QuarticOutput;

namespace {

constexpr double kTolerance = 1e-14;

// What one resolvent root y gives.
enum class Split {
    Unusable,     // its factors are not real: try the next y
    Biquadratic,  // x^4 + d with d < 0: take the biquadratic exit
    Factors,      // two quadratic factors, described by r, d2 and e2
};

struct Factorization {
    Split kind;
    double r;   // R, the common part of both factors' roots
    double d2;  // D2 = S + T, the discriminant of the first factor
    double e2;  // E2 = S - T, that of the second
};

// The first split that was tried to the end without a root, kept for the
// perfect-square test: its resolvent root, and whether R2 was clamped to 0.
struct Tried {
    Factorization f;
    double y;
    bool clamped;
};

// Descending, stable; at most three values.
void sortDescending(double* values, std::int32_t count) noexcept {
    for (std::int32_t i = 1; i < count; ++i) {
        const double value = values[i];
        std::int32_t j = i;
        while (j > 0 && values[j - 1] < value) {
            values[j] = values[j - 1];
            --j;
        }
        values[j] = value;
    }
}

// x^4 + d with d < 0, up to a, b and c smaller than 1e-14 * |d|.
bool isBiquadratic(double a, double b, double c, double d) noexcept {
    const double eps3 = std::fabs(d) * kTolerance;
    return std::fabs(a) < eps3 && std::fabs(b) < eps3 && std::fabs(c) < eps3 && d < 0.0;
}

// T when R vanishes: 2 sqrt(y^2 - 4d), or nothing when that is not real.
bool vanishingRTerm(double d, double y, double* t) noexcept {
    const double u = y * y - d * 4.0;
    const double eps2 = std::fabs(d * 4.0 + y * y) * kTolerance;
    if (u < -eps2) {
        return false;
    }
    *t = u > 0.0 ? std::sqrt(u) + std::sqrt(u) : 0.0;
    return true;
}

// `clampR2` replaces a negative R2 by 0 (the rescue of the largest resolvent
// root, see the top of the file); the first pass takes R2 as computed.
Factorization split(double a, double b, double c, double d, double q, double s0, double y,
                    bool clampR2 = false) noexcept {
    const double computed = y + q;
    const double r2 = clampR2 && computed < 0.0 ? 0.0 : computed;
    const double eps1 = std::fabs(q - y) * kTolerance;
    if (r2 < -eps1) {
        return Factorization{Split::Unusable, 0.0, 0.0, 0.0};
    }
    const double r = r2 > 0.0 ? std::sqrt(r2) : 0.0;
    const double s = s0 - std::fabs(r2);

    double t = 0.0;
    if (r2 < eps1) {
        if (!vanishingRTerm(d, y, &t)) {
            return Factorization{Split::Unusable, 0.0, 0.0, 0.0};
        }
    } else if (r == 0.0) {
        if (isBiquadratic(a, b, c, d)) {
            return Factorization{Split::Biquadratic, 0.0, 0.0, 0.0};
        }
    } else {
        t = ((a * 4.0) * b - c * 8.0 - (a * a) * a) / (r * 4.0);
    }
    return Factorization{Split::Factors, r, s + t, s - t};
}

Status append(QuarticOutput* roots, double value) noexcept { return roots->append(value); }

// The first factor's two roots, given D = sqrt(D2) (or 0).
Status appendFirstFactor(double a, double r, double dd, QuarticOutput* roots) noexcept {
    const Status status = append(roots, (dd + r) * 0.5 - a * 0.25);
    if (failed(status)) {
        return status;
    }
    return append(roots, (r - dd) * 0.5 - a * 0.25);
}

// The second factor's two roots, given E = sqrt(E2) (or 0).
Status appendSecondFactor(double a, double r, double e, QuarticOutput* roots) noexcept {
    const Status status = append(roots, (-a) * 0.25 - (e + r) * 0.5);
    if (failed(status)) {
        return status;
    }
    return append(roots, (-a) * 0.25 - (r - e) * 0.5);
}

// The real roots of each factor whose discriminant passes, two at a time.
// Returns the first failing append's status, or kSuccess.
Status appendFactorRoots(double a, const Factorization& f, QuarticOutput* roots) noexcept {
    if (f.d2 > -std::fabs(f.e2) * kTolerance) {
        const double dd = f.d2 >= 0.0 ? std::sqrt(f.d2) : 0.0;
        const Status status = appendFirstFactor(a, f.r, dd, roots);
        if (failed(status)) {
            return status;
        }
    }
    if (f.e2 > -std::fabs(f.d2) * kTolerance) {
        const double e = f.e2 >= 0.0 ? std::sqrt(f.e2) : 0.0;
        const Status status = appendSecondFactor(a, f.r, e, roots);
        if (failed(status)) {
            return status;
        }
    }
    return zulmthv::kSuccess;
}

// The double root of each factor of the first split tried that counts as a
// perfect square (roots/quartic/square_factors.hpp), two at a time, then the
// size query; `*status` is left as it is when neither factor counts. With R
// exactly 0, T was set to 0 without looking at d, so the discriminants tell
// nothing: x^4 + 1e-300, whose resolvent underflows to y^3 = 0, has
// D2 = E2 = 0 there and no real root. Rarely reached, so kept out of line:
// inlined, it makes the solver too large for the compilers to inline
// split() into it.
__attribute__((noinline)) void useSquareFactors(double a, double b, double c, double d, double q,
                                                const Tried& tried, QuarticOutput* roots,
                                                Status* status) noexcept {
    const Factorization& f = tried.f;
    // R2 and the case of T as split() had them.
    const double r2 = tried.clamped ? 0.0 : tried.y + q;
    const bool vanishing = r2 < std::fabs(q - tried.y) * kTolerance;
    if (!vanishing && f.r == 0.0) {
        return;
    }
    const zulmthv::quartic::SquareFactorTerms terms =
        zulmthv::quartic::squareFactorTerms(a, b, c, d, tried.y, r2, f.r, vanishing);
    const bool first = zulmthv::quartic::isSquareDiscriminant(f.d2, terms);
    const bool second = zulmthv::quartic::isSquareDiscriminant(f.e2, terms);
    if (!first && !second) {
        return;
    }
    if (first) {
        *status = appendFirstFactor(a, f.r, 0.0, roots);
        if (failed(*status)) {
            return;
        }
    }
    if (second) {
        *status = appendSecondFactor(a, f.r, 0.0, roots);
        if (failed(*status)) {
            return;
        }
    }
    std::int32_t size = 0;
    *status = cstd_vectord_getSize(roots->vector, &size);
}

// r = d^(1/4) and -r into the emptied vector; the status of the last append.
Status biquadraticExit(double d, QuarticOutput* roots) noexcept {
    const double r = std::sqrt(std::sqrt(-d));
    Status status = roots->empty();
    if (failed(status)) {
        return status;
    }
    status = append(roots, r);
    if (failed(status)) {
        return status;
    }
    return append(roots, -r);
}

// Appends the roots of a usable resolvent root's factors and queries the size,
// or takes the biquadratic exit. Returns true when the solver is done: a
// failure, a root found, or the exit taken; `*status` holds what to return.
// Otherwise `*status` is the size query's and the next resolvent root follows.
bool useFactorization(double a, double d, const Factorization& f, QuarticOutput* roots,
                      Status* status) noexcept {
    if (f.kind == Split::Biquadratic) {
        *status = biquadraticExit(d, roots);
        return true;
    }
    *status = appendFactorRoots(a, f, roots);
    if (failed(*status)) {
        return true;
    }
    std::int32_t size = 0;
    *status = cstd_vectord_getSize(roots->vector, &size);
    return failed(*status) || size > 0;
}

// -a/4 four times, then the size query; the status of the query.
Status appendFourfoldRoot(double a, QuarticOutput* roots) noexcept {
    const double root = zulmthv::quartic::fourfoldRoot(a);
    for (int i = 0; i < 4; ++i) {
        const Status status = append(roots, root);
        if (failed(status)) {
            return status;
        }
    }
    std::int32_t size = 0;
    return cstd_vectord_getSize(roots->vector, &size);
}

}  // namespace

Status zulmthv::quartic::solveByFerrari(double a, double b, double c, double d,
                                        QuarticOutput* roots) noexcept {
    Status status = roots->empty();
    if (failed(status)) {
        return status;
    }

    double ys[3] = {0.0, 0.0, 0.0};
    std::int32_t count = 0;
    status = zulmthv::solveCubicArray(-b, a * c - d * 4.0, (b * 4.0 - a * a) * d - c * c, ys,
                                      &count);
    roots->resolventRoots = count;
    if (failed(status) || count <= 0) {
        return status;
    }
    sortDescending(ys, count);

    const double q = (a * a) * 0.25 - b;
    const double s0 = ((a * a) * 3.0) * 0.25 - (b + b);
    // The first usable resolvent root, which gave no root, for the
    // perfect-square test at the end.
    Tried first{Factorization{Split::Unusable, 0.0, 0.0, 0.0}, 0.0, false};
    bool largestSkipped = false;
    for (std::int32_t i = 0; i < count; ++i) {
        const Factorization f = split(a, b, c, d, q, s0, ys[i]);
        if (f.kind == Split::Unusable) {
            largestSkipped = largestSkipped || (i == 0 && ys[0] + q < 0.0);
            continue;
        }
        if (useFactorization(a, d, f, roots, &status)) {
            return status;
        }
        if (first.f.kind == Split::Unusable) {
            first = Tried{f, ys[i], false};
        }
    }

    if (largestSkipped) {
        const Factorization f = split(a, b, c, d, q, s0, ys[0], true);
        if (f.kind != Split::Unusable) {
            if (useFactorization(a, d, f, roots, &status)) {
                return status;
            }
            if (first.f.kind == Split::Unusable) {
                first = Tried{f, ys[0], true};
            }
        }
    }

    if (zulmthv::quartic::isFourthPower(a, b, c, d)) {
        return appendFourfoldRoot(a, roots);
    }

    if (first.f.kind == Split::Factors) {
        useSquareFactors(a, b, c, d, q, first, roots, &status);
    }
    return status;
}
