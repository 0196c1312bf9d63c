// cmath_fitThirdOrderPolynomial and its vector form: the matrix calls in
// order, the repaired cubic or the fallback to the parabola on the solve's
// CMATH_E_SINGULAR and on nothing else, every failure returned unchanged
// with nothing written and nothing leaked, and the solve's status as the
// result.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "faults/status_travel.hpp"
#include "zulmthc142_x64.h"
#include "zulmthv142_x64.h"
#include "zulstvm142_x64.h"

namespace {

using zul::test::injectedFailure;
using zul::test::injectedSuccess;
using zul::test::names;
using zul::test::recorded;
using zul::test::Sibling;

constexpr Sibling kConstruct = Sibling::MatrixConstruct;
constexpr Sibling kResize = Sibling::MatrixResize;
constexpr Sibling kSolve = Sibling::MatrixSolve;
constexpr Sibling kCleanup = Sibling::CleanupExecute;
constexpr Sibling kPoints = Sibling::PointsGetBeginSizeConst;
constexpr double kUntouched = -12345.0;

// One fit's calls: A, its shape, B, its shape, X, the solve.
const std::vector<Sibling> kSystem = {kConstruct, kResize, kConstruct, kResize, kConstruct, kSolve};

std::vector<Sibling> cubicCalls() {
    std::vector<Sibling> calls = kSystem;
    calls.push_back(kCleanup);
    return calls;
}

// The cubic's system, then the parabola's inside it, then the two cleanups.
std::vector<Sibling> fallbackCalls() {
    std::vector<Sibling> calls = kSystem;
    calls.insert(calls.end(), kSystem.begin(), kSystem.end());
    calls.push_back(kCleanup);
    calls.push_back(kCleanup);
    return calls;
}

std::uint64_t bits(double value) { return std::bit_cast<std::uint64_t>(value); }

struct Coefficients {
    double a3 = kUntouched, a2 = kUntouched, a1 = kUntouched, a0 = kUntouched;
    bool untouched() const {
        return a3 == kUntouched && a2 == kUntouched && a1 == kUntouched && a0 == kUntouched;
    }
};

// y = x^2 + 1 at five x: a cubic system the solve takes, and whose parabola
// is known.
const std::vector<cmath_vect> kParabolaPoints = {
    {-2.0, 5.0}, {-1.0, 2.0}, {0.0, 1.0}, {1.0, 2.0}, {3.0, 10.0}};
// Three distinct x: the cubic system is singular, the parabola is not.
const std::vector<cmath_vect> kThreeX = {{0.0, 1.0}, {1.0, 3.0}, {2.0, 7.0}};

struct FitRun {
    zul::test::Outcome outcome;
    Coefficients c;
};

FitRun fit(const std::vector<cmath_vect>& points, int nth = 0, std::int32_t planned = 0) {
    FitRun run;
    run.outcome = recorded(
        [&] {
            return cmath_fitThirdOrderPolynomial(points.data(),
                                                 static_cast<std::int32_t>(points.size()),
                                                 &run.c.a3, &run.c.a2, &run.c.a1, &run.c.a0);
        },
        nth, planned);
    return run;
}

FitRun fitVector(const std::vector<cmath_vect>& points, int nth = 0, std::int32_t planned = 0) {
    cstd_vector_cmath_vect vector;
    EXPECT_EQ(cstd_vector_cmath_vect_constructFromArray(&vector, points.data(),
                                                        static_cast<std::int64_t>(points.size())),
              0);
    FitRun run;
    run.outcome = recorded(
        [&] {
            return cmath_fitThirdOrderPolynomialVector(&vector, &run.c.a3, &run.c.a2, &run.c.a1,
                                                       &run.c.a0);
        },
        nth, planned);
    (void)cstd_vector_cmath_vect_destruct(&vector);
    return run;
}

TEST(FitFaults, ACubicSystemIsSolvedOnce) {
    const FitRun run = fit(kParabolaPoints);
    EXPECT_EQ(run.outcome.status, 0);
    EXPECT_EQ(run.outcome.log, cubicCalls()) << names(run.outcome.log);
    EXPECT_EQ(run.outcome.liveAfter, run.outcome.liveBefore);
    // Solved as a cubic: a3 is what the solve gave, near 0.
    EXPECT_NEAR(run.c.a3, 0.0, 1e-13);
    EXPECT_NEAR(run.c.a2, 1.0, 1e-12);
}

TEST(FitFaults, ASingularCubicSystemFallsBackWithTheParabolasCalls) {
    const FitRun run = fit(kThreeX);
    EXPECT_EQ(run.outcome.status, 0);
    EXPECT_EQ(run.outcome.log, fallbackCalls()) << names(run.outcome.log);
    EXPECT_EQ(run.outcome.liveAfter, run.outcome.liveBefore);
    EXPECT_EQ(bits(run.c.a3), bits(0.0));
}

// The solve's CMATH_E_SINGULAR, injected into a solve that would have
// succeeded, leads to the repaired cubic for points with four distinct x: no
// further sibling call, status 0, the cubic through the points computed
// again (a3 near 0, not set). With three distinct x it leads to the
// parabola's calls (above).
TEST(FitFaults, TheSolvesSingularLeadsToTheRepairedCubic) {
    const FitRun run = fit(kParabolaPoints, 6, CMATH_E_SINGULAR);
    EXPECT_EQ(run.outcome.status, 0);
    EXPECT_EQ(run.outcome.log, cubicCalls()) << names(run.outcome.log);
    EXPECT_EQ(run.outcome.liveAfter, run.outcome.liveBefore);
    EXPECT_NE(bits(run.c.a3), bits(0.0));
    EXPECT_NEAR(run.c.a3, 0.0, 1e-13);
    EXPECT_NEAR(run.c.a2, 1.0, 1e-12);
    EXPECT_NEAR(run.c.a1, 0.0, 1e-12);
    EXPECT_NEAR(run.c.a0, 1.0, 1e-12);
}

// Points near 300: the solve refuses the cubic for real, and the repaired
// cubic is the result. Every call of that path failed in turn: its status
// comes back, nothing written, nothing leaked.
TEST(FitFaults, TheRepairedPathPassesEveryFailureOn) {
    std::vector<cmath_vect> far;
    for (int i = 0; i < 9; ++i) {
        const double t = 0.25 * i - 1.0;
        far.push_back({300.0 + t, ((t - 1.0) * t + 2.0) * t});
    }
    const FitRun plain = fit(far);
    ASSERT_EQ(plain.outcome.status, 0);
    EXPECT_EQ(plain.outcome.log, cubicCalls()) << names(plain.outcome.log);
    EXPECT_NEAR(plain.c.a3, 1.0, 1e-6);
    for (int nth = 1; nth <= 6; ++nth) {
        const FitRun run = fit(far, nth, injectedFailure(nth));
        EXPECT_EQ(run.outcome.status, injectedFailure(nth)) << nth;
        EXPECT_TRUE(run.c.untouched()) << nth;
        EXPECT_EQ(run.outcome.liveAfter, run.outcome.liveBefore) << nth;
    }
    // A success status of the solve does not apply: the real solve refused.
    EXPECT_EQ(fit(far, 6, injectedSuccess(6)).outcome.status, 0);
}

// Any other failure of the solve, and any failure of the other calls,
// CMATH_E_SINGULAR included, is returned as it is: no fallback, nothing
// written, nothing leaked.
TEST(FitFaults, NoFallbackForAnyOtherFailure) {
    for (int nth = 1; nth <= 6; ++nth) {
        for (std::int32_t status :
             {injectedFailure(nth), CMATH_NMMATRIX_E_NOMEM, CMATH_NMMATRIX_E_NONFINITE,
              CMATH_E_SINGULAR}) {
            if (nth == 6 && status == CMATH_E_SINGULAR) continue;
            const FitRun run = fit(kParabolaPoints, nth, status);
            const std::string where = "call " + std::to_string(nth) + ", status " +
                                      std::to_string(status);
            EXPECT_EQ(run.outcome.status, status) << where;
            std::vector<Sibling> expected(kSystem.begin(), kSystem.begin() + nth);
            expected.push_back(kCleanup);
            EXPECT_EQ(run.outcome.log, expected) << where << ": " << names(run.outcome.log);
            EXPECT_TRUE(run.c.untouched()) << where;
            EXPECT_EQ(run.outcome.liveAfter, run.outcome.liveBefore) << where;
        }
    }
}

// A failure inside the fallback is the fit's result; the parabola writes
// nothing, and neither is a3 set. The parabola's own solve refusing points
// with three distinct x leads to the repaired parabola instead.
TEST(FitFaults, AFailureInTheFallbackIsReturned) {
    for (int nth = 7; nth <= 12; ++nth) {
        for (std::int32_t status : {injectedFailure(nth), CMATH_E_SINGULAR}) {
            if (nth == 12 && status == CMATH_E_SINGULAR) {
                const FitRun run = fit(kThreeX, nth, status);
                EXPECT_EQ(run.outcome.status, 0);
                EXPECT_EQ(run.outcome.log, fallbackCalls()) << names(run.outcome.log);
                EXPECT_EQ(bits(run.c.a3), bits(0.0));
                EXPECT_NEAR(run.c.a2, 1.0, 1e-12);  // y = x^2 + x + 1 through the three
                EXPECT_EQ(run.outcome.liveAfter, run.outcome.liveBefore);
                continue;
            }
            const FitRun run = fit(kThreeX, nth, status);
            const std::string where = "call " + std::to_string(nth);
            EXPECT_EQ(run.outcome.status, status) << where;
            std::vector<Sibling> expected = fallbackCalls();
            expected.resize(static_cast<std::size_t>(nth));
            expected.push_back(kCleanup);
            expected.push_back(kCleanup);
            EXPECT_EQ(run.outcome.log, expected) << where << ": " << names(run.outcome.log);
            EXPECT_TRUE(run.c.untouched()) << where;
            EXPECT_EQ(run.outcome.liveAfter, run.outcome.liveBefore) << where;
        }
    }
}

// The result is the status of the solve that gave it; positive statuses of
// the constructions and resizes are replaced by it, and the runner's result
// is never used.
TEST(FitFaults, SuccessIsTheSolvesStatus) {
    const std::vector<Sibling> cubic = cubicCalls();
    for (int nth = 1; nth <= static_cast<int>(cubic.size()); ++nth) {
        const FitRun run = fit(kParabolaPoints, nth, injectedSuccess(nth));
        EXPECT_EQ(run.outcome.status, nth == 6 ? injectedSuccess(6) : 0) << "call " << nth;
        EXPECT_NEAR(run.c.a2, 1.0, 1e-12);
    }
    const FitRun cleanupFails = fit(kParabolaPoints, 7, injectedFailure(7));
    EXPECT_EQ(cleanupFails.outcome.status, 0);

    const std::vector<Sibling> fallback = fallbackCalls();
    for (int nth = 1; nth <= static_cast<int>(fallback.size()); ++nth) {
        if (nth == 6) continue;  // the cubic's solve: its refusal is needed
        const FitRun run = fit(kThreeX, nth, injectedSuccess(nth));
        EXPECT_EQ(run.outcome.status, nth == 12 ? injectedSuccess(12) : 0) << "call " << nth;
        EXPECT_EQ(bits(run.c.a3), bits(0.0)) << "call " << nth;
    }
}

TEST(FitFaults, VectorFormFetchesThePointsThenFits) {
    const FitRun run = fitVector(kParabolaPoints);
    EXPECT_EQ(run.outcome.status, 0);
    std::vector<Sibling> expected = {kPoints};
    for (Sibling call : cubicCalls()) expected.push_back(call);
    EXPECT_EQ(run.outcome.log, expected) << names(run.outcome.log);
    EXPECT_EQ(run.outcome.liveAfter, run.outcome.liveBefore);
}

TEST(FitFaults, VectorFormPassesTheVectorsFailureOn) {
    const FitRun run = fitVector(kParabolaPoints, 1, injectedFailure(1));
    EXPECT_EQ(run.outcome.status, injectedFailure(1));
    EXPECT_EQ(run.outcome.log, std::vector<Sibling>{kPoints}) << names(run.outcome.log);
    EXPECT_TRUE(run.c.untouched());
}

// The fetch's own success status is not the result: the array form's is.
TEST(FitFaults, VectorFormReturnsTheArrayFormsStatus) {
    const FitRun fetched = fitVector(kParabolaPoints, 1, injectedSuccess(1));
    EXPECT_EQ(fetched.outcome.status, 0);
    const FitRun solved = fitVector(kParabolaPoints, 7, injectedSuccess(7));
    EXPECT_EQ(solved.outcome.status, injectedSuccess(7));
    const FitRun failed = fitVector(kParabolaPoints, 3, injectedFailure(3));
    EXPECT_EQ(failed.outcome.status, injectedFailure(3));
    EXPECT_TRUE(failed.c.untouched());
}

}  // namespace
