// An exact power-of-two change of variable for the monic cubic, x = 2^k y:
//
//   y^3 + (a 2^-k) y^2 + (b 2^-2k) y + c 2^-3k
//
// with k chosen so that the largest of |a'|, |b'|^(1/2), |c'|^(1/3) is in
// [1, 2): the coefficients are then below 8, every root below 9 (Cauchy),
// and nothing the closed form or Newton's method computes from them can
// overflow or underflow to a loss of the roots. Multiplying by a power of two
// is exact unless the product falls below the normal range, which only a
// coefficient negligible beside the largest does.
#ifndef ZULMTHV_ROOTS_CUBIC_SCALING_HPP
#define ZULMTHV_ROOTS_CUBIC_SCALING_HPP

#include <cmath>

namespace zulmthv::cubic {

// floor(e / d) for d > 0.
inline int floorDivide(int e, int d) noexcept { return e >= 0 ? e / d : -((-e + d - 1) / d); }

// k for a cubic with finite coefficients; 0 when all three are zero.
inline int scaleExponent(double a, double b, double c) noexcept {
    int k = -100000;
    if (a != 0.0) {
        k = std::ilogb(a);
    }
    if (b != 0.0) {
        const int kb = floorDivide(std::ilogb(b), 2);
        k = kb > k ? kb : k;
    }
    if (c != 0.0) {
        const int kc = floorDivide(std::ilogb(c), 3);
        k = kc > k ? kc : k;
    }
    return k == -100000 ? 0 : k;
}

}  // namespace zulmthv::cubic

#endif
