// What the harnesses check, and how they report a broken invariant.
//
// A violation prints what was wrong and aborts, so that libFuzzer keeps the
// input as a crash and the replay driver fails its test. The harnesses own
// every container they pass and count constructions against destructions, so
// an unbalanced harness is caught as well as a leak inside the library
// (LeakSanitizer runs after every input under libFuzzer).
#ifndef ZUL_FUZZ_FUZZ_CHECKS_HPP
#define ZUL_FUZZ_FUZZ_CHECKS_HPP

#include <bit>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "zulstdv142_x64.h"
#include "zulstvm142_x64.h"

namespace zul::fuzz {

[[noreturn]] inline void violated(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: invariant violated: %s\n", file, line, what);
    std::abort();
}

#define ZUL_FUZZ_CHECK(condition)                                   \
    do {                                                            \
        if (!(condition)) {                                         \
            ::zul::fuzz::violated(#condition, __FILE__, __LINE__);  \
        }                                                           \
    } while (false)

inline std::uint64_t bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// Prints the inputs of a failing call so that it can be reproduced by hand.
inline void describe(const char* name, std::initializer_list<double> values) {
    std::fprintf(stderr, "%s(", name);
    const char* separator = "";
    for (double value : values) {
        std::fprintf(stderr, "%s%a", separator, value);
        separator = ", ";
    }
    std::fprintf(stderr, ")\n");
}

inline bool isOneOf(std::int32_t status, std::initializer_list<std::int32_t> allowed) {
    for (std::int32_t value : allowed) {
        if (status == value) {
            return true;
        }
    }
    return false;
}

// Live containers made by the harness itself.
inline long& liveHarnessObjects() {
    static long live = 0;
    return live;
}

// A vector of double owned by the harness.
class OwnedVector {
public:
    explicit OwnedVector(const std::vector<double>& values = {}) {
        ZUL_FUZZ_CHECK(cstd_vectord_constructFromArray(&vector_, values.data(),
                                                       static_cast<std::int64_t>(values.size())) == 0);
        ++liveHarnessObjects();
    }
    ~OwnedVector() {
        (void)cstd_vectord_destruct(&vector_);
        --liveHarnessObjects();
    }
    OwnedVector(const OwnedVector&) = delete;
    OwnedVector& operator=(const OwnedVector&) = delete;

    cstd_vectord* get() { return &vector_; }

    std::vector<double> values() const {
        const double* begin = nullptr;
        std::int32_t size = 0;
        ZUL_FUZZ_CHECK(cstd_vectord_getBeginSizeConst(&vector_, &begin, &size) == 0);
        return std::vector<double>(begin, begin + size);
    }

private:
    cstd_vectord vector_{};
};

// A vector of points owned by the harness.
class OwnedPoints {
public:
    explicit OwnedPoints(const std::vector<cmath_vect>& points) {
        ZUL_FUZZ_CHECK(cstd_vector_cmath_vect_constructFromArray(
                           &vector_, points.data(), static_cast<std::int64_t>(points.size())) == 0);
        ++liveHarnessObjects();
    }
    ~OwnedPoints() {
        (void)cstd_vector_cmath_vect_destruct(&vector_);
        --liveHarnessObjects();
    }
    OwnedPoints(const OwnedPoints&) = delete;
    OwnedPoints& operator=(const OwnedPoints&) = delete;

    const cstd_vector_cmath_vect* get() const { return &vector_; }

private:
    cstd_vector_cmath_vect vector_{};
};

// Every harness ends with this: whatever it constructed, it destroyed.
inline void checkBalanced() { ZUL_FUZZ_CHECK(liveHarnessObjects() == 0); }

}  // namespace zul::fuzz

#endif
