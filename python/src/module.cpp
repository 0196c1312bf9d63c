/*
 * Assembles the Python extension by passing one module object through each binding group's
 * register function.
 */
#include "module.hpp"
#include "status_error.hpp"

#ifndef ZULPOLY_VERSION
#error "ZULPOLY_VERSION is set by the build from the file VERSION"
#endif

PYBIND11_MODULE(_core, m) {
    m.doc() = "Roots, evaluation and fits of real polynomials (the C++ core of zulpoly).";
    m.attr("__version__") = ZULPOLY_VERSION;
    // Without this translator, a StatusError thrown by take() would reach Python as a plain
    // RuntimeError, losing its status and row.
    zulpoly::register_status_error(m);
    zulpoly::register_roots(m);
    zulpoly::register_closed_forms(m);
    zulpoly::register_evaluation(m);
    zulpoly::register_fit(m);
    zulpoly::register_accurate(m);
    zulpoly::register_certified(m);
}
