// The results are fixed to the bit: a digest of the bits of many solves and
// eigenvalue calls is compared with the value every conforming build gives
// (GCC and Clang, any optimisation level). A different digest means the
// order of floating-point operations changed: contraction into fused
// multiply-adds, a fast-math flag, an -march that changes Eigen's kernels, or
// a different Eigen.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>

#include "matrix_fixtures.hpp"
#include "zulmthc142_x64.h"

namespace {

using zulmthc_test::Matrix;
using zulmthc_test::Vector;

// FNV-1a over the bytes of doubles and statuses.
struct Digest {
    uint64_t h = 1469598103934665603ull;
    void add(uint64_t bits) {
        for (int i = 0; i < 8; ++i) {
            h ^= (bits >> (8 * i)) & 0xffu;
            h *= 1099511628211ull;
        }
    }
    void add(double d) {
        uint64_t bits = 0;
        std::memcpy(&bits, &d, sizeof bits);
        add(bits);
    }
    void add(int32_t s) { add(static_cast<uint64_t>(static_cast<uint32_t>(s))); }
};

// Inputs without the math library, whose last bits vary between platforms:
// a linear congruential sequence mapped to k / 64 - 16 with k < 2048, with
// every seventh value scaled by 2^20 and every eleventh by 2^-20.
struct Inputs {
    uint64_t state;
    double next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        const auto k = static_cast<double>((state >> 33) % 2048u);
        ++count;
        double v = k / 64.0 - 16.0;
        if (count % 7 == 0) {
            v *= 0x1p20;
        } else if (count % 11 == 0) {
            v *= 0x1p-20;
        }
        return v;
    }
    uint64_t count = 0;
};

void solveInto(Digest& d, int32_t n, uint64_t seed, int32_t option) {
    Inputs in{seed};
    Matrix a(n, n, 0.0);
    Matrix b(n, 2, 0.0);
    Matrix x;
    for (int32_t i = 0; i < n; ++i) {
        for (int32_t j = 0; j < n; ++j) {
            a(i, j) = in.next();
        }
        b(i, 0) = in.next();
        b(i, 1) = in.next();
    }
    double condition = 0.0;
    d.add(cmath_nmmatrix_solve(a.get(), b.get(), x.get(), option, &condition,
                               std::numeric_limits<double>::infinity()));
    d.add(condition);
    for (const auto& row : x.values()) {
        for (double v : row) {
            d.add(v);
        }
    }
}

void eigenvaluesInto(Digest& d, int32_t n, uint64_t seed, bool companion) {
    Inputs in{seed};
    Matrix m(n, n, 0.0);
    for (int32_t i = 0; i < n; ++i) {
        for (int32_t j = 0; j < n; ++j) {
            if (!companion) {
                m(i, j) = in.next();
            } else if (j == n - 1) {
                m(i, j) = in.next();
            } else if (i == j + 1) {
                m(i, j) = 1.0;
            }
        }
    }
    Vector re;
    Vector im;
    d.add(cmath_nmmatrix_eigenvalues(m.get(), CMATH_NMMATRIX_EIGEN_REAL_IMAG, re.get(), im.get()));
    for (double v : re.values()) {
        d.add(v);
    }
    for (double v : im.values()) {
        d.add(v);
    }
}

TEST(ReferenceBits, SolvesAndEigenvaluesMatchTheReference) {
    Digest d;
    for (int32_t n : {1, 2, 3, 4, 5, 8, 16, 17, 33, 64, 130}) {
        for (uint64_t seed = 1; seed <= 3; ++seed) {
            solveInto(d, n, seed, CMATH_NMMATRIX_SOLVE_LU);
            solveInto(d, n, seed, CMATH_NMMATRIX_SOLVE_LU_EQUILIBRATED);
        }
    }
    for (int32_t n : {2, 3, 4, 7, 12, 40, 101}) {
        for (uint64_t seed = 1; seed <= 3; ++seed) {
            eigenvaluesInto(d, n, seed, true);
            eigenvaluesInto(d, n, seed, false);
        }
    }
    EXPECT_EQ(d.h, 0xa2a09d7cd4248c25ull) << std::hex << d.h;
}

}  // namespace
