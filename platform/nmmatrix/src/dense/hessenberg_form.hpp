// Upper Hessenberg form: the check for it and the reduction to it.
#ifndef ZULMTHC_HESSENBERG_FORM_HPP
#define ZULMTHC_HESSENBERG_FORM_HPP

#include "shared/square_matrix.hpp"

namespace zulmthc {

// True when every element below the first subdiagonal of `a` is zero.
bool isUpperHessenberg(SquareMatrix a);

// Replaces `a` by an orthogonally similar upper Hessenberg matrix (zeros
// below the subdiagonal). Throws std::bad_alloc when memory runs out.
void reduceToHessenberg(SquareMatrix a);

}  // namespace zulmthc

#endif
