// solveCubicArray: real roots of x^3 + a*x^2 + b*x + c = 0 into a fixed array.
//
// Special cases (those of the shared algorithm, roots/cubic/steps.hpp):
//   one real root        count 1; slots 1 and 2 keep their old contents, so
//                        the caller must read only `count` slots
//   NaN / inf in a, b, c the repeated-root form, count 3, NaN or inf values
//
// It cannot fail: no container, no allocation, always kSuccess, which its
// caller tests like any other status.
#include "roots/cubic/solve_cubic_array.hpp"

#include "roots/cubic/steps.hpp"

namespace zulmthv {

Status solveCubicArray(double a, double b, double c, double* roots, std::int32_t* count) noexcept {
    const cubic::Roots found = cubic::solve(a, b, c);
    *count = found.count;
    for (std::int32_t i = 0; i < found.count; ++i) {
        roots[i] = found.values[i];
    }
    return kSuccess;
}

}  // namespace zulmthv
