// The library's exported functions as the benchmarks see them.
//
// The benchmarks link the shared library like any user and call its functions
// through their exported names. Each function is referenced weakly, so that
// the benchmark binary builds and runs against a library that does not export
// all eight yet: a function that is missing has a null address, and the
// benchmarks of that function are not registered (see exported()).
#ifndef ZUL_BENCH_LIBRARY_API_HPP
#define ZUL_BENCH_LIBRARY_API_HPP

#include "zulmthv142_x64.h"

#pragma weak cmath_solveQuadratic
#pragma weak cmath_solveCubic
#pragma weak cmath_solveQuartic
#pragma weak cmath_solveMaxDegreeQuartic
#pragma weak cmath_solveForYEqualsXPlusXXXKMinusC
#pragma weak cmath_solvePolynomialNumerically
#pragma weak cmath_fitThirdOrderPolynomial
#pragma weak cmath_fitThirdOrderPolynomialVector

namespace zulbench {

// Prints that `name` is missing from the library in use.
void noteMissing(const char* name);

// True when the library in use exports `function`; notes it otherwise.
template <typename Function>
bool exported(Function* function, const char* name) {
    if (function != nullptr) {
        return true;
    }
    noteMissing(name);
    return false;
}

}  // namespace zulbench

#endif
