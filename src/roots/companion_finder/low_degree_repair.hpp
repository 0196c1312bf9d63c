// The root finder's repair for polynomials of degree four or less whose
// eigenvalues fail the backward-error check.
//
// The companion matrix's eigenvalues are backward stable in the norm of the
// column, so where the coefficients span far more than the scale can even
// out (8x^4 - 7x^3 + 2e50 x^2 - 7, whose real roots +-1.9e-25 sit beside a
// complex pair of size 5e24), the small roots come back as 0 and no repair
// in the eigenvalue call moves them. For degree four or less the real roots
// by isolation between the critical points
// (roots/shared/real_roots_by_isolation.hpp) find every real root at any
// scale; they replace the finder's values, in ascending order, only where
// every one of them passes the finder's bound, the finder's values do not, and
// they are no fewer (a complex pair close enough to the axis to count as real
// by the eigenvalue call's rule keeps its documented values).
#ifndef ZULMTHV_ROOTS_COMPANION_FINDER_LOW_DEGREE_REPAIR_HPP
#define ZULMTHV_ROOTS_COMPANION_FINDER_LOW_DEGREE_REPAIR_HPP

#include <cstdint>

namespace zulmthv::companion {

inline constexpr std::int32_t kIsolatedUpToDegree = 4;

// Whether `roots` (count values) of c[0] + c[1] x + ... + c[degree] x^degree
// all meet the finder's bound, 8 n eps + 16 eps.
bool allWithinBound(const double* c, std::int32_t degree, const double* roots,
                    std::int32_t count) noexcept;

// The real roots by isolation, ascending, into out (degree values at most);
// their number, or -1 when one of them fails the bound.

std::int32_t isolatedRealRoots(const double* c, std::int32_t degree, double* out) noexcept;

}  // namespace zulmthv::companion

#endif
