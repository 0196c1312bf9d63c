// Storage of a cmath_nmmatrix.
//
// Special cases:
//   rows == 0       no row table (row is null), no data
//   cols == 0       a row table of null pointers, no data, so row[i] exists
//                   for every i < rows even though no row holds an element
//   huge shapes     rows * cols is formed in 64 bits (it cannot overflow for
//                   two int32 values) and refused when the bytes would not fit
//                   in ptrdiff_t, so no size computation below wraps
#include "storage/storage_block.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace zulmthc {

namespace {

constexpr uint64_t kMaxElements = static_cast<uint64_t>(PTRDIFF_MAX) / sizeof(double);
constexpr uint64_t kMaxRows = static_cast<uint64_t>(PTRDIFF_MAX) / sizeof(double*);

}  // namespace

int32_t checkShape(int32_t rows, int32_t cols) {
    if (rows < 0 || cols < 0) {
        return CMATH_NMMATRIX_E_INVALID_SIZE;
    }
    const uint64_t elements = static_cast<uint64_t>(rows) * static_cast<uint64_t>(cols);
    if (elements > kMaxElements || static_cast<uint64_t>(rows) > kMaxRows) {
        return CMATH_NMMATRIX_E_INVALID_SIZE;
    }
    return CMATH_NMMATRIX_OK;
}

void makeEmpty(cmath_nmmatrix* m) {
    m->row = nullptr;
    m->rows = 0;
    m->cols = 0;
    m->data = nullptr;
}

int32_t allocateBlock(cmath_nmmatrix* out, int32_t rows, int32_t cols, double value) {
    makeEmpty(out);
    const int32_t status = checkShape(rows, cols);
    if (status < 0) {
        return status;
    }
    const auto nrows = static_cast<size_t>(rows);
    const auto ncols = static_cast<size_t>(cols);
    const size_t elements = nrows * ncols;
    double** table = nullptr;
    double* data = nullptr;
    if (nrows > 0) {
        table = static_cast<double**>(std::malloc(nrows * sizeof(double*)));
        if (table == nullptr) {
            return CMATH_NMMATRIX_E_NOMEM;
        }
    }
    if (elements > 0) {
        data = static_cast<double*>(std::malloc(elements * sizeof(double)));
        if (data == nullptr) {
            std::free(table);
            return CMATH_NMMATRIX_E_NOMEM;
        }
        for (size_t k = 0; k < elements; ++k) {
            data[k] = value;
        }
    }
    for (size_t i = 0; i < nrows; ++i) {
        table[i] = data == nullptr ? nullptr : data + i * ncols;
    }
    out->row = table;
    out->rows = rows;
    out->cols = cols;
    out->data = data;
    return CMATH_NMMATRIX_OK;
}

void releaseBlock(cmath_nmmatrix* m) {
    std::free(m->row);
    std::free(m->data);
    makeEmpty(m);
}

void adoptBlock(cmath_nmmatrix* target, cmath_nmmatrix* fresh) {
    releaseBlock(target);
    *target = *fresh;
    makeEmpty(fresh);
}

}  // namespace zulmthc
