// Test helpers for the solvers that deliver roots in a cstd_vectord.
#ifndef ZUL_TESTS_UNIT_ROOT_VECTOR_HPP
#define ZUL_TESTS_UNIT_ROOT_VECTOR_HPP

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "zulstdv142_x64.h"

namespace zul::test {

// A vector of double owned by the test: constructed holding `values`,
// destroyed at scope exit.
class RootVector {
public:
    explicit RootVector(std::initializer_list<double> values = {}) {
        EXPECT_EQ(cstd_vectord_construct(&vector_, 0), 0);
        for (double value : values) {
            EXPECT_EQ(cstd_vectord_pushBack(&vector_, &value), 0);
        }
    }
    // Constructed from an array: one call, whatever the length.
    explicit RootVector(const std::vector<double>& values) {
        EXPECT_EQ(cstd_vectord_constructFromArray(&vector_, values.data(),
                                                  static_cast<std::int64_t>(values.size())),
                  0);
    }
    ~RootVector() { (void)cstd_vectord_destruct(&vector_); }
    RootVector(const RootVector&) = delete;
    RootVector& operator=(const RootVector&) = delete;

    cstd_vectord* get() { return &vector_; }

    std::vector<double> values() const {
        const double* begin = nullptr;
        std::int32_t size = 0;
        EXPECT_EQ(cstd_vectord_getBeginSizeConst(&vector_, &begin, &size), 0);
        return std::vector<double>(begin, begin + size);
    }

private:
    cstd_vectord vector_{};
};

inline std::uint64_t bits(double value) { return std::bit_cast<std::uint64_t>(value); }

inline std::vector<std::uint64_t> bits(const std::vector<double>& values) {
    std::vector<std::uint64_t> out;
    out.reserve(values.size());
    for (double value : values) out.push_back(bits(value));
    return out;
}

}  // namespace zul::test

#endif
