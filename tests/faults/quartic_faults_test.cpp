// cmath_solveQuartic: the container calls of each path in order; every one of
// them made to fail in turn, and made to return a positive status in turn.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "faults/status_travel.hpp"
#include "unit/root_vector.hpp"
#include "zulmthv142_x64.h"

namespace {

using zul::test::bits;
using zul::test::firstCalls;
using zul::test::injectedFailure;
using zul::test::injectedSuccess;
using zul::test::names;
using zul::test::Outcome;
using zul::test::recorded;
using zul::test::RootVector;
using zul::test::Sibling;

constexpr Sibling kResize = Sibling::VectordResize;
constexpr Sibling kPush = Sibling::VectordPushBack;
constexpr Sibling kSize = Sibling::VectordGetSize;

struct QuarticPath {
    const char* name;
    double a, b, c, d;
    std::vector<Sibling> calls;
};

const QuarticPath kPaths[] = {
    // y = 14 splits it: four appends, one size query.
    {"FourRoots", -10, 35, -50, 24, {kResize, kPush, kPush, kPush, kPush, kSize}},
    {"OneRealFactor", -3, 3, -3, 2, {kResize, kPush, kPush, kSize}},
    // y = 10 gives no root but is tried to the end (a size query), then y = 6.
    {"SecondResolventRoot", -8, 22, -24, 9, {kResize, kSize, kPush, kPush, kPush, kPush, kSize}},
    // No real root: the status of the last size query. x^4 + 1 has the
    // resolvent roots 2, 0, -2 (to rounding), and only 2 is tried to the end.
    {"NoRealRoot", 0, 0, 0, 1, {kResize, kSize}},
    // (x^2 + 1)^2: the double resolvent root 2 is tried twice.
    {"NoRealRootTriedTwice", 0, 2, 0, 1, {kResize, kSize, kSize}},
    {"Biquadratic", 0, 0, 0, -16, {kResize, kResize, kPush, kPush}},
    // The triple resolvent root tried three times, then the fourfold root.
    {"FourfoldRoot", -8, 24, -32, 16, {kResize, kSize, kSize, kSize, kPush, kPush, kPush, kPush, kSize}},
    // x^2 (x - 1)^2: y = 1 is tried to the end, the other two are skipped;
    // then the perfect-square factors.
    {"SquareFactors", -2, 1, 0, 0, {kResize, kSize, kPush, kPush, kPush, kPush, kSize}},
};

const std::vector<double> kFormer = {9, 9, 9};

Outcome solve(const QuarticPath& path, RootVector& roots, int nth = 0, std::int32_t planned = 0) {
    return recorded([&] { return cmath_solveQuartic(path.a, path.b, path.c, path.d, roots.get()); },
                    nth, planned);
}

class QuarticFaults : public ::testing::TestWithParam<QuarticPath> {
protected:
    // The roots of an undisturbed run, in the order they were appended.
    std::vector<double> undisturbedRoots() {
        RootVector roots({9, 9, 9});
        const Outcome outcome = solve(GetParam(), roots);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.log, GetParam().calls) << names(outcome.log);
        return roots.values();
    }
};

// Every call fails in turn: its very status comes back, no further call is
// made, and the vector holds what was appended before the failing call (the
// caller's former contents when the first resize fails).
TEST_P(QuarticFaults, EachFailureComesBackAndKeepsWhatWasAppended) {
    const QuarticPath& path = GetParam();
    const std::vector<double> all = undisturbedRoots();
    int pushes = 0;
    for (int nth = 1; nth <= static_cast<int>(path.calls.size()); ++nth) {
        RootVector roots({9, 9, 9});
        const Outcome outcome = solve(path, roots, nth, injectedFailure(nth));
        EXPECT_EQ(outcome.status, injectedFailure(nth)) << nth;
        EXPECT_EQ(outcome.log, firstCalls(path.calls, nth)) << nth << ": " << names(outcome.log);
        const std::vector<double> expected =
            nth == 1 ? kFormer : std::vector<double>(all.begin(), all.begin() + pushes);
        EXPECT_EQ(bits(roots.values()), bits(expected)) << nth;
        if (path.calls[static_cast<std::size_t>(nth - 1)] == kPush) ++pushes;
    }
}

// A positive status comes back only from the last call of the path: the size
// query, or the second append of the biquadratic exit.
TEST_P(QuarticFaults, OnlyTheLastCallsSuccessComesBack) {
    const QuarticPath& path = GetParam();
    const std::vector<double> all = undisturbedRoots();
    const int last = static_cast<int>(path.calls.size());
    for (int nth = 1; nth <= last; ++nth) {
        RootVector roots({9, 9, 9});
        const Outcome outcome = solve(path, roots, nth, injectedSuccess(nth));
        EXPECT_EQ(outcome.status, nth == last ? injectedSuccess(nth) : 0) << nth;
        EXPECT_EQ(outcome.log, path.calls) << nth;
        EXPECT_EQ(bits(roots.values()), bits(all)) << nth;
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, QuarticFaults, ::testing::ValuesIn(kPaths),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
