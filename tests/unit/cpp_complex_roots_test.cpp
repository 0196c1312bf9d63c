// The C++ header's complex roots: every root of known polynomials to their
// conditioning, exact conjugate pairs, the numerical solver's real roots to
// the bit where it reports them, small backward errors at high degree, the
// caller-owned output, failures passed on unchanged; and the complex
// evaluation and backward error the roots are checked with.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "zulmthv142_x64.hpp"

namespace {

using Complex = std::complex<double>;

constexpr double kEps = std::numeric_limits<double>::epsilon();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

std::string text(const std::vector<Complex>& roots) {
    std::string out;
    for (const Complex& z : roots) {
        out += " (" + std::to_string(z.real()) + ", " + std::to_string(z.imag()) + ")";
    }
    return out;
}

// Every member of a complex pair is followed (or preceded) by its exact
// conjugate: the positive imaginary part first, the next one its mirror.
void expect_exact_pairs(const std::vector<Complex>& roots, const std::string& where) {
    for (std::size_t j = 0; j < roots.size(); ++j) {
        if (roots[j].imag() > 0.0) {
            ASSERT_LT(j + 1, roots.size()) << where << text(roots);
            EXPECT_EQ(bits(roots[j + 1].real()), bits(roots[j].real())) << where << text(roots);
            EXPECT_EQ(bits(roots[j + 1].imag()), bits(-roots[j].imag())) << where << text(roots);
            ++j;
        } else {
            EXPECT_EQ(roots[j].imag(), 0.0) << where << ", root " << j << text(roots);
        }
    }
}

struct Known {
    const char* name;
    std::vector<double> coefficients;  // constant term first
    std::vector<Complex> roots;
    double tolerance;                  // on |computed - exact|
};

// The expected roots, each matched to the nearest computed one not yet taken.
void expect_roots(const Known& k) {
    const auto got = zul::complex_roots(zul::lowest_first(k.coefficients));
    ASSERT_TRUE(got) << k.name << ": " << got.error().name();
    EXPECT_EQ(got.status(), 0) << k.name;
    ASSERT_EQ(got->size(), k.roots.size()) << k.name << text(*got);
    EXPECT_EQ(got->size(), zul::complex_root_count(zul::lowest_first(k.coefficients))) << k.name;
    std::vector<bool> taken(got->size(), false);
    for (const Complex& exact : k.roots) {
        std::size_t best = got->size();
        for (std::size_t j = 0; j < got->size(); ++j) {
            if (!taken[j] && (best == got->size() ||
                              std::abs((*got)[j] - exact) < std::abs((*got)[best] - exact))) {
                best = j;
            }
        }
        taken[best] = true;
        EXPECT_LE(std::abs((*got)[best] - exact), k.tolerance)
            << k.name << ": (" << exact.real() << ", " << exact.imag() << ")" << text(*got);
    }
    expect_exact_pairs(*got, k.name);
}

TEST(CppComplexRoots, KnownPolynomials) {
    const double third = 2.0943951023931957;  // 2 pi / 3
    const std::vector<Known> cases = {
        {"x^2 + 1", {1, 0, 1}, {{0, 1}, {0, -1}}, 4 * kEps},
        {"(x - 1)(x^2 + 2x + 5)", {-5, 3, 1, 1}, {{1, 0}, {-1, 2}, {-1, -2}}, 16 * kEps},
        {"x^2 - 4", {-4, 0, 1}, {{2, 0}, {-2, 0}}, 8 * kEps},
        {"x^2 (no line for the scale)", {0, 0, 1}, {{0, 0}, {0, 0}}, 0.0},
        // The zero leading coefficients go, of either sign: z^3 = 1e6.
        {"x^3 - 1e6, padded",
         {-1e6, 0, 0, 1, 0, -0.0},
         {{100, 0}, {100 * std::cos(third), 100 * std::sin(third)},
          {100 * std::cos(third), -100 * std::sin(third)}},
         1e-12},
        // Four decades apart, with a pair: (x - 1e-2)(x - 1e2)(x^2 + 1).
        {"(x - 1e-2)(x - 1e2)(x^2 + 1)",
         {1, -100.01, 2, -100.01, 1},
         {{1e-2, 0}, {1e2, 0}, {0, 1}, {0, -1}},
         1e-13},
    };
    for (const Known& k : cases) expect_roots(k);
}

// x^2 - 2x + 1 + d has the roots 1 +- sqrt(d) i. The solver counts an
// eigenvalue as real when |Im z| <= 1e-5 |z|, so for d = 1e-12 (Im 1e-6) it
// reports the real double root 1, 1, and for d = 1e-9 (Im 3.2e-5) nothing;
// here both pairs come back as they are. The pair is ill-conditioned: a
// coefficient change of u moves it by about u / |p'| = u / (2 sqrt(d)), so
// 1e-12 gives the imaginary part to about 1e-10 (measured: 5.5e-11).
TEST(CppComplexRoots, ClosePairsStayComplex) {
    for (const double d : {1e-12, 1e-9}) {
        const std::vector<double> p{1.0 + d, -2.0, 1.0};
        const double im = std::sqrt(p[0] - 1.0);  // d as stored
        const auto roots = zul::complex_roots(zul::lowest_first(p));
        ASSERT_TRUE(roots);
        ASSERT_EQ(roots->size(), 2u);
        expect_exact_pairs(*roots, "close pair");
        EXPECT_NEAR((*roots)[0].real(), 1.0, 1e-15) << d;
        EXPECT_NEAR((*roots)[0].imag(), im, 4 * kEps / (2 * im)) << d;

        const auto real = zul::solve_polynomial_numerically(zul::lowest_first(p));
        ASSERT_TRUE(real);
        if (d < 1e-10) {
            ASSERT_EQ(real->size(), 2u);
            EXPECT_EQ(bits((*real)[0]), bits((*roots)[0].real()));
            EXPECT_EQ(bits((*real)[1]), bits((*roots)[1].real()));
        } else {
            EXPECT_TRUE(real->empty());
        }
    }
}

// Where the solver reports a root it is the real part of a root here, to the
// bit and in the same order: the same scale, matrix and eigenvalue iteration.
// It reports exactly those whose |Im z| <= 1e-5 |z|.
TEST(CppComplexRoots, AgreesWithTheSolversRealRoots) {
    std::mt19937_64 random(20);
    std::normal_distribution<double> normal(0.0, 1.0);
    std::vector<std::vector<double>> cases = {
        {-6, 11, -6, 1}, {-5, 3, 1, 1}, {1, 0, 1}, {-4, 0, 1}, {2, 3}, {0, 0, 1}, {5}, {}};
    for (int degree : {5, 12, 30}) {
        std::vector<double> c(static_cast<std::size_t>(degree) + 1);
        for (double& x : c) x = normal(random);
        cases.push_back(c);
    }
    for (const auto& c : cases) {
        const auto all = zul::complex_roots(zul::lowest_first(c));
        const auto real = zul::solve_polynomial_numerically(zul::lowest_first(c));
        ASSERT_TRUE(all);
        ASSERT_TRUE(real);
        std::vector<double> expected;
        for (const Complex& z : *all) {
            if (std::fabs(z.imag()) <= 1e-5 * std::abs(z)) expected.push_back(z.real());
        }
        ASSERT_EQ(real->size(), expected.size()) << c.size() << text(*all);
        for (std::size_t j = 0; j < expected.size(); ++j) {
            EXPECT_EQ(bits((*real)[j]), bits(expected[j])) << c.size() << ", root " << j;
        }
    }
}

// Degree 24 and 40, N(0, 1) coefficients and coefficients spread over 16
// decades: every root's backward error within 4 n eps (measured: at most
// 1.4 n eps, at degree 40 with N(0, 1) coefficients), every pair exact; and
// the measure is not vacuous: a root moved by 1e-8 of its size has one some
// 1e-9 or more.
TEST(CppComplexRoots, HighDegreeBackwardErrorsAreSmall) {
    std::mt19937_64 random(42);
    std::normal_distribution<double> normal(0.0, 1.0);
    std::uniform_real_distribution<double> decades(-8.0, 8.0);
    for (const bool spread : {false, true}) {
        for (const int degree : {24, 40}) {
            std::vector<double> c(static_cast<std::size_t>(degree) + 1);
            for (double& x : c) x = normal(random) * (spread ? std::pow(10.0, decades(random)) : 1.0);
            const auto roots = zul::complex_roots(zul::lowest_first(c));
            ASSERT_TRUE(roots) << roots.error().name();
            ASSERT_EQ(roots->size(), static_cast<std::size_t>(degree));
            expect_exact_pairs(*roots, "random");
            for (const Complex& z : *roots) {
                const double e = *zul::backward_error(zul::lowest_first(c), z);
                EXPECT_LE(e, 4.0 * degree * kEps) << degree << (spread ? " spread " : " ") << z;
                EXPECT_GT(*zul::backward_error(zul::lowest_first(c), z * (1.0 + 1e-8)), 1e3 * e + 1e-14) << z;
            }
        }
    }
}

TEST(CppComplexRoots, DegreeOneAndNothingToSolve) {
    const auto one = zul::complex_roots(zul::lowest_first(std::vector<double>{2, 3}));
    ASSERT_TRUE(one);
    ASSERT_EQ(one->size(), 1u);
    EXPECT_EQ(bits((*one)[0].real()), bits(-2.0 / 3.0));
    EXPECT_EQ(bits((*one)[0].imag()), bits(0.0));
    // A zero leading coefficient makes it degree 1; its sign goes with it.
    const auto dropped = zul::complex_roots(zul::lowest_first(std::vector<double>{0, 4, -0.0}));
    ASSERT_TRUE(dropped);
    ASSERT_EQ(dropped->size(), 1u);
    EXPECT_EQ(bits((*dropped)[0].real()), bits(-0.0));
    for (const auto& none : std::vector<std::vector<double>>{{}, {5}, {0, 0, 0}, {7, -0.0}}) {
        const auto r = zul::complex_roots(zul::lowest_first(none));
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->empty());
        EXPECT_EQ(r.status(), 0);
        EXPECT_EQ(zul::complex_root_count(zul::lowest_first(none)), 0u);
    }
}

// The caller's span: the roots go to its first elements, the rest untouched;
// one too short is refused before anything is written.
TEST(CppComplexRoots, IntoTheCallersSpan) {
    const std::vector<double> p{-5, 3, 1, 1, 0};
    const Complex mark(99.0, 99.0);
    std::vector<Complex> room(5, mark);
    const auto got = zul::complex_roots(zul::lowest_first(p), room);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->data(), room.data());
    ASSERT_EQ(got->size(), 3u);
    EXPECT_EQ(room[3], mark);
    EXPECT_EQ(room[4], mark);
    const auto same = zul::complex_roots(zul::lowest_first(p));
    ASSERT_TRUE(same);
    for (std::size_t j = 0; j < 3; ++j) {
        EXPECT_EQ(bits(room[j].real()), bits((*same)[j].real()));
        EXPECT_EQ(bits(room[j].imag()), bits((*same)[j].imag()));
    }

    std::vector<Complex> exact(3, mark);
    EXPECT_TRUE(zul::complex_roots(zul::lowest_first(p), exact));
    std::vector<Complex> short_by_one(2, mark);
    const auto refused = zul::complex_roots(zul::lowest_first(p), short_by_one);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().status, CSTD_VECTORD_E_TOO_LARGE);
    EXPECT_EQ(short_by_one[0], mark);
    EXPECT_EQ(short_by_one[1], mark);
}

// A coefficient that is not finite is refused before any call, wherever it
// stands (a NaN leading coefficient is not dropped as a zero, and degree 1
// does not divide by it), while the C solver keeps its own answer, the
// eigenvalue call's refusal. (Failures of every sibling call are in
// tests/faults/cpp_complex_roots_faults_test.cpp.)
TEST(CppComplexRoots, NonFiniteCoefficientsAreRefused) {
    const std::vector<std::vector<double>> cases = {
        {1, kNaN, 1}, {1, 0, kNaN}, {kNaN, 0, 0, 1}, {1, kInf, 1}, {1, 0, kNaN, 0}};
    for (const auto& c : cases) {
        const auto roots = zul::complex_roots(zul::lowest_first(c));
        ASSERT_FALSE(roots);
        EXPECT_EQ(roots.error().status, ZUL_E_NONFINITE);
        std::vector<Complex> room(c.size());
        EXPECT_EQ(zul::complex_roots(zul::lowest_first(c), room).status(), ZUL_E_NONFINITE);
        cstd_vectord input;
        cstd_vectord output;
        ASSERT_GE(cstd_vectord_constructFromArray(&input, c.data(),
                                                  static_cast<std::int64_t>(c.size())), 0);
        ASSERT_GE(cstd_vectord_construct(&output, 0), 0);
        EXPECT_EQ(cmath_solvePolynomialNumerically(&input, &output), CMATH_NMMATRIX_E_NONFINITE);
        cstd_vectord_destruct(&input);
        cstd_vectord_destruct(&output);
    }
    EXPECT_EQ(zul::complex_roots(zul::lowest_first(std::vector<double>{kNaN, 1})).status(),
              ZUL_E_NONFINITE);
}

// p(z) in long double complex arithmetic: a reference 2^-11 times finer.
std::complex<long double> reference_value(std::span<const double> p, Complex z) {
    const std::complex<long double> x(static_cast<long double>(z.real()),
                                      static_cast<long double>(z.imag()));
    std::complex<long double> y = 0.0L;
    for (std::size_t i = p.size(); i-- > 0;) y = y * x + static_cast<long double>(p[i]);
    return y;
}

TEST(CppComplexEvaluate, TheBoundHoldsAndIsNotVacuous) {
    // (x - 1)...(x - 8) with a pair 0.5 +- 3i, near its roots and away.
    std::vector<double> p{1.0};
    for (double r : {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0}) {
        std::vector<double> q(p.size() + 1, 0.0);
        for (std::size_t i = 0; i < p.size(); ++i) {
            q[i + 1] += p[i];
            q[i] -= r * p[i];
        }
        p = q;
    }
    std::vector<double> pair(p.size() + 2, 0.0);  // times x^2 - x + 9.25
    for (std::size_t i = 0; i < p.size(); ++i) {
        pair[i] += 9.25 * p[i];
        pair[i + 1] -= p[i];
        pair[i + 2] += p[i];
    }
    const Complex points[] = {{0.5, 3.0000001}, {0.5, -3.0}, {3.0000001, 1e-9}, {7.9, 0.1},
                              {-1.25, 2.0},     {0.0, 0.0},  {1e3, -1e3}};
    const double u = kEps / 2;
    for (const Complex& z : points) {
        const zul::ComplexEvaluation e = *zul::evaluate(zul::lowest_first(pair), z);
        const std::complex<long double> exact = reference_value(pair, z);
        const std::complex<long double> value(static_cast<long double>(e.value.real()),
                                              static_cast<long double>(e.value.imag()));
        const long double error = std::abs(value - exact);
        EXPECT_LE(error, static_cast<long double>(e.error_bound)) << z;
        // Within the a-priori bound (2 sqrt 2 + 1) n u sum |a_i| |z|^i.
        double magnitude = 0;
        for (std::size_t i = pair.size(); i-- > 0;) magnitude = magnitude * std::abs(z) + std::fabs(pair[i]);
        EXPECT_LE(e.error_bound, 3.9 * static_cast<double>(pair.size()) * u * magnitude) << z;
        EXPECT_GT(e.error_bound, 0.0) << z;
    }
    // At a real z the real part has the real evaluation's bits.
    for (double x : {3.0000000001, -1.25, 0.0, 7.5}) {
        const zul::ComplexEvaluation e = *zul::evaluate(zul::lowest_first(pair), Complex(x, 0.0));
        EXPECT_EQ(bits(e.value.real()), bits(zul::evaluate(zul::lowest_first(pair), x)->value)) << x;
        EXPECT_EQ(e.value.imag(), 0.0) << x;
    }
    // By hand, x^2 + 1 at i: t = i, y = i, mu = w + 1 (w = 2 sqrt 2); then
    // t = -1, y = 0, mu = (w + 1) + w.
    const double w = 2.0 * 1.4142135623730951;
    const zul::ComplexEvaluation at_i = *zul::evaluate(zul::lowest_first(std::vector<double>{1, 0, 1}), Complex(0, 1));
    EXPECT_EQ(at_i.value, Complex(0, 0));
    EXPECT_EQ(at_i.error_bound, u * ((w + 1.0) + w));
    EXPECT_EQ(zul::evaluate(zul::lowest_first(std::vector<double>{-2.5}), Complex(1e300, 1e300))->value, Complex(-2.5, 0));
    EXPECT_EQ(zul::evaluate(zul::lowest_first(std::vector<double>{-2.5}), Complex(1e300, 1e300))->error_bound, 0.0);
    EXPECT_EQ(zul::evaluate({}, Complex(1, 1))->value, Complex(0, 0));
}

TEST(CppComplexEvaluate, BackwardError) {
    // |p(z)| / sum |c_i| |z|^i, by hand.
    EXPECT_EQ(*zul::backward_error(zul::lowest_first(std::vector<double>{-1, 1}), Complex(2, 0)), 1.0 / 3.0);
    EXPECT_EQ(*zul::backward_error(zul::lowest_first(std::vector<double>{1, 0, 1}), Complex(0, 0)), 1.0);
    EXPECT_EQ(*zul::backward_error(zul::lowest_first(std::vector<double>{-4, 0, 1}), Complex(2, 0)), 0.0);
    EXPECT_EQ(*zul::backward_error(zul::lowest_first(std::vector<double>{1, 0, 1}), Complex(0, 1)), 0.0);
    // 0 / 0: z = 0 with c0 = 0, or nothing but zeros.
    EXPECT_EQ(*zul::backward_error(zul::lowest_first(std::vector<double>{0, 3}), Complex(0, 0)), 0.0);
    EXPECT_EQ(*zul::backward_error(zul::lowest_first(std::vector<double>{0, 0}), Complex(5, 1)), 0.0);
    EXPECT_EQ(zul::backward_error(zul::lowest_first(std::vector<double>{1, 1}), Complex(kNaN, 0))
                  .status(),
              ZUL_E_NONFINITE);
    // x^2 - 1e200 x at 1e200: the powers overflow (p there is inf - inf), the
    // reversed polynomial at 1e-200 gives the ratio; and one step short of
    // overflow the direct form still serves.
    const std::vector<double> big{0, -1e200, 1};
    EXPECT_LE(*zul::backward_error(zul::lowest_first(big), Complex(1e200, 0)), kEps);
    EXPECT_NEAR(*zul::backward_error(zul::lowest_first(big), Complex(1e200, 1e192)), 1e-8 / 2, 1e-15);
    const std::vector<double> large{0, -1e150, 1};
    EXPECT_LE(*zul::backward_error(zul::lowest_first(large), Complex(1e150, 0)), kEps);
    EXPECT_NEAR(*zul::backward_error(zul::lowest_first(large), Complex(1e150, 1e142)), 1e-8 / 2, 1e-15);
}

}  // namespace
