// cstd_vector_cmath_vect: a growable, contiguous vector of 2-D points. The
// storage and its special cases are those of
// platform/internal/growable_array.hpp, shared with the vector of doubles.
#include <cstdint>

#include "growable_array.hpp"
#include "zulstvm142_x64.h"

namespace {

// Exposes the shared growable array as a C interface for vectors of cmath_vect. This struct hands
// the template the status values of this vector family, and the Array alias binds them to the
// object and point types. Each exported function then passes its arguments straight to the
// matching Array member and returns its status unchanged, so checks and storage changes belong in
// the template, where they also affect the vector of doubles. A vector must go through one of the
// construct functions before the others and end with destruct.
struct Codes {
    static constexpr int32_t ok = CSTD_VECTOR_CMATH_VECT_OK;
    static constexpr int32_t noMemory = CSTD_VECTOR_CMATH_VECT_E_NOMEM;
    static constexpr int32_t negative = CSTD_VECTOR_CMATH_VECT_E_NEGATIVE;
    static constexpr int32_t tooLarge = CSTD_VECTOR_CMATH_VECT_E_TOO_LARGE;
    static constexpr int32_t null = CSTD_VECTOR_CMATH_VECT_E_NULL;
};

using Array = zul::platform::GrowableArray<cstd_vector_cmath_vect, cmath_vect, Codes>;

}  // namespace

extern "C" {

int32_t cstd_vector_cmath_vect_construct(cstd_vector_cmath_vect* self, int64_t initialSize) {
    return Array::construct(self, initialSize);
}

int32_t cstd_vector_cmath_vect_constructFromArray(cstd_vector_cmath_vect* self,
                                                  const cmath_vect* points, int64_t count) {
    return Array::constructFromArray(self, points, count);
}

int32_t cstd_vector_cmath_vect_constructCopy(cstd_vector_cmath_vect* self,
                                             const cstd_vector_cmath_vect* other) {
    return Array::constructCopy(self, other);
}

// The void* accepts a pointer to any object, so the compiler cannot catch a wrong one; the caller
// must pass a cstd_vector_cmath_vect.
int32_t cstd_vector_cmath_vect_destruct(void* self) { return Array::destruct(self); }

int32_t cstd_vector_cmath_vect_resize(cstd_vector_cmath_vect* self, int64_t newSize) {
    return Array::resize(self, newSize);
}

int32_t cstd_vector_cmath_vect_reserve(cstd_vector_cmath_vect* self, int64_t capacity) {
    return Array::reserve(self, capacity);
}

int32_t cstd_vector_cmath_vect_pushBack(cstd_vector_cmath_vect* self, const cmath_vect* point) {
    return Array::pushBack(self, point);
}

int32_t cstd_vector_cmath_vect_getSize(const cstd_vector_cmath_vect* self, int32_t* size) {
    return Array::getSize(self, size);
}

int32_t cstd_vector_cmath_vect_getBeginSizeConst(const cstd_vector_cmath_vect* self,
                                                 const cmath_vect** begin, int32_t* size) {
    // Shares the name Array::getBeginSize with the writable variant below; only the constness of
    // the arguments differs.
    return Array::getBeginSize(self, begin, size);
}

int32_t cstd_vector_cmath_vect_getBeginSize(cstd_vector_cmath_vect* self, cmath_vect** begin,
                                            int32_t* size) {
    return Array::getBeginSize(self, begin, size);
}

int32_t cstd_vector_cmath_vect_getBegin(cstd_vector_cmath_vect* self, cmath_vect** begin) {
    return Array::getBegin(self, begin);
}

}  // extern "C"
