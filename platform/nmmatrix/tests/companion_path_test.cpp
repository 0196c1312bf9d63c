// cmath_nmmatrix_eigenvalues on companion matrices: which of its two paths a
// matrix takes (the structured iteration only for exact companion form from
// a coupled part of 112 rows on, in range), what that path reports (exact
// zero roots first, both options, the real tolerance), and its memory.
#include <gtest/gtest.h>

#include <Eigen/Core>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "check/newton_polish.hpp"
#include "dense/hessenberg_qr.hpp"
#include "kernel_fixtures.hpp"
#include "matrix_fixtures.hpp"
#include "recognition/companion_detection.hpp"
#include "structured/companion_qr.hpp"
#include "zulmthc142_x64.h"

#if defined(__linux__)
#include <malloc.h>
#include <sys/resource.h>
#endif

namespace {

using zulmthc::Index;
using zulmthc_test::Matrix;
using zulmthc_test::Vector;

struct Parts {
    int32_t status = 0;
    std::vector<double> re;
    std::vector<double> im;
};

Parts throughTheCall(cmath_nmmatrix* m) {
    Vector first;
    Vector second;
    Parts p;
    p.status = cmath_nmmatrix_eigenvalues(m, CMATH_NMMATRIX_EIGEN_REAL_IMAG, first.get(),
                                          second.get());
    p.re = first.values();
    p.im = second.values();
    return p;
}

// A companion matrix with last column w.
void fill(Matrix& m, const std::vector<double>& w) {
    const auto n = static_cast<int32_t>(w.size());
    for (int32_t i = 0; i + 1 < n; ++i) {
        m(i + 1, i) = 1.0;
    }
    for (int32_t k = 0; k < n; ++k) {
        m(k, n - 1) = w[static_cast<std::size_t>(k)];
    }
}

std::vector<double> column(int n, int zeros) {
    std::vector<double> w(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        w[static_cast<std::size_t>(k)] = k < zeros ? 0.0 : std::sin(2.3 * k + 0.7);
    }
    return w;
}

// The structured path's result for last column w: the zeros, then the
// iteration on the rest.
Parts structuredKernel(const std::vector<double>& w, int zeros) {
    const auto n = static_cast<Index>(w.size());
    const Index coupled = n - zeros;
    Parts p;
    p.re.assign(static_cast<std::size_t>(n), 0.0);
    p.im.assign(static_cast<std::size_t>(n), 0.0);
    std::vector<double> scratch(zulmthc::companionScratchDoubles(coupled));
    EXPECT_TRUE(zulmthc::companionEigenvalues(w.data() + zeros, coupled,
                                              zulmthc::qrSweepLimit(coupled), p.re.data() + zeros,
                                              p.im.data() + zeros, scratch.data()));
    return p;
}

// The dense path's result for the matrix m.
Parts denseKernel(Matrix& m) {
    const auto n = static_cast<Eigen::Index>(m.m.rows);
    Eigen::MatrixXd a(n, n);
    for (Eigen::Index i = 0; i < n; ++i) {
        for (Eigen::Index j = 0; j < n; ++j) {
            a(i, j) = m(static_cast<int32_t>(i), static_cast<int32_t>(j));
        }
    }
    const zulmthc_test::Eigenvalues e = zulmthc_test::generalEigenvalues(a);
    return Parts{e.status, e.re, e.im};
}

bool sameBits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

enum class Path { kDense, kStructured, kRepaired };

TEST(CompanionPath, OnlyExactCompanionFormInRangeFromTheCrossoverOnIsStructured) {
    ASSERT_EQ(zulmthc::kStructuredFrom, 112);
    struct Case {
        std::string name;
        int n;
        int zeros;
        void (*change)(Matrix&, std::vector<double>&);
        Path path;
    };
    const auto none = [](Matrix&, std::vector<double>&) {};
    const std::vector<Case> cases = {
        {"at the crossover", 112, 0, none, Path::kStructured},
        {"one below", 111, 0, none, Path::kDense},
        {"coupled part at the crossover", 200, 88, none, Path::kStructured},
        {"coupled part one below", 200, 89, none, Path::kDense},
        {"a tiny diagonal element", 130, 0, [](Matrix& m, std::vector<double>&) { m(0, 0) = 1e-300; },
         Path::kDense},
        {"a subdiagonal 1 + eps", 130, 0,
         [](Matrix& m, std::vector<double>&) { m(5, 4) = 1.0 + 0x1p-52; }, Path::kDense},
        {"an element above the diagonal", 130, 0,
         [](Matrix& m, std::vector<double>&) { m(2, 100) = 0.5; }, Path::kDense},
        {"-0.0 off the structure", 130, 0,
         [](Matrix& m, std::vector<double>&) { m(3, 1) = -0.0; }, Path::kStructured},
        // Structured, and checked: one element of 2^400 beside ones about 1
        // leaves eigenvalues whose backward error is far above the bound,
        // and a repair takes their place.
        {"last column just below 2^400", 130, 0,
         [](Matrix& m, std::vector<double>& w) { w[7] = m(7, 129) = 0x1p400 * (1.0 - 0x1p-53); },
         Path::kRepaired},
        // From 2^400 on the dense path, checked as well, and repaired.
        {"last column at 2^400", 130, 0,
         [](Matrix& m, std::vector<double>& w) { w[7] = m(7, 129) = 0x1p400; }, Path::kRepaired},
    };
    for (const Case& k : cases) {
        Matrix m(k.n, k.n, 0.0);
        std::vector<double> w = column(k.n, k.zeros);
        fill(m, w);
        k.change(m, w);
        const Parts got = throughTheCall(m.get());
        ASSERT_EQ(got.status, CMATH_NMMATRIX_OK) << k.name;
        const Parts structured = structuredKernel(w, k.zeros);
        const Parts dense = denseKernel(m);
        const bool isStructured = sameBits(got.re, structured.re) && sameBits(got.im, structured.im);
        const bool isDense = sameBits(got.re, dense.re) && sameBits(got.im, dense.im);
        // (The two paths differ in the last bits and in the order.)
        EXPECT_EQ(isStructured, k.path == Path::kStructured) << k.name;
        EXPECT_EQ(isDense, k.path == Path::kDense) << k.name;
        if (k.path == Path::kRepaired) {
            const auto n = static_cast<Index>(k.n);
            EXPECT_GT(zulmthc::worstBackwardError(w.data(), n, dense.re.data(), dense.im.data()),
                      zulmthc::acceptedBackwardError(n))
                << k.name;
            EXPECT_LE(zulmthc::worstBackwardError(w.data(), n, got.re.data(), got.im.data()),
                      zulmthc::acceptedBackwardError(n))
                << k.name;
        }
    }
}

// A matrix that is companion form but in one column is no companion matrix,
// whichever column that is: the exact recognition sees each, so the dense
// path keeps it (checked to the bit for the first, a middle and the last
// but one column; the recognition for every column).
TEST(CompanionPath, OneColumnOffTheFormKeepsTheDensePath) {
    const int n = 130;
    const std::vector<double> w = column(n, 0);
    for (int j = 0; j + 1 < n; ++j) {
        Matrix m(n, n, 0.0);
        fill(m, w);
        // Row 0 holds no subdiagonal one: every column's element there is
        // off the form (the last column's is a coefficient).
        m(0, j) = 0.25;
        EXPECT_FALSE(zulmthc::companionForm(*m.get()).companion) << "column " << j;
        if (j == 0 || j == n / 2 || j == n - 2) {
            const Parts got = throughTheCall(m.get());
            const Parts dense = denseKernel(m);
            EXPECT_EQ(got.status, dense.status) << "column " << j;
            EXPECT_TRUE(sameBits(got.re, dense.re) && sameBits(got.im, dense.im)) << "column " << j;
        }
    }
    // And a subdiagonal one missing, in each column.
    for (int j = 0; j + 1 < n; ++j) {
        Matrix m(n, n, 0.0);
        fill(m, w);
        m(j + 1, j) = 0.0;
        EXPECT_FALSE(zulmthc::companionForm(*m.get()).companion) << "subdiagonal " << j;
    }
}

// Columns on which the structured iteration stalls: a window whose
// subdiagonal entry underflows while no sine of its rotations is
// negligible (a constant 1e-310), and magnitudes alternating 2^-1000 and
// 2^399. The iteration gives up at once or after a bounded number of sweeps
// and the dense path takes the matrix: no NO_CONVERGENCE.
TEST(CompanionPath, AStalledStructuredIterationGivesWayToTheDensePath) {
    for (const int n : {128, 200}) {
        std::vector<double> w(static_cast<std::size_t>(n), 1.0);
        w[0] = 1e-310;
        Matrix m(n, n, 0.0);
        fill(m, w);
        const Parts got = throughTheCall(m.get());
        EXPECT_EQ(got.status, CMATH_NMMATRIX_OK) << n;
        EXPECT_EQ(got.re.size(), static_cast<std::size_t>(n)) << n;
        for (std::size_t k = 0; k < w.size(); ++k) w[k] = k % 2 == 0 ? 0x1p-1000 : 0x1p399;
        fill(m, w);
        const Parts alternating = throughTheCall(m.get());
        EXPECT_EQ(alternating.status, CMATH_NMMATRIX_OK) << n;
        EXPECT_EQ(alternating.re.size(), static_cast<std::size_t>(n)) << n;
    }
}

TEST(CompanionPath, ZeroLowOrderCoefficientsGiveExactZerosFirst) {
    const int n = 300;
    const int zeros = 25;
    Matrix m(n, n, 0.0);
    fill(m, column(n, zeros));
    const Parts got = throughTheCall(m.get());
    ASSERT_EQ(got.status, CMATH_NMMATRIX_OK);
    ASSERT_EQ(got.re.size(), static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (k < zeros) {
            EXPECT_EQ(std::bit_cast<std::uint64_t>(got.re[i]), 0u) << k;
            EXPECT_EQ(std::bit_cast<std::uint64_t>(got.im[i]), 0u) << k;
        } else {
            EXPECT_GT(std::hypot(got.re[i], got.im[i]), 0.1) << k;
        }
    }
}

TEST(CompanionPath, BothOptionsOnTheStructuredPath) {
    // z^150 - 1: the roots 1 and -1 and 74 conjugate pairs on the unit
    // circle.
    const int n = 150;
    std::vector<double> w(n, 0.0);
    w[0] = 1.0;
    Matrix m(n, n, 0.0);
    fill(m, w);
    Vector first;
    Vector second;
    ASSERT_EQ(cmath_nmmatrix_eigenvalues(m.get(), CMATH_NMMATRIX_EIGEN_REAL_SPLIT, first.get(),
                                         second.get()),
              CMATH_NMMATRIX_OK);
    std::vector<double> reals = zulmthc_test::sorted(first.values());
    ASSERT_EQ(reals.size(), 2u);
    EXPECT_NEAR(reals[0], -1.0, 1e-14);
    EXPECT_NEAR(reals[1], 1.0, 1e-14);
    const std::vector<double> pairs = second.values();
    ASSERT_EQ(pairs.size(), 2u * 148u);
    for (std::size_t k = 0; k < pairs.size(); k += 4) {
        // Neighbours, the positive imaginary part first, on the circle.
        EXPECT_GT(pairs[k + 1], 0.0);
        EXPECT_EQ(pairs[k + 2], pairs[k]);
        EXPECT_EQ(pairs[k + 3], -pairs[k + 1]);
        EXPECT_NEAR(std::hypot(pairs[k], pairs[k + 1]), 1.0, 1e-14);
    }
    const Parts all = throughTheCall(m.get());
    ASSERT_EQ(all.status, CMATH_NMMATRIX_OK);
    EXPECT_EQ(all.re.size(), static_cast<std::size_t>(n));
    EXPECT_EQ(all.im.size(), static_cast<std::size_t>(n));
}

TEST(CompanionPath, ANonFiniteElementIsRefusedBeforeAnyPathIsChosen) {
    for (const double bad : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        Matrix m(200, 200, 0.0);
        fill(m, column(200, 0));
        m(50, 199) = bad;
        Vector first({1.0, 2.0});
        Vector second({3.0});
        EXPECT_EQ(cmath_nmmatrix_eigenvalues(m.get(), CMATH_NMMATRIX_EIGEN_REAL_SPLIT, first.get(),
                                             second.get()),
                  CMATH_NMMATRIX_E_NONFINITE);
        EXPECT_EQ(first.values(), (std::vector<double>{1.0, 2.0}));
        EXPECT_EQ(second.values(), (std::vector<double>{3.0}));
    }
}

#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__) && \
    !(defined(__has_feature) && (__has_feature(address_sanitizer) || __has_feature(thread_sanitizer)))
// In a child process whose address space may grow by `margin` bytes at most,
// the eigenvalues of a companion matrix of order n; exits with 0 when the
// status is `expected` and the vectors are as described.
[[noreturn]] void callWithin(int n, std::size_t margin, int32_t expected) {
    Matrix m(n, n, 0.0);
    fill(m, column(n, 0));
    Vector first({7.0});
    Vector second({8.0, 9.0});
    // Allocations from here on come from new mappings, which the limit
    // refuses.
    mallopt(M_MMAP_THRESHOLD, 4096);
    mallopt(M_TOP_PAD, 0);
    malloc_trim(0);
    long pages = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr || std::fscanf(statm, "%ld", &pages) != 1) {
        std::_Exit(3);
    }
    std::fclose(statm);
    const rlim_t size = static_cast<rlim_t>(pages) * 4096u + margin;
    const rlimit limit{size, size};
    if (setrlimit(RLIMIT_AS, &limit) != 0) {
        std::_Exit(4);
    }
    const int32_t status = cmath_nmmatrix_eigenvalues(m.get(), CMATH_NMMATRIX_EIGEN_REAL_IMAG,
                                                      first.get(), second.get());
    if (status != expected) {
        std::_Exit(1);
    }
    const bool unchanged = first.values() == std::vector<double>{7.0} &&
                           second.values() == std::vector<double>{8.0, 9.0};
    const bool written = first.values().size() == static_cast<std::size_t>(n);
    std::_Exit(status < 0 ? (unchanged ? 0 : 2) : (written ? 0 : 2));
}

TEST(CompanionPathDeathTest, AllocationFailureIsNomemAndMemoryOfOrderNIsEnough) {
    // Order 3000: the dense path would need 72 MB for its copy; the
    // structured one about 220 kB, and the two vectors 48 kB.
    EXPECT_EXIT(callWithin(3000, 4u << 20, CMATH_NMMATRIX_OK), testing::ExitedWithCode(0), "");
    // With no room at all: NOMEM, and both vectors as they were.
    EXPECT_EXIT(callWithin(3000, 0, CMATH_NMMATRIX_E_NOMEM), testing::ExitedWithCode(0), "");
}
#endif

}  // namespace
