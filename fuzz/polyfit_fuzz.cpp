// Fuzz harness: cmathx_polyfit, the extension library's fit of any degree.
//
// Invariants: the status is one the call documents; a NaN or infinite point
// or weight gives ZUL_E_NONFINITE and nothing else does (with the other
// arguments in range); on success the rank is within 0 ... degree + 1, no
// output is NaN, the residual is not negative, and a success of 0 has every
// coefficient in powers of x finite (a power form beyond the range of double
// is CMATHX_POLYFIT_POWER_FORM_INEXACT); the points are not changed; and the
// same points give the same bits on a second call.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fit_checks.hpp"
#include "fuzz_checks.hpp"
#include "fuzz_input.hpp"
#include "zulmthx142_x64.h"

namespace {

using namespace zul::fuzz;

struct Outcome {
    std::int32_t status;
    std::vector<double> coefficients;
    std::vector<double> centred;
    cmathx_polyfitSummary summary;
};

Outcome fit(const std::vector<double>& x, const std::vector<double>& y,
            const std::vector<double>* w, std::int32_t degree, std::int32_t capacity) {
    Outcome o{0, std::vector<double>(22, sentinel()), std::vector<double>(22, sentinel()), {}};
    o.status = cmathx_polyfit(x.data(), y.data(), w != nullptr ? w->data() : nullptr,
                              static_cast<std::int32_t>(x.size()), degree, o.coefficients.data(),
                              o.centred.data(), capacity, &o.summary);
    return o;
}

bool same(const Outcome& a, const Outcome& b) {
    if (a.status != b.status) return false;
    for (std::size_t j = 0; j < a.coefficients.size(); ++j) {
        if (bits(a.coefficients[j]) != bits(b.coefficients[j]) ||
            bits(a.centred[j]) != bits(b.centred[j])) {
            return false;
        }
    }
    return a.status < 0 ||
           (a.summary.rank == b.summary.rank &&
            bits(a.summary.residualSumOfSquares) == bits(b.summary.residualSumOfSquares) &&
            bits(a.summary.condition) == bits(b.summary.condition));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const std::int32_t degree = in.count(-1, 21);
    const std::int32_t points = in.count(0, 40);
    const bool weighted = in.byte() % 2U == 0;
    // Sometimes the x crowd about one value, the layout that strains a fit.
    const bool crowded = in.byte() % 4U == 0;
    const double base = in.number();
    std::vector<double> x, y, w;
    bool finite = true;
    for (std::int32_t i = 0; i < points; ++i) {
        const double xi = crowded ? base + in.number() * 1e-9 : in.number();
        x.push_back(xi);
        y.push_back(in.number());
        w.push_back(std::fabs(in.number()));
        finite = finite && std::isfinite(x.back()) && std::isfinite(y.back()) &&
                 (!weighted || std::isfinite(w.back()));
    }
    const std::vector<double> bx = x, by = y, bw = w;
    const std::int32_t capacity = in.byte() % 8U == 0 ? in.count(0, 21) : 22;

    const Outcome once = fit(x, y, weighted ? &w : nullptr, degree, capacity);
    ZUL_FUZZ_CHECK(isOneOf(once.status, {0, CMATHX_POLYFIT_POWER_FORM_INEXACT, ZUL_E_NONFINITE,
                                         ZUL_E_INVALID_ARGUMENT, ZUL_E_BUFFER_TOO_SMALL,
                                         ZUL_E_NOMEM}));
    const bool in_range = degree >= 0 && degree <= CMATHX_POLYFIT_MAX_DEGREE &&
                          capacity >= degree + 1 && points >= degree + 1;
    if (in_range) ZUL_FUZZ_CHECK((once.status == ZUL_E_NONFINITE) == !finite);
    if (degree < 0 || degree > CMATHX_POLYFIT_MAX_DEGREE) {
        ZUL_FUZZ_CHECK(once.status == ZUL_E_INVALID_ARGUMENT);
    }
    if (once.status >= 0) {
        const auto n = static_cast<std::size_t>(degree) + 1;
        ZUL_FUZZ_CHECK(once.summary.count == degree + 1);
        ZUL_FUZZ_CHECK(once.summary.rank >= 0 && once.summary.rank <= degree + 1);
        ZUL_FUZZ_CHECK(!std::isnan(once.summary.residualSumOfSquares) &&
                       once.summary.residualSumOfSquares >= 0.0);
        ZUL_FUZZ_CHECK(!std::isnan(once.summary.condition) && once.summary.condition >= 0.0);
        ZUL_FUZZ_CHECK(once.summary.scale > 0.0 && std::isfinite(once.summary.centre));
        for (std::size_t j = 0; j < n; ++j) {
            ZUL_FUZZ_CHECK(!std::isnan(once.centred[j]));
            if (once.status == 0) ZUL_FUZZ_CHECK(std::isfinite(once.coefficients[j]));
        }
        // Nothing written beyond the count.
        for (std::size_t j = n; j < once.coefficients.size(); ++j) {
            ZUL_FUZZ_CHECK(bits(once.coefficients[j]) == bits(sentinel()));
        }
    } else {
        for (double c : once.coefficients) ZUL_FUZZ_CHECK(bits(c) == bits(sentinel()));
    }
    ZUL_FUZZ_CHECK(same(once, fit(x, y, weighted ? &w : nullptr, degree, capacity)));
    for (std::size_t i = 0; i < x.size(); ++i) {
        ZUL_FUZZ_CHECK(bits(x[i]) == bits(bx[i]) && bits(y[i]) == bits(by[i]) &&
                       bits(w[i]) == bits(bw[i]));
    }
    return 0;
}
