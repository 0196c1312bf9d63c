// Fuzz harness: cmath_fitThirdOrderPolynomialVector.
//
// Invariants: those of the array form (fit_checks), and the same status and
// the same bits as the array form for the vector's points.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fit_checks.hpp"
#include "fit_points.hpp"
#include "fuzz_checks.hpp"
#include "fuzz_input.hpp"
#include "zulmthv142_x64.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zul::fuzz;
    FuzzInput in(data, size);
    const std::vector<cmath_vect> points = fitPoints(in);
    {
        OwnedPoints vector(points);
        FitOutcome viaVector{0, sentinel(), sentinel(), sentinel(), sentinel()};
        viaVector.status = cmath_fitThirdOrderPolynomialVector(
            vector.get(), &viaVector.a3, &viaVector.a2, &viaVector.a1, &viaVector.a0);
        checkFit(viaVector);
        checkFitFits(points, static_cast<std::int32_t>(points.size()), viaVector);

        FitOutcome viaArray{0, sentinel(), sentinel(), sentinel(), sentinel()};
        viaArray.status = cmath_fitThirdOrderPolynomial(
            points.empty() ? nullptr : points.data(), static_cast<std::int32_t>(points.size()),
            &viaArray.a3, &viaArray.a2, &viaArray.a1, &viaArray.a0);
        ZUL_FUZZ_CHECK(sameFit(viaVector, viaArray));
    }
    checkBalanced();
    return 0;
}
