// Shared helpers of the matrix tests: owning wrappers that destruct at scope
// end, companion matrices and polynomials from their roots.
#ifndef ZULMTHC_TESTS_MATRIX_FIXTURES_HPP
#define ZULMTHC_TESTS_MATRIX_FIXTURES_HPP

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "zulmthc142_x64.h"
#include "zulstdv142_x64.h"

namespace zulmthc_test {

// A matrix that is destructed when the test ends.
struct Matrix {
    cmath_nmmatrix m{};
    Matrix() { EXPECT_EQ(cmath_nmmatrix_construct(&m), CMATH_NMMATRIX_OK); }
    // Rows of values, all of the same length.
    explicit Matrix(const std::vector<std::vector<double>>& rows) {
        const auto r = static_cast<int32_t>(rows.size());
        const auto c = rows.empty() ? 0 : static_cast<int32_t>(rows[0].size());
        EXPECT_EQ(cmath_nmmatrix_constructRowsColsVal(&m, r, c, 0.0), CMATH_NMMATRIX_OK);
        for (int32_t i = 0; i < r; ++i) {
            for (int32_t j = 0; j < c; ++j) {
                m.row[i][j] = rows[static_cast<size_t>(i)][static_cast<size_t>(j)];
            }
        }
    }
    Matrix(int32_t rows, int32_t cols, double value) {
        EXPECT_EQ(cmath_nmmatrix_constructRowsColsVal(&m, rows, cols, value), CMATH_NMMATRIX_OK);
    }
    ~Matrix() { EXPECT_EQ(cmath_nmmatrix_destruct(&m), CMATH_NMMATRIX_OK); }
    Matrix(const Matrix&) = delete;
    Matrix& operator=(const Matrix&) = delete;

    cmath_nmmatrix* get() { return &m; }
    double& operator()(int32_t i, int32_t j) { return m.row[i][j]; }
    std::vector<std::vector<double>> values() const {
        std::vector<std::vector<double>> out(static_cast<size_t>(m.rows));
        for (int32_t i = 0; i < m.rows; ++i) {
            out[static_cast<size_t>(i)].assign(m.row[i], m.row[i] + m.cols);
        }
        return out;
    }
};

// A vector of double that is destructed when the test ends.
struct Vector {
    cstd_vectord v{};
    Vector() { EXPECT_EQ(cstd_vectord_construct(&v, 0), CSTD_VECTORD_OK); }
    explicit Vector(const std::vector<double>& values) {
        EXPECT_EQ(cstd_vectord_constructFromArray(&v, values.data(),
                                                  static_cast<int64_t>(values.size())),
                  CSTD_VECTORD_OK);
    }
    ~Vector() { EXPECT_EQ(cstd_vectord_destruct(&v), CSTD_VECTORD_OK); }
    Vector(const Vector&) = delete;
    Vector& operator=(const Vector&) = delete;

    cstd_vectord* get() { return &v; }
    std::vector<double> values() const {
        const double* begin = nullptr;
        int32_t size = 0;
        EXPECT_EQ(cstd_vectord_getBeginSizeConst(&v, &begin, &size), CSTD_VECTORD_OK);
        return size > 0 ? std::vector<double>(begin, begin + size) : std::vector<double>{};
    }
};

// Coefficients c[0..n] (c[k] multiplies x^k, c[n] == 1) of the monic
// polynomial with the given roots.
inline std::vector<double> polynomialWithRoots(const std::vector<double>& roots) {
    std::vector<double> c{1.0};
    for (double r : roots) {
        std::vector<double> next(c.size() + 1, 0.0);
        for (size_t k = 0; k < c.size(); ++k) {
            next[k + 1] += c[k];
            next[k] -= r * c[k];
        }
        c = next;
    }
    return c;
}

// The companion matrix of the polynomial c[0] + ... + c[n] x^n as the
// polynomial library builds it: ones below the diagonal, last column
// -c[k] / c[n].
inline void fillCompanion(cmath_nmmatrix* m, const std::vector<double>& c) {
    const auto n = static_cast<int32_t>(c.size()) - 1;
    ASSERT_EQ(cmath_nmmatrix_constructRowsColsVal(m, n, n, 0.0), CMATH_NMMATRIX_OK);
    for (int32_t i = 0; i + 1 < n; ++i) {
        m->row[i + 1][i] = 1.0;
    }
    for (int32_t k = 0; k < n; ++k) {
        m->row[k][n - 1] = -c[static_cast<size_t>(k)] / c.back();
    }
}

inline std::vector<double> sorted(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace zulmthc_test

#endif
