// The test that decides whether a value a closed form gives more than once
// is a multiple root, or stands in for a root the steps lost.
#include "roots/shared/double_root_check.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace {

using zulmthv::roots::isPlausibleMultipleRoot;
using zulmthv::roots::repeatsADoubtfulValue;

struct Case {
    const char* what;
    double c[5];  // highest power first
    int n;
    double r;
    int multiplicity;
    bool plausible;
};

const Case kCases[] = {
    {"(x - 1)^2 (x - 3) at 1", {1, -5, 7, -3}, 3, 1.0, 2, true},
    {"(x - 1)^3 at 1", {1, -3, 3, -1}, 3, 1.0, 3, true},
    {"two roots 1 +- 1e-8 lumped", {1, -4, 5.0 - 1e-16, -2.0 + 2e-16}, 3, 1.0, 2, true},
    {"x (x + 3.42)(x + 5.1e-303): 0 is no double root", {1, 3.42, 1.74e-302, 0}, 3, 0.0, 2, false},
    {"x^2 (x^2 - 92.9 x - 4.08e-17): 0 is double", {1, -92.9, -4.08e-17, 0, 0}, 4, 0.0, 2, true},
    {"... but not triple", {1, -92.9, -4.08e-17, 0, 0}, 4, 0.0, 3, false},
    {"x^4 - 3.1e11 x^3 - x^2 + 90.1 x: 0 is simple", {1, -3.1e11, -1, 90.1, 0}, 4, 0.0, 2, false},
    {"a NaN value", {1, -2, 1}, 2, std::numeric_limits<double>::quiet_NaN(), 2, false},
    // Both sides of the bound 1e-6: at 1 + h, (x - 1)^2 has p' = 2h beside
    // terms of about 4, and (x - 1)^3 has p'' = 6h beside terms of about 12
    // (its p' is of order h^2): the share is h / 2 for both.
    {"(x - 1)^2 at 1 + 1.8e-6: share 0.9e-6", {1, -2, 1}, 2, 1.0 + 1.8e-6, 2, true},
    {"(x - 1)^2 at 1 + 2.2e-6: share 1.1e-6", {1, -2, 1}, 2, 1.0 + 2.2e-6, 2, false},
    {"(x - 1)^3 at 1 + 1.8e-6, three times", {1, -3, 3, -1}, 3, 1.0 + 1.8e-6, 3, true},
    {"(x - 1)^3 at 1 + 2.2e-6, three times", {1, -3, 3, -1}, 3, 1.0 + 2.2e-6, 3, false},
};

TEST(DoubleRootCheck, TellsMultipleRootsFromLostOnes) {
    for (const Case& k : kCases) {
        EXPECT_EQ(isPlausibleMultipleRoot(k.c, k.n, k.r, k.multiplicity), k.plausible) << k.what;
    }
}

TEST(DoubleRootCheck, CountsEachValuesMultiplicityAmongTheValues) {
    const double quartic[] = {1, -92.9, -4.08e-17, 0, 0};
    const double lumped[] = {92.9, 0.0, 0.0, 0.0};  // 0 three times: the lost root among them
    EXPECT_TRUE(repeatsADoubtfulValue(quartic, 4, lumped, 4));
    const double right[] = {92.9, 0.0, 0.0, -4.4e-19};  // 0 twice: a double root
    EXPECT_FALSE(repeatsADoubtfulValue(quartic, 4, right, 4));
    const double cubic[] = {1, -5, 7, -3};
    const double distinct[] = {3.0, 1.0, 1.0};
    EXPECT_FALSE(repeatsADoubtfulValue(cubic, 3, distinct, 3));
}

// The comparisons that pass distinct values by: the lost root is found
// wherever its repeated value sits among four values or a pair, and NaNs,
// equal to nothing, repeat nothing.
TEST(DoubleRootCheck, FindsARepeatedValueInEveryPlace) {
    const double quartic[] = {1, -3.1e11, -1, 90.1, 0};  // 0 is a simple root
    const int places[][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
    for (const auto& place : places) {
        double values[4] = {3.1e11, -5.0, 7.0, 11.0};
        values[place[0]] = 0.0;
        values[place[1]] = 0.0;
        EXPECT_TRUE(repeatsADoubtfulValue(quartic, 4, values, 4)) << place[0] << ", " << place[1];
        const double nan = std::numeric_limits<double>::quiet_NaN();
        values[place[0]] = nan;
        values[place[1]] = nan;
        EXPECT_FALSE(repeatsADoubtfulValue(quartic, 4, values, 4)) << place[0] << ", " << place[1];
    }
    // 0 is a double root of x^2 (x^2 - 92.9 x - 4.08e-17), not a triple one:
    // twice it passes wherever it sits, three times it does not.
    const double doubled[] = {1, -92.9, -4.08e-17, 0, 0};
    for (int absent = 0; absent < 4; ++absent) {
        double values[4] = {0.0, 0.0, 0.0, 0.0};
        values[absent] = 92.9;
        EXPECT_TRUE(repeatsADoubtfulValue(doubled, 4, values, 4)) << "92.9 at " << absent;
    }
    for (const auto& place : places) {
        double values[4] = {92.9, -4.4e-19, 5.0, 7.0};
        values[place[0]] = 0.0;
        values[place[1]] = 0.0;
        EXPECT_FALSE(repeatsADoubtfulValue(doubled, 4, values, 4)) << place[0] << ", " << place[1];
    }
    const double pair[] = {0.0, 0.0};
    EXPECT_TRUE(repeatsADoubtfulValue(quartic, 4, pair, 2));
    const double apart[] = {0.0, 3.1e11};
    EXPECT_FALSE(repeatsADoubtfulValue(quartic, 4, apart, 2));
}

}  // namespace
