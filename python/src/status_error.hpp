/*
 * A failed call of the library as a C++ exception inside the module, turned
 * into zulpoly.ZulError (or the subclass for its status) when it reaches
 * Python. Thrown only while the GIL is held: work done without the GIL
 * records the failure and throws once it has the GIL back.
 */
#ifndef ZULPOLY_STATUS_ERROR_HPP
#define ZULPOLY_STATUS_ERROR_HPP

#include <cstdint>
#include <stdexcept>
#include <string>

#include <pybind11/pybind11.h>

#include "zulmthv142_x64.hpp"

namespace zulpoly {

class StatusError : public std::runtime_error {
public:
    /* `row`: the input row (or element) that failed, -1 for a whole call. */
    explicit StatusError(std::int32_t status, std::int64_t row = -1)
        : std::runtime_error(std::string(zul::status_name(status))), status_(status), row_(row) {}

    std::int32_t status() const noexcept { return status_; }
    std::int64_t row() const noexcept { return row_; }

private:
    std::int32_t status_;
    std::int64_t row_;
};

/* The value of a Result, or a StatusError with its status. */
template <class T>
T take(zul::Result<T>&& result, std::int64_t row = -1) {
    if (!result) throw StatusError(result.error().status, row);
    return std::move(*result);
}

/* Installs the translation of StatusError into the Python classes of
 * zulpoly.errors. */
void register_status_error(pybind11::module_& m);

}  // namespace zulpoly

#endif  // ZULPOLY_STATUS_ERROR_HPP
