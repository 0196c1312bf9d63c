// The one algorithm behind both forms of the cubic solver, cmath_solveCubic
// and solveCubicArray, so that the two give the same values bit for bit
// (the exported form then checks them and repairs those that are unsound,
// roots/cubic/repaired_roots.hpp).
//
// Real roots of the monic cubic x^3 + a*x^2 + b*x + c = 0:
//
//   Q = (a*a - b*3) / 9,  R = ((a + a)*a*a - (a*9)*b + c*27) / 54,
//   D = Q^3 - R^2,        tol = |R^2 + Q^3| * 1e-14
//
//   D >  tol   three distinct real roots, trigonometric form; count 3, the
//              smallest first, then the largest, then the middle one
//   D < -tol   one real root, Cardano with real cube roots; count 1
//   otherwise  a repeated root (a triple root included, where D = tol = 0);
//              count 3: the simple root, then the double root twice
//
// Special cases:
//   D or tol NaN      neither strict test holds, so the repeated-root form is
//                     taken; a NaN R gives NaN values
//   Q^3 or R^2 inf    tol is inf, so again the repeated-root form: the values
//                     are those of cr(R) (+-inf or NaN)
//   triple root       Q = R = 0 exactly gives cr(0) = 0 and so -a/3 three
//                     times, exact whenever a/3 is
//
// The cube root is pow(|y|, 0.3333333333333333) with the sign put back, not
// cbrt: the solver's results are fixed to the last bit by this choice, and by
// the order of every operation below (a/3 is a divided by 3, each angle is
// divided by 3, 2*pi is the stored double 6.283185307179586).
#ifndef ZULMTHV_ROOTS_CUBIC_STEPS_HPP
#define ZULMTHV_ROOTS_CUBIC_STEPS_HPP

#include <cmath>
#include <cstdint>

namespace zulmthv::cubic {

inline constexpr double kOneThird = 0.3333333333333333;
inline constexpr double kTwoPi = 6.283185307179586;
inline constexpr double kTolerance = 1e-14;

// The case's values, computed before any output is touched.
struct Roots {
    std::int32_t count;  // 3 or 1
    double values[3];    // the first `count` are the roots
};

// -1 for y < 0, +1 otherwise (+1 for -0.0 and for NaN).
inline double sign(double y) noexcept { return y < 0.0 ? -1.0 : 1.0; }

// Real cube root, sign restored.
inline double cubeRoot(double y) noexcept { return std::pow(std::fabs(y), kOneThird) * sign(y); }

inline Roots threeDistinct(double a, double q, double q3, double r) noexcept {
    const double theta = std::acos(r / std::sqrt(q3));
    const double m = std::sqrt(q) * (-2.0);
    const double shift = a / 3.0;
    return Roots{3,
                 {std::cos(theta / 3.0) * m - shift,
                  std::cos((theta + kTwoPi) / 3.0) * m - shift,
                  std::cos((theta - kTwoPi) / 3.0) * m - shift}};
}

inline Roots oneReal(double a, double d, double r) noexcept {
    const double s = std::sqrt(-d);
    const double u = -r - s;
    const double v = s - r;
    return Roots{1, {cubeRoot(u) + cubeRoot(v) - a / 3.0, 0.0, 0.0}};
}

inline Roots repeated(double a, double r) noexcept {
    const double root = cubeRoot(r);
    const double shift = a / 3.0;
    const double twice = root - shift;
    return Roots{3, {root * (-2.0) - shift, twice, twice}};
}

// The case of a cubic and the quantities its values are made from. The case
// alone decides how many values there are, so a caller can size its output
// before the math functions run.
enum class Case { ThreeDistinct, OneReal, Repeated };

struct Classified {
    Case kind;
    double q;
    double q3;
    double r;
    double d;
};

inline Classified classify(double a, double b, double c) noexcept {
    const double q = (a * a - b * 3.0) / 9.0;
    const double q3 = (q * q) * q;
    const double r = ((a + a) * a * a - (a * 9.0) * b + c * 27.0) / 54.0;
    const double r2 = r * r;
    const double d = q3 - r2;
    const double tol = std::fabs(r2 + q3) * kTolerance;

    if (d > tol) {
        return Classified{Case::ThreeDistinct, q, q3, r, d};
    }
    if (d < -tol) {
        return Classified{Case::OneReal, q, q3, r, d};
    }
    return Classified{Case::Repeated, q, q3, r, d};
}

inline std::int32_t countOf(const Classified& k) noexcept { return k.kind == Case::OneReal ? 1 : 3; }

inline Roots rootsOf(double a, const Classified& k) noexcept {
    switch (k.kind) {
        case Case::ThreeDistinct:
            return threeDistinct(a, k.q, k.q3, k.r);
        case Case::OneReal:
            return oneReal(a, k.d, k.r);
        case Case::Repeated:
            break;
    }
    return repeated(a, k.r);
}

inline Roots solve(double a, double b, double c) noexcept { return rootsOf(a, classify(a, b, c)); }

}  // namespace zulmthv::cubic

#endif
