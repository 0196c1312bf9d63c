// The accurate mode's final check where the polish has already done it: a
// root whose residual the polish vouches for (its one Newton step, taken
// without a second evaluation, bounded by verified_after_step) must pass the
// check the mode would otherwise make, and the complex pairs' test in double
// must give the answer of the one in extended precision wherever it answers.
// Both sides: the shortcut taken on the common path, refused where its
// bound cannot hold.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "zulmthv142_x64.hpp"

namespace {

namespace detail = zul::accurate::detail;

// Monic, lowest power first, from its real roots and complex pairs, in long
// double and rounded once.
std::vector<double> lowest_first(const std::vector<double>& real,
                                 const std::vector<std::pair<double, double>>& pairs) {
    std::vector<long double> c{1};  // highest first while building
    auto times = [&c](std::vector<long double> f) {
        std::vector<long double> out(c.size() + f.size() - 1, 0);
        for (std::size_t i = 0; i < c.size(); ++i)
            for (std::size_t j = 0; j < f.size(); ++j) out[i + j] += c[i] * f[j];
        c = out;
    };
    for (double r : real) times({1, -static_cast<long double>(r)});
    for (auto [re, im] : pairs) {
        const long double a = static_cast<long double>(re);
        const long double b = static_cast<long double>(im);
        times({1, -2 * a, a * a + b * b});
    }
    std::vector<double> out;
    for (auto it = c.rbegin(); it != c.rend(); ++it) out.push_back(static_cast<double>(*it));
    return out;
}

struct StepVerdicts {
    int vouched = 0;
    int refused = 0;
};

// One Newton step from x as the polish takes it; where the polish vouches
// for the result, the check's own test there must pass.
StepVerdicts step_from(const std::vector<double>& c, double x, const char* label) {
    const int n = static_cast<int>(c.size()) - 1;
    const detail::ValueSlope v = detail::evaluate(c.data(), n, x);
    StepVerdicts out;
    if (!v.compensated || detail::is_zero(v.value) || detail::is_zero(v.slope)) return out;
    const double to = x - v.value / v.slope;
    if (!(std::fabs(to - x) <= 0x1p-26 * std::fabs(x))) return out;
    if (detail::verified_after_step(x, v.value, v.slope, to, detail::residual_bound(c.data(), n, x))) {
        ++out.vouched;
        EXPECT_TRUE(detail::verified_at(detail::evaluate(c.data(), n, to).value,
                                        detail::residual_bound(c.data(), n, to)))
            << label << ": from " << x << " to " << to;
    } else {
        ++out.refused;
    }
    return out;
}

TEST(AccurateCheck, StepVouchedForOnlyWhereTheCheckPasses) {
    struct Case {
        const char* label;
        std::vector<double> real;
        std::vector<std::pair<double, double>> pairs;
        bool common;  // well-conditioned simple roots: a step of a few units is vouched for
    };
    const std::vector<Case> cases = {
        {"four real", {-3.25, 0.125, 1.7, 40.0}, {}, true},
        {"x^4 - 3 (|x p'| = 2 B at the root)", {}, {}, true},
        {"two real and a pair", {-0.01, 7.5}, {{2.0, 3.0}}, true},
        {"cubic", {-1e3, 0.5, 2e2}, {}, true},
        {"cluster 1e-4", {1.0, 1.0001, 1.0002, 5.0}, {}, false},
        {"near-double 1e-8", {0.75, 0.75 + 1e-8, -0.6}, {}, false},
        {"double root", {2.0, 2.0, -1.0}, {}, false},
    };
    for (const Case& k : cases) {
        std::vector<double> c = k.real.empty() && k.pairs.empty() ? std::vector<double>{-3, 0, 0, 0, 1}
                                                                   : lowest_first(k.real, k.pairs);
        std::vector<double> roots = k.real;
        if (roots.empty()) roots = {-std::pow(3.0, 0.25), std::pow(3.0, 0.25)};
        StepVerdicts few{};
        StepVerdicts far{};
        for (double r : roots) {
            // A few units of rounding away, then up to the polish's limit of
            // one step (2^-26 of |x|).
            for (int k_ulps = -64; k_ulps <= 64; ++k_ulps) {
                const StepVerdicts s = step_from(c, r + k_ulps * 0x1p-52 * std::fabs(r), k.label);
                few.vouched += s.vouched;
                few.refused += s.refused;
            }
            for (double t : {0x1p-40, 0x1p-34, 0x1p-30, 0x1p-28, 0x1p-27, 0x1.8p-27})
                for (double sign : {-1.0, 1.0}) {
                    const StepVerdicts s = step_from(c, r * (1 + sign * t), k.label);
                    far.vouched += s.vouched;
                    far.refused += s.refused;
                }
        }
        if (k.common) {
            EXPECT_GT(few.vouched, 0) << k.label;
            EXPECT_EQ(few.refused, 0) << k.label;
        }
        // A step near 2^-27 of |x| is beyond what the bound can vouch for.
        EXPECT_GT(far.refused, 0) << k.label;
    }
}

TEST(AccurateCheck, StepBoundRefusesWhatItCannotBound) {
    // x^4 - 1 from just above 1: Taylor's remainder alone, 6 t^2 B, is above
    // half the promise at t = 2^-26, and negligible at t = 2^-40.
    const double c[5] = {-1, 0, 0, 0, 1};
    for (double t : {0x1p-40, 0x1p-26}) {
        const double x = 1 + t;
        const detail::ValueSlope v = detail::evaluate(c, 4, x);
        const double to = x - v.value / v.slope;
        EXPECT_EQ(detail::verified_after_step(x, v.value, v.slope, to, detail::residual_bound(c, 4, x)),
                  t < 0x1p-30)
            << t;
    }
    // Out of the check's double range: left to the check.
    const double huge[3] = {-0x1p1000, 0, 1};
    const detail::ValueSlope v = detail::evaluate(huge, 2, 0x1p500);
    EXPECT_FALSE(detail::verified_after_step(0x1p500, v.value, v.slope, 0x1p500,
                                             detail::residual_bound(huge, 2, 0x1p500)));
    EXPECT_FALSE(detail::verified_at(0.0, detail::residual_bound(huge, 2, 0x1p500)));
}

TEST(AccurateCheck, MergedRootVouchedForOnlyWhereTheCheckPasses) {
    // Double, triple and fourfold roots, the centre a few units off and
    // moved by the coincidence test; where it vouches for the centre, the
    // check passes there. Where the centre is left far from the root (the
    // tolerance of a higher derivative met, the value's not), it does not.
    struct Case {
        std::vector<double> real;
        int k;
    };
    const std::vector<Case> cases = {
        {{0.3, 0.3, -2.0}, 2}, {{1000, 1000, 1000, 7}, 3}, {{1e-3, 1e-3, 1e-3, 1e-3}, 4},
        {{-5.5, -5.5, 2.5, 2.5}, 2}, {{3.0, 3.0, 3.0}, 3}, {{0.7, 0.7}, 2},
    };
    int vouched = 0;
    for (const Case& k : cases) {
        const std::vector<double> c = lowest_first(k.real, {});
        const int n = static_cast<int>(c.size()) - 1;
        for (int ulps = -40; ulps <= 40; ulps += 4) {
            double m = k.real[0] * (1 + ulps * 0x1p-52);
            bool verified = false;
            if (!detail::is_multiple_root(c.data(), n, m, k.k, 1e-3 * std::fabs(k.real[0]), verified)) continue;
            if (!verified) continue;
            ++vouched;
            zul::accurate::Roots one;
            one.insert(zul::accurate::Root{m, k.k});
            EXPECT_TRUE(detail::within_promise(c.data(), n, one)) << k.real[0] << " x" << k.k << " at " << m;
        }
    }
    EXPECT_GT(vouched, 50);
    // (x - 1)^2 + 1.5 2^-49: a double root by the coincidence test (p(1)
    // is 0.75 of the promise times its bound, 4), above half the promise:
    // not vouched for, the check is left to decide. With 2^-50 it is.
    for (double e : {0x1.8p-49, 0x1p-50}) {
        const double c[3] = {1 + e, -2, 1};
        double m = 1;
        bool verified = false;
        EXPECT_TRUE(detail::is_multiple_root(c, 2, m, 2, 1e-3, verified)) << e;
        EXPECT_EQ(verified, e < 0x1p-49) << e;
    }
}


TEST(AccurateCheck, PairTestInDoubleAgreesWithWide) {
    // Quartics with two real roots and a complex pair, the candidates given
    // right, with the pair's height scaled (a wrong pair), and with a real
    // pair taken for a complex one (the sign of p at the centre wrong).
    std::mt19937_64 rng(24);
    std::uniform_real_distribution<double> exponent(-3, 3);
    std::uniform_real_distribution<double> unit(-1, 1);
    auto magnitude = [&] { return (unit(rng) < 0 ? -1 : 1) * std::pow(10.0, exponent(rng)); };
    int agree = 0;
    int disagree = 0;
    int unclear = 0;
    for (int i = 0; i < 4000; ++i) {
        const double a = magnitude();
        const double b = magnitude();
        const double re = magnitude();
        const double im = std::fabs(magnitude());
        const std::vector<double> c = lowest_first({a, b}, {{re, im}});
        for (double scale : {1.0, 1.3, 1.5, 0.6, 3.0}) {
            detail::Candidates cand;
            cand.real(a);
            cand.real(b);
            cand.pair(re, im * scale);
            const int fast = detail::pair_agrees_in_double(c.data(), 4, cand, re);
            const bool wide = detail::pair_agrees_in_wide(c.data(), 4, cand, re);
            if (fast < 0) {
                ++unclear;
                continue;
            }
            EXPECT_EQ(fast != 0, wide) << a << " " << b << " " << re << " " << im << " x" << scale;
            (fast != 0 ? agree : disagree) += 1;
        }
        // Two real roots near re given as the pair re +- im.
        const std::vector<double> real_pair = lowest_first({a, b, re - im, re + im}, {});
        detail::Candidates wrong;
        wrong.real(a);
        wrong.real(b);
        wrong.pair(re, im);
        const int fast = detail::pair_agrees_in_double(real_pair.data(), 4, wrong, re);
        if (fast >= 0) {
            EXPECT_EQ(fast != 0, detail::pair_agrees_in_wide(real_pair.data(), 4, wrong, re));
            (fast != 0 ? agree : disagree) += 1;
        }
    }
    EXPECT_GT(agree, 7000);
    EXPECT_GT(disagree, 10000);
    EXPECT_LT(unclear, 2000) << agree << " " << disagree;
}

}  // namespace
