// The points of the fit harnesses: a count, then coordinates. Some inputs
// repeat x values or use only a few distinct ones, which is where the cubic
// system turns singular and the fallback runs.
#ifndef ZUL_FUZZ_FIT_POINTS_HPP
#define ZUL_FUZZ_FIT_POINTS_HPP

#include <cstdint>
#include <vector>

#include "fuzz_input.hpp"
#include "zulmath142_x64.h"

namespace zul::fuzz {

inline constexpr std::int32_t kMaxPoints = 40;

inline std::vector<cmath_vect> fitPoints(FuzzInput& in) {
    const std::int32_t count = in.count(0, kMaxPoints);
    // 0: every x drawn; otherwise x cycles through `distinct` drawn values.
    const std::int32_t distinct = in.count(0, 5);
    std::vector<double> xs;
    for (std::int32_t i = 0; i < distinct; ++i) {
        xs.push_back(in.number());
    }
    std::vector<cmath_vect> points;
    for (std::int32_t i = 0; i < count; ++i) {
        const double x = distinct == 0 ? in.number() : xs[static_cast<std::size_t>(i % distinct)];
        points.push_back(cmath_vect{x, in.number()});
    }
    return points;
}

}  // namespace zul::fuzz

#endif
