// Fuzz harness: cmath_solveQuartic.
//
// Invariants: the status is 0; the vector, which held other values before,
// holds 0, 2 or 4 roots (the roots come in the pairs of a quadratic factor);
// a trusted quartic with d < 0 (so p(0) < 0) has real roots and gets some;
// every root that Ferrari's split can be trusted with meets the residual
// bound (residual_bounds.hpp).
//
// Not trusted, besides what residual_bounds.hpp lists, where the split rests
// on a quantity known only to a few digits:
//   - a vanishing R (R2 = y + q below 1e-14 |q - y|, the split's R = 0
//     case): R2 is known to an absolute error of a few eps |q - y| and is
//     then taken as 0, so R, its square root, loses half the digits or more;
//     x^4 - 1.5e-9 x^3 - 3 x^2 - 8 (R2 = 6e-19 dropped) loses seven digits,
//     x^4 - 8 x^3 + (24 + 2.3e-10) x^2 - 32 x (R2 rounded to exactly 0)
//     gives exactly 4 for a root 1.2e-10 away;
//   - R2 small next to the resolvent's scale: the resolvent root y carries an
//     absolute error of a few eps times that scale, so R = sqrt(R2) and
//     T = (...) / (4R) carry a relative one of eps times their ratio
//     (x^4 + 0.00155 x - 8.37, with y = 7e-8 against a scale of 6, loses six
//     digits), and whether y is usable at all (R2 < 0) is not known: the
//     resolvent of x^4 + x^2 - 8x - 2^110, with a root near 1 against a scale
//     of 4e16, comes out as 1/3 and is found unusable (the quartic then
//     tries its largest resolvent root again with R2 = 0);
//   - a resolvent that the cubic's closed form is not trusted with, its
//     Cardano cancellation above all: y^3 + 0.0153 y^2 - 81, the resolvent of
//     x^4 - 0.0153 x^2 + 9 x, comes out with a relative error of 1e-6.
// The resolvent roots are those of cmath_solveCubic, which gives the same
// bits as the fixed-array form the quartic uses.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_checks.hpp"
#include "fuzz_input.hpp"
#include "residual_bounds.hpp"
#include "zulmthv142_x64.h"

namespace {

// Whether the split rests on a quantity it cannot be trusted with.
bool splitUntrusted(double a, double b, double c, double d) {
    using zul::fuzz::Wide;
    const double ra = -b;
    const double rb = a * c - d * 4.0;
    const double rc = (b * 4.0 - a * a) * d - c * c;
    zul::fuzz::OwnedVector resolvent;
    ZUL_FUZZ_CHECK(cmath_solveCubic(ra, rb, rc, resolvent.get()) == 0);
    const std::vector<double> ys = resolvent.values();
    if (!zul::fuzz::cubicTrusted(ra, rb, rc, ys.size())) {
        return true;
    }
    const Wide resolventScale = zul::fuzz::cubicScale(ra, rb, rc).rho;
    const double q = (a * a) * 0.25 - b;
    for (double y : ys) {
        const double r2 = y + q;
        const double eps1 = std::fabs(q - y) * 1e-14;
        // Within the error of y, R2's sign and size (and so whether y is
        // used at all) are not known.
        if (static_cast<Wide>(std::fabs(r2)) * 16 < resolventScale + zul::fuzz::wide(std::fabs(q))) {
            return true;
        }
        if (r2 < -eps1) {
            continue;  // not used
        }
        if (r2 < eps1) {
            return true;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zul::fuzz;
    FuzzInput in(data, size);
    const double a = in.number();
    const double b = in.number();
    const double c = in.number();
    const double d = in.number();
    {
        OwnedVector roots({9.0, 8.0, 7.0});
        const std::int32_t status = cmath_solveQuartic(a, b, c, d, roots.get());
        const std::vector<double> found = roots.values();
        if (status != 0 || found.size() % 2 != 0 || found.size() > 4) {
            describe("cmath_solveQuartic", {a, b, c, d});
            ZUL_FUZZ_CHECK(status == 0);
            ZUL_FUZZ_CHECK(found.size() % 2 == 0 && found.size() <= 4);
        }
        if (quarticTrusted(a, b, c, d) && !splitUntrusted(a, b, c, d)) {
            // p(0) = d < 0 and p grows without bound: two real roots at least.
            if (d < 0.0 && found.empty()) {
                describe("cmath_solveQuartic", {a, b, c, d});
                ZUL_FUZZ_CHECK(!found.empty());
            }
            const Wide rho = quarticScale(a, b, c, d);
            for (std::size_t i = 0; i < found.size(); ++i) {
                const Residual r = residual({1.0, a, b, c, d}, found[i]);
                if (quarticRootTrusted(found, i, rho) && !r.within(kQuarticC)) {
                    describe("cmath_solveQuartic", {a, b, c, d, found[i]});
                    ZUL_FUZZ_CHECK(r.within(kQuarticC));
                }
            }
        }
    }
    checkBalanced();
    return 0;
}
