// What both fit harnesses check of one call.
#ifndef ZUL_FUZZ_FIT_CHECKS_HPP
#define ZUL_FUZZ_FIT_CHECKS_HPP

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "fuzz_checks.hpp"
#include "zulmthc142_x64.h"
#include "zulmthv142_x64.h"

namespace zul::fuzz {

// A NaN with a payload of its own: no computed coefficient has these bits.
inline double sentinel() { return std::bit_cast<double>(std::uint64_t{0x7ff8dead0000beefULL}); }

struct FitOutcome {
    std::int32_t status;
    double a3, a2, a1, a0;
};

// The statuses a fit can return with the real matrix library: the solve's
// success (or the repaired fit's 0), its refusal of a singular system (from
// the parabola, for fewer than three distinct x), of non-finite points, or a
// fit out of the range of double in powers of x.
inline void checkFit(const FitOutcome& o) {
    ZUL_FUZZ_CHECK(isOneOf(o.status, {0, CMATH_E_SINGULAR, CMATH_NMMATRIX_E_NONFINITE,
                                      CMATH_NMMATRIX_E_RANGE}));
    const double s = sentinel();
    if (o.status < 0) {
        // Nothing is written on failure.
        ZUL_FUZZ_CHECK(bits(o.a3) == bits(s) && bits(o.a2) == bits(s) && bits(o.a1) == bits(s) &&
                       bits(o.a0) == bits(s));
    } else {
        ZUL_FUZZ_CHECK(bits(o.a3) != bits(s) && bits(o.a2) != bits(s) && bits(o.a1) != bits(s) &&
                       bits(o.a0) != bits(s));
    }
}

// The condition number, in the 1-norm, of the triangular factor of the
// columns 1, t, ..., t^degree at the points, t = (x - centre) / half-range
// in [-1, 1]: how ill-posed the least-squares fit of `degree` is. Givens
// rotations in long double, one point at a time (the Gram matrix would
// square it); infinity when a diagonal entry vanishes.
inline long double fitCondition(const std::vector<cmath_vect>& points, int degree) {
    const auto wide = [](double v) { return static_cast<long double>(v); };
    long double low = wide(points.front().x);
    long double high = low;
    for (const cmath_vect& p : points) {
        low = std::fmin(low, wide(p.x));
        high = std::fmax(high, wide(p.x));
    }
    const long double centre = 0.5L * low + 0.5L * high;
    const long double half = 0.5L * high - 0.5L * low;
    if (!(half > 0.0L)) return HUGE_VALL;
    long double r[4][4] = {};
    for (const cmath_vect& p : points) {
        const long double t = (wide(p.x) - centre) / half;
        long double v[4] = {1.0L, t, t * t, t * t * t};
        for (int k = 0; k <= degree; ++k) {
            if (v[k] == 0.0L) continue;
            const long double rho = std::hypot(r[k][k], v[k]);
            const long double c = r[k][k] / rho;
            const long double s = v[k] / rho;
            r[k][k] = rho;
            for (int j = k + 1; j <= degree; ++j) {
                const long double rkj = r[k][j];
                r[k][j] = c * rkj + s * v[j];
                v[j] = c * v[j] - s * rkj;
            }
        }
    }
    long double normR = 0.0L;
    long double normInverse = 0.0L;
    for (int j = 0; j <= degree; ++j) {
        if (r[j][j] == 0.0L) return HUGE_VALL;
        long double column = 0.0L;
        for (int i = 0; i <= j; ++i) column += std::fabs(r[i][j]);
        normR = std::fmax(normR, column);
        long double z[4] = {};
        long double inverseColumn = 0.0L;
        for (int i = j; i >= 0; --i) {
            long double sum = i == j ? 1.0L : 0.0L;
            for (int k = i + 1; k <= j; ++k) sum -= r[i][k] * z[k];
            z[i] = sum / r[i][i];
            inverseColumn += std::fabs(z[i]);
        }
        normInverse = std::fmax(normInverse, inverseColumn);
    }
    return normR * normInverse;
}

// A fit that succeeds fits: over the finite points its residual sum of
// squares, in long double, is no larger than that of the best constant (the
// mean of y), but for two allowances:
//   - what coefficients in powers of x can express, 64 roundings of
//     sum |a_k| |x|^k at each point;
//   - what the fit's own conditioning allows a backward-stable solver: its
//     fitted values may be off the least-squares ones by about eps times
//     the condition number times the residual's norm, which raises the sum
//     of squares by the square of that, (8 eps cond)^2 times the mean's sum
//     of squares here. The condition is the cubic's with four or more
//     distinct x, else the parabola's; for well-spread points it is tens
//     and the allowance nothing, for x values that nearly coincide next to
//     their spread it is what leaves room (numpy.polyfit's fits of such
//     points exceed the mean's sum of squares by up to 1e-6 of it too).
// Points whose squares would leave the range of long double's comparisons
// here (|x|^6 or y^2 beyond 1e300 or nonzero below 1e-300) are skipped by
// the check.
inline void checkFitFits(const std::vector<cmath_vect>& points, std::int32_t count,
                         const FitOutcome& o) {
    if (o.status < 0 || count <= 0) return;
    const auto wide = [](double v) { return static_cast<long double>(v); };
    long double mean = 0.0L;
    std::vector<double> xs;
    for (const cmath_vect& p : points) {
        const double ax = std::fabs(p.x);
        const double ay = std::fabs(p.y);
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || ax > 1e50 || ay > 1e150 ||
            (ax > 0.0 && ax < 1e-50) || (ay > 0.0 && ay < 1e-150)) {
            return;
        }
        mean += wide(p.y);
        if (std::find(xs.begin(), xs.end(), p.x) == xs.end()) xs.push_back(p.x);
    }
    mean /= static_cast<long double>(points.size());
    const long double a3 = wide(o.a3), a2 = wide(o.a2), a1 = wide(o.a1), a0 = wide(o.a0);
    long double fitSquares = 0.0L;
    long double meanSquares = 0.0L;
    long double floorSquares = 0.0L;
    for (const cmath_vect& p : points) {
        const long double x = wide(p.x);
        const long double y = wide(p.y);
        const long double v = ((a3 * x + a2) * x + a1) * x + a0;
        const long double ax = std::fabs(x);
        const long double size =
            ((std::fabs(a3) * ax + std::fabs(a2)) * ax + std::fabs(a1)) * ax + std::fabs(a0);
        const long double floor = 64.0L * 0x1p-52L * size;
        fitSquares += (v - y) * (v - y);
        meanSquares += (mean - y) * (mean - y);
        floorSquares += floor * floor;
    }
    const long double conditioning =
        8.0L * 0x1p-52L * fitCondition(points, xs.size() >= 4 ? 3 : 2);
    // Points on a constant leave no residual to be sensitive to (and an
    // infinite condition, of x values equal in long double, times zero
    // would be NaN).
    const long double allowance =
        meanSquares > 0.0L ? meanSquares * (1e-9L + conditioning * conditioning) : 0.0L;
    ZUL_FUZZ_CHECK(fitSquares <= meanSquares + allowance + floorSquares);
}

inline bool sameFit(const FitOutcome& x, const FitOutcome& y) {
    return x.status == y.status && bits(x.a3) == bits(y.a3) && bits(x.a2) == bits(y.a2) &&
           bits(x.a1) == bits(y.a1) && bits(x.a0) == bits(y.a0);
}

}  // namespace zul::fuzz

#endif
