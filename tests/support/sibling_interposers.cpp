// The interposed sibling functions. The test program exports these C
// definitions, so the polynomial library and the stand-ins bind to them
// instead of to the stand-ins' own; each one hands on to the stand-in's
// definition, found once with dlsym(RTLD_NEXT, ...).
//
//   status-returning functions   logged when recording and not nested; a
//   of the Sibling list          planned negative status is returned without
//                                calling the real function, a planned zero or
//                                positive one replaces the real function's
//                                success (its failure is kept)
//   csys_cleanupExecute_         the real runner always runs, so a planned
//                                status never leaks an object
//   constructs (vector of double, one more live object when the outermost
//   N x M matrix)                construct succeeds; a planned failure leaves
//                                the object empty, as a failed construct does
//   constructFromArray,          never logged or faulted (the library does
//   destructs                    not call them as such); a destruct that
//                                succeeds is one live object fewer
//
// Every definition marks the thread as inside an interposed call while the
// real function runs, so what the real function calls in turn (resize inside
// construct, the runner's destroys, the eigenvalue call's vector writes) is not
// counted as a call of the library.
#include <cstdint>

#include "support/interposed_call.hpp"
#include "support/sibling_faults.hpp"
#include "zulmath142_x64.h"
#include "zulmthc142_x64.h"
#include "zulstdv142_x64.h"
#include "zulstvm142_x64.h"
#include "zulsys142_x64.h"

namespace {

using zul::test::Sibling;
using zul::test::detail::CallScope;
using zul::test::detail::Fault;
using zul::test::detail::LifecycleScope;
using zul::test::detail::nextDefinition;
using zul::test::detail::recordCall;

template <typename Function>
Function next(const char* name) noexcept {
    return reinterpret_cast<Function>(nextDefinition(name));
}

// The stand-in's definition of `function`, resolved on first use; the name is
// spelled once, so it cannot differ from the function's.
#define ZUL_REAL(function) next<decltype(&function)>(#function)

// A planned failure stands in for the real call.
bool refuses(const Fault& fault) {
    return fault.planned && fault.status < 0;
}

// A planned success replaces the real call's success, never its failure.
std::int32_t outcome(const Fault& fault, std::int32_t result) {
    return fault.planned && result >= 0 ? fault.status : result;
}

// A logged status-returning call with its planned fault.
template <typename Real>
std::int32_t faultableCall(Sibling function, const Real& real) noexcept {
    const Fault fault = recordCall(function);
    const CallScope scope;
    if (refuses(fault)) {
        return fault.status;
    }
    return outcome(fault, real());
}

// A logged construct: as faultableCall, and one more live object on success.
// A refused construct leaves the object empty, as a failed real one does, so
// that destroying it by mistake frees nothing (and shows in the live count).
template <typename Object, typename Real>
std::int32_t constructCall(Sibling function, Object* self, const Real& real) noexcept {
    const LifecycleScope lifecycle;
    const Fault fault = recordCall(function);
    const CallScope scope;
    if (refuses(fault)) {
        if (self != nullptr) {
            *self = Object{};
        }
        return fault.status;
    }
    const std::int32_t result = outcome(fault, real());
    lifecycle.constructed(result);
    return result;
}

// A construct the library does not make itself: counted, never logged.
template <typename Real>
std::int32_t uncountedConstruct(const Real& real) noexcept {
    const LifecycleScope lifecycle;
    const CallScope scope;
    const std::int32_t result = real();
    lifecycle.constructed(result);
    return result;
}

template <typename Real>
std::int32_t destructCall(const Real& real) noexcept {
    const LifecycleScope lifecycle;
    const CallScope scope;
    const std::int32_t result = real();
    lifecycle.destroyed(result);
    return result;
}

}  // namespace

extern "C" {

// Vector of double.

int32_t cstd_vectord_construct(cstd_vectord* self, int64_t initialSize) {
    static const auto real = ZUL_REAL(cstd_vectord_construct);
    return constructCall(Sibling::VectordConstruct, self, [&] { return real(self, initialSize); });
}

int32_t cstd_vectord_constructCopy(cstd_vectord* self, const cstd_vectord* other) {
    static const auto real = ZUL_REAL(cstd_vectord_constructCopy);
    return constructCall(Sibling::VectordConstructCopy, self, [&] { return real(self, other); });
}

int32_t cstd_vectord_constructFromArray(cstd_vectord* self, const double* values, int64_t count) {
    static const auto real = ZUL_REAL(cstd_vectord_constructFromArray);
    return uncountedConstruct([&] { return real(self, values, count); });
}

int32_t cstd_vectord_destruct(void* self) {
    static const auto real = ZUL_REAL(cstd_vectord_destruct);
    return destructCall([&] { return real(self); });
}

int32_t cstd_vectord_resize(cstd_vectord* self, int64_t newSize) {
    static const auto real = ZUL_REAL(cstd_vectord_resize);
    return faultableCall(Sibling::VectordResize, [&] { return real(self, newSize); });
}

int32_t cstd_vectord_getSize(const cstd_vectord* self, int32_t* size) {
    static const auto real = ZUL_REAL(cstd_vectord_getSize);
    return faultableCall(Sibling::VectordGetSize, [&] { return real(self, size); });
}

int32_t cstd_vectord_pushBack(cstd_vectord* self, const double* value) {
    static const auto real = ZUL_REAL(cstd_vectord_pushBack);
    return faultableCall(Sibling::VectordPushBack, [&] { return real(self, value); });
}

int32_t cstd_vectord_getBeginSizeConst(const cstd_vectord* self, const double** begin,
                                       int32_t* size) {
    static const auto real = ZUL_REAL(cstd_vectord_getBeginSizeConst);
    return faultableCall(Sibling::VectordGetBeginSizeConst,
                         [&] { return real(self, begin, size); });
}

int32_t cstd_vectord_getBeginSize(cstd_vectord* self, double** begin, int32_t* size) {
    static const auto real = ZUL_REAL(cstd_vectord_getBeginSize);
    return faultableCall(Sibling::VectordGetBeginSize, [&] { return real(self, begin, size); });
}

int32_t cstd_vectord_getBegin(cstd_vectord* self, double** begin) {
    static const auto real = ZUL_REAL(cstd_vectord_getBegin);
    return faultableCall(Sibling::VectordGetBegin, [&] { return real(self, begin); });
}

// Vector of 2-D points.

int32_t cstd_vector_cmath_vect_getBeginSizeConst(const cstd_vector_cmath_vect* self,
                                                 const cmath_vect** begin, int32_t* size) {
    static const auto real = ZUL_REAL(cstd_vector_cmath_vect_getBeginSizeConst);
    return faultableCall(Sibling::PointsGetBeginSizeConst,
                         [&] { return real(self, begin, size); });
}

// N x M matrix.

int32_t cmath_nmmatrix_construct(cmath_nmmatrix* self) {
    static const auto real = ZUL_REAL(cmath_nmmatrix_construct);
    return constructCall(Sibling::MatrixConstruct, self, [&] { return real(self); });
}

int32_t cmath_nmmatrix_constructRowsColsVal(cmath_nmmatrix* self, int32_t rows, int32_t cols,
                                            double value) {
    static const auto real = ZUL_REAL(cmath_nmmatrix_constructRowsColsVal);
    return constructCall(Sibling::MatrixConstructRowsColsVal, self,
                         [&] { return real(self, rows, cols, value); });
}

int32_t cmath_nmmatrix_destruct(void* self) {
    static const auto real = ZUL_REAL(cmath_nmmatrix_destruct);
    return destructCall([&] { return real(self); });
}

int32_t cmath_nmmatrix_resize(cmath_nmmatrix* self, int32_t rows, int32_t cols) {
    static const auto real = ZUL_REAL(cmath_nmmatrix_resize);
    return faultableCall(Sibling::MatrixResize, [&] { return real(self, rows, cols); });
}

int32_t cmath_nmmatrix_solve(const cmath_nmmatrix* a, const cmath_nmmatrix* b, cmath_nmmatrix* x,
                             int32_t option, double* conditionEstimate, double maxCondition) {
    static const auto real = ZUL_REAL(cmath_nmmatrix_solve);
    return faultableCall(Sibling::MatrixSolve, [&] {
        return real(a, b, x, option, conditionEstimate, maxCondition);
    });
}

int32_t cmath_nmmatrix_eigenvalues(const cmath_nmmatrix* m, int32_t option, cstd_vectord* first,
                                   cstd_vectord* second) {
    static const auto real = ZUL_REAL(cmath_nmmatrix_eigenvalues);
    return faultableCall(Sibling::MatrixEigenvalues,
                         [&] { return real(m, option, first, second); });
}

// 2 x 2 matrix.

int32_t cmath_matrix_initInverse(cmath_matrix* self, const cmath_matrix* source) {
    static const auto real = ZUL_REAL(cmath_matrix_initInverse);
    return faultableCall(Sibling::Matrix2InitInverse, [&] { return real(self, source); });
}

int32_t cmath_matrix_mapPoint(const cmath_matrix* self, const cmath_vect* point, cmath_vect* out) {
    static const auto real = ZUL_REAL(cmath_matrix_mapPoint);
    return faultableCall(Sibling::Matrix2MapPoint, [&] { return real(self, point, out); });
}

// Cleanup runner: it always runs, whatever is planned, so the objects of the
// list are released; only its result can be replaced.

int32_t csys_cleanupExecute_(csys_cleanupRecord* records, int32_t* count, int32_t* status,
                             uint32_t limit) {
    static const auto real = ZUL_REAL(csys_cleanupExecute_);
    const Fault fault = recordCall(Sibling::CleanupExecute);
    const CallScope scope;
    const int32_t result = real(records, count, status, limit);
    return fault.planned ? fault.status : result;
}

}  // extern "C"
