// cmath_solveCubic: its two container calls in order, each failure returned
// unchanged with the vector as it was left at that point, and the status of the
// pointer fetch as the result.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "faults/status_travel.hpp"
#include "unit/root_vector.hpp"
#include "zulmthv142_x64.h"

namespace {

using zul::test::bits;
using zul::test::injectedFailure;
using zul::test::injectedSuccess;
using zul::test::names;
using zul::test::recorded;
using zul::test::RootVector;
using zul::test::Sibling;

struct CubicPath {
    const char* name;
    double a, b, c;
    std::vector<double> roots;
};

const CubicPath kPaths[] = {
    {"RepeatedRoot", 0, -3, 2, {-2, 1, 1}},
    {"OneRoot", 0, 0, -8, {2}},
};

const std::vector<double> kFormer = {9, 9, 9, 9, 9};

TEST(CubicFaults, ResizesThenFetchesThePointer) {
    for (const CubicPath& path : kPaths) {
        RootVector roots({9, 9, 9, 9, 9});
        const auto outcome = recorded([&] { return cmath_solveCubic(path.a, path.b, path.c, roots.get()); });
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.log, (std::vector<Sibling>{Sibling::VectordResize, Sibling::VectordGetBegin}))
            << names(outcome.log);
        EXPECT_EQ(bits(roots.values()), bits(path.roots)) << path.name;
    }
}

TEST(CubicFaults, FailedResizeWritesNothing) {
    for (const CubicPath& path : kPaths) {
        RootVector roots({9, 9, 9, 9, 9});
        const auto outcome = recorded(
            [&] { return cmath_solveCubic(path.a, path.b, path.c, roots.get()); }, 1, injectedFailure(1));
        EXPECT_EQ(outcome.status, injectedFailure(1)) << path.name;
        EXPECT_EQ(outcome.log, std::vector<Sibling>{Sibling::VectordResize});
        EXPECT_EQ(roots.values(), kFormer) << path.name;
    }
}

// The vector has its new size, and none of its elements has been written: the
// former values that the resize kept are still there.
TEST(CubicFaults, FailedPointerFetchLeavesTheNewSizeUnwritten) {
    for (const CubicPath& path : kPaths) {
        RootVector roots({9, 9, 9, 9, 9});
        const auto outcome = recorded(
            [&] { return cmath_solveCubic(path.a, path.b, path.c, roots.get()); }, 2, injectedFailure(2));
        EXPECT_EQ(outcome.status, injectedFailure(2)) << path.name;
        EXPECT_EQ(roots.values(), std::vector<double>(path.roots.size(), 9.0)) << path.name;
    }
}

// The result is the pointer fetch's status, whatever the resize returned.
TEST(CubicFaults, SuccessIsTheStatusOfThePointerFetch) {
    for (const CubicPath& path : kPaths) {
        for (int nth : {1, 2}) {
            RootVector roots({9, 9, 9, 9, 9});
            const auto outcome = recorded(
                [&] { return cmath_solveCubic(path.a, path.b, path.c, roots.get()); }, nth,
                injectedSuccess(nth));
            EXPECT_EQ(outcome.status, nth == 2 ? injectedSuccess(2) : 0) << path.name << " " << nth;
            EXPECT_EQ(bits(roots.values()), bits(path.roots)) << path.name;
        }
    }
}

// A repair that changes the number of roots (x^3 - 1e300: the closed form's
// repeated-root form has three values, the cubic one real root) resizes the
// vector and fetches its pointer once more; each of those calls' failures
// comes back unchanged, and on success the last fetch's status is the result.
TEST(CubicFaults, ARepairThatChangesTheCountResizesAgain) {
    const std::vector<Sibling> path = {Sibling::VectordResize, Sibling::VectordGetBegin,
                                       Sibling::VectordResize, Sibling::VectordGetBegin};
    {
        RootVector roots({9, 9, 9, 9, 9});
        const auto outcome = recorded([&] { return cmath_solveCubic(0, 0, -1e300, roots.get()); },
                                      4, injectedSuccess(4));
        EXPECT_EQ(outcome.status, injectedSuccess(4));
        EXPECT_EQ(outcome.log, path) << names(outcome.log);
        ASSERT_EQ(roots.values().size(), 1u);
        EXPECT_NEAR(roots.values()[0] / 1e100, 1.0, 1e-15);
    }
    for (int nth : {3, 4}) {
        RootVector roots({9, 9, 9, 9, 9});
        const auto outcome = recorded([&] { return cmath_solveCubic(0, 0, -1e300, roots.get()); },
                                      nth, injectedFailure(nth));
        EXPECT_EQ(outcome.status, injectedFailure(nth)) << nth;
        EXPECT_EQ(outcome.log, std::vector<Sibling>(path.begin(), path.begin() + nth))
            << names(outcome.log);
        for (double x : roots.values()) EXPECT_EQ(x, 9.0) << nth;  // nothing written
    }
}

}  // namespace
