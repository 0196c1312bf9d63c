// The eigenvalues of a 2 x 2 block that the QR iteration has split off.
#ifndef ZULMTHC_SCHUR_BLOCK_HPP
#define ZULMTHC_SCHUR_BLOCK_HPP

namespace zulmthc {

struct EigenPair {
    double re1 = 0.0;
    double im1 = 0.0;  // >= 0 for a complex pair
    double re2 = 0.0;
    double im2 = 0.0;  // -im1
};

// The eigenvalues of [a b; c d]: two real ones (im1 = im2 = 0), or a complex
// conjugate pair with the positive imaginary part first.
EigenPair blockEigenvalues(double a, double b, double c, double d);

}  // namespace zulmthc

#endif
