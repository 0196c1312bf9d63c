// cmath_nmmatrix storage: shapes, the row table, resize keeping the
// overlapping elements, size checks, allocation failure as a status, and
// destruct of empty or failed matrices.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "matrix_fixtures.hpp"
#include "zulmthc142_x64.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZULMTHC_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ZULMTHC_TEST_ASAN 1
#endif

#ifdef ZULMTHC_TEST_ASAN
// The allocation-failure tests ask for more memory than exists; under the
// address sanitizer malloc must report that as null, as the C library does.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }
#endif

namespace {

using zulmthc_test::Matrix;
using Rows = std::vector<std::vector<double>>;

std::vector<std::vector<double>> shape(int32_t rows, int32_t cols, double v) {
    return std::vector<std::vector<double>>(static_cast<size_t>(rows),
                                            std::vector<double>(static_cast<size_t>(cols), v));
}

TEST(Storage, ConstructIsEmptyAndDestructsTwice) {
    cmath_nmmatrix m;
    ASSERT_EQ(cmath_nmmatrix_construct(&m), CMATH_NMMATRIX_OK);
    int32_t rows = -1;
    int32_t cols = -1;
    EXPECT_EQ(cmath_nmmatrix_getSize(&m, &rows, &cols), CMATH_NMMATRIX_OK);
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(cols, 0);
    EXPECT_EQ(m.row, nullptr);
    EXPECT_EQ(cmath_nmmatrix_destruct(&m), CMATH_NMMATRIX_OK);
    EXPECT_EQ(cmath_nmmatrix_destruct(&m), CMATH_NMMATRIX_OK);
}

TEST(Storage, ConstructRowsColsValFillsEveryElementThroughTheRowTable) {
    Matrix m(3, 4, -2.5);
    EXPECT_EQ(m.values(), shape(3, 4, -2.5));
    m(2, 3) = 7.0;  // rows are distinct storage
    EXPECT_EQ(m(1, 3), -2.5);
    EXPECT_EQ(m(2, 3), 7.0);
}

TEST(Storage, ZeroDimensionsAreValidShapes) {
    struct Case {
        int32_t rows, cols;
    };
    for (const Case c : {Case{0, 0}, Case{0, 5}, Case{5, 0}}) {
        Matrix m(c.rows, c.cols, 1.0);
        int32_t rows = -1;
        int32_t cols = -1;
        EXPECT_EQ(cmath_nmmatrix_getSize(m.get(), &rows, &cols), CMATH_NMMATRIX_OK);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(cols, c.cols);
        EXPECT_EQ(m.m.row == nullptr, c.rows == 0);
    }
}

TEST(Storage, ResizeKeepsTheOverlapAndZeroesTheRest) {
    Matrix m(Rows{{1, 2, 3}, {4, 5, 6}});
    ASSERT_EQ(cmath_nmmatrix_resize(m.get(), 3, 2), CMATH_NMMATRIX_OK);
    EXPECT_EQ(m.values(), (std::vector<std::vector<double>>{{1, 2}, {4, 5}, {0, 0}}));
    ASSERT_EQ(cmath_nmmatrix_resize(m.get(), 1, 4), CMATH_NMMATRIX_OK);
    EXPECT_EQ(m.values(), (std::vector<std::vector<double>>{{1, 2, 0, 0}}));
    ASSERT_EQ(cmath_nmmatrix_resize(m.get(), 0, 0), CMATH_NMMATRIX_OK);
    EXPECT_TRUE(m.values().empty());
    ASSERT_EQ(cmath_nmmatrix_resize(m.get(), 2, 2), CMATH_NMMATRIX_OK);
    EXPECT_EQ(m.values(), shape(2, 2, 0.0));
}

TEST(Storage, ResizeToTheSameShapeKeepsTheRowTable) {
    Matrix m(2, 2, 3.0);
    double** table = m.m.row;
    ASSERT_EQ(cmath_nmmatrix_resize(m.get(), 2, 2), CMATH_NMMATRIX_OK);
    EXPECT_EQ(m.m.row, table);
    EXPECT_EQ(m.values(), shape(2, 2, 3.0));
}

TEST(Storage, ResizeReadsThroughTheRowTable) {
    // The row table is the caller's to use: rows swapped through it are rows
    // swapped.
    Matrix m(Rows{{1, 2}, {3, 4}});
    std::swap(m.m.row[0], m.m.row[1]);
    ASSERT_EQ(cmath_nmmatrix_resize(m.get(), 2, 3), CMATH_NMMATRIX_OK);
    EXPECT_EQ(m.values(), (std::vector<std::vector<double>>{{3, 4, 0}, {1, 2, 0}}));
}

struct BadShape {
    int32_t rows, cols, status;
};

// Negative dimensions, and element counts whose bytes exceed what a pointer
// difference can hold (2^31 x 2^31 elements: 2^65 bytes), are refused before
// any allocation; a count that passes that check but exceeds the address
// space comes back as an allocation failure.
const BadShape kBadShapes[] = {
    {-1, 3, CMATH_NMMATRIX_E_INVALID_SIZE},
    {3, -1, CMATH_NMMATRIX_E_INVALID_SIZE},
    {INT32_MIN, INT32_MIN, CMATH_NMMATRIX_E_INVALID_SIZE},
    {INT32_MAX, INT32_MAX, CMATH_NMMATRIX_E_INVALID_SIZE},
    {1 << 30, 1 << 30, CMATH_NMMATRIX_E_INVALID_SIZE},
    {1 << 30, (1 << 30) - 1, CMATH_NMMATRIX_E_NOMEM},
};

TEST(Storage, BadShapesFailConstructAndLeaveAnEmptyMatrix) {
    for (const BadShape& c : kBadShapes) {
        cmath_nmmatrix m;
        EXPECT_EQ(cmath_nmmatrix_constructRowsColsVal(&m, c.rows, c.cols, 1.0), c.status)
            << c.rows << " x " << c.cols;
        EXPECT_EQ(m.row, nullptr);
        EXPECT_EQ(m.rows, 0);
        EXPECT_EQ(m.cols, 0);
        EXPECT_EQ(cmath_nmmatrix_destruct(&m), CMATH_NMMATRIX_OK);
    }
}

TEST(Storage, BadShapesFailResizeAndLeaveTheMatrixAsItWas) {
    for (const BadShape& c : kBadShapes) {
        Matrix m(Rows{{1, 2}, {3, 4}});
        double** table = m.m.row;
        EXPECT_EQ(cmath_nmmatrix_resize(m.get(), c.rows, c.cols), c.status)
            << c.rows << " x " << c.cols;
        EXPECT_EQ(m.m.row, table);
        EXPECT_EQ(m.values(), (std::vector<std::vector<double>>{{1, 2}, {3, 4}}));
    }
}

TEST(Storage, NullPointersAreRefused) {
    cmath_nmmatrix m;
    ASSERT_EQ(cmath_nmmatrix_construct(&m), CMATH_NMMATRIX_OK);
    int32_t n = 0;
    EXPECT_EQ(cmath_nmmatrix_construct(nullptr), CMATH_NMMATRIX_E_NULL);
    EXPECT_EQ(cmath_nmmatrix_constructRowsColsVal(nullptr, 1, 1, 0.0), CMATH_NMMATRIX_E_NULL);
    EXPECT_EQ(cmath_nmmatrix_resize(nullptr, 1, 1), CMATH_NMMATRIX_E_NULL);
    EXPECT_EQ(cmath_nmmatrix_destruct(nullptr), CMATH_NMMATRIX_E_NULL);
    EXPECT_EQ(cmath_nmmatrix_getSize(nullptr, &n, &n), CMATH_NMMATRIX_E_NULL);
    EXPECT_EQ(cmath_nmmatrix_getSize(&m, nullptr, &n), CMATH_NMMATRIX_E_NULL);
    EXPECT_EQ(cmath_nmmatrix_getSize(&m, &n, nullptr), CMATH_NMMATRIX_E_NULL);
}

}  // namespace
