// The math-library calls that each closed-form solver's formulas must make.
//
// For each coefficient set of a stream these functions follow the solver's
// formulas just far enough to know which of sqrt, cbrt, pow, acos and cos it
// calls, and with which arguments, and record those arguments. The
// lower-bound kernel (lower_bound.hpp) then makes exactly these calls and
// nothing else: no solver can be faster than the calls its formulas require.
// The functions also report which case each input took, so a benchmark can
// state the mix of its stream.
#ifndef ZUL_BENCH_MATH_CALLS_HPP
#define ZUL_BENCH_MATH_CALLS_HPP

#include <array>
#include <cstddef>
#include <vector>

#include "input_streams.hpp"

namespace zulbench {

// Arguments of the calls, one list per function. pow is always called as
// pow(|y|, 0.3333333333333333); its list holds the |y|.
struct MathCalls {
    std::vector<double> sqrtArgs;
    std::vector<double> cbrtArgs;
    std::vector<double> powArgs;
    std::vector<double> acosArgs;
    std::vector<double> cosArgs;

    std::size_t total() const {
        return sqrtArgs.size() + cbrtArgs.size() + powArgs.size() + acosArgs.size() +
               cosArgs.size();
    }
};

enum class CubicCase { ThreeRoots, OneRoot, Repeated };
enum class QuadraticCase { Linear, TwoRoots, DoubleRoot, NoRoot };
enum class LinearTermCubicCase { Zero, Cardano, Trigonometric, CubicSolver };

// The case that x^3 + a*x^2 + b*x + c takes, and its calls.
CubicCase cubicCalls(double a, double b, double c, MathCalls& calls);
QuadraticCase quadraticCalls(const QuadraticCoefficients& q, MathCalls& calls);
// Returns the number of real roots delivered (0, 2 or 4).
int quarticCalls(double a, double b, double c, double d, MathCalls& calls);
LinearTermCubicCase linearTermCubicCalls(const LinearTermCubicCoefficients& e, MathCalls& calls);

// The calls of a whole stream, and how many of its inputs took each case
// (indexed by the case's enum value; for the quartic, by roots / 2).
struct StreamCalls {
    MathCalls calls;
    std::array<std::size_t, 4> caseCounts{};
};

StreamCalls streamCalls(const std::vector<QuadraticCoefficients>& stream);
StreamCalls streamCalls(const std::vector<CubicCoefficients>& stream);
// The monic quartic; with `divided`, the quartic as the degree dispatcher
// hands it over, each coefficient divided by the leading one.
StreamCalls streamCalls(const std::vector<QuarticCoefficients>& stream, bool divided);
StreamCalls streamCalls(const std::vector<LinearTermCubicCoefficients>& stream);

}  // namespace zulbench

#endif
