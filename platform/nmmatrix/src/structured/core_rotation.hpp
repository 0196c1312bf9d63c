// Plane rotations ("core transformations") acting on two neighbouring rows,
// and the two operations that the structured QR iteration is built of: the
// fusion of two rotations on the same rows into one, and the turnover, which
// rewrites a product of three rotations on rows (i, i+1, i) as one on rows
// (i+1, i, i+1), or the other way round.
//
// A rotation (c, s) with c^2 + s^2 = 1 stands for the 2 x 2 matrix
// [c -s; s c].
//
// Special cases:
//   zero vector        the generator of (0, 0) is the identity (1, 0)
//   huge / tiny        a vector whose squared norm leaves [2^-900, 2^900] is
//   inputs             scaled by its larger component first, so that the
//                      norm neither overflows nor underflows
//   turnover, third    its sine is s1 s2 / s_new2, a product and a quotient
//   rotation           of sines, accurate relative to itself however small
//                      (a difference would lose the small sines, on which
//                      the eigenvalues R(k, k) = s(B_k) / s(C_k) rest);
//                      when s_new2 is exactly 0 the product is block
//                      diagonal and the sine is read from its other entry
//   normalisation      every rotation that leaves a fusion or a turnover is
//                      scaled to unit norm; for the nearly unit vectors of
//                      products of rotations by one Newton step for
//                      1 / sqrt instead of a square root and a division
#ifndef ZULMTHC_CORE_ROTATION_HPP
#define ZULMTHC_CORE_ROTATION_HPP

#include <cmath>

// The structured iteration spends nearly all of its time in these few lines;
// they are always inlined, so that the rotations stay in registers.
#if defined(__GNUC__)
#define ZULMTHC_ROTATION_INLINE inline __attribute__((always_inline))
#else
#define ZULMTHC_ROTATION_INLINE inline
#endif

namespace zulmthc {

struct Rotation {
    double c = 1.0;
    double s = 0.0;
};

// The transpose (inverse) of g.
ZULMTHC_ROTATION_INLINE Rotation transposed(Rotation g) { return Rotation{g.c, -g.s}; }

// (c, s, r) with c = a / r, s = b / r, r = |(a, b)| >= 0: the rotation whose
// first column points along (a, b).
struct Generated {
    Rotation g;
    double r = 0.0;
};

ZULMTHC_ROTATION_INLINE Generated generate(double a, double b) {
    const double n2 = a * a + b * b;
    if (n2 >= 0x1p-900 && n2 <= 0x1p900) {
        const double r = std::sqrt(n2);
        return Generated{Rotation{a / r, b / r}, r};
    }
    if (a == 0.0 && b == 0.0) {
        return Generated{Rotation{1.0, 0.0}, 0.0};
    }
    // Scaled by the larger component.
    const double fa = std::fabs(a);
    const double fb = std::fabs(b);
    if (fa >= fb) {
        const double t = b / a;
        const double u = std::sqrt(1.0 + t * t);
        const double c = std::copysign(1.0 / u, a);
        return Generated{Rotation{c, t * c}, fa * u};
    }
    const double t = a / b;
    const double u = std::sqrt(1.0 + t * t);
    const double s = std::copysign(1.0 / u, b);
    return Generated{Rotation{t * s, s}, fb * u};
}

// (a, b) / |(a, b)| for a vector whose norm is 1 up to a few rounding
// errors, as the entries of a product of rotations are: when |a^2 + b^2 - 1|
// is below 2^-20, one step of Newton's iteration for 1 / sqrt,
// 1.5 - (a^2 + b^2) / 2, which is 1 / |(a, b)| to far below rounding; the
// full generator otherwise.
ZULMTHC_ROTATION_INLINE Rotation nearlyUnit(double a, double b) {
    const double n2 = a * a + b * b;
    if (std::fabs(n2 - 1.0) < 0x1p-20) {
        const double t = 1.5 - 0.5 * n2;
        return Rotation{a * t, b * t};
    }
    return generate(a, b).g;
}

// The product g h of two rotations on the same rows.
ZULMTHC_ROTATION_INLINE Rotation fused(Rotation g, Rotation h) {
    return nearlyUnit(g.c * h.c - g.s * h.s, g.s * h.c + g.c * h.s);
}

struct Turned {
    Rotation first;
    Rotation second;
    Rotation third;
};

// g1 g2 g3 with g1 and g3 on rows (i, i+1) and g2 on rows (i+1, i+2),
// rewritten as first * second * third with first and third on rows
// (i+1, i+2) and second on rows (i, i+1).
ZULMTHC_ROTATION_INLINE Turned turnover(Rotation g1, Rotation g2, Rotation g3) {
    // The first column of the product is (c1 c3 - s1 c2 s3,
    // s1 c3 + c1 c2 s3, s2 s3); it fixes the first two new rotations.
    const Generated h1 = generate(g1.s * g3.c + g1.c * g2.c * g3.s, g2.s * g3.s);
    const Rotation h2 = nearlyUnit(g1.c * g3.c - g1.s * g2.c * g3.s, h1.r);
    // The last column of the product, (s1 s2, -c1 s2, c2), the third. Its
    // sine s1 s2 / s_new2 is taken as s1 s2 / r (they differ by the
    // normalisation of the second rotation, a rounding error, which the
    // normalisation of the third absorbs), so that it need not wait for the
    // second rotation.
    const double c3 = g1.c * g2.s * h1.g.s + g2.c * h1.g.c;
    const double s3 = h1.r != 0.0 ? (g1.s * g2.s) / h1.r : h2.c * g1.c * h1.g.c * g2.s;
    return Turned{h1.g, h2, nearlyUnit(c3, s3)};
}

}  // namespace zulmthc

#endif
