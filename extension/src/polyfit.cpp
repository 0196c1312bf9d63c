// cmathx_polyfit: the weighted least-squares polynomial of any degree up to
// CMATHX_POLYFIT_MAX_DEGREE, fitted in the centred and scaled variable
// t = (x - centre) / scale, in which the Vandermonde matrix stays well
// conditioned wherever the points lie (x = 1e6 +- 1 as well as x near 0),
// and then expanded into powers of x.
//
// The steps:
//   1. centre and scale map [min x, max x] onto [-1, 1];
//   2. the weights and the y values are scaled by powers of two (exactly) so
//      that the largest weight and the largest weighted value are about 1:
//      huge or tiny values neither overflow nor underflow in the products,
//      and the fit scales back;
//   3. the columns w_i t_i^k of the Vandermonde matrix are each scaled to
//      unit norm (as numpy's polyfit does), and the least-squares problem is
//      solved by Householder QR with column pivoting; the rank counts the
//      pivots above len(x) * eps of the first (numpy's default rcond); one
//      step of refinement with the residual in double-double follows;
//   4. the residual sum of squares is computed from the residuals
//      themselves, not from the tail of Q^T b;
//   5. the form in powers of x comes from power_form.cpp: the expansion of
//      the centred fit rounded once per coefficient, or where that cannot
//      reproduce the fit's values (points far from 0 next to their spread),
//      the closest power form that doubles hold.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "c_boundary.hpp"
#include "double_double.hpp"
#include "least_squares.hpp"
#include "power_form.hpp"

namespace {

using zul::extension::DoubleDouble;

// The exponent e with 2^e <= largest < 2^(e+1), or 0 for a largest of 0, so
// that the values divided by 2^e have their largest near 1.
int binary_exponent(double largest) noexcept { return largest > 0.0 ? std::ilogb(largest) : 0; }

// (lo + hi) / 2 and (hi - lo) / 2 without overflow; a scale of 1 when every
// x is the same (all t are then 0: only the constant column is non-zero).
// The centre need not be exact: only t = (x - centre) / scale is used, and
// the expansion into powers of x takes the centre as it is.
void centre_and_scale(std::span<const double> x, double& centre, double& scale) noexcept {
    const auto [lo_it, hi_it] = std::minmax_element(x.begin(), x.end());
    const double lo = *lo_it;
    const double hi = *hi_it;
    centre = (lo + hi) / 2.0;
    if (!std::isfinite(centre)) centre = lo / 2.0 + hi / 2.0;
    const double range = hi - lo;
    scale = std::isfinite(range) ? range / 2.0 : hi / 2.0 - lo / 2.0;
    // A subnormal range may not halve exactly, and the smallest one halves
    // to 0: the range itself then (t within [-1/2, 1/2]), so that distinct
    // points never share a t of 0.
    if (std::isfinite(range) && !(scale * 2.0 == range)) scale = range;
    if (!(scale > 0.0)) scale = 1.0;
}

struct Fit {
    std::vector<double> centred;  // in t, highest first, for the scaled y
    std::vector<double> fitted;   // its values at the points
    std::int32_t rank;
    double condition;
    double residual_norm;  // for the scaled weights and y
};

Fit fit_centred(std::span<const double> t, std::span<const double> y, std::span<const double> w,
                std::size_t degree) {
    const std::size_t m = t.size();
    const std::size_t n = degree + 1;
    // Column j holds w_i t_i^(degree - j): highest power first.
    std::vector<double> a(m * n);
    for (std::size_t i = 0; i < m; ++i) {
        double power = w[i];
        for (std::size_t j = n; j-- > 0;) {
            a[j * m + i] = power;
            power *= t[i];
        }
    }
    std::vector<double> column_norm(n, 1.0);
    for (std::size_t j = 0; j < n; ++j) {
        const double norm = zul::extension::euclidean_norm(&a[j * m], m);
        if (norm > 0.0) {
            column_norm[j] = norm;
            for (std::size_t i = 0; i < m; ++i) a[j * m + i] /= norm;
        }
    }
    std::vector<double> b(m);
    for (std::size_t i = 0; i < m; ++i) b[i] = w[i] * y[i];

    const double tolerance = static_cast<double>(m) * std::numeric_limits<double>::epsilon();
    std::vector<double> factored = a;
    std::vector<double> rhs = b;
    zul::extension::LeastSquares ls = zul::extension::solve_least_squares(factored, m, n, rhs, tolerance);

    // One step of refinement: the least-squares correction for the residual
    // b - A z, that residual formed in double-double so that it holds what
    // the solution's rounding left out. The same matrix gives the same
    // pivots and rank.
    std::vector<double> z = ls.solution;
    for (std::size_t i = 0; i < m; ++i) {
        DoubleDouble r{b[i], 0.0};
        for (std::size_t j = 0; j < n; ++j) r = r - zul::extension::two_product(a[j * m + i], z[j]);
        rhs[i] = r.hi + r.lo;
    }
    factored = a;
    const zul::extension::LeastSquares correction =
        zul::extension::solve_least_squares(factored, m, n, rhs, tolerance);
    for (std::size_t j = 0; j < n; ++j) z[j] += correction.solution[j];

    Fit fit{std::vector<double>(n), std::vector<double>(m), ls.rank, ls.condition, 0.0};
    for (std::size_t j = 0; j < n; ++j) fit.centred[j] = z[j] / column_norm[j];
    std::vector<double> residual(m);
    for (std::size_t i = 0; i < m; ++i) {
        double p = 0.0;
        for (double c : fit.centred) p = p * t[i] + c;
        fit.fitted[i] = p;
        residual[i] = w[i] * (y[i] - p);
    }
    fit.residual_norm = zul::extension::euclidean_norm(residual.data(), m);
    return fit;
}

}  // namespace

extern "C" ZULMTHX_API std::int32_t cmathx_polyfit(const double* x, const double* y,
                                                   const double* weights, std::int32_t pointCount,
                                                   std::int32_t degree, double* coefficients,
                                                   double* centred, std::int32_t capacity,
                                                   cmathx_polyfitSummary* summary) {
    if (summary == nullptr) return ZUL_E_NULL;
    if (degree < 0 || degree > CMATHX_POLYFIT_MAX_DEGREE) return ZUL_E_INVALID_ARGUMENT;
    const std::int32_t count = degree + 1;
    summary->count = count;
    if (capacity < count) return ZUL_E_BUFFER_TOO_SMALL;
    if (coefficients == nullptr) return ZUL_E_NULL;
    std::span<const double> xs;
    std::span<const double> ys;
    std::int32_t status = zul::extension::view_array(x, pointCount, xs);
    if (status < 0) return status;
    status = zul::extension::view_array(y, pointCount, ys);
    if (status < 0) return status;
    if (pointCount < count) return ZUL_E_INVALID_ARGUMENT;
    const auto points = static_cast<std::size_t>(pointCount);
    for (std::size_t i = 0; i < points; ++i) {
        if (!std::isfinite(xs[i]) || !std::isfinite(ys[i])) return ZUL_E_NONFINITE;
        if (weights != nullptr && !std::isfinite(weights[i])) return ZUL_E_NONFINITE;
    }
    if (weights != nullptr) {
        for (std::size_t i = 0; i < points; ++i)
            if (weights[i] < 0.0) return ZUL_E_INVALID_ARGUMENT;
    }

    return zul::extension::guarded([&]() -> std::int32_t {
        double centre = 0.0;
        double scale = 1.0;
        centre_and_scale(xs, centre, scale);

        double largest_weight = 1.0;
        if (weights != nullptr) {
            largest_weight = *std::max_element(weights, weights + points);
        }
        const int weight_exponent = binary_exponent(largest_weight);
        std::vector<double> t(points);
        std::vector<double> w(points);
        std::vector<double> v(points);
        for (std::size_t i = 0; i < points; ++i) {
            t[i] = (xs[i] - centre) / scale;
            w[i] = std::ldexp(weights != nullptr ? weights[i] : 1.0, -weight_exponent);
        }
        // y is scaled so that the largest weighted value w_i y_i is near 1:
        // a y that underflows is then off by far less than the weighted
        // values' rounding (scaled by its own largest, a huge y beside a
        // tiny weight pushed the y that the fit follows below the range).
        // A point whose weight is 0, or underflowed to 0 above, or whose
        // scaled y would overflow (its weight is then below 2^-1020 of the
        // largest), has no share in the coefficients and is read as weight
        // 0 and y 0 (0 times infinity is no number); its weighted residual
        // is added to the sum of squares below. Without weights this is y's
        // own largest.
        int y_exponent = std::numeric_limits<int>::min();
        for (std::size_t i = 0; i < points; ++i)
            if (w[i] > 0.0 && ys[i] != 0.0)
                y_exponent = std::max(y_exponent, std::ilogb(w[i]) + std::ilogb(ys[i]));
        if (y_exponent == std::numeric_limits<int>::min()) y_exponent = 0;
        for (std::size_t i = 0; i < points; ++i) {
            if (!(w[i] > 0.0) || (ys[i] != 0.0 && std::ilogb(ys[i]) - y_exponent > 1020)) {
                w[i] = 0.0;
                v[i] = 0.0;
                continue;
            }
            v[i] = std::ldexp(ys[i], -y_exponent);
        }
        const Fit fit = fit_centred(t, v, w, static_cast<std::size_t>(degree));
        const zul::extension::PowerForm powers =
            zul::extension::power_form(xs, w, fit.fitted, fit.centred, centre, scale);
        // How far the power form's values may be from the fit's before the
        // caller is told to use the centred form.
        double largest_fitted = 0.0;
        for (std::size_t i = 0; i < points; ++i) {
            if (w[i] > 0.0) largest_fitted = std::max(largest_fitted, std::fabs(fit.fitted[i]));
        }
        bool inexact = !(powers.distance <= 1e-8 * largest_fitted);

        const auto n = static_cast<std::size_t>(count);
        for (std::size_t j = 0; j < n; ++j) {
            coefficients[j] = std::ldexp(powers.coefficients[j], y_exponent);
            // Scaled back to y's own size, a coefficient may leave the range.
            if (!std::isfinite(coefficients[j])) inexact = true;
            if (centred != nullptr) centred[j] = std::ldexp(fit.centred[j], y_exponent);
        }
        double residual_norm = std::ldexp(fit.residual_norm, y_exponent + weight_exponent);
        // A point left out above (its weight underflowed, or its scaled y
        // overflowed) has no share in the coefficients, but with a huge y its
        // weighted residual may still count: added here, in y's own size.
        if (weights != nullptr)
            for (std::size_t i = 0; i < points; ++i)
                if (!(w[i] > 0.0) && weights[i] > 0.0)
                    residual_norm = std::hypot(
                        residual_norm, weights[i] * (ys[i] - std::ldexp(fit.fitted[i], y_exponent)));
        summary->rank = fit.rank;
        summary->centre = centre;
        summary->scale = scale;
        summary->residualSumOfSquares = residual_norm * residual_norm;
        summary->condition = fit.condition;
        return inexact ? CMATHX_POLYFIT_POWER_FORM_INEXACT : 0;
    });
}
