// The shifts of a Francis double-shift sweep, shared by the dense iteration
// (hessenberg_qr.cpp) and the structured one for companion matrices
// (companion_qr.cpp), so that both choose them alike.
#ifndef ZULMTHC_FRANCIS_SHIFTS_HPP
#define ZULMTHC_FRANCIS_SHIFTS_HPP

#include <cmath>

namespace zulmthc {

// An exceptional sweep replaces the trailing block by
// [d*s + h22, o*s; s, d*s + h22], s the size of the last subdiagonal
// elements, d = kExceptionalDiagonal and o = kExceptionalOffDiagonal.
inline constexpr double kExceptionalDiagonal = 0.75;
inline constexpr double kExceptionalOffDiagonal = -0.4375;

// Two shifts: a complex pair (re1 + i im1, re2 + i im2 with im2 = -im1) or
// one real value twice.
struct Shifts {
    double re1, im1, re2, im2;
};

// The eigenvalues of the 2 x 2 block [h11 h12; h21 h22], scaled, as shifts;
// of two real ones the one nearer h22 is used twice.
inline Shifts shiftsOf(double h11, double h12, double h21, double h22) {
    const double s = std::fabs(h11) + std::fabs(h12) + std::fabs(h21) + std::fabs(h22);
    if (s == 0.0) {
        return Shifts{0.0, 0.0, 0.0, 0.0};
    }
    h11 /= s;
    h21 /= s;
    h12 /= s;
    h22 /= s;
    const double tr = (h11 + h22) / 2.0;
    const double det = (h11 - tr) * (h22 - tr) - h12 * h21;
    const double rtdisc = std::sqrt(std::fabs(det));
    if (det >= 0.0) {
        const double re = tr * s;
        const double im = rtdisc * s;
        return Shifts{re, im, re, -im};
    }
    const double rt1 = tr + rtdisc;
    const double rt2 = tr - rtdisc;
    const double re = std::fabs(rt1 - h22) <= std::fabs(rt2 - h22) ? rt1 * s : rt2 * s;
    return Shifts{re, 0.0, re, 0.0};
}

}  // namespace zulmthc

#endif
