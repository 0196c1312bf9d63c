// The quadratic's check passes a result without evaluating it when no
// quantity of the formula left the normal range, on the strength of the
// formula's error analysis (roots/quadratic/soundness.hpp). This measures
// that claim where it is most likely to fail: random coefficients over the
// whole exponent range, coefficients of one scale, near-double roots and
// close pairs, each root's backward error computed independently.
#include "roots/quadratic/soundness.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

using zulmthv::roots::backwardError;

TEST(QuadraticSoundness, ResultsThatStayInRangeHaveTinyBackwardErrors) {
    std::mt19937_64 random(0x51ed);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_real_distribution<double> decade(-320.0, 310.0);
    auto anySize = [&] { return std::copysign(std::pow(10.0, decade(random)), unit(random)); };
    int inRange = 0;
    int evaluated = 0;
    double worst = 0.0;
    for (int i = 0; i < 400000; ++i) {
        double a = 0, b = 0, c = 0;
        const double s = std::pow(10.0, decade(random) / 2.0);
        switch (i % 4) {
            case 0: a = anySize(); b = anySize(); c = anySize(); break;
            case 1: a = unit(random) * s * s; b = unit(random) * s * s; c = unit(random) * s * s; break;
            case 2: {  // a near-double root r
                const double r = unit(random) * s;
                a = unit(random);
                b = -2.0 * a * r * (1.0 + 1e-9 * unit(random));
                c = a * r * r;
                break;
            }
            default: {  // two roots 1e-3 apart
                const double r1 = unit(random) * s;
                const double r2 = r1 * (1.0 + 1e-3 * unit(random));
                a = unit(random);
                b = -a * (r1 + r2);
                c = a * r1 * r2;
            }
        }
        if (a == 0.0) continue;
        const zulmthv::quadratic::Roots r = zulmthv::quadratic::steps(a, b, c);
        if (!zulmthv::quadratic::staysInRange(r)) {
            ++evaluated;
            continue;
        }
        ++inRange;
        const double p[3] = {a, b, c};
        if (r.count >= 1) worst = std::max(worst, backwardError(p, 2, r.first));
        if (r.count == 2) worst = std::max(worst, backwardError(p, 2, r.second));
    }
    EXPECT_LE(worst, 1e-14);
    EXPECT_GT(inRange, 250000);
    EXPECT_GT(evaluated, 10000);  // the test reaches the other side too
}

// The range test takes the smaller and the larger magnitude of the pair:
// either root alone out of the normal range, in either place, sends the
// result on to the evaluation; both in range (the extremes included) pass.
TEST(QuadraticSoundness, EitherRootOutOfRangeSendsThePairOn) {
    using zulmthv::quadratic::Roots;
    constexpr double kMax = 0x1.fffffffffffffp+1023;
    constexpr double kMin = 0x1p-1022;
    struct Case {
        double first;
        double second;
        bool passes;
    };
    const Case cases[] = {
        {-1.0, 2.0, true},          {kMin, -kMax, true},     {-kMax, kMin, true},
        {1.0, 0x1p-1023, false},    {0x1p-1023, 1.0, false}, {1.0, 0.0, false},
        {-0.0, 1.0, false},         {HUGE_VAL, 1.0, false},  {1.0, -HUGE_VAL, false},
        {0x1p-1060, kMax, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zulmthv::quadratic::staysInRange(Roots{c.first, c.second, 2, 1.0}), c.passes)
            << c.first << ", " << c.second;
        EXPECT_EQ(zulmthv::quadratic::staysInRange(Roots{c.first, c.first, 1, 1.0}),
                  std::fabs(c.first) >= kMin && std::fabs(c.first) <= kMax)
            << c.first;
    }
    // The terms of D out of range fail whatever the roots are.
    EXPECT_FALSE(zulmthv::quadratic::staysInRange(Roots{1.0, 2.0, 2, 0x1p-1021}));
    EXPECT_FALSE(zulmthv::quadratic::staysInRange(Roots{1.0, 2.0, 2, 0x1p+1017}));
    EXPECT_TRUE(zulmthv::quadratic::staysInRange(Roots{0.0, 0.0, 0, 0x1p+1020}));
    EXPECT_FALSE(zulmthv::quadratic::staysInRange(Roots{0.0, 0.0, 0, 0x1p-1021}));
}

}  // namespace
