// Reference evaluations for the harnesses of the C++ layer and the extension
// library, whose polynomials are given highest power first.
//
// Everything here is in long double (a 64-bit significand on x86-64), so its
// own rounding is some 2^11 times below the double bounds it checks, and its
// exponent range holds any product of a few dozen doubles without overflow.
// Where even that would overflow or underflow, the helpers say so and the
// harness does not check.
#ifndef ZUL_FUZZ_POLYNOMIAL_CHECKS_HPP
#define ZUL_FUZZ_POLYNOMIAL_CHECKS_HPP

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdio>
#include <limits>
#include <span>
#include <vector>

namespace zul::fuzz {

using Wide = long double;

// p(z) and sum |c_k| |z|^k for c highest power first, in long double.
struct WideValue {
    std::complex<Wide> value;
    Wide magnitude;  // sum |c_k| |z|^k
    // Both finite and the magnitude either 0 or well inside the normal range
    // of long double, so that the value's own rounding is relative to it.
    bool usable() const {
        return std::isfinite(magnitude) && std::isfinite(value.real()) && std::isfinite(value.imag()) &&
               (magnitude == 0.0L || (magnitude > 0x1p-16000L && magnitude < 0x1p16000L));
    }
};

inline WideValue wideValue(std::span<const double> c, std::complex<double> z) {
    const std::complex<Wide> w(static_cast<Wide>(z.real()), static_cast<Wide>(z.imag()));
    const Wide modulus = std::abs(w);
    std::complex<Wide> p = 0.0L;
    Wide m = 0.0L;
    for (double ck : c) {
        p = p * w + static_cast<Wide>(ck);
        m = m * modulus + std::fabs(static_cast<Wide>(ck));
    }
    return WideValue{p, m};
}

// |p(z)| / sum |c_k| |z|^k in long double; negative when it cannot be
// trusted (overflow or underflow on the way), 0 where the sum is 0.
inline double wideBackwardError(std::span<const double> c, std::complex<double> z) {
    const WideValue v = wideValue(c, z);
    if (!v.usable()) return -1.0;
    if (v.magnitude == 0.0L) return 0.0;
    return static_cast<double>(std::abs(v.value) / v.magnitude);
}

// The real p(x) with c highest power first, in long double.
inline Wide wideRealValue(std::span<const double> c, Wide x) {
    Wide p = 0.0L;
    for (double ck : c) p = p * x + static_cast<Wide>(ck);
    return p;
}

// The sign of p at x (in long double) when it is certain: |p(x)| above the
// long double evaluation's own error bound; 0 otherwise.
inline int provenSign(std::span<const double> c, Wide x) {
    Wide p = 0.0L;
    Wide bound = 0.0L;
    for (double ck : c) {
        p = p * x + static_cast<Wide>(ck);
        bound = bound * std::fabs(x) + std::fabs(p);
    }
    const Wide u = std::numeric_limits<Wide>::epsilon();
    const Wide error = 4.0L * u * bound + 0x1p-16000L;
    if (!std::isfinite(bound) || !(std::fabs(p) > error)) return 0;
    return p > 0.0L ? 1 : -1;
}

// 1 + max |c_k / c_0| (c highest first, c_0 != 0): every root is inside, so
// p has the sign of its leading term at and beyond +-bound.
inline Wide cauchyBound(std::span<const double> c) {
    Wide largest = 0.0L;
    for (std::size_t k = 1; k < c.size(); ++k) {
        largest = std::max(largest, std::fabs(static_cast<Wide>(c[k]) / static_cast<Wide>(c[0])));
    }
    return 1.0L + largest;
}

// A sign scan over the real axis: the points (sorted here, the Cauchy bound
// on both sides added) where p's sign is proven; between two consecutive
// ones with opposite proven signs lies an odd number of real roots, which
// `explained(a, b)` must account for. Returns false, with the interval, for
// the first one it does not.
template <class Explained>
bool everySignChangeExplained(std::span<const double> c, std::vector<Wide> points, Explained explained,
                              Wide& lo, Wide& hi) {
    if (c.size() < 2 || c[0] == 0.0) return true;
    const Wide bound = cauchyBound(c);
    if (!std::isfinite(bound)) return true;
    points.push_back(-bound);
    points.push_back(bound);
    std::erase_if(points, [](Wide x) { return !std::isfinite(x); });
    std::sort(points.begin(), points.end());
    Wide last = 0.0L;
    int lastSign = 0;
    for (Wide x : points) {
        if (x < -bound || x > bound) continue;
        const int sign = provenSign(c, x);
        if (sign == 0) continue;
        if (lastSign != 0 && sign != lastSign && !explained(last, x)) {
            lo = last;
            hi = x;
            return false;
        }
        last = x;
        lastSign = sign;
    }
    return true;
}

inline void describePolynomial(const char* name, std::span<const double> c) {
    std::fprintf(stderr, "%s coefficients (highest first):", name);
    for (double ck : c) std::fprintf(stderr, " %a", ck);
    std::fprintf(stderr, "\n");
}

// Fujiwara's bound 2 max |c_k / c_0|^(1/k) (c highest first, c_0 != 0) on
// the moduli of the roots, in long double: above double's range, a root may
// be too.
inline Wide fujiwaraBound(std::span<const double> c) {
    Wide largest = 0.0L;
    for (std::size_t k = 1; k < c.size(); ++k) {
        const Wide ratio = std::fabs(static_cast<Wide>(c[k]) / static_cast<Wide>(c[0]));
        if (ratio > 0.0L) largest = std::max(largest, std::pow(ratio, 1.0L / static_cast<Wide>(k)));
    }
    return 2.0L * largest;
}

// c with `zero` (either sign) put in front: a zero leading coefficient.
inline std::vector<double> withLeadingZero(const std::vector<double>& c, double zero) {
    std::vector<double> out{zero};
    out.insert(out.end(), c.begin(), c.end());
    return out;
}

// The coefficients with the zero leading ones (either sign) dropped.
inline std::vector<double> withoutLeadingZeros(std::span<const double> c) {
    std::size_t first = 0;
    while (first < c.size() && c[first] == 0.0) ++first;
    return std::vector<double>(c.begin() + static_cast<std::ptrdiff_t>(first), c.end());
}

}  // namespace zul::fuzz

#endif
