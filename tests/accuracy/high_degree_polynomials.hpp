// What the high-degree accuracy tools share: coefficients drawn from
// N(0, 1), polynomials expanded from their factors in long double, and the
// backward error of a complex root in long double.
#ifndef ZUL_TESTS_ACCURACY_HIGH_DEGREE_POLYNOMIALS_HPP
#define ZUL_TESTS_ACCURACY_HIGH_DEGREE_POLYNOMIALS_HPP

#include <cmath>
#include <complex>
#include <cstddef>
#include <vector>

#include "accuracy/known_root_polynomials.hpp"

namespace zul::accuracy {

// N(0, 1) by the Box-Muller transform.
inline double normal(Generator& g) {
    const double u1 = g.unit() + 0x1p-54;
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * g.unit());
}

// The product of the factors (ascending coefficients), expanded in long
// double and rounded once.
inline std::vector<double> expandFactors(const std::vector<std::vector<long double>>& factors) {
    std::vector<long double> p(1, 1.0L);
    for (const auto& f : factors) {
        std::vector<long double> q(p.size() + f.size() - 1, 0.0L);
        for (std::size_t i = 0; i < p.size(); ++i)
            for (std::size_t j = 0; j < f.size(); ++j) q[i + j] += p[i] * f[j];
        p = q;
    }
    return std::vector<double>(p.begin(), p.end());
}

// |p(z)| / sum |c_i| |z|^i, in long double; for |z| > 1 through the
// reversed polynomial in 1 / z (numerator and denominator divided by
// |z|^n), so that no power of z overflows where long double has the range
// of double only (as under valgrind). |p / bound|, not |p| / bound: there
// the magnitude of a p near 1e-300 overflows.
inline double backwardError(const std::vector<double>& c, std::complex<double> z) {
    const std::complex<long double> x(static_cast<long double>(z.real()),
                                      static_cast<long double>(z.imag()));
    const bool reversed = std::abs(x) > 1.0L;
    const std::complex<long double> v = reversed ? 1.0L / x : x;
    const long double r = std::abs(v);
    std::complex<long double> p = 0.0L;
    long double bound = 0.0L;
    for (std::size_t j = 0; j < c.size(); ++j) {
        const std::size_t k = reversed ? j : c.size() - 1 - j;
        p = p * v + static_cast<long double>(c[k]);
        bound = bound * r + std::fabs(static_cast<long double>(c[k]));
    }
    return static_cast<double>(std::abs(p / bound));
}

}  // namespace zul::accuracy

#endif
