/*
 * zulmthl142_x64 -- scalar helpers on doubles.
 *
 * Pure functions of their arguments: no state, any thread.
 */
#ifndef ZULMTHL142_X64_H
#define ZULMTHL142_X64_H

#include <stdint.h>

/* ZULMTHL_STATIC: the static build (BUILD_SHARED_LIBS=OFF), whose CMake
 * targets and .pc file define it; nothing is imported or exported. */
#if defined(ZULMTHL_STATIC)
#  define ZULMTHL_API
#elif defined(_WIN32)
#  if defined(ZULMTHL_BUILDING)
#    define ZULMTHL_API __declspec(dllexport)
#  else
#    define ZULMTHL_API __declspec(dllimport)
#  endif
#elif defined(__GNUC__)
#  define ZULMTHL_API __attribute__((visibility("default")))
#else
#  define ZULMTHL_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Relative tolerance of cmath_double_equal, in units of DBL_EPSILON. */
#define CMATH_DOUBLE_EQUAL_EPSILONS 4

/* Non-zero when `a` and `b` count as equal:
 *  - exactly equal values are equal (0.0 and -0.0 included, +inf and +inf);
 *  - two finite values are equal when |a - b| <= 4 * DBL_EPSILON * max(|a|, |b|),
 *    that is within a few units in the last place of the larger magnitude.
 *    Against 0.0 this is an exact test: only 0.0 and -0.0 equal 0.0, however
 *    small the other value (subnormals included);
 *  - a NaN equals nothing, itself included; an infinity equals only itself.
 * Returns 1 or 0. */
ZULMTHL_API int32_t cmath_double_equal(double a, double b);

/* The larger of `a` and `b`, IEEE 754 maxNum: when exactly one argument is a
 * NaN the other is returned; when both are NaN, a NaN. +0.0 counts as larger
 * than -0.0, so the result does not depend on the order of the arguments. */
ZULMTHL_API double cmath_double_max(double a, double b);

#ifdef __cplusplus
}
#endif

#endif /* ZULMTHL142_X64_H */
