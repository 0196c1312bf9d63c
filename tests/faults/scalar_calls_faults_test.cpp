// The scalar helpers' calls of the dispatcher and of the k*x^3 solver, in
// order and with their arguments. The helpers return values, not statuses, so
// the interposer does not see them: this test defines its own recording
// cmath_double_max and cmath_double_equal, which the library binds to because
// the executable exports them, and which call through to the real ones.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "unit/root_vector.hpp"
#include "zulmthl142_x64.h"
#include "zulmthv142_x64.h"

namespace {

struct ScalarCall {
    char function;  // 'm' max, 'e' equal
    double a, b;
    bool operator==(const ScalarCall&) const = default;
};

thread_local std::vector<ScalarCall>* scalarLog = nullptr;

template <class Function>
Function real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

class ScalarLog {
public:
    ScalarLog() { scalarLog = &calls; }
    ~ScalarLog() { scalarLog = nullptr; }
    std::vector<ScalarCall> calls;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) double cmath_double_max(double a, double b) {
    static const auto forward = real<double (*)(double, double)>("cmath_double_max");
    if (scalarLog != nullptr) scalarLog->push_back({'m', a, b});
    return forward(a, b);
}

extern "C" __attribute__((visibility("default"))) std::int32_t cmath_double_equal(double a, double b) {
    static const auto forward = real<std::int32_t (*)(double, double)>("cmath_double_equal");
    if (scalarLog != nullptr) scalarLog->push_back({'e', a, b});
    return forward(a, b);
}

namespace {

// m1 = max(|d|, |e|), m2 = max(|c|, m1), m3 = max(|b|, m2), m4 = max(|a|, m3).
TEST(ScalarCalls, DispatcherBuildsItsScaleLowestCoefficientsFirst) {
    zul::test::RootVector roots;
    ScalarLog scalars;
    ASSERT_EQ(cmath_solveMaxDegreeQuartic(-1, 2, -30, 4, -5, roots.get()), 0);
    EXPECT_EQ(scalars.calls, (std::vector<ScalarCall>{
                                 {'m', 4, 5}, {'m', 30, 5}, {'m', 2, 30}, {'m', 1, 30}}));
}

TEST(ScalarCalls, KCubedSolverTestsKAgainstZeroFirst) {
    double x = 0;
    {
        ScalarLog scalars;
        ASSERT_EQ(cmath_solveForYEqualsXPlusXXXKMinusC(3, -0.0, &x), 0);
        EXPECT_EQ(scalars.calls, (std::vector<ScalarCall>{{'e', -0.0, 0.0}}));
        EXPECT_TRUE(std::signbit(scalars.calls[0].a));
    }
    {
        // Cardano: then max(0.0, D), D = ((c k)(27 c) + 4) / k = 27 * 4 + 4.
        ScalarLog scalars;
        ASSERT_EQ(cmath_solveForYEqualsXPlusXXXKMinusC(2, 1, &x), 0);
        EXPECT_EQ(scalars.calls, (std::vector<ScalarCall>{{'e', 1, 0.0}, {'m', 0.0, 112}}));
    }
    {
        // The trigonometric form uses no helper beyond the zero test.
        ScalarLog scalars;
        ASSERT_EQ(cmath_solveForYEqualsXPlusXXXKMinusC(1, -0.01, &x), 0);
        EXPECT_EQ(scalars.calls, (std::vector<ScalarCall>{{'e', -0.01, 0.0}}));
    }
}

}  // namespace
