// Balancing of a square matrix before its eigenvalues are computed.
#ifndef ZULMTHC_BALANCING_HPP
#define ZULMTHC_BALANCING_HPP

#include <Eigen/Core>

namespace zulmthc {

// The rows and columns [low, high] that remain coupled after balancing; the
// others hold isolated eigenvalues on their diagonal.
struct BalancedRange {
    Eigen::Index low = 0;
    Eigen::Index high = -1;
};

// Replaces the square matrix `a` by a similar matrix D^-1 P^T a P D:
//  - P is a permutation that moves rows whose off-diagonal elements within
//    the coupled part are all exactly zero to the bottom, and such columns to
//    the left. Each isolates an eigenvalue, its diagonal element, exactly (a
//    companion matrix of a polynomial with k zero low-order coefficients has
//    k of them: the root 0, k times);
//  - D is diagonal, its entries powers of two, chosen so that each row and the
//    matching column of the coupled part have about the same 1-norm off the
//    diagonal. That makes the computed eigenvalues much less sensitive to
//    rounding when rows and columns differ in size by orders of magnitude, as
//    those of a companion matrix do when the coefficients do.
// Both are exact, and zeros stay zeros: an upper Hessenberg matrix loses no
// structure that the eigenvalue iteration needs.
BalancedRange balance(Eigen::MatrixXd& a);

}  // namespace zulmthc

#endif
