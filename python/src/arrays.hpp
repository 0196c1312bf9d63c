/*
 * The array types the module takes and gives: float64 (or complex128) in C
 * order. The Python layer converts its arguments to these first (and refuses
 * complex coefficients, which forcecast would silently make real), so no
 * copy is made here for its calls.
 */
#ifndef ZULPOLY_ARRAYS_HPP
#define ZULPOLY_ARRAYS_HPP

#include <complex>
#include <span>

#include <pybind11/numpy.h>

namespace zulpoly {

using RealArray = pybind11::array_t<double, pybind11::array::c_style | pybind11::array::forcecast>;
using ComplexArray =
    pybind11::array_t<std::complex<double>, pybind11::array::c_style | pybind11::array::forcecast>;

/* A 1-D array's elements. */
inline std::span<const double> elements(const RealArray& a) {
    return {a.data(), static_cast<std::size_t>(a.size())};
}

}  // namespace zulpoly

#endif  // ZULPOLY_ARRAYS_HPP
