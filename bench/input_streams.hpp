// The inputs of the benchmarks: fixed streams of varied coefficient sets.
//
// Every stream is generated once, from a fixed seed, from random roots in
// [-4, 4], and is the same for our functions, the peers and the lower-bound
// kernels. A benchmark walks through the whole stream on every iteration, so
// consecutive calls see different inputs and different branches, as in real
// use; a repeated single input would let branch prediction flatter everyone.
#ifndef ZUL_BENCH_INPUT_STREAMS_HPP
#define ZUL_BENCH_INPUT_STREAMS_HPP

#include <array>
#include <complex>
#include <cstddef>
#include <vector>

#include "zulstvm142_x64.h"

namespace zulbench {

// Coefficient sets per closed-form stream: enough to defeat the branch
// predictor, small enough to stay in the second-level cache.
inline constexpr std::size_t kStreamLength = 4096;

// Polynomials per companion-matrix stream.
inline constexpr std::size_t kPolynomialsPerDegree = 64;

// a*x^2 + b*x + c.
struct QuadraticCoefficients {
    double a, b, c;
};

// x^3 + a*x^2 + b*x + c.
struct CubicCoefficients {
    double a, b, c;
};

// x^4 + a*x^3 + b*x^2 + c*x + d, and the same quartic times a leading
// coefficient, highest power first (for the degree dispatcher and the
// general-form peers): general[0] * (x^4 + a*x^3 + ...).
struct QuarticCoefficients {
    double a, b, c, d;
    std::array<double, 5> general;
};

// k*x^3 + x - c = 0.
struct LinearTermCubicCoefficients {
    double c, k;
};

// A polynomial of any degree, coefficients in ascending powers, with the roots
// it was built from.
struct Polynomial {
    std::vector<double> coefficients;
    std::vector<std::complex<double>> roots;
};

enum class QuadraticMix { TwoRoots, NoRoot, DoubleRoot, Mixed };
enum class CubicMix { ThreeRoots, OneRoot, Repeated, Mixed };
enum class QuarticMix { FourRoots, TwoRoots, NoRoot, Repeated, Mixed };
enum class LinearTermCubicMix { Cardano, Trigonometric, CubicSolver, Mixed };

const char* name(QuadraticMix mix);
const char* name(CubicMix mix);
const char* name(QuarticMix mix);
const char* name(LinearTermCubicMix mix);

const std::vector<QuadraticCoefficients>& quadraticStream(QuadraticMix mix);
const std::vector<CubicCoefficients>& cubicStream(CubicMix mix);
const std::vector<QuarticCoefficients>& quarticStream(QuarticMix mix);
const std::vector<LinearTermCubicCoefficients>& linearTermCubicStream(LinearTermCubicMix mix);

// kPolynomialsPerDegree polynomials of the given degree, each with real roots
// and complex pairs in about equal numbers.
const std::vector<Polynomial>& polynomialStream(int degree);

// `count` points scattered about a cubic, x uniform in [-4, 4].
const std::vector<cmath_vect>& fitPoints(std::size_t count);

}  // namespace zulbench

#endif
