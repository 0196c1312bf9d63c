// cmath_solveCubic: real roots of x^3 + a*x^2 + b*x + c = 0 into a vector.
//
// Special cases (those of the shared algorithm, roots/cubic_roots.hpp):
//   three distinct roots  size 3: smallest, largest, middle
//   repeated root         size 3: simple root, then the double root twice
//   one real root         size 1
//   NaN / inf in a, b, c  the repeated-root form, size 3, NaN or inf values
//   failed resize         its status; no element written
//   failed getBegin       its status; the vector has its new size, unwritten
//
// The values are computed before the vector is touched, so a failure leaves
// nothing half written, and on success the result is the status of the
// pointer fetch, the last container call, unchanged.
#include <cstdint>

#include "frame/siblings.hpp"
#include "frame/status.hpp"
#include "roots/cubic_roots.hpp"

using zulmthv::failed;
using zulmthv::Status;

extern "C" std::int32_t cmath_solveCubic(double a, double b, double c, cstd_vectord* roots) {
    const zulmthv::cubic::Roots found = zulmthv::cubic::solve(a, b, c);

    Status status = cstd_vectord_resize(roots, found.count);
    if (failed(status)) {
        return status;
    }
    double* begin = nullptr;
    status = cstd_vectord_getBegin(roots, &begin);
    if (failed(status)) {
        return status;
    }
    for (std::int32_t i = 0; i < found.count; ++i) {
        begin[i] = found.values[i];
    }
    return status;
}
