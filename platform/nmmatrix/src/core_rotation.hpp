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
//   turnover, third    its sine is s1 s2 / s_new2, which is accurate when
//   rotation           s_new2 is not tiny; when s_new2 is exactly 0 the
//                      product is block diagonal and the sine is read from
//                      its other entry; both components are normalised, so
//                      every rotation that leaves a turnover has unit norm
//                      to rounding
#ifndef ZULMTHC_CORE_ROTATION_HPP
#define ZULMTHC_CORE_ROTATION_HPP

#include <cmath>

namespace zulmthc {

struct Rotation {
    double c = 1.0;
    double s = 0.0;
};

// The transpose (inverse) of g.
inline Rotation transposed(Rotation g) { return Rotation{g.c, -g.s}; }

// (c, s, r) with c = a / r, s = b / r, r = |(a, b)| >= 0: the rotation whose
// first column points along (a, b).
struct Generated {
    Rotation g;
    double r = 0.0;
};

inline Generated generate(double a, double b) {
    const double n2 = a * a + b * b;
    if (n2 >= 0x1p-900 && n2 <= 0x1p900) {
        const double r = std::sqrt(n2);
        const double inv = 1.0 / r;
        return Generated{Rotation{a * inv, b * inv}, r};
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

// The product g h of two rotations on the same rows.
inline Rotation fused(Rotation g, Rotation h) {
    return generate(g.c * h.c - g.s * h.s, g.s * h.c + g.c * h.s).g;
}

struct Turned {
    Rotation first;
    Rotation second;
    Rotation third;
};

// g1 g2 g3 with g1 and g3 on rows (i, i+1) and g2 on rows (i+1, i+2),
// rewritten as first * second * third with first and third on rows
// (i+1, i+2) and second on rows (i, i+1).
inline Turned turnover(Rotation g1, Rotation g2, Rotation g3) {
    // The first column of the product is (c1 c3 - s1 c2 s3,
    // s1 c3 + c1 c2 s3, s2 s3); it fixes the first two new rotations.
    const Generated h1 = generate(g1.s * g3.c + g1.c * g2.c * g3.s, g2.s * g3.s);
    const Generated h2 = generate(g1.c * g3.c - g1.s * g2.c * g3.s, h1.r);
    // The last column of the product, (s1 s2, -c1 s2, c2), the third.
    const double c3 = g1.c * g2.s * h1.g.s + g2.c * h1.g.c;
    const double s3 = h2.g.s != 0.0 ? (g1.s * g2.s) / h2.g.s : h2.g.c * g1.c * h1.g.c * g2.s;
    return Turned{h1.g, h2.g, generate(c3, s3).g};
}

// The mirror image: g1 g3 on rows (i+1, i+2) and g2 on rows (i, i+1),
// rewritten with first and third on rows (i, i+1) and second on
// (i+1, i+2). Reversing the order of the three rows turns one pattern into
// the other and a rotation (c, s) into (c, -s).
inline Turned turnoverUp(Rotation g1, Rotation g2, Rotation g3) {
    const Turned t = turnover(transposed(g1), transposed(g2), transposed(g3));
    return Turned{transposed(t.first), transposed(t.second), transposed(t.third)};
}

}  // namespace zulmthc

#endif
