// The corpus as text: one line per call with its inputs and its results as
// exact bit patterns, and the header that says which corpus and which math
// runtime the lines come from.
//
// A line reads
//
//   <index> <function> <inputs...> count <n> -> <status> <outputs...>
//
// with every input a double's 16 hexadecimal digits, n the fit's point count,
// and the status and outputs as zul::corpus::run gives them, in hexadecimal
// without leading zeros. The compiler-identity tool writes these lines, and
// the stored reference (tests/identity/stored_results.txt) is such a file.
#ifndef ZUL_TESTS_IDENTITY_CORPUS_LINES_HPP
#define ZUL_TESTS_IDENTITY_CORPUS_LINES_HPP

#include <bit>
#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <gnu/libc-version.h>
#endif

#include "identity/call_corpus.hpp"

namespace zul::corpus {

// The corpus of the stored reference and of the compiler-identity check.
inline constexpr std::uint64_t kReferenceSeed = 0x6964656e74697479ULL;
inline constexpr int kReferenceCalls = 16000;

inline const char* nameOf(Function function) {
    static const char* const names[] = {
        "cmath_solveQuadratic",          "cmath_solveCubic",
        "cmath_solveQuartic",            "cmath_solveMaxDegreeQuartic",
        "cmath_solveForYEqualsXPlusXXXKMinusC", "cmath_solvePolynomialNumerically",
        "cmath_fitThirdOrderPolynomial", "cmath_fitThirdOrderPolynomialVector"};
    return names[static_cast<int>(function)];
}

// Whether the function's results come from sqrt and the four operations
// alone. sqrt is correctly rounded by every C runtime, so these results are
// the same everywhere; the others go through pow, acos, cos, cbrt, exp or log,
// whose last bits belong to the runtime's math library.
inline bool usesOnlySqrt(Function function) {
    return function == Function::Quadratic || function == Function::Fit ||
           function == Function::FitVector;
}

// "<index> <function> <inputs...> count <n>"
inline std::string callText(std::size_t index, const Call& call) {
    std::string text = std::to_string(index) + " " + nameOf(call.function);
    char buffer[32];
    for (double value : call.in) {
        std::snprintf(buffer, sizeof buffer, " %016" PRIx64, std::bit_cast<std::uint64_t>(value));
        text += buffer;
    }
    text += " count " + std::to_string(call.count);
    return text;
}

// " <status> <outputs...>"
inline std::string resultText(const std::vector<std::uint64_t>& bits) {
    std::string text;
    char buffer[32];
    for (std::uint64_t b : bits) {
        std::snprintf(buffer, sizeof buffer, " %" PRIx64, b);
        text += buffer;
    }
    return text;
}

inline std::string lineOf(std::size_t index, const Call& call) {
    return callText(index, call) + " ->" + resultText(run(call));
}

// Which C runtime's math library this process calls, as far as it decides
// the last bits: the C library and its version, and on x86-64 whether the
// processor has fused multiply-add, since glibc picks other variants of its
// math functions at load time when it has (and AVX2 with it).
inline std::string mathRuntime() {
    std::string text;
#if defined(__GLIBC__)
    text = std::string("glibc ") + gnu_get_libc_version();
#elif defined(_WIN32)
    text = "msvcrt";
#else
    text = "unknown C library";
#endif
#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
    __builtin_cpu_init();
    text += __builtin_cpu_supports("fma") ? "; x86-64 with fma" : "; x86-64 without fma";
    text += __builtin_cpu_supports("avx2") ? ", avx2" : ", no avx2";
#else
    text += "; other processor";
#endif
    return text;
}

// The header of a file of lines: '#' lines, the seed, the number of calls
// and the math runtime among them.
inline std::string headerText(std::uint64_t seed, int calls) {
    char seedText[32];
    std::snprintf(seedText, sizeof seedText, "%016" PRIx64, seed);
    return std::string(
               "# Exact results of the seeded call corpus (tests/identity/call_corpus.hpp), one\n"
               "# line per call: index, function, inputs, \"count\" and the fit's point count,\n"
               "# \"->\", then the status and the outputs, all as bit patterns in hexadecimal.\n"
               "# Regenerate on purpose with scripts/update-reference.sh.\n") +
           "# seed " + seedText + "\n" + "# calls " + std::to_string(calls) + "\n" +
           "# math runtime " + mathRuntime() + "\n";
}

}  // namespace zul::corpus

#endif
