// Fuzz harness: cmath_solveForYEqualsXPlusXXXKMinusC (k*x^3 + x - c = 0).
//
// Invariants: the status is 0; k == 0 gives x = c bit for bit; where c, k and
// B = |k c^3| are finite, the result is never worse than the fallback x = c:
// on the two closed forms (k > 0, and k < 0 with |r| <= 1.000001) its
// residual is at most B, up to the rounding of the residual test itself
// (16 eps of the terms); on the cubic-solver path (k < 0 beyond that bound,
// one real root) x is the root of x^3 + x/k - c/k that the cubic solver
// gives, and meets the cubic's residual bound where that is trusted.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "fuzz_checks.hpp"
#include "fuzz_input.hpp"
#include "residual_bounds.hpp"
#include "zulmthv142_x64.h"

namespace {

using zul::fuzz::Wide;

// Whether the trigonometric form keeps the call: |R / sqrt(Q^3)| <= 1.000001
// for the cubic x^3 + x/k - c/k, formed as the documented formula forms it.
bool staysTrigonometric(double c, double k) {
    const double t = -0.3333333333333333 / k;
    const double r = ((-0.5 / k) * c) / std::sqrt((t * t) * t);
    return r >= -1.000001 && r <= 1.000001;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zul::fuzz;
    FuzzInput in(data, size);
    const double c = in.number();
    const double k = in.number();

    const double sentinel = -98765.25;
    double x = sentinel;
    const std::int32_t status = cmath_solveForYEqualsXPlusXXXKMinusC(c, k, &x);
    // x is written on every path. A result equal to the sentinel may be the
    // answer itself (c itself, or a root that rounds to it), so then a second
    // call with another sentinel decides.
    bool written = bits(x) != bits(sentinel);
    if (!written) {
        const double other = 12345.5;
        double again = other;
        static_cast<void>(cmath_solveForYEqualsXPlusXXXKMinusC(c, k, &again));
        written = bits(again) != bits(other);
    }
    if (status != 0 || !written) {
        describe("cmath_solveForYEqualsXPlusXXXKMinusC", {c, k});
        ZUL_FUZZ_CHECK(status == 0);
        ZUL_FUZZ_CHECK(written);
    }
    if (k == 0.0) {
        ZUL_FUZZ_CHECK(bits(x) == bits(c));
    }

    const Wide wc = wide(c), wk = wide(k);
    const Wide bound = std::fabs(wk * wc * wc * wc);
    const bool finite = allFinite({c, k, x}) && tame(bound) && tame(wc) && tame(wk);
    if (finite && k != 0.0) {
        const Residual r = residual({k, 0.0, 1.0, -c}, x);
        if (k > 0.0 || staysTrigonometric(c, k)) {
            if (!(r.value <= bound + 16 * kEps * (r.scale + bound))) {
                describe("cmath_solveForYEqualsXPlusXXXKMinusC", {c, k, x});
                ZUL_FUZZ_CHECK(r.value <= bound + 16 * kEps * (r.scale + bound));
            }
        } else {
            const double invk = 1.0 / k;
            const double b1 = invk;
            const double c1 = -(invk * c);
            if (cubicTrusted(0.0, b1, c1, 1) && rootNotSmall(x, cubicScale(0.0, b1, c1).rho)) {
                const Residual monic = residual({1.0, 0.0, b1, c1}, x);
                if (!monic.within(kCubicC)) {
                    describe("cmath_solveForYEqualsXPlusXXXKMinusC", {c, k, x});
                    ZUL_FUZZ_CHECK(monic.within(kCubicC));
                }
            }
        }
    }
    checkBalanced();
    return 0;
}
