// factorCentred, solveCentred, centredValue: the centred QR fit
// (fit/centred_qr.hpp).
//
// Special cases:
//   count <= 0              no point read; rank 0
//   NaN or inf coordinate   false: there is no fit to repair
//   one distinct x          rank 1; no rotation is made (there is no range
//                           to scale by)
//   all y zero              yExponent 0; R is built, Q^T y stays zero
//   subnormal x or y        the exponents come from ilogb, which sees them
//                           as they are: the scaled values are normal
//   x - centre              computed in double: its rounding is at most half
//                           an ulp of |x - centre|, a relative perturbation
//                           of the point's offset, not of the fit
//
// The sizes stay bounded: |t| <= 1 and the scaled |y| < 2, so every entry of
// R and Q^T y is at most 2 sqrt(count) and no square in a rotation
// overflows.
#include "fit/centred_qr.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace zulmthv::fit {

namespace {

constexpr double kEpsilon = 0x1p-52;

struct Ranges {
    double lowX;
    double highX;
    double largestY;  // the largest |y|
};

// The first pass: the range of x and the largest |y|; false on a
// coordinate that is not finite.
bool rangesOf(const cmath_vect* points, std::size_t count, Ranges& out) noexcept {
    out = Ranges{points[0].x, points[0].x, 0.0};
    for (std::size_t i = 0; i < count; ++i) {
        const double x = points[i].x;
        const double y = points[i].y;
        if (!std::isfinite(x) || !std::isfinite(y)) {
            return false;
        }
        out.lowX = x < out.lowX ? x : out.lowX;
        out.highX = x > out.highX ? x : out.highX;
        const double size = std::fabs(y);
        out.largestY = size > out.largestY ? size : out.largestY;
    }
    return true;
}

// One point's row (1, t, t^2, t^3 | y) rotated into R and Q^T y, one column
// at a time; a zero entry needs no rotation.
void addRow(CentredQr& qr, double t, double y) noexcept {
    double v[4] = {1.0, t, t * t, (t * t) * t};
    double w = y;
    for (int k = 0; k < 4; ++k) {
        const double vk = v[k];
        if (vk == 0.0) {
            continue;
        }
        const double rkk = qr.r[k][k];
        const double rho = std::sqrt(rkk * rkk + vk * vk);
        const double inverse = 1.0 / rho;
        const double c = rkk * inverse;
        const double s = vk * inverse;
        qr.r[k][k] = rho;
        for (int j = k + 1; j < 4; ++j) {
            const double rkj = qr.r[k][j];
            qr.r[k][j] = c * rkj + s * v[j];
            v[j] = c * v[j] - s * rkj;
        }
        const double q = qr.qty[k];
        qr.qty[k] = c * q + s * w;
        w = c * w - s * q;
    }
    qr.residualSquares += w * w;
}

int rankOf(const CentredQr& qr, std::size_t count) noexcept {
    const double tolerance = static_cast<double>(count) * kEpsilon;
    for (int k = 0; k < 4; ++k) {
        double square = 0.0;
        for (int i = 0; i <= k; ++i) {
            square += qr.r[i][k] * qr.r[i][k];
        }
        if (!(std::fabs(qr.r[k][k]) > tolerance * std::sqrt(square))) {
            return k;
        }
    }
    return 4;
}

}  // namespace

PowerOfTwo powerOfTwo(int exponent) noexcept {
    const int half = exponent / 2;
    return PowerOfTwo{exponent, std::ldexp(1.0, half), std::ldexp(1.0, exponent - half)};
}

bool factorCentred(const cmath_vect* points, std::int32_t count, CentredQr& qr) noexcept {
    qr = CentredQr{};
    if (count <= 0) {
        return true;
    }
    const std::size_t n = static_cast<std::size_t>(count);
    Ranges ranges{};
    if (!rangesOf(points, n, ranges)) {
        return false;
    }
    // Halves first: the midpoint and the half-range of finite values stay
    // finite.
    const double half = 0.5 * ranges.highX - 0.5 * ranges.lowX;
    if (!(half > 0.0)) {
        qr.rank = 1;
        return true;
    }
    qr.frame.centre = 0.5 * ranges.lowX + 0.5 * ranges.highX;
    qr.frame.xExponent = std::ilogb(half) + 1;
    qr.frame.yExponent = ranges.largestY > 0.0 ? std::ilogb(ranges.largestY) : 0;
    qr.frame.toT = powerOfTwo(-qr.frame.xExponent);
    qr.frame.toScaledY = powerOfTwo(-qr.frame.yExponent);
    qr.frame.toY = powerOfTwo(qr.frame.yExponent);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = qr.frame.toT.times(points[i].x - qr.frame.centre);
        addRow(qr, t, qr.frame.toScaledY.times(points[i].y));
    }
    qr.rank = rankOf(qr, n);
    return true;
}

void solveCentred(const CentredQr& qr, int degree, double inT[4]) noexcept {
    for (int k = 3; k >= 0; --k) {
        if (k > degree) {
            inT[k] = 0.0;
            continue;
        }
        double sum = qr.qty[k];
        for (int j = k + 1; j <= degree; ++j) {
            sum -= qr.r[k][j] * inT[j];
        }
        inT[k] = sum / qr.r[k][k];
    }
}

double centredUncertainty(const CentredQr& qr, int degree) noexcept {
    // cond(R) in the 1-norm, R^-1 column by column by back substitution.
    double normR = 0.0;
    double normInverse = 0.0;
    for (int j = 0; j <= degree; ++j) {
        double column = 0.0;
        for (int i = 0; i <= j; ++i) {
            column += std::fabs(qr.r[i][j]);
        }
        normR = column > normR ? column : normR;
        double z[4] = {0.0, 0.0, 0.0, 0.0};
        double inverseColumn = 0.0;
        for (int i = j; i >= 0; --i) {
            double sum = i == j ? 1.0 : 0.0;
            for (int k = i + 1; k <= j; ++k) {
                sum -= qr.r[i][k] * z[k];
            }
            z[i] = sum / qr.r[i][i];
            inverseColumn += std::fabs(z[i]);
        }
        normInverse = inverseColumn > normInverse ? inverseColumn : normInverse;
    }
    // The part of Q^T y beyond `degree` belongs to this fit's residual too.
    double residual = qr.residualSquares;
    for (int k = degree + 1; k < 4; ++k) {
        residual += qr.qty[k] * qr.qty[k];
    }
    return qr.frame.toY.times(kEpsilon * (normR * normInverse) * std::sqrt(residual));
}

double centredValue(const CentredFrame& frame, const double inT[4], double x) noexcept {
    const double t = frame.toT.times(x - frame.centre);
    const double value = ((inT[3] * t + inT[2]) * t + inT[1]) * t + inT[0];
    return frame.toY.times(value);
}

}  // namespace zulmthv::fit
