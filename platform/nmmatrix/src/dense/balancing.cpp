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
//   zeros              skipped (nonzero_positions.cpp): a companion matrix
//                      has about 2 n nonzeros, so a sweep costs O(n), not
//                      O(n^2); adding or scaling a zero changes no sum and
//                      no element (the sums and maxima are of magnitudes,
//                      the factors positive), so the result is the same as
//                      over the whole rows and columns
//   companion form     its rows and columns have at most two elements
//                      but the last column, whose zeros add nothing to a
//                      sum or a maximum of magnitudes and are left as they
//                      are by a scaling: read in place (balanceCompanion),
//                      the same sums in the same order, the same result
//   unchanged indices  an index whose row, column and factor are as they
//                      were at its last visit would be judged as then, and
//                      is passed over: only a scaling of the index itself or
//                      of one sharing a nonzero with it (in its row or its
//                      column) changes them
#include "dense/balancing.hpp"

#include <cmath>

#include "dense/nonzero_positions.hpp"
#include "shared/min_max.hpp"

namespace zulmthc {

namespace {

constexpr double kRadix = 2.0;
constexpr double kAcceptBelow = 0.95;
constexpr int kMaxSweeps = 100;
// 2^-970 and 2^-969: the smallest normal double divided by the unit roundoff
// 2^-52, and twice that; and their reciprocals.
constexpr double kSafeMin1 = 0x1p-970;
constexpr double kSafeMax1 = 0x1p970;
constexpr double kSafeMin2 = 0x1p-969;
constexpr double kSafeMax2 = 0x1p969;

struct Norms {
    double col = 0.0;     // off-diagonal 1-norm of column i
    double row = 0.0;     // off-diagonal 1-norm of row i
    double colMax = 0.0;  // largest magnitude in column i
    double rowMax = 0.0;  // largest magnitude in row i
};

template <typename Positions>
Norms normsOf(SquareMatrix a, Index i, const Positions& at) {
    Norms n;
    const double* col = a.column(i);
    at.inColumn(i, [&](Index k) {
        const double inCol = std::fabs(col[k]);
        n.colMax = larger(n.colMax, inCol);
        if (k != i) {
            n.col += inCol;
        }
    });
    at.inRow(i, [&](Index k) {
        const double inRow = std::fabs(a(i, k));
        n.rowMax = larger(n.rowMax, inRow);
        if (k != i) {
            n.row += inRow;
        }
    });
    return n;
}

// The power of two f for index i (1.0 when the index is left alone). Inlined:
// it runs for every index of every sweep, mostly to return 1.0, and the call
// with its four doubles through memory cost as much as the work.
[[gnu::always_inline]] inline double factorFor(Norms n) {
    double c = n.col;
    double r = n.row;
    double ca = n.colMax;
    double ra = n.rowMax;
    double f = 1.0;
    double g = r / kRadix;
    while (c < g && larger(f, larger(c, ca)) < kSafeMax2 &&
           smaller(r, smaller(g, ra)) > kSafeMin2) {
        f *= kRadix;
        c *= kRadix;
        ca *= kRadix;
        r /= kRadix;
        g /= kRadix;
        ra /= kRadix;
    }
    g = c / kRadix;
    while (g >= r && larger(r, ra) < kSafeMax2 &&
           smaller(smaller(f, c), smaller(g, ca)) > kSafeMin2) {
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
template <typename Positions>
void applyFactor(SquareMatrix a, Index i, const Positions& at, double f) {
    const double g = 1.0 / f;
    at.inRow(i, [&](Index k) { a(i, k) *= g; });
    double* col = a.column(i);
    at.inColumn(i, [&](Index k) { col[k] *= f; });
}

// The elements of a companion matrix's row or column i: what normsOf,
// applyFactor and the marking of stale indices visit, in the same order.
// Column i holds (i+1, i) only, but for the last column; row i holds
// (i, i-1) and (i, n-1). A zero of the last column is visited too: it
// changes no sum, no maximum and no element.
struct CompanionLines {
    SquareMatrix a;

    template <typename F>
    void inColumn(Index i, F&& f) const {
        if (i + 1 < a.n) {
            f(i + 1);
            return;
        }
        for (Index k = 0; k < a.n; ++k) {
            f(k);
        }
    }

    template <typename F>
    void inRow(Index i, F&& f) const {
        if (i > 0) {
            f(i - 1);
        }
        f(a.n - 1);
    }
};

// balance over the positions that `at` gives (NonzeroPositions or
// CompanionLines); `touchesZeros`: `at` gives zeros too, which need no
// second look when a neighbour is scaled.
template <typename Positions>
void balanceOver(SquareMatrix a, const Positions& at, double* factors, Index* scratch,
                 bool touchesZeros) {
    for (Index i = 0; i < a.n; ++i) {
        factors[i] = 1.0;
    }
    if (a.n < 2) {
        return;
    }
    // stale[i] != 0: index i must be looked at again.
    Index* stale = scratch;
    for (Index i = 0; i < a.n; ++i) {
        stale[i] = 1;
    }
    for (int sweep = 0; sweep < kMaxSweeps; ++sweep) {
        bool changed = false;
        for (Index i = 0; i < a.n; ++i) {
            if (stale[i] == 0) {
                continue;
            }
            stale[i] = 0;
            const Norms norms = normsOf(a, i, at);
            if (norms.col == 0.0 || norms.row == 0.0 || !std::isfinite(norms.col + norms.row)) {
                continue;
            }
            const double f = factorFor(norms);
            if (f == 1.0 || !withinRange(factors[i], f)) {
                continue;
            }
            factors[i] *= f;
            applyFactor(a, i, at, f);
            stale[i] = 1;
            at.inColumn(i, [&](Index k) {
                if (!touchesZeros || a(k, i) != 0.0) {
                    stale[k] = 1;
                }
            });
            at.inRow(i, [&](Index k) {
                if (!touchesZeros || a(i, k) != 0.0) {
                    stale[k] = 1;
                }
            });
            changed = true;
        }
        if (!changed) {
            return;
        }
    }
}

}  // namespace

void balance(SquareMatrix a, const NonzeroPositions& at, double* factors, Index* scratch) {
    balanceOver(a, at, factors, scratch, false);
}

void balanceCompanion(SquareMatrix a, double* factors, Index* scratch) {
    balanceOver(a, CompanionLines{a}, factors, scratch, true);
}

}  // namespace zulmthc
