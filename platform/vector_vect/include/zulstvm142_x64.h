/*
 * zulstvm142_x64 -- growable vector of 2-D points (cmath_vect).
 *
 * A cstd_vector_cmath_vect is held by value by its owner and constructed in
 * place by one of the construct functions before any other call (zero-filled
 * storage is not a constructed vector); it must be released with
 * cstd_vector_cmath_vect_destruct. The points
 * lie back to back. A pointer obtained from one of the begin functions stays
 * valid while the vector keeps its size and is not destroyed.
 *
 * Status convention: every function returns a signed 32-bit status; zero or
 * positive is success, negative is failure. On failure the vector is left as
 * it was before the call (a failed construct leaves an empty vector that may
 * still be destructed). Allocation failure is reported, never thrown.
 *
 * A vector never holds more than INT32_MAX points, because its size is
 * reported as int32_t.
 *
 * Thread safety: distinct vectors may be used from any threads at once.
 */
#ifndef ZULSTVM142_X64_H
#define ZULSTVM142_X64_H

#include <stdint.h>

#include "zulmath142_x64.h" /* cmath_vect */

/* ZULSTVM_STATIC: the static build (BUILD_SHARED_LIBS=OFF), whose CMake
 * targets and .pc file define it; nothing is imported or exported. */
#if defined(ZULSTVM_STATIC)
#  define ZULSTVM_API
#elif defined(_WIN32)
#  if defined(ZULSTVM_BUILDING)
#    define ZULSTVM_API __declspec(dllexport)
#  else
#    define ZULSTVM_API __declspec(dllimport)
#  endif
#elif defined(__GNUC__)
#  define ZULSTVM_API __attribute__((visibility("default")))
#else
#  define ZULSTVM_API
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
#define CSTD_VECTOR_CMATH_VECT_OK           0
#define CSTD_VECTOR_CMATH_VECT_E_NOMEM      ZUL_STATUS_CODE(0x80000201) /* allocation failed */
#define CSTD_VECTOR_CMATH_VECT_E_NEGATIVE   ZUL_STATUS_CODE(0x80000202) /* negative size */
#define CSTD_VECTOR_CMATH_VECT_E_TOO_LARGE  ZUL_STATUS_CODE(0x80000203) /* size above INT32_MAX */
#define CSTD_VECTOR_CMATH_VECT_E_NULL       ZUL_STATUS_CODE(0x80000204) /* a required pointer is null */

/* The object. Its members are the vector's own: read them only through the
 * functions below. */
typedef struct cstd_vector_cmath_vect {
    cmath_vect* data;
    int64_t size;
    int64_t capacity;
} cstd_vector_cmath_vect;

/* Constructs in `self` a vector of `initialSize` points, all (0.0, 0.0).
 * Errors: ..._E_NEGATIVE, ..._E_TOO_LARGE, ..._E_NOMEM, ..._E_NULL. */
ZULSTVM_API int32_t cstd_vector_cmath_vect_construct(cstd_vector_cmath_vect* self,
                                                     int64_t initialSize);

/* Constructs in `self` a copy of `other`. Errors: ..._E_NOMEM, ..._E_NULL. */
ZULSTVM_API int32_t cstd_vector_cmath_vect_constructCopy(cstd_vector_cmath_vect* self,
                                                         const cstd_vector_cmath_vect* other);

/* Constructs in `self` a vector holding the `count` points at `points`
 * (`points` may be null when `count` is 0). Errors as
 * cstd_vector_cmath_vect_construct. */
ZULSTVM_API int32_t cstd_vector_cmath_vect_constructFromArray(cstd_vector_cmath_vect* self,
                                                              const cmath_vect* points,
                                                              int64_t count);

/* Releases the storage of the vector at `self` (a cstd_vector_cmath_vect*),
 * leaving it empty. Returns 0, or ..._E_NULL. */
ZULSTVM_API int32_t cstd_vector_cmath_vect_destruct(void* self);

/* Gives the vector exactly `newSize` points, keeping the first ones; new
 * points are (0.0, 0.0). Errors: ..._E_NEGATIVE, ..._E_TOO_LARGE,
 * ..._E_NOMEM, ..._E_NULL. */
ZULSTVM_API int32_t cstd_vector_cmath_vect_resize(cstd_vector_cmath_vect* self, int64_t newSize);

/* Makes room for at least `capacity` points without changing the size. */
ZULSTVM_API int32_t cstd_vector_cmath_vect_reserve(cstd_vector_cmath_vect* self, int64_t capacity);

/* Appends `*point`. Errors: ..._E_TOO_LARGE, ..._E_NOMEM, ..._E_NULL. */
ZULSTVM_API int32_t cstd_vector_cmath_vect_pushBack(cstd_vector_cmath_vect* self,
                                                    const cmath_vect* point);

/* Writes the number of points to `*size`. Error: ..._E_NULL. */
ZULSTVM_API int32_t cstd_vector_cmath_vect_getSize(const cstd_vector_cmath_vect* self,
                                                   int32_t* size);

/* Writes a read-only pointer to the first point to `*begin` (null when the
 * vector is empty) and the number of points to `*size`. Error: ..._E_NULL. */
ZULSTVM_API int32_t cstd_vector_cmath_vect_getBeginSizeConst(const cstd_vector_cmath_vect* self,
                                                             const cmath_vect** begin,
                                                             int32_t* size);

/* As above, with a writable pointer. */
ZULSTVM_API int32_t cstd_vector_cmath_vect_getBeginSize(cstd_vector_cmath_vect* self,
                                                        cmath_vect** begin, int32_t* size);

/* Writes a writable pointer to the first point to `*begin` (null when the
 * vector is empty). Error: ..._E_NULL. */
ZULSTVM_API int32_t cstd_vector_cmath_vect_getBegin(cstd_vector_cmath_vect* self,
                                                    cmath_vect** begin);

#ifdef __cplusplus
}
#endif

#endif /* ZULSTVM142_X64_H */
