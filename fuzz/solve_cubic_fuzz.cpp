// Fuzz harness: cmath_solveCubic.
//
// Invariants: the status is 0; the vector, which held other values before,
// holds exactly 1 or 3 roots afterwards; every root that the formula can be
// trusted with meets the residual bound (residual_bounds.hpp). The order of
// the roots is not asserted: rounding may swap nearly equal ones.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_checks.hpp"
#include "fuzz_input.hpp"
#include "residual_bounds.hpp"
#include "zulmthv142_x64.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zul::fuzz;
    FuzzInput in(data, size);
    const double a = in.number();
    const double b = in.number();
    const double c = in.number();
    {
        OwnedVector roots({9.0, 8.0, 7.0, 6.0, 5.0});
        const std::int32_t status = cmath_solveCubic(a, b, c, roots.get());
        const std::vector<double> found = roots.values();
        if (status != 0 || (found.size() != 1 && found.size() != 3)) {
            describe("cmath_solveCubic", {a, b, c});
            ZUL_FUZZ_CHECK(status == 0);
            ZUL_FUZZ_CHECK(found.size() == 1 || found.size() == 3);
        }
        if (cubicTrusted(a, b, c, found.size())) {
            const Wide rho = cubicScale(a, b, c).rho;
            for (double x : found) {
                if (rootNotSmall(x, rho) && !residual({1.0, a, b, c}, x).within(kCubicC)) {
                    describe("cmath_solveCubic", {a, b, c, x});
                    ZUL_FUZZ_CHECK(residual({1.0, a, b, c}, x).within(kCubicC));
                }
            }
        }
    }
    checkBalanced();
    return 0;
}
