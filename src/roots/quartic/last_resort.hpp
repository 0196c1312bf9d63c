// The quartic repair's last resort: the real roots by isolation
// (roots/shared/real_roots_by_isolation.hpp) in place of the result the repair
// has so far, where that result is still unsound or incomplete.
//
// Roots over more decades than one scaling holds (x^4 - 3e11 x^3 - x^2 +
// 90 x, whose roots +-1.7e-5 the scaled factors lose beside 3e11) are the
// cases; they are rare, and the isolation runs only inside the repair.
//
// Special cases:
//   the isolation finds an odd count (a triple root, counted once as a
//                      critical point)      the result stays
//   a root below the normal range           reported as the isolation gives
//                      it, a subnormal as itself, one that underflows as 0:
//                      outside the guarantee, but its pair partner, a normal
//                      root, is not lost with it
#ifndef ZULMTHV_ROOTS_QUARTIC_LAST_RESORT_HPP
#define ZULMTHV_ROOTS_QUARTIC_LAST_RESORT_HPP

#include <cstdint>

#include "roots/quartic/factor_newton.hpp"

namespace zulmthv::quartic {

// Looked for only where *best is suspect: a value not reportable, a value
// given twice that is no double root (roots/shared/double_root_check.hpp), or
// fewer roots than the real-root count from the resolvent's (resolventRoots,
// as the output records it) shows, or than four where that count is
// unknown or does not hold (countHolds false: the resolvent's verdict may be
// rounding's); the isolation costs some hundred evaluations.
// Whether the isolated roots of p = {1, a, b, c, d} do better than *best:
// fewer values that are not reportable, or as few and either more simple
// roots than *best has values (a double root of the isolation looked at
// again from there, roots/shifted_isolation.hpp) or a well-conditioned real
// root that *best leaves out. If so they
// replace *best, ascending, so that each pair appended is two neighbours (a
// double root twice).
bool improvedByIsolation(const double* p, std::int32_t resolventRoots, bool countHolds,
                         RealRoots* best) noexcept;

}  // namespace zulmthv::quartic

#endif
