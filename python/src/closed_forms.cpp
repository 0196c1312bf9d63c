/*
 * The closed forms over a batch: an (N, k) array of coefficient rows, highest
 * power first, k = 3, 4 or 5, solved row by row without the GIL. Each row's
 * real roots go to an (N, k - 1) array in ascending order, padded with NaN,
 * and their number to an int32 array of N; a double root that the solver
 * reports once counts once.
 *
 * A row the solver refuses (a NaN or infinite coefficient, a leading
 * coefficient of zero) stops the batch: its index and status are raised as
 * one error once the GIL is back.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "arrays.hpp"
#include "module.hpp"
#include "status_error.hpp"

namespace py = pybind11;

namespace zulpoly {
namespace {

/* The row's solve; k coefficients at c. */
zul::Result<zul::Roots> solve_row(const double* c, py::ssize_t k) {
    switch (k) {
        case 3: return zul::solve_quadratic(c[0], c[1], c[2]);
        case 4: return zul::solve_cubic(c[0], c[1], c[2], c[3]);
        default: return zul::solve_quartic(c[0], c[1], c[2], c[3], c[4]);
    }
}

struct Failure {
    std::int32_t status = 0;
    std::int64_t row = -1;
};

py::tuple solve_batch(const RealArray& coefficients, py::ssize_t k) {
    if (coefficients.ndim() != 2 || coefficients.shape(1) != k) {
        throw py::value_error("coefficients must be an (N, " + std::to_string(k) + ") array");
    }
    const py::ssize_t n = coefficients.shape(0);
    RealArray roots({n, k - 1});
    py::array_t<std::int32_t> counts(n);
    const double* in = coefficients.data();
    double* out = roots.mutable_data();
    std::int32_t* count = counts.mutable_data();

    const Failure failure = without_gil([&] {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        for (py::ssize_t row = 0; row < n; ++row) {
            const zul::Result<zul::Roots> found = solve_row(in + row * k, k);
            if (!found) return Failure{found.error().status, static_cast<std::int64_t>(row)};
            double* slot = out + row * (k - 1);
            const auto size = static_cast<py::ssize_t>(found->size());
            std::copy(found->begin(), found->end(), slot);
            std::sort(slot, slot + size);
            std::fill(slot + size, slot + (k - 1), nan);
            count[row] = static_cast<std::int32_t>(size);
        }
        return Failure{};
    });
    if (failure.row >= 0) throw StatusError(failure.status, failure.row);
    return py::make_tuple(roots, counts);
}

}  // namespace

void register_closed_forms(py::module_& m) {
    m.def(
        "solve_quadratic", [](const RealArray& c) { return solve_batch(c, 3); },
        py::arg("coefficients"), "Real roots of each row a, b, c of an (N, 3) array.");
    m.def(
        "solve_cubic", [](const RealArray& c) { return solve_batch(c, 4); },
        py::arg("coefficients"), "Real roots of each row a, b, c, d of an (N, 4) array.");
    m.def(
        "solve_quartic", [](const RealArray& c) { return solve_batch(c, 5); },
        py::arg("coefficients"), "Real roots of each row a, ..., e of an (N, 5) array.");
}

}  // namespace zulpoly
