// cmath_nmmatrix storage: construction, shape and release.
//
// Special cases:
//   null self             CMATH_NMMATRIX_E_NULL; nothing is touched
//   failed construct      leaves an empty matrix, so the owner's cleanup can
//                         destruct it like any other
//   destruct twice        the first destruct leaves the matrix empty, so a
//                         second one frees nothing
//   resize to same shape  nothing is reallocated and the row table stays valid
//   failed resize         the matrix keeps its shape, values and row table:
//                         the new storage is built completely before the old
//                         one is released
//   elements              are read through the row table, which callers own as
//                         much as the data, never assumed to be data's layout
#include <cstdint>

#include "storage/storage_block.hpp"
#include "zulmthc142_x64.h"

using zulmthc::adoptBlock;
using zulmthc::allocateBlock;
using zulmthc::makeEmpty;
using zulmthc::releaseBlock;

extern "C" {

int32_t cmath_nmmatrix_construct(cmath_nmmatrix* self) {
    if (self == nullptr) {
        return CMATH_NMMATRIX_E_NULL;
    }
    makeEmpty(self);
    return CMATH_NMMATRIX_OK;
}

int32_t cmath_nmmatrix_constructRowsColsVal(cmath_nmmatrix* self, int32_t rows, int32_t cols,
                                            double value) {
    if (self == nullptr) {
        return CMATH_NMMATRIX_E_NULL;
    }
    return allocateBlock(self, rows, cols, value);
}

int32_t cmath_nmmatrix_destruct(void* self) {
    if (self == nullptr) {
        return CMATH_NMMATRIX_E_NULL;
    }
    releaseBlock(static_cast<cmath_nmmatrix*>(self));
    return CMATH_NMMATRIX_OK;
}

int32_t cmath_nmmatrix_resize(cmath_nmmatrix* self, int32_t rows, int32_t cols) {
    if (self == nullptr) {
        return CMATH_NMMATRIX_E_NULL;
    }
    if (rows == self->rows && cols == self->cols) {
        return CMATH_NMMATRIX_OK;
    }
    cmath_nmmatrix fresh;
    const int32_t status = allocateBlock(&fresh, rows, cols, 0.0);
    if (status < 0) {
        return status;
    }
    const int32_t keepRows = rows < self->rows ? rows : self->rows;
    const int32_t keepCols = cols < self->cols ? cols : self->cols;
    for (int32_t i = 0; i < keepRows; ++i) {
        for (int32_t j = 0; j < keepCols; ++j) {
            fresh.row[i][j] = self->row[i][j];
        }
    }
    adoptBlock(self, &fresh);
    return CMATH_NMMATRIX_OK;
}

int32_t cmath_nmmatrix_getSize(const cmath_nmmatrix* self, int32_t* rows, int32_t* cols) {
    if (self == nullptr || rows == nullptr || cols == nullptr) {
        return CMATH_NMMATRIX_E_NULL;
    }
    *rows = self->rows;
    *cols = self->cols;
    return CMATH_NMMATRIX_OK;
}

}  // extern "C"
