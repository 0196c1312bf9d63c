// worthComparing, powersOverflowed, asCloseAsRepaired: the soundness tests of
// the fits (fit/fit_soundness.hpp).
//
// Special cases:
//   condition estimate NaN   counts as above the bound: compared
//   an even sum of x, or a   compared when below 2^-969, 0 included: its
//   sum of x^k * y, tiny     terms may have lost digits in the subnormal
//                            range or vanished (2^-969 = 2^-1022 / eps: above
//                            it, what underflow can lose is below one
//                            rounding of the sum); a zero sum of x^k * y may
//                            also be the exact cancellation of symmetric
//                            points, only the comparison can tell
//   an odd sum of x, tiny    not a reason: zero for symmetric x, and what
//                            underflow loses there is negligible next to the
//                            even sums on either side, tested above
//   written value not finite the written fit is not sound
#include "fit/fit_soundness.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace zulmthv::fit {

namespace {

constexpr double kEpsilon = 0x1p-52;
constexpr double kSmallestExactSum = 0x1p-969;
// The rounding of evaluating a cubic by Horner's rule in double is below
// 3 eps sum |a_k| |x|^k, that of the centred fit's values about the same
// again: the comparison's own noise, within which the written fit is kept.
constexpr double kEvaluationRoundings = 4.0;

bool tiny(double sum) noexcept { return std::fabs(sum) < kSmallestExactSum; }

double horner(const double highestFirst[4], double x) noexcept {
    return ((highestFirst[0] * x + highestFirst[1]) * x + highestFirst[2]) * x + highestFirst[3];
}

}  // namespace

bool worthComparing(const PowerSums<3>& sums, double conditionEstimate) noexcept {
    if (!(conditionEstimate <= kCompareAbove)) {
        return true;
    }
    // The even sums of x (odd ones are judged by their neighbours: an
    // underflowed term of x^k is negligible next to sqrt(S(k-1) S(k+1))),
    // and every sum of x^k * y.
    for (int k = 2; k <= 6; k += 2) {
        if (tiny(sums.ofX[k])) {
            return true;
        }
    }
    for (int k = 0; k <= 3; ++k) {
        if (tiny(sums.ofXY[k])) {
            return true;
        }
    }
    return false;
}

bool coordinatesFinite(const PowerSums<3>& sums) noexcept {
    return std::isfinite(sums.ofX[1]) && std::isfinite(sums.ofXY[0]);
}

bool powersOverflowed(const PowerSums<3>& sums, int degree) noexcept {
    if (!coordinatesFinite(sums)) {
        return false;
    }
    for (int k = 2; k <= 2 * degree; ++k) {
        if (!std::isfinite(sums.ofX[k])) {
            return true;
        }
    }
    for (int k = 1; k <= degree; ++k) {
        if (!std::isfinite(sums.ofXY[k])) {
            return true;
        }
    }
    return false;
}

bool asCloseAsRepaired(const cmath_vect* points, std::int32_t count, const CentredFrame& frame,
                       const double inT[4], const double written[4], const double repaired[4],
                       double uncertainty) noexcept {
    const double size[4] = {std::fabs(repaired[0]), std::fabs(repaired[1]),
                            std::fabs(repaired[2]), std::fabs(repaired[3])};
    double writtenError = 0.0;
    double repairedError = 0.0;
    double largestSize = 0.0;
    bool finite = true;
    const std::size_t n = count > 0 ? static_cast<std::size_t>(count) : 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double x = points[i].x;
        const double fitted = centredValue(frame, inT, x);
        const double w = std::fabs(horner(written, x) - fitted);
        const double r = std::fabs(horner(repaired, x) - fitted);
        const double s = horner(size, std::fabs(x));
        finite = finite && std::isfinite(w);
        writtenError = w > writtenError ? w : writtenError;
        repairedError = r > repairedError ? r : repairedError;
        largestSize = s > largestSize ? s : largestSize;
    }
    return finite && writtenError <= 2.0 * repairedError +
                                         kEvaluationRoundings * kEpsilon * largestSize +
                                         uncertainty;
}

}  // namespace zulmthv::fit
