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
#include "eigen_split.hpp"

#include <cmath>
#include <complex>

#include "scaled_norm.hpp"
#include "zulmthc142_x64.h"

namespace zulmthc {

bool countsAsReal(std::complex<double> z) {
    const double im = std::fabs(z.imag());
    return im == 0.0 || im <= CMATH_NMMATRIX_REAL_TOLERANCE * scaledNorm(z.real(), z.imag());
}

EigenLists splitRealAndComplex(const Eigen::VectorXcd& values) {
    EigenLists lists;
    for (Eigen::Index k = 0; k < values.size(); ++k) {
        const std::complex<double> z = values(k);
        if (countsAsReal(z)) {
            lists.first.push_back(z.real());
        } else {
            lists.second.push_back(z.real());
            lists.second.push_back(z.imag());
        }
    }
    return lists;
}

EigenLists splitRealAndImaginaryParts(const Eigen::VectorXcd& values) {
    EigenLists lists;
    lists.first.reserve(static_cast<size_t>(values.size()));
    lists.second.reserve(static_cast<size_t>(values.size()));
    for (Eigen::Index k = 0; k < values.size(); ++k) {
        lists.first.push_back(values(k).real());
        lists.second.push_back(values(k).imag());
    }
    return lists;
}

}  // namespace zulmthc
