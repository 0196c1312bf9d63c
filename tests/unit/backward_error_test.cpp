// The backward error that every closed form checks its roots with.
#include "roots/backward_error.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

using zulmthv::roots::backwardError;
using zulmthv::roots::isSoundRoot;
using zulmthv::roots::kSoundBound;

struct Case {
    const char* what;
    double c[5];  // highest power first
    int n;
    double x;
    bool sound;
};

// Both sides of the bound, roots far outside the unit circle (where the
// forward sums would overflow), zero roots, and what is never sound.
const Case kCases[] = {
    {"exact root", {1, -3, 2}, 2, 2.0, true},
    {"exact root zero", {1, -1, 0}, 2, 0.0, true},
    {"zero is no root of x^2 - 1", {1, 0, -1}, 2, 0.0, false},
    {"1 + 1e-11 for x - 1", {1, -1}, 1, 1.0 + 1e-11, true},
    {"1 + 1e-9 for x - 1", {1, -1}, 1, 1.0 + 1e-9, false},
    {"huge root of x - 1e300", {1, -1e300}, 1, 1e300, true},
    {"x^4 - 1e300 at its root", {1, 0, 0, 0, -1e300}, 4, 1e75, true},
    {"x^4 - 1e300 at 2e75", {1, 0, 0, 0, -1e300}, 4, 2e75, false},
    {"tiny root of x - 1e-300", {1, -1e-300}, 1, 1e-300, true},
    {"NaN x", {1, -1}, 1, std::numeric_limits<double>::quiet_NaN(), false},
    {"infinite x", {1, -1}, 1, std::numeric_limits<double>::infinity(), false},
    {"NaN coefficient", {1, std::numeric_limits<double>::quiet_NaN()}, 1, 1.0, false},
    {"infinite coefficient", {1, std::numeric_limits<double>::infinity()}, 1, 1.0, false},
};

TEST(BackwardError, SoundOnExactlyTheRightSideOfTheBound) {
    for (const Case& k : kCases) {
        EXPECT_EQ(isSoundRoot(k.c, k.n, k.x), k.sound) << k.what;
    }
}

TEST(BackwardError, ValueIsTheRelativeResidualPlusItsRoundingBound) {
    // x - 1 at 1 + 2^-40: |p| / (|x| + 1) exactly, plus a bound of a few u.
    const double c[] = {1.0, -1.0};
    const double x = 1.0 + std::ldexp(1.0, -40);
    const double exact = std::ldexp(1.0, -40) / (x + 1.0);
    EXPECT_NEAR(backwardError(c, 1, x), exact, 4 * DBL_EPSILON * exact + 4 * DBL_EPSILON);
    EXPECT_LT(backwardError(c, 1, 1.0), 4 * DBL_EPSILON);
    EXPECT_LT(kSoundBound, 1.01e-10);
    EXPECT_GT(kSoundBound, 0.99e-10);
}

}  // namespace
