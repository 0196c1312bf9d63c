// The solve-and-enclose entries: the plain solvers' roots, bit for bit, with
// enclosures proven by discs, by one interval's sign change, or by the
// general steps after those, and the solvers' double roots refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "zulmthv142_x64.hpp"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double first_half(double x) { return std::max(0x1p-44 * std::fabs(x), std::fabs(x) * 0x1p-51 + 0x1p-1000); }

// What is expected of each root: 'F' proven, by an interval no wider than
// 2^-40 |x| (the first interval's, or the disc's where that is wider), 'W'
// proven by one wider than that, '-' not proven.
struct Case {
    const char* what;
    std::vector<double> p;       // highest power first
    std::vector<double> exact;   // the exact real roots of p, each once
    const char* expected;        // per root in the solver's order
};

void expect_roots_and_enclosures(const Case& c, const zul::Roots& roots, const zul::RootEnclosures& e) {
    ASSERT_EQ(e.size, roots.size()) << c.what;
    ASSERT_EQ(std::char_traits<char>::length(c.expected), roots.size()) << c.what;
    for (std::size_t i = 0; i < roots.size(); ++i) {
        const char want = c.expected[i];
        ASSERT_EQ(e.proven[i], want != '-') << c.what << " root " << i;
        if (!e.proven[i]) continue;
        const zul::RealEnclosure& iv = e.interval[i];
        const double x = roots[i];
        EXPECT_LE(iv.lower, x) << c.what;
        EXPECT_GE(iv.upper, x) << c.what;
        EXPECT_LE(iv.lower, x - first_half(x)) << c.what << " root " << i;
        EXPECT_GE(iv.upper, x + first_half(x)) << c.what << " root " << i;
        const bool narrow = iv.upper - iv.lower <= 0x1p-39 * std::max(std::fabs(x), 1.0);
        EXPECT_EQ(narrow, want == 'F') << c.what << " root " << i;
        // Exactly one exact root inside.
        const auto inside = std::count_if(c.exact.begin(), c.exact.end(),
                                          [&](double r) { return iv.lower <= r && r <= iv.upper; });
        EXPECT_EQ(inside, 1) << c.what << " root " << i;
    }
    EXPECT_TRUE(e.disjoint) << c.what;
}

TEST(EnclosedRoots, ClosedFormsByDegree) {
    const double near = 1.0 + 0x1p-20;
    const std::vector<Case> quadratics = {
        {"(x-1)(x-2)", {1.0, -3.0, 2.0}, {1.0, 2.0}, "FF"},
        {"-2 (x+0.5)(x-3)", {-2.0, 5.0, 3.0}, {-0.5, 3.0}, "FF"},
        // Roots 2^-20 apart: the discs need more than the first intervals.
        {"(x-1)(x-1-2^-20)", {1.0, -(1.0 + near), near}, {1.0, near}, "WW"},
        {"(x-2.125)^2", {2.0, -8.5, 9.03125}, {2.125}, "-"},
        {"x^2+1", {1.0, 0.0, 1.0}, {}, ""},
        {"linear 2x-3", {0.0, 2.0, -3.0}, {1.5}, "F"},
    };
    for (const Case& c : quadratics) {
        zul::RootEnclosures e;
        const auto roots = zul::solve_quadratic_enclosed(c.p[0], c.p[1], c.p[2], e);
        const auto plain = zul::solve_quadratic(c.p[0], c.p[1], c.p[2]);
        ASSERT_TRUE(roots && plain) << c.what;
        EXPECT_EQ(*roots, *plain) << c.what;
        expect_roots_and_enclosures(c, *roots, e);
    }
    const std::vector<Case> cubics = {
        {"(x-1)(x-2)(x-3)", {1.0, -6.0, 11.0, -6.0}, {1.0, 2.0, 3.0}, "FFF"},
        {"(x-1)(x-1-2^-20)(x-3)", {1.0, -(4.0 + near), 3.0 + 4.0 * near, -3.0 * near}, {1.0, near, 3.0}, nullptr},
        {"x^3+x+1", {1.0, 0.0, 1.0, 1.0}, {-0.6823278038280193}, "F"},
        {"2(x-1)^2(x-2)", {2.0, -8.0, 10.0, -4.0}, {1.0, 2.0}, nullptr},
    };
    for (Case c : cubics) {
        zul::RootEnclosures e;
        const auto roots = zul::solve_cubic_enclosed(c.p[0], c.p[1], c.p[2], c.p[3], e);
        const auto plain = zul::solve_cubic(c.p[0], c.p[1], c.p[2], c.p[3]);
        ASSERT_TRUE(roots && plain) << c.what;
        EXPECT_EQ(*roots, *plain) << c.what;
        std::string expected;
        if (c.expected == nullptr) {
            // By the solver's order: the close pair widened, 3 on its first
            // interval; the double root (the same value twice) refused.
            for (double x : *roots) {
                if (std::fabs(x - 3.0) < 0.5 || (c.exact.size() == 2 && std::fabs(x - 2.0) < 0.5))
                    expected += 'F';
                else
                    expected += c.exact.size() == 2 ? '-' : 'W';
            }
            c.expected = expected.c_str();
        }
        // x^3+x+1's root is not exact: its interval is checked against the
        // general path instead.
        if (c.exact.size() == 1) {
            const std::vector<double> p = c.p;
            const zul::RootEnclosures general = zul::enclose_real_roots(zul::highest_first(p), *roots);
            ASSERT_TRUE(e.proven[0] && general.proven[0]);
            EXPECT_EQ(std::bit_cast<std::uint64_t>(e.interval[0].lower),
                      std::bit_cast<std::uint64_t>(general.interval[0].lower));
            EXPECT_EQ(std::bit_cast<std::uint64_t>(e.interval[0].upper),
                      std::bit_cast<std::uint64_t>(general.interval[0].upper));
            continue;
        }
        expect_roots_and_enclosures(c, *roots, e);
    }
    const std::vector<Case> quartics = {
        {"(x-1)(x-2)(x-3)(x-4)", {1.0, -10.0, 35.0, -50.0, 24.0}, {1.0, 2.0, 3.0, 4.0}, "FFFF"},
        // Two real roots and a complex pair: neither the discs (they need
        // every root) nor one interval; the general first intervals.
        {"(x^2+1)(x-1)(x-2)", {1.0, -3.0, 3.0, -3.0, 2.0}, {1.0, 2.0}, "FF"},
        // Double roots split to the square root of the precision: no claim.
        {"(x-2.5)^2 (x+3)^2", {1.0, 1.0, -14.75, -7.5, 56.25}, {2.5, -3.0}, nullptr},
    };
    for (Case c : quartics) {
        zul::RootEnclosures e;
        const auto roots = zul::solve_quartic_enclosed(c.p[0], c.p[1], c.p[2], c.p[3], c.p[4], e);
        const auto plain = zul::solve_quartic(c.p[0], c.p[1], c.p[2], c.p[3], c.p[4]);
        ASSERT_TRUE(roots && plain) << c.what;
        EXPECT_EQ(*roots, *plain) << c.what;
        const std::string none(roots->size(), '-');
        if (c.expected == nullptr) c.expected = none.c_str();
        if (std::string(c.what) != "(x-2.5)^2 (x+3)^2") {
            ASSERT_EQ(roots->size(), c.exact.size()) << c.what;
        }
        expect_roots_and_enclosures(c, *roots, e);
    }
}

TEST(EnclosedRoots, AccurateModeAndFailedCalls) {
    struct AccurateCase {
        const char* what;
        std::vector<double> p;
        std::vector<double> exact;
        const char* expected;
    };
    // Simple roots by their discs or interval, an even multiplicity not
    // tried, a triple root through the search.
    const std::vector<AccurateCase> cases = {
        {"(x-1)(x-2)(x-3)(x-4)", {1.0, -10.0, 35.0, -50.0, 24.0}, {1.0, 2.0, 3.0, 4.0}, "FFFF"},
        {"(x-1)^2 (x-2)", {1.0, -4.0, 5.0, -2.0}, {1.0, 2.0}, "-F"},
        {"(x-2.125)^2", {2.0, -8.5, 9.03125}, {2.125}, "-"},
        {"(x-1)^3", {1.0, -3.0, 3.0, -1.0}, {1.0}, "W"},
        {"(x-2.5)^2 (x+3)^2", {1.0, 1.0, -14.75, -7.5, 56.25}, {-3.0, 2.5}, "--"},
    };
    for (const AccurateCase& c : cases) {
        zul::RootEnclosures e;
        const std::vector<double>& q = c.p;
        const auto roots = q.size() == 3   ? zul::accurate::solve_quadratic_enclosed(q[0], q[1], q[2], e)
                           : q.size() == 4 ? zul::accurate::solve_cubic_enclosed(q[0], q[1], q[2], q[3], e)
                                           : zul::accurate::solve_quartic_enclosed(q[0], q[1], q[2], q[3], q[4], e);
        ASSERT_TRUE(roots) << c.what;
        ASSERT_EQ(e.size, roots->size()) << c.what;
        for (std::size_t i = 0; i < roots->size(); ++i) {
            ASSERT_EQ(e.proven[i], c.expected[i] != '-') << c.what << " root " << i;
            if (!e.proven[i]) continue;
            const zul::RealEnclosure& iv = e.interval[i];
            const double x = (*roots)[i].value;
            EXPECT_TRUE(iv.lower <= x && x <= iv.upper) << c.what;
            EXPECT_TRUE(iv.lower <= c.exact[i] && c.exact[i] <= iv.upper) << c.what;
            const bool narrow = iv.upper - iv.lower <= 0x1p-39 * std::max(std::fabs(x), 1.0);
            EXPECT_EQ(narrow, c.expected[i] == 'F') << c.what << " root " << i;
        }
    }
    // A failed call proves nothing and says so.
    zul::RootEnclosures e;
    e.proven = {true, true, true, true};
    EXPECT_EQ(zul::solve_cubic_enclosed(0.0, 1.0, 2.0, 3.0, e).status(), ZUL_E_INVALID_ARGUMENT);
    EXPECT_EQ(e.size, 0u);
    EXPECT_FALSE(e.proven[0]);
    EXPECT_EQ(zul::solve_quadratic_enclosed(1.0, kNaN, 2.0, e).status(), ZUL_E_NONFINITE);
    EXPECT_EQ(e.size, 0u);
    EXPECT_EQ(zul::accurate::solve_quartic_enclosed(1.0, 0.0, kNaN, 0.0, 1.0, e).status(), ZUL_E_NONFINITE);
    EXPECT_EQ(e.size, 0u);
}

// Where the fast passes prove nothing, the general steps take over: a root
// 1e-10 off (as a solver's could be) has no sign change over its first
// interval, so one root alone goes to the search; with all three roots
// given, the discs widen to hold it.
TEST(EnclosedRoots, FastPassesGiveWayToTheGeneralSteps) {
    const double c[4] = {-6.0, 11.0, -6.0, 1.0};  // (x-1)(x-2)(x-3), constant first
    const double off[3] = {1.0 + 1e-10, 2.0, 3.0};
    zul::RealEnclosure one{};
    EXPECT_FALSE(zul::detail::one_interval<3>(c, off[0], one));
    zul::RootEnclosures alone;
    zul::detail::enclose_solved_of(c, 3, off, 1, 0u, true, alone);
    ASSERT_TRUE(alone.proven[0]);
    EXPECT_TRUE(alone.interval[0].lower <= 1.0 && 1.0 <= alone.interval[0].upper);
    EXPECT_NE(alone.interval[0].lower, off[0] - first_half(off[0]));
    zul::RootEnclosures all;
    zul::detail::enclose_solved_of(c, 3, off, 3, 0u, true, all);
    ASSERT_TRUE(all.all_proven());
    EXPECT_TRUE(all.interval[0].lower <= 1.0 && 1.0 <= all.interval[0].upper);
    EXPECT_LT(all.interval[0].upper - all.interval[0].lower, 1e-8);
    EXPECT_GT(all.interval[0].upper - all.interval[0].lower, 1e-10);
    EXPECT_TRUE(all.interval[1].lower <= 2.0 && 2.0 <= all.interval[1].upper);
    EXPECT_LT(all.interval[1].upper - all.interval[1].lower, 1e-12);
    // A root below 2^-500 is outside the fast passes' range (their bound
    // does not cover an underflowed x^2): x (x-1)(x-2) with its root 0
    // goes to the general steps, which prove it on its first interval.
    const double z[4] = {0.0, 2.0, -3.0, 1.0};
    const double zero_first[3] = {0.0, 1.0, 2.0};
    std::array<zul::RealEnclosure, 4> scratch{};
    EXPECT_EQ(zul::detail::disc_intervals<3>(z, zero_first, scratch), 0u);
    EXPECT_FALSE(zul::detail::one_interval<3>(z, 0x1p-501, scratch[0]));
    zul::RootEnclosures small;
    zul::detail::enclose_solved_of(z, 3, zero_first, 3, 0u, true, small);
    ASSERT_TRUE(small.all_proven());
    EXPECT_EQ(small.interval[0].lower, -0x1p-1000);
    EXPECT_EQ(small.interval[0].upper, 0x1p-1000);
    // The same value given twice is not tried, and a near pair is not
    // searched: (x-1)^2 (x-3) with its double root given as two values
    // 2^-40 apart, neither proven.
    const double d[4] = {-3.0, 7.0, -5.0, 1.0};
    const double pair[3] = {1.0, 1.0 + 0x1p-40, 3.0};
    zul::RootEnclosures split;
    zul::detail::enclose_solved_of(d, 3, pair, 3, 0u, true, split);
    EXPECT_FALSE(split.proven[0] || split.proven[1]);
    EXPECT_TRUE(split.proven[2]);
    const double same[3] = {1.0, 1.0, 3.0};
    zul::RootEnclosures twice;
    zul::detail::enclose_solved_of(d, 3, same, 3, zul::detail::same_twice_bits(same, 3), true, twice);
    EXPECT_FALSE(twice.proven[0] || twice.proven[1]);
    EXPECT_TRUE(twice.proven[2]);
    EXPECT_EQ(twice.interval[2].lower, 3.0 - first_half(3.0));
    EXPECT_EQ(twice.interval[2].upper, 3.0 + first_half(3.0));
}

// Never a claim that is false: cubics and quartics from roots on a grid of
// 1/64 (coefficients exact), with neighbours, repeated roots and complex
// pairs among them; every proven interval holds exactly one exact root,
// counted with multiplicity.
TEST(EnclosedRoots, ProvenIntervalsHoldOneRootOnGrids) {
    std::mt19937_64 engine(0x1e9c105e);
    std::uniform_int_distribution<int> grid(-256, 256);
    std::uniform_int_distribution<int> shape(0, 3);
    std::size_t proven = 0;
    std::size_t refused = 0;
    for (int trial = 0; trial < 4000; ++trial) {
        const bool quartic = trial % 2 == 1;
        std::vector<double> r;
        for (int i = 0; i < (quartic ? 4 : 3); ++i) r.push_back(grid(engine) / 64.0);
        switch (shape(engine)) {
            case 0: r[1] = r[0]; break;                  // a double root
            case 1: r[1] = r[0] + 1.0 / 64.0; break;     // close neighbours
            default: break;
        }
        // p = prod (x - r_i), highest power first, exact.
        std::vector<double> p{1.0};
        for (double root : r) {
            std::vector<double> q(p.size() + 1, 0.0);
            for (std::size_t i = 0; i < p.size(); ++i) {
                q[i] += p[i];
                q[i + 1] -= p[i] * root;
            }
            p = q;
        }
        zul::RootEnclosures e;
        const auto roots = quartic ? zul::solve_quartic_enclosed(p[0], p[1], p[2], p[3], p[4], e)
                                   : zul::solve_cubic_enclosed(p[0], p[1], p[2], p[3], e);
        ASSERT_TRUE(roots);
        for (std::size_t i = 0; i < roots->size(); ++i) {
            if (!e.proven[i]) {
                ++refused;
                continue;
            }
            ++proven;
            const auto inside = std::count_if(r.begin(), r.end(), [&](double x) {
                return e.interval[i].lower <= x && x <= e.interval[i].upper;
            });
            EXPECT_EQ(inside, 1) << "trial " << trial << " root " << (*roots)[i];
        }
    }
    EXPECT_GT(proven, 11000u);
    EXPECT_GT(refused, 0u);
}

}  // namespace
