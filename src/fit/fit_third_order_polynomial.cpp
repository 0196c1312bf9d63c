// cmath_fitThirdOrderPolynomial: least-squares y ~ a3*x^3 + a2*x^2 + a1*x + a0,
// falling back to the parabola when the cubic system is refused as singular.
//
// Special cases:
//   four or more distinct x   the cubic, solved; points on a parabola give a
//                             computed a3 close to 0, not a set one
//   exactly four distinct x   the cubic through the four points
//   three distinct x          the 4 x 4 system is singular: the solve's
//                             CMATH_E_SINGULAR starts the fallback; the
//                             parabola through the points, a3 = +0.0, the
//                             parabola's status
//   count <= 0, one or two    both systems are singular: the parabola's
//   points, one shared x      CMATH_E_SINGULAR, nothing written
//   NaN or inf coordinate,    the solve refuses non-finite sums with its own
//   or |x| so large that x^6  status, not CMATH_E_SINGULAR, so there is no
//   overflows                 fallback; that status, nothing written
//   any other solve failure   returned as it is, no fallback, nothing written
//
// Only CMATH_E_SINGULAR from the solve, compared exactly, leads to the
// fallback: any other failure means the matrix library could not do its
// work, and a parabola would hide that; a failing construction or resize is
// returned as it is, whatever its code. On success the outputs are written a0 first and a3 last;
// after a successful fallback a0, a1, a2 come from the parabola and a3 = +0.0
// is written last. The cubic's three matrices stay alive during the fallback
// and are released with the rest at the single way out.
#include <cstdint>

#include "fit/fit_second_order_polynomial.hpp"
#include "fit/normal_equations.hpp"
#include "frame/cleanup_list.hpp"
#include "frame/siblings.hpp"
#include "frame/status.hpp"

namespace {

using zulmthv::failed;
using zulmthv::Status;

Status fitCubic(const cmath_vect* points, std::int32_t count, double* a3, double* a2,
                double* a1, double* a0, zulmthv::fit::NormalSystem& system,
                zulmthv::CleanupList<3>& cleanup) noexcept {
    const zulmthv::fit::PowerSums<3> sums = zulmthv::fit::sumPowers<3>(points, count);
    Status status = zulmthv::fit::buildNormalEquations(sums, system, cleanup);
    if (failed(status)) {
        return status;
    }
    // Only the solve's refusal leads to the parabola: the same code from any
    // other call would be that call's own failure.
    status = zulmthv::fit::solveNormalEquations(system);
    if (status == zulmthv::kSingular) {
        status = zulmthv::fitSecondOrderPolynomial(points, count, a2, a1, a0);
        if (!failed(status)) {
            *a3 = 0.0;
        }
        return status;
    }
    if (failed(status)) {
        return status;
    }
    *a0 = system.x.row[3][0];
    *a1 = system.x.row[2][0];
    *a2 = system.x.row[1][0];
    *a3 = system.x.row[0][0];
    return status;
}

}  // namespace

extern "C" std::int32_t cmath_fitThirdOrderPolynomial(const cmath_vect* points,
                                                      std::int32_t count, double* a3,
                                                      double* a2, double* a1, double* a0) {
    zulmthv::CleanupList<3> cleanup;
    zulmthv::fit::NormalSystem system;
    Status status = fitCubic(points, count, a3, a2, a1, a0, system, cleanup);
    return cleanup.run(status);
}
