// The extension's C entry points other than the fit: each gives what the C++
// layer gives for the same polynomial (same bits), with the coefficients
// highest power first, and refuses bad arguments with its own statuses
// before doing anything.
#include <gtest/gtest.h>

#include <bit>
#include <complex>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "zulmthv142_x64.hpp"
#include "zulmthx142_x64.h"

namespace {

// Calls the C entry points on small polynomials and compares their output with the C++ layer's for
// the same coefficients, bit for bit rather than within a tolerance. Outputs are mostly preset to
// marker values (7, 99, -1), so that a call returning success without writing, or writing too far,
// shows up. The refusal tests put calls and expected statuses in a table; the calls run while the
// table is being built, and the loop after it only compares.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Comparing bit patterns also tells 0.0 from -0.0, which == takes as equal.
std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

TEST(ExtensionStatusName, NamesEveryFamilyStatus) {
    struct Case {
        std::int32_t status;
        const char* name;
    };
    // 3 and 0 share one name because a positive status is still a success; -1 is a negative status
    // without a name of its own.
    const Case cases[] = {{0, "success"},
                          {3, "success"},
                          {-1, "unknown failure"},
                          {ZUL_E_NONFINITE, "ZUL_E_NONFINITE"},
                          {ZUL_E_INVALID_ARGUMENT, "ZUL_E_INVALID_ARGUMENT"},
                          {ZUL_E_NULL, "ZUL_E_NULL"},
                          {ZUL_E_BUFFER_TOO_SMALL, "ZUL_E_BUFFER_TOO_SMALL"},
                          {ZUL_E_UNRELIABLE, "ZUL_E_UNRELIABLE"},
                          {ZUL_E_NOMEM, "ZUL_E_NOMEM"},
                          {CMATH_E_SINGULAR, "CMATH_E_SINGULAR"},
                          {CMATH_NMMATRIX_E_NO_CONVERGENCE, "CMATH_NMMATRIX_E_NO_CONVERGENCE"}};
    for (const Case& c : cases) {
        const char* name = nullptr;
        ASSERT_EQ(cmathx_statusName(c.status, &name), 0);
        // Must stop the test here: building a std::string from a null pointer is undefined.
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(std::string(name), c.name) << c.status;
    }
    EXPECT_EQ(cmathx_statusName(0, nullptr), ZUL_E_NULL);
    // The statuses are distinct failures of their own.
    const std::int32_t own[] = {ZUL_E_NONFINITE, ZUL_E_INVALID_ARGUMENT, ZUL_E_NULL,
                                ZUL_E_BUFFER_TOO_SMALL, ZUL_E_UNRELIABLE, ZUL_E_NOMEM};
    // Only the sign is checked; two equal statuses would already have failed above, where each
    // needs a different name.
    for (std::int32_t s : own) EXPECT_LT(s, 0);
}

TEST(ExtensionEvaluate, GivesTheHeadersBitsHighestPowerFirst) {
    // (x - 1)(x - 2)(x - 3) and a polynomial without cancellation.
    const std::vector<std::vector<double>> polynomials = {{1, -6, 11, -6}, {0.1, 0.2, 0.3}, {-2.5}};
    for (const auto& c : polynomials) {
        // At 3.0000001 the cubic's terms, up to about 54, cancel to about 2e-7, so a different
        // order of operations would show in the bits.
        for (double x : {3.0000001, -1.25, 0.0, 1e10}) {
            double value = 7.0;
            double bound = 7.0;
            ASSERT_EQ(cmathx_evaluate(c.data(), static_cast<std::int32_t>(c.size()), x, &value, &bound), 0);
            const auto want = zul::evaluate(zul::highest_first(c), x);
            ASSERT_TRUE(want);
            EXPECT_EQ(bits(value), bits(want->value)) << x;
            EXPECT_EQ(bits(bound), bits(want->error_bound)) << x;

            double z[2] = {7.0, 7.0};
            ASSERT_EQ(cmathx_evaluateComplex(c.data(), static_cast<std::int32_t>(c.size()), x, 0.5,
                                             z, &bound), 0);
            const auto wz = zul::evaluate(zul::highest_first(c), std::complex<double>(x, 0.5));
            EXPECT_EQ(bits(z[0]), bits(wz->value.real()));
            EXPECT_EQ(bits(z[1]), bits(wz->value.imag()));
            EXPECT_EQ(bits(bound), bits(wz->error_bound));

            double e = 7.0;
            ASSERT_EQ(cmathx_backwardError(c.data(), static_cast<std::int32_t>(c.size()), x, 0.5, &e), 0);
            EXPECT_EQ(bits(e), bits(*zul::backward_error(zul::highest_first(c), {x, 0.5})));
        }
    }
    // Highest first: 2x + 1 at 10 is 21, not 12.
    const double linear[] = {2, 1};
    double value = 0, bound = 0;
    ASSERT_EQ(cmathx_evaluate(linear, 2, 10.0, &value, &bound), 0);
    EXPECT_EQ(value, 21.0);
    // No coefficients: p = 0, with or without an array.
    ASSERT_EQ(cmathx_evaluate(nullptr, 0, 3.0, &value, &bound), 0);
    // Exact comparison holds since nothing is added or rounded for an empty polynomial.
    EXPECT_EQ(value, 0.0);
    EXPECT_EQ(bound, 0.0);
    double e = 1.0;
    // 2 * -0.5 + 1 is exactly 0 in doubles, so the backward error is exactly 0 too.
    ASSERT_EQ(cmathx_backwardError(linear, 2, -0.5, 0.0, &e), 0);
    EXPECT_EQ(e, 0.0);
}

TEST(ExtensionEvaluate, RefusesBadArguments) {
    const double c[] = {1, 2, 3};
    const double bad[] = {1, kNaN, 3};
    double v = 0, b = 0, z[2] = {0, 0};
    struct Case {
        std::int32_t got;
        std::int32_t want;
    };
    // Each row has a single bad argument, so the expected status does not depend on the order of
    // the checks.
    const Case cases[] = {
        {cmathx_evaluate(c, 3, 1.0, nullptr, &b), ZUL_E_NULL},
        {cmathx_evaluate(c, 3, 1.0, &v, nullptr), ZUL_E_NULL},
        {cmathx_evaluate(nullptr, 3, 1.0, &v, &b), ZUL_E_NULL},
        {cmathx_evaluate(c, -1, 1.0, &v, &b), ZUL_E_INVALID_ARGUMENT},
        {cmathx_evaluate(bad, 3, 1.0, &v, &b), ZUL_E_NONFINITE},
        {cmathx_evaluate(c, 3, kInf, &v, &b), ZUL_E_NONFINITE},
        {cmathx_evaluateComplex(c, 3, 1.0, kNaN, z, &b), ZUL_E_NONFINITE},
        {cmathx_evaluateComplex(c, 3, 1.0, 0.0, nullptr, &b), ZUL_E_NULL},
        {cmathx_evaluateComplex(c, -2, 1.0, 0.0, z, &b), ZUL_E_INVALID_ARGUMENT},
        {cmathx_backwardError(bad, 3, 1.0, 0.0, &v), ZUL_E_NONFINITE},
        {cmathx_backwardError(c, 3, 1.0, 0.0, nullptr), ZUL_E_NULL},
    };
    // The row index is printed because the rows carry no text of their own.
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, cases[i].want) << i;
}

TEST(ExtensionComplexRoots, GivesTheHeadersRootsAsPairs) {
    // x^3 + x^2 + 3x - 5 = (x - 1)(x^2 + 2x + 5): 1 and -1 +- 2i.
    const std::vector<double> c{1, 1, 3, -5};
    const auto want = zul::complex_roots(zul::highest_first(c));
    ASSERT_TRUE(want);
    // Room for four pairs where the cubic has three roots: the spare pair reveals a write past the
    // end.
    double roots[8];
    std::fill(std::begin(roots), std::end(roots), 99.0);
    std::int32_t n = -1;
    // Accepts positive statuses as well, since only negative ones are failures.
    ASSERT_GE(cmathx_complexRoots(c.data(), 4, roots, 4, &n), 0);
    ASSERT_EQ(n, 3);
    // Root j is compared with root j, so the order of the roots must agree as well as their
    // values.
    for (std::size_t j = 0; j < 3; ++j) {
        EXPECT_EQ(bits(roots[2 * j]), bits((*want)[j].real())) << j;
        EXPECT_EQ(bits(roots[2 * j + 1]), bits((*want)[j].imag())) << j;
    }
    EXPECT_EQ(roots[6], 99.0);  // beyond the roots: untouched
    // The layout is that of std::complex<double> arrays.
    std::complex<double> as_complex[3];
    // The capacity counts roots, not doubles: 3 is an exact fit for three roots and six doubles.
    ASSERT_GE(cmathx_complexRoots(c.data(), 4, reinterpret_cast<double*>(as_complex), 3, &n), 0);
    EXPECT_EQ(as_complex[0], (*want)[0]);

    // Zero leading coefficients are dropped: 0x^2 + 2x + 4 has the root -2.
    const double linear[] = {0, 2, 4};
    ASSERT_EQ(cmathx_complexRoots(linear, 3, roots, 4, &n), 0);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(roots[0], -2.0);
    EXPECT_EQ(roots[1], 0.0);
    // With no roots to store, a null buffer of capacity 0 is accepted.
    ASSERT_EQ(cmathx_complexRoots(nullptr, 0, nullptr, 0, &n), 0);
    EXPECT_EQ(n, 0);
}

TEST(ExtensionComplexRoots, TooSmallABufferSaysHowManyAndWritesNothing) {
    const double c[] = {1, 0, 0, 0, -1};  // x^4 - 1
    // Six doubles hold three pairs, one short of the four roots.
    double roots[6] = {99, 99, 99, 99, 99, 99};
    std::int32_t n = -1;
    EXPECT_EQ(cmathx_complexRoots(c, 5, roots, 3, &n), ZUL_E_BUFFER_TOO_SMALL);
    // The count is written even on this refusal, so that a caller can size the buffer and call
    // again.
    EXPECT_EQ(n, 4);
    for (double r : roots) EXPECT_EQ(r, 99.0);
    // Asking for the count alone.
    n = -1;
    // With capacity 0 a null buffer gives the too-small status, not the null one; the table below
    // has the null one at capacity 4, which would be enough.
    EXPECT_EQ(cmathx_complexRoots(c, 5, nullptr, 0, &n), ZUL_E_BUFFER_TOO_SMALL);
    EXPECT_EQ(n, 4);

    const double bad[] = {1, kInf, 0};
    struct Case {
        std::int32_t got;
        std::int32_t want;
    };
    // Some rows hold two faults and so pin the order of the checks: capacity 3 is too small for
    // four roots, yet a null count or null coefficients are reported first. A negative capacity is
    // an invalid argument, not merely a small buffer.
    const Case cases[] = {
        {cmathx_complexRoots(c, 5, roots, 3, nullptr), ZUL_E_NULL},
        {cmathx_complexRoots(nullptr, 5, roots, 3, &n), ZUL_E_NULL},
        {cmathx_complexRoots(c, 5, nullptr, 4, &n), ZUL_E_NULL},
        {cmathx_complexRoots(c, -1, roots, 3, &n), ZUL_E_INVALID_ARGUMENT},
        {cmathx_complexRoots(c, 5, roots, -1, &n), ZUL_E_INVALID_ARGUMENT},
        {cmathx_complexRoots(bad, 3, roots, 3, &n), ZUL_E_NONFINITE},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, cases[i].want) << i;
}

}  // namespace
