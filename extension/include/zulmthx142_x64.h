/*
 * zulmthx142_x64.h -- the extension library of the polynomial family: C entry
 * points for what the C++ layer (zulmthv142_x64.hpp) offers beyond the eight
 * functions of zulmthv142_x64, which keeps exactly those eight exports.
 *
 * Status convention as in the rest of the family: every function returns a
 * signed 32-bit status, zero or positive for success, negative for failure.
 * The failures below are the extension's own; the C++ layer reports the same
 * codes for the same causes.
 */
#ifndef ZULMTHX142_X64_H
#define ZULMTHX142_X64_H

#include <stdint.h>

#ifndef ZUL_STATUS_CODE
#  ifdef __cplusplus
#    define ZUL_STATUS_CODE(code) static_cast<int32_t>(code)
#  else
#    define ZUL_STATUS_CODE(code) ((int32_t)(code))
#  endif
#endif

/* A NaN or infinite coefficient or point (0x80000701). */
#define ZUL_E_NONFINITE         ZUL_STATUS_CODE(0x80000701)
/* An argument out of its documented range: an empty polynomial, a degree too
 * high, a negative count, too few points for the degree (0x80000702). */
#define ZUL_E_INVALID_ARGUMENT  ZUL_STATUS_CODE(0x80000702)
/* A required pointer is null (0x80000703). */
#define ZUL_E_NULL              ZUL_STATUS_CODE(0x80000703)
/* An output buffer too small for the result (0x80000704). */
#define ZUL_E_BUFFER_TOO_SMALL  ZUL_STATUS_CODE(0x80000704)
/* The result could not be made to meet its guarantee: the call declines
 * rather than return values it cannot stand behind (0x80000705). */
#define ZUL_E_UNRELIABLE        ZUL_STATUS_CODE(0x80000705)

#endif /* ZULMTHX142_X64_H */
