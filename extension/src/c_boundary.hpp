// What every entry point of the extension does at the C boundary: its
// pointer and count checks, the view of a caller's coefficient array, and the
// translation of what C++ may throw into a status, since nothing may unwind
// into a C caller.
#ifndef ZULMTHX_SRC_C_BOUNDARY_HPP
#define ZULMTHX_SRC_C_BOUNDARY_HPP

#include <cstddef>
#include <cstdint>
#include <new>
#include <span>

#include "zulmthv142_x64.hpp"
#include "zulmthx142_x64.h"

namespace zul::extension {

// A caller's array of `count` doubles: ZUL_E_INVALID_ARGUMENT for a negative
// count, ZUL_E_NULL for a null array with a positive count (a null array of
// none is the empty one).
inline std::int32_t view_array(const double* data, std::int32_t count,
                               std::span<const double>& out) noexcept {
    if (count < 0) return ZUL_E_INVALID_ARGUMENT;
    if (data == nullptr && count > 0) return ZUL_E_NULL;
    out = count == 0 ? std::span<const double>() :
                       std::span<const double>(data, static_cast<std::size_t>(count));
    return 0;
}

// Runs `body` (which returns a status) with std::bad_alloc turned into
// ZUL_E_NOMEM; the C++ layer throws nothing else.
template <class Body>
std::int32_t guarded(Body&& body) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return ZUL_E_NOMEM;
    } catch (...) {
        return ZUL_E_UNRELIABLE;
    }
}

}  // namespace zul::extension

#endif
