// cmath_solvePolynomialNumerically: its sibling calls in order on every path,
// each failure returned unchanged with nothing leaked and the roots vector as
// the failure leaves it, positive successes passed on from the last call, and
// the runner's own result ignored.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "faults/status_travel.hpp"
#include "unit/root_vector.hpp"
#include "zulmthv142_x64.h"

namespace {

using zul::test::injectedFailure;
using zul::test::injectedSuccess;
using zul::test::names;
using zul::test::recorded;
using zul::test::RootVector;
using zul::test::Sibling;

constexpr Sibling kResize = Sibling::VectordResize;
constexpr Sibling kFetch = Sibling::VectordGetBeginSizeConst;
constexpr Sibling kCopy = Sibling::VectordConstructCopy;
constexpr Sibling kPush = Sibling::VectordPushBack;
constexpr Sibling kInverse = Sibling::Matrix2InitInverse;
constexpr Sibling kMap = Sibling::Matrix2MapPoint;
constexpr Sibling kMatrix = Sibling::MatrixConstructRowsColsVal;
constexpr Sibling kSecond = Sibling::VectordConstruct;
constexpr Sibling kEigen = Sibling::MatrixEigenvalues;
constexpr Sibling kFetchRoots = Sibling::VectordGetBeginSize;
constexpr Sibling kCleanup = Sibling::CleanupExecute;

struct Path {
    const char* name;
    std::vector<double> coefficients;
    std::vector<Sibling> calls;
    std::vector<double> roots;  // sorted, to 1e-12
};

const std::vector<Path> kPaths = {
    {"NothingToSolve", {3.0}, {kResize, kFetch, kCleanup}, {}},
    {"DegreeOne", {2.0, -4.0}, {kResize, kFetch, kPush, kCleanup}, {0.5}},
    {"Matrix",
     {-4.0, 0.0, 1.0},
     {kResize, kFetch, kInverse, kMap, kMatrix, kSecond, kEigen, kFetchRoots, kCleanup},
     {-2.0, 2.0}},
    // One non-zero coefficient: no line, so no 2 x 2 calls.
    {"MatrixWithoutScale",
     {0.0, 0.0, 1.0},
     {kResize, kFetch, kMatrix, kSecond, kEigen, kFetchRoots, kCleanup},
     {0.0, 0.0}},
    // The whole run of zero leading coefficients goes in one copy and one
    // recursive call, whose calls come before the outer cleanup.
    {"ZeroLeads",
     {-4.0, 0.0, 1.0, 0.0, -0.0, 0.0},
     {kResize, kFetch, kCopy, kResize, kResize, kFetch, kInverse, kMap, kMatrix, kSecond, kEigen,
      kFetchRoots, kCleanup, kCleanup},
     {-2.0, 2.0}},
    {"OnlyZeros",
     {0.0, 0.0, 0.0, 0.0},
     {kResize, kFetch, kCopy, kResize, kResize, kFetch, kCleanup, kCleanup},
     {}},
};

const std::vector<double> kFormer = {9.0, 9.0, 9.0};

std::vector<double> sorted(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values;
}

void expectRoots(const std::vector<double>& got, const std::vector<double>& expected,
                 const std::string& where) {
    const std::vector<double> roots = sorted(got);
    ASSERT_EQ(roots.size(), expected.size()) << where;
    for (std::size_t i = 0; i < roots.size(); ++i) {
        EXPECT_NEAR(roots[i], expected[i], 1e-12) << where;
    }
}

class CompanionFaults : public ::testing::TestWithParam<Path> {
protected:
    auto run(int nth = 0, std::int32_t planned = 0) {
        const Path& path = GetParam();
        RootVector coefficients;
        for (double c : path.coefficients) {
            EXPECT_EQ(cstd_vectord_pushBack(coefficients.get(), &c), 0);
        }
        roots_ = std::make_unique<RootVector>(std::initializer_list<double>{9.0, 9.0, 9.0});
        return recorded(
            [&] { return cmath_solvePolynomialNumerically(coefficients.get(), roots_->get()); },
            nth, planned);
    }
    std::vector<double> roots() const { return roots_->values(); }

    std::unique_ptr<RootVector> roots_;
};

TEST_P(CompanionFaults, MakesItsCallsInOrder) {
    const Path& path = GetParam();
    const auto outcome = run();
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.log, path.calls) << names(outcome.log);
    EXPECT_EQ(outcome.liveAfter, outcome.liveBefore);
    expectRoots(roots(), path.roots, path.name);
}

// Every failing call ends the call at once: the cleanup runs next (once per
// level entered), nothing leaks, and the very status comes back. The roots
// vector keeps its former contents when the emptying resize failed, the
// unscaled eigenvalues when the final pointer fetch failed, and is empty
// otherwise.
TEST_P(CompanionFaults, EveryFailureIsReturnedAsItIs) {
    const Path& path = GetParam();
    for (int nth = 1; nth <= static_cast<int>(path.calls.size()); ++nth) {
        const Sibling failing = path.calls[static_cast<std::size_t>(nth - 1)];
        if (failing == kCleanup) continue;
        const auto outcome = run(nth, injectedFailure(nth));
        const std::string where = std::string(path.name) + ", call " + std::to_string(nth) +
                                  " (" + zul::test::siblingName(failing) + ")";
        EXPECT_EQ(outcome.status, injectedFailure(nth)) << where;
        EXPECT_EQ(outcome.liveAfter, outcome.liveBefore) << where;
        // Only cleanups follow the failure; after a failed eigenvalue call
        // the output is emptied first.
        ASSERT_GT(outcome.log.size(), static_cast<std::size_t>(nth)) << where;
        EXPECT_TRUE(std::equal(path.calls.begin(), path.calls.begin() + nth, outcome.log.begin()))
            << where << ": " << names(outcome.log);
        std::size_t after = static_cast<std::size_t>(nth);
        if (failing == kEigen) {
            ASSERT_GT(outcome.log.size(), after + 1) << where;
            EXPECT_EQ(outcome.log[after], kResize) << where << ": " << names(outcome.log);
            ++after;
        }
        for (std::size_t i = after; i < outcome.log.size(); ++i) {
            EXPECT_EQ(outcome.log[i], kCleanup) << where << ": " << names(outcome.log);
        }

        const std::vector<double> left = roots();
        if (nth == 1) {
            EXPECT_EQ(left, kFormer) << where;
        } else if (failing == kFetchRoots) {
            // (-4, 0, 1) with s = 2: the eigenvalues +-1, not yet scaled.
            const bool scaled = std::string(path.name) != "MatrixWithoutScale";
            expectRoots(left, scaled ? std::vector<double>{-1.0, 1.0} : path.roots, where);
        } else {
            EXPECT_TRUE(left.empty()) << where << ": " << left.size();
        }
    }
}

// On success the status is that of the last status-returning call, however
// deep: a positive status planned there comes back; planned anywhere else it
// is replaced by a later call's. The runner's result is never the status.
TEST_P(CompanionFaults, SuccessIsTheStatusOfTheLastCall) {
    const Path& path = GetParam();
    int last = 0;
    for (int nth = 1; nth <= static_cast<int>(path.calls.size()); ++nth) {
        if (path.calls[static_cast<std::size_t>(nth - 1)] != kCleanup) last = nth;
    }
    for (int nth = 1; nth <= static_cast<int>(path.calls.size()); ++nth) {
        const auto outcome = run(nth, injectedSuccess(nth));
        const std::string where = std::string(path.name) + ", call " + std::to_string(nth);
        EXPECT_EQ(outcome.status, nth == last ? injectedSuccess(nth) : 0) << where;
        EXPECT_EQ(outcome.log, path.calls) << where;
        expectRoots(roots(), path.roots, where);
    }
}

TEST_P(CompanionFaults, TheRunnersFailureIsNotTheStatus) {
    const Path& path = GetParam();
    for (int nth = 1; nth <= static_cast<int>(path.calls.size()); ++nth) {
        if (path.calls[static_cast<std::size_t>(nth - 1)] != kCleanup) continue;
        const auto outcome = run(nth, injectedFailure(nth));
        EXPECT_EQ(outcome.status, 0) << path.name << ", call " << nth;
        EXPECT_EQ(outcome.liveAfter, outcome.liveBefore);
        expectRoots(roots(), path.roots, path.name);
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, CompanionFaults, ::testing::ValuesIn(kPaths),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// A vector padded with many zeros still makes two levels of calls, not one
// per zero.
TEST(CompanionFaultsDepth, ManyZeroLeadsCostOneLevel) {
    RootVector roots;
    RootVector coefficients({-6.0, 11.0, -6.0, 1.0});
    ASSERT_EQ(cstd_vectord_resize(coefficients.get(), 100004), 0);
    const auto outcome = recorded(
        [&] { return cmath_solvePolynomialNumerically(coefficients.get(), roots.get()); });
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(std::count(outcome.log.begin(), outcome.log.end(), kCopy), 1);
    EXPECT_EQ(std::count(outcome.log.begin(), outcome.log.end(), kCleanup), 2);
    EXPECT_EQ(outcome.liveAfter, outcome.liveBefore);
    expectRoots(roots.values(), {1.0, 2.0, 3.0}, "padded cubic");
}

}  // namespace
