// Residual bounds for the roots of the closed-form solvers, and where the
// formulas can be trusted to meet them.
//
// A root x of p(x) = sum c_k x^k is accepted when
//     |p(x)| <= C * eps * sum |c_k| |x|^k,          eps = DBL_EPSILON,
// that is, when x is the exact root of a polynomial whose coefficients differ
// from the given ones by at most C * eps relatively (a backward-error bound).
// p(x) and the sum are evaluated in long double (64-bit mantissa on x86-64),
// so the evaluation adds an error about 2^11 times below the bound itself.
//
// The constants and why they hold:
//   quadratic  C = 64. Both roots come from the form without cancellation, so
//              each has a relative error of a few eps, and |x p'(x)| is at most
//              twice the sum: about 8 eps. The discriminant counted as zero
//              (-100 eps max(|4ac|, b^2) <= D < 0) moves the double root's
//              residual to |D| / (4|a|) <= 25 eps b^2 / |a|, against a sum of
//              at least 0.75 b^2 / |a|: at most 34 eps.
//   cubic      C = 512. The trigonometric form has an absolute error of a few
//              eps times the scale rho = max(|a|/3, sqrt|Q|, cbrt|R|) in the
//              depressed root, and so does the shift by a/3; with |x| >=
//              rho / 4 and |p'(x)| <= about 8 rho^2 this is a few hundred eps
//              at worst. The repeated-root case (|D| <= 1e-14 (Q^3 + R^2))
//              leaves a residual of |D| / rho^3, about 2e-14 rho^3, that is
//              90 eps.
//   quartic    C = 4096. Ferrari's split adds the error of the resolvent root
//              and of the factor discriminants D2 and E2 (accepted down to
//              -1e-14 times the other one, about 45 eps) to that of the cubic.
//
// Where a formula is known not to meet such a bound, the check is skipped:
//   - a coefficient or a root that is not finite;
//   - intermediate quantities outside [2^-900, 2^900] (the powers of the
//     coefficients that the formulas form: Q^3, R^2 and the like), where
//     overflow, underflow or subnormal precision loss takes the digits;
//   - roots much smaller than the scale of the polynomial's coefficients
//     (|x| < rho / 4): they are formed as differences of terms of size rho,
//     which fixes their absolute error near eps * rho, not their relative
//     error; the residual then is |p'(x)| eps rho, far above eps times the sum;
//   - the cubic's one-real-root case (Cardano) with 0 < |Q| / |R|^(2/3) < 1/4:
//     one of u = -R - s and v = s - R is a difference of nearly equal terms,
//     and its real cube root carries a relative error up to eps^(1/3);
//   - near-repeated roots of the quartic (another reported root, or the
//     root's own mirror in a factor, within 1e-4 rho): a double root moved by
//     rounding splits by sqrt(eps) rho, half the digits, and the resolvent
//     root that Ferrari's split rests on is itself then a near-double root of
//     the resolvent.
#ifndef ZUL_FUZZ_RESIDUAL_BOUNDS_HPP
#define ZUL_FUZZ_RESIDUAL_BOUNDS_HPP

#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace zul::fuzz {

using Wide = long double;

constexpr Wide wide(double v) { return static_cast<Wide>(v); }

inline constexpr Wide kEps = 2.220446049250313e-16L;
inline constexpr Wide kQuadraticC = 64;
inline constexpr Wide kCubicC = 512;
inline constexpr Wide kQuarticC = 4096;
inline constexpr Wide kSmallRootRatio = 4;
inline constexpr Wide kCardanoLow = 0.25L;
inline constexpr Wide kNearRepeated = 1e-4L;

struct Residual {
    Wide value;  // |p(x)|
    Wide scale;  // sum |c_k| |x|^k
    bool within(Wide c) const { return value <= c * kEps * scale; }
};

// coefficients: highest power first.
inline Residual residual(const std::vector<double>& coefficients, double x) {
    Wide value = 0;
    Wide scale = 0;
    const Wide wx = wide(x);
    const Wide ax = std::fabs(wx);
    for (double c : coefficients) {
        value = value * wx + wide(c);
        scale = scale * ax + std::fabs(wide(c));
    }
    return Residual{std::fabs(value), scale};
}

// Zero, or a magnitude at which double arithmetic keeps its precision with
// room to spare.
inline bool tame(Wide v) {
    const Wide m = std::fabs(v);
    return m == 0 || (m >= 0x1p-900L && m <= 0x1p900L);
}

inline bool allFinite(std::initializer_list<double> values) {
    for (double v : values) {
        if (!std::isfinite(v)) {
            return false;
        }
    }
    return true;
}

inline bool allTame(std::initializer_list<Wide> values) {
    for (Wide v : values) {
        if (!tame(v)) {
            return false;
        }
    }
    return true;
}

// The quadratic a x^2 + b x + c (a != 0).
inline bool quadraticTrusted(double a, double b, double c) {
    if (a == 0.0 || !allFinite({a, b, c})) {
        return false;
    }
    const Wide wa = wide(a), wb = wide(b), wc = wide(c);
    return allTame({wa, wb, wc, wb * wb, 4 * wa * wc});
}

// A zero root is the exact root only when c is zero; otherwise it is an
// underflowed c / q.
inline bool quadraticRootTrusted(double x, double c) {
    return std::isfinite(x) && (x != 0.0 ? tame(wide(x)) : c == 0.0);
}

// The monic cubic x^3 + a x^2 + b x + c, as the closed form sees it.
struct CubicScale {
    Wide q, r, rho;
};

inline CubicScale cubicScale(double a, double b, double c) {
    const Wide wa = wide(a), wb = wide(b), wc = wide(c);
    const Wide q = (wa * wa - 3 * wb) / 9;
    const Wide r = (2 * wa * wa * wa - 9 * wa * wb + 27 * wc) / 54;
    Wide rho = std::fabs(wa) / 3;
    rho = std::fmax(rho, std::sqrt(std::fabs(q)));
    rho = std::fmax(rho, std::cbrt(std::fabs(r)));
    return CubicScale{q, r, rho};
}

// rootCount: what the solver reported, 1 (Cardano) or 3.
inline bool cubicTrusted(double a, double b, double c, std::size_t rootCount) {
    if (!allFinite({a, b, c})) {
        return false;
    }
    const Wide wa = wide(a), wb = wide(b), wc = wide(c);
    const CubicScale s = cubicScale(a, b, c);
    if (!allTame({wa, wb, wc, wa * wa * wa, wa * wb, wa * wa, s.q * s.q * s.q, s.r * s.r, s.rho})) {
        return false;
    }
    if (rootCount == 1 && s.r != 0) {
        const Wide w = std::fabs(s.q) / std::pow(std::cbrt(std::fabs(s.r)), 2.0L);
        if (w > 0 && w < kCardanoLow) {
            return false;
        }
    }
    return true;
}

inline bool rootNotSmall(double x, Wide rho) {
    return std::isfinite(x) && tame(wide(x)) && std::fabs(wide(x)) * kSmallRootRatio >= rho;
}

// The monic quartic x^4 + a x^3 + b x^2 + c x + d.
inline Wide quarticScale(double a, double b, double c, double d) {
    Wide rho = std::fabs(wide(a)) / 4;
    rho = std::fmax(rho, std::sqrt(std::fabs(wide(b))));
    rho = std::fmax(rho, std::cbrt(std::fabs(wide(c))));
    rho = std::fmax(rho, std::sqrt(std::sqrt(std::fabs(wide(d)))));
    return rho;
}

inline bool quarticTrusted(double a, double b, double c, double d) {
    if (!allFinite({a, b, c, d})) {
        return false;
    }
    const Wide rho = quarticScale(a, b, c, d);
    const Wide r4 = rho * rho * rho * rho;
    // The resolvent's Q^3 and R^2 are of the order of rho^12.
    return allTame({wide(a), wide(b), wide(c),
                    wide(d), rho, r4, r4 * r4 * r4});
}

inline bool quarticRootTrusted(const std::vector<double>& roots, std::size_t i, Wide rho) {
    const double x = roots[i];
    if (!rootNotSmall(x, rho)) {
        return false;
    }
    for (std::size_t j = 0; j < roots.size(); ++j) {
        if (j != i && std::fabs(wide(roots[j]) - wide(x)) <= kNearRepeated * rho) {
            return false;
        }
    }
    return true;
}

}  // namespace zul::fuzz

#endif
