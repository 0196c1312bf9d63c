// Lists of the nonzeros of a sparse square matrix, by column and by row.
//
// Special cases:
//   more than 4 n nonzeros  no lists: whole columns and rows are visited, and
//                           the caller's loops see every element (zeros
//                           included) in the same order, so both ways give
//                           the same results wherever adding or scaling a
//                           zero changes nothing
//   Hessenberg              only the upper Hessenberg part is searched
//   scratch                 2 (n + 1) starts and two lists of at most 4 n
//                           each: 10 n + 2 indices
#include "dense/nonzero_positions.hpp"

namespace zulmthc {

namespace {

Index listLimit(Index n) { return 4 * n; }

}  // namespace

Index nonzeroPositionsScratch(Index n) { return 2 * (n + 1) + 2 * listLimit(n); }

NonzeroPositions::NonzeroPositions(SquareMatrix a, bool hessenberg, Index* scratch)
    : n_(a.n), hessenberg_(hessenberg), colStart_(scratch), rowStart_(scratch + a.n + 1),
      rows_(scratch + 2 * (a.n + 1)), cols_(rows_ + listLimit(a.n)) {
    const Index limit = listLimit(n_);
    Index count = 0;
    colStart_[0] = 0;
    for (Index j = 0; j < n_; ++j) {
        const double* col = a.column(j);
        const Index end = hessenberg_ && j + 2 < n_ ? j + 2 : n_;
        for (Index k = 0; k < end; ++k) {
            if (col[k] != 0.0) {
                if (count == limit) {
                    return;
                }
                rows_[count++] = k;
            }
        }
        colStart_[j + 1] = count;
    }
    // Rows: count, then fill column by column, each start used as the cursor
    // of its row and moved back into place afterwards.
    for (Index i = 0; i <= n_; ++i) {
        rowStart_[i] = 0;
    }
    for (Index p = 0; p < count; ++p) {
        ++rowStart_[rows_[p] + 1];
    }
    for (Index i = 0; i < n_; ++i) {
        rowStart_[i + 1] += rowStart_[i];
    }
    for (Index j = 0; j < n_; ++j) {
        for (Index p = colStart_[j]; p < colStart_[j + 1]; ++p) {
            cols_[rowStart_[rows_[p]]++] = j;
        }
    }
    for (Index i = n_; i > 0; --i) {
        rowStart_[i] = rowStart_[i - 1];
    }
    rowStart_[0] = 0;
    lists_ = true;
}

}  // namespace zulmthc
