// The quartic solver's last resort: quadratic factors taken as perfect
// squares.
//
// A quadratic factor whose discriminant is zero is a perfect square, and its
// double root is real; Ferrari's factor tests, strict against a bound
// relative to the other factor's discriminant, reject it when the other is
// zero or tiny as well. Two kinds of quartic end without a root that way:
//   - exact: x^2 (x - 1)^2 has the resolvent roots 1 and (twice) 0; at y = 1
//     R = 1 and S = T = 0, so D2 = E2 = 0 exactly and both factors are
//     rejected, and the two zeros, computed as -5.6e-17, fail the R2 test;
//   - rounded: (x - p)^2 (x - q)^2 or (x - p)^2 times a complex pair, with
//     coefficients rounded to doubles, where the discriminants of the square
//     factors come out a little below zero.
// The quartic solver asks this test only after every resolvent root has been
// tried, the retry of the largest and the fourfold test included, and
// nothing was appended; no quartic that gives a root otherwise changes.
//
// The test: a factor whose discriminant is above -1e-14 times the size of
// its terms is taken as a perfect square. Strict, like the solver's other
// tests, so that a quartic whose terms all underflow to zero gets nothing. The size is the largest
// magnitude among the terms that make S (3a^2/4, 2b and R2) and T (4ab, 8c
// and a^3 over 4R; or, when R vanishes, 2 max(|y|, 2 sqrt|d|), the size of
// 2 sqrt(y^2 - 4d)): not the other discriminant, which is itself tiny when
// both are. 1e-14 is the bound of every other test of the solver; a factor
// it accepts has its roots within sqrt(1e-14 * size) / 2 of each other,
// some 5e-8 of the size of the largest roots, which is what Ferrari's
// factor tests already merge beside a larger factor. A looser bound (1e-12)
// would also take most of the rounded double roots that still end without
// a root, at nine times as many false double roots, made from a small
// complex pair beside a large one, on quartics that have no real root. A
// NaN or infinite size gives no tolerance: no root, as before.
#ifndef ZULMTHV_ROOTS_SQUARE_FACTORS_HPP
#define ZULMTHV_ROOTS_SQUARE_FACTORS_HPP

#include <algorithm>
#include <cmath>

namespace zulmthv::quartic {

inline constexpr double kSquareFactorTolerance = 1e-14;

// The size of the terms of S and T, as described above. `vanishing` is true
// when T came from the vanishing-R case, and r is R (0 or positive).
inline double squareFactorScale(double a, double b, double c, double d, double y, double r2,
                                double r, bool vanishing) noexcept {
    double size = std::max({std::fabs(((a * a) * 3.0) * 0.25), std::fabs(b + b), std::fabs(r2)});
    if (vanishing) {
        const double larger = std::max(std::fabs(y), std::sqrt(std::fabs(d)) * 2.0);
        size = std::max(size, larger * 2.0);
    } else if (r != 0.0) {
        const double numerator =
            std::max({std::fabs((a * 4.0) * b), std::fabs(c * 8.0), std::fabs((a * a) * a)});
        size = std::max(size, numerator / (r * 4.0));
    }
    return size;
}

// Whether a discriminant counts as zero: above -tolerance, with a finite
// tolerance; a NaN discriminant or tolerance fails.
inline bool isSquareDiscriminant(double discriminant, double tolerance) noexcept {
    return std::isfinite(tolerance) && discriminant > -tolerance;
}

}  // namespace zulmthv::quartic

#endif
