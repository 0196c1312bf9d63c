// Fuzz harness: cmath_solvePolynomialNumerically.
//
// Invariants: the status is 0, or one of the matrix library's refusals of a
// matrix it cannot work on (a non-finite element, no convergence), and then
// the roots vector is empty; the coefficients are not changed; no more roots
// than the degree left after the zero leading coefficients; the same roots,
// bit for bit, as for the coefficients with those zeros cut off; and a
// polynomial of degree 1 gives exactly (-c0) / c1.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_checks.hpp"
#include "fuzz_input.hpp"
#include "zulmthc142_x64.h"
#include "zulmthv142_x64.h"

namespace {

using zul::fuzz::bits;
using zul::fuzz::OwnedVector;

// At most this many coefficients: enough for every path, few enough that an
// input runs in well under a millisecond.
constexpr std::int32_t kMaxCoefficients = 24;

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
    const std::int32_t count = in.count(0, kMaxCoefficients);
    std::vector<double> coefficients;
    for (std::int32_t i = 0; i < count; ++i) {
        coefficients.push_back(in.number());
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

    const bool statusKnown =
        isOneOf(got.status, {0, CMATH_NMMATRIX_E_NONFINITE, CMATH_NMMATRIX_E_NO_CONVERGENCE});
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
    if (length == 2) {
        ZUL_FUZZ_CHECK(got.status == 0 && got.roots.size() == 1);
        ZUL_FUZZ_CHECK(bits(got.roots[0]) == bits((-padded[0]) / padded[1]));
    }
    checkBalanced();
    return 0;
}
