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
//                            indices leave, so the search is O(n^2) for any
//                            matrix, not O(n^3)
#include "eigenvalue_isolation.hpp"

#include <algorithm>

namespace zulmthc {

namespace {

using Eigen::Index;

struct Search {
    const Eigen::MatrixXd& a;
    std::vector<bool> coupled;
    std::vector<Index> count;
    std::vector<Index> ready;  // indices whose count reached 0

    explicit Search(const Eigen::MatrixXd& m)
        : a(m), coupled(static_cast<size_t>(m.rows()), true),
          count(static_cast<size_t>(m.rows()), 0) {}
};

// Counts the nonzeros off the diagonal of each coupled row (byRows) or
// column within the coupled indices, and queues those with none.
void countNonzeros(Search& s, bool byRows) {
    const Index n = s.a.rows();
    s.ready.clear();
    for (Index i = 0; i < n; ++i) {
        const auto ui = static_cast<size_t>(i);
        s.count[ui] = 0;
        if (!s.coupled[ui]) {
            continue;
        }
        for (Index j = 0; j < n; ++j) {
            const double v = byRows ? s.a(i, j) : s.a(j, i);
            if (j != i && s.coupled[static_cast<size_t>(j)] && v != 0.0) {
                ++s.count[ui];
            }
        }
        if (s.count[ui] == 0) {
            s.ready.push_back(i);
        }
    }
}

// Moves the queued indices out of the coupled set one by one, lowering the
// counts of the rows (columns) that had a nonzero in the leaving column
// (row); appends them to `out` in the order they leave.
void drain(Search& s, bool byRows, std::vector<Index>& out) {
    const Index n = s.a.rows();
    while (!s.ready.empty()) {
        const Index t = s.ready.back();
        s.ready.pop_back();
        s.coupled[static_cast<size_t>(t)] = false;
        out.push_back(t);
        for (Index i = 0; i < n; ++i) {
            const auto ui = static_cast<size_t>(i);
            const double v = byRows ? s.a(i, t) : s.a(t, i);
            if (s.coupled[ui] && v != 0.0 && --s.count[ui] == 0) {
                s.ready.push_back(i);
            }
        }
    }
}

}  // namespace

Isolation isolateEigenvalues(const Eigen::MatrixXd& a) {
    Isolation iso;
    Search s(a);
    countNonzeros(s, true);
    drain(s, true, iso.last);
    // Rows leave towards the end of T2: the first to leave is the last.
    std::reverse(iso.last.begin(), iso.last.end());
    countNonzeros(s, false);
    drain(s, false, iso.first);
    for (Index i = 0; i < a.rows(); ++i) {
        if (s.coupled[static_cast<size_t>(i)]) {
            iso.coupled.push_back(i);
        }
    }
    return iso;
}

Eigen::MatrixXd principalSubmatrix(const Eigen::MatrixXd& a, const std::vector<Index>& indices) {
    const auto m = static_cast<Index>(indices.size());
    Eigen::MatrixXd b(m, m);
    for (Index j = 0; j < m; ++j) {
        for (Index i = 0; i < m; ++i) {
            b(i, j) = a(indices[static_cast<size_t>(i)], indices[static_cast<size_t>(j)]);
        }
    }
    return b;
}

}  // namespace zulmthc
