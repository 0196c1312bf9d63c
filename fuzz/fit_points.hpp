// The points of the fit harnesses: a count, then coordinates. Some inputs
// repeat x values or use only a few distinct ones, which is where the cubic
// system turns singular and the fallback runs.
#ifndef ZUL_FUZZ_FIT_POINTS_HPP
#define ZUL_FUZZ_FIT_POINTS_HPP

#include <cmath>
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
    // Sometimes the x values are moved far from x = 0 next to their spread
    // (or to tiny or huge magnitudes): x = centre + spread * k / 8, k a small
    // whole number, where the normal equations fail and the repaired fit
    // takes over.
    const bool shifted = in.byte() % 4U == 0;
    const double centre =
        shifted ? std::ldexp(1.0 + static_cast<double>(in.byte()) / 256.0, in.count(-1000, 1000))
                : 0.0;
    const double spread = shifted ? std::ldexp(centre, -static_cast<int>(in.byte() % 48U)) : 0.0;
    std::vector<cmath_vect> points;
    for (std::int32_t i = 0; i < count; ++i) {
        double x = distinct == 0 ? in.number() : xs[static_cast<std::size_t>(i % distinct)];
        if (shifted) {
            const std::int32_t k = distinct == 0 ? in.count(-10, 10) : i % distinct;
            x = centre + spread * static_cast<double>(k) / 8.0;
        }
        points.push_back(cmath_vect{x, in.number()});
    }
    return points;
}

}  // namespace zul::fuzz

#endif
