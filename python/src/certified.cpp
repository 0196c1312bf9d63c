/*
 * Roots with a proof: the inclusion discs of zul::certified_roots as numpy
 * arrays, one entry per root and one per component of discs, and Newton's
 * refinement that knows multiplicity over an array of starting points. The
 * coefficients come highest power first; the finder, the discs and the
 * refinement loop run without the GIL.
 */
#include <cmath>
#include <complex>
#include <cstdint>
#include <optional>
#include <span>

#include <pybind11/stl.h>

#include "arrays.hpp"
#include "module.hpp"
#include "status_error.hpp"

namespace py = pybind11;

namespace zulpoly {
namespace {

bool finite(double x) { return std::isfinite(x); }
bool finite(std::complex<double> z) { return std::isfinite(z.real()) && std::isfinite(z.imag()); }

template <class T>
py::array_t<T> array_of(std::size_t n) {
    return py::array_t<T>(static_cast<py::ssize_t>(n));
}

/* The enums' values as the Python layer names them (zulpoly.Enclosure,
 * zulpoly.Realness): the order of the C++ enumerators. */
std::int8_t code(zul::Enclosure e) { return static_cast<std::int8_t>(e); }
std::int8_t code(zul::Realness r) { return static_cast<std::int8_t>(r); }

py::dict as_arrays(const zul::CertifiedRoots& c, std::int32_t status) {
    const std::size_t n = c.roots.size();
    ComplexArray roots = array_of<std::complex<double>>(n);
    RealArray radii = array_of<double>(n);
    py::array_t<std::int64_t> component = array_of<std::int64_t>(n);
    py::array_t<std::int64_t> component_roots = array_of<std::int64_t>(n);
    py::array_t<std::int8_t> enclosure = array_of<std::int8_t>(n);
    py::array_t<std::int8_t> realness = array_of<std::int8_t>(n);
    RealArray relative_error = array_of<double>(n);
    for (std::size_t i = 0; i < n; ++i) {
        const zul::CertifiedRoot& r = c.roots[i];
        const auto j = static_cast<py::ssize_t>(i);
        roots.mutable_at(j) = r.value;
        radii.mutable_at(j) = r.radius;
        // No component without a proof: -1 then, not an index into nothing.
        component.mutable_at(j) = c.proven ? static_cast<std::int64_t>(r.component) : -1;
        component_roots.mutable_at(j) = static_cast<std::int64_t>(r.component_roots);
        enclosure.mutable_at(j) = code(r.enclosure);
        realness.mutable_at(j) = code(r.realness);
        relative_error.mutable_at(j) = r.relative_error;
    }
    const std::size_t m = c.components.size();
    ComplexArray centres = array_of<std::complex<double>>(m);
    RealArray component_radii = array_of<double>(m);
    py::array_t<std::int64_t> multiplicity = array_of<std::int64_t>(m);
    py::array_t<std::int8_t> component_realness = array_of<std::int8_t>(m);
    py::array_t<bool> holds_real_root = array_of<bool>(m);
    for (std::size_t i = 0; i < m; ++i) {
        const zul::RootComponent& k = c.components[i];
        const auto j = static_cast<py::ssize_t>(i);
        centres.mutable_at(j) = k.centre;
        component_radii.mutable_at(j) = k.radius;
        multiplicity.mutable_at(j) = static_cast<std::int64_t>(k.multiplicity);
        component_realness.mutable_at(j) = code(k.realness);
        holds_real_root.mutable_at(j) = k.holds_real_root;
    }
    py::dict out;
    out["roots"] = roots;
    out["radii"] = radii;
    out["component"] = component;
    out["component_roots"] = component_roots;
    out["enclosure"] = enclosure;
    out["realness"] = realness;
    out["relative_error"] = relative_error;
    out["component_centres"] = centres;
    out["component_radii"] = component_radii;
    out["component_multiplicity"] = multiplicity;
    out["component_realness"] = component_realness;
    out["component_holds_real_root"] = holds_real_root;
    out["proven"] = c.proven;
    out["status"] = status;
    return out;
}

/* The discs around the finder's roots of p, or around `approximations` when
 * given (complex128, one per root). */
py::dict certified_roots(const RealArray& coefficients, std::optional<ComplexArray> approximations,
                         bool thorough) {
    const zul::PolynomialView p = zul::highest_first(elements(coefficients));
    const zul::Effort effort = thorough ? zul::Effort::thorough : zul::Effort::quick;
    zul::Result<zul::CertifiedRoots> found = without_gil([&]() -> zul::Result<zul::CertifiedRoots> {
        if (!approximations) return zul::certified_roots(p, effort);
        const std::span<const std::complex<double>> z(approximations->data(),
                                                      static_cast<std::size_t>(approximations->size()));
        return zul::certified_roots(p, z, effort);
    });
    const std::int32_t status = found.status();
    return as_arrays(take(std::move(found)), status);
}

/* The real refinement for a real start, the complex one for a complex start. */
zul::Refinement refine_one(zul::PolynomialView p, double x, std::int32_t max_steps, std::int32_t m) {
    return zul::refine_root(p, x, max_steps, m);
}
zul::ComplexRefinement refine_one(zul::PolynomialView p, std::complex<double> x, std::int32_t max_steps,
                                  std::int32_t m) {
    return zul::refine_complex_root(p, x, max_steps, m);
}

/* Newton's refinement from every start of x (a flat array): the roots, p at
 * each with its bound, the steps, the multiplicity used and whether each
 * converged. */
template <class Array>
py::tuple refine_all(const RealArray& coefficients, const Array& x, std::int32_t max_steps,
                     std::int32_t multiplicity) {
    const zul::PolynomialView p = zul::highest_first(elements(coefficients));
    if (!p.is_finite()) throw StatusError(ZUL_E_NONFINITE);
    if (max_steps < 0 || multiplicity < 0) throw StatusError(ZUL_E_INVALID_ARGUMENT);
    const py::ssize_t n = x.size();
    for (py::ssize_t i = 0; i < n; ++i) {
        if (!finite(x.data()[i])) throw StatusError(ZUL_E_NONFINITE, i);
    }
    Array roots(n);
    Array values(n);
    RealArray bounds(n);
    py::array_t<std::int32_t> steps(n);
    py::array_t<std::int32_t> used(n);
    py::array_t<bool> converged(n);
    const auto* start = x.data();
    auto* root = roots.mutable_data();
    auto* value = values.mutable_data();
    double* bound = bounds.mutable_data();
    std::int32_t* step = steps.mutable_data();
    std::int32_t* times = used.mutable_data();
    bool* done = converged.mutable_data();
    without_gil([&] {
        for (py::ssize_t i = 0; i < n; ++i) {
            const auto r = refine_one(p, start[i], max_steps, multiplicity);
            root[i] = r.root;
            value[i] = r.at_root.value;
            bound[i] = r.at_root.error_bound;
            step[i] = r.steps;
            times[i] = r.multiplicity;
            done[i] = r.converged;
        }
    });
    return py::make_tuple(roots, values, bounds, steps, used, converged);
}

}  // namespace

void register_certified(py::module_& m) {
    m.def("certified_roots", &certified_roots, py::arg("coefficients"), py::arg("approximations"),
          py::arg("thorough"), "Inclusion discs around the roots (coefficients highest power first).");
    m.def("refine_real", &refine_all<RealArray>, py::arg("coefficients"), py::arg("x"),
          py::arg("max_steps"), py::arg("multiplicity"), "Newton's refinement from real starts.");
    m.def("refine_complex", &refine_all<ComplexArray>, py::arg("coefficients"), py::arg("x"),
          py::arg("max_steps"), py::arg("multiplicity"), "Newton's refinement from complex starts.");
}

}  // namespace zulpoly
