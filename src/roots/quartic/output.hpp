// The quartic solver's output: the caller's vector, and a copy of the roots
// appended to it, which the soundness check reads without a call back into
// the vector (roots/quartic/solve_quartic.cpp), with the resolvent's root
// count.
//
// Every append and every emptying goes through here, so the copy always
// holds what the vector holds: at most four roots, since each resolvent root
// tried appends at most four and the solver stops at the first that appends
// any.
#ifndef ZULMTHV_ROOTS_QUARTIC_OUTPUT_HPP
#define ZULMTHV_ROOTS_QUARTIC_OUTPUT_HPP

#include <cstdint>

#include "frame/siblings.hpp"
#include "frame/status.hpp"

namespace zulmthv::quartic {

struct QuarticOutput {
    cstd_vectord* vector;
    double values[5];  // the roots appended, at most four; the fifth is spare
    std::int32_t count;
    // How many real roots the resolvent cubic had (1 or 3), 0 until solved:
    // its discriminant is the quartic's, so 1 means two real roots and a
    // complex pair, 3 four real roots or none.
    std::int32_t resolventRoots;

    // cstd_vectord_resize to 0; the copy is emptied with it.
    Status empty() noexcept {
        count = 0;
        return cstd_vectord_resize(vector, 0);
    }

    // cstd_vectord_pushBack of the value; kept in the copy when it succeeds.
    // The value is written into its place in the copy first and handed to
    // the vector from there, so no other copy is made, and the count moves
    // past it only on success (a fifth value, which the steps never give,
    // would go to the spare place and not be kept).
    Status append(double value) noexcept {
        const std::int32_t at = count < 4 ? count : 4;
        values[at] = value;
        const Status status = cstd_vectord_pushBack(vector, &values[at]);
        count += static_cast<std::int32_t>(!failed(status) && at < 4);
        return status;
    }
};

}  // namespace zulmthv::quartic

#endif
