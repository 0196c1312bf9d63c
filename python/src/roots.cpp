/*
 * Every root of a polynomial (the companion matrix's eigenvalues, complex
 * ones included) and its real roots (the numerical solver's verdict). The
 * coefficients come highest power first; the eigenvalue iteration runs
 * without the GIL.
 */
#include <algorithm>
#include <complex>
#include <cstdint>
#include <vector>

#include "arrays.hpp"
#include "module.hpp"
#include "status_error.hpp"

namespace py = pybind11;

namespace zulpoly {
namespace {

/* Every root of p, in the eigenvalue call's order. Zero leading coefficients
 * are dropped here; the Python layer takes trailing zeros off first (they are
 * exact roots 0). */
ComplexArray complex_roots(const RealArray& coefficients) {
    const zul::PolynomialView p = zul::highest_first(elements(coefficients));
    const std::vector<std::complex<double>> roots =
        take(without_gil([&] { return zul::complex_roots(p); }));
    ComplexArray out(static_cast<py::ssize_t>(roots.size()));
    std::copy(roots.begin(), roots.end(), out.mutable_data());
    return out;
}

/* The real roots the numerical solver reports, in its order. */
RealArray real_roots(const RealArray& coefficients) {
    const zul::PolynomialView p = zul::highest_first(elements(coefficients));
    const std::vector<double> roots =
        take(without_gil([&] { return zul::solve_polynomial_numerically(p); }));
    RealArray out(static_cast<py::ssize_t>(roots.size()));
    std::copy(roots.begin(), roots.end(), out.mutable_data());
    return out;
}

}  // namespace

void register_roots(py::module_& m) {
    m.def("complex_roots", &complex_roots, py::arg("coefficients"),
          "Every root of the polynomial (coefficients highest power first, no trailing zero).");
    m.def("real_roots", &real_roots, py::arg("coefficients"),
          "The real roots of the polynomial (coefficients highest power first).");
}

}  // namespace zulpoly
