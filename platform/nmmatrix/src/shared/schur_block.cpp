// Eigenvalues of a real 2 x 2 block through its standard Schur form, as
// LAPACK's dlanv2 (only the eigenvalues are kept, not the rotation).
//
// The block is rotated into [a b; c d] with either c = 0 (two real
// eigenvalues a and d) or a = d and b * c < 0 (the pair a +- i sqrt(|b c|)).
//
// Special cases:
//   c == 0                 already triangular: a and d
//   b == 0                 swapped into triangular form: d and a
//   a == d, b and c of     already standard: a complex pair
//   opposite signs
//   well separated real    z = p^2 + b c clearly positive (above 4 eps on the
//   eigenvalues            scale of the block): computed without cancellation
//   nearly equal or        z is not trusted to decide: the diagonal is made
//   complex eigenvalues    equal by a rotation first, and the signs of the
//                          new b and c decide; that is how a double real
//                          root can come out as a pair with a tiny
//                          imaginary part
//   huge / tiny entries    the rotation's inputs are scaled by 2^+-485 so that
//                          its norm neither overflows nor underflows
#include "shared/schur_block.hpp"

#include <cmath>

#include "shared/min_max.hpp"
#include "shared/scaled_norm.hpp"

namespace zulmthc {

namespace {

constexpr double kEps = 0x1p-52;
constexpr double kMultiple = 4.0;
constexpr double kSafeMin2 = 0x1p-485;
constexpr double kSafeMax2 = 0x1p485;
constexpr int kMaxRescales = 20;

double signOf(double x) { return std::copysign(1.0, x); }

struct Block {
    double a, b, c, d;
};

// Real, well separated eigenvalues: triangularise without cancellation.
void splitReal(Block& m, double p, double bcmax, double bcmis, double scale, double z) {
    z = p + std::copysign(std::sqrt(scale) * std::sqrt(z), p);
    m.a = m.d + z;
    m.d = m.d - (bcmax / z) * bcmis;
    m.b = m.b - m.c;
    m.c = 0.0;
}

// The cosine and sine of the rotation that equalises the diagonal, from
// temp = a - d and sigma = b + c.
void equalisingRotation(double temp, double sigma, double& cs, double& sn) {
    for (int count = 1; count <= kMaxRescales + 1; ++count) {
        const double scale = larger(std::fabs(temp), std::fabs(sigma));
        if (scale >= kSafeMax2) {
            sigma *= kSafeMin2;
            temp *= kSafeMin2;
        } else if (scale <= kSafeMin2 && scale != 0.0) {
            sigma *= kSafeMax2;
            temp *= kSafeMax2;
        } else {
            break;
        }
    }
    const double p = 0.5 * temp;
    const double tau = scaledNorm(sigma, temp);
    cs = std::sqrt(0.5 * (1.0 + std::fabs(sigma) / tau));
    sn = -(p / (tau * cs)) * signOf(sigma);
}

// Nearly equal or complex eigenvalues: equalise the diagonal, then split
// when b and c have the same sign.
void equaliseDiagonal(Block& m) {
    double cs = 0.0;
    double sn = 0.0;
    equalisingRotation(m.a - m.d, m.b + m.c, cs, sn);
    const double aa = m.a * cs + m.b * sn;
    const double bb = -m.a * sn + m.b * cs;
    const double cc = m.c * cs + m.d * sn;
    const double dd = -m.c * sn + m.d * cs;
    m.a = aa * cs + cc * sn;
    m.b = bb * cs + dd * sn;
    m.c = -aa * sn + cc * cs;
    m.d = -bb * sn + dd * cs;
    const double temp = 0.5 * (m.a + m.d);
    m.a = temp;
    m.d = temp;
    if (m.c == 0.0) {
        return;
    }
    if (m.b == 0.0) {
        m.b = -m.c;
        m.c = 0.0;
        return;
    }
    if (signOf(m.b) == signOf(m.c)) {
        const double p = std::copysign(std::sqrt(std::fabs(m.b)) * std::sqrt(std::fabs(m.c)), m.c);
        m.a = temp + p;
        m.d = temp - p;
        m.b = m.b - m.c;
        m.c = 0.0;
    }
}

void standardise(Block& m) {
    if (m.c == 0.0) {
        return;
    }
    if (m.b == 0.0) {
        const double temp = m.d;
        m.d = m.a;
        m.a = temp;
        m.b = -m.c;
        m.c = 0.0;
        return;
    }
    if (m.a - m.d == 0.0 && signOf(m.b) != signOf(m.c)) {
        return;
    }
    const double p = 0.5 * (m.a - m.d);
    const double bcmax = larger(std::fabs(m.b), std::fabs(m.c));
    const double bcmis = smaller(std::fabs(m.b), std::fabs(m.c)) * signOf(m.b) * signOf(m.c);
    const double scale = larger(std::fabs(p), bcmax);
    const double z = (p / scale) * p + (bcmax / scale) * bcmis;
    if (z >= kMultiple * kEps) {
        splitReal(m, p, bcmax, bcmis, scale, z);
    } else {
        equaliseDiagonal(m);
    }
}

}  // namespace

EigenPair blockEigenvalues(double a, double b, double c, double d) {
    Block m{a, b, c, d};
    standardise(m);
    EigenPair e;
    e.re1 = m.a;
    e.re2 = m.d;
    if (m.c != 0.0) {
        e.im1 = std::sqrt(std::fabs(m.b)) * std::sqrt(std::fabs(m.c));
        e.im2 = -e.im1;
    }
    return e;
}

}  // namespace zulmthc
