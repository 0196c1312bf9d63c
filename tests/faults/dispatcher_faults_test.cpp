// cmath_solveMaxDegreeQuartic: the container calls of each branch, each made
// to fail in turn, and which call's positive status is the result.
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
constexpr Sibling kBegin = Sibling::VectordGetBegin;
constexpr Sibling kPush = Sibling::VectordPushBack;
constexpr Sibling kSize = Sibling::VectordGetSize;

struct Branch {
    const char* name;
    double a, b, c, d, e;
    std::vector<Sibling> calls;
    std::vector<double> roots;
    // For each call, what the vector (holding 9, 9, 9, 9 before) holds when
    // that call fails.
    std::vector<std::vector<double>> afterFailure;
    // The call whose positive status is the result (1-based), or 0 for none.
    int returning;
};

const Branch kBranches[] = {
    // 2 (x - 2)^4: the quartic's last size query.
    {"Quartic", 2, -16, 48, -64, 32,
     {kResize, kSize, kSize, kSize, kPush, kPush, kPush, kPush, kSize}, {2, 2, 2, 2},
     {{9, 9, 9, 9}, {}, {}, {}, {}, {2}, {2, 2}, {2, 2, 2}, {2, 2, 2, 2}}, 9},
    // x^4 - 16: the quartic's second append.
    {"QuarticBiquadratic", 1, 0, 0, 0, -16, {kResize, kResize, kPush, kPush}, {2, -2},
     {{9, 9, 9, 9}, {}, {}, {2}}, 4},
    {"Cubic", 0, 1, 0, -3, 2, {kResize, kBegin}, {-2, 1, 1}, {{9, 9, 9, 9}, {9, 9, 9}}, 2},
    // Two roots, or one: the quadratic solver's 0, not the pointer fetch's.
    {"QuadraticTwoRoots", 0, 0, 1, -3, 2, {kResize, kBegin}, {2, 1}, {{9, 9, 9, 9}, {9, 9}}, 0},
    {"QuadraticDoubleRoot", 0, 0, 1, -2, 1, {kResize, kBegin}, {1, 1}, {{9, 9, 9, 9}, {9, 9}}, 0},
    // No real root: the final resize's status; when it fails the vector keeps
    // the quadratic solver's 0.0, 0.0.
    {"QuadraticNoRoot", 0, 0, 1, 0, 1, {kResize, kBegin, kResize}, {},
     {{9, 9, 9, 9}, {9, 9}, {0, 0}}, 3},
    {"Linear", 0, 0, 0, 2, 4, {kResize, kBegin}, {-2}, {{9, 9, 9, 9}, {9}}, 2},
    {"Constant", 0, 0, 0, 0, 5, {kResize}, {}, {{9, 9, 9, 9}}, 1},
};

Outcome dispatch(const Branch& branch, RootVector& roots, int nth = 0, std::int32_t planned = 0) {
    return recorded(
        [&] {
            return cmath_solveMaxDegreeQuartic(branch.a, branch.b, branch.c, branch.d, branch.e,
                                               roots.get());
        },
        nth, planned);
}

class DispatcherFaults : public ::testing::TestWithParam<Branch> {};

TEST_P(DispatcherFaults, MakesTheBranchsCallsInOrder) {
    const Branch& branch = GetParam();
    RootVector roots({9, 9, 9, 9});
    const Outcome outcome = dispatch(branch, roots);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.log, branch.calls) << names(outcome.log);
    EXPECT_EQ(bits(roots.values()), bits(branch.roots));
}

TEST_P(DispatcherFaults, EachFailureComesBackUnchanged) {
    const Branch& branch = GetParam();
    for (int nth = 1; nth <= static_cast<int>(branch.calls.size()); ++nth) {
        RootVector roots({9, 9, 9, 9});
        const Outcome outcome = dispatch(branch, roots, nth, injectedFailure(nth));
        EXPECT_EQ(outcome.status, injectedFailure(nth)) << nth;
        EXPECT_EQ(outcome.log, firstCalls(branch.calls, nth)) << nth << ": " << names(outcome.log);
        EXPECT_EQ(bits(roots.values()), bits(branch.afterFailure[static_cast<std::size_t>(nth - 1)]))
            << nth;
    }
}

TEST_P(DispatcherFaults, TheLastStatusReturningCallsSuccessComesBack) {
    const Branch& branch = GetParam();
    for (int nth = 1; nth <= static_cast<int>(branch.calls.size()); ++nth) {
        RootVector roots({9, 9, 9, 9});
        const Outcome outcome = dispatch(branch, roots, nth, injectedSuccess(nth));
        EXPECT_EQ(outcome.status, nth == branch.returning ? injectedSuccess(nth) : 0) << nth;
        EXPECT_EQ(bits(roots.values()), bits(branch.roots)) << nth;
    }
}

INSTANTIATE_TEST_SUITE_P(Branches, DispatcherFaults, ::testing::ValuesIn(kBranches),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
