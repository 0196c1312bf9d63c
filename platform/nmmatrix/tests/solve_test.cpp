// cmath_nmmatrix_solve: statuses and their order, exact solutions, the
// refusal of singular and ill-conditioned normal equations with the bound
// the polynomial fits use, equilibration, aliasing of X, and determinism.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "matrix_fixtures.hpp"
#include "zulmthc142_x64.h"

namespace {

using zulmthc_test::Matrix;
using Rows = std::vector<std::vector<double>>;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// solve() uses this bound by default. A condition equal to the bound passes and only a larger one
// is refused, as TheConditionIsComparedWithTheBound checks.
constexpr double kFitBound = 1e12;
constexpr int32_t kEquilibrated = CMATH_NMMATRIX_SOLVE_LU_EQUILIBRATED;
constexpr int32_t kPlain = CMATH_NMMATRIX_SOLVE_LU;

// What one solve left behind. After a refusal that never computes a condition, `condition` still
// holds the -1.0 set in solve(), and `x` is empty because X started as an empty matrix.
struct Outcome {
    int32_t status;
    double condition;
    Rows x;
};

// Builds fresh matrices for each call, so no case sees what an earlier one left, and copies X out
// before the wrappers destruct. Tests that need X to hold something beforehand call the library
// directly.
Outcome solve(const Rows& a, const Rows& b, int32_t option = kEquilibrated,
              double bound = kFitBound) {
    Matrix ma(a);
    Matrix mb(b);
    Matrix mx;
    // A computed condition number is at least 1, so -1.0 can only mean that it was not written.
    Outcome o{0, -1.0, {}};
    o.status = cmath_nmmatrix_solve(ma.get(), mb.get(), mx.get(), option, &o.condition, bound);
    o.x = mx.values();
    return o;
}

// The normal matrix of a least-squares polynomial fit of degree `degree`:
// entry (r, c) is the sum of x^(2 degree - r - c), powers by repeated
// multiplication as the fits form them.
Rows normalMatrix(const std::vector<double>& xs, int degree) {
    const int n = degree + 1;
    // sums[k] collects the sum of x^k for k = 0 to 2 * degree, seven sums for a cubic. Without
    // points they all stay 0 and the matrix is all zero, but still n x n.
    std::vector<double> sums(static_cast<size_t>(2 * degree + 1), 0.0);
    for (double x : xs) {
        // Starting at 1.0 makes sums[0] the number of points, with x = 0 counted too.
        double p = 1.0;
        for (double& s : sums) {
            s += p;
            p *= x;
        }
    }
    Rows a(static_cast<size_t>(n), std::vector<double>(static_cast<size_t>(n)));
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            // The highest power comes first: for a cubic, entry (0, 0) is sums[6] and entry (3, 3)
            // is sums[0], the point count. Solutions therefore list the coefficients from x^degree
            // down to the constant, and right-hand sides must use the same order.
            a[static_cast<size_t>(r)][static_cast<size_t>(c)] =
                sums[static_cast<size_t>(2 * degree - r - c)];
        }
    }
    return a;
}

// Evenly spaced values including both ends; spread(0, 100, 11) gives 0, 10, ..., 100. `count` must
// be at least 2, because the step divides by count - 1.
std::vector<double> spread(double from, double to, int count) {
    std::vector<double> xs;
    for (int i = 0; i < count; ++i) {
        xs.push_back(from + (to - from) * i / (count - 1));
    }
    return xs;
}

// Repeating the points multiplies each sum in the normal matrix by `times` but adds no distinct x
// value, so a rank-deficient fit stays rank-deficient however many points it has.
std::vector<double> repeated(const std::vector<double>& xs, int times) {
    std::vector<double> out;
    for (int t = 0; t < times; ++t) {
        out.insert(out.end(), xs.begin(), xs.end());
    }
    return out;
}

// ---------------------------------------------------------------- statuses

TEST(Solve, NullPointersAreRefusedFirst) {
    // A valid 1 x 1 system, so that in the first three calls the null pointer is the only thing
    // wrong.
    Matrix a(Rows{{1}});
    Matrix b(Rows{{1}});
    Matrix x;
    double cond = 0.0;
    EXPECT_EQ(cmath_nmmatrix_solve(nullptr, b.get(), x.get(), 1, &cond, kFitBound), CMATH_NMMATRIX_E_NULL);
    EXPECT_EQ(cmath_nmmatrix_solve(a.get(), nullptr, x.get(), 1, &cond, kFitBound), CMATH_NMMATRIX_E_NULL);
    EXPECT_EQ(cmath_nmmatrix_solve(a.get(), b.get(), nullptr, 1, &cond, kFitBound), CMATH_NMMATRIX_E_NULL);
    // Checked before the option.
    EXPECT_EQ(cmath_nmmatrix_solve(a.get(), b.get(), x.get(), 7, nullptr, kFitBound), CMATH_NMMATRIX_E_NULL);
}

TEST(Solve, UnknownOptionsAndBadBoundsAreRefused) {
    struct Case {
        int32_t option;
        double bound;
    };
    // Options -1 and 2 lie just outside the valid 0 and 1. The bounds are NaN or below 1, which no
    // condition number could satisfy.
    for (const Case c : {Case{-1, kFitBound}, Case{2, kFitBound}, Case{1, kNaN}, Case{1, 0.5},
                         Case{0, -kInf}, Case{1, 0.0}}) {
        // Checked before the shape: a 1 x 2 A would be a shape error.
        const Outcome o = solve({{1, 2}}, {{1}}, c.option, c.bound);
        EXPECT_EQ(o.status, CMATH_NMMATRIX_E_INVALID_OPTION) << c.option << " " << c.bound;
        // Still the starting value from solve(): this refusal must not write the condition.
        EXPECT_EQ(o.condition, -1.0);
    }
    // 1.0 is the smallest bound accepted, and a 1 x 1 matrix, whose condition is exactly 1, just
    // meets it.
    EXPECT_EQ(solve({{2}}, {{1}}, 1, 1.0).status, CMATH_NMMATRIX_OK);
}

TEST(Solve, ShapesThatDoNotFitAreRefused) {
    struct Case {
        Rows a, b;
    };
    const Case cases[] = {
        {{}, {}},                      // n = 0
        {{{1, 2}}, {{1}}},             // A not square
        {{{1, 0}, {0, 1}}, {{1}}},     // B has too few rows
        {{{1}}, {{1}, {2}}},           // B has too many rows
        {{{1}}, Rows(1)},              // B with no column
    };
    for (const Case& c : cases) {
        // Checked before finiteness.
        Rows a = c.a;
        // The NaN gives each case a second error, so E_SHAPE also proves the order of the checks.
        // A matrix without elements has nowhere to put it.
        if (!a.empty() && !a[0].empty()) {
            a[0][0] = kNaN;
        }
        EXPECT_EQ(solve(a, c.b).status, CMATH_NMMATRIX_E_SHAPE);
    }
}

TEST(Solve, NonFiniteElementsAreRefused) {
    for (double bad : {kNaN, kInf, -kInf}) {
        // An otherwise singular A: finiteness is checked before singularity.
        EXPECT_EQ(solve({{0, bad}, {0, 0}}, {{1}, {1}}).status, CMATH_NMMATRIX_E_NONFINITE);
        // With the identity as A, only the element of B can cause the refusal.
        EXPECT_EQ(solve({{1, 0}, {0, 1}}, {{1}, {bad}}).status, CMATH_NMMATRIX_E_NONFINITE);
    }
}

TEST(Solve, FailuresLeaveXAsItWas) {
    Matrix a(Rows{{1, 2}, {2, 4}});
    Matrix b(Rows{{1}, {1}});
    // A 1 x 3 shape differs from the 2 x 1 solution, so a resize before the failure would show up
    // in the values.
    Matrix x(Rows{{9, 8, 7}});
    // Comparing the row table pointer as well catches storage that was reallocated and refilled
    // with equal values.
    double** table = x.m.row;
    double cond = 0.0;
    EXPECT_EQ(cmath_nmmatrix_solve(a.get(), b.get(), x.get(), 1, &cond, kFitBound), CMATH_E_SINGULAR);
    // The call above fails once A turns out to be singular, this one already at the argument
    // checks; X must survive both.
    EXPECT_EQ(cmath_nmmatrix_solve(a.get(), b.get(), x.get(), 5, &cond, kFitBound),
              CMATH_NMMATRIX_E_INVALID_OPTION);
    EXPECT_EQ(x.m.row, table);
    EXPECT_EQ(x.values(), (Rows{{9, 8, 7}}));
}

// ------------------------------------------------- refusal of singular systems

TEST(Solve, ZeroPivotsAreSingularWithAnInfiniteCondition) {
    const Rows cases[] = {
        {{0}},
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}},  // all zero
        {{1, 2}, {0, 0}},                   // zero row
        {{0, 1}, {0, 2}},                   // zero column
        {{1, 2}, {2, 4}},                   // exactly dependent rows
    };
    for (const Rows& a : cases) {
        for (int32_t option : {kPlain, kEquilibrated}) {
            // No condition exceeds an infinite bound, so the singular status has to come from the
            // zero pivot itself.
            const Outcome o = solve(a, Rows(a.size(), std::vector<double>{1.0}), option, kInf);
            EXPECT_EQ(o.status, CMATH_E_SINGULAR);
            EXPECT_EQ(o.condition, kInf);
        }
    }
}

struct FitCase {
    const char* name;
    std::vector<double> xs;
    int degree;
    bool solved;
};

// What the least-squares fits rely on with option 1 and the bound 1e12: a
// cubic through fewer than four distinct x values is refused (so the fit
// falls back to a parabola), a cubic over [0, 100] is solved.
const FitCase kFitCases[] = {
    {"cubic, x = 1 2 3", {1, 2, 3}, 3, false},
    {"cubic, x = 1 2 3 three times", repeated({1, 2, 3}, 3), 3, false},
    {"cubic, x = 0 50 100", {0, 50, 100}, 3, false},
    {"cubic, x = 0 50 100 five times", repeated({0, 50, 100}, 5), 3, false},
    {"cubic, x = -1 0.5 7", {-1, 0.5, 7}, 3, false},
    {"cubic, x = 1000 1001 1002", {1000, 1001, 1002}, 3, false},
    {"cubic, x = 0.001 0.002 0.003", {0.001, 0.002, 0.003}, 3, false},
    {"cubic, one x value", {2, 2, 2, 2, 2}, 3, false},
    {"cubic, no point", {}, 3, false},
    {"cubic, 4 points over [0, 100]", spread(0, 100, 4), 3, true},
    {"cubic, 11 points over [0, 100]", spread(0, 100, 11), 3, true},
    {"cubic, 101 points over [0, 100]", spread(0, 100, 101), 3, true},
    {"cubic, 7 points over [-1, 1]", spread(-1, 1, 7), 3, true},
    {"parabola, x = 1 2", {1, 2}, 2, false},
    {"parabola, x = 1 2 four times", repeated({1, 2}, 4), 2, false},
    {"parabola, x = 0 100", {0, 100}, 2, false},
    {"parabola, one x value", {3, 3, 3}, 2, false},
    {"parabola, no point", {}, 2, false},
    {"parabola, x = 1 2 3", {1, 2, 3}, 2, true},
    {"parabola, x = 0 50 100", {0, 50, 100}, 2, true},
    {"parabola, 101 points over [0, 100]", spread(0, 100, 101), 2, true},
};

TEST(Solve, NormalEquationsOfFitsAreRefusedOrSolvedAsTheFitsNeed) {
    for (const FitCase& c : kFitCases) {
        // `a` has degree + 1 rows even when there are no points, so the right-hand side below
        // always fits its shape.
        const Rows a = normalMatrix(c.xs, c.degree);
        const Outcome o = solve(a, Rows(a.size(), std::vector<double>{1.0}));
        if (c.solved) {
            EXPECT_EQ(o.status, CMATH_NMMATRIX_OK) << c.name << ", condition " << o.condition;
            // Far below the bound of 1e12, so that rounding cannot tip a solvable fit into
            // refusal.
            EXPECT_LT(o.condition, 1e6) << c.name;
            EXPECT_EQ(o.x.size(), a.size()) << c.name;
        } else {
            EXPECT_EQ(o.status, CMATH_E_SINGULAR) << c.name << ", condition " << o.condition;
            // Rounding can leave a tiny pivot where exact arithmetic gives zero, so the condition
            // may be huge but finite; the test asks only that it exceeds the bound.
            EXPECT_GT(o.condition, kFitBound) << c.name;
            EXPECT_TRUE(o.x.empty()) << c.name;
        }
    }
}

TEST(Solve, EquilibrationIsWhatAdmitsTheCubicOverZeroToHundred) {
    // The sums run from 11, the point count, to about 2e12, the sum of x^6. This spread in
    // magnitude is what ruins the unscaled condition.
    const Rows a = normalMatrix(spread(0, 100, 11), 3);
    const Rows b(4, std::vector<double>{1.0});
    const Outcome plain = solve(a, b, kPlain);
    EXPECT_EQ(plain.status, CMATH_E_SINGULAR);
    EXPECT_GT(plain.condition, kFitBound);
    const Outcome scaled = solve(a, b, kEquilibrated);
    EXPECT_EQ(scaled.status, CMATH_NMMATRIX_OK);
    EXPECT_LT(scaled.condition, 1e5);
    // With no bound the plain solve goes through and agrees.
    const Outcome unbounded = solve(a, b, kPlain, kInf);
    ASSERT_EQ(unbounded.status, CMATH_NMMATRIX_OK);
    for (size_t i = 0; i < 4; ++i) {
        // The tolerance is relative to each coefficient, since their magnitudes differ widely.
        EXPECT_NEAR(unbounded.x[i][0], scaled.x[i][0], 1e-6 * std::fabs(scaled.x[i][0]));
    }
}

TEST(Solve, TheConditionIsComparedWithTheBound) {
    // diag(1, 2^-30) equilibrates to diag(0.5, 0.5), condition 1; unscaled
    // its 1-norm condition is 2^30.
    const Rows a = {{1, 0}, {0, 0x1p-30}};
    const Rows b = {{1}, {1}};
    // The bound equals the condition here, so this passes only if equality is accepted.
    const Outcome scaled = solve(a, b, kEquilibrated, 1.0);
    EXPECT_EQ(scaled.status, CMATH_NMMATRIX_OK);
    EXPECT_EQ(scaled.condition, 1.0);
    // Half the true condition, so the refusal comes from the bound and not from a zero pivot.
    // Powers of two keep the arithmetic exact, which permits the exact comparison with 2^30.
    const Outcome refused = solve(a, b, kPlain, 0x1p29);
    EXPECT_EQ(refused.status, CMATH_E_SINGULAR);
    EXPECT_EQ(refused.condition, 0x1p30);
    EXPECT_EQ(solve(a, b, kPlain, 0x1p30).status, CMATH_NMMATRIX_OK);
}

// ----------------------------------------------------------- exact solutions

TEST(Solve, DiagonalAndPermutationSystemsAreSolvedExactly) {
    struct Case {
        Rows a, b, x;
    };
    // Divisors are powers of two or their negatives, so each quotient is exact and x can be
    // compared with ==. In the permutation case row 0 reads x1 = (1, 4), row 1 x2 = (2, 5) and row
    // 2 x0 = (3, 6); its zero at (0, 0) also forces a row exchange.
    const Case cases[] = {
        {{{4}}, {{3}}, {{0.75}}},
        {{{2, 0, 0}, {0, 0.5, 0}, {0, 0, -8}}, {{1}, {1}, {1}}, {{0.5}, {2}, {-0.125}}},
        {{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{1, 4}, {2, 5}, {3, 6}}, {{3, 6}, {1, 4}, {2, 5}}},
        {{{0, 0, 0.25}, {1024, 0, 0}, {0, -1, 0}}, {{1}, {1}, {1}}, {{1.0 / 1024}, {-1}, {4}}},
        // Magnitudes far apart: equilibration makes this the identity.
        {{{0x1p-900, 0}, {0, 0x1p900}}, {{0x1p-899}, {0x1p901}}, {{2}, {2}}},
    };
    for (const Case& c : cases) {
        for (int32_t option : {kPlain, kEquilibrated}) {
            // Recognises the case by its first element. 2^1800 is beyond the range of a double, so
            // the default bound would refuse it.
            if (option == kPlain && c.a[0][0] == 0x1p-900) {
                continue;  // its plain condition is 2^1800
            }
            const Outcome o = solve(c.a, c.b, option);
            EXPECT_EQ(o.status, CMATH_NMMATRIX_OK);
            EXPECT_EQ(o.x, c.x);
        }
    }
}

TEST(Solve, AGeneralSystemIsSolvedToRounding) {
    // x = (1, -2, 3, 0.5) for a well-conditioned non-symmetric A.
    const Rows a = {{4, -1, 2, 1}, {1, 5, -1, 2}, {-2, 1, 6, 1}, {1, 2, 1, 7}};
    const std::vector<double> x = {1, -2, 3, 0.5};
    // b is computed from the known x; row 0 gives 4 + 2 + 6 + 0.5 = 12.5. These products and sums
    // are exact in double, so an error in the result stems from the solve alone.
    Rows b(4, std::vector<double>(1, 0.0));
    for (size_t i = 0; i < 4; ++i) {
        for (size_t j = 0; j < 4; ++j) {
            b[i][0] += a[i][j] * x[j];
        }
    }
    for (int32_t option : {kPlain, kEquilibrated}) {
        const Outcome o = solve(a, b, option);
        ASSERT_EQ(o.status, CMATH_NMMATRIX_OK);
        EXPECT_GE(o.condition, 1.0);
        EXPECT_LT(o.condition, 10.0);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(o.x[i][0], x[i], 1e-14);
        }
    }
}

TEST(Solve, TheCubicThroughFourPointsIsRecovered) {
    // y = 2x^3 - x^2 + 0.5x - 3 at x = 0, 1, 2, 3: the normal equations give
    // back the coefficients.
    const std::vector<double> xs = {0, 1, 2, 3};
    const Rows a = normalMatrix(xs, 3);
    Rows b(4, std::vector<double>(1, 0.0));
    for (double x : xs) {
        // Horner's scheme gives y = -3, -1.5, 10 and 43.5, all exact. Four points fix a cubic
        // completely, so the least-squares solution is the cubic itself.
        const double y = ((2 * x - 1) * x + 0.5) * x - 3;
        // Highest power first, to match the row order of normalMatrix.
        b[0][0] += x * x * x * y;
        b[1][0] += x * x * y;
        b[2][0] += x * y;
        b[3][0] += y;
    }
    const Outcome o = solve(a, b);
    ASSERT_EQ(o.status, CMATH_NMMATRIX_OK);
    const double expected[] = {2, -1, 0.5, -3};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(o.x[i][0], expected[i], 1e-12);
    }
}

// ------------------------------------------------------------- overflow

TEST(Solve, AnOverflowingSolutionIsARangeError) {
    // The solution would be 2^100 / 2^-1000 = 2^1100, above the largest double, just under 2^1024.
    Matrix a(Rows{{0x1p-1000}});
    Matrix b(Rows{{0x1p100}});
    Matrix x(Rows{{5}});
    double cond = -1.0;
    EXPECT_EQ(cmath_nmmatrix_solve(a.get(), b.get(), x.get(), kEquilibrated, &cond, kFitBound),
              CMATH_NMMATRIX_E_RANGE);
    // The condition is written even though the solve fails: a 1 x 1 system has condition 1 and
    // passes the bound, and the overflow appears only in the solution.
    EXPECT_EQ(cond, 1.0);
    EXPECT_EQ(x.values(), (Rows{{5}}));
}

TEST(Solve, OverflowingFactorsWithoutEquilibrationAreARangeError) {
    // Eliminating the first column adds 1.5e308 to 1.5e308.
    const double big = 1.5e308;
    const Rows a = {{1, -big}, {1, big}};
    const Rows b = {{1}, {1}};
    // The infinite bound rules out a refusal for the condition, leaving the overflow in the
    // factors as the cause: 3e308 exceeds the largest double, about 1.8e308.
    EXPECT_EQ(solve(a, b, kPlain, kInf).status, CMATH_NMMATRIX_E_RANGE);
    const Outcome o = solve(a, b, kEquilibrated, kInf);
    ASSERT_EQ(o.status, CMATH_NMMATRIX_OK);
    // Adding the two equations gives x0 = 1, and then x1 = 0.
    EXPECT_EQ(o.x, (Rows{{1}, {0}}));
}

// ------------------------------------------------------------- aliasing

TEST(Solve, XMayBeAOrB) {
    Matrix a(Rows{{2, 0}, {0, 4}});
    Matrix b(Rows{{1, 2}, {3, 4}});
    double cond = 0.0;
    // X is B: the rows are divided by 2 and 4, giving (0.5, 1) and (0.75, 1). A must come through
    // unchanged, since the next solve uses it.
    ASSERT_EQ(cmath_nmmatrix_solve(a.get(), b.get(), b.get(), kEquilibrated, &cond, kFitBound),
              CMATH_NMMATRIX_OK);
    EXPECT_EQ(b.values(), (Rows{{0.5, 1}, {0.75, 1}}));
    // X is A, and B now holds the first solution, so the expected values are that solution divided
    // by 2 and 4 once more; 0.75 / 4 = 0.1875.
    ASSERT_EQ(cmath_nmmatrix_solve(a.get(), b.get(), a.get(), kEquilibrated, &cond, kFitBound),
              CMATH_NMMATRIX_OK);
    EXPECT_EQ(a.values(), (Rows{{0.25, 0.5}, {0.1875, 0.25}}));
}

TEST(Solve, XGetsTheShapeOfTheSolution) {
    Matrix a(Rows{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    Matrix b(Rows{{1}, {2}, {3}});
    // 1 x 5 against a 3 x 1 solution: rows must grow and columns shrink.
    Matrix x(Rows{{7, 7, 7, 7, 7}});
    double cond = 0.0;
    ASSERT_EQ(cmath_nmmatrix_solve(a.get(), b.get(), x.get(), kEquilibrated, &cond, kFitBound),
              CMATH_NMMATRIX_OK);
    int32_t rows = 0;
    int32_t cols = 0;
    ASSERT_EQ(cmath_nmmatrix_getSize(x.get(), &rows, &cols), CMATH_NMMATRIX_OK);
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(cols, 1);
    EXPECT_EQ(x.values(), (Rows{{1}, {2}, {3}}));
}

// ------------------------------------------------------------ determinism

TEST(Solve, TheSameSystemGivesTheSameBitsTwice) {
    // The step of 100 / 22 is not exact in binary, so rounding takes part in the sums and the
    // solve.
    const Rows a = normalMatrix(spread(-3, 97, 23), 3);
    const Rows b = {{1.25}, {-3.5}, {1e3}, {7}};
    const Outcome first = solve(a, b);
    const Outcome second = solve(a, b);
    ASSERT_EQ(first.status, CMATH_NMMATRIX_OK);
    // memcmp is stricter than ==, which would let 0.0 and -0.0 pass as the same.
    EXPECT_EQ(std::memcmp(&first.condition, &second.condition, sizeof(double)), 0);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(std::memcmp(&first.x[i][0], &second.x[i][0], sizeof(double)), 0);
    }
}

}  // namespace
