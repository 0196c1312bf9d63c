// Certified roots: the discs hold the roots they claim (checked against
// polynomials whose stored coefficients have known roots), what they prove
// family by family, both sides of the real-by-proof decision, clusters of 2
// to 5, inputs that prove nothing; Newton's refinement that knows
// multiplicity; sign-change enclosures of the closed forms' roots.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "zulmthv142_x64.hpp"

namespace {

using Complex = std::complex<double>;

constexpr double kEps = std::numeric_limits<double>::epsilon();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kPi = 3.14159265358979323846;

// The coefficients of prod (x - r), highest power first, expanded in exact
// arithmetic for the small integer or Gaussian-integer roots used here
// (every partial coefficient is an integer below 2^53).
std::vector<double> expand(const std::vector<Complex>& roots) {
    std::vector<Complex> p{1.0};
    for (const Complex& r : roots) {
        std::vector<Complex> q(p.size() + 1, 0.0);
        for (std::size_t i = 0; i < p.size(); ++i) {
            q[i] += p[i];
            q[i + 1] -= p[i] * r;
        }
        p = q;
    }
    std::vector<double> out;
    for (const Complex& c : p) out.push_back(c.real());
    return out;
}

std::vector<Complex> integers(int n) {
    std::vector<Complex> r;
    for (int k = 1; k <= n; ++k) r.emplace_back(k, 0.0);
    return r;
}

std::vector<Complex> repeated(Complex r, int k, std::vector<Complex> rest) {
    for (int i = 0; i < k; ++i) rest.push_back(r);
    return rest;
}

// Every component holds exactly as many of the known roots (with
// multiplicity) as it claims, counted in the union of its discs; every
// isolated disc holds its root. This is what the theorem promises.
void expect_holds(const zul::CertifiedRoots& c, const std::vector<Complex>& known, const std::string& where) {
    ASSERT_TRUE(c.proven) << where;
    std::vector<std::size_t> held(c.components.size(), 0);
    for (const Complex& k : known) {
        std::size_t found = c.components.size();
        for (const zul::CertifiedRoot& r : c.roots) {
            if (std::abs(k - r.value) <= r.radius) {
                if (found != c.components.size()) {
                    EXPECT_EQ(found, r.component) << where;  // discs of two components meet
                }
                found = r.component;
            }
        }
        ASSERT_LT(found, c.components.size()) << where << ": root (" << k.real() << ", " << k.imag()
                                              << ") outside every disc";
        ++held[found];
        const zul::RootComponent& comp = c.components[found];
        EXPECT_LE(std::abs(k - comp.centre), comp.radius) << where;
    }
    for (std::size_t i = 0; i < held.size(); ++i) {
        EXPECT_EQ(held[i], c.components[i].multiplicity) << where << ", component " << i;
    }
    for (const zul::CertifiedRoot& r : c.roots) {
        if (r.enclosure != zul::Enclosure::isolated) continue;
        EXPECT_EQ(r.component_roots, 1u) << where;
        if (std::abs(r.value) > 0.0) {
            EXPECT_GE(r.relative_error * std::abs(r.value), r.radius * (1 - kEps)) << where;
        }
    }
}

// |p(z)| / sum |c_i| |z|^i in long double, constant term first, through the
// reversed polynomial at 1/z beyond the unit circle.
double backward_error(const std::vector<double>& c, Complex z) {
    const bool reversed = std::abs(z) > 1.0;
    const std::complex<long double> x = reversed ? 1.0L / std::complex<long double>(z) : std::complex<long double>(z);
    std::complex<long double> p = 0.0L;
    long double scale = 0.0L;
    for (std::size_t j = 0; j < c.size(); ++j) {
        const std::size_t k = reversed ? j : c.size() - 1 - j;
        p = p * x + static_cast<long double>(c[k]);
        scale = scale * std::abs(x) + std::fabs(static_cast<long double>(c[k]));
    }
    return static_cast<double>(std::abs(p) / scale);
}

struct Family {
    std::string name;
    std::vector<Complex> roots;  // of the stored polynomial, exactly
    std::size_t isolated;
    std::size_t real;
    std::size_t non_real;
};

TEST(CertifiedRoots, ProveWhatTheFamiliesHold) {
    const Complex i(0.0, 1.0);
    const std::vector<Complex> quadratic_pair{-1.0 + 2.0 * i, -1.0 - 2.0 * i};
    const Family families[] = {
        {"(x-1)(x-2)(x-3)", integers(3), 3, 3, 0},
        {"(x-1)...(x-10)", integers(10), 10, 10, 0},
        {"(x-1)...(x-15)", integers(15), 15, 15, 0},
        {"x^2 + 1", {i, -i}, 2, 0, 2},
        {"(x^2 + 1)(x^2 + 4)(x - 5)", {i, -i, 2.0 * i, -2.0 * i, 5.0}, 5, 1, 4},
        {"x^3 - x", {0.0, 1.0, -1.0}, 3, 3, 0},
        {"x^2 (x - 2)(x + 3)", {0.0, 0.0, 2.0, -3.0}, 2, 4, 0},
        {"(x-1)^2 (x-3)", repeated(1.0, 2, {3.0}), 1, 1, 0},
        {"(x-1)^2 (x^2+2x+5)", repeated(1.0, 2, quadratic_pair), 2, 0, 2},
        {"(x-1)^3 (x^2+2x+5)", repeated(1.0, 3, quadratic_pair), 2, 0, 2},
        {"(x-1)^4 (x^2+2x+5)", repeated(1.0, 4, quadratic_pair), 2, 0, 2},
        {"(x-1)^5 (x^2+2x+5)", repeated(1.0, 5, quadratic_pair), 2, 0, 2},
        {"(x-2)^2 (x+1)^3", repeated(2.0, 2, repeated(-1.0, 3, {})), 0, 0, 0},
    };
    for (const Family& f : families) {
        const std::vector<double> p = expand(f.roots);
        const auto c = zul::certified_roots(zul::highest_first(p));
        ASSERT_TRUE(c) << f.name;
        ASSERT_EQ(c->roots.size(), f.roots.size()) << f.name;
        expect_holds(*c, f.roots, f.name);
        EXPECT_EQ(c->isolated_count(), f.isolated) << f.name;
        EXPECT_EQ(c->count(zul::Realness::real), f.real) << f.name;
        EXPECT_EQ(c->count(zul::Realness::non_real), f.non_real) << f.name;
        // A cluster is one component holding its multiplicity.
        for (const zul::CertifiedRoot& r : c->roots) {
            if (r.enclosure == zul::Enclosure::cluster) {
                EXPECT_GE(r.component_roots, 2u) << f.name;
                EXPECT_EQ(c->components[r.component].multiplicity, r.component_roots) << f.name;
                EXPECT_EQ(r.relative_error, kInf) << f.name;
            }
        }
    }
}

// A cluster of odd multiplicity closed under conjugation holds a real root;
// an even one proves none (its roots may be complex pairs).
TEST(CertifiedRoots, OddClustersHoldARealRoot) {
    const Complex i(0.0, 1.0);
    for (int k = 2; k <= 5; ++k) {
        const std::vector<Complex> roots = repeated(1.0, k, {-1.0 + 2.0 * i, -1.0 - 2.0 * i});
        const auto c = zul::certified_roots(zul::highest_first(expand(roots)));
        ASSERT_TRUE(c);
        for (const zul::RootComponent& comp : c->components) {
            if (comp.multiplicity == 1) {
                EXPECT_FALSE(comp.holds_real_root) << k;  // the non-real pair's
            } else {
                EXPECT_EQ(comp.holds_real_root, k % 2 == 1) << k;
            }
        }
    }
    // An isolated real root's component and the exact zero roots' hold one.
    const auto z = zul::certified_roots(zul::highest_first(expand({0.0, 0.0, 3.0})));
    ASSERT_TRUE(z);
    for (const zul::RootComponent& comp : z->components) EXPECT_TRUE(comp.holds_real_root);
}

TEST(CertifiedRoots, ClustersOfTwoToFiveAreOneComponentEach) {
    for (int k = 2; k <= 5; ++k) {
        const std::vector<Complex> roots = repeated(1.0, k, {-2.0, 4.0});
        const std::vector<double> p = expand(roots);
        const auto c = zul::certified_roots(zul::highest_first(p));
        ASSERT_TRUE(c);
        const std::string where = "(x-1)^" + std::to_string(k) + " (x+2)(x-4)";
        expect_holds(*c, roots, where);
        std::size_t clusters = 0;
        for (const zul::RootComponent& comp : c->components) {
            if (comp.multiplicity < 2) continue;
            ++clusters;
            EXPECT_EQ(comp.multiplicity, static_cast<std::size_t>(k)) << where;
            EXPECT_LE(std::abs(comp.centre - 1.0), comp.radius) << where;
            // Tight enough to be of use: the cluster's spread is about
            // eps^(1/k), and the radius a small multiple of it.
            EXPECT_LT(comp.radius, 64.0 * std::pow(kEps, 1.0 / k)) << where;
        }
        EXPECT_EQ(clusters, 1u) << where;
        EXPECT_EQ(c->isolated_count(), 2u) << where;
        EXPECT_EQ(c->count(zul::Realness::real), 2u) << where;
    }
}

TEST(CertifiedRoots, RealByProofOnBothSidesOfTheAxis) {
    // x^2 - 2x + (1 -+ 2^-40): roots 1 +- 2^-20 (real) and 1 +- 2^-20 i.
    const double d = 0x1p-20;
    const std::vector<double> real_pair{1.0, -2.0, 1.0 - 0x1p-40};
    const std::vector<double> complex_pair{1.0, -2.0, 1.0 + 0x1p-40};
    const auto r = zul::certified_roots(zul::highest_first(real_pair));
    ASSERT_TRUE(r);
    expect_holds(*r, {1.0 - d, 1.0 + d}, "real pair");
    EXPECT_EQ(r->count(zul::Realness::real), 2u);
    const auto c = zul::certified_roots(zul::highest_first(complex_pair));
    ASSERT_TRUE(c);
    expect_holds(*c, {Complex(1.0, d), Complex(1.0, -d)}, "complex pair");
    EXPECT_EQ(c->count(zul::Realness::non_real), 2u);

    // The real pair given as a complex one: re-centred on the axis, it is
    // still proven real. The complex pair given as two real approximations
    // is never said to be real.
    const Complex as_pair[] = {{1.0, d}, {1.0, -d}};
    const auto recentred = zul::certified_roots(zul::highest_first(real_pair), as_pair);
    ASSERT_TRUE(recentred);
    EXPECT_EQ(recentred->count(zul::Realness::real), 2u);
    EXPECT_EQ(recentred->isolated_count(), 2u);
    const Complex as_reals[] = {1.0 - d, 1.0 + d};
    const auto not_real = zul::certified_roots(zul::highest_first(complex_pair), as_reals);
    ASSERT_TRUE(not_real);
    EXPECT_EQ(not_real->count(zul::Realness::real), 0u);
    expect_holds(*not_real, {Complex(1.0, d), Complex(1.0, -d)}, "complex pair from reals");

    // An exact double root: a cluster of two, undecided.
    const std::vector<double> double_root{1.0, -2.0, 1.0};
    const auto both = zul::certified_roots(zul::highest_first(double_root));
    ASSERT_TRUE(both);
    expect_holds(*both, {1.0, 1.0}, "double root");
    EXPECT_EQ(both->isolated_count(), 0u);
    EXPECT_EQ(both->count(zul::Realness::undecided), 2u);

    // An isolated disc off the axis proves a real root once widened onto
    // it, the widened disc meeting no other: approximations 1 + d i of the
    // root 1 of (x-1)(x-2)(x-3), none of them conjugate to another.
    const std::vector<double> cubic = expand(integers(3));
    for (const double off : {1e-12, 1e-9, 1e-3}) {
        const Complex near[] = {{1.0, off}, 2.0, 3.0};
        const auto w = zul::certified_roots(zul::highest_first(cubic), near);
        ASSERT_TRUE(w);
        expect_holds(*w, integers(3), "off the axis");
        EXPECT_EQ(w->roots[0].enclosure, zul::Enclosure::isolated) << off;
        EXPECT_EQ(w->roots[0].realness, zul::Realness::real) << off;
        EXPECT_GE(w->roots[0].radius, off) << off;
    }
}

TEST(CertifiedRoots, DiscsAroundTheCallersApproximations) {
    // Approximations of (x-1)...(x-10) moved by up to 1e-6: every disc still
    // holds its root, and the radii are of the size of the moves.
    const std::vector<Complex> roots = integers(10);
    const std::vector<double> p = expand(roots);
    std::vector<Complex> moved;
    for (std::size_t k = 0; k < roots.size(); ++k) {
        moved.push_back(roots[k] + Complex(1e-6 / static_cast<double>(k + 1), (k % 2 ? 1e-7 : -1e-7)));
    }
    const auto c = zul::certified_roots(zul::highest_first(p), moved);
    ASSERT_TRUE(c);
    expect_holds(*c, roots, "moved");
    EXPECT_EQ(c->isolated_count(), 10u);
    for (std::size_t k = 0; k < roots.size(); ++k) {
        EXPECT_GE(c->roots[k].radius, std::abs(moved[k] - roots[k])) << k;
        EXPECT_LE(c->roots[k].radius, 1e-3) << k;
    }
    // With zero roots, the approximations nearest 0 stand for them and the
    // zero roots come last; the others keep the caller's order.
    const std::vector<double> with_zeros{1.0, -3.0, 2.0, 0.0, 0.0};  // x^2 (x-1)(x-2)
    const Complex given[] = {2.0, 1e-9, 1.0, -1e-9};
    const auto z = zul::certified_roots(zul::highest_first(with_zeros), given);
    ASSERT_TRUE(z);
    ASSERT_EQ(z->roots.size(), 4u);
    EXPECT_EQ(z->roots[0].value, Complex(2.0));
    EXPECT_EQ(z->roots[1].value, Complex(1.0));
    EXPECT_EQ(z->roots[2].value, Complex(0.0));
    EXPECT_EQ(z->roots[3].radius, 0.0);
    expect_holds(*z, {2.0, 1.0, 0.0, 0.0}, "zero roots");
    // The order of the approximations does not matter, nor the view's order.
    std::vector<Complex> reversed(moved.rbegin(), moved.rend());
    std::vector<double> lowest(p.rbegin(), p.rend());
    const auto r = zul::certified_roots(zul::lowest_first(lowest), reversed);
    ASSERT_TRUE(r);
    for (std::size_t k = 0; k < roots.size(); ++k) {
        // The products are formed in another order: the same to rounding.
        EXPECT_NEAR(r->roots[roots.size() - 1 - k].radius, c->roots[k].radius, 1e-12 * c->roots[k].radius) << k;
    }
}

TEST(CertifiedRoots, InputsThatProveNothingOrAreRefused) {
    const std::vector<double> cubic = expand(integers(3));
    // Refused: a non-finite coefficient, the zero polynomial, a count of
    // approximations that is not the degree.
    for (double bad : {kNaN, kInf, -kInf}) {
        const std::vector<double> p{1.0, bad, 2.0};
        EXPECT_EQ(zul::certified_roots(zul::highest_first(p)).status(), ZUL_E_NONFINITE);
        const Complex two[] = {1.0, 2.0};
        EXPECT_EQ(zul::certified_roots(zul::highest_first(p), two).status(), ZUL_E_NONFINITE);
    }
    const std::vector<double> zero{0.0, -0.0, 0.0};
    EXPECT_EQ(zul::certified_roots(zul::highest_first(zero)).status(), ZUL_E_INVALID_ARGUMENT);
    EXPECT_EQ(zul::certified_roots(zul::PolynomialView{}).status(), ZUL_E_INVALID_ARGUMENT);
    const Complex two[] = {1.0, 2.0};
    EXPECT_EQ(zul::certified_roots(zul::highest_first(cubic), two).status(), ZUL_E_INVALID_ARGUMENT);

    // A constant has no roots, proven; leading zeros are dropped.
    const std::vector<double> constant{0.0, 5.0};
    const auto none = zul::certified_roots(zul::highest_first(constant));
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->proven);
    EXPECT_TRUE(none->roots.empty());
    const std::vector<double> padded{0.0, 0.0, 1.0, -3.0, 2.0};
    const auto two_roots = zul::certified_roots(zul::highest_first(padded));
    ASSERT_TRUE(two_roots);
    expect_holds(*two_roots, {1.0, 2.0}, "leading zeros");

    // A non-finite approximation proves nothing, and says so.
    const Complex with_nan[] = {1.0, kNaN, 3.0};
    const auto unproven = zul::certified_roots(zul::highest_first(cubic), with_nan);
    ASSERT_TRUE(unproven);
    EXPECT_FALSE(unproven->proven);
    EXPECT_TRUE(unproven->components.empty());
    for (const zul::CertifiedRoot& r : unproven->roots) {
        EXPECT_EQ(r.enclosure, zul::Enclosure::unresolved);
        EXPECT_EQ(r.realness, zul::Realness::undecided);
        EXPECT_EQ(r.radius, kInf);
    }
    // Coincident approximations are moved apart and then prove what they
    // can; whatever they claim holds.
    const Complex same[] = {2.0, 2.0, 2.0};
    const auto moved = zul::certified_roots(zul::highest_first(cubic), same);
    ASSERT_TRUE(moved);
    EXPECT_TRUE(moved->proven);
    expect_holds(*moved, integers(3), "coincident");
}

TEST(CertifiedRoots, MagnitudesAtTheEdgesOfDouble) {
    // Coefficients near the top of double's range (the evaluation's partial
    // values overflow in the plain recurrence) and in the subnormal range:
    // the roots +-1 and +-2i are proven all the same.
    const std::vector<double> shapes[] = {
        {1e307, 0.0, 3e307, 0.0, -4e307},    // 1e307 (x^2 - 1)(x^2 + 4)
        {1e-310, 0.0, 3e-310, 0.0, -4e-310},  // the same at 1e-310
    };
    for (const std::vector<double>& p : shapes) {
        const auto c = zul::certified_roots(zul::highest_first(p));
        ASSERT_TRUE(c) << p[0];
        expect_holds(*c, {1.0, -1.0, Complex(0, 2), Complex(0, -2)}, std::to_string(p[0]));
        EXPECT_EQ(c->isolated_count(), 4u) << p[0];
        EXPECT_EQ(c->count(zul::Realness::real), 2u) << p[0];
        EXPECT_EQ(c->count(zul::Realness::non_real), 2u) << p[0];
    }
    // Roots spread over 600 decades: x^2 - (1e300 + 1e-300) x + 1, roots
    // 1e300 and 1e-300, both proven.
    const std::vector<double> spread{1.0, -1e300, 1.0};
    const Complex far[] = {1e300, 1e-300};
    const auto c = zul::certified_roots(zul::highest_first(spread), far);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->isolated_count(), 2u);
    EXPECT_LT(c->roots[0].relative_error, 1e-14);
    EXPECT_LT(c->roots[1].relative_error, 1e-14);
}

// An underflowed product grown by large approximations: p = 3 2^-1074 x^3
// + a0 at t = 2^40 + 1/2, where t 3 2^-1074 = (3 2^40 + 3/2) 2^-1074 rounds
// up by 2^-1075, and the two steps after it multiply that error by t^2, to
// about 2^-995, while a0 is minus the rounded t^3 3 2^-1074, so that the
// value computed at t is exactly 0. In exact rational arithmetic p(t + 1/32)
// < 0 < p(t + 1/16): the real root is there, 1/18 from t. A flat underflow
// term gave the disc at t a radius near 2^-11, isolated and real, without
// that root in any disc; the grown term holds it.
TEST(CertifiedRoots, UnderflowGrownByLargeApproximations) {
    const double eta = std::numeric_limits<double>::denorm_min();
    const double t = 0x1.00000000008p+40;
    const double a0 = -(t * (t * (t * (3.0 * eta))));
    ASSERT_EQ(a0, -0x1.8000000002800p-953);
    const std::vector<double> p{3.0 * eta, 0.0, 0.0, a0};
    // |p(t)| is 2^-995 to eleven digits: both bounds on it reach past 2^-996
    // (the compensated rule loses the first product's error too, since it
    // is below the subnormal spacing).
    const std::vector<double> lowest(p.rbegin(), p.rend());
    const zul::detail::ScaledBound plain = zul::detail::horner_bound(lowest, t);
    EXPECT_GT(std::ldexp(plain.mantissa, plain.exponent), 0x1p-996);
    EXPECT_GT(zul::detail::compensated_bound(lowest, t), 0x1p-996);
    const Complex w = t * Complex(-0.5, 0.8660254037844386);
    const Complex given[] = {t, w, std::conj(w)};
    for (const zul::Effort effort : {zul::Effort::quick, zul::Effort::thorough}) {
        const auto c = zul::certified_roots(zul::highest_first(p), given, effort);
        ASSERT_TRUE(c);
        ASSERT_TRUE(c->proven);
        // Some disc holds the segment [t, t + 1/16] of the axis.
        bool held = false;
        for (const zul::CertifiedRoot& r : c->roots) {
            held = held || std::abs(r.value - Complex(t + 0x1p-5)) + 0x1p-5 <= r.radius;
        }
        EXPECT_TRUE(held);
        // Still proven isolated and real, the complex pair non-real.
        EXPECT_EQ(c->isolated_count(), 3u);
        EXPECT_EQ(c->roots[0].realness, zul::Realness::real);
        EXPECT_EQ(c->count(zul::Realness::non_real), 2u);
    }
}

// The grown term is far below the rounding term wherever the leading
// coefficient times the roots' size is well above the underflow threshold,
// and no larger than the underflow itself where it is not: small and
// subnormal coefficients with roots far above 1 are still proven, at the
// finder's roots and at exact ones.
TEST(CertifiedRoots, NearTheUnderflowThresholdStillProven) {
    struct Case {
        std::vector<double> p;  // highest power first
        std::vector<Complex> roots;
    };
    const Case cases[] = {
        // 2^-1000 (x - 2^10)(x - 2^11)(x + 2^12), the constant 2^-967.
        {{0x1p-1000, 0x1p-990, -0x1.4p-977, 0x1p-967}, {0x1p10, 0x1p11, -0x1p12}},
        // 2^-1060 (x^2 - 2^20): a subnormal leading coefficient.
        {{0x1p-1060, 0.0, -0x1p-1040}, {-0x1p10, 0x1p10}},
        // 2^-1030 (x^2 + 2^40) (x - 2^30): roots ±2^20 i and 2^30.
        {{0x1p-1030, -0x1p-1000, 0x1p-990, -0x1p-960}, {Complex(0, 0x1p20), Complex(0, -0x1p20), 0x1p30}},
    };
    for (const Case& k : cases) {
        const auto found = zul::certified_roots(zul::highest_first(k.p));
        ASSERT_TRUE(found) << k.p[0];
        expect_holds(*found, k.roots, "finder");
        EXPECT_EQ(found->isolated_count(), k.roots.size()) << k.p[0];
        EXPECT_EQ(found->count(zul::Realness::undecided), 0u) << k.p[0];
        const auto exact = zul::certified_roots(zul::highest_first(k.p), k.roots);
        ASSERT_TRUE(exact) << k.p[0];
        expect_holds(*exact, k.roots, "exact");
        EXPECT_EQ(exact->isolated_count(), k.roots.size()) << k.p[0];
    }
}

// Roots so ill conditioned that Horner's rule in double hides p near them
// get their discs from the compensated pass: Chebyshev's T_40 in powers of x
// (integer coefficients up to 2^39, stored exactly; roots cos((2k-1) pi/80))
// and (x-1)...(x-20) expanded in long double and rounded (whose 20 roots an
// isolation in multiprecision also finds real). Without that pass 9 of the
// 40 and 11 of the 20 are isolated.
TEST(CertifiedRoots, IllConditionedRootsThroughTheCompensatedPass) {
    std::vector<double> t0{1.0};
    std::vector<double> t1{1.0, 0.0};  // highest power first
    for (int k = 1; k < 40; ++k) {
        std::vector<double> t2(t1.size() + 1, 0.0);
        for (std::size_t i = 0; i < t1.size(); ++i) t2[i] += 2.0 * t1[i];
        for (std::size_t i = 0; i < t0.size(); ++i) t2[i + 2] -= t0[i];
        t0 = t1;
        t1 = t2;
    }
    std::vector<Complex> chebyshev_roots;
    for (int k = 1; k <= 40; ++k) {
        chebyshev_roots.emplace_back(static_cast<double>(std::cos(static_cast<long double>(2 * k - 1) *
                                                                  3.14159265358979323846264338L / 80.0L)),
                                     0.0);
    }
    const auto t40 = zul::certified_roots(zul::highest_first(t1));
    ASSERT_TRUE(t40);
    expect_holds(*t40, chebyshev_roots, "T_40");
    // At least: the finder's roots go through the math library's pow, whose
    // last bits differ between C runtimes, and closer roots prove more (the
    // Windows runtime's give all 40). Without the pass it is 9.
    EXPECT_GE(t40->isolated_count(), 33u);
    EXPECT_GE(t40->count(zul::Realness::real), 33u);

    std::vector<long double> w{1.0L};  // highest power first
    for (int k = 1; k <= 20; ++k) {
        std::vector<long double> next(w.size() + 1, 0.0L);
        for (std::size_t i = 0; i < w.size(); ++i) {
            next[i] += w[i];
            next[i + 1] -= w[i] * static_cast<long double>(k);
        }
        w = next;
    }
    const std::vector<double> wilkinson(w.begin(), w.end());
    const auto c = zul::certified_roots(zul::highest_first(wilkinson));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->isolated_count(), 20u);
    // The quick effort stops before that pass; what it proves holds too.
    const auto quick = zul::certified_roots(zul::highest_first(wilkinson), zul::Effort::quick);
    ASSERT_TRUE(quick);
    EXPECT_TRUE(quick->proven);
    EXPECT_LT(quick->isolated_count(), 20u);
    const auto quick_t40 = zul::certified_roots(zul::highest_first(t1), zul::Effort::quick);
    ASSERT_TRUE(quick_t40);
    expect_holds(*quick_t40, chebyshev_roots, "T_40, quick");
    EXPECT_LT(quick_t40->isolated_count(), t40->isolated_count());
    EXPECT_EQ(c->count(zul::Realness::real), 20u);
    for (const zul::CertifiedRoot& r : c->roots) {
        EXPECT_LT(std::fabs(r.value.real() - std::round(r.value.real())), 0.05) << r.value.real();
    }
}

// A polynomial outside the finder's documented range (N(0, 1) coefficients
// with the constant 3.14e82): the finder's roots may be wrong, and the discs
// then say so rather than claim them; a claimed isolated root has a small
// backward error.
TEST(CertifiedRoots, OutsideTheFindersRangeNothingFalseIsClaimed) {
    std::vector<double> c(360);
    std::uint64_t state = 0x359;
    for (double& v : c) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        const double u1 = static_cast<double>(state >> 11) * 0x1p-53 + 0x1p-54;
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        const double u2 = static_cast<double>(state >> 11) * 0x1p-53;
        v = std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * kPi * u2);
    }
    c[0] = 3.140102546755892e82;
    c[359] = 1547.5512219661498;
    const auto r = zul::certified_roots(zul::lowest_first(c));
    ASSERT_TRUE(r);
    for (const zul::CertifiedRoot& root : r->roots) {
        if (root.enclosure != zul::Enclosure::isolated) continue;
        EXPECT_LT(backward_error(c, root.value), 1e-10) << root.value.real() << " " << root.value.imag();
    }
}

// Newton's method that knows multiplicity: the double root 1 of (x-1)^2
// from 1.001 comes out to the last bit, where the plain step stops near
// 1 + 3e-8 (the square root of the precision, where |p| drowns in its
// rounding).
TEST(CertifiedRefine, MultipleRootsToTheirConditioning) {
    struct Case {
        std::vector<Complex> roots;
        double start;
        double root;
        std::int32_t multiplicity;
    };
    const Case cases[] = {
        {repeated(1.0, 2, {}), 1.001, 1.0, 2},
        {repeated(1.0, 2, {}), 0.97, 1.0, 2},
        {repeated(1.0, 3, {}), 1.01, 1.0, 3},
        {repeated(2.0, 2, {-1.0}), 2.01, 2.0, 2},
        {repeated(-3.0, 4, {1.0}), -3.02, -3.0, 4},
    };
    for (const Case& c : cases) {
        const std::vector<double> p = expand(c.roots);
        const zul::Refinement r = zul::refine_root(zul::highest_first(p), c.start);
        EXPECT_TRUE(r.converged) << c.start;
        EXPECT_EQ(r.multiplicity, c.multiplicity) << c.start;
        EXPECT_LE(std::fabs(r.root - c.root), 4 * kEps * std::fabs(c.root)) << c.start;
        // Told the multiplicity, the same.
        const zul::Refinement told = zul::refine_root(zul::highest_first(p), c.start, 32, c.multiplicity);
        EXPECT_LE(std::fabs(told.root - c.root), 4 * kEps * std::fabs(c.root)) << c.start;
    }
    // The plain step (multiplicity 1) on the double root: converged by its
    // rule, but only to about the square root of the precision.
    const std::vector<double> square = expand(repeated(1.0, 2, {}));
    const zul::Refinement plain = zul::refine_root(zul::highest_first(square), 1.001, 32, 1);
    EXPECT_TRUE(plain.converged);
    EXPECT_GT(std::fabs(plain.root - 1.0), 1e-9);
    EXPECT_LT(std::fabs(plain.root - 1.0), 1e-7);
}

TEST(CertifiedRefine, ComplexRoots) {
    const Complex i(0.0, 1.0);
    struct Case {
        std::vector<Complex> roots;
        Complex start;
        Complex root;
        std::int32_t multiplicity;
    };
    const Case cases[] = {
        {{i, -i}, {0.1, 0.9}, i, 1},
        {{i, -i, 2.0 * i, -2.0 * i}, {0.01, 2.02}, 2.0 * i, 1},
        {{i, -i, i, -i}, {0.001, 1.002}, i, 2},
        {{-1.0 + 2.0 * i, -1.0 - 2.0 * i, -1.0 + 2.0 * i, -1.0 - 2.0 * i, 3.0}, {-1.01, -1.98}, -1.0 - 2.0 * i, 2},
    };
    for (const Case& c : cases) {
        const std::vector<double> p = expand(c.roots);
        const zul::ComplexRefinement r = zul::refine_complex_root(zul::highest_first(p), c.start);
        EXPECT_TRUE(r.converged) << c.start;
        EXPECT_EQ(r.multiplicity, c.multiplicity) << c.start;
        EXPECT_LE(std::abs(r.root - c.root), 8 * kEps * std::abs(c.root)) << c.start;
    }
    // From a point that is no root's neighbour (x^2 + 1 at 0, where p' is
    // zero) nothing is taken.
    const std::vector<double> p{1.0, 0.0, 1.0};
    const zul::ComplexRefinement flat = zul::refine_complex_root(zul::highest_first(p), 0.0);
    EXPECT_EQ(flat.steps, 0);
    EXPECT_FALSE(flat.converged);
}

TEST(CertifiedEnclosure, ClosedFormsRootsEnclosed) {
    // (x-1)(x-2)(x-3) through the cubic, (x-1e-3)(x-1)(x-1e3)(x-1e4) through
    // the quartic: every root enclosed, the enclosures disjoint and narrow,
    // the exact roots inside (for the cubic, whose stored roots are exact).
    const auto cubic = zul::solve_cubic(1.0, -6.0, 11.0, -6.0);
    ASSERT_TRUE(cubic);
    const std::vector<double> c3{1.0, -6.0, 11.0, -6.0};
    const zul::RootEnclosures e3 = zul::enclose_real_roots(zul::highest_first(c3), *cubic);
    ASSERT_EQ(e3.size, 3u);
    EXPECT_TRUE(e3.all_proven());
    EXPECT_TRUE(e3.disjoint);
    for (std::size_t k = 0; k < e3.size; ++k) {
        const double x = (*cubic)[k];
        const double exact = std::round(x);
        EXPECT_LE(e3.interval[k].lower, exact);
        EXPECT_GE(e3.interval[k].upper, exact);
        EXPECT_LE(e3.interval[k].lower, x);
        EXPECT_GE(e3.interval[k].upper, x);
        EXPECT_LE(e3.interval[k].upper - e3.interval[k].lower, 0x1p-43 * x);
    }
    const auto quartic = zul::solve_quartic(1.0, -(1e-3 + 1 + 1e3 + 1e4), 1e-3 * (1 + 1e3 + 1e4) + 1e3 + 1e4 + 1e7,
                                            -(1e-3 * 1e3 + 1e-3 * 1e4 + 1e-3 * 1e7 + 1e7), 1e4);
    ASSERT_TRUE(quartic);
    ASSERT_EQ(quartic->size(), 4u);
    const std::vector<double> c4{1.0, -(1e-3 + 1 + 1e3 + 1e4), 1e-3 * (1 + 1e3 + 1e4) + 1e3 + 1e4 + 1e7,
                                 -(1e-3 * 1e3 + 1e-3 * 1e4 + 1e-3 * 1e7 + 1e7), 1e4};
    const zul::RootEnclosures e4 = zul::enclose_real_roots(zul::highest_first(c4), *quartic);
    EXPECT_TRUE(e4.all_proven());
    EXPECT_TRUE(e4.disjoint);
    for (std::size_t k = 0; k < e4.size; ++k) {
        const double x = (*quartic)[k];
        EXPECT_LT(e4.interval[k].upper - e4.interval[k].lower, 1e-10 * std::fabs(x)) << x;
    }
}

TEST(CertifiedEnclosure, FailsWhereThereIsNoSignChange) {
    // A double root has none; a triple root has one.
    const std::vector<double> square{1.0, -2.0, 1.0};
    EXPECT_EQ(zul::enclose_real_root(zul::highest_first(square), 1.0).status(), ZUL_E_UNRELIABLE);
    const std::vector<double> cube{1.0, -3.0, 3.0, -1.0};
    const auto triple = zul::enclose_real_root(zul::highest_first(cube), 1.0);
    ASSERT_TRUE(triple);
    EXPECT_LE(triple->lower, 1.0);
    EXPECT_GE(triple->upper, 1.0);
    // No real root near: x^2 + 1 at 0 and at 5.
    const std::vector<double> none{1.0, 0.0, 1.0};
    EXPECT_EQ(zul::enclose_real_root(zul::highest_first(none), 0.0).status(), ZUL_E_UNRELIABLE);
    EXPECT_EQ(zul::enclose_real_root(zul::highest_first(none), 5.0).status(), ZUL_E_UNRELIABLE);
    // Refused inputs.
    EXPECT_EQ(zul::enclose_real_root(zul::highest_first(square), kNaN).status(), ZUL_E_NONFINITE);
    const std::vector<double> bad{1.0, kInf};
    EXPECT_EQ(zul::enclose_real_root(zul::highest_first(bad), 1.0).status(), ZUL_E_NONFINITE);
    const std::vector<double> constant{0.0, 2.0};
    EXPECT_EQ(zul::enclose_real_root(zul::highest_first(constant), 1.0).status(), ZUL_E_INVALID_ARGUMENT);
    // The closed form's repeated root: the quadratic's double root comes
    // back unproven, the simple ones of the cubic proven.
    const auto repeated_cubic = zul::solve_cubic(1.0, -4.0, 5.0, -2.0);  // (x-1)^2 (x-2)
    ASSERT_TRUE(repeated_cubic);
    const std::vector<double> c{1.0, -4.0, 5.0, -2.0};
    const zul::RootEnclosures e = zul::enclose_real_roots(zul::highest_first(c), *repeated_cubic);
    for (std::size_t k = 0; k < e.size; ++k) {
        const double x = (*repeated_cubic)[k];
        EXPECT_EQ(e.proven[k], std::fabs(x - 2.0) < 0.5) << x;
    }
}

}  // namespace
