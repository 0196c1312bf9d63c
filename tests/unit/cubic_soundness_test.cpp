// The cubic's check passes a trigonometric-form value within a factor 2^6
// of the largest, with D at least 1e-4 Q^3, without evaluating it (roots/cubic_soundness.hpp), on the
// strength of that form's error: a few ulps of the largest root. This
// measures the claim where it is most likely to fail: three real roots of
// mixed magnitudes and signs, near-double and near-triple roots, over a wide
// range of scales, each such value's backward error computed independently.
#include "roots/cubic_soundness.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

using zulmthv::roots::backwardError;

TEST(CubicSoundness, TrigonometricValuesNearTheLargestHaveSmallBackwardErrors) {
    std::mt19937_64 random(0xc0b1c);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_real_distribution<double> decade(-3.0, 3.0);
    std::uniform_real_distribution<double> scale(-100.0, 100.0);
    auto sized = [&] { return std::copysign(std::pow(10.0, decade(random)), unit(random)); };
    int trusted = 0;
    double worst = 0.0;
    for (int i = 0; i < 300000; ++i) {
        const double s = std::pow(10.0, scale(random));
        double r1 = sized() * s, r2 = sized() * s, r3 = sized() * s;
        if (i % 3 == 1) r2 = r1 * (1.0 + 1e-6 * unit(random));                   // near-double
        if (i % 3 == 2) r2 = r1 * (1.0 + 1e-4 * unit(random)), r3 = r1 * (1.0 + 2e-4 * unit(random));
        const double a = -(r1 + r2 + r3), b = r1 * r2 + r1 * r3 + r2 * r3, c = -(r1 * r2 * r3);
        const zulmthv::cubic::Classified kind = zulmthv::cubic::classify(a, b, c);
        if (kind.kind != zulmthv::cubic::Case::ThreeDistinct) continue;
        const zulmthv::cubic::Roots r = zulmthv::cubic::rootsOf(a, kind);
        const double largest = std::max({std::fabs(r.values[0]), std::fabs(r.values[1]),
                                         std::fabs(r.values[2])});
        const double p[4] = {1.0, a, b, c};
        for (double x : r.values) {
            if (std::fabs(x) >= largest * zulmthv::cubic::kTrustedShare &&
                kind.q3 >= zulmthv::cubic::kSmallestTrustedQ3 &&
                kind.d >= zulmthv::cubic::kSeparatedShare * kind.q3) {
                ++trusted;
                worst = std::max(worst, backwardError(p, 3, x));
            }
        }
    }
    EXPECT_LE(worst, 5e-12);  // twenty times below the bound
    EXPECT_GT(trusted, 100000);
}

}  // namespace
