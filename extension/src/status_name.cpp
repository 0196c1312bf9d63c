// cmathx_statusName: the C++ layer's names of the family's statuses.
#include <cstdint>

#include "c_boundary.hpp"

extern "C" ZULMTHX_API std::int32_t cmathx_statusName(std::int32_t status, const char** name) {
    if (name == nullptr) return ZUL_E_NULL;
    // Every name is a string literal of status_name(), so its view ends in a
    // terminating zero.
    *name = zul::status_name(status).data();
    return 0;
}
