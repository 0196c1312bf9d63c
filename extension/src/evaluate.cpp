// cmathx_evaluate, cmathx_evaluateComplex and cmathx_backwardError: the C++
// layer's evaluation with its error bound, over a caller's array given
// highest power first.
#include <complex>
#include <cstdint>
#include <span>

#include "c_boundary.hpp"

namespace {

using zul::extension::view_array;

}  // namespace

// Both outputs are written only on success; every failure leaves them as they were. A null array
// with count 0 passes view_array as the empty polynomial, while a negative count is reported as
// ZUL_E_INVALID_ARGUMENT even when the array is null too.
extern "C" ZULMTHX_API std::int32_t cmathx_evaluate(const double* coefficients, std::int32_t count,
                                                    double x, double* value, double* errorBound) {
    if (value == nullptr || errorBound == nullptr) return ZUL_E_NULL;
    std::span<const double> c;
    const std::int32_t viewed = view_array(coefficients, count, c);
    if (viewed < 0) return viewed;
    const zul::Result<zul::Evaluation> e = zul::evaluate(zul::highest_first(c), x);
    // Non-finite input is not tested in this function; its status comes back through the result of
    // zul::evaluate.
    if (!e) return e.error().status;
    *value = e->value;
    *errorBound = e->error_bound;
    return 0;
}

// Passing a std::complex point selects the complex overload of zul::evaluate; checks and failures
// run as in cmathx_evaluate.
extern "C" ZULMTHX_API std::int32_t cmathx_evaluateComplex(const double* coefficients,
                                                           std::int32_t count, double re,
                                                           double im, double* value,
                                                           double* errorBound) {
    if (value == nullptr || errorBound == nullptr) return ZUL_E_NULL;
    std::span<const double> c;
    const std::int32_t viewed = view_array(coefficients, count, c);
    if (viewed < 0) return viewed;
    const zul::Result<zul::ComplexEvaluation> e =
        zul::evaluate(zul::highest_first(c), std::complex<double>(re, im));
    if (!e) return e.error().status;
    // value must have room for two doubles. For {1, -3, 2} at re = 0, im = 1, p(i) = -1 - 3i + 2,
    // so value[0] is 1 and value[1] is -3.
    value[0] = e->value.real();
    value[1] = e->value.imag();
    *errorBound = e->error_bound;
    return 0;
}

extern "C" ZULMTHX_API std::int32_t cmathx_backwardError(const double* coefficients,
                                                         std::int32_t count, double re, double im,
                                                         double* error) {
    if (error == nullptr) return ZUL_E_NULL;
    std::span<const double> c;
    const std::int32_t viewed = view_array(coefficients, count, c);
    if (viewed < 0) return viewed;
    // For {1, -3, 2} at z = 3, |p(z)| is 2 and the sum of magnitudes 9 + 9 + 2 = 20, which gives a
    // backward error of about 0.1.
    const zul::Result<double> e = zul::backward_error(zul::highest_first(c), std::complex<double>(re, im));
    if (!e) return e.error().status;
    *error = *e;
    return 0;
}
