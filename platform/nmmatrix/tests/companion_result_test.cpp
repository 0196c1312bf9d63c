// The choices between two results of the companion check: which repair
// replaces the result it is measured against, and which results fail the
// call.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "eigenvalues/companion_result.hpp"
#include "matrix_fixtures.hpp"
#include "recognition/companion_detection.hpp"

namespace {

using zulmthc::measuredWrong;
using zulmthc::repaired;
using zulmthc::Result;

constexpr double kBound = 1e-13;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

Result withWorst(double worst) {
    Result r;
    r.worst = worst;
    r.valid = true;
    return r;
}

TEST(CompanionResult, ARepairReplacesTheResultWhenWithinTheBoundOrHalvingItsError) {
    struct Case {
        double kept;
        double rival;
        bool rivalTaken;
    };
    const Case cases[] = {
        // Within the bound beats above it, however close the two are.
        {1.5 * kBound, 0.9 * kBound, true},
        {1.0000001 * kBound, kBound, true},
        {1.0, kBound, true},
        // Both above it: only at most half the error replaces, so that the
        // noise among failed results (errors all about 1) keeps the first.
        {1.0000000000000235, 1.0000000000000187, false},
        {4.0 * kBound, 2.1 * kBound, false},
        {4.0 * kBound, 1.9 * kBound, true},
        {1.0, 0.9, false},
        {1.0, 0.4, true},
        // An unmeasured result gives way to one within the bound only.
        {kInf, kBound, true},
        {kInf, 2.0 * kBound, false},
        {kInf, 1.0, false},
        // A rival that could not be measured never replaces.
        {2.0 * kBound, kInf, false},
        {2.0 * kBound, kNaN, false},
    };
    for (const Case& c : cases) {
        const Result kept = withWorst(c.kept);
        const Result rival = withWorst(c.rival);
        const Result& chosen = repaired(kept, rival, kBound);
        EXPECT_EQ(&chosen == &rival, c.rivalTaken) << c.kept << " against " << c.rival;
    }
}

TEST(CompanionResult, ResultsWithoutValuesAreNeverChosen) {
    const Result none;
    const Result some = withWorst(1.0);
    EXPECT_EQ(&repaired(none, some, kBound), &some);
    EXPECT_EQ(&repaired(some, none, kBound), &some);
}

TEST(CompanionResult, OnlyAMeasuredErrorAboveTheBoundOnAMeasurableColumnFailsTheCall) {
    struct Case {
        double worst;
        bool measured;
        bool wrong;
    };
    const Case cases[] = {
        {kBound, true, false},
        {std::nextafter(kBound, 1.0), true, true},
        {1.0, true, true},
        // No measure: unmeasured or overflowed errors, or a column near the
        // ends of the range.
        {kInf, true, false},
        {kNaN, true, false},
        {1.0, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(measuredWrong(withWorst(c.worst), kBound, c.measured), c.wrong)
            << c.worst << (c.measured ? " measured" : " not measured");
    }
    EXPECT_FALSE(measuredWrong(Result{}, kBound, true));
}

TEST(CompanionResult, TheCheckMeasuresColumnsWithinTwoToThePlusMinus400) {
    struct Case {
        std::vector<double> column;
        bool measured;
    };
    const Case cases[] = {
        {{1.0, 0x1p-400, 3.0}, true},
        {{1.0, std::nextafter(0x1p-400, 0.0), 3.0}, false},
        {{0.0, 1.0, -0x1p-400}, true},  // zeros are exact roots, not elements to measure
        {{std::nextafter(0x1p400, 0.0), 1.0, 1.0}, true},
        {{0x1p400, 1.0, 1.0}, false},
        {{1.0, -0x1p1000, 1.0}, false},
    };
    for (const Case& c : cases) {
        std::vector<double> coefficients = c.column;
        coefficients.push_back(-1.0);  // the column is -c[k] / c[n]
        zulmthc_test::Matrix m;
        zulmthc_test::fillCompanion(m.get(), coefficients);
        const zulmthc::CompanionForm form = zulmthc::companionForm(*m.get());
        ASSERT_TRUE(form.companion);
        EXPECT_EQ(form.measured, c.measured) << c.column[0] << " " << c.column[1];
    }
}

}  // namespace
