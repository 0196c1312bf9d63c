// The C++ convenience header: each wrapper gives exactly what its C function
// gives for the same arguments (same bits, same status), failures arrive as a
// typed Error with the unchanged status, the closed forms' roots come back in
// place without reallocating any vector, the owners release what they own
// (the sanitizer builds catch a leak or a double release), and the
// evaluation and refinement helpers keep their bounds. This file is compiled
// with -Wold-style-cast: the C headers' macros must not raise it in C++.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <complex>
#include <iterator>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "zulmthv142_x64.hpp"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

std::vector<std::uint64_t> bits(std::span<const double> values) {
    std::vector<std::uint64_t> out;
    for (double v : values) out.push_back(std::bit_cast<std::uint64_t>(v));
    return out;
}

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

// The C call into a fresh vector, as a reference: status and elements.
template <class Call>
std::pair<std::int32_t, std::vector<double>> c_roots(Call call) {
    cstd_vectord v;
    EXPECT_GE(cstd_vectord_construct(&v, 0), 0);
    const std::int32_t status = call(&v);
    const double* begin = nullptr;
    std::int32_t n = 0;
    EXPECT_GE(cstd_vectord_getBeginSizeConst(&v, &begin, &n), 0);
    std::vector<double> values(begin, begin + n);
    cstd_vectord_destruct(&v);
    return {status, values};
}

template <class Roots>
void expect_same_roots(const zul::Result<Roots>& wrapped,
                       const std::pair<std::int32_t, std::vector<double>>& reference) {
    ASSERT_EQ(wrapped.status(), reference.first);
    if (reference.first < 0) {
        ASSERT_FALSE(wrapped);
        EXPECT_EQ(wrapped.error().status, reference.first);
    } else {
        ASSERT_TRUE(wrapped);
        EXPECT_EQ(bits(*wrapped), bits(reference.second));
    }
}

TEST(CppResult, HoldsValueAndSuccessStatus) {
    zul::Result<double> r(2.5, 7);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(*r, 2.5);
    EXPECT_EQ(r.status(), 7);
    EXPECT_EQ(r.value_or(1.0), 2.5);
}

TEST(CppResult, ErrorCarriesStatusAndNameAndThrowsOnAccess) {
    zul::Result<double> r(zul::Error{CMATH_E_SINGULAR});
    ASSERT_FALSE(r);
    EXPECT_EQ(r.status(), CMATH_E_SINGULAR);
    EXPECT_EQ(r.error().name(), "CMATH_E_SINGULAR");
    EXPECT_EQ(r.value_or(1.0), 1.0);
    try {
        (void)r.value();
        FAIL() << "value() of an error did not throw";
    } catch (const zul::BadResultAccess& e) {
        EXPECT_EQ(e.error().status, CMATH_E_SINGULAR);
        EXPECT_NE(std::string(e.what()).find("CMATH_E_SINGULAR"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("-2147482238"), std::string::npos);
    }
}

TEST(CppResult, StatusNamesOfEveryLibrary) {
    struct Case {
        std::int32_t status;
        const char* name;
    };
    const Case cases[] = {
        {0, "success"},
        {1, "success"},
        {-1, "unknown failure"},
        {CMATH_E_SINGULAR, "CMATH_E_SINGULAR"},
        {CSTD_VECTORD_E_NOMEM, "CSTD_VECTORD_E_NOMEM"},
        {CSTD_VECTORD_E_NULL, "CSTD_VECTORD_E_NULL"},
        {CSTD_VECTOR_CMATH_VECT_E_TOO_LARGE, "CSTD_VECTOR_CMATH_VECT_E_TOO_LARGE"},
        {CMATH_NMMATRIX_E_NO_CONVERGENCE, "CMATH_NMMATRIX_E_NO_CONVERGENCE"},
        {CMATH_NMMATRIX_E_RANGE, "CMATH_NMMATRIX_E_RANGE"},
        {CMATH_MATRIX_E_NONFINITE, "CMATH_MATRIX_E_NONFINITE"},
        {CSYS_E_BAD_RECORD, "CSYS_E_BAD_RECORD"},
    };
    for (const Case& c : cases) EXPECT_EQ(zul::status_name(c.status), c.name) << c.status;
}

TEST(CppWrapper, QuadraticGivesTheDistinctRootsInTheCOrder) {
    struct Case {
        double a, b, c;
    };
    const Case cases[] = {{1, -3, 2}, {-1, 3, -2}, {1, -2, 1}, {1, 0, 1}, {0, 2, 4}, {3, 1e8, 1}};
    for (const Case& k : cases) {
        double r1 = 0, r2 = 0;
        std::int32_t count = -1;
        const std::int32_t status = cmath_solveQuadratic(k.a, k.b, k.c, &r1, &r2, &count);
        const auto roots = zul::solve_quadratic(k.a, k.b, k.c);
        ASSERT_TRUE(roots);
        EXPECT_EQ(roots.status(), status);
        std::vector<double> want;
        if (count >= 1) want.push_back(r1);
        if (count >= 2) want.push_back(r2);
        EXPECT_EQ(bits(*roots), bits(want)) << k.a << " " << k.b << " " << k.c;
    }
    const auto singular = zul::solve_quadratic(0.0, -0.0, 5.0);
    ASSERT_FALSE(singular);
    EXPECT_EQ(singular.error(), zul::Error{CMATH_E_SINGULAR});
}

// A leading coefficient of exactly 1 hands the lower ones to the monic C
// function untouched: the same bits as calling it directly.
TEST(CppWrapper, ClosedFormSolversMatchTheCFunctions) {
    // Coefficients chosen so that a swapped argument changes the roots.
    const double cubics[][3] = {{-6, 11, -6}, {0, -3, 2}, {-3, 3, -1}, {0, 0, -8}, {1, 2, 3}};
    // A caller's workspace gives the same as the thread's vector, and so does
    // one that still holds the roots of another call.
    auto workspace = zul::DoubleVector::from(std::vector<double>{9, 9, 9, 9, 9});
    ASSERT_TRUE(workspace);
    for (const auto& k : cubics) {
        const auto reference = c_roots([&](cstd_vectord* v) {
            return cmath_solveCubic(k[0], k[1], k[2], v);
        });
        expect_same_roots(zul::solve_cubic(1, k[0], k[1], k[2]), reference);
        expect_same_roots(zul::solve_cubic(1, k[0], k[1], k[2], *workspace), reference);
    }
    const double quartics[][4] = {{-10, 35, -50, 24}, {0, -5, 0, 4}, {-3, 3, -3, 2},
                                  {-8, 22, -24, 9},   {0, 0, 0, -16}, {1, -7, 2, 3},
                                  {0, 0, 0, 1}};  // x^4 + 1: no root
    for (const auto& k : quartics) {
        const auto reference = c_roots([&](cstd_vectord* v) {
            return cmath_solveQuartic(k[0], k[1], k[2], k[3], v);
        });
        expect_same_roots(zul::solve_quartic(1, k[0], k[1], k[2], k[3]), reference);
        expect_same_roots(zul::solve_quartic(1, k[0], k[1], k[2], k[3], *workspace), reference);
    }
    const double polynomials[][5] = {{1, -10, 35, -50, 24}, {0, 2, -12, 22, -12}, {0, 0, 2, -6, 4},
                                     {0, 0, 0, 2, 4},       {0, 0, 0, 0, 5},      {2, -10, 1, 3, -7}};
    for (const auto& k : polynomials) {
        const auto reference = c_roots([&](cstd_vectord* v) {
            return cmath_solveMaxDegreeQuartic(k[0], k[1], k[2], k[3], k[4], v);
        });
        expect_same_roots(zul::solve_max_degree_quartic(k[0], k[1], k[2], k[3], k[4]), reference);
        expect_same_roots(
            zul::solve_max_degree_quartic(k[0], k[1], k[2], k[3], k[4], *workspace), reference);
        // The dispatcher over a view, in either order, is the same call.
        const std::vector<double> lowest(std::rbegin(k), std::rend(k));
        expect_same_roots(zul::solve(zul::highest_first(k)), reference);
        expect_same_roots(zul::solve(zul::lowest_first(lowest)), reference);
    }
}

// Another leading coefficient divides the others, as the dispatcher does in
// its cubic branch: a cubic or quartic the dispatcher takes at its full
// degree gives the same bits either way.
TEST(CppWrapper, GeneralClosedFormsDivideByTheLeadingCoefficient) {
    const double cubics[][4] = {{2, -12, 22, -12}, {-3, 0, 9, -6}, {0.1, 0.7, 1.1, 0.3},
                                {-1, 6, -11, 6}};
    for (const auto& k : cubics) {
        const auto reference = c_roots([&](cstd_vectord* v) {
            return cmath_solveCubic(k[1] / k[0], k[2] / k[0], k[3] / k[0], v);
        });
        expect_same_roots(zul::solve_cubic(k[0], k[1], k[2], k[3]), reference);
        expect_same_roots(zul::solve_max_degree_quartic(0, k[0], k[1], k[2], k[3]), reference);
    }
    const double quartics[][5] = {{2, -20, 70, -100, 48}, {-0.5, 0, 2.5, 0, -2}, {3, 1, -7, 2, 3}};
    for (const auto& k : quartics) {
        const auto reference = c_roots([&](cstd_vectord* v) {
            return cmath_solveQuartic(k[1] / k[0], k[2] / k[0], k[3] / k[0], k[4] / k[0], v);
        });
        expect_same_roots(zul::solve_quartic(k[0], k[1], k[2], k[3], k[4]), reference);
        expect_same_roots(zul::solve_max_degree_quartic(k[0], k[1], k[2], k[3], k[4]), reference);
    }
    // No leading coefficient, or one so small that a quotient overflows: not
    // a cubic or quartic in the monic form; the dispatcher takes them.
    const zul::Error invalid{ZUL_E_INVALID_ARGUMENT};
    EXPECT_EQ(zul::solve_cubic(0, 1, -3, 2).error(), invalid);
    EXPECT_EQ(zul::solve_cubic(-0.0, 1, -3, 2).error(), invalid);
    EXPECT_EQ(zul::solve_cubic(1e-300, 1, -3, 1e10).error(), invalid);
    EXPECT_EQ(zul::solve_quartic(0, 1, -6, 11, -6).error(), invalid);
    EXPECT_EQ(zul::solve_quartic(1e-310, 0, 0, 0, 1).error(), invalid);
    // The smallest leading coefficient whose quotient stays finite is taken.
    EXPECT_TRUE(zul::solve_cubic(1e-300, 1, -3, 1e8));
    EXPECT_TRUE(zul::solve_max_degree_quartic(0, 0, 1, -3, 2));
}

// The dispatcher over a view: missing high powers are zero, zero ones beyond
// x^4 are dropped, a true degree above four is refused.
TEST(CppWrapper, DispatcherOverAViewTakesDegreesUpToFour) {
    struct Case {
        zul::Polynomial p;
        std::vector<double> roots;
    };
    const Case cases[] = {
        {zul::Polynomial{}, {}},
        {zul::Polynomial{5}, {}},
        {zul::Polynomial{2, 4}, {-2}},
        {zul::Polynomial{1, -3, 2}, {2, 1}},
        {zul::Polynomial{0, -0.0, 0, 1, -3, 2}, {2, 1}},
        {zul::Polynomial{1, -10, 35, -50, 24}, {4, 3, 1, 2}},
    };
    for (const Case& c : cases) {
        const auto roots = zul::solve(c.p);
        ASSERT_TRUE(roots) << c.p.size();
        EXPECT_EQ(std::vector<double>(roots->begin(), roots->end()), c.roots) << c.p.size();
    }
    EXPECT_EQ(zul::solve(zul::Polynomial{1e-300, 0, 0, 0, 0, 1}).error(),
              zul::Error{ZUL_E_INVALID_ARGUMENT});
}

// Every C++ call refuses a NaN or an infinity among the coefficients before
// any C call, wherever it stands.
TEST(CppWrapper, NonFiniteCoefficientsAreRefused) {
    const zul::Error nonfinite{ZUL_E_NONFINITE};
    auto workspace = zul::DoubleVector::create();
    ASSERT_TRUE(workspace);
    for (double bad : {kNaN, -kNaN, kInf, -kInf}) {
        EXPECT_EQ(zul::solve_quadratic(bad, 1, 1).error(), nonfinite);
        EXPECT_EQ(zul::solve_quadratic(1, 1, bad).error(), nonfinite);
        EXPECT_EQ(zul::solve_cubic(1, bad, 1, 1).error(), nonfinite);
        EXPECT_EQ(zul::solve_cubic(bad, 1, 1, 1).error(), nonfinite);
        EXPECT_EQ(zul::solve_cubic(1, 1, 1, bad, *workspace).error(), nonfinite);
        EXPECT_EQ(zul::solve_quartic(1, 0, 0, 0, bad).error(), nonfinite);
        EXPECT_EQ(zul::solve_quartic(1, 0, bad, 0, 1, *workspace).error(), nonfinite);
        EXPECT_EQ(zul::solve_max_degree_quartic(0, 0, bad, 1, 1).error(), nonfinite);
        EXPECT_EQ(zul::solve_max_degree_quartic(bad, 0, 0, 1, 1, *workspace).error(), nonfinite);
        EXPECT_EQ(zul::solve_for_y_equals_x_plus_xxxk_minus_c(bad, 1).error(), nonfinite);
        EXPECT_EQ(zul::solve_for_y_equals_x_plus_xxxk_minus_c(1, bad).error(), nonfinite);
        const zul::Polynomial p{1, bad, 2};
        EXPECT_EQ(zul::solve(p).error(), nonfinite);
        // Beyond x^4 too, where the dispatcher would only look for zeros.
        EXPECT_EQ(zul::solve(zul::Polynomial{bad, 0, 0, 0, 0, 1}).error(), nonfinite);
        EXPECT_EQ(zul::solve_polynomial_numerically(p).error(), nonfinite);
        EXPECT_EQ(zul::complex_roots(p).error(), nonfinite);
        EXPECT_EQ(zul::evaluate(p, 1.0).error(), nonfinite);
        EXPECT_EQ(zul::evaluate(p, std::complex<double>(1.0, 1.0)).error(), nonfinite);
        EXPECT_EQ(zul::backward_error(p, 1.0).error(), nonfinite);
        // So is a point that is not finite.
        const zul::Polynomial fine{1, 0, 2};
        EXPECT_EQ(zul::evaluate(fine, bad).error(), nonfinite);
        EXPECT_EQ(zul::evaluate(fine, std::complex<double>(0.0, bad)).error(), nonfinite);
        EXPECT_EQ(zul::backward_error(fine, std::complex<double>(bad, 0.0)).error(), nonfinite);
    }
    // The largest finite values are coefficients like any other.
    const double big = std::numeric_limits<double>::max();
    EXPECT_TRUE(zul::solve_max_degree_quartic(0, 0, big, 0, -big));
    EXPECT_TRUE(zul::evaluate(zul::Polynomial{big, -big}, 1.0));
}

// A polynomial is taken only as a view that names its order: a bare span or
// vector, whose order the call would have to guess, does not compile.
template <class C>
concept EvaluatesAt = requires(C c) { zul::evaluate(c, 1.0); };
template <class C>
concept SolvesNumerically = requires(C c) { zul::solve_polynomial_numerically(c); };
template <class C>
concept GivesComplexRoots = requires(C c) { zul::complex_roots(c); };
static_assert(!EvaluatesAt<std::span<const double>> && !EvaluatesAt<std::vector<double>>);
static_assert(!SolvesNumerically<std::span<const double>> && !SolvesNumerically<std::vector<double>>);
static_assert(!GivesComplexRoots<std::span<const double>> && !GivesComplexRoots<std::vector<double>>);
static_assert(EvaluatesAt<zul::PolynomialView> && EvaluatesAt<zul::Polynomial>);
static_assert(SolvesNumerically<zul::PolynomialView> && GivesComplexRoots<zul::Polynomial>);

TEST(CppWrapper, NumericalRootsMatchTheCFunction) {
    const std::vector<std::vector<double>> cases = {
        {}, {5}, {2, 3}, {-4, 0, 1}, {-6, 11, -6, 1}, {-1000000, 0, 0, 1, 0}, {0, 0, 0}};
    for (const auto& coefficients : cases) {
        cstd_vectord input;
        ASSERT_GE(cstd_vectord_constructFromArray(&input, coefficients.data(),
                                                  static_cast<std::int64_t>(coefficients.size())),
                  0);
        const auto reference = c_roots(
            [&](cstd_vectord* v) { return cmath_solvePolynomialNumerically(&input, v); });
        cstd_vectord_destruct(&input);
        expect_same_roots(zul::solve_polynomial_numerically(zul::lowest_first(coefficients)),
                          reference);
        const zul::Polynomial highest = zul::Polynomial::from_lowest_first(coefficients);
        expect_same_roots(zul::solve_polynomial_numerically(highest), reference);
    }
}

TEST(CppWrapper, CubicWithLinearTermMatchesTheCFunction) {
    const double cases[][2] = {{2, 1}, {1, 0.01}, {1, -0.01}, {5, -1}, {3, 0}, {0, -2}, {-4, 1e-300}};
    for (const auto& k : cases) {
        double x = 0;
        const std::int32_t status = cmath_solveForYEqualsXPlusXXXKMinusC(k[0], k[1], &x);
        const auto r = zul::solve_for_y_equals_x_plus_xxxk_minus_c(k[0], k[1]);
        ASSERT_TRUE(r);
        EXPECT_EQ(r.status(), status);
        EXPECT_EQ(bits(*r), bits(x)) << k[0] << " " << k[1];
    }
}

TEST(CppWrapper, FitsMatchTheCFunctionsInBothForms) {
    const std::vector<cmath_vect> cubic = {{-2, -11}, {-1, 0}, {0, 1}, {1, 2}, {2, 13}, {3, 46}};
    const std::vector<cmath_vect> parabola = {{0, 1}, {1, 2}, {2, 5}};
    for (const auto& points : {cubic, parabola}) {
        double a3 = 0, a2 = 0, a1 = 0, a0 = 0;
        const std::int32_t status = cmath_fitThirdOrderPolynomial(
            points.data(), static_cast<std::int32_t>(points.size()), &a3, &a2, &a1, &a0);
        ASSERT_GE(status, 0);
        const auto fit = zul::fit_third_order_polynomial(points);
        ASSERT_TRUE(fit);
        EXPECT_EQ(fit.status(), status);
        EXPECT_EQ(bits(fit->a3), bits(a3));
        EXPECT_EQ(bits(fit->a2), bits(a2));
        EXPECT_EQ(bits(fit->a1), bits(a1));
        EXPECT_EQ(bits(fit->a0), bits(a0));

        auto vector = zul::PointVector::from(points);
        ASSERT_TRUE(vector);
        const auto from_vector = zul::fit_third_order_polynomial(*vector);
        ASSERT_TRUE(from_vector);
        EXPECT_EQ(bits(from_vector->a3), bits(a3));
        EXPECT_EQ(bits(from_vector->a0), bits(a0));
        // Three distinct x: the parabola, and the result says so.
        EXPECT_EQ(fit->parabola, points.size() == 3);
        EXPECT_EQ(from_vector->parabola, fit->parabola);
    }
    // Points far from x = 0 with twenty distinct x: the cubic.
    std::vector<cmath_vect> far;
    for (int i = 0; i < 20; ++i) {
        const double t = -1.0 + 0.1 * i;
        far.push_back({2020.0 + t, ((0.5 * t - 1.0) * t + 2.0) * t + 3.0});
    }
    const auto cubicFar = zul::fit_third_order_polynomial(far);
    ASSERT_TRUE(cubicFar);
    EXPECT_FALSE(cubicFar->parabola);
    EXPECT_NEAR(cubicFar->a3, 0.5, 1e-6);
}

TEST(CppWrapper, FitFailureIsTheSolvesStatus) {
    // One point: both normal matrices are singular, and the fit's failure is
    // the parabola solve's status, unchanged.
    const std::vector<cmath_vect> one = {{1, 1}};
    double a3 = 7, a2 = 7, a1 = 7, a0 = 7;
    const std::int32_t status = cmath_fitThirdOrderPolynomial(one.data(), 1, &a3, &a2, &a1, &a0);
    const auto fit = zul::fit_third_order_polynomial(one);
    EXPECT_EQ(fit.status(), status);
    EXPECT_EQ(fit.has_value(), status >= 0);
}

TEST(CppOwners, DoubleVectorRoundTripAndMove) {
    const std::vector<double> values{1.5, -0.0, kInf, 3.0};
    auto v = zul::DoubleVector::from(values);
    ASSERT_TRUE(v);
    EXPECT_EQ(*v->size(), 4);
    ASSERT_TRUE(v->push_back(kNaN));
    const auto copy = v->to_vector();
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->size(), 5u);
    EXPECT_EQ(bits((*copy)[1]), bits(-0.0));
    EXPECT_NE((*copy)[4], (*copy)[4]);

    cstd_vectord* object = v->get();
    zul::DoubleVector moved = std::move(*v);
    EXPECT_EQ(moved.get(), object);  // the C object itself does not move
    EXPECT_EQ(v->get(), nullptr);
    ASSERT_TRUE(moved.resize(1));
    EXPECT_EQ(*moved.to_vector(), std::vector<double>{1.5});
}

TEST(CppOwners, ConstructionFailuresAreTypedErrors) {
    const auto v = zul::DoubleVector::create(-1);
    ASSERT_FALSE(v);
    EXPECT_EQ(v.error().status, CSTD_VECTORD_E_NEGATIVE);
    EXPECT_EQ(v.error().name(), "CSTD_VECTORD_E_NEGATIVE");

    const auto p = zul::PointVector::create(-1);
    ASSERT_FALSE(p);
    EXPECT_EQ(p.error().status, CSTD_VECTOR_CMATH_VECT_E_NEGATIVE);

    const auto m = zul::Matrix::create(-1, 2);
    ASSERT_FALSE(m);
    EXPECT_EQ(m.error().status, CMATH_NMMATRIX_E_INVALID_SIZE);
}

TEST(CppOwners, PointVectorHoldsThePoints) {
    auto p = zul::PointVector::create(0);
    ASSERT_TRUE(p);
    ASSERT_TRUE(p->push_back({1.0, 2.0}));
    ASSERT_TRUE(p->push_back({-3.0, 4.5}));
    const auto points = p->to_vector();
    ASSERT_TRUE(points);
    ASSERT_EQ(points->size(), 2u);
    EXPECT_EQ((*points)[1].x, -3.0);
    EXPECT_EQ((*points)[1].y, 4.5);
}

TEST(CppOwners, MatrixSolveAndEigenvalues) {
    auto a = zul::Matrix::create(2, 2);
    auto b = zul::Matrix::create(2, 1);
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    (*a)(0, 0) = 4.0;
    (*a)(0, 1) = 1.0;
    (*a)(1, 0) = 2.0;
    (*a)(1, 1) = 3.0;
    (*b)(0, 0) = 1.0;
    (*b)(1, 0) = 2.0;
    const auto solution = zul::solve(*a, *b);
    ASSERT_TRUE(solution) << solution.error().name();
    EXPECT_EQ(*solution->x.shape(), (zul::Matrix::Shape{2, 1}));
    EXPECT_NEAR(solution->x(0, 0), 0.1, 1e-15);
    EXPECT_NEAR(solution->x(1, 0), 0.6, 1e-15);
    EXPECT_GE(solution->condition_estimate, 1.0);

    // Eigenvalues of [[4, 1], [2, 3]]: 2 and 5, both real.
    const auto eigen = zul::eigenvalues(*a);
    ASSERT_TRUE(eigen) << eigen.error().name();
    ASSERT_EQ(eigen->first.size(), 2u);
    EXPECT_TRUE(eigen->second.empty());
    EXPECT_NEAR(eigen->first[0] + eigen->first[1], 7.0, 1e-13);
    EXPECT_NEAR(eigen->first[0] * eigen->first[1], 10.0, 1e-13);

    auto singular = zul::Matrix::create(2, 2, 1.0);
    ASSERT_TRUE(singular);
    const auto refused = zul::solve(*singular, *b);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().status, CMATH_E_SINGULAR);
}

TEST(CppRoots, IsAFixedRangeOfUpToFourRoots) {
    static_assert(std::is_trivially_copyable_v<zul::Roots>);
    static_assert(std::is_same_v<decltype(*std::declval<zul::Roots>().begin()), const double&>);
    zul::Roots r;
    EXPECT_TRUE(r.empty());
    EXPECT_EQ(r.begin(), r.end());
    for (double x : {4.0, -0.0, kInf, 1.5}) EXPECT_TRUE(r.push_back(x));
    EXPECT_FALSE(r.push_back(7.0));  // full: nothing changes
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r.end() - r.begin(), 4);
    EXPECT_EQ(bits(r[1]), bits(-0.0));
    EXPECT_EQ(r[3], 1.5);
    const std::span<const double> view = r;
    EXPECT_EQ(view.data(), r.data());
    EXPECT_EQ(view.size(), 4u);

    zul::Roots same;
    for (double x : r) EXPECT_TRUE(same.push_back(x));
    EXPECT_EQ(r, same);
    zul::Roots shorter;
    EXPECT_TRUE(shorter.push_back(4.0));
    EXPECT_NE(r, shorter);

    // == compares the values: -0.0 equals 0.0, a NaN equals nothing.
    const auto one = [](double x) {
        zul::Roots roots;
        EXPECT_TRUE(roots.push_back(x));
        return roots;
    };
    EXPECT_EQ(one(-0.0), one(0.0));
    EXPECT_NE(one(kNaN), one(kNaN));
    EXPECT_NE(one(1.0), one(std::nextafter(1.0, 2.0)));
    EXPECT_NE(one(kInf), one(-kInf));
}

// The closed forms write into a vector that keeps its storage: once it has
// been used, no call moves its elements, so no call allocated.
TEST(CppRoots, ClosedFormsReuseTheirVector) {
    const auto first_element = [](const cstd_vectord* v) {
        const double* begin = nullptr;
        std::int32_t n = 0;
        EXPECT_GE(cstd_vectord_getBeginSizeConst(v, &begin, &n), 0);
        return begin;
    };
    ASSERT_TRUE(zul::solve_quartic(1, -10, 35, -50, 24));
    cstd_vectord* mine = zul::detail::thread_root_vector();
    ASSERT_NE(mine, nullptr);
    const double* storage = first_element(mine);
    ASSERT_NE(storage, nullptr);

    auto workspace = zul::DoubleVector::create();
    ASSERT_TRUE(workspace);
    ASSERT_TRUE(zul::solve_quartic(1, -10, 35, -50, 24, *workspace));
    const double* theirs = first_element(workspace->get());

    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(zul::solve_cubic(1, -6, 11, -6));        // three roots
        ASSERT_TRUE(zul::solve_cubic(2, 0, 0, -16));         // one
        ASSERT_TRUE(zul::solve_quartic(1, 0, -5, 0, 4));     // four
        ASSERT_TRUE(zul::solve_max_degree_quartic(0, 0, 2, -6, 4));
        ASSERT_TRUE(zul::solve(zul::Polynomial{1, -3, 2}));
        ASSERT_TRUE(zul::solve_cubic(1, 1, 2, 3, *workspace));
        ASSERT_TRUE(zul::solve_quartic(1, 0, -5, 0, 4, *workspace));
        EXPECT_EQ(zul::detail::thread_root_vector(), mine);
        EXPECT_EQ(first_element(mine), storage);
        EXPECT_EQ(first_element(workspace->get()), theirs);
    }

    // A moved-from workspace holds no vector: a typed error, no call.
    zul::DoubleVector taken = std::move(*workspace);
    const auto none = zul::solve_cubic(1, -6, 11, -6, *workspace);
    ASSERT_FALSE(none);
    EXPECT_EQ(none.error().status, CSTD_VECTORD_E_NULL);
    EXPECT_TRUE(zul::solve_cubic(1, -6, 11, -6, taken));
}

// Each thread has its own vector: threads solving at once get the C bits.
TEST(CppThreads, ClosedFormsFromManyThreadsAtOnce) {
    const double quartic[4] = {-3, 3, -3, 2};
    const auto reference = c_roots([&](cstd_vectord* v) {
        return cmath_solveQuartic(quartic[0], quartic[1], quartic[2], quartic[3], v);
    });
    const auto cubic_reference =
        c_roots([](cstd_vectord* v) { return cmath_solveCubic(-6, 11, -6, v); });
    std::vector<int> mismatches(8, 0);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < mismatches.size(); ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i) {
                const auto q =
                    zul::solve_quartic(1, quartic[0], quartic[1], quartic[2], quartic[3]);
                const auto c = zul::solve_cubic(1, -6, 11, -6);
                if (!q || !c || bits(*q) != bits(reference.second) ||
                    bits(*c) != bits(cubic_reference.second)) {
                    ++mismatches[t];
                }
            }
        });
    }
    for (std::thread& t : threads) t.join();
    for (int m : mismatches) EXPECT_EQ(m, 0);
}

// The polynomial with the given roots, constant term first.
std::vector<double> with_roots(std::span<const double> roots) {
    std::vector<double> p{1.0};
    for (double r : roots) {
        std::vector<double> q(p.size() + 1, 0.0);
        for (std::size_t i = 0; i < p.size(); ++i) {
            q[i + 1] += p[i];
            q[i] -= r * p[i];
        }
        p = q;
    }
    return p;
}

// p(x) in long double (64-bit significand): a reference 2^-11 times finer
// than the double evaluation, enough to check its error bound.
long double reference_value(std::span<const double> p, double x) {
    long double y = 0.0L;
    for (std::size_t i = p.size(); i-- > 0;) {
        y = y * static_cast<long double>(x) + static_cast<long double>(p[i]);
    }
    return y;
}

TEST(CppEvaluate, TheBoundHoldsAndIsNotVacuous) {
    const double eight[] = {1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<double> wilkinson = with_roots(eight);
    struct Case {
        std::vector<double> p;
        double x;
    };
    const Case cases[] = {
        // Near the roots the value is all rounding error.
        {wilkinson, 3.0000000001}, {wilkinson, 7.9999999}, {wilkinson, 5.5}, {wilkinson, -1.25},
        {{-2, 0, 1}, 1.4142135623730951},  // x^2 - 2 at sqrt(2)
        {{1, -3, 3, -1}, 1.0000001},       // (1 - x)^3
        {{0.1, 0.2, 0.3}, 0.7},            // no cancellation at all
    };
    const double u = std::numeric_limits<double>::epsilon() / 2;
    for (const Case& c : cases) {
        const zul::Evaluation e = *zul::evaluate(zul::lowest_first(c.p), c.x);
        const long double exact = reference_value(c.p, c.x);
        EXPECT_EQ(bits(e.value), bits(zul::detail::horner(c.p, c.x).p.value));
        // The same polynomial stored highest power first: the same bits.
        const zul::Polynomial highest = zul::Polynomial::from_lowest_first(c.p);
        EXPECT_EQ(bits(zul::evaluate(highest, c.x)->value), bits(e.value));
        EXPECT_EQ(bits(zul::evaluate(highest, c.x)->error_bound), bits(e.error_bound));
        EXPECT_LE(std::fabs(static_cast<long double>(e.value) - exact),
                  static_cast<long double>(e.error_bound))
            << c.x;
        // Never above the a-priori bound 2n u sum |a_i| |x|^i.
        double magnitude = 0;
        for (std::size_t i = c.p.size(); i-- > 0;) magnitude = magnitude * std::fabs(c.x) + std::fabs(c.p[i]);
        EXPECT_LE(e.error_bound, 2.0 * static_cast<double>(c.p.size()) * u * magnitude) << c.x;
        EXPECT_GT(e.error_bound, 0.0) << c.x;
    }
    // Exact cases: no polynomial, a constant, integers.
    EXPECT_EQ(zul::evaluate({}, 3.0)->value, 0.0);
    EXPECT_EQ(zul::evaluate({}, 3.0)->error_bound, 0.0);
    EXPECT_EQ(zul::evaluate(zul::Polynomial{-2.5}, 1e300)->value, -2.5);
    EXPECT_EQ(zul::evaluate(zul::Polynomial{-2.5}, 1e300)->error_bound, 0.0);
    // The running bound itself, by hand for x^3 - 6x^2 + 11x - 6 at 4: mu
    // runs 1/2, 4, 19, 82 with y = 1, -2, 3, 6, so the bound is (2*82 - 6) u.
    const zul::Polynomial cubic{1, -6, 11, -6};
    const zul::Evaluation at4 = *zul::evaluate(cubic, 4.0);
    EXPECT_EQ(at4.value, 6.0);
    EXPECT_EQ(at4.error_bound, 158.0 * u);
    EXPECT_EQ(zul::evaluate(cubic, -4.0)->error_bound,
              (2.0 * 606.0 - 210.0) * u);  // mu 1/2, 12, 99, 606; y = -210
}

TEST(CppRefine, PolishesTheRootsOfTheSolvers) {
    // (x - 1)...(x - 8) through the numerical solver, and a quartic with roots
    // spread over seven decades through the closed form.
    const double eight[] = {1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<double> wilkinson = with_roots(eight);
    const auto numeric = zul::solve_polynomial_numerically(zul::lowest_first(wilkinson));
    ASSERT_TRUE(numeric);
    ASSERT_EQ(numeric->size(), 8u);
    for (double x : *numeric) {
        const double exact = std::round(x);
        const zul::Refinement r = zul::refine_root(zul::lowest_first(wilkinson), x);
        EXPECT_TRUE(r.converged) << x;
        EXPECT_LE(std::fabs(r.at_root.value), r.at_root.error_bound);
        EXPECT_LE(std::fabs(r.root - exact), std::fabs(x - exact)) << x;
        EXPECT_LE(std::fabs(r.root - exact) / exact, 1e-11) << x;
    }

    const double spread[] = {1e-3, 1, 1e3, 1e4};
    const std::vector<double> q = with_roots(spread);
    const auto closed = zul::solve_quartic(q[4], q[3], q[2], q[1], q[0]);
    ASSERT_TRUE(closed);
    ASSERT_EQ(closed->size(), 4u);
    for (double x : *closed) {
        double exact = spread[0];
        for (double s : spread) if (std::fabs(x - s) < std::fabs(x - exact)) exact = s;
        // The closed form's roots pass its own backward-error check; refining
        // starts from each moved by 1e-6 so that there is something to gain.
        const double start = x * (1 + 1e-6);
        const zul::Refinement r = zul::refine_root(zul::lowest_first(q), start);
        EXPECT_TRUE(r.converged) << x;
        EXPECT_GE(r.steps, 1) << x;
        EXPECT_LE(std::fabs(r.root - exact) / exact, 4 * std::numeric_limits<double>::epsilon()) << x;
    }
}

// A Newton step that does not lower |p| is never taken, not even the first
// one: from these starts it would raise |p| (x^2 + 1 from 0.5 to -0.75,
// |p| 1.25 to 1.5625; x^2 + 3 from 0.99 to -1.0201, |p| 3.9801 to 4.0406)
// or leave it exactly as it was (x^2 + 3 from 1 to -1, |p| 4 both; taking
// such steps would swing between 1 and -1 until the step limit). So the
// start comes back unchanged, with no step.
TEST(CppRefine, NeverTakesAStepThatDoesNotLowerP) {
    struct Case {
        std::vector<double> p;
        double start;
    };
    const Case cases[] = {{{1, 0, 1}, 0.5}, {{3, 0, 1}, 0.99}, {{3, 0, 1}, 1.0}, {{3, 0, 1}, -1.0}};
    for (const Case& c : cases) {
        const zul::Refinement r = zul::refine_root(zul::lowest_first(c.p), c.start);
        EXPECT_EQ(r.steps, 0) << c.start;
        EXPECT_EQ(bits(r.root), bits(c.start)) << c.start;
        EXPECT_EQ(bits(r.at_root.value), bits(zul::evaluate(zul::lowest_first(c.p), c.start)->value)) << c.start;
        EXPECT_FALSE(r.converged) << c.start;
    }
    // The other side: a step that lowers |p| only a little is taken
    // (x^2 + 3 from 1.01 to -0.98015, |p| 4.0201 to 3.9607).
    const std::vector<double> p{3, 0, 1};
    const zul::Refinement lowered = zul::refine_root(zul::lowest_first(p), 1.01, 1);
    EXPECT_EQ(lowered.steps, 1);
    EXPECT_LT(std::fabs(lowered.at_root.value), std::fabs(zul::evaluate(zul::lowest_first(p), 1.01)->value));
}

TEST(CppRefine, StopsWhereThereIsNothingToGain) {
    const std::vector<double> cubic{-6, 11, -6, 1};
    // An exact root: no step.
    const zul::Refinement exact = zul::refine_root(zul::lowest_first(cubic), 2.0);
    EXPECT_TRUE(exact.converged);
    EXPECT_EQ(exact.steps, 0);
    EXPECT_EQ(exact.root, 2.0);
    // A start off by 1e-6 converges in a few quadratic steps.
    const zul::Refinement near = zul::refine_root(zul::lowest_first(cubic), 3.000001);
    EXPECT_TRUE(near.converged);
    EXPECT_GE(near.steps, 1);
    EXPECT_LE(near.steps, 4);
    EXPECT_NEAR(near.root, 3.0, 1e-15);
    // A step limit is kept, and reported as not converged.
    const zul::Refinement limited = zul::refine_root(zul::lowest_first(cubic), 3.1, 1);
    EXPECT_EQ(limited.steps, 1);
    EXPECT_FALSE(limited.converged);

    // x^2 + 1 has no real root: Newton stops at the first step that does not
    // lower |p|, never ends worse than it started, and says so.
    const std::vector<double> none{1, 0, 1};
    for (double start : {0.5, -3.0, 1e-8}) {
        const zul::Refinement r = zul::refine_root(zul::lowest_first(none), start);
        EXPECT_FALSE(r.converged) << start;
        EXPECT_LE(std::fabs(r.at_root.value), std::fabs(zul::evaluate(zul::lowest_first(none), start)->value));
    }
    // A zero derivative, a NaN start, no polynomial.
    const zul::Refinement flat = zul::refine_root(zul::lowest_first(none), 0.0);
    EXPECT_FALSE(flat.converged);
    EXPECT_EQ(flat.steps, 0);
    EXPECT_EQ(flat.root, 0.0);
    const zul::Refinement nan = zul::refine_root(zul::lowest_first(cubic), kNaN);
    EXPECT_FALSE(nan.converged);
    EXPECT_EQ(nan.steps, 0);
    EXPECT_TRUE(zul::refine_root(zul::PolynomialView{}, 5.0).converged);
}

}  // namespace
