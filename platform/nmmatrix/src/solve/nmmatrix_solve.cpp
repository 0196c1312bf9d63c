// cmath_nmmatrix_solve: A * X = B by LU with partial pivoting, optionally on
// the power-of-two equilibrated system, refusing systems whose estimated
// condition exceeds the caller's bound.
//
// Special cases:
//   null pointers            CMATH_NMMATRIX_E_NULL, before anything is read
//   bad option or bound      CMATH_NMMATRIX_E_INVALID_OPTION; a NaN bound fails
//                            the `>= 1` test and is caught with it
//   shapes                   A n x n with n >= 1, B n x m with m >= 1, else
//                            CMATH_NMMATRIX_E_SHAPE
//   NaN / infinity in A, B   CMATH_NMMATRIX_E_NONFINITE: the factorisation and
//                            the condition estimate mean nothing with them
//   exactly zero pivot       CMATH_E_SINGULAR with a condition of +infinity;
//                            this covers the all-zero matrix and a zero row or
//                            column
//   estimate above bound     CMATH_E_SINGULAR; an estimate that is NaN or whose
//                            reciprocal underflowed to 0 counts as +infinity
//   overflow                 in the factors (possible without equilibration
//                            when elements are near the top of the range) or
//                            in the solution: CMATH_NMMATRIX_E_RANGE, since no
//                            finite X can be reported
//   X aliasing A or B        both are copied before X is touched, and X gets
//                            its new storage only once everything succeeded
//   memory                   Eigen throws std::bad_alloc; it is caught here and
//                            reported as CMATH_NMMATRIX_E_NOMEM
#include <Eigen/Core>
#include <Eigen/LU>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>

#include "solve/equilibration.hpp"
#include "storage/dense_view.hpp"
#include "storage/storage_block.hpp"
#include "zulmthc142_x64.h"

namespace {

using zulmthc::Equilibration;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

int32_t checkArguments(const cmath_nmmatrix* a, const cmath_nmmatrix* b,
                       const cmath_nmmatrix* x, int32_t option, const double* conditionEstimate,
                       double maxCondition) {
    if (a == nullptr || b == nullptr || x == nullptr || conditionEstimate == nullptr) {
        return CMATH_NMMATRIX_E_NULL;
    }
    if ((option != CMATH_NMMATRIX_SOLVE_LU && option != CMATH_NMMATRIX_SOLVE_LU_EQUILIBRATED) ||
        !(maxCondition >= 1.0)) {
        return CMATH_NMMATRIX_E_INVALID_OPTION;
    }
    if (a->rows < 1 || a->cols != a->rows || b->rows != a->rows || b->cols < 1) {
        return CMATH_NMMATRIX_E_SHAPE;
    }
    if (!zulmthc::allFinite(*a) || !zulmthc::allFinite(*b)) {
        return CMATH_NMMATRIX_E_NONFINITE;
    }
    return CMATH_NMMATRIX_OK;
}

bool hasZeroPivot(const Eigen::PartialPivLU<Eigen::MatrixXd>& lu) {
    return (lu.matrixLU().diagonal().array() == 0.0).any();
}

// The 1-norm condition estimate 1 / rcond, +infinity where that is not a
// finite positive number.
double conditionOf(const Eigen::PartialPivLU<Eigen::MatrixXd>& lu) {
    const double rcond = lu.rcond();
    if (!(rcond > 0.0)) {
        return kInfinity;
    }
    return 1.0 / rcond;
}

// Factors and solves; the arguments have been checked. Writes *x and
// *conditionEstimate as the header states. May throw std::bad_alloc.
int32_t solveChecked(const cmath_nmmatrix& a, const cmath_nmmatrix& b, cmath_nmmatrix* x,
                     int32_t option, double* conditionEstimate, double maxCondition) {
    Eigen::MatrixXd scaledA = zulmthc::toDense(a);
    Eigen::MatrixXd rhs = zulmthc::toDense(b);
    const Equilibration e = option == CMATH_NMMATRIX_SOLVE_LU_EQUILIBRATED
                                ? zulmthc::equilibrationOf(scaledA)
                                : zulmthc::noEquilibration(scaledA.rows(), scaledA.cols());
    zulmthc::scaleMatrix(scaledA, e);
    zulmthc::scaleRightHandSide(rhs, e);

    const Eigen::PartialPivLU<Eigen::MatrixXd> lu(scaledA);
    if (hasZeroPivot(lu)) {
        *conditionEstimate = kInfinity;
        return CMATH_E_SINGULAR;
    }
    if (!lu.matrixLU().allFinite()) {
        return CMATH_NMMATRIX_E_RANGE;
    }
    const double condition = conditionOf(lu);
    *conditionEstimate = condition;
    if (!(condition <= maxCondition)) {
        return CMATH_E_SINGULAR;
    }

    Eigen::MatrixXd solution = lu.solve(rhs);
    zulmthc::unscaleSolution(solution, e);
    if (!solution.allFinite()) {
        return CMATH_NMMATRIX_E_RANGE;
    }
    cmath_nmmatrix fresh;
    const int32_t status = zulmthc::fromDense(&fresh, solution);
    if (status < 0) {
        return status;
    }
    zulmthc::adoptBlock(x, &fresh);
    return CMATH_NMMATRIX_OK;
}

}  // namespace

extern "C" int32_t cmath_nmmatrix_solve(const cmath_nmmatrix* a, const cmath_nmmatrix* b,
                                        cmath_nmmatrix* x, int32_t option,
                                        double* conditionEstimate, double maxCondition) {
    const int32_t status = checkArguments(a, b, x, option, conditionEstimate, maxCondition);
    if (status < 0) {
        return status;
    }
    try {
        return solveChecked(*a, *b, x, option, conditionEstimate, maxCondition);
    } catch (const std::bad_alloc&) {
        return CMATH_NMMATRIX_E_NOMEM;
    } catch (...) {
        // Eigen throws nothing else; whatever it might be must not cross the
        // C boundary, and running out of resources is the only cause there is.
        return CMATH_NMMATRIX_E_NOMEM;
    }
}
