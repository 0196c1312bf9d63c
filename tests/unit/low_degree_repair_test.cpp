// The root finder's repair for degree four or less: which values meet the
// finder's bound, 8 n eps + 16 eps, one value on each side of it at
// degrees 1 and 4.
#include <gtest/gtest.h>

#include <cstdint>
#include <ios>
#include <vector>

#include "roots/companion_finder/low_degree_repair.hpp"
#include "roots/shared/backward_error.hpp"

namespace {

constexpr double kEpsilon = 0x1p-52;

// x - 1 and x^4 - 1, lowest power first, at 1 + k eps: the backward error
// (rounding bound counted) beside each, against bounds of 24 eps and 48 eps,
// so that a bound one eps lower or higher moves a verdict.
TEST(LowDegreeRepair, AValueMeetsTheBoundOf8NEpsPlus16Eps) {
    struct Case {
        std::vector<double> c;
        double x;
        bool within;
    };
    const Case cases[] = {
        {{-1.0, 1.0}, 1.0 + 46 * kEpsilon, true},                 // 23.25 eps
        {{-1.0, 1.0}, 1.0 + 48 * kEpsilon, false},                // 24.25 eps
        {{-1.0, 0.0, 0.0, 0.0, 1.0}, 1.0 + 23 * kEpsilon, true},  // 47.75 eps
        {{-1.0, 0.0, 0.0, 0.0, 1.0}, 1.0 + 24 * kEpsilon, false}, // 49.75 eps
    };
    for (const Case& k : cases) {
        const auto degree = static_cast<std::int32_t>(k.c.size()) - 1;
        std::vector<double> high(k.c.rbegin(), k.c.rend());
        const double error = zulmthv::roots::backwardError(high.data(), degree, k.x);
        EXPECT_EQ(zulmthv::companion::allWithinBound(k.c.data(), degree, &k.x, 1), k.within)
            << "degree " << degree << " at " << std::hexfloat << k.x << ": "
            << std::defaultfloat << error / kEpsilon << " eps";
    }
}

}  // namespace
