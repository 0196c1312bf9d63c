// What both fit harnesses check of one call.
#ifndef ZUL_FUZZ_FIT_CHECKS_HPP
#define ZUL_FUZZ_FIT_CHECKS_HPP

#include <cstdint>

#include "fuzz_checks.hpp"
#include "zulmthc142_x64.h"
#include "zulmthv142_x64.h"

namespace zul::fuzz {

// A NaN with a payload of its own: no computed coefficient has these bits.
inline double sentinel() { return std::bit_cast<double>(std::uint64_t{0x7ff8dead0000beefULL}); }

struct FitOutcome {
    std::int32_t status;
    double a3, a2, a1, a0;
};

// The statuses a fit can return with the real matrix library: the solve's
// success, its refusal of a singular system (from the parabola, the cubic's
// being taken over by the fallback), of non-finite sums, or of a solution out
// of range.
inline void checkFit(const FitOutcome& o) {
    ZUL_FUZZ_CHECK(isOneOf(o.status, {0, CMATH_E_SINGULAR, CMATH_NMMATRIX_E_NONFINITE,
                                      CMATH_NMMATRIX_E_RANGE}));
    const double s = sentinel();
    if (o.status < 0) {
        // Nothing is written on failure.
        ZUL_FUZZ_CHECK(bits(o.a3) == bits(s) && bits(o.a2) == bits(s) && bits(o.a1) == bits(s) &&
                       bits(o.a0) == bits(s));
    } else {
        ZUL_FUZZ_CHECK(bits(o.a3) != bits(s) && bits(o.a2) != bits(s) && bits(o.a1) != bits(s) &&
                       bits(o.a0) != bits(s));
    }
}

inline bool sameFit(const FitOutcome& x, const FitOutcome& y) {
    return x.status == y.status && bits(x.a3) == bits(y.a3) && bits(x.a2) == bits(y.a2) &&
           bits(x.a1) == bits(y.a1) && bits(x.a0) == bits(y.a0);
}

}  // namespace zul::fuzz

#endif
