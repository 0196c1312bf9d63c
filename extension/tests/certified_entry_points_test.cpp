// cmathx_certifiedRoots and cmathx_refineRoot: what the C++ layer's
// certified_roots and refine_root give for the same polynomial (same bits,
// highest power first), and the refusals at the boundary.
#include <gtest/gtest.h>

#include <bit>
#include <complex>
#include <cstdint>
#include <limits>
#include <vector>

#include "zulmthv142_x64.hpp"
#include "zulmthx142_x64.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Compares doubles by representation, so that 0.0 and -0.0 count as different, which == on doubles
// would let pass.
std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

// The C calls take counts as int32_t. The cast is harmless for the short vectors used here.
std::int32_t size_of(const std::vector<double>& c) { return static_cast<std::int32_t>(c.size()); }

// Runs the C call and the C++ call side by side at both efforts and compares them root by root, in
// the same order. It then checks one polynomial whose roots are known, so that agreement alone is
// not the only evidence.
TEST(ExtensionCertifiedRoots, GivesTheHeadersDiscs) {
    // Isolated real roots, a non-real pair, a cluster of three, an exact
    // zero root, and an ill-conditioned family where the efforts differ.
    const std::vector<std::vector<double>> polynomials = {
        {1, -6, 11, -6},
        {1, 2, 5, 0},                 // x (x^2 + 2x + 5)
        {1, -5, 9, -7, 2},            // (x - 1)^3 (x - 2)
        {1, -0.0, 1},
    };
    for (const auto& c : polynomials) {
        for (const std::int32_t effort : {CMATHX_EFFORT_QUICK, CMATHX_EFFORT_THOROUGH}) {
            const auto expected = zul::certified_roots(
                zul::highest_first(c), effort == CMATHX_EFFORT_QUICK ? zul::Effort::quick : zul::Effort::thorough);
            ASSERT_TRUE(expected);
            // One slot more than the degree, so the buffer can't be the reason for a refusal: {1,
            // -6, 11, -6} gets four slots for three roots.
            std::vector<cmathx_certifiedRoot> roots(c.size());
            // Neither -1 is a value the checks below accept, so an output the call leaves
            // unwritten shows up.
            std::int32_t n = -1;
            std::int32_t proven = -1;
            // Compared with the C++ status and not with 0, since a result that holds a value can
            // still carry a status of its own.
            ASSERT_EQ(cmathx_certifiedRoots(c.data(), size_of(c), effort, roots.data(), size_of(c), &n, &proven),
                      expected.status());
            // Must stop the test on a mismatch: the loop below takes its length from the C++
            // result and indexes the C array with it.
            ASSERT_EQ(n, static_cast<std::int32_t>(expected->roots.size()));
            EXPECT_EQ(proven, 1);
            for (std::size_t j = 0; j < expected->roots.size(); ++j) {
                const zul::CertifiedRoot& e = expected->roots[j];
                const cmathx_certifiedRoot& r = roots[j];
                EXPECT_EQ(bits(r.re), bits(e.value.real()));
                EXPECT_EQ(bits(r.im), bits(e.value.imag()));
                EXPECT_EQ(bits(r.radius), bits(e.radius));
                EXPECT_EQ(bits(r.relativeError), bits(e.relative_error));
                EXPECT_EQ(r.component, static_cast<std::int32_t>(e.component));
                EXPECT_EQ(r.componentRoots, static_cast<std::int32_t>(e.component_roots));
                // The C struct has no separate component list. Each root repeats the data of its
                // component, which C++ reaches through the index.
                const zul::RootComponent& k = expected->components[e.component];
                EXPECT_EQ(bits(r.componentRe), bits(k.centre.real()));
                EXPECT_EQ(bits(r.componentRadius), bits(k.radius));
                EXPECT_EQ(r.componentHoldsRealRoot, k.holds_real_root ? 1 : 0);
                // Mapped by name, so the test doesn't rely on the C++ enumerators having the same
                // numbers as the C codes.
                EXPECT_EQ(r.enclosure, e.enclosure == zul::Enclosure::isolated  ? CMATHX_ISOLATED
                                       : e.enclosure == zul::Enclosure::cluster ? CMATHX_CLUSTER
                                                                                : CMATHX_UNRESOLVED);
                EXPECT_EQ(r.realness, e.realness == zul::Realness::real       ? CMATHX_REAL
                                      : e.realness == zul::Realness::non_real ? CMATHX_NON_REAL
                                                                              : CMATHX_UNDECIDED);
            }
        }
    }
    // What the codes say on a known case: (x - 1)^3 (x - 2).
    const std::vector<double> c{1, -5, 9, -7, 2};
    cmathx_certifiedRoot roots[4];
    std::int32_t n = 0;
    // Four slots are just enough for degree 4, as a triple root takes three entries. The null last
    // argument shows that the proven flag is optional.
    ASSERT_EQ(cmathx_certifiedRoots(c.data(), 5, CMATHX_EFFORT_THOROUGH, roots, 4, &n, nullptr), 0);
    int clustered = 0;
    for (const cmathx_certifiedRoot& r : roots) {
        if (r.enclosure == CMATHX_CLUSTER) {
            ++clustered;
            // Each of the three entries carries the size of the whole cluster, not a share of it.
            EXPECT_EQ(r.componentRoots, 3);
            EXPECT_EQ(r.componentHoldsRealRoot, 1);
            // The distance in the complex plane from the component's centre to 1. The shared disc
            // has to cover the true triple root, while the single values may scatter around it.
            EXPECT_LE(std::abs(std::complex<double>(r.componentRe - 1.0, r.componentIm)), r.componentRadius);
        } else {
            EXPECT_EQ(r.enclosure, CMATHX_ISOLATED);
            EXPECT_EQ(r.realness, CMATHX_REAL);
            EXPECT_LE(std::fabs(r.re - 2.0), r.radius);
        }
    }
    EXPECT_EQ(clustered, 3);
}

// Each refusal spoils one thing in a call that is otherwise valid: x^2 - 3x + 2 has the roots 1
// and 2, and two slots hold them.
TEST(ExtensionCertifiedRoots, RefusesBadArguments) {
    const std::vector<double> c{1, -3, 2};
    cmathx_certifiedRoot roots[2];
    std::int32_t n = -1;
    EXPECT_EQ(cmathx_certifiedRoots(c.data(), 3, CMATHX_EFFORT_QUICK, roots, 2, nullptr, nullptr), ZUL_E_NULL);
    EXPECT_EQ(cmathx_certifiedRoots(nullptr, 3, CMATHX_EFFORT_QUICK, roots, 2, &n, nullptr), ZUL_E_NULL);
    EXPECT_EQ(cmathx_certifiedRoots(c.data(), -1, CMATHX_EFFORT_QUICK, roots, 2, &n, nullptr), ZUL_E_INVALID_ARGUMENT);
    EXPECT_EQ(cmathx_certifiedRoots(c.data(), 3, 7, roots, 2, &n, nullptr), ZUL_E_INVALID_ARGUMENT);
    EXPECT_EQ(cmathx_certifiedRoots(c.data(), 3, CMATHX_EFFORT_QUICK, roots, -1, &n, nullptr), ZUL_E_INVALID_ARGUMENT);
    // With every coefficient zero, each x is a root, so there is no finite list to return.
    const std::vector<double> zero{0, 0};
    EXPECT_EQ(cmathx_certifiedRoots(zero.data(), 2, CMATHX_EFFORT_QUICK, roots, 2, &n, nullptr),
              ZUL_E_INVALID_ARGUMENT);
    for (double bad : {kNaN, kInf}) {
        const std::vector<double> b{1, bad, 2};
        EXPECT_EQ(cmathx_certifiedRoots(b.data(), 3, CMATHX_EFFORT_QUICK, roots, 2, &n, nullptr), ZUL_E_NONFINITE);
    }
    // Too small a buffer: nothing written, the count given; capacity 0 with
    // no buffer asks for it.
    roots[0].re = 42.0;
    EXPECT_EQ(cmathx_certifiedRoots(c.data(), 3, CMATHX_EFFORT_QUICK, roots, 1, &n, nullptr), ZUL_E_BUFFER_TOO_SMALL);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(roots[0].re, 42.0);
    // Reset so that the 2 expected below can't be left over from the previous call.
    n = -1;
    EXPECT_EQ(cmathx_certifiedRoots(c.data(), 3, CMATHX_EFFORT_QUICK, nullptr, 0, &n, nullptr), ZUL_E_BUFFER_TOO_SMALL);
    EXPECT_EQ(n, 2);
}

TEST(ExtensionRefineRoot, GivesTheHeadersRefinement) {
    struct Case {
        std::vector<double> c;
        double start;
        std::int32_t multiplicity;
    };
    // A double root at 1 with the multiplicity left open and then given as 1, a simple root at 3,
    // and x^2 + 1, which has no real root to reach.
    const Case cases[] = {{{1, -2, 1}, 1.001, 0}, {{1, -2, 1}, 1.001, 1}, {{1, -6, 11, -6}, 3.1, 0}, {{1, 0, 1}, 0.5, 0}};
    for (const Case& k : cases) {
        const zul::Refinement e = zul::refine_root(zul::highest_first(k.c), k.start, 32, k.multiplicity);
        cmathx_refinement r{};
        // Status 0 is expected for x^2 + 1 too: having no real root is not a refusal.
        ASSERT_EQ(cmathx_refineRoot(k.c.data(), size_of(k.c), k.start, 32, k.multiplicity, &r), 0);
        EXPECT_EQ(bits(r.root), bits(e.root)) << k.start;
        EXPECT_EQ(bits(r.value), bits(e.at_root.value));
        EXPECT_EQ(bits(r.errorBound), bits(e.at_root.error_bound));
        EXPECT_EQ(r.steps, e.steps);
        EXPECT_EQ(r.multiplicity, e.multiplicity);
        EXPECT_EQ(r.converged, e.converged ? 1 : 0);
    }
    // The double root to the last bit.
    const std::vector<double> square{1, -2, 1};
    cmathx_refinement r{};
    // Plain Newton only halves the error per step at a double root: from 1e-3, 32 steps leave
    // about 2e-13. Reaching exactly 1.0 depends on finding multiplicity 2, where the doubled step
    // from 1.001 is 2 * 1e-6 / 2e-3 = 1e-3 and lands on the root.
    ASSERT_EQ(cmathx_refineRoot(square.data(), 3, 1.001, 32, 0, &r), 0);
    EXPECT_EQ(r.root, 1.0);
    EXPECT_EQ(r.multiplicity, 2);
    EXPECT_EQ(r.converged, 1);

    // From here on only the status matters. Each call has a single bad argument, so the status can
    // be traced to it.
    EXPECT_EQ(cmathx_refineRoot(square.data(), 3, 1.0, 32, 0, nullptr), ZUL_E_NULL);
    EXPECT_EQ(cmathx_refineRoot(nullptr, 3, 1.0, 32, 0, &r), ZUL_E_NULL);
    EXPECT_EQ(cmathx_refineRoot(square.data(), -1, 1.0, 32, 0, &r), ZUL_E_INVALID_ARGUMENT);
    EXPECT_EQ(cmathx_refineRoot(square.data(), 3, 1.0, -1, 0, &r), ZUL_E_INVALID_ARGUMENT);
    EXPECT_EQ(cmathx_refineRoot(square.data(), 3, 1.0, 32, -2, &r), ZUL_E_INVALID_ARGUMENT);
    EXPECT_EQ(cmathx_refineRoot(square.data(), 3, kNaN, 32, 0, &r), ZUL_E_NONFINITE);
    // The start is finite here, so the refusal has to come from the coefficients.
    const std::vector<double> bad{1, kInf};
    EXPECT_EQ(cmathx_refineRoot(bad.data(), 2, 1.0, 32, 0, &r), ZUL_E_NONFINITE);
}

}  // namespace
