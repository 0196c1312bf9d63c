/*
 * zulmthv142_x64/polyfit.hpp -- the least-squares polynomial of any degree
 * (0 ... 20), with optional weights, from the C++ layer. Included by
 * zulmthv142_x64.hpp; may also be included on its own. The fit is computed
 * by the extension library (cmathx_polyfit, zulmthx142_x64), which the
 * zul::zulmthv142_x64 target and the zulmthv142_x64 pkg-config module link.
 *
 *   auto fit = zul::polyfit(x, y, 3);             // Result<PolyfitResult>
 *   if (fit) use(fit->coefficients);              // highest power first
 *
 * The fit is made in t = (x - centre) / scale, which maps the points' x range
 * onto [-1, 1], by a Householder QR (with column pivoting) of the
 * column-equilibrated Vandermonde matrix in t; `centred` holds it, and
 * `coefficients` the same polynomial expanded into powers of x, each
 * coefficient rounded once from a double-double expansion. Far from x = 0
 * (x = 1e6 +- 1) the powers of x cannot hold the fit to working accuracy
 * while the centred form can: evaluate there in t. The Result's status()
 * says so: CMATHX_POLYFIT_POWER_FORM_INEXACT (1, a success) where the
 * coefficients in powers of x reproduce the fit's values at the points only
 * to worse than 1e-8 of their largest magnitude, or are beyond the range of
 * double; 0 otherwise.
 *
 * Weights multiply the residuals, numpy's convention (1/sigma for Gaussian
 * errors, not 1/sigma^2): the fit minimises sum (w_i (y_i - p(x_i)))^2.
 *
 * Errors: ZUL_E_INVALID_ARGUMENT for x and y (or the weights, when given) of
 * different lengths, a degree outside 0 ... 20, fewer points than degree + 1
 * (numpy answers that with a minimum-norm solution and a warning; the fit is
 * then not determined by the points, and this call declines) or a negative
 * weight; ZUL_E_NONFINITE for a NaN or infinite x, y or weight; ZUL_E_NOMEM.
 * Rank deficiency (repeated or near-coincident x, zero weights) is no error:
 * `rank` below degree + 1 says it, as numpy's RankWarning does, and the
 * coefficients of the columns left out are 0 in the centred form.
 */
#ifndef ZULMTHV142_X64_POLYFIT_HPP
#define ZULMTHV142_X64_POLYFIT_HPP

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "../zulmthv142_x64.hpp"
#include "zulmthx142_x64.h"

namespace zul {

struct PolyfitResult {
    std::vector<double> coefficients;  /* in powers of x, highest first (numpy.polyfit's order) */
    std::vector<double> centred;       /* in t = (x - centre) / scale, highest first */
    double centre, scale;
    double residual_sum_of_squares;    /* weighted where weights are given */
    std::int32_t rank;
    double condition;                  /* estimate of the condition of the scaled Vandermonde matrix */
};

inline Result<PolyfitResult> polyfit(std::span<const double> x, std::span<const double> y,
                                     int degree, std::span<const double> weights = {}) {
    if (x.size() != y.size() || (!weights.empty() && weights.size() != x.size())) {
        return Error{ZUL_E_INVALID_ARGUMENT};
    }
    if (x.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()) ||
        degree < 0 || degree > CMATHX_POLYFIT_MAX_DEGREE) {
        return Error{ZUL_E_INVALID_ARGUMENT};
    }
    const auto count = static_cast<std::size_t>(degree) + 1;
    PolyfitResult fit{std::vector<double>(count), std::vector<double>(count), 0.0, 1.0, 0.0, 0, 0.0};
    cmathx_polyfitSummary summary{};
    const std::int32_t status = cmathx_polyfit(
        x.data(), y.data(), weights.empty() ? nullptr : weights.data(),
        static_cast<std::int32_t>(x.size()), degree, fit.coefficients.data(), fit.centred.data(),
        static_cast<std::int32_t>(count), &summary);
    if (status < 0) return Error{status};
    fit.centre = summary.centre;
    fit.scale = summary.scale;
    fit.residual_sum_of_squares = summary.residualSumOfSquares;
    fit.rank = summary.rank;
    fit.condition = summary.condition;
    return Result<PolyfitResult>(std::move(fit), status);
}

}  // namespace zul

#endif  // ZULMTHV142_X64_POLYFIT_HPP
