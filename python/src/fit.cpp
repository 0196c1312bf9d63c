/*
 * Least-squares fits of y against x. The cubic without weights goes through
 * the library's own cubic fit (its power sums checked, and repaired through a
 * centred QR where they do not hold); the fit's points are built and the fit
 * run without the GIL.
 */
#include <cmath>
#include <cstdint>
#include <vector>

#include "arrays.hpp"
#include "module.hpp"
#include "status_error.hpp"

namespace py = pybind11;

namespace zulpoly {
namespace {

bool all_finite(std::span<const double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

/* The cubic's coefficients, highest power first, and whether the points
 * had fewer than four distinct x values (the parabola came back). */
py::tuple fit_cubic(const RealArray& x, const RealArray& y) {
    const std::span<const double> xs = elements(x);
    const std::span<const double> ys = elements(y);
    if (xs.size() != ys.size()) throw py::value_error("x and y must have the same length");
    if (!all_finite(xs) || !all_finite(ys)) throw StatusError(ZUL_E_NONFINITE);
    const zul::CubicCoefficients k = take(without_gil([&] {
        std::vector<cmath_vect> points(xs.size());
        for (std::size_t i = 0; i < xs.size(); ++i) points[i] = cmath_vect{xs[i], ys[i]};
        return zul::fit_third_order_polynomial(points);
    }));
    RealArray coefficients(4);
    double* c = coefficients.mutable_data();
    c[0] = k.a3;
    c[1] = k.a2;
    c[2] = k.a1;
    c[3] = k.a0;
    return py::make_tuple(coefficients, k.parabola);
}

}  // namespace

void register_fit(py::module_& m) {
    m.def("fit_cubic", &fit_cubic, py::arg("x"), py::arg("y"),
          "The least-squares cubic through (x, y), highest power first, and whether it is the "
          "parabola (fewer than four distinct x values).");
}

}  // namespace zulpoly
