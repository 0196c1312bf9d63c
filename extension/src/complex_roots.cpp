// cmathx_complexRoots: every root of a polynomial through the C++ layer's
// complex_roots, into a caller's array of (real, imaginary) pairs.
#include <complex>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "c_boundary.hpp"

extern "C" ZULMTHX_API std::int32_t cmathx_complexRoots(const double* coefficients,
                                                        std::int32_t count, double* roots,
                                                        std::int32_t capacity,
                                                        std::int32_t* rootCount) {
    if (rootCount == nullptr) return ZUL_E_NULL;
    std::span<const double> c;
    const std::int32_t viewed = zul::extension::view_array(coefficients, count, c);
    if (viewed < 0) return viewed;
    if (capacity < 0) return ZUL_E_INVALID_ARGUMENT;
    const zul::PolynomialView p = zul::highest_first(c);
    if (!p.is_finite()) return ZUL_E_NONFINITE;
    // Fewer than count roots: the count fits an int32_t.
    const auto needed = static_cast<std::int32_t>(zul::complex_root_count(p));
    *rootCount = needed;
    if (capacity < needed) return ZUL_E_BUFFER_TOO_SMALL;
    if (roots == nullptr && needed > 0) return ZUL_E_NULL;
    return zul::extension::guarded([&]() -> std::int32_t {
        // The results go through a std::complex array of our own rather than
        // the caller's doubles, which C++ may not take as complex objects.
        std::vector<std::complex<double>> found(static_cast<std::size_t>(needed));
        const zul::Result<std::span<std::complex<double>>> r = zul::complex_roots(p, found);
        if (!r) return r.error().status;
        for (std::size_t j = 0; j < r->size(); ++j) {
            roots[2 * j] = (*r)[j].real();
            roots[2 * j + 1] = (*r)[j].imag();
        }
        *rootCount = static_cast<std::int32_t>(r->size());
        return r.status();
    });
}
