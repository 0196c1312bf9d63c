// Sorting eigenvalues into the output lists.
//
// Special cases:
//   imaginary part exactly 0   real, whatever the magnitude (the eigenvalue
//                              0 included)
//   small imaginary part       real when |im| <= 1e-5 * |z|: a
//                              double real root comes out of the iteration as
//                              a pair split by about the square root of the
//                              rounding error, and both copies are kept
//   conjugate pairs            the test depends on |im| and |z| only, so both
//                              members of a pair always land on the same side
//   |z|                        a scaled norm, which neither overflows nor
//                              underflows and has the same last bit on every
//                              platform, so no borderline verdict differs
//   one verdict each           taken once (settleRealOnes), before the first
//                              list is written
#include "eigenvalues/eigen_split.hpp"

#include <cmath>

#include "shared/scaled_norm.hpp"
#include "zulmthc142_x64.h"

namespace zulmthc {

bool countsAsReal(double re, double im) {
    const double m = std::fabs(im);
    return m == 0.0 || m <= CMATH_NMMATRIX_REAL_TOLERANCE * scaledNorm(re, im);
}

Index settleRealOnes(const double* re, double* im, Index n) {
    Index count = 0;
    for (Index k = 0; k < n; ++k) {
        if (countsAsReal(re[k], im[k])) {
            im[k] = 0.0;
            ++count;
        }
    }
    return count;
}

void copyReal(const double* re, const double* im, Index n, double* real) {
    for (Index k = 0; k < n; ++k) {
        if (im[k] == 0.0) {
            *real++ = re[k];
        }
    }
}

void copyComplex(const double* re, const double* im, Index n, double* pairs) {
    for (Index k = 0; k < n; ++k) {
        if (im[k] != 0.0) {
            *pairs++ = re[k];
            *pairs++ = im[k];
        }
    }
}

}  // namespace zulmthc
