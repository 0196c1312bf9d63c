// The least-squares normal equations shared by the second- and third-order
// fits.
//
// For y ~ a_D x^D + ... + a_1 x + a_0 with unit weights, the normal equations
// in the unknowns (a_D, ..., a_0), highest power first, are
//   A(r, c) = sum of x^(2D - r - c),   B(r) = sum of x^(D - r) * y,
// so A is symmetric and constant along each anti-diagonal, and both are made
// of the power sums of one pass over the points (fit/power_sums.hpp).
#ifndef ZULMTHV_FIT_NORMAL_EQUATIONS_HPP
#define ZULMTHV_FIT_NORMAL_EQUATIONS_HPP

#include <cstddef>
#include <cstdint>

#include "fit/power_sums.hpp"
#include "frame/cleanup_list.hpp"
#include "frame/siblings.hpp"
#include "frame/status.hpp"

namespace zulmthv::fit {

// The bound on the estimated condition number above which the matrix solve
// refuses the system as singular, and the solve's equilibrated LU option.
inline constexpr double kMaxCondition = 1e12;
inline constexpr std::int32_t kSolveEquilibrated = 1;

// The three matrices of one solve, locals of the fit that owns them.
struct NormalSystem {
    cmath_nmmatrix a;
    cmath_nmmatrix b;
    cmath_nmmatrix x;
};

// Builds A and B of the normal equations in `system`: construct A, resize it
// (Degree + 1) x (Degree + 1) and write it; construct B, resize it
// (Degree + 1) x 1 and write it; construct X, left unsized for the solve to
// shape. Each matrix is registered in `cleanup` right after its construction.
// Returns the first failing status, or that of the construction of X.
template <int Degree, std::int32_t Capacity>
Status buildNormalEquations(const PowerSums<Degree>& sums, NormalSystem& system,
                            CleanupList<Capacity>& cleanup) noexcept {
    static_assert(Capacity >= 3);
    constexpr std::int32_t size = Degree + 1;

    Status status = cmath_nmmatrix_construct(&system.a);
    if (failed(status)) {
        return status;
    }
    cleanup.add(&system.a, cmath_nmmatrix_destruct);
    status = cmath_nmmatrix_resize(&system.a, size, size);
    if (failed(status)) {
        return status;
    }
    for (int r = 0; r < size; ++r) {
        for (int c = 0; c < size; ++c) {
            system.a.row[r][c] = sums.ofX[2 * Degree - r - c];
        }
    }

    status = cmath_nmmatrix_construct(&system.b);
    if (failed(status)) {
        return status;
    }
    cleanup.add(&system.b, cmath_nmmatrix_destruct);
    status = cmath_nmmatrix_resize(&system.b, size, 1);
    if (failed(status)) {
        return status;
    }
    for (int r = 0; r < size; ++r) {
        system.b.row[r][0] = sums.ofXY[Degree - r];
    }

    status = cmath_nmmatrix_construct(&system.x);
    if (failed(status)) {
        return status;
    }
    cleanup.add(&system.x, cmath_nmmatrix_destruct);
    return status;
}

// Solves A * X = B of a built system by equilibrated LU, refusing an
// estimated condition number above 1e12 as CMATH_E_SINGULAR; X holds the
// solution when the status is a success. `conditionEstimate` receives the
// solve's estimate of the condition of the equilibrated matrix, where the
// solve writes it (on success and on CMATH_E_SINGULAR); it is left alone
// otherwise.
inline Status solveNormalEquations(NormalSystem& system, double& conditionEstimate) noexcept {
    return cmath_nmmatrix_solve(&system.a, &system.b, &system.x, kSolveEquilibrated,
                                &conditionEstimate, kMaxCondition);
}

// The same where the estimate is not needed.
inline Status solveNormalEquations(NormalSystem& system) noexcept {
    double conditionEstimate = 0.0;
    return solveNormalEquations(system, conditionEstimate);
}

}  // namespace zulmthv::fit

#endif
