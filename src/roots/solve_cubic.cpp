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
// The case, which fixes the size, is decided before the vector is touched;
// the math functions run after the two container calls and the values go
// straight into the vector, so a failure leaves nothing written and the calls
// into the container library overlap the long chain of the math functions.
// On success the result is the status of the pointer fetch, the last
// container call, unchanged.
#include <cstdint>

#include "frame/siblings.hpp"
#include "frame/status.hpp"
#include "roots/cubic_roots.hpp"

using zulmthv::failed;
using zulmthv::Status;

extern "C" std::int32_t cmath_solveCubic(double a, double b, double c, cstd_vectord* roots) {
    const zulmthv::cubic::Classified kind = zulmthv::cubic::classify(a, b, c);
    const std::int32_t count = zulmthv::cubic::countOf(kind);

    Status status = cstd_vectord_resize(roots, count);
    if (failed(status)) {
        return status;
    }
    double* begin = nullptr;
    status = cstd_vectord_getBegin(roots, &begin);
    if (failed(status)) {
        return status;
    }
    const zulmthv::cubic::Roots found = zulmthv::cubic::rootsOf(a, kind);
    begin[0] = found.values[0];
    if (count == 3) {
        begin[1] = found.values[1];
        begin[2] = found.values[2];
    }
    return status;
}
