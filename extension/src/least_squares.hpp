// Linear least squares min ||A z - b|| by Householder QR with column
// pivoting, for the polynomial fit: a tall matrix of a few columns.
#ifndef ZULMTHX_SRC_LEAST_SQUARES_HPP
#define ZULMTHX_SRC_LEAST_SQUARES_HPP

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zul::extension {

struct LeastSquares {
    std::vector<double> solution;  // z, n values; 0 for the columns beyond the rank
    std::int32_t rank = 0;         // columns whose pivot passes the tolerance
    double condition = 0.0;        // 1-norm condition number of R (infinite when singular)
};

// A is m x n, m >= n, column-major in `a` (overwritten by the factors); b has
// m values (overwritten by Q^T b). A column is taken into the rank while its
// pivot |R_kk| exceeds `tolerance` |R_00|; the basic solution of the leading
// `rank` pivoted columns is returned. Allocates (std::bad_alloc).
LeastSquares solve_least_squares(std::vector<double>& a, std::size_t m, std::size_t n,
                                 std::vector<double>& b, double tolerance);

// sqrt(sum v_i^2) without overflow or underflow on the way.
double euclidean_norm(const double* v, std::size_t count) noexcept;

}  // namespace zul::extension

#endif
