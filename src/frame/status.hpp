// The status convention shared by every function of the library.
//
// A status is a signed 32-bit integer: zero or positive is success, negative
// is failure. Every test of a status is a test of its sign, except the fit's
// comparisons of the matrix solve's status with CMATH_E_SINGULAR (and with
// the solve's non-finite-input and out-of-range codes, which the fit repairs
// when its power sums, not the points, caused them). Statuses from
// the sibling libraries, failures and successes alike, are passed on as they
// are, so a success is not always 0.
#ifndef ZULMTHV_FRAME_STATUS_HPP
#define ZULMTHV_FRAME_STATUS_HPP

#include <cstdint>

#include "zulmthv142_x64.h"

namespace zulmthv {

using Status = std::int32_t;

inline constexpr Status kSuccess = 0;
inline constexpr Status kSingular = CMATH_E_SINGULAR;

static_assert(kSingular == -2147482238, "CMATH_E_SINGULAR is 0x80000582");

constexpr bool failed(Status status) noexcept { return status < 0; }

}  // namespace zulmthv

#endif
