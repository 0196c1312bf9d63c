// The closed forms' enclosures: the unrolled two-lane pass against the
// general evaluation, the search after a first interval that misses, and the
// double roots turned away.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <vector>

#include "zulmthv142_x64.hpp"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

zul::Roots roots_of(std::initializer_list<double> values) {
    zul::Roots r;
    for (double x : values) (void)r.push_back(x);
    return r;
}

// A double's bits, every NaN as one (a NaN root's unproven interval has NaN
// ends whose sign the compiler's choice of operand order may set).
std::uint64_t bits(double x) { return std::isnan(x) ? 1u : std::bit_cast<std::uint64_t>(x); }

// The half-width of the first interval about x.
double first_half(double x) { return std::max(0x1p-44 * std::fabs(x), std::fabs(x) * 0x1p-51 + 0x1p-1000); }

// What is expected of each root: 'F' proven by its first interval, 'S'
// proven by the search, '-' not proven.
struct Case {
    const char* what;
    std::vector<double> p;  // highest power first
    zul::Roots roots;
    const char* expected;
};

// The fast path's results are the general path's, bit for bit: the same
// polynomial stored with leading zeros to six coefficients takes the general
// evaluation (effective degree and coefficients the same).
void expect_same_as_general(const Case& c, const zul::RootEnclosures& fast) {
    std::vector<double> padded(6 - c.p.size(), 0.0);
    padded.insert(padded.end(), c.p.begin(), c.p.end());
    const zul::RootEnclosures general = zul::enclose_real_roots(zul::highest_first(padded), c.roots);
    ASSERT_EQ(fast.size, general.size) << c.what;
    EXPECT_EQ(fast.disjoint, general.disjoint) << c.what;
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(fast.proven[i], general.proven[i]) << c.what << " root " << i;
        EXPECT_EQ(bits(fast.interval[i].lower), bits(general.interval[i].lower)) << c.what << " root " << i;
        EXPECT_EQ(bits(fast.interval[i].upper), bits(general.interval[i].upper)) << c.what << " root " << i;
    }
}

TEST(RealRootEnclosures, ClosedFormPathAgreesWithGeneralEvaluation) {
    const std::vector<Case> cases = {
        {"linear", {2.0, -3.0}, roots_of({1.5}), "F"},
        {"quadratic, two roots", {1.0, -3.0, 2.0}, roots_of({1.0, 2.0}), "FF"},
        {"cubic, three roots", {1.0, -6.0, 11.0, -6.0}, roots_of({1.0, 2.0, 3.0}), "FFF"},
        {"cubic, one root", {1.0, 0.0, 1.0, 1.0}, roots_of({-0.68232780382801939}), "F"},
        {"quartic, four roots", {1.0, -10.0, 35.0, -50.0, 24.0}, roots_of({4.0, 3.0, 2.0, 1.0}), "FFFF"},
        {"quartic, two of them", {1.0, 0.0, -3.0, 0.0, 2.0}, roots_of({1.4142135623730951, -1.0}), "FF"},
        // A root 1e-10 off: the first interval misses it (both ends of one
        // sign), the search from the Newton distance proves it.
        {"first interval misses", {1.0, -6.0, 11.0, -6.0}, roots_of({1.0 + 1e-10, 2.0, 3.0}), "SFF"},
        // The double root given once: turned away by its Taylor terms (the
        // slope drowned in the rounding), the simple root proven.
        {"double root given once", {1.0, -4.0, 5.0, -2.0}, roots_of({1.0, 2.0}), "-F"},
        {"quadratic's double root", {2.0, -8.5, 9.03125}, roots_of({2.125}), "-"},
        // The closed form's double root given twice: no search at all.
        {"double root given twice", {1.0, -4.0, 5.0, -2.0}, roots_of({2.0, 1.0, 1.0}), "F--"},
        // (x - 2.5)^2 (x + 3)^2 with its double roots split to the square
        // root of the precision, as the quartic can give them: neither a
        // pair's member is proven (no sign change between them to find).
        {"split double roots", {1.0, 1.0, -14.75, -7.5, 56.25},
         roots_of({2.5000000298023224, 2.4999999701976776, -3.0000000298023224, -2.9999999701976776}), "----"},
        // A triple root: p'' vanishes too, so the search runs and proves it.
        {"triple root", {1.0, -3.0, 3.0, -1.0}, roots_of({1.0}), "S"},
        {"no real root near", {1.0, 0.0, 1.0}, roots_of({0.0, 5.0}), "--"},
        {"non-finite root", {1.0, -3.0, 2.0}, roots_of({kNaN, 2.0}), "-F"},
    };
    for (const Case& c : cases) {
        const zul::RootEnclosures e = zul::enclose_real_roots(zul::highest_first(c.p), c.roots);
        ASSERT_EQ(e.size, c.roots.size()) << c.what;
        for (std::size_t i = 0; i < c.roots.size(); ++i) {
            const char want = c.expected[i];
            EXPECT_EQ(e.proven[i], want != '-') << c.what << " root " << i;
            if (!e.proven[i]) continue;
            const double x = c.roots[i];
            const bool first = e.interval[i].lower == x - first_half(x) && e.interval[i].upper == x + first_half(x);
            EXPECT_EQ(first, want == 'F') << c.what << " root " << i;
            EXPECT_LE(e.interval[i].lower, x) << c.what;
            EXPECT_GE(e.interval[i].upper, x) << c.what;
        }
        for (std::size_t i = c.roots.size(); i < 4; ++i) {
            EXPECT_FALSE(e.proven[i]) << c.what;
            EXPECT_EQ(e.interval[i].lower, 0.0) << c.what;
            EXPECT_EQ(e.interval[i].upper, 0.0) << c.what;
        }
        expect_same_as_general(c, e);
        // Constant first, the same results.
        const std::vector<double> reversed(c.p.rbegin(), c.p.rend());
        const zul::RootEnclosures low = zul::enclose_real_roots(zul::lowest_first(reversed), c.roots);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(low.proven[i], e.proven[i]) << c.what;
            EXPECT_EQ(bits(low.interval[i].lower), bits(e.interval[i].lower)) << c.what;
        }
    }
    // The root off by 1e-10 is inside its searched interval's reach: the
    // exact root 1 is enclosed.
    const std::vector<double> cubic{1.0, -6.0, 11.0, -6.0};
    const zul::RootEnclosures off = zul::enclose_real_roots(zul::highest_first(cubic), roots_of({1.0 + 1e-10}));
    ASSERT_TRUE(off.proven[0]);
    EXPECT_LE(off.interval[0].lower, 1.0);
    EXPECT_GE(off.interval[0].upper, 1.0);
    EXPECT_LT(off.interval[0].upper - off.interval[0].lower, 1e-8);
}

TEST(RealRootEnclosures, DisjointnessAndRefusedInputs) {
    // The same root given at two nearby points: both first intervals prove a
    // sign change, but they overlap, so they are not two roots.
    const std::vector<double> p{1.0, -3.0, 2.0};
    const zul::RootEnclosures same = zul::enclose_real_roots(zul::highest_first(p), roots_of({1.0, 1.0 + 0x1p-50}));
    EXPECT_TRUE(same.all_proven());
    EXPECT_FALSE(same.disjoint);
    const zul::RootEnclosures both = zul::enclose_real_roots(zul::highest_first(p), roots_of({1.0, 2.0}));
    EXPECT_TRUE(both.disjoint);
    // A non-finite coefficient: nothing proven, the intervals cleared.
    for (double bad : {kNaN, kInf, -kInf}) {
        for (std::size_t at = 0; at < 3; ++at) {
            std::vector<double> q = p;
            q[at] = bad;
            const zul::RootEnclosures e = zul::enclose_real_roots(zul::highest_first(q), roots_of({1.0, 2.0}));
            EXPECT_FALSE(e.proven[0] || e.proven[1]) << at;
            EXPECT_EQ(e.interval[0].lower, 0.0) << at;
            EXPECT_TRUE(e.disjoint) << at;
        }
    }
    // A constant, and more roots than the degree (the general path).
    const std::vector<double> constant{0.0, 0.0, 3.0};
    EXPECT_FALSE(zul::enclose_real_roots(zul::highest_first(constant), roots_of({1.0})).proven[0]);
    const zul::RootEnclosures extra = zul::enclose_real_roots(zul::highest_first(p), roots_of({1.0, 2.0, 5.0}));
    EXPECT_TRUE(extra.proven[0] && extra.proven[1]);
    EXPECT_FALSE(extra.proven[2]);
    // Leading zeros: the degree the coefficients have, not the stored one.
    const std::vector<double> padded{0.0, 1.0, -3.0, 2.0};
    EXPECT_TRUE(zul::enclose_real_roots(zul::highest_first(padded), roots_of({1.0, 2.0})).all_proven());
}

// A product that underflows and is then grown by a large x: p = 3 2^-1074 x^3
// + a0 at t = 2^40 (1 + 2^-41), where t 3 2^-1074 rounds up by 2^-1075 and
// the next two steps multiply that by t^2 = 2^80, to 2^-995, past a flat
// 2^-1000 term. a0 is chosen so that the value computed at t is +2^-996
// while p(t) is negative (exact rational arithmetic): p is increasing and
// its root lies above t, outside the first interval [lo, t] of x. With a
// flat term both the general pass and the closed forms' claimed that
// interval.
TEST(RealRootEnclosures, UnderflowGrownByLargeX) {
    const std::vector<double> p{0x0.0000000000003p-1022, 0.0, 0.0, -0x1.8000000002600p-953};
    const std::vector<double> constant_first(p.rbegin(), p.rend());
    const double x = 0x1.0000000000700p+40;
    const double lo = 0x1.00000000006p+40;
    const double t = 0x1.00000000008p+40;
    ASSERT_EQ(x - first_half(x), lo);
    ASSERT_EQ(x + first_half(x), t);
    int below = 0;
    int above = 0;
    zul::detail::proven_signs(constant_first, lo, t, below, above);
    EXPECT_NE(below, 1);
    EXPECT_NE(above, 1);
    const auto general = zul::enclose_real_root(zul::highest_first(p), x);
    EXPECT_TRUE(!general || general->upper > t);
    const zul::RootEnclosures closed = zul::enclose_real_roots(zul::highest_first(p), roots_of({x}));
    EXPECT_TRUE(!closed.proven[0] || closed.interval[0].upper > t);
    // The term is far below the rounding bound where the coefficients are
    // normal: x^2 - 2^100 still has its roots +-2^50 proven by their first
    // intervals, on both paths.
    const std::vector<double> q{1.0, 0.0, -0x1p+100};
    const zul::RootEnclosures large = zul::enclose_real_roots(zul::highest_first(q), roots_of({-0x1p+50, 0x1p+50}));
    EXPECT_TRUE(large.all_proven());
    EXPECT_EQ(large.interval[1].lower, 0x1p+50 - first_half(0x1p+50));
    const auto general_large = zul::enclose_real_root(zul::highest_first(q), 0x1p+50);
    ASSERT_TRUE(general_large);
    EXPECT_EQ(general_large->lower, 0x1p+50 - first_half(0x1p+50));
    // From |x| = 2^52 on no product can underflow, and the term is the flat
    // one again: 2^-1060 x^2 - 2^-940, roots +-2^60, proven too.
    const std::vector<double> tiny{0x1p-1060, 0.0, -0x1p-940};
    EXPECT_TRUE(zul::enclose_real_roots(zul::highest_first(tiny), roots_of({-0x1p+60, 0x1p+60})).all_proven());
    EXPECT_TRUE(zul::enclose_real_root(zul::highest_first(tiny), 0x1p+60));
}

TEST(RealRootEnclosures, ClosedFormsResultsProvenOrRefused) {
    // Through the closed forms: simple roots proven, double roots refused
    // (the quadratic's given once, the cubic's given twice).
    const auto quadratic = zul::solve_quadratic(1.0, -2.0, 1.0);
    ASSERT_TRUE(quadratic);
    ASSERT_EQ(quadratic->size(), 1u);
    const std::vector<double> q{1.0, -2.0, 1.0};
    EXPECT_FALSE(zul::enclose_real_roots(zul::highest_first(q), *quadratic).proven[0]);
    EXPECT_EQ(zul::enclose_real_root(zul::highest_first(q), (*quadratic)[0]).status(), ZUL_E_UNRELIABLE);
    const auto quartic = zul::solve_quartic(1.0, -10.0, 35.0, -50.0, 24.0);
    ASSERT_TRUE(quartic);
    const std::vector<double> c4{1.0, -10.0, 35.0, -50.0, 24.0};
    const zul::RootEnclosures e4 = zul::enclose_real_roots(zul::highest_first(c4), *quartic);
    EXPECT_TRUE(e4.all_proven());
    EXPECT_TRUE(e4.disjoint);
}

TEST(RealRootEnclosures, AccurateModeRootsByMultiplicity) {
    // One enclosure per distinct root: simple ones proven, an even
    // multiplicity refused without a search, a triple root searched and
    // proven.
    struct AccurateCase {
        const char* what;
        std::vector<double> p;
        std::vector<int> multiplicity;
        const char* expected;  // '+' proven, '-' not
    };
    const std::vector<AccurateCase> cases = {
        {"(x-1)(x-2)(x-3)(x-4)", {1.0, -10.0, 35.0, -50.0, 24.0}, {1, 1, 1, 1}, "++++"},
        {"(x-1)^2 (x-2)", {1.0, -4.0, 5.0, -2.0}, {2, 1}, "-+"},
        {"(x-2.125)^2", {2.0, -8.5, 9.03125}, {2}, "-"},
        {"(x-1)^3", {1.0, -3.0, 3.0, -1.0}, {3}, "+"},
        {"(x-1)^3 (x+2)", {1.0, -1.0, -3.0, 5.0, -2.0}, {1, 3}, "++"},
        {"(x-2.5)^2 (x+3)^2", {1.0, 1.0, -14.75, -7.5, 56.25}, {2, 2}, "--"},
    };
    for (const AccurateCase& c : cases) {
        const auto roots = zul::accurate::solve(zul::highest_first(c.p));
        ASSERT_TRUE(roots) << c.what;
        ASSERT_EQ(roots->size(), c.multiplicity.size()) << c.what;
        const zul::RootEnclosures e = zul::enclose_real_roots(zul::highest_first(c.p), *roots);
        ASSERT_EQ(e.size, roots->size()) << c.what;
        for (std::size_t i = 0; i < roots->size(); ++i) {
            EXPECT_EQ((*roots)[i].multiplicity, c.multiplicity[i]) << c.what << " root " << i;
            EXPECT_EQ(e.proven[i], c.expected[i] == '+') << c.what << " root " << i;
            if (!e.proven[i]) continue;
            EXPECT_LE(e.interval[i].lower, (*roots)[i].value) << c.what;
            EXPECT_GE(e.interval[i].upper, (*roots)[i].value) << c.what;
        }
        EXPECT_TRUE(e.disjoint) << c.what;
    }
}

}  // namespace
