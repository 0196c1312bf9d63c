// Fuzz harness: cmath_solvePolynomialNumerically.
//
// Invariants: the status is 0, or the matrix library's refusal of a matrix
// with a non-finite element, or, outside the guarantee's range, no
// convergence (every repair's result failed the check), and then the roots
// vector is empty (no convergence within the range is a finding: the dense
// path takes what the structured iteration gives up); the coefficients are not changed; no more roots than
// the degree left after the zero leading coefficients; the same roots, bit
// for bit, as for the coefficients with those zeros cut off; a polynomial of
// degree 1 gives exactly (-c0) / c1; and the documented guarantee: with
// finite coefficients whose nonzero magnitudes lie in [2^-200, 2^200], every
// reported root has a backward error |p(x)| / sum |c_i| |x|^i (in long
// double) of at most 8 n eps + 16 eps, the check's 4 n eps plus the
// rounding of its own evaluation and of the scaled column; but for the real
// part of a complex pair within 1e-5 of its magnitude of the axis, which
// the matrix library counts as real (a double root split by rounding is
// such a pair) and whose backward error is about the square of that
// distance.
//
// Inputs: a short list of hostile numbers (up to 24 coefficients), a short
// polynomial within the guarantee's range (one input in four), or, when
// the first byte says so (one value in 32, so that the replay's random
// inputs stay quick under valgrind), a long polynomial in a sparse
// encoding: a degree from 128 to 300, a seed and a spread for coefficients N(0, 1) * 2^U(-a, a)
// drawn from it, and a few coefficients set from the input, so that the
// structured path, its checks and its repairs are reached.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "fuzz_checks.hpp"
#include "fuzz_input.hpp"
#include "zulmthc142_x64.h"
#include "zulmthv142_x64.h"

namespace {

using zul::fuzz::bits;
using zul::fuzz::OwnedVector;

// At most this many coefficients in a short input: enough for every path
// below the crossover, few enough that an input runs in well under a
// millisecond; long inputs reach past the crossover.
constexpr std::int32_t kMaxCoefficients = 24;
constexpr std::int32_t kLongLowest = 128;
constexpr std::int32_t kLongHighest = 300;
constexpr double kEpsilon = 0x1p-52;

// splitmix64, for the coefficients of a long input.
struct Stream {
    std::uint64_t state;
    double unit() {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) * 0x1p-53;
    }
    double normal() {
        const double u1 = unit() + 0x1p-54;
        return std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * unit());
    }
};

std::vector<double> longInput(zul::fuzz::FuzzInput& in) {
    const std::int32_t degree = in.count(kLongLowest, kLongHighest);
    Stream stream{in.word()};
    const double spread = static_cast<double>(in.byte() % 41U);  // bits
    std::vector<double> c(static_cast<std::size_t>(degree) + 1);
    for (double& v : c) {
        v = std::ldexp(stream.normal(), static_cast<int>(spread * (2.0 * stream.unit() - 1.0)));
    }
    const std::int32_t set = in.count(0, 6);
    for (std::int32_t i = 0; i < set; ++i) {
        c[static_cast<std::size_t>(in.count(0, degree))] = in.number();
    }
    return c;
}

// A short polynomial (2 to 41 coefficients) whose every coefficient lies
// where the guarantee holds: small integers (zeros among them) and
// magnitudes 2^-199 to 2^199, so that the backward-error check below is put
// to tiny roots beside huge coefficients at every degree (from hostile
// numbers, most polynomials of more than a few coefficients have one
// outside that range and are not checked).
std::vector<double> guaranteedInput(zul::fuzz::FuzzInput& in) {
    const std::int32_t count = in.count(2, 41);
    std::vector<double> c;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::uint8_t selector = in.byte();
        if (selector % 3U == 0) {
            c.push_back(static_cast<double>(static_cast<int>(in.byte() % 21U) - 10));
            continue;
        }
        const int exponent = in.count(-199, 198);
        const double mantissa = 1.0 + static_cast<double>(in.word() >> 12) * 0x1p-52;
        const double value = std::ldexp(mantissa, exponent);
        c.push_back((selector & 4U) != 0 ? -value : value);
    }
    return c;
}

// |p(x)| / sum |c_i| |x|^i in long double, through the reversed polynomial
// when |x| > 1.
double backwardError(const std::vector<double>& c, std::size_t length, double x) {
    const long double v0 = static_cast<long double>(x);
    const bool reversed = std::fabs(v0) > 1.0L;
    const long double v = reversed ? 1.0L / v0 : v0;
    long double p = 0.0L;
    long double bound = 0.0L;
    for (std::size_t j = 0; j < length; ++j) {
        const std::size_t k = reversed ? j : length - 1 - j;
        p = p * v + static_cast<long double>(c[k]);
        bound = bound * std::fabs(v) + std::fabs(static_cast<long double>(c[k]));
    }
    return bound > 0.0L ? static_cast<double>(std::fabs(p) / bound) : 0.0;
}

// Whether x is the real part of a complex pair x +- iy that the matrix
// library counts as real (|y| <= 1e-5 |x|) and the finder reports as x, as
// documented: there p(x) = y^2 p''(x) / 2 to first order, with the sign of
// p'' (a real pair would have the opposite sign), and p'(x) is of order y^2
// too, negligible beside |p(x)| / y. In long double, Horner's rule for p, p'
// and p'' at once.
bool realPartOfClosePair(const std::vector<double>& c, std::size_t length, double x) {
    const long double v = static_cast<long double>(x);
    long double p = 0.0L;
    long double d1 = 0.0L;
    long double d2 = 0.0L;
    for (std::size_t j = length; j-- > 0;) {
        d2 = d2 * v + d1;
        d1 = d1 * v + p;
        p = p * v + static_cast<long double>(c[j]);
    }
    d2 *= 2.0L;
    if (x == 0.0 || d2 == 0.0L || (p > 0.0L) != (d2 > 0.0L)) {
        return false;
    }
    const long double y = std::sqrt(2.0L * std::fabs(p) / std::fabs(d2));
    return y <= 1.01e-5L * std::fabs(v) && std::fabs(d1) * y <= 0.5L * std::fabs(p);
}

// Every nonzero coefficient finite and within [2^-200, 2^200] in magnitude:
// where the guarantee holds.
bool guaranteed(const std::vector<double>& c, std::size_t length) {
    for (std::size_t k = 0; k < length; ++k) {
        const double m = std::fabs(c[k]);
        if (m != 0.0 && !(m >= 0x1p-200 && m <= 0x1p200)) {
            return false;
        }
    }
    return true;
}

struct Outcome {
    std::int32_t status;
    std::vector<double> roots;
};

Outcome solve(const std::vector<double>& coefficients) {
    OwnedVector input(coefficients);
    OwnedVector roots({1.0, 2.0, 3.0});
    const std::int32_t status = cmath_solvePolynomialNumerically(input.get(), roots.get());
    const std::vector<double> after = input.values();
    ZUL_FUZZ_CHECK(after.size() == coefficients.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        ZUL_FUZZ_CHECK(bits(after[i]) == bits(coefficients[i]));
    }
    return Outcome{status, roots.values()};
}

bool sameOutcome(const Outcome& x, const Outcome& y) {
    if (x.status != y.status || x.roots.size() != y.roots.size()) {
        return false;
    }
    for (std::size_t i = 0; i < x.roots.size(); ++i) {
        if (bits(x.roots[i]) != bits(y.roots[i])) {
            return false;
        }
    }
    return true;
}

void describeAll(const std::vector<double>& coefficients) {
    std::fprintf(stderr, "cmath_solvePolynomialNumerically coefficients:");
    for (double c : coefficients) {
        std::fprintf(stderr, " %a", c);
    }
    std::fprintf(stderr, "\n");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zul::fuzz;
    FuzzInput in(data, size);
    std::vector<double> coefficients;
    const std::uint8_t mode = in.byte();
    if (mode % 32U == 1) {
        coefficients = longInput(in);
    } else if (mode % 4U == 2) {
        coefficients = guaranteedInput(in);
    } else {
        const std::int32_t count = in.count(0, kMaxCoefficients);
        for (std::int32_t i = 0; i < count; ++i) {
            coefficients.push_back(in.number());
        }
    }
    // Some trailing zeros, as a vector with a zero leading coefficient has.
    const std::int32_t zeros = in.byte() % 4U == 0 ? in.count(1, 6) : 0;
    std::vector<double> padded = coefficients;
    for (std::int32_t i = 0; i < zeros; ++i) {
        padded.push_back((i & 1) ? -0.0 : 0.0);
    }

    const Outcome got = solve(padded);
    std::size_t length = padded.size();
    while (length > 1 && padded[length - 1] == 0.0) {
        --length;
    }
    const std::size_t degree = length > 0 ? length - 1 : 0;

    // No convergence only outside the guarantee's range: the check found
    // every repair's eigenvalues wrong, and the call says so.
    const bool statusKnown =
        isOneOf(got.status, {0, CMATH_NMMATRIX_E_NONFINITE}) ||
        (got.status == CMATH_NMMATRIX_E_NO_CONVERGENCE && !guaranteed(padded, length));
    if (!statusKnown || got.roots.size() > degree || (got.status < 0 && !got.roots.empty())) {
        describeAll(padded);
        ZUL_FUZZ_CHECK(statusKnown);
        ZUL_FUZZ_CHECK(got.roots.size() <= degree);
        ZUL_FUZZ_CHECK(got.status >= 0 || got.roots.empty());
    }
    if (length < padded.size()) {
        const std::vector<double> trimmed(padded.begin(),
                                          padded.begin() + static_cast<std::ptrdiff_t>(length));
        if (!sameOutcome(got, solve(trimmed))) {
            describeAll(padded);
            ZUL_FUZZ_CHECK(sameOutcome(got, solve(trimmed)));
        }
    }
    if (got.status == 0 && guaranteed(padded, length) && degree >= 1) {
        const double bound = 8.0 * static_cast<double>(degree) * kEpsilon + 16.0 * kEpsilon;
        for (double x : got.roots) {
            const double beta = backwardError(padded, length, x);
            if (!(beta <= bound) && !realPartOfClosePair(padded, length, x)) {
                describeAll(padded);
                std::fprintf(stderr, "root %a: backward error %g above %g\n", x, beta, bound);
                ZUL_FUZZ_CHECK(beta <= bound);
            }
        }
    }
    if (length == 2) {
        ZUL_FUZZ_CHECK(got.status == 0 && got.roots.size() == 1);
        ZUL_FUZZ_CHECK(bits(got.roots[0]) == bits((-padded[0]) / padded[1]));
    }
    checkBalanced();
    return 0;
}
