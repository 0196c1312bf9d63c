// cmath_fitThirdOrderPolynomial: least-squares y ~ a3*x^3 + a2*x^2 + a1*x + a0,
// falling back to the parabola when the points have fewer than four distinct
// x values.
//
// Special cases:
//   four or more distinct x   the cubic; points on a parabola give a
//                             computed a3 close to 0, not a set one
//   exactly four distinct x   the cubic through the four points
//   three distinct x          the parabola through the points, a3 = +0.0,
//                             the parabola's status
//   count <= 0, one or two    both systems are singular: the parabola's
//   distinct x                CMATH_E_SINGULAR, nothing written
//   NaN or inf coordinate     the solve refuses the non-finite sums with its
//                             own status, not CMATH_E_SINGULAR: that status,
//                             no fallback, nothing written
//   |x| so large that x^6     the sums overflow but the points are finite:
//   overflows                 the repaired fit below; so does a solution out
//                             of range from sums that underflowed
//   x far from 0 next to      the normal equations lose the fit, or the
//   their spread, tiny x      solve refuses them: the repaired fit below
//   a fit beyond the range    CMATH_NMMATRIX_E_RANGE, as the solve reports a
//   of double in powers of x  solution out of range; nothing written
//   any other solve failure   returned as it is, no fallback, nothing written
//
// The written steps run first and their result is kept, to the bit, when it
// is sound (fit/fit_soundness.hpp): the cheap test on the solve's condition
// estimate and the sums, then, where that is not enough, the comparison with
// the repaired fit. The repaired fit is the least-squares fit by QR in a
// centred, scaled variable (fit/centred_qr.hpp) expressed in powers of x
// (fit/power_coefficients.hpp); it makes no sibling call. It takes over
// - when the solve refuses the cubic as singular and the points have four
//   numerically distinct x values (the rank test of fit/centred_qr.hpp): the
//   repaired cubic, status 0;
// - when the sums overflowed, or the solution from underflowed sums is out
//   of range: the same;
// - when the written cubic is not sound: the repaired cubic, the solve's
//   status; with three distinct x (a system singular but for rounding that
//   the solve took), the parabola as below;
// - in the fallback, with three distinct x: when the parabola's solve
//   refuses it or overflows, the repaired parabola, status 0; when the
//   written parabola is not sound, the repaired one, the parabola's status.
// With fewer than four distinct x the parabola of fitSecondOrderPolynomial
// is the result as before, and a3 = +0.0 is written last; +0.0 in a3 is the
// caller's only sign of it.
//
// A failing construction, resize or solve other than CMATH_E_SINGULAR (and
// the overflow above) is returned as it is, whatever its code. On success
// the outputs are written a0 first and a3 last. The cubic's three matrices
// stay alive during the fallback and are released with the rest at the
// single way out.
#include <cstdint>
#include <limits>

#include "fit/centred_qr.hpp"
#include "fit/fit_second_order_polynomial.hpp"
#include "fit/fit_soundness.hpp"
#include "fit/normal_equations.hpp"
#include "fit/power_coefficients.hpp"
#include "frame/cleanup_list.hpp"
#include "frame/siblings.hpp"
#include "frame/status.hpp"

namespace {

using zulmthv::failed;
using zulmthv::Status;
namespace fit = zulmthv::fit;

struct Outputs {
    double* a3;
    double* a2;
    double* a1;
    double* a0;

    // c: a3, a2, a1, a0. Written a0 first, a3 last.
    void write(const double c[4]) const noexcept {
        *a0 = c[3];
        *a1 = c[2];
        *a2 = c[1];
        *a3 = c[0];
    }
};

// Whether the solve's failure is about the range of double, not the points:
// sums that overflowed (its non-finite-input status), or a solution beyond
// the range (CMATH_NMMATRIX_E_RANGE) from sums that underflowed, with every
// coordinate finite.
bool refusedForRange(Status status, const fit::PowerSums<3>& sums, int degree) noexcept {
    if (status == CMATH_NMMATRIX_E_NONFINITE) {
        return fit::powersOverflowed(sums, degree);
    }
    return status == CMATH_NMMATRIX_E_RANGE && fit::coordinatesFinite(sums);
}

// The repaired fit of `degree` in powers of x, highest power first, with
// its coefficients in t; false when it is beyond the range of double.
bool repaired(const fit::CentredQr& qr, int degree, double inT[4], double c[4]) noexcept {
    fit::solveCentred(qr, degree, inT);
    return fit::powerCoefficients(qr.frame, inT, c);
}

// The written fit `c` of `degree`, replaced by the repaired one unless it
// is sound. The caller has made sure that qr.rank > degree.
void keepIfSound(const cmath_vect* points, std::int32_t count, const fit::CentredQr& qr,
                 int degree, double c[4]) noexcept {
    double inT[4];
    double other[4];
    if (!repaired(qr, degree, inT, other)) {
        return;  // nothing better to offer in powers of x
    }
    if (!fit::asCloseAsRepaired(points, count, qr.frame, inT, c, other,
                                fit::centredUncertainty(qr, degree))) {
        for (int k = 0; k < 4; ++k) {
            c[k] = other[k];
        }
    }
}

// Whether the written cubic `c` of points with three distinct x values fits
// them as well as the repaired parabola, their least-squares fit.
bool soundNextToParabola(const cmath_vect* points, std::int32_t count, const fit::CentredQr& qr,
                         const double c[4]) noexcept {
    double inT[4];
    double parabola[4];
    return !repaired(qr, 2, inT, parabola) ||
           fit::asCloseAsRepaired(points, count, qr.frame, inT, c, parabola,
                                  fit::centredUncertainty(qr, 2));
}

// The parabola for points with fewer than four distinct x values, a3 = +0.0.
Status fitParabola(const cmath_vect* points, std::int32_t count, const Outputs& out,
                   const fit::PowerSums<3>& sums, const fit::CentredQr* qr) noexcept {
    double c[4] = {0.0, 0.0, 0.0, 0.0};
    // Only the parabola's solve counts: the same codes from its other calls
    // are their own failures.
    Status solveStatus = zulmthv::kSuccess;
    Status status =
        zulmthv::fitSecondOrderPolynomial(points, count, &c[1], &c[2], &c[3], solveStatus);
    if (qr != nullptr && qr->rank == 3 && status == solveStatus) {
        const bool refused = status == zulmthv::kSingular || refusedForRange(status, sums, 2);
        if (refused) {
            double inT[4];
            if (!repaired(*qr, 2, inT, c)) {
                return CMATH_NMMATRIX_E_RANGE;
            }
            status = zulmthv::kSuccess;
        } else if (!failed(status)) {
            keepIfSound(points, count, *qr, 2, c);
        }
    }
    if (failed(status)) {
        return status;
    }
    c[0] = 0.0;
    out.write(c);
    return status;
}

// After the solve refused the cubic (as singular, or its overflowed sums):
// the repaired cubic where the points have four distinct x values, else
// the parabola.
Status afterRefusal(const cmath_vect* points, std::int32_t count, const Outputs& out,
                    const fit::PowerSums<3>& sums) noexcept {
    fit::CentredQr qr;
    const bool factored = fit::factorCentred(points, count, qr);
    if (factored && qr.rank == 4) {
        double inT[4];
        double c[4];
        if (!repaired(qr, 3, inT, c)) {
            return CMATH_NMMATRIX_E_RANGE;
        }
        out.write(c);
        return zulmthv::kSuccess;
    }
    return fitParabola(points, count, out, sums, factored ? &qr : nullptr);
}

Status fitCubic(const cmath_vect* points, std::int32_t count, const Outputs& out,
                fit::NormalSystem& system, zulmthv::CleanupList<3>& cleanup) noexcept {
    const fit::PowerSums<3> sums = fit::sumPowers<3>(points, count);
    Status status = fit::buildNormalEquations(sums, system, cleanup);
    if (failed(status)) {
        return status;
    }
    // Only the solve's refusal leads on: the same code from any other call
    // would be that call's own failure.
    double condition = std::numeric_limits<double>::infinity();
    status = fit::solveNormalEquations(system, condition);
    if (status == zulmthv::kSingular || refusedForRange(status, sums, 3)) {
        return afterRefusal(points, count, out, sums);
    }
    if (failed(status)) {
        return status;
    }
    double c[4] = {system.x.row[0][0], system.x.row[1][0], system.x.row[2][0],
                   system.x.row[3][0]};
    if (fit::worthComparing(sums, condition)) {
        fit::CentredQr qr;
        const bool factored = fit::factorCentred(points, count, qr);
        if (factored && qr.rank == 4) {
            keepIfSound(points, count, qr, 3, c);
        } else if (factored && qr.rank == 3 && !soundNextToParabola(points, count, qr, c)) {
            // The solve took a system that is singular but for rounding.
            return fitParabola(points, count, out, sums, &qr);
        }
    }
    out.write(c);
    return status;
}

}  // namespace

extern "C" std::int32_t cmath_fitThirdOrderPolynomial(const cmath_vect* points,
                                                      std::int32_t count, double* a3,
                                                      double* a2, double* a1, double* a0) {
    zulmthv::CleanupList<3> cleanup;
    fit::NormalSystem system;
    Status status = fitCubic(points, count, Outputs{a3, a2, a1, a0}, system, cleanup);
    return cleanup.run(status);
}
