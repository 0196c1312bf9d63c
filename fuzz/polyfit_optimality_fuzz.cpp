// Fuzz harness: the optimality of cmathx_polyfit's fit, and zul::polyfit
// beside it (polyfit_fuzz.cpp holds the call's statuses and determinism).
//
// Invariants: a null summary, x, y or coefficients buffer, a degree outside
// 0 ... CMATHX_POLYFIT_MAX_DEGREE, fewer points than degree + 1, a negative
// weight, a non-finite point or weight and a buffer too small each give
// their documented status (the count still written for a buffer too small,
// the buffers untouched), and a call with none of them succeeds; the
// inputs are not changed; on success the summary's count is degree + 1, its
// rank at most that, its scale positive, and the fit is a least-squares
// optimum: with r_i = w_i (y_i - q(t_i)) for the centred fit q, every column
// a_k of the weighted Vandermonde matrix in t satisfies the normal equation
// |a_k . r| <= tol ||a_k|| ||b|| (b_i = w_i y_i), tol = 64 (m + n) eps
// max(1, condition), computed in long double, where the fit has full rank
// and a condition below 1e12 (no perturbation of a coefficient lowers the
// residual by more than that); the reported residual sum of squares is
// sum r_i^2 to the rounding of the residuals; zul::polyfit gives the same
// bits as the C call.
//
// Inputs: a control byte (null pointers, the weights' kind, out-of-range
// degree or count, capacity), up to 40 points whose x are moderate, small
// integers (repeats), clustered about an offset (near-coincident or far from
// 0) or hostile, and y from a random polynomial in x with noise, or any.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "fuzz_checks.hpp"
#include "fuzz_input.hpp"
#include "zulmthv142_x64.hpp"
#include "zulmthx142_x64.h"

namespace {

using zul::fuzz::bits;
using Wide = long double;

constexpr std::int32_t kMaxPoints = 40;
constexpr double kEpsilon = 0x1p-52;
constexpr double kSentinel = -0x1.5555p+999;

double moderate(zul::fuzz::FuzzInput& in, int low, int high) {
    const int exponent = in.count(low, high);
    const double value = std::ldexp(1.0 + static_cast<double>(in.word() >> 12) * 0x1p-52, exponent);
    return (in.byte() & 1U) != 0 ? -value : value;
}

std::vector<double> abscissae(zul::fuzz::FuzzInput& in, std::int32_t m) {
    std::vector<double> x;
    const std::uint8_t kind = in.byte() % 5U;
    const double offset = kind == 2 ? moderate(in, -10, 60) : 0.0;
    const int spread = in.count(-50, 10);
    for (std::int32_t i = 0; i < m; ++i) {
        switch (kind) {
            case 0: x.push_back(moderate(in, -20, 20)); break;
            case 1: x.push_back(static_cast<double>(static_cast<int>(in.byte() % 9U) - 4)); break;
            case 2: x.push_back(offset + moderate(in, spread - 4, spread)); break;
            case 3: x.push_back(in.number()); break;
            default: x.push_back(static_cast<double>(i) + moderate(in, -60, -2)); break;
        }
    }
    return x;
}

std::vector<double> ordinates(zul::fuzz::FuzzInput& in, const std::vector<double>& x) {
    std::vector<double> y;
    if (in.byte() % 4U == 0) {
        for (std::size_t i = 0; i < x.size(); ++i) y.push_back(in.number());
        return y;
    }
    const std::int32_t degree = in.count(0, 6);
    std::vector<double> c;
    for (std::int32_t k = 0; k <= degree; ++k) c.push_back(moderate(in, -10, 10));
    const int noise = in.count(-60, 0);
    for (double xi : x) {
        double v = 0.0;
        for (double ck : c) v = v * xi + ck;
        y.push_back(v + moderate(in, noise - 2, noise) * (std::isfinite(v) ? std::fabs(v) + 1.0 : 1.0));
    }
    return y;
}

std::vector<double> weightsOf(zul::fuzz::FuzzInput& in, std::int32_t m, std::uint8_t kind) {
    std::vector<double> w;
    for (std::int32_t i = 0; i < m; ++i) {
        switch (kind) {
            case 1: w.push_back(std::fabs(moderate(in, -30, 30))); break;
            case 2: w.push_back(in.byte() % 4U == 0 ? 0.0 : 1.0); break;
            default: w.push_back(in.number()); break;  // negative and non-finite too
        }
    }
    return w;
}

bool allFinite(std::span<const double> v) {
    for (double e : v) {
        if (!std::isfinite(e)) return false;
    }
    return true;
}

void describe(const std::vector<double>& x, const std::vector<double>& y, const std::vector<double>& w,
              std::int32_t degree) {
    std::fprintf(stderr, "cmathx_polyfit degree %d\n", static_cast<int>(degree));
    for (std::size_t i = 0; i < x.size(); ++i) {
        std::fprintf(stderr, "  x %a y %a w %a\n", x[i], y[i], w.empty() ? 1.0 : w[i]);
    }
}

// The normal equations of the centred fit, and its residual sum of squares,
// in long double.
void checkOptimal(const std::vector<double>& x, const std::vector<double>& y, const std::vector<double>& w,
                  std::int32_t degree, const std::vector<double>& centred,
                  const cmathx_polyfitSummary& s) {
    const std::size_t m = x.size();
    const std::size_t n = static_cast<std::size_t>(degree) + 1;
    std::vector<Wide> t(m), weight(m), r(m);
    Wide bNorm2 = 0.0L;
    Wide rss = 0.0L;
    for (std::size_t i = 0; i < m; ++i) {
        t[i] = (static_cast<Wide>(x[i]) - static_cast<Wide>(s.centre)) / static_cast<Wide>(s.scale);
        weight[i] = w.empty() ? 1.0L : static_cast<Wide>(w[i]);
        Wide q = 0.0L;
        for (double ck : centred) q = q * t[i] + static_cast<Wide>(ck);
        r[i] = weight[i] * (static_cast<Wide>(y[i]) - q);
        const Wide b = weight[i] * static_cast<Wide>(y[i]);
        bNorm2 += b * b;
        rss += r[i] * r[i];
    }
    if (!std::isfinite(bNorm2) || !std::isfinite(rss) || bNorm2 < 0x1p-16000L) return;
    const Wide bNorm = std::sqrt(bNorm2);
    // The residuals are rounded to about eps ||b|| each, the centred
    // coefficients (rounded once to double) move them by up to the
    // condition times that, and a sum below double's range underflows.
    const Wide tol = 64.0L * static_cast<Wide>(m + n) * static_cast<Wide>(kEpsilon) *
                     static_cast<Wide>(std::max(1.0, s.condition));
    const Wide rssSlack = 1e-6L * rss + tol * bNorm2 + 0x1p-1000L;
    if (std::isfinite(s.residualSumOfSquares) &&
        !(std::fabs(static_cast<Wide>(s.residualSumOfSquares) - rss) <= rssSlack)) {
        describe(x, y, w, degree);
        std::fprintf(stderr, "residual sum of squares %a, long double %La (rank %d, condition %g)\n",
                     s.residualSumOfSquares, rss, static_cast<int>(s.rank), s.condition);
        ZUL_FUZZ_CHECK(std::fabs(static_cast<Wide>(s.residualSumOfSquares) - rss) <= rssSlack);
    }
    if (s.rank != static_cast<std::int32_t>(n) || !(s.condition < 1e12)) return;
    // A coefficient below double's subnormal range rounds to a multiple of
    // 2^-1074 however good the fit: each moves r_i by up to w_i 2^-1074
    // max(1, |t_i|)^degree, and the normal equations by the column's norm
    // times that vector's.
    Wide coarse2 = 0.0L;
    for (std::size_t i = 0; i < m; ++i) {
        const Wide reach = weight[i] * std::pow(std::max(1.0L, std::fabs(t[i])), static_cast<Wide>(degree));
        coarse2 += reach * reach;
    }
    const Wide coarse = static_cast<Wide>(n) * 0x1p-1074L * std::sqrt(coarse2);
    for (std::size_t k = 0; k < n; ++k) {
        // Column of t^k.
        Wide dot = 0.0L;
        Wide norm2 = 0.0L;
        for (std::size_t i = 0; i < m; ++i) {
            const Wide a = weight[i] * std::pow(t[i], static_cast<Wide>(k));
            dot += a * r[i];
            norm2 += a * a;
        }
        const Wide limit = tol * std::sqrt(norm2) * bNorm + std::sqrt(norm2) * coarse + 0x1p-1000L;  // underflow
        if (!(std::fabs(dot) <= limit)) {
            describe(x, y, w, degree);
            std::fprintf(stderr, "column t^%zu: a.r = %Lg above %Lg (condition %g)\n", k, dot, limit,
                         s.condition);
            ZUL_FUZZ_CHECK(std::fabs(dot) <= limit);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zul::fuzz;
    FuzzInput in(data, size);
    const std::uint8_t control = in.byte();
    const std::uint8_t nulls = (control & 0x1CU) == 0 ? static_cast<std::uint8_t>(in.byte() % 5U + 1U) : 0;
    const std::uint8_t weightKind = static_cast<std::uint8_t>((control >> 5) % 4U);  // 0: none
    const std::int32_t m = in.count(1, kMaxPoints);
    std::int32_t degree = in.count(0, std::min<std::int32_t>(m - 1, CMATHX_POLYFIT_MAX_DEGREE));
    if ((control & 0x03U) == 0) degree = in.count(-2, CMATHX_POLYFIT_MAX_DEGREE + 2);  // any
    const std::vector<double> x = abscissae(in, m);
    const std::vector<double> y = ordinates(in, x);
    const std::vector<double> w = weightKind == 0 ? std::vector<double>{} : weightsOf(in, m, weightKind);
    std::int32_t pointCount = m;
    if (in.byte() % 16U == 0) pointCount = in.count(-3, m);
    const std::int32_t count = degree + 1;
    std::int32_t capacity = count > 0 ? count : 1;
    if (in.byte() % 8U == 0) capacity = in.count(-1, CMATHX_POLYFIT_MAX_DEGREE + 2);

    const std::size_t room = static_cast<std::size_t>(std::max<std::int32_t>(capacity, 0)) + 4;
    std::vector<double> coefficients(room, kSentinel);
    std::vector<double> centred(room, kSentinel);
    cmathx_polyfitSummary summary{-9, -9, kSentinel, kSentinel, kSentinel, kSentinel};
    const bool nullCentred = (control & 0x02U) != 0 && (control & 0x01U) != 0;
    const std::vector<double> x0 = x, y0 = y, w0 = w;
    const std::int32_t status = cmathx_polyfit(
        nulls == 1 ? nullptr : x.data(), nulls == 2 ? nullptr : y.data(), w.empty() ? nullptr : w.data(),
        pointCount, degree, nulls == 3 ? nullptr : coefficients.data(),
        nullCentred ? nullptr : centred.data(), capacity, nulls == 4 ? nullptr : &summary);
    for (std::size_t i = 0; i < x.size(); ++i) {
        ZUL_FUZZ_CHECK(bits(x[i]) == bits(x0[i]) && bits(y[i]) == bits(y0[i]));
        if (!w.empty()) ZUL_FUZZ_CHECK(bits(w[i]) == bits(w0[i]));
    }

    // Which documented failures apply.
    const std::size_t used = static_cast<std::size_t>(std::max<std::int32_t>(pointCount, 0));
    const std::span<const double> xs(x.data(), used), ys(y.data(), used);
    bool negativeWeight = false;
    bool finite = allFinite(xs) && allFinite(ys);
    if (!w.empty()) {
        for (std::size_t i = 0; i < used; ++i) {
            negativeWeight = negativeWeight || w[i] < 0.0;
            finite = finite && std::isfinite(w[i]);
        }
    }
    const bool degreeBad = degree < 0 || degree > CMATHX_POLYFIT_MAX_DEGREE;
    const bool tooSmall = !degreeBad && capacity < count;
    const bool argumentNull = nulls == 4 || nulls == 3 || ((nulls == 1 || nulls == 2) && pointCount > 0);
    const bool invalid = degreeBad || pointCount < 0 || (pointCount >= 0 && pointCount < count) ||
                         (negativeWeight && finite);
    const bool nonfinite = !finite;
    if (argumentNull || invalid || nonfinite || tooSmall) {
        const bool ok = (argumentNull && status == ZUL_E_NULL) ||
                        (invalid && status == ZUL_E_INVALID_ARGUMENT) ||
                        (nonfinite && status == ZUL_E_NONFINITE) ||
                        (tooSmall && status == ZUL_E_BUFFER_TOO_SMALL);
        if (!ok) {
            describe(x, y, w, degree);
            std::fprintf(stderr, "status %d (points %d, capacity %d, nulls %d)\n", static_cast<int>(status),
                         static_cast<int>(pointCount), static_cast<int>(capacity), nulls);
            ZUL_FUZZ_CHECK(ok);
        }
        if (status == ZUL_E_BUFFER_TOO_SMALL) {
            ZUL_FUZZ_CHECK(summary.count == count);
            for (std::size_t j = 0; j < room; ++j) {
                ZUL_FUZZ_CHECK(bits(coefficients[j]) == bits(kSentinel) &&
                               bits(centred[j]) == bits(kSentinel));
            }
        }
        checkBalanced();
        return 0;
    }
    if (status < 0) {
        // Only memory may fail here.
        ZUL_FUZZ_CHECK(status == ZUL_E_NOMEM);
        checkBalanced();
        return 0;
    }
    ZUL_FUZZ_CHECK(summary.count == count && summary.rank >= 0 && summary.rank <= count);
    ZUL_FUZZ_CHECK(summary.scale > 0.0 && std::isfinite(summary.centre));
    for (std::size_t j = static_cast<std::size_t>(count); j < room; ++j) {
        ZUL_FUZZ_CHECK(bits(coefficients[j]) == bits(kSentinel) && bits(centred[j]) == bits(kSentinel));
    }
    if (nullCentred) {
        checkBalanced();
        return 0;
    }
    const std::vector<double> fit(centred.begin(), centred.begin() + count);
    if (pointCount == m && allFinite(fit)) checkOptimal(x, y, w, degree, fit, summary);

    // The C++ call: the same bits.
    if (pointCount == m) {
        const zul::Result<zul::PolyfitResult> cpp = zul::polyfit(x, y, degree, w);
        ZUL_FUZZ_CHECK(cpp.has_value());
        for (std::size_t j = 0; j < fit.size(); ++j) {
            ZUL_FUZZ_CHECK(bits(cpp->centred[j]) == bits(fit[j]));
            ZUL_FUZZ_CHECK(bits(cpp->coefficients[j]) == bits(coefficients[j]));
        }
        ZUL_FUZZ_CHECK(cpp->rank == summary.rank);
        ZUL_FUZZ_CHECK(bits(cpp->residual_sum_of_squares) == bits(summary.residualSumOfSquares));
    }
    checkBalanced();
    return 0;
}
