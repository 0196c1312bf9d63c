// The fit in powers of x, from the fit in the centred variable.
#ifndef ZULMTHX_SRC_POWER_FORM_HPP
#define ZULMTHX_SRC_POWER_FORM_HPP

#include <span>
#include <vector>

namespace zul::extension {

struct PowerForm {
    std::vector<double> coefficients;  // in powers of x, highest first
    double distance;                   // largest |p(x_i) - fitted_i|, infinite if not finite
};

// Coefficients in powers of x, highest first, of a polynomial whose values at
// the points x_i (those of positive weight) are as close as doubles allow to
// `fitted`, the centred fit's values there (`centred`: its coefficients in
// t = (x - centre) / scale, highest first), and how close they are. See
// power_form.cpp.
PowerForm power_form(std::span<const double> x, std::span<const double> weights,
                     std::span<const double> fitted, std::span<const double> centred,
                     double centre, double scale);

}  // namespace zul::extension

#endif
