// cmath_solveMaxDegreeQuartic: real roots of a*x^4 + b*x^3 + c*x^2 + d*x + e = 0,
// of degree four or less.
//
// The degree is the first leading coefficient whose magnitude exceeds the
// scale s = 1e-12 * max(|a|, |b|, |c|, |d|, |e|); a coefficient equal to s
// counts as negligible. By that degree:
//   4   cmath_solveQuartic(b/a, c/a, d/a, e/a)
//   3   cmath_solveCubic(c/b, d/b, e/b)
//   2   cmath_solveQuadratic(c, d, e), undivided, straight into the first two
//       elements of the vector; no real root empties it
//   1   the linear root (-e)/d
//   0   no root: the vector is emptied (all five zero included)
//
// Special cases:
//   an infinite coefficient  s is infinite, no magnitude exceeds it: no root
//   a NaN coefficient        max() passes over a NaN, and a NaN magnitude is
//                            never greater than s, so a NaN leading
//                            coefficient counts as negligible and the
//                            lower-degree rest is solved; all five NaN: no root
//   huge or tiny magnitudes  decided by the ratio to the largest, so scaling
//                            all five alike picks the same solver
//
// The scale is built by four calls of the scalar helper in a fixed order,
// lowest coefficients first.
#include <cmath>
#include <cstdint>

#include "frame/siblings.hpp"
#include "frame/status.hpp"

using zulmthv::failed;
using zulmthv::Status;

namespace {

double negligibilityScale(double a, double b, double c, double d, double e) noexcept {
    const double m1 = cmath_double_max(std::fabs(d), std::fabs(e));
    const double m2 = cmath_double_max(std::fabs(c), m1);
    const double m3 = cmath_double_max(std::fabs(b), m2);
    const double m4 = cmath_double_max(std::fabs(a), m3);
    return m4 * 1e-12;
}

// Into the vector's two elements; no real root empties it.
Status solveQuadraticInto(double c, double d, double e, cstd_vectord* roots) noexcept {
    Status status = cstd_vectord_resize(roots, 2);
    if (failed(status)) {
        return status;
    }
    double* begin = nullptr;
    status = cstd_vectord_getBegin(roots, &begin);
    if (failed(status)) {
        return status;
    }
    std::int32_t count = 0;
    status = cmath_solveQuadratic(c, d, e, &begin[0], &begin[1], &count);
    if (failed(status)) {
        return status;
    }
    if (count == 0) {
        return cstd_vectord_resize(roots, 0);
    }
    return status;
}

Status solveLinearInto(double d, double e, cstd_vectord* roots) noexcept {
    Status status = cstd_vectord_resize(roots, 1);
    if (failed(status)) {
        return status;
    }
    double* begin = nullptr;
    status = cstd_vectord_getBegin(roots, &begin);
    if (failed(status)) {
        return status;
    }
    begin[0] = (-e) / d;
    return status;
}

}  // namespace

extern "C" std::int32_t cmath_solveMaxDegreeQuartic(double a, double b, double c, double d,
                                                    double e, cstd_vectord* roots) {
    const double s = negligibilityScale(a, b, c, d, e);
    if (std::fabs(a) > s) {
        return cmath_solveQuartic(b / a, c / a, d / a, e / a, roots);
    }
    if (std::fabs(b) > s) {
        return cmath_solveCubic(c / b, d / b, e / b, roots);
    }
    if (std::fabs(c) > s) {
        return solveQuadraticInto(c, d, e, roots);
    }
    if (std::fabs(d) > s) {
        return solveLinearInto(d, e, roots);
    }
    return cstd_vectord_resize(roots, 0);
}
