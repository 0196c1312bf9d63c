// Polynomials built from their roots, for the harnesses of the root
// solvers: hostile coefficients alone almost never have clusters, repeated
// roots or complex pairs near the axis, which are where solvers fail.
//
// The roots are drawn from the input (moderate reals, exact repeats, a tight
// cluster about a centre, complex pairs, near-double pairs) and multiplied
// out in double, highest power first, times a leading coefficient: the
// rounding of that product moves the roots a little, which is part of the
// point (the solver must find the roots of the coefficients as stored).
#ifndef ZUL_FUZZ_ROOT_POLYNOMIALS_HPP
#define ZUL_FUZZ_ROOT_POLYNOMIALS_HPP

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_input.hpp"

namespace zul::fuzz {

inline double moderateNumber(FuzzInput& in, int low, int high) {
    const int exponent = in.count(low, high);
    const double value = std::ldexp(1.0 + static_cast<double>(in.word() >> 12) * 0x1p-52, exponent);
    return (in.byte() & 1U) != 0 ? -value : value;
}

// Multiplies c (highest first) by x^2 + b x + q, or by x - r.
inline void timesQuadratic(std::vector<double>& c, double b, double q) {
    std::vector<double> out(c.size() + 2, 0.0);
    for (std::size_t i = 0; i < c.size(); ++i) {
        out[i] += c[i];
        out[i + 1] += b * c[i];
        out[i + 2] += q * c[i];
    }
    c = out;
}

inline void timesLinear(std::vector<double>& c, double r) {
    std::vector<double> out(c.size() + 1, 0.0);
    for (std::size_t i = 0; i < c.size(); ++i) {
        out[i] += c[i];
        out[i + 1] -= r * c[i];
    }
    c = out;
}

// A polynomial of degree `degree` (highest first) with roots of the kinds
// above.
inline std::vector<double> polynomialFromRoots(FuzzInput& in, std::int32_t degree) {
    std::vector<double> c{moderateNumber(in, -8, 8)};
    const double centre = moderateNumber(in, -12, 12);
    const int spread = in.count(-52, 0);
    std::int32_t made = 0;
    while (made < degree) {
        const std::uint8_t kind = in.byte() % 6U;
        if (kind == 0 || (kind >= 4 && made + 2 > degree)) {
            timesLinear(c, moderateNumber(in, -12, 12));
            ++made;
        } else if (kind == 1) {
            timesLinear(c, centre);  // an exact repeat of the centre
            ++made;
        } else if (kind == 2) {
            timesLinear(c, centre * (1.0 + moderateNumber(in, spread - 1, spread)));
            ++made;
        } else if (kind == 3) {
            timesLinear(c, static_cast<double>(static_cast<int>(in.byte() % 9U) - 4));
            ++made;
        } else if (kind == 4) {
            // A complex pair re +- i im, im relative to re from tiny to large.
            const double re = moderateNumber(in, -12, 12);
            const double im = re * moderateNumber(in, spread - 1, 4);
            timesQuadratic(c, -2.0 * re, re * re + im * im);
            made += 2;
        } else {
            // A real pair split by a tiny relative distance about the centre.
            const double d = centre * moderateNumber(in, spread - 1, spread);
            timesQuadratic(c, -2.0 * centre, centre * centre - d * d);
            made += 2;
        }
    }
    return c;
}

}  // namespace zul::fuzz

#endif
