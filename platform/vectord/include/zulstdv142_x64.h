/*
 * zulstdv142_x64 -- growable vector of doubles.
 *
 * A cstd_vectord is held by value by its owner and constructed in place by one
 * of the construct functions before any other call (zero-filled storage is
 * not a constructed vector); it must be released with cstd_vectord_destruct.
 * The elements are contiguous. A pointer obtained from one of the begin
 * functions stays valid while the vector keeps its size and is not destroyed.
 *
 * Status convention: every function returns a signed 32-bit status; zero or
 * positive is success, negative is failure. On failure the vector is left as
 * it was before the call (a failed construct leaves an empty vector that may
 * still be passed to cstd_vectord_destruct). Allocation failure is reported
 * as CSTD_VECTORD_E_NOMEM; nothing is thrown and nothing aborts.
 *
 * Sizes are 64-bit on input, but a vector never holds more elements than a
 * signed 32-bit count can express (INT32_MAX), because its sizes are reported
 * as int32_t.
 *
 * Thread safety: distinct vectors may be used from any threads at once; one
 * vector must not be modified while another thread uses it.
 */
#ifndef ZULSTDV142_X64_H
#define ZULSTDV142_X64_H

#include <stdint.h>

/* ZULSTDV_STATIC: the static build (BUILD_SHARED_LIBS=OFF), whose CMake
 * targets and .pc file define it; nothing is imported or exported. */
#if defined(ZULSTDV_STATIC)
#  define ZULSTDV_API
#elif defined(_WIN32)
#  if defined(ZULSTDV_BUILDING)
#    define ZULSTDV_API __declspec(dllexport)
#  else
#    define ZULSTDV_API __declspec(dllimport)
#  endif
#elif defined(__GNUC__)
#  define ZULSTDV_API __attribute__((visibility("default")))
#else
#  define ZULSTDV_API
#endif

/* A status constant of the family, an int32_t: a static_cast in C++, so that
 * the status macros raise no old-style-cast warning in C++ code. */
#ifndef ZUL_STATUS_CODE
#  ifdef __cplusplus
#    define ZUL_STATUS_CODE(code) static_cast<int32_t>(code)
#  else
#    define ZUL_STATUS_CODE(code) ((int32_t)(code))
#  endif
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Statuses. */
#define CSTD_VECTORD_OK            0
#define CSTD_VECTORD_E_NOMEM       ZUL_STATUS_CODE(0x80000101) /* allocation failed */
#define CSTD_VECTORD_E_NEGATIVE    ZUL_STATUS_CODE(0x80000102) /* negative size */
#define CSTD_VECTORD_E_TOO_LARGE   ZUL_STATUS_CODE(0x80000103) /* size above INT32_MAX */
#define CSTD_VECTORD_E_NULL        ZUL_STATUS_CODE(0x80000104) /* a required pointer is null */

/* The object. Its members are the vector's own: read them only through the
 * functions below. */
typedef struct cstd_vectord {
    double* data;
    int64_t size;
    int64_t capacity;
} cstd_vectord;

/* Constructs an empty vector in `self`, then gives it `initialSize` elements,
 * all 0.0. Errors: CSTD_VECTORD_E_NEGATIVE, CSTD_VECTORD_E_TOO_LARGE,
 * CSTD_VECTORD_E_NOMEM, CSTD_VECTORD_E_NULL. */
ZULSTDV_API int32_t cstd_vectord_construct(cstd_vectord* self, int64_t initialSize);

/* Constructs in `self` a copy of `other`: the same elements in the same order.
 * Errors: CSTD_VECTORD_E_NOMEM, CSTD_VECTORD_E_NULL. */
ZULSTDV_API int32_t cstd_vectord_constructCopy(cstd_vectord* self, const cstd_vectord* other);

/* Constructs in `self` a vector holding the `count` doubles at `values`
 * (`values` may be null when `count` is 0). Errors as cstd_vectord_construct. */
ZULSTDV_API int32_t cstd_vectord_constructFromArray(cstd_vectord* self, const double* values,
                                                    int64_t count);

/* Releases the storage of the vector at `self` (a cstd_vectord*), leaving it
 * empty. Takes void* so that it can serve as the destroy function of a cleanup
 * record. Returns 0, or CSTD_VECTORD_E_NULL. */
ZULSTDV_API int32_t cstd_vectord_destruct(void* self);

/* Gives the vector exactly `newSize` elements: when it shrinks the first ones
 * are kept, when it grows the new ones are 0.0. Errors:
 * CSTD_VECTORD_E_NEGATIVE, CSTD_VECTORD_E_TOO_LARGE, CSTD_VECTORD_E_NOMEM,
 * CSTD_VECTORD_E_NULL. */
ZULSTDV_API int32_t cstd_vectord_resize(cstd_vectord* self, int64_t newSize);

/* Makes room for at least `capacity` elements without changing the size.
 * Errors as cstd_vectord_resize. */
ZULSTDV_API int32_t cstd_vectord_reserve(cstd_vectord* self, int64_t capacity);

/* Writes the number of elements to `*size`. Error: CSTD_VECTORD_E_NULL. */
ZULSTDV_API int32_t cstd_vectord_getSize(const cstd_vectord* self, int32_t* size);

/* Appends `*value`. Errors: CSTD_VECTORD_E_TOO_LARGE (the vector already holds
 * INT32_MAX elements), CSTD_VECTORD_E_NOMEM, CSTD_VECTORD_E_NULL. */
ZULSTDV_API int32_t cstd_vectord_pushBack(cstd_vectord* self, const double* value);

/* Writes a read-only pointer to the first element to `*begin` (null when the
 * vector is empty) and the number of elements to `*size`.
 * Error: CSTD_VECTORD_E_NULL. */
ZULSTDV_API int32_t cstd_vectord_getBeginSizeConst(const cstd_vectord* self, const double** begin,
                                                   int32_t* size);

/* As cstd_vectord_getBeginSizeConst, with a writable pointer: writes through
 * it change the vector's elements. */
ZULSTDV_API int32_t cstd_vectord_getBeginSize(cstd_vectord* self, double** begin, int32_t* size);

/* Writes a writable pointer to the first element to `*begin` (null when the
 * vector is empty). Error: CSTD_VECTORD_E_NULL. */
ZULSTDV_API int32_t cstd_vectord_getBegin(cstd_vectord* self, double** begin);

#ifdef __cplusplus
}
#endif

#endif /* ZULSTDV142_X64_H */
