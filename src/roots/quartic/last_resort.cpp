// The quartic repair's last resort; see roots/quartic/last_resort.hpp.
#include "roots/quartic/last_resort.hpp"

#include <cstdint>

#include "roots/quartic/root_count.hpp"
#include "roots/shared/backward_error.hpp"
#include "roots/shared/double_root_check.hpp"
#include "roots/shared/real_roots_by_isolation.hpp"
#include "roots/shared/shifted_isolation.hpp"

namespace zulmthv::quartic {

namespace {

// A double root of the isolation (a critical point where |p| is within its
// rounding) may be two real roots too close for p's signs at x to tell
// apart: each is looked at again from that point
// (roots/shared/shifted_isolation.hpp), and what is seen from there replaces the
// isolated roots where it has more simple roots, all sound, and an even
// count (a triple root seen once stays a double root).
void lookCloserAtDoubleRoots(const double* p, RealRoots* isolated) noexcept {
    for (std::int32_t i = 0; i + 1 < isolated->count; ++i) {
        if (isolated->values[i] != isolated->values[i + 1]) {
            continue;
        }
        RealRoots seen{{0.0, 0.0, 0.0, 0.0}, 0};
        if (!roots::realRootsByIsolationFrom(p, 4, isolated->values[i], seen.values,
                                             &seen.count) ||
            seen.count % 2 != 0 || roots::unsoundCount(p, 4, seen.values, seen.count) != 0 ||
            roots::simpleValueCount(seen.values, seen.count) <=
                roots::simpleValueCount(isolated->values, isolated->count)) {
            continue;
        }
        *isolated = seen;
        i = -1;  // another double root may be left: from the start again
    }
}

}  // namespace

bool improvedByIsolation(const double* p, std::int32_t resolventRoots, bool countHolds,
                         RealRoots* best) noexcept {
    bool sound = !roots::repeatsADoubtfulValue(p, 4, best->values, best->count);
    for (std::int32_t i = 0; sound && i < best->count; ++i) {
        sound = roots::isSoundRoot(p, 4, best->values[i]);
    }
    if (sound && countHolds &&
        countShowsNoneMissing(p[1], p[2], p[3], p[4], resolventRoots, best->count)) {
        return false;  // sound and complete by the count: nothing to look for
    }
    const std::int32_t unsoundBest = roots::unsoundCount(p, 4, best->values, best->count);
    RealRoots isolated{{0.0, 0.0, 0.0, 0.0}, 0};
    isolated.count = roots::realRootsByIsolation(p, 4, isolated.values);
    lookCloserAtDoubleRoots(p, &isolated);
    if (isolated.count % 2 != 0) {
        return false;
    }
    const std::int32_t unsoundIsolated =
        roots::unsoundCount(p, 4, isolated.values, isolated.count);
    // As many unsound values and more simple roots (sign changes of p) than
    // *best has values: real roots that *best leaves out, however ill
    // conditioned (a cluster 2, 2.001, 2.002, 2.003, where the other closed
    // forms find none). A critical point's double root does not count
    // (x^4 + 1e300 x^2 keeps its empty result).
    if (unsoundIsolated < unsoundBest ||
        (unsoundIsolated == unsoundBest &&
         (roots::simpleValueCount(isolated.values, isolated.count) > best->count ||
          roots::missesWellConditionedRoot(p, 4, best->values, best->count, isolated.values,
                                           isolated.count)))) {
        *best = isolated;
        return true;
    }
    return false;
}

}  // namespace zulmthv::quartic
