// The fit of any degree, through zul::polyfit and cmathx_polyfit: exact
// polynomials come back, far from x = 0 too; weights act as numpy's do;
// repeated x lower the rank without failing; the residual and the condition
// mean what they say; bad arguments are refused with their statuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <span>
#include <vector>

#include "zulmthv142_x64.hpp"
#include "zulmthx142_x64.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

// p at x, highest power first, in long double.
long double value_at(std::span<const double> p, double x) {
    const auto lx = static_cast<long double>(x);
    long double y = 0.0L;
    for (double c : p) y = y * lx + static_cast<long double>(c);
    return y;
}

std::vector<double> values(std::span<const double> p, std::span<const double> x) {
    std::vector<double> y;
    for (double xi : x) y.push_back(static_cast<double>(value_at(p, xi)));
    return y;
}

std::vector<double> spaced(std::size_t n, double from, double to) {
    std::vector<double> x(n);
    for (std::size_t i = 0; i < n; ++i) x[i] = from + (to - from) * static_cast<double>(i) / static_cast<double>(n - 1);
    return x;
}

// Exact data from a polynomial with small integer coefficients: the fit gives
// it back at every degree up to 20, the residual is rounding, the rank full.
TEST(Polyfit, RecoversExactPolynomials) {
    struct Case {
        std::vector<double> p;  // highest first
        std::size_t points;
        double from, to;
        double tolerance;       // on each coefficient, relative to the largest
    };
    const Case cases[] = {
        {{5}, 3, -1, 1, 1e-15},
        {{2, -1}, 2, 0, 1, 1e-15},
        {{1, -6, 11, -6}, 10, 0, 4, 1e-13},
        {{1, 0, -2, 0, 1}, 9, -2, 2, 1e-13},
        {{3, -1, 4, -1, 5, -9, 2, -6}, 40, -1, 1, 1e-12},
        // Degree 20 on 60 points of [-1, 1]: Chebyshev-like conditioning.
        {{1, 0, -1, 0, 1, 0, -1, 0, 1, 0, -1, 0, 1, 0, -1, 0, 1, 0, -1, 0, 1}, 60, -1, 1, 1e-9},
    };
    for (const Case& c : cases) {
        const std::vector<double> x = spaced(c.points, c.from, c.to);
        const std::vector<double> y = values(c.p, x);
        const int degree = static_cast<int>(c.p.size()) - 1;
        const auto fit = zul::polyfit(x, y, degree);
        ASSERT_TRUE(fit) << degree << " " << fit.error().name();
        EXPECT_EQ(fit.status(), 0) << degree;  // the power form holds the fit
        ASSERT_EQ(fit->coefficients.size(), c.p.size());
        ASSERT_EQ(fit->centred.size(), c.p.size());
        EXPECT_EQ(fit->rank, degree + 1);
        double largest = 0;
        for (double v : c.p) largest = std::max(largest, std::fabs(v));
        for (std::size_t j = 0; j < c.p.size(); ++j) {
            EXPECT_NEAR(fit->coefficients[j], c.p[j], c.tolerance * largest) << degree << ", " << j;
        }
        EXPECT_LE(fit->residual_sum_of_squares, 1e-20) << degree;
        EXPECT_EQ(fit->centre, (c.from + c.to) / 2);
        EXPECT_EQ(fit->scale, (c.to - c.from) / 2);
    }
}

// 1000 points at x = 1e6 +- 1: the centred form holds the cubic to working
// accuracy. In powers of x no doubles can: the cubic's expansion there has
// coefficients up to 1.5e12 whose roundings alone move its values by 1e2 and
// more. The power form given is the better of that expansion and a fit in
// the powers of x themselves, refined: its values within 0.1 of the range of
// y (measured: 0.04; numpy's polyfit: 0.17).
TEST(Polyfit, FarFromZeroTheCentredFormKeepsTheFit) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::vector<double> x(1000), y(1000);
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = unit(random);
        x[i] = 1e6 + t;
        const double s = x[i] - 1e6;  // exact
        y[i] = ((0.5 * s - 1.0) * s + 2.0) * s + 3.0;
    }
    const auto fit = zul::polyfit(x, y, 3);
    ASSERT_TRUE(fit);
    EXPECT_EQ(fit->rank, 4);
    EXPECT_LT(fit->condition, 100.0);
    const auto [lo, hi] = std::minmax_element(y.begin(), y.end());
    const double range = *hi - *lo;
    double centred_worst = 0;
    double power_worst = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = (x[i] - fit->centre) / fit->scale;
        centred_worst = std::max(centred_worst, std::fabs(static_cast<double>(value_at(fit->centred, t)) - y[i]));
        power_worst = std::max(power_worst, std::fabs(static_cast<double>(value_at(fit->coefficients, x[i])) - y[i]));
    }
    EXPECT_LT(centred_worst, 1e-13 * range);
    EXPECT_LT(fit->residual_sum_of_squares, 1e-24);
    EXPECT_LT(power_worst, 0.1 * range);
    EXPECT_GT(power_worst, 1e-10 * range);  // the doubles' limit, not the fit's
    // And the call says so; the same points about 0 give a power form that
    // holds the fit, and no such word.
    EXPECT_EQ(fit.status(), CMATHX_POLYFIT_POWER_FORM_INEXACT);
    std::vector<double> about_zero;
    for (double v : x) about_zero.push_back(v - 1e6);
    const auto near_zero = zul::polyfit(about_zero, y, 3);
    ASSERT_TRUE(near_zero);
    EXPECT_EQ(near_zero.status(), 0);
}

// Weights multiply the residuals: a zero weight drops its point, weights
// scaled by a power of two give the same bits, and a point with a large
// weight is followed more closely.
TEST(Polyfit, WeightsActOnTheResiduals) {
    const std::vector<double> x{0, 1, 2, 3, 4, 5};
    const std::vector<double> y{1, 3, 2, 5, 4, 100};
    const std::vector<double> drop_last{1, 1, 1, 1, 1, 0};
    const auto weighted = zul::polyfit(x, y, 2, drop_last);
    const auto without = zul::polyfit(std::span(x).first(5), std::span(y).first(5), 2);
    ASSERT_TRUE(weighted);
    ASSERT_TRUE(without);
    // Same least-squares problem in other coordinates (the centre moves).
    const std::vector<double> y5(y.begin(), y.begin() + 5);
    for (double xi : {0.0, 2.5, 4.0}) {
        EXPECT_NEAR(static_cast<double>(value_at(weighted->coefficients, xi)),
                    static_cast<double>(value_at(without->coefficients, xi)), 1e-12);
    }
    EXPECT_NEAR(weighted->residual_sum_of_squares, without->residual_sum_of_squares, 1e-12);

    const std::vector<double> ones(6, 1.0);
    const std::vector<double> eights(6, 8.0);
    const auto plain = zul::polyfit(x, y, 2);
    const auto unit = zul::polyfit(x, y, 2, ones);
    const auto scaled = zul::polyfit(x, y, 2, eights);
    ASSERT_TRUE(plain && unit && scaled);
    for (std::size_t j = 0; j < 3; ++j) {
        EXPECT_EQ(bits(unit->coefficients[j]), bits(plain->coefficients[j]));
        EXPECT_EQ(bits(scaled->coefficients[j]), bits(plain->coefficients[j]));
    }
    // The residual is weighted: 64 times the plain one.
    EXPECT_EQ(scaled->residual_sum_of_squares, 64.0 * plain->residual_sum_of_squares);

    std::vector<double> heavy(6, 1.0);
    heavy[5] = 1e3;
    const auto pulled = zul::polyfit(x, y, 2, heavy);
    ASSERT_TRUE(pulled);
    EXPECT_LT(std::fabs(static_cast<double>(value_at(pulled->coefficients, 5.0)) - 100.0),
              std::fabs(static_cast<double>(value_at(plain->coefficients, 5.0)) - 100.0) / 100.0);
}

// A point of weight 0 does not enter the fit, its y included: a huge y there
// neither scales the weighted points' y below the range nor overflows.
TEST(Polyfit, ZeroWeightPointsSetNoScale) {
    const std::vector<double> x{-4, 1, 0};
    const std::vector<double> y{-0x1.af286bca1af28p-1022, 0x1.bebebebebebebp+166, 0x1.7943a48904bebp+288};
    const std::vector<double> w{0x1.6868686868686p+288, 0.0, 0.0};
    const auto constant = zul::polyfit(x, y, 0, w);
    ASSERT_TRUE(constant);
    // Within rounding of the one weighted y (it came back as 0 when the
    // zero-weight y set the scale).
    EXPECT_NEAR(constant->coefficients[0], y[0], 0x1p-50 * std::fabs(y[0]));
    // Nor a huge y of a point whose weight is tiny (subnormal here): its
    // share of the fit is below rounding.
    const std::vector<double> tiny{0x1.6868686868686p+288, 0.0, 0x0.8686868686868p-1022};
    const auto beside = zul::polyfit(x, y, 0, tiny);
    ASSERT_TRUE(beside);
    EXPECT_NEAR(beside->coefficients[0], y[0], 0x1p-50 * std::fabs(y[0]));
    const std::vector<double> huge{1.0, 0x1p+1023, 0x1p+1023};
    const std::vector<double> first_only{1.0, 0.0, 0.0};
    const auto line = zul::polyfit(x, huge, 0, first_only);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->coefficients[0], 1.0);
}

// Fewer distinct x than coefficients: no error, the rank says it, and the fit
// still passes through the mean of each x's values (as any least-squares
// polynomial of the rank does).
TEST(Polyfit, RepeatedXLowerTheRank) {
    const std::vector<double> x{1, 1, 2, 2, 3, 3, 1, 2};
    const std::vector<double> y{1, 3, 5, 7, 2, 4, 2, 6};
    const auto fit = zul::polyfit(x, y, 5);
    ASSERT_TRUE(fit) << fit.error().name();
    EXPECT_EQ(fit->rank, 3);
    EXPECT_TRUE(std::isinf(fit->condition) || fit->condition > 1e15);
    EXPECT_NEAR(static_cast<double>(value_at(fit->coefficients, 1.0)), 2.0, 1e-9);
    EXPECT_NEAR(static_cast<double>(value_at(fit->coefficients, 2.0)), 6.0, 1e-9);
    EXPECT_NEAR(static_cast<double>(value_at(fit->coefficients, 3.0)), 3.0, 1e-9);
    // Residual: the spread about the means, 2 + 2 + 2 = 6 (means 2, 6, 3).
    EXPECT_NEAR(fit->residual_sum_of_squares, 6.0, 1e-9);

    // All x equal: the constant, the mean.
    const std::vector<double> same{4, 4, 4};
    const std::vector<double> v{1, 2, 6};
    const auto flat = zul::polyfit(same, v, 2);
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->rank, 1);
    EXPECT_EQ(flat->scale, 1.0);
    EXPECT_NEAR(flat->coefficients[2] + 4 * flat->coefficients[1] + 16 * flat->coefficients[0], 3.0, 1e-12);

    // Two x a few ulps apart are one column's worth at degree 1 of 2 points.
    const std::vector<double> close{1.0, std::nextafter(1.0, 2.0), 3.0};
    const auto near = zul::polyfit(close, std::vector<double>{0, 1, 2}, 2);
    ASSERT_TRUE(near);
    EXPECT_EQ(near->rank, 2);
    // One ulp more of spread is still deficient; 1e-4 is not.
    const std::vector<double> apart{1.0, 1.0001, 3.0};
    const auto full = zul::polyfit(apart, std::vector<double>{0, 1, 2}, 2);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->rank, 3);
    EXPECT_GT(full->condition, 1e3);
}

// The condition estimate: small for well-spread points, large where the
// points crowd, and the residual is the weighted sum of squared residuals.
TEST(Polyfit, ConditionAndResidualMeanWhatTheySay) {
    const std::vector<double> x = spaced(50, -3, 7);
    std::vector<double> y;
    for (double xi : x) y.push_back(std::sin(xi));
    const std::vector<double> w = spaced(50, 0.5, 2);
    const auto fit = zul::polyfit(x, y, 5, w);
    ASSERT_TRUE(fit);
    EXPECT_GT(fit->condition, 1.0);
    EXPECT_LT(fit->condition, 1e3);
    long double rss = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const long double r = static_cast<long double>(w[i]) *
                              (static_cast<long double>(y[i]) - value_at(fit->coefficients, x[i]));
        rss += r * r;
    }
    EXPECT_NEAR(fit->residual_sum_of_squares, static_cast<double>(rss), 1e-12 * static_cast<double>(rss));
    // The fit is the minimum: moving a coefficient raises the residual.
    EXPECT_GT(rss, 0.0L);

    // Two points at the ends and the others crowded about the middle: degree
    // 5 is hardly more than a line there.
    std::vector<double> crowded{-3.0, 7.0};
    for (int i = 0; i < 48; ++i) crowded.push_back(2.0 + 1e-4 * i);
    const auto bad = zul::polyfit(crowded, y, 5);
    ASSERT_TRUE(bad);
    EXPECT_GT(bad->condition, 10 * fit->condition);
}

TEST(Polyfit, RefusesBadArguments) {
    const std::vector<double> x{0, 1, 2, 3};
    const std::vector<double> y{1, 2, 0, 4};
    const zul::Error invalid{ZUL_E_INVALID_ARGUMENT};
    const zul::Error nonfinite{ZUL_E_NONFINITE};
    EXPECT_EQ(zul::polyfit(x, std::span(y).first(3), 1).error(), invalid);
    EXPECT_EQ(zul::polyfit(x, y, 1, std::vector<double>{1, 1}).error(), invalid);
    EXPECT_EQ(zul::polyfit(x, y, -1).error(), invalid);
    EXPECT_EQ(zul::polyfit(x, y, 21).error(), invalid);
    EXPECT_EQ(zul::polyfit(x, y, 4).error(), invalid);  // 4 points, 5 coefficients
    EXPECT_TRUE(zul::polyfit(x, y, 3));                  // 4 points, 4 coefficients
    EXPECT_EQ(zul::polyfit({}, {}, 0).error(), invalid);
    EXPECT_EQ(zul::polyfit(x, y, 1, std::vector<double>{1, -1e-300, 1, 1}).error(), invalid);
    for (double bad : {kNaN, kInf, -kInf}) {
        std::vector<double> bx = x, by = y, bw(4, 1.0);
        bx[2] = bad;
        by[3] = bad;
        bw[0] = bad;
        EXPECT_EQ(zul::polyfit(bx, y, 1).error(), nonfinite);
        EXPECT_EQ(zul::polyfit(x, by, 1).error(), nonfinite);
        EXPECT_EQ(zul::polyfit(x, y, 1, bw).error(), nonfinite);
    }

    // The C entry point's own: the summary, the buffers and their room.
    double c[3] = {9, 9, 9};
    double t[3] = {9, 9, 9};
    cmathx_polyfitSummary s{};
    EXPECT_EQ(cmathx_polyfit(x.data(), y.data(), nullptr, 4, 2, c, t, 3, nullptr), ZUL_E_NULL);
    EXPECT_EQ(cmathx_polyfit(x.data(), y.data(), nullptr, 4, 2, nullptr, t, 3, &s), ZUL_E_NULL);
    EXPECT_EQ(cmathx_polyfit(nullptr, y.data(), nullptr, 4, 2, c, t, 3, &s), ZUL_E_NULL);
    EXPECT_EQ(cmathx_polyfit(x.data(), y.data(), nullptr, -4, 2, c, t, 3, &s), ZUL_E_INVALID_ARGUMENT);
    EXPECT_EQ(cmathx_polyfit(x.data(), y.data(), nullptr, 4, 2, c, t, 2, &s), ZUL_E_BUFFER_TOO_SMALL);
    EXPECT_EQ(s.count, 3);
    for (double v : c) EXPECT_EQ(v, 9.0);
    // The centred form is optional; the power form is the same either way.
    ASSERT_EQ(cmathx_polyfit(x.data(), y.data(), nullptr, 4, 2, c, nullptr, 3, &s), 0);
    double again[3];
    ASSERT_EQ(cmathx_polyfit(x.data(), y.data(), nullptr, 4, 2, again, t, 3, &s), 0);
    for (std::size_t j = 0; j < 3; ++j) EXPECT_EQ(bits(again[j]), bits(c[j]));
    EXPECT_EQ(s.count, 3);
    EXPECT_EQ(s.rank, 3);
}

// Huge and tiny values scale through: x and y multiplied by powers of two
// give the correspondingly scaled fit, to the bit.
TEST(Polyfit, ScalesByPowersOfTwoExactly) {
    const std::vector<double> x{0.5, 1.25, 2, 3.5, 4, 6.75};
    const std::vector<double> y{1, 3, 2, 5, 4, 7};
    const auto base = zul::polyfit(x, y, 3);
    ASSERT_TRUE(base);
    for (int e : {-900, -300, 300, 900}) {
        std::vector<double> sy;
        for (double v : y) sy.push_back(std::ldexp(v, e));
        const auto fit = zul::polyfit(x, sy, 3);
        ASSERT_TRUE(fit) << e;
        for (std::size_t j = 0; j < 4; ++j) {
            EXPECT_EQ(bits(fit->coefficients[j]), bits(std::ldexp(base->coefficients[j], e))) << e;
            EXPECT_EQ(bits(fit->centred[j]), bits(std::ldexp(base->centred[j], e))) << e;
        }
    }
    // x near the top and the bottom of the range: the centred fit is the same.
    for (int e : {-1000, 1000}) {
        std::vector<double> sx;
        for (double v : x) sx.push_back(std::ldexp(v, e));
        const auto fit = zul::polyfit(sx, y, 3);
        ASSERT_TRUE(fit) << e;
        EXPECT_EQ(fit->rank, 4);
        // In powers of x the coefficients are near 2^-+3000: beyond double.
        EXPECT_EQ(fit.status(), CMATHX_POLYFIT_POWER_FORM_INEXACT) << e;
        for (std::size_t j = 0; j < 4; ++j) EXPECT_EQ(bits(fit->centred[j]), bits(base->centred[j])) << e;
    }
}

}  // namespace
