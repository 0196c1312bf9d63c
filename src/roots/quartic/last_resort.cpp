// The quartic repair's last resort; see roots/quartic/last_resort.hpp.
#include "roots/quartic/last_resort.hpp"

#include <cstdint>

#include "roots/quartic/root_count.hpp"
#include "roots/shared/backward_error.hpp"
#include "roots/shared/double_root_check.hpp"
#include "roots/shared/real_roots_by_isolation.hpp"

namespace zulmthv::quartic {

bool improvedByIsolation(const double* p, std::int32_t resolventRoots, RealRoots* best) noexcept {
    bool sound = !roots::repeatsADoubtfulValue(p, 4, best->values, best->count);
    for (std::int32_t i = 0; sound && i < best->count; ++i) {
        sound = roots::isSoundRoot(p, 4, best->values[i]);
    }
    if (sound && countShowsNoneMissing(p[1], p[2], p[3], p[4], resolventRoots, best->count)) {
        return false;  // sound and complete by the count: nothing to look for
    }
    const std::int32_t unsoundBest = roots::unsoundCount(p, 4, best->values, best->count);
    RealRoots isolated{{0.0, 0.0, 0.0, 0.0}, 0};
    isolated.count = roots::realRootsByIsolation(p, 4, isolated.values);
    if (isolated.count % 2 != 0) {
        return false;
    }
    const std::int32_t unsoundIsolated =
        roots::unsoundCount(p, 4, isolated.values, isolated.count);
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
