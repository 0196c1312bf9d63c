// fitSecondOrderPolynomial: least-squares y ~ a2*x^2 + a1*x + a0.
//
// Special cases:
//   count <= 0                no point read; the all-zero 3 x 3 system goes to
//                             the solve, which refuses it: CMATH_E_SINGULAR
//   one or two points, or     the normal matrix is singular in exact
//   a single shared x         arithmetic; the solve refuses it (zero pivot or
//                             condition above 1e12): its status, nothing
//                             written. No straight line or constant instead
//   three distinct x          the parabola through the three points
//   NaN or inf coordinate,    the sums are not finite and the solve refuses
//   or |x| so large that x^4  them with its non-finite-input status; nothing
//   overflows                 written
//
// The outputs are written only after the solve succeeded, a0 first and a2
// last, so when two output pointers share one double the x^2 coefficient
// wins. The x values enter the powers as they are, with no centring: points
// far from the origin make the system ill-conditioned, and the solve's bound
// decides whether it is still solved.
#include "fit/fit_second_order_polynomial.hpp"

#include <cstdint>

#include "fit/normal_equations.hpp"
#include "frame/cleanup_list.hpp"
#include "frame/siblings.hpp"
#include "frame/status.hpp"

namespace zulmthv {

namespace {

Status fitParabola(const cmath_vect* points, std::int32_t count, double* a2, double* a1,
                   double* a0, fit::NormalSystem& system, CleanupList<3>& cleanup,
                   Status& solveStatus) noexcept {
    const fit::PowerSums<2> sums = fit::sumPowers<2>(points, count);
    Status status = fit::buildNormalEquations(sums, system, cleanup);
    if (failed(status)) {
        return status;
    }
    status = fit::solveNormalEquations(system);
    solveStatus = status;
    if (failed(status)) {
        return status;
    }
    *a0 = system.x.row[2][0];
    *a1 = system.x.row[1][0];
    *a2 = system.x.row[0][0];
    return status;
}

}  // namespace

Status fitSecondOrderPolynomial(const cmath_vect* points, std::int32_t count, double* a2,
                                double* a1, double* a0, Status& solveStatus) noexcept {
    CleanupList<3> cleanup;
    fit::NormalSystem system;
    Status status = fitParabola(points, count, a2, a1, a0, system, cleanup, solveStatus);
    return cleanup.run(status);
}

Status fitSecondOrderPolynomial(const cmath_vect* points, std::int32_t count, double* a2,
                                double* a1, double* a0) noexcept {
    Status solveStatus = kSuccess;
    return fitSecondOrderPolynomial(points, count, a2, a1, a0, solveStatus);
}

}  // namespace zulmthv
