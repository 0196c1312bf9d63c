// Fuzz harness: cmath_solveQuadratic.
//
// Invariants: the status is 0, or CMATH_E_SINGULAR exactly when a and b are
// both zero; the count is 0, 1 or 2; all three outputs are written on every
// call (no sentinel survives); without a root both roots are +0.0; one root
// is written to both outputs; every root of a trusted quadratic meets the
// residual bound (residual_bounds.hpp).
#include <cstddef>
#include <cstdint>

#include "fuzz_checks.hpp"
#include "fuzz_input.hpp"
#include "residual_bounds.hpp"
#include "zulmthv142_x64.h"

namespace {

constexpr double kSentinel = -123456.75;
constexpr std::int32_t kCountSentinel = -7;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zul::fuzz;
    FuzzInput in(data, size);
    const double a = in.number();
    const double b = in.number();
    const double c = in.number();

    double x1 = kSentinel;
    double x2 = kSentinel;
    std::int32_t count = kCountSentinel;
    const std::int32_t status = cmath_solveQuadratic(a, b, c, &x1, &x2, &count);

    const bool degenerate = a == 0.0 && b == 0.0;
    if (!((status == (degenerate ? CMATH_E_SINGULAR : 0)) && count >= 0 && count <= 2)) {
        describe("cmath_solveQuadratic", {a, b, c});
        ZUL_FUZZ_CHECK(status == (degenerate ? CMATH_E_SINGULAR : 0));
        ZUL_FUZZ_CHECK(count >= 0 && count <= 2);
    }
    if (count == 0) {
        ZUL_FUZZ_CHECK(bits(x1) == 0 && bits(x2) == 0);
    }
    if (count == 1) {
        ZUL_FUZZ_CHECK(bits(x1) == bits(x2));
    }
    if (count > 0 && quadraticTrusted(a, b, c)) {
        for (double x : {x1, x2}) {
            if (quadraticRootTrusted(x, c) && !residual({a, b, c}, x).within(kQuadraticC)) {
                describe("cmath_solveQuadratic", {a, b, c, x});
                ZUL_FUZZ_CHECK(residual({a, b, c}, x).within(kQuadraticC));
            }
        }
    }
    checkBalanced();
    return 0;
}
