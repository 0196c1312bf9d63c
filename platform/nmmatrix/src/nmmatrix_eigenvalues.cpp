// cmath_nmmatrix_eigenvalues: the eigenvalues (spectrum.cpp) sorted into two
// vectors of double.
//
// Special cases:
//   null pointers            CMATH_NMMATRIX_E_NULL
//   first == second          CMATH_NMMATRIX_E_ALIAS: the second list would
//                            overwrite the first
//   unknown option           CMATH_NMMATRIX_E_INVALID_OPTION
//   not square               CMATH_NMMATRIX_E_SHAPE
//   NaN / infinity           CMATH_NMMATRIX_E_NONFINITE
//   0 x 0                    no eigenvalue: both vectors emptied
//   1 x 1                    its element, exactly
//   iteration limit          the iteration gives up after 30 * max(10, n)
//                            sweeps in all: CMATH_NMMATRIX_E_NO_CONVERGENCE,
//                            never a hang
//   overflow                 an eigenvalue beyond the range of double (the
//                            elements are finite, their sums need not be):
//                            CMATH_NMMATRIX_E_RANGE
//   memory                   Eigen's std::bad_alloc becomes
//                            CMATH_NMMATRIX_E_NOMEM
//   outputs                  written only after everything was computed, the
//                            first vector first; a failure of the vector
//                            library while writing is returned unchanged
#include <Eigen/Core>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "dense_view.hpp"
#include "eigen_split.hpp"
#include "spectrum.hpp"
#include "zulmthc142_x64.h"
#include "zulstdv142_x64.h"

namespace {

using zulmthc::EigenLists;

int32_t checkArguments(const cmath_nmmatrix* m, int32_t option, const cstd_vectord* first,
                       const cstd_vectord* second) {
    if (m == nullptr || first == nullptr || second == nullptr) {
        return CMATH_NMMATRIX_E_NULL;
    }
    if (first == second) {
        return CMATH_NMMATRIX_E_ALIAS;
    }
    if (option != CMATH_NMMATRIX_EIGEN_REAL_SPLIT && option != CMATH_NMMATRIX_EIGEN_REAL_IMAG) {
        return CMATH_NMMATRIX_E_INVALID_OPTION;
    }
    if (m->rows != m->cols) {
        return CMATH_NMMATRIX_E_SHAPE;
    }
    if (!zulmthc::allFinite(*m)) {
        return CMATH_NMMATRIX_E_NONFINITE;
    }
    return CMATH_NMMATRIX_OK;
}

// The eigenvalues into `*lists`; the arguments have been checked. May throw
// std::bad_alloc.
int32_t computeLists(const cmath_nmmatrix& m, int32_t option, EigenLists* lists) {
    if (m.rows == 0) {
        return CMATH_NMMATRIX_OK;
    }
    Eigen::MatrixXd a = zulmthc::toDense(m);
    Eigen::VectorXcd values;
    const int32_t status = zulmthc::spectrumOf(a, &values);
    if (status < 0) {
        return status;
    }
    *lists = option == CMATH_NMMATRIX_EIGEN_REAL_SPLIT ? zulmthc::splitRealAndComplex(values)
                                                       : zulmthc::splitRealAndImaginaryParts(values);
    return CMATH_NMMATRIX_OK;
}

// Replaces the contents of `v` with `values` through the vector library.
int32_t writeVector(cstd_vectord* v, const std::vector<double>& values) {
    int32_t status = cstd_vectord_resize(v, static_cast<int64_t>(values.size()));
    if (status < 0 || values.empty()) {
        return status;
    }
    double* begin = nullptr;
    status = cstd_vectord_getBegin(v, &begin);
    if (status < 0) {
        return status;
    }
    std::memcpy(begin, values.data(), values.size() * sizeof(double));
    return status;
}

}  // namespace

extern "C" int32_t cmath_nmmatrix_eigenvalues(const cmath_nmmatrix* m, int32_t option,
                                              cstd_vectord* first, cstd_vectord* second) {
    int32_t status = checkArguments(m, option, first, second);
    if (status < 0) {
        return status;
    }
    EigenLists lists;
    try {
        status = computeLists(*m, option, &lists);
    } catch (const std::bad_alloc&) {
        return CMATH_NMMATRIX_E_NOMEM;
    } catch (...) {
        // Eigen throws nothing else; nothing may cross the C boundary.
        return CMATH_NMMATRIX_E_NOMEM;
    }
    if (status < 0) {
        return status;
    }
    status = writeVector(first, lists.first);
    if (status < 0) {
        return status;
    }
    status = writeVector(second, lists.second);
    return status < 0 ? status : CMATH_NMMATRIX_OK;
}
