// Where the nonzeros of a square matrix are, column by column and row by
// row, for the kernels that visit rows and columns again and again: the
// isolation of eigenvalues, the balancing and the scalings before the QR
// iteration.
#ifndef ZULMTHC_NONZERO_POSITIONS_HPP
#define ZULMTHC_NONZERO_POSITIONS_HPP

#include "shared/square_matrix.hpp"

namespace zulmthc {

// The scratch that NonzeroPositions needs for an n x n matrix, in indices.
Index nonzeroPositionsScratch(Index n);

// Either lists of the nonzeros of `a` (when there are at most 4 n of them,
// as in a companion matrix), or, for denser matrices, whole columns and rows
// (within the upper Hessenberg part when `hessenberg`). Positions are
// visited in ascending order. The lists are taken when the object is made:
// elements may change afterwards, but no zero may become nonzero.
class NonzeroPositions {
public:
    NonzeroPositions(SquareMatrix a, bool hessenberg, Index* scratch);

    // f(k) for every row k of column j that may hold a nonzero.
    template <typename F>
    void inColumn(Index j, F&& f) const {
        if (lists_) {
            for (Index p = colStart_[j]; p < colStart_[j + 1]; ++p) {
                f(rows_[p]);
            }
            return;
        }
        const Index end = hessenberg_ && j + 2 < n_ ? j + 2 : n_;
        for (Index k = 0; k < end; ++k) {
            f(k);
        }
    }

    // f(i, j) for every position that may hold a nonzero, column by column.
    template <typename F>
    void inMatrix(F&& f) const {
        for (Index j = 0; j < n_; ++j) {
            inColumn(j, [&](Index i) { f(i, j); });
        }
    }

    // f(k) for every column k of row i that may hold a nonzero.
    template <typename F>
    void inRow(Index i, F&& f) const {
        if (lists_) {
            for (Index p = rowStart_[i]; p < rowStart_[i + 1]; ++p) {
                f(cols_[p]);
            }
            return;
        }
        for (Index k = hessenberg_ && i > 0 ? i - 1 : 0; k < n_; ++k) {
            f(k);
        }
    }

private:
    Index n_;
    bool hessenberg_;
    bool lists_ = false;
    Index* colStart_;  // rows_[colStart_[j], colStart_[j+1]): rows of column j
    Index* rowStart_;  // cols_[rowStart_[i], rowStart_[i+1]): columns of row i
    Index* rows_;
    Index* cols_;
};

}  // namespace zulmthc

#endif
