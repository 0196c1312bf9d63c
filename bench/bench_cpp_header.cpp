// The C++ header's closed-form wrappers against the C call they wrap, on the
// cubic and quartic streams of the solvers' own benchmarks:
//   c_reused       the C function with one output vector reused for every call
//                  (the C benchmarks' "ours")
//   c_reused_read  the same, the roots then read back as a C caller does
//                  (cstd_vectord_getBeginSizeConst and a loop over them)
// Every variant but c_reused sums the roots it got, the same way.
//   cpp            zul::solve_cubic / zul::solve_quartic with a leading 1 (the
//                  monic C call, after the finiteness test), the thread's vector,
//                  roots copied into the Roots result
//   cpp_workspace  the same with a DoubleVector of the caller's
//   cpp_vector     a fresh vector and a std::vector per call (what the header
//                  did before it returned Roots)
//   boost          Boost.Math's cubic_roots / quartic_roots, for scale
// The `allocs` counter must read 0 for cpp and cpp_workspace.
#include <benchmark/benchmark.h>

#include <boost/math/tools/cubic_roots.hpp>
#include <boost/math/tools/quartic_roots.hpp>
#include <array>
#include <cstddef>
#include <cstdint>

#include "input_streams.hpp"
#include "library_vectors.hpp"
#include "per_call.hpp"
#include "registration.hpp"
#include "zulmthv142_x64.hpp"

namespace {

using namespace zulbench;

// Every variant uses its roots in the same way: their sum (and the status),
// kept from being optimised away.
template <class Roots>
void consume(const zul::Result<Roots>& roots) {
    std::int32_t status = roots.status();
    double sum = 0.0;
    if (roots) {
        for (double x : *roots) sum += x;
    }
    benchmark::DoNotOptimize(status);
    benchmark::DoNotOptimize(sum);
}

template <std::size_t N>
void consume(const std::array<double, N>& roots) {
    double sum = 0.0;
    for (double x : roots) sum += x;
    benchmark::DoNotOptimize(sum);
}

// The C calls, each with one vector reused for the whole stream
// (timeIntoReusedVector).
std::int32_t cubicCall(const CubicCoefficients& q, cstd_vectord* roots) {
    return cmath_solveCubic(q.a, q.b, q.c, roots);
}

std::int32_t quarticCall(const QuarticCoefficients& q, cstd_vectord* roots) {
    return cmath_solveQuartic(q.a, q.b, q.c, q.d, roots);
}

template <bool Read>
void cubicC(benchmark::State& state, CubicMix mix) {
    timeIntoReusedVector<Read>(state, cubicStream(mix), cubicCall);
}

template <bool Read>
void quarticC(benchmark::State& state, QuarticMix mix) {
    timeIntoReusedVector<Read>(state, quarticStream(mix), quarticCall);
}

void cubicCpp(benchmark::State& state, CubicMix mix) {
    const std::vector<CubicCoefficients>& stream = cubicStream(mix);
    timePasses(state, stream.size(), [&stream] {
        for (const CubicCoefficients& q : stream) {
            auto roots = zul::solve_cubic(1.0, q.a, q.b, q.c);
            consume(roots);
        }
    });
}

void cubicCppWorkspace(benchmark::State& state, CubicMix mix) {
    const std::vector<CubicCoefficients>& stream = cubicStream(mix);
    auto workspace = zul::DoubleVector::create();
    timePasses(state, stream.size(), [&stream, &workspace] {
        for (const CubicCoefficients& q : stream) {
            auto roots = zul::solve_cubic(1.0, q.a, q.b, q.c, *workspace);
            consume(roots);
        }
    });
}

void cubicCppVector(benchmark::State& state, CubicMix mix) {
    const std::vector<CubicCoefficients>& stream = cubicStream(mix);
    timePasses(state, stream.size(), [&stream] {
        for (const CubicCoefficients& q : stream) {
            auto roots = zul::detail::collect_roots(
                [&q](cstd_vectord* v) { return cmath_solveCubic(q.a, q.b, q.c, v); });
            consume(roots);
        }
    });
}

void cubicBoost(benchmark::State& state, CubicMix mix) {
    const std::vector<CubicCoefficients>& stream = cubicStream(mix);
    timePasses(state, stream.size(), [&stream] {
        for (const CubicCoefficients& q : stream) {
            auto roots = boost::math::tools::cubic_roots(1.0, q.a, q.b, q.c);
            consume(roots);
        }
    });
}

void quarticCpp(benchmark::State& state, QuarticMix mix) {
    const std::vector<QuarticCoefficients>& stream = quarticStream(mix);
    timePasses(state, stream.size(), [&stream] {
        for (const QuarticCoefficients& q : stream) {
            auto roots = zul::solve_quartic(1.0, q.a, q.b, q.c, q.d);
            consume(roots);
        }
    });
}

void quarticBoost(benchmark::State& state, QuarticMix mix) {
    const std::vector<QuarticCoefficients>& stream = quarticStream(mix);
    timePasses(state, stream.size(), [&stream] {
        for (const QuarticCoefficients& q : stream) {
            auto roots = boost::math::tools::quartic_roots(1.0, q.a, q.b, q.c, q.d);
            consume(roots);
        }
    });
}

const bool registered = [] {
    registerMixes<CubicMix>("cpp/cubic", {CubicMix::Mixed, CubicMix::ThreeRoots, CubicMix::OneRoot},
                            {{"c_reused", cubicC<false>},
                             {"c_reused_read", cubicC<true>},
                             {"cpp", cubicCpp},
                             {"cpp_workspace", cubicCppWorkspace},
                             {"cpp_vector", cubicCppVector},
                             {"boost", cubicBoost}});
    registerMixes<QuarticMix>("cpp/quartic", {QuarticMix::Mixed, QuarticMix::FourRoots},
                              {{"c_reused", quarticC<false>},
                               {"c_reused_read", quarticC<true>},
                               {"cpp", quarticCpp},
                               {"boost", quarticBoost}});
    return true;
}();

}  // namespace
