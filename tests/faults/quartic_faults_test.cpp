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

// x^4 - 0.0808x^3 + 47770.9x^2 - 1412.3x + 6.3535: Ferrari's two roots
// (-0.0348 and 0.0644) are not roots; the repair empties the vector,
// appends the factors' two roots and queries the size. Every call of the
// whole path fails in turn: its status comes back, nothing further is
// called, and the vector holds what was appended before (Ferrari's roots
// up to the repair's resize, then the repaired ones).
const double kFound[4] = {-0.0808, 47770.9, -1412.3, 6.3535};
const std::vector<Sibling> kRepairedPath = {kResize, kPush, kPush, kSize,
                                            kResize, kPush, kPush, kSize};

Outcome solveFound(RootVector& roots, int nth = 0, std::int32_t planned = 0) {
    return recorded(
        [&] { return cmath_solveQuartic(kFound[0], kFound[1], kFound[2], kFound[3], roots.get()); },
        nth, planned);
}

TEST(QuarticFaultsRepaired, EachFailureComesBackAndKeepsWhatWasAppended) {
    RootVector undisturbed({9, 9, 9});
    const Outcome clean = solveFound(undisturbed);
    ASSERT_EQ(clean.status, 0);
    ASSERT_EQ(clean.log, kRepairedPath) << names(clean.log);
    const std::vector<double> repaired = undisturbed.values();
    ASSERT_EQ(repaired.size(), 2u);
    // Ferrari's own roots: what the vector holds when the repair's resize
    // fails.
    RootVector atRepair({9, 9, 9});
    EXPECT_EQ(solveFound(atRepair, 5, injectedFailure(5)).status, injectedFailure(5));
    const std::vector<double> ferrari = atRepair.values();
    ASSERT_EQ(ferrari.size(), 2u);
    EXPECT_NE(bits(ferrari), bits(repaired));

    for (int nth = 1; nth <= static_cast<int>(kRepairedPath.size()); ++nth) {
        RootVector roots({9, 9, 9});
        const Outcome outcome = solveFound(roots, nth, injectedFailure(nth));
        EXPECT_EQ(outcome.status, injectedFailure(nth)) << nth;
        EXPECT_EQ(outcome.log, firstCalls(kRepairedPath, nth)) << nth << ": " << names(outcome.log);
        std::vector<double> expected;
        switch (nth) {
            case 1: expected = kFormer; break;
            case 2: expected = {}; break;
            case 3: expected = {ferrari[0]}; break;
            case 4: case 5: expected = ferrari; break;
            case 6: expected = {}; break;
            case 7: expected = {repaired[0]}; break;
            default: expected = repaired; break;
        }
        EXPECT_EQ(bits(roots.values()), bits(expected)) << nth;
    }
}

// A positive status comes back only from the repair's size query, the last
// call; the roots are the repaired ones whichever call it is.
TEST(QuarticFaultsRepaired, OnlyTheLastCallsSuccessComesBack) {
    RootVector undisturbed;
    ASSERT_EQ(solveFound(undisturbed).status, 0);
    const int last = static_cast<int>(kRepairedPath.size());
    for (int nth = 1; nth <= last; ++nth) {
        RootVector roots({9, 9, 9});
        const Outcome outcome = solveFound(roots, nth, injectedSuccess(nth));
        EXPECT_EQ(outcome.status, nth == last ? injectedSuccess(nth) : 0) << nth;
        EXPECT_EQ(outcome.log, kRepairedPath) << nth;
        EXPECT_EQ(bits(roots.values()), bits(undisturbed.values())) << nth;
    }
}

}  // namespace

