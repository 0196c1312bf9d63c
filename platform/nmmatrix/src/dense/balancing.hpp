// Balancing of a square matrix before its eigenvalues are computed.
#ifndef ZULMTHC_BALANCING_HPP
#define ZULMTHC_BALANCING_HPP

#include "dense/nonzero_positions.hpp"
#include "shared/square_matrix.hpp"

namespace zulmthc {

// Replaces the square matrix `a` by D^-1 * a * D with D diagonal, its entries
// powers of two, chosen so that each row and the matching column have about
// the same 1-norm off the diagonal; D's diagonal is left in factors[0, n).
// The eigenvalues are unchanged; their computed values become much less
// sensitive to rounding when rows and columns differ in size by orders of
// magnitude, as those of a companion matrix do when the coefficients do. The
// transform is exact and zeros stay zeros, so an upper Hessenberg matrix
// stays upper Hessenberg. `at` are the positions of the nonzeros of `a`;
// `scratch` holds n indices.
void balance(SquareMatrix a, const NonzeroPositions& at, double* factors, Index* scratch);

// balance for a companion matrix `a` (n >= 2: nonzeros exactly below the
// diagonal, zeros elsewhere but in the last column), with the same factors
// and the same elements to the bit: each row and column read where the form
// puts its elements, not through the lists of nonzeros.
void balanceCompanion(SquareMatrix a, double* factors, Index* scratch);

}  // namespace zulmthc

#endif
