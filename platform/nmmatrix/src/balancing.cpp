// Parlett-Reinsch balancing by powers of two, as in the classic EISPACK and
// LAPACK routines (their permutation step is eigenvalue_isolation.cpp).
//
// For each index i in turn, with c and r the off-diagonal 1-norms of column i
// and row i, find the power of two f that brings c * f and r / f closest to
// each other; apply it (column i times f, row i divided by f) only when it
// lowers c + r by more than 5 %. Sweep until a sweep changes nothing.
//
// Special cases:
//   n < 2              nothing to balance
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

struct Norms {
    double col = 0.0;     // off-diagonal 1-norm of column i
    double row = 0.0;     // off-diagonal 1-norm of row i
    double colMax = 0.0;  // largest magnitude in column i
    double rowMax = 0.0;  // largest magnitude in row i
};

Norms normsOf(const Eigen::MatrixXd& a, Index i) {
    Norms n;
    for (Index k = 0; k < a.rows(); ++k) {
        const double inCol = std::fabs(a(k, i));
        const double inRow = std::fabs(a(i, k));
        n.colMax = std::fmax(n.colMax, inCol);
        n.rowMax = std::fmax(n.rowMax, inRow);
        if (k != i) {
            n.col += inCol;
            n.row += inRow;
        }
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

// Row i divided by f, column i times f.
void applyFactor(Eigen::MatrixXd& a, Index i, double f) {
    const double g = 1.0 / f;
    for (Index k = 0; k < a.cols(); ++k) {
        a(i, k) *= g;
    }
    for (Index k = 0; k < a.rows(); ++k) {
        a(k, i) *= f;
    }
}

}  // namespace

void balance(Eigen::MatrixXd& a) {
    if (a.rows() < 2) {
        return;
    }
    Eigen::VectorXd scale = Eigen::VectorXd::Ones(a.rows());
    for (int sweep = 0; sweep < kMaxSweeps; ++sweep) {
        bool changed = false;
        for (Index i = 0; i < a.rows(); ++i) {
            const Norms norms = normsOf(a, i);
            if (norms.col == 0.0 || norms.row == 0.0 || !std::isfinite(norms.col + norms.row)) {
                continue;
            }
            const double f = factorFor(norms);
            if (f == 1.0 || !withinRange(scale(i), f)) {
                continue;
            }
            scale(i) *= f;
            applyFactor(a, i, f);
            changed = true;
        }
        if (!changed) {
            return;
        }
    }
}

}  // namespace zulmthc
