// Fuzz harness: cmath_fitThirdOrderPolynomial.
//
// Invariants: the status is one the real matrix library can give (fit_checks);
// on failure no output is written, on success all four are, and they fit
// the points (fit_checks); the points are
// not changed; a count of 0 or less reads no point (the harness passes a null
// pointer then, so a read would crash); and the same points give the same
// bits on a second call.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fit_checks.hpp"
#include "fit_points.hpp"
#include "fuzz_checks.hpp"
#include "fuzz_input.hpp"
#include "zulmthv142_x64.h"

namespace {

using namespace zul::fuzz;

FitOutcome fit(const cmath_vect* points, std::int32_t count) {
    FitOutcome o{0, sentinel(), sentinel(), sentinel(), sentinel()};
    o.status = cmath_fitThirdOrderPolynomial(points, count, &o.a3, &o.a2, &o.a1, &o.a0);
    return o;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const std::vector<cmath_vect> points = fitPoints(in);
    const std::vector<cmath_vect> before = points;
    // Sometimes a count of 0 or less, with no points behind it.
    const bool none = in.byte() % 8U == 0;
    const std::int32_t count = none ? -in.count(0, 3) : static_cast<std::int32_t>(points.size());
    const cmath_vect* first = none || points.empty() ? nullptr : points.data();

    const FitOutcome once = fit(first, count);
    checkFit(once);
    checkFitFits(points, count, once);
    ZUL_FUZZ_CHECK(sameFit(once, fit(first, count)));
    for (std::size_t i = 0; i < points.size(); ++i) {
        ZUL_FUZZ_CHECK(bits(points[i].x) == bits(before[i].x) &&
                       bits(points[i].y) == bits(before[i].y));
    }
    if (count <= 0) {
        // No point: both systems are all zeros, and the parabola's refusal
        // comes back.
        ZUL_FUZZ_CHECK(once.status == CMATH_E_SINGULAR);
    }
    checkBalanced();
    return 0;
}
