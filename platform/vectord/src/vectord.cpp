// cstd_vectord: a growable, contiguous vector of doubles on malloc/realloc, so
// that allocation failure comes back as a status instead of an exception.
//
//   size < 0 / size > INT32_MAX       E_NEGATIVE / E_TOO_LARGE, checked before
//                                     any allocation
//   realloc fails                     E_NOMEM; realloc keeps the old block, so
//                                     the vector is as it was
//   construct* fails                  the object is left empty, so destruct is
//                                     still safe
//   push at INT32_MAX elements        E_TOO_LARGE (sizes are reported as int32)
//   pushBack of an own element        the value is read before the storage moves
//   resize after a shrink             the regrown tail is zeroed again, never the
//                                     dropped values
//   destruct twice                    the second finds an empty vector: no-op
//   begin of an empty vector          null
//
// Growth doubles the capacity (at least 4) and stops at INT32_MAX, whose
// 16 GiB still fits a size_t on the 64-bit targets this is built for.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "zulstdv142_x64.h"

namespace {

constexpr int64_t kMaxElements = INT32_MAX;

int32_t checkSize(int64_t size) {
    if (size < 0) {
        return CSTD_VECTORD_E_NEGATIVE;
    }
    if (size > kMaxElements) {
        return CSTD_VECTORD_E_TOO_LARGE;
    }
    return CSTD_VECTORD_OK;
}

void makeEmpty(cstd_vectord* v) {
    v->data = nullptr;
    v->size = 0;
    v->capacity = 0;
}

// Grows the storage to at least `wanted` elements (wanted <= kMaxElements).
int32_t grow(cstd_vectord* v, int64_t wanted) {
    if (wanted <= v->capacity) {
        return CSTD_VECTORD_OK;
    }
    int64_t capacity = v->capacity < 4 ? 4 : v->capacity * 2;
    if (capacity < wanted) {
        capacity = wanted;
    }
    if (capacity > kMaxElements) {
        capacity = kMaxElements;
    }
    void* data = std::realloc(v->data, static_cast<size_t>(capacity) * sizeof(double));
    if (data == nullptr) {
        return CSTD_VECTORD_E_NOMEM;
    }
    v->data = static_cast<double*>(data);
    v->capacity = capacity;
    return CSTD_VECTORD_OK;
}

}  // namespace

extern "C" {

int32_t cstd_vectord_construct(cstd_vectord* self, int64_t initialSize) {
    if (self == nullptr) {
        return CSTD_VECTORD_E_NULL;
    }
    makeEmpty(self);
    return cstd_vectord_resize(self, initialSize);
}

int32_t cstd_vectord_constructFromArray(cstd_vectord* self, const double* values, int64_t count) {
    if (self == nullptr || (values == nullptr && count > 0)) {
        if (self != nullptr) {
            makeEmpty(self);
        }
        return CSTD_VECTORD_E_NULL;
    }
    makeEmpty(self);
    int32_t status = checkSize(count);
    if (status < 0) {
        return status;
    }
    status = grow(self, count);
    if (status < 0) {
        return status;
    }
    if (count > 0) {
        std::memcpy(self->data, values, static_cast<size_t>(count) * sizeof(double));
    }
    self->size = count;
    return CSTD_VECTORD_OK;
}

int32_t cstd_vectord_constructCopy(cstd_vectord* self, const cstd_vectord* other) {
    if (other == nullptr) {
        if (self != nullptr) {
            makeEmpty(self);
        }
        return CSTD_VECTORD_E_NULL;
    }
    return cstd_vectord_constructFromArray(self, other->data, other->size);
}

int32_t cstd_vectord_destruct(void* self) {
    if (self == nullptr) {
        return CSTD_VECTORD_E_NULL;
    }
    auto* v = static_cast<cstd_vectord*>(self);
    std::free(v->data);
    makeEmpty(v);
    return CSTD_VECTORD_OK;
}

int32_t cstd_vectord_resize(cstd_vectord* self, int64_t newSize) {
    if (self == nullptr) {
        return CSTD_VECTORD_E_NULL;
    }
    int32_t status = checkSize(newSize);
    if (status < 0) {
        return status;
    }
    status = grow(self, newSize);
    if (status < 0) {
        return status;
    }
    for (int64_t i = self->size; i < newSize; ++i) {
        self->data[i] = 0.0;
    }
    self->size = newSize;
    return CSTD_VECTORD_OK;
}

int32_t cstd_vectord_reserve(cstd_vectord* self, int64_t capacity) {
    if (self == nullptr) {
        return CSTD_VECTORD_E_NULL;
    }
    const int32_t status = checkSize(capacity);
    if (status < 0) {
        return status;
    }
    return grow(self, capacity);
}

int32_t cstd_vectord_getSize(const cstd_vectord* self, int32_t* size) {
    if (self == nullptr || size == nullptr) {
        return CSTD_VECTORD_E_NULL;
    }
    *size = static_cast<int32_t>(self->size);
    return CSTD_VECTORD_OK;
}

int32_t cstd_vectord_pushBack(cstd_vectord* self, const double* value) {
    if (self == nullptr || value == nullptr) {
        return CSTD_VECTORD_E_NULL;
    }
    if (self->size >= kMaxElements) {
        return CSTD_VECTORD_E_TOO_LARGE;
    }
    // Read the value before growing: it may live inside the vector.
    const double copy = *value;
    const int32_t status = grow(self, self->size + 1);
    if (status < 0) {
        return status;
    }
    self->data[self->size] = copy;
    ++self->size;
    return CSTD_VECTORD_OK;
}

int32_t cstd_vectord_getBeginSizeConst(const cstd_vectord* self, const double** begin,
                                       int32_t* size) {
    if (self == nullptr || begin == nullptr || size == nullptr) {
        return CSTD_VECTORD_E_NULL;
    }
    *begin = self->size > 0 ? self->data : nullptr;
    *size = static_cast<int32_t>(self->size);
    return CSTD_VECTORD_OK;
}

int32_t cstd_vectord_getBeginSize(cstd_vectord* self, double** begin, int32_t* size) {
    if (self == nullptr || begin == nullptr || size == nullptr) {
        return CSTD_VECTORD_E_NULL;
    }
    *begin = self->size > 0 ? self->data : nullptr;
    *size = static_cast<int32_t>(self->size);
    return CSTD_VECTORD_OK;
}

int32_t cstd_vectord_getBegin(cstd_vectord* self, double** begin) {
    if (self == nullptr || begin == nullptr) {
        return CSTD_VECTORD_E_NULL;
    }
    *begin = self->size > 0 ? self->data : nullptr;
    return CSTD_VECTORD_OK;
}

}  // extern "C"
