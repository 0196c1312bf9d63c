// The fits' power sums: every code path gives the bits of the four-lane rule
// (lane j sums the points i with i % 4 == j in index order, and the sum is
// (lane 0 + lane 1) + (lane 2 + lane 3)), whatever the count, so a fit has the
// same result on every processor. The sums are internal, so this test
// compiles their source in.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "fit/power_sums.hpp"

namespace {

using zulmthv::fit::PowerSums;

std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// Bits equal, or both NaN (which NaN an addition propagates is not fixed).
bool sameValue(double x, double y) {
    return bits(x) == bits(y) || (std::isnan(x) && std::isnan(y));
}

// The rule written out point by point, one scalar operation at a time.
template <int Degree>
PowerSums<Degree> byTheRule(const std::vector<cmath_vect>& points) {
    constexpr std::size_t kPowers = 2 * Degree + 1;
    constexpr std::size_t kProducts = Degree + 1;
    double ofX[kPowers][4] = {};
    double ofXY[kProducts][4] = {};
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::size_t lane = i % 4;
        const double x = points[i].x;
        const double y = points[i].y;
        double power = x;
        ofXY[0][lane] += y;
        for (int k = 1; k <= 2 * Degree; ++k) {
            if (k > 1) {
                power = power * x;
            }
            ofX[k][lane] += power;
            if (k <= Degree) {
                ofXY[k][lane] += power * y;
            }
        }
    }
    PowerSums<Degree> sums;
    sums.ofX[0] = static_cast<double>(points.size());
    for (int k = 1; k <= 2 * Degree; ++k) {
        sums.ofX[k] = (ofX[k][0] + ofX[k][1]) + (ofX[k][2] + ofX[k][3]);
    }
    for (int k = 0; k <= Degree; ++k) {
        sums.ofXY[k] = (ofXY[k][0] + ofXY[k][1]) + (ofXY[k][2] + ofXY[k][3]);
    }
    return sums;
}

template <int Degree>
void expectSame(const PowerSums<Degree>& got, const PowerSums<Degree>& want, const char* path,
                std::size_t count) {
    for (int k = 0; k <= 2 * Degree; ++k) {
        EXPECT_TRUE(sameValue(got.ofX[k], want.ofX[k]))
            << path << ", " << count << " points, sum of x^" << k << ": " << got.ofX[k]
            << " vs " << want.ofX[k];
    }
    for (int k = 0; k <= Degree; ++k) {
        EXPECT_TRUE(sameValue(got.ofXY[k], want.ofXY[k]))
            << path << ", " << count << " points, sum of x^" << k << " y: " << got.ofXY[k]
            << " vs " << want.ofXY[k];
    }
}

// Every path on the same points.
template <int Degree>
void expectEveryPathFollowsTheRule(const std::vector<cmath_vect>& points) {
    const PowerSums<Degree> want = byTheRule<Degree>(points);
    const std::int32_t count = static_cast<std::int32_t>(points.size());
    expectSame(zulmthv::fit::sumPowers<Degree>(points.data(), count), want, "dispatched",
               points.size());
    expectSame(zulmthv::fit::sumPowersInPairs<Degree>(points.data(), count), want, "pairs",
               points.size());
    if (zulmthv::fit::haveWideLanes()) {
        expectSame(zulmthv::fit::sumPowersInWideLanes<Degree>(points.data(), count), want,
                   "wide lanes", points.size());
    }
}

// Magnitudes from 1e-3 to 1e3 and both signs, so that the sums of high powers
// round at every step and any other association shows in the last bits.
std::vector<cmath_vect> randomPoints(std::size_t count, std::mt19937_64& generator) {
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-3, 3);
    std::vector<cmath_vect> points(count);
    for (cmath_vect& p : points) {
        p.x = mantissa(generator) * std::pow(10.0, exponent(generator));
        p.y = mantissa(generator) * std::pow(10.0, exponent(generator));
    }
    return points;
}

// Every remainder of the count by four, from no block to many, and counts
// past the prefetch distance of 128 points with every remainder again.
const std::vector<std::size_t> kCounts = [] {
    std::vector<std::size_t> counts;
    for (std::size_t n = 0; n <= 41; ++n) {
        counts.push_back(n);
    }
    for (std::size_t n : {127u, 128u, 129u, 130u, 131u, 132u, 1000u, 4099u, 65536u + 3u}) {
        counts.push_back(n);
    }
    return counts;
}();

TEST(PowerSums, EveryPathFollowsTheFourLaneRule) {
    std::mt19937_64 generator(20261222);
    for (std::size_t count : kCounts) {
        const std::vector<cmath_vect> points = randomPoints(count, generator);
        expectEveryPathFollowsTheRule<3>(points);
        expectEveryPathFollowsTheRule<2>(points);
    }
}

TEST(PowerSums, TheRuleIsNotThePlainRunningSum) {
    // Guards the test above against comparing two plain running sums: with
    // five or more points the lanes regroup the additions.
    std::mt19937_64 generator(7);
    const std::vector<cmath_vect> points = randomPoints(1000, generator);
    double running = 0.0;
    for (const cmath_vect& p : points) {
        running += ((((p.x * p.x) * p.x) * p.x) * p.x) * p.x;
    }
    EXPECT_NE(bits(byTheRule<3>(points).ofX[6]), bits(running));
}

TEST(PowerSums, NoPointGivesPositiveZeros) {
    const cmath_vect unread{std::numeric_limits<double>::quiet_NaN(), 1.0};
    for (std::int32_t count : {0, -1, std::numeric_limits<std::int32_t>::min()}) {
        const PowerSums<3> sums = zulmthv::fit::sumPowers<3>(&unread, count);
        for (double s : sums.ofX) {
            EXPECT_EQ(bits(s), bits(0.0)) << count;
        }
        for (double s : sums.ofXY) {
            EXPECT_EQ(bits(s), bits(0.0)) << count;
        }
    }
}

TEST(PowerSums, SignedZerosNaNAndInfinityFollowTheRule) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<std::vector<cmath_vect>> sets = {
        // -0.0 terms in every lane: each lane starts at +0.0, so the sums are +0.0.
        {{-0.0, -0.0}, {-0.0, 1.0}, {-0.0, -0.0}, {-0.0, -0.0}, {-0.0, -0.0}, {-0.0, 2.0}},
        {{1.0, 2.0}, {nan, 1.0}, {3.0, 4.0}, {5.0, 6.0}, {7.0, 8.0}, {2.0, 2.0}, {1.0, nan}},
        {{1.0, 2.0}, {inf, 1.0}, {3.0, 4.0}, {-inf, 6.0}, {7.0, 8.0}},
        {{1e60, 1.0}, {2e60, 2.0}, {3e60, 3.0}, {4e60, 4.0}, {5e60, 5.0}},
    };
    for (const std::vector<cmath_vect>& points : sets) {
        expectEveryPathFollowsTheRule<3>(points);
        expectEveryPathFollowsTheRule<2>(points);
    }
    const PowerSums<3> zeros = zulmthv::fit::sumPowers<3>(sets[0].data(), 6);
    EXPECT_EQ(bits(zeros.ofX[1]), bits(0.0));
    EXPECT_EQ(bits(zeros.ofXY[3]), bits(0.0));
}

TEST(PowerSums, PointsNeedNoAlignmentBeyondADouble) {
    // The points of a caller's buffer may start at any multiple of 8 bytes.
    std::mt19937_64 generator(11);
    const std::vector<cmath_vect> points = randomPoints(203, generator);
    std::vector<double> raw(2 * points.size() + 1);
    for (std::size_t i = 0; i < points.size(); ++i) {
        raw[2 * i + 1] = points[i].x;
        raw[2 * i + 2] = points[i].y;
    }
    const cmath_vect* shifted = reinterpret_cast<const cmath_vect*>(raw.data() + 1);
    expectSame(zulmthv::fit::sumPowers<3>(shifted, 203), byTheRule<3>(points), "shifted", 203);
}

}  // namespace
