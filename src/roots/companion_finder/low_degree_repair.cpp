// The root finder's repair for degree four or less; see
// roots/companion_finder/low_degree_repair.hpp.
#include "roots/companion_finder/low_degree_repair.hpp"

#include <cstdint>

#include "roots/shared/backward_error.hpp"
#include "roots/shared/real_roots_by_isolation.hpp"

namespace zulmthv::companion {

namespace {

constexpr double kEpsilon = 2.220446049250313e-16;

// The coefficients highest power first, as the closed forms take them.
void reversed(const double* c, std::int32_t degree, double* high) noexcept {
    for (std::int32_t i = 0; i <= degree; ++i) {
        // For degree 2, {c0, c1, c2} becomes {c2, c1, c0}.
        high[i] = c[degree - i];
    }
}

bool within(const double* high, std::int32_t degree, double x) noexcept {
    // Degree 4 gives 32 eps + 16 eps = 48 eps, about 1.07e-14. A NaN error compares false below
    // and so fails.
    const double bound = 8.0 * static_cast<double>(degree) * kEpsilon + 16.0 * kEpsilon;
    return roots::backwardError(high, degree, x) <= bound;
}

}  // namespace

bool allWithinBound(const double* c, std::int32_t degree, const double* values,
                    std::int32_t count) noexcept {
    // Five slots, so the degree must not exceed 4; solveCompanion tests that before it calls.
    double high[kIsolatedUpToDegree + 1];
    reversed(c, degree, high);
    // With count 0 the result is true, so an empty eigenvalue list does not start the repair.
    for (std::int32_t i = 0; i < count; ++i) {
        if (!within(high, degree, values[i])) {
            return false;
        }
    }
    return true;
}

std::int32_t isolatedRealRoots(const double* c, std::int32_t degree, double* out) noexcept {
    double high[kIsolatedUpToDegree + 1];
    reversed(c, degree, high);
    const std::int32_t count = roots::realRootsByIsolation(high, degree, out);
    for (std::int32_t i = 0; i < count; ++i) {
        if (!within(high, degree, out[i])) {
            // One bad root rejects the whole set: -1 is below any reported count, so isolatedInto
            // leaves the scaled eigenvalues in place.
            return -1;
        }
    }
    return count;
}

}  // namespace zulmthv::companion
