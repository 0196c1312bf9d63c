// Fuzz harness: cmathx_complexRoots.
//
// Invariants: a null count out, a null array with a positive count, a
// negative count or capacity, a non-finite coefficient, a buffer too small
// and a null buffer with room asked for each give their documented status;
// with a buffer too small the needed count is written and the buffer is not
// touched; the coefficients are not changed; on success (status >= 0) the
// count is the degree left once the zero leading coefficients are dropped,
// nothing past it is written, the roots are finite unless Fujiwara's bound
// on their moduli is beyond 2^1000, every finite complex root comes as a pair of
// neighbours, positive imaginary part first and the second its exact
// conjugate, and, for nonzero coefficient magnitudes within [2^-200,
// 2^200] (where the scale's powers are in range), every root
// cmath_solvePolynomialNumerically reports for the same polynomial (lowest
// power first there) has its bits as the real part of one of these roots.
//
// Inputs: a control byte (null pointers, a negative count, the capacity's
// relation to the degree), up to 24 coefficients from hostile numbers or,
// one input in two, moderate magnitudes and small integers, and some
// leading zeros of either sign.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_checks.hpp"
#include "fuzz_input.hpp"
#include "polynomial_checks.hpp"
#include "zulmthc142_x64.h"
#include "zulmthv142_x64.h"
#include "zulmthx142_x64.h"

namespace {

using zul::fuzz::bits;

constexpr std::int32_t kMaxCoefficients = 24;
constexpr double kSentinel = -0x1.5555p+999;

double tameNumber(zul::fuzz::FuzzInput& in) {
    const std::uint8_t selector = in.byte();
    if (selector % 3U == 0) return static_cast<double>(static_cast<int>(in.byte() % 21U) - 10);
    const int exponent = in.count(-60, 60);
    const double value = std::ldexp(1.0 + static_cast<double>(in.word() >> 12) * 0x1p-52, exponent);
    return (selector & 4U) != 0 ? -value : value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zul::fuzz;
    FuzzInput in(data, size);
    const std::uint8_t control = in.byte();
    const bool tame = (control & 1U) != 0;
    const bool nullArray = (control & 0x0EU) == 0x02U;
    const bool nullCount = (control & 0x70U) == 0x10U;
    const bool nullRoots = (control & 0x70U) == 0x20U;
    const bool negativeCount = (control & 0x80U) != 0 && (control & 0x0EU) == 0x04U;

    std::vector<double> c;
    const std::int32_t zeros = (in.byte() % 4U == 0) ? in.count(1, 3) : 0;
    for (std::int32_t i = 0; i < zeros; ++i) c.push_back((i & 1) != 0 ? -0.0 : 0.0);
    const std::int32_t count = in.count(0, kMaxCoefficients);
    for (std::int32_t i = 0; i < count; ++i) c.push_back(tame ? tameNumber(in) : in.number());
    const std::vector<double> before = c;
    const std::vector<double> trimmed = withoutLeadingZeros(c);
    const std::int32_t degree = trimmed.empty() ? 0 : static_cast<std::int32_t>(trimmed.size()) - 1;

    // The capacity: short by one, exact, generous, or anything (negative too).
    std::int32_t capacity = 0;
    switch (in.byte() % 5U) {
        case 0: capacity = degree - 1; break;
        case 1: capacity = degree; break;
        case 2: capacity = degree + in.count(1, 4); break;
        case 3: capacity = in.count(-3, 30); break;
        default: capacity = 0; break;
    }
    const std::int32_t room = capacity > 0 ? capacity : 0;
    std::vector<double> roots(2 * static_cast<std::size_t>(room) + 8, kSentinel);
    const std::int32_t passedCount = negativeCount ? -1 - in.count(0, 5) : static_cast<std::int32_t>(c.size());
    const double* array = nullArray ? nullptr : (c.empty() ? nullptr : c.data());
    double* buffer = nullRoots ? nullptr : roots.data();
    std::int32_t rootCount = -7;
    const std::int32_t status =
        cmathx_complexRoots(array, passedCount, buffer, capacity, nullCount ? nullptr : &rootCount);

    for (std::size_t i = 0; i < c.size(); ++i) ZUL_FUZZ_CHECK(bits(c[i]) == bits(before[i]));
    bool finite = true;
    for (double v : c) finite = finite && std::isfinite(v);

    // Which documented failures apply; any one of them may be the one given.
    const bool argumentNull = nullCount || (array == nullptr && passedCount > 0);
    const bool invalid = passedCount < 0 || capacity < 0;
    const bool nonfinite = passedCount > 0 && !finite;
    if (argumentNull || invalid || nonfinite) {
        const bool ok = (argumentNull && status == ZUL_E_NULL) ||
                        (invalid && status == ZUL_E_INVALID_ARGUMENT) ||
                        (nonfinite && status == ZUL_E_NONFINITE);
        if (!ok) {
            std::fprintf(stderr, "status %d, capacity %d, count %d\n", static_cast<int>(status),
                         static_cast<int>(capacity), static_cast<int>(passedCount));
            describePolynomial("cmathx_complexRoots", c);
            ZUL_FUZZ_CHECK(ok);
        }
        for (double v : roots) ZUL_FUZZ_CHECK(bits(v) == bits(kSentinel));
        checkBalanced();
        return 0;
    }
    if (capacity < degree) {
        ZUL_FUZZ_CHECK(status == ZUL_E_BUFFER_TOO_SMALL);
        ZUL_FUZZ_CHECK(rootCount == degree);
        for (double v : roots) ZUL_FUZZ_CHECK(bits(v) == bits(kSentinel));
        checkBalanced();
        return 0;
    }
    if (nullRoots && degree > 0) {
        ZUL_FUZZ_CHECK(status == ZUL_E_NULL);
        checkBalanced();
        return 0;
    }
    // Failures left: the matrix library's, or memory.
    if (status < 0) {
        ZUL_FUZZ_CHECK(status != ZUL_E_NULL && status != ZUL_E_INVALID_ARGUMENT &&
                       status != ZUL_E_NONFINITE && status != ZUL_E_BUFFER_TOO_SMALL);
        checkBalanced();
        return 0;
    }
    if (rootCount != degree) {
        describePolynomial("cmathx_complexRoots", c);
        std::fprintf(stderr, "%d roots for degree %d\n", static_cast<int>(rootCount), static_cast<int>(degree));
        ZUL_FUZZ_CHECK(rootCount == degree);
    }
    const std::size_t n = static_cast<std::size_t>(degree);
    // A root beyond double's range comes back non-finite; nothing else does.
    const bool mayOverflow = degree >= 1 && fujiwaraBound(trimmed) > 0x1p1000L;
    for (std::size_t k = 0; k < 2 * n; ++k) {
        if (!std::isfinite(roots[k]) && !mayOverflow) {
            describePolynomial("cmathx_complexRoots", c);
            std::fprintf(stderr, "root %zu not finite: %a %+a i\n", k / 2, roots[k & ~std::size_t{1}],
                         roots[k | 1]);
            ZUL_FUZZ_CHECK(std::isfinite(roots[k]));
        }
    }
    for (std::size_t k = 2 * n; k < roots.size(); ++k) ZUL_FUZZ_CHECK(bits(roots[k]) == bits(kSentinel));
    for (std::size_t j = 0; j < n; ++j) {
        const double im = roots[2 * j + 1];
        if (im == 0.0 || !std::isfinite(im) || !std::isfinite(roots[2 * j])) continue;
        // A pair: this one positive, the next its exact conjugate.
        if (!(im > 0.0 && j + 1 < n && bits(roots[2 * j + 2]) == bits(roots[2 * j]) &&
              bits(roots[2 * j + 3]) == bits(-im))) {
            describePolynomial("cmathx_complexRoots", c);
            std::fprintf(stderr, "root %zu: %a %+a i is not the first of a conjugate pair\n", j,
                         roots[2 * j], im);
            ZUL_FUZZ_CHECK(false);
        }
        ++j;
    }

    // The real roots of the main library's finder are among the real parts,
    // where the scale's powers are all in range (coefficients within the
    // finder's guaranteed magnitudes).
    bool inRange = true;
    for (double v : trimmed) inRange = inRange && (v == 0.0 || (std::fabs(v) >= 0x1p-200 && std::fabs(v) <= 0x1p200));
    if (degree >= 1 && inRange) {
        std::vector<double> lowest(trimmed.rbegin(), trimmed.rend());
        OwnedVector input(lowest);
        OwnedVector found;
        const std::int32_t numeric = cmath_solvePolynomialNumerically(input.get(), found.get());
        if (numeric >= 0) {
            for (double x : found.values()) {
                bool present = false;
                for (std::size_t j = 0; j < n && !present; ++j) present = bits(roots[2 * j]) == bits(x);
                if (!present) {
                    describePolynomial("cmathx_complexRoots", c);
                    std::fprintf(stderr, "root %a of the finder is no real part here\n", x);
                    ZUL_FUZZ_CHECK(present);
                }
            }
        }
    }
    checkBalanced();
    return 0;
}
