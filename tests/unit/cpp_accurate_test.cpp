// The accurate mode of the C++ header (zul::accurate): every real root to a
// backward error below 1e-15 against the coefficients given, each once with
// its multiplicity where roots coincide to working precision, on the hard
// quartics of the published accuracy benchmark, on random families, and on
// both sides of the coincidence test; and its statuses for what it refuses.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <span>
#include <utility>
#include <vector>

#include "support/quartic_accuracy_cases.hpp"
#include "zulmthv142_x64.hpp"

namespace {

using zul::accurate::Root;
using zul::accurate::Roots;
using Long = long double;

constexpr double kUnit = 0x1p-53;

// The monic product of (x - r) and (x^2 - 2 re x + re^2 + im^2), expanded in
// long double and rounded once: highest power first.
std::vector<double> expand(std::span<const double> real, std::span<const std::pair<double, double>> pairs) {
    std::vector<Long> c{1};
    auto times = [&c](std::vector<Long> f) {
        std::vector<Long> out(c.size() + f.size() - 1, 0);
        for (std::size_t i = 0; i < c.size(); ++i)
            for (std::size_t j = 0; j < f.size(); ++j) out[i + j] += c[i] * f[j];
        c = out;
    };
    for (double r : real) times({1, -static_cast<Long>(r)});
    for (auto [re, im] : pairs) {
        const Long a = static_cast<Long>(re);
        const Long b = static_cast<Long>(im);
        times({1, -2 * a, a * a + b * b});
    }
    std::vector<double> out;
    for (Long x : c) out.push_back(static_cast<double>(x));
    return out;
}

// |p(x)| / sum |c_i| |x|^i, in long double; c highest power first.
double backward_error(const std::vector<double>& c, double x) {
    Long p = 0;
    Long b = 0;
    const Long X = static_cast<Long>(x);
    for (double ci : c) {
        p = p * X + static_cast<Long>(ci);
        b = b * std::fabs(X) + std::fabs(static_cast<Long>(ci));
    }
    return b > 0 ? static_cast<double>(std::fabs(p) / b) : 0.0;
}

// The condition number of a simple root r: sum |c_i| |r|^i / (|r| |p'(r)|).
double condition(const std::vector<double>& c, double r) {
    Long p = 0;
    Long dp = 0;
    Long b = 0;
    const Long X = static_cast<Long>(r);
    for (double ci : c) {
        dp = dp * X + p;
        p = p * X + static_cast<Long>(ci);
        b = b * std::fabs(X) + std::fabs(static_cast<Long>(ci));
    }
    return static_cast<double>(b / (std::fabs(X) * std::fabs(dp)));
}

zul::Result<Roots> solve(const std::vector<double>& c) { return zul::accurate::solve(zul::highest_first(c)); }

// Every root within the promise, ascending, multiplicities counted.
void expect_sound(const std::vector<double>& c, const Roots& roots, int count, const char* label) {
    EXPECT_EQ(roots.count(), count) << label;
    for (std::size_t i = 0; i < roots.size(); ++i) {
        EXPECT_LE(backward_error(c, roots[i].value), 1e-15) << label << ": root " << roots[i].value;
        EXPECT_GE(roots[i].multiplicity, 1) << label;
        if (i > 0) {
            EXPECT_LT(roots[i - 1].value, roots[i].value) << label;
        }
    }
}

double nearest(const Roots& roots, double r) {
    double best = std::numeric_limits<double>::infinity();
    for (const Root& x : roots)
        if (std::fabs(x.value - r) < std::fabs(best - r)) best = x.value;
    return best;
}

TEST(AccurateQuartic, PublishedAccuracyCases) {
    for (const zul::test::QuarticAccuracyCase& k : zul::test::quartic_accuracy_cases) {
        std::vector<double> c;
        if (k.by_coefficients) {
            c.assign(k.coefficient, k.coefficient + 5);
        } else {
            std::vector<std::pair<double, double>> pairs;
            for (int i = 0; i < k.pair_count; ++i) pairs.emplace_back(k.pair_re[i], k.pair_im[i]);
            c = expand(std::span<const double>(k.real, static_cast<std::size_t>(k.real_count)), pairs);
        }
        const zul::Result<Roots> r = solve(c);
        ASSERT_TRUE(r) << k.label;
        // The pair 1e16 +- 1e7 i is 1e-9 of its size off the axis: its centre
        // is a double root to working precision, and is reported as one.
        const bool pair_on_axis = k.pair_count == 2 && k.pair_re[0] == 1e16;
        expect_sound(c, *r, pair_on_axis ? 2 : k.real_count, k.label);
        // Each well-conditioned simple root to within a few units of
        // rounding times its condition number (the coefficients' own rounding
        // moves it by one such unit).
        for (int i = 0; i < k.real_count; ++i) {
            const double root = k.real[i];
            int copies = 0;
            for (int j = 0; j < k.real_count; ++j) copies += k.real[j] == root ? 1 : 0;
            if (copies > 1) continue;
            const double kappa = condition(c, root);
            if (!(kappa < 1e8)) continue;
            EXPECT_NEAR(nearest(*r, root), root, 8 * kUnit * kappa * std::fabs(root)) << k.label;
        }
    }
}

TEST(AccurateQuartic, TightClusterAndRepeatedRoots) {
    struct Case {
        std::vector<double> roots;
        std::vector<Root> expected;  // multiplicities exact
        double tolerance;            // on the values, relative
    };
    const Case cases[] = {
        // A cluster whose resolvent roots nearly coincide: every root found.
        // Its condition numbers are near 6e10, so the coefficients' own
        // rounding moves the roots by some 1e-6.
        {{2.0, 2.001, 2.002, 2.003}, {{2.0, 1}, {2.001, 1}, {2.002, 1}, {2.003, 1}}, 1e-5},
        {{10000, 10001, 10010, 10100}, {{10000, 1}, {10001, 1}, {10010, 1}, {10100, 1}}, 1e-9},
        // Exactly representable repeated roots.
        {{1, 1, 2, 3}, {{1, 2}, {2, 1}, {3, 1}}, 1e-15},
        {{-1, 1, 1, 1}, {{-1, 1}, {1, 3}}, 1e-15},
        {{3, 3, -2, -2}, {{-2, 2}, {3, 2}}, 1e-15},
        {{0.5, 0.5, 0.5, 0.5}, {{0.5, 4}}, 1e-15},
        // Near-double pairs split by 1e-6: four simple roots (condition
        // numbers near 1e6).
        {{-0.7, -0.7 + 1e-6, 0.4, 0.4 + 1e-6}, {{-0.7, 1}, {-0.7 + 1e-6, 1}, {0.4, 1}, {0.4 + 1e-6, 1}}, 1e-9},
    };
    for (const Case& k : cases) {
        const std::vector<double> c = expand(k.roots, {});
        const zul::Result<Roots> r = solve(c);
        ASSERT_TRUE(r);
        expect_sound(c, *r, 4, "cluster");
        ASSERT_EQ(r->size(), k.expected.size()) << k.roots[0];
        for (std::size_t i = 0; i < k.expected.size(); ++i) {
            EXPECT_NEAR((*r)[i].value, k.expected[i].value, k.tolerance * std::fabs(k.expected[i].value));
            EXPECT_EQ((*r)[i].multiplicity, k.expected[i].multiplicity) << k.roots[0];
        }
    }
}

// Inputs whose close roots once came back twice as the same value, or made
// the call decline: each root once, its multiplicity exact where the run
// coincides to working precision (the values: the roots, and for a run the
// root of p^(k-1) inside it, at 60 digits by scripts/coincidence_reference.py).
TEST(AccurateQuartic, CoincidentRunsComeBackOnce) {
    struct Case {
        const char* label;
        std::vector<double> c;  // highest power first
        std::vector<std::pair<Long, int>> expected;
    };
    const Case cases[] = {
        // A pair 2.9e-12 apart at 2^-12 that the factors gave as one double
        // twice, 2000 units of rounding off the pair's centre: the centre is
        // a double root to working precision (p, p' at 1% and 0.2% of their
        // tolerances).
        {"pair given twice",
         {0x1.126e0c0d6114p+0, 0x1.125ce52ca03dep+1, -0x1.12769f5b73bd8p+3, 0x1.127030e9792ecp-8,
          -0x1.126e0c0d6114p-21},
         {{-3.99999999999999962543123901491542700181967852290211073000547L, 1},
          {0.000244140625000000015155973421477L, 2},
          {2.00000000000000000730196739237994903099944568828580336406976L, 1}}},
        // 2^-12 three times and 2.44140629e-4: the shift to the mean cancels
        // the low coefficients to zero; the four coincide at the mean.
        {"cluster the shift cancels",
         {0x1.000047p-2, -0x1.00004711d205p-12, 0x1.80006ab5760fp-24, -0x1.00004735760fp-36,
          0x1.000047474814p-50},
         {{0.000244140626012967537669194893511926761646564191218759028202832L, 4}}},
        // The other side: a pair 3.9e-5 apart whose centre has |p| 1.000005
        // times the tolerance. The test, made in extended precision, must
        // not pass where the final check then refuses the merged root.
        {"pair just apart",
         {-0x1.0000be9595959p-8, 0x1.464738f3cd87fp+1, -0x1.9fd843481591bp+8, 0, 0},
         {{0, 2},
          {326.274486942569985731149896879786772475485982030733503773432L, 1},
          {326.274525837615885027428394800165028504283055978581928608121L, 1}}},
    };
    for (const Case& k : cases) {
        const zul::Result<Roots> r = solve(k.c);
        ASSERT_TRUE(r) << k.label;
        int count = 0;
        for (const auto& [value, multiplicity] : k.expected) count += multiplicity;
        expect_sound(k.c, *r, count, k.label);
        ASSERT_EQ(r->size(), k.expected.size()) << k.label;
        for (std::size_t i = 0; i < k.expected.size(); ++i) {
            const Long x = k.expected[i].first;
            EXPECT_LE(std::fabs(static_cast<Long>((*r)[i].value) - x), 4 * static_cast<Long>(kUnit) * std::fabs(x))
                << k.label << ": " << std::hexfloat << (*r)[i].value;
            EXPECT_EQ((*r)[i].multiplicity, k.expected[i].second) << k.label;
        }
    }
}

// The coincidence test on both sides: x^2 - 2x + 1 - e has the roots
// 1 +- sqrt(e), and |p(1)| / sum |c_i| = e / 4 against the tolerance 2^-50;
// with + e the roots are 1 +- i sqrt(e), and the same holds.
TEST(AccurateQuadratic, CoincidenceToWorkingPrecision) {
    for (double sign : {-1.0, 1.0}) {
        const zul::Result<Roots> merged = zul::accurate::solve_quadratic(1, -2, 1 + sign * 0x1p-49);
        ASSERT_TRUE(merged);
        ASSERT_EQ(merged->size(), 1u) << sign;
        EXPECT_EQ((*merged)[0].value, 1.0);
        EXPECT_EQ((*merged)[0].multiplicity, 2);

        const zul::Result<Roots> apart = zul::accurate::solve_quadratic(1, -2, 1 + sign * 0x1p-47);
        ASSERT_TRUE(apart);
        if (sign < 0) {
            ASSERT_EQ(apart->size(), 2u);
            EXPECT_NEAR((*apart)[0].value, 1 - std::sqrt(0x1p-47), 1e-15);
            EXPECT_NEAR((*apart)[1].value, 1 + std::sqrt(0x1p-47), 1e-15);
            EXPECT_EQ((*apart)[0].multiplicity, 1);
        } else {
            EXPECT_TRUE(apart->empty());
        }
    }
    // The same test inside a quartic: the pair (x - 1)^2 - e beside the
    // simple roots -2 and 5.
    for (auto [e, size] : {std::pair{0x1p-49, 3u}, std::pair{0x1p-46, 4u}}) {
        const std::vector<double> quadratic{1, -2, 1 - e};
        std::vector<double> c(5, 0.0);  // quadratic * (x + 2)(x - 5) = quadratic * (x^2 - 3x - 10)
        const double other[3] = {1, -3, -10};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) c[static_cast<std::size_t>(i + j)] += quadratic[static_cast<std::size_t>(i)] * other[j];
        const zul::Result<Roots> r = solve(c);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->size(), size) << e;
        expect_sound(c, *r, 4, "pair in a quartic");
    }
}

TEST(AccurateFamilies, RandomRootsToRoundingLevel) {
    std::mt19937_64 rng(24);
    std::uniform_real_distribution<double> exponent(-3, 3);
    std::uniform_real_distribution<double> unit(-1, 1);
    auto magnitude = [&] { return (unit(rng) < 0 ? -1 : 1) * std::pow(10.0, exponent(rng)); };
    for (int i = 0; i < 2000; ++i) {
        const std::vector<double> four{magnitude(), magnitude(), magnitude(), magnitude()};
        const std::vector<double> c4 = expand(four, {});
        expect_sound(c4, *solve(c4), 4, "four real");

        const std::vector<double> two{magnitude(), magnitude()};
        const std::pair<double, double> pair{magnitude(), std::fabs(magnitude())};
        const std::vector<double> c2 = expand(two, std::span(&pair, 1));
        expect_sound(c2, *solve(c2), 2, "two real and a pair");

        const double x = -0.5 - 0.5 * std::fabs(unit(rng));
        const double y = 0.5 + 0.5 * std::fabs(unit(rng));
        const std::vector<double> near{x, x + 1e-6, y, y + 1e-6};
        const std::vector<double> cn = expand(near, {});
        const zul::Result<Roots> rn = solve(cn);
        expect_sound(cn, *rn, 4, "near-double pairs");
        EXPECT_EQ(rn->size(), 4u);

        const std::vector<double> three{magnitude(), magnitude(), magnitude()};
        const std::vector<double> c3 = expand(three, {});
        expect_sound(c3, *zul::accurate::solve_cubic(c3[0], c3[1], c3[2], c3[3]), 3, "cubic");
    }
}

TEST(AccurateCubic, RepeatedAndWidelySpreadRoots) {
    struct Case {
        double a, b, c, d;
        std::vector<Root> expected;
    };
    const Case cases[] = {
        {1, -6, 11, -6, {{1, 1}, {2, 1}, {3, 1}}},
        {1, -4, 5, -2, {{1, 2}, {2, 1}}},
        {2, -6, 6, -2, {{1, 3}}},
        {1, 0, 0, -8, {{2, 1}}},
        {1, 0, 1, 0, {{0, 1}}},
        // Roots 1e6, 1, 1e-6.
        {1, -(1e6 + 1 + 1e-6), 1e6 + 1 + 1e-6, -1, {{1e-6, 1}, {1, 1}, {1e6, 1}}},
        // One real root near -0.0015 below a complex pair 688 +- 0.45i: the
        // real root is the start, and the quotient left by it is only as
        // good as the root itself (no spurious real pair near 688).
        {1, -1376.0015, 473344.2064, 710, {{-0.0014999590035385327, 1}}},
    };
    for (const Case& k : cases) {
        const zul::Result<Roots> r = zul::accurate::solve_cubic(k.a, k.b, k.c, k.d);
        ASSERT_TRUE(r);
        ASSERT_EQ(r->size(), k.expected.size()) << k.b;
        for (std::size_t i = 0; i < k.expected.size(); ++i) {
            EXPECT_NEAR((*r)[i].value, k.expected[i].value, 1e-15 * std::fabs(k.expected[i].value)) << k.b;
            EXPECT_EQ((*r)[i].multiplicity, k.expected[i].multiplicity) << k.b;
        }
    }
}

TEST(AccurateDispatch, DegreesZerosAndStatuses) {
    // Leading zeros dropped, down to the linear case.
    const std::vector<double> quadratic{0, 0, 1, -3, 2};
    const zul::Result<Roots> q = solve(quadratic);
    ASSERT_TRUE(q);
    ASSERT_EQ(q->size(), 2u);
    EXPECT_EQ((*q)[0].value, 1.0);
    EXPECT_EQ((*q)[1].value, 2.0);
    const zul::Result<Roots> linear = zul::accurate::solve_quadratic(0, 2, 4);
    ASSERT_TRUE(linear);
    ASSERT_EQ(linear->size(), 1u);
    EXPECT_EQ((*linear)[0].value, -2.0);

    // Zero roots taken out exactly: x^2 (x - 1)^2, and 5 x^3.
    const zul::Result<Roots> z = zul::accurate::solve_quartic(1, -2, 1, 0, 0);
    ASSERT_TRUE(z);
    ASSERT_EQ(z->size(), 2u);
    EXPECT_EQ(std::bit_cast<std::uint64_t>((*z)[0].value), 0u);
    EXPECT_EQ((*z)[0].multiplicity, 2);
    EXPECT_EQ((*z)[1].value, 1.0);
    EXPECT_EQ((*z)[1].multiplicity, 2);
    const zul::Result<Roots> cube = zul::accurate::solve_cubic(5, 0, 0, 0);
    ASSERT_TRUE(cube);
    ASSERT_EQ(cube->size(), 1u);
    EXPECT_EQ((*cube)[0].multiplicity, 3);

    // The view's order is honoured: lowest first gives the same roots.
    const std::vector<double> lowest{24, -50, 35, -10, 1};
    const zul::Result<Roots> low = zul::accurate::solve(zul::lowest_first(lowest));
    ASSERT_TRUE(low);
    ASSERT_EQ(low->size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ((*low)[i].value, static_cast<double>(i + 1));

    // No real root at all.
    const zul::Result<Roots> none = zul::accurate::solve_quartic(1, 0, 2, 0, 1);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());

    // Refusals: a constant (zero or not) is singular, as in the C interface;
    // no coefficient or more than five is an invalid argument; NaN and
    // infinities are refused before anything else is looked at.
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(zul::accurate::solve_quadratic(0, 0, 5).status(), CMATH_E_SINGULAR);
    EXPECT_EQ(zul::accurate::solve_quartic(0, 0, 0, 0, 0).status(), CMATH_E_SINGULAR);
    EXPECT_EQ(zul::accurate::solve(zul::PolynomialView()).status(), ZUL_E_INVALID_ARGUMENT);
    const std::vector<double> six{1, 0, 0, 0, 0, 1};
    EXPECT_EQ(solve(six).status(), ZUL_E_INVALID_ARGUMENT);
    EXPECT_EQ(zul::accurate::solve_cubic(1, nan, 0, 0).status(), ZUL_E_NONFINITE);
    EXPECT_EQ(zul::accurate::solve_quartic(0, 0, 0, inf, 1).status(), ZUL_E_NONFINITE);
    EXPECT_EQ(zul::accurate::solve_quadratic(-inf, 1, 1).status(), ZUL_E_NONFINITE);
}

TEST(AccurateDispatch, ScalingLeavesTheRootsAlone) {
    // The same quartic times 2^-900 and 2^900: the roots do not move.
    const std::vector<double> base{1, -10, 35, -50, 24};
    for (int e : {-900, 900}) {
        std::vector<double> c;
        for (double x : base) c.push_back(std::ldexp(x, e));
        const zul::Result<Roots> r = solve(c);
        ASSERT_TRUE(r);
        ASSERT_EQ(r->size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ((*r)[i].value, static_cast<double>(i + 1)) << e;
    }
}

// The results are fixed to the last bit by the order of the operations: the
// same bits under every compiler that keeps that order (no contraction).
TEST(AccurateQuartic, ExactBits) {
    struct Case {
        std::vector<double> c;
        std::vector<std::uint64_t> bits;
    };
    const Case cases[] = {
        {{1.0, -8.006, 24.036011, -32.072044006, 16.048044012},
         {0x3ffffffec2cbedc3u, 0x4000020e27ef6f4fu, 0x40000416b4bd6215u, 0x400006257c4b6cf6u}},
        {{1, -40111, 603331110, -4033322201000, 1.011111101e16},
         {0x40c3880000000000u, 0x40c3888000000000u, 0x40c38d0000000000u, 0x40c3ba0000000000u}},
        // Two pairs 1e-7 apart (near -0.6 and 0.75): each factor's
        // discriminant is some 1e-14 of h^2, where it is formed exactly.
        {{1.0, -0.3000002, -0.87749995499999, 0.1350000877499985, 0.2024999932499955},
         {0xbfe33333332baa67u, 0xbfe33332fd8ad6cau, 0x3fe800000007ff01u, 0x3fe8000035a7e635u}},
    };
    for (const Case& k : cases) {
        const zul::Result<Roots> r = solve(k.c);
        ASSERT_TRUE(r);
        ASSERT_EQ(r->size(), k.bits.size());
        for (std::size_t i = 0; i < k.bits.size(); ++i)
            EXPECT_EQ(std::bit_cast<std::uint64_t>((*r)[i].value), k.bits[i]) << std::hexfloat << (*r)[i].value;
    }
}

}  // namespace

// Coefficients spanning a huge range, real pairs near a double root that the
// closed forms took for complex, and subnormal leading coefficients: every
// real root comes back (beside the high-precision value), none of them NaN,
// each within the promise; a root beyond double's range comes back infinite.
TEST(AccurateDispatch, HardCoefficientsKeepThePromise) {
    struct Case {
        std::vector<double> c;  // highest power first
        std::vector<double> roots;
        std::vector<int> multiplicity = {};  // 1 each where not given
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {{-0x1.0bb962ab542f9p+6, -0x1.e317d4b03833fp+5, -0x1.b41d7f3f09752p+3, -0x1.dcf29af9ce758p-9},
         {-0.45098039216032398, -0.45097397797842692, -0.0002673154698632653}},
        {{-10, 0, -9, -0x1.cc38d9ffff949p-296, 0x1.6b15a4p+231}, {-1.4873877340082703e+17, 1.4873877340082703e+17}},
        {{0x1.ffef737ap-34, 0, 0, -0x1.ffe2294b4b4b4p-34, -0x1.4b4b4b4b4b4b4p+38},
         {-235119.99946484045, 235119.99946484046}},
        {{-0x1.1e8f19e1482cfp+25, -0.0, 0x0.b0cfa6e48a8d9p-1022, 0x1.78fe61ef5533ap-104, 0x1.17c3a23557651p+624},
         {-1.1929888212056898e+45, 1.1929888212056898e+45}},
        {{0x1.8800000000009p-8, -0x1.c8933e9090913p+1, 0x1.8ed74ae1ab75cp+9, -0x1.35b20569b512ep+16,
          0x1.68b65a7225e9p+21},
         {149.06537130611741, 149.1065813443726}},
        // The pair -119.78595368822738, -119.78595270959025 coincides to
        // working precision at its centre (p and p' at 0.5% and 0.08% of
        // their tolerances): one root of multiplicity 2, found the second way.
        {{-0x1.57ccffff55d0dp+0, -0x1.41bcecb5332d1p+8, -0x1.2d1725b0bb416p+14, 0x1.2d17761ffbcdep+2},
         {-119.785953198908819316714024589222877774, 0.000244140625},
         {2, 1}},
        // And the pair 512 -+ 2.2e-6, whose centre 512 is a double root to
        // working precision (p at 0.5% of its tolerance).
        {{-0x1.ffffffff7cff1p+2, 0x1.ffff7d9214893p+12, -0x1.fffdf649db279p+20, -0x1.04dad0ebbd6fp+13},
         {-0.0039803276122262959, 512},
         {1, 2}},
        {{0x0.5952e57d6cdd6p-1022, -6, -6, 9}, {-1.8228756555322953, 0.8228756555322953, inf}},
        {{-0x1.9595959595959p-273, -0x1.fffefffefffffp+20, 0, 0x1.33fffffffffffp+1023}, {1.0118465354639098e+130}},
        // The cluster of three near 424.2 (one real root, a pair 1e-3 off
        // the axis) beside a root near 2.8e-4.
        {{-0x1.1d723128dd392p+6, 0x1.62c83da090272p+16, -0x1.25f940ee50fb4p+25, 0x1.44c89ab7fc43p+32,
          -0x1.71bcf28118bb8p+20},
         {0.00027793355082874933, 424.24321356549229}},
        // A real pair 4e-12 apart near 2^-12 that the factors gave as a
        // pair 3e-6 off the axis: a double root to working precision at its
        // centre (p and p' at 2% and 0.4% of their tolerances).
        {{-0x1.13dec2dac47d3p+3, 0x1.114e12cccb6f2p+11, 0x1.4858300925bd6p+12, -0x1.4864ffb0f3783p+1,
          0x1.486944e8b4bcp-12},
         {-2.3809114173968947, 0.000244140625000000025472194076699732, 256.00000000000005},
         {1, 2, 1}},
        // A root near 1e-304, whose terms are subnormal.
        {{-0x1.c19534d3ccfffp-133, -7, -7, -0x1.511abd806e0cp-19, 0x0.02fa4cfe4ddfp-1022},
         {-4.3402795721788524e+40, -0.99999964119645635, -3.5880354368310502e-07, 1.0304721125734e-304}},
        // Real roots that the closed forms gave as complex pairs whose
        // centres p agreed with (the pair check alone let them through).
        {{0x1.a14910eb00d9fp-21, 0, 0x1.fc3ed3ebffp+34, -0x1.fc3ec3b378fdp+34, 0x1.69d5p-38},
         {1.5075581024846123e-22, 0.99999951301147665}},
        {{-0x1.ffc20a0004ffdp-34, 0, -0x1.0000000000004p+27, 0x1.27c2253232323p+29, -0x1.7575757575757p-22},
         {5.6075852800882700e-16, 4.6212246885486629}},
        {{-0x1.4306289f09c31p-29, -7, -0x1.9393939393939p+409, -0x1.6cfffffffffffp+1023, -0x1.6cfffffffffffp+1023},
         {-3.7920245911900044e+105, -1}},
        // A leading coefficient at the bottom of the normal range, whose
        // monic form overflows, with roots from 1e-24 to beyond the range.
        {{0x1.c5894d10d4986p-1022, 0x1.3665c19414576p+24, 0x1.bb0d9e4a86e4cp+158, -0x0.edf6d31101a2fp-1022, -0x1.cp+2},
         {-inf, -3.1085445763783956e+40, -3.3271425471942542e-24, 3.3271425471942542e-24}},
        // The smallest subnormal leading coefficient: p' over 4, not times
        // 1/4, keeps it in the second way's critical points.
        {{0x0.0000000000001p-1022, 0x1.04d3b758p+347, 0x1.04fffffffffffp+1023, 0x1.059eea0727586p-1022, 0x1p+2},
         {-inf, -3.1373646781390454e+203}},
        // Every coefficient subnormal: brought up by a power of two first.
        {{0x0.000000000f801p-1022, -0x0.04d4fff83ffffp-1022, -0x0.1414141414141p-1022, -0x0.1414141414141p-1022,
          -0x0.1414141414141p-1022},
         {-3.2737125781003962, 1338908863.8942407}},
        // A real pair 4e-12 apart near 2^-12 that the closed forms gave as
        // one double twice: it coincides to working precision at its centre
        // (p and p' at 2% and 0.08% of their tolerances), one double root.
        {{-0x1.26e2cffbd442p-8, -0x1.26bdf3a1d4c78p-8, 0x1.ba58d36021f86p-5, -0x1.ba555edc8e5eep-16, 0x1.ba5437f9be63p-29},
         {-4, 0.000244140624999999994696005140155483768, 3},
         {1, 2, 1}},
        // A root within rounding of the largest double, where the second
        // way's bound stops and p's sign there is lost in its error.
        {{0x0.1p-1022, -0x1.fffffffffffffp-3, 0x1.c4cdcdcdcdcdcp-169, -0x0.dcdcd303005b7p-1022, 0x1p+2},
         {2.5198420997897464, 1.7976931348623157e+308}},
    };
    for (const Case& k : cases) {
        const zul::Result<Roots> r = solve(k.c);
        ASSERT_TRUE(r) << k.c[0];
        ASSERT_EQ(r->size(), k.roots.size()) << k.c[0];
        for (std::size_t i = 0; i < k.roots.size(); ++i) {
            const double x = (*r)[i].value;
            EXPECT_EQ((*r)[i].multiplicity, k.multiplicity.empty() ? 1 : k.multiplicity[i]) << k.c[0];
            if (std::isinf(k.roots[i])) {
                EXPECT_EQ(x, k.roots[i]) << k.c[0];
                continue;
            }
            EXPECT_NEAR(x, k.roots[i], 1e-14 * std::fabs(k.roots[i])) << k.c[0];
            if (std::fabs(x) >= std::numeric_limits<double>::min()) {
                EXPECT_LE(backward_error(k.c, x), 0x1p-50) << k.c[0] << ": root " << x;
            }
        }
    }
}

// A root below double's normal range (0 or subnormal where the constant term
// is not zero) is beyond what the check can measure, and roots of normal size
// have been lost beside one: the call declines. Beside it, the same shape
// with a root just inside the range succeeds.
TEST(AccurateDispatch, DeclinesWhereARootUnderflows) {
    const std::vector<std::vector<double>> declined = {
        // The only real root is subnormal.
        {-0x1.56397ba7c52e2p-1022, 0x1.bdd2b899406f7p-1022, -10, 0x0.2e4e4e4231f1bp-1022},
        // A subnormal root beside a pair 3e-100 off the axis.
        {0x1.d5c6777ee68bfp+124, -0x1.30002e10b88ap+662, 0x1.e89f20d4872aep-3, -1, -0x0.38a97d11dfa95p-1022},
        // Roots +-8e-67 that came back as zeros beside a root that underflows.
        {-0x1.9e685341316f2p-163, 0x1.f6f6f6f68bfd3p+759, -0.0, -0x1.fff31ffe95392p+320, 0x0.1p-1022},
        // Roots near +-1.3 lost the same way.
        {0x1.57f0986530303p+13, 0x1.3030303030303p+772, -0x1p+2, -0x1.ff30303030303p+772, -0x1.ebdf6d8186656p-830},
    };
    for (const std::vector<double>& c : declined) {
        const zul::Result<Roots> r = solve(c);
        ASSERT_FALSE(r) << c[0];
        EXPECT_EQ(r.error().status, ZUL_E_UNRELIABLE) << c[0];
    }
    // x - 2^-1022: the smallest normal root stands.
    const zul::Result<Roots> smallest = solve(std::vector<double>{1.0, -0x1p-1022});
    ASSERT_TRUE(smallest);
    ASSERT_EQ(smallest->size(), 1u);
    EXPECT_EQ((*smallest)[0].value, 0x1p-1022);
}

// Four roots near 2^-12 within 2e-8 (or 7e-6) of each other, which the
// coefficients' rounding leaves one cluster (their condition is some 2^-13 of
// their size): whatever the split reported, it counts four roots, each
// within 2^-9 of 2^-12 and within the promise.
TEST(AccurateQuartic, ClustersToWorkingPrecisionCountEveryRoot) {
    const std::vector<std::vector<double>> cases = {
        {0x1.126e0c0d93a53p+0, -0x1.126e2cffbd442p-10, 0x1.9ba574eada732p-22, -0x1.126e6ee410bf1p-34,
         0x1.126e8fd63a9b1p-48},
        {-0x1p+3, 0x1.000000148p-7, -0x1.8000003d8p-19, 0x1.0000003d8p-31, -0x1.00000052p-45},
    };
    for (const std::vector<double>& c : cases) {
        const zul::Result<Roots> r = solve(c);
        ASSERT_TRUE(r) << c[0];
        expect_sound(c, *r, 4, "cluster near 2^-12");
        for (const Root& x : *r) EXPECT_NEAR(x.value, 0x1p-12, 0x1p-21) << c[0];
    }
}

// The proof that no real root is missing, on both sides: the candidates of
// (x^2 - 1)(x - 3) as they are, and with the real pair +-1 given as the
// complex pair +-i (whose centre p agrees with: p(0) = 3 either way), with
// -1 given as 0.5 (its disc, 4.5 wide, holds the root 1 too), or without
// it; a double root reported once with its
// multiplicity, and two roots 1e-2 apart reported as one double root.
TEST(AccurateDispatch, CompletenessProofDecides) {
    using zul::accurate::detail::Candidates;
    const double c[4] = {3, -1, -3, 1};  // lowest power first
    Candidates right;
    right.real(-1);
    right.real(1);
    right.real(3);
    EXPECT_TRUE(zul::accurate::detail::candidates_isolate(c, 3, right));
    Candidates complex_pair;
    complex_pair.pair(0, 1);
    complex_pair.real(3);
    EXPECT_FALSE(zul::accurate::detail::candidates_isolate(c, 3, complex_pair));
    Candidates moved;
    moved.real(0.5);
    moved.real(1);
    moved.real(3);
    EXPECT_FALSE(zul::accurate::detail::candidates_isolate(c, 3, moved));
    Candidates short_of_one;
    short_of_one.real(1);
    short_of_one.real(3);
    EXPECT_FALSE(zul::accurate::detail::candidates_isolate(c, 3, short_of_one));

    // (x - 1)^2 (x - 3): 1 x2 and 3 proven; (x - 1)(x - 1.01)(x - 3) given
    // as 1.005 x2 and 3 is not (its disc is 5e-3 wide, above 2^-9).
    const double square[4] = {-3, 7, -5, 1};
    Roots merged;
    merged.insert(Root{1, 2});
    merged.insert(Root{3, 1});
    Candidates none;
    EXPECT_TRUE(zul::accurate::detail::reported_isolate(square, 3, none, merged));
    const double apart[4] = {-3.03, 7.04, -5.01, 1};
    Roots wrongly;
    wrongly.insert(Root{1.005, 2});
    wrongly.insert(Root{3, 1});
    EXPECT_FALSE(zul::accurate::detail::reported_isolate(apart, 3, none, wrongly));
    EXPECT_TRUE(zul::accurate::detail::reported_isolate(square, 3, none, merged, true));
    EXPECT_FALSE(zul::accurate::detail::reported_isolate(apart, 3, none, wrongly, true));
}

// The proof's double paths against Wide's, on both sides. Real candidates
// 1e-3 apart about 2, as solved (the promise's bound on |p| too coarse
// there, the compensated value fine enough), and the same with the last two standing
// for a complex pair 2.0025 +- 1e-4 i (their discs overlap: no proof).
// Pellet's disc about a fourfold root holds four roots and no fewer; about
// a double root beyond the double path's 2^200 (2^210) only Wide decides.
TEST(AccurateDispatch, CompletenessProofInDouble) {
    using zul::accurate::detail::Candidates;
    namespace d = zul::accurate::detail;
    // 2, 2.001, 2.002, 2.003 expanded in long double, rounded once.
    const double cluster[5] = {0x1.00c4c9cc44f02p+4, -0x1.00938bcecd248p+5, 0x1.8093804534bd7p+4,
                               -0x1.003126e978d5p+3, 1};
    const zul::Result<Roots> found =
        zul::accurate::solve_quartic(cluster[4], cluster[3], cluster[2], cluster[1], cluster[0]);
    ASSERT_TRUE(found);
    ASSERT_EQ(found->size(), 4u);
    Candidates reals;
    for (const Root& x : *found) reals.real(x.value);
    EXPECT_TRUE(d::proven_candidates_isolate(cluster, 4, reals));
    EXPECT_TRUE(d::candidates_isolate(cluster, 4, reals));
    // (x - 2)(x - 2.001)((x - 2.0025)^2 + 1e-8), rounded.
    const double paired[5] = {16.04804505252, -32.07204504626, 24.03601126, -8.006, 1};
    Candidates taken_real;
    for (double x : {2.0, 2.001, 2.0024, 2.0026}) taken_real.real(x);
    EXPECT_FALSE(d::proven_candidates_isolate(paired, 4, taken_real));
    EXPECT_FALSE(d::candidates_isolate(paired, 4, taken_real));

    const double fourfold[5] = {1e12, -4e9, 6e6, -4000, 1};  // (x - 1000)^4, exact
    const double rho = d::real_pellet_radius(fourfold, 4, 1000, 4);
    EXPECT_GE(rho, 0);
    EXPECT_LE(rho, 0x1p-9 * 1000);
    for (int k = 1; k <= 3; ++k) EXPECT_LT(d::real_pellet_radius(fourfold, 4, 1000, k), 0) << k;
    Roots once;
    once.insert(Root{1000, 4});
    Roots short_count;
    short_count.insert(Root{1000, 3});
    Candidates none;
    EXPECT_TRUE(d::reported_isolate(fourfold, 4, none, once, true));
    EXPECT_FALSE(d::reported_isolate(fourfold, 4, none, short_count, true));

    const double far_square[3] = {0x1p420, -0x1p211, 1};  // (x - 2^210)^2, exact
    EXPECT_LT(d::real_pellet_radius(far_square, 2, 0x1p210, 2), 0);
    Roots far_root;
    far_root.insert(Root{0x1p210, 2});
    EXPECT_TRUE(d::reported_isolate(far_square, 2, none, far_root, true));
}
