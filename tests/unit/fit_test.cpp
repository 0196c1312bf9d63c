// cmath_fitThirdOrderPolynomial and its vector form: cubic fits, the fallback
// to the parabola, refusals, non-finite points, the order of the writes.
// Which sibling calls are made (no fallback on a solve failure other than
// CMATH_E_SINGULAR, the fallback itself) is in tests/faults/fit_faults_test.cpp.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "zulmthc142_x64.h"
#include "zulmthv142_x64.h"
#include "zulstvm142_x64.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kUntouched = -12345.0;

std::uint64_t bits(double value) { return std::bit_cast<std::uint64_t>(value); }

struct Fit {
    std::int32_t status;
    double a3 = kUntouched, a2 = kUntouched, a1 = kUntouched, a0 = kUntouched;

    bool untouched() const {
        return a3 == kUntouched && a2 == kUntouched && a1 == kUntouched && a0 == kUntouched;
    }
};

Fit fit(const std::vector<cmath_vect>& points) {
    Fit out;
    out.status = cmath_fitThirdOrderPolynomial(points.data(),
                                               static_cast<std::int32_t>(points.size()), &out.a3,
                                               &out.a2, &out.a1, &out.a0);
    return out;
}

Fit fitVector(const std::vector<cmath_vect>& points) {
    cstd_vector_cmath_vect vector;
    EXPECT_EQ(cstd_vector_cmath_vect_constructFromArray(&vector, points.data(),
                                                        static_cast<std::int64_t>(points.size())),
              0);
    Fit out;
    out.status = cmath_fitThirdOrderPolynomialVector(&vector, &out.a3, &out.a2, &out.a1, &out.a0);
    (void)cstd_vector_cmath_vect_destruct(&vector);
    return out;
}

double cubic(double a3, double a2, double a1, double a0, double x) {
    return ((a3 * x + a2) * x + a1) * x + a0;
}

std::vector<cmath_vect> onCubic(double a3, double a2, double a1, double a0,
                                const std::vector<double>& xs) {
    std::vector<cmath_vect> points;
    for (double x : xs) points.push_back({x, cubic(a3, a2, a1, a0, x)});
    return points;
}

std::vector<double> range(double from, double to, int steps) {
    std::vector<double> xs;
    for (int i = 0; i <= steps; ++i) xs.push_back(from + (to - from) * i / steps);
    return xs;
}

TEST(Fit, PointsOnACubicGiveBackItsCoefficients) {
    const Fit got = fit(onCubic(2.0, -3.0, 0.5, -7.0, range(-2.0, 2.0, 16)));
    ASSERT_EQ(got.status, 0);
    EXPECT_NEAR(got.a3, 2.0, 1e-12);
    EXPECT_NEAR(got.a2, -3.0, 1e-12);
    EXPECT_NEAR(got.a1, 0.5, 1e-12);
    EXPECT_NEAR(got.a0, -7.0, 1e-12);
}

TEST(Fit, FourPointsAreInterpolated) {
    const std::vector<cmath_vect> points = {{-1.0, 4.0}, {0.5, -2.0}, {2.0, 1.0}, {3.0, 10.0}};
    const Fit got = fit(points);
    ASSERT_EQ(got.status, 0);
    for (const cmath_vect& p : points) {
        EXPECT_NEAR(cubic(got.a3, got.a2, got.a1, got.a0, p.x), p.y, 1e-12) << p.x;
    }
}

// The least-squares solution of noisy points satisfies the normal equations:
// the residuals are orthogonal to 1, x, x^2 and x^3.
TEST(Fit, ResidualsOfNoisyPointsAreOrthogonalToThePowers) {
    std::vector<cmath_vect> points = onCubic(-0.5, 1.0, 2.0, 3.0, range(-3.0, 3.0, 40));
    for (std::size_t i = 0; i < points.size(); ++i) {
        points[i].y += (i % 3 == 0 ? 0.25 : -0.125) * (i % 2 == 0 ? 1.0 : -1.0);
    }
    const Fit got = fit(points);
    ASSERT_EQ(got.status, 0);
    for (int power = 0; power <= 3; ++power) {
        double dot = 0.0;
        for (const cmath_vect& p : points) {
            dot += (p.y - cubic(got.a3, got.a2, got.a1, got.a0, p.x)) * std::pow(p.x, power);
        }
        EXPECT_NEAR(dot, 0.0, 1e-10) << power;
    }
}

TEST(Fit, ThreeDistinctXFallBackToTheParabola) {
    // y = x^2 + x + 1 at x = 0, 1, 2, each x given twice: the 4 x 4 system is
    // singular, the parabola passes through the points.
    const std::vector<cmath_vect> points = {{0.0, 1.0}, {1.0, 3.0}, {2.0, 7.0},
                                            {0.0, 1.0}, {1.0, 3.0}, {2.0, 7.0}};
    for (const Fit& got : {fit(points), fitVector(points)}) {
        ASSERT_EQ(got.status, 0);
        EXPECT_EQ(bits(got.a3), bits(0.0));
        EXPECT_NEAR(got.a2, 1.0, 1e-12);
        EXPECT_NEAR(got.a1, 1.0, 1e-12);
        EXPECT_NEAR(got.a0, 1.0, 1e-12);
    }
}

TEST(Fit, TooFewDistinctXAreRefusedAndWriteNothing) {
    const std::vector<std::vector<cmath_vect>> cases = {
        {},
        {{1.0, 2.0}},
        {{1.0, 2.0}, {3.0, -1.0}},
        {{2.0, 1.0}, {2.0, 2.0}, {2.0, 3.0}, {2.0, 4.0}, {2.0, 5.0}},
    };
    for (const std::vector<cmath_vect>& points : cases) {
        for (const Fit& got : {fit(points), fitVector(points)}) {
            EXPECT_EQ(got.status, CMATH_E_SINGULAR) << points.size() << " points";
            EXPECT_TRUE(got.untouched()) << points.size() << " points";
        }
    }
}

TEST(Fit, ANegativeCountIsNoPoint) {
    const cmath_vect points[] = {{0.0, 1.0}, {1.0, 2.0}, {2.0, 5.0}, {3.0, 4.0}};
    Fit got;
    got.status = cmath_fitThirdOrderPolynomial(points, -4, &got.a3, &got.a2, &got.a1, &got.a0);
    EXPECT_EQ(got.status, CMATH_E_SINGULAR);
    EXPECT_TRUE(got.untouched());
}

TEST(Fit, PointsOnAParabolaWithFourXAreSolvedAsACubic) {
    const Fit got = fit(onCubic(0.0, 1.5, -2.0, 0.25, {-1.5, 0.0, 1.0, 2.5, 4.0}));
    ASSERT_EQ(got.status, 0);
    EXPECT_NEAR(got.a3, 0.0, 1e-13);
    EXPECT_NEAR(got.a2, 1.5, 1e-12);
    EXPECT_NEAR(got.a1, -2.0, 1e-12);
    EXPECT_NEAR(got.a0, 0.25, 1e-12);
}

// x up to 100 makes x^6 ~ 1e12 next to the count, but the equilibrated
// solve still takes the cubic: no fallback, so the cubic term is recovered.
TEST(Fit, XSpreadOverZeroToHundredFitsACubic) {
    const Fit got = fit(onCubic(0.001, -0.2, 3.0, 5.0, range(0.0, 100.0, 100)));
    ASSERT_EQ(got.status, 0);
    EXPECT_NEAR(got.a3, 0.001, 1e-12);
    EXPECT_NEAR(got.a2, -0.2, 1e-10);
    EXPECT_NEAR(got.a1, 3.0, 1e-8);
    EXPECT_NEAR(got.a0, 5.0, 1e-7);
}

// Non-finite coordinates are the solve's non-finite-input failure, not a
// singular system, so there is no fallback: the status is returned, nothing
// written.
TEST(Fit, NonFiniteCoordinatesAreRefusedAndWriteNothing) {
    const std::vector<cmath_vect> base = {{0.0, 1.0}, {1.0, 2.0}, {2.0, 5.0}, {3.0, 4.0},
                                          {4.0, 0.0}};
    for (double bad : {kNaN, kInf, -kInf}) {
        for (int coordinate = 0; coordinate < 2; ++coordinate) {
            std::vector<cmath_vect> points = base;
            (coordinate == 0 ? points[2].x : points[2].y) = bad;
            for (const Fit& got : {fit(points), fitVector(points)}) {
                EXPECT_EQ(got.status, CMATH_NMMATRIX_E_NONFINITE) << bad << " " << coordinate;
                EXPECT_TRUE(got.untouched());
            }
        }
    }
    // x^6 overflows, but the points are finite: the repaired fit, not a
    // refusal; the same cubic as for the points at 1e-60 times the x.
    std::vector<cmath_vect> huge = base;
    for (cmath_vect& p : huge) p.x *= 1e60;
    const Fit got = fit(huge);
    const Fit plain = fit(base);
    ASSERT_EQ(got.status, 0);
    EXPECT_NEAR(got.a3 * 1e180, plain.a3, 1e-12);
    EXPECT_NEAR(got.a0, plain.a0, 1e-12);
    // With one x at 1e60 and four within 3 of 0, those four are one x next to
    // the spread: two distinct x, refused as for two points.
    huge = base;
    huge[4].x = 1e60;
    EXPECT_EQ(fit(huge).status, CMATH_E_SINGULAR);
}

TEST(Fit, VectorFormGivesTheArrayFormsBits) {
    std::vector<cmath_vect> noisy = onCubic(1.0, -2.0, 0.5, 3.0, range(-1.0, 4.0, 23));
    for (std::size_t i = 0; i < noisy.size(); i += 2) noisy[i].y += 0.01 * static_cast<double>(i);
    for (const std::vector<cmath_vect>& points :
         {noisy, onCubic(0.0, 1.0, 1.0, 1.0, {0.0, 1.0, 2.0}), std::vector<cmath_vect>{},
          onCubic(0.5, -1.0, 2.0, 3.0, range(2019.0, 2021.0, 30))}) {
        const Fit array = fit(points);
        const Fit vector = fitVector(points);
        EXPECT_EQ(vector.status, array.status);
        EXPECT_EQ(bits(vector.a3), bits(array.a3));
        EXPECT_EQ(bits(vector.a2), bits(array.a2));
        EXPECT_EQ(bits(vector.a1), bits(array.a1));
        EXPECT_EQ(bits(vector.a0), bits(array.a0));
    }
}

// The outputs are written a0 first and a3 last; on a fallback the parabola's
// a0, a1, a2 in that order, then a3 = +0.0. A shared double keeps the value
// written last.
TEST(Fit, SharedOutputsKeepTheLastWrite) {
    const std::vector<cmath_vect> fourX = onCubic(2.0, 0.0, 0.0, -1.0, {-1.0, 0.0, 1.0, 2.0});
    double shared = kUntouched, a2 = kUntouched, a1 = kUntouched;
    ASSERT_EQ(cmath_fitThirdOrderPolynomial(fourX.data(), 4, &shared, &a2, &a1, &shared), 0);
    EXPECT_NEAR(shared, 2.0, 1e-12);  // a3 after a0

    const std::vector<cmath_vect> threeX = onCubic(0.0, 3.0, 0.0, -1.0, {-1.0, 0.0, 1.0});
    double a3 = kUntouched;
    shared = kUntouched;
    ASSERT_EQ(cmath_fitThirdOrderPolynomial(threeX.data(), 3, &a3, &shared, &a1, &shared), 0);
    EXPECT_NEAR(shared, 3.0, 1e-12);  // the parabola's a2 after its a0
    shared = kUntouched;
    double a0 = kUntouched;
    ASSERT_EQ(cmath_fitThirdOrderPolynomial(threeX.data(), 3, &shared, &shared, &a1, &a0), 0);
    EXPECT_EQ(bits(shared), bits(0.0));  // a3 = +0.0 after the parabola's a2
}

// The points are only read.
TEST(Fit, LeavesThePointsAlone) {
    const std::vector<cmath_vect> points = onCubic(1.0, 2.0, 3.0, 4.0, range(0.0, 3.0, 6));
    const std::vector<cmath_vect> copy = points;
    (void)fit(points);
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(bits(points[i].x), bits(copy[i].x));
        EXPECT_EQ(bits(points[i].y), bits(copy[i].y));
    }
}

}  // namespace
