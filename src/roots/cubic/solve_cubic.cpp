// cmath_solveCubic: real roots of x^3 + a*x^2 + b*x + c = 0 into a vector.
//
// Special cases (those of the shared algorithm, roots/cubic/steps.hpp):
//   three distinct roots  size 3: smallest, largest, middle
//   repeated root         size 3: simple root, then the double root twice
//   one real root         size 1
//   NaN / inf in a, b, c  the repeated-root form, size 3, NaN or inf values
//   failed resize         its status; no element written
//   failed getBegin       its status; the vector has its new size, unwritten
//   unsound values        repaired (roots/cubic/repaired_roots.hpp): a value
//                         that is no root, Q^3 or R^2 out of range, a real
//                         root the one-root verdict misses; when the repair
//                         changes the size, the vector is resized and its
//                         pointer fetched once more
//
// The case, which fixes the size, is decided before the vector is touched;
// the math functions run after the two container calls and the values go
// straight into the vector, so a failure leaves nothing written and the calls
// into the container library overlap the long chain of the math functions.
// The values are checked (roots/cubic/soundness.hpp) before they are
// written; a sound result is written as the closed form gives it, the same
// values as solveCubicArray's bit for bit. The array form, which the quartic
// builds its resolvent from, is left unchecked and unrepaired: its values
// are the closed form's always, so the two forms agree wherever the closed
// form is sound. On success the result is the status of the last pointer
// fetch, unchanged.
#include <cstdint>

#include "frame/siblings.hpp"
#include "frame/status.hpp"
#include "roots/cubic/repaired_roots.hpp"
#include "roots/cubic/soundness.hpp"
#include "roots/cubic/steps.hpp"
#include "roots/shared/double_root_check.hpp"

using zulmthv::failed;
using zulmthv::Status;

namespace {

Status sized(cstd_vectord* roots, std::int32_t count, double** begin) noexcept {
    const Status status = cstd_vectord_resize(roots, count);
    if (failed(status)) {
        return status;
    }
    return cstd_vectord_getBegin(roots, begin);
}

// The values into the vector, as many as the count says.
void written(const zulmthv::cubic::Roots& found, double* begin) noexcept {
    begin[0] = found.values[0];
    if (found.count == 3) {
        begin[1] = found.values[1];
        begin[2] = found.values[2];
    }
}

// A value given more than once that is no root of that multiplicity of
// x^3 + a x^2 + b x + c (roots/shared/double_root_check.hpp). Only the last two
// values can be the repeated pair, so the multiplicity is 2, or 3 where the
// first equals them: the general count over every value gives the same
// verdict with nine comparisons and each derivative taken twice.
bool doubtfulDoubleRoot(double a, double b, double c, const zulmthv::cubic::Roots& found) noexcept {
    if (found.count != 3 || found.values[1] != found.values[2]) {
        return false;
    }
    const double p[4] = {1.0, a, b, c};
    const std::int32_t multiplicity = found.values[0] == found.values[1] ? 3 : 2;
    return !zulmthv::roots::isPlausibleMultipleRoot(p, 3, found.values[1], multiplicity);
}

// Whether the values are sound and no value given twice is doubtful. The
// repeated-root form's check (roots/cubic/soundness.hpp) asks about its
// double root itself; one value is never given twice.
bool acceptable(double a, double b, double c, const zulmthv::cubic::Classified& kind,
                const zulmthv::cubic::Roots& found) noexcept {
    switch (kind.kind) {
        case zulmthv::cubic::Case::OneReal:
            return zulmthv::cubic::oneRealIsSound(a, b, c, found.values[0]);
        case zulmthv::cubic::Case::Repeated:
            return zulmthv::cubic::repeatedFormIsSound(a, b, c, found);
        case zulmthv::cubic::Case::ThreeDistinct:
            break;
    }
    return zulmthv::cubic::threeDistinctAreSound(a, b, c, kind.q3, kind.d, found) &&
           !doubtfulDoubleRoot(a, b, c, found);
}

// Values that failed the check: repaired, the vector resized and fetched
// again when the repair changes the count, and written. Out of line and
// cold, and given the values one by one (in registers, where the values as
// one struct would be passed in memory), so that the sound path stores
// nothing for a call it does not make.
[[gnu::noinline, gnu::cold]] Status repairedInto(double a, double b, double c, double v0,
                                                 double v1, double v2, std::int32_t count,
                                                 cstd_vectord* roots, double* begin,
                                                 Status status) noexcept {
    const zulmthv::cubic::Roots found =
        zulmthv::cubic::repairedRoots(a, b, c, zulmthv::cubic::Roots{count, {v0, v1, v2}});
    if (found.count != count) {
        status = sized(roots, found.count, &begin);
        if (failed(status)) {
            return status;
        }
    }
    written(found, begin);
    return status;
}

}  // namespace

extern "C" std::int32_t cmath_solveCubic(double a, double b, double c, cstd_vectord* roots) {
    const zulmthv::cubic::Classified kind = zulmthv::cubic::classify(a, b, c);
    const std::int32_t count = zulmthv::cubic::countOf(kind);

    double* begin = nullptr;
    Status status = sized(roots, count, &begin);
    if (failed(status)) {
        return status;
    }
    const zulmthv::cubic::Roots found = zulmthv::cubic::rootsOf(a, kind);
    // A value given twice is looked at again unless it is a double root
    // (roots/shared/double_root_check.hpp): the steps give one in place of a
    // tiny root beside a far larger one (x^3 + 3.42 x^2 + 1.74e-302 x).
    if (!acceptable(a, b, c, kind, found)) [[unlikely]] {
        return repairedInto(a, b, c, found.values[0], found.values[1], found.values[2], count,
                            roots, begin, status);
    }
    written(found, begin);
    return status;
}
