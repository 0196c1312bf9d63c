// Balancing: isolation of eigenvalues by permutation, then Parlett-Reinsch
// scaling by powers of two, as in the classic EISPACK and LAPACK routines.
//
// Isolation: a row whose elements off the diagonal are exactly zero within
// the coupled columns [low, high] is swapped (row and column alike) to
// position high and high shrinks; then a column whose elements off the
// diagonal are zero within the coupled rows is swapped to position low and
// low grows. The eigenvalue such a row or column carries is its diagonal
// element, exactly.
//
// Scaling: for each coupled index i in turn, with c and r the off-diagonal
// 1-norms of column i and row i within [low, high], find the power of two f
// that brings c * f and r / f closest to each other; apply it (column i times
// f, row i divided by f) only when it lowers c + r by more than 5 %. Sweep
// until a sweep changes nothing.
//
// Special cases:
//   n < 2              nothing to balance
//   all isolated       (a triangular matrix) no scaling at all
//   search order       rows are searched from the top, so the zero rows of a
//                      companion matrix with zero low-order coefficients are
//                      found at once, in O(n) per row, not O(n^2)
//   exactness          the factors are powers of two and the guards below
//                      keep every scaled element away from overflow and
//                      underflow, so the result is an exact similarity
//                      transform
//   c or r zero        the index is skipped: no factor can balance it
//   c or r not finite  the sum overflowed; skipped, since no comparison of it
//                      means anything (the elements themselves are finite)
//   range guards       f stops growing (shrinking) once the scaled norms or
//                      the largest element would leave [2^-969, 2^969], and an
//                      accumulated factor is never pushed past 2^+-970
//   termination        every accepted step lowers the off-diagonal 1-norm by
//                      a fixed fraction, so sweeps end; kMaxSweeps bounds them
//                      anyway, because stopping early is harmless (any
//                      diagonal similarity keeps the eigenvalues) and no input
//                      may make the call hang
#include "balancing.hpp"

#include <cmath>

namespace zulmthc {

namespace {

using Eigen::Index;

constexpr double kRadix = 2.0;
constexpr double kAcceptBelow = 0.95;
constexpr int kMaxSweeps = 100;
// 2^-970 and 2^-969: the smallest normal double divided by the unit roundoff
// 2^-52, and twice that; and their reciprocals.
const double kSafeMin1 = std::ldexp(1.0, -970);
const double kSafeMax1 = std::ldexp(1.0, 970);
const double kSafeMin2 = std::ldexp(1.0, -969);
const double kSafeMax2 = std::ldexp(1.0, 969);

// ------------------------------------------------------------- isolation

void swapIndices(Eigen::MatrixXd& a, Index i, Index j) {
    if (i != j) {
        a.row(i).swap(a.row(j));
        a.col(i).swap(a.col(j));
    }
}

bool rowIsolated(const Eigen::MatrixXd& a, Index i, const BalancedRange& r) {
    for (Index j = r.low; j <= r.high; ++j) {
        if (j != i && a(i, j) != 0.0) {
            return false;
        }
    }
    return true;
}

bool columnIsolated(const Eigen::MatrixXd& a, Index j, const BalancedRange& r) {
    for (Index i = r.low; i <= r.high; ++i) {
        if (i != j && a(i, j) != 0.0) {
            return false;
        }
    }
    return true;
}

// Moves one isolated row to the bottom of the range; false when none is left.
bool isolateRow(Eigen::MatrixXd& a, BalancedRange& r) {
    for (Index i = r.low; i <= r.high; ++i) {
        if (rowIsolated(a, i, r)) {
            swapIndices(a, i, r.high);
            --r.high;
            return true;
        }
    }
    return false;
}

// Moves one isolated column to the left of the range; false when none is
// left.
bool isolateColumn(Eigen::MatrixXd& a, BalancedRange& r) {
    for (Index j = r.low; j <= r.high; ++j) {
        if (columnIsolated(a, j, r)) {
            swapIndices(a, j, r.low);
            ++r.low;
            return true;
        }
    }
    return false;
}

// --------------------------------------------------------------- scaling

struct Norms {
    double col = 0.0;     // off-diagonal 1-norm of column i within the range
    double row = 0.0;     // off-diagonal 1-norm of row i within the range
    double colMax = 0.0;  // largest magnitude in column i, rows 0..high
    double rowMax = 0.0;  // largest magnitude in row i, columns low..n-1
};

Norms normsOf(const Eigen::MatrixXd& a, Index i, const BalancedRange& r) {
    Norms n;
    for (Index k = r.low; k <= r.high; ++k) {
        if (k != i) {
            n.col += std::fabs(a(k, i));
            n.row += std::fabs(a(i, k));
        }
    }
    for (Index k = 0; k <= r.high; ++k) {
        n.colMax = std::fmax(n.colMax, std::fabs(a(k, i)));
    }
    for (Index k = r.low; k < a.cols(); ++k) {
        n.rowMax = std::fmax(n.rowMax, std::fabs(a(i, k)));
    }
    return n;
}

// The power of two f for index i (1.0 when the index is left alone).
double factorFor(Norms n) {
    double c = n.col;
    double r = n.row;
    double ca = n.colMax;
    double ra = n.rowMax;
    double f = 1.0;
    double g = r / kRadix;
    while (c < g && std::fmax(f, std::fmax(c, ca)) < kSafeMax2 &&
           std::fmin(r, std::fmin(g, ra)) > kSafeMin2) {
        f *= kRadix;
        c *= kRadix;
        ca *= kRadix;
        r /= kRadix;
        g /= kRadix;
        ra /= kRadix;
    }
    g = c / kRadix;
    while (g >= r && std::fmax(r, ra) < kSafeMax2 &&
           std::fmin(std::fmin(f, c), std::fmin(g, ca)) > kSafeMin2) {
        f /= kRadix;
        c /= kRadix;
        g /= kRadix;
        ca /= kRadix;
        r *= kRadix;
        ra *= kRadix;
    }
    if (c + r >= kAcceptBelow * (n.col + n.row)) {
        return 1.0;
    }
    return f;
}

// Whether the accumulated factor `scale` may be multiplied by `f`.
bool withinRange(double scale, double f) {
    if (f < 1.0 && scale < 1.0 && f * scale <= kSafeMin1) {
        return false;
    }
    if (f > 1.0 && scale > 1.0 && scale >= kSafeMax1 / f) {
        return false;
    }
    return true;
}

// Row i (from column low on) divided by f, column i (down to row high) times
// f: outside those bounds the elements are zero.
void applyFactor(Eigen::MatrixXd& a, Index i, double f, const BalancedRange& r) {
    const double g = 1.0 / f;
    for (Index k = r.low; k < a.cols(); ++k) {
        a(i, k) *= g;
    }
    for (Index k = 0; k <= r.high; ++k) {
        a(k, i) *= f;
    }
}

void scaleRange(Eigen::MatrixXd& a, const BalancedRange& r) {
    Eigen::VectorXd scale = Eigen::VectorXd::Ones(a.rows());
    for (int sweep = 0; sweep < kMaxSweeps; ++sweep) {
        bool changed = false;
        for (Index i = r.low; i <= r.high; ++i) {
            const Norms norms = normsOf(a, i, r);
            if (norms.col == 0.0 || norms.row == 0.0 || !std::isfinite(norms.col + norms.row)) {
                continue;
            }
            const double f = factorFor(norms);
            if (f == 1.0 || !withinRange(scale(i), f)) {
                continue;
            }
            scale(i) *= f;
            applyFactor(a, i, f, r);
            changed = true;
        }
        if (!changed) {
            return;
        }
    }
}

}  // namespace

BalancedRange balance(Eigen::MatrixXd& a) {
    BalancedRange r{0, a.rows() - 1};
    if (a.rows() < 2) {
        return r;
    }
    while (r.low < r.high && isolateRow(a, r)) {
    }
    while (r.low < r.high && isolateColumn(a, r)) {
    }
    if (r.low < r.high) {
        scaleRange(a, r);
    }
    return r;
}

}  // namespace zulmthc
