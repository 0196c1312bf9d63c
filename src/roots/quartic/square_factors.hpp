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
// nothing was appended, and only of the first split it tried (the largest
// usable resolvent root, or the retried one); taking the later ones too
// changed no result over the multiple-root sweep and 3.7 million other calls,
// and costs a no-root quartic three tests instead of one. No quartic that
// gives a root otherwise changes.
//
// The test: a factor whose discriminant is above -1e-14 times the size of
// its terms is taken as a perfect square; strict, like the solver's other
// tests, so that a quartic whose terms all underflow to zero gets nothing.
// The size is the largest magnitude among the terms that make S (3a^2/4, 2b
// and R2) and T (4ab, 8c and a^3 over 4R; or, when R vanishes,
// 2 max(|y|, 2 sqrt|d|), the size of 2 sqrt(y^2 - 4d)): not the other
// discriminant, which is itself tiny when both are. 1e-14 is the bound of
// every other test of the solver; a factor it accepts has its roots within
// sqrt(1e-14 * size) / 2 of each other, some 5e-8 of the size of the
// largest roots, which is what Ferrari's factor tests already merge beside
// a larger factor. A looser bound (1e-12) would also take most of the
// rounded double roots that still end without a root, at eleven times as
// many false double roots, made from a small complex pair beside a large
// one, on quartics that have no real root. A NaN or infinite size gives no
// tolerance: no root, as before.
#ifndef ZULMTHV_ROOTS_QUARTIC_SQUARE_FACTORS_HPP
#define ZULMTHV_ROOTS_QUARTIC_SQUARE_FACTORS_HPP

#include <algorithm>
#include <cmath>

namespace zulmthv::quartic {

inline constexpr double kSquareFactorTolerance = 1e-14;

// The sizes of the terms of one split, as described above, kept apart so
// that the test needs no division: T's terms are those of its numerator,
// compared with the discriminant times 4R, the denominator.
struct SquareFactorTerms {
    double s;            // the largest term of S
    double t;            // that of T's numerator, or of 2 sqrt(y^2 - 4d)
    double denominator;  // 4R where T = numerator / 4R; 1 where R vanishes
};

// Those of one split: R2 as used, R, and whether T came from the vanishing-R
// case.
inline SquareFactorTerms squareFactorTerms(double a, double b, double c, double d, double y,
                                           double r2, double r, bool vanishing) noexcept {
    const double s = std::max({std::fabs(((a * a) * 3.0) * 0.25), std::fabs(b + b), std::fabs(r2)});
    if (vanishing) {
        // Where the test is reached with R vanishing, this size does not
        // decide it: S's size is as large to within some 3e-14 of itself, so
        // S's test passes wherever this one would. With R2 about 0, b is
        // a^2/4 + y, S = 3a^2/4 - 2b is a^2/4 - 2y and T is 2 sqrt(y^2 - 4d).
        // Where y < 0 or d < 0, D2 = S + T is above a^2/4 >= 0: the first
        // factor has real roots, Ferrari's steps report them and the test
        // is not asked. Where y >= 0 and d >= 0, 4d <= y^2 (to 1e-14) for T
        // to be real, so this size is 2y and S's at least 2|b| >= 2y, both
        // to 1e-14. (Measured: this size taken as 0 moves no result of the
        // suite, the stored reference included, nor of 400,000 quartics with
        // double and close roots.) It is kept for the form of the test, T's
        // terms beside S's in every case.
        return SquareFactorTerms{s, std::max(std::fabs(y), std::sqrt(std::fabs(d)) * 2.0) * 2.0, 1.0};
    }
    const double t = std::max({std::fabs((a * 4.0) * b), std::fabs(c * 8.0), std::fabs((a * a) * a)});
    return SquareFactorTerms{s, t, r * 4.0};
}

// Whether a discriminant counts as zero: above -1e-14 times the larger of
// the sizes of S and T, the latter as the discriminant times the denominator
// against the numerator's terms. NaN or infinite sizes fail, and so does a
// NaN discriminant.
inline bool isSquareDiscriminant(double discriminant, const SquareFactorTerms& terms) noexcept {
    if (!std::isfinite(terms.s) || !std::isfinite(terms.t) || !std::isfinite(terms.denominator)) {
        return false;
    }
    return discriminant > -(terms.s * kSquareFactorTolerance) ||
           discriminant * terms.denominator > -(terms.t * kSquareFactorTolerance);
}

}  // namespace zulmthv::quartic

#endif
