#include "status_error.hpp"

namespace py = pybind11;

namespace zulpoly {

void register_status_error(py::module_& m) {
    m.def(
        "status_name",
        [](std::int32_t status) { return std::string(zul::status_name(status)); },
        py::arg("status"),
        "The name of a status of the library or of one of its siblings.");

    // The classes live in Python (zulpoly.errors), so that the one for
    // non-finite input can derive from numpy's LinAlgError as well; the
    // module asks that file for the right class at the time of the failure.
    py::register_exception_translator([](std::exception_ptr thrown) {
        try {
            if (thrown) std::rethrow_exception(thrown);
        } catch (const StatusError& e) {
            py::object errors = py::module_::import("zulpoly.errors");
            py::object row = e.row() < 0 ? py::none() : py::object(py::int_(e.row()));
            py::object error = errors.attr("from_status")(e.status(), row);
            PyErr_SetObject(error.get_type().ptr(), error.ptr());
        }
    });
}

}  // namespace zulpoly
