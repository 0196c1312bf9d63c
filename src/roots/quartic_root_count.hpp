// How many distinct real roots the monic quartic x^4 + a x^3 + b x^2 + c x + d
// has, from the signs of its discriminant and two further invariants: the
// quartic solver's completeness check (roots/solve_quartic.cpp).
//
//   I = b^2 - 3ac + 12d,  J = 72bd + 9abc - 27c^2 - 27a^2 d - 2b^3,
//   27 Delta = 4 I^3 - J^2,
//   P = 8b - 3a^2,  D = 64d - 16b^2 + 16a^2 b - 16ac - 3a^4:
//   Delta < 0                  two real roots and a complex pair
//   Delta > 0, P < 0, D < 0    four real roots
//   Delta > 0 otherwise        none
//   Delta = 0                  a multiple root
//
// 4 I^3 - J^2 cancels as the roots come together, so it is computed with a
// bound on its rounding error (each product and sum a relative u, to first
// order): where |4 I^3 - J^2| does not exceed the bound, its sign is
// rounding and the count is kNearMultiple. That happens only within
// rounding of a multiple root, whose roots are ill conditioned. Where the
// bound is not a normal number (the invariants grow as the twelfth power of
// the roots: coefficients beyond about 1e25 overflow, tiny ones underflow)
// the count is kOutOfRange. Once Delta's sign is known, P and D are taken as
// computed: within Delta > 0 the two cases are apart (a change between them
// goes through Delta = 0), and a P or D close to 0 there belongs to the
// case without real roots. NaN coefficients give kOutOfRange.
#ifndef ZULMTHV_ROOTS_QUARTIC_ROOT_COUNT_HPP
#define ZULMTHV_ROOTS_QUARTIC_ROOT_COUNT_HPP

#include <cmath>
#include <cstdint>

namespace zulmthv::quartic {

inline constexpr std::int32_t kNearMultiple = -1;
inline constexpr std::int32_t kOutOfRange = -2;

inline std::int32_t realRootCount(double a, double b, double c, double d) noexcept {
    constexpr double u = 1.1102230246251565e-16;  // DBL_EPSILON / 2
    const double aa = a * a;
    const double bb = b * b;
    const double ac = a * c;
    const double i = (bb - ac * 3.0) + d * 12.0;
    const double iErr = 4.0 * u * ((bb + std::fabs(ac * 3.0)) + std::fabs(d * 12.0));
    const double t1 = (b * d) * 72.0;
    const double t2 = (ac * b) * 9.0;
    const double t3 = (c * c) * 27.0;
    const double t4 = (aa * d) * 27.0;
    const double t5 = (bb * b) * 2.0;
    const double j = (((t1 + t2) - t3) - t4) - t5;
    const double jErr = 8.0 * u *
                        ((((std::fabs(t1) + std::fabs(t2)) + t3) + std::fabs(t4)) + std::fabs(t5));
    const double ii = i * i;
    const double f = (ii * i) * 4.0 - j * j;
    const double fErr = (ii * 12.0) * iErr + (std::fabs(j) * 2.0) * jErr +
                        4.0 * u * ((ii * std::fabs(i)) * 4.0 + j * j);
    if (!(fErr >= 1e-290 && fErr <= 1e290)) {
        return kOutOfRange;
    }
    if (std::fabs(f) <= fErr) {
        return kNearMultiple;
    }
    if (f < 0.0) {
        return 2;
    }
    const double p = b * 8.0 - aa * 3.0;
    const double q = (((d * 64.0 - bb * 16.0) + (aa * b) * 16.0) - ac * 16.0) - (aa * aa) * 3.0;
    return p < 0.0 && q < 0.0 ? 4 : 0;
}

}  // namespace zulmthv::quartic

#endif
