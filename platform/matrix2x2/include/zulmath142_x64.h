/*
 * zulmath142_x64 -- 2-D points and 2 x 2 matrices of doubles.
 *
 * Status convention: functions that can fail return a signed 32-bit status;
 * zero or positive is success, negative is failure. On failure the output is
 * left as it was.
 *
 * All functions are pure: they touch only their arguments, so they may be
 * called from any threads at once.
 */
#ifndef ZULMATH142_X64_H
#define ZULMATH142_X64_H

#include <stdint.h>

/* ZULMATH_STATIC: the static build (BUILD_SHARED_LIBS=OFF), whose CMake
 * targets and .pc file define it; nothing is imported or exported. */
#if defined(ZULMATH_STATIC)
#  define ZULMATH_API
#elif defined(_WIN32)
#  if defined(ZULMATH_BUILDING)
#    define ZULMATH_API __declspec(dllexport)
#  else
#    define ZULMATH_API __declspec(dllimport)
#  endif
#elif defined(__GNUC__)
#  define ZULMATH_API __attribute__((visibility("default")))
#else
#  define ZULMATH_API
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
#define CMATH_MATRIX_OK             0
#define CMATH_MATRIX_E_SINGULAR     ZUL_STATUS_CODE(0x80000401) /* determinant exactly zero */
#define CMATH_MATRIX_E_NONFINITE    ZUL_STATUS_CODE(0x80000402) /* NaN or infinity in input or result */
#define CMATH_MATRIX_E_NULL         ZUL_STATUS_CODE(0x80000403) /* a required pointer is null */

/* A point of the plane: x, then y. */
typedef struct cmath_vect {
    double x;
    double y;
} cmath_vect;

/* A 2 x 2 matrix, its elements in the order (1,1), (1,2), (2,1), (2,2). */
typedef struct cmath_matrix {
    double m11;
    double m12;
    double m21;
    double m22;
} cmath_matrix;

/* Sets `*self` to the identity. Error: CMATH_MATRIX_E_NULL. */
ZULMATH_API int32_t cmath_matrix_initIdentity(cmath_matrix* self);

/* Sets `*self` to the inverse of `*source`, computed as
 *   det = m11*m22 - m12*m21,
 *   inverse = ( m22/det, -(m12)/det ; -(m21)/det, m11/det ).
 * `self` and `source` may be the same matrix.
 * Errors: CMATH_MATRIX_E_NONFINITE when an element of the source, the
 * determinant or an element of the inverse is not finite;
 * CMATH_MATRIX_E_SINGULAR when the determinant is exactly zero;
 * CMATH_MATRIX_E_NULL. */
ZULMATH_API int32_t cmath_matrix_initInverse(cmath_matrix* self, const cmath_matrix* source);

/* Maps `*point` through `*self`:
 *   out.x = m11*x + m12*y,  out.y = m21*x + m22*y
 * (each product formed first, then the sum). `out` may alias `point`.
 * Error: CMATH_MATRIX_E_NULL. */
ZULMATH_API int32_t cmath_matrix_mapPoint(const cmath_matrix* self, const cmath_vect* point,
                                          cmath_vect* out);

#ifdef __cplusplus
}
#endif

#endif /* ZULMATH142_X64_H */
