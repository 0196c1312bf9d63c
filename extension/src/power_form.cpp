// The fit in powers of x. Two ways to it, the better one taken:
//
//   1. the centred fit expanded, p(x) = sum c_k ((x - centre) / scale)^k, in
//      double-double arithmetic and rounded once per coefficient. Where the
//      points lie about x = 0, or spread over a range wide next to their
//      distance from 0, these are the fit's own coefficients to the last
//      bits, and their values at the points the fit's to rounding: the
//      usual case, and then the only way taken.
//   2. where the points lie far from 0 next to their spread (x = 1e6 +- 1 at
//      degree 5, say) the expansion's coefficients are huge and cancel at the
//      points, so that their rounding alone spoils the values beyond use. No
//      coefficients in powers of x then reproduce the fit; the best that
//      doubles can do comes from a least-squares fit in the powers of x
//      themselves (x scaled by a power of two, the columns equilibrated, the
//      QR with pivoting dropping the columns that its tolerance cannot tell
//      apart), which keeps the coefficients to the size the data supports,
//      followed by two steps of refinement against the centred fit's values.
//
// Each candidate is judged by the largest difference between its values,
// computed in double-double arithmetic, and the centred fit's at the points
// of positive weight; the expansion is kept unless it is above a rounding
// level and another candidate is closer.
#include "power_form.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <span>
#include <vector>

#include "double_double.hpp"
#include "least_squares.hpp"

namespace zul::extension {

namespace {

// sum_k c_k ((x - centre) / scale)^k in powers of x, lowest first, by
// Horner's rule on polynomials: q <- q * (x - centre) / scale + c_k.
std::vector<DoubleDouble> expand(std::span<const double> centred_highest_first, double centre,
                                 double scale) {
    const std::size_t n = centred_highest_first.size();
    std::vector<DoubleDouble> q(n);
    if (n == 0) return q;
    q[0] = DoubleDouble{centred_highest_first[0], 0.0};
    // q holds `length` coefficients; each pass makes one more, in place from
    // the top down, so that q[j - 1] and q[j] are still the old ones.
    for (std::size_t length = 1; length < n; ++length) {
        q[length] = q[length - 1] / scale;
        for (std::size_t j = length - 1; j > 0; --j) q[j] = (q[j - 1] - q[j] * centre) / scale;
        q[0] = (-(q[0] * centre)) / scale + DoubleDouble{centred_highest_first[length], 0.0};
    }
    return q;
}

// p(x) for coefficients highest first, by Horner's rule in double-double.
double value_at(std::span<const double> p, double x) noexcept {
    DoubleDouble y;
    for (double c : p) y = y * x + DoubleDouble{c, 0.0};
    return y.hi + y.lo;
}

// The largest |p(x_i) - fitted_i| over the points of positive weight
// (infinite where a value is not finite).
double distance(std::span<const double> p, std::span<const double> x,
                std::span<const double> weights, std::span<const double> fitted) noexcept {
    double worst = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (!(weights[i] > 0.0)) continue;
        const double d = std::fabs(value_at(p, x[i]) - fitted[i]);
        if (!(d <= worst)) worst = std::isnan(d) ? std::numeric_limits<double>::infinity() : d;
    }
    return worst;
}

// The weighted least-squares polynomial through (x_i, target_i) in powers of
// x, highest first: x divided by 2^e (e the exponent of the largest |x|) so
// that its powers stay in range, the columns equilibrated, the QR with
// pivoting at the tolerance len(x) * eps, the coefficients scaled back.
std::vector<double> power_basis_fit(std::span<const double> x, std::span<const double> weights,
                                    std::span<const double> target, std::size_t n) {
    const std::size_t m = x.size();
    double largest = 0.0;
    for (double v : x) largest = std::max(largest, std::fabs(v));
    const int e = largest > 0.0 ? std::ilogb(largest) : 0;
    std::vector<double> a(m * n);
    for (std::size_t i = 0; i < m; ++i) {
        const double xi = std::ldexp(x[i], -e);
        double power = weights[i];
        for (std::size_t j = n; j-- > 0;) {
            a[j * m + i] = power;
            power *= xi;
        }
    }
    std::vector<double> norm(n, 1.0);
    for (std::size_t j = 0; j < n; ++j) {
        const double nj = euclidean_norm(&a[j * m], m);
        if (nj > 0.0) {
            norm[j] = nj;
            for (std::size_t i = 0; i < m; ++i) a[j * m + i] /= nj;
        }
    }
    std::vector<double> b(m);
    for (std::size_t i = 0; i < m; ++i) b[i] = weights[i] * target[i];
    const LeastSquares ls = solve_least_squares(
        a, m, n, b, static_cast<double>(m) * std::numeric_limits<double>::epsilon());
    std::vector<double> p(n);
    for (std::size_t j = 0; j < n; ++j) {
        // Column j is the power n - 1 - j of x / 2^e.
        p[j] = std::ldexp(ls.solution[j] / norm[j], -e * static_cast<int>(n - 1 - j));
    }
    return p;
}

}  // namespace

PowerForm power_form(std::span<const double> x, std::span<const double> weights,
                     std::span<const double> fitted, std::span<const double> centred,
                     double centre, double scale) {
    const std::size_t n = centred.size();
    const std::vector<DoubleDouble> powers = expand(centred, centre, scale);
    std::vector<double> best(n);
    for (std::size_t j = 0; j < n; ++j) best[j] = powers[n - 1 - j].hi;

    // Rounding level: a few units in the last place of the fitted values.
    double largest = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (weights[i] > 0.0) largest = std::max(largest, std::fabs(fitted[i]));
    }
    const double rounding =
        4.0 * static_cast<double>(n) * std::numeric_limits<double>::epsilon() * largest;
    // Coefficients beyond the range of double (tiny x at a high degree) are
    // no power form at all, whatever the points of positive weight say.
    const auto finite = [](const std::vector<double>& p) {
        return std::all_of(p.begin(), p.end(), [](double c) { return std::isfinite(c); });
    };
    double best_distance =
        finite(best) ? distance(best, x, weights, fitted) : std::numeric_limits<double>::infinity();
    if (best_distance <= rounding) return {best, best_distance};

    std::vector<double> candidate = power_basis_fit(x, weights, fitted, n);
    std::vector<double> residual(x.size());
    for (int step = 0; step < 3; ++step) {
        const double d = finite(candidate) ? distance(candidate, x, weights, fitted)
                                           : std::numeric_limits<double>::infinity();
        if (d < best_distance) {
            best_distance = d;
            best = candidate;
        }
        if (step == 2) break;
        for (std::size_t i = 0; i < x.size(); ++i) residual[i] = fitted[i] - value_at(candidate, x[i]);
        const std::vector<double> correction = power_basis_fit(x, weights, residual, n);
        for (std::size_t j = 0; j < n; ++j) candidate[j] += correction[j];
    }
    if (!finite(best)) best_distance = std::numeric_limits<double>::infinity();
    return {best, best_distance};
}

}  // namespace zul::extension
