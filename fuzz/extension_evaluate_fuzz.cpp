// Fuzz harness: cmathx_statusName, cmathx_evaluate, cmathx_evaluateComplex
// and cmathx_backwardError.
//
// Invariants: a null output, a null array with a positive count, a negative
// count and a non-finite coefficient or point each give their documented
// status, and a call with none of them succeeds; the coefficients are not
// changed; evaluate's value is within its error bound of p(x) computed in
// long double (the bound is first order in the unit roundoff: a relative
// slack of 2^-20 on it, and the long double evaluation's own error beside
// it); at im = 0 the complex evaluation's real part has the real one's bits
// and its imaginary part is 0; the complex value is within its bound too;
// the backward error is >= 0 and agrees with |p(z)| / sum |c_k||z|^k in long
// double up to the rounding of p(z) in double, where the sums of Horner's
// rule stay within double's range at z or (reversed) at 1/z; statusName gives a non-null
// string, "success" for any status >= 0, the macro's name for the
// extension's own codes, "unknown failure" for a negative value of no
// library.
//
// Inputs: a control byte (which pointers are null, whether the count is
// made negative or the point non-finite-prone), a count of up to 24
// coefficients from hostile numbers or, one input in two, from moderate
// magnitudes and small integers so that the bounds are checked, the point,
// and a status for statusName.
#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "fuzz_checks.hpp"
#include "fuzz_input.hpp"
#include "polynomial_checks.hpp"
#include "zulmthx142_x64.h"

namespace {

using zul::fuzz::bits;
using zul::fuzz::Wide;

constexpr std::int32_t kMaxCoefficients = 24;
constexpr double kEpsilon = 0x1p-52;

double tameNumber(zul::fuzz::FuzzInput& in) {
    const std::uint8_t selector = in.byte();
    if (selector % 3U == 0) return static_cast<double>(static_cast<int>(in.byte() % 21U) - 10);
    const int exponent = in.count(-40, 40);
    const double value = std::ldexp(1.0 + static_cast<double>(in.word() >> 12) * 0x1p-52, exponent);
    return (selector & 4U) != 0 ? -value : value;
}

bool allFinite(std::span<const double> c) {
    for (double v : c) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

// The status the documented checks call for, or 0.
struct Expected {
    bool nullOutput;
    bool nullArray;
    bool negativeCount;
    bool nonfinite;
    bool failing() const { return nullOutput || nullArray || negativeCount || nonfinite; }
    bool allows(std::int32_t status) const {
        return (nullOutput && status == ZUL_E_NULL) || (nullArray && status == ZUL_E_NULL) ||
               (negativeCount && status == ZUL_E_INVALID_ARGUMENT) ||
               (nonfinite && status == ZUL_E_NONFINITE);
    }
};

void checkStatus(const Expected& e, std::int32_t status, const char* name, std::span<const double> c) {
    const bool ok = e.failing() ? e.allows(status) : status == 0;
    if (!ok) {
        std::fprintf(stderr, "%s: status %d\n", name, static_cast<int>(status));
        zul::fuzz::describePolynomial(name, c);
        ZUL_FUZZ_CHECK(ok);
    }
}

// |value - p| <= bound to first order, p in long double.
bool withinBound(std::span<const double> c, std::complex<double> z, std::complex<double> value,
                 double bound) {
    const zul::fuzz::WideValue exact = zul::fuzz::wideValue(c, z);
    if (!exact.usable() || !std::isfinite(bound) || !std::isfinite(value.real()) ||
        !std::isfinite(value.imag())) {
        return true;  // overflow: nothing to compare
    }
    const std::complex<Wide> v(static_cast<Wide>(value.real()), static_cast<Wide>(value.imag()));
    const Wide gap = std::abs(v - exact.value);
    const Wide own = 8.0L * static_cast<Wide>(c.size() + 1) *
                     std::numeric_limits<Wide>::epsilon() * exact.magnitude;
    // Underflow: each rounding below the normal range adds up to 2^-1074,
    // magnified by at most max(1, |z|)^n on the way.
    const Wide modulus = std::max(Wide{1}, std::abs(std::complex<Wide>(static_cast<Wide>(z.real()), static_cast<Wide>(z.imag()))));
    const Wide underflow = 4.0L * static_cast<Wide>(c.size() + 1) * 0x1p-1074L *
                           std::pow(modulus, static_cast<Wide>(c.size()));
    return gap <= static_cast<Wide>(bound) * (1.0L + 0x1p-20L) + own + underflow;
}

void checkStatusName(std::int32_t status, bool nullName) {
    if (nullName) {
        ZUL_FUZZ_CHECK(cmathx_statusName(status, nullptr) == ZUL_E_NULL);
        return;
    }
    const char* name = nullptr;
    ZUL_FUZZ_CHECK(cmathx_statusName(status, &name) == 0);
    ZUL_FUZZ_CHECK(name != nullptr && std::strlen(name) > 0);
    if (status >= 0) {
        ZUL_FUZZ_CHECK(std::strcmp(name, "success") == 0);
        return;
    }
    struct Known {
        std::int32_t status;
        const char* name;
    };
    static const Known known[] = {
        {ZUL_E_NONFINITE, "ZUL_E_NONFINITE"},
        {ZUL_E_INVALID_ARGUMENT, "ZUL_E_INVALID_ARGUMENT"},
        {ZUL_E_NULL, "ZUL_E_NULL"},
        {ZUL_E_BUFFER_TOO_SMALL, "ZUL_E_BUFFER_TOO_SMALL"},
        {ZUL_E_UNRELIABLE, "ZUL_E_UNRELIABLE"},
        {ZUL_E_NOMEM, "ZUL_E_NOMEM"},
    };
    for (const Known& k : known) {
        if (status == k.status) {
            ZUL_FUZZ_CHECK(std::strcmp(name, k.name) == 0);
            return;
        }
    }
    // The family's codes are 0x8000_0xxx; a negative value outside that
    // block belongs to no library.
    if ((static_cast<std::uint32_t>(status) & 0xFFFFF000U) != 0x80000000U) {
        ZUL_FUZZ_CHECK(std::strcmp(name, "unknown failure") == 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zul::fuzz;
    FuzzInput in(data, size);
    const std::uint8_t control = in.byte();
    const bool tame = (control & 1U) != 0;
    const bool nullArray = (control & 0x0EU) == 0x02U;  // one input in eight
    const bool nullOutput = (control & 0x70U) == 0x10U;
    const bool negativeCount = (control & 0x80U) != 0 && (control & 0x0EU) == 0x04U;

    std::vector<double> c;
    const std::int32_t count = in.count(0, kMaxCoefficients);
    for (std::int32_t i = 0; i < count; ++i) c.push_back(tame ? tameNumber(in) : in.number());
    const double re = tame ? tameNumber(in) : in.number();
    const double im = (in.byte() & 1U) != 0 ? 0.0 : (tame ? tameNumber(in) : in.number());
    const std::int32_t passedCount = negativeCount ? -1 - in.count(0, 1000) : count;
    const double* array = nullArray ? nullptr : (c.empty() ? nullptr : c.data());
    const std::vector<double> before = c;

    Expected e{nullOutput, array == nullptr && passedCount > 0, passedCount < 0,
               passedCount > 0 && (!allFinite(c) || !std::isfinite(re))};
    Expected ec = e;
    ec.nonfinite = passedCount > 0 && (!allFinite(c) || !std::isfinite(re) || !std::isfinite(im));
    // With no coefficient there is nothing to evaluate, but the point is
    // still an argument: either answer is documented-consistent only as the
    // non-finite failure or success.
    const bool emptyNonfinite = passedCount == 0 && (!std::isfinite(re) || !std::isfinite(im));

    double value = 0.0;
    double bound = 0.0;
    const std::int32_t s1 = cmathx_evaluate(array, passedCount, re, nullOutput ? nullptr : &value,
                                            nullOutput ? nullptr : &bound);
    Expected e1 = e;
    if (passedCount == 0 && !std::isfinite(re)) e1.nonfinite = true;
    if (!(passedCount == 0 && !std::isfinite(re) && s1 == 0)) checkStatus(e1, s1, "cmathx_evaluate", c);

    double cvalue[2] = {0.0, 0.0};
    double cbound = 0.0;
    const std::int32_t s2 = cmathx_evaluateComplex(array, passedCount, re, im,
                                                   nullOutput ? nullptr : cvalue,
                                                   nullOutput ? nullptr : &cbound);
    Expected e2 = ec;
    if (emptyNonfinite) e2.nonfinite = true;
    if (!(emptyNonfinite && s2 == 0)) checkStatus(e2, s2, "cmathx_evaluateComplex", c);

    double beta = -1.0;
    const std::int32_t s3 = cmathx_backwardError(array, passedCount, re, im, nullOutput ? nullptr : &beta);
    if (!(emptyNonfinite && s3 == 0)) checkStatus(e2, s3, "cmathx_backwardError", c);

    for (std::size_t i = 0; i < c.size(); ++i) ZUL_FUZZ_CHECK(bits(c[i]) == bits(before[i]));

    const std::span<const double> p(c.data(), passedCount > 0 ? c.size() : 0);
    if (s1 == 0 && std::isfinite(re)) {
        ZUL_FUZZ_CHECK(bound >= 0.0 || std::isnan(bound));
        if (!withinBound(p, {re, 0.0}, {value, 0.0}, bound)) {
            describePolynomial("cmathx_evaluate", p);
            std::fprintf(stderr, "x %a: value %a, bound %a\n", re, value, bound);
            ZUL_FUZZ_CHECK(withinBound(p, {re, 0.0}, {value, 0.0}, bound));
        }
    }
    if (s2 == 0 && std::isfinite(re) && std::isfinite(im)) {
        if (!withinBound(p, {re, im}, {cvalue[0], cvalue[1]}, cbound)) {
            describePolynomial("cmathx_evaluateComplex", p);
            std::fprintf(stderr, "z %a %+a i: value %a %+a i, bound %a\n", re, im, cvalue[0], cvalue[1],
                         cbound);
            ZUL_FUZZ_CHECK(withinBound(p, {re, im}, {cvalue[0], cvalue[1]}, cbound));
        }
        if (im == 0.0 && s1 == 0 && (bits(cvalue[0]) != bits(value) || cvalue[1] != 0.0)) {
            describePolynomial("cmathx_evaluateComplex", p);
            std::fprintf(stderr, "x %a: real %a, complex %a %+a i\n", re, value, cvalue[0], cvalue[1]);
            ZUL_FUZZ_CHECK(bits(cvalue[0]) == bits(value));
            ZUL_FUZZ_CHECK(cvalue[1] == 0.0);
        }
    }
    if (s3 == 0 && std::isfinite(re) && std::isfinite(im)) {
        const double reference = wideBackwardError(p, {re, im});
        // |p(z)| in double is off by about 2 n eps of the sum, and the sum
        // itself by n eps relatively. Checked where the call's sums stay in
        // double's range: the sum at z is not below 2^-900 (beneath it the
        // terms underflow), and the partial sums of Horner's rule at |z|,
        // or at 1/|z| for the reversed polynomial when |z| > 1, stay below
        // 2^1020. Elsewhere only the sign is checked (a NaN is no claim).
        const double n = static_cast<double>(p.size()) + 1.0;
        const Wide sum = wideValue(p, {re, im}).magnitude;
        const Wide modulus = std::abs(std::complex<Wide>(static_cast<Wide>(re), static_cast<Wide>(im)));
        const std::vector<double> trimmed = withoutLeadingZeros(p);
        const auto inRange = [&](bool reversed) {
            const Wide r = reversed ? 1.0L / modulus : modulus;
            Wide partial = 0.0L;
            for (std::size_t k = 0; k < trimmed.size(); ++k) {
                const double ck = trimmed[reversed ? trimmed.size() - 1 - k : k];
                partial = partial * r + std::fabs(static_cast<Wide>(ck));
                if (partial > 0x1p1020L) return false;
            }
            return partial >= 0x1p-900L;
        };
        const bool normalSum = sum >= 0x1p-900L && (inRange(false) || (modulus > 1.0L && inRange(true)));
        const bool ok = reference >= 0.0 && normalSum
                            ? std::fabs(beta - reference) <= 8.0 * n * kEpsilon * (1.0 + reference)
                            : (beta >= 0.0 || std::isnan(beta));
        if (!ok) {
            describePolynomial("cmathx_backwardError", p);
            std::fprintf(stderr, "z %a %+a i: %a, long double %a\n", re, im, beta, reference);
            ZUL_FUZZ_CHECK(ok);
        }
    }

    // A status: one of the family's blocks or any 32-bit value.
    std::int32_t status = static_cast<std::int32_t>(in.word() & 0xFFFFFFFFU);
    if ((in.byte() & 1U) != 0) status = static_cast<std::int32_t>(0x80000000U | static_cast<std::uint32_t>(in.count(0, 0x7FF)));
    checkStatusName(status, (in.byte() & 0x0FU) == 0);
    checkBalanced();
    return 0;
}
