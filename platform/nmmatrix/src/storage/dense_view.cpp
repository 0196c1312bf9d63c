// Element copies between the row table of a cmath_nmmatrix and the dense
// matrices of the kernels (Eigen's, or a column-major view).
//
// Special cases:
//   elements   always through row[i][j]: the caller owns the row table as
//              much as the data, so no layout of `data` is assumed
//   sizes      the dimensions of a cmath_nmmatrix are int32, so every Eigen
//              index here fits back into int32
#include "storage/dense_view.hpp"

#include <cmath>
#include <cstdint>

#include "storage/storage_block.hpp"

namespace zulmthc {

bool allFinite(const cmath_nmmatrix& m) {
    for (int32_t i = 0; i < m.rows; ++i) {
        for (int32_t j = 0; j < m.cols; ++j) {
            if (!std::isfinite(m.row[i][j])) {
                return false;
            }
        }
    }
    return true;
}

Eigen::MatrixXd toDense(const cmath_nmmatrix& m) {
    Eigen::MatrixXd d(m.rows, m.cols);
    for (int32_t i = 0; i < m.rows; ++i) {
        for (int32_t j = 0; j < m.cols; ++j) {
            d(i, j) = m.row[i][j];
        }
    }
    return d;
}

void copyInto(const cmath_nmmatrix& m, SquareMatrix out) {
    for (int32_t i = 0; i < m.rows; ++i) {
        const double* row = m.row[i];
        for (int32_t j = 0; j < m.cols; ++j) {
            out(i, j) = row[j];
        }
    }
}

int32_t fromDense(cmath_nmmatrix* out, const Eigen::MatrixXd& values) {
    const auto rows = static_cast<int32_t>(values.rows());
    const auto cols = static_cast<int32_t>(values.cols());
    const int32_t status = allocateBlock(out, rows, cols, 0.0);
    if (status < 0) {
        return status;
    }
    for (int32_t i = 0; i < rows; ++i) {
        for (int32_t j = 0; j < cols; ++j) {
            out->row[i][j] = values(i, j);
        }
    }
    return CMATH_NMMATRIX_OK;
}

}  // namespace zulmthc
