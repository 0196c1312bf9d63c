// Fuzz harness: cmath_solveMaxDegreeQuartic.
//
// Invariants: the status is 0; the vector, which held other values before,
// holds no more roots than the degree that the negligibility test gives;
// where every coefficient is finite, the roots are bit for bit those of the
// solver that degree hands over to (the quartic and cubic solvers with the
// divided coefficients, the quadratic's roots, or the linear root), so the
// residual checks of those harnesses carry over.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_checks.hpp"
#include "fuzz_input.hpp"
#include "residual_bounds.hpp"
#include "zulmthv142_x64.h"

namespace {

using zul::fuzz::OwnedVector;

// The degree that the dispatcher is documented to pick for finite
// coefficients: the first one whose magnitude exceeds 1e-12 times the largest.
int degreeOf(double a, double b, double c, double d, double e) {
    const double m = std::fmax(std::fabs(a), std::fmax(std::fabs(b), std::fmax(std::fabs(c),
                               std::fmax(std::fabs(d), std::fabs(e)))));
    const double s = m * 1e-12;
    if (std::fabs(a) > s) return 4;
    if (std::fabs(b) > s) return 3;
    if (std::fabs(c) > s) return 2;
    if (std::fabs(d) > s) return 1;
    return 0;
}

std::vector<double> direct(int degree, double a, double b, double c, double d, double e) {
    OwnedVector roots;
    switch (degree) {
        case 4:
            ZUL_FUZZ_CHECK(cmath_solveQuartic(b / a, c / a, d / a, e / a, roots.get()) == 0);
            return roots.values();
        case 3:
            ZUL_FUZZ_CHECK(cmath_solveCubic(c / b, d / b, e / b, roots.get()) == 0);
            return roots.values();
        case 2: {
            double x1 = 0.0;
            double x2 = 0.0;
            std::int32_t count = 0;
            ZUL_FUZZ_CHECK(cmath_solveQuadratic(c, d, e, &x1, &x2, &count) == 0);
            if (count == 0) return {};
            return {x1, x2};
        }
        case 1: return {(-e) / d};
        default: return {};
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zul::fuzz;
    FuzzInput in(data, size);
    const double a = in.number();
    const double b = in.number();
    const double c = in.number();
    const double d = in.number();
    const double e = in.number();
    {
        OwnedVector roots({9.0, 8.0, 7.0, 6.0, 5.0, 4.0});
        const std::int32_t status = cmath_solveMaxDegreeQuartic(a, b, c, d, e, roots.get());
        const std::vector<double> found = roots.values();
        if (status != 0 || found.size() > 4) {
            describe("cmath_solveMaxDegreeQuartic", {a, b, c, d, e});
            ZUL_FUZZ_CHECK(status == 0);
            ZUL_FUZZ_CHECK(found.size() <= 4);
        }
        if (allFinite({a, b, c, d, e})) {
            const int degree = degreeOf(a, b, c, d, e);
            const std::vector<double> expected = direct(degree, a, b, c, d, e);
            bool same = found.size() == expected.size() &&
                        found.size() <= static_cast<std::size_t>(degree);
            for (std::size_t i = 0; same && i < found.size(); ++i) {
                same = bits(found[i]) == bits(expected[i]);
            }
            if (!same) {
                describe("cmath_solveMaxDegreeQuartic", {a, b, c, d, e});
                ZUL_FUZZ_CHECK(same);
            }
        }
    }
    checkBalanced();
    return 0;
}
