// A failing status of the vector library while the eigenvalues are written
// comes back unchanged, and what was written before stays written.
//
// The test program defines cstd_vectord_resize and cstd_vectord_getBegin
// itself and exports them, so the matrix library binds to these; they fail
// on request and otherwise call the vector library's own (RTLD_NEXT). ELF
// platforms only.
#if defined(__ELF__) && __has_include(<dlfcn.h>)

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "matrix_fixtures.hpp"
#include "zulmthc142_x64.h"
#include "zulstdv142_x64.h"

namespace {

constexpr int32_t kFault = static_cast<int32_t>(0x80000155);

// Calls (counted from 1 after arming) that fail; 0 for none.
int gFailResizeCall = 0;
int gFailGetBeginCall = 0;
int gResizeCalls = 0;
int gGetBeginCalls = 0;

void arm(int resizeCall, int getBeginCall) {
    gFailResizeCall = resizeCall;
    gFailGetBeginCall = getBeginCall;
    gResizeCalls = 0;
    gGetBeginCalls = 0;
}

template <typename Fn>
Fn next(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int32_t cstd_vectord_resize(cstd_vectord* self,
                                                                             int64_t newSize) {
    using Fn = int32_t (*)(cstd_vectord*, int64_t);
    static const Fn real = next<Fn>("cstd_vectord_resize");
    if (gFailResizeCall > 0 && ++gResizeCalls == gFailResizeCall) {
        return kFault;
    }
    return real(self, newSize);
}

extern "C" __attribute__((visibility("default"))) int32_t cstd_vectord_getBegin(cstd_vectord* self,
                                                                               double** begin) {
    using Fn = int32_t (*)(cstd_vectord*, double**);
    static const Fn real = next<Fn>("cstd_vectord_getBegin");
    if (gFailGetBeginCall > 0 && ++gGetBeginCalls == gFailGetBeginCall) {
        return kFault;
    }
    return real(self, begin);
}

namespace {

using zulmthc_test::fillCompanion;
using zulmthc_test::Matrix;
using zulmthc_test::Vector;

struct Case {
    int resizeCall;
    int getBeginCall;
    bool firstWritten;
};

TEST(EigenvaluesVectorFailure, IsReturnedUnchanged) {
    // x^3 - 3x^2 + 4x - 2 = (x - 1)(x^2 - 2x + 2): 1 and 1 +- i, so both
    // vectors are written.
    const Case cases[] = {
        {1, 0, false},  // resizing the first vector
        {0, 1, false},  // its begin (it has been resized by then)
        {2, 0, true},   // resizing the second vector
        {0, 2, true},   // its begin (resized by then too)
    };
    for (const Case& c : cases) {
        Matrix m;
        fillCompanion(m.get(), {-2, 4, -3, 1});
        Vector first({7, 7, 7, 7, 7});
        Vector second({9});
        arm(c.resizeCall, c.getBeginCall);
        const int32_t status = cmath_nmmatrix_eigenvalues(m.get(), 0, first.get(), second.get());
        arm(0, 0);
        EXPECT_EQ(status, kFault);
        if (c.firstWritten) {
            ASSERT_EQ(first.values().size(), 1u);
            EXPECT_NEAR(first.values()[0], 1.0, 1e-14);
        } else if (c.resizeCall == 1) {
            EXPECT_EQ(first.values(), (std::vector<double>(5, 7.0)));
        }
        if (c.getBeginCall != 2) {
            EXPECT_EQ(second.values(), (std::vector<double>{9}));
        }
    }
}

}  // namespace

#endif
