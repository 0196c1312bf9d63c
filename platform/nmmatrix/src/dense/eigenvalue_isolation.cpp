// Isolation of eigenvalues by permutation, as the permutation step of the
// classic balancing routines, but without moving elements: only the indices
// of the parts are found.
//
// Why the parts are what they are: a row moved to T2 has zeros in every
// column still coupled when it moved, so it has zeros left of its place in
// the order [T1, B, T2] (T2 filled from its end); a column moved to T1 has
// zeros in every row still coupled, so zeros below its place. Rows are taken
// first and columns after, never rows again: a row freed by a column's
// departure would have its nonzero in T1, left of its place.
//
// Special cases:
//   companion matrix with    row 0 is zero, then row 1 within the rest, and
//   k zero low-order         so on: the root 0 comes out k times, exactly,
//   coefficients             and the coupled part is the companion matrix of
//                            the polynomial divided by x^k, still upper
//                            Hessenberg because its order is the original
//   triangular matrix        everything is isolated
//   cost                     counts of the nonzeros off the diagonal per row
//                            (then per column) are kept and lowered as
//                            indices leave, visiting only the positions that
//                            can hold nonzeros (nonzero_positions.cpp): O(n)
//                            for a companion matrix, O(n^2) at most, never
//                            O(n^3)
//   compaction in place      indices ascend, so every element is read from a
//                            place at or after the one it is written to, and
//                            no element is overwritten before it is read
#include "dense/eigenvalue_isolation.hpp"

namespace zulmthc {

namespace {

// count[i] is the number of nonzeros off the diagonal of coupled row (or
// column) i within the coupled indices, kGone once i has left; `ready` is a
// stack of the coupled indices whose count is 0.
constexpr Index kGone = -1;

struct Search {
    SquareMatrix a;
    const NonzeroPositions& at;
    Index* count;
    Index* ready;
    Index readyCount = 0;
};

void countNonzeros(Search& s, bool byRows) {
    const Index n = s.a.n;
    for (Index i = 0; i < n; ++i) {
        if (s.count[i] == kGone) {
            continue;
        }
        Index count = 0;
        const auto add = [&](Index k) {
            const double v = byRows ? s.a(i, k) : s.a(k, i);
            if (k != i && s.count[k] != kGone && v != 0.0) {
                ++count;
            }
        };
        if (byRows) {
            s.at.inRow(i, add);
        } else {
            s.at.inColumn(i, add);
        }
        s.count[i] = count;
    }
    s.readyCount = 0;
    for (Index i = 0; i < n; ++i) {
        if (s.count[i] == 0) {
            s.ready[s.readyCount++] = i;
        }
    }
}

// Takes the queued indices out of the coupled set one by one, lowering the
// counts of the rows (columns) that had a nonzero in the leaving column
// (row); hands each to `leave` in the order they go.
template <typename Leave>
void drain(Search& s, bool byRows, Leave&& leave) {
    while (s.readyCount > 0) {
        const Index t = s.ready[--s.readyCount];
        s.count[t] = kGone;
        leave(t);
        const auto lower = [&](Index i) {
            const double v = byRows ? s.a(i, t) : s.a(t, i);
            if (s.count[i] > 0 && v != 0.0 && --s.count[i] == 0) {
                s.ready[s.readyCount++] = i;
            }
        };
        if (byRows) {
            s.at.inColumn(t, lower);
        } else {
            s.at.inRow(t, lower);
        }
    }
}

}  // namespace

Isolation isolateEigenvalues(SquareMatrix a, const NonzeroPositions& at, Index* order,
                             Index* scratch) {
    const Index n = a.n;
    Search s{a, at, scratch, scratch + n};
    for (Index i = 0; i < n; ++i) {
        s.count[i] = 0;
    }
    // Rows leave towards the end of T2: the first to leave is the last.
    Index end = n;
    countNonzeros(s, true);
    drain(s, true, [&](Index t) { order[--end] = t; });
    Isolation iso;
    countNonzeros(s, false);
    drain(s, false, [&](Index t) { order[iso.first++] = t; });
    for (Index i = 0; i < n; ++i) {
        if (s.count[i] != kGone) {
            order[iso.first + iso.coupled++] = i;
        }
    }
    return iso;
}

SquareMatrix compactPrincipal(SquareMatrix a, const Index* indices, Index m) {
    SquareMatrix b{a.data, m, m};
    for (Index j = 0; j < m; ++j) {
        const double* from = a.column(indices[j]);
        double* to = b.column(j);
        for (Index i = 0; i < m; ++i) {
            to[i] = from[indices[i]];
        }
    }
    return b;
}

}  // namespace zulmthc
