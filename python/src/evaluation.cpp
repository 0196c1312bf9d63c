/*
 * p(x) over an array of real or complex points, each with the running bound
 * of Horner's rule on its rounding error, without the GIL. The points' array
 * may have any shape; the values and bounds come back in it.
 */
#include <complex>
#include <cstdint>
#include <vector>

#include "arrays.hpp"
#include "module.hpp"
#include "status_error.hpp"

namespace py = pybind11;

namespace zulpoly {
namespace {

std::vector<py::ssize_t> shape_of(const py::array& a) {
    return std::vector<py::ssize_t>(a.shape(), a.shape() + a.ndim());
}

/* Evaluates at every point of `x` into `values` and `bounds`; the index of
 * the first point (or coefficient) refused, -1 when none was. */
template <class Point, class Value>
std::int64_t evaluate_all(zul::PolynomialView p, const Point* x, py::ssize_t n, Value* values,
                          double* bounds, std::int32_t& status) {
    for (py::ssize_t i = 0; i < n; ++i) {
        const auto found = zul::evaluate(p, x[i]);
        if (!found) {
            status = found.error().status;
            return static_cast<std::int64_t>(i);
        }
        values[i] = found->value;
        bounds[i] = found->error_bound;
    }
    return -1;
}

template <class Array>
py::tuple evaluate(const RealArray& coefficients, const Array& x) {
    const zul::PolynomialView p = zul::highest_first(elements(coefficients));
    if (!p.is_finite()) throw StatusError(ZUL_E_NONFINITE);
    Array values(shape_of(x));
    RealArray bounds(shape_of(x));
    const auto* points = x.data();
    auto* out = values.mutable_data();
    double* bound = bounds.mutable_data();
    const py::ssize_t n = x.size();
    std::int32_t status = 0;
    const std::int64_t failed =
        without_gil([&] { return evaluate_all(p, points, n, out, bound, status); });
    if (failed >= 0) throw StatusError(status, failed);
    return py::make_tuple(values, bounds);
}

}  // namespace

void register_evaluation(py::module_& m) {
    m.def("polyval_real", &evaluate<RealArray>, py::arg("coefficients"), py::arg("x"),
          "p(x) and the bound on its rounding error at real points.");
    m.def("polyval_complex", &evaluate<ComplexArray>, py::arg("coefficients"), py::arg("x"),
          "p(z) and the bound on its rounding error at complex points.");
}

}  // namespace zulpoly
