// A square matrix of doubles in column-major storage that the eigenvalue
// kernels work on in place: a view, owning nothing.
#ifndef ZULMTHC_SQUARE_MATRIX_HPP
#define ZULMTHC_SQUARE_MATRIX_HPP

#include <cstddef>

namespace zulmthc {

using Index = std::ptrdiff_t;

// Element (i, j) is data[i + j * ld], ld >= n. The hot loops take column
// pointers rather than calling operator() per element, so that builds
// without optimisation stay usable on large matrices.
struct SquareMatrix {
    double* data = nullptr;
    Index n = 0;
    Index ld = 0;

    double& operator()(Index i, Index j) const { return data[i + j * ld]; }
    double* column(Index j) const { return data + j * ld; }
};

}  // namespace zulmthc

#endif
