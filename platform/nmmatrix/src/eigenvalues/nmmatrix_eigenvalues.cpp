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
//                            own, 10 n + 1 + 6 m doubles (m the coupled
//                            part; none up to order 24), not the dense
//                            workspace; the exactly zero roots first, then
//                            the others; where it stalls, the dense path
//   companion check          every order from 2: the result's worst
//                            backward error decides (checkedCompanion):
//                            within acceptedBackwardError it is written as
//                            its method left it, above it repaired
//   check still failed       after every repair, on a column the check can
//                            measure (CompanionForm::measured), with a
//                            finite worst backward error: the circles'
//                            iteration continued once more, and where that
//                            fails too CMATH_NMMATRIX_E_NO_CONVERGENCE,
//                            nothing written
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "check/newton_polish.hpp"
#include "check/simultaneous_refinement.hpp"
#include "dense/eigen_workspace.hpp"
#include "dense/general_eigenvalues.hpp"
#include "dense/hessenberg_qr.hpp"
#include "eigenvalues/companion_result.hpp"
#include "eigenvalues/eigen_split.hpp"
#include "recognition/companion_detection.hpp"
#include "storage/dense_view.hpp"
#include "structured/companion_qr.hpp"
#include "zulmthc142_x64.h"
#include "zulstdv142_x64.h"

namespace {

using zulmthc::better;
using zulmthc::EigenWorkspace;
using zulmthc::hasValues;
using zulmthc::Index;
using zulmthc::measuredWrong;
using zulmthc::repaired;
using zulmthc::Result;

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
    return CMATH_NMMATRIX_OK;
}

// Whether every element of the last column of the square matrix `m` is
// finite: for a companion matrix, whose other elements are exactly 0 and 1,
// the same as for the whole matrix, without a second pass over it.
bool lastColumnFinite(const cmath_nmmatrix& m) {
    for (int32_t i = 0; i < m.rows; ++i) {
        if (!std::isfinite(m.row[i][m.cols - 1])) {
            return false;
        }
    }
    return true;
}

// The eigenvalues into the workspace; the arguments have been checked.
// `coupled`: m is a companion matrix without a zero root
// (coupledCompanionEigenvalues).
int32_t compute(const cmath_nmmatrix& m, const EigenWorkspace& ws, bool coupled = false) {
    if (m.rows == 0) {
        return CMATH_NMMATRIX_OK;
    }
    zulmthc::copyInto(m, ws.matrix());
    try {
        return coupled ? zulmthc::coupledCompanionEigenvalues(ws)
                       : zulmthc::generalEigenvalues(ws);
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

// The memory of the companion path, released on every way out: a buffer of
// its own for small orders (the usual polynomial degrees), one allocation
// otherwise.
class CompanionBlock {
public:
    CompanionBlock(Index n, Index coupled) : n_(n) {
        const std::size_t doubles =
            10 * static_cast<std::size_t>(n) + 1 + zulmthc::companionScratchDoubles(coupled);
        if (doubles <= kLocalDoubles) {
            block_ = local_;
        } else {
            allocated_ = static_cast<double*>(std::malloc(doubles * sizeof(double)));
            block_ = allocated_;
        }
    }
    ~CompanionBlock() { std::free(allocated_); }
    CompanionBlock(const CompanionBlock&) = delete;
    CompanionBlock& operator=(const CompanionBlock&) = delete;

    bool valid() const { return block_ != nullptr; }
    double* column() const { return block_; }
    double* re() const { return block_ + n_; }
    double* im() const { return block_ + 2 * n_; }
    double* refinedRe() const { return block_ + 3 * n_; }
    double* refinedIm() const { return block_ + 4 * n_; }
    double* circlesRe() const { return block_ + 5 * n_; }
    double* circlesIm() const { return block_ + 6 * n_; }
    // 3 n + 1 doubles.
    double* refinementScratch() const { return block_ + 7 * n_; }
    double* rotations() const { return block_ + 10 * n_ + 1; }

private:
    // Enough for n <= 24 (16 n + 1 doubles).
    static constexpr std::size_t kLocalDoubles = 385;

    Index n_;
    double* allocated_ = nullptr;
    double* block_ = nullptr;
    double local_[kLocalDoubles];
};

// The structured iteration (companion_qr.cpp) on the coupled part, after the
// zero roots; polished, with its worst backward error.
Result structuredResult(const CompanionBlock& b, Index n, Index zeroRoots) {
    Result r{b.re(), b.im()};
    for (Index k = 0; k < zeroRoots; ++k) {
        r.re[k] = 0.0;
        r.im[k] = 0.0;
    }
    const Index coupled = n - zeroRoots;
    double worst = 0.0;
    // Fewer sweeps than the dense path's limit: a matrix that needs more
    // goes to the dense path, which is then faster.
    const Index sweeps = zulmthc::kStructuredSweepsPerRow * std::max<Index>(10, coupled);
    if (!zulmthc::companionEigenvalues(b.column() + zeroRoots, coupled, sweeps, r.re + zeroRoots,
                                       r.im + zeroRoots, b.rotations(), &worst)) {
        r.status = CMATH_NMMATRIX_E_NO_CONVERGENCE;
        return r;
    }
    for (Index k = 0; k < n; ++k) {
        if (!std::isfinite(r.re[k]) || !std::isfinite(r.im[k])) {
            r.status = CMATH_NMMATRIX_E_RANGE;
            return r;
        }
    }
    r.worst = worst;
    r.valid = true;
    return r;
}

// `from` refined by simultaneous iterations (simultaneous_refinement.hpp)
// in the block's second place.
Result refinedResult(const CompanionBlock& b, Index n, const Result& from) {
    Result r{b.refinedRe(), b.refinedIm()};
    std::memcpy(r.re, from.re, static_cast<std::size_t>(n) * sizeof(double));
    std::memcpy(r.im, from.im, static_cast<std::size_t>(n) * sizeof(double));
    r.worst = zulmthc::refineSimultaneously(b.column(), n, r.re, r.im, b.refinementScratch(),
                                            zulmthc::kRefinementSweeps);
    r.valid = true;
    return r;
}

// Simultaneous iterations from the circles of the Newton polygon, in the
// block's third place: the last repair, for a polynomial that no eigenvalue
// method brought near its roots.
Result fromCircles(const CompanionBlock& b, Index n) {
    Result r{b.circlesRe(), b.circlesIm()};
    zulmthc::startOnCircles(b.column(), n, r.re, r.im, b.refinementScratch());
    r.worst = zulmthc::refineSimultaneously(b.column(), n, r.re, r.im, b.refinementScratch(),
                                            zulmthc::kSweepsFromCircles);
    r.valid = true;
    return r;
}

// The circles' values (fromCircles) given as many sweeps again, in place:
// around a ring of roots beside a huge constant term (degree 359, c_0 near
// 3e82 beside N(0, 1) coefficients) the values that start inside the ring
// need 100 to 200 sweeps to reach it, where every eigenvalue method and
// refinement leaves some of them at backward errors of about 1.
Result circlesContinued(const CompanionBlock& b, Index n) {
    Result r{b.circlesRe(), b.circlesIm()};
    r.worst = zulmthc::refineSimultaneously(b.column(), n, r.re, r.im, b.refinementScratch(),
                                            zulmthc::kSweepsFromCircles);
    r.valid = true;
    return r;
}

// The dense path's eigenvalues in `ws`, checked: polished first when
// `polish` (a spread column), checked as they are otherwise; `coupled` as
// for compute.
Result denseResult(const cmath_nmmatrix& m, const EigenWorkspace& ws, const double* column,
                   bool polish, bool coupled) {
    Result r{ws.re(), ws.im()};
    r.status = compute(m, ws, coupled);
    if (r.status < 0) {
        return r;
    }
    const Index n = m.rows;
    r.worst = polish ? zulmthc::polishEigenvalues(column, n, r.re, r.im)
                     : zulmthc::worstBackwardError(column, n, r.re, r.im);
    r.valid = true;
    return r;
}

// The best of `best` and its refinement, when `best` fails the bound.
Result refinedIfNeeded(const CompanionBlock& b, Index n, const Result& best, double bound) {
    if (!hasValues(best) || best.worst <= bound || best.re == b.refinedRe()) {
        return best;
    }
    return repaired(best, refinedResult(b, n, best), bound);
}

int32_t written(const Result& r, int32_t option, Index n, cstd_vectord* first,
                cstd_vectord* second, int32_t failure) {
    return hasValues(r) ? writeLists(option, r.re, r.im, n, first, second) : failure;
}

// The end of the repairs, once the circles have been tried: a result the
// check measured and found wrong has the circles' iteration continued, and
// where that does not reach the bound either, nothing is written and the
// call fails with CMATH_NMMATRIX_E_NO_CONVERGENCE. A result within the
// bound, or unmeasured, is written as it is; no values: `failure`.
int32_t checkedWritten(const CompanionBlock& b, Index n, bool measured, Result best,
                       double bound, int32_t option, cstd_vectord* first, cstd_vectord* second,
                       int32_t failure) {
    if (measuredWrong(best, bound, measured)) [[unlikely]] {
        const Result continued = circlesContinued(b, n);
        if (!(continued.worst <= bound)) {
            return CMATH_NMMATRIX_E_NO_CONVERGENCE;
        }
        best = continued;
    }
    return written(best, option, n, first, second, failure);
}

// A companion matrix (companionForm): the eigenvalues of its first method,
// the structured iteration from kStructuredFrom rows on and the dense path
// below, and, when their worst backward error is above acceptedBackwardError,
// the repairs (companion_detection.hpp) until one is within it; the result
// with the smallest worst backward error is written, or, where the check
// measured every one and found it wrong, none (checkedWritten). A result
// within the bound is written as its method left it.
int32_t checkedCompanion(const cmath_nmmatrix& m, const zulmthc::CompanionForm& form,
                         int32_t option, cstd_vectord* first, cstd_vectord* second) {
    const Index n = m.rows;
    const Index coupled = n - form.zeroRoots;
    const bool structuredFirst = zulmthc::takesStructuredPath(form, n);
    const bool structuredRival = form.inRange && coupled >= zulmthc::kPolishFromOrder;
    const double bound = zulmthc::acceptedBackwardError(n);
    const CompanionBlock block(n, coupled);
    if (block.valid()) {
        for (Index k = 0; k < n; ++k) {
            block.column()[k] = m.row[k][n - 1];
        }
    }

    Result best;
    bool circlesTried = false;
    if (structuredFirst) {
        if (!block.valid()) {
            return CMATH_NMMATRIX_E_NOMEM;
        }
        best = structuredResult(block, n, form.zeroRoots);
        const bool structuredGaveValues = hasValues(best);
        best = refinedIfNeeded(block, n, best, bound);
        if (best.worst <= bound) {
            return written(best, option, n, first, second, best.status);
        }
        if (n > zulmthc::kDenseRescueUpTo) {
            // Beyond the orders the dense path affords: the circles, O(n^2) a
            // sweep, and the dense path only where the structured iteration
            // stalled and the circles did not reach the bound either.
            best = repaired(best, fromCircles(block, n), bound);
            circlesTried = true;
            if (best.worst <= bound) {
                return written(best, option, n, first, second, best.status);
            }
            if (structuredGaveValues) {
                return checkedWritten(block, n, form.measured, best, bound, option, first, second,
                                      best.status);
            }
        }
    }

    // The dense path: first below the crossover, a repair above it (where
    // the degree keeps it affordable, or where the structured iteration
    // failed).
    const EigenWorkspace ws(n);
    if (!ws.valid()) {
        // No room for the dense path: the structured result as it stands,
        // or, where the check found it wrong, the circles (in the block).
        if (measuredWrong(best, bound, form.measured)) {
            if (!circlesTried) {
                best = repaired(best, fromCircles(block, n), bound);
            }
            return checkedWritten(block, n, form.measured, best, bound, option, first, second,
                                  CMATH_NMMATRIX_E_NOMEM);
        }
        return written(best, option, n, first, second, CMATH_NMMATRIX_E_NOMEM);
    }
    const int32_t firstFailure = structuredFirst ? best.status : CMATH_NMMATRIX_OK;
    if (!block.valid()) {
        // No room for a check: the dense path as it is.
        const int32_t status = compute(m, ws);
        return status < 0 ? status : writeLists(option, ws.re(), ws.im(), n, first, second);
    }
    const bool polished = structuredFirst || zulmthc::polishesDenseResult(form, n);
    Result dense = denseResult(m, ws, block.column(), polished, form.zeroRoots == 0);
    if (dense.worst > bound && hasValues(dense) && !polished) {
        // Checked as it was, polished now that it failed.
        dense.worst = zulmthc::polishEigenvalues(block.column(), n, dense.re, dense.im);
    }
    best = structuredFirst ? repaired(best, dense, bound) : dense;
    if (!structuredFirst && best.worst > bound && structuredRival) {
        // The structured iteration, backward stable in the norm of the
        // coefficients, where the dense path is not.
        best = better(best, structuredResult(block, n, form.zeroRoots));
    }
    if (!(structuredFirst && best.re == block.re())) {
        // (The structured result has had its refinement.)
        best = refinedIfNeeded(block, n, best, bound);
    }
    if (best.worst > bound && !circlesTried) {
        best = repaired(best, fromCircles(block, n), bound);
        circlesTried = true;
    }
    const int32_t failure = firstFailure < 0 ? firstFailure : dense.status;
    if (!circlesTried) {
        return written(best, option, n, first, second, failure);
    }
    return checkedWritten(block, n, form.measured, best, bound, option, first, second, failure);
}

}  // namespace

extern "C" int32_t cmath_nmmatrix_eigenvalues(const cmath_nmmatrix* m, int32_t option,
                                              cstd_vectord* first, cstd_vectord* second) {
    int32_t status = checkArguments(m, option, first, second);
    if (status < 0) {
        return status;
    }
    // The companion form first: where it holds, only the last column can
    // hold a NaN or an infinity.
    const zulmthc::CompanionForm form =
        m->rows >= 2 ? zulmthc::companionForm(*m) : zulmthc::CompanionForm{};
    if (form.companion ? !lastColumnFinite(*m) : !zulmthc::allFinite(*m)) {
        return CMATH_NMMATRIX_E_NONFINITE;
    }
    if (zulmthc::isChecked(form, m->rows)) {
        return checkedCompanion(*m, form, option, first, second);
    }
    const EigenWorkspace ws(m->rows);
    if (!ws.valid()) {
        return CMATH_NMMATRIX_E_NOMEM;
    }
    status = compute(*m, ws);
    if (status < 0) {
        return status;
    }
    return writeLists(option, ws.re(), ws.im(), ws.size(), first, second);
}
