// The quartic repair's last resort; see quartic_last_resort.hpp.
#include "roots/quartic_last_resort.hpp"

#include <cstdint>

#include "roots/real_roots_by_isolation.hpp"

namespace zulmthv::quartic {

// Solves the quartic p afresh by isolation and overwrites *best only where the new set compares
// better; on false, *best is unchanged.
bool improvedByIsolation(const double* p, RealRoots* best) noexcept {
    RealRoots isolated{{0.0, 0.0, 0.0, 0.0}, 0};
    isolated.count = roots::realRootsByIsolation(p, 4, isolated.values);
    // Complex roots pair up, so real roots counted with multiplicity are even in number; 0 passes
    // on.
    if (isolated.count % 2 != 0) {
        return false;
    }
    const std::int32_t unsoundBest = roots::unsoundCount(p, 4, best->values, best->count);
    const std::int32_t unsoundIsolated =
        roots::unsoundCount(p, 4, isolated.values, isolated.count);
    // Unsound counts 1 (best) against 0 replace best; 1 against 1 leaves it to the missed-root
    // test.
    if (unsoundIsolated < unsoundBest ||
        (unsoundIsolated == unsoundBest &&
         roots::missesWellConditionedRoot(p, 4, best->values, best->count, isolated.values,
                                          isolated.count))) {
        *best = isolated;
        return true;
    }
    return false;
}

}  // namespace zulmthv::quartic
