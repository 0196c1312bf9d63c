// Row and column equilibration of a linear system by powers of two.
#ifndef ZULMTHC_EQUILIBRATION_HPP
#define ZULMTHC_EQUILIBRATION_HPP

#include <Eigen/Core>

namespace zulmthc {

// The exponents of the scaling diag(2^row) * A * diag(2^col): first every row
// of A is brought to a largest magnitude in [0.5, 1), then every column of
// the result. A row or column of zeros keeps exponent 0.
struct Equilibration {
    Eigen::VectorXi row;
    Eigen::VectorXi col;
};

// The equilibration of the square or rectangular matrix `a`. Throws
// std::bad_alloc when memory runs out.
Equilibration equilibrationOf(const Eigen::MatrixXd& a);

// No scaling at all (every exponent 0), for `rows` x `cols`.
Equilibration noEquilibration(Eigen::Index rows, Eigen::Index cols);

// a(i, j) *= 2^(row(i) + col(j)).
void scaleMatrix(Eigen::MatrixXd& a, const Equilibration& e);

// b(i, k) *= 2^row(i): the right-hand side of the scaled system.
void scaleRightHandSide(Eigen::MatrixXd& b, const Equilibration& e);

// y(j, k) *= 2^col(j): from the solution of the scaled system back to that of
// the original one.
void unscaleSolution(Eigen::MatrixXd& y, const Equilibration& e);

}  // namespace zulmthc

#endif
