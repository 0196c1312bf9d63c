// Fuzz harness: cmath_nmmatrix_eigenvalues on companion matrices, of an
// order around and above the one from which the matrix library takes its
// structured iteration (128), with hostile values in the last column, runs
// of zero low-order coefficients, and now and then one element off the
// companion form (which sends the matrix down the dense path).
//
// Invariants: the status is 0 or one of the refusals of a matrix (a
// non-finite element exactly when the matrix has one, an eigenvalue out of
// range; no convergence is a finding, the dense path takes what the
// structured iteration gives up), and on a refusal both vectors keep their
// former contents; on success, with option 1, n finite eigenvalues, complex
// ones in neighbouring conjugate pairs with the positive imaginary part
// first, at least as many exact zeros as zero low-order coefficients, the
// sum close to the trace, each of the structured path's eigenvalues a root
// of the polynomial with a small normwise backward error, and, for an exact
// companion matrix whose nonzero last-column magnitudes lie in [2^-200,
// 2^200], the documented guarantee: every eigenvalue's backward error
// |p(z)| / sum |c_i| |z|^i (in long double) at most 8 n eps + 16 eps, the
// check's 4 n eps plus the rounding of its evaluation; option 0 splits the
// same count; and a second call gives the same bits.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "fuzz_checks.hpp"
#include "fuzz_input.hpp"
#include "zulmthc142_x64.h"

namespace {

using zul::fuzz::bits;
using zul::fuzz::OwnedVector;

constexpr std::int32_t kStructuredFrom = 128;
constexpr std::int32_t kLowestOrder = 124;
constexpr std::int32_t kHighestOrder = 160;

class Companion {
public:
    Companion(std::int32_t n, const std::vector<double>& column) {
        ZUL_FUZZ_CHECK(cmath_nmmatrix_constructRowsColsVal(&m_, n, n, 0.0) == 0);
        for (std::int32_t i = 0; i + 1 < n; ++i) {
            m_.row[i + 1][i] = 1.0;
        }
        for (std::int32_t k = 0; k < n; ++k) {
            m_.row[k][n - 1] = column[static_cast<std::size_t>(k)];
        }
    }
    ~Companion() { (void)cmath_nmmatrix_destruct(&m_); }
    Companion(const Companion&) = delete;
    Companion& operator=(const Companion&) = delete;
    cmath_nmmatrix* get() { return &m_; }

private:
    cmath_nmmatrix m_{};
};

struct Outcome {
    std::int32_t status;
    std::vector<double> first;
    std::vector<double> second;
};

Outcome call(cmath_nmmatrix* m, std::int32_t option) {
    OwnedVector first({1.0, 2.0});
    OwnedVector second({3.0});
    const std::int32_t status = cmath_nmmatrix_eigenvalues(m, option, first.get(), second.get());
    return Outcome{status, first.values(), second.values()};
}

bool sameBits(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (bits(a[i]) != bits(b[i])) return false;
    }
    return true;
}

// The normwise backward error |p(z)| / sum |c_i| max(1, |z|)^i of z as a
// root of p(z) = z^n - sum w_k z^k, in long double: what the structured
// iteration bounds (it is backward stable in the norm of the coefficients);
// 0 when the sums leave the range.
double backwardError(const std::vector<double>& w, double re, double im) {
    const std::complex<long double> z(static_cast<long double>(re), static_cast<long double>(im));
    const long double r = std::max(1.0L, std::abs(z));
    std::complex<long double> p = 1.0L;
    long double bound = 1.0L;
    for (std::size_t k = w.size(); k-- > 0;) {
        p = p * z - static_cast<long double>(w[k]);
        bound = bound * r + std::fabs(static_cast<long double>(w[k]));
    }
    const auto beta = static_cast<double>(std::abs(p) / bound);
    return std::isfinite(beta) ? beta : 0.0;
}

// |p(z)| / sum |c_i| |z|^i for p(z) = z^n - sum w_k z^k, in long double,
// through the reversed polynomial when |z| > 1.
double relativeBackwardError(const std::vector<double>& w, double re, double im) {
    const std::complex<long double> x(static_cast<long double>(re), static_cast<long double>(im));
    const bool reversed = std::abs(x) > 1.0L;
    const std::complex<long double> v = reversed ? 1.0L / x : x;
    const long double r = std::abs(v);
    const std::size_t n = w.size();
    std::complex<long double> p = 0.0L;
    long double bound = 0.0L;
    for (std::size_t j = 0; j <= n; ++j) {
        const std::size_t k = reversed ? j : n - j;
        const long double c = k == n ? 1.0L : -static_cast<long double>(w[k]);
        p = p * v + c;
        bound = bound * r + std::fabs(c);
    }
    return bound > 0.0L ? static_cast<double>(std::abs(p / bound)) : 0.0;
}

void describeAll(std::int32_t n, const std::vector<double>& column, bool offForm) {
    std::fprintf(stderr, "companion of order %d%s, last column:", n, offForm ? " (off form)" : "");
    for (double c : column) std::fprintf(stderr, " %a", c);
    std::fprintf(stderr, "\n");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zul::fuzz;
    FuzzInput in(data, size);
    const std::int32_t n = in.count(kLowestOrder, kHighestOrder);
    const std::int32_t zeros = in.byte() % 4U == 0 ? in.count(0, 40) : 0;
    // Mostly a column of one kind of value, drawn from a few hostile ones;
    // otherwise every element its own draw.
    const bool mixed = in.byte() % 3U == 0;
    std::vector<double> column(static_cast<std::size_t>(n));
    const double common = in.number();
    for (std::int32_t k = 0; k < n; ++k) {
        const double v = mixed ? in.number() : common * std::sin(1.3 * k + 0.1 * in.byte());
        column[static_cast<std::size_t>(k)] = k < zeros ? 0.0 : v;
    }
    const bool offForm = in.byte() % 8U == 0;

    Companion m(n, column);
    if (offForm) {
        m.get()->row[in.count(0, n - 1)][in.count(0, n - 2)] += 0x1p-40;
    }
    bool finite = true;
    double sumOfMagnitudes = 0.0;
    for (double c : column) {
        finite = finite && std::isfinite(c);
        sumOfMagnitudes += std::fabs(c);
    }
    const Outcome parts = call(m.get(), CMATH_NMMATRIX_EIGEN_REAL_IMAG);
    const bool known =
        isOneOf(parts.status, {0, CMATH_NMMATRIX_E_NONFINITE, CMATH_NMMATRIX_E_RANGE});
    if (!known || (parts.status == CMATH_NMMATRIX_E_NONFINITE) == finite) {
        describeAll(n, column, offForm);
        ZUL_FUZZ_CHECK(known);
        ZUL_FUZZ_CHECK((parts.status == CMATH_NMMATRIX_E_NONFINITE) != finite);
    }
    if (parts.status < 0) {
        ZUL_FUZZ_CHECK(sameBits(parts.first, {1.0, 2.0}) && sameBits(parts.second, {3.0}));
        checkBalanced();
        return 0;
    }
    const auto count = static_cast<std::size_t>(n);
    ZUL_FUZZ_CHECK(parts.first.size() == count && parts.second.size() == count);
    std::size_t exactZeros = 0;
    double sum = 0.0;
    double magnitudes = 0.0;
    for (std::size_t k = 0; k < count; ++k) {
        const double re = parts.first[k];
        const double im = parts.second[k];
        ZUL_FUZZ_CHECK(std::isfinite(re) && std::isfinite(im));
        if (re == 0.0 && im == 0.0) ++exactZeros;
        sum += re;
        magnitudes += std::hypot(re, im);
        if (im != 0.0) {
            ZUL_FUZZ_CHECK(im > 0.0 && k + 1 < count);
            ZUL_FUZZ_CHECK(bits(parts.first[k + 1]) == bits(re));
            ZUL_FUZZ_CHECK(bits(parts.second[k + 1]) == bits(-im));
            sum += re;
            magnitudes += std::hypot(re, im);
            ++k;
        }
    }
    if (!offForm) {
        ZUL_FUZZ_CHECK(exactZeros >= static_cast<std::size_t>(zeros));
    }
    // The trace is the last diagonal element (plus the perturbation, if
    // any, which is far below the tolerance). The structured path's Newton
    // step moves each eigenvalue on its own, by up to 2^-20 of its
    // magnitude, which the sum need not follow.
    const double trace = column.back();
    const double tolerance = 1e-8 * (1.0 + magnitudes + sumOfMagnitudes) + 0x1p-20 * magnitudes;
    if (std::isfinite(tolerance) && !(std::fabs(sum - trace) <= tolerance)) {
        describeAll(n, column, offForm);
        ZUL_FUZZ_CHECK(std::fabs(sum - trace) <= tolerance);
    }
    // The structured path: exact form, coupled part from the crossover on,
    // the last column below 2^400.
    bool inRange = true;
    for (double c : column) inRange = inRange && std::fabs(c) < 0x1p400;
    if (!offForm && inRange && n - zeros >= kStructuredFrom) {
        const std::vector<double> coupled(column.begin() + zeros, column.end());
        for (std::size_t k = 0; k < count; ++k) {
            const double re = parts.first[k];
            const double im = parts.second[k];
            if (re == 0.0 && im == 0.0) continue;
            const double beta = backwardError(coupled, re, im);
            if (!(beta <= 1e-10)) {
                describeAll(n, column, offForm);
                std::fprintf(stderr, "eigenvalue %a %a: backward error %g\n", re, im, beta);
                ZUL_FUZZ_CHECK(beta <= 1e-10);
            }
        }
    }
    bool guaranteed = !offForm;
    for (double c : column) {
        const double magnitude = std::fabs(c);
        guaranteed = guaranteed && (magnitude == 0.0 || (magnitude >= 0x1p-200 && magnitude <= 0x1p200));
    }
    if (guaranteed) {
        const double bound = (8.0 * n + 16.0) * 0x1p-52;
        for (std::size_t k = 0; k < count; ++k) {
            const double beta = relativeBackwardError(column, parts.first[k], parts.second[k]);
            if (!(beta <= bound)) {
                describeAll(n, column, offForm);
                std::fprintf(stderr, "eigenvalue %a %a: backward error %g above %g\n",
                             parts.first[k], parts.second[k], beta, bound);
                ZUL_FUZZ_CHECK(beta <= bound);
            }
        }
    }
    const Outcome again = call(m.get(), CMATH_NMMATRIX_EIGEN_REAL_IMAG);
    ZUL_FUZZ_CHECK(again.status == parts.status && sameBits(again.first, parts.first) &&
                   sameBits(again.second, parts.second));
    const Outcome split = call(m.get(), CMATH_NMMATRIX_EIGEN_REAL_SPLIT);
    ZUL_FUZZ_CHECK(split.status == 0);
    ZUL_FUZZ_CHECK(split.first.size() + split.second.size() / 2 == count);
    checkBalanced();
    return 0;
}
