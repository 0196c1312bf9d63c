#include "least_squares.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

namespace zul::extension {

double euclidean_norm(const double* v, std::size_t count) noexcept {
    // Scaled by the largest magnitude: each square is at most 1.
    double largest = 0.0;
    for (std::size_t i = 0; i < count; ++i) largest = std::max(largest, std::fabs(v[i]));
    if (!(largest > 0.0)) return 0.0;
    if (!std::isfinite(largest)) return largest;
    double sum = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double r = v[i] / largest;
        sum += r * r;
    }
    return largest * std::sqrt(sum);
}

namespace {

// 1-norm condition number of the n x n upper triangle of `a` (leading
// dimension m): ||R||_1 ||R^-1||_1, the inverse column by column.
double triangle_condition(const std::vector<double>& a, std::size_t m, std::size_t n) {
    const auto r = [&](std::size_t i, std::size_t j) { return a[j * m + i]; };
    for (std::size_t k = 0; k < n; ++k) {
        if (!(std::fabs(r(k, k)) > 0.0)) return std::numeric_limits<double>::infinity();
    }
    double norm = 0.0;
    for (std::size_t j = 0; j < n; ++j) {
        double column = 0.0;
        for (std::size_t i = 0; i <= j; ++i) column += std::fabs(r(i, j));
        norm = std::max(norm, column);
    }
    double inverse_norm = 0.0;
    std::vector<double> x(n);
    for (std::size_t j = 0; j < n; ++j) {
        // R x = e_j: x_i = 0 for i > j.
        std::fill(x.begin(), x.end(), 0.0);
        x[j] = 1.0 / r(j, j);
        for (std::size_t i = j; i-- > 0;) {
            double s = 0.0;
            for (std::size_t l = i + 1; l <= j; ++l) s += r(i, l) * x[l];
            x[i] = -s / r(i, i);
        }
        double column = 0.0;
        for (std::size_t i = 0; i <= j; ++i) column += std::fabs(x[i]);
        inverse_norm = std::max(inverse_norm, column);
    }
    return norm * inverse_norm;
}

}  // namespace

LeastSquares solve_least_squares(std::vector<double>& a, std::size_t m, std::size_t n,
                                 std::vector<double>& b, double tolerance) {
    LeastSquares result;
    result.solution.assign(n, 0.0);
    if (n == 0) return result;
    std::vector<std::size_t> column_of(n);  // the original column at each place
    for (std::size_t j = 0; j < n; ++j) column_of[j] = j;
    std::vector<double> diagonal(n, 0.0);

    for (std::size_t k = 0; k < n; ++k) {
        // The pivot: the remaining column of largest norm below row k (the
        // first of equal ones).
        std::size_t pivot = k;
        double pivot_norm = -1.0;
        for (std::size_t j = k; j < n; ++j) {
            const double norm = euclidean_norm(&a[j * m + k], m - k);
            if (norm > pivot_norm) {
                pivot_norm = norm;
                pivot = j;
            }
        }
        if (pivot != k) {
            std::swap_ranges(a.begin() + static_cast<std::ptrdiff_t>(k * m),
                             a.begin() + static_cast<std::ptrdiff_t>((k + 1) * m),
                             a.begin() + static_cast<std::ptrdiff_t>(pivot * m));
            std::swap(column_of[k], column_of[pivot]);
        }
        double* x = &a[k * m];
        if (!(pivot_norm > 0.0)) {
            diagonal[k] = 0.0;  // nothing left to reflect
            continue;
        }
        // H = I - tau v v^T with v_0 = 1 maps x[k..] to beta e_0, beta of the
        // opposite sign to x_k, so that x_k - beta does not cancel.
        const double beta = x[k] >= 0.0 ? -pivot_norm : pivot_norm;
        const double tau = (beta - x[k]) / beta;
        const double head = x[k] - beta;
        for (std::size_t i = k + 1; i < m; ++i) x[i] /= head;
        x[k] = beta;
        diagonal[k] = beta;
        const auto reflect = [&](double* y) {
            double s = y[k];
            for (std::size_t i = k + 1; i < m; ++i) s += x[i] * y[i];
            s *= tau;
            y[k] -= s;
            for (std::size_t i = k + 1; i < m; ++i) y[i] -= s * x[i];
        };
        for (std::size_t j = k + 1; j < n; ++j) reflect(&a[j * m]);
        reflect(b.data());
    }

    // The rank: pivots above the tolerance relative to the first.
    const double first = std::fabs(diagonal[0]);
    std::size_t rank = 0;
    while (rank < n && first > 0.0 && std::fabs(diagonal[rank]) > tolerance * first) ++rank;
    result.rank = static_cast<std::int32_t>(rank);

    // The basic solution R11 z1 = (Q^T b)_1 of the leading `rank` columns.
    std::vector<double> z(n, 0.0);
    for (std::size_t i = rank; i-- > 0;) {
        double s = b[i];
        for (std::size_t j = i + 1; j < rank; ++j) s -= a[j * m + i] * z[j];
        z[i] = s / a[i * m + i];
    }
    for (std::size_t j = 0; j < n; ++j) result.solution[column_of[j]] = z[j];

    // The strict lower triangle holds the reflectors now, the upper R.
    result.condition = triangle_condition(a, m, n);
    return result;
}

}  // namespace zul::extension
