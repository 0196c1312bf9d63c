// cmath_nmmatrix storage: construction, shape and release.
#include <cstdint>
#include <cstdlib>

#include "zulmthc142_x64.h"

namespace {

// Both entry points leave the matrix in this state, so a released one equals a new one.
void makeEmpty(cmath_nmmatrix* m) {
    m->row = nullptr;
    m->rows = 0;
    m->cols = 0;
    m->data = nullptr;
}

}  // namespace

extern "C" {

int32_t cmath_nmmatrix_construct(cmath_nmmatrix* self) {
    if (self == nullptr) {
        return CMATH_NMMATRIX_E_NULL;
    }
    // The old pointers are overwritten, not freed, so a matrix that still owns storage must be
    // destructed first.
    makeEmpty(self);
    return CMATH_NMMATRIX_OK;
}

int32_t cmath_nmmatrix_destruct(void* self) {
    if (self == nullptr) {
        return CMATH_NMMATRIX_E_NULL;
    }
    auto* m = static_cast<cmath_nmmatrix*>(self);
    std::free(m->row);
    std::free(m->data);
    // With the pointers null, a repeated destruct only calls free on null, which does nothing.
    makeEmpty(m);
    return CMATH_NMMATRIX_OK;
}

}  // extern "C"
