// The storage behind both vector libraries of the platform: a growable,
// contiguous array on malloc/realloc, so that allocation failure comes back as
// a status instead of an exception. Each library instantiates it for its own
// object type (members data, size, capacity) and its own status codes.
//
//   size < 0 / size > INT32_MAX       Codes::negative / Codes::tooLarge,
//                                     checked before any allocation
//   realloc fails                     Codes::noMemory; realloc keeps the old
//                                     block, so the vector is as it was
//   construct* fails                  the object is left empty, so destruct is
//                                     still safe
//   push at INT32_MAX elements        Codes::tooLarge (sizes are reported as
//                                     int32)
//   pushBack of an own element        the value is read before the storage moves
//   resize after a shrink             the regrown tail is zeroed again, never the
//                                     dropped values
//   destruct twice                    the second finds an empty vector: no-op
//   begin of an empty vector          null
//
// Growth doubles the capacity (at least 4) and stops at INT32_MAX, whose
// 16 or 32 GiB still fit a size_t on the 64-bit targets this is built for.
#ifndef ZUL_PLATFORM_INTERNAL_GROWABLE_ARRAY_HPP
#define ZUL_PLATFORM_INTERNAL_GROWABLE_ARRAY_HPP

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace zul::platform {

// Codes: a type with static constexpr int32_t ok, noMemory, negative,
// tooLarge, null.
template <typename Vector, typename Element, typename Codes>
struct GrowableArray {
    static constexpr int64_t kMaxElements = INT32_MAX;

    static int32_t checkSize(int64_t size) {
        if (size < 0) {
            return Codes::negative;
        }
        if (size > kMaxElements) {
            return Codes::tooLarge;
        }
        return Codes::ok;
    }

    static void makeEmpty(Vector* v) {
        v->data = nullptr;
        v->size = 0;
        v->capacity = 0;
    }

    // Grows the storage to at least `wanted` elements (wanted <= kMaxElements).
    static int32_t grow(Vector* v, int64_t wanted) {
        if (wanted <= v->capacity) {
            return Codes::ok;
        }
        int64_t capacity = v->capacity < 4 ? 4 : v->capacity * 2;
        if (capacity < wanted) {
            capacity = wanted;
        }
        if (capacity > kMaxElements) {
            capacity = kMaxElements;
        }
        void* data = std::realloc(v->data, static_cast<std::size_t>(capacity) * sizeof(Element));
        if (data == nullptr) {
            return Codes::noMemory;
        }
        v->data = static_cast<Element*>(data);
        v->capacity = capacity;
        return Codes::ok;
    }

    static int32_t construct(Vector* self, int64_t initialSize) {
        if (self == nullptr) {
            return Codes::null;
        }
        makeEmpty(self);
        return resize(self, initialSize);
    }

    static int32_t constructFromArray(Vector* self, const Element* values, int64_t count) {
        if (self == nullptr) {
            return Codes::null;
        }
        makeEmpty(self);
        if (values == nullptr && count > 0) {
            return Codes::null;
        }
        int32_t status = checkSize(count);
        if (status < 0) {
            return status;
        }
        status = grow(self, count);
        if (status < 0) {
            return status;
        }
        if (count > 0) {
            std::memcpy(self->data, values, static_cast<std::size_t>(count) * sizeof(Element));
        }
        self->size = count;
        return Codes::ok;
    }

    static int32_t constructCopy(Vector* self, const Vector* other) {
        if (other == nullptr) {
            if (self != nullptr) {
                makeEmpty(self);
            }
            return Codes::null;
        }
        return constructFromArray(self, other->data, other->size);
    }

    static int32_t destruct(void* self) {
        if (self == nullptr) {
            return Codes::null;
        }
        auto* v = static_cast<Vector*>(self);
        std::free(v->data);
        makeEmpty(v);
        return Codes::ok;
    }

    static int32_t resize(Vector* self, int64_t newSize) {
        if (self == nullptr) {
            return Codes::null;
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
            self->data[i] = Element{};
        }
        self->size = newSize;
        return Codes::ok;
    }

    static int32_t reserve(Vector* self, int64_t capacity) {
        if (self == nullptr) {
            return Codes::null;
        }
        const int32_t status = checkSize(capacity);
        if (status < 0) {
            return status;
        }
        return grow(self, capacity);
    }

    static int32_t getSize(const Vector* self, int32_t* size) {
        if (self == nullptr || size == nullptr) {
            return Codes::null;
        }
        *size = static_cast<int32_t>(self->size);
        return Codes::ok;
    }

    static int32_t pushBack(Vector* self, const Element* value) {
        if (self == nullptr || value == nullptr) {
            return Codes::null;
        }
        if (self->size >= kMaxElements) {
            return Codes::tooLarge;
        }
        // Read the value before growing: it may live inside the vector.
        const Element copy = *value;
        const int32_t status = grow(self, self->size + 1);
        if (status < 0) {
            return status;
        }
        self->data[self->size] = copy;
        ++self->size;
        return Codes::ok;
    }

    template <typename Pointer>
    static int32_t getBeginSize(const Vector* self, Pointer* begin, int32_t* size) {
        if (self == nullptr || begin == nullptr || size == nullptr) {
            return Codes::null;
        }
        *begin = self->size > 0 ? self->data : nullptr;
        *size = static_cast<int32_t>(self->size);
        return Codes::ok;
    }

    static int32_t getBegin(Vector* self, Element** begin) {
        if (self == nullptr || begin == nullptr) {
            return Codes::null;
        }
        *begin = self->size > 0 ? self->data : nullptr;
        return Codes::ok;
    }
};

}  // namespace zul::platform

#endif
