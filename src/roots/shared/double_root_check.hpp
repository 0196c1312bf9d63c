// Whether a double root that a closed form reports is one.
//
// The closed forms give a value twice where a quadratic factor or the
// repeated-root form has a zero discriminant. Mostly that is a double root
// (or two roots closer than the formulas can tell apart), but the steps
// also give one in place of a tiny root beside a far larger one:
// x^3 + 3.42 x^2 + 1.74e-302 x gives -3.42, 0, 0 where the roots are 0,
// -5.1e-303 and -3.42, and x^4 - 3.1e11 x^3 - x^2 + 90.1 x gives 0 three
// times beside 3.1e11 where two roots are +-1.7e-5. Both values pass the
// backward-error check (0 is a root), so the check alone cannot see it.
//
// What tells them apart is the derivative: at a double root p' vanishes
// too, and at two roots r +- d lumped into r, p'(r) is about d^2 times the
// size of the terms, some 1e-14 of it where the formulas lump them. At a
// simple root standing in for a lost one, p'(r) is of the size of its terms
// (the coefficient of x itself at r = 0). So a value given twice is taken
// at its word when |p'(r)| <= 1e-6 * sum i |c_i| |r|^(i-1), and looked at
// again (the repair) otherwise; the bound is far from both, and a value it
// sends on by mistake only costs the repair, which keeps a sound result. A
// value given m times needs every derivative below the m-th to vanish so:
// x^2 (x^2 - 92.9 x - 4.1e-17) gives 0 three times, a true double root and
// the lost -4.4e-19, and p''(0) = 2 * (-4.1e-17) is the size of its term.
//
// Special cases:
//   r = 0 with no x term   p'(0) = 0: a double root, taken
//   r NaN or infinite, or  not taken (looked at again), as the check would
//   the sums not finite
#ifndef ZULMTHV_ROOTS_SHARED_DOUBLE_ROOT_CHECK_HPP
#define ZULMTHV_ROOTS_SHARED_DOUBLE_ROOT_CHECK_HPP

#include <cmath>
#include <cstdint>

namespace zulmthv::roots {

inline constexpr double kDoubleRootSlope = 1e-6;

// Whether the k-th derivative of p = c[0] x^n + ... + c[n] (highest power
// first) is negligible at r next to the size of its terms. Always inlined,
// so that a constant k gives its factors when compiled.
[[gnu::always_inline]] inline bool derivativeOfOrderVanishes(const double* c, std::int32_t n,
                                                             std::int32_t k, double r) noexcept {
    const double ar = std::fabs(r);
    double value = 0.0;
    double size = 0.0;
    for (std::int32_t i = 0; i <= n - k; ++i) {
        double factor = 1.0;  // (n - i)! / (n - i - k)!
        for (std::int32_t j = 0; j < k; ++j) {
            factor *= static_cast<double>(n - i - j);
        }
        const double term = c[i] * factor;
        value = value * r + term;
        size = size * ar + std::fabs(term);
    }
    return std::fabs(value) <= kDoubleRootSlope * size;
}

inline bool derivativeVanishes(const double* c, std::int32_t n, std::int32_t k, double r) noexcept {
    // The first orders with their factors known when compiled.
    if (k == 1) {
        return derivativeOfOrderVanishes(c, n, 1, r);
    }
    if (k == 2) {
        return derivativeOfOrderVanishes(c, n, 2, r);
    }
    return derivativeOfOrderVanishes(c, n, k, r);
}

// Whether r, given `multiplicity` times (2 or more), is a root that many
// times over as far as the derivatives tell.
inline bool isPlausibleMultipleRoot(const double* c, std::int32_t n, double r,
                                    std::int32_t multiplicity) noexcept {
    for (std::int32_t k = 1; k < multiplicity && k < n; ++k) {
        if (!derivativeVanishes(c, n, k, r)) {
            return false;
        }
    }
    return true;
}

// How many of values[0 .. count) occur once: the simple roots of a result,
// a double root (the same value twice) not counted. The repairs take more
// roots only where these are more: a factor's or a critical point's double
// root within rounding may stand for a complex pair as well as for two real
// roots.
inline std::int32_t simpleValueCount(const double* values, std::int32_t count) noexcept {
    std::int32_t n = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        bool repeated = false;
        for (std::int32_t j = 0; j < count; ++j) {
            repeated = repeated || (j != i && values[j] == values[i]);
        }
        n += static_cast<std::int32_t>(!repeated);
    }
    return n;
}

// Whether two of values[0 .. count) are the same double (NaN equals
// nothing, itself included, as in the multiplicities counted below). The
// quartic's four values and a pair are compared without branches: the six
// comparisons cost less than the loop's bookkeeping.
inline bool anyValueRepeated(const double* values, std::int32_t count) noexcept {
    if (count == 4) {
        const double v0 = values[0];
        const double v1 = values[1];
        const double v2 = values[2];
        const double v3 = values[3];
        return (static_cast<int>(v0 == v1) | static_cast<int>(v0 == v2) |
                static_cast<int>(v0 == v3) | static_cast<int>(v1 == v2) |
                static_cast<int>(v1 == v3) | static_cast<int>(v2 == v3)) != 0;
    }
    if (count == 2) {
        return values[0] == values[1];
    }
    for (std::int32_t i = 0; i + 1 < count; ++i) {
        for (std::int32_t j = i + 1; j < count; ++j) {
            if (values[i] == values[j]) {
                return true;
            }
        }
    }
    return false;
}

// Whether some value among values[0 .. count) is given more than once and
// is not a root of that multiplicity of p (degree n). Distinct values, what
// nearly every call has, are told apart by the pairwise comparisons alone;
// only where one repeats are multiplicities counted and derivatives taken.
inline bool repeatsADoubtfulValue(const double* c, std::int32_t n, const double* values,
                                  std::int32_t count) noexcept {
    if (!anyValueRepeated(values, count)) {
        return false;
    }
    if (count == 4) {
        // The multiplicities from the six comparisons, and each repeated
        // value asked once, at its first place: an equal value later has
        // the same multiplicity and so the same verdict. (A NaN, equal to
        // nothing, counts 1 here and 0 in the loop below: neither is a
        // repeat.)
        const double v0 = values[0];
        const double v1 = values[1];
        const double v2 = values[2];
        const double v3 = values[3];
        const std::int32_t e01 = v0 == v1 ? 1 : 0;
        const std::int32_t e02 = v0 == v2 ? 1 : 0;
        const std::int32_t e03 = v0 == v3 ? 1 : 0;
        const std::int32_t e12 = v1 == v2 ? 1 : 0;
        const std::int32_t e13 = v1 == v3 ? 1 : 0;
        const std::int32_t e23 = v2 == v3 ? 1 : 0;
        const std::int32_t m0 = 1 + e01 + e02 + e03;
        const std::int32_t m1 = 1 + e01 + e12 + e13;
        const std::int32_t m2 = 1 + e02 + e12 + e23;
        const std::int32_t m3 = 1 + e03 + e13 + e23;
        return (m0 > 1 && !isPlausibleMultipleRoot(c, n, v0, m0)) ||
               (e01 == 0 && m1 > 1 && !isPlausibleMultipleRoot(c, n, v1, m1)) ||
               (e02 + e12 == 0 && m2 > 1 && !isPlausibleMultipleRoot(c, n, v2, m2)) ||
               (e03 + e13 + e23 == 0 && m3 > 1 && !isPlausibleMultipleRoot(c, n, v3, m3));
    }
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t multiplicity = 0;
        for (std::int32_t j = 0; j < count; ++j) {
            multiplicity += values[j] == values[i] ? 1 : 0;
        }
        if (multiplicity > 1 && !isPlausibleMultipleRoot(c, n, values[i], multiplicity)) {
            return true;
        }
    }
    return false;
}

}  // namespace zulmthv::roots

#endif
