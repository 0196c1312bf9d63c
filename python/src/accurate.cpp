/*
 * The closed forms' accurate mode over a batch: an (N, k) array of
 * coefficient rows, highest power first, k = 2 ... 5, solved row by row
 * without the GIL. Each row's distinct real roots go to an (N, k - 1) array
 * in ascending order, padded with NaN, their multiplicities to an int32 array
 * of the same shape, padded with 0, and the number of distinct roots to an
 * int32 array of N.
 *
 * Unlike the plain closed forms, a zero leading coefficient is no error here:
 * the accurate mode drops it and solves the lower degree. A row it refuses (a
 * NaN or infinite coefficient, a constant) stops the batch with its index.
 */
#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>

#include "arrays.hpp"
#include "module.hpp"
#include "status_error.hpp"

namespace py = pybind11;

namespace zulpoly {
namespace {

struct Failure {
    std::int32_t status = 0;
    std::int64_t row = -1;
};

py::tuple accurate_roots(const RealArray& coefficients) {
    if (coefficients.ndim() != 2 || coefficients.shape(1) < 2 || coefficients.shape(1) > 5) {
        throw py::value_error("coefficients must be an (N, k) array with 2 <= k <= 5");
    }
    const py::ssize_t n = coefficients.shape(0);
    const py::ssize_t k = coefficients.shape(1);
    RealArray roots({n, k - 1});
    py::array_t<std::int32_t> multiplicities({n, k - 1});
    py::array_t<std::int32_t> counts(n);
    const double* in = coefficients.data();
    double* out = roots.mutable_data();
    std::int32_t* times = multiplicities.mutable_data();
    std::int32_t* count = counts.mutable_data();

    const Failure failure = without_gil([&] {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        for (py::ssize_t row = 0; row < n; ++row) {
            const zul::PolynomialView p = zul::highest_first(
                std::span<const double>(in + row * k, static_cast<std::size_t>(k)));
            const zul::Result<zul::accurate::Roots> found = zul::accurate::solve(p);
            if (!found) return Failure{found.error().status, static_cast<std::int64_t>(row)};
            double* value = out + row * (k - 1);
            std::int32_t* multiplicity = times + row * (k - 1);
            py::ssize_t i = 0;
            for (const zul::accurate::Root& r : *found) {
                value[i] = r.value;
                multiplicity[i] = r.multiplicity;
                ++i;
            }
            count[row] = static_cast<std::int32_t>(i);
            std::fill(value + i, value + (k - 1), nan);
            std::fill(multiplicity + i, multiplicity + (k - 1), 0);
        }
        return Failure{};
    });
    if (failure.row >= 0) throw StatusError(failure.status, failure.row);
    return py::make_tuple(roots, multiplicities, counts);
}

}  // namespace

void register_accurate(py::module_& m) {
    m.def("accurate_roots", &accurate_roots, py::arg("coefficients"),
          "Real roots with multiplicities of each row of an (N, k) array, 2 <= k <= 5.");
}

}  // namespace zulpoly
