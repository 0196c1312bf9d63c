// The memory of one eigenvalue call: a buffer of its own for small matrices,
// a single allocation otherwise.
#ifndef ZULMTHC_EIGEN_WORKSPACE_HPP
#define ZULMTHC_EIGEN_WORKSPACE_HPP

#include "shared/square_matrix.hpp"

namespace zulmthc {

// For an n x n matrix: the working copy (n x n, column-major), the real and
// imaginary parts of the eigenvalues, the balancing factors, the order of
// the isolation of eigenvalues, and index scratch (scratchSize(n)): the
// positions of the nonzeros (nonzeroPositionsScratch(n)) followed by 2 n for
// the isolation and the balancing.
class EigenWorkspace {
public:
    // Allocates for n x n (n >= 0); valid() tells whether that succeeded.
    explicit EigenWorkspace(Index n);
    ~EigenWorkspace();
    EigenWorkspace(const EigenWorkspace&) = delete;
    EigenWorkspace& operator=(const EigenWorkspace&) = delete;

    bool valid() const { return n_ == 0 || matrix_ != nullptr; }
    Index size() const { return n_; }
    // The n x n working copy, leading dimension n.
    SquareMatrix matrix() const { return SquareMatrix{matrix_, n_, n_}; }
    double* re() const { return re_; }
    double* im() const { return im_; }
    double* factors() const { return factors_; }
    Index* order() const { return order_; }
    Index* scratch() const { return scratch_; }

    static Index scratchSize(Index n);

private:
    // Enough for n <= 16 (n^2 + 16 n + 2 elements of 8 bytes).
    static constexpr Index kLocalElements = 528;

    Index n_ = 0;
    void* block_ = nullptr;  // the allocation, when the local buffer is too small
    alignas(double) unsigned char local_[kLocalElements * sizeof(double)];
    double* matrix_ = nullptr;
    double* re_ = nullptr;
    double* im_ = nullptr;
    double* factors_ = nullptr;
    Index* order_ = nullptr;
    Index* scratch_ = nullptr;
};

}  // namespace zulmthc

#endif
