/*
 * The weighted least-squares polynomial of any degree (0 ... 20), through the
 * QR of the centred and scaled Vandermonde matrix (zul::polyfit), run without
 * the GIL.
 *
 * The library's cubic fit (cmath_fitThirdOrderPolynomial) is not used for
 * degree 3: on the sweep of docs/python.md ("Fits") its values at the points
 * are nowhere closer to the least-squares ones than zul::polyfit's, and far
 * from x = 0 or with the points close together they are off by hundreds to
 * millions of times the range of y where zul::polyfit's, like numpy's, are
 * off by a third of it.
 */
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include <pybind11/stl.h>

#include "arrays.hpp"
#include "module.hpp"
#include "status_error.hpp"

namespace py = pybind11;

namespace zulpoly {
namespace {

RealArray to_array(const std::vector<double>& v) {
    RealArray out(static_cast<py::ssize_t>(v.size()));
    std::copy(v.begin(), v.end(), out.mutable_data());
    return out;
}

/* The fit's parts as a dict, for the Python class Fit. */
py::dict fit_any(const RealArray& x, const RealArray& y, int degree,
                 const std::optional<RealArray>& w) {
    const std::span<const double> xs = elements(x);
    const std::span<const double> ys = elements(y);
    const std::span<const double> ws = w ? elements(*w) : std::span<const double>{};
    zul::PolyfitResult fit =
        take(without_gil([&] { return zul::polyfit(xs, ys, degree, ws); }));
    py::dict out;
    out["coefficients"] = to_array(fit.coefficients);
    out["centred"] = to_array(fit.centred);
    out["centre"] = fit.centre;
    out["scale"] = fit.scale;
    out["residual_sum_of_squares"] = fit.residual_sum_of_squares;
    out["rank"] = fit.rank;
    out["condition"] = fit.condition;
    return out;
}

}  // namespace

void register_fit(py::module_& m) {
    m.def("polyfit", &fit_any, py::arg("x"), py::arg("y"), py::arg("degree"),
          py::arg("w") = py::none(),
          "The weighted least-squares polynomial of the degree, in powers of x and centred.");
}

}  // namespace zulpoly
