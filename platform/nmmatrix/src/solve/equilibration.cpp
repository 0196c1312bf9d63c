// Power-of-two equilibration.
//
// Scaling by powers of two only moves exponents, so the scaled system is the
// original one exactly, and so is the solution scaled back, unless an element
// leaves the range of double (a tiny element next to a huge one in its row
// may round into the subnormals or to zero; a right-hand side or solution
// element may overflow, which the solve reports).
//
// Special cases:
//   zero row / column   exponent 0: the LU then meets an exactly zero pivot
//   subnormal elements  frexp gives their true exponent, so the scale is
//                       still exact and the row maximum lands in [0.5, 1)
//   one scaling step    a(i, j) is scaled once by 2^(row + col) rather than
//                       twice, so no intermediate value can round
//   column exponents    found from the exponents of the row-scaled elements,
//                       e(a) + row(i), without forming them
#include "solve/equilibration.hpp"

#include <climits>
#include <cmath>

namespace zulmthc {

namespace {

// The binary exponent e of x = f * 2^e with |f| in [0.5, 1); 0 for x == 0.
int exponentOf(double x) {
    int e = 0;
    static_cast<void>(std::frexp(x, &e));
    return e;
}

}  // namespace

Equilibration equilibrationOf(const Eigen::MatrixXd& a) {
    Equilibration e = noEquilibration(a.rows(), a.cols());
    for (Eigen::Index i = 0; i < a.rows(); ++i) {
        double biggest = 0.0;
        for (Eigen::Index j = 0; j < a.cols(); ++j) {
            biggest = std::fmax(biggest, std::fabs(a(i, j)));
        }
        e.row(i) = -exponentOf(biggest);
    }
    for (Eigen::Index j = 0; j < a.cols(); ++j) {
        int biggest = INT_MIN;
        for (Eigen::Index i = 0; i < a.rows(); ++i) {
            if (a(i, j) != 0.0) {
                const int scaled = exponentOf(a(i, j)) + e.row(i);
                biggest = scaled > biggest ? scaled : biggest;
            }
        }
        e.col(j) = biggest == INT_MIN ? 0 : -biggest;
    }
    return e;
}

Equilibration noEquilibration(Eigen::Index rows, Eigen::Index cols) {
    return Equilibration{Eigen::VectorXi::Zero(rows), Eigen::VectorXi::Zero(cols)};
}

void scaleMatrix(Eigen::MatrixXd& a, const Equilibration& e) {
    for (Eigen::Index j = 0; j < a.cols(); ++j) {
        for (Eigen::Index i = 0; i < a.rows(); ++i) {
            a(i, j) = std::ldexp(a(i, j), e.row(i) + e.col(j));
        }
    }
}

void scaleRightHandSide(Eigen::MatrixXd& b, const Equilibration& e) {
    for (Eigen::Index k = 0; k < b.cols(); ++k) {
        for (Eigen::Index i = 0; i < b.rows(); ++i) {
            b(i, k) = std::ldexp(b(i, k), e.row(i));
        }
    }
}

void unscaleSolution(Eigen::MatrixXd& y, const Equilibration& e) {
    for (Eigen::Index k = 0; k < y.cols(); ++k) {
        for (Eigen::Index j = 0; j < y.rows(); ++j) {
            y(j, k) = std::ldexp(y(j, k), e.col(j));
        }
    }
}

}  // namespace zulmthc
