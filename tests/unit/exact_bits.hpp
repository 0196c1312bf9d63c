// Helpers for the tables of cases that sit just either side of a tolerance or
// a branch, each with the exact bits it must give.
//
// Results that go through sqrt and the four operations only are the same on
// every platform and are always compared. Results that go through pow, acos,
// cos, cbrt, exp or log carry the last bits of the C runtime's math library;
// their expected bits were taken on the runtime named below, and on another
// runtime those cases are skipped with a message instead of failing. The
// stored corpus reference (tests/identity/) follows the same rule.
#ifndef ZUL_TESTS_UNIT_EXACT_BITS_HPP
#define ZUL_TESTS_UNIT_EXACT_BITS_HPP

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "identity/corpus_lines.hpp"

namespace zul::test {

// The math runtime the expected bits of the tables were taken on.
inline constexpr const char* kExpectationRuntime = "glibc 2.36; x86-64 with fma, avx2";

inline bool onExpectationRuntime() { return zul::corpus::mathRuntime() == kExpectationRuntime; }

inline std::string skipMessage() {
    return "expected bits taken on the math runtime \"" + std::string(kExpectationRuntime) +
           "\"; this process runs on \"" + zul::corpus::mathRuntime() +
           "\", whose pow, acos, cos, cbrt, exp and log may round differently";
}

// Values as C hexadecimal floating-point literals, so that a failure shows
// exactly what to compare (and, for a meant change, what to paste).
inline std::string hexList(const std::vector<double>& values) {
    std::string text = "{";
    char buffer[40];
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::snprintf(buffer, sizeof buffer, "%s%a", i == 0 ? "" : ", ", values[i]);
        text += buffer;
    }
    return text + "}";
}

// A test name from a case's description.
inline std::string caseName(const char* description) {
    std::string name = description;
    for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
}

}  // namespace zul::test

// Skips the current test when its expected bits depend on the math runtime
// and this is not the runtime they were taken on.
#define ZUL_SKIP_IF_OTHER_MATH_RUNTIME(dependsOnMath)                   \
    do {                                                                \
        if ((dependsOnMath) && !::zul::test::onExpectationRuntime()) {  \
            GTEST_SKIP() << ::zul::test::skipMessage();                 \
        }                                                               \
    } while (false)

#endif
