// The cubic's check passes a trigonometric-form value within a factor 2^6
// of the largest, with D at least 1e-4 Q^3, without evaluating it (roots/cubic/soundness.hpp), on the
// strength of that form's error: a few ulps of the largest root. This
// measures the claim where it is most likely to fail: three real roots of
// mixed magnitudes and signs, near-double and near-triple roots, over a wide
// range of scales, each such value's backward error computed independently.
#include "roots/cubic/soundness.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <random>

namespace {

using zulmthv::roots::backwardError;

// x^3 + a x^2 + b x + c = (x - s)(x^2 - 2 d x + d^2 - e2): a simple root s
// beside the pair d +- sqrt(e2), real for e2 > 0 and complex for e2 < 0.
struct Cubic {
    double a;
    double b;
    double c;
};

Cubic rootBesidePair(double s, double d, double e2) {
    const double q1 = -2.0 * d;
    const double q0 = d * d - e2;
    return Cubic{q1 - s, q0 - s * q1, -s * q0};
}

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


// The repeated-root form's completeness verdict settles without choosing
// the deflation's direction where both directions agree; it must be the
// chosen direction's verdict everywhere, also where the two disagree, which
// happens where a deflation in the unstable direction cancels: a simple
// root beside a double one of another magnitude, the pair split a little
// or made complex, the root given exactly or a few ulps off.
TEST(CubicSoundness, RepeatedFormVerdictIsTheChosenDirections) {
    using zulmthv::cubic::Case;
    using zulmthv::cubic::kPairMargin;
    using zulmthv::cubic::looksComplete;
    using zulmthv::cubic::pairDiscriminant;
    using zulmthv::cubic::Roots;
    const double magnitudes[] = {1e-8, 1e-3, 0.7, 3.0, 1e3, 1e8};
    const double spreads[] = {0.0, 1e-9, 1e-6, 1e-4, 1e-2, 0.3};
    int passes = 0;
    int fails = 0;
    for (double s : magnitudes) {
        for (double d : magnitudes) {
            for (double sign : {1.0, -1.0}) {
                for (double spread : spreads) {
                    for (double pairSign : {1.0, -1.0}) {  // real pair d +- e, or d +- i e
                        for (double off : {0.0, 1e-13, -1e-9}) {
                            const double dd = sign * d;
                            const double e2 = pairSign * (spread * d) * (spread * d);
                            const auto [a, b, c] = rootBesidePair(s, dd, e2);
                            const double x1 = s * (1.0 + off);
                            const Roots r{3, {x1, dd, dd}};
                            const auto disc = pairDiscriminant(a, b, c, x1);
                            const bool expected = disc.value <= kPairMargin * disc.size;
                            EXPECT_EQ(looksComplete(a, b, c, Case::Repeated, r), expected)
                                << s << " " << dd << " " << spread << " " << pairSign << " " << off;
                            (expected ? passes : fails) += 1;
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(passes, 50);
    EXPECT_GT(fails, 50);
}

// The one-real-root verdict (one evaluation serving the root test and the
// completeness test, its quick bound, both directions in two lanes) is the
// verdict of the root test and the chosen direction's discriminant
// everywhere: a real root beside a complex pair or a real pair of other
// magnitudes and spreads, the root moved by offsets that put its backward
// error on both sides of the bound and inside the factor 4 that the quick
// bound leaves to the full test, at scales where the sums leave the plain
// range, and at 0, NaN and infinity.
TEST(CubicSoundness, OneRealVerdictIsTheRootTestsAndTheChosenDirections) {
    using zulmthv::cubic::Case;
    using zulmthv::cubic::kPairMargin;
    using zulmthv::cubic::oneRealIsSound;
    using zulmthv::cubic::pairDiscriminant;
    using zulmthv::roots::isSoundCubicRoot;
    auto expected = [](double a, double b, double c, double x1) {
        const auto disc = pairDiscriminant(a, b, c, x1);
        return isSoundCubicRoot(a, b, c, x1) && disc.value < -kPairMargin * disc.size;
    };
    const double magnitudes[] = {1e-8, 1e-3, 0.7, 3.0, 1e3, 1e8};
    const double spreads[] = {1e-6, 1e-3, 0.3, 1.0};
    const double offsets[] = {0.0, 1e-13, -2e-11, 5e-11, -1e-10, 3e-10, 1e-6};
    int sound = 0;
    int unsoundRoot = 0;
    int incomplete = 0;
    for (double scale : {1.0, 0x1p-330, 0x1p330}) {
        for (double s : magnitudes) {
            for (double d : magnitudes) {
                for (double sign : {1.0, -1.0}) {
                    for (double spread : spreads) {
                        for (double pairSign : {1.0, -1.0}) {  // d +- i e, or d +- e
                            // (x - s)(x^2 - 2 dd x + dd^2 + e^2), scaled
                            const double ss = s * scale;
                            const double dd = sign * d * scale;
                            const double e = spread * d * scale;
                            const auto [a, b, c] = rootBesidePair(ss, dd, -(pairSign * e * e));
                            for (double off : offsets) {
                                const double x1 = ss * (1.0 + off);
                                const bool want = expected(a, b, c, x1);
                                EXPECT_EQ(oneRealIsSound(a, b, c, x1), want)
                                    << scale << " " << s << " " << dd << " " << spread << " "
                                    << pairSign << " " << off;
                                if (want) {
                                    ++sound;
                                } else if (!isSoundCubicRoot(a, b, c, x1)) {
                                    ++unsoundRoot;
                                } else {
                                    ++incomplete;
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(sound, 500);
    EXPECT_GT(unsoundRoot, 500);
    EXPECT_GT(incomplete, 500);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // x^3 + x (root 0, pair +-i) and x^3 - x (a real pair beside 0).
    EXPECT_TRUE(oneRealIsSound(0.0, 1.0, 0.0, 0.0));
    EXPECT_FALSE(oneRealIsSound(0.0, -1.0, 0.0, 0.0));
    EXPECT_FALSE(oneRealIsSound(0.0, 1.0, 0.0, nan));
    EXPECT_FALSE(oneRealIsSound(0.0, 1.0, 0.0, inf));
    EXPECT_FALSE(oneRealIsSound(nan, 1.0, 0.0, 0.0));
}

// Both sides of the pair margin 1e-6, in both directions of the deflation:
// (x - s)(x^2 - 2x + 1 - e2), whose pair beside s has the discriminant 4 e2
// beside terms of 4, so the check sees e2 as its share. One real root is
// complete while the pair is complex by more than the margin
// (e2 = -1.1e-6), not at -0.9e-6; the repeated-root form while the pair is
// real by at most the margin (0.9e-6), not at 1.1e-6. s = -0.5 is deflated
// forward (smaller than the pair), s = -8 backward.
TEST(CubicSoundness, PairMarginDecidesCompletenessOnBothSides) {
    using zulmthv::cubic::Case;
    using zulmthv::cubic::looksComplete;
    using zulmthv::cubic::oneRealIsSound;
    using zulmthv::cubic::Roots;
    const struct {
        double e2;
        bool oneRealComplete;
        bool repeatedComplete;
    } cases[] = {
        {-1.1e-6, true, true},
        {-0.9e-6, false, true},
        {0.9e-6, false, true},
        {1.1e-6, false, false},
    };
    for (const double s : {-0.5, -8.0}) {
        for (const auto& k : cases) {
            const Cubic p = rootBesidePair(s, 1.0, k.e2);
            EXPECT_EQ(looksComplete(p.a, p.b, p.c, Case::OneReal, Roots{1, {s, 0.0, 0.0}}),
                      k.oneRealComplete)
                << s << " " << k.e2;
            EXPECT_EQ(oneRealIsSound(p.a, p.b, p.c, s), k.oneRealComplete) << s << " " << k.e2;
            EXPECT_EQ(looksComplete(p.a, p.b, p.c, Case::Repeated, Roots{3, {s, 1.0, 1.0}}),
                      k.repeatedComplete)
                << s << " " << k.e2;
        }
    }
}

// The repeated-root form's whole verdict, its tests side by side and one
// branch, is the verdict of the tests one after the other: a simple root
// beside a double one of another magnitude, the pair split a little or made
// complex, the simple root a few ulps off and the double one moved far
// enough to fail its root test or only its derivative's, at 0, and where
// the two values are one (a triple root) or not numbers.
TEST(CubicSoundness, RepeatedFormVerdictIsTheTestsOneByOne) {
    using zulmthv::cubic::repeatedFormIsSound;
    using zulmthv::cubic::repeatedFormIsSoundSlowly;
    using zulmthv::cubic::Roots;
    const double magnitudes[] = {0.0, 1e-8, 1e-3, 0.7, 3.0, 1e3, 1e8};
    const double spreads[] = {0.0, 1e-9, 1e-6, 1e-4, 1e-2};
    int sound = 0;
    int unsound = 0;
    for (double s : magnitudes) {
        for (double d : magnitudes) {
            for (double sign : {1.0, -1.0}) {
                for (double spread : spreads) {
                    for (double pairSign : {1.0, -1.0}) {
                        for (double off : {0.0, 1e-13, 1e-7, 1e-3, 2.0}) {
                            const double dd = sign * d;
                            const double e2 = pairSign * (spread * d) * (spread * d);
                            const auto [a, b, c] = rootBesidePair(s, dd, e2);
                            // off = 2: one root of a real pair in place of
                            // its middle, a sound value that leaves the
                            // other root out.
                            const double t = off == 2.0  ? dd + spread * d
                                             : dd == 0.0 ? off
                                                         : dd * (1.0 + off);
                            const Roots r{3, {s * (1.0 + 1e-15), t, t}};
                            const bool want = repeatedFormIsSoundSlowly(a, b, c, r);
                            EXPECT_EQ(repeatedFormIsSound(a, b, c, r), want)
                                << s << " " << dd << " " << spread << " " << pairSign << " " << off;
                            (want ? sound : unsound) += 1;
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(sound, 300);
    EXPECT_GT(unsound, 300);
    // (x + 1)^3, its triple root; x^3 + 3.42 x^2 + 1.74e-302 x, whose 0 is
    // a root but no double one (p'(0) is the whole x term); NaN values.
    EXPECT_TRUE(repeatedFormIsSound(3.0, 3.0, 1.0, Roots{3, {-1.0, -1.0, -1.0}}));
    EXPECT_FALSE(repeatedFormIsSound(3.42, 1.74e-302, 0.0, Roots{3, {-3.42, 0.0, 0.0}}));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(repeatedFormIsSound(3.0, 3.0, 1.0, Roots{3, {nan, nan, nan}}));
    // (x - 1)^2 (x - 1.0001) given as 1 three times: a double root, and the
    // pair beside it close, but p''(1) says it is no triple one.
    const double s3 = 1.0001;
    const Roots thrice{3, {1.0, 1.0, 1.0}};
    EXPECT_FALSE(repeatedFormIsSound(-(2.0 + s3), 1.0 + 2.0 * s3, -s3, thrice));
    EXPECT_FALSE(repeatedFormIsSoundSlowly(-(2.0 + s3), 1.0 + 2.0 * s3, -s3, thrice));
}

// A small value is evaluated whichever place the largest root takes, and a
// NaN fails wherever it is: roots 1, -0.9 and 100 with the 1 moved by 1e-6
// (a backward error near 1e-6) are unsound in every order, the exact roots
// sound.
TEST(CubicSoundness, SmallValueBesideTheLargestIsEvaluatedInEveryPlace) {
    using zulmthv::cubic::classify;
    using zulmthv::cubic::Roots;
    using zulmthv::cubic::threeDistinctAreSound;
    // (x - 1)(x + 0.9)(x - 100)
    const double a = -100.1;
    const double b = 9.1;
    const double c = 90.0;
    const auto kind = classify(a, b, c);
    ASSERT_EQ(kind.kind, zulmthv::cubic::Case::ThreeDistinct);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const int orders[][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}, {0, 2, 1}, {2, 1, 0}, {1, 0, 2}};
    for (const auto& o : orders) {
        const double moved[3] = {1.0 + 1e-6, -0.9, 100.0};
        const double exact[3] = {1.0, -0.9, 100.0};
        const double withNan[3] = {nan, -0.9, 100.0};
        const Roots unsound{3, {moved[o[0]], moved[o[1]], moved[o[2]]}};
        const Roots sound{3, {exact[o[0]], exact[o[1]], exact[o[2]]}};
        const Roots notANumber{3, {withNan[o[0]], withNan[o[1]], withNan[o[2]]}};
        EXPECT_FALSE(threeDistinctAreSound(a, b, c, kind.q3, kind.d, unsound)) << o[0] << o[1] << o[2];
        EXPECT_TRUE(threeDistinctAreSound(a, b, c, kind.q3, kind.d, sound)) << o[0] << o[1] << o[2];
        EXPECT_FALSE(threeDistinctAreSound(a, b, c, kind.q3, kind.d, notANumber)) << o[0] << o[1] << o[2];
    }
}

}  // namespace
