// cmath_solveForYEqualsXPlusXXXKMinusC: only the cubic-solver path makes
// container calls; there, each failure comes back, x stays unwritten, and the
// one-record cleanup list destroys the temporary on every way out.
#include <gtest/gtest.h>

#include <cstdint>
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
using zul::test::Sibling;

constexpr double kUnwritten = 12345.0;

// c = 5, k = -1: r is about 13, beyond the trigonometric form.
const std::vector<Sibling> kCubicPath = {
    Sibling::VectordConstruct,  // the temporary
    Sibling::VectordResize,     // inside cmath_solveCubic
    Sibling::VectordGetBegin,   // inside cmath_solveCubic
    Sibling::VectordGetBeginSize,  // the root and the count
    Sibling::CleanupExecute,
};

Outcome solve(double c, double k, double* x, int nth = 0, std::int32_t planned = 0) {
    return recorded([&] { return cmath_solveForYEqualsXPlusXXXKMinusC(c, k, x); }, nth, planned);
}

double cubicSolversRoot() {
    zul::test::RootVector roots;
    EXPECT_EQ(cmath_solveCubic(0.0, -1.0, 5.0, roots.get()), 0);
    return roots.values().at(0);
}

// The zero test, the Cardano form and the trigonometric form call no
// container: status 0, nothing recorded.
TEST(CubicWithLinearTermFaults, ClosedFormsMakeNoContainerCall) {
    for (const auto& [c, k] : std::vector<std::pair<double, double>>{{1, 0}, {2, 1}, {1, -0.01}}) {
        double x = kUnwritten;
        const Outcome outcome = solve(c, k, &x);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_TRUE(outcome.log.empty()) << names(outcome.log);
        EXPECT_NE(x, kUnwritten);
    }
}

TEST(CubicWithLinearTermFaults, CubicSolverPathCallsAndCleansUp) {
    double x = kUnwritten;
    const Outcome outcome = solve(5, -1, &x);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.log, kCubicPath) << names(outcome.log);
    EXPECT_EQ(bits(x), bits(cubicSolversRoot()));
    EXPECT_EQ(outcome.liveAfter, outcome.liveBefore);
}

// A failed construction, resize or pointer fetch: that status, x unwritten,
// the cleanup list still run (with a count of 0 when the construction failed)
// and the temporary, if made, destroyed.
TEST(CubicWithLinearTermFaults, EachFailureComesBackAndTheTemporaryIsDestroyed) {
    for (int nth = 1; nth <= 4; ++nth) {
        double x = kUnwritten;
        const Outcome outcome = solve(5, -1, &x, nth, injectedFailure(nth));
        EXPECT_EQ(outcome.status, injectedFailure(nth)) << nth;
        std::vector<Sibling> expected = firstCalls(kCubicPath, nth);
        expected.push_back(Sibling::CleanupExecute);
        EXPECT_EQ(outcome.log, expected) << nth << ": " << names(outcome.log);
        EXPECT_EQ(bits(x), bits(kUnwritten)) << nth;
        EXPECT_EQ(outcome.liveAfter, outcome.liveBefore) << nth;
    }
}

// The runner's own result is never used.
TEST(CubicWithLinearTermFaults, TheRunnersResultIsIgnored) {
    for (std::int32_t planned : {injectedFailure(5), injectedSuccess(5)}) {
        double x = kUnwritten;
        const Outcome outcome = solve(5, -1, &x, 5, planned);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(bits(x), bits(cubicSolversRoot()));
        EXPECT_EQ(outcome.liveAfter, outcome.liveBefore);
    }
}

// On success the status variable holds that of the last pointer fetch.
TEST(CubicWithLinearTermFaults, SuccessIsTheStatusOfTheLastPointerFetch) {
    for (int nth = 1; nth <= 4; ++nth) {
        double x = kUnwritten;
        const Outcome outcome = solve(5, -1, &x, nth, injectedSuccess(nth));
        EXPECT_EQ(outcome.status, nth == 4 ? injectedSuccess(4) : 0) << nth;
        EXPECT_EQ(bits(x), bits(cubicSolversRoot())) << nth;
        EXPECT_EQ(outcome.liveAfter, outcome.liveBefore) << nth;
    }
}

// c = 1e300, k = -1 takes the cubic-solver path. The cubic's written steps
// give the repeated-root form there (R^2 has overflowed), with three values
// where there is one real root; the cubic solver repairs them by scaling and
// sizes the vector again for its one root, -1e100, which passes the check
// here. Every call of that path fails in turn: the same statuses, x
// unwritten on a failure, the root on success.
TEST(CubicWithLinearTermFaults, ARepairedCubicSolverPathKeepsItsCallsAndStatuses) {
    const double repaired = -0x1.249ad2594c37dp+332;  // -1e100
    const std::vector<Sibling> path = {
        Sibling::VectordConstruct, Sibling::VectordResize,       Sibling::VectordGetBegin,
        Sibling::VectordResize,    Sibling::VectordGetBegin,     Sibling::VectordGetBeginSize,
        Sibling::CleanupExecute};
    double x = kUnwritten;
    const Outcome undisturbed = solve(1e300, -1, &x);
    EXPECT_EQ(undisturbed.status, 0);
    EXPECT_EQ(undisturbed.log, path) << names(undisturbed.log);
    EXPECT_EQ(bits(x), bits(repaired));
    const int calls = static_cast<int>(path.size()) - 1;  // all but the cleanup run
    for (int nth = 1; nth <= calls; ++nth) {
        x = kUnwritten;
        const Outcome failed = solve(1e300, -1, &x, nth, injectedFailure(nth));
        EXPECT_EQ(failed.status, injectedFailure(nth)) << nth;
        std::vector<Sibling> expected = firstCalls(path, nth);
        expected.push_back(Sibling::CleanupExecute);
        EXPECT_EQ(failed.log, expected) << nth << ": " << names(failed.log);
        EXPECT_EQ(bits(x), bits(kUnwritten)) << nth;
        EXPECT_EQ(failed.liveAfter, failed.liveBefore) << nth;

        x = kUnwritten;
        const Outcome positive = solve(1e300, -1, &x, nth, injectedSuccess(nth));
        EXPECT_EQ(positive.status, nth == calls ? injectedSuccess(calls) : 0) << nth;
        EXPECT_EQ(bits(x), bits(repaired)) << nth;
    }
}

}  // namespace
