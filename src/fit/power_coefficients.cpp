// powerCoefficients: a fit in t = (x - centre) / 2^xExponent, for y scaled by
// 2^-yExponent, in powers of x (fit/power_coefficients.hpp).
//
// Special cases:
//   centre 0              mu = 0: the shift changes nothing
//   a parabola (inT[3] 0)  the shift keeps the x^3 coefficient +0.0
//   coefficients beyond   ldexp gives infinity: false, the fit cannot be
//   the range of double   expressed in powers of x
//   coefficients below    ldexp rounds them into the subnormal range or to
//   the range             zero, as the exact value would round
#include "fit/power_coefficients.hpp"

#include <cmath>

namespace zulmthv::fit {

bool powerCoefficients(const CentredFrame& frame, const double inT[4],
                       double highestFirst[4]) noexcept {
    const double mu = frame.toT.times(frame.centre);
    double d[4] = {inT[0], inT[1], inT[2], inT[3]};
    for (int i = 0; i < 3; ++i) {
        for (int j = 2; j >= i; --j) {
            d[j] = d[j] - mu * d[j + 1];
        }
    }
    bool finite = true;
    for (int k = 0; k < 4; ++k) {
        const double a = std::ldexp(d[k], frame.yExponent - k * frame.xExponent);
        highestFirst[3 - k] = a;
        finite = finite && std::isfinite(a);
    }
    return finite;
}

}  // namespace zulmthv::fit
