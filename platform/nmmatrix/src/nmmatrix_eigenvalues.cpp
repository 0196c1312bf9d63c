// cmath_nmmatrix_eigenvalues: the eigenvalues (general_eigenvalues.cpp) sorted into two
// vectors of double.
//
// One allocation per call (eigen_workspace.cpp) holds the working copy and
// every intermediate; the lists are written straight into the vectors, each
// resized once.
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
//   memory                   the workspace that cannot be allocated, or
//                            Eigen's std::bad_alloc in the reduction of a
//                            matrix that is not Hessenberg:
//                            CMATH_NMMATRIX_E_NOMEM
//   outputs                  written only after everything was computed, the
//                            first vector first; a failure of the vector
//                            library while writing is returned unchanged
//   companion matrix         from a coupled part of kStructuredFrom rows on
//                            (companion_detection.hpp): the structured
//                            iteration (companion_qr.cpp) in memory of its
//                            own, 3 n + 6 m doubles (m the coupled part),
//                            not the dense workspace; the
//                            exactly zero roots first, then the others
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "companion_detection.hpp"
#include "companion_qr.hpp"
#include "dense_view.hpp"
#include "eigen_split.hpp"
#include "eigen_workspace.hpp"
#include "general_eigenvalues.hpp"
#include "hessenberg_qr.hpp"
#include "newton_polish.hpp"
#include "zulmthc142_x64.h"
#include "zulstdv142_x64.h"

namespace {

using zulmthc::EigenWorkspace;
using zulmthc::Index;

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

// The eigenvalues into the workspace; the arguments have been checked.
int32_t compute(const cmath_nmmatrix& m, const EigenWorkspace& ws) {
    if (m.rows == 0) {
        return CMATH_NMMATRIX_OK;
    }
    zulmthc::copyInto(m, ws.matrix());
    try {
        return zulmthc::generalEigenvalues(ws);
    } catch (const std::bad_alloc&) {
        return CMATH_NMMATRIX_E_NOMEM;
    } catch (...) {
        // Eigen throws nothing else; nothing may cross the C boundary.
        return CMATH_NMMATRIX_E_NOMEM;
    }
}

// Resizes `v` to `size` and, when that is not 0, leaves its first element
// in *begin (nullptr otherwise).
int32_t resized(cstd_vectord* v, Index size, double** begin) {
    *begin = nullptr;
    const int32_t status = cstd_vectord_resize(v, static_cast<int64_t>(size));
    if (status < 0 || size == 0) {
        return status;
    }
    return cstd_vectord_getBegin(v, begin);
}

// Option 0: the eigenvalues that count as real into `first`, the others as
// pairs into `second`.
int32_t writeSplit(const double* re, double* im, Index n, cstd_vectord* first,
                   cstd_vectord* second) {
    const Index reals = zulmthc::settleRealOnes(re, im, n);
    double* out = nullptr;
    int32_t status = resized(first, reals, &out);
    if (status < 0) {
        return status;
    }
    if (out != nullptr) {
        zulmthc::copyReal(re, im, n, out);
    }
    status = resized(second, 2 * (n - reals), &out);
    if (status < 0) {
        return status;
    }
    if (out != nullptr) {
        zulmthc::copyComplex(re, im, n, out);
    }
    return CMATH_NMMATRIX_OK;
}

// Option 1: all real parts into `first`, all imaginary parts into `second`.
int32_t writeParts(const double* re, const double* im, Index n, cstd_vectord* first,
                   cstd_vectord* second) {
    const auto bytes = static_cast<size_t>(n) * sizeof(double);
    double* out = nullptr;
    int32_t status = resized(first, n, &out);
    if (status < 0) {
        return status;
    }
    if (out != nullptr) {
        std::memcpy(out, re, bytes);
    }
    status = resized(second, n, &out);
    if (status < 0) {
        return status;
    }
    if (out != nullptr) {
        std::memcpy(out, im, bytes);
    }
    return CMATH_NMMATRIX_OK;
}

int32_t writeLists(int32_t option, double* re, double* im, Index n, cstd_vectord* first,
                   cstd_vectord* second) {
    return option == CMATH_NMMATRIX_EIGEN_REAL_SPLIT ? writeSplit(re, im, n, first, second)
                                                     : writeParts(re, im, n, first, second);
}

// Eigenvalues that another method found, with their worst backward error:
// the structured path keeps its own only when they are better.
struct Rival {
    double* re = nullptr;
    double* im = nullptr;
    double worst = 0.0;
};

// The structured path for a companion matrix (takesStructuredPath): the
// zero roots, then the eigenvalues of the coupled part. With a rival, the
// one of the two results whose worst backward error is smaller is written
// (the rival's on a tie, or when the iteration fails).
int32_t companionPath(const cmath_nmmatrix& m, Index zeroRoots, int32_t option,
                      cstd_vectord* first, cstd_vectord* second, const Rival* rival = nullptr) {
    const Index n = m.rows;
    const Index coupled = n - zeroRoots;
    const std::size_t doubles =
        3 * static_cast<std::size_t>(n) + zulmthc::companionScratchDoubles(coupled);
    auto* block = static_cast<double*>(std::malloc(doubles * sizeof(double)));
    if (block == nullptr) {
        // Without room for the structured iteration a rival's result stands.
        return rival != nullptr ? writeLists(option, rival->re, rival->im, n, first, second)
                                : CMATH_NMMATRIX_E_NOMEM;
    }
    double* re = block;
    double* im = re + n;
    double* column = im + n;
    double* scratch = column + n;
    for (Index k = 0; k < n; ++k) {
        column[k] = m.row[k][n - 1];
    }
    for (Index k = 0; k < zeroRoots; ++k) {
        re[k] = 0.0;
        im[k] = 0.0;
    }
    int32_t status = CMATH_NMMATRIX_OK;
    if (!zulmthc::companionEigenvalues(column + zeroRoots, coupled,
                                       zulmthc::qrSweepLimit(coupled), re + zeroRoots,
                                       im + zeroRoots, scratch)) {
        status = CMATH_NMMATRIX_E_NO_CONVERGENCE;
    }
    for (Index k = 0; status == CMATH_NMMATRIX_OK && k < n; ++k) {
        if (!std::isfinite(re[k]) || !std::isfinite(im[k])) {
            status = CMATH_NMMATRIX_E_RANGE;
        }
    }
    if (rival != nullptr &&
        (status != CMATH_NMMATRIX_OK ||
         !(zulmthc::worstBackwardError(column, n, re, im) < rival->worst))) {
        std::free(block);
        return writeLists(option, rival->re, rival->im, n, first, second);
    }
    if (status == CMATH_NMMATRIX_OK) {
        status = writeLists(option, re, im, n, first, second);
    }
    std::free(block);
    return status;
}

}  // namespace

extern "C" int32_t cmath_nmmatrix_eigenvalues(const cmath_nmmatrix* m, int32_t option,
                                              cstd_vectord* first, cstd_vectord* second) {
    int32_t status = checkArguments(m, option, first, second);
    if (status < 0) {
        return status;
    }
    zulmthc::CompanionForm form;
    // Below the crossover only a spread last column can matter, and reading
    // it (n elements) is cheaper than the n^2 of the recognition.
    if (m->rows >= zulmthc::kStructuredFrom ||
        (m->rows >= zulmthc::kPolishFromOrder && zulmthc::lastColumnSpreads(*m))) {
        form = zulmthc::companionForm(*m);
        if (zulmthc::takesStructuredPath(form, m->rows)) {
            return companionPath(*m, form.zeroRoots, option, first, second);
        }
    }
    const EigenWorkspace ws(m->rows);
    if (!ws.valid()) {
        return CMATH_NMMATRIX_E_NOMEM;
    }
    status = compute(*m, ws);
    if (status < 0) {
        return status;
    }
    if (zulmthc::polishesDenseResult(form, m->rows)) {
        // Scattered coefficients (companion_detection.hpp): a Newton step for
        // each eigenvalue, and the structured iteration where that is not
        // enough. n < kStructuredFrom, so the column fits on the stack.
        const Index n = m->rows;
        double column[zulmthc::kStructuredFrom];
        for (Index k = 0; k < n; ++k) {
            column[k] = m->row[k][n - 1];
        }
        zulmthc::polishEigenvalues(column, n, ws.re(), ws.im());
        const Rival dense{ws.re(), ws.im(), zulmthc::worstBackwardError(column, n, ws.re(), ws.im())};
        if (!(dense.worst <= zulmthc::densePolishedBound(n))) {
            return companionPath(*m, form.zeroRoots, option, first, second, &dense);
        }
    }
    return writeLists(option, ws.re(), ws.im(), ws.size(), first, second);
}
