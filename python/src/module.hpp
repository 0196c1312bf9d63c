/*
 * The parts of the extension module zulpoly._core, one file each; module.cpp
 * calls them in turn.
 */
#ifndef ZULPOLY_MODULE_HPP
#define ZULPOLY_MODULE_HPP

#include <pybind11/pybind11.h>

namespace zulpoly {

/* f() run with the GIL released: f must not touch a Python object. */
template <class F>
auto without_gil(F&& f) {
    pybind11::gil_scoped_release unlocked;
    return f();
}

void register_roots(pybind11::module_& m);         // roots.cpp
void register_closed_forms(pybind11::module_& m);  // closed_forms.cpp
void register_evaluation(pybind11::module_& m);    // evaluation.cpp
void register_fit(pybind11::module_& m);           // fit.cpp
void register_accurate(pybind11::module_& m);      // accurate.cpp
void register_certified(pybind11::module_& m);     // certified.cpp

}  // namespace zulpoly

#endif  // ZULPOLY_MODULE_HPP
