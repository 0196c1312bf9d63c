// cstd_vectord: a growable, contiguous vector of doubles. The storage and its
// special cases are those of platform/internal/growable_array.hpp, shared with
// the vector of points.
#include <cstdint>

#include "growable_array.hpp"
#include "zulstdv142_x64.h"

namespace {

// Each entry point below passes its arguments unchanged to one static function of the shared array
// template and returns the status it gets, so no argument is checked here. Codes gives this
// library's status values neutral names and goes to the template as a parameter, which lets one
// implementation answer with the codes of this vector type. A new entry point needs only a
// forwarder of the same shape.
struct Codes {
    static constexpr int32_t ok = CSTD_VECTORD_OK;
    static constexpr int32_t noMemory = CSTD_VECTORD_E_NOMEM;
    static constexpr int32_t negative = CSTD_VECTORD_E_NEGATIVE;
    static constexpr int32_t tooLarge = CSTD_VECTORD_E_TOO_LARGE;
    static constexpr int32_t null = CSTD_VECTORD_E_NULL;
};

using Array = zul::platform::GrowableArray<cstd_vectord, double, Codes>;

}  // namespace

extern "C" {

int32_t cstd_vectord_construct(cstd_vectord* self, int64_t initialSize) {
    return Array::construct(self, initialSize);
}

int32_t cstd_vectord_constructFromArray(cstd_vectord* self, const double* values, int64_t count) {
    return Array::constructFromArray(self, values, count);
}

int32_t cstd_vectord_constructCopy(cstd_vectord* self, const cstd_vectord* other) {
    return Array::constructCopy(self, other);
}

// self arrives untyped, unlike in the other entry points, so the compiler cannot notice a pointer
// to some other object.
int32_t cstd_vectord_destruct(void* self) { return Array::destruct(self); }

int32_t cstd_vectord_resize(cstd_vectord* self, int64_t newSize) {
    return Array::resize(self, newSize);
}

int32_t cstd_vectord_reserve(cstd_vectord* self, int64_t capacity) {
    return Array::reserve(self, capacity);
}

int32_t cstd_vectord_getSize(const cstd_vectord* self, int32_t* size) {
    return Array::getSize(self, size);
}

int32_t cstd_vectord_pushBack(cstd_vectord* self, const double* value) {
    return Array::pushBack(self, value);
}

// Shares getBeginSize with the mutable form below; only the constness of self and begin differs.
int32_t cstd_vectord_getBeginSizeConst(const cstd_vectord* self, const double** begin,
                                       int32_t* size) {
    return Array::getBeginSize(self, begin, size);
}

int32_t cstd_vectord_getBeginSize(cstd_vectord* self, double** begin, int32_t* size) {
    return Array::getBeginSize(self, begin, size);
}

int32_t cstd_vectord_getBegin(cstd_vectord* self, double** begin) {
    return Array::getBegin(self, begin);
}

}  // extern "C"
